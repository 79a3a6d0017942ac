// A team note's place in its team's one manual order over the four note tables.
#include <string>
#include <vector>

#include "src/module/db/table_kinds.h"
#include "tests/src/module/db/team_tables/team_table_test.h"

namespace zettrapad {
namespace {

// Runs PlaceTeamNoteInLocalSort over four note tables that share one numbering per team. SetUp
// seeds a small mixed order, At builds a request for team t, and Order reads all the places back.
// A shift that skips a table, moves a deleted note or reaches team u therefore shows up as a
// different list.
class TeamPlacementTest : public TeamTableTest {
 protected:
  void SetUp() override {
    TeamTableTest::SetUp();
    // Team t: normal A 1, to-do B 2, remind C 3, and a deleted time-axis note
    // at 2; team u: a normal note at 1 and a remind note at 3.
    ASSERT_TRUE(db.InsertTeamNormalNote(NormalNote(u"A", u"t", 1)));
    ASSERT_TRUE(db.InsertTeamTodoNote(TodoNote(u"B", u"t", 2)));
    ASSERT_TRUE(db.InsertTeamRemindNote(RemindNote(u"C", u"t", 3)));
    // D shares place 2 with the live to-do B. A shift that ignored delete_at would move both, so D
    // staying at 2 tells the two apart.
    TeamTimeAxisNoteRecord gone = TimeAxisNote(u"D", u"t", 2);
    gone.delete_at = 99;
    ASSERT_TRUE(db.InsertTeamTimeAxisNote(gone));
    ASSERT_TRUE(db.InsertTeamNormalNote(NormalNote(u"X", u"u", 1)));
    ASSERT_TRUE(db.InsertTeamRemindNote(RemindNote(u"Y", u"u", 3)));
  }

  // "id=local_sort" of every note of every kind, ordered by id.
  std::vector<std::string> Order() {
    return Raw(
        "SELECT remote_note_id || '=' || local_sort FROM (SELECT remote_note_id, local_sort FROM "
        "team_normal_notes UNION ALL SELECT remote_note_id, local_sort FROM team_todo_notes "
        "UNION ALL SELECT remote_note_id, local_sort FROM team_remind_notes UNION ALL SELECT "
        "remote_note_id, local_sort FROM team_timeaxis_notes) ORDER BY remote_note_id");
  }
  static TeamNotePlacement At(const std::u16string& id, int64_t place, bool up) {
    return {u"t", id, 123, place, up};
  }
};

TEST_F(TeamPlacementTest, ShiftsEveryKindOfTheTeamThenPlacesTheNote) {
  struct Case {
    const char* name;
    const NoteKindFacts* kind;
    TeamNotePlacement placement;
    std::vector<std::string> order;
  };
  // Upward adds one to the live notes at or past the place: C to 1 turns A 1 into 2 and B 2 into
  // 3. Downward subtracts one up to it: A to 3 turns B into 1 and C into 2. The gap left behind is
  // not closed, so B to 1 pushes C on to 4.
  const std::vector<Case> cases = {
      {"remind C at 1 upward",
       &kTeamRemindNoteKind,
       At(u"C", 1, true),
       {"A=2", "B=3", "C=1", "D=2", "X=1", "Y=3"}},
      {"normal A at 3 downward",
       &kTeamNormalNoteKind,
       At(u"A", 3, false),
       {"A=3", "B=1", "C=2", "D=2", "X=1", "Y=3"}},
      {"to-do B at 1 upward",
       &kTeamTodoNoteKind,
       At(u"B", 1, true),
       {"A=2", "B=1", "C=4", "D=2", "X=1", "Y=3"}},
      {"time-axis D keeps the others when placed alone",
       &kTeamTimeAxisNoteKind,
       At(u"D", 9, true),
       {"A=1", "B=2", "C=3", "D=9", "X=1", "Y=3"}},
  };
  for (const Case& c : cases) {
    Exec("SAVEPOINT each_case");
    EXPECT_TRUE(db.PlaceTeamNoteInLocalSort(*c.kind, c.placement)) << c.name;
    EXPECT_EQ(Order(), c.order) << c.name;
    // ROLLBACK TO undoes the case but keeps the savepoint open, so RELEASE has to follow.
    Exec("ROLLBACK TO each_case");
    Exec("RELEASE each_case");
  }
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(TeamPlacementTest, AFailingLastShiftUndoesTheEarlierShifts) {
  // The refusal needs a live time-axis row that the shift touches; the deleted D would not be
  // updated.
  ASSERT_TRUE(db.InsertTeamTimeAxisNote(TimeAxisNote(u"E", u"t", 5)));
  const std::vector<std::string> before = Order();
  FailOn("UPDATE", "team_timeaxis_notes");
  EXPECT_FALSE(db.PlaceTeamNoteInLocalSort(kTeamRemindNoteKind, At(u"C", 1, true)));
  EXPECT_EQ(Order(), before);
  EXPECT_TRUE(LoggedOnly("团队时间轴便签：更新数据出现错误，错误码为19")) << AllLines();
}

}  // namespace
}  // namespace zettrapad
