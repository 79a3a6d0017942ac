// A clipboard that keeps the last text put on it, for tests of copies.
#pragma once

#include <string>

#include "src/tool/media/display_text_utils.h"

namespace zettrapad::test {

class RecordingClipboard : public ClipboardTextSink {
 public:
  bool Clear() override { return true; }
  bool SetText(const std::u16string& value) override {
    text = value;
    return true;
  }
  std::u16string text;
};

}  // namespace zettrapad::test
