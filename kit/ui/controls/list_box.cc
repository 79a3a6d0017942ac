/*
 * Tracks the current row as an index, cur_sel_, alongside each row's own selected flag. A click on
 * a row goes through its owner to SelectItem, which calls back SetSelectedFlag on the old row and
 * then on the new one. Keys and wheel turns pick a target with FindSelectable and then take the
 * same route. Adding, moving and removing children must go through the overrides here, because
 * they renumber the rows and shift cur_sel_ to match.
 */
#include "kit/ui/controls/list_box.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/window.h"

namespace ui {

ListContainerElement::ListContainerElement() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Rows fill the list's width and take the height their layout gives them.
  SetFixedWidth(DUI_LENGTH_STRETCH, false, false);
  SetFixedHeight(DUI_LENGTH_AUTO, false);
  text_style_ = DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS | DT_SINGLELINE;
  SetCursorType(CursorType::kArrow);
}

void ListContainerElement::Selected(bool selected, bool trigger_event) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsEnabled()) return;
  if (!selected) {
    SetSelectedFlag(false, trigger_event);
    return;
  }
  if (owner_) {
    // The list answers with SetSelectedFlag. If it called Selected instead, this method would run
    // again, find the index already current and leave the flag unset.
    owner_->SelectItem(index_, false, trigger_event);
  } else {
    SetSelectedFlag(true, trigger_event);
  }
}

void ListContainerElement::SetVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OptionTemplate<Box>::SetVisible(visible);
  // A hidden row may not stay current. Its flag is cleared first, then the list is told to select
  // nothing, both without events.
  if (!visible && IsSelected()) {
    SetSelectedFlag(false, false);
    if (owner_) owner_->SelectItem(-1, false, false);
  }
}

void ListContainerElement::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (args.Type) {
    case kEventInternalDoubleClick:
      if (IsActivatable()) SendEvent(kEventMouseDoubleClick, args.wParam, args.lParam);
      return;
    case kEventInternalMenu:
      if (IsEnabled()) {
        nbase::WeakFlag alive = GetWeakFlag();
        OnMenuPress();
        if (alive.expired()) return;
        SendEvent(kEventMouseMenu, args.wParam, args.lParam);
        if (!alive.expired()) Invalidate();
      }
      return;
    case kEventKeyDown:
      if (args.chKey == VK_RETURN && IsActivatable()) {
        SendEvent(kEventReturn);
        return;
      }
      break;
    default:
      break;
  }
  // The event has bubbled past the list already: hand it to the list's own
  // handling only. Mouse input the element does not take, and keys it does
  // not use (they move the selection), belong to the list.
  bool mouse = args.Type > kEventMouseBegin && args.Type < kEventMouseEnd;
  // This test comes before the option's handling, where a row with a group would use Up and Down
  // to walk its group instead of the list.
  if (owner_ &&
      ((!IsMouseEnabled() && mouse) ||
       (args.Type == kEventKeyDown && args.chKey != VK_RETURN && args.chKey != VK_SPACE))) {
    ForwardToList(args);
    return;
  }
  OptionTemplate<Box>::HandleMessage(args);
}

void ListContainerElement::ForwardToList(EventArgs& args) {
  if (auto* list = dynamic_cast<Control*>(owner_)) {
    list->HandleMessage(args);
  } else {
    OptionTemplate<Box>::HandleMessage(args);
  }
}

ListBox::ListBox(Layout* layout) : ScrollableBox(layout) {}

void ListBox::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"scrollselect") {
    SetScrollSelect(ParseBool(value));
  } else {
    ScrollableBox::SetAttribute(name, value);
  }
}

Control* ListBox::GetFocusMarkTarget() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control* element = cur_sel_ >= 0 ? GetItemAt(static_cast<size_t>(cur_sel_)) : nullptr;
  return element && element->IsVisible() ? element : this;
}

bool ListBox::SelectItem(int index, bool take_focus, bool trigger) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Choosing the current row again succeeds at once, with no event, scrolling or focus change.
  if (index == cur_sel_) return true;
  int old = cur_sel_;
  nbase::WeakFlag alive = GetWeakFlag();
  if (old >= 0) {
    if (auto* e = dynamic_cast<ListContainerElement*>(GetItemAt(old))) {
      e->SetSelectedFlag(false, trigger);
      if (alive.expired()) return false;
    }
    cur_sel_ = -1;
  }
  if (index < 0) return false;
  auto* element = dynamic_cast<ListContainerElement*>(GetItemAt(index));
  if (!element || !element->IsVisible() || !element->IsEnabled()) return false;
  // Set before the row's flag, so that a handler of the row's select event already reads the new
  // index from GetCurSel.
  cur_sel_ = index;
  element->SetSelectedFlag(true, trigger);
  if (alive.expired()) return false;
  EnsureVisible(element->GetPos());
  if (take_focus) element->SetFocus();
  if (trigger) SendEvent(kEventSelect, static_cast<WPARAM>(cur_sel_), static_cast<LPARAM>(old));
  return true;
}

void ListBox::EnsureVisible(const UiRect& rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  UiRect area = GetContentRect();
  UiSize pos = GetScrollPos();
  int top = area.top + pos.cy;
  int bottom = area.bottom + pos.cy;
  if (GetHScrollBar() && GetHScrollBar()->IsVisible()) bottom -= GetHScrollBar()->GetThickness();
  int y = pos.cy;
  if (rc.top < top) {
    y = rc.top - area.top;
  } else if (rc.bottom > bottom) {
    // Scrolls just far enough to show the row's bottom edge. With an area of 0 to 100 scrolled by
    // 50, the view is 50 to 150, and a row at 160 to 180 gives 50 + 180 - 150 = 80. A row at 160
    // to 300 gives 200, which would hide its top, so 160 is used.
    y = pos.cy + rc.bottom - bottom;
    // A row taller than the list shows its top.
    if (rc.top - (area.top + y) < 0) y = rc.top - area.top;
  }
  if (y != pos.cy) SetScrollPosY(y);
}

int ListBox::GetTopItem() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int top = GetContentRect().top + GetScrollPos().cy;
  for (int i = 0; i < GetCount(); ++i) {
    Control* c = GetItemAt(i);
    // A partly visible row counts: with the content at 0, scrolled by 50, a row at 40 to 60 is the
    // top one.
    if (c->IsVisible() && !c->IsFloat() && c->GetPos().bottom > top) return i;
  }
  return -1;
}

// The index is clamped, so callers may pass one past the end. A backward search that finds nothing
// falls back to the first selectable row from the top, while a forward one gives -1.
int ListBox::FindSelectable(int index, bool forward) const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (GetCount() == 0) return -1;
  index = std::clamp(index, 0, GetCount() - 1);
  auto selectable = [this](int i) {
    auto* e = dynamic_cast<ListContainerElement*>(GetItemAt(i));
    return e && e->IsVisible() && e->IsEnabled();
  };
  if (forward) {
    for (int i = index; i < GetCount(); ++i) {
      if (selectable(i)) return i;
    }
    return -1;
  }
  for (int i = index; i >= 0; --i) {
    if (selectable(i)) return i;
  }
  return FindSelectable(0, true);
}

// Children that are not list elements get no index but still use up a number, so a row's index is
// its position among all children.
void ListBox::Renumber(size_t from) {
  for (size_t i = from; i < items_.size(); ++i) {
    if (auto* e = dynamic_cast<ListContainerElement*>(items_[i])) e->SetIndex(static_cast<int>(i));
  }
}

bool ListBox::Add(Control* control) { return AddAt(control, items_.size()); }

bool ListBox::AddAt(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ScrollableBox::AddAt(control, index)) return false;
  auto* e = dynamic_cast<ListContainerElement*>(control);
  if (e) e->SetOwner(this);
  // A row put at or before the selected one pushes it down: with row 2 selected, inserting at 1
  // makes it 3.
  if (cur_sel_ >= static_cast<int>(index)) ++cur_sel_;
  Renumber(index);
  // An element a layout made selected is the list's selection, so that the
  // arrows step from it; a second one is not.
  if (e && e->IsSelected()) {
    if (cur_sel_ < 0) {
      cur_sel_ = static_cast<int>(index);
    } else {
      e->SetSelectedFlag(false, false);
    }
  }
  return true;
}

bool ListBox::Remove(Control* control) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int index = GetItemIndex(control);
  return index >= 0 && RemoveAt(static_cast<size_t>(index));
}

bool ListBox::RemoveAt(size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index >= items_.size()) return false;
  // The owner is cleared while the row still exists, since the base call may delete it.
  if (auto* e = dynamic_cast<ListContainerElement*>(items_[index])) e->SetOwner(nullptr);
  if (!ScrollableBox::RemoveAt(index)) return false;
  Renumber(index);
  int removed = static_cast<int>(index);
  if (cur_sel_ > removed) {
    --cur_sel_;
  } else if (cur_sel_ == removed) {
    // Cleared before the search, because the row that moved up has the removed row's index and
    // SelectItem would take it for already selected. If no row is left, FindSelectable gives -1
    // and SelectItem does nothing.
    cur_sel_ = -1;
    if (select_next_on_removal_) SelectItem(FindSelectable(removed, false), false, true);
  }
  return true;
}

void ListBox::RemoveAll() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  cur_sel_ = -1;
  for (Control* c : items_) {
    if (auto* e = dynamic_cast<ListContainerElement*>(c)) e->SetOwner(nullptr);
  }
  ScrollableBox::RemoveAll();
}

bool ListBox::SetItemIndex(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int old = GetItemIndex(control);
  if (old < 0 || index >= items_.size()) return false;
  if (old == static_cast<int>(index)) return true;
  // The selection follows the row, not the position, so the pointer is looked up again after the
  // move. With row 3 selected, moving row 5 to 1 makes it 4.
  Control* selected = cur_sel_ >= 0 ? GetItemAt(cur_sel_) : nullptr;
  if (!ScrollableBox::SetItemIndex(control, index)) return false;
  Renumber(std::min<size_t>(old, index));
  if (selected) cur_sel_ = GetItemIndex(selected);
  return true;
}

void ListBox::ButtonDown(EventArgs&) {
  StopScroll();
  SetFocus();
  Invalidate();
}

void ListBox::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsMouseEnabled() && args.Type > kEventMouseBegin && args.Type < kEventMouseEnd) {
    if (GetParent()) {
      GetParent()->HandleMessage(args);
    } else {
      ScrollableBox::HandleMessage(args);
    }
    return;
  }
  switch (args.Type) {
    case kEventMouseButtonDown:
      ButtonDown(args);
      return;
    case kEventMouseButtonUp:
      return;
    case kEventKeyDown: {
      // -2 marks a key that does not move the selection and goes on to the base class. -1 means no
      // row can be selected, and the key is still used up.
      int target = -2;
      switch (args.chKey) {
        case VK_UP:
          target = FindSelectable(cur_sel_ <= 0 ? 0 : cur_sel_ - 1, false);
          break;
        case VK_DOWN:
          target = FindSelectable(cur_sel_ < 0 ? GetCount() : cur_sel_ + 1, true);
          // When the rows after the current one are all disabled or hidden, this finds the last
          // selectable row. With row 2 of 5 current and 3 and 4 disabled, it gives 2 and the
          // selection stays.
          if (target < 0) target = FindSelectable(GetCount() - 1, false);
          break;
        case VK_HOME:
          target = FindSelectable(0, true);
          break;
        case VK_END:
          target = FindSelectable(GetCount() - 1, false);
          break;
        default:
          break;
      }
      if (target != -2) {
        // The focus moves to the row, which hands the next arrow key back through ForwardToList.
        if (target >= 0) SelectItem(target, true, true);
        return;
      }
      break;
    }
    case kEventMouseScrollWheel:
      if (scroll_select_ && args.lParam == 0) {
        int delta = GET_WHEEL_DELTA_WPARAM(args.wParam);
        // Moves one row per message, whatever the size of the turn.
        int target = delta > 0 ? FindSelectable(cur_sel_ <= 0 ? 0 : cur_sel_ - 1, false)
                               : FindSelectable(cur_sel_ < 0 ? 0 : cur_sel_ + 1, true);
        if (target >= 0) SelectItem(target, true, true);
        return;
      }
      break;
    default:
      break;
  }
  ScrollableBox::HandleMessage(args);
}

}  // namespace ui
