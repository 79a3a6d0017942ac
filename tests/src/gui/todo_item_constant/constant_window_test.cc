// The repeat editor's windows and menus on the headless desktop: the pages it
// draws, the reminder section, the menus' reports, the count and date
// windows, and what reaches the opener or the data layer when it closes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/base/format.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/todo_item_constant/constant_menus.h"
#include "src/gui/todo_item_constant/todo_item_constant_form.h"
#include "src/gui/todo_item_constant/todo_item_constant_openers.h"
#include "tests/src/gui/gui_test_fixture.h"
#include "tests/src/gui/todo_item_constant/constant_test_values.h"

namespace zettrapad::test {
namespace {

// Opens the repeat editor and its menus directly, plays the user by clicking or setting controls
// found by name, and compares label texts with the form's state. The fixture's Open feeds the form
// an item, optional repeat data, members and a fixed reference time, so the calendar checks do not
// depend on the day they run. Results come back through callbacks into a Closed record or local
// vectors. Much of this is posted, so RunUi has to run before a closed window or a reported result
// is checked. A control that is missing yields a marker text here, which makes a failed comparison
// name it.
std::u16string TextOf(ui::Window* window, const std::u16string& name) {
  auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(window->FindControl(name));
  return label ? label->GetText() : u"<missing " + name + u">";
}

// What the opener's callback received. The count tells a callback that never ran from one that ran
// with empty data, and shows that it ran once.
struct Closed {
  int calls = 0;
  ItemIdInfoType item;
  bool confirmed = false;
  ConstantData data;
};

class ConstantWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
  }
  // Every argument has a default, so a test names only what it varies. Without a Closed record the
  // form gets an empty callback, which is the case where the editor saves by itself. A record that
  // is passed in is captured by pointer and must outlive the window's report.
  TodoItemConstantForm* Open(const ConstantData* data = nullptr,
                             int64_t reference = At(2021, 8, 10),
                             const std::vector<TeamCrewData>* members = nullptr,
                             Closed* closed = nullptr, ItemIdInfoType item = Personal(u"i1")) {
    TodoItemConstantForm* form =
        ShowTodoItemConstantFormOnMonitor(nullptr, kTodoItemConstantWindowId);
    // EXPECT with an explicit return, because gtest's ASSERT macros return void and cannot be used
    // in a function that returns a pointer.
    EXPECT_NE(form, nullptr);
    if (!form) return nullptr;
    ConstantResultCallback callback;
    if (closed) {
      callback = [closed](const ItemIdInfoType& id, bool confirmed, const ConstantData& d) {
        ++closed->calls;
        closed->item = id;
        closed->confirmed = confirmed;
        closed->data = d;
      };
    }
    form->SetData(item, members, data, &reference, callback);
    return form;
  }
  static ItemIdInfoType Personal(const std::u16string& id) {
    ItemIdInfoType item;
    item.local_item_id = id;
    return item;
  }
  static bool IsOpen() { return FindForm<TodoItemConstantForm>(kTodoItemConstantWindowId); }
  // Fills the number into a control name such as cb_constant_date_day%d. On the calendar grids the
  // number is the cell's position counted from 1, not the day of the month.
  static ui::Control* Cell(ui::Window* form, const std::u16string& format, int n) {
    return form->FindControl(nbase::FormatWideString(format, n));
  }
  // The pages mix check boxes and options, so both are tried. A null control gives false as well,
  // because dynamic_cast of null is null; tests that need to know the control exists look it up
  // separately.
  static bool Selected(ui::Control* cell) {
    if (auto* box = dynamic_cast<ui::CheckBox*>(cell)) return box->IsChecked();
    if (auto* option = dynamic_cast<ui::Option*>(cell)) return option->IsSelected();
    return false;
  }
  // Nicknames come from the first character of the id, so Uid(u'd') becomes "nd". The ids keep the
  // order given, which lets a test pass them unsorted.
  static std::vector<TeamCrewData> Members(const std::vector<std::u16string>& ids) {
    std::vector<TeamCrewData> members;
    for (const std::u16string& id : ids) {
      TeamCrewData m;
      m.user_id = id;
      m.nickname = u"n" + id.substr(0, 1);
      m.raw_username = u"13800000000";
      m.team_role = u"team_member";
      members.push_back(m);
    }
    return members;
  }
};

TEST_F(ConstantWindowTest, DatePageGridsFollowTheMonth) {
  TodoItemConstantForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextOf(form, u"label_constant_pattern"), u"指定日期");
  EXPECT_EQ(TextOf(form, u"label_constant_date_year_and_month"), u"2021年 08月");
  // 1 August 2021 is a Sunday, so cell 1 is the 1st and cell 10 the 10th. The 31 days end in the
  // fifth row of seven, which is why the sixth stays hidden.
  ui::Control* first = Cell(form, u"cb_constant_date_day%d", 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDataID(), u"2021-08-01");
  EXPECT_TRUE(first->IsEnabled());
  EXPECT_FALSE(form->FindControl(u"hb_constant_date_mweek6")->IsVisible());
  EXPECT_TRUE(Selected(Cell(form, u"cb_constant_date_day%d", 10)));
  ASSERT_NE(form->FindControl(u"tb_constant_date_days"), nullptr);

  // Back to February 2021 (no sixth row), on to May 2021 (a sixth row).
  for (int i = 0; i < 6; ++i) Click(form, u"btn_constant_date_prev_month");
  EXPECT_EQ(TextOf(form, u"label_constant_date_year_and_month"), u"2021年 02月");
  // 1 February 2021 is a Monday, so cell 1 belongs to 31 January and cannot be chosen.
  EXPECT_FALSE(Cell(form, u"cb_constant_date_day%d", 1)->IsEnabled());
  EXPECT_FALSE(form->FindControl(u"hb_constant_date_mweek6")->IsVisible());
  for (int i = 0; i < 3; ++i) Click(form, u"btn_constant_date_next_month");
  EXPECT_EQ(TextOf(form, u"label_constant_date_year_and_month"), u"2021年 05月");
  // 1 May 2021 is a Saturday and sits in cell 7. Six leading cells and 31 days make 37, two more
  // than five rows hold, and cell 36 is the 30th.
  EXPECT_TRUE(form->FindControl(u"hb_constant_date_mweek6")->IsVisible());
  EXPECT_EQ(Cell(form, u"cb_constant_date_day%d", 36)->GetDataID(), u"2021-05-30");
}

// Starts with nine dates, the most the page accepts, in the first month of the supported range.
// That one setup covers both the wrap from January 2000 to December 2099 and the refusal of one
// date more.
TEST_F(ConstantWindowTest, DatePageWrapsAndRefusesTheTenthDate) {
  ConstantData data;
  data.constant_pattern = u"date";
  data.constant_at = u"2000-01-03";
  data.constant_dates =
      u"2000-01-03 2000-01-04 2000-01-05 2000-01-06 2000-01-07 2000-01-10 "
      u"2000-01-11 2000-01-12 2000-01-13";
  TodoItemConstantForm* form = Open(&data);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->state().dates.size(), 9u);
  Click(form, u"btn_constant_date_prev_month");
  EXPECT_EQ(TextOf(form, u"label_constant_date_year_and_month"), u"2099年 12月");
  Click(form, u"btn_constant_date_next_month");
  EXPECT_EQ(TextOf(form, u"label_constant_date_year_and_month"), u"2000年 01月");
  // Paging through months must not alter the chosen dates, even across the wrap.
  EXPECT_EQ(form->state().dates.size(), 9u);

  // 2000-01-20: the grid starts on Sunday 26 December 1999.
  auto* cell = dynamic_cast<ui::CheckBox*>(Cell(form, u"cb_constant_date_day%d", 26));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->GetDataID(), u"2000-01-20");
  // The second argument makes the box report the change as a user's click would. The form then has
  // to take the tick back, or the cell would show a date that is not in the state.
  cell->SetCheck(true, true);
  EXPECT_FALSE(cell->IsChecked());
  EXPECT_EQ(TextOf(form, u"label_tip"), u"指定日期重复的日期不能超过9个");
  EXPECT_EQ(form->state().dates.size(), 9u);
  auto* list = dynamic_cast<ui::Box*>(form->FindControl(u"tb_constant_date_days"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 9);
  auto* row = dynamic_cast<ui::Box*>(list->GetItemAt(0));
  EXPECT_EQ(dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"))->GetText(),
            u"2000-01-03");
  // The button is looked up inside its row because each row has controls of the same names.
  form->SendNotify(row->FindSubControl(u"btn_remove"), ui::kEventClick);
  EXPECT_EQ(form->state().dates.size(), 8u);
  // Removing a date leaves the ninth row in the list but hides it, so row visibility, not the item
  // count, tells how many dates are shown.
  EXPECT_FALSE(list->GetItemAt(8)->IsVisible());
  // With eight dates left the same cell is accepted, so the limit depends on the current number
  // and does not stick after a refusal.
  cell->SetCheck(true, true);
  EXPECT_TRUE(cell->IsChecked());
  EXPECT_TRUE(form->state().dates.contains(u"2000-01-20"));
}

// Three repeats from 6 May cover the 6th, 7th and 8th, which are cells 12 to 14. The 5th and the
// 9th, in cells 11 and 15, check that the colouring stops at both ends. The start day is the
// selected cell and keeps the default colour, although it is a repeat day too.
TEST_F(ConstantWindowTest, EveryDayPageStylesItsDays) {
  ConstantData data;
  data.constant_pattern = u"every_day";
  data.constant_at = u"2021-05-06";
  data.constant_year_from = 2021;
  data.constant_month_from = 5;
  data.constant_day_from = 6;
  data.constant_over_pattern = u"times";
  data.constant_times = 3;
  TodoItemConstantForm* form = Open(&data);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextOf(form, u"label_constant_every_day_over_pattern"), u"3次后结束");
  EXPECT_EQ(TextOf(form, u"label_constant_every_day_from"), u"2021年 5月 6日 开始");
  // May 2021 begins on a Saturday: the 6th is cell 12.
  struct Case {
    int cell;
    bool selected;
    const char16_t* color;  // the class's text colour: the repeat days are blue
  } cases[] = {{12, true, u"text_default"},
               {13, false, u"theme_blue"},
               {14, false, u"theme_blue"},
               {11, false, u"text_default"},
               {15, false, u"text_default"}};
  for (const Case& c : cases) {
    ui::Control* cell = Cell(form, u"opt_constant_every_day_day%d", c.cell);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Selected(cell), c.selected) << c.cell;
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(cell);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetStateTextColor(ui::kControlStateNormal), c.color) << c.cell;
  }
  // Choosing the 20th moves the start.
  auto* day20 = dynamic_cast<ui::Option*>(Cell(form, u"opt_constant_every_day_day%d", 26));
  ASSERT_NE(day20, nullptr);
  // The 20th is cell 26, as the 1st is in cell 7. The old start in cell 12 must lose its selection
  // when the page is drawn again.
  day20->Selected(true, true);
  EXPECT_EQ(form->state().every_day_start, u"2021-05-20");
  EXPECT_FALSE(Selected(Cell(form, u"opt_constant_every_day_day%d", 12)));
}

TEST_F(ConstantWindowTest, WeekMonthAndYearPages) {
  TodoItemConstantForm* form = Open(nullptr, At(2024, 3, 18));  // a Monday
  ASSERT_NE(form, nullptr);
  form->ChoosePattern(u"every_week");
  EXPECT_EQ(TextOf(form, u"label_constant_pattern"), u"每周");
  EXPECT_TRUE(Selected(form->FindControl(u"cb_constant_every_week_monday")));
  dynamic_cast<ui::CheckBox*>(form->FindControl(u"cb_constant_every_week_wednesday"))
      ->SetCheck(true, true);
  // One bit per weekday with Monday lowest: Monday from the reference day is 1, Wednesday is 4,
  // together 0b101.
  EXPECT_EQ(form->state().weekdays, 0b101);
  EXPECT_EQ(TextOf(form, u"label_constant_every_week_over_pattern"), u"永不结束");

  form->ChoosePattern(u"every_month");
  EXPECT_TRUE(form->FindControl(u"hb_constant_every_month_multiline_months")->IsVisible());
  // No months were given, yet the second line runs through December, so a new monthly repeat
  // begins with the later months already chosen.
  EXPECT_EQ(TextOf(form, u"label_constant_every_month_multiline_months_line2"),
            u"8月/9月/10月/11月/12月");
  EXPECT_TRUE(Selected(form->FindControl(u"cb_constant_every_month_day18")));

  form->ChoosePattern(u"once");  // not offered: ignored
  EXPECT_EQ(form->state().pattern, u"every_month");

  form->ChoosePattern(u"every_solar_year");
  // Eleven steps on from March wrap past December and end in February. The yearly page has no
  // particular year, so the 29th is offered and the 30th is not.
  for (int i = 0; i < 11; ++i) Click(form, u"btn_constant_every_solar_year_next_month");
  EXPECT_EQ(TextOf(form, u"label_constant_every_solar_year_month"), u"2月");
  EXPECT_TRUE(form->FindControl(u"cb_constant_every_solar_year_day29")->IsVisible());
  EXPECT_FALSE(form->FindControl(u"cb_constant_every_solar_year_day30")->IsVisible());

  ConstantData lunar;
  lunar.constant_pattern = u"every_lunar_year";
  lunar.constant_at = u"2024-03-18";
  // Month and day in the lunar calendar: 01-20 is the twentieth of the first month and 12-30 the
  // thirtieth of the twelfth, as the two row texts confirm.
  lunar.constant_days_of_year = u"01-20 12-30";
  form = Open(&lunar, At(2024, 3, 18));
  auto* list = dynamic_cast<ui::Box*>(form->FindControl(u"tb_constant_every_lunar_year_days"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 2);
  auto row_text = [&](int i) {
    auto* row = dynamic_cast<ui::Box*>(list->GetItemAt(i));
    return dynamic_cast<ui::Label*>(row->FindSubControl(u"label_content"))->GetText();
  };
  EXPECT_EQ(row_text(0), u"正月廿十");
  EXPECT_EQ(row_text(1), u"腊月三十");
  while (form->state().lunar_month != 11) Click(form, u"btn_constant_every_lunar_year_next_month");
  EXPECT_EQ(TextOf(form, u"label_constant_every_lunar_year_month"), u"冬月");
}

// Follows the reminder controls from loaded data to edited state: lead times, channels,
// recipients, hour and minute. The members are passed out of order and the signed-in account comes
// last, both among them and in the recipient list, so its place as first tile has to come from the
// form.
TEST_F(ConstantWindowTest, ReminderSection) {
  std::vector<TeamCrewData> members =
      Members({Uid(u'd'), Uid(u'b'), Uid(u'e'), Uid(u'c'), kAccount});
  ConstantData data;
  data.constant_pattern = u"date";
  data.constant_at = u"2021-08-10";
  data.constant_dates = u"2021-08-10";
  data.notify_desktop_popup = u"on";
  data.notify_sms = u"on";
  data.notify_hour = 9;
  // The on-time key is stored second but shown first, so the label follows a fixed order and not
  // the stored one.
  data.notify_predefined_aheads = u"1d right";
  data.notify_user_ids = Uid(u'e') + u"," + kAccount;
  TodoItemConstantForm* form = Open(&data, At(2021, 8, 10), &members);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(Selected(form->FindControl(u"cb_remind_switch")));
  EXPECT_TRUE(form->FindControl(u"vb_constant_remind")->IsVisible());
  EXPECT_EQ(TextOf(form, u"label_constant_remind_ahead"), u"准时 提前1天");
  EXPECT_EQ(TextOf(form, u"label_constant_remind_action"), u"弹窗、短信");
  EXPECT_EQ(TextOf(form, u"label_constant_remind_users_count"), u"已选2人 / 全部5人");

  // The channel button asks for the way menu upwards, the item's ways ticked;
  // what the menu reports shows at once.
  const AppConstants& c = *gAppConstants;
  bool popup_up = false;
  std::set<std::u16string> ticked;
  std::function<void(const std::u16string&)> tick, untick;
  // Copies the current openers and replaces one entry, so the other windows still open as before.
  // The replacement shows no menu; it keeps the two report functions, and the test calls them in
  // the menu's place.
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowRemindWayMenu = [&](ui::UiPoint, bool up, const std::set<std::u16string>& selected,
                                  std::function<void(const std::u16string&)> on_select,
                                  std::function<void(const std::u16string&)> on_unselect) {
    popup_up = up;
    ticked = selected;
    tick = std::move(on_select);
    untick = std::move(on_unselect);
  };
  SetWindowOpeners(openers);
  form->SendNotify(form->FindControl(u"btn_constant_remind_select_action_menu"), ui::kEventClick);
  // Calling an empty std::function throws, so both are checked before they are used.
  ASSERT_TRUE(tick && untick);
  EXPECT_TRUE(popup_up);
  EXPECT_EQ(ticked, (std::set<std::u16string>{c.remind_way_desktop_popup, c.remind_way_sms}));
  untick(c.remind_way_sms);
  tick(c.remind_way_mobile_popup);
  RunUi();
  EXPECT_EQ(form->state().channels,
            (std::set<std::u16string>{c.remind_way_desktop_popup, c.remind_way_mobile_popup}));
  // Only the absence of the SMS word is checked, since the state comparison above already fixes
  // the exact set.
  EXPECT_EQ(TextOf(form, u"label_constant_remind_action").find(u"短信"), std::u16string::npos);
  auto* tiles = dynamic_cast<ui::Box*>(form->FindControl(u"tilebox_constant_remind_users"));
  ASSERT_NE(tiles, nullptr);
  ASSERT_EQ(tiles->GetCount(), 2);
  auto* first = dynamic_cast<ui::Box*>(tiles->GetItemAt(0));
  EXPECT_EQ(dynamic_cast<ui::Label*>(first->FindSubControl(u"label_name"))->GetText(), u"我自己");

  auto* hour = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_constant_remind_hour"));
  ASSERT_NE(hour, nullptr);
  hour->SetText(u"");
  // Typed keys go where the caret is: after the two digits written back.
  for (const char16_t* key : {u"1", u"2", u"3"}) hour->ReplaceSel(key);
  EXPECT_EQ(hour->GetText(), u"23");
  EXPECT_EQ(form->state().hour, 23);
  auto* minute = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_constant_remind_minute"));
  // Text without a digit is replaced by 00, so the minute field never stays unreadable.
  minute->SetText(u"x");
  EXPECT_EQ(minute->GetText(), u"00");

  // Removing a recipient through its picture.
  form->SendNotify(first->FindSubControl(u"bb_constant_remind_user"), ui::kEventClick);
  EXPECT_EQ(TextOf(form, u"label_constant_remind_users_count"), u"已选1人 / 全部5人");
  // The same tile is clicked twice on purpose. After the first removal it stands for the remaining
  // recipient, so the second click empties the list and swaps the panel for the hint.
  form->SendNotify(first->FindSubControl(u"bb_constant_remind_user"), ui::kEventClick);
  EXPECT_FALSE(form->FindControl(u"vbox_remind_users")->IsVisible());
  EXPECT_TRUE(form->FindControl(u"vbox_no_remind_users")->IsVisible());
  EXPECT_EQ(TextOf(form, u"label_no_remind_users_tips"), u"请选择指派对象");

  // A personal item never shows the panel; switching off shows the no-reminder box.
  form = Open();
  // This item has neither repeat data nor members, so the reminder starts switched off and the
  // recipient panel stays hidden.
  EXPECT_FALSE(form->FindControl(u"box_remind_users_panel")->IsVisible());
  EXPECT_TRUE(form->FindControl(u"vbox_no_remind")->IsVisible());
  form->SelectRemindSwitch();
  EXPECT_FALSE(form->FindControl(u"vbox_no_remind")->IsVisible());
  EXPECT_TRUE(form->state().remind_on);
}

TEST_F(ConstantWindowTest, MenusReportWhatIsTicked) {
  std::vector<std::pair<int, int>> times;
  // The menus are created with new and not deleted by the test. RunUi after a choice or a Close
  // lets the posted work finish before the next menu opens.
  auto* time_menu =
      new ConstantRemindSelectTimeMenu(9, 0, [&](int h, int m) { times.emplace_back(h, m); });
  ASSERT_TRUE(time_menu->Init(kConstantTimeMenuLayout, {100, 400}, ui::CMenuWnd::kPopupUp));
  time_menu->Show();
  auto* nine = dynamic_cast<ui::ListContainerElement*>(time_menu->FindControl(u"me_09"));
  ASSERT_NE(nine, nullptr);
  EXPECT_TRUE(nine->IsSelected());
  EXPECT_TRUE(nine->FindSubControl(u"control_selected")->IsVisible());
  time_menu->SendNotify(time_menu->FindControl(u"me_17"), ui::kEventClick);
  EXPECT_EQ(times, (std::vector<std::pair<int, int>>{{17, 0}}));
  RunUi();

  auto* half = new ConstantRemindSelectTimeMenu(9, 30, nullptr);
  // The entries looked at here stand for whole hours, so 9:30 must not mark the 09 entry. No
  // callback is needed because nothing is picked.
  ASSERT_TRUE(half->Init(kConstantTimeMenuLayout, {100, 400}, ui::CMenuWnd::kPopupUp));
  half->Show();
  EXPECT_FALSE(dynamic_cast<ui::ListContainerElement*>(half->FindControl(u"me_09"))->IsSelected());
  half->Close();
  RunUi();

  std::vector<std::u16string> aheads;
  auto* ahead = new ConstantRemindSelectAheadMenu(
      {u"right", u"1h", u"1d", u"7d"}, [&](const std::u16string& k) { aheads.push_back(k); },
      [&](const std::u16string& k) { aheads.push_back(u"-" + k); });
  ASSERT_TRUE(ahead->Init(kConstantAheadMenuLayout, {100, 400}, ui::CMenuWnd::kPopupUp));
  // The initial ticks are reported during Init, one call for each key. A caller therefore has to
  // cope with being told about choices it passed in itself.
  EXPECT_EQ(aheads, (std::vector<std::u16string>{u"right", u"1h", u"1d", u"7d"}));
  // Four lead times are ticked and the remaining box is disabled. Once 7d and 1d are taken off it
  // can be ticked again.
  EXPECT_FALSE(ahead->FindControl(u"cbb_10m")->IsEnabled());
  auto* seven = dynamic_cast<ui::CheckBoxBox*>(ahead->FindControl(u"cbb_7d"));
  seven->SetCheck(false, true);
  auto* one = dynamic_cast<ui::CheckBoxBox*>(ahead->FindControl(u"cbb_1d"));
  one->SetCheck(false, true);
  EXPECT_TRUE(ahead->FindControl(u"cbb_10m")->IsEnabled());
  EXPECT_EQ(ahead->selected(), (std::set<std::u16string>{u"right", u"1h"}));
  ahead->Close();
  RunUi();

  std::vector<int> months;
  // The mask has one bit per month with January lowest: 0x005 is January and March. Unlike the
  // lead-time menu, this one reports nothing for its initial ticks.
  auto* month = new ConstantSelectMonthMenu(
      0x005, [&](int k) { months.push_back(k); }, [&](int k) { months.push_back(-k); });
  ASSERT_TRUE(month->Init(kConstantMonthMenuLayout, {100, 400}, ui::CMenuWnd::kPopupUp));
  EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(month->FindControl(u"cb_january"))->IsChecked());
  EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(month->FindControl(u"cb_march"))->IsChecked());
  EXPECT_TRUE(months.empty());
  dynamic_cast<ui::CheckBox*>(month->FindControl(u"cb_february"))->SetCheck(true, true);
  // Months are reported counting from zero, so February is 1; setting bit 1 turns 0x005 into
  // 0x007.
  EXPECT_EQ(months, std::vector<int>{1});
  EXPECT_EQ(month->months(), 0x007);
  month->Close();
  RunUi();

  std::vector<std::u16string> keys;
  auto* pattern =
      new ConstantSelectPatternMenu([&](const std::u16string& k) { keys.push_back(k); });
  ASSERT_TRUE(pattern->Init(kConstantPatternMenuLayout, {100, 100}));
  pattern->Show();
  // The single repeat is hidden in the menu, in line with ChoosePattern ignoring that key. The
  // reported key is the entry's name without its me_ prefix.
  EXPECT_FALSE(pattern->FindControl(u"me_once")->IsVisible());
  pattern->SendNotify(pattern->FindControl(u"me_every_solar_year"), ui::kEventClick);
  EXPECT_EQ(keys, std::vector<std::u16string>{u"every_solar_year"});
  pattern->Close();
  RunUi();
}

// Five users go in, with only a ticked. The own account is added last but must be listed first
// under the label for oneself. Reports are recorded as sign and first letter, so their order and
// number can be compared.
TEST_F(ConstantWindowTest, UsersMenuSearchesAndSelectsAll) {
  ConstantRemindUsers users;
  for (char16_t c : {u'c', u'a', u'e', u'b'}) {
    ConstantRemindUser u;
    u.user_id = Uid(c);
    u.nickname = std::u16string(u"member_") + c;
    u.raw_username = u"13800000000";
    u.selected = c == u'a';
    users[u.user_id] = u;
  }
  ConstantRemindUser me;
  me.user_id = kAccount;
  me.nickname = u"me";
  users[kAccount] = me;
  std::vector<std::string> reports;
  auto* menu = new ConstantRemindSelectUsersMenu(
      u"team_member", users,
      [&](const ConstantRemindUser& u) { reports.push_back("+" + Text(u.user_id.substr(0, 1))); },
      [&](const ConstantRemindUser& u) { reports.push_back("-" + Text(u.user_id.substr(0, 1))); },
      [&] { reports.push_back("all"); }, [&] { reports.push_back("none"); });
  ASSERT_TRUE(menu->Init(kConstantUsersMenuLayout, {100, 400}, ui::CMenuWnd::kPopupUp));
  auto* list = dynamic_cast<ui::Box*>(menu->FindControl(u"vlb_users"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 5);
  auto name_at = [&](int i) {
    auto* row = dynamic_cast<ui::Box*>(list->GetItemAt(i));
    return dynamic_cast<ui::CheckBox*>(row->FindSubControl(u"cb_text"))->GetText();
  };
  EXPECT_EQ(name_at(0), u"我自己");
  EXPECT_EQ(list->GetItemAt(1)->GetDataID(), Uid(u'a'));
  EXPECT_EQ(list->GetItemAt(4)->GetDataID(), Uid(u'e'));
  EXPECT_TRUE(menu->FindControl(u"hb_select_all")->IsVisible());

  dynamic_cast<ui::RichEdit*>(menu->FindControl(u"re_search"))->SetText(u"member_e");
  EXPECT_TRUE(list->GetItemAt(0)->IsVisible());
  // While a search is active the rows are filled from the top with the matches and the others are
  // hidden. A row index therefore does not stand for the same user before and after; the data id
  // does.
  EXPECT_EQ(list->GetItemAt(0)->GetDataID(), Uid(u'e'));
  EXPECT_FALSE(list->GetItemAt(1)->IsVisible());
  dynamic_cast<ui::CheckBoxBox*>(list->GetItemAt(0))->SetCheck(true, true);
  EXPECT_EQ(reports, std::vector<std::string>{"+e"});
  menu->SendNotify(menu->FindControl(u"btn_clear_search_text"), ui::kEventClick);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(list->GetItemAt(i)->IsVisible()) << i;

  // Drops the report of e, so that the count below covers the button alone. With a and e already
  // ticked, only the own account, b and c are left to report.
  reports.clear();
  menu->SendNotify(menu->FindControl(u"btn_select_all"), ui::kEventClick);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), "all");
  EXPECT_EQ(reports.size(), 4u);  // three others, then everyone
  // The two buttons replace each other, so a full selection offers only the way back.
  EXPECT_TRUE(menu->FindControl(u"hb_unselect_all")->IsVisible());
  EXPECT_FALSE(menu->FindControl(u"hb_select_all")->IsVisible());
  menu->Close();
  RunUi();
}

TEST_F(ConstantWindowTest, CountAndDateWindows) {
  TodoItemConstantForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->ChoosePattern(u"every_week");
  // Choosing an end after a number of times opens the count window first; the number is taken over
  // only when that window is confirmed.
  form->ChooseOverPattern(u"every_week", u"times");
  auto* times =
      FindForm<TodoItemConstantEditTimesForm>(u"zettrapad_todo_item_constant_edit_times_window_id");
  ASSERT_NE(times, nullptr);
  auto* edit = dynamic_cast<ui::RichEdit*>(times->FindControl(u"re_times"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetPromptText(), u"请输入多少周");
  struct Case {
    std::u16string text;
    // The accepted range is 1 to 100, so 0 and 101 are the nearest values outside it. Empty text
    // repeats the prompt. The window has to stay open after each refusal, because the loop goes on
    // using the same edit control.
    std::u16string tip;
  } refusals[] = {{u"", u"请输入多少周"}, {u"0", u"最少1周"}, {u"101", u"最多100周"}};
  for (const Case& c : refusals) {
    edit->SetText(c.text);
    Click(times, u"btn_confirm");
    EXPECT_EQ(TextOf(times, u"label_tip"), c.tip);
  }
  EXPECT_TRUE(times->FindControl(u"btn_clear_times_text")->IsVisible());
  // Spaces around the number are ignored: " 12 " is stored as 12 and shown as 12 weeks in the
  // label.
  edit->SetText(u" 12 ");
  Click(times, u"btn_confirm");
  RunUi();
  EXPECT_EQ(
      FindForm<TodoItemConstantEditTimesForm>(u"zettrapad_todo_item_constant_edit_times_window_id"),
      nullptr);
  EXPECT_EQ(form->state().every_week_end.over_pattern, u"times");
  EXPECT_EQ(form->state().every_week_end.times, 12);
  EXPECT_EQ(TextOf(form, u"label_constant_every_week_over_pattern"), u"12周后结束");

  std::vector<std::u16string> picks;
  // The kind is handed back unchanged with the date, so one callback can serve the end dates of
  // several patterns.
  auto* dates = new TodoItemConstantSelectDateForm(
      u"every_month", [&](const std::u16string& kind, const std::u16string& date) {
        picks.push_back(kind + u" " + date);
      });
  ASSERT_TRUE(dates->Create(100, form->GetHWND(), kWindowClassName, kFormStyle, 0, true));
  DateTime now = DateTime::Now();
  EXPECT_EQ(TextOf(dates, u"label_year_and_month"),
            nbase::FormatWideString(u"%d年 %02d月", now.year(), now.month()));
  auto* cell = dynamic_cast<ui::Option*>(dates->FindControl(u"opt_day15"));
  ASSERT_NE(cell, nullptr);
  // This window opens on the current month, so the expected date is read from the cell and not
  // written as a constant.
  const std::u16string date = cell->GetDataID();
  cell->Selected(true, true);
  RunUi();
  EXPECT_EQ(picks, std::vector<std::u16string>{u"every_month " + date});
}

// Covers the four ways a window can end: delete, cancel, being opened again and a refused confirm.
// Delete counts as confirmed and carries reset data, while cancel is unconfirmed and carries empty
// fields, so an opener has to look at the flag before it uses the data.
TEST_F(ConstantWindowTest, ResultsReachTheOpenerAfterTheClose) {
  Closed closed;
  TodoItemConstantForm* form = Open(nullptr, At(2021, 8, 10), nullptr, &closed);
  ASSERT_NE(form, nullptr);
  Click(form, u"btn_delete");
  EXPECT_EQ(closed.calls, 0);  // posted, not run inside the click
  RunUi();
  EXPECT_FALSE(IsOpen());
  ASSERT_EQ(closed.calls, 1);
  EXPECT_EQ(closed.item.local_item_id, u"i1");
  EXPECT_TRUE(closed.confirmed);
  ConstantData cleared;
  cleared.Reset();
  // The casts limit the comparison to the repeat part; the reminder fields that matter are checked
  // one by one below.
  EXPECT_EQ(static_cast<const TodoItemRepeatData&>(closed.data),
            static_cast<const TodoItemRepeatData&>(cleared));
  EXPECT_EQ(closed.data.notify_year, 2000);
  EXPECT_EQ(closed.data.notify_sms, u"off");
  EXPECT_TRUE(closed.data.notify_user_ids.empty());

  Closed cancelled;
  form = Open(nullptr, At(2021, 8, 10), nullptr, &cancelled);
  Click(form, u"btn_close");
  RunUi();
  ASSERT_EQ(cancelled.calls, 1);
  EXPECT_FALSE(cancelled.confirmed);
  EXPECT_TRUE(cancelled.data.constant_pattern.empty());
  // Reset writes "off" into this field, so an empty string shows that a cancel passes untouched
  // data and not cleared data.
  EXPECT_TRUE(cancelled.data.notify_sms.empty());

  // Opened again for another item: the first callback is dropped.
  Closed first, second;
  Open(nullptr, At(2021, 8, 10), nullptr, &first, Personal(u"a"));
  form = Open(nullptr, At(2021, 8, 10), nullptr, &second, Personal(u"b"));
  Click(form, u"btn_confirm");
  RunUi();
  // Only the latest opening may report. Otherwise confirming item b would also hand its result to
  // the opener of item a.
  EXPECT_EQ(first.calls, 0);
  ASSERT_EQ(second.calls, 1);
  EXPECT_EQ(second.item.local_item_id, u"b");
  EXPECT_EQ(second.data.constant_at, u"2021-08-10");

  // A refused confirm keeps the window and says why.
  ConstantData once;
  once.constant_pattern = u"once";
  once.notify_year = 2021;
  once.notify_month = 8;
  once.notify_day = 12;
  Closed refused;
  form = Open(&once, At(2021, 8, 10), nullptr, &refused);
  EXPECT_TRUE(Selected(form->FindControl(u"cb_remind_switch")));
  dynamic_cast<ui::CheckBox*>(form->FindControl(u"cb_remind_switch"))->SetCheck(false, true);
  Click(form, u"btn_confirm");
  RunUi();
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(TextOf(form, u"label_tip"), u"单次重复必须开启提醒");
  EXPECT_EQ(refused.calls, 0);
}

// The item has to be stored first, because the opener takes only its id and reads the rest. One
// window goes through a failed and then a successful save.
TEST_F(ConstantWindowTest, WithoutCallbackTheEditorSavesItself) {
  StoreTodoNote(u"n1");
  Store(UserItem(u"i1", u"n1"));
  WindowOpeners openers;
  FillTodoItemConstantOpeners(&openers);
  const std::string modify = "user todo ModifyItemConstantAndNotify";

  // The service refuses: the message shows and the window stays.
  managers_.calls.SetOutcome(modify, FakeOutcome{false, u"网络连接失败"});
  auto* form = dynamic_cast<TodoItemConstantForm*>(
      openers.ShowTodoItemConstantForm(nullptr, Personal(u"i1"), true));
  ASSERT_NE(form, nullptr);
  // The last argument asks for the reminder to be on from the start, so the saved details have the
  // desktop popup on without any click on the switch.
  EXPECT_TRUE(form->state().remind_on);
  Click(form, u"btn_confirm");
  RunUi();
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(TextOf(form, u"label_tip"), u"网络连接失败");
  // The loading box must go away after a failure too, or the user could not try again.
  EXPECT_FALSE(form->FindControl(u"vbox_loading")->IsVisible());

  managers_.calls.SetOutcome(modify, FakeOutcome{});
  Click(form, u"btn_confirm");
  RunUi();
  EXPECT_FALSE(IsOpen());
  // Reads the recorded arguments of the latest call, which is the successful one. The date pattern
  // was never chosen here; it is what the editor proposes for this item.
  const auto& details = managers_.calls.Last<UserTodoItemModifyConstantAndNotifyDetails>(modify);
  EXPECT_EQ(details.local_item_id, u"i1");
  EXPECT_EQ(details.modify_info.constant_pattern, u"date");
  EXPECT_EQ(details.modify_info.notify_desktop_popup, u"on");

  // An item that cannot be read opens nothing.
  EXPECT_EQ(openers.ShowTodoItemConstantForm(nullptr, Personal(u"gone"), false), nullptr);
  EXPECT_FALSE(IsOpen());
}

}  // namespace
}  // namespace zettrapad::test
