// The fixture and the rows of the backup and recycle tests.
#pragma once

#include <string>

#include "src/module/decision/personal_managers.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {

// The personal managers are the real ones: a restore is checked in the rows
// it leaves.
class BackupRecycleTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    RegisterPersonalManagers();
    for (const char* table : {"backups_v1", "recycles_v1", "user_todo_items"}) {
      Exec(std::string("DELETE FROM ") + table);
    }
  }
};

// A live item of the team "T" in |note|.
template <class R>
R TeamItem(const TableLayout<R>& layout, const std::u16string& note, const std::u16string& id) {
  R item;
  FillDistinct(layout, item, id);
  item.team_id = u"T";
  item.remote_note_id = note;
  item.remote_item_id = id;
  item.delete_at = 0;
  if constexpr (requires { item.top_at; }) item.top_at = 0;
  return item;
}

}  // namespace zettrapad::test
