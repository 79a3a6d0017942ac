// The batch chain of the team note managers over a scripted transport: the
// answers pair with the elements by the local id they repeat, whatever their
// order or length, and a refused batch keeps what the ones before stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "src/module/decision/decision_manager_for_team_normal_note.h"
#include "tests/src/module/decision/business_core_fixture.h"
#include "tests/src/module/decision/scripted_team_batch.h"

namespace zettrapad::test {
namespace {

// One signed-in account with its own database; the stand-in is not asked.
class TeamNoteBatchTest : public BusinessCoreTest {
 protected:
  // The order matters: the account has to be switched first, because the path of the database to
  // open is read from the session that the switch sets up.
  void SetUp() override {
    BusinessCoreTest::SetUp();
    const std::string id = "0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(server().SeedUser(id, "13900000000", "pw", "nick"));
    Runtime& runtime = Runtime::GetInstance();
    ASSERT_TRUE(runtime.SwitchAccount(nbase::Utf8ToWide(id), u"user"));
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(Db().Open(nbase::Utf8ToWide(runtime.GetSession()->database_path), &code, &message));
    // A session id and a cleared guest flag make the account count as signed in; for a guest the
    // batch chain refuses to start.
    runtime.UpdateSession([&](RuntimeSession* s) {
      s->session_id = nbase::Utf8ToWide(server().SeedSession(id));
      s->guest = false;
    });
  }
  void TearDown() override {
    ForgetSession();
    BusinessCoreTest::TearDown();
  }
  static DataDB& Db() { return Runtime::GetInstance().data_db(); }
  static DecisionManagerForTeamNormalNote& Normal() {
    return DecisionManagerForTeamNormalNote::GetInstance();
  }
  // Records the outcome with the number of ids and keeps the map itself, so a test can check the
  // pairs and not just their count.
  IdsResultCallback IdsRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const ImportIdMap& ids) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " " +
                      std::to_string(ids.size()));
      last_ids_ = ids;
    };
  }
  // Empties the list while returning it, so the next call sees only newer answers.
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }
  static void Exec(const std::string& sql) {
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), sql), 0) << sql;
  }
  static std::vector<std::string> Rows(const std::string& sql) {
    return ndb::test::Rows(Db().db().handle(), sql);
  }

  const std::u16string team_id_ = u"team-1";
  std::vector<std::string> seen_;
  ImportIdMap last_ids_;
};

TEST_F(TeamNoteBatchTest, AnswersPairByTheLocalIdTheyRepeat) {
  TeamNotesOpsParam<TeamNormalNoteImportEntry> param{team_id_, {}};
  for (int n = 0; n < 250; ++n) {
    TeamNormalNoteImportEntry entry;
    entry.local_note_id = u"l" + nbase::Utf8ToWide(std::to_string(n));
    entry.title = u"t" + nbase::Utf8ToWide(std::to_string(n));
    param.entries.push_back(entry);
  }
  // The short answers leave 3 of 250 elements out, and the chain still reports success with the
  // 247 it stored. When the second batch is refused, 99 shows that the first batch stays and that
  // nothing after it is stored.
  const struct {
    const char* name;
    ScriptedBatchClient::Mode mode;
    const char* outcome;
    const char* stored;
  } cases[] = {
      {"reversed", ScriptedBatchClient::Mode::kReversed, "batch true 操作成功 250", "250"},
      {"short", ScriptedBatchClient::Mode::kShort, "batch true 操作成功 247", "247"},
      {"second refused", ScriptedBatchClient::Mode::kSecondRefused, "batch false 满了 99", "99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("DELETE FROM team_normal_notes");
    // The transport is a global object, so its counters and batch sizes have to be cleared before
    // each case.
    g_batch_client = {};
    g_batch_client.mode = c.mode;
    team_frame::RunBatches<ScriptedBatch>(Normal(), {IdsRec("batch")}, param, 0);
    Settle(12);
    EXPECT_EQ(Take(), std::vector<std::string>{c.outcome});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes"), std::vector<std::string>{c.stored});
    // Counts wrongly paired rows. The remote id repeats the local id before the '@' and the title
    // carries the same number: for title \"t7\" the query builds \"l7\" and compares it with what
    // precedes the '@'. One answer given to the wrong element makes the count nonzero.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes WHERE substr(remote_note_id, 1, "
                   "instr(remote_note_id, '@') - 1) != 'l' || substr(title, 2)"),
              std::vector<std::string>{"0"});
    // The same pairing, checked on the map handed to the caller.
    for (const auto& [local, remote] : last_ids_)
      EXPECT_EQ(remote.substr(0, remote.find(u'@')), local);
    // Elements without an answer must be absent from the map and not present with an empty id.
    EXPECT_EQ(last_ids_.size(), static_cast<size_t>(std::stoi(c.stored)));
    EXPECT_EQ(g_batch_client.sizes.front(), 99u);
  }
}

// Both refusals come before the transport is used, which the call count of 0 proves.
TEST_F(TeamNoteBatchTest, NothingIsSentSignedOutOrFromBeyondTheEnd) {
  TeamNotesOpsParam<TeamNormalNoteImportEntry> param{team_id_, {}};
  param.entries.resize(2);
  g_batch_client = {};
  // Index 3 with two elements is past the end. This call runs while the account is still signed
  // in, so the index is the only reason for its refusal.
  team_frame::RunBatches<ScriptedBatch>(Normal(), {IdsRec("beyond")}, param, 3);
  // Turns the account into a guest between the two calls; the second one has a valid index and
  // fails for this reason alone.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  team_frame::RunBatches<ScriptedBatch>(Normal(), {IdsRec("signed out")}, param, 0);
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"beyond false 内部错误 0", "signed out false 内部错误 0"}));
  EXPECT_EQ(g_batch_client.calls, 0);
}

}  // namespace
}  // namespace zettrapad::test
