// The older version's offline changes: every pending row becomes one
// operation-log entry in old id order, with its old state; rows a change
// needs nothing of, and rows of notes or items the conversion dropped, give
// none; rows of a kind or name it does not know stay in the old table.
#include <set>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/operation/note_define.h"
#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace operation_rows {

using Value = LegacyDbBuilder::Value;

Value S(const std::string& text) { return Value(text); }
Value N(int64_t number) { return Value(number); }

struct Info {
  int type;
  std::string id;
  int opr;
};

std::string Infos(const std::vector<Info>& list) {
  std::string out = R"({"opr_infos":[)";
  for (size_t i = 0; i < list.size(); ++i) {
    out += (i ? "," : "") + std::string(R"({"obj_type":)") + std::to_string(list[i].type) +
           R"(,"obj_id":")" + list[i].id + R"(","opr_type":)" + std::to_string(list[i].opr) + "}";
  }
  return out + "]}";
}

// One old row and the entry it gives: none when |operation| is empty.
struct Case {
  std::string cluster;
  std::string old_operation;
  std::string details;
  std::string operation;
  std::vector<Info> infos;
  // The whole payload text when it starts with '{', else texts it holds.
  std::vector<std::string> payload;
};

constexpr int64_t kAt = 5;  // seconds; payload times are 5000000

void Accounts(LegacyDbBuilder& b) {
  b.Insert(
      "folders",
      {{"local_folder_id", S("f1")}, {"name", S("Work")}, {"icon", S("i")}, {"create_at", N(100)}});
  b.Insert("folders", {{"local_folder_id", S("f2")},
                       {"parent_local_folder_id", S("f1")},
                       {"name", S("Sub")},
                       {"create_at", N(200)}});
  b.Insert(
      "folder_note_infos",
      {{"note_type", S("normal_note")}, {"local_note_id", S("n")}, {"local_folder_id", S("f1")}});
  b.Insert(
      "folder_note_infos",
      {{"note_type", S("timeline_note")}, {"local_note_id", S("t")}, {"local_folder_id", S("f2")}});
  auto note = [&](const std::string& table, const std::string& id, const std::string& remote,
                  const std::string& mode) {
    b.Insert(table, {{"local_container_id", S(id)},
                     {"remote_container_id", S(remote)},
                     {"mode", S(mode)},
                     {"create_at", N(500)}});
  };
  note("container_normal", "n", "rn", "personal");
  note("container_normal", "n0", "", "private");
  note("container_normal", "team", "rteam", "team");
  note("container_remind", "r", "", "personal");
  note("container_remind", "r2", "rr2", "personal");
  note("container_timeaxis", "t", "rt", "private");
  note("container_todo", "d", "rd", "personal");
  note("container_todo", "d0", "", "personal");
  auto item = [&](const std::string& table, const std::string& note_id, const std::string& id,
                  const std::string& body, int64_t top_at) {
    b.Insert(table, {{"local_container_id", S(note_id)},
                     {"remote_container_id", S("other")},
                     {"local_item_id", S(id)},
                     {"body", S(body)},
                     {"top_at", N(top_at)},
                     {"sort", N(3)},
                     {"next_remind_at", N(99)}});
  };
  item("remind_items", "r", "ri1", "one", 11);
  item("remind_items", "r", "ri2", "two", 0);
  item("remind_items", "r2", "ri3", "three", 0);
  b.Insert("timeaxis_items", {{"local_container_id", S("t")},
                              {"local_item_id", S("ti")},
                              {"body", S("C")},
                              {"remind_year", S("2030")},
                              {"remind_month", S("1")},
                              {"remind_day", S("2")},
                              {"next_remind_at", N(77)},
                              {"complete_at", N(88)}});
  item("todo_items", "d", "di", "todo", 7);
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Folders and a note's folder.
      {"folder",
       "folder_new",
       R"({"local_folder_id":"f3","parent_local_folder_id":"f1","name":"New","icon":"x","create_at":42})",
       "user_folder_new",
       {{1, "f3", 0}},
       {R"({"local_folder_id":"f3","parent_local_folder_id":"f1","folder_name":"New","folder_icon":"x","create_at":42,"fold_at":42,"expand_onoff":"on"})"}},
      {"folder",
       "folder_modify_name",
       R"({"local_folder_id":"f1","pre_name":"A","name":"B"})",
       "user_folder_rename",
       {{1, "f1", 1}},
       {R"({"local_folder_id":"f1","update_at":5000000,"pre_modify_info":{"folder_name":"A"},"modify_info":{"folder_name":"B"}})"}},
      {"folder",
       "folder_modify_parent",
       R"({"local_folder_id":"f2","pre_parent_local_folder_id":"","parent_local_folder_id":"f1"})",
       "user_folder_move",
       {{1, "f2", 1}},
       {R"("pre_modify_info":{"is_in_user":true,"parent_local_folder_id":"","local_folder_id":"")",
        R"("modify_info":{"is_in_user":false,"parent_local_folder_id":"","local_folder_id":"f1","folder_name":"Work","folder_icon":"i","create_at":100,"fold_at":100,"expand_onoff":"on"})"}},
      {"folder",
       "folder_modify_parent",
       R"({"local_folder_id":"f2","pre_parent_local_folder_id":"gone","parent_local_folder_id":"f1"})",
       "",
       {},
       {}},
      {"folder",
       "folder_delete",
       R"({"local_folder_id":"f2","delete_at":7})",
       "user_folder_delete",
       {{1, "f2", 2}},
       {R"({"local_folder_id":"f2","delete_at":7000000})"}},
      {"folder",
       "folder_modify_all",
       R"({"local_folder_id":"f2","parent_local_folder_id":"f1"})",
       "user_folder_move",
       {{1, "f2", 1}},
       {R"("pre_modify_info":{"is_in_user":false)"}},
      {"folder_note_info",
       "folder_note_info_modify",
       R"({"note_type":"timeline_note","local_note_id":"t","local_folder_id":"f1"})",
       "user_timeaxis_note_move_to_user",
       {{7, "t", 1}},
       {R"({"local_note_id":"t","update_at":5000000,"pre_modify_info":{"local_folder_id":"f1","fold_at":5000000},"modify_info":{"local_folder_id":"f1","fold_at":5000000}})"}},
      {"folder_note_info",
       "folder_note_info_modify",
       R"({"note_type":"normal_note","local_note_id":"n0","local_folder_id":"f1"})",
       "",
       {},
       {}},
      // Normal notes.
      {"normal_note",
       "normal_note_new",
       R"({"local_container_id":"n"})",
       "user_normal_datas_new",
       {{2, "n", 0}},
       {R"("local_folder_id":"f1")", R"("remote_note_id":"rn")"}},
      {"normal_note", "normal_container_new", R"({"local_container_id":"team"})", "", {}, {}},
      {"normal_note",
       "normal_container_modify_hard_privacy",
       R"({"local_container_id":"n0"})",
       "user_normal_datas_new",
       {{2, "n0", 0}},
       {R"("privacy":"on")"}},
      {"normal_note",
       "normal_container_modify_hard_person",
       R"({"local_container_id":"n"})",
       "user_normal_note_full_modify",
       {{2, "n", 1}},
       {R"({"note":{)"}},
      {"normal_note",
       "normal_container_modify_display",
       R"({"local_container_id":"n"})",
       "",
       {},
       {}},
      {"normal_note",
       "normal_container_modify_content",
       R"({"local_container_id":"n","pre_content":"a","content":"b","local_at":900})",
       "user_normal_note_modify_content",
       {{2, "n", 1}},
       {R"({"local_note_id":"n","update_at":5000000,"pre_modify_info":{"content":"a","local_at":899},"modify_info":{"content":"b","local_at":900}})"}},
      {"normal_note",
       "normal_container_modify_theme",
       R"({"local_container_id":"n"})",
       "user_normal_note_modify_theme",
       {{2, "n", 1}},
       {R"("pre_modify_info":{"theme":"theme2")", R"("modify_info":{"theme":"theme2")"}},
      {"normal_note", "normal_container_delete", "not json", "", {}, {}},
      {"normal_note",
       "normal_container_modify_name",
       R"({"local_container_id":"n","pre_name":"x","name":"y"})",
       "user_normal_note_modify_title",
       {{2, "n", 1}},
       {R"({"local_note_id":"n","update_at":5000000,"pre_modify_info":{"title":"x"},"modify_info":{"title":"y"}})"}},
      // Remind notes.
      {"remind_note",
       "remind_container_new",
       R"({"local_container_id":"r","items":[{"local_item_id":"ri1"},{"local_item_id":"gone"},{"local_item_id":"ri1"}]})",
       "user_remind_datas_new",
       {{5, "r", 0}, {6, "ri1", 0}, {6, "ri1", 0}},
       {R"("local_note_id":"r","remote_note_id":"")"}},
      {"remind_note",
       "remind_container_modify_hard_team",
       R"({"local_container_id":"r","new_items":[{"local_item_id":"ri2"}]})",
       "user_remind_datas_new",
       {{5, "r", 0}, {6, "ri2", 0}},
       {}},
      {"remind_note",
       "remind_container_modify_all",
       R"({"local_container_id":"r2","modified_items":[{"local_item_id":"ri3"}],"deleted_items":[{"local_item_id":"x1"}]})",
       "user_remind_note_full_modify",
       {{5, "r2", 1}, {6, "ri3", 1}, {6, "x1", 2}},
       {R"("deleted_local_item_ids":[{"deleted_local_item_id":"x1"}])",
        R"("remote_note_id":"rr2")"}},
      {"remind_note",
       "remind_item_new",
       R"({"local_container_id":"r","local_item_id":"ri2"})",
       "user_remind_datas_new",
       {{6, "ri2", 0}},
       {R"({"notes":[],"items":[{)"}},
      {"remind_note",
       "remind_item_delete",
       R"({"local_item_id":"ri1"})",
       "user_remind_items_delete",
       {{6, "ri1", 2}},
       {R"({"delete_at":5000000,"local_item_ids":[{"local_item_id":"ri1"}]})"}},
      {"remind_note",
       "remind_item_batch_delete",
       R"({"local_item_ids":["a","b"]})",
       "user_remind_items_delete",
       {{6, "a", 2}, {6, "b", 2}},
       {}},
      {"remind_note",
       "remind_item_modify_sorts",
       R"({"item_sorts":[{"local_item_id":"ri1","pre_sort":1,"sort":2},{"local_item_id":"gone"}]})",
       "",
       {},
       {}},
      {"remind_note",
       "remind_item_modify_sorts",
       R"({"item_sorts":[{"local_item_id":"ri1","pre_sort":1,"sort":2}]})",
       "user_remind_items_modify_tsort",
       {{6, "ri1", 1}},
       {R"({"update_at":5000000,"item_modify_infos":[{"local_item_id":"ri1","pre_modify_info":{"top_at":11,"sort":1},"modify_info":{"top_at":11,"sort":2}}]})"}},
      {"remind_note",
       "remind_item_modify_top",
       R"({"local_item_id":"ri1","pre_top_at":0,"top_at":9})",
       "user_remind_items_modify_top",
       {{6, "ri1", 1}},
       {R"({"update_at":5000000,"item_modify_infos":[{"local_item_id":"ri1","pre_modify_info":{"top_at":0},"modify_info":{"top_at":9}}]})"}},
      {"remind_note",
       "remind_item_modify_content",
       R"({"local_item_id":"ri1","pre_content":"A","content":"B"})",
       "user_remind_item_modify_content_and_remind",
       {{6, "ri1", 1}},
       {R"("pre_modify_info":{"content":"A","remind_sms":"off")",
        R"("modify_info":{"content":"B")"}},
      {"remind_note",
       "remind_item_modify_all",
       R"({"local_item_id":"ri1","content":"Z"})",
       "user_remind_item_modify_all",
       {{6, "ri1", 1}},
       {R"("content":"Z")"}},
      {"remind_note", "remind_container_modify_display", "{}", "", {}, {}},
      // Time-axis notes.
      {"timeline_note",
       "timeaxis_container_new",
       R"({"local_container_id":"t","items":[{"local_item_id":"ti"}]})",
       "user_timeaxis_datas_new",
       {{7, "t", 0}, {8, "ti", 0}},
       {R"("local_folder_id":"f2")", R"("priority":"nuni")"}},
      {"timeline_note",
       "timeaxis_item_modify_content",
       R"({"local_item_id":"ti","pre_content":"A","content":"B"})",
       "user_timeaxis_item_modify",
       {{8, "ti", 1}},
       {R"("content":"A")", R"("content":"C")"}},
      {"timeline_note",
       "timeaxis_item_modify_remind",
       R"({"local_item_id":"ti"})",
       "user_timeaxis_item_modify_remind",
       {{8, "ti", 1}},
       {R"("remind_year":2030,"remind_month":1,"remind_day":2,"remind_hour":0,"remind_minute":0,"next_remind_at":77,"complete_at":88})"}},
      {"timeline_note",
       "timeaxis_item_new",
       R"({"local_container_id":"gone","local_item_id":"ti"})",
       "",
       {},
       {}},
      {"timeline_note",
       "timeaxis_container_modify_visibility",
       R"({"local_container_id":"t","pre_visibility":"on","visibility":"off"})",
       "user_timeaxis_note_modify_visibility",
       {{7, "t", 1}},
       {R"({"local_note_id":"t","update_at":5000000,"pre_modify_info":{"visibility":"on"},"modify_info":{"visibility":"off"}})"}},
      // To-do notes.
      {"todo_note",
       "todo_container_new",
       R"({"local_container_id":"d","items":[{"local_item_id":"di"}]})",
       "user_todo_datas_new",
       {{3, "d", 0}, {4, "di", 0}},
       {R"("local_note_id":"d","remote_note_id":"rd")"}},
      {"todo_note",
       "todo_container_modify_hard_privacy",
       R"({"local_container_id":"d0"})",
       "user_todo_datas_new",
       {{3, "d0", 0}},
       {}},
      {"todo_note",
       "todo_note_hard_team_modify_ex",
       R"({"local_container_id":"d","deleted_items":[{"local_item_id":"gone"}]})",
       "user_todo_note_full_modify",
       {{3, "d", 1}, {4, "gone", 2}},
       {}},
      {"todo_note",
       "todo_item_modify_remind",
       R"({"local_item_id":"di","remind_sms":"on","remind_year":"2021","remind_month":"3","remind_day":"9","remind_hour":"8","remind_minute":"5"})",
       "user_todo_item_modify_constant_and_notify",
       {{4, "di", 1}},
       {R"("notify_sms":"on")", R"("notify_predefined_aheads":"right")",
        R"("constant_pattern":"once")", R"("constant_at":"2021-03-09 08:05:00")"}},
      {"todo_note",
       "todo_item_modify_done",
       R"({"local_item_id":"di","pre_done":"on","pre_done_at":3,"done":"off"})",
       "user_todo_item_do",
       {{4, "di", 1}},
       {R"("pre_modify_info":{"done":"on","closed":"off","done_at":1688140800000000)"}},
      {"todo_note",
       "todo_item_modify_tsorts_ex",
       R"({"item_tsorts":[{"local_item_id":"di","pre_sort":3,"top_at":7,"sort":4}]})",
       "user_todo_items_modify_tsort",
       {{4, "di", 1}},
       {R"({"update_at":5000000,"item_modify_infos":[{"local_item_id":"di","pre_modify_info":{"top_at":7,"sort":3},"modify_info":{"top_at":7,"sort":4}}]})"}},
      {"todo_note",
       "todo_item_modify_sorts",
       R"({"item_sorts":[{"local_item_id":"gone","pre_sort":1,"sort":2}]})",
       "user_todo_items_modify_sort",
       {{4, "gone", 1}},
       {R"({"update_at":5000000,"item_modify_infos":[{"local_item_id":"gone","pre_modify_info":{"sort":1},"modify_info":{"sort":2}}]})"}},
      {"todo_note",
       "todo_item_modify_content_only_ex",
       R"({"local_item_id":"di","pre_content":"a","content":"b"})",
       "user_todo_item_modify_content",
       {{4, "di", 1}},
       {R"({"local_item_id":"di","update_at":5000000,"pre_modify_info":{"content":"a"},"modify_info":{"content":"b"}})"}},
      {"todo_note", "todo_item_modify_top_ex", "{}", "", {}, {}},
      {"todo_note",
       "todo_item_modify_all_ex",
       R"({"local_item_id":"di","content":"new"})",
       "user_todo_item_modify_all",
       {{4, "di", 1}},
       {R"("content":"todo")"}},
      {"todo_note",
       "todo_item_modify_undone_ex",
       R"({"local_item_id":"di","pre_done":"on","done":"off"})",
       "user_todo_item_modify_undone",
       {{4, "di", 1}},
       {R"("top_at":7,"sort":3})"}},
      {"todo_note",
       "todo_item_modify_constant_at_ex",
       R"({"local_item_id":"di","pre_constant_at":"a","constant_at":"b"})",
       "user_todo_item_do",
       {{4, "di", 1}},
       {R"("has_constant_at":true,"constant_at":"b")"}},
      {"todo_note",
       "todo_item_new",
       R"({"local_container_id":"d","local_item_id":"di"})",
       "user_todo_datas_new",
       {{4, "di", 0}},
       {R"("local_note_id":"d","remote_note_id":"rd")"}},
      {"todo_note",
       "todo_item_new",
       R"({"local_container_id":"gone","local_item_id":"di"})",
       "",
       {},
       {}},
      {"todo_note",
       "todo_container_modify_top_at",
       R"({"local_container_id":"d","pre_top_at":1,"top_at":2})",
       "user_todo_note_modify_top",
       {{3, "d", 1}},
       {R"({"local_note_id":"d","update_at":5000000,"pre_modify_info":{"top_at":1},"modify_info":{"top_at":2}})"}},
      {"todo_note", "todo_container_modify_display", "{}", "", {}, {}},
  };
  return cases;
}

// Rows a run does not know: they stay, the rest converts.
const std::vector<std::pair<std::string, std::string>> kUnknown = {
    {"folder", "folder_unknown"},
    {"timeline_note", "remind_item_modify_sorts"},
    {"todo_note", "todo_item_fly"},
    {"gadget", "folder_new"},
};

std::string State(size_t i) {
  static const char* const kStates[] = {"", "wait_sync", "failed", "syncing"};
  return kStates[i % 4];
}
// What an old state becomes: a failure stays one, every other state waits.
std::string ConvertedState(size_t i) { return State(i) == "failed" ? "failed" : "wait_sync"; }

void WriteOperations(LegacyDbBuilder& b) {
  // Ids not in insertion order: the entries follow the ids.
  const std::vector<Case>& cases = Cases();
  int64_t id = 1000;
  auto insert = [&](int64_t row_id, const std::string& cluster, const std::string& operation,
                    const std::string& details, const std::string& state) {
    b.Insert("operations", {{"id", N(row_id)},
                            {"data_version", S("100")},
                            {"operation_id", S("op" + std::to_string(row_id))},
                            {"operater", S("me")},
                            {"belong_cluster_type", S(cluster)},
                            {"operation", S(operation)},
                            {"operation_details", S(details)},
                            {"operation_state", S(state)},
                            {"operation_at", N(kAt)},
                            {"why_failed", S("why" + std::to_string(row_id))}});
  };
  for (size_t i = cases.size(); i-- > 0;) {
    insert(id + static_cast<int64_t>(i), cases[i].cluster, cases[i].old_operation, cases[i].details,
           State(i));
  }
  for (size_t i = 0; i < kUnknown.size(); ++i) {
    insert(static_cast<int64_t>(i + 1), kUnknown[i].first, kUnknown[i].second, "{}", "");
  }
  // Done or withdrawn: never uploaded again, whatever they are.
  insert(10, "gadget", "nothing", "{}", "succeeded");
  insert(11, "todo_note", "todo_item_fly", "{}", "undone");
  insert(12, "folder", "folder_new", R"({"local_folder_id":"f9"})", "succeeded");
}

}  // namespace operation_rows

TEST_F(LegacyUpgradeTest, PendingOldChangesBecomeEntriesInIdOrder) {
  using namespace operation_rows;
  Build([](LegacyDbBuilder& b) {
    Accounts(b);
    WriteOperations(b);
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  std::vector<std::string> want;
  std::vector<const Case*> made;
  const std::vector<Case>& cases = Cases();
  for (size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].operation.empty()) continue;
    const std::string id = std::to_string(1000 + i);
    want.push_back("101|" + cases[i].operation + "|" + Infos(cases[i].infos) + "|" +
                   ConvertedState(i) + "|op" + id + "|me|5|why" + id);
    made.push_back(&cases[i]);
  }
  EXPECT_EQ(Rows(*db,
                 "SELECT data_version || '|' || operation || '|' || related_object_opr_infos || "
                 "'|' || operation_state || '|' || operation_id || '|' || operater || '|' || "
                 "operation_at || '|' || why_failed FROM operations_v1 ORDER BY id"),
            want);
  const std::vector<std::string> details =
      Rows(*db, "SELECT operation_details FROM operations_v1 ORDER BY id");
  ASSERT_EQ(details.size(), made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(made[i]->old_operation + " " + made[i]->details);
    const std::vector<std::string>& parts = made[i]->payload;
    if (parts.size() == 1 && parts[0].front() == '{' && parts[0].back() == '}') {
      EXPECT_EQ(details[i], parts[0]);
      continue;
    }
    for (const std::string& part : parts) {
      EXPECT_NE(details[i].find(part), std::string::npos) << part << " in " << details[i];
    }
  }
  // Every name the entries carry is one the upload sends.
  std::set<std::string> known;
#define ZP_COLLECT(member, text) known.insert(nbase::WideToUtf8(text));
  ZP_OPERATION_KEYS(ZP_COLLECT)
#undef ZP_COLLECT
  for (const std::string& name : Rows(*db, "SELECT DISTINCT operation FROM operations_v1")) {
    EXPECT_TRUE(known.count(name)) << name;
  }
  // The unknown rows stay; the next open converts nothing more.
  const std::string kept_sql = "SELECT id || '|' || operation FROM operations ORDER BY id";
  const std::vector<std::string> kept = {"1|folder_unknown", "2|remind_item_modify_sorts",
                                         "3|todo_item_fly", "4|folder_new"};
  EXPECT_EQ(Rows(*db, kept_sql), kept);
  const size_t entries = want.size();
  db.reset();
  db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db, kept_sql), kept);
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM operations_v1"),
            std::vector<std::string>{std::to_string(entries)});
}

}  // namespace zettrapad::test

namespace zettrapad::test {

TEST_F(LegacyUpgradeTest, AnOperationsTableThatFailsPartWayFailsTheRun) {
  using operation_rows::N;
  using operation_rows::S;
  Build([](LegacyDbBuilder& b) {
    b.Insert("container_normal", {{"local_container_id", S("n")}, {"mode", S("personal")}});
    b.Insert("operations", {{"id", N(1)},
                            {"belong_cluster_type", S("normal_note")},
                            {"operation", S("normal_note_new")},
                            {"operation_details", S(R"({"local_container_id":"n"})")}});
    b.Insert("operations", {{"id", N(2)},
                            {"belong_cluster_type", S("normal_note")},
                            {"operation", S("normal_container_modify_name")},
                            {"operation_details", S(R"({"local_container_id":"n","name":"b"})")}});
    // Its second row cannot be read.
    b.Exec("ALTER TABLE operations RENAME TO pending");
    b.Exec(
        "CREATE VIEW operations AS SELECT id, data_version, operation_id, operater, "
        "operation_object, belong_cluster_type, belong_local_cluster_id, operation, "
        "CASE WHEN id=2 THEN json('bad') ELSE operation_details END AS operation_details, "
        "operation_state, operation_at, why_failed FROM pending");
  });
  EXPECT_EQ(Open(), nullptr);
  Build([](LegacyDbBuilder& b) {
    EXPECT_EQ(ndb::test::Rows(b.db(),
                              "SELECT count(*) FROM container_normal UNION ALL SELECT count(*) "
                              "FROM pending UNION ALL SELECT count(*) FROM user_normal_notes"),
              (std::vector<std::string>{"1", "2", "0"}));
    b.Exec("DROP VIEW operations");
    b.Exec("ALTER TABLE pending RENAME TO operations");
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(Rows(*db, "SELECT operation FROM operations_v1 ORDER BY id"),
            (std::vector<std::string>{"user_normal_datas_new", "user_normal_note_modify_title"}));
}

}  // namespace zettrapad::test

namespace zettrapad::test {

TEST(LegacyWholeNotePayloadTest, ReadsTheIdsOfTheNoteAndItsLists) {
  struct Row {
    std::string text;
    std::string note;
    std::vector<std::string> items;
  };
  const std::vector<Row> rows = {
      {R"({"local_container_id":"n","items":[{"local_item_id":"a"},{"local_item_id":"a"},{}]})",
       "n",
       {"a", "a", ""}},
      {R"({"local_container_id":"n","items":{"local_item_id":"a"}})", "n", {}},
      {R"({"local_container_id":"n","items":"a"})", "n", {}},
      {R"({"local_container_id":"n","items":null})", "n", {}},
      {R"({"local_container_id":"n"} x)", "", {}},
      {"", "", {}},
      {"[1]", "", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    LegacyNoteNewDetails read;
    read.FromJson(nbase::Utf8ToWide(row.text));
    EXPECT_EQ(nbase::WideToUtf8(read.local_container_id), row.note);
    std::vector<std::string> items;
    for (const LegacyNoteItemId& item : read.items) {
      items.push_back(nbase::WideToUtf8(item.local_item_id));
    }
    EXPECT_EQ(items, row.items);
  }
  LegacyNoteModifyAllDetails all;
  all.FromJson(
      uR"({"local_container_id":"n","remote_container_id":"r","new_items":[{"local_item_id":"a"}],)"
      uR"("modified_items":[{"local_item_id":"b","remote_item_id":"rb"}],"deleted_items":[{}]})");
  EXPECT_EQ(all.local_container_id, u"n");
  EXPECT_EQ(all.remote_container_id, u"r");
  ASSERT_EQ(all.new_items.size(), 1u);
  EXPECT_EQ(all.new_items[0].local_item_id, u"a");
  ASSERT_EQ(all.modified_items.size(), 1u);
  EXPECT_EQ(all.modified_items[0].local_item_id, u"b");
  ASSERT_EQ(all.deleted_items.size(), 1u);
  EXPECT_EQ(all.deleted_items[0], LegacyDeletedItemIds{});
}

}  // namespace zettrapad::test
