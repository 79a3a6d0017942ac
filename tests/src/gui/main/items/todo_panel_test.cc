// The to-do panel of the main window: the two groups of a note and the
// virtual lists, the done group's stored expansion, line numbers, the tail,
// edit mode and the counter, new items (placement, commit, Enter, a refused
// create, a team item's remote id), Backspace and Enter in a row, the mask,
// the edit journal, the text limit, the item menus and the done list's date
// range.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/ui/controls/check_box.h"
#include "src/gui/main/item_menu_closer.h"
#include "src/gui/main/items/todo_note_panel.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/todo_item_data/todo_item_lists.h"
#include "src/utils/rich/note_font.h"
#include "tests/src/gui/main/items/main_items_fixture.h"

namespace zettrapad::test {
namespace {

// Drives the to-do panel through a real main window over items stored in the test tables. A test
// stores notes and items, shows them with OpenWith or ShowItems, sends keys, clicks or direct
// panel calls, then reads the result back from the rows' bind data or from the database. The two
// recording managers stand behind the panel's creates and write accepted items to the same tables,
// so a later ShowItems finds them. Removals and completions go to a recorder instead, which leaves
// the tables as they were. Showing the note again is how a test makes the panel meet data changed
// behind it.
constexpr const char16_t* kTodo = u"vbox_todo_note";

// Creates personal items in the table, or refuses with |refusal|; content
// changes go to the table.
class RecordingUserTodoManager : public TableBackedUserTodoManager {
 public:
  void CreateItem(const ResultCallbackList& callbacks,
                  const UserTodoItemCreateParams& params) override {
    // Recorded before the refusal is looked at, so the list counts attempts, refused ones
    // included.
    created.push_back(params);
    // An empty refusal means accept. Otherwise no row reaches the table and the text goes back
    // through the callbacks, which is where the tip of a refused create comes from.
    if (!refusal.empty()) return PostResultToList(callbacks, false, refusal);
    // Only the ids and the order come through the row maker; content and pin time are copied over
    // afterwards, so the maker's own values for those two never reach the table.
    UserTodoItemRecord row = make_row(params.local_item_id, params.local_note_id, params.sort);
    row.content = params.content;
    row.top_at = params.top_at;
    const bool ok = Runtime::GetInstance().data_db().InsertUserTodoItem(row);
    PostResultToList(callbacks, ok, ok ? u"操作成功" : u"修改数据失败");
  }
  std::vector<UserTodoItemCreateParams> created;
  std::u16string refusal;
  // Must be set before the first create, since calling an empty std::function throws. SetUp does
  // it before the manager is registered.
  std::function<UserTodoItemRecord(const std::u16string&, const std::u16string&, int64_t)> make_row;
};

// The service's side of a team create: it names the item itself.
class RecordingTeamTodoManager : public DecisionManagerForTeamTodoNotePort {
 public:
  void CreateItem(const ResultTextCallbackList& callbacks,
                  const TeamTodoItemCreateParams& params) override {
    // The id is the same for every create, which is enough for the one team item a test makes; a
    // test can then tell the service's id from one the panel chose.
    TeamTodoItemRecord row = make_row(u"srv-7", params.team_id, params.remote_note_id, params.sort);
    // Clears both user lists, whatever the row maker put there, so the stored item names nobody.
    row.notify_user_ids = row.over_user_ids = u"";
    row.content = params.content;
    const bool ok = Runtime::GetInstance().data_db().InsertTeamTodoItem(row);
    PostResultTextToList(callbacks, ok, ok ? u"操作成功" : u"修改数据失败", u"srv-7");
  }
  // Takes the item id, team id, note id and order, in that order; the three strings have one type,
  // so a swap would compile unnoticed.
  std::function<TeamTodoItemRecord(const std::u16string&, const std::u16string&,
                                   const std::u16string&, int64_t)>
      make_row;
};

// The main window's business base, with removals and completions recorded.
class RecordingActions : public BusinessTodoItemActions {
 public:
  using BusinessTodoItemActions::BusinessTodoItemActions;
  // Does not call the base, so the item stays in its table and its row stays in the list. The "
  // asking" suffix makes the flag part of the comparison: "remove e" matches only a removal that
  // does not ask.
  void RemoveItem(const ItemIdInfoExType& item, bool ask) override {
    events.push_back("remove " + Text(item.item.local_item_id) + (ask ? " asking" : ""));
  }
  // Both outcomes share one list, so an abandoned item cannot pass for a completed one. The base
  // is not called here either, and the item stays open.
  void CompleteTodoItem(const ItemIdInfoExType& item, bool abandon) override {
    events.push_back((abandon ? "abandon " : "complete ") + Text(item.item.local_item_id));
  }
  // In the order the calls came. Tests that run several cases clear it after showing the note, so
  // that only the action under test is counted.
  std::vector<std::string> events;
};

// Holds the managers as members, because the panel reaches them through registered pointers during
// the whole test; TearDown takes the registrations back before the members go.
class TodoPanelTest : public MainItemsTest {
 protected:
  // The base comes first, as the lines after it use the runtime's configuration. The row makers
  // are set before the managers are registered, so no create can meet an empty one.
  void SetUp() override {
    MainItemsTest::SetUp();
    user_todo_.make_row = UserItem;
    team_todo_.make_row = TeamItem;
    RegisterDecisionManagerPort(&user_todo_);
    RegisterDecisionManagerPort(&team_todo_);
    // With this on a real note shows its finished group. The first test turns it off to see the
    // group hidden, and each test starts from "on" again.
    Runtime::GetInstance().app_config().auto_arrange_todo_item = u"on";
    Runtime::GetInstance().app_config().show_todo_item_line_num = u"on";
    // New items go after the last row: with "a" in the list, StartNewItem gives "a,new".
    SetInFront(false);
  }
  void TearDown() override {
    // The recorders are locals of the test bodies and are already destroyed here, so the host must
    // let go of its pointer before the base takes the window down.
    TodoPanelRowHost::Get().SetActionsForTesting(nullptr);
    SetPendingItemMenuCloser(nullptr);  // it would outlive the recorder
    // The cast picks the overload: a bare nullptr would fit the personal and the team port alike
    // and not compile.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserTodoNotePort*>(nullptr));
    RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamTodoNotePort*>(nullptr));
    MainItemsTest::TearDown();
  }

  static NoteIdInfoExType TodoNote(const std::u16string& id) {
    NoteIdInfoExType note;
    MakeUserNoteIdInfo(gAppConstants->note_type_todo, id, &note.note);
    return note;
  }
  static void StoreTodoItem(const std::u16string& id, const std::u16string& note, int64_t sort,
                            bool done = false, int64_t top_at = 0) {
    UserTodoItemRecord item = UserItem(id, note, sort);
    item.content = StyledTextContent(u"todo-" + id);
    item.done = done ? u"on" : u"off";
    // Goes together with |done|: zero for an open item and one fixed value for the finished ones.
    item.done_at = done ? 1700000000000000 : 0;
    item.top_at = top_at;
    Store(item);
  }
  // Child 0 is the header with the done list's date range, 1 the open items and 2 the finished
  // ones.
  static ui::MultiSelectTreeNode* Group(MainForm* form, int index) {
    return Tree(form, kTodo)->GetRootNode()->GetChildNode(index);
  }
  // The ids of the shown rows of group |index|.
  static std::string GroupIds(MainForm* form, int index) {
    // A missing group gives an empty string, the same as a group without shown rows.
    ui::MultiSelectTreeNode* group = Group(form, index);
    std::string ids;
    for (int i = 0; group && i < group->GetChildNodeCount(); ++i) {
      ui::MultiSelectTreeNode* row = group->GetChildNode(i);
      // Children that exist but are hidden are left out, so an empty result does not mean that the
      // group has no children.
      if (!row->IsOwnVisible()) continue;
      // A shown row without bind data becomes "-" and a row not saved yet "new", so neither drops
      // out of the comparison unnoticed: "a,new,b" is an unsaved row between two items.
      auto* binding = BindingOf<TodoItemBindData>(row);
      ids +=
          (ids.empty() ? "" : ",") +
          (binding ? (binding->is_new ? std::string("new") : Text(binding->item_id.local_item_id))
                   : std::string("-"));
    }
    return ids;
  }
  // Null when the row has no such control or it is not a rich edit. The static cast is unchecked,
  // so |row| must really be a box.
  static ui::RichEdit* RowContent(ui::Control* row) {
    return dynamic_cast<ui::RichEdit*>(static_cast<ui::Box*>(row)->FindSubControl(u"re_content"));
  }
  // "label_text_count" is the length typed so far and "label_max_text_count" the limit: after
  // "first" is typed the former reads "5", while the latter reads "2000".
  static std::u16string CounterText(MainForm* form, const char16_t* name) {
    return SubLabel(static_cast<ui::Box*>(form->FindControl(u"box_todo_item_text_info")), name);
  }
  // Gives the content as stored, with its formatting wrapped around the text, so tests look for a
  // piece of text in it or compare it with an earlier reading.
  static std::string StoredContent(const std::u16string& id) {
    TodoItemData::ItemCommonExData item;
    return GetTodoItemData(User(id), &item) ? Text(item.content) : "<missing>";
  }
  // The type ends in the item's id, so the result tells which items have an entry. Entries of
  // unsaved rows start with "new_todo_row" and do not match, as LIKE compares from the first
  // character.
  static std::vector<std::string> Journal() {
    return Raw("SELECT type FROM misc_string WHERE type LIKE 'todo_item_edit_journal:%'");
  }
  // The item menus opened, as events; each shown one's closer records too.
  void RecordTodoMenus() {
    // Starts from the openers in place and replaces one, so the other windows go on opening as the
    // fixture arranged.
    WindowOpeners openers = GetWindowOpeners();
    openers.ShowTodoItemMenu = [this](const TodoItemMenuRequest& request,
                                      std::function<void()>* closer) {
      // Indexed by the number of the request's kind, so the order here must follow the
      // enumeration. A menu for the open item "a" in a real note is recorded as "undone note a",
      // with a space before each id.
      const char* kinds[] = {"undone", "done", "items", "blank"};
      std::string ids;
      for (const ItemIdInfoType& id : request.items) ids += " " + Text(id.local_item_id);
      const std::string what = std::string(kinds[static_cast<int>(request.kind)]) +
                               (request.virtual_list ? " virtual" : " note") + ids;
      events_.push_back(what);
      // Keeps the callback of the menu opened last; a test calls it to choose an entry after the
      // opener has returned.
      todo_choice_ = request.on_choice;
      *closer = [this, what] { events_.push_back("closed " + what); };
      return TodoItemMenuResult::kShown;
    };
    SetWindowOpeners(openers);
  }
  // The note "t" with its item "a" shown, the menus recorded.
  MainForm* OpenNoteRecordingMenus() {
    StoreTodoNote(u"t");
    StoreTodoItem(u"a", u"t", 1);
    MainForm* form = OpenWith(TodoNote(u"t"));
    // A window that did not open is passed on as null for the caller's own assertion.
    if (form) RecordTodoMenus();
    return form;
  }
  // "today" showing the item |id| whatever its dates, chosen as a user does:
  // in the to-do kind, whose note list holds it, so that the reload after a
  // change (a new row left by the switch is made) keeps it shown.
  void ShowTodayWith(MainForm* form, const std::u16string& id) {
    Select(form, u"ob_note_type_todo");
    RunUi();
    NoteIdInfoExType today;
    MakeTodoTodayNoteIdInfoEx(u"", &today);
    ShowItems(form, today);
    ASSERT_TRUE(NoteRefEqualsNoteIdInfoEx(form->GetCurrentNoteRef(), today));
    // The data layer's two groups are the open and the finished items. The tree has the header in
    // front of them, so groups[0] is read back as Group(form, 1).
    std::vector<TodoItemGroup> groups(2);
    groups[0].items.resize(1);
    ASSERT_TRUE(GetTodoItemData(User(id), &groups[0].items[0]));
    // Replaces the rows the list's own query gave, which is why the item needs no date of today.
    TodoNotePanel::FillTree(form, today, groups);
  }
  static std::vector<std::string> StoredItems() {
    return Raw("SELECT local_item_id FROM user_todo_items ORDER BY sort");
  }

  // Empty until a recorded menu has opened.
  std::function<void(int)> todo_choice_;
  RecordingUserTodoManager user_todo_;
  RecordingTeamTodoManager team_todo_;
};

TEST_F(TodoPanelTest, ANoteShowsItsOpenAndFinishedItemsInTwoGroups) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"a", u"t", 3);
  StoreTodoItem(u"b", u"t", 2);
  // Has the smallest order of the three and still goes to the finished group: the done state picks
  // the group, and the order counts only inside it.
  StoreTodoItem(u"done", u"t", 1, true);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(Group(form, 0)->IsOwnVisible());  // the header shows only in the done list
  EXPECT_EQ(GroupIds(form, 1), "b,a");           // by order, the smallest first
  EXPECT_EQ(GroupIds(form, 2), "done");
  EXPECT_TRUE(Group(form, 2)->IsOwnVisible());
  EXPECT_TRUE(PanelVisible(form, kTodo, u"box_todo_body"));
  EXPECT_FALSE(PanelVisible(form, kTodo, u"lce_new"));
  // Numbers in the open group only.
  EXPECT_TRUE(SubVisible(Group(form, 1)->GetChildNode(1), u"vbox_line_num"));
  // The row is "a", stored first but with order 3, so it stands after "b" and is numbered 2. The
  // number follows the place in the list, not the stored order value.
  EXPECT_EQ(SubLabel(Group(form, 1)->GetChildNode(1), u"label_line_num"), u"2.");
  EXPECT_FALSE(SubVisible(Group(form, 2)->GetChildNode(0), u"vbox_line_num"));
  auto* check =
      dynamic_cast<ui::CheckBox*>(Group(form, 2)->GetChildNode(0)->FindSubControl(u"cb_complete"));
  EXPECT_TRUE(check->IsSelected());

  // One or three groups from the data layer change nothing.
  for (size_t count : {1u, 3u}) {
    std::vector<TodoItemGroup> groups(count);
    TodoNotePanel::FillTree(form, TodoNote(u"t"), groups);
    EXPECT_EQ(GroupIds(form, 1), "b,a") << count;
  }

  // Without the automatic arrangement a real note hides the finished group.
  Runtime::GetInstance().app_config().auto_arrange_todo_item = u"off";
  // Shown again so that the panel fills with the new setting in force.
  ShowItems(form, TodoNote(u"t"));
  EXPECT_FALSE(Group(form, 2)->IsOwnVisible());
}

// The rows' theme draws from what their fill found: finished rows struck
// out, open ones not, also when a refill reuses the rows.
TEST_F(TodoPanelTest, TheRowThemeFollowsTheFilledItems) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"a", u"t", 1);
  StoreTodoItem(u"b", u"t", 2, true);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  auto format = [](ui::MultiSelectTreeNode* row) {
    ui::RichEdit* content = RowContent(row);
    // Selects the whole text, as the message below asks for the format of the selection.
    content->SetSel(0, -1);
    CHARFORMAT2W f;
    content->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&f));
    return f;
  };
  EXPECT_FALSE(format(Group(form, 1)->GetChildNode(0)).dwEffects & CFE_STRIKEOUT);
  EXPECT_TRUE(format(Group(form, 2)->GetChildNode(0)).dwEffects & CFE_STRIKEOUT);

  // "b" reopened and "a" finished: the same two rows take the other looks.
  for (const auto& [id, sort, done] : {std::tuple{u"a", 1, true}, std::tuple{u"b", 2, false}}) {
    // Each item keeps its id and order and changes only its done state, so the groups swap their
    // contents while each still has one row.
    UserTodoItemRecord item = UserItem(id, u"t", sort);
    item.content = StyledTextContent(u"todo-" + std::u16string(id));
    item.done = done ? u"on" : u"off";
    item.done_at = done ? 1700000000000000 : 0;
    ASSERT_TRUE(Db().UpdateUserTodoItem({item}));
  }
  ShowItems(form, TodoNote(u"t"));
  ASSERT_EQ(GroupIds(form, 1), "b");
  EXPECT_FALSE(format(Group(form, 1)->GetChildNode(0)).dwEffects & CFE_STRIKEOUT);
  EXPECT_TRUE(format(Group(form, 2)->GetChildNode(0)).dwEffects & CFE_STRIKEOUT);

  // A row that already wears the theme keeps it through a refill, and
  // another theme reaches every row.
  auto line_color = [](ui::MultiSelectTreeNode* row) {
    return row->FindSubControl(u"control_top_line")->GetBkColor();
  };
  // The repeated last theme is deliberate: the second pass changes the rows' theme and the third
  // applies one they already wear.
  for (const NoteThemeInfo& theme : {NoteThemeInfo{u"off", 0, u"white", u"theme16"},
                                     NoteThemeInfo{u"off", 0, u"white", u"theme3"},
                                     NoteThemeInfo{u"off", 0, u"white", u"theme3"}}) {
    TodoItemRowTheme rows;
    // The expected line colour is worked out from the same theme description, so no colour value
    // is written into the test.
    BuildTodoItemRowTheme(theme, &rows);
    // The first turn checks the rows as they stand, then refills them; the second applies the same
    // theme to the refilled rows and expects the same looks.
    for (int refill = 0; refill < 2; ++refill) {
      TodoNotePanel::ApplyTheme(TodoNote(u"t"), theme);
      for (int g : {1, 2}) {
        ui::MultiSelectTreeNode* row = Group(form, g)->GetChildNode(0);
        EXPECT_EQ(line_color(row), rows.line_color) << Text(theme.theme) << " group " << g;
        EXPECT_EQ(static_cast<bool>(format(row).dwEffects & CFE_STRIKEOUT), g == 2);
      }
      if (refill == 0) ShowItems(form, TodoNote(u"t"));
    }
  }
}

// The entry control and the list body replace each other: an empty real note shows the entry, and
// the first new row brings the body back, although nothing has been saved yet.
TEST_F(TodoPanelTest, AnEmptyNoteShowsTheEntryAndAClickOnItStartsAnItem) {
  StoreTodoNote(u"t");
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(PanelVisible(form, kTodo, u"lce_new"));
  EXPECT_FALSE(PanelVisible(form, kTodo, u"box_todo_body"));
  form->SendNotify(FindItemPanel(form, kTodo)->FindSubControl(u"lce_new"), ui::kEventClick);
  RunUi();
  EXPECT_EQ(GroupIds(form, 1), "new");
  EXPECT_TRUE(PanelVisible(form, kTodo, u"box_todo_body"));
  EXPECT_TRUE(RowContent(Group(form, 1)->GetChildNode(0))->IsFocused());
}

TEST_F(TodoPanelTest, TheFinishedGroupKeepsItsStoredExpansion) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"done", u"t", 1, true);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ui::MultiSelectTreeNode* finished = Group(form, 2);
  EXPECT_TRUE(finished->IsExpand());
  form->SendNotify(finished, ui::kEventClick);
  RunUi();
  EXPECT_FALSE(finished->IsExpand());
  // The click stores the state at once, without the note being left or the window closed.
  EXPECT_EQ(Raw("SELECT onoff FROM misc_trigger WHERE type='expand_done_todo_item'"),
            std::vector<std::string>{"off"});
  // The refill reads the stored state, so the collapsed group is not opened again by new rows.
  ShowItems(form, TodoNote(u"t"));
  EXPECT_FALSE(Group(form, 2)->IsExpand());
  EXPECT_TRUE(SubVisible(Group(form, 2), u"control_mark_collapse"));
}

TEST_F(TodoPanelTest, VirtualListsShowTheirTipsAndTheInboxItsCreateButton) {
  GlobalConfig::GetInstance().todo_box_show_onoff = u"on";
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  ShowItems(form, inbox);
  EXPECT_FALSE(Visible(form, u"hbox_tips"));
  EXPECT_TRUE(static_cast<ui::Box*>(form->FindControl(u"hbox_note_tail"))
                  ->FindSubControl(u"bb_more")
                  ->IsVisible());
  EXPECT_TRUE(Visible(form, u"hbox_create_item"));
  EXPECT_FALSE(Visible(form, u"box_private_mask"));
  EXPECT_TRUE(PanelVisible(form, kTodo, u"box_todo_body"));  // even when empty

  NoteIdInfoExType today;
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  ShowItems(form, today);
  EXPECT_TRUE(Visible(form, u"hbox_tips"));
  for (const char16_t* label : {u"label_tips_for_today_note", u"label_tips_for_yestoday_note",
                                u"label_tips_for_future_note", u"label_tips_for_assign_me_note",
                                u"label_tips_for_done_note"}) {
    // Exactly one of the five labels may show. The name is wrapped in a string so that the
    // characters are compared and not the two pointers.
    EXPECT_EQ(Visible(form, label), std::u16string(label) == u"label_tips_for_today_note")
        << Text(label);
  }
  EXPECT_FALSE(Visible(form, u"hbox_create_item"));
  EXPECT_FALSE(Visible(form, u"hbox_functions"));
  // No new item in a dated list.
  EXPECT_EQ(TodoNotePanel::StartNewItem(), nullptr);
}

TEST_F(TodoPanelTest, EditingARowOfTheTodayListHidesTheThemeButtonAndShowsTheCounter) {
  // Belongs to no note; ShowTodayWith puts it into the list by hand.
  StoreTodoItem(u"a", u"", 1);
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  ShowTodayWith(form, u"a");
  ui::MultiSelectTreeNode* row = Group(form, 1)->GetChildNode(0);
  ASSERT_NE(row, nullptr);
  const auto shown = [form](const char16_t* name) {
    return form->FindControl(name)->IsVisibleFlag();
  };
  TodoNotePanel::EnterRowEdit(row, false, {});
  EXPECT_FALSE(shown(u"bb_theme"));
  EXPECT_TRUE(shown(u"box_todo_item_text_info"));
  EXPECT_FALSE(shown(u"btn_zettrapad"));
  EXPECT_EQ(CounterText(form, u"label_max_text_count"), u"2000");
  // Has to undo all three changes of EnterRowEdit: the theme button and "btn_zettrapad" come back
  // and the counter goes.
  TodoNotePanel::LeaveRowEdit(row);
  EXPECT_TRUE(shown(u"bb_theme"));
  EXPECT_FALSE(shown(u"box_todo_item_text_info"));
  EXPECT_TRUE(shown(u"btn_zettrapad"));

  // In a real note the theme button is not touched.
  StoreTodoNote(u"t");
  StoreTodoItem(u"b", u"t", 1);
  ShowItems(form, TodoNote(u"t"));
  // Set by hand, so the check after EnterRowEdit sees whether editing touched the button and does
  // not depend on what the switch of notes left.
  form->FindControl(u"bb_theme")->SetVisible(true);
  TodoNotePanel::EnterRowEdit(Group(form, 1)->GetChildNode(0), false, {});
  EXPECT_TRUE(shown(u"bb_theme"));
}

TEST_F(TodoPanelTest, NewItemsAreTypedCreatedAndChainedByEnter) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"a", u"t", 5);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(TodoNotePanel::StartNewItem(), nullptr);
  EXPECT_EQ(GroupIds(form, 1), "a,new");
  Type(form, u"first");
  EXPECT_EQ(CounterText(form, u"label_text_count"), u"5");
  // Enter does two things here: it saves the typed row and opens the next one below it with the
  // focus, so "second" can be typed without another StartNewItem.
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  RunUi();
  ASSERT_EQ(user_todo_.created.size(), 1u);
  EXPECT_EQ(user_todo_.created[0].local_note_id, u"t");
  EXPECT_EQ(user_todo_.created[0].sort, 6);  // after the last row
  // The panel makes up the id of a personal item, so the test can only learn it from the recorded
  // create.
  const std::string first = Text(user_todo_.created[0].local_item_id);
  EXPECT_EQ(GroupIds(form, 1), "a," + first + ",new");
  Type(form, u"second");
  Leave(form);
  ASSERT_EQ(user_todo_.created.size(), 2u);
  // Counts on from the row just created: 5 for "a", 6 for the first new item, 7 for this one.
  EXPECT_EQ(user_todo_.created[1].sort, 7);
  EXPECT_EQ(StoredItems().size(), 3u);
  EXPECT_FALSE(BindingOf<TodoItemBindData>(Group(form, 1)->GetChildNode(2))->is_new);
  EXPECT_EQ(SubLabel(Group(form, 1)->GetChildNode(2), u"label_line_num"), u"3.");

  // Enter in an empty new row does nothing; a row left empty is created all the same.
  ASSERT_NE(TodoNotePanel::StartNewItem(), nullptr);
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  RunUi();
  // Still two creates, as Enter in an empty row neither saves nor chains. Leaving the row is what
  // creates it, below.
  EXPECT_EQ(user_todo_.created.size(), 2u);
  Leave(form);
  EXPECT_EQ(user_todo_.created.size(), 3u);
}

TEST_F(TodoPanelTest, NewItemsGoBelowThePinnedOnesWhenTheyGoInFront) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"p1", u"t", 9, false, 200);
  StoreTodoItem(u"p2", u"t", 8, false, 100);
  StoreTodoItem(u"a", u"t", 3);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ui::MultiSelectTreeNode* group = Group(form, 1);
  struct Case {
    bool in_front;
    int position;
    int64_t sort;
  };
  // With two pinned rows and "a" at order 3, a new item in front goes to position 2, right below
  // the pins, and takes the 50 handed in. One at the end goes to position 3 and takes 3 + 1 = 4,
  // leaving the 50 unused.
  for (const Case& c : {Case{true, 2, 50}, Case{false, 3, 4}}) {
    NewItemPlacement place;
    if (c.in_front) {
      place = TodoNotePanel::PlaceNewItemInFront(group, 50);
    } else {
      ASSERT_TRUE(TodoNotePanel::PlaceNewItemAtEnd(group, 50, &place));
    }
    EXPECT_EQ(place.position, c.position) << c.in_front;
    EXPECT_EQ(place.sort, c.sort) << c.in_front;
  }
  // After a pinned last row the note's largest order.
  Exec("DELETE FROM user_todo_items WHERE local_item_id='a'");
  ShowItems(form, TodoNote(u"t"));
  NewItemPlacement place;
  ASSERT_TRUE(TodoNotePanel::PlaceNewItemAtEnd(Group(form, 1), 50, &place));
  EXPECT_EQ(place.position, 2);
  // The last row is now "p2" with order 8, but a pinned row's order is not counted on from: the
  // result is the 50 handed in, not 9.
  EXPECT_EQ(place.sort, 50);
}

TEST_F(TodoPanelTest, ARefusedCreateShowsWhyAndKeepsTheRowInEditModeAndThroughARefill) {
  StoreTodoNote(u"t");
  user_todo_.refusal = u"便签已经不存在";
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ui::Box* row = TodoNotePanel::StartNewItem();
  ASSERT_NE(row, nullptr);
  Type(form, u"x");
  Leave(form);
  EXPECT_EQ(TipText(form), u"便签已经不存在");
  // The row stays unsaved and takes the focus back, so the typed text can be corrected or sent
  // again.
  EXPECT_TRUE(BindingOf<TodoItemBindData>(row)->is_new);
  EXPECT_TRUE(RowContent(row)->IsFocused());
  EXPECT_TRUE(StoredItems().empty());

  // The note shown again (a change came meanwhile) fills its rows around the
  // refused row, which keeps its place and text; another note's replace it.
  StoreTodoNote(u"u");
  StoreTodoItem(u"b", u"t", 6);
  ShowItems(form, TodoNote(u"t"));
  // The refused row was the first of an empty list and stays first, although "b" came into the
  // note after it.
  EXPECT_EQ(GroupIds(form, 1), "new,b");
  // Read through the pointer taken before the refill: the row is kept as the same control, not
  // made anew with its text copied.
  EXPECT_EQ(Text(RowContent(row)->GetText()), "x");
  ShowItems(form, TodoNote(u"u"));
  // The refused row belongs to "t" and must not be carried into another note's list.
  EXPECT_EQ(GroupIds(form, 1), "");
}

TEST_F(TodoPanelTest, ANewTeamRowTakesTheRemoteIdTheServiceGave) {
  StoreTeam(u"T");
  TeamTodoNoteRecord note = TeamRow(TeamTodoNoteTable(), u"T", u"tn");
  ASSERT_TRUE(Db().InsertTeamTodoNote(note));
  NoteIdInfoExType shown;
  MakeTeamNoteIdInfo(gAppConstants->note_type_todo, u"T", u"tn", &shown.note);
  MainForm* form = OpenWith(shown);
  ASSERT_NE(form, nullptr);
  ui::Box* row = TodoNotePanel::StartNewItem();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(BindingOf<TodoItemBindData>(row)->item_id.is_team);
  Type(form, u"team item");
  Leave(form);
  // An empty tip means that the create was accepted; a refusal would show its reason here.
  EXPECT_EQ(TipText(form), u"");
  auto* binding = BindingOf<TodoItemBindData>(row);
  // The row must take over this id: later changes to a team item have to name it as the service
  // does.
  EXPECT_EQ(binding->item_id.remote_item_id, u"srv-7");
  EXPECT_FALSE(binding->is_new);
}

TEST_F(TodoPanelTest, BackspaceRemovesAnEmptyNewRowButKeepsAPictureOnlyOne) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"a", u"t", 5);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(TodoNotePanel::StartNewItem(), nullptr);
  backend_->KeyPress(form->GetHWND(), VK_BACK);
  RunUi();
  // The row goes without having been sent, so no create is recorded either.
  EXPECT_EQ(GroupIds(form, 1), "a");
  EXPECT_TRUE(user_todo_.created.empty());

  // A picture not downloaded yet still counts as content.
  const std::u16string picture =
      u"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\"missing.png\"}]}";
  auto* content = RowContent(Group(form, 1)->GetChildNode(0));
  // Loaded straight into the row's editor, with no typing and no save, so only the test for
  // content is exercised.
  LoadItemContent(form, content, picture);
  EXPECT_TRUE(TodoNotePanel::HasRowContent(content));
  LoadItemContent(form, content, StyledTextContent(u""));
  EXPECT_FALSE(TodoNotePanel::HasRowContent(content));
}

TEST_F(TodoPanelTest, BackspaceInAnEmptySavedRowDeletesTheItemWithoutAsking) {
  const std::u16string picture =
      u"{\"version\":\"101\",\"content\":[{\"type\":1,\"filepath\":\"missing.png\"}]}";
  struct Case {
    const char* what;
    std::u16string content;
    std::vector<std::string> removed;
  };
  // Two letters cannot be emptied by one Backspace, so the text row stays. The picture has no
  // text, yet it counts as content although its file is not there; only the truly empty row is
  // removed.
  const Case cases[] = {
      {"text", StyledTextContent(u"ab"), {}},
      {"empty", StyledTextContent(u""), {"remove e"}},
      {"a picture not downloaded yet", picture, {}},
  };
  StoreTodoNote(u"t");
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  RecordingActions actions(form);
  TodoPanelRowHost::Get().SetActionsForTesting(&actions);
  for (const Case& c : cases) {
    // Each case starts with "e" as the only item. The recorder never deletes, so the item of the
    // case before is still in the table.
    Exec("DELETE FROM user_todo_items");
    UserTodoItemRecord item = UserItem(u"e", u"t", 1);
    item.content = c.content;
    Store(item);
    ShowItems(form, TodoNote(u"t"));
    // Cleared after the list has been shown, so only what the key causes is compared.
    actions.events.clear();
    TodoNotePanel::EnterRowEdit(Group(form, 1)->GetChildNode(0), false, {});
    backend_->KeyPress(form->GetHWND(), VK_BACK);
    RunUi();
    EXPECT_EQ(actions.events, c.removed) << c.what;
    Leave(form);
  }
}

TEST_F(TodoPanelTest, TheDoneRangeIsCutAt33DaysAndAnInvertedOneIsIgnored) {
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  NoteIdInfoExType done;
  MakeTodoDoneNoteIdInfoEx(u"", &done);
  ShowItems(form, done);
  EXPECT_TRUE(Group(form, 0)->IsOwnVisible());
  // January 1 to March 1, 2024 is 60 days apart. The end is pulled back to February 2, which is 32
  // days after the start, or 33 dates with both ends counted; the start stays.
  const int64_t start = DateStartSeconds({2024, 1, 1});
  const int64_t end = DateStartSeconds({2024, 3, 1});
  TodoNotePanel::OnDoneDateRangeChosen(start, end);
  RunUi();
  EXPECT_EQ(TipText(form), u"日期范围最多选择32天");
  EXPECT_TRUE(IsSameDate(form->todo_range_begin(), {2024, 1, 1}));
  EXPECT_TRUE(IsSameDate(form->todo_range_end(), {2024, 2, 2}));

  // Start and end swapped: the range chosen before stays in force, with no attempt to put the two
  // in order.
  TodoNotePanel::OnDoneDateRangeChosen(end, start);
  EXPECT_TRUE(IsSameDate(form->todo_range_end(), {2024, 2, 2}));

  StoreTodoNote(u"t");
  ShowItems(form, TodoNote(u"t"));
  // A valid range of one day, but a real note is shown, so the choice does not apply. Were it
  // taken, the end would be January 2.
  TodoNotePanel::OnDoneDateRangeChosen(start, start + 86400);
  EXPECT_TRUE(IsSameDate(form->todo_range_end(), {2024, 2, 2}));
}

TEST_F(TodoPanelTest, AReleaseOnTheMaskTicksTheCheckBoxOrEditsWhereverThePressWas) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"a", u"t", 1);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  RecordingActions actions(form);
  TodoPanelRowHost::Get().SetActionsForTesting(&actions);
  struct Case {
    const char* where;
    const char16_t* control;
    std::vector<std::string> events;
    bool editing;
  };
  // The recorder only notes the completion, so "a" is still an open row for the second case.
  for (const Case& c : {Case{"check box", u"cb_complete", {"complete a"}, false},
                        Case{"text", u"re_content", {}, true}}) {
    // Showing the note again gives each case a row that is not being edited, with its mask up.
    ShowItems(form, TodoNote(u"t"));
    actions.events.clear();
    auto* row = static_cast<ui::Box*>(Group(form, 1)->GetChildNode(0));
    const ui::UiRect rect = row->FindSubControl(c.control)->GetPosWithScrollOffset();
    // Released a few pixels from wherever it was pressed.
    TodoNotePanel::OnMaskButtonUp(row, {rect.left + 3, (rect.top + rect.bottom) / 2});
    RunUi();
    EXPECT_EQ(actions.events, c.events) << c.where;
    EXPECT_EQ(RowContent(row)->IsFocused(), c.editing) << c.where;
    // The mask is away exactly while the row is edited, as it would otherwise take the clicks
    // meant for the text.
    EXPECT_EQ(SubVisible(row, u"lce_active_mask_for_todo_item"), !c.editing) << c.where;
    Leave(form);
  }
}

TEST_F(TodoPanelTest, AnEditIsJournalledWhileTypedAndStoredWhenTheEditorLeaves) {
  StoreTodoNote(u"t");
  UserTodoItemRecord stored = UserItem(u"a", u"t", 1);
  // As a row writes it.
  stored.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"todo-a\"}]}";
  Store(stored);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  auto* row = static_cast<ui::Box*>(Group(form, 1)->GetChildNode(0));
  const std::string before = StoredContent(u"a");
  TodoNotePanel::EnterRowEdit(row, false, {});
  RunUi();
  Leave(form);
  // Leaving compares the content with what is stored; an edit without a change must not rewrite
  // the item.
  EXPECT_EQ(StoredContent(u"a"), before);  // no change, nothing stored

  TodoNotePanel::EnterRowEdit(row, false, {});
  RunUi();
  Type(form, u"!");
  EXPECT_TRUE(Journal().empty());  // half a second after the first key
  // Goes past the half second, so the timer started by the first key has fired and the entry is
  // written while the row is still being edited.
  Advance(600);
  EXPECT_EQ(Journal(), std::vector<std::string>{"todo_item_edit_journal:a"});
  Leave(form);
  EXPECT_NE(StoredContent(u"a").find("todo-a!"), std::string::npos) << StoredContent(u"a");
  // The entry goes once the item holds the text. If it stayed, the next fill would store it over
  // later changes.
  EXPECT_TRUE(Journal().empty());

  // What a killed program left in the journal is stored when the row fills.
  ASSERT_TRUE(WriteTodoItemEditJournal(User(u"a"), StyledTextContent(u"kept")));
  ShowItems(form, TodoNote(u"t"));
  RunUi();
  EXPECT_NE(StoredContent(u"a").find("kept"), std::string::npos) << StoredContent(u"a");
  EXPECT_EQ(Text(RowContent(Group(form, 1)->GetChildNode(0))->GetText()), "kept");
  EXPECT_TRUE(Journal().empty());
}

// A new row is in the journal while typed, and another note shown in the
// panel by any way (a search result, the tray menu) makes it an item first.
TEST_F(TodoPanelTest, ANewRowIsJournalledWhileTypedAndMadeBeforeAnotherNoteIsShown) {
  // Reads the values and not the types, as the test looks for the typed text in the entry.
  const auto journals = [] {
    return Raw("SELECT value FROM misc_string WHERE type LIKE 'new_todo_row_edit_journal:%'");
  };
  StoreTodoNote(u"t");
  StoreTodoNote(u"t2");
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(TodoNotePanel::StartNewItem(), nullptr);
  Type(form, u"typed");
  Advance(600);
  const std::vector<std::string> typed = journals();
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_NE(typed[0].find("typed"), std::string::npos);
  EXPECT_TRUE(user_todo_.created.empty());

  NoteRefInfoType other;
  other.note_ex = TodoNote(u"t2");
  // Goes to the window directly, past the note list, so the panel itself has to save the row
  // before it shows other items.
  form->ShowNoteInPanel(other);
  RunUi();
  ASSERT_EQ(user_todo_.created.size(), 1u);
  EXPECT_NE(Text(user_todo_.created[0].content).find("typed"), std::string::npos);
  // The item belongs to the note it was typed in, not to the one being shown when it was made.
  EXPECT_EQ(user_todo_.created[0].local_note_id, u"t");
  EXPECT_TRUE(journals().empty());
}

// A full disk refuses the save and the journal row alike: the row shows the
// typing again when the list fills in this run, and stores it once writes pass.
TEST_F(TodoPanelTest, TypingNoWriteTakesComesBackWithTheRow) {
  StoreTodoNote(u"t");
  UserTodoItemRecord stored = UserItem(u"a", u"t", 1);
  stored.content = StyledTextContent(u"todo-a");
  Store(stored);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  // Makes each update of an item fail inside SQLite, so the save meets a real write error. A
  // temporary trigger belongs to its connection and never enters the stored schema.
  Exec(
      "CREATE TEMP TRIGGER full_items BEFORE UPDATE ON user_todo_items"
      " BEGIN SELECT RAISE(ABORT, 'full'); END");
  // Closes the second way out: without it the journal would take the text, and the row would come
  // back from there instead of from memory.
  Exec(
      "CREATE TEMP TRIGGER full_misc BEFORE INSERT ON misc_string"
      " BEGIN SELECT RAISE(ABORT, 'full'); END");
  TodoNotePanel::EnterRowEdit(static_cast<ui::Box*>(Group(form, 1)->GetChildNode(0)), false, {});
  RunUi();
  Type(form, u"!");
  Advance(600);
  Leave(form);
  ShowItems(form, TodoNote(u"t"));
  RunUi();
  // The typing shows although the table still has the old text, as the next check proves; it was
  // held in memory by the running program.
  EXPECT_EQ(Text(RowContent(Group(form, 1)->GetChildNode(0))->GetText()), "todo-a!");
  EXPECT_EQ(StoredContent(u"a").find("todo-a!"), std::string::npos);
  Exec("DROP TRIGGER temp.full_items");
  Exec("DROP TRIGGER temp.full_misc");
  // The fill tries the save again, now that the triggers are gone. No key is typed in between.
  ShowItems(form, TodoNote(u"t"));
  RunUi();
  EXPECT_NE(StoredContent(u"a").find("todo-a!"), std::string::npos) << StoredContent(u"a");
  EXPECT_TRUE(Journal().empty());
}

TEST_F(TodoPanelTest, TheTwoThousandFirstCharacterIsNotTyped) {
  StoreTodoNote(u"t");
  UserTodoItemRecord item = UserItem(u"a", u"t", 1);
  // Exactly at the limit, so the next character is the first one too many.
  item.content = StyledTextContent(std::u16string(2000, u'x'));
  Store(item);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  ui::RichEdit* content = RowContent(Group(form, 1)->GetChildNode(0));
  TodoNotePanel::EnterRowEdit(Group(form, 1)->GetChildNode(0), false, {});
  RunUi();
  Type(form, u"y");
  EXPECT_EQ(GetRichEditNonBlankLength(content), 2000);
  // The letter is refused outright; the length alone would not show that it had replaced an "x".
  EXPECT_EQ(Text(content->GetText()).find('y'), std::string::npos);
}

TEST_F(TodoPanelTest, EnterInASavedRowOpensANewRowBelowItExceptInADatedList) {
  StoreTodoNote(u"t");
  StoreTodoItem(u"a", u"t", 1);
  StoreTodoItem(u"b", u"t", 5);
  MainForm* form = OpenWith(TodoNote(u"t"));
  ASSERT_NE(form, nullptr);
  TodoNotePanel::EnterRowEdit(Group(form, 1)->GetChildNode(0), false, {});
  RunUi();
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  RunUi();
  ASSERT_EQ(GroupIds(form, 1), "a,new,b");
  // One more than the row above, which has order 1. The gap up to 5 lets the new row stand between
  // the two with no change to "b".
  EXPECT_EQ(BindingOf<TodoItemBindData>(Group(form, 1)->GetChildNode(1))->new_sort, 2);
  // The new row counts in the numbering before it is saved, so "b" moves from 2 to 3.
  EXPECT_EQ(SubLabel(Group(form, 1)->GetChildNode(2), u"label_line_num"), u"3.");

  ShowTodayWith(form, u"a");
  TodoNotePanel::EnterRowEdit(Group(form, 1)->GetChildNode(0), false, {});
  RunUi();
  backend_->KeyPress(form->GetHWND(), VK_RETURN);
  RunUi();
  // Enter opens no row here: the place of an item in a dated list comes from its date, so there is
  // no "below" to put one in.
  EXPECT_EQ(GroupIds(form, 1), "a");
}

TEST_F(TodoPanelTest, ItemMenusFitTheListAndOnlyOneIsOpen) {
  GlobalConfig::GetInstance().todo_box_show_onoff = u"on";
  StoreTodoItem(u"a", u"", 1);
  StoreTodoItem(u"b", u"", 2);
  MainForm* form = OpenMainForm();
  ASSERT_NE(form, nullptr);
  RecordTodoMenus();
  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  ShowItems(form, inbox);
  events_.clear();
  // The inbox lists items of real notes: one item's menu is a real note's.
  RightClick(form, Group(form, 1)->GetChildNode(0));
  // A second menu closes the first; two selected rows share the several-items menu.
  CtrlClick(form, Group(form, 1)->GetChildNode(1));
  // The click is on a row already selected and must keep the whole selection; reducing it to the
  // clicked row would give the one-item menu for "b".
  RightClick(form, Group(form, 1)->GetChildNode(1));
  // The order matters: the first menu is closed before the second one is recorded.
  EXPECT_EQ(events_, (std::vector<std::string>{"undone note a", "closed undone note a",
                                               "items virtual a b"}));
  EXPECT_EQ(Group(form, 1)->GetChildNode(0)->IsSelected(), true);

  // The same item in "today" opens the dated list's menu.
  ShowTodayWith(form, u"a");
  form->PaintNow();
  events_.clear();
  RightClick(form, Group(form, 1)->GetChildNode(0));
  ASSERT_FALSE(events_.empty());
  // Only the last event is compared, as the menu still open from before may be closed first and
  // add its own event.
  EXPECT_EQ(events_.back(), "undone virtual a");
}

TEST_F(TodoPanelTest, TheBlankMenuIsNotTrackedAndItsNewAddsARow) {
  MainForm* form = OpenNoteRecordingMenus();
  ASSERT_NE(form, nullptr);
  events_.clear();
  form->SendNotify(Tree(form, kTodo), ui::kEventMouseMenu);
  RunUi();
  ASSERT_EQ(events_, std::vector<std::string>{"blank note"});
  RightClick(form, Group(form, 1)->GetChildNode(0));
  // No "closed blank note" between the two: the panel does not keep the blank menu's closer, so
  // the next menu opens without calling it.
  EXPECT_EQ(events_, (std::vector<std::string>{"blank note", "undone note a"}));
  // Answers the menu opened last, the one of "a", and the new row follows that item.
  todo_choice_(kUndoneItemNew);
  RunUi();
  EXPECT_EQ(GroupIds(form, 1), "a,new");
}

TEST_F(TodoPanelTest, ANewRowsMenuOpensOnceItsItemIsSaved) {
  MainForm* form = OpenNoteRecordingMenus();
  ASSERT_NE(form, nullptr);
  ui::Box* row = TodoNotePanel::StartNewItem();
  ASSERT_NE(row, nullptr);
  Type(form, u"x");
  form->PaintNow();  // the row laid out where the cursor goes
  events_.clear();
  // The click takes the focus from the row, which saves it. The menu has to wait for that, as
  // before it there is no saved item to act on.
  RightClick(form, row);
  ASSERT_EQ(user_todo_.created.size(), 1u);
  EXPECT_FALSE(BindingOf<TodoItemBindData>(row)->is_new);
  // Names the id from the recorded create, so a menu opened for the unsaved row would not match.
  const std::string menu = "undone note " + Text(user_todo_.created[0].local_item_id);
  EXPECT_NE(std::find(events_.begin(), events_.end(), menu), events_.end())
      << ::testing::PrintToString(events_);
}

}  // namespace
}  // namespace zettrapad::test
