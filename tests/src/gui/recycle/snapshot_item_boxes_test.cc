// The item boxes of the detail pages, seen through the recycle bin: boxes
// reused, built and hidden as entries change, the remind wording of every
// pattern, the remind ways and the time-axis time.
#include "src/gui/base/snapshot_item_boxes.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/label.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/recycle/recycle_form.h"
#include "src/module/db/records/note_snapshots.h"
#include "tests/src/gui/recycle/snapshot_window_test_util.h"

namespace zettrapad::test {
namespace {

// Each test drives the real recycle form rather than the box code alone: a snapshot is turned into
// JSON, wrapped in a record, loaded into the form, and the finished boxes are read back by control
// name. The form lives for a whole test, so a second load within it meets the boxes that the first
// one left, which is what the reuse tests rely on. The small static helpers turn a page or box
// into plain values that can be compared.
class SnapshotItemBoxesTest : public SnapshotWindowTest {
 protected:
  void SetUp() override {
    SnapshotWindowTest::SetUp();
    // Emptied before the form opens, so that the boxes seen come from the records a test loads
    // itself.
    Exec("DELETE FROM recycles_v1");
    form_ = OpenRecycleForm(nullptr);
    ASSERT_NE(form_, nullptr);
    RunUi();
  }

  // Shows a block of |items| (of the snapshot's kind) and answers its page.
  template <class Snapshot>
  ui::Box* Show(const std::u16string& operation, const decltype(Snapshot::items)& items,
                const char16_t* page) {
    // The items parameter depends on |Snapshot|, so the type cannot be deduced and callers have to
    // name it. It must fit |operation|, which is passed separately. The answer is null when |page|
    // names no box.
    Snapshot snapshot;
    snapshot.items = items;
    RecycleV1Record record;
    record.operation = operation;
    record.object_details = snapshot.ToJson();
    record.recycle_id = u"id";
    form_->LoadRecords({record});
    RunUi();
    return dynamic_cast<ui::Box*>(form_->FindControl(page));
  }
  ui::Box* ShowRemind(const std::vector<UserRemindItemEntry>& items) {
    return Show<UserRemindItemsSnapshot>(gAppConstants->recycle_user_remind_items, items,
                                         u"vbox_recycle_remind_items_detail");
  }
  // One flag for each box on the page, hidden ones included, so the length tells how many boxes
  // were built and not how many entries are shown.
  static std::vector<bool> Visible(ui::Box* page) {
    std::vector<bool> shown;
    for (int i = 0; i < page->GetCount(); ++i) shown.push_back(page->GetItemAt(i)->IsVisibleFlag());
    return shown;
  }
  static ui::Box* BoxAt(ui::Box* page, int i) { return dynamic_cast<ui::Box*>(page->GetItemAt(i)); }
  // |name| must be a label inside |box|, because the cast's result is used at once.
  static std::string Label(ui::Box* box, const char16_t* name) {
    return Text(dynamic_cast<ui::Label*>(box->FindSubControl(name))->GetText());
  }
  static std::string ShownContent(ui::Box* box) {
    return Text(dynamic_cast<ui::RichEdit*>(box->FindSubControl(u"re_content"))->GetText());
  }
  // Asks the row's container, not its label: a label's text alone does not tell whether its row is
  // shown.
  static bool Row(ui::Box* box, const char16_t* name) {
    return box->FindSubControl(name)->IsVisibleFlag();
  }
  static UserRemindItemEntry Remind(const std::u16string& pattern) {
    UserRemindItemEntry item;
    item.remind_pattern = pattern;
    item.content = ContentJson(u"开会");
    return item;
  }

  // Set in SetUp, whose fatal assertion keeps the test body from running when the form did not
  // open, so tests use it unchecked.
  RecycleForm* form_ = nullptr;
};

// Loads 3, 5, 1 and then 0 entries into one page. Boxes are added up to the largest count and
// afterwards only hidden, so the list of flags stays five long to the end.
TEST_F(SnapshotItemBoxesTest, BoxesAreReusedBuiltAndHidden) {
  const auto todo = [](int n) {
    std::vector<UserTodoItemEntry> items(n);
    for (int i = 0; i < n; ++i) {
      items[i].content = ContentJson(nbase::Utf8ToWide("事" + std::to_string(i)));
    }
    return items;
  };
  const std::u16string key = gAppConstants->recycle_user_todo_items;
  const char16_t* name = u"vbox_recycle_todo_items_detail";
  ui::Box* page = Show<UserTodoItemsSnapshot>(key, todo(3), name);
  EXPECT_EQ(Visible(page), (std::vector<bool>{true, true, true}));
  // Kept to compare addresses after the next load: the same pointer shows that the box was
  // refilled and not replaced.
  ui::Control* first = page->GetItemAt(0);
  page = Show<UserTodoItemsSnapshot>(key, todo(5), name);
  EXPECT_EQ(Visible(page), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(page->GetItemAt(0), first);
  // Index 4 did not exist after the first load, so this checks the content of a newly built box.
  EXPECT_EQ(ShownContent(BoxAt(page, 4)), "事4");
  page = Show<UserTodoItemsSnapshot>(key, todo(1), name);
  EXPECT_EQ(Visible(page), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(ShownContent(BoxAt(page, 0)), "事0");
  page = Show<UserTodoItemsSnapshot>(key, todo(0), name);
  // Parentheses matter here: they ask for five times false, not for a list of two values.
  EXPECT_EQ(Visible(page), (std::vector<bool>(5, false)));
}

TEST_F(SnapshotItemBoxesTest, EveryRepeatPatternInWords) {
  const auto at = [](UserRemindItemEntry item, int64_t y, int64_t mo, int64_t d, int64_t h,
                     int64_t mi) {
    item.remind_year = y;
    item.remind_month = mo;
    item.remind_day = d;
    item.remind_hour = h;
    item.remind_minute = mi;
    return item;
  };
  // The interval is in minutes and is worded as hours and a remainder: 90 gives 1 hour 30, and 45
  // still names 0 hours.
  const auto loop = [](int64_t minutes) {
    UserRemindItemEntry item = Remind(u"loop");
    item.remind_interval = minutes;
    return item;
  };
  // Bit 0 is Monday and bit 6 Sunday, so 1 << 6 reads "周日" and 0x7F names all seven days. An empty
  // mask leaves the day line blank but keeps the time.
  const auto week = [&](int64_t mask) {
    UserRemindItemEntry item = at(Remind(u"every_week"), 0, 0, 0, 7, 30);
    item.remind_days_of_week = mask;
    return item;
  };
  UserRemindItemEntry month = at(Remind(u"every_month"), 0, 0, 0, 18, 5);
  // Bit n stands for day n + 1, so bits 0 and 30 read as the 1st and the 31st.
  month.remind_days_of_month = (int64_t{1} << 0) | (int64_t{1} << 30);
  // In the lunar cases, month 13 has no name, so only "月" stands before the day. The large loop
  // value is 4294967386, whose low 32 bits are 90.
  const struct {
    UserRemindItemEntry item;
    std::vector<std::string> texts;  // pattern, detail 1, 2, 3 (shown rows only)
  } cases[] = {
      {at(Remind(u"once"), 2024, 3, 5, 8, 7), {"单次", "2024-03-05 08:07"}},
      {loop(90), {"循环", "每隔1小时30分钟"}},
      {loop(45), {"循环", "每隔0小时45分钟"}},
      {loop(0), {"循环", "每隔0小时0分钟"}},
      // Beyond 32 bits only the low 32 count.
      {loop((int64_t{1} << 32) + 90), {"循环", "每隔1小时30分钟"}},
      {at(Remind(u"every_day"), 0, 0, 0, 9, 0), {"每天", "09:00"}},
      {week(1 << 6), {"每周", "周日", "07:30"}},
      {week(0x7F), {"每周", "周1周2周3周4周5周6周日", "07:30"}},
      {week(0), {"每周", "", "07:30"}},
      {month, {"每月", "1号31号", "18:05"}},
      {at(Remind(u"every_solar_year"), 0, 3, 5, 9, 0), {"每年", "阳历", "03月05日", "09:00"}},
      {at(Remind(u"every_lunar_year"), 0, 13, 1, 6, 0), {"每年", "农历", "月初一", "06:00"}},
      {at(Remind(u"every_lunar_year"), 0, 1, 30, 6, 0), {"每年", "农历", "一月三十", "06:00"}},
      {at(Remind(u"every_lunar_year"), 0, 12, 21, 6, 0), {"每年", "农历", "十二月廿一", "06:00"}},
  };
  std::vector<UserRemindItemEntry> items;
  // Loaded together in table order, so box i belongs to case i.
  for (const auto& one : cases) items.push_back(one.item);
  ui::Box* page = ShowRemind(items);
  // Equal only because this is the page's first load; a reused page may hold more boxes than
  // entries. Fatal, since the loop below indexes the boxes.
  ASSERT_EQ(page->GetCount(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    ui::Box* box = BoxAt(page, static_cast<int>(i));
    std::vector<std::string> shown = {Label(box, u"label_remind_pattern"),
                                      Label(box, u"label_remind_detail1")};
    // Hidden rows are left out, so comparing the lists also checks which rows are shown: two texts
    // for "once", three for a week, four for a year.
    if (Row(box, u"hbox_remind_detail2")) shown.push_back(Label(box, u"label_remind_detail2"));
    if (Row(box, u"hbox_remind_detail3")) shown.push_back(Label(box, u"label_remind_detail3"));
    EXPECT_EQ(shown, cases[i].texts) << i;
    EXPECT_EQ(ShownContent(box), "开会") << i;
  }
}

TEST_F(SnapshotItemBoxesTest, AReusedBoxShowsNothingOfTheItemBefore) {
  UserRemindItemEntry solar = Remind(u"every_solar_year");
  solar.remind_month = 3;
  solar.remind_day = 5;
  // Switched on so that the last entry's way, "短信" alone, also proves that this one was cleared.
  solar.remind_desktop_popup = u"on";
  ui::Box* box = BoxAt(ShowRemind({solar}), 0);
  // Makes sure the row was open first; otherwise finding it hidden after "once" would prove
  // nothing.
  EXPECT_TRUE(Row(box, u"hbox_remind_detail3"));
  // "once" hides both rows again.
  UserRemindItemEntry once = Remind(u"once");
  box = BoxAt(ShowRemind({once}), 0);
  EXPECT_FALSE(Row(box, u"hbox_remind_detail2"));
  EXPECT_FALSE(Row(box, u"hbox_remind_detail3"));
  EXPECT_EQ(Label(box, u"label_remind_pattern"), "单次");

  // A pattern none of the seven: empty lines, but its own ways and content.
  box = BoxAt(ShowRemind({solar}), 0);
  UserRemindItemEntry odd = Remind(u"every_fortnight");
  odd.remind_sms = u"on";
  odd.content = ContentJson(u"别的");
  box = BoxAt(ShowRemind({odd}), 0);
  EXPECT_EQ(Label(box, u"label_remind_pattern"), "");
  EXPECT_EQ(Label(box, u"label_remind_detail1"), "");
  EXPECT_EQ(Label(box, u"label_remind_detail2"), "");
  EXPECT_EQ(Label(box, u"label_remind_detail3"), "");
  EXPECT_FALSE(Row(box, u"hbox_remind_detail2"));
  EXPECT_EQ(Label(box, u"label_remind_way"), "短信");
  EXPECT_EQ(ShownContent(box), "别的");
}

// The first eight cases are all the on/off combinations, joined by "+" in the fixed order popup,
// SMS, mobile. The ninth shows that only the exact lower-case "on" counts.
TEST_F(SnapshotItemBoxesTest, RemindWays) {
  const struct {
    const char16_t* desktop;
    const char16_t* sms;
    const char16_t* mobile;
    const char* text;
  } cases[] = {
      {u"off", u"off", u"off", ""},
      {u"on", u"off", u"off", "弹窗"},
      {u"off", u"on", u"off", "短信"},
      {u"off", u"off", u"on", "通知"},
      {u"on", u"on", u"off", "弹窗+短信"},
      {u"on", u"off", u"on", "弹窗+通知"},
      {u"off", u"on", u"on", "短信+通知"},
      {u"on", u"on", u"on", "弹窗+短信+通知"},
      {u"ON", u"", u"yes", ""},
  };
  std::vector<UserTimeAxisItemEntry> items;
  for (const auto& one : cases) {
    // The wording is checked on the function itself here, and again below through the time-axis
    // boxes, so a failure tells which of the two is wrong.
    EXPECT_EQ(Text(BuildRemindWayText(one.desktop, one.sms, one.mobile)), one.text);
    UserTimeAxisItemEntry item;
    item.remind_desktop_popup = one.desktop;
    item.remind_sms = one.sms;
    item.remind_mobile_popup = one.mobile;
    items.push_back(item);
  }
  ui::Box* page = Show<UserTimeAxisItemsSnapshot>(gAppConstants->recycle_user_timeaxis_items, items,
                                                  u"vbox_recycle_timeaxis_items_detail");
  for (size_t i = 0; i < std::size(cases); ++i) {
    ui::Box* box = BoxAt(page, static_cast<int>(i));
    EXPECT_EQ(Label(box, u"label_remind_way"), cases[i].text) << i;
    // Date members all zero.
    EXPECT_EQ(Label(box, u"label_remind_time"), "0000-00-00 00:00") << i;
  }
}

TEST_F(SnapshotItemBoxesTest, TeamAndNoteShapesFillAlike) {
  // Built by hand because Show fills only the items, while this snapshot also carries a title.
  TeamRemindNoteSnapshot note;
  note.title = u"团队提醒";
  note.items.resize(1);
  note.items[0].remind_pattern = u"every_day";
  // The minute is left untouched and appears as "00" in the expected "21:00".
  note.items[0].remind_hour = 21;
  note.items[0].remind_mobile_popup = u"on";
  note.items[0].content = ContentJson(u"团队事项");
  RecycleV1Record record;
  record.operation = gAppConstants->recycle_team_remind_note;
  record.object_details = note.ToJson();
  record.recycle_id = u"team";
  form_->LoadRecords({record});
  RunUi();
  ui::Box* box =
      BoxAt(dynamic_cast<ui::Box*>(form_->FindControl(u"vbox_recycle_remind_note_detail")), 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Label(box, u"label_remind_detail1"), "21:00");
  EXPECT_EQ(Label(box, u"label_remind_way"), "通知");
  EXPECT_EQ(ShownContent(box), "团队事项");
}

}  // namespace
}  // namespace zettrapad::test
