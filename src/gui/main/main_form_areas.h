// The areas of the main window that are built on their own (the collection
// tree, the note list, the note header and tail bars, the calendar and the
// quadrant views) and the note-kind panels of the note panel reach the frame
// through two process-wide tables, filled once at start-up by the code of
// each area:
//
// - MainFormAreaHooks: one entry per area operation the frame calls; an
//   empty entry is an area not built yet, and the frame goes on without it.
// - The kind-panel table, keyed by note kind ("normal_note", "todo_note",
//   "remind_note", "timeline_note"): how a kind shows a note in its box,
//   dresses it, keeps its view across a reload, says it is being edited, and
//   follows the mouse and the clock. A kind without a panel cannot be
//   loaded ("加载便签失败").
//
// Thread: UI thread only; fill the tables before the main window opens.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/collection_content.h"

namespace ui {
class Box;
class Control;
class ListBox;
struct EventArgs;
}  // namespace ui

namespace zettrapad {

class MainForm;

// The view of a shown note kept across a reload of the same note.
struct NoteViewStateInfo {
  std::u16string kind;
  int scroll_x = 0;  // normal notes: the content's scroll position
  int scroll_y = 0;
  std::any list_state;  // item kinds: what their list keeps
};

struct MainNoteKindPanel {
  // Shows the note in the kind's box (with its private mask and tail bar).
  std::function<void(MainForm*, const NoteIdInfoExType&)> show;
  std::function<void(MainForm*, const NoteIdInfoExType&, const NoteThemeInfo&)> apply_theme;
  // Fits the box's "btn_name"; false while the box has no width yet.
  std::function<bool(MainForm*)> fit_name_button;
  std::function<bool(MainForm*, NoteViewStateInfo*)> capture_view;
  std::function<void(MainForm*, const NoteViewStateInfo&)> restore_view;
  // True while the user edits the shown note.
  std::function<bool(MainForm*)> is_busy;
  // The shown note's stored state put into its panel with the focus and the
  // caret kept (an editor that holds no edit of its own takes a download);
  // false: the panel is to be loaded anew. |theme| is the note's now; the
  // form's shown theme is still the one the panel was filled with.
  std::function<bool(MainForm*, const NoteThemeInfo&)> reload_in_place;
  // Once a second: true when time-dependent state changed (reload the note).
  std::function<bool(MainForm*)> time_state_changed;
  std::function<void(MainForm*, ui::UiPoint)> mouse_move;
  // Whether the kind's list shows a row of the item.
  std::function<bool(MainForm*, const ItemIdInfoType&)> has_item_row;
  std::function<ui::Control*(MainForm*, const ItemIdInfoType&)> find_item_row;
  std::function<void(MainForm*, const NoteIdInfoExType&, const ItemIdInfoExType&)> select_item;
  // Only the text of the item of the note changed: true when the panel took
  // it as it is (its row refilled, or nothing shown of it); false: judge it
  // as a change of the note.
  std::function<bool(MainForm*, const NoteIdInfoExType&, const ItemIdInfoType&)> take_item_content;
  // Normal notes: the current maximum character count of the content, and
  // the toolbar's swatches of the font and highlight colours.
  std::function<bool(MainForm*, int*)> content_text_limit;
  std::function<void(MainForm*, const std::u16string&)> show_font_color;
  std::function<void(MainForm*, const std::u16string&)> show_highlight_color;
};

void RegisterMainNoteKindPanel(const std::u16string& kind_key, MainNoteKindPanel panel);
// nullptr for a kind without a panel.
const MainNoteKindPanel* FindMainNoteKindPanel(const std::u16string& kind_key);
void ClearMainNoteKindPanelsForTesting();

struct MainFormAreaHooks {
  // The handlers of the user button, the calendar toolbar, the quadrant
  // header and the privacy mask, bound while the controls are looked up.
  std::function<void(MainForm*)> bind_view_handlers;
  // Initialisers, run by the window's start in this order.
  std::function<void(MainForm*)> init_collection_column;
  std::function<void(MainForm*)> init_note_list;
  std::function<void(MainForm*)> init_note_bars;
  std::function<void(MainForm*)> init_normal_note_editor;
  std::function<void(MainForm*)> init_item_lists;
  std::function<void(MainForm*)> refresh_user_header;
  // The collection tree from |data| around the current collection; false
  // when the personal part could not be built.
  std::function<bool(MainForm*, const CollectionsData&, const CollectionIdInfoType&)>
      rebuild_collection_tree;
  std::function<void(MainForm*, const CollectionContent&, const CollectionIdInfoType&,
                     const std::u16string& type_key, const NoteRefInfoType& selected)>
      show_note_briefs;
  std::function<void(MainForm*, const CollectionIdInfoType&)> ensure_collection_visible;
  std::function<void(MainForm*, const NoteIdInfoExType&)> ensure_note_row_visible;
  // Dresses the note's row of the list again.
  std::function<void(MainForm*, const NoteIdInfoExType&, const NoteAppearanceInfo&)>
      retheme_note_row;
  // The note header without a note.
  std::function<void(MainForm*)> theme_note_header_empty;
  // The note header's own maximise and restore pair.
  std::function<void(MainForm*, bool restored)> set_header_maximized_buttons;
  // Whether a point (client coordinates) is over the tail bar's size grip.
  std::function<bool(MainForm*, ui::UiPoint)> is_over_size_grip;
  // The note search's pending step, twice a second.
  std::function<void(MainForm*)> note_search_step;
  // The calendar and quadrant modules: switching to them, their reloads,
  // their item lists and the calendar's mouse tracking.
  std::function<void(MainForm*)> on_calendar_selected;
  std::function<void(MainForm*)> on_quadrant_selected;
  std::function<void(MainForm*)> reload_calendar;
  std::function<void(MainForm*)> reload_quadrant;
  std::function<bool(MainForm*, std::vector<ui::ListBox*>*)> collect_calendar_item_lists;
  std::function<void(MainForm*, ui::UiPoint)> calendar_mouse_move;
  std::function<void(MainForm*)> relayout_calendar;
  // The calendar cells' "more" button, their item lists' menu and their
  // create button; the quadrant boxes' add and more buttons by priority.
  std::function<void(MainForm*, ui::Box* cell)> calendar_more_items;
  std::function<void(MainForm*, ui::Box* cell, ui::EventArgs*)> calendar_item_menu;
  std::function<void(MainForm*, ui::Box* cell)> calendar_create_item;
  std::function<void(MainForm*, const std::u16string& priority)> quadrant_add_item;
  std::function<void(MainForm*, const std::u16string& priority)> quadrant_more_items;
  // The tail's new-item button on a to-do list: a new item in the list.
  std::function<void(MainForm*)> start_new_todo_item;
  // The calendar view's refresh steps: the selector buttons, the view-type
  // label, the navigation, and the grid with its items.
  std::function<void(MainForm*)> refresh_calendar_selectors;
  std::function<void(MainForm*)> refresh_calendar_view_type;
  std::function<void(MainForm*)> refresh_calendar_navigation;
  std::function<void(MainForm*)> refresh_calendar_grid;
};

void SetMainFormAreaHooks(MainFormAreaHooks hooks);
const MainFormAreaHooks& GetMainFormAreaHooks();

}  // namespace zettrapad
