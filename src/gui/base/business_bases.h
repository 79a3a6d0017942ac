// The business bases of the windows: every operation a window starts on
// folders, notes and items runs here as check, read, confirmation, action,
// result. The bases know the window only through its hooks.
//
//   AppFormBaseBusinessBase   hooks 0-4, the message context, openers
//   AppFormTeamBusinessBase   the failure handlers
//   AppFormAllBusinessBase    hooks 5-6, folder, note, item operations
//   NoteFormBusinessBase      the note-holding windows
//
// Every closure an operation binds to the window (result handlers, dialog
// answers, message sinks) is a weak callback of the window's one
// `nbase::SupportWeakCallback`: what arrives after the window is gone is
// dropped. Outcomes reach the user through ShowTip, ShowLoading, a dialog or
// the change notifications; no operation returns one.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

#include "kit/base/callback.h"
#include "src/core/id_info.h"
#include "src/gui/base/reconfirm_forms.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// The key of an open note window.
using NoteFormIdInfoType = NoteWindowKey;

// Seconds since 1970 as the operations read them (the import rate limit);
// tests replace the source (nullptr restores the system clock).
int64_t WindowWallSeconds();
void SetWindowWallSecondsForTesting(std::function<int64_t()> source);

class AppFormBaseBusinessBase : public virtual nbase::SupportWeakCallback {
 public:
  ~AppFormBaseBusinessBase() override = default;

  // 0: the window that owns dialogs; nullptr for none (no parent, no
  // monitor, scale 100).
  virtual ScaleFormBase* GetOwnerWindow() = 0;
  // 1: a short message to the user.
  virtual void ShowTip(const std::u16string& text) = 0;
  // 2: an operation that turns it on always turns it off in its result.
  virtual void ShowLoading(bool on) = 0;
  // 3, 4: around a confirmation dialog an operation opened.
  virtual void OnChildDialogOpened() = 0;
  virtual void OnChildDialogClosed() = 0;

  MessageContext MakeMessageContext();
  int GetOwnerScale();
  HMONITOR GetOwnerMonitor();

  // Switches the display mode, then opens |ref|'s note when it still exists.
  void SwitchToProModeAndOpenNote(const NoteRefInfoType& ref);
  void SwitchToClassicModeAndOpenNote(const NoteRefInfoType& ref);
  static void RequestLogout();
  static void RequestQuit();
  void ShowNoteManageWindow();
  void ShowSettingWindow();
  void ShowTodoSetting();
  void ShowTextSetting();
  void ShowLoginDeviceSetting();
  static void OpenHelpPage();

 protected:
  // Creates |dialog| over the owner at the owner's scale, centred; nullptr
  // (the kit deletes the object) when its window cannot be made.
  template <class Dialog>
  Dialog* CreateOwnedDialog(Dialog* dialog) {
    ScaleFormBase* owner = GetOwnerWindow();
    if (!dialog->Create(GetOwnerScale(), owner ? owner->GetHWND() : nullptr, u"", kDialogStyle,
                        kDialogExStyle, true)) {
      return nullptr;
    }
    dialog->CenterWindow();
    return dialog;
  }
  // Shows |dialog| fake-modal: the owner stays disabled until it closes.
  void ShowOwnedDialog(ui::Window* dialog);
  // A general question (or, without |show_cancel|, a notice).
  void ShowCommonReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                           bool show_cancel, nbase::StdClosure on_confirmed);
  nbase::StdClosure WeakOpened();
  nbase::StdClosure WeakClosed();
  // |action| bound weakly to this window.
  nbase::StdClosure Weak(nbase::StdClosure action);
  // Posts |action| weakly to the UI thread.
  void PostWeak(nbase::StdClosure action);

  static constexpr UINT kDialogStyle = 0x00CE0000;
  static constexpr UINT kDialogExStyle = 0x00000080;  // WS_EX_TOOLWINDOW

 private:
  void SwitchModeAndOpenNote(const std::u16string& mode, const NoteRefInfoType& ref);
};

class AppFormTeamBusinessBase : public AppFormBaseBusinessBase {
 public:
  // Result handlers, handed to the data layer as weak callbacks.
  void ShowFailureTip(bool ok, const std::u16string& message);
  void EndLoadingShowFailure(bool ok, const std::u16string& message);

 protected:
  std::function<void(bool, const std::u16string&)> WeakShowFailureTip();
  std::function<void(bool, const std::u16string&)> WeakEndLoadingShowFailure();
};

class AppFormAllBusinessBase : public AppFormTeamBusinessBase {
 public:
  // 5: the collection the window shows.
  virtual CollectionIdInfoType GetCurrentCollectionId() = 0;
  // 6: the current note; a none reference makes the operations that start
  // from it do nothing.
  virtual NoteRefInfoType GetCurrentNoteRef() = 0;

  void EndLoadingShowResult(bool ok, const std::u16string& message);

  // Folders and collections.
  void ShowImportForm(const CollectionIdInfoType& collection);
  void ShowFolderNewForm(const CollectionIdInfoType& collection);
  void ShowFolderRenameForm(const FolderIdInfoType& folder);

  // Notes.
  void CreateNote(const std::u16string& kind_key, bool single_show, bool shake);
  void MoveNoteToCollection(const FolderIdInfoType& target, const NoteIdInfoType& note);
  void DoMoveNoteToCollection(const FolderIdInfoType& target, const NoteIdInfoType& note);
  void CopyNoteToCollection(const FolderIdInfoType& target, const NoteIdInfoType& note);
  void DoCopyNoteToCollection(const FolderIdInfoType& target, const NoteIdInfoType& note);
  void CreateNoteCopy(const NoteIdInfoExType& ex);
  void DoCreateNoteCopy(const NoteIdInfoType& note);
  void ShowNoteRenameForm(const NoteIdInfoExType& ex);
  void SetNotePrivate(const NoteIdInfoExType& ex, bool make_private);
  void DoSetNotePrivate(const NoteIdInfoType& note, bool make_private);
  void SetNoteTop(const NoteIdInfoExType& ex, bool top);
  void HideNote(const NoteIdInfoExType& ex);
  void OnHideNoteConfirmed(bool never_show, const std::u16string& value,
                           const NoteIdInfoType& note);
  void UnhideNote(const NoteIdInfoExType& ex);
  void RemoveNote(const NoteIdInfoExType& ex);
  void DoRemoveNote(const NoteIdInfoType& note);
  void ExportNote(const NoteIdInfoExType& ex);
  void ShowNoteBackups(const NoteIdInfoExType& ex);
  void ChangeNoteSingleShow(const NoteIdInfoType& note, bool single);
  void ChangeNoteWindowFixed(const NoteFormIdInfoType& key, bool fixed);

  // Display switches of the to-do lists.
  void CloseStatisticTodoDisplay(bool ask);
  void OnCloseStatisticTodoDisplayConfirmed();
  void CloseTodoBoxDisplay();
  void OnCloseTodoBoxDisplayConfirmed();

  // The tracked item editor: while the flag is set, opening an item editor
  // of another window id closes the one opened before.
  void SetClosePreviousEditor(bool on) { close_previous_editor_ = on; }
  // Runs |open| for the editor window |window_id| under the tracked-editor
  // rule; |open| answers the window it opened or nullptr.
  void OpenTrackedEditor(const std::u16string& window_id,
                         const std::function<ui::Window*()>& open);
  void CloseTrackedChildDialog();

 protected:
  // Check of note operation |kind| for |ex|; false stops the operation.
  bool CheckNote(int32_t kind, const NoteIdInfoExType& ex);
  // Reads the never-show value of |type_key| and runs |step| with
  // (never_show, value) at once or after the confirmation |ask| shows.
  void RunUnlessNeverShow(const std::u16string& type_key,
                          const std::function<void(NeverShowConfirmed)>& ask,
                          const NeverShowConfirmed& step);
  void AskTodoNoteItemLoss(const std::u16string& first_line, nbase::StdClosure on_confirmed);
  // Done items beyond the limit a copy keeps: asks, else runs |act| at once.
  void ActUnlessTooManyDoneItems(const NoteIdInfoType& note, const std::u16string& first_line,
                                 nbase::StdClosure act);
  NoteResultCallback WeakEndLoadingShowFailureForNote();

 private:
  std::u16string tracked_editor_class_;
  std::u16string tracked_editor_id_;
  bool close_previous_editor_ = false;
};

class NoteFormBusinessBase : public AppFormAllBusinessBase {};

}  // namespace zettrapad
