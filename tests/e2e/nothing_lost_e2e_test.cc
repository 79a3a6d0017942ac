// Two headless clients and the stand-in where one side's change loses: the
// losing text is kept where its user can get it back. One account on two
// computers: an offline edit meets a deletion (the edit goes into the recycle
// bin) or a later edit (each text is on both, as the body or in the note's
// history). Two members of a team: a text refused offline stays the draft
// when the other member's save arrives; what one typed into a note the other
// deleted is in its bin.
#include <string>
#include <vector>

#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(OneAccountEndToEndTest, AnOfflineEditThatMeetsADeletionGoesIntoTheRecycleBin) {
  std::string on0, on1;
  EditOfflineWhileDeletedElsewhere("Edited offline", &on0, &on1);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Ask(0, "sync"), "ok");

  // The deletion wins on both; the text edited offline waits in 0's bin.
  for (int n = 0; n < 2; ++n) {
    EXPECT_TRUE(Rows(n,
                     "SELECT local_note_id FROM user_normal_notes WHERE title='Shared' AND "
                     "delete_at=0")
                    .empty())
        << n << ": " << Ask(n, "dump");
  }
  const std::vector<std::string> bin =
      Rows(0,
           "SELECT object_details FROM recycles_v1 WHERE state='wait_recover' AND "
           "operation='recycle_user_normal_note'");
  EXPECT_TRUE(AnyHas(bin, "Edited offline")) << Ask(0, "dump");
}

TEST_F(OneAccountEndToEndTest, AnOfflineEditAndALaterEditElsewhereAreBothKeptOnBoth) {
  std::string on0, on1;
  SharedNote("Base text", &on0, &on1);
  ASSERT_FALSE(HasFailure());

  ASSERT_EQ(Ask(0, "offline"), "ok");
  ASSERT_EQ(Ask(0, "edit-content " + on0 + " Text of zero"), "ok");
  ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  ASSERT_EQ(Ask(1, "edit-content " + on1 + " Text of one"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");
  ASSERT_EQ(Ask(0, "online"), "ok");
  ASSERT_EQ(Ask(0, "sync"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");

  // One body on both, and the other text in the note's history.
  const std::vector<std::string> body0 =
      Rows(0, "SELECT body FROM user_normal_notes WHERE local_note_id='" + on0 + "'");
  const std::vector<std::string> body1 =
      Rows(1, "SELECT body FROM user_normal_notes WHERE local_note_id='" + on1 + "'");
  ASSERT_EQ(body0.size(), 1u);
  EXPECT_EQ(body0, body1);
  const std::string ids[] = {on0, on1};
  for (int n = 0; n < 2; ++n) {
    const std::vector<std::string> texts = TextsOf(n, ids[n]);
    EXPECT_TRUE(AnyHas(texts, "Text of zero")) << n << ": " << Ask(n, "dump");
    EXPECT_TRUE(AnyHas(texts, "Text of one")) << n << ": " << Ask(n, "dump");
  }
}

class TeamDraftEndToEndTest : public TeamEndToEndTest {};

TEST_F(TeamDraftEndToEndTest, AMembersDraftStaysWhenTheOthersSaveArrives) {
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  const std::string note = Made(0, "team-create-note normal " + team + " - Team");
  ASSERT_EQ(Ask(0, "team-edit-content normal " + note + " Base text"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");

  // 0 types while offline: refused, and kept as the draft.
  ASSERT_EQ(Ask(0, "offline"), "ok");
  EXPECT_EQ(Ask(0, "team-edit-content normal " + note + " Draft of zero").rfind("error", 0), 0u);
  ASSERT_EQ(Ask(1, "team-edit-content normal " + note + " Saved by one"), "ok");
  ASSERT_EQ(Ask(0, "online"), "ok");
  ASSERT_EQ(Ask(0, "sync"), "ok");

  const auto row = ParseRows(Ask(0,
                                 "rows SELECT body || ' | ' || original_content FROM "
                                 "team_normal_notes WHERE remote_note_id='" +
                                     note + "'"));
  ASSERT_EQ(row.size(), 1u) << Ask(0, "team-dump");
  const std::string body = row[0].substr(0, row[0].find(" | "));
  const std::string original = row[0].substr(row[0].find(" | ") + 3);
  EXPECT_NE(body.find("Draft of zero"), std::string::npos) << row[0];
  EXPECT_NE(original.find("Saved by one"), std::string::npos) << row[0];
}

// 0, the team's creator, deletes a team note (1 not told: the push delivered
// or lost); 1, a manager, then types into it: a normal note's text (online
// and offline), a remind note's title, a new remind item. Each is refused,
// and what 1 typed stays in 1's bin once the deletion has come down.
TEST_F(TeamDraftEndToEndTest, WhatAMemberTypedIntoANoteTheCreatorDeletedIsInTheMembersBin) {
  const struct {
    const char* name;
    const char* kind;
    const char* command;  // what 1 types, before the note's id and the text
    bool offline;
    bool push_lost;
  } cases[] = {
      {"text, push delivered", "normal", "team-edit-content normal", false, false},
      {"text, push lost", "normal", "team-edit-content normal", false, true},
      {"text offline", "normal", "team-edit-content normal", true, false},
      {"remind title, push delivered", "remind", "team-rename-note remind", false, false},
      {"remind title, push lost", "remind", "team-rename-note remind", false, true},
      {"remind title offline", "remind", "team-rename-note remind", true, false},
      {"new remind item, push delivered", "remind", "team-create-item remind", false, false},
      {"new remind item, push lost", "remind", "team-create-item remind", false, true},
  };
  const std::string team = TeamWithManager();
  ASSERT_FALSE(HasFailure());
  const std::string binned =
      "rows SELECT object_details FROM recycles_v1 WHERE state='wait_recover'";
  int round = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string n = std::to_string(++round);
    const std::string typed = "Typed by the member " + n;
    const std::string note =
        Made(0, std::string("team-create-note ") + test.kind + " " + team + " - Team" + n);
    ASSERT_EQ(Ask(1, "sync"), "ok");
    const size_t live = Live(Notes(1)).size();
    ASSERT_GE(live, 1u) << Ask(1, "team-dump");

    standin_.server().push().SetNoticesLost(test.push_lost);
    if (test.offline) {
      ASSERT_EQ(Ask(1, "offline"), "ok");
    }
    ASSERT_EQ(Ask(0, std::string("team-delete-note ") + test.kind + " " + note), "ok");
    EXPECT_EQ(Ask(1, std::string(test.command) + " " + note + " " + typed).rfind("error", 0), 0u);
    standin_.server().push().SetNoticesLost(false);
    if (test.offline) {
      ASSERT_EQ(Ask(1, "online"), "ok");
    }

    // Live as the draft or in the bin meanwhile; in the bin, once, when the
    // deletion is down.
    const std::string draft = "rows SELECT body FROM team_normal_notes WHERE delete_at=0";
    EXPECT_TRUE(SettlesWithin(10, [&] {
      return AnyHas(ParseRows(Ask(1, binned)), typed) || AnyHas(ParseRows(Ask(1, draft)), typed);
    }));
    ASSERT_EQ(Ask(1, "sync"), "ok");
    SettlesWithin(2, [] { return false; });
    int kept = 0;
    for (const std::string& entry : ParseRows(Ask(1, binned))) {
      kept += entry.find(typed) != std::string::npos;
    }
    EXPECT_EQ(kept, 1) << Ask(1, binned) << Ask(1, "team-dump");
    EXPECT_EQ(Live(Notes(1)).size(), live - 1) << Ask(1, "team-dump");
    EXPECT_EQ(ServiceNotes(team), 0);
  }
}

}  // namespace
}  // namespace zettrapad::test
