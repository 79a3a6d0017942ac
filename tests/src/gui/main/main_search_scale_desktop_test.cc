// The header search of the program's main window over 100,000 notes that a
// pinyin initial names nearly all of: one letter typed, then the rest of a
// word, each key drawn in the field at once (the search looks on the
// database's thread and stops at the next key), and each text's hits listed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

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
  // 20-45 ticks at a key.
  static long long EchoTicks() {
    const long long per_second = sysconf(_SC_CLK_TCK);
    return (3 * per_second + 59) / 60 + 1;
  }

  // The time between two keys of someone typing a word.
  static constexpr std::chrono::milliseconds kKeyInterval{150};
  // Looks at the field before the waits of WaitToMatch take over.
  static constexpr int kMostLooks = 400;

  // Types |key| and waits for the field to show |reference|: true when the
  // UI thread drew it within EchoTicks() of its processor time.
  ::testing::AssertionResult EchoedAtOnce(const std::string& key, const std::string& reference) {
    // A typist's pace: the search of the text before has begun.
    std::this_thread::sleep_for(kKeyInterval);
    const pid_t pid = started_.front();
    const long long before = ThreadTicks(pid, pid);
    if (!Xdo({"key", key})) return ::testing::AssertionFailure() << "xdotool failed";
    // Looked at back to back, so that what the thread does after the echo
    // (the hits' rows when the answer comes) is not counted as the echo's.
    long long took = -1;
    for (int look = 0; look < kMostLooks && took < 0; ++look) {
      if (AreaMatches(reference, kField.x, kField.y)) took = ThreadTicks(pid, pid) - before;
    }
    if (took < 0 && WaitToMatch(reference, kField.x, kField.y)) {
      took = ThreadTicks(pid, pid) - before;
    }
    if (took < 0) {
      return ::testing::AssertionFailure() << "the echo of " << key << " was not drawn";
    }
    fprintf(stderr, "echo of %s: %lld ticks of the UI thread\n", key.c_str(), took);
    if (before < 0 || took > EchoTicks()) {
      Screenshot("late_" + reference);
      return ::testing::AssertionFailure()
             << "the echo of " << key << " took the UI thread " << took << " clock ticks";
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(MainSearchScaleDesktopTest, EachKeyIsDrawnAtOnceWhileALetterAndAWordAreSearched) {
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
  const std::string word = "houmo";
  std::string typed = "z";
  for (char c : word) {
    typed.push_back(c);
    EXPECT_TRUE(EchoedAtOnce(std::string(1, c), "main_search_echo_" + typed));
  }
  EXPECT_TRUE(WaitToMatch("main_search_hits_zhoumo", 488, 46));
  Screenshot("main_search_word");
}

}  // namespace
}  // namespace zettrapad
