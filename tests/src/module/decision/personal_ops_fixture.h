// The fixture of the personal managers' tests: the data-layer fixture on a
// 1920 x 1080 primary screen, with every table the managers write emptied
// before each test, and the operation-log rows as text.
#pragma once

#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {

class PersonalOpsTest : public DataTest {
 protected:
  static void SetUpTestSuite() {
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    AppConstantsOptions options;
    options.protected_config_path = dir->path() + "/protected.ini";
    options.primary_screen_width = 1920;
    options.primary_screen_height = 1080;
    InitAppConstants(options);  // before the data fixture builds its own
    DataTest::SetUpTestSuite();
  }

  void SetUp() override {
    DataTest::SetUp();
    ClearAll();
  }

  void ClearAll() {
    ClearTables();
    for (const char* table : {"backups_v1", "recycles_v1", "user_todo_items", "team_todo_items"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
    events_.clear();
  }

  // A live item |id| of the personal note |note|; every other field distinct.
  template <class R>
  static R UserItem(const TableLayout<R>& layout, const std::u16string& id,
                    const std::u16string& note) {
    return UserItemRow(layout, id, note);
  }
  static void StoreRemindItem(const std::u16string& id, const std::u16string& note) {
    ASSERT_TRUE(Db().InsertUserRemindItem(UserItem(UserRemindItemTable(), id, note)));
  }
  static void StoreTimeAxisItem(const std::u16string& id, const std::u16string& note) {
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(UserItem(UserTimeAxisItemTable(), id, note)));
  }
  static void StoreTodoItem(const std::u16string& id, const std::u16string& note,
                            int64_t top_at = 0, int64_t sort = 0) {
    UserTodoItemRecord item = UserItem(UserTodoItemTable(), id, note);
    item.top_at = top_at;
    item.sort = sort;
    ASSERT_TRUE(Db().InsertUserTodoItem(item));
  }

  // "operation|state|operater|obj_type:obj_id:opr_type,..." in log order.
  static std::vector<std::string> LogRows() {
    return Raw(
        "SELECT operation, operation_state, operater, (SELECT group_concat("
        "json_extract(value, '$.obj_type') || ':' || json_extract(value, '$.obj_id') || ':' || "
        "json_extract(value, '$.opr_type'), ',') FROM json_each(related_object_opr_infos, "
        "'$.opr_infos')) FROM operations_v1 ORDER BY id");
  }
};

}  // namespace zettrapad::test
