// What a large picture of the disk costs the UI thread where it shows: a
// note's picture in the edit and a control's picture, for each small file of
// a large still, decoded in place (range(0) = 0, as before the picture
// thread) or on the picture thread (1). ui_block_ms is the longest the UI
// thread was busy at once: the paint that asks for the picture, and, with the
// picture thread, the task that takes it and the repaint; shown_ms is the
// time until the picture is painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/render/picture_decode.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "tests/support/picture_bombs.h"

namespace {

constexpr int kPictureThread = 41;

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Fixture {
  Fixture() {
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    loop.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(nbase::kThreadUI);
    picture_thread.Start();
    window = std::make_unique<ui::Window>();
    window->Create(100, nullptr, u"bench", WS_POPUP, 0, false, ui::UiRect(0, 0, 400, 300));
    auto* root = new ui::VBox;
    edit = new ui::RichEdit;
    edit->SetFixedHeight(150);
    control = new ui::Control;
    control->SetFixedWidth(200);
    control->SetFixedHeight(120);
    root->Add(edit);
    root->Add(control);
    window->AttachDialog(root);
    window->PaintNow();
  }
  ~Fixture() {
    window->DestroyWindow();
    loop.RunUntilIdle();
    ui::SetPictureDecodeThread(-1);
    picture_thread.Stop();
    loop.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
    ui::GlobalManager::ClearImageCache();
    ui::Backend::Install(nullptr);
  }
  // Runs the UI thread's tasks once the picture thread has done its own;
  // the longest of them in |longest_ms|.
  void Settle(double* longest_ms) {
    std::promise<void> done;
    nbase::PostTaskToThread(kPictureThread, [&done] { done.set_value(); });
    done.get_future().wait();
    const Clock::time_point start = Clock::now();
    loop.RunUntilIdle();
    window->PaintNow();
    *longest_ms = std::max(*longest_ms, MsSince(start));
  }
  nbase::MessageLoop loop;
  nbase::NumberedThread picture_thread{kPictureThread, "Picture"};
  std::unique_ptr<ui::Window> window;
  ui::RichEdit* edit = nullptr;
  ui::Control* control = nullptr;
};

std::string WritePicture(const std::string& bytes) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zp_picture_bench_" + std::to_string(getpid())))
          .string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// range(0): 1 with the picture thread; range(1): 0 the edit, 1 a control.
void BM_ShowLargePicture(benchmark::State& state, const std::string& bytes) {
  const std::string file = WritePicture(bytes);
  const std::u16string path = nbase::Utf8ToWide(file);
  double block = 0;
  double shown = 0;
  for (auto _ : state) {
    Fixture f;
    ui::SetPictureDecodeThread(state.range(0) ? kPictureThread : -1);
    const Clock::time_point start = Clock::now();
    if (state.range(1) == 0) {
      ui::RichImageObject picture;
      picture.image_file = path;
      picture.width = 128;
      picture.height = 85;
      f.edit->InsertObject(picture);
    } else {
      f.control->SetBkImage(path);
    }
    f.window->PaintNow();
    block = MsSince(start);
    f.Settle(&block);
    shown = MsSince(start);
  }
  state.counters["ui_block_ms"] = block;
  state.counters["shown_ms"] = shown;
  std::filesystem::remove(file);
}

[[maybe_unused]] const bool kRegistered = [] {
  static const auto kStills = ::testing_util::LargeStills();
  for (const auto& [name, bytes] : kStills) {
    benchmark::RegisterBenchmark(
        (std::string("BM_ShowLargePicture/") + name).c_str(),
        [&bytes = bytes](benchmark::State& s) { BM_ShowLargePicture(s, bytes); })
        ->ArgsProduct({{0, 1}, {0, 1}})
        ->ArgNames({"picture_thread", "control"})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
