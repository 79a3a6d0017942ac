// The colour schemes of the main window: a note's theme turned into the
// colour names and image folders that dress its panel and its item rows.
//
// Every builder first picks one of four cases: custom dark (custom theme "on"
// with style "white": light text on a dark colour), custom light (custom
// theme "on", any other style), built-in (a theme name of the table) and no
// entry (any other name), which falls back to "white" and empty texts.
// Built-in themes always use the light names. Lookups are exact ("Theme1"
// is no theme).
//
// Thread: UI thread (the custom colours join the kit's colour table); the
// built-in table itself may be read from any thread.
#pragma once

#include <string>

#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

// The four theme fields of a note or virtual list.
using NoteThemeInfo = NoteAppearanceInfo;

// The eleven colour names of one built-in theme, in table order.
struct BuiltinThemeColors {
  std::u16string note_background;
  std::u16string item_hover;
  std::u16string item_selected;
  std::u16string item_undone_text;
  std::u16string item_done_text;
  std::u16string item_content_prompt_text;
  std::u16string item_description_text;
  std::u16string item_bottom_line;
  std::u16string todo_spliter_hover;
  std::u16string todo_spliter_text;
  std::u16string timeaxis_note_line;
};

// False, |out| untouched, unless |theme| is "theme1" ... "theme16".
bool GetBuiltinThemeColors(const std::u16string& theme, BuiltinThemeColors* out);
// The custom colour's name (registered with the kit), else the built-in note
// background, else "white".
std::u16string NoteThemeBackgroundColor(const NoteThemeInfo& theme);

struct NormalNotePanelTheme {
  std::u16string background, name_text, description_text, empty_prompt_text, caret;
};
struct TodoNotePanelTheme {
  std::u16string background, name_text, description_text, empty_prompt_text;
};
struct RemindNotePanelTheme {
  std::u16string background, name_text, empty_prompt_text;
};
struct TimeAxisNotePanelTheme {
  std::u16string background, name_text, empty_prompt_text, timeaxis_line;
};

struct TodoSpliterRowTheme {
  std::u16string text_color, image_folder;
  std::u16string icon_done = u"icon_done", icon_calendar = u"icon_calendar",
                 icon_expand = u"icon_expand", icon_collapse = u"icon_collapse",
                 icon_download = u"icon_download";
  bool operator==(const TodoSpliterRowTheme&) const = default;
};
struct TodoItemRowTheme {
  std::u16string background, hover, selected, undone_text, done_text, content_prompt,
      description_text, line_color, icon_folder;
  std::u16string state_normal_prefix = u"cb_state_normal_",
                 state_abandon_prefix = u"cb_state_abandon_", icon_remind = u"icon_remind",
                 icon_constant = u"icon_constant", icon_remind_users = u"icon_remind_users",
                 icon_note_type_team = u"icon_note_type_team",
                 icon_note_type_user = u"icon_note_type_user",
                 icon_note_type_privacy = u"icon_note_type_privacy", icon_creater = u"icon_creater",
                 icon_completer = u"icon_completer";
  TodoSpliterRowTheme spliter;
  std::u16string menu_folder, menu_prefix = u"btn_menu_", caret;
  bool operator==(const TodoItemRowTheme&) const = default;
};
struct RemindItemRowTheme {
  std::u16string background, hover, selected, undone_text, done_text, description_text, line_color,
      icon_folder, icon_remind = u"icon_remind", edit_folder, edit_prefix = u"btn_edit_", caret;
};
struct TimeAxisItemRowTheme {
  std::u16string background, hover, selected, undone_text, done_text, description_text,
      completion_folder,
      icon_uncompleted = u"icon_uncompleted", icon_completed = u"icon_completed", priority_folder,
      icon_priority_ui = u"icon_priority_ui", icon_priority_nui = u"icon_priority_nui",
      icon_priority_uni = u"icon_priority_uni", icon_priority_nuni = u"icon_priority_nuni",
      edit_prefix = u"btn_edit_", caret;
};

void BuildNormalNotePanelTheme(const NoteThemeInfo& theme, NormalNotePanelTheme* out);
void BuildTodoNotePanelTheme(const NoteThemeInfo& theme, TodoNotePanelTheme* out);
void BuildRemindNotePanelTheme(const NoteThemeInfo& theme, RemindNotePanelTheme* out);
void BuildTimeAxisNotePanelTheme(const NoteThemeInfo& theme, TimeAxisNotePanelTheme* out);
void BuildTodoItemRowTheme(const NoteThemeInfo& theme, TodoItemRowTheme* out);
void BuildRemindItemRowTheme(const NoteThemeInfo& theme, RemindItemRowTheme* out);
void BuildTimeAxisItemRowTheme(const NoteThemeInfo& theme, TimeAxisItemRowTheme* out);

}  // namespace zettrapad
