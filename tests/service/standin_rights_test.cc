// The stand-in refuses what the program's team rights table refuses: each
// request signed by a plain member (or a manager, for what only the creator
// may do) is answered "OperationFailed" with the service's words and changes
// nothing; the same request of a role that may make it goes through, so the
// refusals are not those of a malformed request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "service/endpoints/note_store.h"
#include "service/standin_server.h"
#include "src/module/client/account_clients.h"
#include "src/module/client/api_client.h"
#include "src/module/client/common_note_client.h"
#include "src/module/client/folder_client.h"
#include "src/module/client/item_clients.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/client/account_test_support.h"

namespace zettrapad {
namespace {

// These are indexes into the seeded sessions. The service's own ids count from one, so 0, 1 and 2
// are "u1", "u2" and "u3" in the SQL and in the server's controls below.
constexpr int kCreator = 0;
constexpr int kManager = 1;
constexpr int kMember = 2;
// The service words its refusals in two ways, and the tests compare them exactly: this one answers
// a plain member, the next answers a manager who tries what only the creator may do.
constexpr char16_t kNoRight[] = u"权限不足";
constexpr char16_t kNoTeamRight[] = u"没有权限";

// The part that the differently typed responses share, so that requests to several clients can sit
// in one table of cases.
struct Answer {
  std::u16string code;
  std::u16string msg;
};

template <class Response>
Answer AnswerOf(const Response& response) {
  return {response.code, response.msg};
}

// Sets up one team with a creator, a manager and a plain member, and the notes and folders they
// act on. The helpers take the acting user as a parameter, so a refused and an allowed request can
// be the same but for who signs it.
class StandInRightsTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    SeedUsers(3);
    PostTeamCreateRequest create;
    create.team_name = u"Alpha";
    create.default_team_role = u"team_member";
    const auto made = testing::Call(ApiClientForTeam::GetInstance(),
                                    &ApiClientForTeam::PostTeamCreate, As(kCreator, create));
    ASSERT_EQ(made.code, u"OperationSuccess");
    team_ = made.team.team_id;
    // The two users join through the server's control with the code the team was created with, not
    // through a signed request.
    for (const char* user : {"u2", "u3"}) {
      ASSERT_TRUE(server().JoinTeam(user, nbase::WideToUtf8(made.team.team_code)));
    }
    // The role is written straight into the table. The condition names only the user, which is
    // enough while there is a single team; with a second one it would raise u2 there too.
    Exec("UPDATE crews SET team_role='team_manager' WHERE user_id='u2'");
    // A team note, a top folder with a sub-folder, and a personal note of the member's.
    PostTeamCommonNoteCreateRequest note;
    note.team_id = team_;
    note.note.title = u"team note";
    const auto created =
        testing::Call(ApiClientForTeamCommonNote::GetInstance(),
                      &ApiClientForTeamCommonNote::PostTeamCommonNoteCreate, As(kCreator, note));
    ASSERT_EQ(created.code, u"OperationSuccess");
    team_note_ = created.note.note_id;
    // The two folders use up the permitted depth: top_ is the first level and sub_ the second, so
    // a folder made under sub_ would be the third and must be refused.
    top_ = Folder(kCreator, u"");
    sub_ = Folder(kCreator, top_);
    ASSERT_FALSE(sub_.empty());
    PostUserCommonNoteCreateRequest own;
    own.note.title = u"mine";
    const auto mine =
        testing::Call(ApiClientForUserCommonNote::GetInstance(),
                      &ApiClientForUserCommonNote::PostUserCommonNoteCreate, As(kMember, own));
    ASSERT_EQ(mine.code, u"OperationSuccess");
    own_note_ = mine.note.note_id;
  }

  void Exec(const std::string& sql) {
    // Takes the state's lock itself and holds it until the statement is done, because the server
    // works on the same state. Callers here do not hold the lock already.
    auto lock = server().state().Lock();
    server().state().Exec(sql);
  }
  std::string Count(const std::string& sql) {
    std::vector<standin::SqlRow> rows;
    auto lock = server().state().Lock();
    server().state().Select(sql, {}, &rows);
    // Gives the first cell of the first row as text, so it serves for ids and roles as well as
    // counts. No rows gives an empty string, which a caller can tell from a count of "0".
    return rows.empty() ? "" : rows[0][0];
  }
  // What the service holds: notes, folders, shares, the team's settings and roles.
  std::string Holdings() {
    // Joins everything a refused request might alter into one string, so a single comparison shows
    // any change. Only rows with delete_at=0 are counted for notes and folders, so marking one
    // deleted shows too. The roles are read in user order to keep the string stable between calls.
    return Count("SELECT COUNT(*) FROM notes WHERE delete_at=0") + "/" +
           Count("SELECT COUNT(*) FROM folders WHERE delete_at=0") + "/" +
           Count("SELECT COUNT(*) FROM shares") + "/" +
           Count("SELECT team_name || team_code || default_team_role FROM teams") + "/" +
           Count(
               "SELECT group_concat(team_role) FROM (SELECT team_role FROM crews ORDER BY "
               "user_id)");
  }

  // |request| signed by |user| through |method| of |client|: its answer.
  template <class Client, class Method, class Request>
  Answer Send(Client& client, Method method, int user, Request request) {
    // The user's session is put on the request here, so the helpers below fill in only what is
    // being asked for.
    return AnswerOf(testing::Call(client, method, As(user, std::move(request))));
  }

  // A team folder under |parent| made by |user|; its id, or empty.
  std::u16string Folder(int user, const std::u16string& parent) {
    return FolderAnswer(user, parent).second;
  }
  // Gives both the answer, which the table of cases compares, and the new folder's id, which SetUp
  // needs for nesting. An empty parent asks for a folder at the top level.
  std::pair<Answer, std::u16string> FolderAnswer(int user, const std::u16string& parent) {
    PostTeamFolderCreateRequest create;
    create.team_id = team_;
    create.parent_folder_id = parent;
    create.folder_name = u"F";
    const auto made =
        testing::Call(ApiClientForTeamFolder::GetInstance(),
                      &ApiClientForTeamFolder::PostTeamFolderCreate, As(user, create));
    return {AnswerOf(made), made.folder.folder_id};
  }
  // The copy is described by its title rather than by a source note, so it needs nothing seeded
  // and can be sent again by another user.
  Answer CopyIntoTeam(int user) {
    PostUserCommonNoteCopyToTeamRequest copy;
    copy.team_id = team_;
    copy.note.title = u"copied";
    return Send(ApiClientForUserCommonNote::GetInstance(),
                &ApiClientForUserCommonNote::PostUserCommonNoteCopyToTeam, user, copy);
  }
  // Goes through the team's note client where CopyIntoTeam goes through the user's, so this
  // endpoint has its rights checked separately.
  Answer CopyTeamNoteWithin(int user) {
    PostTeamCommonNoteCopyToTeamRequest copy;
    copy.team_id = team_;
    copy.note.title = u"copied again";
    return Send(ApiClientForTeamCommonNote::GetInstance(),
                &ApiClientForTeamCommonNote::PostTeamCommonNoteCopyToTeam, user, copy);
  }
  Answer CopyTodoIntoTeam(int user) {
    PostUserTodoNoteCopyToTeamRequest copy;
    copy.team_id = team_;
    copy.note.title = u"copied list";
    return Send(ApiClientForUserTodoNote::GetInstance(),
                &ApiClientForUserTodoNote::PostUserTodoNoteCopyToTeam, user, copy);
  }
  // Sends a batch of one folder, named by an id the caller chose, so the batch endpoint is checked
  // apart from the one that makes a single folder.
  Answer ImportFolders(int user) {
    PostTeamFoldersOpcsRequest batch;
    batch.team_id = team_;
    APIRequestCreateTeamFolderWithLocalId folder;
    folder.folder_name = u"imported";
    folder.local_folder_id = u"l1";
    batch.folders.push_back(folder);
    return Send(ApiClientForTeamFolder::GetInstance(), &ApiClientForTeamFolder::PostTeamFoldersOpcs,
                user, batch);
  }
  // The note is a parameter so that a case can name one the team does not hold. The manager has
  // the right to share, so that refusal comes from the note and not from the role.
  Answer ShareTeamNote(int user, const std::u16string& note_id) {
    PostTeamShareNoteRequest share;
    share.team_id = team_;
    share.note_id = note_id;
    share.note_type = u"common_note";
    share.share_type = u"public";
    share.validity_type = u"permanent";
    return Send(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamShareNote, user, share);
  }
  // Names no team, so what decides is whose note it is: the member who made own_note_ may share
  // it, and even the team's creator may not.
  Answer ShareOwnNote(int user, const std::u16string& note_id) {
    PostUserShareNoteRequest share;
    share.note_id = note_id;
    share.note_type = u"common_note";
    share.share_type = u"public";
    share.validity_type = u"permanent";
    return Send(ApiClientForUser::GetInstance(), &ApiClientForUser::PostUserShareNote, user, share);
  }
  // A success would remove the note that other cases use, and the table calls this only for the
  // member, who must be refused.
  Answer DeleteTeamNote(int user) {
    PostTeamCommonNoteDeleteRequest remove;
    remove.team_id = team_;
    remove.note_id = team_note_;
    return Send(ApiClientForTeamCommonNote::GetInstance(),
                &ApiClientForTeamCommonNote::PostTeamCommonNoteDelete, user, remove);
  }
  // The new name differs from the "Alpha" set in SetUp, so a rename that went through in spite of
  // a refusal would show in Holdings().
  Answer Rename(int user) {
    PostTeamModifyNameRequest rename;
    rename.team_id = team_;
    rename.team_name = u"Beta";
    return Send(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamModifyName, user,
                rename);
  }
  Answer ResetCode(int user) {
    PostTeamResetCodeRequest reset;
    reset.team_id = team_;
    return Send(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamResetCode, user, reset);
  }
  // Asks for a role other than the seeded team_member, since setting the same value again would
  // leave Holdings() unchanged and hide a wrongly applied request.
  Answer DefaultRole(int user) {
    PostTeamModifyDefaultTeamRoleRequest role;
    role.team_id = team_;
    role.default_team_role = u"team_manager";
    return Send(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamModifyDefaultTeamRole,
                user, role);
  }
  // Returns only the count from the answer and does not look at its code, so a zero means
  // something only after a nonzero count for the same user.
  int64_t SharesListed(int user) {
    GetSharesListRequest list;
    list.limit = 10;
    return testing::Call(ApiClientForUser::GetInstance(), &ApiClientForUser::GetSharesList,
                         As(user, list))
        .count;
  }

  std::u16string team_;
  std::u16string team_note_;
  std::u16string own_note_;
  std::u16string top_;
  std::u16string sub_;
};

TEST_F(StandInRightsTest, WhatTheRightsTableRefusesIsRefusedAndChangesNothing) {
  // The cases run in order on one fixture, and whatever an allowed request does stays in place for
  // the cases after it. A new case must not depend on the team's name, join code or default role
  // being as SetUp left them.
  const struct {
    const char* what;
    std::function<Answer()> refused;
    // Left null where no counterpart is tried; the loop then checks the refusal alone.
    std::function<Answer()> allowed;
    std::u16string msg;
  } cases[] = {
      {"a member copies a personal note into the team", [&] { return CopyIntoTeam(kMember); },
       [&] { return CopyIntoTeam(kManager); }, kNoRight},
      {"a member copies a team note within the team", [&] { return CopyTeamNoteWithin(kMember); },
       [&] { return CopyTeamNoteWithin(kManager); }, kNoRight},
      {"a member copies a to-do note into the team", [&] { return CopyTodoIntoTeam(kMember); },
       [&] { return CopyTodoIntoTeam(kCreator); }, kNoRight},
      {"a member makes a team folder", [&] { return FolderAnswer(kMember, u"").first; },
       [&] { return FolderAnswer(kManager, u"").first; }, kNoRight},
      {"a member imports a folder tree", [&] { return ImportFolders(kMember); },
       [&] { return ImportFolders(kManager); }, kNoRight},
      {"a member shares a team note", [&] { return ShareTeamNote(kMember, team_note_); },
       [&] { return ShareTeamNote(kManager, team_note_); }, kNoRight},
      {"a member deletes a team note", [&] { return DeleteTeamNote(kMember); }, nullptr, kNoRight},
      {"a manager renames the team", [&] { return Rename(kManager); },
       [&] { return Rename(kCreator); }, kNoTeamRight},
      {"a manager resets the join code", [&] { return ResetCode(kManager); },
       [&] { return ResetCode(kCreator); }, kNoTeamRight},
      {"a manager sets the default role", [&] { return DefaultRole(kManager); },
       [&] { return DefaultRole(kCreator); }, kNoTeamRight},
      {"a share names a note the team does not hold",
       [&] { return ShareTeamNote(kManager, own_note_); }, nullptr, u"便签不存在"},
      {"a share names another user's note", [&] { return ShareOwnNote(kCreator, own_note_); },
       [&] { return ShareOwnNote(kMember, own_note_); }, u"便签不存在"},
      {"a folder three levels deep", [&] { return FolderAnswer(kCreator, sub_).first; },
       [&] { return FolderAnswer(kCreator, top_).first; }, u"文件夹不存在或没有权限"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Read again for each case, because the allowed request of the case before has usually changed
    // the holdings.
    const std::string before = Holdings();
    const Answer refused = c.refused();
    EXPECT_EQ(refused.code, u"OperationFailed");
    EXPECT_EQ(refused.msg, c.msg);
    EXPECT_EQ(Holdings(), before);
    if (c.allowed) {
      // Runs after the comparison with the earlier holdings, since a success is expected to change
      // them.
      EXPECT_EQ(c.allowed().code, u"OperationSuccess");
    }
  }
}

// A query of any team's list names a team or none: an empty team id is a
// client's fault, refused before any endpoint.
// The test control's transfer, as from the creator's own computer.
TEST_F(StandInRightsTest, TheControlsTransferHandsTheTeamOverAsItsCreatorWould) {
  const std::string team = nbase::WideToUtf8(team_);
  // The table spells the role "team_creater", and the queries must match that. Another spelling
  // finds no row, and the empty result stops the test at the next line.
  const std::string creator = Count("SELECT user_id FROM crews WHERE team_role='team_creater'");
  ASSERT_FALSE(creator.empty());
  // Both refusals must leave the creator in place, or the real transfer below, made in that
  // creator's name, would fail.
  EXPECT_FALSE(server().TransferTeam("u3", team, "u2")) << "a member may not";
  EXPECT_FALSE(server().TransferTeam(creator, team, "nobody")) << "not a member";
  ASSERT_TRUE(server().TransferTeam(creator, team, "u3"));
  EXPECT_EQ(Count("SELECT user_id FROM crews WHERE team_role='team_creater'"), "u3");
  // Together with the check above, this shows that the role moved: the old creator stays in the
  // team as a manager.
  EXPECT_EQ(Count("SELECT team_role FROM crews WHERE user_id='" + creator + "'"), "team_manager");
}

TEST_F(StandInRightsTest, AnEmptyTeamIdIsRefused) {
  // Carries a query string exactly as written, which lets the test send a team_id that is present
  // but empty.
  class Query : public BaseAuthRequest {
   public:
    std::u16string query;
    std::u16string BuildQueryString() const override { return query; }
  };
  // A parameter given without a value is refused, while leaving the parameter out is a valid
  // request. The same member signs both, so only the query makes the difference.
  for (const auto& [query, code] :
       {std::pair{u"?team_id=", u"OperationFailed"}, std::pair{u"", u"OperationSuccess"}}) {
    Query request;
    request.query = query;
    BaseResponse response;
    ApiClient::GetInstance().GetSigned(sessions_[kMember], u"/api/v1/team/folders", request,
                                       response);
    EXPECT_EQ(response.code, code) << nbase::WideToUtf8(query);
  }
}

TEST_F(StandInRightsTest, ASharedNoteLeavesTheListWhenItsSharerLeavesTheTeam) {
  ASSERT_EQ(ShareTeamNote(kManager, team_note_).code, u"OperationSuccess");
  // Shows first that the share is listed at all, so the zero below cannot come from a list that
  // was empty from the start.
  EXPECT_EQ(SharesListed(kManager), 1);
  // Removes the manager's membership directly in the table, without any request to leave the team.
  // The share has to drop out because of the missing membership alone.
  Exec("DELETE FROM crews WHERE user_id='u2'");
  EXPECT_EQ(SharesListed(kManager), 0);
}

}  // namespace
}  // namespace zettrapad
