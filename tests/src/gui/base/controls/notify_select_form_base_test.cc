/*
 * Checks the reminder part of an item editor: the chosen ways of reminding, the team members to
 * remind, and how both show in the window. A small skin written at run time gives
 * NotifySelectFormBase the controls it works on, and TestEditor answers what the base class asks
 * of a concrete editor. Tests change ways or members through the form's methods or a click on a
 * chip, then read back the label, the visible chips and the text to be stored. The two act
 * together: with no way chosen, the members are hidden and their text is empty.
 */
#include "src/gui/base/notify_select_form_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/gui/base/controls/program_controls.h"
#include "tests/kit/ui/kit_test_env.h"

namespace zettrapad {
namespace {

// Two chips and the "more" element.
constexpr char kEditorLayout[] =
    "<Window size=\"400,300\"><VBox>"
    "<Label name=\"label_remind_ways\" height=\"20\"/>"
    "<ButtonBox name=\"bb_select_remind_way_menu\" width=\"80\" height=\"20\"/>"
    "<VBox name=\"vbox_remind_crews\" height=\"auto\">"
    "<ButtonBox name=\"bb_select_remind_crew\" width=\"80\" height=\"20\"/>"
    "<AutoWrapBox name=\"awb_remind_crews\" height=\"60\" lineheight=\"30\">"
    "<ListContainerElement width=\"100\" height=\"24\"><Label name=\"label_name\" width=\"70\"/>"
    "<Button name=\"btn_delete_remind_crew\" width=\"20\"/></ListContainerElement>"
    "<ListContainerElement width=\"100\" height=\"24\"><Label name=\"label_name\" width=\"70\"/>"
    "<Button name=\"btn_delete_remind_crew\" width=\"20\"/></ListContainerElement>"
    "<ListContainerElement width=\"40\" height=\"24\">"
    "<ButtonBox name=\"bb_more\" width=\"30\"/></ListContainerElement>"
    "</AutoWrapBox></VBox></VBox></Window>";

class TestEditor : public NotifySelectFormBase {
 public:
  // Folder and file name must match the path that SetUp writes the layout to.
  std::u16string GetSkinFolder() override { return u"item_setting"; }
  std::u16string GetSkinFile() override { return u"editor.xml"; }
  std::u16string GetWindowId() const override { return u"zettrapad_test_editor_window_id"; }
  void ShowTip(const std::u16string& text) override { tips.push_back(text); }
  bool IsTeamItem() override { return team_item; }
  std::u16string GetTeamId() override { return u"t1"; }

  bool team_item = true;
  std::vector<std::u16string> tips;
};

TeamCrewData Member(const std::u16string& id, const std::u16string& nickname) {
  TeamCrewData m;
  m.user_id = id;
  m.nickname = nickname;
  m.team_id = u"t1";
  m.team_role = u"team_member";
  return m;
}

class NotifySelectTest : public ui::testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    ui::RegisterProgramControls();
    // Written before Create, which needs the layout to build the window's controls.
    WriteSkinFile("resources/themes/default/item_setting/editor.xml", kEditorLayout);
    editor_ = new TestEditor;
    ASSERT_TRUE(editor_->Create(100, nullptr, u"editor", WS_POPUP, 0, false));
    // The last entry repeats u1 under another nickname, so selecting all must give three members,
    // not four.
    members_ = {Member(u"u1", u"甲"), Member(u"u2", u"乙"), Member(u"u3", u"丙"),
                Member(u"u1", u"重复")};
  }
  void TearDown() override {
    // The window goes while the kit is still set up; the base TearDown comes after it.
    editor_->DestroyWindow();
    KitTest::TearDown();
  }
  // Changing the set alone updates nothing on screen; the refresh brings the label and the
  // members' visibility in line with it.
  void SetWays(std::set<std::u16string> ways) {
    editor_->SelectedWays() = std::move(ways);
    editor_->RefreshRemindWays();
  }
  std::u16string Text(const char16_t* name) {
    // A missing or wrongly typed control gives "?", which matches no expected label, so the test
    // fails instead of crashing.
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(editor_->FindControl(name));
    return label ? label->GetText() : u"?";
  }
  ui::Box* Chips() { return dynamic_cast<ui::Box*>(editor_->FindControl(u"awb_remind_crews")); }
  // Which of the two chips and "more" are visible.
  std::vector<bool> ChipsShown() {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(Chips()->GetItemAt(i)->IsVisibleFlag());
    return out;
  }
  bool CrewsShown() { return editor_->FindControl(u"vbox_remind_crews")->IsVisibleFlag(); }
  // Takes a position, not a member. The remaining members move up after a deletion, so repeated
  // calls with 0 remove u1, then u2, then u3.
  void DeleteChip(int i) {
    auto* chip = dynamic_cast<ui::Box*>(Chips()->GetItemAt(i));
    // Searched inside the chip because both chips hold a button of this name.
    ui::Control* del = editor_->FindSubControlByName(chip, u"btn_delete_remind_crew");
    del->SendEvent(ui::kEventClick);
  }

  TestEditor* editor_ = nullptr;
  std::vector<TeamCrewData> members_;
};

TEST_F(NotifySelectTest, TheWaysLabelNamesTheChosenWaysInTheirOrder) {
  const std::u16string popup = gAppConstants->remind_way_desktop_popup;
  const std::u16string sms = gAppConstants->remind_way_sms;
  const std::u16string mobile = gAppConstants->remind_way_mobile_popup;
  struct Case {
    std::set<std::u16string> ways;
    std::u16string label;
  };
  // A std::set sorts by the ids' text, so the label's order has to come from the form: popup, SMS,
  // mobile, whatever order a case lists them in.
  const Case cases[] = {
      {{}, u"不提醒"},
      {{sms, popup}, u"弹窗、短信"},
      {{mobile}, u"通知"},
      {{mobile, sms, popup}, u"弹窗、短信、通知"},
  };
  for (const Case& c : cases) {
    SetWays(c.ways);
    EXPECT_EQ(Text(u"label_remind_ways"), c.label);
  }
  // SMS is already in the set from the last case, so checking it again must leave the label as it
  // was.
  editor_->OnRemindWayChecked(sms);
  EXPECT_EQ(Text(u"label_remind_ways"), u"弹窗、短信、通知");
  editor_->OnRemindWayUnchecked(popup);
  EXPECT_EQ(Text(u"label_remind_ways"), u"短信、通知");
}

TEST_F(NotifySelectTest, MemberTextsSelectCandidatesOnly) {
  // A way is needed first, since without one GetRemindUserIdsText would be empty in all the cases.
  SetWays({gAppConstants->remind_way_sms});
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> selected;
    std::u16string stored;
  };
  // The result follows the order of members_, not of the text: "u3,u1,u3" is stored as "u1,u3". A
  // full selection given as "all" stays "all" and is not spelled out as ids.
  const Case cases[] = {
      {"all", u"all", {u"u1", u"u2", u"u3"}, u"all"},
      {"unknown ids dropped", u"u1,u9", {u"u1"}, u"u1"},
      {"candidate order, repeats once", u"u3,u1,u3", {u"u1", u"u3"}, u"u1,u3"},
      {"empty parts", u",u2,,", {u"u2"}, u"u2"},
      {"nothing", u"", {}, u""},
  };
  for (const Case& c : cases) {
    editor_->SetRemindCrews(c.text, members_);
    EXPECT_EQ(editor_->SelectedMemberIds(), c.selected) << c.name;
    EXPECT_EQ(editor_->GetRemindUserIdsText(), c.stored) << c.name;
  }
  // Without a way nothing is stored, whatever is selected.
  editor_->SetRemindCrews(u"all", members_);
  SetWays({});
  EXPECT_EQ(editor_->GetRemindUserIdsText(), u"");
  EXPECT_FALSE(CrewsShown());
}

TEST_F(NotifySelectTest, ChipsShowTheFirstMembersAndDeletingOneClearsAll) {
  SetWays({gAppConstants->remind_way_desktop_popup});
  editor_->SetRemindCrews(u"all", members_);
  EXPECT_TRUE(CrewsShown());
  EXPECT_EQ(ChipsShown(), (std::vector<bool>{true, true, true})) << "three members, two chips";
  auto* first = dynamic_cast<ui::Box*>(Chips()->GetItemAt(0));
  auto* name = dynamic_cast<ui::LabelTemplate<ui::Control>*>(
      editor_->FindSubControlByName(first, u"label_name"));
  EXPECT_EQ(name->GetText(), GetMemberDisplayName(members_[0], u""));
  // The button carries the member's id, and the deletion goes by that id.
  EXPECT_EQ(editor_->FindSubControlByName(first, u"btn_delete_remind_crew")->GetDataID(), u"u1");

  DeleteChip(0);
  // Deleting one member ends the "all" state, and the others are from then on stored by id.
  EXPECT_FALSE(editor_->IsAllMembers());
  EXPECT_EQ(editor_->GetRemindUserIdsText(), u"u2,u3");
  // Two members fill both chips and "more" stays visible; with one left, the second chip and
  // "more" are both hidden.
  EXPECT_EQ(ChipsShown(), (std::vector<bool>{true, true, true}));
  DeleteChip(0);
  EXPECT_EQ(editor_->GetRemindUserIdsText(), u"u3");
  EXPECT_EQ(ChipsShown(), (std::vector<bool>{true, false, false}));
  DeleteChip(0);
  EXPECT_FALSE(Chips()->IsVisibleFlag()) << "no members: no chips row";

  // A chip whose id is no candidate is ignored.
  editor_->SetRemindCrews(u"u2", members_);
  auto* chip = dynamic_cast<ui::Box*>(Chips()->GetItemAt(0));
  // Swaps the id behind the button while u2 stays selected, so the click names a member who is not
  // in the list.
  editor_->FindSubControlByName(chip, u"btn_delete_remind_crew")->SetDataID(u"u9");
  DeleteChip(0);
  EXPECT_EQ(editor_->SelectedMemberIds(), std::vector<std::u16string>{u"u2"});

  // With the first argument true the empty list does not matter: everyone is selected, and the
  // repeated u1 counts once.
  editor_->OnRemindCrewsSelected(true, {});
  EXPECT_EQ(editor_->GetRemindUserIdsText(), u"all");
  EXPECT_EQ(editor_->SelectedMemberIds().size(), 3u);
}

TEST_F(NotifySelectTest, APersonalItemNeverShowsTheMembers) {
  // Set before the refreshes below, which decide the visibility. A way and members are both
  // chosen, so only the item being personal can hide them.
  editor_->team_item = false;
  SetWays({gAppConstants->remind_way_sms});
  editor_->SetRemindCrews(u"all", members_);
  EXPECT_FALSE(CrewsShown());
}

TEST_F(NotifySelectTest, MenusOpenBesideTheirButtons) {
  const ui::UiRect window(100, 200, 500, 500);
  const ui::UiRect button(10, 40, 90, 60);
  // The button's rectangle is relative to the window. The way menu opens under the button's left
  // edge: x = 100 + 10, y = 200 + 60 + 2. The crew menu opens to its right, level with its top: x
  // = 100 + 90 + 8, y = 200 + 40.
  EXPECT_EQ(NotifySelectFormBase::WayMenuPoint(window, button), (ui::UiPoint{110, 262}));
  EXPECT_EQ(NotifySelectFormBase::CrewMenuPoint(window, button), (ui::UiPoint{198, 240}));
}

}  // namespace
}  // namespace zettrapad
