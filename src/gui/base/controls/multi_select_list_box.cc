/*
 * Keeps a list's multiple selection as a vector of row indexes next to the selected flag on each
 * element, and both must change together. Elements pass selection requests and mouse events to
 * their list, where Select does the work and the Ctrl key decides between replacing and extending.
 * Indexes shift when rows are added, moved or removed, so those methods remember the selected
 * elements by pointer and rebuild the indexes afterwards. Events can run handlers that destroy the
 * list or an element, which is why a weak flag is tested after sending them.
 */
#include "src/gui/base/controls/multi_select_list_box.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"

namespace ui {
namespace {

// The high bit of the key state means "down" and makes the value negative.
bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace

void MultiSelectListContainerElement::Selected(bool selected, bool trigger_event) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A request to unselect is ignored here; a row is cleared through the list, by a toggle or a
  // replacement.
  if (!selected || !IsEnabled()) return;
  if (multi_owner_) {
    multi_owner_->SelectItem(GetIndex(), false, trigger_event);
  } else {
    SetSelectedFlag(true, trigger_event);
  }
}

void MultiSelectListContainerElement::SetVisible(bool visible) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OptionTemplate<Box>::SetVisible(visible);
  if (visible || !IsSelected()) return;
  SetSelectedFlag(false, false);
  if (!multi_owner_) return;
  nbase::WeakFlag alive = GetWeakFlag();
  // Index -1 chooses nothing, so without Ctrl this empties the whole selection, the other rows
  // included.
  multi_owner_->SelectItem(-1, false, true);
  // With Ctrl held nothing was cleared: the hidden element must still leave
  // the set, or later group actions would reach a row nobody sees selected.
  if (alive.expired()) return;
  if (auto* list = dynamic_cast<MultiSelectListBox*>(multi_owner_))
    list->DropFromSelection(GetIndex());
}

void MultiSelectListContainerElement::OnMenuPress() {
  // With Ctrl held, opening a menu on a selected row keeps it selected, where a toggle would drop
  // it. Without Ctrl the selection shrinks to this row.
  if (multi_owner_) multi_owner_->SelectItemAdditive(GetIndex(), false, true);
}

void MultiSelectListContainerElement::ForwardToList(EventArgs& args) {
  const bool mouse = args.Type > kEventMouseBegin && args.Type < kEventMouseEnd;
  // Mouse messages go straight to the list's own handler, and all others take the kit's usual
  // path.
  if (mouse && multi_owner_) {
    multi_owner_->HandleMessageTemplate(args);
    return;
  }
  ListContainerElement::ForwardToList(args);
}

MultiSelectListBox::MultiSelectListBox(Layout* layout) : ListBox(layout) {}

int MultiSelectListBox::GetSelectedItems(std::vector<int>& out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The indexes come in the order they were chosen, not in row order: choosing row 5 and then row
  // 2 gives {5, 2}.
  out = selection_;
  return static_cast<int>(out.size());
}

int MultiSelectListBox::GetSelectedControls(std::vector<Control*>& out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  out.clear();
  for (int index : selection_) {
    if (Control* c = GetItemAt(static_cast<size_t>(index))) out.push_back(c);
  }
  return static_cast<int>(out.size());
}

// Gives null for -1, for an index past the end and for a row of another type, so callers can pass
// an unchecked index.
MultiSelectListContainerElement* MultiSelectListBox::ElementAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return dynamic_cast<MultiSelectListContainerElement*>(GetItemAt(static_cast<size_t>(index)));
}

bool MultiSelectListBox::SelectItem(int index, bool take_focus, bool trigger) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Select(index, take_focus, trigger, CtrlHeld() ? Mode::kToggle : Mode::kReplace);
}

bool MultiSelectListBox::SelectItemAdditive(int index, bool take_focus, bool trigger) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Select(index, take_focus, trigger, CtrlHeld() ? Mode::kAdd : Mode::kReplace);
}

void MultiSelectListBox::ClearSelection() {
  std::vector<int> old;
  // Emptied before any event goes out, so a handler that asks for the selection finds none, and
  // one that selects a row does not disturb this loop.
  old.swap(selection_);
  nbase::WeakFlag alive = GetWeakFlag();
  for (int index : old) {
    MultiSelectListContainerElement* e = ElementAt(index);
    if (!e) continue;
    e->SetSelectedFlag(false, false);
    // Sent whatever |trigger| the caller of Select passed; that argument does not reach this
    // method.
    e->SendEvent(kEventUnSelect);
    if (alive.expired()) return;
    e->Invalidate();
  }
}

// From {1, 3}, replacing with 2 gives {2}, toggling 3 gives {1}, toggling 2 gives {1, 3, 2}, and
// adding 3 changes nothing. Returns false when no row could be chosen.
bool MultiSelectListBox::Select(int index, bool take_focus, bool trigger, Mode mode) {
  nbase::WeakFlag alive = GetWeakFlag();
  if (mode == Mode::kReplace) {
    // Comes before |index| is checked, so replacing with -1 or with a hidden or disabled row still
    // leaves the selection empty.
    ClearSelection();
    if (alive.expired()) return false;
  }
  if (index < 0) return false;
  MultiSelectListContainerElement* element = ElementAt(index);
  if (!element || !element->IsVisible() || !element->IsEnabled()) return false;
  auto found = std::find(selection_.begin(), selection_.end(), index);
  if (mode == Mode::kReplace) {
    // The index is stored before the flag is set, so a handler that runs during the change already
    // finds the row in the selection.
    selection_.push_back(index);
    element->SetSelectedFlag(true, trigger);
  } else if (found != selection_.end()) {
    // Already selected, so there is nothing to announce: no event, no scrolling and no focus
    // change.
    if (mode == Mode::kAdd) return true;
    selection_.erase(found);
    element->SetSelectedFlag(false, false);
    if (trigger) {
      element->SendEvent(kEventUnSelect);
      if (alive.expired()) return true;
      // Two notices go out: the element's own event first, then one from the list to the window
      // with the row's index.
      if (Window* w = GetWindow()) w->SendNotify(this, kEventUnSelect, index, -1);
      if (alive.expired()) return true;
    }
    element->Invalidate();
    return true;
  } else {
    selection_.push_back(index);
    // If the flag was set on the element directly, only the missing index is added and the element
    // sends no event; the list's notice below still goes out.
    if (!element->IsSelected()) {
      element->SetSelectedFlag(true, false);
      if (trigger) element->SendEvent(kEventSelect);
      if (alive.expired()) return true;
      element->Invalidate();
    }
  }
  if (alive.expired()) return true;
  EnsureVisible(element->GetPos());
  if (take_focus) element->SetFocus();
  // Tested once more because taking the focus can run handlers too.
  if (trigger && !alive.expired()) {
    if (Window* w = GetWindow()) w->SendNotify(this, kEventSelect, index, -1);
  }
  return true;
}

void MultiSelectListBox::DropFromSelection(int index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Removes the index alone, without an event; the caller has cleared the element's flag. The
  // other indexes stay valid because no row has moved.
  selection_.erase(std::remove(selection_.begin(), selection_.end(), index), selection_.end());
}

std::vector<MultiSelectListContainerElement*> MultiSelectListBox::RememberSelection(
    int skip) const {
  std::vector<MultiSelectListContainerElement*> kept;
  kept.reserve(selection_.size());
  for (int index : selection_) {
    // Only multi-select elements ever enter the set.
    if (index != skip) kept.push_back(static_cast<MultiSelectListContainerElement*>(items_[index]));
  }
  return kept;
}

void MultiSelectListBox::RebuildSelection(
    const std::vector<MultiSelectListContainerElement*>& elements) {
  selection_.clear();
  // Relies on the kit list having renumbered the elements already. With {2, 4} selected, inserting
  // a row at 0 gives {3, 5}, in the same order as before.
  for (MultiSelectListContainerElement* e : elements) selection_.push_back(e->GetIndex());
}

void MultiSelectListBox::Adopt(Control* control, int index) {
  // Controls of other types may be in the list but get no owner link, and Select refuses them.
  if (auto* e = dynamic_cast<MultiSelectListContainerElement*>(control)) {
    e->SetMultiOwner(this);
    e->SetIndex(index);
  }
}

bool MultiSelectListBox::AddAt(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto kept = RememberSelection();
  // The kit list inserts and renumbers every element from |index| on.
  if (!ListBox::AddAt(control, index)) return false;
  // Asks the list where the control ended up, so the stored index is its real place.
  Adopt(control, GetItemIndex(control));
  RebuildSelection(kept);
  return true;
}

bool MultiSelectListBox::SetItemIndex(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int old = GetItemIndex(control);
  if (old < 0) return false;
  if (old == static_cast<int>(index)) return true;
  auto kept = RememberSelection();
  if (!ListBox::SetItemIndex(control, index)) return false;
  RebuildSelection(kept);
  return true;
}

bool MultiSelectListBox::RemoveAt(size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (index >= items_.size()) return false;
  int removed = static_cast<int>(index);
  // Has to be worked out before the removal, while the stored indexes still match the rows.
  bool was_only_selected = selection_.size() == 1 && selection_.front() == removed;
  auto kept = RememberSelection(removed);
  if (auto* e = dynamic_cast<MultiSelectListContainerElement*>(items_[index])) {
    // Cut before the kit list removes the element, so that it cannot call back into this list
    // while it goes.
    e->SetMultiOwner(nullptr);
  }
  if (!ListBox::RemoveAt(index)) return false;
  RebuildSelection(kept);
  // The element in the removed one's place takes over a lone selection; a
  // removal never takes a selection away from the elements that stay.
  if (was_only_selected && select_next_on_removal_ && GetCount() > 0) {
    // The search starts at the removed row's old index, where the following row now is: after
    // removing row 2, that is the former row 3. Calling Select directly keeps a held Ctrl from
    // turning this into a toggle.
    Select(FindSelectable(removed, false), false, true, Mode::kReplace);
  }
  return true;
}

void MultiSelectListBox::RemoveAll() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Cleared without unselect events, unlike ClearSelection, and before the elements go, so no
  // index outlives its row.
  selection_.clear();
  for (Control* c : items_) {
    if (auto* e = dynamic_cast<MultiSelectListContainerElement*>(c)) e->SetMultiOwner(nullptr);
  }
  ListBox::RemoveAll();
}

void MultiSelectListBox::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsMouseEnabled() && args.Type > kEventMouseBegin && args.Type < kEventMouseEnd) {
    ListBox::HandleMessage(args);
    return;
  }
  // The selection is in order of choice, so both ends have to be searched for. With {5, 2}, the Up
  // key starts from row 1 and the Down key from row 6.
  int lowest = selection_.empty() ? -1 : *std::min_element(selection_.begin(), selection_.end());
  int highest = selection_.empty() ? -1 : *std::max_element(selection_.begin(), selection_.end());
  int before_lowest = lowest <= 0 ? 0 : lowest - 1;
  int after_highest = highest < 0 ? GetCount() : highest + 1;
  // -2 marks a message that does not move the selection and goes on to the kit list. A search
  // without a result is different: that key ends here and is not passed on.
  int target = -2;
  // The target found goes through SelectItem, so with Ctrl held these keys toggle the row they
  // reach and keep the rest of the selection.
  if (args.Type == kEventKeyDown) {
    switch (args.chKey) {
      case VK_HOME:
        target = FindSelectable(0, false);
        break;
      case VK_END:
        target = FindSelectable(GetCount() - 1, true);
        break;
      case VK_UP:
        target = FindSelectable(before_lowest, true);
        break;
      case VK_DOWN:
        target = FindSelectable(after_highest, false);
        break;
      default:
        break;
    }
  } else if (args.Type == kEventMouseScrollWheel && GetScrollSelect() && args.lParam == 0) {
    bool up = GET_WHEEL_DELTA_WPARAM(args.wParam) > 0;
    target = up ? FindSelectable(before_lowest, false) : FindSelectable(after_highest, true);
  }
  if (target == -2) {
    ListBox::HandleMessage(args);
    return;
  }
  // A key that finds nothing to select leaves the selection as it is.
  if (target >= 0) SelectItem(target, true, true);
}

}  // namespace ui
