// A clipboard held in memory, for tests: what Write places is what the reads
// give back, and tests can place what another program would.
#pragma once

#include "platform/clipboard/clipboard.h"

namespace zettrapad::platform {

// Not thread-safe; one thread at a time, like the desktop clipboard.
class MemoryClipboard : public Clipboard {
 public:
  bool Write(const ClipboardContent& content) override;
  ClipboardOffer GetOffer() override;
  bool ReadFormat(std::string_view name, std::string* bytes) override;
  bool ReadText(std::string* utf8) override;
  bool ReadImage(size_t max_bytes, std::string* bytes) override;
  bool ReadUriList(std::vector<std::string>* uris) override;

  // While set, Write answers false and changes nothing (another program holds
  // the clipboard). Default: off.
  void set_refuse_writes(bool refuse) { refuse_writes_ = refuse; }
  const ClipboardContent& content() const { return content_; }
  int write_count() const { return write_count_; }

 private:
  ClipboardContent content_;
  bool refuse_writes_ = false;
  int write_count_ = 0;
};

}  // namespace zettrapad::platform
