/*
 * Shows a long list through a small pool of tree rows, bound to other entries as the view moves.
 * Start binds the top of the list; later a scroll, a key or ShowEntry leads to Bind, which picks
 * the range, has Rows fill it and places the rows. ArrangeChild puts the pool where its entries
 * belong and posts a Follow when the view is not covered. While rows_ is set, row_height_ is above
 * 0, as the divisions need, and binding_ keeps a scroll caused by a bind from starting another.
 */
#include "src/gui/main/tree_row_window.h"

#include <algorithm>
#include <utility>

#include "kit/backend/win_types.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/window.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// A large screen's height, at scale 100.
constexpr int kUnknownViewHeight = 1080;

bool IsSelectable(ui::Control* item) {
  auto* element = dynamic_cast<ui::ListContainerElement*>(item);
  return element && element->IsVisible() && element->IsEnabled();
}

}  // namespace

TreeRowWindow* TreeRowWindow::Find(ui::TreeView* tree) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return tree ? dynamic_cast<TreeRowWindow*>(tree->GetLayout()) : nullptr;
}

TreeRowWindow* TreeRowWindow::Of(ui::TreeView* tree) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tree) return nullptr;
  if (TreeRowWindow* found = Find(tree)) return found;
  auto* window = new TreeRowWindow(tree);
  // Padding and margin are read before ReSetLayout replaces this layout. A later Of finds the
  // window and attaches no second set of handlers.
  const ui::Layout* before = tree->GetLayout();
  window->SetPadding(before->GetPadding(), false);
  window->SetChildMargin(before->GetChildMargin(), false);
  tree->ReSetLayout(window);
  window->AttachHandlers();
  return window;
}

void TreeRowWindow::AttachHandlers() {
  ui::TreeView* tree = tree_;
  // The handlers hold the tree, not the window, and look the window up at each event: once another
  // layout is installed, Find answers null and they do nothing.
  tree->AttachScrollChange([tree](ui::EventArgs*) {
    if (TreeRowWindow* window = Find(tree)) window->Follow();
    return true;
  });
  // A key on the list itself, and one a row passes on to its list; a key
  // taken goes no further.
  auto on_key = [tree](ui::EventArgs* args) {
    TreeRowWindow* window = Find(tree);
    return !(window && window->OnKeyDown(args->chKey));
  };
  tree->AttachEvent(ui::kEventKeyDown, on_key);
  tree->AttachBubbledEvent(ui::kEventKeyDown, on_key);
}

void TreeRowWindow::Start(int at, int row_height, std::shared_ptr<Rows> rows) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (row_height <= 0 || !rows) {
    Stop();
    return;
  }
  rows_ = std::move(rows);
  at_ = at;
  row_height_ = row_height;
  count_ = rows_->Count();
  first_ = bound_ = 0;
  Bind(0);
}

void TreeRowWindow::Stop() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!rows_) return;
  rows_.reset();
  count_ = first_ = bound_ = 0;
  tree_->Arrange();
}

// Before the list is laid out, its window's height, and no less than a
// large screen's, stands for its own: the first picture shows whole rows.
int TreeRowWindow::ViewHeight() const {
  const int view = tree_->GetPos().GetHeight();
  if (view > 0) return view;
  const int window = tree_->GetWindow() ? tree_->GetWindow()->GetClientRect().GetHeight() : 0;
  return std::max(window, tree_->DpiScale(kUnknownViewHeight));
}

// The view and as much again around it.
int TreeRowWindow::PoolSize() const { return 2 * ViewHeight() / row_height_ + 2; }

int TreeRowWindow::TopEntry() const {
  // With rows of 30 pixels and entry 0 at 50, a scroll of 200 gives 150 / 30 = entry 5. A scroll
  // above entry 0 is held at 0.
  const int top = (tree_->GetScrollPos().cy - notes_top_) / row_height_;
  return std::clamp(top, 0, std::max(0, count_ - 1));
}

void TreeRowWindow::Bind(int top) {
  if (!rows_ || binding_) return;
  // A view of 600 pixels and rows of 30 give a pool of 2 * 600 / 30 + 2 = 42. Of 1000 entries, top
  // 100 then binds 90 to 131, around the 100 to 119 in view; near the end, first stops at 958.
  const int count = std::min(PoolSize(), count_);
  // A quarter of the pool above the view, the rest below it.
  const int first = std::clamp(top - count / 4, 0, std::max(0, count_ - count));
  const int scroll = tree_->GetScrollPos().cy;
  // The copy keeps the Rows alive through its own Bind, even if that call leads to Stop or Start;
  // rows_ then differs and the answer is not stored.
  std::shared_ptr<Rows> rows = rows_;
  binding_ = true;
  // A row that takes the selection scrolls the list to where it lay before.
  const int bound = rows->Bind(at_, first, count);
  binding_ = false;
  if (rows_ != rows) return;
  // The range is stored before PlaceRows, since ArrangeChild computes the pool's place from it;
  // the count is read again in case binding changed it.
  first_ = first;
  bound_ = bound;
  count_ = rows_->Count();
  PlaceRows();
  if (tree_->GetScrollPos().cy != scroll) {
    // With binding_ set again, the scroll handler does not answer this step back with another
    // bind.
    binding_ = true;
    tree_->SetScrollPosY(scroll);
    binding_ = false;
  }
}

bool TreeRowWindow::ShowsView() const {
  if (!rows_ || count_ == 0) return true;
  const int y = tree_->GetScrollPos().cy;
  const int top = TopEntry();
  // The - 1 leaves out a row that starts right at the lower edge: with a scroll of 200, a view of
  // 600 and entry 0 at 50, 749 / 30 gives 24, while entry 25 starts at 800.
  const int bottom =
      std::clamp((y + ViewHeight() - notes_top_ - 1) / row_height_, 0, std::max(0, count_ - 1));
  return top >= first_ && bottom < first_ + bound_;
}

void TreeRowWindow::Follow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!rows_ || binding_ || ShowsView()) return;
  Bind(TopEntry());
}

void TreeRowWindow::PostFollow() {
  if (follow_posted_) return;
  // The flag lets one post stand for several layout passes. It is cleared before Follow, so that
  // the arrangement Follow causes can post again if the view is still not covered.
  follow_posted_ = nbase::PostTaskToThread(kUiThreadNumber, tree_->ToWeakCallback([tree = tree_] {
    if (TreeRowWindow* window = Find(tree)) {
      window->follow_posted_ = false;
      window->Follow();
    }
  }));
}

void TreeRowWindow::PlaceRows() {
  const ui::UiRect pos = tree_->GetPos();
  if (pos.IsEmpty()) {
    tree_->Arrange();
    return;
  }
  tree_->SetPos(pos);
  tree_->Invalidate();
}

ui::TreeNode* TreeRowWindow::RowOf(int entry) const {
  if (!rows_ || entry < first_ || entry >= first_ + bound_) return nullptr;
  return tree_->GetRootNode()->GetChildNode(at_ + entry - first_);
}

int TreeRowWindow::EntryOf(ui::Control* row) const {
  if (!rows_ || !row) return -1;
  const int index = tree_->GetItemIndex(row);
  const int fixed = static_cast<int>(FixedItems(static_cast<size_t>(tree_->GetCount())));
  if (index < fixed || index - fixed >= bound_) return -1;
  return first_ + index - fixed;
}

ui::TreeNode* TreeRowWindow::ShowEntry(int entry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!rows_ || entry < 0 || entry >= count_) return nullptr;
  const int top = notes_top_ + entry * row_height_;
  const int view = ViewHeight();
  // The list moves no further than needed: entry 30 lies at 50 + 30 * 30 = 950, and in a view of
  // 600 scrolled to 200 its end at 980 is out of sight, so y becomes 380.
  int y = tree_->GetScrollPos().cy;
  if (top < y) {
    y = top;
  } else if (top + row_height_ > y + view) {
    y = top + row_height_ - view;
  }
  tree_->SetScrollPosY(y);
  Follow();
  // A list not laid out yet has no range to scroll in.
  if (!RowOf(entry)) Bind(entry);
  return RowOf(entry);
}

void TreeRowWindow::SelectEntry(int entry) {
  if (ui::TreeNode* row = ShowEntry(entry)) tree_->SelectItem(row->GetIndex(), true, true);
}

bool TreeRowWindow::OnKeyDown(int key) {
  if (!rows_ || count_ == 0 || binding_) return false;
  if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END) return false;
  const int selected = tree_->GetCurSel();
  ui::Control* row = selected >= 0 ? tree_->GetItemAt(static_cast<size_t>(selected)) : nullptr;
  // With no item selected the entry comes from Rows, which may name one the pool no longer shows;
  // the arrows then go on from there.
  int entry = row ? EntryOf(row) : rows_->Selected();
  const bool on_own_row = row && entry < 0;
  const int fixed = static_cast<int>(FixedItems(static_cast<size_t>(tree_->GetCount())));
  switch (key) {
    case VK_END:
      SelectEntry(count_ - 1);
      return true;
    case VK_HOME:
      for (int i = 0; i < fixed; ++i) {
        if (IsSelectable(tree_->GetItemAt(static_cast<size_t>(i)))) {
          tree_->SelectItem(i, true, true);
          return true;
        }
      }
      SelectEntry(0);
      return true;
    case VK_DOWN:
      if (on_own_row) {
        // The list steps through the rows of their own; past them, the
        // first entry, wherever the pool is.
        for (int i = selected + 1; i < fixed; ++i) {
          if (IsSelectable(tree_->GetItemAt(static_cast<size_t>(i)))) return false;
        }
        SelectEntry(0);
        return true;
      }
      // Without a selection the arrow goes to the last row, as in any list.
      SelectEntry(entry < 0 ? count_ - 1 : std::min(entry + 1, count_ - 1));
      return true;
    default:  // VK_UP
      if (entry > 0) {
        SelectEntry(entry - 1);
        return true;
      }
      // Without an entry the key is left to the list. From entry 0 the selection goes to the
      // nearest selectable row above the pool; if there is none, it stays and the key is still
      // taken.
      if (entry < 0) return false;
      for (int i = fixed - 1; i >= 0; --i) {
        if (IsSelectable(tree_->GetItemAt(static_cast<size_t>(i)))) {
          tree_->SelectItem(i, true, true);
          return true;
        }
      }
      return true;
  }
}

size_t TreeRowWindow::FixedItems(size_t items) const {
  if (!rows_) return items;
  // The pool is taken to be the last items: with at_ 2, 44 root children and 44 items, 42 are the
  // pool's and 2 come before it.
  const int pool = tree_->GetRootNode()->GetChildNodeCount() - at_;
  return pool > 0 && static_cast<size_t>(pool) <= items ? items - static_cast<size_t>(pool) : items;
}

ui::UiSize TreeRowWindow::ArrangeChild(const std::vector<ui::Control*>& items, ui::UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!rows_) return VLayout::ArrangeChild(items, rc);
  const auto split = items.begin() + static_cast<std::ptrdiff_t>(FixedItems(items.size()));
  ui::UiSize size = VLayout::ArrangeChild({items.begin(), split}, rc);
  notes_top_ = size.cy > 0 ? size.cy + GetChildMargin() : 0;
  ui::UiRect pool = rc;
  // With entry 0 at 50, first_ 90 and rows of 30, the pool starts 2750 below rc.top, while the
  // height answered for 1000 entries is 30050.
  pool.top = rc.top + notes_top_ + first_ * row_height_;
  pool.bottom = pool.top + bound_ * row_height_;
  const ui::UiSize rows = VLayout::ArrangeChild({split, items.end()}, pool);
  size.cx = std::max(size.cx, rows.cx);
  size.cy = notes_top_ + count_ * row_height_;
  // The view may show entries the pool does not: it grew, or the range
  // shrank under it. They are bound after this pass.
  const int view = rc.GetHeight();
  const int y = std::clamp(tree_->GetScrollPos().cy, 0, std::max(0, size.cy - view));
  const int top = std::clamp((y - notes_top_) / row_height_, 0, std::max(0, count_ - 1));
  const int bottom =
      std::clamp((y + view - notes_top_ - 1) / row_height_, 0, std::max(0, count_ - 1));
  if (count_ > 0 && !binding_ && (top < first_ || bottom >= first_ + bound_)) PostFollow();
  return size;
}

ui::UiSize TreeRowWindow::AjustSizeByChild(const std::vector<ui::Control*>& items,
                                           ui::UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!rows_) return VLayout::AjustSizeByChild(items, available);
  const auto split = items.begin() + static_cast<std::ptrdiff_t>(FixedItems(items.size()));
  ui::UiSize size = VLayout::AjustSizeByChild({items.begin(), split}, available);
  size.cy += GetChildMargin() + count_ * row_height_;
  return size;
}

void TreeRowWindow::ChangeDpiScale(int new_percent, int old_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  VLayout::ChangeDpiScale(new_percent, old_percent);
  if (old_percent > 0 && row_height_ > 0) {
    // From 100 to 150 percent a height of 30 becomes 45. The floor of 1 keeps the divisions by
    // row_height_ valid when a small height is scaled down.
    row_height_ = std::max(1, row_height_ * new_percent / old_percent);
    notes_top_ = notes_top_ * new_percent / old_percent;
  }
}

}  // namespace zettrapad
