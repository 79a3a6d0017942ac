// The team creation and joining windows on the headless desktop: one window
// each, the scale of the primary monitor, the move to the opener's monitor,
// what the program's openers prepare, and what a creation or a join shows.
#include "src/gui/team/new_team_forms.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/monitor.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// Answers the windows' creations and joins as the test says, in later tasks.
class AnsweringTeams : public DecisionManagerForTeamExPort {
 public:
  void CreateTeam(const std::vector<CreateTeamCallback>& callbacks, const std::u16string& name,
                  const std::u16string& role) override {
    sent.push_back("create " + Text(name) + " " + Text(role));
    for (const auto& callback : callbacks) {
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
        callback(ok, message, ok ? JoinResult{u"t1", u"T"} : JoinResult{});
      });
    }
  }
  bool ok = true;
  std::u16string message = u"操作成功";
  std::vector<std::string> sent;
};

class NewTeamFormsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    RegisterDecisionManagerPort(&teams_);
    WindowOpeners openers = RecordingOpeners();
    FillNewTeamOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }
  void TearDown() override {
    GuiTest::TearDown();
    RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamExPort*>(nullptr));
  }
  static std::u16string Input(ui::Window* form) {
    auto* edit = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_input"));
    return edit ? edit->GetText() : u"<none>";
  }
  static void Type(ui::Window* form, const std::u16string& text) {
    dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_input"))->SetText(text);
  }
  static int Page(ui::Window* form) {
    auto* pages = dynamic_cast<ui::TabBox*>(form->FindControl(u"tab_pages"));
    return pages ? pages->GetCurSel() : -1;
  }

  AnsweringTeams teams_;
};

TEST_F(NewTeamFormsTest, NewWindowsTakeThePrimaryMonitorsScaleStepped) {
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
      form->DestroyWindow();
    }
    RunUi();
  }
}

TEST_F(NewTeamFormsTest, TheOpenersKeepOneWindowOnTheCallersMonitorOnItsFirstPage) {
  backend_->SetMonitors({TestMonitor(0, 96, true), TestMonitor(1920, 96, false)});
  HMONITOR right = ui::MonitorFromPoint(ui::UiPoint{2500, 500}, MONITOR_DEFAULTTONEAREST);
  struct Case {
    const char16_t* id;
    std::function<void(HMONITOR)> open;
  };
  const Case cases[] = {{kNewCreateTeamWindowId, GetWindowOpeners().ShowNewCreateTeamForm},
                        {kNewJoinTeamWindowId, GetWindowOpeners().ShowNewJoinTeamForm}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.id));
    ASSERT_TRUE(c.open);
    c.open(nullptr);
    ASSERT_EQ(WindowsWithId(c.id).size(), 1u);
    nim_comp::WindowEx* form = WindowsWithId(c.id).front();
    EXPECT_LT(form->GetPos().right, 1920);
    EXPECT_TRUE(form->IsTopMost());
    EXPECT_EQ(Page(form), 0);
    Type(form, u"typed");
    c.open(right);
    EXPECT_EQ(WindowsWithId(c.id).size(), 1u);
    EXPECT_EQ(WindowsWithId(c.id).front(), form);
    EXPECT_EQ(ui::MonitorFromWindow(form->GetHWND(), MONITOR_DEFAULTTONEAREST), right);
    EXPECT_EQ(Input(form), u"") << "opened again: the box is emptied";
  }
}

TEST_F(NewTeamFormsTest, ACreationShowsTheCodeAndAJoinClosesOrShowsTheRefusal) {
  ZP_OPEN(ShowNewCreateTeamForm, nullptr);
  auto* create = dynamic_cast<NewCreateTeamForm*>(WindowsWithId(kNewCreateTeamWindowId).front());
  ASSERT_NE(create, nullptr);
  Type(create, u"我的团队");
  create->Submit();
  create->Submit();  // a second press while the first runs sends nothing
  RunUi();
  EXPECT_EQ(Page(create), 1);
  auto* code =
      dynamic_cast<ui::LabelTemplate<ui::Control>*>(create->FindControl(u"label_team_code"));
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->GetText(), u"CODE42");

  ZP_OPEN(ShowNewJoinTeamForm, nullptr);
  auto* join = dynamic_cast<NewJoinTeamForm*>(WindowsWithId(kNewJoinTeamWindowId).front());
  ASSERT_NE(join, nullptr);
  teams_.ok = false;
  teams_.message = u"团队码无效";
  join->Submit();
  RunUi();
  EXPECT_EQ(join->GetTipText(), u"团队码无效");
  teams_.ok = true;
  teams_.message = u"操作成功";
  Type(join, u"CODE42");
  join->Submit();
  RunUi();
  EXPECT_TRUE(WindowsWithId(kNewJoinTeamWindowId).empty());
  EXPECT_EQ(teams_.sent,
            (std::vector<std::string>{"create 我的团队 team_member", "join ", "join CODE42"}));
}

}  // namespace
}  // namespace zettrapad::test
