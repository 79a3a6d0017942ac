// The older version's recycle bin: each of its ten kinds becomes the current
// bin's record with the snapshot text the current bin keeps; rows the run
// does not know stay; entries the current bin holds already are not touched.
#include <map>

#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace {

using V = LegacyDbBuilder::Value;

// Writes one old-format bin row. Id, kind and details come from the caller; the rest is fixed so
// that the tests can compare against literals. The operater is built from the id, so "r03" gets
// "op-r03", and a value carried over from another row would show up in the comparison.
void InsertRecycle(LegacyDbBuilder& b, const std::string& id, const std::string& operation,
                   const std::string& details) {
  // The expectations below repeat wait_recover, 1600000000 and 7 as plain text, so changing one
  // here means changing it there too. Both times are nonzero and differ, which makes a dropped or
  // swapped column visible.
  b.Insert("recycles", {{"data_version", V(std::string("101"))},
                        {"operation", V(operation)},
                        {"object_details", V(details)},
                        {"state", V(std::string("wait_recover"))},
                        {"recycle_id", V(id)},
                        {"operater", V(std::string("op-" + id))},
                        {"removed_at", V(int64_t{1600000000})},
                        {"recovered_at", V(int64_t{7})}});
}

// One old row and the kind it must turn into. The id does three jobs: it is the row's recycle_id,
// the source of its operater, and the key of its expected text in Goldens(), so it has to be
// unique and present in both tables.
struct RecycleCase {
  std::string id;
  std::string old_operation;
  std::string details;
  std::string operation;
};

// The pinned clock is 2023-07-01 00:00 in Shanghai; a reminder in 2030 lies ahead.
const std::vector<RecycleCase>& TenKinds() {
  // The expected kind depends on the old kind and on the mode inside the details. Mode "team"
  // gives recycle_team_..., while "personal", "private" or no mode at all (r05 to r10) gives
  // recycle_user_.... Three old kinds, r06, r07 and r08, end in the same recycle_user_todo_items:
  // a single item becomes a list of one, and r08 already brings a list of two. The details are
  // sparse on purpose, so that the fields left out show which defaults the conversion fills in.
  static const std::vector<RecycleCase> cases = {
      {"r01", "recycle_normal_note",
       R"({"owner_id":"me","mode":"personal","local_container_id":"n1","name":"Memo",)"
       R"("content":"body","create_at":100,"update_at":200,"top_at":5,"single_show":"on"})",
       "recycle_user_normal_note"},
      {"r02", "recycle_todo_note",
       R"({"owner_id":"me","mode":"private","local_container_id":"t1","name":"Jobs",)"
       R"("create_at":300,"items":[{"local_item_id":"i1","content":"call","remind_popup":"on",)"
       R"("remind_year":"2030","remind_month":"01","remind_day":"05","remind_hour":"09",)"
       R"("remind_minute":"30","sort":2},{"local_item_id":"i2","content":"quiet"}]})",
       "recycle_user_todo_note"},
      {"r03", "recycle_todo_note_ex",
       R"({"owner_id":"team-1","mode":"team","local_container_id":"t2","name":"Shared",)"
       R"("delete_at":9,"items":[{"local_item_id":"i3","content":"plan","notify_sms":"on",)"
       R"("notify_year":"2030","notify_hour":"8","constant_pattern":"daily",)"
       R"("constant_at":"2030-01-01 08:00:00","notify_user_ids":"u1","delete_at":4}]})",
       "recycle_team_todo_note"},
      {"r04", "recycle_remind_note",
       R"({"owner_id":"team-1","mode":"team","local_container_id":"m1","name":"Ring",)"
       R"("items":[{"local_item_id":"i4","content":"bell","remind_user_ids":"all"}]})",
       "recycle_team_remind_note"},
      {"r05", "recycle_timeaxis_note",
       R"({"owner_id":"me","local_container_id":"x1","name":"Line",)"
       R"("items":[{"local_item_id":"i5","content":"step","remind_year":"2030"}]})",
       "recycle_user_timeaxis_note"},
      {"r06", "recycle_todo_item",
       R"({"owner_id":"me","local_container_id":"t1","local_item_id":"i6","content":"once",)"
       R"("remind_sms":"off","remind_popup":"on","remind_year":"2030","remind_month":"01",)"
       R"("remind_day":"05","remind_hour":"09","remind_minute":"30"})",
       "recycle_user_todo_items"},
      {"r07", "recycle_todo_item_ex",
       R"({"owner_id":"me","local_container_id":"t1","local_item_id":"i7","content":"ex",)"
       R"("constant_pattern":"weekly","constant_times":"3","constant_year_to":"x"})",
       "recycle_user_todo_items"},
      {"r08", "recycle_todo_items_ex",
       R"({"owner_id":"me","local_container_id":"t1","item_infos":[{"local_item_id":"i8"},)"
       R"({"local_item_id":"i9","content":"two"}]})",
       "recycle_user_todo_items"},
      {"r09", "recycle_remind_item",
       R"({"owner_id":"me","local_container_id":"m2","local_item_id":"i10","content":"tick"})",
       "recycle_user_remind_items"},
      {"r10", "recycle_timeaxis_item",
       R"({"owner_id":"me","local_container_id":"x2","local_item_id":"i11","content":"due",)"
       R"("remind_year":"2030","remind_month":"+2","remind_day":" 3"})",
       "recycle_user_timeaxis_items"},
  };
  // The list is a function-local static, built on the first call and then shared, so the reference
  // stays valid and the filling loop and the checking loop of a test walk the same cases in the
  // same order.
  return cases;
}

// The snapshot texts the current bin keeps, whole.
const std::map<std::string, std::string>& Goldens() {
  // Adjacent raw literals join into one string with nothing between them, and the cuts fall
  // anywhere, even inside a word: r01 splits its title "Memo" after the M. Adding a blank or a
  // line break inside a piece changes the expected text. The key order inside the JSON counts as
  // well, because the texts are compared as strings and not as parsed values.
  static const std::map<std::string, std::string> texts = {
      {"r01",
       R"({"local_note_id":"n1","content":"body","local_at":1688140800000000,"user_id":"me","title":"M)"
       R"(emo","theme":"theme2","custom_theme":"off","custom_bg_color":4278190080,"custom_style":"whit)"
       R"(e","display":"solo","visibility":"on","privacy":"off","top_at":5,"create_at":100,"update_at")"
       R"(:200,"fold_at":100,"pos_left":725,"pos_top":270,"pos_width":470,"pos_height":540,"edge_hide")"
       R"(:"auto","fixed":"off","single_show":"on","local_sort":100,"vscroll_pos":0,"has_folder":false)"
       R"(})"},
      {"r02",
       R"({"local_note_id":"t1","user_id":"me","title":"Jobs","theme":"theme4","custom_theme":"off","c)"
       R"(ustom_bg_color":4278190080,"custom_style":"white","display":"solo","visibility":"on","privac)"
       R"(y":"on","top_at":0,"create_at":300,"update_at":0,"fold_at":300,"pos_left":725,"pos_top":270,)"
       R"("pos_width":470,"pos_height":540,"edge_hide":"auto","fixed":"off","single_show":"off","local)"
       R"(_sort":300,"has_folder":false,"items":[{"local_item_id":"i1","content":"call","priority":"nu)"
       R"(ni","done":"off","closed":"off","done_at":0,"doer_id":"","doer_username":"","doer_nickname":)"
       R"("","creater_id":"","creater_username":"","creater_nickname":"","notify_sms":"off","notify_de)"
       R"(sktop_popup":"on","notify_mobile_popup":"on","notify_year":2030,"notify_month":1,"notify_day)"
       R"(":5,"notify_hour":9,"notify_minute":30,"notify_predefined_aheads":"right","notify_custom_ahe)"
       R"(ads":"","constant_pattern":"once","constant_days_of_week":0,"constant_days_of_month":0,"cons)"
       R"(tant_months_of_year":0,"constant_days_of_year":"","constant_dates":"","constant_year_from":0)"
       R"(,"constant_month_from":0,"constant_day_from":0,"constant_year_to":0,"constant_month_to":0,"c)"
       R"(onstant_day_to":0,"constant_over_pattern":"","constant_times":0,"constant_at":"2030-01-05 09)"
       R"(:30:00","top_at":0,"sort":2,"create_at":0,"update_at":0,"next_remind_at":1893807000},{"local)"
       R"(_item_id":"i2","content":"quiet","priority":"nuni","done":"off","closed":"off","done_at":0,")"
       R"(doer_id":"","doer_username":"","doer_nickname":"","creater_id":"","creater_username":"","cre)"
       R"(ater_nickname":"","notify_sms":"off","notify_desktop_popup":"off","notify_mobile_popup":"off)"
       R"(","notify_year":2024,"notify_month":1,"notify_day":1,"notify_hour":0,"notify_minute":0,"noti)"
       R"(fy_predefined_aheads":"","notify_custom_aheads":"","constant_pattern":"","constant_days_of_w)"
       R"(eek":0,"constant_days_of_month":0,"constant_months_of_year":0,"constant_days_of_year":"","co)"
       R"(nstant_dates":"","constant_year_from":0,"constant_month_from":0,"constant_day_from":0,"const)"
       R"(ant_year_to":0,"constant_month_to":0,"constant_day_to":0,"constant_over_pattern":"","constan)"
       R"(t_times":0,"constant_at":"","top_at":0,"sort":0,"create_at":0,"update_at":0,"next_remind_at")"
       R"(:0}]})"},
      {"r03",
       R"({"remote_note_id":"t2","team_id":"team-1","title":"Shared","theme":"theme4","custom_theme":")"
       R"(off","custom_bg_color":4278190080,"custom_style":"white","display":"solo","visibility":"on",)"
       R"("top_at":0,"create_at":0,"update_at":0,"fold_at":0,"delete_at":9,"pos_left":725,"pos_top":27)"
       R"(0,"pos_width":470,"pos_height":540,"edge_hide":"auto","fixed":"off","single_show":"off","loc)"
       R"(al_sort":0,"has_folder":false,"items":[{"remote_item_id":"i3","content":"plan","priority":"n)"
       R"(uni","done":"off","closed":"off","done_at":0,"doer_id":"","doer_username":"","doer_nickname")"
       R"(:"","creater_id":"","creater_username":"","creater_nickname":"","notify_sms":"on","notify_de)"
       R"(sktop_popup":"off","notify_mobile_popup":"off","notify_year":2030,"notify_month":1,"notify_d)"
       R"(ay":1,"notify_hour":8,"notify_minute":0,"notify_user_ids":"u1","over_user_ids":"","assignmen)"
       R"(t_extra_data":"","notify_predefined_aheads":"","notify_custom_aheads":"","constant_pattern":)"
       R"("daily","constant_days_of_week":0,"constant_days_of_month":0,"constant_months_of_year":0,"co)"
       R"(nstant_days_of_year":"","constant_dates":"","constant_year_from":0,"constant_month_from":0,")"
       R"(constant_day_from":0,"constant_year_to":0,"constant_month_to":0,"constant_day_to":0,"constan)"
       R"(t_over_pattern":"","constant_times":0,"constant_at":"2030-01-01 08:00:00","top_at":0,"sort":)"
       R"(0,"create_at":0,"update_at":0,"delete_at":4,"next_remind_at":0}]})"},
      {"r04",
       R"({"remote_note_id":"m1","team_id":"team-1","title":"Ring","theme":"theme5","custom_theme":"of)"
       R"(f","custom_bg_color":4278190080,"custom_style":"white","display":"solo","visibility":"on","t)"
       R"(op_at":0,"create_at":0,"update_at":0,"fold_at":0,"delete_at":0,"pos_left":725,"pos_top":270,)"
       R"("pos_width":470,"pos_height":540,"edge_hide":"auto","fixed":"off","single_show":"off","local)"
       R"(_sort":0,"has_folder":false,"items":[{"remote_item_id":"i4","content":"bell","remind_sms":"o)"
       R"(ff","remind_desktop_popup":"off","remind_mobile_popup":"off","remind_pattern":"once","remind)"
       R"(_year":2024,"remind_month":1,"remind_day":1,"remind_hour":0,"remind_minute":0,"remind_days_o)"
       R"(f_month":0,"remind_days_of_week":0,"remind_hour_from":0,"remind_hour_to":23,"remind_minute_f)"
       R"(rom":0,"remind_minute_to":59,"remind_interval":1,"remind_user_ids":"all","top_at":0,"sort":0)"
       R"(,"create_at":0,"update_at":0,"delete_at":0,"next_remind_at":0}]})"},
      {"r05",
       R"({"local_note_id":"x1","user_id":"me","title":"Line","theme":"theme1","custom_theme":"off","c)"
       R"(ustom_bg_color":4278190080,"custom_style":"white","display":"solo","visibility":"on","privac)"
       R"(y":"off","top_at":0,"create_at":0,"update_at":0,"fold_at":0,"pos_left":725,"pos_top":270,"po)"
       R"(s_width":470,"pos_height":540,"edge_hide":"auto","fixed":"off","reversed":"on","single_show")"
       R"(:"off","local_sort":0,"has_folder":false,"items":[{"local_item_id":"i5","content":"step","pr)"
       R"(iority":"nuni","remind_sms":"off","remind_desktop_popup":"off","remind_mobile_popup":"off",")"
       R"(remind_year":2030,"remind_month":1,"remind_day":1,"remind_hour":0,"remind_minute":0,"create_)"
       R"(at":0,"update_at":0,"next_remind_at":0,"complete_at":1893427200}]})"},
      {"r06",
       R"({"items":[{"local_note_id":"t1","local_item_id":"i6","user_id":"me","content":"once","priori)"
       R"(ty":"nuni","done":"off","closed":"off","done_at":0,"doer_id":"","doer_username":"","doer_nic)"
       R"(kname":"","creater_id":"","creater_username":"","creater_nickname":"","notify_sms":"off","no)"
       R"(tify_desktop_popup":"on","notify_mobile_popup":"on","notify_year":2030,"notify_month":1,"not)"
       R"(ify_day":5,"notify_hour":9,"notify_minute":30,"notify_predefined_aheads":"right","notify_cus)"
       R"(tom_aheads":"","constant_pattern":"once","constant_days_of_week":0,"constant_days_of_month":)"
       R"(0,"constant_months_of_year":0,"constant_days_of_year":"","constant_dates":"","constant_year_)"
       R"(from":0,"constant_month_from":0,"constant_day_from":0,"constant_year_to":0,"constant_month_t)"
       R"(o":0,"constant_day_to":0,"constant_over_pattern":"","constant_times":0,"constant_at":"2030-0)"
       R"(1-05 09:30:00","top_at":0,"sort":0,"create_at":0,"update_at":0,"next_remind_at":1893807000}])"
       R"(})"},
      {"r07",
       R"({"items":[{"local_note_id":"t1","local_item_id":"i7","user_id":"me","content":"ex","priority)"
       R"(":"nuni","done":"off","closed":"off","done_at":0,"doer_id":"","doer_username":"","doer_nickn)"
       R"(ame":"","creater_id":"","creater_username":"","creater_nickname":"","notify_sms":"off","noti)"
       R"(fy_desktop_popup":"off","notify_mobile_popup":"off","notify_year":2000,"notify_month":1,"not)"
       R"(ify_day":1,"notify_hour":0,"notify_minute":0,"notify_predefined_aheads":"","notify_custom_ah)"
       R"(eads":"","constant_pattern":"weekly","constant_days_of_week":0,"constant_days_of_month":0,"c)"
       R"(onstant_months_of_year":0,"constant_days_of_year":"","constant_dates":"","constant_year_from)"
       R"(":0,"constant_month_from":0,"constant_day_from":0,"constant_year_to":0,"constant_month_to":0)"
       R"(,"constant_day_to":0,"constant_over_pattern":"","constant_times":3,"constant_at":"","top_at")"
       R"(:0,"sort":0,"create_at":0,"update_at":0,"next_remind_at":0}]})"},
      {"r08",
       R"({"items":[{"local_note_id":"t1","local_item_id":"i8","user_id":"me","content":"","priority":)"
       R"("nuni","done":"off","closed":"off","done_at":0,"doer_id":"","doer_username":"","doer_nicknam)"
       R"(e":"","creater_id":"","creater_username":"","creater_nickname":"","notify_sms":"off","notify)"
       R"(_desktop_popup":"off","notify_mobile_popup":"off","notify_year":2000,"notify_month":1,"notif)"
       R"(y_day":1,"notify_hour":0,"notify_minute":0,"notify_predefined_aheads":"","notify_custom_ahea)"
       R"(ds":"","constant_pattern":"","constant_days_of_week":0,"constant_days_of_month":0,"constant_)"
       R"(months_of_year":0,"constant_days_of_year":"","constant_dates":"","constant_year_from":0,"con)"
       R"(stant_month_from":0,"constant_day_from":0,"constant_year_to":0,"constant_month_to":0,"consta)"
       R"(nt_day_to":0,"constant_over_pattern":"","constant_times":0,"constant_at":"","top_at":0,"sort)"
       R"(":0,"create_at":0,"update_at":0,"next_remind_at":0},{"local_note_id":"t1","local_item_id":"i)"
       R"(9","user_id":"me","content":"two","priority":"nuni","done":"off","closed":"off","done_at":0,)"
       R"("doer_id":"","doer_username":"","doer_nickname":"","creater_id":"","creater_username":"","cr)"
       R"(eater_nickname":"","notify_sms":"off","notify_desktop_popup":"off","notify_mobile_popup":"of)"
       R"(f","notify_year":2000,"notify_month":1,"notify_day":1,"notify_hour":0,"notify_minute":0,"not)"
       R"(ify_predefined_aheads":"","notify_custom_aheads":"","constant_pattern":"","constant_days_of_)"
       R"(week":0,"constant_days_of_month":0,"constant_months_of_year":0,"constant_days_of_year":"","c)"
       R"(onstant_dates":"","constant_year_from":0,"constant_month_from":0,"constant_day_from":0,"cons)"
       R"(tant_year_to":0,"constant_month_to":0,"constant_day_to":0,"constant_over_pattern":"","consta)"
       R"(nt_times":0,"constant_at":"","top_at":0,"sort":0,"create_at":0,"update_at":0,"next_remind_at)"
       R"(":0}]})"},
      {"r09",
       R"({"items":[{"local_note_id":"m2","local_item_id":"i10","user_id":"me","content":"tick","remin)"
       R"(d_sms":"off","remind_desktop_popup":"off","remind_mobile_popup":"off","remind_pattern":"once)"
       R"(","remind_year":2024,"remind_month":1,"remind_day":1,"remind_hour":0,"remind_minute":0,"remi)"
       R"(nd_days_of_month":0,"remind_days_of_week":0,"remind_hour_from":0,"remind_hour_to":23,"remind)"
       R"(_minute_from":0,"remind_minute_to":59,"remind_interval":1,"top_at":0,"sort":0,"create_at":0,)"
       R"("update_at":0,"next_remind_at":0}]})"},
      {"r10",
       R"({"items":[{"local_note_id":"x2","local_item_id":"i11","user_id":"me","content":"due","priori)"
       R"(ty":"nuni","remind_sms":"off","remind_desktop_popup":"off","remind_mobile_popup":"off","remi)"
       R"(nd_year":2030,"remind_month":2,"remind_day":0,"remind_hour":0,"remind_minute":0,"create_at":)"
       R"(0,"update_at":0,"next_remind_at":0,"complete_at":0}]})"},
  };
  // Some values in these texts are derived from others. The fold_at and local_sort of r01 both
  // repeat its create_at of 100, and the mode "private" of r02 becomes privacy "on". The one old
  // remind_popup switches on both the desktop and the mobile popup. Team notes use remote_note_id
  // and remote_item_id, keep their delete_at (9 for the note r03, 4 for its item) and have no
  // privacy field.
  return texts;
}

// All ten kinds go into one database and are converted by a single open, so the test also shows
// that the kinds do not disturb each other. Each row is then found again by its id.
TEST_F(LegacyUpgradeTest, EachOldRecycleKindBecomesItsCurrentRecord) {
  // The old rows have to be in the file before Open(), because opening is what runs the
  // conversion.
  Build([](LegacyDbBuilder& b) {
    // The old kind is written here and the new one is only compared later; passing c.operation by
    // mistake would give the run a row it has to leave alone.
    for (const RecycleCase& c : TenKinds()) InsertRecycle(b, c.id, c.old_operation, c.details);
  });
  // A run that fails shows itself as a null result of Open(), so this pointer is the first check
  // of the conversion.
  auto db = Open();
  // The pointer is dereferenced below, so the test has to stop here on null instead of going on as
  // it would with EXPECT_NE.
  ASSERT_NE(db, nullptr);
  for (const RecycleCase& c : TenKinds()) {
    // Names the case in each failure message of this round, since the checks below are the same
    // lines for all ten kinds.
    SCOPED_TRACE(c.id);
    // Rows() gives one string per row with the columns joined by "|". For r03 that is
    // "recycle_team_todo_note|wait_recover|op-r03|1600000000|7". Comparing with a vector of one
    // element also proves that the id occurs exactly once in the new table.
    EXPECT_EQ(Rows(*db,
                   "SELECT operation, state, operater, removed_at, recovered_at FROM "
                   "recycles_v1 WHERE recycle_id='" +
                       c.id + "'"),
              std::vector<std::string>{c.operation + "|wait_recover|op-" + c.id + "|1600000000|7"});
    // The snapshot is read in a query of its own, so a difference in the long JSON text is
    // reported apart from one in the short columns.
    const auto text =
        Rows(*db, "SELECT object_details FROM recycles_v1 WHERE recycle_id='" + c.id + "'");
    // Without this stop a missing row would make text[0] read past the end of an empty vector.
    ASSERT_EQ(text.size(), 1u);
    // The derived times rest on the pinned clock and its zone. The reminder of r02, 2030-01-05
    // 09:30 in Shanghai, is 01:30 UTC and gives next_remind_at 1893807000. The step of r05 has
    // only a year, so month and day fall back to 1 and the hour to 0, and its complete_at is
    // 1893427200. In r10 the month "+2" reads as 2, but the day " 3" with its leading blank reads
    // as 0, and complete_at stays 0. A case without a golden text makes at() throw, which fails
    // the test.
    EXPECT_EQ(text[0], Goldens().at(c.id));
  }
  // The old table itself remains and can be queried; only its rows are gone. A row left behind
  // would be met again by the next open.
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM recycles"), std::vector<std::string>{"0"});
}

// Unknown rows must neither be lost nor stop the run. Five rows are to stay, three because of
// their kind and two because of their mode, next to one that converts.
TEST_F(LegacyUpgradeTest, OldRecycleRowsOfUnknownKindsOrModesStayAndTheRestConverts) {
  // Kind names match exactly; a note's mode is one of three, case and all.
  const std::vector<std::pair<std::string, std::string>> kept = {
      {"Recycle_normal_note", "{}"},
      {"recycle_normal_note ", "{}"},
      {"recycle_note", "{}"},
      {"recycle_normal_note", R"({"mode":"Team"})"},
      {"recycle_todo_note", R"({"mode":"group","items":[]})"},
  };
  // The lambda captures by reference because it reads the local list above.
  Build([&](LegacyDbBuilder& b) {
    for (size_t i = 0; i < kept.size(); ++i) {
      // The ids run from k0 to k4, in the order of the list, and do not clash with "good".
      InsertRecycle(b, "k" + std::to_string(i), kept[i].first, kept[i].second);
    }
    // The kind is a known one but the details do not parse. Such a row still converts: with no
    // mode to read it is taken as a user's, hence recycle_user_remind_items below. Broken details
    // alone are no reason to stay.
    InsertRecycle(b, "good", "recycle_remind_item", "not json");
  });
  // The second round opens a file that still holds the five leftover rows. They must not fail that
  // open, convert late or cause the converted row to appear twice.
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    // Declared inside the loop, so the database of the first round is released before the second
    // round opens the same file.
    auto db = Open();
    ASSERT_NE(db, nullptr);
    // There is no WHERE here on purpose: the whole new bin is listed, so an unknown row that
    // slipped through would add an element and fail the comparison.
    EXPECT_EQ(Rows(*db, "SELECT recycle_id, operation FROM recycles_v1"),
              std::vector<std::string>{"good|recycle_user_remind_items"});
    // The literal is the number of entries in the kept list; adding an entry there means raising
    // it.
    EXPECT_EQ(Rows(*db, "SELECT count(*) FROM recycles"), std::vector<std::string>{"5"});
  }
}

// Covers an id that exists in both bins. The current entry wins untouched, and the old row is
// removed all the same, unlike a row of an unknown kind, which stays.
TEST_F(LegacyUpgradeTest, AnOldRecycleRowWhoseIdIsTakenLeavesTheCurrentEntryAndGoes) {
  // This first open creates the current tables, so that recycles_v1 is there for the insert below.
  // The result is not stored, so the database is closed again before Build() writes to the file.
  ASSERT_NE(Open(), nullptr);
  Build([](LegacyDbBuilder& b) {
    // Each column that is checked later differs from what InsertRecycle() writes: state
    // "recovered" against "wait_recover", removed_at 5 against 1600000000, content "now" against
    // "old". An overwrite of any of them would therefore be seen.
    b.Exec(
        "INSERT INTO recycles_v1 (operation, object_details, state, recycle_id, operater, "
        "removed_at, recovered_at) VALUES ('recycle_user_normal_note', '{\"content\":\"now\"}', "
        "'recovered', 'same', 'me', 5, 6)");
    InsertRecycle(b, "same", "recycle_normal_note", R"({"content":"old"})");
    // A second old row with a free id shows that the conflict skips one row and not the whole bin.
    InsertRecycle(b, "other", "recycle_normal_note", R"({"content":"old"})");
  });
  auto db = Open();
  ASSERT_NE(db, nullptr);
  // The converted text is a full snapshot, so instr() only asks whether the old content is in it:
  // 1 for "other", which was converted, and 0 for "same", which was not. The ORDER BY fixes the
  // order of the two rows for the comparison.
  EXPECT_EQ(Rows(*db,
                 "SELECT recycle_id, instr(object_details, 'old') > 0, state, removed_at "
                 "FROM recycles_v1 ORDER BY recycle_id"),
            (std::vector<std::string>{"other|1|wait_recover|1600000000", "same|0|recovered|5"}));
  // The current text must come back exactly as it was inserted. Even filling in default fields, as
  // the conversion does for old rows, would count as touching it.
  EXPECT_EQ(Rows(*db, "SELECT object_details FROM recycles_v1 WHERE recycle_id='same'"),
            std::vector<std::string>{R"({"content":"now"})"});
  // Both old rows are gone, including the one whose content was not taken over. Keeping it would
  // bring the same conflict back on each open.
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM recycles"), std::vector<std::string>{"0"});
}

// Checks that the run is all or nothing: an error in the middle of reading the bin must undo what
// was converted before it, in this table and in others.
TEST_F(LegacyUpgradeTest, AnOldRecycleBinThatFailsPartWayFailsTheRun) {
  Build([](LegacyDbBuilder& b) {
    // This row has nothing wrong with it. It is here to show later that a good row of another
    // table also stays in its old place when the bin fails.
    b.Insert("folders", {{"local_folder_id", V(std::string("f"))}, {"name", V(std::string("x"))}});
    // A view cannot be created under the name of an existing table, so the old table has to go
    // before the view takes its place.
    b.Exec("DROP TABLE IF EXISTS recycles");
    // Holds the real rows behind the view, with the same columns as the old bin, so that a query
    // on "recycles" is still a valid statement and the failure comes while reading and not while
    // preparing.
    b.Exec(
        "CREATE TABLE recycle_rows (data_version TEXT, operation TEXT, object_details TEXT, "
        "state TEXT, recycle_id TEXT, operater TEXT, removed_at BIGINT, recovered_at BIGINT)");
    // Row 'a' reads normally and row 'b' does not: json('bad') raises an error only when that row
    // is evaluated. The failure therefore comes once reading the bin has begun.
    b.Exec(
        "INSERT INTO recycle_rows VALUES ('101', 'recycle_remind_item', '{}', 'wait_recover', "
        "'a', '', 0, 0), ('101', 'recycle_remind_item', '{}', 'wait_recover', 'b', '', 0, 0)");
    // Its second row cannot be read.
    b.Exec(
        "CREATE VIEW recycles AS SELECT data_version, operation, CASE WHEN recycle_id='b' THEN "
        "json('bad') ELSE object_details END AS object_details, state, recycle_id, operater, "
        "removed_at, recovered_at FROM recycle_rows");
  });
  // An error while reading is reported as a failed open, not as an open database with part of the
  // bin missing.
  EXPECT_EQ(Open(), nullptr);
  // The file is inspected through the builder, because the view is still in place and Open() would
  // fail on it again.
  Build([](LegacyDbBuilder& b) {
    // The three counts come in the order of the UNION ALL arms: the folder is still in its old
    // table, both bin rows are still behind the view, and the new bin is empty, so row 'a' was not
    // left there half converted.
    EXPECT_EQ(ndb::test::Rows(b.db(),
                              "SELECT count(*) FROM folders UNION ALL SELECT count(*) FROM "
                              "recycle_rows UNION ALL SELECT count(*) FROM recycles_v1"),
              (std::vector<std::string>{"1", "2", "0"}));
  });
}

}  // namespace
}  // namespace zettrapad::test
