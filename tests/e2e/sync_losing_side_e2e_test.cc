// Two computers of one account where a deletion or a later save on one wins
// over what the other typed meanwhile: the rule stands (deletion wins, the last
// save wins), and the losing text is kept on both computers, live, in the
// recycle bin or in the note's history, within seconds and without anyone
// asking for a sync; with the push that tells of the winning change delivered
// and with it lost.
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

constexpr TitledKind kNormal = {"normal", "user_normal_notes"};
constexpr TitledKind kTodo = {"todo", "user_todo_notes"};

// What the other computer types: a normal note's text, a to-do note's title;
// with the push that tells of the winning change delivered and lost.
struct Typing {
  const char* name;
  TitledKind kind;
  const char* command;
  bool push_lost;
};
constexpr Typing kTypings[] = {
    {"text, push delivered", kNormal, "edit-content", false},
    {"text, push lost", kNormal, "edit-content", true},
    {"title, push delivered", kTodo, "edit-note todo", false},
    {"title, push lost", kTodo, "edit-note todo", true},
};

class LosingSideTest : public OneAccountEndToEndTest {
 protected:
  std::vector<std::string> LiveNote(int n, const TitledKind& kind, const std::string& local_id) {
    return Rows(n, std::string("SELECT local_note_id FROM ") + kind.table +
                       " WHERE delete_at=0 AND local_note_id='" + local_id + "'");
  }
  // The note |title| deleted everywhere and |typed| kept on both, with no
  // change given up on either.
  void ExpectNoteGoneWithItemKept(const TitledKind& kind, const std::string& title,
                                  const std::string& on0, const std::string& on1,
                                  const std::string& typed) {
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith(title) == 0 && LiveNote(0, kind, on0).empty() &&
             LiveNote(1, kind, on1).empty() && KeptOnBoth({typed});
    })) << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
  }
};

// 0 deletes a note offline; 1 then types into it (a normal note's text, a
// to-do note's title) and syncs; 0 comes online. The deletion wins on the
// service; 1's text is in the bin of both (or still live on 1 while the push
// of the deletion is lost).
TEST_F(LosingSideTest, ATextTypedIntoANoteDeletedOfflineElsewhereIsKeptOnBoth) {
  int round = 0;
  for (const Typing& test : kTypings) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string title = "Shared" + n, typed = "Typed on one " + n;
    std::string on0, on1;
    SharedNoteOf(test.kind, title, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, std::string("delete-note ") + test.kind.kind + " " + on0), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    ASSERT_EQ(Ask(1, std::string(test.command) + " " + on1 + " " + typed), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(0, "online"), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith(title) == 0 && LiveNote(0, test.kind, on0).empty() &&
             (test.push_lost || LiveNote(1, test.kind, on1).empty()) && KeptOnBoth({typed});
    })) << Report();
    standin_.server().push().SetNoticesLost(false);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 0 deletes offline a remind or to-do note, or one item of it; 1 then types
// into that item and syncs; 0 comes online. The deletion wins on the service;
// 1's text is kept on both (the bin, the note's history, or still live on 1
// while the push of the deletion is lost).
TEST_F(LosingSideTest, AnItemTypedIntoWhatWasDeletedOfflineElsewhereIsKeptOnBoth) {
  constexpr TitledKind kRemind = {"remind", "user_remind_notes"};
  const struct {
    const char* name;
    TitledKind kind;
    const char* items;  // the kind's item table
    bool item_deleted;  // 0 deletes the item, not the note
    bool push_lost;
  } cases[] = {
      {"remind note, push delivered", kRemind, "user_remind_items", false, false},
      {"remind note, push lost", kRemind, "user_remind_items", false, true},
      {"to-do note, push delivered", kTodo, "user_todo_items", false, false},
      {"to-do note, push lost", kTodo, "user_todo_items", false, true},
      {"remind item, push delivered", kRemind, "user_remind_items", true, false},
      {"remind item, push lost", kRemind, "user_remind_items", true, true},
      {"to-do item, push delivered", kTodo, "user_todo_items", true, false},
      {"to-do item, push lost", kTodo, "user_todo_items", true, true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string base = "Item base " + n, typed = "Typed on one " + n;
    std::string on0, on1, item0, item1;
    SharedItemOf(test.kind, test.items, "Shared" + n, base, &on0, &on1, &item0, &item1);
    ASSERT_FALSE(HasFatalFailure());
    const std::string live_item = std::string("SELECT local_item_id FROM ") + test.items +
                                  " WHERE delete_at=0 AND instr(body, '" + base + "') > 0";

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, test.item_deleted ? std::string("delete-item ") + test.kind.kind + " " + item0
                                       : std::string("delete-note ") + test.kind.kind + " " + on0),
              "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    ASSERT_EQ(Ask(1, std::string("edit-item ") + test.kind.kind + " " + item1 + " " + typed), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(0, "online"), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceItemsWith(typed) == 0 && Rows(0, live_item).empty() &&
             (test.push_lost || Rows(1, live_item).empty()) && KeptOnBoth({typed});
    })) << Report();
    standin_.server().push().SetNoticesLost(false);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    // In one entry of 0's bin, 2 s later too: restoring every entry gives the
    // text once.
    SettlesWithin(2, [] { return false; });
    EXPECT_EQ(Rows(0,
                   "SELECT operation FROM recycles_v1 WHERE state='wait_recover' AND "
                   "instr(object_details, '" +
                       typed + "') > 0")
                  .size(),
              1u)
        << Report();
  }
}

// 0 saves a note before 1's later save of it reached 0 (1's push delivered
// and not yet handled, or lost): 0's save goes last and wins, and 1's text or
// title is in the note's history on both.
TEST_F(LosingSideTest, ATextSavedBeforeTheOthersSaveArrivedKeepsTheOthersOnBoth) {
  int round = 0;
  for (const Typing& test : kTypings) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string of0 = "Zero " + n, of1 = "One " + n;
    std::string on0, on1;
    SharedNoteOf(test.kind, "Shared" + n, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());

    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(1, std::string(test.command) + " " + on1 + " " + of1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(Ask(0, std::string(test.command) + " " + on0 + " " + of0), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith(of0) == 1 && ServiceNotesWith(of1) == 0 && KeptOnBoth({of0, of1});
    })) << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// The same for an item's text: a to-do item's, a remind item's.
TEST_F(LosingSideTest, AnItemTextSavedBeforeTheOthersSaveArrivedKeepsTheOthersOnBoth) {
  const struct {
    const char* name;
    TitledKind kind;
    const char* table;
    bool push_lost;
  } cases[] = {
      {"to-do item, push delivered", kTodo, "user_todo_items", false},
      {"to-do item, push lost", kTodo, "user_todo_items", true},
      {"remind item, push delivered", {"remind", "user_remind_notes"}, "user_remind_items", false},
      {"remind item, push lost", {"remind", "user_remind_notes"}, "user_remind_items", true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string base = "Item base " + n, of0 = "Item zero " + n, of1 = "Item one " + n;
    std::string on0, on1, item0, item1;
    SharedItemOf(test.kind, test.table, "Shared" + n, base, &on0, &on1, &item0, &item1);
    ASSERT_FALSE(HasFatalFailure());

    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(1, std::string("edit-item ") + test.kind.kind + " " + item1 + " " + of1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(Ask(0, std::string("edit-item ") + test.kind.kind + " " + item0 + " " + of0), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceItemsWith(of0) == 1 && ServiceItemsWith(of1) == 0 && KeptOnBoth({of0, of1});
    })) << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 0 deletes an item the service holds; its delete is held at the service
// while 1 changes that item's text and syncs, so that 0 never saw that text
// before its delete took it. 1's text is kept on both: in 0's bin, in the
// note's history on 1.
TEST_F(LosingSideTest, AnItemDeletedWhileTheOtherSavedItsTextKeepsThatTextOnBoth) {
  constexpr TitledKind kRemind = {"remind", "user_remind_notes"};
  constexpr TitledKind kTimeAxis = {"timeaxis", "user_timeaxis_notes"};
  const struct {
    const char* name;
    TitledKind kind;
    const char* items;
    const char* delete_path;
    bool push_lost;
  } cases[] = {
      {"to-do item, push delivered", kTodo, "user_todo_items", "/api/v1/user/todo_chunks/delete",
       false},
      {"to-do item, push lost", kTodo, "user_todo_items", "/api/v1/user/todo_chunks/delete", true},
      {"remind item, push delivered", kRemind, "user_remind_items",
       "/api/v1/user/remind_chunks/delete", false},
      {"remind item, push lost", kRemind, "user_remind_items", "/api/v1/user/remind_chunks/delete",
       true},
      {"time-axis item, push delivered", kTimeAxis, "user_timeaxis_items",
       "/api/v1/user/timeline_chunks/delete", false},
      {"time-axis item, push lost", kTimeAxis, "user_timeaxis_items",
       "/api/v1/user/timeline_chunks/delete", true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string base = "Held base " + n, typed = "Saved meanwhile " + n;
    std::string on0, on1, item0, item1;
    SharedItemOf(test.kind, test.items, "Held" + n, base, &on0, &on1, &item0, &item1);
    ASSERT_FALSE(HasFatalFailure());

    // Held until the test lets it go; the bound only guards a hang.
    AddFault(standin::Fault::Kind::kDelay, test.delete_path, false, 600'000);
    ASSERT_EQ(Ask(0, std::string("delete-item ") + test.kind.kind + " " + item0), "ok");
    // 0 runs on a thread of its own until its delete is held, and answers no
    // command then until the delay ends.
    std::string ran = "ok";
    std::thread held([&] {
      for (int tries = 0; tries < 400 && ran == "ok" && standin_.server().PendingFaults() > 0;
           ++tries) {
        ran = Ask(0, "wait 50");
      }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    while (standin_.server().PendingFaults() > 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const bool reached = standin_.server().PendingFaults() == 0;
    std::string edited, synced;
    if (reached) {
      standin_.server().push().SetNoticesLost(test.push_lost);
      edited = Ask(1, std::string("edit-item ") + test.kind.kind + " " + item1 + " " + typed);
      synced = Ask(1, "sync");
    }
    standin_.server().EndDelays();
    held.join();
    ASSERT_TRUE(reached) << "the delete never reached the service";
    ASSERT_EQ(ran, "ok");
    ASSERT_EQ(edited, "ok");
    ASSERT_EQ(synced, "ok");

    const auto live = [&](int n, const std::string& item) {
      return !Rows(n, std::string("SELECT local_item_id FROM ") + test.items +
                          " WHERE delete_at=0 AND local_item_id='" + item + "'")
                  .empty();
    };
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceItemsWith(typed) == 0 && !live(0, item0) &&
             (test.push_lost || !live(1, item1)) && KeptOnBoth({typed});
    })) << Report();
    standin_.server().push().SetNoticesLost(false);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 0 changes a note offline (its text, a to-do note's title, a new item of a
// to-do or remind note, or such an item's text) while 1 deletes it online:
// the deletion wins, and 0's change is in 0's bin and in 1's, once each, in
// the note's own entry (so restoring the note brings the item). So too when 1
// deletes only the item 0 types into, the note staying: 0's text is in the
// item's entry of each bin. That change is settled: no row given up, no word
// that changes did not go, nothing for the next sign-in to build again. Also
// when 1's ids of the items are its own (it restored the note from its bin).
TEST_F(LosingSideTest, AChangeOfANoteDeletedElsewhereWhoseTextIsKeptIsSettled) {
  constexpr TitledKind kRemind = {"remind", "user_remind_notes"};
  constexpr TitledKind kTimeAxis = {"timeaxis", "user_timeaxis_notes"};
  const struct {
    const char* name;
    TitledKind kind;
    const char* command;  // what 0 types offline
    bool push_lost;
    const char* items = nullptr;  // the kind's item table: 0 types into an item of it
    bool item_deleted = false;    // 1 deletes that item, not the note
    bool online = false;          // 0 types online, after the deletion whose push it lost
    bool restored_there = false;  // 1 deleted the note and restored it first
  } cases[] = {
      {"text, push delivered", kNormal, "edit-content", false},
      {"text, push lost", kNormal, "edit-content", true},
      {"title, push delivered", kTodo, "edit-note todo", false},
      {"title, push lost", kTodo, "edit-note todo", true},
      {"new to-do item, push delivered", kTodo, "create-item todo", false},
      {"new to-do item, push lost", kTodo, "create-item todo", true},
      {"new remind item, push delivered", kRemind, "create-item remind", false},
      {"new remind item, push lost", kRemind, "create-item remind", true},
      {"to-do item's text, push delivered", kTodo, "edit-item todo", false, "user_todo_items"},
      {"to-do item's text, push lost", kTodo, "edit-item todo", true, "user_todo_items"},
      {"remind item's text, push delivered", kRemind, "edit-item remind", false,
       "user_remind_items"},
      {"remind item's text, push lost", kRemind, "edit-item remind", true, "user_remind_items"},
      {"deleted to-do item's text, push delivered", kTodo, "edit-item todo", false,
       "user_todo_items", true},
      {"deleted to-do item's text, push lost", kTodo, "edit-item todo", true, "user_todo_items",
       true},
      {"deleted remind item's text, push delivered", kRemind, "edit-item remind", false,
       "user_remind_items", true},
      {"deleted remind item's text, push lost", kRemind, "edit-item remind", true,
       "user_remind_items", true},
      {"deleted time-axis item's text, push delivered", kTimeAxis, "edit-item timeaxis", false,
       "user_timeaxis_items", true},
      {"deleted time-axis item's text, push lost", kTimeAxis, "edit-item timeaxis", true,
       "user_timeaxis_items", true},
      {"deleted to-do item's text typed online", kTodo, "edit-item todo", true, "user_todo_items",
       true, true},
      {"deleted remind item's text typed online", kRemind, "edit-item remind", true,
       "user_remind_items", true, true},
      {"deleted to-do item's text, restored there", kTodo, "edit-item todo", false,
       "user_todo_items", true, false, true},
      {"deleted remind item's text, restored there", kRemind, "edit-item remind", false,
       "user_remind_items", true, false, true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string typed = "Typed offline " + n;
    std::string on0, on1, item0, item1;
    if (test.items) {
      SharedItemOf(test.kind, test.items, "Shared" + n, "Item base " + n, &on0, &on1, &item0,
                   &item1);
    } else {
      SharedNoteOf(test.kind, "Shared" + n, &on0, &on1);
    }
    ASSERT_FALSE(HasFatalFailure());
    if (test.restored_there) {
      ASSERT_EQ(Ask(1, std::string("delete-note ") + test.kind.kind + " " + on1), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      const std::vector<std::string> entry =
          Rows(1,
               "SELECT recycle_id FROM recycles_v1 WHERE state='wait_recover' AND "
               "instr(object_details, 'Item base " +
                   n + "') > 0");
      ASSERT_EQ(entry.size(), 1u) << Report();
      ASSERT_EQ(Ask(1, "restore " + entry[0]), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      ASSERT_EQ(Ask(0, "sync"), "ok");
      for (int side = 0; side < 2; ++side) {
        const std::vector<std::string> ids = Rows(
            side, std::string("SELECT local_item_id || ' ' || local_note_id || ' ' || "
                              "remote_item_id FROM ") +
                      test.items + " WHERE delete_at=0 AND instr(body, 'Item base " + n + "') > 0");
        ASSERT_EQ(ids.size(), 1u) << Report();
        std::istringstream words(ids[0]);
        std::string remote;
        words >> (side == 0 ? item0 : item1) >> (side == 0 ? on0 : on1) >> remote;
        // The restore gave 1's items ids of its own.
        if (side == 1) {
          ASSERT_NE(item1, remote);
        }
      }
    }

    const std::string type =
        std::string(test.command) + " " + (test.items ? item0 : on0) + " " + typed;
    if (!test.online) {
      ASSERT_EQ(Ask(0, "offline"), "ok");
      ASSERT_EQ(Ask(0, type).rfind("ok", 0), 0u);
      ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    }

    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(1, test.item_deleted ? std::string("delete-item ") + test.kind.kind + " " + item1
                                       : std::string("delete-note ") + test.kind.kind + " " + on1),
              "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(Ask(0, test.online ? type : "online").rfind("ok", 0), 0u);

    // What 1 deleted is gone on both; a note whose item went stays.
    const auto deleted_on = [&](int side) {
      if (!test.item_deleted) {
        return LiveNote(side, test.kind, side == 0 ? on0 : on1).empty();
      }
      return Rows(side, std::string("SELECT 1 FROM ") + test.items +
                            " WHERE delete_at=0 AND local_item_id='" + (side == 0 ? item0 : item1) +
                            "'")
                 .empty() &&
             LiveNote(side, test.kind, side == 0 ? on0 : on1).size() == 1;
    };
    const std::string waiting =
        "SELECT operation || ' ' || why_failed FROM operations_v1 WHERE operation_state IN "
        "('wait_sync', 'failed')";
    EXPECT_TRUE(SettlesWithin(
        10,
        [&] {
          return deleted_on(0) &&
                 AnyHas(
                     Rows(0, "SELECT object_details FROM recycles_v1 WHERE state='wait_recover'"),
                     typed) &&
                 Rows(0, waiting).empty() && deleted_on(1) && KeptOnBoth({typed});
        }))
        << ::testing::PrintToString(Rows(0, waiting)) << Report();
    // And it stays so, once in each bin: the deleted row that holds 0's text
    // comes back to 0 too.
    SettlesWithin(2, [] { return false; });
    const std::string entry =
        std::string("recycle_user_") + test.kind.kind + (test.item_deleted ? "_items" : "_note");
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(Rows(side,
                     "SELECT operation FROM recycles_v1 WHERE state='wait_recover' AND "
                     "instr(object_details, '" +
                         typed + "') > 0"),
                std::vector<std::string>{entry})
          << side << Report();
    }
    EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
    for (int side = 0; side < 2; ++side) {
      for (const std::string& balloon : Balloons(side)) {
        EXPECT_EQ(balloon.find("未能上传"), std::string::npos) << balloon;
        EXPECT_NE(balloon, "数据同步失败，请联系客服");
      }
    }
  }
}

// 0 types offline into an item that 1 deletes online, and then 1 deletes the
// folder its note lies in, which takes the note with no bin entry of it: 0's
// text is in 1's bin all the same, beside 1's entry of that item.
TEST_F(LosingSideTest, AnItemsTextTypedIntoWhatAFolderTookElsewhereIsKeptOnBoth) {
  int round = 0;
  for (const bool push_lost : {false, true}) {
    SCOPED_TRACE(push_lost ? "push lost" : "push delivered");
    const std::string n = std::to_string(++round);
    const std::string box = "Shelf" + n, typed = "Typed into the shelf " + n;
    std::string on0, on1, item0, item1;
    SharedItemOf(kTodo, "user_todo_items", "Shelved" + n, "Item base " + n, &on0, &on1, &item0,
                 &item1);
    ASSERT_FALSE(HasFatalFailure());
    const std::string box1 = Made(1, "create-folder - " + box);
    ASSERT_EQ(Ask(1, "move-note todo " + on1 + " " + box1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, "edit-item todo " + item0 + " " + typed), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    standin_.server().push().SetNoticesLost(push_lost);
    ASSERT_EQ(Ask(1, "delete-item todo " + item1), "ok");
    ASSERT_EQ(Ask(1, "delete-folder " + box1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(Ask(0, "online"), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return LiveNote(0, kTodo, on0).empty() && LiveNote(1, kTodo, on1).empty() &&
             ServiceItemsWith(typed) == 0 && KeptOnBoth({typed});
    })) << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// The item kinds of the cases below, with their tables.
struct ItemKindCase {
  TitledKind kind;
  const char* items;
};
constexpr ItemKindCase kTodoItems = {kTodo, "user_todo_items"};
constexpr ItemKindCase kRemindItems = {{"remind", "user_remind_notes"}, "user_remind_items"};
constexpr ItemKindCase kTimeAxisItems = {{"timeaxis", "user_timeaxis_notes"},
                                         "user_timeaxis_items"};
// Each list kind with the call that deletes its note.
constexpr struct {
  ItemKindCase kind;
  const char* delete_path;
} kListNoteDeletes[] = {
    {kRemindItems, "/api/v1/user/remind_note/delete"},
    {kTodoItems, "/api/v1/user/todo_note/delete"},
    {kTimeAxisItems, "/api/v1/user/timeline_note/delete"},
};

// 1, offline, moves a list note into another folder, deletes the folder it
// was in and then the note. The move never goes up, so the folder's delete
// takes the note at the service, which keeps the items live, and 1 drops its
// row of the note. 0, not told, then types into an item of it: the text
// reaches 1 as a live item of a note 1 no longer holds, and goes into that
// note's bin entry.
TEST_F(LosingSideTest, AnItemTypedIntoANoteItsFolderTookWithItsItemsLiveIsKeptOnBoth) {
  for (const ItemKindCase& test : {kRemindItems, kTodoItems}) {
    const TitledKind& kind = test.kind;
    SCOPED_TRACE(kind.kind);
    const std::string n = kind.kind;
    const std::string typed = "Typed as its folder went " + n;
    std::string on0, on1, item0, item1;
    SharedItemOf(kind, test.items, "Filed" + n, "Item base " + n, &on0, &on1, &item0, &item1);
    ASSERT_FALSE(HasFatalFailure());
    const std::string box1 = Made(1, "create-folder - Drawer" + n);
    const std::string shelf1 = Made(1, "create-folder - Shelf" + n);
    ASSERT_EQ(Ask(1, std::string("move-note ") + kind.kind + " " + on1 + " " + box1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");

    ASSERT_EQ(Ask(1, "offline"), "ok");
    ASSERT_EQ(Ask(1, std::string("move-note ") + kind.kind + " " + on1 + " " + shelf1), "ok");
    ASSERT_EQ(Ask(1, "delete-folder " + box1), "ok");
    ASSERT_EQ(Ask(1, std::string("delete-note ") + kind.kind + " " + on1), "ok");
    ASSERT_EQ(Ask(1, "wait 1500"), "ok");
    standin_.server().push().SetNoticesLost(true);
    ASSERT_EQ(Ask(1, "online"), "ok");
    const std::string row1 = std::string("SELECT local_note_id FROM ") + kind.table +
                             " WHERE local_note_id='" + on1 + "'";
    const bool dropped = Await(1, [&] { return Rows(1, row1).empty(); });
    standin_.server().push().SetNoticesLost(false);
    ASSERT_TRUE(dropped) << Ask(1, "dump");
    ASSERT_EQ(Ask(0, std::string("edit-item ") + kind.kind + " " + item0 + " " + typed), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");

    // In 1's bin: a row of an item whose note 1 lacks is nowhere to be seen.
    const std::string binned =
        "SELECT operation FROM recycles_v1 WHERE state='wait_recover' AND "
        "instr(object_details, '" +
        typed + "') > 0";
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith("Filed" + n) == 0 && LiveNote(0, kind, on0).empty() &&
             KeptOnBoth({typed}) && Rows(1, binned).size() == 1;
    })) << Report();
    EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
  }
}

// 0 deletes an item of a list note made on 0, whose id at the service is
// not the one 0 gave it, and then the folder the note lies in, which keeps no
// bin entry of the note. 1, offline and not told, types into the item: once
// online it keeps the text for the service's deleted note, where 0 meets it
// after the note is gone from 0, named by the service's id. 0's entry of the
// item takes it all the same.
TEST_F(LosingSideTest, AnItemTypedAfterItsDeleteReachesTheDeleterWhoseNoteIsGone) {
  const struct {
    const char* name;
    ItemKindCase kind;
    bool deleter_offline;  // 0 offline meanwhile, else told by its push
  } cases[] = {
      {"to-do item, push", kTodoItems, false},
      {"to-do item, back online", kTodoItems, true},
      {"remind item, push", kRemindItems, false},
      {"remind item, back online", kRemindItems, true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string typed = "Typed after the delete " + n;
    const TitledKind& kind = test.kind.kind;
    std::string on0, on1, item0, item1;
    SharedItemOf(kind, test.kind.items, "Own" + n, "Item base " + n, &on0, &on1, &item0, &item1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Rows(0, std::string("SELECT remote_note_id FROM ") + kind.table +
                          " WHERE local_note_id='" + on0 + "'"),
              std::vector<std::string>{on0});
    const std::string box0 = Made(0, "create-folder - Crate" + n);
    ASSERT_EQ(Ask(0, std::string("move-note ") + kind.kind + " " + on0 + " " + box0), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");

    ASSERT_EQ(Ask(1, "offline"), "ok");
    ASSERT_EQ(Ask(0, std::string("delete-item ") + kind.kind + " " + item0), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(0, "delete-folder " + box0), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    if (test.deleter_offline) {
      ASSERT_EQ(Ask(0, "offline"), "ok");
    }
    ASSERT_EQ(Ask(1, std::string("edit-item ") + kind.kind + " " + item1 + " " + typed), "ok");
    ASSERT_EQ(Ask(1, "online"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    if (test.deleter_offline) {
      ASSERT_EQ(Ask(0, "online"), "ok");
    }

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return LiveNote(0, kind, on0).empty() && LiveNote(1, kind, on1).empty() &&
             KeptOnBoth({typed});
    })) << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
  }
}

// 0 types into an item, and 1, not told, deletes the item: 0 keeps its text
// in the note's history. Then 1 deletes the note, which takes that history
// on 0: the note's bin entry there holds the item with 0's text. So too when
// 1 had saved the item's text before 0 typed, unseen by 0 until the fetch
// before 0's save went up: the history's newest entry then holds 1's text,
// 0's save the one before. (The pushes are lost throughout; each computer
// syncs when asked.)
TEST_F(LosingSideTest, AnItemTextInTheHistoryOfANoteDeletedElsewhereIsInItsBinEntry) {
  const struct {
    const char* name;
    ItemKindCase kind;
    bool starter;     // an item of the starter to-do note, whose items share one creation time
    bool over_other;  // 1 saved the item's text first
  } cases[] = {
      {"to-do item", kTodoItems, false, false},
      {"remind item", kRemindItems, false, false},
      {"time-axis item", kTimeAxisItems, false, false},
      {"starter to-do item", kTodoItems, true, false},
      {"to-do item over the other computer text", kTodoItems, false, true},
      {"remind item over the other computer text", kRemindItems, false, true},
      {"time-axis item over the other computer text", kTimeAxisItems, false, true},
  };
  for (const auto& test : cases) {
    const TitledKind& kind = test.kind.kind;
    SCOPED_TRACE(test.name);
    const std::string n = test.name;
    const std::string typed = "Typed before the other deleted " + n;
    std::string on0, on1, item0, item1;
    if (test.starter) {
      const auto one = [&](int c, const std::string& sql) {
        const std::vector<std::string> ids = Rows(c, sql);
        EXPECT_EQ(ids.size(), 1u) << sql;
        return ids.empty() ? std::string() : ids[0];
      };
      for (int c = 0; c < 2; ++c) {
        (c == 0 ? on0 : on1) = one(c,
                                   "SELECT local_note_id FROM user_todo_notes WHERE delete_at=0 "
                                   "AND title='待办windows端教程'");
        (c == 0 ? item0 : item1) = one(c,
                                       "SELECT local_item_id FROM user_todo_items WHERE "
                                       "delete_at=0 AND instr(body, '完成：点击左侧小方框') > 0");
      }
    } else {
      SharedItemOf(kind, test.kind.items, "Kept" + n, "Item base " + n, &on0, &on1, &item0, &item1);
    }
    ASSERT_FALSE(HasFailure());

    // Its push lost, 1 is not told of 0's text before it deletes the item.
    standin_.server().push().SetNoticesLost(true);
    if (test.over_other) {
      ASSERT_EQ(Ask(1, std::string("edit-item ") + kind.kind + " " + item1 + " Saved first " + n),
                "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
    }
    ASSERT_EQ(Ask(0, std::string("edit-item ") + kind.kind + " " + item0 + " " + typed), "ok");
    // The loop's own tick sends it, after the fetch that brings 1's text.
    if (test.over_other) {
      ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    }
    ASSERT_EQ(Ask(0, "sync"), "ok");
    const std::vector<std::string> remote =
        Rows(1, std::string("SELECT remote_item_id FROM ") + test.kind.items +
                    " WHERE local_item_id='" + item1 + "'");
    ASSERT_TRUE(remote.size() == 1 && !remote[0].empty()) << Report();
    ASSERT_EQ(Ask(1, std::string("delete-item ") + kind.kind + " " + item1), "ok");
    // The loop's own tick sends the delete: 0 fetches once the service has it.
    ASSERT_TRUE(Await(1, [&] { return ServiceLiveItems(remote[0]) == 0; })) << LogOf(1);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    const std::string live0 = std::string("SELECT local_item_id FROM ") + test.kind.items +
                              " WHERE delete_at=0 AND local_item_id='" + item0 + "'";
    ASSERT_EQ(Rows(0, live0), std::vector<std::string>{}) << Report();
    ASSERT_EQ(Ask(1, std::string("delete-note ") + kind.kind + " " + on1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);

    const std::string binned0 =
        "SELECT operation FROM recycles_v1 WHERE state='wait_recover' AND "
        "instr(object_details, '" +
        typed + "') > 0";
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return LiveNote(0, kind, on0).empty() && KeptOnBoth({typed}) && Rows(0, binned0).size() == 1;
    })) << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 1 deletes a list note offline; 0, not told, adds an item to it and the
// service takes it. 1 comes online, its delete fails once, and a download
// brings the item before the delete goes up: the item arrives in a note
// deleted here, and is kept in that note's bin entry on 1, once, as it is on 0
// once the delete reaches 0.
TEST_F(LosingSideTest, AnItemAddedToANoteWhoseDeleteWaitsElsewhereIsKeptOnBoth) {
  for (const auto& test : kListNoteDeletes) {
    const TitledKind& kind = test.kind.kind;
    SCOPED_TRACE(kind.kind);
    const std::string n = kind.kind;
    const std::string typed = "Added as it went " + n;
    std::string on0, on1;
    SharedNoteOf(kind, "Going" + n, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(Ask(1, "offline"), "ok");
    ASSERT_EQ(Ask(1, std::string("delete-note ") + kind.kind + " " + on1), "ok");
    ASSERT_EQ(Ask(1, "wait 1500"), "ok");
    ASSERT_EQ(
        Ask(0, std::string("create-item ") + kind.kind + " " + on0 + " " + typed).rfind("ok", 0),
        0u);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(ServiceItemsWith(typed), 1);
    standin::Fault failing;
    failing.kind = standin::Fault::Kind::kStatus;
    failing.path = test.delete_path;
    standin_.server().AddFault(failing);
    ASSERT_EQ(Ask(1, "online"), "ok");
    ASSERT_EQ(Ask(1, "wait 500"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");

    ExpectNoteGoneWithItemKept(kind, "Going" + n, on0, on1, typed);
    SettlesWithin(2, [] { return false; });
    EXPECT_EQ(Rows(1,
                   "SELECT operation FROM recycles_v1 WHERE state='wait_recover' AND "
                   "instr(object_details, '" +
                       typed + "') > 0")
                  .size(),
              1u)
        << Report();
  }
}

// As above, but 1 restores its bin entry of the note (a new note) before it
// comes back: no waiting entry takes the item that arrives in the deleted
// note, which its own entry keeps instead, on 1 once.
TEST_F(LosingSideTest, AnItemAddedToANoteRestoredFromTheBinWhileItsDeleteWaitsIsKeptOnBoth) {
  for (const auto& test : kListNoteDeletes) {
    const TitledKind& kind = test.kind.kind;
    SCOPED_TRACE(kind.kind);
    const std::string n = kind.kind;
    const std::string title = "Back" + n, typed = "Added after the restore " + n;
    std::string on0, on1;
    SharedNoteOf(kind, title, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(Ask(1, "offline"), "ok");
    ASSERT_EQ(Ask(1, std::string("delete-note ") + kind.kind + " " + on1), "ok");
    const std::vector<std::string> entry =
        Rows(1,
             "SELECT recycle_id FROM recycles_v1 WHERE state='wait_recover' AND "
             "instr(object_details, '" +
                 title + "') > 0");
    ASSERT_EQ(entry.size(), 1u) << Report();
    ASSERT_EQ(Ask(1, "restore " + entry[0]), "ok");
    ASSERT_EQ(Ask(1, "wait 1500"), "ok");
    ASSERT_EQ(
        Ask(0, std::string("create-item ") + kind.kind + " " + on0 + " " + typed).rfind("ok", 0),
        0u);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(ServiceItemsWith(typed), 1);
    standin::Fault failing;
    failing.kind = standin::Fault::Kind::kStatus;
    failing.path = test.delete_path;
    standin_.server().AddFault(failing);
    ASSERT_EQ(Ask(1, "online"), "ok");
    ASSERT_EQ(Ask(1, "wait 500"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return LiveNote(0, kind, on0).empty() && LiveNote(1, kind, on1).empty() &&
             ServiceItemsWith(typed) == 0 && KeptOnBoth({typed});
    })) << Report();
    EXPECT_EQ(Rows(1,
                   "SELECT operation FROM recycles_v1 WHERE state='wait_recover' AND "
                   "instr(object_details, '" +
                       typed + "') > 0")
                  .size(),
              1u)
        << Report();
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
  }
}

// 0 adds an item to a list note; the service takes it and 0 cannot read the
// answer. 1, not told, deletes the note. 0 sends the create again, and the
// service answers it as it did the first: 0's item has its id, in a note gone
// there. The item is kept on both.
TEST_F(LosingSideTest, AnItemWhoseCreateIsAnsweredAfterItsNotesDeleteIsKeptOnBoth) {
  const struct {
    ItemKindCase kind;
    const char* create_path;
  } cases[] = {
      {kRemindItems, "/api/v1/user/remind_chunks/create"},
      {kTodoItems, "/api/v1/user/todo_chunks/create"},
  };
  for (const auto& test : cases) {
    const TitledKind& kind = test.kind.kind;
    SCOPED_TRACE(kind.kind);
    const std::string n = kind.kind;
    const std::string typed = "Answered late " + n;
    std::string on0, on1;
    SharedNoteOf(kind, "Late" + n, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());

    standin_.server().push().SetNoticesLost(true);
    standin::Fault garbled;
    garbled.kind = standin::Fault::Kind::kDeepBody;
    garbled.path = test.create_path;
    garbled.after_handler = true;
    garbled.depth = 400;
    standin_.server().AddFault(garbled);
    ASSERT_EQ(
        Ask(0, std::string("create-item ") + kind.kind + " " + on0 + " " + typed).rfind("ok", 0),
        0u);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(ServiceItemsWith(typed), 1);
    ASSERT_EQ(Ask(1, std::string("delete-note ") + kind.kind + " " + on1), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);

    ExpectNoteGoneWithItemKept(kind, "Late" + n, on0, on1, typed);
  }
}

// 0 moves a note offline into a folder that 1 deletes, the deletion's push
// lost: the move is refused (or settled by a folder download that came
// first), and 0 fetches the folders with the notes at once, so the folder is
// gone there too and the note back where the service has it; the log names
// the folder. A title or text 1 gave the note meanwhile reaches 0 all the
// same, also when a download for a change of another note that 0 made first
// meets it while the move waits (and leaves the row to the move).
TEST_F(LosingSideTest, AMoveIntoAFolderDeletedElsewhereFetchesTheFolders) {
  constexpr TitledKind kTimeAxis = {"timeaxis", "user_timeaxis_notes"};
  const struct {
    const char* name;
    TitledKind kind;
    const char* change;  // what 1 does to the note first, if anything
    const char* column;  // where 0 then finds |typed|
    bool ahead;          // 0 changes another note of the kind so first
  } cases[] = {
      {"the note unchanged there", kNormal, nullptr, nullptr, false},
      {"its title changed there", kTimeAxis, "edit-note timeaxis", "title", false},
      {"its text changed there", kNormal, "edit-content", "body", false},
      {"its title changed there, another's ahead of the move", kTimeAxis, "edit-note timeaxis",
       "title", true},
      {"its text changed there, another's ahead of the move", kNormal, "edit-content", "body",
       true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string box = "Box" + n, typed = "Changed there " + n;
    const std::string box0 = Made(0, "create-folder - " + box);
    std::string on0, on1;
    SharedNoteOf(test.kind, "Shared" + n, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());
    const std::string live_box =
        "SELECT local_folder_id FROM user_folders WHERE folder_name='" + box + "'";
    const std::vector<std::string> box1 = Rows(1, live_box);
    ASSERT_EQ(box1.size(), 1u) << Ask(1, "dump");

    std::string other0;
    if (test.ahead) {
      other0 = Made(0, std::string("create-note ") + test.kind.kind + " - Other" + n);
      ASSERT_EQ(Ask(0, "sync"), "ok");
    }

    ASSERT_EQ(Ask(0, "offline"), "ok");
    if (test.ahead) {
      ASSERT_EQ(Ask(0, std::string(test.change) + " " + other0 + " Typed here " + n), "ok");
    }
    ASSERT_EQ(Ask(0, std::string("move-note ") + test.kind.kind + " " + on0 + " " + box0), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    standin_.server().push().SetNoticesLost(true);
    if (test.change) {
      ASSERT_EQ(Ask(1, std::string(test.change) + " " + on1 + " " + typed), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
    }
    ASSERT_EQ(Ask(1, "delete-folder " + box1[0]), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(Ask(0, "online"), "ok");

    const std::string note0 =
        std::string("SELECT local_folder_id FROM ") + test.kind.table +
        " WHERE delete_at=0 AND local_note_id='" + on0 + "'" +
        (test.column ? std::string(" AND instr(") + test.column + ", '" + typed + "') > 0"
                     : std::string());
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return Rows(0, live_box + " AND delete_at=0").empty() &&
             Rows(0, note0) == std::vector<std::string>{""};
    })) << Ask(0, "dump");
    // Refused, or settled here by the folder download that came first.
    EXPECT_NE(LogOf(0).find("已在别处删除：" + box), std::string::npos) << LogOf(0);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 0, offline, moves a note into a folder the service holds and deletes the
// folder (the note goes with it); then it signs out and in again, and the
// sign-in rebuilds what waits. The note goes with the folder on the service
// and on 1 too, also where 1 deleted that folder meanwhile; nothing is given up.
TEST_F(LosingSideTest, ANoteMovedIntoAFolderDeletedOfflineGoesWithItAcrossASignIn) {
  const struct {
    const char* name;
    bool deleted_there_too;
  } cases[] = {{"deleted here only", false}, {"deleted on 1 too", true}};
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string crate = "Crate" + n, title = "Moved" + n;
    const std::string crate0 = Made(0, "create-folder - " + crate);
    std::string on0, on1;
    SharedNoteOf(kNormal, title, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> crate1 =
        Rows(1, "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND folder_name='" +
                    crate + "'");
    ASSERT_EQ(crate1.size(), 1u) << Ask(1, "dump");

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, "move-note normal " + on0 + " " + crate0), "ok");
    ASSERT_EQ(Ask(0, "delete-folder " + crate0), "ok");
    ASSERT_EQ(Ask(0, "logout"), "ok");
    if (test.deleted_there_too) {
      ASSERT_EQ(Ask(1, "delete-folder " + crate1[0]), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
    }
    ASSERT_EQ(Ask(0, "online"), "ok");
    ASSERT_EQ(Ask(0, std::string("login ") + kNames[0] + " pw").rfind("ok", 0), 0u);

    EXPECT_TRUE(SettlesWithin(10,
                              [&] {
                                return ServiceNotesWith(title) == 0 &&
                                       LiveNotes(0, title).empty() && LiveNotes(1, title).empty() &&
                                       FailedRows(0).empty();
                              }))
        << ::testing::PrintToString(FailedRows(0)) << "\n"
        << Ask(1, "dump") << "\n"
        << LogOf(0);
  }
}

// 0 deletes a folder offline; 1 then makes a note in it with a text and
// syncs; 0 comes online. The folder's deletion takes the note at the service,
// which 0 never saw: it is in the bin of both (or still live on 1 while the
// push of the deletion is lost).
TEST_F(LosingSideTest, ANoteMadeInAFolderDeletedOfflineElsewhereIsKeptOnBoth) {
  int round = 0;
  for (const bool push_lost : {false, true}) {
    SCOPED_TRACE(push_lost ? "push lost" : "push delivered");
    const std::string n = std::to_string(++round);
    const std::string shelf = "Shelf" + n, note = "Late" + n, text = "Late text " + n;
    const std::string shelf0 = Made(0, "create-folder - " + shelf);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const std::vector<std::string> shelf1 =
        Rows(1, "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND folder_name='" +
                    shelf + "'");
    ASSERT_EQ(shelf1.size(), 1u) << Ask(1, "dump");

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, "delete-folder " + shelf0), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    const std::string late = Made(1, "create-note normal " + shelf1[0] + " " + note);
    ASSERT_EQ(Ask(1, "edit-content " + late + " " + text), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(push_lost);
    ASSERT_EQ(Ask(0, "online"), "ok");

    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith(note) == 0 && LiveNotes(0, note).empty() &&
             (push_lost || LiveNotes(1, note).empty()) && KeptOnBoth({text});
    })) << Report();
    standin_.server().push().SetNoticesLost(false);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 1 makes a note in a folder that 0 deleted meanwhile (1 offline, or online
// with the deletion's push lost), and types into it. The note's create is
// refused (its folder is gone), and the folder download that finds the folder
// gone keeps the note, which the service never had: it moves to the top level
// there and goes up from it, so 0 holds it too. Nothing is told as not gone.
TEST_F(LosingSideTest, ANoteNeverSentThatItsFolderTookElsewhereReachesBoth) {
  const struct {
    const char* name;
    bool offline;
    bool push_lost;  // the push that tells 1 of the folder's deletion
  } cases[] = {
      {"offline, push delivered", true, false},
      {"offline, push lost", true, true},
      {"online, push lost", false, true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string box = "Box" + n, note = "Late" + n, text = "Typed into the box " + n;
    const std::string box0 = Made(0, "create-folder - " + box);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const std::vector<std::string> box1 =
        Rows(1, "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND folder_name='" +
                    box + "'");
    ASSERT_EQ(box1.size(), 1u) << Ask(1, "dump");

    if (test.offline) {
      ASSERT_EQ(Ask(1, "offline"), "ok");
    }
    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(0, "delete-folder " + box0), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    standin_.server().push().SetNoticesLost(false);
    const size_t told = Balloons(1).size();
    const std::string late = Made(1, "create-note normal " + box1[0] + " " + note);
    ASSERT_EQ(Ask(1, "edit-content " + late + " " + text), "ok");
    if (test.offline) {
      ASSERT_EQ(Ask(1, "online"), "ok");
    }

    const std::string at_top =
        "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 AND "
        "local_folder_id='' AND title='" +
        note + "' AND instr(body, '" + text + "') > 0";
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith(note) == 1 && Rows(0, at_top).size() == 1 &&
             Rows(1, at_top).size() == 1;
    })) << Report();
    EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
    const std::vector<std::string> balloons = Balloons(1);
    for (size_t i = told; i < balloons.size(); ++i) {
      EXPECT_EQ(balloons[i].find("未能上传"), std::string::npos) << balloons[i];
    }
  }
}

// Both computers start from guest data and sign in to the account within a
// second, so neither sees the other's notes before it decides to make the
// tutorial notes. The account ends with one set, on both (each note's create
// is answered once for the account); notes the guests typed are the user's and
// stay, however alike. A set the user deleted already is not made again by a
// later computer: its creates are answered with the deleted notes.
enum class GuestStart { kUntouched, kTyped, kAfterTheSetWasDeleted };
constexpr GuestStart kGuestStarts[] = {GuestStart::kUntouched, GuestStart::kTyped,
                                       GuestStart::kAfterTheSetWasDeleted};
constexpr const char* kTutorialTitles[][2] = {
    {"user_normal_notes", "普通便签windows端教程"},
    {"user_todo_notes", "待办windows端教程"},
    {"user_remind_notes", "默认提醒便签"},
    {"user_timeaxis_notes", "时间轴windows端教程"},
};
constexpr char kGuestText[] = "Typed by the guest";

class TutorialNotesTest : public LosingSideTest, public ::testing::WithParamInterface<GuestStart> {
 protected:
  void BeforeSignIn(int n) override {
    if (GetParam() == GuestStart::kTyped) {
      const std::vector<std::string> tutorial = TutorialIds(n, 0);
      ASSERT_EQ(tutorial.size(), 1u) << Ask(n, "dump");
      ASSERT_EQ(Ask(n, "edit-content " + tutorial[0] + " " + kGuestText), "ok");
    }
    if (GetParam() == GuestStart::kAfterTheSetWasDeleted && n == 1) {
      // 0 signed in alone, got its set on the service and deleted it.
      ASSERT_TRUE(Await(0, [&] {
        for (const auto& [table, title] : kTutorialTitles) {
          if (ServiceNotesWith(title) != 1) return false;
        }
        return true;
      }));
      for (int k = 0; k < 4; ++k) {
        const std::vector<std::string> ids = TutorialIds(0, k);
        ASSERT_EQ(ids.size(), 1u) << Ask(0, "dump");
        static constexpr const char* kKinds[] = {"normal", "todo", "remind", "timeaxis"};
        ASSERT_EQ(Ask(0, std::string("delete-note ") + kKinds[k] + " " + ids[0]), "ok");
      }
      ASSERT_EQ(Ask(0, "sync"), "ok");
    }
  }
  std::vector<std::string> TutorialIds(int n, int k) {
    return Rows(n, std::string("SELECT local_note_id FROM ") + kTutorialTitles[k][0] +
                       " WHERE delete_at=0 AND title='" + kTutorialTitles[k][1] + "'");
  }
  int LiveRows(int n, const std::string& table, const std::string& where) {
    return static_cast<int>(
        Rows(n, "SELECT 1 FROM " + table + " WHERE delete_at=0 AND " + where).size());
  }
  std::string Titles(int n) {
    std::vector<std::string> titles;
    for (const auto& [table, title] : kTutorialTitles) {
      for (std::string& row : Rows(n, std::string("SELECT title || ' ' || remote_note_id FROM ") +
                                          table + " WHERE delete_at=0")) {
        titles.push_back(std::move(row));
      }
    }
    return ::testing::PrintToString(titles);
  }
};

TEST_P(TutorialNotesTest, ComputersSigningInFromGuestDataHoldOneSetOfTutorialNotes) {
  // Untouched guests: one of each. Typed guests: both typed notes, and no set,
  // as the account holds notes. A deleted set: none.
  const GuestStart start = GetParam();
  const int typed = start == GuestStart::kTyped ? 2 : 0;
  const int normal = start == GuestStart::kUntouched ? 1 : typed;
  const int others = start == GuestStart::kUntouched ? 1 : 0;
  const auto settled = [&] {
    if (ServiceNotesWith(kTutorialTitles[0][1]) != normal ||
        ServiceNotesWith(kGuestText) != typed) {
      return false;
    }
    for (int k = 1; k < 4; ++k) {
      if (ServiceNotesWith(kTutorialTitles[k][1]) != others) return false;
    }
    // One to-do and one time-axis note's items, once each.
    if (others > 0 && (ServiceItemsWith("完成：点击左侧小方框") != 1 ||
                       ServiceItemsWith("时间轴：按时间线，记录过去，规划未来") != 1)) {
      return false;
    }
    for (int n = 0; n < 2; ++n) {
      if (static_cast<int>(TutorialIds(n, 0).size()) != normal) return false;
      for (int k = 1; k < 4; ++k) {
        if (static_cast<int>(TutorialIds(n, k).size()) != others) return false;
      }
      if (LiveRows(n, "user_normal_notes", std::string("instr(body, '") + kGuestText + "') > 0") !=
          typed) {
        return false;
      }
      if (others > 0 &&
          (LiveRows(n, "user_todo_items", "instr(body, '完成：点击左侧小方框') > 0") != 1 ||
           LiveRows(n, "user_timeaxis_items", "instr(body, '时间轴：按时间线') > 0") != 1)) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(SettlesWithin(10, settled)) << Titles(0) << "\n" << Titles(1);
  // And it stays so: no late copy of either computer's set.
  SettlesWithin(2, [] { return false; });
  EXPECT_TRUE(settled()) << Titles(0) << "\n" << Titles(1);
  EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(GuestStarts, TutorialNotesTest, ::testing::ValuesIn(kGuestStarts),
                         [](const auto& info) {
                           switch (info.param) {
                             case GuestStart::kUntouched:
                               return std::string("Untouched");
                             case GuestStart::kTyped:
                               return std::string("Typed");
                             case GuestStart::kAfterTheSetWasDeleted:
                               break;
                           }
                           return std::string("AfterTheSetWasDeleted");
                         });

}  // namespace
}  // namespace zettrapad::test
