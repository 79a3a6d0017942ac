#include "kit/ui/core/scrollable_box.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/window.h"

namespace ui {

ScrollBar::ScrollBar(ScrollableBox* owner, bool horizontal)
    : owner_(owner), horizontal_(horizontal) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetBkColor(u"#20000000");
}

void ScrollBar::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"linesize") {
    SetLineSize(ParseInt(value));
  } else if (name == u"thumbminlength") {
    SetThumbMinLength(ParseInt(value));
  } else if (name == u"thumbcolor") {
    thumb_color_ = value;
  } else {
    Control::SetAttribute(name, value);
  }
}

void ScrollBar::SetScrollRange(int64_t range) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  range_ = std::max<int64_t>(range, 0);
  pos_ = std::min(pos_, range_);
}

void ScrollBar::SetScrollPos(int64_t pos) { pos_ = std::clamp<int64_t>(pos, 0, range_); }

void ScrollBar::SetLineSize(int size, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  line_size_ = need_dpi_scale ? DpiScale(size) : size;
}

void ScrollBar::SetThumbMinLength(int length, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  thumb_min_ = need_dpi_scale ? DpiScale(length) : length;
}

int ScrollBar::GetThickness() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int fixed = horizontal_ ? GetFixedHeight() : GetFixedWidth();
  return fixed >= 0 ? fixed : DpiScale(10);
}

UiRect ScrollBar::GetThumbRect() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect rc = GetPos();
  int track = horizontal_ ? rc.GetWidth() : rc.GetHeight();
  if (range_ <= 0 || track <= 0) return UiRect();
  int64_t page = track;
  int thumb = static_cast<int>(std::max<int64_t>(thumb_min_, track * page / (page + range_)));
  thumb = std::min(thumb, track);
  int offset = static_cast<int>((track - thumb) * pos_ / range_);
  if (horizontal_) return UiRect(rc.left + offset, rc.top, rc.left + offset + thumb, rc.bottom);
  return UiRect(rc.left, rc.top + offset, rc.right, rc.top + offset + thumb);
}

void ScrollBar::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Bars sit in their box's own coordinates, above its scrolled content.
  UiPoint offset = owner_->GetScrollOffset();
  UiPoint pt{args.ptMouse.x + offset.x, args.ptMouse.y + offset.y};
  int coord = horizontal_ ? pt.x : pt.y;
  switch (args.Type) {
    case kEventMouseButtonDown: {
      UiRect thumb = GetThumbRect();
      if (thumb.IsPointIn(pt)) {
        dragging_ = true;
        drag_start_mouse_ = coord;
        drag_start_pos_ = pos_;
      } else if (!thumb.IsEmpty()) {
        bool before = horizontal_ ? coord < thumb.left : coord < thumb.top;
        if (horizontal_) {
          before ? owner_->LineLeft(GetPos().GetWidth()) : owner_->LineRight(GetPos().GetWidth());
        } else {
          before ? owner_->PageUp() : owner_->PageDown();
        }
      }
      break;
    }
    case kEventMouseMove:
      if (dragging_) {
        UiRect thumb = GetThumbRect();
        int track = horizontal_ ? GetPos().GetWidth() : GetPos().GetHeight();
        int free = track - (horizontal_ ? thumb.GetWidth() : thumb.GetHeight());
        if (free > 0) {
          int64_t pos = drag_start_pos_ + (coord - drag_start_mouse_) * range_ / free;
          pos = std::clamp<int64_t>(pos, 0, range_);
          UiSize now = owner_->GetScrollPos();
          owner_->SetScrollPos(horizontal_ ? UiSize{static_cast<int>(pos), now.cy}
                                           : UiSize{now.cx, static_cast<int>(pos)});
        }
      }
      break;
    case kEventMouseButtonUp:
      dragging_ = false;
      break;
    case kEventMouseScrollWheel:
      owner_->HandleMessage(args);
      break;
    default:
      Control::HandleMessage(args);
      break;
  }
}

void ScrollBar::Paint(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !rc_paint.Intersects(GetPos())) return;
  Control::Paint(render, rc_paint);
  int thickness = horizontal_ ? GetPos().GetHeight() : GetPos().GetWidth();
  render.FillRoundRect(GetThumbRect(), UiSize{thickness, thickness}, ResolveColor(thumb_color_));
}

ScrollableBox::ScrollableBox(Layout* layout) : Box(layout) {}

ScrollableBox::~ScrollableBox() = default;

void ScrollableBox::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"vscrollbar") {
    EnableScrollBar(ParseBool(value), hbar_ != nullptr);
  } else if (name == u"hscrollbar") {
    EnableScrollBar(vbar_ != nullptr, ParseBool(value));
  } else if (name == u"vscrollunit") {
    SetVerScrollUnitPixels(ParseInt(value));
  } else if (name == u"hscrollunit") {
    SetHorScrollUnitPixels(ParseInt(value));
  } else if (name == u"scrollbarpadding") {
    SetScrollBarPadding(ParseRect(value));
  } else if (name == u"scrollbarfloat") {
    SetScrollBarFloat(ParseBool(value));
  } else if (name == u"vscrollbarstyle") {
    EnableScrollBar(true, hbar_ != nullptr);
    vbar_->ApplyAttributeList(value);
  } else if (name == u"hscrollbarstyle") {
    EnableScrollBar(vbar_ != nullptr, true);
    hbar_->ApplyAttributeList(value);
  } else {
    Box::SetAttribute(name, value);
  }
}

void ScrollableBox::EnableScrollBar(bool vertical, bool horizontal) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto make = [this](bool h) {
    auto bar = std::make_unique<ScrollBar>(this, h);
    bar->SetScalePercent(GetScalePercent());
    bar->SetWindow(window_, this, false);
    return bar;
  };
  if (vertical && !vbar_) vbar_ = make(false);
  if (!vertical) vbar_.reset();
  if (horizontal && !hbar_) hbar_ = make(true);
  if (!horizontal) hbar_.reset();
  Arrange();
}

void ScrollableBox::SetVerScrollUnitPixels(int pixels, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  v_unit_ = need_dpi_scale ? DpiScale(pixels) : pixels;
}

void ScrollableBox::SetHorScrollUnitPixels(int pixels, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  h_unit_ = need_dpi_scale ? DpiScale(pixels) : pixels;
}

void ScrollableBox::SetScrollBarPadding(const UiRect& padding, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bar_padding_ = need_dpi_scale ? DpiScale(padding) : padding;
  Arrange();
}

void ScrollableBox::SetWindow(Window* window, Box* parent, bool init) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Box::SetWindow(window, parent, init);
  if (vbar_) vbar_->SetWindow(window, this, init);
  if (hbar_) hbar_->SetWindow(window, this, init);
}

void ScrollableBox::SetPos(UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control::SetPos(rc);
  UiRect content = GetContentRect();
  // Arrange once to learn the content size; when a bar has to show and takes
  // room, arrange again in what is left.
  UiSize needed = GetLayout()->ArrangeChild(items_, content);
  bool v_needed = vbar_ && needed.cy > content.GetHeight();
  bool h_needed = hbar_ && needed.cx > content.GetWidth();
  if (!bar_float_ && (v_needed || h_needed)) {
    if (v_needed) content.right -= vbar_->GetThickness();
    if (h_needed) content.bottom -= hbar_->GetThickness();
    needed = GetLayout()->ArrangeChild(items_, content);
  }
  viewport_ = content;
  scroll_range_.cx = std::max(0, needed.cx - content.GetWidth());
  scroll_range_.cy = std::max(0, needed.cy - content.GetHeight());
  scroll_pos_.cx = std::clamp(scroll_pos_.cx, 0, scroll_range_.cx);
  scroll_pos_.cy = std::clamp(scroll_pos_.cy, 0, scroll_range_.cy);
  UpdateBars();
}

void ScrollableBox::UpdateBars() {
  const UiRect& rc = GetPos();
  if (vbar_) {
    int w = vbar_->GetThickness();
    vbar_->SetPos(UiRect(rc.right - w - bar_padding_.right, rc.top + bar_padding_.top,
                         rc.right - bar_padding_.right,
                         rc.bottom - bar_padding_.bottom -
                             (hbar_ && scroll_range_.cx > 0 ? hbar_->GetThickness() : 0)));
    vbar_->SetScrollRange(scroll_range_.cy);
    vbar_->SetScrollPos(scroll_pos_.cy);
    vbar_->SetVisible(scroll_range_.cy > 0);
  }
  if (hbar_) {
    int h = hbar_->GetThickness();
    hbar_->SetPos(UiRect(
        rc.left + bar_padding_.left, rc.bottom - h - bar_padding_.bottom,
        rc.right - bar_padding_.right - (vbar_ && scroll_range_.cy > 0 ? vbar_->GetThickness() : 0),
        rc.bottom - bar_padding_.bottom));
    hbar_->SetScrollRange(scroll_range_.cx);
    hbar_->SetScrollPos(scroll_pos_.cx);
    hbar_->SetVisible(scroll_range_.cx > 0);
  }
}

void ScrollableBox::SetScrollPos(UiSize pos) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  pos.cx = std::clamp(pos.cx, 0, scroll_range_.cx);
  pos.cy = std::clamp(pos.cy, 0, scroll_range_.cy);
  if (pos == scroll_pos_) return;
  scroll_pos_ = pos;
  UpdateBars();
  if (window_) window_->Invalidate(GetPosWithScrollOffset());
  SendEvent(kEventScrollChange);
}

void ScrollableBox::LineUp(int delta) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetScrollPosY(scroll_pos_.cy - (delta > 0 ? delta : GetVerScrollUnitPixels()));
}

void ScrollableBox::LineDown(int delta) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetScrollPosY(scroll_pos_.cy + (delta > 0 ? delta : GetVerScrollUnitPixels()));
}

void ScrollableBox::LineLeft(int delta) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetScrollPosX(scroll_pos_.cx - (delta > 0 ? delta : GetHorScrollUnitPixels()));
}

void ScrollableBox::LineRight(int delta) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetScrollPosX(scroll_pos_.cx + (delta > 0 ? delta : GetHorScrollUnitPixels()));
}

void ScrollableBox::PageUp() { SetScrollPosY(scroll_pos_.cy - viewport_.GetHeight()); }

void ScrollableBox::PageDown() { SetScrollPosY(scroll_pos_.cy + viewport_.GetHeight()); }

void ScrollableBox::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type == kEventMouseScrollWheel) {
    int delta = GET_WHEEL_DELTA_WPARAM(args.wParam);
    int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    bool horizontal = args.lParam != 0 || (scroll_range_.cy == 0 && scroll_range_.cx > 0);
    if (horizontal && scroll_range_.cx > 0) {
      delta > 0 ? LineLeft(notches * GetHorScrollUnitPixels())
                : LineRight(notches * GetHorScrollUnitPixels());
      return;
    }
    if (scroll_range_.cy > 0) {
      delta > 0 ? LineUp(notches * GetVerScrollUnitPixels())
                : LineDown(notches * GetVerScrollUnitPixels());
      return;
    }
  }
  Box::HandleMessage(args);
}

Control* ScrollableBox::FindControlAt(UiPoint pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !GetPos().IsPointIn(pt)) return nullptr;
  for (ScrollBar* bar : {vbar_.get(), hbar_.get()}) {
    if (bar && bar->IsVisible() && bar->GetPos().IsPointIn(pt)) return bar;
  }
  return Box::FindControlAt(pt);
}

void ScrollableBox::PaintChild(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect view = GetPos().Intersection(rc_paint);
  if (!bar_float_) view = view.Intersection(viewport_);
  if (!view.IsEmpty()) {
    render.PushClip(view);
    Box::PaintChild(render, view);
    render.PopClip();
  }
  if (vbar_) vbar_->Paint(render, rc_paint);
  if (hbar_) hbar_->Paint(render, rc_paint);
}

}  // namespace ui
