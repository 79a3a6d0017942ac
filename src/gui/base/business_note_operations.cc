// The folder, note and display-switch operations of AppFormAllBusinessBase.
#include <ctime>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/export_data/export_data.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/folder_data/folder_operations.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/data/timeaxis_note_data/timeaxis_note_data.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kReadFailed;

// Note operation kinds of the checks.
enum NoteCheckKind : int32_t {
  // The values travel through CheckNote into the request that the limit checks judge, so
  // renumbering one would have a different operation checked. Share and edit are not listed here:
  // their callers pass kNoteOprShare and kNoteOprEdit to the same function.
  kCheckCopyInPlace = 1,
  kCheckRename = 3,
  kCheckTop = 6,
  kCheckUntop = 7,
  kCheckHide = 8,
  kCheckUnhide = 9,
  kCheckPrivate = 10,
  kCheckDelete = 11,
  kCheckExport = 14,
  kCheckBackups = 15,
};

// The collection a move or copy lands in: the team's, or all personal notes.
CollectionIdInfoType TargetCollection(const FolderIdInfoType& target) {
  // Used to tell a move within one collection from a move between two. The folder id of the target
  // plays no part in the answer, just the team flag and the team id.
  CollectionIdInfoType collection;
  if (target.is_team) {
    MakeTeamCollectionId(target.team_id, &collection);
  } else {
    MakeAllNotesCollectionId(&collection);
  }
  return collection;
}

// Wraps a plain note id for the checks that take the extended type. The fields other than the note
// itself keep their default values.
NoteIdInfoExType RealNote(const NoteIdInfoType& note) {
  NoteIdInfoExType ex;
  ex.note = note;
  return ex;
}

// A folder of a collection node, or nothing for the nodes that get none.
bool FolderOfCollectionNode(const CollectionIdInfoType& node, FolderIdInfoType* out) {
  // The team branch has to come first, since the personal flags below are read just for nodes that
  // belong to no team. On a false return the output folder is left untouched.
  if (node.is_team) {
    if (node.is_team_default_folder) return false;
    // The team node itself yields an empty folder id, which stands for the root of the collection.
    // Callers test for that empty id, so it must not be replaced by a real one.
    MakeTeamFolderIdInfo(node.team_id, node.is_team_node ? u"" : node.team_folder_id, out);
    return true;
  }
  if (node.is_private_node || node.is_personal_default_folder) return false;
  MakeUserFolderIdInfo(node.is_personal_node ? u"" : node.user_folder_id, out);
  return true;
}

// The return value tells whether the folder could be read, and the answer itself goes to *top,
// which stays unchanged on failure. Callers have to test both, because a failed read is not the
// same as a nested folder.
bool IsTopLevelFolder(const FolderIdInfoType& folder, bool* top) {
  FolderDataInfo data;
  // Team folders are looked up by remote id and personal ones by local id. The same choice recurs
  // wherever this code tests a folder id.
  const bool read = folder.is_team ? GetTeamFolderData(folder.remote_folder_id, &data)
                                   : GetUserFolderData(folder.local_folder_id, &data);
  if (!read) return false;
  *top = data.parent_id.empty();
  return true;
}

// Holds the replaceable clock in a function-local static, which is built on first use and so does
// not depend on the initialisation order of other globals. It returns a reference so that the
// setter below can assign through it.
std::function<int64_t()>& WallSecondsSource() {
  static std::function<int64_t()> source;
  return source;
}

}  // namespace

int64_t WindowWallSeconds() {
  // The clock source has no lock. Reading and replacing it both belong on the UI thread, which
  // keeps a swap from overlapping a call.
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // An empty std::function converts to false, so without an installed source the system time is
  // used.
  if (WallSecondsSource()) return WallSecondsSource()();
  return static_cast<int64_t>(std::time(nullptr));
}

// Passing an empty function brings back the system clock, so a test can undo its own replacement.
void SetWindowWallSecondsForTesting(std::function<int64_t()> source) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  WallSecondsSource() = std::move(source);
}

// Common gate of the note operations. When it returns false the callers leave at once without a
// tip of their own, and no loading state has been started yet.
bool AppFormAllBusinessBase::CheckNote(int32_t kind, const NoteIdInfoExType& ex) {
  NoteMoveTargetInfoType request;
  MakeNoteMoveTarget(&request, kind, ex);
  return GetWindowLimitChecks().CheckNoteOperation(request, MakeMessageContext());
}

void AppFormAllBusinessBase::ShowImportForm(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionOprInfoType request;
  MakeCollectionOprInfo(&request, kCollectionOprImport, collection);
  if (!GetWindowLimitChecks().CheckCollectionFolderOperation(request, MakeMessageContext())) {
    return;
  }
  // The time comes from WindowWallSeconds rather than straight from std::time, so a replaced clock
  // drives this limit too.
  const int64_t now = WindowWallSeconds();
  const int64_t last = GetLastImportTime();  // unreadable: an import just now
  const int64_t interval = gAppConstants->import_interval_minutes;
  // The interval is in minutes and the times are in seconds. With an interval of 5 and a last
  // import at 1000, the bound is 1000 + 300 = 1300: an import at 1300 is still refused and one at
  // 1301 goes on. A last time ahead of the clock is refused as well.
  if (last + interval * 60 >= now) {
    ShowCommonReconfirm(nbase::FormatWideString(
                            u"操作太频繁啦，为了保证数据稳定，%d分钟内只能导入一次，请稍后再试～",
                            static_cast<int>(interval)),
                        u"确定", false, nullptr);
    return;
  }
  // The private node of the personal side cannot take an import. Team nodes and the personal node
  // pass whatever their private flag says.
  if (!collection.is_team && !collection.is_personal_node && collection.is_private_node) {
    ShowTip(kReadFailed);
    return;
  }
  ZP_OPEN(ShowImportForm, GetOwnerMonitor(), collection);
}

void AppFormAllBusinessBase::ShowFolderNewForm(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LimitData::FolderOperationInfo request;
  MakeCollectionFolderOperation(&request, collection);
  if (!GetWindowLimitChecks().CheckFolderOperation(request, MakeMessageContext())) return;
  FolderIdInfoType parent;
  // Nodes without a folder of their own, such as the default folders and the private node, end
  // here without a tip.
  if (!FolderOfCollectionNode(collection, &parent)) return;
  const std::u16string& id = parent.is_team ? parent.remote_folder_id : parent.local_folder_id;
  bool top = false;
  // An empty id is the collection root and may take a new folder directly. Any other parent has to
  // be top level itself, which limits nesting to two levels: with B inside A, a new folder under A
  // is fine and one under B is refused. A parent that cannot be read is refused the same way.
  if (!id.empty() && (!IsTopLevelFolder(parent, &top) || !top)) {
    ShowTip(kReadFailed);
    return;
  }
  // Not bound to this window: the new-folder window opens even if it closed.
  HMONITOR monitor = GetOwnerMonitor();
  // The lambda holds copies of the monitor and the parent and no pointer to this window. The
  // monitor has to be fetched before posting, since the window may be gone 200 milliseconds later.
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, [monitor, parent] { ZP_OPEN(ShowFolderNewForm, monitor, parent); },
      nbase::TimeDelta::FromMilliseconds(200));
}

void AppFormAllBusinessBase::ShowFolderRenameForm(const FolderIdInfoType& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LimitData::FolderOperationInfo request;
  MakeFolderOperation(&request, kFolderOprRename, folder);
  if (!GetWindowLimitChecks().CheckFolderOperation(request, MakeMessageContext())) return;
  std::u16string name;
  // The name is read before the delay, so an unreadable folder is reported right away and the
  // rename window receives the name as it was at this moment.
  if (!GetFolderName(folder, &name)) {
    ShowTip(kReadFailed);
    return;
  }
  HMONITOR monitor = GetOwnerMonitor();
  // As with a new folder, everything the task needs is copied into it, so it does not touch this
  // object when it runs.
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber,
      [monitor, folder, name] { ZP_OPEN(ShowFolderRenameForm, monitor, folder, name); },
      nbase::TimeDelta::FromMilliseconds(200));
}

void AppFormAllBusinessBase::ExportCollection(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionOprInfoType request;
  MakeCollectionOprInfo(&request, kCollectionOprExport, collection);
  if (!GetWindowLimitChecks().CheckCollectionFolderOperation(request, MakeMessageContext())) {
    return;
  }
  ExportDataSet data;
  // A failed gathering and an empty result get the same message, so a read error at this step also
  // appears as nothing to export.
  if (!GatherExportData(collection, &data) || data.IsEmpty()) {
    ShowCommonReconfirm(u"抱歉，当前没有可导出内容，无法导出", u"好的", false, nullptr);
    return;
  }
  std::vector<FolderIdInfoType> folders;
  std::vector<NoteIdInfoExType> notes;
  // Both id lists are needed for the totals below. If either cannot be read the export stops,
  // rather than opening with counts that are too low.
  if (!GetCollectionFolderIds(collection, &folders) ||
      !CollectCollectionNoteIds(collection, &notes)) {
    ShowTip(kReadFailed);
    return;
  }
  CollectionExportPreset preset;
  preset.collection = collection;
  preset.name = GetCollectionName(collection);
  for (const FolderIdInfoType& folder : folders) {
    // The root entry has an empty id and is not counted as a folder. A list with ids "", "a" and
    // "b" gives a folder_count of 2.
    if (!(folder.is_team ? folder.remote_folder_id : folder.local_folder_id).empty()) {
      ++preset.folder_count;
    }
  }
  for (const NoteIdInfoExType& note : notes) {
    // The to-do inbox is left out of note_count, and skipping it here also keeps it out of the
    // lock test below.
    if (IsTodoInboxNote(note)) continue;
    ++preset.note_count;
    // One locked personal note is enough to mark the whole preset as locked. Virtual notes have no
    // real note id to look up and team notes are not subject to this lock, so both are ruled out
    // before IsNoteLocked is called.
    if (!AreAllPrivateNotesUnlocked() && !note.is_virtual && !note.note.is_team &&
        IsNoteLocked(note.note)) {
      preset.locked = true;
    }
  }
  ZP_OPEN(ShowExportFormForCollection, GetOwnerMonitor(), preset);
}

void AppFormAllBusinessBase::MoveFolder(const FolderIdInfoType& folder,
                                        const FolderIdInfoType& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LimitData::FolderOperationInfo request;
  // Both ends must pass before anything moves: first the folder being moved, then the target,
  // which is checked as a rename. A refusal of either leaves the data as it was.
  MakeFolderFolderOperation(&request, folder, true);
  if (!GetWindowLimitChecks().CheckFolderOperation(request, MakeMessageContext())) return;
  MakeFolderOperation(&request, kFolderOprRename, target);
  if (!GetWindowLimitChecks().CheckFolderOperation(request, MakeMessageContext())) return;
  FolderData::MoveFolder(folder, target, WeakShowFailureTip());
}

// Builds the sentence that tells where the contents will go. The top template must take exactly
// two strings, the collection name and then the root folder name, while sub_tips is used as it
// stands.
bool AppFormAllBusinessBase::FolderRemovalTips(const FolderIdInfoType& folder,
                                               const char16_t* top_template,
                                               const char16_t* sub_tips, std::u16string* tips) {
  bool top = false;
  // The comma operator shows the tip and then yields false, so the caller learns that the failure
  // has already been reported.
  if (!IsTopLevelFolder(folder, &top)) return ShowTip(kReadFailed), false;
  // The contents of a nested folder go to its parent, which the fixed text describes without
  // naming, so no further reads are needed.
  if (!top) {
    *tips = sub_tips;
    return true;
  }
  // Kept for personal folders and replaced by the team name below. For a team named X whose root
  // folder is named Y, DisbandFolder's template ends in "X>Y".
  std::u16string collection_name = u"个人";
  FolderIdInfoType root;
  if (folder.is_team) {
    TeamDataRecord team;
    if (!GetTeamRecord(folder.team_id, &team)) return ShowTip(kReadFailed), false;
    collection_name = team.team_name;
    MakeTeamFolderIdInfo(folder.team_id, u"", &root);
  } else {
    MakeUserFolderIdInfo(u"", &root);
  }
  std::u16string root_name;
  if (!GetFolderName(root, &root_name)) return ShowTip(kReadFailed), false;
  *tips = nbase::FormatWideString(top_template, collection_name, root_name);
  return true;
}

// Shared first half of deleting and disbanding. True means that has_notes and tips are both filled
// in, and false means the caller must stop without adding a message. The tips are built for an
// empty folder too, so an unreadable name stops its removal as well.
bool AppFormAllBusinessBase::PrepareFolderRemoval(int32_t kind, const FolderIdInfoType& folder,
                                                  const char16_t* top_template,
                                                  const char16_t* sub_tips, bool* has_notes,
                                                  std::u16string* tips) {
  LimitData::FolderOperationInfo request;
  MakeFolderOperation(&request, kind, folder);
  if (!GetWindowLimitChecks().CheckFolderOperation(request, MakeMessageContext())) return false;
  // An empty id is the collection root, which can be neither deleted nor disbanded. This test
  // comes before the reads that expect a real folder.
  if ((folder.is_team ? folder.remote_folder_id : folder.local_folder_id).empty()) return false;
  if (!FolderHasNotes(folder, has_notes)) return ShowTip(kReadFailed), false;
  return FolderRemovalTips(folder, top_template, sub_tips, tips);
}

void AppFormAllBusinessBase::DeleteFolder(const FolderIdInfoType& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool has_notes = false;
  std::u16string tips;
  if (!PrepareFolderRemoval(kFolderOprDelete, folder, u"建议解散，内容会保留在：%s>%s",
                            u"建议解散，内容会保留在它的上级文件夹中", &has_notes, &tips)) {
    return;
  }
  // An empty folder goes without asking.
  if (!has_notes) return OnDeleteFolderSelection(DeleteFolderReconfirmForm::kDelete, folder);
  // May yield null, in which case nothing is asked and the folder stays.
  DeleteFolderReconfirmForm* dialog = CreateOwnedDialog(new DeleteFolderReconfirmForm);
  if (!dialog) return;
  // The folder is captured by copy, so the answer does not depend on the caller's object still
  // existing. The dialog hands its selection on unchanged and OnDeleteFolderSelection decides what
  // it means.
  dialog->ShowReconfirm(
      tips, WeakOpened(), WeakClosed(),
      ToWeakCallback([this, folder](const DeleteFolderReconfirmForm::eSelection& s) {
        OnDeleteFolderSelection(s, folder);
      }));
  ShowOwnedDialog(dialog);
}

void AppFormAllBusinessBase::DisbandFolder(const FolderIdInfoType& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool has_notes = false;
  std::u16string tips;
  if (!PrepareFolderRemoval(kFolderOprDisband, folder, u"内容会保留在：%s>%s",
                            u"内容会保留在它的上级文件夹中", &has_notes, &tips)) {
    return;
  }
  // With no notes to relocate there is nothing to explain, so this acts as if the user had
  // confirmed.
  if (!has_notes) return OnDisbandFolderSelection(DisbandFolderReconfirmForm::kDisband, folder);
  DisbandFolderReconfirmForm* dialog = CreateOwnedDialog(new DisbandFolderReconfirmForm);
  if (!dialog) return;
  dialog->ShowReconfirm(
      tips, WeakOpened(), WeakClosed(),
      ToWeakCallback([this, folder](const DisbandFolderReconfirmForm::eSelection& s) {
        OnDisbandFolderSelection(s, folder);
      }));
  ShowOwnedDialog(dialog);
}

void AppFormAllBusinessBase::OnDeleteFolderSelection(int selection,
                                                     const FolderIdInfoType& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The delete dialog offers two actions, and disbanding is one of them. Any other selection, such
  // as closing the dialog, matches neither branch and changes nothing.
  if (selection == DeleteFolderReconfirmForm::kDelete) {
    FolderData::DeleteFolder(folder, WeakShowFailureTip());
  } else if (selection == DeleteFolderReconfirmForm::kDisband) {
    FolderData::DissolveFolder(folder, WeakShowFailureTip());
  }
}

void AppFormAllBusinessBase::OnDisbandFolderSelection(int selection,
                                                      const FolderIdInfoType& folder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Here just the one confirming value acts, and every other selection leaves the folder alone.
  if (selection == DisbandFolderReconfirmForm::kDisband) {
    FolderData::DissolveFolder(folder, WeakShowFailureTip());
  }
}

void AppFormAllBusinessBase::CreateNote(const std::u16string& kind_key, bool single_show,
                                        bool shake) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A team collection's entries create in that team, as the personal ones do.
  CollectionIdInfoType collection = GetCurrentCollectionId();
  if (!GetWindowLimitChecks().CheckCreateNoteInCollection(collection, kind_key,
                                                          MakeMessageContext())) {
    return;
  }
  // Creation reports through a callback, so the note id arrives there and not as a return value.
  // The caret is placed on success alone, because a failure gives no note to put it in.
  CreateNoteInCollection(
      collection, kind_key, single_show, shake,
      ToWeakCallback([this](bool ok, const std::u16string& message, const NoteIdInfoType& made) {
        ShowFailureTip(ok, message);
        if (ok) PutCaretInNewNote(made);
      }));
}

// Asks before finished items are dropped. The number in the text is the same constant that
// ActUnlessTooManyDoneItems compares with, so the message and the limit cannot drift apart.
void AppFormAllBusinessBase::AskTodoNoteItemLoss(const std::u16string& first_line,
                                                 nbase::StdClosure on_confirmed) {
  TodoNoteOprReconfirmForm* dialog = CreateOwnedDialog(new TodoNoteOprReconfirmForm);
  if (!dialog) return;
  dialog->ShowReconfirm(first_line,
                        nbase::FormatWideString(u"已完成事项仅保留最近%d条，是否继续？",
                                                gAppConstants->max_done_items_kept_on_move),
                        WeakOpened(), WeakClosed(), Weak(std::move(on_confirmed)));
  ShowOwnedDialog(dialog);
}

// Runs act at once, after a confirmation, or not at all. Since it may run after this call has
// returned, act has to own copies of what it uses and must not rely on references to the caller's
// locals.
void AppFormAllBusinessBase::ActUnlessTooManyDoneItems(const NoteIdInfoType& note,
                                                       const std::u16string& first_line,
                                                       nbase::StdClosure act) {
  if (note.note_type != gAppConstants->note_type_todo) return act();
  int64_t count = 0;
  // If the count is unknown the operation is dropped with a tip, since the user could not be
  // warned about a possible loss.
  if (!CountDoneTodoItemsOfNote(note, &count)) return ShowTip(kReadFailed);
  // The limit itself is still fine. With a limit of 100, a note with 100 finished items goes ahead
  // directly and one with 101 brings up the question.
  if (count <= gAppConstants->max_done_items_kept_on_move) return act();
  AskTodoNoteItemLoss(first_line, std::move(act));
}

void AppFormAllBusinessBase::MoveNoteToCollection(const FolderIdInfoType& target,
                                                  const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteMoveTargetInfoType request;
  // An empty team id stands for a personal target.
  MakeMoveUndoneItemsTarget(&request, RealNote(note), target.is_team ? target.team_id : u"");
  if (!GetWindowLimitChecks().CheckNoteOperation(request, MakeMessageContext())) return;
  auto act = [this, target, note] { DoMoveNoteToCollection(target, note); };
  // Notes of other kinds have no finished items to lose, so they skip both the collection lookup
  // and the question.
  if (note.note_type != gAppConstants->note_type_todo) return act();
  CollectionIdInfoType current;
  if (!GetNoteIdCollectionId(note, &current)) return ShowTip(kReadFailed);
  // A move inside the collection keeps every item.
  if (IsSameCollectionId(TargetCollection(target), current)) return act();
  ActUnlessTooManyDoneItems(note, u"未完成事项全部移动", act);
}

void AppFormAllBusinessBase::DoMoveNoteToCollection(const FolderIdInfoType& target,
                                                    const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType current;
  // The collection is read again here because a confirmation dialog may have been open since
  // MoveNoteToCollection looked it up, and non-to-do notes arrive without any lookup.
  if (!GetNoteIdCollectionId(note, &current)) return ShowTip(kReadFailed);
  if (IsSameCollectionId(TargetCollection(target), current)) {
    // Loading starts right before the call whose callback ends it. The early returns in this
    // function come before such a start, so none of them leaves the loading state on.
    ShowLoading(true);
    MoveNoteToFolder(note, target, WeakEndLoadingShowFailure());
    return;
  }
  // Two collections of one space are the same collection: anything else
  // reaching here is a fault of the caller.
  if (current.is_team == target.is_team &&
      (!current.is_team || current.team_id == target.team_id)) {
    // Personal to personal or team 1 to team 1 ends here if it was not recognised as the same
    // collection above. Personal to team, team to personal and team 1 to team 2 go on to the move
    // across spaces.
    return ShowTip(u"内部错误");
  }
  ShowLoading(true);
  MoveNoteAcrossSpaces(note, target, WeakEndLoadingShowFailure());
}

void AppFormAllBusinessBase::CopyNoteToCollection(const FolderIdInfoType& target,
                                                  const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteMoveTargetInfoType request;
  MakeCopyUndoneItemsTarget(&request, RealNote(note), target.is_team ? target.team_id : u"");
  if (!GetWindowLimitChecks().CheckNoteOperation(request, MakeMessageContext())) return;
  // Unlike a move, a copy asks about finished items even when the target lies in the note's own
  // collection.
  ActUnlessTooManyDoneItems(note, u"未完成事项全部复制",
                            [this, target, note] { DoCopyNoteToCollection(target, note); });
}

void AppFormAllBusinessBase::DoCopyNoteToCollection(const FolderIdInfoType& target,
                                                    const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  // The callback ignores the id of the new note and just passes on the outcome, so the window does
  // not switch to the copy.
  CopyNoteToFolder(
      note, target,
      ToWeakCallback([this](bool ok, const std::u16string& message, const NoteIdInfoType&) {
        EndLoadingShowResult(ok, message);
      }));
}

void AppFormAllBusinessBase::CreateNoteCopy(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The check runs before the test for virtual notes, so a refused virtual note still goes through
  // it. One that passes is dropped quietly, because there is no stored note behind it to act on.
  // The other note operations use the same order.
  if (!CheckNote(kCheckCopyInPlace, ex) || ex.is_virtual) return;
  // Copied out because the lambda below can run after the caller's object is gone.
  const NoteIdInfoType note = ex.note;
  ActUnlessTooManyDoneItems(note, u"未完成事项全部复制", [this, note] { DoCreateNoteCopy(note); });
}

void AppFormAllBusinessBase::DoCreateNoteCopy(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  // The qualification is required: inside the class the member of the same name hides the free
  // function, and an unqualified call would not find it.
  zettrapad::CreateNoteCopy(note, WeakEndLoadingShowFailureForNote());
}

void AppFormAllBusinessBase::ShowNoteRenameForm(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckRename, ex) || ex.is_virtual) return;
  std::u16string title;
  // A title that cannot be read is reported as a note that no longer exists.
  if (!GetNoteTitle(ex.note, &title)) return ShowTip(u"便签已经不存在");
  ZP_OPEN(ShowNoteRenameForm, GetOwnerMonitor(), ex.note, title);
}

void AppFormAllBusinessBase::SetNotePrivate(const NoteIdInfoExType& ex, bool make_private) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckPrivate, ex) || ex.is_virtual) return;
  const NoteIdInfoType note = ex.note;
  // Turning a team note private takes it away from the other members, so this is the one case that
  // asks first. Personal notes change in both directions without a question.
  if (make_private && note.is_team) {
    ShowCommonReconfirm(
        u"设为你的私密便签后，其他人将无法查看或共用此便签，是否确定将此便签设为你的私密便签？",
        u"确定", true, [this, note] { DoSetNotePrivate(note, true); });
    return;
  }
  DoSetNotePrivate(note, make_private);
}

void AppFormAllBusinessBase::DoSetNotePrivate(const NoteIdInfoType& note, bool make_private) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (note.is_team) {
    // There is nothing to undo for a team note, since its private form is a personal note. The
    // return has to come before ShowLoading, as no callback would follow to end it.
    if (!make_private) return;
    ShowLoading(true);
    // For a team note privacy is not a flag but a move out of the team, hence the separate call.
    MoveTeamNoteToPrivate(
        note, ToWeakCallback([this](bool ok, const std::u16string& message, const NoteIdInfoType&) {
          EndLoadingShowResult(ok, message);
        }));
    return;
  }
  ShowLoading(true);
  ModifyNotePrivacy(note, make_private,
                    ToWeakCallback([this](bool ok, const std::u16string& message) {
                      EndLoadingShowResult(ok, message);
                    }));
}

void AppFormAllBusinessBase::SetNoteTop(const NoteIdInfoExType& ex, bool top) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Pinning and unpinning are separate kinds for the limit checks, so the direction decides which
  // one is asked.
  if (!CheckNote(top ? kCheckTop : kCheckUntop, ex) || ex.is_virtual) return;
  ShowLoading(true);
  ModifyNoteTop(ex.note, top, WeakEndLoadingShowFailure());
}

void AppFormAllBusinessBase::HideNote(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckHide, ex) || ex.is_virtual) return;
  const NoteIdInfoType note = ex.note;
  // The first lambda builds the dialog and the second receives the outcome. The note is captured
  // by copy just in the second, as the dialog does not need it.
  RunUnlessNeverShow(
      gAppConstants->dialog_opt_out_hide_note,
      [this](NeverShowConfirmed confirmed) {
        auto* dialog =
            CreateOwnedDialog(new HideNoteReconfirmForm(WeakOpened(), WeakClosed(), confirmed));
        if (dialog) ShowOwnedDialog(dialog);
      },
      [this, note](bool never_show, const std::u16string& value) {
        OnHideNoteConfirmed(never_show, value, note);
      });
}

void AppFormAllBusinessBase::OnHideNoteConfirmed(bool never_show, const std::u16string& value,
                                                 const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (never_show) {
    // The choice is stored under the same key that HideNote looks up, and before the note is
    // hidden, so it stays stored even if hiding fails.
    Runtime::GetInstance().data_db().SetReconfirmNeverShow(gAppConstants->dialog_opt_out_hide_note,
                                                           value);
  }
  ShowLoading(true);
  auto done = WeakEndLoadingShowFailure();
  // The task holds the note and the finished callback but not this window, so the change is
  // carried out even if the window closes first. The false argument asks for the note to be
  // invisible, where UnhideNote passes true.
  nbase::PostTaskToThread(kUiThreadNumber,
                          [note, done] { ModifyNoteVisibility(note, false, done); });
}

void AppFormAllBusinessBase::UnhideNote(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckUnhide, ex) || ex.is_virtual) return;
  ShowLoading(true);
  ModifyNoteVisibility(ex.note, true, WeakEndLoadingShowFailure());
}

void AppFormAllBusinessBase::RemoveNote(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckDelete, ex) || ex.is_virtual) return;
  const NoteIdInfoType note = ex.note;
  // The deletion hangs on the confirm callback alone. If no dialog can be created, nothing is
  // deleted.
  auto* dialog = CreateOwnedDialog(new RemoveNoteReconfirmForm(
      WeakOpened(), WeakClosed(), Weak([this, note] { DoRemoveNote(note); })));
  if (dialog) ShowOwnedDialog(dialog);
}

void AppFormAllBusinessBase::DoRemoveNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowLoading(true);
  // The callback is made here, while this object is certain to exist, and then copied into a task
  // that does not refer to the window itself.
  auto done = WeakEndLoadingShowFailure();
  nbase::PostTaskToThread(kUiThreadNumber, [note, done] { DeleteNoteOfAnyKind(note, true, done); });
}

void AppFormAllBusinessBase::ExportNote(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckExport, ex) || ex.is_virtual) return;
  std::u16string title;
  if (!GetNoteTitle(ex.note, &title)) return ShowTip(kReadFailed);
  ZP_OPEN(ShowExportFormForNote, GetOwnerMonitor(), ex.note, title);
}

void AppFormAllBusinessBase::ShowNoteBackups(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kCheckBackups, ex)) return;
  NoteIdInfoType note = ex.note;
  if (ex.is_virtual) {
    // The to-do inbox is the one virtual note with backups. Any other that passes the check has no
    // id that could be built for it below.
    if (!IsTodoInboxNote(ex)) return ShowTip(u"内部错误");
    const std::u16string& team_id = ex.virtual_note.team_id;
    // The inbox is addressed as a to-do note with an empty note id, in its team or on the personal
    // side. The result replaces the id copied from ex.note above.
    if (ex.virtual_note.is_team) {
      MakeTeamNoteIdInfo(gAppConstants->note_type_todo, team_id, u"", &note);
    } else {
      MakeUserNoteIdInfo(gAppConstants->note_type_todo, u"", &note);
    }
  }
  if (!ZP_OPEN(ShowNoteBackups, GetOwnerMonitor(), note)) ShowTip(kReadFailed);
}

void AppFormAllBusinessBase::ChangeNoteSingleShow(const NoteIdInfoType& note, bool single) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The setting is written synchronously and its result is known at once, so no loading state or
  // callback is involved.
  if (!SetNoteSingleShow(note, single)) ShowTip(u"修改失败");
}

bool AppFormAllBusinessBase::ChangeNoteWindowFixed(const NoteFormIdInfoType& key, bool fixed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A combined window shows more than one note, so its state is stored under the window key. A
  // window for a single note stores it with that note.
  const bool stored = (key.is_super_combined || key.is_type_combined)
                          ? SetNoteWindowFixed(key, fixed)
                          : SetNoteFixed(key.note, fixed);
  if (!stored) ShowTip(u"修改失败");
  // Returned besides the tip so that the caller can tell whether the new state took hold.
  return stored;
}

void AppFormAllBusinessBase::ShowNoteShareForm(const NoteIdInfoExType& ex) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!CheckNote(kNoteOprShare, ex) || ex.is_virtual) return;
  const NoteIdInfoType& note = ex.note;
  constexpr char16_t kNoteReadFailed[] = u"获取便签数据失败";
  std::u16string remote_note_id = note.remote_note_id;
  // Sharing needs the remote id. A team note's id already carries it, while for a personal note it
  // has to be looked up by the local id.
  if (!note.is_team) {
    NoteDataRecordFull data;
    if (!GetUserNoteData(note.note_type, note.local_note_id, &data)) {
      return ShowTip(kNoteReadFailed);
    }
    // A personal note has no remote id until its upload has finished, so the user is asked to try
    // again later instead of sharing an empty id.
    if (data.remote_note_id.empty()) return ShowTip(u"便签正在上传中，请稍后再进行操作");
    remote_note_id = data.remote_note_id;
  }
  std::u16string title;
  if (!GetNoteTitle(note, &title)) return ShowTip(kNoteReadFailed);
  ZP_OPEN(ShowNoteShareForm, GetOwnerMonitor(), note.note_type,
          note.is_team ? note.team_id : std::u16string(), remote_note_id, title);
}

void AppFormAllBusinessBase::SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool reversed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Other kinds of note have no axis to reverse and are ignored without a tip.
  if (note.note_type != gAppConstants->note_type_timeaxis) return;
  // Qualified because the member function of the same name would otherwise hide the free one.
  zettrapad::SetTimeAxisNoteReversed(note, reversed, WeakShowFailureTip());
}

namespace {

// Shared by the draft discards of notes and of to-do items, so both warn in the same words.
constexpr char16_t kDiscardDraftTips[] = u"确定放弃草稿吗？放弃后未保存的草稿将会丢失且无法恢复。";

}  // namespace

void AppFormAllBusinessBase::ShowNoteOriginal(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteDataRecordEx data;
  if (!GetNormalNoteFullData(note, &data)) return ShowTip(kReadFailed);
  // The record holds two texts. This window shows original_content, while RetryNoteDraftUpload
  // sends content, the text with the draft's changes.
  ZP_OPEN(ShowNoteOriginalForm, GetOwnerMonitor(), note, data.original_content);
}

void AppFormAllBusinessBase::ShowTodoItemOriginal(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item, &data)) return ShowTip(kReadFailed);
  ZP_OPEN(ShowTodoItemOriginalForm, GetOwnerMonitor(), item, data.original_content);
}

void AppFormAllBusinessBase::DiscardNoteDraft(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Discarding cannot be undone, so the draft is left alone until the user confirms. The id is
  // copied into the callback for that later moment.
  ShowCommonReconfirm(kDiscardDraftTips, u"确定", true, [this, note] { DoDiscardNoteDraft(note); });
}

void AppFormAllBusinessBase::DoDiscardNoteDraft(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DiscardNormalNoteDraft(WeakShowFailureTip(), note);
}

void AppFormAllBusinessBase::DiscardTodoItemDraft(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowCommonReconfirm(kDiscardDraftTips, u"确定", true,
                      [this, item] { DoDiscardTodoItemDraft(item); });
}

void AppFormAllBusinessBase::DoDiscardTodoItemDraft(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A draft is discarded by putting the item's original content back in place of the edited one.
  RestoreTodoItemOriginalContent(item, WeakShowFailureTip());
}

void AppFormAllBusinessBase::RetryNoteDraftUpload(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Sending the draft again counts as an edit, so it must pass the edit check anew: what was
  // allowed when the draft was written may not be allowed now.
  if (!CheckNote(kNoteOprEdit, RealNote(note))) return;
  NoteDataRecordEx data;
  if (!GetNormalNoteFullData(note, &data)) return ShowTip(kReadFailed);
  // Sends the content stored at this moment, not the text of the attempt that failed, so later
  // changes to the draft are included.
  ModifyNormalNoteContent(WeakShowFailureTip(), note, data.content, false);
}

void AppFormAllBusinessBase::RetryTodoItemDraftUpload(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ItemOperationInfoType request;
  // The item key is built in place from the to-do note type and the item id, because the check
  // takes items of more than one kind.
  MakeItemOperation(&request, kItemOprEditItem, {gAppConstants->note_type_todo, item});
  if (!GetWindowLimitChecks().CheckTodoItemOperation(request, MakeMessageContext())) return;
  TodoItemData::ItemCommonExData data;
  if (!GetTodoItemData(item, &data)) return ShowTip(kReadFailed);
  ModifyTodoItem(WeakShowFailureTip(), item, data.content, false);
}

void AppFormAllBusinessBase::CloseStatisticTodoDisplay(bool ask) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Callers that need no question share the confirmed path, so both routes change the setting in
  // the same way.
  if (!ask) return OnCloseStatisticTodoDisplayConfirmed();
  ShowCommonReconfirm(u"确定关闭显示吗？关闭显示后可在设置-待办设置中再次开启显示", u"确定", true,
                      [this] { OnCloseStatisticTodoDisplayConfirmed(); });
}

void AppFormAllBusinessBase::OnCloseStatisticTodoDisplayConfirmed() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The lambda captures nothing, so the setting is changed even if this window is gone by the time
  // the task runs.
  nbase::PostTaskToThread(kUiThreadNumber,
                          [] { GlobalConfig::GetInstance().SetStatisticTodoNoteShow(false); });
}

void AppFormAllBusinessBase::CloseTodoBoxDisplay() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // This switch has no way round the question, unlike the one for the statistics.
  ShowCommonReconfirm(
      u"收集箱是用来收集在日历和四象限中新增的待办事项，关闭后可在设置中再次开启显示。", u"确定",
      true, [this] { OnCloseTodoBoxDisplayConfirmed(); });
}

void AppFormAllBusinessBase::OnCloseTodoBoxDisplayConfirmed() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostTaskToThread(kUiThreadNumber,
                          [] { GlobalConfig::GetInstance().SetTodoBoxShow(false); });
}

}  // namespace zettrapad
