#include "src/bugreport/client_log.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/support/standin_fixture.h"

extern char** environ;

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

struct Upload {
  int status = 0;
  std::string body;
};

TEST(ClientLogNameTest, OnlyTheReportersFormIsAccepted) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"8.0.5/guest/0f3c9a2b-77e1-4c1d-9a55-1e6b2f4d8c10.log", true},
      {"8.0.5/user/a1B2_c3-D4.log", true},
      {"8.0.5/admin/x.log", false},
      {"8.0.5/user/../x.log", false},
      {"../8.0.5/user/x.log", false},
      {"8.0.5/user/a/b.log", false},
      {"8.0.5/user/x.txt", false},
      {"8.0.5/user/.log", false},
      {"/user/x.log", false},
      {"v8/user/x.log", false},
      {"8.0.5/user/x.log\n", false},
      {"8.0.5/user/x y.log", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidClientLogName(c.name), c.valid) << c.name;
  }
}

TEST(ClientLogMaskTest, SecretsAndNamedValuesBecomeStars) {
  const std::vector<std::string> secrets = {"9f8e7d6c5b4a39281706f5e4d3c2b1a0", "Short"};
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[2026-12-20 04:00:00 a.cc:1 LV_APP] 打开数据库成功\n",
       "[2026-12-20 04:00:00 a.cc:1 LV_APP] 打开数据库成功\n"},
      {"password=hunter2 next", "password=*** next"},
      {"{\"password\":\"hun\\\"ter2\",\"user\":\"bob\"}", "{\"password\":\"***\",\"user\":\"bob\"}"},
      {"SessionId: 5e1f0c9a77aa", "SessionId: ***"},
      {"session_id=abc&page=2", "session_id=***&page=2"},
      {"Authorization: Bearer eyJhbGciOi.x.y\nnext line", "Authorization: ***\nnext line"},
      {"access_token = 'tok-1' done", "access_token = '***' done"},
      {"db_cipher_key: 9f8e", "db_cipher_key: ***"},
      {"密钥 9f8e7d6c5b4a39281706f5e4d3c2b1a0 已读取", "密钥 *** 已读取"},
      {"ShortShort", "******"},
      {"key is on", "key is on"},
      {"no secret here: value", "no secret here: value"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskLogSecrets(c.in, secrets), c.out) << c.in;
  }
}

class ClientLogFilesTest : public ::testing::Test {
 protected:
  ClientLogFilesTest() {
    std::string pattern = (fs::temp_directory_path() / "zp-client-log-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern + "/" : std::string();
  }
  ~ClientLogFilesTest() override {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_ + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::string folder_;
};

TEST_F(ClientLogFilesTest, TailIsTheLastBytesFromAWholeCharacter) {
  // "日" is three bytes: a tail that starts inside one begins after it.
  const std::string path = Write("log", "x日日b");
  std::string tail;
  ASSERT_TRUE(ReadLogTail(path, 5, &tail));
  EXPECT_EQ(tail, "日b");
  ASSERT_TRUE(ReadLogTail(path, 2, &tail));
  EXPECT_EQ(tail, "b");
  ASSERT_TRUE(ReadLogTail(path, 100, &tail));
  EXPECT_EQ(tail, "x日日b");
}

TEST_F(ClientLogFilesTest, LinksFoldersAndMissingFilesAreNotRead) {
  const std::string target = Write("target", "password=1\n");
  fs::create_symlink(target, folder_ + "link");
  fs::create_directory(folder_ + "dir");
  std::string tail = "unchanged";
  EXPECT_FALSE(ReadLogTail(folder_ + "link", 100, &tail));
  EXPECT_FALSE(ReadLogTail(folder_ + "dir", 100, &tail));
  EXPECT_FALSE(ReadLogTail(folder_ + "missing", 100, &tail));
  EXPECT_EQ(tail, "unchanged");
}

TEST_F(ClientLogFilesTest, SecretsOfTheProtectedFileAreCollected) {
  const std::string ini = Write("protected.ini",
                                "[secrets]\ndb_cipher_key = 00aa11bb22cc\nlogin_key = Lk-1\n"
                                "[service]\napi_base_address = https://127.0.0.1:1\n");
  const std::vector<std::string> secrets = CollectKnownSecrets(ini);
  EXPECT_NE(std::find(secrets.begin(), secrets.end(), "00aa11bb22cc"), secrets.end());
  EXPECT_NE(std::find(secrets.begin(), secrets.end(), "Lk-1"), secrets.end());
  EXPECT_EQ(std::find(secrets.begin(), secrets.end(), "https://127.0.0.1:1"), secrets.end());
}

class ClientLogUploadTest : public ClientLogFilesTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
  }
  std::vector<Upload> Uploads() {
    std::vector<Upload> out;
    for (const standin::LoggedRequest& r : standin_.server().RequestLog()) {
      if (r.path == "/api/v1/client_log") out.push_back({r.status, r.body});
    }
    return out;
  }
  std::string Stored(const std::string& name) {
    std::vector<standin::SqlRow> rows;
    standin::StandInState& state = standin_.server().state();
    auto lock = state.Lock();
    state.Select("SELECT log FROM client_logs WHERE name = ?", {name}, &rows);
    return rows.empty() ? std::string("<none>") : rows[0][0];
  }

  testing::StandInFixture standin_;
};

TEST_F(ClientLogUploadTest, GuestAndUserLogsArriveMasked) {
  const std::string log = Write("zettranote.log",
                                "[1] 启动程序\n"
                                "[2] password_login password=hunter2\n"
                                "[3] SessionId: 5e1f0c9a77aa\n"
                                "[4] key 00aa11bb22cc\n"
                                "Authorization: Bearer eyJ.x.y\n"
                                "[5] 退出程序\n");
  const std::string masked =
      "[1] 启动程序\n"
      "[2] password_login password=***\n"
      "[3] SessionId: ***\n"
      "[4] key ***\n"
      "Authorization: ***\n"
      "[5] 退出程序\n";
  for (const std::string name : {"8.0.5/guest/0f3c9a2b-77e1.log", "8.0.5/user/u_42.log"}) {
    EXPECT_TRUE(UploadClientLog(log, name, {"00aa11bb22cc"}));
    EXPECT_EQ(Stored(name), masked) << name;
  }
}

TEST_F(ClientLogUploadTest, RefusedInputSendsNothing) {
  const std::string log = Write("zettranote.log", "line\n");
  fs::create_symlink(log, folder_ + "link.log");
  EXPECT_FALSE(UploadClientLog(folder_ + "link.log", "8.0.5/user/u.log", {}));
  EXPECT_FALSE(UploadClientLog(log, "8.0.5/user/../u.log", {}));
  EXPECT_FALSE(UploadClientLog(folder_ + "missing.log", "8.0.5/user/u.log", {}));
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(ClientLogUploadTest, TheStandInRefusesBadNamesAndTooLargeBodies) {
  PostClientLogRequest request;
  BaseResponse response;
  request.name = u"8.0.5/user/../../x.log";
  request.log = u"x";
  ApiClient::GetInstance().Post(u"/api/v1/client_log", request, response);
  EXPECT_EQ(response.code, u"OperationFailed");

  request.name = u"8.0.5/user/big.log";
  request.log = std::u16string((8u << 20) + 1, u'a');
  request.timeout = 120;
  ApiClient::GetInstance().Post(u"/api/v1/client_log", request, response);
  EXPECT_EQ(response.code, u"RequestFailed");
  const auto uploads = Uploads();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[1].status, 413);
  EXPECT_EQ(Stored("8.0.5/user/big.log"), "<none>");
}

// The program as the main program starts it: its address and authorities come
// from the protected settings file of the user's configuration folder.
class BugReportProgramTest : public ClientLogUploadTest {
 protected:
  int Run(const std::string& ca_file, const std::vector<std::string>& args) {
    const std::string config = folder_ + "config/";
    fs::create_directories(config + "zettrapad");
    std::ofstream(config + "zettrapad/protected.ini")
        << "[secrets]\ndb_cipher_key = 77ee66dd55cc\n[service]\napi_base_address = "
        << standin_.server().base_address() << "\nca_file = " << ca_file << "\n";
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + config,
                                    "XDG_DATA_HOME=" + folder_ + "data", "HOME=" + folder_};
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("ASAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0 || v.rfind("LSAN_", 0) == 0 ||
          v.rfind("PATH=", 0) == 0) {
        env.push_back(v);
      }
    }
    std::vector<std::string> argv = {ZP_BUGREPORT_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argp.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argp[0], nullptr, nullptr, argp.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
};

TEST_F(BugReportProgramTest, SendsTheLogAndAnswersZero) {
  const std::string log = Write("zettranote.log", "key=77ee66dd55cc\nplain\n");
  EXPECT_EQ(Run(standin_.ca_file(), {"-c", log, "8.0.5/user/u7.log"}), 0);
  EXPECT_EQ(Stored("8.0.5/user/u7.log"), "key=***\nplain\n");
}

TEST_F(BugReportProgramTest, UntrustedCertificateOrBadArgumentsAnswerOne) {
  const std::string log = Write("zettranote.log", "plain\n");
  std::string other_ca, cert, key, error;
  fs::create_directories(folder_ + "other");
  ASSERT_TRUE(testing::MakeStandInCertificates(folder_ + "other", standin_.options(), &other_ca,
                                               &cert, &key, &error))
      << error;
  EXPECT_EQ(Run(other_ca, {"-c", log, "8.0.5/user/u7.log"}), 1);
  EXPECT_EQ(Run(standin_.ca_file(), {"-c", log, "8.0.5/user/..log"}), 1);
  EXPECT_EQ(Run(standin_.ca_file(), {log, "8.0.5/user/u7.log"}), 1);
  EXPECT_TRUE(Uploads().empty());
  EXPECT_EQ(Stored("8.0.5/user/u7.log"), "<none>");
}

}  // namespace
}  // namespace zettrapad
