// Text another program (xclip) offers, pasted with Ctrl+V into a new to-do
// row of the main window through the X server: malformed UTF-8 shows and is
// kept with each bad sequence as U+FFFD, a NUL ends the text, and control
// characters other than tab reach neither the row nor the stored item.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kPasteMain[] = "zettrapad_main_window_id";

class UiSweepPastedTextTest : public UiSweepGuestFixture {
 protected:
  void SetUp() override {
    UiSweepGuestFixture::SetUp();
    if (IsSkipped()) return;
    if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  }
  // xclip offers |bytes| as UTF-8 text until the display ends, once it owns
  // the clipboard.
  bool Offer(const std::string& bytes) {
    const std::string file = root_ + "/offered.txt";
    const std::string xclip = "DISPLAY=" + server_.display() + " xclip -selection clipboard ";
    return nbase::WriteFileAtomically(file, bytes) &&
           testsupport::RunTool({"sh", "-c", xclip + "-t UTF8_STRING -i " + file}) && WaitFor([&] {
             return testsupport::RunTool(
                 {"timeout", "5", "sh", "-c",
                  xclip + "-t UTF8_STRING -o 2>/dev/null | cmp -s - " + file});
           });
  }
  // What the main window's item rows hold, top to bottom, and where its
  // focus is.
  std::vector<std::string> RowTexts(std::string* focus = nullptr) {
    std::vector<std::string> texts;
    const std::vector<Shown> shown = Look();
    const Shown* w = Find(shown, kPasteMain);
    if (!w) return texts;
    if (focus) *focus = w->focus;
    for (const Item& item : w->items) {
      if (item.name == "re_content" && item.w > 0) texts.push_back(item.typed);
    }
    return texts;
  }
  std::vector<std::string> Bodies(const std::string& note) {
    return Rows("SELECT body FROM user_todo_items WHERE delete_at=0 AND local_note_id='" + note +
                "'");
  }
  bool Stored(const std::string& note, const std::string& json_text) {
    for (const std::string& body : Bodies(note)) {
      if (body.find("\"" + json_text + "\"") != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(UiSweepPastedTextTest, OfferedTextPastesIntoAToDoRowAsTheItemKeepsIt) {
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  ASSERT_TRUE(ClickNamed(kPasteMain, "ob_note_type_todo"));
  const std::string ids = "SELECT local_note_id FROM user_todo_notes WHERE delete_at=0";
  const size_t notes = Rows(ids).size();
  ASSERT_TRUE(ClickNamed(kPasteMain, "bb_create_note"));
  ASSERT_TRUE(WaitFor([&] { return Rows(ids).size() == notes + 1; })) << Log();
  const std::string note = Rows(ids + " ORDER BY create_at").back();
  const struct {
    const char* name;
    const char* shot;
    std::string offered;
    std::string shown;   // in the row (the probe writes a tab as a space)
    std::string stored;  // the item's text in its content
  } cases[] = {
      {"malformed UTF-8", "malformed",
       "\xFF\xFE"
       "ab\xE4\xB8",
       "\uFFFD\uFFFDab\uFFFD", "\uFFFD\uFFFDab\uFFFD"},
      {"a NUL inside", "nul", std::string("cd\0ef", 5), "cd", "cd"},
      {"control characters", "controls", "g\x01h\x1B[0m\ti\x7F\x08", "gh[0m i", "gh[0m\\ti"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Offer(c.offered));
    // A new note's empty row, or one more.
    ASSERT_TRUE(ClickNamed(kPasteMain, "bb_create_item"));
    ASSERT_TRUE(WaitFor([&] {
      std::string focus;
      const std::vector<std::string> texts = RowTexts(&focus);
      return focus == "re_content" && std::find(texts.begin(), texts.end(), "") != texts.end();
    })) << Log();
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    std::vector<std::string> texts;
    EXPECT_TRUE(WaitFor([&] {
      texts = RowTexts();
      return std::find(texts.begin(), texts.end(), c.shown) != texts.end();
    })) << ::testing::PrintToString(texts);
    Screenshot(std::string("pasted_text_") + c.shot);
    // Left for the search box, the row becomes an item.
    ASSERT_TRUE(ClickNamed(kPasteMain, "bb_search"));
    EXPECT_TRUE(WaitFor([&] { return Stored(note, c.stored); })) << Log();
    ASSERT_TRUE(Xdo({"key", "Escape"}));
  }
  for (const std::string& body : Bodies(note)) {
    EXPECT_EQ(body.find("\\u00"), std::string::npos) << body;
  }
}

}  // namespace
}  // namespace zettrapad
