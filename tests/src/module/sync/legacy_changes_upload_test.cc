// An older version's offline changes, converted on the open, reach the
// service through the personal upload like changes made now.
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

using Value = LegacyDbBuilder::Value;

Value S(const std::string& text) { return Value(text); }
Value N(int64_t number) { return Value(number); }

void Change(LegacyDbBuilder& b, int64_t id, const std::string& cluster,
            const std::string& operation, const std::string& details) {
  b.Insert("operations", {{"id", N(id)},
                          {"operation_id", S("legacy-op-" + std::to_string(id))},
                          {"operater", S("u1")},
                          {"belong_cluster_type", S(cluster)},
                          {"operation", S(operation)},
                          {"operation_details", S(details)},
                          {"operation_state", S(id == 2 ? "failed" : "wait_sync")},
                          {"operation_at", N(1690000000 + id)}});
}

TEST_F(SyncUserUploadTest, ConvertedOldChangesReachTheService) {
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
  Change(b, 1, "folder", "folder_new",
         R"({"local_folder_id":"F","name":"Work","icon":"","create_at":100})");
  Change(b, 2, "folder", "folder_new",
         R"({"local_folder_id":"G","name":"Old","icon":"","create_at":200})");
  Change(b, 3, "normal_note", "normal_note_new", R"({"local_container_id":"N"})");
  Change(b, 4, "normal_note", "normal_container_modify_name",
         R"({"local_container_id":"N","pre_name":"First","name":"Final"})");
  Change(b, 5, "folder", "folder_modify_name",
         R"({"local_folder_id":"G","pre_name":"Old","name":"Renamed"})");
  ASSERT_TRUE(db.UpgradeLegacyData());
  ASSERT_EQ(Raw("SELECT operation || '|' || operation_state FROM operations_v1 ORDER BY id"),
            (Strings{"user_folder_new|wait_sync", "user_folder_new|failed",
                     "user_normal_datas_new|wait_sync", "user_normal_note_modify_title|wait_sync",
                     "user_folder_rename|wait_sync"}));
  // The failed change waits for its retry like any other.
  db.db().Exec("UPDATE operations_v1 SET operation_state='wait_sync'");
  Upload();
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "0");
  EXPECT_EQ(ServiceFolders(), (Strings{"Renamed|", "Work|"}));
  EXPECT_EQ(ServiceNotes(), (Strings{"Final"}));
  EXPECT_EQ(NoteRow(u"N", "remote_note_id != '' AND remote_folder_id != ''"), "1");
}

}  // namespace
}  // namespace zettrapad::test
