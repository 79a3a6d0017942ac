#include "src/gui/note_manage/note_manage_form.h"

#include <cstdlib>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/controls/virtual_list_box.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/password_mask.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/tree_rows.h"
#include "src/gui/base/window_openers.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

struct FilterOption {
  const char16_t* name;
  const char16_t* icon;  // + "_default", "_hover", "_select"
  const std::u16string AppConstants::*key;
};

const FilterOption kFilterOptions[] = {
    {u"ob_note_type_all", u"icon_note_type_all", &AppConstants::kind_filter_all},
    {u"ob_note_type_normal", u"icon_note_type_normal", &AppConstants::kind_filter_normal},
    {u"ob_note_type_todo", u"icon_note_type_todo", &AppConstants::kind_filter_todo},
    {u"ob_note_type_remind", u"icon_note_type_remind", &AppConstants::kind_filter_remind},
    {u"ob_note_type_timeaxis", u"icon_note_type_timeaxis", &AppConstants::kind_filter_timeaxis},
};

bool ListHolds(const std::vector<NoteListEntry>& notes, const NoteRefInfoType& ref) {
  if (ref.is_none) return notes.empty();
  for (const NoteListEntry& entry : notes) {
    if (NoteRefEqualsNoteId(ref, entry.note)) return true;
  }
  return false;
}

}  // namespace

NoteManageForm::NoteManageForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetNoteRefNone(&current_note_);
  ResetSelectionAndFilter();
}

void NoteManageForm::ResetSelectionAndFilter() {
  note_type_filter_ = gAppConstants->kind_filter_all;
  selection_ = NoteManageSelection();
}

void NoteManageForm::SetNoteTypeFilter(const std::u16string& key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  note_type_filter_ = key;
  ReloadNotes();
}

CollectionIdInfoType NoteManageForm::GetCurrentCollectionId() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!selection_.is_all) return selection_.collection_id;
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  return all;
}

void NoteManageForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(
        ui::kEventAll, ToWeakCallback([this](ui::EventArgs* args) { return OnWindowEvent(args); }));
  }
  BindFilterOptions();
  collections_ = dynamic_cast<ui::TreeView*>(FindControl(u"tv_collections"));
  briefs_ = dynamic_cast<ui::VirtualListBox*>(FindControl(u"tv_briefs"));
  for (ui::ScrollableBox* list :
       {static_cast<ui::ScrollableBox*>(collections_), static_cast<ui::ScrollableBox*>(briefs_)}) {
    if (list) list->SetVerScrollUnitPixels(list->GetVerScrollUnitPixels() * 2, false);
  }
  OnWindowControlClick(this, u"btn_min", [this] { Minimize(); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  if (ui::Control* loading = FindControl(u"vbox_loading")) loading->SetMargin({0, 0, 0, 0});
  BindMask();
  SetNoteRefNone(&current_note_);
  current_note_theme_ = NoteAppearanceInfo();
  ApplyTheme();
}

void NoteManageForm::BindFilterOptions() {
  for (const FilterOption& option : kFilterOptions) {
    ui::Control* control = FindControl(option.name);
    if (!control) continue;
    control->AttachMouseEnter(OnOptionHoverEnter);
    control->AttachMouseLeave(OnOptionHoverLeave);
    const std::u16string& key = (*gAppConstants).*(option.key);
    control->AttachSelect(ToWeakCallback([this, key](ui::EventArgs*) {
      SetNoteTypeFilter(key);
      return true;
    }));
  }
}

void NoteManageForm::BindMask() {
  mask_ = dynamic_cast<ui::Box*>(FindControl(u"box_private_mask"));
  if (!mask_) return;
  mask_->AttachButtonDown(ToWeakCallback([this](ui::EventArgs* args) {
    // A press on the mask itself, not on its controls.
    if (args->pSender == mask_) HidePrivateMask();
    return true;
  }));
  OnWindowControlClick(this, u"btn_private_close", [this] { HidePrivateMask(); });
  password_ = dynamic_cast<ui::RichEdit*>(mask_->FindSubControl(u"re_password"));
  if (password_) {
    password_->AttachTextChange(ToWeakCallback([this](ui::EventArgs*) {
      OnPasswordTextChanged();
      return true;
    }));
    BindEditBoxLooks(this, password_);
  }
  clear_password_ = mask_->FindSubControl(u"btn_clear_password_text");
  OnWindowControlClick(this, u"btn_clear_password_text", [this] {
    if (!password_) return;
    password_->SetText(u"");
    password_->SetFocus();
    if (clear_password_) clear_password_->SetVisible(false);
  });
  unlock_others_ = dynamic_cast<ui::CheckBox*>(mask_->FindSubControl(u"ckb_unlock_others"));
  OnWindowControlClick(this, u"btn_forget_password",
                       [this] { ZP_OPEN(ShowPasswordWindow, GetWindowMonitor(this)); });
  unlock_ = mask_->FindSubControl(u"bb_unlock");
  error_ = dynamic_cast<ui::Label*>(mask_->FindSubControl(u"label_private_err_msg"));
}

bool NoteManageForm::OnWindowEvent(ui::EventArgs* args) {
  if (args->Type == ui::kEventReturn && args->pSender && password_ && unlock_ &&
      args->pSender->GetName() == password_->GetName()) {
    SendNotify(unlock_, ui::kEventClick);
  }
  return true;
}

bool NoteManageForm::OnEscapeKey() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsPrivateMaskShown()) return false;
  HidePrivateMask();
  return true;
}

void NoteManageForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"note_manage/";
  const std::u16string function = GetThemeFreeFolder() + u"main/function/";
  if (ui::Control* title = FindControl(u"hbox_note_manage")) {
    SetSubControlBkImage(title, u"control_icon", scale, folder, u"icon_note_manage");
  }
  ApplyFilterImages();
  SetWindowButtonStateImages(this, u"btn_min", scale, folder, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, folder, u"btn_close_");
  if (ui::Control* description = FindControl(u"hbox_description")) {
    SetSubControlBkImage(description, u"control_icon_tip", scale,
                         GetThemeFreeFolder() + u"main/calendar/", u"icon_how_to");
  }
  ApplyMaskImages();
  ResetAndReload();
}

void NoteManageForm::ApplyFilterImages() {
  const int scale = GetScalePercent();
  const std::u16string function = GetThemeFreeFolder() + u"main/function/";
  for (const FilterOption& option : kFilterOptions) {
    SetWindowOptionStateImages(this, option.name, scale, function, u"ob_");
    auto* box = dynamic_cast<ui::Box*>(FindControl(option.name));
    if (!box) continue;
    auto* normal = box->FindSubControl(u"hbox_default");
    auto* hover = box->FindSubControl(u"hbox_hover");
    auto* select = box->FindSubControl(u"hbox_select");
    if (!normal || !hover || !select) continue;
    const std::u16string icon = option.icon;
    SetSubControlBkImage(normal, u"control_icon", scale, function, icon + u"_default");
    SetSubControlBkImage(hover, u"control_icon", scale, function, icon + u"_hover");
    SetSubControlBkImage(select, u"control_icon", scale, function, icon + u"_select");
  }
}

void NoteManageForm::ApplyMaskImages() {
  if (!mask_) return;
  const int scale = GetScalePercent();
  const std::u16string common = GetThemeFreeCommonFolder();
  const ui::UiRect corner{8, 8, 8, 8};
  SetSubButtonStateImages(mask_, u"btn_private_close", scale, common, u"btn_close_");
  SetSubControlBkImage(mask_, u"re_password", scale, common, u"re_content_default", corner);
  SetSubButtonStateImages(mask_, u"btn_clear_password_text", scale, common, u"btn_clear_text_");
  SetSubCheckBoxStateImages(mask_, u"ckb_unlock_others", scale, common, u"icon_checkbox_", false,
                            {0, 0, 16, 16});
  SetSubButtonStateImages(mask_, u"bb_unlock", scale, common, u"btn_confirm_", corner);
  SetSubControlBkImage(mask_, u"control_mask", scale, common, u"icon_lock_white");
}

void NoteManageForm::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetVisible(true);
  tip->SetFocus();
  SetWindowControlText(this, u"label_tip", text);
}

void NoteManageForm::ShowLoading(bool on) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  if (!loading) return;
  loading->SetVisible(on);
  if (!on) return;
  const int tip = std::rand() % gAppConstants->loading_tip_count;
  SetWindowControlText(this, u"label_loading_tip",
                       ui::LanguageTable::GetText(nbase::FormatWideString(u"STRING_TIP_%d_", tip)));
}

void NoteManageForm::ResetAndReload() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResetSelectionAndFilter();
  if (auto* all = dynamic_cast<ui::OptionBox*>(FindControl(u"ob_note_type_all"))) {
    all->DetachEvent(ui::kEventSelect);
    all->Selected(true, true);
    all->AttachSelect(ToWeakCallback([this](ui::EventArgs*) {
      SetNoteTypeFilter(gAppConstants->kind_filter_all);
      return true;
    }));
  }
  Reload();
}

bool NoteManageForm::ReadNotes(std::vector<NoteListEntry>* notes) {
  if (CollectHiddenNoteListEntries(selection_.is_all, selection_.collection_id, note_type_filter_,
                                   notes, &hidden_reads_)) {
    return true;
  }
  ShowTip(u"获取数据失败");
  return false;
}

void NoteManageForm::Reload() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiSize tree_scroll = collections_ ? collections_->GetScrollPos() : ui::UiSize();
  const ui::UiSize list_scroll = briefs_ ? briefs_->GetScrollPos() : ui::UiSize();
  CollectionsData data;
  if (!LoadCollectionsData(&data)) {
    ShowTip(u"获取数据失败");
    return;
  }
  bool keep_tree = false;
  bool keep_list = false;
  std::vector<NoteListEntry> notes;
  CollectionIdInfoType normalized = selection_.collection_id;
  if (selection_.is_all || NormalizeCollectionId(&normalized)) {
    if (!ReadNotes(&notes)) return;
    keep_tree = true;
    if (ListHolds(notes, current_note_)) {
      keep_list = true;
    } else {
      current_note_ = FirstNoteRefOf(notes);
    }
  } else {
    selection_ = NoteManageSelection();
    if (!ReadNotes(&notes)) return;
    current_note_ = FirstNoteRefOf(notes);
  }
  RebuildCollectionTree(data, selection_);
  ShowBriefList({std::move(notes), current_note_});
  if (keep_tree && collections_) collections_->SetScrollPos(tree_scroll);
  if (keep_list && briefs_) briefs_->SetScrollPos(list_scroll);
}

void NoteManageForm::ReloadNotes() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<NoteListEntry> notes;
  if (!ReadNotes(&notes)) return;
  if (!ListHolds(notes, current_note_) || current_note_.is_none) {
    current_note_ = FirstNoteRefOf(notes);
  }
  ShowBriefList({std::move(notes), current_note_});
}

void NoteManageForm::SetCurrentNote(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  current_note_ = NoteRefInfoType();
  current_note_.note_ex.note = note;
  NoteAppearanceInfo look;
  if (GetNoteAppearance(note, &look)) current_note_theme_ = look;
}

bool NoteManageForm::CheckNoteAccess(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (note.is_team) return true;
  std::u16string privacy;
  if (!GetUserNotePrivacy(note.note_type, note.local_note_id, &privacy)) {
    ShowTip(u"获取数据失败");
    return false;
  }
  if (privacy == gAppConstants->setting_on && IsNoteLocked(note)) {
    ShowPrivateMask(note);
    return false;
  }
  return true;
}

bool NoteManageForm::IsPrivateMaskShown() const { return mask_ && mask_->IsVisible(); }

void NoteManageForm::ShowPrivateMask(const NoteIdInfoType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!mask_) return;
  if (password_) password_->SetText(u"");
  if (unlock_others_) unlock_others_->Selected(false, false);
  if (error_) error_->SetText(u"");
  mask_->SetVisible(true);
  if (!unlock_) return;
  unlock_->DetachEvent(ui::kEventClick);
  unlock_->AttachClick(ToWeakCallback([this, note](ui::EventArgs* args) {
    OnUnlockClick(args, note);
    return true;
  }));
}

void NoteManageForm::HidePrivateMask() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (mask_) mask_->SetVisible(false);
}

void NoteManageForm::OnPasswordTextChanged() {
  if (password_ && clear_password_) clear_password_->SetVisible(password_->GetTextLength() > 0);
}

void NoteManageForm::OnUnlockClick(ui::EventArgs* args, const NoteIdInfoType& note) {
  ui::Control* sender = args->pSender;
  if (!sender || !sender->IsKeyboardEnabled() || !password_) return;
  sender->SetKeyboardEnabled(false);
  nbase::PostDelayedTaskToThread(
      kUiThreadNumber, ToWeakCallback([this] {
        if (unlock_) unlock_->SetKeyboardEnabled(true);
      }),
      nbase::TimeDelta::FromMilliseconds(gAppConstants->form_delay_medium_ms));
  // Read as it stands: the box stays a password box, so the text never shows.
  const std::u16string typed = password_->GetText();
  const bool unlock_all = unlock_others_ && unlock_others_->IsSelected();
  RunPrivacyPasswordCheck(
      typed, ToWeakCallback([this, unlock_all, note](bool ok, const std::u16string& message) {
        OnUnlockResult(ok, message, unlock_all, note);
      }));
}

void NoteManageForm::OnUnlockResult(bool ok, const std::u16string& message, bool unlock_all,
                                    const NoteIdInfoType& note) {
  if (!ok) {
    if (error_) error_->SetText(message);
    return;
  }
  HidePrivateMask();
  if (unlock_all) {
    SetAllPrivateNotesUnlocked(true);
    RefreshMainWindowCollectionsAndNotes();
  } else {
    UnlockPrivateNote(note);
  }
}

NoteManageForm* FindNoteManageForm() { return FindForm<NoteManageForm>(kNoteManageWindowId); }

void ShowNoteManageFormTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (NoteManageForm* form = FindNoteManageForm()) form->ShowTip(text);
}

void RefreshNoteManageForm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (NoteManageForm* form = FindNoteManageForm()) form->Reload();
}

NoteManageForm* OpenNoteManageForm(HMONITOR monitor) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool open = FindNoteManageForm() != nullptr;
  auto* form = ShowFormOnMonitor<NoteManageForm>(monitor, kNoteManageWindowId);
  if (!form) return nullptr;
  MakeFormTopMost(form);
  // A new window has reset and reloaded in its ApplyTheme.
  if (open) form->ResetAndReload();
  return form;
}

void FillNoteManageOpeners(WindowOpeners* openers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  openers->ShowNoteManageForm = [](HMONITOR monitor) { OpenNoteManageForm(monitor); };
  openers->RefreshNoteManageForm = RefreshNoteManageForm;
}

}  // namespace zettrapad
