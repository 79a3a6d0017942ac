// The sweep of the program's windows through the X server, over either
// desktop fixture (a guest's program or a signed-in one): each window of a
// test's table is opened as a user opens it, and then
//  - every visible picture control differs from the pixels beneath it,
//  - every caption fits its box (the kit's own measure),
//  - every control with a click handler, clicked at its centre, runs it
//    (the test build's probe counts the handlers and keeps them from acting),
//  - Tab moves the focus as the window pairs its fields.
// The program's probe (tests/support/ui_probe.cc) reports the kit's geometry:
// the program swept is started with ZP_UI_PROBE set to probe_.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace ui_sweep {

struct Item {
  std::string kind, name;
  int x = 0, y = 0, w = 0, h = 0;
  bool clickable = false, picture = false;
  std::string fits;
  int clicks = 0;
  std::string text;
  std::string typed;  // an editor's content
  bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct Shown {
  std::string id, kind, focus;
  std::string native;  // the backend's handle: a menu has no window id
  // The desktop theme's accent, the focus mark's colour.
  int accent_r = 0, accent_g = 0, accent_b = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<Item> items;
  const Item* Named(const std::string& name) const {
    for (const Item& item : items) {
      if (item.name == name) return &item;
    }
    return nullptr;
  }
};

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) out.push_back(field);
  return out;
}

inline void ParseRect(const std::string& text, int* x, int* y, int* w, int* h) {
  std::sscanf(text.c_str(), "%d,%d,%d,%d", x, y, w, h);
}

// The name of a day box of |w|'s month view that a user sees free: a day
// of the shown month (no fade over it), not today (the first start fills
// today with its tutorial items, drawn perhaps after the boxes), with no
// item row and no more button in it. Empty when no box is free.
inline std::string FreeMonthDay(const Shown& w) {
  for (const Item& box : w.items) {
    if (box.name.rfind("box_month_day", 0) != 0 || box.w <= 0) continue;
    const bool taken = std::any_of(w.items.begin(), w.items.end(), [&](const Item& item) {
      return (item.name == "control_mark_fade" || item.name == "hbox_today" ||
              item.name == "lce_calendar_item" || item.name == "bb_more_calendar_date_more") &&
             item.w > 0 && box.Holds(item.x + item.w / 2, item.y + item.h / 2);
    });
    if (!taken) return box.name;
  }
  return {};
}

}  // namespace ui_sweep

// |Base| is ProgramDesktopTest or a fixture over it; ProgramLog() names the
// log of the program swept.
template <class Base>
class UiSweepFixture : public Base {
 protected:
  using Item = ui_sweep::Item;
  using Shown = ui_sweep::Shown;

  void SetUp() override {
    Base::SetUp();
    if (this->IsSkipped()) return;
    if (!testsupport::HaveTool("import")) GTEST_SKIP() << "ImageMagick is not available";
    probe_ = this->root_ + "/probe";
    std::filesystem::create_directories(probe_);
  }
  virtual std::string ProgramLog() const = 0;

  // How often the probe's dump |dump| says window |id| was drawn on the screen;
  // |field| 1 names it by its native handle instead.
  static int DrawsOf(const std::string& dump, const std::string& id, size_t field = 3) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = ui_sweep::Fields(line);
      if (f.size() > 6 && f[0] == "W" && f[field] == id) return std::atoi(f[6].c_str());
    }
    return 0;
  }

  // A window of the table: how a user opens it from the main window and
  // leaves it again, and the Tab pairs its fields make.
  struct Row {
    const char* name;
    // The window's id, or "menu:" and a control only that menu holds.
    const char* key;
    std::function<bool()> open;  // nullptr: not opened by the sweep, why_not says why
    const char* why_not;
    std::vector<std::pair<const char*, const char*>> tab_pairs;
    // Labels whose caption is cut on purpose, and why.
    std::vector<const char*> cut_by_design = {};
    const char* why_cut = "";
    // Clickable controls whose centre a child covers on purpose, and why.
    std::vector<const char*> covered = {};
    const char* why_covered = "";
  };

  // What the program shows now, from its probe.
  std::vector<Shown> Look() {
    const std::string dump = probe_ + "/windows.txt";
    std::error_code ignored;
    std::filesystem::remove(dump, ignored);
    { std::ofstream(probe_ + "/request") << "dump"; }
    // The probe polls on the program's UI loop, which a loaded machine runs late.
    if (!this->WaitFor([&] { return std::filesystem::exists(dump); })) return {};
    std::vector<Shown> shown;
    std::istringstream in(ReadText(dump));
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = ui_sweep::Fields(line);
      if (f.size() >= 5 && f[0] == "W") {
        Shown w;
        w.native = f[1];
        w.kind = f[2];
        w.id = f[3];
        ui_sweep::ParseRect(f[4], &w.x, &w.y, &w.w, &w.h);
        w.focus = f.size() > 5 ? f[5] : "";
        if (f.size() > 7) {
          const unsigned long accent = std::strtoul(f[7].c_str(), nullptr, 16);
          w.accent_r = static_cast<int>(accent >> 16 & 0xFF);
          w.accent_g = static_cast<int>(accent >> 8 & 0xFF);
          w.accent_b = static_cast<int>(accent & 0xFF);
        }
        shown.push_back(w);
      } else if (f.size() >= 8 && f[0] == "C" && !shown.empty()) {
        Item item;
        item.kind = f[1];
        item.name = f[2];
        ui_sweep::ParseRect(f[3], &item.x, &item.y, &item.w, &item.h);
        item.clickable = f[4] == "1";
        item.picture = f[5] == "1";
        item.fits = f[6];
        item.clicks = std::atoi(f[7].c_str());
        item.text = f.size() > 8 ? f[8] : "";
        item.typed = f.size() > 9 ? f[9] : "";
        shown.back().items.push_back(item);
      }
    }
    return shown;
  }
  // The first window of |key| that shows control |holding|, when named.
  static const Shown* Find(const std::vector<Shown>& shown, const std::string& key,
                           const std::string& holding = {}) {
    const bool menu = key.rfind("menu:", 0) == 0;
    // A key ending in '*' names the windows whose id starts so.
    const bool prefix = !key.empty() && key.back() == '*';
    const std::string stem = prefix ? key.substr(0, key.size() - 1) : key;
    for (const Shown& w : shown) {
      // A menu has no window id: the main window's tail has a "bb_move" too.
      if (menu     ? w.id.empty() && w.Named(key.substr(5)) != nullptr
          : prefix ? w.id.rfind(stem, 0) == 0
                   : w.id == key) {
        if (holding.empty() || w.Named(holding)) return &w;
      }
    }
    return nullptr;
  }
  // Waits for window |key| to show its controls, as long as the program
  // works on it (a window just made is listed before they are laid out); a
  // copy of it, empty when it never did.
  Shown WaitForWindow(const std::string& key, const std::string& holding = {}) {
    Shown found;
    this->WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, key, holding);
      if (w && !w->items.empty()) found = *w;
      return !found.items.empty();
    });
    return found;
  }
  // A free day box of window |key|'s month view, waited for; empty when
  // none shows.
  std::string WaitForFreeMonthDay(const std::string& key) {
    std::string day;
    this->WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, key);
      day = w ? ui_sweep::FreeMonthDay(*w) : std::string();
      return !day.empty();
    });
    return day;
  }
  // Whether window |w| was drawn on the screen, waited for: drawn, so mapped.
  // Under load the kit lists a window before the X server maps it, and a
  // control takes a press only after the pointer entered it there; a click
  // before went to what lay beneath (a menu's entry, say, to the list).
  bool WaitForDrawn(const Shown& w) {
    const bool by_id = !w.id.empty();
    const std::string& key = by_id ? w.id : w.native;
    return !key.empty() && this->WaitFor([&] {
      Look();
      return DrawsOf(ReadText(probe_ + "/windows.txt"), key, by_id ? 3 : 1) > 0;
    });
  }
  // The program started on the data as it lies, up to its window |key|
  // holding |holding| drawn (a start that fails shows that window alone); a
  // copy of it, empty when it never showed.
  Shown StartAndSeeWindow(const std::string& key, const std::string& holding) {
    this->answer_offline_prompt_ = false;
    EXPECT_GT(this->StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    EXPECT_TRUE(this->WaitFor([&] { return this->ShownWindowCount() > 0; })) << this->Log();
    // The probe starts with the kit's first event: the pointer's arrival.
    this->Xdo({"mousemove", "--sync", "700", "400"});
    this->Xdo({"mousemove", "--sync", "710", "410"});
    Shown w = WaitForWindow(key, holding);
    EXPECT_FALSE(w.items.empty()) << this->Log();
    if (!w.items.empty()) {
      EXPECT_TRUE(WaitForDrawn(w));
    }
    return w;
  }
  // A click on the middle of the first control of |kind| in window |key|:
  // the rows of lists and trees have no names.
  bool ClickFirstOfKind(const std::string& key, const std::string& kind, int button = 1) {
    const Shown w = WaitForWindow(key);
    WaitForDrawn(w);
    for (const Item& item : w.items) {
      if (item.kind == kind) {
        return ProgramDesktopTest::ClickAt(item.x + item.w / 2, item.y + item.h / 2, button);
      }
    }
    ADD_FAILURE() << "no " << kind << " is shown in " << key;
    return false;
  }
  // The centre of control |name| of window |key| once the window is drawn;
  // false, with a failure, when it is not shown.
  bool CentreOfNamed(const std::string& key, const std::string& name, int* x, int* y) {
    const Shown w = WaitForWindow(key, name);
    WaitForDrawn(w);
    const Item* item = w.Named(name);
    EXPECT_TRUE(item) << name << " of " << key << " is not shown";
    if (!item) return false;
    *x = item->x + item->w / 2;
    *y = item->y + item->h / 2;
    return true;
  }
  // Clicks control |name| of window |key| at its centre with |button|, once
  // the window is drawn.
  bool ClickNamed(const std::string& key, const std::string& name, int button = 1) {
    int x = 0, y = 0;
    if (!CentreOfNamed(key, name, &x, &y)) return false;
    return button == 1 ? ProgramDesktopTest::HoverClick(x, y)
                       : ProgramDesktopTest::ClickAt(x, y, button);
  }
  // Clicks the first control of window |key| whose caption (or, with
  // |typed|, an editor's text) starts with |text|, once the window shows it.
  bool ClickText(const std::string& key, const std::string& text, bool typed = false) {
    Item found;
    const bool shown = this->WaitFor([&] {
      const std::vector<Shown> shown = Look();
      const Shown* w = Find(shown, key);
      if (!w) return false;
      for (const Item& item : w->items) {
        const std::string& caption = typed ? item.typed : item.text;
        if (item.w > 0 && caption.rfind(text, 0) == 0) {
          found = item;
          return true;
        }
      }
      return false;
    });
    return shown && ProgramDesktopTest::HoverClick(found.x + found.w / 2, found.y + found.h / 2);
  }
  // An editor of window |key| shows |text| now.
  bool ShowsTyped(const std::string& key, const std::string& text) {
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, key);
    if (!w) return false;
    for (const Item& item : w->items) {
      if (item.typed.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void SetDry(bool dry) {
    std::error_code ignored;
    if (dry) {
      std::ofstream(probe_ + "/dry") << "dry";
    } else {
      std::filesystem::remove(probe_ + "/dry", ignored);
    }
  }
  bool OnScreen(const Shown& w, const Item& item) const {
    return item.w > 0 && item.h > 0 && item.x >= std::max(w.x, 0) && item.y >= std::max(w.y, 0) &&
           item.x + item.w <= std::min(w.x + w.w, 1024) &&
           item.y + item.h <= std::min(w.y + w.h, 768);
  }

  // Every picture control shows something apart from what lies beneath it
  // (the pixel beside it): at least a few pixels far from that colour.
  void CheckPictures(const Row& row, const Shown& w) {
    for (const Item& item : w.items) {
      if (!item.picture || item.w < 8 || item.h < 8 || !OnScreen(w, item)) continue;
      const int beside_x = item.x > w.x ? item.x - 1 : item.x + item.w;
      const std::vector<typename Base::Rgb> beneath =
          this->Area(beside_x, item.y + item.h / 2, 1, 1);
      const std::vector<typename Base::Rgb> pixels = this->Area(item.x, item.y, item.w, item.h);
      if (beneath.empty() || pixels.empty()) continue;
      size_t marks = 0;
      for (const typename Base::Rgb& p : pixels) marks += !p.Near(beneath.front(), 48);
      EXPECT_GE(marks, 6u) << row.name << ": " << item.kind << " " << item.name << " at " << item.x
                           << "," << item.y << " looks like what lies beneath";
    }
  }
  // Every caption fits its box. A caption set a moment ago (a failed check's
  // words) can be shown before its label is laid out again, so a look with a
  // cut caption is made again while the program works, and the last one judged.
  void CheckTexts(const Row& row, const Shown& first) {
    const auto cut_by_design = [&](const Item& item) {
      return std::find(row.cut_by_design.begin(), row.cut_by_design.end(), item.name) !=
             row.cut_by_design.end();
    };
    const auto all_fit = [&](const Shown& look) {
      return std::all_of(look.items.begin(), look.items.end(),
                         [&](const Item& item) { return cut_by_design(item) || item.fits != "0"; });
    };
    Shown w = first;
    this->WaitFor([&] {
      if (all_fit(w)) return true;
      const std::vector<Shown> shown = Look();
      if (const Shown* now = Find(shown, row.key)) w = *now;
      return all_fit(w);
    });
    for (const Item& item : w.items) {
      if (cut_by_design(item)) continue;
      EXPECT_NE(item.fits, "0") << row.name << ": " << item.kind << " " << item.name << " \""
                                << item.text << "\" is cut (" << item.w << "x" << item.h << ")";
    }
  }
  // The first column of field |f|, from its left edge, that shows its text
  // (dark grey pixels), once one does; -1 when none shows.
  int FirstTextColumn(const Item& f) {
    int column = -1;
    this->WaitFor([&] {
      const std::vector<typename Base::Rgb> pixels = this->Area(f.x, f.y, f.w, f.h);
      if (f.w <= 0 || pixels.size() != static_cast<size_t>(f.w) * f.h) return false;
      for (int x = 0; x < f.w && column < 0; ++x) {
        for (int y = 0; y < f.h && column < 0; ++y) {
          const typename Base::Rgb& p = pixels[static_cast<size_t>(y * f.w + x)];
          const int high = std::max({p.r, p.g, p.b}), low = std::min({p.r, p.g, p.b});
          if (high < 120 && high - low < 40) column = x;
        }
      }
      return column >= 0;
    });
    return column;
  }
  // Whether the keyboard's focus mark on field |f| hides none of its text:
  // the text starts at the same column with the mark (after typing) and
  // without it (after a click in the field).
  ::testing::AssertionResult TextClearOfFocusMark(const Item& f, const Shown& w) {
    const typename Base::Rgb accent{w.accent_r, w.accent_g, w.accent_b};
    const auto marked = [&] {
      const std::vector<typename Base::Rgb> edge = this->Area(f.x, f.y + f.h / 2, 1, 1);
      return !edge.empty() && edge.front().Near(accent, 40);
    };
    if (!this->WaitFor(marked)) return ::testing::AssertionFailure() << "no focus mark shows";
    const int with_mark = FirstTextColumn(f);
    if (!ProgramDesktopTest::ClickAt(f.x + f.w - 2, f.y + f.h / 2) ||
        !this->WaitFor([&] { return !marked(); })) {
      return ::testing::AssertionFailure() << "the focus mark stays after a click";
    }
    const int without = FirstTextColumn(f);
    if (with_mark == without && without >= 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the text starts " << without << " px into the field, "
                                         << "under the focus mark at " << with_mark;
  }
  // Whether clear button |button| of field |field| in window |key|, shown
  // once the field holds text, lies on the field's right end, drawn over the
  // field's own fill.
  ::testing::AssertionResult ClearButtonInField(const std::string& key, const std::string& field,
                                                const std::string& button) {
    const Shown w = WaitForWindow(key, button);
    WaitForDrawn(w);
    const Item* f = w.Named(field);
    const Item* b = w.Named(button);
    if (!f || !b) return ::testing::AssertionFailure() << button << " does not show";
    if (!f->Holds(b->x, b->y) || !f->Holds(b->x + b->w - 1, b->y + b->h - 1)) {
      return ::testing::AssertionFailure()
             << button << " at " << b->x << "," << b->y << " lies outside " << field << " at "
             << f->x << "," << f->y << " (" << f->w << "x" << f->h << ")";
    }
    // Clear of the focus mark along the field's edge.
    const std::vector<typename Base::Rgb> fill = this->Area(f->x + f->w / 2, f->y + 5, 1, 1);
    const std::vector<typename Base::Rgb> beside = this->Area(b->x - 2, b->y + b->h / 2, 1, 1);
    if (fill.empty() || beside.empty() || !beside.front().Near(fill.front(), 12)) {
      return ::testing::AssertionFailure() << "no field drawn left of " << button;
    }
    return ::testing::AssertionSuccess();
  }
  // Waits up to |seconds| for |condition|, for a step that is tried again
  // when it did not take (a click made anew); what a check waits for is
  // waited for as long as the program works (WaitFor).
  bool WaitBriefly(const std::function<bool()>& condition, int seconds = 3) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  // The controls whose click handlers ran, in order, from the probe.
  std::vector<Item> ClickedSoFar() {
    std::vector<Item> out;
    std::istringstream in(ReadText(probe_ + "/clicked"));
    for (std::string line; std::getline(in, line);) {
      const std::vector<std::string> f = ui_sweep::Fields(line);
      if (f.empty()) continue;
      Item item;
      ui_sweep::ParseRect(f[0], &item.x, &item.y, &item.w, &item.h);
      item.name = f.size() > 1 ? f[1] : "";
      out.push_back(item);
    }
    return out;
  }
  // Every control with a click handler, clicked at its centre, runs it, or
  // a control inside it under the pointer runs its own (a text field takes
  // the focus). A window that a click closes (a menu) opens again for the
  // next.
  void CheckClicks(const Row& row) {
    SetDry(true);
    const Shown first = WaitForWindow(row.key);
    // A menu closes a moment after its click ran (the close is posted), so
    // the look before a click may still list it: a click that ran nothing
    // looks again before it is made anew.
    const auto open_again_if_gone = [&] {
      if (Find(Look(), row.key)) return true;
      SetDry(false);
      if (*row.why_cut) this->RecordProperty(row.name, row.why_cut);
      const bool opened = row.open();
      WaitForDrawn(WaitForWindow(row.key));
      SetDry(true);
      return opened;
    };
    // A menu's entry closes the menu whatever it holds: one that runs
    // nothing besides looks alive and does nothing.
    if (std::string(row.key).rfind("menu:", 0) == 0) {
      for (const Item& entry : first.items) {
        if (entry.kind != "MenuElement" || entry.clickable || !OnScreen(first, entry)) continue;
        if (std::find(row.covered.begin(), row.covered.end(), entry.name) != row.covered.end()) {
          continue;
        }
        ADD_FAILURE() << row.name << ": the entry " << entry.name << " runs nothing";
      }
    }
    for (const Item& target : first.items) {
      if (!target.clickable || !OnScreen(first, target)) continue;
      if (std::find(row.covered.begin(), row.covered.end(), target.name) != row.covered.end()) {
        this->RecordProperty(row.name, row.why_covered);
        continue;
      }
      ASSERT_TRUE(open_again_if_gone()) << row.name;
      const int cx = target.x + target.w / 2, cy = target.y + target.h / 2;
      const size_t before = ClickedSoFar().size();
      ASSERT_TRUE(ProgramDesktopTest::Xdo(
          {"mousemove", "--sync", std::to_string(cx - 1), std::to_string(cy - 1)}));
      ASSERT_TRUE(ProgramDesktopTest::ClickAt(cx, cy));
      // A text field under the pointer takes the click for its caret.
      const Item* field = nullptr;
      for (const Item& item : first.items) {
        if (&item != &target && item.kind == "RichEdit" && item.Holds(cx, cy)) field = &item;
      }
      // A press that came before the pointer's arrival was taken is made
      // again now and then: the handlers are dry, so a second run does no harm.
      int looks = 0;
      this->missed_picture_ = std::string("sweep_missed_") + row.name + "_" + target.name;
      const bool ran = this->WaitFor([&] {
        if (++looks % 50 == 0 && open_again_if_gone()) ProgramDesktopTest::ClickAt(cx, cy);
        const std::vector<Item> clicked = ClickedSoFar();
        for (size_t i = before; i < clicked.size(); ++i) {
          if (clicked[i].Holds(cx, cy) && target.Holds(clicked[i].x, clicked[i].y)) return true;
        }
        if (!field) return false;
        const std::vector<Shown> shown = Look();
        const Shown* w = Find(shown, row.key);
        return w && w->focus == field->name;
      });
      EXPECT_TRUE(ran) << row.name << ": a click on " << target.kind << " " << target.name << " at "
                       << cx << "," << cy << " runs no handler";
    }
    SetDry(false);
  }
  // Tab from each field of a pair gives the focus to the other one, and the
  // screen shows the focus mark on its edge (which the click before hid).
  void CheckTabs(const Row& row) {
    for (const auto& [from, to] : row.tab_pairs) {
      ASSERT_TRUE(ClickNamed(row.key, from)) << row.name << ": " << from;
      ASSERT_TRUE(ProgramDesktopTest::Xdo({"key", "Tab"}));
      std::string focus;
      Shown now;
      this->WaitFor([&] {
        const std::vector<Shown> shown = Look();
        const Shown* w = Find(shown, row.key);
        focus = w ? w->focus : "";
        if (w) now = *w;
        return focus == to;
      });
      EXPECT_EQ(focus, to) << row.name << ": Tab from " << from;
      const Item* field = now.Named(to);
      if (!field) continue;
      const typename Base::Rgb accent{now.accent_r, now.accent_g, now.accent_b};
      EXPECT_TRUE(this->WaitFor([&] {
        const std::vector<typename Base::Rgb> edge =
            this->Area(field->x, field->y + field->h / 2, 2, 1);
        return !edge.empty() && edge.front().Near(accent, 40);
      })) << row.name
          << ": no focus mark on the left edge of " << to << " at " << field->x << ","
          << field->y + field->h / 2;
    }
  }

  void Sweep(const Row& row) {
    if (!row.open) {
      this->RecordProperty(row.name, row.why_not);
      return;
    }
    if (*row.why_cut) this->RecordProperty(row.name, row.why_cut);
    ASSERT_TRUE(row.open()) << row.name << "\n"
                            << ReadText(probe_ + "/windows.txt") << ProgramLog();
    const Shown w = WaitForWindow(row.key);
    ASSERT_FALSE(w.items.empty()) << row.name << " did not show\n" << ProgramLog();
    // A menu's picture is read once it is drawn: under load the X server
    // maps it a while before the kit paints it, white.
    if (std::string(row.key).rfind("menu:", 0) == 0) WaitForDrawn(w);
    this->Screenshot(std::string("sweep_") + row.name);
    if (owned_.count(row.key)) CheckOwned(row, w);
    CheckPictures(row, w);
    CheckTexts(row, w);
    CheckClicks(row);
    CheckTabs(row);
    CheckPicturesFound(row);
  }
  // The pictures the kit looked for while the window showed were all in the
  // skin: a missing one leaves its control blank without a word but the log's.
  void CheckPicturesFound(const Row& row) {
    const std::string log = ProgramLog();
    for (size_t at = log.find(kNotFound, log_read_); at != std::string::npos;
         at = log.find(kNotFound, at + 1)) {
      const size_t end = log.find('\n', at);
      ADD_FAILURE() << row.name << ": "
                    << log.substr(at, end == std::string::npos ? end : end - at);
    }
    log_read_ = log.size();
  }
  // A window opened from another one tells the desktop so: a window manager
  // keeps it above its owner.
  void CheckOwned(const Row& row, const Shown& w) {
    std::string id;
    for (const std::string& shown : this->ShownWindows()) {
      const typename Base::Frame f = this->FrameOf(shown);
      if (f.x == w.x && f.y == w.y && f.width == w.w && f.height == w.h) id = shown;
    }
    ASSERT_FALSE(id.empty()) << row.name << ": no X window at " << w.x << "," << w.y;
    EXPECT_NE(this->ToolOutput("xprop -id " + id + " WM_TRANSIENT_FOR").find("window id"),
              std::string::npos)
        << row.name << " is not transient for the window it was opened from";
  }
  // The windows CheckOwned checks, by their keys.
  std::set<std::string> owned_;
  static constexpr char kNotFound[] = "image not found";
  size_t log_read_ = 0;
  // Each row swept in turn; a fatal failure ends the sweep, as the rows
  // after it open from where it left.
  void SweepAll(std::span<const Row> rows) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      Sweep(row);
      if (this->HasFatalFailure()) return;
    }
  }
  // The |n|th control of |kind| in window |key| (from 0, in the probe's
  // order) clicked with |button|: the collection tree's nodes have no name.
  bool ClickNth(const std::string& key, const std::string& kind, size_t n, int button) {
    const Shown w = WaitForWindow(key);
    std::vector<const Item*> found;
    for (const Item& item : w.items) {
      if (item.kind == kind && item.x >= w.x) found.push_back(&item);
    }
    EXPECT_GT(found.size(), n) << kind << " " << n << " of " << key;
    if (found.size() <= n) return false;
    const Item& item = *found[n];
    return ProgramDesktopTest::ClickAt(item.x + item.w / 2, item.y + item.h / 2, button);
  }
  // A notification area at the screen's top right, started at the first
  // call; the right button on the program's icon where it docked opens the
  // tray menu.
  bool RightClickTrayIcon() {
    if (tray_ <= 0) {
      tray_ = testsupport::SpawnTool({"trayer", "--edge", "top", "--align", "right", "--widthtype",
                                      "pixel", "--width", "100", "--height", "24", "--SetDockType",
                                      "false"});
      if (tray_ <= 0) return false;
      this->started_.insert(this->started_.begin(), tray_);
    }
    // The icon is the small window with the program's name.
    typename Base::Frame icon{};
    const bool docked = this->WaitFor([&] {
      std::istringstream ids(this->ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$'"));
      for (std::string id; std::getline(ids, id);) {
        const typename Base::Frame f = id.empty() ? typename Base::Frame{} : this->FrameOf(id);
        if (f.width > 0 && f.width <= 48 && f.height > 0 && f.height <= 48) icon = f;
      }
      return icon.width > 0;
    });
    return docked &&
           ProgramDesktopTest::ClickAt(icon.x + icon.width / 2, icon.y + icon.height / 2, 3);
  }
  // Without a window manager the notification area keeps the X focus a
  // program started later would take.
  void StopTray() {
    if (tray_ > 0) this->StopProgram(tray_);
    tray_ = -1;
  }
  // The first note of the main window's list right-clicked, selected or not.
  bool RightClickFirstNote() {
    const char* main = "zettrapad_main_window_id";
    const bool selected = WaitForWindow(main).Named("label_content_select") != nullptr;
    return ClickNamed(main, selected ? "label_content_select" : "label_content_default", 3);
  }
  // Back to the main window alone: Escape closes menus, a close button the
  // window of |key|. Left open, a window stood over the next step's, so the
  // sweep waits for it to go, closing it again while it stays.
  void Leave(const std::string& key, const char* close = "btn_close") {
    const std::vector<Shown> shown = Look();
    const Shown* open = Find(shown, key);
    if (!open) return;
    int looks = 0;
    EXPECT_TRUE(this->WaitFor([&] {
      const std::vector<Shown> now = Look();
      const Shown* still = Find(now, key);
      if (!still) return true;
      if (looks++ % 50 == 0) {
        const Item* button = close ? still->Named(close) : nullptr;
        if (button) {
          ProgramDesktopTest::HoverClick(button->x + button->w / 2, button->y + button->h / 2);
        } else if (looks % 100 == 1) {
          ProgramDesktopTest::Xdo({"key", "Escape"});
        } else {
          // A menu without the focus takes no Escape: a click beside every
          // window closes it, as the desktop's pointer would.
          ProgramDesktopTest::ClickAt(1020, 764);
        }
      }
      return false;
    })) << key
        << " stays open";
  }

  // A program just started in note-window mode: its note window shown, the
  // first start's guide left, and its side tab |tab| chosen until control
  // |holding| shows.
  void ShowNoteWindowTab(const std::string& tab, const std::string& holding) {
    constexpr char kNoteWindows[] = "zettrapad_note_window_id_*";
    // The probe starts with the kit's first event: the pointer's arrival.
    ASSERT_TRUE(ProgramDesktopTest::Xdo({"mousemove", "--sync", "600", "400"}));
    ASSERT_TRUE(ProgramDesktopTest::Xdo({"mousemove", "--sync", "610", "410"}));
    ASSERT_FALSE(WaitForWindow(kNoteWindows, "box_header").items.empty()) << ProgramLog();
    if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
    ASSERT_TRUE(ClickText(kNoteWindows, tab)) << ProgramLog();
    ASSERT_FALSE(WaitForWindow(kNoteWindows, holding).items.empty()) << ProgramLog();
  }

  std::string probe_;
  pid_t tray_ = -1;
};

// The guest's program swept: the wide note form, as the sweep's windows
// expect, started on the display with the probe.
class UiSweepGuestFixture : public UiSweepFixture<ProgramDesktopTest> {
 protected:
  void SetUp() override {
    UiSweepFixture::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }
  std::string ProgramLog() const override { return Log(); }
  // The first-run to-do note's first open item made to remind on 2030-01-05
  // at 9:00: its row's description says so.
  static bool RemindFirstOpenToDoItemIn2030(ndb::SQLiteDB& db) {
    return ndb::test::Exec(db.handle(),
                           "UPDATE user_todo_items SET notify_year=2030, notify_month=1, "
                           "notify_day=5, notify_hour=9, notify_minute=0, "
                           "notify_desktop_popup='on', constant_pattern='once', "
                           "constant_at='2030-01-05' WHERE rowid = (SELECT min(rowid) FROM "
                           "user_todo_items WHERE done <> 'on' AND local_note_id = (SELECT "
                           "local_note_id FROM user_todo_notes WHERE title LIKE '待办%' LIMIT "
                           "1))") == SQLITE_OK;
  }

  // The program started, its main window at the corner and the pointer over
  // it, the first start's guide skipped.
  void StartAsGuest() {
    ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe_}), 0);
    ASSERT_TRUE(MainWindowAtCorner(60, 166)) << Log();
    // The probe starts with the kit's first event: the pointer's arrival.
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "700", "400"}));
    ASSERT_TRUE(Xdo({"mousemove", "--sync", "710", "410"}));
    if (Find(Look(), "zettrapad_use_guide_window_id")) Leave("zettrapad_use_guide_window_id");
  }
};

}  // namespace zettrapad
