// Two computers of one account: changes that never need to go up (a note
// made and deleted before it reached the service), and a computer whose push
// connection was lost while it was offline. Both settle by themselves within
// seconds, leave nothing waiting or failed, tell nothing, and the next
// sign-in finds nothing to rebuild.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kRebuildLog[] = "合并上传再下载";

class UnsentAndMissedTest : public OneAccountEndToEndTest {
 protected:
  // Every row of client |n|'s operation log, waiting, sent or failed.
  std::vector<std::string> LogRows(int n) {
    return Rows(n,
                "SELECT operation || ' ' || operation_state || ' ' || why_failed FROM "
                "operations_v1");
  }
  bool Quiet() { return LogRows(0).empty() && LogRows(1).empty(); }
  bool AllOnBoth(const std::vector<std::string>& texts, const std::vector<std::string>& on0only) {
    return KeptOnBoth(texts) && std::all_of(on0only.begin(), on0only.end(),
                                            [&](auto& text) { return AnyHas(Kept(0), text); });
  }
  // Settled within 10 s and still so 2 s later: nothing in either log, the
  // texts where the user finds them, no balloon.
  void ExpectSettled(const std::vector<std::string>& on_both,
                     const std::vector<std::string>& on0only = {}) {
    const auto settled = [&] { return Quiet() && AllOnBoth(on_both, on0only); };
    EXPECT_TRUE(SettlesWithin(10, settled)) << ::testing::PrintToString(LogRows(0)) << "\n"
                                            << ::testing::PrintToString(LogRows(1)) << "\n"
                                            << Report();
    ASSERT_TRUE(RunBoth(2000));
    EXPECT_TRUE(settled()) << "not still so 2 s later\n"
                           << ::testing::PrintToString(LogRows(0)) << "\n"
                           << Report();
    for (int n = 0; n < 2; ++n) {
      std::vector<std::string> shown = Balloons(n);
      shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(
                                                     std::min(shown.size(), balloons_before_[n])));
      EXPECT_EQ(shown, std::vector<std::string>{}) << "client " << n;
    }
  }
  // From here on no balloon is expected (a sync asked for shows its own).
  void NoBalloonsFromNow() {
    for (int n = 0; n < 2; ++n) balloons_before_[n] = Balloons(n).size();
  }
  size_t balloons_before_[2] = {0, 0};
  // Client |n| signs out and in again: its log must give no cause for a copy
  // of the database and a rebuild of what waits.
  void ExpectPlainSignIn(int n) {
    ASSERT_EQ(Ask(n, "logout"), "ok");
    ASSERT_EQ(Ask(n, std::string("login ") + kNames[0] + " pw").rfind("ok", 0), 0u);
    EXPECT_EQ(LogOf(n).find(kRebuildLog), std::string::npos) << LogOf(n);
  }
  std::string IdOn1(const std::string& sql) {
    const std::vector<std::string> ids = Rows(1, sql);
    EXPECT_EQ(ids.size(), 1u) << sql << "\n" << Ask(1, "dump");
    return ids.empty() ? "" : ids[0];
  }
};

// What the user of 0 does to something that never reaches the service, and
// the texts its bin keeps afterwards (none where a folder's delete took it).
struct NeverSentCase {
  const char* name;
  bool online;
  std::function<std::vector<std::string>()> act;
};

class NeverSentTest : public UnsentAndMissedTest {
 protected:
  void RunCases(bool push_lost) {
    const std::string todo = Made(0, "create-note todo - Shared list");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(push_lost);
    const auto made = [this](const std::string& kind, const std::string& tag) {
      return [this, kind, tag] {
        const std::string note = Made(0, "create-note " + kind + " - " + tag + " note");
        std::string text = tag + " typed";
        if (kind == "normal") {
          EXPECT_EQ(Ask(0, "edit-content " + note + " " + text), "ok");
        } else {
          Made(0, "create-item " + kind + " " + note + " " + text);
        }
        EXPECT_EQ(Ask(0, "delete-note " + kind + " " + note), "ok");
        return std::vector<std::string>{text};
      };
    };
    const NeverSentCase cases[] = {
        {"a normal note made offline and deleted", false, made("normal", "Normal")},
        {"a normal note made and deleted online at once", true, made("normal", "Quick")},
        {"a to-do note made offline with an item and deleted", false, made("todo", "Todo")},
        {"a remind note made offline with an item and deleted", false, made("remind", "Remind")},
        {"a time-axis note made offline with an item and deleted", false, made("timeaxis", "Axis")},
        {"an item made offline in a to-do note and deleted", false,
         [&] {
           const std::string item = Made(0, "create-item todo " + todo + " Lone item");
           EXPECT_EQ(Ask(0, "delete-item todo " + item), "ok");
           return std::vector<std::string>{"Lone item"};
         }},
        {"a folder made offline with a note in it and deleted", false,
         [&] {
           const std::string folder = Made(0, "create-folder - Passing");
           const std::string note = Made(0, "create-note normal " + folder + " In passing");
           EXPECT_EQ(Ask(0, "edit-content " + note + " Passing text"), "ok");
           EXPECT_EQ(Ask(0, "delete-folder " + folder), "ok");
           // A folder's delete keeps no copy of its notes in the bin.
           return std::vector<std::string>{};
         }},
    };
    for (const NeverSentCase& test : cases) {
      SCOPED_TRACE(test.name);
      NoBalloonsFromNow();
      if (!test.online) {
        ASSERT_EQ(Ask(0, "offline"), "ok");
      }
      const std::vector<std::string> kept = test.act();
      ASSERT_FALSE(HasFailure());
      if (!test.online) {
        ASSERT_EQ(Ask(0, "wait 1500"), "ok");  // its uploads tried offline
        ASSERT_EQ(Ask(0, "online"), "ok");
      }
      ExpectSettled({}, kept);
      for (const std::string& text : kept) EXPECT_EQ(ServiceNotesWith(text), 0);
    }
    standin_.server().push().SetNoticesLost(false);
    ExpectPlainSignIn(0);
  }
};

TEST_F(NeverSentTest, ChangesThatNeedNoRequestAreDonePushDelivered) { RunCases(false); }
TEST_F(NeverSentTest, ChangesThatNeedNoRequestAreDonePushLost) { RunCases(true); }

// 0 is offline and changes one thing; 1 changes another and syncs; 0 comes
// back. With the push connection lost while offline (the notices sent
// meanwhile reach nobody) or kept (they arrive while 0 cannot download), 0
// has 1's change within seconds, whatever kind its own change fetched first.
class MissedWhileAwayTest : public UnsentAndMissedTest,
                            public ::testing::WithParamInterface<std::tuple<int, bool>> {
 protected:
  struct Shared {
    std::string note0, note1, folder0;
    std::string todo0, todo_item1, remind0, remind_item1;
  };
  void MakeShared(Shared* s) {
    SharedNote("Base text", &s->note0, &s->note1);
    s->folder0 = Made(0, "create-folder - Away");
    s->todo0 = Made(0, "create-note todo - Away list");
    Made(0, "create-item todo " + s->todo0 + " Todo base");
    s->remind0 = Made(0, "create-note remind - Away reminders");
    Made(0, "create-item remind " + s->remind0 + " Remind base");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    s->todo_item1 =
        IdOn1("SELECT local_item_id FROM user_todo_items WHERE instr(body, 'Todo base') > 0");
    s->remind_item1 =
        IdOn1("SELECT local_item_id FROM user_remind_items WHERE instr(body, 'Remind base') > 0");
  }

  struct Case {
    const char* name;
    // 0's change offline, and 1's; the texts each typed.
    std::function<std::string(MissedWhileAwayTest&, const Shared&)> on0, on1;
  };
  void Run(const Case& test, bool channel_lost) {
    Shared s;
    ASSERT_NO_FATAL_FAILURE(MakeShared(&s));
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Ask(0, "offline"), "ok");
    NoBalloonsFromNow();
    if (channel_lost) {
      ASSERT_EQ(Ask(0, "push-down"), "ok");
    }
    const std::string typed0 = test.on0(*this, s);
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");  // its upload tried offline
    const std::string typed1 = test.on1(*this, s);
    ASSERT_EQ(Ask(1, "sync"), "ok");
    balloons_before_[1] = Balloons(1).size();
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");  // notices that came, came while offline
    ASSERT_EQ(Ask(0, "online"), "ok");
    if (channel_lost) {
      ASSERT_EQ(Ask(0, "push-up"), "ok");
    }
    std::vector<std::string> texts{typed1};
    if (!typed0.empty()) texts.push_back(typed0);
    ExpectSettled(texts);
    ExpectPlainSignIn(0);
  }
  static std::vector<Case> Cases() {
    const auto item_text = [](const char* kind, const char* text) {
      return [kind, text](MissedWhileAwayTest& t, const Shared& s) {
        const std::string& item = std::string(kind) == "todo" ? s.todo_item1 : s.remind_item1;
        EXPECT_EQ(t.Ask(1, std::string("edit-item ") + kind + " " + item + " " + text), "ok");
        return std::string(text);
      };
    };
    const auto note_text = [](MissedWhileAwayTest& t, const Shared& s) {
      EXPECT_EQ(t.Ask(1, "edit-content " + s.note1 + " Their text"), "ok");
      return std::string("Their text");
    };
    const auto move = [](const char* kind, std::string Shared::*note) {
      return [kind, note](MissedWhileAwayTest& t, const Shared& s) {
        EXPECT_EQ(t.Ask(0, std::string("move-note ") + kind + " " + s.*note + " " + s.folder0),
                  "ok");
        return std::string();
      };
    };
    return {
        {"1's to-do item text while 0 renamed a note",
         [](MissedWhileAwayTest& t, const Shared& s) {
           EXPECT_EQ(t.Ask(0, "edit-note normal " + s.note0 + " Renamed away"), "ok");
           return std::string("Renamed away");
         },
         item_text("todo", "Their todo text")},
        {"1's remind item text while 0 typed into a normal note",
         [](MissedWhileAwayTest& t, const Shared& s) {
           EXPECT_EQ(t.Ask(0, "edit-content " + s.note0 + " My away text"), "ok");
           return std::string("My away text");
         },
         item_text("remind", "Their remind text")},
        {"1's text of a note 0 moved", move("normal", &Shared::note0), note_text},
        {"1's item of a to-do note 0 moved", move("todo", &Shared::todo0),
         item_text("todo", "Their moved todo")},
        {"1's item of a remind note 0 moved", move("remind", &Shared::remind0),
         item_text("remind", "Their moved remind")},
    };
  }
};

// 0 stays online, with nothing of its own to send, while its push connection
// is lost and 1 changes items of each kind with items, a note's text and a
// folder's name: once the connection is back, 0 has them all.
TEST_F(MissedWhileAwayTest, AChannelBackAfterALossBringsEveryKind) {
  Shared s;
  ASSERT_NO_FATAL_FAILURE(MakeShared(&s));
  NoBalloonsFromNow();
  ASSERT_EQ(Ask(0, "push-down"), "ok");
  ASSERT_EQ(Ask(1, "edit-item todo " + s.todo_item1 + " Missed todo"), "ok");
  ASSERT_EQ(Ask(1, "edit-item remind " + s.remind_item1 + " Missed remind"), "ok");
  ASSERT_EQ(Ask(1, "edit-content " + s.note1 + " Missed text"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");
  balloons_before_[1] = Balloons(1).size();
  ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  ASSERT_EQ(Ask(0, "push-up"), "ok");
  ExpectSettled({"Missed todo", "Missed remind", "Missed text"});
}

// One case, the push connection lost while offline or kept.
TEST_P(MissedWhileAwayTest, TheOthersChangeArrives) {
  const auto [index, channel_lost] = GetParam();
  const Case test = Cases()[static_cast<size_t>(index)];
  SCOPED_TRACE(test.name);
  Run(test, channel_lost);
}

INSTANTIATE_TEST_SUITE_P(EachShape, MissedWhileAwayTest,
                         ::testing::Combine(::testing::Range(0, 5), ::testing::Bool()),
                         [](const auto& info) {
                           return "Shape" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "ChannelLost" : "ChannelKept");
                         });

}  // namespace
}  // namespace zettrapad::test
