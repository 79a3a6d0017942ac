// The main window under weston with XWayland, driven through weston's seat
// (weston's x11 backend nested in the test's X server): its menus open at
// their buttons, where the X server has them and where the screen shows
// them, and the keys reach them; the hot key hides the main window, which
// weston's window manager does not minimize, and a second start brings it
// back; a new to-do row typed before a menu opens over it is kept; the keys
// go back to the recycle bin after a question over it closed; a refused
// sign-in keeps the login window over the guide.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/src/app/note_place_fixture.h"
#include "tests/src/module/client/handshake_refuser.h"

namespace zettrapad {
namespace {

// The main window of a fresh start, as the kit counts it.
constexpr int kMainWidth = 1000;
// weston's background (Weston::Start), where no window is.
constexpr char kBackground[] = "46,94,78";

class XWaylandMainWindowTest : public NotePlaceDesktopTest {
 protected:
  // Main-window mode under weston after a first start made the data.
  void StartMainWindow() {
    StartOnceForDatabase();
    answer_offline_prompt_ = false;
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    if (std::string why; !StartWeston(&why)) GTEST_SKIP() << why;
    ASSERT_GT(StartProgram(), 0);
    ASSERT_TRUE(WaitFor([&] { return MainControl("bb_user").right > 0; })) << Log();
    ASSERT_TRUE(WaitFor([&] { return AtRest(MainWindow()); }))
        << "the main window never came to rest\n"
        << ScreenReport();
  }
  // The probe's main window; empty while it is not shown.
  ProbedWindow MainWindow() {
    for (ProbedWindow& w : ProbeWindows()) {
      if (w.box.right - w.box.left == kMainWidth) return w;
    }
    return {};
  }
  // weston maps a window in a frame at the screen's corner and moves the
  // frame to the window's place after (the program follows both moves): a
  // user aims at a window's controls once it came to rest, the X server
  // having it, frame moved, where the program says it is.
  bool AtRest(const ProbedWindow& window) {
    const Box& box = window.box;
    if (box.right <= box.left) return false;
    Spot place;
    const std::string id = NoteWindow(&place, box.right - box.left, box.bottom - box.top);
    if (id.empty() || !(place == Spot{box.left, box.top})) return false;
    const std::string tree = OnWindows("xwininfo -children -id " + id);
    const size_t parent = tree.find("Parent window id: ");
    if (parent == std::string::npos) return false;
    const std::string frame = tree.substr(parent + 18, tree.find(' ', parent + 18) - parent - 18);
    if (tree.compare(parent + 18 + frame.size(), 18, " (the root window)") == 0) return true;
    const std::string info = OnWindows("xwininfo -id " + frame);
    return info.find("Absolute upper-left X:  0\n") == std::string::npos ||
           info.find("Absolute upper-left Y:  0\n") == std::string::npos;
  }
  // The main window's control |name| as the probe shows it; empty while the
  // window is not shown.
  Box MainControl(const std::string& name) { return ControlIn(MainWindow(), name).box; }
  // The probe's window |id|; empty while it is not shown.
  ProbedWindow Shown(const std::string& id) {
    for (ProbedWindow& w : ProbeWindows()) {
      if (w.id == id) return w;
    }
    return {};
  }
  // The shown control |name| of |window|; empty when it has none.
  static ProbedControl ControlIn(const ProbedWindow& window, const std::string& name) {
    for (const ProbedControl& c : window.controls) {
      if (c.name == name && c.box.right > c.box.left) return c;
    }
    return {};
  }
  // Where the X server has the shown window of the program that is |width|
  // by |height|; empty when none is.
  Box OnServer(int width, int height) {
    Spot place;
    if (NoteWindow(&place, width, height).empty()) return {};
    return {place.x, place.y, place.x + width, place.y + height};
  }
};

// The menu a click on a button opens lies beside that button: its top at
// the button's bottom, or its bottom at the button's top, and across its
// column; the X server has it there, the screen shows it there (its white
// face), and Escape closes it.
TEST_F(XWaylandMainWindowTest, MenusOpenAtTheirButtons) {
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  if (IsSkipped()) return;
  const struct {
    const char* name;
    const char* button;
  } cases[] = {{"user", "bb_user"}, {"more", "bb_more"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Box button = MainControl(c.button);
    ASSERT_GT(button.right, button.left);
    ASSERT_TRUE(PointerAt(Centre(button)) && Click());
    std::vector<ProbedWindow> menus;
    ASSERT_TRUE(WaitFor([&] { return (menus = Menus()).size() == 1; })) << "no menu opened";
    const Box menu = menus[0].box;
    const int width = menu.right - menu.left, height = menu.bottom - menu.top;
    Box shown;
    ASSERT_TRUE(WaitFor([&] { return (shown = OnServer(width, height)).right > 0; }));
    EXPECT_EQ(Text({shown.left, shown.top}), Text({menu.left, menu.top}))
        << "the X server has the menu elsewhere";
    // The menu's shadow lies around its face.
    const Box face = menus[0].controls.empty()
                         ? menu
                         : Box{menu.left + 4, menu.top + 4, menu.right - 4, menu.bottom - 4};
    const bool below = std::abs(face.top - button.bottom) <= 8;
    const bool above = std::abs(face.bottom - button.top) <= 8;
    EXPECT_TRUE(below || above) << "menu " << Text({shown.left, shown.top}) << " to "
                                << Text({shown.right, shown.bottom}) << ", button "
                                << Text({button.left, button.top}) << " to "
                                << Text({button.right, button.bottom});
    EXPECT_TRUE(shown.left < button.right && shown.right > button.left)
        << "the menu is not across the button's column";
    EXPECT_TRUE(WaitFor([&] {
      return ShareOf({255, 255, 255}, face.left + 4, face.top + 8, 6, face.bottom - face.top - 16) >
             0.9;
    })) << "the screen does not show the menu there";
    Screenshot(std::string("xwayland_main_menu_") + c.name);
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] { return Menus().empty(); })) << "Escape left the menu open";
    EXPECT_TRUE(WaitFor([&] {
      return ShareOf({255, 255, 255}, face.left + 4, face.top + 8, 6, face.bottom - face.top - 16) <
             0.5;
    })) << "the screen still shows the closed menu";
  }
}

// A menu opened over a new to-do row being typed takes the focus from it,
// as on X: the row is kept before an entry of the menu can act.
TEST_F(XWaylandMainWindowTest, AMenuOpenedOverATypedRowKeepsTheRow) {
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  if (IsSkipped()) return;
  constexpr char kTyped[] = "row before menu";
  ASSERT_TRUE(PointerAt(Centre(MainControl("bb_create_item"))) && Click());
  // Typed once the new row shows its caret, as a user does: a busy machine
  // may take a while to make it.
  ASSERT_TRUE(WaitFor([&] {
    for (const ProbedWindow& w : ProbeWindows()) {
      if (w.box.right - w.box.left == kMainWidth && w.focus == "re_content") return true;
    }
    return false;
  })) << "the new row never took the keys";
  ASSERT_TRUE(Xdo({"type", "--delay", "40", kTyped}));
  ASSERT_TRUE(WaitFor([&] { return RowJournalled(kTyped); })) << "the keys went elsewhere";
  ASSERT_TRUE(PointerAt(Centre(MainControl("bb_more"))) && Click());
  ASSERT_TRUE(WaitFor([&] { return Menus().size() == 1; })) << "no menu opened";
  EXPECT_TRUE(WaitFor([&] { return RowKept(kTyped); })) << "the row was not kept";
  Screenshot("xwayland_main_menu_over_typed_row");
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Menus().empty(); }));
}

// The hot key hides the main window, which the screen then no longer shows;
// the hot key cannot show it again there (no X window has the focus), a
// second start does.
TEST_F(XWaylandMainWindowTest, TheHotKeyHidesTheMainWindowAndASecondStartShowsIt) {
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  if (IsSkipped()) return;
  const Box user = MainControl("bb_user");
  const Spot inside{user.left + 400, user.top + 300};
  // Away from the pointer, which the screen draws over it.
  const Spot look{inside.x + 60, inside.y + 60};
  ASSERT_NE(Pixel(look.x, look.y), kBackground);
  ASSERT_TRUE(PointerAt(inside) && Click());
  int presses = 0;
  EXPECT_TRUE(WaitFor([&] {
    if (presses++ % 40 == 0 && !Xdo({"key", "shift+alt+z"})) return false;
    return Pixel(look.x, look.y) == kBackground;
  })) << "the main window stays on the screen\n"
      << ScreenReport();
  Screenshot("xwayland_main_window_hidden_by_hot_key");
  const pid_t second = StartProgram();
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second), 0) << Log();
  std::erase(started_, second);
  EXPECT_TRUE(WaitFor([&] { return Pixel(look.x, look.y) != kBackground; }))
      << "the second start did not show the main window\n"
      << ScreenReport();
  Screenshot("xwayland_main_window_back_by_second_start");
}

// The question over the recycle bin closes and hands the keys back to the
// bin, whose Escape then closes it. (A guest's restore asks no question: it
// says that it needs a sign-in.)
TEST_F(XWaylandMainWindowTest, AfterAQuestionOverTheBinEscapeClosesTheBin) {
  StartOnceForDatabase();
  constexpr char kSnapshot[] =
      R"({"title":"周报","content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"本周完成\"}]}"})";
  for (const char* id : {"desk-1", "desk-2"}) {
    ASSERT_TRUE(Exec(std::string("INSERT INTO recycles_v1 (operation, object_details, state, "
                                 "recycle_id, operater, removed_at, recovered_at) VALUES "
                                 "('recycle_user_normal_note', '") +
                     kSnapshot + "', 'wait_recover', '" + id + "', '', 1700000000, 0)"));
  }
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  if (IsSkipped()) return;
  constexpr char kBin[] = "zettrapad_recycle_window_id";
  ASSERT_TRUE(PointerAt(Centre(MainControl("bb_recycle"))) && Click());
  ProbedWindow bin;
  ASSERT_TRUE(WaitFor([&] {
    return ControlIn(bin = Shown(kBin), "bb_delete").box.right > 0 && AtRest(bin);
  })) << Log();
  ASSERT_TRUE(PointerAt(Centre(ControlIn(bin, "bb_delete").box)) && Click());
  // The question: the one window of the program with a confirm button.
  Box confirm;
  ASSERT_TRUE(WaitFor([&] {
    for (const ProbedWindow& w : ProbeWindows()) {
      if (w.id != kBin && (confirm = ControlIn(w, "btn_confirm").box).right > 0) return AtRest(w);
    }
    return false;
  })) << "no question over the bin";
  Screenshot("xwayland_bin_question");
  ASSERT_TRUE(PointerAt(Centre(confirm)) && Click());
  ASSERT_TRUE(WaitFor([&] {
    return Rows("SELECT count(*) FROM recycles_v1 WHERE state='wait_recover'") ==
           std::vector<std::string>{"1"};
  })) << Log();
  // The question gone, the keys are the bin's.
  Spot place;
  std::string bin_window, active;
  EXPECT_TRUE(WaitFor([&] {
    bin_window = NoteWindow(&place, bin.box.right - bin.box.left, bin.box.bottom - bin.box.top);
    active = OnWindows("xdotool getactivewindow");
    while (!active.empty() && active.back() == '\n') active.pop_back();
    return !bin_window.empty() && active == bin_window;
  })) << active
      << " is active, not the bin " << bin_window << "\n"
      << ScreenReport();
  Screenshot("xwayland_bin_after_question");
  // The bin's title bar, which the main window does not have there.
  const Spot title{bin.box.left + 200, bin.box.top + 12};
  const std::string title_colour = Pixel(title.x, title.y);
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return Shown(kBin).id.empty(); })) << "Escape left the bin open";
  // weston fades a closed window out: the screen has let it go once the spot
  // holds still at another colour.
  std::string last;
  EXPECT_TRUE(WaitFor([&] {
    const std::string now = Pixel(title.x, title.y);
    const bool settled = now != title_colour && now == last;
    last = now;
    return settled;
  })) << "the screen still shows the bin";
  Screenshot("xwayland_bin_closed_by_escape");
}

// The guide over the main window, and the login window opened over it from
// the user menu: a sign-in the server refuses keeps the login window over
// the guide, its red line on the screen.
TEST_F(XWaylandMainWindowTest, ARefusedSignInStaysOverTheGuide) {
  StartOnceForDatabase();
  testing::HandshakeRefuser refuser;
  const std::string address = "https://127.0.0.1:" + std::to_string(refuser.port());
  const std::string ini = root_ + "/config/zettrapad/protected.ini";
  ASSERT_EQ(ReadText(ini).find("[service]"), std::string::npos) << ReadText(ini);
  std::ofstream(ini, std::ios::app) << "\n[service]\napi_base_address = " << address << "\n";
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  if (IsSkipped()) return;
  const auto control = [&](const std::string& id, const std::string& name) {
    return ControlIn(Shown(id), name);
  };
  const auto in_menu = [&](const std::string& name) {
    Box box;
    return WaitFor([&] { return (box = InMenus(Menus(), name)).right > 0; }) &&
           PointerAt(Centre(box)) && Click();
  };
  constexpr char kGuide[] = "zettrapad_use_guide_window_id";
  constexpr char kLogin[] = "zettrapad_login_window_id";
  if (Shown(kGuide).id.empty()) {
    ASSERT_TRUE(PointerAt(Centre(MainControl("bb_user"))) && Click());
    ASSERT_TRUE(in_menu("me_use_guide"));
  }
  ProbedWindow guide;
  ASSERT_TRUE(WaitFor([&] { return !(guide = Shown(kGuide)).id.empty() && AtRest(guide); }))
      << Log();
  // The user menu's header opens the login window for a guest; the user
  // button clicked at its left end, clear of the guide's shadow.
  const Box user = MainControl("bb_user");
  ASSERT_TRUE(PointerAt({user.left + 8, (user.top + user.bottom) / 2}) && Click());
  ASSERT_TRUE(in_menu("vbox_anonymous"));
  ProbedControl account;
  ASSERT_TRUE(WaitFor([&] {
    return !(account = control(kLogin, "re_username1")).name.empty() && AtRest(Shown(kLogin));
  })) << Log();
  ASSERT_TRUE(PointerAt(Centre(account.box)) && Click());
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "someone"}));
  ASSERT_TRUE(PointerAt(Centre(control(kLogin, "re_password").box)) && Click());
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "wrong-one"}));
  ASSERT_TRUE(Xdo({"key", "Return"}));
  ProbedControl line;
  ASSERT_TRUE(WaitFor([&] { return !(line = control(kLogin, "label_login_msg1")).text.empty(); }))
      << Log();
  // The red line where the guide lies too: the screen shows the login window there.
  const Box& at = line.box;
  ASSERT_TRUE(at.left < guide.box.right && at.right > guide.box.left && at.top < guide.box.bottom &&
              at.bottom > guide.box.top)
      << "the red line is beside the guide";
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<Rgb> pixels = Area(at.left, at.top, at.right - at.left, at.bottom - at.top);
    const auto red = std::count_if(pixels.begin(), pixels.end(), [](const Rgb& p) {
      return p.r > 180 && p.g < 140 && p.b < 140;
    });
    return !pixels.empty() && red * 50 > static_cast<long>(pixels.size());
  })) << "the screen does not show \""
      << line.text << "\"";
  Screenshot("xwayland_login_refused_over_the_guide");
}

}  // namespace
}  // namespace zettrapad
