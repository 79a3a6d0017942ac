/*
 * Runs note content from JSON into a rich edit and back, and checks the picture store that goes
 * with it. A shared fixture holds the edit, an image folder and a 14 pixel note font, and the
 * round trips compare the JSON text character by character. Pictures are shown by their thumbnails
 * but written under their own names, and ThumbnailSourceMap, a singleton, ties the two together
 * across tests. A derived fixture adds a message loop, because prepared pictures come back in a
 * posted task and nothing arrives until that loop runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/language_table.h"
#include "src/tool/media/image_file.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;
using testing_util::WritePng;

// gtest builds a new fixture object for each test, so edit_ starts out empty. Within one test it
// is shared: a second load replaces what the first one left, and the checks that follow see the
// last load.
class RichContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    // File names are appended to folder_ with nothing between, so the tests rely on this path
    // ending in a separator.
    folder_ = nbase::Utf8ToWide(dir_.path());
  }
  // A picture and its thumbnail in the image folder.
  void AddPicture(const std::string& name, int w = 300, int h = 200) {
    WritePng(dir_.Join(name), w, h);
    // Each side is capped on its own, so a 300x200 picture gets a 128x128 thumbnail here, not the
    // 128x85 one the store itself would make. The tests that use this helper compare names, not
    // thumbnail sizes.
    WritePng(dir_.Join("thumbnail_" + name), std::min(w, 128), std::min(h, 128));
  }
  // Loads at 96 dpi and 100 percent zoom with the fixture's font, then writes the same edit back.
  // The result is rebuilt from the edit, so whatever the loader dropped or changed shows up as a
  // difference in the JSON.
  std::u16string RoundTripPlain(const std::u16string& json) {
    ContentJsonToRichEdit(&edit_, json, 96, 100, font_, folder_, nullptr);
    std::u16string out;
    RichEditToContentJson(&edit_, &out);
    return out;
  }
  // The two false flags and black as default colour keep the loader from recolouring text, which
  // an exact round trip needs.
  std::u16string RoundTripStyled(const std::u16string& json) {
    StyledContentJsonToRichEdit(&edit_, json, false, false, u"#000000", 96, 100, font_, folder_,
                                nullptr);
    std::u16string out;
    RichEditToStyledContentJson(&edit_, StyledContentOptions(), &out);
    return out;
  }

  TempDir dir_;
  std::u16string folder_;
  NoteFontSetting font_{u"宋体", u"14"};
  ui::RichEdit edit_;
};

TEST_F(RichContentTest, FontSizeMetrics) {
  struct Case {
    int twips, dpi, zoom, want;
  };
  // The stored size is two more than the pixel height: 240 twips at 96 dpi are 240 * 96 / 1440 =
  // 16 pixels, giving 18, and at 144 dpi 24 pixels, giving 26. Zoom is taken out first, so 480
  // twips at 200 percent also give 18. A dpi of 0 counts as 96.
  const Case encode[] = {
      {240, 96, 100, 18}, {240, 144, 100, 26}, {480, 96, 200, 18}, {240, 0, 100, 18}};
  for (const Case& c : encode) {
    EXPECT_EQ(EncodeContentFontSize(c.twips, c.dpi, c.zoom), c.want) << c.twips << " " << c.dpi;
  }
  // The first field holds pixels in this table, not twips. 14 pixels at 96 dpi are 14 * 1440 / 96
  // = 210 twips, and a zoom of 150 percent makes that 315.
  const Case note[] = {{14, 96, 100, 210},
                       {14, 144, 100, 140},
                       {14, 96, 150, 315},
                       {16, 96, 100, 240},
                       {16, 96, 200, 480}};
  for (const Case& c : note) {
    EXPECT_EQ(NoteFontPixelsToTwips(c.twips, c.dpi, c.zoom), c.want) << c.twips << " " << c.dpi;
  }
  struct Text {
    std::u16string text;
    int want;
  };
  // Leading blanks and a sign are accepted, but trailing letters spoil the whole number: "14px"
  // gives 0, not 14. Callers therefore see 0 for text that is no number.
  const Text sizes[] = {{u"14", 14}, {u" 14", 14}, {u"-3", -3},
                        {u"abc", 0}, {u"14px", 0}, {u"", 0}};
  for (const Text& t : sizes) EXPECT_EQ(ParseNoteFontSize(t.text), t.want);
}

TEST_F(RichContentTest, StyledSizesAreShownInTwipsForTheZoom) {
  // The first run carries a size and the second has none, so one load covers both the stored size
  // and the fallback to the note font.
  const std::u16string json =
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\",\"font_size\":18},"
      u"{\"type\":0,\"text\":\"b\"}]}";
  StyledContentJsonToRichEdit(&edit_, json, false, false, u"#000000", 96, 100, font_, folder_,
                              nullptr);
  // Reverses the encoding: 18 - 2 = 16 pixels, times 15 twips per pixel at 96 dpi, gives 240. The
  // second load at 200 percent doubles it to 480.
  EXPECT_EQ(edit_.GetDocument().FormatAt(0).height, 240);
  EXPECT_EQ(edit_.GetDocument().FormatAt(1).height, 210);  // the note font size
  StyledContentJsonToRichEdit(&edit_, json, false, false, u"#000000", 96, 200, font_, folder_,
                              nullptr);
  EXPECT_EQ(edit_.GetDocument().FormatAt(0).height, 480);
}

TEST_F(RichContentTest, LineNumberMetrics) {
  struct Case {
    int number;
    NoteFontSetting font;
    LineNumberMetrics want;
  };
  // Going from 9 to 10 in the same font widens the first two values, from 200 and 16 to 300 and
  // 24. The row for 10 in 14 pixel 微软雅黑 returns in the numbered item test, where 450 is the
  // paragraph indent, 27 the left text padding and 3 the spacer's height.
  const Case cases[] = {
      {9, {u"宋体", u"12"}, {200, 16, 0, 1}},      {10, {u"宋体", u"12"}, {300, 24, 0, 1}},
      {10, {u"微软雅黑", u"14"}, {450, 27, 2, 3}}, {100, {u"黑体", u"99"}, {400, 32, 1, 3}},
      {1000, {u"Arial", u"12"}, {600, 50, 1, 10}}, {-1, {u"微软雅黑", u"24"}, {1200, 70, 25, 5}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComputeLineNumberMetrics(c.number, c.font), c.want) << c.number;
  }
}

TEST_F(RichContentTest, PlainContentRoundTripsExactly) {
  AddPicture("aa.png");
  // Long enough to expose a length limit on the way into the edit or out of it.
  std::u16string long_text(100000, u'字');
  const std::u16string cases[] = {
      u"{\"version\":\"101\",\"content\":[]}",
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\\nb\"}]}",
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\\u000Bb\\n\"}]}",
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"前\"},{\"type\":1,\"filepath\":"
      u"\"aa.png\"},{\"type\":0,\"text\":\"后\\n\"},{\"type\":1,\"filepath\":\"aa.png\"}]}",
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + long_text + u"\"}]}",
  };
  for (const std::u16string& json : cases) {
    EXPECT_EQ(RoundTripPlain(json), json);
  }
  // Carriage returns from elsewhere come back as line feeds.
  EXPECT_EQ(RoundTripPlain(u"{\"content\":[{\"type\":0,\"text\":\"a\\r\\nb\\rc\"}]}"),
            u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\\nb\\nc\"}]}");
}

TEST_F(RichContentTest, StyledContentRoundTripsExactly) {
  AddPicture("bb.png");
  // Flags are written as 1 and left out when unset, while size and colour are present on each text
  // run. Adjacent runs with different formats must stay separate, and a picture between them
  // carries no format keys.
  const std::u16string cases[] = {
      u"{\"version\":\"101\",\"content\":[]}",
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\\nb\",\"font_size\":18,"
      u"\"color\":\"#000000\"}]}",
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"粗\",\"font_size\":18,"
      u"\"color\":\"#FF0000\",\"background_color\":\"#FFFF00\",\"bold\":1,\"strikeout\":1},"
      u"{\"type\":0,\"text\":\"x\\u000B\",\"font_size\":26,\"color\":\"#000000\",\"italic\":1,"
      u"\"underline\":1},{\"type\":1,\"filepath\":\"bb.png\"},{\"type\":0,\"text\":"
      u"\"http://a.example\",\"font_size\":18,\"color\":\"#0000FF\",\"link\":1}]}",
  };
  for (const std::u16string& json : cases) {
    EXPECT_EQ(RoundTripStyled(json), json);
  }
}

TEST_F(RichContentTest, StyledReadingMapsColoursAndFlags) {
  struct Case {
    std::u16string element;
    bool light;
    std::u16string default_color;
    ContentRun want;
  };
  // The expected runs are built from default ones, so fields not set here must keep their defaults
  // after parsing.
  ContentRun white;
  white.text = u"a";
  white.color = u"#ffffff";
  ContentRun kept = white;
  kept.color = u"#000001";
  ContentRun flags;
  flags.text = u"a";
  flags.color = u"#000000";
  flags.bold = true;
  flags.font_size = 16;
  // With the light flag on, exactly #000000 is replaced by the default colour; #000001, one step
  // away, is kept. In the last case a number other than 0 sets bold, a JSON true does not set
  // italic, the size 18 is read as 16 pixels, and the missing colour becomes the default.
  const Case cases[] = {
      {u"{\"type\":0,\"text\":\"a\",\"color\":\"#000000\"}", true, u"#ffffff", white},
      {u"{\"type\":0,\"text\":\"a\",\"color\":\"#000001\"}", true, u"#ffffff", kept},
      {u"{\"type\":0,\"text\":\"a\",\"bold\":2,\"italic\":true,\"font_size\":18}", false,
       u"#000000", flags},
  };
  for (const Case& c : cases) {
    std::vector<ContentRun> runs;
    ASSERT_TRUE(ParseContentJsonRuns(u"{\"content\":[" + c.element + u"]}", true, c.light, false,
                                     c.default_color, &runs));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], c.want);
  }
  std::vector<ContentRun> runs;
  // Empty text counts as valid content without runs, while JSON whose top level is an array is
  // refused.
  EXPECT_TRUE(ParseContentJsonRuns(u"", true, false, false, u"#000000", &runs));
  EXPECT_FALSE(ParseContentJsonRuns(u"[1]", true, false, false, u"#000000", &runs));
  ASSERT_TRUE(
      ParseContentJsonRuns(u"{\"content\":[{\"type\":\"0\",\"text\":\"a\"},{\"type\":0,\"text\":"
                           u"\"b\",\"color\":\"#1\"}]}",
                           false, false, false, u"#000000", &runs));
  // The first element is skipped because its type is the string "0", not the number. The remaining
  // run has an empty colour: neither "#1" nor the default is filled in.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, u"");
}

TEST_F(RichContentTest, MissingPicturesStayInTheContent) {
  // No file of this name is created. Writing the name back all the same keeps a note from losing
  // its reference when it is saved while the picture is absent.
  const std::u16string json =
      u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"a\"},{\"type\":1,\"filepath\":"
      u"\"gone.png\"}]}";
  EXPECT_EQ(RoundTripPlain(json), json);
  // A name that is no plain file name is never looked up.
  EXPECT_EQ(RoundTripPlain(u"{\"content\":[{\"type\":1,\"filepath\":\"../x.png\"}]}"),
            u"{\"version\":\"101\",\"content\":[]}");
  // The count looks at the edit as the second load left it, which is without a picture.
  EXPECT_EQ(CountLocalContentImages(&edit_, folder_), 0);
}

TEST_F(RichContentTest, AMissingThumbnailIsMadeAndShown) {
  // Only the picture is written, not its thumbnail, so loading has to make one.
  WritePng(dir_.Join("fresh.png"), 300, 200);
  const std::u16string json =
      u"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\"fresh.png\"}]}";
  EXPECT_EQ(RoundTripPlain(json), json);
  ui::RichImageObject* object = edit_.GetDocument().ObjectAt(0);
  ASSERT_NE(object, nullptr);
  // The edit shows the thumbnail although the JSON above names the picture, so the writer has to
  // translate the name back.
  EXPECT_EQ(object->image_file, folder_ + u"thumbnail_fresh.png");
  // The longer side is brought to 128 and the other follows: 200 * 128 / 300 = 85.3, cut to 85.
  EXPECT_EQ(testing_util::ImageSize(dir_.Join("thumbnail_fresh.png")), std::make_pair(128, 85));
  EXPECT_EQ(CountLocalContentImages(&edit_, folder_), 1);
}

TEST_F(RichContentTest, AFontSizeThatIsNoNumberKeepsTheSizes) {
  edit_.ReplaceSel(u"abc");
  LONG before = edit_.GetDocument().FormatAt(0).height;
  // Face and size are applied independently: "big" is no number, so the height stays as it was
  // while the new face is still set.
  ApplyNoteFontToRichEdit(&edit_, 96, 100, NoteFontSetting{u"宋体", u"big"});
  EXPECT_EQ(edit_.GetDocument().FormatAt(0).height, before);
  EXPECT_EQ(edit_.GetDocument().FormatAt(0).face, u"宋体");
  // The reverse case: an empty face does not stop the size, 14 pixels becoming 210 twips.
  // Automatic colour must be off afterwards, so the text has a colour of its own.
  ApplyNoteFontToRichEdit(&edit_, 96, 100, NoteFontSetting{u"", u"14"});
  EXPECT_EQ(edit_.GetDocument().FormatAt(0).height, 210);
  EXPECT_EQ(edit_.GetDocument().FormatAt(0).effects & CFE_AUTOCOLOR, 0u);
  StyledTextRun run;
  run.text = u"d";
  // Puts the caret behind "abc", so the inserted character lands at position 3, which is the one
  // checked below.
  edit_.SetSel(3, 3);
  InsertStyledTextWithDpiScale(&edit_, 96, 100, run, NoteFontSetting{u"", u"?"});
  EXPECT_GT(edit_.GetDocument().FormatAt(3).height, 0);
}

TEST_F(RichContentTest, LinkInsertedInsideTextMakesOnlyItALink) {
  edit_.ReplaceSel(u"ab");
  // The caret sits between the two letters, so the insertion has plain text on both sides. "LINK"
  // then takes positions 1 to 4 and "b" moves to 5; a link format leaking either way would show at
  // 0 or 5.
  edit_.SetSel(1, 1);
  StyledTextRun run;
  run.text = u"LINK";
  run.link = true;
  InsertStyledTextWithDpiScale(&edit_, 96, 100, run, font_);
  const ui::RichDocument& doc = edit_.GetDocument();
  EXPECT_EQ(doc.GetText(), u"aLINKb");
  EXPECT_FALSE(doc.FormatAt(0).effects & CFE_LINK);
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(doc.FormatAt(i).effects & CFE_LINK);
  EXPECT_FALSE(doc.FormatAt(5).effects & CFE_LINK);
  // A rich edit sends link notifications only while ENM_LINK is in its event mask, so inserting a
  // link has to switch it on.
  EXPECT_TRUE(edit_.GetEventMask() & ENM_LINK);
  // The caret ends behind the inserted text with nothing selected, so typing goes on after the
  // link.
  EXPECT_EQ(doc.GetSel(), (CHARRANGE{5, 5}));
  // Empty colour texts: black text, no background.
  EXPECT_EQ(doc.FormatAt(1).text_color, 0u);
  EXPECT_TRUE(doc.FormatAt(1).effects & CFE_AUTOBACKCOLOR);
}

TEST_F(RichContentTest, WriterNamesThePictureBehindAThumbnail) {
  std::u16string thumb = folder_ + u"thumbnail_X.png";
  struct Case {
    bool mapped;
    std::u16string want;
  };
  // The order matters: the map is a singleton and the entry stays once set, so the unmapped case
  // has to run first. Without an entry the writer falls back to the thumbnail's own file name.
  const Case cases[] = {{false, u"thumbnail_X.png"}, {true, u"X.png"}};
  for (const Case& c : cases) {
    ui::RichEdit edit;
    if (c.mapped) ThumbnailSourceMap::GetInstance().Set(thumb, folder_ + u"X.png");
    ui::RichImageObject object;
    object.image_file = thumb;
    object.face_index = 2;
    edit.InsertObject(object);
    // The break after the picture must come out as a text element of its own, not be lost behind
    // the object.
    edit.ReplaceSel(u"\n");
    std::u16string out;
    RichEditToContentJson(&edit, &out);
    EXPECT_EQ(out, u"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\"" + c.want +
                       u"\"},{\"type\":0,\"text\":\"\\n\"}]}");
  }
}

TEST_F(RichContentTest, ImportStoresEachPictureOnceUnderItsDigest) {
  WritePng(dir_.Join("src.png"), 300, 200);
  std::u16string source = folder_ + u"src.png";
  std::u16string digest;
  ASSERT_TRUE(GetFileMd5Text(source, &digest));
  std::u16string shown;
  // The stored name is the MD5 digest of the file's bytes plus the extension, and the thumbnail
  // puts its prefix before that. Importing the same bytes again therefore leads to the same path.
  ASSERT_TRUE(CopyImageIntoAccountFolder(source, folder_, &shown));
  EXPECT_EQ(shown, folder_ + u"thumbnail_" + digest + u".png");
  std::u16string again;
  ASSERT_TRUE(CopyImageIntoAccountFolder(source, folder_, &again));
  EXPECT_EQ(again, shown);
  std::u16string image;
  // The import also registers the thumbnail, which is what lets the writer name the full picture
  // later.
  ASSERT_TRUE(ThumbnailSourceMap::GetInstance().Find(shown, &image));
  EXPECT_EQ(image, folder_ + digest + u".png");
  EXPECT_FALSE(CopyImageIntoAccountFolder(folder_ + u"none.png", folder_, &shown));
  // A .png extension is not enough: the bytes have to be a picture.
  testing_util::WriteText(dir_.Join("text.png"), "not a picture");
  EXPECT_FALSE(CopyImageIntoAccountFolder(folder_ + u"text.png", folder_, &shown));
}

TEST_F(RichContentTest, InsertedPicturesAreSizedForTheScale) {
  WritePng(dir_.Join("big.png"), 300, 200);
  edit_.SetScalePercent(100);
  // The picture is 300x200 and no thumbnail was prepared for it. The object is shown at 128x85,
  // the same reduction as for thumbnails.
  ASSERT_TRUE(InsertImageWithDpiScale(&edit_, folder_ + u"big.png", nullptr));
  ui::RichImageObject* object = edit_.GetDocument().ObjectAt(0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->width, 128);
  EXPECT_EQ(object->height, 85);
  EXPECT_EQ(object->face_index, 2);
  EXPECT_FALSE(InsertImageWithDpiScale(&edit_, folder_ + u"none.png", nullptr));
}

TEST_F(RichContentTest, ReplaceImageInContentJson) {
  // The content has no version key, and the expected result has none either: the replacement
  // changes the file name and leaves the rest as it was given.
  const std::u16string json =
      u"{\"content\":[{\"type\":1,\"filepath\":\"a.png\"},{\"type\":0,\"text\":\"t\"},"
      u"{\"type\":1,\"filepath\":\"a.png\"}]}";
  struct Case {
    std::u16string content;
    int index;
    bool ok;
    std::u16string out_or_error;
  };
  // The index is zero-based and skips the text element, so 1 means the second picture. Index 2 is
  // past the end and reports that the picture is gone. Empty text is a parse error here, although
  // the run parser accepts it.
  const Case cases[] = {
      {json, 1, true,
       u"{\"content\":[{\"type\":1,\"filepath\":\"a.png\"},{\"type\":0,\"text\":\"t\"},"
       u"{\"type\":1,\"filepath\":\"b.png\"}]}"},
      {json, 2, false, u"原图像已不存在，本次保存失败"},
      {u"", 0, false, u"便签内容解析错误"},
      {u"{\"content\":1}", 0, false, u"便签内容解析错误"},
  };
  for (const Case& c : cases) {
    // A marker value, to show that a failed replacement does not write to the output.
    std::u16string out = u"untouched";
    std::u16string error;
    EXPECT_EQ(ReplaceImageInContentJson(c.content, u"a.png", c.index, u"b.png", &out, &error),
              c.ok);
    EXPECT_EQ(c.ok ? out : error, c.out_or_error);
    if (!c.ok) {
      EXPECT_EQ(out, u"untouched");
    }
  }
}

TEST_F(RichContentTest, ReplaceImageInRichEditSwapsTheChosenOccurrence) {
  AddPicture("old.png");
  AddPicture("new.png", 100, 50);
  const std::u16string json =
      u"{\"content\":[{\"type\":1,\"filepath\":\"old.png\"},{\"type\":1,\"filepath\":"
      u"\"old.png\"}]}";
  ContentJsonToRichEdit(&edit_, json, 96, 100, font_, folder_, nullptr);
  std::u16string error;
  // The caller passes paths of the full pictures, while the edit holds thumbnails, so the old one
  // is matched through its picture and the new one is shown by its thumbnail.
  ASSERT_TRUE(ReplaceImageInRichEdit(&edit_, folder_ + u"old.png", 1, folder_ + u"new.png", folder_,
                                     &error));
  EXPECT_EQ(error, u"");
  EXPECT_EQ(edit_.GetDocument().ObjectAt(0)->image_file, folder_ + u"thumbnail_old.png");
  EXPECT_EQ(edit_.GetDocument().ObjectAt(1)->image_file, folder_ + u"thumbnail_new.png");
  // Still two characters, one per object: the picture was swapped in place, not added beside the
  // old one.
  EXPECT_EQ(edit_.GetTextLength(), 2);
  struct Case {
    std::u16string old_path, new_path;
    int index;
    std::u16string error;
  };
  // These run on the edit as the swap left it. A path that ends at the folder has no file name,
  // and nothumb.png was never written, so it has no thumbnail. Only one old.png remains, at index
  // 0, so index 1 finds nothing.
  const Case cases[] = {
      {folder_, folder_ + u"new.png", 0, u"获取原图像名称失败"},
      {folder_ + u"old.png", folder_, 0, u"获取新图像名称失败"},
      {folder_ + u"old.png", folder_ + u"nothumb.png", 0, u"新图像缩略图不存在"},
      {folder_ + u"old.png", folder_ + u"new.png", 1, u"原图像已不存在，本次保存失败"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReplaceImageInRichEdit(&edit_, c.old_path, c.index, c.new_path, folder_, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(RichContentTest, ImageBoxAttributes) {
  struct Case {
    int w, h;
    std::u16string want_suffix;
  };
  // When a side exceeds the 92 pixel box, a centred square of the shorter side is cut out: 200x100
  // starts at (200 - 100) / 2 = 50, and 93x10 at 41. A picture that fits is used whole and centred
  // by a dest rectangle: (92 - 40) / 2 = 26 and (92 - 60) / 2 = 16 for 40x60.
  const Case cases[] = {
      {200, 100, u"' source='50,0,150,100'"},
      {40, 60, u"' source='0,0,40,60' dest='26,16,66,76'"},
      {93, 10, u"' source='41,0,51,10'"},
      {10, 93, u"' source='0,41,10,51'"},
  };
  for (const Case& c : cases) {
    std::string name = "box" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
    WritePng(dir_.Join(name), c.w, c.h);
    std::u16string out;
    ASSERT_TRUE(MakeImageBoxAttribute(92, folder_ + nbase::Utf8ToWide(name), 92, &out));
    EXPECT_EQ(out, u"file='" + folder_ + nbase::Utf8ToWide(name) + c.want_suffix);
  }
  std::u16string out = u"kept";
  EXPECT_FALSE(MakeImageBoxAttribute(92, folder_ + u"none.png", 92, &out));
  EXPECT_EQ(out, u"kept");
}

TEST_F(RichContentTest, NumberedItemIndentsOnlyItsFirstParagraph) {
  ui::VBox row;
  // The function under test receives only the row, so the names given to these controls are what
  // identifies its parts.
  auto* number_box = new ui::VBox;
  number_box->SetName(u"vbox_line_num");
  auto* spacer = new ui::Control;
  spacer->SetName(u"control_line_num_vspace");
  auto* label = new ui::Label;
  label->SetName(u"label_line_num");
  number_box->Add(spacer);
  number_box->Add(label);
  auto* edit = new ui::RichEdit;
  edit->SetName(u"re_content");
  row.Add(number_box);
  row.Add(edit);
  NoteFontSetting yahei{u"微软雅黑", u"14"};
  ShowItemContentWithNumber(&row, u"{\"content\":[{\"type\":0,\"text\":\"a\\nb\"}]}", 96, true, 10,
                            100, yahei, folder_, nullptr);
  EXPECT_EQ(label->GetText(), u"10.");
  EXPECT_EQ(edit->GetTextPadding().left, 27);
  EXPECT_EQ(edit->GetDocument().ParaFormatAt(0).start_indent, 450);
  // A negative offset of the same size as the indent brings wrapped lines back to the left edge,
  // so only the first line makes room for the number.
  EXPECT_EQ(edit->GetDocument().ParaFormatAt(0).offset, -450);
  // Position 2 is "b": "a" is at 0 and the break at 1.
  EXPECT_EQ(edit->GetDocument().ParaFormatAt(2).start_indent, 0);
  EXPECT_EQ(spacer->GetFixedHeight(), 3);
  // The same row is used again without a number, as a recycled list item would be: the number box
  // has to be hidden and the old indent cleared.
  ShowItemContentWithNumber(&row, u"{\"content\":[{\"type\":0,\"text\":\"c\"}]}", 96, false, 1, 100,
                            yahei, folder_, nullptr);
  EXPECT_FALSE(number_box->IsVisibleFlag());
  EXPECT_EQ(edit->GetText(), u"c");
  EXPECT_EQ(edit->GetDocument().ParaFormatAt(0).start_indent, 0);
}

TEST_F(RichContentTest, TextOnlyLoaderLeavesPicturesOut) {
  AddPicture("p.png");
  ContentJsonToRichEditTextOnly(
      nullptr, &edit_,
      u"{\"content\":[{\"type\":0,\"text\":\"a\"},{\"type\":1,\"filepath\":\"p.png\"},"
      u"{\"type\":0,\"text\":\"b\"}]}");
  EXPECT_EQ(edit_.GetText(), u"ab");
  // Content that cannot be parsed empties the edit, so text from an earlier load does not stay on
  // show.
  ContentJsonToRichEditTextOnly(nullptr, &edit_, u"not json");
  EXPECT_EQ(edit_.GetText(), u"");
}

}  // namespace
}  // namespace zettrapad

namespace zettrapad {
namespace {

// The UI thread's loop, registered under its number, for posted results.
class PrepareImagesTest : public RichContentTest {
 protected:
  void SetUp() override {
    RichContentTest::SetUp();
    // The loop is bound before the thread is registered, so that a result posted to thread 0 has a
    // loop to go to.
    loop_.BindToCurrentThread();
    ASSERT_TRUE(nbase::ThreadManager::RegisterThread(0));
  }
  void TearDown() override {
    // Runs what is still queued while the thread is registered and the fixture's members are
    // alive.
    loop_.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
  }
  // Collects the arguments of the callback. The call count tells a missing result from a failed
  // one, and shows a result delivered twice; shown and stored are matched by position.
  struct Result {
    int calls = 0;
    bool ok = false;
    std::u16string tip;
    std::vector<std::u16string> stored;
    std::vector<std::u16string> shown;
  };
  Result Prepare(int angle, const std::vector<std::u16string>& sources) {
    Result r;
    PrepareImagesForNote(
        angle, sources, folder_,
        [&r](bool ok, const std::u16string& tip, const std::vector<std::u16string>& stored,
             const std::vector<std::u16string>& shown) {
          ++r.calls;
          r.ok = ok;
          r.tip = tip;
          r.stored = stored;
          r.shown = shown;
        });
    EXPECT_EQ(r.calls, 0) << "the result is posted, never given inside the call";
    // The callback writes to r by reference, so the loop has to deliver it before this function
    // returns.
    loop_.RunUntilIdle();
    return r;
  }
  nbase::MessageLoop loop_;
};

TEST_F(PrepareImagesTest, AnglesTurnClockwiseAndStoreUnderTheTurnedDigest) {
  WritePng(dir_.Join("wide.png"), 40, 20);
  std::u16string source = folder_ + u"wide.png";
  std::u16string source_digest;
  ASSERT_TRUE(GetFileMd5Text(source, &source_digest));
  struct Case {
    int angle;
    bool turned;
  };
  // Whole turns are dropped: 360 acts as 0, and 450 - 360 = 90. A turn by 90 swaps the sides,
  // 40x20 becoming 20x40.
  const Case cases[] = {{0, false}, {360, false}, {90, true}, {450, true}};
  for (const Case& c : cases) {
    Result r = Prepare(c.angle, {source});
    ASSERT_EQ(r.calls, 1);
    ASSERT_TRUE(r.ok) << c.angle;
    ASSERT_EQ(r.stored.size(), 1u);
    std::pair<int, int> size = testing_util::ImageSize(nbase::WideToUtf8(r.stored[0]));
    EXPECT_EQ(size, c.turned ? std::make_pair(20, 40) : std::make_pair(40, 20)) << c.angle;
    std::u16string digest;
    ASSERT_TRUE(GetFileMd5Text(r.stored[0], &digest));
    EXPECT_EQ(r.stored[0], folder_ + digest + u".png");
    // An unturned picture is stored with its bytes unchanged, so its digest equals the source's; a
    // turned one is written anew and gets another.
    EXPECT_EQ(digest == source_digest, !c.turned);
    EXPECT_EQ(r.shown[0], folder_ + u"thumbnail_" + digest + u".png");
  }
}

// The viewer stores a turn on another thread while the UI thread reads the
// thumbnail table: that thread leaves the table alone, the result fills it.
TEST_F(PrepareImagesTest, AWorkerThreadLeavesTheThumbnailTableToTheResult) {
  WritePng(dir_.Join("worker.png"), 30, 10);
  Result r;
  std::thread worker([&] {
    PrepareImagesForNote(
        90, {folder_ + u"worker.png"}, folder_,
        [&r](bool ok, const std::u16string&, const std::vector<std::u16string>& stored,
             const std::vector<std::u16string>& shown) {
          ++r.calls;
          r.ok = ok;
          r.stored = stored;
          r.shown = shown;
        });
  });
  // After the join the worker has finished its files and posted its result, but the loop has not
  // run yet, so the folder and the map can be checked in between.
  worker.join();
  std::vector<std::u16string> thumbnails;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 tests for a prefix, so the source and the stored picture are passed
    // over.
    if (name.rfind("thumbnail_", 0) == 0) thumbnails.push_back(folder_ + nbase::Utf8ToWide(name));
  }
  ASSERT_EQ(thumbnails.size(), 1u);
  std::u16string image;
  EXPECT_FALSE(ThumbnailSourceMap::GetInstance().Find(thumbnails[0], &image));
  loop_.RunUntilIdle();
  ASSERT_EQ(r.calls, 1);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.shown, thumbnails);
  ASSERT_TRUE(ThumbnailSourceMap::GetInstance().Find(thumbnails[0], &image));
  EXPECT_EQ(image, r.stored[0]);
}

TEST_F(PrepareImagesTest, TheFirstFailingPictureEndsWithItsTip) {
  WritePng(dir_.Join("ok.png"), 10, 10);
  testing_util::WriteText(dir_.Join("bad.png"), "text");
  // One byte over the limit; limit.png drops that byte and has 4206592, the largest size that
  // passes the size check.
  std::string big(4206593, 'x');
  testing_util::WriteText(dir_.Join("big.png"), big);
  testing_util::WriteText(dir_.Join("limit.png"), big.substr(1));
  // The same checks refuse a picture stored on its own, by result.
  struct Case {
    std::u16string name;
    std::u16string tip_id;
    ImageStoreResult stored_alone;
  };
  const Case cases[] = {
      {u"", u"STRING_TIP_FAILED_TO_FIND_IMAGE_FILE", ImageStoreResult::kNotFound},
      {u"none.png", u"STRING_TIP_FAILED_TO_FIND_IMAGE_FILE", ImageStoreResult::kNotFound},
      {u"big.png", u"STRING_TIP_IMAGE_OVER_SIZE", ImageStoreResult::kTooLarge},
      // not over size, not a picture
      {u"limit.png", u"STRING_TIP_UNSUPPORTED_IMAGE_FILE", ImageStoreResult::kUnknownFormat},
      {u"bad.png", u"STRING_TIP_UNSUPPORTED_IMAGE_FILE", ImageStoreResult::kUnknownFormat},
  };
  for (const Case& c : cases) {
    // The empty name stands for an empty path; with the folder put before it, it would be the
    // folder's path instead.
    const std::u16string source = c.name.empty() ? u"" : folder_ + c.name;
    // The good picture comes first, so the failure happens after one success, and both lists must
    // still come back empty.
    Result r = Prepare(0, {folder_ + u"ok.png", source});
    ASSERT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.tip, ui::LanguageTable::GetText(c.tip_id)) << nbase::WideToUtf8(c.name);
    EXPECT_TRUE(r.stored.empty());
    EXPECT_TRUE(r.shown.empty());
    std::u16string shown;
    EXPECT_EQ(StoreImageInAccountFolder(source, folder_, &shown), c.stored_alone)
        << nbase::WideToUtf8(c.name);
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_FALSE(SaveRotatedImageCopy(u"", FIF_PNG, u".png", 90, folder_, nullptr, nullptr));
}

}  // namespace
}  // namespace zettrapad
