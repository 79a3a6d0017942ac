#include <gtest/gtest.h>

#include <string>

#include "kit/ui/controls/button.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// Three 4x4 frames, red, green and blue, 100 ms each, looping.
const unsigned char kThreeFrameGif[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x04, 0x00, 0x04, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x21, 0xff, 0x0b, 0x4e, 0x45,
    0x54, 0x53, 0x43, 0x41, 0x50, 0x45, 0x32, 0x2e, 0x30, 0x03, 0x01, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x21,
    0xf9, 0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00,
    0x80, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x21, 0xf9,
    0x04, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x80,
    0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x02, 0x04, 0x84, 0x8f, 0x09, 0x05, 0x00, 0x3b};

class GifPlayTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    WriteSkinFile(
        "resources/themes/default/anim.gif",
        std::string(reinterpret_cast<const char*>(kThreeFrameGif), sizeof(kThreeFrameGif)));
    auto* root = new VBox;
    button_ = new ButtonBox;
    button_->SetBkImage(u"anim.gif");
    button_->SetFixedWidth(20, true, false);
    button_->SetFixedHeight(20, false);
    root->Add(button_);
    window_.CreateWith(root, 20, 20);
    button_->AttachGifPlayStop([this] { ++finished_; });
  }
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  // One frame's time; each step runs the frame timer that became due.
  void Wait(int ms) {
    clock_.Advance(nbase::TimeDelta::FromMilliseconds(ms));
    loop_.RunUntilIdle();
  }

  CodeWindow window_;
  ButtonBox* button_ = nullptr;
  int finished_ = 0;
};

TEST_F(GifPlayTest, FramesAdvanceOnTheClockAndTheEndOfTheRoundsIsNoticed) {
  ASSERT_TRUE(button_->StartGifPlay(2));
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
  Wait(100);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF00FF00u);
  Wait(100);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF0000FFu);
  for (int frame = 0; frame < 3; ++frame) Wait(100);
  EXPECT_TRUE(button_->IsGifPlaying()) << "second round";
  EXPECT_EQ(finished_, 0);
  Wait(100);
  EXPECT_FALSE(button_->IsGifPlaying());
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF0000FFu) << "the last round ends on its last frame";
  for (int frame = 0; frame < 10; ++frame) Wait(100);
  EXPECT_EQ(finished_, 1);
}

TEST_F(GifPlayTest, StoppingKeepsTheFrameAndEndlessPlayGoesOn) {
  ASSERT_TRUE(button_->StartGifPlay());
  Wait(100);
  button_->StopGifPlay();
  for (int frame = 0; frame < 5; ++frame) Wait(100);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF00FF00u);
  EXPECT_EQ(finished_, 0);
  ASSERT_TRUE(button_->StartGifPlay(-1));
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u) << "a new start begins at the first frame";
  Wait(100);
  Wait(100);
  Wait(100);
  EXPECT_TRUE(button_->IsGifPlaying());
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
  EXPECT_EQ(finished_, 0);
}

TEST_F(GifPlayTest, ABackgroundThatIsNoAnimationDoesNotPlay) {
  button_->SetBkImage(u"missing.gif");
  EXPECT_FALSE(button_->StartGifPlay());
  EXPECT_FALSE(button_->IsGifPlaying());
}

}  // namespace
}  // namespace ui::testing
