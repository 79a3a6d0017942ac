/*
 * Turns note payloads and item entries into database records, either in a record the caller owns
 * or in a fresh one that is returned. The public functions are thin: each forwards to one template
 * for its kind, so the note kinds share one header builder and the item kinds share the step that
 * sets ids and owner. An item builder first copies fields from its source and then hands the
 * filled record to a reminder calculation, so that call has to stay last.
 */
#include "src/module/db/record_builders.h"

#include "src/module/db/records/record_remind_times.h"

namespace zettrapad {

namespace {

// Payload and record share base structs such as NoteLookData, and assigning through a base
// reference copies that whole group and nothing else. A member added to such a base is therefore
// carried along without a change here, while any other new member needs a line of its own.
template <class Payload, class Record>
void BuildNoteHeader(const Payload& payload, const std::u16string& operater,
                     const std::u16string& local_folder_id, Record& record) {
  record.local_note_id = payload.local_note_id;
  // Cleared rather than left alone, because the caller's record may have been used before: a
  // remote_note_id of "r1" and a delete_at of 5 end as "" and 0.
  record.remote_note_id.clear();
  record.user_id = operater;
  record.local_folder_id = local_folder_id;
  record.remote_folder_id.clear();
  static_cast<NoteLookData&>(record) = payload;
  record.privacy = payload.privacy;
  static_cast<NoteTimesData&>(record) = payload;
  record.delete_at = 0;
  static_cast<NoteWindowData&>(record) = payload;
  record.single_show = payload.single_show;
  record.local_sort = payload.local_sort;
}

// The item id comes from the source but the note id from the caller, so a source that carries a
// local_note_id of its own does not decide which note the new item belongs to.
template <class Record>
void BuildItemIds(const std::u16string& local_item_id, const std::u16string& operater,
                  const std::u16string& local_note_id, Record& record) {
  record.local_item_id = local_item_id;
  record.local_note_id = local_note_id;
  record.remote_item_id.clear();
  record.remote_note_id.clear();
  record.user_id = operater;
  record.delete_at = 0;
}

// Source: any form of a to-do item that names its members like the record.
template <class Source>
void BuildTodoItem(const Source& item, const std::u16string& operater,
                   const std::u16string& local_note_id, UserTodoItemRecord& record) {
  BuildItemIds(item.local_item_id, operater, local_note_id, record);
  record.content = item.content;
  // The source may be a whole record with an original content of its own. It is not taken over,
  // and text and save time are reset together so that they agree.
  record.original_content.clear();
  record.original_content_save_at = 0;
  record.priority = item.priority;
  static_cast<TodoItemDoneData&>(record) = item;
  static_cast<TodoItemCreaterData&>(record) = item;
  static_cast<TodoItemNotifyData&>(record) = item;
  record.top_at = item.top_at;
  record.sort = item.sort;
  record.create_at = item.create_at;
  record.update_at = item.update_at;
  // Reads the record, not the source, so it must follow the assignments above; run earlier it
  // would work on what the record held before. A next_remind_at in the source is not copied.
  CalcUserTodoItemNextRemindAt(record, &record.next_remind_at);
}

// The reminder settings arrive as one base, RemindItemRemindData, which a source must provide for
// the template to compile. Unlike the to-do form, no priority is set.
template <class Source>
void BuildRemindItem(const Source& item, const std::u16string& operater,
                     const std::u16string& local_note_id, UserRemindItemRecord& record) {
  BuildItemIds(item.local_item_id, operater, local_note_id, record);
  record.content = item.content;
  static_cast<RemindItemRemindData&>(record) = item;
  record.top_at = item.top_at;
  record.sort = item.sort;
  record.create_at = item.create_at;
  record.update_at = item.update_at;
  CalcUserRemindItemNextRemindAt(record, &record.next_remind_at);
}

// Sets a priority but, unlike the other two item kinds, neither top_at nor sort.
template <class Source>
void BuildTimeAxisItem(const Source& item, const std::u16string& operater,
                       const std::u16string& local_note_id, UserTimeAxisItemRecord& record) {
  BuildItemIds(item.local_item_id, operater, local_note_id, record);
  record.content = item.content;
  record.priority = item.priority;
  static_cast<TimeAxisItemRemindData&>(record) = item;
  record.create_at = item.create_at;
  record.update_at = item.update_at;
  // One call yields both times, so complete_at is computed from the filled record as well and is
  // not taken from the source.
  CalcUserTimeAxisItemRemindTimes(record, &record.next_remind_at, &record.complete_at);
}

}  // namespace

void BuildUserNormalNoteRecord(const UserNormalNoteNewDetails& payload,
                               const std::u16string& operater,
                               const std::u16string& local_folder_id,
                               UserNormalNoteRecord& record) {
  BuildNoteHeader(payload, operater, local_folder_id, record);
}

void BuildUserTodoNoteRecord(const UserTodoNoteNewDetails& payload, const std::u16string& operater,
                             const std::u16string& local_folder_id, UserTodoNoteRecord& record) {
  BuildNoteHeader(payload, operater, local_folder_id, record);
}

// Shares its name with the to-do builder above; the payload and record types select this overload.
void BuildUserTodoNoteRecord(const UserRemindNoteNewDetails& payload,
                             const std::u16string& operater, const std::u16string& local_folder_id,
                             UserRemindNoteRecord& record) {
  BuildNoteHeader(payload, operater, local_folder_id, record);
}

void BuildUserTimeAxisNoteRecord(const UserTimeAxisNoteNewDetails& payload,
                                 const std::u16string& operater,
                                 const std::u16string& local_folder_id,
                                 UserTimeAxisNoteRecord& record) {
  BuildNoteHeader(payload, operater, local_folder_id, record);
}

// Fills a record the caller owns, whereas the Make functions below start from a new one, where no
// value of an earlier use can remain.
void BuildUserTodoItemRecord(const UserTodoItemRow& entry, const std::u16string& operater,
                             const std::u16string& local_note_id, UserTodoItemRecord& record) {
  BuildTodoItem(entry, operater, local_note_id, record);
}

void BuildUserRemindItemRecord(const UserRemindItemRow& entry, const std::u16string& operater,
                               const std::u16string& local_note_id, UserRemindItemRecord& record) {
  BuildRemindItem(entry, operater, local_note_id, record);
}

void BuildUserTimeAxisItemRecord(const UserTimeAxisItemRow& entry, const std::u16string& operater,
                                 const std::u16string& local_note_id,
                                 UserTimeAxisItemRecord& record) {
  BuildTimeAxisItem(entry, operater, local_note_id, record);
}

UserTodoItemRecord MakeUserTodoItemRecord(const TodoItemInfo& item, const std::u16string& operater,
                                          const std::u16string& local_note_id) {
  UserTodoItemRecord record;
  BuildTodoItem(item, operater, local_note_id, record);
  return record;
}

// Source and result have the same type, yet a plain copy would also carry over the remote ids, the
// deletion mark and the original content. Going through BuildTodoItem takes the named fields only:
// an item with remote_item_id "r7" and delete_at 9 gives "" and 0, with the same local_item_id.
UserTodoItemRecord MakeUserTodoItemRecordFromRecord(const UserTodoItemRecord& item,
                                                    const std::u16string& operater,
                                                    const std::u16string& local_note_id) {
  UserTodoItemRecord record;
  BuildTodoItem(item, operater, local_note_id, record);
  return record;
}

UserRemindItemRecord MakeUserRemindItemRecord(const RemindItemInfoRecord& item,
                                              const std::u16string& operater,
                                              const std::u16string& local_note_id) {
  UserRemindItemRecord record;
  BuildRemindItem(item, operater, local_note_id, record);
  return record;
}

UserTimeAxisItemRecord MakeUserTimeAxisItemRecord(const TimeAxisItemInfoRecord& item,
                                                  const std::u16string& operater,
                                                  const std::u16string& local_note_id) {
  UserTimeAxisItemRecord record;
  BuildTimeAxisItem(item, operater, local_note_id, record);
  return record;
}

}  // namespace zettrapad
