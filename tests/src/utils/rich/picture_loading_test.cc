// Pictures of a note as it opens: those that cannot be read keep their place
// and name, those without thumbnails show placeholders at once and their
// thumbnails, made on the thumbnail thread, replace them, and every accepted
// picture format decodes for the screen.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "kit/base/file_util.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/render/image_decoder.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/image_file.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/tool/media/media_fixture.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

using testing_util::TempDir;
using testing_util::WritePng;

std::u16string PictureContent(const std::vector<std::string>& names) {
  std::string json = R"({"version":"101","content":[{"type":0,"text":"a"})";
  for (const std::string& name : names) json += R"(,{"type":1,"filepath":")" + name + R"("})";
  return nbase::Utf8ToWide(json + "]}");
}

class PictureLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    folder_ = nbase::Utf8ToWide(dir_.path());
  }
  void Load(ui::RichEdit* edit, const std::u16string& json) {
    ContentJsonToRichEdit(edit, json, 96, 100, font_, folder_, nullptr);
  }
  std::u16string Save(ui::RichEdit* edit) {
    std::u16string out;
    RichEditToContentJson(edit, &out);
    return out;
  }
  std::vector<ui::RichImageObject> Objects(ui::RichEdit* edit) {
    std::vector<ui::RichImageObject> objects;
    for (int cp = 0; cp < edit->GetDocument().GetTextLength(); ++cp) {
      if (const ui::RichImageObject* o = edit->GetDocument().ObjectAt(cp)) objects.push_back(*o);
    }
    return objects;
  }

  TempDir dir_;
  std::u16string folder_;
  NoteFontSetting font_{u"宋体", u"14"};
};

TEST_F(PictureLoadingTest, PicturesThatCannotBeReadKeepTheirPlaceAndName) {
  WritePng(dir_.Join("whole.png"), 40, 30);
  std::string png;
  ASSERT_TRUE(nbase::ReadFileToString(dir_.Join("whole.png"), &png));
  const struct {
    const char* name;
    std::string bytes;
    std::string thumbnail;  // written beside it when not empty
  } cases[] = {
      {"empty.png", "", ""},
      {"cut.png", png.substr(0, 40), ""},
      {"unknown.png", "not a picture at all", ""},
      {"text.webp", "RIFF....WEBPVP8 broken", ""},
      {"bad_thumbnail.png", png.substr(0, 40), "garbage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_util::WriteText(dir_.Join(c.name), c.bytes);
    if (!c.thumbnail.empty()) {
      testing_util::WriteText(dir_.Join(std::string("thumbnail_") + c.name), c.thumbnail);
    }
    ui::RichEdit edit;
    const std::u16string json = PictureContent({c.name});
    Load(&edit, json);
    EXPECT_EQ(Objects(&edit).size(), 1u);
    EXPECT_EQ(Save(&edit), json);
  }
}

// The thumbnail thread, and this thread as a numbered UI thread with a loop.
class ThumbnailThreadTest : public PictureLoadingTest {
 protected:
  void SetUp() override {
    PictureLoadingTest::SetUp();
    loop_.BindToCurrentThread();
    ASSERT_TRUE(nbase::ThreadManager::RegisterThread(kUiNumber));
    ASSERT_TRUE(thumbnails_.Start());
  }
  void TearDown() override {
    thumbnails_.Stop();
    nbase::ThreadManager::UnregisterThread();
  }
  // Holds the thumbnail thread until the returned promise is kept.
  std::shared_ptr<std::promise<void>> HoldThumbnailThread() {
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    EXPECT_TRUE(nbase::PostTaskToThread(kThumbnailThreadNumber, [released] { released.wait(); }));
    return release;
  }
  // Runs this thread's tasks until |done| or ten seconds pass.
  bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      loop_.RunUntilIdle();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  static constexpr int kUiNumber = 0;
  nbase::MessageLoop loop_;
  nbase::NumberedThread thumbnails_{kThumbnailThreadNumber, "Thumbnail Thread"};
};

TEST_F(ThumbnailThreadTest, ANoteShowsAtOnceAndItsThumbnailsFollow) {
  const std::vector<std::string> names = {"p1.png", "p2.png", "p3.png"};
  for (const std::string& name : names) WritePng(dir_.Join(name), 300, 200);
  const std::u16string json = PictureContent(names);
  auto release = HoldThumbnailThread();

  // The thumbnail thread is busy: opening the note must not wait for it.
  ui::RichEdit edit;
  Load(&edit, json);
  std::vector<ui::RichImageObject> objects = Objects(&edit);
  ASSERT_EQ(objects.size(), 3u);
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i].image_file, folder_ + u"thumbnail_" + nbase::Utf8ToWide(names[i]));
    EXPECT_EQ(objects[i].width, 48);  // a placeholder
  }
  EXPECT_EQ(Save(&edit), json);  // saving while they wait keeps every picture

  release->set_value();
  ASSERT_TRUE(RunUntil([&] { return Objects(&edit)[2].width != 48; }));
  for (const ui::RichImageObject& object : Objects(&edit)) {
    EXPECT_EQ(object.width, 128);
    EXPECT_EQ(object.height, 85);
    EXPECT_TRUE(nbase::FilePathIsExist(nbase::WideToUtf8(object.image_file), false));
  }
  EXPECT_EQ(Save(&edit), json);
}

TEST_F(ThumbnailThreadTest, AThumbnailThatArrivesAfterItsNoteClosedIsDropped) {
  WritePng(dir_.Join("late.png"), 200, 200);
  auto release = HoldThumbnailThread();
  auto edit = std::make_unique<ui::RichEdit>();
  Load(edit.get(), PictureContent({"late.png"}));
  edit.reset();
  release->set_value();
  EXPECT_TRUE(
      RunUntil([&] { return nbase::FilePathIsExist(dir_.Join("thumbnail_late.png"), false); }));
  // Its answer reaches no edit.
  std::promise<void> drained;
  nbase::PostTaskToThread(kThumbnailThreadNumber, [&] { drained.set_value(); });
  drained.get_future().wait();
  loop_.RunUntilIdle();
}

// Every format import accepts decodes for the screen, the picture and the
// thumbnail made of it: no accepted picture shows as a grey box.
TEST_F(PictureLoadingTest, EveryAcceptedFormatIsShown) {
  const struct {
    const char* name;
    FREE_IMAGE_FORMAT format;
  } cases[] = {{"a.bmp", FIF_BMP}, {"a.jpg", FIF_JPEG}, {"a.png", FIF_PNG},
               {"a.gif", FIF_GIF}, {"a.ico", FIF_ICO},  {"a.webp", FIF_WEBP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(IsSupportedImageFormat(c.format));
    // Icons hold at most 256 x 256 pixels with an alpha channel.
    FIBITMAP* bitmap =
        c.format == FIF_ICO ? FreeImage_Allocate(48, 48, 32) : FreeImage_Allocate(160, 120, 24);
    RGBQUAD colour = {40, 90, 200, 0};
    FreeImage_FillBackground(bitmap, &colour, 0);
    if (c.format == FIF_GIF) {
      FIBITMAP* indexed = FreeImage_ColorQuantize(bitmap, FIQ_WUQUANT);
      FreeImage_Unload(bitmap);
      bitmap = indexed;
    }
    ASSERT_TRUE(FreeImage_Save(c.format, bitmap, dir_.Join(c.name).c_str(), 0));
    FreeImage_Unload(bitmap);

    ui::RichEdit edit;
    Load(&edit, PictureContent({c.name}));
    const std::vector<ui::RichImageObject> objects = Objects(&edit);
    ASSERT_EQ(objects.size(), 1u);
    for (const std::u16string& path :
         {folder_ + nbase::Utf8ToWide(c.name), objects[0].image_file}) {
      std::string bytes;
      ASSERT_TRUE(nbase::ReadFileToString(nbase::WideToUtf8(path), &bytes));
      cairo_surface_t* surface = ui::DecodeImage(bytes);
      EXPECT_NE(surface, nullptr) << nbase::WideToUtf8(path);
      if (surface) cairo_surface_destroy(surface);
    }
  }
}

}  // namespace
}  // namespace zettrapad
