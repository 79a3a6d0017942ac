// The plain-text exports: a whole collection against a UTF-16 golden, the
// exact bytes of a small one, and the single to-do and time-axis exports.
#include "src/module/compatible/export/export_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Compares written text files byte by byte, the large collection with a golden and the small ones
// with text spelled out in the test. Utf16Le turns such text into the file's form: the mark FF FE,
// then each unit with its low byte first, so "T" (0x0054) becomes 54 00. File names come from the
// pinned second, and a further export into the same folder gets "_1". The tests therefore find
// their files by the order of the exports, which must not change.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

class ExportTextTest : public DataTest {
 protected:
  ExportFolder folder_;
};

TEST_F(ExportTextTest, CollectionMatchesTheGolden) {
  ExportDataSet d;
  auto normal = NoteOf<UserNormalNoteRecord>(u"n1", u"购物");
  // The doubled backslash leaves the two characters \n in the JSON, which its parser reads as a
  // line break. The content has a run of blank lines, a picture, and a text that is nothing but a
  // break.
  normal.content = ContentOf(TextElement(u"牛奶\\n\\n\\n面包") +
                             u",{\"type\":1,\"filepath\":\"a.png\"}," + TextElement(u"\\n"));
  d.user_normal_notes.push_back(normal);
  auto team_normal = NoteOf<TeamNormalNoteRecord>(u"tn", u"团队公告");
  // Not JSON: the export must still succeed, and the golden fixes what is written for it.
  team_normal.content = u"broken";
  d.team_normal_notes.push_back(team_normal);
  d.user_todo_notes.push_back(NoteOf<UserTodoNoteRecord>(u"t1", u"今天"));
  // No note id, so this is an inbox item. It precedes the item of t1, while the team's inbox item
  // follows that of tt, so both orders are covered.
  d.user_todo_items.push_back(ItemOf<UserTodoItemRecord>(u"", u"收集的事"));
  d.user_todo_items.push_back(ItemOf<UserTodoItemRecord>(u"t1", u"第一行\\n第二行"));
  d.team_todo_notes.push_back(NoteOf<TeamTodoNoteRecord>(u"tt", u"团队待办"));
  d.team_todo_items.push_back(ItemOf<TeamTodoItemRecord>(u"tt", u"团队事项"));
  d.team_todo_items.push_back(ItemOf<TeamTodoItemRecord>(u"", u"团队收集"));
  d.user_remind_notes.push_back(NoteOf<UserRemindNoteRecord>(u"r1", u"提醒我"));
  d.user_remind_items.push_back(ItemOf<UserRemindItemRecord>(u"r1", u"喝水"));
  d.team_timeaxis_notes.push_back(NoteOf<TeamTimeAxisNoteRecord>(u"tx", u"进度"));
  d.team_timeaxis_items.push_back(ItemOf<TeamTimeAxisItemRecord>(u"tx", u"开工"));
  std::u16string message = u"untouched";
  std::string written;
  ASSERT_TRUE(ExportToTxt(folder_.wide(), d, &message, &written));
  EXPECT_EQ(message, u"untouched");
  EXPECT_EQ(written, folder_.path() + "1700000000.txt");
  const std::string golden_path = std::string(ZP_TEST_DATA_DIR) + "/export/collection.txt";
  const std::string bytes = folder_.Read("1700000000.txt");
  // Rewrites the golden from this run, after which the comparison below passes whatever the bytes
  // are; look at the changed file before keeping it.
  if (std::getenv("ZP_WRITE_GOLDEN")) std::ofstream(golden_path, std::ios::binary) << bytes;
  std::string golden;
  ASSERT_TRUE(nbase::ReadFileToString(golden_path, &golden));
  EXPECT_EQ(bytes, golden);
}

TEST_F(ExportTextTest, OneNormalNoteHasTheseExactBytes) {
  ExportDataSet d;
  auto note = NoteOf<UserNormalNoteRecord>(u"n", u"T");
  note.content = ContentOf(TextElement(u"L1\\nL2"));
  d.user_normal_notes.push_back(note);
  std::u16string message;
  ASSERT_TRUE(ExportToTxt(folder_.wide(), d, &message));
  // A section heading has 32 stars on each side.
  const std::u16string stars(32, u'*');
  EXPECT_EQ(folder_.Read("1700000000.txt"), Utf16Le(u"\n\n" + stars + u" 普通便签 " + stars +
                                                    u"\n\n便签名：\nT\n\n便签内容：\nL1\nL2\n"));

  // An empty collection is no error here: it gives a file with just the byte-order mark.
  ASSERT_TRUE(ExportToTxt(folder_.wide(), ExportDataSet{}, &message));
  EXPECT_EQ(folder_.Files(), (std::vector<std::string>{"1700000000.txt", "1700000000_1.txt"}))
      << "the same second never replaces a file";
  EXPECT_EQ(folder_.Read("1700000000_1.txt"), "\xFF\xFE") << "an empty set";
}

TEST_F(ExportTextTest, SingleNoteExports) {
  const std::u16string stars(32, u'*');
  ExportDataSet todo;
  todo.user_todo_notes.push_back(NoteOf<UserTodoNoteRecord>(u"t", u"清单"));
  for (const char16_t* text : {u"甲", u"乙"}) {
    auto item = ItemOf<UserTodoItemRecord>(u"t", text);
    // A non-zero done_at places the item under the finished heading. The unfinished heading is
    // still written, with nothing below it.
    item.done_at = 1;
    todo.user_todo_items.push_back(item);
  }
  // Belongs to another note and is absent from the expected text, so items have to be matched by
  // note id.
  todo.user_todo_items.push_back(ItemOf<UserTodoItemRecord>(u"other", u"别的"));
  ExportDataSet axis;
  axis.team_timeaxis_notes.push_back(NoteOf<TeamTimeAxisNoteRecord>(u"x", u"轴"));
  auto step = ItemOf<TeamTimeAxisItemRecord>(u"x", u"出发");
  // These parts come out as "2024-03-05 08:07:00", padded to two digits and with 00 for the
  // seconds.
  step.remind_year = 2024;
  step.remind_month = 3;
  step.remind_day = 5;
  step.remind_hour = 8;
  step.remind_minute = 7;
  axis.team_timeaxis_items.push_back(step);
  // Copies the time as well, so the content is the one difference. The expected text has no second
  // time line: the whole item is dropped.
  auto broken = step;
  broken.content = u"[";
  axis.team_timeaxis_items.push_back(broken);

  std::u16string message;
  ASSERT_TRUE(ExportTodoNoteToTxt(folder_.wide(), todo, &message));
  EXPECT_EQ(folder_.Read("1700000000.txt"),
            Utf16Le(u"便签名：\n清单\n\n" + stars + u" 未完成待办内容 " + stars + u"\n\n" + stars +
                    u" 已完成/已放弃待办内容 " + stars + u"\n甲\n乙"));
  ASSERT_TRUE(ExportTimeAxisNoteToTxt(folder_.wide(), axis, &message));
  EXPECT_EQ(folder_.Read("1700000000_1.txt"),
            Utf16Le(u"便签名：\n轴\n\n时间：2024-03-05 08:07:00\n内容：出发"));

  // Each export gets the set that the other has just written successfully, so the refusal is due
  // to the kind of note and not to an empty set.
  const struct {
    const char* name;
    bool (*run)(const std::u16string&, const ExportDataSet&, std::u16string*, std::string*);
    const ExportDataSet* data;
  } refused[] = {
      {"to-do export of a time-axis set", &ExportTodoNoteToTxt, &axis},
      {"time-axis export of a to-do set", &ExportTimeAxisNoteToTxt, &todo},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    // Both rows expect the same message, so the one left by the first would hide a missing one in
    // the second.
    message.clear();
    EXPECT_FALSE(c.run(folder_.wide(), *c.data, &message, nullptr));
    EXPECT_EQ(message, u"没有可导出的便签");
  }
  EXPECT_EQ(folder_.Files().size(), 2u) << "a refused export leaves no file";
}

}  // namespace
}  // namespace zettrapad::test
