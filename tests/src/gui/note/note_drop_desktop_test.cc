// The program on a private X display: text and picture files dragged from
// another program (a small GTK one) onto a normal note's text, the pointer
// moved by xdotool as a hand would. A drop goes in where it lands as a paste
// of what it carries would, with the paste's checks: a picture through the
// picture check, a text past the note's limit refused with the paste's words;
// and it is a copy, never a move.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/src/gui/note/note_window_desktop.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

class NoteDropDesktopTest : public NoteWindowDesktopTest {
 protected:
  void TearDown() override {
    StopSource();
    NoteWindowDesktopTest::TearDown();
  }
  void StopSource() {
    if (source_ <= 0) return;
    kill(source_, SIGTERM);
    WaitForExit(source_);
    source_ = -1;
  }
  // The other program, offering |value| as text ("text", from a file) or as
  // a file list ("uri"), its window at kSource's corner and shown.
  bool StartSource(const std::string& kind, const std::string& value) {
    StopSource();
    said_ = root_ + "/source_said_" + std::to_string(++sources_) + ".txt";
    std::string argument = value;
    if (kind == "text") {
      argument = root_ + "/dragged_" + std::to_string(sources_) + ".txt";
      std::ofstream(argument, std::ios::binary) << value;
    }
    const std::string program = std::string(ZP_BUILD_DIR) + "/tests/src/gui/note/zp_drag_source";
    source_ = testsupport::SpawnTool(
        {"sh", "-c", "exec \"$0\" \"$1\" \"$2\" \"$3\" \"$4\" > \"$5\"", program,
         std::to_string(kSource.x - 10), std::to_string(kSource.y - 10), kind, argument, said_});
    return source_ > 0 && WaitFor([&] { return SourceSaid("ready"); });
  }
  bool SourceSaid(const std::string& line) {
    std::ifstream file(said_);
    for (std::string said; std::getline(file, said);) {
      if (said == line) return true;
    }
    return false;
  }
  // A press on the other program's window, the pointer carried in steps to
  // |to| on the note and the button let go there.
  bool DragTo(Point to) {
    const auto move = [](int x, int y) {
      return Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    };
    if (!move(kSource.x + 40, kSource.y + 30) || !Xdo({"mousedown", "1"})) return false;
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      const int x = kSource.x + 40 + (to.x - kSource.x - 40) * i / steps;
      const int y = kSource.y + 30 + (to.y - kSource.y - 30) * i / steps;
      if (!move(x, y)) return false;
    }
    // Over the note a moment, as a hand comes to rest before it lets go.
    return move(to.x + 2, to.y + 1) && move(to.x, to.y) && Xdo({"mouseup", "1"}) &&
           WaitFor([&] { return SourceSaid("end"); });
  }
  std::string Body() {
    for (const std::string& body : Rows("SELECT body FROM user_normal_notes")) {
      if (body.find("typed before") != std::string::npos) return body;
    }
    return std::string();
  }
  // The note's text stored once the editor was left, when it holds |text|.
  std::string BodyLeft(const std::string& text) {
    std::string body;
    const bool stored = ClickAt(kHeader) && WaitFor([&] {
                          body = Body();
                          return body.find(text) != std::string::npos;
                        });
    EXPECT_TRUE(stored) << body << Log();
    return body;
  }
  // The program started with its probe, its first normal note shown, the
  // caret at its end after a few words typed.
  void StartAtNote() {
    probe_ = root_ + "/probe";
    std::filesystem::create_directories(probe_);
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0) << Log();
    ASSERT_TRUE(ShowAtCorner()) << Log();
    ShowNormalNote();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ClickAt(kBody));
    ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "20", "typed before "}));
  }
  // Whether the program's windows show |text| (a tip, say).
  bool Shows(const std::string& text) {
    return ProbedWindows(probe_).find(text) != std::string::npos;
  }

  // The other program's window, right of the note window.
  static constexpr Point kSource{700, 420};
  // Right of the end of the line the words go in.
  static constexpr Point kPastTheLine{kBody.x + 130, kBody.y};
  pid_t source_ = -1;
  int sources_ = 0;
  std::string said_;
  std::string probe_;
};

// Text, then a picture file, then a picture whose header promises 60000 x
// 60000: the text and the picture go in where they were dropped, the third
// is refused by the picture check with its words; the other program is never
// told to delete what it dragged.
TEST_F(NoteDropDesktopTest, TextAndAPictureFileDroppedOnANoteGoInAsTheirPasteWould) {
  ASSERT_NO_FATAL_FAILURE(StartAtNote());
  ASSERT_TRUE(StartSource("text", "dropped words")) << Log();
  ASSERT_TRUE(DragTo(kBody)) << Log();
  EXPECT_FALSE(SourceSaid("delete")) << "a drop onto a note is a copy";
  EXPECT_TRUE(WaitFor([&] { return Shows("dropped words"); })) << Log();
  Screenshot("note_drop_text");

  const std::string picture = root_ + "/dropped picture.png";
  std::ofstream(picture, std::ios::binary) << ::testing_util::PngOfZeros(240, 160);
  ASSERT_TRUE(StartSource("uri", "file://" + root_ + "/dropped%20picture.png"));
  // Right of the line's end: the picture goes in after the words.
  ASSERT_TRUE(DragTo(kPastTheLine)) << Log();
  EXPECT_FALSE(SourceSaid("delete"));
  // The black picture, shown once it was checked and stored.
  const auto black = [&] {
    const std::vector<std::string> column = Column(kPastTheLine.x - 20, kBody.y - 100, 200);
    return std::count(column.begin(), column.end(), "0,0,0") > 40;
  };
  EXPECT_TRUE(WaitFor(black)) << Log();
  Screenshot("note_drop_picture");

  const std::string bomb = root_ + "/bomb.png";
  std::ofstream(bomb, std::ios::binary) << ::testing_util::PngHeaderBomb();
  ASSERT_TRUE(StartSource("uri", "file://" + bomb));
  ASSERT_TRUE(DragTo(kPastTheLine)) << Log();
  EXPECT_TRUE(WaitFor([&] { return Shows("图片太大，无法插入"); })) << Log();
  Screenshot("note_drop_picture_refused");

  const std::string body = BodyLeft("\"type\":1");
  // Each where it was dropped: the words at the caret, the picture after
  // them; once: the refused one left nothing.
  const size_t words = body.find("typed before dropped words");
  const size_t first = body.find("\"type\":1");
  EXPECT_NE(words, std::string::npos) << body;
  EXPECT_LT(words, first) << body;
  EXPECT_EQ(body.find("\"type\":1", first + 1), std::string::npos) << body;
  // Stored in the account's pictures, not named where it was dropped from.
  EXPECT_EQ(body.find("dropped picture"), std::string::npos) << body;
}

// Text past the note's limit: refused with the words a paste of it gets, the
// note as it was.
TEST_F(NoteDropDesktopTest, ADropPastTheNotesLimitIsRefusedWithThePastesWords) {
  ASSERT_NO_FATAL_FAILURE(StartAtNote());
  ASSERT_TRUE(StartSource("text", std::string(40'000, 'w'))) << Log();
  ASSERT_TRUE(DragTo(kBody)) << Log();
  EXPECT_TRUE(WaitFor([&] { return Shows("粘贴的内容未插入"); })) << Log();
  Screenshot("note_drop_past_the_limit");
  const std::string body = BodyLeft("typed before");
  EXPECT_EQ(body.find("wwww"), std::string::npos) << body.substr(0, 200);
}

}  // namespace
}  // namespace zettrapad
