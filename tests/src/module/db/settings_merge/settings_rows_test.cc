// The personal settings row, notices, tab orders and the selected-text colours.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"

namespace zettrapad {
namespace {

using SettingsRowsTest = BookkeepingTest;

// The log rows written with this id carry it twice: as obj_id in the opr_infos entry and in the
// operater column.
constexpr char16_t kUser[] = u"user-1";

// The cast cuts the fraction off, so a bound taken just before a call can equal the stamp the call
// writes. The comparisons against it therefore have to be inclusive.
int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

UserModifyPriorityNameDetails PriorityName(const std::u16string& key, const std::u16string& name) {
  UserModifyPriorityNameDetails d;
  d.priority = key;
  d.update_at = 5;
  d.modify_info.name = name;
  return d;
}

// The theme carries the key (today gives t-today) while the other three values are the same for
// every list. The theme is therefore what shows a write that landed in another list's columns.
UserModifyVirtualNoteSettingDetails ListLook(const std::u16string& note_type,
                                             const std::u16string& key) {
  UserModifyVirtualNoteSettingDetails d;
  d.note_type = note_type;
  d.virtual_note_type = key;
  d.update_at = 6;
  d.modify_info.theme = u"t-" + key;
  d.modify_info.custom_theme = u"ct";
  d.modify_info.custom_bg_color = 77;
  d.modify_info.custom_style = u"cs";
  return d;
}

// Four short keys select four columns of the same row. The stored name contains the key, so ui
// must put 名ui into ui_name; a mix-up of two keys would show as the wrong suffix.
TEST_F(SettingsRowsTest, PriorityNamesByKey) {
  const struct {
    std::u16string key;
    const char* column;
  } cases[] = {
      {u"ui", "ui_name"}, {u"nui", "nui_name"}, {u"uni", "uni_name"}, {u"nuni", "nuni_name"}};
  for (const auto& c : cases) {
    // The log query below reads the whole table and expects exactly one row, so the row of the
    // previous case has to go first.
    Exec("DELETE FROM operations_v1");
    ASSERT_TRUE(db.UserModifyPriorityName(PriorityName(c.key, u"名" + c.key), kUser)) << c.column;
    EXPECT_EQ(Raw(std::string("SELECT ") + c.column + " FROM personal WHERE idx=1")[0],
              "名" + nbase::WideToUtf8(c.key));
    // The log row names the user, not the settings row.
    EXPECT_EQ(Raw("SELECT operation, related_object_opr_infos, operater, operation_details "
                  "FROM operations_v1"),
              std::vector<std::string>{
                  "user_modify_priority_name|{\"opr_infos\":[{\"obj_type\":0,\"obj_id\":\"user-1\","
                  "\"opr_type\":1}]}|user-1|" +
                  nbase::WideToUtf8(PriorityName(c.key, u"名" + c.key).ToJson())})
        << c.column;
  }
}

TEST_F(SettingsRowsTest, ListLooksByKey) {
  const struct {
    std::u16string key;
    const char* prefix;
    const char* operation;
  } cases[] = {
      {u"today", "today", "user_modify_today_todo_setting"},
      {u"yestoday", "expired", "user_modify_expired_todo_setting"},
      {u"future", "coming", "user_modify_coming_todo_setting"},
      {u"done", "done", "user_modify_done_todo_setting"},
      {u"todo_box", "default", "user_modify_default_todo_setting"},
  };
  for (const auto& c : cases) {
    Exec("DELETE FROM operations_v1");
    ASSERT_TRUE(db.UserModifyVirtualNoteSettings(ListLook(u"todo_note", c.key), kUser)) << c.prefix;
    const std::string p = c.prefix;
    // There is no WHERE here: the expected list has one element, so a second personal row would
    // fail the comparison as well.
    EXPECT_EQ(Raw("SELECT " + p + "_todo_theme, " + p + "_todo_custom_theme, " + p +
                  "_todo_custom_bg_color, " + p + "_todo_custom_style FROM personal"),
              std::vector<std::string>{"t-" + nbase::WideToUtf8(c.key) + "|ct|77|cs"});
    EXPECT_EQ(Raw("SELECT operation, related_object_opr_infos FROM operations_v1"),
              std::vector<std::string>{std::string(c.operation) +
                                       "|{\"opr_infos\":[{\"obj_type\":0,\"obj_id\":\"user-1\","
                                       "\"opr_type\":1}]}"});
  }
}

TEST_F(SettingsRowsTest, DefaultFolderNameAndExpand) {
  // The row takes the name from modify_info, while the log row must hold exactly the text that
  // ToJson gives for the whole struct.
  UserModifyDefaultFolderSettingDetails folder;
  folder.update_at = 3;
  folder.pre_modify_info.name = u"旧";
  folder.modify_info.name = u"收件箱";
  ASSERT_TRUE(db.UserModifyDefaultFolderSetting(folder, kUser));
  PersonalRecord row;
  ASSERT_TRUE(db.GetPersonal(&row));
  EXPECT_EQ(row.default_folder_name, u"收件箱");
  EXPECT_EQ(Raw("SELECT operation, operation_details FROM operations_v1"),
            std::vector<std::string>{"user_modify_default_folder_setting|" +
                                     nbase::WideToUtf8(folder.ToJson())});

  // Both values are written in turn, so at least one pass is a real change whatever the row held
  // before.
  for (const std::u16string value : {u"off", u"on"}) {
    ASSERT_TRUE(db.SetPersonalExpand({9, u"x", value}));
    ASSERT_TRUE(db.GetPersonal(&row));
    EXPECT_EQ(row.expand_onoff, value);
  }
  // The one row counted is the folder change from above; had the two expand writes been logged,
  // the count would be 3.
  EXPECT_EQ(Count("operations_v1"), "1") << "the expand state is local";
}

TEST_F(SettingsRowsTest, RefusedKeysWriteNothing) {
  // The snapshot covers every column of the row, so one comparison after the loop is enough to
  // catch a write by any of the refused calls.
  const std::vector<std::string> before = Raw("SELECT * FROM personal");
  const struct {
    const char* name;
    // The calls are stored unrun and made in the loop, after the snapshot. The cases fix three
    // rules: keys are matched with their case (UI is refused, ui is taken), in their exact
    // spelling (yesterday is refused, yestoday is taken), and the note type counts too, since
    // today is refused for remind_note.
    std::function<bool()> call;
  } cases[] = {
      {"UI", [&] { return db.UserModifyPriorityName(PriorityName(u"UI", u"x"), kUser); }},
      {"empty priority", [&] { return db.UserModifyPriorityName(PriorityName(u"", u"x"), kUser); }},
      {"yesterday",
       [&] {
         return db.UserModifyVirtualNoteSettings(ListLook(u"todo_note", u"yesterday"), kUser);
       }},
      {"assign_me",
       [&] {
         return db.UserModifyVirtualNoteSettings(ListLook(u"todo_note", u"assign_me"), kUser);
       }},
      {"remind_me",
       [&] {
         return db.UserModifyVirtualNoteSettings(ListLook(u"todo_note", u"remind_me"), kUser);
       }},
      {"remind kind",
       [&] { return db.UserModifyVirtualNoteSettings(ListLook(u"remind_note", u"today"), kUser); }},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.call()) << c.name;
  }
  EXPECT_EQ(Raw("SELECT * FROM personal"), before);
  EXPECT_EQ(Count("operations_v1"), "0");
  // A refused key returns false without a log line, unlike a failed write, which names its table.
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(SettingsRowsTest, WholeRowAndMissingRow) {
  PersonalRecord record;
  // The idx differs from that of the stored row on purpose: the update must land in row 1 all the
  // same and must not add a row 7.
  record.idx = 7;
  record.default_folder_name = u"f";
  // This is -1099511627776, which does not fit 32 bits; a narrowing on the way in or out would
  // change it.
  record.today_todo_custom_bg_color = -(int64_t{1} << 40);
  record.ui_name = u"u";
  record.nuni_name = u"n";
  record.expand_onoff = u"on";
  ASSERT_TRUE(db.UpdatePersonal(record));
  EXPECT_EQ(Count("personal"), "1");
  PersonalRecord read;
  ASSERT_TRUE(db.GetPersonal(&read));
  // After this the expected record differs from what was passed in by idx alone, so the comparison
  // checks the remaining fields in one go.
  record.idx = 1;
  EXPECT_EQ(read, record) << "the record's idx is not used";
  EXPECT_EQ(Count("operations_v1"), "0");

  Exec("DELETE FROM personal");
  // Emptied here so that the check below covers the read alone: a row that is not there makes
  // GetPersonal return false, but is not logged as an error.
  lines.clear();
  EXPECT_FALSE(db.GetPersonal(&read));
  EXPECT_TRUE(lines.empty()) << AllLines();
  // A change of a row that is not there must not reach the upload.
  EXPECT_FALSE(db.UserModifyPriorityName(PriorityName(u"ui", u"x"), kUser));
  EXPECT_FALSE(db.UserModifyVirtualNoteSettings(ListLook(u"todo_note", u"today"), kUser));
  // Even an empty change fails, because the result depends on whether a row was updated and not on
  // the values handed over.
  EXPECT_FALSE(db.UserModifyDefaultFolderSetting({}, kUser));
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(SettingsRowsTest, FailedWritesLogTheirLine) {
  // The trigger makes each UPDATE of the table fail with 19, SQLite's SQLITE_CONSTRAINT. The lines
  // differ by call: the key is appended for the priority and list-look changes (ID:nui, ID为done),
  // and the expand line carries no code.
  FailOn("UPDATE", "personal");
  ExpectFailures({
      {"whole row", [&] { return db.UpdatePersonal({}); }, "个人：更新数据出现错误，错误码为19"},
      {"expand", [&] { return db.SetPersonalExpand({}); }, "个人数据：更新数据出现错误"},
      {"priority", [&] { return db.UserModifyPriorityName(PriorityName(u"nui", u"x"), kUser); },
       "个人优先级：更新数据出现错误，错误码为19，ID:nui"},
      {"list look",
       [&] { return db.UserModifyVirtualNoteSettings(ListLook(u"todo_note", u"done"), kUser); },
       "个人虚拟便签：更新数据出现错误，错误码为19，ID为done"},
  });
  // A log row that cannot be written takes the change back with it.
  Exec("DROP TRIGGER fail_personal_UPDATE");
  // The UPDATE trigger had to be dropped first. With it in place the settings update would fail by
  // itself, and the case where the update succeeds and the log insert fails would not be reached.
  FailOn("INSERT", "operations_v1");
  EXPECT_FALSE(db.UserModifyPriorityName(PriorityName(u"ui", u"changed"), kUser));
  // Read straight from the table: the update had already run when the log insert failed, so the
  // old name here proves the rollback.
  EXPECT_NE(Raw("SELECT ui_name FROM personal")[0], "changed");
}

TEST_F(SettingsRowsTest, NoticesFromUnreadToRead) {
  ASSERT_TRUE(db.AddNotice(u"team_deleted", u"团队解散通知", u"{\"a\":1}"));
  ASSERT_TRUE(db.AddNotice(u"crew_to_manager", u"我被设为管理员", u"{}"));
  // Both notices may be stamped within the same second, which would leave their order open. Moving
  // one back by 10 seconds makes team_deleted the older, so it has to come second.
  Exec("UPDATE notices_v1 SET create_at=create_at-10 WHERE notice_type='team_deleted'");
  std::vector<NoticeV1Record> unread;
  std::vector<NoticeV1Record> read;
  ASSERT_TRUE(db.GetNoticesByRead(u"off", &unread));
  ASSERT_TRUE(db.GetNoticesByRead(u"on", &read));
  ASSERT_EQ(unread.size(), 2u);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(unread[0].notice_type, u"crew_to_manager") << "newest first";
  EXPECT_EQ(unread[1].data_version, u"101");
  EXPECT_EQ(unread[1].object_details, u"{\"a\":1}");
  EXPECT_EQ(unread[1].read_at, 0);

  // The bounds are taken on both sides of the call, so the test also holds when a second boundary
  // falls in between.
  const int64_t before = NowSeconds();
  ASSERT_TRUE(db.MarkNoticeRead(unread[1].id));
  const int64_t after = NowSeconds();
  // Emptied before it is filled again, so the size below counts the second read alone. The read
  // list is still empty from the first query.
  unread.clear();
  ASSERT_TRUE(db.GetNoticesByRead(u"off", &unread));
  ASSERT_TRUE(db.GetNoticesByRead(u"on", &read));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].notice_type, u"team_deleted");
  EXPECT_GE(read[0].read_at, before);
  EXPECT_LE(read[0].read_at, after);
  ASSERT_EQ(unread.size(), 1u);

  // Delete-read keeps the unread one; unknown ids are no error.
  ASSERT_TRUE(db.DeleteReadNotices());
  // The query has no filter on delete_at, so the one row left shows that the read notice was
  // removed from the table and not just marked as deleted.
  EXPECT_EQ(Raw("SELECT notice_type, read FROM notices_v1"),
            std::vector<std::string>{"crew_to_manager|off"});
  EXPECT_TRUE(db.MarkNoticeRead(999));
  EXPECT_TRUE(db.DeleteNotice(999));

  ASSERT_TRUE(db.MarkAllNoticesRead());
  // An update that finds no unread notice still counts as success, as marking or deleting the
  // unknown id 999 does.
  ASSERT_TRUE(db.MarkAllNoticesRead()) << "nothing left unread";
  EXPECT_EQ(Raw("SELECT read, read_at > 0 FROM notices_v1"), std::vector<std::string>{"on|1"});
  // The unread list was read before everything was marked, but its first entry is the one notice
  // left and the id is still good. Deletion by id does not depend on the read state.
  ASSERT_TRUE(db.DeleteNotice(unread[0].id));
  EXPECT_EQ(Count("notices_v1"), "0");
}

TEST_F(SettingsRowsTest, CopiedNoticesAndFailures) {
  NoticeV1Record old;
  old.id = 42;
  old.data_version = u"100";
  old.notice_type = u"system";
  old.read = u"on";
  old.create_at = 10;
  old.read_at = 11;
  old.delete_at = 1;
  // The same record goes in twice and both rows get an id other than 42: the record's id is not
  // kept, while its version, read state and three times are stored as given and not stamped anew.
  ASSERT_TRUE(db.InsertNotices({old, old}));
  EXPECT_EQ(Raw("SELECT id != 42, data_version, read, create_at, read_at, delete_at FROM "
                "notices_v1"),
            (std::vector<std::string>{"1|100|on|10|11|1", "1|100|on|10|11|1"}));
  std::vector<NoticeV1Record> read;
  ASSERT_TRUE(db.GetNoticesByRead(u"on", &read));
  // Both copies have read set to on and would match the query; delete_at=1 is what keeps them out.
  EXPECT_TRUE(read.empty()) << "deleted notices are never listed";

  // This has to come before the triggers, or it would fail itself. SQLite triggers fire per row,
  // and the two copies are already read, so without an unread notice the "mark all" case would
  // touch nothing and succeed.
  ASSERT_TRUE(db.AddNotice(u"system", u"b", u"{}"));
  FailOn("INSERT", "notices_v1");
  FailOn("DELETE", "notices_v1");
  FailOn("UPDATE", "notices_v1");
  ExpectFailures({
      {"add", [&] { return db.AddNotice(u"system", u"b", u"{}"); },
       "通知中心：插入数据出现错误，错误码为19，通知类型为system"},
      {"mark", [&] { return db.MarkNoticeRead(1); }, "通知:更新数据出现错误,错误码:19,ID:1"},
      {"mark all", [&] { return db.MarkAllNoticesRead(); }, "通知:更新数据出现错误,错误码:19"},
      {"delete", [&] { return db.DeleteNotice(1); }, "通知中心:删除数据出现错误,错误码:19,ID:1"},
      {"delete read", [&] { return db.DeleteReadNotices(); },
       "通知中心：删除数据出现错误，错误码为19"},
  });
}

TEST_F(SettingsRowsTest, TabSortsRoundTrip) {
  ASSERT_TRUE(db.SaveTabSort(u"todo_sort", {u"a", u"b", u"c"}));
  // A comma stands before each id, not between them: a, b and c become ",a,b,c". An empty list is
  // therefore an empty text.
  EXPECT_EQ(Raw("SELECT * FROM tab_sorts"), std::vector<std::string>{"101|todo_sort|,a,b,c"});
  std::vector<std::u16string> ids = {u"kept"};
  ASSERT_TRUE(db.GetTabSort(u"todo_sort", &ids));
  // The entry put in beforehand survives: GetTabSort adds to the caller's list, so a caller that
  // reuses a list must clear it first.
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"kept", u"a", u"b", u"c"})) << "appended";

  // Replace, empty list, an id holding a comma, a type without a row.
  ASSERT_TRUE(db.SaveTabSort(u"todo_sort", {u"x,y"}));
  // Saving an empty order keeps a row with an empty text; it does not remove the row.
  ASSERT_TRUE(db.SaveTabSort(u"normal_sort", {}));
  EXPECT_EQ(Raw("SELECT sort_type, sort_ids FROM tab_sorts ORDER BY sort_type"),
            (std::vector<std::string>{"normal_sort|", "todo_sort|,x,y"}));
  ids.clear();
  ASSERT_TRUE(db.GetTabSort(u"todo_sort", &ids));
  // The stored text ",x,y" is the same for the one id "x,y" as for the two ids x and y, so it is
  // read back as two.
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"x", u"y"}));
  ids.clear();
  ASSERT_TRUE(db.GetTabSort(u"normal_sort", &ids));
  // Two different cases give the same answer: normal_sort has a row with an empty text,
  // remind_sort has no row. Both reads return true and add nothing, not even one empty id.
  ASSERT_TRUE(db.GetTabSort(u"remind_sort", &ids));
  EXPECT_TRUE(ids.empty());

  std::vector<TabSortRecord> all;
  ASSERT_TRUE(db.GetTabSorts(&all));
  // Two rows, not three: asking for remind_sort did not create one.
  EXPECT_EQ(all.size(), 2u);

  FailOn("INSERT", "tab_sorts");
  ExpectFailures({{"save", [&] { return db.SaveTabSort(u"super_sort", {u"a"}); },
                   "标签排序：插入数据出现错误，错误码为19，标签排序类型为super_sort"}});
  // A read that fails is not an empty order.
  CloseDb();
  // With the database closed the result is false, which lets a caller tell a failed read from an
  // order that was not saved yet.
  EXPECT_FALSE(db.GetTabSort(u"todo_sort", &ids));
  EXPECT_FALSE(db.GetTabSorts(&all));
}

TEST_F(SettingsRowsTest, SelectedTextColours) {
  NormalNoteSettingRecord setting;
  ASSERT_TRUE(db.GetNormalNoteSetting(&setting));
  // Read before any write of this test: the row with red and blue is already there, so the setters
  // below have a row to update.
  EXPECT_EQ(setting, (NormalNoteSettingRecord{1, u"red", u"blue"}));
  ASSERT_TRUE(db.SetSelectedTextDefaultColor(u"#112233"));
  ASSERT_TRUE(db.SetSelectedTextDefaultBgColor(u"#445566"));
  ASSERT_TRUE(db.GetNormalNoteSetting(&setting));
  // Each setter writes its own column. The second call must not put the first colour back.
  EXPECT_EQ(setting, (NormalNoteSettingRecord{1, u"#112233", u"#445566"}));

  FailOn("UPDATE", "normal_note_setting");
  ExpectFailures({
      {"colour", [&] { return db.SetSelectedTextDefaultColor(u"x"); },
       "普通便签设置：更新数据出现错误，错误码为19"},
      {"background", [&] { return db.SetSelectedTextDefaultBgColor(u"x"); },
       "普通便签设置：更新数据出现错误，错误码为19"},
  });

  Exec("DROP TRIGGER fail_normal_note_setting_UPDATE");
  Exec("DELETE FROM normal_note_setting");
  lines.clear();
  // Without a row the setter still returns true, logs nothing and creates no row, while the getter
  // returns false. This differs from the logged personal changes, which fail when their row is
  // gone.
  EXPECT_TRUE(db.SetSelectedTextDefaultColor(u"green"));
  EXPECT_FALSE(db.GetNormalNoteSetting(&setting));
  EXPECT_EQ(Count("normal_note_setting"), "0");
  EXPECT_TRUE(lines.empty()) << AllLines();
}

}  // namespace
}  // namespace zettrapad
