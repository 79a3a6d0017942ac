// A content picture that cannot be shown is reported to the window that
// shows the content, once per picture; the content around it still loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "src/utils/rich/note_font.h"
#include "src/utils/rich/rich_content_reader.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;
using testing_util::WritePng;
using testing_util::WriteText;

// Tests write files through dir_ and name them as folder_ plus a file name with nothing between,
// so the folder path has to end in a separator.
class ImageFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    folder_ = nbase::Utf8ToWide(dir_.path());
  }
  // Appends each reported path without removing duplicates, so a second report of one picture
  // would show. The callback captures the fixture and must not outlive it.
  ImageCallback Recorder() {
    return [this](const std::u16string& path) { failed_.push_back(path); };
  }

  TempDir dir_;
  std::u16string folder_;
  NoteFontSetting font_{u"宋体", u"14"};
  ui::RichEdit edit_;
  std::vector<std::u16string> failed_;
};

TEST_F(ImageFailureTest, InsertReportsAPictureItCannotRead) {
  WritePng(dir_.Join("ok.png"), 40, 30);
  WriteText(dir_.Join("text.png"), "not a picture");
  EXPECT_TRUE(InsertImageWithDpiScale(&edit_, folder_ + u"ok.png", Recorder()));
  EXPECT_TRUE(failed_.empty());
  EXPECT_FALSE(InsertImageWithDpiScale(&edit_, folder_ + u"text.png", Recorder()));
  // A null callback is allowed: the insert still returns false, and failed_ keeps just the path
  // from the call before.
  EXPECT_FALSE(InsertImageWithDpiScale(&edit_, folder_ + u"none.png", nullptr));
  EXPECT_EQ(failed_, std::vector<std::u16string>{folder_ + u"text.png"});
}

TEST_F(ImageFailureTest, ContentReportsEachPictureThatCannotShowOnce) {
  WritePng(dir_.Join("ok.png"), 300, 200);
  WritePng(dir_.Join("thumbnail_ok.png"), 128, 85);
  WriteText(dir_.Join("bad.png"), "not a picture");
  // Both the picture and its thumbnail are unreadable, which gives two chances to fail but must
  // lead to one report.
  WriteText(dir_.Join("thumbnail_bad.png"), "not a picture either");
  const std::u16string json =
      u"{\"content\":[{\"type\":0,\"text\":\"a\"},{\"type\":1,\"filepath\":\"ok.png\"},"
      u"{\"type\":1,\"filepath\":\"gone.png\"},{\"type\":1,\"filepath\":\"bad.png\"},"
      u"{\"type\":0,\"text\":\"b\"}]}";
  ContentJsonToRichEdit(&edit_, json, 96, 100, font_, folder_, Recorder());
  // Reports follow the order of the content and name the picture itself, not its thumbnail.
  EXPECT_EQ(failed_, (std::vector<std::u16string>{folder_ + u"gone.png", folder_ + u"bad.png"}));
  // Both texts and a place for each of the three pictures.
  EXPECT_EQ(edit_.GetTextLength(), 5);
}

}  // namespace
}  // namespace zettrapad
