// The objects a personal change touched, as its operation-log row names them
// in related_object_opr_infos: kind of object, its local id and what was done.
// The appenders run inside the writer's transaction; one they refuse is only
// logged ("内部错误", LV_ERR) and the writer goes on with the entries it has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zettrapad {

// obj_type: 0 personal settings, 1 folder, 2 normal note, 3 to-do note,
// 4 to-do item, 5 remind note, 6 remind item, 7 time-axis note, 8 time-axis item.
// opr_type: 0 create, 1 modify, 2 delete, 3 disband (a folder).
struct OperationInfo {
  int32_t obj_type = 0;
  std::u16string obj_id;
  int32_t opr_type = 0;

  bool operator==(const OperationInfo&) const = default;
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

}  // namespace zettrapad
