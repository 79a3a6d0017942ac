// Due reminders of team items: shown once, their next time stored here.
#include "tests/src/module/decision/reminders_fixture.h"
#include "tests/src/module/decision/team_list_ops_fixture.h"

namespace zettrapad::test {
namespace {

class TeamDueRemindersTest : public TeamListOpsTest {
 protected:
  void SetUp() override {
    TeamListOpsTest::SetUp();
    g_wall = GetCurrentSeconds();
    SetRemindWallSourceForTesting(&Wall);
    SetDecisionWindowHooks(&popups_);
    platform::SetSoundPlayerForTesting(&player_);
  }
  void TearDown() override {
    // The hooks and the player are members of this fixture, so the global pointers to them must be
    // cleared before it is destroyed.
    SetRemindWallSourceForTesting(nullptr);
    platform::SetSoundPlayerForTesting(nullptr);
    SetDecisionWindowHooks(nullptr);
    TeamListOpsTest::TearDown();
  }

  PopupHooks popups_;
  RecordingPlayer player_;
};

TEST_F(TeamDueRemindersTest, ATeamItemPopsUpOnceAndItsNextTimeIsStored) {
  const std::string me = Text(Runtime::GetInstance().GetAccountId());
  // One second before the test clock, so both items count as due; the same text is compared with
  // the stored times at the end.
  const std::string due = std::to_string(Wall() - 1);
  const std::string time_axis = ItemIds("team_timeaxis_items", TimeAxisNoteWith({u"到点"})).at(0);
  Exec("UPDATE team_timeaxis_items SET remind_desktop_popup='on', remind_user_ids='" + me +
       "', next_remind_at=" + due);
  const std::string todo = ItemIds("team_todo_items", TodoNoteWith({100})).at(0);
  Exec("UPDATE team_todo_items SET notify_desktop_popup='on', next_remind_at=" + due);
  const ItemIdInfoType time_axis_id{true, u"", team_, nbase::Utf8ToWide(time_axis)};
  const ItemIdInfoType todo_id{true, u"", team_, nbase::Utf8ToWide(todo)};
  // Round 1 passes the same ids again: a repeated popup would make the list below longer than its
  // two entries.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    DecisionManager::GetInstance().HandleDueTimeAxisItems({time_axis_id});
    DecisionManager::GetInstance().HandleDueTodoItems({todo_id});
    RunUi();
  }
  EXPECT_EQ(popups_.popups, (std::vector<std::string>{"timeline_note ", "todo_note "}));
  EXPECT_NE(Raw("SELECT next_remind_at FROM team_timeaxis_items WHERE remote_item_id='" +
                time_axis + "'"),
            std::vector<std::string>{due});
  EXPECT_NE(Raw("SELECT next_remind_at FROM team_todo_items WHERE remote_item_id='" + todo + "'"),
            std::vector<std::string>{due});
  EXPECT_TRUE(Sent().empty()) << "the next time stays on this device";
}

}  // namespace
}  // namespace zettrapad::test
