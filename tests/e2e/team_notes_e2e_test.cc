// Team notes between two headless clients and the stand-in: the team's
// creator A and its manager B. What A does reaches B by push, B takes a note
// for itself, loses its role and is refused; failed exchanges leave one truth.
#include "tests/e2e/team_e2e_fixture.h"

namespace zettrapad::test {
namespace {

class TeamNotesEndToEndTest : public TeamEndToEndTest {};

TEST_F(TeamNotesEndToEndTest, ChangesReachTheOtherMemberAndRefusalsLeaveOneTruth) {
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  standin::StoredFolder folder;
  folder.user_id = kUsers[0];
  folder.team_id = team;
  folder.folder_name = "F";
  folder.create_at = folder.fold_at = 1;
  {
    auto lock = standin_.server().state().Lock();
    ASSERT_TRUE(standin::InsertFolder(standin_.server().state(), folder, 1));
  }
  ASSERT_EQ(Ask(0, "sync"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");

  // A makes a remind note with two items, renames, pins and files it, and
  // deletes one item.
  const std::string note = Made(0, "team-create-note remind " + team + " - R");
  const std::string one = Made(0, "team-create-item remind " + note + " one");
  Made(0, "team-create-item remind " + note + " two");
  EXPECT_EQ(Ask(0, "team-rename-note remind " + note + " R2"), "ok");
  EXPECT_EQ(Ask(0, "team-pin-note remind " + note), "ok");
  EXPECT_EQ(Ask(0, "team-move-note remind " + note + " " + folder.folder_id), "ok");
  EXPECT_EQ(Ask(0, "team-delete-item remind " + one), "ok");

  // B is told by push and downloads it, no sync asked.
  const auto as_on_a = [&] {
    const std::vector<TeamRow> seen = Live(Notes(1));
    return seen.size() == 1 && seen[0].title == "R2" && seen[0].top_at > 0 &&
           seen[0].folder == folder.folder_id && Live(Items(1)).size() == 1;
  };
  EXPECT_TRUE(Await(1, as_on_a)) << Ask(1, "team-dump");
  const std::vector<TeamRow> seen = Live(Notes(1));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].remote, note);

  // B makes it its own: it leaves the team for both, for A by push.
  const std::string mine = Ask(1, "team-to-private remind " + note);
  EXPECT_EQ(mine.rfind("ok ", 0), 0u) << mine;
  EXPECT_TRUE(Live(Notes(1)).empty());
  EXPECT_TRUE(Await(0, [&] { return Live(Notes(0)).empty(); })) << Ask(0, "team-dump");

  // Demoted, B is refused with the service's words.
  const std::string second = Made(0, "team-create-note normal " + team + " - N");
  ASSERT_EQ(Ask(1, "sync"), "ok");
  SetRole(kUsers[1], "team_member");
  EXPECT_EQ(Ask(1, "team-rename-note normal " + second + " B"), "error \"权限不足\"");
  EXPECT_EQ(Live(Notes(1)).at(0).title, "N");

  // HTTP 500 and a time-out: the network text, nothing written here.
  const std::string rename = "/api/v1/team/common_note/modify_title";
  AddFault(standin::Fault::Kind::kStatus, rename, false);
  EXPECT_EQ(Ask(0, "team-rename-note normal " + second + " X"),
            std::string("error \"") + kNetwork + "\"");
  AddFault(standin::Fault::Kind::kDelay, rename, true, 32'000);
  EXPECT_EQ(Ask(0, "team-rename-note normal " + second + " Y"),
            std::string("error \"") + kNetwork + "\"");
  EXPECT_EQ(Live(Notes(0)).at(0).title, "N");
  // The service applied the slow one: the download brings it.
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_EQ(Live(Notes(0)).at(0).title, "Y");

  // A create whose answer is lost after it was applied arrives once by download.
  AddFault(standin::Fault::Kind::kDrop, "/api/v1/team/common_note/create", true);
  EXPECT_EQ(Ask(0, "team-create-note normal " + team + " - Lost").rfind("error", 0), 0u);
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_EQ(ServiceNotes(team), 2);
  EXPECT_EQ(Live(Notes(0)).size(), 2u);

  // A create delivered twice makes one note.
  AddFault(standin::Fault::Kind::kDuplicate, "/api/v1/team/common_note/create", false);
  Made(0, "team-create-note normal " + team + " - Twice");
  ASSERT_EQ(Ask(0, "sync"), "ok");
  EXPECT_EQ(ServiceNotes(team), 3);
  EXPECT_EQ(Live(Notes(0)).size(), 3u);
}

}  // namespace
}  // namespace zettrapad::test
