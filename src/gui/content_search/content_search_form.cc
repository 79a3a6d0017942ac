#include "src/gui/content_search/content_search_form.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/windows_manager.h"
#include "src/core/app_constants.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/base/note_form_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/show_windows.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr char16_t kContentSearchWindowId[] = u"zettrapad_content_search_window_id";
constexpr int kFindAfterOpenMillis = 500;

bool IsNormalNoteRef(const NoteRefInfoType& ref) {
  return !ref.is_none && !ref.note_ex.is_virtual &&
         ref.note_ex.note.note_type == gAppConstants->note_type_normal;
}

ContentSearchForm* FindOpenForm() {
  return dynamic_cast<ContentSearchForm*>(
      nim_comp::WindowsManager::GetInstance()->GetWindow(kWindowClassName, kContentSearchWindowId));
}

}  // namespace

std::u16string ContentSearchForm::GetWindowId() const { return kContentSearchWindowId; }

void ContentSearchForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  edit_ = dynamic_cast<ui::RichEdit*>(FindControl(u"re_content"));
  if (ui::Box* root = GetRoot()) {
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (args->Type == ui::kEventReturn && args->pSender && edit_ &&
          args->pSender->GetName() == edit_->GetName()) {
        if (ui::Control* find = FindControl(u"btn_find")) SendNotify(find, ui::kEventClick);
      }
      return true;
    });
  }
  OnWindowControlClick(this, u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnWindowControlClick(this, u"btn_close", [this] { Close(1); });
  if (edit_) {
    BindEditBoxLooks(this, edit_);
    edit_->AttachTextChange([this](ui::EventArgs*) {
      OnTextChanged();
      return true;
    });
    edit_->AttachMenu([this](ui::EventArgs*) {
      ShowTextFieldContentMenu(this, edit_, u"CONTENT_SEARCH_MENU");
      return true;
    });
  }
  OnWindowControlClick(this, u"btn_clear_content_text", [this] {
    if (!edit_) return;
    edit_->SetText(u"");
    edit_->SetFocus();
    if (ui::Control* clear = FindControl(u"btn_clear_content_text")) clear->SetVisible(false);
  });
  OnWindowControlClick(this, u"btn_find", [this] { Find(true); });
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  HideResultTip();
  ApplyTheme();
}

void ContentSearchForm::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string common = GetThemeFreeCommonFolder();
  const int scale = GetScalePercent();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  SetWindowButtonStateImages(this, u"btn_clear_content_text", scale, common, u"btn_clear_text_");
  SetWindowButtonStateImages(this, u"btn_find", scale, common, u"btn_confirm_", false,
                             {8, 8, 8, 8});
  ApplyEditBoxNormalLook(this, edit_);
}

void ContentSearchForm::SetNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  note_ = note;
  SetFindText(u"查找");
  position_ = 0;
  HideResultTip();
}

void ContentSearchForm::SearchFor(const NoteIdInfoExType& note, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetNote(note);
  if (edit_) edit_->SetText(text);
  // The text change put the position back to 0 already.
  if (ui::Control* find = FindControl(u"btn_find")) SendNotify(find, ui::kEventClick);
}

void ContentSearchForm::OnTextChanged() {
  if (ui::Control* clear = FindControl(u"btn_clear_content_text")) {
    clear->SetVisible(edit_ && edit_->GetTextLength() != 0);
  }
  SetFindText(u"查找");
  position_ = 0;
  HideResultTip();
}

void ContentSearchForm::Find(bool may_open) {
  HideResultTip();
  const std::u16string text = edit_ ? edit_->GetText() : std::u16string();
  if (text.empty()) return ShowTip(u"搜索内容不能为空");
  if (!IsNoteIdInfoExAvailable(note_)) return ShowTip(u"获取数据失败");
  FindInView(text, may_open);
}

void ContentSearchForm::FindInView(const std::u16string& text, bool may_open) {
  // Where the view is missing after an opening, it stays missing.
  const auto missing = [&] {
    if (may_open) return OpenNoteThenFind(note_, text);
    ShowTip(u"获取数据失败");
  };
  int current = -1;
  int next = -1;
  if (IsProMode()) {
    MainFormUpdateBase* main = FindMainFormUpdate();
    if (!main) return missing();
    const NoteRefInfoType ref = main->GetCurrentNoteSelection();
    if (!CheckSearchable(ref)) return;
    const bool found = main->FindInShownNote(text, position_, &current, &next);
    return OnFound(found, current, next);
  }
  NoteFormBase* form = NoteFormManager::GetInstance().FindFormOfNote(note_);
  if (!form) return missing();
  if (may_open && form->IsShrunkAtEdge()) return OpenNoteThenFind(note_, text);
  if (!CheckSearchable(form->GetShownNoteRef())) return;
  const bool found = form->FindInContent(text, position_, &current, &next);
  OnFound(found, current, next);
}

bool ContentSearchForm::CheckSearchable(const NoteRefInfoType& ref) {
  if (!IsNormalNoteRef(ref)) {
    ShowTip(u"目前只支持对普通便签的内容查找");
    return false;
  }
  const NoteIdInfoType& note = ref.note_ex.note;
  if (note.is_team) return true;
  NoteViewRecord view;
  if (!GetNoteViewData(note, &view)) {
    ShowTip(u"获取数据失败");
    return false;
  }
  if (view.privacy == u"on" && IsNoteLocked(note)) {
    ShowTip(u"请先解锁");
    return false;
  }
  return true;
}

void ContentSearchForm::OnFound(bool found, int current, int next) {
  if (!found) {
    SetFindText(u"查找");
    return ShowResultTip(u"没有匹配的结果");
  }
  position_ = next >= 0 ? next : 0;
  SetFindText(u"下一个");
  if (current < next) return;
  ShowResultTip(u"已经是最后一个");
}

void ContentSearchForm::OpenNoteThenFind(const NoteIdInfoExType& note, const std::u16string& text) {
  if (!IsNoteIdInfoExAvailable(note)) return ShowTip(u"便签已经不存在");
  OpenNote(note, true, ToWeakCallback([this, note, text](bool ok, const std::u16string& message) {
             if (!ok) return ShowTip(message);
             nbase::PostDelayedTaskToThread(
                 kUiThreadNumber, ToWeakCallback([this, note, text] { FindAgain(note, text); }),
                 nbase::TimeDelta::FromMilliseconds(kFindAfterOpenMillis));
           }));
}

void ContentSearchForm::FindAgain(const NoteIdInfoExType& note, const std::u16string& text) {
  if (!IsNoteIdInfoExAvailable(note)) return ShowTip(u"便签已经不存在");
  SetNote(note);
  if (edit_) edit_->SetText(text);
  Find(false);
}

void ContentSearchForm::SetFindText(const char16_t* text) {
  SetWindowControlText(this, u"btn_find", text);
}

void ContentSearchForm::ShowTip(const std::u16string& text) {
  if (ui::Control* tip = FindControl(u"hbox_tip")) {
    tip->SetFadeVisible(true);
    tip->SetFocus();
  }
  SetWindowControlText(this, u"label_tip", text);
}

void ContentSearchForm::ShowResultTip(const std::u16string& text) {
  SetWindowControlText(this, u"label_result_tip", text);
  if (ui::Control* label = FindControl(u"label_result_tip")) label->SetVisible(true);
}

void ContentSearchForm::HideResultTip() {
  if (ui::Control* label = FindControl(u"label_result_tip")) label->SetVisible(false);
}

std::u16string ContentSearchForm::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = FindControl(u"hbox_tip");
  return tip && tip->IsVisible() ? GetWindowControlText(this, u"label_tip") : std::u16string();
}

std::u16string ContentSearchForm::GetResultText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* label = FindControl(u"label_result_tip");
  return label && label->IsVisible() ? GetWindowControlText(this, u"label_result_tip")
                                     : std::u16string();
}

void OpenContentSearchForm(HMONITOR monitor, const NoteIdInfoExType& note,
                           const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsNoteIdInfoExAvailable(note)) return;
  auto* form = ShowFormOnMonitor<ContentSearchForm>(monitor, kContentSearchWindowId);
  if (!form) return;
  MakeFormTopMost(form);
  form->SearchFor(note, text);
}

void SetContentSearchNote(const NoteIdInfoExType& note) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ContentSearchForm* form = FindOpenForm()) form->SetNote(note);
}

}  // namespace zettrapad
