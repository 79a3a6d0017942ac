// Other Linux programs and the clipboard: what they read of a copy from a
// note, and what a paste takes of what they place.
#include "kit/base/string_util.h"
#include "src/utils/clipboard/clipboard_copy.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "tests/src/utils/clipboard/xclip_fixture.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

using testing_util::ClipboardXvfbTest;
using testing_util::ReadWithXclip;
using testing_util::XclipOwner;

// Text with line breaks and a picture copied from a note, as other Linux
// programs read it.
TEST_F(ClipboardXvfbTest, OtherProgramsReadTextHtmlPngAndFilesOfACopy) {
  const std::string png = testing_util::MakePng(24, 16, 60);
  account_.Write("p.png", png);
  PutClipboardFormats(
      clipboard_,
      MakeContentPayloads(
          uR"({"content":[{"type":0,"text":"一\r\ntwo\nthree"},{"type":1,"filepath":"p.png"}]})",
          account_.wide_path()));
  const std::string html =
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">"
      "一<br>two<br>three<img src=\"file://" +
      account_.path() + "p.png\" />";
  for (const auto& [target, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"UTF8_STRING", "一\ntwo\nthree"},
           {"text/plain;charset=utf-8", "一\ntwo\nthree"},
           {"text/html", html}}) {
    std::string read;
    ASSERT_TRUE(ReadWithXclip({"-o", "-t", target}, &read)) << target;
    EXPECT_EQ(read, bytes) << target;
  }

  // A picture alone: its PNG as stored, and its file.
  PutClipboardFormats(
      clipboard_,
      MakeContentPayloads(uR"({"content":[{"type":1,"filepath":"p.png"}]})", account_.wide_path()));
  std::string read;
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "image/png"}, &read));
  EXPECT_EQ(read, png);
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "text/uri-list"}, &read));
  EXPECT_EQ(read, "file://" + account_.path() + "p.png\r\n");
  // Another program may ask for it converted: GTK decodes it then.
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "image/bmp"}, &read));
  EXPECT_EQ(read.compare(0, 2, "BM"), 0);

  // A picture whose header declares billions of pixels goes out as stored,
  // never decoded for a conversion.
  const std::string bomb = ::testing_util::PngHeaderBomb();
  account_.Write("bomb.png", bomb);
  PutClipboardFormats(clipboard_,
                      MakeContentPayloads(uR"({"content":[{"type":1,"filepath":"bomb.png"}]})",
                                          account_.wide_path()));
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "image/png"}, &read));
  EXPECT_EQ(read, bomb);
  ASSERT_TRUE(ReadWithXclip({"-o", "-t", "TARGETS"}, &read));
  EXPECT_EQ(read.find("image/bmp"), std::string::npos) << read;
  EXPECT_FALSE(ReadWithXclip({"-o", "-t", "image/bmp"}, &read));
}

TEST_F(ClipboardXvfbTest, PastesHtmlPngAndFilesAnotherProgramPlaced) {
  const std::string png = testing_util::MakePng(20, 20, 30);
  const std::string shot = source_.Write("shot.png", png);
  const struct {
    const char* target;
    std::string file;
    std::string pasted;  // the text pasted, or "image" for each picture
  } cases[] = {
      {"text/html", source_.Write("page.html", "<p><b>bold</b> text</p><p>line 2</p>"),
       "bold text\nline 2"},
      {"image/png", shot, "image"},
      {"text/uri-list", source_.Write("files.txt", "file://" + shot + "\r\n"), "image"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    XclipOwner owner(c.target, c.file);
    ASSERT_TRUE(owner.owns());
    const PastedImageIntake intake(account_.wide_path());
    std::string pasted;
    EXPECT_TRUE(ReadClipboardElements(clipboard_, intake, [&](const auto& elements) {
      for (const PasteElement& e : elements) {
        pasted += e.kind == PasteElement::kImage ? "image" : nbase::WideToUtf8(e.plain_text);
      }
      return !elements.empty();
    }));
    EXPECT_EQ(pasted, c.pasted);
  }
}

}  // namespace
}  // namespace zettrapad
