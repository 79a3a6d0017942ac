// The desktop fixture of the runs over the main window's to-do panel: the
// program started in "pro" mode with a fresh data folder, its main window
// at the screen's corner, the to-do module and its first run's note shown,
// and where that panel's rows lie.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {

class MainTodoDesktopBase : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  }

  // The to-do note sits below the virtual lists.
  // |extra| adds to the program's environment.
  void StartWithTodoNote(const std::vector<std::string>& extra = {}) {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    ASSERT_GT(StartOnDisplay(extra), 0);
    ASSERT_TRUE(MainWindowAtCorner(kModuleTodo.x, kModuleTodo.y)) << Log();
    const std::string before = Pixel(kModuleTodo.x, kModuleTodo.y);
    ASSERT_TRUE(ClickAt(kModuleTodo.x, kModuleTodo.y));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleTodo.x, kModuleTodo.y) != before; }));
    ASSERT_TRUE(ClickAt(kFirstNote.x, kFirstNote.y));
    ASSERT_TRUE(WaitFor([&] { return Screenshot("main_todo_shown"); }));
  }
  void Restart() {
    StopProgram(started_.front());
    StartWithTodoNote();
  }

  // With the main window at (0, 0): the function column is 120 pixels wide,
  // the collection column 180, the note list 180, the to-do panel the rest.
  static constexpr Point kModuleTodo{60, 166};
  static constexpr Point kFirstNote{390, 261};
  // The to-do rows: texts from x 524, check boxes at x 511, rows of kRowHeight
  // from kFirstRowY (centres).
  static constexpr int kTextX = 700;
  static constexpr int kCheckX = 511;
  static constexpr int kFirstRowY = 99;
  static constexpr int kRowHeight = 33;
  static constexpr int RowY(int index) { return kFirstRowY + index * kRowHeight; }
  // The pixels of the text of row |index|.
  std::vector<Rgb> RowText(int index) { return Area(524, RowY(index) - 8, 150, 16); }

  // The rows' part of the panel.
  static constexpr int kListTop = 80;
  static constexpr int kListHeight = 570;
  // Where |pattern|, |width| pixels wide, shows in the list's column from
  // |x|: its top on the screen, or -1.
  int FindInList(const std::vector<Rgb>& pattern, int x, int width) {
    const std::vector<Rgb> panel = Area(x, kListTop, width, kListHeight);
    const int height = width > 0 ? static_cast<int>(pattern.size()) / width : 0;
    if (panel.empty() || pattern.empty()) return -1;
    for (int top = 0; top + height <= kListHeight; ++top) {
      bool same = true;
      for (size_t i = 0; i < pattern.size() && same; ++i) {
        same = pattern[i].Near(panel[static_cast<size_t>(top * width) + i], 24);
      }
      if (same) return kListTop + top;
    }
    return -1;
  }

  // With the program stopped: |count| open items after those of the note
  // of the live item |model| (a copy of it each), their texts "第N行" from
  // N = |from| + 1, their ids |prefix| and their place.
  void AddOpenItems(const std::string& model, size_t from, size_t count,
                    const std::string& prefix) {
    std::string fill =
        "BEGIN;CREATE TEMP TABLE copy AS SELECT * FROM user_todo_items WHERE "
        "local_item_id='" +
        model + "';";
    for (size_t n = from; n < from + count; ++n) {
      const std::string text = "第" + std::to_string(n + 1) + "行";
      fill += "UPDATE copy SET local_item_id='" + prefix + std::to_string(n) +
              "', body='{\"content\":[{\"type\":0,\"text\":\"" + text + "\"}]}', text='" + text +
              "', sort=sort+1000+" + std::to_string(n) +
              ";INSERT INTO user_todo_items SELECT * FROM copy;";
    }
    fill += "COMMIT;";
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    char* error = nullptr;
    const int rc = sqlite3_exec(db.handle(), fill.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }
  std::vector<std::string> LiveItems() {
    return Rows(
        "SELECT local_item_id FROM user_todo_items WHERE delete_at=0 ORDER BY local_item_id");
  }
  // The open items of the note of the live item |item|.
  size_t OpenItemsBeside(const std::string& item) {
    const std::vector<std::string> note =
        Rows("SELECT local_note_id FROM user_todo_items WHERE local_item_id='" + item + "'");
    if (note.empty()) return 0;
    return Rows(
               "SELECT 1 FROM user_todo_items WHERE delete_at=0 AND done='off' AND "
               "local_note_id='" +
               note.front() + "'")
        .size();
  }
};

}  // namespace zettrapad
