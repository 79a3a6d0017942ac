// An older version's offline changes, converted on the open, reach the
// service through the personal upload like changes made now.
#include <map>

#include "src/module/client/item_clients.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

using Value = LegacyDbBuilder::Value;

// S and N fix the type of each cell: a date part such as "2030" is stored as text, while create_at
// and sort are stored as integers.
Value S(const std::string& text) { return Value(text); }
Value N(int64_t number) { return Value(number); }

// The old versions' states: some left "" or their own word on changes still to go.
std::string StateOf(int64_t id) {
  // Indexed by id - 1, so the change's id picks its state: 1 gives "wait_sync", 2 "failed", 3 "",
  // 4 "syncing" and 5 "". An id outside 1 to 5, such as the 10 to 18 used further down, gives
  // "wait_sync".
  static const char* const kStates[] = {"wait_sync", "failed", "", "syncing", ""};
  return id >= 1 && id <= 5 ? kStates[id - 1] : "wait_sync";
}

// Writes one row of the old change log. The id also sets the state through StateOf and the time,
// 1690000000 + id, so rows with rising ids have rising times too.
void Change(LegacyDbBuilder& b, int64_t id, const std::string& cluster,
            const std::string& operation, const std::string& details) {
  b.Insert("operations", {{"id", N(id)},
                          {"operation_id", S("legacy-op-" + std::to_string(id))},
                          {"operater", S("u1")},
                          {"belong_cluster_type", S(cluster)},
                          {"operation", S(operation)},
                          {"operation_details", S(details)},
                          {"operation_state", S(StateOf(id))},
                          {"operation_at", N(1690000000 + id)}});
}

// Builds old rows and an old log, converts them, rebuilds the log and uploads. Folder G shows why
// both are needed: its row already says "Renamed", while the log creates it as "Old" and renames
// it later.
TEST_F(SyncUserUploadTest, ConvertedOldChangesReachTheService) {
  // The old tables are filled through the handle of the database that is already open, so the
  // conversion has to be called explicitly once the rows are in.
  LegacyDbBuilder b(db.db().handle());
  b.Insert("folders", {{"owner_id", S("u1")},
                       {"local_folder_id", S("F")},
                       {"name", S("Work")},
                       {"create_at", N(100)}});
  // The old rows hold the final state, the changes how it came about.
  b.Insert("folders", {{"owner_id", S("u1")},
                       {"local_folder_id", S("G")},
                       {"name", S("Renamed")},
                       {"create_at", N(200)}});
  // The link between note N and folder F stands in this table; the container row below names no
  // folder. The last check, that N has a remote folder id, depends on it.
  b.Insert("folder_note_infos", {{"owner_id", S("u1")},
                                 {"note_type", S("normal_note")},
                                 {"local_note_id", S("N")},
                                 {"local_folder_id", S("F")}});
  b.Insert("container_normal", {{"owner_id", S("u1")},
                                {"mode", S("personal")},
                                {"local_container_id", S("N")},
                                {"name", S("Final")},
                                {"body", S("text")},
                                {"visibility", S("on")},
                                {"theme", S("theme2")},
                                {"create_at", N(300)},
                                {"pos_width", N(470)},
                                {"pos_height", N(540)}});
  // The ids 1 to 5 are chosen for their states: the five changes cover a waiting, a failed, a
  // syncing and two empty ones.
  Change(b, 1, "folder", "folder_new",
         R"({"local_folder_id":"F","name":"Work","icon":"","create_at":100})");
  Change(b, 2, "folder", "folder_new",
         R"({"local_folder_id":"G","name":"Old","icon":"","create_at":200})");
  // The create carries just the note's id, so the title, body and size have to come from the
  // container row.
  Change(b, 3, "normal_note", "normal_note_new", R"({"local_container_id":"N"})");
  Change(b, 4, "normal_note", "normal_container_modify_name",
         R"({"local_container_id":"N","pre_name":"First","name":"Final"})");
  Change(b, 5, "folder", "folder_modify_name",
         R"({"local_folder_id":"G","pre_name":"Old","name":"Renamed"})");
  ASSERT_TRUE(db.UpgradeLegacyData());
  // The order of the log is kept, and the empty and "syncing" states become "wait_sync". Change 2,
  // the create of G, stays "failed", so without the rebuild below it would not be waiting to go
  // up.
  ASSERT_EQ(Raw("SELECT operation || '|' || operation_state FROM operations_v1 ORDER BY id"),
            (Strings{"user_folder_new|wait_sync", "user_folder_new|failed",
                     "user_normal_datas_new|wait_sync", "user_normal_note_modify_title|wait_sync",
                     "user_folder_rename|wait_sync"}));
  // The failed change goes again with the next sign-in's rebuild of the log.
  std::vector<OperationRecord> rebuilt;
  // The rebuild fills a separate list from the data and leaves the log to the next call, which
  // puts that list in the log's place.
  ASSERT_TRUE(RebuildPendingOperations(db, u"u1", &rebuilt));
  ASSERT_TRUE(db.ReplaceOperations(rebuilt));
  Upload();
  // An empty log means that G's create, which had failed, went up as well.
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "0");
  EXPECT_EQ(ServiceFolders(), (Strings{"Renamed|", "Work|"}));
  EXPECT_EQ(ServiceNotes(), (Strings{"Final"}));
  // Yields "1" only when both ids are set: the note has its own id from the service and is tied to
  // the uploaded folder F.
  EXPECT_EQ(NoteRow(u"N", "remote_note_id != '' AND remote_folder_id != ''"), "1");
}

// The older version's remind, time-axis and to-do notes and items as its
// tables hold them; |sent| maps the local ids of rows it had uploaded to the
// service's ids.
struct ListRows {
  // Left empty, it describes rows that were never uploaded: Remote then gives "" for each id.
  // Filled from SentBefore, it makes the same rows look like ones the service already knows.
  std::map<std::string, std::string> sent;

  Value Remote(const std::string& local) const {
    auto found = sent.find(local);
    return S(found == sent.end() ? "" : found->second);
  }
  // The three list tables share these columns, so the caller passes the table's name. The title is
  // made from the id: note "R" is named "list R".
  void Note(LegacyDbBuilder& b, const std::string& table, const std::string& id) const {
    b.Insert(table, {{"owner_id", S("u1")},
                     {"mode", S("personal")},
                     {"local_container_id", S(id)},
                     {"remote_container_id", Remote(id)},
                     {"name", S("list " + id)},
                     {"visibility", S("on")},
                     {"theme", S("theme1")},
                     {"create_at", N(400)},
                     {"pos_width", N(470)},
                     {"pos_height", N(540)}});
  }
  // The columns that the three item tables have in common; the callers append those of their own
  // kind before the insert. A delete_at of 0 means the item is live.
  LegacyDbBuilder::Row Item(const std::string& note, const std::string& id, const std::string& body,
                            int64_t delete_at) const {
    return {{"owner_id", S("u1")},
            {"local_container_id", S(note)},
            {"remote_container_id", Remote(note)},
            {"local_item_id", S(id)},
            {"remote_item_id", Remote(id)},
            {"body", S(body)},
            {"create_at", N(500)},
            {"delete_at", N(delete_at)}};
  }
  // |date| is "y-m-d".
  static void Dated(LegacyDbBuilder::Row& row, const std::string& date, const std::string& hour,
                    const std::string& minute) {
    // "2030-1-2" gives "2030", "1" and "2". The parts are read by index without a check, so a date
    // must have three non-empty parts.
    const std::vector<std::string> parts = nbase::SplitNonEmpty(date, "-");
    row.insert(row.end(), {{"remind_year", S(parts[0])},
                           {"remind_month", S(parts[1])},
                           {"remind_day", S(parts[2])},
                           {"remind_hour", S(hour)},
                           {"remind_minute", S(minute)},
                           {"remind_sms", S("off")},
                           {"remind_popup", S("on")}});
  }
  // Remind items belong to note "R" and are due at 10:0; the "10:0" in the final check comes from
  // here.
  void RemindItem(LegacyDbBuilder& b, const std::string& id, const std::string& body,
                  const std::string& date, int64_t sort, int64_t delete_at = 0) const {
    LegacyDbBuilder::Row row = Item("R", id, body, delete_at);
    Dated(row, date, "10", "0");
    row.insert(row.end(), {{"sort", N(sort)}, {"remind_pattern", S("once")}});
    b.Insert("remind_items", row);
  }
  // Time-axis items belong to note "T" and are set at 9:30.
  void AxisItem(LegacyDbBuilder& b, const std::string& id, const std::string& body,
                const std::string& date) const {
    LegacyDbBuilder::Row row = Item("T", id, body, 0);
    Dated(row, date, "9", "30");
    b.Insert("timeaxis_items", row);
  }
  void TodoItem(LegacyDbBuilder& b, const std::string& note, const std::string& id,
                const std::string& body, int64_t sort, bool done = false,
                int64_t delete_at = 0) const {
    LegacyDbBuilder::Row row = Item(note, id, body, delete_at);
    row.insert(row.end(), {{"sort", N(sort)},
                           {"done", S(done ? "on" : "off")},
                           {"done_at", N(done ? 1690000100 : 0)},
                           {"closed", S("off")},
                           {"notify_sms", S("off")},
                           {"notify_popup", S("off")},
                           {"constant_pattern", S("once")}});
    b.Insert("todo_items", row);
  }
};

// true: the login's rebuild of the log runs between the upgrade and the upload.
class LegacyListChangesUploadTest : public SyncUserUploadTest,
                                    public ::testing::WithParamInterface<bool> {
 protected:
  // Numbers are written without leading zeros, so 3 February 2031 at ten reads "2031-2-3 10:0".
  template <class Item>
  static std::string Dated(const Item& item) {
    return nbase::WideToUtf8(item.content) + "|" + std::to_string(item.remind_year) + "-" +
           std::to_string(item.remind_month) + "-" + std::to_string(item.remind_day) + " " +
           std::to_string(item.remind_hour) + ":" + std::to_string(item.remind_minute);
  }
  // Turns an answer's items into sorted lines, so the checks do not depend on the order in which
  // the service lists them.
  template <class Answer, class Line>
  static Strings Live(const Answer& answer, Line line) {
    Strings items;
    for (const auto& item : answer.chunks) {
      // The recent list carries deleted items too; the page lists only live ones.
      if constexpr (requires { item.delete_at; }) {
        // This test is compiled just for item types that have a delete_at field; for the others
        // the branch is dropped, so one template serves both kinds of answer.
        if (item.delete_at > 0) continue;
      }
      items.push_back(line(item));
    }
    std::sort(items.begin(), items.end());
    return items;
  }
  // The service's live items of u1: "content|y-m-d h:m" for the remind and
  // time-axis kinds, "content|done" for the to-do kind.
  Strings ServiceRemindItems() {
    return Live(testing::Call(ApiClientForUserRemindNote::GetInstance(),
                              &ApiClientForUserRemindNote::GetUserRecentRemindChunks,
                              As(0, GetUserRecentRemindChunksRequest())),
                [](const auto& item) { return Dated(item); });
  }
  Strings ServiceAxisItems() {
    return Live(testing::Call(ApiClientForUserTimeAxisNote::GetInstance(),
                              &ApiClientForUserTimeAxisNote::GetUserTimeAxisChunks,
                              As(0, GetUserTimeAxisChunksRequest())),
                [](const auto& item) { return Dated(item); });
  }
  Strings ServiceTodoItems() {
    // The done field is text, so a line reads "milk|on" or "milk|off".
    return Live(
        testing::Call(ApiClientForUserTodoNote::GetInstance(),
                      &ApiClientForUserTodoNote::GetUserTodoChunks,
                      As(0, GetUserTodoChunksRequest())),
        [](const auto& item) { return nbase::WideToUtf8(item.content + u"|" + item.done); });
  }

  // Runs the upload over |data| until none of its rows waits, then turns the
  // sync back to the fixture's data folder.
  void UploadFrom(DataDB& data) {
    SyncSession session = manager->session();
    // The session holds a bare pointer to |data|, which is a local of the caller. It has to be
    // replaced before that object goes away, as is done after the loop.
    session.data_db = [raw = &data] { return raw; };
    manager->SetSession(std::move(session));
    // At most 20 rounds are served. A row that ends as "failed" no longer counts as waiting and
    // does not hold the loop; the caller notices an unsent row by its empty remote id.
    for (int i = 0; i < 20; ++i) {
      Serve();
      if (ndb::test::Rows(data.db().handle(),
                          "SELECT count(*) FROM operations_v1 WHERE "
                          "operation_state='wait_sync'")[0] == "0") {
        break;
      }
    }
    session = manager->session();
    session.data_db = [this] { return &db; };
    manager->SetSession(std::move(session));
  }

  // What the older version had sent before it went offline, made and uploaded
  // from a data folder of its own: the service's ids by local id.
  std::map<std::string, std::string> SentBefore() {
    // A second database file beside the fixture's, sending to the same service. The service thus
    // knows these notes and items while the fixture's own database is still without them.
    DataDB earlier(Options());
    int32_t code = 0;
    std::u16string message;
    EXPECT_TRUE(earlier.Open(nbase::Utf8ToWide(dir.File("earlier.db")), &code, &message));
    LegacyDbBuilder b(earlier.db().handle());
    const ListRows rows;
    rows.Note(b, "container_remind", "R");
    rows.RemindItem(b, "r1", "call mum", "2030-1-2", 2);
    rows.RemindItem(b, "r2", "pay rent", "2030-1-3", 1);
    rows.Note(b, "container_timeaxis", "T");
    rows.AxisItem(b, "t1", "trip", "2030-1-2");
    rows.Note(b, "container_todo", "D");
    rows.TodoItem(b, "D", "d1", "milk", 3);
    rows.TodoItem(b, "D", "d2", "bread", 2);
    rows.TodoItem(b, "D", "d3", "eggs", 1);
    // The ids 1, 3 and 4 start as "wait_sync", "" and "syncing", which are all converted to
    // waiting. Id 2 would be converted as "failed", and UploadFrom does no rebuild that would send
    // it again.
    Change(b, 1, "remind_note", "remind_container_new",
           R"({"local_container_id":"R","items":[{"local_item_id":"r1"},{"local_item_id":"r2"}]})");
    Change(b, 3, "timeline_note", "timeaxis_container_new",
           R"({"local_container_id":"T","items":[{"local_item_id":"t1"}]})");
    Change(b, 4, "todo_note", "todo_container_new",
           R"({"local_container_id":"D","items":[{"local_item_id":"d1"},)"
           R"({"local_item_id":"d2"},{"local_item_id":"d3"}]})");
    EXPECT_TRUE(earlier.UpgradeLegacyData());
    UploadFrom(earlier);
    std::map<std::string, std::string> ids;
    // The second word completes the column names: "note" reads local_note_id and remote_note_id,
    // "item" reads local_item_id and remote_item_id.
    const std::pair<const char*, const char*> tables[] = {
        {"user_remind_notes", "note"},   {"user_timeaxis_notes", "note"},
        {"user_todo_notes", "note"},     {"user_remind_items", "item"},
        {"user_timeaxis_items", "item"}, {"user_todo_items", "item"}};
    for (const auto& [table, kind] : tables) {
      const std::string kind_text = kind;
      for (const std::string& row : ndb::test::Rows(
               earlier.db().handle(), "SELECT local_" + kind_text + "_id || '|' || remote_" +
                                          kind_text + "_id FROM " + table)) {
        // A row reads "r1|" and then the service's id, and is cut at the first bar, so local ids
        // must not contain one. Notes and items share this map, so their local ids must differ as
        // well.
        ids[row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
      }
    }
    // Nine is the three notes R, T and D with the items r1, r2, t1, d1, d2 and d3. A missing row
    // or a local id used twice would give fewer.
    EXPECT_EQ(ids.size(), 9u);
    for (const auto& [local, remote] : ids) EXPECT_NE(remote, "") << local << " was not sent";
    earlier.db().Close();
    return ids;
  }
};

// Changes made offline to lists the service already has: items edited, deleted, marked done and
// added, and one new list. They are converted and uploaded, then compared with what the service
// holds.
TEST_P(LegacyListChangesUploadTest, ConvertedItemChangesReachTheService) {
  ListRows rows{SentBefore()};
  // SentBefore returns a value, so it can only use EXPECT checks, which do not stop the test. This
  // line stops it when the earlier upload went wrong.
  ASSERT_FALSE(HasFailure());
  // The earlier upload went to the same service; its requests must not be counted among the calls
  // compared below.
  standin_.server().ClearRequestLog();
  LegacyDbBuilder b(db.db().handle());
  // The rows hold the final state, the changes how it came about.
  rows.Note(b, "container_remind", "R");
  // r1 and r2 are in |sent| and get their remote ids; r3 is not, so its remote id stays empty and
  // it counts as new.
  rows.RemindItem(b, "r1", "call dad", "2031-2-3", 2);
  rows.RemindItem(b, "r2", "pay rent", "2030-1-3", 1, 1690000200);
  rows.RemindItem(b, "r3", "water plants", "2030-6-1", 3);
  rows.Note(b, "container_timeaxis", "T");
  rows.AxisItem(b, "t1", "trip", "2031-5-6");
  rows.AxisItem(b, "t2", "return", "2031-5-9");
  rows.Note(b, "container_todo", "D");
  rows.TodoItem(b, "D", "d1", "milk", 3, true);
  rows.TodoItem(b, "D", "d2", "brown bread", 2);
  rows.TodoItem(b, "D", "d3", "eggs", 1, false, 1690000300);
  rows.Note(b, "container_todo", "E");
  rows.TodoItem(b, "E", "e1", "call plumber", 1);
  // The text and the date both change here, from 2030-1-2 to 2031-2-3, and the change is converted
  // to the single operation that carries content and remind together.
  Change(b, 10, "remind_note", "remind_item_modify_content",
         R"({"local_item_id":"r1","pre_content":"call mum","content":"call dad",)"
         R"("pre_remind_popup":"on","pre_remind_year":2030,"pre_remind_month":1,)"
         R"("pre_remind_day":2,"pre_remind_hour":10,"remind_popup":"on","remind_year":2031,)"
         R"("remind_month":2,"remind_day":3,"remind_hour":10})");
  Change(b, 11, "remind_note", "remind_item_delete", R"({"local_item_id":"r2"})");
  Change(b, 12, "remind_note", "remind_item_new",
         R"({"local_container_id":"R","local_item_id":"r3"})");
  // The log holds just the old time, 2030-1-2 9:30. The new date, 2031-5-6, stands in the item's
  // row alone.
  Change(b, 13, "timeline_note", "timeaxis_item_modify_remind",
         R"({"local_item_id":"t1","pre_remind_popup":"on","pre_remind_year":2030,)"
         R"("pre_remind_month":1,"pre_remind_day":2,"pre_remind_hour":9,"pre_remind_minute":30})");
  Change(b, 14, "timeline_note", "timeaxis_item_new",
         R"({"local_container_id":"T","local_item_id":"t2"})");
  Change(b, 15, "todo_note", "todo_item_modify_done",
         R"({"local_item_id":"d1","pre_done":"off","done":"on","done_at":1690000100})");
  Change(b, 16, "todo_note", "todo_item_modify_content_only_ex",
         R"({"local_item_id":"d2","pre_content":"bread","content":"brown bread"})");
  Change(b, 17, "todo_note", "todo_item_delete", R"({"local_item_id":"d3"})");
  // List E was never sent, so its create brings item e1 with it; no separate change for e1 is in
  // the log.
  Change(b, 18, "todo_note", "todo_container_new",
         R"({"local_container_id":"E","items":[{"local_item_id":"e1"}]})");
  ASSERT_TRUE(db.UpgradeLegacyData());
  // Nine old changes give nine new ones in the same order. An added item and a whole new list both
  // become a "datas_new" operation of their kind.
  ASSERT_EQ(
      Raw("SELECT operation FROM operations_v1 ORDER BY id"),
      (Strings{"user_remind_item_modify_content_and_remind", "user_remind_items_delete",
               "user_remind_datas_new", "user_timeaxis_item_modify_remind",
               "user_timeaxis_datas_new", "user_todo_item_do", "user_todo_item_modify_content",
               "user_todo_items_delete", "user_todo_datas_new"}));
  if (GetParam()) {
    std::vector<OperationRecord> rebuilt;
    ASSERT_TRUE(RebuildPendingOperations(db, u"u1", &rebuilt));
    ASSERT_TRUE(db.ReplaceOperations(rebuilt));
  }
  // Each item text change and each item delete fetches the items first.
  Upload(40);
  // The text of a row that is left over, with its state and reason, shows up in the failure
  // message.
  EXPECT_EQ(Raw("SELECT operation || ' ' || operation_state || ' ' || why_failed FROM "
                "operations_v1"),
            Strings{});
  Strings calls;
  for (const auto& request : standin_.server().RequestLog()) {
    if (request.method == "POST") calls.push_back(request.path);
  }
  // With a rebuilt log the calls are not compared; that run is judged by the service's final state
  // and the ids below.
  if (!GetParam()) {
    EXPECT_EQ(calls,
              (Strings{"/api/v1/user/remind_chunk/modify", "/api/v1/user/remind_chunks/delete",
                       "/api/v1/user/windows/remind_notes/create",
                       "/api/v1/user/timeline_chunk/modify_remind",
                       "/api/v1/user/windows/timeline_notes/create", "/api/v1/user/todo_chunk/do",
                       "/api/v1/user/todo_chunk/modify_content", "/api/v1/user/todo_chunks/delete",
                       "/api/v1/user/windows/todo_notes/create"}))
        << "each converted change is its own call, in the old order";
  }
  // r1 has its new text and date, r3 was added, and the deleted r2 is absent.
  EXPECT_EQ(ServiceRemindItems(),
            (Strings{"call dad|2031-2-3 10:0", "water plants|2030-6-1 10:0"}));
  EXPECT_EQ(ServiceAxisItems(), (Strings{"return|2031-5-9 9:30", "trip|2031-5-6 9:30"}));
  // d2 has its new text, d1 is done, e1 came with its list, and the deleted d3 is absent.
  EXPECT_EQ(ServiceTodoItems(), (Strings{"brown bread|off", "call plumber|off", "milk|on"}));
  // Lists the items still without a service id. None may be left, which shows that the ids given
  // to r3, t2 and e1 were written back to their rows.
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_remind_items WHERE remote_item_id = '' UNION ALL "
                "SELECT local_item_id FROM user_timeaxis_items WHERE remote_item_id = '' UNION ALL "
                "SELECT local_item_id FROM user_todo_items WHERE remote_item_id = ''"),
            Strings{});
}

// Runs the test twice: false uploads the log as converted, true uploads it after the rebuild.
INSTANTIATE_TEST_SUITE_P(AsConvertedAndRebuilt, LegacyListChangesUploadTest, ::testing::Bool());

}  // namespace
}  // namespace zettrapad::test
