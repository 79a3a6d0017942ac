// Controls that report double-clicks: ui::DClickLabel and
// ui::DClickOptionBox raise kEventMouseDoubleClick (22) on themselves when
// they are double-clicked while they take the mouse and can be activated.
// zettrapad::LeftSideDClickOptionBox and zettrapad::RightSideDClickOptionBox
// are the note window's tab buttons: their background colour fills a tab
// with one slanted lower corner instead of the rectangle.
//
// Thread: UI thread.
#pragma once

#include <vector>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"

namespace ui {

class DClickLabel : public LabelTemplate<Control> {
 public:
  std::u16string GetType() const override { return u"DClickLabel"; }
  void HandleMessage(EventArgs& args) override;
  bool HandlesPointer() const override { return true; }
};

class DClickOptionBox : public OptionTemplate<Box> {
 public:
  std::u16string GetType() const override { return u"DClickOptionBox"; }
  void HandleMessage(EventArgs& args) override;
};

}  // namespace ui

namespace zettrapad {

// The tab's outline for the control rectangle |rc|; the slant is 9 pixels
// wide and 16 high.
std::vector<ui::UiPoint> LeftSideTabPolygon(const ui::UiRect& rc);
std::vector<ui::UiPoint> RightSideTabPolygon(const ui::UiRect& rc);

class LeftSideDClickOptionBox : public ui::DClickOptionBox {
 public:
  void PaintBkColor(ui::RenderContext& render) override;
};

class RightSideDClickOptionBox : public ui::DClickOptionBox {
 public:
  void PaintBkColor(ui::RenderContext& render) override;
};

}  // namespace zettrapad
