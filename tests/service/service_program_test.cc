// The stand-in as its own program: its route list, one signed call to it
// over its control routes, and its memory over many requests.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

TEST(ServiceProgramTest, ServesSignedCallsSeededOverItsControlRoutes) {
  const std::string folder = ::testing::TempDir() + "service-program-" + std::to_string(::getpid());
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  standin::StandInOptions options;
  std::string ca, cert, key, error;
  ASSERT_TRUE(testing::MakeStandInCertificates(folder, options, &ca, &cert, &key, &error)) << error;

  FILE* out = nullptr;
  pid_t pid = Spawn({kProgram, "--cert", cert, "--key", key, "--port", "0", "--control"}, &out);
  ASSERT_GT(pid, 0);
  const std::string banner = ReadLine(out);
  ASSERT_EQ(banner.rfind("listening on https://127.0.0.1:", 0), 0u) << banner;
  const std::string base = banner.substr(std::string("listening on ").size());

  auto control = [&](const std::string& path, const std::string& body) {
    HttpsExchange exchange;
    exchange.method = "POST";
    exchange.url = base + path;
    exchange.body = body;
    exchange.ca_file = ca;
    return PerformHttpsExchange(exchange);
  };
  EXPECT_EQ(control("/_standin/users", R"({"user_id":"u1","username":"a@b.c","password":"p",)"
                                       R"("nickname":"n"})")
                .status,
            200);
  HttpsOutcome session = control("/_standin/sessions", R"({"user_id":"u1"})");
  ASSERT_EQ(session.status, 200);
  const size_t start = session.body.find(":\"") + 2;
  const std::string session_id = session.body.substr(start, session.body.find('"', start) - start);

  ApiClientConfig config;
  config.base_address = base;
  config.ca_file = ca;
  ConfigureApiClient(config);
  BaseAuthRequest request;
  BaseResponse response;
  ApiClient::GetInstance().GetSignedUnchecked(nbase::Utf8ToWide(session_id), u"/api/v1/ping",
                                              request, response);
  EXPECT_EQ(response.code, kCodeOperationSuccess) << nbase::WideToUtf8(response.msg);

  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::fclose(out);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// The resident size of |pid| in KiB, from its status; -1 when unread.
int64_t ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

TEST(ServiceProgramTest, MemoryStaysFlatOverManyRequests) {
  const std::string folder = ::testing::TempDir() + "service-memory-" + std::to_string(::getpid());
  ASSERT_TRUE(std::filesystem::create_directories(folder));
  standin::StandInOptions options;
  std::string ca, cert, key, error;
  ASSERT_TRUE(testing::MakeStandInCertificates(folder, options, &ca, &cert, &key, &error)) << error;
  // A sanitizer's quarantine would hold what the program gives back.
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) env.emplace_back(*entry);
  }
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
  FILE* out = nullptr;
  pid_t pid =
      Spawn({kProgram, "--cert", cert, "--key", key, "--port", "0", "--control"}, &out, env);
  ASSERT_GT(pid, 0);
  const std::string banner = ReadLine(out);
  ASSERT_EQ(banner.rfind("listening on https://127.0.0.1:", 0), 0u) << banner;
  const std::string base = banner.substr(std::string("listening on ").size());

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
  const int64_t settled = ResidentKib(pid);
  send(1500, 1500);
  const int64_t later = ResidentKib(pid);
  ASSERT_GT(settled, 0);
  EXPECT_EQ(failed.load(), 0);
  // 1,500 bodies more would be 48 MB more kept.
  EXPECT_LT(later - settled, 24 * 1024) << settled << " KiB, then " << later << " KiB";

  HttpsExchange list;
  list.url = base + "/_standin/requests";
  list.ca_file = ca;
  const HttpsOutcome requests = PerformHttpsExchange(list);
  EXPECT_EQ(requests.status, 200);
  EXPECT_NE(requests.body.find("/not-a-path/2999"), std::string::npos);
  EXPECT_EQ(requests.body.find("/not-a-path/0\""), std::string::npos);

  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::fclose(out);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace zettrapad
