// The team dialogs on the headless desktop: one window each at the primary
// monitor's scale on the opener's monitor, the name and code limits, the
// click guard and Enter, what a creation, a join, a rename, a code reset and
// a role change show, and when each dialog closes.
#include "src/gui/team/new_team_forms.h"

#include <gtest/gtest.h>

#include <functional>

#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/window_openers.h"
#include "src/module/db/data_db.h"
#include "src/tool/media/display_text_utils.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/support/recording_clipboard.h"

namespace zettrapad::test {
namespace {

// Answers the dialogs' requests as the test says, in later tasks, and keeps
// the code reset's answers until the test releases them.
class AnsweringTeams : public DecisionManagerForTeamExPort {
 public:
  void CreateTeam(const std::vector<CreateTeamCallback>& callbacks, const std::u16string& name,
                  const std::u16string& role) override {
    sent.push_back("create " + Text(name) + " " + Text(role));
    for (const auto& callback : callbacks) {
      // The task takes copies of ok and message as they are at the request, so a test that changes
      // the fields afterwards does not alter an answer already posted. A refusal carries an empty
      // id and code.
      nbase::PostTaskToThread(kUiThreadNumber, [callback, ok = ok, message = message] {
        callback(ok, message, ok ? u"t1" : u"", ok ? u"CODE42" : u"");
      });
    }
  }
  void JoinTeam(const std::vector<JoinTeamCallback>& callbacks,
                const std::u16string& code) override {
    sent.push_back("join " + Text(code));
    for (const auto& callback : callbacks) {
      nbase::PostTaskToThread(kUiThreadNumber, [callback, ok = ok, message = message] {
        // The joined team has the id T, the one the join test stores, so the dialog can look up
        // the new role in the database; a refusal carries a default JoinResult.
        callback(ok, message, ok ? JoinResult{u"T", u"团队T"} : JoinResult{});
      });
    }
  }
  void ModifyTeamName(const ResultCallbackList& callbacks,
                      const TeamValueChangeParam& param) override {
    sent.push_back("rename " + Text(param.team_id) + " " + Text(param.value));
    Answer(callbacks);
  }
  void ModifyDefaultTeamRole(const ResultCallbackList& callbacks,
                             const TeamValueChangeParam& param) override {
    sent.push_back("role " + Text(param.team_id) + " " + Text(param.value));
    Answer(callbacks);
  }
  void ResetTeamCode(const std::vector<TeamCodeCallback>& callbacks,
                     const TeamValueChangeParam& param) override {
    sent.push_back("reset " + Text(param.team_id));
    // Nothing is posted here: the dialog stays waiting until the test calls the kept callback
    // itself.
    for (const auto& callback : callbacks) held_codes.push_back(callback);
  }
  void Answer(const ResultCallbackList& callbacks) {
    for (const auto& callback : callbacks) {
      nbase::PostTaskToThread(kUiThreadNumber,
                              [callback, ok = ok, message = message] { callback(ok, message); });
    }
  }
  bool ok = true;
  // Sent with successes too, yet the rename and role dialogs are expected to show their own
  // "修改成功"; the creation dialog shows this text when ok is false.
  std::u16string message = u"操作成功";
  // One line for each request in the order received: a verb, then the arguments, separated by
  // single spaces.
  std::vector<std::string> sent;
  std::vector<TeamCodeCallback> held_codes;
};

class NewTeamFormsTest : public GuiTest {
 protected:
  // The base fixture is set up first. The recording openers are the starting table, and
  // FillNewTeamOpeners puts the real team dialogs into it before it is installed, so the tests
  // open them the way the program does.
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    RegisterDecisionManagerPort(&teams_);
    SetClipboardTextSink(&clipboard_);
    WindowOpeners openers = RecordingOpeners();
    FillNewTeamOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }
  // The base fixture is torn down while the port and the clipboard are still registered. Both
  // point at members of this fixture, so they are cleared before those members are destroyed.
  void TearDown() override {
    GuiTest::TearDown();
    SetClipboardTextSink(nullptr);
    // A bare nullptr has no port type; the cast says which port is cleared.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamExPort*>(nullptr));
  }
  // The name is built from the id, so T is stored as "团队T", the same name that JoinTeam answers
  // with. A failed insert ends only this helper, not the calling test.
  static void StoreTeam(const std::u16string& id, const std::u16string& my_role) {
    TeamRecord team;
    team.team_id = id;
    team.team_name = u"团队" + id;
    team.team_code = u"OLD";
    team.my_team_role = my_role;
    team.default_team_role = gAppConstants->team_role_member;
    ASSERT_TRUE(Db().InsertTeam({team}));
  }
  static std::u16string Input(ui::Window* form, const char16_t* edit) {
    auto* box = dynamic_cast<ui::RichEdit*>(form->FindControl(edit));
    // The marker keeps a missing box from passing for an empty one.
    return box ? box->GetText() : u"<none>";
  }
  static void Type(ui::Window* form, const char16_t* edit, const std::u16string& text) {
    // The edit must name a rich edit of this form, because the result of the cast is used
    // directly. The new text replaces the old and does not add to it.
    dynamic_cast<ui::RichEdit*>(form->FindControl(edit))->SetText(text);
  }
  static bool Shown(ui::Window* form, const char16_t* name) {
    ui::Control* control = form->FindControl(name);
    // A control that does not exist counts as not shown, so a false result does not prove that the
    // form has it.
    return control && control->IsVisible();
  }
  template <class Form>
  static Form* Find(const char16_t* id) {
    return FindForm<Form>(id);
  }
  // The opener hands back no window, so the form is looked up by its id; callers check for null
  // before using it.
  static NewCreateTeamForm* OpenCreate() {
    ZP_OPEN(ShowNewCreateTeamForm, nullptr);
    return Find<NewCreateTeamForm>(kNewCreateTeamWindowId);
  }

  AnsweringTeams teams_;
  RecordingClipboard clipboard_;
};

TEST_F(NewTeamFormsTest, NewWindowsTakeThePrimaryMonitorsScaleStepped) {
  // The percentage is dpi / 96, stepped and capped: 109 dpi is 113.5% and stays at 100, 110 dpi is
  // 114.6% and becomes 115, and 240 dpi would be 250% but stops at 200.
  const std::pair<int, int> cases[] = {{96, 100},  {109, 100}, {110, 115}, {120, 125},
                                       {144, 150}, {168, 175}, {192, 200}, {240, 200}};
  for (const auto& [dpi, scale] : cases) {
    SCOPED_TRACE(dpi);
    backend_->SetMonitors({TestMonitor(0, dpi, true)});
    for (ui::Window* form :
         {static_cast<ui::Window*>(ShowNewCreateTeamFormOnMonitor(nullptr, kNewCreateTeamWindowId)),
          static_cast<ui::Window*>(ShowNewJoinTeamFormOnMonitor(nullptr, kNewJoinTeamWindowId))}) {
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->GetScalePercent(), scale);
      // Both windows go before the next round, so each DPI is measured on newly made ones.
      form->DestroyWindow();
    }
    RunUi();
  }
}

TEST_F(NewTeamFormsTest, TheOpenersKeepOneWindowOnTheCallersMonitorOnItsFirstPage) {
  StoreTeam(u"T", gAppConstants->team_role_creater);
  backend_->SetMonitors({TestMonitor(0, 96, true), TestMonitor(1920, 96, false)});
  // The second monitor starts at x = 1920, so the point 2500 lies on it.
  HMONITOR right = ui::MonitorFromPoint(ui::UiPoint{2500, 500}, MONITOR_DEFAULTTONEAREST);
  struct Case {
    const char16_t* id;
    const char16_t* edit;
    std::function<void(HMONITOR)> open;
    // Creating and joining start over with an empty box, renaming with the team's current name.
    std::u16string typed_after_reopen;
  };
  const WindowOpeners& o = GetWindowOpeners();
  const Case cases[] = {
      {kNewCreateTeamWindowId, u"re_team_name1", o.ShowNewCreateTeamForm, u""},
      {kNewJoinTeamWindowId, u"re_team_password1", o.ShowNewJoinTeamForm, u""},
      {kNewRenameTeamWindowId, u"re_team_name1",
       [&](HMONITOR m) { o.ShowRenameTeamForm(m, u"T", u"团队T"); }, u"团队T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.id));
    ASSERT_TRUE(c.open);
    c.open(nullptr);
    ASSERT_EQ(WindowsWithId(c.id).size(), 1u);
    nim_comp::WindowEx* form = WindowsWithId(c.id).front();
    // With no monitor given, the window belongs on the primary one, left of x = 1920.
    EXPECT_LT(form->GetPos().right, 1920);
    EXPECT_TRUE(form->IsTopMost());
    // A dialog without a vbox_page1 passes; one that has it must be showing it.
    EXPECT_TRUE(Shown(form, u"vbox_page1") || !form->FindControl(u"vbox_page1"));
    Type(form, c.edit, u"typed");
    c.open(right);
    EXPECT_EQ(WindowsWithId(c.id).size(), 1u);
    // The same pointer shows that the open window was moved and reset, not closed and replaced.
    EXPECT_EQ(WindowsWithId(c.id).front(), form);
    EXPECT_EQ(ui::MonitorFromWindow(form->GetHWND(), MONITOR_DEFAULTTONEAREST), right);
    EXPECT_EQ(Input(form, c.edit), c.typed_after_reopen) << "opened again: it starts over";
  }
}

TEST_F(NewTeamFormsTest, NamesAndCodesAreCheckedAsTypedByTheirUtf8Length) {
  // Each of these characters takes 3 bytes in UTF-8, so 20 make 60 bytes and 21 make 63. The rows
  // put the limit for a name at 60 bytes, whatever the script, and for a code at 30: ten "口" or
  // thirty digits pass. Three spaces are neither empty nor trimmed, and are sent.
  const std::u16string cjk20(20, u'团');
  const std::u16string cjk21(21, u'团');
  const struct {
    bool join;
    std::u16string text;
    const char* tip;  // "" when sent
  } cases[] = {
      {false, u"", "团队名不能为空"},
      {false, cjk20, ""},
      {false, cjk21, "团队名不能超过20个中文"},
      {false, std::u16string(60, u'a'), ""},
      {false, std::u16string(61, u'a'), "团队名不能超过20个中文"},
      {false, u"   ", ""},
      {true, u"", "入团口令不能为空"},
      {true, std::u16string(30, u'7'), ""},
      {true, std::u16string(31, u'7'), "入团口令不能超过30个数字或英文的组合"},
      {true, std::u16string(10, u'口'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.text));
    teams_.sent.clear();
    TeamDialogBase* form = nullptr;
    const char16_t* edit = c.join ? u"re_team_password1" : u"re_team_name1";
    if (c.join) {
      ZP_OPEN(ShowNewJoinTeamForm, nullptr);
      form = Find<NewJoinTeamForm>(kNewJoinTeamWindowId);
    } else {
      form = OpenCreate();
    }
    ASSERT_NE(form, nullptr);
    Type(form, edit, c.text);
    Click(form, c.join ? u"btn_confirm1" : u"btn_next1");
    RunUi();
    if (*c.tip) {
      EXPECT_EQ(Text(form->GetTipText()), c.tip);
      EXPECT_TRUE(teams_.sent.empty());
    } else {
      ASSERT_EQ(teams_.sent.size(), 1u);
      // Cuts off the verb and its space, then takes as many bytes as were typed, leaving out the
      // role that follows a name. For three spaces, "create    team_member" is read from position
      // 7 for 3 bytes.
      EXPECT_EQ(teams_.sent[0].substr(teams_.sent[0].find(' ') + 1, Text(c.text).size()),
                Text(c.text))
          << "sent unchanged";
    }
    // The clock does not move between rows, so each row needs a new window that the last one's
    // click guard does not hold back.
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(NewTeamFormsTest, TwoClicksWithinASecondSendOneRequestAndEnterIsAClick) {
  auto* form = OpenCreate();
  ASSERT_NE(form, nullptr);
  // A refusal keeps the dialog on its first page, where the same name can be sent again.
  teams_.ok = false;
  teams_.message = u"团队名已存在";
  Type(form, u"re_team_name1", u"A");
  Click(form, u"btn_next1");
  Click(form, u"btn_next1");
  RunUi();
  EXPECT_EQ(teams_.sent.size(), 1u);
  EXPECT_EQ(form->GetTipText(), u"团队名已存在");
  // 999 ms after the first click the guard still holds; the next millisecond completes the second.
  // The Enter ignored here must not start the guard anew, or the one at 1000 ms would be dropped
  // too.
  Advance(999);
  form->SendNotify(form->FindControl(u"re_team_name1"), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(teams_.sent.size(), 1u) << "Enter is a click, guard included";
  Advance(1);
  form->SendNotify(form->FindControl(u"re_team_name1"), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(teams_.sent.size(), 2u);
  form->SendNotify(form->FindControl(u"btn_close"), ui::kEventReturn);
  // Runs the guard out, so that it cannot be the reason why nothing is sent.
  Advance(1000);
  form->SendNotify(form->FindControl(u"btn_min"), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(teams_.sent.size(), 2u) << "Return elsewhere does nothing";
}

TEST_F(NewTeamFormsTest, ACreationShowsItsCodeOnPageTwoAndCopiesBothLines) {
  auto* form = OpenCreate();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetDefaultRole(), gAppConstants->team_role_member);
  EXPECT_TRUE(Shown(form, u"hbox_member"));
  // The role box asks for the role menu with the role it shows; a choice
  // shows at once.
  std::u16string asked = u"<none>";
  // Keeps the callback the dialog gave the menu, so the test can choose entries in the user's
  // place.
  std::function<void(const TeamDefaultRoleSelectMenuItemOpr&)> choose;
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowTeamDefaultRoleMenu =
      [&](ui::UiPoint, const std::u16string& role,
          std::function<void(const TeamDefaultRoleSelectMenuItemOpr&)> on_choice) {
        asked = role;
        choose = std::move(on_choice);
      };
  SetWindowOpeners(openers);
  Click(form, u"bb_default_team_role1");
  ASSERT_TRUE(choose);
  EXPECT_EQ(asked, gAppConstants->team_role_member);
  choose(TeamDefaultRoleSelectMenuItemOpr::Manager);
  EXPECT_EQ(form->GetDefaultRole(), gAppConstants->team_role_manager);
  choose(TeamDefaultRoleSelectMenuItemOpr::Member);
  EXPECT_TRUE(Shown(form, u"hbox_member"));
  // Index 0 is the manager's role; an index outside the list, such as the 7 below, leaves the
  // choice as it was.
  form->OnRoleSelected(0);
  EXPECT_TRUE(Shown(form, u"hbox_manager"));
  EXPECT_FALSE(Shown(form, u"hbox_member"));
  form->OnRoleSelected(7);
  EXPECT_EQ(form->GetDefaultRole(), gAppConstants->team_role_manager);
  Type(form, u"re_team_name1", u"我的团队");
  Click(form, u"btn_next1");
  // The answer is a posted task, so the dialog is still loading until RunUi runs it.
  EXPECT_TRUE(form->IsLoading());
  RunUi();
  EXPECT_FALSE(form->IsLoading());
  EXPECT_EQ(teams_.sent, (std::vector<std::string>{"create 我的团队 team_manager"}));
  EXPECT_FALSE(Shown(form, u"vbox_page1"));
  EXPECT_TRUE(Shown(form, u"vbox_page2"));
  EXPECT_EQ(GetWindowControlText(form, u"label_team_name2"), u"我的团队");
  EXPECT_EQ(GetWindowControlText(form, u"label_team_password2"), u"CODE42");
  // No time has passed since btn_next1 was clicked, and the copy must work all the same.
  Click(form, u"btn_copy2");
  RunUi();
  EXPECT_EQ(clipboard_.text, u"团队名称：我的团队\n入团口令：CODE42");
  EXPECT_EQ(form->GetTipText(), u"复制成功");

  // Opened again, it starts over on page 1 with the member role.
  ZP_OPEN(ShowNewCreateTeamForm, nullptr);
  EXPECT_TRUE(Shown(form, u"vbox_page1"));
  EXPECT_EQ(form->GetDefaultRole(), gAppConstants->team_role_member);
}

TEST_F(NewTeamFormsTest, AJoinShowsTheTipsOfTheNewRoleAndClosesTwoSecondsLater) {
  const struct {
    const char16_t* stored_role;  // nullptr: the team cannot be read
    bool member_tips;
    bool manager_tips;
  } cases[] = {{nullptr, true, false},
               {u"team_manager", false, true},
               {u"team_member", true, false},
               {u"team_creater", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored_role ? Text(c.stored_role) : "unreadable");
    // Each row starts with no team, so the row without a role finds nothing to read and must fall
    // back to the member's tips. The creator's row shows neither set of tips.
    Exec("DELETE FROM teams");
    if (c.stored_role) StoreTeam(u"T", c.stored_role);
    ZP_OPEN(ShowNewJoinTeamForm, nullptr);
    auto* form = Find<NewJoinTeamForm>(kNewJoinTeamWindowId);
    ASSERT_NE(form, nullptr);
    Type(form, u"re_team_password1", u"CODE42");
    Click(form, u"btn_confirm1");
    RunUi();
    EXPECT_TRUE(Shown(form, u"vbox_page2"));
    EXPECT_EQ(GetWindowControlText(form, u"label_team_name2"), u"团队T");
    EXPECT_EQ(Shown(form, u"vbox_tips_for_member2"), c.member_tips);
    EXPECT_EQ(Shown(form, u"vbox_tips_for_manager2"), c.manager_tips);
    // With the button disabled, the code cannot be sent again while the dialog waits to close.
    EXPECT_FALSE(form->FindControl(u"btn_confirm1")->IsEnabled());
    Advance(1999);
    ASSERT_EQ(WindowsWithId(kNewJoinTeamWindowId).size(), 1u);
    Advance(1);
    EXPECT_TRUE(WindowsWithId(kNewJoinTeamWindowId).empty());
  }
}

TEST_F(NewTeamFormsTest, ARenameAndARoleChangeShowTheirResultAndCloseAfterTheirDelay) {
  StoreTeam(u"T", gAppConstants->team_role_creater);
  StoreTeam(u"U", gAppConstants->team_role_creater);
  const WindowOpeners& o = GetWindowOpeners();
  o.ShowRenameTeamForm(nullptr, u"T", u"团队T");
  // The second call turns the open window over to team U; the request recorded at the end must
  // name U and not T.
  o.ShowRenameTeamForm(nullptr, u"U", u"团队U");
  auto* rename = Find<NewRenameTeamForm>(kNewRenameTeamWindowId);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(Input(rename, u"re_team_name1"), u"团队U");
  Type(rename, u"re_team_name1", std::u16string(21, u'名'));
  Click(rename, u"btn_confirm1");
  EXPECT_EQ(rename->GetTipText(), u"团队名不能超过20个中文");
  // Lets the guard of the refused click run out, so that the next click counts.
  Advance(1000);
  Type(rename, u"re_team_name1", u"新名字");
  Click(rename, u"btn_confirm1");
  RunUi();
  EXPECT_EQ(rename->GetTipText(), u"修改成功");

  o.ShowModifyTeamDefaultRoleForm(nullptr, u"T", gAppConstants->team_role_member);
  auto* role = Find<ModifyTeamDefaultRoleForm>(kModifyTeamDefaultRoleWindowId);
  ASSERT_NE(role, nullptr);
  EXPECT_TRUE(Shown(role, u"hbox_member"));
  Click(role, u"btn_confirm");  // unchanged: sent all the same
  RunUi();
  EXPECT_EQ(role->GetTipText(), u"修改成功");
  // Both results appeared at the same clock time, so one step of 1000 ms must close the role
  // dialog and leave the rename dialog, which takes a second step.
  Advance(1000);
  EXPECT_TRUE(WindowsWithId(kModifyTeamDefaultRoleWindowId).empty()) << "one second";
  EXPECT_EQ(WindowsWithId(kNewRenameTeamWindowId).size(), 1u);
  Advance(1000);
  EXPECT_TRUE(WindowsWithId(kNewRenameTeamWindowId).empty()) << "two seconds";
  EXPECT_EQ(teams_.sent, (std::vector<std::string>{"rename U 新名字", "role T team_member"}));
}

TEST_F(NewTeamFormsTest, TheCodeWindowCopiesOnInviteAndResetsOneAtATimeForTheCreatorOnly) {
  StoreTeam(u"T", gAppConstants->team_role_creater);
  StoreTeam(u"M", gAppConstants->team_role_manager);
  const WindowOpeners& o = GetWindowOpeners();
  // The last argument chooses whether the code is copied as the window opens. The user is a
  // manager in team M, so the reset is refused in the dialog itself and no request goes out.
  o.ShowTeamCodeForm(nullptr, u"M", u"团队M", u"OLD", false);
  auto* form = Find<TeamCodeForm>(kTeamCodeWindowId);
  ASSERT_NE(form, nullptr);
  RunUi();
  EXPECT_EQ(clipboard_.text, u"") << "the change entry copies nothing";
  Click(form, u"btn_modify1");
  RunUi();
  EXPECT_EQ(form->GetTipText(), u"权限不足");
  EXPECT_EQ(GetWindowControlText(form, u"label_team_password1"), u"OLD");
  EXPECT_TRUE(teams_.sent.empty());

  // Shows team T in the window already open, so form stays valid for the rest of the test.
  o.ShowTeamCodeForm(nullptr, u"T", u"团队T", u"OLD", true);
  RunUi();
  EXPECT_EQ(clipboard_.text, u"团队名称：团队T\n入团口令：OLD");
  EXPECT_EQ(form->GetTipText(), u"复制成功");
  Click(form, u"btn_modify1");
  // The first reset is still unanswered, so this click must send nothing.
  Click(form, u"btn_modify1");
  RunUi();
  EXPECT_EQ(teams_.sent, (std::vector<std::string>{"reset T"})) << "it waits for its answer";
  ASSERT_EQ(teams_.held_codes.size(), 1u);
  // Called directly and not posted, so the new code and the tip are there at once without RunUi.
  teams_.held_codes[0](true, u"", u"NEW1");
  EXPECT_EQ(GetWindowControlText(form, u"label_team_password1"), u"NEW1");
  EXPECT_EQ(form->GetTipText(), u"修改成功");
  // The answer has freed the button, so a second reset goes out. It stays unanswered, and the copy
  // below must still give NEW1, the last code received.
  Click(form, u"btn_modify1");
  EXPECT_EQ(teams_.sent.size(), 2u);
  Click(form, u"btn_copy1");
  RunUi();
  EXPECT_EQ(clipboard_.text, u"团队名称：团队T\n入团口令：NEW1");
}

}  // namespace
}  // namespace zettrapad::test
