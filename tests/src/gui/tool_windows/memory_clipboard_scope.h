// A memory clipboard installed for a test's life.
#pragma once

#include <memory>

#include "platform/clipboard/memory_clipboard.h"

namespace zettrapad::test {

// Installs a memory clipboard on construction and uninstalls it on destruction, so two scopes must
// not overlap.
class MemoryClipboardScope {
 public:
  MemoryClipboardScope() {
    auto clipboard = std::make_unique<platform::MemoryClipboard>();
    // Taken before the move, which empties the unique_ptr; the scope itself owns nothing.
    clipboard_ = clipboard.get();
    platform::Clipboard::Install(std::move(clipboard));
  }
  ~MemoryClipboardScope() { platform::Clipboard::Install(nullptr); }
  platform::MemoryClipboard* get() const { return clipboard_; }

 private:
  platform::MemoryClipboard* clipboard_ = nullptr;
};

}  // namespace zettrapad::test
