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
#include "tests/src/gui/tool_windows/memory_clipboard_scope.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

class ImageViewTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    root_ = fs::temp_directory_path() / ("zp_image_view_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "image");
    fs::create_directories(root_ / "saved.d");
    Runtime::GetInstance().UpdateSession(
        [&](RuntimeSession* s) { s->account_image_folder = (root_ / "image").string() + "/"; });
  }
  void TearDown() override {
    GuiTest::TearDown();
    fs::remove_all(root_);
  }
  // A |w| x |h| PNG, red on the left half.
  std::u16string Png(const std::string& name, int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, w / 2.0, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    const fs::path path = root_ / name;
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    return nbase::Utf8ToWide(path.string());
  }
  std::u16string File(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
    return nbase::Utf8ToWide((root_ / name).string());
  }
  // A PNG whose header says |w| x |h|, with a right checksum, and no pixels.
  std::u16string HeaderOnlyPng(const std::string& name, uint32_t w, uint32_t h) {
    std::string ihdr = "IHDR";
    for (uint32_t v : {w, h}) {
      for (int shift : {24, 16, 8, 0}) ihdr += static_cast<char>((v >> shift) & 0xFF);
    }
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(ihdr.data()), ihdr.size());
    std::string bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    bytes += ihdr;
    for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((crc >> shift) & 0xFF);
    return File(name, bytes);
  }
  ImageViewForm* Open(const std::vector<std::u16string>& paths, size_t start = 0,
                      ReplaceImageCallback replace = nullptr) {
    std::vector<ImageViewEntry> entries;
    for (const std::u16string& p : paths) entries.push_back({p, p, 0});
    OpenImageViewWindow(nullptr, entries, start, std::move(replace));
    RunUi();
    auto windows = WindowsWithId(u"zettrapad_image_view_window_id");
    return windows.size() == 1 ? dynamic_cast<ImageViewForm*>(windows[0]) : nullptr;
  }
  static std::string Label(ImageViewForm* form, const char16_t* name) {
    return Text(GetWindowControlText(form, name));
  }
  static bool Enabled(ImageViewForm* form, const char16_t* name) {
    return form->FindControl(name)->IsEnabled();
  }
  static void Click(ImageViewForm* form, const char16_t* name) {
    form->SendNotify(form->FindControl(name), ui::kEventClick);
  }
  // The zoom fitting |w| x |h| pixels into the open window along its longer
  // side.
  static int Fitted(ImageViewForm* form, int w, int h) {
    const ui::UiRect window = WindowRectWithoutShadow(form);
    const int title = form->FindControl(u"hbox_title")->GetPos().GetHeight();
    const float avail = w > h ? window.GetWidth() - 16 : window.GetHeight() - title - 16;
    return static_cast<int>(avail * 100 / (w > h ? w : h));
  }

  fs::path root_;
  MemoryClipboardScope clipboard_scope_;
  platform::MemoryClipboard* clipboard_ = clipboard_scope_.get();
};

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
  for (int i = 0; i < 10; ++i) Click(form, u"btn_enlarge");
  EXPECT_EQ(form->zoom(), 150);
  EXPECT_EQ(Label(form, u"label_percent"), "150%");
  for (int i = 0; i < 20; ++i) Click(form, u"btn_enlarge");
  EXPECT_EQ(form->zoom(), 200);

  Click(form, u"btn_next");
  for (int i = 0; i < 6; ++i) Click(form, u"btn_shrink");
  EXPECT_EQ(form->zoom(), 80) << "40 px at 80 % is 32 px, at 75 % it would be 30";

  struct Text {
    int zoom;
    const char* shown;
  } texts[] = {{0, "<1%"}, {1, "1%"}, {200, "200%"}, {201, ">200%"}};
  for (const Text& t : texts) {
    EXPECT_EQ(zettrapad::test::Text(ImageViewForm::PercentText(t.zoom)), t.shown) << t.zoom;
  }
}

TEST_F(ImageViewTest, TurnsDrawThePictureTurnedAndFourOfThemNeedNoSaving) {
  ImageViewForm* form = Open({Png("turn.png", 400, 300)}, 0,
                             [](const std::u16string&, int, const std::u16string&) {});
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->zoom(), 100);
  EXPECT_TRUE(form->FindControl(u"btn_save_image_modification")->IsVisible());
  EXPECT_FALSE(Enabled(form, u"btn_save_image_modification"));
  Click(form, u"btn_rotate");
  EXPECT_TRUE(Enabled(form, u"btn_save_image_modification"));
  form->PaintNow();
  const ui::UiRect drawn = form->image()->drawn;
  EXPECT_EQ(drawn.GetWidth(), 300);
  EXPECT_EQ(drawn.GetHeight(), 400);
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
  ASSERT_EQ(replaced, std::vector<std::string>{Text(same) + " 1"}) << Text(form->GetTipText());
  EXPECT_TRUE(fs::exists(nbase::WideToUtf8(stored)));
  EXPECT_EQ(form->entries()[1].note_path, stored);
  EXPECT_EQ(form->entries()[1].saved_rotation, 90);
  EXPECT_FALSE(Enabled(form, u"btn_save_image_modification"));
  unsigned w = 0;
  unsigned h = 0;
  ASSERT_TRUE(ReadImageHeaderSize(stored, &w, &h));
  EXPECT_EQ(w, 40u);
  EXPECT_EQ(h, 60u);
}

TEST_F(ImageViewTest, CopyPlacesAPngAndSavedCopiesNeverReplaceAFile) {
  ImageViewForm* form = Open({Png("copy.png", 30, 20)});
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_copy");
  EXPECT_EQ(Text(form->GetTipText()), "已复制图片");
  EXPECT_EQ(clipboard_->content().png.substr(1, 3), "PNG");

  const std::u16string folder = nbase::Utf8ToWide((root_ / "saved.d").string()) + u"/";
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
