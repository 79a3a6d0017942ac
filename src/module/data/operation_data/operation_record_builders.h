// Operation-log rows rebuilt from the current rows of an account: each
// describes the whole present state of one object (a note never uploaded is
// sent as new data, one the service holds as a full modify, and so on), so
// that a pending log can be replaced by one row per object.
//
// Every builder reads through |db| (deleted rows included), writes nothing,
// and fills |out| only when it answers true. False means a row could not be
// read, the object does not qualify (not on the service for a delete, a
// modify, or a remind or time-axis full modify), the kind key is unknown, or
// there is nothing to send; no log line. Records are "wait_sync" rows of
// |user_id| with a fresh operation id and operation_at now (seconds); times
// in payloads are microseconds.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

class DataDB;

// By note kind key ("normal_note", "todo_note", "remind_note", "timeline_note").
bool BuildNoteDatasNewRecord(DataDB& db, const std::u16string& user_id,
                             const std::u16string& note_type, const std::u16string& local_note_id,
                             OperationRecord* out);
// A to-do full modify of the empty note id carries the items stored without a
// note, and no note part.
bool BuildNoteFullModifyRecord(DataDB& db, const std::u16string& user_id,
                               const std::u16string& note_type, const std::u16string& local_note_id,
                               OperationRecord* out);
bool BuildNoteDeleteRecord(DataDB& db, const std::u16string& user_id,
                           const std::u16string& note_type, const std::u16string& local_note_id,
                           OperationRecord* out);

// By the key of the note kind that holds the item ("normal_note" refused).
bool BuildItemsNewRecord(DataDB& db, const std::u16string& user_id, const std::u16string& note_type,
                         const std::u16string& local_item_id, OperationRecord* out);
bool BuildItemModifyRecord(DataDB& db, const std::u16string& user_id,
                           const std::u16string& note_type, const std::u16string& local_item_id,
                           OperationRecord* out);
bool BuildItemsDeleteRecord(DataDB& db, const std::u16string& user_id,
                            const std::u16string& note_type, const std::u16string& local_item_id,
                            OperationRecord* out);

// "user_settings_full_modify" of the personal row (expand state not carried).
// An empty user id gives a record with no entries.
bool BuildUserSettingsFullModifyRecord(DataDB& db, const std::u16string& user_id,
                                       OperationRecord* out);

// The folder records of the rebuild: |a| the new and modified folders, |b|
// the disbanded, |c| the deleted ones, each replaced by zero or one record.
// A deleted folder the service holds is disbanded only when it is in
// |disbanded| and not in |deleted|. False when the folders cannot be read or
// nothing is to be sent.
bool BuildUserFoldersOpsRecords(DataDB& db, const std::u16string& user_id,
                                const std::set<std::u16string>& deleted,
                                const std::set<std::u16string>& disbanded,
                                std::vector<OperationRecord>* a, std::vector<OperationRecord>* b,
                                std::vector<OperationRecord>* c);

// Content, priority, done and creator data, reminder and repeat fields, top_at
// and sort; the ids and the four times are left as they were.
void TodoItemInfoFromRecord(const UserTodoItemRecord& item, TodoItemInfo* info);

}  // namespace zettrapad
