// The program's note window on the desktops a user runs it on, for desktop
// tests: openbox on X, or weston's X window manager beside Wayland (XWayland;
// weston's x11 backend nested in the test's X server gives it a seat, so the
// X server's pointer and keyboard drive it). The program's probe
// (tests/support/ui_probe.cc) tells where its windows and controls are.
#pragma once

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/app/weston.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
// Unnamed as where the tests had it: a batch of test files is one unit.
namespace {

struct Spot {
  int x = INT_MIN;
  int y = INT_MIN;
  bool operator==(const Spot&) const = default;
};

inline std::string Text(const Spot& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Inside(int width, int height) const {
    return left >= 0 && top >= 0 && right <= width && bottom <= height && right > left;
  }
};

// What the program's probe (tests/support/ui_probe.cc) says of its windows.
struct ProbedControl {
  std::string name;
  Box box;
  std::string text;
};
struct ProbedWindow {
  std::string id;
  Box box;
  std::vector<ProbedControl> controls;  // depth first
  std::string focus;                    // the control with the keys
};
// Of the note window: its place, and its visible controls by name.
struct Probed {
  bool found = false;
  Spot place;
  std::map<std::string, Box> controls;
};

inline Box BoxOf(const std::string& field) {
  Box b;
  int w = 0, h = 0;
  std::sscanf(field.c_str(), "%d,%d,%d,%d", &b.left, &b.top, &w, &h);
  b.right = b.left + w;
  b.bottom = b.top + h;
  return b;
}

// The combined note window of a fresh start, at 100 %: its width.
constexpr int kNoteWidth = 470;
// The window id of a dragged tab's copy.
constexpr char kDragTabWindow[] = "zettrapad_drag_tab_window_id";

class NotePlaceDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    probe_ = root_ + "/probe";
    std::filesystem::create_directories(probe_);
  }
  void TearDown() override {
    ProgramDesktopTest::TearDown();
    setenv("DISPLAY", server_.display().c_str(), 1);
  }
  // A first start on the bare display makes the data and answers the offline
  // prompt for the next five days; the stored place is then |place|.
  void PrepareData(Spot place) {
    StartOnceForDatabase();
    answer_offline_prompt_ = false;
    ASSERT_TRUE(Exec("UPDATE super_combined_v1 SET pos_left = " + std::to_string(place.x) +
                     ", pos_top = " + std::to_string(place.y)));
  }
  // openbox, or weston with XWayland; false with |why| when it cannot run.
  bool StartDesktop(bool weston, std::string* why) {
    if (weston) return StartWeston(why);
    *why = "openbox or xprop is not available";
    return StartOpenbox();
  }
  bool StartOpenbox() {
    if (!StartWindowManager()) return false;
    windows_display_ = server_.display();
    return true;
  }
  // weston with XWayland nested in the test's server: the pointer stays the
  // server's, the windows are asked of XWayland's display.
  bool StartWeston(std::string* why) {
    if (!testsupport::HaveTool("weston") || !testsupport::HaveTool("Xwayland") ||
        !testsupport::HaveTool("xwininfo")) {
      *why = "weston, Xwayland or xwininfo is not available";
      return false;
    }
    if (!weston_.Start(root_, true, server_.display(), {server_.pid()})) {
      *why = weston_.MissingModule() ? "weston's x11 backend is missing" : weston_.Log();
      return false;
    }
    windows_display_ = weston_.x_display();
    on_weston_ = true;
    return PassCornerToCorner();
  }
  // weston's pointer moves by the X pointer's steps, clamped to its screen:
  // one pass from corner to corner puts both at the same place.
  bool PassCornerToCorner() {
    return Xdo({"mousemove", "--sync", "0", "0"}) &&
           Xdo({"mousemove", "--sync", std::to_string(testsupport::kScreenWidth - 1),
                std::to_string(testsupport::kScreenHeight - 1)});
  }
  // Where the windows' server has the pointer (XWayland has weston's).
  Spot PointerOnWindows() { return PointerIn(OnWindows("xdotool getmouselocation --shell")); }
  // Where the test's X server has the pointer.
  Spot PointerOnServer() { return PointerIn(ToolOutput("xdotool getmouselocation --shell")); }
  static Spot PointerIn(const std::string& shell) {
    auto value = [&](const char* key) {
      const size_t at = shell.find(key);
      return at == std::string::npos ? INT_MIN : std::atoi(shell.c_str() + at + strlen(key));
    };
    return {value("X="), value("Y=")};
  }
  // The pointer moved to |p| where a press there lands: on weston, once
  // XWayland has it there (a pass that weston did not follow, as when its
  // window was not taking the pointer yet, is made again now and then).
  bool PointerAt(const Spot& p) {
    if (!PointerTo(p)) return false;
    if (!on_weston_) return true;
    int looks = 0;
    return WaitFor([&] {
      if (PointerOnWindows() == p) return true;
      if (++looks % 20 == 0) PassCornerToCorner() && PointerTo(p);
      return false;
    });
  }
  // The program's open menus (windows with no id) as the probe shows them.
  std::vector<ProbedWindow> Menus() {
    std::vector<ProbedWindow> menus;
    for (ProbedWindow& w : ProbeWindows()) {
      if (w.id.empty() && !w.controls.empty()) menus.push_back(std::move(w));
    }
    return menus;
  }
  // Control |name| of the open menu that holds it; empty when none does.
  static Box InMenus(const std::vector<ProbedWindow>& menus, const std::string& name) {
    for (const ProbedWindow& w : menus) {
      for (const ProbedControl& c : w.controls) {
        if (c.name == name) return c.box;
      }
    }
    return {};
  }
  static Spot Centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }
  // A press and release where XWayland has the pointer.
  bool Click() { return Xdo({"click", "1"}); }
  // A new to-do row's typing |text| reached it: it is in the edit journal.
  bool RowJournalled(const std::string& text) {
    return !Rows(
                "SELECT type FROM misc_string WHERE type LIKE 'new_todo_row_edit_journal:%' AND "
                "value LIKE '%" +
                text + "%'")
                .empty();
  }
  // A to-do item |text| is stored.
  bool RowKept(const std::string& text) {
    return !Rows("SELECT body FROM user_todo_items WHERE delete_at=0 AND body LIKE '%" + text +
                 "%'")
                .empty();
  }
  // The X server's pointer moved to |p|.
  bool PointerTo(const Spot& p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
  }
  pid_t StartProgram(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> env = {"ZP_UI_PROBE=" + probe_, "NO_AT_BRIDGE=1"};
    env.insert(env.end(), extra.begin(), extra.end());
    if (!on_weston_) return StartOnDisplay(env);
    std::vector<std::string> weston_env = weston_.Environment();
    weston_env.push_back("XDG_CONFIG_HOME=" + root_ + "/config");
    weston_env.insert(weston_env.end(), env.begin(), env.end());
    return StartAndAnswer(weston_env);
  }
  std::string OnWindows(const std::string& command) {
    return ToolOutput("DISPLAY=" + windows_display_ + " " + command);
  }
  // Where the note window lies as the X server shows it (device pixels), and
  // its id; it is |width| wide (its height may be cut to a screen), and
  // |height| high unless that is 0.
  std::string NoteWindow(Spot* place, int width = kNoteWidth, int height = 0) {
    std::istringstream ids(OnWindows("xdotool search --onlyvisible --classname zettrapad"));
    for (std::string id; std::getline(ids, id);) {
      if (id.empty()) continue;
      const std::string info = OnWindows("xwininfo -id " + id);
      auto value = [&](const std::string& key) {
        const size_t at = info.find(key);
        return at == std::string::npos ? INT_MIN : std::atoi(info.c_str() + at + key.size());
      };
      if (value("Width:") == width && (height == 0 || value("Height:") == height)) {
        *place = {value("Absolute upper-left X:"), value("Absolute upper-left Y:")};
        return id;
      }
    }
    return std::string();
  }
  // What the X server has of the program's windows, shown or not: their map
  // states, places and sizes, parents and window manager states.
  std::string ScreenReport() {
    std::string out;
    std::istringstream ids(OnWindows("xdotool search --classname zettrapad"));
    for (std::string id; std::getline(ids, id);) {
      if (id.empty()) continue;
      out += OnWindows("xwininfo -id " + id) + OnWindows("xwininfo -children -id " + id) +
             OnWindows("xprop -id " + id + " WM_STATE _NET_WM_STATE _NET_FRAME_EXTENTS");
    }
    return out;
  }
  Spot ScreenPlace(int width = kNoteWidth) {
    Spot p;
    NoteWindow(&p, width);
    return p;
  }
  // The probe's look at the program's visible windows.
  std::vector<ProbedWindow> ProbeWindows() {
    std::vector<ProbedWindow> windows;
    const std::string dump = probe_ + "/windows.txt";
    std::error_code ignored;
    std::filesystem::remove(dump, ignored);
    { std::ofstream(probe_ + "/request") << "dump"; }
    if (!WaitFor([&] { return std::filesystem::exists(dump); })) return windows;
    std::istringstream in(ReadText(dump));
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      if (fields.size() > 4 && fields[0] == "W") {
        windows.push_back({fields[3], BoxOf(fields[4]), {}, fields.size() > 5 ? fields[5] : ""});
      } else if (!windows.empty() && fields.size() > 3 && fields[0] == "C") {
        windows.back().controls.push_back(
            {fields[2], BoxOf(fields[3]), fields.size() > 8 ? fields[8] : std::string()});
      }
    }
    return windows;
  }
  // The probe's look at the note window (|width| wide as the kit counts).
  Probed Probe(int width = kNoteWidth) {
    Probed probed;
    for (const ProbedWindow& w : ProbeWindows()) {
      if (probed.found || w.box.right - w.box.left != width) continue;
      probed.found = true;
      probed.place = {w.box.left, w.box.top};
      for (const ProbedControl& c : w.controls) probed.controls.emplace(c.name, c.box);
    }
    return probed;
  }
  // The combined window's stored place.
  Spot StoredPlace() {
    const std::vector<std::string> rows =
        Rows("SELECT pos_left || ',' || pos_top FROM super_combined_v1 WHERE id=1");
    Spot p;
    if (rows.size() == 1) std::sscanf(rows[0].c_str(), "%d,%d", &p.x, &p.y);
    return p;
  }
  // The program on weston or openbox, its note window shown at |start|,
  // where it was stored.
  // |extra| adds to its environment.
  void StartShown(const Spot& start, bool weston, Probed* probed,
                  const std::vector<std::string>& extra = {}) {
    PrepareData(start);
    if (std::string why; !StartDesktop(weston, &why)) GTEST_SKIP() << why;
    ASSERT_GT(StartProgram(extra), 0);
    ASSERT_TRUE(ShownAt(start, probed)) << Text(ScreenPlace()) << " " << Text(Probe().place) << "\n"
                                        << Log() << "\n"
                                        << ScreenReport();
  }
  // The shown window at |place| as the screen shows it and as the program
  // says; its controls laid out.
  bool ShownAt(const Spot& place, Probed* probed) {
    return WaitFor([&] {
      if (ScreenPlace() != place) return false;
      *probed = Probe();
      return probed->found && probed->place == place && probed->controls.count("box_header");
    });
  }

  std::string probe_;
  Weston weston_;
  bool on_weston_ = false;
  std::string windows_display_;
};

}  // namespace
}  // namespace zettrapad
