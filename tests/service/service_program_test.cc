// The stand-in as its own program: its route list, one signed call to it
// over its control routes, its memory over many requests, and the client's
// peak memory over huge answers from it, and a start on a port taken.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/api_paths.h"
#include "src/module/client/api_client.h"
#include "src/module/client/https_transport.h"
#include "tests/service/command_output.h"
#include "tests/support/standin_fixture.h"

extern char** environ;

namespace zettrapad {
namespace {

const std::string kProgram = std::string(ZP_BUILD_DIR) + "/service/zettrapad-service";

// Starts |args| with its standard output on a pipe; the pid, or -1. |env|:
// the child's environment, this one's when empty.
pid_t Spawn(std::vector<std::string> args, FILE** out, std::vector<std::string> env = {}) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(),
                  env.empty() ? environ : envp.data()) != 0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  *out = ::fdopen(fds[0], "r");
  return pid;
}

std::string ReadLine(FILE* in) {
  char line[512] = {0};
  if (std::fgets(line, sizeof(line), in) == nullptr) return {};
  std::string text = line;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(ServiceProgramTest, ListsOneRoutePerPath) {
  FILE* out = nullptr;
  pid_t pid = Spawn({kProgram, "--list-routes"}, &out);
  ASSERT_GT(pid, 0);
  std::vector<std::string> routes;
  for (std::string line = ReadLine(out); !line.empty(); line = ReadLine(out))
    routes.push_back(line);
  std::fclose(out);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::set<std::string> expected;
  for (const ApiPathEntry& entry : ApiPathTable()) {
    expected.insert((entry.method == HttpMethod::kPost ? "POST " : "GET ") +
                    nbase::WideToUtf8(entry.path));
  }
  EXPECT_EQ(std::set<std::string>(routes.begin(), routes.end()), expected);
  EXPECT_EQ(routes.size(), expected.size());
  EXPECT_TRUE(expected.count("GET /api/v1/ping"));
}

// A field of /proc/<process>/status in KiB ("VmHWM", "VmRSS"; |process| a
// pid or "self"); -1 when unread.
int64_t StatusKib(const std::string& process, const std::string& field) {
  std::ifstream status("/proc/" + process + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  }
  return -1;
}

// The stand-in program on a free port with its control routes, its
// certificates in a folder of its own; stopped and removed at the end.
class RunningStandIn {
 public:
  explicit RunningStandIn(const std::string& name, std::vector<std::string> env = {})
      : folder_(::testing::TempDir() + name + "-" + std::to_string(::getpid())) {
    std::filesystem::create_directories(folder_);
    standin::StandInOptions options;
    std::string cert, key, error;
    if (!testing::MakeStandInCertificates(folder_, options, &ca_, &cert, &key, &error)) {
      ADD_FAILURE() << error;
      return;
    }
    pid_ = Spawn({kProgram, "--cert", cert, "--key", key, "--port", "0", "--control"}, &out_,
                 std::move(env));
    const std::string banner = pid_ > 0 ? ReadLine(out_) : std::string();
    if (banner.rfind("listening on https://127.0.0.1:", 0) != 0) {
      ADD_FAILURE() << banner;
      return;
    }
    base_ = banner.substr(std::string("listening on ").size());
  }
  ~RunningStandIn() {
    Stop();
    if (out_) std::fclose(out_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // Ends it with SIGTERM; its exit status, -1 when it did not exit.
  int Stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool ok() const { return !base_.empty(); }
  pid_t pid() const { return pid_; }
  const std::string& base() const { return base_; }
  const std::string& ca() const { return ca_; }
  HttpsOutcome Control(const std::string& path, const std::string& body) const {
    HttpsExchange exchange;
    exchange.method = "POST";
    exchange.url = base_ + path;
    exchange.headers = {{"Content-Type", "application/json"}};
    exchange.body = body;
    exchange.ca_file = ca_;
    return PerformHttpsExchange(exchange);
  }

 private:
  std::string folder_;
  std::string ca_;
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  std::string base_;
};

// A port another program holds: the start fails naming the port and the
// system's reason, for the API's port and for the push port.
TEST(ServiceProgramTest, APortThatCannotBeBoundIsNamedWithTheReason) {
  const std::string folder = ::testing::TempDir() + "service-bind-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  standin::StandInOptions options;
  std::string ca, cert, key, error;
  ASSERT_TRUE(testing::MakeStandInCertificates(folder, options, &ca, &cert, &key, &error)) << error;
  // A listening socket on a free port of loopback, without SO_REUSEADDR.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(::listen(held, 1), 0);
  socklen_t size = sizeof(address);
  ::getsockname(held, reinterpret_cast<sockaddr*>(&address), &size);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const struct {
    const char* option;
    const char* says;
  } cases[] = {{"--port", "cannot bind the API port "},
               {"--push-port", "cannot bind the push port "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string other = std::string(c.option) == "--port" ? "--push-port" : "--port";
    const std::string command = kProgram + " --cert " + cert + " --key " + key +
                                " --host 127.0.0.1 " + c.option + " " + port + " " + other +
                                " 0 2>&1";
    const test::CommandOutput run = test::RunCommand(command);
    ASSERT_TRUE(run.started);
    const std::string& text = run.text;
    const int status = run.status;
    EXPECT_NE(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find(std::string(c.says) + port + " on 127.0.0.1: Address already in use"),
              std::string::npos)
        << text;
  }
  ::close(held);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

TEST(ServiceProgramTest, ServesSignedCallsSeededOverItsControlRoutes) {
  RunningStandIn standin("service-program");
  ASSERT_TRUE(standin.ok());
  EXPECT_EQ(standin
                .Control("/_standin/users", R"({"user_id":"u1","username":"a@b.c","password":"p",)"
                                            R"("nickname":"n"})")
                .status,
            200);
  HttpsOutcome session = standin.Control("/_standin/sessions", R"({"user_id":"u1"})");
  ASSERT_EQ(session.status, 200);
  const size_t start = session.body.find(":\"") + 2;
  const std::string session_id = session.body.substr(start, session.body.find('"', start) - start);

  ApiClientConfig config;
  config.base_address = standin.base();
  config.ca_file = standin.ca();
  ConfigureApiClient(config);
  BaseAuthRequest request;
  BaseResponse response;
  ApiClient::GetInstance().GetSignedUnchecked(nbase::Utf8ToWide(session_id), u"/api/v1/ping",
                                              request, response);
  EXPECT_EQ(response.code, kCodeOperationSuccess) << nbase::WideToUtf8(response.msg);
  // Ends as SIGTERM asks.
  EXPECT_EQ(standin.Stop(), 0);
}

// This environment without the sanitizer's quarantine, which keeps a while
// what a program lets go of (and so would count in its peak).
std::vector<std::string> EnvironmentWithoutQuarantine(std::vector<std::string> extra = {}) {
  std::vector<std::string> env = std::move(extra);
  for (char** entry = environ; *entry; ++entry) {
    if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*entry);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
  return env;
}

// The client's side of the next test, in a process of its own that it starts:
// one call to the stand-in it names, and the growth of its peak.
TEST(ServiceProgramTest, HugeAnswerClientPeak) {
  const char* base = std::getenv("ZP_HUGE_ANSWER_BASE");
  const char* ca = std::getenv("ZP_HUGE_ANSWER_CA");
  if (base == nullptr || ca == nullptr) GTEST_SKIP() << "started by HugeAnswersAreRefused...";
  ApiClientConfig config;
  config.base_address = base;
  config.ca_file = ca;
  ConfigureApiClient(config);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again here
  const int64_t before = StatusKib("self", "VmRSS");
  BaseRequest request;
  BaseResponse response;
  ApiClient::GetInstance().Get(u"/api/v1/calendar", request, response);
  std::printf("\nclient peak growth %lld KiB, code %s\n",
              static_cast<long long>(StatusKib("self", "VmHWM") - before),
              nbase::WideToUtf8(response.code).c_str());
}

// Answers of 80 MB and 1 GB, with their length declared and in chunks, made
// by the stand-in as it sends them: each is refused, and the client never
// holds more than the bound and what growing to it took.
TEST(ServiceProgramTest, HugeAnswersAreRefusedWithTheClientsPeakNearTheBound) {
  RunningStandIn standin("service-huge");
  ASSERT_TRUE(standin.ok());
  char self[4096] = {0};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const struct {
    const char* name;
    const char* bytes;
    const char* length;
  } cases[] = {
      {"80 MB", "80000000", "declared"},
      {"80 MB in chunks", "80000000", "none"},
      {"1 GB", "1000000000", "declared"},
      {"1 GB in chunks", "1000000000", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = std::string(R"({"kind":"huge","path":"/api/v1/calendar","bytes":)") +
                              c.bytes + R"(,"length":")" + c.length + R"("})";
    ASSERT_EQ(standin.Control("/_standin/faults", fault).status, 200);
    FILE* out = nullptr;
    const pid_t client =
        Spawn({self, "--gtest_filter=ServiceProgramTest.HugeAnswerClientPeak"}, &out,
              EnvironmentWithoutQuarantine(
                  {"ZP_HUGE_ANSWER_BASE=" + standin.base(), "ZP_HUGE_ANSWER_CA=" + standin.ca()}));
    ASSERT_GT(client, 0);
    long long growth = -1;
    char code[64] = {0};
    for (std::string line = ReadLine(out); !std::feof(out) || !line.empty(); line = ReadLine(out)) {
      std::sscanf(line.c_str(), "client peak growth %lld KiB, code %63s", &growth, code);
    }
    std::fclose(out);
    int status = 0;
    ::waitpid(client, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_STREQ(code, "ParseError");
    std::printf("%s: client peak growth %lld KiB\n", c.name, growth);
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, 2 * static_cast<long long>(kMaxAnswerBytes >> 10)) << growth << " KiB";
  }
}

TEST(ServiceProgramTest, MemoryStaysFlatOverManyRequests) {
  RunningStandIn standin("service-memory", EnvironmentWithoutQuarantine());
  ASSERT_TRUE(standin.ok());
  const std::string& base = standin.base();
  const std::string& ca = standin.ca();
  const pid_t pid = standin.pid();

  // Requests as a busy run sends them: many clients, each body kept in the log.
  std::atomic<int> failed{0};
  const auto send = [&](int first, int count) {
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
      clients.emplace_back([&, c] {
        for (int n = first + c; n < first + count; n += 8) {
          HttpsExchange exchange;
          exchange.method = "POST";
          exchange.url = base + "/not-a-path/" + std::to_string(n);
          exchange.headers = {{"Content-Type", "application/json"}};
          exchange.body = std::string(32 * 1024, ' ');
          exchange.ca_file = ca;
          const HttpsOutcome outcome = PerformHttpsExchange(exchange);
          if (outcome.status != 404 && failed.fetch_add(1) == 0) {
            ADD_FAILURE() << outcome.curl_code << " " << outcome.error << " " << outcome.status;
          }
        }
      });
    }
    for (std::thread& client : clients) client.join();
  };
  send(0, 1500);
  const int64_t settled = StatusKib(std::to_string(pid), "VmRSS");
  send(1500, 1500);
  const int64_t later = StatusKib(std::to_string(pid), "VmRSS");
  ASSERT_GT(settled, 0);
  EXPECT_EQ(failed.load(), 0);
  // 1,500 bodies more would be 48 MB more kept.
  EXPECT_LT(later - settled, 24 * 1024) << settled << " KiB, then " << later << " KiB";

  const HttpsOutcome requests = standin.Control("/_standin/requests", "{}");
  EXPECT_EQ(requests.status, 200);
  EXPECT_NE(requests.body.find("/not-a-path/2999"), std::string::npos);
  EXPECT_EQ(requests.body.find("/not-a-path/0\""), std::string::npos);
}

}  // namespace
}  // namespace zettrapad
