// Team notes made from the "+" buttons reach the other member by push: the
// stand-in started by scripts/service with two accounts, two programs in
// main-window mode on displays of their own. A makes a team, B joins it and
// shows the team's normal notes; A makes a note with the list's "+" (普通
// chosen), one with 综合's "+" → 普通便签, and one with the list's "+" on a
// team folder, and each shows in B's list within 5 s, nobody asking for 立即同步;
// 综合's "+" makes the other kinds in the team as well. A team's to-do items
// typed into its inbox show their texts, the second typed at once after Return.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the module 综合 and, from where "+" was
// clicked, its create menu's 普通便签.
constexpr Point kModuleAll{60, 86};
constexpr Point kModuleTodo{60, 166};
// The to-do editor pane's "+" below its list, and the team inbox's row in the
// note list (a press on the caption leaves an editor its caret).
constexpr Point kInboxAddItem{532, 659};
constexpr Point kInboxRow{390, 257};
// The first item row's text, beside its check circle.
constexpr Point kFirstItemText{520, 44};
constexpr Point kNormalEntry{60, 20};
// The note list's first three rows: a normal note's icon.
constexpr Point kFirstRowIcon{300, 56};
constexpr Point kSecondRowIcon{300, 96};
constexpr Point kThirdRowIcon{300, 136};
// The team node's menu: its first entry (新建文件夹) below the node; the new
// folder's node under the team's default folder.
constexpr Point kNotesNewFolderEntry{335, 138 + 39};
constexpr Point kNewFolderNode{160, 210};
constexpr auto kReach = std::chrono::seconds(5);

class TeamNotesDesktopTest : public TeamDesktopTest {
 protected:
  std::vector<std::string> TeamNotes(const Program& p, const std::string& account) {
    return DatabaseRows(p, account,
                        "SELECT remote_note_id FROM team_normal_notes WHERE delete_at=0 "
                        "ORDER BY remote_note_id");
  }
  size_t ServiceTeamNotes() {
    return ServiceRows("SELECT note_id FROM notes WHERE team_id<>'' AND delete_at=0").size();
  }
  // Once the service holds |count| team notes, B's database has them and B's
  // list shows the newest one's row (a normal note's icon at |row|) within
  // kReach.
  void ExpectReachesB(size_t count, const std::string& reference, Point row,
                      const std::string& shot) {
    ASSERT_TRUE(WaitFor([&] { return ServiceTeamNotes() == count; })) << a_.Log();
    const auto made = std::chrono::steady_clock::now();
    const bool shown = WaitFor([&] {
      return TeamNotes(b_, second_id_).size() == count &&
             AreaMatches(reference, row.x, row.y, 24, b_.display);
    });
    const auto elapsed = std::chrono::steady_clock::now() - made;
    Shot(b_, shot);
    ASSERT_TRUE(shown) << AreaMatches(reference, row.x, row.y, 24, b_.display).message() << "\n"
                       << b_.Log();
    EXPECT_LE(elapsed, kReach) << "B showed the note after "
                               << std::chrono::duration<double>(elapsed).count() << " s";
    EXPECT_EQ(CountOccurrences(b_.Log(), "立即同步"), 0) << b_.Log();
  }
};

TEST_F(TeamNotesDesktopTest, ANoteMadeWithTheTeamsPlusReachesTheOtherMember) {
  Point create;
  std::vector<std::string> team;
  ASSERT_NO_FATAL_FAILURE(SignInAndCreateTeam("team_id, team_code", &team, &create));
  std::string dialog;
  if (FindWindow(a_, 400, 220, &create, &dialog)) On(a_, {"windowunmap", dialog});
  ASSERT_NO_FATAL_FAILURE(JoinAndSignInB(team[0]));
  for (Program* p : {&a_, &b_}) {
    ASSERT_TRUE(WaitFor([&] {
      return On(*p, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
    }));
    ASSERT_TRUE(Rest(*p, kTeamNode));
    ASSERT_TRUE(On(*p, {"click", "1"}));
    ASSERT_TRUE(Rest(*p, kModuleNormal));
    ASSERT_TRUE(On(*p, {"click", "1"}));
  }
  Shot(a_, "team_notes_0_a");
  Shot(b_, "team_notes_0_b");

  // The list's "+" with 普通 chosen.
  ASSERT_TRUE(Rest(a_, kCreateNote));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_NO_FATAL_FAILURE(
      ExpectReachesB(1, "team_note_first_row", kFirstRowIcon, "team_notes_1_b"));
  Shot(a_, "team_notes_1_a");

  // 综合's "+", then 普通便签 in its menu.
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
  }));
  ASSERT_TRUE(Rest(a_, kModuleAll));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, kCreateNote));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Shot(a_, "team_notes_2_menu");
  ASSERT_TRUE(Rest(a_, {kCreateNote.x + kNormalEntry.x, kCreateNote.y + kNormalEntry.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_NO_FATAL_FAILURE(
      ExpectReachesB(2, "team_note_second_row", kSecondRowIcon, "team_notes_3_b"));
  Shot(a_, "team_notes_3_a");

  // A team folder made from the team node's menu, then its list's "+" with 普通 chosen.
  Point name;
  ASSERT_TRUE(WaitFor([&] {
    if (!Rest(a_, kTeamNode) || !On(a_, {"click", "3"}) || !Rest(a_, kNotesNewFolderEntry) ||
        !Rest(a_, kNotesNewFolderEntry) || !On(a_, {"click", "1"})) {
      return false;
    }
    for (int wait = 0; wait < 30; ++wait) {
      if (FindWindow(a_, 400, 200, &name)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  })) << a_.Log();
  ASSERT_TRUE(Type(a_, "Plans"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  std::vector<std::string> folder;
  ASSERT_TRUE(WaitFor([&] {
    folder = AccountRows(a_, "SELECT remote_folder_id FROM team_folders WHERE delete_at=0");
    return folder.size() == 1;
  })) << a_.Log();
  ASSERT_TRUE(Rest(a_, kNewFolderNode));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Shot(a_, "team_notes_4_folder");
  ASSERT_TRUE(Rest(a_, kCreateNote));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_NO_FATAL_FAILURE(
      ExpectReachesB(3, "team_note_second_row", kThirdRowIcon, "team_notes_5_b"));
  EXPECT_EQ(DatabaseRows(b_, second_id_,
                         "SELECT count(*) FROM team_normal_notes WHERE remote_folder_id='" +
                             folder[0] + "'"),
            std::vector<std::string>{"1"});
  Shot(a_, "team_notes_5_a");

  // 综合's "+" makes the other three kinds in the folder too, each in B's database soon.
  ASSERT_TRUE(Rest(a_, kModuleAll));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  const struct {
    int entry_below;
    const char* table;
  } kinds[] = {{55, "team_todo_notes"}, {89, "team_remind_notes"}, {123, "team_timeaxis_notes"}};
  size_t made = 3;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.table);
    ASSERT_TRUE(Rest(a_, kCreateNote));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(Rest(a_, {kCreateNote.x + kNormalEntry.x, kCreateNote.y + kind.entry_below}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return ServiceTeamNotes() == made + 1; })) << a_.Log();
    ++made;
    const auto start = std::chrono::steady_clock::now();
    const std::string count = std::string("SELECT count(*) FROM ") + kind.table +
                              " WHERE delete_at=0 AND remote_folder_id='" + folder[0] + "'";
    ASSERT_TRUE(WaitFor([&] {
      return DatabaseRows(b_, second_id_, count) == std::vector<std::string>{"1"};
    })) << b_.Log();
    EXPECT_LE(std::chrono::steady_clock::now() - start, kReach);
  }
  Shot(a_, "team_notes_6_kinds");
}

TEST_F(TeamNotesDesktopTest, TeamToDoItemsShowTheirTextInTheList) {
  Point create;
  std::vector<std::string> team;
  ASSERT_NO_FATAL_FAILURE(SignInAndCreateTeam("team_id", &team, &create));
  std::string dialog;
  if (FindWindow(a_, 400, 220, &create, &dialog)) On(a_, {"windowunmap", dialog});
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
  }));
  ASSERT_TRUE(Rest(a_, kTeamNode));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, kModuleTodo));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // The team's inbox, selected, shows in the editor pane; its "+" opens a row.
  ASSERT_TRUE(Rest(a_, kInboxAddItem));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Type(a_, "team item one"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(Type(a_, "team item two"));
  ASSERT_TRUE(Rest(a_, kInboxRow));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // Both texts whole, the letters typed while the second row was being made too.
  const std::string texts =
      "SELECT count(*) FROM team_todo_items WHERE delete_at=0 AND (body LIKE '%\"team item "
      "one\"%' OR body LIKE '%\"team item two\"%')";
  // On a busy machine the click can come before the second row is made; that
  // row then takes the letters and the focus, and keeps both until clicked away.
  auto clicked = std::chrono::steady_clock::now();
  const bool stored = WaitFor([&] {
    if (std::chrono::steady_clock::now() - clicked > std::chrono::seconds(2)) {
      On(a_, {"click", "1"});
      clicked = std::chrono::steady_clock::now();
    }
    return AccountRows(a_, texts) == std::vector<std::string>{"2"};
  });
  Shot(a_, "team_todo_1_items");
  ASSERT_TRUE(stored) << testing::PrintToString(
      AccountRows(a_, "SELECT body FROM team_todo_items"));
  // The rows show their texts in the theme's dark letters.
  EXPECT_TRUE(WaitToMatch("team_todo_rows", kFirstItemText.x, kFirstItemText.y, a_.display));
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
