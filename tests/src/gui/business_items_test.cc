// The item, completion and team operations of the business bases, the
// permission checks behind the port, and the reminder pop-up registry.
#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/window/monitor.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/gui/base/business_bases.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/date_ids.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Compares whole strings, so "loading" doesn't match "loading on" and an empty string matches no
// event text.
bool HasEvent(const Events& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

std::u16string DateText(const DateIdInfo& date) {
  return FormatDateText(date.year, date.month, date.day);
}

class ItemOperationsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    GlobalConfig::GetInstance().note_form_mode = u"pro";
    form_ = OpenTestForm();
    StoreTodoNote(u"n1");
    Store(UserItem(u"i1", u"n1"));
    todo_ = {u"todo_note", User(u"i1")};
    auto clipboard = std::make_unique<platform::MemoryClipboard>();
    // The raw pointer is taken before the object is moved into Install. Tests use it to refuse
    // writes and read the content; it must not be used once TearDown has replaced the clipboard.
    clipboard_ = clipboard.get();
    platform::Clipboard::Install(std::move(clipboard));
    SetTodoDoneSoundPlayerForTesting([this](const std::string& path) {
      // Logs only the file name: "a/b/done.wav" becomes "sound done.wav". Without a slash, rfind
      // gives npos, npos + 1 wraps to 0 and the whole path is kept.
      events_.push_back("sound " + path.substr(path.rfind('/') + 1));
    });
    RunUi();
    events_.clear();
  }
  // The player's lambda captures this fixture, so it is removed first, before the base class takes
  // down what it may log to.
  void TearDown() override {
    SetTodoDoneSoundPlayerForTesting(nullptr);
    platform::Clipboard::Install(nullptr);
    GuiTest::TearDown();
  }

  static ui::Window* Dialog(const std::u16string& prefix) {
    auto found = WindowsWithId(prefix);
    return found.empty() ? nullptr : found.front();
  }
  // Returns an empty string when the control is missing or isn't a label, so a comparison with the
  // expected text fails instead of crashing.
  static std::string LabelText(ui::Window* window, const std::u16string& name) {
    auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(window->FindControl(name));
    return label ? Text(label->GetText()) : "";
  }
  // A daily personal item of n1 whose current occurrence is |days| from today.
  static UserTodoItemRecord DailyItem(const std::u16string& id, int64_t days) {
    UserTodoItemRecord item = UserItem(id, u"n1");
    item.constant_pattern = u"every_day";
    item.constant_over_pattern = u"never";
    // The text and the three number fields describe the same day and come from one date, so they
    // can't disagree. With |days| at -2 the open occurrences up to now are two days ago, yesterday
    // and today.
    const DateIdInfo from = AddDaysToDate(GetTodayDate(), days);
    item.constant_at = DateText(from);
    item.constant_year_from = from.year;
    item.constant_month_from = from.month;
    item.constant_day_from = from.day;
    return item;
  }
  // One entry per stored row, so an empty result means that no row exists for the type, which
  // differs from a row holding "off".
  std::vector<std::string> NeverShow(const std::string& type) {
    return Raw("SELECT never_show FROM reconfirm_ignore WHERE type='" + type + "'");
  }

  TestForm* form_ = nullptr;
  ItemIdInfoExType todo_;
  platform::MemoryClipboard* clipboard_ = nullptr;
};

TEST_F(ItemOperationsTest, CopyingAnItemsContentSaysWhetherTheClipboardTookIt) {
  // Four ways the copy can end. The check is logged in each row, and the refused write and the
  // missing item give different tips, so a busy clipboard isn't mistaken for lost data.
  struct Case {
    const char* name;
    ItemIdInfoExType item;
    bool refuse;
    Events events;
  } cases[] = {
      {"copied", todo_, false, {"check item 5", "tip 复制成功"}},
      {"clipboard held by another program", todo_, true, {"check item 5", "tip 复制失败"}},
      {"gone", {u"todo_note", User(u"gone")}, false, {"check item 5", "tip 获取数据失败"}},
      {"no items", {u"normal_note", User(u"i1")}, false, {"check item 5", "tip 内部错误"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    clipboard_->set_refuse_writes(c.refuse);
    clipboard_->Write({});
    form_->CopyItemContent(c.item);
    // Compared without running the loop: the copy and its tip finish within the call.
    EXPECT_EQ(events_, c.events) << c.name;
  }
  UserTodoItemRecord rich = UserItem(u"rich", u"n1");
  // Item content may be JSON with a list of parts. The clipboard has to receive the text of the
  // part, not the JSON around it.
  rich.content = uR"({"content":[{"type":0,"text":"复制我"}]})";
  Store(rich);
  clipboard_->set_refuse_writes(false);
  form_->CopyItemContent({u"todo_note", User(u"rich")});
  EXPECT_EQ(clipboard_->content().text, "复制我");
}

TEST_F(ItemOperationsTest, PinningTakesOneKindAndStopsAtARefusal) {
  // The remind item needs a note to belong to, so "rn" is stored before "r1".
  UserRemindNoteRecord remind_note = UserRow(UserRemindNoteTable(), u"rn");
  ASSERT_TRUE(Db().InsertUserRemindNote(remind_note));
  UserRemindItemRecord remind_item;
  remind_item.local_item_id = u"r1";
  remind_item.local_note_id = u"rn";
  remind_item.user_id = kAccount;
  remind_item.content = u"content r1";
  remind_item.remind_pattern = u"once";
  ASSERT_TRUE(Db().InsertUserRemindItem(remind_item));
  const ItemIdInfoExType remind{u"remind_note", User(u"r1")};
  const ItemIdInfoExType timeaxis{u"timeline_note", User(u"t1")};
  // The first row puts the remind item ahead of the to-do item, so a choice by position would pin
  // the wrong kind. To-do items win wherever they stand in the list.
  struct Case {
    const char* name;
    std::vector<ItemIdInfoExType> items;
    bool refuse;
    const char* pinned;  // the manager asked, or nullptr
  } cases[] = {
      {"to-do items win", {remind, todo_}, false, "user todo ModifyItemsTop"},
      {"remind items", {remind}, false, "user remind ModifyItemsTop"},
      {"time-axis items never pin", {timeaxis}, false, nullptr},
      {"refused", {todo_, remind}, true, nullptr},
  };
  for (const Case& c : cases) {
    events_.clear();
    checks_.refuse = c.refuse;
    form_->TopItems(c.items);
    RunUi();
    // Both managers are compared in each case, so a call to the wrong one fails as well as a
    // missing call. A null |pinned| means that neither may be asked.
    EXPECT_EQ(HasEvent(events_, "user todo ModifyItemsTop"),
              c.pinned && std::string(c.pinned) == "user todo ModifyItemsTop")
        << c.name;
    EXPECT_EQ(HasEvent(events_, "user remind ModifyItemsTop"),
              c.pinned && std::string(c.pinned) == "user remind ModifyItemsTop")
        << c.name;
    // Two items were passed, but the log holds one check and one tip: the first refusal ends the
    // operation, and the user is told once.
    if (c.refuse) {
      EXPECT_EQ(events_, Events({"check item 3", "tip 不可以"})) << c.name;
    }
  }
}

TEST_F(ItemOperationsTest, RemovingItemsOfTwoKindsOrAfterARefusalDeletesNothing) {
  Store(UserItem(u"i2", u"n1"));
  const ItemIdInfoExType second{u"todo_note", User(u"i2")};
  // Both items pass their checks, yet a to-do item and a remind item can't be deleted together, so
  // the log ends after the two checks.
  form_->RemoveItems({todo_, {u"remind_note", User(u"r1")}}, false);
  RunUi();
  EXPECT_EQ(events_, Events({"check item 4", "check item 4"}));

  events_.clear();
  checks_.refuse = true;
  // With two items of one kind, the refusal of the first one stops the loop: the second is never
  // checked and nothing is deleted.
  form_->RemoveItems({todo_, second}, false);
  RunUi();
  EXPECT_EQ(events_, Events({"check item 4", "tip 不可以"}));

  checks_.refuse = false;
  events_.clear();
  // The same two items with the refusal lifted. This shows that the empty results above come from
  // the mixed kinds and the refusal, not from the items.
  form_->RemoveItems({todo_, second}, false);
  RunUi();
  // Pins the first four events and the last one. What the deletion logs between them is left open.
  EXPECT_EQ(Events(events_.begin(), events_.begin() + 4),
            Events({"check item 4", "check item 4", "loading on", "user todo DeleteItems"}));
  EXPECT_EQ(events_.back(), "loading off");
}

TEST_F(ItemOperationsTest, TheRemovalQuestionDeletesOnlyOnConfirm) {
  struct Case {
    const char* button;
    bool deleted;
  } cases[] = {{"btn_cancel", false}, {"btn_close", false}, {"btn_confirm", true}};
  for (const Case& c : cases) {
    events_.clear();
    // The second argument asks for the question; the test above passes false and its items are
    // deleted without one.
    form_->RemoveItem(todo_, true);
    RunUi();
    ui::Window* dialog = Dialog(u"zettrapad_remove_item_reconfirm_window_id");
    ASSERT_NE(dialog, nullptr) << c.button;
    // The owner is disabled while the question is open and must be usable again after each of the
    // three buttons, or the user would be locked out of the window.
    EXPECT_FALSE(form_->IsWindowEnabled()) << c.button;
    Click(dialog, nbase::Utf8ToWide(c.button));
    RunUi();
    EXPECT_TRUE(form_->IsWindowEnabled()) << c.button;
    EXPECT_TRUE(HasEvent(events_, "dialog closed")) << c.button;
    EXPECT_EQ(HasEvent(events_, "user todo DeleteItems"), c.deleted) << c.button;
  }
}

TEST_F(ItemOperationsTest, ItemWindowsOpenOnlyForNotesThatHaveThem) {
  std::vector<std::string> opened;
  // Starts from the recording openers and replaces just the two this test compares, so other
  // windows are still only logged.
  WindowOpeners openers = RecordingOpeners();
  openers.ShowItemCreateForm = [&](HMONITOR, const NoteIdInfoType& note) -> ui::Window* {
    opened.push_back("create " + Text(note.note_type));
    // The opener has to return some window; the form itself serves, since only the call is of
    // interest.
    return form_;
  };
  openers.ShowItemSortForm = [&](HMONITOR, const NoteIdInfoExType& note) {
    opened.push_back("sort " + EntryText(note));
  };
  SetWindowOpeners(openers);
  NoteIdInfoExType inbox, today, remind, timeaxis, todo, normal;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  remind.note = UserId(u"remind_note", u"r");
  timeaxis.note = UserId(u"timeline_note", u"t");
  todo.note = UserId(u"todo_note", u"n1");
  normal.note = UserId(u"normal_note", u"x");
  // |create| and |sort| list what each entry should open for the kind of note. The inbox can be
  // sorted but has no create window, the time-axis note is the reverse, and the today list answers
  // with a tip.
  struct Case {
    const char* name;
    NoteIdInfoExType note;
    Events create;
    Events sort;
    const char* tip;
  } cases[] = {
      {"inbox", inbox, {}, {"sort list todo_box "}, nullptr},
      {"today", today, {}, {}, "tip 内部错误"},
      {"to-do note", todo, {}, {"sort todo_note user:n1"}, nullptr},
      {"normal note", normal, {}, {}, nullptr},
      {"remind note", remind, {"create remind_note"}, {"sort remind_note user:r"}, nullptr},
      {"time-axis note", timeaxis, {"create timeline_note"}, {}, nullptr},
  };
  for (const Case& c : cases) {
    form_->current = {false, c.note};
    opened.clear();
    events_.clear();
    form_->ShowItemCreateForm();
    EXPECT_EQ(opened, c.create) << c.name;
    opened.clear();
    form_->ShowItemSortForm();
    EXPECT_EQ(opened, c.sort) << c.name;
    // The log is cleared once per case, before both entries, so this covers a tip from either of
    // them.
    EXPECT_EQ(HasEvent(events_, "tip 内部错误"), c.tip != nullptr) << c.name;
  }
  // With the first field of |current| set there is no note to work on, and both entries stay
  // silent.
  form_->current = {true, {}};
  opened.clear();
  form_->ShowItemCreateForm();
  form_->ShowItemSortForm();
  EXPECT_TRUE(opened.empty());
}

TEST_F(ItemOperationsTest, ADetailOpenedAtAPointStaysOnTheMonitor) {
  ui::Window* editor = nullptr;
  WindowOpeners openers = RecordingOpeners();
  openers.ShowItemDetailForm = [&](HMONITOR, const ItemIdInfoExType&,
                                   const DateIdInfo&) -> ui::Window* {
    // Creates the editor once and returns the same window afterwards, so the cases below measure
    // how one window is moved.
    if (!editor) editor = OpenTestForm(u"zettrapad_calendar_item_detail_window_id");
    return editor;
  };
  SetWindowOpeners(openers);
  ui::MonitorInfo info;
  ASSERT_TRUE(ui::GetMonitorInfo(form_->GetOwnerMonitor(), &info));
  // Opens the editor once just to learn its size, which the expected positions below are computed
  // from.
  form_->ShowItemDetailOrModifyForm(todo_, GetTodayDate(), false, {0, 0});
  ASSERT_NE(editor, nullptr);
  const int w = editor->GetPos().GetWidth();
  const int h = editor->GetPos().GetHeight();
  const ui::UiRect& m = info.rect;
  // |at| is the expected top-left corner. On an edge with too little room the window opens on the
  // other side of the point: with m.right = 1920 and w = 300, a click at 1915 puts the left edge
  // at 1615. A point 50 outside the left and top edges is pulled back to the edge.
  struct Case {
    const char* name;
    ui::UiPoint point;
    ui::UiPoint at;
  } cases[] = {
      {"room enough", {m.left + 10, m.top + 10}, {m.left + 10, m.top + 10}},
      {"right edge", {m.right - 5, m.top + 10}, {m.right - 5 - w, m.top + 10}},
      {"bottom edge", {m.left + 10, m.bottom - 5}, {m.left + 10, m.bottom - 5 - h}},
      {"never past the left or top", {m.left - 50, m.top - 50}, {m.left, m.top}},
  };
  for (const Case& c : cases) {
    form_->ShowItemDetailOrModifyForm(todo_, GetTodayDate(), true, c.point);
    EXPECT_EQ(editor->GetPos().left, c.at.x) << c.name;
    EXPECT_EQ(editor->GetPos().top, c.at.y) << c.name;
  }
  // A missing item ends in the read-failure tip. The opener would return the editor, so the item
  // has to be read before the window is asked for.
  events_.clear();
  form_->ShowItemDetailOrModifyForm({u"todo_note", User(u"gone")}, GetTodayDate(), false, {0, 0});
  EXPECT_EQ(events_, Events({"tip 获取数据失败"}));

  // The item reads, but what its window needs does not (a team's members
  // while offline): the entry opens nothing, and the user is told.
  openers.ShowItemDetailForm = [](HMONITOR, const ItemIdInfoExType&,
                                  const DateIdInfo&) -> ui::Window* { return nullptr; };
  SetWindowOpeners(openers);
  events_.clear();
  form_->ShowItemDetailOrModifyForm(todo_, GetTodayDate(), false, {0, 0});
  EXPECT_EQ(events_, Events({"tip 获取数据失败"}));
}

TEST_F(ItemOperationsTest, CompletingAFinishedItemIsRefusedWithItsOwnText) {
  UserTodoItemRecord done = UserItem(u"d1", u"n1");
  done.done = u"on";
  Store(done);
  // Completing and abandoning share one path but refuse with different words. The log holds only
  // the check and the tip, so a finished item starts no loading state.
  struct Case {
    bool abandon;
    const char* tip;
  } cases[] = {{false, "tip 不能完成已经完成的事项"}, {true, "tip 不能放弃已经完成的事项"}};
  for (const Case& c : cases) {
    events_.clear();
    form_->DoTodoItem({u"todo_note", User(u"d1")}, c.abandon);
    RunUi();
    EXPECT_EQ(events_, Events({"check item 6", c.tip}));
  }
  events_.clear();
  // An item that doesn't exist gets the read failure, not the text for finished items.
  form_->DoTodoItem({u"todo_note", User(u"gone")}, false);
  EXPECT_EQ(events_, Events({"check item 6", "tip 获取数据失败"}));
}

TEST_F(ItemOperationsTest, CompletionPlaysTheSoundOnlyWhenAskedTo) {
  // |tail| is what follows the manager's answer. Abandoning plays the same sound as completing,
  // the setting "off" silences it, and a failure shows the manager's message in place of the
  // sound.
  struct Case {
    const char* sound;
    bool abandon;
    bool fails;
    Events tail;
  } cases[] = {
      {"on", false, false, {"loading off", "sound done.wav"}},
      {"on", true, false, {"loading off", "sound done.wav"}},
      {"off", false, false, {"loading off"}},
      {"on", false, true, {"loading off", "tip 不行"}},
  };
  for (const Case& c : cases) {
    // Each case begins with a fresh open i1, since a finished item would be refused before the
    // sound is reached.
    Exec("DELETE FROM user_todo_items");
    Store(UserItem(u"i1", u"n1"));
    Runtime::GetInstance().app_config().select_todo_item_with_sound = nbase::Utf8ToWide(c.sound);
    FakeOutcome outcome;
    outcome.ok = !c.fails;
    if (c.fails) outcome.message = u"不行";
    // Set in every case, also when it succeeds, so the failure of one row can't carry over to
    // another.
    managers_.calls.SetOutcome("user todo DoItem", outcome);
    events_.clear();
    form_->DoTodoItem(todo_, c.abandon);
    RunUi();
    // Two events come before the tail, the check and loading on. The size test guards the index
    // and the iterator arithmetic below.
    ASSERT_GE(events_.size(), c.tail.size() + 2);
    EXPECT_EQ(events_[1], "loading on");
    EXPECT_EQ(Events(events_.end() - c.tail.size(), events_.end()), c.tail) << c.sound;
  }
}

TEST_F(ItemOperationsTest, UnhandledOccurrencesAskWhetherToSkipThem) {
  // Daily since two days ago, so the occurrences of two days ago, yesterday and today are open.
  // That is what makes the operation ask whether to skip.
  Store(DailyItem(u"late", -2));
  const ItemIdInfoExType late{u"todo_note", User(u"late")};
  struct Case {
    const char* button;
    size_t done_copies;  // the occurrences completed
  } cases[] = {{"btn_confirm", 1}, {"btn_cancel", 1}, {"btn_close", 0}};
  // Confirm skips to today's occurrence, cancel completes the oldest one, and only closing the
  // dialog gives up. Cancel therefore isn't a way out here, unlike in the removal dialogs.
  for (const Case& c : cases) {
    events_.clear();
    form_->DoTodoItem(late, false);
    RunUi();
    ui::Window* dialog = Dialog(u"zettrapad_reconfirm_window_id");
    ASSERT_NE(dialog, nullptr) << c.button;
    EXPECT_EQ(LabelText(dialog, u"label_tips"), "您需要跳过中间未处理的重复与提醒吗？");
    Click(dialog, nbase::Utf8ToWide(c.button));
    RunUi();
    EXPECT_EQ(HasEvent(events_, "user todo DoItem"), c.done_copies > 0) << c.button;
    // After closing the dialog there is no recorded call to read, so the detail checks are
    // skipped.
    if (!HasEvent(events_, "user todo DoItem")) continue;
    const auto& details = managers_.calls.Last<UserTodoItemDoDetails>("user todo DoItem");
    // "需要" completes the occurrence due now, "不需要" the oldest one.
    const DateIdInfo expected =
        std::string(c.button) == "btn_confirm" ? GetTodayDate() : AddDaysToDate(GetTodayDate(), -2);
    ASSERT_EQ(details.done_item_infos.size(), c.done_copies) << c.button;
    EXPECT_EQ(details.done_item_infos.back().constant_at, DateText(expected)) << c.button;
  }
}

TEST_F(ItemOperationsTest, CompletingOnADateFollowsTheOccurrence) {
  // Two daily items on either side of today: "late" has open occurrences behind it, while "future"
  // first falls due in three days.
  Store(DailyItem(u"late", -2));
  Store(DailyItem(u"future", 3));
  const ItemIdInfoExType late{u"todo_note", User(u"late")};
  const ItemIdInfoExType future{u"todo_note", User(u"future")};
  ItemSettingPartA filter;
  filter.is_user = true;

  // A date before the current occurrence is done already.
  form_->DoTodoItemOnDate(late, AddDaysToDate(GetTodayDate(), -5), filter, false);
  EXPECT_EQ(events_, Events({"check item 8", "tip 该时段待办事项已完成或已放弃，无需重复操作"}));

  // Earlier open occurrences: the count dialog, not the repeat-day question.
  events_.clear();
  // Completing today's occurrence leaves those of two days ago and yesterday open, so both labels
  // read "2".
  form_->DoTodoItemOnDate(late, GetTodayDate(), filter, false);
  RunUi();
  ui::Window* count = Dialog(u"zettrapad_todo_item_do_reconfirm_window_id");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(LabelText(count, u"label_count"), "2");
  EXPECT_EQ(LabelText(count, u"label_count2"), "2");
  EXPECT_EQ(Dialog(u"zettrapad_common_reconfirm_ex_window_id_"), nullptr);
  Click(count, u"btn_confirm");
  RunUi();
  EXPECT_TRUE(HasEvent(events_, "user todo DoItem"));
  // One occurrence is recorded although two more were open: skipping is the choice in force when
  // the user just confirms.
  EXPECT_EQ(managers_.calls.Last<UserTodoItemDoDetails>("user todo DoItem").done_item_infos.size(),
            1u);  // "ob_skip" is the default

  // A future occurrence asks while the user allows completing early; ticking
  // the box and cancelling stores nothing, confirming stores "on".
  Runtime::GetInstance().app_config().can_select_todo_item_before_constant_day = u"on";
  const DateIdInfo day = AddDaysToDate(GetTodayDate(), 3);
  // Cancel has to run first. It must leave the stored choice at "off", so that the question
  // appears again for confirm, which then stores "on" and would suppress any later question.
  for (const char* button : {"btn_cancel", "btn_confirm"}) {
    events_.clear();
    form_->DoTodoItemOnDate(future, day, filter, false);
    RunUi();
    ui::Window* ask = Dialog(u"zettrapad_common_reconfirm_ex_window_id_");
    ASSERT_NE(ask, nullptr) << button;
    EXPECT_EQ(LabelText(ask, u"label_tips"),
              "还未到该待办设定的重复日，您确定要操作完成吗？完成后，将顺延至下一重复日");
    dynamic_cast<ui::CheckBox*>(ask->FindControl(u"cb_never_show"))->Selected(true);
    Click(ask, nbase::Utf8ToWide(button));
    RunUi();
    const bool confirmed = std::string(button) == "btn_confirm";
    EXPECT_EQ(HasEvent(events_, "user todo DoItem"), confirmed) << button;
    EXPECT_EQ(NeverShow("select item before constant day for todo note"),
              Events({confirmed ? "on" : "off"}))
        << button;
  }
  // Suppressed: no question.
  events_.clear();
  // Stores the future item anew, so |day| is again its current occurrence. The missing question
  // can then only come from the stored "on".
  Exec("DELETE FROM user_todo_items WHERE local_item_id='future'");
  Store(DailyItem(u"future", 3));
  // This call abandons instead of completing, and the stored choice covers that as well.
  form_->DoTodoItemOnDate(future, day, filter, true);
  RunUi();
  EXPECT_EQ(Dialog(u"zettrapad_common_reconfirm_ex_window_id_"), nullptr);
  EXPECT_TRUE(HasEvent(events_, "user todo DoItem"));
}

TEST_F(ItemOperationsTest, UndoingIsRefusedBeforeAnythingIsRead) {
  // The exact log shows a check and a tip, with no loading state and no manager call after them.
  checks_.refuse = true;
  form_->UndoItemCompletion(todo_);
  RunUi();
  EXPECT_EQ(events_, Events({"check item 7", "tip 不可以"}));
}

TEST_F(ItemOperationsTest, TheDataLayersChecksStandBehindThePort) {
  // Removes the fake checks, so the call reaches the checks of the data layer. events_ then holds
  // only the tip, because no fake is left to log "check ...".
  SetWindowLimitChecks(nullptr);
  NoteIdInfoExType inbox;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  form_->CreateNoteCopy(inbox);
  RunUi();
  ASSERT_EQ(events_.size(), 1u);
  // Compares just the beginning of the tip; the message is printed when the prefix differs.
  EXPECT_EQ(events_[0].rfind("tip 收集箱不可", 0), 0u) << events_[0];

  // Without prompt a check refuses silently.
  events_.clear();
  NoteMoveTargetInfoType request;
  MakeNoteMoveTarget(&request, kNoteOprCreateCopy, inbox);
  // The context keeps its message function and only |prompt| is off, so the check must look at the
  // flag before it calls the function.
  MessageContext silent = form_->MakeMessageContext();
  silent.prompt = false;
  EXPECT_FALSE(GetWindowLimitChecks().CheckNoteOperation(request, silent));
  RunUi();
  EXPECT_TRUE(events_.empty());
}

TEST_F(ItemOperationsTest, RemovingAFolderAsksOnlyWhenItHoldsNotes) {
  // Builds three trees: "top" with an empty "sub", "full" with a note directly inside, and "deep"
  // > "mid" > "leaf" with its only note in "leaf". A search that stops at the first level would
  // call "deep" empty.
  StoreUserFolder(u"top");
  StoreUserFolder(u"sub", u"top");
  StoreUserFolder(u"full");
  UserNormalNoteRecord note = UserRow(UserNormalNoteTable(), u"in-full");
  note.local_folder_id = u"full";
  ASSERT_TRUE(Db().InsertUserNormalNote(note));
  // Synced or imported trees go deeper than one level of sub-folders.
  StoreUserFolder(u"deep");
  StoreUserFolder(u"mid", u"deep");
  StoreUserFolder(u"leaf", u"mid");
  UserNormalNoteRecord deep_note = UserRow(UserNormalNoteTable(), u"in-leaf");
  deep_note.local_folder_id = u"leaf";
  ASSERT_TRUE(Db().InsertUserNormalNote(deep_note));
  std::u16string root_name;
  // The tips name the personal default folder, so the name is read from the program and not
  // written into the expected text.
  ASSERT_TRUE(ReadPersonalDefaultFolderName(&root_name));
  FolderIdInfoType top, sub, full, deep;
  MakeUserFolderIdInfo(u"deep", &deep);
  MakeUserFolderIdInfo(u"top", &top);
  MakeUserFolderIdInfo(u"sub", &sub);
  MakeUserFolderIdInfo(u"full", &full);

  struct Case {
    const char* name;
    bool disband;
    FolderIdInfoType folder;
    const char* at_once;  // the manager call made without a dialog
  } cases[] = {
      {"empty top folder deleted", false, top, "user folder DeleteFolder"},
      {"empty sub-folder disbanded", true, sub, "user folder DisbandFolder"},
      {"folder with notes deleted", false, full, nullptr},
      {"folder with notes disbanded", true, full, nullptr},
      {"notes only two levels down", false, deep, nullptr},
  };
  for (const Case& c : cases) {
    events_.clear();
    c.disband ? form_->DisbandFolder(c.folder) : form_->DeleteFolder(c.folder);
    RunUi();
    ui::Window* dialog = Dialog(c.disband ? u"zettrapad_disband_folder_reconfirm_window_id"
                                          : u"zettrapad_delete_folder_reconfirm_window_id");
    // An empty folder is handled at once and a folder with notes asks first; each case must do
    // exactly one of the two.
    EXPECT_EQ(dialog == nullptr, c.at_once != nullptr) << c.name;
    if (c.at_once) {
      EXPECT_TRUE(HasEvent(events_, c.at_once)) << c.name;
    }
    if (!dialog) continue;
    // Deleting and disbanding word the hint differently: the delete dialog recommends disbanding,
    // the other one only says where the notes stay.
    const std::string tips = c.disband ? "内容会保留在：个人>" : "建议解散，内容会保留在：个人>";
    EXPECT_EQ(LabelText(dialog, u"label_disband_tips"), tips + Text(root_name)) << c.name;
    // Both dialogs have this button. Pressed in the delete dialog it turns the deletion into
    // disbanding, so DisbandFolder is expected in either case.
    Click(dialog, u"btn_disband");
    RunUi();
    EXPECT_TRUE(HasEvent(events_, "user folder DisbandFolder")) << c.name;
  }
}

TEST_F(ItemOperationsTest, SharingNeedsANoteTheServiceKnows) {
  std::vector<std::string> opened;
  WindowOpeners openers = RecordingOpeners();
  openers.ShowNoteShareForm = [&](HMONITOR, const std::u16string& kind, const std::u16string&,
                                  const std::u16string& remote, const std::u16string&) {
    opened.push_back("share " + Text(kind) + " " + Text(remote));
  };
  SetWindowOpeners(openers);
  UserNormalNoteRecord offline = UserRow(UserNormalNoteTable(), u"offline");
  // An empty remote id marks a note that the service doesn't know yet. It exists locally, so its
  // tip differs from the one for a missing note.
  offline.remote_note_id = u"";
  ASSERT_TRUE(Db().InsertUserNormalNote(offline));
  UserNormalNoteRecord online = UserRow(UserNormalNoteTable(), u"online");
  online.remote_note_id = u"R-online";
  ASSERT_TRUE(Db().InsertUserNormalNote(online));
  struct Case {
    const char* name;
    std::u16string id;
    const char* tip;
    Events opened;
  } cases[] = {
      {"not uploaded yet", u"offline", "tip 便签正在上传中，请稍后再进行操作", {}},
      {"gone", u"gone", "tip 获取便签数据失败", {}},
      {"on the service", u"online", nullptr, {"share normal_note R-online"}},
  };
  for (const Case& c : cases) {
    events_.clear();
    opened.clear();
    NoteIdInfoExType note;
    note.note = UserId(u"normal_note", c.id);
    form_->ShowNoteShareForm(note);
    EXPECT_EQ(opened, c.opened) << c.name;
    // When no tip is expected the search text is empty, which matches no event, so both sides are
    // false.
    EXPECT_EQ(HasEvent(events_, c.tip ? c.tip : ""), c.tip != nullptr) << c.name;
  }
}

TEST_F(ItemOperationsTest, DiscardingADraftRunsOnlyOnConfirm) {
  // Only the confirm button may restore the original content. Both rounds check the dialog's text,
  // because the draft can't be brought back afterwards.
  for (const char* button : {"btn_cancel", "btn_confirm"}) {
    events_.clear();
    form_->DiscardTodoItemDraft(User(u"i1"));
    RunUi();
    ui::Window* dialog = Dialog(u"zettrapad_common_reconfirm_window_id");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(LabelText(dialog, u"label_tips"),
              "确定放弃草稿吗？放弃后未保存的草稿将会丢失且无法恢复。");
    Click(dialog, nbase::Utf8ToWide(button));
    RunUi();
    EXPECT_EQ(HasEvent(events_, "user todo RestoreItemOriginalContent"),
              std::string(button) == "btn_confirm")
        << button;
  }
  // Reversing is for time-axis notes only.
  events_.clear();
  // A normal note is dropped without even a check event.
  form_->SetTimeAxisNoteReversed(UserId(u"normal_note", u"x"), true);
  RunUi();
  EXPECT_TRUE(events_.empty());
}

TEST_F(ItemOperationsTest, AnAvatarPickedForAnotherAccountIsIgnored) {
  // Each of the three calls fails one condition: another account's id, a false first argument, and
  // an empty file list. None may leave an event, since the account can change while the file
  // dialog is open.
  form_->OnAvatarFilesSelected(true, {u"/tmp/picture.png"}, u"someone-else");
  form_->OnAvatarFilesSelected(false, {u"/tmp/picture.png"}, Runtime::GetInstance().GetAccountId());
  form_->OnAvatarFilesSelected(true, {}, Runtime::GetInstance().GetAccountId());
  RunUi();
  EXPECT_TRUE(events_.empty());
  checks_.refuse = true;  // signed out: the login prompt, no sync
  form_->StartManualSync();
  EXPECT_EQ(events_, Events({"check feature manual_sync"}));
  // The check gets a context without a message function, so this feature's refusal can't show a
  // tip of its own.
  EXPECT_EQ(checks_.last.show_message, nullptr);
}

// Adds team T1 to the item setup and clears the log again, so the events caused by storing the
// team don't reach the tests.
class TeamOperationsTest : public ItemOperationsTest {
 protected:
  void SetUp() override {
    ItemOperationsTest::SetUp();
    StoreTeam(u"T1");
    RunUi();
    events_.clear();
  }
  ui::Window* DeleteDialog() { return Dialog(u"zettrapad_delete_team_reconfirm_window_id"); }
};

TEST_F(TeamOperationsTest, DeletingATeamAsksOnlyWhenItHoldsData) {
  struct Case {
    const char* name;
    bool note;
    bool item;
    bool asks;
  } cases[] = {
      {"empty", false, false, false},
      {"a note", true, false, true},
      {"only a to-do item", false, true, true},
  };
  for (const Case& c : cases) {
    // Empties both tables at the start of each case, so a row's answer depends only on what that
    // row stores.
    Exec("DELETE FROM team_normal_notes");
    Exec("DELETE FROM team_todo_items");
    if (c.note) {
      ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T1", u"r1")));
    }
    // The item's note "tn" isn't stored. An item alone is enough to make the team count as holding
    // data.
    if (c.item) Store(TeamItem(u"ti", u"T1", u"tn"));
    events_.clear();
    form_->DeleteTeam(u"T1");
    RunUi();
    ui::Window* dialog = DeleteDialog();
    EXPECT_EQ(dialog != nullptr, c.asks) << c.name;
    // Without data the deletion starts at once; with data the loading state has to wait for the
    // answer.
    EXPECT_EQ(HasEvent(events_, "loading on"), !c.asks) << c.name;
    if (!dialog) continue;
    // Cancelling changes nothing and leaves no busy state.
    Click(dialog, u"btn_cancel");
    RunUi();
    EXPECT_FALSE(HasEvent(events_, "loading on")) << c.name;
    EXPECT_TRUE(form_->IsWindowEnabled()) << c.name;
  }
}

TEST_F(TeamOperationsTest, AnUncountableTeamIsNotDeletedUnasked) {
  // A count that fails must not be read as zero. Zero would mean an empty team, and the team would
  // be deleted without a question.
  BreakTable("team_todo_items");
  form_->DeleteTeam(u"T1");
  RunUi();
  EXPECT_EQ(events_, Events({"check team 6", "tip 获取数据失败"}));
  EXPECT_EQ(DeleteDialog(), nullptr);
}

TEST_F(TeamOperationsTest, DisbandingCountsOnlyNotes) {
  // The same kind of item that makes deletion ask is ignored here: disbanding looks at notes only,
  // so it starts at once.
  Store(TeamItem(u"ti", u"T1", u"tn"));
  form_->DisbandTeam(u"T1");
  RunUi();
  EXPECT_EQ(Dialog(u"zettrapad_disband_team_reconfirm_window_id"), nullptr);
  EXPECT_TRUE(HasEvent(events_, "loading on"));
}

TEST_F(TeamOperationsTest, TeamWindowsOpenLaterAndReadTheTeamThen) {
  std::vector<std::string> opened;
  WindowOpeners openers = RecordingOpeners();
  // Logs the team id and whether the code is to be copied. This is the only difference the test
  // expects between the two entries.
  openers.ShowTeamCodeForm = [&](HMONITOR, const std::u16string& id, const std::u16string&,
                                 const std::u16string&, bool copy) {
    opened.push_back("code " + Text(id) + (copy ? " copied" : ""));
  };
  SetWindowOpeners(openers);
  form_->ShowTeamCodeForm(u"T1");
  form_->ShowTeamCodeFormB(u"T1");
  // The team windows open 200 ms after the call, so nothing may show at 199.
  Advance(199);
  EXPECT_TRUE(opened.empty());
  Advance(1);
  EXPECT_EQ(opened, Events({"code T1 copied", "code T1"}));

  // A team gone before the opener runs.
  events_.clear();
  // Both checks are logged before both tips: the checks run during the calls, while the team is
  // read when the delay ends. Each entry reports the missing team in its own words.
  form_->ShowTeamCodeForm(u"gone");
  form_->ShowTeamCodeFormB(u"gone");
  Advance(200);
  EXPECT_EQ(events_,
            Events({"check team 5", "check team 2", "tip 团队已经不存在", "tip 获取数据失败"}));
}

TEST_F(TeamOperationsTest, TransferWithNoOtherMemberSaysSo) {
  form_->TransferTeam(u"T1");
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0], "check team 8");
  // Either text is accepted, because the result depends on whether the member list could be read;
  // the test stores no members itself. No transfer window may be logged.
  EXPECT_TRUE(events_[1] == "tip 该团队没有可转让的成员" ||
              events_[1] == "tip 获取团队成员数据失败")
      << events_[1];
}

TEST_F(TeamOperationsTest, TheAssignMenuStoresTheChosenMembers) {
  // Removes the members stored with the team, so the menu shows exactly the three added here.
  Exec("DELETE FROM crews");
  CrewRecord crew;
  crew.team_id = u"T1";
  for (const char16_t* user : {u"u1", kAccount.c_str(), u"u2"}) {
    crew.crew_id = u"c-" + std::u16string(user);
    crew.user_id = user;
    ASSERT_TRUE(Db().InsertCrew({crew}));
  }
  TeamTodoItemRecord item = TeamItem(u"ti", u"T1", u"tn");
  // u2 is the member already assigned, which the menu text below shows as "u2+".
  item.notify_user_ids = u"u2";
  Store(item);
  TeamTodoItemRecord done = TeamItem(u"done", u"T1", u"tn");
  done.done = u"on";
  Store(done);
  const ItemIdInfoExType assigned{u"todo_note", Team(u"T1", u"ti")};

  std::string menu;
  // Keeps the callback that the menu receives, so the test can choose members later, as a user
  // would.
  std::function<void(const std::u16string&)> choose;
  WindowOpeners openers = RecordingOpeners();
  openers.ShowAssignUsersMenu = [&](ui::UiPoint, const AssignUsersData& users,
                                    std::function<void(const std::u16string&)> on_chosen,
                                    std::function<void()> on_shown, std::function<void()>) {
    menu = "menu:";
    for (const auto& member : users.members) {
      // Builds one line from the members in the order given, with a "+" after the selected ones.
      menu += " " + Text(member.user_id) + (member.selected ? "+" : "");
    }
    choose = std::move(on_chosen);
    // The opener has to report that the menu is visible; this is what logs "dialog opened" below.
    on_shown();
  };
  SetWindowOpeners(openers);

  // Three calls that must not open the menu. A refusal and a finished item give a tip, while an
  // item of another kind is dropped silently after the check.
  struct Case {
    const char* name;
    ItemIdInfoExType item;
    bool refuse;
    Events events;
  } refused[] = {
      {"refused", assigned, true, {"check item 2", "tip 不可以"}},
      {"done", {u"todo_note", Team(u"T1", u"done")}, false, {"check item 2", "tip 获取数据失败"}},
      {"not a to-do item", {u"remind_note", Team(u"T1", u"ti")}, false, {"check item 2"}},
  };
  for (const Case& c : refused) {
    events_.clear();
    checks_.refuse = c.refuse;
    form_->ShowAssignUsersMenu(c.item);
    EXPECT_EQ(events_, c.events) << c.name;
    EXPECT_TRUE(menu.empty()) << c.name;
  }

  checks_.refuse = false;
  events_.clear();
  form_->ShowAssignUsersMenu(assigned);
  // The members went in as u1, the account, u2, but the user's own account is listed first.
  EXPECT_EQ(menu, "menu: " + Text(kAccount) + " u1 u2+");
  EXPECT_EQ(events_, Events({"check item 2", "dialog opened"}));
  ASSERT_TRUE(choose);
  events_.clear();
  // The choice is one comma-separated string of user ids, and it must reach the manager unchanged
  // and in the same order.
  choose(u"u1," + kAccount);
  RunUi();
  EXPECT_TRUE(HasEvent(events_, "team todo ChunkModifyNotifyUsers"))
      << ::testing::PrintToString(events_);
  EXPECT_EQ(
      managers_.calls.Last<TeamTodoItemModifyNotifyUsersContent>("team todo ChunkModifyNotifyUsers")
          .new_value,
      u"u1," + kAccount);
}

TEST_F(ItemOperationsTest, ATimeAxisOrderGoesBackToTheItemsTimes) {
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"P")));
  UserTimeAxisItemRecord item;
  item.local_note_id = u"P";
  item.user_id = kAccount;
  // Neither item gets a time or content of its own; they only have to exist so that the order can
  // be read.
  for (const char16_t* id : {u"p1", u"p2"}) {
    item.local_item_id = id;
    ASSERT_TRUE(Db().InsertUserTimeAxisItem(item));
  }
  NoteIdInfoExType note;
  note.note = UserId(u"timeline_note", u"P");
  // A requested order for a time-axis note isn't stored: the log shows the check and no manager
  // call.
  form_->SortItems(note, {User(u"p2"), User(u"p1")});
  RunUi();
  EXPECT_EQ(events_, Events({"check item 10"})) << "nothing to show: no failure";
  // An id that can't be read turns the same call into a read failure. The log isn't cleared in
  // between, so the first check is still at its front.
  form_->SortItems(note, {User(u"p2"), User(u"gone")});
  RunUi();
  EXPECT_EQ(events_, Events({"check item 10", "check item 10", "tip 获取数据失败"}));
}

// A real window that serves as a reminder pop-up. It logs the content it is given and tells the
// registry when it closes, which is what lets the registry's count go down.
class RecordingPopup : public ScaleFormBase, public RemindPopupBase {
 public:
  RecordingPopup(std::u16string id, std::vector<std::string>* events)
      : id_(std::move(id)), events_(events) {}
  std::u16string GetSkinFolder() override { return u"demo"; }
  std::u16string GetSkinFile() override { return u"demo.xml"; }
  std::u16string GetWindowId() const override { return id_; }
  void ApplyTheme() override {}
  // Reports the closing before the base class handles the message, while the window object is
  // still complete. The callback may be unset, so it is tested first.
  LRESULT OnDestroy(UINT m, WPARAM w, LPARAM l, bool& handled) override {
    if (on_closed_) on_closed_();
    return ScaleFormBase::OnDestroy(m, w, l, handled);
  }
  ui::Window* GetPopupWindow() override { return this; }
  // Runs again when an open pop-up gets new data, so the log shows updates as well as first
  // openings.
  void SetData(const RemindExFormData& data) override {
    events_->push_back("popup " + Text(data.content));
  }
  void SetCloseCallback(std::function<void()> on_closed) override {
    on_closed_ = std::move(on_closed);
  }

 private:
  std::u16string id_;
  std::vector<std::string>* events_;
  std::function<void()> on_closed_;
};

// Has the reminder registry create recording pop-ups in place of the program's own.
class RemindFormsTest : public ItemOperationsTest {
 protected:
  void SetUp() override {
    ItemOperationsTest::SetUp();
    RemindFormManager::GetInstance().SetPopupCreator(
        [this](const std::u16string& id) -> RemindPopupBase* {
          // The fixture keeps no pointer to the pop-up; tests reach it through the window list or
          // the registry.
          return new RecordingPopup(id, &events_);
        });
  }
  void TearDown() override {
    // The creator captures this fixture, so it is removed before the teardown. The count is read
    // after the base teardown, because pop-ups that a test leaves open are closed only by then; an
    // entry that stayed would leak into the next test.
    RemindFormManager::GetInstance().SetPopupCreator(nullptr);
    ItemOperationsTest::TearDown();
    EXPECT_EQ(RemindFormManager::GetInstance().Count(), 0u);
  }
};

TEST_F(RemindFormsTest, OnePopupPerItem) {
  RemindFormManager& manager = RemindFormManager::GetInstance();
  const auto data = [](const ItemIdInfoExType& item, const std::u16string& content) {
    RemindExFormData d;
    d.item = item;
    d.content = content;
    return d;
  };
  // The second call names the same item as the first, so its data goes to the pop-up that is
  // already open. Three calls therefore log three contents but leave a count of 2.
  EXPECT_TRUE(manager.ShowRemindForm(data(todo_, u"first")));
  EXPECT_TRUE(manager.ShowRemindForm(data(todo_, u"second")));
  EXPECT_TRUE(manager.ShowRemindForm(data({u"todo_note", User(u"other")}, u"third")));
  EXPECT_EQ(events_, Events({"popup first", "popup second", "popup third"}));
  EXPECT_EQ(manager.Count(), 2u);
  auto popups = WindowsWithId(u"zettrapad_remind_ex_window_id_");
  ASSERT_EQ(popups.size(), 2u);
  // The window ids share a prefix but must differ, since windows are looked up by id.
  EXPECT_NE(popups[0]->GetWindowId(), popups[1]->GetWindowId());
  EXPECT_TRUE(popups[0]->IsTopMost());
  // Closing one pop-up runs its close callback, which removes only its own entry: the count drops
  // from 2 to 1. The other is left for the teardown.
  popups[0]->DestroyWindow();
  RunUi();
  EXPECT_EQ(manager.Count(), 1u);
}

}  // namespace
}  // namespace zettrapad::test
