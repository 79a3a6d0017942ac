// Personal normal notes written straight into a search benchmark's database:
// the columns given, '' or 0 for the others, the triggers filling the indexes.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>

namespace zettrapad::bench {

// Notes "note-0" to "note-<count - 1>" in one transaction, |make| giving the
// title and text of each; false when a row or the commit failed.
inline bool InsertNormalNotes(sqlite3* h, int count,
                              const std::function<void(std::string*, std::string*)>& make) {
  std::string columns;
  std::string values;
  sqlite3_stmt* info = nullptr;
  sqlite3_prepare_v2(h, "SELECT name, type FROM pragma_table_info('user_normal_notes')", -1, &info,
                     nullptr);
  while (sqlite3_step(info) == SQLITE_ROW) {
    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
    columns += (columns.empty() ? "" : ", ") + name;
    const bool bound = name == "local_note_id" || name == "title" || name == "text";
    values += std::string(values.empty() ? "" : ", ") +
              (bound ? ":" + name : (type == "TEXT" ? "''" : "0"));
  }
  sqlite3_finalize(info);
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(
          h, ("INSERT INTO user_normal_notes (" + columns + ") VALUES(" + values + ")").c_str(), -1,
          &insert, nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const std::string id = "note-" + std::to_string(i);
    std::string title;
    std::string text;
    make(&title, &text);
    sqlite3_bind_text(insert, sqlite3_bind_parameter_index(insert, ":local_note_id"), id.c_str(),
                      -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, sqlite3_bind_parameter_index(insert, ":title"), title.c_str(), -1,
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, sqlite3_bind_parameter_index(insert, ":text"), text.c_str(), -1,
                      SQLITE_TRANSIENT);
    ok = sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  return sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

}  // namespace zettrapad::bench
