/*
 * Guards a window against closing while its task runs and carries the task's reports over to the
 * UI thread. InitFrame must succeed before the tip layer is used, as it looks up the controls that
 * ShowTip works on. The busy flag, set by the derived window, is what both close paths consult; a
 * refused close ends in ShowTip.
 */
#include "setup/common/setup_main_form.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/language_table.h"

namespace zettrapad::install {

SetupMainFormBase::SetupMainFormBase(std::u16string busy_tip) : busy_tip_(std::move(busy_tip)) {}

SetupMainFormBase::~SetupMainFormBase() { QuitWhenNoSetupWindow(); }

bool SetupMainFormBase::InitFrame() {
  SetText(ui::LanguageTable::GetText(u"STRID_MAIN_FORM_TITLE"));
  hbox_tip_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_tip"));
  label_tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_tip"));
  hbox_mask_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_mask"));
  label_mask_tip_ = dynamic_cast<ui::Label*>(FindControl(u"label_mask_tip"));
  // Checked before any handler is attached, because the ones below use these pointers untested.
  if (!hbox_tip_ || !label_tip_ || !hbox_mask_ || !label_mask_tip_) return false;
  OnClick(u"btn_min", [this] { SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0); });
  OnClick(u"btn_close", [this] { Close(1); });
  // The tip hides itself when the focus moves elsewhere, which is why ShowTip gives it the focus
  // once it is visible.
  hbox_tip_->AttachKillFocus(ToWeakCallback([this](ui::EventArgs*) {
    hbox_tip_->SetVisible(false);
    return true;
  }));
  hbox_tip_->SetVisible(false);
  hbox_mask_->SetVisible(false);
  label_mask_tip_->SetVisible(false);
  return true;
}

void SetupMainFormBase::OnClick(const char16_t* name, std::function<void()> handler) {
  // A name the layout lacks attaches nothing and reports nothing. The weak wrapper drops clicks
  // that come after the window is gone, so |handler| may capture a bare |this|.
  if (ui::Control* control = FindControl(name)) {
    control->AttachClick(ToWeakCallback([handler = std::move(handler)](ui::EventArgs*) {
      handler();
      return true;
    }));
  }
}

void SetupMainFormBase::RouteReports(setup::SetupTaskReports* task,
                                     std::function<void(const std::string&)> step,
                                     std::function<void(int, int)> progress,
                                     std::function<void(bool, const std::string&)> done) {
  constexpr int kUiThread = 0;
  if (step) {
    // The weak wrapper is made here but called inside the posted task, so whether the window still
    // lives is decided on the UI thread and not on the reporting one. |text| is copied, as the
    // caller's string may be gone by then.
    task->on_step = [step = ToWeakCallback(std::move(step))](const std::string& text) {
      nbase::PostTaskToThread(kUiThread, [step, text] { step(text); });
    };
  }
  if (progress) {
    task->on_progress = [progress = ToWeakCallback(std::move(progress))](int done, int total) {
      nbase::PostTaskToThread(kUiThread, [progress, done, total] { progress(done, total); });
    };
  }
  if (done) {
    task->on_done = [done = ToWeakCallback(std::move(done))](bool ok, const std::string& message) {
      nbase::PostTaskToThread(kUiThread, [done, ok, message] { done(ok, message); });
    };
  }
}

void SetupMainFormBase::Close(UINT ret) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (busy_) {
    ShowTip(busy_tip_);
    return;
  }
  nim_comp::WindowEx::Close(ret);
}

LRESULT SetupMainFormBase::OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The same check as in Close, for a close that arrives as a window message; |handled| keeps the
  // message from going further.
  if (busy_) {
    ShowTip(busy_tip_);
    handled = true;
    return 0;
  }
  return nim_comp::WindowEx::OnClose(msg, wparam, lparam, handled);
}

void SetupMainFormBase::ShowTip(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!hbox_tip_) return;
  hbox_mask_->SetVisible(false);
  label_mask_tip_->SetVisible(false);
  label_tip_->SetText(text);
  hbox_tip_->SetVisible(true);
  hbox_tip_->SetFocus();
}

}  // namespace zettrapad::install
