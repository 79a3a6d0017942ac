// Opening the normal note's content menu, and the emoji menu over 200 emoji
// files: from the builder to the menu shown. Closing it is not timed.
// Goals: 30 ms for the content menu, 50 ms for the emoji menu.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/src/gui/headless_desktop.h"
#include "bench/src/gui/menu/menu_opening.h"
#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/menu/normal_note_content_menu.h"
#include "src/gui/menu/text_format_menus.h"
#include "src/runtime/app_info.h"
#include "src/tool/media/emoji_registry.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

// A 24 x 24 PNG picture.
constexpr unsigned char kEmojiPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00, 0x18, 0x08, 0x06, 0x00, 0x00, 0x00, 0xE0, 0x77, 0x3D,
    0xF8, 0x00, 0x00, 0x00, 0x25, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0x70, 0x42, 0xE3,
    0x3F, 0x2D, 0x31, 0xC3, 0xA8, 0x05, 0xA3, 0x16, 0x8C, 0x5A, 0x30, 0x6A, 0xC1, 0xA8, 0x05, 0xA3,
    0x16, 0x8C, 0x5A, 0x30, 0x6A, 0xC1, 0xD0, 0xB0, 0x00, 0x00, 0xA8, 0x27, 0x76, 0x1B, 0x22, 0xD4,
    0x10, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// Prepares what the menus need, in a fixed order: the picture files, the AppInfo that names their
// folder, the registry made from it, then the headless desktop. A failed step leaves ok false, and
// TimeMenuOpening then skips the benchmark.
struct Desktop {
  Desktop() {
    // The process id keeps two runs at the same time out of each other's folder. The closing slash
    // lets a file name be appended directly.
    folder =
        (fs::temp_directory_path() / ("zp_bench_emoji_" + std::to_string(::getpid()))).string() +
        "/";
    // Files left by an earlier process with the same id would upset the count of 200 checked
    // below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string bytes(reinterpret_cast<const char*>(kEmojiPng), sizeof(kEmojiPng));
    for (int i = 1; i <= 200; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "emoji_%03d.png", i);
      // Returning at the first failed write keeps ok false; another pass would overwrite it.
      ok = nbase::WriteFileAtomically(folder + name, bytes);
      if (!ok) return;
    }
    // Read, changed and set back whole, so the other fields keep their values.
    AppInfo info = GetAppInfo();
    info.emoji_folder = folder;
    SetAppInfo(info);
    registry = std::make_unique<EmojiRegistry>(nbase::Utf8ToWide(folder));
    for (const std::u16string& name : registry->GetEmojiFileNames()) {
      registry->MarkEmojiUsed(name);
    }
    // The desktop starts only if the registry lists exactly 200 files, so a menu over a shorter
    // list is not timed.
    ok = registry->GetEmojiFileNames().size() == 200 && bench::StartHeadlessDesktop(&loop);
  }
  // The object is a function's static, so the folder goes when the program ends normally.
  ~Desktop() { fs::remove_all(folder); }
  std::string folder;
  std::unique_ptr<EmojiRegistry> registry;
  nbase::MessageLoop loop;
  bool ok = false;
};

// Made once, for every benchmark of the run.
Desktop& TheDesktop() {
  static Desktop desktop;
  return desktop;
}

void BM_ContentMenuOpen(benchmark::State& state) {
  Desktop& desktop = TheDesktop();
  // The builder has no result to test, so it answers true; TimeMenuOpening notices a menu that did
  // not appear by searching for it.
  bench::TimeMenuOpening(state, desktop.ok, desktop.loop, [] {
    NormalNoteContentMenuCallbacks callbacks;
    callbacks.on_choice = [](int) {};
    // The callbacks are moved away here, so each pass makes new ones.
    ShowNormalNoteContentMenu(100, {100, 100}, std::move(callbacks));
    return true;
  });
}
BENCHMARK(BM_ContentMenuOpen)->Unit(benchmark::kMillisecond);

// All 200 tiles, and the seven recent ones.
void BM_EmojiMenuOpen(benchmark::State& state) {
  Desktop& desktop = TheDesktop();
  bench::TimeMenuOpening(state, desktop.ok, desktop.loop, [&desktop] {
    ShowEmojiMenu(
        {100, 600}, [](const std::u16string&) {}, {}, desktop.registry.get());
    return true;
  });
}
BENCHMARK(BM_EmojiMenuOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
BENCHMARK_MAIN();
