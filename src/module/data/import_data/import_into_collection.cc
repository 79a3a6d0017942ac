/*
 * Writes an imported set of personal records either into the local database or, converted to team
 * entries, onto the service. ImportIntoCollection refuses unsuitable requests and picks the
 * variant with or without folders; personal targets end in WritePersonal, team targets start a
 * chain of requests. In the chain, SendKind converts one kind of record and binds the next
 * OnTeam... step to the answer, and TeamImportContext travels by copy from step to step. Parents
 * go before children, because the ids answered for folders and notes are what the next entries
 * refer to. Outcomes return through Complete and FinishImport.
 */
#include "src/module/data/import_data/import_into_collection.h"

#include <utility>

#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

const std::u16string kImportInternalError = u"内部错误";
const std::u16string kWriteFailed = u"写入数据失败";
const std::u16string kDone = u"操作成功";
const std::u16string kFailed = u"操作失败";
const std::u16string kNoFolder = u"文件夹不存在";

// Posts even when the caller is already on the UI thread, which keeps completions from running
// inside the call that started the import.
void PostToUi(std::function<void()> task) {
  nbase::PostTaskToThread(kUiThreadNumber, std::move(task));
}

// Everything is captured by value, since the task runs after the caller's locals are gone. An
// empty completion is allowed and simply drops the outcome.
void Complete(const ImportCompletion& completion, bool ok, const std::u16string& message) {
  PostToUi([completion, ok, message] {
    if (completion) completion(ok, message);
  });
}

void Complete(const ImportTargetCompletion& completion, bool ok, const std::u16string& message,
              const CollectionIdInfoType& collection) {
  PostToUi([completion, ok, message, collection] {
    if (completion) completion(ok, message, collection);
  });
}

// The import reads only the user lists of a set, so ImportIntoCollection uses this to refuse one
// that carries team records instead of silently leaving them out.
bool HasTeamRecords(const ExportDataSet& data) {
  return !data.team_folders.empty() || !data.team_normal_notes.empty() ||
         !data.team_todo_notes.empty() || !data.team_remind_notes.empty() ||
         !data.team_timeaxis_notes.empty() || !data.team_todo_items.empty() ||
         !data.team_remind_items.empty() || !data.team_timeaxis_items.empty();
}

std::u16string SignedInUserId() { return Runtime::GetInstance().GetAccountId(); }
bool IsSignedOut() { return Runtime::GetInstance().IsGuest(); }

// Writes one kind of note together with its items through the given DataDB member function. A kind
// with neither notes nor items succeeds without a database call; either list alone is enough to
// make the call.
template <class Note, class Item>
bool WriteKind(bool (DataDB::*write)(const NoteDatasNewDetailsOf<Note, Item>&,
                                     const std::u16string&),
               const std::vector<Note>& notes, const std::vector<Item>& items,
               const std::u16string& user_id) {
  if (notes.empty() && items.empty()) return true;
  NoteDatasNewDetailsOf<Note, Item> details;
  details.notes = notes;
  details.items = items;
  return (Runtime::GetInstance().data_db().*write)(details, user_id);
}

// Everything of one import, or nothing: a retry then writes nothing twice.
bool WritePersonal(const ExportDataSet& data, const std::u16string& user_id) {
  DataDB& db = Runtime::GetInstance().data_db();
  DataDB::WholeWriteScope scope(db);
  // From here on, ok short-circuits: the first write that fails skips all later ones and leads to
  // the rollback. An empty folder list counts as success.
  bool ok = data.user_folders.empty() || db.UserFoldersRecursiveNew(data.user_folders, user_id);
  // Normal notes have no item list, so they are written directly rather than through WriteKind.
  if (ok && !data.user_normal_notes.empty()) {
    UserNormalDatasNewDetails details;
    details.notes = data.user_normal_notes;
    ok = db.UserNormalDatasNew(details, user_id);
  }
  ok = ok &&
       WriteKind(&DataDB::UserTodoDatasNew, data.user_todo_notes, data.user_todo_items, user_id);
  ok = ok && WriteKind(&DataDB::UserRemindDatasNew, data.user_remind_notes, data.user_remind_items,
                       user_id);
  ok = ok && WriteKind(&DataDB::UserTimeAxisDatasNew, data.user_timeaxis_notes,
                       data.user_timeaxis_items, user_id);
  if (!ok) {
    scope.Rollback();
    return false;
  }
  // The commit can fail too, and its result is the result of the import; the caller reports
  // success only after it.
  return scope.Commit();
}

template <class Note>
void SetFolderOfAll(std::vector<Note>* notes, const std::u16string& folder_id) {
  for (Note& note : *notes) note.local_folder_id = folder_id;
}

// Replaces whatever folder ids the archive's notes carried. All four note kinds must be covered,
// because a leftover id would point to a folder that is not part of this import.
void SetFolderOfAllNotes(ExportDataSet* data, const std::u16string& folder_id) {
  SetFolderOfAll(&data->user_normal_notes, folder_id);
  SetFolderOfAll(&data->user_todo_notes, folder_id);
  SetFolderOfAll(&data->user_remind_notes, folder_id);
  SetFolderOfAll(&data->user_timeaxis_notes, folder_id);
}

// One enabled channel is enough: off, on, off gives true, and only three disabled channels give
// false.
bool AnyOn(const std::u16string& a, const std::u16string& b, const std::u16string& c) {
  return IsSettingOn(a) || IsSettingOn(b) || IsSettingOn(c);
}

// A plain function whose address can be handed to the reminder calculations as their clock.
int64_t NowSeconds() { return GetCurrentSeconds(); }

// The team id of a parent, or false when the map has none; an empty parent
// stays empty.
bool ResolveParent(const std::u16string& parent, const ImportIdMap& map, std::u16string* out) {
  // An empty parent needs no mapping. Otherwise, with a map of L1 to T9, parent L1 yields T9,
  // while L2 returns false and makes SendKind end the import.
  if (parent.empty()) {
    out->clear();
    return true;
  }
  auto it = map.find(parent);
  if (it == map.end()) return false;
  *out = it->second;
  return true;
}

template <class Note>
void FinishNoteEntry(const Note& note, TeamNoteImportEntry* entry) {
  // Assigns only the NoteWindowData part of the entry, leaving its ids and other members as they
  // were. It runs after MakeTeamNoteImportEntry, so the values of the source note win for that
  // part.
  static_cast<NoteWindowData&>(*entry) = note;
  entry->update_at = note.update_at;
  entry->single_show = note.single_show;
  entry->local_sort = note.local_sort;
  entry->delete_at = 0;
  // Copied only for note types that have this member; for the others the line compiles to nothing.
  if constexpr (requires { note.reversed; }) entry->reversed = note.reversed;
}

// The MakeEntry overloads turn one personal record into the team entry of its kind; SendKind
// selects among them by record and entry type. Each returns false if the parent id is not in the
// map, and the entry must then not be used.
bool MakeEntry(const UserNormalNoteRecord& note, const ImportIdMap& parents,
               const TeamImportContext&, TeamNormalNoteImportEntry* entry) {
  if (!ResolveParent(note.local_folder_id, parents, &entry->remote_folder_id)) return false;
  entry->local_note_id = note.local_note_id;
  MakeTeamNormalNoteImportInfo(note, entry);
  FillTeamNormalNoteImportRecord(note, entry);
  entry->update_at = note.update_at;
  return true;
}

template <class Note>
requires requires(Note n) { n.privacy; }
bool MakeEntry(const Note& note, const ImportIdMap& parents, const TeamImportContext&,
               TeamNoteImportEntry* entry) {
  std::u16string folder;
  if (!ResolveParent(note.local_folder_id, parents, &folder)) return false;
  MakeTeamNoteImportEntry(note, note.local_note_id, folder, entry);
  FinishNoteEntry(note, entry);
  return true;
}

bool MakeEntry(const UserTodoItemRecord& item, const ImportIdMap& parents, const TeamImportContext&,
               TeamTodoItemImportEntry* entry) {
  if (!ResolveParent(item.local_note_id, parents, &entry->remote_note_id)) return false;
  entry->local_item_id = item.local_item_id;
  CopyTodoItemToTeamImportEntry(item, entry);
  entry->create_at = item.create_at;
  entry->update_at = item.update_at;
  // A new team item: nobody is told or assigned yet.
  entry->notify_user_ids = gAppConstants->todo_default_notify_user_ids;
  entry->over_user_ids.clear();
  entry->assignment_extra_data.clear();
  FinishTeamTodoItemImportEntry(item, entry);
  return true;
}

// The person to remind is the importing user if at least one channel is on, otherwise nobody. With
// SMS off and the desktop popup on, for example, context.user_id is passed.
bool MakeEntry(const UserRemindItemRecord& item, const ImportIdMap& parents,
               const TeamImportContext& context, TeamRemindItemImportEntry* entry) {
  std::u16string note;
  if (!ResolveParent(item.local_note_id, parents, &note)) return false;
  const bool on = AnyOn(item.remind_sms, item.remind_desktop_popup, item.remind_mobile_popup);
  MakeTeamRemindItemImportEntry(item, item.local_item_id, note,
                                on ? context.user_id : std::u16string(), entry);
  entry->update_at = item.update_at;
  entry->delete_at = 0;
  // Calculated last, because it reads the finished entry. The time is worked out against the
  // current clock rather than copied from the item.
  entry->next_remind_at = RemindRecordNextRemindAt(*entry, &NowSeconds);
  return true;
}

// Follows the same rule as remind items for whom to remind, but the closing calculation yields two
// values, the next reminder and the completion time.
bool MakeEntry(const UserTimeAxisItemRecord& item, const ImportIdMap& parents,
               const TeamImportContext& context, TeamTimeAxisItemImportEntry* entry) {
  std::u16string note;
  if (!ResolveParent(item.local_note_id, parents, &note)) return false;
  const bool on = AnyOn(item.remind_sms, item.remind_desktop_popup, item.remind_mobile_popup);
  MakeTeamTimeAxisItemImportEntry(item, item.local_item_id, note,
                                  on ? context.user_id : std::u16string(), entry);
  entry->update_at = item.update_at;
  entry->delete_at = 0;
  // Needs the entry's other fields in place, so it stays after them.
  TimeAxisRecordRemindTimes(*entry, &NowSeconds, &entry->next_remind_at, &entry->complete_at);
  return true;
}

using Continuation = void (*)(bool, const std::u16string&, const ImportIdMap&, TeamImportContext);

// Builds the entries of |records| against |parents| and hands them to |send|
// with the next step bound to a copy of the context.
template <class Entry, class Record, class Send>
void SendKind(const std::vector<Record>& records, const ImportIdMap& parents,
              const TeamImportContext& context, Continuation next, Send send) {
  TeamNotesOpsParam<Entry> param;
  param.team_id = context.team_id;
  param.entries.reserve(records.size());
  for (const Record& record : records) {
    Entry entry;
    // All entries are built before anything is sent. One record with an unknown parent therefore
    // ends the import with none of this kind sent.
    if (!MakeEntry(record, parents, context, &entry)) {
      Complete(context.completion, false, kImportInternalError);
      return;
    }
    param.entries.push_back(std::move(entry));
  }
  // The answer arrives after this frame is gone, so the context, including the whole data set, is
  // copied into the callback.
  IdsResultCallback callback = [next, context](bool ok, const std::u16string& message,
                                               const ImportIdMap& ids) {
    next(ok, message, ids, context);
  };
  // An empty list is sent as well. The chain advances only through the manager's answer, so
  // skipping the call here would leave the import without an outcome.
  send(IdsResultCallbackList{std::move(callback)}, param);
}

// The checks every step makes of the answer before it; false when the chain
// ended here.
bool ContinueChain(bool ok, const std::u16string& message, const TeamImportContext& context) {
  // Checked before the result itself: if the user signed out or switched accounts while the
  // request was running, even a successful answer ends the import with kFailed, and nothing more
  // is sent under the other account.
  if (IsSignedOut() || SignedInUserId() != context.user_id) {
    Complete(context.completion, false, kFailed);
    return false;
  }
  if (!ok) {
    Complete(context.completion, false, message);
    return false;
  }
  return true;
}

// The common entry into the note part of the chain, reached after the folders were created or
// directly when the set has none. context.folder_ids must be filled by then.
void SendNormalNotes(const TeamImportContext& context) {
  SendKind<TeamNormalNoteImportEntry>(
      context.data.user_normal_notes, context.folder_ids, context, &OnTeamNormalNotesImported,
      [](const IdsResultCallbackList& callbacks, const auto& param) {
        TeamNormalNoteManager().NotesOpcs(callbacks, param, 0);
      });
}

}  // namespace

// The refresh comes first so that the windows know the imported data before one of its collections
// is selected. A failure refreshes too, as part of a team import may already have been created.
void FinishImport(bool ok, const std::u16string& message, const CollectionIdInfoType& collection,
                  ResultCallback callback) {
  DataWindowHooks& hooks = GetDataWindowHooks();
  hooks.RefreshAllWindows();
  if (ok) hooks.SelectCollectionInWindows(collection);
  PostResultToUi(callback, ok, message);
}

// Refuses sets with team records, signed-out users and the private collection before anything is
// written.
void ImportIntoCollection(ResultCallback callback, const CollectionIdInfoType& target,
                          const ExportDataSet& data) {
  if (HasTeamRecords(data) || IsSignedOut() || IsPrivateCollectionId(target)) {
    // Posted rather than called directly, because FinishImport refreshes the windows at once and
    // that must not happen inside the starting call.
    PostToUi([callback, target] { FinishImport(false, kImportInternalError, target, callback); });
    return;
  }
  if (data.user_folders.empty()) {
    ImportWithoutFolders(
        target, data,
        [callback](bool ok, const std::u16string& message, const CollectionIdInfoType& collection) {
          FinishImport(ok, message, collection, callback);
        });
    return;
  }
  // A set with folders goes to the root, so the chosen folder plays no part beyond its space.
  // Starting from a folder of team T shows the collection of team T afterwards; any personal
  // target shows all notes.
  CollectionIdInfoType shown;
  std::u16string team_id;
  if (target.is_team) {
    team_id = target.team_id;
    MakeTeamCollectionId(team_id, &shown);
  } else {
    MakeAllNotesCollectionId(&shown);
  }
  ImportWithFolders(team_id, data, [callback, shown](bool ok, const std::u16string& message) {
    FinishImport(ok, message, shown, callback);
  });
}

void ImportWithFolders(const std::u16string& team_id, const ExportDataSet& data,
                       ImportCompletion completion) {
  // The personal branch is finished when the write returns; only its completion is deferred.
  if (team_id.empty()) {
    const bool ok = WritePersonal(data, SignedInUserId());
    Complete(completion, ok, ok ? kDone : kWriteFailed);
    return;
  }
  TeamFoldersOpsParam param;
  param.team_id = team_id;
  for (const UserFolderRecord& folder : data.user_folders) {
    TeamFolderImportEntry entry;
    // Both ids stay local here. The answer maps each local folder id to its team id, and that map
    // later places the notes.
    entry.local_folder_id = folder.local_folder_id;
    entry.local_parent_folder_id = folder.parent_local_folder_id;
    entry.folder_name = folder.folder_name;
    entry.folder_icon = folder.folder_icon;
    entry.create_at = folder.create_at;
    entry.fold_at = folder.fold_at;
    entry.expand_onoff = folder.expand_onoff;
    param.entries.push_back(std::move(entry));
  }
  TeamImportContext context;
  context.team_id = team_id;
  context.completion = std::move(completion);
  context.user_id = SignedInUserId();
  // The data must be in the context before the callback below captures it, since the callback
  // holds its own copy.
  context.data = data;
  IdsResultCallback callback = [context](bool ok, const std::u16string& message,
                                         const ImportIdMap& ids) {
    OnTeamFoldersImported(ok, message, ids, context);
  };
  TeamFolderManager().FoldersOpcs({std::move(callback)}, param);
}

// Determines one folder for all notes, and reports the matching collection with every outcome,
// including a refused one, so the caller can show it.
void ImportWithoutFolders(const CollectionIdInfoType& target, const ExportDataSet& data,
                          ImportTargetCompletion completion) {
  FolderIdInfoType folder;
  std::u16string folder_id;
  if (!target.is_team) {
    // These three targets name no concrete folder: the existence check is skipped and folder_id
    // stays empty. Any other personal target must still exist, as it may have been deleted since
    // it was chosen.
    if (!target.is_personal_node && !target.is_private_node && !target.is_personal_default_folder) {
      MakeUserFolderIdInfo(target.user_folder_id, &folder);
      if (!FolderExists(folder)) {
        CollectionIdInfoType collection;
        FolderIdToCollectionId(folder, &collection);
        Complete(completion, false, kNoFolder, collection);
        return;
      }
      folder_id = target.user_folder_id;
    }
    MakeUserFolderIdInfo(folder_id, &folder);
    CollectionIdInfoType collection;
    FolderIdToCollectionId(folder, &collection);
    // The caller's set is const, so the folder ids are rewritten in a copy.
    ExportDataSet copy = data;
    SetFolderOfAllNotes(&copy, folder_id);
    const bool ok = WritePersonal(copy, SignedInUserId());
    Complete(completion, ok, ok ? kDone : kWriteFailed, collection);
    return;
  }
  // The team node and the team's default folder likewise keep an empty folder_id.
  if (!target.is_team_node && !target.is_team_default_folder) {
    MakeTeamFolderIdInfo(target.team_id, target.team_folder_id, &folder);
    if (!FolderExists(folder)) {
      CollectionIdInfoType collection;
      FolderIdToCollectionId(folder, &collection);
      Complete(completion, false, kNoFolder, collection);
      return;
    }
    folder_id = target.team_folder_id;
  }
  MakeTeamFolderIdInfo(target.team_id, folder_id, &folder);
  CollectionIdInfoType collection;
  FolderIdToCollectionId(folder, &collection);
  if (IsSignedOut()) {
    Complete(completion, false, kFailed, collection);
    return;
  }
  TeamImportContext context;
  context.team_id = target.team_id;
  // Adapts the three-argument completion to the chain's two-argument one by binding the collection
  // determined above.
  context.completion = [completion, collection](bool ok, const std::u16string& message) {
    if (completion) completion(ok, message, collection);
  };
  context.user_id = SignedInUserId();
  context.data = data;
  // The target is already a team folder, but the entries still resolve their folder through the
  // map. Mapping the id to itself, T7 to T7, lets that lookup succeed; an empty id needs no entry.
  if (!folder_id.empty()) context.folder_ids.emplace(folder_id, folder_id);
  SetFolderOfAllNotes(&context.data, folder_id);
  SendNormalNotes(context);
}

// Keeps the folder map in the context because all four note kinds need it, not just the next
// request.
void OnTeamFoldersImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                           TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  context.folder_ids = ids;
  SendNormalNotes(context);
}

// The answered ids are ignored, since normal notes have no items that would refer to them.
void OnTeamNormalNotesImported(bool ok, const std::u16string& message, const ImportIdMap&,
                               TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  SendKind<TeamNoteImportEntry>(context.data.user_todo_notes, context.folder_ids, context,
                                &OnTeamTodoNotesImported,
                                [](const IdsResultCallbackList& callbacks, const auto& param) {
                                  TeamTodoNoteManager().NotesOpcs(callbacks, param, 0);
                                });
}

// Here the answer matters: ids maps local note ids to team note ids and serves as the parent map
// for the items.
void OnTeamTodoNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                             TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  SendKind<TeamTodoItemImportEntry>(context.data.user_todo_items, ids, context,
                                    &OnTeamTodoItemsImported,
                                    [](const IdsResultCallbackList& callbacks, const auto& param) {
                                      TeamTodoNoteManager().ChunksOpcs(callbacks, param, 0);
                                    });
}

// Item ids are not needed further. The next notes are placed by folder again, hence
// context.folder_ids.
void OnTeamTodoItemsImported(bool ok, const std::u16string& message, const ImportIdMap&,
                             TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  SendKind<TeamNoteImportEntry>(context.data.user_remind_notes, context.folder_ids, context,
                                &OnTeamRemindNotesImported,
                                [](const IdsResultCallbackList& callbacks, const auto& param) {
                                  TeamRemindNoteManager().NotesOpcs(callbacks, param, 0);
                                });
}

// Passes the new remind note ids straight on as parents; they are not kept in the context, as only
// this request uses them.
void OnTeamRemindNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                               TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  SendKind<TeamRemindItemImportEntry>(
      context.data.user_remind_items, ids, context, &OnTeamRemindItemsImported,
      [](const IdsResultCallbackList& callbacks, const auto& param) {
        TeamRemindNoteManager().ChunksOpcs(callbacks, param, 0);
      });
}

// Moves on to the last note kind, once more with the folder map.
void OnTeamRemindItemsImported(bool ok, const std::u16string& message, const ImportIdMap&,
                               TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  SendKind<TeamNoteImportEntry>(context.data.user_timeaxis_notes, context.folder_ids, context,
                                &OnTeamTimeAxisNotesImported,
                                [](const IdsResultCallbackList& callbacks, const auto& param) {
                                  TeamTimeAxisNoteManager().NotesOpcs(callbacks, param, 0);
                                });
}

// The time axis items are the last request, attached through the note ids just received.
void OnTeamTimeAxisNotesImported(bool ok, const std::u16string& message, const ImportIdMap& ids,
                                 TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  SendKind<TeamTimeAxisItemImportEntry>(
      context.data.user_timeaxis_items, ids, context, &OnTeamTimeAxisItemsImported,
      [](const IdsResultCallbackList& callbacks, const auto& param) {
        TeamTimeAxisNoteManager().ChunksOpcs(callbacks, param, 0);
      });
}

// The end of the chain and the one place where a team import reports success, so reaching it means
// each earlier step was answered with ok.
void OnTeamTimeAxisItemsImported(bool ok, const std::u16string& message, const ImportIdMap&,
                                 TeamImportContext context) {
  if (!ContinueChain(ok, message, context)) return;
  Complete(context.completion, true, kDone);
}

}  // namespace zettrapad
