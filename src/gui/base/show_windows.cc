/*
 * Decides which windows to open, show, hide, rebuild or refresh, according to the mode in the
 * settings. In pro mode the work goes to the main window; otherwise it goes to the windows of
 * NoteFormManager: one combined window or one per note kind, plus windows for single notes.
 * Opening a hidden note runs from OpenNote through ModifyNoteVisibility to ShowNoteWindow, which
 * makes or switches a window when none holds the note. Rebuilding closes the unfit windows first
 * and reopens them over later turns of the UI thread. The little state kept between calls sits in
 * function statics that the UI thread uses.
 */
#include "src/gui/base/show_windows.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/tooltip.h"
#include "kit/ui/window/window_ex.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/gui_shortcuts.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/note_form_edge_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/notify_dispatch.h"
#include "src/gui/base/read_scope.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/item_identity.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/decision/tray_icon.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using gui_shortcuts::kReadFailed;
constexpr char16_t kTypeAll[] = u"all";

// The answer is posted and not called directly, so the function that reports has returned before
// the callback runs and may open or close windows. Without a callback nothing is posted.
void Report(const ResultCallback& done, bool ok, const std::u16string& message) {
  if (!done) return;
  nbase::PostTaskToThread(kUiThreadNumber, [done, ok, message] { done(ok, message); });
}

void ShowTrayBalloon(const std::u16string& text) { ZP_OPEN(ShowTrayBalloon, text); }

// XWayland under a Wayland compositor: the program's windows are X windows,
// and once none of them has the focus the X server hears no key, so the hot
// key that hid the notes cannot show them again.
bool HotKeyCannotShowAgain() {
  // A variable that is set but empty counts as not set.
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  const char* backend = std::getenv("GDK_BACKEND");
  // Searching backwards from position 0 tests just the start of the string: "x11" and
  // "x11,wayland" match, "wayland,x11" does not. An unset or empty variable counts as x11 too.
  const bool x11 = !backend || !*backend || std::string_view(backend).rfind("x11", 0) == 0;
  return set("WAYLAND_DISPLAY") && set("DISPLAY") && x11;
}

// The first time the hot key hid |what| there, what brings it back on this
// desktop: the tray icon where a tray shows it, and a second start.
void TellHowToShowAgain(std::u16string_view what, bool* told) {
  // The flag goes up only on a desktop where the hint applies. Each caller has its own flag, so
  // the main window and the notes are each explained once per run.
  if (*told || !HotKeyCannotShowAgain()) return;
  *told = true;
  ShowTrayBalloon(std::u16string(what) + (TrayIcon::GetInstance().IsSeen()
                                              ? u"请点击托盘图标，或再次启动ZettraPad。"
                                              : u"请再次启动ZettraPad。"));
}

bool IsSignedOut() { return Runtime::GetInstance().IsGuest(); }

bool IsStatisticShown() {
  return IsSettingOn(GlobalConfig::GetInstance().statistic_todo_note_show_onoff);
}

// The stored collection of a combined window; a collection that no longer
// exists falls back to all personal notes, which is stored.
void GetCombinedCollection(const NoteFormIdInfoType& key, const std::u16string& fallback_kind,
                           CollectionIdInfoType* collection, std::u16string* shown_kind) {
  std::u16string stored_kind;
  GetCombinedWindowSelectedCollection(key, collection, &stored_kind);
  // A copy is normalized because the call serves here as a test of whether the collection still
  // exists; the caller receives the stored value unchanged. A valid collection stored without a
  // kind is shown with the fallback kind.
  CollectionIdInfoType checked = *collection;
  if (NormalizeCollectionId(&checked)) {
    *shown_kind = stored_kind.empty() ? fallback_kind : stored_kind;
    return;
  }
  MakeAllNotesCollectionId(collection);
  *shown_kind = fallback_kind;
  SetCombinedWindowSelectedCollection(key, *collection, fallback_kind);
}

void SelectStoredNoteInCombinedForm(const NoteFormIdInfoType& key) {
  NoteRefInfoType ref;
  // Nothing stored, a stored "none", a note no longer available, or a note that no window holds
  // each leave the window with the selection it opened with.
  if (!GetCombinedWindowSelectedNote(key, &ref) || ref.is_none) return;
  if (!IsNoteIdInfoExAvailable(ref.note_ex)) return;
  NoteFormManager& manager = NoteFormManager::GetInstance();
  if (!manager.FindFormOfNote(ref.note_ex)) return;
  // Posted so that the window just created can finish opening. The form is looked up again in the
  // callback because it may have closed in between, and the note is captured by value because ref
  // ends with this function.
  nbase::PostTaskToThread(kUiThreadNumber, manager.ToWeakCallback([&manager, note = ref.note_ex] {
    // A window that opened on it already is not drawn again.
    NoteFormBase* form = manager.FindFormOfNote(note);
    if (form && NoteRefEqualsNoteIdInfoEx(form->GetShownNoteRef(), note)) return;
    manager.SelectNoteInForm(note);
  }));
}

bool ReadSuperCombinedNotes(CollectionIdInfoType* collection, std::u16string* kind,
                            std::vector<NoteIdInfoExType>* notes) {
  // The collection has to be settled before the notes are collected, since a vanished one is
  // replaced by all personal notes here, in storage as well. False means that reading failed;
  // success with an empty list is a valid result.
  GetCombinedCollection(SuperCombinedKey(), kTypeAll, collection, kind);
  return CollectSuperCombinedTabIds(*collection, *kind, true, false, notes);
}

bool ReadTypeCombinedNotes(const std::u16string& kind_key, CollectionIdInfoType* collection,
                           std::vector<NoteIdInfoExType>* notes) {
  std::u16string shown;
  // The kind shown is not handed back, because the window's own kind already fixes it.
  GetCombinedCollection(TypeCombinedKey(kind_key), GetNoteKindTypeKey(kind_key), collection,
                        &shown);
  return CollectTypeCombinedTabIds(kind_key, *collection, true, false, notes);
}

// Brings up the combined window that fits the note and points it at the note's collection. True
// means that a window was switched or asked to open; it does not promise that the note shows
// there, since the opening functions report their own failures and return nothing.
bool ShowNoteInCombinedForm(const NoteIdInfoExType& note) {
  if (IsProMode()) return false;
  CollectionIdInfoType collection;
  if (!GetNoteCollectionId(note, &collection)) return false;
  CollectionIdInfoType checked = collection;
  if (!NormalizeCollectionId(&checked)) return false;
  NoteFormManager& manager = NoteFormManager::GetInstance();
  if (IsSuperCombinedOn()) {
    if (NoteFormBase* form = manager.FindCombinedForm()) {
      // All kinds are asked for, so that a kind filter left in the window cannot keep the note out
      // of its list.
      form->SwitchCollection(collection, kTypeAll);
    } else {
      OpenSuperCombinedNoteForm();
    }
    return true;
  }
  const std::u16string kind = NoteEntryKind(note);
  if (NoteFormBase* form = manager.FindTypeCombinedForm(kind)) {
    form->SwitchCollection(collection, GetNoteKindTypeKey(kind));
  } else {
    OpenTypeCombinedNoteForm(kind);
  }
  return true;
}

// True only when this call opened or switched a window. A note that already has a window gives
// false as well, so a caller has to look for that window first, as ShowNoteWindow does.
bool EnsureNoteForm(const NoteIdInfoExType& note) {
  if (NoteFormManager::GetInstance().FindFormOfNote(note)) return false;
  bool shown = false;
  bool single = false;
  // The to-do list and the inbox are tested before the general virtual case, which turns away the
  // remaining virtual notes. They have no record to read, so their visibility comes from a setting
  // or is fixed.
  if (IsVirtualTodoListNote(note)) {
    shown = IsStatisticShown();
  } else if (IsTodoInboxNote(note)) {
    shown = true;
  } else if (note.is_virtual) {
    return false;
  } else {
    NoteDataRecord data;
    if (!GetNoteData(note.note, &data)) return false;
    shown = IsSettingOn(data.visibility);
    single = IsSettingOn(data.single_show);
  }
  if (!shown) return false;
  // A note marked for showing alone gets its own window and skips the combined ones.
  if (single) {
    OpenSingleNoteForm(note.note);
    return true;
  }
  return ShowNoteInCombinedForm(note);
}

// Waits, a bounded number of turns, until the windows |unfit| names are gone.
void ReopenWhenClosed(const std::function<bool()>& unfit, const nbase::StdClosure& reopen,
                      int turns_left) {
  // Closing windows need turns of the UI thread to disappear, so the test is repeated in posted
  // tasks; a loop here would hold up the very closes it waits for. With turns_left at 2 the test
  // runs now and in two posted turns, and then the reopening goes ahead whatever the answer. If
  // nothing is unfit at the start, reopen runs inside this call.
  if (unfit() && turns_left > 0) {
    nbase::PostTaskToThread(kUiThreadNumber, [unfit, reopen, turns_left] {
      ReopenWhenClosed(unfit, reopen, turns_left - 1);
    });
    return;
  }
  if (unfit()) ZLOG_WAR(u"便签窗口未按时关闭，仍然重新打开");
  reopen();
}

// A missing form counts as not closing, so there is nothing to wait for.
bool IsClosingForm(NoteFormBase* form) { return form && form->closing; }

void ReopenSuperCombinedNoteForm(bool open_note, const NoteIdInfoExType& note) {
  // The single combined window replaces the windows per kind, so each of those must be gone. The
  // combined window itself is in the way only while it is closing; one that stays open is kept.
  auto unfit = [] {
    NoteFormManager& manager = NoteFormManager::GetInstance();
    for (const std::u16string& kind : NoteKindKeys()) {
      if (manager.FindTypeCombinedForm(kind)) return true;
    }
    return IsClosingForm(manager.FindCombinedForm());
  };
  ReopenWhenClosed(
      unfit,
      [open_note, note] {
        // A combined window that survived the rebuild is reused. The note is opened after this
        // line because it needs the window to be there.
        if (!NoteFormManager::GetInstance().FindCombinedForm()) OpenSuperCombinedNoteForm();
        if (open_note) OpenNote(note, true, ResultCallback());
      },
      kReopenWaitTurns);
}

void ReopenTypeCombinedNoteForm(const std::u16string& kind, bool open_note,
                                const NoteIdInfoExType& note) {
  // The mirror of the test for the single combined window: that one must be gone altogether, this
  // kind's own window only if it is closing. The kind is captured by value because the test runs
  // again after the caller has returned.
  auto unfit = [kind] {
    NoteFormManager& manager = NoteFormManager::GetInstance();
    return manager.FindCombinedForm() != nullptr ||
           IsClosingForm(manager.FindTypeCombinedForm(kind));
  };
  ReopenWhenClosed(
      unfit,
      [kind, open_note, note] {
        if (!NoteFormManager::GetInstance().FindTypeCombinedForm(kind))
          OpenTypeCombinedNoteForm(kind);
        if (open_note) OpenNote(note, true, ResultCallback());
      },
      kReopenWaitTurns);
}

void ShowBackgroundAndAllNoteForms() { ShowAllNoteForms(); }

// Notes whose change to visible is under way, one entry per note. OpenNote adds the note before it
// asks for the change and the answer removes it, which is how a nested OpenNote recognises the
// round already running.
std::vector<NoteIdInfoType>& NotesBeingMadeVisible() {
  static std::vector<NoteIdInfoType> notes;
  return notes;
}

// The iterator holds only until the list next changes, so callers use it at once.
std::vector<NoteIdInfoType>::iterator FindBeingMadeVisible(const NoteIdInfoType& note) {
  auto& notes = NotesBeingMadeVisible();
  return std::find_if(notes.begin(), notes.end(),
                      [&note](const NoteIdInfoType& id) { return IsSameNoteId(id, note); });
}

bool IsBeingMadeVisible(const NoteIdInfoType& note) {
  return FindBeingMadeVisible(note) != NotesBeingMadeVisible().end();
}

// Setting a note twice leaves one entry, and clearing one that is not listed does nothing, so a
// single clear is enough.
void SetBeingMadeVisible(const NoteIdInfoType& note, bool on) {
  auto it = FindBeingMadeVisible(note);
  if (on && it == NotesBeingMadeVisible().end()) NotesBeingMadeVisible().push_back(note);
  if (!on && it != NotesBeingMadeVisible().end()) NotesBeingMadeVisible().erase(it);
}

}  // namespace

bool IsProMode() { return GlobalConfig::GetInstance().IsProMode(); }

void ShowMainForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A main window still in its waiting state is finished first; it is then found as the open
  // window and activated, so no second one is made.
  if (MainFormUpdateBase* waiting = FindWaitingMainFormUpdate()) waiting->FinishWaiting();
  if (nim_comp::WindowEx* open = FindMainFormWindow()) {
    open->ActiveWindow();
    return;
  }
  // A new window goes to the monitor under the mouse pointer. The last argument is false here and
  // true in ShowStartWindowsWaiting, which wants a window that waits.
  ZP_OPEN(MakeMainWindow, ui::MonitorFromPoint(ui::GetCursorPos(), MONITOR_DEFAULTTONEAREST),
          false);
}

void ShowMainWindowOrNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) {
    if (FindMainFormWindow()) {
      ShowMainForm();
    } else {
      ShowStartWindows();
    }
    return;
  }
  // Existing note windows are shown again, hidden ones included. With none at all, the setting for
  // the to-do statistics note is turned on instead.
  if (!NoteFormManager::GetInstance().IsEmpty()) return ShowBackgroundAndAllNoteForms();
  GlobalConfig::GetInstance().SetStatisticTodoNoteShow(true);
}

void ToggleMainWindowOrNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) {
    nim_comp::WindowEx* main_form = FindMainFormWindow();
    if (!main_form) return ShowStartWindows();
    // An invisible window counts like a minimized one, because the hiding branch below leaves it
    // invisible and the next press has to bring it back.
    if (main_form->IsMinimized() || !main_form->IsWindowVisible()) {
      main_form->ActiveWindow();
      return;
    }
    // What is being typed is saved by the loss of focus, as when the user
    // leaves it.
    main_form->KillFocus();
    // Beside Wayland the hot key could not show a minimized window again
    // either, and weston's window manager minimizes no X window: it is
    // hidden, as the notes are.
    if (!HotKeyCannotShowAgain()) return main_form->Minimize();
    main_form->ShowWindow(false, true);
    static bool told = false;
    TellHowToShowAgain(u"主窗口已隐藏。在这个桌面上快捷键不能再显示它：", &told);
    return;
  }
  NoteFormManager& manager = NoteFormManager::GetInstance();
  if (manager.IsEmpty()) return ToggleNoteManageForm();
  // Whether the notes count as hidden is read from hidden_by_toggle and not from the windows'
  // visibility. With three windows of which two carry the flag, this press hides the third; only
  // when all three carry it does a press show them again.
  bool any_shown = false;
  for (NoteFormBase* form : manager.GetForms()) any_shown = any_shown || !form->hidden_by_toggle;
  if (!any_shown) return ShowBackgroundAndAllNoteForms();
  for (NoteFormBase* form : manager.GetForms()) {
    if (form->hidden_by_toggle) continue;
    // The focus is taken away before the window is hidden, so text being typed is saved first, as
    // with the main window above.
    form->GetNoteWindow()->KillFocus();
    form->GetNoteWindow()->ShowWindow(false, true);
    // Marks the window for the next press; ShowAllNoteForms clears the mark.
    form->hidden_by_toggle = true;
  }
  static bool told = false;
  TellHowToShowAgain(u"便签已隐藏。在这个桌面上快捷键不能再显示它们：", &told);
}

void ToggleNoteManageForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nim_comp::WindowEx* manage =
      nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName, kNoteManageWindowId);
  // The window is looked up by class name and id, so a manage window opened from elsewhere is
  // closed here too.
  if (manage) {
    manage->Close(1);
    return;
  }
  ZP_OPEN(ShowNoteManageForm, nullptr);
}

void ShowAllNoteForms() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (NoteFormBase* form : NoteFormManager::GetInstance().GetForms()) {
    ui::Window* window = form->GetNoteWindow();
    // A window that is already shown is not shown or redrawn again, only activated below.
    if (!form->IsShown()) {
      form->ShowAndActivate();
      window->Invalidate(window->GetClientRect());
    }
    NoteFormEdgeBase* edge = form->GetEdgeBase();
    // A window whose edge state is "decreased" is marked as held for 1.5 seconds. Another call
    // within that time finds the mark set, so it neither starts a second timer nor lengthens the
    // first.
    if (edge && edge->state == u"decreased" && !edge->held_shown) {
      edge->held_shown = true;
      const NoteFormIdInfoType key = form->GetWindowKey();
      // By key: the window may be gone when the hold ends.
      auto clear = NoteFormManager::GetInstance().ToWeakCallback([key] {
        if (NoteFormBase* held = NoteFormManager::GetInstance().FindForm(key)) {
          if (NoteFormEdgeBase* e = held->GetEdgeBase()) e->held_shown = false;
        }
      });
      // Thread 2 keeps the time; the flag is cleared on the UI thread.
      nbase::PostDelayedTaskToThread(
          kGlobalMiscThreadNumber, [clear] { nbase::PostTaskToThread(kUiThreadNumber, clear); },
          nbase::TimeDelta::FromMilliseconds(1500));
    }
    // Cleared for windows that were visible all along as well; a mark left behind would make
    // ToggleMainWindowOrNotes treat a visible window as hidden.
    form->hidden_by_toggle = false;
    window->ActiveWindow();
  }
}

void ShowStartWindowsWaiting() {
  // The note windows have no loading state of their own: a small window
  // says it until they show.
  if (!IsProMode()) return ZP_OPEN(ShowAccountLoading);
  // An open main window is left as it is and does not go into the waiting state.
  if (FindMainFormWindow()) return;
  ZP_OPEN(MakeMainWindow, ui::MonitorFromPoint(ui::GetCursorPos(), MONITOR_DEFAULTTONEAREST), true);
}

// The counterpart of ShowStartWindowsWaiting. In pro mode it closes a main window only while that
// window is waiting; one that has finished waiting stays open.
void CloseWaitingStartWindows() {
  if (!IsProMode()) return ZP_OPEN(CloseOpenProgress);
  if (MainFormUpdateBase* waiting = FindWaitingMainFormUpdate()) waiting->CloseMainWindow();
}

void ShowStartWindows() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) {
    // A main window that is open and no longer waiting is left alone, without even being
    // activated.
    if (!FindMainFormWindow() || FindWaitingMainFormUpdate()) ShowMainForm();
    return;
  }
  // Lives until the function returns, so it spans the reads of all windows opened below.
  const WindowReadScope reads;
  NoteFormManager& manager = NoteFormManager::GetInstance();
  if (IsSuperCombinedOn()) {
    if (!manager.FindCombinedForm()) OpenSuperCombinedNoteForm();
  } else {
    for (const std::u16string& kind : NoteKindKeys()) {
      if (!manager.FindTypeCombinedForm(kind)) OpenTypeCombinedNoteForm(kind);
    }
  }
  // The sign-in's loading window goes once the windows it stood for show.
  ZP_OPEN(CloseOpenProgress);
  std::vector<NoteIdInfoType> singles;
  // The combined windows are already open at this point and stay open if this read fails; only the
  // single notes are then left out.
  if (!CollectShownAloneNoteIds(!IsSignedOut(), &singles)) {
    ShowTrayBalloon(kReadFailed);
    return;
  }
  for (const NoteIdInfoType& note : singles) {
    // Notes that already have their own window are skipped, so calling this again adds only the
    // missing ones.
    if (!manager.HasSingleNoteForm(note)) OpenSingleNoteForm(note);
  }
}

void OpenSuperCombinedNoteForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType collection;
  std::u16string kind;
  std::vector<NoteIdInfoExType> notes;
  // The data is read before any window exists, so a failed read leaves a balloon and no empty
  // window.
  if (!ReadSuperCombinedNotes(&collection, &kind, &notes)) {
    ShowTrayBalloon(kReadFailed);
    return;
  }
  NoteFormManager::GetInstance().CreateCombinedNoteForm(collection, kind, std::move(notes));
  // Comes after the creation, because the stored note is selected only if a window holding it is
  // found.
  SelectStoredNoteInCombinedForm(SuperCombinedKey());
}

void OpenTypeCombinedNoteForm(const std::u16string& kind_key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const auto& kinds = NoteKindKeys();
  // A kind that is not in the list of note kinds is ignored without a message.
  if (std::find(kinds.begin(), kinds.end(), kind_key) == kinds.end()) return;
  // The to-do window opens even without notes. For the other kinds a count of 0 means no window,
  // and that is no error, so nothing is shown to the user.
  if (kind_key != gAppConstants->note_type_todo &&
      CountCombinedWindowNotesOfType(GetNoteKindTypeKey(kind_key), !IsSignedOut()) == 0) {
    return;
  }
  CollectionIdInfoType collection;
  std::vector<NoteIdInfoExType> notes;
  if (!ReadTypeCombinedNotes(kind_key, &collection, &notes)) {
    ShowTrayBalloon(kReadFailed);
    return;
  }
  NoteFormManager::GetInstance().CreateTypeCombinedNoteForm(kind_key, collection, std::move(notes));
  SelectStoredNoteInCombinedForm(TypeCombinedKey(kind_key));
}

void OpenSingleNoteForm(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType collection;
  if (!GetNoteIdCollectionId(note, &collection)) return;
  // The copy is only a test that the collection still exists; the window is created with the
  // collection as it was read. Both failures return silently, so a caller that needs to know has
  // to look for the window.
  CollectionIdInfoType checked = collection;
  if (!NormalizeCollectionId(&checked)) return;
  NoteFormManager::GetInstance().CreateSingleNoteForm(collection, note);
}

// Shows a note that is already visible by its settings and never changes its visibility; a hidden
// note is refused, and OpenNote is the way to unhide it. The checks run from the note's existence
// to its visibility and then to the sign-in, so the login prompt appears only for a team note that
// could be shown.
void ShowNoteWindow(const NoteIdInfoExType& note, bool activate, const ResultCallback& done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!note.is_virtual) {
    NoteDataRecord data;
    if (!GetNoteData(note.note, &data)) return Report(done, false, u"该便签已经不存在");
    if (!IsSettingOn(data.visibility)) return Report(done, false, u"该便签已隐藏");
  } else if (IsVirtualTodoListNote(note)) {
    // The setting counts only for the note windows; in pro mode the to-do list opens whatever it
    // says.
    if (!IsProMode() && !IsStatisticShown()) return Report(done, false, u"今日待办便签已隐藏");
  } else if (!IsTodoInboxNote(note)) {
    return Report(done, false, u"内部错误");
  }
  if (IsTeamNoteIdInfoEx(note) && IsSignedOut()) {
    ZP_OPEN(ShowLoginPrompt, nullptr,
            nbase::FormatWideString(u"%s，需登录状态才可使用", u"团队便签"));
    return Report(done, false, u"请先登录");
  }
  if (IsProMode()) {
    ShowNoteInMainForm(note);
    return Report(done, true, u"操作成功");
  }
  NoteFormManager& manager = NoteFormManager::GetInstance();
  // The window is searched first because EnsureNoteForm also answers false for a note that already
  // has one.
  if (!manager.FindFormOfNote(note) && !EnsureNoteForm(note)) {
    return Report(done, false, u"显示便签失败");
  }
  // Looked up again because a window may just have been made or switched. If none holds the note
  // yet, the lines below are skipped and the answer is still success.
  NoteFormBase* form = manager.FindFormOfNote(note);
  // Without activate, the note is selected in its window but the window is neither revealed nor
  // brought forward, so the user's current window keeps the focus.
  if (form && activate) {
    form->Reveal();
    form->hidden_by_toggle = false;
    form->GetNoteWindow()->ActiveWindow();
  }
  if (form) form->SelectNote(note);
  Report(done, true, u"操作成功");
}

void OpenNote(const NoteIdInfoExType& note, bool activate, const ResultCallback& done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!note.is_virtual) {
    NoteDataRecord data;
    if (!GetNoteData(note.note, &data)) return Report(done, false, u"该便签已经不存在");
    // The common case: a visible note needs no change and is shown at once.
    if (IsSettingOn(data.visibility)) return ShowNoteWindow(note, activate, done);
    // The data layer opens the note again once it is visible; a note that
    // is still hidden then must not start another round.
    if (IsBeingMadeVisible(note.note)) return ShowNoteWindow(note, activate, done);
    // Set before the change is requested, since the data layer can call back into OpenNote while
    // it is being made. That inner call finds the mark and goes to ShowNoteWindow, which shows the
    // note if it is visible by then and otherwise refuses.
    SetBeingMadeVisible(note.note, true);
    ModifyNoteVisibility(note.note, true,
                         [note, activate, done](bool ok, const std::u16string& message) {
                           // Removed before success or failure is looked at; a mark left after a
                           // failure would stop later calls from trying to unhide the note again.
                           SetBeingMadeVisible(note.note, false);
                           if (!ok) return Report(done, false, message);
                           ShowNoteWindow(note, activate, done);
                         });
    return;
  }
  if (IsVirtualTodoListNote(note)) {
    if (!IsProMode() && !IsStatisticShown()) {
      GlobalConfig::GetInstance().SetStatisticTodoNoteShow(true);
      return;
    }
    return ShowNoteWindow(note, activate, done);
  }
  if (IsTodoInboxNote(note)) return ShowNoteWindow(note, activate, done);
  Report(done, false, u"内部错误");
}

void OpenNoteById(const NoteIdInfoType& note, bool activate, const ResultCallback& done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType ex;
  ex.note = note;
  OpenNote(ex, activate, done);
}

void PutCaretInNewNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType ex;
  ex.note = note;
  NoteFormBusinessBase* form = nullptr;
  if (IsProMode()) {
    form = dynamic_cast<NoteFormBusinessBase*>(FindMainFormUpdate());
  } else {
    form = dynamic_cast<NoteFormBusinessBase*>(NoteFormManager::GetInstance().FindFormOfNote(ex));
  }
  // The caret is placed only if the new note is the one shown now. If the user has moved on to
  // another note, stealing the caret would send their typing to the wrong place.
  if (!form || !NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), ex)) return;
  ui::RichEdit* text = form->GetContentRichEdit();
  ScaleFormBase* window = form->GetOwnerWindow();
  if (!text || !text->IsVisible() || !window) return;
  // The window is activated before the caret is placed, because keys reach the text only in an
  // active window.
  window->ActiveWindow();
  form->TakeCaretInContent();
}

void OpenNoteOfItem(const ItemIdInfoExType& item, const ResultCallback& done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  // Only to-do, remind and time-axis items are looked up in a note; other kinds are refused before
  // any read.
  if (item.note_type != c.note_type_todo && item.note_type != c.note_type_remind &&
      item.note_type != c.note_type_timeaxis) {
    return Report(done, false, u"内部错误");
  }
  NoteIdInfoExType note;
  if (!GetItemNoteIdInfoEx(item, &note)) return Report(done, false, kReadFailed);
  // The item is selected in the answer and not right after the call, because a hidden note first
  // has to be made visible and its window may not exist until then. Item and note are captured by
  // value for the same reason.
  OpenNote(note, true, [item, note, done](bool ok, const std::u16string& message) {
    if (!ok) return Report(done, false, message);
    if (IsProMode()) {
      if (MainFormUpdateBase* main_form = FindMainFormUpdate()) {
        main_form->SelectItemOfShownNote(item);
      }
    } else {
      // Each note window is offered the item, and then the window of the item's note is asked to
      // shake so that the user finds it.
      NoteFormManager::GetInstance().ForEachNoteForm(
          [&item](NoteFormBase* form) { form->SelectItem(item); });
      ShakeNoteFormOfNote(note);
    }
    Report(done, true, message);
  });
}

void ShowCollectionInWindows(const CollectionIdInfoType& collection) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) return ShowCollectionInMainForm(collection);
  NoteFormManager& manager = NoteFormManager::GetInstance();
  if (manager.IsEmpty()) GlobalConfig::GetInstance().SetStatisticTodoNoteShow(true);
  // The reference capture relies on ForEachNoteForm calling back before it returns.
  manager.ForEachNoteForm([&collection](NoteFormBase* form) { form->ShowCollection(collection); });
}

static void ShowMainWindowView(const std::u16string& option) {
  // The views belong to the main window, so the stored mode is switched to pro before that window
  // is shown. The switch is a setting and stays after the view has been opened.
  if (!IsProMode()) GlobalConfig::GetInstance().SetNoteFormMode(gAppConstants->note_form_mode_pro);
  ShowMainForm();
  // Looked up after ShowMainForm, which may only now have created the window.
  if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->SelectModuleOption(option);
}

void ShowMainWindowCalendar() { ShowMainWindowView(u"ob_note_type_calendar"); }

void ShowMainWindowQuadrant() { ShowMainWindowView(u"ob_note_type_quadrant"); }

void RebuildCombinedNoteForms() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) {
    MainFormUpdateBase* main_form = FindMainFormUpdate();
    if (main_form && main_form->IsNoteListShown()) main_form->ReloadCurrentNote();
    return;
  }
  // Windows that do not fit the current setting are told to close before the notes are read; the
  // reopening functions below wait for them to go.
  NoteFormManager::GetInstance().CloseUnfitCombinedForms();
  if (IsSuperCombinedOn()) {
    CollectionIdInfoType collection;
    std::u16string kind;
    std::vector<NoteIdInfoExType> notes;
    if (!ReadSuperCombinedNotes(&collection, &kind, &notes)) {
      return ShowTrayBalloon(kReadFailed);
    }
    // The first note of the list is opened in the new window. With an empty list a default note is
    // passed along, and the false flag keeps it unused.
    ReopenSuperCombinedNoteForm(!notes.empty(), notes.empty() ? NoteIdInfoExType() : notes[0]);
    return;
  }
  for (const std::u16string& kind : NoteKindKeys()) {
    CollectionIdInfoType collection;
    std::vector<NoteIdInfoExType> notes;
    if (!ReadTypeCombinedNotes(kind, &collection, &notes)) {
      ShowTrayBalloon(kReadFailed);
      // A kind that cannot be read is reported and skipped, so the windows of the other kinds
      // still come back.
      continue;
    }
    ReopenTypeCombinedNoteForm(kind, !notes.empty(), notes.empty() ? NoteIdInfoExType() : notes[0]);
  }
}

void RebuildCombinedNoteFormsForNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) return;
  NoteFormManager::GetInstance().CloseUnfitCombinedForms();
  if (IsSuperCombinedOn()) return ReopenSuperCombinedNoteForm(true, note);
  const std::u16string note_kind = NoteEntryKind(note);
  for (const std::u16string& kind : NoteKindKeys()) {
    // Every kind's window is reopened if needed, but the note is opened in one only: if it is of
    // the second kind in the list, just the second call passes true.
    ReopenTypeCombinedNoteForm(kind, kind == note_kind, note);
  }
}

void ShakeNoteFormOfNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) return;
  NoteFormBase* form = NoteFormManager::GetInstance().FindFormOfNote(note);
  NoteFormEdgeBase* edge = form ? form->GetEdgeBase() : nullptr;
  // Only an idle window is asked to shake. One that is already waiting to shake or in another
  // shake state is left alone, so repeated calls do not restart it.
  if (edge && edge->shake == u"none") edge->shake = u"required";
}

void ShakeNoteFormOfNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteIdInfoExType ex;
  ex.note = note;
  ShakeNoteFormOfNote(ex);
}

void RefreshAllWindows() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->RefreshShownView();
  } else {
    NoteFormManager::GetInstance().ForEachNoteForm([](NoteFormBase* form) { form->RefreshAll(); });
  }
  // The contacts and note manage windows are refreshed in both modes. Each opener is tested first
  // because it may not have been set.
  if (GetWindowOpeners().RefreshContactsManageForm) GetWindowOpeners().RefreshContactsManageForm();
  if (GetWindowOpeners().RefreshNoteManageForm) GetWindowOpeners().RefreshNoteManageForm();
}

void RefreshMainWindowNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsProMode()) return NoteFormManager::GetInstance().ForEachNoteFormRefresh();
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  // While the main window shows another view there is no note to reload, so nothing is done.
  if (main_form && main_form->IsNoteListShown()) main_form->ReloadCurrentNote();
}

void RefreshMainWindowCollectionsAndNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsProMode()) return NoteFormManager::GetInstance().ForEachNoteFormRefresh();
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (!main_form || !main_form->IsNoteListShown()) return;
  main_form->ReloadNoteList();
  // The list is reloaded before the note, since the note shown depends on it. Whether the list is
  // shown is asked again because the reload may have changed the view.
  if (main_form->IsNoteListShown()) main_form->ReloadCurrentNote();
}

void RefreshMainWindowCalendar() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsProMode()) return;
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  // Reloads only a calendar that is on screen. Outside pro mode the function has already returned,
  // as the view belongs to the main window.
  if (main_form && main_form->IsCalendarViewShown()) main_form->ReloadCalendarView();
}

void RefreshMainWindowQuadrant() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsProMode()) return;
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (main_form && main_form->IsQuadrantViewShown()) main_form->ReloadQuadrantView();
}

// Tells the windows that the to-do statistics note changed. A to-do list note that a window
// already holds is reported directly; otherwise the today note of the collection in use is worked
// out and reported.
void RefreshTodoStatisticNote() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsProMode()) return;
  NoteFormManager& manager = NoteFormManager::GetInstance();
  NoteIdInfoExType first;
  if (manager.FindTodoVirtualListNote(&first)) return NotifyNoteExChanged(first);
  CollectionIdInfoType collection;
  NoteFormBase* form = manager.FindCombinedForm();
  if (!form) form = manager.FindTypeCombinedForm(gAppConstants->note_type_todo);
  // The collection shown in the combined or to-do window comes first. The stored selection is read
  // only when no such window is open or it has no current collection.
  if (!form || !form->GetCurrentCollectionEntry(&collection)) {
    std::u16string kind;
    GetCombinedWindowSelectedCollection(
        IsSuperCombinedOn() ? SuperCombinedKey() : TypeCombinedKey(gAppConstants->note_type_todo),
        &collection, &kind);
  }
  CollectionIdInfoType checked = collection;
  // If the collection no longer exists there is no today note to report, and the function ends
  // quietly.
  if (!NormalizeCollectionId(&checked)) return;
  NoteIdInfoExType today;
  // A team collection passes its team's id, so the note reported is that team's today list and not
  // the personal one.
  MakeTodoTodayNoteIdInfoEx(collection.is_team ? collection.team_id : u"", &today);
  NotifyNoteExChanged(today);
}

void ShowOwnBalloon(const std::u16string& title, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  constexpr int kOwnBalloonWidth = 320;
  // In microseconds: 8 * 1000 * 1000 is 8 seconds.
  constexpr int64_t kOwnBalloonMicros = 8 * 1000 * 1000;
  // Never destroyed: at exit the window kit and the UI thread's number are
  // gone before static destructors run.
  static ui::ToolTip* const balloon = new ui::ToolTip();
  static int notices = 0;  // only the last notice's timer hides the balloon
  ui::MonitorInfo monitor;
  ui::GetMonitorInfo(ui::MonitorFromPoint(ui::UiPoint{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // The width follows the scale given to new windows: 320 at 150 percent becomes 480 pixels.
  const int scale = GetNewWindowScale();
  // Asked for below the corner, the tip goes above it, inside the work area.
  balloon->Show(nullptr, scale, title.empty() ? text : title + u"\n" + text,
                ui::MulDiv(kOwnBalloonWidth, scale, 100),
                ui::UiPoint{monitor.work.right, monitor.work.bottom});
  const int shown = ++notices;
  nbase::PostDelayedTaskToCurrentThread(
      [shown] {
        // Each notice keeps the number it was shown with. If a second notice comes 5 seconds after
        // the first, the first timer fires at 8 seconds with number 1 while the counter is 2 and
        // does nothing; the second hides the balloon at 13 seconds, so the newer text gets its
        // full time.
        if (notices == shown) balloon->Hide();
      },
      nbase::TimeDelta::FromMicroseconds(kOwnBalloonMicros));
}

}  // namespace zettrapad
