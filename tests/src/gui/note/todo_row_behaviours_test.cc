/*
 * Checks what a to-do row does with keys and menu choices, and the plain rules for its content,
 * its mask clicks and its place in the list. The fixture puts a real row in a window and gives the
 * functions under test a host and an actions object that write each request as a line of text into
 * one shared event list. A test sets the answers these two give, clears the list, runs one key or
 * choice and compares the whole list, so a missing, extra or reordered step fails. The tests of
 * content, mask, placement and renumbering need no window and compare returned values.
 */
#include "src/gui/base/todo_row_behaviours.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/note/note_todo_rows.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// A team item is named by its remote id, any other item by its local id, so User(u"i1") reads "i1"
// in the events.
std::string RowItemText(const ItemIdInfoType& id) {
  return Text(id.is_team ? id.remote_item_id : id.local_item_id);
}

std::string RowItemText(const ItemIdInfoExType& item) {
  return Text(item.note_type) + ":" + RowItemText(item.item);
}

// Business operations as the events they would be.
class RowRecordingActions : public TodoItemActions {
 public:
  // The list is borrowed, not owned, and must outlive this object. The recording host writes to
  // the same list, which is what makes the order between the two visible.
  explicit RowRecordingActions(std::vector<std::string>* events) : e_(events) {}
  // The question is recorded before it is answered, so a refused edit still leaves its line and a
  // test can tell "asked and refused" from "not asked".
  bool CheckItemEdit(const ItemIdInfoExType& item) override {
    Add("check edit " + RowItemText(item));
    return !refuse;
  }
  bool CheckItemCreate(const NoteIdInfoExType&) override {
    Add("check create");
    return !refuse;
  }
  // Keeps the number of characters asked for: a letter gives "limit +1", a line feed "limit +0".
  bool CheckTextLimit(ui::RichEdit*, uint32_t added) override {
    Add("limit +" + std::to_string(added));
    return !at_limit;
  }
  void TopItem(const ItemIdInfoExType& i) override { Add("top " + RowItemText(i)); }
  void TopItems(const std::vector<ItemIdInfoExType>& i) override { Add("top items " + List(i)); }
  void CompleteTodoItem(const ItemIdInfoExType& i, bool abandon) override {
    Add((abandon ? "abandon " : "complete ") + RowItemText(i));
  }
  void RunDoneItemOperation(const ItemIdInfoExType& i) override {
    Add("undo done " + RowItemText(i));
  }
  // The word "editor" appears only for a non-null |edit|, which shows whether the caller found the
  // row's editor.
  void CopyItemText(ui::RichEdit* edit, const ItemIdInfoExType& i) override {
    Add(std::string("copy text ") + (edit ? "editor " : "") + RowItemText(i));
  }
  // The range is written as it came, so {2, 5} in a menu target must read "2,5" here.
  void InsertImageIntoItem(ui::Control*, const CHARRANGE& r) override {
    Add("insert image " + std::to_string(r.cpMin) + "," + std::to_string(r.cpMax));
  }
  void EditItemRepeat(const ItemIdInfoExType& i) override { Add("repeat " + RowItemText(i)); }
  void ShowItemRemindSettingForm(const ItemIdInfoExType& i) override {
    Add("remind " + RowItemText(i));
  }
  void ShowItemSortForm() override { Add("sort"); }
  // |ask| becomes part of the text: a menu choice that should ask first must read "remove asking",
  // and one that passes false would fail the comparison.
  void RemoveItem(const ItemIdInfoExType& i, bool ask) override {
    Add((ask ? "remove asking " : "remove ") + RowItemText(i));
  }
  void RemoveItems(const std::vector<ItemIdInfoExType>& i, bool ask) override {
    Add((ask ? "remove items asking " : "remove items ") + List(i));
  }
  void RemoveDoneItems(const NoteIdInfoExType& note) override {
    Add("remove done " + EntryText(note));
  }
  void SetItemPriority(const ItemIdInfoExType& i, const std::u16string& p) override {
    Add("priority " + Text(p) + " " + RowItemText(i));
  }
  void AssignItem(const ItemIdInfoExType& i) override { Add("assign " + RowItemText(i)); }
  void MoveItems(const NoteIdInfoExType& target,
                 const std::vector<ItemIdInfoType>& items) override {
    Add("move " + std::to_string(items.size()) + " to " + EntryText(target));
  }
  void OpenHotkeyHelpPage() override { Add("hotkeys"); }
  void ShowTodoSettingPage() override { Add("settings"); }
  void PasteItemContent(ui::RichEdit*, const ItemIdInfoType& i) override {
    Add("paste " + RowItemText(i));
  }
  void CopyItemContent(ui::RichEdit*) override { Add("copy"); }
  void CutItemContent(ui::RichEdit*, const ItemIdInfoType& i) override {
    Add("cut " + RowItemText(i));
  }
  void SelectAllItemContent(ui::RichEdit*) override { Add("select all"); }
  void UndoItemContent(ui::RichEdit*, const ItemIdInfoType& i) override {
    Add("undo " + RowItemText(i));
  }
  void RedoItemContent(ui::RichEdit*, const ItemIdInfoType& i) override {
    Add("redo " + RowItemText(i));
  }

  // The answers to give. |refuse| turns down both the edit and the create check, |at_limit| only
  // the text limit; the two are independent, so a test can show which check stopped a key.
  bool refuse = false;
  bool at_limit = false;

 private:
  void Add(const std::string& s) { e_->push_back(s); }
  static std::string List(const std::vector<ItemIdInfoExType>& items) {
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ",") + RowItemText(i);
    return out;
  }
  std::vector<std::string>* e_;
};

// The row's surroundings as the functions under test see them. It answers from |shown| and |row|,
// which a test sets, and records what it is asked to do.
class RecordingHost : public TodoRowHost {
 public:
  RecordingHost(std::vector<std::string>* events, RowRecordingActions* actions)
      : e_(events), actions_(actions) {}
  TodoItemActions& Actions() override { return *actions_; }
  void ShowItemTip(const std::u16string& text) override { e_->push_back("tip " + Text(text)); }
  void CloseOpenItemMenu() override { e_->push_back("close menu"); }
  // Leaves no event, unlike the other calls here that ask or act. A choice dropped because another
  // note is shown can thus be checked as an empty list.
  bool IsShowingTodoNote(const NoteIdInfoExType& note) override {
    return EntryText(note) == EntryText(shown);
  }
  // Returns |row| whatever the item is; the "find" event is what proves that the right item was
  // looked for.
  ui::Control* FindTodoRow(const ItemIdInfoType& item) override {
    e_->push_back("find " + RowItemText(item));
    return row;
  }
  void FocusTodoList() override { e_->push_back("focus list"); }
  void CreateTodoItem() override { e_->push_back("new item"); }
  void PostRemoveEmptyTodoRow(const ItemIdInfoType& item) override {
    e_->push_back("post remove " + RowItemText(item));
  }

  // The note the window is said to show. A menu target naming another note counts as stale.
  NoteIdInfoExType shown;
  // Borrowed from the window's tree. Null stands for a row that has gone since the menu was
  // opened.
  ui::Control* row = nullptr;

 private:
  std::vector<std::string>* e_;
  RowRecordingActions* actions_;
};

// Each test starts with an active window holding one row, and a host that shows note n1 and finds
// that row.
class TodoRowBehavioursTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    auto* root = new ui::VBox;
    row_ = CreateNoteWindowTodoItemRow();
    ASSERT_NE(row_, nullptr);
    root->Add(row_);
    window_ = std::make_unique<ui::testing::CodeWindow>();
    window_->CreateWith(root, 300, 200);
    window_->ShowWindow(true, true);
    // The editor is looked up by its name in the row's layout. The copy test further down relies
    // on a row without this control.
    edit_ = dynamic_cast<ui::RichEdit*>(row_->FindSubControl(u"re_content"));
    ASSERT_NE(edit_, nullptr);
    host_.shown = Note(u"n1");
    host_.row = row_;
  }
  void TearDown() override {
    // The key state lives in the backend, not in the window, so Ctrl is let go here in case a test
    // ended with it down.
    backend_->SetKeyDown(VK_CONTROL, false);
    // The window goes before the base class takes down the environment it was made in.
    window_->DestroyWindow();
    window_.reset();
    GuiTest::TearDown();
  }
  static NoteIdInfoExType Note(const std::u16string& id) {
    NoteIdInfoExType note;
    note.note.note_type = u"todo_note";
    note.note.local_note_id = id;
    return note;
  }
  // Sends one event for item i1 straight to the filter, past the window's own dispatch. True means
  // the editor may still handle the key, false that the filter used it up or refused it.
  bool Key(ui::EventType type, char16_t key) {
    ui::EventArgs args;
    args.Type = type;
    args.pSender = edit_;
    args.chKey = key;
    return FilterTodoContentKey(host_, edit_, User(u"i1"), args);
  }

  // Both write to the one inherited |events_| list, and the host hands out |actions_|, so business
  // operations and window requests appear in a single sequence.
  RowRecordingActions actions_{&events_};
  RecordingHost host_{&events_, &actions_};
  std::unique_ptr<ui::testing::CodeWindow> window_;
  ui::MultiSelectTreeNode* row_ = nullptr;
  ui::RichEdit* edit_ = nullptr;
};

// One row per key. |passes| is the filter's answer and |events| the complete list it must leave,
// so an empty list also means that no check was asked.
TEST_F(TodoRowBehavioursTest, KeyFilter) {
  struct Case {
    std::string name;
    ui::EventType type;
    char16_t key;
    bool ctrl, refuse, at_limit;
    std::u16string text;
    bool passes;
    std::vector<std::string> events;
  };
  const auto down = ui::kEventKeyDown;
  const auto chr = ui::kEventChar;
  // The checks run in order: a refused letter stops at "check edit" and does not reach the limit,
  // while one at the limit leaves both lines. Backspace goes to the editor while there is text; in
  // an empty item it is held back and asks for the row's removal. The characters 22 and 13 pass
  // with no event even when both checks would say no, as their cases set |refuse| and |at_limit|.
  const std::vector<Case> cases = {
      {"insert", down, 45, false, false, false, u"a", false, {}},
      {"enter", down, 13, false, false, false, u"a", true, {"check edit todo_note:i1"}},
      {"enter refused", down, 13, false, true, false, u"a", false, {"check edit todo_note:i1"}},
      {"delete", down, 46, false, false, false, u"a", true, {"check edit todo_note:i1"}},
      {"delete refused", down, 46, false, true, false, u"a", false, {"check edit todo_note:i1"}},
      {"backspace in text", down, 8, false, false, false, u"ab", true, {"check edit todo_note:i1"}},
      {"backspace in empty",
       down,
       8,
       false,
       false,
       false,
       u"",
       false,
       {"check edit todo_note:i1", "post remove i1"}},
      {"backspace refused", down, 8, false, true, false, u"", false, {"check edit todo_note:i1"}},
      {"ctrl v", down, 'V', true, false, false, u"a", false, {"paste i1"}},
      {"ctrl c", down, 'C', true, false, false, u"a", false, {"copy"}},
      {"ctrl x", down, 'X', true, false, false, u"a", false, {"cut i1"}},
      {"ctrl a", down, 'A', true, false, false, u"a", false, {"select all"}},
      {"ctrl z", down, 'Z', true, false, false, u"a", false, {"undo i1"}},
      {"ctrl y", down, 'Y', true, false, false, u"a", false, {"redo i1"}},
      {"ctrl b", down, 'B', true, false, false, u"a", true, {}},
      {"plain v", down, 'V', false, false, false, u"a", true, {}},
      {"letter",
       chr,
       'q',
       false,
       false,
       false,
       u"a",
       true,
       {"check edit todo_note:i1", "limit +1"}},
      {"letter refused", chr, 'q', false, true, false, u"a", false, {"check edit todo_note:i1"}},
      {"letter at limit",
       chr,
       'q',
       false,
       false,
       true,
       u"a",
       false,
       {"check edit todo_note:i1", "limit +1"}},
      {"line feed",
       chr,
       u'\n',
       false,
       false,
       false,
       u"a",
       true,
       {"check edit todo_note:i1", "limit +0"}},
      {"paste char", chr, 22, false, true, true, u"a", true, {}},
      {"return char", chr, 13, false, true, true, u"a", true, {}},
  };
  // Text, focus, Ctrl and both answers are set anew for each case, so no case depends on the one
  // before. The list is cleared last, so nothing the setup may record is compared.
  for (const Case& c : cases) {
    edit_->SetText(c.text);
    edit_->SetFocus();
    // Ctrl is not part of the event built by Key(), so it has to be set in the backend where the
    // filter can read it. "plain v" and "ctrl v" differ in this alone.
    backend_->SetKeyDown(VK_CONTROL, c.ctrl);
    actions_.refuse = c.refuse;
    actions_.at_limit = c.at_limit;
    events_.clear();
    EXPECT_EQ(Key(c.type, c.key), c.passes) << c.name;
    EXPECT_EQ(events_, c.events) << c.name;
  }
  // Shift with Ctrl+Z means redo, where the table has Ctrl+Z as undo. It stands apart because a
  // case has no field for Shift.
  backend_->SetKeyDown(VK_SHIFT, true);
  backend_->SetKeyDown(VK_CONTROL, true);
  events_.clear();
  EXPECT_FALSE(Key(down, 'Z')) << "ctrl shift z";
  EXPECT_EQ(events_, std::vector<std::string>{"redo i1"});
  // TearDown lets go of Ctrl only, so Shift must be released here.
  backend_->SetKeyDown(VK_SHIFT, false);
  backend_->SetKeyDown(VK_CONTROL, false);
}

// Both events would be held back if the filter looked at the key code alone.
TEST_F(TodoRowBehavioursTest, KeysOfAnEditorWithoutFocusAndOtherEventsPass) {
  edit_->SetText(u"");
  window_->SetFocus(nullptr);
  // Insert is held back in the table above, where the editor has the focus. Here it passes because
  // the focus is gone.
  EXPECT_TRUE(Key(ui::kEventKeyDown, 45));
  edit_->SetFocus();
  // Code 8 in a focused, empty editor would ask for the row's removal as a key press. As a mouse
  // event it passes and leaves no event.
  EXPECT_TRUE(Key(ui::kEventMouseButtonDown, 8));
  EXPECT_TRUE(events_.empty());
}

// Uses the real actions in place of the recorder. The limit applies to the length plus what is
// added: 1999 + 1 and 2000 + 0 are accepted, 2000 + 1 is refused.
TEST_F(TodoRowBehavioursTest, TheTwoThousandFirstCharacterIsRefused) {
  TestForm* form = OpenTestForm();
  BusinessTodoItemActions actions(form);
  edit_->SetText(std::u16string(1999, u'a'));
  EXPECT_TRUE(actions.CheckTextLimit(edit_, 1));
  edit_->SetText(std::u16string(2000, u'a'));
  EXPECT_TRUE(actions.CheckTextLimit(edit_, 0));
  // Drops whatever came before, so that the single event counted below is the tip of the refused
  // call.
  events_.clear();
  EXPECT_FALSE(actions.CheckTextLimit(edit_, 1));
  // Lets the UI loop run before the events are read, so a tip that is shown through it has
  // arrived.
  RunUi();
  ASSERT_EQ(events_.size(), 1u);
  EXPECT_EQ(events_[0], "tip 待办事项中的内容不能超过2000字符，请删除多余的字符");
}

TEST(TodoContentTest, EmptyMeansNoTextAndNoPicture) {
  struct Case {
    std::u16string json;
    bool has;
  };
  // A text entry counts only if its text is not empty, but a picture entry counts by its type,
  // even with an empty path. Content that can't be parsed counts as empty.
  const std::vector<Case> cases = {
      {u"{\"version\":\"101\",\"content\":[]}", false},
      {u"{\"content\":[{\"type\":0,\"text\":\"\"}]}", false},
      {u"{\"content\":[{\"type\":0,\"text\":\"x\"}]}", true},
      // A picture not downloaded yet still is content.
      {u"{\"content\":[{\"type\":1,\"filepath\":\"not_here.png\"}]}", true},
      {u"{\"content\":[{\"type\":0,\"text\":\"\"},{\"type\":1,\"filepath\":\"\"}]}", true},
      {u"not json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasTodoItemContent(c.json), c.has) << Text(c.json);
}

TEST(TodoContentTest, OnlyAChangedContentIsStored) {
  const std::u16string text = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"x\"}]}";
  const std::u16string empty = u"{\"version\":\"101\",\"content\":[]}";
  struct Case {
    std::u16string stored, edited;
    bool changed;
  };
  // The contents are compared by meaning, not as strings: the second case differs in spacing, key
  // order and version number and is still unchanged. Clearing a text is a change, while an
  // unreadable or empty stored value equals an empty edit, so merely leaving such a row stores
  // nothing over it.
  const std::vector<Case> cases = {
      {text, text, false},
      {u"{ \"content\" : [ {\"type\":0, \"text\":\"x\"} ] , \"version\":\"100\"}", text, false},
      {text, u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"y\"}]}", true},
      {text, empty, true},
      // Unreadable stored content was shown empty.
      {u"garbage", empty, false},
      {u"", empty, false},
      {u"garbage", text, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsTodoContentChanged(c.stored, c.edited), c.changed)
        << Text(c.stored) << " -> " << Text(c.edited);
  }
}

// The accepted range is not symmetric: on each axis the release may lie from 2 below to 1 above
// the press. With the press at x = 100, 98 to 101 is a click, while 97 and 102 are not. Both axes
// must fit, so (-2, -2) is a click and (0, 2) is not.
TEST(TodoMaskTest, ReleaseNearThePressIsAClick) {
  const ui::UiPoint press{100, 50};
  struct Case {
    int dx, dy;
    bool click;
  };
  const std::vector<Case> cases = {{0, 0, true},   {1, 0, true},   {-2, 0, true},  {0, 1, true},
                                   {0, -2, true},  {1, 1, true},   {2, 0, false},  {0, 2, false},
                                   {-3, 0, false}, {0, -3, false}, {-2, -2, true}, {5, 5, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsTodoMaskClick(press, {press.x + c.dx, press.y + c.dy}), c.click)
        << c.dx << "," << c.dy;
  }
}

// The new row takes the item's |top_at|, so it stays in the same group of topped or untopped rows,
// and the sort value plus one: 5 gives 6, -1 gives 0. With |in_front| it takes the item's own
// value, 5. The largest value stays as it is, since adding one would overflow.
TEST(TodoPlacementTest, NewRowAfterAnItem) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    int64_t top_at, sort;
    bool in_front;
    int64_t new_sort;
  };
  const std::vector<Case> cases = {
      {0, 5, false, 6},
      {0, 5, true, 5},
      {77, -1, false, 0},
      {0, kMax, false, kMax},
      {3'000'000'000'000, 4'000'000'000'000, false, 4'000'000'000'001}};
  for (const Case& c : cases) {
    const NewTodoRowValues v = NewTodoRowAfter(c.top_at, c.sort, c.in_front);
    EXPECT_EQ(v.top_at, c.top_at);
    EXPECT_EQ(v.reserved, 0);
    EXPECT_EQ(v.sort, c.new_sort) << c.sort << " " << c.in_front;
  }
}

// Row 4 of the six carries no item data and stands for a row that is not a to-do item.
TEST(TodoRenumberTest, StopsAtTheFirstRowThatIsNoItem) {
  ItemsTreeView tree;
  auto* group_node = new ui::MultiSelectTreeNode;
  tree.GetRootNode()->AddChildNode(group_node);
  ui::MultiSelectTreeNode& group = *group_node;
  for (int i = 0; i < 6; ++i) {
    auto* row = new ui::MultiSelectTreeNode;
    if (i != 4) row->SetUserDataBase(new TodoItemNodeBindData);
    group.AddChildNode(row);
  }
  std::vector<int> numbers;
  // Starts at row 1 with number 2, so rows 1, 2 and 3 get 2, 3 and 4. The callback returns false
  // for row 4, which ends the walk: that row is not counted and row 5 is not visited, hence a
  // count of 3.
  const int count = RenumberTodoRows(&group, 1, 2, [&](ui::MultiSelectTreeNode* row, int n) {
    auto* b = dynamic_cast<TodoItemNodeBindData*>(row->GetUserDataBase());
    if (!b) return false;
    b->row_number = n;
    numbers.push_back(n);
    return true;
  });
  EXPECT_EQ(count, 3);
  EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4}));
  // A start past the last row, or no parent at all, gives 0 even with a callback that accepts
  // every row.
  EXPECT_EQ(RenumberTodoRows(&group, 9, 1, [](ui::MultiSelectTreeNode*, int) { return true; }), 0);
  EXPECT_EQ(RenumberTodoRows(nullptr, 0, 1, [](ui::MultiSelectTreeNode*, int) { return true; }), 0);
}

// The target holds what was known when the menu opened: the note, the item and the editor's
// selection, here 2 to 5, which the picture choice must pass on.
TEST_F(TodoRowBehavioursTest, DoneItemMenu) {
  const TodoItemMenuTarget target{Note(u"n1"), User(u"i1"), {2, 5}};
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "undo done todo_note:i1"},
      {1, "undo done todo_note:i1"},
      {2, "copy text editor todo_note:i1"},
      {3, "insert image 2,5"},
      {4, "remove asking todo_note:i1"},
      {5, "remove done todo_note user:n1"},
      {6, "hotkeys"},
      {7, "settings"},
  };
  for (const auto& [choice, action] : cases) {
    events_.clear();
    // A valid choice closes the menu, looks the row up again and only then acts. The lookup
    // matters because the row may have gone while the menu was open.
    OnDoneTodoItemMenuChoice(host_, choice, target);
    EXPECT_EQ(events_, (std::vector<std::string>{"close menu", "find i1", action})) << choice;
  }
  events_.clear();
  // 8 is one past the last choice: the menu is still closed and the row looked up, but no
  // operation follows.
  OnDoneTodoItemMenuChoice(host_, 8, target);
  EXPECT_EQ(events_, (std::vector<std::string>{"close menu", "find i1"}));
}

// The choice numbers are the contract between the menu and its handler; a changed order in one of
// them shows up here as the wrong action.
TEST_F(TodoRowBehavioursTest, UndoneItemMenu) {
  const TodoItemMenuTarget target{Note(u"n1"), User(u"i1"), {-1, -1}};
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "top todo_note:i1"},
      {1, "complete todo_note:i1"},
      {2, "abandon todo_note:i1"},
      {3, "copy text editor todo_note:i1"},
      {4, "repeat todo_note:i1"},
      {5, "remind todo_note:i1"},
      {6, "sort"},
      {7, "remove asking todo_note:i1"},
      {8, "priority ui todo_note:i1"},
      {9, "priority nui todo_note:i1"},
      {10, "priority uni todo_note:i1"},
      {11, "priority nuni todo_note:i1"},
      {12, "new item"},
      {13, "assign todo_note:i1"},
      {14, "insert image -1,-1"},
      {15, "remove done todo_note user:n1"},
      {16, "hotkeys"},
      {17, "settings"},
  };
  for (const auto& [choice, action] : cases) {
    events_.clear();
    // Takes the focus away before each choice. Otherwise the focus left on the row by the previous
    // choice would satisfy the check below.
    row_->SetFocus();
    window_->SetFocus(nullptr);
    OnUndoneTodoItemMenuChoice(host_, choice, target);
    EXPECT_EQ(events_, (std::vector<std::string>{"close menu", "find i1", action})) << choice;
    // Every choice but the picture moves the focus to the row.
    EXPECT_EQ(window_->GetFocus() == row_, choice != kUndoneItemInsertImage) << choice;
  }
}

TEST_F(TodoRowBehavioursTest, SeveralItemsBlankAndMoveMenus) {
  const std::vector<ItemIdInfoType> items = {User(u"a"), User(u"b")};
  struct Case {
    std::string name;
    // The lambdas capture |items| and |inbox| by reference, so they may only run while this test's
    // locals exist.
    std::function<void()> run;
    std::vector<std::string> events;
  };
  // A virtual list has a key in place of a note id, and its event text reads "list inbox ".
  NoteIdInfoExType inbox;
  inbox.is_virtual = true;
  inbox.virtual_note.virtual_key = u"inbox";
  const std::vector<Case> cases = {
      {"top",
       [&] { OnTodoItemsMenuChoice(host_, 0, Note(u"n1"), items); },
       {"close menu", "focus list", "top items todo_note:a,todo_note:b"}},
      {"delete",
       [&] { OnTodoItemsMenuChoice(host_, 1, Note(u"n1"), items); },
       {"close menu", "focus list", "remove items asking todo_note:a,todo_note:b"}},
      {"move",
       [&] { OnTodoItemsMoveChoice(host_, Note(u"n1"), inbox, items); },
       {"focus list", "move 2 to list inbox "}},
      {"move from another note",
       [&] { OnTodoItemsMoveChoice(host_, Note(u"n2"), Note(u"n3"), items); },
       {"move 2 to todo_note user:n3"}},
      {"blank new", [&] { OnTodoNoteBlankMenuChoice(host_, 0, Note(u"n1")); }, {"new item"}},
      {"blank sort", [&] { OnTodoNoteBlankMenuChoice(host_, 1, Note(u"n1")); }, {"sort"}},
      {"blank done",
       [&] { OnTodoNoteBlankMenuChoice(host_, 2, Note(u"n1")); },
       {"remove done todo_note user:n1"}},
      {"blank hotkeys", [&] { OnTodoNoteBlankMenuChoice(host_, 3, Note(u"n1")); }, {"hotkeys"}},
      {"blank settings", [&] { OnTodoNoteBlankMenuChoice(host_, 4, Note(u"n1")); }, {"settings"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    c.run();
    EXPECT_EQ(events_, c.events) << c.name;
  }
}

TEST_F(TodoRowBehavioursTest, StaleChoicesAreIgnored) {
  // The window now shows n2 while the choices below were made for n1. The choices are numbers that
  // delete items when the note matches, so an empty list means they were dropped before the first
  // step.
  host_.shown = Note(u"n2");
  const TodoItemMenuTarget target{Note(u"n1"), User(u"i1"), {-1, -1}};
  OnDoneTodoItemMenuChoice(host_, 4, target);
  OnUndoneTodoItemMenuChoice(host_, 7, target);
  OnTodoItemsMenuChoice(host_, 1, Note(u"n1"), {User(u"i1")});
  OnTodoNoteBlankMenuChoice(host_, 2, Note(u"n1"));
  EXPECT_TRUE(events_.empty());

  // The note still shows but the row is gone.
  host_.shown = Note(u"n1");
  // With the note shown but no row found, the menu is closed and the lookup made, but the removal
  // is not asked for, although the item's id is known.
  host_.row = nullptr;
  OnUndoneTodoItemMenuChoice(host_, 7, target);
  EXPECT_EQ(events_, (std::vector<std::string>{"close menu", "find i1"}));
}

// The row here is found but has no editor to copy from. The user gets a tip, and no "copy text"
// event follows.
TEST_F(TodoRowBehavioursTest, CopyWithoutTheRowsEditorShowsTheReadFailure) {
  auto* bare = new ui::MultiSelectTreeNode;
  window_->GetRoot()->Add(bare);
  host_.row = bare;
  OnUndoneTodoItemMenuChoice(host_, kUndoneItemCopy, {Note(u"n1"), User(u"i1"), {-1, -1}});
  EXPECT_EQ(events_, (std::vector<std::string>{"close menu", "find i1", "tip 获取数据失败"}));
}

}  // namespace
}  // namespace zettrapad::test
