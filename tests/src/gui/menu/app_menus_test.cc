// The note window's main menu, the theme menu, the tray and user menus and
// the normal-note "more" menu: what each shows for the session, the note and
// the stored settings, and what each entry reports.
#include "src/gui/menu/app_menus.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/controls/slider.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/menu/app_menu_openers.h"
#include "src/gui/menu/emoji_handlers.h"
#include "src/gui/menu/history_users_menu.h"
#include "src/gui/menu/note_main_menu.h"
#include "src/gui/menu/select_theme_menu.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/emoji_registry.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

// Menus are looked up by these titles. The value table below also tells the two child menus apart
// by comparing pointers, so its rows must use these very arrays and not an equal literal.
constexpr char16_t kMoreId[] = u"STRID_SUB_MENU_MORE";
constexpr char16_t kNoteMoreId[] = u"STRID_SUB_MENU_NOTE_MORE";

// Opens each menu through its public function, finds it again by title or as the shown one, and
// compares its entries and reported values. The session and the stored settings decide what a menu
// holds, so a test sets them before it opens the menu.
class AppMenusTest : public NoteMenusTest {
 protected:
  void TearDown() override {
    // Several windows may carry the same title, so each title is searched until none is left. The
    // loop ends only because a closed menu is no longer found straight away. Menus go first,
    // before the base class takes down what they were opened on.
    for (const char16_t* title : {kMoreId, kNoteMoreId, kTrayMenuTitle}) {
      while (ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(title)) menu->Close();
    }
    // Tests here switch to a guest and may stop early on a failed ASSERT, so the signed-in state
    // is put back here and not at the end of each test.
    SetGuest(false);
    NoteMenusTest::TearDown();
  }

  static ui::CMenuWnd* Menu(const std::u16string& title) {
    return ui::CMenuWnd::FindVisibleMenu(title);
  }
  // Finds a control inside one entry. The result is null when the entry is missing, is not a box,
  // or has no control of that name, so callers test the pointer first.
  static ui::Control* Sub(ui::CMenuWnd* menu, const std::u16string& entry,
                          const std::u16string& name) {
    auto* box = dynamic_cast<ui::Box*>(FindMenuItem(menu, entry));
    return box ? box->FindSubControl(name) : nullptr;
  }
  // A missing red point counts as one that does not show, so a false result does not tell hidden
  // from absent.
  static bool RedPoint(ui::CMenuWnd* menu, const std::u16string& entry) {
    ui::Control* point = Sub(menu, entry, u"control_icon_red_point");
    return point && point->IsVisible();
  }
  // Points at |name| of |menu| as the pointer would.
  void Enter(ui::CMenuWnd* menu, const std::u16string& name) {
    // A failed ASSERT leaves only this helper and the calling test runs on, so callers check for
    // the menu they expect afterwards. The event goes straight to the entry; the real pointer does
    // not move. RunUi then lets the child menu open or close before the caller looks.
    ui::Control* item = FindMenuItem(menu, name);
    ASSERT_NE(item, nullptr) << Text(name);
    item->SendEvent(ui::kEventMouseEnter);
    RunUi();
  }

  // Writes the column directly in the notes table, so it must run before OpenMain loads the
  // record. Both values are pasted into the SQL text and must hold no quote.
  static void SetSingleShow(const std::u16string& id, const std::string& value) {
    Exec("UPDATE user_normal_notes SET single_show='" + value + "' WHERE local_note_id='" +
         Text(id) + "'");
  }
  // The super-combined setting is read from storage and is not handed to the menu. With "on" the
  // main menu offers me_combine_type, with "off" me_combine_super.
  static void SetSuperCombined(bool on) {
    ASSERT_TRUE(Db().SetSuperCombinedEnable(on ? u"on" : u"off"));
  }
  // Sets the guest flag and the account id apart from each other, because the menu header depends
  // on both: a guest with a real account id is an account that has logged out. The nickname is the
  // same in all cases, so it can be checked for the logged-out account too.
  static void SignInAs(bool guest, const std::u16string& account_id) {
    Runtime::GetInstance().UpdateSession([guest, account_id](RuntimeSession* s) {
      s->guest = guest;
      s->account_id = account_id;
      s->nickname = u"小明";
      s->account_name = u"ming@example.com";
    });
  }

  // Loads the record as the menu's selection and then overrides auto_hide, so that a case can
  // choose it without storing anything. The order matters: loading afterwards could replace the
  // chosen value.
  void OpenMain(const NoteIdInfoExType& note, bool is_container, bool auto_hide) {
    NoteEntryInfo selection;
    ASSERT_TRUE(LoadNoteOrContainerRecord(is_container, note, &selection));
    selection.auto_hide = auto_hide;
    ShowNoteMainMenu({10, 10}, 100, selection, Choice(), nullptr, nullptr);
    RunUi();
  }
  // The to-do list for today is a virtual note: it is named by a type and a key and needs no
  // stored row, so no StoreUserNote call comes before it.
  static NoteIdInfoExType Today() {
    NoteIdInfoExType note;
    note.is_virtual = true;
    MakeUserVirtualNoteIdInfo(gAppConstants->note_type_todo, gAppConstants->virtual_key_today,
                              &note.virtual_note);
    return note;
  }
};

// Checks the whole entry list in order, so an extra, missing or moved entry fails. Entries that
// switch something name the change and not the present state: a note shown on its own offers
// me_set_combine, and a window with auto-hide on offers me_cancel_auto_hide.
TEST_F(AppMenusTest, TheMainMenuShowsWhatTheWindowAndItsNoteAllow) {
  const NoteIdInfoExType plain = StoreUserNote(u"n1", 0, u"off", u"on");
  const NoteIdInfoExType single = StoreUserNote(u"n2", 0, u"off", u"on");
  // The record is changed before any menu opens; this flag is all that sets n2 apart from n1.
  SetSingleShow(u"n2", "on");
  const NoteIdInfoExType locked = StoreUserNote(u"n3", 0, u"on", u"on");
  const NoteIdInfoExType unlocked = StoreUserNote(u"n4", 0, u"on", u"on");
  // n3 and n4 are stored alike, both private. Only this unlock separates them, and it turns the
  // four _disabled entries of the locked case into their plain twins.
  UnlockPrivateNote(unlocked.note);
  struct Case {
    const char* name;
    NoteIdInfoExType note;
    bool container;
    bool super_combined;
    bool auto_hide;
    const char* entries;
  };
  // These two entries lead the list in each case, even with no note, so the table holds only what
  // follows them.
  const std::string head = "me_account me_pro_mode ";
  const Case cases[] = {
      {"no note", NoteIdInfoExType{}, true, false, false,
       "me_combine_super me_auto_hide me_hide_box me_contact_manage bb_more"},
      {"a plain note", plain, false, true, true,
       "me_combine_type me_rename me_set_single me_set_privacy bb_move bb_copy me_share me_hide "
       "me_delete bb_note_more me_cancel_auto_hide me_hide_box me_contact_manage bb_more"},
      {"shown on its own", single, false, false, false,
       "me_combine_super me_rename me_set_combine me_set_privacy bb_move bb_copy me_share "
       "me_hide me_delete bb_note_more me_auto_hide me_hide_box me_contact_manage bb_more"},
      {"private and locked", locked, false, false, false,
       "me_combine_super me_rename_disabled me_set_single me_set_not_privacy_disabled bb_move "
       "bb_copy me_share_disabled me_hide me_delete_disabled bb_note_more me_auto_hide "
       "me_hide_box me_contact_manage bb_more"},
      {"private and unlocked", unlocked, false, false, false,
       "me_combine_super me_rename me_set_single me_set_not_privacy bb_move bb_copy me_share "
       "me_hide me_delete bb_note_more me_auto_hide me_hide_box me_contact_manage bb_more"},
      {"a virtual to-do list", Today(), false, false, true,
       "me_combine_super me_hide_virtual_note me_cancel_auto_hide me_hide_box me_contact_manage "
       "bb_more"},
      {"the inbox", Inbox(), false, true, false,
       "me_combine_type me_auto_hide me_hide_box me_contact_manage bb_more"},
  };
  for (const Case& c : cases) {
    // The setting outlasts the menu, so each case writes it, off as well as on; otherwise a case
    // would inherit the value of the one before.
    SetSuperCombined(c.super_combined);
    OpenMain(c.note, c.container, c.auto_hide);
    EXPECT_EQ(TakeEntries(), head + c.entries) << c.name;
  }
}

// An entry and its _disabled twin report the same value, for example 4 for both me_rename and
// me_rename_disabled, so the receiver has to find out for itself that the note is locked. The
// privacy pair is different: setting it reports 17, and lifting it 18 even when disabled.
TEST_F(AppMenusTest, EveryMainMenuEntryAndTwinReportsItsValue) {
  const NoteIdInfoExType plain = StoreUserNote(u"n1", 0, u"off", u"on");
  const NoteIdInfoExType locked = StoreUserNote(u"n2", 0, u"on", u"on");
  // The locked note is also shown on its own, so this one note supplies both the _disabled twins
  // and me_set_combine.
  SetSingleShow(u"n2", "on");
  struct Case {
    NoteIdInfoExType note;
    bool super_combined;
    bool auto_hide;
    const char16_t* title;  // the child menu the entry is in, else the main menu
    const char16_t* entry;
    int value;
  };
  // A null title stands for the main menu itself; the name only keeps the rows readable.
  const char16_t* main = nullptr;
  const Case cases[] = {
      {plain, false, false, main, u"me_account", 1},
      {plain, false, false, main, u"bb_header", 2},
      {plain, false, false, main, u"me_pro_mode", 3},
      {plain, false, false, main, u"me_rename", 4},
      {locked, false, false, main, u"me_rename_disabled", 4},
      {plain, false, false, main, u"me_set_single", 5},
      {locked, false, false, main, u"me_set_combine", 6},
      {Today(), false, false, main, u"me_hide_virtual_note", 7},
      {plain, false, false, main, u"me_share", 8},
      {locked, false, false, main, u"me_share_disabled", 8},
      {plain, false, false, main, u"me_hide", 9},
      {plain, false, false, main, u"me_delete", 10},
      {locked, false, false, main, u"me_delete_disabled", 10},
      {plain, false, false, kMoreId, u"me_my_share", 11},
      {plain, false, false, main, u"me_hide_box", 12},
      {plain, false, false, main, u"me_contact_manage", 13},
      {plain, false, false, kMoreId, u"me_sync", 14},
      {plain, false, false, main, u"me_combine_super", 15},
      {plain, true, false, main, u"me_combine_type", 16},
      {plain, false, false, main, u"me_set_privacy", 17},
      {locked, false, false, main, u"me_set_not_privacy_disabled", 18},
      {plain, false, false, kNoteMoreId, u"me_create_copy", 19},
      {plain, false, false, kNoteMoreId, u"me_export", 20},
      {locked, false, false, kNoteMoreId, u"me_export_disabled", 20},
      {plain, false, false, kNoteMoreId, u"me_history", 21},
      {locked, false, false, kNoteMoreId, u"me_history_disabled", 21},
      {plain, false, false, kMoreId, u"me_notice_center", 22},
      {plain, false, false, kMoreId, u"me_login_device", 23},
      {plain, false, false, kMoreId, u"me_recycle", 24},
      {plain, false, false, main, u"me_auto_hide", 25},
      {plain, false, true, main, u"me_cancel_auto_hide", 26},
      {plain, false, false, kMoreId, u"me_import", 27},
      {plain, false, false, kMoreId, u"me_use_guide", 28},
      {plain, false, false, kMoreId, u"me_usage", 29},
      {plain, false, false, kMoreId, u"me_app_download", 30},
      {plain, false, false, kMoreId, u"me_update", 31},
      {plain, false, false, kMoreId, u"me_about", 32},
      {plain, false, false, kMoreId, u"me_contact_us", 33},
      {plain, false, false, kMoreId, u"me_setting", 34},
      {plain, false, false, kMoreId, u"me_logout", 35},
      {plain, false, false, kMoreId, u"me_exit", 36},
  };
  for (const Case& c : cases) {
    // Each case opens a new menu, so a choice can come only from the one click made in it.
    SetSuperCombined(c.super_combined);
    OpenMain(c.note, false, c.auto_hide);
    ui::CMenuWnd* menu = Shown();
    ASSERT_NE(menu, nullptr);
    if (c.title) {
      // This compares addresses, not text. It works because the rows hold kMoreId or kNoteMoreId
      // themselves; any title other than kMoreId leads to bb_note_more.
      Enter(menu, c.title == kMoreId ? u"bb_more" : u"bb_note_more");
      // From here the child takes the place of the main menu, so the lookup and the click both
      // happen in the window that holds the entry.
      menu = Menu(c.title);
      ASSERT_NE(menu, nullptr) << Text(c.title);
    }
    ui::Control* item = FindMenuItem(menu, c.entry);
    ASSERT_NE(item, nullptr) << Text(c.entry);
    // Finding an entry by name does not prove that it shows, so its visibility is checked before
    // the click.
    EXPECT_TRUE(item->IsVisible()) << Text(c.entry);
    ClickIn(menu, c.entry);
    // Comparing the whole list catches a click that reports twice or not at all, as well as one
    // with a wrong value.
    EXPECT_EQ(TakeChoices(), std::vector<int>{c.value}) << Text(c.entry);
    CloseShown();
  }
  // A guest's account entry reports the login.
  SetGuest(true);
  // The same me_account entry that reported 1 for a signed-in user reports 0 for a guest. The
  // session has to change before the menu opens.
  OpenMain(plain, false, false);
  EXPECT_EQ(FindMenuItem(Shown(), u"me_account")->GetToolTipText(), u"登录");
  Click(u"me_account");
  EXPECT_EQ(TakeChoices(), std::vector<int>{0});
}

// Two things decide the header. The account id chooses between the anonymous boxes and the user
// boxes, and the guest flag chooses the tooltip and the offline label. The middle case has both a
// real account and the guest flag, so it shows the user's nickname together with the offline label
// and the login tooltip.
TEST_F(AppMenusTest, TheHeaderShowsTheGuestTheOfflineAccountOrTheSignedInUser) {
  const NoteIdInfoExType plain = StoreUserNote(u"n1", 0, u"off", u"on");
  struct Case {
    const char* name;
    bool guest;
    std::u16string account;
    bool anonymous;
    bool offline;
    const char16_t* tooltip;
  };
  const Case cases[] = {
      {"the guest", true, gAppConstants->anonymous_account_id, true, false, u"登录"},
      {"an account logged out", true, kAccount, false, true, u"登录"},
      {"signed in", false, kAccount, false, false, u"账号管理"},
  };
  for (const Case& c : cases) {
    SignInAs(c.guest, c.account);
    OpenMain(plain, false, false);
    ui::CMenuWnd* menu = Shown();
    ASSERT_NE(menu, nullptr);
    // A control that is missing counts as not visible, so the lambda can be used on either kind of
    // header without a null check.
    auto visible = [&](const char16_t* name) {
      ui::Control* control = Sub(menu, u"me_account", name);
      return control && control->IsVisible();
    };
    EXPECT_EQ(visible(u"box_anonymous"), c.anonymous) << c.name;
    EXPECT_EQ(visible(u"vbox_anonymous"), c.anonymous) << c.name;
    EXPECT_EQ(visible(u"box_user"), !c.anonymous) << c.name;
    EXPECT_EQ(visible(u"vbox_user_info"), !c.anonymous) << c.name;
    // The offline label, nickname and pictures describe a known account, so they are checked only
    // where the user boxes are expected.
    if (!c.anonymous) {
      EXPECT_EQ(visible(u"label_offline"), c.offline) << c.name;
      auto* nickname = dynamic_cast<ui::Label*>(Sub(menu, u"me_account", u"label_nickname"));
      ASSERT_NE(nickname, nullptr);
      EXPECT_EQ(nickname->GetText(), u"小明");
      // No avatar of the user's own: the default picture stays.
      EXPECT_TRUE(visible(u"control_default_header")) << c.name;
      EXPECT_FALSE(visible(u"control_custom_header")) << c.name;
    }
    EXPECT_EQ(FindMenuItem(menu, u"me_account")->GetToolTipText(), c.tooltip) << c.name;
    // The child menu's account entries follow the login.
    Enter(menu, u"bb_more");
    // This is one string of entry names, so each account entry is searched in it. It must be there
    // exactly when the session is not a guest: the logged-out account loses all three although its
    // nickname still shows in the header.
    const std::string more = Entries(Menu(kMoreId));
    for (const char* entry : {"me_sync", "me_login_device", "me_logout"}) {
      EXPECT_EQ(more.find(entry) != std::string::npos, !c.guest) << c.name << ": " << more;
    }
    CloseShown();
  }
}

// Follows one main menu through a row of pointer moves: open a child, enter its entry again,
// change to the other child, leave for a plain entry, and close the parent while a child is open.
TEST_F(AppMenusTest, OneChildMenuIsOpenAtATime) {
  OpenMain(StoreUserNote(u"n1", 0, u"off", u"on"), false, false);
  ui::CMenuWnd* menu = Shown();
  ASSERT_NE(menu, nullptr);
  Enter(menu, u"bb_note_more");
  ui::CMenuWnd* note_more = Menu(kNoteMoreId);
  ASSERT_NE(note_more, nullptr);
  Enter(menu, u"bb_note_more");
  // The same pointer must come back: entering an entry whose child is already open leaves that
  // child in place.
  EXPECT_EQ(Menu(kNoteMoreId), note_more) << "no second copy";
  Enter(menu, u"bb_more");
  EXPECT_EQ(Menu(kNoteMoreId), nullptr);
  ASSERT_NE(Menu(kMoreId), nullptr);
  // Pointing at a plain entry closes the open child.
  Enter(menu, u"me_hide_box");
  EXPECT_EQ(Menu(kMoreId), nullptr);
  Enter(menu, u"bb_more");
  ASSERT_NE(Menu(kMoreId), nullptr);
  // The child is opened again just before this, so that closing the main menu has an open child to
  // take with it.
  CloseShown();
  EXPECT_EQ(Menu(kMoreId), nullptr) << "it closes with the main menu";
}

// The two rounds change the login and the notices together: a guest with nothing unread, then a
// signed-in user with one unread notice. The notice entry is listed in both rounds; only its red
// point follows the unread state.
TEST_F(AppMenusTest, TheTrayAndUserMenusFollowTheLoginAndTheUnreadNotices) {
  struct Case {
    bool guest;
    bool unread;
    const char* tray;
    const char* user;
    const char* user_more;
  };
  const Case cases[] = {
      {true, false,
       "me_login me_notice_center me_hide_box me_my_share me_recycle me_use_guide me_usage "
       "me_app_download me_update me_about me_contact_us me_setting me_exit",
       "me_account me_classic_mode me_notice_center me_use_guide me_usage me_setting "
       "me_app_download bb_more",
       "me_update me_contact_us me_about me_exit"},
      {false, true,
       "me_sync me_notice_center me_hide_box me_my_share me_recycle me_use_guide me_usage "
       "me_app_download me_login_device me_update me_about me_contact_us me_setting me_logout "
       "me_exit",
       "me_account me_sync me_classic_mode me_notice_center me_login_device me_use_guide "
       "me_usage me_setting me_app_download bb_more",
       "me_update me_contact_us me_about me_logout me_exit"},
  };
  for (const Case& c : cases) {
    SetGuest(c.guest);
    // The notices are cleared in each round, so the red point can come only from the notice added
    // just below.
    Exec("DELETE FROM notices_v1");
    if (c.unread) {
      ASSERT_TRUE(Db().AddNotice(u"team", u"{}", u"{}"));
    }
    ShowTrayMenu({10, 10}, Choice());
    RunUi();
    ui::CMenuWnd* tray = Menu(kTrayMenuTitle);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(Entries(tray), c.tray);
    EXPECT_EQ(RedPoint(tray, u"me_notice_center"), c.unread);
    EXPECT_FALSE(RedPoint(tray, u"me_update")) << "no newer version known";
    // The tray menu is found by its title, but the user menu through Shown(), so the tray menu is
    // closed first to leave one menu open.
    tray->Close();
    RunUi();

    ShowMainFormUserMenu({10, 10}, 100, Choice());
    RunUi();
    ui::CMenuWnd* user = Shown();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Entries(user), c.user);
    EXPECT_EQ(RedPoint(user, u"me_notice_center"), c.unread);
    Enter(user, u"bb_more");
    EXPECT_EQ(Entries(Menu(kMoreId)), c.user_more);
    CloseShown();
  }
}

// Each menu has its own numbering, so a value means something only together with the menu it came
// from: me_sync is 1 in the tray menu, 3 in the user menu and 14 in the note window's main menu.
TEST_F(AppMenusTest, TheTrayAndUserMenusReportTheirValues) {
  SetGuest(false);
  const std::pair<const char16_t*, int> tray[] = {
      {u"me_sync", 1},     {u"me_notice_center", 2}, {u"me_hide_box", 3},
      {u"me_my_share", 4}, {u"me_recycle", 5},       {u"me_use_guide", 6},
      {u"me_usage", 7},    {u"me_app_download", 8},  {u"me_login_device", 9},
      {u"me_update", 10},  {u"me_about", 11},        {u"me_contact_us", 12},
      {u"me_setting", 13}, {u"me_logout", 14},       {u"me_exit", 15}};
  for (const auto& [entry, value] : tray) {
    ShowTrayMenu({10, 10}, Choice());
    RunUi();
    ClickIn(Menu(kTrayMenuTitle), entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
    // No CloseShown is needed in this loop, because the click itself must have closed the tray
    // menu.
    EXPECT_EQ(Menu(kTrayMenuTitle), nullptr) << "a click closes it";
  }
  const std::pair<const char16_t*, int> user[] = {
      {u"me_account", 1},      {u"bb_header", 2},        {u"me_sync", 3},
      {u"me_classic_mode", 4}, {u"me_notice_center", 5}, {u"me_login_device", 6},
      {u"me_use_guide", 7},    {u"me_usage", 8},         {u"me_setting", 9},
      {u"me_app_download", 10}};
  for (const auto& [entry, value] : user) {
    ShowMainFormUserMenu({10, 10}, 100, Choice());
    RunUi();
    ClickIn(Shown(), entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
    CloseShown();
  }
  // The child has no callback of its own here. Its entries report through the one given to the
  // user menu, and their values go on from that menu's 10, starting at 11.
  const std::pair<const char16_t*, int> child[] = {{u"me_update", 11},
                                                   {u"me_contact_us", 12},
                                                   {u"me_about", 13},
                                                   {u"me_logout", 14},
                                                   {u"me_exit", 15}};
  for (const auto& [entry, value] : child) {
    ShowMainFormUserMenu({10, 10}, 100, Choice());
    RunUi();
    Enter(Shown(), u"bb_more");
    ClickIn(Menu(kMoreId), entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
    CloseShown();
  }
  // me_login is listed only for a guest, so the session changes before the menu opens. It reports
  // 0, the one value missing from the table above.
  SetGuest(true);
  ShowTrayMenu({10, 10}, Choice());
  RunUi();
  ClickIn(Menu(kTrayMenuTitle), u"me_login");
  EXPECT_EQ(TakeChoices(), std::vector<int>{0});
}

// The tray's windows by id: the login-device page only while signed in.
TEST_F(AppMenusTest, TheTrayOpensItsWindowsById) {
  // Two of the openers are replaced by ones that only write down the call. They are set before
  // FillAppMenuOpeners adds its own, and the complete set is registered before ShowWindowById is
  // used.
  WindowOpeners openers;
  openers.ShowSettingForm = [this](HMONITOR, const std::u16string& page) {
    events_.push_back("setting [" + Text(page) + "]");
  };
  openers.ShowLoginForm = [this](HMONITOR) { events_.push_back("login"); };
  FillAppMenuOpeners(&openers);
  SetNoteThemeWindows(nullptr);
  SetWindowOpeners(openers);
  // Drops anything recorded during the set-up, since the whole event list is compared at the end.
  events_.clear();
  SetGuest(false);
  openers.ShowWindowById(u"zettrapad_setting_window_id", u"login_devices");
  openers.ShowWindowById(u"zettrapad_setting_window_id", u"opt_contact_us");
  SetGuest(true);
  openers.ShowWindowById(u"zettrapad_setting_window_id", u"login_devices");
  openers.ShowWindowById(u"zettrapad_login_window_id", u"");
  openers.ShowWindowById(u"zettrapad_unknown_window_id", u"");
  // Five calls leave four events, because the unknown id opens nothing. The page login_devices
  // becomes opt_login_device_manage for a signed-in user but an empty page for a guest, while
  // opt_contact_us is passed on unchanged.
  EXPECT_EQ(events_, (std::vector<std::string>{"setting [opt_login_device_manage]",
                                               "setting [opt_contact_us]", "setting []", "login"}));
}

TEST_F(AppMenusTest, TheUpdateRedPointShowsOnceANewerVersionIsKnown) {
  // The flag sits in a shared singleton and would outlast this test. It is put back at the end
  // because the tray and user menu test expects no red point on me_update.
  DecisionManager::GetInstance().SetUpdateAvailableForTesting(true);
  ShowTrayMenu({10, 10}, Choice());
  RunUi();
  EXPECT_TRUE(RedPoint(Menu(kTrayMenuTitle), u"me_update"));
  Menu(kTrayMenuTitle)->Close();
  ShowMainFormUserMenu({10, 10}, 100, Choice());
  RunUi();
  Enter(Shown(), u"bb_more");
  EXPECT_TRUE(RedPoint(Menu(kMoreId), u"me_update"));
  CloseShown();
  DecisionManager::GetInstance().SetUpdateAvailableForTesting(false);
}

TEST_F(AppMenusTest, TheNormalNoteMoreMenuReportsItsInsertionsAndCanBeClosed) {
  // Each opening hands over a function that closes that one menu. They are kept in the order of
  // opening, so the first belongs to the oldest menu and the last to the newest.
  std::vector<std::function<void()>> closers;
  NormalNoteMoreMenuCallbacks callbacks;
  callbacks.on_choice = Choice();
  callbacks.on_created = [&](std::function<void()> close) { closers.push_back(std::move(close)); };
  const std::pair<const char16_t*, int> entries[] = {{u"me_insert_emoji", 0},
                                                     {u"me_insert_link", 1},
                                                     {u"me_insert_sheet", 2},
                                                     {u"me_insert_spliter", 3}};
  for (const auto& [entry, value] : entries) {
    ShowNormalNoteMoreMenu({200, 300}, 100, callbacks);
    RunUi();
    ASSERT_NE(Shown(), nullptr);
    // The menu must not take the focus when it opens, since its entries insert into the note being
    // edited.
    EXPECT_TRUE(Shown()->IsNoFocus());
    Click(entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
  }
  EXPECT_EQ(closers.size(), 4u);
  // The closer of an open menu closes it; one of a closed menu does nothing.
  ShowNormalNoteMoreMenu({200, 300}, 100, callbacks);
  RunUi();
  ASSERT_NE(Shown(), nullptr);
  // This closer belongs to the first menu, which is gone by now. It must not touch the fifth menu,
  // which is open; only the last closer may close that one.
  closers.front()();
  EXPECT_NE(Shown(), nullptr);
  closers.back()();
  RunUi();
  EXPECT_EQ(Shown(), nullptr);
}

// The theme menu.
class ThemeMenuTest : public AppMenusTest {
 protected:
  // The program's own controls are registered after the base set-up and before a test calls Open,
  // so that they are known when the theme menu is built.
  void SetUp() override {
    AppMenusTest::SetUp();
    ui::RegisterProgramControls();
  }
  // All three callbacks write one line of text to the same list. A single comparison therefore
  // covers which callback ran, its arguments, how often it ran and in what order.
  void Open(const NoteThemeInput& theme, bool transparency = true) {
    NoteThemeMenuClosures c;
    c.on_theme = [this](bool custom, int64_t colour, const std::u16string& style,
                        const std::u16string& name) {
      reports_.push_back("theme " + std::string(custom ? "custom " : "") + Hex(colour) + " " +
                         Text(style) + " " + Text(name));
    };
    c.on_custom_color = [this](int64_t colour, const std::u16string& style) {
      reports_.push_back("edit " + Hex(colour) + " " + Text(style));
    };
    c.on_transparency = [this](bool on, int percent) {
      reports_.push_back("transparency " + std::string(on ? "on " : "off ") +
                         std::to_string(percent));
    };
    ShowNoteThemeMenu({10, 10}, false, transparency, theme, c);
    RunUi();
  }
  // Prints upper-case digits without leading zeros, so 0x00123456 becomes "123456". A 64-bit value
  // has at most 16 digits, which fits the buffer.
  static std::string Hex(int64_t value) {
    char text[32];
    snprintf(text, sizeof(text), "%llX", static_cast<unsigned long long>(value));
    return text;
  }
  // The custom colour and style are filled in even for a built-in theme, because the menu passes
  // them on in its reports for those looks as well.
  static NoteThemeInput Theme(const std::u16string& name, bool custom = false,
                              int64_t colour = 0xFF000000ll) {
    NoteThemeInput theme;
    theme.theme = name;
    theme.custom_theme = custom ? u"on" : u"off";
    theme.custom_bg_color = colour;
    theme.custom_style = u"white";
    theme.transparent = u"off";
    theme.transparence = 50;
    return theme;
  }
  // Null when no menu is open, when the name is unknown or when the control is not an option,
  // which lets Options skip the numbers that do not exist.
  static ui::OptionBox* Option(const std::u16string& name) {
    return dynamic_cast<ui::OptionBox*>(Shown() ? Shown()->FindControl(name) : nullptr);
  }
  // The names of the options that show, and the selected one marked "*".
  static std::string Options(const char16_t* prefix) {
    std::string out;
    for (int k = 1; k <= 16; ++k) {
      const std::u16string name = prefix + nbase::Utf8ToWide(std::to_string(k));
      ui::OptionBox* option = Option(name);
      if (!option || !option->IsVisible()) continue;
      out += (out.empty() ? "" : " ") + std::to_string(k) + (option->IsSelected() ? "*" : "");
    }
    return out;
  }
  // The style is black here and white in Theme(), so a report shows whether its style came from
  // the stored row or from the theme the menu was opened with.
  static void StoreFixed(int64_t idx, const std::string& enable, int64_t colour) {
    CustomThemeFixedColorRecord row;
    row.idx = idx;
    row.enable = nbase::Utf8ToWide(enable);
    row.custom_bg_color = colour;
    row.custom_style = u"black";
    ASSERT_TRUE(Db().SaveFixedColor(row));
  }
  // Empties the list as it returns it, so the next check sees only what happened since this one.
  std::vector<std::string> TakeReports() { return std::exchange(reports_, {}); }
  std::vector<std::string> reports_;
};

TEST_F(ThemeMenuTest, OnlyTheSixteenThemesShowAndTheCurrentLookIsSelectedSilently) {
  Open(Theme(u"theme5"));
  EXPECT_EQ(Options(u"ob_theme"), "1 2 3 4 5* 6 7 8 9 10 11 12 13 14 15 16");
  // Marking the current look on opening must not run the theme callback, or merely opening the
  // menu would count as choosing a look.
  EXPECT_TRUE(TakeReports().empty()) << "opening reports nothing";
  CloseShown();
  // A name outside the sixteen selects nothing.
  Open(Theme(u"theme17"));
  EXPECT_EQ(Options(u"ob_theme"), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
  CloseShown();
  // The custom colour wins over an equal fixed colour.
  StoreFixed(1, "on", 0xFF112233ll);
  Open(Theme(u"theme2", true, 0xFF112233ll));
  EXPECT_TRUE(Option(u"ob_theme_custom")->IsSelected());
  EXPECT_FALSE(Option(u"ob_theme_custom_fxied1")->IsSelected());
  // No star stands at 2 although the theme is theme2: while the custom theme is on, the built-in
  // name is not marked.
  EXPECT_EQ(Options(u"ob_theme"), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16");
  EXPECT_TRUE(TakeReports().empty());
}

// The options are filled from the front with the enabled rows in idx order, so an option's number
// is not its row's idx. The "seven" case stores its rows backwards to show that the order comes
// from idx and not from insertion.
TEST_F(ThemeMenuTest, TheFixedColoursAreTheFirstFiveEnabledByIdx) {
  struct Case {
    const char* name;
    std::vector<std::pair<int64_t, std::string>> rows;  // idx, enable
    const char* shown;
    const char* first;  // the colour the first fixed option reports
  };
  // In the third case only row 3 is used: row 1 is off, and "ON" does not count as "on" because
  // the comparison minds the case. Row 3 then fills option 1, which reports FF000003.
  const Case cases[] = {
      {"three", {{3, "on"}, {1, "on"}, {2, "on"}}, "1 2 3", "FF000001"},
      {"seven",
       {{7, "on"}, {6, "on"}, {5, "on"}, {4, "on"}, {3, "on"}, {2, "on"}, {1, "on"}},
       "1 2 3 4 5",
       "FF000001"},
      {"disabled rows skipped", {{1, "off"}, {2, "ON"}, {3, "on"}}, "1", "FF000003"},
      {"none", {}, "", nullptr},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM custom_theme_fixed_colors");
    // Each row carries its idx in the lowest byte of its colour, so the reported colour names the
    // row behind the option: idx 3 gives FF000003.
    for (const auto& [idx, enable] : c.rows) StoreFixed(idx, enable, 0xFF000000ll | idx);
    Open(Theme(u"theme1"));
    EXPECT_EQ(Options(u"ob_theme_custom_fxied"), c.shown) << c.name;
    if (c.first) {
      Option(u"ob_theme_custom_fxied1")->Selected(true, true);
      RunUi();
      // The colour and the style come from the chosen row, but the theme name is still the one the
      // menu was opened with.
      EXPECT_EQ(TakeReports(),
                std::vector<std::string>{std::string("theme custom ") + c.first + " black theme1"})
          << c.name;
      EXPECT_EQ(Shown(), nullptr) << "a look closes the menu";
    }
    CloseShown();
  }
  // Unreadable rows offer none.
  StoreFixed(1, "on", 0xFF000001ll);
  // An enabled row is stored first, so the empty list that follows is due to the failed read and
  // not to an empty table.
  BreakTable("custom_theme_fixed_colors");
  Open(Theme(u"theme1"));
  EXPECT_EQ(Options(u"ob_theme_custom_fxied"), "");
}

TEST_F(ThemeMenuTest, LooksCloseTheMenuTransparencyKeepsItOpen) {
  Open(Theme(u"theme1", false, 0xAB123456ll));
  // A built-in look reports the menu's colour, its low 24 bits.
  Option(u"ob_theme7")->Selected(true, true);
  RunUi();
  // 0xAB123456 loses its top byte AB and is reported as 123456. The fixed colours differ: they are
  // reported with their top byte, as in FF000001.
  EXPECT_EQ(TakeReports(), std::vector<std::string>{"theme 123456 white theme7"});
  EXPECT_EQ(Shown(), nullptr);

  Open(Theme(u"theme1", false, 0xAB123456ll));
  Option(u"ob_theme_custom")->Selected(true, true);
  RunUi();
  // Choosing the custom look keeps the name theme1 and only sets the custom flag, whereas a
  // built-in look reports its own new name.
  EXPECT_EQ(TakeReports(), std::vector<std::string>{"theme custom 123456 white theme1"});
  EXPECT_EQ(Shown(), nullptr);

  Open(Theme(u"theme1", false, 0xAB123456ll));
  Click(u"bb_theme_custom");
  // This button asks for the colour to be edited. It reports through its own callback and must not
  // also report a theme.
  EXPECT_EQ(TakeReports(), std::vector<std::string>{"edit 123456 white"});
  EXPECT_EQ(Shown(), nullptr);

  // Transparency: off at first, the slider box hidden; a percent below ten
  // is raised to ten, one above a hundred shows as a hundred.
  NoteThemeInput theme = Theme(u"theme1");
  theme.transparence = 400;
  Open(theme);
  ui::CMenuWnd* menu = Shown();
  ASSERT_NE(menu, nullptr);
  auto* slider = dynamic_cast<ui::Slider*>(menu->FindControl(u"slider_transparence"));
  auto* label = dynamic_cast<ui::Label*>(menu->FindControl(u"label_transparence"));
  ASSERT_TRUE(slider && label);
  // The stored 400 is limited to 100, and the label has to agree with the slider from the start.
  EXPECT_EQ(slider->GetValue(), 100);
  EXPECT_EQ(label->GetText(), u"100");
  EXPECT_FALSE(menu->FindControl(u"vbox_transparence")->IsVisible());
  // The button named close is the one that turns transparency on, and btn_transparent_open below
  // turns it off. Turning it on also shows the slider box and reports the percent in force.
  menu->FindControl(u"btn_transparent_close")->SendEvent(ui::kEventClick);
  RunUi();
  EXPECT_TRUE(menu->FindControl(u"vbox_transparence")->IsVisible());
  EXPECT_EQ(TakeReports(), std::vector<std::string>{"transparency on 100"});
  slider->SetValue(40);
  // The test sets the value and then sends the change event by hand. Exactly one report must
  // follow, so setting the value may not report by itself.
  slider->SendEvent(ui::kEventValueChange, 40);
  RunUi();
  EXPECT_EQ(label->GetText(), u"40");
  EXPECT_EQ(TakeReports(), std::vector<std::string>{"transparency on 40"});
  menu->FindControl(u"btn_transparent_open")->SendEvent(ui::kEventClick);
  RunUi();
  EXPECT_FALSE(menu->FindControl(u"vbox_transparence")->IsVisible());
  // Turning it off still reports 40: the chosen percent is kept and does not fall back to the
  // earlier 100.
  EXPECT_EQ(TakeReports(), std::vector<std::string>{"transparency off 40"});
  EXPECT_EQ(Shown(), menu) << "transparency keeps the menu open";
  CloseShown();

  theme.transparence = 3;
  theme.transparent = u"on";
  Open(theme);
  // The stored 3 is raised to 10, the lower end of the range.
  EXPECT_EQ(dynamic_cast<ui::Slider*>(Shown()->FindControl(u"slider_transparence"))->GetValue(),
            10);
  CloseShown();
  // Without the section (the main window's header) it does not show.
  Open(theme, false);
  EXPECT_FALSE(Shown()->FindControl(u"vbox_transparent")->IsVisible());
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

// The note window's theme button reaches the menu through the registered
// theme windows; a look chosen there is checked and written for the note.
TEST_F(ThemeMenuTest, AWindowsThemeButtonOpensTheMenuAndStoresTheLook) {
  // Starts from the openers already registered and adds the menu's own, so the ones the fixture
  // relies on stay in place.
  WindowOpeners openers = GetWindowOpeners();
  FillAppMenuOpeners(&openers);
  SetWindowOpeners(openers);
  TestForm* form = OpenTestForm();
  const NoteIdInfoExType note = StoreUserNote(u"n1", 0, u"off", u"on");
  // The same look is chosen for a stored note and for the inbox, to compare what each leads to.
  for (const NoteIdInfoExType& shown : {note, Inbox()}) {
    form->ShowThemeMenu(shown, true, false, {10, 10});
    RunUi();
    // Gathers the recorded events only for the failure message, to show how far the button got
    // when no menu opened.
    std::string seen;
    for (const std::string& event : events_) seen += event + "; ";
    ASSERT_NE(Shown(), nullptr) << seen;
    Option(u"ob_theme5")->Selected(true, true);
    RunUi();
  }
  // The note's look was checked (kind 4) and written once.
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "check note 4"), 2);
  // Both choices pass the check, but only the stored note leads to this write. The inbox is not a
  // user's normal note and must not produce the event.
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "user normal ModifyTheme"), 1);
  // The theme windows are registered outside the fixture, so they are taken out again before the
  // next test.
  SetNoteThemeWindows(nullptr);
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

// The text fields' context menus and the emoji buttons.
class ContentMenuTest : public AppMenusTest {};

TEST_F(ContentMenuTest, AnEntryWithoutItsActionIsDisabledAndTheOthersRunAtOnce) {
  std::vector<std::string> ran;
  // Makes an action that records its own name. It refers to the vector above, which therefore has
  // to outlive each menu that holds such an action.
  auto action = [&ran](const char* name) { return [&ran, name] { ran.push_back(name); }; };
  // The ex flag must match the class of the menu, since it is passed to OpenContentMenu beside the
  // pointer: true goes with ContentMenuEx.
  struct Case {
    const char* name;
    ContentMenu* menu;
    bool ex;
    const char* enabled;
  };
  const Case cases[] = {
      {"copy only", new ContentMenu(action("copy"), nullptr, nullptr), false, "me_copy"},
      {"a remind item", new ContentMenu(action("copy"), action("paste"), action("all")), false,
       "me_copy me_paste me_all"},
      {"a to-do item",
       new ContentMenuEx(action("copy"), action("paste"), action("all"), action("image")), true,
       "me_copy me_paste me_all me_insert_image"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(OpenContentMenu(c.menu, c.ex, {10, 10}, u"ITEM_CONTENT_MENU")) << c.name;
    c.menu->Show();
    RunUi();
    std::string enabled;
    // Only entries that exist, show and are enabled are named, in this fixed order. For "copy
    // only" the two null actions leave just me_copy.
    for (const char16_t* name : {u"me_copy", u"me_paste", u"me_all", u"me_insert_image"}) {
      ui::Control* entry = c.menu->FindControl(name);
      if (entry && entry->IsVisible() && entry->IsEnabled()) {
        enabled += (enabled.empty() ? "" : " ") + Text(name);
      }
    }
    EXPECT_EQ(enabled, c.enabled) << c.name;
    // The image entry must be absent from the plain menu altogether, not just disabled.
    EXPECT_EQ(c.ex, c.menu->FindControl(u"me_insert_image") != nullptr) << c.name;
    // The menus are made with new and not deleted here, and a menu is not used again once it has
    // been closed and RunUi has run.
    c.menu->Close();
    RunUi();
  }
  // A click runs the action inside the click and closes the menu.
  auto* menu = new ContentMenuEx(action("copy"), action("paste"), action("all"), action("image"));
  ASSERT_TRUE(OpenContentMenu(menu, true, {10, 10}, u"ITEM_CONTENT_MENU"));
  menu->Show();
  RunUi();
  ASSERT_TRUE(dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(u"me_insert_image")));
  dynamic_cast<ui::CMenuElementUI*>(menu->FindControl(u"me_insert_image"))->Activate();
  // Checked before RunUi on purpose: the action must already have run inside Activate, while the
  // closing may wait for the loop.
  EXPECT_EQ(ran, std::vector<std::string>{"image"});
  RunUi();
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(u"ITEM_CONTENT_MENU"), nullptr);
}

// The login window's earlier accounts: one row per user id, the first entry
// winning; a row's click and its remove button each report once and close.
TEST_F(ContentMenuTest, TheHistoryUsersMenuListsEachAccountOnce) {
  std::vector<std::string> reports;
  // U1 appears twice with different names and flags. The first entry wins, so a click on U1 must
  // report alice as remembered, not alice2.
  const std::vector<HistoryUserInfo> users = {
      {u"U1", u"alice", true}, {u"U2", u"bob", false}, {u"U1", u"alice2", false}};
  // Both callbacks add to the same list, so its final content also shows that neither of them ran
  // for the other's click.
  auto open = [&] {
    return OpenHistoryUsersMenu(
        {10, 10}, users,
        [&reports](const std::u16string& name, bool remember, const std::u16string& id) {
          reports.push_back("select " + Text(name) + (remember ? " remembered " : " ") + Text(id));
        },
        [&reports](const std::u16string& id, const std::u16string& name) {
          reports.push_back("remove " + Text(id) + " " + Text(name));
        });
  };
  HistoryUsersMenu* menu = open();
  ASSERT_NE(menu, nullptr);
  RunUi();
  EXPECT_EQ(menu->user_ids(), (std::vector<std::u16string>{u"U1", u"U2"}));
  auto* list = dynamic_cast<ui::ListBox*>(menu->FindControl(u"lb_user_infos"));
  ASSERT_NE(list, nullptr);
  int shown = 0;
  // Adds one for each visible row; rows that are in the list but hidden do not count.
  for (int i = 0; i < list->GetCount(); ++i) shown += list->GetItemAt(i)->IsVisible();
  EXPECT_EQ(shown, 2);
  menu->OnUserClick(u"U1");
  EXPECT_TRUE(reports.empty()) << "posted";
  RunUi();
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(u"STRID_HISTORY_USERS_MENU"), nullptr);
  // The click closed the first menu, so the remove button needs a new one, and the old pointer is
  // replaced.
  menu = open();
  ASSERT_NE(menu, nullptr);
  RunUi();
  menu->OnRemoveClick(u"U2");
  RunUi();
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(u"STRID_HISTORY_USERS_MENU"), nullptr);
  // The remove call was given only the id U2, so the name bob has to come from the menu's own
  // list. The two callbacks take the name and the id in opposite orders.
  EXPECT_EQ(reports, (std::vector<std::string>{"select alice remembered U1", "remove U2 bob"}));
}

TEST_F(ContentMenuTest, AnEmojiClickStampsAKnownKeyAndReportsEveryKey) {
  // The process id in the name keeps test runs that happen at the same time out of each other's
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zp_emoji_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The smallest GIF picture: a header the format check knows.
  static const char kGif[] =
      "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00\x00"
      "\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
  for (const char* name : {"smile.gif", "wink.gif"}) {
    // The picture contains zero bytes, so its length comes from the array size, less the zero that
    // ends the literal; a string length would stop too early.
    std::ofstream(folder / name, std::ios::binary).write(kGif, sizeof(kGif) - 1);
  }
  // The folder has to be set before the first GetInstance call, because the registry reads its
  // file names when it is built. The path is given with its closing slash.
  EmojiRegistry::SetEmojiFolder(nbase::Utf8ToWide(folder.string() + "/"));
  EmojiRegistry& registry = EmojiRegistry::GetInstance();
  ASSERT_EQ(registry.GetEmojiFileNames().size(), 2u) << "the registry is built here first";
  std::vector<std::string> chosen;
  const EmojiChoice choice = [&chosen](const std::u16string& key) { chosen.push_back(Text(key)); };
  ui::ButtonBox button;
  ui::EventArgs args;
  args.pSender = &button;
  for (const char16_t* key : {u"wink.gif", u"smile.gif", u"laugh.gif"}) {
    const size_t before = chosen.size();
    // The result is true even for laugh.gif, which has no file: the choice is still passed on, and
    // only the recent list leaves it out.
    EXPECT_TRUE(PostEmojiChoice(&args, key, choice));
    EXPECT_EQ(chosen.size(), before) << "posted, not run inside the click";
    RunUi();
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"wink.gif", "smile.gif", "laugh.gif"}));
  std::vector<std::u16string> recent;
  registry.GetRecentEmojis(&recent);
  ASSERT_FALSE(recent.empty());
  // wink.gif was stamped first and smile.gif after it, so smile.gif leads. laugh.gif was clicked
  // last of all, which shows that an unknown key gets no stamp.
  EXPECT_EQ(recent.front(), u"smile.gif")
      << "the last known one leads; the unknown one is not there";
  EXPECT_EQ(std::count(recent.begin(), recent.end(), u"laugh.gif"), 0);
  // Pointing at a control that is no box button does nothing.
  ui::Control plain;
  // The sender is now a plain control, so both handlers have to notice the wrong type and still
  // return true.
  args.pSender = &plain;
  EXPECT_TRUE(StartEmojiGif(&args));
  EXPECT_TRUE(StopEmojiGif(&args));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zettrapad::test
