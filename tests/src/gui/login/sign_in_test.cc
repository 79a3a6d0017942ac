// The sign-in windows on the headless desktop with the business calls
// recorded: what the login window sends and when, how it fills itself, how
// it keeps a remembered password out of sight, how it takes the results; the
// automatic-login loop's timing and routing; the offline choice; the history
// menu's rows and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/app/openers/sign_in_openers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/login/login_form.h"
#include "src/gui/menu/history_users_menu.h"
#include "src/gui/offline/offline_form.h"
#include "src/gui/try_auto_login/try_auto_login_form.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/runtime/runtime.h"
#include "src/tool/password_cipher.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;
using Login = DecisionManagerForLogin;

// Builds one history row in its stored form. Remember and password are independent here: a row
// with remember "off" still carries an encrypted password, so a test can prove that the window
// leaves such a password alone.
LoginHistoryRecord Row(const std::u16string& id, const std::u16string& name,
                       const std::u16string& password, bool remember) {
  LoginHistoryRecord row;
  row.user_id = id;
  row.username = name;
  // An empty password stays an empty string and is not run through the cipher. A non-empty one is
  // encrypted, so the window has to decipher it before "secret" can appear in the edit.
  row.password = password.empty() ? u"" : EncryptLoginPassword(password);
  row.remember_password = remember ? u"on" : u"off";
  row.login_way = u"password";
  return row;
}

// Fixture that replaces the business calls behind the sign-in windows. Each recorder appends a
// line to events_ in call order, and those that take a result callback keep it in a member, so
// that a test decides when and how a request is answered. Tests compare events_ whole, so an extra
// call fails them as surely as a lost one.
class SignInTest : public GuiTest {
 protected:
  // The order matters: the recording openers come first, the sign-in openers are filled in over
  // them, and the two recorders below are set last so that they stand whatever was filled in. The
  // controls are registered before a test opens its first window.
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    WindowOpeners openers = RecordingOpeners();
    FillSignInOpeners(&openers);
    openers.ShowContactUsSetting = [this](HMONITOR) { events_.push_back("contact setting"); };
    openers.ShowRegisterForm = [this](HMONITOR) { events_.push_back("register"); };
    SetWindowOpeners(std::move(openers));
    FillCalls();
    // The address of the member is handed over, not a copy, so a test can replace a single call
    // later, as the probe_service test does. The pointer must be withdrawn before the fixture is
    // destroyed.
    SetSignInCallsForTesting(&calls_);
  }
  // Withdraws the calls first, because they point into this fixture, and leaves the base teardown
  // to the end.
  void TearDown() override {
    SetSignInCallsForTesting(nullptr);
    // The code countdown belongs to the process and outlives the window.
    Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_login);
    GuiTest::TearDown();
  }

  // The lambdas capture the fixture and read its members when they are called. A test can
  // therefore set histories, last_user, proxy_ok or offline_ignored after SetUp and still have the
  // next call see the new value.
  void FillCalls() {
    // Records the proxy as "proxy on address:port"; with nothing configured the line is "proxy off
    // :". By default the result is delivered from inside the call, with proxy_ok as the verdict,
    // so the login that waits for the proxy goes on without help from the test.
    calls_.apply_proxy = [this](bool on, const std::u16string& address, const std::u16string& port,
                                DecisionManager::ResultCallback done) {
      events_.push_back("proxy " + std::string(on ? "on " : "off ") + Text(address) + ":" +
                        Text(port));
      proxy_done = std::move(done);
      if (answer_proxy) proxy_done(proxy_ok, u"");
    };
    // Writes "login name password", with " remember" when the box was ticked, or "code login name
    // code". No result is given here: the request stays open until the test runs login_done.
    calls_.manual_login = [this](HMONITOR, const Login::ManualLoginInfoType& info,
                                 Login::LoginResultCallback done) {
      events_.push_back(
          info.password_way
              ? "login " + Text(info.password.username) + " " + Text(info.password.password) +
                    (info.password.remember_password ? " remember" : "")
              : "code login " + Text(info.code.username) + " " + Text(info.code.code));
      // Kept because Answer refills the window with the very account, password and tick that were
      // sent.
      last_login = info;
      login_done = std::move(done);
    };
    calls_.send_code = [this](const std::u16string& target,
                              DecisionManagerForOther::CodeCallback done) {
      events_.push_back("send code " + Text(target));
      code_done = std::move(done);
    };
    calls_.login_histories = [this] { return histories; };
    calls_.last_user_id = [this] { return last_user; };
    calls_.remove_login_history = [this](const std::u16string& id) {
      events_.push_back("remove " + Text(id));
    };
    // The line carries the clock reading, as in "auto login U1 at 15000", so comparing events_
    // checks the spacing of the attempts as well as their number.
    calls_.auto_login = [this](const std::u16string& id, Login::AutoLoginResultCallback done) {
      events_.push_back("auto login " + Text(id) + " at " + std::to_string(NowMillis()));
      auto_done = std::move(done);
    };
    calls_.complete_login = [this](const Login::DoAfterLoginSuccessParam& p) {
      events_.push_back("complete " + Text(p.login_way));
    };
    calls_.give_up = [this](const std::u16string& id, const std::u16string& account) {
      events_.push_back("give up " + Text(id) + " " + Text(account) + " at " +
                        std::to_string(NowMillis()));
    };
    calls_.cancelled = [this](const std::u16string& id, const std::u16string&) {
      events_.push_back("cancelled " + Text(id) + " at " + std::to_string(NowMillis()));
    };
    calls_.refused = [this](const std::u16string& id, const std::u16string&,
                            const std::u16string& message) {
      events_.push_back("refused " + Text(id) + " " + Text(message));
    };
    calls_.clear_saved_secrets = [this](const std::u16string& id) {
      events_.push_back("clear secrets " + Text(id));
    };
    calls_.show_login_for_account = [this](const std::u16string& account) {
      events_.push_back("login window for " + Text(account));
    };
    // The count recorded last is the device limit from the login result: a max_device_num of 2
    // gives "device prompt U1 2".
    calls_.show_auto_login_device_prompt = [this](HMONITOR, const std::u16string& id,
                                                  const std::u16string&, const std::u16string&,
                                                  int64_t count) {
      events_.push_back("device prompt " + Text(id) + " " + std::to_string(count));
    };
    calls_.is_offline_prompt_ignored = [this] { return offline_ignored; };
    calls_.ignore_offline_prompt = [this] { events_.push_back("ignore offline"); };
    calls_.show_start_windows = [this] { events_.push_back("start windows"); };
  }

  // The clock moved on in steps, so that every chained timer runs on time.
  void Step(int64_t total_ms, int64_t step_ms) {
    // Advances in whole steps, so total_ms should be a multiple of step_ms: Step(1200, 500) would
    // run three steps and move the clock 1500 ms.
    for (int64_t done = 0; done < total_ms; done += step_ms) Advance(step_ms);
  }
  // Milliseconds on the test clock since the fixture was constructed, rounded down. Nothing but a
  // moved clock changes it, so the times in events_ are exact.
  int64_t NowMillis() const { return (clock_.NowMicros() - start_micros_) / 1000; }

  // Opens the login window by the opener that fits the flags: the plain one when both account and
  // password are to be filled, the one with explicit flags otherwise. The result is looked up by
  // window id and is null when no window is there, which is why the tests assert it before use.
  LoginForm* Open(bool fill_account = true, bool fill_password = true) {
    if (fill_account && fill_password) {
      ZP_OPEN(ShowLoginForm, nullptr);
    } else {
      ZP_OPEN(ShowLoginWindowWithHistory, fill_account, fill_password);
    }
    return FindForm<LoginForm>(kLoginWindowId);
  }
  static std::u16string EditText(LoginForm* form, const char16_t* name) {
    return form->GetEditText(name);
  }
  static void SetEdit(LoginForm* form, const char16_t* name, const std::u16string& text) {
    form->FindEdit(name)->SetText(text);
  }
  // The name must belong to a check box of exactly this template, as the result of the cast is
  // used directly.
  static bool Checked(LoginForm* form, const char16_t* name) {
    return dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(form->FindControl(name))->IsChecked();
  }
  // Delivers the result of the last manual login and lets the window react. A login must have been
  // sent before, since both login_done and last_login come from it.
  void Answer(bool ok, const std::u16string& code, const std::u16string& msg) {
    Login::LoginNetworkResultInfoType result;
    result.code = code;
    result.msg = msg;
    // As the login manager does: a refusal refills the window first.
    if (!ok && code != u"LoginOtherDevice") {
      GetDecisionWindowHooks().ShowPasswordLoginWindowOnMonitor(
          nullptr, last_login.password.username, last_login.password.remember_password,
          last_login.password.password, MakeLoginErrorText(code, msg));
    }
    // The callback runs after the refill, so what the window shows afterwards is the outcome of
    // both steps. LoginOtherDevice skips the refill: that refusal is expected to close the window.
    login_done(ok, msg, result);
    RunUi();
  }

  SignInCalls calls_;
  std::vector<LoginHistoryRecord> histories;
  std::u16string last_user;
  bool answer_proxy = true;
  bool proxy_ok = true;
  bool offline_ignored = false;
  DecisionManager::ResultCallback proxy_done;
  Login::LoginResultCallback login_done;
  Login::ManualLoginInfoType last_login;
  DecisionManagerForOther::CodeCallback code_done;
  Login::AutoLoginResultCallback auto_done;
  // Initialised after the base class, so clock_ already exists, and before SetUp runs.
  int64_t start_micros_ = clock_.NowMicros();
};

TEST_F(SignInTest, TheAccountIsCheckedTrimmedAndLimitedTo256Units) {
  // The limit is met from both sides: 256 units are sent, 257 are refused. Full-width digits
  // arrive as plain ones, and the spaces around account and password are dropped before the check
  // for emptiness, so "   " counts as no account.
  struct Case {
    std::u16string account;
    std::u16string password;
    std::string expected;  // the login sent, or the tip
  } cases[] = {
      {std::u16string(256, u'a'), u"pw", "login " + std::string(256, 'a') + " pw remember"},
      {std::u16string(257, u'a'), u"pw", "tip 账号名过长"},
      {u"  １３９０００００００１ ", u" pw ", "login 13900000001 pw remember"},
      {u"   ", u"pw", "tip 账号名不能为空"},
      {u"user", u"  ", "tip 密码不能为空"},
  };
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    events_.clear();
    SetEdit(form, u"re_username1", c.account);
    SetEdit(form, u"re_password", c.password);
    form->OnPasswordLoginClick();
    RunUi();
    // True when the expected text starts with "tip ": such a case must show the tip and make no
    // call at all, not even the one for the proxy.
    if (c.expected.rfind("tip ", 0) == 0) {
      EXPECT_EQ("tip " + Text(form->GetTipText()), c.expected);
      EXPECT_TRUE(events_.empty()) << c.expected;
    } else {
      // A login makes two calls, the proxy first and the login after its success, so the login
      // line is at index 1.
      ASSERT_EQ(events_.size(), 2u) << c.expected;
      EXPECT_EQ(events_[1], c.expected);
      EXPECT_TRUE(form->IsLoading());
      // Ends the open request with a failure, which leaves the window in place for the next case.
      login_done(false, u"", {});
      RunUi();
    }
    // Moves past the one-second span in which a repeated login is held back; otherwise the next
    // case could be swallowed as a second press.
    Advance(1000);
  }
}

TEST_F(SignInTest, EnterTwiceWithinTheSecondSendsOneRequestAndPage1EnterIsTheCodeLogin) {
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  SetEdit(form, u"re_username1", u"user");
  SetEdit(form, u"re_password", u"pw");
  form->SendNotify(form->FindControl(u"re_password"), ui::kEventReturn);
  // One millisecond short of the second, so the Enter that follows must still be ignored although
  // it comes from the other edit of the page.
  Advance(999);
  form->SendNotify(form->FindControl(u"re_username1"), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(events_, Events({"proxy off :", "login user pw remember"}));

  events_.clear();
  // Without the tick for the agreement the code login must stop at the tip, before the proxy is
  // touched. The page is not switched in this test: the edit that sends the return event decides
  // which login is meant.
  dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(form->FindControl(u"ckb_accept2"))
      ->SetCheck(false);
  SetEdit(form, u"re_username2", u"user");
  SetEdit(form, u"re_code", u"1234");
  form->SendNotify(form->FindControl(u"re_code"), ui::kEventReturn);
  RunUi();
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Text(form->GetTipText()), "请先阅读并同意《用户协议》");
  dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(form->FindControl(u"ckb_accept2"))
      ->SetCheck(true);
  // A full second later the same key goes through. The password login above was never answered, so
  // an open request does not hold the code login back.
  Advance(1000);
  form->SendNotify(form->FindControl(u"re_code"), ui::kEventReturn);
  RunUi();
  EXPECT_EQ(events_, Events({"proxy off :", "code login user 1234"}));
}

// Tab goes from the account to the password or the code and back, on the
// page that shows them.
TEST_F(SignInTest, TabPairsTheAccountWithThePasswordOrTheCode) {
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  auto* pages = dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"));
  ASSERT_NE(pages, nullptr);
  const struct {
    int page;
    const char16_t* from;
    const char16_t* to;
  } cases[] = {{0, u"re_username1", u"re_password"},
               {0, u"re_password", u"re_username1"},
               {1, u"re_username2", u"re_code"},
               {1, u"re_code", u"re_username2"}};
  for (const auto& c : cases) {
    // The page is selected first because the two pairs of edits live on different pages, and the
    // focus is checked on the page that shows them.
    pages->SelectItem(c.page);
    RunUi();
    form->FindEdit(c.from)->SetFocus();
    backend_->KeyPress(form->GetHWND(), VK_TAB);
    RunUi();
    EXPECT_TRUE(form->FindEdit(c.to)->IsFocused()) << Text(c.from);
    // The key must move the focus only; a rich edit that took it as input would have a tab
    // character in its text.
    EXPECT_EQ(EditText(form, c.from).find(u'\t'), std::u16string::npos) << Text(c.from);
  }
}

// The proxy page's two options show their captions whole.
TEST_F(SignInTest, TheProxyOptionsShowTheirCaptions) {
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  auto* pages = dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"));
  ASSERT_NE(pages, nullptr);
  pages->SelectItem(2);
  RunUi();
  form->PaintNow();
  for (const char16_t* name : {u"ob_open", u"ob_close"}) {
    auto* option = dynamic_cast<ui::Box*>(form->FindControl(name));
    ASSERT_NE(option, nullptr);
    // The test relies on the layout of the option: its first item is a row, and the second item of
    // that row is the caption.
    auto* row = dynamic_cast<ui::Box*>(option->GetItemAt(0));
    ASSERT_NE(row, nullptr);
    auto* caption = dynamic_cast<ui::Label*>(row->GetItemAt(1));
    ASSERT_NE(caption, nullptr);
    // Four characters of the body font, each at least 12 pixels wide.
    EXPECT_GE(caption->GetPos().GetWidth(), 48) << Text(name);
    // The option must hold the caption's 48 pixels and the 22 beside it, 70 in all; a narrower one
    // would cut the caption even if the label itself were wide enough.
    EXPECT_GE(option->GetPos().GetWidth(), 16 + 6 + 48) << Text(name);
  }
}

TEST_F(SignInTest, PrefillFollowsTheLastAccountsRow) {
  struct Case {
    const char* name;
    // The rows given to login_histories, while last names the row to fill from. Remember follows
    // that row's setting: "off" leaves the password box empty and unticked although a password is
    // stored. With no history or no filling asked for, the box is ticked.
    std::vector<LoginHistoryRecord> rows;
    std::u16string last;
    bool fill_account, fill_password;
    std::string account, password;
    bool remember;
  } cases[] = {
      {"no history", {}, u"", true, true, "", "", true},
      {"remember off",
       {Row(u"U1", u"alice", u"secret", false)},
       u"U1",
       true,
       true,
       "alice",
       "",
       false},
      {"remember on",
       {Row(u"U1", u"alice", u"secret", true)},
       u"U1",
       true,
       true,
       "alice",
       "secret",
       true},
      {"account only",
       {Row(u"U1", u"alice", u"secret", true)},
       u"U1",
       true,
       false,
       "alice",
       "",
       true},
      {"no fill", {Row(u"U1", u"alice", u"secret", true)}, u"U1", false, false, "", "", true},
      {"undecipherable",
       {[] {
         // Starts from a row without a password and then sets the stored text directly, past the
         // encryption. The window must take the failed deciphering as an empty password and still
         // fill in the account and the tick.
         LoginHistoryRecord r = Row(u"U1", u"alice", u"", true);
         r.password = u"00ff";
         return r;
       }()},
       u"U1",
       true,
       true,
       "alice",
       "",
       true},
  };
  for (const Case& c : cases) {
    histories = c.rows;
    last_user = c.last;
    LoginForm* form = Open(c.fill_account, c.fill_password);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(EditText(form, u"re_username1")), c.account) << c.name;
    // The code page's account edit is filled together with the password page's, whichever page is
    // shown.
    EXPECT_EQ(Text(EditText(form, u"re_username2")), c.account) << c.name;
    EXPECT_EQ(Text(EditText(form, u"re_password")), c.password) << c.name;
    EXPECT_EQ(Checked(form, u"ckb_remember_password"), c.remember) << c.name;
    // The window is destroyed and the queue drained, so that the next case opens a new window and
    // none of this one's text is carried over.
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(SignInTest, ARememberedPasswordIsNeverShownInClear) {
  histories = {Row(u"U1", u"alice", u"secret", true)};
  last_user = u"U1";
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::RichEdit* password = form->FindEdit(u"re_password");
  EXPECT_TRUE(password->IsPassword());
  EXPECT_TRUE(form->FindControl(u"btn_hide_password")->IsVisible());
  // The first toggle takes the mask off. As the text came from the history and not from the
  // keyboard, it must be emptied in the same step.
  form->TogglePasswordMask();
  EXPECT_FALSE(password->IsPassword());
  EXPECT_EQ(password->GetText(), u"") << "unmasking emptied the remembered password";
  // Typed by the user, it may be shown; twice toggled is masked again.
  password->SetText(u"typed");
  form->TogglePasswordMask();
  // The box was unmasked, so the first of the two toggles masks it and this one shows it again.
  // The typed text survives both, unlike the remembered one.
  form->TogglePasswordMask();
  EXPECT_FALSE(password->IsPassword());
  EXPECT_EQ(password->GetText(), u"typed");
  form->TogglePasswordMask();
  EXPECT_TRUE(password->IsPassword());
  EXPECT_TRUE(form->FindControl(u"btn_hide_password")->IsVisible());

  // A history choice fills the masked box again, the same rule holds.
  form->OnHistoryUserChosen(u"alice", true, u"U1");
  // The fill goes into a box that held typed text and was masked by the last toggle. From here on
  // the content counts as remembered again, so the next toggle empties it.
  EXPECT_EQ(password->GetText(), u"secret");
  EXPECT_TRUE(password->IsPassword());
  form->TogglePasswordMask();
  EXPECT_EQ(password->GetText(), u"");
}

TEST_F(SignInTest, HistoryChoicesAndRemovals) {
  histories = {Row(u"U1", u"alice", u"secret", true), Row(u"U2", u"bob", u"pw2", false)};
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The stored row for bob has a password, but the choice comes with remember off, so the password
  // edit stays empty and the tick is cleared.
  form->OnHistoryUserChosen(u"bob", false, u"U2");
  EXPECT_EQ(EditText(form, u"re_username1"), u"bob");
  EXPECT_EQ(EditText(form, u"re_username2"), u"bob");
  EXPECT_EQ(EditText(form, u"re_password"), u"");
  EXPECT_FALSE(Checked(form, u"ckb_remember_password"));
  form->OnHistoryUserChosen(u"alice", true, u"U1");
  EXPECT_EQ(EditText(form, u"re_password"), u"secret");
  SetEdit(form, u"re_code", u"99");

  // The last argument names the account edit of the page whose menu was open. Only that edit is
  // compared with the removed name: it holds alice, so removing bob changes nothing in the window,
  // yet the history entry is still removed.
  form->OnHistoryUserRemoved(u"U2", u"bob", u"re_username1");
  EXPECT_EQ(EditText(form, u"re_username1"), u"alice") << "another entry leaves the edits";
  EXPECT_EQ(EditText(form, u"re_code"), u"99");
  // Now the shown account is the removed one, and the edits of both pages are emptied, the typed
  // code included.
  form->OnHistoryUserRemoved(u"U1", u"alice", u"re_username1");
  for (const char16_t* edit : {u"re_username1", u"re_password", u"re_username2", u"re_code"}) {
    EXPECT_EQ(EditText(form, edit), u"") << Text(edit);
  }
  EXPECT_EQ(events_, Events({"remove U2", "remove U1"}));

  // The code page's menu compares the code page's account edit.
  SetEdit(form, u"re_username1", u"carol");
  SetEdit(form, u"re_username2", u"bob");
  form->OnHistoryUserRemoved(u"U2", u"bob", u"re_username2");
  // The compared edit, on the code page, held bob. The clearing covers both pages, so carol
  // disappears from the password page too.
  EXPECT_EQ(EditText(form, u"re_username1"), u"") << "the shown account was removed";
  SetEdit(form, u"re_username1", u"bob");
  SetEdit(form, u"re_username2", u"carol");
  form->OnHistoryUserRemoved(u"U2", u"bob", u"re_username2");
  // Here the password page holds the removed name, but the compared edit holds carol, so nothing
  // is cleared.
  EXPECT_EQ(EditText(form, u"re_username1"), u"bob") << "the code page shows another account";
}

TEST_F(SignInTest, TheHistoryButtonAsksForTheDropDownOfEveryEarlierAccount) {
  histories = {Row(u"U1", u"alice", u"secret", true), Row(u"U2", u"bob", u"pw2", false)};
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  std::vector<HistoryUserInfo> shown;
  HistoryUsersMenu::SelectCallback choose;
  HistoryUsersMenu::RemoveCallback remove;
  // Takes a copy of the openers in use, replaces one and installs the copy, so the login window's
  // other openers stay as SetUp made them.
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowHistoryUsersMenu = [&](ui::UiPoint, const std::vector<HistoryUserInfo>& users,
                                     HistoryUsersMenu::SelectCallback on_select,
                                     HistoryUsersMenu::RemoveCallback on_remove) {
    shown = users;
    choose = std::move(on_select);
    remove = std::move(on_remove);
  };
  SetWindowOpeners(openers);
  form->SendNotify(form->FindControl(u"btn_show_history_users1"), ui::kEventClick);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].user_id, u"U1");
  EXPECT_EQ(shown[0].username, u"alice");
  EXPECT_TRUE(shown[0].remember_password);
  EXPECT_EQ(shown[1].username, u"bob");
  EXPECT_FALSE(shown[1].remember_password);
  // Both callbacks must have been handed over before they are run below; calling an empty
  // std::function would throw.
  ASSERT_TRUE(choose && remove);
  // Running the callbacks stands in for clicks in the menu and shows that they are tied to this
  // window: a choice fills the password, a removal empties the account and reaches the history.
  choose(u"alice", true, u"U1");
  EXPECT_EQ(EditText(form, u"re_password"), u"secret");
  remove(u"U1", u"alice");
  EXPECT_EQ(EditText(form, u"re_username1"), u"");
  EXPECT_EQ(events_, Events({"remove U1"}));

  // Without an earlier account the button asks for nothing.
  histories.clear();
  shown.clear();
  // Emptied so that a callback found afterwards could only come from a new request for the menu.
  choose = nullptr;
  form->SendNotify(form->FindControl(u"btn_show_history_users1"), ui::kEventClick);
  EXPECT_FALSE(choose);
}

TEST_F(SignInTest, ResultsCloseTheWindowOrShowTheMessageAndOfferOfflineUse) {
  // Closed tells whether the window is gone after the answer, line what it shows if it stays,
  // prompt whether the offer to go offline appears. Success closes it, and so does
  // LoginOtherDevice although it is a refusal. TimeoutError comes with no message, so the text
  // shown is made from the code.
  struct Case {
    bool ok;
    std::u16string code, msg;
    bool closed;
    std::string line;
    bool prompt;
  } cases[] = {
      {true, u"OperationSuccess", u"", true, "", false},
      {false, u"LoginOtherDevice", u"登录设备数已达上限", true, "", false},
      {false, u"PasswordNotMatched", u"密码错误", false, "密码错误", false},
      {false, u"TimeoutError", u"", false, "网络可能存在问题，请检查网络", true},
      // A refused certificate is said in its own words, with no offer to go offline.
      {false, u"CertificateRefused", u"服务器证书已过期：https://127.0.0.1:1", false,
       "服务器证书已过期：https://127.0.0.1:1", false},
  };
  for (const Case& c : cases) {
    LoginForm* form = Open();
    ASSERT_NE(form, nullptr);
    SetEdit(form, u"re_username1", u"user");
    SetEdit(form, u"re_password", u"pw");
    form->OnPasswordLoginClick();
    RunUi();
    // As login_done is emptied at the end of each round, a set one proves that this round's login
    // was sent.
    ASSERT_TRUE(login_done) << Text(c.code);
    Answer(c.ok, c.code, c.msg);
    // The window is looked up anew, because form may point to a destroyed window after an answer
    // that closes it.
    const bool open = FindForm<LoginForm>(kLoginWindowId) != nullptr;
    EXPECT_EQ(!open, c.closed) << Text(c.code);
    if (open) {
      EXPECT_FALSE(form->IsLoading());
      EXPECT_EQ(Text(form->GetControlText(u"label_login_msg1")), c.line);
      EXPECT_EQ(!WindowsWithId(u"zettrapad_yes_or_no_reconfirm_window_id_").empty(), c.prompt);
      // Prompts left open would still be found by id in the next round and spoil its check.
      for (auto* prompt : WindowsWithId(u"zettrapad_yes_or_no_reconfirm_window_id_")) {
        prompt->DestroyWindow();
      }
      form->DestroyWindow();
    }
    RunUi();
    login_done = nullptr;
    Advance(1000);
  }
}

TEST_F(SignInTest, TheOfflinePromptGoesOfflineOrAsksForTheContactPageLater) {
  for (bool offline : {true, false}) {
    events_.clear();
    LoginForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->ShowOfflinePrompt();
    auto prompts = WindowsWithId(u"zettrapad_yes_or_no_reconfirm_window_id_");
    ASSERT_EQ(prompts.size(), 1u);
    // The button for the offline choice is btn_no; btn_yes asks for the contact page. The offline
    // answer closes the login window, so the second round opens a new one.
    Click(prompts[0], offline ? u"btn_no" : u"btn_yes");
    RunUi();
    if (offline) {
      EXPECT_EQ(FindForm<LoginForm>(kLoginWindowId), nullptr);
      continue;
    }
    // The contact page is opened 500 ms after the answer: nothing may happen at 499, and the next
    // millisecond must bring it. The login window stays open behind it.
    Advance(499);
    EXPECT_TRUE(events_.empty());
    Advance(1);
    EXPECT_EQ(events_, Events({"contact setting"}));
    ASSERT_NE(FindForm<LoginForm>(kLoginWindowId), nullptr);
  }
}

TEST_F(SignInTest, TheCodeCountdownOutlivesTheWindow) {
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_code_login");
  SetEdit(form, u"re_username2", u"13900000001");
  form->OnGetCodeClick();
  // The first click started the countdown, so this one must not send a second code.
  form->OnGetCodeClick();
  EXPECT_EQ(events_, Events({"send code 13900000001"})) << "a running countdown sends nothing";
  form->DestroyWindow();
  // One-second steps let every tick of the countdown run while no window exists. Ten of them take
  // the reading from 60 to the 50 expected in the new window.
  Step(10'000, 1000);
  form = Open();
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_code_login");
  EXPECT_EQ(form->GetControlText(u"label_remain_seconds"), u"50");
  EXPECT_TRUE(form->FindControl(u"hbox_get_code_again")->IsVisible());
  EXPECT_FALSE(form->FindControl(u"btn_get_code")->IsVisible());
}

TEST_F(SignInTest, ARefusedCodeBringsTheButtonBackWithinASecond) {
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_code_login");
  SetEdit(form, u"re_username2", u"13900000002");
  form->OnGetCodeClick();
  Advance(1000);
  EXPECT_TRUE(form->FindControl(u"hbox_get_code_again")->IsVisible());
  // The refusal arrives while the countdown is running. The message is shown at once, but the
  // button returns only with the next tick, hence the further second before it is checked.
  code_done(false, u"发送失败", false);
  RunUi();
  EXPECT_EQ(form->GetControlText(u"label_login_msg2"), u"发送失败");
  EXPECT_TRUE(WindowsWithId(u"zettrapad_yes_or_no_reconfirm_window_id_").empty());
  Advance(1000);
  EXPECT_TRUE(form->FindControl(u"btn_get_code")->IsVisible());
  EXPECT_TRUE(form->FindControl(u"btn_get_code")->IsEnabled());
  // The countdown itself must be back at zero and not merely hidden, since a new window takes its
  // reading from here.
  EXPECT_EQ(Runtime::GetInstance().GetCodeCountdown(gAppConstants->countdown_login), 0);
}

TEST_F(SignInTest, TheProxyPageSavesAndTests) {
  // With the proxy off the fields are not checked, so the port "x" passes. With it on, a blank
  // address and a port with a space are refused, while spaces around the address are trimmed.
  struct Case {
    bool on;
    std::u16string address, port;
    std::string tip;    // a refusal: nothing saved
    std::string proxy;  // what is tested
  } cases[] = {
      {false, u"1.2.3.4", u"x", "", "proxy off 1.2.3.4:x"},
      {true, u"   ", u"8080", "请输入正确的地址", ""},
      {true, u"1.2.3.4", u" 8080", "请输入正确的端口", ""},
      {true, u" 1.2.3.4 ", u"99999", "", "proxy on 1.2.3.4:99999"},
  };
  LoginForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Goes to the code page first, so that returning to page 1 after a save can be told from falling
  // back to page 0.
  Click(form, u"btn_code_login");
  for (const Case& c : cases) {
    events_.clear();
    // Reset for each case, so that an "on" found later was saved by this case and an "off" after a
    // refusal shows that nothing was saved.
    GlobalConfig::GetInstance().proxy = u"off";
    form->ShowProxyPage();
    EXPECT_EQ(form->CurrentPage(), 2);
    auto* option = dynamic_cast<ui::OptionTemplate<ui::Box>*>(
        form->FindControl(c.on ? u"ob_open" : u"ob_close"));
    ASSERT_NE(option, nullptr);
    option->Selected(true, true);
    SetEdit(form, u"re_ip", c.address);
    SetEdit(form, u"re_port", c.port);
    form->OnProxyConfirmClick();
    RunUi();
    if (!c.tip.empty()) {
      EXPECT_EQ(Text(form->GetTipText()), c.tip);
      EXPECT_TRUE(events_.empty());
      EXPECT_EQ(GlobalConfig::GetInstance().proxy, u"off");
      // A refusal stays on the proxy page. Leaving it here lets the next case open it from the
      // code page again, which the check for page 1 depends on.
      Click(form, u"btn_return");
      continue;
    }
    // Exactly one call: confirming the page tests the proxy and starts no login.
    EXPECT_EQ(events_, Events({c.proxy}));
    EXPECT_EQ(GlobalConfig::GetInstance().proxy, c.on ? u"on" : u"off");
    EXPECT_EQ(form->CurrentPage(), 1) << "back to the page it came from";
  }
  // A failed test says so and stays on the page.
  proxy_ok = false;
  form->ShowProxyPage();
  form->OnProxyConfirmClick();
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "网络代理测试失败");
  EXPECT_EQ(form->CurrentPage(), 2);
}

TEST_F(SignInTest, AutomaticLoginTriesThreeTimesFifteenSecondsApart) {
  ZP_OPEN(ShowTryAutoLoginWindow);
  ZP_OPEN(StartTryAutoLogin, u"alice", u"U1", 3);
  RunUi();
  Login::LoginNetworkResultInfoType timeout;
  // A failure to connect is one the loop retries; the codes that end it at once are covered by the
  // routing test.
  timeout.code = u"ConnectError";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(auto_done);
    // The callback is moved out and the member emptied before it runs, so the assertion at the top
    // of the next round passes only if a new attempt has stored its own callback.
    auto done = std::move(auto_done);
    auto_done = nullptr;
    done(false, u"", timeout, {});
    RunUi();
    // The wait is made of half-second steps because the loop's timers are chained. Attempts fall
    // at 0, 15000 and 30000 ms; the third failure gives up at 30000 without another wait.
    Step(15'000, 500);
  }
  EXPECT_EQ(events_, Events({"auto login U1 at 0", "auto login U1 at 15000",
                             "auto login U1 at 30000", "give up U1 alice at 30000"}));
  EXPECT_EQ(FindForm<TryAutoLoginForm>(kTryAutoLoginWindowId), nullptr);
}

TEST_F(SignInTest, ClosingTheAutomaticLoginWindowEndsTheLoopWithinHalfASecond) {
  ZP_OPEN(ShowTryAutoLoginWindow);
  ZP_OPEN(StartTryAutoLogin, u"alice", u"U1", 3);
  RunUi();
  Login::LoginNetworkResultInfoType timeout;
  timeout.code = u"TimeoutError";
  auto_done(false, u"", timeout, {});
  RunUi();
  // The first attempt failed at 0, so at 3000 ms the loop is waiting for its second attempt at
  // 15000.
  Step(3000, 500);
  FindForm<TryAutoLoginForm>(kTryAutoLoginWindowId)->Close(1);
  RunUi();
  // Closing at 3000 is noticed at the next half-second, 3500. The rest of this span passes the
  // times of both further attempts, so a loop still alive would leave lines in events_.
  Step(30'500, 500);
  EXPECT_EQ(events_, Events({"auto login U1 at 0", "cancelled U1 at 3500"}));
}

TEST_F(SignInTest, AutomaticLoginRefusalsAreRoutedByCode) {
  // Three ways a refusal can go: the device limit leads to its prompt; a wrong password or an
  // empty code clears the saved secrets and opens the login window for the account; other codes
  // are reported as refused with the server's message.
  struct Case {
    std::u16string code;
    Events expected;
  } cases[] = {
      {u"LoginOtherDevice", {"device prompt U1 2"}},
      {u"PasswordNotMatched", {"clear secrets U1", "login window for alice"}},
      {u"", {"clear secrets U1", "login window for alice"}},
      {u"OperationFailed", {"refused U1 服务出错"}},
      {u"CodeExpired", {"refused U1 服务出错"}},
      {u"OperationSuccess", {"complete password"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    ZP_OPEN(ShowTryAutoLoginWindow);
    ZP_OPEN(StartTryAutoLogin, u"alice", u"U1", 3);
    RunUi();
    ASSERT_TRUE(auto_done);
    // Drops the line of the attempt itself, so that only what follows the answer is compared.
    events_.clear();
    Login::LoginNetworkResultInfoType result;
    result.code = c.code;
    // The message passed beside the result is empty, so the text expected in the "refused" lines
    // can only come from this field.
    result.msg = u"服务出错";
    result.user.max_device_num = 2;
    Login::AutoLoginInfoType info;
    // Makes the success case end as "complete password".
    info.password_way = true;
    auto done = std::move(auto_done);
    auto_done = nullptr;
    done(c.code == u"OperationSuccess", u"", result, info);
    RunUi();
    EXPECT_EQ(events_, c.expected) << Text(c.code);
    EXPECT_EQ(FindForm<TryAutoLoginForm>(kTryAutoLoginWindowId), nullptr);
  }
}

TEST_F(SignInTest, TheOfflineChoiceStoresTheSilenceAndOpensWhatWasChosen) {
  // Closing the window counts as choosing offline use and opens the start windows too. The order
  // in expected is part of the test: the windows are opened first and the silence stored after
  // them. The silence is stored with the login choice as well, when the box is ticked.
  struct Case {
    const char16_t* button;
    bool ticked;
    Events expected;
  } cases[] = {
      {u"btn_offline", false, {"start windows"}},
      {u"btn_close", true, {"start windows", "ignore offline"}},
      {u"btn_login", true, {"ignore offline"}},
      {u"btn_reg", false, {"register"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    ZP_OPEN(ShowOfflineWindow);
    auto* form = FindForm<OfflineForm>(kOfflineWindowId);
    ASSERT_NE(form, nullptr);
    dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(
        form->FindControl(u"cb_prompt_short_term_ignore"))
        ->SetCheck(c.ticked);
    Click(form, c.button);
    RunUi();
    EXPECT_EQ(FindForm<OfflineForm>(kOfflineWindowId), nullptr);
    // The login choice opens the login window, not the start windows.
    if (auto* login = FindForm<LoginForm>(kLoginWindowId)) {
      // The login choice opens a real window here, so it is removed before the next case, where it
      // would be found again.
      login->DestroyWindow();
      RunUi();
    }
    EXPECT_EQ(events_, c.expected) << Text(c.button);
  }
  // Once the prompt is silenced, asking for the window must create none.
  offline_ignored = true;
  ZP_OPEN(ShowOfflineWindow);
  EXPECT_EQ(FindForm<OfflineForm>(kOfflineWindowId), nullptr);
}

// The offline choice says the server cannot be reached only once it failed to answer.
TEST_F(SignInTest, TheOfflineChoiceClaimsNoFailedConnectionUntilTheServiceFailedToAnswer) {
  for (const bool reached : {true, false}) {
    std::function<void(bool)> answer;
    // Keeps the probe's callback so that the text can be read before and after the answer.
    // Assigning it here is enough, because the windows use calls_ through the pointer set in
    // SetUp.
    calls_.probe_service = [&](std::function<void(bool)> done) { answer = std::move(done); };
    ZP_OPEN(ShowOfflineWindow);
    auto* form = FindForm<OfflineForm>(kOfflineWindowId);
    ASSERT_NE(form, nullptr);
    auto* text = dynamic_cast<ui::Label*>(form->FindControl(u"label_offline_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), u"您可以离线使用本机数据，或者登录、注册账号。");
    // Opening the window must have started the probe by itself, while the text still makes no
    // claim about the server.
    ASSERT_TRUE(answer);
    answer(reached);
    EXPECT_EQ(text->GetText(),
              reached ? u"您可以离线使用本机数据，或者登录、注册账号。"
                      : u"无法连接服务器，您可以离线使用本机数据，或者登录、注册账号。");
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(SignInTest, TheHistoryMenuHoldsOneRowPerAccountAndReportsNoPassword) {
  std::vector<std::string> chosen;
  // The third entry repeats U1 under another name. The first one wins: two rows remain, and
  // clicking U1 reports alice with remember on. The entries hold an id, a name and the remember
  // flag, and the select callback passes on just these three, in the order name, flag, id.
  HistoryUsersMenu* menu = OpenHistoryUsersMenu(
      {10, 10}, {{u"U1", u"alice", true}, {u"U2", u"bob", false}, {u"U1", u"again", false}},
      [&](const std::u16string& name, bool remember, const std::u16string& id) {
        chosen.push_back("select " + Text(name) + (remember ? " on " : " off ") + Text(id));
      },
      [&](const std::u16string& id, const std::u16string& name) {
        chosen.push_back("remove " + Text(id) + " " + Text(name));
      });
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->user_ids(), std::vector<std::u16string>({u"U1", u"U2"}));
  auto* list = dynamic_cast<ui::ListBox*>(menu->FindControl(u"lb_user_infos"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2);
  menu->OnUserClick(u"U1");
  // The click's effects are run through the queue before the next menu is opened.
  RunUi();
  EXPECT_EQ(chosen, std::vector<std::string>({"select alice on U1"}));

  menu = OpenHistoryUsersMenu({10, 10}, {{u"U2", u"bob", false}}, nullptr,
                              [&](const std::u16string& id, const std::u16string& name) {
                                chosen.push_back("remove " + Text(id) + " " + Text(name));
                              });
  ASSERT_NE(menu, nullptr);
  menu->OnUserClick(u"U2");  // no select callback: nothing reported, still closes
  RunUi();
  menu = OpenHistoryUsersMenu({10, 10}, {{u"U2", u"bob", false}}, nullptr,
                              [&](const std::u16string& id, const std::u16string& name) {
                                chosen.push_back("remove " + Text(id) + " " + Text(name));
                              });
  // Removing reports the id first and the name second, and works without a select callback.
  menu->OnRemoveClick(u"U2");
  RunUi();
  EXPECT_EQ(chosen, std::vector<std::string>({"select alice on U1", "remove U2 bob"}));
  // With no accounts there is nothing to list, so no menu is created and the caller gets null.
  EXPECT_EQ(OpenHistoryUsersMenu({10, 10}, {}, nullptr, nullptr), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
