#include "src/module/data/user_data/todo_list_look.h"

#include <iterator>

namespace zettrapad {

namespace {

using L = TodoListLooksData;
constexpr TodoListLook<L> kPersonal[] = {
    {u"today", &L::today_todo_theme, &L::today_todo_custom_theme, &L::today_todo_custom_bg_color,
     &L::today_todo_custom_style},
    {u"yestoday", &L::expired_todo_theme, &L::expired_todo_custom_theme,
     &L::expired_todo_custom_bg_color, &L::expired_todo_custom_style},
    {u"future", &L::coming_todo_theme, &L::coming_todo_custom_theme,
     &L::coming_todo_custom_bg_color, &L::coming_todo_custom_style},
    {u"done", &L::done_todo_theme, &L::done_todo_custom_theme, &L::done_todo_custom_bg_color,
     &L::done_todo_custom_style},
    {u"todo_box", &L::default_todo_theme, &L::default_todo_custom_theme,
     &L::default_todo_custom_bg_color, &L::default_todo_custom_style},
};

template <class Row>
TodoListLook<Row> For(const TodoListLook<L>& look) {
  return {look.key, look.theme, look.custom_theme, look.custom_bg_color, look.custom_style};
}

using T = TeamRecord;
const TodoListLook<T> kTeam[] = {
    For<T>(kPersonal[0]),
    For<T>(kPersonal[1]),
    For<T>(kPersonal[2]),
    {u"assign_me", &T::assigned_todo_theme, &T::assigned_todo_custom_theme,
     &T::assigned_todo_custom_bg_color, &T::assigned_todo_custom_style},
    For<T>(kPersonal[3]),
    For<T>(kPersonal[4]),
};

template <class Row, size_t N>
const TodoListLook<Row>* Find(const TodoListLook<Row> (&looks)[N], const std::u16string& key) {
  for (const TodoListLook<Row>& look : looks) {
    if (key == look.key) return &look;
  }
  return nullptr;
}

}  // namespace

const TodoListLook<TodoListLooksData>* FindPersonalTodoLook(const std::u16string& key) {
  return Find(kPersonal, key);
}

const TodoListLook<TeamRecord>* FindTeamTodoLook(const std::u16string& key) {
  return Find(kTeam, key);
}

NoteAppearanceInfo NoteThemeOf(const VirtualNoteSetting& setting) {
  return {setting.custom_theme, setting.custom_bg_color, setting.custom_style, setting.theme};
}

VirtualNoteSetting VirtualNoteSettingOf(const NoteAppearanceInfo& theme) {
  VirtualNoteSetting setting;
  setting.theme = theme.theme;
  setting.custom_theme = theme.custom_theme;
  setting.custom_bg_color = theme.custom_bg_color;
  setting.custom_style = theme.custom_style;
  return setting;
}

}  // namespace zettrapad
