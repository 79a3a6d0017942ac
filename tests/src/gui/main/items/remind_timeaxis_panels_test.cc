// The remind and time-axis panels of the main window: what a row shows, how
// a note fills and refills its list, the private mask and the tail, the
// once-a-second check, the capped selection, bringing a row into view, and
// the row and blank-area menus with their choices.
#include <gtest/gtest.h>

#include "src/gui/main/items/item_note_panels.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/gui/main/items/main_items_fixture.h"

namespace zettrapad::test {
namespace {

// The two names pick the panel that Rows, Tree, PanelVisible and SelectedIds read, so a test of
// one panel must pass the same name throughout.
constexpr const char16_t* kRemind = u"vbox_remind_note";
constexpr const char16_t* kTimeAxis = u"vbox_timeaxis_note";

class RemindPanelTest : public MainItemsTest {};

// One expected row. pattern, first and way are compared in every case; second and third only when
// their flag is true, so an empty string beside a false flag is never checked.
struct PatternCase {
  const char* name;
  // Runs on the record RemindItem has already filled, so a case states only what differs: the
  // daily case sets one channel and still expects 每天 and 08:30 from the defaults.
  std::function<void(UserRemindItemRecord*)> set;
  std::u16string pattern, first;
  bool has_second;
  std::u16string second;
  bool has_third;
  std::u16string third, way;
};

TEST_F(RemindPanelTest, ARowShowsThePatternDetailsAndChannelsOfItsItem) {
  const PatternCase cases[] = {
      {"once",
       [](UserRemindItemRecord* i) {
         i->remind_pattern = u"once";
         i->remind_year = 2031, i->remind_month = 5, i->remind_day = 6;
         i->remind_hour = 7, i->remind_minute = 8;
       },
       u"单次", u"2031-05-06 07:08", false, u"", false, u"", u""},
      {"loop",
       [](UserRemindItemRecord* i) {
         i->remind_pattern = u"loop";
         // The interval is in minutes: 90 is shown as 1 hour 30 minutes.
         i->remind_interval = 90;
       },
       u"循环", u"每隔1小时30分钟", false, u"", false, u"", u""},
      {"weekly",
       [](UserRemindItemRecord* i) {
         i->remind_pattern = u"every_week";
         // One bit per weekday with Monday lowest: 1 is Monday, 4 Wednesday and 64 Sunday, which
         // gives 周1周3周日.
         i->remind_days_of_week = 1 | 4 | 64;
         i->remind_hour = 9, i->remind_minute = 5;
       },
       u"每周", u"周1周3周日", true, u"09:05", false, u"", u""},
      {"monthly",
       [](UserRemindItemRecord* i) {
         i->remind_pattern = u"every_month";
         // One bit per day of the month, day 1 lowest, so 1 << 14 is the 15th. The time is left
         // alone, hence the default 08:30 in the second label.
         i->remind_days_of_month = 1 | (1 << 14);
       },
       u"每月", u"1号15号", true, u"08:30", false, u"", u""},
      {"lunar yearly, all channels",
       [](UserRemindItemRecord* i) {
         i->remind_pattern = u"every_lunar_year";
         // Read as a lunar date, month 12 day 30 becomes 十二月三十. The calendar's name takes the
         // first label, which pushes the time to the third.
         i->remind_month = 12, i->remind_day = 30;
         i->remind_sms = i->remind_desktop_popup = i->remind_mobile_popup = u"on";
       },
       u"每年", u"农历", true, u"十二月三十", true, u"08:30", u"弹窗+短信+通知"},
      {"daily, mobile only", [](UserRemindItemRecord* i) { i->remind_mobile_popup = u"on"; },
       u"每天", u"08:30", false, u"", false, u"", u"通知"},
  };
  StoreRemindNote(u"n");
  // A higher order is listed first. Counting down from 100 therefore keeps the rows in the order
  // of the table, which the loop below relies on when it pairs rows[i] with cases[i].
  int order = 100;
  for (const PatternCase& c : cases) {
    UserRemindItemRecord item = RemindItem(nbase::Utf8ToWide(c.name), u"n", order--);
    c.set(&item);
    Store(item);
  }
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  const auto rows = Rows(form, kRemind);
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    const PatternCase& c = cases[i];
    // Stops the test on a mismatch, since the label checks that follow would compare the row with
    // another case's texts.
    ASSERT_EQ(RowId(rows[i]), c.name);
    EXPECT_EQ(SubLabel(rows[i], u"label_remind_pattern"), c.pattern) << c.name;
    EXPECT_EQ(SubLabel(rows[i], u"label_remind_detail1"), c.first) << c.name;
    EXPECT_EQ(SubVisible(rows[i], u"label_remind_detail2"), c.has_second) << c.name;
    if (c.has_second) {
      EXPECT_EQ(SubLabel(rows[i], u"label_remind_detail2"), c.second) << c.name;
    }
    EXPECT_EQ(SubVisible(rows[i], u"label_remind_detail3"), c.has_third) << c.name;
    if (c.has_third) {
      EXPECT_EQ(SubLabel(rows[i], u"label_remind_detail3"), c.third) << c.name;
    }
    EXPECT_EQ(SubLabel(rows[i], u"label_remind_way"), c.way) << c.name;
    // The line above a row shows on the first row only.
    EXPECT_EQ(SubVisible(rows[i], u"control_top_line"), i == 0) << c.name;
  }
}

TEST_F(RemindPanelTest, AnEmptyNoteShowsTheEntryAndAFilledOneItsList) {
  StoreRemindNote(u"n");
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(PanelVisible(form, kRemind, u"lce_new"));
  EXPECT_FALSE(PanelVisible(form, kRemind, u"box_remind_body"));
  EXPECT_EQ(dynamic_cast<ui::Button*>(FindItemPanel(form, kRemind)->FindSubControl(u"btn_name"))
                ->GetText(),
            u"提醒n");

  // Written to the store behind the form's back; the panel changes from the entry to the list when
  // ShowItems fills it again.
  StoreRemindItems(u"n", 1);
  ShowItems(form, RemindNote(u"n"));
  EXPECT_FALSE(PanelVisible(form, kRemind, u"lce_new"));
  EXPECT_TRUE(PanelVisible(form, kRemind, u"box_remind_body"));
  EXPECT_TRUE(Visible(form, u"hbox_note_tail"));
  EXPECT_TRUE(Visible(form, u"hbox_create_item"));
  EXPECT_FALSE(Visible(form, u"hbox_tips"));
}

TEST_F(RemindPanelTest, TheMaskCoversOnlyALockedPersonalNoteAndTheTailFollowsTheNote) {
  StoreRemindNote(u"open");
  StoreRemindNote(u"private", u"on", 77);
  StoreRemindItems(u"private", 2);
  MainForm* form = OpenWith(RemindNote(u"private"));
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Visible(form, u"box_private_mask"));
  EXPECT_EQ(Rows(form, kRemind).size(), 2u);  // filled under the mask all the same
  // The tail has paired buttons for opposite actions, and one of each pair shows: this note offers
  // the cancelling ones, and the open note further down the setting ones.
  EXPECT_TRUE(Visible(form, u"bb_cancel_top"));
  EXPECT_FALSE(Visible(form, u"bb_top"));
  EXPECT_TRUE(Visible(form, u"bb_set_not_private"));
  EXPECT_FALSE(Visible(form, u"bb_set_private"));

  // Unlocking happens outside the form. The mask is looked at only after the note is shown again,
  // so nothing here promises that it lifts by itself.
  UnlockPrivateNote(RemindNote(u"private").note);
  ShowItems(form, RemindNote(u"private"));
  EXPECT_FALSE(Visible(form, u"box_private_mask"));

  ShowItems(form, RemindNote(u"open"));
  EXPECT_FALSE(Visible(form, u"box_private_mask"));
  EXPECT_TRUE(Visible(form, u"bb_top"));
  EXPECT_TRUE(Visible(form, u"bb_set_private"));
}

TEST_F(RemindPanelTest, ARefillReusesRowsByPositionAndBindsOnlyTheNewOnes) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 3);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  ItemsTreeView* tree = Tree(form, kRemind);
  // Rows hang below the root's first child. This pointer and the one to the third row are kept
  // across the refills to tell a reused node from a new one.
  ui::MultiSelectTreeNode* group = tree->GetRootNode()->GetChildNode(0);
  ASSERT_EQ(group->GetChildNodeCount(), 3);
  ui::MultiSelectTreeNode* third = group->GetChildNode(2);

  // Leaves r0 alone. The group keeps its three nodes, but the two spare ones are hidden and lose
  // their bound data, and Rows then counts only the visible one.
  Exec("DELETE FROM user_remind_items WHERE local_item_id IN ('r1', 'r2')");
  ShowItems(form, RemindNote(u"n"));
  EXPECT_EQ(group->GetChildNodeCount(), 3);
  EXPECT_FALSE(third->IsVisibleFlag());
  EXPECT_EQ(third->GetUserDataBase(), nullptr);
  EXPECT_EQ(Rows(form, kRemind).size(), 1u);

  // The second number is where the ids end, not how many are added: r1, r2 and r3 are stored, four
  // items with r0. The three old nodes are filled again and one is created.
  StoreRemindItems(u"n", 4, 1);  // r0 is there already
  ShowItems(form, RemindNote(u"n"));
  ASSERT_EQ(group->GetChildNodeCount(), 4);
  EXPECT_EQ(group->GetChildNode(2), third);
  EXPECT_EQ(RowId(third), "r2");
  // A reused row toggles once: its handlers were bound once.
  for (int i = 0; i < 4; ++i) {
    CtrlClick(form, group->GetChildNode(i));
    // Were a refill to bind the handlers again, one click would toggle the row twice and leave it
    // unselected.
    EXPECT_TRUE(group->GetChildNode(i)->IsSelected()) << i;
  }
}

TEST_F(RemindPanelTest, AOneTimeItemThatPassesReloadsTheNoteWithinASecond) {
  StoreRemindNote(u"n");
  UserRemindItemRecord item = RemindItem(u"once", u"n", 5);
  item.remind_pattern = u"once";
  item.remind_year = 2023, item.remind_month = 11, item.remind_day = 16;
  item.remind_hour = 12, item.remind_minute = 0;
  Store(item);
  UserRemindItemRecord loop = RemindItem(u"loop", u"n", 4);
  // Its year lies far before the clock, so a check that went by the date alone would mark it as
  // due.
  loop.remind_pattern = u"loop";
  loop.remind_year = 2000;
  Store(loop);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  // Fetches the rows anew on each call, because the reload fills them again and the due flag must
  // come from the current binding.
  auto expired = [&](int i) { return BindingOf<RemindItemBindData>(Rows(form, kRemind)[i])->due; };
  EXPECT_FALSE(expired(0));
  EXPECT_FALSE(RemindNotePanel::HasRowStateChanged());

  // Five days carry the clock past the one-time item's date of 16 November. Only the wall clock
  // moves here, so the row still holds its old flag and HasRowStateChanged reports the difference
  // until the reload.
  wall_seconds_ += 5 * 86400;
  EXPECT_TRUE(RemindNotePanel::HasRowStateChanged());
  // Twenty steps of 50 ms make the full second within which the periodic check must have run.
  for (int i = 0; i < 20; ++i) Advance(50);
  EXPECT_TRUE(expired(0));
  EXPECT_FALSE(expired(1));  // repeating items never expire
  EXPECT_FALSE(RemindNotePanel::HasRowStateChanged());
}

TEST_F(RemindPanelTest, ACtrlClickOnAnEleventhRowDropsTheTopmostSelectedOne) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 12);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  const auto rows = Rows(form, kRemind);
  // The limit is ten rows. The clicks on r0 to r9 fill it, and the one on r10 pushes out r0, the
  // topmost.
  for (int i = 0; i < 11; ++i) CtrlClick(form, rows[i]);
  EXPECT_EQ(SelectedIds(form, kRemind), "r1,r2,r3,r4,r5,r6,r7,r8,r9,r10");
  CtrlClick(form, rows[5]);  // a selected row toggles off
  EXPECT_EQ(SelectedIds(form, kRemind), "r1,r2,r3,r4,r6,r7,r8,r9,r10");
  // A plain click, unlike a Ctrl click, replaces the whole selection with the clicked row.
  form->SendNotify(rows[11], ui::kEventClick);
  RunUi();
  EXPECT_EQ(SelectedIds(form, kRemind), "r11");
}

TEST_F(RemindPanelTest, TheListKeepsItsSelectionAndScrollAcrossAReload) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 4);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  const auto rows = Rows(form, kRemind);
  CtrlClick(form, rows[1]);
  CtrlClick(form, rows[3]);
  // r3 is selected but gone before the reload, so only r1 can be selected again.
  Exec("DELETE FROM user_remind_items WHERE local_item_id = 'r3'");
  form->ReloadCurrentNote();
  RunUi();
  EXPECT_EQ(SelectedIds(form, kRemind), "r1");

  ItemListState other;
  other.kind = gAppConstants->note_type_timeaxis;
  RemindNotePanel::RestoreListState(other);  // another kind's state changes nothing
  EXPECT_EQ(SelectedIds(form, kRemind), "r1");
}

TEST_F(RemindPanelTest, RevealingARowGivesUpWhenItNeverGetsASize) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 40);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  ItemsTreeView* tree = Tree(form, kRemind);
  ui::MultiSelectTreeNode* last = Rows(form, kRemind).back();
  // A copy of the id, so the later calls do not depend on what the row is bound to.
  const ItemIdInfoType id = *RowItemId(last);

  // Laid out: the list scrolls just enough and selects the row.
  RemindNotePanel::RevealItem(true, RemindNote(u"n"), id);
  RunUi();
  form->PaintNow();
  EXPECT_GT(tree->GetScrollPos().cy, 0);
  // Equal bottom edges mean that the list scrolled no further than the row needed.
  EXPECT_EQ(last->GetPosWithScrollOffset().bottom, tree->GetPos().bottom);
  EXPECT_EQ(SelectedIds(form, kRemind), "r39");
  const int scrolled = tree->GetScrollPos().cy;
  // r38 sits right above r39, which is at the bottom edge, so it is already in view and the scroll
  // position must not move.
  RemindNotePanel::RevealItem(false, RemindNote(u"n"), *RowItemId(Rows(form, kRemind)[38]));
  RunUi();
  EXPECT_EQ(tree->GetScrollPos().cy, scrolled);  // in view already

  // A row without a size: tried again 50 ms apart, ten times, then given up.
  tree->SetScrollPosY(0);
  // An empty rectangle stands for a row that has not been laid out yet.
  last->SetPos(ui::UiRect());
  RemindNotePanel::RevealItem(false, RemindNote(u"n"), id);
  RunUi();
  // Nine tries, 450 ms, pass without a size. The rectangle set afterwards lies at 2000, below the
  // view, so a successful tenth try has to scroll.
  for (int i = 0; i < 9; ++i) Advance(kRevealRetryMs);
  const ui::UiRect laid = ui::UiRect(0, 2000, 100, 2040);
  last->SetPos(laid);
  Advance(kRevealRetryMs);  // the tenth try sees the size
  EXPECT_GT(tree->GetScrollPos().cy, 0);

  tree->SetScrollPosY(0);
  last->SetPos(ui::UiRect());
  RemindNotePanel::RevealItem(false, RemindNote(u"n"), id);
  RunUi();
  // This time all ten tries are used up before the size arrives. The two further waits show that
  // no try is left pending, as the list stays at the top.
  for (int i = 0; i < 10; ++i) Advance(kRevealRetryMs);
  last->SetPos(laid);
  Advance(kRevealRetryMs);
  Advance(kRevealRetryMs);
  EXPECT_EQ(tree->GetScrollPos().cy, 0);
}

TEST_F(RemindPanelTest, TheRowMenusFollowTheSelectionAndTheCursor) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 5);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  const auto rows = Rows(form, kRemind);
  for (int i : {0, 1, 2}) CtrlClick(form, rows[i]);
  // Taking the events also empties the record, so that each check below sees only the menus opened
  // after it.
  TakeMenuEvents();

  // A right click inside the selection keeps it and opens the menu for all three rows; one on a
  // row outside it, as with r4 next, selects that row alone.
  RightClick(form, rows[1]);
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"remind items menu 3"});
  EXPECT_EQ(SelectedIds(form, kRemind), "r0,r1,r2");

  RightClick(form, rows[4]);
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"remind item menu r4 of n"});
  EXPECT_EQ(SelectedIds(form, kRemind), "r4");

  // Three rows are selected by now, r4 among them, yet the row's own button opens the menu of its
  // single item.
  for (int i : {0, 1}) CtrlClick(form, rows[i]);
  // The menu comes only while the cursor is over the row, so the pointer has to be placed before
  // the click is sent.
  PointAt(form, rows[1]);
  form->SendNotify(rows[1]->FindSubControl(u"btn_menu"), ui::kEventClick);
  RunUi();
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"remind item menu r1 of n"});

  // The cursor left the row before the menu came: none.
  RightClick(form, rows[2], rows[2]->GetPos().GetHeight() + 2);
  EXPECT_TRUE(TakeMenuEvents().empty());
}

TEST_F(RemindPanelTest, TheBlankMenuOffersSortingFromTwoItemsOn) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 1);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  ItemsTreeView* tree = Tree(form, kRemind);
  TakeMenuEvents();
  // Ten pixels above the list's bottom edge, well below its only row, is blank area.
  PointAt(form, tree, tree->GetPos().GetHeight() - 10);
  form->SendNotify(tree, ui::kEventMouseMenu);
  RunUi();
  // The second item is stored without showing the note again, and the menu still changes from off
  // to on: the count does not come from a refill asked for here.
  StoreRemindItems(u"n", 2, 1);
  form->SendNotify(tree, ui::kEventMouseMenu);
  RunUi();
  EXPECT_EQ(TakeMenuEvents(),
            (std::vector<std::string>{"remind blank menu n off", "remind blank menu n on"}));

  Exec("DELETE FROM user_remind_items");
  ShowItems(form, RemindNote(u"n"));
  // An empty note hides its list, so the entry shown in its place has to offer the blank menu.
  ui::Control* entry = FindItemPanel(form, kRemind)->FindSubControl(u"lce_new");
  PointAt(form, entry);
  form->SendNotify(entry, ui::kEventMouseMenu);
  RunUi();
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"remind blank menu n off"});
}

// What each menu choice asks of the window business base, as the recorded
// checks and windows show it.
TEST_F(RemindPanelTest, MenuChoicesReachTheBusinessBase) {
  StoreRemindNote(u"n");
  StoreRemindItems(u"n", 2);
  std::vector<std::string> opened;
  // Starts from the openers in place and replaces three, leaving the others as they were. The
  // replacements only record the call and return no window.
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowItemSortForm = [&opened](HMONITOR, const NoteIdInfoExType&) {
    opened.push_back("sort");
  };
  openers.ShowItemCreateForm = [&opened](HMONITOR, const NoteIdInfoType&) -> ui::Window* {
    opened.push_back("create");
    return nullptr;
  };
  openers.ShowItemDetailForm = [&opened](HMONITOR, const ItemIdInfoExType& item,
                                         const DateIdInfo&) -> ui::Window* {
    opened.push_back("edit " + Text(item.note_type + u" " + item.item.local_item_id));
    return nullptr;
  };
  SetWindowOpeners(openers);
  MainForm* form = OpenWith(RemindNote(u"n"));
  ASSERT_NE(form, nullptr);
  const auto rows = Rows(form, kRemind);
  RightClick(form, rows[0]);
  TakeMenuEvents();
  // The right click handed over this callback when the menu opened. It can be called repeatedly,
  // so the loop tries each choice without opening the menu again.
  ASSERT_TRUE(choice_);
  const std::pair<int, std::vector<std::string>> cases[] = {
      {kRemindItemEdit, {"edit remind_note r0"}},
      {kRemindItemSort, {"sort"}},
      {kRemindItemNew, {"create"}},
      {99, {}},
  };
  for (const auto& [choice, expected] : cases) {
    opened.clear();
    choice_(choice);
    RunUi();
    EXPECT_EQ(opened, expected) << choice;
  }
  move_(RemindNote(u"other"));
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"move 1 to other"});

  // Adds r1 to r0, which the right click had selected. The next right click then opens the menu
  // for several items and brings its own callback.
  CtrlClick(form, rows[1]);
  RightClick(form, rows[1]);
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"remind items menu 2"});
  opened.clear();
  choice_(1);  // only deleting is offered for several items
  EXPECT_TRUE(opened.empty());
}

class TimeAxisPanelTest : public MainItemsTest {};

TEST_F(TimeAxisPanelTest, RowsShowTheirTimeStateAndPriorityInTheNotesOrder) {
  StoreTimeAxisNote(u"x", u"on");
  // A null icon means that none of the four may show, which holds for nuni as well as for an
  // unknown priority.
  const std::pair<const char16_t*, const char16_t*> priorities[] = {
      {u"ui", u"control_icon_priority_ui"},
      {u"nui", u"control_icon_priority_nui"},
      {u"uni", u"control_icon_priority_uni"},
      {u"nuni", nullptr},
      {u"other", nullptr}};
  // The five items lie 10 to 6 seconds in the past, so they count as completed, and their rising
  // times fix the order of the rows.
  int64_t at = wall_seconds_ - 10;
  for (const auto& [priority, icon] : priorities) {
    UserTimeAxisItemRecord item = TimeAxisItem(priority, u"x", at++);
    item.priority = priority;
    Store(item);
  }
  Store(TimeAxisItem(u"future", u"x", wall_seconds_ + 100));
  MainForm* form = OpenWith(TimeAxisNote(u"x"));
  ASSERT_NE(form, nullptr);
  auto rows = Rows(form, kTimeAxis);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(RowId(rows[0]), "future");  // newest first when reversed
  EXPECT_TRUE(SubVisible(rows[0], u"control_icon_uncompleted"));
  EXPECT_FALSE(SubVisible(rows[0], u"control_icon_completed"));
  for (size_t i = 0; i < std::size(priorities); ++i) {
    // With the newest first, future is row 0 and the priorities follow backwards: ui, index 0, is
    // row 5, and other, index 4, is row 1.
    ui::MultiSelectTreeNode* row = rows[std::size(priorities) - i];
    ASSERT_EQ(RowId(row), Text(priorities[i].first));
    EXPECT_TRUE(SubVisible(row, u"control_icon_completed"));
    for (const char16_t* icon : {u"control_icon_priority_ui", u"control_icon_priority_nui",
                                 u"control_icon_priority_uni", u"control_icon_priority_nuni"}) {
      // The null test must come first, as a string cannot be built from a null pointer.
      const bool shown = priorities[i].second && std::u16string(icon) == priorities[i].second;
      EXPECT_EQ(SubVisible(row, icon), shown) << Text(priorities[i].first) << Text(icon);
    }
  }
  EXPECT_EQ(SubLabel(rows[1], u"label_remind_time"), u"2023-11-14 周二 00:00");

  // Once the future item's time passes, the check reloads it as completed.
  wall_seconds_ += 200;
  for (int i = 0; i < 20; ++i) Advance(50);
  // Fetched again, since the reload may have filled the rows anew.
  rows = Rows(form, kTimeAxis);
  EXPECT_TRUE(SubVisible(rows[0], u"control_icon_completed"));
  EXPECT_TRUE(BindingOf<TimeAxisItemBindData>(rows[0])->due);

  // Unreversed, the oldest comes first, which is ui at 10 seconds before the clock's start.
  Exec("UPDATE user_timeaxis_notes SET reversed='off'");
  ShowItems(form, TimeAxisNote(u"x"));
  EXPECT_EQ(RowId(Rows(form, kTimeAxis)[0]), "ui");
}

TEST_F(TimeAxisPanelTest, TheBlankMenuCarriesTheReversedFlag) {
  StoreTimeAxisNote(u"x", u"on");
  Store(TimeAxisItem(u"a", u"x", 5));
  MainForm* form = OpenWith(TimeAxisNote(u"x"));
  ASSERT_NE(form, nullptr);
  ItemsTreeView* tree = Tree(form, kTimeAxis);
  TakeMenuEvents();
  PointAt(form, tree, tree->GetPos().GetHeight() - 10);
  form->SendNotify(tree, ui::kEventMouseMenu);
  RunUi();
  // The flag at the end is the note's reversed setting here, whereas in the remind menu it tells
  // whether sorting is offered.
  EXPECT_EQ(TakeMenuEvents(), std::vector<std::string>{"timeaxis blank menu x on"});
  // A press on the blank of the list clears the selection.
  CtrlClick(form, Rows(form, kTimeAxis)[0]);
  form->SendNotify(tree, ui::kEventMouseButtonDown);
  EXPECT_EQ(SelectedIds(form, kTimeAxis), "");
}

}  // namespace
}  // namespace zettrapad::test
