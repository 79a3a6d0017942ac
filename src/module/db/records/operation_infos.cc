#include "src/module/db/records/operation_infos.h"

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

void Refuse() { ZLOG_ERR(u"内部错误"); }

}  // namespace

void AppendPersonalSettingsOperation(OperationInfoList* list, const std::u16string& user_id) {
  if (user_id.empty()) return Refuse();
  list->push_back({0, user_id, 1});
}

void AppendFolderOperation(OperationInfoList* list, const std::u16string& local_folder_id,
                           int32_t opr_type) {
  list->push_back({1, local_folder_id, opr_type});
}

void AppendNoteOperation(OperationInfoList* list, const std::u16string& note_type,
                         const std::u16string& local_note_id, int32_t opr_type) {
  const AppConstants& c = *gAppConstants;
  int32_t kind = 0;
  if (note_type == c.note_type_normal) {
    kind = 2;
  } else if (note_type == c.note_type_todo) {
    // A to-do note's entry is kept even without an id.
    list->push_back({3, local_note_id, opr_type});
    return;
  } else if (note_type == c.note_type_remind) {
    kind = 5;
  } else if (note_type == c.note_type_timeaxis) {
    kind = 7;
  } else {
    return Refuse();
  }
  if (local_note_id.empty()) return Refuse();
  list->push_back({kind, local_note_id, opr_type});
}

void AppendItemOperation(OperationInfoList* list, const std::u16string& note_type,
                         const std::u16string& local_item_id, int32_t opr_type) {
  const AppConstants& c = *gAppConstants;
  int32_t kind = 0;
  if (note_type == c.note_type_todo) {
    kind = 4;
  } else if (note_type == c.note_type_remind) {
    kind = 6;
  } else if (note_type == c.note_type_timeaxis) {
    kind = 8;
  } else {
    return Refuse();
  }
  if (local_item_id.empty()) return Refuse();
  list->push_back({kind, local_item_id, opr_type});
}

void AppendItemOperations(OperationInfoList* list, const std::u16string& note_type,
                          const std::vector<std::u16string>& local_item_ids, int32_t opr_type) {
  for (const std::u16string& id : local_item_ids) {
    AppendItemOperation(list, note_type, id, opr_type);
  }
}

std::u16string OperationInfosToJson(const OperationInfoList& list) {
  JsonDocument document;
  document.SetObject();
  auto& allocator = document.GetAllocator();
  JsonValue entries(rapidjson::kArrayType);
  for (const OperationInfo& info : list) {
    JsonValue entry(rapidjson::kObjectType);
    entry.AddMember(u"obj_type", info.obj_type, allocator);
    entry.AddMember(u"obj_id",
                    JsonValue(info.obj_id.data(), static_cast<rapidjson::SizeType>(info.obj_id.size()),
                              allocator),
                    allocator);
    entry.AddMember(u"opr_type", info.opr_type, allocator);
    entries.PushBack(entry, allocator);
  }
  document.AddMember(u"opr_infos", entries, allocator);
  return SerializeJson(document);
}

}  // namespace zettrapad
