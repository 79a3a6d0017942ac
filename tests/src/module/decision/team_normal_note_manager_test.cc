// The team normal-note manager against the stand-in: what each change sends
// and stores, the texts of refusals and failed writes, drafts, deletes into
// the recycle bin and the batch creates of an import.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "tests/src/module/decision/team_notes_fixture.h"

namespace zettrapad::test {
namespace {

// The text expected for five different error codes below, from a timeout to an HTTP 404: the
// managers show this sentence in place of whatever message such an answer carries.
constexpr char kNetwork[] = "未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";

// The first create gives an empty folder id and lands at the top level. The second names an
// unknown folder and must add no row, so the count at the end is still 1.
TEST_F(TeamNotesTest, CreatesAtTheTopLevelWithTheWindowDefaultsAndTheShowSingleFlag) {
  MadeTeam(0);
  Normal().CreateNote({NoteRec("single")}, team_id_, u"", true);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"single true 操作成功 [id]"});
  // The expected left and top positions are read from the application constants, so the test
  // follows them; the width 470 and the height 540 are fixed here.
  const auto& c = *gAppConstants;
  // The leading bar stands after an empty folder id. The comparison of local_sort with fold_at is
  // made in SQL and gives 1 when they are equal, which avoids expecting a clock value.
  EXPECT_EQ(Rows("SELECT remote_folder_id, pos_width, pos_height, pos_left, pos_top, edge_hide, "
                 "fixed, single_show, local_sort = fold_at, delete_at FROM team_normal_notes"),
            std::vector<std::string>{"|470|540|" + std::to_string(c.note_form_default_x) + "|" +
                                     std::to_string(c.note_form_default_y) + "|auto|off|on|1|0"});
  Normal().CreateNote({NoteRec("gone folder")}, team_id_, u"no-such-folder", false);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"gone folder false 文件夹已经不存在"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes"), std::vector<std::string>{"1"});
}

// Every single-value change: a note that is gone sends nothing; the
// service's refusals reach each callback in order and write nothing; a
// write that fails keeps the row; an answer for a manager that is gone is
// dropped.
TEST_F(TeamNotesTest, SingleValueChangesShareTheirChecksRefusalsAndWriteFailures) {
  MadeTeam(0);
  // The table holds this one note throughout the test, which is why the selects below need no
  // WHERE and compare against a single value.
  const std::u16string note = MadeNormalNote();
  // One row of the table of changes: the endpoint that faults are attached to, the call itself,
  // and the column that must keep its value after a refusal and hold the changed text at the end.
  struct Op {
    std::string name;
    std::string path;
    std::function<void(const ResultCallbackList&, const std::u16string&)> run;
    std::string column;
    std::string changed;
  };
  const std::vector<Op> ops = {
      {"title", "/api/v1/team/common_note/modify_title",
       [](const ResultCallbackList& cb, const std::u16string& id) {
         TeamNoteTitleChange change;
         change.remote_note_id = id;
         change.new_value = u"新标题";
         Normal().ModifyTitle(cb, change);
       },
       "title", "新标题"},
      {"visibility", "/api/v1/team/common_note/modify_visibility",
       [](const ResultCallbackList& cb, const std::u16string& id) {
         TeamNoteVisibilityChange change;
         change.remote_note_id = id;
         change.new_value = u"off";
         Normal().ModifyVisibility(cb, change);
       },
       "visibility", "off"},
      {"top", "/api/v1/team/common_note/modify_top",
       [](const ResultCallbackList& cb, const std::u16string& id) {
         TeamNoteTopChange change;
         change.remote_note_id = id;
         change.new_value = 77;
         Normal().ModifyTop(cb, change);
       },
       "top_at", "77"},
      {"theme", "/api/v1/team/common_note/modify_theme",
       [](const ResultCallbackList& cb, const std::u16string& id) {
         TeamNoteThemeChange change;
         change.remote_note_id = id;
         // The theme change carries four values at once; the column checked for it is the theme
         // name alone.
         change.new_value = {u"theme9", u"off", 5, u"white"};
         Normal().ModifyTheme(cb, change);
       },
       "theme", "theme9"},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    const std::string select = "SELECT " + op.column + " FROM team_normal_notes";
    // Read before the first attempt of this change, so every failed attempt below can be compared
    // with the same untouched value.
    const std::vector<std::string> before = Rows(select);
    // Emptied here so that the check for an empty log further down speaks for this change alone
    // and not for the requests that made the note or ran the previous change.
    server().ClearRequestLog();
    op.run({Rec("gone")}, u"no-such-note");
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"gone false 便签已经不存在"});
    EXPECT_TRUE(server().RequestLog().empty());

    // The first five codes must give the network text although their envelopes carry another
    // message. OperationFailed and ParseError are the opposite case: the message of the answer
    // reaches the caller unchanged.
    const std::vector<std::pair<std::u16string, std::string>> codes = {
        {u"TimeoutError", kNetwork}, {u"ConnectError", kNetwork},  {u"ResolveHostError", kNetwork},
        {u"404Error", kNetwork},     {u"RequestFailed", kNetwork}, {u"OperationFailed", "权限不足"},
        {u"ParseError", "坏"}};
    for (const auto& [code, text] : codes) {
      server().ClearFaults();
      server().AddFault(Envelope(op.path, code, code == u"ParseError" ? u"坏" : u"权限不足"));
      // Three callbacks for one request: each has to be called once, in the order of the list,
      // with the same text.
      op.run({Rec("a"), Rec("b"), Rec("c")}, note);
      Settle();
      EXPECT_EQ(Take(),
                (std::vector<std::string>{"a false " + text, "b false " + text, "c false " + text}))
          << Text(code);
      EXPECT_EQ(Rows(select), before);
    }
    server().ClearFaults();
    // An empty message is passed on as it is, with no default text put in its place, so the
    // recorded line ends right after the space.
    server().AddFault(Envelope(op.path, u"OperationFailed", u""));
    op.run({Rec("empty")}, note);
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"empty false "});

    // Here the service accepts the change and the local UPDATE fails. The failure has to stay in
    // force until Settle returns, because the write happens only once the answer is handled.
    FailOn("UPDATE", "team_normal_notes");
    op.run({Rec("write")}, note);
    Settle();
    DropFailure();
    EXPECT_EQ(Take(), std::vector<std::string>{"write false 修改失败"});
    EXPECT_EQ(Rows(select), before);

    // The cancel comes between the call and Settle, so the answer arrives for a dropped callback:
    // nothing is reported, and the row is not written either.
    op.run({Rec("late")}, note);
    Normal().CancelWeakCallbacks();
    Settle();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Rows(select), before);

    // An empty callback list is allowed, and the change is still sent and stored. It also shows
    // that the earlier attempts failed for the reasons set up, since the same call now works:
    // top_at, for example, ends at 77.
    op.run({}, note);
    Settle();
    EXPECT_EQ(Rows(select), std::vector<std::string>{op.changed});
  }
}

TEST_F(TeamNotesTest, RefusedContentStaysAsADraftAndRestoringPutsBackTheAcceptedText) {
  MadeTeam(0);
  const std::u16string note = MadeNormalNote();
  // Sends one edit and waits for its answer, so the edits below never overlap and each one finds
  // the row as the previous one left it.
  const auto edit = [&](const std::u16string& text) {
    TeamNormalNoteModifyContentInfo info;
    info.remote_note_id = note;
    info.new_value = {text, 9};
    Normal().ModifyContent({Rec("edit")}, info);
    Settle();
  };
  edit(u"accepted");
  EXPECT_EQ(Take(), std::vector<std::string>{"edit true 操作成功"});
  // A fault answers one request and is then used up, so two refused edits need two of them.
  server().AddFault(
      Envelope("/api/v1/team/common_note/modify_content", u"OperationFailed", u"权限不足"));
  server().AddFault(
      Envelope("/api/v1/team/common_note/modify_content", u"OperationFailed", u"权限不足"));
  edit(u"draft one");
  edit(u"draft two");
  EXPECT_EQ(Take(), (std::vector<std::string>{"edit false 权限不足", "edit false 权限不足"}));
  // The second refusal replaces the body but must leave original_content alone. Were it to save
  // the body again, \"draft one\" would take the place of \"accepted\", and the text the service
  // holds could no longer be restored.
  EXPECT_EQ(Rows("SELECT body, original_content FROM team_normal_notes"),
            std::vector<std::string>{"draft two|accepted"});
  Normal().RestoreOriginalContent({Rec("restore")}, {team_id_, note, 3});
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"restore true 操作成功"});
  // Restoring moves the saved text back into the body and empties original_content, which marks
  // the note as having no draft.
  EXPECT_EQ(Rows("SELECT body, original_content FROM team_normal_notes"),
            std::vector<std::string>{"accepted|"});
  // Without a draft the body stays.
  Normal().RestoreOriginalContent({Rec("again")}, {team_id_, note, 4});
  Settle();
  // original_content is already empty by now, so a restore that copied it regardless would blank
  // the body.
  EXPECT_EQ(Rows("SELECT body FROM team_normal_notes"), std::vector<std::string>{"accepted"});
}

// Another member deleted the note, and its deletion came down here while a
// save was under way: the service refuses the save, no row is left to hold
// it as a draft, and what was typed is in the bin.
TEST_F(TeamNotesTest, ASaveRefusedAfterItsNoteWentHereKeepsTheTextInTheBin) {
  MadeTeam(0);
  const std::u16string note = MadeNormalNote();
  server().AddFault(Envelope("/api/v1/team/common_note/modify_content", u"OperationFailed",
                             u"便签不存在或没有权限"));
  TeamNormalNoteModifyContentInfo info;
  info.team_id = team_id_;
  info.remote_note_id = note;
  info.new_value = {u"typed meanwhile", 9};
  Normal().ModifyContent({Rec("edit")}, info);
  // Runs after the call has found the note and before the answer is handled. Deleted any earlier,
  // the note would be reported as gone from here and nothing would be sent.
  Exec("DELETE FROM team_normal_notes");
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"edit false 便签不存在或没有权限"});
  const std::vector<std::string> binned = Rows("SELECT object_details FROM recycles_v1");
  // An assertion that stops the test, because the next line reads the first element.
  ASSERT_EQ(binned.size(), 1u);
  // The record holds details of the note as well as its text, so the typed words are searched for
  // and not compared as a whole.
  EXPECT_NE(binned[0].find("typed meanwhile"), std::string::npos) << binned[0];
}

TEST_F(TeamNotesTest, DeletesKeepARecycleRecordOnlyWhenAskedAndNeverLoseIt) {
  MadeTeam(0);
  // Deletes one note and waits; the flag alone decides whether a recycle record is written along
  // with the delete.
  const auto remove = [&](const std::u16string& note, bool to_recycle) {
    Normal().DeleteNote({Rec("delete")}, {1, team_id_, note}, to_recycle);
    Settle();
  };
  remove(MadeNormalNote(), false);
  EXPECT_EQ(Take(), std::vector<std::string>{"delete true 操作成功"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM recycles_v1"), std::vector<std::string>{"0"});
  remove(MadeNormalNote(), true);
  EXPECT_EQ(Take(), std::vector<std::string>{"delete true 操作成功"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM recycles_v1"), std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes"), std::vector<std::string>{"0"});

  // The rows cannot go: the record is still kept, the delete reports its failure.
  const std::u16string kept = MadeNormalNote();
  // With the rows undeletable, the record cannot be stored together with their removal and has to
  // be kept by itself. The count therefore goes from 1 to 2 although the caller is told that the
  // delete failed.
  FailOn("DELETE", "team_normal_notes");
  remove(kept, true);
  DropFailure();
  EXPECT_EQ(Take(), std::vector<std::string>{"delete false 删除失败"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM recycles_v1"), std::vector<std::string>{"2"});
}

TEST_F(TeamNotesTest, BatchesOfNinetyNinePairByLocalIdAndReportWhatWasStored) {
  MadeTeam(0);
  TeamNotesOpsParam<TeamNormalNoteImportEntry> param{team_id_, {}};
  for (int n = 0; n < 250; ++n) {
    TeamNormalNoteImportEntry entry;
    // Distinct local ids, \"local0\" to \"local249\", are what the answers are paired by.
    entry.local_note_id = u"local" + nbase::Utf8ToWide(std::to_string(n));
    entry.title = u"t";
    entry.content = u"c";
    entry.pos_width = 300;
    entry.single_show = u"off";
    entry.edge_hide = u"auto";
    entry.fixed = u"off";
    param.entries.push_back(entry);
  }
  server().ClearRequestLog();
  Normal().NotesOpcs({IdsRec("batch")}, param, 0);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"batch true 操作成功 250"});
  int requests = 0;
  for (const auto& r : server().RequestLog()) requests += r.path == "/api/v1/team/common_notes/ops";
  // 250 entries in batches of at most 99 make 99, 99 and 52, hence three requests.
  EXPECT_EQ(requests, 3);
  EXPECT_EQ(Rows("SELECT COUNT(*), MIN(pos_width) FROM team_normal_notes"),
            std::vector<std::string>{"250|300"});

  server().ClearRequestLog();
  // The last argument is the index to start from. 250 equals the number of entries and is a valid
  // end with nothing left to store; 251 lies past it and is an error.
  Normal().NotesOpcs({IdsRec("at end")}, param, 250);
  Normal().NotesOpcs({IdsRec("beyond")}, param, 251);
  Settle();
  // The call made second is answered first: the bad index is refused without waiting for the
  // service, while the other call waits for its one request.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"beyond false 内部错误 0", "at end true 操作成功 0"}));
  EXPECT_EQ(server().RequestLog().size(), 1u);
}

// The look at the team after a move fails: the move stands, and the log
// says what the history here lacks.
TEST_F(TeamNotesTest, AFailedLookAfterTheMoveToPersonalIsLogged) {
  MadeTeam(0);
  TeamNormalNoteModifyToPrivateContent content;
  content.team_id = team_id_;
  content.remote_note_id = MadeNormalNote();
  content.title = u"私";
  content.content = u"body";
  content.single_show = u"off";
  std::vector<std::string> log;
  // The observer writes into a local vector, so it has to be removed again before this test
  // returns.
  nbase::Log::SetObserverForTesting([&log](const std::string& line) { log.push_back(line); });
  Normal().ToPrivate({NoteRec("private")}, content);
  Settle(1);  // the first look answered, the move sent
  // Set only now because the first look uses the same endpoint. Added before the call, the fault
  // would have hit that look and the move would not have been sent.
  server().AddFault(Envelope("/api/v1/team/recent_common_notes", u"OperationFailed", u"不行"));
  Settle();
  nbase::Log::SetObserverForTesting({});
  EXPECT_EQ(Take(), std::vector<std::string>{"private true 操作成功 [id]"});
  const std::vector<std::string> local = Rows("SELECT local_note_id FROM user_normal_notes");
  ASSERT_EQ(local.size(), 1u);
  // Both parts must stand in the same line: the error code with the local id of the new personal
  // note, and the statement that its history was not stored.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
    return line.find("再次查看团队失败（OperationFailed）：" + local[0]) != std::string::npos &&
           line.find("未存入它的历史") != std::string::npos;
  })) << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace zettrapad::test
