/*
 * Drives a button's hot image with simulated mouse moves and a clock that the test advances, then
 * reads the outcome as an alpha value and as a painted pixel. The fixture writes two solid-colour
 * images, shows a 20x20 button in the corner of a 40x40 window, and destroys the window before the
 * base class tears down the kit. Time passes only through Step, so each stage of the fade can be
 * checked exactly.
 */
#include "kit/ui/controls/button.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class HotFadeTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    // Pure red for normal and pure green for hot, so the two channels of one pixel tell how far
    // the blend has come.
    WritePng("normal.png", 1, 0, 0);
    WritePng("hot.png", 0, 1, 0);
    auto* root = new VBox;
    button_ = new Button;
    button_->SetFixedWidth(20, true, false);
    button_->SetFixedHeight(20, false);
    button_->SetStateImage(kControlStateNormal, u"normal.png");
    button_->SetStateImage(kControlStateHot, u"hot.png");
    root->Add(button_);
    window_.CreateWith(root, 40, 40);
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  void WritePng(const std::string& name, double r, double g, double b) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, r, g, b);
    cairo_paint(cr);
    // The context holds its own reference to the surface; the caller's reference keeps the surface
    // valid until it is destroyed below.
    cairo_destroy(cr);
    std::filesystem::path path = root_dir_ / "resources/themes/default" / name;
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_write_to_png(s, path.string().c_str());
    cairo_surface_destroy(s);
  }
  void Step() {
    // Moving the clock only makes the timer due; running the loop is what carries out the fade
    // step.
    clock_.Advance(nbase::TimeDelta::FromMilliseconds(HotFade::kStepMs));
    loop_.RunUntilIdle();
  }

  CodeWindow window_;
  Button* button_ = nullptr;
};

TEST_F(HotFadeTest, TheHotImageFadesInOverTheNormalOneAndLeavingEndsIt) {
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
  backend_->MouseMove(window_.GetHWND(), 10, 10);
  EXPECT_EQ(button_->GetHotAlpha(), 0);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(button_->GetHotAlpha(), 4 * HotFade::kStepAlpha);
  uint32_t half = window_.PixelAt(10, 10);
  // The pixel is ARGB: bits 8 to 15 are green and 16 to 23 red. Both above 0x60 means both images
  // show.
  EXPECT_GT((half >> 8) & 0xFF, 0x60u) << std::hex << half;
  EXPECT_GT((half >> 16) & 0xFF, 0x60u) << std::hex << half;
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(button_->GetHotAlpha(), 255);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF00FF00u);

  // (35, 35) is inside the window but outside the button. The normal image is back at once, with
  // no fade out.
  backend_->MouseMove(window_.GetHWND(), 35, 35);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
  backend_->MouseMove(window_.GetHWND(), 10, 10);
  Step();
  backend_->MouseMove(window_.GetHWND(), 35, 35);
  // Ten more steps would expose a fade timer still running. 255 is also the resting alpha, so it
  // does not by itself mean that the hot image is shown.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(button_->GetHotAlpha(), 255) << "a fade cut short by leaving stays ended";
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
}

TEST_F(HotFadeTest, AButtonWithoutAHotImageDoesNotFade) {
  button_->SetStateImage(kControlStateHot, u"");
  backend_->MouseMove(window_.GetHWND(), 10, 10);
  EXPECT_EQ(button_->GetHotAlpha(), 255);
  EXPECT_EQ(button_->GetState(), kControlStateHot);
}

TEST_F(HotFadeTest, AButtonThatHidesItselfWhenClickedIsNotHotWhenShownAgain) {
  // The button vanishes while its own click is being delivered, and the pointer then moves away
  // while it is hidden. The hot state must not survive until it is shown again.
  button_->AttachClick([this](EventArgs*) {
    button_->SetVisible(false);
    return true;
  });
  backend_->Click(window_.GetHWND(), 10, 10);
  ASSERT_FALSE(button_->IsVisible());
  backend_->MouseMove(window_.GetHWND(), 35, 35);
  button_->SetVisible(true);
  EXPECT_EQ(button_->GetState(), kControlStateNormal);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
}

}  // namespace
}  // namespace ui::testing
