// The account windows over the real business calls and the stand-in service:
// an answer held past the request time-out, a 500 and no service, and a code
// asked for one phone number or mailbox but sent with another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/core/language_table.h"
#include "service/endpoints/account_endpoints.h"
#include "src/app/openers/account_window_openers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/login_device_rename/login_device_rename_form.h"
#include "src/gui/nickname/nickname_form.h"
#include "src/gui/password/password_form.h"
#include "src/gui/register/register_form.h"
#include "src/gui/remind_phone/remind_phone_form.h"
#include "src/gui/username/username_form.h"
#include "src/module/decision/account_managers.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/login/account_window_helpers.h"
#include "tests/src/module/client/client_test_support.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kUserId[] = "0123456789abcdef0123456789abcdef";
constexpr char16_t kUserName[] = u"13900000001";
constexpr char kTimeoutText[] = "网络请求超时，请稍后重试";

class AccountWindowsServiceTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    ui::LanguageTable::SetText(u"STRID_REQUEST_TIMEOUT_ERROR",
                               nbase::Utf8ToWide(std::string(kTimeoutText)));
    kept_ = *Runtime::GetInstance().GetSession();
    Runtime::GetInstance().ForgetCodeCountdownTimerForTesting();
    RegisterAccountManagers();
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    ASSERT_TRUE(server().SeedUser(kUserId, nbase::WideToUtf8(kUserName), "secret1", "nick"));
    const std::u16string session = nbase::Utf8ToWide(server().SeedSession(kUserId));
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
      s->account_id = nbase::Utf8ToWide(std::string(kUserId));
      s->account_name = kUserName;
      s->session_id = session;
      s->guest = false;
      s->phone_number.clear();
    });
    WindowOpeners openers = RecordingOpeners();
    FillAccountWindowOpeners(&openers);
    SetWindowOpeners(std::move(openers));
  }
  void TearDown() override {
    const_cast<AppConstants&>(*gAppConstants).request_timeout_seconds = kept_timeout_;
    ResetCountdowns();
    GuiTest::TearDown();
    service_thread_.Stop();
    standin_.Stop();
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) { *s = kept_; });
  }

  standin::StandInServer& server() { return standin_.server(); }
  // The requests go out and their answers reach the windows.
  void Serve() {
    for (int round = 0; round < 6; ++round) {
      ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
      RunUi();
    }
  }
  // The user waited out every code countdown.
  static void ResetCountdowns() {
    for (const std::u16string* key :
         {&gAppConstants->countdown_password, &gAppConstants->countdown_register,
          &gAppConstants->countdown_username1, &gAppConstants->countdown_username2,
          &gAppConstants->countdown_remind_phone}) {
      Runtime::GetInstance().ResetCodeCountdown(*key);
    }
  }

  static AccountDialogBase* Open(Win which) { return OpenAccountWindow(which, kUserName); }
  static void Fill(AccountDialogBase* form, const Edits& edits) { FillEdits(form, edits); }
  static void Accept(AccountDialogBase* form) {
    for (const char16_t* name : {u"ckb_accept1", u"ckb_accept2"}) {
      auto* box = dynamic_cast<ui::CheckBoxTemplate<ui::Control>*>(form->FindControl(name));
      if (box) box->SetCheck(true);
    }
  }
  // |button| pressed and answered; the click lock's second passes.
  void PressAndServe(AccountDialogBase* form, const char16_t* button) {
    Click(form, button);
    RunUi();
    Serve();
    Advance(1000);
  }
  // The message a step shows: its label, or the tip line when empty.
  static std::string Message(AccountDialogBase* form, const char16_t* label) {
    return Text(*label ? form->GetControlText(label) : form->GetTipText());
  }
  // What the edits hold now, in |edits|' order.
  static Edits Held(AccountDialogBase* form, const Edits& edits) {
    Edits held;
    for (const auto& [name, text] : edits) held.push_back({name, form->GetEditText(name)});
    return held;
  }

  testing::StandInFixture standin_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  RuntimeSession kept_;
  const int32_t kept_timeout_ = gAppConstants->request_timeout_seconds;
};

// Each window's step when the answer comes later than the time-out, when
// the service answers 500 and when it is down: the step's message line says
// so (the network text where the window maps transport failures, the
// transport's own text elsewhere), the page stays and every box keeps what
// was typed.
TEST_F(AccountWindowsServiceTest, AFailingServiceShowsItsMessageAndKeepsTheInput) {
  struct Case {
    Win window;
    Edits edits;
    const char16_t* button;
    const char* path;       // the call that fails
    const char16_t* label;  // the message line, empty for the tip line
    bool mapped;            // transport failures shown as the network text
  } cases[] = {
      {Win::kRegister,
       {{u"re_phonenumber_or_mailbox", u"new@example.com"}},
       u"btn_get_code",
       "/api/v1/check_username",
       u"label_register_msg1",
       true},
      {Win::kRegister,
       {{u"re_phonenumber_or_mailbox", u"new@example.com"}, {u"re_code", u"123456"}},
       u"btn_signup",
       "/api/v1/signup/verify",
       u"label_register_msg1",
       true},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u"13900000001"}},
       u"btn_get_code",
       "/api/v1/send_sms_code",
       u"label_password_msg1",
       true},
      {Win::kPassword,
       {{u"re_phonenumber_or_mailbox", u"13900000001"}, {u"re_code", u"123456"}},
       u"btn_next",
       "/api/v1/password_modification/verify",
       u"label_password_msg1",
       false},
      {Win::kUsername,
       {{u"re_code1", u"123456"}},
       u"btn_verify",
       "/api/v1/username_modification/verify",
       u"label_username_msg1",
       false},
      {Win::kNickname,
       {{u"re_nickname", u"Alice"}},
       u"btn_confirm",
       "/api/v1/user/modify_nickname",
       u"",
       false},
      {Win::kRename, {{u"re_name", u"Desk"}}, u"btn_confirm", "/api/v1/device/rename", u"", false},
      {Win::kRemindPhone,
       {{u"re_new_phonenumber", u"13800000000"}, {u"re_code", u"123456"}},
       u"btn_next",
       "/api/v1/user/modify_sms_phonenumber",
       u"",
       false},
  };
  enum class Fault { kLate, kError, kDown };
  const struct {
    Fault fault;
    std::string text;  // the transport's
  } faults[] = {{Fault::kLate, kTimeoutText},
                {Fault::kError, "网络请求失败（500）"},
                {Fault::kDown, "无法连接服务器，请检查网络连接"}};
  ui::LanguageTable::SetText(u"STRID_REQUEST_REQUEST_FAILED", u"网络请求失败（%d）");
  ui::LanguageTable::SetText(u"STRID_REQUEST_CONNECT_ERROR", u"无法连接服务器，请检查网络连接");
  auto& timeout = const_cast<AppConstants&>(*gAppConstants).request_timeout_seconds;
  timeout = 1;
  for (const auto& f : faults) {
    if (f.fault == Fault::kDown) standin_.Stop();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + " " + f.text);
      AccountDialogBase* form = Open(c.window);
      ASSERT_NE(form, nullptr);
      Accept(form);
      Fill(form, c.edits);
      if (f.fault != Fault::kDown) {
        server().ClearFaults();
        standin::Fault fault;
        fault.kind =
            f.fault == Fault::kLate ? standin::Fault::Kind::kDelay : standin::Fault::Kind::kStatus;
        fault.path = c.path;
        fault.delay_ms = 4000;
        fault.status = 500;
        server().AddFault(fault);
      }
      PressAndServe(form, c.button);
      EXPECT_EQ(Message(form, c.label), c.mapped ? "网络可能存在问题，请检查网络" : f.text);
      EXPECT_EQ(form->CurrentPage(), 0);
      EXPECT_FALSE(form->IsLoading());
      EXPECT_EQ(Held(form, c.edits), c.edits);
      EXPECT_NE(FindForm<AccountDialogBase>(form->GetWindowId()), nullptr) << "the window stays";
      form->Close(1);
      RunUi();
      ResetCountdowns();
    }
  }
  EXPECT_TRUE(Runtime::GetInstance().GetSession()->phone_number.empty());
}

// A code asked for one target and sent with another: the service refuses it,
// the window shows the refusal and keeps its step and texts; a new code asked
// for the second target then takes the step.
TEST_F(AccountWindowsServiceTest, ACodeSentToAnotherTargetIsRefusedAndANewOneTakesTheStep) {
  struct Case {
    Win window;
    const char16_t* target_edit;
    const char16_t* code_edit;
    const char16_t* get_code;
    const char16_t* confirm;
    const char16_t* label;  // the message line, empty for the tip line
    std::u16string first;   // the target the code was asked for
    std::u16string second;  // the target it is sent with
  } cases[] = {
      {Win::kRegister, u"re_phonenumber_or_mailbox", u"re_code", u"btn_get_code", u"btn_signup",
       u"label_register_msg1", u"13700000001", u"13700000002"},
      {Win::kPassword, u"re_phonenumber_or_mailbox", u"re_code", u"btn_get_code", u"btn_next",
       u"label_password_msg1", u"13900000001", u"13900000002"},
      {Win::kUsername, u"re_phonenumber_or_mailbox", u"re_code2", u"btn_get_code2", u"btn_confirm",
       u"label_username_msg2", u"a@example.com", u"b@example.com"},
      {Win::kRemindPhone, u"re_new_phonenumber", u"re_code", u"btn_get_code", u"btn_next", u"",
       u"13800000001", u"13800000002"},
  };
  ASSERT_TRUE(server().SeedUser("fedcba9876543210fedcba9876543210", "13900000002", "secret2", "b"));
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.first));
    AccountDialogBase* form = Open(c.window);
    ASSERT_NE(form, nullptr);
    Accept(form);
    if (c.window == Win::kUsername) {
      // Step 1 on the code of the account shown, not the one signed in (whose
      // change would sign the program out).
      Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_name = u"x@y"; });
      PressAndServe(form, u"btn_get_code1");
      const std::string own = standin::LatestCode(server(), nbase::WideToUtf8(kUserName));
      ASSERT_FALSE(own.empty());
      Fill(form, {{u"re_code1", nbase::Utf8ToWide(own)}});
      PressAndServe(form, u"btn_verify");
      ASSERT_EQ(form->CurrentPage(), 1) << Text(form->GetControlText(u"label_username_msg1"));
    }
    const int page = form->CurrentPage();
    Fill(form, {{c.target_edit, c.first}});
    PressAndServe(form, c.get_code);
    const std::string code = standin::LatestCode(server(), nbase::WideToUtf8(c.first));
    ASSERT_FALSE(code.empty()) << Message(form, c.label);

    const Edits typed = {{c.target_edit, c.second}, {c.code_edit, nbase::Utf8ToWide(code)}};
    Fill(form, typed);
    PressAndServe(form, c.confirm);
    EXPECT_EQ(Message(form, c.label), "验证码错误");
    EXPECT_EQ(form->CurrentPage(), page);
    EXPECT_EQ(Held(form, typed), typed);
    EXPECT_TRUE(Runtime::GetInstance().GetSession()->phone_number.empty());

    ResetCountdowns();
    PressAndServe(form, c.get_code);
    const std::string fresh = standin::LatestCode(server(), nbase::WideToUtf8(c.second));
    ASSERT_FALSE(fresh.empty()) << Message(form, c.label);
    Fill(form, {{c.code_edit, nbase::Utf8ToWide(fresh)}});
    PressAndServe(form, c.confirm);
    if (c.window == Win::kUsername) {
      ui::Control* panel = form->FindControl(u"vbox_username_tip_success");
      EXPECT_TRUE(panel && panel->IsVisible()) << Message(form, c.label);
    } else {
      EXPECT_EQ(form->CurrentPage(), page + 1) << Message(form, c.label);
    }
    if (c.window == Win::kRemindPhone) {
      EXPECT_EQ(Runtime::GetInstance().GetSession()->phone_number, c.second);
    }
    form->Close(1);
    RunUi();
    ResetCountdowns();
  }
}

}  // namespace
}  // namespace zettrapad::test
