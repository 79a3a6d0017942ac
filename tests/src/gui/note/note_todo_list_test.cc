/*
 * Drives a to-do note's window as a user would and compares the rows on screen with what SQL reads
 * back from the database. A test seeds items and settings first, opens the form, then acts through
 * keys, clicks, focus changes or direct calls. RunUi() lets posted work finish, Advance() moves
 * the clock past delays, and PaintNow() comes before positions are read, so leaving one out makes
 * a check read a state that is not there yet. Group 0 is the header shown on the done list, group
 * 1 holds open items and group 2 finished ones. The form, the fake backend and several
 * process-wide settings are shared state, and openers swapped in for a test are put back at its
 * end.
 */
#include "src/gui/note/note_todo_list.h"

#include <gtest/gtest.h>

#include "tests/src/gui/note/note_todo_list_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(NoteTodoListTest, TwoGroupsWithLineNumbersOnlyInTheFirst) {
  StoreItem(u"a", 1);
  StoreItem(u"b", 2);
  StoreItem(u"c", 3, true);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Group(0)->IsVisibleFlag());
  // A row reads as its line number followed by its text: StoreItem(u"a", 1) gives the content
  // "text a", shown first, hence "1.text a". A row that shows no number reads "-" in that place,
  // as the finished row does below.
  EXPECT_EQ(Rows(1), (std::vector<std::string>{"1.text a", "2.text b"}));
  EXPECT_TRUE(Group(2)->IsVisibleFlag());
  EXPECT_EQ(Rows(2), (std::vector<std::string>{"-text c"}));
  EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(Row(2, 0)->FindSubControl(u"cb_complete"))->IsChecked());
  EXPECT_TRUE(Tree()->IsVisible());
  EXPECT_FALSE(form_->FindControl(u"lce_double_click_to_new_for_todo_note")->IsVisible());
}

TEST_F(NoteTodoListTest, RowsAreReusedAndSurplusRowsHidden) {
  StoreItem(u"a", 1);
  StoreItem(u"b", 2);
  StoreItem(u"c", 3);
  ASSERT_NE(Open(), nullptr);
  // Kept from before the reload, so that comparing pointers afterwards tells a reused row from a
  // rebuilt one with the same text.
  ui::MultiSelectTreeNode* first = Row(1, 0);
  Exec("DELETE FROM user_todo_items WHERE local_item_id='b'");
  form_->GetTodoRows()->Load();
  EXPECT_EQ(Row(1, 0), first);
  // Two items are left but three nodes: the spare row stays a child, hidden and with its user data
  // cleared. Code that walks a group's children must therefore test visibility or the binding, and
  // not take the child count for the number of items.
  EXPECT_EQ(Group(1)->GetChildNodeCount(), 3);
  EXPECT_EQ(Rows(1), (std::vector<std::string>{"1.text a", "2.text c"}));
  EXPECT_EQ(Row(1, 2)->GetUserDataBase(), nullptr);
}

// A note of 10,000 items: rows are made for a window of them around what
// the list shows, the scroll range is the whole list's, and the window
// follows the list to its end and back, numbers and texts its items'.
TEST_F(NoteTodoListTest, ALongListMakesRowsForWhatItShows) {
  constexpr int kItems = 10'000;
  // One transaction around all the inserts; committing 10,000 of them one by one would be much
  // slower.
  Exec("BEGIN");
  // Ids count from 0 and line numbers from 1, so item iN shows as number N + 1: "i0" is row 1 and
  // "i9999" is row 10000. The checks below rely on this offset.
  for (int i = 0; i < kItems; ++i) StoreItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), i + 1);
  Exec("COMMIT");
  ASSERT_NE(Open(), nullptr);
  ItemsTreeView* tree = Tree();
  // The rows in view, as "number:text", in order.
  const auto shown = [&] {
    std::vector<std::string> out;
    const ui::UiRect view = tree->GetPos();
    ui::MultiSelectTreeNode* group = Group(1);
    for (int r = 0; r < group->GetChildNodeCount(); ++r) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(r);
      const ui::UiRect rect = row->GetPosWithScrollOffset();
      // A row partly in view counts as shown; one that merely touches an edge of the list from
      // outside does not. Hidden spare rows are skipped first, since their rectangles mean nothing
      // here.
      if (!row->IsVisibleFlag() || rect.bottom <= view.top || rect.top >= view.bottom) continue;
      auto* number = dynamic_cast<ui::Label*>(row->FindSubControl(u"label_line_num"));
      out.push_back(Text(number->GetText()) + Text(Editor(row)->GetText()));
    }
    return out;
  };
  // The order matters: the scroll moves the view, RunUi() lets the list react to it, and the paint
  // lays out the rows now held. Reading rows straight after SetScrollPos() could find those of the
  // old window.
  const auto scroll_to = [&](int y) {
    tree->SetScrollPos(ui::UiSize{0, y});
    RunUi();
    form_->PaintNow();
  };
  // Counts the rows made, not the rows in view. The bounds are loose on purpose of being
  // independent of font and window height: well above a handful, yet far below the 10,000 items.
  const size_t made = Rows(1).size();
  EXPECT_GT(made, 20u);
  EXPECT_LT(made, 200u);
  std::vector<std::string> view = shown();
  ASSERT_FALSE(view.empty());
  EXPECT_EQ(view.front(), "1.text i0");
  // The range holds every item, at some 15 pixels or more each.
  EXPECT_GT(tree->GetScrollRange().cy, kItems * 15);

  scroll_to(tree->GetScrollRange().cy);
  view = shown();
  ASSERT_FALSE(view.empty());
  EXPECT_EQ(view.back(), "10000.text i9999");
  // Both values are read after the scroll, so the check still holds if laying out the last rows
  // changed the range that scroll_to() was given.
  EXPECT_EQ(tree->GetScrollPos().cy, tree->GetScrollRange().cy);
  EXPECT_LT(Group(1)->GetChildNodeCount(), 200);

  // Halfway, by the bar: the rows shown are consecutive items from about
  // the middle.
  scroll_to(tree->GetScrollRange().cy / 2);
  view = shown();
  ASSERT_GT(view.size(), 2u);
  // atoi stops at the dot, so "5000.text i4999" gives 5000. The middle is accepted anywhere
  // between 4000 and 6000, because the bar's position maps to an item only roughly. The loop then
  // wants each following row to be one higher, with the text of item number - 1, which would catch
  // a gap, a repeat or a number on the wrong text.
  const int number = std::atoi(view.front().c_str());
  EXPECT_GT(number, kItems * 4 / 10) << view.front();
  EXPECT_LT(number, kItems * 6 / 10) << view.front();
  for (size_t k = 0; k < view.size(); ++k) {
    const std::string n = std::to_string(number + static_cast<int>(k));
    EXPECT_EQ(view[k], n + ".text i" + std::to_string(number + static_cast<int>(k) - 1));
  }

  scroll_to(0);
  view = shown();
  ASSERT_FALSE(view.empty());
  EXPECT_EQ(view.front(), "1.text i0");
  EXPECT_LT(Group(1)->GetChildNodeCount(), 200);

  // A new item from the top of the list goes after the last one, where
  // the list shows it.
  GlobalConfig::GetInstance().create_todo_item_in_front_onoff = u"off";
  form_->GetTodoRows()->CreateTodoItem();
  RunUi();
  form_->PaintNow();
  // It is scrolled into view once laid out.
  Advance(100);
  form_->PaintNow();
  ui::MultiSelectTreeNode* new_row = nullptr;
  // The new row is found by its binding, since its child index says nothing about its place in the
  // whole list: the group holds a window of rows, and a spare row among them may have no binding.
  for (int r = 0; r < Group(1)->GetChildNodeCount(); ++r) {
    const auto* bind = BindingOf<TodoItemNodeBindData>(Row(1, r));
    if (bind && bind->is_new) new_row = Row(1, r);
  }
  ASSERT_NE(new_row, nullptr);
  // The number counts through the whole list, 10,000 + 1 = 10001, however few rows the group
  // holds. The row just before it in the group must be the last stored item, i9999.
  EXPECT_EQ(BindingOf<TodoItemNodeBindData>(new_row)->row_number, kItems + 1);
  const auto* before =
      BindingOf<TodoItemNodeBindData>(Row(1, Group(1)->GetChildNodeIndex(new_row) - 1));
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(Text(before->item_id.local_item_id), "i9999");
  const ui::UiRect made_at = new_row->GetPosWithScrollOffset();
  // Tests a point one pixel inside the top left corner and one just inside the bottom, so that the
  // full height of the row has to be in view and not merely its upper edge.
  EXPECT_TRUE(tree->GetPos().IsPointIn({made_at.left + 1, made_at.top + 1}));
  EXPECT_TRUE(tree->GetPos().IsPointIn({made_at.left + 1, made_at.bottom - 1}));
}

TEST_F(NoteTodoListTest, SettingsShapeTheList) {
  struct Case {
    std::string name;
    bool arrange, numbers, items, done_item;
    bool tree, add_row, done_group;
    std::string first_row;
  };
  // The flags read: arrange, numbers, items, done_item, then the expected tree, add_row,
  // done_group. The done group needs both a finished item and the arrange setting: "not arranged"
  // stores the finished item too, yet the group stays hidden. With no items at all the tree gives
  // way to the add row, so that case has no first row to compare.
  const std::vector<Case> cases = {
      {"empty note", true, true, false, false, false, true, false, ""},
      {"arranged", true, true, true, true, true, false, true, "1.text a"},
      {"not arranged", false, true, true, true, true, false, false, "1.text a"},
      {"no numbers", true, false, true, false, true, false, true, "-text a"},
  };
  for (const Case& c : cases) {
    Exec("DELETE FROM user_todo_items");
    if (c.items) StoreItem(u"a", 1);
    if (c.done_item) StoreItem(u"d", 2, true);
    SetSettings(c.arrange, c.numbers);
    // The window is opened once, by the first case, and later cases reach it through Load(). The
    // same form thus goes from empty to filled and through each change of settings, which a fresh
    // window per case would not exercise.
    if (!form_) {
      ASSERT_NE(Open(), nullptr);
    }
    form_->GetTodoRows()->Load();
    EXPECT_EQ(Tree()->IsVisibleFlag(), c.tree) << c.name;
    EXPECT_EQ(form_->FindControl(u"lce_double_click_to_new_for_todo_note")->IsVisibleFlag(),
              c.add_row)
        << c.name;
    if (c.tree) {
      EXPECT_EQ(Group(2)->IsVisibleFlag(), c.done_group) << c.name;
      const std::vector<std::string> rows = Rows(1);
      ASSERT_FALSE(rows.empty()) << c.name << " " << Group(1)->GetChildNodeCount();
      EXPECT_EQ(rows.front(), c.first_row) << c.name;
    }
  }
}

TEST_F(NoteTodoListTest, EnterChainsNewItemsAndEachIsCreated) {
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  auto* first = Row(1, 0);
  form_->GetTodoRows()->EnterEdit(first, false, {});
  RunUi();
  // Enter in a saved row opens an empty new row below it and moves the focus there: one stored
  // item plus one new row makes two children.
  Key(VK_RETURN);
  ASSERT_EQ(Group(1)->GetChildNodeCount(), 2);
  auto* fresh = Row(1, 1);
  EXPECT_TRUE(BindingOf<TodoItemNodeBindData>(fresh)->is_new);
  EXPECT_TRUE(Editor(fresh)->IsFocused());
  Type(u"xy");
  // Enter in a new row that has text does two things: it creates the item, and it opens the next
  // empty row. That leaves "a", the typed item and a new row, three children for two stored items.
  Key(VK_RETURN);
  RunUi();
  // The typed row is an item now and an empty row follows it.
  EXPECT_EQ(StoredTexts().size(), 2u);
  EXPECT_FALSE(BindingOf<TodoItemNodeBindData>(Row(1, 1))->is_new);
  ASSERT_EQ(Group(1)->GetChildNodeCount(), 3);
  EXPECT_TRUE(BindingOf<TodoItemNodeBindData>(Row(1, 2))->is_new);
  // Enter in the empty row does nothing; Backspace takes it away unsaved.
  Key(VK_RETURN);
  EXPECT_EQ(Group(1)->GetChildNodeCount(), 3);
  Key(VK_BACK);
  RunUi();
  EXPECT_EQ(Group(1)->GetChildNodeCount(), 2);
  EXPECT_EQ(StoredTexts().size(), 2u);
}

TEST_F(NoteTodoListTest, AnEditIsStoredOnlyWhenChangedAndJournalledMeanwhile) {
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  auto* row = Row(1, 0);
  form_->GetTodoRows()->EnterEdit(row, false, {});
  RunUi();
  // Leaving without a change writes nothing.
  const std::vector<std::string> before = StoredTexts();
  // Moving the focus to the title is what makes a row save itself; the tests here use it wherever
  // a row has to be left.
  form_->FocusTitleLabel();
  RunUi();
  EXPECT_EQ(StoredTexts(), before);

  form_->GetTodoRows()->EnterEdit(row, false, {});
  RunUi();
  Type(u"!");
  // The journal is written a while after typing, not on each key, so the clock has to pass that
  // delay. The row still has the focus, so the item itself is not stored yet and the journal is
  // the one copy of the change in the database. Its key ends in the item's id, here "a".
  Advance(600);
  EXPECT_EQ(Raw("SELECT type FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%'"),
            (std::vector<std::string>{"todo_item_edit_journal:a"}));
  form_->FocusTitleLabel();
  RunUi();
  // Once the row is left, the text is in the item and the journal entry is gone. An entry that
  // stayed would be applied again the next time the row is filled.
  EXPECT_NE(StoredTexts(), before);
  EXPECT_TRUE(
      Raw("SELECT type FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%'").empty());
}

TEST_F(NoteTodoListTest, AJournalLeftBehindIsStoredWhenTheRowIsFilled) {
  StoreItem(u"a", 1);
  // Written before the window opens, as if an earlier run had ended in the middle of an edit. The
  // item still says "text a"; filling its row must show "kept" instead and also write that into
  // the item, which the read through GetTodoItemData() proves.
  ASSERT_TRUE(WriteTodoItemEditJournal(User(u"a"), TodoTextContent(u"kept")));
  ASSERT_NE(Open(), nullptr);
  RunUi();
  EXPECT_EQ(Rows(1), (std::vector<std::string>{"1.kept"}));
  TodoItemData::ItemCommonExData item;
  ASSERT_TRUE(GetTodoItemData(User(u"a"), &item));
  EXPECT_NE(Text(item.content).find("kept"), std::string::npos);
}

TEST_F(NoteTodoListTest, ANewRowIsJournalledFromItsTypingUntilItsItemIsMade) {
  const auto journals = [this] {
    return Raw("SELECT value FROM misc_string WHERE type LIKE 'new_todo_row_edit_journal:%'");
  };
  ASSERT_NE(Open(), nullptr);
  form_->GetTodoRows()->CreateTodoItem();
  RunUi();
  Type(u"xy");
  Advance(600);
  const std::vector<std::string> typed = journals();
  // There is one journal entry for the typing and still no item: until the row is left, its text
  // lives in the journal alone.
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_NE(typed[0].find("xy"), std::string::npos);
  EXPECT_TRUE(StoredTexts().empty());
  // Made into its item when left: the journal goes with the answer.
  form_->FocusTitleLabel();
  RunUi();
  ASSERT_EQ(StoredTexts().size(), 1u);
  EXPECT_TRUE(journals().empty());

  // A row emptied and taken away by Backspace leaves no journal to make.
  form_->GetTodoRows()->CreateTodoItem();
  RunUi();
  Type(u"z");
  Advance(600);
  ASSERT_EQ(journals().size(), 1u);
  // The first Backspace deletes the "z", the second removes the row, which is empty by then. The
  // clock is moved on afterwards so that a delayed journal write, had one survived the row, would
  // have run before the check.
  Key(VK_BACK);
  Key(VK_BACK);
  Advance(600);
  EXPECT_TRUE(journals().empty());
  EXPECT_EQ(StoredTexts().size(), 1u);
}

// A close takes no focus from the row by itself.
TEST_F(NoteTodoListTest, ARowBeingTypedIsStoredWhenItsWindowCloses) {
  for (const bool fresh : {true, false}) {
    SCOPED_TRACE(fresh ? "a new row" : "a saved row");
    Exec("DELETE FROM user_todo_items");
    // The stored item is there in both rounds, so the new row is typed next to a saved one and the
    // saved row has something to edit.
    StoreItem(u"a", 1);
    ASSERT_NE(Open(), nullptr);
    if (fresh) {
      form_->GetTodoRows()->CreateTodoItem();
    } else {
      form_->GetTodoRows()->EnterEdit(Row(1, 0), false, {});
    }
    RunUi();
    Type(u"typed");
    NoteFormManager::GetInstance().CloseNoteForm(form_->GetWindowKey());
    // The closed form must not be used again, so the pointer is dropped before the UI runs; the
    // next round opens a new window.
    form_ = nullptr;
    RunUi();
    std::vector<std::string> stored;
    for (const std::string& body : Raw("SELECT body FROM user_todo_items")) {
      if (body.find("typed") != std::string::npos) stored.push_back(body);
    }
    // Exactly one body holds the typing: none would mean the close lost it, two that it was saved
    // both by the close and by a later loss of focus.
    EXPECT_EQ(stored.size(), 1u);
  }
}

// The note's deletion on the account's other computer comes down while a
// saved row holds typing not yet saved: leaving the row keeps the typing in
// the bin once, nothing left in the journal.
TEST_F(NoteTodoListTest, TypingIntoARowOfANoteDeletedElsewhereMeanwhileIsKeptInTheBin) {
  // Emptied first so that the count of one below speaks of this test's row alone.
  Exec("DELETE FROM recycles_v1");
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  form_->GetTodoRows()->EnterEdit(Row(1, 0), false, {});
  RunUi();
  Type(u"typed");
  // The marks go straight into the tables, behind the open window's back, so the row keeps its
  // focus and typing and finds out about the deletion only when it tries to save.
  Exec("UPDATE user_todo_notes SET delete_at=1800000000000001 WHERE local_note_id='t1'");
  Exec("UPDATE user_todo_items SET delete_at=1800000000000001 WHERE local_note_id='t1'");
  form_->FocusTitleLabel();
  RunUi();
  const std::vector<std::string> binned = Raw("SELECT object_details FROM recycles_v1");
  ASSERT_EQ(binned.size(), 1u) << testing::PrintToString(binned);
  EXPECT_NE(binned[0].find("typed"), std::string::npos) << binned[0];
  EXPECT_TRUE(
      Raw("SELECT type FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%'").empty());
}

TEST_F(NoteTodoListTest, ANewRowsJournalIsMadeIntoItsItemOnceAtTheNextStart) {
  // What the database holds for item n1 when the journals are replayed: nothing, an item with the
  // journal's text, or an item with other text.
  enum class Before { kNoItem, kMadeWithTheText, kMadeThenTypedOn };
  struct Case {
    const char* name;
    Before before;
    std::u16string note;   // the note the row was typed in
    std::u16string value;  // empty: a journal of the row's text
    std::vector<std::string> items;
    const char* item_journal;  // what the item's own journal holds after
  };
  // The journal says "kept" unless the case gives a raw value. With no item, one is made from it.
  // An item that already has that text stays single. An item that says "old" is not overwritten:
  // the text moves to the item's own edit journal, to be taken up when its row is filled. When the
  // note does not exist or the value cannot be parsed, nothing is made. In each case the new-row
  // journal itself is gone afterwards.
  const Case cases[] = {
      {"no item yet", Before::kNoItem, u"t1", u"", {"kept"}, ""},
      {"made already with the text", Before::kMadeWithTheText, u"t1", u"", {"kept"}, ""},
      {"made, then typed on", Before::kMadeThenTypedOn, u"t1", u"", {"old"}, "kept"},
      {"its note gone", Before::kNoItem, u"gone", u"", {}, ""},
      {"unreadable", Before::kNoItem, u"t1", u"1\nuser\n\nt1\n", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("DELETE FROM user_todo_items");
    Exec("DELETE FROM misc_string");
    if (c.before != Before::kNoItem) {
      UserTodoItemRecord item = UserItem(u"n1", u"t1", 1);
      item.content = TextContent(c.before == Before::kMadeWithTheText ? u"kept" : u"old");
      Store(item);
    }
    NoteIdInfoExType note;
    note.note = UserId(u"todo_note", c.note);
    // The two numbers are the row's top_at and sort; the 7 is chosen to differ from the 1 of the
    // item stored above, so the sort column later tells which of the two the item came from.
    NewTodoRowEdit edit = NewTodoRowEditOf(note, 0, 7);
    edit.content = TextContent(u"kept");
    // The key carries the id the item is to have, n1, the same as the item stored above. That is
    // how a replay can recognise an item that was already made, and so not make it twice.
    ASSERT_TRUE(Db().PutMiscString(NewTodoRowEditJournalKey(User(u"n1")),
                                   c.value.empty() ? FormatNewTodoRowEdit(edit) : c.value));
    // The callback has to come for each case, including those that make nothing, since a caller
    // may be waiting for it.
    bool done = false;
    ReplayNewTodoRowEditJournals([&] { done = true; });
    RunUi();
    EXPECT_TRUE(done);
    std::vector<std::string> items;
    for (const std::string& json : Raw("SELECT body FROM user_todo_items")) {
      // Reduces a body to the word that matters. A body with neither word is kept whole, so that a
      // failure prints what was really stored.
      items.push_back(json.find("kept") != std::string::npos  ? "kept"
                      : json.find("old") != std::string::npos ? "old"
                                                              : json);
    }
    EXPECT_EQ(items, c.items);
    if (!c.items.empty()) {
      // 7 comes from the journal, for an item made by the replay; 1 was stored beforehand and must
      // survive the replay unchanged.
      EXPECT_EQ(Raw("SELECT sort FROM user_todo_items"),
                (std::vector<std::string>{c.before == Before::kNoItem ? "7" : "1"}));
    }
    const std::vector<std::string> item_journal =
        Raw("SELECT value FROM misc_string WHERE type='todo_item_edit_journal:n1'");
    // An empty expectation means that no item journal may exist at all: find("") succeeds at 0 in
    // any string, so the left side would be true for an entry of whatever content, while the right
    // side is false.
    EXPECT_EQ(!item_journal.empty() && item_journal[0].find(c.item_journal) != std::string::npos,
              *c.item_journal != '\0');
    EXPECT_TRUE(
        Raw("SELECT type FROM misc_string WHERE type LIKE 'new_todo_row_edit_journal:%'").empty());
    // Once: a second start makes nothing more.
    ReplayNewTodoRowEditJournals();
    RunUi();
    EXPECT_EQ(Raw("SELECT body FROM user_todo_items").size(), c.items.size());
  }
}

TEST_F(NoteTodoListTest, ANewRowsJournalReadsBackWhatWasWritten) {
  struct Case {
    const char* name;
    bool team;
    bool is_virtual;
  };
  for (const Case& c : {Case{"a personal note", false, false}, Case{"the inbox", false, true},
                        Case{"a team note", true, false}}) {
    SCOPED_TRACE(c.name);
    NoteIdInfoExType note;
    note.is_virtual = c.is_virtual;
    if (c.is_virtual) {
      // A virtual note is known by its type and key instead of an id, so the local note id is
      // expected to read back empty for it, as it is for a team note, which has a team id and a
      // remote id.
      note.virtual_note.note_type = gAppConstants->note_type_todo;
      note.virtual_note.virtual_key = gAppConstants->virtual_key_todo_box;
    } else if (c.team) {
      note.note = TeamId(u"todo_note", u"team1", u"r1");
    } else {
      note.note = UserId(u"todo_note", u"t1");
    }
    NewTodoRowEdit edit = NewTodoRowEditOf(note, 12, -3);
    // Line breaks in the content are its own.
    edit.content = TextContent(u"a\\nb") + u"\n";
    NewTodoRowEdit read;
    ASSERT_TRUE(ParseNewTodoRowEdit(FormatNewTodoRowEdit(edit), &read));
    EXPECT_EQ(read.is_team, c.team);
    EXPECT_EQ(Text(read.team_id), c.team ? "team1" : "");
    EXPECT_EQ(Text(read.remote_note_id), c.team ? "r1" : "");
    EXPECT_EQ(Text(read.local_note_id), c.team || c.is_virtual ? "" : "t1");
    EXPECT_EQ(read.top_at, 12);
    EXPECT_EQ(read.sort, -3);
    EXPECT_EQ(read.content, edit.content);
  }
  NewTodoRowEdit read;
  // Each value breaks one thing: nothing at all; the text ends after the first number; the first
  // line is 2 instead of 1; a letter stands where a number belongs; a team row has no ids.
  for (const std::u16string bad : {u"", u"1\nuser\n\nt1\n\n0\n", u"2\nuser\n\nt1\n\n0\n0\n{}",
                                   u"1\nuser\n\nt1\n\nx\n0\n{}", u"1\nteam\n\n\n\n0\n0\n{}"}) {
    EXPECT_FALSE(ParseNewTodoRowEdit(bad, &read)) << Text(bad);
  }
}

TEST_F(NoteTodoListTest, CheckBoxCompletesAndReopensThroughTheActions) {
  StoreItem(u"a", 1);
  StoreItem(u"d", 2, true);
  ASSERT_NE(Open(), nullptr);
  // Stands in for the real actions and only logs the calls. Nothing is stored, so no refresh
  // reaches the list and the boxes show what the click handling alone does to them.
  struct Recorder : BusinessTodoItemActions {
    explicit Recorder(NoteForm* f, std::vector<std::string>* e)
        : BusinessTodoItemActions(f), events(e) {}
    void CompleteTodoItem(const ItemIdInfoExType& i, bool abandon) override {
      events->push_back((abandon ? "abandon " : "complete ") + Text(i.item.local_item_id));
    }
    void RunDoneItemOperation(const ItemIdInfoExType& i) override {
      events->push_back("undo " + Text(i.item.local_item_id));
    }
    std::vector<std::string>* events;
  } recorder(form_, &events_);
  form_->GetTodoRows()->SetActionsForTesting(&recorder);
  // Drops whatever opening the window may have logged, so the comparison below covers just the two
  // boxes.
  events_.clear();
  auto* open_box = dynamic_cast<ui::CheckBox*>(Row(1, 0)->FindSubControl(u"cb_complete"));
  auto* done_box = dynamic_cast<ui::CheckBox*>(Row(2, 0)->FindSubControl(u"cb_complete"));
  open_box->SetCheck(true, true);
  done_box->SetCheck(false, true);
  // The boxes wait for the data layer's refresh.
  EXPECT_FALSE(open_box->IsChecked());
  EXPECT_TRUE(done_box->IsChecked());
  EXPECT_EQ(events_, (std::vector<std::string>{"complete a", "undo d"}));
  // The recorder is a local object and the rows hold a pointer to it, so it is taken out before it
  // goes out of scope.
  form_->GetTodoRows()->SetActionsForTesting(nullptr);
}

TEST_F(NoteTodoListTest, CtrlClickOfAnEleventhRowDropsTheTopmost) {
  for (int i = 0; i < 11; ++i) StoreItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), i + 1);
  ASSERT_NE(Open(), nullptr);
  // The click handling reads the Ctrl state from the backend, so the key is held for all the
  // clicks and let go before the checks.
  backend_->SetKeyDown(VK_CONTROL, true);
  for (int i = 0; i < 11; ++i) Row(1, i)->SendEvent(ui::kEventClick);
  backend_->SetKeyDown(VK_CONTROL, false);
  // Ten rows can be selected at once. The eleventh click keeps the new row and drops row 0,
  // leaving rows 1 to 10.
  EXPECT_FALSE(Row(1, 0)->IsSelected());
  for (int i = 1; i < 11; ++i) EXPECT_TRUE(Row(1, i)->IsSelected()) << i;
}

// The rows of group 1 that wait to become items.
int NewRowsIn(ui::MultiSelectTreeNode* group) {
  int n = 0;
  for (int r = 0; r < group->GetChildNodeCount(); ++r) {
    ui::MultiSelectTreeNode* row = group->GetChildNode(r);
    const auto* bind = BindingOf<TodoItemNodeBindData>(row);
    // Spare rows are hidden or have no binding, so both are tested before is_new is read.
    if (row->IsVisibleFlag() && bind && bind->is_new) ++n;
  }
  return n;
}

TEST_F(NoteTodoListTest, TheAddRowTakesAClickThatMovedAtMostAPixelAfterAPause) {
  ASSERT_NE(Open(), nullptr);
  ui::Control* entry = form_->FindControl(u"lce_double_click_to_new_for_todo_note");
  ASSERT_TRUE(entry->IsVisible());
  // The events' own points count: the pointer may be elsewhere by the time
  // a busy program reads the release.
  struct Case {
    int dx, dy;
    bool pointer_moved_on;
    bool adds;
  };
  // Sends the point as a mouse message. SetCursorPos() sets where the pointer is now, which is
  // separate, so a case can let the two disagree.
  auto mouse_at = [&](int x, int y) {
    backend_->SendMessageTo(form_->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  };
  // A move of one pixel on both axes, (1, -1), still counts as a click; two pixels on either axis
  // is a drag and adds nothing. In the last case the pointer is already at (800, 700) when the
  // click is handled, but the messages said (200, 300) throughout, so the row is added.
  for (const Case& c : {Case{0, 0, false, true}, Case{1, -1, false, true}, Case{2, 0, false, false},
                        Case{0, -2, false, false}, Case{0, 0, true, true}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) +
                 (c.pointer_moved_on ? " moved on" : ""));
    backend_->SetCursorPos({200, 300});
    mouse_at(200, 300);
    form_->SendNotify(entry, ui::kEventMouseButtonDown);
    mouse_at(200 + c.dx, 300 + c.dy);
    backend_->SetCursorPos(c.pointer_moved_on ? ui::UiPoint{800, 700}
                                              : ui::UiPoint{200 + c.dx, 300 + c.dy});
    form_->SendNotify(entry, ui::kEventClick);
    // The second click of a double click adds no second row.
    form_->SendNotify(entry, ui::kEventClick);
    // One millisecond before the delay ends there must be no row, and at its end exactly one,
    // although two clicks were sent.
    Advance(NoteForm::kTodoEntryClickDelayMs - 1);
    EXPECT_EQ(NewRowsIn(Group(1)), 0);
    Advance(1);
    EXPECT_EQ(NewRowsIn(Group(1)), c.adds ? 1 : 0);
    if (c.adds) {
      // Backspace takes the empty row away and the add row comes back.
      Key(VK_BACK);
      RunUi();
      EXPECT_EQ(NewRowsIn(Group(1)), 0);
      EXPECT_TRUE(entry->IsVisible());
    }
  }
  // Rows were added and taken away in several cases, yet none of them became an item, because
  // nothing was typed.
  EXPECT_TRUE(StoredTexts().empty());
}

TEST_F(NoteTodoListTest, ADoubleClickOnTheBlankListAddsARowAtOnce) {
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  // A row's own double click edits the row.
  form_->OnTodoListDoubleClick(nullptr);
  ASSERT_EQ(Group(1)->GetChildNodeCount(), 2);
  EXPECT_TRUE(BindingOf<TodoItemNodeBindData>(Row(1, 1))->is_new);
  EXPECT_TRUE(Editor(Row(1, 1))->IsFocused());
}

TEST_F(NoteTodoListTest, ALockedNoteAsksToBeUnlockedBeforeANewItem) {
  // Set before the window opens, so that the form comes up with its mask over the list.
  Exec("UPDATE user_todo_notes SET privacy='on'");
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(form_->FindControl(u"box_private_mask")->IsVisible());
  form_->CreateTodoItem();
  // The tip asks the user to unlock first, and no row may appear behind the mask.
  EXPECT_EQ(Text(dynamic_cast<ui::Label*>(form_->FindControl(u"label_tip"))->GetText()),
            "请先解锁");
  EXPECT_EQ(NewRowsIn(Group(1)), 0);
}

TEST_F(NoteTodoListTest, TheBlankAreaMenuOpensWithTheSelectionCleared) {
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  std::vector<std::string> opened;
  int closed = 0;
  WindowOpeners openers;
  // Replaces the real menu: it logs the request and hands back a closer, which the form calls when
  // the menu has to go. Returning kShown tells the form that a menu is open, so it keeps that
  // closer.
  openers.ShowTodoItemMenu = [&](const TodoItemMenuRequest& r, std::function<void()>* closer) {
    opened.push_back(std::string(r.kind == TodoItemMenuRequest::Kind::kBlank ? "blank" : "item") +
                     " of " + Text(r.note.note.local_note_id) + (r.virtual_list ? " virtual" : ""));
    *closer = [&closed] { ++closed; };
    return TodoItemMenuResult::kShown;
  };
  SetWindowOpeners(openers);
  Row(1, 0)->SendEvent(ui::kEventClick);
  ASSERT_TRUE(Row(1, 0)->IsSelected());
  form_->SendNotify(Tree(), ui::kEventMouseMenu);
  EXPECT_FALSE(Row(1, 0)->IsSelected());
  // The add row has the same menu; the first one closes first.
  form_->SendNotify(form_->FindControl(u"lce_double_click_to_new_for_todo_note"),
                    ui::kEventMouseMenu);
  EXPECT_EQ(opened, (std::vector<std::string>{"blank of t1", "blank of t1"}));
  // Opening the second menu called the first one's closer; the second menu is still open, hence
  // one and not two.
  EXPECT_EQ(closed, 1);
  // The fake refers to locals of this test, so it must be removed before they are gone.
  SetWindowOpeners(WindowOpeners());
}

TEST_F(NoteTodoListTest, TheDoneGroupKeepsItsOpenStateAcrossReloads) {
  StoreItem(u"a", 1);
  StoreItem(u"d", 2, true);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Group(2)->IsExpand());
  // The group starts open, as asserted above, so the first click stores "off" and the second "on".
  // The order of the two values is fixed by that start.
  for (const char* stored : {"off", "on"}) {
    SCOPED_TRACE(stored);
    Group(2)->SendEvent(ui::kEventClick);
    std::u16string value;
    ASSERT_TRUE(Runtime::GetInstance().data_db().GetMiscTrigger(u"expand_done_todo_item", &value));
    EXPECT_EQ(Text(value), stored);
    // Load() must take the state from the stored value and not open the group again by itself.
    form_->GetTodoRows()->Load();
    EXPECT_EQ(Group(2)->IsExpand(), std::string(stored) == "on");
  }
}

TEST_F(NoteTodoListTest, TheDoneListShowsTheRangeLastChosen) {
  NoteIdInfoExType done;
  done.is_virtual = true;
  done.virtual_note.note_type = u"todo_note";
  done.virtual_note.virtual_key = u"done";
  CollectionIdInfoType all;
  all.is_personal_node = true;
  // The done list is a virtual note in a combined form, which Open() is not used for here; the
  // form is taken from the manager as the last one in its list and put into form_ so that the row
  // helpers work on it.
  NoteFormManager::GetInstance().CreateCombinedNoteForm(all, u"all", {done});
  RunUi();
  auto forms = NoteFormManager::GetInstance().GetForms();
  ASSERT_FALSE(forms.empty());
  form_ = dynamic_cast<NoteForm*>(forms.back());
  ASSERT_NE(form_, nullptr);
  auto header = [&] { return Text(Editor(Group(0))->GetText()); };
  auto dotted = [](const DateIdInfo& d) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%d.%d", d.year, d.month, d.day);
    return std::string(text);
  };
  ASSERT_TRUE(Group(0)->IsVisibleFlag());
  EXPECT_EQ(header(),
            dotted(form_->GetExportBeginDate()) + " ~ " + dotted(form_->GetExportEndDate()));
  // The range runs from the first second of one day to the last second of another, in local time.
  // The header drops the time of day and pads nothing: "2026.3.1", not "2026.03.01".
  form_->OnExportRangeChosen(MakeSecondsFromLocalTime(2026, 3, 1, 0, 0, 0),
                             MakeSecondsFromLocalTime(2026, 3, 5, 23, 59, 59));
  EXPECT_EQ(header(), "2026.3.1 ~ 2026.3.5");
}

// A press anywhere on the done list's header row, its range text included,
// reaches the row and opens the range menu.
TEST_F(NoteTodoListTest, APressOnTheDoneListsHeaderOpensTheRangeMenu) {
  NoteIdInfoExType done;
  done.is_virtual = true;
  done.virtual_note.note_type = u"todo_note";
  done.virtual_note.virtual_key = u"done";
  CollectionIdInfoType all;
  all.is_personal_node = true;
  NoteFormManager::GetInstance().CreateCombinedNoteForm(all, u"all", {done});
  RunUi();
  auto forms = NoteFormManager::GetInstance().GetForms();
  ASSERT_FALSE(forms.empty());
  form_ = dynamic_cast<NoteForm*>(forms.back());
  ASSERT_NE(form_, nullptr);
  int menus = 0;
  const DoneTodoDateMenuOpener kept = GetDoneTodoDateMenuOpener();
  SetDoneTodoDateMenuOpener([&](ui::UiPoint, int, std::function<void(int64_t, int64_t)>,
                                std::function<void()>, std::function<void()>) { ++menus; });
  // The rows need a layout before the header text has a rectangle that can be clicked.
  form_->PaintNow();
  const ui::UiRect text = Editor(Group(0))->GetPosWithScrollOffset();
  ASSERT_FALSE(text.IsEmpty());
  // A click through the backend at a point in the window goes through hit testing, so it lands on
  // the text editor inside the header. Sending the event to the row directly would skip the very
  // step in question.
  backend_->Click(form_->GetHWND(), text.left + 4, (text.top + text.bottom) / 2);
  RunUi();
  EXPECT_EQ(menus, 1);
  SetDoneTodoDateMenuOpener(kept);
}

TEST_F(NoteTodoListTest, HeaderAndGroupRowsFollowTheNotesLook) {
  StoreItem(u"a", 1);
  StoreItem(u"d", 2, true);
  ASSERT_NE(Open(), nullptr);
  // One picture to compare: the group row, the control in it, the control's state and the index of
  // the expected entry in the theme's element set.
  struct Mark {
    int row;
    const char16_t* name;
    ui::ControlStateType state;
    size_t element;
  };
  const Mark marks[] = {{0, u"control_date_mark", ui::kControlStateHot, 15},
                        {0, u"control_mark_download", ui::kControlStateNormal, 16},
                        {1, u"control_mark_expand", ui::kControlStateHot, 13},
                        {2, u"control_mark_collapse", ui::kControlStateNormal, 14},
                        {2, u"control_mark_done", ui::kControlStateNormal, 12}};
  // The second theme is applied to rows that already wear the first, so a picture or colour that
  // ApplyTheme() failed to replace would show up.
  for (const char* theme : {"theme3", "theme7"}) {
    SCOPED_TRACE(theme);
    Exec(std::string("UPDATE user_todo_notes SET theme='") + theme + "', custom_theme='off'");
    form_->ApplyTheme();
    TodoItemRowElementSet t;
    // The expected look is computed from the form's own scale and shown theme, so the test does
    // not depend on the screen's scaling.
    ASSERT_TRUE(GetTodoItemRowElements(form_->GetScalePercent(), form_->GetShownNoteTheme(), &t));
    for (const Mark& m : marks) {
      EXPECT_EQ(Group(m.row)->FindSubControl(m.name)->GetStateImage(m.state), t[m.element])
          << Text(m.name);
    }
    for (int g = 0; g < 3; ++g) {
      EXPECT_EQ(Group(g)->FindSubControl(u"control_mark")->GetBkColor(), t[22]) << g;
      EXPECT_EQ(Group(g)->GetStateColor(ui::kControlStateHot), t[8]) << g;
    }
  }
}

// The item rows' text, the header's and the groups' lie over the note's own
// background only while the theme is transparent, as the note's text does.
TEST_F(NoteTodoListTest, RowTextsAreTranslucentOnlyWhileTheThemeIs) {
  StoreItem(u"a", 1);
  StoreItem(u"d", 2, true);
  ASSERT_NE(Open(), nullptr);
  const auto translucent = [](ui::Box* row) {
    auto* edit = dynamic_cast<ui::TranslucentRichEdit*>(row->FindSubControl(u"re_content"));
    EXPECT_TRUE(edit);
    // The null test keeps a missing or different editor a plain failure instead of a crash.
    return edit && edit->IsTranslucent();
  };
  // Off, on, off again: the last round checks that rows which were translucent become opaque once
  // more.
  for (const bool transparent : {false, true, false}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    CacheTransparencySetting(transparent ? u"on" : u"off", 80);
    Exec("UPDATE user_todo_notes SET theme='theme3', custom_theme='off'");
    form_->ApplyTheme();
    RunUi();
    for (int g = 0; g < 3; ++g) EXPECT_EQ(translucent(Group(g)), transparent) << "group " << g;
    EXPECT_EQ(translucent(Row(1, 0)), transparent) << "open item";
    EXPECT_EQ(translucent(Row(2, 0)), transparent) << "done item";
  }
  // The setting is cached for the whole process, so it is reset for the tests that run after this
  // one.
  ResetTransparencyCacheForTesting();
}

TEST_F(NoteTodoListTest, TheRowHooksSaveCreateResumeAndCloseAsTheRowsDo) {
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  ui::EventArgs args;
  // A saved row's handler stores the changed text.
  form_->GetTodoRows()->EnterEdit(Row(1, 0), false, {});
  RunUi();
  const std::vector<std::string> before = StoredTexts();
  Type(u"!");
  // The handler is fetched and called by hand while the row still has the focus, so the change in
  // the stored text comes from the handler itself and not from a real loss of focus.
  ui::EventCallback saved = form_->MakeItemFocusLostHandler(Row(1, 0));
  ASSERT_TRUE(saved);
  saved(&args);
  RunUi();
  EXPECT_NE(StoredTexts(), before);
  // A new row's handler creates its item.
  form_->OnTodoListDoubleClick(nullptr);
  ASSERT_EQ(NewRowsIn(Group(1)), 1);
  Type(u"b");
  ui::EventCallback fresh =
      form_->MakeNewItemFocusLostHandler(Row(1, 1), form_->GetCurrentNoteRef().note_ex, false);
  ASSERT_TRUE(fresh);
  fresh(&args);
  RunUi();
  EXPECT_EQ(StoredTexts().size(), 2u);
  // The created row has stopped counting as new, so leaving it later cannot create the item a
  // second time.
  EXPECT_EQ(NewRowsIn(Group(1)), 0);
  // Back into editing with a selection.
  form_->FocusTitleLabel();
  RunUi();
  form_->ResumeItemEditing(Row(1, 0), CHARRANGE{0, 2});
  // A row at rest is covered by this mask; it has to be hidden for the editor below to be used.
  // The selection is then read back from the editor, 0 to 2, as it was passed in.
  EXPECT_FALSE(Row(1, 0)->FindSubControl(u"lce_active_mask_for_todo_item")->IsVisibleFlag());
  EXPECT_TRUE(Editor(Row(1, 0))->IsFocused());
  CHARRANGE selection{};
  Editor(Row(1, 0))->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  EXPECT_EQ(selection.cpMin, 0);
  EXPECT_EQ(selection.cpMax, 2);
  // The open item menu closes once.
  int closed = 0;
  WindowOpeners openers;
  openers.ShowTodoItemMenu = [&closed](const TodoItemMenuRequest&, std::function<void()>* closer) {
    *closer = [&closed] { ++closed; };
    return TodoItemMenuResult::kShown;
  };
  SetWindowOpeners(openers);
  form_->ShowTodoBlankMenu();
  form_->CloseOpenItemMenu();
  // The second call finds no menu open and must not run the closer again.
  form_->CloseOpenItemMenu();
  EXPECT_EQ(closed, 1);
  SetWindowOpeners(WindowOpeners());
}

TEST_F(NoteTodoListTest, AListReloadedBeforeTheCreationsAnswerStillChains) {
  StoreItem(u"a", 1);
  ASSERT_NE(Open(), nullptr);
  // Reloads the list after the item is created but before the row code gets its answer. The rows
  // are refilled in between, so the answer must find its row by the item and not count on the row
  // still being as it was left.
  manager_.after_create = [this] { form_->GetTodoRows()->Load(); };
  form_->GetTodoRows()->EnterEdit(Row(1, 0), false, {});
  RunUi();
  Key(VK_RETURN);
  Type(u"xy");
  Key(VK_RETURN);
  RunUi();
  manager_.after_create = nullptr;
  EXPECT_EQ(StoredTexts().size(), 2u);
  ASSERT_EQ(Group(1)->GetChildNodeCount(), 3);
  // The created row is a saved one whose check box works; a new row follows.
  EXPECT_FALSE(BindingOf<TodoItemNodeBindData>(Row(1, 1))->is_new);
  auto* check = dynamic_cast<ui::CheckBox*>(Row(1, 1)->FindSubControl(u"cb_complete"));
  // The row must not be stuck in the state of waiting for its item, where the box would be of no
  // use.
  EXPECT_TRUE(check->IsEnabled());
  EXPECT_TRUE(BindingOf<TodoItemNodeBindData>(Row(1, 2))->is_new);
  EXPECT_TRUE(Editor(Row(1, 2))->IsFocused());
}

// A refill over the rows it has puts text and look into an editor again only
// when what it would show differs, or the editor shows a picture; either way
// the rows show what is stored, the finished one struck out in the theme's
// colour.
TEST_F(NoteTodoListTest, ARefillPutsInAgainOnlyWhatChanged) {
  StoreItem(u"a", 1);
  StoreItem(u"d", 2, true);
  Exec("UPDATE user_todo_notes SET theme='theme3', custom_theme='off'");
  ASSERT_NE(Open(), nullptr);
  auto set_content = [](const std::u16string& json) {
    UserTodoItemRecord item = UserItem(u"a", u"t1", 1);
    item.content = json;
    ASSERT_TRUE(Db().UpdateUserTodoItem({item}));
  };
  // The cases run in order on one window and build on each other: the text set by "open text" is
  // still expected under "font size" and "theme".
  struct Case {
    const char* name;
    std::function<void()> change;
    int open_again, done_again;  // editor filled again: 1 yes, 0 no, -1 either
    const char* open_row;
  };
  // A changed text refills that one editor, while the font size touches both. A theme may or may
  // not refill, so -1 leaves it unchecked. A row with a picture is refilled even when nothing
  // changed, which is why "picture again" expects 1 for the open row and 0 for the finished one.
  const Case cases[] = {
      {"nothing", [] {}, 0, 0, "1.text a"},
      {"open text", [&] { set_content(TodoTextContent(u"new a")); }, 1, 0, "1.new a"},
      {"font size", [] { Runtime::GetInstance().app_config().font_size = u"21"; }, 1, 1, "1.new a"},
      {"theme", [this] { Exec("UPDATE user_todo_notes SET theme='theme7', custom_theme='off'"); },
       -1, -1, "1.new a"},
      {"picture",
       [&] {
         set_content(
             u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"p\"},"
             u"{\"type\":1,\"filepath\":\"missing.png\"}]}");
       },
       1, 0, "1.p"},
      {"picture again", [] {}, 1, 0, "1.p"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::RichEdit* open = Editor(Row(1, 0));
    ui::RichEdit* done = Editor(Row(2, 0));
    // The editor's revision moves when its content is put in, so an equal value before and after
    // proves that it was left alone. The editors are fetched before the change and used after it,
    // which works because a reload keeps the rows.
    const uint64_t open_before = open->GetContentRevision();
    const uint64_t done_before = done->GetContentRevision();
    c.change();
    form_->ApplyTheme();
    form_->GetTodoRows()->Load();
    form_->PaintNow();
    if (c.open_again >= 0) {
      EXPECT_EQ(open->GetContentRevision() != open_before, c.open_again == 1);
    }
    if (c.done_again >= 0) {
      EXPECT_EQ(done->GetContentRevision() != done_before, c.done_again == 1);
    }
    EXPECT_EQ(Rows(1), (std::vector<std::string>{c.open_row}));
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"-text d"}));
    TodoItemRowElementSet t;
    ASSERT_TRUE(GetTodoItemRowElements(form_->GetScalePercent(), form_->GetShownNoteTheme(), &t));
    const uint32_t argb = ui::GlobalManager::GetTextColor(t[4]);
    const ui::RichCharFormat& struck = done->GetDocument().FormatAt(0);
    EXPECT_TRUE(struck.effects & CFE_STRIKEOUT);
    // Red sits in bits 16 to 23 of the theme's colour but in the lowest byte of a COLORREF, so the
    // channels are taken apart and put together again: 0xFF112233 becomes RGB(0x11, 0x22, 0x33),
    // which is 0x00332211.
    EXPECT_EQ(struck.text_color, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
    EXPECT_FALSE(open->GetDocument().FormatAt(0).effects & CFE_STRIKEOUT);
  }
}

TEST_F(NoteTodoListTest, RowTextWrapsAtTheWindowsWidth) {
  UserTodoItemRecord item = UserItem(u"long", u"t1", 1);
  // Two words of 60 letters with a single space between them: wide glyphs that need several lines
  // in a narrow window and fewer in a wide one.
  item.content = TodoTextContent(std::u16string(60, u'w') + u" " + std::u16string(60, u'w'));
  Store(item);
  ASSERT_NE(Open(), nullptr);
  const ui::UiRect frame = form_->GetPos();
  // Changes the width alone, then runs the UI and paints, so that the row's height is taken from
  // the new layout.
  auto height_at = [&](int width) {
    form_->MoveWindow(frame.left, frame.top, width, frame.GetHeight(), false);
    RunUi();
    form_->PaintNow();
    return Row(1, 0)->GetPos().GetHeight();
  };
  const int wide = height_at(1400);
  const int narrow = height_at(360);
  EXPECT_GT(narrow, wide);
  // The text never runs past the list.
  EXPECT_LE(Editor(Row(1, 0))->GetPos().right, Tree()->GetPos().right);
}

// A row's text takes the width its side boxes leave; a row without both
// boxes, or a window too narrow, keeps the width it had.
TEST(TodoRowWidthTest, TheTextTakesTheWidthItsSideBoxesLeave) {
  const struct {
    const char* what;
    bool left, right;
    int width;
    int expected;
  } cases[] = {
      {"both boxes", true, true, 500, 500 - 44 - 32},
      {"too narrow", true, true, 60, 200},
      {"no right box", true, false, 500, 200},
      {"no left box", false, true, 500, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::HBox row;
    auto* edit = new ui::Control;
    edit->SetName(u"re_content");
    edit->SetFixedWidth(200);
    row.Add(edit);
    if (c.left) {
      auto* left = new ui::Control;
      left->SetName(u"hbox_left");
      left->SetFixedWidth(44);
      row.Add(left);
    }
    if (c.right) {
      auto* right = new ui::Control;
      right->SetName(u"hbox_right");
      right->SetFixedWidth(32);
      row.Add(right);
    }
    // Works on a bare row without a window: the text and its side boxes are recognised by their
    // names, so these must match the ones used in the row layout.
    NoteForm::FitTodoRowWidth(&row, c.width);
    EXPECT_EQ(edit->GetFixedWidth(), c.expected);
  }
}

}  // namespace
}  // namespace zettrapad::test
