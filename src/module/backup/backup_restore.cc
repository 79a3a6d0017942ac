// Restoring a note from one of its backups, and which note a backup names.
#include <functional>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/backup/backup_data.h"
#include "src/module/backup/item_rows.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_kind_traits.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::Db;

NoteIdInfoType UserNote(const std::u16string& note_type, const std::u16string& id) {
  NoteIdInfoType note;
  MakeUserNoteIdInfo(note_type, id, &note);
  return note;
}

// Both ids are strings, so a call with them swapped would still compile: the team comes first,
// then the note.
NoteIdInfoType TeamNote(const std::u16string& note_type, const std::u16string& team_id,
                        const std::u16string& id) {
  NoteIdInfoType note;
  MakeTeamNoteIdInfo(note_type, team_id, id, &note);
  return note;
}

// The note of a backup row by its key; false for a key that is none of the eight.
bool NoteOfBackup(const BackupV1Record& row, NoteIdInfoExType* out) {
  const AppConstants& c = *gAppConstants;
  // Filled as a local and moved to |out| only once a key has matched, so on false the caller's
  // value stays as it was.
  NoteIdInfoExType note;
  const std::u16string& id = row.belong_note_id;
  if (row.operation == c.backup_user_normal_note) {
    note.note = UserNote(c.note_type_normal, id);
  } else if (row.operation == c.backup_team_normal_note) {
    note.note = TeamNote(c.note_type_normal, row.team_id, id);
  } else if (row.operation == c.backup_user_todo_note) {
    // A to-do backup without a note id holds items that belonged to no note, so it names the
    // inbox. Under this key an empty id gives the personal inbox, while the id n1 gives the
    // personal to-do note n1.
    if (id.empty()) {
      MakeTodoInboxNoteIdInfoEx(u"", &note);
    } else {
      note.note = UserNote(c.note_type_todo, id);
    }
  } else if (row.operation == c.backup_team_todo_note) {
    // The same rule for a team. Since the note id is empty here, row.team_id alone tells which
    // inbox is meant.
    if (id.empty()) {
      MakeTodoInboxNoteIdInfoEx(row.team_id, &note);
    } else {
      note.note = TeamNote(c.note_type_todo, row.team_id, id);
    }
  } else if (row.operation == c.backup_user_remind_note) {
    note.note = UserNote(c.note_type_remind, id);
  } else if (row.operation == c.backup_team_remind_note) {
    note.note = TeamNote(c.note_type_remind, row.team_id, id);
  } else if (row.operation == c.backup_user_timeaxis_note) {
    note.note = UserNote(c.note_type_timeaxis, id);
  } else if (row.operation == c.backup_team_timeaxis_note) {
    note.note = TeamNote(c.note_type_timeaxis, row.team_id, id);
  } else {
    return false;
  }
  *out = std::move(note);
  return true;
}

// Given the wrapped callback of RestoreNoteFromBackup, the message passes through that wrapper,
// which skips the window notice on failure and reports on to the caller.
void Refuse(const ResultCallback& done, const std::u16string& message) {
  PostResultToUi(done, false, message);
}

// ---- Normal notes ----

void RestoreNormalNote(const BackupV1Record& row, const NoteIdInfoType& note,
                       const ResultCallback& done) {
  JsonDocument document;
  std::u16string content;
  // Text that does not parse, or that yields no content string, is refused before the note is
  // touched; going on with an empty string would wipe the body. Personal and team notes share this
  // function because |note| already says whose it is.
  if (!ParseJson(row.object_details, document) || !GetJsonString(document, u"content", &content)) {
    Refuse(done, kMsgDataReadFailed);
    return;
  }
  // A restore is no edit of its own: it adds no backup.
  ModifyNormalNoteContent(done, note, content, false);
}

// ---- Personal list notes ----

// What a restore needs of a list kind beside the data layer's traits of it.
struct UserTodoWay : TodoNoteKind {
  using Backup = TodoItemsBackup;
  using Row = UserTodoItemRow;
  static bool ReadLiveItems(const std::u16string& id, std::vector<UserItem>* items) {
    // The database method is reached through a member pointer from the kind's traits. Each way
    // hides its own argument list behind ReadLiveItems, so RestoreUserListNote can treat the three
    // kinds alike.
    return (Db().*kGetUserItemsOfNote)(id, items, false);
  }
};

struct UserRemindWay : RemindNoteKind {
  using Backup = RemindItemsBackup;
  using Row = UserRemindItemRow;
  static bool ReadLiveItems(const std::u16string& id, std::vector<UserItem>* items) {
    return (Db().*kGetUserItemsOfNote)(id, items, false);
  }
};

struct UserTimeAxisWay : TimeAxisNoteKind {
  using Backup = TimeAxisItemsBackup;
  using Row = UserTimeAxisItemRow;
  static bool ReadLiveItems(const std::u16string& id, std::vector<UserItem>* items) {
    // complete_at, then create_at, descending.
    return (Db().*kGetUserItemsOfNote)(id, true, items, false);
  }
};

// The note's live items give way to the backup's, which come back as new
// items with fresh reminder times.
template <class Way>
void RestoreUserListNote(const BackupV1Record& row, const ResultCallback& done) {
  typename Way::Backup backup;
  // All that can be refused is checked first: the backup must read whole, the target must be
  // available and its live items must load. The change itself is left to RecoverNote at the end,
  // so a refusal leaves the note as it is.
  if (!backup.ReadWhole(row.object_details)) {
    Refuse(done, kMsgDataReadFailed);
    return;
  }
  const std::u16string& id = row.belong_note_id;
  // Only a kind that allows items outside a note takes an empty id for the inbox; with another
  // kind an empty id still goes through IsNoteAvailable. The inbox skips that check because it has
  // no note to look up.
  const bool inbox = Way::kItemsWithoutNote && id.empty();
  std::vector<typename Way::UserItem> current;
  if ((!inbox && !IsNoteAvailable(UserNote(Way::Key(), id))) || !Way::ReadLiveItems(id, &current)) {
    Refuse(done, kMsgDataReadFailed);
    return;
  }
  NoteRecoverDetailsOf<typename Way::Row> details;
  details.local_note_id = id;
  details.update_at = GetCurrentTimeMicros();
  // The manager gets both sides of the exchange. With 3 live items and 5 in the backup,
  // pre_modify_info holds 3 rows and modify_info 5, each of the 5 with a new id even if the same
  // item is still live.
  backup_rows::AppendRows(current, &details.pre_modify_info.items);
  details.modify_info.items = backup_rows::NewRows<typename Way::Row>(backup.items);
  Way::UserManager().RecoverNote({done}, details);
}

// ---- Team list notes ----

struct TeamTodoWay : TodoNoteKind {
  using Backup = TeamTodoItemsBackup;
  static bool ReadLiveItems(const std::u16string& team_id, const std::u16string& id,
                            std::vector<TeamItem>* items) {
    return Db().GetTeamTodoItemsOfNote(team_id, id, items);
  }
};

struct TeamRemindWay : RemindNoteKind {
  using Backup = TeamRemindItemsBackup;
  static bool ReadLiveItems(const std::u16string& team_id, const std::u16string& id,
                            std::vector<TeamItem>* items) {
    return Db().GetTeamRemindItemsOfNote(team_id, id, items);
  }
};

struct TeamTimeAxisWay : TimeAxisNoteKind {
  using Backup = TeamTimeAxisItemsBackup;
  // The team id plays no part in this lookup; the parameter is kept so that RestoreTeamListNote
  // can call the three ways with the same arguments.
  static bool ReadLiveItems(const std::u16string&, const std::u16string& id,
                            std::vector<TeamItem>* items) {
    return Db().GetTeamTimeAxisItemsOfNote(id, true, items);
  }
};

// The backup's items go to the service as the note's new list; the team
// manager replaces the local items with its answer. Nothing is recomputed:
// the service keeps the items' times.
template <class Way>
void RestoreTeamListNote(const BackupV1Record& row, const ResultCallback& done) {
  typename Way::Backup backup;
  if (!backup.ReadWhole(row.object_details)) {
    Refuse(done, kMsgDataReadFailed);
    return;
  }
  const std::u16string& id = row.belong_note_id;
  TeamRecord team;
  // A team inbox has no note to look up either, so the team's own record is fetched instead.
  // |team| only receives that record and is not read afterwards.
  const bool available = Way::kItemsWithoutNote && id.empty()
                             ? Db().GetTeam(row.team_id, &team)
                             : IsNoteAvailable(TeamNote(Way::Key(), row.team_id, id));
  std::vector<typename Way::TeamItem> current;
  if (!available || !Way::ReadLiveItems(row.team_id, id, &current)) {
    Refuse(done, kMsgDataReadFailed);
    return;
  }
  // The argument type follows the backup's item type, so the list can be moved in as it was read,
  // with no new ids, unlike the personal path. backup.items must not be used after that move.
  TeamNoteRestoreArgsOf<typename decltype(backup.items)::value_type> args;
  args.team_id = row.team_id;
  args.remote_note_id = id;
  args.update_at = GetCurrentTimeMicros();
  backup_rows::AppendRows(current, &args.current_items);
  args.restored_items = std::move(backup.items);
  Way::TeamManager().RecoverNote({done}, args);
}

}  // namespace

// False covers both a record that could not be read and a key NoteOfBackup does not know; |row| is
// looked at only after a successful read.
bool BackupData::GetBackupNoteIdInfo(const std::u16string& backup_id, NoteIdInfoExType* note) {
  BackupV1Record row;
  return Db().GetBackupRecord(backup_id, &row) && NoteOfBackup(row, note);
}

// Finds the note first, wraps |callback| in the steps that must follow a successful restore, and
// hands the wrapped |done| to the restore of the row's kind.
void BackupData::RestoreNoteFromBackup(const ResultCallback& callback,
                                       const std::u16string& backup_id) {
  BackupV1Record row;
  if (!Db().GetBackupRecord(backup_id, &row)) {
    Refuse(callback, kMsgDataReadFailed);
    return;
  }
  NoteIdInfoExType note;
  if (!NoteOfBackup(row, &note)) {
    Refuse(callback, kMsgInternalError);
    return;
  }
  // The windows hear of the change before the caller does.
  ResultCallback done = [note, callback](bool ok, const std::u16string& message) {
    if (ok) NotifyNoteExChanged(note);
    PostResultToUi(callback, ok, message);
  };
  // A personal note's title another computer replaced, kept beside the body,
  // comes back with it.
  JsonDocument details;
  // A missing title is no error. Text that does not parse, or is no object, only leaves the title
  // empty here, and the restore chosen below reports unreadable text itself.
  const std::u16string title =
      !note.note.is_team && ParseJson(row.object_details, details) && details.IsObject()
          ? GetJsonStringOrDefault(details, u"title", u"")
          : std::u16string();
  if (!title.empty()) {
    // The earlier |done| moves into the new one as its last step, giving the order body, title,
    // window notice, caller. A failed body leaves the title alone; after a good one, the caller's
    // result is that of the title change.
    done = [note, title, body_done = std::move(done)](bool ok, const std::u16string& message) {
      if (!ok) return body_done(ok, message);
      ModifyNoteTitle(note.note, title, body_done);
    };
  }
  const AppConstants& c = *gAppConstants;
  const std::u16string& key = row.operation;
  // Normal notes of both owners share one path. List notes part by owner, because personal items
  // are rewritten as local rows while team items go to the service.
  if (key == c.backup_user_normal_note || key == c.backup_team_normal_note) {
    RestoreNormalNote(row, note.note, done);
  } else if (key == c.backup_user_todo_note) {
    RestoreUserListNote<UserTodoWay>(row, done);
  } else if (key == c.backup_user_remind_note) {
    RestoreUserListNote<UserRemindWay>(row, done);
  } else if (key == c.backup_user_timeaxis_note) {
    RestoreUserListNote<UserTimeAxisWay>(row, done);
  } else if (key == c.backup_team_todo_note) {
    RestoreTeamListNote<TeamTodoWay>(row, done);
  } else if (key == c.backup_team_remind_note) {
    RestoreTeamListNote<TeamRemindWay>(row, done);
  } else if (key == c.backup_team_timeaxis_note) {
    RestoreTeamListNote<TeamTimeAxisWay>(row, done);
  } else {
    // NoteOfBackup has already turned away unknown keys, so this branch is reached only if a key
    // is added there without a restore here.
    Refuse(callback, kMsgInternalError);
  }
}

}  // namespace zettrapad
