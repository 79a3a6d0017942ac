#include "src/gui/drag_tab/drag_tab_form.h"

#include <utility>

#include "kit/backend/backend.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/window_names.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

ui::UiPoint DragTabOrigin(ui::UiPoint cursor, int width, int height) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return ui::UiPoint{static_cast<int>(cursor.x - width / 2.0),
                     static_cast<int>(cursor.y - height / 2.0)};
}

// A drag image: it follows the pointer under every window manager, which
// would keep a window of its own where it is (weston's for XWayland), and it
// never takes the focus from the note window the drag started in.
DragTabForm::DragTabForm(DragTabRequest request) : request_(std::move(request)) {
  SetNativeRole(ui::NativeWindowRole::kDragImage);
}

std::u16string DragTabForm::GetWindowClassName() const { return kWindowClassName; }

UINT DragTabForm::GetClassStyle() const { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }

void DragTabForm::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  content_ = dynamic_cast<ui::Box*>(FindControl(u"hbox_content"));
  name_ = dynamic_cast<ui::Label*>(FindControl(u"label_name"));
  if (content_) {
    content_->SetBkImage(request_.bk_image);
    if (!request_.bk_color.empty()) content_->SetBkColor(request_.bk_color);
  }
  if (name_) {
    name_->SetText(request_.title);
    if (!request_.text_color.empty()) {
      name_->SetStateTextColor(ui::kControlStateNormal, request_.text_color);
    }
  }
  FollowCursor();
  Capture(true);
}

LRESULT DragTabForm::HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (msg) {
    case WM_NCLBUTTONDBLCLK:
      return 0;
    case WM_LBUTTONUP:
      Drop();
      break;
    case WM_MOUSEMOVE:
      if (wparam == MK_LBUTTON) {
        FollowCursor();
      } else if (!(wparam & MK_LBUTTON)) {
        // The button is up and its release went to another window (the
        // capture was lost): the drag ends where the pointer is.
        Drop();
      }
      break;
    default:
      break;
  }
  return nim_comp::WindowEx::HandleMessage(msg, wparam, lparam);
}

void DragTabForm::FollowCursor() {
  const ui::UiPoint at = DragTabOrigin(ui::GetCursorPos(), request_.width, request_.height);
  SetWindowPos(nullptr, at.x, at.y, request_.width, request_.height, SWP_NOACTIVATE | SWP_NOZORDER);
}

void DragTabForm::Drop() {
  if (dropped_) return;
  dropped_ = true;
  Capture(false);
  const ui::UiPoint at = ui::GetCursorPos();
  nbase::PostTaskToThread(kUiThreadNumber, [drop = request_.drop, note = request_.note, at] {
    if (drop) drop(at.x, at.y, note);
  });
  Close(1);
}

void DragTabForm::Capture(bool on) {
  ui::Backend* backend = ui::Backend::Get();
  if (!backend || !GetHWND()) return;
  if (on) {
    backend->SetCapture(GetHWND());
  } else if (capturing_) {
    backend->ReleaseCapture();
  }
  capturing_ = on;
}

bool OpenDragTabForm(const DragTabRequest& request) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiPoint at = DragTabOrigin(ui::GetCursorPos(), request.width, request.height);
  auto* form = new DragTabForm(request);
  // Made at its place and size, so the layout's size never shows.
  if (!form->Create(request.scale, nullptr, u"", kFormStyle, WS_EX_TOOLWINDOW, true,
                    ui::UiRect(at.x, at.y, at.x + request.width, at.y + request.height))) {
    return false;
  }
  form->ShowWindow(true, false);
  form->SetTopMost(true);
  return true;
}

void InstallDragTabWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowDragTabForm = OpenDragTabForm;
  SetWindowOpeners(std::move(openers));
}

}  // namespace zettrapad
