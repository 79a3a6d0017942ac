// One row of the account database's `personal` table: the account's default
// folder, the look of its five virtual to-do lists, the names of the four
// priority classes and the expand state of its node. The table holds the one
// row with idx 1.
//
// A plain value (ReadPersonalRow reads "SELECT *" by position through the
// table's column list): texts empty and numbers 0 until set.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/todo_list_looks.h"

namespace ndb {
class SQLiteStatement;
}

namespace zettrapad {

struct PersonalRecord : TodoListLooksData {
  int64_t idx = 0;
  // Display names of the priority classes "ui", "nui", "uni", "nuni".
  std::u16string ui_name;
  std::u16string nui_name;
  std::u16string uni_name;
  std::u16string nuni_name;
  std::u16string expand_onoff;  // "on" or "off"

  bool operator==(const PersonalRecord&) const = default;
};

// The expand state of the personal space, as the window changed it; only
// |expand_onoff| is written.
struct PersonalExpandChange {
  int64_t update_at = 0;
  std::u16string previous_expand_onoff;
  std::u16string expand_onoff;
};

void ReadPersonalRow(const ndb::SQLiteStatement& row, PersonalRecord& record);

}  // namespace zettrapad
