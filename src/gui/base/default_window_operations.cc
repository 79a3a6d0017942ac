/*
 * Gives popups their shared button handling and timed actions. Each click handler and delayed task
 * is wrapped by the form's ToWeakCallback, so none of them touches a form that is gone.
 */
#include "src/gui/base/default_window_operations.h"

#include <functional>
#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/control.h"
#include "src/gui/base/scale_form_base.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// One second in microseconds; the guard below counts its second in milliseconds.
constexpr int64_t kDelayedCloseMicros = 1000000;
constexpr int64_t kClickGuardMillis = 1000;

void OnClick(ScaleFormBase* form, const char16_t* name, std::function<void()> action) {
  ui::Control* control = form->FindControl(name);
  // A layout without this button is accepted and simply gets no handler.
  if (!control) return;
  control->AttachClick(form->ToWeakCallback([action = std::move(action)](ui::EventArgs*) {
    action();
    return true;
  }));
}

}  // namespace

void BindFrameButtons(ScaleFormBase* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OnClick(form, u"btn_min", [form] { form->Minimize(); });
  OnClick(form, u"btn_close", [form] { CloseWindow(form); });
}

void CloseWindow(ui::Window* window) { window->Close(1); }

void PostDelayedClose(ScaleFormBase* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 form->ToWeakCallback([form] { CloseWindow(form); }),
                                 nbase::TimeDelta::FromMicroseconds(kDelayedCloseMicros));
}

void RestoreClickGuard(ui::Control* control) { control->SetKeyboardEnabled(true); }

bool TakeClickGuard(ScaleFormBase* form, ui::Control* button) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A click at 0 ms passes and clears the flag, one at 400 ms finds it off and gets false, and
  // from about 1000 ms the flag is on again. A null button also gives false.
  if (!button || !button->IsKeyboardEnabled()) return false;
  button->SetKeyboardEnabled(false);
  nbase::PostDelayedTaskToThread(kUiThreadNumber,
                                 form->ToWeakCallback([button] { RestoreClickGuard(button); }),
                                 nbase::TimeDelta::FromMilliseconds(kClickGuardMillis));
  return true;
}

}  // namespace zettrapad
