// The team folder manager against the stand-in, with the account's own
// database: what is refused before anything is sent, what the answer writes,
// disbanding and deleting with the folder's notes and items, the import's
// batch, two accounts seeing the same folders, and the faults of the service.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/src/module/decision/team_folder_fixture.h"

namespace zettrapad::test {
namespace {

// Each refusal is decided from the local tables or the session, so the request count stays where
// it was and the answer still arrives later through the callback. The second half turns to
// accepted creates, where the stored row must follow the service's answer rather than the record
// that was passed in.
TEST_F(TeamFolderTest, CreateRefusalsSendNothingAndTheRowIsTheAnswers) {
  MadeTeam(0);
  const std::u16string top = Made(u"top");
  const std::u16string sub = Made(u"sub", top);
  // Put straight into the table with delete_at 9, so a parent row exists here but counts as
  // deleted. It must be refused with the same text as a parent that was never stored.
  Exec(
      "INSERT INTO team_folders(team_id, remote_folder_id, parent_remote_folder_id, folder_name, "
      "folder_icon, create_at, fold_at, delete_at, expand_onoff) VALUES('" +
      Text(team_id_) + "', 'gone', '', 'gone', '', 1, 1, 9, 'on')");
  struct Case {
    const char* name;
    std::function<void(TeamFolderNewParam&)> change;
    const char* expected;
  };
  // Every case changes one field of the same base record. The last one points at a folder that
  // already has a parent, because folders nest two levels deep and a third level is refused.
  const std::vector<Case> cases = {
      {"team not stored", [](auto& p) { p.team_id = u"no-such-team"; }, "团队已经不存在"},
      {"parent missing", [](auto& p) { p.parent_remote_folder_id = u"nope"; }, "创建文件夹失败"},
      {"parent deleted", [](auto& p) { p.parent_remote_folder_id = u"gone"; }, "创建文件夹失败"},
      {"parent a sub-folder", [&](auto& p) { p.parent_remote_folder_id = sub; }, "内部错误"},
  };
  // Sorting on the second column gives both snapshots the same row order, so comparing the vectors
  // shows any added, removed or altered row.
  const std::vector<std::string> before = Rows("SELECT * FROM team_folders ORDER BY 2");
  const size_t sent = Sent();
  for (const Case& c : cases) {
    TeamFolderNewParam param = NewParam(u"x");
    c.change(param);
    Folders().CreateFolder({Rec(c.name)}, param);
  }
  // The guest flag stands for being logged out. It is set after the four cases were called but
  // before Settle, and it must be reset below or the later creates would be refused too.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  Folders().CreateFolder({Rec("logged out")}, NewParam(u"x"));
  // Callers may rely on their callback not running before CreateFolder returns, even for a refusal
  // that needs no request. The five results appear only once Settle has run the queues, in call
  // order.
  EXPECT_TRUE(Take().empty()) << "never inside the call";
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{
                "team not stored false 团队已经不存在", "parent missing false 创建文件夹失败",
                "parent deleted false 创建文件夹失败", "parent a sub-folder false 内部错误",
                "logged out false 内部错误"}));
  EXPECT_EQ(Sent(), sent);
  EXPECT_EQ(Rows("SELECT * FROM team_folders ORDER BY 2"), before);
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });

  // The id comes from the service, not from the record; the expand state from the record.
  TeamFolderNewParam param = NewParam(u"收起", top, 77);
  param.remote_folder_id = u"asked-id";
  param.expand_onoff = u"off";
  // Two callbacks in one list share one request's outcome: both are told, yet the query below
  // finds a single row.
  Folders().CreateFolder({Rec("one"), Rec("two")}, param);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"one true 操作成功", "two true 操作成功"}));
  // The first column is a comparison made by the database, so 1 means the stored id differs from
  // the one asked for. The 77 given to NewParam ends in fold_at, and delete_at starts at 0.
  const auto made = Rows(
      "SELECT remote_folder_id<>'asked-id', parent_remote_folder_id, create_at, fold_at, "
      "delete_at, expand_onoff FROM team_folders WHERE folder_name='收起'");
  EXPECT_EQ(made, std::vector<std::string>{"1|" + Text(top) + "|5|77|0|off"});
  EXPECT_NE(LastBody().find("\"parent_folder_id\":\"" + Text(top) + "\""), std::string::npos);

  // Answers that cannot be stored write nothing: an id already stored, no
  // id, a parent that is a sub-folder, another team.
  const std::vector<std::string> answers = {
      FolderJson(Text(top), "", "dup"), FolderJson("", "", "no id"),
      FolderJson("deep", Text(sub), "deep"),
      "{\"team_id\":\"other\",\"parent_folder_id\":\"\",\"folder_id\":\"o\",\"folder_name\":\"o\","
      "\"folder_icon\":\"\",\"create_at\":1,\"fold_at\":1}"};
  // Taken once, before the loop, so a row slipped in by any one of the four answers would also
  // fail the rounds after it.
  const std::vector<std::string> kept = Rows("SELECT * FROM team_folders ORDER BY 2");
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    // Drops whatever the previous round left queued, so each create meets exactly the answer made
    // for it.
    server().ClearFaults();
    server().AddFault(Answer("/api/v1/team/folder/create", "{\"folder\":" + answer + "}"));
    Folders().CreateFolder({Rec("bad answer")}, NewParam(u"y"));
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"bad answer false 写入数据失败"});
    EXPECT_EQ(Rows("SELECT * FROM team_folders ORDER BY 2"), kept);
  }
}

// Folders E and U are known to the service but not here, which separates the two ways of following
// an answer: a move stores the missing folder, while a rename of a missing folder succeeds without
// adding a row.
TEST_F(TeamFolderTest, RenameMoveAndExpandKeepWhatIsLocal) {
  MadeTeam(0);
  const std::u16string a = Made(u"A"), b = Made(u"B");
  const std::u16string sub = Made(u"S", a);
  const std::u16string elsewhere = Made(u"E", a);
  const std::u16string unknown = Made(u"U");
  // Only this database loses the two rows. The service still holds both folders and so accepts the
  // requests about them below.
  Exec("DELETE FROM team_folders WHERE remote_folder_id IN ('" + Text(elsewhere) + "','" +
       Text(unknown) + "')");

  // The expand state is local: it changes while logged out too.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  const size_t sent = Sent();
  // The last two values are the old state and the new one. Nothing is sent, so no service answer
  // can bring this state back later; the move below has to leave it alone.
  Folders().SetFolderExpand({Rec("collapse")}, {team_id_, sub, 1, u"on", u"off"});
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"collapse true 操作成功"});
  EXPECT_EQ(Sent(), sent);
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
  // A delete mark that the service knows nothing of. If the move rewrote the whole row from the
  // answer instead of its parent and fold_at, this 7 would be lost.
  Exec("UPDATE team_folders SET delete_at=7 WHERE remote_folder_id='" + Text(sub) + "'");

  const FolderMoveEnd end = MoveEndOf(b);
  Folders().MoveFolder({Rec("move")}, {team_id_, sub, 900, 901, {}, end});
  Folders().MoveFolder({Rec("move unknown")}, {team_id_, elsewhere, 902, 903, {}, end});
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"move true 操作成功", "move unknown true 操作成功"}));
  EXPECT_NE(LastBody().find("\"to_folder\":{\"parent_folder_id\":\"\",\"folder_id\":\"" + Text(b)),
            std::string::npos);
  // S was stored, so it takes the new parent and fold_at 900 and keeps delete_at 7 and the
  // collapsed state. E was missing and is built from the answer, with fold_at 902, delete_at 0 and
  // the default expand state on.
  EXPECT_EQ(
      Rows("SELECT folder_name, parent_remote_folder_id, fold_at, delete_at, expand_onoff "
           "FROM team_folders WHERE folder_name IN ('S','E') ORDER BY folder_name"),
      (std::vector<std::string>{"E|" + Text(b) + "|902|0|on", "S|" + Text(b) + "|900|7|off"}));

  const auto before = Rows("SELECT * FROM team_folders ORDER BY 2");
  Folders().RenameFolder({Rec("rename")}, {team_id_, a, 1, u"A", u"甲"});
  Folders().RenameFolder({Rec("rename unknown")}, {team_id_, unknown, 1, u"U", u"乙"});
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"rename true 操作成功", "rename unknown true 操作成功"}));
  EXPECT_EQ(Rows("SELECT folder_name FROM team_folders WHERE remote_folder_id='" + Text(a) + "'"),
            std::vector<std::string>{"甲"});
  // Only the number of rows is compared, since the rename of A changes its row on purpose. An
  // equal count shows that the unknown folder U was not inserted.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_folders"),
            std::vector<std::string>{std::to_string(before.size())});
}

// The freed sub-folders and notes get consecutive fold_at values counted up from the disband time.
// Sub-folders and notes are numbered separately, so both series start at 1000.
TEST_F(TeamFolderTest, DisbandPlacesSubFoldersAndNotesInTheirOldOrder) {
  // Comes first in each test here that later runs or compares a download; the tests that only look
  // at direct answers do without it.
  RunSyncLoop();
  MadeTeam(0);
  const std::u16string top = Made(u"top");
  const std::u16string older = Made(u"older", top, 100), newer = Made(u"newer", top, 200);
  // Four kinds, ordered across kinds by fold_at, then create_at.
  StoreNote(0, u"n-normal", top, 30, 1);
  StoreNote(1, u"n-todo", top, 10, 5);
  StoreNote(2, u"n-remind", top, 10, 2);
  StoreNote(3, u"n-axis", top, 20, 9);
  // Has the lowest fold_at of all but is marked deleted. It must neither move nor use up a number,
  // otherwise n-remind could not start at 1000.
  StoreNote(0, u"n-deleted", top, 1, 1, 55);
  // Lies in a sub-folder that itself survives, so it keeps both its folder and its fold_at of 3.
  StoreNote(1, u"n-in-sub", older, 3, 3);
  Folders().DisbandFolder({Rec("disband")}, Remove(top, 1000));
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"disband true 操作成功"});
  EXPECT_NE(LastBody().find("\"disband_at\":1000"), std::string::npos);
  // Sub-folders are numbered from the highest old fold_at down: newer had 200 and gets 1000, older
  // had 100 and gets 1001. The notes run the other way, from the lowest up.
  EXPECT_EQ(Rows("SELECT folder_name, parent_remote_folder_id, fold_at FROM team_folders "
                 "ORDER BY fold_at"),
            (std::vector<std::string>{"newer||1000", "older||1001"}));
  EXPECT_EQ(NoteRows(),
            (std::vector<std::string>{"n-axis||1002", "n-deleted|" + Text(top) + "|1",
                                      "n-in-sub|" + Text(older) + "|3", "n-normal||1003",
                                      "n-remind||1000", "n-todo||1001"}));
  ExpectDownloadAgrees();

  // A sub-folder's notes go to its parent; an empty folder only goes.
  const std::u16string parent = Made(u"parent");
  const std::u16string child = Made(u"child", parent);
  const std::u16string empty = Made(u"empty");
  StoreNote(2, u"n-child", child, 4, 4);
  // Only one note is freed here, so it gets the disband time itself, 2000. Its new folder is the
  // parent of the removed one and not the top level.
  Folders().DisbandFolder({Rec("child")}, Remove(child, 2000));
  Folders().DisbandFolder({Rec("empty")}, Remove(empty, 3000));
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"child true 操作成功", "empty true 操作成功"}));
  EXPECT_EQ(Rows("SELECT remote_folder_id, fold_at FROM team_remind_notes WHERE "
                 "remote_note_id='n-child'"),
            std::vector<std::string>{Text(parent) + "|2000"});
  EXPECT_EQ(Rows("SELECT folder_name FROM team_folders ORDER BY folder_name"),
            (std::vector<std::string>{"newer", "older", "parent"}));
  ExpectDownloadAgrees();
}

// The notes are spread over the folder and its sub-folder and over all four kinds, because each
// kind has its own table and a table left out of the delete would leave orphans behind.
TEST_F(TeamFolderTest, DeleteTakesSubFoldersNotesAndItemsAlong) {
  RunSyncLoop();
  MadeTeam(0);
  const std::u16string top = Made(u"top"), sub = Made(u"sub", top), other = Made(u"other");
  StoreNote(0, u"n-normal", top, 1, 1);
  StoreNote(1, u"n-todo", top, 2, 2);
  StoreNote(2, u"n-remind", sub, 3, 3);
  StoreNote(3, u"n-axis", sub, 4, 4);
  // Already marked deleted before the folder goes. Its row must survive with the old folder id,
  // although that folder no longer exists afterwards.
  StoreNote(0, u"n-deleted", top, 5, 5, 77);
  StoreNote(1, u"n-other", other, 6, 6);
  StoreItem(1, u"i-todo", u"n-todo");
  StoreItem(2, u"i-remind", u"n-remind");
  StoreItem(3, u"i-axis", u"n-axis");
  StoreItem(1, u"i-other", u"n-other");
  Folders().DeleteFolder({Rec("delete")}, Remove(top));
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"delete true 操作成功"});
  // The request carries a flag instead of a list of notes, so the service decides by its own data
  // which notes go, including those this copy has not seen.
  EXPECT_NE(LastBody().find("\"delete_all_notes\":\"on\""), std::string::npos);
  EXPECT_EQ(LastBody().find("\"notes\""), std::string::npos);
  EXPECT_EQ(Rows("SELECT folder_name FROM team_folders"), std::vector<std::string>{"other"});
  EXPECT_EQ(NoteRows(), (std::vector<std::string>{"n-deleted|" + Text(top) + "|5",
                                                  "n-other|" + Text(other) + "|6"}));
  // Gathers the ids from the three item tables into one list, so one comparison shows that the
  // items of removed notes are gone and that the item of a note in another folder is untouched.
  std::vector<std::string> items;
  for (const char* table : {"team_todo_items", "team_remind_items", "team_timeaxis_items"}) {
    for (const std::string& row : Rows(std::string("SELECT remote_item_id FROM ") + table)) {
      items.push_back(row);
    }
  }
  EXPECT_EQ(items, std::vector<std::string>{"i-other"});
  ExpectDownloadAgrees();
}

TEST_F(TeamFolderTest, AFolderNotStoredHereIsASuccessAndAFailedWriteCatchesUp) {
  RunSyncLoop();
  MadeTeam(0);
  const std::u16string a = Made(u"A"), b = Made(u"B"), c = Made(u"C");
  // The service still has A and B, so it accepts both requests, and there is nothing left here to
  // remove. That must count as success, because both sides already agree.
  Exec("DELETE FROM team_folders WHERE remote_folder_id IN ('" + Text(a) + "','" + Text(b) + "')");
  Folders().DisbandFolder({Rec("disband")}, Remove(a));
  Folders().DeleteFolder({Rec("delete")}, Remove(b));
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"disband true 操作成功", "delete true 操作成功"}));
  // The service removed c; this copy cannot follow, and the download brings it.
  FailOn("DELETE", "team_folders");
  Folders().DeleteFolder({Rec("delete c")}, Remove(c));
  Settle(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"delete c false 删除数据失败"});
  // The failed delete leaves the row of C in place while the service has none, so until the next
  // download the two sides differ.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_folders"), std::vector<std::string>{"1"});
  // Must come before the download, which has to delete the same row and would otherwise run into
  // the same injected failure.
  DropFailure();
  RunDownloads();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_folders"), std::vector<std::string>{"0"});
}

// A batch names its folders by local id, and the answer pairs each local id with the id the
// service gave. Callers get that pairing as a map, while the rows are stored under the service's
// ids.
TEST_F(TeamFolderTest, TheImportsBatchStoresWhatWasAnsweredAndMapsLocalIds) {
  MadeTeam(0);
  // The second folder names its parent by the local id l1, since neither folder has a remote id
  // yet. The order matters to the reader only: the body below carries that local parent id as it
  // is.
  TeamFoldersOpsParam param{team_id_,
                            {{false, u"", u"l1", u"", u"父", u"", 1, 2, u"on"},
                             {false, u"", u"l2", u"l1", u"子", u"", 3, 4, u"on"}}};
  Folders().FoldersOpcs({IdsRec("batch"), IdsRec("second")}, param);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"batch true 操作成功 [l1>id l2>id ]",
                                              "second true 操作成功 [l1>id l2>id ]"}));
  EXPECT_EQ(LastBody().find("\"parent_folder_id\""), std::string::npos);
  EXPECT_NE(LastBody().find("\"local_parent_folder_id\":\"l1\""), std::string::npos);
  // The recorder keeps the last map in ids_, which gives the remote id of l1. The row of the
  // second folder must hold this id as its parent, not l1.
  const std::string parent = Text(ids_[u"l1"]);
  EXPECT_EQ(Rows("SELECT folder_name, parent_remote_folder_id, expand_onoff FROM team_folders "
                 "ORDER BY create_at"),
            (std::vector<std::string>{"父||on", "子|" + parent + "|on"}));

  // An empty list is still sent and stores nothing.
  Folders().FoldersOpcs({IdsRec("empty")}, {team_id_, {}});
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"empty true 操作成功 []"});
  EXPECT_NE(LastBody().find("\"folders\":[]"), std::string::npos);

  // A stored folder answered again is rewritten, keeping its fold; answers
  // without a local id or with one not sent are skipped; the first of a
  // repeated local id stays in the map.
  Exec("UPDATE team_folders SET expand_onoff='off' WHERE remote_folder_id='" + parent + "'");
  // Five answers to three sent folders. The first rewrites the stored parent, fresh and twice are
  // both stored although they share l3, and the last two leave no row. Nothing is answered for l2,
  // so it is absent from the map and its old row stays.
  server().AddFault(Answer("/api/v1/team/folders/ops",
                           "{\"folders\":[" + BatchFolderJson(parent, "", "父again", "l1") + "," +
                               BatchFolderJson("fresh", "", "新", "l3") + "," +
                               BatchFolderJson("twice", "", "再", "l3") + "," +
                               BatchFolderJson("no-local", "", "无", "") + "," +
                               BatchFolderJson("unsent", "", "未", "l9") + "]}"));
  param.entries.push_back({false, u"", u"l3", u"", u"新", u"", 5, 6, u"on"});
  Folders().FoldersOpcs({IdsRec("retry")}, param);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"retry true 操作成功 [l1>id l3>id ]"});
  // Both fresh and twice came back for l3. The map keeps the first, so a caller that moves notes
  // by local id gets one definite target.
  EXPECT_EQ(Text(ids_[u"l3"]), "fresh");
  EXPECT_EQ(Rows("SELECT folder_name, expand_onoff FROM team_folders ORDER BY folder_name"),
            (std::vector<std::string>{"再|on", "子|on", "新|on", "父again|off"}));

  const auto before = Rows("SELECT * FROM team_folders ORDER BY 2");
  server().AddFault(Answer("/api/v1/team/folders/ops",
                           "{\"folders\":[" + BatchFolderJson("", "", "空", "l1") + "]}"));
  // The session is signed in again before Settle runs, so the expected refusal rests on the state
  // at the moment of the call.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  Folders().FoldersOpcs({IdsRec("logged out")}, param);
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = false; });
  Folders().FoldersOpcs({IdsRec("no id")}, param);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"logged out false 内部错误 []",
                                              "no id false 写入数据失败 []"}));
  EXPECT_EQ(Rows("SELECT * FROM team_folders ORDER BY 2"), before);
}

// Each account has its own database, so equal shapes can only come about through the service and
// the member's download.
TEST_F(TeamFolderTest, AMembersCopyShowsTheCreatorsFoldersAfterTheDownload) {
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  // The folders must be made as the creator, whichever account the joining left signed in.
  SignIn(0);
  const std::u16string top = Made(u"共享");
  Made(u"内层", top);
  Folders().RenameFolder({Rec("rename")}, {team, top, 1, u"共享", u"共享夹"});
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"rename true 操作成功"});
  ExpectDownloadAgrees();
  const std::vector<std::string> creators = FolderShapes();
  // Stops here if the creator's side is not the two expected folders; otherwise two empty lists
  // could compare equal further down.
  ASSERT_EQ(creators.size(), 2u);

  SignIn(1);
  SyncManager::GetInstance().SyncTeam(team, {});
  RunDownloads();
  EXPECT_EQ(FolderShapes(), creators);
  // A member may not rename a folder.
  Folders().RenameFolder({Rec("member rename")}, {team, top, 1, u"", u"改"});
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"member rename false 权限不足"});
  EXPECT_EQ(FolderShapes(), creators);
}

TEST_F(TeamFolderTest, ServiceDownErrorAndTimeOutLeaveTheFoldersAsTheyWere) {
  MadeTeam(0);
  const std::u16string top = Made(u"top"), sub = Made(u"sub", top), other = Made(u"other");
  StoreNote(0, u"n", top, 1, 1);
  // Notes are part of the snapshot because disbanding and deleting would move or remove them as
  // well as the folders.
  const auto snapshot = [this] {
    std::vector<std::string> all = Rows("SELECT * FROM team_folders ORDER BY 2");
    for (const std::string& note : NoteRows()) all.push_back(note);
    return all;
  };
  const std::vector<std::string> before = snapshot();
  const FolderMoveEnd end = MoveEndOf(other);
  // One pass of all six operations, queued together and settled once. The helper at the end
  // repeats it under its faults, so it must leave the data as found: each pass compares against
  // the same snapshot.
  const auto run_all = [&] {
    Folders().CreateFolder({Rec("create")}, NewParam(u"new"));
    Folders().RenameFolder({Rec("rename")}, {team_id_, top, 1, u"top", u"x"});
    Folders().MoveFolder({Rec("move")}, {team_id_, sub, 9, 9, {}, end});
    Folders().DisbandFolder({Rec("disband")}, Remove(top));
    Folders().DeleteFolder({Rec("delete")}, Remove(top));
    Folders().FoldersOpcs({IdsRec("batch")},
                          {team_id_, {{false, u"", u"l1", u"", u"b", u"", 1, 1, u"on"}}});
    Settle();
    // When no usable answer comes, every operation reports the same network text. The batch also
    // hands over an empty map, so its caller has no ids to act on.
    const std::string n = std::string(" false ") + kTeamNetwork;
    EXPECT_EQ(Take(), (std::vector<std::string>{"create" + n, "rename" + n, "move" + n,
                                                "disband" + n, "delete" + n, "batch" + n + " []"}));
    EXPECT_EQ(snapshot(), before);
  };
  // A refusal carries the service's words.
  server().AddFault(Envelope("/api/v1/team/folder/disband", u"OperationFailed", u"拒绝"));
  // Here the service does answer, so its own text reaches the caller instead of the general
  // network message, and the folders stay as they are all the same.
  Folders().DisbandFolder({Rec("refused")}, Remove(top));
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"refused false 拒绝"});
  EXPECT_EQ(snapshot(), before);
  UnderServiceFaults(run_all);
}

}  // namespace
}  // namespace zettrapad::test
