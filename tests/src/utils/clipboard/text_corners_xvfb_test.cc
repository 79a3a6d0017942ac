// Text another program (xclip) offers, whatever its bytes, pasted through the
// desktop: its valid parts, each malformed sequence one U+FFFD, up to a NUL.
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "tests/src/utils/clipboard/xclip_fixture.h"

namespace zettrapad {
namespace {

using testing_util::XclipOwner;

// U+FFFD spelled as its three UTF-8 bytes, since results are compared as UTF-8.
constexpr char kFffd[] = "\xEF\xBF\xBD";

// Adds nothing to the base fixture; the tests get their own suite name and skip wherever its SetUp
// skips.
class TextCornersXvfbTest : public testing_util::ClipboardXvfbTest {};

TEST_F(TextCornersXvfbTest, OfferedTextOfAnyBytesPastesItsValidParts) {
  const struct {
    const char* name;
    // The type xclip offers the bytes under decides how they are decoded: 0xE9 is "é" as STRING,
    // which is Latin-1.
    const char* target;
    // Strings holding a NUL give their length, as a plain literal would end there. Literals are
    // split after a hex escape because a following "a" or "b" would be read as another hex digit.
    std::string bytes;
    std::string pasted;
  } cases[] = {
      {"valid", "UTF8_STRING", "便签 ab", "便签 ab"},
      {"a reversed byte-order mark", "UTF8_STRING",
       "\xFF\xFE"
       "ab",
       std::string(kFffd) + kFffd + "ab"},
      {"a cut sequence at the end", "UTF8_STRING", "文\xE5\xAD", std::string("文") + kFffd},
      {"a cut sequence inside", "UTF8_STRING",
       "a\xE4\xB8"
       "b",
       std::string("a") + kFffd + "b"},
      {"a closing NUL", "UTF8_STRING", std::string("ab\0", 3), "ab"},
      {"a NUL inside", "UTF8_STRING", std::string("ab\0cd", 5), "ab"},
      {"charset named", "text/plain;charset=utf-8",
       "a\xFF"
       "b",
       std::string("a") + kFffd + "b"},
      {"Latin-1", "STRING", "caf\xE9", "café"},
      {"Latin-1 with a NUL inside", "STRING", std::string("ab\0cd", 5), "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must live until the read is done, because its destructor stops xclip and the offer ends with
    // it.
    XclipOwner owner(c.target, source_.Write("offered.txt", c.bytes));
    ASSERT_TRUE(owner.owns());
    const PastedImageIntake intake(account_.wide_path());
    std::vector<PasteElement> pasted;
    EXPECT_TRUE(ReadClipboardElements(clipboard_, intake, [&](const auto& elements) {
      pasted = elements;
      return !elements.empty();
    }));
    // Stops here on any other count, before the first element is accessed.
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(nbase::WideToUtf8(pasted[0].plain_text), c.pasted);
  }
}

}  // namespace
}  // namespace zettrapad
