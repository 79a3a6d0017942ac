// The remind and time-axis panels of the main window's note area: one panel
// template over the kind, with a header naming the note, a list of item rows
// ("tv_items", one hidden group holding the rows), the "lce_new" entry of an
// empty note, the private mask and the tail bar. Rows are reused by
// position; a refill hides the surplus and binds handlers only to rows it
// makes. Once a second the shown list is checked for rows whose time state
// moved on (a one-time reminder passed, a time-axis item reached its time),
// and the main window then reloads the note.
//
// Every operation finds the main window itself and returns quietly when it
// is not open or a control is missing. Thread: UI thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/item_panel_menus.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

class MainForm;

// The row data: the item and the time state the row was filled with (remind:
// expired; time-axis: completed), kept in the shared binding's `due`, and the
// second from which that state holds, so the once-a-second check reads no
// item.
template <class Base>
class TimedItemBindData : public Base {
 public:
  int64_t due_at = std::numeric_limits<int64_t>::max();  // never
};
using RemindItemBindData = TimedItemBindData<RemindItemNodeBindData>;
using TimeAxisItemBindData = TimedItemBindData<TimeAxisItemNodeBindData>;

// A list's view kept across a reload of the same note.
struct ItemListState {
  std::u16string kind;
  std::vector<ItemIdInfoType> selected;  // list order
  int scroll_x = 0;
  int scroll_y = 0;
  // To-do lists: the title and expansion of each visible group.
  std::vector<std::pair<std::u16string, bool>> groups;
};

// What the two kinds differ in; the operations are the kind's readers, row
// texts and looks, and menus. Each kind specializes every member.
template <class ItemT, class BindingT, class RowThemeT>
struct ItemPanelKind {
  using Item = ItemT;
  using Binding = BindingT;
  using RowTheme = RowThemeT;
  static const char16_t* const kPanel;
  static const char16_t* const kBody;
  static const std::u16string& Key();
  // Time-axis items come newest first when the note's reversed text is "on".
  static bool ReadItems(const NoteIdInfoType& note, std::vector<Item>* out, NoteViewRecord* view);
  static bool ReadItem(const ItemIdInfoType& id, Item* out);
  static bool IsAvailable(const ItemIdInfoType& id);
  // The second from which the item is past (remind: a once reminder expired;
  // time-axis: completed); INT64_MAX when never.
  static int64_t DueAt(const Item& item);
  static bool StateOf(const Item& item, int64_t now) { return DueAt(item) <= now; }
  static ui::MultiSelectTreeNode* CreateRow();
  static void SetRowTexts(ui::Box* row, const Item& item, int index, int64_t now);
  static int ContentWidth(ui::Box* row, int panel_width);
  static void ApplyPanelColors(ui::Box* panel, const NoteThemeInfo& theme);
  static void BuildRowTheme(const NoteThemeInfo& theme, RowTheme* out);
  static void ApplyRowLook(ui::Box* row, int scale, const RowTheme& theme, bool state);
  static void OpenItemMenu(ui::UiPoint point, int scale, const ItemIdInfoType& id);
  static void OpenItemsMenu(ui::UiPoint point, int scale, const std::vector<ItemIdInfoType>& ids);
  static void OpenBlankMenu(ui::UiPoint point, int scale, const NoteIdInfoType& note);
  static void RunItemChoice(MainForm* form, int choice, const ItemIdInfoType& id,
                            const NoteIdInfoType& note);
  static void RunBlankChoice(MainForm* form, int choice, const NoteIdInfoType& note);
};

// "vbox_remind_note", body "box_remind_body".
using RemindPanelKind =
    ItemPanelKind<RemindItemData::ItemCommonData, RemindItemBindData, RemindItemRowTheme>;
// "vbox_timeaxis_note", body "box_timeaxis_bk".
using TimeAxisPanelKind =
    ItemPanelKind<TimeAxisItemData::ItemCommonData, TimeAxisItemBindData, TimeAxisItemRowTheme>;

template <class Kind>
struct ItemNotePanel {
  using Item = typename Kind::Item;
  using RowTheme = typename Kind::RowTheme;

  static ItemsTreeView* FindItemsTree();
  static void BindEvents();
  static void Show(const NoteIdInfoExType& selection);
  static void ApplyTheme(const NoteIdInfoExType& selection, const NoteThemeInfo& theme);
  // False while the panel has no width.
  static bool Layout();
  static void UpdateRowMenuButtons(ui::UiPoint point);
  static void RevealItem(bool select, const NoteIdInfoExType& note, const ItemIdInfoType& item);
  static void CollectSelectedItems(ui::MultiSelectTreeView* tree, std::vector<ItemIdInfoType>* out);
  static bool CaptureListState(ItemListState* state);
  static void RestoreListState(const ItemListState& state);
  static bool HasRowStateChanged();
  static ui::MultiSelectTreeNode* FindItemRow(ui::MultiSelectTreeView* tree,
                                              const ItemIdInfoType& item);
  static void AddRowToSelection(ui::MultiSelectTreeView* tree, const ItemIdInfoType& item,
                                int limit);
  static void SelectOnlyRow(ui::MultiSelectTreeView* tree, ui::Control* row);
  // False unless the shown note is a real note of the kind.
  static bool GetShownNoteId(NoteIdInfoType* out);

  // Rows.
  static void FillRows(MainForm* form, ui::MultiSelectTreeNode* group,
                       const std::vector<Item>& items);
  static void SetRowContent(MainForm* form, ui::Box* row, const Item& item, int index, int64_t now);
  static void SetRowContentWidth(ui::Box* row, int panel_width);
  static void ApplyRowsTheme(ui::MultiSelectTreeNode* group, int scale, const RowTheme& theme);
  static void ApplyRowTheme(ui::Box* row, int scale, const RowTheme& theme, int64_t now);

  // Handlers and menus.
  static void ShowItemMenu(ui::UiPoint screen, ui::Control* row, bool from_button);
  static void ShowBlankMenu(ui::Control* sender, const std::u16string& expected);
  static void OnItemMenuChoice(int choice, const ItemIdInfoType& item, const NoteIdInfoType& note);
  static void OnItemsMenuChoice(int choice, const std::vector<ItemIdInfoType>& items);
  static void OnItemsMoveChoice(const NoteIdInfoExType& target,
                                const std::vector<ItemIdInfoType>& items);
  static void OnBlankMenuChoice(int choice, const NoteIdInfoType& note);
  static ItemMenuChoice ItemsChoice(const std::vector<ItemIdInfoType>& items);
  static ItemMoveChoice MoveChoice(const std::vector<ItemIdInfoType>& items);
  static void BindRowEvents(ui::Box* row);
};

using RemindNotePanel = ItemNotePanel<RemindPanelKind>;
using TimeAxisNotePanel = ItemNotePanel<TimeAxisPanelKind>;

// Registers the item panels under their kind keys in the main window's
// kind table.
void InstallMainItemPanels();

}  // namespace zettrapad
