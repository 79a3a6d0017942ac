// The main window's hit list after an unclean end, when the indexes' check
// is due behind the search.
#include <gtest/gtest.h>

#include <string>

#include "src/runtime/runtime.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/gui/main/main_search_fixture.h"

namespace zettrapad::test {
namespace {

// After an unclean end the search reads the indexes as they are while their
// check is due; the check fills a damaged one again behind it, and the hit
// list shown is read again without a key pressed.
TEST_F(MainSearchTest, TheHitsAreReadAgainOnceTheCheckFillsADamagedIndex) {
  // The check due, as at a start after an unclean end.
  Exec("DELETE FROM misc_int64 WHERE type='search_check_done_at'");
  ASSERT_TRUE(Db().Close());
  int32_t code = 0;
  std::u16string message;
  ASSERT_TRUE(Db().Open(nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->database_path),
                        &code, &message));
  ASSERT_TRUE(Db().BringSearchUpToDate());
  StoreTitledNote(u"a", u"alpha one");
  StoreTitledNote(u"b", u"alpha two");
  for (const std::string& table : ndb::test::Rows(
           Db().db().handle(),
           "SELECT name FROM sqlite_master WHERE name LIKE 'search_user_normal_notes%_data'")) {
    Exec("DELETE FROM \"" + table + "\" WHERE id > 10");  // the segments, not the structure
  }
  MainForm* form = OpenWithSearch();
  ASSERT_NE(form, nullptr);
  Type(form, u"alpha");
  Ticks(10);
  EXPECT_NE(Shown(form), "alpha two|alpha one");
  EXPECT_TRUE(Db().IsSearchUpkeepPending()) << "the search ran the check";
  ASSERT_TRUE(Db().RunSearchUpkeep());
  EXPECT_GT(StepsUntilChange(form), 0);
  EXPECT_EQ(Shown(form), "alpha two|alpha one");
}

}  // namespace
}  // namespace zettrapad::test
