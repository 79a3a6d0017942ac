/*
 * Steps through the frames of the owner's background picture with one delayed task per frame.
 * Start loads the picture and schedules the first step; Advance moves on, repaints and schedules
 * the next, until the rounds run out. Start, Stop and the natural end raise serial_, which turns a
 * timer still pending into a no-op.
 */
#include "kit/ui/controls/gif_player.h"

#include <algorithm>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/control.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/window.h"

namespace ui {
namespace {

// Browsers show frames that ask for no delay at 100 ms; so do we.
int FrameDelayMs(int delay) { return delay <= 10 ? 100 : delay; }

}  // namespace

GifPlayer::~GifPlayer() = default;

void GifPlayer::Keep(std::shared_ptr<AnimationData> played) {
  if (!played) return;
  // Erasing first moves a picture already kept to the front instead of listing it twice.
  std::erase(kept_, played);
  kept_.push_front(std::move(played));
}

bool GifPlayer::Load() {
  Keep(std::move(animation_));
  animation_.reset();
  current_ = 0;
  loaded_image_ = owner_->GetBkImage();
  loaded_attr_ = ImageAttribute::Parse(loaded_image_);
  if (loaded_attr_.file.empty()) return false;
  Window* window = owner_->GetWindow();
  std::u16string folder = window ? window->GetResourceFolder() : GlobalManager::GetResourcePath();
  animation_ = GlobalManager::GetAnimation(GlobalManager::JoinPath(folder, loaded_attr_.file));
  if (animation_) std::erase(kept_, animation_);
  // Older pictures go first; the one playing is never let go here.
  size_t bytes = animation_ ? animation_->bytes() : 0;
  // The limit counts the playing picture first. With 30 MiB playing and 20, 20 and 10 kept, the
  // first 20 fits (50), the second would make 70 and goes, and the 10 still fits (60).
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (bytes + (*it)->bytes() > kKeptBytes) {
      it = kept_.erase(it);
    } else {
      bytes += (*it)->bytes();
      ++it;
    }
  }
  if (!animation_) {
    ZLOG_WAR("animation {0} cannot be read") << loaded_attr_.file;
    return false;
  }
  return true;
}

bool GifPlayer::Start(int play_count) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++serial_;
  playing_ = false;
  // A picture with a single frame stays loaded although nothing plays, so Paint still draws it.
  if (!Load() || GetFrameCount() < 2 || play_count == 0) return false;
  current_ = 0;
  rounds_left_ = play_count;
  playing_ = true;
  owner_->Invalidate();
  ScheduleNext();
  return true;
}

void GifPlayer::Stop() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++serial_;
  playing_ = false;
}

void GifPlayer::ScheduleNext() {
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (!loop) return;
  uint64_t serial = serial_;
  int delay = FrameDelayMs(animation_->frames[current_].delay_ms);
  loop->PostDelayedTask(ToWeakCallback([this, serial] {
                          if (serial == serial_ && playing_) Advance();
                        }),
                        nbase::TimeDelta::FromMilliseconds(delay));
}

void GifPlayer::Advance() {
  int next = current_ + 1;
  if (next >= GetFrameCount()) {
    // Two rounds of three frames show 0 1 2 0 1 2 and stop on 2. A count of -1 never passes the
    // first test, so it loops without end.
    if (rounds_left_ > 0 && --rounds_left_ == 0) {
      // The last round ends on its last frame.
      playing_ = false;
      ++serial_;
      if (on_finished_) {
        nbase::WeakFlag alive = GetWeakFlag();
        // The callback may replace on_finished_ or destroy the player, so a copy runs and no
        // member is touched afterwards.
        std::function<void()> finished = on_finished_;
        finished();
        if (alive.expired()) return;
      }
      return;
    }
    next = 0;
  }
  current_ = next;
  owner_->Invalidate();
  ScheduleNext();
}

bool GifPlayer::Paint(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A background changed since Load makes the frames stale, and the owner paints the new one
  // itself.
  if (!animation_ || owner_->GetBkImage() != loaded_image_) return false;
  cairo_surface_t* s = animation_->frames[std::clamp(current_, 0, GetFrameCount() - 1)].surface;
  UiRect dest = owner_->GetPos();
  // The picture's dest is relative to the owner: 10,10,50,50 at 200 percent in a control at (100,
  // 40) becomes 120,60,200,140.
  if (loaded_attr_.has_dest) {
    UiRect d = owner_->DpiScale(loaded_attr_.dest);
    d.Offset(dest.left, dest.top);
    dest = d;
  }
  render.DrawImage(s, UiRect(), UiRect(), dest, UiRect(), loaded_attr_.fade);
  return true;
}

}  // namespace ui
