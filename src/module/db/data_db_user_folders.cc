// The personal folders: reads, the full replacement by a download, the local
// expand state, and the change writers whose operation-log rows the personal
// sync uploads. Folders are marked deleted, never removed here.
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/change_writer.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

// List reads have no single id to report, so the text carries one placeholder, {0}, for the error
// code. Both folder list reads below share it.
constexpr char16_t kUserFoldersReadFailed[] = u"个人文件夹：获取数据失败，错误码为{0}";

// A folder the recursive creation may store: a new folder of |operater|.
bool IsNewFolderOf(const UserFolderRecord& f, const std::u16string& operater) {
  // A record that already has a remote id is known to the server, and logging it as created would
  // announce it twice. A delete_at above 0 would store a folder that is already marked deleted.
  // The owner must be the operater under whom the log row is written.
  return f.user_id == operater && !f.local_folder_id.empty() && f.remote_folder_id.empty() &&
         f.create_at > 0 && f.fold_at > 0 && f.delete_at <= 0;
}

// Note entries of the log row, kind by kind.
template <class R>
void AppendNotes(OperationInfoList* list, const std::u16string& note_type,
                 const std::vector<R>& notes, int32_t opr_type) {
  // The records of the kinds differ in type, so this is a template, and it relies on nothing but
  // local_note_id. An entry names the note and the kind of operation; the record itself is not put
  // into the log row. An empty list adds nothing.
  for (const R& note : notes) AppendNoteOperation(list, note_type, note.local_note_id, opr_type);
}

}  // namespace

// With include_deleted false the SQL gains the delete_at=0 condition, so a folder in the recycle
// bin is treated like one that does not exist. UserFolderMove depends on both modes: it asks for a
// live parent first, then follows the chain of ancestors through deleted rows too.
bool DataDB::GetUserFolder(const std::u16string& local_folder_id, UserFolderRecord* folder,
                           bool include_deleted) {
  return ReadRow(std::string("SELECT * FROM user_folders WHERE local_folder_id=?") +
                     (include_deleted ? "" : " AND delete_at=0"),
                 {local_folder_id},
                 [folder](const ndb::SQLiteStatement& row) { ReadUserFolderRow(row, *folder); },
                 {TableMessage(kUserFolder, kReadFailedTail), {local_folder_id}});
}

// There is no condition on delete_at, so a folder marked deleted is found as well; a caller that
// wants a live one must look at the record. Folders created here start without a remote id, so an
// empty argument does not identify one folder.
bool DataDB::GetUserFolderByRemoteId(const std::u16string& remote_folder_id,
                                     UserFolderRecord* folder) {
  return ReadRow("SELECT * FROM user_folders WHERE remote_folder_id=?", {remote_folder_id},
                 [folder](const ndb::SQLiteStatement& row) { ReadUserFolderRow(row, *folder); },
                 {TableMessage(kUserFolder, kReadFailedTail), {remote_folder_id}});
}

// The folder folded last comes first, since fold_at is sorted descending. The rows go through
// AppendEachRow and nothing here empties the list beforehand, so the caller decides what it holds
// at the start.
bool DataDB::GetUserFolders(std::vector<UserFolderRecord>* folders, bool include_deleted) {
  return ReadRows(include_deleted
                      ? "SELECT * FROM user_folders ORDER BY fold_at DESC"
                      : "SELECT * FROM user_folders WHERE delete_at=0 ORDER BY fold_at DESC",
                  {}, AppendEachRow(folders, &ReadUserFolderRow), {kUserFoldersReadFailed});
}

// One level only: the direct children of the parent, live ones, in the same order as the full
// list. An empty parent id selects the folders at the top level, because that is how
// UserFolderMove stores them.
bool DataDB::GetUserSubFolders(const std::u16string& parent_local_folder_id,
                               std::vector<UserFolderRecord>* folders) {
  return ReadRows(
      "SELECT * FROM user_folders WHERE parent_local_folder_id=? AND delete_at=0 "
      "ORDER BY fold_at DESC",
      {parent_local_folder_id}, AppendEachRow(folders, &ReadUserFolderRow),
      {kUserFoldersReadFailed});
}

// This is local display state, so no log row is written and nothing is queued for the sync. Only
// expand_onoff and the id are taken from the record; its other fields may be stale. An id that
// matches no row is not checked for.
bool DataDB::SetUserFolderExpand(const UserFolderRecord& folder) {
  return RunWrite("UPDATE user_folders SET expand_onoff=? WHERE local_folder_id=?",
                  {folder.expand_onoff, folder.local_folder_id},
                  {TableMessage(kUserFolder, kUpdateFailedTail), {folder.local_folder_id}});
}

// The DELETE and the inserts form one unit: if a single insert fails, the old folders must still
// be there, or the user would be left with a partial tree. An empty list is valid and leaves the
// table empty.
bool DataDB::ClearUserFolders(const std::vector<UserFolderRecord>& folders) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("DELETE FROM user_folders", {}, {u"个人文件夹：清空数据出现错误，错误码为{0}"},
                    false) &&
           EachRecord(folders, [this](const UserFolderRecord& f) { return InsertUserFolder(f); });
  });
}

// Takes notes the server has never seen out of the given folders, and reports each as a pair of
// note type and local id, so that PutUserNoteBack can later return them one by one. No log row is
// written for the move.
bool DataDB::MoveUnsentUserNotesToTopLevel(
    const std::vector<std::u16string>& local_folder_ids,
    std::vector<std::pair<std::u16string, std::u16string>>* moved) {
  // The caller's list may already hold entries, so its length is remembered in order to drop just
  // the new ones after a failure. With 2 entries before and 3 appended, a failed write cuts the
  // list back from 5 to 2.
  const size_t before = moved->size();
  const bool written = WriteAllOrNothing(*this, [&] {
    for (const NoteKindFacts* kind : kUserNoteKinds) {
      for (const std::u16string& folder : local_folder_ids) {
        // The SELECT and the UPDATE share this one condition, so the ids reported are the rows
        // changed. A note with a remote id stays in its folder, and so does one marked deleted.
        const std::string unsent = " WHERE local_folder_id=? AND remote_note_id='' AND delete_at=0";
        // The ids have to be read before the UPDATE: once local_folder_id is emptied, the
        // condition no longer finds these rows. A folder listed twice is harmless for the same
        // reason, as the second pass matches nothing.
        if (!ReadRows(
                std::string("SELECT local_note_id FROM ") + kind->table + unsent, {folder},
                [&](const ndb::SQLiteStatement& row) {
                  moved->emplace_back((*gAppConstants).*(kind->note_type), row.GetTextField16(0));
                },
                {u"个人便签：读取数据出现错误，错误码为{0}"}, false) ||
            !RunWrite(std::string("UPDATE ") + kind->table + " SET local_folder_id=''" + unsent,
                      {folder}, {u"个人便签：移到顶层出现错误，错误码为{0}"}, false)) {
          return false;
        }
      }
    }
    return true;
  });
  // The database has taken the moves back at this point, so the list must not go on naming them.
  if (!written) moved->resize(before);
  return written;
}

bool DataDB::PutUserNoteBack(const std::u16string& note_type, const std::u16string& local_note_id,
                             const std::u16string& from, const UserFolderRecord& to, bool* moved) {
  *moved = false;
  // The note type picks the table. A type that matches none of the personal kinds falls through
  // the loop and returns false, with *moved still false.
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    if ((*gAppConstants).*(kind->note_type) != note_type) continue;
    // Held over the UPDATE and the reading of its row count. Another thread writing in between
    // would replace the count, and *moved would describe the wrong statement. The mutex is
    // recursive, so a call below may take it again on this thread.
    std::lock_guard<std::recursive_mutex> hold(lock());
    // The condition on the old folder id keeps a later choice of the user: if the note has been
    // moved elsewhere or deleted in the meantime, no row matches. The result is then true with
    // *moved false, as nothing went wrong. Both folder ids are set together so that they name the
    // same folder.
    if (!RunWrite(std::string("UPDATE ") + kind->table +
                      " SET local_folder_id=?, remote_folder_id=? WHERE local_note_id=? AND "
                      "local_folder_id=? AND delete_at=0",
                  {to.local_folder_id, to.remote_folder_id, local_note_id, from},
                  {u"个人便签：移回原文件夹出现错误，错误码为{0}"})) {
      return false;
    }
    *moved = LastChangedRows(*this) > 0;
    return true;
  }
  return false;
}

bool DataDB::UserFolderNew(const UserFolderNewDetails& details, const std::u16string& operater) {
  // Fields not assigned below keep the defaults of the record, the remote id among them, as the
  // server has not seen the folder yet.
  UserFolderRecord folder;
  folder.user_id = operater;
  folder.local_folder_id = details.local_folder_id;
  folder.parent_local_folder_id = details.parent_local_folder_id;
  folder.folder_name = details.folder_name;
  folder.folder_icon = details.folder_icon;
  folder.create_at = details.create_at;
  folder.fold_at = details.fold_at;
  folder.expand_onoff = details.expand_onoff;
  // WriteChange takes the statements and the builder of the log row as two callables. The row and
  // its log entry belong together: a folder stored without the entry would never be uploaded, and
  // an entry without the folder would announce something that does not exist.
  return WriteChange(
      *this, [&] { return InsertUserFolder(folder); },
      [&] {
        ChangeLog log{gAppConstants->opr_user_folder_new, details.ToJson(), {}};
        AppendFolderOperation(&log.opr_infos, details.local_folder_id, kOprCreate);
        return log;
      },
      operater);
}

bool DataDB::UserFoldersRecursiveNew(const std::vector<UserFolderRecord>& folders,
                                     const std::u16string& operater) {
  // An empty batch is refused, as it would produce a log row that creates nothing.
  if (folders.empty()) return false;
  return WriteChange(
      *this,
      [&] {
        // Each record is checked right before its insert, and a record that fails the check fails
        // the whole change, just as a failed insert does.
        return EachRecord(folders, [&](const UserFolderRecord& f) {
          return IsNewFolderOf(f, operater) && InsertUserFolder(f);
        });
      },
      [&] {
        // One log row covers the whole tree: its details hold all the folders, and its entries
        // name them one by one, in the order of the list.
        ChangeLog log{gAppConstants->opr_user_folders_recursive_new,
                      UserFoldersRecursiveNewDetails{folders}.ToJson(),
                      {}};
        for (const UserFolderRecord& f : folders) {
          AppendFolderOperation(&log.opr_infos, f.local_folder_id, kOprCreate);
        }
        return log;
      },
      operater);
}

bool DataDB::UserFolderDisband(const UserFolderDisbandRequest& request,
                               const std::u16string& operater) {
  // The sub-folders go to the top level; one still under a parent would hang
  // under a folder that is gone.
  for (const UserFolderRecord& sub : request.sub_folders) {
    if (!sub.parent_local_folder_id.empty()) return false;
  }
  // Names the part of the request that goes into the log row through ToJson. The record lists
  // beside it are written to their tables and appear in the log as entries.
  const UserFolderDisbandDetails& details = request;
  return WriteChange(
      *this,
      [&] {
        // The records are stored as the caller prepared them, so the notes must already carry
        // their new folder id. The folder itself is marked last, after its contents have been
        // rewritten.
        return EachRecord(request.sub_folders,
                          [this](const UserFolderRecord& f) { return UpdateUserFolder(f); }) &&
               EachRecord(
                   request.normal_notes,
                   [this](const UserNormalNoteRecord& n) { return UpdateUserNormalNote(n); }) &&
               EachRecord(request.todo_notes,
                          [this](const UserTodoNoteRecord& n) { return UpdateUserTodoNote(n); }) &&
               EachRecord(
                   request.remind_notes,
                   [this](const UserRemindNoteRecord& n) { return UpdateUserRemindNote(n); }) &&
               EachRecord(
                   request.timeaxis_notes,
                   [this](const UserTimeAxisNoteRecord& n) { return UpdateUserTimeAxisNote(n); }) &&
               SetUserFolderDeleteAt(details.local_folder_id, details.disband_at);
      },
      [&] {
        const AppConstants& c = *gAppConstants;
        ChangeLog log{c.opr_user_folder_disband, details.ToJson(), {}};
        // The disbanded folder comes first in the log row, followed by the sub-folders and the
        // notes it released, as each of their rows changed too.
        AppendFolderOperation(&log.opr_infos, details.local_folder_id, kOprDisband);
        for (const UserFolderRecord& f : request.sub_folders) {
          AppendFolderOperation(&log.opr_infos, f.local_folder_id, kOprModify);
        }
        AppendNotes(&log.opr_infos, c.note_type_normal, request.normal_notes, 1);
        AppendNotes(&log.opr_infos, c.note_type_todo, request.todo_notes, 1);
        AppendNotes(&log.opr_infos, c.note_type_remind, request.remind_notes, 1);
        AppendNotes(&log.opr_infos, c.note_type_timeaxis, request.timeaxis_notes, 1);
        return log;
      },
      operater);
}

bool DataDB::UserFolderDelete(const UserFolderDeleteRequest& request,
                              const std::u16string& operater) {
  const UserFolderDeleteDetails& details = request;
  // One timestamp marks the folder and everything in it, so the rows deleted together can be
  // recognised by an equal delete_at.
  const int64_t at = details.delete_at;
  return WriteChange(
      *this,
      [&] {
        return SetUserFolderDeleteAt(details.local_folder_id, at) &&
               EachRecord(request.sub_folders,
                          [&](const UserFolderRecord& f) {
                            return SetUserFolderDeleteAt(f.local_folder_id, at);
                          }) &&
               EachRecord(request.normal_notes,
                          [&](const UserNormalNoteRecord& n) {
                            return SetUserNormalNoteDeleteAt(n.local_note_id, at);
                          }) &&
               EachRecord(request.todo_notes,
                          [&](const UserTodoNoteRecord& n) {
                            return SetUserTodoNoteDeleteAt(n.local_note_id, at) &&
                                   SetUserTodoItemsDeleteAtOfNote(n.local_note_id, at);
                          }) &&
               EachRecord(request.remind_notes,
                          [&](const UserRemindNoteRecord& n) {
                            return SetUserRemindNoteDeleteAt(n.local_note_id, at) &&
                                   SetUserRemindItemsDeleteAtOfNote(n.local_note_id, at);
                          }) &&
               EachRecord(request.timeaxis_notes, [&](const UserTimeAxisNoteRecord& n) {
                 return SetUserTimeAxisNoteDeleteAt(n.local_note_id, at) &&
                        SetUserTimeAxisItemsDeleteAtOfNote(n.local_note_id, at);
               });
      },
      [&] {
        // The log row names the folder alone, unlike the disbanding, which lists each record it
        // touched.
        ChangeLog log{gAppConstants->opr_user_folder_delete, details.ToJson(), {}};
        AppendFolderOperation(&log.opr_infos, details.local_folder_id, kOprDelete);
        return log;
      },
      operater);
}

bool DataDB::UserFolderRename(const UserFolderRenameDetails& details,
                              const std::u16string& operater) {
  return WriteChange(
      *this,
      [&] {
        const std::u16string message = TableMessage(kUserFolder, kUpdateFailedTail);
        const FailureLog failure = {message, {details.local_folder_id}};
        // sqlite reports success for an UPDATE that matches no row, so RequireChangedRow follows
        // and turns a missing folder into a failure. Giving the folder the name it already has
        // still counts as a changed row.
        return RunWrite("UPDATE user_folders SET folder_name=? WHERE local_folder_id=?",
                        {details.modify_info.folder_name, details.local_folder_id}, failure,
                        false) &&
               RequireChangedRow(*this, failure);
      },
      [&] {
        ChangeLog log{gAppConstants->opr_user_folder_rename, details.ToJson(), {}};
        AppendFolderOperation(&log.opr_infos, details.local_folder_id, kOprModify);
        return log;
      },
      operater);
}

bool DataDB::UserFolderMove(const UserFolderMoveDetails& details, const std::u16string& operater) {
  // is_in_user means the top level, which is stored as an empty parent id; the folder id in the
  // details is ignored in that case.
  const std::u16string parent =
      details.modify_info.is_in_user ? std::u16string() : details.modify_info.local_folder_id;
  // Held from the check of the ancestors to the end of the write, so that no other thread can
  // rearrange the folders in between and make the checked chain untrue.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (!parent.empty()) {
    // A parent that is the folder itself or one of its descendants makes a
    // cycle, which hides the folders and every note in them; so does a parent
    // that is gone.
    UserFolderRecord up;
    if (!GetUserFolder(parent, &up, false)) return false;
    std::set<std::u16string> seen;
    // Climbs from the new parent to the top. If B lies in A and C in B, moving A into C visits C,
    // B and then A, and is refused. The set ends the climb when an id comes up again, so a cycle
    // already in the table cannot make this loop endless.
    for (std::u16string at = parent; !at.empty() && seen.insert(at).second;
         at = up.parent_local_folder_id) {
      if (at == details.local_folder_id) return false;
      // Starts from an empty record, so nothing of the previous folder can be taken for this one's
      // parent id.
      up = UserFolderRecord();
      // Deleted ancestors are followed too, since they still link the chain. A missing one ends
      // the climb without refusing the move: the chain stops there and cannot lead back to the
      // folder.
      if (!GetUserFolder(at, &up, true)) break;
    }
  }
  return WriteChange(
      *this,
      [&] {
        const std::u16string message = TableMessage(kUserFolder, kUpdateFailedTail);
        const FailureLog failure = {message, {details.local_folder_id}};
        return RunWrite(
                   "UPDATE user_folders SET parent_local_folder_id=?, fold_at=? WHERE "
                   "local_folder_id=?",
                   {parent, details.fold_at, details.local_folder_id}, failure, false) &&
               RequireChangedRow(*this, failure);
      },
      [&] {
        ChangeLog log{gAppConstants->opr_user_folder_move, details.ToJson(), {}};
        AppendFolderOperation(&log.opr_infos, details.local_folder_id, kOprModify);
        return log;
      },
      operater);
}

bool DataDB::UpdateUserDatas(const std::vector<UserFolderRecord>& folders,
                             const std::vector<UserNormalNoteRecord>& normal_notes,
                             const std::vector<UserTodoNoteRecord>& todo_notes,
                             const std::vector<UserRemindNoteRecord>& remind_notes,
                             const std::vector<UserTimeAxisNoteRecord>& timeaxis_notes,
                             const std::vector<UserTodoItemRecord>& todo_items,
                             const std::vector<UserRemindItemRecord>& remind_items,
                             const std::vector<UserTimeAxisItemRecord>& timeaxis_items) {
  // Folders, notes and items are written as one unit, so a failure in the middle cannot leave
  // notes that point to a folder state not stored. Empty lists are fine. No log row is written
  // here, unlike in the change writers above.
  return WriteAllOrNothing(*this, [&] {
    return EachRecord(folders, [this](const UserFolderRecord& f) { return UpdateUserFolder(f); }) &&
           EachRecord(normal_notes,
                      [this](const UserNormalNoteRecord& n) { return UpdateUserNormalNote(n); }) &&
           EachRecord(todo_notes,
                      [this](const UserTodoNoteRecord& n) { return UpdateUserTodoNote(n); }) &&
           EachRecord(remind_notes,
                      [this](const UserRemindNoteRecord& n) { return UpdateUserRemindNote(n); }) &&
           EachRecord(
               timeaxis_notes,
               [this](const UserTimeAxisNoteRecord& n) { return UpdateUserTimeAxisNote(n); }) &&
           UpdateUserTodoItem(todo_items) && UpdateUserRemindItem(remind_items) &&
           UpdateUserTimeAxisItem(timeaxis_items);
  });
}

}  // namespace zettrapad
