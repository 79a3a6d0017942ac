// What the start reads of a long-kept home goes by an index, not by a look
// at every live note's row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {
namespace {

using StartReadsTest = BookkeepingTest;

TEST_F(StartReadsTest, TheShownNotesReadWalksOnlyTheShownNotes) {
  for (const char* kind : {"normal", "todo", "remind", "timeaxis"}) {
    const std::string table = std::string("user_") + kind + "_notes";
    const std::vector<std::string> plan = Raw("EXPLAIN QUERY PLAN SELECT * FROM " + table +
                                              " WHERE single_show=? AND visibility=? AND "
                                              "delete_at=0");
    ASSERT_EQ(plan.size(), 1u) << table;
    EXPECT_TRUE(plan[0].ends_with("|SEARCH " + table + " USING INDEX " + table +
                                  "_shown_index (single_show=? AND visibility=? AND delete_at=?)"))
        << plan[0];
  }
}

}  // namespace
}  // namespace zettrapad
