// The element sets of item rows inside a note: per item kind the text
// colours, row colours, icons, element folder and menu-button prefix a row
// template needs, matched to the note's look; and the default colour of text
// typed into a note.
//
// Colour names come in two families: "dark_theme_..." for light text
// (transparent looks, custom looks with style "white") and "light_theme_..."
// for dark text (other custom looks, and the fixed text colours of built-in
// looks); built-in looks take their row colours from theme N.
//
// Failure: a built-in theme name outside "theme1" ... "theme16" makes every
// builder return false with the target untouched; callers keep the rows'
// previous look.
//
// Thread: UI thread only.
#pragma once

#include <array>
#include <string>

#include "src/gui/base/theme/note_theme_elements.h"

namespace zettrapad {

// To-do rows, 31 texts (17-19 are never filled): 0 text style, 1 content
// text strong, 2 content prompt strong, 3 information text, 4 content text,
// 5 content prompt, 6 information text, 7 group separator text, 8 row hover,
// 9-11 row selected, 12 done icon, 13 expand, 14 collapse, 15 calendar,
// 16 download, 20 repeat, 21 remind, 22 row bottom line, 23 normal-note
// type, 24 private-note type, 25 team-note type, 26 reminded users,
// 27 creator, 28 completer, 29 element folder, 30 menu prefix.
using TodoItemRowElementSet = std::array<std::u16string, 31>;
// Remind rows, 10 texts: 0 text style, 1 remind icon, 2 hover, 3 selected,
// 4 content text strong, 5 content text, 6 information text, 7 bottom line,
// 8 element folder, 9 menu prefix.
using RemindItemRowElementSet = std::array<std::u16string, 10>;
// Time-axis rows, 14 texts: 0 text style, 1 completed icon, 2 uncompleted
// icon, 3 hover, 4 selected, 5 content text strong, 6 content text,
// 7 information text, 8 element folder, 9-12 priority icon names (ui, nui,
// uni, nuni), 13 menu prefix.
using TimeAxisItemRowElementSet = std::array<std::u16string, 14>;

bool BuildTodoItemRowElements(int scale, const ThemeElementInput& input,
                              TodoItemRowElementSet* out);
bool GetTodoItemRowElements(int scale, const NoteThemeInput& input, TodoItemRowElementSet* out);
bool BuildRemindItemRowElements(int scale, const ThemeElementInput& input,
                                RemindItemRowElementSet* out);
bool BuildTimeAxisItemRowElements(int scale, const ThemeElementInput& input,
                                  TimeAxisItemRowElementSet* out);

// The default colour of typed text: custom look "#ffffff" with style
// "white", else "#000000"; a built-in theme "#000000"; false for a theme name
// that is no built-in theme. Transparency plays no part.
bool ChooseNoteDefaultTextColor(int scale, std::u16string_view custom_theme,
                                int64_t custom_bg_color, std::u16string_view custom_style,
                                const std::u16string& theme, std::u16string* out);

}  // namespace zettrapad
