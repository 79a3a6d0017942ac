// The program on a private X display with its wall clock read from a file:
// a "once" remind item made in the create window pops up at its minute with
// its date line, text and sound (at once when made for the minute under way;
// at the next start, with its time, when it was missed), a snooze chosen from its list is stored, a
// stored snooze comes back once after a restart, a clock set back brings
// nothing again, and "查看便签" opens the item's note in the main window; a
// pop-up that comes while the user types leaves the keys to the editor.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "kit/backend/geometry.h"
#include "kit/base/file_util.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

constexpr char kZone[] = "Asia/Shanghai";
constexpr int kPopupWidth = 440;
constexpr int kPopupHeight = 400;

std::string RemindBody(const std::string& text) {
  return "'{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + "\"}]}'";
}

// Seconds since 1970 of a local time of 2026-03-10 in the test's zone.
int64_t At(int hour, int minute, int second) {
  // Asia/Shanghai is UTC+8 all year.
  return 1773100800 + (hour - 8) * 3600 + minute * 60 + second;  // 2026-03-10 08:00:00
}

class RemindPopupDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    const std::string library = ZP_FAKETIME_LIBRARY;
    if (library.empty() || !std::filesystem::exists(library)) GTEST_SKIP() << "no libfaketime";
    if (!testsupport::HaveTool("import")) GTEST_SKIP() << "import is not available";
    clock_file_ = root_ + "/faketime.rc";
    const char* asan = getenv("ASAN_OPTIONS");
    // The file holds an offset from the true time, read again every second,
    // so moving the clock while the program runs is one write.
    clock_env_ = {"LD_PRELOAD=" + library,
                  "FAKETIME_TIMESTAMP_FILE=" + clock_file_,
                  "FAKETIME_CACHE_DURATION=1",
                  "FAKETIME_DONT_FAKE_MONOTONIC=1",
                  std::string("TZ=") + kZone,
                  "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                      "verify_asan_link_order=0"};
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }
  // The programs' wall clock reads |seconds| now and runs on from there.
  void SetClock(int64_t seconds) {
    const int64_t offset = seconds - static_cast<int64_t>(std::time(nullptr));
    ASSERT_TRUE(nbase::WriteFileAtomically(
        clock_file_, (offset >= 0 ? "+" : "") + std::to_string(offset) + "s\n"));
  }
  int64_t ProgramClock() const {
    const std::string text = ReadText(clock_file_);
    return static_cast<int64_t>(std::time(nullptr)) + std::atoll(text.c_str());
  }
  // The reminder pop-up's window, "" while none is shown.
  std::string PopupWindow() {
    std::istringstream in(
        ToolOutput("xdotool search --onlyvisible --classname zettrapad 2>/dev/null"));
    for (std::string id; std::getline(in, id);) {
      const std::string g = ToolOutput("xdotool getwindowgeometry --shell " + id);
      if (g.find("WIDTH=" + std::to_string(kPopupWidth) + "\n") != std::string::npos &&
          g.find("HEIGHT=" + std::to_string(kPopupHeight) + "\n") != std::string::npos) {
        return id;
      }
    }
    return {};
  }
  // Found, and raised: with no window manager on the test display nothing
  // keeps a top-most window above the main window mapped after it.
  bool PopupShown(std::string* window) {
    *window = PopupWindow();
    return !window->empty() && Xdo({"windowraise", *window});
  }
  ui::UiPoint Origin(const std::string& window) {
    const std::string g = ToolOutput("xdotool getwindowgeometry --shell " + window);
    const auto read = [&](const char* key) {
      const size_t at = g.find(key);
      return at == std::string::npos ? -1 : std::atoi(g.c_str() + at + std::strlen(key));
    };
    return {read("X="), read("Y=")};
  }
  static int SoundLines(const std::string& log) { return CountOccurrences(log, "提醒声音 "); }
  void ClickAt(int x, int y) {
    ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(Xdo({"click", "1"}));
  }
  // The pop-up shows |date_line| (a reference picture) in its caption and
  // the item's text in the content box, once it is painted.
  void ExpectPopupShowsItsItem(const std::string& window, const ui::UiPoint& at,
                               const std::string& date_line = "remind_popup_date_line") {
    EXPECT_TRUE(WaitFor([&] {
      return Xdo({"windowraise", window}) && AreaMatches(date_line, at.x + 8, at.y + 10) &&
             AreaMatches("remind_popup_text", at.x + 22, at.y + 160);
    })) << AreaMatches(date_line, at.x + 8, at.y + 10).message()
        << " / " << AreaMatches("remind_popup_text", at.x + 22, at.y + 160).message();
  }

  // In the main window at the screen's corner, the tutorial remind note's
  // create window makes "Call the dentist", once, today at 09:01, from the
  // 09:00 it offers; or, not |pick_next_minute|, at the 09:00 it offers, with
  // the clock back at 09:00:30 when 确定 is pressed.
  void MakeDueItemInTheCreateWindow(bool pick_next_minute = true) {
    const Point remind_module{60, 206}, first_note{390, 68}, add_item{742, 660};
    const Point editor{500, 200}, minute_combo{409, 423}, one_minute{395, 477}, confirm{683, 645};
    const std::string panel = Pixel(900, 560);
    ASSERT_TRUE(ProgramDesktopTest::ClickAt(remind_module));
    ASSERT_TRUE(ProgramDesktopTest::ClickAt(first_note));
    ASSERT_TRUE(WaitFor([&] { return Pixel(900, 560) != panel; })) << Log();
    const std::vector<std::string> before = ShownWindows();
    ASSERT_TRUE(ProgramDesktopTest::ClickAt(add_item));
    ASSERT_TRUE(WaitFor([&] { return ShownWindows().size() > before.size(); })) << Log();
    ASSERT_TRUE(WaitFor([&] { return Pixel(confirm.x, confirm.y) != Pixel(900, 560); }));
    ASSERT_TRUE(ProgramDesktopTest::ClickAt(editor));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", "Call the dentist"}));
    if (pick_next_minute) {
      ASSERT_TRUE(ProgramDesktopTest::ClickAt(minute_combo));
      ASSERT_TRUE(WaitToShow({255, 255, 255}, one_minute.x - 10, one_minute.y - 6, 40, 12, 5));
      ASSERT_TRUE(ProgramDesktopTest::ClickAt(one_minute));
    } else {
      // However long the typing took on a loaded machine, 确定 comes within
      // the minute offered; the clock file is read again within a second.
      SetClock(At(9, 0, 30));
      ASSERT_TRUE(WaitFor([&] { return ProgramClockRead(); }));
    }
    ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_create_window"); }));
    confirmed_at_ = ProgramClock();
    ASSERT_TRUE(ProgramDesktopTest::ClickAt(confirm));
    const int64_t at = pick_next_minute ? At(9, 1, 0) : At(9, 0, 0);
    // Due at once, the item may have popped up (and have no time left) by
    // the time the row is read; the pop-up itself is what the caller waits for.
    const std::vector<std::string> rows[] = {{"once|" + std::to_string(at)}, {"once|0"}};
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<std::string> row = Rows(
          "SELECT remind_pattern, next_remind_at FROM user_remind_items WHERE body LIKE "
          "'%Call the dentist%'");
      return row == rows[0] || (!pick_next_minute && row == rows[1]);
    })) << Log();
  }
  // The clock file written last was read by the program: it has had a second.
  bool ProgramClockRead() {
    const auto written = std::filesystem::last_write_time(clock_file_);
    return std::filesystem::file_time_type::clock::now() - written >
           std::chrono::milliseconds(1100);
  }

  // A first start makes the guest's database; then the item as the create
  // window stores it: a "once" reminder at 09:01 with its next reminder time.
  void StoreDueItem() {
    SetClock(At(8, 59, 0));
    pid_t first = StartOnDisplay();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
    StopProgram(first);
    {
      ndb::SQLiteDB db;
      ASSERT_TRUE(OpenDb(&db));
      ASSERT_TRUE(Insert(db, "user_remind_notes",
                         {{"local_note_id", "'rn1'"},
                          {"user_id", "(SELECT user_id FROM user_normal_notes LIMIT 1)"},
                          {"title", "'提醒'"},
                          {"theme", "'theme3'"},
                          {"custom_theme", "'off'"},
                          {"display", "'on'"},
                          {"visibility", "'on'"},
                          {"privacy", "'off'"},
                          {"create_at", "1773000000000000"},
                          {"update_at", "1773000000000000"}}));
      ASSERT_TRUE(Insert(db, "user_remind_items",
                         {{"local_item_id", "'ri1'"},
                          {"local_note_id", "'rn1'"},
                          {"user_id", "(SELECT user_id FROM user_normal_notes LIMIT 1)"},
                          {"body", RemindBody("Call the dentist")},
                          {"text", "'Call the dentist'"},
                          {"remind_desktop_popup", "'on'"},
                          {"remind_sms", "'off'"},
                          {"remind_mobile_popup", "'off'"},
                          {"remind_pattern", "'once'"},
                          {"remind_year", "2026"},
                          {"remind_month", "3"},
                          {"remind_day", "10"},
                          {"remind_hour", "9"},
                          {"remind_minute", "1"},
                          {"next_remind_at", std::to_string(At(9, 1, 0))},
                          {"create_at", "1773000000000000"},
                          {"update_at", "1773000000000000"}}));
    }
  }
  // Waits for |condition| at most |seconds|: for what must not (or need not) happen.
  bool WaitAtMost(int seconds, const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool met = false;
    WaitFor([&] { return (met = condition()) || std::chrono::steady_clock::now() > until; });
    return met;
  }

  std::string clock_file_;
  int64_t confirmed_at_ = 0;  // the program's clock when 确定 was pressed
};

TEST_F(RemindPopupDesktopTest, AOnceItemPopsUpAtItsMinuteAndAStoredSnoozeComesBackAfterARestart) {
  // Started at 09:00, the create window offers 9 o'clock and the user picks
  // the minute.
  SetClock(At(9, 0, 0));
  StartMainWindowAtCorner(60, 206);
  ASSERT_NO_FATAL_FAILURE(MakeDueItemInTheCreateWindow());
  const std::string item = Rows(
      "SELECT local_item_id FROM user_remind_items WHERE body LIKE "
      "'%Call the dentist%'")[0];
  // The clock moves on to just before the item's minute: what is left of the
  // minute after the typing need not be waited out.
  if (ProgramClock() < At(9, 0, 50)) SetClock(At(9, 0, 50));
  std::string popup;
  ASSERT_TRUE(WaitFor([&] { return PopupShown(&popup); })) << Log();
  const int64_t seen = ProgramClock();
  EXPECT_GE(seen, At(9, 1, 0));
  EXPECT_LE(seen, At(9, 1, 1)) << "within a second of its minute";
  ui::UiPoint at = Origin(popup);
  ExpectPopupShowsItsItem(popup, at);
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_due"); }));
  // One line a play, as many as the settings say.
  ASSERT_TRUE(WaitFor([&] { return SoundLines(Log()) >= 1; })) << Log();
  const std::string log = Log();
  const size_t of = log.find("提醒声音 1/");
  ASSERT_NE(of, std::string::npos);
  const int times = std::atoi(log.c_str() + of + std::strlen("提醒声音 1/"));
  EXPECT_GE(times, 1);
  EXPECT_TRUE(WaitFor([&] { return SoundLines(Log()) == times; }));

  StopProgram(started_.back());
  const int sounds_before = SoundLines(Log());
  // A ten-minute snooze as the pop-up stores it for the guest.
  const std::string guest(32, '0');
  ASSERT_TRUE(
      Exec("INSERT OR REPLACE INTO misc_string (type, value) VALUES "
           "('remind_snooze:remind_note:u:" +
           item + "', '1' || char(10) || '" + std::to_string(At(9, 11, 2)) + "' || char(10) || '" +
           guest +
           "' || char(10) || '' || char(10) || 'remind_note' || char(10) || '0' || "
           "char(10) || '" +
           item + "' || char(10) || '' || char(10) || '')"));

  // Past the snooze's second at the next start: it comes once, with sound.
  SetClock(At(9, 11, 30));
  const auto started = std::chrono::steady_clock::now();
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return PopupShown(&popup); })) << Log();
  EXPECT_LE(std::chrono::steady_clock::now() - started, std::chrono::seconds(40))
      << "a start and one reminder tick";
  at = Origin(popup);
  // The caption names the snooze's minute.
  ExpectPopupShowsItsItem(popup, at, "remind_popup_date_line_snoozed");
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_snoozed"); }));
  EXPECT_TRUE(WaitFor([&] { return SoundLines(Log()) > sounds_before; }));
  // "知道了" closes it; the clock set back before the item's minute brings
  // nothing again.
  ClickAt(at.x + kPopupWidth - 16 - 44, at.y + 370);
  EXPECT_TRUE(WaitAtMost(20, [&] { return PopupWindow().empty(); })) << "知道了";
  // The item's minute comes again after 10 s, and some slack follows.
  SetClock(At(9, 0, 50));
  EXPECT_FALSE(WaitAtMost(35, [&] { return !PopupWindow().empty(); }));
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_clock_back"); }));
  StopProgram(started_.back());
  EXPECT_EQ(Rows("SELECT count(*) FROM misc_string WHERE type LIKE 'remind_snooze:%'"),
            std::vector<std::string>{"0"})
      << "shown once: the row is gone";
}

// The create window offers the minute under way, and 确定 on it makes a
// reminder that pops up at once.
TEST_F(RemindPopupDesktopTest, AReminderConfirmedForTheMinuteUnderWayPopsUpAtOnce) {
  SetClock(At(9, 0, 5));
  StartMainWindowAtCorner(60, 206);
  ASSERT_NO_FATAL_FAILURE(MakeDueItemInTheCreateWindow(false));
  std::string popup;
  ASSERT_TRUE(WaitFor([&] { return PopupShown(&popup); })) << Log();
  const int64_t seen = ProgramClock();
  EXPECT_LE(seen - confirmed_at_, 1) << "confirmed at " << confirmed_at_ << ", shown at " << seen;
  const ui::UiPoint at = Origin(popup);
  ExpectPopupShowsItsItem(popup, at, "remind_popup_date_line_0900");
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_minute_under_way"); }));
  StopProgram(started_.back());
  EXPECT_EQ(Rows("SELECT next_remind_at FROM user_remind_items WHERE body LIKE "
                 "'%Call the dentist%'"),
            std::vector<std::string>{"0"})
      << "given once";
}

// A reminder whose minute passed while the program was not running pops up
// at the next start, once, telling the time it was due at.
TEST_F(RemindPopupDesktopTest, AReminderMissedWhileNotRunningPopsUpAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(StoreDueItem());
  SetClock(At(9, 30, 0));
  ASSERT_GT(StartOnDisplay(), 0);
  std::string popup;
  ASSERT_TRUE(WaitFor([&] { return PopupShown(&popup); })) << Log();
  const ui::UiPoint at = Origin(popup);
  // 09:01 in the caption, not the 09:30 of the start.
  ExpectPopupShowsItsItem(popup, at);
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_missed"); }));
  ClickAt(at.x + kPopupWidth - 16 - 44, at.y + 370);
  EXPECT_TRUE(WaitAtMost(20, [&] { return PopupWindow().empty(); })) << "知道了";
  StopProgram(started_.back());
  EXPECT_EQ(Rows("SELECT next_remind_at FROM user_remind_items"), std::vector<std::string>{"0"});
}

// Whatever second of its minute the program started at, a reminder due at
// the next minute pops up within a second of it.
TEST_F(RemindPopupDesktopTest, AReminderPopsUpWithinASecondOfItsMinuteWhateverTheStartSecond) {
  ASSERT_NO_FATAL_FAILURE(StoreDueItem());
  for (int second : {21, 34, 44}) {
    SCOPED_TRACE(second);
    // The same time again, as if never given: the record of the pop-up given
    // at the round before goes with it.
    ASSERT_TRUE(Exec("UPDATE user_remind_items SET next_remind_at=" + std::to_string(At(9, 1, 0))));
    ASSERT_TRUE(Exec("DELETE FROM misc_string WHERE type LIKE 'remind_given:%'"));
    SetClock(At(9, 0, second));
    ASSERT_GT(StartOnDisplay(), 0);
    ASSERT_TRUE(WaitFor([&] { return Visible({"--classname", "zettrapad"}); })) << Log();
    // The start has to be over before the minute for the timing to count.
    ASSERT_LT(ProgramClock(), At(9, 1, 0)) << "the start took past the minute";
    std::string popup;
    ASSERT_TRUE(WaitFor([&] { return !PopupWindow().empty(); })) << Log();
    const int64_t seen = ProgramClock();
    EXPECT_GE(seen, At(9, 1, 0));
    EXPECT_LE(seen, At(9, 1, 1)) << "shown at 09:01:" << seen - At(9, 1, 0);
    ASSERT_TRUE(PopupShown(&popup));
    ExpectPopupShowsItsItem(popup, Origin(popup));
    StopProgram(started_.back());
  }
}

TEST_F(RemindPopupDesktopTest, ASnoozeChosenFromItsListIsStored) {
  ASSERT_NO_FATAL_FAILURE(StoreDueItem());
  SetClock(At(9, 0, 58));
  ASSERT_GT(StartOnDisplay(), 0);
  std::string popup;
  ASSERT_TRUE(WaitFor([&] { return PopupShown(&popup); })) << Log();
  const ui::UiPoint at = Origin(popup);
  ExpectPopupShowsItsItem(popup, at);
  // The list has no room below its box on this screen and opens above it.
  ClickAt(at.x + 100, at.y + 370);
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_snooze_list"); }));
  ASSERT_TRUE(Xdo(
      {"mousemove", "--sync", std::to_string(at.x + 100), std::to_string(at.y + 354 - 240 + 16)}));
  ASSERT_TRUE(Xdo({"mousedown", "1"}));
  ASSERT_TRUE(Xdo({"mouseup", "1"}));
  EXPECT_TRUE(WaitAtMost(20, [&] { return PopupWindow().empty(); })) << "10分钟后 再次提醒";
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_snooze_chosen"); }));
  StopProgram(started_.back());
  EXPECT_EQ(Rows("SELECT count(*) FROM misc_string WHERE type LIKE 'remind_snooze:%'"),
            std::vector<std::string>{"1"});
}

TEST_F(RemindPopupDesktopTest, GoToNoteOpensTheItemsNoteAndClosesThePopup) {
  ASSERT_NO_FATAL_FAILURE(StoreDueItem());
  SetClock(At(9, 0, 58));
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(MainWindowAtCorner(200, 20)) << Log();
  std::string popup;
  ASSERT_TRUE(WaitFor([&] { return PopupShown(&popup); })) << Log();
  const ui::UiPoint at = Origin(popup);
  ExpectPopupShowsItsItem(popup, at);
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_go_to_note"); }));
  // The item's note is the list's second row, not selected yet.
  const Point note_row{470, 108};
  const std::string unselected = Pixel(note_row.x, note_row.y);
  // "查看便签 >" under the clock's time, right of the clock face.
  ClickAt(at.x + 170, at.y + 113);
  EXPECT_TRUE(WaitAtMost(20, [&] { return PopupWindow().empty(); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return Pixel(note_row.x, note_row.y) != unselected; })) << Log();
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_note_opened"); }));
}

// A reminder due while the user types in a note of the main window shows
// over it without taking the keyboard: the keys after it land in the note.
TEST_F(RemindPopupDesktopTest, APopupShownWhileTheUserTypesLeavesTheKeysToTheNote) {
  ASSERT_NO_FATAL_FAILURE(StoreDueItem());
  SetClock(At(9, 0, 0));
  const Point normal_module{60, 126}, create_note{454, 24}, editor{700, 200};
  StartMainWindowAtCorner(normal_module.x, normal_module.y);
  const std::string module = Pixel(normal_module.x, normal_module.y);
  ASSERT_TRUE(ProgramDesktopTest::ClickAt(normal_module));
  ASSERT_TRUE(WaitFor([&] { return Pixel(normal_module.x, normal_module.y) != module; }));
  const size_t notes = Rows("SELECT local_note_id FROM user_normal_notes").size();
  ASSERT_TRUE(ProgramDesktopTest::ClickAt(create_note));
  ASSERT_TRUE(WaitFor([&] {
    return Rows("SELECT local_note_id FROM user_normal_notes").size() == notes + 1;
  })) << Log();
  ASSERT_TRUE(ProgramDesktopTest::ClickAt(editor));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "Before "}));
  SetClock(At(9, 0, 58));
  std::string popup;
  ASSERT_TRUE(WaitFor([&] { return !(popup = PopupWindow()).empty(); })) << Log();
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "after"}));
  const auto typed = [&] {
    for (const char* sql :
         {"SELECT body FROM user_normal_notes",
          "SELECT value FROM misc_string WHERE type LIKE 'note_edit_journal:%'"}) {
      for (const std::string& text : Rows(sql)) {
        if (text.find("Before after") != std::string::npos) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(WaitFor(typed)) << "the keys went elsewhere";
  ASSERT_TRUE(WaitFor([&] { return Screenshot("remind_popup_over_typing"); }));
  std::string focus = ToolOutput("xdotool getwindowfocus");
  while (!focus.empty() && focus.back() == '\n') focus.pop_back();
  EXPECT_NE(focus, popup) << "the pop-up took the keyboard";
  EXPECT_FALSE(PopupWindow().empty()) << "the pop-up still shows";
}

}  // namespace
}  // namespace zettrapad
