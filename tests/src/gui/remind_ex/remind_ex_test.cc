// The reminder pop-up and its registry: what a due item's record says, the
// clock face, the pop-up's actions and its lock mask, "once per reminder
// time", and stored snoozes.
#include <gtest/gtest.h>

#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/remind_ex_data.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/remind_ex/remind_ex_form.h"
#include "src/gui/remind_ex/remind_ex_openers.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/remind/remind_manager.h"
#include "src/tool/time/local_time.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

bool Has(const Events& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

std::atomic<int64_t> g_wall{0};
int64_t Wall() { return g_wall.load(); }

TEST(RemindDateLineTest, LunarForTheLunarPatternSolarOtherwise) {
  const struct {
    const char* name;
    int month, day;
    bool lunar;
    std::u16string line;
  } cases[] = {
      // 2026-02-17 is lunar new year's day.
      {"lunar new year", 2, 17, true, u"农历  正月初一  08:05"},
      {"solar", 3, 7, false, u"阳历  03月07日  08:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemindDateLine(MakeSecondsFromLocalTime(2026, c.month, c.day, 8, 5, 0), c.lunar),
              c.line)
        << c.name;
  }
}

TEST(RemindClockTest, HandsTakeTheirPictureOfSixty) {
  const struct {
    int h, m, s;
    int hour, minute, second;
  } cases[] = {
      {0, 0, 0, 0, 0, 0},
      {11, 59, 30, 59, 59, 30},
      {12, 30, 0, 2, 30, 0},
      {14, 47, 5, 13, 47, 5},
  };
  for (const auto& c : cases) {
    const ClockHands hands = ClockHandsAt(c.h, c.m, c.s);
    EXPECT_EQ(hands.hour, c.hour) << c.h << ":" << c.m;
    EXPECT_EQ(hands.minute, c.minute);
    EXPECT_EQ(hands.second, c.second);
  }
}

TEST(RemindSnoozeRowTest, ReadsBackWhatItWritesAndRefusesAnythingElse) {
  RemindSnoozeRow row{
      1'700'000'600, u"user-1", u"2026-3-7", {u"todo_note", {false, u"i1", u"", u""}}};
  RemindSnoozeRow back;
  ASSERT_TRUE(ParseRemindSnoozeRow(FormatRemindSnoozeRow(row), &back));
  EXPECT_EQ(back.due_at, row.due_at);
  EXPECT_EQ(back.user_id, row.user_id);
  EXPECT_EQ(back.constant_at, row.constant_at);
  EXPECT_EQ(back.item.note_type, u"todo_note");
  EXPECT_EQ(back.item.item.local_item_id, u"i1");
  for (const std::u16string& bad :
       {std::u16string(u""), std::u16string(u"garbage"),
        std::u16string(u"2\n1\nu\n\ntodo_note\n0\ni1\n\n"),   // another version
        std::u16string(u"1\n-5\nu\n\ntodo_note\n0\ni1\n\n"),  // no second
        std::u16string(u"1\n5\nu\n\ntodo_note\n0\n\n\n")}) {  // no item
    EXPECT_FALSE(ParseRemindSnoozeRow(bad, &back)) << Text(bad);
  }
}

class RemindPopupTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    g_wall = 1'700'000'000;
    SetRemindWallSourceForTesting(&Wall);
    InstallReminderPopups();
    StoreTodoNote(u"n1");
    Store(Item());
    item_ = {u"todo_note", User(u"i1")};
    Exec("DELETE FROM misc_string WHERE type LIKE 'remind_snooze:%'");
    RemindFormManager::GetInstance().ForgetShownTimes();
    RemindExForm::SetPasswordCheckForTesting(
        [this](const std::u16string& typed, ResultCallback done) {
          events_.push_back("check " + Text(typed));
          done(typed == u"secret", typed == u"secret" ? u"操作成功" : u"密码错误，请重新输入");
        });
    RemindExForm::SetTodoCompletionForTesting(
        [this](const ItemIdInfoType& item, ResultCallback done) {
          events_.push_back("complete " + Text(item.local_item_id));
          done(complete_ok_, complete_ok_ ? u"操作成功" : u"网络错误");
        });
  }
  void TearDown() override {
    RemindExForm::SetPasswordCheckForTesting(nullptr);
    RemindExForm::SetTodoCompletionForTesting(nullptr);
    RemindFormManager::GetInstance().SetPopupCreator(nullptr);
    SetRemindTickObserver(nullptr);
    SetRemindWallSourceForTesting(nullptr);
    LockAllPrivateNotes();
    GuiTest::TearDown();
    EXPECT_EQ(RemindFormManager::GetInstance().Count(), 0u);
  }

  static UserTodoItemRecord Item() {
    UserTodoItemRecord item = UserItem(u"i1", u"n1");
    item.content = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"content i1\"}]}";
    return item;
  }
  // The item again with |content|.
  static void SetContent(const std::u16string& content) {
    Exec("DELETE FROM user_todo_items");
    UserTodoItemRecord item = Item();
    item.content = content;
    Store(item);
  }
  RemindExForm* Popup() {
    auto* popup = dynamic_cast<RemindExForm*>(RemindFormManager::GetInstance().FindPopup(item_));
    return popup;
  }
  static std::string Shown(ui::Window* window, const std::u16string& name) {
    ui::Control* c = window->FindControl(name);
    if (auto* edit = dynamic_cast<ui::RichEdit*>(c)) return Text(edit->GetText());
    if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(c))
      return Text(label->GetText());
    return "?";
  }
  static bool Visible(ui::Window* window, const std::u16string& name) {
    ui::Control* c = window->FindControl(name);
    return c && c->IsVisible();
  }
  static std::u16string ImagesContent(int count) {
    std::u16string json = u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"pics\"}";
    for (int i = 0; i < count; ++i) {
      json += u",{\"type\":1,\"filepath\":\"p" + nbase::Utf8ToWide(std::to_string(i)) + u".png\"}";
    }
    return json + u"]}";
  }
  std::vector<std::string> SnoozeRows() {
    return Raw("SELECT type FROM misc_string WHERE type LIKE 'remind_snooze:%'");
  }

  ItemIdInfoExType item_;
  bool complete_ok_ = true;
};

TEST_F(RemindPopupTest, TheRecordIsReadForItemsThatMayPopUp) {
  RemindExFormData data;
  ASSERT_TRUE(BuildRemindExFormData(item_, &data));
  EXPECT_EQ(data.content, Item().content);
  EXPECT_FALSE(data.is_private);
  EXPECT_EQ(data.datetime_info.rfind(u"阳历  ", 0), 0u);
  const struct {
    const char* name;
    ItemIdInfoExType item;
    bool guest;
  } refused[] = {
      {"unknown kind", {u"normal_note", User(u"i1")}, false},
      {"no such item", {u"todo_note", User(u"gone")}, false},
      {"team item while signed out", {u"todo_note", Team(u"t1", u"r1")}, true},
      {"remind item missing", {u"remind_note", User(u"i1")}, false},
      {"time-axis item missing", {u"timeline_note", User(u"i1")}, false},
  };
  for (const auto& c : refused) {
    SetGuest(c.guest);
    EXPECT_FALSE(BuildRemindExFormData(c.item, &data)) << c.name;
  }
  SetGuest(false);
  Exec("UPDATE user_todo_notes SET privacy='on' WHERE local_note_id='n1'");
  ASSERT_TRUE(BuildRemindExFormData(item_, &data));
  EXPECT_TRUE(data.is_private);
  EXPECT_TRUE(data.is_locked);
}

// The date line tells when the pop-up comes, or the time a reminder missed
// by a minute or more was due at.
TEST_F(RemindPopupTest, AMissedReminderTellsTheTimeItWasDueAt) {
  const int64_t now = Wall();
  const struct {
    const char* name;
    int64_t due_at;
    int64_t told;
  } cases[] = {
      {"no due time", 0, now},
      {"on time", now, now},
      {"59 s late", now - 59, now},
      {"a minute late", now - 60, now - 60},
      {"missed a day ago", now - 86400, now - 86400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RemindExFormData data;
    ASSERT_TRUE(BuildRemindExFormData(item_, &data, c.due_at));
    EXPECT_EQ(data.datetime_info, RemindDateLine(c.told, false));
  }
}

TEST_F(RemindPopupTest, ADueItemPopsUpOncePerReminderTimeAndASecondTimeRefreshesIt) {
  RemindFormManager& registry = RemindFormManager::GetInstance();
  EXPECT_TRUE(registry.ShowDueReminder(item_, 100));
  RunUi();
  RemindExForm* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup, u"re_content"), "content i1");
  EXPECT_TRUE(Visible(popup, u"btn_done")) << "a to-do item can be done from its reminder";
  EXPECT_FALSE(Visible(popup, u"hbox_tip"));
  EXPECT_TRUE(popup->IsTopMost());
  EXPECT_FALSE(registry.ShowDueReminder(item_, 100)) << "the same time again: no pop-up, no sound";
  SetContent(u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"changed\"}]}");
  EXPECT_TRUE(registry.ShowDueReminder(item_, 200));
  EXPECT_EQ(Popup(), popup);
  EXPECT_EQ(WindowsWithId(u"zettrapad_remind_ex_window_id_").size(), 1u);
  EXPECT_EQ(Shown(popup, u"re_content"), "changed");
  Click(popup, u"btn_confirm");
  RunUi();
  EXPECT_EQ(registry.Count(), 0u);
}

TEST_F(RemindPopupTest, PopUpsDueTogetherLieSteppedSoNoneHidesAnother) {
  RemindFormManager& registry = RemindFormManager::GetInstance();
  std::vector<ItemIdInfoExType> items;
  for (const char16_t* id : {u"i1", u"i2", u"i3"}) {
    if (std::u16string(id) != u"i1") Store(UserItem(id, u"n1"));  // i1 is the fixture's
    items.push_back({u"todo_note", User(id)});
    ASSERT_TRUE(registry.ShowDueReminder(items.back(), 100));
  }
  RunUi();
  std::vector<ui::UiRect> places;
  for (const ItemIdInfoExType& item : items) {
    ui::Window* popup = registry.FindPopup(item)->GetPopupWindow();
    places.push_back(popup->GetPos());
  }
  for (size_t i = 1; i < places.size(); ++i) {
    EXPECT_EQ(places[i].left - places[i - 1].left, 24) << i;
    EXPECT_EQ(places[i].top - places[i - 1].top, 24) << i;
  }
  for (const ItemIdInfoExType& item : items) {
    Click(registry.FindPopup(item)->GetPopupWindow(), u"btn_confirm");
    RunUi();
  }
  EXPECT_EQ(registry.Count(), 0u);
}

TEST_F(RemindPopupTest, DoneClosesOnlyWhenItMayAndShowsWhyItFailed) {
  const struct {
    const char* name;
    const char* before;  // what happened to the item after it popped up
    bool locked;
    bool complete_ok;
    bool closes;
    std::string tip;
    bool completes;
  } cases[] = {
      {"open item", "", false, true, true, "", true},
      {"completion fails", "", false, false, false, "网络错误", true},
      {"done elsewhere", "done", false, true, true, "", false},
      {"moved on", "moved", false, true, true, "", false},
      {"note locked", "", true, true, false, "请先解锁", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("DELETE FROM user_todo_items");
    Store(Item());
    Exec(std::string("UPDATE user_todo_notes SET privacy='") + (c.locked ? "on" : "off") + "'");
    RemindFormManager::GetInstance().ForgetShownTimes();
    complete_ok_ = c.complete_ok;
    ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 1));
    if (*c.before) {
      Exec("DELETE FROM user_todo_items");
      UserTodoItemRecord item = Item();
      if (std::string(c.before) == "done") item.done = u"on";
      if (std::string(c.before) == "moved") item.constant_at = u"2030-1-1";
      Store(item);
    }
    events_.clear();
    Popup()->OnDoneClick();
    RunUi();
    EXPECT_EQ(Has(events_, "complete i1"), c.completes);
    ASSERT_EQ(Popup() == nullptr, c.closes);
    if (!c.closes) {
      EXPECT_TRUE(Visible(Popup(), u"hbox_tip"));
      EXPECT_EQ(Shown(Popup(), u"label_tip"), c.tip);
      Popup()->Close(1);
      RunUi();
    }
  }
}

TEST_F(RemindPopupTest, ALockedNoteLoadsNothingUntilTheRightPasswordUnlocksIt) {
  Exec("UPDATE user_todo_notes SET privacy='on'");
  SetContent(ImagesContent(2));
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 1));
  RemindExForm* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsMaskShown());
  EXPECT_EQ(Shown(popup, u"re_content"), "");
  EXPECT_TRUE(popup->image_paths().empty());
  EXPECT_FALSE(Visible(popup, u"hbox_images"));

  auto* password = dynamic_cast<ui::RichEdit*>(popup->FindControl(u"re_password"));
  ASSERT_NE(password, nullptr);
  password->SetText(u"wrong");
  Click(popup, u"bb_unlock");
  Click(popup, u"bb_unlock");  // within the second: no second check
  RunUi();
  EXPECT_TRUE(Has(events_, "check wrong"));
  EXPECT_FALSE(Has(events_, "check secret"));
  events_.clear();
  EXPECT_EQ(Shown(popup, u"label_tip"), "密码错误，请重新输入");
  EXPECT_TRUE(password->IsPassword()) << "the password is read with the box masked";
  EXPECT_TRUE(popup->IsMaskShown());

  Advance(1000);
  password->SetText(u"secret");
  password->SendEvent(ui::kEventReturn);  // Enter works like the click
  RunUi();
  EXPECT_EQ(events_.front(), "check secret");
  EXPECT_TRUE(password->IsPassword());
  EXPECT_FALSE(popup->IsMaskShown());
  EXPECT_EQ(Shown(popup, u"re_content"), "pics");
  EXPECT_EQ(popup->image_paths().size(), 2u);
  EXPECT_FALSE(IsNoteLocked({false, u"todo_note", u"n1", u"", u""}));
}

TEST_F(RemindPopupTest, FiveThumbnailsRefreshedToThreeLeaveTwoHiddenRows) {
  SetContent(ImagesContent(5));
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 1));
  auto* images = dynamic_cast<ui::Box*>(Popup()->FindControl(u"hbox_images"));
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetCount(), 5);
  SetContent(ImagesContent(3));
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 2));
  ASSERT_EQ(images->GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(images->GetItemAt(i)->IsVisible(), i < 3) << i;
    EXPECT_EQ(images->GetItemAt(i)->GetDataID().empty(), i >= 3) << i;
  }
  SetContent(u"not json");
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 3));
  EXPECT_FALSE(images->IsVisible());
  EXPECT_EQ(Shown(Popup(), u"re_content"), "");
}

TEST_F(RemindPopupTest, ASnoozeIsStoredAndShowsOnceAtItsTaskOrTheFirstTickPastIt) {
  RemindFormManager& registry = RemindFormManager::GetInstance();
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  ASSERT_TRUE(registry.ShowDueReminder(item_, 1));
  Popup()->OnSnoozeSelect(0);  // ten minutes
  RunUi();
  EXPECT_EQ(Popup(), nullptr);
  ASSERT_EQ(SnoozeRows().size(), 1u);
  const int64_t due = Wall() + 600;

  registry.ShowDueSnoozes(due - 1);
  EXPECT_EQ(Popup(), nullptr) << "not before its second";
  registry.RemindAgain(u"someone-else", item_, due);
  EXPECT_EQ(Popup(), nullptr) << "another account";
  registry.RemindAgain(me, item_, due + 60);
  EXPECT_EQ(Popup(), nullptr) << "a task of an older snooze";
  // The wall clock set forward: the next tick shows it.
  registry.ShowDueSnoozes(due + 3600);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(SnoozeRows().empty());
  Popup()->Close(1);
  RunUi();
  registry.RemindAgain(me, item_, due);  // its own task, late
  registry.ShowDueSnoozes(due + 7200);
  EXPECT_EQ(Popup(), nullptr) << "once";
}

TEST_F(RemindPopupTest, TheSnoozeListOffersEachDelayAndAChoiceStoresOneSnooze) {
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 1));
  // Refreshed twice: still one handler, one snooze.
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 2));
  ASSERT_TRUE(RemindFormManager::GetInstance().ShowDueReminder(item_, 3));
  auto* combo = dynamic_cast<ui::Combo*>(Popup()->FindControl(u"combo_repeat"));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetItemCount(), 7);
  auto* first = dynamic_cast<ui::LabelTemplate<ui::Box>*>(combo->GetListBox()->GetItemAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Text(first->GetText()), "10分钟后 再次提醒");
  combo->GetListBox()->SelectItem(2);  // thirty minutes, as a click on its row
  RunUi();
  EXPECT_EQ(Popup(), nullptr);
  ASSERT_EQ(SnoozeRows().size(), 1u);
  RemindSnoozeRow row;
  const std::vector<std::string> value =
      Raw("SELECT value FROM misc_string WHERE type LIKE 'remind_snooze:%'");
  ASSERT_TRUE(ParseRemindSnoozeRow(nbase::Utf8ToWide(value.at(0)), &row));
  EXPECT_EQ(row.due_at, Wall() + 30 * 60);
}

TEST_F(RemindPopupTest, ASnoozeTaskShowsItWhateverTheWallClockSays) {
  RemindFormManager& registry = RemindFormManager::GetInstance();
  const std::u16string me = Runtime::GetInstance().GetAccountId();
  ASSERT_TRUE(registry.ShowDueReminder(item_, 1));
  Popup()->OnSnoozeSelect(0);
  RunUi();
  const int64_t due = Wall() + 600;
  g_wall = Wall() - 3600;  // the clock set back an hour
  registry.ShowDueSnoozes(Wall() + 600);
  EXPECT_EQ(Popup(), nullptr);
  registry.RemindAgain(me, item_, due);  // the delayed task, ten minutes on
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(SnoozeRows().empty());
}

TEST_F(RemindPopupTest, ASnoozedItemThatIsGoneOrAnUnreadableRowShowsNothingAndGoes) {
  RemindFormManager& registry = RemindFormManager::GetInstance();
  ASSERT_TRUE(registry.ShowDueReminder(item_, 1));
  Popup()->OnSnoozeSelect(6);  // tomorrow at this time
  RunUi();
  Exec("DELETE FROM user_todo_items");
  Exec("INSERT INTO misc_string (type, value) VALUES ('remind_snooze:x', 'garbage')");
  registry.ShowDueSnoozes(Wall() + 1440 * 60);
  EXPECT_EQ(registry.Count(), 0u);
  EXPECT_TRUE(SnoozeRows().empty());
}

TEST_F(RemindPopupTest, ASnoozeSurvivesTheProgramsEnd) {
  // What an earlier run stored, as it stored it.
  RemindSnoozeRow row{Wall() - 5, Runtime::GetInstance().GetAccountId(), u"", item_};
  ASSERT_TRUE(Runtime::GetInstance().data_db().PutMiscString(RemindSnoozeKey(item_),
                                                             FormatRemindSnoozeRow(row)));
  RemindFormManager::GetInstance().ShowDueSnoozes(Wall());
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Shown(Popup(), u"re_content"), "content i1");
}

}  // namespace
}  // namespace zettrapad::test
