// A picture note between two homes of one account, through the stand-in as
// scripts/service starts it and with the settings its use-local writes: the
// note made in home A arrives in home B with its picture in B's image folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/sync_client_process.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/support/free_ports.h"

namespace zettrapad::test {
namespace {

constexpr char kAccount[] = "13900000011";
constexpr char kPassword[] = "secret11";

// What |command| printed, or empty when it failed.
std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[256];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
  return pclose(pipe) == 0 ? out : std::string();
}

class PictureSyncEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ndb::test::NewProgramScratchDir().path();
    int push_port = 0;
    ASSERT_TRUE(testsupport::StartOnFreePorts([&](int port, int push) {
      port_ = port;
      push_port = push;
      service_ = "env ZP_SERVICE_BIN_DIR=" + std::string(ZP_SERVICE_BIN_DIR) +
                 " ZP_SERVICE_HOME=" + root_ + "/service ZP_SERVICE_PORT=" + std::to_string(port) +
                 " ZP_SERVICE_PUSH_PORT=" + std::to_string(push) + " " + ZP_SCRIPTS_DIR +
                 "/service ";
      return !Shell(service_ + "start").empty();
    }));
    started_ = true;
    ASSERT_EQ(Shell(service_ + "add-user " + kAccount + " " + kPassword).size(), 33u);
    for (int n = 0; n < 2; ++n) {
      const std::string config = root_ + "/home" + std::to_string(n);
      ASSERT_FALSE(Shell("XDG_CONFIG_HOME=" + config + " " + service_ + "use-local").empty());
      // The client reads the settings file of its home, as the program its own.
      const std::string home = config + "/zettrapad";
      ASSERT_TRUE(clients_[n].Start(
          std::string(ZP_BUILD_DIR) + "/tests/e2e/zettrapad_sync_client",
          {"--home", home, "--api", "https://127.0.0.1:" + std::to_string(port_), "--ca",
           root_ + "/service/tls/ca.pem", "--push-port", std::to_string(push_port)},
          home + ".stderr"))
          << "see " << home << ".stderr";
      ASSERT_EQ(Ask(n, std::string("login ") + kAccount + " " + kPassword).rfind("ok", 0), 0u);
    }
  }
  void TearDown() override {
    for (auto& client : clients_) EXPECT_EQ(client.Stop(), 0);
    if (started_) Shell(service_ + "stop");
  }

  std::string Ask(int n, const std::string& line) { return clients_[n].Ask(line); }

  std::string root_;
  std::string service_;
  int port_ = 0;
  bool started_ = false;
  SyncClientProcess clients_[2];
};

TEST_F(PictureSyncEndToEndTest, APictureNoteArrivesInTheOtherHomeWithItsPicture) {
  const std::string made = Ask(0, "create-note normal - With a picture");
  ASSERT_EQ(made.rfind("ok ", 0), 0u) << made;
  const std::string note = made.substr(3);
  ASSERT_EQ(Ask(0, "edit-picture " + note + " sunrise.png"), "ok");
  ASSERT_EQ(Ask(0, "sync"), "ok");
  // The object storage holds it: the bucket's copy is what B gets.
  const std::string objects = root_ + "/service/objects";
  EXPECT_FALSE(std::filesystem::is_empty(objects)) << "nothing was stored in " << objects;

  ASSERT_EQ(Ask(1, "sync"), "ok");
  EXPECT_EQ(Ask(1, "picture sunrise.png").rfind("ok ", 0), 0u)
      << "see " << root_ << "/home1/zettrapad.stderr";
}

}  // namespace
}  // namespace zettrapad::test
