// A database an older version wrote: on the open its folders, personal and
// private notes with their folders and window places, their items, their 20
// newest backups and the combined windows are in the current tables, the old
// rows read are gone, and a second open changes nothing.
#include <string>
#include <vector>

#include "tests/src/module/db/legacy_upgrade/legacy_upgrade_fixture.h"

namespace zettrapad::test {
namespace {

using Row = LegacyDbBuilder::Row;
using Value = LegacyDbBuilder::Value;

// T and N choose the stored type of a cell, text or integer. N takes an int64_t, so int
// expressions such as 10 * i are widened before the Value is built.
Value T(const std::string& text) { return Value(text); }
Value N(int64_t number) { return Value(number); }

// The old row carries a create time but no update time. The converted row shows the create time in
// both places, so f1 made at 100 comes out with 100|100.
void Folder(LegacyDbBuilder& b, const std::string& id, const std::string& remote,
            const std::string& parent, const std::string& name, int64_t create, int64_t del) {
  b.Insert("folders", {{"data_version", T("101")},
                       {"owner_id", T("me")},
                       {"local_folder_id", T(id)},
                       {"remote_folder_id", T(remote)},
                       {"parent_local_folder_id", T(parent)},
                       {"name", T(name)},
                       {"icon", T("icon-" + id)},
                       {"create_at", N(create)},
                       {"delete_at", N(del)}});
}

// Ties a note to a folder by kind and local id. Nothing here checks that the folder exists or that
// the kind is known, and the test relies on that to write an empty folder, a missing one and an
// unknown kind.
void Placement(LegacyDbBuilder& b, const std::string& kind, const std::string& note,
               const std::string& folder) {
  b.Insert("folder_note_infos", {{"owner_id", T("me")},
                                 {"note_type", T(kind)},
                                 {"local_note_id", T(note)},
                                 {"local_folder_id", T(folder)}});
}

// A note whose every field tells it apart: numbers from |k|.
void Container(LegacyDbBuilder& b, const std::string& table, const std::string& id,
               const std::string& mode, int64_t k) {
  // Each number has a base of its own, so a value copied into the wrong column shows. For k = 1
  // that gives top_at 11, create_at 21, update_at 31, pos_left -11, pos_top -21, pos_width 401 and
  // pos_height 501. The positions are negative to show that the sign survives. A k of 2 also marks
  // the note deleted, at 5, and the mode "team" is what fills team_id.
  Row row = {{"data_version", T("101")},
             {"owner_id", T("me")},
             {"mode", T(mode)},
             {"display", T("tab")},
             {"visibility", T("off")},
             {"theme", T("theme" + std::to_string(k))},
             {"local_container_id", T(id)},
             {"remote_container_id", T("R-" + id)},
             {"name", T("N-" + id)},
             {"top", T("on")},
             {"team_id", T(mode == "team" ? "T" : "")},
             {"top_at", N(10 + k)},
             {"create_at", N(20 + k)},
             {"update_at", N(30 + k)},
             {"delete_at", N(k == 2 ? 5 : 0)},
             {"pos_left", N(-10 - k)},
             {"pos_top", N(-20 - k)},
             {"pos_width", N(400 + k)},
             {"pos_height", N(500 + k)},
             {"edge_hide", T("left")},
             {"fixed", T("on")},
             {"single_show", T("on")},
             {"custom_theme", T("on")},
             {"custom_bg_color", N(70 + k)},
             {"custom_style", T("black")}};
  // Among the note tables these three columns are filled for normal notes alone. The word in text
  // turns up in no expected row, while body and local_at do, as B-np and 41 for np.
  if (table == "container_normal") {
    row.push_back({"body", T("B-" + id)});
    row.push_back({"text", T("anything")});
    row.push_back({"local_at", N(40 + k)});
  }
  // Set for the time axis table alone, and expected back between fixed and single_show.
  if (table == "container_timeaxis") row.push_back({"reversed", T("off")});
  b.Insert(table, row);
}

// The remind_ switches are off and the notify_ switches on, so the expected on|on|on shows that
// the notify_ pair is the one carried over. The date parts are written as uneven text on purpose:
// "+3" becomes 3, "09" becomes 9, "-1" stays -1 and "5x" becomes 0. Although top is on, the
// expected priority is nuni. A nonzero deleted time is kept, and the item is still converted.
void TodoItem(LegacyDbBuilder& b, const std::string& id, const std::string& note, int64_t k,
              int64_t deleted = 0) {
  b.Insert("todo_items", {{"owner_id", T("me")},
                          {"local_container_id", T(note)},
                          {"remote_container_id", T("R-" + note)},
                          {"local_item_id", T(id)},
                          {"remote_item_id", T("RI-" + id)},
                          {"body", T("C-" + id)},
                          {"top", T("on")},
                          {"done", T("on")},
                          {"remind_sms", T("off")},
                          {"remind_popup", T("off")},
                          {"create_at", N(50 + k)},
                          {"update_at", N(60 + k)},
                          {"delete_at", N(deleted)},
                          {"top_at", N(70 + k)},
                          {"done_at", N(80 + k)},
                          {"sort", N(90 + k)},
                          {"next_remind_at", N(100 + k)},
                          {"text", T("anything")},
                          {"notify_sms", T("on")},
                          {"notify_popup", T("on")},
                          {"notify_year", T("2030")},
                          {"notify_month", T("+3")},
                          {"notify_day", T("09")},
                          {"notify_hour", T("-1")},
                          {"notify_minute", T("5x")},
                          {"notify_user_ids", T("u")},
                          {"notify_predefined_aheads", T("right")},
                          {"notify_custom_aheads", T("15")},
                          {"constant_pattern", T("every_day")},
                          {"constant_days_of_week", T("3")},
                          {"constant_days_of_month", T("4")},
                          {"constant_months_of_year", T("5")},
                          {"constant_days_of_year", T("doy")},
                          {"constant_dates", T("d1")},
                          {"constant_year_from", T("2020")},
                          {"constant_month_from", T("1")},
                          {"constant_day_from", T("2")},
                          {"constant_year_to", T("2040")},
                          {"constant_month_to", T("11")},
                          {"constant_day_to", T("12")},
                          {"constant_over_pattern", T("never")},
                          {"constant_times", T("7")},
                          {"constant_at", T("2030-03-09 10:00:00")},
                          {"doer_id", T("D")},
                          {"doer_username", T("du")},
                          {"doer_nickname", T("dn")},
                          {"closed", T("off")},
                          {"creater_id", T("C")},
                          {"creater_username", T("cu")},
                          {"creater_nickname", T("cn")}});
}

// The date and range fields run from 2 to 12 without a repeat, so two swapped columns would differ
// from the expected row. remind_sms is off and remind_popup on, and the popup value is expected in
// both the desktop and the mobile column. No delete_at is written, and 0 is expected for it.
void RemindItem(LegacyDbBuilder& b, const std::string& id, const std::string& note, int64_t k) {
  b.Insert("remind_items", {{"owner_id", T("me")},
                            {"local_container_id", T(note)},
                            {"remote_container_id", T("R-" + note)},
                            {"local_item_id", T(id)},
                            {"remote_item_id", T("RI-" + id)},
                            {"body", T("C-" + id)},
                            {"top", T("on")},
                            {"sort", N(90 + k)},
                            {"remind_pattern", T("every_week")},
                            {"remind_year", T("2031")},
                            {"remind_month", T("2")},
                            {"remind_day", T("3")},
                            {"remind_hour", T("4")},
                            {"remind_minute", T("5")},
                            {"remind_sms", T("off")},
                            {"remind_popup", T("on")},
                            {"remind_days_of_month", T("6")},
                            {"remind_days_of_week", T("7")},
                            {"remind_hour_from", T("8")},
                            {"remind_hour_to", T("9")},
                            {"remind_minute_from", T("10")},
                            {"remind_minute_to", T("11")},
                            {"remind_interval", T("12")},
                            {"remind_user_ids", T("u")},
                            {"create_at", N(50 + k)},
                            {"update_at", N(60 + k)},
                            {"top_at", N(70 + k)},
                            {"next_remind_at", N(100 + k)},
                            {"text", T("anything")}});
}

// The switches are the reverse of those in RemindItem: sms on, popup off, which is expected back
// as on|off|off. complete_at has its own base of 110, so for k = 1 it reads 111 beside a
// next_remind_at of 101. Neither priority nor delete_at is written here; nuni and 0 are expected.
void TimeAxisItem(LegacyDbBuilder& b, const std::string& id, const std::string& note, int64_t k) {
  b.Insert("timeaxis_items", {{"owner_id", T("me")},
                              {"local_container_id", T(note)},
                              {"remote_container_id", T("R-" + note)},
                              {"local_item_id", T(id)},
                              {"remote_item_id", T("RI-" + id)},
                              {"body", T("C-" + id)},
                              {"remind_year", T("2032")},
                              {"remind_month", T("6")},
                              {"remind_day", T("7")},
                              {"remind_hour", T("8")},
                              {"remind_minute", T("9")},
                              {"remind_sms", T("on")},
                              {"remind_popup", T("off")},
                              {"remind_user_ids", T("u")},
                              {"create_at", N(50 + k)},
                              {"update_at", N(60 + k)},
                              {"complete_at", N(110 + k)},
                              {"next_remind_at", N(100 + k)},
                              {"text", T("anything")}});
}

// Writes the window that combines all kinds and then one window for each kind. The settings of a
// kind are spread over two old tables sharing container_type, and the new type_combined_v1 row
// draws on both.
void CombinedWindows(LegacyDbBuilder& b) {
  // The old combined switch is expected back as enable, the first column the test reads from
  // super_combined_v1.
  b.Insert("super_combined_container", {{"id", T("1")},
                                        {"pos_left", N(-30)},
                                        {"pos_top", N(40)},
                                        {"pos_width", N(800)},
                                        {"pos_height", N(600)},
                                        {"edge_hide", T("top")},
                                        {"fixed", T("on")},
                                        {"combined", T("on")},
                                        {"is_folder_all", T("on")}});
  const char* kinds[] = {"normal_note", "todo_note", "remind_note", "timeline_note"};
  for (int i = 0; i < 4; ++i) {
    b.Insert("combined_container", {{"container_type", T(kinds[i])},
                                    {"pos_left", N(-i)},
                                    {"pos_top", N(10 * i)},
                                    {"pos_width", N(401 + i)},
                                    {"pos_height", N(501 + i)},
                                    {"edge_hide", T("right")},
                                    {"fixed", T(i % 2 ? "on" : "off")},
                                    {"is_folder_all", T("on")}});
    b.Insert("container_type_misc", {{"container_type", T(kinds[i])},
                                     {"visibility", N(1)},
                                     {"combined", N(1)},
                                     {"next_num", N(5 + i)},
                                     {"next_theme_idx", N(2)}});
  }
}

// Naming the columns ties each expected string to this order rather than to the order in the
// table. Several have no old column of their own: fold_at and local_sort are expected to equal
// create_at, and privacy to be on for a private note and off for a personal one.
constexpr char kNormalColumns[] =
    "local_note_id, remote_note_id, local_folder_id, remote_folder_id, body, local_at, "
    "original_content, original_content_save_at, user_id, title, theme, custom_theme, "
    "custom_bg_color, custom_style, display, visibility, privacy, top_at, create_at, update_at, "
    "fold_at, delete_at, pos_left, pos_top, pos_width, pos_height, edge_hide, fixed, "
    "single_show, local_sort, vscroll_pos";
constexpr char kListNoteColumns[] =
    "local_note_id, remote_note_id, local_folder_id, remote_folder_id, user_id, title, theme, "
    "custom_theme, custom_bg_color, custom_style, display, visibility, privacy, top_at, "
    "create_at, update_at, fold_at, delete_at, pos_left, pos_top, pos_width, pos_height, "
    "edge_hide, fixed, single_show, local_sort";
// Differs from kListNoteColumns by reversed, between fixed and single_show. The expected tail
// left|on|off|on|21 therefore reads edge_hide, fixed, reversed, single_show, local_sort.
constexpr char kTimeAxisNoteColumns[] =
    "local_note_id, remote_note_id, local_folder_id, remote_folder_id, user_id, title, theme, "
    "custom_theme, custom_bg_color, custom_style, display, visibility, privacy, top_at, "
    "create_at, update_at, fold_at, delete_at, pos_left, pos_top, pos_width, pos_height, "
    "edge_hide, fixed, reversed, single_show, local_sort";

// Every table the conversion writes or reads, whole, for comparing two opens.
const char* const kWholeTables[] = {"user_folders",
                                    "user_normal_notes",
                                    "user_todo_notes",
                                    "user_remind_notes",
                                    "user_timeaxis_notes",
                                    "user_todo_items",
                                    "user_remind_items",
                                    "user_timeaxis_items",
                                    "backups_v1",
                                    "super_combined_v1",
                                    "type_combined_v1",
                                    "misc_trigger",
                                    "folders",
                                    "folder_note_infos",
                                    "container_normal",
                                    "container_todo",
                                    "container_remind",
                                    "container_timeaxis",
                                    "todo_items",
                                    "remind_items",
                                    "timeaxis_items",
                                    "backups",
                                    "recycles",
                                    "notices",
                                    "operations",
                                    "operations_v1",
                                    "notices_v1",
                                    "recycles_v1"};

// One file holds rows that must be converted, rows that must be dropped and rows that must stay,
// since the steps depend on each other: notes take folder ids from folders and placements, and
// items and backups hang on notes.
TEST_F(LegacyUpgradeTest, EveryOldRowOfTheWholeFixtureIsConvertedOnce) {
  Build([](LegacyDbBuilder& b) {
    // f1 has a remote id, f2 has none and is deleted at 7, and f3 lies inside f1. All three are
    // expected in the new table, the deleted one with its time.
    Folder(b, "f1", "RF1", "", "Work", 100, 0);
    Folder(b, "f2", "", "", "Home", 200, 7);
    Folder(b, "f3", "RF3", "f1", "Sub", 300, 0);
    // np and tv name folders with remote ids and are expected to get both ids, f1|RF1 and f3|RF3.
    // rp has an empty folder and xp one that does not exist, and both notes come out with no
    // folder. rv points at f2 and gets its local id with an empty remote one, even though that
    // folder is deleted.
    Placement(b, "normal_note", "np", "f1");
    Placement(b, "todo_note", "tv", "f3");
    Placement(b, "remind_note", "rp", "");
    Placement(b, "remind_note", "rv", "f2");
    Placement(b, "timeline_note", "xp", "missing");
    Placement(b, "timeaxis_note", "xv", "f2");  // a kind the program does not know
    const std::pair<const char*, const char*> tables[] = {{"container_normal", "n"},
                                                          {"container_todo", "t"},
                                                          {"container_remind", "r"},
                                                          {"container_timeaxis", "x"}};
    for (const auto& [table, letter] : tables) {
      // The personal note has k = 1 and is live, the private one has k = 2 and is deleted at 5,
      // and the team one has k = 3. The first two are expected in the new tables. The team note is
      // not, yet its old row is removed too.
      Container(b, table, std::string(letter) + "p", "personal", 1);
      Container(b, table, std::string(letter) + "v", "private", 2);
      Container(b, table, std::string(letter) + "t", "team", 3);
    }
    // This personal note must not reach user_todo_notes, nor its item i4 user_todo_items, although
    // its mode alone would let it through. What sets it apart from tp is its id of zeros ending in
    // 1. Both old rows are still deleted.
    Container(b, "container_todo", "000000000000000000000000000000001", "personal", 4);
    // Of the four items i1 and i2 are converted, the second with its deletion time of 9. i3 hangs
    // on the team note tt and i4 on the note of zeros, so neither is expected.
    TodoItem(b, "i1", "tp", 1);
    TodoItem(b, "i2", "tp", 2, 9);
    TodoItem(b, "i3", "tt", 3);
    TodoItem(b, "i4", "000000000000000000000000000000001", 4);
    // r1 belongs to a personal note and is converted, while r2 belongs to the team note rt and is
    // dropped. x1 and x2 below repeat the pair for the time axis.
    RemindItem(b, "r1", "rp", 1);
    RemindItem(b, "r2", "rt", 2);
    TimeAxisItem(b, "x1", "xp", 1);
    TimeAxisItem(b, "x2", "xt", 2);
    // Two more than are kept. The times run from 1000 to 1021, so bn0 and bn1 fall away and the
    // oldest one left is 1002. The details of bn7 read {"content":"v7"}.
    for (int i = 0; i < 22; ++i) {
      InsertBackup(b, "bn" + std::to_string(i), "backup_normal_note", "np",
                   R"({"content":"v)" + std::to_string(i) + R"("})", 1000 + i);
    }
    // These four are far older than every backup of np, so a single limit of 20 across all notes
    // would lose them. Each is expected to survive.
    InsertBackup(b, "bt", "backup_todo_note", "tp", R"({"items":[{"content":"a"}]})", 10);
    // The _ex operation is expected to end up as backup_user_todo_note, the same as the plain one
    // above, but under the note tv.
    InsertBackup(b, "bx", "backup_todo_note_ex", "tv", R"({"items":[{"content":"b"}]})", 11);
    InsertBackup(b, "br", "backup_remind_note", "rp", R"({"items":[{"content":"c"}]})", 12);
    InsertBackup(b, "bx2", "backup_timeaxis_note", "xp", R"({"items":[{"content":"d"}]})", 13);
    // nt is a team note, so its backup is not converted, but it is deleted from the old table.
    InsertBackup(b, "bteam", "backup_normal_note", "nt", "{}", 14);
    // Its operation is not one of the backup kinds converted here, so this row is expected to
    // remain in backups, even though np itself is converted.
    InsertBackup(b, "bodd", "recycle_normal_note", "np", "{}", 15);
    CombinedWindows(b);
  });
  // The conversion runs inside this open. A null result means the open failed, and the checks
  // below would have nothing to read.
  auto db = Open();
  ASSERT_NE(db, nullptr);

  // SELECT * ties these strings to the column order of user_folders, so a column added to that
  // table changes them.
  EXPECT_EQ(Rows(*db, "SELECT * FROM user_folders ORDER BY local_folder_id"),
            (std::vector<std::string>{"me|f1|RF1||Work|icon-f1|100|100|0|on",
                                      "me|f2|||Home|icon-f2|200|200|7|on",
                                      "me|f3|RF3|f1|Sub|icon-f3|300|300|0|on"}));
  // np carries the folder ids f1|RF1, and nv, which has no placement, has two empty ones. Their
  // privacy values are off and on, after the modes personal and private. The missing third row
  // shows that nt was left out.
  EXPECT_EQ(Rows(*db, std::string("SELECT ") + kNormalColumns +
                          " FROM user_normal_notes ORDER BY local_note_id"),
            (std::vector<std::string>{
                "np|R-np|f1|RF1|B-np|41||0|me|N-np|theme1|on|71|black|tab|off|off|11|21|31|21|0|"
                "-11|-21|401|501|left|on|on|21|0",
                "nv|R-nv|||B-nv|42||0|me|N-nv|theme2|on|72|black|tab|off|on|12|22|32|22|5|-12|"
                "-22|402|502|left|on|on|22|0"}));
  // tp has no placement and so no folder. The two rows also show that neither the team note nor
  // the note of zeros came through.
  EXPECT_EQ(Rows(*db, std::string("SELECT ") + kListNoteColumns +
                          " FROM user_todo_notes ORDER BY local_note_id"),
            (std::vector<std::string>{
                "tp|R-tp|||me|N-tp|theme1|on|71|black|tab|off|off|11|21|31|21|0|-11|-21|401|501|"
                "left|on|on|21",
                "tv|R-tv|f3|RF3|me|N-tv|theme2|on|72|black|tab|off|on|12|22|32|22|5|-12|-22|402|"
                "502|left|on|on|22"}));
  // rp was placed in an empty folder and ends up like a note without a placement. rv keeps f2,
  // with nothing where the remote folder id would be.
  EXPECT_EQ(Rows(*db, std::string("SELECT ") + kListNoteColumns +
                          " FROM user_remind_notes ORDER BY local_note_id"),
            (std::vector<std::string>{
                "rp|R-rp|||me|N-rp|theme1|on|71|black|tab|off|off|11|21|31|21|0|-11|-21|401|501|"
                "left|on|on|21",
                "rv|R-rv|f2||me|N-rv|theme2|on|72|black|tab|off|on|12|22|32|22|5|-12|-22|402|502|"
                "left|on|on|22"}));
  // Both notes lack a folder, for different reasons: the folder of xp does not exist, and the
  // placement of xv is filed under timeaxis_note where timeline_note is expected.
  EXPECT_EQ(Rows(*db, std::string("SELECT ") + kTimeAxisNoteColumns +
                          " FROM user_timeaxis_notes ORDER BY local_note_id"),
            (std::vector<std::string>{
                "xp|R-xp|||me|N-xp|theme1|on|71|black|tab|off|off|11|21|31|21|0|-11|-21|401|501|"
                "left|on|off|on|21",
                "xv|R-xv|||me|N-xv|theme2|on|72|black|tab|off|on|12|22|32|22|5|-12|-22|402|502|"
                "left|on|off|on|22"}));
  EXPECT_EQ(
      Rows(*db,
           "SELECT local_item_id, remote_item_id, local_note_id, remote_note_id, user_id, body, "
           "original_content, original_content_save_at, priority, done, closed, done_at, doer_id, "
           "doer_username, doer_nickname, creater_id, creater_username, creater_nickname, "
           "notify_sms, notify_desktop_popup, notify_mobile_popup, notify_year, notify_month, "
           "notify_day, notify_hour, notify_minute, notify_predefined_aheads, "
           "notify_custom_aheads, constant_pattern, constant_days_of_week, "
           "constant_days_of_month, constant_months_of_year, constant_days_of_year, "
           "constant_dates, constant_year_from, constant_month_from, constant_day_from, "
           "constant_year_to, constant_month_to, constant_day_to, constant_over_pattern, "
           "constant_times, constant_at, top_at, sort, create_at, update_at, delete_at, "
           "next_remind_at FROM user_todo_items ORDER BY local_item_id"),
      (std::vector<std::string>{
          "i1|RI-i1|tp|R-tp|me|C-i1||0|nuni|on|off|81|D|du|dn|C|cu|cn|on|on|on|2030|3|9|-1|0|"
          "right|15|every_day|3|4|5|doy|d1|2020|1|2|2040|11|12|never|7|2030-03-09 "
          "10:00:00|71|91|51|61|0|101",
          "i2|RI-i2|tp|R-tp|me|C-i2||0|nuni|on|off|82|D|du|dn|C|cu|cn|on|on|on|2030|3|9|-1|0|"
          "right|15|every_day|3|4|5|doy|d1|2020|1|2|2040|11|12|never|7|2030-03-09 "
          "10:00:00|72|92|52|62|9|102"}));
  // No ORDER BY is needed, as one row is expected: r2 sat on a team note.
  EXPECT_EQ(Rows(*db,
                 "SELECT local_item_id, remote_item_id, local_note_id, remote_note_id, user_id, "
                 "body, remind_sms, remind_desktop_popup, remind_mobile_popup, remind_pattern, "
                 "remind_year, remind_month, remind_day, remind_hour, remind_minute, "
                 "remind_days_of_month, remind_days_of_week, remind_hour_from, remind_hour_to, "
                 "remind_minute_from, remind_minute_to, remind_interval, top_at, sort, "
                 "create_at, update_at, delete_at, next_remind_at FROM user_remind_items"),
            (std::vector<std::string>{"r1|RI-r1|rp|R-rp|me|C-r1|off|on|on|every_week|2031|2|3|4|"
                                      "5|6|7|8|9|10|11|12|71|91|51|61|0|101"}));
  // Again a single row, since x2 sat on a team note. The last two numbers, 101 and 111, are
  // next_remind_at and complete_at.
  EXPECT_EQ(Rows(*db,
                 "SELECT local_item_id, remote_item_id, local_note_id, remote_note_id, user_id, "
                 "body, priority, remind_sms, remind_desktop_popup, remind_mobile_popup, "
                 "remind_year, remind_month, remind_day, remind_hour, remind_minute, create_at, "
                 "update_at, delete_at, next_remind_at, complete_at FROM user_timeaxis_items"),
            (std::vector<std::string>{
                "x1|RI-x1|xp|R-xp|me|C-x1|nuni|on|off|off|2032|6|7|8|9|51|61|0|101|111"}));
  // The 20 newest backups of the normal note and one of each list note.
  EXPECT_EQ(Rows(*db,
                 "SELECT operation, team_id, belong_note_id, count(*), min(backup_at), "
                 "max(backup_at) FROM backups_v1 GROUP BY operation, belong_note_id ORDER BY 1"),
            (std::vector<std::string>{
                "backup_user_normal_note||np|20|1002|1021", "backup_user_remind_note||rp|1|12|12",
                "backup_user_timeaxis_note||xp|1|13|13", "backup_user_todo_note||tp|1|10|10",
                "backup_user_todo_note||tv|1|11|11"}));
  // The left edge of -30 keeps its sign, as a window on a screen to the left of the main one may
  // need.
  EXPECT_EQ(Rows(*db,
                 "SELECT enable, pos_left, pos_top, pos_width, pos_height, edge_hide, fixed "
                 "FROM super_combined_v1"),
            std::vector<std::string>{"on|-30|40|800|600|top|on"});
  EXPECT_EQ(Rows(*db,
                 "SELECT note_type, pos_left, pos_top, pos_width, pos_height, edge_hide, fixed, "
                 "next_note_num FROM type_combined_v1 ORDER BY note_type"),
            (std::vector<std::string>{
                "normal_note|0|0|401|501|right|off|5", "remind_note|-2|20|403|503|right|off|7",
                "timeline_note|-3|30|404|504|right|on|8", "todo_note|-1|10|402|502|right|on|6"}));

  // What the run did not know stays; everything it read is gone.
  EXPECT_EQ(Rows(*db, "SELECT note_type, local_note_id FROM folder_note_infos"),
            std::vector<std::string>{"timeaxis_note|xv"});
  // The two backups of np beyond the newest 20 and the one of the team note are gone as well,
  // although none of them was converted.
  EXPECT_EQ(Rows(*db, "SELECT backup_id FROM backups"), std::vector<std::string>{"bodd"});
  // Empty here does not mean that every row was converted. The team notes, their items, the note
  // of zeros and i4 are deleted without a copy in the new tables.
  for (const char* table : {"folders", "container_normal", "container_todo", "container_remind",
                            "container_timeaxis", "todo_items", "remind_items", "timeaxis_items"}) {
    EXPECT_EQ(Rows(*db, std::string("SELECT count(*) FROM ") + table),
              std::vector<std::string>{"0"})
        << table;
  }
  // The conversion itself must not leave entries in operations_v1, even though it writes notes,
  // items and folders.
  EXPECT_EQ(Rows(*db, "SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});

  // The state after the first open is taken before the file is closed. Reading by rowid makes a
  // row that was deleted and written again at another place count as a change, even with equal
  // contents.
  std::vector<std::vector<std::string>> first;
  for (const char* table : kWholeTables) {
    first.push_back(Rows(*db, std::string("SELECT * FROM ") + table + " ORDER BY rowid"));
  }
  // The first handle is released before the second open, so the new one starts from what is stored
  // in the file.
  db.reset();
  db = Open();
  ASSERT_NE(db, nullptr);
  // The lists also cover the leftovers, the placement of xv and the backup bodd, which the second
  // open meets again and must leave as they are. The table name is printed on failure, since the
  // rows alone do not show which table differs.
  for (size_t i = 0; i < std::size(kWholeTables); ++i) {
    EXPECT_EQ(Rows(*db, std::string("SELECT * FROM ") + kWholeTables[i] + " ORDER BY rowid"),
              first[i])
        << kWholeTables[i];
  }
}

}  // namespace
}  // namespace zettrapad::test
