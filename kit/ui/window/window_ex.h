// nim_comp::WindowEx: a layout window known to the windows manager by its
// class name and window id from creation to destruction, closing on Escape
// unless the Escape hook takes the key.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/ui/window/window_impl_base.h"

namespace nim_comp {

class WindowEx : public ui::WindowImplBase {
 public:
  WindowEx();
  ~WindowEx() override;

  HWND Create(int scale_percent, HWND parent, const std::u16string& name, UINT style, UINT ex_style,
              bool is_layered_window = true, const ui::UiRect& rc = ui::UiRect()) override;

  virtual std::u16string GetWindowId() const = 0;
  // The Escape hook: return true when the window took the key; otherwise the
  // window closes with result 1.
  virtual bool OnEscapeKey() { return false; }
  // The window's icons from the program's icon (the backend's default icon).
  void SetAppIcon() {}

  LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

 private:
  void Unregister();

  bool registered_ = false;
  // Kept from registration: the virtual getters cannot be asked in the destructor.
  std::u16string class_name_;
  std::u16string window_id_;
};

}  // namespace nim_comp
