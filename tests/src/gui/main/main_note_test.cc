// The normal-note editor of the main window on the headless desktop over a
// real account database: the maximum and the counter, the key filter, the
// save when the editor loses the focus, the journal, and the find.
#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/gui/base/main_form_update_base.h"
#include "src/gui/main/normal_note_editor.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/gui/main/main_note_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(MainNoteTest, TheMaximumFollowsTheCreationTimeAndTheOldLength) {
  const int64_t cut = gAppConstants->normal_note_limit_cutoff_micros;
  struct Case {
    int64_t create_at;
    int length;
    int max;
    std::u16string label;
  };
  const Case cases[] = {{cut, 12000, 10000, u"1万"},
                        {cut - 1, 10001, 30000, u"3万"},
                        {cut - 1, 10000, 10000, u"1万"}};
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  for (const Case& c : cases) {
    Exec("DELETE FROM user_normal_notes");
    StoreNote(u"n1", StyledTextContent(std::u16string(c.length, u'a')), c.create_at);
    ShowNote(form, u"n1");
    int max = 0;
    EXPECT_TRUE(form->GetContentTextLimit(&max));
    EXPECT_EQ(max, c.max) << c.create_at << " " << c.length;
    EXPECT_EQ(LabelText(form, u"label_max_text_count"), c.label);
  }
}

// A creation time of 0 is none: no 1601 date, and the next note's shows.
TEST_F(MainNoteTest, ANoteWithoutACreationTimeShowsNoDate) {
  StoreNote(u"undated", StyledTextContent(u"a"), 0);
  StoreNote(u"dated", StyledTextContent(u"b"));
  MainForm* form = OpenWithNote(u"undated");
  ASSERT_NE(form, nullptr);
  ui::Control* date = form->FindControl(u"label_create_at");
  ui::Control* suffix = form->FindControl(u"label_create_at_suffix");
  ASSERT_TRUE(date && suffix);
  EXPECT_FALSE(date->IsVisible());
  EXPECT_FALSE(suffix->IsVisible());
  ShowNote(form, u"dated");
  EXPECT_TRUE(date->IsVisible());
  EXPECT_TRUE(suffix->IsVisible());
  EXPECT_EQ(LabelText(form, u"label_create_at").find(u"1601"), std::u16string::npos);
  EXPECT_FALSE(LabelText(form, u"label_create_at").empty());
}

TEST_F(MainNoteTest, TheCounterLeavesBlanksOut) {
  StoreNote(u"n1", StyledTextContent(u"   ab"));
  MainForm* form = OpenWithNote(u"n1");
  EXPECT_EQ(LabelText(form, u"label_text_count"), u"2");
  EXPECT_EQ(ButtonText(form, u"btn_name"), u"title-n1");
  Exec("UPDATE user_normal_notes SET title=''");
  ShowNote(form, u"n1");
  EXPECT_EQ(ButtonText(form, u"btn_name"), u"未命名");
}

TEST_F(MainNoteTest, AtTheMaximumACharacterAndEnterAreRefusedAndBackspacePasses) {
  StoreNote(u"n1", StyledTextContent(std::u16string(10000, u'a')));
  MainForm* form = OpenWithNote(u"n1");
  for (int key : {0, VK_RETURN}) {
    Edit(form);
    Content(form)->SetSel(-1, -1);
    if (key) {
      backend_->KeyPress(form->GetHWND(), key);
    } else {
      Type(form, u"b");
    }
    RunUi();
    EXPECT_EQ(Content(form)->GetTextLength(), 10000) << key;
    EXPECT_EQ(TipText(form), u"普通便签中的内容不能超过10000字符，请删除多余的字符");
  }
  Edit(form);
  Content(form)->SetSel(-1, -1);
  backend_->KeyPress(form->GetHWND(), VK_BACK);
  RunUi();
  EXPECT_EQ(Content(form)->GetTextLength(), 9999);
}

TEST_F(MainNoteTest, ARefusedEditSwallowsDeletionsAndInsertIsAlwaysSwallowed) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  Edit(form);
  checks_.refuse = true;
  for (int key : {VK_BACK, VK_DELETE}) {
    Content(form)->SetSel(2, 2);
    backend_->KeyPress(form->GetHWND(), key);
    RunUi();
    EXPECT_EQ(Content(form)->GetText(), u"hello") << key;
  }
  checks_.refuse = false;
  Edit(form);
  Content(form)->SetSel(0, 0);
  backend_->KeyPress(form->GetHWND(), VK_INSERT);
  Type(form, u"Z");
  EXPECT_EQ(Content(form)->GetText(), u"Zhello") << "typed in front, nothing overwritten";
}

// The checks of an edit read the note's row: an edit session that passed
// them is not checked again at every key; a new session, and an edit after a
// refusal, are.
TEST_F(MainNoteTest, AnEditSessionIsCheckedOnceNotAtEveryKey) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  auto checks = [this] {
    const std::string check = "check note 2";  // a change of the content
    int count = 0;
    for (const std::string& event : events_) count += event == check ? 1 : 0;
    events_.clear();
    return count;
  };
  TypeAtEnd(form, u"abc");
  backend_->KeyPress(form->GetHWND(), VK_BACK);
  RunUi();
  EXPECT_EQ(checks(), 1);
  EXPECT_EQ(Content(form)->GetText(), u"helloab");
  Leave(form);
  checks();
  // A refused key keeps nothing: the next edit is checked again.
  checks_.refuse = true;
  TypeAtEnd(form, u"x");
  EXPECT_EQ(checks(), 1);
  EXPECT_EQ(Content(form)->GetText(), u"helloab");
  checks_.refuse = false;
  TypeAtEnd(form, u"zw");
  EXPECT_EQ(checks(), 1);
  EXPECT_EQ(Content(form)->GetText(), u"helloabzw");
}

TEST_F(MainNoteTest, CtrlKeysReachTheFormattingAndTheClipboard) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  struct Case {
    int key;
    const char16_t* mark;
  };
  const Case styles[] = {{'B', u"\"bold\":1"},
                         {'S', u"\"strikeout\":1"},
                         {'O', u"\"italic\":1"},
                         {'U', u"\"underline\":1"}};
  Edit(form);
  for (const Case& c : styles) {
    Content(form)->SetSel(0, 2);
    CtrlKey(form, c.key);
    EXPECT_NE(ContentJson(form).find(c.mark), std::u16string::npos) << Text(ContentJson(form));
  }
  CtrlKey(form, 'Z');
  EXPECT_EQ(ContentJson(form).find(u"\"underline\":1"), std::u16string::npos) << "undone";
  CtrlKey(form, 'Y');
  EXPECT_NE(ContentJson(form).find(u"\"underline\":1"), std::u16string::npos) << "redone";

  Content(form)->SetSel(0, 2);
  CtrlKey(form, 'C');
  EXPECT_EQ(Content(form)->GetText(), u"hello");
  CtrlKey(form, 'X');
  EXPECT_EQ(Content(form)->GetText(), u"llo");
  Content(form)->SetSel(3, 3);
  CtrlKey(form, 'V');
  EXPECT_EQ(Content(form)->GetText(), u"llohe");
}

TEST_F(MainNoteTest, ToolbarButtonsFormatAndLeaveTheFocusInTheEditor) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  Edit(form);
  form->PaintNow();
  Content(form)->SetSel(0, 2);
  auto* toolbar = dynamic_cast<ui::Box*>(form->FindControl(u"hbox_normal_note_toolbar"));
  const ui::UiRect rc = toolbar->FindSubControl(u"bb_bold")->GetPos();
  backend_->Click(form->GetHWND(), (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  RunUi();
  EXPECT_TRUE(Content(form)->IsFocused());
  EXPECT_NE(ContentJson(form).find(u"\"bold\":1"), std::u16string::npos) << Text(ContentJson(form));
}

TEST_F(MainNoteTest, TheTextColourButtonAppliesOnlyAColourItHas) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  Edit(form);
  const std::u16string plain = ContentJson(form);
  for (const char16_t* color : {u"", u"theme_blue"}) {
    SetFontColorSwatch(color);
    Content(form)->SetSel(0, 2);
    auto* toolbar = dynamic_cast<ui::Box*>(form->FindControl(u"hbox_normal_note_toolbar"));
    form->SendNotify(toolbar->FindSubControl(u"bb_font_color"), ui::kEventClick);
    RunUi();
    EXPECT_EQ(ContentJson(form) == plain, *color == u'\0')
        << Text(color) << Text(ContentJson(form));
  }
}

TEST_F(MainNoteTest, LeavingWithoutAChangeWritesNothing) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  const std::u16string before = StoredContent(u"n1");
  Edit(form);
  EXPECT_TRUE(Visible(form, u"hbox_normal_note_toolbar"));
  EXPECT_FALSE(Visible(form, u"hbox_note_tail"));
  Leave(form);
  EXPECT_FALSE(Visible(form, u"hbox_normal_note_toolbar"));
  EXPECT_TRUE(Visible(form, u"hbox_note_tail"));
  EXPECT_EQ(StoredContent(u"n1"), before);
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});
}

TEST_F(MainNoteTest, AChangeIsSavedOnceForTheNoteShownWhenTheFocusLeft) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  StoreNote(u"n2", StyledTextContent(u"other"));
  MainForm* form = OpenWithNote(u"n1");
  TypeAtEnd(form, u"中文x");
  // The focus leaves and another note is shown before the posted save runs.
  form->FocusTitleLabel();
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n2")});
  RunUi();
  EXPECT_NE(StoredContent(u"n1").find(u"hello中文x"), std::u16string::npos)
      << Text(StoredContent(u"n1"));
  EXPECT_EQ(StoredContent(u"n2").find(u"中文"), std::u16string::npos);
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"1"});
  EXPECT_TRUE(Journal().empty());
}

// Escape leaves the editor, which saves, and never closes the window.
TEST_F(MainNoteTest, TypingIsSavedWhenEscLeavesTheEditor) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  TypeAtEnd(form, u"!");
  backend_->KeyPress(form->GetHWND(), VK_ESCAPE);
  RunUi();
  EXPECT_EQ(FindMainForm(), form);
  EXPECT_NE(form->GetFocus(), Content(form));
  EXPECT_NE(StoredContent(u"n1").find(u"hello!"), std::u16string::npos)
      << Text(StoredContent(u"n1"));
}

TEST_F(MainNoteTest, ShowingTheNoteAgainWhileTypingKeepsTheTyping) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  TypeAtEnd(form, u"xyz");
  // A new theme shows the note again; hiding the box takes the focus
  // without a loss of focus.
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n1")});
  RunUi();
  EXPECT_EQ(Content(form)->GetText(), u"helloxyz");
  EXPECT_NE(StoredContent(u"n1").find(u"helloxyz"), std::u16string::npos);
  // Another note shown the same way: the text stays with the first.
  TypeAtEnd(form, u"!");
  StoreNote(u"n2", StyledTextContent(u"other"));
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n2")});
  RunUi();
  EXPECT_NE(StoredContent(u"n1").find(u"helloxyz!"), std::u16string::npos);
  EXPECT_EQ(StoredContent(u"n2").find(u"!"), std::u16string::npos);
  EXPECT_EQ(Content(form)->GetText(), u"other");
}

// A change stored over the note while the caret rests in it (a download):
// taken in with the caret kept while nothing was typed since the last save;
// typing there keeps its text, and leaving sends it.
TEST_F(MainNoteTest, AStoredChangeReachesAnUntouchedEditorInPlaceAndNeverTyping) {
  StoreNote(u"n1", StyledTextContent(u"hello world"));
  MainForm* form = OpenWithNote(u"n1");
  Edit(form);
  Content(form)->SetSel(5, 5);
  auto came_down = [&](const std::u16string& text) {
    Exec("UPDATE user_normal_notes SET body='" + nbase::WideToUtf8(StyledTextContent(text)) +
         "' WHERE local_note_id='n1'");
    NotifyMainFormNotesChanged({NormalNote(u"n1")});
    RunUi();
  };
  came_down(u"hello brave world");
  EXPECT_EQ(Content(form)->GetText(), u"hello brave world");
  EXPECT_TRUE(Content(form)->IsFocused());
  LONG start = 0;
  LONG end = 0;
  Content(form)->GetSel(start, end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 5);
  // Its own save coming back changes nothing; a later download is taken too.
  came_down(u"hello brave world");
  came_down(u"hello brave new world");
  EXPECT_EQ(Content(form)->GetText(), u"hello brave new world");
  Type(form, u"!");
  came_down(u"hello there");
  EXPECT_EQ(Content(form)->GetText(), u"hello! brave new world");
  EXPECT_TRUE(Content(form)->IsFocused());
  Leave(form);
  EXPECT_NE(StoredContent(u"n1").find(u"hello! brave new world"), std::u16string::npos)
      << Text(StoredContent(u"n1"));
}

// Another home changed the note's look between a light one and a dark one
// (light text) while the caret rests in it: the editor takes the look in
// place, the caret and the focus kept, and reads its text with the look it
// was filled with. Left untouched it sends nothing; typed in, its save
// holds no colour of the old look (white text on the light one).
TEST_F(MainNoteTest, ALookThatCameDownIsTakenInPlaceAndTheTextKeepsNoOldColours) {
  const char* const kDark = "custom_theme='on', custom_style='white', custom_bg_color='#202020'";
  const char* const kLight = "custom_theme='off', theme='theme2'";
  for (const bool to_dark : {true, false}) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(to_dark ? "to a dark look, " : "to a light look, ") +
                   (typed ? "typed" : "untouched"));
      StoreNote(u"n1", StyledTextContent(u"hello world"));
      Exec(std::string("UPDATE user_normal_notes SET ") + (to_dark ? kLight : kDark));
      MainForm* form = OpenWithNote(u"n1");
      Edit(form);
      Content(form)->SetSel(5, 5);
      if (typed) Type(form, u"!");
      const std::u16string stored = StoredContent(u"n1");
      Exec(std::string("UPDATE user_normal_notes SET ") + (to_dark ? kDark : kLight));
      NotifyMainFormNotesChanged({NormalNote(u"n1")});
      RunUi();
      EXPECT_TRUE(Content(form)->IsFocused());
      LONG start = 0;
      LONG end = 0;
      Content(form)->GetSel(start, end);
      EXPECT_EQ(start, typed ? 6 : 5);
      EXPECT_EQ(end, start);
      EXPECT_EQ(Content(form)->GetText(), typed ? u"hello! world" : u"hello world");
      Leave(form);
      const std::u16string saved = StoredContent(u"n1");
      if (!typed) {
        EXPECT_EQ(saved, stored) << "an untouched editor sent its text";
      } else {
        EXPECT_NE(saved.find(u"hello! world"), std::u16string::npos) << Text(saved);
        if (!to_dark) {
          EXPECT_EQ(saved.find(u"#FFFFFF"), std::u16string::npos) << Text(saved);
        }
      }
      Exec("DELETE FROM user_normal_notes");
      form->Close();
      RunUi();
    }
  }
}

TEST_F(MainNoteTest, ARefusedSaveShowsItsMessageAndKeepsTheText) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  TypeAtEnd(form, u"x");
  FailOn("UPDATE", "user_normal_notes");
  Leave(form);
  EXPECT_TRUE(Visible(form, u"hbox_tip"));
  EXPECT_FALSE(TipText(form).empty());
  EXPECT_EQ(Content(form)->GetText(), u"hellox");
  Exec("DROP TRIGGER IF EXISTS temp.injected_failure");
  Edit(form);
  Leave(form);
  EXPECT_NE(StoredContent(u"n1").find(u"hellox"), std::u16string::npos) << "tried again";
}

// A full disk refuses the save and the journal row alike: the typing stays
// with the note for the run, and is saved when the note is shown again and
// writes pass.
TEST_F(MainNoteTest, TypingNoWriteTakesComesBackWithTheNote) {
  MainForm* form = TypeOnAFullDiskAndShowAnother();
  EXPECT_EQ(Content(form)->GetText(), u"other");
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n1")});
  RunUi();
  EXPECT_EQ(Content(form)->GetText(), u"hellox") << "held while nothing could be written";
  EXPECT_EQ(StoredContent(u"n1").find(u"hellox"), std::u16string::npos);
  FreeDisk();
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n2")});
  RunUi();
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n1")});
  RunUi();
  EXPECT_NE(StoredContent(u"n1").find(u"hellox"), std::u16string::npos)
      << Text(StoredContent(u"n1"));
  EXPECT_TRUE(Journal().empty());
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n2")});
  RunUi();
  form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n1")});
  RunUi();
  EXPECT_EQ(Content(form)->GetText(), u"hellox") << "saved once, nothing held";
}

// What the full disk held goes to its journal row once writes pass again: at
// the next journal write that passes (another note's typing), or at quit.
// Without that, a quit after the note was left lost the typing.
TEST_F(MainNoteTest, TypingHeldOnAFullDiskIsWrittenOnceWritesPassAndAtQuit) {
  for (bool at_quit : {false, true}) {
    SCOPED_TRACE(at_quit ? "at quit" : "another note's journal");
    Exec("DELETE FROM misc_string");
    Exec("DELETE FROM user_normal_notes");
    MainForm* form = TypeOnAFullDiskAndShowAnother();
    EXPECT_TRUE(Journal().empty());
    // Space comes back.
    FreeDisk();
    if (at_quit) {
      EXPECT_TRUE(WriteHeldEditJournals());
    } else {
      TypeAtEnd(form, u"y");
      Advance(kNoteEditJournalDelayMs);
    }
    const std::vector<std::string> held =
        Raw("SELECT value FROM misc_string WHERE type LIKE 'note_edit_journal:%n1'");
    ASSERT_EQ(held.size(), 1u) << testing::PrintToString(Journal());
    EXPECT_NE(held[0].find("hellox"), std::string::npos) << held[0];
    EXPECT_TRUE(WriteHeldEditJournals()) << "nothing left held";
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(MainNoteTest, UnreadableContentIsReadOnlyAndNeverSavedOver) {
  StoreNote(u"n1", u"not json");
  MainForm* form = OpenWithNote(u"n1");
  EXPECT_TRUE(Content(form)->IsReadOnly());
  Edit(form);
  Type(form, u"abc");
  Leave(form);
  EXPECT_EQ(StoredContent(u"n1"), u"not json");
}

// The note's deletion on the account's other computer comes down while the
// caret is in its text with typing not yet saved; then the editor saves (the
// focus leaves, or the typing pauses): the typing goes into the bin once, the
// user is told, and nothing is left waiting in the journal.
TEST_F(MainNoteTest, TypingIntoANoteDeletedElsewhereMeanwhileIsKeptInTheBin) {
  const struct {
    const char* name;
    bool team;
    bool pause;
  } kCases[] = {{"the focus leaves", false, false},
                {"the typing pauses", false, true},
                {"a team note, the focus leaves", true, false},
                {"a team note, the typing pauses", true, true}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM user_normal_notes");
    Exec("DELETE FROM team_normal_notes");
    Exec("DELETE FROM recycles_v1");
    Exec("DELETE FROM operations_v1");
    events_.clear();
    MainForm* form = nullptr;
    if (test.team) {
      TeamNormalNoteRecord row = TeamRow(TeamNormalNoteTable(), u"T1", u"r1");
      row.content = StyledTextContent(u"hello");
      ASSERT_TRUE(Db().InsertTeamNormalNote(row));
      NoteIdInfoExType note;
      MakeTeamNoteIdInfo(gAppConstants->note_type_normal, u"T1", u"r1", &note.note);
      form = OpenMainForm();
      ASSERT_NE(form, nullptr);
      form->ShowNoteInPanel(NoteRefInfoType{false, note});
      RunUi();
      form->PaintNow();
    } else {
      StoreNote(u"n1", StyledTextContent(u"hello"));
      form = OpenWithNote(u"n1");
    }
    TypeAtEnd(form, u"typed");
    // As the download writes each: a personal row marked, a team row gone.
    Exec(test.team ? "DELETE FROM team_normal_notes"
                   : "UPDATE user_normal_notes SET delete_at=1800000000000001, "
                     "remote_note_id='rn1' WHERE local_note_id='n1'");
    if (test.pause) Advance(kNoteEditPauseSaveMs);
    Leave(form);
    RunUi();
    const std::vector<std::string> binned = Raw("SELECT object_details FROM recycles_v1");
    EXPECT_EQ(binned.size(), 1u);
    if (!binned.empty()) {
      EXPECT_NE(binned[0].find("hellotyped"), std::string::npos) << binned[0];
    }
    EXPECT_TRUE(Journal().empty());
    // A personal note's text goes up into the service's deleted row too, for
    // the deleting computer's bin; a team's service keeps no refused text.
    const std::vector<std::string> sent = Raw(
        "SELECT operation_details FROM operations_v1 WHERE operation='user_note_keep_in_deleted'");
    EXPECT_EQ(sent.size(), test.team ? 0u : 1u);
    if (!sent.empty()) {
      EXPECT_NE(sent[0].find("hellotyped"), std::string::npos) << sent[0];
    }
    EXPECT_NE(std::find(events_.begin(), events_.end(),
                        "balloon 便签已在别处删除，输入的内容已放入回收站"),
              events_.end())
        << testing::PrintToString(events_);
    form->Close();
    RunUi();
  }
}

TEST_F(MainNoteTest, TypingIsJournalledAndPutBackWhenTheNoteIsShownAgain) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  TypeAtEnd(form, u"abc");
  Advance(kNoteEditJournalDelayMs - 1);
  EXPECT_TRUE(Journal().empty());
  Advance(1);
  EXPECT_EQ(Journal().size(), 1u);
  // The window is lost without a loss of focus (the program killed).
  form->DestroyWindow();
  RunUi();
  OpenWithNote(u"n1");
  EXPECT_NE(StoredContent(u"n1").find(u"helloabc"), std::u16string::npos);
  EXPECT_TRUE(Journal().empty()) << "the save took the journal row away";
}

TEST_F(MainNoteTest, AFindSelectsTheMatchAndKeepsTheTextReadOnlyUntilTheFocusLeaves) {
  StoreNote(u"n1", StyledTextContent(u"xxABxx"));
  MainForm* form = OpenWithNote(u"n1");
  int found = 0;
  int next = 0;
  EXPECT_FALSE(FindNextInContent(u"zz", 0, &found, &next));
  EXPECT_FALSE(FindNextInContent(u"", 0, &found, &next));
  ASSERT_TRUE(FindNextInContent(u"ab", 0, &found, &next)) << "case is ignored";
  EXPECT_EQ(found, 2);
  EXPECT_EQ(next, 2) << "a single match is its own next";
  LONG start = 0, end = 0;
  Content(form)->GetSel(start, end);
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 4);
  EXPECT_TRUE(Content(form)->IsFocused());
  EXPECT_TRUE(Content(form)->IsReadOnly());
  EXPECT_FALSE(Visible(form, u"hbox_normal_note_toolbar"));
  Leave(form);
  EXPECT_FALSE(Content(form)->IsReadOnly());
  Edit(form);
  EXPECT_TRUE(Visible(form, u"hbox_normal_note_toolbar")) << "the next focus edits again";
}

TEST_F(MainNoteTest, AFindWhileEditingSavesTheTypingFirst) {
  StoreNote(u"n1", StyledTextContent(u"hello"));
  MainForm* form = OpenWithNote(u"n1");
  TypeAtEnd(form, u" world");
  int found = 0;
  int next = 0;
  ASSERT_TRUE(FindNextInContent(u"o", 0, &found, &next));
  RunUi();
  EXPECT_EQ(found, 4);
  EXPECT_EQ(next, 7);
  EXPECT_NE(StoredContent(u"n1").find(u"hello world"), std::u16string::npos);
  // The content search finds through the main window's base interface.
  MainFormUpdateBase* main = FindMainFormUpdate();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->FindInShownNote(u"o", 5, &found, &next));
  EXPECT_EQ(found, 7);
  EXPECT_EQ(next, 4) << "past the last match the search starts over";
}

}  // namespace
}  // namespace zettrapad::test
