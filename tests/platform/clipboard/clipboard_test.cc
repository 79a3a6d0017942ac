/*
 * Checks how file URIs become local paths and how the in-memory clipboard keeps, offers and
 * refuses content.
 */
#include "platform/clipboard/clipboard.h"

#include <gtest/gtest.h>

#include "platform/clipboard/memory_clipboard.h"

namespace zettrapad::platform {
namespace {

// An empty path means refusal. The escapes %E5%9B%BE decode to the three UTF-8 bytes of one
// character and %20 to a space, while a cut-off escape or an encoded NUL rejects the whole URI.
TEST(FileUriToPathTest, KeepsOnlyLocalAbsolutePaths) {
  const struct {
    const char* uri;
    const char* path;
  } cases[] = {
      {"file:///home/a/b.png", "/home/a/b.png"},
      {"file://localhost/tmp/x.png", "/tmp/x.png"},
      {"file:///tmp/%E5%9B%BE%20one.png", "/tmp/\xE5\x9B\xBE one.png"},
      {"file://server/share/x.png", ""},
      {"http://example.org/x.png", ""},
      {"file://", ""},
      {"file:///tmp/bad%2", ""},
      {"file:///tmp/nul%00.png", ""},
      {"file:///tmp/x.png?query", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileUriToPath(c.uri), c.path) << c.uri;
}

TEST(MemoryClipboardTest, GivesBackWhatWasWrittenAndRefusesWhenHeld) {
  MemoryClipboard clipboard;
  EXPECT_FALSE(clipboard.GetOffer().has_text);
  ClipboardContent content;
  content.text = "ab";
  // The explicit length keeps the trailing NUL, which a plain literal would lose, so the read
  // below proves that formats are binary-clean.
  content.formats = {{kHtmlFormat, std::string("x\0", 2)}};
  ASSERT_TRUE(clipboard.Write(content));
  ClipboardOffer offer = clipboard.GetOffer();
  EXPECT_TRUE(offer.has_text);
  EXPECT_EQ(offer.formats.count(kHtmlFormat), 1u);
  EXPECT_FALSE(offer.has_image);
  std::string bytes;
  ASSERT_TRUE(clipboard.ReadFormat(kHtmlFormat, &bytes));
  EXPECT_EQ(bytes, std::string("x\0", 2));
  EXPECT_FALSE(clipboard.ReadFormat(kOwnJsonFormat, &bytes));

  clipboard.set_refuse_writes(true);
  // A refused write must not clear what was there: the earlier text is still read back afterwards.
  EXPECT_FALSE(clipboard.Write(ClipboardContent{}));
  std::string text;
  ASSERT_TRUE(clipboard.ReadText(&text));
  EXPECT_EQ(text, "ab");
}

}  // namespace
}  // namespace zettrapad::platform
