// What a picture another program holds on the desktop clipboard costs the UI
// thread when it is pasted, by the type it is offered as (range(0): PNG,
// JPEG, WebP, BMP, GIF, each a large picture; the JPEG as a photo is
// written, the others of a few bytes): a private X server, xclip as the
// owner, the desktop clipboard service reading the paste. ui_block_ms is the longest the GLib loop
// went without running a 1 ms timer while the paste was read (the clipboard's waits run the loop);
// read_ms is the whole read. What the picture thread then does with the
// bytes is paste_picture_bench's. An offer past the picture bound comes
// last.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "platform/clipboard/gtk_clipboard_service.h"
#include "src/utils/clipboard/clipboard_paste.h"
#include "tests/src/utils/test_constants.h"
#include "tests/support/picture_bombs.h"
#include "tests/support/selection_owner.h"
#include "tests/support/xvfb.h"

namespace zettrapad {
namespace {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A lossless WebP of width x height opaque black pixels: no transform and a
// one-symbol prefix code for each channel, so its pixels take no bits.
std::string BlackWebP(uint32_t width, uint32_t height) {
  std::string bits_out;
  uint64_t acc = 0;
  int filled = 0;
  auto bits = [&](uint64_t value, int n) {
    acc |= value << filled;
    filled += n;
    while (filled >= 8) {
      bits_out += static_cast<char>(acc & 255);
      acc >>= 8;
      filled -= 8;
    }
  };
  bits(0x2F, 8);
  bits(width - 1, 14);
  bits(height - 1, 14);
  bits(0, 1);  // no alpha used
  bits(0, 3);  // version
  bits(0, 1);  // no transform
  bits(0, 1);  // no colour cache
  bits(0, 1);  // one prefix code group
  for (int code = 0; code < 5; ++code) {
    bits(1, 1);  // simple code
    bits(0, 1);  // of one symbol
    if (code == 3) {
      bits(1, 1);  // of eight bits: alpha 255
      bits(255, 8);
    } else {
      bits(0, 1);  // of one bit: 0
      bits(0, 1);
    }
  }
  if (filled > 0) bits(0, 8 - filled);
  if (bits_out.size() % 2) bits_out += '\0';
  const std::string chunk =
      "VP8L" + ::testing_util::Le32Of(static_cast<uint32_t>(bits_out.size())) + bits_out;
  return "RIFF" + ::testing_util::Le32Of(static_cast<uint32_t>(4 + chunk.size())) + "WEBP" + chunk;
}

// A photo of width x height as gdk-pixbuf's JPEG writer makes it.
std::string Jpeg(int width, int height) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  if (pixbuf == nullptr) return {};
  gdk_pixbuf_fill(pixbuf, 0x336699FF);
  gchar* buffer = nullptr;
  gsize size = 0;
  std::string jpeg;
  if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "90",
                                nullptr)) {
    jpeg.assign(buffer, size);
  }
  g_free(buffer);
  g_object_unref(pixbuf);
  return jpeg;
}

struct Offered {
  const char* target;
  std::string bytes;
};

Offered OfferOf(int kind) {
  switch (kind) {
    case 0:
      return {"image/png", ::testing_util::PngOfZeros(8000, 8000)};
    case 1:
      return {"image/jpeg", Jpeg(8000, 8000)};
    case 2:
      return {"image/webp", BlackWebP(16000, 4000)};
    case 3:
      return {"image/bmp", ::testing_util::BmpRle8Of(8000, 8000)};
    default:
      return {"image/gif", ::testing_util::GifAnimationOf(8000, 8000, 1)};
  }
}

// The server, GTK on it and the UI thread's number, once for the program.
bool DisplayReady() {
  static testsupport::XvfbDisplay server;
  static const bool ready = [] {
    UseTestAppConstants();
    nbase::ThreadManager::RegisterThread(nbase::kThreadUI);
    return server.Start() && gtk_init_check(nullptr, nullptr);
  }();
  return ready;
}

// xclip holding |offered| until the object goes.
class Holder {
 public:
  explicit Holder(const Offered& offered) {
    path_ = (std::filesystem::temp_directory_path() / ("zp_clip_bench_" + std::to_string(getpid())))
                .string();
    std::ofstream(path_, std::ios::binary) << offered.bytes;
    // Its notes of each request go nowhere.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_ = testsupport::SpawnTool(
        {"xclip", "-quiet", "-selection", "clipboard", "-t", offered.target, "-i", path_}, &quiet);
    posix_spawn_file_actions_destroy(&quiet);
    const std::string ask =
        std::string("xclip -o -selection clipboard -t TARGETS | grep -qx ") + offered.target;
    for (int i = 0; pid_ > 0 && i < 500 && !owns_; ++i) {
      owns_ = testsupport::RunTool({"sh", "-c", ask});
      if (!owns_) g_usleep(10000);
    }
  }
  ~Holder() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove(path_);
  }
  bool owns() const { return owns_; }

 private:
  std::string path_;
  pid_t pid_ = -1;
  bool owns_ = false;
};

struct Gaps {
  Clock::time_point last;
  double longest = 0;
};

gboolean Tick(gpointer data) {
  auto* gaps = static_cast<Gaps*>(data);
  const Clock::time_point now = Clock::now();
  gaps->longest = std::max(gaps->longest, MsBetween(gaps->last, now));
  gaps->last = now;
  return G_SOURCE_CONTINUE;
}

void BM_PastePictureByType(benchmark::State& state) {
  if (!DisplayReady()) {
    state.SkipWithError("no X server or GTK");
    return;
  }
  const Offered offered = OfferOf(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(offered.target) + " of " + std::to_string(offered.bytes.size()) +
                 " bytes");
  double block = 0;
  double read = 0;
  bool pasted = false;
  for (auto _ : state) {
    Holder holder(offered);
    if (!holder.owns()) {
      state.SkipWithError("xclip did not take the clipboard");
      return;
    }
    platform::GtkClipboardService clipboard;
    ClipboardPaste paste;
    Gaps gaps;
    const guint timer = g_timeout_add_full(G_PRIORITY_HIGH, 1, Tick, &gaps, nullptr);
    const Clock::time_point start = Clock::now();
    gaps.last = start;
    pasted = ReadClipboardPaste(clipboard, false, &paste) && !paste.pictures.empty();
    const Clock::time_point end = Clock::now();
    g_source_remove(timer);
    block = std::max(gaps.longest, MsBetween(gaps.last, end));
    state.counters["picture_bytes"] =
        paste.pictures.empty() ? -1 : static_cast<double>(paste.pictures[0].bytes.size());
    read = MsBetween(start, end);
  }
  state.counters["ui_block_ms"] = block;
  state.counters["read_ms"] = read;
  if (!pasted) state.SkipWithError("no picture was read");
}

BENCHMARK(BM_PastePictureByType)
    ->DenseRange(0, 4)
    ->ArgName("type")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

// An owner offering 600 MB as "image/png" by INCR, announcing it (range(0)
// 0) or announcing 1 MB (1): the read stops at the picture bound. sent_mb is
// what the owner had handed over, peak_growth_mb how far this process's peak
// rose above its resident size before the read.
void BM_PasteOfferPastTheBound(benchmark::State& state) {
  if (!DisplayReady()) {
    state.SkipWithError("no X server or GTK");
    return;
  }
  const testsupport::SelectionOwner::Offer offer{"image/png", 600'000'000,
                                                 state.range(0) ? 1'000'000u : 0u, false};
  double block = 0;
  double read = 0;
  double sent = 0;
  double growth = 0;
  for (auto _ : state) {
    testsupport::SelectionOwner owner(getenv("DISPLAY"), offer);
    if (!owner.WaitOwned()) {
      state.SkipWithError("the owner did not take the clipboard");
      return;
    }
    platform::GtkClipboardService clipboard;
    ClipboardPaste paste;
    Gaps gaps;
    const double resident = StatusMb("VmRSS");
    const double peak = StatusMb("VmHWM");
    const guint timer = g_timeout_add_full(G_PRIORITY_HIGH, 1, Tick, &gaps, nullptr);
    const Clock::time_point start = Clock::now();
    gaps.last = start;
    const bool offered = ReadClipboardPaste(clipboard, false, &paste);
    const Clock::time_point end = Clock::now();
    g_source_remove(timer);
    block = std::max(gaps.longest, MsBetween(gaps.last, end));
    read = MsBetween(start, end);
    sent = static_cast<double>(owner.sent()) / 1e6;
    const double after = StatusMb("VmHWM");
    growth = after > peak ? after - resident : 0;
    if (!offered || paste.pictures.size() != 1 || !paste.pictures[0].bytes.empty()) {
      state.SkipWithError("the offer was not refused for its size");
    }
  }
  state.counters["ui_block_ms"] = block;
  state.counters["read_ms"] = read;
  state.counters["sent_mb"] = sent;
  state.counters["peak_growth_mb"] = growth;
}

BENCHMARK(BM_PasteOfferPastTheBound)
    ->DenseRange(0, 1)
    ->ArgName("understated")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
