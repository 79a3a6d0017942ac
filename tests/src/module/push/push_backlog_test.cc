// A flood from the push server: the queue of reads and the downloads it asks for stay
// bounded, and nothing it said is lost.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/src/module/push/push_fixtures.h"

namespace zettrapad {
namespace {

TEST_F(PushMessageTest, AFloodOfChangesMergesIntoOneFullDownload) {
  constexpr int kFrames = 1000;
  ASSERT_LT(PushManager::kMaxPendingPulls, kFrames / 2);
  for (int i = 0; i < kFrames; ++i) {
    manager.HandleMessage({Bit(12) | Bit(25), nbase::Utf8ToWide("T" + std::to_string(i)), {}}, 0);
  }
  manager.HandleMessage({Bit(32), u"me", {}}, 0);  // no change of data: never merged
  loop.RunUntilIdle();
  std::vector<std::string> expected;
  for (int i = 0; i < kFrames; ++i) {
    if (i < PushManager::kMaxPendingPulls) {
      expected.push_back("team notes normal_note T" + std::to_string(i));
    }
    if (i == PushManager::kMaxPendingPulls) expected.push_back("full sync failure");
    expected.push_back("crews");
  }
  expected.push_back("clear me");
  expected.push_back("logout password");
  const std::vector<std::string> taken = actions.Take();
  EXPECT_EQ(std::count(taken.begin(), taken.end(), "full sync failure"), 1);
  EXPECT_EQ(taken, expected);

  // Once the backlog is gone, each change asks for its own download again.
  EXPECT_EQ(Handle(Bit(4)), std::vector<std::string>{"user notes normal_note"});
}

TEST_F(PushConnectionTest, ReadsWaitInTheSocketWhileTheQueueIsFull) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  const std::string frame = FramePushPayload(EncodePushMap({{"cmd", Bit(25)}}));
  const size_t bound = PushChannel::kMaxQueuedEvents;
  // One read per frame: each is sent once the one before it is queued.
  for (size_t i = 0; i < bound; ++i) {
    push().SendRaw(frame);
    for (int k = 0; k < 5000 && manager.queued_events() <= i; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(manager.queued_events(), i + 1);
  }
  for (int i = 0; i < 20; ++i) push().SendRaw(frame);
  for (int i = 0; i < 25; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_LE(manager.queued_events(), bound);
  }
  // Nothing is lost: every frame is handled once the owner takes the queue.
  EXPECT_TRUE(Until([&] { return actions.size() == bound + 20; }));
  Settle();
  EXPECT_EQ(actions.size(), bound + 20);
}

}  // namespace
}  // namespace zettrapad
