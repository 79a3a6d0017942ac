// The rows of a long tree list past its first screen, made behind the first
// picture. The list shows the rows made so far and keeps the room of those
// still to make below them, so its scroll range is its whole height from the
// first picture on; the rest are made in slices between other work, without
// laying the window out for each. What needs a row not made yet makes the
// rows up to it first: a scroll (wheel, bar, code) those up to a view past
// what it shows, the arrow down on the last row made the next one (with no
// selection all: it goes to the last row), End all of them; other code calls
// MakeUpTo, MakeUntil or MakeAll.
//
// Rows are the root's children; every row still to make stands for one of
// the same height. The rows are made only at the end of the root's children:
// while rows are pending, the root has none beyond those made.
//
// Thread: UI thread. The tree owns it, as its layout; a slice posted for a
// tree that is gone does nothing.
#pragma once

#include <climits>
#include <functional>
#include <vector>

#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/layout.h"

namespace zettrapad {

class TreeRowBackfill : public ui::VLayout {
 public:
  // Makes the root's children from those made so far up to root position
  // |end| (exclusive, as far as there are rows to make); answers how many
  // are left to make after them.
  using MakeRows = std::function<int(int end)>;

  // The backfill of |tree|, installed as its layout on the first call (the
  // padding and child margin of the layout before are kept).
  static TreeRowBackfill* Of(ui::TreeView* tree);
  // Null when |tree| has none.
  static TreeRowBackfill* Find(ui::TreeView* tree);

  // |pending| rows of |row_height| pixels each (margins included) are left to
  // |make|; what was pending before is dropped. A count of 0 or a height of
  // 0 or less ends the backfill.
  void Start(int pending, int row_height, MakeRows make);
  // Drops what is pending; the rows made stay.
  void Stop();
  int GetPendingCount() const { return pending_; }
  // Makes the rows up to root position |end| and places them at once.
  void MakeUpTo(int end);
  void MakeAll() { MakeUpTo(INT_MAX); }
  // Makes rows, a slice at a time, until one of those made answers |wanted|
  // true or none is left, and places them; that row, or null.
  ui::TreeNode* MakeUntil(const std::function<bool(ui::TreeNode*)>& wanted);

  ui::UiSize ArrangeChild(const std::vector<ui::Control*>& items, ui::UiRect rc) override;
  ui::UiSize AjustSizeByChild(const std::vector<ui::Control*>& items,
                              ui::UiSize available) override;
  void ChangeDpiScale(int new_percent, int old_percent) override;

 private:
  explicit TreeRowBackfill(ui::TreeView* tree) : tree_(tree) {}
  void AttachHandlers();
  void PostSlice();
  void RunSlice();
  int MadeCount() const;
  // The rows up to a view below what the list shows.
  void MakeShown();
  void OnKeyDown(int key);
  // Places the rows made since the last arrangement, now.
  void PlaceMadeRows();

  ui::TreeView* tree_;
  MakeRows make_;
  int pending_ = 0;
  int row_height_ = 0;
  bool slice_posted_ = false;
  bool making_ = false;    // inside |make_|: a row it fills may scroll the list
  bool unplaced_ = false;  // rows were made since the last arrangement
};

}  // namespace zettrapad
