/*
 * Replaces the clipboard's content with one text, converted to UTF-8, after a debug check for the
 * UI thread.
 */
#include "src/utils/clipboard/clipboard_text_sink.h"

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"

namespace zettrapad {

bool ClipboardServiceTextSink::SetText(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  platform::ClipboardContent content;
  content.text = nbase::WideToUtf8(text);
  return clipboard_->Write(content);
}

}  // namespace zettrapad
