/*
 * Copies personal note and item records field by field into the entries of a team import. Shared
 * fields travel as whole base parts (look, window, notify, done, creater), and the rest are
 * assigned by name. The functions only write through the entry pointer, so a field none of them
 * names keeps what the caller put there. A normal note takes two calls, one for look and times and
 * one for window and kept version. A to-do item also takes two, and there the finishing call must
 * come last because it computes from the filled entry.
 */
#include "src/module/data/import_data/import_transfer.h"

#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// The team entry takes the imported content and the version the user kept of
// it (with its own save time); a record without a kept version gives none.
template <class Entry, class Record>
void ApplyOriginalContentRule(const Record& record, Entry* entry) {
  // The content is copied on both paths, so a record without a kept version still delivers its
  // text.
  entry->content = record.content;
  if (record.original_content.empty()) {
    // Both fields are cleared, so a reused entry cannot pair an old save time with no kept
    // version.
    entry->original_content.clear();
    entry->original_content_save_at = 0;
    return;
  }
  entry->original_content = record.original_content;
  // A save time of 0 counts as unknown and is replaced by the current time in microseconds. A
  // record saved at 5000 keeps 5000.
  entry->original_content_save_at = record.original_content_save_at != 0
                                        ? record.original_content_save_at
                                        : GetCurrentTimeMicros();
}

// The assignment goes through the base type, so only the look part of a larger record or entry is
// touched.
void CopyLook(const NoteLookData& record, NoteLookData* entry) { *entry = record; }

void CopyTimes(const NoteTimesData& record, NoteTimesData* entry) {
  entry->top_at = record.top_at;
  entry->create_at = record.create_at;
  entry->fold_at = record.fold_at;
}

// Overwrites the local folder id of every note, including one already set; an empty vector is left
// as it is.
template <class Note>
void SetFolder(std::vector<Note>* notes, const std::u16string& folder_id) {
  for (Note& note : *notes) note.local_folder_id = folder_id;
}

// One body for remind and time-axis records, which the two public overloads below forward to.
template <class Record>
void MakeNoteEntry(const Record& record, const std::u16string& local_note_id,
                   const std::u16string& remote_folder_id, TeamNoteImportEntry* entry) {
  entry->local_note_id = local_note_id;
  entry->remote_folder_id = remote_folder_id;
  CopyLook(record, entry);
  CopyTimes(record, entry);
}

}  // namespace

void MakeTeamNormalNoteImportInfo(const UserNormalNoteRecord& record,
                                  TeamNormalNoteImportEntry* entry) {
  // Content and local_at are also written by FillTeamNormalNoteImportRecord from the same record,
  // so the two calls may run in either order.
  entry->content = record.content;
  entry->local_at = record.local_at;
  CopyLook(record, entry);
  CopyTimes(record, entry);
}

void FillTeamNormalNoteImportRecord(const UserNormalNoteRecord& record,
                                    TeamNormalNoteImportEntry* entry) {
  // The cast narrows the assignment to the window fields; look, times and ids stay untouched.
  static_cast<NoteWindowData&>(*entry) = record;
  entry->single_show = record.single_show;
  entry->local_sort = record.local_sort;
  entry->local_at = record.local_at;
  entry->vscroll_pos = record.vscroll_pos;
  entry->delete_at = 0;
  ApplyOriginalContentRule(record, entry);
}

void MakeTeamNoteImportEntry(const UserRemindNoteRecord& record,
                             const std::u16string& local_note_id,
                             const std::u16string& remote_folder_id, TeamNoteImportEntry* entry) {
  MakeNoteEntry(record, local_note_id, remote_folder_id, entry);
}

void MakeTeamNoteImportEntry(const UserTimeAxisNoteRecord& record,
                             const std::u16string& local_note_id,
                             const std::u16string& remote_folder_id, TeamNoteImportEntry* entry) {
  MakeNoteEntry(record, local_note_id, remote_folder_id, entry);
}

void CopyTodoItemNotifyFields(const UserTodoItemRecord& record, TeamTodoItemImportEntry* entry) {
  static_cast<TodoItemNotifyData&>(*entry) = record;
}

void CopyTodoItemToTeamImportEntry(const UserTodoItemRecord& record,
                                   TeamTodoItemImportEntry* entry) {
  CopyTodoItemNotifyFields(record, entry);
  entry->content = record.content;
  entry->priority = record.priority;
  static_cast<TodoItemDoneData&>(*entry) = record;
  static_cast<TodoItemCreaterData&>(*entry) = record;
  entry->top_at = record.top_at;
  entry->sort = record.sort;
}

void FinishTeamTodoItemImportEntry(const UserTodoItemRecord& record,
                                   TeamTodoItemImportEntry* entry) {
  ApplyOriginalContentRule(record, entry);
  entry->delete_at = 0;
  // Reads the entry, not the record: run before the notify fields are copied, it would work on
  // defaults. The clock is passed as a function in seconds, so 1700000000500000 microseconds
  // become 1700000000.
  entry->next_remind_at =
      TodoRecordNextRemindAt(*entry, [] { return GetCurrentTimeMicros() / 1000000; });
}

void MakeTeamRemindItemImportEntry(const UserRemindItemRecord& record,
                                   const std::u16string& local_item_id,
                                   const std::u16string& remote_note_id,
                                   const std::u16string& remind_user_ids,
                                   TeamRemindItemImportEntry* entry) {
  // update_at, delete_at and next_remind_at are not written here, so they stay at 0 in a fresh
  // entry.
  static_cast<RemindItemRemindData&>(*entry) = record;
  entry->local_item_id = local_item_id;
  entry->remote_note_id = remote_note_id;
  entry->remind_user_ids = remind_user_ids;
  entry->content = record.content;
  entry->top_at = record.top_at;
  entry->sort = record.sort;
  entry->create_at = record.create_at;
}

void MakeTeamTimeAxisItemImportEntry(const UserTimeAxisItemRecord& record,
                                     const std::u16string& local_item_id,
                                     const std::u16string& remote_note_id,
                                     const std::u16string& remind_user_ids,
                                     TeamTimeAxisItemImportEntry* entry) {
  // Unlike a remind item, this entry has a priority but no top_at or sort. Its complete_at is also
  // left to the caller.
  static_cast<TimeAxisItemRemindData&>(*entry) = record;
  entry->local_item_id = local_item_id;
  entry->remote_note_id = remote_note_id;
  entry->remind_user_ids = remind_user_ids;
  entry->content = record.content;
  entry->priority = record.priority;
  entry->create_at = record.create_at;
}

void SetImportedNotesFolder(std::vector<UserNormalNoteRecord>* notes,
                            const std::u16string& folder_id) {
  SetFolder(notes, folder_id);
}

void SetImportedNotesFolder(std::vector<UserRemindNoteRecord>* notes,
                            const std::u16string& folder_id) {
  SetFolder(notes, folder_id);
}

void SetImportedNotesFolder(std::vector<UserTimeAxisNoteRecord>* notes,
                            const std::u16string& folder_id) {
  SetFolder(notes, folder_id);
}

ResultClosure MakeImportInternalErrorClosure(const ResultCallback& callback) {
  // Only builds the closure; the callback hears of the failure when the caller runs it.
  return ResultClosure(callback, false, u"内部错误");
}

}  // namespace zettrapad
