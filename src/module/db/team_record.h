// One row of the account database's `teams` table: a team the signed-in user
// belongs to, with the user's own role in it, the team's default folder, the
// look of its six virtual to-do lists and the expand state of its node.
//
// A plain value (ReadTeamRow reads "SELECT *" by position through the table's
// column list): texts empty and numbers 0 until set; copied member by member;
// no locking. ReadTeamRow takes a statement that has just stepped
// to a row and runs under the lock of whoever stepped it; it cannot fail.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/db/todo_list_looks.h"

namespace ndb {
class SQLiteStatement;
}

namespace zettrapad {

struct TeamRecord : TodoListLooksData {
  std::u16string team_id;  // the key
  std::u16string team_code;
  std::u16string team_name;
  int64_t create_at = 0;  // microseconds
  int64_t crew_num = 0;
  std::u16string default_team_role;
  // "team_creater", "team_manager" or "team_member"; a row with any other text
  // is found by id but never listed.
  std::u16string my_team_role;
  // The sixth list, the tasks assigned to the user.
  std::u16string assigned_todo_theme;
  std::u16string assigned_todo_custom_theme;
  int64_t assigned_todo_custom_bg_color = 0;
  std::u16string assigned_todo_custom_style;
  std::u16string expand_onoff;  // "on" or "off"

  bool operator==(const TeamRecord&) const = default;
};

// The name the window and runtime code use for the same row.
using TeamDataRecord = TeamRecord;

void ReadTeamRow(const ndb::SQLiteStatement& row, TeamRecord& record);

}  // namespace zettrapad
