// The tool windows reached through the program on a private X display with a
// fresh data folder: the find window after a header-search hit, a folder made
// from the personal node's menu, and the custom colour of a note.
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
  // xclip keeps the text until the display ends.
  bool SetClipboard(const std::string& text) {
    return testsupport::RunTool({"sh", "-c",
                                 "printf '" + text + "' | DISPLAY=" + server_.display() +
                                     " xclip -selection clipboard"});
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
class ProModeDesktopTest : public ToolWindowsDesktopTest {
 protected:
  static constexpr Point kModuleNormal{60, 126};
  static constexpr Point kCreateNote{454, 24};
  static constexpr Point kEditor{700, 200};
  static constexpr Point kSearchButton{850, 20};
  static constexpr Point kFirstHit{900, 57};
  // The find window (400 x 200) is centred on the 1024 x 768 screen; its find
  // button sits at the bottom right, the result line left of it.
  static constexpr Point kFindWindow{312, 284};
  static constexpr Point kPersonalNode{200, 66};
  static constexpr Point kFindButton{312 + 332, 284 + 167};
  // The note panel's first line of text.
  static constexpr Point kNoteText{488, 106};
};

TEST_F(ProModeDesktopTest, AHeaderSearchHitOpensTheFindWindowWhichWalksTheHits) {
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

// The personal node's menu in the main window's collection column (rows of
// 36 from y 48) opens the new-folder dialog; the name comes in through the
// name field's own menu, as typing Chinese through xdotool would come late.
TEST_F(ProModeDesktopTest, ANewFolderNamedInTheDialogJoinsTheTree) {
  ASSERT_TRUE(WriteMode("pro"));
  StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
  ASSERT_TRUE(SetClipboard("工作"));
  std::vector<std::string> before = ShownWindows();
  ASSERT_TRUE(ClickAt(kPersonalNode, 3));
  std::string menu;
  ASSERT_TRUE(WaitFor([&] { return !(menu = NewWindow(before)).empty(); })) << Log();
  const Frame at = FrameOf(menu);
  Screenshot("folder_node_menu");
  // Its first entry, "新建文件夹".
  before = ShownWindows();
  ASSERT_TRUE(ClickAt(at.x + 60, at.y + 5 + 17));
  std::string dialog;
  ASSERT_TRUE(WaitFor([&] { return !(dialog = NewWindow(before)).empty(); })) << Log();
  const Frame d = FrameOf(dialog);
  EXPECT_EQ(d.x, kFindWindow.x) << "centred like the find window";
  // The name field's menu: copy, paste, select all.
  before = ShownWindows();
  ASSERT_TRUE(ClickAt(d.x + 150, d.y + 78, 3));
  std::string field_menu;
  ASSERT_TRUE(WaitFor([&] { return !(field_menu = NewWindow(before)).empty(); })) << Log();
  const Frame fm = FrameOf(field_menu);
  ASSERT_TRUE(ClickAt(fm.x + 60, fm.y + 4 + 32 + 16));
  EXPECT_TRUE(WaitToMatch("folder_new_named_work", d.x, d.y));
  Screenshot("folder_new_named");
  ASSERT_TRUE(Xdo({"key", "Return"}));
  EXPECT_TRUE(WaitFor([&] {
    return Rows("SELECT folder_name FROM user_folders WHERE delete_at=0") ==
           std::vector<std::string>{"工作"};
  })) << Log();
  EXPECT_TRUE(WaitFor([&] { return WindowGone(dialog); }));
  EXPECT_TRUE(WaitToMatch("folder_tree_work", 120, 48));
  Screenshot("folder_tree_work");
}

// The combined note window of "classic", moved near the screen's corner and
// off its edges; points from the window's top-left corner.
class ClassicDesktopTest : public ToolWindowsDesktopTest {
 protected:
  static constexpr int kCorner = 40;
  static constexpr Point kNormalTab{100 + kCorner, 60 + kCorner};
  static constexpr Point kBody{283 + kCorner, 306 + kCorner};
  static constexpr Point kThemeButton{312 + kCorner, 18 + kCorner};
  void StartClassic() {
    ASSERT_TRUE(WriteMode("classic"));
    ASSERT_GT(StartOnDisplay(), 0);
    ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(kBody.x), std::to_string(kBody.y)}));
    ASSERT_TRUE(WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync",
                  std::to_string(kCorner), std::to_string(kCorner)});
    })) << Log();
    std::string before;
    ASSERT_TRUE(WaitFor([&] {
      before = Pixel(kBody.x, kBody.y);
      return !before.empty() && before != "0,0,0";
    }));
    ASSERT_TRUE(ClickAt(kNormalTab));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kBody.x, kBody.y) != before; })) << Log();
  }
};

// The header's theme button opens the theme menu; its palette entry the
// custom colour window, whose hex field takes the colour. Confirmed, the note
// keeps it across a restart.
TEST_F(ClassicDesktopTest, ACustomColourTypedInHexIsTheNotesBackgroundAfterARestart) {
  StartClassic();
  // Header buttons take a click once the pointer rested on them.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(kThemeButton.x),
                   std::to_string(kThemeButton.y)}));
  std::vector<std::string> before = ShownWindows();
  std::string menu;
  ASSERT_TRUE(WaitFor([&] {
    ClickAt(kThemeButton);
    return !(menu = NewWindow(before)).empty();
  })) << Log();
  const Frame m = FrameOf(menu);
  // The palette entry below "自定义颜色".
  before = ShownWindows();
  ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(m.x + 24), std::to_string(m.y + 149)}));
  std::string palette;
  ASSERT_TRUE(WaitFor([&] {
    ClickAt(m.x + 24, m.y + 149);
    palette = NewWindow(before);
    return !palette.empty() && palette != menu;
  })) << Log();
  const Frame p = FrameOf(palette);
  // The hex field, under the saturation-value square; the confirm button at
  // the window's foot.
  ASSERT_TRUE(ClickAt(p.x + 93, p.y + 294));
  ASSERT_TRUE(Xdo({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "FF8000"}));
  // The preview and the note show the colour while it is typed.
  EXPECT_TRUE(WaitFor([&] { return Pixel(kBody.x, kBody.y) == "255,128,0"; }))
      << Pixel(kBody.x, kBody.y);
  EXPECT_TRUE(WaitToMatch("palette_typed_ff8000", p.x, p.y));
  Screenshot("palette_typed_ff8000");
  ASSERT_TRUE(ClickAt(p.x + 300, p.y + 410));
  ASSERT_TRUE(WaitFor([&] { return WindowGone(palette); })) << Log();

  StopProgram(started_.front());
  StartClassic();
  EXPECT_TRUE(WaitFor([&] { return Pixel(kBody.x, kBody.y) == "255,128,0"; }))
      << Pixel(kBody.x, kBody.y);
  Screenshot("custom_colour_restarted");
}

}  // namespace
}  // namespace zettrapad
