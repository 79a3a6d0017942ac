/*
 * Checks how pasted elements reach a field. A fake target logs each call it gets as a string, so a
 * test can compare the exact content and order of what was inserted. The limit tests preset the
 * target's text length and picture count, run one field's insert function, and expect either an
 * insertion or a message with an empty log. Messages collect in the fixture through the callback
 * in the limit context. The last test takes the longer path, from an in-memory clipboard through
 * the paste functions to the target.
 */
#include "src/utils/clipboard/paste_inserters.h"

#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// Records what a paste does to the field.
class RecordingTarget : public PasteTarget {
 public:
  // Both counts are what the test preset. They do not grow as content is logged, so a limit check
  // sees the field as it stood before the paste.
  int TextLength() const override { return text_length; }
  int ImageCount() const override { return image_count; }
  void ReplaceSelection(const std::u16string& text) override {
    log.push_back("text:" + nbase::WideToUtf8(text));
  }
  void InsertStyledText(const PasteElement& element) override {
    log.push_back("styled:" + nbase::WideToUtf8(element.text) + " " +
                  nbase::WideToUtf8(element.color));
  }
  // Logs before answering, so a picture the target turns down still shows in the log.
  bool InsertImage(const std::u16string& path) override {
    log.push_back("image:" + nbase::WideToUtf8(path));
    return accept_images;
  }

  int text_length = 0;
  int image_count = 0;
  bool accept_images = true;
  std::vector<std::string> log;
};

// Leaves the kind at its default and fills plain_text, whereas Styled() below sets its kind and
// puts the characters in text.
PasteElement Text(const std::u16string& text) {
  PasteElement element;
  element.plain_text = text;
  return element;
}

PasteElement Image(const std::string& path) {
  PasteElement element;
  element.kind = PasteElement::kImage;
  element.image_file = nbase::Utf8ToWide(path);
  return element;
}

PasteElement Styled(const std::u16string& text, const std::u16string& color) {
  PasteElement element;
  element.kind = PasteElement::kStyledText;
  element.text = text;
  element.color = color;
  return element;
}

class PasteInsertersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    emoji_ = testing_util::UseTestEmojiFolder();
    picture_ = folder_.Write("p.png", testing_util::MakePng(4, 4, 200));
  }
  // The callback captures the fixture, so the context must not outlive the running test.
  LimitCheckContext Context() {
    return {true, nullptr,
            [this](const std::u16string& text) { messages_.push_back(nbase::WideToUtf8(text)); }};
  }

  testing_util::TempImageFolder folder_;
  // Two image paths for the limit cases: the first comes from the test emoji folder and is exempt
  // from the picture limit, the second is an ordinary file that counts.
  std::string emoji_, picture_;
  std::vector<std::string> messages_;
};

TEST_F(PasteInsertersTest, LimitsRefuseOversizedContentWithTheirMessage) {
  enum Field { kTodo, kRemind, kTimeAxis, kNote };
  const struct {
    const char* name;
    Field field;
    // What the field holds before the paste. Limits are inclusive: 1990 characters plus the ten
    // pasted make 2000 and fit, while 1991 plus ten make 2001 and are refused. Likewise a ninth
    // picture joins eight, but a tenth is refused.
    int text_length, image_count;
    std::vector<PasteElement> elements;
    std::string message;  // empty: the paste goes in
  } cases[] = {
      {"to-do text at its limit",
       kTodo,
       1991,
       0,
       {Text(u"0123456789")},
       "待办事项中的内容不能超过2000字符，粘贴的内容未插入"},
      {"to-do text just fits", kTodo, 1990, 0, {Text(u"0123456789")}, ""},
      {"to-do ninth picture fits", kTodo, 8, 8, {Image(picture_)}, ""},
      {"to-do tenth picture", kTodo, 0, 9, {Image(picture_)}, "每条待办事项最多上传9张图片"},
      {"emoji never count", kTodo, 0, 9, {Image(emoji_)}, ""},
      {"remind pictures", kRemind, 0, 9, {Image(picture_)}, "每条提醒事项最多上传9张图片"},
      {"remind text at its limit",
       kRemind,
       2000,
       0,
       {Text(u"x")},
       "提醒事项中的内容不能超过2000字符，粘贴的内容未插入"},
      {"time-axis text at its limit",
       kTimeAxis,
       1999,
       0,
       {Text(u"xy")},
       "时间轴事项中的内容不能超过2000字符，粘贴的内容未插入"},
      {"time-axis text just fits", kTimeAxis, 1998, 0, {Text(u"xy")}, ""},
      {"time-axis pictures", kTimeAxis, 0, 9, {Image(picture_)}, "每条时间轴事项最多上传9张图片"},
      {"note pictures",
       kNote,
       0,
       30,
       {Image(picture_), Text(u"x")},
       "每张普通便签最多上传30张图片"},
      {"note text against its own limit",
       kNote,
       95,
       0,
       {Styled(u"123456", u"")},
       "普通便签中的内容不能超过100字符，粘贴的内容未插入"},
      {"note text fits", kNote, 94, 30, {Styled(u"123456", u""), Image(emoji_)}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the fixture's list, so a message left by one row would fail the next.
    messages_.clear();
    RecordingTarget target;
    target.text_length = c.text_length;
    target.image_count = c.image_count;
    bool inserted = false;
    switch (c.field) {
      case kTodo:
        inserted = InsertPastedTodoContent(c.elements, target, Context());
        break;
      case kRemind:
        inserted = InsertPastedRemindContent(c.elements, target, Context());
        break;
      case kTimeAxis:
        inserted = InsertPastedTimeAxisContent(c.elements, target, Context());
        break;
      case kNote:
        // The note's text limit is an argument rather than a fixed 2000. With 100, the six styled
        // characters fit after 94 and are refused after 95.
        inserted = InsertPastedNoteContent(c.elements, target, {}, 100, Context());
        break;
    }
    EXPECT_EQ(inserted, c.message.empty());
    // A refusal is all or nothing. In the "note pictures" row the text after the picture would
    // fit, yet it must not reach the target either.
    EXPECT_EQ(target.log.empty(), !c.message.empty());
    EXPECT_EQ(messages_,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

TEST_F(PasteInsertersTest, UnknownKindIsAnInternalError) {
  RecordingTarget target;
  // Neither kind is accepted for its request, so both checks refuse with the internal error, even
  // the second one, which passes 0.
  EXPECT_FALSE(CheckContentLimit(target, MakeTextLimitRequest(u"normal_note", 1), Context()));
  EXPECT_FALSE(CheckContentLimit(target, MakeImageLimitRequest(u"other", 0), Context()));
  EXPECT_EQ(messages_, (std::vector<std::string>{"内部错误", "内部错误"}));
}

TEST_F(PasteInsertersTest, InsertsInOrderAndCountsOnlyAcceptedPictures) {
  RecordingTarget target;
  target.accept_images = false;
  // The result tells whether anything went in: a lone refused picture and an empty list both give
  // false, while the mixed list gives true because its texts are inserted after the picture is
  // refused.
  EXPECT_FALSE(InsertPasteElements({Image("/a.png")}, target));
  EXPECT_FALSE(InsertPasteElements({}, target));
  EXPECT_TRUE(InsertPasteElements({Image("/b.png"), Text(u"t"), Styled(u"s", u"#123456")}, target));
  EXPECT_EQ(target.log, (std::vector<std::string>{"image:/a.png", "image:/b.png", "text:t",
                                                  "styled:s #123456"}));
}

TEST_F(PasteInsertersTest, ThemeColoursReplaceBlackOrMissingColours) {
  // Plain texts in the table: with strings in it, an optimising GCC 12
  // warned at the test's end that they may never have been set.
  const struct {
    // With light text, a missing or black colour turns white and another colour stays. Without it,
    // a theme colour stands in for a missing colour or for its own complement: #00FF00 inverted
    // byte by byte is #FF00FF. Black then stays black, and with no theme colour a missing one
    // stays empty.
    bool light_text, theme_color;
    const char16_t* theme_text_color;
    const char16_t* color;
    const char* shown;
  } cases[] = {
      {true, false, u"", u"", "#ffffff"},
      {true, false, u"", u"#000000", "#ffffff"},
      {true, true, u"#123456", u"#FF0000", "#FF0000"},
      {false, true, u"#00FF00", u"", "#00FF00"},
      {false, true, u"#00FF00", u"#FF00FF", "#00FF00"},  // the exact complement
      {false, true, u"#00FF00", u"#000000", "#000000"},
      {false, false, u"#00FF00", u"", ""},
  };
  for (const auto& c : cases) {
    RecordingTarget target;
    const NotePasteColors colors{c.light_text, c.theme_color, c.theme_text_color};
    EXPECT_TRUE(InsertStyledPasteElements({Styled(u"x", c.color)}, target, colors));
    // The target writes a space between text and colour even when the colour is empty, so the last
    // row expects "styled:x " with the space at its end.
    EXPECT_EQ(target.log, std::vector<std::string>{"styled:x " + std::string(c.shown)})
        << nbase::WideToUtf8(c.color);
  }
}

TEST_F(PasteInsertersTest, ItemFieldPasteReadsTheClipboardAndChecksItsKind) {
  platform::MemoryClipboard clipboard;
  ASSERT_TRUE(clipboard.Write({"abc", {}, {}, {}}));
  const PastedImageIntake intake(folder_.wide_path());
  RecordingTarget target;
  auto on_message = [this](const std::u16string& text) {
    messages_.push_back(nbase::WideToUtf8(text));
  };
  // 1998 plus the three characters of "abc" is 2001, one past the limit.
  target.text_length = 1998;
  // Each field's own limit: none takes three more characters.
  EXPECT_FALSE(PasteClipboardIntoRichEdit(clipboard, intake, target, on_message));
  EXPECT_FALSE(PasteClipboardIntoRemindRichEdit(clipboard, intake, target, on_message));
  EXPECT_FALSE(PasteClipboardIntoTimeAxisRichEdit(clipboard, intake, target, on_message));
  EXPECT_TRUE(target.log.empty());
  // The three texts differ by field, so their order also shows that each function applied its own
  // field's check.
  EXPECT_EQ(messages_,
            (std::vector<std::string>{"待办事项中的内容不能超过2000字符，粘贴的内容未插入",
                                      "提醒事项中的内容不能超过2000字符，粘贴的内容未插入",
                                      "时间轴事项中的内容不能超过2000字符，粘贴的内容未插入"}));
  // 1997 plus three is exactly 2000, which still fits.
  target.text_length = 1997;
  messages_.clear();
  EXPECT_TRUE(PasteClipboardIntoTimeAxisRichEdit(clipboard, intake, target, on_message));
  EXPECT_EQ(target.log, std::vector<std::string>{"text:abc"});
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace zettrapad
