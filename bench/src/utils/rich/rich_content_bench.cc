// A large styled note through the content loader and back: 100,000
// characters in styled runs with 50 pictures (thumbnails on disk) loaded into
// a rich edit and laid out, and the rich edit written back as content JSON.
// Opening a note whose 50 pictures have no thumbnails yet: the time the UI
// thread spends while the thumbnail thread makes them (argument 1), and
// without that thread, when it makes them itself (argument 0).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>

#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/thumbnail/thumbnail.h"
#include "src/utils/rich/rich_content_reader.h"
#include "src/utils/rich/rich_content_writer.h"

namespace {

// A floor, not an exact length: Note adds whole runs until the count reaches it. With a
// 35-character piece four runs make 281 characters, so the note ends at 1,424 runs and 100,036
// characters.
constexpr int kCharacters = 100000;
constexpr int kPictures = 50;

void WritePng(const std::string& path, int w, int h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.3, 0.6, 0.2);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// The constants over a settings file of the benchmark's own, never the user's.
void UseBenchConstants() {
  // The initialiser of a static local runs once per process, so the three benchmarks, which the
  // library may enter several times each, can all call this first.
  static const bool done = [] {
    zettrapad::AppConstantsOptions options;
    options.protected_config_path =
        (std::filesystem::temp_directory_path() / "zp_rich_bench_protected.ini").string();
    return zettrapad::InitAppConstants(options);
  }();
  (void)done;
}

// The styled note as content JSON, with its pictures in a folder that lives as long as the object.
// The folder name varies only by process id, so two Notes alive at once would share it, and the
// first destroyed would delete the other's pictures.
struct Note {
  Note() {
    folder = std::filesystem::temp_directory_path() / ("zp_rich_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::u16string content;
    const std::u16string piece = u"便签内容 note text 混排 with Latin words，";
    int written = 0;
    int run = 0;
    while (written < kCharacters) {
      // The text is JSON source: the line break is a backslash and an n here but one character
      // once parsed, hence the 1 added to the count below.
      std::u16string text = piece + piece + (run % 4 == 3 ? u"\\n" : u"");
      written += static_cast<int>(piece.size() * 2 + (run % 4 == 3 ? 1 : 0));
      if (!content.empty()) content += u",";
      content += u"{\"type\":0,\"text\":\"" + text + u"\",\"font_size\":18,\"color\":\"#333333\"" +
                 (run % 3 == 0 ? u",\"bold\":1" : u"") + u"}";
      if (run % 25 == 24 && run / 25 < kPictures) {
        std::string name = "p" + std::to_string(run / 25) + ".png";
        WritePng((folder / name).string(), 300, 200);
        WritePng((folder / ("thumbnail_" + name)).string(), 128, 85);
        // Only the file name goes into the JSON; the loader gets the folder separately, through
        // image_folder, which ends in a slash.
        content += u",{\"type\":1,\"filepath\":\"" + nbase::Utf8ToWide(name) + u"\"}";
      }
      ++run;
    }
    json = u"{\"version\":\"101\",\"content\":[" + content + u"]}";
    image_folder = nbase::Utf8ToWide(folder.string() + "/");
  }
  ~Note() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::u16string json;
  std::u16string image_folder;
};

void BM_LoadStyledNoteIntoRichEdit(benchmark::State& state) {
  UseBenchConstants();
  Note note;
  ui::RichEdit edit;
  zettrapad::NoteFontSetting font{u"微软雅黑", u"14"};
  for (auto _ : state) {
    zettrapad::StyledContentJsonToRichEdit(&edit, note.json, false, false, u"#000000", 96, 100,
                                           font, note.image_folder, nullptr);
    // Width first, then height: the height depends on where the lines wrap at 600, so asking for
    // it brings the layout into the measured time.
    edit.GetRichLayout().SetWrapWidth(600);
    benchmark::DoNotOptimize(edit.GetRichLayout().GetHeight());
  }
  state.counters["characters"] = edit.GetTextLength();
}
BENCHMARK(BM_LoadStyledNoteIntoRichEdit)->Unit(benchmark::kMillisecond);

void BM_WriteStyledNoteFromRichEdit(benchmark::State& state) {
  UseBenchConstants();
  Note note;
  ui::RichEdit edit;
  // Loaded once before the loop, so only the writing is timed.
  zettrapad::StyledContentJsonToRichEdit(&edit, note.json, false, false, u"#000000", 96, 100,
                                         zettrapad::NoteFontSetting{}, note.image_folder, nullptr);
  for (auto _ : state) {
    std::u16string out;
    zettrapad::RichEditToStyledContentJson(&edit, zettrapad::StyledContentOptions(), &out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_WriteStyledNoteFromRichEdit)->Unit(benchmark::kMillisecond);

void BM_OpenNoteWhosePicturesHaveNoThumbnails(benchmark::State& state) {
  UseBenchConstants();
  Note note;
  nbase::MessageLoop loop;
  loop.BindToCurrentThread();
  nbase::ThreadManager::RegisterThread(0);
  nbase::NumberedThread thumbnails(zettrapad::kThumbnailThreadNumber, "Thumbnail Thread");
  if (state.range(0) == 1) thumbnails.Start();
  zettrapad::NoteFontSetting font{u"微软雅黑", u"14"};
  for (auto _ : state) {
    // Untimed: clears the thumbnails that Note or the previous iteration left, so each load finds
    // the pictures alone.
    state.PauseTiming();
    for (const auto& entry : std::filesystem::directory_iterator(note.folder)) {
      if (entry.path().filename().string().starts_with("thumbnail_")) {
        std::filesystem::remove(entry.path());
      }
    }
    ui::RichEdit edit;
    state.ResumeTiming();
    zettrapad::StyledContentJsonToRichEdit(&edit, note.json, false, false, u"#000000", 96, 100,
                                           font, note.image_folder, nullptr);
    edit.GetRichLayout().SetWrapWidth(600);
    benchmark::DoNotOptimize(edit.GetRichLayout().GetHeight());
    state.PauseTiming();
    // A marker task behind those the load posted: waiting for it lets thumbnail work finish before
    // the next iteration deletes files. It holds a reference to the promise, so the wait must come
    // before the promise goes out of scope. If the post fails nothing would set the promise, and
    // the wait is skipped.
    std::promise<void> made;
    if (nbase::PostTaskToThread(zettrapad::kThumbnailThreadNumber, [&made] { made.set_value(); })) {
      made.get_future().wait();
    }
    loop.RunUntilIdle();
    state.ResumeTiming();
  }
  // The thread ends before Note's destructor removes the folder with the pictures.
  thumbnails.Stop();
  nbase::ThreadManager::UnregisterThread();
}
BENCHMARK(BM_OpenNoteWhosePicturesHaveNoThumbnails)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
