// The window buttons, the collection and note-type pickers and the menus of
// a NoteForm. The menus open through the window openers; what a choice does
// is decided by the menu dispatch and carried out here.
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "src/core/app_constants.h"
#include "src/gui/base/note_entry_records.h"
#include "src/gui/base/note_menu_dispatch.h"
#include "src/gui/base/note_tabs.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/web_pages.h"
#include "src/gui/base/window_limit_checks.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note/note_todo_list.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/module/data/note_data/note_data.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

// The menu actions of one window, forwarded to its business bases.
class NoteForm::MenuActions : public NoteMenuActions {
 public:
  explicit MenuActions(NoteForm* form) : f_(form) {}

  void ShowLoginWindow() override { ZP_OPEN(ShowLoginForm, f_->GetOwnerMonitor()); }
  void ShowSettingWindow(const std::u16string& page) override {
    ZP_OPEN(ShowSettingForm, f_->GetOwnerMonitor(), page);
  }
  void SelectAvatarFiles() override { f_->SelectImageFiles(); }
  void OpenInProMode() override { f_->SwitchToProModeAndOpenNote(f_->GetCurrentNoteRef()); }
  void ShowShareManageWindow() override { f_->ShowNoteShareManageWindow(); }
  void ShowNoteManageWindow() override { f_->ShowNoteManageWindow(); }
  void ShowContactsWindow(const std::u16string& team_id) override {
    f_->ShowContactsManageWindow(team_id);
  }
  void StartSync() override { f_->StartManualSync(); }
  void ShowNoticeCenter() override { f_->ShowNoticeCenterWindow(); }
  void ShowRecycleWindow() override { f_->ShowRecycleWindow(); }
  void ShowImportForAllNotes() override {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    f_->ShowImportForm(all);
  }
  void ShowUseGuide() override { ZP_OPEN(ShowUseGuideForm, f_->GetOwnerMonitor()); }
  void OpenServicePage(bool second) override {
    const AppConstants& c = *gAppConstants;
    const std::string url = nbase::WideToUtf8(
        c.website_host + (second ? c.web_page_download_center1 : c.web_page_user_help_all));
    OpenWebPageOrTell(url);
  }
  void ShowUpdateWindow() override { f_->ShowUpdateWindow(); }
  void ShowAboutWindow() override { f_->ShowAboutWindow(); }
  void Logout() override { RequestLogout(); }
  void Quit() override { RequestQuit(); }
  void SetEdgeHideMode(const std::u16string& mode) override { f_->SetEdgeHideMode(mode); }
  void SetSuperCombined(bool on) override {
    if (!SetSuperCombinedEnabled(on, f_->GetCurrentNoteRef())) f_->ShowTip(u"修改失败");
  }
  void RenameNote(const NoteIdInfoExType& note) override { f_->ShowNoteRenameForm(note); }
  void SetSingleShow(const NoteIdInfoExType& note, bool single) override {
    f_->ChangeNoteSingleShow(note.note, single);
  }
  void HideVirtualList() override { f_->CloseStatisticTodoDisplay(true); }
  void SwitchStatisticListOff() override {
    f_->PostWeak([form = f_] { form->CloseStatisticTodoDisplay(false); });
  }
  void HideTodoBox() override { f_->CloseTodoBoxDisplay(); }
  void ShareNote(const NoteIdInfoExType& note) override { f_->ShowNoteShareForm(note); }
  void HideNote(const NoteIdInfoExType& note) override { f_->HideNote(note); }
  void RemoveNote(const NoteIdInfoExType& note) override { f_->RemoveNote(note); }
  void SetPrivate(const NoteIdInfoExType& note, bool on) override { f_->SetNotePrivate(note, on); }
  void CopyNote(const NoteIdInfoExType& note) override { f_->CreateNoteCopy(note); }
  void ExportNote(const NoteIdInfoExType& note) override { f_->ExportNote(note); }
  void ShowBackups(const NoteIdInfoExType& note) override { f_->ShowNoteBackups(note); }
  void CreateTodoItem() override {
    if (NoteTodoList* rows = f_->GetTodoRows()) rows->CreateTodoItem();
  }
  void ShowItemCreateForm() override { f_->ShowItemCreateForm(); }
  void CreateNoteOfKind(const std::u16string& kind) override { f_->CreateNoteOfKind(kind); }
  void RunTeamOperation(const std::u16string& team_id, int value) override;
  void RunFolderOperation(const FolderIdInfoType& folder, int value) override;

 private:
  NoteForm* f_;
};

void NoteForm::MenuActions::RunTeamOperation(const std::u16string& team, int value) {
  switch (value) {
    case 0:
      f_->DeleteTeam(team);
      break;
    case 1:
      f_->DisbandTeam(team);
      break;
    case 2:
      f_->QuitTeam(team);
      break;
    case 3:
      f_->TransferTeam(team);
      break;
    case 4:
      f_->ShowTeamCodeForm(team);
      break;
    case 5:
      f_->ShowRenameTeamForm(team);
      break;
    case 6:
      f_->ShowTeamCodeFormB(team);
      break;
    case 7:
      f_->ShowContactsManageWindow(team);
      break;
    case 8:
      f_->ShowModifyTeamDefaultRoleForm(team);
      break;
    case 9:
      f_->ShowNewCreateTeamForm();
      break;
    case 10:
      f_->ShowNewJoinTeamForm();
      break;
    default:
      break;
  }
}

void NoteForm::MenuActions::RunFolderOperation(const FolderIdInfoType& folder, int value) {
  switch (value) {
    case 0:
      f_->DeleteFolder(folder);
      break;
    case 1:
      f_->DisbandFolder(folder);
      break;
    case 2:
      f_->ShowFolderRenameForm(folder);
      break;
    default:
      break;
  }
}

NoteMenuActions* NoteForm::Actions() {
  if (!menu_actions_) menu_actions_ = std::make_unique<MenuActions>(this);
  return menu_actions_.get();
}

void NoteForm::BindMenuHandlers() {
  const auto bind = [this](const char16_t* name, std::function<void(ui::Control*)> handler) {
    if (ui::Control* c = FindControl(name)) {
      c->AttachClick([handler](ui::EventArgs* args) {
        handler(args->pSender);
        return true;
      });
    }
  };
  bind(u"btn_pro_mode", [this](ui::Control*) { SwitchToProModeAndOpenNote(GetCurrentNoteRef()); });
  bind(u"btn_attach_note", [this](ui::Control*) { OnAttachNoteClick(); });
  bind(u"btn_new_container", [this](ui::Control* c) { OnNewContainerClick(c); });
  bind(u"btn_fix_container", [this](ui::Control*) { OnFixClick(true); });
  bind(u"btn_cancel_fix_container", [this](ui::Control*) { OnFixClick(false); });
  bind(u"btn_theme", [this](ui::Control* c) { OnThemeClick(c); });
  bind(u"btn_delete", [this](ui::Control*) { OnHideClick(); });
  bind(u"btn_main_menu", [this](ui::Control* c) { OnMainMenuClick(c); });
  bind(u"btn_create_item", [this](ui::Control*) { OnCreateItemClick(); });
  bind(u"bb_collection", [this](ui::Control* c) { OnCollectionClick(c); });
  bind(u"bb_note_type", [this](ui::Control* c) { OnNoteTypeClick(c); });
}

void NoteForm::OnAttachNoteClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (key_.is_super_combined || key_.is_type_combined) return;
  ChangeNoteSingleShow(key_.note, false);
}

void NoteForm::OnFixClick(bool pin) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ChangeNoteWindowFixed(key_, pin)) ApplyPinState(pin);
}

void NoteForm::OnThemeClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) {
    ShowNoteFormTip(u"当前没有可设置的便签");
    return;
  }
  ui::UiPoint point = MenuPointBelow(button);
  point.x -= 280;
  ShowThemeMenu(current_note_, true, false, point);
}

void NoteForm::OnHideClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) {
    ShowNoteFormTip(u"当前没有可隐藏的便签");
  } else if (current_note_.is_virtual) {
    ShowNoteFormTip(u"该便签不支持此功能");
  } else {
    HideNote(current_note_);
  }
}

void NoteForm::OnNewContainerClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string kind = no_note_ || current_note_.is_virtual ? u"" : CurrentKind();
  ZP_OPEN(ShowNoteFormNewMenu, MenuPointBelow(button), GetScalePercent(), kind,
          ToWeakCallback([this](int choice) {
            DispatchHeaderNewMenuChoice(choice, no_note_ ? nullptr : &current_note_, Actions());
          }),
          MenuHooks());
}

void NoteForm::OnCreateItemClick() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) return;
  const AppConstants& c = *gAppConstants;
  const std::u16string kind = CurrentKind();
  if (kind == c.note_type_todo) {
    if (!IsVirtualTodoListNote(current_note_)) Actions()->CreateTodoItem();
  } else if (kind == c.note_type_remind || kind == c.note_type_timeaxis) {
    ShowItemCreateForm();
  }
}

void NoteForm::OnMainMenuClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteMainMenuTarget target;
  target.is_none = no_note_;
  if (!no_note_) {
    target.note = current_note_;
    // The shown note must still read.
    NoteAppearanceInfo look;
    if (!GetNoteIdInfoExAppearance(current_note_, &look)) {
      ShowNoteFormTip(u"获取数据失败");
      return;
    }
  }
  target.signed_in = !Runtime::GetInstance().IsGuest();
  target.offline = !target.signed_in;
  std::u16string edge;
  GetNoteWindowEdgeHide(key_, &edge);
  WindowOpeners::FolderChoice move_to, copy_to;
  if (!no_note_ && !current_note_.is_virtual) {
    const NoteIdInfoType note = current_note_.note;
    move_to = ToWeakCallback(
        [this, note](const FolderIdInfoType& target) { MoveNoteToCollection(target, note); });
    copy_to = ToWeakCallback(
        [this, note](const FolderIdInfoType& target) { CopyNoteToCollection(target, note); });
  }
  ZP_OPEN(ShowNoteMainMenu, MenuPointBelow(button), GetScalePercent(), target,
          edge == gAppConstants->edge_hide_auto,
          ToWeakCallback([this, target](int value) { OnMainMenuChoice(value, target); }), move_to,
          copy_to, MenuHooks());
}

void NoteForm::OnMainMenuChoice(int value, const NoteMainMenuTarget& target) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DispatchNoteMainMenuChoice(value, target, Actions());
}

void NoteForm::SetEdgeHideMode(const std::u16string& mode) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!SetNoteWindowEdgeHide(key_, mode)) {
    ShowNoteFormTip(u"修改失败");
    return;
  }
  if (state != gAppConstants->edge_hide_none) state = gAppConstants->edge_hide_none;
}

void NoteForm::ShowNoteMenuAt(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (no_note_) return;
  CloseOpenItemMenu();
  // A statistic list has a menu of its own; others need their note to read.
  NoteEntryInfo selection;
  if ((!note.is_virtual || IsTodoInboxNote(note)) && !LoadBriefNoteMenuTarget(note, &selection)) {
    ShowNoteFormTip(u"获取数据失败");
    return;
  }
  ZP_OPEN(ShowNoteFormNoteMenu, GetScalePercent(), note,
          ToWeakCallback([this, note](int choice) { OnNoteMenuChoice(choice, note); }),
          ToWeakCallback([this, note](const FolderIdInfoType& target) {
            if (!note.is_virtual) MoveNoteToCollection(target, note.note);
          }),
          ToWeakCallback([this, note](const FolderIdInfoType& target) {
            if (!note.is_virtual) CopyNoteToCollection(target, note.note);
          }),
          MenuHooks());
}

void NoteForm::OnNoteMenuChoice(int choice, const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DispatchNoteMenuChoice(choice, note, Actions());
}

// Pickers.

void NoteForm::OnCollectionClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteFormCollectionMenuRequest request;
  if (!LoadCollectionsData(&request.collections)) {
    ShowNoteFormTip(u"获取数据失败");
    return;
  }
  request.marked = collection_;
  request.on_collection = ToWeakCallback(
      [this](const CollectionIdInfoType& c, int kind) { OnCollectionChoice(c, kind); });
  request.on_team = ToWeakCallback(
      [this](const std::u16string& team, int value) { Actions()->RunTeamOperation(team, value); });
  request.on_folder = ToWeakCallback(
      [this](const FolderIdInfoType& f, int value) { Actions()->RunFolderOperation(f, value); });
  request.on_move =
      ToWeakCallback([this](const FolderIdInfoType& target, const FolderIdInfoType& folder) {
        MoveFolder(folder, target);
      });
  request.check = [this](const LimitData::FolderOperationInfo& info) {
    return GetWindowLimitChecks().CheckFolderOperation(info, MakeMessageContext());
  };
  request.hooks = MenuHooks();
  ZP_OPEN(ShowNoteFormCollectionMenu, MenuPointBelow(button), GetScalePercent(), request);
}

void NoteForm::OnCollectionChoice(const CollectionIdInfoType& chosen, int kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CollectionIdInfoType collection = chosen;
  if (!NormalizeCollectionId(&collection)) {
    ShowNoteFormTip(u"获取数据失败");
    return;
  }
  switch (kind) {
    case 0:
      if (!SetCombinedWindowSelectedCollection(key_, collection, note_type_text_)) {
        ShowNoteFormTip(u"修改失败");
        return;
      }
      ShowCollectionAndType(collection, note_type_text_);
      break;
    case 1:
      ShowFolderNewForm(collection);
      break;
    case 2:
      ShowImportForm(collection);
      break;
    case 3:
      ExportCollection(collection);
      break;
    default:
      break;
  }
}

void NoteForm::OnNoteTypeClick(ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseOpenItemMenu();
  ZP_OPEN(ShowNoteTypeSelectMenu, MenuPointBelow(button), GetScalePercent(),
          ToWeakCallback([this](int choice) { OnNoteTypeChoice(choice); }), MenuHooks());
}

void NoteForm::OnNoteTypeChoice(int choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!key_.is_super_combined) return;
  const AppConstants& c = *gAppConstants;
  const std::u16string* types[] = {&c.kind_filter_all, &c.kind_filter_normal, &c.kind_filter_todo,
                                   &c.kind_filter_remind, &c.kind_filter_timeaxis};
  if (choice >= 0 && choice < 5) {
    if (!SetCombinedWindowSelectedCollection(key_, collection_, *types[choice])) {
      ShowNoteFormTip(u"修改失败");
      return;
    }
    ShowCollectionAndType(collection_, *types[choice]);
  } else if (choice == 5 || choice == 6) {
    PostWeak([choice] { choice == 5 ? ShowMainWindowCalendar() : ShowMainWindowQuadrant(); });
  }
}

void NoteForm::ShowCollectionAndType(const CollectionIdInfoType& collection,
                                     const std::u16string& type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<NoteIdInfoExType> notes;
  if (!CollectNotesOf(collection, type, kVisibleNotesOnly, kWithoutSingleShown, &notes)) {
    ShowNoteFormTip(u"获取数据失败");
    return;
  }
  ShowCollectionName(collection);
  SetNoteTypeLabel(type);
  notes_ = std::move(notes);
  no_note_ = true;
  if (!notes_.empty()) SetCurrentNote(notes_.front());
  ReloadNoteTheme();
  RebuildNoteTabs();
  SelectNoteTab();
  collection_ = collection;
  note_type_text_ = type;
}

void NoteForm::SetNoteTypeLabel(const std::u16string& type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* label = dynamic_cast<ui::Label*>(FindControl(u"label_note_type"));
  if (label) label->SetText(GetTypeDisplayText(type));
  if (ui::Control* button = FindControl(u"bb_note_type")) button->SetDataID(type);
}

}  // namespace zettrapad
