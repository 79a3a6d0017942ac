// Signing in end to end: the stand-in started by scripts/service with an
// account from its add-user, and two programs in main-window mode, each with
// a data home and a display of its own (A and B). A goes on offline, makes a
// note, reaches the login window from the user menu, is refused a wrong
// password, signs in, and keeps the guest's note; B signs in too, and its
// open main window shows a note A makes; A restarted signs in again by itself, then signs out from
// the user menu and is the guest again, the password forgotten; with the stand-in gone, B restarted
// tries three times, then shows the login window with the network text and the offline prompt,
// whose "离线使用" leaves B on its local notes. An account named by a mail
// address gets a user menu as wide as the address.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// A row's text in the main window's note list, from the window's corner.
constexpr Point kSignInListText{320, 57};
constexpr int kListRowHeight = 40;
// The user menu's header (the login window for a guest), the offline
// choice's "离线使用", and the name the program gives a first new note.
constexpr Point kUserHeader{150, 100};
constexpr Point kOfflineUse{164, 197};
constexpr char kGuestNote[] = "命名01";

TEST_F(SignInDesktopTest, TwoProgramsSignInShareNotesAndFallBackOffline) {
  // A: a wrong password, then the right one; the guest's notes go along.
  Start(&a_);
  // A goes on offline, makes a guest note, then signs in from the user
  // menu's header.
  Point offline;
  ASSERT_TRUE(WaitForWindow(a_, 420, 230, &offline)) << a_.Log();
  ASSERT_TRUE(ClickAt(a_, offline, kOfflineUse));
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  const auto guest_note = [&](const std::string& database) {
    return DatabaseRows(a_, database,
                        "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 AND "
                        "title='" +
                            std::string(kGuestNote) + "'");
  };
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    return !guest_note(kGuestDatabase).empty();
  })) << a_.Log();
  ASSERT_TRUE(Rest(a_, kUserButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, {kUserHeader.x - 20, kUserHeader.y}));
  ASSERT_TRUE(Rest(a_, kUserHeader));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point login;
  ASSERT_TRUE(WaitForWindow(a_, 400, 480, &login)) << a_.Log();
  SignIn(a_, login, "wrongpw");
  ASSERT_TRUE(WaitFor([&] { return RedShare(a_, login) > 0.02; })) << a_.Log();
  EXPECT_GE(CountOccurrences(a_.Log(), "登录窗口提示: 密码错误"), 1);
  Shot(a_, "sign_in_wrong_password");
  ASSERT_TRUE(ClickAt(a_, login, kClearPassword));
  ASSERT_TRUE(Type(a_, kPassword));
  // Enter again once the login button's one-second lock has let go.
  int polls = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (polls++ % 20 == 0 && FindWindow(a_, 400, 480, &login)) On(a_, {"key", "Return"});
    return SignedIn(a_);
  })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] { return !guest_note(user_id_).empty(); })) << a_.Log();
  EXPECT_FALSE(FindWindow(a_, 400, 480, &login));

  // B signs in on its own display.
  Start(&b_);
  Point b_login;
  OpenLoginWindow(b_, &b_login);
  SignIn(b_, b_login, kPassword);
  ASSERT_TRUE(WaitFor([&] { return SignedIn(b_); })) << b_.Log();
  // B's main window stays open while A writes, once B's first sync
  // is over.
  Point b_main;
  ASSERT_TRUE(WaitForWindow(b_, 1000, 680, &b_main)) << b_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return CountOccurrences(b_.Log(), "同步团队时间轴事项数据......完成") >= 1;
  })) << b_.Log();
  // A note A makes reaches B's database.
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  ASSERT_TRUE(ClickAt(a_, {0, 0}, kModuleNormal));
  EXPECT_TRUE(WaitFor([&] { return PixelOn(a_, kModuleNormal) != "0,0,0"; }));
  Shot(a_, "sign_in_signed_in");
  const auto live = [&] {
    return AccountRows(a_, "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0");
  };
  // The rows of B's open list that read "命名01", the name the program gives
  // a first new note (A's guest note), and "命名02", the name of the next.
  const auto rows_on_b = [&](const std::string& reference) {
    return PlacesMatching(reference, b_main.x + kSignInListText.x, b_main.y + kSignInListText.y, 14,
                          kListRowHeight, b_.display);
  };
  const auto named_on_b = [&] { return rows_on_b("sign_in_note_from_a"); };
  const int named_before = 1;  // A's guest note
  ASSERT_TRUE(WaitFor([&] { return named_on_b() == named_before; })) << b_.Log();
  const size_t before = live().size();
  // One note, which the program names after the account's highest number: a
  // click is repeated only after a while, in case the first came before the
  // window took clicks.
  int clicks = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (clicks++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
    return live().size() > before;
  })) << a_.Log();
  std::string remote;
  ASSERT_TRUE(WaitFor([&] {
    const auto rows =
        AccountRows(a_,
                    "SELECT remote_note_id FROM user_normal_notes WHERE delete_at=0 AND "
                    "remote_note_id<>'' ORDER BY create_at DESC LIMIT 1");
    if (!rows.empty()) remote = rows.front();
    return !remote.empty();
  })) << a_.Log();
  const auto uploaded = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] {
    return !AccountRows(b_, "SELECT 1 FROM user_normal_notes WHERE remote_note_id='" + remote + "'")
                .empty();
  })) << b_.Log();
  // B's open list shows it, no restart and no click on B.
  EXPECT_TRUE(WaitFor([&] { return rows_on_b("sign_in_second_note_from_a") == 1; })) << b_.Log();
  EXPECT_EQ(named_on_b(), named_before) << "no second 命名01";
  RecordProperty("seconds_until_shown_on_b",
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::steady_clock::now() - uploaded)
                                    .count()));
  Shot(b_, "sign_in_note_from_a");

  // A restarted signs in by itself.
  constexpr char kSynced[] = "同步团队时间轴事项数据......完成";
  const int synced = CountOccurrences(a_.Log(), kSynced);
  Stop(&a_);
  Start(&a_);
  Point automatic;
  EXPECT_TRUE(WaitForWindow(a_, 320, 220, &automatic)) << a_.Log();
  Shot(a_, "sign_in_automatic");
  ASSERT_TRUE(WaitFor([&] {
    return CountOccurrences(a_.Log(), "自动登录第1次结果: OperationSuccess") >= 1;
  })) << a_.Log();
  // Until its sync ends the lists fill in behind the menu, where the test
  // looks for the child of "more".
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), kSynced) > synced; })) << a_.Log();

  // A signs out from the user menu's "more" child: the guest again, the
  // account's remembered password and session forgotten.
  const auto remembered = [&] {
    return DatabaseRows(a_, kGuestDatabase,
                        "SELECT length(password) || ',' || length(session_id) FROM "
                        "login_histories WHERE username='" +
                            std::string(kAccount) + "'");
  };
  ASSERT_EQ(remembered(), std::vector<std::string>{"32,96"});
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  ASSERT_TRUE(Rest(a_, kUserButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // Along "more" to its child, then down the child to "退出登录". The child
  // opens after a rest on "more", late on a loaded machine: its last entry's
  // text shows where the list below is empty.
  ASSERT_TRUE(Rest(a_, kUserMore));
  ASSERT_TRUE(WaitFor([&] {
    if (DarkShare(a_, {kSignOut.x - 24, kSignOut.y - 7}, 90, 14) > 0.02) return true;
    // A rest the tool could not finish (a window gone under the pointer
    // while it asked) is no open child: rest again at the next poll.
    Rest(a_, kUserMore);
    return false;
  })) << "the child of \"更多\" did not open";
  ASSERT_TRUE(Rest(a_, {kUserMore.x + 40, kUserMore.y}));
  ASSERT_TRUE(Rest(a_, {kSignOut.x, kUserMore.y}));
  ASSERT_TRUE(Rest(a_, kSignOut));
  Shot(a_, "sign_in_user_more");
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), "游客启动") >= 2; })) << a_.Log();
  Point a_main;
  ASSERT_TRUE(WaitForWindow(a_, 1000, 680, &a_main)) << a_.Log();
  EXPECT_TRUE(WaitToMatch("sign_in_signed_out_user", a_main.x + kUserName.x, a_main.y + kUserName.y,
                          a_.display));
  EXPECT_EQ(remembered(), std::vector<std::string>{"0,0"});
  Shot(a_, "sign_in_signed_out");

  // The stand-in gone, B restarted: three tries, then the login window with
  // the network text and the offline prompt; offline use leaves B's notes.
  ASSERT_TRUE(Service("stop"));
  service_started_ = false;
  Stop(&b_);
  Start(&b_);
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(b_.Log(), "自动登录第3次结果") >= 1; }))
      << b_.Log();
  ASSERT_TRUE(WaitForWindow(b_, 400, 480, &b_login)) << b_.Log();
  Point prompt;
  std::string login_id, prompt_id;
  ASSERT_TRUE(WaitFor([&] { return FindWindow(b_, 380, 190, &prompt, &prompt_id); })) << b_.Log();
  ASSERT_TRUE(FindWindow(b_, 400, 480, &b_login, &login_id));
  const Point yes{prompt.x + kPromptContact.x, prompt.y + kPromptContact.y};
  EXPECT_TRUE(WaitFor([&] { return PixelOn(b_, yes) == "59,124,255"; })) << PixelOn(b_, yes);
  // The prompt covers the message line: the line's text is read from the log.
  EXPECT_GE(CountOccurrences(b_.Log(), "登录窗口提示: 网络可能存在问题，请检查网络"), 1);
  Shot(b_, "sign_in_offline_prompt");
  ASSERT_TRUE(ClickAt(b_, prompt, kPromptOffline));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(b_, 400, 480, &b_login); })) << b_.Log();
  EXPECT_FALSE(AccountRows(b_, "SELECT local_note_id FROM user_normal_notes").empty());
  Shot(b_, "sign_in_offline");
}

TEST_F(SignInDesktopTest, ClosingTheOfflinePromptGoesOnOfflineAsItsNoDoes) {
  ASSERT_TRUE(Service("stop"));
  service_started_ = false;
  const struct {
    Program* program;
    const char* how;
  } cases[] = {{&a_, "close"}, {&b_, "escape"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Program& p = *c.program;
    Start(&p);
    Point login;
    OpenLoginWindow(p, &login);
    SignIn(p, login, kPassword);
    Point prompt;
    std::string prompt_id;
    ASSERT_TRUE(WaitFor([&] { return FindWindow(p, 380, 190, &prompt, &prompt_id); })) << p.Log();
    const Point contact{prompt.x + kPromptContact.x, prompt.y + kPromptContact.y};
    ASSERT_TRUE(WaitFor([&] { return PixelOn(p, contact) == "59,124,255"; })) << "drawn";
    Shot(p, std::string("offline_prompt_before_") + c.how);
    if (std::string(c.how) == "close") {
      ASSERT_TRUE(ClickAt(p, prompt, kPromptClose));
    } else {
      ASSERT_TRUE(On(p, {"windowfocus", "--sync", prompt_id, "key", "Escape"}));
    }
    EXPECT_TRUE(WaitFor([&] { return !FindWindow(p, 400, 480, &login); }))
        << "the login window goes, as after 离线使用";
    Point main;
    EXPECT_TRUE(WaitForWindow(p, 1000, 680, &main)) << p.Log();
    Shot(p, std::string("offline_prompt_after_") + c.how);
    EXPECT_TRUE(WindowsOfSize(p, 760, 560).empty()) << "no contact page";
    EXPECT_TRUE(WindowsOfSize(p, 380, 190).empty());
  }
}

TEST_F(SignInDesktopTest, TheUserMenuIsAsWideAsTheAccountsMailAddress) {
  const std::string mail = "alice@example.com";
  const std::string id = ToolOutput(service_env_ + "add-user " + mail + " " + kPassword);
  ASSERT_EQ(id.size(), 33u) << id;
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_, mail));
  ASSERT_TRUE(Rest(a_, kUserButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Frame menu{};
  ASSERT_TRUE(WaitFor([&] {
    const std::string found =
        ToolOutput("xdotool search --onlyvisible --class '^STRID_NOTE_FORM_AUTO_CLOSE_MENU$'");
    if (found.empty()) return false;
    menu = FrameOf(found.substr(0, found.find('\n')));
    return menu.width > 0 && DarkShare(a_, {menu.x + 64, menu.y + 16}, 60, 16) > 0.02;
  })) << a_.Log();
  Shot(a_, "sign_in_user_menu_mail");
  // The header's nickname and account name (both the address) whole, the
  // menu wider than its least width to hold them, its arrow right of them.
  EXPECT_GT(menu.width, 220);
  EXPECT_TRUE(WaitToMatch("menu_user_mail_header", menu.x + 56, menu.y + 12, a_.display));
  // A cut takes only the last letter's right stroke, too little for the
  // header's picture to tell: the name's end on its own.
  EXPECT_TRUE(WaitToMatch("menu_user_mail_name_end", menu.x + 166, menu.y + 18, a_.display))
      << "the nickname's last letter";
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
