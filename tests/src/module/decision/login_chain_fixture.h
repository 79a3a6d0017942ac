// A login taken on to the account's session, driven with the manual clock.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/time.h"
#include "kit/ui/core/language_table.h"
#include "service/endpoints/account_endpoints.h"
#include "src/module/data/note_data/default_notes.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/user_data/account_data.h"
#include "src/module/decision/account_managers.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_manager_for_login.h"
#include "src/module/decision/decision_manager_for_public_data.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/versions.h"
#include "src/module/push/push_manager.h"
#include "src/tool/password_cipher.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

using Login = DecisionManagerForLogin;

class LoginChainTest : public BusinessCoreTest {
 protected:
  void SetUp() override {
    BusinessCoreTest::SetUp();
    UseManualClock();
    RegisterAccountManagers();
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
    ASSERT_TRUE(
        server().SeedUser(kUser, "13900000001", Text(EncryptPasswordDigest(u"pw")), "nick"));
    DecisionManager::GetInstance().OpenGuestAccount();
    Run();
    events_.clear();
  }
  void TearDown() override {
    EndSession(6, 3'000'000);
    nbase::Log::SetObserverForTesting({});
    BusinessCoreTest::TearDown();
  }

  // Exchanges and the chain's pauses, moved on with the manual clock.
  void Run() { RunRounds(6, 3'000'000); }

  // A sign-in whose chain waits for the database thread's open, then goes on.
  void LogInWithDatabaseThread() {
    nbase::NumberedThread database(kDatabaseThreadNumber, "database");
    database.Start();
    LogIn(false);
    for (int i = 0; i < 3; ++i) {
      Run();
      ASSERT_TRUE(testing::DrainThread(kDatabaseThreadNumber));
    }
    Run();
    database.Stop();
  }

  // A password login whose success is handed to Logined with one step.
  void LogIn(bool remember) {
    Login::GetInstance().PasswordLogin(
        {[this, remember](bool ok, const std::u16string& msg,
                          const Login::LoginNetworkResultInfoType& r) {
          ASSERT_TRUE(ok) << Text(msg);
          Login::DoAfterLoginSuccessParam param;
          param.login_way = u"password";
          param.password = u"pw";
          param.remember_password = remember;
          param.code = r.code;
          param.user = r.user;
          param.keep_window_ids = {u"zettrapad_login_window_id"};
          param.completion_steps = {[this] { events_.push_back("step"); }};
          Login::GetInstance().Logined(param);
        }},
        {u"13900000001", u"pw", remember, false, false});
  }

  // A waiting row of the account that no rebuild can take.
  void AddUnrebuildableRow() { AddRow(u"no_such_operation", u"wait_sync", u""); }
  // A row of the account's log as an earlier run left it.
  void AddRow(const std::u16string& operation, const std::u16string& state,
              const std::u16string& why_failed) {
    auto db = std::make_unique<DataDB>(options_);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(db->Open(nbase::Utf8ToWide(MakeAccountDatabasePath(kUser16)), &code, &message));
    OperationRecord row;
    row.operation = operation;
    row.operation_state = state;
    row.why_failed = why_failed;
    row.operater = kUser16;
    ASSERT_TRUE(db->AddOperation(row));
  }

  bool Logged(const std::string& text) const {
    return std::any_of(log_.begin(), log_.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  }
  int CountLogged(const std::string& text) const {
    return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  std::vector<std::string> log_;
};

}  // namespace
}  // namespace zettrapad::test
