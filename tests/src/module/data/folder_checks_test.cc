#include "src/module/data/limit_data/folder_checks.h"

#include <gtest/gtest.h>

#include "tests/src/module/data/limit_test_fixture.h"

namespace zettrapad::test {
namespace {

const std::string kCap = "文件夹数量已达到300个,如需要创建更多的文件夹,可联系客服";
const std::string kMemberPrompt = "no | privilege @monitor team_manager team_member tu";

class FolderChecksTest : public LimitTest {
 protected:
  void SetUp() override {
    LimitTest::SetUp();
    saved_limit_ = GetFolderLimit();
    SetFolderLimit(300);
    StoreTeamWithRole(u"tm", u"team_manager");
    StoreTeamWithRole(u"tu", u"team_member");
  }
  void TearDown() override {
    SetFolderLimit(saved_limit_);
    LimitTest::TearDown();
  }

  static void StoreUserFolders(int count) {
    StoreUserFolder(u"seed");
    CloneRow("user_folders", "local_folder_id", "seed", "uf", count);
  }
  static void StoreTeamFolders(int count) {
    StoreTeamFolder(u"tm", u"seed");
    CloneRow("team_folders", "remote_folder_id", "seed", "tf", count);
  }
  static FolderIdInfoType UserFolder(const std::u16string& id) {
    FolderIdInfoType folder;
    MakeUserFolderIdInfo(id, &folder);
    return folder;
  }
  static FolderIdInfoType TeamFolder(const std::u16string& team, const std::u16string& id) {
    FolderIdInfoType folder;
    MakeTeamFolderIdInfo(team, id, &folder);
    return folder;
  }
  static LimitData::FolderOperationInfo AddIn(const CollectionIdInfoType& collection) {
    LimitData::FolderOperationInfo info;
    MakeCollectionFolderOperation(&info, collection);
    return info;
  }
  static LimitData::FolderOperationInfo On(int32_t kind, const FolderIdInfoType& folder) {
    LimitData::FolderOperationInfo info;
    MakeFolderOperation(&info, kind, folder);
    return info;
  }
  static CollectionIdInfoType Collection(const FolderIdInfoType& folder) {
    CollectionIdInfoType collection;
    FolderIdToCollectionId(folder, &collection);
    return collection;
  }

  std::string Run(const LimitData::FolderOperationInfo& info) {
    std::string line = LimitData::CheckFolderOperation(info, Loud()) ? "yes" : "no";
    for (const std::string& text : Reported()) line += " | " + text;
    return line;
  }
  std::string Run(int32_t kind, const CollectionIdInfoType& collection) {
    CollectionOprInfoType info;
    MakeCollectionOprInfo(&info, kind, collection);
    std::string line = LimitData::CheckCollectionFolderOperation(info, Loud()) ? "yes" : "no";
    for (const std::string& text : Reported()) line += " | " + text;
    return line;
  }

  int64_t saved_limit_ = 0;
};

TEST_F(FolderChecksTest, AnAccountHoldsAtMostItsFolderCap) {
  CollectionIdInfoType personal;
  MakeAllNotesCollectionId(&personal);
  StoreUserFolders(299);
  EXPECT_EQ(Run(AddIn(personal)), "yes") << "299 + 1";
  StoreUserFolder(u"300th");
  EXPECT_EQ(Run(AddIn(personal)), "no | " + kCap);
  EXPECT_FALSE(LimitData::CanDoFolderOperation(AddIn(personal)));

  Exec("DELETE FROM user_folders WHERE local_folder_id IN ('300th', 'uf1')");
  StoreTeamFolders(2);
  EXPECT_EQ(Run(AddIn(personal)), "no | " + kCap) << "298 + 2 team folders + 1";
  SetGuest(true);
  EXPECT_EQ(Run(AddIn(personal)), "yes") << "logged out, team folders do not count";
  SetGuest(false);
  Exec("UPDATE team_folders SET delete_at=1");
  EXPECT_EQ(Run(AddIn(personal)), "yes") << "deleted folders do not count";
  BreakTable("user_folders");
  EXPECT_EQ(Run(AddIn(personal)), "yes") << "an unreadable count adds nothing";
}

TEST_F(FolderChecksTest, SubFoldersGoWhereTheyMay) {
  StoreUserFolder(u"f");
  CollectionIdInfoType private_node, team_node, team_default, personal_default;
  private_node.is_private_node = true;
  MakeTeamCollectionId(u"tu", &team_node);
  team_default = Collection(TeamFolder(u"tm", u""));
  personal_default = Collection(UserFolder(u""));
  const std::string refused = "no | 此文件夹为默认文件夹，不可添加子文件夹";
  EXPECT_EQ(Run(AddIn(private_node)), "no | 内部错误");
  EXPECT_EQ(Run(AddIn(personal_default)), refused);
  EXPECT_EQ(Run(AddIn(team_default)), refused);
  EXPECT_EQ(Run(AddIn(team_node)), kMemberPrompt);
  EXPECT_EQ(Run(AddIn(Collection(TeamFolder(u"tm", u"x")))), "yes");
  EXPECT_EQ(Run(AddIn(Collection(UserFolder(u"f")))), "yes");
}

TEST_F(FolderChecksTest, DefaultFoldersStayAndTeamFoldersFollowRights) {
  StoreUserFolder(u"top");
  StoreUserFolder(u"sub", u"top");
  StoreTeamFolder(u"tu", u"team-top");
  StoreTeamFolder(u"tu", u"team-sub", u"team-top");
  auto move = [](const FolderIdInfoType& folder, bool has_target) {
    LimitData::FolderOperationInfo info;
    MakeFolderFolderOperation(&info, folder, has_target);
    return info;
  };
  const struct {
    const char* name;
    LimitData::FolderOperationInfo info;
    std::string outcome;
  } cases[] = {
      {"delete the default", On(kFolderOprDelete, UserFolder(u"")),
       "no | 此文件夹为默认文件夹，不可删除文件夹"},
      {"dissolve the team default", On(kFolderOprDisband, TeamFolder(u"tm", u"")),
       "no | 此文件夹为默认文件夹，不可解散文件夹"},
      {"rename a personal folder", On(kFolderOprRename, UserFolder(u"anything")), "yes"},
      {"rename as member", On(kFolderOprRename, TeamFolder(u"tu", u"team-top")), kMemberPrompt},
      {"delete as member", On(kFolderOprDelete, TeamFolder(u"tu", u"team-top")), kMemberPrompt},
      {"dissolve as manager", On(kFolderOprDisband, TeamFolder(u"tm", u"x")), "yes"},
      {"move a top folder", move(UserFolder(u"top"), true), "no | 内部错误"},
      {"move without a target", move(UserFolder(u"sub"), false),
       "no | 该文件夹没有可移动到的父文件夹"},
      {"move a sub-folder", move(UserFolder(u"sub"), true), "yes"},
      {"move a missing folder", move(UserFolder(u"gone"), true), "no | 获取数据失败"},
      {"move as member", move(TeamFolder(u"tu", u"team-sub"), true), kMemberPrompt},
      {"export a member's folder", On(kFolderOprExport, TeamFolder(u"tu", u"team-top")),
       kMemberPrompt},
      {"import into a personal folder", On(kFolderOprImport, UserFolder(u"top")), "yes"},
      {"unknown kind", On(7, UserFolder(u"top")), "no | 内部错误"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.info), c.outcome) << c.name;
}

TEST_F(FolderChecksTest, ImportAndExportOfCollections) {
  CollectionIdInfoType personal, team_node, team_default;
  MakeAllNotesCollectionId(&personal);
  MakeTeamCollectionId(u"tu", &team_node);
  team_default = Collection(TeamFolder(u"tu", u""));
  EXPECT_EQ(Run(kCollectionOprExport, personal), "yes");
  EXPECT_EQ(Run(kCollectionOprImport, team_node), kMemberPrompt);
  EXPECT_EQ(Run(kCollectionOprExport, team_default), kMemberPrompt);
  EXPECT_EQ(Run(kCollectionOprExport, Collection(TeamFolder(u"tm", u"x"))), "yes");
  EXPECT_EQ(Run(2, personal), "no | 内部错误");
  SetGuest(true);
  EXPECT_EQ(Run(kCollectionOprExport, personal), "no | login @monitor 导出，需登录状态才可用");
  EXPECT_EQ(Run(kCollectionOprImport, personal), "no | login @monitor 导入，需登录状态才可用");
  CollectionOprInfoType info;
  MakeCollectionOprInfo(&info, kCollectionOprImport, personal);
  EXPECT_FALSE(LimitData::CanDoCollectionFolderOperation(info));
  EXPECT_EQ(Reported(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zettrapad::test
