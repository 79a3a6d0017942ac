// Counts the to-do item records the program's database hands out while it
// lives: the rows of its statements that read whole personal to-do items.
#pragma once

#include <sqlite3.h>

#include <string_view>

#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"

namespace zettrapad::test {

class ItemRecordsRead {
 public:
  ItemRecordsRead() : db_(Runtime::GetInstance().data_db().db().handle()) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_ROW, &ItemRecordsRead::Seen, this);
  }
  ~ItemRecordsRead() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  ItemRecordsRead(const ItemRecordsRead&) = delete;
  ItemRecordsRead& operator=(const ItemRecordsRead&) = delete;
  int count() const { return count_; }

 private:
  static int Seen(unsigned, void* self, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::string_view(sql).starts_with("SELECT * FROM user_todo_items")) {
      ++static_cast<ItemRecordsRead*>(self)->count_;
    }
    return 0;
  }
  sqlite3* db_;
  int count_ = 0;
};

}  // namespace zettrapad::test
