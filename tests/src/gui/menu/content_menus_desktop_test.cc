// The program on a private X display with a fresh data folder: in the normal
// note of the first note window, a dragged selection brings up the quick bar,
// its bold formats the word and the right-click menu's text colour child
// offers the skin's swatches; the stored content keeps the bold and the
// colour after a restart.
#include <gtest/gtest.h>

#include <string>

#include "tests/src/gui/note/note_window_desktop.h"

namespace zettrapad {
namespace {

class ContentMenusDesktopTest : public NoteWindowDesktopTest {
 protected:
  static bool Drag(Point from, Point to) {
    return Xdo({"mousemove", "--sync", std::to_string(from.x), std::to_string(from.y), "mousedown",
                "1", "mousemove", "--sync", std::to_string(to.x), std::to_string(to.y), "mouseup",
                "1"});
  }
  static bool PointAt(Point p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
  }

  // The typed word "world" on the first line of the note, inside the
  // content's text padding (10 pixels left, 6 above).
  static constexpr Point kWordStart{171 + kCorner, 51 + kCorner};
  static constexpr Point kWordEnd{209 + kCorner, 51 + kCorner};
  // Bold on the quick bar over the word, and the text colour entry of the
  // right-click menu opened at the word's end.
  static constexpr Point kQuickBold{467, 63};
  static constexpr Point kTextColorEntry{300, 92 + 174};
  static constexpr Point kBarArea{310, 52};
  static constexpr Point kBlueSwatch{566, 318};
  static constexpr Rgb kBlue{0x1E, 0x88, 0xE5};
  static constexpr char kBlueStored[] = "\"color\":\"#1E88E5\",\"bold\":1";
};

TEST_F(ContentMenusDesktopTest, TheBarAndTheMenuFormatTheDraggedWord) {
  pid_t first = StartOnDisplay();
  ASSERT_GT(first, 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  ASSERT_TRUE(ClickAt(kBody));
  // xdotool types a character missing from the keymap by remapping a spare key;
  // a program slow under load can read the next mapping and drop the character,
  // which moves the word away from where the drag below starts: type again.
  bool typed = false;
  for (int attempt = 0; attempt < 3 && !typed; ++attempt) {
    ASSERT_TRUE(Xdo({"key", "ctrl+a", "BackSpace"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "120", "你好 world"}));
    typed = WaitFor([&] {
      return !Rows(
                  "SELECT type FROM misc_string WHERE type LIKE 'note_edit_journal:%' "
                  "AND value LIKE '%你好 world%'")
                  .empty();
    });
  }
  ASSERT_TRUE(typed);

  // The bar shows above the dragged word: white, with its icons.
  ASSERT_TRUE(Drag(kWordStart, kWordEnd));
  EXPECT_TRUE(WaitToShow({255, 255, 255}, kBarArea.x, kBarArea.y, 200, 24, 20));
  Screenshot("content_menus_quick_bar");
  ASSERT_TRUE(ClickAt(kQuickBold));

  // A right click over a popup first closes it, as a press outside any
  // popup does; the second opens the content menu at the pointer.
  ASSERT_TRUE(ClickAt(kWordEnd.x - 10, kWordEnd.y, 3));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kBarArea.x + 60, kBarArea.y + 4) != "255,255,255"; }));
  ASSERT_TRUE(ClickAt(kWordEnd.x - 10, kWordEnd.y, 3));
  ASSERT_TRUE(WaitFor([&] { return Pixel(kTextColorEntry.x, kTextColorEntry.y) != ""; }));
  ASSERT_TRUE(WaitToShow({255, 255, 255}, kTextColorEntry.x + 60, kTextColorEntry.y - 40, 40, 20));
  ASSERT_TRUE(PointAt(kTextColorEntry));
  // The colour child beside it, its sixth swatch the theme's blue.
  ASSERT_TRUE(WaitToShow(kBlue, kBlueSwatch.x - 3, kBlueSwatch.y - 3, 6, 6));
  Screenshot("content_menus_text_color");
  ASSERT_TRUE(ClickAt(kBlueSwatch));
  // The menu ends with the choice.
  EXPECT_TRUE(
      WaitFor([&] { return Pixel(kTextColorEntry.x, kTextColorEntry.y + 60) != "255,255,255"; }));
  ASSERT_TRUE(ClickAt(kHeader));
  Screenshot("content_menus_coloured");
  // The save after the colour wins over the journal typed before it.
  const bool saved =
      WaitFor([&] { return BodyHas("world") && BodyHas("\"bold\":1") && BodyHas(kBlueStored); });
  std::string bodies;
  for (const std::string& body : Rows("SELECT body FROM user_normal_notes")) bodies += body + "\n";
  ASSERT_TRUE(saved) << bodies;

  StopProgram(first);
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  // The word comes back bold and blue.
  EXPECT_TRUE(WaitToMatch("content_menus_blue_word", kWordStart.x - 3, kWordStart.y - 9));
  Screenshot("content_menus_restored");
  EXPECT_TRUE(BodyHas("\"bold\":1"));
  EXPECT_TRUE(BodyHas(kBlueStored));
}

}  // namespace
}  // namespace zettrapad
