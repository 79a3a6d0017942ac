// The program on a private X display: a large picture another program holds
// on the clipboard, pasted into a normal note with Ctrl+V while the user
// types on, goes in where it was pasted, before the text typed after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/src/gui/note/note_window_desktop.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NotePasteDesktopTest : public NoteWindowDesktopTest {
 protected:
  void TearDown() override {
    StopHolder();
    for (const std::string& picture : pictures_) std::filesystem::remove(picture);
    NoteWindowDesktopTest::TearDown();
  }
  void StopHolder() {
    if (holder_ <= 0) return;
    kill(holder_, SIGTERM);
    WaitForExit(holder_);
    holder_ = -1;
  }
  // The note's body as stored.
  std::string Body() {
    const std::vector<std::string> rows = Rows("SELECT body FROM user_normal_notes");
    for (const std::string& body : rows) {
      if (body.find("typed before") != std::string::npos) return body;
    }
    return std::string();
  }
  // xclip holds |bytes| under |target| on the clipboard, and stays to answer
  // the clipboard's requests, as the program that copied would.
  bool Hold(const std::string& target, const std::string& bytes) {
    StopHolder();
    pictures_.push_back(
        (std::filesystem::temp_directory_path() /
         ("zp_paste_" + std::to_string(getpid()) + "_" + std::to_string(pictures_.size())))
            .string());
    std::ofstream(pictures_.back(), std::ios::binary) << bytes;
    holder_ = testsupport::SpawnTool(
        {"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", pictures_.back()});
    return holder_ > 0 && WaitFor([&] {
             return testsupport::RunTool(
                 {"sh", "-c", "xclip -o -selection clipboard -t TARGETS | grep -qx " + target});
           });
  }

  pid_t holder_ = -1;
  std::vector<std::string> pictures_;
};

// Each type another program offers is taken in as its own bytes on the
// picture thread: the keys typed on go in at once, after the picture.
TEST_F(NotePasteDesktopTest, APastedLargePictureGoesWhereItWasPastedBeforeTheTextTypedAfter) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  const struct {
    const char* name;
    const char* target;
    std::string bytes;
    const char* stored;  // the extension the note names the picture by
  } cases[] = {
      {"png", "image/png", ::testing_util::PngOfZeros(6000, 4000), ".png"},
      {"jpeg", "image/jpeg", ::testing_util::JpegOf(3, 8, 4000, 4000), ".jpg"},
  };
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  ASSERT_TRUE(ClickAt(kBody));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string("typed before ") + c.name + " "}));
    ASSERT_TRUE(Hold(c.target, c.bytes));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", std::string("typed after ") + c.name + " "}));
    Screenshot(std::string("note_paste_typed_on_") + c.name);
  }
  ASSERT_TRUE(ClickAt(kHeader));
  std::string body;
  const bool saved = WaitFor([&] {
    body = Body();
    return body.find(std::string("typed after ") + cases[1].name) != std::string::npos &&
           body.find(cases[1].stored) != std::string::npos;
  });
  Screenshot("note_paste_saved");
  ASSERT_TRUE(saved) << body << Log();
  size_t at = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = body.find(std::string("typed before ") + c.name, at);
    const size_t picture = body.find("\"type\":1", before);
    const size_t name = body.find(c.stored, picture);
    const size_t after = body.find(std::string("typed after ") + c.name, picture);
    ASSERT_NE(before, std::string::npos) << body;
    EXPECT_LT(picture, after) << body;
    EXPECT_LT(name, after) << "stored as offered: " << body;
    at = after;
  }
}

}  // namespace
}  // namespace zettrapad
