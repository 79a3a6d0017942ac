// Two computers of one account where a note comes with its items, or meets a
// folder the other computer deleted: within seconds and without anyone asking
// for a sync, both hold every note, item and text either typed, and a change
// that settled is told as such, not as one that did not go.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

// A personal note kind with items: its tables.
struct ItemKind {
  const char* kind;
  const char* notes;
  const char* items;
};
constexpr ItemKind kSyncedItemKinds[] = {
    {"todo", "user_todo_notes", "user_todo_items"},
    {"remind", "user_remind_notes", "user_remind_items"},
    {"timeaxis", "user_timeaxis_notes", "user_timeaxis_items"},
};

constexpr char kUnsent[] = "未能上传";

class ItemsAndFoldersTest : public OneAccountEndToEndTest {
 protected:
  // Client |n|'s live notes in |table| titled |title| in |folder| ("" the top).
  size_t LiveIn(int n, const char* table, const std::string& title, const std::string& folder) {
    return Rows(n, std::string("SELECT local_note_id FROM ") + table +
                       " WHERE delete_at=0 AND title='" + title + "' AND local_folder_id='" +
                       folder + "'")
        .size();
  }
  // Client |n|'s live items of |kind| holding |text|, of live notes titled |title|.
  size_t LiveItems(int n, const ItemKind& kind, const std::string& title, const std::string& text) {
    return Rows(n, std::string("SELECT i.local_item_id FROM ") + kind.items + " i JOIN " +
                       kind.notes +
                       " n ON n.local_note_id=i.local_note_id WHERE i.delete_at=0 AND "
                       "n.delete_at=0 AND n.title='" +
                       title + "' AND instr(i.body, '" + text + "') > 0")
        .size();
  }
  // The local id of client |n|'s live folder |name|.
  std::string FolderOn(int n, const std::string& name) {
    const std::vector<std::string> ids =
        Rows(n, "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND folder_name='" +
                    name + "'");
    EXPECT_EQ(ids.size(), 1u) << Ask(n, "dump");
    return ids.empty() ? std::string() : ids[0];
  }
  // A folder |name| made on 0 and synced to both; its local id on 0 and 1.
  void SharedFolder(const std::string& name, std::string* on0, std::string* on1) {
    *on0 = Made(0, "create-folder - " + name);
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    *on1 = FolderOn(1, name);
  }
  // The balloons client |n| showed after the first |from|.
  std::vector<std::string> BalloonsSince(int n, size_t from) {
    std::vector<std::string> told = Balloons(n);
    told.erase(told.begin(), told.begin() + std::min(from, told.size()));
    return told;
  }
  static bool Says(const std::vector<std::string>& told, const std::string& text) {
    return AnyHas(told, text);
  }
  // A note |title| of |kind| made on 1 in |folder| ("-" the top level) with
  // the items "First of |n|" and "Second of |n|".
  void NoteWithTwoItems(const ItemKind& kind, const std::string& folder, const std::string& title,
                        const std::string& n) {
    const std::string note =
        Made(1, std::string("create-note ") + kind.kind + " " + folder + " " + title);
    Made(1, std::string("create-item ") + kind.kind + " " + note + " First of " + n);
    Made(1, std::string("create-item ") + kind.kind + " " + note + " Second of " + n);
  }
  // 0 shows that note with both its items within 3 s, neither asked to sync.
  void ExpectBothItemsOn0(const ItemKind& kind, const std::string& title, const std::string& n) {
    EXPECT_TRUE(SettlesWithin(3, [&] {
      return LiveItems(0, kind, title, "First of " + n) == 1 &&
             LiveItems(0, kind, title, "Second of " + n) == 1;
    })) << Ask(0, "dump");
  }
};

// 1 makes a note with two items, online, at the top level or in a folder made
// with it: 0 shows the note with both items within 3 s, from the push alone.
TEST_F(ItemsAndFoldersTest, ANoteMadeWithItemsShowsThemOnTheOtherComputer) {
  int round = 0;
  for (const ItemKind& kind : kSyncedItemKinds) {
    for (const bool in_folder : {false, true}) {
      SCOPED_TRACE(std::string(kind.kind) + (in_folder ? " in a new folder" : " at the top"));
      const std::string n = std::to_string(++round);
      const std::string title = "List" + n;
      NoteWithTwoItems(kind, in_folder ? Made(1, "create-folder - Shelf" + n) : "-", title, n);
      ExpectBothItemsOn0(kind, title, n);
    }
  }
}

// The push of 1's note is lost, and the note reaches 0 with another download:
// the one before 0's own rename of a note of that kind goes up. Its items
// follow it within 3 s.
TEST_F(ItemsAndFoldersTest, ANoteDownloadedWithoutItsItemsFetchesThem) {
  int round = 0;
  for (const ItemKind& kind : kSyncedItemKinds) {
    SCOPED_TRACE(kind.kind);
    const std::string n = std::to_string(++round);
    const std::string title = "List" + n;
    std::string mine0, mine1;
    SharedNoteOf({kind.kind, kind.notes}, "Mine" + n, &mine0, &mine1);
    ASSERT_FALSE(HasFatalFailure());

    standin_.server().push().SetNoticesLost(true);
    NoteWithTwoItems(kind, "-", title, n);
    const std::string synced = Ask(1, "sync");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(synced, "ok");
    ASSERT_EQ(LiveIn(0, kind.notes, title, ""), 0u) << "reached 0 before its rename";
    ASSERT_EQ(Ask(0, std::string("edit-note ") + kind.kind + " " + mine0 + " Renamed" + n), "ok");
    ExpectBothItemsOn0(kind, title, n);
  }
}

// 1 makes a note with an item in a folder 0 deleted meanwhile (1 online or
// offline, the deletion's push lost): the create is refused as the folder is
// gone, and the note with its item goes up from the top level, so both hold
// it there. Nothing is told as not gone.
TEST_F(ItemsAndFoldersTest, ANoteWithItemsNeverSentThatItsFolderTookElsewhereReachesBoth) {
  int round = 0;
  for (const ItemKind& kind : kSyncedItemKinds) {
    for (const bool offline : {false, true}) {
      SCOPED_TRACE(std::string(kind.kind) + (offline ? " offline" : " online"));
      const std::string n = std::to_string(++round);
      const std::string title = "Late" + n, text = "Typed into the box " + n;
      std::string box0, box1;
      SharedFolder("Box" + n, &box0, &box1);
      ASSERT_FALSE(HasFatalFailure());

      if (offline) {
        ASSERT_EQ(Ask(1, "offline"), "ok");
      }
      standin_.server().push().SetNoticesLost(true);
      ASSERT_EQ(Ask(0, "delete-folder " + box0), "ok");
      const std::string synced = Ask(0, "sync");
      standin_.server().push().SetNoticesLost(false);
      ASSERT_EQ(synced, "ok");
      const size_t told = Balloons(1).size();
      const std::string late =
          Made(1, std::string("create-note ") + kind.kind + " " + box1 + " " + title);
      Made(1, std::string("create-item ") + kind.kind + " " + late + " " + text);
      if (offline) {
        ASSERT_EQ(Ask(1, "online"), "ok");
      }

      EXPECT_TRUE(SettlesWithin(10,
                                [&] {
                                  return ServiceNotesWith(title) == 1 &&
                                         LiveIn(0, kind.notes, title, "") == 1 &&
                                         LiveIn(1, kind.notes, title, "") == 1 &&
                                         LiveItems(0, kind, title, text) == 1 &&
                                         LiveItems(1, kind, title, text) == 1 &&
                                         Rows(1,
                                              "SELECT 1 FROM user_folders WHERE "
                                              "folder_name='Box" +
                                                  n + "'")
                                             .empty();
                                }))
          << Report() << "\n"
          << Ask(1, "dump");
      EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
      EXPECT_FALSE(Says(BalloonsSince(1, told), kUnsent)) << Ask(1, "balloons");
    }
  }
}

// 0 moves a note offline into a folder 1 deletes (the deletion's push
// delivered or lost): the move is refused, the folder leaves 0 and the note
// stays where the service has it. That change is settled: no row given up,
// no word that it did not go, nothing for the next sign-in to build again;
// the user reads which folder is gone.
TEST_F(ItemsAndFoldersTest, AMoveIntoAFolderDeletedElsewhereIsSettled) {
  const struct {
    const char* name;
    TitledKind kind;
    bool push_lost;
  } cases[] = {
      {"normal, push delivered", {"normal", "user_normal_notes"}, false},
      {"normal, push lost", {"normal", "user_normal_notes"}, true},
      {"to-do, push delivered", {"todo", "user_todo_notes"}, false},
      {"to-do, push lost", {"todo", "user_todo_notes"}, true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string box = "Box" + n, title = "Shared" + n;
    std::string box0, box1, on0, on1;
    SharedFolder(box, &box0, &box1);
    ASSERT_FALSE(HasFatalFailure());
    SharedNoteOf(test.kind, title, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());
    const size_t told = Balloons(0).size();

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, std::string("move-note ") + test.kind.kind + " " + on0 + " " + box0), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(1, "delete-folder " + box1), "ok");
    const std::string synced = Ask(1, "sync");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(synced, "ok");
    ASSERT_EQ(Ask(0, "online"), "ok");

    const std::string gone = "文件夹“" + box + "”已在别处删除，便签留在原处";
    const std::string waiting =
        "SELECT operation || ' ' || why_failed FROM operations_v1 WHERE operation_state IN "
        "('wait_sync', 'failed')";
    EXPECT_TRUE(SettlesWithin(
        10,
        [&] {
          return Rows(0, "SELECT 1 FROM user_folders WHERE folder_name='" + box + "'").empty() &&
                 LiveIn(0, test.kind.table, title, "") == 1 && Rows(0, waiting).empty() &&
                 Says(BalloonsSince(0, told), gone);
        }))
        << ::testing::PrintToString(Rows(0, waiting)) << Ask(0, "balloons") << "\n"
        << Ask(0, "dump");
    EXPECT_FALSE(Says(BalloonsSince(0, told), kUnsent)) << Ask(0, "balloons");
    EXPECT_EQ(LiveIn(1, test.kind.table, title, ""), 1u) << Ask(1, "dump");
  }
}

// 0 deletes a folder offline; 1 then moves a note into it, types into it and
// syncs; 0 comes online (the push of the folder's deletion delivered to 1 or
// lost). The folder's delete takes the note at the service: 0 holds it live
// nowhere, and 1's text is kept on both, within the time the other shapes
// take.
TEST_F(ItemsAndFoldersTest, ANoteMovedIntoAFolderDeletedOfflineElsewhereLeavesBoth) {
  const struct {
    const char* name;
    TitledKind kind;
    const char* command;  // what 1 types into the moved note
    bool push_lost;
  } cases[] = {
      {"text, push delivered", {"normal", "user_normal_notes"}, "edit-content", false},
      {"text, push lost", {"normal", "user_normal_notes"}, "edit-content", true},
      {"to-do title, push delivered", {"todo", "user_todo_notes"}, "edit-note todo", false},
      {"to-do title, push lost", {"todo", "user_todo_notes"}, "edit-note todo", true},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string typed = "Typed in the attic " + n;
    std::string attic0, attic1, on0, on1;
    SharedFolder("Attic" + n, &attic0, &attic1);
    ASSERT_FALSE(HasFatalFailure());
    SharedNoteOf(test.kind, "Shared" + n, &on0, &on1);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(Ask(0, "offline"), "ok");
    ASSERT_EQ(Ask(0, "delete-folder " + attic0), "ok");
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    ASSERT_EQ(Ask(1, std::string("move-note ") + test.kind.kind + " " + on1 + " " + attic1), "ok");
    ASSERT_EQ(Ask(1, std::string(test.command) + " " + on1 + " " + typed), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
    standin_.server().push().SetNoticesLost(test.push_lost);
    ASSERT_EQ(Ask(0, "online"), "ok");

    const auto live = [&](int c, const std::string& id) {
      return Rows(c, std::string("SELECT 1 FROM ") + test.kind.table +
                         " WHERE delete_at=0 AND local_note_id='" + id + "'");
    };
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return ServiceNotesWith("Shared" + n) == 0 && ServiceNotesWith(typed) == 0 &&
             live(0, on0).empty() && (test.push_lost || live(1, on1).empty()) &&
             KeptOnBoth({typed});
    })) << Report();
    standin_.server().push().SetNoticesLost(false);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
}

// 1 changes an item's text and adds an item to a note of a shared folder,
// their pushes lost, then deletes the folder; 0 is told of the folder's
// deletion alone. The note goes into 0's bin with the items as 1 left them,
// as it does on 1.
TEST_F(ItemsAndFoldersTest, AFolderDeletedElsewhereBringsTheItemsOfItsNotes) {
  int round = 0;
  for (const ItemKind& kind : kSyncedItemKinds) {
    SCOPED_TRACE(kind.kind);
    const std::string n = std::to_string(++round);
    const std::string edited = "Edited in the box " + n, added = "Added to the box " + n;
    std::string box0, box1;
    SharedFolder("Box" + n, &box0, &box1);
    ASSERT_FALSE(HasFatalFailure());
    const std::string note =
        Made(1, std::string("create-note ") + kind.kind + " " + box1 + " Boxed" + n);
    const std::string item =
        Made(1, std::string("create-item ") + kind.kind + " " + note + " Typed first " + n);
    ASSERT_EQ(Ask(1, "sync"), "ok");
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(LiveItems(0, kind, "Boxed" + n, "Typed first " + n), 1u) << Ask(0, "dump");

    standin_.server().push().SetNoticesLost(true);
    ASSERT_EQ(Ask(1, std::string("edit-item ") + kind.kind + " " + item + " " + edited), "ok");
    Made(1, std::string("create-item ") + kind.kind + " " + note + " " + added);
    const std::string synced = Ask(1, "sync");
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(synced, "ok");
    ASSERT_EQ(Ask(1, "delete-folder " + box1), "ok");

    const auto binned_on0 = [&](const std::string& text) {
      return AnyHas(Rows(0, "SELECT object_details FROM recycles_v1 WHERE state='wait_recover'"),
                    text);
    };
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return LiveIn(0, kind.notes, "Boxed" + n, box0) == 0 && binned_on0(edited) &&
             binned_on0(added) && KeptOnBoth({edited, added});
    })) << Report();
  }
}

// 1 deletes a note 0 made with an item (after typing over the item, or
// not), its push lost; 0 then deletes a folder, whose catch-up fetches the
// items before the notes, so the item goes first with no copy of it kept.
// The note goes into 0's bin with the item's texts all the same (1 typed
// over 0's text in sight of it: 1 keeps its own).
TEST_F(ItemsAndFoldersTest, ANoteDeletedElsewhereThatAFolderDeletesCatchUpMeetsKeepsItsItems) {
  int round = 0;
  for (const ItemKind& kind : kSyncedItemKinds) {
    for (const bool typed_there : {false, true}) {
      SCOPED_TRACE(std::string(kind.kind) + (typed_there ? ", typed over on 1" : ""));
      const std::string n = std::to_string(++round);
      const std::string title = "Gone elsewhere " + n, text = "Typed before the delete " + n,
                        there = "Typed over on 1 " + n;
      const std::string note = Made(0, std::string("create-note ") + kind.kind + " - " + title);
      Made(0, std::string("create-item ") + kind.kind + " " + note + " " + text);
      std::string bag0, bag1;
      SharedFolder("Bag" + n, &bag0, &bag1);
      ASSERT_FALSE(HasFatalFailure());
      const std::vector<std::string> on1 =
          Rows(1, std::string("SELECT local_note_id FROM ") + kind.notes + " WHERE title='" +
                      title + "' AND delete_at=0");
      ASSERT_EQ(on1.size(), 1u) << Ask(1, "dump");

      standin_.server().push().SetNoticesLost(true);
      std::vector<std::string> texts = {text};
      if (typed_there) {
        const std::vector<std::string> item1 =
            Rows(1, std::string("SELECT local_item_id FROM ") + kind.items +
                        " WHERE delete_at=0 AND instr(body, '" + text + "') > 0");
        ASSERT_EQ(item1.size(), 1u) << Ask(1, "dump");
        ASSERT_EQ(Ask(1, std::string("edit-item ") + kind.kind + " " + item1[0] + " " + there),
                  "ok");
        ASSERT_EQ(Ask(1, "sync"), "ok");
        texts.push_back(there);
      }
      ASSERT_EQ(Ask(1, std::string("delete-note ") + kind.kind + " " + on1[0]), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      ASSERT_EQ(ServiceNotesWith(title), 0);
      ASSERT_EQ(LiveIn(0, kind.notes, title, ""), 1u) << "the pushes were lost";
      ASSERT_EQ(Ask(0, "delete-folder " + bag0), "ok");

      EXPECT_TRUE(SettlesWithin(
          10,
          [&] {
            const std::vector<std::string> binned =
                Rows(0,
                     "SELECT object_details FROM recycles_v1 WHERE state='wait_recover' AND "
                     "instr(object_details, '" +
                         title + "') > 0");
            return LiveIn(0, kind.notes, title, "") == 0 &&
                   std::all_of(texts.begin(), texts.end(),
                               [&](const std::string& t) { return AnyHas(binned, t); }) &&
                   KeptOnBoth({texts.back()});
          }))
          << "0 holds it live: " << LiveIn(0, kind.notes, title, "") << "\n0's bin: "
          << ::testing::PrintToString(Rows(0, "SELECT object_details FROM recycles_v1"))
          << "\n1's bin: "
          << ::testing::PrintToString(Rows(1, "SELECT object_details FROM recycles_v1")) << "\n"
          << LogOf(0);
      standin_.server().push().SetNoticesLost(false);
      EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    }
  }
}

// 0 deletes a folder offline; 1 then makes a note with an item in it and
// syncs; 0 comes online (the push of the deletion delivered to 1 or lost).
// The deletion takes the note at the service, which 0 never saw: it goes
// into 0's bin with its item.
TEST_F(ItemsAndFoldersTest, ANoteWithAnItemMadeInAFolderDeletedOfflineElsewhereIsBinnedWithIt) {
  int round = 0;
  for (const ItemKind& kind : kSyncedItemKinds) {
    for (const bool push_lost : {false, true}) {
      SCOPED_TRACE(std::string(kind.kind) + (push_lost ? ", push lost" : ", push delivered"));
      const std::string n = std::to_string(++round);
      const std::string text = "Item in the shelf " + n;
      std::string shelf0, shelf1;
      SharedFolder("Shelf" + n, &shelf0, &shelf1);
      ASSERT_FALSE(HasFatalFailure());

      ASSERT_EQ(Ask(0, "offline"), "ok");
      ASSERT_EQ(Ask(0, "delete-folder " + shelf0), "ok");
      ASSERT_EQ(Ask(0, "wait 1500"), "ok");
      const std::string late =
          Made(1, std::string("create-note ") + kind.kind + " " + shelf1 + " Late" + n);
      Made(1, std::string("create-item ") + kind.kind + " " + late + " " + text);
      ASSERT_EQ(Ask(1, "sync"), "ok");
      standin_.server().push().SetNoticesLost(push_lost);
      ASSERT_EQ(Ask(0, "online"), "ok");

      EXPECT_TRUE(SettlesWithin(10, [&] {
        return ServiceNotesWith("Late" + n) == 0 && LiveIn(0, kind.notes, "Late" + n, "") == 0 &&
               AnyHas(Rows(0,
                           "SELECT object_details FROM recycles_v1 WHERE "
                           "state='wait_recover'"),
                      text) &&
               KeptOnBoth({text});
      })) << Report();
      standin_.server().push().SetNoticesLost(false);
      EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    }
  }
}

// 0 makes a note with three items offline and comes online; the service
// makes them, but every answer is lost until 0 has changed the items (one
// deleted, done, edited or added). The service answers the retry with the
// items as first sent: each takes its own id on 0 and the change goes up, so
// both computers and the service hold the same items, none given up. Also
// an item added offline after a send that never connected.
TEST_F(ItemsAndFoldersTest, ItemsChangedBeforeTheirNotesCreateIsAnsweredGoUp) {
  constexpr ItemKind kTodo = kSyncedItemKinds[0], kRemind = kSyncedItemKinds[1];
  const struct {
    const char* name;
    ItemKind kind;
    const char* change;  // applied to the third item ("" adds one)
    bool reached;        // the first send reached the service
  } cases[] = {
      {"to-do item deleted", kTodo, "delete-item", true},
      {"to-do item done", kTodo, "complete-item", true},
      {"to-do item edited", kTodo, "edit-item", true},
      {"to-do item added", kTodo, "", true},
      {"remind item deleted", kRemind, "delete-item", true},
      {"to-do item added after a send that did not connect", kTodo, "", false},
  };
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string title = "Answered late " + n, changed = "Changed late " + n;
    const std::string kind = test.kind.kind, change = test.change;
    ASSERT_EQ(Ask(0, "offline"), "ok");
    const std::string note = Made(0, "create-note " + kind + " - " + title);
    std::vector<std::string> texts, items;
    for (const char* which : {"First", "Second", "Third"}) {
      texts.push_back(std::string(which) + " of " + n);
      items.push_back(Made(0, "create-item " + kind + " " + note + " " + texts.back()));
    }
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
    standin::Fault lost;
    lost.path = "/api/v1/user/" + kind + "_note/create";
    lost.after_handler = true;
    lost.count = 1000;
    if (test.reached) {
      standin_.server().AddFault(lost);
      ASSERT_EQ(Ask(0, "online"), "ok");
      ASSERT_TRUE(Await(0, [&] { return ServiceNotesWith(title) == 1; })) << LogOf(0);
    }
    if (change.empty()) {
      Made(0, "create-item " + kind + " " + note + " " + changed);
      texts.push_back(changed);
    } else if (change == "edit-item") {
      ASSERT_EQ(Ask(0, "edit-item " + kind + " " + items[2] + " " + changed), "ok");
      texts[2] = changed;
    } else if (change == "complete-item") {
      ASSERT_EQ(Ask(0, "complete-item " + items[2]), "ok");
    } else {
      ASSERT_EQ(Ask(0, change + " " + kind + " " + items[2]), "ok");
      texts.pop_back();
    }
    standin_.server().ClearFaults();
    if (!test.reached) {
      ASSERT_EQ(Ask(0, "online"), "ok");
    }

    const std::string unsent = std::string("SELECT local_item_id FROM ") + test.kind.items +
                               " WHERE remote_item_id='' AND local_note_id='" + note + "'";
    const std::string done = std::string("SELECT done FROM ") + test.kind.items +
                             " WHERE delete_at=0 AND instr(body, 'Third of " + n + "') > 0";
    EXPECT_TRUE(SettlesWithin(
        10,
        [&] {
          for (const std::string& text : texts) {
            if (ServiceItemsWith(text) != 1 || LiveItems(0, test.kind, title, text) != 1 ||
                LiveItems(1, test.kind, title, text) != 1) {
              return false;
            }
          }
          return ServiceItemsWith(" of " + n) + ServiceItemsWith(changed) == int(texts.size()) &&
                 Rows(0, unsent).empty() &&
                 (change != "complete-item" || Rows(1, done) == std::vector<std::string>{"on"});
        }))
        << Ask(0, "dump") << "\n"
        << Ask(1, "dump") << "\n"
        << LogOf(0);
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
    EXPECT_FALSE(Says(Balloons(0), kUnsent)) << Ask(0, "balloons");
  }
}

}  // namespace
}  // namespace zettrapad::test
