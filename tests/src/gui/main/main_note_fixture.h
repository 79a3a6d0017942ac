// The main window with its normal-note editor, note bars, user button and
// calendar toolbar installed, over a real account database; helpers that
// store normal notes, show one, type and leave the editor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/main/calendar_bar.h"
#include "src/gui/main/normal_note_editor.h"
#include "src/gui/main/note_bars.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/gui/main/main_frame_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {

// A text element with the main window's font and colour (tests/support/content_json.h
// writes a bare one).
inline std::u16string StyledTextContent(const std::u16string& text) {
  // The text goes into the JSON unescaped, so it must hold no quotes, backslashes or control
  // characters.
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text +
         u"\",\"font_size\":16,\"color\":\"#000000\"}]}";
}

// A test stores rows, opens the window on one of them, types through window messages and then
// compares what the editor holds (ContentJson) with what the database holds (StoredContent). Most
// helpers end by running the UI loop, so posted work is done when they return.
class MainNoteTest : public MainFrameTest {
 protected:
  void SetUp() override {
    MainFrameTest::SetUp();
    // An in-memory clipboard keeps the tests off the desktop's own, whose content other programs
    // can change.
    platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
    // The edits' own clipboard keys stay behind the editor's.
    InstallRichEditClipboard();
    // The port is registered by address and the manager is a member of this fixture, so TearDown
    // has to unregister it before the fixture is destroyed.
    RegisterDecisionManagerPort(&normal_manager_);
    InstallNormalNoteEditor();
    InstallNoteBars();
    InstallCalendarToolbar();
    RecordMainWindowOpeners();
    Exec("DELETE FROM user_normal_notes");
  }
  void TearDown() override {
    // The cast gives the null pointer its port type; a bare nullptr would not say which port to
    // clear.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserNormalNotePort*>(nullptr));
    MainFrameTest::TearDown();
    ui::RichEdit::SetClipboard(nullptr);
    platform::Clipboard::Install(nullptr);
  }

  // The menus and windows the main window opens, as events.
  void RecordMainWindowOpeners() {
    // Openers not replaced below stay as RecordingOpeners made them. Each replacement holds a copy
    // of the lambda, which captures this fixture, so none may be called after the fixture is gone.
    // The callbacks passed in are dropped: a menu is recorded as opened, but nothing is ever
    // chosen from it.
    WindowOpeners openers = RecordingOpeners();
    auto record = [this](std::string what) { events_.push_back(std::move(what)); };
    openers.ShowMainFormUserMenu = [record](ui::UiPoint, int, std::function<void(int)>) {
      record("user menu");
    };
    openers.ShowNoteMoveMenu = [record](ui::UiPoint, int, const NoteIdInfoType& note,
                                        const FolderTrees&,
                                        std::function<void(const FolderIdInfoType&)>) {
      record("move menu " + Text(note.local_note_id));
    };
    openers.ShowNoteMoreMenu = [record](ui::UiPoint, int, const NoteIdInfoExType& note,
                                        std::function<void(int)>, auto, auto) {
      record("more menu " +
             Text(note.is_virtual ? note.virtual_note.virtual_key : note.note.local_note_id));
    };
    openers.ShowSettingForm = [record](HMONITOR, const std::u16string& page) {
      record("settings " + Text(page));
    };
    openers.ShowLoginForm = [record](HMONITOR) { record("login"); };
    openers.ShowUseGuideForm = [record](HMONITOR) { record("use guide"); };
    openers.ShowNoticeCenterForm = [record](HMONITOR) { record("notice center"); };
    openers.ShowUpdateForm = [record](HMONITOR) { record("update"); };
    openers.ShowAboutForm = [record](HMONITOR) { record("about"); };
    openers.ShowCalendarUserAndTeamMenu =
        [record](ui::UiPoint, int, const std::vector<CalendarUserAndTeamSelectorEx>& entries,
                 const CalendarUserAndTeamSelectorEx& current, auto, auto) {
          // With three entries and the user's own current this records "team menu 3 current user";
          // is_all is tested first and wins over is_user.
          record("team menu " + std::to_string(entries.size()) + " current " +
                 (current.is_all    ? "all"
                  : current.is_user ? "user"
                                    : Text(current.team_id)));
        };
    openers.ShowCalendarCrewMenu =
        [record](ui::UiPoint, int, const std::vector<CalendarCrewSelectorInfo>& entries, auto) {
          record("crew menu " + std::to_string(entries.size()));
        };
    SetWindowOpeners(openers);
  }

  // Id n1 gets the title "title-n1". Notes stored with the default create_at share one time, so
  // pass distinct values where order by creation matters.
  void StoreNote(const std::u16string& id, const std::u16string& content,
                 int64_t create_at = 1800000000000000, const std::u16string& privacy = u"off") {
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
    row.user_id = kAccount;
    row.title = u"title-" + id;
    row.content = content;
    row.original_content = u"";
    row.create_at = create_at;
    row.privacy = privacy;
    row.custom_theme = u"off";
    row.theme = u"theme1";
    // A failed assertion returns from this helper alone; the calling test runs on.
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
  }
  std::u16string StoredContent(const std::u16string& id) {
    NoteDataRecordEx record;
    EXPECT_TRUE(GetNormalNoteFullData(UserId(u"normal_note", id), &record));
    return record.content;
  }

  void ShowNote(MainForm* form, const std::u16string& id) {
    form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(id)});
    RunUi();
    form->PaintNow();
  }
  MainForm* OpenWithNote(const std::u16string& id) {
    MainForm* form = OpenMainForm();
    // ASSERT cannot be used in a function that returns a value, so a failed open is reported here
    // and null is returned.
    EXPECT_NE(form, nullptr);
    if (form) ShowNote(form, id);
    return form;
  }

  static ui::RichEdit* Content(MainForm* form) {
    // The search starts at the normal-note box, so a control of the same name elsewhere in the
    // window is not picked up.
    return dynamic_cast<ui::RichEdit*>(form->FindSubControlByName(
        dynamic_cast<ui::Box*>(form->FindControl(u"vbox_normal_note")), u"re_content"));
  }
  void Edit(MainForm* form) {
    Content(form)->SetFocus();
    RunUi();
    ASSERT_TRUE(Content(form)->IsFocused());
  }
  // The editor loses the focus to the window's title, as when the window
  // closes (a press on its frame leaves an editor the caret).
  void Leave(MainForm* form) {
    form->FocusTitleLabel();
    RunUi();
  }
  void Type(MainForm* form, const std::u16string& text) {
    // The characters go to the window, not to a control, so the focused control receives them;
    // call Edit first. Each UTF-16 unit is its own message, and a character outside the basic
    // plane takes two.
    for (char16_t c : text) backend_->SendMessageTo(form->GetHWND(), WM_CHAR, c, 0);
    RunUi();
  }
  // Into the editor, after its text.
  void TypeAtEnd(MainForm* form, const std::u16string& text) {
    Edit(form);
    // The caret is placed after the focus is taken, so nothing that focusing does to the selection
    // can undo it.
    Content(form)->SetSel(-1, -1);
    Type(form, text);
  }
  void CtrlKey(MainForm* form, int key) {
    backend_->SetKeyDown(VK_CONTROL, true);
    backend_->KeyPress(form->GetHWND(), key);
    // Ctrl is released before the UI runs, or text typed later would arrive with it held.
    backend_->SetKeyDown(VK_CONTROL, false);
    RunUi();
  }
  static std::u16string ContentJson(MainForm* form) {
    std::u16string json;
    // This reads the live editor, so typing not yet saved is included.
    RichEditToStyledContentJson(Content(form), StyledContentOptions(), &json);
    return json;
  }
  static std::u16string LabelText(MainForm* form, const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(form->FindControl(name));
    // A missing control, or one of another type, fails the comparison with a readable text instead
    // of crashing the test.
    return label ? label->GetText() : u"<missing>";
  }
  static std::u16string ButtonText(MainForm* form, const char16_t* name) {
    auto* button = dynamic_cast<ui::Button*>(form->FindControl(name));
    return button ? button->GetText() : u"<missing>";
  }
  static std::u16string TipText(MainForm* form) { return LabelText(form, u"label_tip"); }
  // A full disk: the note's save and its journal row are refused alike.
  void FillDisk() {
    // A temp trigger acts only on the connection that made it and never reaches the database file.
    // Only updates of notes are refused, so StoreNote can still insert while the disk is "full".
    Exec(
        "CREATE TEMP TRIGGER full_user_normal_notes BEFORE UPDATE ON user_normal_notes"
        " BEGIN SELECT RAISE(ABORT, 'full'); END");
    Exec(
        "CREATE TEMP TRIGGER full_misc_string BEFORE INSERT ON misc_string"
        " BEGIN SELECT RAISE(ABORT, 'full'); END");
  }
  void FreeDisk() {
    // Without IF EXISTS these fail unless FillDisk ran before.
    Exec("DROP TRIGGER temp.full_user_normal_notes");
    Exec("DROP TRIGGER temp.full_misc_string");
  }
  // Notes n1 "hello" and n2 "other"; "x" typed at n1's end with the disk full,
  // then n2 shown (the disk still full).
  MainForm* TypeOnAFullDiskAndShowAnother() {
    StoreNote(u"n1", StyledTextContent(u"hello"));
    StoreNote(u"n2", StyledTextContent(u"other"));
    MainForm* form = OpenWithNote(u"n1");
    // Both notes are stored and n1 is open before the disk fills, so only the edit's own writes
    // are refused.
    FillDisk();
    TypeAtEnd(form, u"x");
    // The whole journal delay passes while the disk is full, so the delayed journal write falls
    // due and meets the trigger. The editor then holds "hellox" while the row still says "hello".
    Advance(kNoteEditJournalDelayMs);
    // The focus is moved directly and not through Leave, which would run the UI before n2 is asked
    // for.
    form->FocusTitleLabel();
    form->ShowNoteInPanel(NoteRefInfoType{false, NormalNote(u"n2")});
    RunUi();
    return form;
  }
  std::vector<std::string> Journal() {
    return Raw("SELECT type FROM misc_string WHERE type LIKE 'note_edit_journal:%'");
  }

  TableBackedUserNormalManager normal_manager_;
};

}  // namespace zettrapad::test
