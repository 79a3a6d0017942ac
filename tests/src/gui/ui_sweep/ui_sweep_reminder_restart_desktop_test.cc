// A reminder of a signed-in account, through the X server, with the clocks
// of the program (libfaketime, read from a file) and of the stand-in moved
// together: made in the create window for the minute under way, it pops up
// at once; left open, dismissed or snoozed and the program started again
// within that minute (its sync downloading the item it uploaded), it does
// not pop up again and the notice centre keeps one notice for it; a snoozed
// one comes once more at its snooze.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/src/gui/login/sign_in_desktop_fixture.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

constexpr char kRestartMain[] = "zettrapad_main_window_id";
constexpr char kRestartEditor[] = "zettrapad_remind_item_create_window_id";
constexpr char kStarterNotesAdded[] = "新账号：加入入门便签";
constexpr int kPopupWidth = 440;
constexpr int kPopupHeight = 400;

class UiSweepReminderRestartTest : public UiSweepFixture<signin_test::SignInDesktopTest> {
 protected:
  std::string ProgramLog() const override { return a_.Log(); }

  void SetUp() override {
    UiSweepFixture::SetUp();
    if (IsSkipped()) return;
    const std::string library = ZP_FAKETIME_LIBRARY;
    if (library.empty() || !std::filesystem::exists(library)) GTEST_SKIP() << "no libfaketime";
    clock_file_ = root_ + "/faketime.rc";
    ASSERT_TRUE(nbase::WriteFileAtomically(clock_file_, "+0s\n"));
    const char* asan = getenv("ASAN_OPTIONS");
    program_env_ = {"ZP_UI_PROBE=" + probe_,
                    "LD_PRELOAD=" + library,
                    "FAKETIME_TIMESTAMP_FILE=" + clock_file_,
                    "FAKETIME_CACHE_DURATION=1",
                    "FAKETIME_DONT_FAKE_MONOTONIC=1",
                    "ASAN_OPTIONS=" + std::string(asan && *asan ? std::string(asan) + ":" : "") +
                        "verify_asan_link_order=0"};
  }

  // The program's and the stand-in's wall clocks read |seconds| now (the
  // program's within a second, as it reads the file again).
  void SetClocks(int64_t seconds) {
    const int64_t offset = seconds - static_cast<int64_t>(std::time(nullptr));
    ASSERT_TRUE(nbase::WriteFileAtomically(
        clock_file_, (offset >= 0 ? "+" : "") + std::to_string(offset) + "s\n"));
    ASSERT_FALSE(Control("/_standin/clock", "{\"offset\":" + std::to_string(offset) + "}").empty());
    WaitFor([&] {
      return std::filesystem::file_time_type::clock::now() -
                 std::filesystem::last_write_time(clock_file_) >
             std::chrono::milliseconds(1100);
    });
  }
  int64_t ProgramClock() const {
    return static_cast<int64_t>(std::time(nullptr)) + std::atoll(ReadText(clock_file_).c_str());
  }
  // The pop-up's X window, "" while none is shown.
  std::string PopupWindow() {
    std::istringstream in(
        ToolOutput("xdotool search --onlyvisible --classname zettrapad 2>/dev/null"));
    for (std::string id; std::getline(in, id);) {
      const Frame f = id.empty() ? Frame{} : FrameOf(id);
      if (f.width == kPopupWidth && f.height == kPopupHeight) return id;
    }
    return {};
  }
  // Found and raised (nothing keeps a top-most window above the main window
  // without a window manager); its corner in |at|.
  bool PopupShown(Point* at) {
    const std::string window = PopupWindow();
    if (window.empty() || !Xdo({"windowraise", window})) return false;
    const Frame f = FrameOf(window);
    *at = {f.x, f.y};
    return true;
  }
  bool WaitAtMost(int seconds, const std::function<bool()>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool met = false;
    WaitFor([&] { return (met = condition()) || std::chrono::steady_clock::now() > until; });
    return met;
  }
  int Notices(const std::string& item) {
    const std::vector<std::string> rows =
        AccountRows(a_,
                    "SELECT count(*) FROM notices_v1 WHERE notice_type='local_remind' AND "
                    "object_details LIKE '%" +
                        item + "%'");
    return rows.empty() ? -1 : std::atoi(rows[0].c_str());
  }
  bool Dismiss(Point at) {
    return ProgramDesktopTest::ClickAt(at.x + kPopupWidth - 16 - 44, at.y + 370) &&
           WaitAtMost(20, [&] { return PopupWindow().empty(); });
  }

  std::string clock_file_;
};

TEST_F(UiSweepReminderRestartTest, AReminderGivenIsNotGivenAgainByARestartInItsMinute) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), kStarterNotesAdded) > 0; }))
      << a_.Log();
  enum class Then { kLeftOpen, kDismissed, kSnoozed };
  for (Then then : {Then::kLeftOpen, Then::kDismissed, Then::kSnoozed}) {
    const std::string text = "Restart reminder " + std::to_string(static_cast<int>(then));
    SCOPED_TRACE(text);
    // Early in a minute of the program's clock, the create window offers
    // that minute, and 确定 on it makes a reminder due at once.
    const int64_t due = (ProgramClock() / 60 + 1) * 60;
    ASSERT_NO_FATAL_FAILURE(SetClocks(due + 1));
    ASSERT_TRUE(ClickNamed(kRestartMain, "ob_note_type_remind"));
    ASSERT_TRUE(ClickNamed(kRestartMain, "bb_create_item"));
    ASSERT_TRUE(ClickNamed(kRestartEditor, "re_content"));
    ASSERT_TRUE(Xdo({"type", "--delay", "40", text}));
    ASSERT_TRUE(ClickNamed(kRestartEditor, "btn_confirm"));
    ASSERT_LT(ProgramClock(), due + 60) << "confirmed after the minute it offered";
    Point at{};
    ASSERT_TRUE(WaitFor([&] { return PopupShown(&at); })) << a_.Log();
    const std::string where = "FROM user_remind_items WHERE body LIKE '%" + text + "%'";
    const std::vector<std::string> ids = AccountRows(a_, "SELECT local_item_id " + where);
    ASSERT_EQ(ids.size(), 1u);
    const std::string item = ids[0];
    // A one-time reminder given has no time left.
    EXPECT_EQ(AccountRows(a_, "SELECT next_remind_at " + where), std::vector<std::string>{"0"});
    // Uploaded, so that the sync after the start brings it down again.
    ASSERT_TRUE(WaitFor([&] {
      return AccountRows(a_, "SELECT remote_item_id " + where) != std::vector<std::string>{""};
    })) << a_.Log();
    if (then == Then::kDismissed) {
      ASSERT_TRUE(Dismiss(at)) << "知道了";
    } else if (then == Then::kSnoozed) {
      ASSERT_TRUE(ProgramDesktopTest::ClickAt(at.x + 100, at.y + 370));
      ASSERT_TRUE(WaitFor([&] { return Screenshot("reminder_restart_snooze_list"); }));
      ASSERT_TRUE(Xdo({"mousemove", "--sync", std::to_string(at.x + 100),
                       std::to_string(at.y + 354 - 240 + 16)}));
      ASSERT_TRUE(Xdo({"mousedown", "1"}));
      ASSERT_TRUE(Xdo({"mouseup", "1"}));
      ASSERT_TRUE(WaitAtMost(20, [&] { return PopupWindow().empty(); })) << "10分钟后 再次提醒";
    }
    ASSERT_TRUE(WaitFor([&] { return Notices(item) == 1; })) << Notices(item);

    // SIGTERM, and a start in the same minute with its sync done.
    const int synced = CountOccurrences(a_.Log(), signin_test::kSyncRoundDone);
    Stop(&a_);
    ASSERT_NO_FATAL_FAILURE(SetClocks(due + 15));
    ASSERT_NO_FATAL_FAILURE(Start(&a_));
    ASSERT_TRUE(WaitFor([&] {
      return CountOccurrences(a_.Log(), signin_test::kSyncRoundDone) > synced;
    })) << a_.Log();
    ASSERT_LT(ProgramClock(), due + 50) << "the start took past the minute";
    EXPECT_FALSE(WaitAtMost(8, [&] { return !PopupWindow().empty(); }))
        << "given again after the restart";
    ASSERT_TRUE(WaitFor([&] { return Screenshot("reminder_restart_in_its_minute"); }));
    EXPECT_EQ(Notices(item), 1);
    if (then == Then::kSnoozed) {
      ASSERT_NO_FATAL_FAILURE(SetClocks(due + 10 * 60 + 5));
      ASSERT_TRUE(WaitFor([&] { return PopupShown(&at); })) << "the snooze" << a_.Log();
      ASSERT_TRUE(WaitFor([&] { return Screenshot("reminder_restart_snooze_back"); }));
      ASSERT_TRUE(Dismiss(at)) << "知道了";
      EXPECT_FALSE(WaitAtMost(12, [&] { return !PopupWindow().empty(); })) << "a third time";
    }
    // Back home for the next round.
    ASSERT_TRUE(WaitFor([&] {
      return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync",
                     "0", "0"});
    }));
    ASSERT_TRUE(WaitFor([&] {
      const Shown main = WaitForWindow(kRestartMain);
      return main.x == 0 && main.y == 0;
    }));
  }
}

}  // namespace
}  // namespace zettrapad
