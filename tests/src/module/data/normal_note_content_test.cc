// The content of normal notes: saves with their backup and notice, drafts
// kept after a refusal and discarded, images renamed in the content, and the
// content of a new note.
#include <gtest/gtest.h>

#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "tests/src/module/data/data_test_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Two image elements with a text element between them, so that an index counting images differs
// from one counting elements: the second image is image 1 but element 2.
std::u16string Image(const std::u16string& a, const std::u16string& b) {
  return u"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\"" + a +
         u"\"},{\"type\":0,\"text\":\"x\"},{\"type\":1,\"filepath\":\"" + b + u"\"}]}";
}

// Starts each test with one personal and one team note, both with the body "A" and an empty
// original_content, which means that no draft is kept.
class NormalNoteContentTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StoreTeam(u"T1");
    UserNormalNoteRecord personal = UserRow(UserNormalNoteTable(), u"n");
    personal.content = u"A";
    personal.original_content = u"";
    ASSERT_TRUE(Db().InsertUserNormalNote(personal));
    TeamNormalNoteRecord team = TeamRow(TeamNormalNoteTable(), u"T1", u"tn");
    team.content = u"A";
    team.original_content = u"";
    ASSERT_TRUE(Db().InsertTeamNormalNote(team));
  }
  // Gives each row as "body|original_content", so "C|A" is a draft C over the original A, and "C|"
  // is a note without a draft.
  std::vector<std::string> Content(const std::string& table) {
    return Raw("SELECT body, original_content FROM " + table);
  }
  const NoteIdInfoType personal_ = UserId(u"normal_note", u"n");
  const NoteIdInfoType team_ = TeamId(u"normal_note", u"T1", u"tn");
};

TEST_F(NormalNoteContentTest, ASaveIsBackedUpAndNotifiedBeforeTheCallback) {
  // The order of the events is part of the contract: the manager takes the change, then the backup
  // is made, then the windows are told, and the caller hears of it last.
  ModifyNormalNoteContent(Recorder(), personal_, u"B", true);
  RunUi();
  EXPECT_EQ(events_, (Events{"user normal ModifyContent", "backup", "notify user:n",
                             "callback true 操作成功"}));
  const auto& details =
      managers_.calls.Last<UserNormalNoteModifyContentDetails>("user normal ModifyContent");
  // The manager receives the old content beside the new one, and both time stamps of the change
  // must be the same value.
  EXPECT_EQ(details.pre_modify_info.content, u"A");
  EXPECT_EQ(details.modify_info.content, u"B");
  EXPECT_EQ(details.modify_info.local_at, details.update_at);

  events_.clear();
  managers_.backups.backup_ok = false;
  // Three calls are queued before the UI thread runs. The empty content and the unknown note are
  // refused without reaching a manager, a backup or a notice, and their callbacks come ahead of
  // the one for the accepted save.
  ModifyNormalNoteContent(Recorder(), team_, u"B", true);
  ModifyNormalNoteContent(Recorder("empty"), team_, u"", true);
  ModifyNormalNoteContent(Recorder("missing"), UserId(u"normal_note", u"x"), u"B", false);
  RunUi();
  EXPECT_EQ(events_, (Events{"team normal ModifyContent", "backup", "notify team:T1/tn",
                             "empty false 内部错误", "missing false 获取便签数据失败",
                             "callback true 操作成功"}))
      << "a failed backup still reports success";
  // Just the failed backup leaves a log line; the two refusals are told to their callers alone.
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("便签备份失败"), std::string::npos);
}

TEST_F(NormalNoteContentTest, ATeamNoteRefusedTwiceKeepsTheFirstOriginal) {
  ASSERT_TRUE(KeepNormalNoteDraft(team_, u"B"));
  // The first draft moves A into original_content. The second must replace the body only; taking
  // the current body again would store B as the original and lose A.
  ASSERT_TRUE(KeepNormalNoteDraft(team_, u"C"));
  EXPECT_EQ(Content("team_normal_notes"), std::vector<std::string>{"C|A"});
  EXPECT_EQ(events_, (Events{"notify team:T1/tn", "notify team:T1/tn"}));
  // A note without a row cannot keep a draft, and the result says so.
  EXPECT_FALSE(KeepNormalNoteDraft(TeamId(u"normal_note", u"T1", u"gone"), u"D"));
}

TEST_F(NormalNoteContentTest, APersonalNoteRefusedAfterTwoSavesKeepsThePreEditText) {
  // This manager writes to the tables, so the two saves really change the row and leave their
  // changes in operations_v1.
  TableBackedUserNormalManager manager;
  RegisterDecisionManagerPort(&manager);
  ModifyNormalNoteContent({}, personal_, u"B", false);
  ModifyNormalNoteContent({}, personal_, u"C", false);
  RunUi();
  ASSERT_EQ(Content("user_normal_notes"), std::vector<std::string>{"C|"});
  // The row now holds C and an empty original, so A cannot come from it. It has to be recovered
  // from the saves still waiting, and from the first of them, as the second one started from B.
  ASSERT_TRUE(KeepNormalNoteDraft(personal_, u"C"));
  EXPECT_EQ(Content("user_normal_notes"), std::vector<std::string>{"C|A"});

  // Discarding puts the original back into the body and empties original_content: "C|A" becomes
  // "A|".
  DiscardNormalNoteDraft(Recorder(), personal_);
  RunUi();
  EXPECT_EQ(Content("user_normal_notes"), std::vector<std::string>{"A|"});
  EXPECT_EQ(events_.back(), "callback true 操作成功");

  // With no change waiting, the body is what the service has.
  Exec("UPDATE operations_v1 SET operation_state='succeeded'");
  ASSERT_TRUE(KeepNormalNoteDraft(personal_, u"D"));
  EXPECT_EQ(Content("user_normal_notes"), std::vector<std::string>{"D|A"});
}

TEST_F(NormalNoteContentTest, ATitleChangeLeavesTheRowAndOneLogRow) {
  TableBackedUserNormalManager manager;
  RegisterDecisionManagerPort(&manager);
  // One title change must write the row, add exactly one operation and send one notice before the
  // callback. Unlike a content save it makes no backup.
  ModifyNoteTitle(personal_, u"新标题", Recorder());
  RunUi();
  EXPECT_EQ(Raw("SELECT title FROM user_normal_notes"), std::vector<std::string>{"新标题"});
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1"),
            std::vector<std::string>{"user_normal_note_modify_title"});
  EXPECT_EQ(events_, (Events{"notify user:n", "callback true 操作成功"}));
}

TEST_F(NormalNoteContentTest, ImagesRenamedInTheContent) {
  Exec("UPDATE user_normal_notes SET body='" + Text(Image(u"p.png", u"p.png")) + "'");
  // The index counts from 0, so 1 is the second picture. Both paths are cut down to their file
  // names before the content is searched and rewritten.
  ReplaceNormalNoteImage(u"C:\\img\\p.png", 1, u"/tmp/q.png", personal_);
  RunUi();
  const auto& details =
      managers_.calls.Last<UserNormalNoteModifyContentDetails>("user normal ModifyContent");
  EXPECT_EQ(details.modify_info.content, Image(u"p.png", u"q.png")) << "only the second one";

  struct Case {
    const char* name;
    std::u16string content, old_path, new_path;
    int index;
    const char* balloon;
  };
  // Each case stops the rename at a different step. Index 2 asks for a third picture where there
  // are two, and a path ending in a separator has no file name left.
  const Case cases[] = {
      {"no third image", Image(u"p.png", u"p.png"), u"p.png", u"q.png", 2,
       "原图像已不存在，本次保存失败"},
      {"not JSON", u"plain text", u"p.png", u"q.png", 0, "便签内容解析错误"},
      {"no old name", Image(u"p.png", u"p.png"), u"C:\\img\\", u"q.png", 0, "获取原图像名称失败"},
      {"no new name", Image(u"p.png", u"p.png"), u"p.png", u"", 0, "获取新图像名称失败"},
  };
  // Keeps the balloon texts in a list of their own, while the other hooks go on writing to
  // events_.
  struct Balloons : RecordingHooks {
    using RecordingHooks::RecordingHooks;
    void ShowTrayBalloon(std::u16string_view text) override {
      shown.push_back(Text(std::u16string(text)));
    }
    std::vector<std::string> shown;
  } balloons(&events_);
  SetDataWindowHooks(&balloons);
  for (const Case& c : cases) {
    Exec("UPDATE user_normal_notes SET body='" + Text(c.content) + "'");
    events_.clear();
    ReplaceNormalNoteImage(c.old_path, c.index, c.new_path, personal_);
    RunUi();
    // No event at all means that no save was started, so a failed rename leaves the content alone.
    EXPECT_TRUE(events_.empty()) << c.name;
    ASSERT_FALSE(balloons.shown.empty()) << c.name;
    EXPECT_EQ(balloons.shown.back(), c.balloon) << c.name;
  }
}

TEST_F(NormalNoteContentTest, TheContentOfANewNote) {
  AppConfig& config = Runtime::GetInstance().app_config();
  config.font_size = u"14";
  // The carriage return is dropped and the line feed kept, written as a JSON escape. Text made up
  // of carriage returns alone gives no element at all.
  EXPECT_EQ(BuildNormalNoteContentJson(u"ab\r\n"),
            u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"ab\\n\",\"font_size\":16,"
            u"\"color\":\"#000000\"}]}");
  EXPECT_EQ(BuildNormalNoteContentJson(u"\r\r"), u"{\"version\":\"101\",\"content\":[]}");
  // The content size is the setting plus 2: 14 gives 16, and -3 gives -1 as nothing clamps it.
  // Leading blanks are skipped, and a setting that is not a number counts as 14.
  const std::pair<const char16_t*, int> sizes[] = {
      {u"14", 16}, {u" 20", 22}, {u"big", 16}, {u"", 16}, {u"-3", -1}};
  for (const auto& [setting, size] : sizes) {
    config.font_size = setting;
    EXPECT_EQ(GetContentFontSize(), size) << Text(setting);
  }
  // The length is worded in units of ten thousand, so 10000 reads as 1 and 30000 as 3.
  EXPECT_EQ(GetNormalNoteMaxLengthText(10000), u"1万");
  EXPECT_EQ(GetNormalNoteMaxLengthText(30000), u"3万");
}

}  // namespace
}  // namespace zettrapad::test
