// The header search of the program's main window over 100,000 notes that a
// pinyin initial names nearly all of: one letter typed, then the rest of a
// word, each key drawn in the field at once (the search looks on the
// database's thread and stops at the next key), and each text's hits listed;
// the list wheeled to its end as a key comes (its next page is read aside
// too), and then the same letter and word in a note window's own search.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/main/main_scale_fixture.h"

namespace zettrapad {
namespace {

// Every normal note's text: each character's initial is "z", the words
// many, so that a search of every note takes seconds of processor time.
std::string NoteText() {
  std::string text;
  for (int i = 0; i < 12; ++i) text += "周末在这里整理资料，";
  return text;
}

// The processor time the thread |tid| of |pid| has used, in clock ticks; -1
// once it has ended.
long long ThreadTicks(pid_t pid, pid_t tid) {
  std::string stat;
  if (!nbase::ReadFileToString(
          "/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/stat", &stat)) {
    return -1;
  }
  const size_t end = stat.rfind(')');
  long long utime = 0;
  long long stime = 0;
  if (end == std::string::npos ||
      sscanf(stat.c_str() + end + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld",
             &utime, &stime) != 2) {
    return -1;
  }
  return utime + stime;
}

class MainSearchScaleDesktopTest : public MainScaleDesktopTest {
 protected:
  // Where the field draws its text.
  static constexpr Point kField{694, 13};
  // A key's echo takes the UI thread (the program's first, whose id is the
  // process's) the work of a frame or two of the display (1/60 s each): at
  // most three frames of its processor time, and one clock tick more for
  // where the samples fall (the echo of a row-filled window costs 0-4 ticks
  // of 10 ms in a sanitized build). That is counted rather than the wall
  // clock, which a loaded machine stretches; a search on that thread cost it
  // 20-45 ticks at a key. Each of |events| before the key (a notch of the
  // wheel, which moves and draws the list) is given a frame more.
  static long long EchoTicks(int events = 0) {
    const long long per_second = sysconf(_SC_CLK_TCK);
    return ((3 + events) * per_second + 59) / 60 + 1;
  }

  // The time between two keys of someone typing a word.
  static constexpr std::chrono::milliseconds kKeyInterval{150};
  // Looks at the field before the waits of WaitToMatch take over.
  static constexpr int kMostLooks = 400;

  // Types |keys| one at a time after |typed|, each drawn at once in |field|
  // as the picture |looks| named with the text so far.
  void TypeEchoed(const std::string& keys, std::string typed, const std::string& looks,
                  Point field) {
    for (char c : keys) {
      typed.push_back(c);
      EXPECT_TRUE(EchoedAtOnce(std::string(1, c), looks + typed, 0, field));
    }
  }

  // The main window's button that shows its note in a note window, the note
  // window put at the screen's corner, its search button and field.
  static constexpr Point kToNoteWindows{882, 20};
  static constexpr Point kNoteWindowAt{40, 40};
  static constexpr Point kNoteSearchButton{379, 58};
  static constexpr Point kNoteField{411, 48};
  // The hit list, and the scroll bar at its right edge.
  static constexpr Point kHitList{700, 200};
  static constexpr int kThumbX = 995;
  static constexpr int kListTop = 40;
  static constexpr int kListHeight = 320;
  // A page of 50 rows of 36 px reads the next within a list's height of its
  // end; the wheel moves it 30 px a notch.
  static constexpr double kListReadsOn = (50.0 * 36 - 2 * kListHeight) / (50 * 36 - kListHeight);
  static constexpr double kShortOfEnd = kListReadsOn - 0.03;
  static constexpr int kPastEnd = 2;
  // The thumb is darker than its track.
  std::vector<bool> ThumbPixels() {
    std::vector<bool> thumb;
    for (const Rgb& p : Area(kThumbX, kListTop, 1, kListHeight)) thumb.push_back(p.r < 200);
    return thumb;
  }
  int ThumbTop() {
    const std::vector<bool> thumb = ThumbPixels();
    for (size_t y = 0; y < thumb.size(); ++y) {
      if (thumb[y]) return kListTop + static_cast<int>(y);
    }
    return -1;
  }
  // How far the thumb has gone down its track, from 0 to 1.
  double ThumbTravelled() {
    const int top = ThumbTop();
    const int room = kListHeight - ThumbLength();
    return top < 0 || room <= 0 ? -1 : static_cast<double>(top - kListTop) / room;
  }
  // Wheels the hit list down to within a notch of where it reads its next
  // page.
  void WheelShortOfTheEnd() {
    ASSERT_TRUE(
        Xdo({"mousemove", "--sync", std::to_string(kHitList.x), std::to_string(kHitList.y)}));
    ASSERT_TRUE(WaitFor([&] {
      Xdo({"click", "5"});
      return ThumbTravelled() >= kShortOfEnd;
    })) << ThumbTravelled();
    ASSERT_LT(ThumbTravelled(), kListReadsOn) << "the next page was asked for too soon";
  }
  int ThumbLength() {
    const std::vector<bool> thumb = ThumbPixels();
    return static_cast<int>(std::count(thumb.begin(), thumb.end(), true));
  }

  // Types |key| and waits for the field to show |reference|: true when the
  // UI thread drew it within EchoTicks() of its processor time. |notches|
  // of the wheel, if any, come just before the key and count with it.
  ::testing::AssertionResult EchoedAtOnce(const std::string& key, const std::string& reference,
                                          int notches = 0, Point field = kField) {
    // A typist's pace: the search of the text before has begun.
    std::this_thread::sleep_for(kKeyInterval);
    const pid_t pid = started_.front();
    const long long before = ThreadTicks(pid, pid);
    std::vector<std::string> actions;
    if (notches > 0) actions = {"click", "--repeat", std::to_string(notches), "--delay", "1", "5"};
    actions.insert(actions.end(), {"key", key});
    if (!Xdo(actions)) return ::testing::AssertionFailure() << "xdotool failed";
    // Looked at back to back, so that what the thread does after the echo
    // (the hits' rows when the answer comes) is not counted as the echo's.
    long long took = -1;
    for (int look = 0; look < kMostLooks && took < 0; ++look) {
      if (AreaMatches(reference, field.x, field.y)) took = ThreadTicks(pid, pid) - before;
    }
    if (took < 0 && WaitToMatch(reference, field.x, field.y)) {
      took = ThreadTicks(pid, pid) - before;
    }
    if (took < 0) {
      return ::testing::AssertionFailure() << "the echo of " << key << " was not drawn";
    }
    fprintf(stderr, "echo of %s: %lld ticks of the UI thread\n", key.c_str(), took);
    if (before < 0 || took > EchoTicks(notches)) {
      Screenshot("late_" + reference);
      return ::testing::AssertionFailure()
             << "the echo of " << key << " took the UI thread " << took << " clock ticks";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(MainSearchScaleDesktopTest,
       EachKeyIsDrawnAtOnceWhileTheMainAndNoteWindowSearchesReadTheirPages) {
  std::filesystem::create_directories(data_root_ + "data");
  ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                         "[base config]\nnote_form_mode = pro\n"));
  ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
  ASSERT_NO_FATAL_FAILURE(StoreNotes(NoteText()));
  ASSERT_NO_FATAL_FAILURE(StartMainWindow());
  ASSERT_TRUE(ClickAt(kSearchButton));
  EXPECT_TRUE(WaitToMatch("main_search_echo_empty", kField.x, kField.y));
  EXPECT_TRUE(EchoedAtOnce("z", "main_search_echo_z"));
  EXPECT_TRUE(WaitToMatch("main_search_hits_z", 488, 46));
  Screenshot("main_search_letter");
  // One letter's list wheeled past where it reads on, and the next key.
  ASSERT_NO_FATAL_FAILURE(WheelShortOfTheEnd());
  EXPECT_TRUE(EchoedAtOnce("h", "main_search_echo_zh", kPastEnd));
  TypeEchoed("oumo", "zh", "main_search_echo_", kField);
  EXPECT_TRUE(WaitToMatch("main_search_hits_zhoumo", 488, 46));
  Screenshot("main_search_word");

  // The list's end scrolled to while the word is typed: the next page is
  // read aside and dropped by the key that follows, whose echo waits for no
  // page. The wheel first stops short of the end (a page is read within a
  // list's height of it), then goes on past it with the key.
  ASSERT_NO_FATAL_FAILURE(WheelShortOfTheEnd());
  EXPECT_TRUE(EchoedAtOnce("BackSpace", "main_search_echo_zhoum", kPastEnd));
  EXPECT_TRUE(EchoedAtOnce("o", "main_search_echo_zhoumo"));
  EXPECT_TRUE(WaitToMatch("main_search_hits_zhoumo", 488, 46));
  // Left at its end, the list shows the next page below the first: the
  // scroll bar's thumb is half as long. The word's hits look as before the
  // Backspace, and a busy machine may answer the new search after the wheel
  // went down the old list, which the answer replaces at its top: the wheel
  // goes on, as a user's would.
  const int first_page_thumb = ThumbLength();
  EXPECT_TRUE(WaitFor([&] {
    return Xdo({"click", "--repeat", "45", "--delay", "10", "5"}) &&
           ThumbLength() * 3 < first_page_thumb * 2;
  })) << first_page_thumb
      << " " << ThumbLength();
  Screenshot("main_search_second_page");

  // The note window's own search: the main window's button shows the note in
  // a note window (and the program in note windows), moved to the corner;
  // one letter, then the rest of a word, typed into its field.
  ASSERT_TRUE(ClickAt(kFirstNoteRow));
  ASSERT_TRUE(Xdo(
      {"mousemove", "--sync", std::to_string(kToNoteWindows.x), std::to_string(kToNoteWindows.y)}));
  ASSERT_TRUE(ClickAt(kToNoteWindows));
  ASSERT_TRUE(WaitFor([&] { return !Visible(main_window_); })) << Log();
  ASSERT_TRUE(WaitFor([&] {
    return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync",
                std::to_string(kNoteWindowAt.x), std::to_string(kNoteWindowAt.y)});
  })) << Log();
  // Its header's buttons show while the pointer is over the window.
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "300", "60"}));
  ASSERT_TRUE(
      WaitToMatch("note_search_button", kNoteSearchButton.x - 10, kNoteSearchButton.y - 10));
  ASSERT_TRUE(ClickAt(kNoteSearchButton));
  ASSERT_TRUE(WaitToMatch("note_search_echo_empty", kNoteField.x, kNoteField.y));
  TypeEchoed("zhoumo", "", "note_search_echo_", kNoteField);
  EXPECT_TRUE(WaitToMatch("note_search_hits_zhoumo", 172, 80));
  Screenshot("note_search_word");
  // Taken back to its letter a key at a time: each text's search gives way
  // to the next.
  for (std::string left = "zhoumo"; left.size() > 1;) {
    left.pop_back();
    EXPECT_TRUE(EchoedAtOnce("BackSpace", "note_search_echo_" + left, 0, kNoteField));
  }
}

}  // namespace
}  // namespace zettrapad
