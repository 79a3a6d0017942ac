// The item content editor: what each key does per item kind, the Enter
// confirmation guard, the counter, and pictures taken from files.
#include <sys/stat.h>

#include <fstream>

#include "src/utils/note_content.h"
#include "src/utils/rich/rich_content_writer.h"
#include "src/utils/rich/rich_edit_elements.h"
#include "tests/src/gui/calendar_detail/item_editor_fixture.h"

namespace zettrapad::test {
namespace {

using Action = ItemContentKeyAction;

// One row of the key table: the inputs of DecideItemContentKeyDown and the action it must return.
// Rows that leave |options| as {} show that the answer does not depend on a stored Enter choice;
// only the timeline_note rows pass one.
struct KeyCase {
  const char16_t* kind;
  int key;
  bool ctrl;
  bool focused;
  bool editable;
  TimeAxisEnterOptions options;
  Action expected;
};

TEST(ItemContentKeys, ActionsByKindAndState) {
  // Named by their effect in the timeline rows: {2, 1} makes plain Enter confirm and Ctrl+Enter
  // break the line, {1, 2} the reverse. The pair {3, 0} further down does neither, and plain Enter
  // is consumed.
  const TimeAxisEnterOptions enter_confirms{2, 1};
  const TimeAxisEnterOptions swapped{1, 2};
  // Rows come in pairs that differ in one input. Ctrl+X cuts only when editable, while Ctrl+V
  // still yields kPaste in read-only content. Without focus Insert is consumed but Enter passes,
  // so focus does not act alike on all keys.
  const KeyCase cases[] = {
      {u"todo_note", VK_RETURN, false, true, true, {}, Action::kConsume},
      {u"todo_note", VK_RETURN, true, true, true, {}, Action::kNewLine},
      {u"remind_note", VK_RETURN, false, true, true, {}, Action::kConfirm},
      {u"remind_note", VK_RETURN, true, true, true, {}, Action::kNewLine},
      {u"timeline_note", VK_RETURN, false, true, true, enter_confirms, Action::kConfirm},
      {u"timeline_note", VK_RETURN, true, true, true, enter_confirms, Action::kNewLine},
      {u"timeline_note", VK_RETURN, false, true, true, swapped, Action::kNewLine},
      {u"timeline_note", VK_RETURN, true, true, true, swapped, Action::kConfirm},
      {u"timeline_note", VK_RETURN, false, true, true, {3, 0}, Action::kConsume},
      {u"normal_note", VK_RETURN, true, true, true, {}, Action::kConsume},
      {u"remind_note", VK_RETURN, false, true, false, {}, Action::kConsume},
      {u"todo_note", 'V', true, true, false, {}, Action::kPaste},
      {u"todo_note", 'C', true, true, false, {}, Action::kCopy},
      {u"todo_note", 'X', true, true, true, {}, Action::kCut},
      {u"todo_note", 'X', true, true, false, {}, Action::kConsume},
      {u"todo_note", 'A', true, true, false, {}, Action::kSelectAll},
      {u"todo_note", 'Z', true, true, true, {}, Action::kUndo},
      {u"todo_note", 'Y', true, true, true, {}, Action::kRedo},
      {u"todo_note", VK_BACK, false, true, true, {}, Action::kPass},
      {u"todo_note", VK_DELETE, false, true, false, {}, Action::kConsume},
      {u"todo_note", VK_INSERT, false, false, true, {}, Action::kConsume},
      {u"todo_note", VK_RETURN, false, false, true, {}, Action::kPass},
      {u"todo_note", 'Q', false, true, false, {}, Action::kPass},
  };
  for (const KeyCase& c : cases) {
    // The message prints each input because the rows have no names; without it a failure would not
    // tell which row broke.
    EXPECT_EQ(DecideItemContentKeyDown(c.kind, {c.key, c.ctrl, c.focused, c.editable}, c.options),
              c.expected)
        << Text(c.kind) << " key " << c.key << " ctrl " << c.ctrl << " focused " << c.focused
        << " editable " << c.editable;
  }
}

TEST(ItemContentKeys, CharactersReachTheEditorOnlyWhenEditable) {
  // The codes a keyboard sends for Ctrl+A, Ctrl+C, Backspace, Enter, Ctrl+V, Ctrl+X, Ctrl+Y and
  // Ctrl+Z. They pass even in the state where the letter below is refused. The cast to int makes
  // the message show the code and not a control character.
  for (char16_t control : {1, 3, 8, 13, 22, 24, 25, 26}) {
    EXPECT_TRUE(PassItemContentChar(control, true, false)) << int(control);
  }
  EXPECT_FALSE(PassItemContentChar(u'a', true, false));
  EXPECT_TRUE(PassItemContentChar(u'a', true, true));
  EXPECT_TRUE(PassItemContentChar(u'a', false, false));
}

TEST_F(ItemEditorTest, EnterConfirmsAtMostOnceInTwoSeconds) {
  // A reminder is used because plain Enter confirms there whatever the options are, as the key
  // table above shows.
  TestItemEditor* editor = OpenEditor(u"remind_note");
  ui::RichEdit* content = Content(editor);
  // Focus is set before each press, since Enter without focus is passed on and would never reach
  // the confirm.
  auto press_enter = [&] {
    editor->SetFocus(content);
    editor->SendNotify(content, ui::kEventKeyDown, VK_RETURN);
    RunUi();
  };
  press_enter();
  EXPECT_EQ(editor->confirms, 1);
  // 1900 ms after the first confirm is still inside the guard. The refused press must not restart
  // the interval, or the one 100 ms later would be refused as well.
  Advance(1900);
  press_enter();
  EXPECT_EQ(editor->confirms, 1);
  // Now exactly 2000 ms after the first confirm: the limit itself already lets Enter through.
  Advance(100);
  press_enter();
  EXPECT_EQ(editor->confirms, 2);
  // The wall clock plays no part: it may go back without blocking Enter.
  wall_seconds_ -= 3600;
  Advance(2000);
  press_enter();
  EXPECT_EQ(editor->confirms, 3);
}

TEST_F(ItemEditorTest, CounterCountsOnlyVisibleCharacters) {
  TestItemEditor* editor = OpenEditor(u"todo_note");
  EXPECT_EQ(LabelText(editor, u"label_max_text_count"), u"2000");
  ui::RichEdit* content = Content(editor);
  // Spaces, the line break and the tab all count as nothing, so six characters typed leave the
  // counter at 0.
  content->ReplaceSel(u"  \r\n\t ");
  EXPECT_EQ(LabelText(editor, u"label_text_count"), u"0");
  // Three characters go in and two are counted: the space between them is skipped, just like the
  // blanks already there.
  content->ReplaceSel(u"买 菜");
  EXPECT_EQ(LabelText(editor, u"label_text_count"), u"2");
}

TEST_F(ItemEditorTest, AnotherKindHasNoMaximumMenuOrHandOver) {
  int menus = 0;
  WindowOpeners openers = RecordingOpeners();
  // Counts the requests for a menu instead of opening one; the count runs on across both editors
  // of this test.
  openers.ShowItemContentMenu = [&](ui::UiPoint, int, bool, const ItemContentMenuClosures&) {
    ++menus;
  };
  SetWindowOpeners(openers);
  TestItemEditor* editor = OpenEditor(u"normal_note");
  EXPECT_EQ(LabelText(editor, u"label_max_text_count"), u"0");
  ui::RichEdit* content = Content(editor);
  editor->SetFocus(content);
  editor->SendNotify(content, ui::kEventMouseMenu);
  editor->KillFocus();
  EXPECT_EQ(menus, 0);
  EXPECT_TRUE(editor->contents.empty());
  editor->DestroyWindow();
  RunUi();

  // The same events on a to-do show that the zeros above come from the kind and not from events
  // that got lost. The focus loss hands the content over even though nothing was typed.
  TestItemEditor* todo = OpenEditor(u"todo_note");
  todo->SetFocus(Content(todo));
  todo->SendNotify(Content(todo), ui::kEventMouseMenu);
  todo->KillFocus();
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(todo->contents.size(), 1u);
}

TEST_F(ItemEditorTest, ReadOnlyContentRefusesTypingButKeepsCopy) {
  TestItemEditor* editor = OpenEditor(u"todo_note");
  // Cleared after the editor is open, so the flag has to be read when a key arrives and not once
  // at opening. Focus matters too: PassItemContentChar lets a letter through when its second
  // argument is false.
  editor->editable = false;
  ui::RichEdit* content = Content(editor);
  editor->SetFocus(content);
  editor->SendNotify(content, ui::kEventChar, u'x');
  editor->SendNotify(content, ui::kEventKeyDown, VK_BACK);
  EXPECT_EQ(content->GetTextLength(), 0);
}

class ItemEditorImageTest : public ItemEditorTest {
 protected:
  // |red| changes the pixels, so that pictures under different names also differ in their bytes.
  // Returns the full path in the wide form that the editor takes.
  std::u16string Png(const std::string& name, unsigned char red = 200) {
    testing_util::WritePng(files_.Join(name), 8, 8, red);
    return files_.WideJoin(name);
  }
  // A picture padded with trailing bytes to |size|.
  std::u16string PngOfSize(const std::string& name, int64_t size) {
    // |size| is the final length, not an addition. The picture data stays at the front and the
    // file grows behind it, so only the length can make the editor refuse it.
    std::u16string path = Png(name, 90);
    std::filesystem::resize_file(files_.Join(name), static_cast<uintmax_t>(size));
    return path;
  }
  // Counts the "filepath" keys in the saved form of the content, one for each inserted picture.
  // The same picture inserted twice counts as two; StoredPictures() counts the files.
  int InsertedPictures(TestItemEditor* editor) {
    std::u16string json;
    RichEditToContentJson(Content(editor), &json);
    int count = 0;
    for (size_t at = json.find(u"filepath"); at != std::u16string::npos;
         at = json.find(u"filepath", at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(ItemEditorImageTest, BatchesStopAtTheFirstFileThatCannotBeStored) {
  const std::u16string fifo = files_.WideJoin("pipe.png");
  // Opening a pipe for reading blocks until someone writes to it, so an editor that opened this
  // one would hang the test.
  ASSERT_EQ(::mkfifo(files_.Join("pipe.png").c_str(), 0600), 0);
  {
    std::ofstream tiff(files_.Join("photo.png"), std::ios::binary);
    // The start of a TIFF under a .png name. The explicit length 4 keeps the zero byte, which
    // would otherwise end the string, and the enclosing block closes the file before an editor
    // reads it.
    tiff << std::string("II*\0", 4) << std::string(64, '\x01');
  }
  struct Case {
    const char* name;
    std::vector<std::u16string> files;
    int inserted;
    std::u16string tip;
  };
  // A batch keeps what went in before the failure and skips the rest. With first, gone and third,
  // one picture is inserted and third.png is never reached; with bigger.png in front, the good
  // after.png is not inserted either.
  const Case cases[] = {
      {"largest picture", {PngOfSize("big.png", 4'206'592)}, 1, u""},
      {"one byte more stops the batch",
       {PngOfSize("bigger.png", 4'206'593), Png("after.png")},
       0,
       u"图片太大，无法插入"},
      {"missing second file",
       {Png("first.png", 10), files_.WideJoin("gone.png"), Png("third.png", 30)},
       1,
       u"图片不存在"},
      {"a pipe is never opened", {fifo}, 0, u"图片不存在"},
      {"judged by content", {files_.WideJoin("photo.png")}, 0, u"图片格式不支持"},
      {"empty path", {u""}, 0, u"插入图片失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestItemEditor* editor = OpenEditor(u"todo_note");
    editor->OnImagesChosen(true, c.files, CHARRANGE{0, 0});
    RunUi();
    EXPECT_EQ(InsertedPictures(editor), c.inserted);
    // The whole list is compared, so a batch that fails shows exactly one tip and one that
    // succeeds shows none.
    EXPECT_EQ(editor->tips,
              c.tip.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.tip});
    editor->DestroyWindow();
    RunUi();
  }
}

TEST_F(ItemEditorImageTest, TheSamePictureIsStoredOnce) {
  TestItemEditor* editor = OpenEditor(u"todo_note");
  const std::u16string picture = Png("same.png");
  editor->OnImagesChosen(true, {picture, picture}, CHARRANGE{0, 0});
  RunUi();
  EXPECT_EQ(InsertedPictures(editor), 2);
  EXPECT_EQ(StoredPictures(), 1);
  EXPECT_TRUE(editor->tips.empty());
}

// The viewer stores a turn while it, not the editor, has the focus: the
// editor hands the changed content over at once, as a confirm saves it.
TEST_F(ItemEditorImageTest, AStoredTurnIsHandedOverAtOnce) {
  TestItemEditor* editor = OpenEditor(u"todo_note");
  editor->OnImagesChosen(true, {Png("first.png", 10)}, CHARRANGE{0, 0});
  RunUi();
  std::vector<ImagePosition> shown;
  GetRichEditImagePositions(Content(editor), &shown);
  ASSERT_EQ(shown.size(), 1u);
  std::u16string old_file;
  // The content refers to the picture it displays; the map leads from there to the source file,
  // which is the path OnImageEdited expects.
  ASSERT_TRUE(ThumbnailSourceMap::GetInstance().Find(shown[0].image_file, &old_file));
  std::u16string turned_shown;
  // Plays the viewer's part by storing the turned picture in the account's folder. Red 250 against
  // 10 gives it different bytes, because the name checks at the end need two different files.
  ASSERT_TRUE(
      CopyImageIntoAccountFolder(Png("turned.png", 250), ItemEditorImageFolder(), &turned_shown));
  std::u16string turned;
  ASSERT_TRUE(ThumbnailSourceMap::GetInstance().Find(turned_shown, &turned));
  std::u16string old_name;
  std::u16string turned_name;
  ASSERT_TRUE(GetImageFileName(old_file, &old_name));
  ASSERT_TRUE(GetImageFileName(turned, &turned_name));
  // Drops earlier hand-overs, so that the single entry expected below can only come from
  // OnImageEdited.
  editor->contents.clear();
  editor->OnImageEdited(old_file, 0, turned);
  ASSERT_EQ(editor->contents.size(), 1u);
  EXPECT_NE(editor->contents[0].find(turned_name), std::u16string::npos);
  EXPECT_EQ(editor->contents[0].find(old_name), std::u16string::npos);
}

TEST_F(ItemEditorImageTest, ReadOnlyContentTakesNoPicture) {
  TestItemEditor* editor = OpenEditor(u"todo_note");
  editor->editable = false;
  editor->InsertImageAt(CHARRANGE{0, 0});
  RunUi();
  EXPECT_EQ(InsertedPictures(editor), 0);
}

}  // namespace
}  // namespace zettrapad::test
