// The image viewer with a picture thread, as the program runs it.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/render/picture_decode.h"
#include "src/gui/image_view/image_view_form.h"
#include "tests/src/gui/tool_windows/image_view_fixture.h"

namespace zettrapad::test {
namespace {

class ImageViewThreadTest : public ImageViewTest {};

// With a picture thread the size is read there (the picture check decodes
// the whole picture): the viewer opens at once with its tools off, fits the
// picture when the size comes, copies it from there, and a viewer closed
// before then drops its answer.
TEST_F(ImageViewThreadTest, ThePictureThreadReadsTheSizeAndAClosedViewerDropsIt) {
  constexpr int kPictureThread = 43;
  nbase::NumberedThread picture_thread(kPictureThread, "Picture");
  ASSERT_TRUE(picture_thread.Start());
  ui::SetPictureDecodeThread(kPictureThread);
  const auto hold = [&] {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate->get_future().share();
    EXPECT_TRUE(nbase::PostTaskToThread(kPictureThread, [open] { open.wait(); }));
    return gate;
  };
  const auto settle = [&] {
    std::promise<void> done;
    ASSERT_TRUE(nbase::PostTaskToThread(kPictureThread, [&done] { done.set_value(); }));
    done.get_future().wait();
    RunUi();
  };
  const std::u16string wide = Png("wide.png", 4000, 3000);
  auto gate = hold();
  ImageViewForm* form = Open({wide});
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Enabled(form, u"btn_rotate")) << "no tool before the size is read";
  gate->set_value();
  settle();
  EXPECT_EQ(Label(form, u"label_title"), "查看图片");
  EXPECT_TRUE(Enabled(form, u"btn_rotate"));
  EXPECT_EQ(form->zoom(), Fitted(form, 4000, 3000));
  // The copy is decoded and written there too.
  gate = hold();
  Click(form, u"btn_copy");
  EXPECT_TRUE(clipboard_->content().png.empty());
  gate->set_value();
  settle();
  EXPECT_EQ(clipboard_->content().png.substr(1, 3), "PNG");
  form->DestroyWindow();
  RunUi();

  gate = hold();
  form = Open({wide});
  ASSERT_NE(form, nullptr);
  form->DestroyWindow();
  RunUi();
  gate->set_value();
  settle();
  ui::SetPictureDecodeThread(-1);
  picture_thread.Stop();
}

}  // namespace
}  // namespace zettrapad::test
