// ItemSortForm: the items of one to-do note (or the inbox) or remind note put
// into a hand-made order by dragging, and written back as their sort values.
// The list holds splitter, item, splitter, ..., item, splitter (2n + 1 rows):
// an item is dropped onto a splitter and lands directly below it.
//
// One window at most (its id is fixed). Thread: UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/sortable_items.h"
#include "src/gui/base/window_names.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace ui {
class ListBox;
}

namespace zettrapad {

struct ItemSortValue {
  ItemIdInfoType item_id;
  int64_t sort = 0;
};

// The rows after the item at |source| is dropped on the splitter at
// |target|: the item and the splitter below it move to stand directly below
// |target|. |rows| keeps its 2n + 1 shape; a drop beside the item itself or
// outside the rows changes nothing.
std::vector<int> MoveSortRows(std::vector<int> rows, int source, int target);

// The values of n items from the top: n ... 1 where new items go in front
// (remind notes, to-do notes with the front setting on), else 1 ... n.
std::vector<int64_t> SortValuesFor(size_t n, bool newest_in_front);

// The stored window size to apply, or false for the layout's: a stored size
// <= 0 or larger than |work| is not used.
bool UsableSortFormSize(int32_t width, int32_t height, int32_t work_width, int32_t work_height);

class ItemSortForm : public PopupFormBase {
 public:
  using SaveCall =
      std::function<void(bool todo, const std::vector<ItemSortValue>& values, ResultCallback done)>;

  std::u16string GetSkinFolder() override { return u"sort"; }
  std::u16string GetSkinFile() override { return u"vqx_item_sort.xml"; }
  std::u16string GetWindowId() const override { return kItemSortWindowId; }
  void InitWindow() override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;
  void ApplyTheme() override;

  void SetItems(const NoteIdInfoExType& note, const std::vector<SortItemInfo>& items);
  // The size stored at the last close, when it fits the work area; centred.
  void RestoreStoredSize();
  // The item ids from the top.
  std::vector<ItemIdInfoType> ItemOrder() const;
  int RowCount() const;

  // Dragging, as the rows' and root's events run it.
  void OnItemButtonDown(int row);
  void OnDragOver(int row, bool upper_half);
  void OnDragOutside();
  void OnItemButtonUp();
  void CancelDrag();
  void MoveItem(int source, int target);
  void OnConfirmClick();
  void OnSaveResult(bool ok, const std::u16string& message);
  int drop_target() const { return target_; }

  static void SetSaveCallForTesting(SaveCall call);

 private:
  void SetSplitterMark(int row, bool on);
  int RowAtPoint(int y) const;

  NoteIdInfoExType note_;
  ui::ListBox* list_ = nullptr;
  int source_ = -1;
  int target_ = -1;
};

// Opens (or brings forward) the one sort window on |monitor| with |items|.
ItemSortForm* OpenItemSortForm(HMONITOR monitor, const NoteIdInfoExType& note,
                               const std::vector<SortItemInfo>& items);

// Fills the sort window's opener.
struct WindowOpeners;
void FillItemSortOpeners(WindowOpeners* openers);

}  // namespace zettrapad
