// Pictures of the disk too large to decode where they are shown come from
// the picture thread: a control's picture and a note's picture in the edit
// show their placeholder first and the picture once it is decoded; a window
// gone meanwhile drops it; a small picture still decodes at once; a decoder
// that throws leaves the thread working. The picture thread is held at a gate
// so that what the first paint shows is decided, not raced.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/picture_thread_gate.h"

namespace ui::testing {
namespace {

constexpr int kPictureThread = 41;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  return *reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(s) + x * 4);
}

// The middle of where one show puts its picture.
struct Shown {
  std::function<UiRect()> where;
};

class PictureWindow : public Window {
 public:
  void Open(Box* root) {
    Create(100, nullptr, u"p", WS_POPUP, 0, false, UiRect(0, 0, 200, 120));
    AttachDialog(root);
    PaintNow();
  }
  uint32_t MiddleOf(const UiRect& r) {
    PaintNow();
    return PixelAt(GetSurface(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

// One place a picture of the disk shows: fills |window| with it.
struct Show {
  const char* name;
  bool boxed;  // a picture not there yet is a grey box
  std::function<Shown(PictureWindow* window, const std::u16string& path)> open;
};

std::vector<Show> Shows() {
  return {
      {"a control's picture", false,
       [](PictureWindow* window, const std::u16string& path) {
         auto* root = new VBox;
         root->SetBkColor(u"#FFFFFFFF");
         auto* picture = new Control;
         picture->SetFixedWidth(100);
         picture->SetFixedHeight(60);
         picture->SetBkImage(path);
         root->Add(picture);
         window->Open(root);
         return Shown{[picture] { return picture->GetPos(); }};
       }},
      {"a note's picture in the edit", true,
       [](PictureWindow* window, const std::u16string& path) {
         auto* root = new VBox;
         root->SetBkColor(u"#FFFFFFFF");
         auto* edit = new RichEdit;
         root->Add(edit);
         window->Open(root);
         RichImageObject object;
         object.image_file = path;
         object.width = 40;
         object.height = 30;
         edit->InsertObject(object);
         window->PaintNow();
         return Shown{[edit] { return edit->GetDocument().ObjectAt(0)->last_rect; }};
       }},
  };
}

class PictureThreadTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    // The answers of the picture thread come to this test's loop.
    ASSERT_TRUE(nbase::ThreadManager::RegisterThread(nbase::kThreadUI));
    registered_ = true;
    gate_ = std::make_unique<::testing_util::PictureThreadGate>(kPictureThread,
                                                                [this] { loop_.RunUntilIdle(); });
    large_ = Write("large.png", ::testing_util::PngOfZeros(3000, 3000));
    small_ = Write("small.png", ::testing_util::PngOfZeros(64, 64));
  }
  void TearDown() override {
    gate_.reset();
    RichEdit::SetImageDecoderForTesting(nullptr);
    if (registered_) nbase::ThreadManager::UnregisterThread();
    KitTest::TearDown();
  }

  std::u16string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (root_dir_ / name).string();
    EXPECT_TRUE(nbase::WriteFileAtomically(path, bytes));
    return nbase::Utf8ToWide(path);
  }
  void CloseGate() { gate_->Close(); }
  void OpenGate() { gate_->Open(); }
  void Settle() { gate_->Settle(); }

  bool registered_ = false;
  std::unique_ptr<::testing_util::PictureThreadGate> gate_;
  std::u16string large_;
  std::u16string small_;
};

TEST_F(PictureThreadTest, ALargePictureShowsItsPlaceholderUntilThePictureThreadDecodedIt) {
  for (const Show& show : Shows()) {
    SCOPED_TRACE(show.name);
    PictureWindow window;
    CloseGate();
    const Shown shown = show.open(&window, large_);
    // Painted while the picture thread is held: nothing was decoded here.
    EXPECT_NE(window.MiddleOf(shown.where()), kBlack);
    Settle();
    EXPECT_EQ(window.MiddleOf(shown.where()), kBlack);
    window.DestroyWindow();
    GlobalManager::ClearImageCache();
  }
}

TEST_F(PictureThreadTest, APictureWhoseWindowIsGoneIsDropped) {
  for (const Show& show : Shows()) {
    SCOPED_TRACE(show.name);
    auto window = std::make_unique<PictureWindow>();
    CloseGate();
    show.open(window.get(), large_);
    window->DestroyWindow();
    window.reset();
    Settle();
    // The next window asks again and shows it.
    PictureWindow again;
    const Shown shown = show.open(&again, large_);
    Settle();
    EXPECT_EQ(again.MiddleOf(shown.where()), kBlack);
    again.DestroyWindow();
    GlobalManager::ClearImageCache();
  }
}

TEST_F(PictureThreadTest, ASmallPictureIsDecodedAtOnce) {
  for (const Show& show : Shows()) {
    SCOPED_TRACE(show.name);
    PictureWindow window;
    CloseGate();
    const Shown shown = show.open(&window, small_);
    EXPECT_EQ(window.MiddleOf(shown.where()), kBlack);
    OpenGate();
    window.DestroyWindow();
    GlobalManager::ClearImageCache();
  }
}

TEST_F(PictureThreadTest, ALargePictureThatCannotBeDecodedStaysAPlaceholder) {
  // The header of a 3000x3000 PNG whose data is cut off.
  std::string cut = ::testing_util::PngOfZeros(3000, 3000);
  cut.resize(60);
  const std::u16string broken = Write("broken.png", cut);
  for (const Show& show : Shows()) {
    SCOPED_TRACE(show.name);
    PictureWindow window;
    const Shown shown = show.open(&window, broken);
    Settle();
    const uint32_t middle = window.MiddleOf(shown.where());
    EXPECT_NE(middle, kBlack);
    // The edit keeps its grey box, the control its background.
    EXPECT_EQ(middle == kWhite, !show.boxed);
    window.DestroyWindow();
  }
}

TEST_F(PictureThreadTest, ADecoderThatThrowsLeavesThePictureThreadWorking) {
  RichEdit::SetImageDecoderForTesting(
      [](const std::u16string&) -> cairo_surface_t* { throw std::bad_alloc(); });
  const std::vector<Show> shows = Shows();
  const Show& edit_show = shows[1];
  PictureWindow window;
  const Shown shown = edit_show.open(&window, large_);
  Settle();
  EXPECT_NE(window.MiddleOf(shown.where()), kBlack);
  window.DestroyWindow();
  // The thread still takes pictures: the next one comes.
  RichEdit::SetImageDecoderForTesting(nullptr);
  PictureWindow again;
  const Shown next = edit_show.open(&again, large_);
  Settle();
  EXPECT_EQ(again.MiddleOf(next.where()), kBlack);
  again.DestroyWindow();
}

}  // namespace
}  // namespace ui::testing
