// The download lists: which task a new one meets, how a page's answer ends
// its download, and that downloads wait behind uploads.
#include <string>
#include <vector>

#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {
namespace {

using Keys = std::vector<std::u16string>;

// Feeds fake downloads and made-up page answers to the sync manager and checks its two download
// lists. Queue puts a task in a list, the upload loop's tick requests the task at the head, and
// Page plays the server's answer to it through HandleDownloadPage. What was asked for lands in the
// recorder and what was reported lands in reports, so a test compares those two after each step. A
// page can only be answered once its task was requested, hence the order Queue, StartUploadLoop,
// Advance, Page.
class SyncDownloadTest : public SyncTest {
 protected:
  void Queue(const std::u16string& key, bool second, bool front) {
    manager->AddDownload(std::make_unique<FakeDownload>(key), second, front);
  }
  // A fake kind's page answer through the common handling; |more| queues the
  // next page under the same key.
  void Page(const DownloadSynParams& params, const std::u16string& code, bool more = false) {
    manager->HandleDownloadPage(params, code, completion, [&] {
      SyncUtilsBase::PageOutcome outcome;
      if (more) {
        // The next page has the key of the one just answered. Were the finished task still in the
        // list, the new one would count as a duplicate and be dropped, and the chain would end
        // here.
        Queue(u"k", params.to_second_list, params.insert_at_front);
        outcome.kind = SyncUtilsBase::PageOutcome::kNextQueued;
      } else {
        outcome.data.user_changed = true;
      }
      return outcome;
    });
    loop.RunUntilIdle();
  }

  std::vector<bool> reports;
  // A failed download must not claim changed data, so each false report is also checked for a
  // clear user_changed.
  DownloadCompletion completion = [this](bool ok, const DownloadSyncCompletedDatas& data) {
    reports.push_back(ok);
    if (!ok) {
      EXPECT_FALSE(data.user_changed);
    }
  };
};

TEST_F(SyncDownloadTest, AddDownloadMeetsAnEqualKey) {
  struct Case {
    const char* name;
    Keys queued;
    bool in_flight;  // the head was requested
    std::u16string key;
    bool front;
    Keys after;
  };
  const Case cases[] = {
      {"append", {u"a", u"b"}, false, u"c", false, {u"a", u"b", u"c"}},
      {"equal key appended: the queued one wins", {u"a", u"b"}, false, u"b", false, {u"a", u"b"}},
      {"equal to the head, at the front: the head wins",
       {u"a", u"b"},
       false,
       u"a",
       true,
       {u"a", u"b"}},
      {"equal further down, at the front: it moves to the head",
       {u"a", u"b", u"c"},
       false,
       u"c",
       true,
       {u"c", u"a", u"b"}},
      {"at the front behind a task in flight", {u"a", u"b"}, true, u"c", true, {u"a", u"c", u"b"}},
      {"at the front of an empty list", {}, false, u"a", true, {u"a"}},
  };
  for (const Case& c : cases) {
    manager->ResetQueues();
    recorder.requests.clear();
    for (const auto& key : c.queued) Queue(key, true, false);
    // With no rows in the log the tick goes straight on to the downloads, so the head is requested
    // and must keep its place from here on.
    if (c.in_flight) {
      manager->StartUploadLoop();
      Advance();
      ASSERT_EQ(recorder.requests, Keys{c.queued.front()}) << c.name;
    }
    Queue(c.key, true, c.front);
    EXPECT_EQ(manager->DownloadKeys(true), c.after) << c.name;
    // Popping takes the head whatever it is. From a, c, b it must leave c, b; had c been put
    // before a, the pop would remove c unasked and leave the finished a.
    if (c.in_flight) {
      manager->PopFinishedDownload();
      EXPECT_EQ(manager->DownloadKeys(true), Keys(c.after.begin() + 1, c.after.end()))
          << c.name << ": the finished task is the one popped";
      // No page answer arrives in this case, so the test schedules the next tick itself once the
      // pause is asked for.
      manager->PauseUploadLoop(nullptr);
      manager->ScheduleUploadTick();
    }
  }
}

// Everything is queued in the reverse of the expected order, so the result can only come from the
// priority of the lists. The second list's task is still waiting at the end, since the first one's
// request has no answer yet.
TEST_F(SyncDownloadTest, FirstListBeforeSecondAndUploadsBeforeBoth) {
  Queue(u"second", true, false);
  Queue(u"first", false, false);
  const int64_t row = AddRow();
  manager->StartUploadLoop();
  Advance();
  EXPECT_EQ(recorder.uploads, std::vector<int64_t>{row});
  EXPECT_TRUE(recorder.requests.empty());
  Answer(row, u"OperationSuccess");
  Advance();
  EXPECT_EQ(recorder.requests, Keys{u"first"});
}

TEST_F(SyncDownloadTest, AFailedPageEndsItsDownloadOnlyWhenFailuresAreReported) {
  // The two differ in the last field alone: with it set a failed page ends the download and
  // reports false, without it the task stays at the head and is asked for again.
  const DownloadSynParams reporting{true, false, true};
  const DownloadSynParams retrying{true, false, false};
  for (const char16_t* code : {u"ParseError", u"TimeoutError"}) {
    SCOPED_TRACE(nbase::WideToUtf8(code));
    manager->ResetQueues();
    reports.clear();
    recorder.requests.clear();
    Queue(u"k", true, false);
    manager->StartUploadLoop();
    Advance();
    Page(reporting, code);
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_TRUE(manager->DownloadKeys(true).empty());
    Advance();
    EXPECT_EQ(recorder.requests.size(), 1u);

    // The key can be queued anew because the reported failure removed its task from the list.
    Queue(u"k", true, false);
    Advance();
    for (int i = 0; i < 3; ++i) {
      Page(retrying, code);
      Advance();
    }
    EXPECT_EQ(reports, std::vector<bool>{false}) << "no report while it asks again";
    // One request from the reporting download, one for the task queued again and three repeats
    // make five.
    EXPECT_EQ(recorder.requests, Keys(5, u"k"));
    manager->PauseUploadLoop(nullptr);
    // The fifth request is still in flight, and this answer lets the pause complete before the
    // next code starts over.
    Page(retrying, code);
  }
}

TEST_F(SyncDownloadTest, PagesChainUnderOneKeyAndReportOnce) {
  const DownloadSynParams params{true, false, true};
  Queue(u"k", true, false);
  manager->StartUploadLoop();
  Advance();
  Page(params, u"OperationSuccess", true);
  EXPECT_TRUE(reports.empty());
  Advance();
  EXPECT_EQ(recorder.requests, (Keys{u"k", u"k"})) << "the finished task was popped first";
  Page(params, u"OperationSuccess");
  EXPECT_EQ(reports, std::vector<bool>{true});
  Advance(2);
  EXPECT_EQ(recorder.requests.size(), 2u);
}

// The server's answer is good here and the failure comes from the outcome the page's writer
// returns. The user sees the general balloon, not the outcome's own failure text.
TEST_F(SyncDownloadTest, AFailedWriteReportsFalseAndStopsTheLoop) {
  Queue(u"k", true, false);
  Queue(u"later", true, false);
  manager->StartUploadLoop();
  Advance();
  manager->HandleDownloadPage({}, u"OperationSuccess", completion, [] {
    SyncUtilsBase::PageOutcome outcome;
    outcome.kind = SyncUtilsBase::PageOutcome::kWriteFailed;
    outcome.failure = u"写入失败";
    return outcome;
  });
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_EQ(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{kSyncFailedBalloon});
  Advance(3);
  EXPECT_EQ(recorder.requests, Keys{u"k"}) << "later downloads stay queued";
}

TEST_F(SyncDownloadTest, AStarterWhileLoggedOutReportsBeforeReturning) {
  logged_out = true;
  // Nothing advances the loop between the call and the check, so the report is made inside the
  // call. True tells the starter to stop there; false means the completion was not touched and
  // reporting is still up to the starter.
  EXPECT_TRUE(manager->FailWhenLoggedOut(completion));
  EXPECT_EQ(reports, std::vector<bool>{false});
  logged_out = false;
  EXPECT_FALSE(manager->FailWhenLoggedOut(completion));
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace zettrapad::test
