// Where the pointer opens menus in the note window of the classic mode,
// through the X server under a window manager: a right click on a to-do row
// or on a plain note's text opens its menu at once, and a click on an entry
// that leads to a child menu opens that menu and leaves the first one open.
// The program's probe tells where the controls are.
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kNoteWindow[] = "zettrapad_note_window_id*";

class UiSweepPointerTest : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  std::string ProgramLog() const override { return Log(); }

  // The program in the classic mode under openbox, its first start's guide
  // skipped and its note window drawn.
  void StartClassic() {
    if (!StartWindowManager()) GTEST_SKIP() << "openbox is not available";
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
    // The probe starts with the kit's first event: the pointer's arrival.
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "1000", "20"}));
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "1010", "30"}));
    if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
    ASSERT_TRUE(WaitForDrawn(WaitForWindow(kNoteWindow)));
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

}  // namespace
}  // namespace zettrapad
