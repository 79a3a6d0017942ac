// The account windows on the headless desktop with the business calls
// recorded: their input checks, click locks and countdowns, and each flow's
// steps and answers; the reset password's history update on a real guest
// database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/core/tab_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/app/openers/account_window_openers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/sign_in_calls.h"
#include "src/gui/login_device_rename/login_device_rename_form.h"
#include "src/gui/nickname/nickname_form.h"
#include "src/gui/password/password_form.h"
#include "src/gui/register/register_form.h"
#include "src/gui/remind_phone/remind_phone_form.h"
#include "src/gui/username/username_form.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/runtime.h"
#include "src/tool/password_cipher.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/login/account_window_helpers.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;
using Login = DecisionManagerForLogin;
class AccountWindowsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    saved_session_ = *Runtime::GetInstance().GetSession();
    // The countdown timer of an earlier test died with that test's UI loop.
    Runtime::GetInstance().ForgetCodeCountdownTimerForTesting();
    SignIn(u"U1", u"alice@example.com");
    WindowOpeners openers = RecordingOpeners();
    FillAccountWindowOpeners(&openers);
    openers.ShowLoginForm = [this](HMONITOR) { events_.push_back("login window"); };
    openers.ShowSettingForm = [this](HMONITOR, const std::u16string&) {
      events_.push_back("settings");
    };
    SetWindowOpeners(std::move(openers));
    FillCalls();
    SetSignInCallsForTesting(&calls_);
  }
  void TearDown() override {
    SetSignInCallsForTesting(nullptr);
    for (const std::u16string* key :
         {&gAppConstants->countdown_password, &gAppConstants->countdown_register,
          &gAppConstants->countdown_username1, &gAppConstants->countdown_username2,
          &gAppConstants->countdown_remind_phone}) {
      Runtime::GetInstance().ResetCodeCountdown(*key);
    }
    GuiTest::TearDown();
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) { *s = saved_session_; });
  }

  static void SignIn(const std::u16string& id, const std::u16string& name) {
    Runtime::GetInstance().UpdateSession([id, name](RuntimeSession* s) {
      s->account_id = id;
      s->account_name = name;
      s->session_id = u"S-" + id;
      s->guest = false;
    });
  }

  void FillCalls() {
    const auto keep = [this](std::string event) { events_.push_back(std::move(event)); };
    calls_.check_username = [this, keep](const std::u16string& a, SignInCalls::Result done) {
      keep("check " + Text(a));
      result_done = std::move(done);
    };
    calls_.send_code = [this, keep](const std::u16string& t,
                                    DecisionManagerForOther::CodeCallback done) {
      keep("send code " + Text(t));
      code_done = std::move(done);
    };
    const auto session_step = [this, keep](const char* what) {
      return [this, keep, what](const std::u16string& a, const std::u16string& c,
                                SignInCalls::Other::SessionCallback done) {
        keep(std::string(what) + " " + Text(a) + " " + Text(c));
        session_done = std::move(done);
      };
    };
    calls_.signup_verify = session_step("signup verify");
    calls_.password_verify = session_step("password verify");
    calls_.username_verify = session_step("username verify");
    calls_.signup_set_password = [this, keep](const std::u16string& p, const std::u16string& s,
                                              SignInCalls::Result done) {
      keep("create " + Text(p) + " " + Text(s));
      result_done = std::move(done);
    };
    calls_.password_set = [this, keep](const std::u16string& s, const std::u16string& p,
                                       SignInCalls::Result done) {
      keep("set password " + Text(s) + " " + Text(p));
      result_done = std::move(done);
    };
    calls_.username_set = [this, keep](const std::u16string& a, const std::u16string& c,
                                       const std::u16string& t, SignInCalls::Result done) {
      keep("set username " + Text(a) + " " + Text(c) + " " + Text(t));
      result_done = std::move(done);
    };
    calls_.manual_login = [this, keep](HMONITOR, const Login::ManualLoginInfoType& info,
                                       Login::LoginResultCallback done) {
      keep("login " + Text(info.password.username) + " " + Text(info.password.password) +
           (info.password.remember_password ? " remember" : "") +
           (info.password.kickout ? " kickout" : "") + (info.password.trusted ? " trusted" : "") +
           (info.sign_out_first ? " after " + Text(info.previous_user_id) : ""));
      login_done = std::move(done);
    };
    calls_.remember_new_password = [keep](const std::u16string& a, const std::u16string& p) {
      keep("history " + Text(a) + " " + Text(p));
    };
    calls_.logout_then_relogin = [keep](const std::u16string& text) {
      keep("relogin " + Text(text));
    };
    calls_.clear_saved_secrets = [keep](const std::u16string& id) {
      keep("clear secrets " + Text(id));
    };
    calls_.modify_nickname = [this, keep](const std::u16string& n, SignInCalls::Result done) {
      keep("nickname [" + Text(n) + "]");
      result_done = std::move(done);
    };
    calls_.set_sms_phone = [this, keep](const std::u16string& p, const std::u16string& c,
                                        SignInCalls::Result done) {
      keep("sms " + Text(p) + " " + Text(c));
      result_done = std::move(done);
    };
    calls_.rename_device = [this, keep](const std::u16string& d, const std::u16string& n,
                                        SignInCalls::Result done) {
      keep("rename " + Text(d) + " [" + Text(n) + "]");
      result_done = std::move(done);
    };
  }

  AccountDialogBase* Open(Win which) {
    return OpenAccountWindow(
        which, Runtime::GetInstance().GetSession()->account_name,
        [this](const std::u16string& name) { events_.push_back("renamed " + Text(name)); });
  }
  static void Fill(AccountDialogBase* form, const Edits& edits) { FillEdits(form, edits); }
  static void Check(AccountDialogBase* form, const char16_t* name, bool on) {
    auto* box = dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(form->FindControl(name));
    if (box) box->SetCheck(on);
  }
  static bool Visible(AccountDialogBase* form, const char16_t* name) {
    ui::Control* control = form->FindControl(name);
    return control && control->IsVisible();
  }
  static std::string Label(AccountDialogBase* form, const char16_t* name) {
    return Text(form->GetControlText(name));
  }
  void Enter(AccountDialogBase* form, const char16_t* edit) {
    form->SendNotify(form->FindControl(edit), ui::kEventReturn);
    RunUi();
  }
  void Press(AccountDialogBase* form, const char16_t* button) {
    Click(form, button);
    RunUi();
  }

  SignInCalls calls_;
  RuntimeSession saved_session_;
  SignInCalls::Result result_done;
  DecisionManagerForOther::CodeCallback code_done;
  SignInCalls::Other::SessionCallback session_done;
  Login::LoginResultCallback login_done;
};

std::u16string Repeat(const std::u16string& unit, int times) {
  std::u16string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST_F(AccountWindowsTest, InputChecksOfEveryWindow) {
  const std::u16string cjk20 = Repeat(u"设", 20);
  struct Case {
    Win window;
    Edits edits;
    const char16_t* button;
    std::string expected;  // the request sent, or "tip ..."
  } cases[] = {
      // Code targets and account names.
      {Win::kRegister,
       {{u"re_phonenumber_or_mailbox", u"  "}},
       u"btn_get_code",
       "tip 手机号或邮箱不能为空"},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", std::u16string(257, u'a')}},
       u"btn_get_code",
       "tip 手机号或邮箱内容过长"},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u" １３９００００００００ "}},
       u"btn_get_code",
       "send code 13900000000"},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u""}, {u"re_code", u"1"}},
       u"btn_next",
       "tip 账号名不能为空"},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", std::u16string(257, u'a')}, {u"re_code", u"1"}},
       u"btn_next",
       "tip 账号名过长"},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", std::u16string(256, u'a')}, {u"re_code", u" "}},
       u"btn_next",
       "tip 验证码不能为空"},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u"bob"}, {u"re_code", u"１２３４"}},
       u"btn_next",
       "password verify bob 1234"},
      {Win::kUsername,
       {{u"re_phonenumber_or_mailbox", u"１３９"}, {u"re_code2", u"55"}},
       u"btn_confirm",
       "set username 139 55 "},
      {Win::kUsername,
       {{u"re_phonenumber_or_mailbox", u"new@x"}, {u"re_code2", u""}},
       u"btn_confirm",
       "tip 验证码不能为空"},
      // The new-password pattern, on both windows that set one.
      {Win::kPassword,
       {{u"re_password1", u"12345"}},
       u"btn_confirm",
       "tip 密码格式错误，请输入6-20位数字字母符号组合"},
      {Win::kPassword, {{u"re_password1", u"123456"}}, u"btn_confirm", "set password  123456"},
      {Win::kPassword,
       {{u"re_password1", std::u16string(20, u'x')}},
       u"btn_confirm",
       "set password  " + std::string(20, 'x')},
      {Win::kRegister,
       {{u"re_password", std::u16string(21, u'x')}},
       u"btn_confirm",
       "tip 密码格式错误，请输入6-20位数字字母符号组合"},
      {Win::kRegister,
       {{u"re_password", u"abc def"}},
       u"btn_confirm",
       "tip 密码格式错误，请输入6-20位数字字母符号组合"},
      {Win::kRegister,
       {{u"re_password", u"abcdeé"}},
       u"btn_confirm",
       "tip 密码格式错误，请输入6-20位数字字母符号组合"},
      {Win::kRegister, {{u"re_password", u"  ａｂｃ！１２  "}}, u"btn_confirm", "create abc!12 "},
      {Win::kRegister, {{u"re_password", u" "}}, u"btn_confirm", "tip 密码不能为空"},
      // The SMS phone pattern.
      {Win::kRemindPhone, {{u"re_new_phonenumber", u""}}, u"btn_get_code", "tip 手机号不能为空"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"1380000000"}},
       u"btn_get_code",
       "tip 请输入正确的手机号"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"138000000001"}},
       u"btn_get_code",
       "tip 请输入正确的手机号"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"23800000000"}},
       u"btn_get_code",
       "tip 请输入正确的手机号"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"+8613800000000"}},
       u"btn_get_code",
       "tip 请输入正确的手机号"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u" １３８００００００００"}},
       u"btn_get_code",
       "send code 13800000000"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"13800000000"}, {u"re_code", u""}},
       u"btn_next",
       "tip 验证码不能为空"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"+8613800000000"}, {u"re_code", u"1"}},
       u"btn_next",
       "tip 请输入正确的手机号"},
      // Device names and nicknames count UTF-8 bytes and are sent as typed.
      {Win::kRename,
       {{u"re_name", std::u16string(60, u'd')}},
       u"btn_confirm",
       "rename D1 [" + std::string(60, 'd') + "]"},
      {Win::kRename,
       {{u"re_name", std::u16string(61, u'd')}},
       u"btn_confirm",
       "tip 设备名内容过长，请重新输入"},
      {Win::kRename, {{u"re_name", cjk20}}, u"btn_confirm", "rename D1 [" + Text(cjk20) + "]"},
      {Win::kRename,
       {{u"re_name", cjk20 + u"设"}},
       u"btn_confirm",
       "tip 设备名内容过长，请重新输入"},
      {Win::kRename, {{u"re_name", u""}}, u"btn_confirm", "tip 设备名不能为空"},
      {Win::kRename, {{u"re_name", u"   "}}, u"btn_confirm", "rename D1 [   ]"},
      {Win::kNickname,
       {{u"re_nickname", std::u16string(48, u'n')}},
       u"btn_confirm",
       "nickname [" + std::string(48, 'n') + "]"},
      {Win::kNickname,
       {{u"re_nickname", std::u16string(49, u'n')}},
       u"btn_confirm",
       "tip 昵称内容过长，请重新输入"},
      {Win::kNickname,
       {{u"re_nickname", Repeat(u"昵", 16)}},
       u"btn_confirm",
       "nickname [" + Text(Repeat(u"昵", 16)) + "]"},
      {Win::kNickname,
       {{u"re_nickname", Repeat(u"昵", 17)}},
       u"btn_confirm",
       "tip 昵称内容过长，请重新输入"},
      {Win::kNickname, {{u"re_nickname", u""}}, u"btn_confirm", "tip 昵称不能为空"},
      {Win::kNickname, {{u"re_nickname", u"  "}}, u"btn_confirm", "nickname [  ]"},
  };
  for (const Case& c : cases) {
    AccountDialogBase* form = Open(c.window);
    ASSERT_NE(form, nullptr) << c.expected;
    if (c.window == Win::kRegister) Check(form, u"ckb_accept2", true);
    Fill(form, c.edits);
    events_.clear();
    Press(form, c.button);
    if (c.expected.rfind("tip ", 0) == 0) {
      EXPECT_EQ("tip " + Text(form->GetTipText()), c.expected);
      EXPECT_TRUE(events_.empty()) << c.expected;
    } else {
      EXPECT_EQ(events_, Events({c.expected}));
    }
    form->Close(1);
    RunUi();
    Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_password);
    Runtime::GetInstance().ResetCodeCountdown(gAppConstants->countdown_remind_phone);
  }
}

TEST_F(AccountWindowsTest, TwoEntersWithinASecondSendOneRequestInEveryWindow) {
  struct Case {
    Win window;
    Edits edits;
    const char16_t* edit;  // where Enter is pressed
    std::string expected;
  } cases[] = {
      {Win::kRegister,
       {{u"re_phonenumber_or_mailbox", u"a@x"}, {u"re_code", u"1"}},
       u"re_code",
       "signup verify a@x 1"},
      {Win::kRegister, {{u"re_password", u"secret1"}}, u"re_password", "create secret1 "},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u"a@x"}, {u"re_code", u"1"}},
       u"re_phonenumber_or_mailbox",
       "password verify a@x 1"},
      {Win::kPassword, {{u"re_password1", u"secret1"}}, u"re_password1", "set password  secret1"},
      {Win::kUsername, {{u"re_code1", u"7"}}, u"re_code1", "username verify alice@example.com 7"},
      {Win::kUsername,
       {{u"re_phonenumber_or_mailbox", u"b@x"}, {u"re_code2", u"8"}},
       u"re_phonenumber_or_mailbox",
       "set username b@x 8 "},
      {Win::kNickname, {{u"re_nickname", u"Al"}}, u"re_nickname", "nickname [Al]"},
      {Win::kRename, {{u"re_name", u"Box"}}, u"re_name", "rename D1 [Box]"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"13800000000"}, {u"re_code", u"9"}},
       u"re_code",
       "sms 13800000000 9"},
  };
  for (const Case& c : cases) {
    AccountDialogBase* form = Open(c.window);
    ASSERT_NE(form, nullptr) << c.expected;
    Check(form, u"ckb_accept1", true);
    Check(form, u"ckb_accept2", true);
    Fill(form, c.edits);
    events_.clear();
    Enter(form, c.edit);
    Advance(999);
    Enter(form, c.edit);
    EXPECT_EQ(events_, Events({c.expected}));
    Advance(1);
    Enter(form, c.edit);
    EXPECT_EQ(events_, Events({c.expected, c.expected}));
    form->Close(1);
    RunUi();
  }
}

TEST_F(AccountWindowsTest, CodeCountdownsOutliveTheWindowAndAFailedSendFreesTheButton) {
  struct Case {
    Win window;
    Edits edits;
    const char16_t* button;
    const std::u16string* key;
    const char16_t* suffix;
  } cases[] = {
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u"a@x"}},
       u"btn_get_code",
       &gAppConstants->countdown_password,
       u""},
      {Win::kRegister,
       {{u"re_phonenumber_or_mailbox", u"a@x"}},
       u"btn_get_code",
       &gAppConstants->countdown_register,
       u""},
      {Win::kUsername, {}, u"btn_get_code1", &gAppConstants->countdown_username1, u"1"},
      {Win::kUsername,
       {{u"re_phonenumber_or_mailbox", u"b@x"}},
       u"btn_get_code2",
       &gAppConstants->countdown_username2,
       u"2"},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"13800000000"}},
       u"btn_get_code",
       &gAppConstants->countdown_remind_phone,
       u""},
  };
  for (const Case& c : cases) {
    const std::u16string& name = *c.key;
    AccountDialogBase* form = Open(c.window);
    ASSERT_NE(form, nullptr) << Text(name);
    Fill(form, c.edits);
    events_.clear();
    Press(form, c.button);
    ASSERT_EQ(events_.size(), 1u) << Text(name);
    EXPECT_EQ(Runtime::GetInstance().GetCodeCountdown(*c.key), 60) << Text(name);
    Press(form, c.button);  // during the countdown: nothing
    EXPECT_EQ(events_.size(), 1u) << Text(name);
    for (int i = 0; i < 10; ++i) Advance(1000);
    form->Close(1);
    RunUi();
    form = Open(c.window);
    const std::u16string suffix = c.suffix;
    if (suffix == u"2") dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"))->SelectItem(1);
    EXPECT_TRUE(Visible(form, (u"hbox_get_code_again" + suffix).c_str())) << Text(name);
    EXPECT_FALSE(Visible(form, (u"btn_get_code" + suffix).c_str())) << Text(name);
    EXPECT_EQ(Label(form, (u"label_remain_seconds" + suffix).c_str()), "50") << Text(name);
    form->Close(1);
    RunUi();
    Runtime::GetInstance().ResetCodeCountdown(*c.key);
  }

  // A refused send: the countdown ends and the button is back within a second.
  AccountDialogBase* form = Open(Win::kPassword);
  Fill(form, {{u"re_phonenumber_or_mailbox", u"a@x"}});
  Press(form, u"btn_get_code");
  code_done(false, u"无法连接服务器", true);  // a transport failure's own text
  RunUi();
  EXPECT_EQ(Label(form, u"label_password_msg1"), "网络可能存在问题，请检查网络");
  Advance(1000);
  EXPECT_TRUE(Visible(form, u"btn_get_code"));
  EXPECT_TRUE(form->FindControl(u"btn_get_code")->IsEnabled());
}

TEST_F(AccountWindowsTest, RegistrationChecksTheAccountFirstThenCreatesAndSignsIn) {
  auto* form = dynamic_cast<RegisterForm*>(Open(Win::kRegister));
  ASSERT_NE(form, nullptr);
  const std::u16string& key = gAppConstants->countdown_register;
  // An account that exists gets no code; the countdown goes back to 0.
  Fill(form, {{u"re_phonenumber_or_mailbox", u"13900000001"}});
  Press(form, u"btn_get_code");
  EXPECT_EQ(events_, Events({"check 13900000001"}));
  result_done(false, u"用户名已注册");
  RunUi();
  EXPECT_EQ(Label(form, u"label_register_msg1"), "用户名已注册");
  EXPECT_TRUE(Visible(form, u"label_register_msg1"));
  EXPECT_EQ(Runtime::GetInstance().GetCodeCountdown(key), 0);
  EXPECT_EQ(events_.size(), 1u);

  events_.clear();
  Fill(form, {{u"re_phonenumber_or_mailbox", u"new@example.com"}});
  Press(form, u"btn_get_code");
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_EQ(events_, Events({"check new@example.com", "send code new@example.com"}));
  EXPECT_FALSE(Visible(form, u"label_register_msg1"));
  code_done(true, u"操作成功", false);
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "操作成功");

  // Page 0: the code before the agreement; a refused code keeps the page.
  events_.clear();
  Press(form, u"btn_signup");
  EXPECT_EQ(Text(form->GetTipText()), "验证码不能为空");
  Fill(form, {{u"re_code", u"123456"}});
  Advance(1000);
  Press(form, u"btn_signup");
  EXPECT_EQ(Label(form, u"label_register_msg1"), "抱歉，必须勾选【已阅读并同意用户协议】才能注册");
  EXPECT_TRUE(events_.empty());
  Check(form, u"ckb_accept1", true);
  Advance(1000);
  Press(form, u"btn_signup");
  EXPECT_EQ(events_, Events({"signup verify new@example.com 123456"}));
  EXPECT_TRUE(form->IsLoading());
  session_done(false, u"验证码错误", u"");
  RunUi();
  EXPECT_FALSE(form->IsLoading());
  EXPECT_EQ(Label(form, u"label_register_msg1"), "验证码错误");
  EXPECT_EQ(form->CurrentPage(), 0);
  Advance(1000);
  Press(form, u"btn_signup");
  session_done(true, u"操作成功", u"SIGNUP-1");
  RunUi();
  EXPECT_EQ(form->CurrentPage(), 1);

  // Page 1: its own agreement box, tested before the password.
  events_.clear();
  Press(form, u"btn_confirm");
  EXPECT_EQ(Label(form, u"label_register_msg2"), "抱歉，必须勾选【已阅读并同意用户协议】才能注册");
  EXPECT_TRUE(events_.empty());
  Check(form, u"ckb_accept2", true);
  Fill(form, {{u"re_password", u" secret1 "}});
  Advance(1000);
  Press(form, u"btn_confirm");
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_EQ(events_, Events({"create secret1 SIGNUP-1",
                             "login new@example.com secret1 remember kickout trusted after U1"}));
  EXPECT_TRUE(form->IsLoading());

  // A failed sign-in: the account exists, so confirm only signs in again.
  events_.clear();
  login_done(false, u"网络可能存在问题，请检查网络", {});
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "网络可能存在问题，请检查网络");
  EXPECT_EQ(form->CurrentPage(), 1);
  Advance(1000);
  Press(form, u"btn_confirm");
  EXPECT_EQ(events_, Events({"login new@example.com secret1 remember kickout trusted after U1"}));
  login_done(true, u"", {});
  RunUi();
  EXPECT_EQ(form->CurrentPage(), 2);
  EXPECT_FALSE(form->IsLoading());
}

TEST_F(AccountWindowsTest, RegistrationOfTheGuestSignsNobodyOutAndLoginLinkReturns) {
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) {
    s->guest = true;
    s->account_id = std::u16string(32, u'0');
  });
  auto* form = dynamic_cast<RegisterForm*>(Open(Win::kRegister));
  ASSERT_NE(form, nullptr);
  Check(form, u"ckb_accept2", true);
  Fill(form, {{u"re_password", u"secret1"}});
  Press(form, u"btn_confirm");
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_EQ(events_.back(), "login  secret1 remember kickout trusted");
  // A result after the window closed is dropped.
  Press(form, u"btn_login1");
  EXPECT_EQ(FindForm<RegisterForm>(kRegisterWindowId), nullptr);
  EXPECT_EQ(events_.back(), "login window");
  login_done(true, u"", {});
  RunUi();
}

TEST_F(AccountWindowsTest, PasswordResetOfTheOwnAccountSignsOutOtherwiseThePanel) {
  struct Case {
    std::u16string account;
    Events after;
    bool panel;
  } cases[] = {
      {u"alice@example.com",
       {"history alice@example.com newpass1", "relogin 账号密码已被修改，请重新登录"},
       false},
      {u"Alice@example.com", {"history Alice@example.com newpass1"}, true},
  };
  for (const Case& c : cases) {
    auto* form = dynamic_cast<PasswordForm*>(Open(Win::kPassword));
    ASSERT_NE(form, nullptr);
    // The signed-in account's name is filled in.
    EXPECT_EQ(Text(form->GetEditText(u"re_phonenumber_or_mailbox")), "alice@example.com");
    Fill(form, {{u"re_phonenumber_or_mailbox", c.account}, {u"re_code", u"1234"}});
    events_.clear();
    Press(form, u"btn_next");
    session_done(false, u"验证码已过期", u"");
    RunUi();
    EXPECT_EQ(Label(form, u"label_password_msg1"), "验证码已过期");
    EXPECT_EQ(form->CurrentPage(), 0);
    Advance(1000);
    Press(form, u"btn_next");
    session_done(true, u"操作成功", u"PW-1");
    RunUi();
    EXPECT_EQ(form->CurrentPage(), 1);
    Press(form, u"btn_confirm");
    EXPECT_EQ(Label(form, u"label_password_msg2"), "密码不能为空");
    EXPECT_TRUE(Visible(form, u"label_password_msg2"));
    Fill(form, {{u"re_password1", u"newpass1"}});
    Advance(1000);
    events_.clear();
    Press(form, u"btn_confirm");
    result_done(false, u"网络可能存在问题，请检查网络");
    RunUi();
    EXPECT_EQ(Label(form, u"label_password_msg2"), "网络可能存在问题，请检查网络");
    Advance(1000);
    Press(form, u"btn_confirm");
    result_done(true, u"操作成功");
    RunUi();
    Events expected = {"set password PW-1 newpass1", "set password PW-1 newpass1"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(events_, expected) << Text(c.account);
    EXPECT_EQ(Visible(form, u"vbox_password_tip_success"), c.panel);
    EXPECT_EQ(form->FindControl(u"vbox_main")->IsEnabled(), !c.panel);
    form->Close(1);
    RunUi();
  }
}

TEST_F(AccountWindowsTest, AResetPasswordReachesOnlyTheExactRowThatRemembers) {
  AnonymousDataDBGuard guard;
  ASSERT_TRUE(guard.Acquire());
  const auto row = [](const std::u16string& id, const std::u16string& name, bool remember) {
    LoginHistoryRecord r;
    r.user_id = id;
    r.username = name;
    r.password = EncryptLoginPassword(u"old");
    r.remember_password = remember ? u"on" : u"off";
    r.login_way = u"password";
    return r;
  };
  ASSERT_TRUE(guard.db()->SaveLoginHistory(row(u"R1", u"keep@x", true)));
  ASSERT_TRUE(guard.db()->SaveLoginHistory(row(u"R2", u"forget@x", false)));
  guard.Release();
  StoreResetPasswordIfRemembered(u"keep@x", u"fresh1");
  StoreResetPasswordIfRemembered(u"forget@x", u"fresh2");
  StoreResetPasswordIfRemembered(u"KEEP@x", u"fresh3");
  std::vector<LoginHistoryRecord> rows;
  ASSERT_TRUE(DecisionManagerForPublicData::GetInstance().GetLoginHistories(&rows));
  std::map<std::string, std::string> passwords;
  for (const LoginHistoryRecord& r : rows) {
    std::u16string clear;
    DecryptLoginPassword(r.password, &clear);
    passwords[Text(r.user_id)] = Text(clear);
  }
  EXPECT_EQ(passwords["R1"], "fresh1");
  EXPECT_EQ(passwords["R2"], "old");
}

TEST_F(AccountWindowsTest, AccountNameChangeOfTheOwnAccountForgetsSecretsAndSignsOut) {
  struct Case {
    std::u16string signed_in;
    Events after;
    bool panel;
  } cases[] = {
      {u"alice@example.com", {"clear secrets U1", "relogin 账号名已被修改，请重新登录"}, false},
      {u"someone@else", {}, true},
  };
  for (const Case& c : cases) {
    auto* form = dynamic_cast<UsernameForm*>(Open(Win::kUsername));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Label(form, u"label_username"), "alice@example.com");
    // A code of the new address asked for a moment ago does not hold step 2 back.
    Runtime::GetInstance().StartCodeCountdown(gAppConstants->countdown_username2);
    Fill(form, {{u"re_code1", u"11"}});
    events_.clear();
    Enter(form, u"re_code1");
    session_done(false, u"验证码错误", u"");
    RunUi();
    EXPECT_EQ(Label(form, u"label_username_msg1"), "验证码错误");
    Advance(1000);
    Enter(form, u"re_code1");
    session_done(true, u"操作成功", u"TICKET");
    RunUi();
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_TRUE(Visible(form, u"btn_get_code2"));
    EXPECT_TRUE(form->FindControl(u"btn_get_code2")->IsEnabled());
    SignIn(u"U1", c.signed_in);
    Fill(form, {{u"re_phonenumber_or_mailbox", u"new@x"}, {u"re_code2", u"22"}});
    Enter(form, u"re_code2");
    result_done(true, u"操作成功");
    RunUi();
    Events expected = {"username verify alice@example.com 11",
                       "username verify alice@example.com 11", "set username new@x 22 TICKET"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(events_, expected);
    EXPECT_EQ(Visible(form, u"vbox_username_tip_success"), c.panel);
    form->Close(1);
    RunUi();
    SignIn(u"U1", u"alice@example.com");
  }
}

TEST_F(AccountWindowsTest, NicknamePhoneAndRenameResults) {
  // The nickname after the account changed: closed, nothing sent.
  AccountDialogBase* form = Open(Win::kNickname);
  Fill(form, {{u"re_nickname", u"Al"}});
  SignIn(u"U2", u"bob@x");
  events_.clear();
  Press(form, u"btn_confirm");
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(FindForm<NicknameForm>(kNicknameWindowId), nullptr);

  // Refused: the message, the text kept; taken: closed.
  form = Open(Win::kNickname);
  Fill(form, {{u"re_nickname", u"Al"}});
  Press(form, u"btn_confirm");
  result_done(false, u"昵称包含敏感词");
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "昵称包含敏感词");
  EXPECT_EQ(Text(form->GetEditText(u"re_nickname")), "Al");
  Advance(1000);
  Press(form, u"btn_confirm");
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_EQ(FindForm<NicknameForm>(kNicknameWindowId), nullptr);

  // The SMS phone: refused code keeps the page, a bound number the success page.
  form = Open(Win::kRemindPhone);
  Fill(form, {{u"re_new_phonenumber", u"13800000000"}, {u"re_code", u"1"}});
  Press(form, u"btn_next");
  result_done(false, u"验证码错误");
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "验证码错误");
  EXPECT_EQ(form->CurrentPage(), 0);
  Advance(1000);
  Press(form, u"btn_next");
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_EQ(form->CurrentPage(), 1);
  EXPECT_EQ(Text(form->GetTipText()), "") << "the refusal does not stay on the success page";
  events_.clear();
  Press(form, u"btn_account_manage");
  EXPECT_EQ(events_, Events({"settings"}));
  EXPECT_EQ(FindForm<RemindPhoneForm>(kRemindPhoneWindowId), nullptr);

  // The rename: the old name in the box; closed before the answer, no completion.
  form = Open(Win::kRename);
  EXPECT_EQ(Text(form->GetEditText(u"re_name")), "old name");
  Fill(form, {{u"re_name", u"Box"}});
  Press(form, u"btn_confirm");
  form->Close(1);
  RunUi();
  events_.clear();
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_TRUE(events_.empty());
  form = Open(Win::kRename);
  Fill(form, {{u"re_name", u"Box"}});
  Press(form, u"btn_confirm");
  result_done(false, u"设备不存在");
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "设备不存在");
  Advance(1000);
  Press(form, u"btn_confirm");
  events_.clear();
  result_done(true, u"操作成功");
  RunUi();
  EXPECT_EQ(events_, Events({"renamed Box"}));
  EXPECT_EQ(FindForm<LoginDeviceRenameForm>(kLoginDeviceRenameWindowId), nullptr);
}

TEST_F(AccountWindowsTest, TabMovesBetweenTheAccountAndTheCodeBoxOnly) {
  struct Case {
    Win window;
    int page;
    const char16_t* from;
    const char16_t* to;  // nullptr: the focus stays
  } cases[] = {
      {Win::kPassword, 0, u"re_phonenumber_or_mailbox", u"re_code"},
      {Win::kPassword, 0, u"re_code", u"re_phonenumber_or_mailbox"},
      {Win::kPassword, 1, u"re_password1", nullptr},
      {Win::kRegister, 0, u"re_code", u"re_phonenumber_or_mailbox"},
      {Win::kUsername, 0, u"re_code1", nullptr},
      {Win::kUsername, 1, u"re_phonenumber_or_mailbox", u"re_code2"},
      {Win::kRemindPhone, 0, u"re_new_phonenumber", u"re_code"},
  };
  for (const Case& c : cases) {
    AccountDialogBase* form = Open(c.window);
    ASSERT_NE(form, nullptr);
    dynamic_cast<ui::TabBox*>(form->FindControl(u"tb_content"))->SelectItem(c.page);
    form->FocusEdit(c.from);
    form->SendNotify(form->FindControl(c.from), ui::kEventTab);
    RunUi();
    EXPECT_TRUE(form->FindEdit(c.to ? c.to : c.from)->IsFocused()) << Text(c.from);
    form->Close(1);
    RunUi();
  }
}

}  // namespace
}  // namespace zettrapad::test
