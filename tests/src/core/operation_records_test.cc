/*
 * Checks the makers that fill item, note, folder and collection operation records, by looking at
 * the kind, counts, ids and flags a call leaves behind. Small helpers build the ids the tests pass
 * in, and several tests first load the output with stale values, so a field the maker fails to
 * reset shows up as a leftover. A separate table pins the text shown for each listed note
 * operation kind, including kinds that have none.
 */
#include "src/core/operation_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zettrapad {
namespace {

// An unset date is the real day 2002-01-01, not zeros, so a test for "no date" has to compare all
// three parts.
bool IsNoDate(const DateIdInfo& date) {
  return date.year == 2002 && date.month == 1 && date.day == 1;
}

// Only the local id is filled; the leading flag stays false and the last two strings stay empty,
// so two items built here differ only by |local_id|.
ItemIdInfoExType TodoItem(const std::u16string& local_id) {
  ItemIdInfoExType item;
  MakeTodoItemIdInfoEx(ItemIdInfoType{false, local_id, u"", u""}, &item);
  return item;
}

// The maker fills just the inner note id; whatever else the extended record holds keeps its
// defaults.
NoteIdInfoExType UserTodoNote(const std::u16string& local_id) {
  NoteIdInfoExType note;
  MakeUserNoteIdInfo(u"todo_note", local_id, &note.note);
  return note;
}

TEST(OperationRecordsTest, FreshRecordsHaveTheirDefaults) {
  ItemOperationInfoType item_operation;
  EXPECT_EQ(item_operation.kind, kOperationKindUnset);
  EXPECT_EQ(item_operation.item_count, 0);
  EXPECT_FALSE(item_operation.abandon);
  // The one flag here that starts true. Code that zeroes a record by hand instead of
  // value-initialising it would change this default.
  EXPECT_TRUE(item_operation.use_item_date);
  EXPECT_TRUE(IsNoDate(item_operation.date));
  EXPECT_TRUE(IsNoDate(item_operation.calendar_filter.begin_date));
  EXPECT_TRUE(IsNoDate(item_operation.quadrant_filter.range.end));

  NoteMoveTargetInfoType note_target;
  EXPECT_EQ(note_target.kind, kOperationKindUnset);
  EXPECT_FALSE(note_target.is_private);
  EXPECT_EQ(note_target.note_count, 0);

  LimitData::FolderOperationInfo folder_operation;
  EXPECT_EQ(folder_operation.kind, kOperationKindUnset);
  EXPECT_EQ(folder_operation.folder_count, 0);
  EXPECT_FALSE(folder_operation.has_target);

  EXPECT_EQ(CollectionOprInfoType{}.kind, kOperationKindUnset);
}

// Makers start from a fresh record: nothing of what the output held survives.
ItemOperationInfoType Dirty() {
  // Each value differs from what a fresh record holds: kind 99, count 7, one item, abandon set,
  // use_item_date cleared, a date in 2030. A maker that only assigned its own fields would leave
  // some of them visible.
  ItemOperationInfoType dirty;
  dirty.kind = 99;
  dirty.item_count = 7;
  dirty.items = {TodoItem(u"old")};
  dirty.abandon = true;
  dirty.use_item_date = false;
  dirty.date = {2030, 5, 6};
  dirty.note = UserTodoNote(u"old");
  return dirty;
}

TEST(OperationRecordsTest, ItemOperationMakers) {
  ItemIdInfoExType item = TodoItem(u"I1");
  NoteIdInfoExType note = UserTodoNote(u"N1");
  ItemSettingPartA calendar;
  // Both setting types carry a crew_user_id. The different ids U1 and U2 show that part A ends in
  // calendar_filter and part B in quadrant_filter.
  calendar.crew_user_id = u"U1";
  ItemSettingPartB quadrant;
  quadrant.crew_user_id = u"U2";
  DateIdInfo date{2024, 3, 4};

  ItemOperationInfoType op = Dirty();
  MakeItemOperationForNote(&op, note);
  EXPECT_EQ(op.kind, kItemOprAddItems);
  // The count is one although the item list is empty: this operation names only the note.
  EXPECT_EQ(op.item_count, 1);
  EXPECT_TRUE(IsSameNoteIdInfoEx(op.note, note));
  EXPECT_TRUE(op.items.empty());
  EXPECT_TRUE(op.use_item_date);

  op = Dirty();
  // The note passed here lands in target_note, not in note. The two items are counted by the list
  // alone, so item_count is 0 while items.size() is 2.
  MakeItemOperationForItems(&op, {item, TodoItem(u"I2")}, note);
  EXPECT_EQ(op.kind, kItemOprMoveItems);
  ASSERT_EQ(op.items.size(), 2u);
  EXPECT_EQ(op.items[1].item.local_item_id, u"I2");
  EXPECT_TRUE(IsSameNoteIdInfoEx(op.target_note, note));
  EXPECT_EQ(op.item_count, 0);

  op = Dirty();
  MakeItemOperation(&op, kItemOprDeleteItems, item);
  EXPECT_EQ(op.kind, kItemOprDeleteItems);
  EXPECT_TRUE(IsSameItemId(op.item.item, item.item));
  EXPECT_FALSE(op.abandon);
  EXPECT_TRUE(IsNoDate(op.date));

  op = Dirty();
  // The two flags are abandon and use_item_date in that order, both opposite to the defaults. The
  // day 4 comes from |date|; Dirty left 6.
  MakeItemOperationWithDate(&op, item, true, false, date);
  EXPECT_EQ(op.kind, kItemOprCompleteItem);
  EXPECT_TRUE(op.abandon);
  EXPECT_FALSE(op.use_item_date);
  EXPECT_EQ(op.date.day, 4);

  op = ItemOperationInfoType{};  // use_item_date true before
  // The flag is use_item_date here. The record held true before the call, so the false below can
  // only come from the argument.
  MakeItemOperationWithSettingA(&op, item, calendar, false, date);
  EXPECT_EQ(op.kind, kItemOprCompleteInCalendar);
  EXPECT_FALSE(op.use_item_date);
  EXPECT_EQ(op.calendar_filter.crew_user_id, u"U1");
  EXPECT_EQ(op.date.month, 3);

  op = Dirty();  // use_item_date false before
  // The flag is abandon here. No use_item_date is passed, so it returns to its default of true,
  // and the date falls back from 2030-05-06 to 2002-01-01.
  MakeItemOperationWithSettingB(&op, item, quadrant, true);
  EXPECT_EQ(op.kind, kItemOprCompleteInQuadrant);
  EXPECT_TRUE(op.use_item_date);
  EXPECT_TRUE(op.abandon);
  EXPECT_EQ(op.quadrant_filter.crew_user_id, u"U2");
  EXPECT_TRUE(IsNoDate(op.date));
}

TEST(OperationRecordsTest, NoteTargetMakers) {
  NoteIdInfoExType note = UserTodoNote(u"N1");
  struct Case {
    const char* name;
    // Both makers share this signature, so one loop covers them; they differ only in the kind they
    // set.
    void (*make)(NoteMoveTargetInfoType*, const NoteIdInfoExType&, const std::u16string&);
    int32_t kind;
  } cases[] = {
      {"move", MakeMoveUndoneItemsTarget, kNoteOprMove},
      {"copy", MakeCopyUndoneItemsTarget, kNoteOprCopy},
  };
  for (const Case& c : cases) {
    NoteMoveTargetInfoType target;
    // A stale count that the maker has to bring back to 0.
    target.note_count = 5;
    c.make(&target, note, u"T1");
    EXPECT_EQ(target.kind, c.kind) << c.name;
    EXPECT_EQ(target.target_team_id, u"T1") << c.name;
    EXPECT_TRUE(IsSameNoteIdInfoEx(target.note, note)) << c.name;
    EXPECT_EQ(target.note_count, 0) << c.name;
  }

  NoteMoveTargetInfoType target;
  // This maker takes the kind from the caller and has no team parameter, so the team id stays
  // empty.
  MakeNoteMoveTarget(&target, kNoteOprPin, note);
  EXPECT_EQ(target.kind, kNoteOprPin);
  EXPECT_TRUE(target.target_team_id.empty());
}

TEST(OperationRecordsTest, NoteCreateTargetInThePrivateNotesNode) {
  CollectionIdInfoType private_notes;
  private_notes.is_private_node = true;
  // The private-notes node is no folder; the note goes to the personal root.
  FolderIdInfoType root;
  // The conversion answers false for this node, so the caller has to supply the folder itself: a
  // user folder with an empty local id is the personal root.
  EXPECT_FALSE(CollectionIdToFolderId(private_notes, &root));
  MakeUserFolderIdInfo(u"", &root);

  NoteMoveTargetInfoType target;
  // Privacy travels in the last argument, not in the folder, which is an ordinary personal one. A
  // create also counts one note, where the move and copy makers leave 0.
  MakeNoteCreateTarget(&target, root, u"normal_note", true);
  EXPECT_EQ(target.kind, kNoteOprCreate);
  EXPECT_TRUE(target.is_private);
  EXPECT_EQ(target.note_count, 1);
  EXPECT_EQ(target.note_type, u"normal_note");
  EXPECT_FALSE(target.folder.is_team);
  EXPECT_TRUE(target.folder.local_folder_id.empty());
}

TEST(OperationRecordsTest, NoteOperationLabels) {
  // An empty label is a valid answer: create, sort and move have no text, and the unlisted kinds
  // -1 and 18 get the same instead of failing.
  struct Case {
    int32_t kind;
    const char16_t* label;
  } cases[] = {
      {kNoteOprCreate, u""},
      {kNoteOprCreateCopy, u"创建副本"},
      {kNoteOprRename, u"修改便签名称"},
      {kNoteOprSortItems, u""},
      {kNoteOprPin, u"便签顶置"},
      {kNoteOprUnpin, u"取消便签顶置"},
      {kNoteOprHide, u"隐藏"},
      {kNoteOprShow, u"取消隐藏"},
      {kNoteOprMakePrivate, u"改为私密便签"},
      {kNoteOprDelete, u"删除"},
      {kNoteOprShare, u"分享"},
      {kNoteOprExport, u"导出"},
      {kNoteOprMove, u""},
      {-1, u""},
      {18, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(NoteOperationLabel(c.kind), c.label) << c.kind;
}

TEST(OperationRecordsTest, FolderAndCollectionMakers) {
  CollectionIdInfoType node;
  MakeTeamCollectionId(u"T1", &node);
  FolderIdInfoType folder;
  MakeUserFolderIdInfo(u"F1", &folder);

  // One record goes through all three calls, so each maker must clear what the one before it left.
  LimitData::FolderOperationInfo op;
  op.has_target = true;
  MakeCollectionFolderOperation(&op, node);
  EXPECT_EQ(op.kind, kFolderOprCreateSubFolder);
  EXPECT_EQ(op.folder_count, 1);
  EXPECT_FALSE(op.has_target);
  EXPECT_TRUE(IsSameCollectionId(op.collection, node));

  // The last argument becomes has_target. The count of 1 from the call before has to drop to 0.
  MakeFolderFolderOperation(&op, folder, true);
  EXPECT_EQ(op.kind, kFolderOprMove);
  EXPECT_TRUE(op.has_target);
  EXPECT_EQ(op.folder.local_folder_id, u"F1");
  EXPECT_EQ(op.folder_count, 0);

  MakeFolderOperation(&op, kFolderOprDisband, folder);
  EXPECT_EQ(op.kind, kFolderOprDisband);
  // The move above left this true.
  EXPECT_FALSE(op.has_target);

  CollectionOprInfoType collection_op;
  MakeCollectionOprInfo(&collection_op, kCollectionOprExport, node);
  EXPECT_EQ(collection_op.kind, kCollectionOprExport);
  EXPECT_TRUE(IsSameCollectionId(collection_op.collection, node));
}

}  // namespace
}  // namespace zettrapad
