// Unreadable answers to an upload on the manual clock: the row is never
// given up, and from the fifth in a row the retries wait longer.
#include <string>
#include <vector>

#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {
namespace {

class UnreadableAnswerTest : public SyncTest {};

// An unreadable answer may follow an applied change, which only the same
// request gets the answer of: the row is never given up. From the fifth in a
// row the balloon shows once and each retry waits twice as long (2, 4, 8 s).
TEST_F(UnreadableAnswerTest, TheRowIsNeverFailedAndWaitsLongerFromTheFifth) {
  const int64_t row = AddRow();
  const int64_t next = AddRow();
  manager->StartUploadLoop();
  Advance();
  for (size_t sent = 1; sent < 5; ++sent) {
    Answer(row, u"ParseError");
    Advance();
    ASSERT_EQ(recorder.uploads.size(), sent + 1) << "a second later below the fifth";
  }
  EXPECT_TRUE(recorder.balloons.empty());
  size_t sent = 5;
  for (int wait : {2, 4, 8}) {
    Answer(row, u"ParseError");
    EXPECT_EQ(RowState(row), "wait_sync|sent:" + std::to_string(next));
    for (int second = 1; second < wait; ++second) Advance();
    EXPECT_EQ(recorder.uploads.size(), sent) << "still waiting after " << wait - 1 << " s";
    Advance();
    ASSERT_EQ(recorder.uploads.size(), ++sent) << "sent again after " << wait << " s";
    EXPECT_EQ(recorder.uploads.back(), row);
  }
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{kUploadFailedBalloon});
  Answer(row, u"OperationSuccess");
  EXPECT_EQ(RowState(row), "");
  Advance();
  EXPECT_EQ(recorder.uploads.back(), next) << "the next row a second later";
}

// A pause is reached within a tick while the row waits, and another answer
// in between starts the count again.
TEST_F(UnreadableAnswerTest, AWaitKeepsPausesAndEndsWithAnotherAnswer) {
  const int64_t row = AddRow();
  manager->StartUploadLoop();
  Advance();
  const auto until_sent = [&] {
    const size_t before = recorder.uploads.size();
    for (int second = 0; second < 10 && recorder.uploads.size() == before; ++second) Advance();
  };
  for (int n = 0; n < 6; ++n) {
    Answer(row, u"ParseError");
    until_sent();
  }
  Answer(row, u"ParseError");  // the seventh: 8 s
  const size_t sent = recorder.uploads.size();
  bool paused = false;
  manager->PauseUploadLoop([&] { paused = true; });
  Advance();
  EXPECT_TRUE(paused) << "paused at the next tick, not after the wait";
  EXPECT_EQ(recorder.uploads.size(), sent);
  manager->StartUploadLoop();
  until_sent();
  ASSERT_EQ(recorder.uploads.size(), sent + 1);
  Answer(row, u"TimeoutError");
  Advance();
  Answer(row, u"ParseError");
  Advance();
  EXPECT_EQ(recorder.uploads.size(), sent + 3) << "one in a row again: a second later";
}

}  // namespace
}  // namespace zettrapad::test
