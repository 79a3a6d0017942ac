// Team to-do and time-axis notes between two headless clients and the
// stand-in: the team's creator A and its manager B, each told of the other's
// changes by push. B completes a repeating item A assigned; A makes a note
// personal; demoted, B is refused; failed completions leave one done copy at
// most.
#include <algorithm>
#include <string>
#include <vector>

#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"
#include "tests/e2e/team_e2e_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kDo[] = "/api/v1/team/todo_chunk/do";

class TeamListsEndToEndTest : public TeamEndToEndTest {
 protected:
  // The to-do items of client |n| whose body holds |text|: "done|day" each,
  // the live ones, sorted.
  std::vector<std::string> TodoItems(int n, const std::string& text) {
    std::vector<std::string> items;
    for (const TeamRow& row : Live(Items(n))) {
      if (row.kind == "todo" && row.body.find(text) != std::string::npos) {
        items.push_back(std::string(row.done ? "done|" : "open|") + row.at);
      }
    }
    std::sort(items.begin(), items.end());
    return items;
  }
  // The day after |day| ("YYYY-MM-DD").
  static std::string NextDay(const std::string& day) {
    DateIdInfo date;
    EXPECT_TRUE(ParseDateText(nbase::Utf8ToWide(day), &date)) << day;
    const DateIdInfo next = AddDaysToDate(date, 1);
    return nbase::WideToUtf8(FormatDateText(next.year, next.month, next.day));
  }
  // A to-do note of |team| made by A; its id.
  std::string TodoNote(const std::string& team) {
    return Made(0, "team-create-note todo " + team + " - L");
  }
  // An item of |note| every day from today, made by A and assigned to B;
  // its id and the day it stands at.
  std::pair<std::string, std::string> DailyForB(const std::string& note, const std::string& text) {
    const std::string id = Made(0, "team-create-daily-item " + note + " " + kUsers[1] + " " + text);
    std::string at;
    for (const TeamRow& row : Items(0)) {
      if (row.remote == id) at = row.at;
    }
    EXPECT_FALSE(at.empty()) << id;
    return {id, at};
  }
};

TEST_F(TeamListsEndToEndTest, AnAssigneeCompletesAndTheOthersFollow) {
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  // Both quiet: from here on only a push starts a download.
  ASSERT_EQ(Ask(0, "sync"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");
  const std::string note = TodoNote(team);
  const auto [item, day] = DailyForB(note, "每天");
  ASSERT_FALSE(HasFailure());

  // B, the assignee, is told by push and completes today's occurrence.
  const std::vector<std::string> open = {"open|" + day};
  ASSERT_TRUE(Await(1, [&] { return TodoItems(1, "每天") == open; })) << Ask(1, "team-dump");
  ASSERT_EQ(Ask(1, "team-complete-item " + item), "ok");
  const std::vector<std::string> done = {"done|" + day, "open|" + NextDay(day)};
  EXPECT_EQ(TodoItems(1, "每天"), done);
  // A sees the done copy and the item at its next day, by push too.
  EXPECT_TRUE(Await(0, [&] { return TodoItems(0, "每天") == done; })) << Ask(0, "team-dump");

  // A makes a time-axis note personal: it leaves the team for both.
  const std::string axis = Made(0, "team-create-note timeaxis " + team + " - Axis");
  const auto has_axis = [&](int n) {
    const std::vector<TeamRow> notes = Live(Notes(n));
    return std::any_of(notes.begin(), notes.end(),
                       [&](const TeamRow& row) { return row.remote == axis; });
  };
  ASSERT_TRUE(Await(1, [&] { return has_axis(1); })) << Ask(1, "team-dump");
  const std::string mine = Made(0, "team-to-private timeaxis " + axis);
  EXPECT_FALSE(has_axis(0));
  EXPECT_NE(Ask(0, "dump").find("\"local\":\"" + mine + "\""), std::string::npos);
  EXPECT_TRUE(Await(1, [&] { return !has_axis(1); })) << Ask(1, "team-dump");

  // Demoted, B is refused with the service's words and nothing changes.
  SetRole(kUsers[1], "team_member");
  EXPECT_EQ(Ask(1, "team-rename-note todo " + note + " B"), "error \"权限不足\"");
  const std::vector<TeamRow> notes = Live(Notes(1));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, "L");
}

// The completion meets a fault on its way; what the service applied is what
// both members end with, one done copy at most.
TEST_F(TeamListsEndToEndTest, CompletionsThroughFaultsLeaveOneDoneCopyAtMost) {
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Ask(0, "sync"), "ok");
  const std::string note = TodoNote(team);
  const std::string network = std::string("error \"") + kNetwork + "\"";
  struct Case {
    const char* text;
    standin::Fault::Kind kind;
    bool after_handler;
    int delay_ms;
    std::string answer;  // "error" alone: any failure
    bool applied;
  };
  const Case cases[] = {
      {"五百", standin::Fault::Kind::kStatus, false, 0, network, false},
      // Past the client's 30 s: the service applies it meanwhile.
      {"超时", standin::Fault::Kind::kDelay, true, 32'000, network, true},
      {"答丢", standin::Fault::Kind::kDrop, true, 0, "error", true},
      {"两次", standin::Fault::Kind::kDuplicate, false, 0, "ok", true},
  };
  std::vector<std::pair<std::string, std::string>> items;
  for (const Case& c : cases) items.push_back(DailyForB(note, c.text));
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Ask(1, "sync"), "ok");
  for (size_t n = 0; n < std::size(cases); ++n) {
    SCOPED_TRACE(cases[n].text);
    AddFault(cases[n].kind, kDo, cases[n].after_handler, cases[n].delay_ms);
    const std::string answer = Ask(1, "team-complete-item " + items[n].first);
    EXPECT_EQ(answer.substr(0, cases[n].answer.size()), cases[n].answer);
    standin_.server().ClearFaults();
    if (answer != "ok") {
      EXPECT_EQ(TodoItems(1, cases[n].text), std::vector<std::string>{"open|" + items[n].second})
          << "a failed completion writes nothing here";
    }
  }
  for (int member : {1, 0}) {
    ASSERT_EQ(Ask(member, "sync"), "ok");
    for (size_t n = 0; n < std::size(cases); ++n) {
      SCOPED_TRACE(std::string(cases[n].text) + " seen by " + std::to_string(member));
      const std::string& day = items[n].second;
      const std::vector<std::string> want =
          cases[n].applied ? std::vector<std::string>{"done|" + day, "open|" + NextDay(day)}
                           : std::vector<std::string>{"open|" + day};
      EXPECT_EQ(TodoItems(member, cases[n].text), want);
    }
  }
}

}  // namespace
}  // namespace zettrapad::test
