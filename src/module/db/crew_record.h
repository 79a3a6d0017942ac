// One row of the account database's `crews` table: a member of one of the
// user's teams, with the member's role in it.
//
// A plain value, fields in the column order of the table (ReadCrewRow reads
// "SELECT *" by position): texts empty and numbers 0 until set.
#pragma once

#include <cstdint>
#include <string>

namespace ndb {
class SQLiteStatement;
}

namespace zettrapad {

struct CrewRecord {
  std::u16string crew_id;  // the key
  std::u16string team_id;
  std::u16string team_role;  // "team_creater", "team_manager" or "team_member"
  int64_t create_at = 0;
  std::u16string user_id;
  std::u16string username;
  std::u16string raw_username;
  std::u16string nickname;
  std::u16string avatar;

  bool operator==(const CrewRecord&) const = default;
};

void ReadCrewRow(const ndb::SQLiteStatement& row, CrewRecord& record);

}  // namespace zettrapad
