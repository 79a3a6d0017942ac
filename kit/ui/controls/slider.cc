/*
 * Draws a progress bar whose filled part stands for a value in a range, and builds on it a slider
 * that the mouse can set. GetProgressPos turns the value into pixels for both the fill and the
 * thumb, and ValueAt goes the other way, from a mouse point to a stepped value. User input ends in
 * SetValueByUser, which raises a change event, while SetValue only stores and repaints.
 */
#include "kit/ui/controls/slider.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/render/default_look.h"

namespace ui {

Progress::Progress() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetFixedWidth(DUI_LENGTH_STRETCH, false, false);
  SetFixedHeight(DUI_LENGTH_STRETCH, false);
  text_style_ = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}

void Progress::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"min") {
    SetMinValue(ParseInt(value));
  } else if (name == u"max") {
    SetMaxValue(ParseInt(value));
  } else if (name == u"value") {
    // The value is clamped to the range in force at this moment, so one that needs a wider range
    // must be set after min and max.
    SetValue(ParseInt(value));
  } else if (name == u"horizontal" || name == u"hor") {
    SetHorizontal(ParseBool(value));
  } else if (name == u"progresscolor") {
    SetProgressColor(value);
  } else if (name == u"progressimage") {
    SetProgressImage(value);
  } else {
    LabelTemplate<Control>::SetAttribute(name, value);
  }
}

void Progress::SetRange(int min_value, int max_value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (min_value > max_value) std::swap(min_value, max_value);
  min_ = min_value;
  max_ = max_value;
  // The swap above keeps the bounds in order, as std::clamp requires. The value may change here
  // without an event.
  value_ = std::clamp(value_, min_, max_);
  Invalidate();
}

void Progress::SetValue(int value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Invalidate();
}

void Progress::SetHorizontal(bool horizontal) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  horizontal_ = horizontal;
  Invalidate();
}

void Progress::SetProgressColor(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  progress_color_ = color;
  Invalidate();
}

void Progress::SetProgressImage(const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  progress_image_.Set(image);
  Invalidate();
}

UiRect Progress::GetProgressPos(const UiRect& rc) const {
  if (max_ <= min_) return UiRect(rc.left, rc.top, rc.left, rc.bottom);
  int64_t span = max_ - min_;
  int64_t part = value_ - min_;
  if (horizontal_) {
    // part is 64 bits wide, so the product is too. A bar 200 wide with range 0 to 100 and value 25
    // fills 200 * 25 / 100 = 50 pixels.
    int w = static_cast<int>(rc.GetWidth() * part / span);
    return UiRect(rc.left, rc.top, rc.left + w, rc.bottom);
  }
  int h = static_cast<int>(rc.GetHeight() * part / span);
  // A vertical bar fills from the bottom up.
  return UiRect(rc.left, rc.bottom - h, rc.right, rc.bottom);
}

void Progress::PaintStatusImage(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  LabelTemplate<Control>::PaintStatusImage(render);
  UiRect filled = GetProgressPos(GetPos());
  if (filled.IsEmpty()) return;
  if (!progress_color_.empty()) render.FillRect(filled, ResolveColor(progress_color_));
  if (!progress_image_.empty()) {
    // The picture is drawn at the control's full size and cut to the filled part, so it is
    // uncovered as the value grows, not stretched.
    render.PushClip(filled);
    DrawImage(render, progress_image_);
    render.PopClip();
  }
}

Slider::Slider() { SetCursorType(CursorType::kHand); }

void Slider::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"thumbsize") {
    SetThumbSize(ParseSize(value));
  } else if (name == u"thumbnormalimage") {
    SetThumbStateImage(kControlStateNormal, value);
  } else if (name == u"thumbhotimage") {
    SetThumbStateImage(kControlStateHot, value);
  } else if (name == u"thumbpushedimage") {
    SetThumbStateImage(kControlStatePushed, value);
  } else if (name == u"thumbdisabledimage") {
    SetThumbStateImage(kControlStateDisabled, value);
  } else if (name == u"step") {
    SetChangeStep(ParseInt(value));
  } else {
    Progress::SetAttribute(name, value);
  }
}

void Slider::SetThumbSize(UiSize size, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Stored in device pixels. Pass false for need_dpi_scale when the size is scaled already.
  thumb_size_ = need_dpi_scale ? UiSize{DpiScale(size.cx), DpiScale(size.cy)} : size;
  Invalidate();
}

std::u16string Slider::GetThumbStateImage(ControlStateType state) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return thumb_images_[state].attr_string;
}

void Slider::SetThumbStateImage(ControlStateType state, const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  thumb_images_[state].Set(image);
  Invalidate();
}

UiRect Slider::GetThumbRect() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect rc = GetPos();
  UiRect filled = GetProgressPos(rc);
  if (IsHorizontal()) {
    // Centres the thumb on the end of the fill but keeps it inside the control. In a control from
    // 0 to 200 with a thumb 20 wide, a fill ending at 50 puts it at 40. A fill ending at 0 gives
    // -10, raised to 0, and one ending at 200 gives 190, lowered to 180.
    int x = std::clamp(filled.right - thumb_size_.cx / 2, rc.left, rc.right - thumb_size_.cx);
    int y = rc.top + (rc.GetHeight() - thumb_size_.cy) / 2;
    return UiRect(x, y, x + thumb_size_.cx, y + thumb_size_.cy);
  }
  int y = std::clamp(filled.top - thumb_size_.cy / 2, rc.top, rc.bottom - thumb_size_.cy);
  int x = rc.left + (rc.GetWidth() - thumb_size_.cx) / 2;
  return UiRect(x, y, x + thumb_size_.cx, y + thumb_size_.cy);
}

int Slider::ValueAt(UiPoint pt) const {
  // Mouse points are compared with the scrolled position, whereas painting uses GetPos.
  UiRect rc = GetPosWithScrollOffset();
  int64_t span = GetMaxValue() - GetMinValue();
  int64_t value;
  if (IsHorizontal()) {
    // At least 1, so that a control without width does not divide by zero. A point beyond either
    // end counts as that end.
    int w = std::max(1, rc.GetWidth());
    value = GetMinValue() + span * std::clamp(pt.x - rc.left, 0, w) / w;
  } else {
    int h = std::max(1, rc.GetHeight());
    value = GetMinValue() + span * std::clamp(rc.bottom - pt.y, 0, h) / h;
  }
  // Snap to the step, counted from the minimum.
  int64_t steps = (value - GetMinValue() + step_ / 2) / step_;
  // Adding half a step rounds to the nearest one: from minimum 0 with step 10, 37 gives (37 + 5) /
  // 10 = 4 steps, or 40. Rounding up can pass the maximum, so with a maximum of 95 the value 95
  // becomes 100 and is cut back to 95.
  return static_cast<int>(std::min<int64_t>(GetMinValue() + steps * step_, GetMaxValue()));
}

void Slider::SetValueByUser(int value) {
  int old = GetValue();
  SetValue(value);
  // Compared after SetValue has clamped, so pushing past either end of the range raises no event.
  // wParam carries the new value and lParam the old one.
  if (GetValue() != old) SendEvent(kEventValueChange, static_cast<WPARAM>(GetValue()), old);
}

void Slider::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsEnabled()) {
    Progress::HandleMessage(args);
    return;
  }
  switch (args.Type) {
    case kEventMouseButtonDown:
    // A double click counts as a press, so a quick second click also sets the value and starts a
    // drag.
    case kEventInternalDoubleClick:
      dragging_ = true;
      SetState(kControlStatePushed);
      SetValueByUser(ValueAt(args.ptMouse));
      return;
    case kEventMouseMove:
      if (dragging_) SetValueByUser(ValueAt(args.ptMouse));
      return;
    case kEventMouseButtonUp:
      if (dragging_) {
        dragging_ = false;
        SetValueByUser(ValueAt(args.ptMouse));
        // The mouse may be released outside the control after a drag, so the state depends on
        // where it is now.
        SetState(GetPosWithScrollOffset().IsPointIn(args.ptMouse) ? kControlStateHot
                                                                  : kControlStateNormal);
      }
      return;
    case kEventMouseScrollWheel: {
      int delta = GET_WHEEL_DELTA_WPARAM(args.wParam);
      // One step per message, whatever the size of the turn. It is added to the current value,
      // which need not lie on a step.
      SetValueByUser(GetValue() + (delta > 0 ? step_ : -step_));
      return;
    }
    default:
      Progress::HandleMessage(args);
      return;
  }
}

void Slider::PaintStatusImage(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Progress::PaintStatusImage(render);
  Image* thumb = &thumb_images_[GetState()];
  // A state without a picture of its own uses the normal one.
  if (thumb->empty()) thumb = &thumb_images_[kControlStateNormal];
  if (thumb->empty()) {
    // No picture in the skin: the kit's own groove (where the skin draws no
    // background either) and thumb.
    LookState look;
    look.hot = GetState() == kControlStateHot || GetState() == kControlStatePushed;
    look.enabled = IsEnabled();
    look.scale_percent = GetScalePercent();
    if (GetBkImage().empty() && GetBkColor().empty() &&
        GetStateImage(kControlStateNormal).empty()) {
      DrawDefaultSliderTrack(render, GetPos(), GetProgressPos(GetPos()), IsHorizontal(), look);
    }
    DrawDefaultSliderThumb(render, GetThumbRect(), look);
    return;
  }
  // Draw the thumb in its own rectangle: the image's dest is relative to it.
  UiRect thumb_rc = GetThumbRect();
  UiRect saved = rc_item_;
  rc_item_ = thumb_rc;
  DrawImage(render, *thumb);
  // Put back at once, since the control's other images are drawn relative to its full rectangle.
  rc_item_ = saved;
}

}  // namespace ui
