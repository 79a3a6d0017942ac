/*
 * Turns a pointer position into an insertion index, and that index into a swap or a move of the
 * list. FindTabDropIndex counts with the dragged tab still in place; PlanTabMove corrects for its
 * removal.
 */
#include "src/gui/base/note_tab_drops.h"

namespace zettrapad {

bool IsBeyondTabDragThreshold(ui::UiPoint press, ui::UiPoint now) {
  const int64_t dx = now.x - press.x;
  const int64_t dy = now.y - press.y;
  // Compares squares in 64 bits, so no root is needed; exactly 8 pixels gives 64 > 64, which is
  // not yet a drag.
  return dx * dx + dy * dy > int64_t{kTabDragThreshold} * kTabDragThreshold;
}

int FindTabDropIndex(const std::vector<DropTab>& tabs, const ui::UiRect& strip, int scroll_y,
                     int visible_top, int visible_bottom, ui::UiPoint p) {
  const int count = static_cast<int>(tabs.size());
  int index = count;
  int band_top = strip.top;
  for (int i = 0; i < count; ++i) {
    if (!tabs[i].visible) continue;
    ui::UiRect rc = tabs[i].rect;
    rc.Offset(0, -scroll_y);
    if (rc.top < visible_top) continue;
    if (rc.top > visible_bottom) {
      index = i;
      break;
    }
    if (p.x >= strip.left && p.x < strip.right && p.y >= band_top && p.y < rc.bottom) {
      index = i;
      break;
    }
    // The next band starts here, so a drop in the gap between two tabs counts for the lower one.
    band_top = rc.bottom;
  }
  while (index < count && tabs[index].is_virtual) {
    if (!tabs[index].passable) return -1;
    ++index;
  }
  return index;
}

TabMove PlanTabMove(int from, int to, int count, int* final_index) {
  *final_index = from;
  if (from < 0 || from >= count || to < 0 || to > count || from == to) return TabMove::kNone;
  if (to == count) {
    *final_index = count - 1;
    return from == count - 1 ? TabMove::kNone : TabMove::kMove;
  }
  if (to - from == 1 || from - to == 1) {
    *final_index = to;
    return TabMove::kSwap;
  }
  *final_index = to > from ? to - 1 : to;
  // Taking the tab out shifts later ones up: from 1 to 4 ends at 3, from 4 to 1 at 1.
  return TabMove::kMove;
}

}  // namespace zettrapad
