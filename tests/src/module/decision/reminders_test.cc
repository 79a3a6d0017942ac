// Due reminders handled by the decision manager: which items pop up, the next
// time each gets, and the one sound of a round.
#include <gtest/gtest.h>

#include "tests/src/module/decision/reminders_fixture.h"

namespace zettrapad::test {
namespace {

// A reminder missed while the program was not running pops up once when it
// is found, with the time it was due at; its next time starts from then, or
// from now when that gives a time past already.
TEST_F(RemindersTest, ALateItemPopsUpOnceAndItsNextTimeStartsFromWhenItWasDue) {
  const int64_t now = Wall();
  const struct {
    const char* name;
    int64_t late;
    bool from_now;
  } cases[] = {
      {"on time", 0, false},      {"60 s late", 60, false},  {"61 s late", 61, false},
      {"120 s late", 120, false}, {"121 s late", 121, true}, {"a day late", 86400, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("DELETE FROM user_remind_items");
    popups_.popups.clear();
    popups_.due_times.clear();
    const int64_t time_of_day = now - 30;  // between the due time and now
    StoreDue(u"i", now - c.late, true, time_of_day);
    DecisionManager::GetInstance().HandleDueRemindItems({Id(u"i")});
    RunUi();
    EXPECT_EQ(popups_.popups.size(), 1u);
    EXPECT_EQ(popups_.due_times, std::vector<int64_t>{now - c.late});
    const int64_t later = Wall();
    const int64_t next = StoredNext(u"i");
    // A next time that is past already was given by this pop-up too.
    int64_t expected = EveryDayAfter(c.from_now ? now : now - c.late, time_of_day);
    if (expected <= now) expected = EveryDayAfter(now, time_of_day);
    EXPECT_TRUE(next == expected || next == EveryDayAfter(later, time_of_day)) << next;
    EXPECT_GT(next, now);
  }
}

TEST_F(RemindersTest, AOneTimeReminderPopsUpOnceAndHasNoNextTime) {
  const int64_t now = Wall();
  StoreDue(u"once", now - 5, false, 0);
  DecisionManager::GetInstance().HandleDueRemindItems({Id(u"once")});
  RunUi();
  EXPECT_EQ(popups_.popups, std::vector<std::string>{"remind_note once"});
  EXPECT_EQ(popups_.due_times, std::vector<int64_t>{now - 5});
  EXPECT_EQ(StoredNext(u"once"), 0);
  EXPECT_EQ(Raw("SELECT count(*) FROM notices_v1 WHERE notice_type='local_remind'"),
            std::vector<std::string>{"1"});
}

TEST_F(RemindersTest, TwoDueItemsPopUpTwiceAndSoundOnceAsConfigured) {
  nbase::NumberedThread sound(kPlayRemindSoundWorkerThreadNumber, "sound");
  sound.Start();
  AppConfig& config = Runtime::GetInstance().app_config();
  config.remind_sound_name = u"jingdian.wav";
  config.remind_sound_volume = u"40";
  config.remind_times = 2;
  const int64_t now = Wall();
  StoreDue(u"a", now - 1, false, 0);
  StoreDue(u"b", now - 2, false, 0);
  DecisionManager::GetInstance().HandleDueRemindItems({Id(u"a"), Id(u"b"), Id(u"missing")});
  RunUi();
  Drain(kPlayRemindSoundWorkerThreadNumber);
  sound.Stop();
  EXPECT_EQ(popups_.popups.size(), 2u);
  const std::string play = GetAppInfo().sound_folder + "jingdian.wav 40";
  EXPECT_EQ(player_.plays, (std::vector<std::string>{play, play}));
}

TEST_F(RemindersTest, NothingShownPlaysNothing) {
  nbase::NumberedThread sound(kPlayRemindSoundWorkerThreadNumber, "sound");
  sound.Start();
  // Moved on since it was found due.
  StoreDue(u"ahead", Wall() + 300, false, 0);
  DecisionManager::GetInstance().HandleDueRemindItems({Id(u"ahead")});
  RunUi();
  Drain(kPlayRemindSoundWorkerThreadNumber);
  sound.Stop();
  EXPECT_TRUE(popups_.popups.empty());
  EXPECT_TRUE(player_.plays.empty());
}

TEST_F(RemindersTest, APopUpTheRegistryRefusesAddsNoNoticeAndNoSound) {
  nbase::NumberedThread sound(kPlayRemindSoundWorkerThreadNumber, "sound");
  sound.Start();
  popups_.answer = false;
  StoreDue(u"shown", Wall() - 5, false, 0);
  DecisionManager::GetInstance().HandleDueRemindItems({Id(u"shown")});
  RunUi();
  Drain(kPlayRemindSoundWorkerThreadNumber);
  sound.Stop();
  EXPECT_EQ(popups_.popups.size(), 1u);
  EXPECT_TRUE(player_.plays.empty());
  EXPECT_EQ(Raw("SELECT count(*) FROM notices_v1 WHERE notice_type='local_remind'"),
            std::vector<std::string>{"0"});
}

TEST_F(RemindersTest, AnInboxToDoItemPopsUpOnTheInbox) {
  StoreTodoItem(u"t", u"");
  const int64_t now = Wall();
  Exec("UPDATE user_todo_items SET next_remind_at=" + std::to_string(now - 1) +
       ", done='off', closed='off', notify_desktop_popup='on' WHERE local_item_id='t'");
  DecisionManager::GetInstance().HandleDueTodoItems({Id(u"t")});
  RunUi();
  EXPECT_EQ(popups_.popups, std::vector<std::string>{"todo_note t"});

  popups_.popups.clear();
  Exec("UPDATE user_todo_items SET done='on' WHERE local_item_id='t'");
  DecisionManager::GetInstance().HandleDueTodoItems({Id(u"t")});
  RunUi();
  EXPECT_TRUE(popups_.popups.empty()) << "a done item does not pop up";
}

}  // namespace
}  // namespace zettrapad::test
