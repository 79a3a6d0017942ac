/*
 * Measures and places a box's children. Layout stacks them all on one rectangle, HLayout and
 * VLayout run them in a line through shared code that sees directions only through Axis, and
 * TileLayout puts them in a grid of equal cells. AjustSizeByChild only measures: it takes padding
 * off the available size and adds it back to the result. ArrangeChild moves the children inside
 * the rectangle as given, without applying padding, and returns the room they used. The setters
 * store a value, scaled if asked, and then have the owner arrange again. Layout calls belong on
 * the UI thread.
 */
#include "kit/ui/core/layout.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/control.h"

namespace ui {
namespace {

// One axis of a linear layout: "main" runs along the flow, "cross" across it.
struct Axis {
  bool vertical;
  int Main(UiSize s) const { return vertical ? s.cy : s.cx; }
  int Cross(UiSize s) const { return vertical ? s.cx : s.cy; }
  // Undoes Main and Cross: Make(Main(s), Cross(s)) gives s back in either direction. Swapping the
  // arguments would turn width into height without any compile error.
  UiSize Make(int main, int cross) const {
    return vertical ? UiSize{cross, main} : UiSize{main, cross};
  }
  int MainStart(const UiRect& r) const { return vertical ? r.top : r.left; }
  int CrossStart(const UiRect& r) const { return vertical ? r.left : r.top; }
  int MainLen(const UiRect& r) const { return vertical ? r.GetHeight() : r.GetWidth(); }
  int CrossLen(const UiRect& r) const { return vertical ? r.GetWidth() : r.GetHeight(); }
  // These four read a margin, whose fields are thicknesses at each edge. MainStart, CrossStart and
  // the lengths above read an area, whose fields are coordinates, so the two groups can't be
  // exchanged.
  int MainBefore(const UiRect& m) const { return vertical ? m.top : m.left; }
  int MainAfter(const UiRect& m) const { return vertical ? m.bottom : m.right; }
  int CrossBefore(const UiRect& m) const { return vertical ? m.left : m.top; }
  int CrossAfter(const UiRect& m) const { return vertical ? m.right : m.bottom; }
  int ClampMain(const Control* c, int v) const {
    return vertical ? c->ClampHeight(v) : c->ClampWidth(v);
  }
  int ClampCross(const Control* c, int v) const {
    return vertical ? c->ClampWidth(v) : c->ClampHeight(v);
  }
  // 0 start, 1 centre, 2 end.
  int CrossAlign(const Control* c) const {
    // The casts rely on both alignment enums listing start, centre and end in that order;
    // reordering either enum would misplace children in LinearArrange.
    return vertical ? static_cast<int>(c->GetHorAlignType())
                    : static_cast<int>(c->GetVerAlignType());
  }
  UiRect MakeRect(int main_pos, int cross_pos, int main, int cross) const {
    return vertical ? UiRect(cross_pos, main_pos, cross_pos + cross, main_pos + main)
                    : UiRect(main_pos, cross_pos, main_pos + main, cross_pos + cross);
  }
};

// One in-flow child during a single measure or arrange pass. The control pointer is borrowed from
// the item list.
struct Entry {
  Control* control;
  UiSize estimate;
  // Length along the flow without margins. It stays 0 for a stretch child until ShareMain runs, so
  // the fixed total there counts only that child's margins.
  int main = 0;
  bool stretch = false;
  // Set once a stretch child has its final length; ShareMain then leaves it out of later rounds.
  bool resolved = false;
};

// Hidden and floating children take up no room, so the measuring code skips them.
bool InFlow(const Control* c) { return c->IsVisibleFlag() && !c->IsFloat(); }

// Shares what the fixed children leave of |main_len| among the stretch
// children; a share outside a child's min/max fixes that child and the rest
// is shared again. A stretch child is then asked again for its cross length
// at the length it got: a text that wraps is taller in a narrower box.
void ShareMain(const Axis& ax, std::vector<Entry>* entries, int main_len, int cross_len,
               int child_margin) {
  // Example: 300 long, no gaps, one fixed child of 100, two stretch children and margins of 20 in
  // total leave 180, a share of 90 each. If the first has a minimum of 120 it is fixed at 120, and
  // the next round gives the second the remaining 60.
  int fixed_total = 0;
  for (const Entry& e : *entries) {
    const UiRect& m = e.control->GetMargin();
    fixed_total += e.main + ax.MainBefore(m) + ax.MainAfter(m);
  }
  if (!entries->empty()) fixed_total += child_margin * static_cast<int>(entries->size() - 1);
  // When the fixed children alone are too long, the stretch children share 0 and get only their
  // minimum.
  int remaining = std::max(0, main_len - fixed_total);
  // Each round either fixes one child and goes again or settles all that are left, so the loop
  // ends after at most one round per stretch child and a last one.
  for (bool again = true; again;) {
    again = false;
    int open = 0;
    for (const Entry& e : *entries) open += e.stretch && !e.resolved;
    if (open == 0) break;
    int share = remaining / open;
    for (Entry& e : *entries) {
      if (!e.stretch || e.resolved) continue;
      int clamped = ax.ClampMain(e.control, share);
      if (clamped != share) {
        e.main = clamped;
        e.resolved = true;
        remaining = std::max(0, remaining - clamped);
        again = true;
        // The share was worked out with this child still open, so it is stale for the others and
        // has to be computed again before any of them is tested.
        break;
      }
    }
    if (!again) {
      // The last open child takes what integer division left over, so no pixel gap remains at the
      // end: 100 among three gives 33, 33 and 34.
      int left = remaining;
      int seen = 0;
      for (Entry& e : *entries) {
        if (!e.stretch || e.resolved) continue;
        e.main = (++seen == open) ? left : share;
        left -= share;
        e.resolved = true;
      }
    }
  }
  for (Entry& e : *entries) {
    // A child that got the whole length was already estimated at that length by the caller, so
    // asking again would gain nothing.
    if (!e.stretch || e.main == main_len) continue;
    const int cross_fixed = ax.vertical ? e.control->GetFixedWidth() : e.control->GetFixedHeight();
    // A cross length set on the control doesn't depend on the length along the flow.
    if (cross_fixed != DUI_LENGTH_AUTO) continue;
    const UiRect& m = e.control->GetMargin();
    const UiSize again =
        e.control->EstimateSize(ax.Make(e.main, cross_len - ax.CrossBefore(m) - ax.CrossAfter(m)));
    // Only the cross part is replaced; callers take the length along the flow from the entry's
    // main.
    e.estimate = ax.Make(ax.Main(e.estimate), ax.Cross(again));
  }
}

// Works in three steps: estimate every visible child, let ShareMain settle the stretch lengths,
// then walk along the flow setting positions. The positions need all lengths to be known, so the
// steps can't be merged into one loop.
UiSize LinearArrange(const Axis& ax, const std::vector<Control*>& items, const UiRect& rc,
                     int child_margin) {
  std::vector<Entry> entries;
  for (Control* c : items) {
    if (!c->IsVisibleFlag()) continue;
    if (c->IsFloat()) {
      // A floating child is placed against the whole area and gets no entry, so it neither moves
      // its siblings nor adds a gap.
      Layout::SetFloatPos(c, rc);
      continue;
    }
    const UiRect& m = c->GetMargin();
    int margins_cross = ax.CrossBefore(m) + ax.CrossAfter(m);
    Entry e{c, c->EstimateSize(ax.Make(ax.MainLen(rc), ax.CrossLen(rc) - margins_cross))};
    int main = ax.Main(e.estimate);
    e.stretch = main == DUI_LENGTH_STRETCH;
    if (!e.stretch) e.main = main;
    entries.push_back(e);
  }
  ShareMain(ax, &entries, ax.MainLen(rc), ax.CrossLen(rc), child_margin);

  int pos = ax.MainStart(rc);
  int cross_needed = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& e = entries[i];
    const UiRect& m = e.control->GetMargin();
    int cross_avail = ax.CrossLen(rc) - ax.CrossBefore(m) - ax.CrossAfter(m);
    int cross = ax.Cross(e.estimate);
    if (cross == DUI_LENGTH_STRETCH) cross = ax.ClampCross(e.control, std::max(0, cross_avail));
    int cross_pos = ax.CrossStart(rc) + ax.CrossBefore(m);
    int align = ax.CrossAlign(e.control);
    if (align == 1) {
      // With 40 across, a margin of 4 before and none after, a child of 20 has 36 available and
      // starts at 4 + 8 = 12.
      cross_pos += (cross_avail - cross) / 2;
    } else if (align == 2) {
      cross_pos = ax.CrossStart(rc) + ax.CrossLen(rc) - ax.CrossAfter(m) - cross;
    }
    pos += ax.MainBefore(m);
    e.control->SetPos(ax.MakeRect(pos, cross_pos, e.main, cross));
    pos += e.main + ax.MainAfter(m);
    // The gap goes between children only, matching the size() - 1 gaps that ShareMain subtracted.
    if (i + 1 < entries.size()) pos += child_margin;
    cross_needed = std::max(cross_needed, cross + ax.CrossBefore(m) + ax.CrossAfter(m));
  }
  // The used length includes margins and gaps and isn't cut to the area, so it exceeds the area
  // when the children don't fit.
  return ax.Make(pos - ax.MainStart(rc), cross_needed);
}

// The measuring counterpart of LinearArrange: it sums lengths along the flow, takes the largest
// across it, and sets no positions.
UiSize LinearAjust(const Axis& ax, const std::vector<Control*>& items, UiSize available,
                   int child_margin) {
  std::vector<Entry> entries;
  for (Control* c : items) {
    if (!InFlow(c)) continue;
    Entry e{c, c->EstimateSize(available)};
    int em = ax.Main(e.estimate);
    e.stretch = em == DUI_LENGTH_STRETCH;
    e.main = em < 0 ? 0 : em;
    entries.push_back(e);
  }
  // Known only when the flow has a length: a stretch child then takes its
  // share of it, and its cross length is the one at that share.
  if (ax.Main(available) > 0) {
    ShareMain(ax, &entries, ax.Main(available), ax.Cross(available), child_margin);
    // What a stretch child needs along the flow is still nothing.
    for (Entry& e : entries) {
      if (e.stretch) e.main = 0;
    }
  }
  int main = 0, cross = 0;
  for (const Entry& e : entries) {
    const UiRect& m = e.control->GetMargin();
    // A negative estimate is a marker rather than a length, so such a child asks for nothing but
    // its margins across the flow.
    int ec = ax.Cross(e.estimate);
    main += e.main + ax.MainBefore(m) + ax.MainAfter(m);
    cross = std::max(cross, (ec < 0 ? 0 : ec) + ax.CrossBefore(m) + ax.CrossAfter(m));
  }
  if (entries.size() > 1) main += child_margin * static_cast<int>(entries.size() - 1);
  return ax.Make(main, cross);
}

UiSize AddPadding(UiSize s, const UiRect& p) {
  return UiSize{s.cx + p.left + p.right, s.cy + p.top + p.bottom};
}

}  // namespace

// Without an owner there is no scale to ask for, and the value passes through unchanged.
int Layout::Scale(int v) const { return owner_ ? owner_->DpiScale(v) : v; }

// Returns false for a name it doesn't know, so the caller can tell that nothing was set.
bool Layout::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"padding") {
    SetPadding(ParseRect(value));
  } else if (name == u"childmargin") {
    SetChildMargin(ParseInt(value));
  } else {
    return false;
  }
  return true;
}

void Layout::SetPadding(const UiRect& padding, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  padding_ = need_dpi_scale && owner_ ? owner_->DpiScale(padding) : padding;
  if (owner_) owner_->Arrange();
}

void Layout::SetChildMargin(int margin, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  child_margin_ = need_dpi_scale ? Scale(margin) : margin;
  if (owner_) owner_->Arrange();
}

// Places one child in a rectangle by its own margins and alignment, and returns its size with
// margins. Despite the name it also serves children that don't float: Layout::ArrangeChild passes
// the whole area and TileLayout a single cell.
UiSize Layout::SetFloatPos(Control* c, const UiRect& container) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const UiRect& m = c->GetMargin();
  UiSize est = c->EstimateSize(
      UiSize{container.GetWidth() - m.left - m.right, container.GetHeight() - m.top - m.bottom});
  // Margins wider than the container would make the room negative, so a stretch child is clamped
  // from 0 instead.
  int cx = est.cx == DUI_LENGTH_STRETCH
               ? c->ClampWidth(std::max(0, container.GetWidth() - m.left - m.right))
               : est.cx;
  int cy = est.cy == DUI_LENGTH_STRETCH
               ? c->ClampHeight(std::max(0, container.GetHeight() - m.top - m.bottom))
               : est.cy;
  int x = container.left + m.left;
  if (c->GetHorAlignType() == kHorAlignCenter) {
    // Centres within what the margins leave: in a container 200 wide with margins 10 and 30, a
    // child of 100 starts at 10 + (200 - 40 - 100) / 2 = 40. Aligned right it starts at 200 - 30 -
    // 100 = 70.
    x += (container.GetWidth() - m.left - m.right - cx) / 2;
  } else if (c->GetHorAlignType() == kHorAlignRight) {
    x = container.right - m.right - cx;
  }
  int y = container.top + m.top;
  if (c->GetVerAlignType() == kVerAlignCenter) {
    y += (container.GetHeight() - m.top - m.bottom - cy) / 2;
  } else if (c->GetVerAlignType() == kVerAlignBottom) {
    y = container.bottom - m.bottom - cy;
  }
  c->SetPos(UiRect(x, y, x + cx, y + cy));
  return UiSize{cx + m.left + m.right, cy + m.top + m.bottom};
}

UiSize Layout::ArrangeChild(const std::vector<Control*>& items, UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize needed;
  for (Control* c : items) {
    if (!c->IsVisibleFlag()) continue;
    UiSize s = SetFloatPos(c, rc);
    // Floating children are placed like the others but don't count towards the needed size.
    if (!c->IsFloat()) {
      needed.cx = std::max(needed.cx, s.cx);
      needed.cy = std::max(needed.cy, s.cy);
    }
  }
  return needed;
}

UiSize Layout::AjustSizeByChild(const std::vector<Control*>& items, UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize needed;
  UiSize inner{available.cx - padding_.left - padding_.right,
               available.cy - padding_.top - padding_.bottom};
  for (Control* c : items) {
    if (!InFlow(c)) continue;
    const UiRect& m = c->GetMargin();
    UiSize est = c->EstimateSize(inner);
    // The children overlap, so the largest one decides the size; a stretch child counts with its
    // margins only.
    needed.cx = std::max(needed.cx, std::max(est.cx, 0) + m.left + m.right);
    needed.cy = std::max(needed.cy, std::max(est.cy, 0) + m.top + m.bottom);
  }
  return AddPadding(needed, padding_);
}

UiSize HLayout::ArrangeChild(const std::vector<Control*>& items, UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LinearArrange(Axis{false}, items, rc, child_margin_);
}

UiSize HLayout::AjustSizeByChild(const std::vector<Control*>& items, UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize inner{available.cx - padding_.left - padding_.right,
               available.cy - padding_.top - padding_.bottom};
  return AddPadding(LinearAjust(Axis{false}, items, inner, child_margin_), padding_);
}

UiSize VLayout::ArrangeChild(const std::vector<Control*>& items, UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return LinearArrange(Axis{true}, items, rc, child_margin_);
}

UiSize VLayout::AjustSizeByChild(const std::vector<Control*>& items, UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize inner{available.cx - padding_.left - padding_.right,
               available.cy - padding_.top - padding_.bottom};
  return AddPadding(LinearAjust(Axis{true}, items, inner, child_margin_), padding_);
}

bool TileLayout::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"itemsize") {
    SetItemSize(ParseSize(value));
  } else if (name == u"columns") {
    SetColumns(ParseInt(value));
  } else if (name == u"childmarginx") {
    SetChildMarginX(ParseInt(value));
  } else if (name == u"childmarginy") {
    SetChildMarginY(ParseInt(value));
  } else {
    // Names that aren't about tiles go to the base class, so padding and childmargin keep working
    // here.
    return Layout::SetAttribute(name, value);
  }
  return true;
}

void TileLayout::SetItemSize(UiSize size, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  item_size_ = need_dpi_scale ? UiSize{Scale(size.cx), Scale(size.cy)} : size;
  if (owner_) owner_->Arrange();
}

void TileLayout::SetChildMarginX(int margin, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  child_margin_x_ = need_dpi_scale ? Scale(margin) : margin;
  if (owner_) owner_->Arrange();
}

void TileLayout::SetChildMarginY(int margin, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  child_margin_y_ = need_dpi_scale ? Scale(margin) : margin;
  if (owner_) owner_->Arrange();
}

void TileLayout::SetColumns(int columns) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // 0 stands for no fixed number; ColumnsFor then works the count out from the width.
  columns_ = std::max(columns, 0);
  if (owner_) owner_->Arrange();
}

// Returns at least 1, which the callers need because they divide by the column count.
int TileLayout::ColumnsFor(int width, int cell_width) const {
  if (columns_ > 0) return columns_;
  if (cell_width <= 0) return 1;
  // A row of n cells has only n - 1 gaps, so one gap is added to the width before dividing. Width
  // 320, cells of 100 and a gap of 10 give 330 / 110 = 3 columns, where 320 / 110 would give 2.
  return std::max(1, (width + MarginX()) / (cell_width + MarginX()));
}

// A side of the item size that is above 0 is used as it is; the other is taken from the largest
// in-flow child, margins included. An item size of 80 by 0 gives cells 80 wide and as high as the
// tallest child needs.
UiSize TileLayout::CellSize(const std::vector<Control*>& items, UiSize available) const {
  if (item_size_.cx > 0 && item_size_.cy > 0) return item_size_;
  UiSize cell = item_size_;
  for (Control* c : items) {
    if (!InFlow(c)) continue;
    UiSize est = c->EstimateSize(available);
    const UiRect& m = c->GetMargin();
    if (item_size_.cx <= 0) cell.cx = std::max(cell.cx, std::max(est.cx, 0) + m.left + m.right);
    if (item_size_.cy <= 0) cell.cy = std::max(cell.cy, std::max(est.cy, 0) + m.top + m.bottom);
  }
  return cell;
}

UiSize TileLayout::ArrangeChild(const std::vector<Control*>& items, UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize cell = CellSize(items, UiSize{rc.GetWidth(), rc.GetHeight()});
  int columns = ColumnsFor(rc.GetWidth(), cell.cx);
  int index = 0;
  for (Control* c : items) {
    if (!c->IsVisibleFlag()) continue;
    if (c->IsFloat()) {
      SetFloatPos(c, rc);
      continue;
    }
    // The index counts only children put into cells, so hidden and floating ones leave no hole.
    // With 3 columns, index 4 lands in column 1 of row 1.
    int col = index % columns, row = index / columns;
    int x = rc.left + col * (cell.cx + MarginX());
    int y = rc.top + row * (cell.cy + MarginY());
    SetFloatPos(c, UiRect(x, y, x + cell.cx, y + cell.cy));
    ++index;
  }
  // Rounds up, so a part-filled row counts: 7 children in 3 columns give 9 / 3 = 3 rows, and none
  // give 0.
  int rows = (index + columns - 1) / columns;
  int used_columns = std::min(index, columns);
  // With no children the number of gaps would be -1; the max keeps a gap from being subtracted.
  return UiSize{used_columns * cell.cx + std::max(0, used_columns - 1) * MarginX(),
                rows * cell.cy + std::max(0, rows - 1) * MarginY()};
}

UiSize TileLayout::AjustSizeByChild(const std::vector<Control*>& items, UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiSize inner{available.cx - padding_.left - padding_.right,
               available.cy - padding_.top - padding_.bottom};
  UiSize cell = CellSize(items, inner);
  int count = 0;
  for (Control* c : items) count += InFlow(c);
  // Fewer children than columns narrow the result to the cells in use. Counting at least one keeps
  // the division below valid, so an empty layout measures one cell wide and no rows high, plus
  // padding.
  int columns = std::min(std::max(count, 1), ColumnsFor(inner.cx, cell.cx));
  int rows = (count + columns - 1) / columns;
  UiSize s{columns * cell.cx + std::max(0, columns - 1) * MarginX(),
           rows * cell.cy + std::max(0, rows - 1) * MarginY()};
  return AddPadding(s, padding_);
}

}  // namespace ui
