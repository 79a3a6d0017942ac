// The default folder's name and icon and the look of the five virtual to-do
// lists (default, today, done, expired, coming), which the personal row and
// every team row keep under the same column names. Plain values.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

struct TodoListLooksData {
  std::u16string default_folder_name;
  std::u16string default_folder_icon;
  std::u16string default_todo_theme;
  std::u16string default_todo_custom_theme;
  int64_t default_todo_custom_bg_color = 0;
  std::u16string default_todo_custom_style;
  std::u16string today_todo_theme;
  std::u16string today_todo_custom_theme;
  int64_t today_todo_custom_bg_color = 0;
  std::u16string today_todo_custom_style;
  std::u16string done_todo_theme;
  std::u16string done_todo_custom_theme;
  int64_t done_todo_custom_bg_color = 0;
  std::u16string done_todo_custom_style;
  std::u16string expired_todo_theme;
  std::u16string expired_todo_custom_theme;
  int64_t expired_todo_custom_bg_color = 0;
  std::u16string expired_todo_custom_style;
  std::u16string coming_todo_theme;
  std::u16string coming_todo_custom_theme;
  int64_t coming_todo_custom_bg_color = 0;
  std::u16string coming_todo_custom_style;

  bool operator==(const TodoListLooksData&) const = default;
};

}  // namespace zettrapad
