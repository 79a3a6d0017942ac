// Two computers saving one normal note in turn, each save sent and fetched
// by the other before the next (the saves an editor makes at its pauses, and
// the one it makes when left): the last save wins on both, and each note's
// history holds what the saves replaced there once. Another computer's run of
// saves leaves one entry, the text it replaced; a save here over a text that
// came down keeps that text, also one not fetched before the save here; an
// edit that stood minutes before the next is kept as one entry. A
// save held on its way to the service while the other computer's save reaches
// it arrives last and wins on both. One account on two computers, and two
// members of a team.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

struct Save {
  int client;
  const char* text;
  // Held at the service until the next save has reached it.
  bool held = false;
  // Not fetched by the other before its next save (its push lost, as to a
  // computer offline for it; the save goes up while another download waits).
  bool unseen = false;
  // Minutes the service's clock moves on before the save: another edit,
  // not a pause save of the one before.
  int minutes_later = 0;
};
struct Case {
  const char* name;
  std::vector<Save> saves;
  // The texts each client's history of the note holds, once each.
  std::vector<std::string> history[2];
};

const Case kCases[] = {
    {"four saves of one edit on one",
     {{1, "One a"}, {1, "One b"}, {1, "One c"}, {1, "One d"}},
     {{"Base"}, {}}},
    {"zero's save came down before one saved over it",
     {{0, "Zero a"}, {1, "One a"}},
     {{"Zero a"}, {"Base", "Zero a"}}},
    {"three saves on one, then zero saves over the last",
     {{1, "One a"}, {1, "One b"}, {1, "One c"}, {0, "Zero a"}},
     {{"Base", "One c"}, {"One c"}}},
    {"one saved before it fetched zero's save",
     {{0, "Zero a", false, true}, {1, "One a"}},
     {{"Zero a"}, {"Zero a"}}},
    // Two saves in flight from one base: the service takes a text without the
    // one it was made on and answers nothing of what it replaced, so the
    // computer whose save it took last never sees the other's; the other
    // keeps its own text, replaced by the download, once.
    {"zero's save held while one's reaches the service",
     {{0, "Zero a", true}, {1, "One a"}},
     {{}, {"One a"}}},
    {"one's save held while zero's reaches the service",
     {{1, "One a", true}, {0, "Zero a"}},
     {{"Zero a"}, {}}},
    // Each edit that stood minutes before the next came is one entry, as on
    // the computer that made them; the pause saves within one are not.
    {"three edits on one minutes apart, the second saved twice",
     {{1, "One a", false, false, 3},
      {1, "One b", false, false, 3},
      {1, "One b2"},
      {1, "One c", false, false, 3}},
     {{"Base", "One a", "One b2"}, {}}},
};

template <class Base>
class TwoEditorsTestOf : public Base {
 protected:
  // Runs every case on a note of its own: |make| makes it with |base| and
  // syncs both, giving the note's ids on 0 and 1; |save| is the command that
  // saves a note's text, |path| the request that sends it, |table| the note
  // table, |id| its id column.
  template <class Make>
  void RunCases(const Make& make, const std::string& save, const std::string& path,
                const std::string& table, const std::string& id) {
    int round = 0;
    int64_t clock_offset = 0;
    for (const Case& test : kCases) {
      SCOPED_TRACE(test.name);
      const std::string r = " r" + std::to_string(++round) + ".";
      std::string notes[2];
      make("Base" + r, &notes[0], &notes[1]);
      ASSERT_FALSE(this->HasFatalFailure());
      std::vector<std::string> labels = {"Base"};
      std::thread held;
      std::string held_saved, held_ran = "ok";
      for (const Save& step : test.saves) {
        const std::string line = save + " " + notes[step.client] + " " + step.text + r;
        labels.push_back(step.text);
        if (step.held) {
          // The client runs on a thread of its own until its request is
          // held, and answers nothing then until the hold ends (a team save
          // waits for its answer, a personal one goes with the loop).
          this->AddFault(standin::Fault::Kind::kDelay, path, false, 600'000);
          held = std::thread([&, client = step.client, line] {
            held_saved = this->Ask(client, line);
            for (int tries = 0;
                 tries < 400 && held_ran == "ok" && this->standin_.server().PendingFaults() > 0;
                 ++tries) {
              held_ran = this->Ask(client, "wait 50");
            }
          });
          const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(25);
          while (this->standin_.server().PendingFaults() > 0 &&
                 std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
          if (this->standin_.server().PendingFaults() > 0) {
            this->standin_.server().EndDelays();
            held.join();
            FAIL() << "the save never reached the service";
          }
          continue;
        }
        if (step.minutes_later > 0) {
          clock_offset += step.minutes_later * 60;
          this->standin_.server().SetClockOffset(clock_offset);
        }
        if (step.unseen) this->standin_.server().push().SetNoticesLost(true);
        const std::string saved = this->Ask(step.client, line);
        const std::string synced = this->Ask(step.client, "sync");
        this->standin_.server().push().SetNoticesLost(false);
        if (step.unseen) {
          ASSERT_EQ(saved, "ok");
          ASSERT_EQ(synced, "ok");
          continue;
        }
        if (held.joinable()) {
          this->standin_.server().EndDelays();
          held.join();
          ASSERT_EQ(held_saved, "ok");
          ASSERT_EQ(held_ran, "ok");
        }
        ASSERT_EQ(saved, "ok");
        ASSERT_EQ(synced, "ok");
        ASSERT_EQ(this->Ask(1 - step.client, "sync"), "ok");
        ASSERT_EQ(this->Ask(step.client, "sync"), "ok");
      }
      // The held save arrives last.
      const auto held_save = std::find_if(test.saves.begin(), test.saves.end(),
                                          [](const Save& step) { return step.held; });
      const std::string last =
          std::string(held_save != test.saves.end() ? held_save->text : test.saves.back().text) + r;
      for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const std::vector<std::string> body = ParseRows(this->Ask(
            n, "rows SELECT body FROM " + table + " WHERE " + id + "='" + notes[n] + "'"));
        ASSERT_EQ(body.size(), 1u);
        EXPECT_NE(body[0].find(last), std::string::npos) << body[0];
        // Each backup named by the text it holds.
        std::vector<std::string> held;
        for (const std::string& backup :
             ParseRows(this->Ask(n,
                                 "rows SELECT object_details FROM backups_v1 WHERE "
                                 "belong_note_id='" +
                                     notes[n] + "'"))) {
          std::string name = "? " + backup;
          for (const std::string& label : labels) {
            if (backup.find(label + r) != std::string::npos) name = label;
          }
          held.push_back(name);
        }
        std::vector<std::string> expected = test.history[n];
        std::sort(held.begin(), held.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected);
      }
    }
  }
};

class TwoEditorsTest : public TwoEditorsTestOf<OneAccountEndToEndTest> {};
class TeamTwoEditorsTest : public TwoEditorsTestOf<TeamEndToEndTest> {};

TEST_F(TwoEditorsTest, SavesInTurnKeepWhatTheyReplacedOnceOnEach) {
  int made = 0;
  RunCases(
      [&](const std::string& base, std::string* on0, std::string* on1) {
        const std::string title = "Shared" + std::to_string(++made);
        *on0 = Made(0, "create-note normal - " + title);
        ASSERT_EQ(Ask(0, "edit-content " + *on0 + " " + base), "ok");
        ASSERT_EQ(Ask(0, "sync"), "ok");
        ASSERT_EQ(Ask(1, "sync"), "ok");
        const std::vector<std::string> ids = LiveNotes(1, title);
        ASSERT_EQ(ids.size(), 1u) << Ask(1, "dump");
        *on1 = ids[0];
      },
      "edit-content", "/api/v1/user/common_note/modify_content", "user_normal_notes",
      "local_note_id");
}

TEST_F(TeamTwoEditorsTest, SavesInTurnKeepWhatTheyReplacedOnceOnEach) {
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  RunCases(
      [&](const std::string& base, std::string* on0, std::string* on1) {
        *on0 = Made(0, "team-create-note normal " + team + " - Team");
        ASSERT_EQ(Ask(0, "team-edit-content normal " + *on0 + " " + base), "ok");
        ASSERT_EQ(Ask(0, "sync"), "ok");
        ASSERT_EQ(Ask(1, "sync"), "ok");
        *on1 = *on0;
      },
      "team-edit-content normal", "/api/v1/team/common_note/modify_content", "team_normal_notes",
      "remote_note_id");
}

}  // namespace
}  // namespace zettrapad::test
