// Two computers of one account where one restores from its recycle bin a note
// the other typed into while it did not know of the deletion: the restored
// note is the user's, and the other's text, which lost to the deletion, is
// kept on both computers all the same (beside the restored note, in the bin).
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

class RestoreTest : public OneAccountEndToEndTest {
 protected:
  static constexpr TitledKind kNormal = {"normal", "user_normal_notes"};
  static constexpr TitledKind kTodo = {"todo", "user_todo_notes"};

  // The entry of client |n|'s bin, still waiting, that holds |text|.
  std::string WaitingEntryWith(int n, const std::string& text) {
    const std::vector<std::string> ids =
        Rows(n,
             "SELECT recycle_id FROM recycles_v1 WHERE state='wait_recover' AND "
             "instr(object_details, '" +
                 text + "') > 0");
    return ids.size() == 1 ? ids[0] : std::string();
  }
  // Client |n|'s live notes of |kind| whose title holds |title|.
  std::vector<std::string> LiveTitled(int n, const TitledKind& kind, const std::string& title) {
    return Rows(n, std::string("SELECT local_note_id FROM ") + kind.table +
                       " WHERE delete_at=0 AND instr(title, '" + title + "') > 0");
  }
  bool LiveNote1Gone(const TitledKind& kind, const std::string& on1) {
    return Rows(1, std::string("SELECT 1 FROM ") + kind.table +
                       " WHERE delete_at=0 AND local_note_id='" + on1 + "'")
        .empty();
  }
  std::vector<std::string> Waiting(int n) {
    return Rows(n,
                "SELECT operation || ' ' || why_failed FROM operations_v1 WHERE operation_state "
                "IN ('wait_sync', 'failed')");
  }
  // A note of |kind| shared by both, with a to-do item made on 0 when |item|
  // (its id on 1 in |item1|).
  void SharedNoteWithItem(const TitledKind& kind, const std::string& title, bool item,
                          std::string* on0, std::string* on1, std::string* item1) {
    SharedNoteOf(kind, title, on0, on1);
    ASSERT_FALSE(HasFatalFailure());
    if (!item) return;
    ASSERT_EQ(Ask(0, "create-item todo " + *on0 + " Item base " + title).rfind("ok", 0), 0u);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const std::vector<std::string> items =
        Rows(1, "SELECT local_item_id FROM user_todo_items WHERE delete_at=0 AND local_note_id='" +
                    *on1 + "'");
    ASSERT_EQ(items.size(), 1u) << Ask(1, "dump");
    *item1 = items[0];
  }
  // |typed| is in one waiting entry of client |side|'s bin, and nothing waits.
  void ExpectOnceInTheBinNothingWaiting(int side, const std::string& typed) {
    EXPECT_EQ(Rows(side,
                   "SELECT COUNT(*) FROM recycles_v1 WHERE state='wait_recover' AND "
                   "instr(object_details, '" +
                       typed + "') > 0"),
              std::vector<std::string>{"1"})
        << side << Report();
    EXPECT_EQ(Waiting(side), std::vector<std::string>{}) << side;
  }
};

// 0 deletes a note online (1 offline, not told: the push delivered or lost);
// 1 types into it (a normal note's text, a to-do item's text); 0 restores
// the note from its bin, once or after deleting and restoring it three times
// in a row (each step sent before the next); 1 comes online. The deletion
// wins at the service and 1's text goes into 1's bin; 0, whose restored note
// lives on, holds it in its bin too, once, with no change left waiting or
// failed on either side.
TEST_F(RestoreTest, TextTypedElsewhereIntoANoteRestoredHereIsKeptOnBoth) {
  const struct {
    const char* name;
    TitledKind kind;
    bool item;  // 1 types a to-do item's text, not the note's text
    bool push_lost;
    int restores;
  } cases[] = {
      {"text, push delivered", kNormal, false, false, 1},
      {"text, push lost", kNormal, false, true, 1},
      {"to-do item, push delivered", kTodo, true, false, 1},
      {"to-do item, push lost", kTodo, true, true, 1},
      {"text, three restores, push delivered", kNormal, false, false, 3},
      {"text, three restores, push lost", kNormal, false, true, 3},
      {"to-do item, three restores, push delivered", kTodo, true, false, 3},
      {"to-do item, three restores, push lost", kTodo, true, true, 3},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string title = "Restored" + n, typed = "Typed while deleted " + n;
    std::string on0, on1, item1;
    ASSERT_NO_FATAL_FAILURE(SharedNoteWithItem(test.kind, title, test.item, &on0, &on1, &item1));

    ASSERT_EQ(Ask(1, "offline"), "ok");
    standin_.server().push().SetNoticesLost(test.push_lost);
    std::string live = on0;
    for (int i = 0; i < test.restores; ++i) {
      ASSERT_EQ(Ask(0, std::string("delete-note ") + test.kind.kind + " " + live), "ok");
      ASSERT_EQ(Ask(0, "sync"), "ok");
      const std::string entry = WaitingEntryWith(0, title);
      ASSERT_FALSE(entry.empty()) << Report();
      ASSERT_EQ(Ask(0, "restore " + entry), "ok");
      ASSERT_EQ(Ask(0, "sync"), "ok");
      const std::vector<std::string> restored = LiveTitled(0, test.kind, title);
      ASSERT_EQ(restored.size(), 1u) << Report();
      live = restored[0];
    }
    ASSERT_EQ(Ask(1, test.item ? "edit-item todo " + item1 + " " + typed
                               : "edit-content " + on1 + " " + typed),
              "ok");
    ASSERT_EQ(Ask(1, "wait 1500"), "ok");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(Ask(1, "online"), "ok");

    EXPECT_TRUE(SettlesWithin(10,
                              [&] {
                                return LiveTitled(0, test.kind, title).size() == 1 &&
                                       LiveNote1Gone(test.kind, on1) && Waiting(0).empty() &&
                                       Waiting(1).empty() && KeptOnBoth({typed});
                              }))
        << ::testing::PrintToString(Waiting(0)) << ::testing::PrintToString(Waiting(1)) << Report();
    standin_.server().push().SetNoticesLost(false);
    // And it stays so, once in each bin.
    SettlesWithin(2, [] { return false; });
    for (int side = 0; side < 2; ++side) {
      ExpectOnceInTheBinNothingWaiting(side, typed);
      for (const std::string& balloon : Balloons(side)) {
        EXPECT_EQ(balloon.find("未能上传"), std::string::npos) << balloon;
        EXPECT_NE(balloon, "数据同步失败，请联系客服");
      }
    }
    // The restored note reached 1 too (when told).
    if (!test.push_lost) {
      EXPECT_TRUE(SettlesWithin(10, [&] { return LiveTitled(1, test.kind, title).size() == 1; }))
          << Ask(1, "dump");
    }
  }
}

// 0 deletes a note and restores it from its bin (both sent), then signs out
// and in, or is killed and started again; 1, offline meanwhile, types into
// the note it held (a normal note's text, a to-do item's text) and comes
// online while 0's push channel is not accepted yet, so the notice of 1's
// refused text reaches nobody. Once accepted, 0 catches up and keeps 1's text
// in its bin too, once, with nothing left waiting on either side.
TEST_F(RestoreTest, TextArrivingBeforeTheRestoringComputersPushIsAcceptedIsKeptOnBoth) {
  const struct {
    const char* name;
    TitledKind kind;
    bool item;     // 1 types a to-do item's text, not the note's text
    bool restart;  // 0 is killed and started again, not signed out and in
  } cases[] = {
      {"text, sign-out", kNormal, false, false},
      {"to-do item, sign-out", kTodo, true, false},
      {"text, restart", kNormal, false, true},
      {"to-do item, restart", kTodo, true, true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string title = "Again" + n, typed = "Typed while signing in " + n;
    std::string on0, on1, item1;
    ASSERT_NO_FATAL_FAILURE(SharedNoteWithItem(test.kind, title, test.item, &on0, &on1, &item1));
    ASSERT_EQ(Ask(1, "offline"), "ok");
    ASSERT_EQ(Ask(0, std::string("delete-note ") + test.kind.kind + " " + on0), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    const std::string entry = WaitingEntryWith(0, title);
    ASSERT_FALSE(entry.empty()) << Report();
    ASSERT_EQ(Ask(0, "restore " + entry), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(LiveTitled(0, test.kind, title).size(), 1u) << Report();

    standin_.server().push().SetRegistrationsHeld(true);
    if (test.restart) {
      clients_[0].Kill();
      ASSERT_NO_FATAL_FAILURE(StartAndSignIn(0, ".stderr." + n));
    } else {
      ASSERT_EQ(Ask(0, "logout"), "ok");
      ASSERT_EQ(Ask(0, std::string("login ") + kNames[0] + " pw").rfind("ok", 0), 0u);
    }
    ASSERT_EQ(Ask(1, test.item ? "edit-item todo " + item1 + " " + typed
                               : "edit-content " + on1 + " " + typed),
              "ok");
    ASSERT_EQ(Ask(1, "wait 1500"), "ok");
    ASSERT_EQ(Ask(1, "online"), "ok");
    // 1's text refused and sent into the deleted row before 0 is accepted.
    ASSERT_TRUE(SettlesWithin(10, [&] {
      return LiveNote1Gone(test.kind, on1) && Waiting(1).empty() && AnyHas(Kept(1), typed);
    })) << Report();
    standin_.server().push().SetRegistrationsHeld(false);

    EXPECT_TRUE(SettlesWithin(
        10, [&] { return Waiting(0).empty() && Waiting(1).empty() && KeptOnBoth({typed}); }))
        << ::testing::PrintToString(Waiting(0)) << ::testing::PrintToString(Waiting(1)) << Report();
    SettlesWithin(2, [] { return false; });
    for (int side = 0; side < 2; ++side) {
      ExpectOnceInTheBinNothingWaiting(side, typed);
    }
  }
}

}  // namespace
}  // namespace zettrapad::test
