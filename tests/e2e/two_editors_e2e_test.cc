// Two computers saving one normal note in turn, each save sent and fetched
// by the other before the next (the saves an editor makes at its pauses, and
// the one it makes when left): the last save wins on both, and each note's
// history holds what the saves replaced there once. Another computer's run of
// saves leaves one entry, the text it replaced; a save here over a text that
// came down keeps that text. One account on two computers, and two members
// of a team.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

struct Save {
  int client;
  const char* text;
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
};

template <class Base>
class TwoEditorsTestOf : public Base {
 protected:
  // Runs every case on a note of its own: |make| makes it with |base| and
  // syncs both, giving the note's ids on 0 and 1; |save| is the command that
  // saves a note's text, |table| the note table, |id| its id column.
  template <class Make>
  void RunCases(const Make& make, const std::string& save, const std::string& table,
                const std::string& id) {
    int round = 0;
    for (const Case& test : kCases) {
      SCOPED_TRACE(test.name);
      const std::string r = " r" + std::to_string(++round) + ".";
      std::string notes[2];
      make("Base" + r, &notes[0], &notes[1]);
      ASSERT_FALSE(this->HasFatalFailure());
      std::vector<std::string> labels = {"Base"};
      for (const Save& step : test.saves) {
        ASSERT_EQ(this->Ask(step.client, save + " " + notes[step.client] + " " + step.text + r),
                  "ok");
        ASSERT_EQ(this->Ask(step.client, "sync"), "ok");
        ASSERT_EQ(this->Ask(1 - step.client, "sync"), "ok");
        labels.push_back(step.text);
      }
      const std::string last = std::string(test.saves.back().text) + r;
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
      "edit-content", "user_normal_notes", "local_note_id");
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
      "team-edit-content normal", "team_normal_notes", "remote_note_id");
}

}  // namespace
}  // namespace zettrapad::test
