// The tooltip of a window: a small top-most popup that shows a control's
// tooltip text near the pointer after the pointer rests on the control.
//
// Thread: UI thread. Owned by the window it serves.
#pragma once

#include <string>

#include "kit/ui/window/window.h"

namespace ui {

class Label;

class ToolTip : public Window {
 public:
  // How long the pointer rests before the tip shows.
  static constexpr int64_t kDelayMs = 500;

  ToolTip() = default;
  ~ToolTip() override;

  // Shows |text| wrapped at |max_width| with its top-left corner near
  // |cursor| (screen), kept on the monitor's work area. Creates the popup on
  // first use, owned by |owner|.
  void Show(HWND owner, int scale_percent, const std::u16string& text, int max_width,
            UiPoint cursor);
  void Hide();
  bool IsShowing() const;
  const std::u16string& GetText() const { return text_; }

 private:
  Label* label_ = nullptr;
  std::u16string text_;
};

}  // namespace ui
