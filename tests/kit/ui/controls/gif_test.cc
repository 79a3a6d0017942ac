/*
 * Plays a small animated image on a button and checks which frame is painted as the test clock
 * moves, when the end is reported, and how long decoded frames are shared. The fixture writes the
 * animation into the default theme folder, sets it as the button's background and counts the calls
 * of the play-stop callback. The later tests replace files on disk while frames are held: the
 * pixel colour then tells old frames from newly decoded ones. Weak pointers show who still owns an
 * animation without adding an owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/ui/controls/button.h"
#include "kit/ui/render/image_decoder.h"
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

// The same with its first frame blue: the global palette's first colour.
std::string FirstFrameBlue() {
  // The length is given because the data contains zero bytes, at which a plain C string would end.
  std::string bytes(reinterpret_cast<const char*>(kThreeFrameGif), sizeof(kThreeFrameGif));
  bytes[13] = 0x00;
  bytes[15] = static_cast<char>(0xff);
  return bytes;
}

// Top left pixel of the first frame as a native 32-bit ARGB value; the animation must have at
// least one frame.
uint32_t FirstPixel(const AnimationData& animation) {
  return *reinterpret_cast<const uint32_t*>(
      cairo_image_surface_get_data(animation.frames.front().surface));
}

// GetAnimation takes the path from the resource root, whereas SetBkImage gets the bare file name
// and finds it in the theme folder.
constexpr char16_t kAnimPath[] = u"resources/themes/default/anim.gif";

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
  // 200 ms have passed; these waits reach 500 ms, where the second round has just come to its
  // third frame. Two rounds of three 100 ms frames last 600 ms, so the end is noticed only after
  // the next wait, when the last frame has had its full time.
  for (int frame = 0; frame < 3; ++frame) Wait(100);
  EXPECT_TRUE(button_->IsGifPlaying()) << "second round";
  EXPECT_EQ(finished_, 0);
  Wait(100);
  EXPECT_FALSE(button_->IsGifPlaying());
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF0000FFu) << "the last round ends on its last frame";
  // Ten more frame times prove that the callback came once and no timer goes on.
  for (int frame = 0; frame < 10; ++frame) Wait(100);
  EXPECT_EQ(finished_, 1);
}

TEST_F(GifPlayTest, StoppingKeepsTheFrameAndEndlessPlayGoesOn) {
  ASSERT_TRUE(button_->StartGifPlay());
  Wait(100);
  // Stopped on the second frame, green, which stays on screen. A stop by hand does not call the
  // play-stop callback.
  button_->StopGifPlay();
  for (int frame = 0; frame < 5; ++frame) Wait(100);
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF00FF00u);
  EXPECT_EQ(finished_, 0);
  ASSERT_TRUE(button_->StartGifPlay(-1));
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u) << "a new start begins at the first frame";
  // Three waits go through green and blue and back to red, so the play has passed the end of a
  // round without stopping or reporting.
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

// A picture is decoded once while anyone holds it: a later change of the
// file shows only after the cache is cleared (a new skin) or nobody held it.
TEST_F(GifPlayTest, AnAnimationIsDecodedOnceWhileHeld) {
  std::shared_ptr<AnimationData> first = GlobalManager::GetAnimation(kAnimPath);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->frames.size(), 3u);
  // Three frames of 4 by 4 pixels at 4 bytes each, 192 bytes.
  EXPECT_EQ(first->bytes(), 3u * 4 * 4 * 4);
  WriteSkinFile("resources/themes/default/anim.gif", FirstFrameBlue());
  // Another spelling of the same path gives the same object, so paths are normalised before the
  // lookup. The file has already changed, yet the held frames are still the red ones.
  EXPECT_EQ(GlobalManager::GetAnimation(u"resources/themes/default/./x/../anim.gif"), first);
  EXPECT_EQ(FirstPixel(*first), 0xFFFF0000u);

  // Clearing makes the next request decode anew even though the old animation is still held here.
  GlobalManager::ClearImageCache();
  std::shared_ptr<AnimationData> again = GlobalManager::GetAnimation(kAnimPath);
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_EQ(FirstPixel(*again), 0xFF0000FFu);
  EXPECT_EQ(FirstPixel(*first), 0xFFFF0000u) << "a holder keeps what it has";

  // Content that cannot be decoded, an absent file and a path that climbs out of the root all give
  // null.
  WriteSkinFile("resources/themes/default/bad.gif", "GIF89a and nothing more");
  EXPECT_FALSE(GlobalManager::GetAnimation(u"resources/themes/default/bad.gif"));
  EXPECT_FALSE(GlobalManager::GetAnimation(u"resources/themes/default/missing.gif"));
  EXPECT_FALSE(GlobalManager::GetAnimation(u"../outside.gif"));
}

// Two pictures shown in turn, as the guide's two of a page: the control
// keeps the one played before, so turning back decodes nothing, and lets it
// go when it goes itself.
TEST_F(GifPlayTest, ThePicturePlayedBeforeIsKeptByItsControl) {
  WriteSkinFile("resources/themes/default/other.gif", FirstFrameBlue());
  ASSERT_TRUE(button_->StartGifPlay(1));
  // Weak on purpose: a shared pointer kept here would itself hold the animation and make the
  // checks on expiry meaningless.
  std::weak_ptr<AnimationData> played = GlobalManager::GetAnimation(kAnimPath);
  button_->SetBkImage(u"other.gif");
  ASSERT_TRUE(button_->StartGifPlay(1));
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFF0000FFu);
  // The button now plays the other picture, yet the earlier one is still alive without the test
  // owning it.
  ASSERT_FALSE(played.expired());

  // Changed on disk meanwhile: turning back shows the frames kept.
  WriteSkinFile("resources/themes/default/anim.gif", FirstFrameBlue());
  button_->SetBkImage(u"anim.gif");
  ASSERT_TRUE(button_->StartGifPlay(1));
  // Red although the file now starts with blue: the frames came from memory, not from disk.
  EXPECT_EQ(window_.PixelAt(10, 10), 0xFFFF0000u);
  EXPECT_EQ(GlobalManager::GetAnimation(kAnimPath), played.lock());

  std::weak_ptr<AnimationData> other =
      GlobalManager::GetAnimation(u"resources/themes/default/other.gif");
  ASSERT_FALSE(other.expired());
  ASSERT_TRUE(button_->GetParent()->Remove(button_));
  // The control is gone after the removal, so the pointer must not be used again. With it went the
  // last owner of both animations.
  button_ = nullptr;
  EXPECT_TRUE(played.expired());
  EXPECT_TRUE(other.expired());
}

}  // namespace
}  // namespace ui::testing
