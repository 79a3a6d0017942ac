// ui::TileBox: a scrollable box whose children sit in a grid of equal cells
// (see TileLayout for "itemsize" and "columns").
#pragma once

#include "kit/ui/core/scrollable_box.h"

namespace ui {

class TileBox : public ScrollableBox {
 public:
  TileBox() : ScrollableBox(new TileLayout) {}
  std::u16string GetType() const override { return u"TileBox"; }
  TileLayout* GetTileLayout() const { return static_cast<TileLayout*>(GetLayout()); }
};

}  // namespace ui
