// How a to-do item row looks, in both windows that list to-do items (the
// main window's to-do panel and the note window's to-do list): the
// completion check box (size and images by the note font, the item's
// priority and state), its tooltip, the expand marks of a group row and the
// description lines under the item's text.
//
// Every function finds the row's controls by name and does nothing when one
// it needs is missing; nothing is reported.
//
// Thread: UI thread only; nothing is kept between calls.
#pragma once

#include <string>

#include "kit/ui/core/box.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"

namespace zettrapad {

// The check box of one row, built per row and used at once.
struct TodoCheckBoxLook {
  int vspace = 2;  // spacer above the box, level with the first text line
  int width = 12;
  int height = 12;
  std::u16string image_folder;
  std::u16string image_prefix = u"cb_";
};

// The look of a row's check box under the note font settings ("font_name"
// and "font_size" of the account's settings). |enabled|: the box can be
// clicked (the item may be completed or reopened).
TodoCheckBoxLook BuildTodoCheckBoxLook(const std::u16string& priority, bool enabled, bool done,
                                       bool abandoned);
// The same for a given font face and size text.
TodoCheckBoxLook BuildTodoCheckBoxLookFor(const std::u16string& font_name,
                                          const std::u16string& font_size,
                                          const std::u16string& priority, bool enabled, bool done,
                                          bool abandoned);

// Sizes "control_complete_vspace" and "cb_complete" (at the controls' own
// scale) and sets the box's unselect, select and disabled images.
// |dpi_percent| is the window's scale, kept for the image names.
void ApplyTodoCheckBoxLook(ui::Box* row, int dpi_percent, const std::u16string& priority,
                           bool enabled, bool done, bool abandoned);

// "完成该事项", "取消完成" or "取消放弃" on "cb_complete"; needs "cb_complete",
// "re_content" and "lce_active_mask_for_todo_item".
void SetTodoCheckBoxTip(ui::Box* row, const TodoItemData::TodoItemCommonData& item);

// The to-do row's "re_content" takes |width| (window pixels) less the fixed
// widths of its "hbox_left" and "hbox_right"; a row without all three, or a
// width too narrow for any text, keeps what it had. The main window's rows
// and the note window's share it.
void FitTodoRowTextWidth(ui::Box* row, int width);

// Shows "control_mark_expand" or "control_mark_collapse" by the node's own
// expand state, and the node's tooltip "点击收起" / "点击展开".
void UpdateExpandMarks(ui::Box* node);

// The description lines of "hbox_description_info" for |item| shown in
// |list| (a note or a virtual list: the virtual lists but the inbox name the
// item's note).
void ShowTodoItemDescriptions(ui::Box* row, const TodoItemData::ItemCommonExData& item,
                              const NoteIdInfoExType& list);

// The record the data layer describes an item's row with, as the three steps
// below read it.
struct TodoItemDescriptionRecord {
  bool undone = true;
  bool show_constant = false;
  std::u16string constant_text;
  bool constant_icon = false;
  bool remind_icon = false;
  bool show_constant_date = false;
  std::u16string constant_date_text;
  std::u16string constant_date_color;
  bool show_notify = false;
  std::u16string notify_text;
  bool show_assignees = false;
  int done_assignee_count = 0;
  std::u16string done_assignee_count_color;
  int assignee_count = 0;
  bool assigned_to_me = false;
  bool show_creator = false;
  std::u16string creator_text;
  bool show_create_at = false;
  std::u16string create_at_text;
  bool show_begin = false;
  std::u16string begin_text;
  bool show_end = false;
  bool end_is_done = true;
  std::u16string end_text;
  bool show_completer = false;
  std::u16string completer_text;
  bool show_note_name = false;
  std::u16string note_name;
  bool team_icon = false;
  bool user_icon = true;
  bool privacy_icon = false;
};

TodoItemDescriptionRecord BuildTodoItemDescription(const TodoItemData::ItemCommonExData& item,
                                                   const NoteIdInfoExType& list);
// The lines of |record| in |row|; ShowTodoItemDescriptions is these after
// the data layer's record.
void ShowTodoItemDescriptionRecord(ui::Box* row, const TodoItemDescriptionRecord& record);
void ShowTodoItemNoteName(ui::Box* row, const TodoItemDescriptionRecord& record);
void ShowUndoneTodoItemLines(ui::Box* row, const TodoItemDescriptionRecord& record);
void ShowFinishedTodoItemLines(ui::Box* row, const TodoItemDescriptionRecord& record);

}  // namespace zettrapad
