// Text from outside whatever its bytes: another program's malformed UTF-8
// pastes its valid parts, and an item's text never keeps the control
// characters its editor does not type, pasted or put in its editor otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/base/string_util.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/content_text.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/utils/clipboard/clipboard_test_util.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

constexpr char kFffd[] = "\xEF\xBF\xBD";

// The text of |content|'s runs joined.
std::string ContentText(const std::u16string& content) {
  std::u16string text;
  EXPECT_TRUE(GetContentText(content, &text));
  return nbase::WideToUtf8(text);
}

class TextCornersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseTestAppConstants();
    testing_util::UseTestEmojiFolder();
  }
  RichEditPasteTarget::Options Options() const {
    RichEditPasteTarget::Options options;
    options.font = font_;
    options.image_folder = folder_.wide_path();
    return options;
  }

  testing_util::TempImageFolder folder_;
  NoteFontSetting font_{u"宋体", u"14"};
};

// The bytes another program offers as UTF-8 text: what a paste holds, read
// by the paste of every field and by the plain paste of a bare editor.
TEST_F(TextCornersTest, OfferedTextPastesItsValidPartsUpToANul) {
  const struct {
    const char* name;
    std::string bytes;
    std::string pasted;
  } cases[] = {
      {"valid", "便签 ab", "便签 ab"},
      {"a reversed byte-order mark",
       "\xFF\xFE"
       "ab",
       std::string(kFffd) + kFffd + "ab"},
      {"a lone continuation byte",
       "a\x80"
       "b",
       std::string("a") + kFffd + "b"},
      {"a cut sequence inside",
       "a\xE4\xB8"
       "b",
       std::string("a") + kFffd + "b"},
      {"a cut sequence at the end", "文\xE5\xAD", std::string("文") + kFffd},
      {"an over-long slash",
       "a\xC0\xAF"
       "b",
       std::string("a") + kFffd + "b"},
      {"an encoded surrogate",
       "a\xED\xA0\x80"
       "b",
       std::string("a") + kFffd + "b"},
      {"past the last code point",
       "a\xF4\x90\x80\x80"
       "b",
       std::string("a") + kFffd + "b"},
      {"Latin-1 called UTF-8", "caf\xE9", std::string("caf") + kFffd},
      {"nothing valid", "\xFF\xFF", std::string(kFffd) + kFffd},
      {"a closing NUL", std::string("ab\0", 3), "ab"},
      {"a NUL inside", std::string("ab\0cd", 5), "ab"},
      {"a NUL after a bad byte",
       std::string("\xFF"
                   "a\0\xFF",
                   4),
       std::string(kFffd) + "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nbase::WideToUtf8(PastedText(c.bytes)), c.pasted);

    platform::MemoryClipboard clipboard;
    platform::ClipboardContent content;
    content.text = c.bytes;
    ASSERT_TRUE(clipboard.Write(content));
    ui::RichEdit item;
    RichEditPasteTarget target(&item, Options());
    const PastedImageIntake intake(folder_.wide_path());
    EXPECT_TRUE(PasteClipboardIntoRichEdit(clipboard, intake, target, nullptr));
    EXPECT_EQ(nbase::WideToUtf8(item.GetText()), c.pasted);

    // The bare editor's own paste (Ctrl+V in a single-line field).
    auto installed = std::make_unique<platform::MemoryClipboard>();
    ASSERT_TRUE(installed->Write(content));
    platform::Clipboard::Install(std::move(installed));
    InstallRichEditClipboard();
    ui::RichEdit field;
    EXPECT_TRUE(field.Paste());
    EXPECT_EQ(nbase::WideToUtf8(field.GetText()), c.pasted);
    ui::RichEdit::SetClipboard(nullptr);
    platform::Clipboard::Install(nullptr);
  }
}

// Each control character between two letters, pasted into a to-do item and
// found in an item's editor (another home's text, the editor's own paste):
// the item's stored text keeps tab, line ends and the soft line break only.
TEST_F(TextCornersTest, AnItemsTextKeepsOnlyTheControlsItsEditorTypes) {
  struct Case {
    char16_t control;
    const char* stored;  // the item's text, the control between "a" and "b"
  };
  std::vector<Case> cases;
  for (char16_t c = 0; c < 0x20; ++c) cases.push_back({c, "ab"});
  cases.push_back({0x7F, "ab"});
  cases[u'\t'].stored = "a\tb";
  cases[u'\n'].stored = "a\nb";
  cases[u'\v'].stored = "a\vb";
  cases[u'\r'].stored = "a\nb";  // a paragraph's end, as Enter makes it
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    const std::u16string text = std::u16string(u"a") + c.control + u"b";
    // Pasted: the field never shows the dropped ones.
    platform::MemoryClipboard clipboard;
    platform::ClipboardContent content;
    content.text = nbase::WideToUtf8(text);
    if (c.control == 0) content.text = std::string("a\0b", 3);
    ASSERT_TRUE(clipboard.Write(content));
    ui::RichEdit item;
    RichEditPasteTarget target(&item, Options());
    const PastedImageIntake intake(folder_.wide_path());
    const bool kept_any = c.control != 0;  // a NUL ends the offered text
    EXPECT_TRUE(PasteClipboardIntoRichEdit(clipboard, intake, target, nullptr));
    std::u16string stored;
    RichEditToContentJson(&item, &stored);
    EXPECT_EQ(ContentText(stored), kept_any ? c.stored : "a");
    if (std::string(c.stored) == "ab") {
      EXPECT_EQ(item.GetTextLength(), kept_any ? 2 : 1);
    }

    // In the editor by any other way: stored without it all the same.
    ui::RichEdit edited;
    edited.SetText(text);
    RichEditToContentJson(&edited, &stored);
    EXPECT_EQ(ContentText(stored), c.stored);
  }
  EXPECT_EQ(nbase::WideToUtf8(ItemTextOf(u"\x1b[31m红\x7f\x01")), "[31m红");
}

}  // namespace
}  // namespace zettrapad
