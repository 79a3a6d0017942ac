#include "src/module/data/limit_data/item_checks.h"

#include <gtest/gtest.h>

#include "kit/base/format.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/tool/time/date_ids.h"
#include "tests/src/module/data/limit_test_fixture.h"

namespace zettrapad::test {
namespace {

using Texts = std::vector<std::string>;
const std::u16string kItemTodo = u"todo_note";
const std::string kItemCap = "单张便签的事项不能超过500条";

class ItemChecksTest : public LimitTest {
 protected:
  void SetUp() override {
    LimitTest::SetUp();
    Exec("DELETE FROM user_remind_items");
    StoreTeamWithRole(u"tm", u"team_manager");
    StoreTeamWithRole(u"tu", u"team_member");
    saved_setting_ = Setting();
  }
  void TearDown() override {
    Setting() = saved_setting_;
    LimitTest::TearDown();
  }
  static std::u16string& Setting() {
    return Runtime::GetInstance().app_config().can_select_todo_item_before_constant_day;
  }

  // |count| open personal items in |note| (the inbox when empty), ids
  // "<note>-1" and on.
  void FillNote(const std::u16string& note, int count) {
    Store(UserItem(u"seed", note));
    CloneRow("user_todo_items", "local_item_id", "seed", Text(note) + "-", count);
  }

  static NoteIdInfoExType Note(const std::u16string& kind, const std::u16string& id) {
    NoteIdInfoExType note;
    note.note = UserId(kind, id);
    return note;
  }
  static NoteIdInfoExType TeamNote(const std::u16string& team, const std::u16string& id) {
    NoteIdInfoExType note;
    note.note = TeamId(kItemTodo, team, id);
    return note;
  }
  static ItemIdInfoExType Item(const ItemIdInfoType& item,
                               const std::u16string& kind = u"todo_note") {
    return {kind, item};
  }
  static ItemOperationInfoType Create(const NoteIdInfoExType& note, int32_t count) {
    ItemOperationInfoType info;
    MakeItemOperationForNote(&info, note);
    info.item_count = count;
    return info;
  }
  static ItemOperationInfoType On(int32_t kind, const ItemIdInfoExType& item) {
    ItemOperationInfoType info;
    MakeItemOperation(&info, kind, item);
    return info;
  }
  static ItemOperationInfoType Move(const std::vector<ItemIdInfoExType>& items,
                                    const NoteIdInfoExType& target) {
    ItemOperationInfoType info;
    MakeItemOperationForItems(&info, items, target);
    return info;
  }

  // The verdict and what was reported, as one line per case.
  std::string Run(const ItemOperationInfoType& info) {
    std::string line = LimitData::CheckItemOperation(info, Loud()) ? "yes" : "no";
    for (const std::string& text : Reported()) line += " | " + text;
    return line;
  }

  std::u16string saved_setting_;
};

TEST_F(ItemChecksTest, NotesHoldAtMost500Items) {
  StoreTodoNote(u"a");
  StoreTodoNote(u"b");
  FillNote(u"a", 498);
  FillNote(u"b", 1);
  FillNote(u"", 2);
  const NoteIdInfoExType a = Note(kItemTodo, u"a");
  NoteIdInfoExType inbox, today;
  MakeTodoInboxNoteIdInfoEx(u"", &inbox);
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  const ItemIdInfoExType a1 = Item(User(u"a-1")), a2 = Item(User(u"a-2"));
  const ItemIdInfoExType b1 = Item(User(u"b-1")), in1 = Item(User(u"-1")), in2 = Item(User(u"-2"));

  const struct {
    const char* name;
    ItemOperationInfoType info;
    std::string outcome;
  } cases[] = {
      {"498 + 2", Create(a, 2), "yes"},
      {"498 + 3", Create(a, 3), "no | " + kItemCap},
      {"three into 498", Move({b1, in1, in2}, a), "no | " + kItemCap},
      {"two of them already there", Move({a1, a2, b1}, a), "yes"},
      {"all already there", Move({a1, a2}, a), "yes"},
      {"the inbox counts its own", Create(inbox, 498), "yes"},
      {"the inbox is full", Create(inbox, 499), "no | " + kItemCap},
      {"into the inbox", Move({a1}, inbox), "yes"},
      {"a list of no items", Create(today, 1), "no | 内部错误"},
      {"moving into a list", Move({a1}, today), "no | 内部错误"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;

  Exec("UPDATE user_todo_items SET local_note_id='a' WHERE local_item_id IN ('b-1', '-1')");
  EXPECT_EQ(Run(Create(a, 1)), "no | " + kItemCap) << "500 items";
  Exec("DELETE FROM user_todo_items WHERE local_item_id='-1'");
  EXPECT_EQ(Run(Create(a, 1)), "yes") << "499 items";
}

TEST_F(ItemChecksTest, CreatingRespectsLocksTeamsAndKinds) {
  StoreTodoNote(u"secret", u"on");
  StoreTodoNote(u"open");
  ASSERT_TRUE(Db().InsertUserNormalNote(UserRow(UserNormalNoteTable(), u"plain")));
  const NoteIdInfoExType secret = Note(kItemTodo, u"secret");
  NoteIdInfoExType team_today;
  MakeTodoTodayNoteIdInfoEx(u"tu", &team_today);
  const struct {
    const char* name;
    ItemOperationInfoType info;
    std::string outcome;
  } cases[] = {
      {"open note", Create(Note(kItemTodo, u"open"), 1), "yes"},
      {"locked note", Create(secret, 1), "no | 请先解锁"},
      {"missing note", Create(Note(kItemTodo, u"gone"), 1), "no | 获取数据失败"},
      {"normal note", Create(Note(u"normal_note", u"plain"), 1), "no | 内部错误"},
      {"team member", Create(TeamNote(u"tu", u"n"), 1),
       "no | privilege @monitor team_manager team_member tu"},
      {"team list of a member", Create(team_today, 1),
       "no | privilege @monitor team_manager team_member tu"},
      {"remind list",
       Create(
           [] {
             NoteIdInfoExType list;
             MakeTodoInboxNoteIdInfoEx(u"", &list);
             list.virtual_note.note_type = u"remind_note";
             return list;
           }(),
           1),
       "no | 内部错误"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;
  UnlockPrivateNote(secret.note);
  EXPECT_EQ(Run(Create(secret, 1)), "yes");
}

TEST_F(ItemChecksTest, RemindNotesCountTheirItems) {
  UserRemindNoteRecord note = UserRow(UserRemindNoteTable(), u"r");
  ASSERT_TRUE(Db().InsertUserRemindNote(note));
  UserRemindItemRecord item;
  item.local_item_id = u"ri";
  item.local_note_id = u"r";
  ASSERT_TRUE(Db().InsertUserRemindItem(item));
  EXPECT_EQ(Run(Create(Note(u"remind_note", u"r"), 499)), "yes");
  EXPECT_EQ(Run(Create(Note(u"remind_note", u"r"), 500)), "no | " + kItemCap);
}

TEST_F(ItemChecksTest, ItemRightsAndAssignment) {
  TeamTodoItemRecord done = TeamItem(u"done", u"tm", u"n");
  done.done = u"on";
  TeamTodoItemRecord closed = TeamItem(u"closed", u"tm", u"n");
  closed.closed = u"on";
  Store(done);
  Store(closed);
  Store(TeamItem(u"open", u"tm", u"n"));
  Store(TeamItem(u"member", u"tu", u"n"));
  Store(UserItem(u"mine", u""));
  const std::string prompt = "no | privilege @monitor team_manager team_member tu";
  const struct {
    const char* name;
    ItemOperationInfoType info;
    std::string outcome;
  } cases[] = {
      {"edit personal", On(kItemOprEditItem, Item(User(u"mine"))), "yes"},
      {"edit as member", On(kItemOprEditItem, Item(Team(u"tu", u"member"))), prompt},
      {"arrange as member", On(kItemOprSortItems, Item(Team(u"tu", u"member"))), "yes"},
      {"delete as member", On(kItemOprDeleteItems, Item(Team(u"tu", u"member"))), prompt},
      {"copy text", On(kItemOprCopyItemText, Item(Team(u"tu", u"member"))), "yes"},
      {"assign open", On(kItemOprAssignItem, Item(Team(u"tm", u"open"))), "yes"},
      {"assign done", On(kItemOprAssignItem, Item(Team(u"tm", u"done"))),
       "no | 已完成的事项不能修改指派"},
      {"assign abandoned", On(kItemOprAssignItem, Item(Team(u"tm", u"closed"))),
       "no | 已放弃的事项不能修改指派"},
      {"assign personal", On(kItemOprAssignItem, Item(User(u"mine"))), "no | 内部错误"},
      {"assign a remind item", On(kItemOprAssignItem, Item(Team(u"tm", u"open"), u"remind_note")),
       "no | 内部错误"},
      {"assign as member", On(kItemOprAssignItem, Item(Team(u"tu", u"member"))), prompt},
      {"assign missing", On(kItemOprAssignItem, Item(Team(u"tm", u"gone"))), "no | 获取数据失败"},
      {"unknown kind", On(11, Item(User(u"mine"))), "no | 内部错误"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;
}

TEST_F(ItemChecksTest, CompletingFollowsAssignmentAndRepeatDays) {
  const DateIdInfo today = GetTodayDate();
  const std::u16string today_text =
      nbase::FormatWideString(u"%04d-%02d-%02d", today.year, today.month, today.day);
  UserTodoItemRecord daily = UserItem(u"daily", u"");
  daily.constant_pattern = u"every_day";
  daily.constant_over_pattern = u"never";
  daily.constant_at = today_text;
  daily.constant_year_from = today.year;
  daily.constant_month_from = today.month;
  daily.constant_day_from = today.day;
  Store(daily);
  UserTodoItemRecord done = UserItem(u"done", u"");
  done.done = u"on";
  Store(done);
  TeamTodoItemRecord others = TeamItem(u"others", u"tm", u"n");  // u1 and u2
  TeamTodoItemRecord mine = TeamItem(u"mine", u"tm", u"n");
  mine.notify_user_ids = u"u1," + kAccount;
  TeamTodoItemRecord over = mine;
  over.remote_item_id = u"over";
  over.over_user_ids = kAccount;
  Store(others);
  Store(mine);
  Store(over);

  auto complete = [](const ItemIdInfoType& item, const DateIdInfo& date, bool ignore = false) {
    ItemOperationInfoType info;
    MakeItemOperationWithDate(&info, Item(item), false, false, date);
    info.ignore_repeat_day = ignore;
    return info;
  };
  // Two days on, so that a midnight during the test changes nothing.
  const DateIdInfo later = AddDaysToDate(today, 2);
  Setting() = u"off";
  const struct {
    const char* name;
    ItemOperationInfoType info;
    std::string outcome;
  } cases[] = {
      {"today", complete(User(u"daily"), today), "yes"},
      {"the shown occurrence", On(kItemOprCompleteItem, Item(User(u"daily"))), "yes"},
      {"a later day", complete(User(u"daily"), later),
       "no | 未到重复日不可操作完成，可在设置中修改"},
      {"a later day, ignored", complete(User(u"daily"), later, true), "yes"},
      {"a done occurrence", complete(User(u"daily"), AddDaysToDate(today, -1)),
       "no | 该时段待办事项已完成或已放弃，无需重复操作"},
      {"finished", On(kItemOprCompleteItem, Item(User(u"done"))),
       "no | 已完成的事项不能完成或者放弃"},
      {"assigned to others", On(kItemOprCompleteItem, Item(Team(u"tm", u"others"))),
       "no | 指派事项只有被指派的人才可以完成或者放弃"},
      {"assigned to me", On(kItemOprCompleteItem, Item(Team(u"tm", u"mine"))), "yes"},
      {"my part is done", On(kItemOprCompleteItem, Item(Team(u"tm", u"over"))),
       "no | 您已经完成该事项"},
      {"a remind item", On(kItemOprCompleteItem, Item(User(u"daily"), u"remind_note")),
       "no | 内部错误"},
      {"missing", On(kItemOprCompleteItem, Item(User(u"gone"))), "no | 获取数据失败"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;
  Setting() = u"on";
  EXPECT_EQ(Run(complete(User(u"daily"), later)), "yes") << "with the setting";
}

TEST_F(ItemChecksTest, CalendarAndQuadrantCompleteOnlyForTheUser) {
  Store(UserItem(u"plain", u""));
  ItemSettingPartA calendar;
  calendar.crew_user_id = u"someone";
  ItemSettingPartB quadrant;
  quadrant.crew_user_id = kAccount;
  ItemOperationInfoType info;
  MakeItemOperationWithSettingA(&info, Item(User(u"plain")), calendar, false, GetTodayDate());
  EXPECT_EQ(Run(info), "no | 当前筛选成员不是自己，不可完成或者放弃该事项");
  info.calendar_filter.all_crews = true;
  EXPECT_EQ(Run(info), "yes");
  MakeItemOperationWithSettingB(&info, Item(User(u"plain")), quadrant, true);
  EXPECT_EQ(Run(info), "yes");
  info.quadrant_filter.crew_user_id = u"someone";
  info.quadrant_filter.is_user = true;
  EXPECT_EQ(Run(info), "yes");
}

TEST_F(ItemChecksTest, UndoingNeedsAFinishedItem) {
  Store(UserItem(u"open", u""));
  TeamTodoItemRecord by_other = TeamItem(u"by-other", u"tu", u"n");
  by_other.done = u"on";
  by_other.doer_id = u"u1";
  TeamTodoItemRecord by_me = by_other;
  by_me.remote_item_id = u"by-me";
  by_me.doer_id = kAccount;
  Store(by_other);
  Store(by_me);
  EXPECT_EQ(Run(On(kItemOprUndoCompleteItem, Item(User(u"open")))),
            "no | 未完成的事项不能取消放弃或者取消完成");
  EXPECT_EQ(Run(On(kItemOprUndoCompleteItem, Item(Team(u"tu", u"by-other")))),
            "no | privilege @monitor team_manager team_member tu");
  EXPECT_EQ(Run(On(kItemOprUndoCompleteItem, Item(Team(u"tu", u"by-me")))), "yes");
}

TEST_F(ItemChecksTest, MovesKeepOneKindOneOwnerAndTheirRights) {
  StoreTodoNote(u"p");
  FillNote(u"p", 1);
  Store(TeamItem(u"t1", u"tm", u"n"));
  Store(TeamItem(u"t2", u"tu", u"n"));
  const ItemIdInfoExType personal = Item(User(u"p-1"));
  const ItemIdInfoExType managed = Item(Team(u"tm", u"t1"));
  const ItemIdInfoExType membered = Item(Team(u"tu", u"t2"));
  const NoteIdInfoExType p = Note(kItemTodo, u"p");
  const std::string prompt = "no | privilege @monitor team_manager team_member tu";
  const struct {
    const char* name;
    ItemOperationInfoType info;
    std::string outcome;
  } cases[] = {
      {"nothing", Move({}, p), "no | 内部错误"},
      {"mixed owners", Move({personal, managed}, p), "no | 内部错误"},
      {"two teams", Move({managed, membered}, TeamNote(u"tm", u"n2")), "no | 内部错误"},
      {"another kind", Move({Item(User(u"p-1"), u"remind_note")}, p), "no | 内部错误"},
      {"into a normal note", Move({personal}, Note(u"normal_note", u"x")), "no | 内部错误"},
      {"personal into a member's team", Move({personal}, TeamNote(u"tu", u"n")), prompt},
      {"out of a member's team", Move({membered}, p), prompt},
      {"within a member's team", Move({membered}, TeamNote(u"tu", u"n2")), prompt},
      {"from a member's team to another", Move({membered}, TeamNote(u"tm", u"n2")), prompt},
      {"from a managed team to a member's", Move({managed}, TeamNote(u"tu", u"n2")), prompt},
      {"out of a managed team", Move({managed}, p), "yes"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;
}

TEST_F(ItemChecksTest, SilentTwinsAnswerAlone) {
  Store(UserItem(u"open", u""));
  const ItemOperationInfoType copy = On(kItemOprCopyItemText, Item(User(u"open")));
  const ItemOperationInfoType undo = On(kItemOprUndoCompleteItem, Item(User(u"open")));
  EXPECT_TRUE(LimitData::CanDoItemOperation(copy));
  EXPECT_FALSE(LimitData::CanDoItemOperation(undo));
  EXPECT_TRUE(LimitData::CanDoItemOperations({copy, copy}));
  EXPECT_FALSE(LimitData::CanDoItemOperations({copy, undo}));
  EXPECT_FALSE(LimitData::CanDoItemOperations({}));
  EXPECT_EQ(Reported(), Texts{});
}

// A to-do item the caller read is checked as given, not read again; the
// kind is still checked first.
TEST_F(ItemChecksTest, AnItemAlreadyReadIsCheckedAsGiven) {
  Store(UserItem(u"open", u""));
  TodoItemData::ItemCommonExData open;
  ASSERT_TRUE(GetTodoItemData(User(u"open"), &open));
  TodoItemData::ItemCommonExData finished = open;
  finished.done = u"on";
  TodoItemData::ItemCommonExData unstored = open;
  unstored.item = User(u"gone");
  const ItemIdInfoExType stored = Item(User(u"open"));
  const struct {
    const char* name;
    ItemOperationInfoType info;
    const TodoItemData::ItemCommonExData* item;
    bool outcome;
  } cases[] = {
      {"complete open", On(kItemOprCompleteItem, stored), &open, true},
      {"complete given finished", On(kItemOprCompleteItem, stored), &finished, false},
      {"undo given finished", On(kItemOprUndoCompleteItem, stored), &finished, true},
      {"undo open", On(kItemOprUndoCompleteItem, stored), &open, false},
      {"not stored", On(kItemOprCompleteItem, Item(User(u"gone"))), &unstored, true},
      {"another kind", On(kItemOprCompleteItem, Item(User(u"open"), u"remind_note")), &open, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LimitData::CanDoTodoItemOperation(c.info, *c.item), c.outcome) << c.name;
  }
  EXPECT_EQ(Reported(), Texts{});
}

}  // namespace
}  // namespace zettrapad::test
