// ui::ButtonTemplate<T>: a label that clicks: a press and release inside it
// raises kEventClick, and so do Enter and Space while it has the focus. A hot
// image fades in over the normal one when the pointer enters; the background
// may be an animated picture that plays on request.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <memory>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/gif_player.h"
#include "kit/ui/controls/hot_fade.h"
#include "kit/ui/controls/label.h"

namespace ui {

template <typename T>
class ButtonTemplate : public LabelTemplate<T> {
 public:
  ButtonTemplate() {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    this->text_style_ = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    this->SetCursorType(CursorType::kHand);
  }

  std::u16string GetType() const override { return u"Button"; }
  bool IsTabStop() const override { return true; }
  bool HandlesPointer() const override { return true; }

  // Animated backgrounds (GIF): plays from the first frame for |play_count|
  // rounds (-1: without end); false when the background is no animation.
  bool StartGifPlay(int play_count = -1) { return Gif().Start(play_count); }
  // Stops at the frame that shows now.
  void StopGifPlay() {
    if (gif_) gif_->Stop();
  }
  bool IsGifPlaying() const { return gif_ && gif_->IsPlaying(); }
  // |callback| runs when the rounds are over.
  void AttachGifPlayStop(std::function<void()> callback) {
    Gif().SetFinishedCallback(std::move(callback));
  }

  void PaintBkImage(RenderContext& render) override {
    if (gif_ && gif_->Paint(render)) return;
    LabelTemplate<T>::PaintBkImage(render);
  }

  // The hot image's alpha while it fades in, 255 otherwise.
  int GetHotAlpha() const { return fade_ ? fade_->GetAlpha() : 255; }

  void PaintStatusImage(RenderContext& render) override {
    if (fade_ && fade_->Paint(render)) return;
    LabelTemplate<T>::PaintStatusImage(render);
  }

  void HandleMessage(EventArgs& args) override {
    if (args.Type == kEventKeyDown && (args.chKey == VK_RETURN || args.chKey == VK_SPACE)) {
      this->Activate();
      return;
    }
    LabelTemplate<T>::HandleMessage(args);
    if (args.Type == kEventMouseEnter && this->GetState() == kControlStateHot &&
        !this->GetStateImage(kControlStateHot).empty()) {
      if (!fade_) fade_ = std::make_unique<HotFade>(this);
      fade_->Start();
    } else if (fade_ && (args.Type == kEventMouseLeave || args.Type == kEventMouseButtonDown ||
                         args.Type == kEventInternalDoubleClick)) {
      fade_->Reset();
    }
  }

 private:
  GifPlayer& Gif() {
    if (!gif_) gif_ = std::make_unique<GifPlayer>(this);
    return *gif_;
  }

  std::unique_ptr<GifPlayer> gif_;
  std::unique_ptr<HotFade> fade_;
};

class Button : public ButtonTemplate<Control> {};

class ButtonBox : public ButtonTemplate<Box> {
 public:
  std::u16string GetType() const override { return u"ButtonBox"; }
};

}  // namespace ui
