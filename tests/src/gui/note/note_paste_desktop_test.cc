// The program on a private X display: a large picture another program holds
// on the clipboard, pasted into a normal note with Ctrl+V while the user
// types on, goes in where it was pasted, before the text typed after it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/src/gui/note/note_window_desktop.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NotePasteDesktopTest : public NoteWindowDesktopTest {
 protected:
  void TearDown() override {
    if (holder_ > 0) {
      kill(holder_, SIGTERM);
      WaitForExit(holder_);
    }
    if (!picture_.empty()) std::filesystem::remove(picture_);
    NoteWindowDesktopTest::TearDown();
  }
  // The note's body as stored.
  std::string Body() {
    const std::vector<std::string> rows = Rows("SELECT body FROM user_normal_notes");
    for (const std::string& body : rows) {
      if (body.find("typed before") != std::string::npos) return body;
    }
    return std::string();
  }

  pid_t holder_ = -1;
  std::string picture_;
};

TEST_F(NotePasteDesktopTest, APastedLargePictureGoesWhereItWasPastedBeforeTheTextTypedAfter) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  picture_ =
      (std::filesystem::temp_directory_path() / ("zp_paste_" + std::to_string(getpid()) + ".png"))
          .string();
  std::ofstream(picture_, std::ios::binary) << ::testing_util::PngOfZeros(6000, 4000);
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  ASSERT_TRUE(ClickAt(kBody));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "typed before "}));
  // xclip stays to answer the clipboard's requests, as the program that
  // copied would.
  holder_ = testsupport::SpawnTool(
      {"xclip", "-quiet", "-selection", "clipboard", "-t", "image/png", "-i", picture_});
  ASSERT_GT(holder_, 0);
  ASSERT_TRUE(WaitFor([] {
    return testsupport::RunTool(
        {"sh", "-c", "xclip -o -selection clipboard -t TARGETS | grep -q image/png"});
  }));
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "20", "typed after"}));
  Screenshot("note_paste_typed_on");
  ASSERT_TRUE(ClickAt(kHeader));
  std::string body;
  const bool saved = WaitFor([&] {
    body = Body();
    return body.find("\"type\":1") != std::string::npos &&
           body.find("typed after") != std::string::npos;
  });
  Screenshot("note_paste_saved");
  ASSERT_TRUE(saved) << body << Log();
  EXPECT_LT(body.find("typed before"), body.find("\"type\":1")) << body;
  EXPECT_LT(body.find("\"type\":1"), body.find("typed after")) << body;
}

}  // namespace
}  // namespace zettrapad
