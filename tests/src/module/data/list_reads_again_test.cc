// A list given back to its read reads again only what changed.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/module/data/note_reads_fixture.h"

namespace zettrapad::test {
namespace {

// A list given back to the read after changes reads again only the changed
// notes, and comes out as a whole read does.
TEST_F(NoteReadsTest, AListReadAgainAfterChangesEqualsAWholeRead) {
  // The folders nest, A1 under A and A11 under A1, so that the request for folder A can be tested
  // against notes that change place below it.
  StoreUserFolder(u"A", u"", 3);
  StoreUserFolder(u"A1", u"A", 2);
  StoreUserFolder(u"A11", u"A1", 1);
  for (const char16_t* id : {u"n1", u"n2", u"n3"}) {
    StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), id, u"", 10);
  }
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"a1", u"A", 20);
  StoreUser<UserRemindNoteRecord>(UserRemindNoteTable(), u"r1", u"A1", 30);
  // The private note starts out locked for the reads; the "unlocked" case changes that state
  // without touching its row in the table.
  StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"secret", u"", 40,
                                  [](auto& r) { r.privacy = u"on"; });
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  CollectionIdInfoType folder;
  FolderIdToCollectionId(FolderIdInfoType{false, u"A", {}, {}}, &folder);
  const NoteListRequest requests[] = {Request(all, u"all"), Request(all, u"normal", false, true),
                                      Request(all, u"all", true), Request(folder, u"all")};
  // Puts what a list shows of an entry into one line, including its row number, so a wrong order
  // fails as well as a wrong value. The serial is left out on purpose: it tells one reading of an
  // entry from another and would differ between equal lists.
  const auto text = [](const NoteListEntry& e) {
    return Text(e.note.note_type + u"/" + e.note.local_note_id + u" " + e.title) +
           (e.is_visible ? " visible" : "") + (e.is_private ? " private" : "") +
           (e.is_locked ? " locked" : "") + " " + std::to_string(e.top_at) + " " +
           std::to_string(e.fold_at) + " " + std::to_string(e.local_sort) + " " +
           Text(e.look ? e.look->theme : u"no look") + " row " + std::to_string(e.row);
  };
  const auto texts = [&](const CollectionContent& content) {
    std::vector<std::string> out;
    for (const NoteListEntry& e : content.entries) out.push_back(text(e));
    return out;
  };
  // The kept lists live through the whole case loop. Changes pile up in the same way, so the cases
  // depend on their order: "deleted" works on the note that "hidden" already changed.
  std::vector<CollectionContent> kept(std::size(requests));
  for (size_t i = 0; i < std::size(requests); ++i) {
    ASSERT_TRUE(GetCollectionContent(requests[i], &kept[i]));
  }
  const auto set = [](const char* table, const char* what, const char* id) {
    Exec(std::string("UPDATE ") + table + " SET " + what + " WHERE local_note_id='" + id + "'");
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    // True where the change touches something all entries depend on, such as a folder name or the
    // order setting, rather than a single note.
    bool whole;  // every entry read again
  } cases[] = {
      {"a title", [&] { set("user_normal_notes", "title='new'", "n2"); }, false},
      {"a pin", [&] { set("user_normal_notes", "top_at=9", "n3"); }, false},
      {"a theme", [&] { set("user_remind_notes", "theme='theme9'", "r1"); }, false},
      {"a new note",
       [&] { StoreUser<UserNormalNoteRecord>(UserNormalNoteTable(), u"n4", u"A", 5); }, false},
      {"moved deeper", [&] { set("user_normal_notes", "local_folder_id='A11'", "a1"); }, false},
      {"moved back", [&] { set("user_normal_notes", "local_folder_id='A1'", "a1"); }, false},
      {"hidden", [&] { set("user_normal_notes", "visibility='off'", "n1"); }, false},
      {"deleted", [&] { set("user_normal_notes", "delete_at=5", "n1"); }, false},
      {"removed", [&] { Exec("DELETE FROM user_normal_notes WHERE local_note_id='n2'"); }, false},
      {"unlocked", [&] { UnlockPrivateNote(UserId(u"normal_note", u"secret")); }, false},
      {"a folder renamed", [&] { Exec("UPDATE user_folders SET folder_name='B'"); }, true},
      {"every note removed", [&] { Exec("DELETE FROM user_normal_notes"); }, false},
      {"the order setting", [&] { Runtime::GetInstance().app_config().new_note_in_front = u"on"; },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    for (size_t i = 0; i < std::size(requests); ++i) {
      SCOPED_TRACE(i);
      std::map<std::u16string, uint64_t> serials;
      // Serials are noted before the list is handed back, since the read overwrites it. The note
      // id alone serves as key because the ids here are unique across the note tables.
      for (const NoteListEntry& e : kept[i].entries) serials[e.note.local_note_id] = e.serial;
      CollectionContent whole;
      // An empty content forces a full read, which gives the reference for the list that is given
      // back on the next line.
      ASSERT_TRUE(GetCollectionContent(requests[i], &whole));
      ASSERT_TRUE(GetCollectionContent(requests[i], &kept[i]));
      EXPECT_EQ(texts(kept[i]), texts(whole));
      size_t read_again = 0;
      for (const NoteListEntry& e : kept[i].entries) {
        // An entry whose serial changed was read again. A note that was not in the list before has
        // no stored serial, so the lookup yields 0 and a new note is compared with that.
        read_again += serials[e.note.local_note_id] != e.serial;
      }
      if (c.whole) {
        EXPECT_EQ(read_again, kept[i].entries.size());
      } else {
        // An upper bound, not an exact count: a removed note leaves nothing to read again, and a
        // request may not include the changed note at all. Pinning n3, for example, does not
        // concern the list of folder A.
        EXPECT_LE(read_again, 1u);
      }
    }
  }
}

}  // namespace
}  // namespace zettrapad::test
