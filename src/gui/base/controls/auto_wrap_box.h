// ui::AutoWrapLayout and ui::AutoWrapBox: children in rows of one fixed
// height ("lineheight", scaled with the box), left to right, wrapping to the
// next row when the width is used up. A child that is wider than a whole row
// gets a row of its own. A child whose width is "stretch" takes no place.
//
// Thread: UI thread. A layout belongs to one box.
#pragma once

#include <vector>

#include "kit/ui/core/layout.h"
#include "kit/ui/core/scrollable_box.h"

namespace ui {

class AutoWrapLayout : public Layout {
 public:
  bool SetAttribute(const std::u16string& name, const std::u16string& value) override;
  UiSize ArrangeChild(const std::vector<Control*>& items, UiRect rc) override;
  UiSize AjustSizeByChild(const std::vector<Control*>& items, UiSize available) override;
  void ChangeDpiScale(int new_percent, int old_percent) override;

  int GetLineHeight() const { return line_height_; }
  void SetLineHeight(int height, bool need_dpi_scale = true);

 private:
  int line_height_ = 0;
};

class AutoWrapBox : public ScrollableBox {
 public:
  AutoWrapBox() : ScrollableBox(new AutoWrapLayout) {}
  std::u16string GetType() const override { return u"AutoWrapBox"; }
};

}  // namespace ui
