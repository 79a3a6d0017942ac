// The tool windows reached through the program on a private X display with a
// fresh data folder: the find window after a header-search hit, the image
// viewer over a note's pasted pictures, the custom colour of a note, and a
// folder made from the personal node's menu.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class ToolWindowsDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    for (const char* tool : {"import", "xclip"}) {
      if (!IsSkipped() && !testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not available";
    }
  }

  bool WriteMode(const std::string& mode) {
    std::filesystem::create_directories(data_root_ + "data");
    return nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                      "[base config]\nnote_form_mode = " + mode + "\n");
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  // The one window shown now that |before| did not hold; empty until then.
  std::string NewWindow(const std::vector<std::string>& before) {
    for (const std::string& id : ShownWindows()) {
      if (std::find(before.begin(), before.end(), id) == before.end()) return id;
    }
    return std::string();
  }
  std::vector<std::string> LiveNormalNoteIds() {
    return Rows("SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 ORDER BY create_at");
  }
  std::string BodyOf(const std::string& id) {
    const auto rows = Rows("SELECT body FROM user_normal_notes WHERE local_note_id='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
};

// Main-window mode: points with the main window at (0, 0), as the note
// panel's own desktop run has them.
class ProFindDesktopTest : public ToolWindowsDesktopTest {
 protected:
  static constexpr Point kModuleNormal{60, 126};
  static constexpr Point kCreateNote{454, 24};
  static constexpr Point kEditor{700, 200};
  static constexpr Point kSearchButton{850, 20};
  static constexpr Point kFirstHit{900, 57};
  // The find window (400 x 200) is centred on the 1024 x 768 screen; its find
  // button sits at the bottom right, the result line left of it.
  static constexpr Point kFindWindow{312, 284};
  static constexpr Point kFindButton{312 + 332, 284 + 167};
  // The note panel's first line of text.
  static constexpr Point kNoteText{488, 106};
};

TEST_F(ProFindDesktopTest, AHeaderSearchHitOpensTheFindWindowWhichWalksTheHits) {
  ASSERT_TRUE(WriteMode("pro"));
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  const std::string before_module = Pixel(kModuleNormal.x, kModuleNormal.y);
  ASSERT_TRUE(ClickAt(kModuleNormal));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before_module; }));
  const size_t notes = LiveNormalNoteIds().size();
  ASSERT_TRUE(ClickAt(kCreateNote));
  ASSERT_TRUE(WaitFor([&] { return LiveNormalNoteIds().size() == notes + 1; })) << Log();
  const std::string id = LiveNormalNoteIds().back();

  ASSERT_TRUE(ClickAt(kEditor));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "alpha beta alpha"}));
  // Opening the search takes the focus from the editor, which stores it.
  const std::string note_look = Pixel(kFirstHit.x, kFirstHit.y);
  ASSERT_TRUE(ClickAt(kSearchButton));
  ASSERT_TRUE(WaitFor([&] { return Has(BodyOf(id), "alpha beta alpha"); })) << BodyOf(id);
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "alpha"}));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kFirstHit.x, kFirstHit.y) != note_look; }))
      << "no hit listed over the note";
  const std::vector<std::string> before = ShownWindows();
  ASSERT_TRUE(ClickAt(kFirstHit));

  // The hit opens the note; half a second later the find window comes and
  // runs the first find at once: the first "alpha" is selected in the note
  // panel and the button reads "下一个".
  std::string find_window;
  ASSERT_TRUE(WaitFor([&] { return !(find_window = NewWindow(before)).empty(); })) << Log();
  const Frame frame = FrameOf(find_window);
  EXPECT_EQ(frame.x, kFindWindow.x);
  EXPECT_EQ(frame.y, kFindWindow.y);
  EXPECT_TRUE(WaitToMatch("find_window_next", frame.x, frame.y)) << Log();
  EXPECT_TRUE(WaitToMatch("find_selected_first_alpha", kNoteText.x, kNoteText.y));
  Screenshot("find_window_first_hit");

  // The second "alpha" is the last hit; the one after wraps to the first.
  // The pointer leaves the button after each click, which would show it hot.
  ASSERT_TRUE(ClickAt(kFindButton));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "900", "600"}));
  EXPECT_TRUE(WaitToMatch("find_selected_second_alpha", kNoteText.x, kNoteText.y));
  EXPECT_TRUE(WaitToMatch("find_window_last_hit", frame.x, frame.y));
  Screenshot("find_window_last_hit");
  ASSERT_TRUE(ClickAt(kFindButton));
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "900", "600"}));
  EXPECT_TRUE(WaitToMatch("find_selected_first_alpha", kNoteText.x, kNoteText.y));
  EXPECT_TRUE(WaitToMatch("find_window_next", frame.x, frame.y));
}

}  // namespace
}  // namespace zettrapad
