// The time-axis item windows: the Enter-key hint and its switch, the day list
// with weekday names, a new entry's defaults and save, the modify window's
// repair and save, and the reminder window's reminder-only change.
#include "kit/base/format.h"
#include "src/app/openers/item_editor_openers.h"
#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"
#include "src/gui/timeaxis_item_modify/timeaxis_item_modify_form.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/item_editors/item_window_fixture.h"

namespace zettrapad::test {
namespace {

TEST(TimeAxisEnterKeyHint, ConfirmingKeyFirst) {
  EXPECT_EQ(TimeAxisEnterKeyHint(2, 1), u"按Enter 键确定，按Ctrl+Enter 键换行");
  EXPECT_EQ(TimeAxisEnterKeyHint(1, 2), u"按Ctrl+Enter 键确定，按Enter 键换行");
}

class TimeAxisItemWindowTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"t1")));
    AppConfig& config = Runtime::GetInstance().app_config();
    config.enter_key_option_for_timeaxis_item_editting = 2;
    config.ctrl_enter_key_option_for_timeaxis_item_editting = 1;
  }
  static NoteIdInfoType Note() { return {false, u"timeline_note", u"t1", u"", u""}; }
  static ItemIdInfoType Item(const std::u16string& id) { return {false, id, u"", u""}; }
  TimeAxisItemCreateForm* OpenCreate() {
    TimeAxisItemFormArgs args;
    EXPECT_TRUE(LoadTimeAxisItemCreateArgs(Note(), &args));
    TimeAxisItemCreateForm* form = ShowTimeAxisItemCreateFormOnMonitor(nullptr);
    EXPECT_NE(form, nullptr);
    form->SetData(Note(), args);
    return form;
  }
  void StoreItem(int year, int month, int day) {
    UserTimeAxisItemRecord item = UserItemRow(UserTimeAxisItemTable(), u"a1", u"t1");
    item.content =
        u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"旧的\",\"font_size\":16,"
        u"\"color\":\"#000000\"}]}";
    item.priority = u"ui";
    item.remind_sms = u"off";
    item.remind_desktop_popup = u"on";
    item.remind_mobile_popup = u"off";
    item.remind_year = year;
    item.remind_month = month;
    item.remind_day = day;
    item.remind_hour = 10;
    item.remind_minute = 5;
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }
  std::vector<std::string> Calls() { return CallsOf({"user timeaxis", "team timeaxis"}); }
};

TEST_F(TimeAxisItemWindowTest, TheCaptionButtonsStandOutFromTheWhiteCaption) {
  TimeAxisItemCreateForm* form = OpenCreate();
  RunUi();
  EXPECT_TRUE(StandsOut(form, u"btn_min"));
  EXPECT_TRUE(StandsOut(form, u"btn_close"));
}

TEST_F(TimeAxisItemWindowTest, ANewEntryOpensAtNowWithoutReminderAndTheLowestPriority) {
  LocalDateTime now;
  SplitUnixSecondsToLocal(GetCurrentSeconds(), &now);
  TimeAxisItemCreateForm* form = OpenCreate();
  EXPECT_EQ(Combo(form, u"combo_remind_year")->GetCurSel() + 2000, now.year);
  EXPECT_EQ(Combo(form, u"combo_remind_day")->GetCurSel() + 1, now.day);
  EXPECT_TRUE(Shown(form, u"control_icon_nuni"));
  EXPECT_FALSE(Shown(form, u"control_icon_ui"));
  EXPECT_EQ(LabelText(form, u"label_remind_ways"), u"不提醒");
  EXPECT_EQ(form->GetPriority(), u"nuni");
  EXPECT_FALSE(form->FindControl(u"btn_undo")->IsEnabled());
}

TEST_F(TimeAxisItemWindowTest, DaysCarryTheirWeekdays) {
  TimeAxisItemCreateForm* form = OpenCreate();
  Choose(form, u"combo_remind_year", 24);
  Choose(form, u"combo_remind_month", 0);
  Choose(form, u"combo_remind_day", 0);
  EXPECT_EQ(Combo(form, u"combo_remind_day")->GetText(), u"1日(星期一)");
  Choose(form, u"combo_remind_day", 6);
  EXPECT_EQ(Combo(form, u"combo_remind_day")->GetText(), u"7日(星期天)");
  Choose(form, u"combo_remind_day", 30);
  Choose(form, u"combo_remind_month", 1);
  EXPECT_EQ(Combo(form, u"combo_remind_day")->GetItemCount(), 29);
  EXPECT_EQ(Combo(form, u"combo_remind_day")->GetCurSel(), 28) << "the 31st became the 29th";
}

TEST_F(TimeAxisItemWindowTest, TheSwitchSwapsEnterAndCtrlEnterInEveryOpenWindow) {
  TimeAxisItemCreateForm* form = OpenCreate();
  EXPECT_EQ(LabelText(form, u"label_enter_key_description"),
            u"按Enter 键确定，按Ctrl+Enter 键换行");
  Click(form, u"btn_switch");
  EXPECT_EQ(LabelText(form, u"label_enter_key_description"),
            u"按Ctrl+Enter 键确定，按Enter 键换行");
  const AppConfig& config = Runtime::GetInstance().app_config();
  EXPECT_EQ(config.enter_key_option_for_timeaxis_item_editting, 1);
  EXPECT_EQ(config.ctrl_enter_key_option_for_timeaxis_item_editting, 2);
  Click(form, u"btn_switch");
  EXPECT_EQ(config.enter_key_option_for_timeaxis_item_editting, 2);
}

TEST_F(TimeAxisItemWindowTest, AnEntryWithoutAChannelIsSavedAtItsTime) {
  TimeAxisItemCreateForm* form = OpenCreate();
  Click(form, u"btn_confirm");
  EXPECT_EQ(LabelText(form, u"label_tip"), u"内容不能为空");
  EXPECT_TRUE(Calls().empty());
  Type(form, u"读书");
  Choose(form, u"combo_remind_year", 30);
  Choose(form, u"combo_remind_month", 5);
  Choose(form, u"combo_remind_day", 9);
  Choose(form, u"combo_remind_hour", 20);
  Choose(form, u"combo_remind_minute", 0);
  form->OnPriorityChosen(u"uni");
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"user timeaxis AddItems"});
  const auto& made =
      managers_.calls.Last<UserTimeAxisItemsNewDetails>("user timeaxis AddItems").created_items;
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].local_note_id, u"t1");
  EXPECT_EQ(made[0].priority, u"uni");
  EXPECT_EQ(made[0].remind_desktop_popup, u"off");
  EXPECT_EQ(made[0].next_remind_at, 0);
  EXPECT_EQ(made[0].complete_at, MakeSecondsFromLocalTime(2030, 6, 10, 20, 0, 0));
  EXPECT_NE(made[0].content.find(u"读书"), std::u16string::npos);
  EXPECT_FALSE(FindForm<TimeAxisItemCreateForm>(u"zettrapad_timeaxis_item_create_window_id"));
}

TEST_F(TimeAxisItemWindowTest, AStoredImpossibleDateOpensOnTodayAndTheChangeIsWritten) {
  StoreItem(2030, 2, 30);
  TimeAxisItemFormArgs args;
  ASSERT_TRUE(LoadTimeAxisItemFormArgs(Item(u"a1"), &args));
  TimeAxisItemModifyForm* form = ShowTimeAxisItemModifyFormOnMonitor(nullptr);
  form->SetItemData(Item(u"a1"), args, nullptr);
  LocalDateTime now;
  SplitUnixSecondsToLocal(GetCurrentSeconds(), &now);
  EXPECT_EQ(Combo(form, u"combo_remind_year")->GetCurSel() + 2000, now.year);
  EXPECT_EQ(Combo(form, u"combo_remind_month")->GetCurSel() + 1, now.month);
  EXPECT_EQ(Combo(form, u"combo_remind_hour")->GetText(), u"10时");
  EXPECT_TRUE(Shown(form, u"control_icon_ui"));
  EXPECT_EQ(Content(form)->SendMessage(EM_CANUNDO), 0);
  Type(form, u"新的");
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"user timeaxis ModifyItem"});
  const auto& change =
      managers_.calls.Last<UserTimeAxisItemModifyDetails>("user timeaxis ModifyItem");
  EXPECT_NE(change.modify_info.content.find(u"新的"), std::u16string::npos);
  EXPECT_EQ(change.modify_info.priority, u"ui");
  EXPECT_FALSE(FindForm<TimeAxisItemModifyForm>(u"zettrapad_timeaxis_item_modify_window_id"));
}

TEST_F(TimeAxisItemWindowTest, TheReminderWindowChangesOnlyTheReminder) {
  StoreItem(2030, 3, 4);
  WindowOpeners openers = GetWindowOpeners();
  FillItemEditorOpeners(&openers);
  auto* form = dynamic_cast<TimeAxisItemModifyRemindForm*>(
      openers.ShowTimeAxisItemRemindForm(nullptr, Item(u"a1")));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(LabelText(form, u"label_remind_ways"), u"弹窗");
  EXPECT_EQ(Combo(form, u"combo_remind_day")->GetText(), u"4日(星期一)");
  form->SelectedWays().clear();
  Click(form, u"btn_confirm");
  ASSERT_EQ(Calls(), std::vector<std::string>{"user timeaxis ModifyItemRemind"});
  const auto& change =
      managers_.calls.Last<UserTimeAxisItemModifyRemindDetails>("user timeaxis ModifyItemRemind");
  EXPECT_EQ(change.local_item_id, u"a1");
  EXPECT_EQ(change.modify_info.remind_desktop_popup, u"off");
  EXPECT_EQ(change.modify_info.next_remind_at, 0);
  EXPECT_EQ(change.modify_info.complete_at, MakeSecondsFromLocalTime(2030, 3, 4, 10, 5, 0));
  EXPECT_EQ(openers.ShowTimeAxisItemRemindForm(nullptr, Item(u"gone")), nullptr);
}

}  // namespace
}  // namespace zettrapad::test
