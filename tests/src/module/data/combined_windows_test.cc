// The remembered state of the combined windows and the placement of every
// kind of note window.
#include "src/module/data/note_data/combined_windows.h"

#include <gtest/gtest.h>

#include <functional>

#include "src/module/data/note_data/collection_content.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

class CombinedWindowsTest : public DataTest {
 protected:
  // The database is opened once per program, and the base SetUp clears neither the super window's
  // row nor the edge and fixed columns of the kinds' rows. The two updates stop one test's window
  // state from leaking into the next. The selections are not reset, so a test has to store one
  // before it reads it.
  void SetUp() override {
    DataTest::SetUp();
    Exec("UPDATE super_combined_v1 SET enable='on', edge_hide='none', fixed='off'");
    Exec("UPDATE type_combined_v1 SET edge_hide='none', fixed='off'");
    MakeSuperCombinedWindowKey(&super_);
    MakeTypeCombinedWindowKey(u"remind_note", &type_);
  }
  NoteWindowKey super_;
  NoteWindowKey type_;
};

TEST_F(CombinedWindowsTest, SelectionsRoundTripAndPlacementServesEveryWindow) {
  CollectionIdInfoType folder;
  FolderIdToCollectionId(FolderIdInfoType{true, {}, u"T1", u"F"}, &folder);
  ASSERT_TRUE(SetCombinedWindowSelectedCollection(super_, folder, u"todo"));
  ASSERT_TRUE(SetCombinedWindowSelectedCollection(type_, folder, u"todo"));
  CollectionIdInfoType read;
  std::u16string type;
  ASSERT_TRUE(GetCombinedWindowSelectedCollection(super_, &read, &type));
  EXPECT_TRUE(IsSameCollectionId(read, folder));
  EXPECT_EQ(type, u"todo");
  ASSERT_TRUE(GetCombinedWindowSelectedCollection(type_, &read, &type));
  EXPECT_TRUE(IsSameCollectionId(read, folder));
  EXPECT_EQ(type, u"remind") << "a kind's window keeps no type key";

  // The virtual list goes in as a note id and comes back as a reference, so the comparison spans
  // both forms.
  NoteIdInfoExType list;
  MakeTodoDoneNoteIdInfoEx(u"T1", &list);
  ASSERT_TRUE(SetCombinedWindowSelectedNoteId(type_, list));
  NoteRefInfoType ref;
  ASSERT_TRUE(GetCombinedWindowSelectedNote(type_, &ref));
  EXPECT_TRUE(NoteRefEqualsNoteIdInfoEx(ref, list));

  NoteWindowKey single;
  single.note = UserId(u"normal_note", u"n");
  // The key of a single note's window refuses both kinds of selection, while reading its selected
  // note still works, even with no row stored for the note yet. ref holds the to-do list from
  // above until that read replaces it.
  EXPECT_FALSE(SetCombinedWindowSelectedCollection(single, folder, u"all"));
  EXPECT_FALSE(SetCombinedWindowSelectedNote(single, ref));
  ASSERT_TRUE(GetCombinedWindowSelectedNote(single, &ref));
  EXPECT_TRUE(NoteRefEqualsNoteId(ref, single.note)) << "read from the key alone";

  // Placement, unlike the selection, needs the note's row: the setter fails for a note that has
  // none, as the last check shows.
  ASSERT_TRUE(Db().InsertUserNormalNote(UserRow(UserNormalNoteTable(), u"n")));
  for (const NoteWindowKey& key : {super_, type_, single}) {
    ASSERT_TRUE(SetNoteWindowEdgeHide(key, u"left"));
    ASSERT_TRUE(SetNoteWindowFixed(key, true));
    NoteWindowPlacement placement;
    ASSERT_TRUE(GetNoteWindowPlacement(key, &placement));
    EXPECT_EQ(placement.edge_hide, u"left");
    EXPECT_EQ(placement.fixed, u"on");
  }
  NoteWindowKey gone;
  gone.note = UserId(u"normal_note", u"gone");
  EXPECT_FALSE(SetNoteWindowFixed(gone, true));
}

// A window's placement is kept between reads, and every write of its row
// shows at the next: the window's setter, any statement of the connection
// (a sync download's among them), a row of another window left alone.
TEST_F(CombinedWindowsTest, AKeptPlacementFollowsEveryWriteOfItsRow) {
  ASSERT_TRUE(Db().InsertUserNormalNote(UserRow(UserNormalNoteTable(), u"n")));
  NoteWindowKey single;
  single.note = UserId(u"normal_note", u"n");
  // The cases run in order on shared rows. The last one changes only the position, so it expects
  // the edge "left" that the case before it wrote.
  struct Case {
    const char* name;
    NoteWindowKey key;
    std::function<void()> write;
    std::u16string edge;
  } cases[] = {
      {"its setter", super_, [&] { ASSERT_TRUE(SetNoteWindowEdgeHide(super_, u"left")); }, u"left"},
      {"a statement", super_, [&] { Exec("UPDATE super_combined_v1 SET edge_hide='top'"); },
       u"top"},
      {"a kind's row", type_,
       [&] { Exec("UPDATE type_combined_v1 SET edge_hide='right' WHERE note_type='remind_note'"); },
       u"right"},
      {"a note's row", single,
       [&] { Exec("UPDATE user_normal_notes SET edge_hide='left' WHERE local_note_id='n'"); },
       u"left"},
      {"its position", single,
       [&] {
         ASSERT_TRUE(SetNoteWindowPosition(single, {}, {1, 2, 300, 400}));
       },
       u"left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoteWindowPlacement before;
    ASSERT_TRUE(GetNoteWindowPlacement(c.key, &before));
    // Reading the super window in between makes another window's placement the latest one read
    // when the key is a kind's or a note's. The read after the write has to be right all the same.
    ASSERT_TRUE(GetNoteWindowPlacement(super_, &before));
    c.write();
    NoteWindowPlacement after;
    ASSERT_TRUE(GetNoteWindowPlacement(c.key, &after));
    EXPECT_EQ(after.edge_hide, c.edge);
  }
  NoteWindowPlacement moved;
  ASSERT_TRUE(GetNoteWindowPlacement(single, &moved));
  EXPECT_EQ(moved.position.pos_width, 300);
  EXPECT_EQ(moved.position.pos_height, 400);
  std::u16string edge;
  // The second case left "top" here, and the three later writes to other windows' rows must not
  // have changed it.
  ASSERT_TRUE(GetNoteWindowEdgeHide(super_, &edge));
  EXPECT_EQ(edge, u"top");
  // A row gone is not served from what was kept.
  Exec("DELETE FROM user_normal_notes WHERE local_note_id='n'");
  EXPECT_FALSE(GetNoteWindowPlacement(single, &moved));
}

TEST_F(CombinedWindowsTest, SwitchingTheSuperCombinedWindow) {
  NoteRefInfoType none;
  SetNoteRefNone(&none);
  ASSERT_TRUE(SetSuperCombinedEnabled(false, none));
  EXPECT_FALSE(IsSuperCombinedOn());
  // SetUp put "none" in these rows, so an "auto" could only come from the call.
  EXPECT_EQ(Raw("SELECT edge_hide FROM type_combined_v1 WHERE edge_hide='auto'").size(), 0u)
      << "no reference: no edge changes";
  EXPECT_EQ(events_, Events{"rebuild all"});

  NoteRefInfoType remind;
  NoteIdInfoExType note;
  note.note = UserId(u"remind_note", u"r");
  WrapNoteIdInfoEx(note, &remind);
  // No row is stored for note r: the kind in the reference is enough to pick the one row that
  // turns to "auto".
  ASSERT_TRUE(SetSuperCombinedEnabled(false, remind));
  EXPECT_EQ(Raw("SELECT note_type FROM type_combined_v1 WHERE edge_hide='auto'"),
            std::vector<std::string>{"remind_note"});
  ASSERT_TRUE(SetSuperCombinedEnabled(true, none));
  EXPECT_TRUE(IsSuperCombinedOn());
  EXPECT_EQ(Raw("SELECT edge_hide FROM super_combined_v1"), std::vector<std::string>{"auto"});

  Exec("UPDATE super_combined_v1 SET enable='On'");
  EXPECT_FALSE(IsSuperCombinedOn()) << "only \"on\" is on";
  // This has to come last, because the table stays hidden until TearDown. The stored "On" has just
  // read as off, so the true result comes from the failed read and not from the row.
  BreakTable("super_combined_v1");
  EXPECT_TRUE(IsSuperCombinedOn()) << "a row that cannot be read reads as on";
}

TEST_F(CombinedWindowsTest, ThePersonalFolderTree) {
  PersonalRecord personal;
  ASSERT_TRUE(Db().GetPersonal(&personal));
  // The last argument is fold_at, and the higher value comes first: B with 3 stands before A with
  // 2, both after the default folder, whose id is empty.
  StoreUserFolder(u"A", u"", 2);
  StoreUserFolder(u"B", u"", 3);
  StoreUserFolder(u"A1", u"A", 1);
  StoreUserFolder(u"A11", u"A1", 1);
  StoreUserFolder(u"orphan", u"gone", 1);
  std::vector<FolderTreeNode> tree;
  ASSERT_TRUE(BuildPersonalFolderTree(&tree));
  // The default folder, B and A make three. The folder whose parent does not exist is left out and
  // not raised to the top level.
  ASSERT_EQ(tree.size(), 3u);
  EXPECT_EQ(tree[0].name, personal.default_folder_name);
  EXPECT_TRUE(tree[0].folder.local_folder_id.empty());
  EXPECT_EQ(tree[1].folder.local_folder_id, u"B");
  ASSERT_EQ(tree[2].children.size(), 1u);
  EXPECT_EQ(tree[2].children[0].folder.local_folder_id, u"A1");
  // A11 is stored under A1 yet does not appear, since the tree stops at the second level.
  EXPECT_TRUE(tree[2].children[0].children.empty());
}

}  // namespace
}  // namespace zettrapad::test
