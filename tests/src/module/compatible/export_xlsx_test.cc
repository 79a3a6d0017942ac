// The spreadsheet exports as openpyxl reads them: sheets, block rows, headers,
// stored column widths and cell texts; the done-items report's layout.
#include "src/module/compatible/export/export_xlsx.h"

#include <gtest/gtest.h>

#include "src/module/compatible/export/export_text.h"
#include "src/module/data/user_data/account_display.h"
#include "src/tool/time/local_time.h"
#include "src/utils/tutorial_notes.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

// Every sheet as "#name", its cells as "A1=text" (a long text as its first
// character and length) and its stored widths as "width A 9.140625".
constexpr char kDumpWorkbook[] = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print('#' + sheet.title)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            if len(value) > 200:
                value = '%s x %d' % (value[0], len(value))
            print('%s=%s' % (cell.coordinate, value))
    for key in sorted(sheet.column_dimensions):
        width = sheet.column_dimensions[key].width
        if sheet.column_dimensions[key].customWidth:
            print('width %s %s' % (key, width))
)";

// Seconds to the microseconds in which the records below hold create_at and done_at: 5 seconds
// become 5000000.
int64_t Micros(int64_t seconds) { return seconds * 1000000; }

// Each test gets its own export folder and runs in the Shanghai zone, since the expected cells
// hold local dates and times. Dump turns a written workbook back into lines, so a test can compare
// sheets, cells and widths as one list.
class ExportXlsxTest : public DataTest {
 protected:
  // Runs kDumpWorkbook on the file and cuts its output into lines. A failing script is reported
  // with its output but does not end the test, so the caller's comparison still runs on whatever
  // was printed.
  std::vector<std::string> Dump(const std::string& file) {
    int code = 0;
    const std::string text = RunPython(kDumpWorkbook, {file}, &code);
    EXPECT_EQ(code, 0) << text;
    std::vector<std::string> lines;
    size_t start = 0;
    // Takes the text up to each line feed and goes on behind it: "a\nb\n" gives a and b, with no
    // empty line at the end. A last piece without a line feed would be dropped, but Python's print
    // ends its lines with one. A line break inside a cell would show as a further line.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    return lines;
  }

  // The zone also decides the 2100 border used in the first test, which is a local midnight.
  ScopedTimeZone zone_{kZoneShanghai};
  ExportFolder folder_;
};

using Lines = std::vector<std::string>;

// Follows the row arithmetic of the blocks. A block is followed by three blank rows: the first
// note takes rows 1 to 3, so the next title is in row 7, and as that note has no lines the third
// title is in row 11. User and team notes of one kind share a sheet, the user's first.
TEST_F(ExportXlsxTest, NotesBecomeBlocksOnASheetPerKind) {
  ExportDataSet d;
  UserNormalNoteRecord normal;
  normal.title = u"甲";
  // The doubled backslash leaves the two characters \n in the string, a JSON escape within the
  // content. Of the three lines this makes, the empty middle one gets no row, so the texts land in
  // B2 and B3.
  normal.content = TextContent(u"一\\n\\n二");
  d.user_normal_notes.push_back(normal);
  UserNormalNoteRecord blank;
  blank.title = u"空";
  blank.content = TextContent(u"\\n\\n");
  d.user_normal_notes.push_back(blank);
  // A cell holds at most 32767 characters in Excel, so the 40000 here have to be cut for the
  // workbook to stay readable.
  UserNormalNoteRecord longest;
  longest.title = u"长";
  longest.content = TextContent(std::u16string(40000, u'长'));
  d.user_normal_notes.push_back(longest);

  // A to-do note without items still gets its title and header rows, unlike a kind without notes,
  // which would have nothing to show.
  d.user_todo_notes.push_back(NoteOf<UserTodoNoteRecord>(u"t0", u"没有事项"));
  d.team_todo_notes.push_back(NoteOf<TeamTodoNoteRecord>(u"tt", u"团队"));
  // The two flags together choose the status: done and closed give 已放弃, done alone 已完成, neither
  // 未完成.
  const struct {
    const char16_t* done;
    const char16_t* closed;
    // 4102415999 is 2099-12-31 23:59:59 in Shanghai, so one second more is the start of 2100. That
    // time is shown as "/", the same as a time of 0, though the item still counts as done.
    int64_t done_at;
  } states[] = {
      {u"on", u"on", Micros(T(2024, 3, 5, 18, 20))},
      {u"on", u"off", Micros(4102415999 + 1)},
      {u"off", u"off", 0},
  };
  // The three items go to one note in table order, which gives them the numbers 1 to 3 in rows 14
  // to 16.
  for (const auto& s : states) {
    auto item = ItemOf<TeamTodoItemRecord>(u"tt", u"事项");
    item.done = s.done;
    item.closed = s.closed;
    item.done_at = s.done_at;
    item.create_at = Micros(T(2024, 3, 1, 9));
    d.team_todo_items.push_back(item);
  }
  // A copy of a valid item whose note is missing from the set. It must leave no row, not even
  // under the inbox, which is for items with an empty note id.
  TeamTodoItemRecord orphan = d.team_todo_items.front();
  orphan.remote_note_id = u"not in the set";
  d.team_todo_items.push_back(orphan);
  // An empty note id puts the item under the 收集箱 title, which comes after the user's to-do notes
  // and before the team's.
  auto inbox = ItemOf<UserTodoItemRecord>(u"", u"收");
  inbox.create_at = Micros(T(2023, 12, 31, 23));
  d.user_todo_items.push_back(inbox);

  d.user_remind_notes.push_back(NoteOf<UserRemindNoteRecord>(u"r", u"提醒"));
  // Hour 7 and minute 5 check the zero padding, giving 每天 07:05.
  auto every_day = ItemOf<UserRemindItemRecord>(u"r", u"起床");
  every_day.remind_pattern = u"every_day";
  every_day.remind_hour = 7;
  every_day.remind_minute = 5;
  d.user_remind_items.push_back(every_day);

  d.team_timeaxis_notes.push_back(NoteOf<TeamTimeAxisNoteRecord>(u"x", u"轴"));
  // 2024-03-05 is a Tuesday, so the first time axis cell carries 周二 between date and time.
  auto step = ItemOf<TeamTimeAxisItemRecord>(u"x", u"步");
  step.remind_year = 2024;
  step.remind_month = 3;
  step.remind_day = 5;
  step.remind_hour = 8;
  step.remind_minute = 7;
  d.team_timeaxis_items.push_back(step);
  // The list already holds its own copy, so this changes just the second item. Month 13 has no
  // weekday: the date is printed as stored and the weekday's place stays empty, which leaves two
  // blanks before 08:07.
  step.remind_month = 13;
  d.team_timeaxis_items.push_back(step);

  // A marker text, to show that a successful export does not write to the message.
  std::u16string message = u"untouched";
  std::string written;
  ASSERT_TRUE(ExportToXlsx(folder_.wide(), d, &message, nullptr, &written));
  EXPECT_EQ(message, u"untouched");
  EXPECT_EQ(written, folder_.path() + "zettrapad_1700000000.xlsx");
  const Lines lines = Dump(written);
  const std::string cut = "长 x 32767";
  // In the order Dump prints: the sheets, within each the cells row by row, then the stored
  // widths. Empty cells print nothing, so a gap in the row numbers stands for blank rows.
  const Lines expected = {
      "#普通便签",
      "A1=便签名：甲",
      "B1=内容",
      "B2=一",
      "B3=二",
      "A7=便签名：空",
      "B7=内容",
      "A11=便签名：长",
      "B11=内容",
      "B12=" + cut,
      "width A 29.140625",
      "width B 104.140625",
      "#待办便签",
      "A1=便签名：没有事项",
      "A2=序号",
      "B2=开始时间",
      "C2=完成时间",
      "D2=状态",
      "E2=内容",
      "A6=便签名：收集箱",
      "A7=序号",
      "B7=开始时间",
      "C7=完成时间",
      "D7=状态",
      "E7=内容",
      "A8=1",
      "B8=2023-12-31",
      "C8=/",
      "D8=未完成",
      "E8=收",
      "A12=便签名：团队",
      "A13=序号",
      "B13=开始时间",
      "C13=完成时间",
      "D13=状态",
      "E13=内容",
      "A14=1",
      "B14=2024-03-01",
      "C14=2024-03-05 18:20",
      "D14=已放弃",
      "E14=事项",
      "A15=2",
      "B15=2024-03-01",
      "C15=/",
      "D15=已完成",
      "E15=事项",
      "A16=3",
      "B16=2024-03-01",
      "C16=/",
      "D16=未完成",
      "E16=事项",
      "width A 9.140625",
      "width B 12.140625",
      "width C 18.140625",
      "width D 9.140625",
      "width E 85.140625",
      "#提醒便签",
      "A1=便签名：提醒",
      "A2=序号",
      "B2=提醒时间",
      "C2=内容",
      "A3=1",
      "B3=每天 07:05",
      "C3=起床",
      "width A 9.140625",
      "width B 39.140625",
      "width C 85.140625",
      "#时间轴便签",
      "A1=便签名：轴",
      "A2=序号",
      "B2=时间轴",
      "C2=内容",
      "A3=1",
      "B3=2024-03-05 周二 08:07",
      "C3=步",
      "A4=2",
      "B4=2024-13-05  08:07",
      "C4=步",
      "width A 9.140625",
      "width B 23.140625",
      "width C 101.140625",
  };
  // Comparing the whole list also catches what should not be there, such as a row for the orphan
  // or for an empty line.
  EXPECT_EQ(lines, expected);

  ASSERT_TRUE(ExportToXlsx(folder_.wide(), ExportDataSet{}, &message, nullptr, &written));
  EXPECT_EQ(Dump(written), Lines{"#Sheet1"}) << "nothing to write: the library's empty sheet";
}

// The tutorial note ends its lines with CR LF; neither export keeps the CR.
TEST_F(ExportXlsxTest, TheTutorialNoteExportsWithoutCarriageReturns) {
  ExportDataSet d;
  auto note = NoteOf<UserNormalNoteRecord>(u"n", u"教程");
  note.content = MakeTutorialNormalNoteContent(16);
  // The content is JSON, so the line ends are looked for as the escapes \r\n. Without them the
  // checks below would pass and prove nothing.
  ASSERT_NE(note.content.find(u"\\r\\n"), std::u16string::npos) << "the case needs CR LF";
  d.user_normal_notes.push_back(note);
  std::u16string message;
  std::string written;
  ASSERT_TRUE(ExportToXlsx(folder_.wide(), d, &message, nullptr, &written));
  const Lines lines = Dump(written);
  int rows = 0;
  // A carriage return could come back as the character itself or as _x000D_, the escape workbooks
  // use for it in cell text, so both are looked for.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    EXPECT_EQ(line.find("_x000D_"), std::string::npos) << line;
    // rfind with position 0 tests the prefix. Column B holds the note's lines below its header; a
    // width line begins with "width" and is not counted.
    if (line.rfind("B", 0) == 0 && line != "B1=内容") ++rows;
  }
  EXPECT_EQ(rows, 14) << "one row a line";

  ASSERT_TRUE(ExportToTxt(folder_.wide(), d, &message, &written));
  std::string bytes;
  ASSERT_TRUE(nbase::ReadFileToString(written, &bytes));
  // Makes sure the loop below has text to look at.
  ASSERT_GT(bytes.size(), 200u);
  // Walks over two-byte little-endian units, leaving out the first, the place of a byte order
  // mark. Both bytes must match: 不 is U+4E0D, stored as 0D 4E, and is no carriage return.
  for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
    ASSERT_FALSE(bytes[at] == '\r' && bytes[at + 1] == 0) << "a CR at byte " << at;
  }
}

// One row for each repeat kind and its odd values, all at 08:30 in 2024. The loop kind splits its
// minutes by 60, so 90 gives 1 and 30, and -90 gives -1 and -30. Lunar month 13 and day 31 have no
// names and leave a bare 月; an unknown kind gives a single blank.
TEST_F(ExportXlsxTest, RepeatDescriptions) {
  const struct {
    const char16_t* pattern;
    // Days are bit sets. In week bit 0 is Monday, so 0b1000101 with bits 0, 2 and 6 reads 周1周3周日;
    // in month_days bit 0 is the 1st and bit 14 the 15th. An empty set leaves its place blank.
    int64_t week, month_days, interval, month, day;
    const char* text;
  } cases[] = {
      {u"once", 0, 0, 0, 2, 29, "单次 2024-02-29 08:30"},
      {u"loop", 0, 0, 90, 0, 0, "循环 每隔1小时30分钟"},
      {u"loop", 0, 0, 45, 0, 0, "循环 每隔0小时45分钟"},
      {u"loop", 0, 0, -90, 0, 0, "循环 每隔-1小时-30分钟"},
      {u"every_day", 0, 0, 0, 0, 0, "每天 08:30"},
      {u"every_week", 0b1000101, 0, 0, 0, 0, "每周 周1周3周日 08:30"},
      {u"every_week", 0, 0, 0, 0, 0, "每周  08:30"},
      {u"every_month", 0, (1 << 0) | (1 << 14), 0, 0, 0, "每月 1号15号 08:30"},
      {u"every_solar_year", 0, 0, 0, 5, 1, "每年 阳历 05月01日 08:30"},
      {u"every_lunar_year", 0, 0, 0, 8, 15, "每年 农历 八月十五 08:30"},
      {u"every_lunar_year", 0, 0, 0, 13, 31, "每年 农历 月 08:30"},
      {u"fortnightly", 0, 0, 0, 0, 0, " "},
  };
  for (const auto& c : cases) {
    RemindItemRemindData item;
    item.remind_pattern = c.pattern;
    item.remind_year = 2024;
    item.remind_month = c.month;
    item.remind_day = c.day;
    item.remind_hour = 8;
    item.remind_minute = 30;
    item.remind_days_of_week = c.week;
    item.remind_days_of_month = c.month_days;
    item.remind_interval = c.interval;
    EXPECT_EQ(Text(DescribeRemindPattern(item)), c.text) << Text(c.pattern);
  }
}

// A report of three days, the middle one empty, checked cell by cell, then once more with an item
// that cannot be read. The note names in column H come from the database, so the note and the
// items are inserted first.
TEST_F(ExportXlsxTest, ReportLaysOutDaysAndNamesTheNotes) {
  // Leaves the items a to d, inserted below, as the table's only rows.
  Exec("DELETE FROM user_todo_items");
  UserTodoNoteRecord note = UserRow(UserTodoNoteTable(), u"n");
  note.title = u"工作";
  ASSERT_TRUE(Db().InsertUserTodoNote(note));
  // Inserts the item's row with its note id and returns the report's item, which carries the item
  // id but no note id. The exporter therefore has to find the note through the stored row.
  auto stored = [](const std::u16string& id, const std::u16string& note_id) {
    UserTodoItemRecord row = UserItemRow(UserTodoItemTable(), id, note_id);
    EXPECT_TRUE(Db().InsertUserTodoItem(row));
    TodoItemData::ItemCommonExData item;
    item.item.local_item_id = id;
    item.content = TextContent(u"做" + id);
    item.done = u"on";
    item.closed = u"off";
    item.create_at = Micros(T(2020, 5, 1, 9));
    item.done_at = Micros(T(2020, 5, 3, 18, 20));
    return item;
  };
  DoneTodoReportData report;
  report.range_text = u"2020.05.01 ~ 2020.05.07";
  report.days.push_back({u"2020.05.03", {stored(u"a", u"n"), stored(u"b", u"")}});
  // A day without items still takes a row, B4, with nothing but its date.
  report.days.push_back({u"2020.05.04", {}});
  report.days.push_back({u"2020.05.05", {stored(u"c", u"n"), stored(u"d", u"n")}});
  // A nickname is shown as it is, while an item with just a username shows that name masked. An
  // item with neither leaves its G cell empty, as in row 5.
  report.days[0].items[0].doer_nickname = u"小王";
  report.days[0].items[1].doer_username = u"someone@example.com";
  report.days[2].items[0].closed = u"on";
  // An item that is not done shows no doer even with a nickname set, yet its finish time is still
  // printed in F6.
  report.days[2].items[1].done = u"off";
  report.days[2].items[1].doer_nickname = u"不显示";
  // This year's dates go without the year.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The expected E6 depends on the day the test runs, so today's date is taken from the clock and
  // used for both the item and the expected text.
  SplitSecondsToDateTime(GetCurrentSeconds(), &y, &mo, &d, &h, &mi, &s);
  report.days[2].items[1].create_at = Micros(T(y, mo, d, 6));

  std::u16string message = u"untouched";
  std::string written;
  ASSERT_TRUE(ExportDoneTodoItemsToXlsx(folder_.wide(), report, &message, nullptr, &written));
  EXPECT_EQ(message, u"untouched");
  const std::string masked = Text(MaskAccountForDisplay(u"someone@example.com"));
  // Holds "05-03" and its terminator, with room to spare.
  char today[8];
  snprintf(today, sizeof(today), "%02d-%02d", mo, d);
  // The range text is in the first data row alone, and a date in the first row of its day, so C3
  // and C6 begin their rows.
  const Lines expected = {
      "#已完成已放弃待办",
      "A1=统计日期范围",
      "B1=日期",
      "C1=状态",
      "D1=内容",
      "E1=开始时间",
      "F1=完成/放弃时间",
      "G1=完成人/放弃人",
      "H1=便签名称",
      "A2=2020.05.01 ~ 2020.05.07",
      "B2=2020.05.03",
      "C2=已完成",
      "D2=做a",
      "E2=2020-05-01",
      "F2=2020-05-03 18:20",
      "G2=小王",
      "H2=工作",
      "C3=已完成",
      "D3=做b",
      "E3=2020-05-01",
      "F3=2020-05-03 18:20",
      "G3=" + masked,
      "H3=收集箱-个人",
      "B4=2020.05.04",
      "B5=2020.05.05",
      "C5=已放弃",
      "D5=做c",
      "E5=2020-05-01",
      "F5=2020-05-03 18:20",
      "H5=工作",
      "C6=未完成",
      "D6=做d",
      "E6=" + std::string(today),
      "F6=2020-05-03 18:20",
      "H6=工作",
      "width A 22.140625",
      "width B 15.140625",
      "width C 9.140625",
      "width D 39.140625",
      "width E 9.140625",
      "width F 14.140625",
      "width G 14.140625",
      "width H 9.140625",
  };
  EXPECT_EQ(Dump(written), expected);

  // Content that is not JSON makes the whole report fail. It sits in the last item, so the failure
  // comes after the others could have been laid out.
  report.days[2].items[1].content = u"not content";
  EXPECT_FALSE(ExportDoneTodoItemsToXlsx(folder_.wide(), report, &message));
  EXPECT_EQ(message, u"解析内容失败");
  EXPECT_EQ(folder_.Files().size(), 1u) << "the failed report leaves no file";
}

}  // namespace
}  // namespace zettrapad::test
