// Two computers of one account whose changes meet a refusal, a conflict or a
// wrong clock: both settle within seconds of reconnecting, without anyone
// asking for a sync, and both keep what lost.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "src/module/client/api_client.h"
#include "tests/e2e/one_account_e2e_fixture.h"

namespace zettrapad::test {
namespace {

// The personal note kinds whose titles the user types, with their tables.
constexpr TitledKind kTitledKinds[] = {
    {"normal", "user_normal_notes"}, {"todo", "user_todo_notes"}, {"remind", "user_remind_notes"}};

class SyncSettlesTest : public OneAccountEndToEndTest {
 protected:
  void ExpectItemsGoWithTheirNotesCreate(bool tried_before_items);
};

// The clock a day behind, then a day ahead, then right again: each edit
// reaches the service and the other computer, none is given up, and the user
// is told once.
TEST_F(SyncSettlesTest, EditsWithTheClockADayOffReachTheServiceAndTheOtherComputer) {
  std::string on0, on1;
  SharedNote("Base text", &on0, &on1);
  ASSERT_FALSE(HasFailure());

  const struct {
    const char* skew;
    const char* text;
  } steps[] = {{"-86400", "A day behind"}, {"86400", "A day ahead"}, {"0", "Clock right"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.text);
    ASSERT_EQ(Ask(0, std::string("clock-skew ") + step.skew), "ok");
    ASSERT_EQ(Ask(0, "edit-content " + on0 + " " + step.text), "ok");
    const std::string body1 =
        "SELECT body FROM user_normal_notes WHERE local_note_id='" + on1 + "'";
    EXPECT_TRUE(SettlesWithin(
        5, [&] { return ServiceNotesWith(step.text) == 1 && AnyHas(Rows(1, body1), step.text); }))
        << Ask(0, "dump") << "\n"
        << Ask(1, "dump");
    EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  }
  std::vector<std::string> told;
  for (const std::string& balloon : Balloons(0)) {
    if (balloon == nbase::WideToUtf8(kClockOffBalloon)) told.push_back(balloon);
  }
  EXPECT_EQ(told.size(), 1u) << Ask(0, "balloons");
}

// 0's offline move of a note 1 deleted is refused as gone (the deletion's
// push did not reach 0, offline; a move fetches nothing first, as a text or a
// title does): 0 takes the deletion at once, the note in its bin.
TEST_F(SyncSettlesTest, AChangeRefusedAsGoneTakesTheDeletionAtOnce) {
  const std::string box = Made(0, "create-folder - Box");
  std::string on0, on1;
  EditOfflineWhileDeletedElsewhere(box, &on0, &on1, "move-note normal");
  ASSERT_FALSE(HasFailure());

  const std::string live0 =
      "SELECT local_note_id FROM user_normal_notes WHERE delete_at=0 AND local_note_id='" + on0 +
      "'";
  EXPECT_TRUE(SettlesWithin(5, [&] {
    return Rows(0, live0).empty() && AnyHas(BinnedNormalNotes(0), "Base text");
  })) << ::testing::PrintToString(BinnedNormalNotes(0));
  EXPECT_TRUE(LiveNotes(1, "Shared").empty()) << Ask(1, "dump");
  EXPECT_EQ(ServiceNotesWith("Shared"), 0);
  EXPECT_NE(LogOf(0).find("被服务拒绝：OperationFailed 便签不存在或没有权限"), std::string::npos)
      << LogOf(0);
}

// 0's offline edit waits behind another change of its own while 1 saves the
// same note: 0's later save wins, and 1's text is in the note's history on
// both computers.
TEST_F(SyncSettlesTest, ATextReplacedFromBehindAnotherChangeIsInTheHistoryOnBoth) {
  std::string on0, on1;
  SharedNote("Base text", &on0, &on1);
  ASSERT_FALSE(HasFailure());

  ASSERT_EQ(Ask(0, "offline"), "ok");
  Made(0, "create-note todo - Errands");
  ASSERT_EQ(Ask(0, "edit-content " + on0 + " Text of zero"), "ok");
  ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  ASSERT_EQ(Ask(1, "edit-content " + on1 + " Text of one"), "ok");
  ASSERT_EQ(Ask(1, "sync"), "ok");
  ASSERT_EQ(Ask(0, "online"), "ok");

  const std::string ids[] = {on0, on1};
  const auto both_kept = [&](int n) {
    const std::vector<std::string> texts = TextsOf(n, ids[n]);
    return AnyHas(texts, "Text of zero") && AnyHas(texts, "Text of one");
  };
  EXPECT_TRUE(SettlesWithin(
      5,
      [&] {
        return ServiceNotesWith("Text of zero") == 1 && both_kept(0) && both_kept(1) &&
               Rows(1, "SELECT body FROM user_normal_notes WHERE local_note_id='" + on1 + "'") ==
                   Rows(0, "SELECT body FROM user_normal_notes WHERE local_note_id='" + on0 + "'");
      }))
      << Ask(0, "dump") << "\n"
      << Ask(1, "dump");
  EXPECT_TRUE(
      AnyHas(Rows(1, "SELECT body FROM user_normal_notes WHERE local_note_id='" + on1 + "'"),
             "Text of zero"));
  EXPECT_EQ(
      Rows(1, "SELECT title FROM user_todo_notes WHERE delete_at=0 AND title='Errands'").size(),
      1u);
}

// Items typed into a to-do note before its create went up go with that
// create: their own creates are done, none waits or is given up. Also when
// the note's create was tried before the items were typed and never reached
// the service: the send that reaches it carries them.
void SyncSettlesTest::ExpectItemsGoWithTheirNotesCreate(bool tried_before_items) {
  // Nothing older waits before the note's create, so the loop tries it at once.
  if (tried_before_items) {
    ASSERT_EQ(Ask(0, "sync"), "ok");
  }
  ASSERT_EQ(Ask(0, "offline"), "ok");
  const std::string note = Made(0, "create-note todo - Errands");
  if (tried_before_items) {
    ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  }
  Made(0, "create-item todo " + note + " Buy milk");
  Made(0, "create-item todo " + note + " Post letter");
  ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  ASSERT_EQ(Ask(0, "online"), "ok");

  const std::string errands = "SELECT local_note_id FROM user_todo_notes WHERE title='Errands'";
  EXPECT_TRUE(SettlesWithin(
      5,
      [&] {
        return Rows(0,
                    "SELECT id FROM operations_v1 WHERE operation_state IN ('wait_sync', "
                    "'failed')")
                   .empty() &&
               Rows(1, errands).size() == 1u;
      }))
      << Ask(0, "dump") << "\n"
      << Ask(1, "dump");
  EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
  const std::vector<std::string> remote =
      Rows(0, "SELECT remote_note_id FROM user_todo_notes WHERE local_note_id='" + note + "'");
  ASSERT_EQ(remote.size(), 1u);
  EXPECT_EQ(Rows(0,
                 "SELECT local_item_id FROM user_todo_items WHERE remote_item_id<>'' AND "
                 "local_note_id='" +
                     note + "'")
                .size(),
            2u)
      << Ask(0, "dump");
  std::vector<standin::SqlRow> rows;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select("SELECT COUNT(*) FROM items WHERE delete_at=0 AND note_id=?",
                                     {remote[0]}, &rows);
  }
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "2");
}

TEST_F(SyncSettlesTest, ItemsThatWentWithTheirNotesCreateAreDone) {
  ExpectItemsGoWithTheirNotesCreate(false);
}

TEST_F(SyncSettlesTest, ItemsTypedAfterTheCreateFailedToConnectGoWithIt) {
  ExpectItemsGoWithTheirNotesCreate(true);
}

// A change the service refuses for its own reason is counted with the others
// that did not go, and the log names the service's code and message.
TEST_F(SyncSettlesTest, ARefusedChangeIsCountedAndItsReasonLogged) {
  std::string on0, on1;
  SharedNote("Base text", &on0, &on1);
  ASSERT_FALSE(HasFailure());

  standin::Fault fault;
  fault.kind = standin::Fault::Kind::kEnvelope;
  fault.path = "/api/v1/user/common_note/modify_content";
  fault.code = u"OperationFailed";
  fault.msg = u"测试拒绝";
  standin_.server().AddFault(fault);
  ASSERT_EQ(Ask(0, "edit-content " + on0 + " Refused text"), "ok");

  const std::string unsent = "有1项更改未能上传，下次登录时会再试一次";
  EXPECT_TRUE(SettlesWithin(5, [&] {
    const std::vector<std::string> told = Balloons(0);
    return std::find(told.begin(), told.end(), unsent) != told.end();
  })) << Ask(0, "balloons");
  const std::string log = LogOf(0);
  EXPECT_NE(log.find("托盘气泡：" + unsent), std::string::npos) << log;
  EXPECT_NE(log.find("被服务拒绝：OperationFailed 测试拒绝"), std::string::npos) << log;
  const std::vector<std::string> failed = FailedRows(0);
  ASSERT_EQ(failed.size(), 1u) << Ask(0, "dump");
  EXPECT_TRUE(AnyHas(failed, "测试拒绝")) << failed[0];
  // Nothing reached the service or the other computer; the text stays here.
  EXPECT_EQ(ServiceNotesWith("Refused text"), 0);
  EXPECT_FALSE(AnyHas(TextsOf(1, on1), "Refused text"));
  EXPECT_TRUE(AnyHas(TextsOf(0, on0), "Refused text"));
}

// 0 renames a note of each kind offline, and types an item into a to-do note,
// while 1 deletes them all (the deletions' pushes lost to 0): the deletions win
// on both, and 0's recycle bin keeps each title and the item.
TEST_F(SyncSettlesTest, OfflineTitlesAndItemsOfNotesDeletedElsewhereGoIntoTheRecycleBin) {
  // The three titled notes, then a to-do note that gets only an item.
  const auto kind_of = [](size_t k) { return kTitledKinds[k < 3 ? k : 1]; };
  std::string on0[4], on1[4];
  for (size_t k = 0; k < std::size(kTitledKinds); ++k) {
    SharedNoteOf(kTitledKinds[k], std::string("Shared ") + kTitledKinds[k].kind, &on0[k], &on1[k]);
    ASSERT_FALSE(HasFailure());
  }
  SharedNoteOf(kTitledKinds[1], "Errands", &on0[3], &on1[3]);
  ASSERT_FALSE(HasFailure());

  ASSERT_EQ(Ask(0, "offline"), "ok");
  for (size_t k = 0; k < std::size(kTitledKinds); ++k) {
    ASSERT_EQ(Ask(0, std::string("edit-note ") + kTitledKinds[k].kind + " " + on0[k] + " Renamed " +
                         kTitledKinds[k].kind),
              "ok");
  }
  Made(0, "create-item todo " + on0[3] + " Typed offline");
  ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  standin_.server().push().CloseConnections();
  for (size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(Ask(1, std::string("delete-note ") + kind_of(k).kind + " " + on1[k]), "ok");
  }
  ASSERT_EQ(Ask(1, "sync"), "ok");
  ASSERT_EQ(Ask(0, "online"), "ok");

  const auto live = [&](int n, size_t k) {
    return Rows(n, std::string("SELECT local_note_id FROM ") + kind_of(k).table +
                       " WHERE delete_at=0 AND local_note_id='" + (n == 0 ? on0 : on1)[k] + "'");
  };
  const auto binned = [&](const char* kind, const std::string& text) {
    return AnyHas(Rows(0, std::string("SELECT object_details FROM recycles_v1 WHERE "
                                      "state='wait_recover' AND operation='recycle_user_") +
                              kind + "_note'"),
                  text);
  };
  EXPECT_TRUE(SettlesWithin(5,
                            [&] {
                              for (size_t k = 0; k < 4; ++k) {
                                if (!live(0, k).empty()) return false;
                              }
                              for (const TitledKind& kind : kTitledKinds) {
                                if (!binned(kind.kind, std::string("Renamed ") + kind.kind))
                                  return false;
                              }
                              return binned("todo", "Typed offline");
                            }))
      << ::testing::PrintToString(
             Rows(0, "SELECT operation || ' ' || object_details FROM recycles_v1"))
      << "\n"
      << ::testing::PrintToString(FailedRows(0));
  for (size_t k = 0; k < 4; ++k) EXPECT_TRUE(live(1, k).empty()) << k << ": " << Ask(1, "dump");
  for (const char* text : {"Shared", "Renamed", "Errands"}) EXPECT_EQ(ServiceNotesWith(text), 0);
}

// 0 renames a note of each kind offline while 1 renames it later and syncs:
// 0's save, the last to reach the service, wins on both, and 1's title is in
// the note's history on both.
TEST_F(SyncSettlesTest, ATitleReplacedByAnOfflineTitleIsInTheHistoryOnBoth) {
  std::string on0[3], on1[3];
  for (size_t k = 0; k < std::size(kTitledKinds); ++k) {
    SharedNoteOf(kTitledKinds[k], std::string("Shared ") + kTitledKinds[k].kind, &on0[k], &on1[k]);
    ASSERT_FALSE(HasFailure());
  }

  ASSERT_EQ(Ask(0, "offline"), "ok");
  for (size_t k = 0; k < std::size(kTitledKinds); ++k) {
    ASSERT_EQ(
        Ask(0, std::string("edit-note ") + kTitledKinds[k].kind + " " + on0[k] + " Title of zero"),
        "ok");
  }
  ASSERT_EQ(Ask(0, "wait 1500"), "ok");
  for (size_t k = 0; k < std::size(kTitledKinds); ++k) {
    ASSERT_EQ(
        Ask(1, std::string("edit-note ") + kTitledKinds[k].kind + " " + on1[k] + " Title of one"),
        "ok");
  }
  ASSERT_EQ(Ask(1, "sync"), "ok");
  ASSERT_EQ(Ask(0, "online"), "ok");

  const auto title = [&](int n, size_t k) {
    return Rows(n, std::string("SELECT title FROM ") + kTitledKinds[k].table +
                       " WHERE delete_at=0 AND local_note_id='" + (n == 0 ? on0 : on1)[k] + "'");
  };
  const auto history = [&](int n, size_t k) {
    return Rows(n, "SELECT object_details FROM backups_v1 WHERE belong_note_id='" +
                       (n == 0 ? on0 : on1)[k] + "'");
  };
  const std::vector<std::string> zero = {"Title of zero"};
  EXPECT_TRUE(SettlesWithin(5,
                            [&] {
                              for (size_t k = 0; k < std::size(kTitledKinds); ++k) {
                                for (int n = 0; n < 2; ++n) {
                                  if (title(n, k) != zero || !AnyHas(history(n, k), "Title of one"))
                                    return false;
                                }
                              }
                              return ServiceNotesWith("Title of zero") == 3;
                            }))
      << ::testing::PrintToString(Rows(0, "SELECT object_details FROM backups_v1")) << "\n"
      << ::testing::PrintToString(Rows(1, "SELECT object_details FROM backups_v1"));
  EXPECT_EQ(ServiceNotesWith("Title of one"), 0);
  EXPECT_EQ(FailedRows(0), std::vector<std::string>{});
}

}  // namespace
}  // namespace zettrapad::test
