// The push tests' recorded actions and their two fixtures: the bits on a test loop,
// the manager against the stand-in's push server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/ui/core/language_table.h"
#include "src/module/client/common_note_client.h"
#include "src/module/push/push_actions.h"
#include "src/module/push/push_manager.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/runtime/loop_fixture.h"

namespace zettrapad {
namespace {

using M = SyncManager;

// Every action, as one line, in the order asked for.
class RecordedActions : public PushActions {
 public:
  // The list is handed over and emptied under one lock, so an action added meanwhile lands either
  // in this result or in the next, not in both and not in neither.
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(calls_, {});
  }
  size_t size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_.size();
  }
  // Whether |line| was asked for, and takes it out.
  bool TakeEach(const std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removes every equal entry, not just the first, so two of the same count as one here.
    return std::erase(calls_, line) > 0;
  }

  void PullUserNotes(const std::u16string& t) override { Add("user notes " + U(t)); }
  void PullUserItems(const std::u16string& t) override { Add("user items " + U(t)); }
  void PullTeamNotes(const std::u16string& t, const std::u16string& team) override {
    Add("team notes " + U(t) + " " + U(team));
  }
  void PullTeamItems(const std::u16string& t, const std::u16string& team) override {
    Add("team items " + U(t) + " " + U(team));
  }
  // An empty team id leaves two spaces in the text: the user folders step reads "pull step
  // SyncUserFolders  failure dedupe", and expectations must be spelled that way.
  void AddPullStep(const M::SyncStep& step, M::SyncTaskOptions options, bool dedupe) override {
    Add("pull step " + Step(step.kind) + " " + U(step.team_id) + Flags(options) +
        (dedupe ? " dedupe" : ""));
  }
  void SyncTeam(const std::u16string& team, M::SyncTaskOptions options) override {
    Add("sync team " + U(team) + Flags(options));
  }
  void QueueCrewsSync() override { Add("crews"); }
  void SyncTeamsAfterRemoval() override { Add("after removal"); }
  // Steps come in the task's order and the flags in a fixed one. A step's team id is not written,
  // only whether it covers all teams, as in "task SyncTeams all failure".
  void AddSyncTask(M::SyncTask task) override {
    std::string line = "task";
    for (const auto& step : task.steps) {
      line += " " + Step(step.kind) + (step.all_teams ? " all" : "");
    }
    Add(line + (task.toast_failure ? " failure" : "") + (task.toast_progress ? " progress" : "") +
        (task.toast_done ? " done" : "") + (task.is_pushed_pull ? " pushed" : ""));
  }
  void StartFullSync(M::SyncTaskOptions options) override { Add("full sync" + Flags(options)); }
  void CatchUpAfterPushLoss() override { Add("catch up"); }
  void LogoutWithNotice(const std::u16string& notice) override { Add("logout " + U(notice)); }
  void RequestUserDataPull() override { Add("user data"); }
  void ClearSavedLogin(const std::u16string& user) override { Add("clear " + U(user)); }
  void ShowTeamNotice(int32_t kind, const std::u16string& text) override {
    Add("balloon " + std::to_string(kind) + " " + U(text));
  }
  void AddTeamDeletedNotice(const std::u16string& text) override { Add("deleted " + U(text)); }
  void AddTeamTransferredNotice(const std::u16string& team, const std::u16string& text) override {
    Add("transferred " + U(team) + " " + U(text));
  }
  void AddCrewToManagerNotice(const std::u16string& team, const std::u16string& text) override {
    Add("manager " + U(team) + " " + U(text));
  }

 private:
  static std::string U(const std::u16string& text) { return nbase::WideToUtf8(text); }
  // A kind without a name here is written as its number, so an unexpected step shows up as a
  // mismatch in the comparison.
  static std::string Step(M::eSyncStepName kind) {
    switch (kind) {
      case M::SyncUserFolders:
        return "SyncUserFolders";
      case M::SyncTeamFolders:
        return "SyncTeamFolders";
      case M::SyncTeams:
        return "SyncTeams";
      default:
        return std::to_string(kind);
    }
  }
  // Each flag brings its own leading space, so options with none set add nothing to the text.
  static std::string Flags(const M::SyncTaskOptions& o) {
    return std::string(o.toast_failure ? " failure" : "") + (o.toast_progress ? " progress" : "") +
           (o.toast_done ? " done" : "");
  }
  // Each action goes through here. The text is built before the lock is taken, and the order in
  // which calls get the lock is the order the tests compare.
  void Add(std::string line) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(line));
  }
  std::mutex mutex_;
  std::vector<std::string> calls_;
};

// An empty user id makes the session a guest, which is how the tests sign out. The three fields
// change within one update, so account, session id and guest flag stay in step.
void SignIn(const std::u16string& user_id, const std::u16string& session_id) {
  Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
    s->account_id = user_id;
    s->session_id = session_id;
    s->guest = user_id.empty();
  });
}

// Collects what is logged while it lives. The observer and the level belong to the whole process,
// so a second one inside its lifetime would end the first one's collecting when it goes.
class PushLogLines {
 public:
  PushLogLines() {
    nbase::Log::SetLevel(nbase::LV_PRO);
    nbase::Log::SetObserverForTesting([this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~PushLogLines() {
    // The observer captured this object, so it is removed before the lines and their mutex are
    // destroyed. The level then goes to LV_APP, whatever it was before.
    nbase::Log::SetObserverForTesting({});
    nbase::Log::SetLevel(nbase::LV_APP);
  }
  int Count(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    // Counts log lines that contain the text, so a line that has it twice adds one.
    for (const auto& line : lines_) n += line.find(text) != std::string::npos;
    return n;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The bits, handled on the test's UI loop without a connection.
class PushMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The actions are reached through a process-wide pointer to a member of this fixture, so
    // TearDown must clear it before the member is destroyed.
    SetPushActionsForTesting(&actions);
    // Each notice gets one short word, so a logout's reason can be read in the recorded text, such
    // as "logout password".
    ui::LanguageTable::LoadFromText(
        "STRID_RELOGIN_RECONFIRM_FORM_NOTICE_PASSWORD_CHANGED=password\n"
        "STRID_RELOGIN_RECONFIRM_FORM_NOTICE_USER_FORBIDDEN=forbidden\n"
        "STRID_RELOGIN_RECONFIRM_FORM_NOTICE_LOGINED_IN_OTHER_DEVICE=elsewhere\n"
        "STRID_RELOGIN_RECONFIRM_FORM_NOTICE_USERNALE_CHANGED=renamed\n");
    SignIn(u"me", u"session");
  }
  void TearDown() override {
    SetPushActionsForTesting(nullptr);
    SignIn(u"", u"");
    ui::LanguageTable::Clear();
  }
  // HandleMessage leaves its work on the loop, so the loop must run dry before the list is read.
  // Taking the list also empties it for the next call.
  std::vector<std::string> Handle(uint64_t cmd, std::u16string id = {}, std::u16string text = {}) {
    manager.HandleMessage({cmd, std::move(id), std::move(text)}, 0);
    loop.RunUntilIdle();
    return actions.Take();
  }

  // The loop holds the clock's address, so the clock is declared first and destroyed last.
  nbase::ManualClock clock;
  ScopedTestLoop loop{kUiThreadNumber, &clock};
  RecordedActions actions;
  PushManager manager;
};

// The 1 is made 64 bits wide before the shift, since shifting an int by 32 or more is undefined
// and the commands go up to bit 63.
uint64_t Bit(int n) { return uint64_t{1} << n; }

// The manager against the stand-in's push server. The API runs on real
// threads; the test's thread is the manager's UI thread.
class PushConnectionTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    // The server must be up before its push port can be read, and the user seeded before
    // sessions_[0] exists to sign in with. The remote is set last; the tests call Start
    // themselves.
    SeededUsersTest::SetUp();
    SetPushActionsForTesting(&actions);
    SeedUsers(1);
    SignIn(u"u1", sessions_[0]);
    manager.SetRemoteForTesting("127.0.0.1", server().push_port());
  }
  void TearDown() override {
    // The manager stops first, while the actions and the server it talks to are still there.
    manager.Stop();
    SetPushActionsForTesting(nullptr);
    SignIn(u"", u"");
    SeededUsersTest::TearDown();
  }
  standin::StandInPushServer& push() { return server().push(); }

  // Dispatches until |done| holds; false after 10 s.
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      manager.Dispatch();
      // The condition is tested after each dispatch, so it sees what that dispatch did. The wait
      // is real time, which a manual clock does not shorten.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  // Dispatches for a while, for what must not happen.
  void Settle() {
    // About 50 ms of real time. What a test then finds absent is absent within that window only.
    for (int i = 0; i < 25; ++i) {
      manager.Dispatch();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Accepted |times| in all; the catch-up each acceptance asks for is taken
  // out, for the cases that look at what follows.
  bool Registered(int times) {
    // |times| counts from the start of the test, and one registration too many fails the wait as
    // well. TakeEach stands last because it changes the list: the catch-up is taken out only once
    // the other two conditions hold.
    return Until([&] {
      return push().registrations_seen() == times && manager.HasHeartbeat() &&
             actions.TakeEach("catch up");
    });
  }

  RecordedActions actions;
  PushManager manager;
};

}  // namespace
}  // namespace zettrapad
