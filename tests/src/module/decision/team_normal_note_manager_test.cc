// The team normal-note manager against the stand-in: what each change sends
// and stores, the texts of refusals and failed writes, drafts, deletes into
// the recycle bin and the batch creates of an import.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/decision/team_notes_fixture.h"

namespace zettrapad::test {
namespace {

TEST_F(TeamNotesTest, CreatesAtTheTopLevelWithTheWindowDefaultsAndTheShowSingleFlag) {
  MadeTeam(0);
  Normal().CreateNote({NoteRec("single")}, team_id_, u"", true);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"single true 操作成功 [id]"});
  const auto& c = *gAppConstants;
  EXPECT_EQ(Rows("SELECT remote_folder_id, pos_width, pos_height, pos_left, pos_top, edge_hide, "
                 "fixed, single_show, local_sort = fold_at, delete_at FROM team_normal_notes"),
            std::vector<std::string>{"|470|540|" + std::to_string(c.note_form_default_x) + "|" +
                                     std::to_string(c.note_form_default_y) +
                                     "|auto|off|on|1|0"});
  Normal().CreateNote({NoteRec("gone folder")}, team_id_, u"no-such-folder", false);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"gone folder false 文件夹已经不存在"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_normal_notes"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace zettrapad::test
