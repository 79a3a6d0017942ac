// The step machine: the steps each operation queues, what a step is started
// with, what its end shows and logs, and which pushed pulls are dropped.
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {
namespace {

using M = SyncManager;

// Drives the SyncManager step machine without real downloads: SetUp gives each step kind a starter
// that records what the step was started with and parks its completion in pending. A test queues
// tasks, then calls Complete to end the running step, upon which the manager starts the next one
// and pending is filled again. The started list therefore shows the steps in the order they ran,
// while the fixture's recorder and lines show the toasts and the log text.
class SyncManagerTest : public SyncTest {
 protected:
  struct Started {
    M::eSyncStepName kind;
    std::u16string team_id;
    int64_t recent_from;
  };

  void SetUp() override {
    SyncTest::SetUp();
    // The progress and queue lines that CountLines looks for are read from the log, so the level
    // is set before a test queues anything; TearDown sets LV_APP again.
    nbase::Log::SetLevel(nbase::LV_PRO);
    for (int k = 0; k < M::kStepKindCount; ++k) {
      const auto kind = static_cast<M::eSyncStepName>(k);
      manager->SetStepStarter(kind, [this, kind](const M::StepStart& start) {
        started.push_back({kind, start.team_id, start.recent_from});
        // Checked for every step of every test: rows go to the second list, not at the front, and
        // failures are reported.
        EXPECT_TRUE(start.params.to_second_list && !start.params.insert_at_front &&
                    start.params.report_failure);
        pending = start.completion;
      });
    }
  }
  void TearDown() override {
    nbase::Log::SetLevel(nbase::LV_APP);
    SyncTest::TearDown();
  }

  // Ends the running step; |times| steps in a row.
  void Complete(bool ok, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // Ending a step can start the next one inside done, which stores a new completion in
      // pending. Copying and clearing first keeps that new one from being wiped, and a step that
      // starts nothing leaves pending empty.
      auto done = pending;
      pending = nullptr;
      // Returns from this helper when no step is running, so asking for more steps than a task has
      // fails the test.
      ASSERT_TRUE(done);
      done(ok, {});
    }
    // Runs once after all the steps, so with times above 1 each next step has to start within done
    // itself, not from a posted task.
    loop.RunUntilIdle();
  }
  std::vector<M::eSyncStepName> Kinds() const {
    std::vector<M::eSyncStepName> kinds;
    for (const Started& s : started) kinds.push_back(s.kind);
    return kinds;
  }
  size_t CountLines(const std::string& text) const {
    size_t n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (const auto& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }
  static M::SyncTaskOptions AllToasts() {
    M::SyncTaskOptions options;
    options.toast_progress = options.toast_failure = options.toast_done = true;
    return options;
  }

  std::vector<Started> started;
  DownloadCompletion pending;
};

TEST_F(SyncManagerTest, AFullSyncRunsItsNineteenStepsInOrderAndReportsEach) {
  // Two different times on two kinds, so that a step reading another kind's time would show up in
  // recent_from.
  ASSERT_TRUE(db.SetUserNoteSyncAt(u"todo_note", 500));
  ASSERT_TRUE(db.SetUserItemSyncAt(u"remind_note", 700));
  std::vector<std::pair<bool, M::eSyncStepName>> step_calls;
  int done_calls = 0;
  M::SyncTaskOptions options = AllToasts();
  options.step_callbacks.push_back(
      [&](bool ok, const M::eSyncStepName& kind) { step_calls.emplace_back(ok, kind); });
  options.done_callbacks.push_back([&] { ++done_calls; });
  manager->StartFullSync(std::move(options));
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{u"数据同步中..."});

  // The failed team-list step shows its toast and the task goes on.
  Complete(true, 9);
  // Nine successes cover indexes 0 to 8, so this failure hits index 9, SyncTeams; the nine that
  // follow bring the total to 19.
  Complete(false);
  Complete(true, 9);
  EXPECT_EQ(Kinds(),
            (std::vector<M::eSyncStepName>{
                M::SyncUserData, M::SyncUserFolders, M::SyncUserCommonNotes, M::SyncUserTodoNotes,
                M::SyncUserTodoItems, M::SyncUserRemindNotes, M::SyncUserRemindItems,
                M::SyncUserTimeAxisNotes, M::SyncUserTimeAxisItems, M::SyncTeams, M::SyncCrews,
                M::SyncTeamFolders, M::SyncTeamCommonNotes, M::SyncTeamTodoNotes,
                M::SyncTeamTodoItems, M::SyncTeamRemindNotes, M::SyncTeamRemindItems,
                M::SyncTeamTimeAxisNotes, M::SyncTeamTimeAxisItems}));
  EXPECT_EQ(started[3].recent_from, 501) << "stored sync time plus one";
  EXPECT_EQ(started[6].recent_from, 701);
  // A missing time stays 0 and is not raised to 1 by the plus one.
  EXPECT_EQ(started[2].recent_from, 0) << "never synced: every row";
  for (const Started& s : started) EXPECT_TRUE(s.team_id.empty());
  EXPECT_EQ(recorder.balloons,
            (std::vector<std::u16string>{u"数据同步中...", u"同步团队数据失败", u"数据同步完成"}));
  ASSERT_EQ(step_calls.size(), 19u);
  EXPECT_EQ(step_calls[9], std::make_pair(false, M::SyncTeams));
  // The done callback runs once for the whole task, even though one step failed.
  EXPECT_EQ(done_calls, 1);
  EXPECT_EQ(CountLines("......完成"), 19u);
  EXPECT_EQ(CountLines("同步个人时间轴事项数据......完成"), 1u);
  EXPECT_EQ(CountLines("**************所有同步任务已经完成"), 1u);
  EXPECT_EQ(manager->task_count(), 0u);
}

TEST_F(SyncManagerTest, StepNames) {
  EXPECT_EQ(M::GetStepName(M::SyncUserData), u"同步个人数据");
  EXPECT_EQ(M::GetStepName(M::SyncTeamTimeAxisItems), u"同步团队时间轴事项数据");
  EXPECT_EQ(M::GetStepName(M::SyncUserFolders), u"同步个人文件夹数据");
  // 19 and -1 lie just past either end of the kinds and both get the fallback name.
  EXPECT_EQ(M::GetStepName(19), u"未知的同步操作");
  EXPECT_EQ(M::GetStepName(-1), u"未知的同步操作");
}

TEST_F(SyncManagerTest, ATeamSyncNamesItsTeamFromTheFoldersOn) {
  manager->SyncTeam(u"t1", {});
  Complete(true, 10);
  ASSERT_EQ(started.size(), 10u);
  EXPECT_EQ(started[0].kind, M::SyncTeams);
  EXPECT_EQ(started[1].kind, M::SyncCrews);
  // Starts at index 2 because the teams and crews steps come before the steps that are bound to
  // one team.
  for (size_t i = 2; i < started.size(); ++i) EXPECT_EQ(started[i].team_id, u"t1");
  EXPECT_TRUE(recorder.balloons.empty());
  EXPECT_EQ(CountLines("......完成"), 0u) << "no progress lines without the progress toast";
}

TEST_F(SyncManagerTest, TasksWaitTheirTurnAndTheQueueCountIsLogged) {
  // Nothing else is queued, so this two-step task starts at once and the two tasks after it have
  // to wait.
  manager->SyncTeamsAndCrews({});
  manager->StartFullSync(AllToasts());
  manager->QueueCrewsSync();
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{u"数据同步中..."})
      << "toasted when queued, not when started";
  EXPECT_EQ(started.size(), 1u);
  // Ends the teams and crews steps, and with them the first task. The full sync and the crews task
  // remain, hence the 2 in the log line, and the full sync's first step is started.
  Complete(true, 2);
  EXPECT_EQ(CountLines("**************当前还有2个同步任务"), 1u);
  EXPECT_EQ(started.back().kind, M::SyncUserData);
}

TEST_F(SyncManagerTest, EqualPushedPullsBehindARunningOneAreQueuedOnce) {
  manager->PullTeamNotes(u"normal_note", u"t1");
  // The first of these three is queued behind the running pull; the other two equal the waiting
  // one and are dropped, which gives two tasks and two log lines.
  for (int i = 0; i < 3; ++i) manager->PullTeamNotes(u"normal_note", u"t1");
  EXPECT_EQ(manager->task_count(), 2u) << "the running pull does not count";
  EXPECT_EQ(CountLines("推送下拉任务已经存在"), 2u);

  // Another team, another kind, or a pull equal to a step of a full sync: queued.
  manager->PullTeamNotes(u"normal_note", u"t2");
  manager->PullTeamItems(u"todo_note", u"t1");
  manager->StartFullSync({});
  // The waiting full sync also contains this step, yet the pull is queued; only the repeat on the
  // next line is dropped.
  manager->PullUserNotes(u"todo_note");
  manager->PullUserNotes(u"todo_note");
  // The 2 from before, plus the t2 pull, the items pull, the full sync and one user pull.
  EXPECT_EQ(manager->task_count(), 6u);

  // The user-data request is never de-duplicated.
  M::SyncTaskOptions failure_only;
  failure_only.toast_failure = true;
  manager->AddPullStep({M::SyncUserData, false, {}}, failure_only, false);
  manager->AddPullStep({M::SyncUserData, false, {}}, failure_only, false);
  // Both equal requests were added: 6 + 2.
  EXPECT_EQ(manager->task_count(), 8u);
}

TEST_F(SyncManagerTest, PullsPickTheirStepByKindKey) {
  manager->PullUserNotes(u"remind_note");
  manager->PullUserItems(u"timeline_note");
  manager->PullTeamItems(u"remind_note", u"t9");
  // Ignored: normal notes have no items, unknown keys, a team pull without a team.
  manager->PullUserItems(u"normal_note");
  manager->PullUserNotes(u"other");
  manager->PullTeamNotes(u"todo_note", u"");
  manager->AddPullStep({static_cast<M::eSyncStepName>(19), false, {}}, {}, true);
  // Three completions for the three accepted pulls. Had an ignored one been queued, it would have
  // started after them and shown up in Kinds and in the task count.
  Complete(true, 3);
  EXPECT_EQ(Kinds(),
            (std::vector<M::eSyncStepName>{M::SyncUserRemindNotes, M::SyncUserTimeAxisItems,
                                           M::SyncTeamRemindItems}));
  EXPECT_EQ(started[2].team_id, u"t9");
  EXPECT_EQ(manager->task_count(), 0u);
}

TEST_F(SyncManagerTest, LoggedOutPullsQueueNothingAndOtherTasksFailEachStep) {
  logged_out = true;
  manager->PullUserNotes(u"normal_note");
  manager->PullTeamNotes(u"normal_note", u"t1");
  manager->QueueCrewsSync();
  manager->SyncTeamsAfterRemoval();
  EXPECT_EQ(manager->task_count(), 0u);
  EXPECT_TRUE(started.empty());
}

TEST_F(SyncManagerTest, AStepWithoutAStarterFailsAtOnceWithALogLine) {
  manager->SetStepStarter(M::SyncCrews, nullptr);
  std::vector<bool> results;
  M::SyncTaskOptions options;
  options.toast_failure = true;
  options.step_callbacks.push_back(
      [&](bool ok, const M::eSyncStepName&) { results.push_back(ok); });
  manager->SyncTeamsAndCrews(std::move(options));
  // Ends the teams step. The crews step then fails without parking a completion, so this single
  // call finishes the two-step task.
  Complete(true);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{u"同步成员数据失败"});
  EXPECT_EQ(CountLines("同步成员数据"), 1u) << AllLines();
  EXPECT_EQ(manager->task_count(), 0u);
}

TEST_F(SyncManagerTest, CompletionDataReachesTheWindows) {
  manager->SyncTeamsAndCrews({});
  DownloadSyncCompletedDatas data;
  data.user_changed = true;
  data.team_ids = {u"t"};
  data.crews = {{u"c", u"a"}};
  data.notes.resize(1);
  data.items.resize(1);
  // Called directly because Complete passes empty data; the copy is needed since the crews step
  // replaces pending during the call.
  auto done = pending;
  done(true, data);
  EXPECT_EQ(recorder.windows, (std::vector<std::string>{"user", "all", "contacts", "filters",
                                                        "manager", "notes", "items"}));
  recorder.windows.clear();
  Complete(true);
  EXPECT_TRUE(recorder.windows.empty()) << "an empty download changes no window";
}

TEST_F(SyncManagerTest, ResetQueuesDropsEveryTask) {
  manager->StartFullSync({});
  manager->SyncTeamsAndCrews({});
  // The running task is dropped as well, though its step never completed. Otherwise the crews task
  // below would wait behind it.
  manager->ResetQueues();
  EXPECT_EQ(manager->task_count(), 0u);
  manager->QueueCrewsSync();
  EXPECT_EQ(started.back().kind, M::SyncCrews) << "a new task starts at once";
}

}  // namespace
}  // namespace zettrapad::test
