/*
 * Finds the members of an option group by climbing to the root of the control tree and searching
 * down from there, so members need not share a parent. One search serves keyboard moves within the
 * group, the other clears the selection of the remaining members.
 */
#include "kit/ui/controls/option.h"

#include <algorithm>
#include <vector>

#include "kit/base/thread_checker.h"
#include "kit/ui/window/window.h"

namespace ui {
namespace {

// Only gathers the members, so that handlers run later by the unselecting cannot change a child
// list during the walk. flags and out grow together: entry i of one belongs to entry i of the
// other.
void CollectGroup(Control* control, const std::u16string& group, Control* self,
                  std::vector<nbase::WeakFlag>* flags, std::vector<OptionGroupMember*>* out) {
  if (control != self) {
    auto* member = dynamic_cast<OptionGroupMember*>(control);
    if (member && member->GetGroup() == group && member->IsSelected()) {
      flags->push_back(control->GetWeakFlag());
      out->push_back(member);
    }
  }
  if (auto* box = dynamic_cast<Box*>(control)) {
    for (Control* child : box->items()) CollectGroup(child, group, self, flags, out);
  }
}

// Every option of |group| below |control| that takes a click and the
// keyboard now, in tree order, and |self| whatever its state.
void CollectShown(Control* control, const std::u16string& group, Control* self,
                  std::vector<Control*>* out) {
  // A hidden control takes its whole subtree out of the search.
  if (!control->IsVisible()) return;
  auto* member = dynamic_cast<OptionGroupMember*>(control);
  if (member && member->GetGroup() == group &&
      (control == self || (control->IsActivatable() && control->IsKeyboardEnabled()))) {
    out->push_back(control);
  }
  if (auto* box = dynamic_cast<Box*>(control)) {
    for (Control* child : box->items()) CollectShown(child, group, self, out);
  }
}

}  // namespace

Control* NextGroupMember(Control* self, const std::u16string& group, bool forward) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control* top = self;
  while (top->GetParent()) top = top->GetParent();
  std::vector<Control*> members;
  CollectShown(top, group, self, &members);
  const auto at = std::find(members.begin(), members.end(), self);
  // self is missing from the list when it or one of its ancestors is hidden.
  if (members.size() < 2 || at == members.end()) return nullptr;
  const size_t i = static_cast<size_t>(at - members.begin());
  // Adding the size first keeps the unsigned index from wrapping below zero: of three members,
  // going back from 0 gives (0 + 3 - 1) % 3 = 2.
  return members[forward ? (i + 1) % members.size() : (i + members.size() - 1) % members.size()];
}

void UnselectOtherGroupMembers(Control* self, const std::u16string& group, bool trigger_event) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Control* top = self;
  while (top->GetParent()) top = top->GetParent();
  std::vector<nbase::WeakFlag> flags;
  std::vector<OptionGroupMember*> members;
  CollectGroup(top, group, self, &flags, &members);
  // An unselect handler may delete other members; skip those that are gone.
  for (size_t i = 0; i < members.size(); ++i) {
    if (!flags[i].expired()) members[i]->Selected(false, trigger_event);
  }
}

}  // namespace ui
