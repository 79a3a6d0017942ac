// The rows of a long tree list, made for what is in view. The root's
// children before a given position are rows of their own (shown as any
// tree's); from it on, a pool of about two views of rows shows the list's
// entries from one entry on, and is bound to other entries as the view moves.
// The list thus holds the same rows whatever its length. The layout keeps
// every entry's room, so the scroll range is the whole list's and a row lies
// where its entry's place is.
//
// What needs an entry's row binds the pool around it: a scroll (wheel, bar,
// code) the entries it shows, ShowEntry one entry; Up, Down, Home and End
// step through the entries, not the rows. Rows are bound on the UI thread
// only, never inside a layout pass: a view that grows or a range that shrinks
// binds once the pass is over.
//
// Thread: UI thread. The tree owns it, as its layout; a bind posted for a
// tree that is gone does nothing.
#pragma once

#include <memory>

#include "kit/ui/controls/tree_view.h"
#include "kit/ui/core/layout.h"

namespace zettrapad {

class TreeRowWindow : public ui::VLayout {
 public:
  // The entries the pool shows.
  class Rows {
   public:
    virtual ~Rows() = default;
    // Binds the root's children from |at| on to |count| entries from
    // |first| on, making the rows missing and retiring those past them;
    // answers how many it bound.
    virtual int Bind(int at, int first, int count) = 0;
    // How many entries the list has.
    virtual int Count() const = 0;
    // The entry of the list's selection, -1 for none.
    virtual int Selected() const = 0;
  };

  // The window of |tree|, installed as its layout on the first call (the
  // padding and child margin of the layout before are kept).
  static TreeRowWindow* Of(ui::TreeView* tree);
  // Null when |tree| has none.
  static TreeRowWindow* Find(ui::TreeView* tree);

  // The root's children from |at| on show |rows|' entries, each |row_height|
  // pixels high (margins included); the rows for the top of the list are
  // bound at once. A height of 0 or less, or no rows, ends the window.
  void Start(int at, int row_height, std::shared_ptr<Rows> rows);
  // Ends the window; the rows bound stay as they are.
  void Stop();
  Rows* rows() const { return rows_.get(); }
  // The entries bound: |first_entry()| on, |bound_count()| of them.
  int first_entry() const { return first_; }
  int bound_count() const { return bound_; }
  int entry_count() const { return count_; }
  // The row that shows |entry|, null when none does.
  ui::TreeNode* RowOf(int entry) const;
  // The entry |row| shows, -1 when it shows none.
  int EntryOf(ui::Control* row) const;
  // Scrolls the list until |entry| shows whole and answers its row (null
  // for no such entry).
  ui::TreeNode* ShowEntry(int entry);
  // Binds the entries the view shows when the pool does not show them all.
  void Follow();

  ui::UiSize ArrangeChild(const std::vector<ui::Control*>& items, ui::UiRect rc) override;
  ui::UiSize AjustSizeByChild(const std::vector<ui::Control*>& items,
                              ui::UiSize available) override;
  void ChangeDpiScale(int new_percent, int old_percent) override;

 private:
  explicit TreeRowWindow(ui::TreeView* tree) : tree_(tree) {}
  void AttachHandlers();
  // The rows for a view whose top shows entry |top|.
  void Bind(int top);
  int ViewHeight() const;
  int PoolSize() const;
  // The entry at the top of the view.
  int TopEntry() const;
  bool ShowsView() const;
  // Places the rows now: the list keeps its size.
  void PlaceRows();
  void PostFollow();
  // Answers whether the key was taken.
  bool OnKeyDown(int key);
  void SelectEntry(int entry);
  // The items before the pool's rows.
  size_t FixedItems(size_t items) const;

  ui::TreeView* tree_;
  std::shared_ptr<Rows> rows_;
  int at_ = 0;          // the root position of the pool's first row
  int row_height_ = 0;  // margins included
  int count_ = 0;       // entries
  int first_ = 0;       // the entry of the pool's first row
  int bound_ = 0;       // rows bound from it
  int notes_top_ = 0;   // where entry 0 lies below the content's top
  bool binding_ = false;
  bool follow_posted_ = false;
};

}  // namespace zettrapad
