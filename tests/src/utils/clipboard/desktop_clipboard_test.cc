// What a copy offers other Linux programs (plain text with "\n" line ends, an
// HTML fragment, a lone picture as PNG, pictures as files) and how a paste
// takes an HTML fragment another program placed.
#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/html_text.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

using testing_util::MakeImage;
using testing_util::MakePng;
using testing_util::TempImageFolder;
using namespace std::string_literals;

// Tags that end a block give one line break between blocks and none at the end, and runs of white
// space shrink to one space except inside <pre>. References that are unknown or malformed stay as
// written. The encoding has to be settled before the text is cut at a NUL: in UTF-16 "h\0i\0" the
// second byte is already zero, and cutting first would leave just "h".
TEST(HtmlToPlainTextTest, TakesTheTextAsABrowserShowsIt) {
  const struct {
    // Cases with NUL bytes need the s suffix, since a plain literal would end at the first one.
    std::string html;
    std::string text;
  } cases[] = {
      {"<b>bold</b> text", "bold text"},
      {"<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">便签", "便签"},
      {"one<br>two<BR/>three", "one\ntwo\nthree"},
      {"<p>first</p><p>second</p>\n<div>third</div>", "first\nsecond\nthird"},
      {"<ul><li>a</li><li>b</li></ul>", "a\nb"},
      {"  many \n\t spaces   here ", "many spaces here"},
      {"<pre>keep  this\n  layout</pre>", "keep  this\n  layout"},
      {"x &amp; y &lt;z&gt; &quot;q&quot; &#20320;&#x597D;&nbsp;!", "x & y <z> \"q\" 你好 !"},
      {"AT&T &unknown; &#xZZ;", "AT&T &unknown; &#xZZ;"},
      {"<a title=\"a > b\" href='x'>link</a>", "link"},
      {"<style>p { color: red }</style><script>var a = '<b>';</script>shown", "shown"},
      {"<html><head><title>T</title></head><body><!-- <b>note</b> -->body</body></html>", "body"},
      {"<img src=\"file:///tmp/a.png\" />", ""},
      {"text\0after a NUL"s, "text"},
      {"\xEF\xBB\xBF<i>bom</i>", "bom"},
      {"\xFF\xFE<\0b\0>\0\x60\x4F\x7D\x59<\0/\0b\0>\0"s, "你好"},  // UTF-16 with a mark
      {"h\0i\0"s, "hi"},                                           // UTF-16 without one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nbase::WideToUtf8(HtmlToPlainText(c.html)), c.text) << c.html;
  }
}

TEST(LinuxClipboardTextTest, LineEndsBecomeLineFeedsAndPicturesLeaveNothing) {
  // "\r\n" counts as one line end, so it must be matched before a lone "\r" or it would give two.
  // U+FFFC, which holds a picture's place in the text, vanishes without leaving a space.
  EXPECT_EQ(LinuxClipboardText(u"a\r\nb\rc\vd\ufffce\n"), "a\nb\nc\nde\n");
  EXPECT_EQ(LinuxClipboardText(u"\ufffc"), "");
}

// Holds a folder with real picture files and a clipboard that lives for one test, so several
// copies in a test replace one another on the same clipboard.
class DesktopCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { UseTestAppConstants(); }

  // Writes the file first, because a picture without a file is left out of the desktop formats.
  CopyRun Picture(const std::string& name, const std::string& bytes) {
    CopyRun run;
    run.is_image = true;
    run.image_path = nbase::Utf8ToWide(folder_.Write(name, bytes));
    return run;
  }
  static CopyRun Text(const std::u16string& text) {
    CopyRun run;
    run.text = text;
    return run;
  }
  // The runs and the selection text describe the same selection twice: HTML, PNG and file URIs
  // come from the runs, the plain text from |selection_text|, where U+FFFC marks each picture. The
  // result refers to clipboard_, so check it before the next Copy.
  const platform::ClipboardContent& Copy(const std::vector<CopyRun>& runs,
                                         const std::u16string& selection_text) {
    PutClipboardFormats(clipboard_, MakeSelectionPayloads(runs, selection_text, nullptr));
    return clipboard_.content();
  }
  // Returns null when the format is not offered, which keeps that apart from a format offered with
  // no bytes. The pointer is into |content| and lasts no longer than its formats do.
  static const std::string* Format(const platform::ClipboardContent& content,
                                   const std::string& name) {
    for (const auto& format : content.formats) {
      if (format.name == name) return &format.bytes;
    }
    return nullptr;
  }

  TempImageFolder folder_;
  platform::MemoryClipboard clipboard_;
};

TEST_F(DesktopCopyTest, TextAndPicturesGoOutAsPlainTextAndAnHtmlFragment) {
  // The space in the name stays as it is in the HTML src, while the file URIs in the next test are
  // percent-encoded.
  const CopyRun picture = Picture("a b.png", MakePng(8, 8, 1));
  const auto& placed =
      Copy({Text(u"line 1\nline <2>"), picture, Text(u"\n")}, u"line 1\rline <2>\ufffc\r");
  EXPECT_EQ(placed.text, "line 1\nline <2>\n");
  const std::string* html = Format(placed, "text/html");
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(*html,
            "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
            "line 1<br>line &lt;2&gt;<img src=\"file://" +
                folder_.path() + "a b.png\" /><br>");
  EXPECT_EQ(html->back(), '>');  // no NUL: other programs take the bytes as they are
  EXPECT_NE(Format(placed, "HTML Format"), nullptr);
  // Text beside the picture rules out the PNG and the file list; those are for selections made of
  // pictures alone.
  EXPECT_TRUE(placed.png.empty());
  EXPECT_TRUE(placed.uris.empty());
}

TEST_F(DesktopCopyTest, PicturesAloneGoOutAsPngAndAsFiles) {
  const std::string png = MakePng(12, 10, 5);
  const CopyRun shot = Picture("shot 1%.png", png);
  const CopyRun photo = Picture("photo.jpg", MakeImage(16, 12, 80, 2));
  const CopyRun gone = [] {
    CopyRun run;
    run.is_image = true;
    run.image_path = u"/nonexistent/gone.png";
    return run;
  }();

  // The empty text run does not count as text, so this is still a lone picture.
  const auto& one = Copy({shot, Text(u"")}, u"\ufffc");
  EXPECT_EQ(one.png, png);  // a PNG file goes out byte for byte
  // The space becomes %20 and the percent sign itself %25; left bare, "%" would read as the start
  // of an escape.
  EXPECT_EQ(one.uris, std::vector<std::string>{"file://" + folder_.path() + "shot%201%25.png"});
  EXPECT_TRUE(one.text.empty());

  const auto& converted = Copy({photo}, u"\ufffc");
  ASSERT_GT(converted.png.size(), 8u);
  // These eight bytes are the PNG signature, so the picture was converted and not passed on in its
  // stored format.
  EXPECT_EQ(converted.png.substr(0, 8), "\x89PNG\r\n\x1a\n");

  const auto& two = Copy({shot, photo}, u"\ufffc\ufffc");
  // The PNG slot holds a single picture, so two of them go out as files only.
  EXPECT_TRUE(two.png.empty());
  EXPECT_EQ(two.uris.size(), 2u);

  // A picture whose file went away is left out of every desktop format.
  const auto& missing = Copy({gone}, u"\ufffc");
  EXPECT_TRUE(missing.png.empty());
  EXPECT_TRUE(missing.uris.empty());
  // With its one picture gone the fragment is empty, and the format is left out altogether instead
  // of being placed with just the meta line.
  EXPECT_EQ(Format(missing, "text/html"), nullptr);
}

TEST_F(DesktopCopyTest, AWholeNoteOffersTheSameDesktopFormats) {
  folder_.Write("p.png", MakePng(6, 6, 3));
  const ClipboardPayloads payloads = MakeContentPayloads(
      uR"({"content":[{"type":0,"text":"a\r\nb"},{"type":1,"filepath":"p.png"}]})",
      folder_.wide_path());
  PutClipboardFormats(clipboard_, payloads);
  EXPECT_EQ(clipboard_.content().text, "a\nb");
  ASSERT_NE(Format(clipboard_.content(), "text/html"), nullptr);
  EXPECT_NE(Format(clipboard_.content(), "text/html")->find("a<br>b<img"), std::string::npos);
  const ClipboardPayloads picture =
      MakeContentPayloads(uR"({"content":[{"type":1,"filepath":"p.png"}]})", folder_.wide_path());
  // The PNG is already in the payloads before a clipboard is involved. Comparing with a second
  // MakePng call relies on equal arguments giving equal bytes.
  EXPECT_EQ(picture.png, MakePng(6, 6, 3));
}

TEST_F(DesktopCopyTest, PasteTakesTheTextOfHtmlOnlyWhenNothingRicherIsOffered) {
  UseTestAppConstants();
  testing_util::UseTestEmojiFolder();
  // Pasted pictures go to a folder of their own, apart from folder_.
  TempImageFolder account;
  const std::string html = "<p>from <b>a browser</b></p><p>2</p>";
  // HTML is the last resort: each case but the first and the last pairs it with plain text, a
  // picture or the own JSON, and the other one wins.
  const struct {
    const char* name;
    platform::ClipboardContent content;
    std::vector<std::string> pasted;  // "text:..." or "image"
  } cases[] = {
      {"HTML alone", {"", {{"text/html", html}}, {}, {}}, {"text:from a browser\n2"}},
      {"plain text first", {"plain", {{"text/html", html}}, {}, {}}, {"text:plain"}},
      {"a picture first", {"", {{"text/html", "<img src=x>"}}, MakePng(5, 5, 5), {}}, {"image"}},
      {"own format first",
       {"",
        {{"text/html", html},
         {"ZETO_Unicode_Json_format",
          Utf16FormatBytes(uR"({"content":[{"type":0,"text":"own"}]})")}},
        {},
        {}},
       {"text:own"}},
      {"HTML without text pastes nothing", {"", {{"text/html", "<br>"}}, {}, {}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the whole content, so no format of the previous case remains to be pasted.
    ASSERT_TRUE(clipboard_.Write(c.content));
    const PastedImageIntake intake(account.wide_path());
    std::vector<std::string> pasted;
    // Elements are appended, so a second format handed over after the first would show as an extra
    // entry and fail the comparison.
    ReadClipboardElements(clipboard_, intake, [&](const std::vector<PasteElement>& elements) {
      for (const PasteElement& e : elements) {
        // The "text:" prefix keeps a pasted text that reads "image" apart from a picture.
        pasted.push_back(
            e.kind == PasteElement::kImage ? "image" : "text:" + nbase::WideToUtf8(e.plain_text));
      }
      return !elements.empty();
    });
    EXPECT_EQ(pasted, c.pasted);
  }
}

}  // namespace
}  // namespace zettrapad
