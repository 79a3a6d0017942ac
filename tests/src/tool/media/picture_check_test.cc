// FreeImage decodes a picture from outside in the picture check's process
// first: a picture that crashes it ends that process, never this one, and
// every FreeImage path refuses the icons of a negative height. Each picture's
// process is held to 256 MB and 2 s of the processor (8 s of the wall
// clock), and one run answers many pictures as runs of one would.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/tool/media/picture_check_path.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

class PictureCheckTest : public ::testing::Test {
 protected:
  PictureCheckTest() { std::filesystem::create_directories(folder_); }
  ~PictureCheckTest() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& bytes) {
    const std::string path = folder_ + "picture" + std::to_string(++count_);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  const std::string folder_ =
      ::testing::TempDir() + "picture_check_" + std::to_string(getpid()) + "/";
  int count_ = 0;
};

// The decoder's crash on these icons is planted on the check's own path (the
// header check, which refuses them, is not asked): the check's process ends
// by the signal, this one reads on.
TEST_F(PictureCheckTest, ADecoderCrashInTheCheckLeavesThisProcessRunning) {
  int crashed = 0;
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) {
    SCOPED_TRACE(name);
    freeimage::LoadedPicture picture;
    const freeimage::PictureCheckOutcome outcome =
        freeimage::RunPictureCheck(Write(bytes), &picture);
    EXPECT_NE(outcome, freeimage::PictureCheckOutcome::kMissing);
    if (outcome == freeimage::PictureCheckOutcome::kEnded) ++crashed;
  }
  EXPECT_GT(crashed, 0) << "no icon crashed the decoder: nothing was planted";
  // And this process goes on to read a sound icon through the same check.
  freeimage::LoadedPicture picture;
  ASSERT_TRUE(freeimage::CheckPictureFile(Write(::testing_util::IcoOfDibHeight(32, 32)), &picture));
  EXPECT_EQ(picture.format, FIF_ICO);
  EXPECT_EQ(picture.width, 16u);
  EXPECT_EQ(picture.height, 16u);
}

TEST_F(PictureCheckTest, EveryFreeImagePathRefusesTheIconsOfANegativeHeight) {
  for (const auto& [name, bytes] : ::testing_util::NegativeHeightIcons()) {
    SCOPED_TRACE(name);
    const std::string path = Write(bytes);
    EXPECT_EQ(DetectLoadableImageFormat(path), -1);
    EXPECT_EQ(freeimage::Load(FIF_ICO, path.c_str(), 0), nullptr);
    EXPECT_EQ(freeimage::Load(FIF_ICO, path.c_str(), FIF_LOAD_NOPIXELS), nullptr);
    freeimage::LoadedPicture picture;
    EXPECT_FALSE(freeimage::CheckPictureFile(path, &picture));
  }
}

using Outcome = freeimage::PictureCheckOutcome;

// A PNG of width x height RGBA pixels, its header sound, its data a few rows.
std::string RgbaPngWithAScrapOfData(uint32_t width, uint32_t height) {
  using namespace ::testing_util;
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32Of(width) + Be32Of(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
         PngChunk("IDAT", ZlibOfZeros(64)) + PngChunk("IEND", "");
}

struct BoundCase {
  const char* name;
  std::string bytes;
  Outcome outcome;
  unsigned width = 0;  // of what is read
  unsigned height = 0;
};

// A picture whose decode would pass the memory bound is refused with that
// reason before it is decoded; a JPEG decoded scaled down is read with the
// size its header gives.
TEST_F(PictureCheckTest, PicturesPastTheMemoryBoundAreRefusedAsTooLarge) {
  using namespace ::testing_util;
  const BoundCase cases[] = {
      // 400 MB of pixels for a scrap of data (FreeImage took the pixels first).
      {"RgbaPngOf10000Squared", RgbaPngWithAScrapOfData(10000, 10000), Outcome::kTooLarge},
      // libjpeg holds every block of a progressive JPEG, whatever size it decodes to.
      {"ProgressiveJpegOf10000Squared", JpegOf(3, 8, 10000, 10000, true), Outcome::kTooLarge},
      {"BmpOf40000Squared", BmpHeaderBomb(), Outcome::kTooLarge},
      {"BaselineJpegOf10000Squared", JpegOf(3, 8, 10000, 10000), Outcome::kRead, 10000, 10000},
      {"OneBitPngOf10000Squared", PngOfZeros(10000, 10000), Outcome::kRead, 10000, 10000},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    freeimage::LoadedPicture picture;
    EXPECT_EQ(freeimage::RunPictureCheck(Write(c.bytes), &picture), c.outcome);
    if (c.outcome != Outcome::kRead) continue;
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
  }
}

// What its header and first rows show would take the decode past the time
// bound is refused at once, as too slow, by the check and the turn alike;
// the same kinds within the rules are read.
TEST_F(PictureCheckTest, PicturesThatWouldPassTheTimeAreRefusedFromTheirHeadersAndFirstRows) {
  using namespace ::testing_util;
  std::vector<BoundCase> cases;
  for (auto& [name, bytes] : SlowPictures()) cases.push_back({name, bytes, Outcome::kTooSlow});
  const BoundCase read[] = {
      {"gif 5000x5000", GifOfRealData(5000, 5000), Outcome::kRead, 5000, 5000},
      {"jpeg of 10 scans", JpegOfScans(400, 300, 10), Outcome::kRead, 400, 300},
      {"png whose data ends at its rows", PngInflatingDenselyTo(64, 64, 64 * 257), Outcome::kRead,
       64, 64},
      {"png whose data goes a row past them", PngInflatingDenselyTo(64, 64, 65 * 257),
       Outcome::kRead, 64, 64},
  };
  cases.insert(cases.end(), std::begin(read), std::end(read));
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.bytes);
    freeimage::LoadedPicture picture;
    EXPECT_EQ(freeimage::RunPictureCheck(path, &picture), c.outcome);
    if (c.outcome == Outcome::kRead) {
      EXPECT_EQ(picture.width, c.width);
      EXPECT_EQ(picture.height, c.height);
    } else {
      EXPECT_FALSE(freeimage::TurnPictureFile(path, 90, path + ".turned", &picture));
    }
  }
}

// A turn is one picture's run of the check, under the same bounds: what it
// would need whole (the bitmap and its turned copy) past the memory bound is
// refused before it is decoded, though the check reads it scaled down.
TEST_F(PictureCheckTest, ATurnIsWrittenWithinTheBoundsOrRefused) {
  using namespace ::testing_util;
  struct TurnCase {
    const char* name;
    std::string bytes;
    int degrees;
    bool turned;
    unsigned width = 0;  // of what is written
    unsigned height = 0;
  };
  const TurnCase cases[] = {
      {"PngOf16x8", PngOfZeros(16, 8), 90, true, 8, 16},
      {"JpegOf300x200", JpegOf(3, 8, 300, 200), 270, true, 200, 300},
      {"BaselineJpegOf8000Squared", JpegOf(3, 8, 8000, 8000), 90, false},
      {"ProgressiveJpegOf10000Squared", JpegOf(3, 8, 10000, 10000, true), 180, false},
      {"NoTurn", PngOfZeros(16, 8), 360, false},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.bytes);
    const std::string output = path + ".turned";
    freeimage::LoadedPicture picture;
    EXPECT_EQ(freeimage::TurnPictureFile(path, c.degrees, output, &picture), c.turned);
    if (!c.turned) {
      EXPECT_FALSE(std::filesystem::exists(output));
      continue;
    }
    EXPECT_EQ(picture.width, c.height);
    freeimage::LoadedPicture written;
    ASSERT_TRUE(freeimage::CheckPictureFile(output, &written));
    EXPECT_EQ(written.format, picture.format);
    EXPECT_EQ(written.width, c.width);
    EXPECT_EQ(written.height, c.height);
  }
}

// The pids of the processes whose parent is |parent|.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat;
    if (!nbase::ReadFileToString(entry.path().string() + "/stat", &stat)) continue;
    // "pid (name) state ppid ...": the name may hold blanks, not the last ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    int ppid = -1;
    char state = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent) {
      children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
  }
  return children;
}

// Whether |pid| is a process that has not ended.
bool IsRunning(pid_t pid) {
  std::string stat;
  if (!nbase::ReadFileToString("/proc/" + std::to_string(pid) + "/stat", &stat)) return false;
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' &&
         stat[close + 2] != 'X';
}

// The soft limit named |name| in /proc/<pid>/limits, as written there.
std::string SoftLimitOf(pid_t pid, const std::string& name) {
  std::string limits;
  nbase::ReadFileToString("/proc/" + std::to_string(pid) + "/limits", &limits);
  const size_t at = limits.find(name);
  if (at == std::string::npos) return std::string();
  std::string rest = limits.substr(at + name.size());
  rest = rest.substr(rest.find_first_not_of(' '));
  return rest.substr(0, rest.find(' '));
}

// A FIFO no one writes holds its reader for good: the picture's process
// (the run's child) is found while it waits, its limits read, and it is
// ended at its time; the picture after it is read in the same run.
TEST_F(PictureCheckTest, APictureProcessRunsWithin256MbAndIsEndedAtItsWallClock) {
  const std::string fifo = folder_ + "never_written";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string after = Write(::testing_util::IcoOfDibHeight(32, 32));
  const auto start = std::chrono::steady_clock::now();
  std::future<std::vector<freeimage::PictureCheck>> checks = std::async(std::launch::async, [&] {
    return freeimage::RunPictureChecks({fifo, after});
  });
  std::string address_space, cpu_time;
  while (address_space.empty() &&
         checks.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout) {
    for (pid_t run : ChildrenOf(getpid())) {
      for (pid_t picture : ChildrenOf(run)) {
        address_space = SoftLimitOf(picture, "Max address space");
        cpu_time = SoftLimitOf(picture, "Max cpu time");
      }
    }
  }
  const std::vector<freeimage::PictureCheck> answers = checks.get();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(address_space, std::to_string(256u << 20));
  EXPECT_EQ(cpu_time, "2");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].outcome, Outcome::kTimedOut);
  EXPECT_EQ(answers[1].outcome, Outcome::kRead);
  EXPECT_GE(seconds, freeimage::kPictureCheckWallSeconds);  // ended by its time, not at once
}

// A PNG of side x side 8-bit RGB pixels, each row Paeth-filtered: its
// decode is the processor's work (about a second for 6500x6500), its file a
// few hundred kilobytes.
std::string PaethPng(uint32_t side, bool interlaced = false) {
  std::string rows;
  const auto add_rows = [&rows](uint64_t columns, uint64_t count) {
    for (uint64_t y = 0; y < count && columns > 0; ++y) {
      rows += '\x04';
      for (uint64_t x = 0; x < columns * 3; ++x) rows += static_cast<char>((x * 7 + y * 13) % 251);
    }
  };
  if (!interlaced) {
    add_rows(side, side);
  } else {
    static const uint32_t kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const uint32_t kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    for (int p = 0; p < 7; ++p) {
      add_rows((side + kStep[p][0] - 1 - kStart[p][0]) / kStep[p][0],
               (side + kStep[p][1] - 1 - kStart[p][1]) / kStep[p][1]);
    }
  }
  uLongf size = compressBound(rows.size());
  std::string data(size, '\0');
  EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(data.data()), &size,
                      reinterpret_cast<const Bytef*>(rows.data()), rows.size(), 9),
            Z_OK);
  data.resize(size);
  using namespace ::testing_util;
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32Of(side) + Be32Of(side) + std::string("\x08\x02\x00\x00", 4) +
                              std::string(1, interlaced ? '\x01' : '\x00')) +
         PngChunk("IDAT", data) + PngChunk("IEND", "");
}

// Busy loops, |per_core| on every core this process may run on, for as long
// as it lives.
class BusyCores {
 public:
  explicit BusyCores(int per_core) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 1;
    for (int i = 0; i < count * per_core; ++i) {
      loops_.emplace_back([this] {
        uint64_t spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) ++spin;
        spun_ += spin;
      });
    }
  }
  ~BusyCores() {
    stop_ = true;
    for (std::thread& loop : loops_) loop.join();
  }
  size_t Count() const { return loops_.size(); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> spun_{0};
  std::vector<std::thread> loops_;
};

// Beside two busy loops on every core a big picture's process gets a part
// of a core: what it needs of the processor is within its bound, so it goes
// in, however long the wall clock runs.
TEST_F(PictureCheckTest, BigPicturesAreReadBesideBusyLoopsOnEveryCore) {
  const std::vector<std::string> paths = {Write(PaethPng(6500)), Write(PaethPng(6500, true)),
                                          Write(::testing_util::JpegOf(3, 8, 6000, 4000))};
  const BusyCores busy(2);
  ASSERT_GT(busy.Count(), 0u);
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    freeimage::LoadedPicture picture;
    EXPECT_EQ(freeimage::RunPictureCheck(path, &picture), Outcome::kRead);
    EXPECT_GT(picture.width, 0u);
  }
}

// A picture that needs more of the processor than its process may take
// (text chunks inflated past 2 s, which nothing read first foresees) is
// ended at that bound and answered as past the time, however idle the
// machine.
TEST_F(PictureCheckTest, APictureThatNeedsMoreThanItsProcessorBoundIsEndedAsPastTheTime) {
  const std::string path = Write(::testing_util::PngOfTextChunks(600));
  freeimage::LoadedPicture picture;
  EXPECT_EQ(freeimage::RunPictureCheck(path, &picture), Outcome::kTimedOut);
}

// Should the run itself end (here killed while its picture's process waits
// on the FIFO), the picture it was on fails and the rest go on in a new run.
TEST_F(PictureCheckTest, APictureAfterARunThatEndedGoesOnInANewRun) {
  const std::string fifo = folder_ + "never_written";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string after = Write(::testing_util::IcoOfDibHeight(32, 32));
  std::future<std::vector<freeimage::PictureCheck>> checks = std::async(std::launch::async, [&] {
    return freeimage::RunPictureChecks({fifo, after});
  });
  bool killed = false;
  std::vector<pid_t> pictures;
  while (!killed && checks.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout) {
    for (pid_t run : ChildrenOf(getpid())) {
      pictures = ChildrenOf(run);
      if (!pictures.empty()) killed = kill(run, SIGKILL) == 0;
    }
  }
  const std::vector<freeimage::PictureCheck> answers = checks.get();
  EXPECT_TRUE(killed);
  // The picture's process went with its run, not left waiting for good (gone,
  // or ended and not yet reaped by whoever took it over).
  for (pid_t picture : pictures) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (IsRunning(picture) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(IsRunning(picture)) << picture;
  }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0].outcome, Outcome::kRead);
  EXPECT_EQ(answers[1].outcome, Outcome::kRead);
  EXPECT_EQ(answers[1].picture.width, 16u);
}

// Pictures checked in one run get the answers runs of one picture give them:
// small files share a process, and a crash in one (the icons of a negative
// height) fails that picture alone.
TEST_F(PictureCheckTest, OneRunOfManyPicturesAnswersAsARunForEach) {
  using namespace ::testing_util;
  std::vector<std::string> paths = {
      Write(PngOfZeros(16, 16)),
      Write(IcoOfDibHeight(32, 32)),
      Write(JpegOfComponents(3)),
      Write(""),
      Write("not a picture"),
      folder_ + "missing",
      Write(RgbaPngWithAScrapOfData(10000, 10000)),
  };
  for (const auto& [name, bytes] : NegativeHeightIcons()) {
    paths.push_back(Write(bytes));
    paths.push_back(Write(IcoOfBitCount(8)));
  }
  const std::vector<freeimage::PictureCheck> together = freeimage::RunPictureChecks(paths);
  ASSERT_EQ(together.size(), paths.size());
  int crashed = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    SCOPED_TRACE(paths[i]);
    freeimage::LoadedPicture alone;
    const Outcome outcome = freeimage::RunPictureCheck(paths[i], &alone);
    EXPECT_EQ(together[i].outcome, outcome);
    if (outcome == Outcome::kEnded) ++crashed;
    if (outcome != Outcome::kRead) continue;
    EXPECT_EQ(together[i].picture.format, alone.format);
    EXPECT_EQ(together[i].picture.width, alone.width);
    EXPECT_EQ(together[i].picture.height, alone.height);
  }
  EXPECT_GT(crashed, 0) << "no icon crashed the decoder: nothing was planted";
  EXPECT_EQ(together[0].outcome, Outcome::kRead);
  EXPECT_EQ(together.back().outcome, Outcome::kRead);  // after the last crash
}

}  // namespace
}  // namespace zettrapad
