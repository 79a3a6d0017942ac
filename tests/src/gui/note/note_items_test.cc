// The remind and time-axis lists of the note window on the headless desktop:
// rows and their flags, order and icons, reuse, menus and stale choices,
// blank-area menus, scrolling to a row, and the done list's export range.
#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/note_form_periodic.h"
#include "src/gui/note/note_form.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/note/item_menu_recorder.h"

namespace zettrapad::test {
namespace {

// Drives a NoteForm in process: notes and items are stored in the test database, the form is
// opened through NoteFormManager, notifications are sent to it, and its list controls are read
// back. The fixture puts recorders in place of the item menus, so a test sees what a menu was
// opened for and can call its callbacks, even long after. What a choice then leads to is recorded
// as text in actions_.calls. Data is stored before the form opens; a later change in the database
// reaches the rows through a reload. RunUi follows the events so that posted work is done before
// the results are checked.
std::u16string TextContent(const std::u16string& text) {
  // The text goes into the JSON unescaped, so it must hold no quote, backslash or control
  // character.
  return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text +
         u"\",\"font_size\":16,\"color\":\"#000000\"}]}";
}

// What an item menu was opened with, and the callbacks it was given.
struct OpenedMenu {
  // The kind of menu and what it was opened for, as one string to compare, such as "remind b of
  // r1" or "remind items c a".
  std::string what;
  ItemMenuChoice on_choice;
  // Empty for the blank-area menus, which offer no move; only call it for a menu opened on items.
  ItemMoveChoice on_move;
};

// Fixture for the list tests: helpers that store notes and items, open their form, find its lists
// and raise mouse events, plus the records of menus and actions the tests check.
class NoteItemsTest : public GuiTest {
 protected:
  // The controls are registered and the form creator and menus set here, before a test opens its
  // first form.
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
    // Open casts the manager's form back to NoteForm and gives up with null on another type, so
    // the creator has to make exactly this kind.
    NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
    ItemPanelMenus menus;
    // Each item menu answers a closer that counts the closes.
    auto record = [this](std::string what, ItemMenuChoice choice,
                         ItemMoveChoice move) -> MenuCloser {
      menus_.push_back({std::move(what), std::move(choice), std::move(move)});
      // The closer only counts. It does not touch menus_, so the callbacks of a closed menu stay
      // there and can still be called.
      return [this] { ++closed_; };
    };
    // Each menu lambda holds its own copy of record, which carries a pointer to the fixture;
    // TearDown relies on this being undone there.
    menus.ShowRemindItemPopupMenu = [record](ui::UiPoint, int,
                                             const RemindItemData::ItemCommonData& item,
                                             const NoteIdInfoType& note, const MoveTargetNotesInfo&,
                                             ItemMenuChoice choice, ItemMoveChoice move, MenuHook,
                                             MenuHook) {
      return record("remind " + Text(item.item.local_item_id) + " of " + Text(note.local_note_id),
                    choice, move);
    };
    menus.ShowTimeAxisItemPopupMenu =
        [record](ui::UiPoint, int, const TimeAxisItemData::ItemCommonData& item,
                 const NoteIdInfoType&, const MoveTargetNotesInfo&, ItemMenuChoice choice,
                 ItemMoveChoice move, MenuHook, MenuHook) {
          return record("timeaxis " + Text(item.item.local_item_id), choice, move);
        };
    // The ids are joined in the order the form passes them, so a test can check that order too.
    menus.ShowRemindItemsPopupMenu = [record](ui::UiPoint, int,
                                              const std::vector<ItemIdInfoType>& items,
                                              const MoveTargetNotesInfo&, ItemMenuChoice choice,
                                              ItemMoveChoice move, MenuHook, MenuHook) {
      std::string text = "remind items";
      for (const auto& item : items) text += " " + Text(item.local_item_id);
      return record(text, choice, move);
    };
    // A blank-area menu returns no closer: the one record makes is dropped, so closed_ counts only
    // item menus. The can_sort flag shows up as " sort" at the end of the text.
    menus.ShowRemindNoteBlankMenu = [record](ui::UiPoint, int, const NoteIdInfoType&, bool can_sort,
                                             ItemMenuChoice choice, MenuHook, MenuHook) {
      record(std::string("remind blank") + (can_sort ? " sort" : ""), choice, nullptr);
    };
    menus.ShowTimeAxisNoteBlankMenu = [record](ui::UiPoint, int, const NoteIdInfoType&,
                                               bool reversed, ItemMenuChoice choice, MenuHook,
                                               MenuHook) {
      record(std::string("timeaxis blank") + (reversed ? " reversed" : ""), choice, nullptr);
    };
    SetItemPanelMenus(menus);
  }
  // The recorders point to this fixture, so empty menus replace them before it is destroyed;
  // otherwise a menu opened later would write to a dead object.
  void TearDown() override {
    SetItemPanelMenus(ItemPanelMenus());
    GuiTest::TearDown();
  }

  // A privacy of "on" makes the note a locked one. ASSERT_TRUE returns only from this helper, so
  // after a failed insert the test is marked failed but goes on unless the caller checks for it.
  static void StoreRemindNote(const std::u16string& id, const std::u16string& privacy = u"off") {
    UserRemindNoteRecord note = UserRow(UserRemindNoteTable(), id);
    note.single_show = u"on";
    note.privacy = privacy;
    note.theme = u"theme1";
    note.custom_theme = u"off";
    ASSERT_TRUE(Db().InsertUserRemindNote(note));
  }
  // A reminder of |note| at |year|-01-02 08:30 repeating by |pattern|.
  static void StoreRemindItem(const std::u16string& id, const std::u16string& note,
                              const std::u16string& pattern, int year, int64_t sort = 0) {
    UserRemindItemRecord item = UserItemRow(UserRemindItemTable(), id, note);
    item.content = TextContent(u"item " + id);
    item.remind_pattern = pattern;
    item.remind_year = year;
    item.remind_month = 1;
    item.remind_day = 2;
    item.remind_hour = 8;
    item.remind_minute = 30;
    // The list shows higher values first: items with sort 3, 2 and 1 come out in that order from
    // the top.
    item.sort = sort;
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  // With reversed "on" the latest item is listed first, with "off" the earliest.
  static void StoreTimeAxisNote(const std::u16string& id, const std::u16string& reversed = u"off") {
    UserTimeAxisNoteRecord note = UserRow(UserTimeAxisNoteTable(), id);
    note.single_show = u"on";
    note.reversed = reversed;
    note.theme = u"theme1";
    note.custom_theme = u"off";
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(note));
  }
  static void StoreTimeAxisItem(const std::u16string& id, const std::u16string& note, int year,
                                const std::u16string& priority) {
    UserTimeAxisItemRecord item = UserItemRow(UserTimeAxisItemTable(), id, note);
    item.content = TextContent(u"item " + id);
    item.remind_year = year;
    item.remind_month = 1;
    item.remind_day = 2;
    item.remind_hour = 8;
    item.remind_minute = 30;
    // Made from the same local date and time as the remind fields above, so both describe one
    // moment. Completion is decided by comparing this value with the current time.
    item.complete_at = MakeSecondsFromLocalTime(year, 1, 2, 8, 30, 0);
    // The year serves as a small creation time, so creation order agrees with date order whatever
    // order the items are inserted in.
    item.create_at = year;
    item.priority = priority;
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }

  // Opens the note in a window of its own and returns its form, or null when there is none or it
  // is not a NoteForm. Callers assert on the result before using it.
  NoteForm* Open(const std::u16string& kind, const std::u16string& id) {
    CollectionIdInfoType all;
    all.is_personal_node = true;
    NoteFormManager::GetInstance().CreateSingleNoteForm(all, UserId(kind, id));
    RunUi();
    // Only the note is set: that is the key under which a form showing a single note is found.
    NoteFormIdInfoType key;
    key.note = UserId(kind, id);
    auto* form = dynamic_cast<NoteForm*>(NoteFormManager::GetInstance().FindForm(key));
    if (!form) return nullptr;
    // From here on the form's menu actions go to the recorder, so choosing "delete" in a test
    // leaves a line of text and removes nothing.
    form->SetItemMenuActionsForTesting(&actions_);
    form->PaintNow();
    return form;
  }
  // Remind note "r1" with items "i1" to "i3", in that order.
  void OpenThreeReminders(NoteForm** form) {
    StoreRemindNote(u"r1");
    for (int i = 1; i <= 3; ++i) {
      // Sort values 9, 8 and 7 put i1 at the top, since higher values are listed first.
      StoreRemindItem(u"i" + nbase::Utf8ToWide(std::to_string(i)), u"r1", u"once", 2090, 10 - i);
    }
    *form = Open(u"remind_note", u"r1");
    // ASSERT needs a void function, which is why the form comes back through the pointer. Callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop here too.
    ASSERT_NE(*form, nullptr);
  }
  // The body's lists: the time-axis box first, then the remind list.
  static ItemsVListBox* RemindList(NoteForm* form) {
    // Found by position, not by name: changing the order of the children of box_body breaks this
    // helper and TimeAxisList together.
    return dynamic_cast<ItemsVListBox*>(
        dynamic_cast<ui::Box*>(form->FindControl(u"box_body"))->GetItemAt(1));
  }
  static ItemsVListBox* TimeAxisList(NoteForm* form) {
    auto* box = dynamic_cast<ui::Box*>(
        dynamic_cast<ui::Box*>(form->FindControl(u"box_body"))->GetItemAt(0));
    // This list lies one level deeper than the remind list, among the children of its box, so the
    // first child of the list type is taken.
    for (int i = 0; i < box->GetCount(); ++i) {
      if (auto* list = dynamic_cast<ItemsVListBox*>(box->GetItemAt(i))) return list;
    }
    return nullptr;
  }
  // The items of the rows that show one, top to bottom.
  static std::vector<std::string> RowItems(ItemsVListBox* list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list->GetCount(); ++i) {
      const ItemIdInfoType* id = RowItemId(list->GetItemAt(static_cast<size_t>(i)));
      // Rows left over from a longer list stay in it without an item. Stopping at the first of
      // them gives just the rows in use: {"i1"} for three rows of which one is filled.
      if (!id) break;
      ids.push_back(Text(id->local_item_id));
    }
    return ids;
  }
  static ui::Box* RowAt(ItemsVListBox* list, int index) {
    return dynamic_cast<ui::Box*>(list->GetItemAt(static_cast<size_t>(index)));
  }
  // False for a hidden control and also for a name the row does not have, so a false result alone
  // does not prove that the control exists.
  static bool Shown(ui::Box* row, const char16_t* name) {
    ui::Control* c = row->FindSubControl(name);
    return c && c->IsVisible();
  }
  // The shown tip; empty while the tip bar is hidden.
  static std::u16string TipOf(NoteForm* form) {
    if (!form->FindControl(u"hbox_tip")->IsVisible()) return u"";
    return dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))->GetText();
  }
  // A right click on |row| as the list raises it.
  void RowMenu(NoteForm* form, ui::Control* row) {
    form->SendNotify(row, ui::kEventMouseMenu);
    RunUi();
  }
  // Ctrl is down only while the click is being notified, so the list must read the key during
  // SendNotify. It is released before RunUi, so later clicks are plain ones.
  void CtrlClick(NoteForm* form, ui::Control* row) {
    backend_->SetKeyDown(VK_CONTROL, true);
    form->SendNotify(row, ui::kEventClick);
    backend_->SetKeyDown(VK_CONTROL, false);
    RunUi();
  }

  // The calls pile up over a test; clear them before checking a later step on its own.
  RecordingActions actions_;
  // In opening order, so back() is the latest menu. Entries stay after their menu is closed.
  std::vector<OpenedMenu> menus_;
  // How many item menus the form has closed through the closers it was given.
  int closed_ = 0;
};

// Three items tell the two conditions apart: one is past and one-time, one is one-time but ahead,
// one is past but repeats. Only the first may be flagged.
TEST_F(NoteItemsTest, RemindRowsFlagOnlyAPassedOneTimeReminderAsOverdue) {
  StoreRemindNote(u"r1");
  StoreRemindItem(u"past_once", u"r1", u"once", 2020, 3);
  StoreRemindItem(u"future_once", u"r1", u"once", 2090, 2);
  StoreRemindItem(u"past_daily", u"r1", u"every_day", 2020, 1);
  NoteForm* form = Open(u"remind_note", u"r1");
  ASSERT_NE(form, nullptr);
  ItemsVListBox* list = RemindList(form);
  ASSERT_TRUE(list->IsVisible());
  const std::vector<std::string> ids = RowItems(list);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_FALSE(form->FindControl(u"lce_double_click_to_new_for_remind_note")->IsVisible());
  // Each row's text colour goes to the variable of its group, so after the loop the two hold the
  // overdue colour and that of the last normal row.
  std::u16string overdue_color, normal_color;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(ids[i]);
    auto* data = dynamic_cast<RemindItemNodeBindData*>(RowAt(list, i)->GetUserDataBase());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->due, ids[i] == "past_once");
    auto* edit = dynamic_cast<ui::RichEdit*>(RowAt(list, i)->FindSubControl(u"re_content"));
    EXPECT_EQ(Text(edit->GetText()), "item " + ids[i]);
    (data->due ? overdue_color : normal_color) = edit->GetTextColor();
    auto* pattern =
        dynamic_cast<ui::Label*>(RowAt(list, i)->FindSubControl(u"label_remind_pattern"));
    EXPECT_EQ(pattern->GetText(), ids[i] == "past_daily" ? u"每天" : u"单次");
  }
  EXPECT_NE(overdue_color, normal_color);
}

TEST_F(NoteItemsTest, AnEmptyRemindNoteShowsTheAddRowAndALockedOneNeither) {
  StoreRemindNote(u"r1");
  StoreRemindNote(u"r2", u"on");
  // The locked note has an item, so its list has something to show and is hidden for the lock, not
  // for being empty.
  StoreRemindItem(u"i2", u"r2", u"once", 2090);
  NoteForm* form = Open(u"remind_note", u"r1");
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(RemindList(form)->IsVisible());
  EXPECT_TRUE(form->FindControl(u"lce_double_click_to_new_for_remind_note")->IsVisible());
  NoteForm* locked = Open(u"remind_note", u"r2");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->FindControl(u"box_private_mask")->IsVisible());
  EXPECT_FALSE(RemindList(locked)->IsVisible());
  EXPECT_FALSE(locked->FindControl(u"lce_double_click_to_new_for_remind_note")->IsVisible());
}

// Two notes hold the same five years and differ only in the order switch, so the expected rows are
// mirror images.
TEST_F(NoteItemsTest, TimeAxisRowsFollowTheOrderSwitchAndShowCompletionAndPriority) {
  struct Case {
    const char16_t* note;
    const char16_t* reversed;
    std::vector<std::string> order;
  };
  const Case cases[] = {{u"s", u"off", {"s2020", "s2040", "s2060", "s2080", "s2099"}},
                        {u"r", u"on", {"r2099", "r2080", "r2060", "r2040", "r2020"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.reversed));
    const std::u16string n = c.note;
    StoreTimeAxisNote(n, c.reversed);
    // Inserted out of date order on purpose: a list that kept the insertion order would fail both
    // cases.
    StoreTimeAxisItem(n + u"2060", n, 2060, u"uni");
    StoreTimeAxisItem(n + u"2020", n, 2020, u"ui");
    // An unknown priority must still give a row, one with no flag, just like "nuni".
    StoreTimeAxisItem(n + u"2099", n, 2099, u"bogus");
    StoreTimeAxisItem(n + u"2040", n, 2040, u"nui");
    StoreTimeAxisItem(n + u"2080", n, 2080, u"nuni");
    NoteForm* form = Open(u"timeline_note", n);
    ASSERT_NE(form, nullptr);
    ItemsVListBox* list = TimeAxisList(form);
    ASSERT_EQ(RowItems(list), c.order);
    for (int i = 0; i < list->GetCount(); ++i) {
      ui::Box* row = RowAt(list, i);
      // Drops the note's letter, so "s2020" becomes "2020" and both notes share the checks below.
      const std::string year = RowItems(list)[static_cast<size_t>(i)].substr(1);
      SCOPED_TRACE(year);
      // Only 2020 lies behind the clock; the other years, from 2040 on, are meant to be ahead of
      // it.
      const bool past = year == "2020";
      // On a time-axis row this flag means that the item's time has come, and it goes with the
      // completed mark; on a remind row it means overdue.
      EXPECT_EQ(dynamic_cast<TimeAxisItemNodeBindData*>(row->GetUserDataBase())->due, past);
      EXPECT_EQ(Shown(row, u"control_mark_completed"), past);
      EXPECT_EQ(Shown(row, u"control_mark_uncompleted"), !past);
      // Only ui, nui and uni have a flag.
      EXPECT_EQ(Shown(row, u"control_icon_priority_ui"), year == "2020");
      EXPECT_EQ(Shown(row, u"control_icon_priority_nui"), year == "2040");
      EXPECT_EQ(Shown(row, u"control_icon_priority_uni"), year == "2060");
      EXPECT_FALSE(Shown(row, u"control_icon_priority_nuni"));
    }
  }
}

// No fixture is needed, as the current time is passed in. The limit is inclusive: one second
// before complete_at is open, the same second is completed.
TEST(TimeAxisCompletionTest, AnItemWhoseTimeIsThisSecondIsCompleted) {
  TimeAxisItemData::ItemCommonData item;
  item.complete_at = 1800000000;
  EXPECT_FALSE(IsTimeAxisItemCompleted(item, 1799999999));
  EXPECT_TRUE(IsTimeAxisItemCompleted(item, 1800000000));
  EXPECT_TRUE(IsTimeAxisItemCompleted(item, 1800000001));
}

TEST_F(NoteItemsTest, AShorterListReusesItsRowsAndRetiresTheRest) {
  NoteForm* form = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenThreeReminders(&form));
  ItemsVListBox* list = RemindList(form);
  ASSERT_EQ(list->GetCount(), 3);
  // Kept to compare the address after the reload: the same control must be used again, not a new
  // one built in its place.
  ui::Control* first = list->GetItemAt(0);
  // A non-zero delete_at marks an item as deleted, so the next load finds i1 alone.
  Exec("UPDATE user_remind_items SET delete_at=5 WHERE local_item_id<>'i1'");
  form->ReloadCurrentNoteData();
  RunUi();
  // The two spare rows are hidden but not removed, so the count stays at 3 and says nothing about
  // how many items are shown.
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->GetItemAt(0), first);
  EXPECT_EQ(RowItems(list), std::vector<std::string>{"i1"});
  for (int i = 1; i < 3; ++i) {
    EXPECT_FALSE(list->GetItemAt(static_cast<size_t>(i))->IsVisible());
    // A spare row must also lose its data, or code that looks up a row's item would still find a
    // deleted one.
    EXPECT_EQ(list->GetItemAt(static_cast<size_t>(i))->GetUserDataBase(), nullptr);
  }
}

TEST_F(NoteItemsTest, RowMenusOpenForOneOrSeveralItemsAndDropStaleChoices) {
  StoreRemindNote(u"r1");
  StoreRemindNote(u"r2");
  StoreRemindItem(u"a", u"r1", u"once", 2090, 3);
  StoreRemindItem(u"b", u"r1", u"once", 2090, 2);
  StoreRemindItem(u"c", u"r1", u"once", 2090, 1);
  CollectionIdInfoType all;
  all.is_personal_node = true;
  const NoteIdInfoExType r1{false, {}, UserId(u"remind_note", u"r1")};
  const NoteIdInfoExType r2{false, {}, UserId(u"remind_note", u"r2")};
  // A combined window is used because the last part needs one form that can switch from r1 to r2.
  NoteFormManager::GetInstance().CreateTypeCombinedNoteForm(u"remind_note", all, {r1, r2});
  RunUi();
  auto* form = dynamic_cast<NoteForm*>(NoteFormManager::GetInstance().GetForms().back());
  ASSERT_NE(form, nullptr);
  // Open is not used here, so its steps, the recorder and the first paint, are done by hand.
  form->SetItemMenuActionsForTesting(&actions_);
  ASSERT_TRUE(form->SelectNote(r1));
  RunUi();
  form->PaintNow();
  ItemsVListBox* list = RemindList(form);
  ASSERT_EQ(RowItems(list), (std::vector<std::string>{"a", "b", "c"}));

  RowMenu(form, list->GetItemAt(1));
  ASSERT_EQ(menus_.size(), 1u);
  EXPECT_EQ(menus_.back().what, "remind b of r1");
  menus_.back().on_choice(kRemindItemCopy);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"copy remind_note:b item b"});

  // Two rows selected, the second with Ctrl: a right click on one of them
  // keeps both, closes the menu opened before and opens the several-items
  // menu.
  form->SendNotify(list->GetItemAt(2), ui::kEventClick);
  CtrlClick(form, list->GetItemAt(0));
  RowMenu(form, list->GetItemAt(0));
  ASSERT_EQ(menus_.size(), 2u);
  EXPECT_EQ(closed_, 1);
  // The ids follow the clicks and not the rows: c was clicked first, then a with Ctrl, though a is
  // the top row.
  EXPECT_EQ(menus_.back().what, "remind items c a");
  // Removes the copy recorded above, so that the next check sees the delete alone.
  actions_.calls.clear();
  menus_.back().on_choice(kItemsDelete);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"remove all remind_note:c remind_note:a"});

  // A right click outside the selection selects its row alone.
  RowMenu(form, list->GetItemAt(1));
  EXPECT_EQ(menus_.back().what, "remind b of r1");

  // Once the window shows another note, the old menu's choices do nothing.
  actions_.calls.clear();
  // A copy, so the callbacks are held apart from menus_ while the window moves on to the other
  // note.
  const OpenedMenu stale = menus_.back();
  ASSERT_TRUE(form->SelectNote(r2));
  RunUi();
  // The callbacks were made for r1 and can still be called. Both must notice that r2 is now shown;
  // otherwise an edit or a move would hit an item no longer on view.
  stale.on_choice(kRemindItemEdit);
  stale.on_move(r2);
  EXPECT_TRUE(actions_.calls.empty());
}

TEST_F(NoteItemsTest, TheMenuButtonShowsOverItsRowAndOpensTheMenuForItsRowAlone) {
  NoteForm* form = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenThreeReminders(&form));
  ItemsVListBox* list = RemindList(form);
  // The scroll offset is included, so the rectangle is where the row is really seen, as a mouse
  // position needs.
  const ui::UiRect second = list->GetItemAt(1)->GetPosWithScrollOffset();
  // A point 4 pixels inside the left edge at half the row's height, well clear of the rows above
  // and below.
  form->UpdateRemindRowsHover({second.left + 4, (second.top + second.bottom) / 2});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(RowAt(list, i), u"btn_menu"), i == 1) << i;

  form->SendNotify(list->GetItemAt(0), ui::kEventClick);
  CtrlClick(form, list->GetItemAt(1));
  // Rows 0 and 1 are both selected by now. A right click on one of them would keep both and open
  // the several-items menu; the button narrows the selection to its own row first.
  form->SendNotify(RowAt(list, 1)->FindSubControl(u"btn_menu"), ui::kEventClick);
  RunUi();
  ASSERT_EQ(menus_.size(), 1u);
  EXPECT_EQ(menus_.back().what, "remind i2 of r1");
  std::vector<int> selected;
  list->GetSelectedItems(selected);
  EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(NoteItemsTest, RowTextFollowsTheWindowWidthUnlessTooNarrow) {
  NoteForm* form = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenThreeReminders(&form));
  ui::Control* edit = RowAt(RemindList(form), 0)->FindSubControl(u"re_content");
  const ui::UiRect frame = form->GetPos();
  form->MoveWindow(frame.left, frame.top, 400, frame.GetHeight(), false);
  RunUi();
  // Taken as the base for the later widths, so the test does not depend on the margins around the
  // text.
  const int wide = edit->GetFixedWidth();
  EXPECT_GT(wide, 0);
  form->MoveWindow(frame.left, frame.top, 360, frame.GetHeight(), false);
  RunUi();
  // The text follows the window pixel for pixel: 400 to 360 takes 40 off.
  EXPECT_EQ(edit->GetFixedWidth(), wide - 40);
  // No room for any text: the rows keep the width they had.
  form->MoveWindow(frame.left, frame.top, 20, frame.GetHeight(), false);
  RunUi();
  EXPECT_EQ(edit->GetFixedWidth(), wide - 40);
}

TEST_F(NoteItemsTest, ADoubleClickOnARowOpensTheItemsEditor) {
  StoreTimeAxisNote(u"x1");
  StoreTimeAxisItem(u"t1", u"x1", 2030, u"ui");
  NoteForm* form = Open(u"timeline_note", u"x1");
  ASSERT_NE(form, nullptr);
  form->SendNotify(TimeAxisList(form)->GetItemAt(0), ui::kEventMouseDoubleClick);
  RunUi();
  ASSERT_EQ(actions_.calls.size(), 1u);
  // A match at position 0 means the call starts with this text; what follows the id is not
  // checked.
  EXPECT_EQ(actions_.calls[0].rfind("edit timeline_note:t1 ", 0), 0u) << actions_.calls[0];
}

TEST_F(NoteItemsTest, BlankAreaMenusNeedTheirNotesData) {
  StoreRemindNote(u"r1");
  StoreRemindItem(u"a", u"r1", u"once", 2090, 2);
  StoreRemindItem(u"b", u"r1", u"once", 2090, 1);
  StoreTimeAxisNote(u"x1", u"on");
  NoteForm* remind = Open(u"remind_note", u"r1");
  NoteForm* timeaxis = Open(u"timeline_note", u"x1");
  ASSERT_NE(remind, nullptr);
  ASSERT_NE(timeaxis, nullptr);

  // The list itself as the sender, not one of its rows, stands for a click on the blank area.
  remind->SendNotify(RemindList(remind), ui::kEventMouseMenu);
  timeaxis->SendNotify(TimeAxisList(timeaxis), ui::kEventMouseMenu);
  RunUi();
  ASSERT_EQ(menus_.size(), 2u);
  EXPECT_EQ(menus_[0].what, "remind blank sort");
  EXPECT_EQ(menus_[1].what, "timeaxis blank reversed");
  // The note is stored reversed, so choosing the sequential order has to switch it off.
  menus_[1].on_choice(kTimeAxisBlankSequential);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"reversed x1 off"});

  // Unreadable: the tip, and no menu.
  Exec("ALTER TABLE user_remind_items RENAME TO hidden_remind_items");
  Exec("UPDATE user_timeaxis_notes SET delete_at=5");
  // The add row raises the same blank-area menu as the list, so it is subject to the same check.
  remind->SendNotify(remind->FindControl(u"lce_double_click_to_new_for_remind_note"),
                     ui::kEventMouseMenu);
  timeaxis->SendNotify(TimeAxisList(timeaxis), ui::kEventMouseMenu);
  RunUi();
  // Still the two menus from before: a failed read must stop the menu, not open it with default
  // values.
  EXPECT_EQ(menus_.size(), 2u);
  EXPECT_EQ(TipOf(remind), u"获取数据失败");
  EXPECT_EQ(TipOf(timeaxis), u"获取数据失败");
  Exec("ALTER TABLE hidden_remind_items RENAME TO user_remind_items");
}

TEST_F(NoteItemsTest, SelectingAnItemScrollsToItsRowOnceItHasASize) {
  NoteForm* form = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenThreeReminders(&form));
  ItemsVListBox* list = RemindList(form);
  ui::Control* row = list->GetItemAt(2);
  // The id is copied out of the row, so it stays valid whatever happens to the row's data.
  ItemIdInfoExType item{u"remind_note", *RowItemId(row)};
  const auto selected = [list] {
    std::vector<int> out;
    list->GetSelectedItems(out);
    return out;
  };
  struct Case {
    int waits;  // re-posts, 50 ms apart, that find the row without a size
    bool selected;
  };
  // The first look comes at once, then up to ten more. After 9 waits in vain the tenth retry finds
  // the row sized and selects it; after 10 the form has given up, and the size comes too late.
  for (const Case& c : {Case{0, true}, Case{9, true}, Case{10, false}}) {
    SCOPED_TRACE(c.waits);
    // The qualified name calls the base list's version, and -1 leaves no row selected. Without
    // this the row chosen in the case before would still be selected in the last one.
    list->ui::MultiSelectListBox::SelectItem(-1, false, false);
    // No height, then a paint, gives the row the sizeless state that SelectItem has to wait out.
    row->SetFixedHeight(0);
    form->PaintNow();
    form->SelectItem(item);
    RunUi();
    for (int i = 0; i < c.waits; ++i) {
      Advance(NoteForm::kListRowScrollRetryMs);
      RunUi();
    }
    row->SetFixedHeight(60);
    form->PaintNow();
    // One more interval lets a retry that is still pending see the new height.
    Advance(NoteForm::kListRowScrollRetryMs);
    RunUi();
    EXPECT_EQ(selected(), c.selected ? std::vector<int>{2} : std::vector<int>{});
  }
}

TEST_F(NoteItemsTest, TheExportRangeKeepsAtMostThirtyThreeDaysLessASecond) {
  StoreRemindNote(u"r1");
  NoteForm* form = Open(u"remind_note", u"r1");
  ASSERT_NE(form, nullptr);
  const int64_t begin = MakeSecondsFromLocalTime(2026, 3, 1, 0, 0, 0);
  struct Case {
    int64_t span;
    int end_month, end_day;
    bool tip;
  };
  // 33 days are 2851200 seconds. One second less ends on April 2 at 23:59:59 and is kept; the full
  // 33 days would reach April 3, so the end is moved back to April 2 and the tip shown. Five days
  // end on March 6.
  for (const Case& c :
       {Case{2851199, 4, 2, false}, Case{2851200, 4, 2, true}, Case{86400 * 5, 3, 6, false}}) {
    SCOPED_TRACE(c.span);
    // Clears the tip of the case before, so that each case is judged by its own.
    form->ShowNoteFormTip(u"");
    form->OnExportRangeChosen(begin, begin + c.span);
    EXPECT_EQ(form->GetExportBeginDate().month, 3);
    EXPECT_EQ(form->GetExportBeginDate().day, 1);
    EXPECT_EQ(form->GetExportEndDate().month, c.end_month);
    EXPECT_EQ(form->GetExportEndDate().day, c.end_day);
    EXPECT_EQ(TipOf(form), c.tip ? u"日期范围最多选择32天" : u"");
  }
  // An end before the begin changes nothing.
  form->OnExportRangeChosen(begin, begin - 1);
  // Still March 6 from the loop's last case, so that case has to stay last.
  EXPECT_EQ(form->GetExportEndDate().day, 6);
}

TEST_F(NoteItemsTest, TheExportFolderChoiceTellsAnUnusableFolderButNotACancel) {
  StoreRemindNote(u"r1");
  NoteForm* form = Open(u"remind_note", u"r1");
  ASSERT_NE(form, nullptr);
  struct Case {
    bool chosen;
    const char16_t* folder;
    const char16_t* tip;
  };
  // A cancel is told by both values together: nothing chosen and no folder. A folder without a
  // choice, or a choice without a folder, counts as unusable and gives the tip.
  for (const Case& c : {Case{false, u"", u""}, Case{false, u"/x/", u"请选择有效的保存位置"},
                        Case{true, u"", u"请选择有效的保存位置"}, Case{true, u"/tmp/", u""}}) {
    SCOPED_TRACE(Text(c.folder));
    form->ShowNoteFormTip(u"");
    form->OnExportFolderChosen(c.chosen, c.folder);
    EXPECT_EQ(TipOf(form), c.tip);
  }
}

}  // namespace
}  // namespace zettrapad::test
