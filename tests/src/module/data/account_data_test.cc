// The account side of the data layer: notices, folder trees, the private-note
// lock and password check, personal settings changes, the session's account
// data and saved logins, and team data and rights, against fake managers.
#include "src/module/data/user_data/account_data.h"

#include <set>
#include <string>
#include <vector>

#include "src/module/data/folder_data/folder_trees.h"
#include "src/module/data/notice_data/notice_data.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/user_data/account_display.h"
#include "src/module/data/user_data/personal_settings.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/data/user_data/private_note_password.h"
#include "src/runtime/account_database_files.h"
#include "src/tool/md5_digest.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/password_cipher.h"
#include "tests/src/module/data/account_fakes.h"
#include "tests/src/module/data/operation_test_fixture.h"
#include "tests/support/recording_clipboard.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Exercises the account side of the data layer against fake managers that record a call and hold
// its answer until the test gives one. Fakes, window hooks and callbacks all append to the same
// events_ list, so a single comparison checks what happened and in which order. A test usually
// calls a data function, lets the fake answer with AnswerAll, and reads the list with Drain, which
// first runs the UI work. The fixture registers its own members with global hooks, so TearDown has
// to take them out before the members are destroyed.
class AccountDataTest : public OperationTest {
 protected:
  void SetUp() override {
    OperationTest::SetUp();
    // Notices and crews are counted and listed whole in the tests, so both tables must start
    // empty.
    Exec("DELETE FROM notices_v1");
    Exec("DELETE FROM crews");
    SetDataWindowHooks(&hooks_);
    RegisterDecisionManagerPort(&user_);
    RegisterDecisionManagerPort(&public_);
    RegisterDecisionManagerPort(&team_);
    // Captures the fixture; TearDown clears the starter so that no later call reaches a destroyed
    // object.
    TeamData::SetTeamSyncStarter(
        [this](const std::u16string& team) { events_.push_back("sync " + Text(team)); });
    // The guest database, opened anew by each call, without the slow key derivation.
    guest_options_ = DefaultDataDBOptions();
    guest_options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    // Passes a pointer to a member, so the cipher is set before it and the pointer is withdrawn in
    // TearDown.
    SetAccountDatabaseOptionsForTesting(&guest_options_);
  }
  void TearDown() override {
    SetAccountDatabaseOptionsForTesting(nullptr);
    TeamData::SetTeamSyncStarter(nullptr);
    // The casts choose which port is cleared; a bare nullptr does not say which one is meant.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForUserPort*>(nullptr));
    RegisterDecisionManagerPort(static_cast<DecisionManagerForPublicDataPort*>(nullptr));
    RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamExPort*>(nullptr));
    OperationTest::TearDown();
  }

  // What happened on the UI thread since the last look.
  Events Drain() {
    // Runs first, because callbacks posted to the UI thread reach the list only then. The swap
    // empties events_, so the next look starts fresh.
    RunUi();
    Events out;
    out.swap(events_);
    return out;
  }

  // The code is derived from the id: team "own" gets "c-own", which the rights test looks for as
  // the previous code. The theme "overdue" serves as the stored value for the "yestoday" list.
  static void StoreTeamAs(const std::u16string& team_id, const std::u16string& role) {
    StoreTeam(team_id);
    Exec("UPDATE teams SET my_team_role='" + Text(role) + "', team_code='c-" + Text(team_id) +
         "', expired_todo_theme='overdue' WHERE team_id='" + Text(team_id) + "'");
  }
  // The nickname follows the user id: u2 becomes n-u2.
  static void StoreCrew(const std::u16string& crew_id, const std::u16string& team_id,
                        const std::u16string& user_id) {
    CrewRecord crew;
    crew.crew_id = crew_id;
    crew.team_id = team_id;
    crew.user_id = user_id;
    crew.nickname = u"n-" + user_id;
    ASSERT_TRUE(Db().InsertCrew({crew}));
  }

  DataDBOptions guest_options_;
  AccountHooks hooks_{&events_};
  FakeAccountUserManager user_{&events_};
  FakePublicDataManager public_{&events_};
  FakeTeamExManager team_{&events_};
};

// ---- notices

TEST_F(AccountDataTest, UnreadCountsAndReads) {
  // 150 is above the limit of the displayed count, which stops at 99.
  std::vector<NoticeV1Record> many(150);
  for (NoticeV1Record& notice : many) notice.read = u"off";
  ASSERT_TRUE(Db().InsertNotices(many));
  EXPECT_EQ(GetUnreadNoticeCountText(), u"99");
  EXPECT_TRUE(HasUnreadNotices());
  const int64_t first = std::stoll(Raw("SELECT min(id) FROM notices_v1")[0]);
  // Marks all but the first notice as deleted: the count falls from 150 to 1, and a deleted notice
  // can no longer be fetched.
  Exec("UPDATE notices_v1 SET delete_at=5 WHERE id>" + std::to_string(first));
  EXPECT_EQ(CountUnreadNotices(), 1);
  NoticeV1Record notice;
  EXPECT_FALSE(GetNotice(first + 1, &notice));

  ASSERT_TRUE(MarkNoticeAsRead(first));
  ASSERT_TRUE(GetNotice(first, &notice));
  EXPECT_EQ(notice.read, u"on");
  EXPECT_EQ(GetUnreadNoticeCountText(), u"0");
  EXPECT_FALSE(HasUnreadNotices());
  // An old read time is planted to show that marking a notice that is already read writes the time
  // again.
  Exec("UPDATE notices_v1 SET read_at=1");
  ASSERT_TRUE(MarkNoticeAsRead(first));
  ASSERT_TRUE(GetNotice(first, &notice));
  EXPECT_GT(notice.read_at, 1);
}

TEST_F(AccountDataTest, NoticesOfRemindersAndTeamEvents) {
  // The inner values are the team flag, the local item id, the team id and the remote item id, as
  // the details checked below show.
  ItemIdInfoExType team_item{u"remind_note", {true, u"", u"t1", u"ri"}};
  AddLocalRemindNotice(Recorder(), team_item, true, u"开会", u"{\"a\":1}");
  AddLocalRemindNotice(Recorder(), {u"todo_note", {false, u"i1", u"", u""}}, false, u"买菜", u"");
  // A normal note has no reminder, so this call is refused: four calls give four answers but only
  // three rows.
  AddLocalRemindNotice(Recorder(), {u"normal_note", {false, u"n", u"", u""}}, false, u"x", u"");
  AddTeamTransferredNotice(Recorder(), u"t2", u"转让");
  EXPECT_EQ(Drain(), (Events{"callback true 操作成功", "callback true 操作成功",
                             "callback false 内部错误", "callback true 操作成功"}));
  const Events rows = Raw("SELECT notice_type || '|' || notice_briefs FROM notices_v1 ORDER BY id");
  EXPECT_EQ(rows, (Events{"local_remind|提醒-开会", "local_remind|待办-买菜",
                          "team_transfered|团队转让给我"}));
  NoticeV1Record notice;
  ASSERT_TRUE(GetNotice(std::stoll(Raw("SELECT min(id) FROM notices_v1")[0]), &notice));
  NoticeItemDetails details;
  ASSERT_TRUE(details.FromJson(notice.object_details));
  EXPECT_TRUE(details.is_team_note);
  EXPECT_EQ(details.team_id, u"t1");
  EXPECT_EQ(details.team_remote_item_id, u"ri");
  EXPECT_EQ(details.user_local_item_id, u"");
  // Comes from the true passed with the first notice. The content is kept as the JSON text it was
  // given as.
  EXPECT_EQ(details.privacy, u"on");
  EXPECT_EQ(details.item_js_content, u"{\"a\":1}");

  // With the table broken, the failed write must still be answered through the callback.
  BreakTable("notices_v1");
  AddCrewToManagerNotice(Recorder(), u"t", u"c");
  EXPECT_EQ(Drain(), Events{"callback false 写入数据失败"});
}

// ---- folder trees

std::vector<std::string> Names(const std::vector<FolderTreeNode>& nodes) {
  // Prints a node and its direct children on one line, as in "old /child"; deeper levels are left
  // out.
  std::vector<std::string> out;
  for (const FolderTreeNode& node : nodes) {
    std::string line = Text(node.name);
    for (const FolderTreeNode& child : node.children) line += " /" + Text(child.name);
    out.push_back(line);
  }
  return out;
}

TEST_F(AccountDataTest, FolderTreesOfEveryCollection) {
  StoreTeamAs(u"t1", u"team_member");
  StoreTeamAs(u"t2", u"team_creater");
  // The last argument decides the order: "new" with 9 is listed before "old" with 1, after the
  // team's default folder.
  StoreTeamFolder(u"t1", u"old", u"", 1);
  StoreTeamFolder(u"t1", u"new", u"", 9);
  StoreTeamFolder(u"t1", u"child", u"old", 5);
  StoreTeamFolder(u"t1", u"grandchild", u"child", 5);
  StoreTeamFolder(u"t1", u"gone", u"", 3);
  // Its parent is deleted below, and then neither of the two appears in the tree, although the row
  // of the orphan itself is not deleted.
  StoreTeamFolder(u"t1", u"orphan", u"gone", 3);
  Exec("UPDATE team_folders SET delete_at=5 WHERE remote_folder_id='gone'");
  StoreUserFolder(u"p");

  FolderTrees trees;
  ASSERT_TRUE(GetFolderTrees(&trees));
  EXPECT_EQ(trees.personal_name, u"个人");
  ASSERT_EQ(trees.personal_folders.size(), 2u);
  ASSERT_EQ(trees.team_trees.size(), 2u);
  EXPECT_EQ(trees.team_trees[0].team_id, u"t2");  // created teams first
  EXPECT_EQ(Names(trees.team_trees[0].folders), Events{"默认t2"});
  EXPECT_EQ(trees.team_trees[1].my_team_role, u"team_member");
  EXPECT_EQ(Names(trees.team_trees[1].folders),
            (Events{"默认t1", "团队文件夹new", "团队文件夹old /团队文件夹child"}));
  EXPECT_TRUE(trees.team_trees[1].folders[1].folder.is_team);
  EXPECT_EQ(trees.team_trees[1].folders[1].folder.remote_folder_id, u"new");

  // The same object is filled again, so the empty team list also shows that the earlier trees are
  // replaced and not added to.
  SetGuest(true);
  ASSERT_TRUE(GetFolderTrees(&trees));
  EXPECT_TRUE(trees.team_trees.empty());
  EXPECT_EQ(trees.personal_folders.size(), 2u);
}

// ---- private notes

TEST_F(AccountDataTest, PrivateNotesLockUntilThePasswordIsChecked) {
  StoreNote(u"normal_note", u"secret", u"");
  Exec("UPDATE user_normal_notes SET privacy='on'");
  const NoteIdInfoType note = UserId(u"normal_note", u"secret");
  EXPECT_TRUE(IsNoteLocked(note));
  UnlockPrivateNote(note);
  EXPECT_FALSE(IsNoteLocked(note));
  // Takes back the single unlocking made above.
  LockAllPrivateNotes();
  EXPECT_TRUE(IsNoteLocked(note));
  SetAllPrivateNotesUnlocked(true);
  EXPECT_FALSE(IsNoteLocked(note));
  // The note is open through the switch for all notes, not through an entry of its own, so there
  // is nothing to forget.
  EXPECT_EQ(ForgetUnlockedNote(note), 0u);
  EXPECT_FALSE(IsNoteLocked(TeamId(u"normal_note", u"t", u"secret")));
  // The whole sequence gives a single notification, and it names the one note.
  EXPECT_EQ(Drain(), Events{"notify secret"});

  // The service's digest is md5(md5(password) + salt), both kept enciphered.
  const PasswordCipherKeys keys{"8bytekey", "iv", "", ""};
  const std::string salt = Md5LowerHex("salt");
  Runtime::GetInstance().UpdateSession([&](RuntimeSession* s) {
    s->salt = EncryptPasswordDigest(u"salt", keys);
    s->password_digest = EncryptPasswordDigest(nbase::Utf8ToWide(Md5LowerHex("ab12") + salt), keys);
  });
  // Full-width letters and surrounding blanks are evened out before the check, but case is kept,
  // so AB12 is wrong. Input of blanks alone, the full-width one included, counts as empty and gets
  // its own message.
  const std::pair<const char16_t*, const char*> typed[] = {
      {u"ab12", "true 操作成功"},
      {u"  ａｂ１２\t", "true 操作成功"},  // full width, blanks around
      {u"AB12", "false 密码错误，请重新输入"},
      {u"　 ", "false 密码不能为空"},
  };
  for (const auto& [text, outcome] : typed) {
    CheckPrivacyPassword(text, Recorder("check"), keys);
    // The list must still be empty here: the answer comes through the UI thread, even when the
    // input is refused at once.
    EXPECT_TRUE(events_.empty()) << "never inside the call";
    EXPECT_EQ(Drain(), Events{std::string("check ") + outcome});
  }
  // Without a stored digest, the right password is refused like a wrong one instead of letting the
  // user in.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->password_digest.clear(); });
  CheckPrivacyPassword(u"ab12", Recorder("check"), keys);
  EXPECT_EQ(Drain(), Events{"check false 密码错误，请重新输入"});
  // What was typed must not reach the log.
  for (const std::string& line : log_) EXPECT_EQ(line.find("ab12"), std::string::npos);
}

// ---- personal settings

TEST_F(AccountDataTest, SettingsChangesCarryTheValueBefore) {
  Exec("UPDATE personal SET ui_name='甲', expired_todo_theme='old-theme', expand_onoff='on'");
  // Keys are case-sensitive: "UI" is refused before the manager is called, so only the callback is
  // recorded.
  UserData::ModifyPriorityName(u"UI", u"x", Recorder());
  EXPECT_EQ(Drain(), Events{"callback false 内部错误"});

  // A name equal to the stored one is still sent, and both the value before and the new one are 甲.
  UserData::ModifyPriorityName(u"ui", u"甲", Recorder());
  // The fake holds the answer until this line. Windows are refreshed before the callback, so the
  // caller hears of the change last.
  user_.calls_.AnswerAll(true, u"操作成功");
  EXPECT_EQ(Drain(), (Events{"user ModifyPriorityName", "refresh all", "callback true 操作成功"}));
  const auto& priority =
      user_.calls_.Last<UserModifyPriorityNameDetails>("user ModifyPriorityName");
  EXPECT_EQ(priority.pre_modify_info.name, u"甲");
  EXPECT_EQ(priority.modify_info.name, u"甲");

  UserData::ModifyDefaultFolderName(u"收件箱", Recorder());
  user_.calls_.AnswerAll(true, u"操作成功");
  EXPECT_EQ(Drain(), (Events{"user ModifyDefaultFolderSetting", "callback true 操作成功"}));

  // This list name is unknown, so no request goes out; "yestoday", spelt this way, is the key the
  // code accepts.
  UserData::ModifyVirtualNoteSetting(u"todo_note", u"expired", {}, Recorder());
  EXPECT_EQ(Drain(), Events{"callback false 内部错误"});
  UserData::ModifyVirtualNoteSetting(u"remind_note", u"yestoday", {u"c", 7, u"s", u"t"},
                                     Recorder());
  // A refusal by the manager passes its message on unchanged.
  user_.calls_.AnswerAll(false, u"修改数据失败");
  EXPECT_EQ(Drain(), (Events{"user ModifyVirtualNoteSettings", "callback false 修改数据失败"}));
  const auto& look =
      user_.calls_.Last<UserModifyVirtualNoteSettingDetails>("user ModifyVirtualNoteSettings");
  // The old look comes from expired_todo_theme, set at the top of the test.
  EXPECT_EQ(look.pre_modify_info.theme, u"old-theme");
  EXPECT_EQ(look.modify_info.theme, u"t");
  EXPECT_EQ(look.modify_info.custom_bg_color, 7);

  // Takes no callback; the change object carries both the old and the new state.
  UserData::SetPersonalExpand(false);
  EXPECT_EQ(Drain(), Events{"user SetPersonalExpand"});
  const auto& expand = user_.calls_.Last<PersonalExpandChange>("user SetPersonalExpand");
  EXPECT_EQ(expand.previous_expand_onoff, u"on");
  EXPECT_EQ(expand.expand_onoff, u"off");
  // Applying the change to the database must not add to the operation log.
  ASSERT_TRUE(Db().SetPersonalExpand(expand));
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), Events{"0"});

  // The value before cannot be read now, so both changes stop without calling the manager. The
  // name getter still answers, with a built-in name.
  BreakTable("personal");
  UserData::ModifyPriorityName(u"nui", u"x", Recorder());
  UserData::ModifyVirtualNoteSetting(u"todo_note", u"today", {}, Recorder());
  EXPECT_EQ(Drain(), (Events{"callback false 获取数据失败", "callback false 获取个人数据失败"}));
  EXPECT_EQ(GetPriorityNameAt(0), u"不重要不紧急");
}

TEST_F(AccountDataTest, SettingGetters) {
  Exec("UPDATE personal SET nuni_name='丁', today_todo_theme='sun'");
  EXPECT_EQ(GetPriorityNameAt(3), u"丁");
  // Indexes run from 0 to 3; 4 is out of range and gives the same built-in name as a failed read.
  EXPECT_EQ(GetPriorityNameAt(4), u"不重要不紧急");
  std::u16string name;
  EXPECT_FALSE(GetPriorityName(u"Nuni", &name));
  NoteThemeInfo theme;
  ASSERT_TRUE(GetPersonalVirtualNoteTheme(u"todo_note", u"today", &theme));
  EXPECT_EQ(theme.theme, u"sun");
  // Only lists with a personal look are answered: "assign_me" is refused, and so is "today" of a
  // remind note.
  EXPECT_FALSE(GetPersonalVirtualNoteTheme(u"todo_note", u"assign_me", &theme));
  EXPECT_FALSE(GetPersonalVirtualNoteTheme(u"remind_note", u"today", &theme));

  // In "abcdefgh" the first three and last three letters stay and two stars replace "de". The four
  // letters of "abcd" keep only the first and last. The 11-character account without a mail part
  // keeps three in front and four at the end, with four stars between.
  const std::pair<const char16_t*, const char16_t*> masks[] = {
      {u"abcdefgh@x.cn", u"abc**fgh@x.cn"},
      {u"abcd@x.cn", u"a**d@x.cn"},
      {u"abcdefghijk", u"abc****hijk"},
  };
  for (const auto& [account, shown] : masks) EXPECT_EQ(MaskAccountForDisplay(account), shown);
}

// ---- account data

TEST_F(AccountDataTest, AnswersForAnotherAccountAreDropped) {
  UserData::ModifyNickname(u"新名", Recorder());
  // Switches the account while the request is under way. The late answer must neither change the
  // nickname nor reach the callback, or one account's data would end up in another's session.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_id = u"someone-else"; });
  user_.calls_.AnswerAll(true, u"操作成功");
  EXPECT_EQ(Drain(), Events{"user ModifyNickname"});
  EXPECT_NE(Runtime::GetInstance().GetSession()->nickname, u"新名");
  // The remaining steps need the original account again.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->account_id = kAccount; });

  UserData::ModifySmsPhoneNumber(u"13800000000", u"1234", Recorder());
  user_.calls_.AnswerAll(true, u"操作成功");
  EXPECT_EQ(Drain(),
            (Events{"user ModifySmsPhoneNumber", "show settings", "callback true 操作成功"}));
  EXPECT_EQ(Runtime::GetInstance().GetSession()->phone_number, u"13800000000");

  // The last value becomes is_host: "on" for d1 gives true and "off" for d2 gives false.
  user_.devices = {{u"d1", u"桌面", 5, u"pc", u"on"}, {u"d2", u"手机", 6, u"phone", u"off"}};
  std::vector<UserData::LoginDeviceData> devices;
  UserData::GetLoginDevices(
      [&](bool ok, const std::u16string&, const std::vector<UserData::LoginDeviceData>& list) {
        events_.push_back(ok ? "devices" : "no devices");
        devices = list;
      });
  user_.calls_.AnswerAll(true, u"ok");
  EXPECT_EQ(Drain(), (Events{"user GetLoginDevices", "devices"}));
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_TRUE(devices[0].is_host);
  EXPECT_FALSE(devices[1].is_host);

  // A guest is refused without a call to the manager, yet the callback is still answered.
  SetGuest(true);
  UserData::GetLoginDevices(
      [&](bool ok, const std::u16string& message, const std::vector<UserData::LoginDeviceData>&) {
        events_.push_back((ok ? "devices " : "no devices ") + Text(message));
      });
  EXPECT_EQ(Drain(), Events{"no devices 内部错误"});
}

TEST_F(AccountDataTest, AvatarsAndSavedLogins) {
  // One user in two teams: a single change of avatar has to reach both crew rows, and leaves the
  // session's own avatar alone.
  StoreCrew(u"c1", u"t1", u"u2");
  StoreCrew(u"c2", u"t2", u"u2");
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->avatar = u"mine"; });
  ASSERT_TRUE(UserData::SetUserAvatar(u"u2", u"key-u2"));
  EXPECT_EQ(Runtime::GetInstance().GetSession()->avatar, u"mine");
  EXPECT_EQ(Raw("SELECT avatar FROM crews ORDER BY crew_id"), (Events{"key-u2", "key-u2"}));
  // For the signed-in account, the session's avatar changes as well.
  ASSERT_TRUE(UserData::SetUserAvatar(kAccount, u"key-me"));
  EXPECT_EQ(Runtime::GetInstance().GetSession()->avatar, u"key-me");

  UserKeyRecord key;
  SetGuest(true);
  // Signing in as a guest must not leave a saved login behind.
  UserData::SaveCurrentUserKey();
  EXPECT_FALSE(GetUserKey(kAccount, &key));
  SetGuest(false);
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) {
    s->nickname = u"昵称";
    s->login_at = 77;
  });
  UserData::SaveCurrentUserKey();
  ASSERT_TRUE(GetUserKey(kAccount, &key));
  EXPECT_EQ(key.nickname, u"昵称");
  EXPECT_EQ(key.avatar, u"key-me");
  EXPECT_EQ(key.login_at, 77);

  {
    // Each sync saves the key again: only a change is written. Another
    // connection's data version moves with every commit of the file.
    AnonymousDataDBGuard guest;
    ASSERT_TRUE(guest.Acquire());
    const auto version = [&] {
      // The start value stays if the read fails; data_version itself only moves on commits made by
      // other connections, so this guard's own writes would not show.
      int64_t value = -1;
      guest.db()->ReadRow("PRAGMA data_version", {},
                          [&](const ndb::SQLiteStatement& s) { value = s.GetInt64Field(0); }, {});
      return value;
    };
    const int64_t before = version();
    UserData::SaveCurrentUserKey();
    EXPECT_EQ(version(), before);
    // One changed field is enough for a write, and the other fields, such as the nickname, stay.
    Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->phone_number = u"139"; });
    UserData::SaveCurrentUserKey();
    EXPECT_NE(version(), before);
    ASSERT_TRUE(GetUserKey(kAccount, &key));
    EXPECT_EQ(key.sms_phonenumber, u"139");
    EXPECT_EQ(key.nickname, u"昵称");
    ASSERT_TRUE(guest.db()->SetLastLoginedUserId(u"last"));
  }
  UserData::RemoveLoginHistoryUser(u"other");
  // Removing another user leaves the remembered last login alone; only removing that same user
  // clears it.
  EXPECT_EQ(ReadLastLoginedUserId(), u"last");
  UserData::RemoveLoginHistoryUser(u"last");
  EXPECT_EQ(ReadLastLoginedUserId(), u"");
  // An empty id is ignored, so the list below holds two calls for three removals.
  UserData::RemoveLoginHistoryUser(u"");
  EXPECT_EQ(Drain(), (Events{"public DeleteLoginHistory other", "public DeleteLoginHistory last"}));
}

// ---- team data

TEST_F(AccountDataTest, TeamNotesAreCountedWithoutItems) {
  StoreTeamAs(u"t", u"team_creater");
  EXPECT_FALSE(TeamData::TeamHasNotes(u"t"));
  ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"t", u"n")));
  // A note marked as deleted does not count, while the timeaxis note added next does, although it
  // has no items.
  Exec("UPDATE team_normal_notes SET delete_at=5");
  EXPECT_FALSE(TeamData::TeamHasNotes(u"t"));
  ASSERT_TRUE(Db().InsertTeamTimeAxisNote(TeamRow(TeamTimeAxisNoteTable(), u"t", u"x")));
  EXPECT_TRUE(TeamData::TeamHasNotes(u"t"));
  EXPECT_FALSE(TeamData::TeamHasNotes(u"other"));
  // When a table cannot be read, the answer turns to true: the same team was reported without
  // notes just before. A failed read is thus not taken for an empty team.
  BreakTable("team_todo_notes");
  EXPECT_TRUE(TeamData::TeamHasNotes(u"other"));
}

TEST_F(AccountDataTest, MemberSelectionsAndIdLists) {
  StoreCrew(u"c1", u"t", u"u1");
  StoreCrew(u"c2", u"t", u"u2");
  StoreCrew(u"c9", u"t", u"u9");
  // "all" selects everybody and an empty list nobody. The empty piece in "u2,,u9" is skipped. In
  // "x,U1" the first id is unknown and the second differs from u1 in case, so nobody is chosen.
  const std::pair<const char16_t*, std::set<std::string>> lists[] = {
      {u"all", {"u1", "u2", "u9"}}, {u"", {}}, {u"u2,,u9", {"u2", "u9"}}, {u"x,U1", {}}};
  for (const auto& [list, selected] : lists) {
    std::vector<TeamData::MemberSelection> rows;
    ASSERT_TRUE(TeamData::GetTeamMemberSelection(u"t", list, &rows));
    // All members are listed whatever the selection; only the flag differs.
    ASSERT_EQ(rows.size(), 3u);
    std::set<std::string> chosen;
    for (const auto& row : rows) {
      if (row.selected) chosen.insert(Text(row.user_id));
    }
    EXPECT_EQ(chosen, selected) << Text(list);
  }
  // Starts as true, so the check shows that the function writes false.
  bool all = true;
  std::vector<std::u16string> ids;
  SplitUserIdList(u"u3,u1," + kAccount, &all, &ids);
  EXPECT_FALSE(all);
  // The ids do not keep the order of the input, which was u3, u1, own account.
  EXPECT_EQ(ids, (std::vector<std::u16string>{kAccount, u"u1", u"u3"}));
}

TEST_F(AccountDataTest, TeamRightsAreCheckedBeforeTheManager) {
  // One team for each of the three roles, so a case picks its role through the team id.
  StoreTeamAs(u"mgr", u"team_manager");
  StoreTeamAs(u"own", u"team_creater");
  StoreTeamAs(u"mem", u"team_member");
  // The signed-in account's own crew row, needed to try a transfer to oneself; "elsewhere" belongs
  // to a different team than the one being transferred.
  StoreCrew(u"me", u"own", kAccount);
  StoreCrew(u"elsewhere", u"mgr", u"u5");
  StoreCrew(u"ok", u"own", u"u6");
  const auto code = [this](const std::u16string& team) {
    TeamData::ResetTeamCode(
        team, [this](bool ok, const std::u16string& m, const std::u16string& c) {
          // The brackets make an empty code visible when the reset is refused.
          events_.push_back((ok ? "code true " : "code false ") + Text(m) + " [" + Text(c) + "]");
        });
  };
  struct Case {
    const char* name;
    std::function<void()> call;
    Events expected;
  };
  // A refused case expects no "team" event, which shows that the check came before the manager.
  // The fakes answer without changing the stored teams, so "own" may still reset its code after
  // the transfer.
  const std::vector<Case> cases = {
      {"manager resets the code", [&] { code(u"mgr"); }, {"code false 权限不足 []"}},
      {"code of an unknown team", [&] { code(u"none"); }, {"code false 团队已经不存在 []"}},
      {"manager deletes",
       [&] { TeamData::DeleteTeam(u"mgr", Recorder()); },
       {"callback false 权限不足"}},
      {"manager breaks up",
       [&] { TeamData::BreakTeam(u"mgr", Recorder()); },
       {"callback false 权限不足"}},
      {"manager transfers",
       [&] { TeamData::TransferTeam(u"mgr", u"ok", Recorder()); },
       {"callback false 权限不足"}},
      {"creator leaves",
       [&] { TeamData::LeaveTeam(u"own", Recorder()); },
       {"callback false 权限不足"}},
      {"transfer to oneself",
       [&] { TeamData::TransferTeam(u"own", u"me", Recorder()); },
       {"callback false 内部错误"}},
      {"transfer to another team's crew",
       [&] { TeamData::TransferTeam(u"own", u"elsewhere", Recorder()); },
       {"callback false 内部错误"}},
      {"transfer to nobody",
       [&] { TeamData::TransferTeam(u"own", u"none", Recorder()); },
       {"callback false 获取成员数据失败"}},
      {"default role of an unknown team",
       [&] { TeamData::ModifyTeamDefaultRole(u"none", u"team_member", Recorder()); },
       {"callback false 团队已经不存在"}},
      {"rename of an unknown team",
       [&] { TeamData::ModifyTeamName(u"none", u"x", Recorder()); },
       {"callback false 获取团队数据失败"}},
      {"an unknown list",
       [&] { TeamData::ModifyTeamTodoSetting(u"mem", u"todo_note", u"remind_me", {}, Recorder()); },
       {"callback false 内部错误"}},
      {"a member leaves",
       [&] { TeamData::LeaveTeam(u"mem", Recorder()); },
       {"team LeaveTeam", "refresh all", "callback true 操作成功"}},
      {"the creator transfers",
       [&] { TeamData::TransferTeam(u"own", u"ok", Recorder()); },
       {"team TransferTeam", "refresh all", "callback true 操作成功"}},
      {"the creator resets the code",
       [&] { code(u"own"); },
       {"team ResetTeamCode", "code true 操作成功 [new-code]"}},
  };
  for (const Case& c : cases) {
    c.call();
    // Harmless for the refused cases, which left no request waiting, so one loop serves both
    // sorts.
    team_.calls_.AnswerAll(true, u"操作成功");
    EXPECT_EQ(Drain(), c.expected) << c.name;
  }
  // The manager receives the code stored by StoreTeamAs as the value before the change.
  EXPECT_EQ(team_.calls_.Last<TeamValueChangeParam>("team ResetTeamCode").previous_value, u"c-own");

  // A plain member may change this setting, unlike the actions refused above.
  TeamData::ModifyTeamTodoSetting(u"mem", u"todo_note", u"yestoday", {u"c", 3, u"s", u"new"},
                                  Recorder());
  team_.calls_.AnswerAll(true, u"操作成功");
  EXPECT_EQ(Drain(), (Events{"team ModifyTodoSetting", "callback true 操作成功"}));
  const auto& setting = team_.calls_.Last<TeamTodoSettingChangeParam>("team ModifyTodoSetting");
  EXPECT_EQ(setting.previous_setting.theme, u"overdue");
  EXPECT_EQ(setting.setting.theme, u"new");
  NoteThemeInfo theme;
  EXPECT_FALSE(TeamData::GetTeamVirtualNoteTheme(u"mem", u"remind_note", u"today", &theme));
  ASSERT_TRUE(TeamData::GetTeamVirtualNoteTheme(u"mem", u"todo_note", u"yestoday", &theme));
  // The request alone does not touch the stored row, so the old theme is still read after the
  // successful answer.
  EXPECT_EQ(theme.theme, u"overdue");
}

TEST_F(AccountDataTest, JoiningAndCopyingTheJoinInfo) {
  const auto join = [this] {
    TeamData::JoinTeam(u"code",
                       [this](bool ok, const std::u16string& m, const TeamData::JoinResult& r) {
                         // Id and name are printed without a gap, so team t9 named 九 reads [t9九],
                         // and a failed join leaves the brackets empty.
                         events_.push_back((ok ? "joined " : "not joined ") + Text(m) + " [" +
                                           Text(r.team_id) + Text(r.team_name) + "]");
                       });
  };
  join();
  team_.calls_.AnswerAll(false, u"口令错误");
  EXPECT_EQ(Drain(), (Events{"team JoinTeam", "not joined 口令错误 []"}));
  join();
  team_.calls_.AnswerAll(true, u"操作成功");
  // The order is part of the check: refresh, select the new team, start its download, and only
  // then tell the caller. The refused join before it does none of these.
  EXPECT_EQ(Drain(), (Events{"team JoinTeam", "refresh all", "select t9", "sync t9",
                             "joined 操作成功 [t9九]"}));

  RecordingClipboard clipboard;
  // The sink is a local object, so it is taken out again right after the call and before it goes
  // out of scope.
  SetClipboardTextSink(&clipboard);
  TeamData::CopyTeamJoinInfo(u"A", u"123", Recorder());
  SetClipboardTextSink(nullptr);
  EXPECT_EQ(clipboard.text, u"团队名称：A\n入团口令：123");
  EXPECT_EQ(Drain(), Events{"callback true 复制成功"});
}

}  // namespace
}  // namespace zettrapad::test
