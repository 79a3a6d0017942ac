// The rows' actions, the filter headers, the quadrant view and the privacy
// mask of the calendar and the quadrant.
#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/main/main_form_privacy.h"
#include "src/module/data/calendar_data/quadrant_data.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/gui/main/calendar/calendar_fixture.h"

namespace zettrapad::test {
namespace {

// Drives the main window by notifications, check boxes and direct calls, then compares the strings
// that the recording operations and openers leave in events_ and what the controls show. No menu
// appears: the recorded opener keeps the choice callback in menu_choice_, and a test calls it with
// an index as if that line had been picked, so the menu event has to come first. Most steps read
// only the last event, and events_ is cleared where an older one could pass for the new one. The
// privacy tests add a replaced password check and a lock state that lives outside the form.
const DateIdInfo kDay{2027, 2, 3};

class CalendarActionsTest : public CalendarViewTest {
 protected:
  // The first visible row of the day view's box.
  ui::Control* FirstRow(MainForm* form) {
    std::vector<ui::Box*> boxes;
    if (!form->GetCalendarDayBoxes(u"day", &boxes)) return nullptr;
    // Only the first box is read, so this suits the day view. An empty or absent list gives null,
    // which callers have to rule out before they use the row.
    auto* list = Sub<ui::ListBox>(boxes[0], u"lb_items");
    return list && list->GetCount() ? list->GetItemAt(0) : nullptr;
  }
  // Sub returns null for a null parent, so the nested lookup needs no check between its two steps:
  // a null row simply gives a null check box.
  static ui::CheckBox* CheckOf(ui::Control* row) {
    return Sub<ui::CheckBox>(Sub<ui::Box>(row, u"vbox_todo_item"), u"cb_complete");
  }
  MainForm* OpenQuadrant() {
    MainForm* form = OpenMainForm();
    if (!form) return nullptr;
    Select(form, u"ob_note_type_quadrant");
    RunUi();
    return form;
  }
  static ui::Box* QuadrantBox(MainForm* form, const char16_t* name) {
    return dynamic_cast<ui::Box*>(form->FindControl(name));
  }
  // An empty record gives "" instead of calling back() on an empty vector, which is undefined, so
  // a step that recorded nothing fails as an ordinary mismatch.
  std::string LastEvent() const { return events_.empty() ? "" : events_.back(); }
};

TEST_F(CalendarActionsTest, ACalendarRowOpensItsMenuAndTicksForItsDate) {
  Store(DatedItem(u"a", kDay));
  MainForm* form = OpenCalendar(u"day", kDay);
  ASSERT_NE(form, nullptr);
  ui::Control* row = FirstRow(form);
  ASSERT_NE(GetCalendarItemBindData(row), nullptr);
  events_.clear();
  form->SendNotify(row, ui::kEventClick);
  EXPECT_EQ(LastEvent(), "detail a 2027-2-3");

  // The assertion stops the test when no menu was asked for, because menu_choice_ would then be
  // empty and calling it in the loop below would throw.
  form->SendNotify(row, ui::kEventMouseMenu);
  ASSERT_EQ(LastEvent(), "item menu a 2027-2-3");
  struct Case {
    int choice;
    std::string event;
  } cases[] = {
      {0, "priority a ui"},   {1, "priority a nui"},     {2, "priority a uni"},
      {3, "priority a nuni"}, {4, "detail a 2027-2-3"},  {5, "do a 2027-2-3"},
      {6, "undo a"},          {7, "abandon a 2027-2-3"}, {8, "undo a"},
      {9, "copy a"},          {10, "repeat a"},          {11, "remind a"},
      {12, "assign a"},       {13, "remove a"},          {14, "edit a 2027-2-3"},
  };
  // One kept callback serves all the choices. Clearing before each one makes a choice that does
  // nothing show up as "" and not as the event of the choice before it.
  for (const Case& c : cases) {
    events_.clear();
    menu_choice_(c.choice);
    EXPECT_EQ(LastEvent(), c.event) << c.choice;
  }
  // The table covers choices 0 to 14, so 15 is the first index past its end and has to be ignored.
  events_.clear();
  menu_choice_(15);
  EXPECT_TRUE(events_.empty());

  // A tick is put back at once; the completion redraws the row later.
  ui::CheckBox* check = CheckOf(row);
  ASSERT_NE(check, nullptr);
  events_.clear();
  check->SetCheck(true, true);
  EXPECT_FALSE(check->IsChecked());
  EXPECT_EQ(LastEvent(), "do a 2027-2-3");
}

TEST_F(CalendarActionsTest, ClearingADoneItemsBoxAsksToUndoAndAHiddenRowDoesNothing) {
  UserTodoItemRecord done = DatedItem(u"d", kDay);
  // done_at copies create_at, which DatedItem sets to 09:00 on kDay, so the item is completed on
  // the very date the day view is opened at.
  done.done = u"on";
  done.done_at = done.create_at;
  Store(done);
  MainForm* form = OpenCalendar(u"day", kDay);
  ASSERT_NE(form, nullptr);
  ui::Control* row = FirstRow(form);
  ui::CheckBox* check = CheckOf(row);
  ASSERT_TRUE(check && check->IsChecked());
  events_.clear();
  // The mirror of ticking an open item: the box returns to its checked state at once, and only the
  // undo request is recorded.
  check->SetCheck(false, true);
  EXPECT_TRUE(check->IsChecked());
  EXPECT_EQ(LastEvent(), "undo d");

  // The row pointer is kept across the reload on purpose. The test counts on the list hiding its
  // surplus row and not destroying it, and on that row no longer answering a click or a menu
  // request for the deleted item.
  Exec("DELETE FROM user_todo_items");
  ShowCalendarAt(form, u"day", kDay);
  events_.clear();
  form->SendNotify(row, ui::kEventMouseMenu);
  form->SendNotify(row, ui::kEventClick);
  // The streamed front() is evaluated only when the expectation fails, which is exactly when
  // events_ holds an element.
  EXPECT_TRUE(events_.empty()) << events_.front();
}

TEST_F(CalendarActionsTest, QuadrantRowsActForTodayUnderTheQuadrantFilter) {
  UserTodoItemRecord item = DatedItem(u"q", GetTodayDate(), u"ui");
  Store(item);
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  ui::Box* urgent = QuadrantBox(form, u"vbox_important_and_urgent");
  // ShownItems puts a space after each id, so a single row q reads "q " and a second row would
  // lengthen the string.
  EXPECT_EQ(ShownItems(urgent), "q ");
  EXPECT_EQ(LabelOf(urgent, u"label_text"), u"重要紧急");
  EXPECT_EQ(Sub<ui::Control>(urgent, u"btn_add")->GetToolTipText(), u"加入重要紧急的待办事项");
  ui::Control* row = Sub<ui::ListBox>(urgent, u"lb_items")->GetItemAt(0);
  events_.clear();
  form->SendNotify(row, ui::kEventClick);
  EXPECT_EQ(LastEvent(), "detail q " + Day(GetTodayDate()));
  form->SendNotify(row, ui::kEventMouseMenu);
  EXPECT_EQ(LastEvent(), "item menu q " + Day(GetTodayDate()));
  // Editing still carries a date, here today's. Choice 5 differs from the calendar's: it reaches
  // do_filtered, which gets the quadrant's filter and no date, hence "do q quadrant" where the
  // calendar row gave "do a 2027-2-3".
  menu_choice_(14);
  EXPECT_EQ(LastEvent(), "edit q " + Day(GetTodayDate()));
  menu_choice_(5);
  EXPECT_EQ(LastEvent(), "do q quadrant");
  CheckOf(row)->SetCheck(true, true);
  EXPECT_FALSE(CheckOf(row)->IsChecked());
  EXPECT_EQ(LastEvent(), "do q quadrant");

  // The recorded key ui shows that the button found under this name belongs to the important and
  // urgent box, so the new item would start with that priority.
  Click(form, u"btn_add");
  EXPECT_EQ(LastEvent(), "create in ui");
}

// From 1 March to 15 April is 31 + 15 = 46 days. Unnamed, that range is cut to 31 days counting
// both ends, so it ends on 31 March and the tip says why; named, it keeps its end and shows its
// name. A range of one day is labelled with a single date.
TEST_F(CalendarActionsTest, TheQuadrantRangeIsCappedUnlessNamed) {
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  auto label = [&] { return LabelOf(BoxIn(form, u"bb_calendar"), u"label_date"); };
  EXPECT_EQ(label(), u"本月");
  // Plain texts in the table: with strings in it, an optimising GCC 12
  // warned at the test's end that they may never have been set.
  struct Case {
    // begin and last are what is asked for; end is what the filter state must hold afterwards,
    // which differs from last only in the capped case.
    DateIdInfo begin, last;
    bool is_named;
    const char16_t* name;
    const char16_t* label;
    DateIdInfo end;
    const char* tip;
  } cases[] = {
      {{2027, 3, 1},
       {2027, 4, 15},
       false,
       u"",
       u"2027-03-01~2027-03-31",
       {2027, 3, 31},
       "日期范围最多选择31天"},
      {{2027, 3, 1}, {2027, 4, 15}, true, u"近期", u"近期", {2027, 4, 15}, ""},
      {{2027, 3, 5}, {2027, 3, 5}, false, u"", u"2027-03-05", {2027, 3, 5}, ""},
  };
  auto* tip = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"));
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.label));
    // The first case leaves a message in the tip. Without this reset, the later cases that expect
    // no tip would read the old text.
    tip->SetText(u"");
    form->OnQuadrantRangeSelected({c.begin, c.last, c.is_named, c.name});
    EXPECT_EQ(label(), c.label);
    EXPECT_TRUE(IsSameDate(form->GetQuadrantState().range.end, c.end));
    EXPECT_EQ(Text(tip->GetText()), c.tip);
  }
  // An inverted range is ignored.
  form->OnQuadrantRangeSelected({{2027, 6, 2}, {2027, 6, 1}, false, u""});
  // The label still shows the last case of the table, so the refused range has replaced nothing.
  EXPECT_EQ(label(), u"2027-03-05");
}

// The key given to the "more" click has to travel through the menu to the rename form, together
// with the name that the priority has at that moment.
TEST_F(CalendarActionsTest, ThePriorityMenuOpensTheRenameWithTheCurrentName) {
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  events_.clear();
  form->OnQuadrantMoreClick(u"nui");
  ASSERT_EQ(LastEvent(), "priority menu");
  menu_choice_(0);
  EXPECT_EQ(LastEvent(), "rename nui 重要不紧急");
}

TEST_F(CalendarActionsTest, TheHeaderShowsWhoseItemsAndTheBoxesThatApply) {
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  ui::Box* view = BoxIn(form, u"vbox_quadrant_view");
  ui::Box* teams = Sub<ui::Box>(view, u"bb_team_list");
  struct Case {
    const char* what;
    bool is_all, is_user;
    int64_t crew;
    std::u16string role;
    std::u16string label;
    std::u16string count;  // "" when hidden
    const char16_t* icon;
    const char16_t* role_icon;
    bool others, privates, members;
  } cases[] = {
      {"all", true, false, 0, u"", u"个人及全部团队", u"", u"box_icon_all", nullptr, true, true,
       false},
      {"user", false, true, 0, u"", u"个人", u"", u"box_icon_user", nullptr, false, true, false},
      {"team of 99", false, false, 99, u"team_creater", u"T", u"99", u"box_icon_team",
       u"control_icon_creater", false, false, true},
      {"team of 100", false, false, 100, u"team_member", u"T", u"99+", u"box_icon_team",
       u"control_icon_member", false, false, true},
      {"team managed", false, false, 3, u"team_manager", u"T", u"3", u"box_icon_team",
       u"control_icon_manager", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This is a reference to the form's own state, so the assignments below change the filter
    // directly; the controls follow only when RefreshQuadrantFilterHeader is called.
    QuadrantFilter& filter = form->GetQuadrantState();
    filter.is_all = c.is_all;
    filter.is_user = c.is_user;
    filter.team_name = u"T";
    filter.crew_num = c.crew;
    filter.my_team_role = c.role;
    filter.all_crews = true;
    filter.crew_display_name = u"全部成员";
    form->RefreshQuadrantFilterHeader();
    EXPECT_EQ(LabelOf(teams, u"label_content"), c.label);
    EXPECT_TRUE(ShownIn(teams, c.icon));
    // The number shows for a team only. 99 is the largest written out; 100 becomes "99+".
    EXPECT_EQ(ShownIn(teams, u"hbox_crew_count"), !c.count.empty());
    if (!c.count.empty()) {
      EXPECT_EQ(LabelOf(teams, u"label_crew_count"), c.count);
    }
    for (const char16_t* role :
         {u"control_icon_creater", u"control_icon_manager", u"control_icon_member"}) {
      // The null test comes first because comparing a string with a null pointer is undefined. For
      // the rows without a role it also makes the expected value false for all three icons.
      EXPECT_EQ(ShownIn(teams, role), c.role_icon && std::u16string(role) == c.role_icon);
    }
    EXPECT_EQ(ShownIn(view, u"hbox_other_user_items"), c.others);
    EXPECT_EQ(ShownIn(view, u"hbox_private_items"), c.privates);
    EXPECT_EQ(ShownIn(view, u"bb_team_members_list"), c.members);
  }
  // A team choice resets the member to everybody.
  form->GetQuadrantState().crew_user_id = u"u2";
  // Starts from one chosen member, so that the checks after the team choice can tell a real reset
  // from values that were already at their default.
  form->GetQuadrantState().all_crews = false;
  form->GetQuadrantState().crew_display_name = u"小红";
  form->OnQuadrantUserOrTeamSelected({false, false, u"T2", u"团队二", u"team_member", 4});
  EXPECT_TRUE(form->GetQuadrantState().all_crews);
  EXPECT_EQ(form->GetQuadrantState().crew_user_id, u"");
  // Nothing here calls RefreshQuadrantFilterHeader: choosing a team has to update the member label
  // by itself.
  EXPECT_EQ(LabelOf(Sub<ui::Box>(view, u"bb_team_members_list"), u"label_content"), u"全部成员");
}

class CalendarPrivacyTest : public CalendarActionsTest {
 protected:
  void SetUp() override {
    CalendarActionsTest::SetUp();
    SetAllPrivateNotesUnlocked(false);
    SetPrivacyPasswordCheckForTesting([this](const std::u16string& typed, ResultCallback done) {
      events_.push_back("check");
      const bool ok = typed == u"right";
      done(ok, ok ? u"操作成功" : u"密码错误，请重新输入");
    });
  }
  void TearDown() override {
    // The replaced check captures this test object, so it has to be removed before the object
    // goes. The lock is set again because it is not part of the form and would carry over into the
    // next test.
    SetPrivacyPasswordCheckForTesting(nullptr);
    SetAllPrivateNotesUnlocked(false);
    CalendarActionsTest::TearDown();
  }
  // The calendar's mask, not the note panel's of the same names.
  template <class T>
  static T* InMask(MainForm* form, const char16_t* name) {
    return Sub<T>(BoxIn(form, u"box_calendar_privacy_mask"), name);
  }
  static void Type(MainForm* form, const std::u16string& text) {
    InMask<ui::RichEdit>(form, u"re_password")->SetText(text);
  }
  static std::u16string Error(MainForm* form) {
    return InMask<ui::Label>(form, u"label_private_err_msg")->GetText();
  }
  static void ClickUnlock(MainForm* form) {
    form->SendNotify(InMask<ui::Control>(form, u"bb_unlock"), ui::kEventClick);
  }
  // Both the calendar and the quadrant view have a check box of this name, so the caller names the
  // view whose box is meant.
  static ui::CheckBox* PrivateBox(MainForm* form, const char16_t* view) {
    return Sub<ui::CheckBox>(BoxIn(form, view), u"cb_private_items");
  }
};

TEST_F(CalendarPrivacyTest, PrivateItemsNeedThePasswordWhileLockedNotes) {
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  ui::CheckBox* box = PrivateBox(form, u"vbox_quadrant_view");
  // No private note: included at once.
  box->SetCheck(true, true);
  EXPECT_TRUE(form->GetQuadrantState().include_privacy_item);
  box->SetCheck(false, true);
  EXPECT_FALSE(form->GetQuadrantState().include_privacy_item);

  StoreTodoNote(u"secret", u"on");
  box->SetCheck(true, true);
  // The tick is taken back and the filter stays as it was until the password has been accepted;
  // the mask is what the user gets instead.
  EXPECT_FALSE(box->IsChecked());
  EXPECT_FALSE(form->GetQuadrantState().include_privacy_item);
  EXPECT_TRUE(Visible(form, u"box_calendar_privacy_mask"));

  SetAllPrivateNotesUnlocked(true);
  box->SetCheck(true, true);
  EXPECT_TRUE(form->GetQuadrantState().include_privacy_item);
}

TEST_F(CalendarPrivacyTest, AWrongPasswordIsAnsweredAfterAPauseByEnterAndByClick) {
  StoreTodoNote(u"secret", u"on");
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  PrivateBox(form, u"vbox_quadrant_view")->SetCheck(true, true);
  ASSERT_TRUE(Visible(form, u"box_calendar_privacy_mask"));
  Type(form, u"wrong");
  events_.clear();
  form->OnPasswordReturn();
  RunUi();
  EXPECT_EQ(Error(form), u"");
  // Nothing more is checked until the refusal is shown.
  ClickUnlock(form);
  form->OnPasswordReturn();
  EXPECT_EQ(events_, std::vector<std::string>{"check"});
  Advance(1000);
  EXPECT_EQ(Error(form), u"密码错误，请重新输入");
  EXPECT_TRUE(Visible(form, u"box_calendar_privacy_mask"));
  EXPECT_EQ(InMask<ui::RichEdit>(form, u"re_password")->GetText(), u"wrong");

  // Once the refusal has been shown, a click is accepted again. events_ was not cleared in
  // between, so the size of 2 is the earlier check plus this one.
  ClickUnlock(form);
  Advance(999);
  EXPECT_EQ(events_.size(), 2u);
}

TEST_F(CalendarPrivacyTest, AnUnlockTicksTheShownViewsBoxOnly) {
  StoreTodoNote(u"secret", u"on");
  MainForm* form = OpenQuadrant();
  ASSERT_NE(form, nullptr);
  // The calendar's state and box are both put to off first, so finding them off at the end shows
  // that the unlock in the quadrant left them alone.
  form->GetCalendarState().include_privacy_item = false;
  PrivateBox(form, u"vbox_calendar_view")->SetCheck(false, false);
  PrivateBox(form, u"vbox_quadrant_view")->SetCheck(true, true);
  Type(form, u"right");
  form->OnPasswordReturn();
  // Unlike a refusal, a correct password takes effect without Advance: running the pending work is
  // enough to close the mask.
  RunUi();
  EXPECT_FALSE(Visible(form, u"box_calendar_privacy_mask"));
  EXPECT_TRUE(AreAllPrivateNotesUnlocked());
  EXPECT_TRUE(PrivateBox(form, u"vbox_quadrant_view")->IsChecked());
  EXPECT_TRUE(form->GetQuadrantState().include_privacy_item);
  EXPECT_FALSE(PrivateBox(form, u"vbox_calendar_view")->IsChecked());
  EXPECT_FALSE(form->GetCalendarState().include_privacy_item);
}

}  // namespace
}  // namespace zettrapad::test
