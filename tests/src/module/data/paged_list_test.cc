// A note list read as keys and ids first, its briefs read later in pages,
// comes out as the whole read does.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/src/module/data/note_reads_fixture.h"

namespace zettrapad::test {
namespace {

class PagedListTest : public NoteReadsTest {
 protected:
  // Pinned notes, equal keys left to creation and id, a manual order apart
  // from the fold order, notes of a sub-folder and of one below it (not in
  // the whole list), a hidden note and a private one, over three kinds.
  void StoreNotes() {
    StoreUserFolder(u"A", u"", 3);
    StoreUserFolder(u"A1", u"A", 2);
    StoreUserFolder(u"A11", u"A1", 1);
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n1", u"", 10,
                                    [](auto& r) { r.local_sort = 5; });
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n2", u"", 10, [](auto& r) {
      r.create_at = 0;
      r.local_sort = 1;
    });
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n3", u"", 10);
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"p1", u"A", 20,
                                    [](auto& r) { r.top_at = 50; });
    StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"p2", u"A1", 30,
                                    [](auto& r) { r.top_at = 70; });
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"p3", u"", 30,
                                    [](auto& r) { r.top_at = 70; });
    StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r1", u"A1", 5,
                                    [](auto& r) { r.local_sort = 99; });
    StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"t1", u"A", 15);
    StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), u"deep", u"A11", 1);
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"hidden", u"A", 40,
                                    [](auto& r) { r.visibility = u"off"; });
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"secret", u"", 8,
                                    [](auto& r) { r.privacy = u"on"; });
  }

  // What a row shows of an entry and what orders it; the serial aside.
  static std::vector<std::string> Texts(const CollectionContent& content) {
    std::vector<std::string> out;
    for (const NoteListEntry& e : content.entries) {
      out.push_back(Text(e.note.note_type + u"/" + e.note.local_note_id + u" " + e.title) +
                    (e.is_visible ? " visible" : "") + (e.is_single_show ? " single" : "") +
                    (e.is_private ? " private" : "") + (e.is_locked ? " locked" : "") + " " +
                    std::to_string(e.create_at) + " " + std::to_string(e.top_at) + " " +
                    std::to_string(e.fold_at) + " " + std::to_string(e.local_sort) + " " +
                    Text(e.look ? e.look->theme : u"no look") + " row " + std::to_string(e.row));
    }
    return out;
  }
  struct NamedRequest {
    const char* name;
    NoteListRequest request;
  };
  static CollectionIdInfoType AllNotes() {
    CollectionIdInfoType all;
    MakeAllNotesCollectionId(&all);
    return all;
  }
  static CollectionIdInfoType Folder(const std::u16string& id) {
    CollectionIdInfoType folder;
    FolderIdToCollectionId(FolderIdInfoType{false, id, {}, {}}, &folder);
    return folder;
  }
  static size_t Unread(const CollectionContent& content) {
    return std::count_if(content.entries.begin(), content.entries.end(),
                         [](const NoteListEntry& e) { return !e.brief_read; });
  }
};

TEST_F(PagedListTest, TheKeysComeInTheWholeListsOrderAndThePagesFillItAsTheWholeReadDoes) {
  StoreNotes();
  const CollectionIdInfoType all = AllNotes(), folder = Folder(u"A"), plain = Folder(u"");
  const NamedRequest requests[] = {
      {"all", Request(all, u"all")},
      {"manual order", Request(all, u"all", true)},
      {"one kind", Request(all, u"remind")},
      {"visible only", Request(all, u"all", false, true)},
      {"a folder", Request(folder, u"all")},
      {"a folder, manual order", Request(folder, u"all", true)},
      {"no folder", Request(plain, u"normal")},
  };
  for (const char16_t* front : {u"off", u"on"}) {
    Runtime::GetInstance().app_config().new_note_in_front = front;
    for (const auto& [name, request] : requests) {
      SCOPED_TRACE(std::string(name) + ", new notes in front " + Text(front));
      CollectionContent whole, paged;
      ASSERT_TRUE(GetCollectionContent(request, &whole));
      ASSERT_TRUE(GetCollectionContentKeys(request, &paged));
      ASSERT_GT(whole.entries.size(), 1u);
      EXPECT_TRUE(IsSameCollectionContent(paged, whole));
      EXPECT_EQ(paged.inbox_shown, whole.inbox_shown);
      EXPECT_EQ(Unread(paged), paged.entries.size());
      // A page reads its own entries only.
      ASSERT_TRUE(ReadNoteListBriefs(&paged, 0, 1));
      EXPECT_EQ(Unread(paged), paged.entries.size() - 1);
      EXPECT_EQ(paged.entries[0].title, whole.entries[0].title);
      ASSERT_TRUE(ReadNoteListBriefs(&paged, 2, 4));
      ASSERT_TRUE(ReadNoteListBriefs(&paged, 0, paged.entries.size() + 5));
      EXPECT_EQ(Unread(paged), 0u);
      EXPECT_EQ(Texts(paged), Texts(whole));
      // A first page, ordered and cut by the statement, is the whole list's
      // start with its briefs; one longer than the list is the list.
      const std::vector<std::string> texts = Texts(whole);
      for (size_t count : {size_t{1}, size_t{3}, whole.entries.size() + 1}) {
        SCOPED_TRACE(count);
        CollectionContent page;
        ASSERT_TRUE(GetCollectionContentFirstPage(request, count, &page));
        const size_t held = std::min(count, whole.entries.size());
        EXPECT_EQ(Texts(page),
                  std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(held)));
        EXPECT_EQ(page.entries_left, whole.entries.size() - held);
        EXPECT_EQ(page.inbox_shown, whole.inbox_shown);
        // A page given back to the read stays while nothing changed, and
        // is read whole after a change (one that leaves the list as it is).
        ASSERT_TRUE(GetCollectionContentKeys(request, &page));
        EXPECT_EQ(page.entries.size(), held);
        EXPECT_EQ(page.entries_left, whole.entries.size() - held);
        Exec("UPDATE user_normal_notes SET title=title WHERE local_note_id='n1'");
        ASSERT_TRUE(GetCollectionContentKeys(request, &page));
        EXPECT_TRUE(IsSameCollectionContent(page, whole));
        EXPECT_EQ(page.entries_left, 0u);
      }
    }
  }
}

// A list given back to the keys read after changes reads again only the
// changed rows (the others keep what was read of them, or not); a note gone
// before its brief was read keeps an empty one.
TEST_F(PagedListTest, AKeptListFollowsTheChangesAndAGoneNoteKeepsAnEmptyBrief) {
  StoreNotes();
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  const NoteListRequest request = Request(all, u"all");
  CollectionContent kept;
  ASSERT_TRUE(GetCollectionContentKeys(request, &kept));
  ASSERT_TRUE(ReadNoteListBriefs(&kept, 0, 2));
  Exec("UPDATE user_normal_notes SET title='new', top_at=90 WHERE local_note_id='n3'");
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n4", u"", 1);
  ASSERT_TRUE(GetCollectionContentKeys(request, &kept));
  CollectionContent whole;
  ASSERT_TRUE(GetCollectionContent(request, &whole));
  EXPECT_TRUE(IsSameCollectionContent(kept, whole));
  ASSERT_EQ(Text(kept.entries[0].note.local_note_id), "n3");
  EXPECT_TRUE(kept.entries[0].brief_read);
  EXPECT_EQ(kept.entries[0].title, u"new");
  EXPECT_EQ(Unread(kept), kept.entries.size() - 4);  // two read before, two changed
  ASSERT_TRUE(ReadNoteListBriefs(&kept, 0, kept.entries.size()));
  EXPECT_EQ(Texts(kept), Texts(whole));

  CollectionContent paged;
  ASSERT_TRUE(GetCollectionContentKeys(request, &paged));
  Exec("DELETE FROM user_normal_notes WHERE local_note_id='n4'");
  ASSERT_TRUE(ReadNoteListBriefs(&paged, 0, paged.entries.size()));
  EXPECT_EQ(Unread(paged), 0u);
  const auto gone = std::find_if(paged.entries.begin(), paged.entries.end(),
                                 [](const auto& e) { return e.note.local_note_id == u"n4"; });
  ASSERT_NE(gone, paged.entries.end());
  EXPECT_TRUE(gone->title.empty());
  EXPECT_FALSE(gone->look);
}

// A change that keeps the listed notes' places is read into the list held
// itself, whole or a first page, as a whole read gives it; any other leaves
// the list as it was, for a read.
TEST_F(PagedListTest, AChangeThatKeepsThePlacesIsReadIntoTheListItself) {
  StoreNotes();
  Runtime::GetInstance().app_config().new_note_in_front = u"off";
  const NoteListRequest request = Request(AllNotes(), u"all");
  struct Case {
    const char* change;  // "new": a note made
    size_t page;         // 0: the whole list
    bool in_place;
  };
  const Case cases[] = {
      {"", 0, true},
      {"UPDATE user_normal_notes SET title='新的' WHERE local_note_id='n1'", 0, true},
      {"UPDATE user_normal_notes SET theme='theme5', privacy='on' WHERE local_note_id='n3'", 0,
       true},
      {"UPDATE user_normal_notes SET title='页内' WHERE local_note_id='p3'", 2, true},
      {"UPDATE user_normal_notes SET title='页外' WHERE local_note_id='n1'", 2, false},
      {"UPDATE user_normal_notes SET fold_at=fold_at+100 WHERE local_note_id='n1'", 0, false},
      {"UPDATE user_normal_notes SET top_at=99 WHERE local_note_id='n3'", 0, false},
      {"UPDATE user_normal_notes SET delete_at=5 WHERE local_note_id='n2'", 0, false},
      {"UPDATE user_remind_notes SET local_folder_id='A11' WHERE local_note_id='r1'", 0, false},
      {"new", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    SCOPED_TRACE(c.page);
    CollectionContent kept;
    ASSERT_TRUE(c.page == 0 ? GetCollectionContent(request, &kept)
                            : GetCollectionContentFirstPage(request, c.page, &kept));
    const std::vector<std::string> before = Texts(kept);
    if (std::string(c.change) == "new") {
      StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n9", u"", 12);
    } else if (*c.change) {
      Exec(c.change);
    }
    ASSERT_EQ(ReadCollectionContentInPlace(request, &kept), c.in_place);
    if (!c.in_place) {
      EXPECT_EQ(Texts(kept), before);
      continue;
    }
    CollectionContent whole;
    ASSERT_TRUE(GetCollectionContent(request, &whole));
    std::vector<std::string> expected = Texts(whole);
    if (c.page > 0) expected.resize(c.page);
    EXPECT_EQ(Texts(kept), expected);
    // Read in place, the list is current: a read given it changes nothing.
    EXPECT_TRUE(ReadCollectionContentInPlace(request, &kept));
    EXPECT_EQ(Texts(kept), expected);
  }
}

// The count behind a first page is kept as notes are moved, hidden, put in
// the bin, taken back and removed.
TEST_F(PagedListTest, TheCountBehindAFirstPageFollowsTheChanges) {
  StoreNotes();
  const CollectionIdInfoType all = AllNotes(), folder = Folder(u"A");
  const NamedRequest requests[] = {
      {"all", Request(all, u"all")},
      {"visible only", Request(all, u"all", false, true)},
      {"a folder", Request(folder, u"all")},
      {"one kind", Request(all, u"normal")},
  };
  for (const char* change : {
           "",
           "UPDATE user_normal_notes SET local_folder_id='A' WHERE local_note_id='n1'",
           "UPDATE user_normal_notes SET visibility='off' WHERE local_note_id='n2'",
           "UPDATE user_remind_notes SET delete_at=7 WHERE local_note_id='r1'",
           "UPDATE user_remind_notes SET delete_at=0, local_folder_id='' WHERE local_note_id='r1'",
           "UPDATE user_normal_notes SET visibility='on', title='x' WHERE local_note_id='hidden'",
           "DELETE FROM user_timeaxis_notes WHERE local_note_id='t1'",
           "UPDATE user_normal_notes SET delete_at=3",
       }) {
    SCOPED_TRACE(change);
    if (*change) Exec(change);
    for (const auto& [name, request] : requests) {
      SCOPED_TRACE(name);
      CollectionContent whole, page;
      ASSERT_TRUE(GetCollectionContent(request, &whole));
      ASSERT_TRUE(GetCollectionContentFirstPage(request, 1, &page));
      EXPECT_EQ(page.entries.size() + page.entries_left, whole.entries.size());
    }
  }
}

// Lists long enough that the first page walks an index in the list's order:
// equal keys everywhere (left to creation, kind and id), pinned notes with
// equal pins, hidden and removed notes, notes of a sub-folder and of the
// plain folder; the page is the whole list's start, the rest counted.
TEST_F(PagedListTest, ALongListsFirstPageIsTheWholeListsStart) {
  StoreUserFolder(u"A", u"", 2);
  StoreUserFolder(u"A1", u"A", 1);
  Exec("BEGIN");
  for (int i = 0; i < 3000; ++i) {
    const std::u16string id = u"n" + nbase::Utf8ToWide(std::to_string(i));
    const std::u16string folder = i % 5 == 0 ? u"" : i % 2 ? u"A" : u"A1";
    const auto change = [i](auto& r) {
      r.create_at = i % 11;
      r.local_sort = i % 13;
      if (i % 97 == 0) r.top_at = 50 + i % 3;
      if (i % 17 == 0) r.visibility = u"off";
      if (i % 19 == 0) r.delete_at = 9;
    };
    if (i % 3 == 0) {
      StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), id, folder, i % 7, change);
    } else if (i % 3 == 1) {
      StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), id, folder, i % 7, change);
    } else {
      StoreUser<UserTimeAxisNoteRecord>(UserTimeAxisNoteTable(), id, folder, i % 7, change);
    }
  }
  Exec("COMMIT");
  const CollectionIdInfoType all = AllNotes(), folder = Folder(u"A");
  const NamedRequest requests[] = {
      {"all", Request(all, u"all")},
      {"manual order", Request(all, u"all", true)},
      {"visible only", Request(all, u"all", false, true)},
      {"a folder", Request(folder, u"all")},
      {"a folder, manual order, visible only", Request(folder, u"all", true, true)},
  };
  for (const char16_t* front : {u"off", u"on"}) {
    Runtime::GetInstance().app_config().new_note_in_front = front;
    for (const auto& [name, request] : requests) {
      SCOPED_TRACE(std::string(name) + ", new notes in front " + Text(front));
      CollectionContent whole;
      ASSERT_TRUE(GetCollectionContent(request, &whole));
      ASSERT_GT(whole.entries.size(), 2048u);
      const std::vector<std::string> texts = Texts(whole);
      for (size_t count : {size_t{1}, size_t{160}, whole.entries.size() - 1}) {
        SCOPED_TRACE(count);
        CollectionContent page;
        ASSERT_TRUE(GetCollectionContentFirstPage(request, count, &page));
        EXPECT_EQ(Texts(page), std::vector<std::string>(texts.begin(),
                                                        texts.begin() + static_cast<long>(count)));
        EXPECT_EQ(page.entries_left, whole.entries.size() - count);
      }
    }
  }
}

// More rows of a kind than one statement reads.
TEST_F(PagedListTest, ALongListsBriefsAreReadWhole) {
  constexpr int kNotes = 4500;
  Exec("BEGIN");
  for (int i = 0; i < kNotes; ++i) {
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(),
                                    u"n" + nbase::Utf8ToWide(std::to_string(i)), u"", i % 7);
  }
  Exec("COMMIT");
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  CollectionContent whole, paged;
  ASSERT_TRUE(GetCollectionContent(Request(all, u"all"), &whole));
  ASSERT_TRUE(GetCollectionContentKeys(Request(all, u"all"), &paged));
  ASSERT_EQ(paged.entries.size(), static_cast<size_t>(kNotes));
  ASSERT_TRUE(ReadNoteListBriefs(&paged, 0, paged.entries.size()));
  EXPECT_EQ(Texts(paged), Texts(whole));
}

}  // namespace
}  // namespace zettrapad::test
