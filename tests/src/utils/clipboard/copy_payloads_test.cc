/*
 * Checks what a copy puts on the clipboard, starting either from a note's stored content JSON or
 * from the runs of a rich-edit selection. Both routes end in ClipboardPayloads, which
 * PutClipboardFormats then writes to an in-memory clipboard. Stored content names its pictures
 * relative to a folder, while selection runs carry full paths that can point at thumbnails, so the
 * expected strings are put together from the temporary folder's path at run time. The fixture sets
 * the app constants and writes a.png before each test; other picture names in that folder stand
 * for missing files unless a test writes them.
 */
#include "src/utils/clipboard/copy_payloads.h"

#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/note_content.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

using testing_util::FakeRichEditElement;
using testing_util::TempImageFolder;

// The offsets count bytes from the start of the string. The five header lines take 97 bytes, so
// <html> starts at 97, and the fragment starts at 111, after "<html>\r\n<body>" (14 bytes). The
// 20-byte StartFragment marker lies inside the range, which is why an empty fragment ends at 131
// and not at 111. Any edit to the header or the markup shifts these numbers.
std::string EmptyHtml() {
  return "Version:1.0\r\nStartHTML:00000097\r\nEndHTML:00000165\r\nStartFragment:00000111\r\n"
         "EndFragment:00000131\r\n<html>\r\n<body><!--StartFragment--><!--EndFragment--></body>"
         "\r\n</html>";
}

class CopyPayloadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    folder_.Write("a.png", "png bytes");
  }
  // Ends in a separator: the expectations append file names to it directly.
  std::string F() const { return folder_.path(); }
  TempImageFolder folder_;
};

// Golden payloads of stored content: {content, own JSON, QQ XML, WeChat XML,
// ding text, HTML fragment}; "F" in the expectations stands for the folder.
TEST_F(CopyPayloadsTest, ContentPayloadsAreExact) {
  struct Case {
    const char* name;
    std::u16string content;
    std::string json, qq, wechat, ding, fragment;
  };
  const std::string f = F();
  // In the first case three of the six elements drop out: gone.png has no file, "../a.png" points
  // outside the folder, and the last is an empty text. In the third, "]]>" would close a CDATA
  // section early, so the XML splits it over two sections, "a]]" and ">b", which a parser joins
  // again.
  const Case cases[] = {
      {"text, images and markup",
       uR"({"version":"101","content":[{"type":0,"text":"a\r\nb"},{"type":1,"filepath":"a.png"},)"
       uR"({"type":1,"filepath":"gone.png"},{"type":1,"filepath":"../a.png"},{"type":0,"text":""},)"
       uR"({"type":0,"text":"x<y&z\"q"}]})",
       R"({"version":"101","content":[{"type":0,"text":"a\nb"},{"type":1,"filepath":")" + f +
           R"(a.png"},{"type":0,"text":"x<y&z\"q"}]})",
       "<QQRichEditFormat>\n\t<Info version=\"1001\"/>\n\t<EditElement type=\"0\">\n"
       "\t\t<![CDATA[a\nb]]>\n\t</EditElement>\n\t<EditElement type=\"1\" filepath=\"" +
           f +
           "a.png\" shortcut=\"\"/>\n\t<EditElement type=\"0\">\n\t\t<![CDATA[x<y&z\"q]]>\n"
           "\t</EditElement>\n</QQRichEditFormat>\n\n",
       "<WeChatRichEditFormat>\n\t<EditElement type=\"0\">\n"
       "\t\t<![CDATA[a\nb]]>\n\t</EditElement>\n\t<EditElement type=\"1\" filepath=\"" +
           f +
           "a.png\" shortcut=\"\"/>\n\t<EditElement type=\"0\">\n\t\t<![CDATA[x<y&z\"q]]>\n"
           "\t</EditElement>\n</WeChatRichEditFormat>\n\n",
       "a\nb\x01{" + f + "a.png}\x01x<y&z\"q",
       "a<br>b<img src=\"file://" + f + "a.png\" />x&lt;y&amp;z&quot;q"},
      {"empty content", uR"({"version":"101","content":[]})", R"({"version":"101","content":[]})",
       "<QQRichEditFormat>\n\t<Info version=\"1001\"/>\n</QQRichEditFormat>\n\n",
       "<WeChatRichEditFormat/>\n\n", "", ""},
      {"cdata end marker", uR"({"content":[{"type":0,"text":"a]]>b"}]})",
       R"({"version":"101","content":[{"type":0,"text":"a]]>b"}]})",
       "<QQRichEditFormat>\n\t<Info version=\"1001\"/>\n\t<EditElement type=\"0\">\n"
       "\t\t<![CDATA[a]]]]>\n\t\t<![CDATA[>b]]>\n\t</EditElement>\n</QQRichEditFormat>\n\n",
       "<WeChatRichEditFormat>\n\t<EditElement type=\"0\">\n"
       "\t\t<![CDATA[a]]]]>\n\t\t<![CDATA[>b]]>\n\t</EditElement>\n</WeChatRichEditFormat>\n\n",
       "a]]>b", "a]]&gt;b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string folder = folder_.wide_path();
    EXPECT_EQ(nbase::WideToUtf8(ContentToClipboardJson(c.content, folder)), c.json);
    EXPECT_EQ(ContentToQQRichEditXml(c.content, folder), c.qq);
    EXPECT_EQ(ContentToWeChatRichEditXml(c.content, folder), c.wechat);
    EXPECT_EQ(nbase::WideToUtf8(ContentToDingText(c.content, folder)), c.ding);
    const std::string html = ContentToHtmlFormat(c.content, folder);
    std::string expected_html = EmptyHtml();
    // Goes in before the end marker, at byte 131, so StartHTML and StartFragment keep their
    // values.
    expected_html.insert(expected_html.find("<!--EndFragment"), c.fragment);
    // The fragment's bytes move EndFragment and EndHTML only.
    const size_t n = c.fragment.size();
    char field[16];
    // Eight digits with leading zeros keep the header at 97 bytes whatever the fragment's length.
    // For "a]]&gt;b" n is 8, which gives EndFragment 00000139 and EndHTML 00000173.
    snprintf(field, sizeof(field), "%08zu", 131 + n);
    // The colon matters: it picks the header field and not the EndFragment marker in the body. 12
    // is the length of the label, 8 that of the number written over.
    expected_html.replace(expected_html.find("EndFragment:") + 12, 8, field);
    snprintf(field, sizeof(field), "%08zu", 165 + n);
    expected_html.replace(expected_html.find("EndHTML:") + 8, 8, field);
    EXPECT_EQ(html, expected_html);
  }
}

TEST_F(CopyPayloadsTest, UnreadableContentGivesEmptyPayloadsAndEmptiesTheClipboard) {
  // In turn: no text at all, text that is no JSON, JSON whose root is an array, and an object
  // whose "content" is not an array.
  for (const char16_t* content : {u"", u"not json", u"[]", u"{\"content\":{}}"}) {
    const ClipboardPayloads payloads = MakeContentPayloads(content, folder_.wide_path());
    EXPECT_TRUE(payloads.own_json.empty() && payloads.qq_xml.empty() &&
                payloads.wechat_xml.empty() && payloads.ding_text.empty() &&
                payloads.html.empty() && payloads.text.empty() && payloads.unicode_text.empty())
        << nbase::WideToUtf8(content);
    platform::MemoryClipboard clipboard;
    // Old text goes in first, so that the empty clipboard below shows a write that replaced it and
    // not a write that never happened.
    clipboard.Write({"old", {}, {}, {}});
    PutClipboardFormats(clipboard, payloads);
    EXPECT_TRUE(clipboard.content().text.empty());
    EXPECT_TRUE(clipboard.content().formats.empty());
  }
}

TEST_F(CopyPayloadsTest, PlacesEachNonEmptyPayloadWithItsBytes) {
  const std::u16string content = uR"({"content":[{"type":0,"text":"便签"}]})";
  platform::MemoryClipboard clipboard;
  PutClipboardFormats(clipboard, MakeContentPayloads(content, folder_.wide_path()));
  const platform::ClipboardContent& placed = clipboard.content();
  EXPECT_EQ(placed.text, "便签");
  std::vector<std::string> names;
  for (const auto& format : placed.formats) names.push_back(format.name);
  // The order is part of the check, and the lookups by index below depend on it: 0 is the own
  // JSON, 1 the QQ XML, 3 the ding text.
  EXPECT_EQ(names, (std::vector<std::string>{"ZETO_Unicode_Json_format",
                                             "QQ_Unicode_RichEdit_Format", "WeChat_RichEdit_Format",
                                             "dingtext", "HTML Format", "text/html"}));
  // UTF-16 little-endian with a two-byte NUL; UTF-8 with one.
  EXPECT_EQ(placed.formats[3].bytes, std::string("\xBF\x4F\x7E\x7B\0\0", 6));
  EXPECT_EQ(placed.formats[1].bytes.back(), '\0');
  EXPECT_EQ(placed.formats[1].bytes.size(),
            ContentToQQRichEditXml(content, folder_.wide_path()).size() + 1);
  // The own JSON is UTF-16, so its size counts two-byte units: twice that many bytes, and two more
  // for the NUL.
  EXPECT_EQ(placed.formats[0].bytes.size(),
            ContentToClipboardJson(content, folder_.wide_path()).size() * 2 + 2);

  clipboard.set_refuse_writes(true);  // another program holds it: the old content stays
  // Empty payloads clear a clipboard that accepts the write, as the test before this one shows.
  // The text that remains therefore comes from the refusal.
  PutClipboardFormats(clipboard, ClipboardPayloads{});
  EXPECT_EQ(clipboard.content().text, "便签");
}

TEST_F(CopyPayloadsTest, SelectionRunsMapThumbnailsAndKeepMissingImagesOnlyInOwnJson) {
  const std::string thumb = folder_.Write("thumbnail_a.png", "t");
  // Must be set before the runs are made, since the selection holds only the thumbnail's path
  // while the payloads have to name a.png. The map is a singleton, so the entry is not tied to
  // this fixture.
  ThumbnailSourceMap::GetInstance().Set(nbase::Utf8ToWide(thumb), nbase::Utf8ToWide(F() + "a.png"));
  std::vector<FakeRichEditElement> elements(5);
  elements[0].kind = 0;
  elements[0].text = u"ab\r\n";
  elements[1].kind = 2;
  elements[1].image_file = nbase::Utf8ToWide(thumb);
  elements[2].kind = 2;
  elements[2].image_file = nbase::Utf8ToWide(F() + "deleted.png");
  elements[3].kind = 0;  // empty after the CR goes
  elements[3].text = u"\r";
  elements[4].kind = 1;  // neither text nor image
  elements[4].text = u"skip";
  // Five elements give four runs. The kind 1 element is skipped, but the lone "\r" stays as a run
  // with empty text, and it shows up as "text":"" in the own JSON. Stored content differs here:
  // its empty text elements are dropped.
  const std::vector<CopyRun> runs = SelectionCopyRuns(elements);
  ASSERT_EQ(runs.size(), 4u);
  // The plain text is passed in separately and is not rebuilt from the runs, so payloads.text
  // below still has its "\r\n" while the JSON made from the runs has "\n". The null style leaves
  // sizes and colours out of the JSON.
  const ClipboardPayloads payloads = MakeSelectionPayloads(runs, u"ab\r\n", nullptr);
  EXPECT_EQ(nbase::WideToUtf8(payloads.own_json),
            R"({"version":"101","content":[{"type":0,"text":"ab\n"},{"type":1,"filepath":")" + F() +
                R"(a.png"},{"type":1,"filepath":")" + F() +
                R"(deleted.png"},{"type":0,"text":""}]})");
  // The deleted picture and the empty run add nothing here, not even an empty pair of \x01 marks.
  EXPECT_EQ(nbase::WideToUtf8(payloads.ding_text), "ab\n\x01{" + F() + "a.png}\x01");
  EXPECT_EQ(payloads.wechat_xml.find("deleted"), std::string::npos);
  EXPECT_EQ(payloads.html.find("deleted"), std::string::npos);
  EXPECT_NE(payloads.html.find("ab<br><img src=\"file://" + F() + "a.png\" />"), std::string::npos);
  EXPECT_EQ(payloads.text, "ab\r\n");
}

// Heights are in twips, 1440 to the inch, and the zoom is divided out again: 210 * 144 / 1440 = 21
// pixels, and 21 * 100 / 150 = 14. A dpi of 0 counts as 96, so 240 gives 16. Colours hold red in
// the lowest byte, so 0x00336699 is written as #996633. With CFE_AUTOCOLOR the stored colour is
// ignored and black is written; with CFE_AUTOBACKCOLOR the background is left out.
TEST_F(CopyPayloadsTest, StyledJsonCarriesSizesColoursAndFlags) {
  const struct {
    CopyRun run;
    int dpi, scale;
    std::string json_element;
  } cases[] = {
      {{false, u"a", {}, 0, 0x00336699, 0x00FFFFFF, 210},
       144,
       150,
       R"({"type":0,"text":"a","font_size":14,"color":"#996633","background_color":"#FFFFFF"})"},
      {{false, u"b", {}, CFE_AUTOCOLOR | CFE_AUTOBACKCOLOR, 0x00123456, 0, 240},
       0,
       100,
       R"({"type":0,"text":"b","font_size":16,"color":"#000000"})"},
      {{false,
        u"c",
        {},
        CFE_AUTOBACKCOLOR | CFE_LINK | CFE_UNDERLINE | CFE_ITALIC | CFE_STRIKEOUT | CFE_BOLD,
        0,
        0,
        180},
       96,
       200,
       R"({"type":0,"text":"c","font_size":6,"color":"#000000","bold":1,"strikeout":1,)"
       R"("italic":1,"underline":1,"link":1})"},
      {{true, {}, u"/p/x.png"}, 96, 100, R"({"type":1,"filepath":"/p/x.png"})"},
  };
  for (const auto& c : cases) {
    const CopyStyleScale style{c.dpi, c.scale};
    EXPECT_EQ(nbase::WideToUtf8(MakeSelectionPayloads({c.run}, u"", &style).own_json),
              R"({"version":"101","content":[)" + c.json_element + "]}");
  }
}

TEST_F(CopyPayloadsTest, AttributeWithDoubleQuoteIsEnclosedInApostrophes) {
  // No file is created at these paths, yet the elements are expected. The builders write the runs
  // they are given; missing pictures are filtered out before them, as the selection test shows.
  CopyRun image;
  image.is_image = true;
  image.image_path = u"/p/it's \"x\"&<y>.png";
  EXPECT_EQ(BuildRichEditXml({image}, RichEditXmlKind::kWeChat),
            "<WeChatRichEditFormat>\n\t<EditElement type=\"1\" "
            "filepath='/p/it&apos;s \"x\"&amp;&lt;y&gt;.png' shortcut=\"\"/>\n"
            "</WeChatRichEditFormat>\n\n");
  // Without a double quote in the path the usual quotes enclose it, and the apostrophe needs no
  // escape.
  image.image_path = u"/p/it's.png";
  EXPECT_NE(BuildRichEditXml({image}, RichEditXmlKind::kWeChat).find("filepath=\"/p/it's.png\""),
            std::string::npos);
  // An image path cannot leave the HTML attribute.
  image.image_path = u"/p/\"><script>.png";
  // Unlike the XML, the HTML keeps its double quotes around the value and escapes the one in the
  // path as &quot;.
  EXPECT_NE(BuildHtmlFormat({image}).find("src=\"file:///p/&quot;&gt;&lt;script&gt;.png\""),
            std::string::npos);
}

}  // namespace
}  // namespace zettrapad
