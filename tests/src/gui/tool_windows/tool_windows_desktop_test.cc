// The tool windows reached through the program on a private X display with a
// fresh data folder: the find window after a header-search hit, a folder made
// from the personal node's menu, and the custom colour of a note.
#include <cstdlib>
#include <filesystem>
#include <functional>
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
    return testsupport::RunTool(
        {"sh", "-c",
         "printf '" + text + "' | DISPLAY=" + server_.display() + " xclip -selection clipboard"});
  }
  std::vector<std::string> LiveNormalNoteIds() {
    return Rows("SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 ORDER BY create_at");
  }
  std::string BodyOf(const std::string& id) {
    const auto rows = Rows("SELECT body FROM user_normal_notes WHERE local_note_id='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
  struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
  };
  static constexpr Rgb kRed{255, 0, 0};
  static constexpr Rgb kBlue{0, 0, 255};
  static constexpr Rgb kGreen{0, 255, 0};
  // The viewer's turn and store buttons, from its top-left corner.
  static constexpr Point kRotate{584, 20};
  static constexpr Point kStore{379, 20};
  static constexpr Point kClose{779, 20};
  static constexpr Point kEnlarge{511, 20};
  static constexpr Point kOrigin{547, 20};
  static constexpr Point kCopy{656, 20};
  // "width height" of the stored picture |name|; empty when it is not there.
  std::string PictureSize(const std::string& name) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data_root_)) {
      if (entry.path().filename() == name) {
        return ToolOutput("identify -format '%w %h' " + entry.path().string());
      }
    }
    return std::string();
  }
  // The picture file names of a note's saved text, in order.
  static std::vector<std::string> PictureNames(const std::string& body) {
    std::vector<std::string> names;
    const std::string key = "\"filepath\":\"";
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at)) {
      at += key.size();
      names.push_back(body.substr(at, body.find('"', at) - at));
    }
    return names;
  }
  // The bounds of the pixels near |colour| in |area|; empty when none.
  Box Bounds(const Rgb& colour, const Box& area) {
    const std::vector<Rgb> pixels = Area(area.left, area.top, area.Width(), area.Height());
    Box found{area.right, area.bottom, area.left, area.top};
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (!pixels[i].Near(colour, 16)) continue;
      const int x = area.left + static_cast<int>(i) % area.Width();
      const int y = area.top + static_cast<int>(i) / area.Width();
      found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
               std::max(found.bottom, y + 1)};
    }
    return found.Width() > 0 ? found : Box{};
  }
  // A picture being painted shows part of its width first: the wait is for
  // |width| (or gives up and returns what shows).
  Box WaitForBounds(const Rgb& colour, const Box& area, int width) {
    Box found;
    WaitFor([&] { return (found = Bounds(colour, area)).Width() == width; });
    return found;
  }
  // xclip offers the picture as image/png until the display ends; under load
  // it may own the clipboard only some time after it is started, and a paste
  // before then reads the picture offered before.
  bool SetClipboardPicture(const std::string& file) {
    const std::string xclip = "DISPLAY=" + server_.display() + " xclip -selection clipboard ";
    return testsupport::RunTool({"sh", "-c", xclip + "-t image/png -i " + file}) && WaitFor([&] {
             return testsupport::RunTool(
                 {"timeout", "5", "sh", "-c",
                  xclip + "-t image/png -o 2>/dev/null | cmp -s - " + file});
           });
  }
  // Two pictures written for the run: the first wider than tall, red on its
  // left and blue on its right; the second green.
  void WritePictures() {
    ASSERT_TRUE(testsupport::RunTool({"convert", "-size", "60x60", "xc:#FF0000", "-size", "60x60",
                                      "xc:#0000FF", "+append", root_ + "/first.png"}));
    ASSERT_TRUE(
        testsupport::RunTool({"convert", "-size", "80x40", "xc:#00FF00", root_ + "/second.png"}));
  }
  // Pastes both into the editor that has the focus; the first's bounds in
  // |area| once it shows.
  Box PastePictures(const Box& area) {
    // The second picture replaces the first on the clipboard only once the
    // first is in: the editor reads the clipboard after the key, not at it.
    EXPECT_TRUE(SetClipboardPicture(root_ + "/first.png"));
    EXPECT_TRUE(Xdo({"key", "ctrl+v"}));
    const Box red = WaitForBounds(kRed, area, 60);
    EXPECT_TRUE(SetClipboardPicture(root_ + "/second.png"));
    EXPECT_TRUE(Xdo({"key", "ctrl+v"}));
    EXPECT_EQ(red.Width(), 60) << Log();
    EXPECT_EQ(red.Height(), 60);
    EXPECT_EQ(Bounds(kBlue, area).left, red.right) << "blue on the right";
    // Where the second does not fit beside the first it starts a line of its
    // own, which the edit grows to show.
    const Box green = WaitForBounds(kGreen, area, 80);
    EXPECT_EQ(green.Width(), 80) << Log();
    EXPECT_EQ(green.Height(), 40);
    return red;
  }
  // Both pictures pasted into the editor at |editor|, the first opened in
  // the viewer (|viewer| stays empty when it did not come); the first's
  // bounds in |area|.
  Box PasteAndOpenViewer(const Point& editor, const Box& area, std::string* viewer) {
    EXPECT_TRUE(ClickAt(editor));
    const Box red = PastePictures(area);
    Screenshot("pictures_pasted");
    if (red.Width() == 60) *viewer = OpenViewer(red);
    return red;
  }
  // The viewer a double click on |picture| opens; empty when none came.
  std::string OpenViewer(const Box& picture) {
    const std::vector<std::string> before = ShownWindows();
    EXPECT_TRUE(Xdo({"mousemove", "--sync", std::to_string(picture.left + 20),
                     std::to_string(picture.top + 20), "click", "--repeat", "2", "1"}));
    std::string viewer;
    EXPECT_TRUE(WaitFor([&] { return !(viewer = NewWindow(before)).empty(); })) << Log();
    return viewer;
  }
  // Turns the viewer's picture once and stores the turn: the saved text that
  // |saved| reads names the turned copy first and the second picture as it was.
  void TurnAndStore(const std::string& viewer, const std::function<std::string()>& saved) {
    const Frame v = FrameOf(viewer);
    const Box picture_area{v.x, v.y + 40, v.x + v.width, v.y + v.height};
    // The viewer reads the picture beside the UI thread: its tools work once
    // it shows, red beside blue.
    ASSERT_TRUE(WaitFor([&] {
      const Box r = Bounds(kRed, picture_area);
      const Box b = Bounds(kBlue, picture_area);
      return r.Width() == 60 && r.Height() == 60 && b.top == r.top && b.left == r.right;
    })) << "shown in the viewer: red beside blue";
    ASSERT_TRUE(ClickAt(v.x + kRotate.x, v.y + kRotate.y));
    EXPECT_TRUE(WaitFor([&] {
      const Box r = Bounds(kRed, picture_area);
      const Box b = Bounds(kBlue, picture_area);
      return r.Width() == 60 && r.Height() == 60 && b.left == r.left && b.top == r.bottom;
    })) << "turned in the viewer: red above blue";
    ASSERT_TRUE(ClickAt(v.x + kStore.x, v.y + kStore.y));
    std::vector<std::string> names;
    ASSERT_TRUE(WaitFor([&] {
      names = PictureNames(saved());
      return names.size() == 2 && PictureSize(names[0]) == "60 120";
    })) << saved()
        << "\n"
        << Log();
    EXPECT_EQ(PictureSize(names[1]), "80 40");
    Screenshot("viewer_stored");
    ASSERT_TRUE(ClickAt(v.x + kClose.x, v.y + kClose.y));
    ASSERT_TRUE(WaitFor([&] { return WindowGone(viewer); }));
  }
  // The first run's to-do item "编辑…", shown in a row whose text is at
  // |row_text| among the rows in |rows|: both pictures pasted at its end, the
  // first turned and stored in the viewer while the row is still edited; the
  // item keeps the turn and its row shows it. Screenshots are named from
  // |shots|.
  void TurnPictureInFirstRunItem(const Point& row_text, const Box& rows, const std::string& shots) {
    const auto item =
        Rows("SELECT local_item_id FROM user_todo_items WHERE delete_at=0 AND body LIKE '%编辑%'");
    ASSERT_EQ(item.size(), 1u) << "the first run's item";
    const auto saved = [&] {
      const auto rows_read =
          Rows("SELECT body FROM user_todo_items WHERE local_item_id='" + item.front() + "'");
      return rows_read.empty() ? std::string() : rows_read.front();
    };
    ASSERT_TRUE(ClickAt(row_text));
    ASSERT_TRUE(Xdo({"key", "End"}));
    const Box red = PastePictures(rows);
    ASSERT_EQ(red.Width(), 60);
    Screenshot(shots + "_pictures_pasted");
    // Still in the row's edit, the pictures not yet saved: the turn takes the
    // row's text with them.
    const std::string viewer = OpenViewer(red);
    ASSERT_FALSE(viewer.empty());
    TurnAndStore(viewer, saved);
    EXPECT_TRUE(WaitFor([&] { return ShowsTurned(red, rows); })) << "red above blue";
    Screenshot(shots + "_turn_in_item");
  }
  // The turned picture where |first| was: red above blue, 60 x 60 each.
  bool ShowsTurned(const Box& first, const Box& area) {
    const Box r = Bounds(kRed, area);
    const Box b = Bounds(kBlue, area);
    return r.left == first.left && r.top == first.top && r.Width() == 60 && r.Height() == 60 &&
           b.left == r.left && b.top == r.bottom && b.Width() == 60 && b.Height() == 60;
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
  static constexpr Box kEditorArea{460, 80, 1020, 600};
  // The program in this mode with a new normal note shown in the panel.
  void StartWithNewNote() {
    ASSERT_TRUE(WriteMode("pro"));
    StartMainWindowAtCorner(kModuleNormal.x, kModuleNormal.y);
    const std::string before_module = Pixel(kModuleNormal.x, kModuleNormal.y);
    ASSERT_TRUE(ClickAt(kModuleNormal));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before_module; }));
    const size_t notes = LiveNormalNoteIds().size();
    ASSERT_TRUE(ClickAt(kCreateNote));
    ASSERT_TRUE(WaitFor([&] { return LiveNormalNoteIds().size() == notes + 1; })) << Log();
  }
};

TEST_F(ProModeDesktopTest, AHeaderSearchHitOpensTheFindWindowWhichWalksTheHits) {
  ASSERT_NO_FATAL_FAILURE(StartWithNewNote());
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
  EXPECT_TRUE(WaitToMatch("find_selected_first_alpha", kNoteText.x, kNoteText.y)) << Log();
  EXPECT_TRUE(WaitToMatch("find_window_next", frame.x, frame.y));
}

// The main window's note editor opens the viewer on a double click too; the
// stored turn replaces the picture in the editor and is saved.
TEST_F(ProModeDesktopTest, APictureTurnedInTheViewerIsTurnedInTheNotePanel) {
  WritePictures();
  ASSERT_NO_FATAL_FAILURE(StartWithNewNote());
  std::string viewer;
  const Box red = PasteAndOpenViewer(kEditor, kEditorArea, &viewer);
  ASSERT_FALSE(viewer.empty());
  const std::string id = LiveNormalNoteIds().back();
  TurnAndStore(viewer, [&] { return BodyOf(id); });
  EXPECT_TRUE(WaitFor([&] { return ShowsTurned(red, kEditorArea); })) << "red above blue";
  Screenshot("panel_turn_in_note");
}

// A saved to-do row's picture opens the viewer too; the stored turn is kept
// in the item, and its row shows it.
TEST_F(ProModeDesktopTest, APictureTurnedInTheViewerIsKeptInTheToDoItem) {
  WritePictures();
  ASSERT_TRUE(WriteMode("pro"));
  // The to-do module, its first run's note and the text of its first item.
  constexpr Point kModuleTodo{60, 166};
  constexpr Point kFirstNote{390, 261};
  constexpr Point kFirstRowText{700, 99};
  constexpr Point kNoteTitle{497, 46};
  constexpr Box kRowsArea{500, 80, 1000, 600};
  StartMainWindowAtCorner(kModuleTodo.x, kModuleTodo.y);
  const std::string before_module = Pixel(kModuleTodo.x, kModuleTodo.y);
  ASSERT_TRUE(ClickAt(kModuleTodo));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleTodo.x, kModuleTodo.y) != before_module; }));
  // Until the note's own rows replace the list shown before (today's, with
  // the same items), a click on a row edits the row that goes.
  const std::vector<Rgb> title_before = Area(kNoteTitle.x, kNoteTitle.y, 150, 20);
  ASSERT_TRUE(ClickAt(kFirstNote));
  ASSERT_TRUE(WaitFor([&] { return Area(kNoteTitle.x, kNoteTitle.y, 150, 20) != title_before; }));
  TurnPictureInFirstRunItem(kFirstRowText, kRowsArea, "todo_row");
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
  // The note's text area.
  static constexpr Box kBodyArea{10 + kCorner, 90 + kCorner, 400 + kCorner, 420 + kCorner};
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
  ASSERT_TRUE(
      Xdo({"mousemove", "--sync", std::to_string(kThemeButton.x), std::to_string(kThemeButton.y)}));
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

// Two pictures pasted into the note; the first, shown in the viewer, is
// zoomed, copied, turned and stored: the note shows it turned, also after a
// restart.
TEST_F(ClassicDesktopTest, APictureTurnedInTheViewerStaysTurnedInTheNote) {
  WritePictures();
  StartClassic();
  std::string viewer;
  const Box red = PasteAndOpenViewer(kBody, kBodyArea, &viewer);
  ASSERT_FALSE(viewer.empty());
  const Frame v = FrameOf(viewer);
  const Box picture_area{v.x, v.y + 40, v.x + v.width, v.y + v.height};
  EXPECT_EQ(WaitForBounds(kRed, picture_area, 60).Width(), 60) << "the picture at its own size";
  Screenshot("viewer_opened");

  // Zoomed in by a step and shown afresh; copied as the file stands.
  ASSERT_TRUE(ClickAt(v.x + kEnlarge.x, v.y + kEnlarge.y));
  EXPECT_TRUE(WaitFor([&] { return Bounds(kRed, picture_area).Width() == 63; })) << "at 105 %";
  ASSERT_TRUE(ClickAt(v.x + kOrigin.x, v.y + kOrigin.y));
  EXPECT_TRUE(WaitFor([&] { return Bounds(kRed, picture_area).Width() == 60; })) << "at 100 %";
  ASSERT_TRUE(ClickAt(v.x + kCopy.x, v.y + kCopy.y));
  const std::string copied = root_ + "/copied.png";
  EXPECT_TRUE(WaitFor([&] {
    return testsupport::RunTool({"sh", "-c",
                                 "DISPLAY=" + server_.display() +
                                     " xclip -selection clipboard -t image/png -o > " + copied}) &&
           ToolOutput("identify -format '%w %h' " + copied) == "120 60";
  })) << "the clipboard holds the picture as PNG";

  const std::string id = LiveNormalNoteIds().back();
  TurnAndStore(viewer, [&] { return BodyOf(id); });
  EXPECT_TRUE(WaitFor([&] { return ShowsTurned(red, kBodyArea); })) << "red above blue";
  Screenshot("viewer_turn_in_note");
  StopProgram(started_.front());
  StartClassic();
  EXPECT_TRUE(WaitFor([&] { return ShowsTurned(red, kBodyArea); })) << "after a restart";
  Screenshot("viewer_turn_restarted");
}

// A saved to-do row of the note window opens the viewer on its picture as
// the main window's does; the stored turn is kept in the item.
TEST_F(ClassicDesktopTest, APictureTurnedInTheViewerIsKeptInTheNoteWindowsToDoItem) {
  WritePictures();
  StartClassic();
  // The to-do tab, the first run's first item and the rows' area.
  constexpr Point kTodoTab{94 + kCorner, 95 + kCorner};
  constexpr Point kFirstRowText{200 + kCorner, 45 + kCorner};
  constexpr Box kRowsArea{130 + kCorner, 36 + kCorner, 460 + kCorner, 500 + kCorner};
  const std::string before = Pixel(kBody.x, kBody.y);
  ASSERT_TRUE(ClickAt(kTodoTab));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kBody.x, kBody.y) != before; })) << Log();
  TurnPictureInFirstRunItem(kFirstRowText, kRowsArea, "note_todo_row");
}

}  // namespace
}  // namespace zettrapad
