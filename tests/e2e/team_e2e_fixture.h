// Two headless clients of one team against the stand-in, each a process of
// its own signed in as its user: the team's creator (0) and a second member
// (1). Commands go to a client by number; team-dump lines are read back as rows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "service/endpoints/note_store.h"
#include "src/tool/password_cipher.h"
#include "src/utils/json_accessors.h"
#include "tests/e2e/sync_client_process.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/support/secret_constants.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {

constexpr const char* kUsers[] = {"0123456789abcdef0123456789abcdef",
                                  "fedcba9876543210fedcba9876543210"};
constexpr const char* kNames[] = {"13900000001", "13900000002"};
constexpr char kNetwork[] = "未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";

struct TeamRow {
  std::string kind, remote, title, folder, note;
  int64_t top_at = 0;
  bool deleted = false;
  // Items: the body, and for to-do items whether done and the day the repeat stands at.
  std::string body;
  bool done = false;
  std::string at;
};

inline std::string Str(const JsonValue& row, const char16_t* key) {
  return nbase::WideToUtf8(GetJsonStringOrDefault(row, key, u""));
}

// The team-dump line's notes and items.
inline std::vector<TeamRow> Parse(const std::string& line, const char16_t* list) {
  std::vector<TeamRow> rows;
  JsonDocument json;
  const JsonValue* array = nullptr;
  if (!ParseJsonUtf8(line, json) || !GetJsonArray(json, list, &array)) return rows;
  for (const JsonValue& row : array->GetArray()) {
    rows.push_back({Str(row, u"kind"), Str(row, u"remote"), Str(row, u"title"), Str(row, u"folder"),
                    Str(row, u"note"), GetJsonInt64Or(row, u"top_at", 0),
                    GetJsonInt64Or(row, u"deleted", 0) != 0, Str(row, u"body"),
                    GetJsonInt64Or(row, u"done", 0) != 0, Str(row, u"at")});
  }
  return rows;
}

// The rows of a query, as the "rows" and "balloons" commands give them.
inline std::vector<std::string> ParseRows(const std::string& answer) {
  std::vector<std::string> rows;
  JsonDocument json;
  const JsonValue* array = nullptr;
  if (!ParseJsonUtf8(answer, json) || !GetJsonArray(json, u"rows", &array)) return rows;
  for (const JsonValue& row : array->GetArray()) {
    if (row.IsString()) rows.push_back(nbase::WideToUtf8(row.GetString()));
  }
  return rows;
}

inline bool AnyHas(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

class TeamEndToEndTest : public ::testing::Test {
 protected:
  // The clients' secrets, so the stand-in's password digest is the one they send.
  static void SetUpTestSuite() {
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    // Once a process, which may run more than one suite.
    static const bool ready = InitConstantsWithSecrets(dir->path());
    ASSERT_TRUE(ready);
  }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    for (int n = 0; n < 2; ++n) {
      ASSERT_TRUE(standin_.server().SeedUser(
          kUsers[n], kNames[n], nbase::WideToUtf8(EncryptPasswordDigest(u"pw")), "nick"));
    }
    for (int n = 0; n < 2; ++n) ASSERT_NO_FATAL_FAILURE(StartAndSignIn(n));
    AwaitPushRegistered();
  }
  // Starts client |n| on its data folder (again after a kill: |log| names its
  // standard error's file) and signs it in.
  void StartAndSignIn(int n, const std::string& log = ".stderr") {
    const std::string home = standin_.folder() + "/client" + std::to_string(n);
    ASSERT_TRUE(clients_[n].Start(
        std::string(ZP_BUILD_DIR) + "/tests/e2e/zettrapad_sync_client",
        {"--home", home, "--api", standin_.server().base_address(), "--ca", standin_.ca_file(),
         "--push-port", std::to_string(standin_.server().push_port())},
        home + log))
        << "see " << home << log;
    BeforeSignIn(n);
    ASSERT_EQ(Ask(n, std::string("login ") + kNames[AccountOf(n)] + " pw").rfind("ok", 0), 0u);
  }
  // A change reaches a client by push only once its channel has registered,
  // which its loop does on its one-second dispatch after the connection is up.
  // A client runs only while it answers, and a sign-in whose sync takes no
  // second of its clock may end before that: both run until they have.
  void AwaitPushRegistered() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (standin_.server().push().registered_count() < 2) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "a push channel did not register";
      for (int n = 0; n < 2; ++n) ASSERT_EQ(Ask(n, "wait 100"), "ok");
    }
  }
  // What client |n|'s guest does before it signs in.
  virtual void BeforeSignIn(int) {}
  // The user client |n| signs in as: each its own, or one account on two
  // computers.
  virtual int AccountOf(int n) const { return n; }
  void TearDown() override {
    for (auto& client : clients_) EXPECT_EQ(client.Stop(), 0);
    standin_.Stop();
  }

  // A team made by 0 and joined by 1 as a manager; its id.
  std::string TeamWithManager() {
    const std::string created = Ask(0, "create-team T");
    EXPECT_EQ(created.rfind("ok ", 0), 0u) << created;
    const std::string team = created.substr(3, created.find(' ', 3) - 3);
    const std::string code = created.substr(created.rfind(' ') + 1);
    EXPECT_EQ(Ask(1, "join-team " + code), "ok " + team);
    SetRole(kUsers[1], "team_manager");
    return team;
  }
  void AddFault(standin::Fault::Kind kind, const std::string& path, bool after_handler,
                int delay_ms = 0) {
    standin::Fault fault;
    fault.kind = kind;
    fault.path = path;
    fault.after_handler = after_handler;
    fault.delay_ms = delay_ms;
    standin_.server().AddFault(fault);
  }

  std::string Ask(int n, const std::string& line) { return clients_[n].Ask(line); }
  // Lets client |n| run without asking it to sync, so only what the push
  // channel starts reaches it, until |seen| holds; false after two minutes of
  // the client's own clock, which runs only while it waits: a loaded machine
  // that starves it does not shorten what it is given.
  bool Await(int n, const std::function<bool()>& seen) {
    constexpr int kStepMs = 200;
    for (int waited = 0; !seen(); waited += kStepMs) {
      if (waited >= 120'000) return false;
      if (Ask(n, "wait " + std::to_string(kStepMs)) != "ok") return false;
    }
    return true;
  }
  // Lets both clients run side by side, neither asked to sync, until
  // |settled| holds; false once their clocks passed |seconds| first.
  bool SettlesWithin(int seconds, const std::function<bool()>& settled) {
    constexpr int kStepMs = 250;
    for (int waited = 0;; waited += kStepMs) {
      if (settled()) return true;
      if (waited >= seconds * 1000) return false;
      if (!RunBoth(kStepMs)) return false;
    }
  }
  // Both clients run |milliseconds| of their clocks side by side; false
  // when one did not answer "ok".
  bool RunBoth(int milliseconds) {
    for (auto& client : clients_) {
      if (!client.Send("wait " + std::to_string(milliseconds))) return false;
    }
    bool ok = true;
    for (auto& client : clients_) ok = client.Read() == "ok" && ok;
    return ok;
  }
  // The id an "ok ID ..." answer carries.
  std::string Made(int n, const std::string& line) {
    const std::string answer = Ask(n, line);
    EXPECT_EQ(answer.rfind("ok ", 0), 0u) << line << ": " << answer;
    const std::string rest = answer.size() > 3 ? answer.substr(3) : "";
    return rest.substr(0, rest.find(' '));
  }
  std::vector<TeamRow> Notes(int n) { return Parse(Ask(n, "team-dump"), u"notes"); }
  std::vector<TeamRow> Items(int n) { return Parse(Ask(n, "team-dump"), u"items"); }
  static std::vector<TeamRow> Live(std::vector<TeamRow> rows) {
    std::erase_if(rows, [](const TeamRow& r) { return r.deleted; });
    return rows;
  }
  void SetRole(const char* user, const char* role) {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Exec("UPDATE crews SET team_role=? WHERE user_id=?",
                                   {std::string(role), std::string(user)});
  }
  // The team's live notes on the service.
  int ServiceNotes(const std::string& team) {
    std::vector<standin::SqlRow> rows;
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select("SELECT COUNT(*) FROM notes WHERE delete_at=0 AND team_id=?",
                                     {team}, &rows);
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
  }

  testing::StandInFixture standin_;
  SyncClientProcess clients_[2];
};

}  // namespace zettrapad::test
