// ui::VirtualListBox: a vertical list of any length whose rows all have one
// height. Only the rows that fit in the box (plus one) exist as controls; on
// scrolling they are moved and filled again by the data provider with the
// row they now show.
//
// Thread: UI thread. The box owns its row controls; the provider is not
// owned and must outlive the box or be cleared.
#pragma once

#include <vector>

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

class VirtualListBox : public ScrollableBox {
 public:
  VirtualListBox();
  std::u16string GetType() const override { return u"VirtualListBox"; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  void SetDataProvider(VirtualListInterface* provider);
  VirtualListInterface* GetDataProvider() const { return provider_; }
  int GetElementHeight() const { return element_height_; }
  void SetElementHeight(int height, bool need_dpi_scale = true);
  // Reads the count again and fills every row (after the data changed).
  void Refresh();
  // The row an element shows, -1 when it shows none.
  int GetElementIndex(Control* element) const;
  // Scrolls so that row |index| shows.
  void EnsureVisible(int index);
  // The first row shown.
  int GetTopIndex() const;

  void SetPos(UiRect rc) override;

 private:
  friend class VirtualLayout;
  UiSize ArrangeRows(UiRect rc);
  void EnsurePool(int height);

  VirtualListInterface* provider_ = nullptr;
  int element_height_ = 30;
  int count_ = 0;
  std::vector<int> bound_;  // the row each pooled element shows, -1 for none
};

}  // namespace ui
