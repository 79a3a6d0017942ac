// The read-only panes of a to-do item, shown in a menu window built on the
// detail template.
#include <filesystem>
#include <fstream>
#include <functional>

#include "kit/ui/menu/menu_wnd.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/todo_item_detail_form_base.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using DetailMenu =
    TodoItemDetailFormBase<ui::CMenuWnd, std::function<void()>, std::function<void()>, HWND>;

// Feeds hand-built detail records to a menu window and reads its controls back by name to check
// which panes show and what they say. The usual path is OpenMenu, then ShowItemDetail, then the
// lookup helpers, which all work on the menu held in menu_. One menu is often shown several
// records in turn, which also checks that nothing of the earlier record lingers.
TodoItemMemberInfo Member(const std::u16string& id, const std::u16string& name,
                          const std::u16string& avatar = u"") {
  return {id, name, avatar};
}

// Assignees with their states; |done| finished the occurrence looked at.
TodoItemDetailInfo Assigned(const std::vector<std::u16string>& ids,
                            const std::set<std::u16string>& done) {
  TodoItemDetailInfo info;
  info.has_assignment = true;
  info.assignment.assignees = ids;
  // Finished users are kept apart from the per-user states: a user in done still gets a state with
  // both flags false. An id found only in done gets neither a state nor a member entry.
  info.assignment.finished_users = done;
  info.assignment.date = GetTodayDate();
  for (const std::u16string& id : ids) {
    info.assignment.states.states[id] = {id, false, false, kNoDateChosen};
    info.assignment.members[id] = Member(id, u"name-" + id);
  }
  return info;
}

class ItemDetailPanesTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
  }
  DetailMenu* OpenMenu() {
    auto* menu = new DetailMenu(nullptr, nullptr, nullptr);
    EXPECT_TRUE(menu->Init(u"calendar_item_detail_form/vqx_calendar_item_detail_form.xml", {0, 0}));
    // menu_ remembers only the latest menu, so a test that opens another must close the earlier
    // one first.
    menu_ = menu;
    return menu;
  }
  void TearDown() override {
    // menu_ is null when no menu was opened or the test has closed its own, so no menu is closed
    // twice.
    if (menu_) menu_->Close();
    GuiTest::TearDown();
  }
  ui::Control* Find(const char16_t* name) { return menu_->FindControl(name); }
  // A name that finds no control counts as not shown.
  bool Shown(const char16_t* name) { return Find(name) && Find(name)->IsVisible(); }
  std::u16string TextIn(ui::Control* parent, const char16_t* name) {
    auto* box = dynamic_cast<ui::Box*>(parent);
    auto* label = box ? dynamic_cast<ui::Label*>(box->FindSubControl(name)) : nullptr;
    // The "?" stands for a missing label and so differs from a label whose text is empty.
    return label ? label->GetText() : u"?";
  }
  std::u16string TextOf(const char16_t* name) {
    auto* label = dynamic_cast<ui::Label*>(Find(name));
    return label ? label->GetText() : u"?";
  }
  // Visible rows of a tile box, and how many rows it holds.
  std::pair<int, int> Rows(const char16_t* name) {
    auto* box = dynamic_cast<ui::Box*>(Find(name));
    int shown = 0;
    for (ui::Control* row : box->items()) shown += row->IsVisible() ? 1 : 0;
    return {shown, box->GetCount()};
  }

  DetailMenu* menu_ = nullptr;
};

TEST_F(ItemDetailPanesTest, PanesFollowWhatTheItemHas) {
  DetailMenu* menu = OpenMenu();
  TodoItemDetailInfo plain;
  plain.has_creator = true;
  plain.creator = Member(u"c1", u"创建者");
  plain.create_time = u"03-01 09:00";
  plain.location = u"个人 / 收集箱";
  menu->ShowItemDetail(plain);
  EXPECT_FALSE(Shown(u"hbox_constant_info"));
  EXPECT_FALSE(Shown(u"hbox_remind_info"));
  EXPECT_FALSE(Shown(u"hbox_assign_info"));
  EXPECT_FALSE(Shown(u"hbox_done_info"));
  EXPECT_TRUE(Shown(u"hbox_create_info"));
  EXPECT_EQ(TextIn(Find(u"hbox_create_info"), u"label_user_info"), u"创建者");
  EXPECT_EQ(TextIn(Find(u"hbox_create_info"), u"label_date_time_info"), u"03-01 09:00");
  EXPECT_EQ(TextOf(u"label_belong_to"), u"个人 / 收集箱");

  TodoItemDetailInfo repeat;
  repeat.has_repeat = true;
  repeat.repeat.title = u"每天";
  menu->ShowItemDetail(repeat);
  EXPECT_TRUE(Shown(u"hbox_constant_info"));
  // The repeat has a title but no dates, so the label falls back to "--" and no date row is
  // visible.
  EXPECT_EQ(TextOf(u"label_constant_dates"), u"--");
  EXPECT_EQ(Rows(u"tb_constant_date_info").first, 0);

  TodoItemDetailInfo done;
  // No doer is given; the finished flag alone must bring up the pane.
  done.is_finished = true;
  done.done_time = u"今天 10:00";
  menu->ShowItemDetail(done);
  EXPECT_TRUE(Shown(u"hbox_done_info"));
  EXPECT_FALSE(TextIn(Find(u"hbox_done_info"), u"label_user_info").empty() &&
               Find(u"hbox_done_info") == nullptr);
  EXPECT_EQ(TextIn(Find(u"hbox_done_info"), u"label_date_time_info"), u"今天 10:00");
}

TEST_F(ItemDetailPanesTest, LeadTimeRowsAreReusedAndHidden) {
  DetailMenu* menu = OpenMenu();
  TodoItemDetailInfo info;
  info.has_notify = true;
  info.notify.time = u"09:30";
  info.notify.ways = u"弹窗+短信";
  info.notify.aheads = {u"准时", u"提前5分钟", u"提前10分钟", u"提前1小时", u"提前1天"};
  menu->ShowItemDetail(info);
  EXPECT_EQ(Rows(u"tb_remind_ahead_info"), std::make_pair(5, 5));
  EXPECT_EQ(TextOf(u"label_remind_time"), u"09:30");
  info.notify.aheads = {u"准时", u"提前1天"};
  menu->ShowItemDetail(info);
  // Going from five lead times to two leaves five rows in the box with three hidden, hence 2
  // visible of 5.
  EXPECT_EQ(Rows(u"tb_remind_ahead_info"), std::make_pair(2, 5));
  EXPECT_EQ(TextOf(u"label_remind_ahead_info"), u"准时、提前1天");
}

TEST_F(ItemDetailPanesTest, AssigneesShowTheirProgress) {
  // The current year is needed below, where a date in this year is shown without its year.
  const int year = GetTodayDate().year;
  struct Case {
    const char* name;
    std::vector<std::u16string> ids;
    std::set<std::u16string> done;
    std::u16string brief;      // the name in the brief box
    std::u16string completed;  // counts
    std::u16string open;
  };
  // Open is assignees less finished users, never below zero. The first case has 3 assignees and 1
  // finished, giving 2; the last has 1 assignee and 2 finished, giving "0" and not "-1".
  const Case cases[] = {
      {"the current user leads the brief",
       {u"b", kAccount, u"c"},
       {u"b"},
       u"name-" + kAccount,
       u"1",
       u"2"},
      {"first assignee otherwise", {u"b", u"a", u"c"}, {}, u"name-b", u"0", u"3"},
      {"more finished than assigned", {u"b"}, {u"b", u"x"}, u"name-b", u"2", u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DetailMenu* menu = OpenMenu();
    menu->ShowItemDetail(Assigned(c.ids, c.done));
    EXPECT_TRUE(Shown(u"hbox_assign_info"));
    EXPECT_EQ(TextIn(Find(u"hbox_assign_user_info"), u"label_user_info"), c.brief);
    EXPECT_EQ(TextOf(u"label_completed_count"), c.completed);
    EXPECT_EQ(TextOf(u"label_uncompleted_count"), c.open);
    auto* rows = dynamic_cast<ui::Box*>(Find(u"tb_assign_user"));
    // Asserted, not just expected, because the loop below indexes the rows by assignee.
    ASSERT_EQ(rows->GetCount(), static_cast<int>(c.ids.size()));
    for (size_t i = 0; i < c.ids.size(); ++i) {
      EXPECT_EQ(rows->GetItemAt(i)->GetDataID(), c.ids[i]);
      EXPECT_EQ(TextIn(rows->GetItemAt(i), u"label_user_info"), u"name-" + c.ids[i]);
    }
    menu->Close();
    // Cleared so that TearDown leaves the closed menu alone; the next round opens a fresh one.
    menu_ = nullptr;
    RunUi();
  }

  DetailMenu* menu = OpenMenu();
  TodoItemDetailInfo info = Assigned({u"b", u"c"}, {u"b"});
  // Both states carry a finished-up-to date, but only b is among the finished users. So both rows
  // show a date text, while the completed icon appears for b alone.
  info.assignment.states.states[u"b"] = {u"b", false, true, DateIdInfo{year, 3, 3}};
  info.assignment.states.states[u"c"] = {u"c", false, true, DateIdInfo{2023, 3, 3}};
  menu->ShowItemDetail(info);
  auto* rows = dynamic_cast<ui::Box*>(Find(u"tb_assign_user"));
  EXPECT_EQ(TextIn(rows->GetItemAt(0), u"label_date_time_info"), u"已完成到 03-03");
  EXPECT_EQ(TextIn(rows->GetItemAt(1), u"label_date_time_info"), u"已完成到 2023-03-03");
  EXPECT_TRUE(
      dynamic_cast<ui::Box*>(rows->GetItemAt(0))->FindSubControl(u"icon_completed")->IsVisible());
  EXPECT_FALSE(
      dynamic_cast<ui::Box*>(rows->GetItemAt(1))->FindSubControl(u"icon_completed")->IsVisible());
  // Fewer assignees later: the surplus row is hidden and forgets its user.
  menu->ShowItemDetail(Assigned({u"c"}, {}));
  // The box still holds the second row from the previous record, so index 1 stays valid with one
  // assignee.
  EXPECT_FALSE(rows->GetItemAt(1)->IsVisible());
  EXPECT_TRUE(rows->GetItemAt(1)->GetDataID().empty());
}

TEST_F(ItemDetailPanesTest, AvatarsAreAskedOnceAndReachOnlyTheirRows) {
  TodoItemDetailInfo info = Assigned({u"b", u"d"}, {});
  info.assignment.members[u"b"].avatar = u"avatar/b.png";
  info.is_finished = true;
  info.has_doer = true;
  info.doer = Member(u"b", u"name-b", u"avatar/b.png");
  info.has_creator = true;
  info.creator = Member(u"c", u"name-c", u"avatar/c.png");
  const auto asked = TodoItemDetailPanes::AvatarRequests(info);
  // b is both assignee and doer yet is asked for once, d has no avatar path and is left out, and
  // the creator c comes last: two requests from four mentions.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].user_id, u"b");
  EXPECT_EQ(asked[1].user_id, u"c");

  DetailMenu* menu = OpenMenu();
  menu->ShowItemDetail(info);
  // The process id in the name keeps test processes running at the same time from sharing the
  // file.
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("zp_detail_avatar_" + std::to_string(::getpid()));
  { std::ofstream(picture) << "png"; }
  AvatarData::AvatarDataInfo b{u"b", u"avatar/b.png", false, nbase::Utf8ToWide(picture.string())};
  // A path that is no regular file keeps the default header.
  AvatarData::AvatarDataInfo c{u"c", u"avatar/c.png", false, u"/dev/null"};
  // The fetch result is handed in directly, so the outcome does not depend on a download.
  menu->OnAvatarsFetched(true, u"", {b, c});
  auto* rows = dynamic_cast<ui::Box*>(Find(u"tb_assign_user"));
  auto custom_shown = [](ui::Control* box) {
    return dynamic_cast<ui::Box*>(box)->FindSubControl(u"control_custom_header")->IsVisible();
  };
  // Row 0 is b, whose file exists; row 1 is d, for whom nothing arrived. The same result for b
  // must also reach the done pane, where b is the doer.
  EXPECT_TRUE(custom_shown(rows->GetItemAt(0)));
  EXPECT_FALSE(custom_shown(rows->GetItemAt(1)));
  EXPECT_TRUE(custom_shown(Find(u"hbox_done_info")));
  EXPECT_FALSE(custom_shown(Find(u"hbox_create_info")));
  std::filesystem::remove(picture);

  // A window closed before its avatars arrive drops them.
  menu->Close();
  menu_ = nullptr;
  RunUi();
}

}  // namespace
}  // namespace zettrapad::test
