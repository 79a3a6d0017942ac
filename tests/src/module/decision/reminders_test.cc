// Due reminders handled by the decision manager: which items pop up, the next
// time each gets, and the one sound of a round.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "platform/sound/sound_player.h"
#include "src/app/runtime/app_info.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/remind_time.h"
#include "tests/src/module/decision/personal_ops_fixture.h"

namespace zettrapad::test {
namespace {

class PopupHooks : public DecisionWindowHooks {
 public:
  void ShowReminderPopup(const std::u16string& note_type, const ItemIdInfoType& item,
                         const std::u16string& title, const std::u16string&) override {
    popups.push_back(Text(note_type) + " " + Text(item.local_item_id) + " " + Text(title));
  }
  std::vector<std::string> popups;
};

class RecordingPlayer : public platform::SoundPlayer {
 public:
  platform::PlaybackResult Play(const std::string& path, double volume) override {
    std::lock_guard<std::mutex> lock(mutex);
    plays.push_back(path + " " + std::to_string(static_cast<int>(volume * 100 + 0.5)));
    return {true, volume};
  }
  std::mutex mutex;
  std::vector<std::string> plays;
};

// Runs what was posted to |thread| before this call.
void Drain(int thread) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> future = done->get_future();
  ASSERT_TRUE(nbase::PostTaskToThread(thread, [done] { done->set_value(); }));
  future.wait();
}

class RemindersTest : public PersonalOpsTest {
 protected:
  void SetUp() override {
    PersonalOpsTest::SetUp();
    SetDecisionWindowHooks(&popups_);
    platform::SetSoundPlayerForTesting(&player_);
    ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"n")));
    title_ = Raw("SELECT title FROM user_remind_notes WHERE local_note_id='n'").at(0);
  }
  void TearDown() override {
    platform::SetSoundPlayerForTesting(nullptr);
    SetDecisionWindowHooks(nullptr);
    PersonalOpsTest::TearDown();
  }

  // A remind item of note "n" due at |due| with a desktop pop-up, repeating
  // every day at the time of day of |time_of_day| ("once" at |due| otherwise).
  static void StoreDue(const std::u16string& id, int64_t due, bool every_day, int64_t time_of_day) {
    UserRemindItemRecord item = UserItem(UserRemindItemTable(), id, u"n");
    item.remind_sms = item.remind_mobile_popup = u"off";
    item.remind_desktop_popup = u"on";
    LocalDateTime at;
    SplitUnixSecondsToLocal(every_day ? time_of_day : due, &at);
    item.remind_pattern = every_day ? u"every_day" : u"once";
    item.remind_year = at.year;
    item.remind_month = at.month;
    item.remind_day = at.day;
    item.remind_hour = at.hour;
    item.remind_minute = at.minute;
    item.next_remind_at = due;
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  static ItemIdInfoType Id(const std::u16string& id) { return {false, id, u"", u""}; }
  int64_t StoredNext(const std::u16string& id) {
    const std::string operation = "user remind SetItemNextRemindAt";
    if (!managers_.calls.Called(operation)) return -1;
    const auto& change = managers_.calls.Last<ItemNextRemindAtChange>(operation);
    EXPECT_EQ(change.local_item_id, id);
    return change.next_remind_at;
  }
  static int64_t EveryDayAfter(int64_t base, int64_t time_of_day) {
    LocalDateTime at;
    SplitUnixSecondsToLocal(time_of_day, &at);
    return CalcNextRemindTime(u"every_day", base, at.year, at.month, at.day, at.hour, at.minute, 0,
                              0, 0, 0, 0, 0, 0);
  }

  PopupHooks popups_;
  RecordingPlayer player_;
  std::string title_;
};

TEST_F(RemindersTest, ALateItemDoesNotPopUpAndItsNextTimeStartsFromWhenItWasDue) {
  const int64_t now = GetCurrentSeconds();
  const struct {
    const char* name;
    int64_t late;
    bool shown;
    bool from_now;
  } cases[] = {
      {"on time", 0, true, false},      {"60 s late", 60, true, false},
      {"61 s late", 61, false, false},  {"120 s late", 120, false, false},
      {"121 s late", 121, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("DELETE FROM user_remind_items");
    popups_.popups.clear();
    const int64_t time_of_day = now - 30;  // between the due time and now
    StoreDue(u"i", now - c.late, true, time_of_day);
    DecisionManager::GetInstance().HandleDueRemindItems({Id(u"i")});
    RunUi();
    EXPECT_EQ(popups_.popups.size(), c.shown ? 1u : 0u);
    const int64_t later = GetCurrentSeconds();
    const int64_t next = StoredNext(u"i");
    if (c.from_now) {
      EXPECT_TRUE(next == EveryDayAfter(now, time_of_day) ||
                  next == EveryDayAfter(later, time_of_day));
    } else {
      EXPECT_EQ(next, EveryDayAfter(now - c.late, time_of_day));
    }
  }
}

TEST_F(RemindersTest, AOneTimeReminderPopsUpOnceAndHasNoNextTime) {
  const int64_t now = GetCurrentSeconds();
  StoreDue(u"once", now - 5, false, 0);
  DecisionManager::GetInstance().HandleDueRemindItems({Id(u"once")});
  RunUi();
  EXPECT_EQ(popups_.popups, std::vector<std::string>{"remind_note once " + title_});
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
  const int64_t now = GetCurrentSeconds();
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
  StoreDue(u"late", GetCurrentSeconds() - 300, false, 0);
  DecisionManager::GetInstance().HandleDueRemindItems({Id(u"late")});
  RunUi();
  Drain(kPlayRemindSoundWorkerThreadNumber);
  sound.Stop();
  EXPECT_TRUE(popups_.popups.empty());
  EXPECT_TRUE(player_.plays.empty());
}

TEST_F(RemindersTest, AnInboxToDoItemPopsUpUnderTheInboxTitle) {
  StoreTodoItem(u"t", u"");
  const int64_t now = GetCurrentSeconds();
  Exec("UPDATE user_todo_items SET next_remind_at=" + std::to_string(now - 1) +
       ", done='off', closed='off', notify_desktop_popup='on' WHERE local_item_id='t'");
  DecisionManager::GetInstance().HandleDueTodoItems({Id(u"t")});
  RunUi();
  EXPECT_EQ(popups_.popups, std::vector<std::string>{"todo_note t 收集箱"});

  popups_.popups.clear();
  Exec("UPDATE user_todo_items SET done='on' WHERE local_item_id='t'");
  DecisionManager::GetInstance().HandleDueTodoItems({Id(u"t")});
  RunUi();
  EXPECT_TRUE(popups_.popups.empty()) << "a done item does not pop up";
}

}  // namespace
}  // namespace zettrapad::test
