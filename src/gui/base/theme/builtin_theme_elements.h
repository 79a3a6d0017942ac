// The sixteen built-in note themes ("theme1" ... "theme16"): for theme N, the
// colour names the skin defines for N and the images of its own folders
// ("../public/theme_default/<area>/theme<N>/"), for the note tab, the note
// areas and the rows of to-do, remind and time-axis lists. The note-area and
// item-row sets copy from it whenever a note has a built-in look.
//
// Thread: UI thread; no state.
#pragma once

#include <array>
#include <string>

namespace zettrapad {

struct BuiltinTabElements {
  std::u16string header_color;    // "theme_%d_header_color"
  std::u16string tab_text_color;  // "theme_%d_tab_text_color"
  std::u16string icon_lock;
  std::u16string icon_unlock;
  std::u16string icon_team;
  std::array<std::u16string, 3> icon_type_select;
};

// Nineteen colour names; slot roles as the note areas use them (0 header
// background ... 17 tail background, 18 tail text). Slot 4 stays empty.
using BuiltinColourElements = std::array<std::u16string, 19>;

// Hover, selected and bottom line of a row.
struct BuiltinRowColours {
  std::u16string hover;
  std::u16string selected;
  std::u16string bottom_line;
};

struct BuiltinTodoItemElements {
  std::array<std::u16string, 2> selected_color;
  std::u16string icon_expand;
  std::u16string icon_collapse;
  std::u16string icon_calendar;
  std::u16string icon_done;
  std::u16string icon_download;
  std::u16string spliter_text_color;  // "theme_%d_todo_spliter_item_text_color"
};

struct BuiltinTimeAxisItemElements {
  std::u16string icon_uncompleted;
  std::u16string icon_completed;
};

struct BuiltinThemeElementSet {
  BuiltinTabElements tab;
  BuiltinColourElements colours;
  BuiltinRowColours todo_row;
  BuiltinTodoItemElements todo;
  BuiltinRowColours remind_row;
  std::u16string timeaxis_note_line_color;  // "theme_%d_timeaxis_note_line_color"
  BuiltinTimeAxisItemElements timeaxis;
};

inline constexpr int kBuiltinThemeCount = 16;

// "theme1" ... "theme16" (also "theme05" and a bare "3": only the characters
// of "theme" are split off). True and the set of that number; false with
// |out| untouched for any other name.
bool ParseBuiltinTheme(const std::u16string& theme, int scale, BuiltinThemeElementSet* out);
// The number of a built-in theme name by the same rule; 0 when it is none.
int ParseBuiltinThemeNumber(const std::u16string& theme);

bool BuildBuiltinThemeElementSet(int number, int scale, BuiltinThemeElementSet* out);
// The set of a built-in theme name (ParseBuiltinTheme's rule) at |scale|,
// built once per number and scale and kept for the thread's life; nullptr
// when the name is no built-in theme. The element builders read it for each
// area and row of a note.
const BuiltinThemeElementSet* FindBuiltinThemeElementSet(const std::u16string& theme, int scale);
bool BuildBuiltinTabElements(int number, int scale, BuiltinTabElements* out);
bool BuildBuiltinColourElements(int number, int scale, BuiltinColourElements* out);
bool BuildBuiltinTodoItemElements(int number, int scale, BuiltinTodoItemElements* out);
bool BuildBuiltinTimeAxisItemElements(int number, int scale, BuiltinTimeAxisItemElements* out);

// "../public/theme_default/<area>/theme<N>/".
std::u16string BuiltinThemeFolder(std::u16string_view area, int number);
// "theme_<N>_<role>_color" names.
std::u16string BuiltinThemeColorName(int number, std::u16string_view role);

}  // namespace zettrapad
