// The objects a personal change touched, as its operation-log row names them
// in related_object_opr_infos: kind of object, its local id and what was done.
// The appenders run inside the writer's transaction; one they refuse is only
// logged ("内部错误", LV_ERR) and the writer goes on with the entries it has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"

namespace zettrapad {

// obj_type: 0 personal settings, 1 folder, 2 normal note, 3 to-do note,
// 4 to-do item, 5 remind note, 6 remind item, 7 time-axis note, 8 time-axis item.
// opr_type: kOprCreate 0, kOprModify 1, kOprDelete 2, kOprDisband 3 (a folder).
// Values outside these lists are carried as they are.
inline constexpr int32_t kOprCreate = 0;
inline constexpr int32_t kOprModify = 1;
inline constexpr int32_t kOprDelete = 2;
inline constexpr int32_t kOprDisband = 3;

struct OperationInfo {
  int32_t obj_type = 0;
  std::u16string obj_id;
  int32_t opr_type = 0;

  // The three members, in that order, appended to / read strictly from |object|.
  void ToJson(JsonValue& object, JsonAllocator& allocator) const;
  bool FromJson(const JsonValue& object);
  ZP_JSON_SHAPE(OperationInfo);
};
using OperationInfoList = std::vector<OperationInfo>;

// {0, user_id, 1}; an empty id is refused.
void AppendPersonalSettingsOperation(OperationInfoList* list, const std::u16string& user_id);
// {1, local_folder_id, opr_type}, whatever the id.
void AppendFolderOperation(OperationInfoList* list, const std::u16string& local_folder_id,
                           int32_t opr_type);
// The note's kind by its kind key ("normal_note" 2, "todo_note" 3,
// "remind_note" 5, "timeline_note" 7). An unknown key is refused, and so is an
// empty id except for a to-do note.
void AppendNoteOperation(OperationInfoList* list, const std::u16string& note_type,
                         const std::u16string& local_note_id, int32_t opr_type);
// The item's kind by the key of the note kind that holds it ("todo_note" 4,
// "remind_note" 6, "timeline_note" 8). Any other key, or an empty id, is refused.
void AppendItemOperation(OperationInfoList* list, const std::u16string& note_type,
                         const std::u16string& local_item_id, int32_t opr_type);
// AppendItemOperation for each id, in order.
void AppendItemOperations(OperationInfoList* list, const std::u16string& note_type,
                          const std::vector<std::u16string>& local_item_ids, int32_t opr_type);
// {"opr_infos":[{"obj_type":n,"obj_id":"…","opr_type":n},…]}, compact, in list order.
std::u16string OperationInfosToJson(const OperationInfoList& list);
// All or nothing: true and |list| replaced when the text is such an object and
// every element has an integer obj_type and opr_type of 32 bits and a string
// obj_id (other members ignored); otherwise false, |list| untouched, no line.
bool ParseOperationInfos(const std::u16string& text, OperationInfoList* list);
// "修改待办事项,ID:abc": what was done, to what, and the id. For log lines only.
std::u16string DescribeOperationInfo(const OperationInfo& info);

}  // namespace zettrapad
