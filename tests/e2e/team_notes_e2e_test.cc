// Team notes between two headless clients and the stand-in: the team's
// creator A and its manager B. What A does reaches B, B takes a note for
// itself, loses its role and is refused; failed exchanges leave one truth.
#include <gtest/gtest.h>

#include <filesystem>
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
namespace {

constexpr const char* kUsers[] = {"0123456789abcdef0123456789abcdef",
                                  "fedcba9876543210fedcba9876543210"};
constexpr const char* kNames[] = {"13900000001", "13900000002"};
constexpr char kNetwork[] = "未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";

struct TeamRow {
  std::string kind, remote, title, folder, note;
  int64_t top_at = 0;
  bool deleted = false;
};

std::string Str(const JsonValue& row, const char16_t* key) {
  return nbase::WideToUtf8(GetJsonStringOrDefault(row, key, u""));
}

// The team-dump line's notes and items.
std::vector<TeamRow> Parse(const std::string& line, const char16_t* list) {
  std::vector<TeamRow> rows;
  JsonDocument json;
  const JsonValue* array = nullptr;
  if (!ParseJsonUtf8(line, json) || !GetJsonArray(json, list, &array)) return rows;
  for (const JsonValue& row : array->GetArray()) {
    rows.push_back({Str(row, u"kind"), Str(row, u"remote"), Str(row, u"title"), Str(row, u"folder"),
                    Str(row, u"note"), GetJsonInt64Or(row, u"top_at", 0),
                    GetJsonInt64Or(row, u"deleted", 0) != 0});
  }
  return rows;
}

class TeamNotesEndToEndTest : public ::testing::Test {
 protected:
  // The clients' secrets, so the stand-in's password digest is the one they send.
  static void SetUpTestSuite() {
    static const ndb::test::ScratchDir* dir = &ndb::test::NewProgramScratchDir();
    ASSERT_TRUE(InitConstantsWithSecrets(dir->path()));
  }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    for (int n = 0; n < 2; ++n) {
      ASSERT_TRUE(standin_.server().SeedUser(
          kUsers[n], kNames[n], nbase::WideToUtf8(EncryptPasswordDigest(u"pw")), "nick"));
      const std::string home = standin_.folder() + "/client" + std::to_string(n);
      ASSERT_TRUE(clients_[n].Start(
          ZP_BUILD_DIR "/tests/e2e/zettrapad_sync_client",
          {"--home", home, "--api", standin_.server().base_address(), "--ca", standin_.ca_file(),
           "--push-port", std::to_string(standin_.server().push_port())},
          home + ".stderr"))
          << "see " << home << ".stderr";
      ASSERT_EQ(Ask(n, std::string("login ") + kNames[n] + " pw").rfind("ok", 0), 0u);
    }
  }
  void TearDown() override {
    for (auto& client : clients_) EXPECT_EQ(client.Stop(), 0);
    standin_.Stop();
  }

  std::string Ask(int n, const std::string& line) { return clients_[n].Ask(line); }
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

TEST_F(TeamNotesEndToEndTest, ChangesReachTheOtherMemberAndRefusalsLeaveOneTruth) {
  const std::string created = Ask(0, "create-team T");
  ASSERT_EQ(created.rfind("ok ", 0), 0u) << created;
  const std::string team = created.substr(3, created.find(' ', 3) - 3);
  const std::string code = created.substr(created.rfind(' ') + 1);
  ASSERT_EQ(Ask(1, "join-team " + code), "ok " + team);
  SetRole(kUsers[1], "team_manager");
  standin::StoredFolder folder;
  folder.user_id = kUsers[0];
  folder.team_id = team;
  folder.folder_name = "F";
  folder.create_at = folder.fold_at = 1;
  {
    auto lock = standin_.server().state().Lock();
    ASSERT_TRUE(standin::InsertFolder(standin_.server().state(), folder, 1));
  }
  ASSERT_EQ(Ask(0, "sync"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");

  // A makes a remind note with two items, renames, pins and files it, and
  // deletes one item.
  const std::string note = Made(0, "team-create-note remind " + team + " - R");
  const std::string one = Made(0, "team-create-item remind " + note + " one");
  Made(0, "team-create-item remind " + note + " two");
  EXPECT_EQ(Ask(0, "team-rename-note remind " + note + " R2"), "ok");
  EXPECT_EQ(Ask(0, "team-pin-note remind " + note), "ok");
  EXPECT_EQ(Ask(0, "team-move-note remind " + note + " " + folder.folder_id), "ok");
  EXPECT_EQ(Ask(0, "team-delete-item remind " + one), "ok");

  ASSERT_EQ(Ask(1, "sync"), "ok");
  const std::vector<TeamRow> seen = Live(Notes(1));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].remote, note);
  EXPECT_EQ(seen[0].title, "R2");
  EXPECT_GT(seen[0].top_at, 0);
  EXPECT_EQ(seen[0].folder, folder.folder_id);
  EXPECT_EQ(Live(Items(1)).size(), 1u);

  // B makes it its own: it leaves the team for both.
  const std::string mine = Ask(1, "team-to-private remind " + note);
  EXPECT_EQ(mine.rfind("ok ", 0), 0u) << mine;
  EXPECT_TRUE(Live(Notes(1)).empty());
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_TRUE(Live(Notes(0)).empty());

  // Demoted, B is refused with the service's words.
  const std::string second = Made(0, "team-create-note normal " + team + " - N");
  ASSERT_EQ(Ask(1, "sync"), "ok");
  SetRole(kUsers[1], "team_member");
  EXPECT_EQ(Ask(1, "team-rename-note normal " + second + " B"), "error \"权限不足\"");
  EXPECT_EQ(Live(Notes(1)).at(0).title, "N");

  // HTTP 500 and a time-out: the network text, nothing written here.
  standin::Fault status;
  status.kind = standin::Fault::Kind::kStatus;
  status.path = "/api/v1/team/common_note/modify_title";
  standin_.server().AddFault(status);
  EXPECT_EQ(Ask(0, "team-rename-note normal " + second + " X"),
            std::string("error \"") + kNetwork + "\"");
  standin::Fault slow;
  slow.kind = standin::Fault::Kind::kDelay;
  slow.path = status.path;
  slow.after_handler = true;
  slow.delay_ms = 32'000;
  standin_.server().AddFault(slow);
  EXPECT_EQ(Ask(0, "team-rename-note normal " + second + " Y"),
            std::string("error \"") + kNetwork + "\"");
  EXPECT_EQ(Live(Notes(0)).at(0).title, "N");
  // The service applied the slow one: the download brings it.
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_EQ(Live(Notes(0)).at(0).title, "Y");

  // A create whose answer is lost after it was applied arrives once by download.
  standin::Fault lost;
  lost.kind = standin::Fault::Kind::kDrop;
  lost.path = "/api/v1/team/common_note/create";
  lost.after_handler = true;
  standin_.server().AddFault(lost);
  EXPECT_EQ(Ask(0, "team-create-note normal " + team + " - Lost").rfind("error", 0), 0u);
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_EQ(ServiceNotes(team), 2);
  EXPECT_EQ(Live(Notes(0)).size(), 2u);

  // A create delivered twice makes one note.
  standin::Fault twice;
  twice.kind = standin::Fault::Kind::kDuplicate;
  twice.path = "/api/v1/team/common_note/create";
  standin_.server().AddFault(twice);
  Made(0, "team-create-note normal " + team + " - Twice");
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_EQ(ServiceNotes(team), 3);
  EXPECT_EQ(Live(Notes(0)).size(), 3u);
}

}  // namespace
}  // namespace zettrapad::test
