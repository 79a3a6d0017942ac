// The upload loop on the manual clock: one row at a time, back to back while
// work remains and a second apart when idle, what each answer does to the row,
// the changes that could not be sent, the drain callbacks and pausing.
#include <string>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/core/status.h"
#include "src/module/sync/sync_refusals.h"
#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {
namespace {

using State = SyncUtilsBase::LoopState;

// Plays the server and the clock for the upload loop. AddRow puts a change in the log, Advance
// brings on the ticks, the recorder keeps what was sent and shown, and Answer replies to the
// request in flight. RowState then reads the row back: empty once it is gone, otherwise its state
// and a text, such as wait_sync|sent:7 or failed|OperationFailed:why. Most tests start the loop,
// advance to the first send and only then answer, because a start sends nothing by itself.
class SyncLoopTest : public SyncTest {};

TEST_F(SyncLoopTest, OneRequestInFlightTheNextRightAfterTheLastAnswerAndASecondApartWhenIdle) {
  const int64_t first = AddRow();
  const int64_t second = AddRow();
  manager->StartUploadLoop();
  loop.RunUntilIdle();
  AdvanceMicros(999'999);
  EXPECT_TRUE(recorder.uploads.empty()) << "a start waits a second";
  AdvanceMicros(1);
  EXPECT_EQ(recorder.uploads, std::vector<int64_t>{first});
  Advance(5);
  EXPECT_EQ(recorder.uploads.size(), 1u) << "nothing else while a request is in flight";

  Answer(first, u"OperationSuccess");
  EXPECT_EQ(RowState(first), "") << "an accepted row leaves the log";
  // The clock has not moved since the answer, so the second row went out as part of handling it.
  EXPECT_EQ(recorder.uploads, (std::vector<int64_t>{first, second}));
  Answer(second, u"OperationSuccess");
  // Idle: the log is read again a second later, not before.
  const int64_t third = AddRow();
  // The third row came after the second's answer had found the log empty, so it waits for the next
  // timed read: nothing at 999,999 microseconds, sent at 1,000,000.
  AdvanceMicros(999'999);
  EXPECT_EQ(recorder.uploads.size(), 2u);
  AdvanceMicros(1);
  EXPECT_EQ(recorder.uploads, (std::vector<int64_t>{first, second, third}));
  EXPECT_TRUE(recorder.balloons.empty());
}

TEST_F(SyncLoopTest, ThirtyOneRowsAreReadAsThirtyThenOne) {
  std::vector<int64_t> ids;
  for (int i = 0; i < 31; ++i) ids.push_back(AddRow());
  manager->StartUploadLoop();
  Advance();
  // The row in flight still counts as pending: the first of the thirty has been sent but not
  // answered.
  EXPECT_EQ(manager->pending_count(), 30u);
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(recorder.uploads.back(), ids[i]);
    Answer(ids[i], u"OperationSuccess");
    Advance();
  }
  // The thirtieth answer empties the batch and the log is read again, which brings in the one row
  // left over.
  EXPECT_EQ(recorder.uploads.back(), ids[30]);
  EXPECT_EQ(manager->pending_count(), 1u);
}

// A transient failure neither marks the row failed nor lets a later row overtake it, so changes
// reach the server in the order they were made.
TEST_F(SyncLoopTest, TransientCodesResendTheSameRowAndTheRestWait) {
  const int64_t first = AddRow();
  const int64_t second = AddRow();
  manager->StartUploadLoop();
  Advance();
  for (const char16_t* code : {u"TimeoutError", u"ConnectError", u"DBError", u"RequestFailed"}) {
    Answer(first, code);
    Advance();
    EXPECT_EQ(recorder.uploads.back(), first) << nbase::WideToUtf8(code);
    // The number after sent: is the newest row in the log when this row first went up, here the
    // second row, and the resends leave it alone.
    EXPECT_EQ(RowState(first), "wait_sync|sent:" + std::to_string(second));
  }
  // The first send and one resend for each of the four codes.
  EXPECT_EQ(recorder.uploads, std::vector<int64_t>(5, first));
  EXPECT_TRUE(recorder.balloons.empty());
}

// A create whose answer is lost may be answered again as first sent: the
// login's rebuild tells by the mark which later changes did not go with it.
TEST_F(SyncLoopTest, ACreateGoingUpRecordsTheNewestRowOfTheLogOnce) {
  // The key needs a registered handler, or the row would be marked failed as unknown instead of
  // being sent.
  manager->RegisterUploadSync(u"fake_note_new", std::make_unique<FakeUpload>());
  const int64_t create = AddRow(u"{}", u"fake_note_new");
  const int64_t change = AddRow();
  manager->StartUploadLoop();
  Advance();
  ASSERT_EQ(recorder.uploads, std::vector<int64_t>{create});
  const std::string mark = "wait_sync|sent:" + std::to_string(change);
  EXPECT_EQ(RowState(create), mark);
  // Added while the create is in flight, so a mark written again at the resend would name this row
  // instead of the change.
  const int64_t later = AddRow();
  Answer(create, u"TimeoutError");
  Advance();
  EXPECT_EQ(recorder.uploads, (std::vector<int64_t>{create, create}));
  EXPECT_EQ(RowState(create), mark) << "the first send counts";
  Answer(create, u"OperationSuccess");
  Advance();
  EXPECT_EQ(recorder.uploads.back(), change);
  // The change first goes up when the later row is already in the log, so its mark names that row
  // although the create's does not.
  EXPECT_EQ(RowState(change), "wait_sync|sent:" + std::to_string(later)) << "each row's own send";
}

TEST_F(SyncLoopTest, FinalCodesMarkTheRowFailedWithTheBalloon) {
  // Counts over both rounds. The balloons are cleared each time but the failed rows stay in the
  // log, so the message says one change after the first code and two after the second.
  int64_t refused = 0;
  for (const char16_t* code : {u"OperationFailed", u"SessionExpired"}) {
    recorder.balloons.clear();
    const int64_t row = AddRow();
    manager->StartUploadLoop();
    Advance();
    // With no newer row in the log, a row's mark is its own id.
    EXPECT_EQ(RowState(row), "wait_sync|sent:" + std::to_string(row));
    Answer(row, code, u"why");
    EXPECT_EQ(RowState(row), "failed|" + nbase::WideToUtf8(code) + ":why");
    // One message, with every change of the account that did not go.
    EXPECT_EQ(
        recorder.balloons,
        (std::vector<std::u16string>{nbase::FormatWideString(kUnsentChangesBalloon, ++refused)}));
  }
}

TEST_F(SyncLoopTest, RefusedAndUnknownRowsAreMarkedTheNextFollowsAndTheUserIsToldHowMany) {
  const int64_t refused = AddRow(u"refuse");
  const int64_t unknown = AddRow(u"{}", u"no_such_key");
  const int64_t good = AddRow();
  manager->StartUploadLoop();
  // One tick gets through all three rows: the two that fail before sending have no answer to wait
  // for, so the loop moves on to the good one at once.
  Advance();
  EXPECT_EQ(RowState(refused), "failed|PrepareFailed:bad row");
  EXPECT_EQ(RowState(unknown), "failed|PrepareFailed:内部错误");
  EXPECT_EQ(recorder.uploads, std::vector<int64_t>{good});
  EXPECT_TRUE(recorder.balloons.empty()) << "told once the waiting rows are through";
  Answer(good, u"OperationSuccess");
  // The two failed rows are told of together, when the last answer leaves no row waiting. A
  // balloon for each would interrupt the user while rows were still going up.
  EXPECT_EQ(recorder.balloons,
            std::vector<std::u16string>{u"有2项更改未能上传，下次登录时会再试一次"});
  Advance(3);
  EXPECT_EQ(recorder.balloons.size(), 1u) << "not again while nothing more fails";
}

// A refusal that means the server has nothing to gain from the row is kept apart from a real
// failure. Only the message decides it for a stored row, so changing a refusal's text would turn
// rows already kept under the old text into lost changes.
TEST_F(SyncLoopTest, ARowWithNothingLeftToSendIsNoLostChange) {
  EXPECT_TRUE(NothingLeftToSend(refusal::NoteGone()));
  EXPECT_TRUE(NothingLeftToSend(refusal::AllExist()));
  EXPECT_FALSE(NothingLeftToSend(Status::Failed(u"内部错误")));
  // A row of an earlier run keeps only the text; its code is found again.
  EXPECT_TRUE(NothingLeftToSend(refusal::Stored(u"便签已经不存在")));
  EXPECT_TRUE(NothingLeftToSend(refusal::Stored(u"所有数据都已经存在")));
  EXPECT_FALSE(NothingLeftToSend(refusal::Stored(u"内部错误")));
  EXPECT_FALSE(NothingLeftToSend(refusal::Stored(u"获取数据失败")));
  EXPECT_FALSE(NothingLeftToSend(refusal::Stored(u"便签已经不存在 ")))
      << "only the exact text a refusal keeps";
  // Text that matches no refusal comes back as a plain failure with the same message, so an
  // unknown reason counts as a change that did not go.
  EXPECT_EQ(refusal::Stored(u"获取数据失败"), Status::Failed(u"获取数据失败"));
}

TEST_F(SyncLoopTest, EveryRefusalReadsBackFromItsRowWithItsCode) {
  // Stored has only the message to go by, so each refusal needs a text of its own. A new refusal
  // belongs in this list too, to prove that it survives being kept in a row.
  for (const Status& made :
       {refusal::AllExist(), refusal::FoldersNotNeeded(), refusal::ItemsCreateNotNeeded(),
        refusal::ItemsDeleteNotNeeded(), refusal::ItemsModifyNotNeeded(), refusal::NeverUploaded(),
        refusal::NoteExists(), refusal::FolderExists(), refusal::ItemExists(), refusal::NoteGone(),
        refusal::ItemGone(), refusal::FolderGone(), refusal::ParentFolderGone()}) {
    EXPECT_TRUE(NothingLeftToSend(made)) << nbase::WideToUtf8(made.message());
    EXPECT_EQ(refusal::Stored(made.message()), made) << nbase::WideToUtf8(made.message());
  }
}

// With no rows in the log the very first batch is empty, so the callback runs at the first tick
// with true and no code. The download waiting behind it is requested in that same tick.
TEST_F(SyncLoopTest, DrainCallbacksRunOnceAtTheFirstEmptyBatch) {
  std::vector<std::pair<bool, std::u16string>> calls;
  manager->AddDownload(std::make_unique<FakeDownload>(u"k"), true, false);
  manager->StartUploadLoopThen(
      {[&](bool ok, const std::u16string& code) { calls.emplace_back(ok, code); }});
  Advance();
  EXPECT_EQ(calls, (std::vector<std::pair<bool, std::u16string>>{{true, u""}}));
  EXPECT_EQ(recorder.requests, std::vector<std::u16string>{u"k"}) << "downloads follow at once";
  Advance();
  EXPECT_EQ(calls.size(), 1u);
}

// The callback is used up by the first transient failure. Neither the second failure nor the later
// success calls it again, although the row is sent three times in all.
TEST_F(SyncLoopTest, DrainCallbacksGetTheFirstTransientCodeAndTheLoopGoesOn) {
  std::vector<std::pair<bool, std::u16string>> calls;
  const int64_t row = AddRow();
  manager->StartUploadLoopThen(
      {[&](bool ok, const std::u16string& code) { calls.emplace_back(ok, code); }});
  Advance();
  Answer(row, u"TimeoutError");
  Advance();
  Answer(row, u"ConnectError");
  Advance();
  Answer(row, u"OperationSuccess");
  Advance();
  EXPECT_EQ(calls, (std::vector<std::pair<bool, std::u16string>>{{false, u"TimeoutError"}}));
  EXPECT_EQ(recorder.uploads.size(), 3u);
}

TEST_F(SyncLoopTest, PauseWaitsForTheAnswerInFlight) {
  const int64_t row = AddRow();
  // A second row gives the loop something it would send if the pause did not hold.
  AddRow();
  manager->StartUploadLoop();
  Advance();
  int paused = 0;
  manager->PauseUploadLoop([&] { ++paused; });
  EXPECT_EQ(manager->loop_state(), State::kPauseRequested);
  Advance(3);
  EXPECT_EQ(paused, 0);
  Answer(row, u"OperationSuccess");
  // The waiter runs while the answer is handled, without another tick.
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(manager->loop_state(), State::kPaused);
  Advance(3);
  EXPECT_EQ(recorder.uploads.size(), 1u) << "a paused loop sends nothing";

  manager->PauseUploadLoop([&] { ++paused; });
  EXPECT_EQ(paused, 2) << "at once while paused";
}

// The pause follows the start with no RunUntilIdle between them, and the waiter is looked for only
// after a full second. In the next test the loop has settled into its wait first, and the pause is
// done inside the call.
TEST_F(SyncLoopTest, PauseReachedAtATickRunsItsWaitersAsTasks) {
  manager->StartUploadLoop();
  int paused = 0;
  manager->PauseUploadLoop([&] { ++paused; });
  AdvanceMicros(1'000'000);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(manager->loop_state(), State::kPaused);
}

TEST_F(SyncLoopTest, AnIdleLoopPausesAtOnceAndTheTickItWaitedForStartsNoSecondChain) {
  manager->StartUploadLoop();
  loop.RunUntilIdle();
  AdvanceMicros(500'000);
  int paused = 0;
  manager->PauseUploadLoop([&] { ++paused; });
  EXPECT_EQ(paused, 1) << "nothing in flight: a quit does not wait out the second";
  EXPECT_EQ(manager->loop_state(), State::kPaused);

  const int64_t row = AddRow();
  manager->StartUploadLoop();
  // The first start's tick was due at 1.0 seconds and the new start, made at 0.5, has its own at
  // 1.5. This step reaches 1.0, where a surviving old tick would send the row early.
  AdvanceMicros(500'000);
  EXPECT_TRUE(recorder.uploads.empty()) << "the paused chain's tick is void";
  AdvanceMicros(500'000);
  EXPECT_EQ(recorder.uploads, std::vector<int64_t>{row});
  Advance(3);
  EXPECT_EQ(recorder.uploads.size(), 1u) << "never two chains";
}

TEST_F(SyncLoopTest, StartWhilePauseIsRequestedRunsAfterTheWaiters) {
  const int64_t row = AddRow();
  manager->StartUploadLoop();
  Advance();
  std::vector<std::string> order;
  manager->PauseUploadLoop([&] {
    order.push_back("waiter");
    // The reset must come before the loop runs again, or it would clear queues already back in
    // use.
    manager->ResetQueues();
  });
  // The start is remembered, not acted on: the state changes to running only once the answer has
  // come and the waiter has run.
  manager->StartUploadLoop();
  EXPECT_EQ(manager->loop_state(), State::kPauseRequested) << "one tick chain at a time";
  // A transient code leaves the row in the log, so the restarted loop reads it again and sends it
  // a second time.
  Answer(row, u"TimeoutError");
  EXPECT_EQ(order, std::vector<std::string>{"waiter"});
  EXPECT_EQ(manager->loop_state(), State::kRunning);
  Advance();
  EXPECT_EQ(recorder.uploads, (std::vector<int64_t>{row, row}));
  Advance(3);
  EXPECT_EQ(recorder.uploads.size(), 2u) << "never two chains";
}

TEST_F(SyncLoopTest, AFailedMarkStopsTheLoopUntilTheQueuesAreReset) {
  const int64_t row = AddRow();
  manager->StartUploadLoop();
  Advance();
  // An accepted row is taken out by a DELETE, so making that statement fail leaves a row the
  // server has accepted but the log still holds.
  FailOn("DELETE", "operations_v1");
  Answer(row, u"OperationSuccess");
  EXPECT_EQ(manager->loop_state(), State::kStopped);
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{kSyncFailedBalloon});
  EXPECT_NE(AllLines().find("操作记录：更新数据出现错误，ID为" + std::to_string(row)),
            std::string::npos);
  // Carrying on would send the same row again and again, since it can't be removed. Neither time
  // nor a new start gets the loop out of this state.
  Advance(3);
  EXPECT_EQ(recorder.uploads.size(), 1u);
  manager->StartUploadLoop();
  Advance(3);
  EXPECT_EQ(recorder.uploads.size(), 1u) << "a start does not leave the stopped state";

  int paused = 0;
  manager->PauseUploadLoop([&] { ++paused; });
  EXPECT_EQ(paused, 1) << "logout still completes";
  // The trigger made by FailOn has to go before the restart. ResetQueues is what leaves the
  // stopped state, and the row still in the log is then sent again with its first mark unchanged.
  Exec("DROP TRIGGER fail_operations_v1_DELETE");
  manager->ResetQueues();
  manager->StartUploadLoop();
  Advance();
  EXPECT_EQ(recorder.uploads, (std::vector<int64_t>{row, row}));
  EXPECT_EQ(RowState(row), "wait_sync|sent:" + std::to_string(row));
}

TEST_F(SyncLoopTest, AFailedLocalWriteOfTheAnswerStopsTheLoopAndLeavesTheRow) {
  const int64_t row = AddRow();
  manager->StartUploadLoop();
  Advance();
  // The last argument stands for writing the answer's data locally, and false means that write
  // failed. The row is neither removed nor marked failed, so the change still waits in the log.
  Answer(row, u"OperationSuccess", u"", [] { return false; });
  EXPECT_EQ(manager->loop_state(), State::kStopped);
  EXPECT_EQ(RowState(row), "wait_sync|sent:" + std::to_string(row));
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{kSyncFailedBalloon});
}

}  // namespace
}  // namespace zettrapad::test
