// The program in main-window mode over 100,000 notes on a private X display:
// a click on a kind's list and on the list of every note shows the first rows
// of that list, in its order, and the rows the list holds are those of its
// view, whatever the number of notes; a search hit draws its words, and
// letters typed into a note are drawn and kept.
#include <filesystem>
#include <string>

#include "tests/src/gui/main/main_scale_fixture.h"

namespace zettrapad {
namespace {

TEST_F(MainScaleDesktopTest, AClickOnAListShowsItsFirstRowsOverAHundredThousandNotes) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_NO_FATAL_FAILURE(StoreNotes());
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  Screenshot("main_scale_start");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The module options in the left column: the normal notes, then every note.
    ASSERT_TRUE(ClickAt(60, 48 + 44 + 22));
    EXPECT_TRUE(WaitToMatch("main_scale_list_normal", 300, 48));
    Screenshot("main_scale_normal");
    ASSERT_TRUE(ClickAt(60, 48 + 22));
    EXPECT_TRUE(WaitToMatch("main_scale_list_all", 300, 48));
    Screenshot("main_scale_all");
  }
}

// Over 100,000 notes a search hit draws its words without marks for what
// its text holds before them, and the letters typed into a note are drawn
// and kept.
TEST_F(MainScaleDesktopTest, AHitDrawsItsWordsAndTypedLettersAreDrawnOverAHundredThousandNotes) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_NO_FATAL_FAILURE(StoreNotes());
  ASSERT_NO_FATAL_FAILURE(StoreMarkedNote());
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  ASSERT_TRUE(ClickAt(kSearchButton));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "zqxv"}));
  EXPECT_TRUE(WaitToMatch("main_scale_hit_words", 488, 46));
  Screenshot("main_scale_hit");
  ASSERT_TRUE(Xdo({"key", "Escape"}));

  const std::string before = Pixel(kModuleNormal.x, kModuleNormal.y);
  ASSERT_TRUE(ClickAt(kModuleNormal));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kModuleNormal.x, kModuleNormal.y) != before; }));
  ASSERT_TRUE(ClickAt(kFirstNoteRow));
  ASSERT_TRUE(WaitToMatch("main_scale_marked_title", 494, 46));
  ASSERT_TRUE(ClickAt(kEditor));
  ASSERT_TRUE(Xdo({"key", "ctrl+End"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", " typed"}));
  EXPECT_TRUE(WaitToMatch("main_scale_typed", 590, 107));
  Screenshot("main_scale_typed");
  ASSERT_TRUE(Xdo({"key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return BodyOf("marked").find("zqxv typed") != std::string::npos; }))
      << BodyOf("marked");
}

}  // namespace
}  // namespace zettrapad
