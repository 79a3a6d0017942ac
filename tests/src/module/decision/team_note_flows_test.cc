// The team note managers' longer roads against the stand-in: pins, moves,
// making a note personal, the team's role rules, recovery, items moved into a
// personal note, the batch chain's pairing, and a team reminder that came due.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "service/endpoints/note_store.h"
#include "src/module/decision/decision_manager.h"
#include "src/module/decision/decision_window_hooks.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/team_managers.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/decision/team_notes_fixture.h"

namespace zettrapad::test {
namespace {

// The helpers that make notes and items wait for their answers and take them off the record, so
// the next Take in a test holds only what the test itself did.
class TeamNoteFlowsTest : public TeamNotesTest {
 protected:
  void SetUp() override {
    TeamNotesTest::SetUp();
    RegisterPersonalManagers();
    RegisterTeamManagers();
  }

  // A folder of the last team, on the service and here; its id.
  std::u16string MadeTeamFolder(const std::string& name) {
    // The folder is needed on both sides: a move to a folder unknown here is refused without a
    // request, and the service has to know it to accept the move.
    standin::StoredFolder folder;
    folder.user_id = Text(kIds[0]);
    folder.team_id = Text(team_id_);
    folder.folder_name = name;
    folder.create_at = folder.fold_at = 1;
    {
      // The inner block releases the lock on the service's state as soon as the folder is in,
      // before the local row is written.
      auto lock = server().state().Lock();
      // The folder id is not set above; it is filled in by this insert, so the local row can only
      // be built afterwards.
      EXPECT_TRUE(standin::InsertFolder(server().state(), folder, 1));
    }
    TeamFolderRecord row;
    row.team_id = team_id_;
    row.remote_folder_id = nbase::Utf8ToWide(folder.folder_id);
    row.folder_name = nbase::Utf8ToWide(name);
    row.create_at = row.fold_at = 1;
    row.expand_onoff = u"off";
    EXPECT_TRUE(Db().InsertTeamFolder(row));
    return row.remote_folder_id;
  }

  std::u16string MadeRemindNote() {
    Remind().CreateNote({NoteRec("made")}, team_id_, u"", false);
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"made true 操作成功 [id]"});
    // The id comes from the note that the callback recorded, so it is valid only after Settle.
    return last_note_.remote_note_id;
  }
  // An item of |note| with the text |text|; its id.
  std::u16string MadeItem(const std::u16string& note, const std::u16string& text) {
    TeamRemindItemNewContent item;
    item.team_id = team_id_;
    item.remote_note_id = note;
    item.content = text;
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    Remind().ChunkCreate({Rec("item")}, item);
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"item true 操作成功"});
    // The callback of a create brings no item id, so the item is found by its body. Callers must
    // therefore use a text that no other item has, and one without a single quote, as it is put
    // straight into the SQL.
    const auto ids =
        Rows("SELECT remote_item_id FROM team_remind_items WHERE body='" + Text(text) + "'");
    return ids.empty() ? u"" : nbase::Utf8ToWide(ids.back());
  }
  // Counts requests since the log was last cleared, so a test clears it before the step it wants
  // to measure.
  int Sent(const std::string& path) {
    int n = 0;
    for (const auto& r : server().RequestLog()) n += r.path == path;
    return n;
  }
  // Later matches overwrite earlier ones, which leaves the newest request; the result is empty if
  // none was sent.
  std::string LastBody(const std::string& path) {
    std::string body;
    for (const auto& r : server().RequestLog()) {
      if (r.path == path) body = r.body;
    }
    return body;
  }
};

TEST_F(TeamNoteFlowsTest, PinsSendOnOnlyAboveZeroAndMovesReachAFolderAndTheTopLevel) {
  RunSyncLoop();
  MadeTeam(0);
  const std::u16string note = MadeNormalNote();
  // The service is told only on or off, and the border lies above zero: -1 and 0 both send off, 1
  // sends on.
  const struct {
    int64_t top_at;
    const char* top;
  } pins[] = {{-1, "\"top\":\"off\""}, {0, "\"top\":\"off\""}, {1, "\"top\":\"on\""}};
  for (const auto& pin : pins) {
    SCOPED_TRACE(pin.top_at);
    TeamNoteTopChange change;
    change.remote_note_id = note;
    change.new_value = pin.top_at;
    Normal().ModifyTop({Rec("pin")}, change);
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"pin true 操作成功"});
    EXPECT_NE(LastBody("/api/v1/team/common_note/modify_top").find(pin.top), std::string::npos);
    // Here the number is stored as given, -1 included, and is not reduced to the on or off that
    // was sent.
    EXPECT_EQ(Rows("SELECT top_at FROM team_normal_notes"),
              std::vector<std::string>{std::to_string(pin.top_at)});
  }

  const std::u16string folder = MadeTeamFolder("F");
  const auto move = [&](const std::u16string& to) {
    TeamNoteMoveChange change;
    change.remote_note_id = note;
    change.new_value.remote_folder_id = to;
    change.new_value.fold_at = 42;
    Normal().MoveNote({Rec("move")}, change);
    Settle();
  };
  // The row takes the folder and the caller's fold_at of 42 together.
  move(folder);
  EXPECT_EQ(Take(), std::vector<std::string>{"move true 操作成功"});
  EXPECT_EQ(Rows("SELECT remote_folder_id, fold_at FROM team_normal_notes"),
            std::vector<std::string>{Text(folder) + "|42"});
  // An empty id means the top level and is not looked up as a folder.
  move(u"");
  EXPECT_EQ(Take(), std::vector<std::string>{"move true 操作成功"});
  EXPECT_EQ(Rows("SELECT remote_folder_id FROM team_normal_notes"), std::vector<std::string>{""});
  // Clears away the two moves that were sent, so the count of 0 below shows that the unknown
  // folder was refused before any request.
  server().ClearRequestLog();
  move(u"no-such-folder");
  EXPECT_EQ(Take(), std::vector<std::string>{"move false 文件夹已经不存在"});
  EXPECT_EQ(Sent("/api/v1/team/common_note/move"), 0);

  // Accepted there, not written here: the team's download brings the title.
  FailOn("UPDATE", "team_normal_notes");
  TeamNoteTitleChange title;
  title.remote_note_id = note;
  title.new_value = u"从服务来";
  Normal().ModifyTitle({Rec("title")}, title);
  // A single round is enough to handle the answer and fail the write. The failure is then lifted
  // before the downloads run, so that what they bring can be stored.
  Settle(1);
  DropFailure();
  EXPECT_EQ(Take(), std::vector<std::string>{"title false 修改失败"});
  RunDownloads();
  EXPECT_EQ(Rows("SELECT title FROM team_normal_notes"), std::vector<std::string>{"从服务来"});
}

TEST_F(TeamNoteFlowsTest, ToPrivateSwapsTheRowsInOneTransaction) {
  MadeTeam(0);
  const std::u16string note = MadeNormalNote();
  TeamNormalNoteModifyToPrivateContent content;
  content.team_id = team_id_;
  content.remote_note_id = note;
  content.title = u"私";
  content.content = u"body";
  content.single_show = u"off";
  // Only the insert of the personal row fails. The team row must still be live afterwards: if its
  // removal were not undone with the insert, the note would be gone from both tables.
  FailOn("INSERT", "user_normal_notes");
  Normal().ToPrivate({NoteRec("failing")}, content);
  Settle();
  DropFailure();
  EXPECT_EQ(Take(), std::vector<std::string>{"failing false 保存数据失败 [id]"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes WHERE delete_at=0"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM user_normal_notes"), std::vector<std::string>{"0"});

  // The service took that note already (the team's download tells); another one.
  content.remote_note_id = MadeNormalNote();
  Normal().ToPrivate({NoteRec("private")}, content);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"private true 操作成功 [id]"});
  // What remains is the first note, whose swap failed; the row of the second one is gone.
  EXPECT_EQ(Rows("SELECT remote_note_id FROM team_normal_notes"),
            std::vector<std::string>{Text(note)});
  // The personal note takes one id for both its local and its remote id, so the comparison gives
  // 1. The two bars in a row enclose the empty folder id.
  EXPECT_EQ(Rows("SELECT local_note_id = remote_note_id, user_id, local_folder_id, title FROM "
                 "user_normal_notes"),
            std::vector<std::string>{"1|" + Text(kIds[0]) + "||私"});
  // The caller goes on working with the id from the callback, so it has to be the one that was
  // stored.
  EXPECT_EQ(Text(last_note_.local_note_id), Rows("SELECT local_note_id FROM user_normal_notes")[0]);
}

// A member pins and hides but neither makes, changes, moves, makes personal
// nor deletes; a note's own creator still deletes it after losing the role.
TEST_F(TeamNoteFlowsTest, MembersArrangeButOnlyManagersChangeTeamNotes) {
  RunSyncLoop();
  MadeTeam(0);
  const std::u16string note = MadeNormalNote();
  Joined(1);
  // The second account starts without the note, and the sync brings it down. The assertion after
  // it matters because a missing row would make the changes below fail as \"gone\" and hide the
  // role check.
  SyncManager::GetInstance().SyncTeam(team_id_, {});
  RunDownloads();
  ASSERT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes"), std::vector<std::string>{"1"});
  // The flag picks the expected answer: arranging the note succeeds, changing it is refused with
  // the service's text.
  const struct {
    const char* name;
    std::function<void(const ResultCallbackList&)> run;
    bool allowed;
  } ops[] = {
      {"title",
       [&](const ResultCallbackList& cb) {
         TeamNoteTitleChange c;
         c.remote_note_id = note;
         c.new_value = u"x";
         Normal().ModifyTitle(cb, c);
       },
       false},
      {"theme",
       [&](const ResultCallbackList& cb) {
         TeamNoteThemeChange c;
         c.remote_note_id = note;
         c.new_value = {u"theme2", u"off", 1, u"white"};
         Normal().ModifyTheme(cb, c);
       },
       false},
      {"move",
       [&](const ResultCallbackList& cb) {
         // No target is set, so the move goes to the top level and the refusal cannot come from an
         // unknown folder.
         TeamNoteMoveChange c;
         c.remote_note_id = note;
         Normal().MoveNote(cb, c);
       },
       false},
      {"delete",
       [&](const ResultCallbackList& cb) {
         Normal().DeleteNote(cb, {1, team_id_, note}, false);
       },
       false},
      {"pin",
       [&](const ResultCallbackList& cb) {
         TeamNoteTopChange c;
         c.remote_note_id = note;
         c.new_value = 3;
         Normal().ModifyTop(cb, c);
       },
       true},
      {"hide",
       [&](const ResultCallbackList& cb) {
         TeamNoteVisibilityChange c;
         c.remote_note_id = note;
         c.new_value = u"off";
         Normal().ModifyVisibility(cb, c);
       },
       true},
  };
  for (const auto& op : ops) {
    op.run({Rec(op.name)});
    Settle();
    EXPECT_EQ(Take(),
              std::vector<std::string>{std::string(op.name) +
                                       (op.allowed ? " true 操作成功" : " false 权限不足")});
  }
  // These two take a callback of another type and so stand outside the table. Both are started
  // before one Settle, and their answers arrive in the order of the calls.
  Normal().CreateNote({NoteRec("create")}, team_id_, u"", false);
  TeamNormalNoteModifyToPrivateContent mine;
  mine.team_id = team_id_;
  mine.remote_note_id = note;
  Normal().ToPrivate({NoteRec("private")}, mine);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"create false 权限不足", "private false 权限不足"}));
  // One live row shows that neither the create, the delete nor the move to personal took effect;
  // the second 1 says that the title is not the \"x\" the member tried to set.
  EXPECT_EQ(Rows("SELECT COUNT(*), title != 'x' FROM team_normal_notes WHERE delete_at=0"),
            (std::vector<std::string>{"1|1"}));

  // Made as a manager, not deleted as a member: deleting is the managers'.
  const auto set_role = [&](const char* role) {
    // The role is changed directly in the service's data under its lock, and nothing is told to
    // this side. The next request is judged by the new role.
    auto lock = server().state().Lock();
    server().state().Exec("UPDATE crews SET team_role=? WHERE user_id=?",
                          {std::string(role), Text(kIds[1])});
  };
  set_role("team_manager");
  // Made while the role is still manager, and settled inside the helper, so the create is accepted
  // before the role goes back to member.
  const std::u16string own = MadeNormalNote();
  set_role("team_member");
  Normal().DeleteNote({Rec("own")}, {1, team_id_, own}, false);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"own false 权限不足"});
}

TEST_F(TeamNoteFlowsTest, RecoverReplacesTheItemsAndADeleteWithoutItsRecordKeepsTheRows) {
  MadeTeam(0);
  const std::u16string note = MadeRemindNote();
  MadeItem(note, u"one");
  MadeItem(note, u"two");
  // Hands over the full list of items the note should have afterwards, not a list of additions.
  const auto recover = [&](std::vector<std::u16string> texts) {
    TeamRemindNoteRestoreArgs args;
    args.team_id = team_id_;
    args.remote_note_id = note;
    for (const auto& text : texts) {
      TeamRemindItemBackupContent item;
      item.content = text;
      item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
      args.restored_items.push_back(item);
    }
    Remind().RecoverNote({Rec("recover")}, args);
    Settle();
  };
  const std::string items = "SELECT body FROM team_remind_items ORDER BY body";
  // Recovering removes the old items and inserts the given ones. With the insert failing, \"one\"
  // and \"two\" must both still be there, so the removal has to be undone with it.
  FailOn("INSERT", "team_remind_items");
  recover({u"back"});
  DropFailure();
  EXPECT_EQ(Take(), std::vector<std::string>{"recover false 保存数据失败"});
  EXPECT_EQ(Rows(items), (std::vector<std::string>{"one", "two"}));
  recover({u"back"});
  EXPECT_EQ(Take(), std::vector<std::string>{"recover true 操作成功"});
  EXPECT_EQ(Rows(items), std::vector<std::string>{"back"});
  // An empty list is a valid request and not a skipped one: it leaves the note without items.
  recover({});
  EXPECT_EQ(Take(), std::vector<std::string>{"recover true 操作成功"});
  EXPECT_TRUE(Rows(items).empty());

  // The items cannot be read: no record can be built, so nothing is sent.
  Exec("ALTER TABLE team_remind_items RENAME TO team_remind_items_away");
  server().ClearRequestLog();
  Remind().DeleteNote({Rec("unreadable")}, {1, team_id_, note}, true);
  Settle();
  // The table gets its name back only after Settle, so the items stay unreadable for the whole
  // delete.
  Exec("ALTER TABLE team_remind_items_away RENAME TO team_remind_items");
  EXPECT_EQ(Take(), std::vector<std::string>{"unreadable false 删除失败"});
  EXPECT_EQ(Sent("/api/v1/team/remind_note/delete"), 0);

  // Neither the transaction nor the record alone can be written.
  FailOn("INSERT", "recycles_v1");
  // The request asks for a recycle record that cannot be written in either way. The note's row
  // then stays, since removing it would leave its text nowhere.
  Remind().DeleteNote({Rec("delete")}, {1, team_id_, note}, true);
  Settle();
  DropFailure();
  EXPECT_EQ(Take(), std::vector<std::string>{"delete false 删除失败"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_remind_notes"), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM recycles_v1"), std::vector<std::string>{"0"});
}

// The personal copies come first; the team items go only when the service
// deletes them, and a refused delete takes the copies back.
TEST_F(TeamNoteFlowsTest, ItemsMovedIntoAPersonalNoteEndUpInOneNote) {
  MadeTeam(0);
  const std::u16string note = MadeRemindNote();
  // The target note is written straight into the database. Its local id \"mine\" has to match the
  // one the move names below.
  UserRemindNoteRecord personal;
  personal.local_note_id = u"mine";
  personal.user_id = kIds[0];
  personal.title = u"mine";
  ASSERT_TRUE(Db().InsertUserRemindNote(personal));
  // The three numbers after the answer are the live personal copies, the live team items and the
  // delete requests. The case whose personal step fails expects 0 requests, which shows that the
  // copies are written before the service is asked.
  const struct {
    const char* name;
    bool personal_fails;
    std::vector<standin::Fault> faults;
    const char* answer;
    int personal_live;
    int team_live;
    int deletes_sent;
  } cases[] = {
      {"moved", false, {}, "move true 操作成功", 1, 0, 1},
      {"personal step fails", true, {}, "move false 操作失败", 0, 1, 0},
      {"delete refused",
       false,
       {Envelope("/api/v1/team/remind_chunks/delete", u"OperationFailed", u"权限不足")},
       "move false 操作失败",
       0,
       1,
       1},
      {"delete answer lost",
       false,
       {[] {
         standin::Fault f;
         f.kind = standin::Fault::Kind::kDrop;
         f.path = "/api/v1/team/remind_chunks/delete";
         // The service carries out the delete and only its answer is lost, so the outcome is
         // unknown here. Both rows are expected to stay live: taking the copy back could lose an
         // item that the service has already deleted.
         f.after_handler = true;
         return f;
       }()},
       "move false 操作失败",
       1,
       1,
       1},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies left by the previous case would spoil the count. Team items are not cleared, which is
    // why their query names the item of this case.
    Exec("DELETE FROM user_remind_items");
    // A new number for each case, \"item0\", \"item1\" and so on, because the helper finds an item
    // by its text.
    const std::u16string item = MadeItem(note, u"item" + nbase::Utf8ToWide(std::to_string(n++)));
    TeamRemindItemsMoveToUserContent content;
    content.team_id = team_id_;
    content.update_at = 7;
    content.remote_item_ids = {item};
    content.local_note_id = u"mine";
    UserRemindItemRow row;
    row.local_item_id = u"copy" + item;
    row.content = u"copied";
    row.remind_sms = row.remind_desktop_popup = row.remind_mobile_popup = u"off";
    content.items = {row};
    // Faults, the log and the failing insert are set up after the item is made, so that they touch
    // the move alone.
    server().ClearFaults();
    for (const auto& f : c.faults) server().AddFault(f);
    server().ClearRequestLog();
    if (c.personal_fails) FailOn("INSERT", "user_remind_items");
    Remind().ChunksMoveToUser({Rec("move")}, content);
    Settle(8);
    // Called for every case, including those that set no failure.
    DropFailure();
    EXPECT_EQ(Take(), std::vector<std::string>{c.answer});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM user_remind_items WHERE delete_at=0"),
              std::vector<std::string>{std::to_string(c.personal_live)});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_remind_items WHERE delete_at=0 AND remote_item_id='" +
                   Text(item) + "'"),
              std::vector<std::string>{std::to_string(c.team_live)});
    EXPECT_EQ(Sent("/api/v1/team/remind_chunks/delete"), c.deletes_sent);
  }
}

// Item creates, changes and moves: what reaches the service and what is kept.
TEST_F(TeamNoteFlowsTest, ItemChangesKeepTheCallersValuesAndMovesOnlyWhatWasAnswered) {
  MadeTeam(0);
  const std::u16string from = MadeRemindNote();
  const std::u16string to = MadeRemindNote();
  const std::u16string item = MadeItem(from, u"old");

  // No note id goes to the service, which refuses it.
  TeamRemindItemNewContent loose;
  // The note id is left empty on purpose. One request in the log shows that the refusal is the
  // service's and not a check made here.
  loose.team_id = team_id_;
  loose.content = u"loose";
  server().ClearRequestLog();
  Remind().ChunkCreate({Rec("no note")}, loose);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"no note false 便签不存在"});
  EXPECT_EQ(Sent("/api/v1/team/remind_chunk/create"), 1);

  TeamRemindItemModifyContentAndRemindContent change;
  // An id without a row is refused here. The same change object then gets the real id and is sent
  // again, so the two answers differ by the id and the team alone.
  change.remote_item_id = u"gone";
  change.new_value.content = u"new";
  change.new_value.remind_sms = change.new_value.remind_desktop_popup =
      change.new_value.remind_mobile_popup = u"off";
  // The next reminder time is the caller's. It must be stored as 777 and not worked out again from
  // the other fields.
  change.new_value.next_remind_at = 777;
  Remind().ChunkModify({Rec("gone")}, change);
  change.remote_item_id = item;
  change.team_id = team_id_;
  Remind().ChunkModify({Rec("modify")}, change);
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"gone false 数据块已经不存在", "modify true 操作成功"}));
  EXPECT_EQ(Rows("SELECT body, next_remind_at FROM team_remind_items"),
            std::vector<std::string>{"new|777"});

  // Source and target team are the same, so only the note changes. The ids to move and the new
  // bodies are two lists of equal length, here one each.
  TeamRemindItemsMoveToTeamContent move;
  move.from_team_id = move.to_team_id = team_id_;
  move.from_item_ids = {item};
  move.to_note_id = to;
  TeamRemindItemBodyInfo body;
  body.content = u"moved";
  body.remind_sms = body.remind_desktop_popup = body.remind_mobile_popup = u"off";
  move.items = {body};
  // An answer with one item more than sent is not stored.
  standin::Fault longer;
  // The answer then holds two records for the one item sent. It can no longer be matched to the
  // request, so none of it is stored and the row keeps its old note and text.
  longer.kind = standin::Fault::Kind::kRepeatRecord;
  longer.path = "/api/v1/team/remind_chunks/move_to_team";
  longer.after_handler = true;
  server().AddFault(longer);
  Remind().ChunksMoveToTeam({Rec("longer")}, move);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"longer false 保存数据失败"});
  const std::string where = "SELECT remote_note_id, body FROM team_remind_items WHERE delete_at=0";
  EXPECT_EQ(Rows(where), std::vector<std::string>{Text(from) + "|new"});
  // The fault is used up, so the same request now gets a matching answer. One live row remains,
  // under the target note and with the body given in the move.
  Remind().ChunksMoveToTeam({Rec("move")}, move);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"move true 操作成功"});
  EXPECT_EQ(Rows(where), std::vector<std::string>{Text(to) + "|moved"});
}

// Counts the popups asked for and opens no window.
class CountingPopups : public DecisionWindowHooks {
 public:
  bool ShowReminderPopup(const std::u16string&, const ItemIdInfoType&, int64_t) override {
    ++shown;
    return true;
  }
  int shown = 0;
};

// The due handler stores the next time of a team item, so the item is not
// due again at the next round.
TEST_F(TeamNoteFlowsTest, ATeamReminderThatCameDuePopsUpOnce) {
  MadeTeam(0);
  const std::u16string note = MadeRemindNote();
  TeamRemindItemNewContent item;
  item.team_id = team_id_;
  item.remote_note_id = note;
  item.content = u"due";
  // Only the desktop popup is switched on, so the counter of the hooks sees the one kind of
  // reminder this item has.
  item.remind_sms = item.remind_mobile_popup = u"off";
  item.remind_desktop_popup = u"on";
  item.remind_pattern = u"every_day";
  item.remind_user_ids = kIds[0];
  // Five seconds in the past, so the item is already due when the first round runs.
  const int64_t due = GetCurrentSeconds() - 5;
  LocalDateTime at;
  // The item takes its time as separate local fields down to the minute, while the stored value
  // below is in seconds: 10:15:42 would be passed as 10:15.
  SplitUnixSecondsToLocal(due, &at);
  item.remind_year = at.year;
  item.remind_month = at.month;
  item.remind_day = at.day;
  item.remind_hour = at.hour;
  item.remind_minute = at.minute;
  Remind().ChunkCreate({Rec("item")}, item);
  Settle();
  ASSERT_EQ(Take(), std::vector<std::string>{"item true 操作成功"});
  // Overwrites whatever time the create stored, so the item is due regardless of it. There is a
  // single item, hence no WHERE.
  Exec("UPDATE team_remind_items SET next_remind_at=" + std::to_string(due));
  const std::u16string id =
      nbase::Utf8ToWide(Rows("SELECT remote_item_id FROM team_remind_items")[0]);

  CountingPopups popups;
  SetDecisionWindowHooks(&popups);
  // The same item is handed over three times. The first round shows the popup and stores a later
  // time; the next two find that the item is no longer due and show nothing, so the count stays at
  // 1.
  for (int round = 0; round < 3; ++round) {
    DecisionManager::GetInstance().HandleDueRemindItems({{true, u"", team_id_, id}});
    Settle();
  }
  // The hooks live on this test's stack, so the pointer has to be cleared before they go out of
  // scope.
  SetDecisionWindowHooks(nullptr);
  EXPECT_EQ(popups.shown, 1);
  // Strictly later than the old time: an equal value would make the item due again at once.
  EXPECT_GT(std::stoll(Rows("SELECT next_remind_at FROM team_remind_items")[0]), due);
}

}  // namespace
}  // namespace zettrapad::test
