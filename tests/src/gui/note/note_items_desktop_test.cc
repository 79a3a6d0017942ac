// The program on a private X display: a remind note and a time-axis note,
// each shown in a window of its own, list their items; pictures of the
// screen are kept beside the test for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include <sqlite3.h>

#include "kit/db/sqlite_db.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

std::string Content(const std::string& text) {
  return "'{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text +
         "\",\"font_size\":14,\"color\":\"#000000\"}]}'";
}

class NoteItemsDesktopTest : public ProgramDesktopTest {
 protected:
  // The guest's database, opened with the key the program stored.
  bool OpenDb(ndb::SQLiteDB* db) {
    std::string key;
    std::string text = ReadText(root_ + "/config/zettrapad/protected.ini");
    size_t at = text.find("db_cipher_key");
    if (at != std::string::npos) {
      at = text.find('=', at) + 1;
      key = text.substr(at, text.find('\n', at) - at);
    }
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    const std::string path = data_root_ + "data/00000000000000000000000000000000.db";
    if (key.empty() ||
        !db->Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, ndb::CipherParams::Version4())) {
      return false;
    }
    // The item tables index their text with the program's tokenizer.
    return DataDB::LoadTokenizerLibrary(*db, DefaultDataDBOptions().tokenizer_library_path,
                                        nullptr) == SQLITE_OK;
  }
  // A row of |table| with |values| (SQL literals) and empty or zero columns
  // elsewhere.
  static bool Insert(ndb::SQLiteDB& db, const std::string& table,
                     std::map<std::string, std::string> values) {
    std::string names, literals;
    for (const std::string& row : ndb::test::Rows(db.handle(), "PRAGMA table_info(" + table + ")")) {
      // cid|name|type|notnull|default|pk
      const size_t a = row.find('|');
      const size_t b = row.find('|', a + 1);
      const size_t c = row.find('|', b + 1);
      const std::string name = row.substr(a + 1, b - a - 1);
      const std::string type = row.substr(b + 1, c - b - 1);
      auto it = values.find(name);
      const std::string value = it != values.end() ? it->second : type == "TEXT" ? "''" : "0";
      names += (names.empty() ? "" : ",") + name;
      literals += (literals.empty() ? "" : ",") + value;
    }
    const int rc = ndb::test::Exec(db.handle(), "INSERT INTO " + table + " (" + names +
                                                    ") VALUES (" + literals + ")");
    EXPECT_EQ(rc, 0) << sqlite3_errmsg(db.handle());
    return rc == 0;
  }
  // A note of |table| shown alone at (left, top).
  static bool InsertNote(ndb::SQLiteDB& db, const std::string& table, const std::string& id,
                         const std::string& title, int left, int top,
                         std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> values = {
        {"local_note_id", "'" + id + "'"},
        {"user_id", "(SELECT user_id FROM user_normal_notes LIMIT 1)"},
        {"title", "'" + title + "'"},
        {"theme", "'theme3'"},
        {"custom_theme", "'off'"},
        {"custom_style", "'black'"},
        {"display", "'on'"},
        {"visibility", "'on'"},
        {"privacy", "'off'"},
        {"edge_hide", "'off'"},
        {"fixed", "'off'"},
        {"single_show", "'on'"},
        {"create_at", "1800000000000000"},
        {"update_at", "1800000000000000"},
        {"pos_left", std::to_string(left)},
        {"pos_top", std::to_string(top)},
        {"pos_width", "320"},
        {"pos_height", "360"}};
    values.merge(extra);
    return Insert(db, table, values);
  }
  static std::map<std::string, std::string> Item(const std::string& id, const std::string& note,
                                                 const std::string& text, int year) {
    return {{"local_item_id", "'" + id + "'"},
            {"local_note_id", "'" + note + "'"},
            {"user_id", "(SELECT user_id FROM user_normal_notes LIMIT 1)"},
            {"body", Content(text)},
            {"text", "'" + text + "'"},
            {"remind_desktop_popup", "'on'"},
            {"remind_sms", "'off'"},
            {"remind_mobile_popup", "'off'"},
            {"remind_year", std::to_string(year)},
            {"remind_month", "3"},
            {"remind_day", "5"},
            {"remind_hour", "9"},
            {"remind_minute", "30"},
            {"create_at", std::to_string(year)}};
  }
};

TEST_F(NoteItemsDesktopTest, RemindAndTimeAxisNotesListTheirItems) {
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
  StopProgram(first);
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNote(db, "user_remind_notes", "rn1", "提醒", 40, 40));
    auto once = Item("ri1", "rn1", "Submit the report", 2020);
    once.merge(std::map<std::string, std::string>{{"remind_pattern", "'once'"}, {"sort", "3"}});
    ASSERT_TRUE(Insert(db, "user_remind_items", once));
    auto daily = Item("ri2", "rn1", "Stand-up meeting", 2026);
    daily.merge(std::map<std::string, std::string>{{"remind_pattern", "'every_day'"}, {"sort", "2"}});
    ASSERT_TRUE(Insert(db, "user_remind_items", daily));
    ASSERT_TRUE(InsertNote(db, "user_timeaxis_notes", "tn1", "时间轴", 400, 40,
                           {{"reversed", "'off'"}}));
    const struct {
      const char* id;
      const char* text;
      int year;
      const char* priority;
    } axis[] = {{"ti1", "Kick-off", 2020, "ui"},
                {"ti2", "Design review", 2090, "nui"},
                {"ti3", "Release", 2095, "nuni"}};
    for (const auto& a : axis) {
      auto item = Item(a.id, "tn1", a.text, a.year);
      item.erase("remind_desktop_popup");
      item.merge(std::map<std::string, std::string>{
          {"priority", std::string("'") + a.priority + "'"},
          {"remind_desktop_popup", "'off'"},
          {"complete_at", "strftime('%s','" + std::to_string(a.year) + "-03-05 09:30:00')"}});
      ASSERT_TRUE(Insert(db, "user_timeaxis_items", item));
    }
  }
  ASSERT_GT(StartOnDisplay(), 0);
  // Three windows at least: the combined one and the two shown alone.
  ASSERT_TRUE(WaitFor([&] {
    std::string ids = ToolOutput("xdotool search --onlyvisible --classname zettrapad");
    return std::count(ids.begin(), ids.end(), '\n') >= 3;
  })) << Log();
  EXPECT_TRUE(WaitFor([&] { return Screenshot("note_items_remind_timeaxis"); })) << Log();
}

}  // namespace
}  // namespace zettrapad
