// The item editors' priority and remind menus, the team role and transfer
// menus and the calendar's scope selector, on their real layouts.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/menu/priority_menu.h"
#include "src/gui/menu/remind_menus.h"
#include "src/gui/menu/team_menus.h"
#include "src/gui/menu/user_and_team_select_menu.h"
#include "src/module/data/user_data/personal_settings.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

using Check = ui::CheckBoxTemplate<ui::Control>;

// Everything but the nickname and role is derived from the user id: u1 gives username "u1",
// account "acc_u1" and crew id "crew_u1", and the team is T1 for each crew. The expected strings
// below lean on these forms, such as the transfer menu's row id "crew_u1" and its label
// "张三(acc_u1)". Two crews made for one user share a crew id as well.
TeamCrewData Crew(const std::u16string& user, const std::u16string& nickname,
                  const std::u16string& role = u"team_member") {
  TeamCrewData crew;
  crew.user_id = user;
  crew.nickname = nickname;
  crew.username = user;
  crew.raw_username = u"acc_" + user;
  crew.crew_id = u"crew_" + user;
  crew.team_id = u"T1";
  crew.team_role = role;
  return crew;
}

// Common ground for the menu tests here: lookups that tolerate a missing control, and actions that
// run the UI once before the caller looks at the result.
class SelectorMenusTest : public NoteMenusTest {
 protected:
  void SetUp() override {
    NoteMenusTest::SetUp();
    // The controls must be registered before a test builds a menu, since the layouts name program
    // controls and rich edits and the tests cast to those types.
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
  }
  // Gives null both for an unknown name and for a control of another type, so a test that goes
  // straight through the result relies on the layout for both.
  template <class T>
  static T* Find(ui::Window* menu, const std::u16string& name) {
    return dynamic_cast<T*>(menu->FindControl(name));
  }
  // A control the layout lacks counts as not visible. A false answer alone therefore doesn't show
  // that the control exists.
  static bool Visible(ui::Window* menu, const std::u16string& name) {
    ui::Control* control = menu->FindControl(name);
    return control && control->IsVisible();
  }
  // The same selectable behaviour is instantiated over Control and over Box, and these are
  // unrelated types, so one cast can't cover both. A missing control, or one that is neither,
  // reads as not ticked.
  static bool Ticked(ui::Window* menu, const std::u16string& name) {
    auto* box = Find<ui::SelectableTemplate<ui::Control>>(menu, name);
    if (box) return box->IsSelected();
    auto* on_box = Find<ui::SelectableTemplate<ui::Box>>(menu, name);
    return on_box && on_box->IsSelected();
  }
  // Writes the crews to the test database, which is separate from handing them to a menu: the
  // menus take their members as an argument.
  static void StoreCrews(const std::vector<TeamCrewData>& crews) {
    std::vector<CrewRecord> rows;
    for (const TeamCrewData& crew : crews) {
      CrewRecord row;
      row.crew_id = crew.crew_id;
      row.team_id = crew.team_id;
      row.team_role = crew.team_role;
      row.user_id = crew.user_id;
      row.username = crew.username;
      row.raw_username = crew.raw_username;
      row.nickname = crew.nickname;
      rows.push_back(row);
    }
    // A fatal assertion in a helper leaves only the helper. The calling test is marked failed but
    // runs on.
    ASSERT_TRUE(Db().InsertCrew(rows));
  }
  // The text is set in one go, not key by key, and the UI runs before returning so that the caller
  // reads the rows as the search left them.
  void Type(ui::RichEdit* box, const std::u16string& text) {
    box->SetText(text);
    RunUi();
  }
  // Sends the click event to the control itself, with no pointer position involved, so it also
  // works for a control that is covered or scrolled away. If the name is unknown, only this helper
  // stops.
  void Press(ui::Window* menu, const std::u16string& name) {
    ui::Control* control = menu->FindControl(name);
    ASSERT_NE(control, nullptr) << Text(name);
    control->SendEvent(ui::kEventClick);
    RunUi();
  }
  // What the callbacks reported, in order. It isn't cleared between the rounds of a loop, so a
  // test's final comparison covers all its rounds.
  std::vector<std::string> said_;
};

TEST_F(SelectorMenusTest, ThePriorityMenuMarksTheCurrentKeyAndReportsEveryChoice) {
  // Ordered by level: the key of level n is at index n - 1.
  const std::u16string kKeys[] = {u"ui", u"nui", u"uni", u"nuni"};
  // An empty key, an unknown one and "UI" in capitals all mark level 1, so keys are matched by
  // case and anything unmatched falls back to the first.
  const struct {
    std::u16string key;
    int marked;
  } cases[] = {{u"nuni", 4}, {u"", 1}, {u"x", 1}, {u"UI", 1}, {u"uni", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.key));
    std::vector<std::u16string> chosen;
    ShowPriorityMenu({10, 10}, c.key, [&](const std::u16string& key) { chosen.push_back(key); });
    ui::CMenuWnd* menu = Shown();
    ASSERT_NE(menu, nullptr);
    for (int level = 1; level <= 4; ++level) {
      const std::u16string n = nbase::Utf8ToWide(std::to_string(level));
      // Each level has a "_selected" and a "_default" entry, and exactly one of the two shows. For
      // "uni" level 3 shows its selected entry, and levels 1, 2 and 4 their default ones.
      EXPECT_EQ(Visible(menu, u"me_priority_" + n + u"_selected"), level == c.marked) << level;
      EXPECT_EQ(Visible(menu, u"me_priority_" + n + u"_default"), level != c.marked) << level;
      // Names are counted from 0 and entries from 1, so entry 1 carries name 0. This line also
      // proves that the default entry exists even where it is hidden.
      EXPECT_EQ(menu->FindControl(u"me_priority_" + n + u"_default")->GetToolTipText(),
                GetPriorityNameAt(level - 1));
    }
    // The entry clicked is the one already marked: picking the current priority again still
    // reports it and closes the menu. For "x" that is me_priority_1_selected, and the report is
    // "ui", not the key passed in.
    const std::u16string current =
        u"me_priority_" + nbase::Utf8ToWide(std::to_string(c.marked)) + u"_selected";
    Click(current);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(chosen, std::vector<std::u16string>{kKeys[c.marked - 1]});
  }
}

TEST_F(SelectorMenusTest, TheRemindWayMenuReportsOnlyWhatTheUserTicks) {
  std::vector<std::string> told;
  // Only sms is ticked from the start. Both callbacks write to one list, so the order between
  // ticks and unticks is checked too.
  auto* menu = new RemindWaySelectMenu(
      {u"sms"}, [&](const std::u16string& way) { told.push_back("select " + Text(way)); },
      [&](const std::u16string& way) { told.push_back("unselect " + Text(way)); });
  ASSERT_TRUE(menu->Init(std::u16string(u"menu/") + kRemindWayMenuLayout, {10, 10}));
  menu->Show();
  EXPECT_FALSE(Ticked(menu, u"cbb_desktop_popup"));
  EXPECT_FALSE(Ticked(menu, u"cbb_mobile_popup"));
  EXPECT_TRUE(Ticked(menu, u"cbb_sms"));
  // Setting the initial tick on sms must not pass for a choice by the user.
  EXPECT_TRUE(told.empty());
  auto* sms = Find<ui::CheckBoxTemplate<ui::Box>>(menu, u"cbb_sms");
  auto* desktop = Find<ui::CheckBoxTemplate<ui::Box>>(menu, u"cbb_desktop_popup");
  sms->Activate();
  EXPECT_TRUE(menu->selected().empty());
  // Four activations in all, starting from unticked: select, unselect, select, unselect. With the
  // sms untick before them that makes the five entries expected below.
  for (int i = 0; i < 2; ++i) {
    desktop->Activate();
    desktop->Activate();
  }
  EXPECT_EQ(told, (std::vector<std::string>{"unselect sms", "select desktop_popup",
                                            "unselect desktop_popup", "select desktop_popup",
                                            "unselect desktop_popup"}));
  EXPECT_NE(menu->FindControl(u"cbb_sms"), nullptr);  // ticking keeps it open
  menu->Close();
  RunUi();
}

// Opens the crew menu on four members and keeps each confirmed answer as one string, such as
// "some:u1,u2".
class RemindCrewsTest : public SelectorMenusTest {
 protected:
  // The flag for all and the list of selected ids are passed separately: with the flag set, the
  // list may be empty and every box is still ticked.
  SelectRemindCrewsMenu* Open(bool all, const std::vector<std::u16string>& selected,
                              const std::u16string& viewer_role = u"team_member") {
    auto* menu = new SelectRemindCrewsMenu(
        viewer_role, all, members_, selected, nullptr,
        [this](bool everyone, const std::vector<std::u16string>& ids) {
          // The std::string around the colon is needed, as two character pointers can't be added.
          // The prefix keeps "everyone" apart from a list that happens to name every member.
          answers_.push_back((everyone ? "all" : "some") + std::string(":") + Ids(ids));
        });
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(menu->Init(std::u16string(u"menu/") + kRemindCrewMenuLayout, {10, 10}));
    menu->Show();
    return menu;
  }
  // Keeps the order of the ids, so comparisons with the result check order as well as content.
  static std::string Ids(const std::vector<std::u16string>& ids) {
    std::string out;
    for (const std::u16string& id : ids) out += (out.empty() ? "" : ",") + Text(id);
    return out;
  }
  // The rows of the list that show, by their check box's user id (me, all).
  static std::string ShownRows(ui::Window* menu) {
    auto* list = Find<ui::ListBox>(menu, u"lb_remind_crews");
    std::string out;
    for (int i = 0; i < list->GetCount(); ++i) {
      ui::Control* row = list->GetItemAt(i);
      if (!row->IsVisible()) continue;
      // The first two rows are fixed, "all" and then the user, and are named by position. Member
      // rows start at index 2 and are named by their data id.
      const std::string name = i == 0 ? "all" : i == 1 ? "me" : Text(row->GetDataID());
      out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
  // Searches from index 2, past the two fixed rows. Null means the user has no member row, which
  // is the expected answer for the user's own account.
  static Check* CrewBox(ui::Window* menu, const std::u16string& user) {
    auto* list = Find<ui::ListBox>(menu, u"lb_remind_crews");
    for (int i = 2; i < list->GetCount(); ++i) {
      if (list->GetItemAt(i)->GetDataID() == user) {
        return dynamic_cast<Check*>(
            dynamic_cast<ui::Box*>(list->GetItemAt(i))->FindSubControl(u"cb_crew"));
      }
    }
    return nullptr;
  }

  // The user's account stands second on purpose: the menu has to move it to the "me" row, ahead of
  // u1, while the others keep their order.
  std::vector<TeamCrewData> members_{Crew(u"u1", u"张三"), Crew(kAccount, u"我"),
                                     Crew(u"u2", u"李四"), Crew(u"u3", u"王五")};
  std::vector<std::string> answers_;
};

TEST_F(RemindCrewsTest, AllTicksEveryBoxAndUntickingOneClearsOnlyAll) {
  // The selected list is empty, so the ticks checked below come from the flag alone.
  SelectRemindCrewsMenu* menu = Open(true, {});
  EXPECT_EQ(ShownRows(menu), "all me u1 u2 u3");
  for (const char16_t* name : {u"cb_all", u"cb_me"}) EXPECT_TRUE(Ticked(menu, name));
  for (const char16_t* user : {u"u1", u"u2", u"u3"}) EXPECT_TRUE(CrewBox(menu, user)->IsSelected());
  CrewBox(menu, u"u2")->Activate();
  EXPECT_FALSE(Ticked(menu, u"cb_all"));
  EXPECT_TRUE(Ticked(menu, u"cb_me"));
  Press(menu, u"btn_remind_crew_list_confirm");
  // Unticking u2 clears "all" but leaves the other ticks, so the answer turns from everyone into a
  // list of the three who remain.
  EXPECT_EQ(answers_, std::vector<std::string>{"some:" + Text(kAccount) + ",u1,u3"});
}

// Each member reads as the contacts window shows them, to the team's
// creator too: the account masked, after a nickname of the member's own.
TEST_F(RemindCrewsTest, MembersShowTheirAccountsMasked) {
  // Three forms of a name: a nickname of its own is followed by the masked account in brackets,
  // while a nickname equal to the account, or an empty one, leaves the masked account alone. The
  // phone number keeps its first three and last four digits.
  struct Case {
    const char16_t* user;
    const char16_t* nickname;
    const char16_t* account;
    const char16_t* shown;
  };
  const Case cases[] = {
      {u"u1", u"张三", u"13900000006", u"张三(139****0006)"},
      {u"u2", u"bob@example.com", u"bob@example.com", u"b*b@example.com"},
      {u"u3", u"", u"bob@example.com", u"b*b@example.com"},
  };
  members_.clear();
  for (const Case& c : cases) {
    members_.push_back(Crew(c.user, c.nickname));
    // Crew() derives the account from the user id, so it is overwritten here with one that has
    // something to mask.
    members_.back().raw_username = c.account;
  }
  // The creator and a plain member must read the same text, so the viewer's role makes no
  // difference to the masking.
  for (const char16_t* viewer : {u"team_creater", u"team_member"}) {
    SelectRemindCrewsMenu* menu = Open(false, {}, viewer);
    for (const Case& c : cases) {
      EXPECT_EQ(Text(CrewBox(menu, c.user)->GetText()), Text(c.shown)) << Text(viewer);
    }
    menu->Close();
    RunUi();
  }
}

TEST_F(RemindCrewsTest, TheUserComesFirstAndOutsidersAreDropped) {
  SelectRemindCrewsMenu* menu = Open(false, {u"u3", u"stranger", kAccount});
  // "stranger" is no member and is dropped when the menu opens. The remaining ids keep the order
  // they were given in, u3 before the account.
  EXPECT_EQ(menu->selected_ids(), (std::vector<std::u16string>{u"u3", kAccount}));
  EXPECT_EQ(CrewBox(menu, kAccount), nullptr);
  EXPECT_TRUE(Ticked(menu, u"cb_me"));
  EXPECT_TRUE(CrewBox(menu, u"u3")->IsSelected());
  EXPECT_FALSE(CrewBox(menu, u"u1")->IsSelected());
  Press(menu, u"btn_remind_crew_list_confirm");
  // The confirmed answer follows the rows and not the order of selection: the user's own row comes
  // first, so the account now precedes u3.
  EXPECT_EQ(answers_, std::vector<std::string>{"some:" + Text(kAccount) + ",u3"});
}

TEST_F(RemindCrewsTest, SearchingHidesRowsButKeepsTheirTicks) {
  SelectRemindCrewsMenu* menu = Open(false, {u"u1", u"u2"});
  auto* search = Find<ui::RichEdit>(menu, u"re_search_crew");
  Type(search, u"zzzz");
  // The fixed rows "all" and "me" are subject to the search too, hence an empty string.
  EXPECT_EQ(ShownRows(menu), "");
  EXPECT_TRUE(Visible(menu, u"btn_clear_search_crew_text"));
  // 李四 is found by its full pinyin.
  Type(search, u"lisi");
  EXPECT_EQ(ShownRows(menu), "u2");
  Press(menu, u"btn_clear_search_crew_text");
  EXPECT_EQ(ShownRows(menu), "all me u1 u2 u3");
  // Confirming while no row shows: the answer is taken from the ticks and not from what is
  // visible, so u1 and u2 are both reported.
  Type(search, u"zzzz");
  Press(menu, u"btn_remind_crew_list_confirm");
  EXPECT_EQ(answers_, std::vector<std::string>{"some:u1,u2"});
}

TEST_F(RemindCrewsTest, CancelReportsNothing) {
  SelectRemindCrewsMenu* menu = Open(false, {u"u1"});
  // A tick is changed first, so that there is something for the cancel to discard.
  CrewBox(menu, u"u2")->Activate();
  Press(menu, u"btn_remind_crew_list_cancel");
  EXPECT_TRUE(answers_.empty());
}

TEST_F(SelectorMenusTest, TheRoleMenuMarksTheRoleAndReportsOnlyAChoice) {
  // The creator's role and an empty one mark neither option, as the menu offers only manager and
  // member.
  const struct {
    std::u16string role;
    bool manager, member;
  } cases[] = {{u"team_member", false, true},
               {u"team_manager", true, false},
               {u"team_creater", false, false},
               {u"", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.role));
    std::vector<int> chosen;
    TeamDefaultRoleSelectMenu* menu = ShowTeamDefaultRoleSelectMenu(
        {10, 10}, c.role,
        [&](const TeamDefaultRoleSelectMenuItemOpr& v) { chosen.push_back(static_cast<int>(v)); });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Ticked(menu, u"ob_manager"), c.manager);
    EXPECT_EQ(Ticked(menu, u"ob_member"), c.member);
    EXPECT_TRUE(chosen.empty());
    // Activates an option that isn't marked, so that the activation is a change. With neither
    // marked, that is the manager.
    const char16_t* other = c.manager ? u"ob_member" : u"ob_manager";
    Find<ui::OptionTemplate<ui::Box>>(menu, other)->Activate();
    // Manager is reported as 0 and member as 1. The report arrives during the activation, before
    // the UI runs; the menu is gone only after it has run.
    EXPECT_EQ(chosen, std::vector<int>{c.manager ? 1 : 0});
    RunUi();
    EXPECT_EQ(Shown(), nullptr);
  }
}

// Opens the transfer menu on a member list with one user in it twice, and collects the crew ids it
// reports.
class TransferMenuTest : public SelectorMenusTest {
 protected:
  TeamTransferMenu* Open() {
    ShowTeamTransferMenu(members_,
                         [this](const std::u16string& crew) { chosen_.push_back(Text(crew)); });
    // Null if no menu is shown or if the one shown is of another type. The tests assert on it
    // before use.
    return dynamic_cast<TeamTransferMenu*>(Shown());
  }
  // Data ids of the rows that show, then "|" and the hidden ones'.
  static std::string Rows(ui::Window* menu) {
    auto* list = Find<ui::ListBox>(menu, u"lb_crews");
    std::string shown, hidden;
    for (int i = 0; i < list->GetCount(); ++i) {
      ui::Control* row = list->GetItemAt(i);
      std::string& to = row->IsVisible() ? shown : hidden;
      // A row with no data id, one not bound to a member at present, is written as "-". "crew_u3|-
      // -" thus reads as one row showing and two spare ones hidden.
      to += (to.empty() ? "" : " ") + (row->GetDataID().empty() ? "-" : Text(row->GetDataID()));
    }
    return shown + "|" + hidden;
  }
  // u1 appears twice under different nicknames. The later entry, 重复, must not get a row.
  std::vector<TeamCrewData> members_{Crew(u"u1", u"张三", u"team_manager"), Crew(u"u2", u"李四"),
                                     Crew(u"u1", u"重复"), Crew(u"u3", u"王五")};
  std::vector<std::string> chosen_;
};

TEST_F(TransferMenuTest, MembersShowOnceAndTheSearchReusesRows) {
  TeamTransferMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->user_ids(), (std::vector<std::u16string>{u"u1", u"u2", u"u3"}));
  EXPECT_EQ(Rows(menu), "crew_u1 crew_u2 crew_u3|");
  auto* list = Find<ui::ListBox>(menu, u"lb_crews");
  auto* first = dynamic_cast<ui::Box*>(list->GetItemAt(0));
  // The label also shows which of the two u1 entries was kept: the first, with the nickname 张三.
  EXPECT_EQ(dynamic_cast<ui::Label*>(first->FindSubControl(u"label_username"))->GetText(),
            u"张三(acc_u1)");
  // The leader icon stands for the manager's role that the first u1 entry carries.
  EXPECT_TRUE(first->FindSubControl(u"control_icon_leader")->IsVisible());
  EXPECT_FALSE(first->FindSubControl(u"control_icon_member")->IsVisible());

  auto* search = Find<ui::RichEdit>(menu, u"re_search");
  Type(search, u"ww");  // 王五 by its pinyin initials
  // The list still holds three rows. The match is put in the first of them, and the other two lose
  // their ids and hide, so after a search a row's index says nothing about which member it was
  // before.
  EXPECT_EQ(Rows(menu), "crew_u3|- -");
  EXPECT_TRUE(Visible(menu, u"btn_clear_search_text"));
  Type(search, u"nobody");
  EXPECT_EQ(Rows(menu), "|- - -");
  Press(menu, u"btn_clear_search_text");
  EXPECT_EQ(Rows(menu), "crew_u1 crew_u2 crew_u3|");
}

TEST_F(TransferMenuTest, ASpareRowReportsNothingAndStopsTheAvatars) {
  StoreCrews({Crew(u"u1", u"张三"), Crew(u"u2", u"李四"), Crew(u"u3", u"王五")});
  TeamTransferMenu* menu = Open();
  ASSERT_NE(menu, nullptr);
  // Leaves u1 in row 0, and rows 1 and 2 spare. The rest of the test depends on this state.
  Type(Find<ui::RichEdit>(menu, u"re_search"), u"zhangsan");
  EXPECT_EQ(Rows(menu), "crew_u1|- -");
  auto* list = Find<ui::ListBox>(menu, u"lb_crews");
  const auto custom = [&](int i) {
    return dynamic_cast<ui::Box*>(list->GetItemAt(i))
        ->FindSubControl(u"control_icon_custom_header")
        ->IsVisible();
  };
  // u2's picture arrives while no row stands for u2. Row 1, where u2 was before the search, must
  // not take it.
  menu->OnAvatarsLoaded(
      true, u"", {{u"u1", u"a1", false, u"/tmp/u1.png"}, {u"u2", u"a2", false, u"/tmp/u2.png"}});
  EXPECT_TRUE(custom(0));
  EXPECT_FALSE(custom(1));
  // A failed load with an empty path leaves the picture u1 already has in place.
  menu->OnAvatarsLoaded(false, u"下载失败", {{u"u1", u"a1", true, u""}});
  EXPECT_TRUE(custom(0));
  // The event is sent straight to a hidden row, which a pointer couldn't reach. A spare row has no
  // crew to report, and the menu must stay open.
  list->GetItemAt(1)->SendEvent(ui::kEventClick);
  RunUi();
  EXPECT_TRUE(chosen_.empty());
  ASSERT_EQ(Shown(), menu);
  list->GetItemAt(0)->SendEvent(ui::kEventClick);
  RunUi();
  // The answer is the crew id, not the user id, and it closes the menu.
  EXPECT_EQ(chosen_, std::vector<std::string>{"crew_u1"});
  EXPECT_EQ(Shown(), nullptr);
}

// Feeds the entry builder's output into the menu and logs both of its callbacks in said_: "choose"
// for a scope, "team" for an operation from a team's child menu.
class ScopeSelectorTest : public SelectorMenusTest {
 protected:
  static CalendarUserAndTeamSelectorEx All() {
    CalendarUserAndTeamSelectorEx all;
    all.is_all = true;
    return all;
  }
  static CalendarUserAndTeamSelectorEx User() {
    CalendarUserAndTeamSelectorEx user;
    user.is_user = true;
    return user;
  }
  static CalendarUserAndTeamSelectorEx Team(const std::u16string& id) {
    CalendarUserAndTeamSelectorEx team;
    MakeTeamSelector(id, &team);
    return team;
  }
  static std::string Describe(const CalendarUserAndTeamSelectorEx& s) {
    // The flags are tested in order, all before user, and the team id is used only when neither is
    // set.
    return s.is_all ? "all" : s.is_user ? "user" : Text(s.team_id);
  }
  static std::string Describe(const std::vector<CalendarUserAndTeamSelectorEx>& rows) {
    std::string out;
    for (const auto& row : rows) out += (out.empty() ? "" : " ") + Describe(row);
    return out;
  }
  // Changes a stored row, so the team has to be stored first: for an unknown id the UPDATE matches
  // nothing.
  static void SetCrewCount(const std::u16string& team, int64_t count) {
    Exec("UPDATE teams SET crew_num=" + std::to_string(count) + " WHERE team_id='" + Text(team) +
         "'");
  }
  // The menu is given the effective scope that the builder worked out, not the one asked for, so a
  // scope that no longer exists opens with its fallback marked.
  ui::CMenuWnd* Open(const CalendarUserAndTeamSelectorEx& current) {
    std::vector<CalendarUserAndTeamSelectorEx> rows;
    CalendarUserAndTeamSelectorEx effective;
    EXPECT_TRUE(BuildUserAndTeamSelectorEntries(current, &rows, &effective));
    ShowUserAndTeamSelectMenu(
        {10, 10}, rows, effective,
        [this](const CalendarUserAndTeamSelectorEx& c) {
          said_.push_back("choose " + Describe(c));
        },
        [this](const std::u16string& team, int opr) {
          said_.push_back("team " + Text(team) + " " + std::to_string(opr));
        });
    return Shown();
  }
  static ui::ListBox* Items(ui::Window* menu) { return Find<ui::ListBox>(menu, u"lb_items"); }
  static ui::Box* Row(ui::Window* menu, int i) {
    return dynamic_cast<ui::Box*>(Items(menu)->GetItemAt(i));
  }
  // The child menu is a window of its own, found by its name, while the selector stays reachable
  // through its own pointer.
  static ui::CMenuWnd* Child() { return ui::CMenuWnd::FindVisibleMenu(u"STRID_SUB_MENU_MORE"); }
};

TEST_F(ScopeSelectorTest, TheRowsFollowTheAccountAndTheStoredScopeFallsBackToAll) {
  std::vector<CalendarUserAndTeamSelectorEx> rows;
  CalendarUserAndTeamSelectorEx effective;
  SetGuest(true);
  StoreTeamWithRole(u"T1", u"team_member");
  ASSERT_TRUE(BuildUserAndTeamSelectorEntries(User(), &rows, &effective));
  // A guest gets the user's own row only, even though a team is stored.
  EXPECT_EQ(Describe(rows), "user");
  EXPECT_EQ(Describe(effective), "user");
  ASSERT_TRUE(BuildUserAndTeamSelectorEntries(Team(u"T1"), &rows, &effective));
  // For a guest the stored team scope isn't kept, although T1 exists in the table.
  EXPECT_EQ(Describe(effective), "all");
  SetGuest(false);
  Exec("DELETE FROM teams");
  ASSERT_TRUE(BuildUserAndTeamSelectorEntries(All(), &rows, &effective));
  // With no team to choose from, the "all" row is left out for a signed-in account too.
  EXPECT_EQ(Describe(rows), "user");
  StoreTeamWithRole(u"T1", u"team_member");
  // T2 is stored after T1 but listed before it, because the account created it.
  StoreTeamWithRole(u"T2", u"team_creater");
  const struct {
    CalendarUserAndTeamSelectorEx stored;
    const char* effective;
  } cases[] = {{All(), "all"}, {User(), "user"}, {Team(u"T2"), "T2"}, {Team(u"gone"), "all"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(BuildUserAndTeamSelectorEntries(c.stored, &rows, &effective));
    EXPECT_EQ(Describe(rows), "all user T2 T1");  // created teams first
    EXPECT_EQ(Describe(effective), c.effective);
  }
  // Comes last, since the teams table is unusable from here on. The builder must return false and
  // not an empty list.
  BreakTable("teams");
  EXPECT_FALSE(BuildUserAndTeamSelectorEntries(All(), &rows, &effective));
}

TEST_F(ScopeSelectorTest, TeamRowsShowCountAndRoleAndRowsReportFreshScopes) {
  StoreTeamWithRole(u"T1", u"team_manager");
  StoreTeamWithRole(u"T2", u"team_member");
  // The two sides of the limit: 99 is shown as it is, 100 becomes "99+".
  SetCrewCount(u"T1", 99);
  SetCrewCount(u"T2", 100);
  ui::CMenuWnd* menu = Open(Team(u"T2"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(Items(menu)->GetCount(), 4);
  // Row 0 is all, row 1 the user, and the teams follow as T1 and T2, so the current scope T2 is
  // row 3.
  EXPECT_EQ(Items(menu)->GetCurSel(), 3);
  const auto label = [&](int i, const char16_t* name) {
    return dynamic_cast<ui::Label*>(Row(menu, i)->FindSubControl(name))->GetText();
  };
  EXPECT_EQ(label(2, u"label_crew_count"), u"99");
  EXPECT_EQ(label(3, u"label_crew_count"), u"99+");
  EXPECT_EQ(label(2, u"label_content"), u"团队T1");
  EXPECT_TRUE(Row(menu, 2)->FindSubControl(u"control_icon_manager")->IsVisible());
  EXPECT_FALSE(Row(menu, 2)->FindSubControl(u"control_icon_member")->IsVisible());
  EXPECT_TRUE(Row(menu, 3)->FindSubControl(u"control_icon_member")->IsVisible());
  // A choice closes the selector.
  for (int i : {0, 1, 2}) {
    if (i > 0) menu = Open(Team(u"T2"));
    ASSERT_NE(menu, nullptr);
    // A real click at the middle of the row, computed from its place on screen with scrolling
    // counted in, so hit testing is covered here as well.
    const ui::UiRect row = Row(menu, i)->GetPosWithScrollOffset();
    backend_->Click(menu->GetHWND(), (row.left + row.right) / 2, (row.top + row.bottom) / 2);
    RunUi();
    EXPECT_EQ(Shown(), nullptr) << i;
  }
  EXPECT_EQ(said_, (std::vector<std::string>{"choose all", "choose user", "choose T1"}));
}

TEST_F(ScopeSelectorTest, TheTeamChildOffersWhatTheRoleMayDo) {
  // A manager differs from a member in one entry, me_member_manage in place of me_member_view. A
  // creator gets every entry live and has no me_leave at all.
  const struct {
    const char16_t* role;
    const char* entries;
  } cases[] = {
      {u"team_member",
       "me_invite_disabled me_member_view me_rename_team_disabled me_modify_password_disabled "
       "me_default_team_role_disabled me_transfer_team_disabled me_leave "
       "me_disband_team_disabled me_delete_team_disabled"},
      {u"team_manager",
       "me_invite_disabled me_member_manage me_rename_team_disabled me_modify_password_disabled "
       "me_default_team_role_disabled me_transfer_team_disabled me_leave "
       "me_disband_team_disabled me_delete_team_disabled"},
      {u"team_creater",
       "me_invite me_member_manage me_rename_team me_modify_password me_default_team_role "
       "me_transfer_team me_disband_team me_delete_team"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.role));
    // The old team goes first, so that each round has a single team and it sits in row 2, after
    // all and user.
    Exec("DELETE FROM teams");
    StoreTeamWithRole(u"T1", c.role);
    ui::CMenuWnd* menu = Open(All());
    ASSERT_NE(menu, nullptr);
    Row(menu, 2)->FindSubControl(u"btn_more")->SendEvent(ui::kEventClick);
    RunUi();
    ASSERT_NE(Child(), nullptr);
    EXPECT_EQ(Entries(Child()), c.entries);
    // A greyed entry reports like the live one.
    const bool creator = std::u16string(c.role) == u"team_creater";
    // Renaming reports 4 whether the entry is live or greyed, so the receiver of the callback gets
    // the request for every role.
    ClickIn(Child(), creator ? u"me_rename_team" : u"me_rename_team_disabled");
    CloseShown();
  }
  EXPECT_EQ(said_, (std::vector<std::string>{"team T1 4", "team T1 4", "team T1 4"}));
}

TEST_F(ScopeSelectorTest, ATeamChildLayoutWithoutItsPairsOpensWithWhatItHas) {
  StoreTeamWithRole(u"T1", u"team_member");
  auto* child = new CalendarTeamMoreChildMenu(nullptr, nullptr, u"T1", u"team_member");
  // This layout belongs to another menu and has me_create but not the team entries. Init must
  // still succeed when the entries it sets up by role aren't found.
  ASSERT_TRUE(child->Init(u"menu/main/collection/vqx_create_or_join_team_menu.xml", {10, 10},
                          ui::CMenuWnd::kPopupDown, true));
  EXPECT_NE(child->FindControl(u"me_create"), nullptr);
  child->Close();
  RunUi();
}

TEST_F(ScopeSelectorTest, AMoreClickAgainOpensANewChild) {
  StoreTeamWithRole(u"T1", u"team_creater");
  StoreTeamWithRole(u"T2", u"team_member");
  ui::CMenuWnd* menu = Open(All());
  ASSERT_NE(menu, nullptr);
  // T1 is created by the account and so comes first, in row 2; T2 is row 3.
  Row(menu, 2)->FindSubControl(u"btn_more")->SendEvent(ui::kEventClick);
  RunUi();
  ui::CMenuWnd* first = Child();
  ASSERT_NE(first, nullptr);
  Row(menu, 2)->FindSubControl(u"btn_more")->SendEvent(ui::kEventClick);
  RunUi();
  ui::CMenuWnd* second = Child();
  ASSERT_NE(second, nullptr);
  // A second click on the same button must build a new child and not bring back the first. The old
  // pointer is only compared, never followed.
  EXPECT_NE(first, second);
  Row(menu, 3)->FindSubControl(u"btn_more")->SendEvent(ui::kEventClick);
  RunUi();
  ASSERT_NE(Child(), nullptr);
  ClickIn(Child(), u"me_leave");
  // The child now belongs to the row clicked last, so the report names T2. It is also the only
  // one: opening children reports nothing.
  EXPECT_EQ(said_, std::vector<std::string>{"team T2 8"});
}

}  // namespace
}  // namespace zettrapad::test
