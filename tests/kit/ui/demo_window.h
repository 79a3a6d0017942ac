// The demo window of the skin archive, as the kit tests drive it.
#pragma once

#include <functional>

#include "kit/base/format.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/window/window_ex.h"
#include "kit/ui/window/windows_manager.h"

namespace ui::testing {

// The class name and window id together are the key by which a test looks the window up in
// WindowsManager.
class DemoWindow : public nim_comp::WindowEx {
 public:
  std::u16string GetWindowClassName() const override { return u"kit_demo_window_class"; }
  std::u16string GetWindowId() const override { return u"kit_demo_window_id"; }
  std::u16string GetSkinFolder() override { return u"demo"; }
  std::u16string GetSkinFile() override { return u"demo.xml"; }

  // Looks up the controls by name once the layout is loaded. One that is missing or of another
  // type leaves its pointer null, and the handlers depending on it are not attached or skip it.
  void InitWindow() override {
    confirm_ = dynamic_cast<Button*>(FindControl(u"btn_confirm"));
    count_ = dynamic_cast<Label*>(FindControl(u"label_count"));
    if (Control* close = FindControl(u"btn_close")) {
      close->AttachClick(ToWeakCallback([this](EventArgs*) {
        Close(1);
        return true;
      }));
    }
    if (confirm_) {
      confirm_->AttachClick(ToWeakCallback([this](EventArgs*) {
        ++clicks_;
        if (count_) {
          count_->SetText(
              nbase::FormatWideString(LanguageTable::GetText(u"STRING_DEMO_CLICKED"), clicks_));
        }
        // Called last, so a listener sees the counter and the label already updated.
        if (on_click) on_click(clicks_);
        return true;
      }));
    }
  }

  LRESULT OnDestroy(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override {
    // The hook runs before the base class handles the message, so a listener is told before that
    // part of the teardown begins.
    if (on_destroy) on_destroy();
    return nim_comp::WindowEx::OnDestroy(msg, wparam, lparam, handled);
  }

  Button* confirm() const { return confirm_; }
  Label* count() const { return count_; }
  int clicks() const { return clicks_; }
  // Both hooks are optional; an empty one is skipped.
  std::function<void(int)> on_click;
  std::function<void()> on_destroy;

 private:
  Button* confirm_ = nullptr;
  Label* count_ = nullptr;
  int clicks_ = 0;
};

}  // namespace ui::testing
