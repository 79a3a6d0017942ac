#include "kit/ui/core/control.h"

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/render/default_look.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/window.h"

namespace ui {

Control::Control() = default;

Control::~Control() {
  if (!window_) return;
  window_->OnControlRemoved(this);
  window_->UnlistName(this, GetName());
}

void Control::SetWindow(Window* window, Box* parent, bool init) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Window* old = window_;
  if (old && old != window) {
    old->OnControlRemoved(this);
    old->UnlistName(this, GetName());
  }
  PlaceHolder::SetWindow(window, parent, init);
  if (window && window != old) window->ListName(this);
}

void Control::OnNameChanged(const std::u16string& old_name) {
  if (!window_) return;
  window_->UnlistName(this, old_name);
  window_->ListName(this);
}

bool ParseBool(const std::u16string& value) { return value == u"true" || value == u"1"; }

int ParseInt(const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return static_cast<int>(nbase::ParseLeadingInt64(value));
}

UiRect ParseRect(const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto parts = nbase::SplitNonEmpty(value, u",");
  int v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < parts.size() && i < 4; ++i) v[i] = ParseInt(parts[i]);
  return UiRect(v[0], v[1], v[2], v[3]);
}

UiSize ParseSize(const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto parts = nbase::SplitNonEmpty(value, u",");
  UiSize sz;
  if (!parts.empty()) sz.cx = ParseInt(parts[0]);
  if (parts.size() > 1) sz.cy = ParseInt(parts[1]);
  return sz;
}

int ParseLength(const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (value == u"auto") return DUI_LENGTH_AUTO;
  if (value == u"stretch") return DUI_LENGTH_STRETCH;
  return ParseInt(value);
}

namespace {
CursorType ParseCursor(const std::u16string& v) {
  if (v == u"hand") return CursorType::kHand;
  if (v == u"ibeam") return CursorType::kIBeam;
  if (v == u"sizewe") return CursorType::kSizeWE;
  if (v == u"sizens") return CursorType::kSizeNS;
  if (v == u"wait") return CursorType::kWait;
  return CursorType::kArrow;
}
}  // namespace

void Control::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"class") {
    SetClass(value);
  } else if (name == u"name") {
    SetName(value);
  } else if (name == u"width") {
    SetFixedWidth(ParseLength(value));
  } else if (name == u"height") {
    SetFixedHeight(ParseLength(value));
  } else if (name == u"minwidth") {
    SetMinWidth(ParseInt(value));
  } else if (name == u"maxwidth") {
    SetMaxWidth(ParseInt(value));
  } else if (name == u"minheight") {
    SetMinHeight(ParseInt(value));
  } else if (name == u"maxheight") {
    SetMaxHeight(ParseInt(value));
  } else if (name == u"margin") {
    SetMargin(ParseRect(value));
  } else if (name == u"halign") {
    SetHorAlignType(value == u"center"  ? kHorAlignCenter
                    : value == u"right" ? kHorAlignRight
                                        : kHorAlignLeft);
  } else if (name == u"valign") {
    SetVerAlignType(value == u"center"   ? kVerAlignCenter
                    : value == u"bottom" ? kVerAlignBottom
                                         : kVerAlignTop);
  } else if (name == u"float") {
    SetFloat(ParseBool(value));
  } else if (name == u"visible" || name == u"fadevisible") {
    SetVisible(ParseBool(value));
  } else if (name == u"enabled") {
    SetEnabled(ParseBool(value));
  } else if (name == u"mouse") {
    SetMouseEnabled(ParseBool(value));
  } else if (name == u"keyboard") {
    SetKeyboardEnabled(ParseBool(value));
  } else if (name == u"menu") {
    SetContextMenuUsed(ParseBool(value));
  } else if (name == u"cursortype") {
    SetCursorType(ParseCursor(value));
  } else if (name == u"tooltiptext") {
    SetToolTipText(value);
  } else if (name == u"tooltiptextid") {
    SetToolTipText(LanguageTableText(value));
  } else if (name == u"dataid") {
    SetDataID(value);
  } else if (name == u"bkcolor") {
    SetBkColor(value);
  } else if (name == u"bkimage") {
    SetBkImage(value);
  } else if (name == u"normalcolor") {
    SetStateColor(kControlStateNormal, value);
  } else if (name == u"hotcolor") {
    SetStateColor(kControlStateHot, value);
  } else if (name == u"pushedcolor") {
    SetStateColor(kControlStatePushed, value);
  } else if (name == u"disabledcolor") {
    SetStateColor(kControlStateDisabled, value);
  } else if (name == u"normalimage") {
    SetStateImage(kControlStateNormal, value);
  } else if (name == u"hotimage") {
    SetStateImage(kControlStateHot, value);
  } else if (name == u"pushedimage") {
    SetStateImage(kControlStatePushed, value);
  } else if (name == u"disabledimage") {
    SetStateImage(kControlStateDisabled, value);
  } else if (name == u"bordersize") {
    if (value.find(u',') == std::u16string::npos) {
      SetBorderSize(ParseInt(value));
    } else {
      SetBorderSize(ParseRect(value));
    }
  } else if (name == u"leftbordersize" || name == u"topbordersize" || name == u"rightbordersize" ||
             name == u"bottombordersize") {
    UiRect b = border_size_;
    int v = DpiScale(ParseInt(value));
    (name[0] == u'l' ? b.left : name[0] == u't' ? b.top : name[0] == u'r' ? b.right : b.bottom) = v;
    SetBorderSize(b, false);
  } else if (name == u"bordercolor") {
    SetBorderColor(value);
  } else if (name == u"borderround") {
    SetBorderRound(ParseSize(value));
  } else if (name == u"renderoffset") {
    UiSize s = ParseSize(value);
    SetRenderOffset(UiPoint{s.cx, s.cy});
  } else {
    ZLOG_WAR("unknown attribute {0}=\"{1}\" on {2}") << name << value << GetType();
    if (GetKitProbes().unknown) GetKitProbes().unknown(GetType(), name);
  }
}

void Control::ApplyAttributeList(const std::u16string& list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && (list[i] == u' ' || list[i] == u'\t' || list[i] == u'\n')) ++i;
    size_t eq = list.find(u'=', i);
    if (eq == std::u16string::npos || eq + 1 >= list.size()) break;
    std::u16string key = nbase::TrimWhitespace(list.substr(i, eq - i));
    char16_t quote = list[eq + 1];
    if (quote != u'"' && quote != u'\'') break;
    size_t end = list.find(quote, eq + 2);
    if (end == std::u16string::npos) break;
    SetAttribute(key, list.substr(eq + 2, end - eq - 2));
    i = end + 1;
  }
}

void Control::SetClass(const std::u16string& classes) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const auto& cls : nbase::SplitNonEmpty(classes, u" ")) {
    std::u16string attrs = GlobalManager::GetClassAttributes(cls);
    if (attrs.empty()) {
      ZLOG_WAR("unknown class {0}") << cls;
      continue;
    }
    ApplyAttributeList(attrs);
  }
}

std::u16string Control::LanguageTableText(const std::u16string& id) {
  return LanguageTable::GetText(id);
}

void Control::SetEnabled(bool enabled) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  state_ = enabled ? kControlStateNormal : kControlStateDisabled;
  Invalidate();
}

void Control::SetVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bool was = IsVisible();
  PlaceHolder::SetVisible(visible);
  if (was != IsVisible()) {
    if (!IsVisible() && window_) window_->OnControlHidden(this);
    SendEvent(kEventVisibleChange);
  }
}

bool Control::IsFocused() const { return window_ && window_->GetFocus() == this; }

void Control::SetFocus() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (window_) window_->SetFocus(this);
}

void Control::SetState(ControlStateType state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (state_ == state) return;
  state_ = state;
  Invalidate();
}

void Control::SetToolTipWidth(int width, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  tooltip_width_ = need_dpi_scale ? DpiScale(width) : width;
}

void Control::SetBkColor(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bk_color_ = color;
  Invalidate();
}

std::u16string Control::GetStateColor(ControlStateType state) const { return state_colors_[state]; }

void Control::SetStateColor(ControlStateType state, const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (state_colors_[state] == color) return;
  state_colors_[state] = color;
  Invalidate();
}

void Control::SetBkImage(const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  bk_image_.Set(image);
  Invalidate();
}

std::u16string Control::GetStateImage(ControlStateType state) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return state_images_[state].attr_string;
}

void Control::SetStateImage(ControlStateType state, const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  state_images_[state].Set(image);
  Invalidate();
}

void Control::SetBorderSize(int size, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int v = need_dpi_scale ? DpiScale(size) : size;
  SetBorderSize(UiRect(v, v, v, v), false);
}

void Control::SetBorderSize(const UiRect& sizes, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  border_size_ = need_dpi_scale ? DpiScale(sizes) : sizes;
  Invalidate();
}

void Control::SetBorderColor(const std::u16string& color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  border_color_ = color;
  Invalidate();
}

void Control::SetBorderRound(UiSize round, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  border_round_ = need_dpi_scale ? UiSize{DpiScale(round.cx), DpiScale(round.cy)} : round;
  Invalidate();
}

void Control::SetRenderOffset(UiPoint offset, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  render_offset_ = need_dpi_scale ? UiPoint{DpiScale(offset.x), DpiScale(offset.y)} : offset;
  Invalidate();
}

void Control::AttachEvent(EventType type, const EventCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  on_event_[type].push_back(callback);
}

void Control::DetachEvent(EventType type) { on_event_.erase(type); }

bool Control::HasHandlers(EventType type) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const EventMap* map : {&on_event_, &on_xml_event_}) {
    auto it = map->find(type);
    if (it != map->end() && !it->second.empty()) return true;
  }
  return false;
}

// Not checked: a test build's probe sets it while statics are made, before
// the UI thread has its number.
KitProbes& GetKitProbes() {
  static KitProbes probes;
  return probes;
}

void Control::AttachXmlEvent(EventType type, const EventCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  on_xml_event_[type].push_back(callback);
}

void Control::SendEvent(EventType type, WPARAM wparam, LPARAM lparam, char16_t key) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EventArgs args;
  args.Type = type;
  args.pSender = this;
  args.wParam = wparam;
  args.lParam = lparam;
  args.chKey = key;
  args.dwTimestamp = GetTickCountMs();
  if (window_) args.ptMouse = window_->GetLastMousePos();
  HandleMessageTemplate(args);
}

void Control::SendEvent(EventArgs& args) { HandleMessageTemplate(args); }

bool Control::FireList(const EventMap& map, EventType type, EventArgs& args,
                       const nbase::WeakFlag& alive) {
  auto it = map.find(type);
  if (it == map.end()) return true;
  // A handler may attach or detach handlers; run the list as it was.
  EventCallbackList list = it->second;
  for (auto& callback : list) {
    bool go_on = callback(&args);
    if (alive.expired() || !go_on) return false;
  }
  return true;
}

void Control::HandleMessageTemplate(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type <= kEventInternalKillFocus) {
    HandleMessage(args);
    return;
  }
  nbase::WeakFlag alive = GetWeakFlag();
  if (args.pSender == this && GetKitProbes().handlers &&
      !GetKitProbes().handlers(this, args.Type)) {
    if (!alive.expired()) HandleMessage(args);
    return;
  }
  bool ret = true;
  if (args.pSender == this) {
    ret = FireList(on_event_, args.Type, args, alive) &&
          (args.Type == kEventAll || FireList(on_event_, kEventAll, args, alive)) &&
          FireList(on_xml_event_, args.Type, args, alive) &&
          (args.Type == kEventAll || FireList(on_xml_event_, kEventAll, args, alive));
    if (alive.expired()) return;
  }
  for (Box* p = GetParent(); ret && p; p = p->GetParent()) {
    ret = p->FireBubbledEvent(args, alive);
    if (alive.expired()) return;
  }
  if (ret) HandleMessage(args);
}

void Control::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (args.Type) {
    case kEventInternalSetFocus:
      Invalidate();
      SendEvent(kEventSetFocus, args.wParam, args.lParam);
      break;
    case kEventInternalKillFocus:
      Invalidate();
      SendEvent(kEventKillFocus, args.wParam, args.lParam);
      break;
    case kEventInternalMenu:
      if (IsEnabled() && IsContextMenuUsed()) SendEvent(kEventMouseMenu, args.wParam, args.lParam);
      break;
    case kEventMouseEnter:
      if (IsEnabled()) SetState(kControlStateHot);
      break;
    case kEventMouseLeave:
      if (IsEnabled()) SetState(kControlStateNormal);
      break;
    // The second press of a quick pair presses as the first did: two quick
    // clicks on a button are two clicks.
    case kEventMouseButtonDown:
    case kEventInternalDoubleClick:
      if (IsEnabled()) SetState(kControlStatePushed);
      break;
    case kEventMouseButtonUp:
      if (state_ == kControlStatePushed) {
        bool inside = GetPosWithScrollOffset().IsPointIn(args.ptMouse);
        SetState(inside ? kControlStateHot : kControlStateNormal);
        if (inside) Activate();
      }
      break;
    case kEventMouseScrollWheel:
      // Wheel turns reach the nearest box that scrolls.
      if (GetParent()) GetParent()->HandleMessage(args);
      break;
    default:
      break;
  }
}

bool Control::Activate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsActivatable()) return false;
  SendEvent(kEventClick);
  return true;
}

Control* Control::FindControlAt(UiPoint pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !GetPos().IsPointIn(pt)) return nullptr;
  return IsMouseEnabled() ? this : nullptr;
}

bool Control::HandlesPointer() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const EventMap* map : {&on_event_, &on_xml_event_}) {
    for (const auto& [type, list] : *map) {
      const bool pointer = type == kEventAll || type == kEventClick ||
                           (type > kEventMouseBegin && type < kEventMouseEnd);
      if (pointer && !list.empty()) return true;
    }
  }
  return !tooltip_.empty() || cursor_ != CursorType::kArrow;
}

uint32_t Control::ResolveColor(const std::u16string& color) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return color.empty() ? 0 : GlobalManager::ConvertTextColor(color);
}

void Control::Paint(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !rc_paint.Intersects(GetPos())) return;
  bool offset = render_offset_.x != 0 || render_offset_.y != 0;
  if (offset) render.PushOffset(render_offset_.x, render_offset_.y);
  bool round = border_round_.cx > 0 && border_round_.cy > 0;
  if (round) render.PushClip(GetPos(), border_round_);
  PaintBkColor(render);
  PaintBkImage(render);
  PaintStatusColor(render);
  PaintStatusImage(render);
  PaintText(render);
  if (round) render.PopClip();
  PaintBorder(render);
  if (offset) render.PopOffset();
}

void Control::PaintFocusMark(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window_ || !IsVisible() || window_->GetFocusMarkTarget() != this) return;
  DrawDefaultFocusRing(render, GetPos(), border_round_, GetScalePercent());
}

void Control::PaintBkColor(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (bk_color_.empty()) return;
  render.FillRect(GetPos(), ResolveColor(bk_color_));
}

void Control::PaintBkImage(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!bk_image_.empty()) DrawImage(render, bk_image_);
}

void Control::PaintStatusColor(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& color = state_colors_[state_];
  if (!color.empty()) render.FillRect(GetPos(), ResolveColor(color));
}

void Control::PaintStatusImage(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Image& image = state_images_[state_];
  if (!image.empty()) {
    DrawImage(render, image);
  } else if (state_ != kControlStateNormal && !state_images_[kControlStateNormal].empty()) {
    DrawImage(render, state_images_[kControlStateNormal]);
  }
}

void Control::PaintText(RenderContext&) {}

void Control::PaintBorder(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (border_color_.empty()) return;
  uint32_t color = ResolveColor(border_color_);
  if (border_round_.cx > 0 && border_round_.cy > 0 && border_size_.left > 0 &&
      border_size_.left == border_size_.top && border_size_.left == border_size_.right &&
      border_size_.left == border_size_.bottom) {
    render.DrawRoundBorder(GetPos(), border_round_, border_size_.left, color);
  } else {
    render.DrawBorder(GetPos(), border_size_, color);
  }
}

bool Control::LoadImageData(Image& image, const std::u16string& path, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (image.arrival) {
    if (!image.arrival->done) return false;
    image.data = std::move(image.arrival->data);
    image.arrival.reset();
  } else if (!path.empty() && path.front() == u'/') {
    // The box outlives neither the image (Set drops it) nor this control.
    auto arrival = std::make_shared<Image::Arrival>();
    bool pending = false;
    image.data = GlobalManager::GetDiskImage(
        path,
        [box = std::weak_ptr<Image::Arrival>(arrival),
         repaint = ToWeakCallback([this] { Invalidate(); })](std::shared_ptr<ImageData> picture) {
          auto shared = box.lock();
          if (!shared) return;
          shared->done = true;
          shared->data = std::move(picture);
          repaint();
        },
        &pending);
    if (pending) {
      image.arrival = std::move(arrival);
      image.data_scale = scale_percent;
      return false;
    }
  } else {
    image.data = GlobalManager::GetImage(path, scale_percent);
  }
  image.data_scale = scale_percent;
  if (!image.data) {
    image.load_failed = true;
    return false;
  }
  return true;
}

bool Control::DrawImage(RenderContext& render, Image& image, int fade) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (image.empty() || image.load_failed) return false;
  // The picture for the pixels it lands on: a 100 % window on a doubled
  // screen takes the "@200" twin.
  const int wanted = GetScalePercent() * (window_ ? window_->GetDeviceScale() : 1);
  if (!image.data || image.data_scale != wanted) {
    std::u16string folder =
        window_ ? window_->GetResourceFolder() : GlobalManager::GetResourcePath();
    const std::u16string& file = image.attr.file;
    const bool on_disk = !file.empty() && file.front() == u'/';
    if (!LoadImageData(image, on_disk ? file : GlobalManager::JoinPath(folder, file), wanted)) {
      return false;
    }
  }
  const ImageAttribute& a = image.attr;
  int ls = image.data->loaded_scale;
  auto in_picture = [ls](const UiRect& r) {
    return UiRect(MulDiv(r.left, ls, 100), MulDiv(r.top, ls, 100), MulDiv(r.right, ls, 100),
                  MulDiv(r.bottom, ls, 100));
  };
  UiRect dest = GetPos();
  if (a.has_dest) {
    UiRect d = DpiScale(a.dest);
    d.Offset(dest.left, dest.top);
    dest = d;
  }
  int alpha = a.fade * fade / 255;
  render.DrawImage(image.data->surface, in_picture(a.source), in_picture(a.corner), dest,
                   DpiScale(a.corner), alpha);
  return true;
}

}  // namespace ui
