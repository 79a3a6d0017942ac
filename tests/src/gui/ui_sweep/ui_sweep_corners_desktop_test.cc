// Corners of the guest's windows the sweep's tables do not look at, through
// the X server: what a long note's editor draws at its edge, resting and
// editing; the settings window's entries under the arrow keys; where a to-do
// item's detail pop-up opens; a picture whose file is gone. The program's
// probe tells where the controls are.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kCornersMain[] = "zettrapad_main_window_id";

class UiSweepCornersTest : public UiSweepGuestFixture {
 protected:
  void SetUp() override {
    UiSweepGuestFixture::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  }
  // The kit's scroll thumb (#909090 at half opacity) over |under|.
  static bool IsThumb(const Rgb& shown, const Rgb& under) {
    const auto near = [](int v, int u) { return std::abs(v - (u + 0x90) / 2) <= 12; };
    return near(shown.r, under.r) && near(shown.g, under.g) && near(shown.b, under.b);
  }
  // Pixels of the column |x| from |y| down |h| that show the thumb over the
  // colour |under|.
  int ThumbPixels(int x, int y, int h, const Rgb& under) {
    int count = 0;
    for (const Rgb& p : Area(x, y, 1, h)) count += IsThumb(p, under) && !p.Near(under, 12);
    return count;
  }
};

// A plain note longer than its editor in the main window shows its scroll
// bar whether the editor has the focus or not, as the note window's does.
TEST_F(UiSweepCornersTest, ALongNoteInTheMainWindowShowsItsScrollBarRestingAndEditing) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kCornersMain, "ob_note_type_normal"));
  const size_t notes = Rows("SELECT 1 FROM user_normal_notes WHERE delete_at=0").size();
  ASSERT_TRUE(ClickNamed(kCornersMain, "bb_create_note"));
  ASSERT_TRUE(WaitFor([&] {
    return Rows("SELECT 1 FROM user_normal_notes WHERE delete_at=0").size() == notes + 1;
  }));
  // The new note's empty editor, chosen and drawn.
  Item editor;
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kCornersMain, "re_content");
    const Item* found = main.Named("re_content");
    if (!found || !found->typed.empty() || !WaitForDrawn(main)) return false;
    editor = *found;
    return true;
  }));
  const int bar_x = editor.x + editor.w - 2;
  const std::vector<Rgb> empty = Area(bar_x, editor.y, 1, editor.h);
  ASSERT_FALSE(empty.empty());
  const Rgb under = empty[empty.size() / 2];

  std::string lines;
  for (int line = 1; line <= 45; ++line) lines += "line " + std::to_string(line) + "\n";
  ASSERT_TRUE(testsupport::RunTool(
      {"sh", "-c",
       "printf '" + lines + "' | DISPLAY=" + server_.display() + " xclip -selection clipboard"}));
  ASSERT_TRUE(ClickAt(editor.x + editor.w / 2, editor.y + 10));
  ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kCornersMain, "re_content");
    const Item* shown = main.Named("re_content");
    return shown && shown->typed.find("line 45") != std::string::npos;
  }));
  EXPECT_TRUE(WaitFor([&] { return ThumbPixels(bar_x, editor.y, editor.h, under) >= 20; }))
      << "no scroll bar while editing";
  Screenshot("corners_long_note_editing");

  // Escape leaves the editor, which stores the text and rests.
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Shown> shown = Look();
    const Shown* main = Find(shown, kCornersMain);
    return main && main->focus != "re_content";
  }));
  EXPECT_TRUE(WaitFor([&] { return ThumbPixels(bar_x, editor.y, editor.h, under) >= 20; }))
      << "no scroll bar at rest";
  Screenshot("corners_long_note_resting");
}

// Up and Down move between the settings window's entries, each showing its
// page as a click does.
TEST_F(UiSweepCornersTest, UpAndDownMoveBetweenTheSettingsEntries) {
  constexpr char kSetting[] = "zettrapad_setting_window_id";
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kCornersMain, "bb_user") && ClickNamed("menu:me_setting", "me_setting"));
  ASSERT_TRUE(ClickNamed(kSetting, "opt_base"));
  // The names of the controls the window shows, once |focus| has the focus.
  const auto shown_with_focus = [&](const std::string& focus) {
    std::set<std::string> names;
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, kSetting);
      if (!w || w->focus != focus) return false;
      names.clear();
      for (const Item& item : w->items) names.insert(item.name);
      return true;
    })) << "the focus never came to "
        << focus;
    return names;
  };
  const std::set<std::string> base = shown_with_focus("opt_base");
  ASSERT_TRUE(Xdo({"key", "Down"}));
  const std::set<std::string> todo = shown_with_focus("opt_todo");
  EXPECT_NE(todo, base) << "Down left the general page shown";
  Screenshot("corners_setting_down");
  ASSERT_TRUE(Xdo({"key", "Up"}));
  EXPECT_EQ(shown_with_focus("opt_base"), base) << "Up did not bring the general page back";
}

// A click on a to-do row's description opens the item's details beside that
// line, leaving it in view: below it, or above it where the screen has no
// room below, and wholly on the screen.
TEST_F(UiSweepCornersTest, TheToDoDetailPopUpOpensBesideTheLineThatOpenedIt) {
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  {
    // The first-run to-do note's first open item reminds on a day to come:
    // its row describes that.
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(RemindFirstOpenToDoItemIn2030(db));
    db.Close();
  }
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  constexpr char kPopUp[] = "menu:hbox_remind_brief_info";
  ASSERT_TRUE(ClickNamed(kCornersMain, "ob_note_type_todo"));
  Item note;
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kCornersMain);
    for (const Item& item : main.items) {
      if (item.kind == "Label" && item.text.rfind("待办windows", 0) == 0) note = item;
    }
    return note.w > 0;
  }));
  ASSERT_TRUE(ClickAt(note.x + note.w / 2, note.y + note.h / 2));
  // The description line of the first row that shows one, once shown.
  const auto line_of = [&](Item* line) {
    return WaitFor([&] {
      const Shown main = WaitForWindow(kCornersMain);
      const Item* found = main.Named("hbox_description_info");
      if (found) *line = *found;
      return found != nullptr;
    });
  };
  Item line;
  ASSERT_TRUE(line_of(&line));
  struct Case {
    const char* name;
    int line_bottom;  // where the main window is moved to put the line's bottom; 0: left
    bool above;
  };
  const Case cases[] = {
      {"room below", 0, false},
      {"at the screen's bottom", 768 - 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.line_bottom > 0) {
      const Shown main = WaitForWindow(kCornersMain);
      const int y = main.y + c.line_bottom - (line.y + line.h);
      ASSERT_TRUE(Xdo({"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                       std::to_string(main.x), std::to_string(y)}));
      ASSERT_TRUE(WaitFor([&] { return WaitForWindow(kCornersMain).y == y; }));
      ASSERT_TRUE(line_of(&line));
      ASSERT_EQ(line.y + line.h, c.line_bottom);
    }
    ASSERT_TRUE(WaitForDrawn(WaitForWindow(kCornersMain)));
    ASSERT_TRUE(HoverClick(line.x + line.w / 2, line.y + line.h / 2));
    const Shown pop_up = WaitForWindow(kPopUp);
    ASSERT_FALSE(pop_up.items.empty()) << "no detail pop-up";
    ASSERT_TRUE(WaitForDrawn(pop_up));
    // What the pop-up draws: its controls, inside the shadow around them.
    int top = 1 << 20, bottom = -(1 << 20), left = 1 << 20, right = -(1 << 20);
    for (const Item& item : pop_up.items) {
      if (item.w <= 0 || item.h <= 0) continue;
      top = std::min(top, item.y);
      bottom = std::max(bottom, item.y + item.h);
      left = std::min(left, item.x);
      right = std::max(right, item.x + item.w);
    }
    Screenshot(std::string("corners_todo_detail_") + (c.above ? "above" : "below"));
    const std::string where = "the pop-up's content " + std::to_string(left) + "," +
                              std::to_string(top) + " to " + std::to_string(right) + "," +
                              std::to_string(bottom) + ", the line " + std::to_string(line.y) +
                              " to " + std::to_string(line.y + line.h);
    if (c.above) {
      EXPECT_LE(bottom, line.y) << where;
      EXPECT_GE(bottom, line.y - 16) << where;
    } else {
      EXPECT_GE(top, line.y + line.h) << where;
      EXPECT_LE(top, line.y + line.h + 16) << where;
    }
    EXPECT_TRUE(left >= 0 && top >= 0 && right <= 1024 && bottom <= 768) << where;
    Leave(kPopUp, nullptr);
  }
}

// A home whose notes are numbered up to 99: the next new note is named on
// from it, "命名100", where the number went back to 01 and named it like the
// first, still live.
TEST_F(UiSweepCornersTest, TheNoteAfterTheNinetyNinthIsNamedOnFromIt) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    for (const char* title : {"命名01", "命名99"}) {
      ASSERT_TRUE(InsertNoteShownAlone(db, "user_normal_notes", std::string("numbered-") + title,
                                       title, 0, 0));
    }
  }
  const auto shows = [&](const std::string& text) {
    const Shown w = WaitForWindow(kCornersMain);
    return std::any_of(w.items.begin(), w.items.end(),
                       [&](const Item& item) { return item.text == text; });
  };
  ASSERT_TRUE(ClickNamed(kCornersMain, "ob_note_type_all"));
  ASSERT_TRUE(ClickNamed(kCornersMain, "bb_create_note"));
  ASSERT_TRUE(ClickNamed("menu:me_normal_note", "me_normal_note"));
  EXPECT_TRUE(WaitFor([&] { return shows("命名100"); })) << Log();
  Screenshot("corners_named_on_past_99");
}

// A note naming a picture whose file is gone, opened after a restart: the
// picture's box says so in words, and the log names the file.
TEST_F(UiSweepCornersTest, APictureWhoseFileIsGoneSaysSoAndTheLogNamesIt) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  StopProgram(started_.back());
  ASSERT_TRUE(
      Exec("UPDATE user_normal_notes SET body='{\"version\":\"101\",\"content\":["
           "{\"type\":0,\"text\":\"Before the picture\"},"
           "{\"type\":1,\"filepath\":\"gone_picture.png\"}]}' WHERE title LIKE '普通便签%'"));
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kCornersMain, "ob_note_type_normal"));
  ASSERT_TRUE(ClickText(kCornersMain, "普通便签"));
  Item editor;
  ASSERT_TRUE(WaitFor([&] {
    const Shown main = WaitForWindow(kCornersMain, "re_content");
    const Item* found = main.Named("re_content");
    if (!found || found->typed.find("Before the picture") == std::string::npos ||
        !WaitForDrawn(main)) {
      return false;
    }
    editor = *found;
    return true;
  })) << Log();
  // The placeholder's fill (#E6E6E6) in the editor, and the words inside it.
  const Rgb fill{230, 230, 230};
  int left = editor.x + editor.w, top = editor.y + editor.h, right = -1, bottom = -1;
  int words = 0;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Rgb> pixels = Area(editor.x, editor.y, editor.w, editor.h);
    if (pixels.empty()) return false;
    for (int y = 0; y < editor.h; ++y) {
      for (int x = 0; x < editor.w; ++x) {
        if (!pixels[y * editor.w + x].Near(fill, 2)) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return false;
    words = 0;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) words += pixels[y * editor.w + x].r < 160;
    }
    return true;
  })) << "no placeholder in the editor";
  Screenshot("corners_picture_gone");
  EXPECT_GE(right - left + 1, 100) << "a box the words fit in";
  EXPECT_GE(words, 40) << "the box says nothing";
  const std::string log = Log();
  const size_t line = log.find("图片文件不存在: ");
  ASSERT_NE(line, std::string::npos) << "no line names the file";
  EXPECT_NE(log.substr(line, log.find('\n', line) - line).find("gone_picture.png"),
            std::string::npos);
}

}  // namespace
}  // namespace zettrapad
