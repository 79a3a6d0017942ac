/*
 * Runs the clipboard readers against an in-memory clipboard and checks which offered format wins,
 * how its elements are read and which pictures are let in. A test writes an offer to clipboard_,
 * then Paste runs a reader with an intake over account_ and Describe turns the elements into short
 * texts to compare. Files named by offers live in source_, so the file count of account_ shows
 * what pastes have stored. The size counters need the three-step form instead: ReadClipboardPaste,
 * StorePastedPictures, then FinishClipboardPaste.
 */
#include "src/utils/clipboard/clipboard_paste.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "kit/base/string_util.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/tool/md5_digest.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/note_content.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

using platform::ClipboardContent;
using namespace std::string_literals;
using testing_util::MakePng;
using testing_util::TempImageFolder;

// Elements as short texts: "text:ab", "styled:ab #112233 /#445566 16 biusl",
// "image:<file name>".
std::vector<std::string> Describe(const std::vector<PasteElement>& elements) {
  std::vector<std::string> out;
  for (const PasteElement& e : elements) {
    if (e.kind == PasteElement::kPlainText) {
      out.push_back("text:" + nbase::WideToUtf8(e.plain_text));
    } else if (e.kind == PasteElement::kStyledText) {
      std::string flags;
      if (e.bold) flags += 'b';
      if (e.italic) flags += 'i';
      if (e.underline) flags += 'u';
      if (e.strikeout) flags += 's';
      if (e.link) flags += 'l';
      // Separators stay when a part is empty: text "a" without colours, size -1 and italic gives
      // "styled:a  / -1 i" with two spaces before the slash, and an element without flags ends in
      // a space.
      out.push_back("styled:" + nbase::WideToUtf8(e.text) + " " + nbase::WideToUtf8(e.color) +
                    " /" + nbase::WideToUtf8(e.background_color) + " " +
                    std::to_string(e.font_size) + " " + flags);
    } else {
      // Only the file name is kept, since the folder before it has a random name on each run.
      out.push_back("image:" +
                    std::filesystem::path(nbase::WideToUtf8(e.image_file)).filename().string());
    }
  }
  return out;
}

// GoogleTest builds a new fixture for each test, so folders and clipboard start empty there; the
// cases of one table share them, and pictures stored by earlier cases are still in account_.
class ClipboardPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    testing_util::UseTestEmojiFolder();
    png_ = MakePng(300, 200, 90);
    // A stored picture is expected under the MD5 of its bytes plus an extension, not under the
    // "picture.png" it was offered as.
    png_name_ = Md5LowerHex(png_) + ".png";
    png_path_ = source_.Write("picture.png", png_);
  }

  // Reads the clipboard like a paste; |called| tells whether the insert
  // callback ran.
  std::vector<std::string> Paste(bool styled, bool* result = nullptr, bool* called = nullptr) {
    // Stays empty both when the callback never ran and when it ran with no elements; |called|
    // tells these two apart.
    std::vector<PasteElement> got;
    bool ran = false;
    const PastedImageIntake intake(account_.wide_path());
    auto insert = [&](const std::vector<PasteElement>& elements) {
      ran = true;
      got = elements;
      // Answers false for an empty list. The broken own format relies on this: its callback runs,
      // yet the reader's result is expected to be false.
      return !elements.empty();
    };
    const bool answer = styled ? ReadClipboardElementsWithStyles(clipboard_, intake, insert)
                               : ReadClipboardElements(clipboard_, intake, insert);
    if (result) *result = answer;
    if (called) *called = ran;
    return Describe(got);
  }

  // Puts the path in unescaped, so it must hold only characters a URI can carry as they are.
  std::string Uri(const std::string& path) const { return "file://" + path; }
  // The own format is offered as UTF-16 bytes, so the UTF-8 literal is widened first.
  std::string Json(const std::string& json) const {
    return Utf16FormatBytes(nbase::Utf8ToWide(json));
  }

  TempImageFolder account_;
  TempImageFolder source_;
  platform::MemoryClipboard clipboard_;
  std::string png_, png_name_, png_path_;
};

// Apart from plain order, two rules matter. A format that is present but unreadable still ends the
// search: the broken JSON has text beside it and pastes nothing. A file list naming nothing that
// exists here steps aside, first for text and, without text, for the bitmap.
TEST_F(ClipboardPasteTest, TakesOnlyTheFirstOfferedFormat) {
  // The path is spliced into the JSON raw, which works while it holds no quote or backslash.
  const std::string own =
      Json(R"({"content":[{"type":0,"text":"own"},{"type":1,"filepath":")" + png_path_ + R"("}]})");
  const std::string wechat =
      "<WeChatRichEditFormat><EditElement type=\"0\"><![CDATA[wechat]]></EditElement>"
      "</WeChatRichEditFormat>";
  const std::string qq =
      "<QQRichEditFormat><EditElement type=\"0\"><![CDATA[qq]]></EditElement></QQRichEditFormat>";
  const std::string qq_unicode =
      "<QQRichEditFormat><EditElement type=\"0\"><![CDATA[qq unicode]]></EditElement>"
      "</QQRichEditFormat>";
  // Pasted elements name the thumbnail, not the stored picture itself.
  const std::string thumb = "thumbnail_" + png_name_;
  // Each content gives, in order, the text, the named formats, the bitmap bytes and the file URIs.
  // In the GBK case B1 cannot start a UTF-8 sequence and E3 lacks a continuation byte, so each
  // becomes U+FFFD, while C7 A9 happens to be a valid pair and stays. The std::string with length
  // 4 and the s suffix keep the embedded NUL in the offer, so the cut at it is the reader's work.
  const struct {
    const char* name;
    ClipboardContent content;
    bool result;
    std::vector<std::string> elements;
  } cases[] = {
      {"own format first",
       {"text",
        {{"HTML Format", "h"},
         {"WeChat_RichEdit_Format", wechat},
         {"ZETO_Unicode_Json_format", own}},
        png_,
        {Uri(png_path_)}},
       true,
       {"text:own", "image:" + thumb}},
      {"own format present but broken: nothing pasted",
       {"text", {{"ZETO_Unicode_Json_format", Json("{\"content\":[")}}, {}, {}},
       false,
       {}},
      {"WeChat before QQ",
       {"text", {{"QQ_RichEdit_Format", qq}, {"WeChat_RichEdit_Format", wechat}}, {}, {}},
       true,
       {"text:wechat"}},
      {"QQ before QQ unicode",
       {"", {{"QQ_Unicode_RichEdit_Format", qq_unicode}, {"QQ_RichEdit_Format", qq}}, {}, {}},
       true,
       {"text:qq"}},
      {"QQ unicode",
       {"", {{"QQ_Unicode_RichEdit_Format", qq_unicode}}, {}, {}},
       true,
       {"text:qq unicode"}},
      {"dropped files before text: only the image",
       {"text", {}, {}, {Uri(source_.Write("notes.txt", "plain words")), Uri(png_path_)}},
       true,
       {"image:" + thumb}},
      {"a file list naming no file here: the text offered beside it",
       {"page text", {}, png_, {"https://example.com/page", "file://elsewhere/a.png"}},
       true,
       {"text:page text"}},
      {"a file list naming a file gone from here, no text: the image",
       {"", {}, png_, {Uri(source_.path() + "gone.png")}},
       true,
       {"image:" + thumb}},
      {"a file list naming a file gone and one here: the one here",
       {"", {}, {}, {Uri(source_.path() + "gone.png"), Uri(png_path_)}},
       true,
       {"image:" + thumb}},
      {"a file list naming no file, no text: the image",
       {"", {}, png_, {"https://example.com/a.png"}},
       true,
       {"image:" + thumb}},
      {"text before 8-bit text and image",
       {"便签\0tail"s, {{"text/plain", "other"}}, png_, {}},
       true,
       {"text:便签"}},
      {"8-bit text read as UTF-8",
       {"", {{"text/plain", std::string("ab\0c", 4)}}, {}, {}},
       true,
       {"text:ab"}},
      {"GBK bytes are not Chinese",
       {"", {{"text/plain", "\xB1\xE3\xC7\xA9"}}, {}, {}},
       true,
       {"text:\xEF\xBF\xBD\xEF\xBF\xBD\xC7\xA9"}},
      {"an image last",
       {"", {{"HTML Format", "h"}, {"dingtext", "d"}}, png_, {}},
       true,
       {"image:" + thumb}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The write has to replace the former offer whole; a left-over own format from the first case
    // would win over the later ones.
    ASSERT_TRUE(clipboard_.Write(c.content));
    bool result = false;
    bool called = false;
    // Paste fills both flags here, so this check must come before the two below.
    EXPECT_EQ(Paste(false, &result, &called), c.elements);
    EXPECT_TRUE(called);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(ClipboardPasteTest, NothingReadableIsNoPaste) {
  // HTML and dingtext are not read on paste. Unlike a broken format, they count as nothing
  // offered, so the callback must not run at all.
  ASSERT_TRUE(clipboard_.Write({"", {{"HTML Format", "<b>x</b>"}, {"dingtext", "d"}}, {}, {}}));
  bool result = true;
  bool called = true;
  EXPECT_TRUE(Paste(false, &result, &called).empty());
  EXPECT_FALSE(result);
  EXPECT_FALSE(called);
}

TEST_F(ClipboardPasteTest, OwnCopyPastesWithOrWithoutStyles) {
  std::vector<CopyRun> runs(3);
  // Colours are held with red in the lowest byte: 0x00332211 comes back as #112233. The height 240
  // comes back as 16 at this scale, which matches 240 * 96 / 1440.
  runs[0] = {false, u"红", {}, 0x1, 0x00332211, 0x00665544, 240};
  // With these effects the text colour is still written, as #000000, but the background is left
  // empty.
  runs[1] = {false, u"plain", {}, 0x44000000, 0, 0, 240};
  runs[2].is_image = true;
  runs[2].image_path = nbase::Utf8ToWide(png_path_);
  const CopyStyleScale style{96, 100};
  PutClipboardFormats(clipboard_, MakeSelectionPayloads(runs, u"红plain", &style));
  EXPECT_EQ(Paste(true), (std::vector<std::string>{"styled:红 #112233 /#445566 16 b",
                                                   "styled:plain #000000 / 16 ",
                                                   "image:thumbnail_" + png_name_}));
  // The same offer is read a second time, so the styles are dropped by the reader and not by the
  // copy.
  EXPECT_EQ(Paste(false),
            (std::vector<std::string>{"text:红", "text:plain", "image:thumbnail_" + png_name_}));
}

TEST_F(ClipboardPasteTest, StyledJsonMembersOfOtherTypesCountAsMissing) {
  ASSERT_TRUE(clipboard_.Write(
      {"",
       {{"ZETO_Unicode_Json_format",
         Json(R"({"content":[{"type":0,"text":"a","color":5,"font_size":"9","bold":true,)"
              R"("italic":2,"underline":0,"link":1.0},{"type":0,"text":""},{"type":2,"text":"x"},)"
              R"({"type":"0","text":"y"},{"type":0,"text":"b","font_size":3}]})")}},
       {},
       {}}));
  EXPECT_EQ(Paste(true), (std::vector<std::string>{"styled:a  / -1 i", "styled:b  / 3 "}));
}

TEST_F(ClipboardPasteTest, ChatXmlReadersFollowTheirOwnRules) {
  // The text is split over two CDATA sections, since "]]>" cannot stand inside one: "a]]" and ">b"
  // join to "a]]>b". The element without a type yields nothing, while <Other> is read as text
  // because its type counts and its tag name does not.
  const std::string body =
      "<EditElement type=\"0\"><![CDATA[a]]]]><![CDATA[>b]]></EditElement>"
      "<EditElement type=\"2\" filepath=\"" +
      png_path_ +
      "\"/>"
      "<EditElement type=\"4\" filepath=\"" +
      png_path_ +
      "\"/>"
      "<EditElement/>"
      "<Other type=\"0\">tail</Other>";
  const std::string thumb = "image:thumbnail_" + png_name_;
  // Where the XML breaks decides what survives: junk after the closed root keeps the elements
  // already read, but an error inside the root drops even a complete element before it.
  const struct {
    const char* name;
    std::string format;
    std::string xml;
    std::vector<std::string> elements;
  } cases[] = {
      {"WeChat skips type 4, reads any following sibling",
       "WeChat_RichEdit_Format",
       "<WeChatRichEditFormat>" + body + "</WeChatRichEditFormat>",
       {"text:a]]>b", "text:tail"}},
      {"QQ reads type 4",
       "QQ_RichEdit_Format",
       "\xEF\xBB\xBF<QQRichEditFormat><Info version=\"1001\"/>" + body + "</QQRichEditFormat>",
       {"text:a]]>b", thumb, "text:tail"}},
      {"complete elements before a parse error",
       "QQ_RichEdit_Format",
       "<QQRichEditFormat><EditElement type=\"1\" filepath=\"" + png_path_ +
           "\"/></QQRichEditFormat><broken",
       {thumb}},
      {"a parse error inside the root",
       "QQ_RichEdit_Format",
       "<QQRichEditFormat><EditElement type=\"0\"><![CDATA[x]]></EditElement><oops",
       {}},
      {"wrong root",
       "WeChat_RichEdit_Format",
       "<QQRichEditFormat><EditElement type=\"0\">x</EditElement></QQRichEditFormat>",
       {}},
      {"text up to the first NUL",
       "WeChat_RichEdit_Format",
       "<WeChatRichEditFormat><EditElement type=\"0\">x</EditElement>"
       "</WeChatRichEditFormat>\0<junk"s,
       {"text:x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(clipboard_.Write({"", {{c.format, c.xml}}, {}, {}}));
    EXPECT_EQ(Paste(false), c.elements);
  }
}

TEST_F(ClipboardPasteTest, OnlyPicturesAUserCouldPasteAreTaken) {
  // A blocking open of a pipe without a writer would wait forever, so an intake that opened it
  // that way would hang this test.
  ASSERT_EQ(mkfifo((source_.path() + "pipe.png").c_str(), 0600), 0);
  std::string padded = png_;
  padded.resize(4206592, '\0');  // trailing bytes after the picture's end
  // One byte above the largest size taken: 4206592 passes and 4206593 is refused.
  std::string too_big = padded + '\0';
  std::filesystem::create_symlink(png_path_, source_.path() + "link.png");
  // Links are followed to a real picture. The name alone does not admit a file, as fake.png shows,
  // and a genuine TIFF is refused too.
  const struct {
    std::string path;
    bool taken;
  } cases[] = {
      {png_path_, true},
      {source_.path() + "link.png", true},
      {source_.Write("exact.png", padded), true},
      {source_.Write("big.png", too_big), false},
      {source_.path() + "pipe.png", false},
      {source_.path(), false},
      {"/etc/passwd", false},
      {source_.Write("fake.png", "not a picture"), false},
      {source_.path() + "missing.png", false},
      {source_.Write("picture.tif", testing_util::MakeImage(8, 8, 1, FIF_TIFF)), false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(
        clipboard_.Write({"",
                          {{"ZETO_Unicode_Json_format",
                            Json(R"({"content":[{"type":1,"filepath":")" + c.path + R"("}]})")}},
                          {},
                          {}}));
    // A refused picture simply leaves its element out, so the count is 1 or 0.
    EXPECT_EQ(Paste(false).size(), c.taken ? 1u : 0u) << c.path;
  }
}

// A refused picture is told apart by its size: over the limit, named as a
// file or held as bytes, it is counted among the refusals for its size.
TEST_F(ClipboardPasteTest, PicturesOverTheSizeLimitAreCountedApart) {
  std::string exact = png_;
  exact.resize(4206592, '\0');
  const std::string over = exact + '\0';
  // Over-size means more than byte length: the 29-byte GIF declares 65535 * 65535, about 4.29
  // billion pixels, and is counted for its size. The text file is refused for another reason, so
  // only the first counter moves.
  const struct {
    const char* name;
    platform::ClipboardContent content;
    int refused;
    int over_size;
  } cases[] = {
      {"a file of the largest size", {"", {}, {}, {Uri(source_.Write("exact.png", exact))}}, 0, 0},
      {"a file one byte more", {"", {}, {}, {Uri(source_.Write("over.png", over))}}, 1, 1},
      {"a bitmap one byte more", {"", {}, over, {}}, 1, 1},
      {"a file that is no picture", {"", {}, {}, {Uri(source_.Write("text.png", "text"))}}, 1, 0},
      // 29 bytes declaring a 65535x65535 screen
      {"a gif past the pixel bound as bytes", {"", {}, ::testing_util::GifScreenBomb(), {}}, 1, 1},
      {"a png whose decode needs more than the processor bound",
       {"", {}, {}, {Uri(source_.Write("texts.png", ::testing_util::PngOfTextChunks(500)))}},
       1,
       1},
      {"a gif past the pixel bound as a file",
       {"", {}, {}, {Uri(source_.Write("screen.gif", ::testing_util::GifScreenBomb()))}},
       1,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(clipboard_.Write(c.content));
    ClipboardPaste paste;
    // Keep this order: reading fills |paste|, storing passes its pictures through the intake, and
    // finishing consumes it by move and reports the counts.
    ASSERT_TRUE(ReadClipboardPaste(clipboard_, false, &paste));
    StorePastedPictures(PastedImageIntake(account_.wide_path()), &paste);
    // No case expects -1, so a counter that FinishClipboardPaste left unwritten would fail the
    // checks.
    int refused = -1;
    int over_size = -1;
    const std::vector<PasteElement> elements =
        FinishClipboardPaste(std::move(paste), &refused, &over_size);
    EXPECT_EQ(elements.size(), c.refused == 0 ? 1u : 0u);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(over_size, c.over_size);
  }
}

TEST_F(ClipboardPasteTest, EqualPicturesAreStoredOnceAndNothingTemporaryStays) {
  // Other name, same bytes: both files lead to one stored name, yet the paste still gives two
  // elements.
  const std::string copy = source_.Write("copy.png", png_);
  ASSERT_TRUE(clipboard_.Write({"", {}, {}, {Uri(png_path_), Uri(copy)}}));
  EXPECT_EQ(Paste(false), (std::vector<std::string>{"image:thumbnail_" + png_name_,
                                                    "image:thumbnail_" + png_name_}));
  // Created before TMPDIR changes, because its constructor asks for the system's temporary folder.
  // Pointing TMPDIR at it afterwards makes files that a paste puts in the temporary folder
  // countable.
  const TempImageFolder temp;
  const char* old_tmpdir = getenv("TMPDIR");
  // Copied because setenv may invalidate the string getenv returned; afterwards the old pointer is
  // only tested for null.
  const std::string saved_tmpdir = old_tmpdir ? old_tmpdir : "";
  setenv("TMPDIR", temp.path().c_str(), 1);
  ASSERT_TRUE(clipboard_.Write({"", {}, png_, {}}));  // the same picture as a bitmap
  EXPECT_EQ(Paste(false), (std::vector<std::string>{"image:thumbnail_" + png_name_}));
  if (old_tmpdir) {
    setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  } else {
    // A variable that was not set is removed again, since an empty value would not be the same
    // state.
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(temp.CountFiles(), 0);
  EXPECT_EQ(account_.CountFiles(), 2);  // the picture and its thumbnail
  std::u16string source;
  // The map is asked with the thumbnail's full path and must lead back to the stored picture.
  ASSERT_TRUE(ThumbnailSourceMap::GetInstance().Find(
      account_.wide_path() + u"thumbnail_" + nbase::Utf8ToWide(png_name_), &source));
  EXPECT_EQ(nbase::WideToUtf8(source), account_.path() + png_name_);

  std::string big_png = MakePng(1200, 1200, 3);
  // Padding a real picture to one byte over the limit leaves its size as the ground for refusal;
  // the file count below must stay at 2.
  big_png.resize(4206593, '\0');
  ASSERT_TRUE(clipboard_.Write({"", {}, big_png, {}}));
  bool result = true;
  EXPECT_TRUE(Paste(false, &result).empty());
  EXPECT_FALSE(result);
  EXPECT_EQ(account_.CountFiles(), 2);
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

// A paste whose picture would take past the paste bound decoded, or whose
// GIF has an image outside its screen, is refused before any decoder or the
// account folder sees it; a picture within the bound is taken.
TEST(PastedImageIntakeTest, PicturesPastThePasteBoundAreRefused) {
  // This test uses no fixture, so it has to set the constants itself.
  UseTestAppConstants();
  testing_util::TempImageFolder account;
  const PastedImageIntake intake(account.wide_path());
  // Frames add up: one of 5000x5000 is 25 million pixels, but 16 of them make 400 million, four
  // times the 10000x10000 still.
  const std::pair<const char*, std::string> refused[] = {
      {"gif 10000x10000 still", ::testing_util::GifAnimationOf(10000, 10000, 1)},
      {"gif 5000x5000 of 16 frames", ::testing_util::GifAnimationOf(5000, 5000, 16)},
      {"gif frame outside its screen", ::testing_util::GifFrameOutsideScreen()},
  };
  for (const auto& [name, bytes] : refused) {
    SCOPED_TRACE(name);
    std::u16string shown;
    EXPECT_FALSE(intake.TakeBytes(bytes, &shown));
  }
  // Counted before the good picture is taken, as that one may add files.
  EXPECT_EQ(account.CountFiles(), 0);
  std::u16string shown;
  EXPECT_TRUE(intake.TakeBytes(testing_util::MakePng(300, 200, 90), &shown));
}

}  // namespace
}  // namespace zettrapad
