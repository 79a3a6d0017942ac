/*
 * Plays sound files through GstSoundPlayer and checks the PlaybackResult that comes back. The
 * constructor's text picks the output, so a test can choose a null sink, a sink that fails or the
 * default one. Failures are also looked for in the log, which LogCapture collects through the
 * log's observer hook while it is in scope.
 */
#include "platform/sound/sound_player.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/log.h"

namespace zettrapad::platform {
namespace {

const std::string kSoundDir = std::string(ZP_SOUND_DIR) + "/";

// Keeps the log lines of one test.
class LogCapture {
 public:
  LogCapture() {
    // The observer keeps a pointer to this object, so the destructor has to replace it with an
    // empty one before lines_ and mutex_ go away.
    nbase::Log::SetObserverForTesting([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~LogCapture() { nbase::Log::SetObserverForTesting({}); }
  bool Contains(const std::string& text) {
    // Shares the lock with the observer: a line logged from another thread could otherwise
    // reallocate lines_ during the search.
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST(GstSoundPlayerTest, PlaysEveryProgramSoundIntoANullSink) {
  GstSoundPlayer player("fakesink");
  for (const char* name :
       {"daozhang", "dingding", "done", "jingdian", "qiaomen", "shaosheng", "wanju", "xiaoxi"}) {
    PlaybackResult result = player.Play(kSoundDir + name + ".wav", 0.6);
    EXPECT_TRUE(result.played) << name;
    EXPECT_DOUBLE_EQ(result.volume, 0.6) << name;
  }
}

struct FailureCase {
  const char* name;
  std::string sink;
  std::string file;
};

class GstSoundPlayerFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(GstSoundPlayerFailureTest, IsLoggedAndNeverFatal) {
  // Declared before the player, so that lines logged while it is built or plays are both caught.
  LogCapture log;
  PlaybackResult result = GstSoundPlayer(GetParam().sink).Play(GetParam().file, 1.0);
  EXPECT_FALSE(result.played);
  EXPECT_TRUE(log.Contains("播放声音失败"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GstSoundPlayerFailureTest,
    testing::Values(
        FailureCase{"MissingFile", "fakesink", kSoundDir + "missing.wav"},
        FailureCase{"NotASound", "fakesink", std::string(ZP_SOUND_DIR)},
        FailureCase{"NoSuchAudioOutput", "no_such_sink_element", kSoundDir + "done.wav"},
        FailureCase{"AudioOutputThatCannotOpen", "pulsesink server=unix:/nonexistent/pulse/native",
                    kSoundDir + "done.wav"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Two playbacks at once, as on the reminder and to-do sound threads: each ends
// at the volume it was given.
TEST(GstSoundPlayerTest, SimultaneousPlaybacksKeepTheirOwnVolume) {
  GstSoundPlayer player("fakesink sync=true");
  // Holds both threads until the second arrives, so that the two Play calls start close together
  // on the one shared player.
  std::latch start(2);
  PlaybackResult results[2];
  const double volumes[2] = {0.1, 0.9};
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    // The index is copied because the loop goes on changing its own; each thread writes just its
    // own slot of results, which is read after the joins.
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      results[i] = player.Play(kSoundDir + "jingdian.wav", volumes[i]);
    });
  }
  for (auto& t : threads) t.join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(results[i].played);
    EXPECT_DOUBLE_EQ(results[i].volume, volumes[i]);
  }
}

// Whatever the machine offers (often no audio device in CI), the default
// output ends the call with a result.
TEST(GstSoundPlayerTest, DefaultOutputReturnsWithOrWithoutADevice) {
  PlaybackResult result = GstSoundPlayer().Play(kSoundDir + "done.wav", 0.01);
  if (result.played) {
    EXPECT_DOUBLE_EQ(result.volume, 0.01);
  }
}

}  // namespace
}  // namespace zettrapad::platform
