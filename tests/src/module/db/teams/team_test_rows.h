// Rows of the teams table for tests: records with a value in every field, and
// a raw insert that binds them in the table's column order, so what a reader
// gives back can be compared with what the test stored.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "src/module/db/team_record.h"

namespace zettrapad::test {

// A team with |id|, |role| and |create_at| and a distinct value in every other
// field, derived from |id|.
inline TeamRecord MakeTeam(const std::u16string& id, const std::u16string& role,
                           int64_t create_at) {
  TeamRecord t;
  t.team_id = id;
  t.team_code = u"code-" + id;
  t.team_name = u"团队" + id;
  t.create_at = create_at;
  t.crew_num = 3;
  t.default_team_role = u"team_member";
  t.my_team_role = role;
  t.default_folder_name = u"默认文件夹" + id;
  t.default_folder_icon = u"icon-" + id;
  // The six list looks differ from each other, so a shifted column shows.
  std::u16string* themes[] = {&t.default_todo_theme, &t.today_todo_theme,  &t.done_todo_theme,
                              &t.expired_todo_theme, &t.coming_todo_theme, &t.assigned_todo_theme};
  std::u16string* customs[] = {&t.default_todo_custom_theme, &t.today_todo_custom_theme,
                               &t.done_todo_custom_theme,    &t.expired_todo_custom_theme,
                               &t.coming_todo_custom_theme,  &t.assigned_todo_custom_theme};
  int64_t* colors[] = {&t.default_todo_custom_bg_color, &t.today_todo_custom_bg_color,
                       &t.done_todo_custom_bg_color,    &t.expired_todo_custom_bg_color,
                       &t.coming_todo_custom_bg_color,  &t.assigned_todo_custom_bg_color};
  std::u16string* styles[] = {&t.default_todo_custom_style, &t.today_todo_custom_style,
                              &t.done_todo_custom_style,    &t.expired_todo_custom_style,
                              &t.coming_todo_custom_style,  &t.assigned_todo_custom_style};
  for (int i = 0; i < 6; ++i) {
    const std::u16string n(1, static_cast<char16_t>(u'1' + i));
    *themes[i] = u"theme-" + n;
    *customs[i] = u"custom-" + n;
    *colors[i] = (int64_t{1} << 33) * (i + 1);  // past 32 bits
    *styles[i] = u"style-" + n;
  }
  t.expand_onoff = u"on";
  return t;
}

// Inserts |t| into teams on |db|; the SQLite result of the step.
inline int StoreTeamRow(sqlite3* db, const TeamRecord& t) {
  using Value = std::variant<const std::u16string*, int64_t>;
  const std::vector<Value> columns = {
      &t.team_id,
      &t.team_code,
      &t.team_name,
      t.create_at,
      t.crew_num,
      &t.default_team_role,
      &t.my_team_role,
      &t.default_folder_name,
      &t.default_folder_icon,
      &t.default_todo_theme,
      &t.default_todo_custom_theme,
      t.default_todo_custom_bg_color,
      &t.default_todo_custom_style,
      &t.today_todo_theme,
      &t.today_todo_custom_theme,
      t.today_todo_custom_bg_color,
      &t.today_todo_custom_style,
      &t.done_todo_theme,
      &t.done_todo_custom_theme,
      t.done_todo_custom_bg_color,
      &t.done_todo_custom_style,
      &t.expired_todo_theme,
      &t.expired_todo_custom_theme,
      t.expired_todo_custom_bg_color,
      &t.expired_todo_custom_style,
      &t.coming_todo_theme,
      &t.coming_todo_custom_theme,
      t.coming_todo_custom_bg_color,
      &t.coming_todo_custom_style,
      &t.assigned_todo_theme,
      &t.assigned_todo_custom_theme,
      t.assigned_todo_custom_bg_color,
      &t.assigned_todo_custom_style,
      &t.expand_onoff,
  };
  std::string sql = "INSERT INTO teams VALUES (?";
  for (size_t i = 1; i < columns.size(); ++i) sql += ",?";
  sql += ")";
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  for (size_t i = 0; i < columns.size(); ++i) {
    const int position = static_cast<int>(i) + 1;
    if (const auto* text = std::get_if<const std::u16string*>(&columns[i])) {
      sqlite3_bind_text16(stmt, position, (*text)->data(),
                          static_cast<int>((*text)->size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(stmt, position, std::get<int64_t>(columns[i]));
    }
  }
  rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace zettrapad::test
