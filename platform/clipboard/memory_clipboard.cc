/*
 * Keeps a copy of the last accepted write and answers reads straight from it; a read that returns
 * false leaves the caller's output untouched.
 */
#include "platform/clipboard/memory_clipboard.h"

namespace zettrapad::platform {

bool MemoryClipboard::Write(const ClipboardContent& content) {
  if (refuse_writes_) return false;
  content_ = content;
  // Counts accepted writes only, empty ones included.
  ++write_count_;
  return true;
}

ClipboardOffer MemoryClipboard::GetOffer() {
  ClipboardOffer offer;
  // Text, picture and URIs add no target name here; they only set their flags below.
  for (const ClipboardFormat& format : content_.formats) offer.formats.insert(format.name);
  offer.has_text = !content_.text.empty();
  offer.has_image = !content_.png.empty();
  offer.has_uri_list = !content_.uris.empty();
  return offer;
}

bool MemoryClipboard::ReadFormat(std::string_view name, std::string* bytes) {
  for (const ClipboardFormat& format : content_.formats) {
    // Of two formats with the same name, the first is read.
    if (format.name != name) continue;
    *bytes = format.bytes;
    return true;
  }
  return false;
}

bool MemoryClipboard::ReadText(std::string* utf8) {
  if (content_.text.empty()) return false;
  *utf8 = content_.text;
  return true;
}

// With a limit of 10, an 11-byte picture still answers true but leaves |bytes| empty, so callers
// must check both.
bool MemoryClipboard::ReadImage(size_t max_bytes, std::string* bytes) {
  if (content_.png.empty()) return false;
  *bytes = content_.png.size() <= max_bytes ? content_.png : std::string();
  return true;
}

bool MemoryClipboard::ReadUriList(std::vector<std::string>* uris) {
  if (content_.uris.empty()) return false;
  *uris = content_.uris;
  return true;
}

}  // namespace zettrapad::platform
