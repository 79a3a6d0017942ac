// What a large picture from outside costs on the paths that decode it in
// processes of their own: the picture check (FreeImage), the thumbnail job
// (the check, then the image tool) and the insert of a picture file (the
// check, the copy, the thumbnail). Each case runs once in a process forked
// for it: program_peak_MB is that process's peak resident memory above its
// start, picture_process_peak_MB the largest peak of any process it started
// (the check's run and each picture's process under it, the tools), seconds
// the wall time, read 1 when the path took the picture. The goal: every case
// within 256 MB and 2 s.
//
// The pictures are made once by ImageMagick (10000x10000: baseline and
// progressive JPEG, PNG, WebP, an icon holding the PNG; WebP 16000x4000;
// JPEG 8000x8000), beside the crafted ones of a few bytes
// (a 10000x10000 JPEG and an RGBA PNG whose data is a scrap) and those whose
// decode would pass the time: a 10000x10000 GIF of stripes, a 4000x4000 JPEG
// of 3,000 scans, a 1024x1024 PNG whose data inflates 2 GiB past its rows.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/src/process_status.h"
#include "kit/base/string_util.h"
#include "platform/process/process_launcher.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/freeimage_library.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

struct Picture {
  const char* name;
  // ImageMagick's arguments after the program, the output last; empty for
  // the crafted ones.
  std::vector<std::string> make;
  std::string crafted;
};

std::vector<Picture> Pictures() {
  using namespace ::testing_util;
  const std::vector<std::string> gradient = {"-size", "10000x10000", "-define", "gradient:angle=45",
                                             "gradient:red-blue"};
  auto with = [&gradient](std::vector<std::string> tail) {
    std::vector<std::string> args = gradient;
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
  };
  return {
      {"jpeg_10000", with({"-quality", "90", "out.jpg"}), ""},
      {"jpeg_progressive_10000", with({"-quality", "90", "-interlace", "JPEG", "out.jpg"}), ""},
      {"jpeg_8000",
       {"-size", "8000x8000", "-define", "gradient:angle=45", "gradient:red-blue", "out.jpg"},
       ""},
      {"png_10000", with({"out.png"}), ""},
      {"webp_10000", with({"out.webp"}), ""},
      {"webp_16000x4000",
       {"-size", "16000x4000", "-define", "gradient:angle=45", "gradient:red-blue", "out.webp"},
       ""},
      {"ico_10000", {}, "ico"},  // the PNG's bytes in an icon, made below
      {"jpeg_10000_crafted", {}, JpegOf(3, 8, 10000, 10000)},
      {"png_10000_scrap",
       {},
       std::string("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR",
                    Be32Of(10000) + Be32Of(10000) + std::string("\x08\x06\x00\x00\x00", 5)) +
           PngChunk("IDAT", ZlibOfZeros(64)) + PngChunk("IEND", "")},
      // What would take a decode past the time, refused by its header and first rows.
      {"gif_10000_stripes", {}, GifOfStripes(10000, 10000, 5)},
      {"jpeg_4000_of_3000_scans", {}, JpegOfScans(4000, 4000, 3000)},
      {"png_1024_inflating_2_gib", {}, PngInflatingDenselyTo(1024, 1024, 2ull << 30)},
  };
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An icon whose one image is |png|.
std::string IconOf(const std::string& png) {
  const uint32_t size = static_cast<uint32_t>(png.size());
  std::string ico("\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x01\x00\x20\x00", 14);
  ico += ::testing_util::Le32Of(size) + ::testing_util::Le32Of(22);
  return ico + png;
}

struct Fixture {
  Fixture() {
    UseTestAppConstants();
    root = (std::filesystem::temp_directory_path() / "zp_picture_bounds_XXXXXX").string();
    if (!mkdtemp(root.data())) abort();
    root += "/";
    std::filesystem::create_directories(root + "images");
    for (const Picture& p : Pictures()) {
      std::string path = root + p.name;
      if (!p.make.empty()) {
        const std::string ext = p.make.back().substr(p.make.back().rfind('.'));
        path += ext;
        std::vector<std::string> argv = {"/usr/bin/convert"};
        argv.insert(argv.end(), p.make.begin(), p.make.end() - 1);
        argv.push_back(path);
        made = made && platform::PosixProcessLauncher().Run(argv).Succeeded();
      } else if (p.crafted == "ico") {
        path += ".ico";
        std::ofstream(path, std::ios::binary) << IconOf(Slurp(root + "png_10000.png"));
      } else {
        path += p.crafted.substr(0, 2) == "\xFF\xD8" ? ".jpg"
                : p.crafted.substr(0, 3) == "GIF"      ? ".gif"
                                                       : ".png";
        std::ofstream(path, std::ios::binary) << p.crafted;
      }
      paths.push_back(path);
    }
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string root;
  std::vector<std::string> paths;
  bool made = true;
};

// Removed at the program's end (a case's process ends by _exit, keeping it).
const Fixture& F() {
  static const Fixture fixture;
  return fixture;
}

struct CaseFigures {
  double seconds = 0;
  double program_peak_mb = 0;
  double picture_process_peak_mb = 0;
  int read = 0;
};

enum Path { kCheck, kThumbnail, kInsert };

// Runs |path| on picture |index| in a process of its own.
bool RunCase(Path path, size_t index, CaseFigures* figures) {
  const Fixture& f = F();
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    // The peak from here on: the fork's own start is what it inherited.
    std::ofstream("/proc/self/clear_refs") << "5";
    const int64_t idle_kb = bench::StatusKb("VmRSS:");
    const std::string& source = f.paths[index];
    const std::string out = f.root + "images/" + std::to_string(getpid());
    CaseFigures c;
    const auto start = std::chrono::steady_clock::now();
    if (path == kCheck) {
      freeimage::LoadedPicture picture;
      c.read = freeimage::CheckPictureFile(source, &picture);
    } else if (path == kThumbnail) {
      MakeThumbnail(nbase::Utf8ToWide(source), nbase::Utf8ToWide(out + "_thumbnail.png"), false);
      c.read = std::filesystem::exists(out + "_thumbnail.png");
    } else {
      std::filesystem::create_directories(out);
      StoredImage stored;
      c.read = StoreImageFile(nbase::Utf8ToWide(source), nbase::Utf8ToWide(out + "/"), &stored) ==
               ImageStoreResult::kStored;
    }
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.program_peak_mb = static_cast<double>(bench::StatusKb("VmHWM:") - idle_kb) / 1024.0;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    c.picture_process_peak_mb = static_cast<double>(children.ru_maxrss) / 1024.0;
    const ssize_t written = write(pipe_fds[1], &c, sizeof(c));
    _exit(written == sizeof(c) ? 0 : 1);
  }
  close(pipe_fds[1]);
  const ssize_t n = pid > 0 ? read(pipe_fds[0], figures, sizeof(*figures)) : -1;
  close(pipe_fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return n == sizeof(*figures) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// range(0): the path; range(1): the picture.
void BM_LargePicture(benchmark::State& state) {
  const Fixture& f = F();
  if (!f.made) {
    state.SkipWithError("ImageMagick could not make the pictures");
    return;
  }
  const auto path = static_cast<Path>(state.range(0));
  const auto index = static_cast<size_t>(state.range(1));
  state.SetLabel(std::string(path == kCheck       ? "check "
                             : path == kThumbnail ? "thumbnail "
                                                  : "insert ") +
                 Pictures()[index].name);
  CaseFigures worst;
  for (auto _ : state) {
    CaseFigures c;
    if (!RunCase(path, index, &c)) state.SkipWithError("the case's process failed");
    worst.seconds = std::max(worst.seconds, c.seconds);
    worst.program_peak_mb = std::max(worst.program_peak_mb, c.program_peak_mb);
    worst.picture_process_peak_mb =
        std::max(worst.picture_process_peak_mb, c.picture_process_peak_mb);
    worst.read = c.read;
  }
  state.counters["seconds"] = worst.seconds;
  state.counters["program_peak_MB"] = worst.program_peak_mb;
  state.counters["picture_process_peak_MB"] = worst.picture_process_peak_mb;
  state.counters["read"] = worst.read;
}

void AllCases(benchmark::internal::Benchmark* b) {
  const int64_t count = static_cast<int64_t>(Pictures().size());
  for (int64_t path = kCheck; path <= kInsert; ++path) {
    for (int64_t picture = 0; picture < count; ++picture) b->Args({path, picture});
  }
}

BENCHMARK(BM_LargePicture)->Apply(AllCases)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
