// Values the repeat editor's tests share.
#pragma once

#include <cstdint>
#include <string>

#include "src/tool/time/date_time.h"

namespace zettrapad::test {

// A 32-character user id of one letter.
inline std::u16string Uid(char16_t c) { return std::u16string(32, c); }

// Local seconds of a day at |hour|:|minute|.
inline int64_t At(int y, int m, int d, int hour = 10, int minute = 30) {
  return DateTime(y, m, d, hour, minute, 0).ToSeconds();
}

}  // namespace zettrapad::test
