// The checks before a parse pass long texts a block at a time.
#include <gtest/gtest.h>

#include <string>

#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

// Long texts are scanned a block at a time: an escape, a pair split across
// blocks and a NUL are found wherever they fall.
TEST(JsonLongTextTest, EscapesAndNulAreFoundAtEveryPlace) {
  for (size_t pad = 0; pad < 70; ++pad) {
    const std::u16string lead = u"{\"p\":\"" + std::u16string(pad, u'x');
    JsonDocument document;
    EXPECT_FALSE(ParseJson(lead + uR"(\udc00"})", document)) << pad;
    EXPECT_TRUE(ParseJson(lead + uR"(\ud83d\ude00"})", document)) << pad;
    EXPECT_TRUE(ParseJson(lead + uR"(\\udc00"})", document)) << pad;
    std::u16string ended = lead + u"\"}";
    ended += u'\0';
    ended += uR"("\udc00")";
    EXPECT_TRUE(ParseJson(ended, document)) << pad;
    EXPECT_FALSE(ParseJsonWhole(ended, document)) << pad;
  }
}

}  // namespace
}  // namespace zettrapad
