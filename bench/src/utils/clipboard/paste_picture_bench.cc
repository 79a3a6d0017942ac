// What a pasted picture costs the UI thread: the clipboard's picture and a
// picture file it names (each of the shapes below) pasted
// into an edit, checked by the companion, copied into the image folder and
// thumbnailed in place (range(0) = 0, as before the picture thread) or on the
// picture thread (1). ui_block_ms is the longest the UI thread was busy at
// once: the paste itself, and, with the picture thread, the task that
// inserts what came; shown_ms is the time until the picture is in the edit
// (or refused: inserted 0).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "platform/clipboard/memory_clipboard.h"
#include "src/utils/clipboard/paste_inserters.h"
#include "src/utils/clipboard/rich_edit_clipboard.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/picture_thread_gate.h"

namespace zettrapad {
namespace {

constexpr int kPictureThread = 41;
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Fixture {
  Fixture() {
    UseTestAppConstants();
    root = (std::filesystem::temp_directory_path() / "zp_paste_bench_XXXXXX").string();
    if (!mkdtemp(root.data())) abort();
    root += "/";
    std::filesystem::create_directories(root + "images");
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(nbase::kThreadUI);
    window = std::make_unique<ui::Window>();
    window->Create(100, nullptr, u"bench", WS_POPUP, 0, false, ui::UiRect(0, 0, 400, 300));
    auto* box = new ui::VBox;
    edit = new ui::RichEdit;
    box->Add(edit);
    window->AttachDialog(box);
    edit->SetText(u"ab");
    edit->SetSel(1, 1);
    window->PaintNow();
  }
  ~Fixture() {
    longest_ = nullptr;
    gate.reset();
    window->DestroyWindow();
    loop.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
    ui::Backend::Install(nullptr);
    std::filesystem::remove_all(root);
  }
  // Runs the UI thread's tasks once the picture thread has done its own;
  // the longest of them in |longest_ms|.
  void Settle(double* longest_ms) {
    longest_ = longest_ms;
    gate->Settle();
  }
  bool HasPicture() { return edit->GetDocument().ObjectAt(1) != nullptr; }

  std::string root;
  nbase::MessageLoop loop;
  double* longest_ = nullptr;
  std::unique_ptr<::testing_util::PictureThreadGate> gate =
      std::make_unique<::testing_util::PictureThreadGate>(kPictureThread, [this] {
        const Clock::time_point start = Clock::now();
        loop.RunUntilIdle();
        window->PaintNow();
        if (longest_) *longest_ = std::max(*longest_, MsSince(start));
      });
  std::unique_ptr<ui::Window> window;
  ui::RichEdit* edit = nullptr;
};

// The pictures pasted (range(2)): a 24-megapixel PNG, an interlaced
// 6400x6400 one, and those whose decode would pass the check's time, which
// are refused.
std::vector<std::pair<const char*, std::string>> Shapes() {
  std::vector<std::pair<const char*, std::string>> shapes = {
      {"png 6000x4000", ::testing_util::PngOfZeros(kWidth, kHeight)},
      {"interlaced png 6400x6400", ::testing_util::PngOfZeros(6400, 6400, true)}};
  for (auto& slow : ::testing_util::SlowPictures()) shapes.push_back(std::move(slow));
  return shapes;
}

// What the clipboard holds: range(1) 0 the picture's bytes, 1 a file it names.
platform::ClipboardContent Offer(int kind, const std::string& bytes, const std::string& folder) {
  platform::ClipboardContent content;
  if (kind == 0) {
    content.png = bytes;
    return content;
  }
  const std::string path = folder + "photo";
  std::ofstream(path, std::ios::binary) << bytes;
  content.uris.push_back("file://" + path);
  return content;
}

void BM_PasteLargePicture(benchmark::State& state) {
  double block = 0;
  double shown = 0;
  bool inserted = false;
  for (auto _ : state) {
    Fixture f;
    platform::MemoryClipboard clipboard;
    const auto shape = Shapes()[static_cast<size_t>(state.range(2))];
    state.SetLabel(shape.first);
    clipboard.Write(Offer(static_cast<int>(state.range(1)), shape.second, f.root));
    if (!state.range(0)) ui::SetPictureDecodeThread(-1);
    RichEditPasteTarget::Options options;
    options.image_folder = nbase::Utf8ToWide(f.root + "images/");
    ui::RichEdit* edit = f.edit;
    auto insert = [edit, options](const std::vector<PasteElement>& elements) {
      RichEditPasteTarget target(edit, options);
      return InsertPasteElements(elements, target);
    };
    const Clock::time_point start = Clock::now();
    PasteIntoRichEdit(clipboard, edit, PastedImageIntake(options.image_folder), false, insert);
    f.window->PaintNow();
    block = MsSince(start);
    f.Settle(&block);
    shown = MsSince(start);
    inserted = f.HasPicture();
  }
  state.counters["ui_block_ms"] = block;
  state.counters["shown_ms"] = shown;
  state.counters["inserted"] = inserted;
}

BENCHMARK(BM_PasteLargePicture)
    ->ArgsProduct({{0, 1}, {0, 1}, benchmark::CreateDenseRange(0, 4, 1)})
    ->ArgNames({"picture_thread", "file", "shape"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
