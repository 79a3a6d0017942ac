// ui::HotFade: the hot image of a button fading in over its normal image when
// the pointer enters, in a few steps on the UI loop's clock.
//
// Thread: UI thread. Owned by its button; its timers die with it.
#pragma once

#include <cstdint>
#include <string>

#include "kit/base/callback.h"
#include "kit/ui/render/image.h"

namespace ui {

class Control;
class RenderContext;

class HotFade : public nbase::SupportWeakCallback {
 public:
  static constexpr int kStepMs = 20;
  static constexpr int kStepAlpha = 32;

  explicit HotFade(Control* owner) : owner_(owner) {}

  // Starts from a transparent hot image when the owner has one.
  void Start();
  // Ends the fade: the hot image shows fully from now on.
  void Reset();
  // The hot image's alpha now, 255 when no fade runs.
  int GetAlpha() const { return alpha_; }
  // Paints the normal image and the hot image at the current alpha; false
  // when no fade runs (the owner paints as usual).
  bool Paint(RenderContext& render);

 private:
  void Step(uint64_t serial);
  void Sync(Image* slot, const std::u16string& text);

  Control* owner_;
  int alpha_ = 255;
  uint64_t serial_ = 0;
  Image normal_;
  Image hot_;
};

}  // namespace ui
