// The team common-note download against the stand-in: "all" without local
// teams, "recent" team by team gathered into one write, the local side of a
// stored note kept, repeated ids and failed writes.
#include <algorithm>
#include <string>
#include <vector>

#include "src/module/client/common_note_client.h"
#include "src/module/sync/sync_team_common_note_utils_base.h"
#include "tests/src/module/db/teams/team_test_rows.h"
#include "tests/src/module/sync/sync_team_test_fixture.h"

namespace zettrapad::test {
namespace {

class SyncTeamCommonNoteTest : public SyncTeamTest {
 protected:
  ApiClientForTeamCommonNote& notes() { return ApiClientForTeamCommonNote::GetInstance(); }

  // |count| notes titled "nN" in |team|; their ids.
  std::vector<std::u16string> MakeNotes(const std::u16string& team, int count) {
    PostTeamCommonNotesOpcsRequest batch;
    batch.team_id = team;
    batch.notes.resize(count);
    for (int i = 0; i < count; ++i) {
      batch.notes[i].local_note_id = u"L" + nbase::Utf8ToWide(std::to_string(i));
      batch.notes[i].title = u"n" + nbase::Utf8ToWide(std::to_string(i));
      batch.notes[i].content = u"text";
      // Differs per note: 1000, 1001 and so on.
      batch.notes[i].fold_at = 1000 + i;
    }
    const auto made =
        testing::Call(notes(), &ApiClientForTeamCommonNote::PostTeamCommonNotesOpcs, As(0, batch));
    EXPECT_EQ(made.code, kCodeOperationSuccess);
    std::vector<std::u16string> ids;
    for (const auto& note : made.notes) ids.push_back(note.note_id);
    return ids;
  }
  void StoreTeam(const std::u16string& id) {
    ASSERT_EQ(StoreTeamRow(db.db().handle(), MakeTeam(id, u"team_creater", 1)), SQLITE_DONE);
  }
  int64_t SyncAt(const std::u16string& team) {
    // Reads as 0 when no time is stored for the team; the read itself must still succeed.
    int64_t at = 0;
    EXPECT_TRUE(db.GetTeamNoteSyncAt(team, u"normal_note", &at));
    return at;
  }
  std::string Note(const std::u16string& id, const std::string& columns) {
    // The columns text is an SQL expression giving one value, so callers join several columns with
    // '|'. A missing row gives an empty string.
    auto rows = Raw("SELECT " + columns + " FROM team_normal_notes WHERE remote_note_id='" +
                    nbase::WideToUtf8(id) + "'");
    return rows.empty() ? "" : rows[0];
  }
  // Serves requests until the download reports; the keys requested.
  Keys RunDownload(const std::u16string& team_id) {
    // The qualified name selects the common-note base of the manager.
    manager->SyncTeamCommonNoteUtilsBase::DownloadTeamKind(Recorder(), params, team_id);
    // Bounded to ten rounds so that a download that never reports fails the test instead of
    // hanging it. It also stops at once if reports still holds an earlier result.
    for (int i = 0; i < 10 && reports.empty(); ++i) Serve();
    return asked;
  }
};

// The stand-in lists one team at a time, so the "all" chain gets its pages by hand.
TEST_F(SyncTeamCommonNoteTest, WithoutLocalTeamsOneAllChainPagesByCursor) {
  using Kind = TeamCommonNoteKind;
  manager->SyncTeamCommonNoteUtilsBase::DownloadTeamKind(Recorder(), params, u"");
  EXPECT_EQ(manager->DownloadKeys(true), Keys{u"all_team_common_notes_u1"});
  // Builds a request with its answer. An id starting with a belongs to team A, any other to B, and
  // update_at is 100 plus the id's length: 102 for a1 and b1, 103 for a22. The ids must not be
  // empty, since the last one names the next cursor.
  auto page = [](const std::u16string& cursor, std::vector<const char16_t*> ids,
                 const std::u16string& more) {
    std::pair<Kind::AllRequest, Kind::AllResponse> p;
    p.first.cursor = cursor;
    p.second.code = u"OperationSuccess";
    p.second.more = more;
    p.second.next_cursor = u"after-" + std::u16string(ids.back());
    for (const char16_t* id : ids) {
      Kind::AllWire note;
      note.note_id = id;
      note.team_id = id[0] == u'a' ? u"A" : u"B";
      note.content = u"text";
      note.fold_at = 77;
      note.update_at = 100 + note.note_id.size();
      p.second.notes.push_back(note);
    }
    return p;
  };
  const auto first = page(u"", {u"a1", u"b1"}, u"on");
  // Without this the first request would still be listed and could not be told from the one for
  // the next page.
  manager->PopFinishedDownload();  // as the loop would, once asked
  manager->SyncTeamCommonNoteUtilsBase::HandleAllPage(first.first, first.second, Recorder(),
                                                      params);
  EXPECT_EQ(manager->DownloadKeys(true), Keys{u"all_team_common_notes_u1"}) << "the next page";
  // With more set to on, the page is held in memory; rows appear once the page with off arrives.
  EXPECT_EQ(Count("team_normal_notes"), "0");
  // Its cursor is the next_cursor that the first page gave, built from that page's last id.
  const auto last = page(u"after-b1", {u"a22"}, u"off");
  manager->SyncTeamCommonNoteUtilsBase::HandleAllPage(last.first, last.second, Recorder(), params);
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports[0].ok);
  // Two notes from the first page and one from the last, in a single report.
  EXPECT_EQ(reports[0].data.notes.size(), 3u);
  // The wire notes set no size or window options, so these are the values a new row starts with;
  // local_sort comes from fold_at, 77.
  EXPECT_EQ(Raw("SELECT remote_note_id || '|' || team_id || '|' || body || '|' || pos_width || "
                "'|' || pos_height || '|' || edge_hide || '|' || fixed || '|' || single_show || "
                "'|' || local_sort FROM team_normal_notes ORDER BY 1"),
            (std::vector<std::string>{"a1|A|text|470|540|auto|off|off|77",
                                      "a22|A|text|470|540|auto|off|off|77",
                                      "b1|B|text|470|540|auto|off|off|77"}));
  // Each team gets the highest update_at of its own notes: A has 102 and 103, B has just 102.
  EXPECT_EQ(SyncAt(u"A"), 103);
  EXPECT_EQ(SyncAt(u"B"), 102);
}

TEST_F(SyncTeamCommonNoteTest, RecentTeamsAreGatheredAndWrittenOnceAfterTheLastPage) {
  const std::u16string big = ServiceTeam(0, u"big");
  const std::u16string one = ServiceTeam(0, u"one");
  const std::u16string none = ServiceTeam(0, u"none");
  MakeNotes(big, 101);  // two pages of the service's hundred
  MakeNotes(one, 1);
  for (const auto& team : {big, one, none}) StoreTeam(team);
  // A time other than 0, so that a kept time can be told from one never stored.
  ASSERT_TRUE(db.SetTeamNoteSyncAt(none, u"normal_note", 5));

  manager->SyncTeamCommonNoteUtilsBase::DownloadTeamKind(Recorder(), params, u"");
  manager->StartUploadLoop();
  // Four requests are due: two for big and one each for the other teams. The first three must
  // leave the table empty, and the fourth, for the team without notes, triggers the write.
  for (int i = 0; i < 3; ++i) {
    Serve();
    EXPECT_EQ(Count("team_normal_notes"), "0") << "nothing before the last page";
  }
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports[0].ok);
  EXPECT_EQ(asked, (Keys{u"recent_team_common_notes_" + big, u"recent_team_common_notes_" + big,
                         u"recent_team_common_notes_" + one, u"recent_team_common_notes_" + none}));
  EXPECT_EQ(Count("team_normal_notes"), "102");
  EXPECT_EQ(reports[0].data.notes.size(), 102u);
  // Taken from the newest stored note, so the next request starts right after it.
  const int64_t big_at = SyncAt(big);
  EXPECT_EQ(std::to_string(big_at),
            Raw("SELECT max(update_at) FROM team_normal_notes WHERE team_id='" +
                nbase::WideToUtf8(big) + "'")[0]);
  EXPECT_GT(SyncAt(one), 0);
  EXPECT_EQ(SyncAt(none), 5) << "a team without changes keeps its time";

  // Asked again from the stored time plus one: nothing new, nothing moves.
  reports.clear();
  asked.clear();
  // Naming a team limits the download to it; the empty id used above went through every stored
  // team.
  manager->SyncTeamCommonNoteUtilsBase::DownloadTeamKind(Recorder(), params, big);
  for (int i = 0; i < 3 && reports.empty(); ++i) Serve();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].data.notes.empty());
  EXPECT_EQ(SyncAt(big), big_at);
}

TEST_F(SyncTeamCommonNoteTest, AStoredNoteKeepsItsLocalSide) {
  const std::u16string team = ServiceTeam(0, u"T");
  StoreTeam(team);
  const auto ids = MakeNotes(team, 2);
  RunDownload(team);
  // The first note gets values the service did not send, which a plain overwrite of the row would
  // lose.
  Exec(
      "UPDATE team_normal_notes SET pos_width=600, local_sort=42, delete_at=7, "
      "single_show='on' WHERE remote_note_id='" +
      nbase::WideToUtf8(ids[0]) + "'");
  // The second note gets a non-empty original_content, which marks its body as edited here since
  // the last download.
  Exec(
      "UPDATE team_normal_notes SET body='local edit', original_content='before' "
      "WHERE remote_note_id='" +
      nbase::WideToUtf8(ids[1]) + "'");
  const std::u16string service_text = testing::ContentWithImages({});
  for (const auto& id : ids) {
    PostTeamCommonNoteModifyContentRequest change;
    change.team_id = team;
    change.note_id = id;
    change.content = service_text;
    ASSERT_EQ(testing::Call(notes(), &ApiClientForTeamCommonNote::PostTeamCommonNoteModifyContent,
                            As(0, change))
                  .code,
              kCodeOperationSuccess);
  }
  // RunDownload would otherwise see the first report and return without serving the new request.
  reports.clear();
  RunDownload(team);
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports[0].ok);
  std::vector<std::u16string> changed;
  for (const NoteIdInfoExType& note : reports[0].data.notes) {
    changed.push_back(note.note.remote_note_id);
  }
  // Looks each id up, so the order of the reported notes does not matter.
  for (const auto& id : ids) {
    EXPECT_NE(std::find(changed.begin(), changed.end(), id), changed.end());
  }
  // No local edit here: the service text replaces the body, original_content stays empty and the
  // local columns keep their values, delete_at included.
  EXPECT_EQ(Note(ids[0],
                 "body || '|' || pos_width || '|' || local_sort || '|' || delete_at || "
                 "'|' || single_show || '|' || original_content"),
            nbase::WideToUtf8(service_text) + "|600|42|7|on|");
  // The edited body survives, and the service text goes to original_content with the time it was
  // saved.
  EXPECT_EQ(Note(ids[1],
                 "body || '|' || original_content || '|' || "
                 "(original_content_save_at > 0)"),
            "local edit|" + nbase::WideToUtf8(service_text) + "|1");
}

TEST_F(SyncTeamCommonNoteTest, AFailedWriteLeavesTheNotesAndTheTimes) {
  const std::u16string team = ServiceTeam(0, u"T");
  StoreTeam(team);
  MakeNotes(team, 2);
  FailOn("INSERT", "team_normal_notes");
  RunDownload(team);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].ok);
  EXPECT_EQ(Count("team_normal_notes"), "0");
  // Had the time moved without the rows, the next download would start after these notes and never
  // fetch them.
  EXPECT_EQ(SyncAt(team), 0);
  EXPECT_EQ(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  EXPECT_NE(AllLines().find("同步团队普通便签数据：读写数据出现错误"), std::string::npos);
}

TEST_F(SyncTeamCommonNoteTest, ARepeatedIdIsWrittenOnceWithItsLatestChange) {
  // Makes the record as a download would; a nonzero delete_at marks the note as deleted.
  auto note = [](const char16_t* id, const char16_t* title, int64_t update_at,
                 int64_t delete_at = 0) {
    TeamCommonNoteKind::RecentWire n;
    n.note_id = id;
    n.team_id = u"t";
    n.title = title;
    n.update_at = update_at;
    n.delete_at = delete_at;
    return TeamCommonNoteKind::FromApi(n, delete_at);
  };
  ASSERT_TRUE(db.SetTeamNoteSyncAt(u"t", u"normal_note", 50));
  // Of a's changes at 10, 20 and 15 the one at 20 wins, though it is not the last in the list. The
  // two for c are equal at 30, so the later entry wins. The deleted b leaves no row.
  auto outcome = manager->SyncTeamCommonNoteUtilsBase::Apply(
      {note(u"a", u"first", 10), note(u"b", u"gone", 5, 9), note(u"a", u"later", 20),
       note(u"c", u"tie 1", 30), note(u"c", u"tie 2", 30), note(u"a", u"older", 15)});
  ASSERT_EQ(outcome.kind, SyncUtilsBase::PageOutcome::kDone);
  EXPECT_EQ(Raw("SELECT remote_note_id || ':' || title FROM team_normal_notes ORDER BY 1"),
            (std::vector<std::string>{"a:later", "c:tie 2"}));
  // Six records, but three distinct ids.
  EXPECT_EQ(outcome.data.notes.size(), 3u) << "a deleted record is reported too";
  // The newest change in the batch is 30, below the stored 50.
  EXPECT_EQ(SyncAt(u"t"), 50) << "times only rise";
}

}  // namespace
}  // namespace zettrapad::test
