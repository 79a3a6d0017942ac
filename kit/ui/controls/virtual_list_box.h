// ui::VirtualListBox: a vertical list of any length whose rows all have one
// height. Only the rows that fit in the box (plus one) exist as controls; on
// scrolling they are moved and filled again by the data provider with the
// row they now show.
//
// The box is the list owner of rows that are list elements: one row (by its
// index in the data) is selected at a time, as in a ListBox, and stays
// selected while its element is reused for other rows. Selecting (a click on
// an element, SelectItem, Up/Down/Home/End) scrolls the row into view and,
// when asked to trigger, raises kEventSelect on its element and then on the
// box (wParam: the new index, lParam: the old one). A shown row whose
// selection changed is filled again after its event, so its look can follow
// GetCurSel().
//
// Thread: UI thread. The box owns its row controls; the provider is not
// owned and must outlive the box or be cleared.
#pragma once

#include <vector>

#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/scrollable_box.h"

namespace ui {

class VirtualListInterface {
 public:
  virtual ~VirtualListInterface() = default;
  // A new, empty row control.
  virtual Control* CreateElement() = 0;
  // Shows row |index| in |element|.
  virtual void FillElement(Control* element, int index) = 0;
  virtual int GetElementCount() = 0;
};

class VirtualListBox : public ScrollableBox, public IListOwner {
 public:
  VirtualListBox();
  std::u16string GetType() const override { return u"VirtualListBox"; }
  bool IsTabStop() const override { return true; }
  // The selected row's element shows the mark while the list has the focus.
  Control* GetFocusMarkTarget() override {
    Control* row = GetElementOf(cur_sel_);
    return row && row->IsVisible() ? row : this;
  }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  void SetDataProvider(VirtualListInterface* provider);
  int GetElementHeight() const { return element_height_; }
  void SetElementHeight(int height, bool need_dpi_scale = true);
  // Reads the count again and fills every row (after the data changed); no
  // row stays selected.
  void Refresh();
  // The row an element shows, -1 when it shows none.
  int GetElementIndex(Control* element) const;
  // Scrolls so that row |index| shows.
  void EnsureVisible(int index);
  // The first row shown.
  int GetTopIndex() const;
  // The element that shows row |index| now, or nullptr.
  Control* GetElementOf(int index) const;

  // The selected row, -1 for none.
  int GetCurSel() const override { return cur_sel_; }
  // Selects row |index| (-1: none); false when it names no row.
  bool SelectItem(int index, bool take_focus = false, bool trigger = true) override;
  void HandleMessageTemplate(EventArgs& args) override {
    ScrollableBox::HandleMessageTemplate(args);
  }
  // |rc| in the box's unscrolled coordinates: the rows it spans show.
  void EnsureVisible(const UiRect& rc) override;

  void SetPos(UiRect rc) override;
  void HandleMessage(EventArgs& args) override;

 private:
  friend class VirtualLayout;
  UiSize ArrangeRows(UiRect rc);
  void EnsurePool(int height);

  VirtualListInterface* provider_ = nullptr;
  int element_height_ = 30;
  int count_ = 0;
  int cur_sel_ = -1;
  std::vector<int> bound_;  // the row each pooled element shows, -1 for none
};

}  // namespace ui
