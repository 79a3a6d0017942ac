/*
 * Ties a window's entry in WindowsManager to its native lifetime. Create registers before the base
 * class builds anything; OnDestroy, a failed Create and the destructor all go through Unregister.
 * Whichever comes first drops the entry, and the rest do nothing.
 */
#include "kit/ui/window/window_ex.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/window/windows_manager.h"

namespace nim_comp {

WindowEx::WindowEx() = default;

WindowEx::~WindowEx() { Unregister(); }

void WindowEx::Unregister() {
  if (registered_) WindowsManager::GetInstance()->UnRegisterWindow(class_name_, window_id_, this);
  registered_ = false;
}

HWND WindowEx::Create(int scale_percent, HWND parent, const std::u16string& name, UINT style,
                      UINT ex_style, bool is_layered_window, const ui::UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Known to the manager before InitWindow runs, as openers look windows up
  // from inside it.
  class_name_ = GetWindowClassName();
  window_id_ = GetWindowId();
  // A false result, as for an empty class name, does not stop creation; the window is just not
  // listed.
  registered_ = WindowsManager::GetInstance()->RegisterWindow(class_name_, window_id_, this);
  HWND hwnd = ui::WindowImplBase::Create(scale_percent, parent, name, style, ex_style,
                                         is_layered_window, rc);
  if (!hwnd) Unregister();
  return hwnd;
}

LRESULT WindowEx::OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Unregister();
  return ui::WindowImplBase::OnDestroy(uMsg, wParam, lParam, bHandled);
}

LRESULT WindowEx::OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (static_cast<int>(wParam) == VK_ESCAPE) {
    // The key counts as handled either way, so Escape never reaches the base handler or the
    // focused control.
    if (!OnEscapeKey()) Close(1);
    bHandled = true;
    return 0;
  }
  return ui::WindowImplBase::OnKeyDown(uMsg, wParam, lParam, bHandled);
}

}  // namespace nim_comp
