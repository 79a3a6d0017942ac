/*
 * Raises alpha_ from 0 to 255 by delayed steps, while Paint blends the hot image over the normal
 * one. Start and Reset change serial_, so steps left from an earlier fade do nothing.
 */
#include "kit/ui/controls/hot_fade.h"

#include <algorithm>

#include "kit/base/message_loop.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/control.h"

namespace ui {

void HotFade::Start() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++serial_;
  // Stays at 255, meaning no fade, when there is no loop or hot image.
  alpha_ = 255;
  nbase::MessageLoop* loop = nbase::MessageLoop::current();
  if (!loop || owner_->GetStateImage(kControlStateHot).empty()) return;
  alpha_ = 0;
  owner_->Invalidate();
  uint64_t serial = serial_;
  loop->PostDelayedTask(ToWeakCallback([this, serial] { Step(serial); }),
                        nbase::TimeDelta::FromMilliseconds(kStepMs));
}

void HotFade::Reset() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ++serial_;
  alpha_ = 255;
}

void HotFade::Step(uint64_t serial) {
  if (serial != serial_) return;
  // Seven steps reach 224 and the eighth is capped at 255, about 160 ms in all.
  alpha_ = std::min(255, alpha_ + kStepAlpha);
  owner_->Invalidate();
  if (alpha_ >= 255) return;
  if (nbase::MessageLoop* loop = nbase::MessageLoop::current()) {
    loop->PostDelayedTask(ToWeakCallback([this, serial] { Step(serial); }),
                          nbase::TimeDelta::FromMilliseconds(kStepMs));
  }
}

void HotFade::Sync(Image* slot, const std::u16string& text) {
  // Sets the image only when its text changed, not on every paint of a fade.
  if (slot->attr_string != text) slot->Set(text);
}

bool HotFade::Paint(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (alpha_ >= 255 || owner_->GetState() != kControlStateHot) return false;
  Sync(&normal_, owner_->GetStateImage(kControlStateNormal));
  Sync(&hot_, owner_->GetStateImage(kControlStateHot));
  if (!normal_.empty()) owner_->DrawImage(render, normal_);
  if (!hot_.empty()) owner_->DrawImage(render, hot_, alpha_);
  return true;
}

}  // namespace ui
