// ui::Box: a control with children, arranged by its layout. Owns its children
// (unless auto-destroy is switched off) and its layout. Bubbled handlers of a
// box see the events its descendants raise (see Control for the order).
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/core/control.h"
#include "kit/ui/core/layout.h"

namespace ui {

class Box : public Control {
 public:
  explicit Box(Layout* layout = new Layout);
  ~Box() override;

  std::u16string GetType() const override { return u"Box"; }
  Box* AsBox() override { return this; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  Layout* GetLayout() const { return layout_.get(); }
  // Replaces the layout (owned).
  void ReSetLayout(Layout* layout);

  // Children. Adding takes ownership; a control already in another box is
  // refused. Indexes out of range are refused.
  int GetCount() const { return static_cast<int>(items_.size()); }
  Control* GetItemAt(size_t index) const;
  int GetItemIndex(Control* control) const;
  bool SetItemIndex(Control* control, size_t index);
  virtual bool Add(Control* control);
  virtual bool AddAt(Control* control, size_t index);
  virtual bool Remove(Control* control);
  virtual bool RemoveAt(size_t index);
  virtual void RemoveAll();
  // When off, removed children are not deleted (default on).
  void SetAutoDestroyChild(bool auto_destroy) { auto_destroy_ = auto_destroy; }
  const std::vector<Control*>& items() const { return items_; }

  // The first descendant with |name|, depth first. Makes this box's
  // deferred content first; deferred boxes below are passed by unmade.
  Control* FindSubControl(const std::u16string& name);

  // Content made when first needed, for the rows of long lists: the box
  // stays empty until it is painted, hit by the mouse or searched with its
  // own FindSubControl; then |make| fills it, what WhenContentMade queued
  // runs, and the box lays its children out without asking the window for a
  // layout. So the box must not take its size from its content.
  void SetDeferredContent(std::function<void(Box*)> make);
  bool IsContentDeferred() const { return deferred_ != nullptr; }
  // Makes deferred content now; nothing when there is none.
  void MakeDeferredContent();
  // Runs |then| on the box once its content is made: at once when it is.
  void WhenContentMade(std::function<void(Box*)> then);

  void SetMouseChildEnabled(bool enabled = true) { mouse_child_enabled_ = enabled; }

  // Bubbled events: handlers for events raised by any descendant.
  void AttachBubbledEvent(EventType type, const EventCallback& callback);
  void AttachXmlBubbledEvent(EventType type, const EventCallback& callback);
  bool FireBubbledEvent(EventArgs& args, const nbase::WeakFlag& alive);

  // The scroll position this box applies to its children (zero here).
  virtual UiSize GetScrollPos() const { return UiSize(); }

  void SetWindow(Window* window, Box* parent, bool init = true) override;
  void SetPos(UiRect rc) override;
  void SetVisible(bool visible) override;
  void SetInternVisible(bool visible) override;
  Control* FindControlAt(UiPoint pt) override;
  void Paint(RenderContext& render, const UiRect& rc_paint) override;
  virtual void PaintChild(RenderContext& render, const UiRect& rc_paint);

 protected:
  UiSize EstimateContentSize(UiSize available) override;
  // The rectangle the layout arranges into: the box less its padding.
  UiRect GetContentRect() const;

  std::vector<Control*> items_;

 private:
  struct DeferredContent;
  Control* FindMadeSubControl(const std::u16string& name);

  std::unique_ptr<Layout> layout_;
  std::unique_ptr<DeferredContent> deferred_;
  bool auto_destroy_ = true;
  bool mouse_child_enabled_ = true;
  EventMap on_bubbled_event_;
  EventMap on_xml_bubbled_event_;
};

class HBox : public Box {
 public:
  HBox() : Box(new HLayout) {}
  std::u16string GetType() const override { return u"HBox"; }
};

class VBox : public Box {
 public:
  VBox() : Box(new VLayout) {}
  std::u16string GetType() const override { return u"VBox"; }
};

}  // namespace ui
