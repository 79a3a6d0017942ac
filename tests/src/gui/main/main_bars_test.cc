// The note header and tail bars, the user button and the calendar toolbar of
// the main window on the headless desktop.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/base/file_util.h"
#include "kit/ui/controls/check_box.h"
#include "src/gui/main/calendar_cells.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/main/main_note_fixture.h"

namespace zettrapad::test {
namespace {

// Drives the main window through its controls and handlers and compares what the user would see:
// images, labels, visibility flags and stored rows. A test prepares database rows, the runtime
// session or the calendar state, opens a form, clicks or calls a handler, then reads the controls
// back. Calls that leave the form, such as menus and other windows, end up as strings in events_,
// so a test clears that list just before the step it judges. RunUi stands between a step and its
// check where queued UI work has to finish first. Session, area hooks and the unlocked flag live
// outside the form, so they must be set before the step that reads them.
class MainBarsTest : public MainNoteTest {
 protected:
  // The calendar view's refresh steps, as events.
  void RecordCalendarSteps() {
    // The hook set is taken as a local copy, four members are replaced, and the whole set is put
    // back, so the fixture's other recording hooks stay in place. Building a fresh set here would
    // drop them and menu clicks would no longer reach events_.
    MainFormAreaHooks hooks = GetMainFormAreaHooks();
    hooks.refresh_calendar_selectors = [this](MainForm*) { events_.push_back("selectors"); };
    hooks.refresh_calendar_view_type = [this](MainForm*) { events_.push_back("view type"); };
    hooks.refresh_calendar_navigation = [this](MainForm*) { events_.push_back("navigation"); };
    hooks.refresh_calendar_grid = [this](MainForm*) { events_.push_back("grid"); };
    SetMainFormAreaHooks(std::move(hooks));
  }
  // Every name is derived from the two arguments, so tests can spell out the result:
  // AddTeam(u"team1", u"u2") stores the team name-team1 with one crew record crew-u2 named
  // user-u2. The ASSERT leaves only this helper, not the test that called it.
  static void AddTeam(const std::u16string& team_id, const std::u16string& member) {
    TeamRecord team;
    team.team_id = team_id;
    team.team_name = u"name-" + team_id;
    team.my_team_role = u"team_creater";
    CrewRecord crew;
    crew.crew_id = u"crew-" + member;
    crew.team_id = team_id;
    crew.team_role = u"team_member";
    crew.user_id = member;
    crew.username = u"user-" + member;
    ASSERT_TRUE(Db().ReplaceTeamAndCrews(team, {crew}));
  }
  // Gives one string for each stored filter row, its six columns joined by commas. The team id
  // stands in the middle, so a search for ",team1," matches the whole id and not a part of a
  // longer one.
  std::vector<std::string> StoredFilter() {
    return Raw(
        "SELECT is_all || ',' || is_user || ',' || team_id || ',' || calendar_view_type || "
        "',' || include_other_user_item || ',' || include_privacy_item FROM calendar_filter");
  }
  // The tail's own buttons (the toolbar has a "bb_more" too).
  void ClickTail(MainForm* form, const char16_t* name) {
    // A failed cast or a missing tail leaves button null, which the ASSERT reports with the
    // button's name. That ASSERT returns from this helper only, so the caller goes on with its
    // next click.
    auto* tail = dynamic_cast<ui::Box*>(form->FindControl(u"hbox_note_tail"));
    ui::Control* button = tail ? tail->FindSubControl(name) : nullptr;
    ASSERT_NE(button, nullptr) << Text(name);
    form->SendNotify(button, ui::kEventClick);
  }
  // Reads the normal state image from a Button or a ButtonBox and falls back to the background
  // image for other controls. A control that isn't found gives "<missing>", which contains none of
  // the expected paths, so the caller's search fails and doesn't crash.
  static std::u16string ImageOf(ui::Window* form, const char16_t* parent, const char16_t* name) {
    auto* box = dynamic_cast<ui::Box*>(form->FindControl(parent));
    ui::Control* control = box ? box->FindSubControl(name) : nullptr;
    auto* button = dynamic_cast<ui::Button*>(control);
    if (button) return button->GetStateImage(ui::kControlStateNormal);
    auto* button_box = dynamic_cast<ui::ButtonBox*>(control);
    if (button_box) return button_box->GetStateImage(ui::kControlStateNormal);
    return control ? control->GetBkImage() : u"<missing>";
  }
};

TEST_F(MainBarsTest, TheBarsTakeLightOrDarkImagesByTheNoteTheme) {
  struct Case {
    const char* what;
    bool no_note;
    NoteThemeInfo theme;
    const char16_t* variant;
  };
  // The first two rows carry the same dark theme with white text and differ only in no_note, which
  // shows that the flag wins over the theme. The last row also says "white", but custom_theme is
  // "off", so the style has no effect and the light images remain.
  const Case cases[] = {
      {"no note", true, {u"on", 0xFF202020, u"white", u""}, u"theme_light/"},
      {"custom, white text", false, {u"on", 0xFF202020, u"white", u""}, u"theme_dark/"},
      {"custom, black text", false, {u"on", 0xFFF0F0F0, u"black", u""}, u"theme_light/"},
      {"built-in", false, {u"off", 0, u"white", u"theme5"}, u"theme_light/"},
  };
  for (const Case& c : cases) {
    NoteHeaderImages header;
    ASSERT_TRUE(BuildNoteHeaderImages(c.no_note, c.theme, &header));
    // The variant is searched for as part of the path, because the slot holds a longer image name
    // after the folder.
    EXPECT_NE(header[1].find(std::u16string(u"main/note/header/") + c.variant),
              std::u16string::npos)
        << c.what;
    EXPECT_EQ(header[7], u"container_title_text_normal_color");
    EXPECT_EQ(header[24], u"btn_close_");
    // Without a note the background is plain white, although the theme passed in this case has the
    // custom colour 0xFF202020.
    if (c.no_note) {
      EXPECT_EQ(header[0], u"white");
    }
    // BuildNoteTailImages takes only a theme and no flag for a missing note, so the case without a
    // note ends here.
    if (c.no_note) continue;
    NoteTailImages tail;
    ASSERT_TRUE(BuildNoteTailImages(c.theme, &tail));
    EXPECT_NE(tail[2].find(std::u16string(u"main/note/tail/") + c.variant), std::u16string::npos)
        << c.what;
    EXPECT_EQ(tail[0], header[0]) << "both bars on the note's background";
    EXPECT_EQ(tail[27], u"icon_size");
  }

  // Applied to the window: the shown note's theme reaches the header, the
  // tail and the toolbar.
  StoreNote(u"n1", StyledTextContent(u"hello"));
  // 4280295456 is 0xFF202020 in decimal, the same dark background as in the table above. The row
  // is changed before the window opens, so the note is loaded with this theme from the start.
  Exec(
      "UPDATE user_normal_notes SET custom_theme='on', custom_style='white', "
      "custom_bg_color=4280295456 WHERE local_note_id='n1'");
  MainForm* form = OpenWithNote(u"n1");
  // Each of the three bars is checked through one of its buttons. The folder is part of the
  // searched text, so a dark image from another bar would not pass.
  EXPECT_NE(ImageOf(form, u"box_note_header", u"bb_min").find(u"header/theme_dark/btn_min_default"),
            std::u16string::npos)
      << Text(ImageOf(form, u"box_note_header", u"bb_min"));
  EXPECT_NE(ImageOf(form, u"hbox_note_tail", u"bb_delete").find(u"tail/theme_dark/btn_delete_"),
            std::u16string::npos);
  EXPECT_NE(ImageOf(form, u"hbox_normal_note_toolbar", u"bb_bold")
                .find(u"normal_note/toolbar/theme_dark/btn_bold_"),
            std::u16string::npos);
  // The leading true means that no note is referred to. The same window goes from dark to light
  // here, so the header must be dressed again when the note goes away and can't keep its last
  // images.
  form->ShowNoteInPanel(NoteRefInfoType{true, {}});
  RunUi();
  EXPECT_NE(ImageOf(form, u"box_note_header", u"bb_min").find(u"header/theme_light/"),
            std::u16string::npos)
      << "no note: the light images";
}

TEST_F(MainBarsTest, TheHeaderSwapsMaximiseAndRestore) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  auto* header = dynamic_cast<ui::Box*>(form->FindControl(u"box_note_header"));
  // The flag tells which of the two buttons is shown: true shows bb_max, false shows bb_restore,
  // and the other one is hidden. Both values are set in turn, so the result doesn't depend on the
  // state the window opened with.
  form->SetMaximizedButtons(false);
  EXPECT_FALSE(header->FindSubControl(u"bb_max")->IsVisibleFlag());
  EXPECT_TRUE(header->FindSubControl(u"bb_restore")->IsVisibleFlag());
  form->SetMaximizedButtons(true);
  EXPECT_TRUE(header->FindSubControl(u"bb_max")->IsVisibleFlag());
  EXPECT_FALSE(header->FindSubControl(u"bb_restore")->IsVisibleFlag());
}

TEST_F(MainBarsTest, TheSizeGripSizesTheWindowOnlyOverTheNoteList) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  ui::Control* grip = form->FindControl(u"control_size_box");
  ASSERT_NE(grip, nullptr);
  // The position is read once, while the note list is shown, and the same centre is used again
  // after the switch to the calendar. Only the shown area changes between the two hit tests.
  const ui::UiRect rc = grip->GetPos();
  const ui::UiPoint centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  EXPECT_TRUE(IsPointInNoteSizeBox(centre));
  // A point 40 to the left of the grip's left edge, at the same height, is already outside.
  EXPECT_FALSE(IsPointInNoteSizeBox({rc.left - 40, centre.y}));
  const ui::UiRect window = form->GetPos();
  auto hit = [&] {
    // WM_NCHITTEST carries screen coordinates, while the grip's position is relative to the
    // window, so the window's left and top are added. The lambda sends a new message on each call
    // and doesn't keep an earlier answer.
    return backend_->SendMessageTo(form->GetHWND(), WM_NCHITTEST, 0,
                                   MAKELPARAM(window.left + centre.x, window.top + centre.y));
  };
  EXPECT_EQ(hit(), HTBOTTOMRIGHT);
  Select(form, u"ob_note_type_calendar");
  RunUi();
  // HTBOTTOMRIGHT would let the system size the window from this point. Over the calendar the same
  // spot must answer something else, or a drag there would resize the window.
  EXPECT_NE(hit(), HTBOTTOMRIGHT);
}

TEST_F(MainBarsTest, TailActionsActOnARealNoteAndOnTheInboxOnlyWhereTheyMay) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  // The hook writes to this local by reference, so it tells whether a new item was started without
  // adding an entry to events_.
  bool started = false;
  MainFormAreaHooks hooks = GetMainFormAreaHooks();
  hooks.start_new_todo_item = [&started](MainForm*) { started = true; };
  SetMainFormAreaHooks(std::move(hooks));
  events_.clear();
  ClickTail(form, u"bb_move");
  ClickTail(form, u"bb_more");
  ClickTail(form, u"bb_create_item");
  EXPECT_FALSE(started) << "a normal note has no items";
  // Three buttons were clicked but only two entries are expected: the create button does nothing
  // for a normal note, neither through the hook nor as an event.
  EXPECT_EQ(events_, (std::vector<std::string>{"move menu n1", "more menu n1"}));

  // The inbox is a virtual list with a key instead of a stored note id, which is why its menu
  // event below names virtual_key_todo_box.
  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  form->ShowNoteInPanel(NoteRefInfoType{false, inbox});
  RunUi();
  events_.clear();
  // These six actions need a real note. On the inbox they must do nothing at all, so a single
  // event from any of them fails the check after the loop.
  for (const char16_t* name :
       {u"bb_top", u"bb_move", u"bb_share", u"bb_hide", u"bb_delete", u"bb_set_private"}) {
    ClickTail(form, name);
  }
  RunUi();
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(events_.empty()) << events_.front();
  ClickTail(form, u"bb_more");
  ClickTail(form, u"bb_create_item");
  EXPECT_TRUE(started) << "the inbox starts a new item";
  EXPECT_EQ(events_,
            std::vector<std::string>{"more menu " + Text(gAppConstants->virtual_key_todo_box)});

  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  form->ShowNoteInPanel(NoteRefInfoType{false, today});
  RunUi();
  // The inbox step left this flag true. Without the reset the check below would fail even if the
  // today list did nothing.
  started = false;
  events_.clear();
  ClickTail(form, u"bb_more");
  ClickTail(form, u"bb_create_item");
  EXPECT_FALSE(started) << "a statistics list takes no new item";
  EXPECT_TRUE(events_.empty());
}

TEST_F(MainBarsTest, TheUserHeaderNamesWhoIsSignedIn) {
  struct Case {
    const char* what;
    bool guest;
    std::u16string account_id, name, nickname, expected;
  };
  // The nickname comes first and the account name is used when it is empty: "Nick" wins over
  // "someone" in the second row, and the third row falls back to "someone". A guest has neither
  // and gets a fixed text.
  const Case cases[] = {
      {"guest", true, gAppConstants->anonymous_account_id, u"", u"", u"未登录"},
      {"nickname", false, kAccount, u"someone", u"Nick", u"Nick"},
      {"no nickname", false, kAccount, u"someone", u"", u"someone"},
  };
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    // Each case sets all four fields, so nothing of the case before it can show through in the
    // label.
    Runtime::GetInstance().UpdateSession([&c](RuntimeSession* s) {
      s->guest = c.guest;
      s->account_id = c.account_id;
      s->account_name = c.name;
      s->nickname = c.nickname;
    });
    form->RefreshUserHeader();
    RunUi();
    EXPECT_EQ(LabelText(form, u"label_username"), c.expected) << c.what;
  }
}

TEST_F(MainBarsTest, AnOfflineSessionAsksForNoAvatar) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ui::Control* custom = form->FindControl(u"control_icon_custom_header");
  ui::Control* builtin = form->FindControl(u"control_icon_default_header");
  ASSERT_TRUE(custom && builtin);
  // Signed in without a session: offline.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) {
    // Both conditions are needed for offline: not a guest, and no session id.
    s->guest = false;
    s->session_id.clear();
  });
  // The two flags are put in the opposite state to the one the guest step expects. An offline
  // refresh that fell back to the built-in picture would therefore be seen, and so would a guest
  // refresh that did nothing.
  custom->SetVisible(true);
  builtin->SetVisible(false);
  form->RefreshUserHeader();
  RunUi();
  EXPECT_TRUE(custom->IsVisibleFlag()) << "kept as it was";
  // A guest is online: the data layer answers the built-in picture.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) {
    // The session id is still empty from the step above, so being a guest is enough to have the
    // picture asked for.
    s->guest = true;
    s->account_id = gAppConstants->anonymous_account_id;
  });
  form->RefreshUserHeader();
  RunUi();
  EXPECT_FALSE(custom->IsVisibleFlag());
  EXPECT_TRUE(builtin->IsVisibleFlag());
}

TEST_F(MainBarsTest, AnAvatarIsDrawnOnlyFromARegularFile) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // or deleting each other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zp_avatar_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "a.png").string();
  // The content is just the three letters "png". Which of the two controls is shown depends on the
  // path naming a regular file, not on a picture that can be decoded.
  ASSERT_TRUE(nbase::WriteFileAtomically(file, "png"));
  struct Case {
    const char* what;
    bool ok, is_default;
    std::string path;
    bool custom;
  };
  // The first row leaves the custom picture showing, so the second must actively switch back
  // although its path names the same existing file: is_default decides before the path does. The
  // last two rows have is_default off and fail on the path alone.
  const Case cases[] = {
      {"a picture", true, false, file, true},
      {"the built-in one", true, true, file, false},
      {"a folder", true, false, folder.string(), false},
      {"nothing there", true, false, (folder / "gone.png").string(), false},
  };
  ui::Control* custom = form->FindControl(u"control_icon_custom_header");
  ui::Control* builtin = form->FindControl(u"control_icon_default_header");
  for (const Case& c : cases) {
    AvatarData::AvatarDataInfo avatar;
    avatar.is_default = c.is_default;
    avatar.thumbnail_path = nbase::Utf8ToWide(c.path);
    form->OnUserAvatarLoaded(c.ok, u"", avatar);
    EXPECT_EQ(custom->IsVisibleFlag(), c.custom) << c.what;
    EXPECT_EQ(builtin->IsVisibleFlag(), !c.custom) << c.what;
  }
  // A failure keeps the pictures and says why.
  form->OnUserAvatarLoaded(false, u"下载头像失败", AvatarData::AvatarDataInfo());
  EXPECT_EQ(TipText(form), u"下载头像失败");
  EXPECT_TRUE(builtin->IsVisibleFlag());
  std::filesystem::remove_all(folder);
}

TEST_F(MainBarsTest, TheUserMenuChoicesOpenTheirWindows) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  Click(form, u"bb_user");
  EXPECT_EQ(events_.back(), "user menu");
  // The session id matters for the table below: with it, choice 6 opens the login devices page.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) {
    s->guest = false;
    s->session_id = u"s1";
  });
  struct Case {
    int value;
    std::vector<std::string> events;
  };
  // Choices are plain numbers with gaps between them. "settings " with nothing after the space
  // means that no page was named, and an empty list means that nothing may open, as for 16 and for
  // -1.
  const Case cases[] = {
      {0, {"login"}},
      {1, {"settings opt_account"}},
      {5, {"notice center"}},
      {6, {"settings opt_login_device_manage"}},
      {7, {"use guide"}},
      {9, {"settings "}},
      {11, {"update"}},
      {12, {"settings opt_contact_us"}},
      {13, {"about"}},
      {16, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    events_.clear();
    // The handler is called directly with the choice, so no menu has to be open. A window opened
    // later through queued work is still counted, because RunUi comes before the comparison.
    form->OnUserMenuItem(c.value);
    RunUi();
    EXPECT_EQ(events_, c.events) << c.value;
  }
  // Offline, the login devices page is not chosen; a guest cannot log out.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->session_id.clear(); });
  events_.clear();
  // Same choice as in the table, but without a session id: settings still opens, only without a
  // page.
  form->OnUserMenuItem(6);
  EXPECT_EQ(events_, std::vector<std::string>{"settings "});
}

TEST_F(MainBarsTest, ATeamChoiceResetsTheMemberAndIsStoredAMemberChoiceIsNot) {
  AddTeam(u"team1", u"u2");
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  RecordCalendarSteps();
  // This is a reference to the form's own state, so the writes below prepare the form and the
  // later reads see what the handlers changed.
  CalendarFilterState& filter = form->GetCalendarState();
  // A member is chosen first, so that the team choice has something to reset.
  filter.all_crews = false;
  filter.crew_user_id = u"u2";
  CalendarUserAndTeamSelectorEx team;
  team.team_id = u"team1";
  team.team_name = u"name-team1";
  events_.clear();
  form->OnCalendarUserOrTeamSelected(team);
  EXPECT_TRUE(filter.all_crews);
  EXPECT_TRUE(filter.crew_user_id.empty());
  EXPECT_EQ(filter.crew_display_name, u"全部成员");
  ASSERT_EQ(StoredFilter().size(), 1u);
  EXPECT_NE(StoredFilter()[0].find(",team1,"), std::string::npos) << StoredFilter()[0];
  // The order is part of the check: selectors, view type, navigation and then the grid.
  EXPECT_EQ(events_, (std::vector<std::string>{"selectors", "view type", "navigation", "grid"}));

  const std::vector<std::string> stored = StoredFilter();
  // Changes a stored column in memory only. StoredFilter reads no member column, so without this
  // change a member choice that wrote the filter could leave an equal row and pass unnoticed. With
  // it, such a write would show up as a difference from the copy taken above.
  filter.include_other_user_item = !filter.include_other_user_item;
  events_.clear();
  form->OnCalendarCrewSelected({false, false, u"crew-u2", u"u2", u"avatar-u2", u"user-u2"});
  EXPECT_EQ(filter.crew_user_id, u"u2");
  EXPECT_EQ(filter.crew_avatar, u"avatar-u2");
  EXPECT_FALSE(filter.all_crews);
  EXPECT_EQ(filter.crew_display_name, u"user-u2");
  EXPECT_EQ(StoredFilter(), stored) << "a member choice is not stored";
  EXPECT_EQ(events_, (std::vector<std::string>{"selectors", "view type", "navigation", "grid"}));
  // The second flag stands for "not assigned". The name passed along, "x", is ignored in favour of
  // the fixed text.
  form->OnCalendarCrewSelected({false, true, u"", u"", u"", u"x"});
  EXPECT_TRUE(filter.not_assigned);
  EXPECT_EQ(filter.crew_display_name, u"未指派成员");

  // The member menu opens only over a team.
  events_.clear();
  Click(form, u"bb_team_members_list");
  EXPECT_EQ(events_, std::vector<std::string>{"crew menu 3"});
  // Switches the filter from the team to the user's own calendar, where there are no members to
  // choose from, so the same click records nothing.
  filter.is_user = true;
  events_.clear();
  Click(form, u"bb_team_members_list");
  EXPECT_TRUE(events_.empty());
}

TEST_F(MainBarsTest, TodayIsANoOpOnTodaysPeriodAndThreeDayStepsAreOneDay) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  RecordCalendarSteps();
  // The three day period has today in its middle. If today is the 10th it runs from the 9th to the
  // 11th, which is why its start is expected at today minus one.
  form->OnCalendarViewTypeSelected(gAppConstants->calendar_view_3day);
  CalendarFilterState& filter = form->GetCalendarState();
  const DateIdInfo today = GetTodayDate();
  EXPECT_TRUE(IsSameDate(GetCalendarRange(filter).start, AddDaysToDate(today, -1)));
  events_.clear();
  Click(form, u"bb_date");
  EXPECT_TRUE(events_.empty()) << "today's period is shown already";
  // With today as the 10th, one step back gives the 8th to the 10th, a move of one day and not of
  // three. Two steps forward then give a start on the 9th and on the 10th, so the period no longer
  // is the one that belongs to today.
  Click(form, u"btn_prev");
  EXPECT_TRUE(IsSameDate(GetCalendarRange(filter).start, AddDaysToDate(today, -2)));
  EXPECT_TRUE(IsSameDate(GetCalendarRange(filter).end, today));
  Click(form, u"btn_next");
  Click(form, u"btn_next");
  EXPECT_TRUE(IsSameDate(GetCalendarRange(filter).start, today));
  events_.clear();
  Click(form, u"bb_date");
  // The jump back changes only the dates, so the selectors and the view type are not refreshed.
  EXPECT_EQ(events_, (std::vector<std::string>{"navigation", "grid"}));
  EXPECT_TRUE(IsSameDate(GetCalendarRange(filter).start, AddDaysToDate(today, -1)));
}

TEST_F(MainBarsTest, PrivateItemsAreIncludedOnlyWhenNothingIsLocked) {
  struct Case {
    const char* what;
    bool private_note;
    bool unlocked;
    bool broken;
    bool included, checked, mask;
    std::string tip;
  };
  // In the last row the answer is not known, so private items stay out as if locked, but the mask
  // stays hidden and a tip gives the reason. Unlike the locked case, there is nothing the user
  // could unlock.
  const Case cases[] = {
      {"no private notes", false, false, false, true, true, false, ""},
      {"private and locked", true, false, false, false, false, true, ""},
      {"private, all unlocked", true, true, false, true, true, false, ""},
      {"question unanswered", false, false, true, false, false, false, "获取数据失败"},
  };
  for (const Case& c : cases) {
    // The database is shared by the cases, so a private row from the case before has to go first.
    Exec("DELETE FROM user_todo_notes");
    if (c.private_note) {
      UserTodoNoteRecord row = UserRow(UserTodoNoteTable(), u"t1");
      // The row is given to the signed in account and marked private, so that it counts as one of
      // this user's private notes.
      row.user_id = kAccount;
      row.privacy = u"on";
      ASSERT_TRUE(Db().InsertUserTodoNote(row));
    }
    SetAllPrivateNotesUnlocked(c.unlocked);
    // Renaming the table makes a query on it fail. The name is restored at the end of the same
    // case, so later steps find the table again.
    if (c.broken) Exec("ALTER TABLE user_remind_notes RENAME TO user_remind_notes_gone");
    MainForm* form = OpenMainForm();
    ASSERT_NE(form, nullptr);
    Select(form, u"ob_note_type_calendar");
    RunUi();
    auto* box = dynamic_cast<ui::CheckBox*>(form->FindControl(u"cb_private_items"));
    ASSERT_NE(box, nullptr);
    // The mask and the filter flag are put in a known state first, so what is read after the
    // choice comes from the choice and not from opening the calendar.
    form->FindControl(u"box_calendar_privacy_mask")->SetVisible(false);
    form->GetCalendarState().include_privacy_item = false;
    // Ticks the box as a user would, with its event. In the locked and the failing case the
    // handler has to take the tick away again, which is why IsSelected is checked as well as the
    // filter.
    box->Selected(true, true);
    RunUi();
    EXPECT_EQ(form->GetCalendarState().include_privacy_item, c.included) << c.what;
    EXPECT_EQ(box->IsSelected(), c.checked) << c.what;
    EXPECT_EQ(form->FindControl(u"box_calendar_privacy_mask")->IsVisibleFlag(), c.mask) << c.what;
    if (!c.tip.empty()) {
      EXPECT_EQ(Text(TipText(form)), c.tip) << c.what;
    }
    if (c.broken) Exec("ALTER TABLE user_remind_notes_gone RENAME TO user_remind_notes");
    // Each case opens its own window, so no tip, tick or mask is carried over.
    form->DestroyWindow();
    RunUi();
  }
  // The flag is not part of the form and outlives it, so it is put back to locked for whatever
  // runs next.
  SetAllPrivateNotesUnlocked(false);
}

TEST_F(MainBarsTest, TheCreateButtonFollowsTheMouseFromCellToCell) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  Select(form, u"ob_note_type_calendar");
  // The week view is switched on by hand instead of through the view type handler. Painting then
  // comes before the cells are collected, because their positions are read below.
  form->FindControl(u"hbox_view_day")->SetVisible(false);
  form->FindControl(u"hbox_view_week")->SetVisible(true);
  form->PaintNow();
  std::vector<ui::Box*> cells;
  ASSERT_TRUE(CollectCalendarDateCells(form, u"week", &cells));
  auto centre = [](ui::Control* c) {
    const ui::UiRect rc = c->GetPos();
    return ui::UiPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  };
  form->UpdateCalendarCreateButtons(centre(cells[0]));
  EXPECT_TRUE(cells[0]->FindSubControl(u"btn_create")->IsVisibleFlag());
  EXPECT_FALSE(cells[1]->FindSubControl(u"btn_create")->IsVisibleFlag());
  // Only the mouse position is passed, so moving to the second cell must also hide the button in
  // the first. Otherwise buttons would stay behind along the mouse's path.
  form->UpdateCalendarCreateButtons(centre(cells[1]));
  EXPECT_FALSE(cells[0]->FindSubControl(u"btn_create")->IsVisibleFlag());
  EXPECT_TRUE(cells[1]->FindSubControl(u"btn_create")->IsVisibleFlag());
}

TEST_F(MainBarsTest, ANormalNoteIsPaintedWithItsBarsAndKeptAsAPicture) {
  StoreNote(u"n1", StyledTextContent(u"第一行 First line"));
  MainForm* form = OpenWithNote(u"n1");
  std::filesystem::create_directories(ZP_SCREENSHOT_DIR);
  // Both pictures come from one window: the first pass paints the note as opened, the second after
  // editing has begun, so the order matters. They are written as main_note_resting.png and
  // main_note_editing.png and are not compared with a stored picture; the test fails only if
  // nothing was presented or the file can't be written.
  for (const char* state : {"resting", "editing"}) {
    if (std::string(state) == "editing") Edit(form);
    form->PaintNow();
    RunUi();
    cairo_surface_t* shot = backend_->GetPresentedSurface(form->GetHWND());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(cairo_surface_write_to_png(
                  shot, (std::string(ZP_SCREENSHOT_DIR) + "/main_note_" + state + ".png").c_str()),
              CAIRO_STATUS_SUCCESS);
  }
}

}  // namespace
}  // namespace zettrapad::test
