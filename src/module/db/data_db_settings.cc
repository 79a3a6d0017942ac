// Flags and small settings: the last login, dialog and switch flags, 64-bit
// settings, holidays, note numbers and the custom theme colours.
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

constexpr char16_t kNextNumberReadFailed[] =
    u"便签类型属性：获取下一便签编号出现错误，错误码为{0}，便签类型为{1}";

}  // namespace

void ReadTabSortRow(const ndb::SQLiteStatement& row, TabSortRecord& record) {
  record.data_version = row.GetTextField16(0);
  record.sort_type = row.GetTextField16(1);
  record.sort_ids = row.GetTextField16(2);
}

bool DataDB::GetLastLoginedUserId(std::u16string* user_id) {
  std::u16string found;
  if (!ReadRows("SELECT last_logined_user_id FROM misc WHERE id='1'", {},
                [&](const ndb::SQLiteStatement& row) { found = row.GetTextField16(0); }, {})) {
    return false;
  }
  *user_id = std::move(found);
  return true;
}

bool DataDB::SetLastLoginedUserId(const std::u16string& user_id) {
  return RunWrite("REPLACE INTO misc (id, last_logined_user_id) VALUES ('1', ?)", {user_id}, {});
}

bool DataDB::GetReconfirmNeverShow(const std::u16string& type, std::u16string* value) {
  *value = gAppConstants->setting_off;
  return ReadRow("SELECT never_show FROM reconfirm_ignore WHERE type=?", {type},
                 [&](const ndb::SQLiteStatement& row) { *value = row.GetTextField16(0); }, {});
}

bool DataDB::SetReconfirmNeverShow(const std::u16string& type, const std::u16string& value) {
  return RunWrite("UPDATE reconfirm_ignore SET never_show=? WHERE type=?", {value, type}, {});
}

bool DataDB::SetMiscTrigger(const std::u16string& type, const std::u16string& value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return SetMiscTriggerUnlocked(type, value);
}

bool DataDB::GetMiscInt64(const std::u16string& type, int64_t* value) {
  *value = 0;
  return ReadRow("SELECT value FROM misc_int64 WHERE type=?", {type},
                 [&](const ndb::SQLiteStatement& row) { *value = row.GetInt64Field(0); }, {});
}

bool DataDB::SetMiscInt64(const std::u16string& type, int64_t value) {
  return RunWrite("UPDATE misc_int64 SET value=? WHERE type=?", {value, type}, {});
}

bool DataDB::GetMiscString(const std::u16string& type, std::u16string* value) {
  return ReadRow("SELECT value FROM misc_string WHERE type=?", {type},
                 [&](const ndb::SQLiteStatement& row) { *value = row.GetTextField16(0); }, {});
}

bool DataDB::PutMiscString(const std::u16string& type, const std::u16string& value) {
  return RunWrite("INSERT OR REPLACE INTO misc_string (type, value) VALUES (?, ?)", {type, value},
                  {});
}

bool DataDB::GetMiscStringTypes(const std::u16string& prefix, std::vector<std::u16string>* types) {
  types->clear();
  return ReadRows(
      "SELECT type FROM misc_string WHERE substr(type, 1, length(?)) = ?", {prefix, prefix},
      [&](const ndb::SQLiteStatement& row) { types->push_back(row.GetTextField16(0)); }, {});
}

bool DataDB::DeleteMiscString(const std::u16string& type) {
  return RunWrite("DELETE FROM misc_string WHERE type=?", {type}, {});
}

bool DataDB::GetPromptIgnoreAt(const std::u16string& type, int64_t* ignore_at) {
  *ignore_at = 0;
  return ReadRow("SELECT ignore_at FROM prompt_short_term_ignore WHERE type=?", {type},
                 [&](const ndb::SQLiteStatement& row) { *ignore_at = row.GetInt64Field(0); }, {});
}

bool DataDB::SetPromptIgnoreAt(const std::u16string& type, int64_t ignore_at) {
  return RunWrite("UPDATE prompt_short_term_ignore SET ignore_at=? WHERE type=?", {ignore_at, type},
                  {});
}

bool DataDB::GetForceUpdateVersion(std::u16string* version) {
  return ReadRow("SELECT version FROM force_update_version WHERE id='1'", {},
                 [&](const ndb::SQLiteStatement& s) { *version = s.GetTextField16(0); }, {});
}

bool DataDB::SetForceUpdateVersion(const std::u16string& version) {
  return RunWrite("REPLACE INTO force_update_version (id, version) VALUES ('1', ?)", {version},
                  {u"更新强制升级版本失败，错误码为{0}"});
}

bool DataDB::GetTransparence(std::u16string* switch_text, int32_t* percent) {
  return ReadRow("SELECT transparent, transparence FROM transparence_info WHERE id='1'", {},
                 [&](const ndb::SQLiteStatement& row) {
                   *switch_text = row.GetTextField16(0);
                   *percent = static_cast<int32_t>(row.GetInt64Field(1));
                 },
                 {u"透明度：获取数据出现错误，错误码为{0}"});
}

bool DataDB::SetTransparence(const std::u16string& switch_text, int32_t percent) {
  return RunWrite(
      "REPLACE INTO transparence_info (id, transparent, transparence) VALUES ('1', ?, ?)",
      {switch_text, int64_t{percent}}, {u"透明度：更新数据出现错误，错误码为{0}"});
}

bool DataDB::ReplaceHolidays(const std::vector<HolidayRecord>& holidays) {
  return WriteAllOrNothing(*this, [&] {
    return RunWrite("DELETE FROM holidays", {}, {u"节假日：清空数据出现错误，错误码为{0}"}) &&
           InsertHolidays(holidays);
  });
}

bool DataDB::InsertHolidays(const std::vector<HolidayRecord>& holidays) {
  for (const HolidayRecord& day : holidays) {
    if (!RunWrite("INSERT INTO holidays (solar_date, holiday_name, term_name, day_type) "
                  "VALUES (?, ?, ?, ?)",
                  {day.solar_date, day.holiday_name, day.term_name, day.day_type},
                  {u"节假日：插入数据出现错误，错误码为{0}，ID为{1}", {day.solar_date}}, false)) {
      return false;
    }
  }
  return true;
}

bool DataDB::GetHolidays(std::vector<HolidayRecord>* holidays) {
  return ReadRows("SELECT * FROM holidays", {},
                  [&](const ndb::SQLiteStatement& row) {
                    holidays->push_back({row.GetTextField16(0), row.GetTextField16(1),
                                         row.GetTextField16(2), row.GetTextField16(3)});
                  },
                  {});
}

int32_t DataDB::HighestNoteNumber(const std::u16string& note_type, const std::u16string& team_id) {
  const AppConstants& c = *gAppConstants;
  const char* kind = note_type == c.note_type_normal     ? "normal_notes"
                     : note_type == c.note_type_todo     ? "todo_notes"
                     : note_type == c.note_type_remind   ? "remind_notes"
                     : note_type == c.note_type_timeaxis ? "timeaxis_notes"
                                                         : nullptr;
  const std::u16string& format = c.default_note_title_format;
  const std::u16string prefix = format.substr(0, format.find(u'%'));
  if (!kind || prefix.empty()) return 0;
  const bool team = !team_id.empty();
  // The largest number is the database's to find: a home of many notes named
  // so is not read title by title for each new note. Nine digits at most: no
  // title can push the counter past the int.
  std::string sql =
      std::string("SELECT MAX(CAST(substr(title, ? + 1) AS INTEGER)) FROM ") +
      (team ? "team_" : "user_") + kind +
      " WHERE delete_at=0 AND substr(title, 1, ?)=? AND length(title) BETWEEN ? + 1 AND ? + 9"
      " AND substr(title, ? + 1) NOT GLOB '*[^0-9]*'";
  const auto n = static_cast<int64_t>(prefix.size());
  std::vector<SqlValue> values = {n, n, prefix, n, n, n};
  if (team) {
    sql += " AND team_id=?";
    values.emplace_back(team_id);
  }
  int32_t highest = 0;
  ReadRows(sql, values,
           [&](const ndb::SQLiteStatement& row) {
             highest = static_cast<int32_t>(row.GetInt64Field(0));
           },
           {});
  return highest;
}

bool DataDB::TakeNextNoteNumber(const std::u16string& note_type, int32_t* number) {
  // Reading and advancing under one hold, so no two callers get one number.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  std::optional<int32_t> current;
  if (!ReadRows(
          "SELECT next_num FROM container_type_misc WHERE container_type=?", {note_type},
          [&](const ndb::SQLiteStatement& row) {
            if (!current) current = static_cast<int32_t>(row.GetInt64Field(0));
          },
          {kNextNumberReadFailed, {note_type}}, false)) {
    return false;
  }
  if (!current) {
    ZLOG_APP(kNextNumberReadFailed) << SQLITE_DONE << note_type;
    return false;
  }
  // Notes numbered in another home arrive by the sync: the number goes on
  // from the highest the account's notes of the kind carry, past 99 too, so
  // no new note repeats a live one's name.
  if (const int32_t highest = HighestNoteNumber(note_type); highest >= *current) {
    current = highest + 1;
  }
  if (*current < 1 || *current >= 1'000'000'000) current = 1;
  const int32_t next = *current + 1;
  if (!RunWrite(
          "UPDATE container_type_misc SET next_num=? WHERE container_type=?",
          {int64_t{next}, note_type},
          {u"便签类型属性：更新下一便签编号出现错误，错误码为{0}，便签类型为{1}", {note_type}},
          false)) {
    return false;
  }
  *number = *current;
  return true;
}

bool DataDB::SaveCustomizedColors(const std::vector<int64_t>& colors) {
  return WriteAllOrNothing(*this, [&] {
    if (!RunWrite("DELETE FROM custom_theme_customized_colors", {},
                  {u"自定义主题订制颜色：删除数据出现错误，错误码为{0}"})) {
      return false;
    }
    for (int64_t color : colors) {
      if (!RunWrite("INSERT INTO custom_theme_customized_colors (color) VALUES (?)", {color},
                    {u"自定义主题订制颜色：插入数据出现错误，错误码为{0}"})) {
        return false;
      }
    }
    return true;
  });
}

bool DataDB::GetFixedColors(std::vector<CustomThemeFixedColorRecord>* colors) {
  std::vector<CustomThemeFixedColorRecord> read;
  if (!ReadRows("SELECT * FROM custom_theme_fixed_colors ORDER BY idx ASC", {},
                [&](const ndb::SQLiteStatement& row) {
                  read.push_back({row.GetInt64Field(0), row.GetTextField16(1), row.GetInt64Field(2),
                                  row.GetTextField16(3)});
                },
                {})) {
    return false;
  }
  *colors = std::move(read);
  return true;
}

bool DataDB::SaveFixedColor(const CustomThemeFixedColorRecord& color) {
  // The slot comes before the code in this message.
  return RunWrite(
      "REPLACE INTO custom_theme_fixed_colors (idx, enable, custom_bg_color, custom_style) "
      "VALUES (?, ?, ?, ?)",
      {color.idx, color.enable, color.custom_bg_color, color.custom_style},
      {u"自定义主题固定配色：插入数据出现错误，配色idx:{1}，错误码为:{0}",
       {nbase::Utf8ToWide(std::to_string(color.idx))}});
}

}  // namespace zettrapad
