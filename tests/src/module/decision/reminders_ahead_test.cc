// An item handed to the due handler whose time now lies ahead: it waits for its time.
#include <gtest/gtest.h>

#include "tests/src/module/decision/reminders_fixture.h"

namespace zettrapad::test {
namespace {

// The two items, one daily and one for a single time, are handed over two minutes, an hour and 400
// days early, so neither the distance nor the repeat may matter.
TEST_F(RemindersTest, AnItemWhoseTimeLiesAheadWaitsForIt) {
  nbase::NumberedThread sound(kPlayRemindSoundWorkerThreadNumber, "sound");
  sound.Start();
  const int64_t now = Wall();
  for (const int64_t ahead : {int64_t{120}, int64_t{3600}, int64_t{86400 * 400}}) {
    SCOPED_TRACE(ahead);
    Exec("DELETE FROM user_remind_items");
    StoreDue(u"ahead", now + ahead, true, now + ahead);
    StoreDue(u"once", now + ahead, false, 0);
    DecisionManager::GetInstance().HandleDueRemindItems({Id(u"ahead"), Id(u"once")});
    RunUi();
    EXPECT_TRUE(popups_.popups.empty());
    // StoredNext gives -1 while no SetItemNextRemindAt call was recorded, so no new time was even
    // asked for.
    EXPECT_EQ(StoredNext(u"ahead"), -1);
    EXPECT_EQ(Raw("SELECT next_remind_at FROM user_remind_items ORDER BY local_item_id"),
              std::vector<std::string>(2, std::to_string(now + ahead)));
  }
  // A sound would be played on the worker, so plays is read after its queue has run.
  Drain(kPlayRemindSoundWorkerThreadNumber);
  sound.Stop();
  EXPECT_TRUE(player_.plays.empty());
}

}  // namespace
}  // namespace zettrapad::test
