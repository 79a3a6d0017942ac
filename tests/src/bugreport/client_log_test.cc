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
      {"../user/x.log", false},
      {"./guest/x.log", false},
      {"8.0.5/../x.log", false},
      {"8..5/user/x.log", false},
      {".8/user/x.log", false},
      {"8./user/x.log", false},
      {"8/user/x.log", true},
      {"8.0.5/user/x y.log", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidClientLogName(c.name), c.valid) << c.name;
  }
  // Long names are refused by their length, whatever their shape, before
  // any matching (a recursive matcher ran out of stack on 40,000 characters).
  const std::string prefix = "8.0.5/user/";
  const std::string id_at_limit(kMaxClientLogNameBytes - prefix.size() - 4, 'a');
  const struct {
    std::string name;
    bool valid;
  } long_cases[] = {
      {prefix + id_at_limit + ".log", true},
      {prefix + id_at_limit + "a.log", false},
      {prefix + std::string(40000, 'a') + ".log", false},
      {std::string(40000, '8') + "/user/x.log", false},
      {"8" + std::string(40000, '.') + "/user/x.log", false},
      {[] {
         std::string version = "8";
         while (version.size() < 40000) version += ".0";
         return version + "/user/x.log";
       }(),
       false},
  };
  for (const auto& c : long_cases) {
    EXPECT_EQ(IsValidClientLogName(c.name), c.valid) << c.name.size();
  }
}

TEST(ClientLogMaskTest, SecretsAndNamedValuesBecomeStars) {
  const std::vector<std::string> secrets = {"9f8e7d6c5b4a39281706f5e4d3c2b1a0", "Short",
                                            "a/b\"c d&e"};
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"[2026-12-20 04:00:00 a.cc:1 LV_APP] 打开数据库成功\n",
       "[2026-12-20 04:00:00 a.cc:1 LV_APP] 打开数据库成功\n"},
      {"password=hunter2 next", "password=***"},
      {"?user=bob&password=hunter2&lang=zh next", "?user=bob&password=***&lang=zh next"},
      {"{\"password\":\"hun\\\"ter2\",\"user\":\"bob\"}",
       "{\"password\":\"***\",\"user\":\"bob\"}"},
      {"SessionId: 5e1f0c9a77aa", "SessionId: ***"},
      {"session_id=abc&page=2", "session_id=***&page=2"},
      {"Authorization: Bearer eyJhbGciOi.x.y\nnext line", "Authorization: ***\nnext line"},
      {"access_token = 'tok-1' done", "access_token = '***' done"},
      {"db_cipher_key: 9f8e", "db_cipher_key: ***"},
      {"密钥 9f8e7d6c5b4a39281706f5e4d3c2b1a0 已读取", "密钥 *** 已读取"},
      {"ShortShort", "******"},
      {"{\"v\":\"a\\/b\\\"c d&e\"} q=a%2Fb%22c%20d%26e", "{\"v\":\"***\"} q=***"},
      {"key is on", "key is on"},
      {"no secret here: value", "no secret here: value"},
      // Escaped and URL-encoded forms.
      {"body {\\\"password\\\":\\\"x\\\",\\\"user\\\":\\\"bob\\\"}",
       "body {\\\"password\\\":\\\"***\\\",\\\"user\\\":\\\"bob\\\"}"},
      {"q=a&token%3Dvalue%26next%3D1", "q=a&token%3D***%26next%3D1"},
      {"data=%7B%22password%22%3A%22x%22%7D", "data=%7B%22password%22%3A%22***%22%7D"},
      // The key upper-cased, base64-encoded (alone or inside more), or broken
      // over two lines.
      {"密钥 9F8E7D6C5B4A39281706F5E4D3C2B1A0 已读取", "密钥 *** 已读取"},
      {"blob OWY4ZTdkNmM1YjRhMzkyODE3MDZmNWU0ZDNjMmIxYTA= end", "blob *** end"},
      {"blob eyJrIjoiOWY4ZTdkNmM1YjRhMzkyODE3MDZmNWU0ZDNjMmIxYTAifQ== end", "blob *** end"},
      {"url YWI5ZjhlN2Q2YzViNGEzOTI4MTcwNmY1ZTRkM2MyYjFhMA end", "url *** end"},
      {"a 9f8e7d6c5b4a3928\n1706f5e4d3c2b1a0 b", "a ***\n*** b"},
      {"a 9f8e7d6c5b4a3928 \r\n  1706f5e4d3c2b1a0 b", "a ***\r\n*** b"},
      // Session ids in other places.
      {"会话ID：5e1f0c9a77aa，用户：bob", "会话ID：***，用户：bob"},
      {"Cookie: SID=abc123; lang=zh\nnext", "Cookie: ***\nnext"},
      {"SID=abc123 ok", "SID=*** ok"},
      {"{\"Session\":{\"id\":\"s-1\",\"ttl\":3},\"page\":2}", "{\"Session\":***,\"page\":2}"},
      // Passwords after a full-width colon or under a short name.
      {"密码：hunter2，下一项", "密码：***，下一项"},
      {"password：hunter2", "password：***"},
      {"pwd=a1\npasswd=a2\npass=a3\ndb_pwd=a4", "pwd=***\npasswd=***\npass=***\ndb_pwd=***"},
      {"bypass=on inside=x", "bypass=on inside=x"},
      // Other shapes of names and separators.
      {"<password>hunter2</password><user>bob</user>", "<password>***</password><user>bob</user>"},
      {"Session ID: 5e1f0c9a77aa", "Session ID: ***"},
      {"password:\n[2026-12-20 04:00:00] a.cc:2 LV_APP hunter2",
       "password:\n[2026-12-20 04:00:00] a.cc:2 LV_APP ***"},
      {"password => hunter2", "password => ***"},
      {"auth=a1 credentials=a2 code=a3 error=4", "auth=*** credentials=*** code=*** error=4"},
      {"GET https://b.oss.example.com/a.png?OSSAccessKeyId=AK1&Expires=1&Signature=x%2By%3D ok",
       "GET https://b.oss.example.com/a.png?OSSAccessKeyId=***&Expires=1&Signature=*** ok"},
      {"passphrase: correct horse battery staple\nnext", "passphrase: ***\nnext"},
      {"password: correct horse battery staple", "password: ***"},
      {"{\"pass\\u0077ord\":\"hunter2\"}", "{\"pass\\u0077ord\":\"***\"}"},
      {"data=password%253Dhunter2%2526next%253D1", "data=password%253D***%2526next%253D1"},
      // The key over two log lines, each with its prefix; its JSON, URL and
      // hex forms; a hex dump of it.
      {"[2026-12-20 04:00:00] a.cc:1 LV_APP open 9f8e7d6c5b4a3928\n"
       "[2026-12-20 04:00:00] a.cc:1 LV_APP 1706f5e4d3c2b1a0 done",
       "[2026-12-20 04:00:00] a.cc:1 LV_APP open ***\n"
       "[2026-12-20 04:00:00] a.cc:1 LV_APP *** done"},
      {"k 39663865376436633562346133393238313730366635653464336332623161 30 x", "k *** x"},
      {"00000000: 3966 3865 3764 3663 3562 3461 3339 3238  9f8e7d6c5b4a3928\n"
       "00000010: 3137 3036 6635 6534 6433 6332 6231 6130  1706f5e4d3c2b1a0\n",
       "00000000: ***\n***\n"},
      {"00000000  39 66 38 65 37 64 36 63  35 62 34 61 33 39 32 38  |9f8e7d6c5b4a3928|\n"
       "00000010  31 37 30 36 66 35 65 34  64 33 63 32 62 31 61 30  |1706f5e4d3c2b1a0|\n",
       "00000000  ***\n***\n"},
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
  fs::create_directory(folder_ + "real");
  const std::string inside = Write("real/zettranote.log", "line\n");
  fs::create_directory_symlink(folder_ + "real", folder_ + "linked");
  fs::create_hard_link(target, folder_ + "hard.log");
  std::string tail = "unchanged";
  for (const std::string name : {"link", "dir", "missing", "linked/zettranote.log",
                                 "linked/../real/zettranote.log", "hard.log", "target"}) {
    EXPECT_FALSE(ReadLogTail(folder_ + name, 100, &tail)) << name;
  }
  EXPECT_EQ(tail, "unchanged");
  EXPECT_TRUE(ReadLogTail(inside, 100, &tail));
  EXPECT_EQ(tail, "line\n");
  EXPECT_TRUE(ReadLogTail(folder_ + "./real/../real//zettranote.log", 100, &tail));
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
  request.log = u"x";
  const std::u16string long_name = u"8.0.5/user/" + std::u16string(40000, u'a') + u".log";
  for (const std::u16string& name :
       {std::u16string(u"8.0.5/user/../../x.log"), std::u16string(u"../user/x.log"),
        std::u16string(u"./guest/x.log"), long_name}) {
    request.name = name;
    ApiClient::GetInstance().Post(u"/api/v1/client_log", request, response);
    EXPECT_EQ(response.code, u"OperationFailed");
  }

  request.name = u"8.0.5/user/big.log";
  request.log = std::u16string((8u << 20) + 1, u'a');
  request.timeout = 120;
  ApiClient::GetInstance().Post(u"/api/v1/client_log", request, response);
  EXPECT_EQ(response.code, u"RequestFailed");
  const auto uploads = Uploads();
  ASSERT_EQ(uploads.size(), 5u);
  EXPECT_EQ(uploads[4].status, 413);
  EXPECT_EQ(Stored("8.0.5/user/big.log"), "<none>");
}

// The program as the main program starts it: its address and authorities come
// from the protected settings file of the user's configuration folder.
class BugReportProgramTest : public ClientLogUploadTest {
 protected:
  std::string IniPath() const { return folder_ + "config/zettrapad/protected.ini"; }
  // The settings naming the stand-in, with |secrets| as their [secrets] lines.
  void WriteSettings(const std::string& ca_file,
                     const std::string& secrets = "db_cipher_key = 77ee66dd55cc\n") {
    fs::create_directories(folder_ + "config/zettrapad");
    std::ofstream(IniPath()) << "[secrets]\n"
                             << secrets
                             << "[service]\napi_base_address = " << standin_.server().base_address()
                             << "\nca_file = " << ca_file << "\n";
  }
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + folder_ + "config",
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
  WriteSettings(standin_.ca_file());
  const std::string log = Write("zettranote.log", "key=77ee66dd55cc\nplain\n");
  EXPECT_EQ(Run({"-c", log, "8.0.5/user/u7.log"}), 0);
  EXPECT_EQ(Stored("8.0.5/user/u7.log"), "key=***\nplain\n");
}

TEST_F(BugReportProgramTest, RefusedRunsAnswerOneAndSendNothing) {
  const std::string log = Write("zettranote.log", "plain\n");
  fs::create_symlink(log, folder_ + "link.log");
  fs::create_directory(folder_ + "real");
  Write("real/zettranote.log", "plain\n");
  fs::create_directory_symlink(folder_ + "real", folder_ + "linked");
  fs::create_hard_link(Write("hard.log", "plain\n"), folder_ + "second name.log");
  std::string other_ca, cert, key, error;
  fs::create_directories(folder_ + "other");
  ASSERT_TRUE(testing::MakeStandInCertificates(folder_ + "other", standin_.options(), &other_ca,
                                               &cert, &key, &error))
      << error;
  const struct {
    const char* name;
    std::string ca_file;
    std::vector<std::string> args;
  } cases[] = {
      {"parent as the version", standin_.ca_file(), {"-c", log, "../user/x.log"}},
      {"dot as the version", standin_.ca_file(), {"-c", log, "./guest/x.log"}},
      {"parent after the version", standin_.ca_file(), {"-c", log, "8.0.5/../x.log"}},
      {"dot as the id", standin_.ca_file(), {"-c", log, "8.0.5/user/..log"}},
      {"symlinked log", standin_.ca_file(), {"-c", folder_ + "link.log", "8.0.5/user/x.log"}},
      {"log in a linked folder",
       standin_.ca_file(),
       {"-c", folder_ + "linked/zettranote.log", "8.0.5/user/x.log"}},
      {"hard-linked log", standin_.ca_file(), {"-c", folder_ + "hard.log", "8.0.5/user/x.log"}},
      {"untrusted certificate", other_ca, {"-c", log, "8.0.5/user/x.log"}},
      {"no -c", standin_.ca_file(), {log, "8.0.5/user/x.log"}},
      {"a name of 40,000 characters",
       standin_.ca_file(),
       {"-c", log, "8.0.5/user/" + std::string(40000, 'a') + ".log"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings(c.ca_file);
    EXPECT_EQ(Run(c.args), 1);
  }
  EXPECT_TRUE(Uploads().empty());
}

// The reporter reads the settings and writes nothing into them, also when
// they lack the keys the program makes for itself.
TEST_F(BugReportProgramTest, ARunLeavesTheProtectedSettingsByteIdentical) {
  const std::string log = Write("zettranote.log", "plain\n");
  for (const std::string secrets : {"db_cipher_key = 77ee66dd55cc\n", ""}) {
    SCOPED_TRACE(secrets);
    WriteSettings(standin_.ca_file(), secrets);
    std::string before;
    ASSERT_TRUE(nbase::ReadFileToString(IniPath(), &before));
    EXPECT_EQ(Run({"-c", log, "8.0.5/user/u8.log"}), 0);
    std::string after;
    ASSERT_TRUE(nbase::ReadFileToString(IniPath(), &after));
    EXPECT_EQ(after, before);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ + "config/zettrapad")) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"protected.ini"});
  }
  // Without settings none are made.
  fs::remove_all(folder_ + "config");
  EXPECT_EQ(Run({"-c", log, "8.0.5/user/u8.log"}), 1);
  EXPECT_FALSE(fs::exists(folder_ + "config"));
}

}  // namespace
}  // namespace zettrapad
