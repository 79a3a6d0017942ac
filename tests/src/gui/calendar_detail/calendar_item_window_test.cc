// The calendar item window: preparing new and stored items, the setting
// buttons, saving through the to-do setters, and the more-menus.
#include "kit/base/format.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/gui/base/note_edit_journal.h"
#include "src/gui/calendar_item_detail/calendar_item_detail_form.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_payloads.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/calendar_detail/item_editor_fixture.h"

namespace zettrapad::test {
namespace {

// The team flag follows from the id: Inbox() gives a personal inbox, Inbox(u"t1") one marked as a
// team's with id t1.
NoteIdInfoExType Inbox(const std::u16string& team = u"") {
  NoteIdInfoExType inbox;
  inbox.is_virtual = true;
  inbox.virtual_note = {u"todo_note", gAppConstants->virtual_key_todo_box, !team.empty(), team};
  return inbox;
}

// The smallest open item: no repeat, reminder or assignees are set, so a button case has to name
// just what it changes.
TodoItemData::ItemCommonExData OpenItem(bool team) {
  TodoItemData::ItemCommonExData item;
  item.item.is_team = team;
  item.done = u"off";
  item.closed = u"off";
  item.priority = u"nuni";
  return item;
}

// Each case applies its change to a fresh item from OpenItem, so the order of the cases does not
// matter.
struct ButtonCase {
  const char* name;
  std::function<void(TodoItemData::ItemCommonExData*)> change;
  bool team;
  std::u16string constant_text;  // empty: a date label, not compared
  bool constant_enabled;
  bool calendar_icon;
  std::u16string remind_text;
  bool assign_visible;
  std::u16string assign_text;
};

TEST(CalendarItemButtons, FollowTheWorkingCopy) {
  const ButtonCase cases[] = {
      {"nothing set", [](auto*) {}, false, u"设置重复", false, true, u"设置提醒", false,
       u"设置指派"},
      {"one date",
       [](auto* i) {
         // With a single date the button shows that date as its label, so the text is left empty
         // here and the comparison is skipped. It still counts as enabled and keeps the calendar
         // icon.
         i->constant_pattern = u"date";
         i->constant_dates = u"2026-12-20";
         i->constant_at = u"2026-12-20";
       },
       false, u"", true, true, u"设置提醒", false, u"设置指派"},
      {"two dates",
       [](auto* i) {
         // A second date turns the same pattern into a repeat: the button stays enabled but the
         // calendar icon gives way to the repeat icon.
         i->constant_pattern = u"date";
         i->constant_dates = u"2026-12-20 2026-12-25";
         i->constant_at = u"2026-12-20";
       },
       false, u"", true, false, u"设置提醒", false, u"设置指派"},
      {"every day",
       [](auto* i) {
         i->constant_pattern = u"every_day";
         i->constant_at = u"2026-12-20";
       },
       false, u"每天", true, false, u"设置提醒", false, u"设置指派"},
      {"reminder on",
       [](auto* i) {
         // Hour 9 and minute 5 must be padded to "09:05".
         i->notify_desktop_popup = u"on";
         i->notify_hour = 9;
         i->notify_minute = 5;
       },
       false, u"设置重复", false, true, u"09:05", false, u"设置指派"},
      {"team item with three assignees", [](auto* i) { i->notify_user_ids = u"u1,u2,u3"; }, true,
       u"设置重复", false, true, u"设置提醒", true, u"指派3人"},
      {"done team item",
       [](auto* i) {
         // Being done overrides what is set: the reminder is on but its button reads as unset, and
         // the assign button is hidden even for a team item. The assignee text is still computed,
         // here for one user.
         i->done = u"on";
         i->notify_user_ids = u"u1";
         i->notify_desktop_popup = u"on";
       },
       true, u"设置重复", false, true, u"设置提醒", false, u"指派1人"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    TodoItemData::ItemCommonExData item = OpenItem(c.team);
    c.change(&item);
    const ItemSettingButtonsInfo info = ComputeItemSettingButtons(item, c.team);
    if (!c.constant_text.empty()) {
      EXPECT_EQ(info.constant_text, c.constant_text);
    }
    EXPECT_EQ(info.constant_enabled, c.constant_enabled);
    EXPECT_EQ(info.constant_calendar_icon, c.calendar_icon);
    // The two icons share one place, so exactly one of them must be chosen in every case.
    EXPECT_NE(info.constant_calendar_icon, info.constant_repeat_icon);
    EXPECT_EQ(info.remind_text, c.remind_text);
    EXPECT_EQ(info.assign_visible, c.assign_visible);
    EXPECT_EQ(info.assign_text, c.assign_text);
  }
}

class CalendarItemWindowTest : public ItemEditorTest {
 protected:
  void SetUp() override {
    ItemEditorTest::SetUp();
    // Copies go to memory, where a test can count and read the writes without touching the
    // desktop's clipboard.
    platform::Clipboard::Install(std::make_unique<platform::MemoryClipboard>());
  }
  void TearDown() override {
    // The base is torn down first, so the clipboard is still installed while that runs.
    ItemEditorTest::TearDown();
    platform::Clipboard::Install(nullptr);
  }

  // A new item takes two steps, as in the program: the data is prepared without a window, then a
  // shown window is given the data together with its target. Nothing is stored until a save.
  CalendarItemDetailForm* OpenNew(const NoteIdInfoExType& target, const DateIdInfo& date) {
    CalendarItemDetailData data;
    EXPECT_TRUE(PrepareNewTodoItemOnDate(target, date, &data));
    CalendarItemDetailForm* form = ShowCalendarItemDetailFormOnMonitor(nullptr);
    form->ShowNewItem(target, data);
    return form;
  }
  // The item must already be in the database, because preparing reads it there. The window then
  // works on that copy, so rows changed by SQL afterwards differ from what it holds.
  CalendarItemDetailForm* OpenStored(const ItemIdInfoType& id) {
    CalendarItemDetailData data;
    EXPECT_TRUE(PrepareTodoItemDetail(id, GetTodayDate(), &data));
    CalendarItemDetailForm* form = ShowCalendarItemDetailFormOnMonitor(nullptr);
    form->ShowExistingItem(data);
    return form;
  }
  // Types |text| with the focus in the editor, as a user would, and leaves
  // the focus there.
  static void Type(CalendarItemDetailForm* form, const std::u16string& text) {
    ui::RichEdit* edit = Content(form);
    form->SetFocus(edit);
    // Selecting from 0 to -1 takes the whole text, so typing replaces what the editor held instead
    // of adding to it.
    edit->SetSel(0, -1);
    edit->ReplaceSel(text);
  }
  static bool IsOpen() { return FindForm<CalendarItemDetailForm>(kCalendarItemDetailWindowId); }
  std::u16string Tip(CalendarItemDetailForm* form) { return LabelText(form, u"label_tip"); }
  // Runs the UI queue first, since saves and closes can be posted, then keeps just the setter
  // calls of personal and team to-do items. It also empties events_, so a second call returns what
  // happened since the first. Tests check IsOpen after it for the same reason.
  std::vector<std::string> Calls() {
    RunUi();
    std::vector<std::string> out;
    for (const std::string& e : events_) {
      if (e.rfind("user todo", 0) == 0 || e.rfind("team todo", 0) == 0) out.push_back(e);
    }
    events_.clear();
    return out;
  }
  // Saved content is JSON around the text, so the typed words are searched for rather than
  // compared whole.
  static bool SavedText(const std::u16string& content, const std::u16string& text) {
    return content.find(text) != std::u16string::npos;
  }
};

TEST_F(CalendarItemWindowTest, ANewItemOnAnotherDayRepeatsOnceThen) {
  const DateIdInfo later = AddDaysToDate(GetTodayDate(), 3);
  CalendarItemDetailData data;
  ASSERT_TRUE(PrepareNewTodoItemOnDate(Inbox(), later, &data));
  const std::u16string day =
      nbase::FormatWideString(u"%04d-%02d-%02d", later.year, later.month, later.day);
  EXPECT_EQ(data.item.constant_pattern, u"date");
  EXPECT_EQ(data.item.constant_dates, day);
  EXPECT_EQ(data.item.constant_at, day);
  EXPECT_EQ(data.item.priority, u"nuni");
  // LocalMidnight counts seconds and create_at microseconds, hence the factor of 1'000'000. The
  // creation stamp must fall inside the chosen day: one hour after midnight would be (midnight +
  // 3'600) * 1'000'000, below the upper bound of 86'400 seconds.
  const int64_t midnight = LocalMidnight(later.year, later.month, later.day);
  EXPECT_EQ(data.create_time, midnight);
  EXPECT_GE(data.item.create_at, midnight * 1'000'000);
  EXPECT_LT(data.item.create_at, (midnight + 86'400) * 1'000'000);
  EXPECT_FALSE(data.item.item.is_team);
  // The id is given while preparing, before anything is saved.
  EXPECT_FALSE(data.item.item.local_item_id.empty());

  // The same data object is used again, so the empty pattern also shows that the date from the
  // first call does not linger.
  ASSERT_TRUE(PrepareNewTodoItemWithPriority(Inbox(), u"ui", &data));
  EXPECT_EQ(data.item.priority, u"ui");
  EXPECT_TRUE(data.item.constant_pattern.empty());
}

TEST_F(CalendarItemWindowTest, TextLeftInTheEditorIsWhatIsSaved) {
  CalendarItemDetailForm* form = OpenNew(Inbox(), GetTodayDate());
  // Confirming an empty editor must stop before any setter is called. The window stays, and the
  // rest of the test types into that same form.
  Click(form, u"btn_confirm");
  EXPECT_EQ(Tip(form), u"内容不能为空");
  EXPECT_TRUE(Calls().empty());

  Type(form, u"买菜");
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"user todo AddItems"});
  const auto& added = managers_.calls.Last<std::vector<TodoItemInfo>>("user todo AddItems");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(SavedText(added[0].content, u"买菜"));
  // An inbox is no real note, so the item is added without a note id.
  EXPECT_TRUE(added[0].local_note_id.empty());
  EXPECT_FALSE(IsOpen());
}

// A new item's typing is journalled under its inbox from the keys and shown
// by the next new item's window after a crash; the user's close or a save
// drops it.
TEST_F(CalendarItemWindowTest, ANewItemsTypingIsJournalledUntilTheWindowsClose) {
  const std::u16string key = NewItemEditJournalKey(kCalendarNewItemKind, NoteIdInfoType{});
  // A missing row and an empty one both read as an empty string, so the checks below accept either
  // as dropped.
  const auto journal = [&] {
    std::u16string value;
    return Db().GetMiscString(key, &value) ? value : std::u16string();
  };
  // The editor's text in the JSON form the journal stores, which lets the two be compared exactly.
  const auto text = [](CalendarItemDetailForm* form) {
    std::u16string json;
    RichEditToContentJson(Content(form), &json);
    return json;
  };
  // Both ways of ending the second window must drop the row: the close button in the first round,
  // a save in the second.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirmed" : "closed");
    CalendarItemDetailForm* form = OpenNew(Inbox(), GetTodayDate());
    RunUi();
    Type(form, u"买一半");
    // The journal is written after a delay, so the test's time is moved on by just that much.
    Advance(kNoteEditJournalDelayMs);
    const std::u16string typed = text(form);
    EXPECT_NE(typed.find(u"买一半"), std::u16string::npos);
    EXPECT_EQ(journal(), typed);
    // Closed as a quit closes it, which keeps the row as a crash does.
    KeepItemEditJournalsAtClose(true);
    form->Close(1);
    RunUi();
    // The switch outlives the window. Left on, it would keep the row at the next close too, and
    // the final check for an empty journal would fail.
    KeepItemEditJournalsAtClose(false);
    // Opened for another day on purpose: the key is made from the kind and the note id, not the
    // date, so the text typed for today must appear here as well.
    form = OpenNew(Inbox(), AddDaysToDate(GetTodayDate(), 2));
    RunUi();
    EXPECT_EQ(text(form), typed);
    Click(form, confirm ? u"btn_confirm" : u"btn_close");
    Calls();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(journal(), u"");
  }
  // A stored item's typing goes into that item's own row, kept and shown as
  // a new item's is; a save drops it.
  Store(UserItem(u"i1", u""));
  const auto item_journal = [&] {
    std::u16string value;
    return Db().GetMiscString(TodoItemEditJournalKey(User(u"i1")), &value) ? value
                                                                           : std::u16string();
  };
  CalendarItemDetailForm* form = OpenStored(User(u"i1"));
  RunUi();
  Type(form, u"改一半");
  Advance(kNoteEditJournalDelayMs);
  // Typing into a stored item must leave the new item's row alone, or the next new window would
  // show this item's text.
  EXPECT_EQ(journal(), u"");
  const std::u16string typed = text(form);
  EXPECT_NE(typed.find(u"改一半"), std::u16string::npos);
  EXPECT_EQ(item_journal(), typed);
  KeepItemEditJournalsAtClose(true);
  form->Close(1);
  RunUi();
  KeepItemEditJournalsAtClose(false);
  form = OpenStored(User(u"i1"));
  RunUi();
  EXPECT_EQ(text(form), typed);
  Click(form, u"btn_confirm");
  Calls();
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(item_journal(), u"");
}

TEST_F(CalendarItemWindowTest, EnterConfirmsARemindLikeSaveWithTheTypedText) {
  // A to-do item confirms by the button; the posted confirmation takes the
  // same path and must hand the text over first.
  Store(UserItem(u"i1", u""));
  CalendarItemDetailForm* form = OpenStored(User(u"i1"));
  Type(form, u"改过的");
  // Called directly rather than through the button. Calls then runs the posted work, and the
  // change it records must carry text that was still just in the editor.
  form->ClickConfirmButton();
  ASSERT_EQ(Calls(), std::vector<std::string>{"user todo ModifyItemAll"});
  const auto& change =
      managers_.calls.Last<UserTodoItemModifyAllDetails>("user todo ModifyItemAll");
  EXPECT_TRUE(SavedText(change.modify_info.content, u"改过的"));
  EXPECT_FALSE(IsOpen());
}

TEST_F(CalendarItemWindowTest, AFailedSaveKeepsTheWindowAndTheCopy) {
  Store(UserItem(u"i1", u""));
  // The false outcome makes the setter fail with this message, which the window has to show
  // unchanged as its tip.
  managers_.calls.SetOutcome("user todo ModifyItemAll", {false, u"服务器拒绝了"});
  CalendarItemDetailForm* form = OpenStored(User(u"i1"));
  Type(form, u"新内容");
  Click(form, u"btn_confirm");
  Calls();
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(Tip(form), u"服务器拒绝了");
  // The typed text has reached the window's copy although the save failed, so nothing typed is
  // lost and a second try can send it.
  EXPECT_TRUE(SavedText(form->GetItem().content, u"新内容"));

  // The row vanished meanwhile.
  Exec("DELETE FROM user_todo_items");
  Click(form, u"btn_confirm");
  // The refusal is still set up, yet no call is recorded: the save finds the row missing first and
  // stops with the read tip instead of the service's message.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Tip(form), u"获取数据失败");
}

// A done item is shown without its reminder and assignees, so the window's copy lacks values that
// the database still has. Saving the text must send the stored values and not the blanked ones, or
// editing a finished item would wipe them.
TEST_F(CalendarItemWindowTest, ASavedDoneItemKeepsItsReminderRepeatAndAssignees) {
  StoreTeam(u"t1");
  TeamTodoItemRecord done = TeamItem(u"r1", u"t1", u"");
  done.done = u"on";
  done.notify_desktop_popup = u"on";
  done.notify_hour = 8;
  done.constant_pattern = u"";
  done.notify_user_ids = u"u1,u2";
  Store(done);
  CalendarItemDetailForm* form = OpenStored(Team(u"t1", u"r1"));
  // These two checks show the difference is real: the record has "u1,u2" and a reminder that is
  // on, the copy has neither.
  EXPECT_TRUE(form->GetItem().notify_user_ids.empty());
  EXPECT_EQ(form->GetItem().notify_desktop_popup, u"off");
  Type(form, u"补充说明");
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"team todo ChunkModify"});
  const auto& change = managers_.calls.Last<TeamTodoItemModifyAllContent>("team todo ChunkModify");
  EXPECT_TRUE(SavedText(change.new_value.content, u"补充说明"));
  EXPECT_EQ(change.new_value.done, u"on");
  EXPECT_EQ(change.new_value.notify_desktop_popup, u"on");
  EXPECT_EQ(change.new_value.notify_hour, 8);
  EXPECT_EQ(change.new_value.notify_user_ids, u"u1,u2");
  EXPECT_EQ(change.new_value.over_user_ids, u"u1");
}

TEST_F(CalendarItemWindowTest, ATeamItemMadeHereGoesToItsTeam) {
  StoreTeam(u"t1");
  // The team comes in through the inbox alone, and it decides both the visible assign button and
  // the setter that is called.
  CalendarItemDetailForm* form = OpenNew(Inbox(u"t1"), GetTodayDate());
  EXPECT_TRUE(form->FindControl(u"bb_assign")->IsVisible());
  Type(form, u"团队的事");
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"team todo ChunkCreate"});
  const auto& made = managers_.calls.Last<TeamTodoItemNewContent>("team todo ChunkCreate");
  EXPECT_EQ(made.team_id, u"t1");
  // Both remote ids are empty at this point: the item lies in no note and the service has not
  // named it yet.
  EXPECT_TRUE(made.remote_note_id.empty());
  EXPECT_TRUE(made.remote_item_id.empty());
  EXPECT_TRUE(SavedText(made.content, u"团队的事"));

  // The personal counterpart shows that the assign button follows the target rather than staying
  // visible from the team item.
  CalendarItemDetailForm* personal = OpenNew(Inbox(), GetTodayDate());
  EXPECT_FALSE(personal->FindControl(u"bb_assign")->IsVisible());
}

TEST_F(CalendarItemWindowTest, ATeamCreateTheServiceRefusesKeepsTheWindowWithItsReason) {
  StoreTeam(u"t1");
  // The creation is still attempted once; it is the answer that keeps the window open and fills
  // the tip.
  managers_.calls.SetOutcome("team todo ChunkCreate", {false, u"团队已解散"});
  CalendarItemDetailForm* form = OpenNew(Inbox(u"t1"), GetTodayDate());
  Type(form, u"团队的事");
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"team todo ChunkCreate"});
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(Tip(form), u"团队已解散");
  EXPECT_TRUE(SavedText(form->GetItem().content, u"团队的事"));
}

TEST_F(CalendarItemWindowTest, ANewItemWhoseDataCannotBePreparedShowsTheReadTip) {
  // The real item window openers are laid over the recording ones, so these tests open actual
  // windows while tips still arrive in events_.
  WindowOpeners openers = RecordingOpeners();
  FillCalendarItemDetailOpeners(&openers);
  SetWindowOpeners(openers);
  TestForm* owner = OpenTestForm();
  StoreTeam(u"t1");
  // Takes the filter by value and returns the changed copy. It is generic because the date route
  // and the priority route use different filter types, both with a team_id.
  auto of_team = [](auto filter, const std::u16string& team) {
    filter.team_id = team;
    return filter;
  };
  struct Case {
    const char* name;
    std::function<void(const std::u16string& team)> open;
  };
  const Case cases[] = {
      {"on a date",
       [&](const std::u16string& team) {
         owner->ShowTodoItemCreateFormForDate(of_team(ItemSettingPartA(), team), GetTodayDate());
       }},
      {"with a priority",
       [&](const std::u16string& team) {
         owner->ShowTodoItemCreateFormForPriority(of_team(ItemSettingPartB(), team), u"ui");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A team that is no longer stored: its inbox cannot be prepared.
    events_.clear();
    c.open(u"gone");
    RunUi();
    EXPECT_FALSE(IsOpen());
    // The tip is searched for among the events, as others may be recorded around it.
    EXPECT_NE(std::find(events_.begin(), events_.end(), "tip 获取数据失败"), events_.end());

    // The same route with a stored team must open the window and give no tip, which shows that the
    // missing team caused the failure above.
    events_.clear();
    c.open(u"t1");
    RunUi();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(std::find(events_.begin(), events_.end(), "tip 获取数据失败"), events_.end());
    // Closed so that the next case starts with no window; otherwise its first IsOpen check would
    // fail.
    FindForm<CalendarItemDetailForm>(kCalendarItemDetailWindowId)->Close();
    RunUi();
  }
}

TEST_F(CalendarItemWindowTest, ActionsOfANewItemOnlyClose) {
  // A new item has no stored row to abandon, reopen or delete. Each of the three must therefore
  // close the window without a setter call.
  for (auto action : {&CalendarItemDetailForm::AbandonItem, &CalendarItemDetailForm::ReopenItem,
                      &CalendarItemDetailForm::DeleteItem}) {
    CalendarItemDetailForm* form = OpenNew(Inbox(), GetTodayDate());
    (form->*action)();
    RunUi();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(Calls().empty());
  }
}

TEST_F(CalendarItemWindowTest, AbandonTakesTheCurrentOccurrence) {
  UserTodoItemRecord repeating = UserItem(u"i1", u"");
  repeating.constant_pattern = u"every_day";
  repeating.constant_at = u"2026-12-24";
  Store(repeating);
  CalendarItemDetailForm* form = OpenStored(User(u"i1"));
  form->AbandonItem();
  // For a repeating item, abandoning goes through the same DoItem setter and closes the window.
  ASSERT_EQ(Calls(), std::vector<std::string>{"user todo DoItem"});
  EXPECT_FALSE(IsOpen());

  Store(UserItem(u"i2", u""));
  Exec("UPDATE user_todo_items SET done='on' WHERE local_item_id='i2'");
  form = OpenStored(User(u"i2"));
  Exec("UPDATE user_todo_items SET done='on' WHERE local_item_id='i2'");
  form->AbandonItem();
  // An item that is already done is refused with a tip before any setter is called.
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(Tip(form), u"该事项已经完成或者放弃了");
}

TEST_F(CalendarItemWindowTest, ACancelledDeleteChangesNothing) {
  Store(UserItem(u"i1", u""));
  CalendarItemDetailForm* form = OpenStored(User(u"i1"));
  form->DeleteItem();
  // The dialog is looked for after the UI queue has run, and there must be exactly one. Deleting
  // waits for its answer.
  RunUi();
  auto dialogs = WindowsWithId(u"zettrapad_remove_item");
  ASSERT_EQ(dialogs.size(), 1u);
  Click(dialogs[0], u"btn_cancel");
  RunUi();
  EXPECT_TRUE(IsOpen());
  EXPECT_TRUE(Calls().empty());
}

TEST_F(CalendarItemWindowTest, CopyTakesTheWholeContentAndLeavesTheCaretAtTheEnd) {
  CalendarItemDetailForm* form = OpenNew(Inbox(), GetTodayDate());
  Type(form, u"第一行和第二行");
  // Two characters are selected first, so copying just the selection would put two on the
  // clipboard instead of the full seven.
  Content(form)->SetSel(0, 2);
  form->CopyAllContent();
  auto* clipboard = static_cast<platform::MemoryClipboard*>(platform::Clipboard::Get());
  // One write for the whole copy; a second would mean the clipboard was filled in steps.
  EXPECT_EQ(clipboard->write_count(), 1);
  std::string text;
  ASSERT_TRUE(clipboard->ReadText(&text));
  EXPECT_EQ(text, "第一行和第二行");
  LONG start = 0, end = 0;
  Content(form)->GetSel(start, end);
  // Equal ends mean nothing is left selected, and the next check puts that caret at position 7,
  // after the last character.
  EXPECT_EQ(start, end);
  EXPECT_EQ(end, Content(form)->GetTextLength());
}

TEST_F(CalendarItemWindowTest, TheMoreMenusOfferWhatTheItemsStateAllows) {
  Store(UserItem(u"i1", u""));
  CalendarItemDetailForm* form = OpenStored(User(u"i1"));
  form->ShowUndoneItemMenu({10, 10}, CHARRANGE{0, 0});
  ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(u"CALENDAR_ITEM_DETAIL_FORM_MENU");
  ASSERT_NE(menu, nullptr);
  for (const char16_t* name :
       {u"me_insert_image", u"me_copy", u"me_assign", u"me_abandon", u"me_delete"}) {
    EXPECT_NE(menu->FindControl(name), nullptr) << Text(name);
  }
  EXPECT_EQ(menu->FindControl(u"me_cancel_done"), nullptr);
  // Both menus are found by the same name, so the first has to be gone before the second is looked
  // up.
  menu->Close();
  RunUi();

  // The row is changed behind the open window, whose copy was read while the item was still open.
  // The done menu is then asked for directly.
  Exec("UPDATE user_todo_items SET done='on' WHERE local_item_id='i1'");
  form->ShowDoneItemMenu({10, 10}, CHARRANGE{0, 0});
  menu = ui::CMenuWnd::FindVisibleMenu(u"CALENDAR_ITEM_DETAIL_FORM_MENU");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->FindControl(u"me_assign"), nullptr);
  EXPECT_EQ(menu->FindControl(u"me_abandon"), nullptr);
  ASSERT_NE(menu->FindControl(u"me_cancel_done"), nullptr);
  EXPECT_TRUE(menu->FindControl(u"me_cancel_done")->IsVisible());
  // The click is sent through the menu itself, so this covers the way from the entry to the undo
  // setter and the closing of the window.
  menu->SendNotify(menu->FindControl(u"me_cancel_done"), ui::kEventClick);
  EXPECT_EQ(Calls(), std::vector<std::string>{"user todo ModifyItemUndone"});
  EXPECT_FALSE(IsOpen());
}

TEST_F(CalendarItemWindowTest, ANewRepeatClearsTheProgressAndReopensTheCopy) {
  StoreTeam(u"t1");
  TeamTodoItemRecord item = TeamItem(u"r1", u"t1", u"");
  item.assignment_extra_data = u"{\"old\":1}";
  Store(item);
  // Keeps a copy of the request, with its on_closed callback, so the test can act as the editor
  // and answer later.
  TodoConstantEditorRequest asked;
  WindowOpeners openers = RecordingOpeners();
  openers.ShowTodoConstantEditor = [&](HMONITOR, const TodoConstantEditorRequest& request) {
    asked = request;
  };
  SetWindowOpeners(openers);
  CalendarItemDetailForm* form = OpenStored(Team(u"t1", u"r1"));
  Click(form, u"bb_remind");
  EXPECT_TRUE(asked.remind_page);
  // The item window hides while the editor is up and must come back once on_closed is called.
  EXPECT_FALSE(form->IsWindowVisible());
  ConstantData data = asked.data;
  data.constant_pattern = u"every_day";
  data.constant_at = u"2026-12-24";
  asked.on_closed(true, data);
  EXPECT_TRUE(form->IsWindowVisible());
  EXPECT_EQ(form->GetItem().constant_pattern, u"every_day");
  // A new repeat starts over: those who had finished are cleared, and the old extra data is
  // replaced by data made for the new date 2026-12-24. The assignees are not progress, so they
  // stay.
  EXPECT_TRUE(form->GetItem().over_user_ids.empty());
  EXPECT_EQ(form->GetItem().assignment_extra_data, MakeAssignmentExtraDataJson(u"2026-12-24"));
  EXPECT_EQ(form->GetItem().notify_user_ids, u"u1,u2");
  // Nothing is stored before the save.
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace zettrapad::test
