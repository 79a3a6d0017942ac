/*
 * Runs a small dialog that edits one name, with the control names, messages and byte limit
 * supplied by the derived window through Names. A click on confirm, or Return in the edit box,
 * leads to Confirm, which checks the text, shows the loading overlay and hands the name to Rename.
 * The answer comes back to OnRenamed, which closes the window or shows the message. Two guards
 * stop a second submission: a timed latch on the confirm button and the visible overlay.
 */
#include "src/gui/base/rename_form_base.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/account_dialog_base.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/edit_box_looks.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/base/tip_bar.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// How long confirm stays latched after an accepted press. It runs by time alone, so a refused name
// also waits it out; a slower rename is covered by IsLoading.
constexpr int kConfirmLatchMillis = 1000;

}  // namespace

RenameFormBase::RenameFormBase(Names names) : names_(std::move(names)) {}

void RenameFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  edit_ = dynamic_cast<ui::RichEdit*>(FindControl(names_.edit));
  if (ui::Box* root = GetRoot()) {
    // Listens on the root for events bubbling up from its children and picks Return by the
    // sender's name. It sends the button a click instead of calling Confirm, so keyboard and mouse
    // share one path.
    root->AttachBubbledEvent(ui::kEventAll, [this](ui::EventArgs* args) {
      if (args->Type == ui::kEventReturn && args->pSender && edit_ &&
          args->pSender->GetName() == edit_->GetName()) {
        if (ui::Control* confirm = FindControl(u"btn_confirm"))
          SendNotify(confirm, ui::kEventClick);
      }
      return true;
    });
  }
  auto on_click = [this](const std::u16string& name, std::function<void()> action) {
    OnWindowControlClick(this, name, std::move(action));
  };
  on_click(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  on_click(u"btn_close", [this] { Close(1); });
  ui::Control* clear = FindControl(names_.clear_button);
  if (edit_) {
    edit_->AttachMenu([this](ui::EventArgs*) {
      ShowTextFieldContentMenu(this, edit_, names_.content_menu_title);
      return true;
    });
    BindEditBoxLooks(this, edit_);
    // The clear button is visible just while there is text to clear.
    edit_->AttachTextChange([this, clear](ui::EventArgs*) {
      if (clear) clear->SetVisible(edit_->GetTextLength() != 0);
      return true;
    });
  }
  on_click(names_.clear_button, [this, clear] {
    if (!edit_) return;
    edit_->SetText(u"");
    edit_->SetFocus();
    // Hidden here directly, so the result does not depend on the text-change handler above.
    if (clear) clear->SetVisible(false);
  });
  on_click(u"btn_confirm", [this] { Confirm(); });
  // GetTipText depends on this visibility: until ShowTip runs it answers with an empty string.
  if (ui::Control* tip = FindControl(u"hbox_tip")) tip->SetVisible(false);
  ApplyTheme();
}

void RenameFormBase::ApplyTheme() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string common = GetThemeFreeCommonFolder();
  const int scale = GetScalePercent();
  SetWindowButtonStateImages(this, u"btn_min", scale, common, u"btn_min_");
  SetWindowButtonStateImages(this, u"btn_close", scale, common, u"btn_close_");
  ApplyEditBoxNormalLook(this, edit_);
  SetWindowButtonStateImages(this, names_.clear_button, scale, common, u"btn_clear_text_");
}

// Call it after InitWindow, which sets edit_; before that the name is dropped silently.
void RenameFormBase::SetName(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!edit_) return;
  edit_->SetText(name);
  if (ui::Control* clear = FindControl(names_.clear_button)) clear->SetVisible(!name.empty());
  edit_->SetFocus();
}

// A layout without vbox_loading counts as not loading, which leaves the button latch as the one
// guard in Confirm.
bool RenameFormBase::IsLoading() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* loading = FindControl(u"vbox_loading");
  return loading && loading->IsVisible();
}

std::u16string RenameFormBase::GetTipText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(FindControl(u"label_tip"));
  ui::Control* tip = FindControl(u"hbox_tip");
  return label && tip && tip->IsVisible() ? label->GetText() : std::u16string();
}

void RenameFormBase::Confirm() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* confirm = FindControl(u"btn_confirm");
  if (!confirm || !confirm->IsKeyboardEnabled() || IsLoading()) return;
  // The keyboard-enabled flag doubles as the latch tested above. It is set before the name is
  // checked, so quick repeated presses do not repeat the tip either.
  confirm->SetKeyboardEnabled(false);
  nbase::PostDelayedTaskToThread(kUiThreadNumber, ToWeakCallback([this] {
                                   if (ui::Control* c = FindControl(u"btn_confirm")) {
                                     c->SetKeyboardEnabled(true);
                                   }
                                 }),
                                 nbase::TimeDelta::FromMilliseconds(kConfirmLatchMillis));
  const std::u16string name = CleanName(edit_ ? edit_->GetText() : std::u16string());
  if (name.empty()) return ShowTip(names_.empty_message);
  // The limit counts UTF-8 bytes, not characters: ten common Chinese characters take 30 bytes. A
  // name of exactly max_bytes passes.
  if (nbase::WideToUtf8(name).size() > names_.max_bytes) return ShowTip(names_.too_long_message);
  // Must come before Rename: if the answer arrived during that call, OnRenamed would hide the
  // overlay first and this line would then leave it on.
  ShowLoading(true);
  Rename(name, ToWeakCallback(
                   [this](bool ok, const std::u16string& message) { OnRenamed(ok, message); }));
}

// On failure the text stays in the edit box for another try. If the answer took 300 ms, confirm
// still ignores presses for about 700 ms more.
void RenameFormBase::OnRenamed(bool ok, const std::u16string& message) {
  ShowLoading(false);
  if (ok) return Close(1);
  ShowTip(message);
}

void RenameFormBase::ShowTip(const std::u16string& text) {
  SetWindowControlText(this, u"label_tip", text);
  ShowTipBar(this, FindControl(u"hbox_tip"), true);
}

void RenameFormBase::ShowLoading(bool on) { ShowLoadingOverlayWithRandomTip(this, on); }

}  // namespace zettrapad
