// The import of an archive of many tiny pictures (PNG of 2x2), 30 to a note:
// range(0) pictures, range(1) 1 with the image tools installed or 0 without
// them. Reports seconds and pictures_per_second of one import; the goals for
// 99,999 pictures: without the tools within twice the 16.4 s it took before
// the picture check started a process for each picture, with them within
// twice the time without them (the thumbnails wait for a note to show them).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "kit/base/string_util.h"
#include "kit/base/zip_archive.h"
#include "src/core/app_constants.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/tool/media/image_tool.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"

namespace zettrapad {
namespace {

std::string MakeFolder(const char* pattern) {
  std::string folder = (std::filesystem::temp_directory_path() / pattern).string();
  if (!mkdtemp(folder.data())) abort();
  return folder + "/";
}

// An archive of |count| pictures named by notes of 30, written once per count.
std::string ArchiveOf(int64_t count, const std::string& folder) {
  const std::string path = folder + "many_" + std::to_string(count) + ".zeto";
  if (std::filesystem::exists(path)) return path;
  ExportDataSet data;
  const int64_t per_note = gAppConstants->max_normal_note_images;
  for (int64_t first = 0; first < count; first += per_note) {
    UserNormalNoteRecord note;
    note.local_note_id = nbase::Utf8ToWide("n" + std::to_string(first));
    note.title = u"图片";
    std::u16string elements;
    for (int64_t i = first; i < std::min(count, first + per_note); ++i) {
      if (!elements.empty()) elements += u",";
      elements +=
          u"{\"type\":1,\"filepath\":\"p" + nbase::Utf8ToWide(std::to_string(i)) + u".png\"}";
    }
    note.content = u"{\"version\":\"101\",\"content\":[" + elements + u"]}";
    data.user_normal_notes.push_back(std::move(note));
  }
  std::string json;
  std::vector<std::u16string> names;
  BuildArchiveText(data, &json, &names);
  nbase::ZipWriter zip;
  if (!zip.Create(path, gAppConstants->export_archive_password)) abort();
  zip.AddBuffer("text.json", json);
  const std::string png = ::testing_util::PngOfZeros(2, 2);
  for (int64_t i = 0; i < count; ++i) zip.AddBuffer("p" + std::to_string(i) + ".png", png);
  if (!zip.Close()) abort();
  return path;
}

void BM_ImportManyPictures(benchmark::State& state) {
  UseTestAppConstants();
  // The archives, kept for the program's other cases and removed at its end.
  static const struct Folder {
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::string path = MakeFolder("zp_many_pictures_XXXXXX");
  } kept;
  const std::string& folder = kept.path;
  const int64_t count = state.range(0);
  const std::string archive = ArchiveOf(count, folder);
  const ImageToolPaths installed = GetImageToolPaths();
  if (state.range(1) == 0) SetImageToolPaths({folder + "no-gifsicle", folder + "no-convert"});
  double seconds = 0;
  for (auto _ : state) {
    const std::string images = MakeFolder("zp_many_pictures_images_XXXXXX");
    ExportDataSet data;
    std::u16string message;
    const auto start = std::chrono::steady_clock::now();
    if (!ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images), &data,
                           &message)) {
      state.SkipWithError("import failed");
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    std::error_code ec;
    std::filesystem::remove_all(images, ec);
    state.ResumeTiming();
  }
  SetImageToolPaths(installed);
  state.counters["seconds"] = seconds;
  state.counters["pictures_per_second"] = static_cast<double>(count) / seconds;
}

BENCHMARK(BM_ImportManyPictures)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({99999, 0})
    ->Args({99999, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
