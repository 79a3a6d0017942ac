#include "src/utils/clipboard/clipboard_text_sink.h"

#include "kit/base/string_util.h"

namespace zettrapad {

bool ClipboardServiceTextSink::SetText(const std::u16string& text) {
  platform::ClipboardContent content;
  content.text = nbase::WideToUtf8(text);
  return clipboard_->Write(content);
}

}  // namespace zettrapad
