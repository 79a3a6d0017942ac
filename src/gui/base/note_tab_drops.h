// Where a tab dragged within a combined note window's strip lands, and how
// the strips' order changes: the pure part of the tab dragging.
//
// Thread: any; no state.
#pragma once

#include <vector>

#include "kit/backend/geometry.h"

namespace zettrapad {

// A press moved further than this (Euclidean, pixels) starts a drag.
inline constexpr int kTabDragThreshold = 8;
bool IsBeyondTabDragThreshold(ui::UiPoint press, ui::UiPoint now);

// A tab of the target strip as laid out, in client coordinates before the
// list's scroll offset.
struct DropTab {
  ui::UiRect rect;
  bool visible = true;
  bool is_virtual = false;
  // A virtual to-do list or the inbox: a drop passes over them.
  bool passable = false;
};

// The index a drop at |p| lands on, before the tab there; the tab count for
// the end. |visible_top| and |visible_bottom| bound the list's visible part;
// |scroll_y| is its scroll offset. -1 when the drop lands on a virtual tab
// that is neither a to-do list nor the inbox.
int FindTabDropIndex(const std::vector<DropTab>& tabs, const ui::UiRect& strip, int scroll_y,
                     int visible_top, int visible_bottom, ui::UiPoint p);

enum class TabMove { kNone, kSwap, kMove };
// How the tab at |from| reaches |to| (the tab count: the end): neighbours
// swap, others move (to one less when coming from above).
TabMove PlanTabMove(int from, int to, int count, int* final_index);

// Applies the plan to a list of any kind.
template <class T>
void ApplyTabMove(std::vector<T>* list, int from, int final_index, TabMove move) {
  if (move == TabMove::kSwap) {
    std::swap((*list)[from], (*list)[final_index]);
  } else if (move == TabMove::kMove) {
    T item = (*list)[from];
    list->erase(list->begin() + from);
    list->insert(list->begin() + final_index, item);
  }
}

}  // namespace zettrapad
