// The calendar's and the quadrant's item rows: the factories, what a row
// shows per kind, priority and state, and that a row whose item cannot be
// read shows nothing and acts on nothing.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/calendar_item_row.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// Builds single calendar and quadrant rows, fills them from items stored under one to-do note, and
// reads back which boxes show, the colour names, the texts and the bound data. SetUp registers the
// rich-edit and program controls before a test builds a row. The fill functions answer with a bool
// and leave their result in the row, so tests fill one row several times and check what an earlier
// fill leaves behind.
class CalendarRowsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
    StoreTodoNote(u"n1");
  }
  // A stored item's content is a rich-text document.
  static UserTodoItemRecord Item(const std::u16string& id) {
    UserTodoItemRecord item = UserItem(id, u"n1");
    item.content = MakeItemContentJson(u"content " + id);
    return item;
  }
  void TearDown() override {
    // Members outlive TearDown, so without this the rows would be destroyed only after GuiTest has
    // taken down its set-up.
    rows_.clear();
    GuiTest::TearDown();
  }

  // The pointer is borrowed from rows_. A later row may make the vector grow, but that moves only
  // the unique_ptrs, so rows handed out before stay valid until TearDown.
  ui::ListContainerElement* CalendarRow() {
    rows_.emplace_back(CreateCalendarItemRow(100));
    return rows_.back().get();
  }
  ui::ListContainerElement* QuadrantRow() {
    rows_.emplace_back(CreateQuadrantItemRow(100));
    return rows_.back().get();
  }
  static ItemIdInfoExType TodoId(const std::u16string& id) { return {u"todo_note", User(id)}; }
  // A control that is not found counts as hidden, so false alone does not prove that the box
  // exists.
  static bool Shown(ui::Control* row, const char16_t* box) {
    ui::Control* control = row->AsBox()->FindSubControl(box);
    return control && control->IsVisibleFlag();
  }
  static ui::Box* KindBox(ui::Control* row, const char16_t* name) {
    return dynamic_cast<ui::Box*>(row->AsBox()->FindSubControl(name));
  }

  // Only the filter is set; month_view keeps its default, with which a row shows its rich edit.
  CalendarRowContext ListContext() {
    CalendarRowContext context;
    ResetCalendarFilterForTest(&context.filter);
    return context;
  }
  static void ResetCalendarFilterForTest(ItemSettingPartA* filter) {
    filter->is_user = true;
    filter->calendar_view_type = u"day";
  }

  std::vector<std::unique_ptr<ui::ListContainerElement>> rows_;
};

TEST_F(CalendarRowsTest, FactoriesBuildRowsWithTheirKindBoxesHidden) {
  ui::ListContainerElement* calendar = CalendarRow();
  ASSERT_NE(calendar, nullptr);
  ui::ListContainerElement* quadrant = QuadrantRow();
  ASSERT_NE(quadrant, nullptr);
  for (const char16_t* box : {u"vbox_todo_item", u"vbox_remind_item", u"vbox_timeaxis_item"}) {
    EXPECT_FALSE(Shown(calendar, box)) << Text(box);
  }
  EXPECT_FALSE(Shown(quadrant, u"vbox_todo_item"));
  EXPECT_FALSE(Shown(quadrant, u"vbox_timeaxis_item"));
  // The remind mark has its picture from the factory on, before any fill.
  EXPECT_NE(
      KindBox(calendar, u"vbox_remind_item")->FindSubControl(u"control_icon_mark")->GetBkImage(),
      u"");
}

// Two rows serve all the cases, so their order matters: odd has the unknown priority "later" and
// expects the colours that done put in the calendar row just before it. Placed first, it would
// find a row that no fill has coloured yet.
TEST_F(CalendarRowsTest, ColoursFollowKindPriorityAndState) {
  UserTodoItemRecord open = Item(u"open");
  open.priority = u"ui";
  UserTodoItemRecord done = Item(u"done");
  done.priority = u"nui";
  done.done = u"on";
  UserTodoItemRecord odd = Item(u"odd");
  odd.priority = u"later";
  for (const auto& item : {open, done, odd}) Store(item);
  struct Case {
    const char16_t* id;
    const char* view;
    std::u16string normal;
    std::u16string hover;
  } cases[] = {
      {u"open", "calendar", u"calendar_item_bk_color_ui_undone_default",
       u"calendar_item_bk_color_ui_undone_hover"},
      {u"done", "calendar", u"calendar_item_bk_color_nui_done_default",
       u"calendar_item_bk_color_nui_done_hover"},
      // An unknown priority keeps what the row had.
      {u"odd", "calendar", u"calendar_item_bk_color_nui_done_default",
       u"calendar_item_bk_color_nui_done_hover"},
      {u"open", "quadrant", u"quadrant_item_bk_color_uni_undone_default",
       u"quadrant_item_bk_color_uni_undone_hover"},
      {u"done", "quadrant", u"quadrant_item_bk_color_uni_done_default",
       u"quadrant_item_bk_color_uni_done_hover"},
  };
  ui::ListContainerElement* calendar = CalendarRow();
  ui::ListContainerElement* quadrant = QuadrantRow();
  ItemSettingPartB quadrant_filter;
  quadrant_filter.is_user = true;
  for (const Case& c : cases) {
    const bool in_calendar = std::string(c.view) == "calendar";
    ui::ListContainerElement* row = in_calendar ? calendar : quadrant;
    // The calendar row takes its colour from the item's priority, the quadrant row from the
    // quadrant passed in: open has ui and done has nui, yet both expect uni names in the quadrant.
    const bool filled = in_calendar
                            ? FillCalendarItemRow(row, ListContext(), TodoId(c.id), GetTodayDate())
                            : FillQuadrantItemRow(row, quadrant_filter, u"uni", TodoId(c.id), 100);
    ASSERT_TRUE(filled) << Text(c.id) << " " << c.view;
    EXPECT_EQ(row->GetStateColor(ui::kControlStateNormal), c.normal) << Text(c.id) << " " << c.view;
    EXPECT_EQ(row->GetStateColor(ui::kControlStateHot), c.hover) << Text(c.id) << " " << c.view;
    EXPECT_TRUE(Shown(row, u"vbox_todo_item"));
  }
}

TEST_F(CalendarRowsTest, ListViewsUseTheRichEditAndTheMonthOneLabel) {
  UserTodoItemRecord done = Item(u"done");
  done.done = u"on";
  done.doer_id = u"u9";
  done.doer_nickname = u"小明";
  Store(done);
  ui::ListContainerElement* row = CalendarRow();
  ui::Box* todo = KindBox(row, u"vbox_todo_item");
  // The controls are looked up once and read after both fills, which works only as long as a fill
  // reuses the row's controls.
  auto* edit = dynamic_cast<ui::RichEdit*>(todo->FindSubControl(u"re_content"));
  auto* label = dynamic_cast<ui::Label*>(todo->FindSubControl(u"label_content"));
  auto* check = dynamic_cast<ui::CheckBox*>(todo->FindSubControl(u"cb_complete"));

  CalendarRowContext context = ListContext();
  context.filter.is_user = false;
  context.filter.is_all = true;
  ASSERT_TRUE(FillCalendarItemRow(row, context, TodoId(u"done"), GetTodayDate()));
  EXPECT_TRUE(edit->IsVisibleFlag());
  EXPECT_FALSE(label->IsVisibleFlag());
  // The stored content is a rich-text document made from "content " and the id; the edit gives
  // back its plain text.
  EXPECT_EQ(edit->GetText(), u"content done");
  EXPECT_TRUE(check->IsChecked());
  EXPECT_TRUE(Shown(todo, u"hbox_descriptions"));
  EXPECT_TRUE(Shown(todo, u"hbox_completed_info"));
  EXPECT_EQ(dynamic_cast<ui::Label*>(todo->FindSubControl(u"label_completer"))->GetText(), u"小明");

  // The same row is filled again, so the month look has to hide what the list look has just shown.
  context.month_view = true;
  ASSERT_TRUE(FillCalendarItemRow(row, context, TodoId(u"done"), GetTodayDate()));
  EXPECT_FALSE(edit->IsVisibleFlag());
  EXPECT_TRUE(label->IsVisibleFlag());
  EXPECT_EQ(label->GetText(), u"content done");
  EXPECT_FALSE(Shown(todo, u"hbox_descriptions"));
  EXPECT_FALSE(Shown(todo, u"control_icon_remind_ex"));
}

TEST_F(CalendarRowsTest, ARowWhoseItemCannotBeReadShowsAndBindsNothing) {
  Store(Item(u"i1"));
  ui::ListContainerElement* row = CalendarRow();
  // A good fill comes first: on a new row the checks for no binding and a hidden box would pass
  // without the failed fill clearing anything.
  ASSERT_TRUE(FillCalendarItemRow(row, ListContext(), TodoId(u"i1"), GetTodayDate()));
  ASSERT_NE(GetCalendarItemBindData(row), nullptr);

  EXPECT_FALSE(FillCalendarItemRow(row, ListContext(), TodoId(u"gone"), GetTodayDate()));
  EXPECT_EQ(GetCalendarItemBindData(row), nullptr);
  EXPECT_FALSE(Shown(row, u"vbox_todo_item"));

  ui::ListContainerElement* quadrant = QuadrantRow();
  ItemSettingPartB filter;
  filter.is_user = true;
  ASSERT_TRUE(FillQuadrantItemRow(quadrant, filter, u"ui", TodoId(u"i1"), 100));
  // A remind item has no quadrant look.
  EXPECT_FALSE(FillQuadrantItemRow(quadrant, filter, u"ui", {u"remind_note", User(u"i1")}, 100));
  // The fill before bound i1 to this row; refusing the kind has to drop that binding and hide the
  // box, as a failed read does.
  EXPECT_EQ(GetCalendarItemBindData(quadrant), nullptr);
  EXPECT_FALSE(Shown(quadrant, u"vbox_todo_item"));
}

}  // namespace
}  // namespace zettrapad::test
