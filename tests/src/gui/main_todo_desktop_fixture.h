// The desktop fixture of the runs over the main window's to-do panel: the
// program started in "pro" mode with a fresh data folder, its main window
// at the screen's corner, the to-do module and its first run's note shown,
// and where that panel's rows lie.
#pragma once

#include <filesystem>
#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {

class MainTodoDesktopBase : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (!IsSkipped() && !testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
  }

  // The to-do note sits below the virtual lists.
  void StartWithTodoNote() {
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    ASSERT_GT(StartOnDisplay(), 0);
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
};

}  // namespace zettrapad
