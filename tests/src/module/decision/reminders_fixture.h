// Due reminders against the real decision manager: pop-ups and sounds recorded,
// remind items of one note stored with their due time.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "platform/sound/sound_player.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/remind/remind_manager.h"
#include "src/runtime/app_info.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/remind_time.h"
#include "tests/src/module/decision/personal_ops_fixture.h"

namespace zettrapad::test {
namespace {

class PopupHooks : public DecisionWindowHooks {
 public:
  bool ShowReminderPopup(const std::u16string& note_type, const ItemIdInfoType& item,
                         int64_t next_remind_at) override {
    popups.push_back(Text(note_type) + " " + Text(item.local_item_id));
    due_times.push_back(next_remind_at);
    return answer;
  }
  std::vector<std::string> popups;
  std::vector<int64_t> due_times;
  // What the pop-up registry answers: false as for an item shown for that time already.
  bool answer = true;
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
inline void Drain(int thread) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> future = done->get_future();
  ASSERT_TRUE(nbase::PostTaskToThread(thread, [done] { done->set_value(); }));
  future.wait();
}

// The wall the due handler reads, held still so that a second passing during a
// test cannot move an item across a boundary.
std::atomic<int64_t> g_wall{0};
int64_t Wall() { return g_wall.load(); }

class RemindersTest : public PersonalOpsTest {
 protected:
  void SetUp() override {
    PersonalOpsTest::SetUp();
    g_wall = GetCurrentSeconds();
    SetRemindWallSourceForTesting(&Wall);
    SetDecisionWindowHooks(&popups_);
    platform::SetSoundPlayerForTesting(&player_);
    ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"n")));
  }
  void TearDown() override {
    SetRemindWallSourceForTesting(nullptr);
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
};

}  // namespace
}  // namespace zettrapad::test
