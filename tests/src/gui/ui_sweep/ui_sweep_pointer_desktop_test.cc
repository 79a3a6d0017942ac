// The note window of the classic mode through the X server under a window
// manager (openbox): a right click on a to-do row or on a plain note's text
// opens its menu at once; a window dropped at a screen edge hides to its
// strip and comes back whole, the first time too; a window stored at an
// edge docks there again after a restart, and one stored past the bottom
// comes back with its header on the screen. The program's probe tells where
// the controls are.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kNoteWindow[] = "zettrapad_note_window_id*";
constexpr char kMainWindow[] = "zettrapad_main_window_id";

class UiSweepPointerTest : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  std::string ProgramLog() const override { return Log(); }

  // The program in the classic mode under openbox, its first start's guide
  // skipped and its note window drawn.
  void StartClassic() {
    if (window_manager_ <= 0 && !StartWindowManager()) GTEST_SKIP() << "openbox is not available";
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    ASSERT_NO_FATAL_FAILURE(SkipGuide());
    ASSERT_TRUE(WaitForDrawn(WaitForWindow(kNoteWindow)));
  }
  // The same in the main window's mode, its main window drawn.
  void StartMainWindowMode() {
    if (window_manager_ <= 0 && !StartWindowManager()) GTEST_SKIP() << "openbox is not available";
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    ASSERT_NO_FATAL_FAILURE(SkipGuide());
    ASSERT_TRUE(WaitForDrawn(WaitForWindow(kMainWindow)));
  }
  void SkipGuide() {
    ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
    // The probe starts with the kit's first event: the pointer's arrival.
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "1000", "20"}));
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "1010", "30"}));
    if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
  }
  // The note window's first control on the screen named |name| (any name
  // when empty) of |kind| whose text starts with |text|, once it shows one;
  // empty when it never does.
  Item ItemWithText(const std::string& kind, const std::string& text,
                    const std::string& name = {}) {
    Item found;
    WaitFor([&] {
      const Shown w = WaitForWindow(kNoteWindow);
      for (const Item& item : w.items) {
        // A rich edit's text is what it holds.
        const std::string& shown = item.kind == "TRichEdit" ? item.typed : item.text;
        if (item.kind == kind && shown.rfind(text, 0) == 0 && OnScreen(w, item) &&
            (name.empty() || item.name == name)) {
          found = item;
          return true;
        }
      }
      return false;
    });
    return found;
  }
  // The note of the tab whose caption starts with |caption| shown, and its
  // rich edit |name| with |text| in it; empty when it never shows.
  Item ShowTab(const std::string& caption, const std::string& name, const std::string& text) {
    const Item tab = ItemWithText("Label", caption, "label_name");
    EXPECT_GT(tab.w, 0) << "no tab " << caption;
    if (tab.w <= 0 || !HoverClick(tab.x + tab.w / 2, tab.y + tab.h / 2)) return {};
    const Item shown = ItemWithText("TRichEdit", text, name);
    EXPECT_GT(shown.w, 0) << caption << " shows no " << name << " \"" << text << "\"";
    return shown;
  }
  // The open menu that holds entry |entry|, waited for; empty when none opens.
  Shown MenuWith(const std::string& entry) {
    Shown menu;
    WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* open = Find(shown, "menu:" + entry);
      if (open && open->w > 0) menu = *open;
      return menu.w > 0;
    });
    return menu;
  }
  int OpenMenus() {
    int menus = 0;
    for (const Shown& w : Look()) menus += w.id.empty() && !w.items.empty();
    return menus;
  }
  // The note window and its body ("vbox_note") as the probe shows them,
  // once |holds| says they are as wanted; false when they never are.
  bool NoteWhen(const std::function<bool(const Shown&, const Item&)>& holds, Shown* note = nullptr,
                Item* body = nullptr) {
    Shown w;
    Item b;
    const bool held = WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* found = Find(shown, kNoteWindow);
      const Item* named = found ? found->Named("vbox_note") : nullptr;
      if (!named) return false;
      w = *found;
      b = *named;
      return holds(w, b);
    });
    if (note) *note = w;
    if (body) *body = b;
    return held;
  }
  // The note window dragged by its header's free part by |dx|, in steps as
  // a hand drags, and let go; the pointer then rests far from it.
  bool DragHeader(int dx, const Point& rest) {
    const Shown w = WaitForWindow(kNoteWindow, "box_header");
    const Item* header = w.Named("box_header");
    const Item* buttons = w.Named("bb_note_type");
    if (!header || !buttons) return false;
    const Point press{buttons->x + buttons->w + 16, header->y + header->h / 2};
    if (!Xdo({"mousemove", "--sync", std::to_string(press.x), std::to_string(press.y)}) ||
        !Xdo({"mousedown", "1"})) {
      return false;
    }
    for (int k = 1; k <= 6; ++k) {
      const int x = press.x + dx * k / 6;
      if (!Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(press.y + 2)})) {
        return false;
      }
      // openbox moves the window a moment after the pointer, and holds it
      // back a little at the screen's edges.
      WaitBriefly(
          [&] {
            const std::vector<Shown> shown = Look();
            const Shown* now = Find(shown, kNoteWindow);
            return now && std::abs(now->x - (w.x + x - press.x)) <= 2;
          },
          1);
    }
    return Xdo({"mouseup", "1"}) &&
           Xdo({"mousemove", "--sync", std::to_string(rest.x), std::to_string(rest.y)});
  }
  // The stored place of the combined window.
  Point StoredPlace() {
    const std::vector<std::string> rows =
        Rows("SELECT pos_left || ',' || pos_top FROM super_combined_v1 WHERE id=1");
    Point p{INT_MIN, INT_MIN};
    if (rows.size() == 1) std::sscanf(rows[0].c_str(), "%d,%d", &p.x, &p.y);
    return p;
  }
  // Back to no menu: Escape, or a click beside every window.
  void CloseMenus() {
    if (OpenMenus() == 0) return;
    Xdo({"key", "Escape"});
    int looks = 0;
    EXPECT_TRUE(WaitFor([&] {
      if (++looks % 40 == 0) ClickAt(1020, 764);
      return OpenMenus() == 0;
    })) << "a menu stays open";
  }
};

// A right click on a to-do row, before a left click on it and after one,
// and on a plain note's text before it was ever clicked, opens the menu
// the note's own tutorial promises, at the pointer.
TEST_F(UiSweepPointerTest, ARightClickOpensTheMenuOfARowOrOfTheText) {
  ASSERT_NO_FATAL_FAILURE(StartClassic());
  const struct Case {
    const char* name;
    const char* tab;  // the caption the tab starts with
    // The rich edit right-clicked, by its name and the start of its text.
    const char* editor;
    const char* text;
    bool left_click_first;
    const char* entry;  // an entry only the menu meant holds
  } cases[] = {
      {"todo_row", "待办", "re_content", "完成", false, "me_top"},
      {"todo_row_after_click", "待办", "re_content", "设定重复", true, "me_top"},
      {"plain_text", "普通", "re_content_for_normal_note", "", false, "bb_select_all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Item target = ShowTab(c.tab, c.editor, c.text);
    ASSERT_GT(target.w, 0);
    const Point at{target.x + std::min(60, target.w / 2), target.y + std::min(9, target.h / 2)};
    if (c.left_click_first) {
      ASSERT_TRUE(HoverClick(at.x, at.y));
      // The row is edited: its text has the focus.
      ASSERT_TRUE(WaitFor([&] {
        const std::vector<Shown> shown = Look();
        const Shown* w = Find(shown, kNoteWindow);
        return w && w->focus == "re_content";
      }));
    }
    ASSERT_TRUE(ClickAt(at, 3));
    const Shown menu = MenuWith(c.entry);
    if (menu.w <= 0) {
      ADD_FAILURE() << "no menu opened";
      continue;
    }
    Screenshot(std::string("pointer_right_click_") + c.name);
    const Item* entry = menu.Named(c.entry);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(OnScreen(menu, *entry));
    // Opened where the pointer was, or moved only as far as the screen asks.
    EXPECT_LE(std::abs(menu.x - at.x), menu.w + 8) << menu.x << " for " << at.x;
    EXPECT_LE(std::abs(menu.y - at.y), menu.h + 8) << menu.y << " for " << at.y;
    CloseMenus();
  }
}

// A click on an entry that opens a child menu opens that child and leaves
// its own menu open, whether the pointer rested on the entry first or the
// press came as the pointer arrived: the classic note window's "..." menu
// (更多, 移动到, 更多便签操作) and the main window's user menu (更多).
TEST_F(UiSweepPointerTest, AClickOnAnEntryWithAChildMenuOpensTheChild) {
  const struct Case {
    const char* name;
    bool main_window_mode;
    const char* entry;
    bool rest_first;  // the pointer rests on the entry before the press
    // The tab shown first, when not empty: a folder's tab has no 移动到.
    const char* tab = "";
  } cases[] = {
      {"more_rested", false, "bb_more", true},
      {"more_quick", false, "bb_more", false},
      {"move_rested", false, "bb_move", true, "普通"},
      {"move_quick", false, "bb_move", false, "普通"},
      {"note_more_quick", false, "bb_note_more", false, "普通"},
      {"user_more_rested", true, "bb_more", true},
      {"user_more_quick", true, "bb_more", false},
  };
  bool main_window_mode = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (started_.empty() || c.main_window_mode != main_window_mode) {
      if (!started_.empty()) {
        StopProgram(started_.back());
        std::erase(started_, started_.back());
      }
      main_window_mode = c.main_window_mode;
      if (main_window_mode) {
        ASSERT_NO_FATAL_FAILURE(StartMainWindowMode());
      } else {
        ASSERT_NO_FATAL_FAILURE(StartClassic());
      }
    }
    CloseMenus();
    if (*c.tab) {
      ASSERT_GT(ShowTab(c.tab, "re_content_for_normal_note", "").w, 0);
    }
    // The note window's header shows its buttons while the pointer is over it.
    if (main_window_mode) {
      ASSERT_TRUE(ClickNamed(kMainWindow, "bb_user"));
    } else {
      const Shown note = WaitForWindow(kNoteWindow, "box_header");
      const Item* header = note.Named("box_header");
      ASSERT_TRUE(header);
      ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(header->x + header->w / 2),
                       std::to_string(header->y + header->h / 2)}));
      ASSERT_TRUE(ClickNamed(kNoteWindow, "btn_main_menu"));
    }
    const Shown menu = MenuWith(c.entry);
    ASSERT_GT(menu.w, 0) << "the menu did not open";
    ASSERT_TRUE(WaitForDrawn(menu));
    const Item* entry = menu.Named(c.entry);
    ASSERT_TRUE(entry && OnScreen(menu, *entry));
    const Point at{entry->x + entry->w / 2, entry->y + entry->h / 2};
    ASSERT_TRUE(c.rest_first ? HoverClick(at.x, at.y) : ClickAt(at));
    // A move on the entry after the click: the look below comes after the
    // program took the release.
    ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(at.x + 3), std::to_string(at.y)}));
    EXPECT_TRUE(WaitFor([&] { return OpenMenus() == 2; }))
        << OpenMenus() << " menus are open after the click";
    EXPECT_TRUE(MenuWith(c.entry).w > 0) << "the entry's menu closed";
    Screenshot(std::string("pointer_child_menu_") + c.name);
  }
  CloseMenus();
}

// Dropped at the left edge, the window slides out to a 2-pixel strip of its
// body with the tab column beside it, as every later time, and the pointer
// on the strip brings it back with its body at the edge and no column off
// the screen.
TEST_F(UiSweepPointerTest, AWindowDroppedAtTheLeftEdgeHidesToItsStripTheFirstTime) {
  ASSERT_NO_FATAL_FAILURE(StartClassic());
  const Shown before = WaitForWindow(kNoteWindow);
  ASSERT_TRUE(DragHeader(-before.x - 60, {900, 600}));
  Shown note;
  Item body;
  EXPECT_TRUE(NoteWhen([](const Shown&, const Item& b) { return b.x + b.w == 2; }, &note, &body))
      << "the body ends at " << body.x + body.w;
  Screenshot("pointer_dock_left_hidden");
  const Item* tabs = note.Named("vbox_right_tab_panel");
  ASSERT_TRUE(tabs);
  EXPECT_TRUE(OnScreen(note, *tabs)) << "no tab column beside the strip";
  EXPECT_FALSE(note.Named("vbox_left_tab_panel")) << "the left column is still shown";

  ASSERT_TRUE(Xdo({"mousemove", "--sync", "1", std::to_string(body.y + body.h / 2)}));
  EXPECT_TRUE(NoteWhen([](const Shown&, const Item& b) { return b.x == 0; }, &note, &body))
      << "the body starts at " << body.x;
  Screenshot("pointer_dock_left_shown");
  // Nothing of the window but its transparent margin lies left of the body.
  EXPECT_GE(note.x, body.x - 12) << "the window starts at " << note.x;
  EXPECT_FALSE(note.Named("vbox_left_tab_panel")) << "a tab column lies off the screen";
}

// Hidden at the right edge, stored there, the window opens hidden there
// after a restart; stored past the bottom of a screen it nearly fills, it
// opens with its header on the screen, off the top edge where it would
// dock and slide away.
TEST_F(UiSweepPointerTest, AStoredPlaceComesBackDockedOrWithTheHeaderOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartClassic());
  const Shown before = WaitForWindow(kNoteWindow);
  ASSERT_TRUE(DragHeader(testsupport::kScreenWidth - before.x - before.w + 60, {500, 600}));
  Shown note;
  Item body;
  ASSERT_TRUE(NoteWhen([](const Shown&, const Item& b) { return b.x == 1022; }, &note, &body))
      << "the body starts at " << body.x;
  // The place is stored every two seconds.
  ASSERT_TRUE(WaitFor([&] { return StoredPlace().x == note.x; })) << StoredPlace().x;
  StopProgram(started_.front());
  ASSERT_NO_FATAL_FAILURE(StartClassic());
  EXPECT_TRUE(NoteWhen([](const Shown&, const Item& b) { return b.x == 1022; }, &note, &body))
      << "the body starts at " << body.x;
  Screenshot("pointer_dock_right_restarted");
  const Item* tabs = note.Named("vbox_left_tab_panel");
  EXPECT_TRUE(tabs && OnScreen(note, *tabs)) << "no tab column beside the strip";
  StopProgram(started_.front());

  // 758 of the screen's 768 pixels high, stored below it.
  ASSERT_TRUE(Exec("UPDATE super_combined_v1 SET pos_left = 200, pos_top = 800, pos_height = 758"));
  ASSERT_NO_FATAL_FAILURE(StartClassic());
  ASSERT_TRUE(NoteWhen([](const Shown& w, const Item&) { return w.h == 758; }, &note, &body));
  Screenshot("pointer_tall_note_restarted");
  const Item* header = note.Named("box_header");
  ASSERT_TRUE(header);
  EXPECT_GT(header->y, 0) << "the header touches the top edge";
  EXPECT_LE(header->y + header->h, testsupport::kScreenHeight);
  EXPECT_GT(note.y, 0) << "the window docks at the top edge";
}

}  // namespace
}  // namespace zettrapad
