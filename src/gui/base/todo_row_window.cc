/*
 * Keeps rows for only a slice of a long group's items and slides that slice as the list scrolls.
 * FillItems and FillIds hand a group of up to 300 items whole to the host; a longer one goes to
 * FillLong, which stores the ids, has ReadItems get the slice's records and lets PlaceMargins
 * stand in for the rest. OnScrolled, MakeRowFor and ShowEdge go through Move, which refills the
 * rows and puts the view back over the item it showed. They share groups_, searched by a group's
 * place under the root, and moving_, which Move's callers set so that its own scrolling starts no
 * second move.
 */
#include "src/gui/base/todo_row_window.h"

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"

namespace zettrapad {

// From 301 items on, only the ids are kept for later moves; |items| is passed along so that the
// first window's records are copied from it, not read again. At 300 or fewer Drop comes first, so
// a group that was long loses its window state before it is filled whole.
void TodoRowWindow::FillItems(ui::MultiSelectTreeNode* group, const TodoItemList& items,
                              bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (items.size() <= kWholeGroupRows) {
    Drop(group);
    return host_->FillWindowRows(group, items, 0, numbers);
  }
  std::vector<ItemIdInfoType> ids;
  ids.reserve(items.size());
  for (const TodoItemData::ItemCommonExData& item : items) ids.push_back(item.item);
  FillLong(group, std::move(ids), &items, numbers);
}

// The size is tested before anything is read, so a long group costs the records of one window,
// while a short one is read whole and filled as in FillItems.
bool TodoRowWindow::FillIds(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids,
                            bool numbers) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ids.size() > kWholeGroupRows) {
    FillLong(group, std::move(ids), nullptr, numbers);
    return true;
  }
  TodoItemList items;
  std::vector<size_t> gone;
  if (!ReadTodoItemsByIds(ids, &items, &gone)) return false;
  FillItems(group, items, numbers);
  return true;
}

int TodoRowWindow::FirstOf(ui::MultiSelectTreeNode* group) {
  const Group* g = Of(group);
  return g ? g->first : 0;
}

// Matters when a group shrinks, say from 301 items to 300: a margin left on a reused row would
// show as a gap in a list that now has all its rows.
void TodoRowWindow::Drop(ui::MultiSelectTreeNode* group) {
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  if (!tree) return;
  const int place = tree->GetRootNode()->GetChildNodeIndex(group);
  std::erase_if(groups_, [place](const Group& g) { return g.place == place; });
  // Rows a window had keep no margin.
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    if (row->GetMargin() != ui::UiRect()) row->SetMargin(ui::UiRect(), false);
  }
}

bool TodoRowWindow::ReadItems(Group* g, const TodoItemList* all) {
  // An item gone since the order was read (deleted meanwhile) leaves the
  // order, and the window takes the next one; each pass drops one at least.
  for (;;) {
    // With 1000 ids, 90 rows wanted and first at 950, count is 90 and first is pulled back to 910;
    // with 40 ids, count is 40 and first is 0. Worked out anew on each pass, as the erasing below
    // shortens ids.
    const int n = static_cast<int>(g->ids.size());
    g->count = std::min(g->rows, n);
    g->first = std::clamp(g->first, 0, n - g->count);
    const auto from = g->first;
    // The window is cut out of |all| by position, so it must hold the records of ids in the same
    // order and number.
    if (all) {
      g->shown.assign(all->begin() + from, all->begin() + from + g->count);
      return true;
    }
    const std::vector<ItemIdInfoType> wanted(g->ids.begin() + from,
                                             g->ids.begin() + from + g->count);
    std::vector<size_t> gone;
    if (!ReadTodoItemsByIds(wanted, &g->shown, &gone)) {
      ZLOG_ERR(u"获取数据失败 {0}:{1}") << u"gui/base/todo_row_window" << 1;
      return false;
    }
    if (gone.empty()) return true;
    // The positions in |gone| count from the start of |wanted| and are taken to be ascending.
    // Going from the back keeps the earlier ones valid: with from at 100 and gone 2 and 5, place
    // 105 is erased before 102.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
      g->ids.erase(g->ids.begin() + from + static_cast<int>(*it));
    }
  }
}

void TodoRowWindow::FillLong(ui::MultiSelectTreeNode* group, std::vector<ItemIdInfoType> ids,
                             const TodoItemList* all, bool numbers) {
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  if (!tree) return;
  Group* g = Of(group);
  if (!g) {
    g = &groups_.emplace_back();
    g->place = tree->GetRootNode()->GetChildNodeIndex(group);
    // A first estimate, 49 at 150 percent; Move replaces it with the measured average.
    g->row_height = 33 * host_->WindowScalePercent() / 100;
    // The list shows its start: rows for the view's screen and one more,
    // the rest of the window made once it scrolls.
    const int height = std::max(host_->WindowViewHeight(), tree->GetPos().GetHeight());
    // For a height of 660 and rows of 33, screen is 21 and 42 rows are wanted at first. With no
    // height known, the full window is made at once.
    const int screen = height / std::max(1, g->row_height) + 1;
    g->rows = height > 0 ? std::min(2 * screen, kWindowRows) : kWindowRows;
  }
  g->ids = std::move(ids);
  g->numbers = numbers;
  // A list filled again (a change to an item) keeps its window where it was.
  if (!ReadItems(g, all)) g->shown.clear();
  // After a failed read this is 0, and Move and OnScrolled then pass the group by.
  g->count = static_cast<int>(g->shown.size());
  host_->FillWindowRows(group, g->shown, g->first, numbers);
  PlaceMargins(group, *g);
}

// Groups are matched by position, not by node, so the root's children must keep their places while
// groups_ holds entries. The pointer leads into groups_ and must not be kept across an insertion
// or erasure there.
TodoRowWindow::Group* TodoRowWindow::Of(ui::MultiSelectTreeNode* group) {
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  const int place = tree && group ? tree->GetRootNode()->GetChildNodeIndex(group) : -1;
  for (Group& g : groups_) {
    if (g.place == place) return &g;
  }
  return nullptr;
}

void TodoRowWindow::PlaceMargins(ui::MultiSelectTreeNode* group, const Group& g) {
  // With 1000 ids, first 200, count 90 and a row height of 33, the margins are 6600 above and
  // 23430 below for the 710 items after the window. A single visible row carries both.
  const int after = static_cast<int>(g.ids.size()) - g.first - g.count;
  // On the first and the last row shown, whatever they are: a new row typed
  // at an end of the rows made goes inside the margins.
  int head = -1;
  int tail = -1;
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    if (!group->GetChildNode(i)->IsOwnVisible()) continue;
    if (head < 0) head = i;
    tail = i;
  }
  for (int i = 0; i < group->GetChildNodeCount(); ++i) {
    const int top = i == head ? g.first * g.row_height : 0;
    const int bottom = i == tail ? after * g.row_height : 0;
    ui::MultiSelectTreeNode* row = group->GetChildNode(i);
    if (row->GetMargin() != ui::UiRect(0, top, 0, bottom)) {
      row->SetMargin(ui::UiRect(0, top, 0, bottom), false);
    }
  }
}

bool TodoRowWindow::MakeRowFor(const ItemIdInfoType& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  if (!tree || moving_) return false;
  for (Group& g : groups_) {
    const auto at = std::find_if(g.ids.begin(), g.ids.end(), [&item](const ItemIdInfoType& id) {
      return IsSameItemId(id, item);
    });
    const int index = static_cast<int>(at - g.ids.begin());
    ui::MultiSelectTreeNode* group = tree->GetRootNode()->GetChildNode(g.place);
    if (at == g.ids.end() || !group || (index >= g.first && index < g.first + g.count)) continue;
    moving_ = true;
    // Puts the item near the middle: index 500 asks for a start of 455, which gives rows to items
    // 455 to 544. Move clamps the start near either end.
    Move(group, &g, index - kWindowRows / 2);
    moving_ = false;
    return index >= g.first && index < g.first + g.count;
  }
  return false;
}

// Neither ids nor count changes here, so the margins keep their heights and only pass to the rows
// that are now first and last.
void TodoRowWindow::RowsChanged(ui::MultiSelectTreeNode* group) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (const Group* g = Of(group)) PlaceMargins(group, *g);
}

// Notes which item is at the view's top and how far into it the view starts, refills the rows,
// then scrolls to the same point of that item. The positions have to be read before the refill,
// because the same row nodes show other items afterwards.
void TodoRowWindow::Move(ui::MultiSelectTreeNode* group, Group* g, int first) {
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  const int n = static_cast<int>(g->ids.size());
  first = std::clamp(first, 0, n - std::min(kWindowRows, n));
  // A group still on its smaller first window goes on even when its start is unchanged, so that it
  // grows to kWindowRows.
  if (!tree || (first == g->first && g->rows == kWindowRows) || g->count <= 0) return;
  // The item at the view's top, and how far into it the view begins, as
  // laid out now (an item without a row at the estimated height).
  ui::MultiSelectTreeNode* head = group->GetChildNode(0);
  ui::MultiSelectTreeNode* tail = group->GetChildNode(g->count - 1);
  if (!head || !tail) return;
  const int made_top = head->GetPos().top;
  const int made_bottom = tail->GetPos().bottom;
  // The average height of the rows made, rounded down: 90 rows over 3015 give 33. It is kept at 1
  // or more because it is a divisor below.
  if (made_bottom > made_top) g->row_height = std::max(1, (made_bottom - made_top) / g->count);
  const int h = g->row_height;
  const bool at_end = tree->GetScrollPos().cy >= tree->GetScrollRange().cy;
  const int view = tree->GetPos().top + tree->GetScrollPos().cy;
  int anchor = 0;
  int into = 0;
  if (view < made_top) {
    // The view is inside the upper margin. With h 30, first 100 and made_top 3000, the list starts
    // at 0, and a view at 1000 gives anchor 33 and into 10.
    const int from = made_top - g->first * h;
    anchor = std::max(0, (view - from) / h);
    into = view - (from + anchor * h);
  } else if (view >= made_bottom) {
    // The view is inside the lower margin. With 42 rows made from item 0, their bottom at 1386 and
    // h 33, a view at 2000 is 614 further down: anchor 60, into 20.
    anchor = g->first + g->count + (view - made_bottom) / h;
    into = (view - made_bottom) % h;
  } else {
    for (int k = 0; k < g->count; ++k) {
      const ui::UiRect rect = group->GetChildNode(k)->GetPos();
      if (view < rect.bottom) {
        anchor = g->first + k;
        into = view - rect.top;
        break;
      }
    }
  }
  // Rows stay selected by their items.
  std::vector<ItemIdInfoType> selected;
  std::vector<int> indexes;
  tree->GetSelectedItems(indexes);
  for (int index : indexes) {
    const auto* bind = BindingOf<TodoItemNodeBindData>(tree->GetItemAt(static_cast<size_t>(index)));
    if (bind && !bind->is_new) selected.push_back(bind->item_id);
  }
  const int was_first = g->first;
  const int was_rows = g->rows;
  g->first = first;
  g->rows = kWindowRows;
  if (!ReadItems(g, nullptr)) {
    g->first = was_first;
    g->rows = was_rows;
    return;
  }
  // Cleared before the rows take other items, or the selection would pass to whatever they show
  // next. The saved ids bring it back below for items that have a row.
  host_->ClearRowSelection();
  // ReadItems may have pulled the start back after dropping ids, so it is taken again.
  first = g->first;
  host_->FillWindowRows(group, g->shown, first, g->numbers);
  PlaceMargins(group, *g);
  host_->WindowRowsMade();
  for (const ItemIdInfoType& item : selected) {
    if (ui::MultiSelectTreeNode* row = FindTodoItemRowIn(tree, item)) {
      tree->AddToSelection(row->GetIndex(), false);
    }
  }
  // Laid out now, so that the view is placed over the rows it showed.
  tree->SetPos(tree->GetPos());
  anchor = std::clamp(anchor, 0, static_cast<int>(g->ids.size()) - 1);
  int top = 0;
  if (anchor < first) {
    // Outside the rows made, the place is reckoned with the same height that sized the margins:
    // with first 100, its row at 3300 and h 33, item 97 starts at 3201.
    top = group->GetChildNode(0)->GetPos().top - (first - anchor) * h;
  } else if (anchor >= first + g->count) {
    top = group->GetChildNode(g->count - 1)->GetPos().bottom + (anchor - first - g->count) * h;
  } else {
    top = group->GetChildNode(anchor - first)->GetPos().top;
  }
  // Reverses the sum that gave |view|. A list that stood at its end goes to the new end instead,
  // since measured heights can change the range.
  const int pos = at_end ? tree->GetScrollRange().cy : top + into - tree->GetPos().top;
  tree->SetScrollPos(ui::UiSize{tree->GetScrollPos().cx, pos});
}

void TodoRowWindow::OnScrolled() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  if (moving_ || groups_.empty() || !tree || host_->EditingRows()) return;
  moving_ = true;
  const int view_top = tree->GetPos().top + tree->GetScrollPos().cy;
  const int view_bottom = view_top + tree->GetPos().GetHeight();
  for (Group& g : groups_) {
    ui::MultiSelectTreeNode* group = tree->GetRootNode()->GetChildNode(g.place);
    if (!group || !group->IsVisible() || !group->IsExpand() || g.count <= 0 ||
        group->GetChildNodeCount() < g.count) {
      continue;
    }
    const int made_top = group->GetChildNode(0)->GetPos().top;
    const int made_bottom = group->GetChildNode(g.count - 1)->GetPos().bottom;
    const int n = static_cast<int>(g.ids.size());
    const int span_top = made_top - g.first * g.row_height;
    const int span_bottom = made_bottom + (n - g.first - g.count) * g.row_height;
    if (view_bottom <= span_top || view_top >= span_bottom) continue;
    // A screen of rows made on either side of the view, where there are any.
    const int screen = tree->GetPos().GetHeight();
    // A view 600 high starting at 3000 wants rows from 2400 on, so rows that begin at 2500 are too
    // few, unless the first item already has one.
    const bool short_above = g.first > 0 && view_top - screen < made_top;
    const bool short_below = g.first + g.count < n && view_bottom + screen > made_bottom;
    if (!short_above && !short_below) continue;
    int at_top = view_top < made_top ? (view_top - span_top) / g.row_height
                 : view_top < made_bottom
                     ? g.first
                     : g.first + g.count + (view_top - made_bottom) / g.row_height;
    if (view_top >= made_top && view_top < made_bottom) {
      for (int k = 0; k < g.count; ++k) {
        if (view_top < group->GetChildNode(k)->GetPos().bottom) {
          at_top = g.first + k;
          break;
        }
      }
    }
    const int shown = std::max(1, screen / g.row_height);
    // Spreads the spare rows evenly: with 20 rows in view and item 500 at the top, the start is
    // 500 - (90 - 20) / 2 = 465, leaving 35 rows on either side.
    Move(group, &g, at_top - (std::min(kWindowRows, n) - shown) / 2);
  }
  moving_ = false;
}

void TodoRowWindow::ShowEdge(ui::MultiSelectTreeNode* group, bool start) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Group* g = Of(group);
  ui::MultiSelectTreeView* tree = host_->WindowTree();
  if (!g || !tree) return;
  moving_ = true;
  // The item count lies past the last possible start; Move clamps it so that the window ends on
  // the last item.
  Move(group, g, start ? 0 : static_cast<int>(g->ids.size()));
  // The list shows that edge, where the new row will be.
  tree->SetScrollPos(ui::UiSize{tree->GetScrollPos().cx, start ? 0 : tree->GetScrollRange().cy});
  moving_ = false;
}

}  // namespace zettrapad
