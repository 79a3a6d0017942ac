// The desktop note window on the headless desktop: its set-up, modes and
// close rules, dragging, the content mask and edit mode, keys at the text
// limit, the save on focus loss and the edit journal, finding text.
#include "src/gui/note/note_form.h"

#include <gtest/gtest.h>

#include <map>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_search_pages.h"
#include "src/gui/note/note_form_look.h"
#include "src/module/data/normal_note_data/normal_note_data.h"
#include "src/module/data/note_data/combined_windows.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "src/utils/note_content.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/module/data/table_backed_managers.h"

namespace zettrapad::test {
namespace {

// The text is pasted into the JSON as it stands, with no escaping, so a quote, backslash or line
// break in it would make the content unreadable. One run comes out: TextContent(u"hello") gives a
// single type 0 run "hello" at size 16 in black.
std::u16string TextContent(const std::u16string& text) {
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text +
         u"\",\"font_size\":16,\"color\":\"#000000\"}]}";
}

// Each test starts with one stored note "n1" that reads "hello" and opens real NoteForm windows
// through the registry. The helpers send messages to the window's handle, while StoredContent and
// Journal look at the database, so a test can compare what the window shows with what was written.
class NoteFormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    RegisterDecisionManagerPort(&normal_manager_);
    // The registry makes its windows through this creator, so it has to be set before the first
    // Open, which casts what the registry lists back to NoteForm.
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    StoreNote(u"n1", TextContent(u"hello"));
  }
  void TearDown() override {
    // The port holds the address of a member of this fixture, so it is cleared before the fixture
    // goes. The cast tells which port is meant, which a bare nullptr does not.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserNormalNotePort*>(nullptr));
    GuiTest::TearDown();
  }

  // Writes the row straight into the database, so a window sees it only when it reads the note.
  // The rows share one position and size. Tests that need another body for "n1" delete the old row
  // first and store the id again.
  void StoreNote(const std::u16string& id, const std::u16string& content,
                 int64_t create_at = 1800000000000000, const std::u16string& title = {}) {
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
    row.content = content;
    // An empty title means "keep the one UserRow gave", so a note with a truly empty title cannot
    // be made through this helper.
    if (!title.empty()) row.title = title;
    row.original_content = u"";
    row.create_at = create_at;
    row.pos_left = 100;
    row.pos_top = 100;
    row.pos_width = 340;
    row.pos_height = 400;
    // Shown in a window of its own, as the windows of these tests are.
    row.single_show = u"on";
    // A failed ASSERT leaves only this helper; the calling test runs on and fails later at
    // whatever needed the row.
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
  }
  // Reads the note anew from storage, never from the window, so it shows only what a save has
  // written. EXPECT is used because ASSERT cannot return from a function with a result; after a
  // failed read the content of the untouched record comes back.
  std::u16string StoredContent(const std::u16string& id) {
    NoteDataRecordEx record;
    EXPECT_TRUE(GetNormalNoteFullData(UserId(u"normal_note", id), &record));
    return record.content;
  }

  // The header search of |form| run for |text|: its result list.
  ui::ListBox* SearchInHeader(NoteForm* form, const std::u16string& text) {
    // The order matters: the field is opened, filled, given 500 ms of test time and only then
    // ticked. The click is meant for a window whose header search is still closed.
    Click(form, u"btn_search_container");
    dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search"))->SetText(text);
    Advance(500);
    // The search refreshes from the window's tick, whose clock thread tests
    // do not run; its page comes on a later turn of the loop, behind the
    // frame the window draws.
    form->OnTick(10);
    form->PaintNow();
    RunUi();
    return dynamic_cast<ui::ListBox*>(form->FindControl(u"vlb_search_result"));
  }

  // A single-note window of note |id|.
  NoteForm* Open(const std::u16string& id = u"n1") {
    // Returns null when the registry made no window, which callers check with ASSERT_NE. The
    // newest window is taken to be the last in the registry's list, so tests that open the same
    // note again first destroy or close the window before it.
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"normal_note", id));
    RunUi();
    auto forms = NoteFormManager::GetInstance().GetForms();
    if (forms.empty()) return nullptr;
    auto* form = dynamic_cast<NoteForm*>(forms.back());
    form->PaintNow();
    return form;
  }
  // The window with its header search open; the find windows its hits open
  // go to |opened| as "<note> <text>".
  NoteForm* OpenWithHeaderSearch(std::vector<std::string>* opened) {
    // The current openers are copied and a single one replaced, so the others keep working. The
    // lambda keeps the bare pointer |opened|; the caller's vector has to live for as long as a hit
    // may still be opened.
    WindowOpeners openers = GetWindowOpeners();
    openers.ShowContentSearchForm = [opened](HMONITOR, const NoteIdInfoExType& note,
                                             const std::u16string& text) {
      opened->push_back(EntryText(note) + " " + Text(text));
    };
    SetWindowOpeners(openers);
    NoteForm* form = Open();
    if (form) Click(form, u"btn_search_container");
    return form;
  }
  ui::RichEdit* Content(NoteForm* form) {
    return dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_content_for_normal_note"));
  }
  // The result is in the window's own coordinates, so it stays good after the window has been
  // dragged elsewhere. The paint comes first because GetPos is only as fresh as the last layout. A
  // control from (10, 20) to (110, 60) gives (60, 40).
  ui::UiPoint CentreOf(NoteForm* form, const std::u16string& name) {
    form->PaintNow();
    ui::UiRect rc = form->FindControl(name)->GetPos();
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  // Press on the text at |p|, release |dx| pixels to the right.
  void PressMask(NoteForm* form, ui::UiPoint p, int dx = 0) {
    // The cursor is set in screen coordinates and the messages carry window ones, and both must
    // tell the same story. With the window at (100, 100) and p = (50, 60), the cursor goes to
    // (150, 160).
    ui::UiRect window = form->GetPos();
    HWND hwnd = form->GetHWND();
    backend_->SetCursorPos({window.left + p.x, window.top + p.y});
    backend_->MouseMove(hwnd, p.x, p.y);
    backend_->SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    // No move message is sent between press and release: the cursor and the release alone carry
    // |dx|, so the window can learn of the shift only at the release.
    backend_->SetCursorPos({window.left + p.x + dx, window.top + p.y});
    backend_->SendMessageTo(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x + dx, p.y));
    RunUi();
  }
  // A press without any shift is what turns the mask into the editor. The ASSERT ends this helper
  // alone, so a test whose window refuses editing goes on with a read-only text.
  void StartEditing(NoteForm* form) {
    PressMask(form, CentreOf(form, u"box_content_for_normal_note"));
    ASSERT_TRUE(form->IsEditingContent());
  }
  // Sends one WM_CHAR per UTF-16 unit to the window, which passes it to the control that has the
  // focus; the editor must have it already. The loop runs once after the last character, so the
  // whole text counts as one burst of typing.
  void Type(NoteForm* form, const std::u16string& text) {
    for (char16_t c : text) backend_->SendMessageTo(form->GetHWND(), WM_CHAR, c, 0);
    RunUi();
  }
  // The editor loses the focus the way a click on the window's frame takes it.
  void LeaveEditor(NoteForm* form) {
    backend_->SendMessageTo(form->GetHWND(), WM_NCLBUTTONDOWN, 0, 0);
    RunUi();
  }
  // A window of to-do note "t1" with twelve items in the rows its list built:
  // the open group, titled "今天" here, alone in view, whose rows show their
  // descriptions in "hbox_description_info".
  void OpenTodoWithRows(NoteForm** form, ItemsTreeView** list) {
    // The results go out through pointers because the ASSERTs need a void function. When one of
    // them fails, |list| stays null, and that is how callers notice: they start it at null and
    // test it after the call.
    StoreTodoNote(u"t1");
    for (int i = 1; i <= 12; ++i)
      Store(UserItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), u"t1"));
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"todo_note", u"t1"));
    RunUi();
    *form = dynamic_cast<NoteForm*>(NoteFormManager::GetInstance().GetForms().back());
    ASSERT_NE(*form, nullptr);
    *list = dynamic_cast<ItemsTreeView*>(
        dynamic_cast<ui::Box*>((*form)->FindControl(u"box_body"))->GetItemAt(2));
    ASSERT_NE(*list, nullptr);
    ui::MultiSelectTreeNode* root = (*list)->GetRootNode();
    // Three groups are needed because the code below takes the ones at 1 and 2: the first holds
    // the twelve items, the second is hidden.
    ASSERT_GE(root->GetChildNodeCount(), 3);
    ui::MultiSelectTreeNode* group = root->GetChildNode(1);
    ASSERT_EQ(group->GetChildNodeCount(), 12);
    // The title is set by hand so that the view state, which names groups by their title, can be
    // compared with a fixed text.
    dynamic_cast<ui::RichEdit*>(group->FindSubControl(u"re_content"))->SetText(u"今天");
    root->GetChildNode(2)->SetVisible(false);
    for (int i = 0; i < 12; ++i) {
      // Rows keep their place when a description hides.
      group->GetChildNode(i)->SetFixedHeight(60);
      ui::Control* description = group->GetChildNode(i)->FindSubControl(u"hbox_description_info");
      description->SetVisible(true);
      // The description is kept narrow on purpose: 100 by 20 in a row 60 high leaves room beside
      // it, where a press lands on the row and not on the description.
      description->SetFixedWidth(100);
      description->SetFixedHeight(20);
    }
    (*form)->PaintNow();
  }
  // Whether a press at |p| and a move drag the window.
  bool Drags(NoteForm* form, ui::UiPoint p) {
    // The position is read after the press and again before the release, so only the effect of the
    // move is measured. Comparing the left edge is enough, since the move always has 30 pixels
    // sideways. The release is sent in either case, so that no press is left over for the next
    // call.
    HWND hwnd = form->GetHWND();
    backend_->SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    const ui::UiRect before = form->GetPos();
    backend_->SendMessageTo(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + 30, p.y + 20));
    const ui::UiRect after = form->GetPos();
    backend_->SendMessageTo(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x + 30, p.y + 20));
    RunUi();
    return after.left != before.left;
  }
  // Returns the keys of the waiting journal rows and not their text; the tests need only know
  // whether there are any and how many.
  std::vector<std::string> Journal() {
    return Raw("SELECT type FROM misc_string WHERE type LIKE 'note_edit_journal:%'");
  }

  // Registered by address in SetUp and unregistered in TearDown, so it has to be a member and not
  // a local of SetUp.
  TableBackedUserNormalManager normal_manager_;
};

// The window is created directly, not through the registry, because Create takes the scale as an
// argument. The places 1 and 2 in the body checked here are the ones other tests use to reach the
// remind list and the to-do list.
TEST_F(NoteFormTest, EveryControlIsFoundAndTheListsAreMadeAtBothScales) {
  for (int scale : {100, 150}) {
    auto* form = new NoteForm;
    ASSERT_NE(form->Create(scale, nullptr, u"", 0x00CE0000, WS_EX_TOOLWINDOW, true), nullptr)
        << scale;
    auto* body = dynamic_cast<ui::Box*>(form->FindControl(u"box_body"));
    ASSERT_NE(body, nullptr);
    // The time-axis box, the remind list and the to-do list lead the body.
    EXPECT_NE(dynamic_cast<ItemsVListBox*>(body->GetItemAt(1)), nullptr) << scale;
    EXPECT_NE(dynamic_cast<ItemsTreeView*>(body->GetItemAt(2)), nullptr) << scale;
    EXPECT_FALSE(form->FindControl(u"hbox_tip")->IsVisible());
    EXPECT_FALSE(form->FindControl(u"btn_team_for_header")->IsVisible());
    // The name "label_max_text_count" occurs in more than one counter box, so the label is looked
    // for inside the to-do box; a search over the whole window could find the one of the normal
    // note.
    auto* max = dynamic_cast<ui::Label*>(form->FindSubControlByName(
        dynamic_cast<ui::Box*>(form->FindControl(u"hbox_editting_text_info_for_todo_note")),
        u"label_max_text_count"));
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->GetText(), u"2000");
    form->DestroyWindow();
  }
}

// Colouring goes through the window in steps, and a missing control stops only the steps that
// depend on it. Without the lock mark, the tail loses its marks and its toolbar while the header
// is still coloured; without the collection picker, only the header buttons stay plain. Both
// backgrounds and the title are coloured in each case.
TEST_F(NoteFormTest, AMissingControlLeavesTheAreasBelowItUncoloured) {
  NoteThemeInput look;
  look.custom_theme = u"on";
  look.custom_bg_color = 0xFF336699;
  look.custom_style = u"white";
  NoteThemeElementSet set;
  ThemeElementInput input{look.transparent,     look.transparence, look.custom_theme,
                          look.custom_bg_color, look.custom_style, look.theme};
  // The expected colours and images are built from the same look and the same scale of 100 as the
  // window's, so the test holds no colour numbers of its own and follows a change in the theme
  // tables.
  ASSERT_TRUE(BuildNoteThemeElementSet(100, input, &set));
  struct Case {
    const char* name;
    const char16_t* removed;  // null: the whole layout
    bool marks;               // the tail's note marks
    bool toolbar;             // the edit toolbar, the grip and the counters
    bool header_buttons;
  };
  const Case cases[] = {
      {"the whole layout", nullptr, true, true, true},
      {"no highlight picker", u"bb_select_font_bkcolor", true, false, true},
      {"no lock mark", u"btn_locked_for_tail", false, false, true},
      {"no collection picker", u"bb_collection", true, true, false},
  };
  for (const Case& c : cases) {
    auto* form = new NoteForm;
    ASSERT_NE(form->Create(100, nullptr, u"", 0x00CE0000, WS_EX_TOOLWINDOW, true), nullptr);
    if (c.removed) {
      ui::Control* gone = form->FindControl(c.removed);
      // The control has to go before the look is applied, since the look finds the controls as it
      // goes. The lookup after it makes sure that no second control of that name would take its
      // place.
      gone->GetParent()->Remove(gone);
      ASSERT_EQ(form->FindControl(c.removed), nullptr) << c.name;
    }
    ApplyNoteLookToWindow(form, 100, look);
    EXPECT_EQ(form->FindControl(u"hbox_tail")->GetBkColor(), set.tail.texts[0]) << c.name;
    EXPECT_EQ(dynamic_cast<ui::Label*>(form->FindControl(u"label_title"))
                  ->GetStateTextColor(ui::kControlStateNormal),
              set.tail.texts[1])
        << c.name;
    // Comparing the match itself with the flag checks both directions: where |marks| is false the
    // image must differ from the set's, so a step that ran in spite of the missing control fails
    // the test as well.
    EXPECT_EQ(form->FindControl(u"btn_team_for_tail")->GetStateImage(ui::kControlStateNormal) ==
                  set.tail.buttons[0][0],
              c.marks)
        << c.name;
    EXPECT_EQ(form->FindControl(u"btn_size")->GetStateImage(ui::kControlStateNormal) ==
                  set.tail.buttons[16][0],
              c.toolbar)
        << c.name;
    auto* count = dynamic_cast<ui::Label*>(form->FindSubControlByName(
        dynamic_cast<ui::Box*>(form->FindControl(u"hbox_normal_text_info_for_normal_note")),
        u"label_text_count"));
    // The counter shares the title's text colour but is reached in the toolbar's step, which is
    // why it follows |toolbar| although the title is coloured in all four cases.
    EXPECT_EQ(count->GetStateTextColor(ui::kControlStateNormal) == set.tail.texts[1], c.toolbar)
        << c.name;
    EXPECT_EQ(form->FindControl(u"box_header")->GetBkColor(), set.header.texts[0]) << c.name;
    EXPECT_EQ(form->FindControl(u"btn_min")->GetStateImage(ui::kControlStateNormal) ==
                  set.header.buttons[13][0],
              c.header_buttons)
        << c.name;
    form->DestroyWindow();
  }
}

TEST_F(NoteFormTest, ModesShowTheirControlsAndTheStoredSizeIsScaled) {
  // The row is changed before the window opens, because place, size and pin are taken from it at
  // opening. No WHERE is needed, as "n1" is the only note.
  Exec(
      "UPDATE user_normal_notes SET pos_left=40, pos_top=50, pos_width=300, pos_height=200, "
      "fixed='on'");
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  struct Row {
    const char16_t* name;
    bool shown;
  };
  // The pair of pin buttons shows the stored state: with fixed='on' the button that releases the
  // pin is shown and the one that sets it is hidden.
  const Row single[] = {{u"hbox_collection_operations", false}, {u"btn_attach_note", true},
                        {u"hbox_note_info_for_header", true},   {u"label_title", true},
                        {u"vbox_left_tab_panel", false},        {u"hbox_note_info_for_tail", false},
                        {u"btn_cancel_fix_container", true},    {u"btn_fix_container", false}};
  for (const Row& row : single) {
    EXPECT_EQ(form->FindControl(row.name)->IsVisible(), row.shown) << Text(row.name);
  }
  EXPECT_TRUE(form->IsTopMost()) << "pinned";
  ui::UiRect rc = form->GetPos();
  EXPECT_EQ(rc.left, 40);
  EXPECT_EQ(rc.top, 50);
  // The stored width is unscaled and the position is not scaled at all: at 150 percent a stored
  // width of 300 becomes 450 while the left edge stays at 40.
  EXPECT_EQ(rc.GetWidth(), 300 * form->GetScalePercent() / 100);
}

TEST_F(NoteFormTest, LeavingAnEdgeLeavesTheWindowUnpinned) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  // A click handler on the pin button tells whether the window unpins itself by pressing its own
  // button; leaving the edge must not do that.
  form->FindControl(u"btn_fix_container")->AttachClick([this](ui::EventArgs*) {
    events_.push_back("pin pressed");
    return true;
  });
  // Drops what the opening recorded, so that the list holds only what OnEdgeModeEnded brings
  // about.
  events_.clear();
  form->OnEdgeModeEnded();
  RunUi();
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(form->IsTopMost());
  // The stored row is checked too: a window that is not topmost now but is stored as pinned would
  // come back pinned at its next opening.
  const auto fixed = Raw("SELECT fixed FROM user_normal_notes");
  EXPECT_TRUE(std::find(fixed.begin(), fixed.end(), "on") == fixed.end());
}

TEST_F(NoteFormTest, OnlyTheRegistryClosesTheWindow) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The window is hidden first, because a close request on a hidden window has an effect that can
  // be seen: it shows the window again and leaves it in the registry.
  form->ShowWindow(false, false);
  backend_->RequestClose(form->GetHWND());
  RunUi();
  ASSERT_EQ(NoteFormManager::GetInstance().GetForms().size(), 1u);
  EXPECT_TRUE(form->IsWindowVisible()) << "a hidden window is shown instead";
  backend_->KeyPress(form->GetHWND(), VK_ESCAPE);
  RunUi();
  ASSERT_EQ(NoteFormManager::GetInstance().GetForms().size(), 1u) << "Esc never closes";
  // Closing by key through the registry is the one way that works here. The registry is looked at
  // only after the loop has run, and |form| is not touched again from here on.
  NoteFormManager::GetInstance().CloseNoteForm(form->GetWindowKey());
  RunUi();
  EXPECT_TRUE(NoteFormManager::GetInstance().IsEmpty());
}

TEST_F(NoteFormTest, AMaskPressEditsOnlyWhenTheMouseStayedWithinOnePixel) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  const ui::UiPoint p = CentreOf(form, u"box_content_for_normal_note");
  struct Case {
    int dx;
    bool edits;
  };
  // The case that edits has to come last: after it the mask has given way to the editor, and a
  // further press would land in the text. A shift of 2 is already too far and 1 still counts as a
  // click, so the pair marks the exact border.
  for (const Case& c : {Case{3, false}, Case{2, false}, Case{1, true}}) {
    PressMask(form, p, c.dx);
    EXPECT_EQ(form->IsEditingContent(), c.edits) << c.dx;
    EXPECT_EQ(form->FindControl(u"hbox_edit_for_normal_note")->IsVisible(), c.edits) << c.dx;
  }
  LeaveEditor(form);
  EXPECT_FALSE(form->IsEditingContent());
  EXPECT_TRUE(Content(form)->IsReadOnly());
}

TEST_F(NoteFormTest, NothingIsSavedWithoutAChangeAndAChangeIsSavedOnce) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  // The first round enters and leaves without typing and must write no operation at all; a save on
  // every focus loss would already show up as a count of 1.
  StartEditing(form);
  LeaveEditor(form);
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});
  StartEditing(form);
  // SetSel(-1, -1) puts the caret behind the last character, so the typing lands after "hello" and
  // the stored text can be searched for "hello中文ab".
  Content(form)->SetSel(-1, -1);
  Type(form, u"中文ab");
  LeaveEditor(form);
  // The four characters make one operation, since the save comes with the loss of focus and not
  // with each key.
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"1"});
  EXPECT_NE(StoredContent(u"n1").find(u"hello中文ab"), std::u16string::npos)
      << Text(StoredContent(u"n1"));
  EXPECT_TRUE(Journal().empty());
}

// The note's deletion on the account's other computer comes down while the
// caret is in its text with typing not yet saved: leaving the text keeps the
// typing in the bin once, nothing left in the journal.
TEST_F(NoteFormTest, TypingIntoANoteDeletedElsewhereMeanwhileIsKeptInTheBin) {
  // Empties the bin first, so that the count of one below can only come from this note.
  Exec("DELETE FROM recycles_v1");
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  StartEditing(form);
  Content(form)->SetSel(-1, -1);
  Type(form, u"typed");
  // Written behind the window's back: the open window is not told, and finds the note deleted only
  // when it comes to save.
  Exec("UPDATE user_normal_notes SET delete_at=1800000000000001 WHERE local_note_id='n1'");
  LeaveEditor(form);
  RunUi();
  const std::vector<std::string> binned = Raw("SELECT object_details FROM recycles_v1");
  ASSERT_EQ(binned.size(), 1u);
  // The whole text is kept, the old "hello" together with the unsaved "typed", and not just the
  // part added.
  EXPECT_NE(binned[0].find("hellotyped"), std::string::npos) << binned[0];
  EXPECT_TRUE(Journal().empty());
}

TEST_F(NoteFormTest, TheSavedRowIsNotReadBackButARowChangedElsewhereIs) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  StartEditing(form);
  Content(form)->SetSel(-1, -1);
  Type(form, u"ab");
  // Filling the editor anew would change its content revision. Taken after the typing, this number
  // therefore shows whether the reload left the text alone, which comparing texts could not, as
  // both would read "helloab".
  const uint64_t typed = Content(form)->GetContentRevision();
  LeaveEditor(form);
  ASSERT_NE(StoredContent(u"n1").find(u"helloab"), std::u16string::npos);
  form->ReloadCurrentNoteData();
  EXPECT_EQ(Content(form)->GetContentRevision(), typed);
  EXPECT_FALSE(form->FindControl(u"btn_undo_for_normal_note")->IsEnabled());
  // Another writer's row is read in.
  UserNormalNoteRecord row;
  // The row is read back after the save and changed in one field, so the update differs from what
  // the window last wrote in its content only.
  ASSERT_TRUE(Db().GetUserNormalNote(u"n1", &row, false));
  row.content = TextContent(u"elsewhere");
  ASSERT_TRUE(Db().UpdateUserNormalNote(row));
  form->ReloadCurrentNoteData();
  EXPECT_NE(Content(form)->GetText().find(u"elsewhere"), std::u16string::npos);
}

// The note's look changed elsewhere while keys were typed into its text: the
// save reads the text with the look it was filled with, so the light text of
// a dark look is not written as white into a light one, nor a light look's
// black text as a colour of its own into a dark one.
TEST_F(NoteFormTest, ALookChangedWhileTypingLeavesTheTextTheLooksColour) {
  // Changes the stored look directly, without a word to an open window. Background and theme are
  // the same for both looks; the dark one differs by having the custom theme on and the text style
  // "white".
  const auto set_look = [&](bool dark) {
    UserNormalNoteRecord row;
    ASSERT_TRUE(Db().GetUserNormalNote(u"n1", &row, false));
    row.custom_theme = dark ? u"on" : u"off";
    row.custom_style = dark ? u"white" : u"black";
    row.custom_bg_color = 0xFF202020;
    row.theme = u"theme2";
    ASSERT_TRUE(Db().UpdateUserNormalNote(row));
  };
  // Each round starts from the opposite look, opens the window, types, and switches the stored
  // look before the focus is lost. In the first round the text is filled in for a dark look and
  // saved when the row already has a light one.
  for (const bool to_dark : {false, true}) {
    SCOPED_TRACE(to_dark ? "to a dark look" : "to a light look");
    set_look(!to_dark);
    NoteForm* form = Open();
    ASSERT_NE(form, nullptr);
    StartEditing(form);
    Content(form)->SetSel(-1, -1);
    Type(form, u"ab");
    set_look(to_dark);
    LeaveEditor(form);
    const std::u16string saved = StoredContent(u"n1");
    EXPECT_NE(saved.find(u"helloab"), std::u16string::npos) << Text(saved);
    // White is only the colour in which the dark look shows plain text. If the save took it for a
    // colour of the text's own, it would stand in the content and be unreadable on a light ground.
    EXPECT_EQ(saved.find(u"#FFFFFF"), std::u16string::npos) << Text(saved);
    // The window must be gone before the next round, so that Open makes a new one that reads the
    // note with its new look.
    form->DestroyWindow();
    RunUi();
  }
}

TEST_F(NoteFormTest, AFailedSaveIsTriedAgainAtTheNextFocusLoss) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  StartEditing(form);
  Type(form, u"x");
  // The failure is set up after the typing and before the focus loss, so it hits the save and not
  // the opening of the window.
  FailOn("UPDATE", "user_normal_notes");
  LeaveEditor(form);
  EXPECT_TRUE(form->FindControl(u"hbox_tip")->IsVisible());
  Exec("DROP TRIGGER IF EXISTS temp.injected_failure");
  // Nothing is typed this time. The text still counts as changed because the failed save did not
  // mark it as saved; compare the test above in which an untouched text writes nothing.
  StartEditing(form);
  LeaveEditor(form);
  EXPECT_NE(StoredContent(u"n1").find(u"x"), std::u16string::npos);
}

// A full disk refuses the save and the journal row alike: the next window of
// the note in this run shows the typing and saves it once writes pass.
TEST_F(NoteFormTest, TypingNoWriteTakesComesBackInTheNextWindow) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Two triggers are needed: the first refuses the save of the note, the second the journal row
  // that would otherwise carry the typing over to the next window.
  Exec(
      "CREATE TEMP TRIGGER full_notes BEFORE UPDATE ON user_normal_notes"
      " BEGIN SELECT RAISE(ABORT, 'full'); END");
  Exec(
      "CREATE TEMP TRIGGER full_misc BEFORE INSERT ON misc_string"
      " BEGIN SELECT RAISE(ABORT, 'full'); END");
  StartEditing(form);
  Content(form)->SetSel(-1, -1);
  Type(form, u"x");
  LeaveEditor(form);
  form->DestroyWindow();
  RunUi();
  NoteForm* again = Open();
  ASSERT_NE(again, nullptr);
  RunUi();
  // The window shows "hellox" while the row still reads "hello": with both tables refusing writes,
  // the typing can have come only from memory kept within this run.
  EXPECT_EQ(Content(again)->GetText(), u"hellox");
  EXPECT_EQ(StoredContent(u"n1").find(u"hellox"), std::u16string::npos);
  Exec("DROP TRIGGER temp.full_notes");
  Exec("DROP TRIGGER temp.full_misc");
  // The second window is closed without any editing, so the typing must be handed on once more
  // before the third window can save it.
  again->DestroyWindow();
  RunUi();
  ASSERT_NE(Open(), nullptr);
  RunUi();
  EXPECT_NE(StoredContent(u"n1").find(u"hellox"), std::u16string::npos)
      << Text(StoredContent(u"n1"));
  EXPECT_TRUE(Journal().empty());
}

TEST_F(NoteFormTest, TheJournalIsWrittenHalfASecondAfterTheLastChange) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  StartEditing(form);
  Type(form, u"abc");
  // Both sides of the delay are tested: with a delay of 500 ms there is no row after 499 and one
  // row after 500. The time runs from the last key, as no time passes while the three are typed.
  Advance(kNoteEditJournalDelayMs - 1);
  EXPECT_TRUE(Journal().empty());
  Advance(1);
  EXPECT_EQ(Journal().size(), 1u);
  // The window is lost without a loss of focus (the program killed): the
  // next window of the note shows the text and saves it.
  form->DestroyWindow();
  RunUi();
  NoteForm* again = Open();
  ASSERT_NE(again, nullptr);
  RunUi();
  // Opening is enough for the save: nobody has pressed or typed in the second window by now.
  EXPECT_NE(StoredContent(u"n1").find(u"abc"), std::u16string::npos);
  EXPECT_TRUE(Journal().empty()) << "the save took the journal row away";
}

TEST_F(NoteFormTest, AtTheLimitLettersAndEnterAreRefusedAndBackspacePasses) {
  std::u16string full(10000, u'a');
  // "n1" from SetUp is replaced by a note exactly at the limit, where a single further character
  // would be one too many.
  Exec("DELETE FROM user_normal_notes");
  StoreNote(u"n1", TextContent(full));
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetNormalNoteTextLimit(), 10000u);
  StartEditing(form);
  Content(form)->SetSel(-1, -1);
  // A letter and a full stop come as characters, Enter as a key press, so both ways into the text
  // are held to the limit.
  Type(form, u"b.");
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  RunUi();
  EXPECT_EQ(Content(form)->GetTextLength(), 10000);
  EXPECT_EQ(dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))->GetText(),
            u"普通便签中的内容不能超过10000字符，请删除多余的字符");
  // Deleting has to work at the limit, or the user could never get below it as the tip asks.
  backend_->KeyPress(form->GetHWND(), VK_BACK);
  RunUi();
  EXPECT_EQ(Content(form)->GetTextLength(), 9999);
}

TEST_F(NoteFormTest, OldLongNotesKeepTheOldLimit) {
  const int64_t cut = gAppConstants->normal_note_limit_cutoff_micros;
  struct Case {
    int64_t create_at;
    int length;
    unsigned limit;
    std::u16string label;
  };
  // Both conditions must hold for the larger limit: created before the cutoff and already longer
  // than 10000. One microsecond before it, 12000 characters get 30000 and 9000 get 10000; at the
  // cutoff itself even 12000 characters get 10000. The label counts in ten thousands, so 3万 is
  // 30000.
  const Case cases[] = {{cut - 1, 12000, 30000u, u"3万"},
                        {cut - 1, 9000, 10000u, u"1万"},
                        {cut, 12000, 10000u, u"1万"}};
  for (const Case& c : cases) {
    Exec("DELETE FROM user_normal_notes");
    StoreNote(u"n1", TextContent(std::u16string(c.length, u'a')), c.create_at);
    NoteForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetNormalNoteTextLimit(), c.limit) << c.create_at << " " << c.length;
    auto* max = dynamic_cast<ui::Label*>(form->FindSubControlByName(
        dynamic_cast<ui::Box*>(form->FindControl(u"hbox_editting_text_info_for_normal_note")),
        u"label_max_text_count"));
    EXPECT_EQ(max->GetText(), c.label);
    // Each round uses the id "n1" again, so the window is closed through the registry before the
    // next one is opened for it.
    NoteFormManager::GetInstance().CloseNoteForm(form->GetWindowKey());
    RunUi();
  }
}

TEST_F(NoteFormTest, UnreadableContentIsShownForViewingAndNeverSavedOver) {
  Exec("DELETE FROM user_normal_notes");
  StoreNote(u"n1", u"not json");
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))->GetText(), u"获取数据失败");
  // PressMask is called directly because StartEditing would assert that editing began, and here it
  // must not.
  PressMask(form, CentreOf(form, u"box_content_for_normal_note"));
  EXPECT_FALSE(form->IsEditingContent());
  EXPECT_EQ(StoredContent(u"n1"), u"not json");
}

// In "xxabyyab" the text "ab" stands at 2 and 6. From 0 the search finds 2 and names 6 as the next
// start; from 6 it finds 6 and wraps round to 2. "AB" gives the same as "ab", so case is ignored.
// "yya" occurs once, at 4, and is its own next match.
TEST_F(NoteFormTest, FindSelectsEachMatchAndWraps) {
  Exec("DELETE FROM user_normal_notes");
  StoreNote(u"n1", TextContent(u"xxabyyab"));
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  struct Case {
    std::u16string text;
    int start;
    int found;
    int next;
  };
  for (const Case& c :
       {Case{u"ab", 0, 2, 6}, Case{u"ab", 6, 6, 2}, Case{u"AB", 0, 2, 6}, Case{u"yya", 0, 4, 4}}) {
    // Started at -1, which is no position in a text, so a result that was left unset cannot pass
    // for a match.
    int found = -1;
    int next = -1;
    ASSERT_TRUE(form->FindInContent(c.text, c.start, &found, &next)) << Text(c.text);
    EXPECT_EQ(found, c.found) << Text(c.text) << c.start;
    EXPECT_EQ(next, c.next) << Text(c.text) << c.start;
    EXPECT_TRUE(Content(form)->IsReadOnly()) << "read-only while a hit is shown";
  }
  int found = 0;
  int next = 0;
  // No match and an empty search text are both answered with false, so a caller need not tell them
  // apart.
  EXPECT_FALSE(form->FindInContent(u"zz", 0, &found, &next));
  EXPECT_FALSE(form->FindInContent(u"", 0, &found, &next));
}

TEST_F(NoteFormTest, PressesDragTheWindowOnlyWhereNothingElseTakesThem) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  HWND hwnd = form->GetHWND();
  auto drag = [&](ui::UiPoint p, bool double_click_first) {
    if (double_click_first) {
      // The double click comes before the move of the same press.
      backend_->SendMessageTo(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      backend_->SendMessageTo(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      // Read after the double click and before the move, as in Drags, so a jump caused by the
      // double click itself would not be taken for a drag.
      const ui::UiRect before = form->GetPos();
      backend_->SendMessageTo(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + 30, p.y + 20));
      const bool moved = form->GetPos().left != before.left;
      backend_->SendMessageTo(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x + 30, p.y + 20));
      RunUi();
      return moved;
    }
    return Drags(form, p);
  };
  const ui::UiRect header = form->FindControl(u"box_header")->GetPos();
  const ui::UiPoint blank_header{header.left + 60, (header.top + header.bottom) / 2};
  struct Case {
    const char* name;
    ui::UiPoint at;
    bool double_click_first;
    bool moves;
  };
  // The points are worked out once, before the first drag. They stay right although two of the
  // cases move the window, because they are relative to the window and not to the screen.
  const Case cases[] = {
      {"blank header", blank_header, false, true},
      {"a header button", CentreOf(form, u"btn_min"), false, false},
      {"the text under its mask", CentreOf(form, u"box_content_for_normal_note"), false, true},
      {"after a double click", blank_header, true, false},
      {"the size grip", CentreOf(form, u"btn_size"), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drag(c.at, c.double_click_first), c.moves) << c.name;
  }
  // The same point that dragged the window while the mask lay over the text must no longer do so:
  // in the editor a press with a move selects text.
  StartEditing(form);
  EXPECT_FALSE(drag(CentreOf(form, u"box_content_for_normal_note"), false))
      << "the text being edited takes the press";
}

TEST_F(NoteFormTest, APressOnTheSizeGripResizesFromTheCornerAndNeverMoves) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  const ui::UiRect before = form->GetPos();
  const ui::UiPoint grip = CentreOf(form, u"btn_size");
  backend_->Click(form->GetHWND(), grip.x, grip.y);
  backend_->SendMessageTo(form->GetHWND(), WM_MOUSEMOVE, MK_LBUTTON,
                          MAKELPARAM(grip.x + 30, grip.y + 20));
  RunUi();
  // The window hands the resize to the system as a drag of its bottom right corner. The left and
  // top edges are then compared to show that the move after the press did not carry the window
  // along.
  EXPECT_EQ(backend_->GetLastDrag(form->GetHWND()), HTBOTTOMRIGHT);
  EXPECT_EQ(form->GetPos().left, before.left);
  EXPECT_EQ(form->GetPos().top, before.top);
}

TEST_F(NoteFormTest, TheClipboardKeysGoThroughTheNoteWithinItsLimit) {
  // Replaces the system clipboard for this test, so it has to be in place before anything copies
  // or pastes.
  platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
  // The edits' own clipboard keys too: the note's handling must leave them
  // nothing to do a second time.
  InstallRichEditClipboard();
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* name;
    int modifier;
    int key;
    int limit_fill;             // characters the note holds beyond "hello"
    const char16_t* clipboard;  // after
    const char16_t* text;       // the note's text after
  };
  // A null |text| means that the note must be left as it was. In the limit case "hello" and 9995
  // more characters make exactly 10000, and the paste changes nothing. The two Insert rows must
  // change neither the note nor the clipboard.
  const Case cases[] = {
      {"copy", VK_CONTROL, 'C', 0, u"he", u"hello"},
      {"cut", VK_CONTROL, 'X', 0, u"he", u"llo"},
      {"paste once, over the selection", VK_CONTROL, 'V', 0, u"新的", u"新的llo"},
      {"paste at the limit", VK_CONTROL, 'V', 10000 - 5, u"新的", nullptr},
      {"Insert is the note's and pastes nothing", VK_SHIFT, VK_INSERT, 0, u"新的", nullptr},
      {"nor copies", VK_CONTROL, VK_INSERT, 0, u"新的", nullptr},
  };
  for (const Case& c : cases) {
    // The clipboard is filled anew for each case, so a copy or cut shows as "he" in place of "新的",
    // and a key that must not copy shows as "新的" still being there.
    platform::ClipboardContent content;
    content.text = "新的";
    ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
    StartEditing(form);
    Content(form)->SetText(u"hello" + std::u16string(c.limit_fill, u'z'));
    // Selects "he", the part that copy and cut take and that the paste replaces: "hello" becomes
    // "新的llo". A paste handled twice would put "新的" in twice.
    Content(form)->SetSel(0, 2);
    const std::u16string before = Content(form)->GetText();
    // The modifier is held for this key only; left down, it would turn the typing and presses of
    // later cases into shortcuts.
    backend_->SetKeyDown(c.modifier, true);
    backend_->KeyPress(form->GetHWND(), c.key);
    backend_->SetKeyDown(c.modifier, false);
    RunUi();
    std::string now;
    ASSERT_TRUE(platform::Clipboard::Get()->ReadText(&now)) << c.name;
    EXPECT_EQ(now, Text(c.clipboard)) << c.name;
    EXPECT_EQ(Text(Content(form)->GetText()), Text(c.text ? c.text : before.c_str())) << c.name;
    LeaveEditor(form);
  }
  // Both clipboards are global, so they are taken out again, the edits' one first, before another
  // test runs.
  ui::RichEdit::SetClipboard(nullptr);
  platform::Clipboard::Install(nullptr);
}

TEST_F(NoteFormTest, CtrlShiftZRedoesWhatCtrlZUndid) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  StartEditing(form);
  Content(form)->SetText(u"");
  // The input method delivers "abc" in one piece, so a single undo takes back all three letters
  // and the text is empty again, not "ab".
  backend_->ImeCommit(form->GetHWND(), u"abc");
  RunUi();
  ASSERT_EQ(Content(form)->GetText(), u"abc");
  // Ctrl goes down before Shift and comes up after it, as on a real keyboard. With |shift| false
  // the second call just keeps Shift up, so one lambda serves both undo and redo.
  auto press = [&](bool shift) {
    backend_->SetKeyDown(VK_CONTROL, true);
    backend_->SetKeyDown(VK_SHIFT, shift);
    backend_->KeyPress(form->GetHWND(), 'Z');
    backend_->SetKeyDown(VK_SHIFT, false);
    backend_->SetKeyDown(VK_CONTROL, false);
    RunUi();
  };
  press(false);
  EXPECT_EQ(Content(form)->GetText(), u"");
  press(true);
  EXPECT_EQ(Content(form)->GetText(), u"abc");
  LeaveEditor(form);
}

TEST_F(NoteFormTest, AHeaderSearchHitOpensItsNoteAndThenTheContentSearch) {
  std::vector<std::string> opened;
  NoteForm* form = OpenWithHeaderSearch(&opened);
  ASSERT_NE(form, nullptr);
  auto* search = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search"));
  ASSERT_TRUE(search->IsFocused());
  // The header buttons give way to the search field. That makes their return a sign, used further
  // down, that the search has closed.
  EXPECT_FALSE(form->FindControl(u"hbox_header_buttons")->IsVisible());
  search->SetText(u"hello");
  Advance(500);
  // The search refreshes from the window's tick, whose clock thread tests
  // do not run.
  form->OnTick(10);
  RunUi();
  auto* results = dynamic_cast<ui::ListBox*>(form->FindControl(u"vlb_search_result"));
  ASSERT_TRUE(form->FindControl(u"vbox_search_result")->IsVisible());
  ASSERT_GE(results->GetCount(), 1);
  // The first hit is selected without an arrow key, so Enter alone opens it.
  EXPECT_EQ(results->GetCurSel(), 0);
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  RunUi();
  EXPECT_TRUE(form->FindControl(u"hbox_header_buttons")->IsVisible()) << "the search closed";
  // The content search follows the note by 500 ms: nothing at 499, one entry at 500. The entry
  // names both the note and the searched text.
  Advance(499);
  EXPECT_TRUE(opened.empty()) << "the note's window shows it first";
  Advance(1);
  EXPECT_EQ(opened, std::vector<std::string>{"normal_note " +
                                             IdText(UserId(u"normal_note", u"n1")) + " hello"});
}

// A hit pressed with the mouse opens as Enter does, with the text the field
// shows even before the next refresh lists the hits for it.
TEST_F(NoteFormTest, APressedHeaderSearchHitOpensTheContentSearchWithTheFieldsText) {
  std::vector<std::string> opened;
  NoteForm* form = OpenWithHeaderSearch(&opened);
  ASSERT_NE(form, nullptr);
  auto* search = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_search"));
  search->SetText(u"hello");
  Advance(500);
  form->OnTick(10);
  RunUi();
  auto* results = dynamic_cast<ui::ListBox*>(form->FindControl(u"vlb_search_result"));
  ASSERT_TRUE(form->FindControl(u"vbox_search_result")->IsVisible());
  ASSERT_GE(results->GetCount(), 1);
  // No tick follows this change, so the list still shows the hits for "hello" while the field
  // reads "Hello". The capital letter in the result proves that the text came from the field and
  // not from the last search.
  search->SetText(u"Hello");
  // The row's position is needed for the press, and the new rows have one only after a layout.
  form->PaintNow();
  const ui::UiRect row = results->GetItemAt(0)->GetPos();
  const int x = (row.left + row.right) / 2;
  const int y = (row.top + row.bottom) / 2;
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  backend_->SendMessageTo(form->GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  RunUi();
  EXPECT_TRUE(form->FindControl(u"hbox_header_buttons")->IsVisible()) << "the search closed";
  Advance(500);
  EXPECT_EQ(opened, std::vector<std::string>{"normal_note " +
                                             IdText(UserId(u"normal_note", u"n1")) + " Hello"});
}

// The header search's list holds a page of hits; walking past its last row
// or scrolling to its end reads the next, up to the whole search; a page that
// fails says so.
TEST_F(NoteFormTest, TheHeaderSearchListReadsAPageAtATime) {
  // Two full pages from the loop, and "n1" from SetUp, which also contains "hello", make one hit
  // more than two pages hold. The third page therefore has a single row.
  constexpr size_t kMore = NoteSearchPages::kPageRows * 2;
  for (size_t i = 0; i < kMore; ++i) {
    StoreNote(u"h" + nbase::Utf8ToWide(std::to_string(i)), TextContent(u"hello again"),
              1700000000000000 + static_cast<int64_t>(i));
  }
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::ListBox* results = SearchInHeader(form, u"hello");
  // The list may hold more rows than there are hits, with the spare ones hidden at the end, so
  // GetCount is not the number of hits. Counting stops at the first hidden row.
  auto shown_rows = [&] {
    size_t rows = 0;
    while (rows < static_cast<size_t>(results->GetCount()) &&
           results->GetItemAt(rows)->IsVisible()) {
      ++rows;
    }
    return rows;
  };
  ASSERT_EQ(shown_rows(), NoteSearchPages::kPageRows);
  // A page that cannot be read says so below the rows, which stay; Down
  // again reads it. The last row selected scrolls the list to within a
  // screen of its end, which reads the next page too.
  ui::Control* failed = form->FindControl(u"label_search_failed");
  ASSERT_NE(failed, nullptr);
  // With its table renamed the next read fails, yet the notes are untouched and can be found again
  // as soon as the name is put back.
  Exec("ALTER TABLE user_normal_notes RENAME TO user_normal_notes_gone");
  results->SelectItem(static_cast<int>(NoteSearchPages::kPageRows) - 1, false, false);
  backend_->KeyPress(form->GetHWND(), VK_DOWN);
  RunUi();
  EXPECT_EQ(shown_rows(), NoteSearchPages::kPageRows);
  EXPECT_TRUE(failed->IsVisible());
  // A failed page must not be told as "nothing found": the rows of the first page are still there.
  EXPECT_FALSE(form->FindControl(u"label_search_no_result")->IsVisible());
  Exec("ALTER TABLE user_normal_notes_gone RENAME TO user_normal_notes");
  backend_->KeyPress(form->GetHWND(), VK_DOWN);
  EXPECT_EQ(shown_rows(), NoteSearchPages::kPageRows) << "the page comes on a later turn";
  RunUi();
  EXPECT_FALSE(failed->IsVisible());
  EXPECT_EQ(shown_rows(), NoteSearchPages::kPageRows * 2);
  // The Down that asked for the page also moves on to it: the selection goes from the last row of
  // the first page, index kPageRows - 1, to the first row of the second, index kPageRows.
  EXPECT_EQ(results->GetCurSel(), static_cast<int>(NoteSearchPages::kPageRows));
  // The list has to be laid out with the new rows first, or its end would still be that of the
  // first page and the scroll would stop short.
  form->PaintNow();
  results->EndDown();
  RunUi();
  std::vector<SearchHitRecord> whole;
  // The unpaged search serves as the measure: the pages put together must give as many hits, with
  // none lost or doubled at the seams.
  ASSERT_TRUE(SearchAllLiveNotes(u"hello", &whole));
  EXPECT_EQ(shown_rows(), whole.size());
  EXPECT_EQ(whole.size(), kMore + 1);
}

// A hit whose body does not read as content (its search copy written
// apart, as by an earlier version) shows text, never the body's JSON: the
// runs that can be read, the body stored as plain text, or else the note's
// title.
TEST_F(NoteFormTest, AHeaderSearchHitWhoseBodyCannotBeReadShowsText) {
  // The three bodies fail in different ways. "cut" breaks off inside its second run, so the first
  // is still shown; "plain" is no JSON at all and is shown as stored; "runless" is valid JSON
  // whose content is a string and not a list of runs, so only the title is left.
  const struct {
    const char16_t* id;
    std::u16string body;
    std::u16string shown;
  } cases[] = {
      {u"cut", uR"({"version":"101","content":[{"type":0,"text":"zqxv cut short"},{"ty)",
       u"zqxv cut short"},
      {u"plain", u"zqxv stored plain", u"zqxv stored plain"},
      {u"runless", uR"({"version":"101","content":"zqxv"})", u"标题 runless"},
  };
  int64_t at = 1700000000000000;
  for (const auto& c : cases) {
    StoreNote(c.id, c.body, at++, u"标题 " + std::u16string(c.id));
    // Sets the searched column by hand after the row is stored, so that all three notes are found
    // whatever their bodies look like.
    Exec("UPDATE user_normal_notes SET text='zqxv' WHERE local_note_id='" + Text(c.id) + "'");
  }
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::ListBox* results = SearchInHeader(form, u"zqxv");
  std::map<std::string, std::string> rows;
  for (int i = 0; i < results->GetCount() && results->GetItemAt(i)->IsVisible(); ++i) {
    auto* row = dynamic_cast<ui::Box*>(results->GetItemAt(i));
    auto* name = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_name"));
    auto* content = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"));
    ASSERT_TRUE(name && content);
    // Keyed by title, so the test does not depend on the order in which the hits are listed.
    rows[Text(name->GetText())] = Text(content->GetText());
  }
  for (const auto& c : cases) {
    const std::string title = "标题 " + Text(c.id);
    // Checked before the lookup, because operator[] on a map would add an empty entry and report a
    // missing row as a wrong text.
    ASSERT_TRUE(rows.count(title)) << title << " has no row";
    EXPECT_EQ(rows[title], Text(c.shown)) << title;
  }
}

TEST_F(NoteFormTest, AToDoRowDragsTheWindowOutsideItsDescriptionOnly) {
  NoteForm* form = nullptr;
  ItemsTreeView* list = nullptr;
  OpenTodoWithRows(&form, &list);
  ASSERT_NE(list, nullptr);
  ui::Control* row = list->GetItemAt(3);
  ui::Control* description =
      form->FindSubControlByName(dynamic_cast<ui::Box*>(row), u"hbox_description_info");
  const ui::UiRect text = description->GetPos();
  const ui::UiRect rc = row->GetPos();
  // The second press goes 10 pixels to the right of the description and has to fall inside the
  // row; a narrower row would make that check meaningless.
  ASSERT_GT(rc.right, text.right + 20) << "room beside the description";
  EXPECT_FALSE(Drags(form, {(text.left + text.right) / 2, (text.top + text.bottom) / 2}))
      << "the description takes the press";
  EXPECT_TRUE(Drags(form, {text.right + 10, (rc.top + rc.bottom) / 2}));
  // The description's old rectangle is used again on purpose: the same point that refused the drag
  // must allow it once nothing visible is there.
  description->SetVisible(false);
  form->PaintNow();
  EXPECT_TRUE(Drags(form, {(text.left + text.right) / 2, (text.top + text.bottom) / 2}))
      << "a hidden description takes nothing";
}

TEST_F(NoteFormTest, DoubleClicksOnARemindListsBlankSpaceAddAnItem) {
  std::vector<std::string> created;
  WindowOpeners openers = GetWindowOpeners();
  // Returning null stands for "no window was made"; the test needs only the note for which the
  // form was asked.
  openers.ShowItemCreateForm = [&](HMONITOR, const NoteIdInfoType& note) -> ui::Window* {
    created.push_back(IdText(note));
    return nullptr;
  };
  SetWindowOpeners(openers);
  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r1")));
  CollectionIdInfoType all;
  all.is_personal_node = true;
  NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(u"remind_note", u"r1"));
  RunUi();
  auto* form = dynamic_cast<NoteForm*>(NoteFormManager::GetInstance().GetForms().back());
  ASSERT_NE(form, nullptr);
  ui::Control* list = dynamic_cast<ui::Box*>(form->FindControl(u"box_body"))->GetItemAt(1);
  ASSERT_NE(dynamic_cast<ItemsVListBox*>(list), nullptr);
  // Both the list itself and the control for adding by double click must lead to the form. The
  // notification is sent straight to the target, so neither has to be visible or laid out.
  for (ui::Control* target :
       {list, form->FindControl(u"lce_double_click_to_new_for_remind_note")}) {
    created.clear();
    form->SendNotify(target, ui::kEventMouseDoubleClick);
    RunUi();
    // Comparing the whole list also catches a double click that is handled twice and would ask for
    // two forms.
    EXPECT_EQ(created, std::vector<std::string>{IdText(UserId(u"remind_note", u"r1"))})
        << Text(target->GetName());
  }
}

TEST_F(NoteFormTest, AnItemHitOpensTheNoteOfTheItemWithoutAContentSearch) {
  int searches = 0;
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowContentSearchForm = [&](HMONITOR, const NoteIdInfoExType&, const std::u16string&) {
    ++searches;
  };
  SetWindowOpeners(openers);
  StoreTodoNote(u"t1");
  UserTodoItemRecord item = UserItem(u"i1", u"t1");
  item.content = TextContent(u"findme");
  Store(item);
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ui::ListBox* results = SearchInHeader(form, u"findme");
  ASSERT_GE(results->GetCount(), 1);
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  // Twice the 500 ms after which a note hit opens its content search, so a search wrongly started
  // here would have been counted by now.
  Advance(1000);
  bool shown = false;
  // All windows are looked at, since the to-do note may be shown in the one that searched or in
  // one of its own. |is_none| is tested first, as a window without a current note has no id to
  // compare.
  for (NoteFormBase* other : NoteFormManager::GetInstance().GetForms()) {
    const NoteRefInfoType ref = dynamic_cast<NoteForm*>(other)->GetCurrentNoteRef();
    shown |= !ref.is_none && ref.note_ex.note.local_note_id == u"t1";
  }
  EXPECT_TRUE(shown) << "the to-do note is shown";
  EXPECT_EQ(searches, 0);
}

TEST_F(NoteFormTest, TheViewStateKeepsTheSelectedItemsThatStillExist) {
  NoteForm* form = nullptr;
  ItemsTreeView* list = nullptr;
  OpenTodoWithRows(&form, &list);
  ASSERT_NE(list, nullptr);
  auto selected = [&] {
    std::vector<std::u16string> ids;
    for (const ItemIdInfoType& id : CollectSelectedItemIds(list, true))
      ids.push_back(id.local_item_id);
    return ids;
  };
  // Selected in the order i3, i1, while the captured state must list i1 first: the order comes
  // from the list and not from the clicks.
  SelectRowCapped(list, FindItemRow(list, User(u"i3")), 10);
  SelectRowCapped(list, FindItemRow(list, User(u"i1")), 10);
  NoteViewState state;
  ASSERT_TRUE(form->CaptureViewState(false, &state));
  EXPECT_EQ(Text(state.kind), "todo_note");
  ASSERT_EQ(state.groups.size(), 1u);
  EXPECT_EQ(Text(state.groups[0].first), "今天");
  ASSERT_EQ(state.selected.size(), 2u);
  EXPECT_EQ(Text(state.selected[0].local_item_id), "i1") << "in list order";

  // Twelve saved selections, one of them deleted since: the last ten that
  // still exist are selected again.
  Exec("DELETE FROM user_todo_items WHERE local_item_id='i12'");
  state.selected.clear();
  for (int i = 1; i <= 12; ++i)
    state.selected.push_back(User(u"i" + nbase::Utf8ToWide(std::to_string(i))));
  form->RestoreViewState(state);
  EXPECT_EQ(selected(), (std::vector<std::u16string>{u"i2", u"i3", u"i4", u"i5", u"i6", u"i7",
                                                     u"i8", u"i9", u"i10", u"i11"}));
  NoteViewState other = state;
  other.kind = u"remind_note";
  form->RestoreViewState(other);
  EXPECT_EQ(selected().size(), 10u) << "a state of another kind does nothing";
  NoteViewState reset;
  // With true the capture gives a state for starting afresh, not the current view: restoring it
  // clears the selection and scrolls to the top.
  ASSERT_TRUE(form->CaptureViewState(true, &reset));
  form->RestoreViewState(reset);
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(list->GetScrollPos().cy, 0);
}

TEST_F(NoteFormTest, OnlyWebLinksLeaveTheProgram) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  struct Case {
    std::u16string link;
    bool refused;
  };
  const Case cases[] = {{u"https://www.zettrapad.example/a", false},
                        {u"HTTP://host", false},
                        {u"file:///etc/passwd", true},
                        {u"javascript:alert(1)", true},
                        {u"https:///no-host", true}};
  for (const Case& c : cases) {
    log_.clear();
    // The message carries a bare pointer to the link's text, which is valid here because the case
    // outlives the call.
    backend_->SendMessageTo(form->GetHWND(), WM_NOTIFY, EN_LINK,
                            reinterpret_cast<LPARAM>(c.link.c_str()));
    bool refused = false;
    // A refusal shows only in the log, so the log is emptied before each link; an old line would
    // otherwise count against the next one.
    for (const std::string& line : log_) refused |= line.find("未打开的链接") != std::string::npos;
    EXPECT_EQ(refused, c.refused) << Text(c.link);
  }
}

TEST_F(NoteFormTest, CtrlOIsItalicAndInsertNeverSwitchesToOverwrite) {
  NoteForm* form = Open();
  ASSERT_NE(form, nullptr);
  StartEditing(form);
  Content(form)->SetSel(0, 2);
  backend_->SetKeyDown(VK_CONTROL, true);
  backend_->KeyPress(form->GetHWND(), 'I');
  std::u16string json;
  RichEditToStyledContentJson(Content(form), StyledContentOptions(), &json);
  EXPECT_EQ(json.find(u"italic"), std::u16string::npos) << "Ctrl+I is nothing special";
  backend_->KeyPress(form->GetHWND(), 'O');
  backend_->SetKeyDown(VK_CONTROL, false);
  RunUi();
  RichEditToStyledContentJson(Content(form), StyledContentOptions(), &json);
  EXPECT_NE(json.find(u"\"italic\":1"), std::u16string::npos) << Text(json);
  Content(form)->SetSel(0, 0);
  backend_->KeyPress(form->GetHWND(), VK_INSERT);
  Type(form, u"Z");
  // Typing "Z" in front of "hello" gives six characters; in overwrite mode it would have replaced
  // the "h" and left five.
  EXPECT_EQ(Content(form)->GetTextLength(), 6) << "typed in front, nothing overwritten";
}

}  // namespace
}  // namespace zettrapad::test
