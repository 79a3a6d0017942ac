// The columns of a table as the file declares them. Apart from sqlite_db.h,
// which many files include, so that a caller of this pays for it alone.
#pragma once

#include <string>
#include <vector>

namespace ndb {

class SQLiteDB;

// The names of |table|'s columns in their order; empty when it does not
// exist or cannot be read. The name is bound, never spliced into SQL.
std::vector<std::string> TableColumns(SQLiteDB& db, const std::string& table);

}  // namespace ndb
