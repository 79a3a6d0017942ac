// The fixture of the limit-check tests: the data-layer fixture with prompt
// hooks that record what they were asked to show, contexts whose texts are
// recorded, and teams stored with the user's role.
#pragma once

#include <string>
#include <vector>

#include "src/module/data/limit_data/limit_data.h"
#include "src/module/data/limit_data/team_rights.h"
#include "tests/src/module/data/todo_item_fixture.h"

namespace zettrapad::test {

class RecordingPromptHooks : public LimitPromptHooks {
 public:
  explicit RecordingPromptHooks(std::vector<std::string>* prompts) : prompts_(prompts) {}
  void ShowLoginPrompt(HMONITOR monitor, const std::u16string& reason) override {
    prompts_->push_back("login " + Where(monitor) + Text(reason));
  }
  void ShowTeamPrivilegePrompt(HMONITOR monitor, const std::u16string& required_role,
                               const std::u16string& user_role,
                               const std::u16string& team_id) override {
    prompts_->push_back("privilege " + Where(monitor) + Text(required_role) + " " +
                        Text(user_role) + " " + Text(team_id));
  }

 private:
  static std::string Where(HMONITOR monitor) { return monitor == nullptr ? "" : "@monitor "; }
  std::vector<std::string>* prompts_;
};

class LimitTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    SetLimitPromptHooks(&prompt_hooks_);
  }
  void TearDown() override {
    SetLimitPromptHooks(nullptr);
    TodoItemTest::TearDown();
  }

  // Prompts on, on a monitor of its own; texts go to messages_.
  LimitMessageContext Loud() {
    LimitMessageContext context;
    context.show_prompts = true;
    context.monitor = reinterpret_cast<HMONITOR>(&monitor_);
    context.on_message = [this](const std::u16string& text) { messages_.push_back(Text(text)); };
    return context;
  }
  // No prompts; texts still go to messages_.
  LimitMessageContext Quiet() {
    LimitMessageContext context = Loud();
    context.show_prompts = false;
    return context;
  }

  // Runs the UI thread and hands back (and forgets) what was reported.
  std::vector<std::string> Reported() {
    RunUi();
    std::vector<std::string> out = messages_;
    out.insert(out.end(), prompts_.begin(), prompts_.end());
    messages_.clear();
    prompts_.clear();
    return out;
  }

  // Adds |count| copies of the row of |table| whose |key| is |seed|, keyed
  // "<prefix>1" and on, in one transaction, and removes the seed.
  static void CloneRow(const std::string& table, const std::string& key, const std::string& seed,
                       const std::string& prefix, int count) {
    std::string sql = "BEGIN; CREATE TEMP TABLE seed AS SELECT * FROM " + table + " WHERE " + key +
                      "='" + seed + "'; ";
    for (int i = 1; i <= count; ++i) {
      sql += "UPDATE seed SET " + key + "='" + prefix + std::to_string(i) + "'; INSERT INTO " +
             table + " SELECT * FROM seed; ";
    }
    Exec(sql + "DROP TABLE seed; DELETE FROM " + table + " WHERE " + key + "='" + seed +
         "'; COMMIT;");
  }

  static void StoreTeamWithRole(const std::u16string& team_id, const std::u16string& role) {
    TeamRecord team;
    team.team_id = team_id;
    team.team_name = u"团队" + team_id;
    team.my_team_role = role;
    ASSERT_TRUE(Db().InsertTeam({team}));
  }

  std::vector<std::string> messages_;
  std::vector<std::string> prompts_;
  RecordingPromptHooks prompt_hooks_{&prompts_};
  int monitor_ = 0;
};

}  // namespace zettrapad::test
