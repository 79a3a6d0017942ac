// The program on a private X display: text typed into a normal note (in a
// note window and in the main window's note panel), a to-do item typed into
// its row and a remind item confirmed in its window, each followed at once by
// a quit from outside (SIGTERM), are found by the search after the program
// has ended and after a restart. The quit comes once the program's probe
// (tests/support/ui_probe.cc) shows it has the last key: xdotool returns when
// the X server has the keys, and on a loaded machine the program reads them
// later, while a user's session ends after they saw what they typed.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/base/file_util.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

struct QuickQuitCase {
  const char* name;
  const char* index;  // the search index that must name the text
  const char* word;
};

class QuickQuitDesktopTest : public UiSweepFixture<ProgramDesktopTest>,
                             public ::testing::WithParamInterface<QuickQuitCase> {
 protected:
  std::string ProgramLog() const override { return Log(); }
  // Points of the combined window at (kCorner, kCorner): its second tab (a
  // normal note) and the note's text.
  static constexpr int kCorner = 40;
  static constexpr ui::UiPoint kNormalTab{100 + kCorner, 60 + kCorner};
  static constexpr ui::UiPoint kBody{283 + kCorner, 306 + kCorner};
  // A note shown alone at (kLeft, kTop): the to-do note's add row, the
  // remind note's empty list.
  static constexpr int kLeft = 40;
  static constexpr int kTop = 40;
  static constexpr ui::UiPoint kAddRow{kLeft + 100, kTop + 60};
  static constexpr ui::UiPoint kRows{kLeft + 250, kTop + 46};
  static constexpr ui::UiPoint kEmptyList{kLeft + 150, kTop + 150};

  bool Move(ui::UiPoint p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
  }
  bool Click(ui::UiPoint p) { return Move(p) && Xdo({"click", "1"}); }
  pid_t StartProbed() { return StartOnDisplay({"ZP_UI_PROBE=" + probe_}); }
  // |word| typed, waited for until an editor of the program holds it.
  bool TypeUntilHeld(const std::string& word) {
    return Xdo({"type", "--delay", "20", word}) && WaitFor([&] {
             for (const Shown& w : Look()) {
               for (const Item& item : w.items) {
                 if (item.typed.find(word) != std::string::npos) return true;
               }
             }
             return false;
           });
  }
  // Whether the click handlers of control |name| ran, waited for.
  bool ClickRan(const std::string& name) {
    return WaitFor([&] {
      return ReadText(probe_ + "/clicked").find("\t" + name + "\n") != std::string::npos;
    });
  }
  // Whether the full-text index |index| holds |word|, as the search asks it.
  bool Searchable(const std::string& index, const std::string& word) {
    ndb::SQLiteDB db;
    if (!OpenDb(&db)) return false;
    return !ndb::test::Rows(db.handle(), "SELECT rowid FROM " + index +
                                             " WHERE text MATCH simple_query('" + word + "', '" +
                                             index + "')")
                .empty();
  }
  // Lines of writes that met the closed file. Reads may: a window that
  // closes still answers the X server's last events.
  int ClosedFileWrites() {
    int failures = 0;
    for (const std::string& line : SplitLines(Log())) {
      if (line.find("错误码为21") == std::string::npos) continue;
      for (const char* write : {"插入数据", "更新数据", "删除数据", "提交事务"}) {
        failures += line.find(write) != std::string::npos;
      }
    }
    return failures;
  }
  // A first start makes the guest's database; the note |table| is then
  // added, shown alone at (kLeft, kTop).
  void AddNoteShownAlone(const std::string& table, const std::string& id) {
    StartOnceForDatabase();
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_TRUE(InsertNoteShownAlone(db, table, id, id, kLeft, kTop));
  }
  // Waits until the pixel at |p| is drawn and then changes from it after
  // |action|; false when either wait gives up.
  bool ActUntilChanged(ui::UiPoint p, const std::function<bool()>& action) {
    std::string before;
    if (!WaitFor([&] {
          before = Pixel(p.x, p.y);
          return !before.empty() && before != "0,0,0";
        })) {
      return false;
    }
    return action() && WaitFor([&] { return Pixel(p.x, p.y) != before; });
  }
  // Starts the program and leaves the case's text typed where it is saved
  // from; the program's id.
  pid_t StartAndType(const QuickQuitCase& c) {
    const std::string name = c.name;
    if (name == "NormalNote") {
      pid_t pid = StartProbed();
      EXPECT_TRUE(Move(kBody) && WaitFor([&] {
                    return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove",
                                "--sync", std::to_string(kCorner), std::to_string(kCorner)});
                  }))
          << Log();
      EXPECT_TRUE(ActUntilChanged(kBody, [&] { return Click(kNormalTab); })) << Log();
      EXPECT_TRUE(Click(kBody));
      EXPECT_TRUE(TypeUntilHeld(std::string(" ") + c.word)) << Log();
      return pid;
    }
    if (name == "MainWindowNote") {
      // Main-window mode: a new note from the normal notes' list, typed into
      // in the note panel. Points with the main window at (0, 0).
      std::filesystem::create_directories(data_root_ + "data");
      EXPECT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                             "[base config]\nnote_form_mode = pro\n"));
      constexpr ui::UiPoint kModuleNormal{60, 126};
      constexpr ui::UiPoint kCreateNote{454, 24};
      constexpr ui::UiPoint kEditor{700, 200};
      const pid_t pid = StartProbed();
      EXPECT_TRUE(MainWindowAtCorner(kModuleNormal.x, kModuleNormal.y)) << Log();
      EXPECT_TRUE(ActUntilChanged(kModuleNormal, [&] { return Click(kModuleNormal); })) << Log();
      const auto notes = [&] { return Rows("SELECT local_note_id FROM user_normal_notes").size(); };
      const size_t before = notes();
      EXPECT_TRUE(Click(kCreateNote) && WaitFor([&] { return notes() == before + 1; })) << Log();
      EXPECT_TRUE(Click(kEditor));
      EXPECT_TRUE(TypeUntilHeld(c.word)) << Log();
      return pid;
    }
    if (name == "TodoItem") {
      AddNoteShownAlone("user_todo_notes", "td1");
      pid_t pid = StartProbed();
      // A new row comes selected at the top; keys go to it once it is there.
      EXPECT_TRUE(ActUntilChanged(kRows, [&] { return Click(kAddRow); })) << Log();
      EXPECT_TRUE(TypeUntilHeld(c.word)) << Log();
      return pid;
    }
    AddNoteShownAlone("user_remind_notes", "rn1");
    pid_t pid = StartProbed();
    const std::vector<std::string> before = ShownWindows();
    std::string item_window;
    EXPECT_TRUE(WaitFor([&] { return Pixel(kEmptyList.x, kEmptyList.y) != "0,0,0"; }));
    EXPECT_TRUE(Move(kEmptyList) && Xdo({"click", "--repeat", "2", "--delay", "30", "1"}));
    EXPECT_TRUE(WaitFor([&] {
      for (const std::string& id : ShownWindows()) {
        if (!std::binary_search(before.begin(), before.end(), id)) item_window = id;
      }
      return !item_window.empty();
    })) << Log();
    // Every day, so that the time the window starts with is to come; the
    // pattern's page shows in place of the single reminder's day combo.
    const Frame f = FrameOf(item_window);
    const ui::UiPoint page{f.x + 250, f.y + 291};
    EXPECT_TRUE(ActUntilChanged(page, [&] {
      return Click({f.x + 113, f.y + 253}) &&
             WaitFor([&] { return ShownWindows().size() > before.size() + 1; }) &&
             Click({f.x + 113, f.y + 343});
    })) << Log();
    EXPECT_TRUE(Click({f.x + 220, f.y + 110}));
    EXPECT_TRUE(TypeUntilHeld(c.word)) << Log();
    // Return raises the confirm button's click.
    EXPECT_TRUE(Xdo({"key", "Return"}) && ClickRan("btn_confirm")) << Log();
    return pid;
  }
};

TEST_P(QuickQuitDesktopTest, TextTypedJustBeforeAQuitIsSearchable) {
  const QuickQuitCase& c = GetParam();
  const pid_t pid = StartAndType(c);
  ASSERT_GT(pid, 0);
  if (HasFailure()) return;
  // At once, as a session's end may come within 100 ms of the last key.
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitForExit(pid), 0);
  std::erase(started_, pid);
  EXPECT_TRUE(Searchable(c.index, c.word)) << Log();
  EXPECT_EQ(ClosedFileWrites(), 0) << Log();

  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
  EXPECT_TRUE(Searchable(c.index, c.word)) << Log();
  Screenshot(std::string("quick_quit_restarted_") + c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, QuickQuitDesktopTest,
    ::testing::Values(
        QuickQuitCase{"NormalNote", "search_user_normal_notes_fts", "Quickquitnote"},
        QuickQuitCase{"MainWindowNote", "search_user_normal_notes_fts", "Quickquitmain"},
        QuickQuitCase{"TodoItem", "search_user_todo_items_fts", "Quickquittodo"},
        QuickQuitCase{"RemindItem", "search_user_remind_items_fts", "Quickquitremind"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad
