// Writes the tables of an older version into a database file, with their
// columns as that version declared them (the golden columns), and fills them
// from rows that name only the columns a test cares about.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zettrapad::test {

class LegacyDbBuilder {
 public:
  using Value = std::variant<std::nullptr_t, int64_t, std::string>;
  using Row = std::vector<std::pair<std::string, Value>>;

  explicit LegacyDbBuilder(sqlite3* db) : db_(db) {}

  // Creates |table| from its golden columns, without those in |drop| and with
  // |extra| ("name TYPE") appended; |nullable| leaves NOT NULL out.
  void Table(const std::string& table, const std::vector<std::string>& drop = {},
             const std::vector<std::string>& extra = {}, bool nullable = false);
  // Inserts one row, creating the table from its golden columns first when it
  // is missing; columns the row does not name hold '' or 0 by their type.
  void Insert(const std::string& table, const Row& row);
  void Exec(const std::string& sql);
  sqlite3* db() const { return db_; }

  // Personal notes spread over the four kinds, their items and backups, each
  // row distinct: the size of an account that used the older version a long time.
  void WriteBulk(int notes, int items, int backups);
  // Reminder notices of the bulk notes in turn, every tenth one of a deleted
  // team note instead.
  void WriteBulkNotices(int notes, int notices);
  // Pending offline changes of the bulk notes and items in turn: a rename
  // of a note, a change of an item's content and a creation of the whole
  // note, of each kind.
  void WriteBulkOperations(int notes, int operations);
  // Recycle-bin rows of the ten old kinds in turn, the notes personal,
  // private and team in turn, each with one item.
  void WriteBulkRecycles(int rows);
  // How many of WriteBulk's notes (|kind| "note") or items ("item") the
  // current tables of |db| hold, once converted.
  static std::string CountConvertedBulk(sqlite3* db, const std::string& kind);

 private:
  const std::vector<std::string>& ColumnsOf(const std::string& table);

  sqlite3* db_;
  std::vector<std::pair<std::string, std::vector<std::string>>> columns_;
};

}  // namespace zettrapad::test
