/*
 * Turns change notifications into reloads of whichever main window view is showing. The free
 * functions look the window up and hand the change to a Refresh method. In the note modules that
 * method asks a Check hook for a verdict; in the calendar and quadrant it compares the change's
 * team scope with the view's filter. Verdicts collect in the pending flags through ApplyVerdict,
 * and RunPendingReloads turns the flags into hook calls or posts a retry. While the calendar or
 * quadrant shows, reload_on_return_ records that the note modules missed a change, until
 * TakeReloadOnReturn collects it.
 */
#include "src/gui/base/main_form_update_base.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/window_ex.h"
#include "kit/ui/window/windows_manager.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr int64_t kBusyRetryMs = 500;

// Whether a change of the given team scope concerns a filter.
bool FilterTakes(const ItemSettingMemberFilter& filter, bool is_team, const std::u16string& team) {
  // An is_user filter takes only changes outside teams and ignores |team|. Otherwise the ids must
  // match: with team_id "a", a change in team "b" and one outside teams are both refused.
  if (filter.is_user) return !is_team;
  return is_team && team == filter.team_id;
}

// |scope| fills in a change's team scope, or returns false to leave the change out. One fitting
// change is enough, so the search stops at the first.
template <class Change, class Scope>
bool AnyChangeFits(const ItemSettingMemberFilter& filter, const std::vector<Change>& changes,
                   const Scope& scope) {
  // An is_all filter answers before |scope| is asked, so even an empty list, or one holding only
  // left-out kinds, counts as fitting.
  if (filter.is_all) return true;
  for (const Change& change : changes) {
    bool is_team = false;
    std::u16string team;
    if (scope(change, &is_team, &team) && FilterTakes(filter, is_team, team)) return true;
  }
  return false;
}

// A note's scope (false for a note the view leaves out).
auto NoteScope(bool skip_normal) {
  // The out parameters are written only when the result is true, so a caller must test the result
  // before reading them.
  return [skip_normal](const NoteIdInfoExType& note, bool* is_team, std::u16string* team) {
    if (skip_normal && IsNormalNoteKind(note)) return false;
    *is_team = IsTeamNoteIdInfoEx(note);
    *team = GetTeamIdOfNoteIdInfoEx(note);
    return true;
  };
}

// The calendar passes false and judges remind items by team like the others; the quadrant passes
// true and leaves them out.
auto ItemScope(bool skip_remind) {
  return [skip_remind](const ItemIdInfoExType& item, bool* is_team, std::u16string* team) {
    if (skip_remind && item.note_type == gAppConstants->note_type_remind) return false;
    *is_team = item.item.is_team;
    *team = item.item.team_id;
    return true;
  };
}

}  // namespace

void MainFormUpdateBase::RunPendingReloads() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // While a retry is posted, later verdicts only add to the flags and leave here, so at most one
  // retry is outstanding.
  if (retry_scheduled_) return;
  // With another view showing, the flags stay set and wait for a call made while the note list is
  // on screen.
  if (!IsNoteListShown()) {
    retry_scheduled_ = false;
    return;
  }
  if (IsShownNoteBusy()) {
    // Waiting widens the request: a verdict for the list alone, held back by a busy note, becomes
    // one for tree, list and note.
    pending_tree_ = pending_list_ = pending_note_ = true;
    retry_scheduled_ = true;
    nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                   ToWeakCallback([this] { RetryPendingReloads(); }),
                                   nbase::TimeDelta::FromMilliseconds(kBusyRetryMs));
    return;
  }
  // The flags are copied and cleared before the hooks run, so a request raised from inside a
  // reload is recorded afresh instead of being wiped afterwards.
  const ReloadVerdict run{pending_tree_, pending_list_, pending_note_};
  pending_tree_ = pending_list_ = pending_note_ = false;
  retry_scheduled_ = false;
  if (run.tree) ReloadCollectionTree();
  if (run.list) ReloadNoteList();
  if (run.note) ReloadCurrentNote();
}

// The mark has to be cleared first, since RunPendingReloads returns at once while it is set. If
// the note is still busy, that call posts the next retry, so the check repeats until the note is
// free or another view shows.
void MainFormUpdateBase::RetryPendingReloads() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  retry_scheduled_ = false;
  RunPendingReloads();
}

// With the tree still pending, a verdict of {false, true, false} asks for tree and list.
// pending_note_ starts out true, so the first completed run reloads the note whatever the verdict
// says, unless ClearPendingReloads came before.
void MainFormUpdateBase::ApplyVerdict(const ReloadVerdict& verdict) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A verdict only adds: a reload asked for earlier is still owed.
  pending_tree_ = pending_tree_ || verdict.tree;
  pending_list_ = pending_list_ || verdict.list;
  pending_note_ = pending_note_ || verdict.note;
  RunPendingReloads();
}

// A retry already posted is not cancelled; it still fires and goes by the state it finds then.
void MainFormUpdateBase::ClearPendingReloads() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  pending_tree_ = pending_list_ = pending_note_ = false;
}

bool MainFormUpdateBase::TakeReloadOnReturn() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool was = reload_on_return_;
  reload_on_return_ = false;
  return was;
}

void MainFormUpdateBase::RefreshShownView() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsNoteListShown()) {
    if (IsCalendarViewShown()) {
      // The note modules are off screen and get no reload here, so the change is also noted for
      // their return.
      reload_on_return_ = true;
      ReloadCalendarView();
    } else if (IsQuadrantViewShown()) {
      reload_on_return_ = true;
      ReloadQuadrantView();
    }
    return;
  }
  CollectionIdInfoType collection = GetCurrentCollectionId();
  // An id that cannot be normalized asks for a full reload. The check below then reads the current
  // id again instead of using |collection|, which was handed over by pointer and may have been
  // altered.
  if (!NormalizeCollectionId(&collection)) ApplyVerdict({true, true, true});
  ReloadVerdict verdict{false, false, true};
  if (CheckCollectionChange(GetCurrentCollectionId(), &verdict)) ApplyVerdict(verdict);
}

void MainFormUpdateBase::RefreshCalendarForNotes(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Normal notes do not count for the calendar, though an is_all filter reloads it for them too.
  if (AnyChangeFits(GetCalendarState(), notes, NoteScope(true))) ReloadCalendarView();
}

void MainFormUpdateBase::RefreshQuadrantForNotes(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (AnyChangeFits(GetQuadrantState(), notes, NoteScope(false))) ReloadQuadrantView();
}

void MainFormUpdateBase::RefreshQuadrantForItems(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (AnyChangeFits(GetQuadrantState(), items, ItemScope(true))) ReloadQuadrantView();
}

void MainFormUpdateBase::RefreshForItems(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsNoteListShown()) {
    ReloadVerdict verdict{false, false, true};
    if (CheckItemsChange(items, &verdict)) ApplyVerdict(verdict);
  } else if (IsCalendarViewShown()) {
    // Set whether or not the filter fits: the filter speaks only for the calendar, while the note
    // modules may still show the changed items.
    reload_on_return_ = true;
    if (AnyChangeFits(GetCalendarState(), items, ItemScope(false))) ReloadCalendarView();
  } else if (IsQuadrantViewShown()) {
    reload_on_return_ = true;
    RefreshQuadrantForItems(items);
  }
}

void MainFormUpdateBase::RefreshForNotes(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsNoteListShown()) {
    ReloadVerdict verdict{false, false, true};
    if (CheckNotesChange(notes, &verdict)) ApplyVerdict(verdict);
  } else if (IsCalendarViewShown()) {
    reload_on_return_ = true;
    RefreshCalendarForNotes(notes);
  } else if (IsQuadrantViewShown()) {
    reload_on_return_ = true;
    RefreshQuadrantForNotes(notes);
  }
}

void MainFormUpdateBase::RefreshForItemContent(const NoteIdInfoExType& note,
                                               const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The shortcut is tried only in the note modules. In the other views a text change is judged by
  // the scope of |note|, not of |item|.
  if (IsNoteListShown() && TakeItemContent(note, item)) return;
  RefreshForNotes({note});
}

nim_comp::WindowEx* FindMainFormWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nim_comp::WindowsManager::GetInstance()->GetWindow(kMainWindowClassName, kMainWindowId);
}

MainFormUpdateBase* FindMainFormUpdate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The cast gives null both when no window is registered and when the registered one does not
  // implement this interface.
  auto* main_form = dynamic_cast<MainFormUpdateBase*>(FindMainFormWindow());
  return main_form && !main_form->IsWaitingForData() ? main_form : nullptr;
}

MainFormUpdateBase* FindWaitingMainFormUpdate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* main_form = dynamic_cast<MainFormUpdateBase*>(FindMainFormWindow());
  // The test is the reverse of FindMainFormUpdate's, so for a given main window only one of the
  // two functions returns it.
  return main_form && main_form->IsWaitingForData() ? main_form : nullptr;
}

void NotifyMainFormNotesChanged(const std::vector<NoteIdInfoExType>& notes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (!main_form) return;
  main_form->RefreshForNotes(notes);
  // Reached only when a main window with its data was found; otherwise the date detail window is
  // left as it is too.
  RefreshCalendarDateDetailForm();
}

void NotifyMainFormItemsChanged(const std::vector<ItemIdInfoExType>& items) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (!main_form) return;
  main_form->RefreshForItems(items);
  RefreshCalendarDateDetailForm();
}

void NotifyMainFormItemContentChanged(const NoteIdInfoExType& note, const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (!main_form) return;
  main_form->RefreshForItemContent(note, item);
  RefreshCalendarDateDetailForm();
}

void ShowCollectionInMainForm(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowMainForm();
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (!main_form || !main_form->IsNoteListShown()) return;
  // The copy only tests whether the id can be normalized; the caller's own id is what gets checked
  // and selected.
  CollectionIdInfoType checked = collection;
  if (!NormalizeCollectionId(&checked)) return;
  ReloadVerdict verdict{false, false, true};
  if (!main_form->CheckCollectionChange(collection, &verdict)) return;
  // Set before the verdict is applied, so that a reload started there finds the new collection as
  // the current one. If the shown note is busy, the selection changes now and the reloads follow
  // later.
  main_form->SetCurrentCollectionId(collection);
  main_form->ApplyVerdict(verdict);
}

namespace {

// The module option a note of |note|'s kind needs; empty: keep the module;
// false: the note is not shown in the main window.
bool PickModuleOption(MainFormUpdateBase* form, const NoteIdInfoExType& note,
                      std::u16string* option) {
  const std::u16string kind = NoteEntryKind(note);
  const char16_t* own = nullptr;
  if (kind == gAppConstants->note_type_normal) {
    own = u"ob_note_type_normal";
  } else if (kind == gAppConstants->note_type_todo) {
    if (IsVirtualTodoListNote(note)) {
      *option = u"ob_note_type_todo";
      return true;
    }
    if (note.is_virtual && !IsTodoInboxNote(note)) return false;
    own = u"ob_note_type_todo";
  } else if (kind == gAppConstants->note_type_remind) {
    own = u"ob_note_type_remind";
  } else if (kind == gAppConstants->note_type_timeaxis) {
    own = u"ob_note_type_timeaxis";
  } else {
    return false;
  }
  const bool kept =
      form->IsModuleOptionSelected(u"ob_note_type_all") || form->IsModuleOptionSelected(own);
  *option = kept ? u"" : u"ob_note_type_all";
  return true;
}

}  // namespace

void ShowNoteInMainForm(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ShowMainForm();
  MainFormUpdateBase* form = FindMainFormUpdate();
  if (!form) return;
  std::u16string option;
  if (!PickModuleOption(form, note, &option)) return;
  // The module is switched before the note is located, because LocateNote looks in the list that
  // is shown.
  if (!option.empty()) form->SelectModuleOption(option);
  form->LocateNote(note);
}

void ShowItemInMainForm(const ItemIdInfoExType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType note;
  if (item.note_type == gAppConstants->note_type_todo) {
    if (!GetTodoItemNoteIdEx(item.item, &note)) return;
  } else if (item.note_type == gAppConstants->note_type_remind) {
    if (!GetRemindItemNoteId(item.item, &note.note)) return;
  } else if (item.note_type == gAppConstants->note_type_timeaxis) {
    if (!GetTimeAxisItemNoteId(item.item, &note.note)) return;
  } else {
    return;
  }
  ShowMainForm();
  MainFormUpdateBase* form = FindMainFormUpdate();
  if (!form) return;
  form->LocateNote(note);
  // Must follow LocateNote, as the item is selected within the note then shown.
  form->SelectItemOfShownNote(item);
}

void RefreshCalendarDateDetailForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A closed detail window is not opened by a refresh, and an opener that was not set is skipped.
  if (!FindForm<nim_comp::WindowEx>(kCalendarDateDetailWindowId)) return;
  const auto& refresh = GetWindowOpeners().RefreshCalendarDateDetailForm;
  if (refresh) refresh();
}

}  // namespace zettrapad
