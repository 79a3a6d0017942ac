// The recycle bin and the history window end to end: the program signed in
// on the stand-in (as scripts/service starts it) in main-window mode. A
// deleted note in the bin opened from the function column is restored as a
// new note that the main window then shows; a note edited twice gets its
// older text back from the history its panel's "more" menu opens; a team
// note's restore with the stand-in stopped says why it failed. A guest's
// deleted private note shows in the bin behind the privacy password.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/records/note_snapshots.h"
#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the function column's recycle button.
constexpr Point kRecycleButton{60, 379};
// Inside the recycle bin (860 x 580): the restore and close buttons; the
// confirmation's confirm button from the bin's centre.
constexpr Point kRecover{796, 552};
constexpr Point kDelete{688, 552};
constexpr Point kBinClose{838, 24};
constexpr Point kConfirmFromCentre{122, 57};

constexpr char kStarterNotes[] = "新账号：加入入门便签";
constexpr char kSnapshot[] =
    R"({"title":"周报","content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"本周完成\"}]}"})";

// With the main window at (0, 0) in the "普通" module: its create button, the
// editor, the search button (which takes the focus, so the editor saves),
// the panel's "more" button.
constexpr Point kModuleNormal{60, 126};
constexpr Point kCreateNote{454, 24};
constexpr Point kEditor{700, 200};
constexpr Point kSearchButton{850, 20};
constexpr Point kMoreButton{712, 660};
constexpr Point kHistoryEntry{764, 625};
// The new team's row in the collection tree of the "普通" module.
constexpr Point kTeamNode{160, 138};
constexpr Point kFirstNoteRow{390, 68};
// The history window (820 x 560): the rows' column, a row's height, the
// restore button.
constexpr int kHistoryWidth = 820;
constexpr int kHistoryHeight = 560;
constexpr Point kFirstRow{110, 68};
constexpr int kRowHeight = 40;
constexpr Point kHistoryRecover{744, 528};
// The tip bar's text and, without the tip, the start of the shown text.
constexpr Point kHistoryTip{6, 51};
constexpr Point kDetailText{242, 70};

class SnapshotWindowsDesktopTest : public TeamDesktopTest {
 protected:
  std::vector<std::string> NormalNoteIds() {
    return AccountRows(
        a_, "SELECT " + id_column_ + " FROM " + notes_ + " WHERE delete_at=0 ORDER BY create_at");
  }
  static std::string TextContent(const std::string& text) {
    return "{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + "\"}]}";
  }
  std::string BodyOf(const std::string& id) {
    const auto rows =
        AccountRows(a_, "SELECT body FROM " + notes_ + " WHERE " + id_column_ + "='" + id + "'");
    return rows.empty() ? std::string() : rows.front();
  }
  // The personal notes, or a team's.
  std::string notes_ = "user_normal_notes";
  std::string id_column_ = "local_note_id";
  size_t BackupsOf(const std::string& id) {
    const auto rows =
        AccountRows(a_, "SELECT count(*) FROM backups_v1 WHERE belong_note_id='" + id + "'");
    return rows.empty() ? 0 : std::stoul(rows.front());
  }
  // |text| typed at the end of the editor's text, then the focus taken by
  // the search, so the editor saves and backs the note up.
  void TypeAndLeave(const std::string& id, const std::string& text, size_t backups) {
    // A click that closes an open search may land before the editor takes
    // clicks again: one more puts the caret there.
    for (int click = 0; click < 2; ++click) {
      ASSERT_TRUE(Rest(a_, kEditor));
      ASSERT_TRUE(On(a_, {"click", "1"}));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(On(a_, {"key", "ctrl+End"}));
    ASSERT_TRUE(On(a_, {"type", "--delay", "40", text}));
    ASSERT_TRUE(WaitFor([&] {
      return !AccountRows(a_,
                          "SELECT type FROM misc_string WHERE type LIKE "
                          "'note_edit_journal:%' AND value LIKE '%" +
                              text + "%'")
                  .empty();
    })) << a_.Log();
    ASSERT_TRUE(Rest(a_, kSearchButton));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return BackupsOf(id) == backups; })) << BodyOf(id);
  }
  // A normal note made with the list's create button in the shown
  // collection, then edited twice: two backups.
  void CreateNoteEditedTwice(std::string* id, const std::string& shot) {
    // A new account's starter notes (one of each kind) are stored behind its
    // first sync, when this may already look: the click comes once the normal
    // one is in, and the note it makes is the one made since the click, not
    // one more in the count.
    ASSERT_TRUE(WaitFor([&] {
      return CountOccurrences(a_.Log(), kStarterNotes) > 0 && !NormalNoteIds().empty();
    })) << a_.Log();
    const long long since = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    const std::string made = "SELECT " + id_column_ + " FROM " + notes_ +
                             " WHERE delete_at=0 AND create_at>=" + std::to_string(since) +
                             " ORDER BY create_at";
    const bool created = WaitFor([&] {
      Rest(a_, kCreateNote);
      On(a_, {"click", "1"});
      return WaitFor([&] { return !AccountRows(a_, made).empty(); });
    });
    if (!created) Shot(a_, shot + "_not_created");
    ASSERT_TRUE(created) << a_.Log();
    *id = AccountRows(a_, made).front();
    ASSERT_NO_FATAL_FAILURE(TypeAndLeave(*id, "First", 1));
    ASSERT_NO_FATAL_FAILURE(TypeAndLeave(*id, "Second", 2));
    ASSERT_NE(BodyOf(*id).find("FirstSecond"), std::string::npos) << BodyOf(*id);
    Shot(a_, shot + "_note_edited");
  }
  // The history from the panel's "more" menu (its last entry): two rows,
  // the newest selected; the older one selected shows its text and is
  // restored after the question. |history| the window's corner.
  void RestoreOlderBackup(Point* history, const std::string& shot) {
    ASSERT_TRUE(WaitFor([&] {
      Rest(a_, kMoreButton);
      On(a_, {"click", "1"});
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      Rest(a_, kHistoryEntry);
      On(a_, {"click", "1"});
      return WaitFor([&] { return FindWindow(a_, kHistoryWidth, kHistoryHeight, history); });
    })) << a_.Log();
    const Point at = *history;
    EXPECT_TRUE(WaitFor([&] {
      return RowsWithText(at, 3) == std::vector<bool>{true, true, false};
    }));
    Shot(a_, shot + "_window");
    ASSERT_TRUE(Rest(a_, {at.x + kFirstRow.x, at.y + kFirstRow.y + kRowHeight}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    EXPECT_TRUE(
        WaitToMatch("history_older_text", at.x + kDetailText.x, at.y + kDetailText.y, a_.display));
    Shot(a_, shot + "_older_selected");
    ASSERT_TRUE(Rest(a_, {at.x + kHistoryRecover.x, at.y + kHistoryRecover.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    const Point confirm{at.x + kHistoryWidth / 2 + kConfirmFromCentre.x,
                        at.y + kHistoryHeight / 2 + kConfirmFromCentre.y};
    const Rgb blue{59, 124, 255};
    ASSERT_TRUE(WaitFor([&] { return ShareOf(blue, confirm.x - 20, confirm.y - 6, 40, 12) > 0.5; }))
        << a_.Log();
    Shot(a_, shot + "_confirm");
    ASSERT_TRUE(Rest(a_, confirm));
    ASSERT_TRUE(On(a_, {"click", "1"}));
  }
  // The bin opened from the function column of the main window at (0, 0).
  void OpenBin(Point* main, std::string* main_window, Point* bin, std::string* bin_window) {
    // The main window may still be placed by the program after its first
    // sync: it is moved until it stays in the corner, and the click repeated
    // after a while in case it came too early.
    ASSERT_TRUE(WaitFor([&] {
      On(a_,
         {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
      return FindWindow(a_, 1000, 680, main) && main->x == 0 && main->y == 0;
    })) << a_.Log();
    int tries = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (tries++ % 40 == 0) {
        Rest(a_, kRecycleButton);
        On(a_, {"click", "1"});
      }
      return FindWindow(a_, 860, 580, bin);
    })) << a_.Log();
    ASSERT_TRUE(FindWindow(a_, 1000, 680, main, main_window));
    ASSERT_TRUE(FindWindow(a_, 860, 580, bin, bin_window));
  }
  // The shown rows of the history window at |at|: whether each of the first
  // |rows| row places holds text.
  std::vector<bool> RowsWithText(Point at, int rows) {
    std::vector<bool> shown;
    for (int row = 0; row < rows; ++row) {
      const auto area =
          Area(at.x + 16, at.y + kFirstRow.y - 10 + row * kRowHeight, 180, 20, a_.display);
      shown.push_back(std::count_if(area.begin(), area.end(), [](const Rgb& p) {
                        return p.r < 140 && p.g < 140 && p.b < 140;
                      }) > 20);
    }
    return shown;
  }
};

// On a bare display, and under a window manager (openbox) that keeps the bin,
// transient for the main window, above it when the main window comes forward.
class RecycleRestoreDesktopTest : public SnapshotWindowsDesktopTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(RecycleRestoreDesktopTest, ADeletedNoteIsRestoredFromTheRecycleBin) {
  const bool managed = GetParam();
  if (managed && (!testsupport::HaveTool("openbox") || !testsupport::HaveTool("xprop"))) {
    GTEST_SKIP() << "openbox or xprop is not available";
  }
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  if (managed) {
    ASSERT_TRUE(StartWindowManager());
  }
  Point main;
  // A note deleted earlier waits in the bin.
  AccountRows(a_, std::string("INSERT INTO recycles_v1 (operation, object_details, state, "
                              "recycle_id, operater, removed_at, recovered_at) VALUES "
                              "('recycle_user_normal_note', '") +
                      kSnapshot + "', 'wait_recover', 'desk-1', '', 1700000000, 0)");
  ASSERT_EQ(AccountRows(a_, "SELECT state FROM recycles_v1 WHERE recycle_id='desk-1'"),
            (std::vector<std::string>{"wait_recover"}));
  Point bin;
  std::string main_window, bin_window;
  ASSERT_NO_FATAL_FAILURE(OpenBin(&main, &main_window, &bin, &bin_window));
  Shot(a_, "recycle_bin");
  // The list beside the detail is white while the bin holds entries.
  const Point list{bin.x + 20, bin.y + 240};
  EXPECT_GT(ShareOf({255, 255, 255}, list.x, list.y, 200, 100), 0.9);
  ASSERT_TRUE(Rest(a_, {bin.x + kRecover.x, bin.y + kRecover.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // The question sits over the bin's centre, its confirm button right of it.
  const Point confirm{bin.x + 430 + kConfirmFromCentre.x, bin.y + 290 + kConfirmFromCentre.y};
  const Rgb blue{59, 124, 255};
  ASSERT_TRUE(WaitFor([&] { return ShareOf(blue, confirm.x - 20, confirm.y - 6, 40, 12) > 0.5; }))
      << a_.Log();
  Shot(a_, "recycle_confirm");
  ASSERT_TRUE(Rest(a_, confirm));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT state FROM recycles_v1 WHERE recycle_id='desk-1'") ==
           std::vector<std::string>{"recovered"};
  })) << a_.Log();
  EXPECT_EQ(
      AccountRows(
          a_, "SELECT count(*) FROM user_normal_notes WHERE delete_at=0 AND title LIKE '恢复-%'"),
      (std::vector<std::string>{"1"}));
  // The main window comes forward and repaints; the bin, top-most, stays
  // over it, its blue restore button drawn over the main window's editor.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  if (managed) {
    std::vector<std::string> stack;
    EXPECT_TRUE(WaitFor([&] {
      stack = Stacking();
      return Place(stack, main_window) >= 0 && Place(stack, bin_window) > Place(stack, main_window);
    })) << Place(stack, bin_window)
        << " " << Place(stack, main_window);
  }
  EXPECT_TRUE(WaitFor([&] {
    return ShareOf(blue, bin.x + kRecover.x - 20, bin.y + kRecover.y - 6, 40, 12) > 0.5;
  }));
  Shot(a_, managed ? "recycle_restored_bin_above_main_window" : "recycle_restored_bin_above");
  if (managed) return;
  // The restore opened the new note: with the bin closed, the main window
  // shows it selected as the sixth row of the list (below the five the
  // account started with), in the normal notes' own look (its snapshot
  // names no theme), and its text in the editor.
  ASSERT_TRUE(Rest(a_, {bin.x + kBinClose.x, bin.y + kBinClose.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return AreaShows({248, 220, 188}, 302, 250, 176, 36, 40); }));
  EXPECT_TRUE(AreaShows({255, 255, 255}, 496, 108, 120, 20, 20));
  Shot(a_, "recycle_restored");
}

// Under a window manager: the question over the bin closes and hands the
// keys back to the bin, whose Escape then closes it, after a delete and
// after a restore (which brings the main window forward too).
TEST_F(SnapshotWindowsDesktopTest, AfterAQuestionOverTheBinEscapeClosesTheBin) {
  if (!testsupport::HaveTool("openbox")) GTEST_SKIP() << "openbox is not available";
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(StartWindowManager());
  for (const char* id : {"desk-1", "desk-2"}) {
    AccountRows(a_, std::string("INSERT INTO recycles_v1 (operation, object_details, state, "
                                "recycle_id, operater, removed_at, recovered_at) VALUES "
                                "('recycle_user_normal_note', '") +
                        kSnapshot + "', 'wait_recover', '" + id + "', '', 1700000000, 0)");
  }
  const auto waiting = [&] {
    return AccountRows(a_, "SELECT count(*) FROM recycles_v1 WHERE state='wait_recover'");
  };
  ASSERT_EQ(waiting(), std::vector<std::string>{"2"});
  const struct {
    const char* action;
    Point button;
    const char* left;
  } cases[] = {{"delete", kDelete, "1"}, {"restore", kRecover, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    Point main, bin;
    std::string main_window, bin_window;
    ASSERT_NO_FATAL_FAILURE(OpenBin(&main, &main_window, &bin, &bin_window));
    ASSERT_TRUE(Rest(a_, {bin.x + c.button.x, bin.y + c.button.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    const Point confirm{bin.x + 430 + kConfirmFromCentre.x, bin.y + 290 + kConfirmFromCentre.y};
    const Rgb blue{59, 124, 255};
    // The button's blue beside its caption, which differs by the question.
    ASSERT_TRUE(WaitFor([&] { return ShareOf(blue, confirm.x - 40, confirm.y - 6, 8, 12) > 0.9; }))
        << a_.Log();
    Shot(a_, std::string("recycle_question_") + c.action);
    ASSERT_TRUE(Rest(a_, confirm));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return waiting() == std::vector<std::string>{c.left}; })) << a_.Log();
    // The question gone, the keys are the bin's.
    ASSERT_TRUE(WaitFor([&] { return FindWindow(a_, 860, 580, &bin); }));
    std::string active;
    EXPECT_TRUE(WaitFor([&] {
      active = ToolOutput("DISPLAY=" + a_.display + " xdotool getactivewindow");
      while (!active.empty() && active.back() == '\n') active.pop_back();
      return active == bin_window;
    })) << active
        << " is active, not the bin " << bin_window;
    Shot(a_, std::string("recycle_after_question_") + c.action);
    ASSERT_TRUE(On(a_, {"key", "Escape"}));
    EXPECT_TRUE(WaitFor([&] { return !FindWindow(a_, 860, 580, &bin); }))
        << "Escape closes the bin";
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, RecycleRestoreDesktopTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "UnderAWindowManager" : "Bare");
                         });

TEST_F(SnapshotWindowsDesktopTest, ANoteEditedTwiceGetsItsOlderTextBackFromItsHistory) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  std::string id;
  ASSERT_NO_FATAL_FAILURE(CreateNoteEditedTwice(&id, "history"));
  Point history;
  ASSERT_NO_FATAL_FAILURE(RestoreOlderBackup(&history, "history"));
  EXPECT_TRUE(WaitFor([&] { return BodyOf(id).find("FirstSecond") == std::string::npos; }))
      << BodyOf(id);
  EXPECT_NE(BodyOf(id).find("First"), std::string::npos) << BodyOf(id);
  EXPECT_TRUE(WaitToMatch("history_tip_recovered", history.x + kHistoryTip.x,
                          history.y + kHistoryTip.y, a_.display));
  Shot(a_, "history_restored");
}

TEST_F(SnapshotWindowsDesktopTest, ATeamNoteRestoredWhileTheServiceIsDownSaysSoAndLosesNoText) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  Point create;
  ASSERT_NO_FATAL_FAILURE(OpenTeamWindow(a_, kCreateEntry, &create));
  ASSERT_TRUE(Type(a_, kTeamName));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !AccountRows(a_, "SELECT team_id FROM teams").empty(); }))
      << a_.Log();
  std::string dialog;
  if (FindWindow(a_, 400, 220, &create, &dialog)) On(a_, {"windowunmap", dialog});
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
  }));
  // The main window makes no team notes: one stored as a download would
  // leave it, with the two backups its edits would have made.
  const std::string team = AccountRows(a_, "SELECT team_id FROM teams").front();
  const std::string id = "team-desk-1";
  {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDatabaseOf(a_, user_id_, &db));
    ASSERT_TRUE(Insert(db, "team_normal_notes",
                       {{"remote_note_id", "'" + id + "'"},
                        {"team_id", "'" + team + "'"},
                        {"title", "'团队周报'"},
                        {"body", "'" + TextContent("FirstSecond") + "'"},
                        {"theme", "'theme3'"},
                        {"custom_theme", "'off'"},
                        {"custom_style", "'black'"},
                        {"display", "'off'"},
                        {"visibility", "'on'"},
                        {"edge_hide", "'off'"},
                        {"fixed", "'off'"},
                        {"single_show", "'off'"},
                        {"create_at", "1800000000000000"},
                        {"update_at", "1800000000000000"}}));
    const struct {
      const char* backup;
      const char* text;
      int at;
    } backups[] = {{"tb-1", "First", 1800000000}, {"tb-2", "FirstSecond", 1800000100}};
    for (const auto& b : backups) {
      NormalNoteBackupContent content;
      content.content = nbase::Utf8ToWide(TextContent(b.text));
      content.local_at = 1;
      std::string details = nbase::WideToUtf8(content.ToJson());
      for (size_t at = 0; (at = details.find('\'', at)) != std::string::npos; at += 2) {
        details.insert(at, "'");
      }
      ASSERT_TRUE(Insert(db, "backups_v1",
                         {{"operation", "'backup_team_normal_note'"},
                          {"team_id", "'" + team + "'"},
                          {"belong_note_id", "'" + id + "'"},
                          {"object_details", "'" + details + "'"},
                          {"backup_id", std::string("'") + b.backup + "'"},
                          {"backup_at", std::to_string(b.at)}}));
    }
  }
  notes_ = "team_normal_notes";
  id_column_ = "remote_note_id";
  // The team's list, read as the row is chosen, shows the note; it is
  // selected.
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, kTeamNode));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Rest(a_, kFirstNoteRow));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  Shot(a_, "team_history_note_shown");

  ASSERT_TRUE(Service("stop"));
  service_started_ = false;
  Point history;
  ASSERT_NO_FATAL_FAILURE(RestoreOlderBackup(&history, "team_history"));
  // The tip says the team needs the network. Nothing is lost: the service's
  // text stays the note's kept content, the restored one a draft of it.
  EXPECT_TRUE(WaitToMatch("history_tip_offline", history.x + kHistoryTip.x,
                          history.y + kHistoryTip.y, a_.display));
  Shot(a_, "team_history_refused");
  EXPECT_EQ(AccountRows(a_,
                        "SELECT body, original_content FROM team_normal_notes WHERE "
                        "remote_note_id='" +
                            id + "'"),
            std::vector<std::string>{TextContent("First") + "|" + TextContent("FirstSecond")});
  EXPECT_EQ(BackupsOf(id), 2u);
}

class RecycleMaskDesktopTest : public ProgramDesktopTest {};

TEST_F(RecycleMaskDesktopTest, ADeletedPrivateNoteShowsThePasswordMaskNotItsText) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  StopProgram(started_.front());
  constexpr char kPrivateSnapshot[] =
      R"({"title":"日记","privacy":"on","content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"不能给人看的话\"}]}"})";
  ASSERT_TRUE(Exec(std::string("INSERT INTO recycles_v1 (operation, object_details, state, "
                               "recycle_id, operater, removed_at, recovered_at) VALUES "
                               "('recycle_user_normal_note', '") +
                   kPrivateSnapshot + "', 'wait_recover', 'private-1', '', 1700000000, 0)"));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  Frame bin{};
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) HoverClick(kRecycleButton.x, kRecycleButton.y);
    for (const std::string& id : ShownWindows()) {
      const Frame f = FrameOf(id);
      if (f.width == 860 && f.height == 580) bin = f;
    }
    return bin.width > 0;
  })) << Log();
  // The detail shows the mask's question, field and unlock button where the
  // note's text would begin.
  EXPECT_TRUE(WaitToMatch("recycle_private_mask", bin.x + 420, bin.y + 224));
  EXPECT_TRUE(Screenshot("recycle_private_masked"));
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
