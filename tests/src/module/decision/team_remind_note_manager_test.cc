// The team remind-note manager against the stand-in: notes with items,
// items made, pinned, moved into a personal note, and the next reminder
// time that stays on this device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/decision/team_notes_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(TeamNotesTest, RemindItemsAreMadePinnedAndGetTheirNextTimeOffline) {
  MadeTeam(0);
  Remind().CreateNote({NoteRec("note")}, team_id_, u"", false);
  Settle();
  ASSERT_EQ(Take(), std::vector<std::string>{"note true 操作成功 [id]"});
  const std::u16string note = last_note_.remote_note_id;

  TeamRemindItemNewContent item;
  item.team_id = team_id_;
  item.remote_note_id = u"gone-note";
  item.content = u"x";
  Remind().ChunkCreate({Rec("gone note")}, item);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"gone note false 便签已经不存在"});
  item.remote_note_id = note;
  item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
  for (int n = 0; n < 3; ++n) Remind().ChunkCreate({Rec("item")}, item);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>(3, "item true 操作成功")));
  const std::vector<std::string> ids = Rows("SELECT remote_item_id FROM team_remind_items");
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(Rows("SELECT DISTINCT next_remind_at, delete_at FROM team_remind_items"),
            std::vector<std::string>{"0|0"});

  // One of the three pinned is gone here: an update of no row is no failure.
  Exec("DELETE FROM team_remind_items WHERE remote_item_id='" + ids[1] + "'");
  TeamRemindItemsModifyTopContent top{team_id_, 5, {}};
  for (const std::string& id : ids) top.entries.push_back({nbase::Utf8ToWide(id), 0, 9});
  Remind().ChunksModifyTop({Rec("top")}, top);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"top true 操作成功"});
  EXPECT_EQ(Rows("SELECT DISTINCT top_at FROM team_remind_items"), std::vector<std::string>{"9"});

  // The next time goes nowhere but into the row.
  server().ClearRequestLog();
  Remind().ChunkModifyNextRemindAt({Rec("next")},
                                   {team_id_, nbase::Utf8ToWide(ids[0]), 1, 0, 4242});
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"next true 操作成功"});
  EXPECT_EQ(
      Rows("SELECT next_remind_at FROM team_remind_items WHERE remote_item_id='" + ids[0] + "'"),
      std::vector<std::string>{"4242"});
  EXPECT_TRUE(server().RequestLog().empty());
}

}  // namespace
}  // namespace zettrapad::test
