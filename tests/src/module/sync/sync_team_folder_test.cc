// The team folder download: one team's folders against the stand-in, every
// team's by hand (the stand-in lists one team at a time), and what a local
// folder keeps.
#include <string>
#include <vector>

#include "src/module/client/folder_client.h"
#include "tests/src/module/sync/sync_team_test_fixture.h"

namespace zettrapad::test {
namespace {

// Runs the team folder download and reads back what it leaves in team_folders. Service folders are
// made through the real client, and local rows are put straight into the database. A test then
// starts the download, lets Serve answer it or passes a page in by hand, and compares the recorded
// reports with the table.
class SyncTeamFolderTest : public SyncTeamTest {
 protected:
  std::u16string MakeFolder(const std::u16string& team, const std::u16string& name,
                            int64_t fold_at) {
    // Account 0 makes the folder, and the id the service gives it is returned so a local row can
    // be stored under that id. A failure is only an EXPECT because gtest's ASSERT macros need a
    // void function.
    PostTeamFolderCreateRequest create;
    create.team_id = team;
    create.folder_name = name;
    create.fold_at = fold_at;
    const auto made = testing::Call(ApiClientForTeamFolder::GetInstance(),
                                    &ApiClientForTeamFolder::PostTeamFolderCreate, As(0, create));
    EXPECT_EQ(made.code, kCodeOperationSuccess);
    return made.folder.folder_id;
  }
  static TeamFolderRecord Local(const std::u16string& team, const std::u16string& id,
                                const std::u16string& expand, int64_t delete_at) {
    // The name is "old" in every local row, so a row that still shows it after a download was not
    // overwritten.
    TeamFolderRecord row;
    row.team_id = team;
    row.remote_folder_id = id;
    row.folder_name = u"old";
    row.expand_onoff = expand;
    row.delete_at = delete_at;
    return row;
  }
  std::vector<std::string> Rows() {
    // Sorted by name, not by fold order, so f-deleted (fold 2) comes before f-folded (fold 1) in
    // the expected lists.
    return Raw(
        "SELECT team_id || '|' || folder_name || '|' || expand_onoff || '|' || delete_at "
        "FROM team_folders ORDER BY folder_name");
  }
};

TEST_F(SyncTeamFolderTest, OneTeamsFoldersReplaceOnlyThatTeamsRowsAndKeepTheLocalSide) {
  const std::u16string team = ServiceTeam(0, u"T");
  const std::u16string folded = MakeFolder(team, u"f-folded", 1);
  const std::u16string deleted = MakeFolder(team, u"f-deleted", 2);
  MakeFolder(team, u"f-new", 3);
  // This call also seeds: the rows passed in become the team's rows. Two match service folders and
  // "gone" matches none.
  ASSERT_TRUE(db.DeleteTeamFoldersOfTeam(
      team, {Local(team, folded, u"off", 0), Local(team, deleted, u"on", 9),
             Local(team, u"gone", u"on", 0)}));
  ASSERT_TRUE(db.DeleteTeamFoldersOfTeam(u"other", {Local(u"other", u"x", u"on", 0)}));

  manager->DownloadTeamFolders(Recorder(), params, team);
  // The key is checked before Serve, while the download is still waiting for its answer.
  EXPECT_EQ(manager->DownloadKeys(true), Keys{u"team_folders_" + team});
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_TRUE(reports[0].ok);
  ASSERT_EQ(reports[0].data.folders.size(), 3u);
  EXPECT_EQ(reports[0].data.folders[0].remote_folder_id, folded) << "in fold order";
  const std::string t = nbase::WideToUtf8(team);
  // Names come from the service, while folding and delete mark stay local: f-folded keeps off and
  // 0, f-deleted keeps on and 9. The new folder starts at on and 0, "gone" is removed, and the
  // other team's row is untouched.
  EXPECT_EQ(Rows(), (std::vector<std::string>{t + "|f-deleted|on|9", t + "|f-folded|off|0",
                                              t + "|f-new|on|0", "other|old|on|0"}));
}

TEST_F(SyncTeamFolderTest, EveryTeamsDownloadReplacesTheWholeTable) {
  ASSERT_TRUE(db.DeleteTeamFoldersOfTeam(u"other", {Local(u"other", u"x", u"on", 0)}));
  // An empty team id asks for every team, and the key then ends in the account's id.
  manager->DownloadTeamFolders(Recorder(), params, u"");
  EXPECT_EQ(manager->DownloadKeys(true), Keys{u"team_folders_u1"});
  GetTeamFoldersResponse answer;
  answer.code = u"OperationSuccess";
  answer.folders.resize(1);
  answer.folders[0].team_id = u"A";
  answer.folders[0].folder_id = u"fa";
  answer.folders[0].folder_name = u"a";
  manager->PopFinishedDownload();
  manager->HandleTeamFoldersPage({}, answer, Recorder(), params);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].ok);
  // The row of team "other" is gone although the answer never mentions that team.
  EXPECT_EQ(Rows(), std::vector<std::string>{"A|a|on|0"});

  answer.folders.clear();
  manager->HandleTeamFoldersPage({}, answer, Recorder(), params);
  EXPECT_TRUE(Rows().empty()) << "no folder at all empties the table";
}

TEST_F(SyncTeamFolderTest, AFailedWriteKeepsTheFolders) {
  const std::u16string team = ServiceTeam(0, u"T");
  MakeFolder(team, u"f", 1);
  ASSERT_TRUE(db.DeleteTeamFoldersOfTeam(team, {Local(team, u"kept", u"on", 0)}));
  FailOn("INSERT", "team_folders");
  manager->DownloadTeamFolders(Recorder(), params, team);
  Serve();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].ok);
  // The old row survives the failed insert, so its removal must not take effect without the new
  // rows.
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_NE(AllLines().find("同步团队数据：插入数据出现错误"), std::string::npos);
}

}  // namespace
}  // namespace zettrapad::test
