#include "src/module/decision/user_folder_manager.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "kit/base/thread_checker.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/data_messages.h"
#include "src/module/db/data_db.h"
#include "src/module/db/team_operation_records.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

const std::u16string kMsgCreateFolderFailed = u"创建文件夹失败";
const std::u16string kMsgDisbandFailed = u"解散失败";
const std::u16string kMsgDeleteFailed = u"删除失败";
const std::u16string kMsgChangeFailed = u"修改失败";

using runtime_shortcuts::Db;
using runtime_shortcuts::Me;

void Report(const ResultCallbackList& callbacks, bool ok, const std::u16string& failure) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostResultToList(callbacks, ok, ok ? kMsgSuccess : failure);
}

bool IsFolderLive(const std::u16string& local_folder_id) {
  UserFolderRecord folder;
  return !local_folder_id.empty() && Db().GetUserFolder(local_folder_id, &folder, false);
}

// The live notes of four kinds in one folder, appended.
bool ReadNotesOfFolder(const std::u16string& local_folder_id, UserFolderContents* out) {
  DataDB& db = Db();
  return db.GetUserNormalNotesOfFolder(local_folder_id, &out->normal_notes) &&
         db.GetUserTodoNotesOfFolder(local_folder_id, &out->todo_notes) &&
         db.GetUserRemindNotesOfFolder(local_folder_id, &out->remind_notes) &&
         db.GetUserTimeAxisNotesOfFolder(local_folder_id, &out->timeaxis_notes);
}

// Takes the notes of every kind out of their folder as the newest entries of
// the top level: by fold_at, then create_at, from |first| on. False when a
// note is listed twice.
bool LiftNotes(int64_t first, UserFolderContents* contents) {
  // (fold_at, create_at, kind, index) of every note.
  std::vector<std::tuple<int64_t, int64_t, int, size_t>> order;
  std::set<std::pair<int, std::u16string>> seen;
  bool unique = true;
  const auto collect = [&](int kind, const auto& notes) {
    for (size_t i = 0; i < notes.size(); ++i) {
      unique = seen.insert({kind, notes[i].local_note_id}).second && unique;
      order.emplace_back(notes[i].fold_at, notes[i].create_at, kind, i);
    }
  };
  collect(0, contents->normal_notes);
  collect(1, contents->todo_notes);
  collect(2, contents->remind_notes);
  collect(3, contents->timeaxis_notes);
  if (!unique) return false;
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  int64_t at = first;
  const auto lift = [&at](auto& note) {
    note.local_folder_id.clear();
    note.remote_folder_id.clear();  // else the note would still name the folder on upload
    note.fold_at = note.local_sort = at++;
  };
  for (const auto& [fold_at, create_at, kind, index] : order) {
    switch (kind) {
      case 0:
        lift(contents->normal_notes[index]);
        break;
      case 1:
        lift(contents->todo_notes[index]);
        break;
      case 2:
        lift(contents->remind_notes[index]);
        break;
      default:
        lift(contents->timeaxis_notes[index]);
        break;
    }
  }
  return true;
}

}  // namespace

DecisionManagerForUserFolder& DecisionManagerForUserFolder::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForUserFolder instance;
  return instance;
}

void DecisionManagerForUserFolder::CreateFolder(const ResultCallbackList& callbacks,
                                                const UserFolderNewDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (details.local_folder_id.empty()) {
    PostResultToList(callbacks, false, kMsgInternalError);
    return;
  }
  if (!details.parent_local_folder_id.empty()) {
    FolderDataInfo parent;
    if (!GetUserFolderData(details.parent_local_folder_id, &parent)) {
      PostResultToList(callbacks, false, kMsgCreateFolderFailed);
      return;
    }
    if (!parent.parent_id.empty()) {  // two levels at most
      PostResultToList(callbacks, false, kMsgInternalError);
      return;
    }
  }
  Report(callbacks, Db().UserFolderNew(details, Me()), kMsgCreateFolderFailed);
}

void DecisionManagerForUserFolder::DeleteFolder(const ResultCallbackList& callbacks,
                                                const UserFolderDeleteDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserFolderDeleteRequest request;
  static_cast<UserFolderDeleteDetails&>(request) = details;
  bool read = IsFolderLive(details.local_folder_id) &&
              Db().GetUserSubFolders(details.local_folder_id, &request.sub_folders) &&
              ReadNotesOfFolder(details.local_folder_id, &request);
  for (size_t i = 0; read && i < request.sub_folders.size(); ++i) {
    read = ReadNotesOfFolder(request.sub_folders[i].local_folder_id, &request);
  }
  if (!read) {
    PostResultToList(callbacks, false, kMsgDataReadFailed);
    return;
  }
  Report(callbacks, Db().UserFolderDelete(request, Me()), kMsgDeleteFailed);
}

void DecisionManagerForUserFolder::DisbandFolder(const ResultCallbackList& callbacks,
                                                 const UserFolderDisbandDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserFolderDisbandRequest request;
  static_cast<UserFolderDisbandDetails&>(request) = details;
  if (!IsFolderLive(details.local_folder_id) ||
      !Db().GetUserSubFolders(details.local_folder_id, &request.sub_folders) ||
      !ReadNotesOfFolder(details.local_folder_id, &request)) {
    PostResultToList(callbacks, false, kMsgDataReadFailed);
    return;
  }
  // Sub-folders come newest first and take rising times: their order turns.
  int64_t at = details.disband_at;
  for (UserFolderRecord& folder : request.sub_folders) {
    folder.parent_local_folder_id.clear();
    folder.fold_at = at++;
  }
  if (!LiftNotes(details.disband_at, &request)) {
    PostResultToList(callbacks, false, kMsgInternalError);
    return;
  }
  Report(callbacks, Db().UserFolderDisband(request, Me()), kMsgDisbandFailed);
}

void DecisionManagerForUserFolder::RenameFolder(const ResultCallbackList& callbacks,
                                                const UserFolderRenameDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsFolderLive(details.local_folder_id)) return Report(callbacks, false, kMsgChangeFailed);
  Report(callbacks, Db().UserFolderRename(details, Me()), kMsgChangeFailed);
}

void DecisionManagerForUserFolder::MoveFolder(const ResultCallbackList& callbacks,
                                              const UserFolderMoveDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsFolderLive(details.local_folder_id)) return Report(callbacks, false, kMsgChangeFailed);
  Report(callbacks, Db().UserFolderMove(details, Me()), kMsgChangeFailed);
}

void DecisionManagerForUserFolder::SetFolderExpand(const ResultCallbackList& callbacks,
                                                   const UserFolderExpandDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UserFolderRecord folder;
  if (details.local_folder_id.empty() ||
      !Db().GetUserFolder(details.local_folder_id, &folder, false)) {
    return Report(callbacks, false, kMsgChangeFailed);
  }
  folder.expand_onoff = details.modify_info.expand_onoff;
  Report(callbacks, Db().SetUserFolderExpand(folder), kMsgChangeFailed);
}

}  // namespace zettrapad
