// The calendar date window: which dates open, the header, the rows and
// their reuse, the check boxes, the two menus, a row's opening and the
// refresh.
#include "kit/base/format.h"
#include "kit/ui/controls/check_box.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/calendar_date_detail/calendar_date_detail_form.h"
#include "src/module/data/calendar_data/calendar_filter.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/tool/time/date_ids.h"
#include "tests/src/gui/calendar_detail/item_editor_fixture.h"

namespace zettrapad::test {
namespace {

class CalendarDateWindowTest : public ItemEditorTest {
 protected:
  // The base set-up must run first; the recording openers are then taken as a copy, three are
  // replaced, and nothing takes effect until SetWindowOpeners hands the copy back.
  void SetUp() override {
    ItemEditorTest::SetUp();
    ResetCalendarFilter(&filter_);
    WindowOpeners openers = RecordingOpeners();
    // The choice callback is kept, so a test can answer the menu later through date_choice_. The
    // item menu below drops its callback; its choices are tested by calling OnItemMenuChosen
    // directly.
    openers.ShowCalendarDateMenu = [this](ui::UiPoint, int, std::function<void(int)> choice) {
      events_.push_back("date menu");
      date_choice_ = std::move(choice);
    };
    openers.ShowCalendarOrQuadrantItemMenu = [this](ui::UiPoint, int,
                                                    const CalendarOrQuadrantItemInfo& request,
                                                    std::function<void(int)>) {
      events_.push_back("item menu " + Text(request.item.item.local_item_id));
    };
    // Returning null means no item window opens; the recorded day number is what the tests
    // compare.
    openers.ShowNewTodoItemForDate = [this](HMONITOR, const NoteIdInfoExType&,
                                            const DateIdInfo& date) -> ui::Window* {
      events_.push_back("new item on " + std::to_string(date.day));
      return nullptr;
    };
    SetWindowOpeners(openers);
  }

  // |count| open to-do items that fall on |date| only.
  void StoreItemsOn(const DateIdInfo& date, int count, const std::string& prefix) {
    // Zero-padded to match the stored form, so 5 March 2026 becomes "2026-03-05".
    const std::u16string day =
        nbase::FormatWideString(u"%04d-%02d-%02d", date.year, date.month, date.day);
    for (int i = 0; i < count; ++i) {
      // The ids are the prefix and the index, so prefix "a" with a count of 3 gives a0, a1 and a2.
      // Later SQL and expected events rely on these names.
      UserTodoItemRecord item = UserItem(nbase::Utf8ToWide(prefix + std::to_string(i)), u"", i + 1);
      item.constant_pattern = u"date";
      item.constant_dates = day;
      item.constant_at = day;
      item.content = MakeItemContentJson(u"事项");
      Store(item);
    }
  }
  // The UI queue is run before the window is looked up, so posted work is done when a test sees
  // the form. The result is null if no window is open.
  CalendarDateDetailForm* Open(const DateIdInfo& date, std::function<void()> shown = nullptr,
                               std::function<void()> closed = nullptr) {
    EXPECT_TRUE(OpenCalendarDateDetailForm(filter_, date, std::move(shown), std::move(closed)));
    RunUi();
    return FindForm<CalendarDateDetailForm>(kCalendarDateDetailFormId);
  }
  static ui::Box* List(ui::Window* form) {
    return dynamic_cast<ui::Box*>(form->FindControl(u"lb_items"));
  }
  // (visible rows, rows) and how many rows are bound to an item.
  static std::tuple<int, int, int> Rows(ui::Window* form) {
    // Visible, existing and bound rows are counted apart because a reused list keeps spare rows: a
    // hidden row that still had its item would show up as bound greater than visible.
    int shown = 0, bound = 0;
    for (ui::Control* row : List(form)->items()) {
      shown += row->IsVisible() ? 1 : 0;
      bound += GetCalendarItemBindData(row) ? 1 : 0;
    }
    return {shown, List(form)->GetCount(), bound};
  }

  void RunWindowRefresh() {
    RefreshOpenCalendarDateDetailForm();
    RunUi();
  }

  ItemSettingPartA filter_;
  std::function<void(int)> date_choice_;
  // Fixed when the fixture is constructed, before SetUp, so the stored items, the opened window
  // and the expected texts share one day.
  const DateIdInfo day_ = AddDaysToDate(GetTodayDate(), 10);
};

TEST_F(CalendarDateWindowTest, OnlyRealDatesAreListed) {
  struct Case {
    DateIdInfo date;
    bool valid;
  };
  // 2023 is no leap year and 2024 is, so 29 February is refused in one and accepted in the other.
  // The rest step just outside the month and day ranges, and 31 December is the last date that
  // must still pass.
  const Case cases[] = {{{2023, 2, 29}, false}, {{2024, 2, 29}, true}, {{2024, 0, 1}, false},
                        {{2024, 13, 1}, false}, {{2024, 5, 0}, false}, {{2024, 4, 31}, false},
                        {{2024, 12, 31}, true}};
  for (const Case& c : cases) {
    std::vector<ItemIdInfoExType> items;
    EXPECT_EQ(GetItemsOfCalendarDate(filter_, c.date, &items), c.valid)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
  // A refused date must also leave no window behind, not just return false.
  EXPECT_FALSE(OpenCalendarDateDetailForm(filter_, {2023, 2, 29}, nullptr, nullptr));
  EXPECT_EQ(FindForm<CalendarDateDetailForm>(kCalendarDateDetailFormId), nullptr);
}

TEST_F(CalendarDateWindowTest, RowsAreReusedAndSurplusRowsForgetTheirItems) {
  StoreItemsOn(day_, 8, "a");
  const DateIdInfo other = AddDaysToDate(day_, 1);
  StoreItemsOn(other, 5, "b");
  int shown_a = 0, closed_a = 0, shown_b = 0;
  CalendarDateDetailForm* form = Open(
      day_, [&] { ++shown_a; }, [&] { ++closed_a; });
  // Eight items in a fresh window give eight rows, each visible and bound.
  EXPECT_EQ(Rows(form), std::make_tuple(8, 8, 8));
  EXPECT_EQ(shown_a, 1);
  auto* label = dynamic_cast<ui::Label*>(form->FindControl(u"label_day"));
  EXPECT_EQ(label->GetText(), nbase::FormatWideString(u"%02d.%02d", day_.month, day_.day));

  CalendarDateDetailForm* again = Open(
      other, [&] { ++shown_b; }, nullptr);
  EXPECT_EQ(again, form);
  // The same window now shows five items: the eight rows made before stay, five are filled again,
  // and the three left over are hidden and unbound. A row that kept its binding would make the
  // last number 8.
  EXPECT_EQ(Rows(form), std::make_tuple(5, 8, 5));
  EXPECT_EQ(shown_b, 1);
  form->Close(1);
  RunUi();
  EXPECT_EQ(closed_a, 0);  // replaced by the second opener's (none)
}

TEST_F(CalendarDateWindowTest, ATickIsPutBackUntilTheListIsRefilled) {
  StoreItemsOn(day_, 1, "a");
  CalendarDateDetailForm* form = Open(day_);
  ui::Control* row = List(form)->GetItemAt(0);
  auto* check =
      dynamic_cast<ui::CheckBox*>(dynamic_cast<ui::Box*>(row)->FindSubControl(u"cb_complete"));
  ASSERT_NE(check, nullptr);
  // Opening may have recorded events; clearing them makes events_[0] the first result of the tick.
  events_.clear();
  check->Selected(true, true);
  // Checked before the UI queue runs, so the box must already be unticked when Selected returns.
  // The operation itself starts later, in RunUi.
  EXPECT_FALSE(check->IsSelected());
  RunUi();
  ASSERT_FALSE(events_.empty());
  EXPECT_EQ(events_[0], "check item 8");
}

TEST_F(CalendarDateWindowTest, TheDateMenuOpensOnlyFromTheEmptyList) {
  StoreItemsOn(day_, 1, "a");
  CalendarDateDetailForm* form = Open(day_);
  events_.clear();
  // The list holds a row throughout this test. What decides the menu is the control that sends the
  // event: the row gives the item menu, the list itself gives the date menu.
  form->SendNotify(List(form)->GetItemAt(0), ui::kEventMouseMenu);
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"item menu a0"});
  events_.clear();
  form->SendNotify(List(form), ui::kEventMouseMenu);
  ASSERT_EQ(events_, std::vector<std::string>{"date menu"});
  date_choice_(1);
  date_choice_(0);
  RunUi();
  // Just the last event is compared, so this shows that choice 0 ends in a new item on the
  // window's own date.
  EXPECT_EQ(events_.back(), "new item on " + std::to_string(day_.day));
}

TEST_F(CalendarDateWindowTest, ItemMenuChoicesReachTheirOperations) {
  StoreItemsOn(day_, 1, "a");
  CalendarDateDetailForm* form = Open(day_);
  const ItemIdInfoExType item{u"todo_note", User(u"a0")};
  // The check each choice runs first: edit 1, remove 4, copy 5, undo 7,
  // complete on a calendar date 8.
  const std::pair<int, std::string> cases[] = {
      {0, "check item 1"},  {3, "check item 1"},  {5, "check item 8"},  {6, "check item 7"},
      {7, "check item 8"},  {8, "check item 7"},  {9, "check item 5"},  {10, "check item 1"},
      {11, "check item 1"}, {13, "check item 4"}, {14, "check item 1"},
  };
  // Later events depend on what each operation goes on to do, so the table fixes just the first
  // one. Choices 1, 2, 4 and 12 are not in it.
  for (const auto& [choice, first] : cases) {
    events_.clear();
    form->OnItemMenuChosen(choice, item, day_, {0, 0});
    RunUi();
    ASSERT_FALSE(events_.empty()) << choice;
    EXPECT_EQ(events_[0], first) << choice;
    // A remove dialog left open by one choice would still be there for the next, so it is
    // destroyed before the loop goes on.
    for (nim_comp::WindowEx* dialog : WindowsWithId(u"zettrapad_remove_item")) {
      dialog->DestroyWindow();
    }
    RunUi();
  }
}

TEST_F(CalendarDateWindowTest, AToDoRowOpensTheItemItReadAndAVanishedOneOnlyTips) {
  StoreItemsOn(day_, 2, "a");
  std::vector<std::string> opened;
  // Starts from the openers in force, which keeps the recordings from SetUp and swaps just the one
  // for a prepared item.
  WindowOpeners openers = GetWindowOpeners();
  openers.ShowPreparedTodoItemDetail = [&](HMONITOR,
                                           const CalendarItemDetailData& data) -> ui::Window* {
    opened.push_back(Text(data.item.item.local_item_id) + " on " + std::to_string(data.date.day));
    return nullptr;
  };
  SetWindowOpeners(openers);
  CalendarDateDetailForm* form = Open(day_);
  form->SendNotify(List(form)->GetItemAt(0), ui::kEventClick);
  RunUi();
  EXPECT_EQ(opened, std::vector<std::string>{"a0 on " + std::to_string(day_.day)});

  // No refresh runs after the delete, so the second row is still listed and bound to a1. The click
  // has to read the item again to notice that it is gone.
  Exec("DELETE FROM user_todo_items WHERE local_item_id='a1'");
  form->SendNotify(List(form)->GetItemAt(1), ui::kEventClick);
  RunUi();
  EXPECT_EQ(opened.size(), 1u) << "nothing opens for an item that cannot be read";
  EXPECT_EQ(dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))->GetText(), u"获取数据失败");
}

TEST_F(CalendarDateWindowTest, RefreshFollowsTheDataAndReportsABadDate) {
  StoreItemsOn(day_, 3, "a");
  CalendarDateDetailForm* form = Open(day_);
  Exec("DELETE FROM user_todo_items WHERE local_item_id='a2'");
  RunWindowRefresh();
  // Three rows were made for three items; with a2 deleted, two stay visible and bound and the
  // third is kept as a spare.
  EXPECT_EQ(Rows(form), std::make_tuple(2, 3, 2));
  Exec("DELETE FROM user_todo_items");
  RunWindowRefresh();
  EXPECT_EQ(Rows(form), std::make_tuple(0, 3, 0));
  // Opening refuses such a date, so the field is set directly to bring the refresh to its failure
  // path.
  form->date = {2023, 2, 29};
  RunWindowRefresh();
  EXPECT_EQ(dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))->GetText(), u"获取数据失败");
  // A failed refresh shows the tip and leaves the three row controls in the list.
  EXPECT_EQ(List(form)->GetCount(), 3);
}

}  // namespace
}  // namespace zettrapad::test
