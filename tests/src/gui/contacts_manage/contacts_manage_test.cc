// The contacts window on the headless desktop: what it gathers, the pages of
// members a team choice, a search and the page size leave, the pager, row
// reuse, who sees full accounts and member menus, and reloads after the data
// changed under it.
#include <gtest/gtest.h>

#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/contacts_manage/contacts_manage_form.h"
#include "src/module/data/user_data/account_display.h"
#include "src/module/db/data_db.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// No padding is added. Callers that need ids of equal length see to it themselves:
// TwentyFiveContacts puts a 0 before numbers below 10, and the pager test starts at 10.
std::u16string N(int n) { return nbase::Utf8ToWide(std::to_string(n)); }

// The shown page numbers, "…" for a shown more-label, "*" after the selected.
std::string PagerText(const PagerLook& look) {
  std::string text;
  const auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  // Walks the seven page slots. A more-label stands before slot 1 or slot 6 and is printed even if
  // that slot is hidden. For 100 contacts at index 5, slot 0 gives 1, slot 1 gives "… 4", slots 2
  // to 5 give 5 6* 7 8 and slot 6 gives "… 10".
  for (int i = 0; i < 7; ++i) {
    if (i == 1 && look.left_more) add("…");
    if (i == 6 && look.right_more) add("…");
    if (!look.visible[i]) continue;
    add(std::to_string(look.number[i]) + (look.selected == i ? "*" : ""));
  }
  return text;
}

TEST(ContactsPagesTest, ThePagerShowsTheFirstTheLastAndTwoOnEachSideOfTheCurrentPage) {
  // |current| counts from 0 while the shown numbers count from 1, so index 5 appears as 6*. An
  // index outside the pages, 12 or -3, is drawn as the first page. Seven pages fill the slots
  // without any more-label.
  const struct {
    int total, current;
    const char* shown;
  } cases[] = {
      {100, 5, "1 … 4 5 6* 7 8 … 10"},
      {100, 0, "1* 2 3 4 5 … 10"},
      {100, 9, "1 … 6 7 8 9 10*"},
      {30, 1, "1 2* 3"},
      {20, 1, "1 2*"},
      {10, 0, "1*"},
      {0, 0, "1*"},
      {100, 12, "1* 2 3 4 5 … 10"},
      {100, -3, "1* 2 3 4 5 … 10"},
      {70, 3, "1 2 3 4* 5 6 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " at " + std::to_string(c.current));
    PagerLook look;
    ASSERT_TRUE(ComputePager(c.total, c.current, 10, &look));
    EXPECT_EQ(PagerText(look), c.shown);
    // Pages rounded up at 10 a page: 20 gives 29 / 10 = 2, and 0 gives 0. An empty list thus has
    // no page although the pager still draws 1*.
    EXPECT_EQ(look.page_count, (c.total + 9) / 10);
  }
}

// 25 contacts u01..u25 in one team; the signed-in user is |self|.
ContactsLists TwentyFiveContacts() {
  ContactsLists lists;
  lists.team_ids = {u"T"};
  for (int i = 1; i <= 25; ++i) {
    // The padding makes the order as text the same as the order by number, so the expected ranges
    // hold however ids are compared.
    const std::u16string id = u"u" + std::u16string(i < 10 ? u"0" : u"") + N(i);
    lists.contact_ids.push_back(id);
    // Both directions of the membership are filled, as ContactsLists holds them separately and
    // they have to agree.
    lists.teams_of_user[id] = {u"T"};
    lists.users_of_team[u"T"].push_back(id);
  }
  return lists;
}

std::string FirstAndLast(const ContactsViewState& state) {
  // An empty page needs its own word, since front() and back() on an empty vector are undefined.
  if (state.page_rows.empty()) return "none";
  return Text(state.page_rows.front().user_id) + "-" + Text(state.page_rows.back().user_id);
}

TEST(ContactsPagesTest, PageSizeChangesKeepThePageInRangeAndLargerSizesStartAtTheFirst) {
  const ContactsLists lists = TwentyFiveContacts();
  ContactsViewState state;
  // Index 2 is the third page; at the initial 10 a page it holds the last five of the 25.
  state.current_page = 2;
  RebuildContactPage(lists, {}, u"", &state);
  EXPECT_EQ(FirstAndLast(state), "u21-u25");
  // 10 -> 20 on the third page: the window's larger-size rule sends it to
  // the first page; a page index left too far is clamped here.
  const struct {
    int size;
    int page_before;
    int page_after;
    const char* rows;
  } steps[] = {{20, 2, 1, "u21-u25"}, {10, 1, 1, "u11-u20"}, {30, 0, 0, "u01-u25"}};
  // |state| is carried from step to step, with only the size and the page set anew. At 20 a page
  // there are two pages, so index 2 is pulled back to 1 and shows u21 to u25; at 30 a single page
  // holds everyone.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.size);
    state.page_size = s.size;
    state.current_page = s.page_before;
    RebuildContactPage(lists, {}, u"", &state);
    EXPECT_EQ(state.current_page, s.page_after);
    EXPECT_EQ(FirstAndLast(state), s.rows);
    EXPECT_EQ(state.total_count, 25);
  }
}

TEST(ContactsPagesTest, ASearchKeepsTheMatchesInOrderAndTheSignedInUserLeadsHisPage) {
  const ContactsLists lists = TwentyFiveContacts();
  ContactsViewState state;
  state.current_page = 3;
  // No id contains this text. The result therefore comes from the set of matches passed in, and
  // the text only has to be non-empty for the search to apply.
  state.search_text = u"x";
  std::set<std::u16string> matches;
  // Takes indexes 1, 3, ... 23, which are u02, u04, ... u24. Twelve matches make two pages, so
  // index 3 is clamped to 1, and that page holds the last two, u22 and u24.
  for (int i = 1; i <= 12; ++i) matches.insert(lists.contact_ids[i * 2 - 1]);
  RebuildContactPage(lists, matches, u"", &state);
  EXPECT_EQ(state.total_count, 12);
  EXPECT_EQ(state.page_count, 2);
  EXPECT_EQ(state.current_page, 1);
  EXPECT_EQ(FirstAndLast(state), "u22-u24");

  state = ContactsViewState();
  state.current_page = 1;
  // The user u15 belongs to the second page, u11 to u20. He moves to the front of that page and
  // not to the front of the list; the others close up behind him in their old order.
  RebuildContactPage(lists, {}, u"u15", &state);
  ASSERT_EQ(state.page_rows.size(), 10u);
  EXPECT_EQ(state.page_rows[0].user_id, u"u15");
  EXPECT_EQ(state.page_rows[1].user_id, u"u11");
  EXPECT_EQ(state.page_rows[9].user_id, u"u20");

  state = ContactsViewState();
  state.all_teams = false;
  // A team that is not in the lists gives an empty result and no error. With 0 pages the index has
  // to settle at 0 and not at -1.
  state.team_id = u"gone";
  RebuildContactPage(lists, {}, u"", &state);
  EXPECT_EQ(state.total_count, 0);
  EXPECT_EQ(state.page_count, 0);
  EXPECT_EQ(state.current_page, 0);
}

// Runs the real contacts window against a test database. The two menu openers are replaced by ones
// that note the team and the roles they were given, so a test can read from |menus_| whether a
// menu was asked for and for whom.
class ContactsManageTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Must come before a window is built, because the search field re_search is a rich edit.
    ui::RegisterRichEditControls();
    WindowOpeners openers = RecordingOpeners();
    openers.ShowContactManageCrewMenu =
        [this](ui::UiPoint, int, const std::u16string& team_id, const std::u16string& my_role,
               const std::u16string& member_role, std::function<void(int)> choice) {
          menus_.push_back("crew " + Text(team_id) + " " + Text(my_role) + " " + Text(member_role));
          crew_choice_ = std::move(choice);
        };
    openers.ShowContactManageTeamMenu = [this](ui::UiPoint, int, const std::u16string& team_id,
                                               const std::u16string& my_role,
                                               std::function<void(int)>) {
      menus_.push_back("team " + Text(team_id) + " " + Text(my_role));
    };
    FillContactsManageOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }

  // |my_role| is only the role noted on the team. The user's own membership is a separate row,
  // added with AddCrew and kAccount. A failed ASSERT here leaves this helper but not the calling
  // test.
  static void AddTeam(const std::u16string& id, const std::u16string& my_role, int64_t create_at) {
    TeamRecord team;
    team.team_id = id;
    team.team_name = u"团队" + id;
    team.my_team_role = my_role;
    team.create_at = create_at;
    ASSERT_TRUE(Db().InsertTeam({team}));
  }
  // |nickname| empty: "nick_" and the user id.
  static void AddCrew(const std::u16string& team, const std::u16string& user,
                      const std::u16string& role, const std::u16string& nickname = u"") {
    // The id joins team and user, so one user can be in several teams with a row for each. The
    // three names differ on purpose, which lets a test tell from the shown text which field it
    // came from.
    CrewRecord row;
    row.crew_id = team + u"_" + user;
    row.team_id = team;
    row.team_role = role;
    row.user_id = user;
    row.username = u"name_" + user;
    row.raw_username = u"1380000" + user;
    row.nickname = nickname.empty() ? u"nick_" + user : nickname;
    ASSERT_TRUE(Db().InsertCrew({row}));
  }
  // Functions and not constants, so that gAppConstants is read when a test runs and not during
  // static initialization.
  static std::u16string Creater() { return gAppConstants->team_role_creater; }
  static std::u16string Manager() { return gAppConstants->team_role_manager; }
  static std::u16string Member() { return gAppConstants->team_role_member; }

  // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. The result
  // may be null, so callers check it before use.
  ContactsManageForm* Open(const std::u16string& team_id = u"") {
    EXPECT_TRUE(GetWindowOpeners().ShowContactsManageWindow(nullptr, team_id));
    auto* form = FindForm<ContactsManageForm>(kContactsManageWindowId);
    EXPECT_NE(form, nullptr);
    // A team passed to the opener is chosen only 300 ms later; before that the view would still
    // show all teams.
    Advance(300);
    return form;
  }
  static ui::ListBox* List(ui::Window* form, const char16_t* name) {
    return dynamic_cast<ui::ListBox*>(form->FindControl(name));
  }
  // |row| must be a box and not null: the cast is used without a check.
  static ui::Control* Child(ui::Control* row, const std::u16string& name) {
    return dynamic_cast<ui::Box*>(row)->FindSubControl(name);
  }
  static std::u16string ChildText(ui::Control* row, const std::u16string& name) {
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(Child(row, name));
    return label ? label->GetText() : u"<none>";
  }
  // A control that was not found reads as not shown.
  static bool Shown(ui::Control* control) { return control && control->IsVisible(); }
  // The visible contact rows' user ids.
  static std::vector<std::u16string> ShownContacts(ui::Window* form) {
    std::vector<std::u16string> ids;
    ui::ListBox* list = List(form, u"lb_contacts");
    // The list keeps the rows it no longer needs and hides them, so its count is not the number of
    // contacts; visibility has to be asked row by row.
    for (int i = 0; i < list->GetCount(); ++i) {
      if (list->GetItemAt(i)->IsVisible()) ids.push_back(list->GetItemAt(i)->GetDataID());
    }
    return ids;
  }
  // The role rows of |user|'s contact row: "<team> menu" or "<team>".
  static std::vector<std::string> RoleRows(ui::Window* form, const std::u16string& user) {
    std::vector<std::string> out;
    ui::ListBox* list = List(form, u"lb_contacts");
    for (int i = 0; i < list->GetCount(); ++i) {
      ui::Control* row = list->GetItemAt(i);
      if (row->GetDataID() != user || !row->IsVisible()) continue;
      auto* roles = dynamic_cast<ui::Box*>(Child(row, u"vbox_roles"));
      for (int k = 0; k < roles->GetCount(); ++k) {
        ui::Control* role = roles->GetItemAt(k);
        // Role rows are kept and hidden like contact rows; without this check a team left over
        // from an earlier drawing would be reported.
        if (!role->IsVisible()) continue;
        out.push_back(Text(ChildText(role, u"label_team_name")) +
                      (Shown(Child(role, u"bb_menu")) ? " menu" : ""));
      }
    }
    return out;
  }
  // The role marks of |user|'s visible role rows, "<contact's role>/<own role>"
  // each (creater, leader, member, or "-" when none is shown).
  static std::string RoleMarks(ui::Window* form, const std::u16string& user) {
    std::string out;
    ui::Control* row = ContactRow(form, user);
    auto* roles = row ? dynamic_cast<ui::Box*>(Child(row, u"vbox_roles")) : nullptr;
    for (int k = 0; roles && k < roles->GetCount(); ++k) {
      ui::Control* role = roles->GetItemAt(k);
      if (!role->IsVisible()) continue;
      // Joins all visible marks with one prefix. Should two show at once, the result is a word
      // such as "createrleader", which equals no expected value and fails the test.
      auto shown = [&](const char16_t* prefix) {
        std::string marks;
        for (const char16_t* suffix : {u"creater", u"leader", u"member"}) {
          if (Shown(Child(role, std::u16string(prefix) + suffix))) marks += Text(suffix);
        }
        return marks.empty() ? std::string("-") : marks;
      };
      out +=
          (out.empty() ? "" : " ") + shown(u"box_team_role_") + "/" + shown(u"label_my_team_role_");
    }
    return out;
  }
  // Does not ask whether the row is visible. Hidden rows carry an empty id, so a real user id
  // cannot find a leftover row.
  static ui::Control* ContactRow(ui::Window* form, const std::u16string& user) {
    ui::ListBox* list = List(form, u"lb_contacts");
    for (int i = 0; i < list->GetCount(); ++i) {
      if (list->GetItemAt(i)->GetDataID() == user) return list->GetItemAt(i);
    }
    return nullptr;
  }
  // An id without a row selects nothing and leaves the view as it was. "All teams" is a control of
  // its own outside this list, so this helper cannot lead back to it.
  void ChooseTeam(ui::Window* form, const std::u16string& team_id) {
    ui::ListBox* list = List(form, u"lb_teams");
    for (int i = 0; i < list->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::OptionBox*>(list->GetItemAt(i));
      if (row->GetDataID() == team_id) row->Selected(true, true);
    }
    RunUi();
  }

  std::vector<std::string> menus_;
  std::function<void(int)> crew_choice_;
};

TEST_F(ContactsManageTest, GatheringListsEachContactOnceFromHisFirstTeamAndFailsWhenSignedOut) {
  // B has the earlier creation time and is added first, so A can lead the result only because the
  // user created it.
  AddTeam(u"B", Member(), 1);
  AddTeam(u"A", Creater(), 2);
  AddCrew(u"A", kAccount, Creater());
  AddCrew(u"A", u"x", Member());
  AddCrew(u"B", u"x", Manager());
  AddCrew(u"B", u"y", Creater());
  std::vector<TeamDataRecord> teams;
  std::vector<TeamCrewData> crews;
  std::vector<ContactRecord> contacts;
  // Four memberships but three contacts: x is in both teams and is listed once, at his place in A.
  // The order follows the teams, so y, who is only in B, comes last.
  ASSERT_TRUE(GatherContactsData(&teams, &crews, &contacts));
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(teams[0].team_id, u"A") << "the created team comes first";
  EXPECT_EQ(crews.size(), 4u);
  std::vector<std::u16string> ids;
  for (const ContactRecord& c : contacts) ids.push_back(c.user_id);
  EXPECT_EQ(ids, (std::vector<std::u16string>{kAccount, u"x", u"y"}));

  auto* form = Open();
  ASSERT_NE(form, nullptr);
  // Although x has one row, both of his teams are kept, in the order of the teams.
  EXPECT_EQ(form->GetLists().teams_of_user.at(u"x"), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(ShownContacts(form), (std::vector<std::u16string>{kAccount, u"x", u"y"}));

  SetGuest(true);
  // Holds one blank record, so that a failed call which cleared or filled its output would show in
  // the size.
  std::vector<TeamDataRecord> untouched(1);
  EXPECT_FALSE(GatherContactsData(&untouched, &crews, &contacts));
  EXPECT_EQ(untouched.size(), 1u);
  std::vector<std::string> events;
  TakeEvents(&events);
  EXPECT_FALSE(GetWindowOpeners().ShowContactsManageWindow(nullptr, u""));
  // The window was opened while signed in and is still there. A reload that cannot gather data
  // reports it as a tip and leaves the rows alone.
  form->ReloadData();
  EXPECT_EQ(form->GetTipText(), u"获取数据失败");
  EXPECT_EQ(ShownContacts(form).size(), 3u) << "the old data stays";
  SetGuest(false);
}

TEST_F(ContactsManageTest, WithoutTeamsOnlyTheEmptyPictureShowsAndThePagerReadsZero) {
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Shown(form->FindControl(u"vbox_team_spliter")));
  EXPECT_FALSE(Shown(form->FindControl(u"vbox_contacts")));
  EXPECT_TRUE(Shown(form->FindControl(u"control_icon_empty")));
  EXPECT_EQ(GetWindowControlText(form, u"label_total_page_count"), u"0");
  EXPECT_EQ(GetWindowControlText(form, u"label_total_contact_count"), u"0");
  // The items stand for 10, 20 and 30 contacts a page. The size is kept as the item's data id,
  // separate from the text, and the first item is the initial choice.
  auto* combo = dynamic_cast<ui::Combo*>(form->FindControl(u"combo_count_per_page"));
  ASSERT_EQ(combo->GetItemCount(), 3);
  EXPECT_EQ(combo->GetText(), u"10条/页");
  EXPECT_EQ(combo->GetListBox()->GetItemAt(2)->GetDataID(), u"30");
}

TEST_F(ContactsManageTest, RowsAreReusedHiddenWithEmptyIdsAndShownAgainRefilled) {
  AddTeam(u"A", Creater(), 1);
  AddTeam(u"B", Member(), 2);
  AddCrew(u"A", kAccount, Creater());
  AddCrew(u"B", kAccount, Member());
  // With the user himself this fills team A with ten contacts, exactly one page. Together with b1
  // and b2 there are twelve, so the view of all teams shows a full page as well.
  for (int i = 1; i <= 9; ++i) AddCrew(u"A", u"a" + N(i), Member());
  AddCrew(u"B", u"b1", Creater());
  AddCrew(u"B", u"b2", Member());
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  ui::ListBox* list = List(form, u"lb_contacts");
  ASSERT_EQ(ShownContacts(form).size(), 10u);
  form->PaintNow();
  for (ui::Control* entry :
       {form->FindControl(u"ob_brief_all"), List(form, u"lb_teams")->GetItemAt(0)}) {
    EXPECT_GT(entry->GetPos().GetWidth(), 150) << "the entries span the team pane";
  }
  // The addresses are kept to prove later that the same row objects come back and no new ones were
  // made.
  std::vector<ui::Control*> rows;
  for (int i = 0; i < list->GetCount(); ++i) rows.push_back(list->GetItemAt(i));

  ChooseTeam(form, u"B");
  EXPECT_EQ(ShownContacts(form), (std::vector<std::u16string>{kAccount, u"b1", u"b2"}));
  ASSERT_EQ(list->GetCount(), 10);
  // Team B needs three rows, so the other seven of the ten are hidden. Their ids have to be empty,
  // or a lookup by user id could still find someone who is not on the page.
  for (int i = 3; i < 10; ++i) {
    EXPECT_FALSE(list->GetItemAt(i)->IsVisible());
    EXPECT_EQ(list->GetItemAt(i)->GetDataID(), u"");
  }

  ChooseTeam(form, u"A");
  EXPECT_EQ(ShownContacts(form).size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list->GetItemAt(i), rows[i]) << i;
  // This row showed b1 in between, so its text must have been filled again and not merely made
  // visible.
  EXPECT_EQ(ChildText(list->GetItemAt(1), u"label_nickname"), u"nick_a1");
}

TEST_F(ContactsManageTest, TheMemberMenuShowsWhereTheUserMayManageAndNeverOnHisOwnRow) {
  // One team per own role, each with a creator, a manager and a member.
  const std::u16string roles[] = {Creater(), Manager(), Member()};
  const char16_t* names[] = {u"C", u"M", u"P"};
  for (int t = 0; t < 3; ++t) {
    AddTeam(names[t], roles[t], t);
    AddCrew(names[t], kAccount, roles[t]);
    for (int r = 0; r < 3; ++r) {
      // The user takes the role with index t in team t, so that one is left out. This gives C1,
      // C2, M0, M2, P0 and P1, where the digit is the index into |roles|. With the user that makes
      // seven contacts, few enough for one page.
      if (r != t) AddCrew(names[t], std::u16string(names[t]) + N(r), roles[r]);
    }
  }
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  // Each role row shows the contact's role in its badge and the user's own
  // role in that team beside it, on other members' rows as on his own.
  const struct {
    const char16_t* user;
    // The visible role rows in order, with " menu" after a team whose menu button shows. The
    // user's own row has none, not even for team C, which he created.
    const char* rows;
    // One pair for each role row, the contact's role before the slash and the user's own role in
    // that team after it. For C1 "leader/creater" is a manager seen by the creator.
    const char* marks;
  } cases[] = {
      {kAccount.c_str(), "团队C 团队M 团队P", "creater/creater leader/leader member/member"},
      {u"C1", "团队C menu", "leader/creater"},  // a manager, seen by the creator
      {u"C2", "团队C menu", "member/creater"},  // a member, seen by the creator
      {u"M0", "团队M", "creater/leader"},       // the creator, seen by a manager
      {u"M2", "团队M menu", "member/leader"},   // a member, seen by a manager
      {u"P0", "团队P", "creater/member"},       // seen by a plain member
      {u"P1", "团队P", "leader/member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.user));
    std::string joined;
    for (const std::string& row : RoleRows(form, c.user))
      joined += (joined.empty() ? "" : " ") + row;
    EXPECT_EQ(joined, c.rows);
    EXPECT_EQ(RoleMarks(form, c.user), c.marks);
  }
  // His own row carries the mark for himself and shows the account in full.
  ui::Control* own = ContactRow(form, kAccount);
  EXPECT_TRUE(Shown(Child(own, u"control_icon_myself")));
  EXPECT_EQ(ChildText(own, u"label_username"), u"1380000" + kAccount);

  // The creator's menu on the manager's row, and the role change reloads.
  auto* roles_box = dynamic_cast<ui::Box*>(Child(ContactRow(form, u"C1"), u"vbox_roles"));
  // C1 is in one team only, so the first role row is the one for team C.
  ui::Control* menu = dynamic_cast<ui::Box*>(roles_box->GetItemAt(0))->FindSubControl(u"bb_menu");
  EXPECT_FALSE(Child(menu, u"control_btn_menu_default")->GetBkImage().empty())
      << "a role row made after the window's theme gets its pictures too";
  form->OnMemberMenuButtonClick(menu);
  // The recorded call names the team, then the user's role, then the member's. Swapping the two
  // roles would still compile, as both are strings, so the order is checked here.
  EXPECT_EQ(menus_, (std::vector<std::string>{"crew C team_creater team_manager"}));
}

TEST_F(ContactsManageTest, AccountsShowInFullOnlyInASingleTeamTheUserCreated) {
  // One team for each role the user can have. x is in A and also in C, which shows that the form
  // of an account depends on the chosen team and not on the contact.
  AddTeam(u"A", Creater(), 1);
  AddTeam(u"B", Member(), 2);
  AddTeam(u"C", Manager(), 3);
  AddCrew(u"A", kAccount, Creater());
  AddCrew(u"A", u"x", Member());
  AddCrew(u"B", kAccount, Member());
  AddCrew(u"B", u"y", Member());
  AddCrew(u"C", kAccount, Manager());
  AddCrew(u"C", u"z", Member());
  AddCrew(u"C", u"x", Member());
  // No nickname of w's own: the service gives the account.
  AddCrew(u"B", u"w", Member(), u"1380000w");
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  // Accounts are "1380000" and the user id; the own account never masked.
  const std::u16string own = u"1380000" + kAccount;
  const struct {
    const char16_t* team;  // empty: all teams
    const char16_t* user;
    // In a masked account the fourth character becomes a star: 1380000x is shown as 138*000x.
    std::u16string shown;
  } cases[] = {
      {u"", u"x", u"138*000x"},  // all teams, though the user created x's first team
      {u"", u"y", u"138*000y"},      {u"", kAccount.c_str(), own},
      {u"A", u"x", u"1380000x"},                                 // the single team the user created
      {u"A", kAccount.c_str(), own}, {u"B", u"y", u"138*000y"},  // a team he is a member of
      {u"C", u"z", u"138*000z"},                                 // a team he manages
      {u"C", u"x", u"138*000x"},                                 // x in full in A only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.team) + " " + Text(c.user));
    // The rows with an empty team have to stay first. They rely on the window opening with all
    // teams, and once a team is chosen nothing in this loop goes back.
    if (*c.team != u'\0') ChooseTeam(form, c.team);
    EXPECT_EQ(ChildText(ContactRow(form, c.user), u"label_username"), c.shown);
  }
  // The line below masks the account as the one above does.
  ChooseTeam(form, u"B");
  EXPECT_EQ(ChildText(ContactRow(form, u"w"), u"label_username"), u"138*000w");
  // The nickname of w equals his account, so showing it as it is would reveal what the line above
  // masks. The nickname of y is a real one and stays as it is.
  EXPECT_EQ(ChildText(ContactRow(form, u"w"), u"label_nickname"), u"138*000w");
  EXPECT_EQ(ChildText(ContactRow(form, u"y"), u"label_nickname"), u"nick_y");
}

TEST_F(ContactsManageTest, AReusedRoleRowWhoseMembershipCannotBeReadIsHiddenAndBindsNobody) {
  // The user created both teams, so both role rows of x start with a menu button and the second
  // one has something to lose.
  AddTeam(u"A", Creater(), 1);
  AddTeam(u"B", Creater(), 2);
  AddCrew(u"A", kAccount, Creater());
  AddCrew(u"B", kAccount, Creater());
  AddCrew(u"A", u"x", Member());
  AddCrew(u"B", u"x", Member());
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(RoleRows(form, u"x"), (std::vector<std::string>{"团队A menu", "团队B menu"}));
  auto* roles = dynamic_cast<ui::Box*>(Child(ContactRow(form, u"x"), u"vbox_roles"));
  // Taken while the row is still in use; RoleRows skips hidden rows, so afterwards the row can be
  // examined only through this pointer.
  ui::Control* second = roles->GetItemAt(1);
  // x leaves B behind the window's back; the next drawing cannot read it.
  ASSERT_TRUE(Db().DeleteCrewsOfTeam(u"B"));
  form->RefreshView();
  EXPECT_EQ(RoleRows(form, u"x"), (std::vector<std::string>{"团队A menu"}));
  EXPECT_FALSE(second->IsVisible());
  ui::Control* menu = dynamic_cast<ui::Box*>(second)->FindSubControl(u"bb_menu");
  // The button keeps its data object when the row is hidden, but the user id in it must be
  // emptied. Otherwise a late click would open a menu for the former member.
  auto* data = dynamic_cast<RoleItemBindData*>(menu->GetUserDataBase());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->user_id, u"");
  // Calls the handler directly, which works on a hidden button too. With no user bound, it must
  // return without asking for a menu.
  form->OnMemberMenuButtonClick(menu);
  EXPECT_TRUE(menus_.empty());
}

TEST_F(ContactsManageTest, AReloadKeepsTheViewWhereItFitsAndFallsBackToAllTeams) {
  AddTeam(u"A", Creater(), 1);
  AddTeam(u"B", Member(), 2);
  AddCrew(u"A", kAccount, Creater());
  AddCrew(u"B", kAccount, Member());
  AddCrew(u"B", u"y", Creater());
  auto* form = Open(u"B");
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->GetViewState().all_teams) << "opened for B, chosen after 300 ms";
  EXPECT_EQ(form->GetViewState().team_id, u"B");
  // Written to the database only; the open window learns of z through the reload. As team B still
  // exists, the reload keeps it chosen.
  AddCrew(u"B", u"z", Member());
  form->ReloadData();
  EXPECT_EQ(form->GetViewState().team_id, u"B");
  EXPECT_EQ(ShownContacts(form), (std::vector<std::u16string>{kAccount, u"y", u"z"}));

  // Now the chosen team itself is gone, so the view cannot be kept. It must go back to all teams,
  // scroll to the top and mark the matching entry as selected.
  ASSERT_TRUE(Db().DeleteTeam(u"B"));
  RefreshContactsWindow();
  EXPECT_TRUE(form->GetViewState().all_teams);
  EXPECT_EQ(List(form, u"lb_contacts")->GetScrollPos().cy, 0);
  EXPECT_TRUE(Shown(form->FindControl(u"ob_brief_all")));
  EXPECT_TRUE(dynamic_cast<ui::OptionBox*>(form->FindControl(u"ob_brief_all"))->IsSelected());

  // Opening again for a team that does not exist resets to all teams.
  ChooseTeam(form, u"A");
  // The window is already open, so this call has to use it again and not add a second one. Team A
  // was chosen just before, so all teams here is a real change.
  Open(u"nope");
  EXPECT_EQ(WindowsWithId(kContactsManageWindowId).size(), 1u);
  EXPECT_TRUE(form->GetViewState().all_teams);
}

TEST_F(ContactsManageTest, PagerButtonsAndTheSearchPollMoveThroughThePages) {
  AddTeam(u"A", Creater(), 1);
  AddCrew(u"A", kAccount, Creater());
  // Adds m10 to m34, 25 members. With the user there are 26 contacts, which makes three pages of
  // 10, 10 and 6.
  for (int i = 10; i < 35; ++i) AddCrew(u"A", u"m" + N(i), Member());
  auto* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetViewState().page_count, 3);
  // Already on the first page, so going back changes nothing.
  form->PreviousPage();
  EXPECT_EQ(form->GetViewState().current_page, 0);
  form->NextPage();
  form->NextPage();
  // The third step would leave the last page: from 0 the index goes to 1, then 2, and stays there.
  form->NextPage();
  EXPECT_EQ(form->GetViewState().current_page, 2);
  // The seventh slot belongs to the last page however few pages there are, so with three pages it
  // reads 3.
  EXPECT_EQ(dynamic_cast<ui::OptionBox*>(form->FindControl(u"ob_page_7"))->GetText(), u"3");
  // GoToPage counts from 1 while current_page counts from 0, so page 1 is index 0.
  form->GoToPage(1);
  EXPECT_EQ(form->GetViewState().current_page, 0);
  // There is no page 4. The request is ignored and not clamped to the last page, which would give
  // index 2.
  form->GoToPage(4);
  EXPECT_EQ(form->GetViewState().current_page, 0);

  auto* search = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search"));
  // Setting the text does not search by itself. A timer reads the field, so each check of the
  // search has to let time pass first.
  search->SetText(u"m3");
  Advance(400);
  EXPECT_EQ(form->GetViewState().search_text, u"") << "no focus: the poll waits";
  search->SetFocus();
  Advance(400);
  EXPECT_EQ(form->GetViewState().search_text, u"m3");
  // The text "m3" matches m30 to m34.
  EXPECT_EQ(form->GetViewState().total_count, 5);
  EXPECT_TRUE(Shown(form->FindControl(u"btn_clear_search_text")));
  // After the field is cleared, the next poll has to restore the full list of 26.
  Click(form, u"btn_clear_search_text");
  Advance(400);
  EXPECT_EQ(form->GetViewState().search_text, u"");
  EXPECT_EQ(form->GetViewState().total_count, 26);

  // A larger page size starts at the first page; a smaller one keeps it.
  auto* combo = dynamic_cast<ui::Combo*>(form->FindControl(u"combo_count_per_page"));
  form->GoToPage(3);
  const struct {
    int item;
    int page;
    size_t rows;
  } sizes[] = {{1, 0, 20}, {0, 0, 10}, {2, 0, 26}, {0, 0, 10}};
  // Items 1, 0 and 2 stand for 20, 10 and 30 a page. Going from 10 to 20 on the third page leads
  // to index 0 with 20 rows, and 30 a page shows all 26. Each step starts from the page the one
  // before it left.
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.item);
    ASSERT_TRUE(combo->SelectItem(s.item, true));
    RunUi();
    EXPECT_EQ(form->GetViewState().current_page, s.page);
    EXPECT_EQ(ShownContacts(form).size(), s.rows);
  }
  // Choosing the size already in force is not a change, so the third page stays.
  form->GoToPage(3);
  ASSERT_TRUE(combo->SelectItem(0, true));  // the same size again
  EXPECT_EQ(form->GetViewState().current_page, 2);
}

TEST_F(ContactsManageTest, NewWindowsTakeThePrimaryMonitorsScaleStepped) {
  AddTeam(u"A", Creater(), 1);
  // Against 96 dpi as 100 percent, 105 dpi is about 109 and steps down to 100, while 110 dpi is
  // about 115 and is taken as 115. The other values fall exactly on a step.
  const std::pair<int, int> cases[] = {{96, 100},  {105, 100}, {110, 115}, {120, 125},
                                       {144, 150}, {168, 175}, {192, 200}};
  for (const auto& [dpi, scale] : cases) {
    SCOPED_TRACE(dpi);
    // The monitor has to be set before the window opens, because the scale checked here is the one
    // a new window takes.
    backend_->SetMonitors({TestMonitor(0, dpi, true)});
    auto* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetScalePercent(), scale);
    // An open contacts window is used again, so without closing it the next case would find this
    // one and not a new window at the new scale.
    form->DestroyWindow();
    RunUi();
  }
}

}  // namespace
}  // namespace zettrapad::test
