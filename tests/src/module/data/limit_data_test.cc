/*
 * Checks the content limits at three levels: the bare rule in FitsContentLimit, the LimitData
 * checks that count what a rich edit holds, and a real paste that must agree with those checks. A
 * check returns its verdict at once, while texts and login prompts arrive through the UI thread,
 * so the tests call Reported() to run that thread before they compare. Reported() also clears what
 * it returns, so each call covers just the checks since the previous one. The last tests cover the
 * login requirement of features and the names shown for them.
 */
#include "src/module/data/limit_data/limit_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "src/core/content_limits.h"
#include "src/utils/clipboard/paste_inserters.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/rich/rich_content_reader.h"
#include "tests/src/module/data/limit_test_fixture.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"

namespace zettrapad::test {
namespace {

// The rule adds the requested amount to what is present and refuses only a sum above the limit:
// 1999+1 gives 2000 and fits, 2000+1 gives 2001 and does not. The last two cases ask for nothing
// on top of nothing and are still refused, because the kind itself is not an item kind; they get
// the internal error text.
TEST(ContentRuleTest, CharactersAndPicturesOfEachKind) {
  UseTestAppConstants();
  const struct {
    const char* name;
    ContentLimitRequest request;
    int64_t present;
    std::string refusal;  // empty: fits
  } cases[] = {
      {"to-do 1999+1", MakeTextLimitRequest(u"todo_note", 1), 1999, ""},
      {"to-do 2000+1", MakeTextLimitRequest(u"todo_note", 1), 2000,
       "待办事项中的内容不能超过2000字符，请删除多余的字符"},
      {"remind 2000+1", MakeTextLimitRequest(u"remind_note", 1), 2000,
       "提醒事项中的内容不能超过2000字符，请删除多余的字符"},
      {"time-axis 2000+1", MakeTextLimitRequest(u"timeline_note", 1), 2000,
       "时间轴事项中的内容不能超过2000字符，请删除多余的字符"},
      {"note at its own limit", MakeNormalNoteTextRequest(10000, 1), 9999, ""},
      {"note over its own limit", MakeNormalNoteTextRequest(10000, 1), 10000,
       "普通便签中的内容不能超过10000字符，请删除多余的字符"},
      {"30th note picture", MakeNormalNoteImageRequest(1), 29, ""},
      {"31st note picture", MakeNormalNoteImageRequest(1), 30, "每张普通便签最多上传30张图片"},
      {"9th item picture", MakeImageLimitRequest(u"todo_note", 1), 8, ""},
      {"10th to-do picture", MakeImageLimitRequest(u"todo_note", 1), 9,
       "每条待办事项最多上传9张图片"},
      {"10th remind picture", MakeImageLimitRequest(u"remind_note", 1), 9,
       "每条提醒事项最多上传9张图片"},
      {"10th time-axis picture", MakeImageLimitRequest(u"timeline_note", 1), 9,
       "每条时间轴事项最多上传9张图片"},
      {"normal kind as an item", MakeTextLimitRequest(u"normal_note", 0), 0, "内部错误"},
      {"unknown kind", MakeImageLimitRequest(u"x", 0), 0, "内部错误"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::u16string refusal;
    // One column drives both expectations: an empty refusal means the call must return true and
    // also leave the text untouched.
    EXPECT_EQ(FitsContentLimit(c.request, c.present, &refusal), c.refusal.empty());
    EXPECT_EQ(Text(refusal), c.refusal);
  }
}

// Fills rich edits through the same JSON reader the content uses, so the checks count real
// characters and picture objects.
class LimitDataTest : public LimitTest {
 protected:
  // A to-do item field holding |chars| characters and |pictures| pictures of
  // the account's image folder.
  void Fill(ui::RichEdit* edit, int chars, int pictures) {
    // The text element comes first and is written even when |chars| is 0. Filling the same edit
    // again replaces its content, which the 2000-character refill below relies on.
    std::u16string json =
        u"{\"content\":[{\"type\":0,\"text\":\"" + std::u16string(chars, u'x') + u"\"}";
    for (int i = 0; i < pictures; ++i) json += u",{\"type\":1,\"filepath\":\"p.png\"}";
    json += u"]}";
    // The picture entries carry a bare file name, which is looked up in the folder passed here, so
    // StorePicture() has to run before a fill with pictures.
    ContentJsonToRichEdit(edit, json, 96, 100, {u"", u"14"}, ImageFolder(), nullptr);
  }
  static std::u16string ImageFolder() {
    return nbase::Utf8ToWide(Runtime::GetInstance().GetSession()->account_image_folder);
  }
  static void StorePicture() {
    std::filesystem::create_directories(Text(ImageFolder()));
    // The name is appended directly, so the folder string must end with its separator. The stream
    // is a temporary that closes at the end of the statement, so the file is complete before a
    // reader opens it.
    std::ofstream(Text(ImageFolder()) + "p.png", std::ios::binary)
        << testing_util::MakePng(4, 4, 90);
  }
};

TEST_F(LimitDataTest, RichEditChecksCountTheFieldAndPostTheirText) {
  StorePicture();
  ui::RichEdit edit;
  // One below each limit: 1999+1 characters and 8+1 pictures both just fit. The pictures do not
  // count as characters, or the text check would fail.
  Fill(&edit, 1999, 8);
  EXPECT_TRUE(LimitData::CheckItemTextLimit(&edit, u"todo_note", 1, Loud()));
  EXPECT_TRUE(LimitData::CheckItemImageLimit(&edit, u"todo_note", 1, Loud()));
  EXPECT_EQ(Reported(), std::vector<std::string>{});

  Fill(&edit, 2000, 9);
  // The length check adds nothing to the field, so exactly 2000 characters pass here while the
  // next line, asking for one more, is refused.
  EXPECT_TRUE(LimitData::CheckItemTextLength(&edit, u"todo_note", Loud()));
  EXPECT_FALSE(LimitData::CheckItemTextLimit(&edit, u"todo_note", 1, Loud()));
  EXPECT_TRUE(messages_.empty()) << "the text arrives after the check";
  EXPECT_FALSE(LimitData::CheckItemImageLimit(&edit, u"remind_note", 1, Loud()));
  // A normal note is not an item kind, so this fails with the internal error although no picture
  // is added.
  EXPECT_FALSE(LimitData::CheckItemImageLimit(&edit, u"normal_note", 0, Loud()));
  // Normal notes take their text limit from the caller: 2000+1 meets 2001. Their picture limit is
  // 30, so with 9 in the field 21 more fit and 22 do not.
  EXPECT_TRUE(LimitData::CheckNormalNoteTextLimit(&edit, 2001, 1, Loud()));
  EXPECT_TRUE(LimitData::CheckNormalNoteImageLimit(&edit, 21, Loud()));
  EXPECT_FALSE(LimitData::CheckNormalNoteImageLimit(&edit, 22, Loud()));
  EXPECT_EQ(Reported(),
            (std::vector<std::string>{"待办事项中的内容不能超过2000字符，请删除多余的字符",
                                      "每条提醒事项最多上传9张图片", "内部错误",
                                      "每张普通便签最多上传30张图片"}));
  // A silent context reports nothing.
  EXPECT_FALSE(LimitData::CheckItemTextLimit(&edit, u"todo_note", 1, LimitMessageContext{}));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

TEST_F(LimitDataTest, PastingMeetsTheSameRule) {
  StorePicture();
  // Two characters are added to each start: 1998+2 is 2000 and goes in, 1999+2 is 2001 and is
  // refused. Check and paste must give the same answer on both sides of the edge.
  for (int present : {1998, 1999}) {
    SCOPED_TRACE(present);
    ui::RichEdit edit;
    Fill(&edit, present, 0);
    const bool checked = LimitData::CheckItemTextLimit(&edit, u"todo_note", 2, Quiet());
    RichEditPasteTarget::Options options;
    options.image_folder = ImageFolder();
    RichEditPasteTarget target(&edit, options);
    PasteElement text;
    text.plain_text = u"ab";
    const bool pasted = InsertPastedTodoContent({text}, target, LimitCheckContext{});
    EXPECT_EQ(pasted, checked);
    EXPECT_EQ(checked, present == 1998);
  }
}

TEST_F(LimitDataTest, FeaturesNeedLoginOnlyWhileLoggedOut) {
  // While logged in every key passes, even one that names no feature.
  EXPECT_TRUE(LimitData::CheckFeatureNeedsLogin(u"export", Loud()));
  EXPECT_TRUE(LimitData::CheckFeatureNeedsLogin(u"no_such_feature", Loud()));
  SetGuest(true);
  // With prompts off the refusal is carried by the return value alone: neither a message nor a
  // prompt is reported.
  EXPECT_FALSE(LimitData::CheckFeatureNeedsLogin(u"export", Quiet()));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
  EXPECT_FALSE(LimitData::CheckFeatureNeedsLogin(u"export", Loud()));
  EXPECT_TRUE(prompts_.empty()) << "the prompt opens after the check";
  // The single entry is a prompt, not a message. It carries the monitor of the context and starts
  // its reason with the feature's display name.
  EXPECT_EQ(Reported(), std::vector<std::string>{"login @monitor 导出，需登录状态才可用"});
}

TEST_F(LimitDataTest, FeatureNames) {
  const struct {
    std::u16string key;
    std::string name;
  } cases[] = {
      {u"team", "团队"},
      {u"set_avatar", "设置头像"},
      {u"contact_manage", "团队管理"},
      {u"create_private_note", "创建私密便签"},
      {u"set_private_note", "变为私密便签"},
      {u"share_note", "便签分享"},
      {u"note_share_manage", "我的分享"},
      {u"manual_sync", "手动同步"},
      {u"download_from_cloud", "云端下载"},
      {u"create_copy", "创建副本"},
      {u"recycle_recover", "回收站记录恢复"},
      {u"backup_view", "便签历史记录"},
      {u"backup_recover", "便签历史记录恢复"},
      {u"import", "导入"},
      {u"export", "导出"},
      {u"modify_username", "修改账号名"},
      {u"modify_remind_phone", "修改提醒手机"},
      {u"Export", "未知功能"},
  };
  // Keys match by exact case: "Export" is not "export" and falls back to the name for unknown
  // features.
  for (const auto& c : cases) EXPECT_EQ(Text(LimitData::GetFeatureDisplayName(c.key)), c.name);
}

}  // namespace
}  // namespace zettrapad::test
