// What a refusal costs. BM_ImportHostileArchive imports each archive of the
// hostile table; BM_DecodeDeclaredHuge gives each picture bomb and each
// small file of a large animation to each decoding path (the kit's still
// decoder serves note pictures, the viewer and the emoji; its animation
// decoder the skin's animations). Both report the peak resident memory above the program's
// memory before the case (peak_above_idle_MB) beside the time of one run:
// a refusal stays within 1 s and 64 MB. The import's cases also report the
// bytes the process wrote (written_MB: the pictures it extracted, also those
// removed again), what stays in the picture folder (kept_MB) and the bound
// of the pictures' bytes.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/src/process_status.h"
#include "kit/base/string_util.h"
#include "kit/ui/render/image_decoder.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/tool/media/freeimage_library.h"
#include "src/tool/media/image_file.h"
#include "src/utils/clipboard/pasted_image_intake.h"
#include "src/utils/rich/dpi_scale_insert.h"
#include "tests/src/module/compatible/hostile_archives.h"
#include "tests/src/module/compatible/import_fuzz_targets.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

// The bytes the process has handed to write() so far (/proc/self/io).
int64_t WrittenBytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value) {
    if (key == "wchar:") return value;
  }
  return 0;
}

// Runs |work| with the peak reset first; the peak's megabytes above the
// memory held before it.
double PeakAboveIdleMb(const std::function<void()>& work) {
  std::ofstream("/proc/self/clear_refs") << "5";
  const int64_t idle = bench::StatusKb("VmRSS:");
  work();
  return static_cast<double>(bench::StatusKb("VmHWM:") - idle) / 1024.0;
}

struct Scratch {
  Scratch() {
    UseTestAppConstants();
    root = (std::filesystem::temp_directory_path() / "zp_hostile_bench_XXXXXX").string();
    if (!mkdtemp(root.data())) abort();
    root += "/";
    images = root + "images/";
    std::filesystem::create_directories(images);
  }
  ~Scratch() { std::filesystem::remove_all(root); }
  std::string root;
  std::string images;
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

void BM_ImportHostileArchive(benchmark::State& state, const hostile::HostileCase& c) {
  Scratch& scratch = TheScratch();
  const std::string archive = c.fixture
                                  ? std::string(ZP_SOURCE_DIR) + "/tests/data/export/" + c.fixture
                                  : scratch.root + "case.zeto";
  std::string out;
  if (!c.fixture && !hostile::WriteHostileArchive(c.entries, archive, &out)) {
    state.SkipWithError(("python: " + out).c_str());
    return;
  }
  fuzz::OfflineObjectStore offline;
  double peak = 0;
  bool refused = false;
  int64_t written = 0;
  int64_t kept = 0;
  for (auto _ : state) {
    peak = PeakAboveIdleMb([&] {
      ExportDataSet data;
      std::u16string message;
      const int64_t before = WrittenBytes();
      refused = !ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(scratch.images),
                                   &data, &message);
      written = WrittenBytes() - before;
    });
    state.PauseTiming();
    kept = 0;
    for (const auto& file : std::filesystem::directory_iterator(scratch.images)) {
      if (file.is_regular_file()) kept += static_cast<int64_t>(file.file_size());
    }
    std::filesystem::remove_all(scratch.images);
    std::filesystem::create_directories(scratch.images);
    state.ResumeTiming();
  }
  // What the pictures may take: the archive's own size times the ratio.
  const uint64_t bound = std::min(
      import_limits::kMaxPictureBytes,
      import_limits::kMaxPictureRatio * std::max<uint64_t>(std::filesystem::file_size(archive), 1));
  state.counters["peak_above_idle_MB"] = peak;
  state.counters["refused"] = refused;
  state.counters["written_MB"] = static_cast<double>(written) / (1 << 20);
  state.counters["kept_MB"] = static_cast<double>(kept) / (1 << 20);
  state.counters["picture_bound_MB"] = static_cast<double>(bound) / (1 << 20);
  if (!c.fixture) std::filesystem::remove(archive);
}

using DecodePath = std::function<void(const std::string& bytes, const std::string& file)>;

const std::vector<std::pair<const char*, DecodePath>>& DecodePaths() {
  static const std::vector<std::pair<const char*, DecodePath>> paths = {
      {"kit_still",
       [](const std::string& b, const std::string&) {
         if (cairo_surface_t* s = ui::DecodeImage(b)) cairo_surface_destroy(s);
       }},
      {"kit_animation",
       [](const std::string& b, const std::string&) {
         std::vector<ui::AnimationFrame> frames;
         ui::DecodeAnimation(b, &frames);
         for (auto& f : frames) cairo_surface_destroy(f.surface);
       }},
      {"pixbuf_animation",
       [](const std::string& b, const std::string&) {
         std::vector<ui::AnimationFrame> frames;
         ui::DecodeAnimationWithPixbuf(b, &frames);
         for (auto& f : frames) cairo_surface_destroy(f.surface);
       }},
      {"freeimage_load",
       [](const std::string&, const std::string& f) { DetectLoadableImageFormat(f); }},
      {"size_query",
       [](const std::string&, const std::string& f) {
         int w = 0, h = 0;
         ReadImageSize(nbase::Utf8ToWide(f), &w, &h);
       }},
      {"thumbnail",
       [](const std::string&, const std::string& f) {
         RunImageToolIntoPlace(nbase::Utf8ToWide(f), nbase::Utf8ToWide(f + ".thumb"), 128, 128,
                               false, false);
       }},
      {"thumbnail_gif",
       [](const std::string&, const std::string& f) {
         RunImageToolIntoPlace(nbase::Utf8ToWide(f), nbase::Utf8ToWide(f + ".thumb.gif"), 128, 128,
                               true, false);
       }},
      {"paste_bytes",
       [](const std::string& b, const std::string&) {
         std::u16string shown;
         PastedImageIntake(nbase::Utf8ToWide(TheScratch().images)).TakeBytes(b, &shown);
       }},
  };
  return paths;
}

void BM_DecodeDeclaredHuge(benchmark::State& state, std::string bytes, const DecodePath& path) {
  const std::string file = TheScratch().root + "bomb";
  std::ofstream(file, std::ios::binary) << bytes;
  double peak = 0;
  for (auto _ : state) peak = PeakAboveIdleMb([&] { path(bytes, file); });
  state.counters["peak_above_idle_MB"] = peak;
  // The largest child the bench has waited for so far (the image tools).
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  state.counters["children_peak_MB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
}

// Cases too large for the suite's table: records just under their bytes, in
// the numbers an archive of 391 KB holds, and 50,000 notes within every
// bound (a text.json of 255 MB), which the import reads one at a time.
std::vector<hostile::HostileCase> LargeCases() {
  using hostile::Entry;
  return {
      {"63 notes of 6 MiB of text",
       {Entry("text.json", hostile::NotesWithText(63, (6 << 20) - 256))},
       u"导入数据失败",
       {}},
      {"760 to-do items of 511 KiB of text",
       {Entry("text.json", hostile::ItemsWithText(760, 511 << 10))},
       u"导入数据失败",
       {}},
      {"50,000 notes within every bound",
       {Entry("text.json", hostile::NotesWithText(50000, 5000))},
       u"",
       {}},
  };
}

[[maybe_unused]] const bool kRegistered = [] {
  UseTestAppConstants();
  static const std::vector<hostile::HostileCase> cases = [] {
    auto all =
        hostile::HostileArchiveCases(static_cast<uint64_t>(gAppConstants->max_upload_image_bytes));
    for (auto& large : LargeCases()) all.push_back(std::move(large));
    return all;
  }();
  for (const hostile::HostileCase& c : cases) {
    benchmark::RegisterBenchmark((std::string("BM_ImportHostileArchive/") + c.name).c_str(),
                                 [&c](benchmark::State& s) { BM_ImportHostileArchive(s, c); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  auto pictures = ::testing_util::PictureBombs();
  for (auto& bounded : ::testing_util::BoundedPictures()) pictures.push_back(std::move(bounded));
  for (auto& still : ::testing_util::LargeStills()) pictures.push_back(std::move(still));
  // Within every bound, a shown note's picture decoded where it is shown.
  pictures.push_back({"png 1024x1024 in 990 KB whose data goes on to 150 MiB",
                      ::testing_util::PngInflatingTo(1024, 1024, 6, 150u << 20)});
  static const auto kPictures = pictures;
  for (const auto& [bomb, bytes] : kPictures) {
    for (const auto& [name, path] : DecodePaths()) {
      benchmark::RegisterBenchmark(
          (std::string("BM_DecodeDeclaredHuge/") + bomb + "/" + name).c_str(),
          [bytes = bytes, &path = path](benchmark::State& s) {
            BM_DecodeDeclaredHuge(s, bytes, path);
          })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
  }
  return true;
}();

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
