/*
 * Drives the note-editing functions of a form that holds a rich edit, and checks them through the
 * text and format read back from the edit and through one ordered list of event strings. EditForm
 * stands in for the window and RecordingMenus for the pop-up menus; both append to the fixture's
 * events_, so the order of closing, opening and tips can be compared. Menus are never shown: a
 * test takes the stored on_choice closure and calls it as a user's click would. NoteEditingTest's
 * SetUp leaves a focused normal note "hello world" with "hello" selected. NotePictureTest builds
 * on it with a scratch image folder and puts the session and tool paths back afterwards.
 */
#include "src/gui/base/note_form_business_base.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/runtime/runtime.h"
#include "src/tool/media/image_tool.h"
#include "src/utils/note_content.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// A window with a content editor and the note-editing hooks that record
// what they are asked.
class EditForm : public TestForm {
 public:
  // The base and this class write to the same list, which the form does not own; the list has to
  // outlive the form.
  explicit EditForm(std::vector<std::string>* events) : TestForm(events), events_(events) {}
  ui::RichEdit* GetContentRichEdit() override { return edit; }
  // Logs the request even when no menu is open. The closer is moved out and the member cleared
  // before it runs, because a moved-from std::function has no defined content, and because a
  // closer that calls back in here or sets a new closer must neither run twice nor have the new
  // one wiped.
  void CloseOpenContentMenu() override {
    events_->push_back("close menu");
    if (closer) {
      auto run = std::move(closer);
      closer = nullptr;
      run();
    }
  }
  void SetOpenContentMenuCloser(std::function<void()> c) override { closer = std::move(c); }
  // Writes the number even when it returns false, so the return value alone tells the caller that
  // the limit is unknown.
  bool GetContentTextLimit(int* out) override {
    *out = text_limit;
    return has_limit;
  }
  NoteThemeInput GetShownNoteTheme() override { return theme; }
  void ShowDefaultTextColor(const std::u16string& name) override {
    events_->push_back("default text " + Text(name));
  }
  void ShowDefaultBackColor(const std::u16string& name) override {
    events_->push_back("default back " + Text(name));
  }
  void UpdateEditToolbar() override { events_->push_back("toolbar"); }
  // Knows the single item id i1; the answer is still null for it until a test sets row.
  ui::Control* FindTodoItemRow(const ItemIdInfoType& item) override {
    return item.local_item_id == u"i1" ? row : nullptr;
  }
  // The inverse of FindTodoItemRow. It fills just the local item id, so the other fields of |item|
  // keep what the caller put there.
  bool GetTodoItemOfRow(ui::Control* r, ItemIdInfoType* item, bool* is_new) override {
    if (r != row) return false;
    item->local_item_id = u"i1";
    *is_new = false;
    return true;
  }
  // Hands out a replacement for the saving handler that leaves a trace in the log. It captures
  // this, so a control it is attached to must not lose focus after the form is gone.
  ui::EventCallback MakeItemFocusLostHandler(ui::Control*) override {
    return [this](ui::EventArgs*) {
      events_->push_back("item saved");
      return true;
    };
  }

  // Null until the fixture has created the window and added the edit to it.
  ui::RichEdit* edit = nullptr;
  ui::Box* row = nullptr;
  // A single slot: setting a closer replaces the one before without running it, so the code under
  // test has to call CloseOpenContentMenu first.
  std::function<void()> closer;
  bool has_limit = true;
  int text_limit = 5000;
  // What GetShownNoteTheme reports; a paste from a menu reads the note's look through it.
  NoteThemeInput theme;

 private:
  std::vector<std::string>* events_;
};

// Menus that record what was opened and keep the closures.
class RecordingMenus : public NoteContentMenus {
 public:
  explicit RecordingMenus(std::vector<std::string>* events) : events_(events) {}
  // The kind is logged as its integer value, which is why the tests expect texts such as "open
  // menu 4 at 5,5". Each call overwrites last, so just the newest menu can be answered.
  void Open(Kind kind, ui::UiPoint point, int, const NoteContentMenuClosures& c) override {
    events_->push_back("open menu " + std::to_string(static_cast<int>(kind)) + " at " +
                       std::to_string(point.x) + "," + std::to_string(point.y));
    last = c;
  }
  // Logs both the point and the line's rectangle, but leaves last alone: after this call it still
  // holds the closures of an earlier menu.
  void OpenTodoItemDetail(ui::UiPoint point, const ui::UiRect& line, int,
                          const TodoItemData::ItemCommonExData& item, const TodoItemDetailInfo&,
                          const NoteContentMenuClosures&) override {
    events_->push_back("open detail " + Text(item.item.local_item_id) + " at " +
                       std::to_string(point.x) + "," + std::to_string(point.y) + " beside " +
                       std::to_string(line.left) + "," + std::to_string(line.top) + "," +
                       std::to_string(line.right) + "," + std::to_string(line.bottom));
  }
  // Static because the object itself is handed over to SetNoteContentMenus and the fixture keeps
  // no pointer to it. The value survives from one test to the next, so a test must open a menu
  // before it calls a closure from here.
  static inline NoteContentMenuClosures last;

 private:
  std::vector<std::string>* events_;
};

class NoteEditingTest : public GuiTest {
 protected:
  // The order matters: the edit is added once the window exists, and it has its text and a paint
  // before Normal() focuses it and Select() marks "hello". The log is cleared last, so that events
  // from the set-up do not count in a test.
  void SetUp() override {
    GuiTest::SetUp();
    SetNoteContentMenus(std::make_unique<RecordingMenus>(&events_));
    // Tests pass this name instead of a number. The value has red in the higher byte, while the
    // rich edit reports a COLORREF with red in the lowest: 0xFF112233 is read back as 0x00332211.
    ui::GlobalManager::AddTextColor(u"note_red", 0xFF112233u);
    form_ = new EditForm(&events_);
    ASSERT_NE(form_->Create(100, nullptr, u"", 0x00CE0000, 0, true), nullptr);
    form_->ShowWindow(true, true);
    form_->edit = new ui::RichEdit;
    form_->edit->SetAttribute(u"multiline", u"true");
    form_->GetRoot()->Add(form_->edit);
    form_->edit->SetText(u"hello world");
    form_->PaintNow();
    Normal();
    Select(0, 5);
    events_.clear();
  }
  // The recording menus hold a pointer to events_, so they are dropped before the base takes the
  // fixture down.
  void TearDown() override {
    SetNoteContentMenus(nullptr);
    GuiTest::TearDown();
  }
  // Replaces the whole note reference, which also clears the virtual, team and to-do settings an
  // earlier case made, and gives the edit the focus. Text, selection and the form's limit fields
  // are not touched; a case that changes them has to set them again.
  void Normal() {
    form_->current.is_none = false;
    form_->current.note_ex = NoteIdInfoExType();
    form_->current.note_ex.note.note_type = u"normal_note";
    form_->current.note_ex.note.local_note_id = u"n1";
    form_->SetFocus(form_->edit);
  }
  // Positions count characters and |to| is exclusive: (0, 5) marks "hello" in "hello world", and
  // equal values leave a bare caret.
  void Select(int from, int to) {
    CHARRANGE range{from, to};
    form_->edit->SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  }
  // SCF_SELECTION asks for the format of the selected text, so the answer depends on the Select()
  // made before.
  CHARFORMAT2W Format() {
    CHARFORMAT2W f;
    form_->edit->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    return f;
  }

  EditForm* form_ = nullptr;
};

TEST_F(NoteEditingTest, OnlyARealNormalNoteIsEdited) {
  struct Case {
    const char* name;
    std::function<void(NoteRefInfoType*)> ref;
    bool focused;
    bool edited;
  };
  const Case cases[] = {
      {"normal note", [](NoteRefInfoType*) {}, true, true},
      {"no note", [](NoteRefInfoType* r) { r->is_none = true; }, true, false},
      {"virtual list",
       [](NoteRefInfoType* r) {
         r->note_ex.is_virtual = true;
         r->note_ex.virtual_note.note_type = u"normal_note";
       },
       true, false},
      {"to-do note", [](NoteRefInfoType* r) { r->note_ex.note.note_type = u"todo_note"; }, true,
       false},
      {"remind note", [](NoteRefInfoType* r) { r->note_ex.note.note_type = u"remind_note"; }, true,
       false},
      {"editor without the focus", [](NoteRefInfoType*) {}, false, false},
  };
  for (const Case& c : cases) {
    Normal();
    c.ref(&form_->current);
    // Has to follow Normal(), which gives the focus back to the edit.
    if (!c.focused) form_->KillFocus();
    Select(0, 5);
    // The text keeps its format from case to case, so the check compares with the state just
    // before the toggle rather than expecting bold to be on.
    bool before = Format().dwEffects & CFE_BOLD;
    form_->ToggleBold();
    // The log is not cleared between cases, so the count after the loop covers all six. It is 2:
    // the normal note and the editor without the focus, while the other four are stopped by the
    // kind of note.
    form_->ShowEmojiMenu({10, 10});
    EXPECT_EQ(static_cast<bool>(Format().dwEffects & CFE_BOLD) != before, c.edited) << c.name;
  }
  // The emoji menu needs the guard only, not the focus.
  EXPECT_EQ(std::count_if(events_.begin(), events_.end(),
                          [](const std::string& e) { return e.rfind("open menu", 0) == 0; }),
            2);
}

TEST_F(NoteEditingTest, EachToggleFlipsItsOwnBit) {
  struct Case {
    const char* name;
    std::function<void()> toggle;
    DWORD bit;
  };
  const Case cases[] = {
      {"bold", [this] { form_->ToggleBold(); }, CFE_BOLD},
      {"italic", [this] { form_->ToggleItalic(); }, CFE_ITALIC},
      {"underline", [this] { form_->ToggleUnderline(); }, CFE_UNDERLINE},
      {"strike-out", [this] { form_->ToggleStrikeout(); }, CFE_STRIKEOUT},
      {"link", [this] { form_->ToggleLink(); }, CFE_LINK},
  };
  for (const Case& c : cases) {
    DWORD before = Format().dwEffects;
    c.toggle();
    // The exclusive-or leaves exactly the bits that changed, so a toggle that also disturbs
    // another style fails here. The second call must then bring the complete mask back.
    EXPECT_EQ(Format().dwEffects ^ before, c.bit) << c.name;
    c.toggle();
    EXPECT_EQ(Format().dwEffects, before) << c.name;
  }
  EXPECT_TRUE(form_->edit->SendMessage(EM_GETEVENTMASK) & 0x04000000) << "links are reported";
}

TEST_F(NoteEditingTest, FontSizesAndColoursReachTheSelection) {
  form_->SetFontSize(12);
  // yHeight is in twips, 1440 to the inch, and an inch has 96 pixels at 100 %: 16 pixels give 16 *
  // 1440 / 96 = 240.
  EXPECT_EQ(Format().yHeight, 16 * 1440 / 96) << "12 + 4 pixels at 100 %";
  form_->SetTextColor(u"note_red", false);
  EXPECT_EQ(Format().crTextColor, 0x00332211u);
  EXPECT_FALSE(Format().dwEffects & CFE_AUTOCOLOR);
  form_->SetBackColor(u"note_red", false);
  EXPECT_EQ(Format().crBackColor, 0x00332211u);
  EXPECT_FALSE(Format().dwEffects & CFE_AUTOBACKCOLOR);
  form_->SetBackColor(u"", true);
  EXPECT_TRUE(Format().dwEffects & CFE_AUTOBACKCOLOR) << "an empty name clears, never black";
  // Covers the one size call and three colour calls above together: the total is pinned, not which
  // of them closed the menu.
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "close menu"), 1);
}

TEST_F(NoteEditingTest, OnlyTheTeamsCreatorAndManagersColourTheSelection) {
  struct Case {
    const char* name;
    const char16_t* role;  // null: a personal note
    bool allowed;
  };
  const Case cases[] = {
      {"personal", nullptr, true},
      {"creator", u"team_creater", true},
      {"manager", u"team_manager", true},
      {"member", u"team_member", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    Normal();
    if (c.role) {
      // Gives each team case its own id, T1 to T3, so that a role stored for one case cannot
      // answer for another. The single digit is enough for up to nine teams.
      std::u16string team = u"T" + std::u16string(1, static_cast<char16_t>(u'0' + ++n));
      TeamRecord record;
      record.team_id = team;
      record.team_name = team;
      record.my_team_role = c.role;
      ASSERT_TRUE(Db().InsertTeam({record}));
      form_->current.note_ex.note.is_team = true;
      form_->current.note_ex.note.team_id = team;
    }
    EXPECT_EQ(form_->CanSetSelectionColor(), c.allowed) << c.name;
    Select(0, 5);
    // Puts the text back to black, so that red left by the case before cannot pass for a success.
    // The member case needs this too, which means SetTextColor itself has to work whatever the
    // role; the role counts in OnTextColorChosen.
    form_->SetTextColor(u"#FF000000", false);
    form_->OnTextColorChosen(u"note_red", false);
    RunUi();
    EXPECT_EQ(Format().crTextColor == 0x00332211u, c.allowed) << c.name;
    EXPECT_EQ(events_.back(), "default text note_red")
        << c.name << ": the default colour is stored and shown either way";
  }
  // The note is still the team note of the last case, a member's; just the id changes, to one for
  // which no team was stored. This relies on a team case being the last in the table.
  form_->current.note_ex.note.team_id = u"gone";
  EXPECT_FALSE(form_->CanSetSelectionColor()) << "a team whose role cannot be read";
}

TEST_F(NoteEditingTest, TheQuickBarOpensAtTheRightMostCharacterOfTheSelection) {
  form_->edit->SetText(u"a long first line\nshort");
  form_->PaintNow();
  // The first line has 17 characters and its break is at 17, so "short" covers 18 to 22. The
  // selection runs from the "l"-less start of the first line at 2 to just before the "t" at 22: it
  // ends on the short line, but reaches furthest right on the long one.
  Select(2, 22);
  ui::UiPoint anchor;
  ASSERT_TRUE(form_->GetQuickMenuAnchor(&anchor));
  POINTL end;
  form_->edit->SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), 22);
  // EM_POSFROMCHAR answers relative to the window and the anchor is a screen position, so the
  // window's left edge is added before the two are compared.
  EXPECT_GT(anchor.x, end.x + form_->GetPos().left) << "not the end of the selection";
  form_->ShowSelectionQuickMenu();
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_.back(),
            "open menu 1 at " + std::to_string(anchor.x) + "," + std::to_string(anchor.y));
  Select(3, 3);
  EXPECT_FALSE(form_->GetQuickMenuAnchor(&anchor)) << "no text selected";
}

TEST_F(NoteEditingTest, TheQuickBarCanBeHiddenUntilRestartOrForGood) {
  form_->ShowSelectionQuickMenu();
  // Answers the menu opened one line above, through the closure it was given.
  RecordingMenus::last.on_choice(kQuickHideUntilRestart);
  EXPECT_FALSE(IsQuickMenuArmed());
  events_.clear();
  form_->ShowSelectionQuickMenu();
  // The hidden bar still lets the call close a menu that is open; it is the opening that is left
  // out.
  EXPECT_EQ(events_, std::vector<std::string>{"close menu"}) << "no bar until restart";
  // The flag is not part of the form, so it has to be armed again by hand, here for the second
  // half and at the end for the tests that follow.
  SetQuickMenuArmed(true);

  form_->OnQuickMenuChoice(kQuickHideForever, CHARRANGE{0, 5});
  // The notice is still open: the setting is saved already.
  EXPECT_EQ(Text(GlobalConfig::GetInstance().normal_note_quickly_menu_onoff), "off");
  // Reads the file itself, because the value in GlobalConfig would look right even if nothing had
  // been written. If the key occurs more than once, the last line decides.
  std::ifstream ini(ini_path_);
  std::string line;
  bool saved_off = false;
  while (std::getline(ini, line)) {
    if (line.find("normal_note_quickly_menu_onoff") != std::string::npos) {
      saved_off = line.find("off") != std::string::npos;
    }
  }
  EXPECT_TRUE(saved_off) << ini_path_;
  EXPECT_FALSE(WindowsWithId(u"zettrapad_common_reconfirm").empty());
  SetQuickMenuArmed(true);
}

TEST_F(NoteEditingTest, AContentMenuClosesTheOneOpenBefore) {
  int closed = 0;
  // The closer refers to a local variable. It is used up by the next menu, and the second one
  // below by the copy choice, so neither is left behind when the test ends.
  form_->SetOpenContentMenuCloser([&closed] { ++closed; });
  form_->ShowTextColorMenu({5, 5});
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"close menu", "open menu 4 at 5,5"}));
  // Formatting choices of the context menu keep an open sub-menu.
  form_->SetOpenContentMenuCloser([&closed] { ++closed; });
  form_->OnContentMenuChoice(kContentBold, CHARRANGE{0, 5});
  EXPECT_EQ(closed, 1);
  // Unlike bold, copying ends the menu session: the closer kept by the choice before runs now and
  // the count goes from 1 to 2.
  form_->OnContentMenuChoice(kContentCopy, CHARRANGE{0, 5});
  EXPECT_EQ(closed, 2);
  form_->has_limit = false;
  form_->OnQuickMenuChoice(kQuickPaste, CHARRANGE{0, 5});
  EXPECT_EQ(events_.back(), "tip 获取数据失败");
}

TEST_F(NoteEditingTest, DraftMenuChoicesReachTheDraftOperations) {
  std::vector<std::string> opened;
  WindowOpeners openers = RecordingOpeners();
  openers.ShowNoteOriginalForm = [&](HMONITOR, const NoteIdInfoType& note,
                                     const std::u16string& original) {
    opened.push_back("note " + Text(note.local_note_id) + " " + Text(original));
  };
  openers.ShowTodoItemOriginalForm = [&](HMONITOR, const ItemIdInfoType& item,
                                         const std::u16string& original) {
    opened.push_back("item " + Text(item.local_item_id) + " " + Text(original));
  };
  SetWindowOpeners(openers);
  // The id is the one Normal() gives the shown note, so the draft menu finds this record. The
  // to-do item i1 below is stored under a list of its own, tn.
  UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), u"n1");
  note.original_content = u"old note";
  ASSERT_TRUE(Db().InsertUserNormalNote(note));
  StoreTodoNote(u"tn");
  UserTodoItemRecord item = UserItem(u"i1", u"tn");
  item.original_content = u"old item";
  Store(item);

  struct Case {
    const char* name;
    std::function<void()> open;
    std::string menu;      // the menu opened
    std::string original;  // what the original view shows
    std::string check;     // what a retry asks first
  };
  const Case cases[] = {
      {"normal note",
       [&] {
         form_->ShowDraftMenu({3, 4});
       },
       "open menu 0 at 3,4", "note n1 old note", "check note "},
      {"to-do item",
       [&] {
         // The item menu opens just over a to-do note. Normal() turns the note back into a normal
         // one at the start of the next round.
         form_->current.note_ex.note.note_type = u"todo_note";
         form_->ShowTodoItemDraftMenu(User(u"i1"), {5, 6});
       },
       "open menu 7 at 5,6", "item i1 old item", "check item "},
  };
  for (const Case& c : cases) {
    // Every menu is opened afresh for each of the three choices, and all three effects are checked
    // each time, so a choice that also triggers a neighbour's action is caught.
    for (int choice : {kDraftShowOriginal, kDraftDiscard, kDraftRetryUpload}) {
      SCOPED_TRACE(std::string(c.name) + " choice " + std::to_string(choice));
      Normal();
      events_.clear();
      opened.clear();
      c.open();
      ASSERT_FALSE(events_.empty());
      EXPECT_EQ(events_.back(), c.menu);
      RecordingMenus::last.on_choice(choice);
      RunUi();
      EXPECT_EQ(opened, choice == kDraftShowOriginal ? std::vector<std::string>{c.original}
                                                     : std::vector<std::string>{});
      const auto reconfirms = WindowsWithId(u"zettrapad_common_reconfirm");
      EXPECT_EQ(reconfirms.size(), choice == kDraftDiscard ? 1u : 0u) << "discarding asks first";
      // A question left open would be counted in the next round, where none or exactly one is
      // expected.
      for (auto* window : reconfirms) window->DestroyWindow();
      RunUi();
      EXPECT_EQ(std::any_of(events_.begin(), events_.end(),
                            [&](const std::string& e) { return e.rfind(c.check, 0) == 0; }),
                choice == kDraftRetryUpload);
    }
  }
}

TEST_F(NoteEditingTest, ALateOrUnreadableDraftMenuDoesNothing) {
  form_->ShowDraftMenu({0, 0});
  // A copy, because last changes with the next menu. It plays the part of a menu that stays open
  // while the user moves to another note.
  auto choose = RecordingMenus::last.on_choice;
  form_->current.note_ex.note.local_note_id = u"n2";
  events_.clear();
  choose(kDraftDiscard);
  RunUi();
  EXPECT_TRUE(WindowsWithId(u"zettrapad_common_reconfirm").empty()) << "another note is shown";
  EXPECT_TRUE(events_.empty());

  // The shown note is still a normal one, so the call ends without a word, although this test has
  // stored no item i1 either: the kind of note is settled before a missing item is reported. With
  // the type changed, the missing item does bring up the tip.
  form_->ShowTodoItemDraftMenu(User(u"i1"), {0, 0});
  EXPECT_TRUE(events_.empty()) << "not a to-do list";
  form_->current.note_ex.note.note_type = u"todo_note";
  form_->ShowTodoItemDraftMenu(User(u"gone"), {0, 0});
  EXPECT_EQ(events_, std::vector<std::string>{"tip 获取数据失败"});
}

TEST_F(NoteEditingTest, TheDetailMenuOpensOnlyOverTheDescription) {
  StoreTodoNote(u"tn");
  Store(UserItem(u"i1", u"tn"));
  auto* row = new ui::VBox;
  auto* description = new ui::HBox;
  // The row is searched for the description by this name, so the cursor test depends on it.
  description->SetName(u"hbox_description_info");
  description->SetFixedWidth(100);
  description->SetFixedHeight(20);
  row->Add(description);
  form_->GetRoot()->Add(row);
  // Lays the new row out; the positions read below are those of this layout.
  form_->PaintNow();
  const ui::UiRect box = description->GetPosWithScrollOffset();
  const ui::UiRect window = form_->GetPos();
  // Control positions are relative to the window and the cursor is in screen coordinates, so the
  // window's corner is added. This point lies 5 pixels inside the 100 by 20 box; the next one is
  // at the same height, 5 pixels past its right edge.
  const ui::UiPoint inside{window.left + box.left + 5, window.top + box.top + 5};
  const ui::UiPoint beside{window.left + box.right + 5, window.top + box.top + 5};
  // Beside the description's line on the screen, which the pop-up leaves in view.
  const std::string at =
      std::to_string(inside.x) + "," + std::to_string(inside.y) + " beside " +
      std::to_string(window.left + box.left) + "," + std::to_string(window.top + box.top) + "," +
      std::to_string(window.left + box.right) + "," + std::to_string(window.top + box.bottom);
  struct Case {
    const char* name;
    ui::UiPoint cursor;
    bool visible;
    std::u16string item;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"over the description", inside, true, u"i1", {"open detail i1 at " + at}},
      {"beside it", beside, true, u"i1", {}},
      {"hidden", inside, false, u"i1", {}},
      {"an item that is gone", inside, true, u"gone", {"tip 获取数据失败"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    description->SetVisible(c.visible);
    // The menu call gets no point of its own; where it opens, and whether it does, follows from
    // the cursor set here.
    backend_->SetCursorPos(c.cursor);
    form_->ShowTodoItemDetailMenu(row, User(c.item));
    EXPECT_EQ(events_, c.events) << c.name;
  }
}

TEST_F(NoteEditingTest, PasteGoesIntoTheShownNoteWithinItsLimit) {
  // The clipboard is shared by the whole program. The in-memory one keeps the test off the user's
  // clipboard and is removed again at the end of the test.
  platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
  platform::ClipboardContent content;
  content.text = "新的";
  ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
  struct Case {
    const char* name;
    std::function<void()> paste;
    const char16_t* text;  // what the note holds after
    bool tip;
  };
  const Case cases[] = {
      {"the quick bar",
       [&] {
         form_->OnQuickMenuChoice(kQuickPaste, {0, 5});
       },
       u"新的 world", false},
      {"the content menu",
       [&] {
         form_->OnContentMenuChoice(kContentPaste, {0, 5});
       },
       u"新的 world", false},
      {"limit unknown",
       [&] {
         // Without a known limit the paste is refused with a tip rather than done unchecked.
         form_->has_limit = false;
         form_->OnQuickMenuChoice(kQuickPaste, {0, 5});
       },
       u"hello world", true},
      {"over the limit",
       [&] {
         // "hello world" has 11 characters and the clipboard 2, which makes 13 and exceeds 12.
         // Replacing "hello" would leave just 8, so the case also pins that the selected
         // characters are not credited.
         form_->text_limit = 12;
         form_->PasteContent(NoteThemeInput(), 12);
       },
       u"hello world", true},
      {"a to-do note",
       [&] {
         // PasteContent is for normal notes; on a to-do note it changes nothing and shows no tip,
         // unlike the two limit cases.
         form_->current.note_ex.note.note_type = u"todo_note";
         form_->PasteContent(NoteThemeInput(), 5000);
       },
       u"hello world", false},
  };
  for (const Case& c : cases) {
    // Normal() restores the note and the focus but not the limits, the text or the selection, and
    // the cases change all of these.
    Normal();
    form_->has_limit = true;
    form_->text_limit = 5000;
    form_->edit->SetText(u"hello world");
    Select(0, 5);
    events_.clear();
    c.paste();
    RunUi();
    EXPECT_EQ(Text(form_->edit->GetText()), Text(c.text)) << c.name;
    EXPECT_EQ(std::any_of(events_.begin(), events_.end(),
                          [](const std::string& e) { return e.rfind("tip ", 0) == 0; }),
              c.tip)
        << c.name;
  }
  platform::Clipboard::Install(nullptr);
}

TEST_F(NoteEditingTest, PasteIntoAToDoRowKeepsTheItemLimit) {
  platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
  platform::ClipboardContent content;
  content.text = "新的";
  ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
  auto* editor = new ui::RichEdit;
  editor->SetAttribute(u"multiline", u"true");
  form_->GetRoot()->Add(editor);
  form_->current.note_ex.note.note_type = u"todo_note";
  form_->SetFocus(editor);
  form_->PasteItem(editor, User(u"i1"));
  EXPECT_EQ(Text(editor->GetText()), "新的");
  // One below the limit: the two pasted characters would make 2001, so the paste is refused as a
  // whole and not cut to the one that fits.
  editor->SetText(std::u16string(1999, u'x'));
  events_.clear();
  form_->PasteItem(editor, User(u"i1"));
  EXPECT_EQ(editor->GetTextLength(), 1999);
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_.back(), "tip 待办事项中的内容不能超过2000字符，粘贴的内容未插入");
  platform::Clipboard::Install(nullptr);
}

TEST_F(NoteEditingTest, PastedTextTakesTheColourOfTheNotesLook) {
  struct Case {
    const char* name;
    NoteThemeInput theme;
    bool light_text, theme_color;
    const char* colour;
  };
  const Case cases[] = {
      {"custom, white text",
       {u"on", 0xFF123456, u"white", u"theme1", u"off", 10},
       true,
       true,
       "#ffffff"},
      {"custom, black text",
       {u"on", 0xFFEEEEEE, u"black", u"theme1", u"off", 10},
       false,
       true,
       "#000000"},
      {"built-in theme", {u"off", 0, u"", u"theme3", u"off", 10}, false, true, "#000000"},
      {"no such theme", {u"off", 0, u"", u"mytheme", u"off", 10}, false, false, "#000000"},
  };
  for (const Case& c : cases) {
    // The last two cases both end in black text. They differ in theme_color, which tells a colour
    // that came from a known theme from the fallback.
    const NotePasteColors colors = PickNoteDefaultTextColor(100, c.theme);
    EXPECT_EQ(colors.light_text, c.light_text) << c.name;
    EXPECT_EQ(colors.theme_color, c.theme_color) << c.name;
    EXPECT_EQ(Text(colors.theme_text_color), c.colour) << c.name;
  }

  // The program's own format keeps its styles: black text turns white on a
  // note whose look writes white.
  const std::u16string json =
      uR"({"version":"101","content":[{"type":0,"text":"黑字","font_size":16,"color":"#000000"}]})";
  platform::ClipboardContent content;
  // This format carries the raw bytes of UTF-16 text in a std::string, so the length is twice the
  // number of char16_t units; json.size() alone would cut the JSON in half.
  content.formats.push_back(
      {platform::kOwnJsonFormat,
       std::string(reinterpret_cast<const char*>(json.data()), json.size() * 2)});
  platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
  ASSERT_TRUE(platform::Clipboard::Get()->Write(content));
  form_->edit->SetText(u"");
  form_->theme = cases[0].theme;
  form_->OnQuickMenuChoice(kQuickPaste, {0, 0});
  EXPECT_EQ(Text(form_->edit->GetText()), "黑字");
  // Covers both pasted characters, as Format() reads the selection and the paste leaves its own
  // caret.
  Select(0, 2);
  EXPECT_EQ(Format().crTextColor, 0x00FFFFFFu);
  platform::Clipboard::Install(nullptr);
}

// Pictures into note content and to-do rows, with the account image folder
// in a scratch folder.
class NotePictureTest : public NoteEditingTest {
 protected:
  // The base comes first, since it creates the form used below. The process id and test name keep
  // parallel runs apart, and a folder left by an earlier run is emptied. The session is copied
  // before its image folder is changed, so TearDown can put it back whole. The caret ends up
  // between "a" and "b".
  void SetUp() override {
    NoteEditingTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() /
           ("zp_note_pictures_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "image");
    kept_ = *Runtime::GetInstance().GetSession();
    Runtime::GetInstance().UpdateSession(
        [&](RuntimeSession* s) { s->account_image_folder = (dir_ / "image").string() + "/"; });
    tools_ = GetImageToolPaths();
    form_->edit->SetText(u"ab");
    Select(1, 1);
  }
  // The tool paths and the session are restored before the folder is deleted, so that no setting
  // points to a folder that is gone; the form goes last.
  void TearDown() override {
    SetImageToolPaths(tools_);
    Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) { *s = kept_; });
    std::filesystem::remove_all(dir_);
    NoteEditingTest::TearDown();
  }
  // A |w| x 20 picture of colour |rgb| saved as |format| under |name|.
  std::u16string Picture(const std::string& name, int w, unsigned rgb,
                         FREE_IMAGE_FORMAT format = FIF_PNG) {
    FIBITMAP* bitmap = FreeImage_Allocate(w, 20, 24);
    // RGBQUAD lists blue, green, red, so the lowest byte of |rgb| comes first: 0xFF0000 gives 0,
    // 0, 0xFF, which is red.
    RGBQUAD colour{static_cast<BYTE>(rgb & 0xFF), static_cast<BYTE>((rgb >> 8) & 0xFF),
                   static_cast<BYTE>(rgb >> 16), 0};
    FreeImage_FillBackground(bitmap, &colour);
    std::string path = (dir_ / name).string();
    // EXPECT and not ASSERT, which gtest allows just in functions that return void.
    EXPECT_TRUE(FreeImage_Save(format, bitmap, path.c_str(), 0));
    FreeImage_Unload(bitmap);
    return nbase::Utf8ToWide(path);
  }
  // |path| grown with zero bytes to |size|.
  static void PadTo(const std::u16string& path, uintmax_t size) {
    // The bytes are added behind the picture's own data, so its header stays readable and size is
    // all that changes. A |size| below the present one would cut the file.
    std::filesystem::resize_file(nbase::WideToUtf8(path), size);
  }
  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(dir_ / "image")) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order. Thumbnails lie in the same folder and are part of
    // the result.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The files the edit shows, in content order.
  std::vector<std::u16string> Shown(ui::RichEdit* edit) {
    std::vector<std::u16string> files;
    int length = edit->GetDocument().GetTextLength();
    // Pictures take up positions in the document without being characters of its text, so each
    // position is asked; ObjectAt gives null for ordinary text. A file shown twice is listed
    // twice.
    for (int cp = 0; cp < length; ++cp) {
      if (ui::RichImageObject* o = edit->GetDocument().ObjectAt(cp)) files.push_back(o->image_file);
    }
    return files;
  }
  std::vector<std::string> Tips() {
    std::vector<std::string> tips;
    for (const std::string& e : events_) {
      if (e.rfind("tip ", 0) == 0) tips.push_back(e.substr(4));
    }
    return tips;
  }
  // Returns a copy, which a test can alter to stand for another note while the form keeps showing
  // this one.
  NoteIdInfoType Note() { return form_->current.note_ex.note; }

  std::filesystem::path dir_;
  RuntimeSession kept_;
  ImageToolPaths tools_;
};

TEST_F(NotePictureTest, FilesAreJudgedBySizeAndContent) {
  struct Case {
    const char* name;
    std::function<std::u16string()> make;
    std::string tip;  // empty: inserted
  };
  const Case cases[] = {
      {"exactly the largest size",
       [&] {
         auto p = Picture("max.png", 30, 0xFF0000);
         PadTo(p, 4206592);
         return p;
       },
       ""},
      {"one byte more",
       [&] {
         auto p = Picture("over.png", 30, 0x00FF00);
         PadTo(p, 4206593);
         return p;
       },
       "图片太大，无法插入"},
      {"a TIFF named .png", [&] { return Picture("tiff.png", 30, 0x0000FF, FIF_TIFF); },
       "无法识别图片的类型"},
      {"a missing file", [&] { return nbase::Utf8ToWide((dir_ / "none.png").string()); },
       "无法找到图片"},
      {"a folder", [&] { return nbase::Utf8ToWide(dir_.string()); }, "无法找到图片"},
      {"not a picture",
       [&] {
         std::ofstream((dir_ / "text.png").string()) << "not a picture";
         return nbase::Utf8ToWide((dir_ / "text.png").string());
       },
       "无法识别图片的类型"},
  };
  for (const Case& c : cases) {
    events_.clear();
    // The pictures accepted so far stay in the edit, so each case is measured against the count
    // before it.
    size_t before = Shown(form_->edit).size();
    form_->InsertImageFiles({c.make()}, Note(), CHARRANGE{0, 0});
    EXPECT_EQ(Tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip})
        << c.name;
    EXPECT_EQ(Shown(form_->edit).size(), before + (c.tip.empty() ? 1 : 0)) << c.name;
  }
  // A pipe is no picture, and reading it would block.
  std::string fifo = (dir_ / "pipe.png").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  events_.clear();
  form_->InsertImageFiles({nbase::Utf8ToWide(fifo)}, Note(), CHARRANGE{0, 0});
  EXPECT_EQ(Tips(), std::vector<std::string>{"无法找到图片"});
}

TEST_F(NotePictureTest, PicturesAreStoredOnceUnderTheirDigestAndFollowEachOther) {
  std::u16string red = Picture("red.png", 40, 0xFF0000);
  // Same size, colour and format as the first picture, hence the same bytes under another file
  // name.
  std::u16string copy = Picture("copy.png", 40, 0xFF0000);
  std::u16string green = Picture("green.jpeg", 50, 0x00FF00, FIF_JPEG);
  form_->InsertImageFiles({red, green, copy}, Note(), CHARRANGE{1, 1});
  EXPECT_TRUE(Tips().empty());
  std::vector<std::string> names = StoredNames();
  int stored_png = 0, stored_jpg = 0;
  for (const std::string& n : names) {
    if (n.rfind("thumbnail_", 0) == 0) continue;
    // A stored name is a digest of 32 characters and an extension of 4. The length is tested
    // first, because substr(32) throws on a shorter name.
    stored_png += n.size() == 36 && n.substr(32) == ".png";
    stored_jpg += n.size() == 36 && n.substr(32) == ".jpg";
  }
  EXPECT_EQ(stored_png, 1) << "equal bytes are stored once";
  EXPECT_EQ(stored_jpg, 1) << "a .jpeg picture is stored as .jpg";
  std::vector<std::u16string> shown = Shown(form_->edit);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], shown[2]) << "both copies show one thumbnail";
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1].find(u".jpg"), std::u16string::npos) << "in the order chosen";
  EXPECT_EQ(form_->edit->GetText().substr(0, 1), u"a");
  EXPECT_EQ(form_->edit->GetText().back(), u'b') << "after the saved range";
}

TEST_F(NotePictureTest, AFailureKeepsThePicturesBeforeIt) {
  std::u16string first = Picture("first.png", 40, 0x112233);
  std::u16string third = Picture("third.png", 40, 0x445566);
  // The missing file stands between two good ones. One picture and one tip show that the insertion
  // stops there and does not go on to the third.
  form_->InsertImageFiles({first, u"/no/such/picture.png", third}, Note(), CHARRANGE{0, 0});
  EXPECT_EQ(Tips(), std::vector<std::string>{"无法找到图片"});
  EXPECT_EQ(Shown(form_->edit).size(), 1u);
  // The note switched while the dialog was open: nothing goes in.
  NoteIdInfoType other = Note();
  other.local_note_id = u"other";
  // The dialog reports success and the file exists; the different note id is the sole reason to
  // insert nothing.
  form_->OnInsertImagesDialogClosed(true, {third}, other, CHARRANGE{0, 0});
  EXPECT_EQ(Shown(form_->edit).size(), 1u);
}

TEST_F(NotePictureTest, WithoutTheImageToolTheStoredPictureIsShown) {
  ImageToolPaths missing = tools_;
  // Points to a program that does not exist, so no thumbnail can be made. The picture then goes in
  // by its stored file, and no thumbnail-to-source entry is recorded for it.
  missing.magick = (dir_ / "no-magick").string();
  SetImageToolPaths(missing);
  form_->InsertImageFiles({Picture("plain.png", 40, 0x778899)}, Note(), CHARRANGE{0, 0});
  std::vector<std::u16string> shown = Shown(form_->edit);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].find(u"thumbnail_"), std::u16string::npos);
  std::u16string source;
  EXPECT_FALSE(ThumbnailSourceMap::GetInstance().Find(shown[0], &source));
}

TEST_F(NotePictureTest, EveryPictureOfAToDoItemStartsALine) {
  auto* editor = new ui::RichEdit;
  editor->SetAttribute(u"multiline", u"true");
  form_->GetRoot()->Add(editor);
  std::u16string a = Picture("a.png", 30, 0x101010);
  std::u16string b = Picture("b.png", 30, 0x202020);
  ASSERT_TRUE(form_->InsertImageFilesIntoTodoItem({a, b}, editor, CHARRANGE{0, 0}));
  // Pictures are objects of the document, not characters of its text.
  EXPECT_NE(editor->GetDocument().ObjectAt(0), nullptr) << "an empty item gets no leading break";
  // Positions 0 and 2 hold the pictures and 1 the break between them; there is none after the
  // last.
  EXPECT_EQ(editor->GetDocument().GetTextLength(), 3) << "picture, break, picture";
  EXPECT_NE(editor->GetDocument().ObjectAt(2), nullptr);
  editor->SetText(u"买菜");
  ASSERT_TRUE(form_->InsertImageFilesIntoTodoItem({a}, editor, CHARRANGE{2, 2}));
  // Here the item has text, so a break comes first: the two characters take 0 and 1, the break is
  // "\r" at 2, and the picture follows at 3.
  EXPECT_EQ(editor->GetText().substr(0, 3), u"买菜\r");
  EXPECT_NE(editor->GetDocument().ObjectAt(3), nullptr);
}

TEST_F(NotePictureTest, ACancelledDialogLeavesTheItemEditingWithItsSaveOnFocusLoss) {
  auto* row = new ui::VBox;
  auto* editor = new ui::RichEdit;
  editor->SetName(u"re_content");
  row->Add(editor);
  form_->GetRoot()->Add(row);
  // Lets the form's lookups translate between this row and item i1 in both directions.
  form_->row = row;
  form_->current.note_ex.note.note_type = u"todo_note";
  // Would leave a trace if the focus lost to the dialog were treated as the end of editing.
  editor->AttachKillFocus([this](ui::EventArgs*) {
    events_.push_back("old handler");
    return true;
  });
  form_->SetFocus(editor);
  // The answer is queued before the dialog is asked for: false means cancelled, with no files.
  backend_->PushFilePickerAnswer(false, {});
  form_->InsertImagesIntoTodoItem(row, CHARRANGE{0, 0});
  RunUi();
  EXPECT_EQ(backend_->GetFilePickerRequests().size(), 1u);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "old handler"), 0)
      << "the dialog does not end the item's editing";
  EXPECT_TRUE(editor->IsFocused());
  events_.clear();
  form_->KillFocus();
  // Exactly one event: the handler from MakeItemFocusLostHandler is attached once and has taken
  // the place of the old one.
  EXPECT_EQ(events_, std::vector<std::string>{"item saved"});
}

}  // namespace
}  // namespace zettrapad::test
