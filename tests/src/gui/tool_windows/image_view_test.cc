// The image viewer over pictures written for the test: the fitted zoom and
// its limits, the turn and the save button, the copy, the saved copy's name
// and the stored turn that reaches the note.
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/window_names.h"
#include "src/gui/image_view/image_view_form.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/tool_windows/image_view_fixture.h"
#include "tests/src/gui/tool_windows/memory_clipboard_scope.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

// Drives the viewer form directly: each test writes its picture files, opens the form on their
// paths, clicks controls by name and reads back labels, zoom and entries. No picture thread is set
// here, so results are checked right after a click; only the stored turn runs the UI queue first.
// The fitted, turned and saved results are checked against sizes chosen when the files were
// written.
TEST_F(ImageViewTest, APictureOpensFittedAlongItsLongerSideOrFailsWithoutDecoding) {
  ImageViewForm* form = Open({Png("probe.png", 20, 20)});
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* name;
    std::u16string path;
    int width, height;  // 0: fails to open
  } cases[] = {
      {"small", Png("small.png", 20, 20), 20, 20},
      {"wide", Png("wide.png", 4000, 3000), 4000, 3000},
      {"tall", Png("tall.png", 3000, 4000), 3000, 4000},
      {"too high for the window", Png("high.png", 700, 600), 700, 600},
      {"empty file", File("empty.png", ""), 0, 0},
      {"not a picture", File("text.png", "no picture here"), 0, 0},
      {"over 100 megapixels", HeaderOnlyPng("huge.png", 20000, 20000), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form = Open({c.path});
    ASSERT_NE(form, nullptr);
    // A failed picture still yields a form, with its tools off and the percent at 100. The case
    // ends here because a size of 0 has nothing to fit.
    if (c.width == 0) {
      EXPECT_EQ(Label(form, u"label_title"), "图片打开失败");
      EXPECT_EQ(Label(form, u"label_percent"), "100%");
      EXPECT_FALSE(Enabled(form, u"btn_rotate"));
      EXPECT_FALSE(Enabled(form, u"btn_copy"));
      continue;
    }
    EXPECT_EQ(Label(form, u"label_title"), "查看图片");
    EXPECT_TRUE(Enabled(form, u"btn_rotate"));
    const int fitted = Fitted(form, c.width, c.height);
    // The 20 px picture stays at 100 rather than being enlarged to fit; the other cases, all 700
    // px or wider, take the fitted zoom.
    EXPECT_EQ(form->zoom(), c.width <= 100 ? 100 : fitted);
  }
  form = Open({Png("again.png", 700, 600)});
  EXPECT_GT(form->zoom(), 100) << "fitted by its width though its height overflows";
}

TEST_F(ImageViewTest, ZoomStopsAt200AndNeverShrinksASideUnder32Pixels) {
  ImageViewForm* form = Open({Png("small.png", 20, 20), Png("forty.png", 40, 40)});
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_shrink");
  EXPECT_EQ(form->zoom(), 100) << "a small picture stays at its size";
  // A click is 5 points: ten take 100 to 150, and twenty more would reach 250 but for the limit.
  for (int i = 0; i < 10; ++i) Click(form, u"btn_enlarge");
  EXPECT_EQ(form->zoom(), 150);
  EXPECT_EQ(Label(form, u"label_percent"), "150%");
  for (int i = 0; i < 20; ++i) Click(form, u"btn_enlarge");
  EXPECT_EQ(form->zoom(), 200);

  Click(form, u"btn_next");
  // The second picture starts from its own 100, not from the 200 left on the first, or six steps
  // would end at 170. Here four steps count (95, 90, 85, 80) and the last two are refused.
  for (int i = 0; i < 6; ++i) Click(form, u"btn_shrink");
  EXPECT_EQ(form->zoom(), 80) << "40 px at 80 % is 32 px, at 75 % it would be 30";

  struct Text {
    int zoom;
    const char* shown;
  } texts[] = {{0, "<1%"}, {1, "1%"}, {200, "200%"}, {201, ">200%"}};
  for (const Text& t : texts) {
    // Qualified because the local struct Text hides the helper function of that name.
    EXPECT_EQ(zettrapad::test::Text(ImageViewForm::PercentText(t.zoom)), t.shown) << t.zoom;
  }
}

TEST_F(ImageViewTest, TurnsDrawThePictureTurnedAndFourOfThemNeedNoSaving) {
  // The callback does nothing: its presence alone makes the save button visible, and a pending
  // turn enables it.
  ImageViewForm* form = Open({Png("turn.png", 400, 300)}, 0,
                             [](const std::u16string&, int, const std::u16string&) {});
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->zoom(), 100);
  EXPECT_TRUE(form->FindControl(u"btn_save_image_modification")->IsVisible());
  EXPECT_FALSE(Enabled(form, u"btn_save_image_modification"));
  Click(form, u"btn_rotate");
  EXPECT_TRUE(Enabled(form, u"btn_save_image_modification"));
  // The drawn rectangle is read after a paint, so that it reflects the turn. At zoom 100 it equals
  // the picture's size with the sides swapped, 400 x 300 becoming 300 x 400.
  form->PaintNow();
  const ui::UiRect drawn = form->image()->drawn;
  EXPECT_EQ(drawn.GetWidth(), 300);
  EXPECT_EQ(drawn.GetHeight(), 400);
  // With the turn above these make four, 360 degrees, which counts as 0 and leaves nothing to
  // store.
  for (int i = 0; i < 3; ++i) Click(form, u"btn_rotate");
  EXPECT_EQ(form->image()->rotation, 0);
  EXPECT_FALSE(Enabled(form, u"btn_save_image_modification"));

  // Without a callback there is nothing to store.
  form = Open({Png("plain.png", 40, 40)});
  EXPECT_FALSE(form->FindControl(u"btn_save_image_modification")->IsVisible());
  EXPECT_FALSE(form->FindControl(u"btn_prev")->IsVisible()) << "a list of one";
  EXPECT_FALSE(form->FindControl(u"btn_next")->IsVisible());
}

// The second of two identical pictures is occurrence 1; the note's path for
// it becomes the stored copy, so a second store names that copy.
TEST_F(ImageViewTest, AStoredTurnNamesThePictureByItsOccurrence) {
  // One path listed twice, so the path alone cannot tell which picture was turned.
  const std::u16string same = Png("same.png", 60, 40);
  std::vector<std::string> replaced;
  std::u16string stored;
  ImageViewForm* form = Open(
      {same, same}, 1, [&](const std::u16string& old, int occurrence, const std::u16string& now) {
        replaced.push_back(Text(old) + " " + std::to_string(occurrence));
        stored = now;
      });
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_rotate");
  Click(form, u"btn_save_image_modification");
  RunUi();
  // Comparing the whole list also proves that the callback ran exactly once.
  ASSERT_EQ(replaced, std::vector<std::string>{Text(same) + " 1"}) << Text(form->GetTipText());
  EXPECT_TRUE(fs::exists(nbase::WideToUtf8(stored)));
  EXPECT_EQ(form->entries()[1].note_path, stored);
  EXPECT_EQ(form->entries()[1].saved_rotation, 90);
  EXPECT_FALSE(Enabled(form, u"btn_save_image_modification"));
  unsigned w = 0;
  unsigned h = 0;
  // The turn is in the stored file itself: 60 x 40 became 40 x 60.
  ASSERT_TRUE(ReadImageHeaderSize(stored, &w, &h));
  EXPECT_EQ(w, 40u);
  EXPECT_EQ(h, 60u);
}

TEST_F(ImageViewTest, CopyPlacesAPngAndSavedCopiesNeverReplaceAFile) {
  ImageViewForm* form = Open({Png("copy.png", 30, 20)});
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_copy");
  EXPECT_EQ(Text(form->GetTipText()), "已复制图片");
  // A PNG file starts with one non-letter byte, then these three letters.
  EXPECT_EQ(clipboard_->content().png.substr(1, 3), "PNG");

  const std::u16string folder = nbase::Utf8ToWide((root_ / "saved.d").string()) + u"/";
  // The dot in the folder "a.b" must not pass for an extension: a source without one keeps its own
  // name, while "picture.png" gets the name built from the seconds.
  struct Case {
    std::u16string source;
    int64_t seconds;
    std::u16string expected;
  } names[] = {
      {u"/a.b/picture.png", 77, folder + u"zettrapad_77.png"},
      {u"/a.b/picture", 77, folder + u"picture"},
  };
  for (const Case& c : names) {
    EXPECT_EQ(ImageCopyTarget(folder, c.source, c.seconds), c.expected) << Text(c.source);
  }

  // The clock stands still, so both saves want the same name and the second has to take the suffix
  // _1.
  wall_seconds_ = 1700000000;
  form->OnSaveFolderChosen(true, folder);
  form->OnSaveFolderChosen(true, folder);
  EXPECT_EQ(Text(form->GetTipText()), "图片已保存");
  EXPECT_TRUE(fs::exists(root_ / "saved.d" / "zettrapad_1700000000.png"));
  EXPECT_TRUE(fs::exists(root_ / "saved.d" / "zettrapad_1700000000_1.png"))
      << "two saves in one second keep both";
  form->OnSaveFolderChosen(true, folder + u"missing/");
  EXPECT_EQ(Text(form->GetTipText()), "保存位置无效");
}

}  // namespace
}  // namespace zettrapad::test
