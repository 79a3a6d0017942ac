#include "src/gui/base/window_hooks.h"

#include <algorithm>

#include "kit/ui/window/windows_manager.h"
#include "src/app/config/config_window_hooks.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/notify_dispatch.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/window_names.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/main/main_form_update_base.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note_rename/rename_form_base.h"
#include "src/gui/priority_rename/priority_rename_form.h"
#include "src/gui/prompt/prompt_forms.h"
#include "src/gui/reconfirm/reconfirm_openers.h"
#include "src/gui/theme/theme_colors.h"
#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/decision/decision_window_hooks.h"

namespace zettrapad {
namespace {

void CloseAllNoteForms() {
  NoteFormManager& manager = NoteFormManager::GetInstance();
  for (NoteFormBase* form : manager.GetForms()) manager.CloseNoteForm(form->GetWindowKey());
}

class WindowConfigHooks : public ConfigWindowHooks {
 public:
  bool IsMainFormOpen() override { return FindMainFormWindow() != nullptr; }
  bool IsMainFormNoteListShown() override {
    MainFormUpdateBase* main_form = FindMainFormUpdate();
    return main_form && main_form->IsNoteListShown();
  }
  void ReloadMainFormNoteList() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->ReloadNoteList();
  }
  void ReloadMainFormCurrentNote() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->ReloadCurrentNote();
  }
  void FocusMainFormTitleLabel() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->FocusTitleLabel();
  }
  void CloseMainForm() override {
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->CloseMainWindow();
  }
  // Called when the mode changed: the note windows of the mode left close.
  void ForEachNoteFormRefresh() override {
    if (IsProMode()) return CloseAllNoteForms();
    NoteFormManager::GetInstance().ForEachNoteFormRefresh();
  }
  void ShowStartWindows() override { zettrapad::ShowStartWindows(); }
  void RefreshTodoStatisticNoteWindows() override { RefreshTodoStatisticNote(); }
  void RefreshMainWindowNotes() override { zettrapad::RefreshMainWindowNotes(); }
  void ShowTrayBalloon(std::u16string_view text) override {
    ZP_OPEN(ShowTrayBalloon, std::u16string(text));
  }
  bool IsBuiltInTheme(std::u16string_view name) override {
    return GetAppThemeTable().count(std::u16string(name)) != 0;
  }
};

class WindowDataHooks : public DataWindowHooks {
 public:
  void DispatchNotesChanged(const std::vector<NoteIdInfoExType>& notes) override {
    zettrapad::DispatchNotesChanged(notes);
  }
  void DispatchItemsChanged(const std::vector<ItemIdInfoExType>& items) override {
    zettrapad::DispatchItemsChanged(items);
  }
  void OpenNoteById(const NoteIdInfoType& note, bool reveal) override {
    zettrapad::OpenNoteById(note, reveal, ResultCallback());
  }
  void RequestNoteWindowShake(const NoteIdInfoType& note) override { ShakeNoteFormOfNote(note); }
  void RebuildAllNoteWindows() override { RebuildCombinedNoteForms(); }
  void RebuildNoteWindowsOfNote(const NoteIdInfoExType& note) override {
    RebuildCombinedNoteFormsForNote(note);
  }
  void ShowTrayBalloon(std::u16string_view text) override {
    ZP_OPEN(ShowTrayBalloon, std::u16string(text));
  }
  void RefreshAllWindows() override { zettrapad::RefreshAllWindows(); }
  void ShowSettingForm() override {
    zettrapad::RefreshAllWindows();
    if (MainFormUpdateBase* main_form = FindMainFormUpdate()) main_form->RefreshUserHeader();
  }
  void SelectCollectionInWindows(const CollectionIdInfoType& collection) override {
    ShowCollectionInWindows(collection);
  }
};

class WindowDecisionHooks : public DecisionWindowHooks {
 public:
  void CloseWindowsExcept(const std::vector<std::u16string>& keep) override {
    CloseAllNoteForms();
    for (nim_comp::WindowEx* window :
         nim_comp::WindowsManager::GetInstance()->GetAllWindows()) {
      if (std::find(keep.begin(), keep.end(), window->GetWindowId()) == keep.end()) {
        window->Close(1);
      }
    }
  }
  void ShowTrayBalloon(const std::u16string& text) override { ZP_OPEN(ShowTrayBalloon, text); }
  void ShowStartWindows() override { zettrapad::ShowStartWindows(); }
  void ShowReminderPopup(const std::u16string& note_type, const ItemIdInfoType& item,
                         const std::u16string& note_title,
                         const std::u16string& content) override {
    RemindFormManager::GetInstance().ShowRemindForm({{note_type, item}, note_title, content, {}});
  }

  // Confirmation dialogs and prompts of the business core.
  void ShowAbortWindow(const std::u16string& text, const std::u16string& detail) override {
    OpenAbortReconfirm(text, detail);
  }
  void ShowAppStartFailedWindow(const std::u16string& tips, const std::u16string& confirm_text,
                                std::function<void(bool download)> confirm,
                                std::function<void()> contact) override {
    OpenAppStartFailedReconfirm(tips, confirm_text, std::move(confirm), std::move(contact));
  }
  void ShowReloginWindow(const std::u16string& text) override { OpenReloginReconfirm(text); }
  void ShowCommonReconfirm(const std::u16string& tips, const std::u16string& confirm_text,
                           std::function<void()> on_confirmed) override {
    OpenCommonReconfirm(tips, confirm_text, std::move(on_confirmed));
  }
  void ShowMaxDevicePrompt(const MaxDevicePromptInfo& info) override {
    OpenMaxDevicePrompt(info.previous_user_id, info.previous_username, info.username,
                        info.password_way, info.password_way ? info.password : info.code,
                        info.remember_password, info.device_count);
  }
};

// The prompt windows of the permission checks' refusals.
class WindowPromptHooks : public LimitPromptHooks {
 public:
  void ShowLoginPrompt(HMONITOR monitor, const std::u16string& reason) override {
    ZP_OPEN(ShowLoginPrompt, monitor, reason);
  }
  void ShowTeamPrivilegePrompt(HMONITOR monitor, const std::u16string& required_role,
                               const std::u16string& user_role,
                               const std::u16string& team_id) override {
    ZP_OPEN(ShowTeamPrivilegePrompt, monitor, required_role, user_role, team_id);
  }
};

WindowPromptHooks& PromptHooks() {
  static WindowPromptHooks hooks;
  return hooks;
}

WindowConfigHooks& ConfigHooks() {
  static WindowConfigHooks hooks;
  return hooks;
}

WindowDataHooks& DataHooks() {
  static WindowDataHooks hooks;
  return hooks;
}

WindowDecisionHooks& DecisionHooks() {
  static WindowDecisionHooks hooks;
  return hooks;
}

}  // namespace

void InstallWindowHooks() {
  SetConfigWindowHooks(&ConfigHooks());
  SetDataWindowHooks(&DataHooks());
  SetDecisionWindowHooks(&DecisionHooks());
  SetLimitPromptHooks(&PromptHooks());
  // Confirmation dialogs, rename dialogs and prompts.
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowNoteFormKilledReconfirm = OpenNoteFormKilledReconfirm;
  openers.ShowClearAndReloadReconfirm = OpenClearAndReloadReconfirm;
  openers.ShowLoginPrompt = OpenLoginPrompt;
  openers.ShowTeamPrivilegePrompt = OpenTeamPrivilegePrompt;
  openers.ShowNoteRenameForm = OpenNoteRenameForm;
  openers.ShowPriorityRenameForm = OpenPriorityRenameForm;
  SetWindowOpeners(std::move(openers));
  NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
  SetFocusReturnWindows([] {
    std::vector<HWND> windows;
    for (NoteFormBase* form : NoteFormManager::GetInstance().GetForms()) {
      windows.push_back(form->GetNoteWindow()->GetHWND());
    }
    return windows;
  });
}

void UninstallWindowHooks() {
  SetConfigWindowHooks(nullptr);
  SetDataWindowHooks(nullptr);
  SetDecisionWindowHooks(nullptr);
  SetLimitPromptHooks(nullptr);
  NoteFormManager::GetInstance().SetFormCreator(nullptr);
  SetFocusReturnWindows(nullptr);
}

}  // namespace zettrapad
