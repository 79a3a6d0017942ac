// The calls of the account windows (sign-up, password reset, account name,
// device name) against the stand-in when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/ui/core/language_table.h"
#include "src/module/decision/decision_manager_for_other.h"
#include "src/module/decision/decision_manager_for_user.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {
namespace {

using AccountWindowCallsTest = BusinessCoreTest;

// The account windows' calls when the service answers 500 or is down: the
// sign-up check and verification and the code requests report that the
// network may be at fault; the password, account-name and device steps pass
// the transport's text as it came.
TEST_F(AccountWindowCallsTest, OnAFailingService) {
  ui::LanguageTable::LoadFromText(
      "STRID_REQUEST_CONNECT_ERROR=connect\n"
      "STRID_REQUEST_REQUEST_FAILED=failed %d\n");
  ASSERT_TRUE(server().SeedUser(kUser, "13900000001", "pw", "nick"));
  const std::u16string session = nbase::Utf8ToWide(server().SeedSession(kUser));
  Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) { s->session_id = session; });
  std::vector<std::string> seen;
  auto said = [&seen](const char* name) {
    return [&seen, name](bool ok, const std::u16string& message) {
      seen.push_back(std::string(name) + (ok ? " true " : " false ") + Text(message));
    };
  };
  auto verified = [&seen](const char* name) {
    return [&seen, name](bool ok, const std::u16string& message, const std::u16string&) {
      seen.push_back(std::string(name) + (ok ? " true " : " false ") + Text(message));
    };
  };
  DecisionManagerForOther& other = DecisionManagerForOther::GetInstance();
  auto run = [&] {
    seen.clear();
    other.CheckUsername({said("check")}, u"13900000009");
    other.SendCode({[&seen](bool ok, const std::u16string& message, bool network) {
                     seen.push_back(std::string("code") + (ok ? " true " : " false ") +
                                    Text(message) + (network ? " network" : ""));
                   }},
                   u"13900000001");
    other.SignupVerify({verified("signup")}, u"13900000009", u"111111");
    other.PasswordModificationVerify({verified("reset")}, u"13900000001", u"111111");
    other.PasswordModificationSetPassword({said("reset set")}, session, u"newpass1");
    other.UsernameModificationVerify({verified("rename")}, u"13900000001", u"111111");
    other.UsernameModificationSetUsername({said("rename set")}, u"13900000008", u"111111", session);
    DecisionManagerForUser::GetInstance().RenameLoginDevice({said("device")}, u"d1", u"name");
    Settle();
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  const auto expected = [](const std::string& as_it_came) {
    const std::string network = "网络可能存在问题，请检查网络";
    std::vector<std::string> out = {
        "check false " + network,         "code false " + network + " network",
        "device false " + as_it_came,     "rename false " + as_it_came,
        "rename set false " + as_it_came, "reset false " + as_it_came,
        "reset set false " + as_it_came,  "signup false " + network};
    std::sort(out.begin(), out.end());
    return out;
  };
  standin::Fault failed;
  failed.count = 8;
  server().AddFault(failed);
  EXPECT_EQ(run(), expected("failed 500"));
  standin_.Stop();
  EXPECT_EQ(run(), expected("connect"));
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->session_id.clear(); });
}

}  // namespace
}  // namespace zettrapad::test
