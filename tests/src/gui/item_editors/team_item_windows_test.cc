// The item windows for team notes: the members offered and picked, whom an
// item reminds, the team record handed to the service's managers, and a
// refusal's message kept in the window with the input.
#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"
#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"
#include "src/gui/timeaxis_item_modify/timeaxis_item_modify_form.h"
#include "tests/src/gui/item_editors/item_window_fixture.h"

namespace zettrapad::test {
namespace {

class TeamItemWindowTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    StoreTeam(u"T1");
    std::vector<CrewRecord> crews(2);
    for (size_t i = 0; i < crews.size(); ++i) {
      crews[i].crew_id = u"c" + std::u16string(1, u'1' + static_cast<char16_t>(i));
      crews[i].team_id = u"T1";
      crews[i].team_role = u"team_member";
      crews[i].user_id = u"u" + std::u16string(1, u'1' + static_cast<char16_t>(i));
      crews[i].nickname = u"成员" + crews[i].user_id;
    }
    ASSERT_TRUE(Db().InsertCrew(crews));
    ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T1", u"rn")));
    ASSERT_TRUE(Db().InsertTeamTimeAxisNote(TeamRow(TeamTimeAxisNoteTable(), u"T1", u"tn")));
  }
  static NoteIdInfoType Note(const char16_t* kind, const char16_t* id) {
    return {true, kind, u"", u"T1", id};
  }
  std::vector<std::string> Calls() { return CallsOf({"team "}); }
};

TEST_F(TeamItemWindowTest, ARemindItemRemindsThePickedMembersAndGoesToItsTeam) {
  RemindItemFormArgs args;
  ASSERT_TRUE(LoadRemindItemCreateArgs(Note(u"remind_note", u"rn"), &args));
  ASSERT_EQ(args.team_members.size(), 2u);
  RemindItemCreateForm* form = ShowRemindItemCreateFormOnMonitor(nullptr);
  form->SetData(Note(u"remind_note", u"rn"), args);
  EXPECT_TRUE(form->FindControl(u"vbox_remind_crews")->IsVisible());
  Type(form, u"周会");
  // Every day: the once page opens at the current minute, already begun.
  ASSERT_TRUE(
      dynamic_cast<ui::Combo*>(form->FindControl(u"combo_remind_pattern"))->SelectItem(2, true));
  Confirm(form);
  EXPECT_EQ(LabelText(form, u"label_tip"), u"请选择提醒的人员");
  EXPECT_TRUE(Calls().empty());

  form->OnRemindCrewsSelected(true, {});
  managers_.calls.SetOutcome("team remind ChunkCreate", {false, u"团队已解散"});
  Confirm(form);
  ASSERT_EQ(Calls(), std::vector<std::string>{"team remind ChunkCreate"});
  EXPECT_EQ(LabelText(form, u"label_tip"), u"团队已解散");
  EXPECT_NE(Content(form)->GetText().find(u"周会"), std::u16string::npos) << "the input stays";

  managers_.calls.SetOutcome("team remind ChunkCreate", {true, u"操作成功"});
  Confirm(form);
  ASSERT_EQ(Calls(), std::vector<std::string>{"team remind ChunkCreate"});
  const auto& made = managers_.calls.Last<TeamRemindItemNewContent>("team remind ChunkCreate");
  EXPECT_EQ(made.team_id, u"T1");
  EXPECT_EQ(made.remote_note_id, u"rn");
  EXPECT_EQ(made.remind_user_ids, u"all");
  EXPECT_EQ(made.remind_desktop_popup, u"on");
  EXPECT_GT(made.next_remind_at, 0);
  EXPECT_FALSE(FindForm<RemindItemCreateForm>(u"zettrapad_remind_item_create_window_id"));
}

TEST_F(TeamItemWindowTest, AStoredItemPicksOnlyTheMembersThatAreStillThere) {
  TeamRemindItemRecord item;
  item.remote_item_id = u"ri";
  item.team_id = u"T1";
  item.remote_note_id = u"rn";
  item.content = u"{\"version\":\"101\",\"content\":[]}";
  item.remind_desktop_popup = u"on";
  item.remind_sms = item.remind_mobile_popup = u"off";
  item.remind_pattern = u"every_day";
  item.remind_hour = 8;
  item.remind_user_ids = u"u2,ghost";
  ASSERT_TRUE(Db().InsertTeamRemindItem(item));
  const ItemIdInfoType id{true, u"", u"T1", u"ri"};
  RemindItemFormArgs args;
  ASSERT_TRUE(LoadRemindItemFormArgs(id, &args));
  RemindItemModifyForm* form = ShowRemindItemModifyFormOnMonitor(nullptr);
  form->SetItemData(id, args, nullptr);
  EXPECT_EQ(form->SelectedMemberIds(), std::vector<std::u16string>{u"u2"});
  EXPECT_FALSE(form->IsAllMembers());

  item.remote_item_id = u"ra";
  item.remind_user_ids = u"all";
  ASSERT_TRUE(Db().InsertTeamRemindItem(item));
  const ItemIdInfoType all{true, u"", u"T1", u"ra"};
  ASSERT_TRUE(LoadRemindItemFormArgs(all, &args));
  form->SetItemData(all, args, nullptr);
  EXPECT_TRUE(form->IsAllMembers());
}

TEST_F(TeamItemWindowTest, ATimeAxisEntryWithoutAChannelRemindsNobody) {
  TimeAxisItemFormArgs args;
  ASSERT_TRUE(LoadTimeAxisItemCreateArgs(Note(u"timeline_note", u"tn"), &args));
  TimeAxisItemCreateForm* form = ShowTimeAxisItemCreateFormOnMonitor(nullptr);
  form->SetData(Note(u"timeline_note", u"tn"), args);
  EXPECT_FALSE(form->FindControl(u"vbox_remind_crews")->IsVisible());
  Type(form, u"发布");
  Confirm(form);
  ASSERT_EQ(Calls(), std::vector<std::string>{"team timeaxis ChunkCreate"});
  const auto& made = managers_.calls.Last<TeamTimeAxisItemNewContent>("team timeaxis ChunkCreate");
  EXPECT_EQ(made.remote_note_id, u"tn");
  EXPECT_EQ(made.team_id, u"T1");
  EXPECT_TRUE(made.remind_user_ids.empty());
  EXPECT_EQ(made.next_remind_at, 0);
  EXPECT_GT(made.complete_at, 0);
}

// A member without the right to change items.
class NoEditRights : public WindowLimitChecks {
 public:
  bool CheckTodoItemOperation(const ItemOperationInfoType&,
                              const MessageContext& context) override {
    ++refusals;
    if (context.show_message) context.show_message(u"没有修改权限");
    return false;
  }
  int refusals = 0;
};

TEST_F(TeamItemWindowTest, WithoutTheRightNothingChangesAndTheReasonShows) {
  TeamTimeAxisItemRecord item;
  item.remote_item_id = u"ti";
  item.team_id = u"T1";
  item.remote_note_id = u"tn";
  item.content = u"{\"version\":\"101\",\"content\":[]}";
  item.priority = u"nuni";
  item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
  item.remind_year = 2030;
  item.remind_month = item.remind_day = 1;
  ASSERT_TRUE(Db().InsertTeamTimeAxisItem(item));
  const ItemIdInfoType id{true, u"", u"T1", u"ti"};
  TimeAxisItemFormArgs args;
  ASSERT_TRUE(LoadTimeAxisItemFormArgs(id, &args));
  int menus = 0;
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowItemPriorityMenu = [&](ui::UiPoint, int, const std::u16string&,
                                     std::function<void(const std::u16string&)>) { ++menus; };
  SetWindowOpeners(openers);
  TimeAxisItemModifyForm* form = ShowTimeAxisItemModifyFormOnMonitor(nullptr);
  form->SetItemData(id, args, nullptr);
  NoEditRights refuse;
  SetWindowLimitChecks(&refuse);
  form->SendNotify(form->FindControl(u"bb_priority"), ui::kEventClick);
  EXPECT_EQ(menus, 0);
  // A typed letter asks the rights and is refused.
  ui::RichEdit* edit = Content(form);
  form->SetFocus(edit);
  form->SendNotify(edit, ui::kEventChar, u'x');
  EXPECT_EQ(edit->GetText().find(u'x'), std::u16string::npos);
  Confirm(form);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(LabelText(form, u"label_tip"), u"没有修改权限");
  EXPECT_GE(refuse.refusals, 3);
  WindowLimitChecks allow;
  SetWindowLimitChecks(&allow);
  form->SendNotify(form->FindControl(u"bb_priority"), ui::kEventClick);
  EXPECT_EQ(menus, 1) << "with the right the menu opens";
  SetWindowLimitChecks(nullptr);
  form->Close();
  RunUi();
}

TEST_F(TeamItemWindowTest, SignedOutTheTeamNoteCannotBeRead) {
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  RemindItemFormArgs args;
  EXPECT_FALSE(LoadRemindItemCreateArgs(Note(u"remind_note", u"rn"), &args));
  TimeAxisItemFormArgs axis;
  EXPECT_FALSE(LoadTimeAxisItemCreateArgs(Note(u"timeline_note", u"tn"), &axis));
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
}

}  // namespace
}  // namespace zettrapad::test
