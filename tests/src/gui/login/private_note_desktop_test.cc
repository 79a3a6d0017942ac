// A private note against the stand-in as scripts/service starts it: the
// signed-in program makes a note private with the note panel's 设为私密, is
// quit and started again (signing in by itself), and the note's mask opens
// with the account's password, typed and clicked through the X server; before,
// its menu's greyed entries say why they do nothing. The
// program's probe (tests/support/ui_probe.cc) tells where the controls are
// and what the mask's message line says.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

constexpr char kMain[] = "zettrapad_main_window_id";
// With the main window at (0, 0): the collection tree's private node, and
// the note list's first row (the account's first-run note comes first
// elsewhere).
constexpr Point kPrivateNode{172, 101};
constexpr Point kFirstRow{380, 68};

class PrivateNoteDesktopTest : public UiSweepFixture<SignInDesktopTest> {
 protected:
  static constexpr Rgb kAccent{59, 124, 255};
  std::string ProgramLog() const override { return a_.Log(); }

  std::vector<std::string> Privacy() {
    return AccountRows(a_, "SELECT privacy FROM user_normal_notes WHERE delete_at=0");
  }
  // The text of control |name| in the main window, or "(not shown)".
  std::string TextOf(const std::string& name) {
    const Shown main = WaitForWindow(kMain);
    const Item* item = main.Named(name);
    return item ? item->text : "(not shown)";
  }
  bool MaskShown() { return WaitForWindow(kMain).Named("re_password") != nullptr; }
  // |password| typed into the mask's field and 解锁 clicked.
  bool Unlock(const std::string& password) {
    return ClickNamed(kMain, "re_password") && Xdo({"key", "ctrl+a"}) &&
           Xdo({"key", "BackSpace"}) && Type(a_, password) && ClickNamed(kMain, "bb_unlock");
  }
  // Signed in, a new note made private, the program started again (signing
  // in by itself) and the note shown in the main window behind its mask.
  void ShowLockedPrivateNote() {
    program_env_ = {"ZP_UI_PROBE=" + probe_};
    ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
    ASSERT_TRUE(MainAtCorner()) << ReadText(probe_ + "/windows.txt");
    ASSERT_TRUE(ClickAt(a_, {0, 0}, kModuleNormal));
    const size_t before = Privacy().size();
    int clicks = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (clicks++ % 40 == 0) ClickAt(a_, {0, 0}, kCreateNote);
      return Privacy().size() > before;
    })) << a_.Log();
    // The new note is the one shown, with the caret in its text; Esc leaves
    // the text, and the tail shows its buttons in the editing toolbar's place.
    ASSERT_TRUE(WaitFor([&] { return WaitForWindow(kMain).focus == "re_content"; }));
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    ASSERT_TRUE(ClickNamed(kMain, "bb_set_private"));
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<std::string> rows = Privacy();
      return std::count(rows.begin(), rows.end(), "on") == 1;
    })) << a_.Log();
    Shot(a_, "private_note_made");

    // Quit, then a start that signs in by itself.
    const int synced = CountOccurrences(a_.Log(), "同步团队时间轴事项数据......完成");
    Stop(&a_);
    Start(&a_);
    ASSERT_TRUE(WaitFor([&] {
      return CountOccurrences(a_.Log(), "自动登录第1次结果: OperationSuccess") >= 1 &&
             CountOccurrences(a_.Log(), "同步团队时间轴事项数据......完成") > synced;
    })) << a_.Log();
    ASSERT_TRUE(MainAtCorner()) << ReadText(probe_ + "/windows.txt");
    ASSERT_TRUE(ClickAt(a_, {0, 0}, kModuleNormal));
    ASSERT_TRUE(WaitFor([&] {
      ClickAt(a_, {0, 0}, kPrivateNode);
      ClickAt(a_, {0, 0}, kFirstRow);
      return MaskShown();
    })) << ReadText(probe_ + "/windows.txt");
    Shot(a_, "private_note_locked");
  }
  bool MainAtCorner() {
    return WaitFor([&] {
      return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                     "0", "0"}) &&
             WaitForWindow(kMain).x == 0 && WaitForWindow(kMain).y == 0;
    });
  }
};

TEST_F(PrivateNoteDesktopTest, AMadePrivateNoteOpensWithTheAccountsPasswordAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(ShowLockedPrivateNote());
  // The mask takes the note's colour, as its bars do, and 解锁 spans the
  // password field's width in the accent blue, its text inside.
  {
    const Shown main = WaitForWindow(kMain);
    const Item* unlock = main.Named("bb_unlock");
    const Item* field = main.Named("box_password");
    const Item* mask = main.Named("box_private_mask");
    ASSERT_TRUE(unlock && field && mask) << ReadText(probe_ + "/windows.txt");
    EXPECT_EQ(unlock->w, field->w);
    EXPECT_EQ(unlock->h, 40);
    EXPECT_TRUE(AreaShows(kAccent, unlock->x, unlock->y + 8, unlock->w, 24, 40));
    const Item* toolbar = main.Named("hbox_note_tail");
    ASSERT_TRUE(toolbar);
    const std::string bar = Pixel(toolbar->x + toolbar->w - 4, toolbar->y + 4);
    EXPECT_EQ(Pixel(mask->x + 8, mask->y + 8), bar) << "the mask beside the bars' " << bar;
  }

  // The greyed entries of the locked note's menu say why they do nothing.
  for (const std::string entry : {"me_delete_disabled", "me_export_disabled"}) {
    ASSERT_TRUE(RightClickFirstNote()) << entry;
    ASSERT_TRUE(ClickNamed("menu:" + entry, entry)) << ReadText(probe_ + "/windows.txt");
    EXPECT_TRUE(WaitFor([&] { return TextOf("label_tip") == "请先解锁"; }))
        << entry << ": the tip line says " << TextOf("label_tip");
    Shot(a_, "private_note_greyed_" + entry);
    // The tip goes with the next click elsewhere.
    ClickAt(a_, {0, 0}, kPrivateNode);
    WaitFor([&] { return TextOf("label_tip") == "(not shown)"; });
  }

  // A wrong password is refused, the account's opens the note.
  ASSERT_TRUE(Unlock("wrong-one"));
  EXPECT_TRUE(WaitFor([&] { return TextOf("label_private_err_msg") == "密码错误，请重新输入"; }))
      << TextOf("label_private_err_msg");
  EXPECT_TRUE(MaskShown());
  ASSERT_TRUE(Unlock(kPassword));
  const bool opened = WaitFor([&] { return !MaskShown(); });
  Shot(a_, "private_note_unlocked");
  EXPECT_TRUE(opened) << "the mask says: " << TextOf("label_private_err_msg");
}

// The note window of the locked note (the main window's 简洁模式 opens it):
// each greyed entry of its menus says why, in the window's tip bar.
TEST_F(PrivateNoteDesktopTest, TheNoteWindowsGreyedEntriesOfALockedNoteSayWhy) {
  ASSERT_NO_FATAL_FAILURE(ShowLockedPrivateNote());
  constexpr char kNoteWindow[] = "zettrapad_note_window_id_*";
  ASSERT_TRUE(ClickNamed(kMain, "bb_simplify"));
  // The combined window's tab with the padlock: its name's centre.
  const auto locked_tab = [&]() -> std::optional<Point> {
    const Shown note = WaitForWindow(kNoteWindow);
    for (size_t i = 0; i + 1 < note.items.size(); ++i) {
      const Item& name = note.items[i + 1];
      if (note.items[i].name == "control_private_lock" && name.name == "label_name") {
        return Point{name.x + name.w / 2, name.y + name.h / 2};
      }
    }
    return std::nullopt;
  };
  ASSERT_TRUE(WaitFor([&] {
    if (WaitForWindow(kNoteWindow).Named("re_password")) return true;
    if (const std::optional<Point> tab = locked_tab()) ClickAt(a_, {0, 0}, *tab);
    return false;
  })) << ReadText(probe_ + "/windows.txt");
  Shot(a_, "private_note_window_locked");
  // The mask's 解锁 sits in the middle of its button, and the check's text
  // on the mask's own colour: its box's picture keeps to the box.
  {
    const Shown note = WaitForWindow(kNoteWindow);
    const Item* unlock = note.Named("bb_unlock");
    const Item* check = note.Named("ckb_unlock_others");
    const Item* mask = note.Named("box_private_mask");
    ASSERT_TRUE(unlock && check && mask) << ReadText(probe_ + "/windows.txt");
    // The white strokes' columns, the button's rounded corners left out.
    int left = unlock->w, right = -1;
    WaitFor([&] {
      const std::vector<Rgb> pixels = Area(unlock->x, unlock->y, unlock->w, unlock->h);
      for (size_t i = 0; i < pixels.size(); ++i) {
        const int row = static_cast<int>(i) / unlock->w;
        const int column = static_cast<int>(i) % unlock->w;
        if (row < 6 || row >= unlock->h - 6 || !pixels[i].Near({255, 255, 255}, 60)) continue;
        left = std::min(left, column);
        right = std::max(right, column);
      }
      return right >= 0;
    });
    EXPECT_NEAR((left + right) / 2.0, (unlock->w - 1) / 2.0, 3)
        << "the text's columns " << left << " to " << right << " of " << unlock->w;
    const std::vector<Rgb> beside = Area(mask->x + 8, mask->y + 8, 1, 1);
    ASSERT_FALSE(beside.empty());
    // Thin strokes on the mask's colour, past the box and its padding.
    constexpr int kTextFrom = 20;
    EXPECT_GT(
        ShareOf(beside.front(), check->x + kTextFrom, check->y, check->w - kTextFrom, check->h, 8),
        0.6)
        << "behind the text of the check at " << check->x << "," << check->y;
  }
  const auto tip = [&] {
    const Shown note = WaitForWindow(kNoteWindow);
    const Item* label = note.Named("label_tip");
    return label ? label->text : std::string("(not shown)");
  };
  const auto open_main_menu = [&] {
    const Shown note = WaitForWindow(kNoteWindow, "box_header");
    const Item* header = note.Named("box_header");
    return header &&
           Xdo({"mousemove", "--sync", std::to_string(header->x + header->w / 2),
                std::to_string(header->y + header->h / 2)}) &&
           ClickNamed(kNoteWindow, "btn_main_menu");
  };
  const auto open_tab_menu = [&] {
    const std::optional<Point> tab = locked_tab();
    return tab && On(a_, {"mousemove", "--sync", std::to_string(tab->x), std::to_string(tab->y),
                          "click", "3"});
  };
  struct Entry {
    const char* name;
    const char* child;  // the child menu's entry that opens it, or null
    bool tab_menu;      // the tab's own menu, else the window's main menu
  };
  const Entry entries[] = {
      {"me_rename_disabled", nullptr, false},
      {"me_share_disabled", nullptr, false},
      {"me_set_not_privacy_disabled", nullptr, false},
      {"me_delete_disabled", nullptr, false},
      {"me_export_disabled", "bb_note_more", false},
      {"me_history_disabled", "bb_note_more", false},
      {"me_rename_disabled", nullptr, true},
      {"me_share_disabled", nullptr, true},
      {"me_set_not_private_disabled", nullptr, true},
      {"me_export_disabled", nullptr, true},
      {"me_history_disabled", nullptr, true},
      {"me_hide_disabled", nullptr, true},
      {"me_delete_disabled", nullptr, true},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(std::string(entry.name) + (entry.tab_menu ? " of the tab's menu" : ""));
    // Each entry's own tip, not the last one's.
    ASSERT_TRUE(WaitFor([&] { return tip() == "(not shown)"; })) << tip();
    ASSERT_TRUE(entry.tab_menu ? open_tab_menu() : open_main_menu())
        << ReadText(probe_ + "/windows.txt");
    if (entry.child) {
      const Shown menu = WaitForWindow(std::string("menu:") + entry.child);
      const Item* child = menu.Named(entry.child);
      ASSERT_TRUE(child) << ReadText(probe_ + "/windows.txt");
      ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(child->x + child->w / 2),
                       std::to_string(child->y + child->h / 2)}));
    }
    ASSERT_TRUE(ClickNamed(std::string("menu:") + entry.name, entry.name))
        << ReadText(probe_ + "/windows.txt");
    EXPECT_TRUE(WaitFor([&] { return tip() == "请先解锁"; }))
        << entry.name << ": the tip line says " << tip();
    Shot(a_,
         std::string("private_note_window_greyed_") + (entry.tab_menu ? "tab_" : "") + entry.name);
    // The tip goes with the next click elsewhere.
    ASSERT_TRUE(ClickNamed(kNoteWindow, "re_password"));
  }
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
