// Large pasted HTML: references that never end and many empty raw-text
// elements give the same text as small ones do (their time is measured in bench/).
#include "src/utils/clipboard/html_text.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(HtmlToPlainTextLargeTest, ManyReferencesAndRawTextElementsKeepTheirText) {
  constexpr size_t kTimes = 100000;
  const struct {
    const char* name;
    std::string html;
    std::string text;
  } cases[] = {
      {"ampersands", Repeat("&", kTimes), Repeat("&", kTimes)},
      {"references without end", Repeat("&amp", kTimes), Repeat("&amp", kTimes)},
      {"references, the last one ended", Repeat("&lt", kTimes) + "&gt;",
       Repeat("&lt", kTimes) + ">"},
      {"empty style elements", Repeat("<style></style>x", kTimes), Repeat("x", kTimes)},
      {"script elements in capitals", Repeat("<SCRIPT>a</Script>y", kTimes), Repeat("y", kTimes)},
      {"a style element never closed", "a" + Repeat("<style>", kTimes), "a"},
      {"the longest reference name", "&#x0000041;", "A"},
      {"one character too long", "&#x00000041;", "&#x00000041;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nbase::WideToUtf8(HtmlToPlainText(c.html)), c.text) << c.name;
  }
}

}  // namespace
}  // namespace zettrapad
