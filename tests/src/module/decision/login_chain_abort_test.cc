// A login chain that stops on the way releases the chain: a login waiting
// behind it runs, and no later login waits for good.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/src/module/decision/login_chain_fixture.h"

namespace zettrapad::test {
namespace {

class LoginChainAbortTest : public LoginChainTest {
 protected:
  static void SpoilAccountFile() {
    std::ofstream(MakeAccountDatabasePath(kUser16), std::ios::binary | std::ios::trunc)
        << std::string(8192, 'x');
  }
};

TEST_F(LoginChainAbortTest, EachStopReleasesTheChainForTheNextLogin) {
  const struct {
    const char* name;
    std::function<void()> prepare;
    const char* abort;
  } cases[] = {
      {"pending rows that do not rebuild", [this] { AddUnrebuildableRow(); },
       "abort 账号数据合并失败"},
      {"an account file that does not open", [] { SpoilAccountFile(); }, "abort 用户数据备份失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    events_.clear();
    LogIn(false);
    LogIn(false);
    Run();
    const auto aborts = std::count_if(events_.begin(), events_.end(), [&](const std::string& e) {
      return e.rfind(c.abort, 0) == 0;
    });
    std::string all;
    for (const std::string& e : events_) all += e + "\n";
    EXPECT_EQ(aborts, 2) << "the second login ran after the first stopped\n" << all;
    EXPECT_FALSE(Login::GetInstance().IsLoginChainRunning());
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "step"), 0);
    EXPECT_FALSE(Runtime::GetInstance().data_db().IsOpen());
  }
}

}  // namespace
}  // namespace zettrapad::test
