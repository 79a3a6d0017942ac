/*
 * Checks how a volume percentage, as a number or as text, becomes a playback, without making a
 * sound. The fixture puts a recording player in place of the platform's, so each test compares the
 * list of paths and volumes that reached it. The last test sends sounds through real threads and
 * waits for them before it looks at the list.
 */
#include "src/tool/media/sound_play.h"

#include <gtest/gtest.h>

#include <climits>
#include <future>
#include <mutex>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "platform/sound/sound_player.h"

namespace zettrapad {
namespace {

struct Playback {
  std::string path;
  double volume;
  bool operator==(const Playback&) const = default;
};

class FakePlayer : public platform::SoundPlayer {
 public:
  platform::PlaybackResult Play(const std::string& path, double volume) override {
    // Play may run on either sound thread, so the list is guarded while it grows.
    std::lock_guard lock(mutex);
    playbacks.push_back({path, volume});
    return {true, volume};
  }
  std::mutex mutex;
  std::vector<Playback> playbacks;
};

class SoundPlayTest : public testing::Test {
 protected:
  void SetUp() override { platform::SetSoundPlayerForTesting(&player_); }
  // Takes the pointer back before player_ is destroyed with the fixture.
  void TearDown() override { platform::SetSoundPlayerForTesting(nullptr); }
  FakePlayer player_;
};

TEST(SoundVolumeTest, PercentBecomesACappedVolume) {
  struct {
    int percent;
    // The expected volume is percent / 100 plus 0.000001, capped at 1: 60 gives 0.600001, while
    // 100 and 150 both give 1.
    float volume;
  } cases[] = {{100, 1.0f}, {150, 1.0f}, {1, 0.010001f}, {60, 0.600001f}, {99, 0.990001f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(SoundVolumeForPercent(c.percent), c.volume) << c.percent;
}

TEST(SoundVolumeTest, VolumeTextReadsLikeAtoi) {
  struct {
    const char16_t* text;
    int percent;
  } cases[] = {{u"60", 60},
               {u"", 0},
               {u"abc", 0},
               {u" 42x", 42},
               {u"-3", -3},
               {u"+7", 7},
               {u"99999999999", INT_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSoundVolumeText(c.text), c.percent) << nbase::WideToUtf8(c.text);
  }
}

TEST_F(SoundPlayTest, PlaysOnlyAudibleVolumes) {
  for (int percent : {0, -1, -100, INT_MIN}) PlaySoundAtVolume(u"/s/a.wav", percent);
  EXPECT_TRUE(player_.playbacks.empty());
  PlaySoundAtVolume(u"/s/声音.wav", 150);
  EXPECT_EQ(player_.playbacks, (std::vector<Playback>{{"/s/声音.wav", 1.0}}));
}

TEST_F(SoundPlayTest, SoundThreadsPlayWhatIsPostedToThem) {
  PlaySoundThread remind(kPlayRemindSoundThreadNumber, "Play Remind Sound Thread");
  PlaySoundThread todo(kPlayTodoItemSoundThreadNumber, "Play Todo Item Sound Thread");
  ASSERT_TRUE(remind.Start());
  ASSERT_TRUE(todo.Start());
  EXPECT_TRUE(PostPlaySound(kPlayRemindSoundThreadNumber, u"/s/jingdian.wav", u"60"));
  // Text that is no number reads as 0, so the post succeeds but nothing is played.
  EXPECT_TRUE(PostPlaySound(kPlayTodoItemSoundThreadNumber, u"/s/done.wav", u"not a number"));
  // A marker task is posted behind each sound; once it has run, the sound before it has been dealt
  // with and the list can be read without the lock.
  for (int number : {kPlayRemindSoundThreadNumber, kPlayTodoItemSoundThreadNumber}) {
    std::promise<void> done;
    ASSERT_TRUE(nbase::PostTaskToThread(number, [&] { done.set_value(); }));
    done.get_future().wait();
  }
  EXPECT_EQ(player_.playbacks,
            (std::vector<Playback>{{"/s/jingdian.wav", SoundVolumeForPercent(60)}}));
  // A stopped thread takes no more sounds, and the caller learns it from the false result.
  remind.Stop();
  EXPECT_FALSE(PostPlaySound(kPlayRemindSoundThreadNumber, u"/s/jingdian.wav", u"60"));
}

}  // namespace
}  // namespace zettrapad
