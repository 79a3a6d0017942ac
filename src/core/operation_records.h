// Tagged records that say which operation a window means to run on items,
// notes, folders or collections, handed to the limit checks of the data layer
// before the operation runs. Each record holds a kind number first and then
// every field any of its kinds reads; a maker fills the kind and the fields
// that kind reads and leaves the rest at their defaults.
//
// A default-constructed record has kind -1, which no check accepts, so a
// record that no maker filled is always refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"

namespace zettrapad {

inline constexpr int32_t kOperationKindUnset = -1;

enum ItemOperationKind : int32_t {
  kItemOprAddItems = 0,    // add item_count items to note
  kItemOprEditItem = 1,    // text, reminder, repeat settings
  kItemOprAssignItem = 2,  // assignment of a team to-do item
  kItemOprSortItems = 3,   // pin to the top or reorder
  kItemOprDeleteItems = 4,
  kItemOprCopyItemText = 5,  // always allowed
  kItemOprCompleteItem = 6,  // complete or abandon
  kItemOprUndoCompleteItem = 7,
  kItemOprCompleteInCalendar = 8,  // as 6, under calendar_filter
  kItemOprCompleteInQuadrant = 9,  // as 6, under quadrant_filter
  kItemOprMoveItems = 10,          // move items into target_note
};

struct ItemOperationInfoType {
  int32_t kind = kOperationKindUnset;
  NoteIdInfoExType note;
  int32_t item_count = 0;
  ItemIdInfoExType item;
  std::vector<ItemIdInfoExType> items;
  NoteIdInfoExType target_note;
  ItemSettingPartA calendar_filter;
  ItemSettingPartB quadrant_filter;
  bool abandon = false;
  // The occurrence to complete is the item's own; when false, |date| names it.
  bool use_item_date = true;
  DateIdInfo date = kNoDateChosen;
  // Completing a future occurrence of a repeat skips the setting that allows it.
  bool ignore_repeat_day = false;
};

void MakeItemOperationForNote(ItemOperationInfoType* out, const NoteIdInfoExType& note);
void MakeItemOperationForItems(ItemOperationInfoType* out,
                               const std::vector<ItemIdInfoExType>& items,
                               const NoteIdInfoExType& target_note);
void MakeItemOperation(ItemOperationInfoType* out, int32_t kind, const ItemIdInfoExType& item);
void MakeItemOperationWithDate(ItemOperationInfoType* out, const ItemIdInfoExType& item,
                               bool abandon, bool use_item_date, const DateIdInfo& date);
// Always sets use_item_date false.
void MakeItemOperationWithSettingA(ItemOperationInfoType* out, const ItemIdInfoExType& item,
                                   const ItemSettingPartA& calendar_filter, bool abandon,
                                   const DateIdInfo& date);
// Always sets use_item_date true.
void MakeItemOperationWithSettingB(ItemOperationInfoType* out, const ItemIdInfoExType& item,
                                   const ItemSettingPartB& quadrant_filter, bool abandon);

enum NoteOperationKind : int32_t {
  kNoteOprCreate = 0,
  kNoteOprCreateCopy = 1,
  kNoteOprEdit = 2,
  kNoteOprRename = 3,
  kNoteOprBatchChangeItems = 4,  // checked like kNoteOprSortItems
  kNoteOprSortItems = 5,
  kNoteOprPin = 6,
  kNoteOprUnpin = 7,
  kNoteOprHide = 8,
  kNoteOprShow = 9,
  kNoteOprMakePrivate = 10,
  kNoteOprDelete = 11,
  kNoteOprClearDoneItems = 12,
  kNoteOprShare = 13,
  kNoteOprExport = 14,
  kNoteOprOpenBackups = 15,
  kNoteOprMove = 16,
  kNoteOprCopy = 17,
  kNoteOprTeamGuard = 18,  // a team note operation every role may run
};

// The operation's name in the refusals for virtual lists ("今日待办不可%s",
// "收集箱不可%s"); empty for the kinds that have none.
std::u16string_view NoteOperationLabel(int32_t kind);

struct NoteMoveTargetInfoType {
  int32_t kind = kOperationKindUnset;
  FolderIdInfoType folder;        // where a new note is created
  std::u16string note_type;       // kind key of the new note
  bool is_private = false;        // the new note is private
  int32_t note_count = 0;         // notes created
  std::u16string target_team_id;  // move/copy target; empty for the personal space
  NoteIdInfoExType note;          // the note acted on (all kinds but create)
};

void MakeNoteMoveTarget(NoteMoveTargetInfoType* out, int32_t kind, const NoteIdInfoExType& note);
void MakeMoveUndoneItemsTarget(NoteMoveTargetInfoType* out, const NoteIdInfoExType& note,
                               const std::u16string& target_team_id);
void MakeCopyUndoneItemsTarget(NoteMoveTargetInfoType* out, const NoteIdInfoExType& note,
                               const std::u16string& target_team_id);
void MakeNoteCreateTarget(NoteMoveTargetInfoType* out, const FolderIdInfoType& folder,
                          const std::u16string& note_type, bool is_private);

enum FolderOperationKind : int32_t {
  kFolderOprCreateSubFolder = 0,
  kFolderOprRename = 1,
  kFolderOprMove = 2,
  kFolderOprDelete = 3,
  kFolderOprDisband = 4,  // keeps the contents
  kFolderOprImport = 5,
  kFolderOprExport = 6,
};

namespace LimitData {

struct FolderOperationInfo {
  int32_t kind = kOperationKindUnset;
  CollectionIdInfoType collection;  // where a sub-folder is created
  int32_t folder_count = 0;         // folders created
  bool has_target = false;          // the moved folder has a parent to move to
  FolderIdInfoType folder;          // the folder acted on
};

}  // namespace LimitData

void MakeCollectionFolderOperation(LimitData::FolderOperationInfo* out,
                                   const CollectionIdInfoType& collection);
void MakeFolderFolderOperation(LimitData::FolderOperationInfo* out, const FolderIdInfoType& folder,
                               bool has_target);
void MakeFolderOperation(LimitData::FolderOperationInfo* out, int32_t kind,
                         const FolderIdInfoType& folder);

enum CollectionOprKind : int32_t {
  kCollectionOprImport = 0,
  kCollectionOprExport = 1,
};

struct CollectionOprInfoType {
  int32_t kind = kOperationKindUnset;
  CollectionIdInfoType collection;
};

void MakeCollectionOprInfo(CollectionOprInfoType* out, int32_t kind,
                           const CollectionIdInfoType& collection);

}  // namespace zettrapad
