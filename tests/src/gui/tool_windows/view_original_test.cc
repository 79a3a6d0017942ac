// The original-content view: what the keys copy and leave alone, the text
// that does not parse, and a restore of an item that is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/window_names.h"
#include "src/gui/view_original/view_original_form.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/tool_windows/memory_clipboard_scope.h"

namespace zettrapad::test {
namespace {

// Both tests open the view through its opening function, run the UI and then look the form up by
// window id. The first drives keys and messages against a text that parses and watches the edit
// and an in-memory clipboard together. The second feeds broken text and an item id that was never
// stored, then reads the tip.
constexpr char16_t kContent[] = uR"({"content":[{"type":0,"text":"alpha beta"}]})";

class ViewOriginalTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
  }
  ViewOriginalForm* Only() {
    // Null for no window, several windows or another type, so a non-null result also proves that
    // just one view is open.
    auto windows = WindowsWithId(kViewOriginalWindowId);
    return windows.size() == 1 ? dynamic_cast<ViewOriginalForm*>(windows[0]) : nullptr;
  }
  static ui::RichEdit* Content(ViewOriginalForm* form) {
    return dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content"));
  }
  void CtrlKey(ViewOriginalForm* form, WPARAM key) {
    // WM_KEYDOWN carries only the key itself, so Ctrl is held in the backend's key state around
    // it.
    backend_->SetKeyDown(VK_CONTROL, true);
    form->SendMessage(WM_KEYDOWN, key, 0);
    backend_->SetKeyDown(VK_CONTROL, false);
  }

  // Must stay declared before clipboard_, whose initializer reads it.
  MemoryClipboardScope clipboard_scope_;
  platform::MemoryClipboard* clipboard_ = clipboard_scope_.get();
};

TEST_F(ViewOriginalTest, CtrlCCopiesTheSelectionAndNothingChangesTheText) {
  NoteIdInfoType note;
  note.local_note_id = u"n1";
  OpenNoteOriginalForm(nullptr, note, kContent);
  RunUi();
  ViewOriginalForm* form = Only();
  ASSERT_NE(form, nullptr);
  ui::RichEdit* edit = Content(form);
  ASSERT_EQ(Text(edit->GetText()).substr(0, 10), "alpha beta");
  edit->SetFocus();
  // "alpha " takes offsets 0 to 5, so 6 to 10 selects "beta".
  edit->SetSel(6, 10);
  CtrlKey(form, 'C');
  EXPECT_EQ(clipboard_->content().text, "beta");
  // With "beta" still selected, a working cut would replace "kept", and a working paste would put
  // it into the text.
  clipboard_->Write({"kept", {}, {}, {}});
  for (WPARAM key : {WPARAM{'X'}, WPARAM{'V'}}) CtrlKey(form, key);
  form->SendMessage(WM_PASTE);
  form->SendMessage(WM_CUT);
  EXPECT_EQ(Text(edit->GetText()).substr(0, 10), "alpha beta");
  EXPECT_EQ(clipboard_->content().text, "kept");

  // A theme change loads the same text again.
  form->ApplyTheme();
  EXPECT_EQ(Text(edit->GetText()).substr(0, 10), "alpha beta");
}

TEST_F(ViewOriginalTest, TextThatDoesNotParseShowsNothingAndAGoneItemCannotBeRestored) {
  ItemIdInfoType item;
  item.local_item_id = u"gone";
  OpenTodoItemOriginalForm(nullptr, item, u"{not json");
  RunUi();
  ViewOriginalForm* form = Only();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Content(form)->GetTextLength(), 0);
  form->RestoreOriginal();
  RunUi();
  EXPECT_EQ(Text(form->GetTipText()), "数据块已经不存在");
  EXPECT_NE(Only(), nullptr) << "the view stays open";
}

}  // namespace
}  // namespace zettrapad::test
