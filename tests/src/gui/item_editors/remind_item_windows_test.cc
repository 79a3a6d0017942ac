// The remind item create and modify windows: what they open with, the pattern
// pages, the refusals of a confirmation, what is handed to the data layer, and
// the modify window's completion callback.
#include "kit/base/format.h"
#include "src/app/openers/item_editor_openers.h"
#include "src/gui/base/rich_notify_select_form_business_base.h"
#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/item_editors/item_window_fixture.h"

namespace zettrapad::test {
namespace {

// Drives the remind item windows through their controls and checks what they show, refuse and hand
// to the fake data layer; a table of cases for centring a combo's chosen row comes first.
// RemindItemWindowTest stores note r1 and opens the create window on it, and RemindItemModifyTest
// adds the weekly item i1 for the modify window. A typical test opens a form, sets the text and
// combos, confirms, then reads Calls() for the calls made and the tip or the recorded details for
// the result. Calls() also runs the UI and empties the event list, so it is used once for each
// confirmation.
TEST(ComboCentring, KeepsTheChosenRowInTheMiddle) {
  struct Case {
    const char* name;
    // The last number is the expected first visible row. It is -1 when nothing is chosen or when
    // there are fewer rows than fit.
    int count, selected, visible, first;
  } cases[] = {
      {"middle row", 60, 30, 7, 27},        {"even number shown", 60, 30, 6, 27},
      {"near the top", 60, 1, 7, 0},        {"first row", 60, 0, 7, 0},
      {"near the bottom", 60, 58, 7, 53},   {"last row", 24, 23, 7, 17},
      {"fewer rows than fit", 5, 3, 7, -1}, {"exactly as many", 7, 6, 7, 0},
      {"nothing chosen", 60, -1, 7, -1},
  };
  // The expected rows follow selected minus half of visible, held between 0 and count minus
  // visible. Row 30 of 60 with 7 shown gives 30 - 3 = 27, row 1 would give -2 and stops at 0, and
  // row 58 would give 55 but stops at 60 - 7 = 53.
  for (const Case& c : cases) {
    EXPECT_EQ(CenteredFirstComboRow(c.count, c.selected, c.visible), c.first) << c.name;
  }
}

class RemindItemWindowTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r1")));
  }
  static NoteIdInfoType Note() { return {false, u"remind_note", u"r1", u"", u""}; }
  static ItemIdInfoType Item(const std::u16string& id) { return {false, id, u"", u""}; }

  // Loads the arguments for the note, shows the window, then fills it through SetData. The
  // defaults that the tests check are in place only after that last step.
  RemindItemCreateForm* OpenCreate() {
    RemindItemFormArgs args;
    EXPECT_TRUE(LoadRemindItemCreateArgs(Note(), &args));
    RemindItemCreateForm* form = ShowRemindItemCreateFormOnMonitor(nullptr);
    EXPECT_NE(form, nullptr);
    form->SetData(Note(), args);
    return form;
  }
  // Gives null when the name is missing or belongs to another type of control. Callers use the
  // result directly, so the name must match the window's layout.
  static ui::CheckBox* Box(ui::Window* w, const std::u16string& name) {
    return dynamic_cast<ui::CheckBox*>(w->FindControl(name));
  }
  // Team calls are collected as well, so one made for this user note would show up as an extra
  // entry. A second look returns just what has happened since the first.
  std::vector<std::string> Calls() { return CallsOf({"user remind", "team remind"}); }
  // Reads the most recent AddItems call, so check first, through Calls(), that one was made.
  const std::vector<RemindItemInfoRecord>& Created() {
    return managers_.calls.Last<UserRemindItemsNewDetails>("user remind AddItems").created_items;
  }
  static LocalDateTime Now() {
    LocalDateTime t;
    SplitUnixSecondsToLocal(GetCurrentSeconds(), &t);
    return t;
  }
};

TEST_F(RemindItemWindowTest, ANewItemOpensOnTheOncePageAtNowWithThePopUpOnly) {
  // Time is read before and after the opening because the minute may turn in between. The minute
  // shown may match either reading.
  const LocalDateTime before = Now();
  RemindItemCreateForm* form = OpenCreate();
  EXPECT_EQ(Combo(form, u"combo_remind_pattern")->GetText(), u"提醒模式：单次提醒");
  EXPECT_TRUE(Shown(form, u"vbox_pattern_once"));
  for (const char16_t* page : {u"loop", u"every_day", u"every_week", u"every_month",
                               u"every_solar_year", u"every_lunar_year"}) {
    EXPECT_FALSE(Shown(form, u"vbox_pattern_" + std::u16string(page))) << Text(page);
  }
  const LocalDateTime after = Now();
  EXPECT_EQ(Combo(form, u"combo_year_for_pattern_once")->GetText(),
            nbase::FormatWideString(u"%d", before.year));
  // Combo rows count from 0 while months and days count from 1, hence the added one.
  EXPECT_EQ(Combo(form, u"combo_month_for_pattern_once")->GetCurSel() + 1, before.month);
  EXPECT_EQ(Combo(form, u"combo_day_for_pattern_once")->GetCurSel() + 1, before.day);
  const int minute = Combo(form, u"combo_minute_for_pattern_once")->GetCurSel();
  EXPECT_TRUE(minute == before.minute || minute == after.minute);
  EXPECT_EQ(LabelText(form, u"label_remind_ways"), u"弹窗");
  EXPECT_EQ(form->SelectedWays(), std::set<std::u16string>{u"desktop_popup"});
  // Filling the window must not count as an edit, so there is nothing to undo yet.
  EXPECT_FALSE(form->FindControl(u"btn_undo")->IsEnabled());
  EXPECT_FALSE(Shown(form, u"hbox_tip"));
  EXPECT_FALSE(Shown(form, u"vbox_remind_crews"));
}

TEST_F(RemindItemWindowTest, ChoosingLoopShowsWeekdaysAllDayEveryHalfHour) {
  RemindItemCreateForm* form = OpenCreate();
  Choose(form, u"combo_remind_pattern", 1);
  EXPECT_TRUE(Shown(form, u"vbox_pattern_loop"));
  EXPECT_FALSE(Shown(form, u"vbox_pattern_once"));
  // Days 1 to 5 start checked, 6 and 7 unchecked.
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(Box(form, nbase::FormatWideString(u"cb_day%d_for_pattern_loop", d))->IsChecked(),
              d <= 5)
        << d;
  }
  EXPECT_EQ(Combo(form, u"combo_from_hour_for_pattern_loop")->GetText(), u"0时");
  EXPECT_EQ(Combo(form, u"combo_from_minute_for_pattern_loop")->GetText(), u"0分");
  EXPECT_EQ(Combo(form, u"combo_to_hour_for_pattern_loop")->GetText(), u"23时");
  EXPECT_EQ(Combo(form, u"combo_to_minute_for_pattern_loop")->GetText(), u"59分");
  EXPECT_EQ(Combo(form, u"combo_interval_hour_for_pattern_loop")->GetText(), u"0时");
  EXPECT_EQ(Combo(form, u"combo_interval_minute_for_pattern_loop")->GetText(), u"30分");
}

TEST_F(RemindItemWindowTest, TheDayListFollowsYearAndMonthWithWeekdays) {
  RemindItemCreateForm* form = OpenCreate();
  // Year rows start at 2000, so the row number is the year without its century: row 24 is 2024.
  Choose(form, u"combo_year_for_pattern_once", 24);  // 2024
  Choose(form, u"combo_month_for_pattern_once", 1);  // February
  ui::Combo* day = Combo(form, u"combo_day_for_pattern_once");
  // A leap year, so February has 29 rows, and row 28 is the 29th.
  ASSERT_EQ(day->GetItemCount(), 29);
  Choose(form, u"combo_day_for_pattern_once", 28);
  EXPECT_EQ(day->GetText(), u"29日(星期四)");
  // February 2023 has no row 28. The choice moves to the last row left, 27, and the weekday in its
  // text is worked out again for the new year.
  Choose(form, u"combo_year_for_pattern_once", 23);  // 2023
  EXPECT_EQ(day->GetItemCount(), 28);
  EXPECT_EQ(day->GetCurSel(), 27);
  EXPECT_EQ(day->GetText(), u"28日(星期二)");
}

TEST_F(RemindItemWindowTest, ConfirmationRefusals) {
  struct Case {
    const char* name;
    // Runs after valid text has been typed, so each case spoils one thing and the tip can be put
    // down to it.
    std::function<void(RemindItemCreateForm*)> set;
    std::u16string tip;  // empty: accepted
  };
  // The hours of the interval stay at their default of 0, so the minute row is the whole interval.
  // 29 is refused and 30 accepted, which fixes the limit as inclusive.
  const auto loop_every = [](int minutes) {
    return [minutes](RemindItemCreateForm* f) {
      Choose(f, u"combo_remind_pattern", 1);
      Choose(f, u"combo_interval_minute_for_pattern_loop", minutes);
    };
  };
  const Case cases[] = {
      {"no text", [](RemindItemCreateForm* f) { Type(f, u""); }, u"内容不能为空"},
      {"no way", [](RemindItemCreateForm* f) { f->SelectedWays().clear(); }, u"请选择提醒方式"},
      {"loop every 29 minutes", loop_every(29), u"提醒时间间隔不能小于30分钟"},
      {"loop every 30 minutes", loop_every(30), u""},
      {"every month without a day",
       [](RemindItemCreateForm* f) {
         Choose(f, u"combo_remind_pattern", 4);
         // All 31 boxes are cleared, so the case does not depend on which day the window checks by
         // default.
         for (int d = 1; d <= 31; ++d) {
           Box(f, nbase::FormatWideString(u"cb_day%d_for_pattern_everymonth", d))->SetCheck(false);
         }
       },
       u"至少选择一日"},
      {"once already past",
       [](RemindItemCreateForm* f) {
         Choose(f, u"combo_year_for_pattern_once", 0);  // 2000
       },
       u"提醒时间已过，请重新设置"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemindItemCreateForm* form = OpenCreate();
    Type(form, u"开会");
    c.set(form);
    Confirm(form);
    if (c.tip.empty()) {
      // Calls() runs the UI first, so the accepted window has had its chance to close before the
      // next line looks for it.
      EXPECT_EQ(Calls(), std::vector<std::string>{"user remind AddItems"});
      EXPECT_FALSE(FindForm<RemindItemCreateForm>(u"zettrapad_remind_item_create_window_id"));
    } else {
      EXPECT_EQ(Tip(form), c.tip);
      // A refusal must stop before the data layer. The window stays open, so it is closed here
      // before the next case opens its own.
      EXPECT_TRUE(Calls().empty());
      form->Close();
      RunUi();
    }
  }
}

TEST_F(RemindItemWindowTest, TheMinuteTheWindowOpensOnIsDueAtOnce) {
  // A minute that turns between the opening and the confirmation is tried again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Whole minutes since the epoch, rounded down. An opening at second 150 gives minute 2, and
    // the reminder is then expected at 2 * 60 = 120, a little in the past but not refused.
    const int64_t opened = GetCurrentSeconds() / 60;
    RemindItemCreateForm* form = OpenCreate();
    Type(form, u"现在");
    Confirm(form);
    if (GetCurrentSeconds() / 60 != opened) {
      // When the minute has turned, the confirmation may have been accepted or refused. A window
      // still open is closed and the recorded calls are thrown away, so the next attempt starts
      // afresh.
      if (auto* left = FindForm<RemindItemCreateForm>(u"zettrapad_remind_item_create_window_id")) {
        left->Close();
      }
      RunUi();
      Calls();
      continue;
    }
    ASSERT_EQ(Calls(), std::vector<std::string>{"user remind AddItems"});
    ASSERT_EQ(Created().size(), 1u);
    EXPECT_EQ(Created()[0].next_remind_at, opened * 60) << "due at the start of the minute";
    return;
  }
  FAIL() << "the minute turned in every attempt";
}

TEST_F(RemindItemWindowTest, AnEveryDayItemIsStoredWithItsNextReminderAndSort) {
  // The new item sorts after the largest stored one: 0 + 1 = 1 when the note has no items, 7 + 1 =
  // 8 once an item with sort 7 is stored.
  for (int64_t largest : {int64_t{0}, int64_t{7}}) {
    SCOPED_TRACE(largest);
    if (largest) {
      UserRemindItemRecord old = UserItemRow(UserRemindItemTable(), u"old", u"r1");
      old.sort = largest;
      ASSERT_TRUE(Db().InsertUserRemindItem(old));
    }
    RemindItemCreateForm* form = OpenCreate();
    Type(form, u"喝水");
    Choose(form, u"combo_remind_pattern", 2);  // every day
    // Hour and minute rows start at 0, so rows 8 and 15 are 08:15.
    Choose(form, u"combo_hour_for_pattern_everyday", 8);
    Choose(form, u"combo_minute_for_pattern_everyday", 15);
    Confirm(form);
    ASSERT_EQ(Calls(), std::vector<std::string>{"user remind AddItems"});
    ASSERT_EQ(Created().size(), 1u);
    const RemindItemInfoRecord& item = Created()[0];
    EXPECT_EQ(item.local_note_id, u"r1");
    EXPECT_EQ(item.remind_pattern, u"every_day");
    EXPECT_EQ(item.remind_hour, 8);
    EXPECT_EQ(item.remind_minute, 15);
    EXPECT_EQ(item.remind_desktop_popup, u"on");
    EXPECT_EQ(item.sort, largest + 1);
    EXPECT_NE(item.content.find(u"喝水"), std::u16string::npos);
    // The stored time is split back into local time, since the hour and minute were chosen as
    // local ones. It must also lie in the future: a run at 09:00 needs the 08:15 of a later day.
    LocalDateTime at;
    ASSERT_TRUE(SplitUnixSecondsToLocal(item.next_remind_at, &at));
    EXPECT_EQ(std::pair(at.hour, at.minute), std::pair(8, 15));
    EXPECT_GT(item.next_remind_at, GetCurrentSeconds());
  }
}

TEST_F(RemindItemWindowTest, TheCaptionButtonsStandOutFromTheWhiteCaption) {
  RemindItemCreateForm* form = OpenCreate();
  RunUi();
  EXPECT_TRUE(StandsOut(form, u"btn_min"));
  EXPECT_TRUE(StandsOut(form, u"btn_close"));
}

TEST_F(RemindItemWindowTest, TheOpenerShowsTheWindowAndSaysWhenTheNoteIsGone) {
  WindowOpeners openers = GetWindowOpeners();
  // Fills a local table of openers, through which the test then calls as a caller elsewhere in the
  // program would.
  FillItemEditorOpeners(&openers);
  EXPECT_NE(openers.ShowItemCreateForm(nullptr, Note()), nullptr);
  NoteIdInfoType gone = Note();
  gone.local_note_id = u"gone";
  // A null window is how the caller learns that nothing was opened, for a missing note here and a
  // missing item below.
  EXPECT_EQ(openers.ShowItemCreateForm(nullptr, gone), nullptr);
  EXPECT_EQ(openers.ShowItemDetailForm(nullptr, {u"remind_note", Item(u"gone")}, {}), nullptr);
}

class RemindItemModifyTest : public RemindItemWindowTest {
 protected:
  void SetUp() override {
    RemindItemWindowTest::SetUp();
    UserRemindItemRecord item = UserItemRow(UserRemindItemTable(), u"i1", u"r1");
    item.content = MakeTextContent(u"旧的");
    item.remind_sms = u"off";
    item.remind_desktop_popup = u"on";
    item.remind_mobile_popup = u"off";
    item.remind_pattern = u"every_week";
    // One bit for each weekday, with day d at bit d - 1. 64 is 1 << 6, so only day 7 is set, as
    // the check boxes confirm in the first test.
    item.remind_days_of_week = 64;
    item.remind_hour = 7;
    item.remind_minute = 45;
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  // The text goes into the JSON as it is, without escaping, so pass none with quotes, backslashes
  // or line breaks.
  static std::u16string MakeTextContent(const std::u16string& text) {
    return u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text +
           u"\",\"font_size\":16,\"color\":\"#000000\"}]}";
  }
  // Without a callback a confirmation is written through the data layer; with one, the values go
  // to the callback instead.
  RemindItemModifyForm* OpenModify(RemindItemModifyForm::OnDone on_done = nullptr) {
    RemindItemFormArgs args;
    EXPECT_TRUE(LoadRemindItemFormArgs(Item(u"i1"), &args));
    RemindItemModifyForm* form = ShowRemindItemModifyFormOnMonitor(nullptr);
    form->SetItemData(Item(u"i1"), args, std::move(on_done));
    return form;
  }
  static bool IsOpen() {
    return FindForm<RemindItemModifyForm>(u"zettrapad_remind_item_modify_window_id");
  }
};

TEST_F(RemindItemModifyTest, OpensOnTheStoredPatternAndWritesTheChange) {
  RemindItemModifyForm* form = OpenModify();
  EXPECT_TRUE(Shown(form, u"vbox_pattern_every_week"));
  EXPECT_TRUE(Box(form, u"cb_day7_for_pattern_everyweek")->IsChecked());
  EXPECT_FALSE(Box(form, u"cb_day1_for_pattern_everyweek")->IsChecked());
  EXPECT_EQ(Combo(form, u"combo_hour_for_pattern_everyweek")->GetText(), u"7时");
  EXPECT_NE(Content(form)->GetText().find(u"旧的"), std::u16string::npos);
  // If loading left an undo step, one undo by the user would take away the stored text.
  EXPECT_EQ(Content(form)->SendMessage(EM_CANUNDO), 0) << "the loaded text is not undoable";
  Type(form, u"新的");
  Confirm(form);
  ASSERT_EQ(Calls(), std::vector<std::string>{"user remind ModifyItemContentAndRemind"});
  const auto& change = managers_.calls.Last<UserRemindItemModifyContentAndRemindDetails>(
      "user remind ModifyItemContentAndRemind");
  EXPECT_NE(change.modify_info.content.find(u"新的"), std::u16string::npos);
  // Only the text was edited, yet the change carries the reminder fields too, so the untouched
  // weekday must come back as it was stored.
  EXPECT_EQ(change.modify_info.remind_days_of_week, 64);
  EXPECT_FALSE(IsOpen());
}

TEST_F(RemindItemModifyTest, AnUnknownStoredPatternOpensOnTheOncePageAtNow) {
  // A pattern the window has no page for. It must fall back to the first page with the current
  // date, not to the page or time of the stored weekly item.
  Exec("UPDATE user_remind_items SET remind_pattern='hourly'");
  const LocalDateTime now = Now();
  RemindItemModifyForm* form = OpenModify();
  EXPECT_TRUE(Shown(form, u"vbox_pattern_once"));
  EXPECT_FALSE(Shown(form, u"vbox_pattern_every_week"));
  EXPECT_EQ(Combo(form, u"combo_remind_pattern")->GetCurSel(), 0);
  EXPECT_EQ(Combo(form, u"combo_year_for_pattern_once")->GetCurSel() + 2000, now.year);
  EXPECT_EQ(Combo(form, u"combo_day_for_pattern_once")->GetCurSel() + 1, now.day);
}

TEST_F(RemindItemModifyTest, AFailedSaveKeepsTheWindowAndSaysWhy) {
  // The fake manager now answers this call with a failure, and its message is what the tip has to
  // show.
  managers_.calls.SetOutcome("user remind ModifyItemContentAndRemind", {false, u"修改数据失败"});
  RemindItemModifyForm* form = OpenModify();
  Type(form, u"新的");
  Confirm(form);
  Calls();
  ASSERT_TRUE(IsOpen());
  EXPECT_EQ(Tip(form), u"修改数据失败");
  // The row goes while the window is open. The tip then names the missing item, so a confirmation
  // looks at the database again instead of relying on what was loaded.
  Exec("DELETE FROM user_remind_items");
  Confirm(form);
  Calls();
  EXPECT_EQ(Tip(form), u"数据块已经不存在");
  form->Close();
  RunUi();
}

TEST_F(RemindItemModifyTest, WithACallbackNothingIsWrittenAndEveryCloseReports) {
  std::vector<std::string> reports;
  RemindItemModifyForm::ItemDataInfoType got;
  auto on_done = [&](const ItemIdInfoType& item, bool confirmed,
                     const RemindItemModifyForm::ItemDataInfoType& values) {
    // The suffix is added if the window can still be found during the callback. The expected
    // strings lack it, so the report must come after the window is gone.
    reports.push_back(Text(item.local_item_id) + (confirmed ? " confirmed" : " closed") +
                      (IsOpen() ? " while open" : ""));
    got = values;
  };
  RemindItemModifyForm* form = OpenModify(on_done);
  Type(form, u"回调");
  Confirm(form);
  EXPECT_TRUE(Calls().empty());
  // Exactly one report: the close that follows a confirmation must not add a second one.
  EXPECT_EQ(reports, std::vector<std::string>{"i1 confirmed"});
  EXPECT_NE(got.content.find(u"回调"), std::u16string::npos);
  EXPECT_EQ(got.remind_pattern, u"every_week");

  reports.clear();
  form = OpenModify(on_done);
  form->Close();
  RunUi();
  EXPECT_EQ(reports, std::vector<std::string>{"i1 closed"});
  // The first round left text and a pattern in got, so empty fields here show that the plain close
  // passed blank values and did not simply leave the old ones.
  EXPECT_TRUE(got.content.empty());
  EXPECT_TRUE(got.remind_pattern.empty());
}

}  // namespace
}  // namespace zettrapad::test
