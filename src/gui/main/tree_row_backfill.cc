#include "src/gui/main/tree_row_backfill.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "kit/backend/win_types.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/window/window.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// About two milliseconds of a release build per slice.
constexpr int kRowsPerSlice = 256;
// A pause between slices lets the window paint and take input: a slice that
// posted the next at once would keep the loop busy before any paint.
constexpr int64_t kSlicePauseMicros = 1000;
// The rows above the notes (statistics, spliter, inbox) may be lower than a
// note row: so many more rows are made past a scroll.
constexpr int kFixedRows = 8;

}  // namespace

TreeRowBackfill* TreeRowBackfill::Find(ui::TreeView* tree) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return tree ? dynamic_cast<TreeRowBackfill*>(tree->GetLayout()) : nullptr;
}

TreeRowBackfill* TreeRowBackfill::Of(ui::TreeView* tree) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!tree) return nullptr;
  if (TreeRowBackfill* found = Find(tree)) return found;
  auto* backfill = new TreeRowBackfill(tree);
  const ui::Layout* before = tree->GetLayout();
  backfill->SetPadding(before->GetPadding(), false);
  backfill->SetChildMargin(before->GetChildMargin(), false);
  tree->ReSetLayout(backfill);
  backfill->AttachHandlers();
  return backfill;
}

void TreeRowBackfill::AttachHandlers() {
  ui::TreeView* tree = tree_;
  tree->AttachScrollChange([tree](ui::EventArgs*) {
    if (TreeRowBackfill* backfill = Find(tree)) backfill->MakeShown();
    return true;
  });
  // A key on the list itself, and one a row passes on to its list.
  auto on_key = [tree](ui::EventArgs* args) {
    if (TreeRowBackfill* backfill = Find(tree)) backfill->OnKeyDown(args->chKey);
    return true;
  };
  tree->AttachEvent(ui::kEventKeyDown, on_key);
  tree->AttachBubbledEvent(ui::kEventKeyDown, on_key);
}

void TreeRowBackfill::Start(int pending, int row_height, MakeRows make) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (pending <= 0 || row_height <= 0 || !make) {
    Stop();
    return;
  }
  make_ = std::move(make);
  pending_ = pending;
  row_height_ = row_height;
  tree_->Arrange();
  PostSlice();
}

void TreeRowBackfill::Stop() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!make_ && pending_ == 0) return;
  make_ = nullptr;
  pending_ = 0;
  tree_->Arrange();
}

int TreeRowBackfill::MadeCount() const { return tree_->GetRootNode()->GetChildNodeCount(); }

void TreeRowBackfill::MakeUpTo(int end) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (make_ && !making_ && end > MadeCount()) {
    // |make_| may drop or replace itself (a row it fills asks for a reload).
    MakeRows make = make_;
    making_ = true;
    const int left = make(end);
    making_ = false;
    unplaced_ = true;
    if (make_) pending_ = left;
    if (pending_ <= 0) Stop();
  }
  PlaceMadeRows();
}

ui::TreeNode* TreeRowBackfill::MakeUntil(const std::function<bool(ui::TreeNode*)>& wanted) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::TreeNode* root = tree_->GetRootNode();
  ui::TreeNode* found = nullptr;
  while (!found && make_ && !making_) {
    const int from = MadeCount();
    MakeRows make = make_;
    making_ = true;
    const int left = make(from + kRowsPerSlice);
    making_ = false;
    unplaced_ = true;
    if (make_) pending_ = left;
    for (int i = from; !found && i < MadeCount(); ++i) {
      if (wanted(root->GetChildNode(i))) found = root->GetChildNode(i);
    }
    if (pending_ <= 0 || MadeCount() == from) Stop();
  }
  PlaceMadeRows();
  return found;
}

void TreeRowBackfill::PostSlice() {
  if (slice_posted_ || !make_) return;
  slice_posted_ =
      nbase::PostDelayedTaskToThread(kUiThreadNumber, tree_->ToWeakCallback([tree = tree_] {
        if (TreeRowBackfill* backfill = Find(tree)) backfill->RunSlice();
      }),
                                     nbase::TimeDelta::FromMicroseconds(kSlicePauseMicros));
}

void TreeRowBackfill::RunSlice() {
  slice_posted_ = false;
  if (!make_ || making_) return;
  {
    // The rows made lie below the view: the list keeps its height, and they
    // are placed when they are needed or all are made.
    ui::Window::LayoutHold hold(tree_->GetWindow());
    MakeRows make = make_;
    making_ = true;
    const int left = make(MadeCount() + kRowsPerSlice);
    making_ = false;
    unplaced_ = true;
    if (make_) pending_ = left;
  }
  if (pending_ <= 0) {
    Stop();
  } else {
    PostSlice();
  }
}

void TreeRowBackfill::MakeShown() {
  if (!make_ && !unplaced_) return;
  const int view = tree_->GetPos().GetHeight();
  if (view <= 0 || row_height_ <= 0) return;
  const int64_t bottom = static_cast<int64_t>(tree_->GetScrollPos().cy) + 2 * view;
  MakeUpTo(static_cast<int>(std::min<int64_t>(bottom / row_height_ + 1 + kFixedRows, INT_MAX)));
}

void TreeRowBackfill::OnKeyDown(int key) {
  if (!make_ && !unplaced_) return;
  if (key == VK_END) {
    MakeAll();
  } else if (key == VK_DOWN) {
    // Without a selection the arrow goes to the last row. Otherwise the row
    // below the last one made is made first; the others are placed before
    // the selection scrolls to them.
    const int selected = tree_->GetCurSel();
    if (selected < 0) {
      MakeAll();
    } else {
      MakeUpTo(selected >= tree_->GetCount() - 1 ? MadeCount() + 1 : 0);
    }
  }
}

void TreeRowBackfill::PlaceMadeRows() {
  if (!unplaced_) return;
  unplaced_ = false;
  const ui::UiRect pos = tree_->GetPos();
  // The list keeps its size: only its own rows need places.
  if (!pos.IsEmpty()) tree_->SetPos(pos);
}

ui::UiSize TreeRowBackfill::ArrangeChild(const std::vector<ui::Control*>& items, ui::UiRect rc) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  unplaced_ = false;
  ui::UiSize size = VLayout::ArrangeChild(items, rc);
  size.cy += pending_ * row_height_;
  return size;
}

ui::UiSize TreeRowBackfill::AjustSizeByChild(const std::vector<ui::Control*>& items,
                                             ui::UiSize available) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::UiSize size = VLayout::AjustSizeByChild(items, available);
  size.cy += pending_ * row_height_;
  return size;
}

void TreeRowBackfill::ChangeDpiScale(int new_percent, int old_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  VLayout::ChangeDpiScale(new_percent, old_percent);
  if (old_percent > 0) row_height_ = row_height_ * new_percent / old_percent;
}

}  // namespace zettrapad
