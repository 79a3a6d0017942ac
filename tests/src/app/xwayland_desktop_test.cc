// The classic mode's note window under weston with XWayland, driven through
// weston's seat as a user drives it there (weston's x11 backend nested in
// the test's X server): a click on a side tab shows its note; a click on an
// entry that opens a child menu opens that child and leaves its menu open;
// notes the hot key hid, which the hot key cannot show again there (no X
// window has the focus, so XWayland hears no key), come back by the tray
// icon's Activate and by a second start, and the first hide's balloon names
// the tray icon only where a tray shows it.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/app/desktop_services.h"
#include "tests/src/app/note_place_fixture.h"

namespace zettrapad {
namespace {

class XWaylandDesktopTest : public NotePlaceDesktopTest {
 protected:
  // How far right and down of where the X server has a window weston shows
  // it, found with the pointer put where XWayland has it at |p|, a spot of
  // that window; false when it never is there.
  bool OffsetOnScreen(const Spot& p, Spot* offset) {
    Spot screen = p;
    Spot last;
    int same = 0;
    // On a loaded machine looks still show where XWayland had the pointer
    // before a move: none counts until the pointer left that spot.
    Spot left = PointerOnServer() == screen ? Spot{} : PointerOnWindows();
    if (!PointerTo(screen)) return false;
    return WaitFor([&] {
      const Spot now = PointerOnWindows();
      if (now == left) return false;
      left = Spot{};
      if (now == p) {
        *offset = {screen.x - p.x, screen.y - p.y};
        return true;
      }
      // XWayland hears of a move a moment later: two alike looks tell where
      // the pointer landed.
      same = now == last ? same + 1 : 0;
      last = now;
      if (same >= 1 && now.x != INT_MIN) {
        screen = {screen.x + p.x - now.x, screen.y + p.y - now.y};
        same = 0;
        left = now;
        PointerTo(screen);
      }
      return false;
    });
  }
  // The note window's control |name| whose text starts with |text|, once
  // the probe shows it.
  Box NoteControl(const std::string& name, const std::string& text = {}) {
    Box found;
    WaitFor([&] {
      for (const ProbedWindow& w : ProbeWindows()) {
        if (w.box.right - w.box.left != kNoteWidth) continue;
        for (const ProbedControl& c : w.controls) {
          if (c.name == name && c.text.rfind(text, 0) == 0 && c.box.right > c.box.left) {
            found = c.box;
            return true;
          }
        }
      }
      return false;
    });
    return found;
  }
  // Back to no open menu: Escape, or a click on the note window's tab column
  // (weston gives XWayland no click on its own background).
  void CloseMenus() {
    if (Menus().empty()) return;
    Xdo({"key", "Escape"});
    const Box header = NoteControl("box_header");
    int looks = 0;
    EXPECT_TRUE(WaitFor([&] {
      if (++looks % 20 == 0 && PointerAt({header.left - 60, header.top + 380})) Click();
      return Menus().empty();
    })) << "a menu stays open";
  }
  // The note window shown where it was stored, as the screen shows it.
  bool NoteShown(const Spot& place) {
    return WaitFor([&] { return ScreenPlace() == place; });
  }
  // The hot key pressed in the note window, which a click gave the focus,
  // until the window is gone from the screen.
  bool HideByHotKey(const Spot& body) {
    if (!PointerAt(body) || !Click()) return false;
    int presses = 0;
    const bool hidden = WaitFor([&] {
      if (presses++ % 40 == 0 && !Xdo({"key", "shift+alt+z"})) return false;
      return ScreenPlace().x == INT_MIN;
    });
    // weston fades the window out: gone once its place shows the background.
    return hidden && WaitFor([&] { return Pixel(body.x + 60, body.y + 60) == "46,94,78"; });
  }
};

TEST_F(XWaylandDesktopTest, AClickOnAnEntryWithAChildMenuOpensTheChild) {
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, true, &probed));
  if (IsSkipped()) return;
  const struct Case {
    const char* name;
    const char* entry;
    bool rest_first;  // the pointer rests on the entry, its child open, first
  } cases[] = {
      {"more_rested", "bb_more", true},
      {"more_quick", "bb_more", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseMenus();
    // The header shows its buttons while the pointer is over it.
    ASSERT_TRUE(PointerAt(Centre(NoteControl("box_header"))));
    const Box button = NoteControl("btn_main_menu");
    ASSERT_GT(button.right, button.left);
    ASSERT_TRUE(PointerAt(Centre(button)) && Click());
    Box entry;
    ASSERT_TRUE(WaitFor([&] {
      entry = InMenus(Menus(), c.entry);
      return entry.right > entry.left;
    })) << "the menu did not open";
    const Spot at = Centre(entry);
    // The pointer goes where the entry is shown, as a user's hand does,
    // found by a rest on the account header (an entry with no child) first:
    // so a menu weston showed away from where the X server has it is
    // clicked where it shows.
    Spot offset;
    ASSERT_TRUE(OffsetOnScreen(Centre(InMenus(Menus(), "bb_header")), &offset));
    // The program places its menus there itself: weston shows one where the
    // X server has it.
    EXPECT_EQ(Text(offset), "0,0");
    const Spot shown{at.x + offset.x, at.y + offset.y};
    // Else the press comes as the pointer arrives, before any look.
    ASSERT_TRUE(PointerTo(shown));
    if (c.rest_first) {
      ASSERT_TRUE(WaitFor([&] { return PointerOnWindows() == at; }))
          << "the pointer rests at " << Text(PointerOnWindows()) << ", not on the entry at "
          << Text(at);
      ASSERT_TRUE(WaitFor([&] { return Menus().size() == 2; })) << "pointing opened no child";
    }
    ASSERT_TRUE(Click());
    // A move on the entry after the click: the looks below come after the
    // program took the release.
    ASSERT_TRUE(PointerTo({shown.x + 3, shown.y}));
    ASSERT_TRUE(WaitFor([&] { return PointerOnWindows() == Spot{at.x + 3, at.y}; }));
    std::vector<ProbedWindow> menus;
    EXPECT_TRUE(WaitFor([&] {
      menus = Menus();
      return menus.size() == 2;
    })) << menus.size()
        << " menus are open after the click";
    EXPECT_GT(InMenus(menus, c.entry).right, 0) << "the entry's menu closed";
    // The press ran no entry of the child (whose window would be open now).
    for (const ProbedWindow& w : ProbeWindows()) {
      EXPECT_TRUE(w.id.empty() || w.id.rfind("zettrapad_note_window_id", 0) == 0)
          << w.id << " opened";
    }
    Screenshot(std::string("xwayland_child_menu_") + c.name);
  }
  CloseMenus();
}

// A click on a side tab shows that tab's note: a still click, a hand's that
// moves a pixel or two between press and release, one that comes as the
// pointer arrives, and one that leaves a new to-do row typed in, which is
// kept.
TEST_F(XWaylandDesktopTest, AClickOnASideTabShowsItsNote) {
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, true, &probed));
  if (IsSkipped()) return;
  enum class Way { kStill, kMoving, kArriving, kFromNewRow };
  const struct {
    const char* name;
    const char* tab;   // the side tab's name as it starts
    const char* note;  // the shown note's name in the window's foot
    Way way;
  } cases[] = {
      {"still", "待办wi", "待办windows", Way::kStill},
      {"moving", "时间轴", "时间轴", Way::kMoving},
      {"arriving", "普通便", "普通便签", Way::kArriving},
      {"from_new_row", "收集", "收集箱", Way::kFromNewRow},
  };
  constexpr char kTyped[] = "c2 plus item";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.way == Way::kFromNewRow) {
      ASSERT_TRUE(PointerAt(Centre(NoteControl("label_name", "待办wi"))) && Click());
      ASSERT_GT(NoteControl("label_name_for_tail", "待办windows").right, 0);
      ASSERT_TRUE(PointerAt(Centre(NoteControl("btn_create_item"))) && Click());
      ASSERT_TRUE(Xdo({"type", "--delay", "40", kTyped}));
      // The keys reached the row: its typing is in the edit journal.
      ASSERT_TRUE(WaitFor([&] { return RowJournalled(kTyped); })) << "the keys went elsewhere";
    }
    const Box tab = NoteControl("label_name", c.tab);
    ASSERT_GT(tab.right, tab.left);
    const Spot at = Centre(tab);
    switch (c.way) {
      case Way::kMoving:
        ASSERT_TRUE(PointerAt(at) && Xdo({"mousedown", "1"}));
        ASSERT_TRUE(PointerTo({at.x + 2, at.y + 1}) && Xdo({"mouseup", "1"}));
        break;
      case Way::kArriving:
        ASSERT_TRUE(PointerTo(at) && Click());
        break;
      case Way::kStill:
      case Way::kFromNewRow:
        ASSERT_TRUE(PointerAt(at) && Click());
        break;
    }
    EXPECT_GT(NoteControl("label_name_for_tail", c.note).right, 0) << "the tab's note is not shown";
    Screenshot(std::string("xwayland_side_tab_") + c.name);
  }
  EXPECT_TRUE(WaitFor([&] { return RowKept(kTyped); })) << "the new row was not kept";
}

// The notes the hot key hid come back by the tray icon's Activate, as a
// panel's click sends it, and by a second start, which ends at once.
TEST_F(XWaylandDesktopTest, NotesTheHotKeyHidComeBackByTheTrayIconAndBySecondStart) {
  // The panel's watcher on the bus of the notification service, which
  // shows the first hide's balloon.
  NotificationServer notices;
  if (!notices.Start(root_)) GTEST_SKIP() << "dbus-daemon is not available";
  const std::string address = notices.Environment().substr(notices.Environment().find('=') + 1);
  StatusNotifierWatcher watcher;
  ASSERT_TRUE(watcher.Start(address));
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, true, &probed, {notices.Environment()}));
  if (IsSkipped()) return;
  ASSERT_TRUE(WaitFor([&] { return !watcher.Item().empty(); })) << Log();
  const Box header = probed.controls["box_header"];
  const Spot body{header.left + 120, header.bottom + 200};

  ASSERT_TRUE(HideByHotKey(body)) << Log();
  EXPECT_TRUE(WaitFor([&] {
    return notices.Has(
        "便签已隐藏。在这个桌面上快捷键不能再显示它们：请点击托盘图标，或再次启动ZettraPad。");
  })) << ::testing::PrintToString(notices.Bodies());
  Screenshot("xwayland_hidden_by_hot_key");
  ASSERT_TRUE(watcher.Call("Activate", 1000, 10));
  EXPECT_TRUE(NoteShown(start)) << Text(ScreenPlace()) << "\n" << Log() << "\n" << ScreenReport();
  Screenshot("xwayland_back_by_tray_icon");

  ASSERT_TRUE(HideByHotKey(body)) << Log();
  const pid_t second = StartProgram({notices.Environment()});
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 0) << Log();
  std::erase(started_, second);
  EXPECT_TRUE(NoteShown(start)) << Text(ScreenPlace()) << "\n" << Log() << "\n" << ScreenReport();
  Screenshot("xwayland_back_by_second_start");
}

// Where no tray shows the icon (no StatusNotifierItem watcher, no X11 tray),
// the balloon of the first hide names only what brings the notes back there:
// a second start.
TEST_F(XWaylandDesktopTest, TheHideBalloonWithNoTrayNamesOnlyASecondStart) {
  NotificationServer notices;
  ASSERT_TRUE(notices.Start(root_));
  const Spot start{100, 40};
  Probed probed;
  ASSERT_NO_FATAL_FAILURE(StartShown(start, true, &probed, {notices.Environment()}));
  if (IsSkipped()) return;
  const Box header = probed.controls["box_header"];
  ASSERT_TRUE(HideByHotKey({header.left + 120, header.bottom + 200})) << Log();
  EXPECT_TRUE(WaitFor([&] {
    return notices.Has("便签已隐藏。在这个桌面上快捷键不能再显示它们：请再次启动ZettraPad。");
  })) << ::testing::PrintToString(notices.Bodies());
  for (const std::string& body : notices.Bodies()) {
    EXPECT_EQ(body.find("托盘"), std::string::npos) << body;
  }
  Screenshot("xwayland_hidden_with_no_tray");
  const pid_t second = StartProgram({notices.Environment()});
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 0) << Log();
  std::erase(started_, second);
  EXPECT_TRUE(NoteShown(start)) << Text(ScreenPlace()) << "\n" << Log() << "\n" << ScreenReport();
}

}  // namespace
}  // namespace zettrapad
