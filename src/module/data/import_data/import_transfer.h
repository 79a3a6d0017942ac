// The import into a team: each imported personal record becomes the create
// entry that a team manager's batch create takes, and the small closures
// through which the import's steps report back on the UI thread.
//
// The entries are plain records. The functions here fill the fields they
// name; the import steps fill the rest (the service's ids, the people lists).
// Times are microseconds since 1970, except next_remind_at, in seconds.
//
// Stateless; the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/core/id_info.h"
#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// A team normal note.
struct TeamNormalNoteImportEntry : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string local_note_id;
  std::u16string remote_folder_id;
  std::u16string content;
  int64_t local_at = 0;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;
  int64_t vscroll_pos = 0;

  bool operator==(const TeamNormalNoteImportEntry&) const = default;
};

// A team to-do, remind or time-axis note; it has no privacy.
struct TeamNoteImportEntry : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string local_note_id;
  std::u16string remote_folder_id;
  int64_t delete_at = 0;
  std::u16string reversed;  // time-axis notes only
  std::u16string single_show;
  int64_t local_sort = 0;

  bool operator==(const TeamNoteImportEntry&) const = default;
};

struct TeamTodoItemImportEntry : TodoItemDoneData, TodoItemCreaterData, TodoItemNotifyData {
  std::u16string local_item_id;
  std::u16string remote_note_id;
  std::u16string content;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string priority;
  std::u16string notify_user_ids;
  std::u16string over_user_ids;
  std::u16string assignment_extra_data;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds

  bool operator==(const TeamTodoItemImportEntry&) const = default;
};

struct TeamRemindItemImportEntry : RemindItemRemindData {
  std::u16string local_item_id;
  std::u16string remote_note_id;
  std::u16string content;
  std::u16string remind_user_ids;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds

  bool operator==(const TeamRemindItemImportEntry&) const = default;
};

struct TeamTimeAxisItemImportEntry : TimeAxisItemRemindData {
  std::u16string local_item_id;
  std::u16string remote_note_id;
  std::u16string content;
  std::u16string priority;
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds
  int64_t complete_at = 0;     // seconds

  bool operator==(const TeamTimeAxisItemImportEntry&) const = default;
};

// One folder of the tree an import creates in a team; the service answers
// with the team folder id of every local folder id.
struct TeamFolderImportEntry {
  bool has_parent = false;
  std::u16string parent_folder_id;  // a team folder id, sent only with has_parent
  std::u16string local_folder_id;
  std::u16string local_parent_folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;

  bool operator==(const TeamFolderImportEntry&) const = default;
};

struct TeamFoldersOpsParam {
  std::u16string team_id;
  std::vector<TeamFolderImportEntry> entries;

  bool operator==(const TeamFoldersOpsParam&) const = default;
};

// A batch of created records of one kind for a team.
template <class Entry>
struct TeamNotesOpsParam {
  std::u16string team_id;
  std::vector<Entry> entries;

  bool operator==(const TeamNotesOpsParam&) const = default;
};

// Local id to the id the service gave.
using ImportIdMap = std::map<std::u16string, std::u16string>;
using IdsResultCallback =
    std::function<void(bool ok, const std::u16string& message, const ImportIdMap& ids)>;
using IdsResultCallbackList = std::vector<IdsResultCallback>;

// Content, look and times of the note.
void MakeTeamNormalNoteImportInfo(const UserNormalNoteRecord& record,
                                  TeamNormalNoteImportEntry* entry);
// Window placement, delete_at 0 and the original-content rule: the entry
// keeps the record's content and the record's own kept version (none when
// the record has none).
void FillTeamNormalNoteImportRecord(const UserNormalNoteRecord& record,
                                    TeamNormalNoteImportEntry* entry);

// Ids and look; the personal privacy has no place in a team note.
void MakeTeamNoteImportEntry(const UserRemindNoteRecord& record,
                             const std::u16string& local_note_id,
                             const std::u16string& remote_folder_id, TeamNoteImportEntry* entry);
void MakeTeamNoteImportEntry(const UserTimeAxisNoteRecord& record,
                             const std::u16string& local_note_id,
                             const std::u16string& remote_folder_id, TeamNoteImportEntry* entry);

// The reminder and repeat fields.
void CopyTodoItemNotifyFields(const UserTodoItemRecord& record, TeamTodoItemImportEntry* entry);
// Those, then content, state, people, priority and order.
void CopyTodoItemToTeamImportEntry(const UserTodoItemRecord& record,
                                   TeamTodoItemImportEntry* entry);
// The original-content rule, delete_at 0 and the next reminder (0 without a
// reminder way on), after CopyTodoItemToTeamImportEntry.
void FinishTeamTodoItemImportEntry(const UserTodoItemRecord& record,
                                   TeamTodoItemImportEntry* entry);

void MakeTeamRemindItemImportEntry(const UserRemindItemRecord& record,
                                   const std::u16string& local_item_id,
                                   const std::u16string& remote_note_id,
                                   const std::u16string& remind_user_ids,
                                   TeamRemindItemImportEntry* entry);
void MakeTeamTimeAxisItemImportEntry(const UserTimeAxisItemRecord& record,
                                     const std::u16string& local_item_id,
                                     const std::u16string& remote_note_id,
                                     const std::u16string& remind_user_ids,
                                     TeamTimeAxisItemImportEntry* entry);

// An archive without folders: every note goes into |folder_id|.
void SetImportedNotesFolder(std::vector<UserNormalNoteRecord>* notes,
                            const std::u16string& folder_id);
void SetImportedNotesFolder(std::vector<UserRemindNoteRecord>* notes,
                            const std::u16string& folder_id);
void SetImportedNotesFolder(std::vector<UserTimeAxisNoteRecord>* notes,
                            const std::u16string& folder_id);

// The import's last report: the outcome and the collection it went into.
class ImportResultClosure {
 public:
  ImportResultClosure(ResultCallback callback, bool ok, std::u16string message,
                      CollectionIdInfoType collection)
      : result_(std::move(callback), ok, std::move(message)), collection_(std::move(collection)) {}
  void operator()() const {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    result_();
  }
  const CollectionIdInfoType& collection() const { return collection_; }

 private:
  ResultClosure result_;
  CollectionIdInfoType collection_;
};

// (false, "内部错误") for |callback|.
ResultClosure MakeImportInternalErrorClosure(const ResultCallback& callback);

}  // namespace zettrapad
