// The UTF-8 writer takes runs of units of one width a block at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/base/string_util.h"

namespace nbase {
namespace {

// UTF-8 of |units| one code point at a time; an unpaired surrogate is U+FFFD.
std::string EncodedOneByOne(const std::u16string& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Runs of one width, cut at every length around the blocks the writer takes,
// followed by what breaks a run: a pair, lone surrogates, the width limits.
TEST(Utf8BlocksTest, Utf8OfRunsAtBlockEdges) {
  const std::u16string runs[] = {u"a",       u"\u00e9",  u"\u07ff",      u"\u0800",
                                 u"\u4e2d",  u"\ud7ff",  u"\ue000",      u"\uffff",
                                 u"a\u00e9", u"a\u4e2d", u"\u00e9\u4e2d"};
  const std::u16string tails[] = {
      u"",
      u"\U0001F600",
      std::u16string{char16_t(0xD83D)},
      std::u16string{char16_t(0xDE00)},
      std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
      std::u16string{char16_t(0xD83D), u'a', char16_t(0xDE00)},
      std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)},
      u"\u007f\u0080\u07ff\u0800",
  };
  for (const std::u16string& run : runs) {
    for (size_t length : {1, 6, 7, 8, 9, 15, 16, 17, 24}) {
      std::u16string head;
      while (head.size() < length) head += run;
      head.resize(length);
      for (const std::u16string& tail : tails) {
        for (const std::u16string& text : {head + tail, tail + head, head + tail + head}) {
          std::string out = "kept";
          AppendUtf8(text, &out);
          EXPECT_EQ(out, "kept" + EncodedOneByOne(text))
              << "run " << WideToUtf8(run) << " length " << length;
          EXPECT_EQ(WideToUtf8(text), EncodedOneByOne(text));
        }
      }
    }
  }
}

}  // namespace
}  // namespace nbase
