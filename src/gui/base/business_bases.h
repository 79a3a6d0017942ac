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
#include <vector>

#include "kit/base/callback.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace ui {
class RichEdit;
}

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
  void StartManualSync();
  void ShowNoteManageWindow();
  void ShowNoteShareManageWindow();
  void ShowContactsManageWindow(const std::u16string& team_id);
  void ShowRecycleWindow();
  void ShowContactUsSetting();
  void ShowNoticeCenterWindow();
  void ShowUpdateWindow();
  void ShowAboutWindow();
  // The image file dialog; the picked picture becomes the avatar.
  void SelectImageFiles();
  void OnAvatarFilesSelected(bool ok, const std::vector<std::u16string>& files,
                             const std::u16string& user_id);
  void OnAvatarUploaded(bool ok, const std::u16string& message);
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
  // Creates |dialog| over the owner and shows it fake-modal.
  template <class Dialog>
  void ShowOwnedConfirmation(Dialog* dialog) {
    if ((dialog = CreateOwnedDialog(dialog))) ShowOwnedDialog(dialog);
  }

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

  // Team operations; each checks the user's right in the team first.
  void ShowNewCreateTeamForm();
  void ShowNewJoinTeamForm();
  void ShowTeamCodeForm(const std::u16string& team_id);
  void ShowTeamCodeFormB(const std::u16string& team_id);
  void ShowRenameTeamForm(const std::u16string& team_id);
  void ShowModifyTeamDefaultRoleForm(const std::u16string& team_id);
  void TransferTeam(const std::u16string& team_id);
  void QuitTeam(const std::u16string& team_id);
  void DeleteTeam(const std::u16string& team_id);
  void DisbandTeam(const std::u16string& team_id);
  // An empty |callback| shows failures as tips.
  void ModifyCrewRole(const std::u16string& crew_id, const std::u16string& role,
                      ResultCallback callback);
  void RemoveCrews(const std::u16string& team_id, const std::vector<std::u16string>& crew_ids,
                   ResultCallback callback);

 protected:
  bool CheckTeam(int32_t kind, const std::u16string& team_id);
  void OnDeleteTeamSelection(int selection, const std::u16string& team_id);
  void OnDisbandTeamSelection(int selection, const std::u16string& team_id);
  void DoQuitTeam(const std::u16string& team_id);
  void OnTransferCrewChosen(const std::u16string& crew_id, const std::u16string& team_id);
  void DoTransferTeam(const std::u16string& crew_id, const std::u16string& team_id);
  void DoRemoveCrews(bool store, const std::u16string& value, ResultCallback callback,
                     const std::u16string& team_id, const std::vector<std::u16string>& crew_ids);
  void OpenTeamCodeForm(const std::u16string& team_id, bool copy);
  void OpenModifyTeamDefaultRoleForm(const std::u16string& team_id);
  // Reads the never-show value of |type_key| and runs |step| with
  // (never_show, value) at once or after the confirmation |ask| shows.
  void RunUnlessNeverShow(const std::u16string& type_key,
                          const std::function<void(NeverShowConfirmed)>& ask,
                          const NeverShowConfirmed& step);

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
  void ExportCollection(const CollectionIdInfoType& collection);
  void MoveFolder(const FolderIdInfoType& folder, const FolderIdInfoType& target);
  void DeleteFolder(const FolderIdInfoType& folder);
  void DisbandFolder(const FolderIdInfoType& folder);
  void OnDeleteFolderSelection(int selection, const FolderIdInfoType& folder);
  void OnDisbandFolderSelection(int selection, const FolderIdInfoType& folder);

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
  // False (after the tip) when the fixed state was not stored.
  bool ChangeNoteWindowFixed(const NoteFormIdInfoType& key, bool fixed);
  void ShowNoteShareForm(const NoteIdInfoExType& ex);
  void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool reversed);

  // Drafts of normal notes and to-do items.
  void ShowNoteOriginal(const NoteIdInfoType& note);
  void ShowTodoItemOriginal(const ItemIdInfoType& item);
  void DiscardNoteDraft(const NoteIdInfoType& note);
  void DoDiscardNoteDraft(const NoteIdInfoType& note);
  void DiscardTodoItemDraft(const ItemIdInfoType& item);
  void DoDiscardTodoItemDraft(const ItemIdInfoType& item);
  void RetryNoteDraftUpload(const NoteIdInfoType& note);
  void RetryTodoItemDraftUpload(const ItemIdInfoType& item);

  // Display switches of the to-do lists.
  void CloseStatisticTodoDisplay(bool ask);
  void OnCloseStatisticTodoDisplayConfirmed();
  void CloseTodoBoxDisplay();
  void OnCloseTodoBoxDisplayConfirmed();

  // Items (each kind is a note kind key: to-do, remind, time-axis).
  void ShowItemCreateForm();
  void ShowTodoItemCreateFormForDate(const ItemSettingPartA& filter, const DateIdInfo& date);
  void ShowTodoItemCreateFormForPriority(const ItemSettingPartB& filter,
                                         const std::u16string& priority);
  void ShowItemSortForm();
  void EditItem(const ItemIdInfoExType& item, const DateIdInfo& date);
  // With |place|, the window opens at |point| (screen), kept on the owner's
  // monitor.
  void ShowItemDetailOrModifyForm(const ItemIdInfoExType& item, const DateIdInfo& date, bool place,
                                  ui::UiPoint point);
  void ShowTodoItemRepeatForm(const ItemIdInfoExType& item);
  void ShowItemRemindSettings(const ItemIdInfoExType& item);
  void ShowAssignUsersMenu(const ItemIdInfoExType& item);
  // |user_ids|: the chosen members, comma-separated.
  void OnAssignUsersChosen(const ItemIdInfoType& item, const std::u16string& user_ids);
  void TopItem(const ItemIdInfoExType& item);
  void TopItems(const std::vector<ItemIdInfoExType>& items);
  void SetItemPriority(const ItemIdInfoExType& item, const std::u16string& priority);
  // |items| in their new order, first on top.
  void SortItems(const NoteIdInfoExType& note, const std::vector<ItemIdInfoType>& items);
  void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& item);
  void CopyItemContent(const ItemIdInfoExType& item);
  void RemoveItem(const ItemIdInfoExType& item, bool ask);
  void RemoveItems(const std::vector<ItemIdInfoExType>& items, bool ask);
  void DeleteItems(const std::u16string& kind, const std::vector<ItemIdInfoType>& items);
  void RemoveDoneItems(const NoteIdInfoExType& note);
  // Done and abandoned to-do items of |first| to |last| into a spreadsheet in
  // |folder|; an empty |team_id| is the personal scope.
  void ExportDoneTodoItems(const std::u16string& team_id, const DateIdInfo& first,
                           const DateIdInfo& last, const std::u16string& folder);
  void OnRemoveDoneItemsConfirmed(const NoteIdInfoExType& note);

  // Completing and abandoning to-do items, and taking that back.
  void DoTodoItem(const ItemIdInfoExType& item, bool abandon);
  void DoFilteredTodoItem(const ItemIdInfoExType& item, const ItemSettingPartB& filter,
                          bool abandon);
  void DoTodoItemOnDate(const ItemIdInfoExType& item, const DateIdInfo& date,
                        const ItemSettingPartA& filter, bool abandon);
  void UndoItemCompletion(const ItemIdInfoExType& item);
  void DoTodoItemPendingOccurrence(const ItemIdInfoExType& item, bool abandon);
  void RunTodoItemDo(bool skip, const ItemIdInfoType& item, const DateIdInfo& date, bool abandon);
  void OnDoBeforeRepeatDayConfirmed(bool suppress, const std::u16string& value,
                                    const ItemIdInfoType& item, const DateIdInfo& date,
                                    bool abandon);
  void OnTodoItemDoResult(bool ok, const std::u16string& message);

  // The tracked item editor: while the flag is set, opening an item editor
  // of another window id closes the one opened before.
  void SetClosePreviousEditor(bool on) { close_previous_editor_ = on; }
  // Runs |open| for the editor window |window_id| under the tracked-editor
  // rule; |open| answers the window it opened or nullptr.
  ui::Window* OpenTrackedEditor(const std::u16string& window_id,
                                const std::function<ui::Window*()>& open);
  void CloseTrackedChildDialog();

 protected:
  // Check of note operation |kind| for |ex|; false stops the operation.
  bool CheckNote(int32_t kind, const NoteIdInfoExType& ex);
  void AskTodoNoteItemLoss(const std::u16string& first_line, nbase::StdClosure on_confirmed);
  // Done items beyond the limit a copy keeps: asks, else runs |act| at once.
  void ActUnlessTooManyDoneItems(const NoteIdInfoType& note, const std::u16string& first_line,
                                 nbase::StdClosure act);
  NoteResultCallback WeakEndLoadingShowFailureForNote();
  // Where a removed folder's content goes, as the removal dialogs say it
  // (|top_template| for a top folder); false after a read failure was shown.
  bool FolderRemovalTips(const FolderIdInfoType& folder, const char16_t* top_template,
                         const char16_t* sub_tips, std::u16string* tips);
  // The check of removal |kind|, the folder's notes and the dialog's tips;
  // false stops the removal (a root, a refusal, a read failure).
  bool PrepareFolderRemoval(int32_t kind, const FolderIdInfoType& folder,
                            const char16_t* top_template, const char16_t* sub_tips, bool* has_notes,
                            std::u16string* tips);
  // Item operation |kind| of |item|; false stops the operation.
  bool CheckItem(int32_t kind, const ItemIdInfoExType& item);
  bool CheckItemRequest(const ItemOperationInfoType& request);

 private:
  std::u16string tracked_editor_class_;
  std::u16string tracked_editor_id_;
  bool close_previous_editor_ = false;
};

// Plays the completion sound; tests replace the player (nullptr restores it).
void SetTodoDoneSoundPlayerForTesting(std::function<void(const std::string& path)> player);

}  // namespace zettrapad

// The note-editing base builds on the bases above.
#include "src/gui/base/note_form_business_base.h"  // IWYU pragma: export
