// The item editors take pasted and chosen pictures from the picture thread:
// the editor is free while they are checked, they go in where they were
// asked for (text typed meanwhile after them), a closed editor drops them,
// and one that came after the focus left is handed over as at that loss.
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/clipboard/memory_clipboard.h"
#include "tests/src/gui/calendar_detail/item_editor_fixture.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/picture_thread_gate.h"

namespace zettrapad::test {
namespace {

constexpr int kEditorPictureThread = 45;

class ItemEditorPictureThreadTest : public ItemEditorTest {
 protected:
  void SetUp() override {
    ItemEditorTest::SetUp();
    picture_ = files_.Join("large.png");
    std::ofstream(picture_, std::ios::binary) << ::testing_util::PngOfZeros(3000, 2000);
    platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
    platform::ClipboardContent content;
    content.uris.push_back("file://" + picture_);
    ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
    gate_ = std::make_unique<::testing_util::PictureThreadGate>(kEditorPictureThread,
                                                                [this] { RunUi(); });
    editor_ = OpenEditor(u"todo_note");
    Content(editor_)->SetText(u"ab");
    editor_->SetFocus(Content(editor_));
    Content(editor_)->SetSel(1, 1);
  }
  void TearDown() override {
    gate_.reset();
    platform::Clipboard::Install(nullptr);
    ItemEditorTest::TearDown();
  }
  // The content's text with each picture as '#'.
  std::string Shown() {
    ui::RichEdit* edit = Content(editor_);
    std::u16string text = edit->GetDocument().GetText();
    for (int cp = 0; cp < static_cast<int>(text.size()); ++cp) {
      if (edit->GetDocument().ObjectAt(cp)) text[cp] = u'#';
    }
    return Text(text);
  }

  std::string picture_;
  std::unique_ptr<::testing_util::PictureThreadGate> gate_;
  TestItemEditor* editor_ = nullptr;
};

TEST_F(ItemEditorPictureThreadTest, PastedAndChosenPicturesComeWhereTheyWereAskedFor) {
  struct Case {
    const char* name;
    std::function<void()> ask;
  };
  const Case cases[] = {
      {"pasted", [&] { editor_->Paste(); }},
      {"chosen",
       [&] {
         editor_->OnImagesChosen(true, {nbase::Utf8ToWide(picture_)}, CHARRANGE{1, 1});
       }},
  };
  for (const Case& c : cases) {
    Content(editor_)->SetText(u"ab");
    Content(editor_)->SetSel(1, 1);
    gate_->Close();
    c.ask();
    RunUi();
    EXPECT_EQ(Shown(), "ab") << c.name;
    ASSERT_TRUE(Content(editor_)->InsertUserText(u"X")) << c.name;
    gate_->Settle();
    EXPECT_EQ(Shown(), "a#Xb") << c.name;
    EXPECT_TRUE(editor_->tips.empty()) << c.name;
  }
}

TEST_F(ItemEditorPictureThreadTest, ALatePictureIsHandedOverOrDroppedWithItsEditor) {
  gate_->Close();
  editor_->Paste();
  editor_->KillFocus();
  editor_->contents.clear();
  gate_->Settle();
  ASSERT_EQ(editor_->contents.size(), 1u) << "handed over once it went in";
  EXPECT_NE(editor_->contents[0].find(u"filepath"), std::u16string::npos);

  gate_->Close();
  editor_->Paste();
  editor_->DestroyWindow();
  RunUi();
  gate_->Settle();  // the answer finds no editor: dropped, nothing touched
}

}  // namespace
}  // namespace zettrapad::test
