/*
 * Builds note operations, passes them to the checks in LimitData and compares the verdict,
 * together with what was reported to the user, as one line of text. The stored rows give two teams
 * with different roles, an open and a private to-do note and one remind note, so a case picks its
 * situation just by naming an id. Static builders make the ids of notes and lists, On turns an id
 * into an operation, and Run performs the check and joins the texts. The login state, the
 * unlocking of a note and a finished item are changed within a test, and its later steps rely on
 * that change.
 */
#include "src/module/data/limit_data/note_checks.h"

#include <gtest/gtest.h>

#include "src/module/data/user_data/private_note_lock.h"
#include "tests/src/module/data/limit_test_fixture.h"

namespace zettrapad::test {
namespace {

const std::u16string kNoteTodo = u"todo_note";
// This is the whole line Run gives for a refused member, so it begins with "no | ". A test that
// compares the reported texts directly has to cut those five characters off.
const std::string kNoteMemberPrompt = "no | privilege @monitor team_manager team_member tu";

class NoteChecksTest : public LimitTest {
 protected:
  // The role cases depend on tm being stored with team_manager and tu with team_member: the same
  // operation passes for one and ends in the prompt for the other.
  void SetUp() override {
    LimitTest::SetUp();
    StoreTeamWithRole(u"tm", u"team_manager");
    StoreTeamWithRole(u"tu", u"team_member");
    StoreTodoNote(u"open");
    // The second argument marks the note private, and that alone makes "secret" refuse where
    // "open" passes.
    StoreTodoNote(u"secret", u"on");
    UserRemindNoteRecord remind = UserRow(UserRemindNoteTable(), u"remind");
    ASSERT_TRUE(Db().InsertUserRemindNote(remind));
  }

  static NoteIdInfoExType Personal(const std::u16string& id,
                                   const std::u16string& kind = kNoteTodo) {
    NoteIdInfoExType note;
    note.note = UserId(kind, id);
    return note;
  }
  // The note id is derived from the team, for example n-tu for tu. SetUp stores no note under it
  // itself, so the cases using it rest on the team's role rather than on note data.
  static NoteIdInfoExType TeamNote(const std::u16string& team) {
    NoteIdInfoExType note;
    note.note = TeamId(kNoteTodo, team, u"n-" + team);
    return note;
  }
  // An empty team gives the personal inbox, any other text the inbox of that team.
  static NoteIdInfoExType Inbox(const std::u16string& team = u"") {
    NoteIdInfoExType note;
    MakeTodoInboxNoteIdInfoEx(team, &note);
    return note;
  }
  static NoteIdInfoExType Today() {
    NoteIdInfoExType note;
    MakeTodoTodayNoteIdInfoEx(u"", &note);
    return note;
  }
  // An empty target team means the personal space, so a team note with no target here is one that
  // leaves its team.
  static NoteMoveTargetInfoType On(int32_t kind, const NoteIdInfoExType& note,
                                   const std::u16string& target_team = u"") {
    NoteMoveTargetInfoType info;
    MakeNoteMoveTarget(&info, kind, note);
    info.target_team_id = target_team;
    return info;
  }

  // The check runs before Reported is read, because it produces the texts. A refusal with one text
  // becomes "no | text"; a silent pass is just "yes", so a passing check that still reported
  // something would also fail the comparison.
  std::string Run(const NoteMoveTargetInfoType& info) {
    std::string line = LimitData::CheckNoteOperation(info, Loud()) ? "yes" : "no";
    for (const std::string& text : Reported()) line += " | " + text;
    return line;
  }
};

TEST_F(NoteChecksTest, VirtualListsRefuseWhatOnlyNotesDo) {
  // Starts as the inbox and is then given another kind and a key that belongs to neither today nor
  // the inbox, which leads hiding it to the internal error 内部错误.
  NoteIdInfoExType remind_list = Inbox();
  remind_list.virtual_note.note_type = u"remind_note";
  remind_list.virtual_note.virtual_key = u"elsewhere";
  // Two sorts of refusal are told apart. Today (今日待办) and the inbox (收集箱) have their own wording
  // for what lists cannot do, while moving or copying a list, or the operation number 19, ends in
  // the general 内部错误.
  const struct {
    const char* name;
    NoteMoveTargetInfoType info;
    std::string outcome;
  } cases[] = {
      {"rename today", On(kNoteOprRename, Today()), "no | 今日待办不可修改便签名称"},
      {"pin the inbox", On(kNoteOprPin, Inbox()), "no | 收集箱不可便签顶置"},
      {"copy today", On(kNoteOprCreateCopy, Today()), "no | 今日待办不可创建副本"},
      {"delete the inbox", On(kNoteOprDelete, Inbox()), "no | 收集箱不可删除"},
      {"share today", On(kNoteOprShare, Today()), "no | 今日待办不可分享"},
      {"export the inbox", On(kNoteOprExport, Inbox()), "no | 收集箱不可导出"},
      {"hide another list", On(kNoteOprHide, remind_list), "no | 内部错误"},
      {"sort today's items", On(kNoteOprSortItems, Today()), "yes"},
      {"edit the inbox", On(kNoteOprEdit, Inbox()), "yes"},
      {"move a list", On(kNoteOprMove, Today()), "no | 内部错误"},
      {"copy a list", On(kNoteOprCopy, Inbox(), u"tm"), "no | 内部错误"},
      {"unknown kind", On(19, Personal(u"open")), "no | 内部错误"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;
}

TEST_F(NoteChecksTest, LockedPrivateNotesRefuseUntilUnlocked) {
  const int32_t kinds[] = {kNoteOprDelete,      kNoteOprShare,  kNoteOprExport,
                           kNoteOprOpenBackups, kNoteOprRename, kNoteOprPin};
  for (int32_t kind : kinds) {
    // The same kinds run on both notes, so the privacy of the note is the only difference between
    // 请先解锁 and a pass.
    EXPECT_EQ(Run(On(kind, Personal(u"secret"))), "no | 请先解锁") << kind;
    EXPECT_EQ(Run(On(kind, Personal(u"open"))), "yes") << kind;
  }
  // A move asks for the unlock only when the note changes space: with target tm it is refused
  // although the role there is manager, with an empty target it stays personal and passes.
  EXPECT_EQ(Run(On(kNoteOprMove, Personal(u"secret"), u"tm")), "no | 请先解锁");
  EXPECT_EQ(Run(On(kNoteOprMove, Personal(u"secret"))), "yes") << "within the personal notes";
  // A note that has no row fails on reading its data, not on the lock.
  EXPECT_EQ(Run(On(kNoteOprDelete, Personal(u"gone"))), "no | 获取数据失败");
  // The unlock is kept per note id and outlasts a single check, so the loop below passes for each
  // kind after this one call.
  UnlockPrivateNote(UserId(kNoteTodo, u"secret"));
  for (int32_t kind : kinds) EXPECT_EQ(Run(On(kind, Personal(u"secret"))), "yes") << kind;
}

TEST_F(NoteChecksTest, SomeFeaturesNeedAnAccount) {
  SetGuest(true);
  NoteMoveTargetInfoType create_private;
  FolderIdInfoType root;
  MakeUserFolderIdInfo(u"", &root);
  // The last argument asks for a private note. Only that makes creation need a login, as the same
  // call with false passes for a guest.
  create_private = LimitData::MakeCreateNoteOperation(root, kNoteTodo, true);
  EXPECT_EQ(Run(create_private), "no | login @monitor 创建私密便签，需登录状态才可用");
  EXPECT_EQ(Run(LimitData::MakeCreateNoteOperation(root, kNoteTodo, false)), "yes");
  EXPECT_EQ(Run(On(kNoteOprCreateCopy, Personal(u"open"))),
            "no | login @monitor 创建副本，需登录状态才可用");
  EXPECT_EQ(Run(On(kNoteOprMakePrivate, Personal(u"open"))),
            "no | login @monitor 变为私密便签，需登录状态才可用");
  EXPECT_EQ(Run(On(kNoteOprExport, Personal(u"open"))),
            "no | login @monitor 导出，需登录状态才可用");
  EXPECT_EQ(Run(On(kNoteOprOpenBackups, Personal(u"open"))),
            "no | login @monitor 便签历史记录，需登录状态才可用");
  CollectionIdInfoType private_node;
  private_node.is_private_node = true;
  // This variant takes no reporter and only answers yes or no.
  EXPECT_FALSE(LimitData::CanCreateNoteInCollection(private_node, kNoteTodo));
  SetGuest(false);
  EXPECT_TRUE(LimitData::CanCreateNoteInCollection(private_node, kNoteTodo));
  // The operation was built while the user was a guest and passes now, so the login state is read
  // when the check runs and not when the operation is made.
  EXPECT_EQ(Run(create_private), "yes");
  // Creating a copy asks for a login but not for the unlock; nothing in this test unlocks
  // "secret".
  EXPECT_EQ(Run(On(kNoteOprCreateCopy, Personal(u"secret"))), "yes");
}

TEST_F(NoteChecksTest, TeamNotesFollowTheRoleRights) {
  // Copying out of a team needs no right there, but the target team is checked: tu to no team
  // passes, tu to tu is refused, tu to tm passes. A move needs rights at both ends, so tm to tu is
  // refused because of the target alone. The guard case on "secret" passes while that note is
  // locked, since it looks at team rights only.
  const struct {
    const char* name;
    NoteMoveTargetInfoType info;
    std::string outcome;
  } cases[] = {
      {"member copies out", On(kNoteOprCopy, TeamNote(u"tu")), "yes"},
      {"member moves out", On(kNoteOprMove, TeamNote(u"tu")), kNoteMemberPrompt},
      {"member moves within", On(kNoteOprMove, TeamNote(u"tu"), u"tu"), kNoteMemberPrompt},
      {"member copies within", On(kNoteOprCopy, TeamNote(u"tu"), u"tu"), kNoteMemberPrompt},
      {"member copies to a managed team", On(kNoteOprCopy, TeamNote(u"tu"), u"tm"), "yes"},
      {"manager moves to a member's team", On(kNoteOprMove, TeamNote(u"tm"), u"tu"),
       kNoteMemberPrompt},
      {"personal note into a member's team", On(kNoteOprCopy, Personal(u"open"), u"tu"),
       kNoteMemberPrompt},
      {"member exports", On(kNoteOprExport, TeamNote(u"tu")), "yes"},
      {"member views history", On(kNoteOprOpenBackups, TeamNote(u"tu")), "yes"},
      {"member shares", On(kNoteOprShare, TeamNote(u"tu")), kNoteMemberPrompt},
      {"member pins", On(kNoteOprPin, TeamNote(u"tu")), "yes"},
      {"member renames", On(kNoteOprRename, TeamNote(u"tu")), kNoteMemberPrompt},
      {"member deletes", On(kNoteOprDelete, TeamNote(u"tu")), kNoteMemberPrompt},
      {"member copies a note", On(kNoteOprCreateCopy, TeamNote(u"tu")), "no | 获取数据失败"},
      {"guard of a team note", On(kNoteOprTeamGuard, TeamNote(u"tu")), "yes"},
      {"guard of a personal note", On(kNoteOprTeamGuard, Personal(u"secret")), "yes"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;

  CollectionIdInfoType team_node;
  MakeTeamCollectionId(u"tu", &team_node);
  EXPECT_FALSE(LimitData::CheckCreateNoteInCollection(team_node, kNoteTodo, Loud()));
  // Exactly one text is expected although the table above reported many, so this relies on
  // Reported not returning the texts that Run has already read.
  EXPECT_EQ(Reported(), std::vector<std::string>{kNoteMemberPrompt.substr(5)});
  MakeTeamCollectionId(u"tm", &team_node);
  EXPECT_TRUE(LimitData::CheckCreateNoteInCollection(team_node, kNoteTodo, Loud()));
  // For a list the team comes from its virtual part; a personal note gives an empty id.
  EXPECT_EQ(LimitData::GetNoteTeamId(Inbox(u"tm")), u"tm");
  EXPECT_EQ(LimitData::GetNoteTeamId(Personal(u"open")), u"");
}

TEST_F(NoteChecksTest, ClearingFinishedItemsNeedsSome) {
  EXPECT_EQ(Run(On(kNoteOprClearDoneItems, Personal(u"open"))),
            "no | 当前便签内没有已完成已放弃事项");
  // The remind note has a stored row, so this refusal comes from its kind and not from missing
  // data.
  EXPECT_EQ(Run(On(kNoteOprClearDoneItems, Personal(u"remind", u"remind_note"))), "no | 内部错误");
  EXPECT_EQ(Run(On(kNoteOprClearDoneItems, Today())), "no | 内部错误");
  // The team inbox holds no finished item either, yet the prompt appears: the role is checked
  // before the items are counted.
  EXPECT_EQ(Run(On(kNoteOprClearDoneItems, Inbox(u"tu"))), kNoteMemberPrompt);
  // Item d belongs to the note "open". That is why the note passes afterwards while the personal
  // inbox, checked last, still has nothing to clear.
  UserTodoItemRecord done = UserItem(u"d", u"open");
  done.done = u"on";
  done.done_at = 5;
  Store(done);
  EXPECT_EQ(Run(On(kNoteOprClearDoneItems, Personal(u"open"))), "yes");
  EXPECT_EQ(Run(On(kNoteOprClearDoneItems, Inbox())), "no | 当前便签内没有已完成已放弃事项");
}

}  // namespace
}  // namespace zettrapad::test
