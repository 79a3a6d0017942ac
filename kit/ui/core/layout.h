// Layouts place a box's children inside the box's content rectangle (the box
// less its padding). Sizes come from each child's EstimateSize: fixed, auto
// (content) or stretch (an equal share of what fixed children leave, within
// min/max). Margins surround children; the child margin separates them.
// Floating children ignore the flow: they sit at their margin's left/top
// (or by their alignment) with their own size.
//
// Thread: UI thread. A layout belongs to one box.
#pragma once

#include <string>
#include <vector>

#include "kit/backend/geometry.h"

namespace ui {

class Box;
class Control;

// Every child fills the content rectangle (within its size and alignment).
class Layout {
 public:
  Layout() = default;
  virtual ~Layout() = default;
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  void SetOwner(Box* owner) { owner_ = owner; }
  // "padding" and "childmargin"; false for a name the layout does not know.
  virtual bool SetAttribute(const std::u16string& name, const std::u16string& value);
  const UiRect& GetPadding() const { return padding_; }
  void SetPadding(const UiRect& padding, bool need_dpi_scale = true);
  int GetChildMargin() const { return child_margin_; }
  void SetChildMargin(int margin, bool need_dpi_scale = true);

  // Places |items| inside |rc| (already less padding); returns the size the
  // items need, which scrollable boxes compare with |rc|.
  virtual UiSize ArrangeChild(const std::vector<Control*>& items, UiRect rc);
  // The content size the items need within |available|, padding included.
  virtual UiSize AjustSizeByChild(const std::vector<Control*>& items, UiSize available);

  // Sizes of the layout's own kind, from |old_percent| to |new_percent|;
  // padding and child margin are rescaled by the box.
  virtual void ChangeDpiScale(int new_percent, int old_percent) {
    (void)new_percent;
    (void)old_percent;
  }

  // Places one floating child in |container|; returns its size.
  static UiSize SetFloatPos(Control* control, const UiRect& container);

 protected:
  int Scale(int v) const;
  Box* owner_ = nullptr;
  UiRect padding_;
  int child_margin_ = 0;
};

// Children side by side, left to right.
class HLayout : public Layout {
 public:
  UiSize ArrangeChild(const std::vector<Control*>& items, UiRect rc) override;
  UiSize AjustSizeByChild(const std::vector<Control*>& items, UiSize available) override;
};

// Children one below the other, top to bottom.
class VLayout : public Layout {
 public:
  UiSize ArrangeChild(const std::vector<Control*>& items, UiRect rc) override;
  UiSize AjustSizeByChild(const std::vector<Control*>& items, UiSize available) override;
};

// Children in rows of equal cells: "itemsize" (0 takes each child's own
// size), "columns" (0 fits as many as the width allows), "childmarginx" and
// "childmarginy" (both default to "childmargin").
class TileLayout : public Layout {
 public:
  bool SetAttribute(const std::u16string& name, const std::u16string& value) override;
  UiSize ArrangeChild(const std::vector<Control*>& items, UiRect rc) override;
  UiSize AjustSizeByChild(const std::vector<Control*>& items, UiSize available) override;

  UiSize GetItemSize() const { return item_size_; }
  void SetItemSize(UiSize size, bool need_dpi_scale = true);
  void SetColumns(int columns);
  // The gaps between columns and between rows; -1 follows "childmargin".
  int GetChildMarginX() const { return child_margin_x_; }
  int GetChildMarginY() const { return child_margin_y_; }
  void SetChildMarginX(int margin, bool need_dpi_scale = true);
  void SetChildMarginY(int margin, bool need_dpi_scale = true);

 private:
  int MarginX() const { return child_margin_x_ >= 0 ? child_margin_x_ : child_margin_; }
  int MarginY() const { return child_margin_y_ >= 0 ? child_margin_y_ : child_margin_; }
  int ColumnsFor(int width, int cell_width) const;
  UiSize CellSize(const std::vector<Control*>& items, UiSize available) const;

  UiSize item_size_;
  int columns_ = 0;
  int child_margin_x_ = -1;
  int child_margin_y_ = -1;
};

}  // namespace ui
