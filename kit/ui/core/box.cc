#include "kit/ui/core/box.h"

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/rescale.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/window.h"

namespace ui {

struct Box::DeferredContent {
  std::function<void(Box*)> make;
  std::vector<std::function<void(Box*)>> then;
};

Box::Box(Layout* layout) : layout_(layout) { layout_->SetOwner(this); }

Box::~Box() {
  // Children first, while the box still answers their lookups.
  std::vector<Control*> items;
  items.swap(items_);
  if (auto_destroy_) {
    for (Control* c : items) delete c;
  }
}

void Box::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (layout_->SetAttribute(name, value)) return;
  if (name == u"mousechild") {
    SetMouseChildEnabled(ParseBool(value));
  } else {
    Control::SetAttribute(name, value);
  }
}

void Box::ReSetLayout(Layout* layout) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  layout_.reset(layout);
  layout_->SetOwner(this);
  Arrange();
}

Control* Box::GetItemAt(size_t index) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return index < items_.size() ? items_[index] : nullptr;
}

int Box::GetItemIndex(Control* control) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto it = std::find(items_.begin(), items_.end(), control);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool Box::SetItemIndex(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int old = GetItemIndex(control);
  if (old < 0 || index >= items_.size()) return false;
  items_.erase(items_.begin() + old);
  items_.insert(items_.begin() + index, control);
  OnTreeChanged();
  Arrange();
  return true;
}

bool Box::Add(Control* control) { return AddAt(control, items_.size()); }

bool Box::AddAt(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!control || index > items_.size() || control->GetParent() || control == this) return false;
  items_.insert(items_.begin() + index, control);
  control->SetWindow(window_, this, true);
  // Made in code or from a row layout at another scale: take the window's.
  AdoptWindowScale(control);
  control->SetInternVisible(IsVisible());
  Arrange();
  return true;
}

bool Box::Remove(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int index = GetItemIndex(control);
  return index >= 0 && RemoveAt(static_cast<size_t>(index));
}

bool Box::RemoveAt(size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index >= items_.size()) return false;
  Control* c = items_[index];
  c->Invalidate();  // the place it leaves
  items_.erase(items_.begin() + index);
  if (window_) window_->OnControlRemoved(c);
  c->SetWindow(nullptr, nullptr, false);
  if (auto_destroy_) delete c;
  Arrange();
  return true;
}

void Box::RemoveAll() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  while (!items_.empty()) RemoveAt(items_.size() - 1);
}

Control* Box::FindSubControl(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  MakeDeferredContent();
  return FindMadeSubControl(name);
}

Control* Box::FindMadeSubControl(const std::u16string& name) {
  for (Control* c : items_) {
    if (c->GetName() == name) return c;
    if (Box* box = c->AsBox()) {
      if (Control* found = box->FindMadeSubControl(name)) return found;
    }
  }
  return nullptr;
}

void Box::SetDeferredContent(std::function<void(Box*)> make) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!make) return;
  if (!deferred_) deferred_ = std::make_unique<DeferredContent>();
  deferred_->make = std::move(make);
}

void Box::WhenContentMade(std::function<void(Box*)> then) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!then) return;
  if (deferred_) {
    deferred_->then.push_back(std::move(then));
  } else {
    then(this);
  }
}

void Box::MakeDeferredContent() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!deferred_) return;
  std::unique_ptr<DeferredContent> deferred = std::move(deferred_);
  nbase::WeakFlag alive = GetWeakFlag();
  {
    // The box keeps its size whatever it gains, so only its own children
    // need places: no layout of the whole window.
    Window::LayoutHold hold(window_);
    if (deferred->make) deferred->make(this);
    for (auto& then : deferred->then) {
      if (alive.expired()) return;
      then(this);
    }
  }
  if (!alive.expired()) layout_->ArrangeChild(items_, GetContentRect());
}

void Box::AttachBubbledEvent(EventType type, const EventCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  on_bubbled_event_[type].push_back(callback);
}

void Box::AttachXmlBubbledEvent(EventType type, const EventCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  on_xml_bubbled_event_[type].push_back(callback);
}

bool Box::FireBubbledEvent(EventArgs& args, const nbase::WeakFlag& alive) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  nbase::WeakFlag self = GetWeakFlag();
  auto run = [&](const EventMap& map) {
    return FireList(map, args.Type, args, self) &&
           (args.Type == kEventAll || FireList(map, kEventAll, args, self));
  };
  bool ret = run(on_bubbled_event_);
  if (ret && !alive.expired() && !self.expired()) ret = run(on_xml_bubbled_event_);
  return ret && !alive.expired();
}

void Box::SetWindow(Window* window, Box* parent, bool init) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control::SetWindow(window, parent, init);
  for (Control* c : items_) c->SetWindow(window, this, init);
}

UiRect Box::GetContentRect() const {
  UiRect rc = GetPos();
  rc.Deflate(layout_->GetPadding());
  return rc;
}

void Box::SetPos(UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control::SetPos(rc);
  layout_->ArrangeChild(items_, GetContentRect());
}

UiSize Box::EstimateContentSize(UiSize available) {
  return layout_->AjustSizeByChild(items_, available);
}

void Box::SetVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool was = IsVisible();
  Control::SetVisible(visible);
  // Children already follow an unchanged IsVisible(): a list of many rows
  // shown again is not walked control by control.
  if (was == IsVisible()) return;
  for (Control* c : items_) c->SetInternVisible(IsVisible());
}

void Box::SetInternVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control::SetInternVisible(visible);
  for (Control* c : items_) c->SetInternVisible(IsVisible());
}

Control* Box::FindControlAt(UiPoint pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !GetPos().IsPointIn(pt)) return nullptr;
  MakeDeferredContent();
  if (mouse_child_enabled_) {
    UiSize scroll = GetScrollPos();
    UiPoint inner{pt.x + scroll.cx, pt.y + scroll.cy};
    // Later children paint above earlier ones, so they are hit first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
      if (Control* found = (*it)->FindControlAt(inner)) return found;
    }
  }
  return IsMouseEnabled() ? this : nullptr;
}

void Box::Paint(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsVisible() || !rc_paint.Intersects(GetPos())) return;
  MakeDeferredContent();
  Control::Paint(render, rc_paint);
  PaintChild(render, rc_paint);
}

void Box::PaintChild(RenderContext& render, const UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect clip = GetPos().Intersection(rc_paint);
  if (clip.IsEmpty()) return;
  render.PushClip(clip, GetBorderRound());
  UiSize scroll = GetScrollPos();
  render.PushOffset(-scroll.cx, -scroll.cy);
  UiRect inner = clip;
  inner.Offset(scroll.cx, scroll.cy);
  for (Control* c : items_) {
    c->Paint(render, inner);
    c->PaintFocusMark(render);
  }
  render.PopOffset();
  render.PopClip();
}

}  // namespace ui
