/*
 * Lays children out in rows of equal height and measures how much room such rows need.
 * ArrangeChild places the children inside a rectangle that has its padding removed, while
 * AjustSizeByChild works on the full width and adds the padding itself. Both walk the children in
 * order, skip hidden ones and charge each child its width, its side margins and one child margin,
 * including the last child of a row.
 */
#include "src/gui/base/controls/auto_wrap_box.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/core/control.h"

namespace ui {
namespace {

// The maximum is applied last and so wins over a larger minimum: limits of 50 and 30 give 30. A
// negative maximum means no limit.
int ClampToLimits(int width, int min_width, int max_width) {
  width = std::max(width, min_width);
  if (max_width >= 0) width = std::min(width, max_width);
  return width;
}

}  // namespace

bool AutoWrapLayout::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name != u"lineheight") return Layout::SetAttribute(name, value);
  SetLineHeight(ParseInt(value));
  return true;
}

void AutoWrapLayout::SetLineHeight(int height, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Pass false for |need_dpi_scale| when the height is in scaled pixels already, or it would be
  // scaled twice.
  line_height_ = need_dpi_scale ? Scale(height) : height;
  if (owner_) owner_->Arrange();
}

void AutoWrapLayout::ChangeDpiScale(int new_percent, int old_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (old_percent <= 0) return;
  // Goes back to the unscaled height first: 30 at 150 percent becomes 20, then 40 at 200 percent.
  // Without the check above, a zero |old_percent| would make MulDiv return -1 and spoil the
  // height.
  line_height_ = MulDiv(MulDiv(line_height_, 100, old_percent), new_percent, 100);
}

// |rc| is the box less its padding already, so the rows take its whole width.
UiSize AutoWrapLayout::ArrangeChild(const std::vector<Control*>& items, UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int H = line_height_;
  const int M = child_margin_;
  int x = rc.left;
  int line_top = rc.top;
  int line_bottom = rc.top + H;
  // Example with a width of 100, a child margin of 4 and children 40 wide without margins:
  // |remaining| goes to 56, then 12, then -32, so the third child wraps and leaves 56 on the new
  // row.
  int remaining = rc.GetWidth();
  int placed = 0;
  for (Control* c : items) {
    if (!c->IsVisibleFlag()) continue;
    if (c->IsFloat()) {
      SetFloatPos(c, rc);
      continue;
    }
    const UiRect& m = c->GetMargin();
    int around = M + m.right + m.left;
    // Taken off before measuring, so the child is offered just the space left beside its margins.
    // A stretch child gets it back and costs the row nothing.
    remaining -= around;
    UiSize est = c->EstimateSize(UiSize{remaining, H});
    if (est.cx == DUI_LENGTH_STRETCH) {
      remaining += around;
      continue;
    }
    int width = ClampToLimits(est.cx, c->GetMinWidth(), c->GetMaxWidth());
    // A stretch height fills the row less the margins. The 0 below catches margins larger than the
    // row.
    int height = est.cy == DUI_LENGTH_STRETCH ? H - m.bottom - m.top : est.cy;
    height = std::min(std::max({height, 0, c->GetMinHeight()}), c->GetMaxHeight());
    remaining -= width;
    if (remaining < 0) {
      // Also for the first child of a row, which then leaves its row empty.
      x = rc.left;
      line_top += H;
      line_bottom += H;
      remaining = rc.right - M - width - m.right - m.left - rc.left;
    }
    int top = 0;
    int bottom = 0;
    switch (c->GetVerAlignType()) {
      case kVerAlignTop:
        top = line_top + m.top;
        bottom = top + height;
        break;
      case kVerAlignBottom:
        bottom = line_bottom - m.bottom;
        top = bottom - height;
        break;
      case kVerAlignCenter:
        // Centres within the row less its margins. With a row of 30, a top margin of 4 and a
        // height of 10, the offset is (4 + 30 - 10) / 2 = 12, so the child's middle is at 17,
        // halfway between 4 and 30.
        top = line_top + (m.top + line_bottom - m.bottom - height - line_top) / 2;
        bottom = top + height;
        break;
    }
    c->SetPos(UiRect(x + m.left, top, x + m.left + width, bottom));
    ++placed;
    x += M + width + m.right + m.left;
  }
  return UiSize{rc.GetWidth(), placed > 0 ? line_bottom - rc.top : 0};
}

UiSize AutoWrapLayout::AjustSizeByChild(const std::vector<Control*>& items, UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int H = line_height_;
  const int M = child_margin_;
  const UiRect& P = padding_;
  int W = available.cx;
  int fixed = owner_ ? owner_->GetFixedWidth() : DUI_LENGTH_STRETCH;
  // A fixed width can narrow the measured width but never widen it beyond what is available.
  if (fixed != DUI_LENGTH_STRETCH && fixed != DUI_LENGTH_AUTO && fixed < W) W = fixed;
  int height = 0;
  int x = 0;
  int on_line = 0;
  int counted = 0;
  for (Control* c : items) {
    if (!c->IsVisibleFlag() || c->IsFloat()) continue;
    const UiRect& m = c->GetMargin();
    // A row's height is added when its first child arrives, so a box without countable children
    // stays at 0. Both paddings are charged at once because W includes them.
    if (on_line == 0) {
      height += H;
      x = P.left + P.right;
    }
    UiSize est = c->EstimateSize(available);
    int width = ClampToLimits(est.cx, c->GetMinWidth(), c->GetMaxWidth());
    x += m.left + M + width + m.right;
    ++counted;
    if (x <= W) {
      ++on_line;
    } else if (on_line > 0) {
      // The child that did not fit becomes the first one of the next row, so the sum restarts with
      // its own width and not at the bare padding.
      x = P.right + P.left + m.left + M + width + m.right;
      on_line = 1;
      height += H;
    } else {
      // Wider than a row on its own: the next child starts a new row.
      on_line = 0;
    }
  }
  if (counted > 0) height += P.bottom + P.top;
  return UiSize{W, height};
}

}  // namespace ui
