// ui::VirtualColumnLayout: the layout of a vertical scrollable box that
// stands for a column of any number of rows of one height. Only the rows in
// the window's view exist as controls (a pool that grows to what fits and
// never shrinks); each is placed where its index puts it, one below the
// other with the layout's padding and child margin, at its own width and
// horizontal alignment. On scrolling, the rows that left the view are bound
// to the indices that came into it; spare rows are unbound and hidden.
//
// Thread: UI thread. The box owns the layout and the rows; the source is not
// owned and must outlive the box.
#pragma once

#include <vector>

#include "kit/ui/core/layout.h"

namespace ui {

class ScrollableBox;

class VirtualColumnSource {
 public:
  virtual ~VirtualColumnSource() = default;
  // A new row control (its height is every row's).
  virtual Control* CreateRow() = 0;
  // |row| shows row |index| now.
  virtual void BindRow(Control* row, int index) = 0;
  // |row| shows no row now; the layout hides it.
  virtual void UnbindRow(Control* row) = 0;
};

class VirtualColumnLayout : public Layout {
 public:
  // Becomes |box|'s layout, with its padding and child margin.
  static VirtualColumnLayout* Install(ScrollableBox* box, VirtualColumnSource* source);

  int GetRowCount() const { return count_; }
  // Every row is bound again (the data changed).
  void SetRowCount(int count);
  // The control that shows |index| now, or null.
  Control* GetRow(int index) const;
  // The index a row shows, -1 for none.
  int GetRowIndex(const Control* row) const;
  // Where row |index| lies in the box, unscrolled: its control's place when
  // it has one, otherwise the column's width at its height. Empty before
  // the box was laid out.
  UiRect GetRowRect(int index) const;

  UiSize ArrangeChild(const std::vector<Control*>& items, UiRect rc) override;
  UiSize AjustSizeByChild(const std::vector<Control*>& items, UiSize available) override;

 private:
  VirtualColumnLayout(ScrollableBox* box, VirtualColumnSource* source)
      : box_(box), source_(source) {}
  int RowHeight();
  int Step() { return RowHeight() + child_margin_; }
  UiSize ContentSize(int width);
  void Bind(size_t slot, int index);
  void Unbind(size_t slot);
  void PlaceRow(Control* row, int index, const UiRect& rc);

  ScrollableBox* box_;
  VirtualColumnSource* source_;
  int count_ = 0;
  int row_height_ = 0;
  std::vector<int> bound_;  // per row of the box: the index it shows, -1 for none
  UiRect content_;          // the rectangle of the last arrangement
};

}  // namespace ui
