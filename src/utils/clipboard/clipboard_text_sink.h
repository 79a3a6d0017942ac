// SetClipboardText's sink served by the clipboard service, so that the small
// text helper and copying share one clipboard.
#pragma once

#include "platform/clipboard/clipboard.h"
#include "src/tool/media/display_text_utils.h"

namespace zettrapad {

// Does not own the clipboard, which must outlive it. UI thread.
class ClipboardServiceTextSink : public ClipboardTextSink {
 public:
  explicit ClipboardServiceTextSink(platform::Clipboard* clipboard) : clipboard_(clipboard) {}

  bool Clear() override { return clipboard_->Write({}); }
  bool SetText(const std::u16string& text) override;

 private:
  platform::Clipboard* clipboard_;
};

}  // namespace zettrapad
