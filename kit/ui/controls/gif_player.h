// ui::GifPlayer: plays the animated background picture (a GIF) of a control,
// frame by frame on the UI loop's timer, for a number of rounds or without
// end, and tells when it finished by itself.
//
// Thread: UI thread. Owned by the control it plays for; its timers and the
// decoded pictures it keeps die with it.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "kit/base/callback.h"
#include "kit/ui/render/image.h"
#include "kit/ui/render/image_decoder.h"

namespace ui {

class Control;
class RenderContext;

class GifPlayer : public nbase::SupportWeakCallback {
 public:
  explicit GifPlayer(Control* owner) : owner_(owner) {}
  ~GifPlayer();
  GifPlayer(const GifPlayer&) = delete;
  GifPlayer& operator=(const GifPlayer&) = delete;

  // Plays the owner's background picture from its first frame for
  // |play_count| rounds (-1: without end). False, and nothing plays, when the
  // background has fewer than two frames or cannot be read.
  bool Start(int play_count = -1);
  // Stops at the frame that shows now, without the finished notice.
  void Stop();
  bool IsPlaying() const { return playing_; }
  int GetFrameCount() const { return animation_ ? static_cast<int>(animation_->frames.size()) : 0; }
  // Runs each time the rounds are over and the player stops by itself.
  void SetFinishedCallback(std::function<void()> callback) { on_finished_ = std::move(callback); }

  // Draws the frame that shows now over the owner's rectangle; false when no
  // frame is loaded for the owner's present background (the owner then
  // paints it as usual).
  bool Paint(RenderContext& render);

 private:
  // Pictures played before that are kept, newest first, while the picture
  // playing and these hold at most this much pixel memory together.
  static constexpr size_t kKeptBytes = size_t{64} << 20;

  bool Load();
  void Keep(std::shared_ptr<AnimationData> played);
  void ScheduleNext();
  void Advance();

  Control* owner_;
  std::shared_ptr<AnimationData> animation_;
  // Pictures shown in turn (the guide's two of a page) are decoded once.
  std::deque<std::shared_ptr<AnimationData>> kept_;
  std::u16string loaded_image_;  // the background the frames come from
  // Its parse, kept so that painting a frame does not parse it again.
  ImageAttribute loaded_attr_;
  int current_ = 0;
  int rounds_left_ = -1;
  bool playing_ = false;
  uint64_t serial_ = 0;  // timers of an earlier Start or Stop are stale
  std::function<void()> on_finished_;
};

}  // namespace ui
