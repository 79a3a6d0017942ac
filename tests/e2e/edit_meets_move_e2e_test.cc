// Two computers of one account where one saves into a note or an item while
// the other moves it out of where it was: a team note made personal, a note
// moved out of a folder deleted on the first, a folder deleted with its note
// on one while the other moved it and typed. Every text typed is kept on both
// computers (live, in the recycle bin or in the note's history), with the push
// that tells of the other's change delivered and lost, either computer first.
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

class EditMeetsMoveTest : public OneAccountEndToEndTest {
 protected:
  // Which of |texts| client |n| keeps nowhere, for a failure's message.
  std::string Missing(int n, const std::vector<std::string>& texts) {
    const std::vector<std::string> kept = Kept(n);
    std::string missing = "\nmissing on " + std::to_string(n) + ":";
    for (const std::string& text : texts) {
      if (!AnyHas(kept, text)) missing += " \"" + text + "\"";
    }
    return missing;
  }
  // |run|(kind, mover, push lost, round) for each of |kinds|, either
  // computer moving, the push of the other's save delivered and lost.
  template <class Kind, size_t N, class Run>
  void EachMove(const Kind (&kinds)[N], const Run& run) {
    int round = 0;
    for (const Kind& kind : kinds) {
      for (const int mover : {0, 1}) {
        for (const bool push_lost : {false, true}) {
          SCOPED_TRACE(std::string(kind.kind) + ", mover " + std::to_string(mover) +
                       (push_lost ? ", push lost" : ", push delivered"));
          run(kind, mover, push_lost, std::to_string(++round));
          if (HasFatalFailure()) return;
        }
      }
    }
  }
  // A new team of the account, known on both.
  std::string TeamOnBoth() {
    const std::string created = Ask(0, "create-team T");
    EXPECT_EQ(created.rfind("ok ", 0), 0u) << created;
    EXPECT_EQ(Ask(1, "sync"), "ok");
    return created.size() > 3 ? created.substr(3, created.find(' ', 3) - 3) : "";
  }
  // A note of |kind| that 0 makes in |team| with |base| as its text, or as
  // its one item's when |items|, then on both: the note's id, the item's.
  void TeamNoteOnBoth(const std::string& kind, bool items, const std::string& team,
                      const std::string& title, const std::string& base, std::string* note,
                      std::string* item) {
    *note = Made(0, "team-create-note " + kind + " " + team + " - " + title);
    if (items) {
      *item = Made(0, "team-create-item " + kind + " " + *note + " " + base);
    } else {
      ASSERT_EQ(Ask(0, "team-edit-content normal " + *note + " " + base), "ok");
    }
    ASSERT_EQ(Ask(0, "sync"), "ok");
    ASSERT_EQ(Ask(1, "sync"), "ok");
  }
};

// One computer saves into a team note (a normal note's text; a list note's
// item, and a new item beside it); the other, not having fetched that save,
// makes the note personal at once: the personal note holds the save on both,
// and the text it replaced on the mover stays in the history there.
TEST_F(EditMeetsMoveTest, ATeamNoteMadePersonalRightAfterASaveElsewhereKeepsThatSave) {
  const struct {
    const char* kind;
    const char* items;  // the personal items' table; null: the note's own text
  } kinds[] = {
      {"normal", nullptr},
      {"remind", "user_remind_items"},
      {"timeaxis", "user_timeaxis_items"},
      {"todo", "user_todo_items"},
  };
  const std::string team = TeamOnBoth();
  ASSERT_FALSE(HasFailure());
  EachMove(kinds, [&](const auto& kind, int mover, bool push_lost, const std::string& n) {
    const std::string base = "Before the save " + n, saved = "Saved before the move " + n,
                      added = "Added before the move " + n;
    const std::string k = kind.kind;
    std::string note, item;
    TeamNoteOnBoth(k, kind.items != nullptr, team, "Moved" + n, base, &note, &item);
    ASSERT_FALSE(HasFatalFailure());
    const std::string held =
        kind.items ? "SELECT body FROM team_" + k + "_items WHERE remote_item_id='" + item + "'"
                   : "SELECT body FROM team_normal_notes WHERE remote_note_id='" + note + "'";
    ASSERT_TRUE(AnyHas(Rows(1, held), base)) << Ask(1, "team-dump");

    const int saver = 1 - mover;
    standin_.server().push().SetNoticesLost(push_lost);
    if (kind.items) {
      ASSERT_EQ(Ask(saver, "team-edit-item " + k + " " + item + " " + saved), "ok");
      Made(saver, "team-create-item " + k + " " + note + " " + added);
    } else {
      ASSERT_EQ(Ask(saver, "team-edit-content normal " + note + " " + saved), "ok");
    }
    const std::string moved = Ask(mover, "team-to-private " + k + " " + note);
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(moved.rfind("ok ", 0), 0u) << moved;

    // The next sync of each, the push of the move lost or not.
    ASSERT_EQ(Ask(saver, "sync"), "ok");
    ASSERT_EQ(Ask(mover, "sync"), "ok");
    const auto personal = [&](int side, const std::string& text) {
      const std::string sql =
          kind.items ? std::string("SELECT i.body FROM ") + kind.items + " i JOIN user_" + k +
                           "_notes p ON p.local_note_id = i.local_note_id WHERE i.delete_at=0 "
                           "AND p.delete_at=0 AND instr(i.body, '" +
                           text + "') > 0"
                     : "SELECT body FROM user_normal_notes WHERE delete_at=0 AND instr(body, '" +
                           text + "') > 0";
      return Rows(side, sql).size();
    };
    const std::vector<std::string> texts =
        kind.items ? std::vector<std::string>{saved, added} : std::vector<std::string>{saved};
    EXPECT_TRUE(SettlesWithin(10,
                              [&] {
                                for (const std::string& text : texts) {
                                  if (personal(0, text) != 1 || personal(1, text) != 1) {
                                    return false;
                                  }
                                }
                                return true;
                              }))
        << Missing(0, texts) << Missing(1, texts) << "\n"
        << ::testing::PrintToString(Kept(mover));
    // The mover's text, which the move replaced, in its history there.
    EXPECT_EQ(Missing(mover, {base}), Missing(mover, {}));
    if (kind.items) {
      EXPECT_EQ(ServiceItemsWith(saved), 1);
      EXPECT_EQ(ServiceItemsWith(added), 1);
    } else {
      EXPECT_EQ(ServiceNotesWith(saved), 1);
    }
  });
}

// The save (a normal note's text, a list note's item) reaches the service
// while the move is on its way, after the move looked at what the service
// holds: the save goes with the team note at the service, and the mover
// keeps it in the personal note's history.
TEST_F(EditMeetsMoveTest, ASaveThatReachesTheServiceWithinTheMoveStaysInTheMoversHistory) {
  const struct {
    const char* kind;
    const char* path;  // the move's
    bool items;
  } kinds[] = {
      {"normal", "/api/v1/team/common_note/to_private", false},
      {"remind", "/api/v1/team/remind_note/to_private", true},
      {"timeaxis", "/api/v1/team/timeline_note/to_private", true},
      {"todo", "/api/v1/team/todo_note/to_private", true},
  };
  const std::string team = TeamOnBoth();
  ASSERT_FALSE(HasFailure());
  EachMove(kinds, [&](const auto& kind, int mover, bool push_lost, const std::string& n) {
    const std::string base = "Before the move " + n, saved = "Saved within the move " + n;
    const std::string k = kind.kind;
    std::string note, item;
    TeamNoteOnBoth(k, kind.items, team, "Held" + n, base, &note, &item);
    ASSERT_FALSE(HasFatalFailure());

    // The move is held at the service's door until the other's save is in.
    standin::Fault hold;
    hold.kind = standin::Fault::Kind::kDelay;
    hold.path = kind.path;
    hold.delay_ms = 60'000;
    standin_.server().AddFault(hold);
    standin_.server().push().SetNoticesLost(push_lost);
    ASSERT_TRUE(clients_[mover].Send("team-to-private " + k + " " + note));
    // The mover runs its move alone meanwhile.
    ASSERT_TRUE(Await(1 - mover, [&] { return standin_.server().PendingFaults() == 0; }));
    ASSERT_EQ(Ask(1 - mover, kind.items ? "team-edit-item " + k + " " + item + " " + saved
                                        : "team-edit-content normal " + note + " " + saved),
              "ok");
    standin_.server().EndDelays();
    const std::string moved = clients_[mover].Read();
    standin_.server().push().SetNoticesLost(false);
    ASSERT_EQ(moved.rfind("ok ", 0), 0u) << moved;

    ASSERT_EQ(Ask(1 - mover, "sync"), "ok");
    ASSERT_EQ(Ask(mover, "sync"), "ok");
    EXPECT_TRUE(SettlesWithin(10, [&] { return AnyHas(Kept(mover), saved); }))
        << Missing(mover, {saved});
    EXPECT_EQ(kind.items ? ServiceItemsWith(base) : ServiceNotesWith(base), 1);
  });
}

// The list kinds whose items the cases below type into, with their tables.
struct ListKind {
  TitledKind kind;
  const char* items;
};
constexpr ListKind kListKinds[] = {{{"remind", "user_remind_notes"}, "user_remind_items"},
                                   {{"todo", "user_todo_notes"}, "user_todo_items"}};

// How the computer that deletes the folder missed the other's move: offline
// meanwhile, or online with the push of the move lost.
struct Missed {
  const char* name;
  bool offline;
};
constexpr Missed kMissed[] = {{"offline", true}, {"push lost", false}};

// A list note lies in folder R. One computer moves it to its folder F; the
// other, not having seen that move, types into an item of the note and then
// deletes R. The service keeps the note (it is in F there): it comes back
// with the item as typed, on both and at the service.
TEST_F(EditMeetsMoveTest, AnItemTypedBeforeItsFolderWasDeletedComesBackWithTheNoteMovedOut) {
  int round = 0;
  for (const ListKind& list : kListKinds) {
    for (const Missed& missed : kMissed) {
      for (const int deleter : {1, 0}) {
        const std::string n = std::to_string(++round);
        SCOPED_TRACE(std::string(list.kind.kind) + ", " + missed.name + ", deleter " +
                     std::to_string(deleter));
        const int mover = 1 - deleter;
        const std::string typed = "Typed before the folder went " + n;
        std::string notes[2], items[2];
        SharedItemOf(list.kind, list.items, "Kept" + n, "Item base " + n, &notes[0], &notes[1],
                     &items[0], &items[1]);
        ASSERT_FALSE(HasFatalFailure());
        const std::string kind = list.kind.kind;
        const std::string room = Made(deleter, "create-folder - Room" + n);
        ASSERT_EQ(Ask(deleter, "move-note " + kind + " " + notes[deleter] + " " + room), "ok");
        ASSERT_EQ(Ask(deleter, "sync"), "ok");
        ASSERT_EQ(Ask(mover, "sync"), "ok");
        const std::string far = Made(mover, "create-folder - Far" + n);

        if (missed.offline) {
          ASSERT_EQ(Ask(deleter, "offline"), "ok");
        } else {
          standin_.server().push().SetNoticesLost(true);
        }
        ASSERT_EQ(Ask(mover, "move-note " + kind + " " + notes[mover] + " " + far), "ok");
        ASSERT_EQ(Ask(mover, "sync"), "ok");
        ASSERT_EQ(Ask(deleter, "edit-item " + kind + " " + items[deleter] + " " + typed), "ok");
        ASSERT_EQ(Ask(deleter, "delete-folder " + room), "ok");
        if (missed.offline) {
          ASSERT_EQ(Ask(deleter, "wait 1500"), "ok");
          ASSERT_EQ(Ask(deleter, "online"), "ok");
        }
        ASSERT_EQ(Ask(deleter, "sync"), "ok");
        standin_.server().push().SetNoticesLost(false);
        ASSERT_EQ(Ask(mover, "sync"), "ok");

        const std::string live = std::string("SELECT i.body FROM ") + list.items + " i JOIN " +
                                 list.kind.table +
                                 " n ON n.local_note_id = i.local_note_id WHERE i.delete_at=0 "
                                 "AND n.delete_at=0 AND instr(i.body, '" +
                                 typed + "') > 0";
        EXPECT_TRUE(SettlesWithin(10,
                                  [&] {
                                    return ServiceItemsWith(typed) == 1 &&
                                           Rows(0, live).size() == 1 && Rows(1, live).size() == 1;
                                  }))
            << ServiceItemsWith(typed) << " at the service\n"
            << Missing(0, {typed}) << Missing(1, {typed}) << "\n"
            << ::testing::PrintToString(FailedRows(deleter)) << LogOf(deleter);
      }
    }
  }
}

// Folder F, under P, holds a note. One computer types into the note (a
// normal note's text, a list note's item) and the other deletes F, the one
// offline meanwhile (the typing one also moves F under Q there): the delete
// wins, and what was typed is kept on both, as against the note's own delete.
TEST_F(EditMeetsMoveTest, ATextTypedIntoANoteOfAFolderDeletedElsewhereIsKeptOnBoth) {
  const struct {
    const char* name;
    TitledKind kind;
    const char* items;  // null: the note's own text
  } kinds[] = {
      {"normal", {"normal", "user_normal_notes"}, nullptr},
      {"remind", kListKinds[0].kind, kListKinds[0].items},
      {"todo", kListKinds[1].kind, kListKinds[1].items},
  };
  int round = 0;
  for (const auto& kind : kinds) {
    for (const bool typer_offline : {true, false}) {
      for (const int typer : {0, 1}) {
        const std::string n = std::to_string(++round);
        SCOPED_TRACE(std::string(kind.name) + (typer_offline ? ", typer" : ", deleter") +
                     " offline, typer " + std::to_string(typer));
        const int deleter = 1 - typer;
        const std::string typed = "Typed as its folder went " + n;
        std::string notes[2], items[2];
        if (kind.items) {
          SharedItemOf(kind.kind, kind.items, "Held" + n, "Item base " + n, &notes[0], &notes[1],
                       &items[0], &items[1]);
        } else {
          SharedNoteOf(kind.kind, "Held" + n, &notes[0], &notes[1]);
        }
        ASSERT_FALSE(HasFatalFailure());
        const std::string top = Made(0, "create-folder - P" + n);
        Made(0, "create-folder - Q" + n);
        const std::string sub = Made(0, "create-folder " + top + " F" + n);
        ASSERT_EQ(Ask(0, std::string("move-note ") + kind.kind.kind + " " + notes[0] + " " + sub),
                  "ok");
        ASSERT_EQ(Ask(0, "sync"), "ok");
        ASSERT_EQ(Ask(1, "sync"), "ok");
        const auto folder = [&](int side, const std::string& name) {
          const std::vector<std::string> ids =
              Rows(side,
                   "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND "
                   "folder_name='" +
                       name + n + "'");
          return ids.size() == 1 ? ids[0] : std::string("none");
        };

        const int away = typer_offline ? typer : deleter;
        ASSERT_EQ(Ask(away, "offline"), "ok");
        if (typer_offline) {
          ASSERT_EQ(Ask(typer, "move-folder " + folder(typer, "F") + " " + folder(typer, "Q")),
                    "ok");
        }
        const std::string type =
            kind.items ? std::string("edit-item ") + kind.kind.kind + " " + items[typer]
                       : "edit-content " + notes[typer];
        const std::string remove = "delete-folder " + folder(deleter, "F");
        // The offline one acts first, the other then syncs.
        const int first = away, second = 1 - away;
        ASSERT_EQ(Ask(first, first == typer ? type + " " + typed : remove), "ok");
        ASSERT_EQ(Ask(first, "wait 1500"), "ok");
        ASSERT_EQ(Ask(second, second == typer ? type + " " + typed : remove), "ok");
        ASSERT_EQ(Ask(second, "sync"), "ok");
        ASSERT_EQ(Ask(away, "online"), "ok");
        ASSERT_EQ(Ask(away, "sync"), "ok");

        EXPECT_TRUE(SettlesWithin(
            10, [&] { return ServiceNotesWith("Held" + n) == 0 && KeptOnBoth({typed}); }))
            << ServiceNotesWith("Held" + n) << " live at the service\n"
            << Missing(0, {typed}) << Missing(1, {typed});
        EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
        EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
      }
    }
  }
}

// Folder F, under P, holds a normal note. 0, offline,
// deletes F; 1 moves F under Q and types into the note, which goes up; 0
// comes back and each syncs. The delete wins, and 1's text waits in each bin
// once: the note's delete that 0 sent and the folder's that came down are one
// loss.
TEST_F(EditMeetsMoveTest, ATextTypedIntoAMovedFolderDeletedOfflineWaitsInEachBinOnce) {
  int round = 0;
  {
    for (const bool push_lost : {false, true}) {
      SCOPED_TRACE(push_lost ? "push lost" : "push delivered");
      const std::string n = std::to_string(++round);
      const std::string typed = "Typed into the moved folder " + n;
      std::string notes[2];
      SharedNoteOf({"normal", "user_normal_notes"}, "Once" + n, &notes[0], &notes[1]);
      ASSERT_FALSE(HasFatalFailure());
      const std::string top = Made(0, "create-folder - P" + n);
      Made(0, "create-folder - Q" + n);
      const std::string held = Made(0, "create-folder " + top + " F" + n);
      ASSERT_EQ(Ask(0, "move-note normal " + notes[0] + " " + held), "ok");
      ASSERT_EQ(Ask(0, "sync"), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      const auto folder = [&](int side, const std::string& name) {
        const std::vector<std::string> ids = Rows(
            side, "SELECT local_folder_id FROM user_folders WHERE delete_at=0 AND folder_name='" +
                      name + n + "'");
        return ids.size() == 1 ? ids[0] : std::string("none");
      };

      ASSERT_EQ(Ask(0, "offline"), "ok");
      ASSERT_EQ(Ask(0, "delete-folder " + folder(0, "F")), "ok");
      ASSERT_EQ(Ask(0, "wait 1500"), "ok");
      standin_.server().push().SetNoticesLost(push_lost);
      ASSERT_EQ(Ask(1, "move-folder " + folder(1, "F") + " " + folder(1, "Q")), "ok");
      ASSERT_EQ(Ask(1, "edit-content " + notes[1] + " " + typed), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      ASSERT_EQ(Ask(0, "online"), "ok");
      ASSERT_EQ(Ask(0, "sync"), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      standin_.server().push().SetNoticesLost(false);

      const std::string binned =
          "SELECT object_details FROM recycles_v1 WHERE state='wait_recover' AND "
          "instr(object_details, '" +
          typed + "') > 0";
      EXPECT_TRUE(SettlesWithin(
          10, [&] { return ServiceNotesWith("Once" + n) == 0 && KeptOnBoth({typed}); }))
          << ServiceNotesWith("Once" + n) << " live at the service\n"
          << Missing(0, {typed}) << Missing(1, {typed});
      // Whatever a later sync of each brings adds no second entry.
      ASSERT_EQ(Ask(0, "sync"), "ok");
      ASSERT_EQ(Ask(1, "sync"), "ok");
      EXPECT_EQ(Rows(0, binned).size(), 1u)
          << ::testing::PrintToString(Rows(0, binned)) << LogOf(0);
      EXPECT_LE(Rows(1, binned).size(), 1u) << ::testing::PrintToString(Rows(1, binned));
      EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
      EXPECT_EQ(FailedRows(1), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace zettrapad::test
