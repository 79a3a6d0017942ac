#include "src/core/operation_records.h"

namespace zettrapad {

void MakeItemOperationForNote(ItemOperationInfoType* out, const NoteIdInfoExType& note) {
  *out = ItemOperationInfoType{};
  out->kind = kItemOprAddItems;
  out->note = note;
  out->item_count = 1;
}

void MakeItemOperationForItems(ItemOperationInfoType* out,
                               const std::vector<ItemIdInfoExType>& items,
                               const NoteIdInfoExType& target_note) {
  *out = ItemOperationInfoType{};
  out->kind = kItemOprMoveItems;
  out->items = items;
  out->target_note = target_note;
}

void MakeItemOperation(ItemOperationInfoType* out, int32_t kind, const ItemIdInfoExType& item) {
  *out = ItemOperationInfoType{};
  out->kind = kind;
  out->item = item;
}

void MakeItemOperationWithDate(ItemOperationInfoType* out, const ItemIdInfoExType& item,
                               bool abandon, bool use_item_date, const DateIdInfo& date) {
  MakeItemOperation(out, kItemOprCompleteItem, item);
  out->abandon = abandon;
  out->use_item_date = use_item_date;
  out->date = date;
}

void MakeItemOperationWithSettingA(ItemOperationInfoType* out, const ItemIdInfoExType& item,
                                   const ItemSettingPartA& calendar_filter, bool abandon,
                                   const DateIdInfo& date) {
  MakeItemOperation(out, kItemOprCompleteInCalendar, item);
  out->calendar_filter = calendar_filter;
  out->abandon = abandon;
  out->use_item_date = false;
  out->date = date;
}

void MakeItemOperationWithSettingB(ItemOperationInfoType* out, const ItemIdInfoExType& item,
                                   const ItemSettingPartB& quadrant_filter, bool abandon) {
  MakeItemOperation(out, kItemOprCompleteInQuadrant, item);
  out->quadrant_filter = quadrant_filter;
  out->abandon = abandon;
  out->use_item_date = true;
}

std::u16string_view NoteOperationLabel(int32_t kind) {
  switch (kind) {
    case kNoteOprCreateCopy:
      return u"创建副本";
    case kNoteOprRename:
      return u"修改便签名称";
    case kNoteOprPin:
      return u"便签顶置";
    case kNoteOprUnpin:
      return u"取消便签顶置";
    case kNoteOprHide:
      return u"隐藏";
    case kNoteOprShow:
      return u"取消隐藏";
    case kNoteOprMakePrivate:
      return u"改为私密便签";
    case kNoteOprDelete:
      return u"删除";
    case kNoteOprShare:
      return u"分享";
    case kNoteOprExport:
      return u"导出";
    default:
      return {};
  }
}

void MakeNoteMoveTarget(NoteMoveTargetInfoType* out, int32_t kind, const NoteIdInfoExType& note) {
  *out = NoteMoveTargetInfoType{};
  out->kind = kind;
  out->note = note;
}

void MakeMoveUndoneItemsTarget(NoteMoveTargetInfoType* out, const NoteIdInfoExType& note,
                               const std::u16string& target_team_id) {
  MakeNoteMoveTarget(out, kNoteOprMove, note);
  out->target_team_id = target_team_id;
}

void MakeCopyUndoneItemsTarget(NoteMoveTargetInfoType* out, const NoteIdInfoExType& note,
                               const std::u16string& target_team_id) {
  MakeNoteMoveTarget(out, kNoteOprCopy, note);
  out->target_team_id = target_team_id;
}

void MakeNoteCreateTarget(NoteMoveTargetInfoType* out, const FolderIdInfoType& folder,
                          const std::u16string& note_type, bool is_private) {
  *out = NoteMoveTargetInfoType{};
  out->kind = kNoteOprCreate;
  out->folder = folder;
  out->note_type = note_type;
  out->is_private = is_private;
  out->note_count = 1;
}

void MakeCollectionFolderOperation(LimitData::FolderOperationInfo* out,
                                   const CollectionIdInfoType& collection) {
  *out = LimitData::FolderOperationInfo{};
  out->kind = kFolderOprCreateSubFolder;
  out->collection = collection;
  out->folder_count = 1;
}

void MakeFolderFolderOperation(LimitData::FolderOperationInfo* out, const FolderIdInfoType& folder,
                               bool has_target) {
  MakeFolderOperation(out, kFolderOprMove, folder);
  out->has_target = has_target;
}

void MakeFolderOperation(LimitData::FolderOperationInfo* out, int32_t kind,
                         const FolderIdInfoType& folder) {
  *out = LimitData::FolderOperationInfo{};
  out->kind = kind;
  out->folder = folder;
}

void MakeCollectionOprInfo(CollectionOprInfoType* out, int32_t kind,
                           const CollectionIdInfoType& collection) {
  *out = CollectionOprInfoType{};
  out->kind = kind;
  out->collection = collection;
}

}  // namespace zettrapad
