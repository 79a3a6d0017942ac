// From exec to the first mapped top-level window under a private X server:
// the program against a minimal GTK3 window (the anchor), with a fresh data
// home, a used one (the program started there before) and a used one whose
// guest account holds 10,000 notes. Each launch ends at the MapNotify of the
// first window that is not override-redirect; the peak resident set up to
// that moment (VmHWM) is read then. Launches of every case alternate within a
// round, and the counters are medians over the rounds:
//   <case>_ms, <case>_ratio (against the anchor), <case>_peak_mib,
//   <case>_rss_bound (peak / (1.3 x the anchor's peak + 40 MiB); at most 1).
// ZP_FIRST_WINDOW_BEFORE=<another build of the program> adds its launches to
// every round, in homes of their own ("before_<case>"): a change is measured
// side by side with what it changes. A copy beside the program finds the same
// companion files. ZP_FIRST_WINDOW_KEEP=1 leaves the homes in place (their
// folder is printed), for tracing a start by hand. Run in a release build; it
// takes Xvfb from PATH.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/src/module/db/note_copies.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "tests/support/xvfb.h"

// Last: Xlib's macros (Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

constexpr int kNotes = 10'000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "first_window_bench: %s\n", what.c_str());
  std::abort();
}

struct Launch {
  double seconds = 0;
  double peak_mib = 0;
};

// A home folder of its own: settings and data under it, nothing of the user's.
struct Home {
  std::string root;
  std::vector<std::string> Environment() const {
    std::vector<std::string> env = {"HOME=" + root,
                                    "XDG_CONFIG_HOME=" + root + "/config",
                                    "XDG_DATA_HOME=" + root + "/data",
                                    "XDG_CACHE_HOME=" + root + "/cache",
                                    "XDG_STATE_HOME=" + root + "/state",
                                    "XDG_RUNTIME_DIR=" + root + "/runtime"};
    for (const char* keep : {"DISPLAY", "PATH", "LANG"}) {
      if (const char* value = std::getenv(keep)) env.push_back(std::string(keep) + "=" + value);
    }
    return env;
  }
  void Reset() const {
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root + "/runtime");
    fs::permissions(root + "/runtime", fs::perms::owner_all, ec);
  }
};

double PeakMib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 400; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return;
    usleep(25'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

class Screen {
 public:
  Screen() {
    if (!xvfb_.Start()) Fail("Xvfb did not start");
    display_ = XOpenDisplay(xvfb_.display().c_str());
    if (!display_) Fail("no connection to Xvfb");
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~Screen() {
    XCloseDisplay(display_);
    xvfb_.Stop();
  }

  // Starts |program| in |home| and waits for its first mapped window.
  Launch Run(const std::string& program, const Home& home) {
    Drain();
    std::vector<std::string> env = home.Environment();
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execve(path.c_str(), argv, envp.data());
      _exit(127);
    }
    if (pid < 0) Fail("fork");
    Launch launch;
    if (!WaitForMap(30'000)) {
      EndChild(pid);
      Fail(program + " mapped no window");
    }
    launch.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    launch.peak_mib = PeakMib(pid);
    EndChild(pid);
    return launch;
  }

 private:
  void Drain() {
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }
  bool WaitForMap(int timeout_ms) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) return true;
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 50);
    }
    return false;
  }

  testsupport::XvfbDisplay xvfb_;
  Display* display_ = nullptr;
};

// The guest file of |home|, which a first start made, filled with kNotes
// notes: copies of one made the program's way.
void FillGuest(const Home& home) {
  zettrapad::AppConstantsOptions options;
  options.protected_config_path = home.root + "/config/zettrapad/protected.ini";
  if (!zettrapad::InitAppConstants(options)) Fail("constants");
  const std::u16string guest = zettrapad::gAppConstants->anonymous_account_id;
  const std::string path = home.root + "/data/" +
                           zettrapad::gAppConstants->product_folder_name_utf8 + "/data/" +
                           nbase::WideToUtf8(guest) + ".db";
  if (!fs::exists(path)) Fail("no guest file at " + path);
  zettrapad::DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
  zettrapad::DataDB db(zettrapad::DefaultDataDBOptions());
  int32_t code = 0;
  std::u16string message;
  if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) {
    Fail("guest open: " + nbase::WideToUtf8(message));
  }
  zettrapad::UserNormalNoteNewDetails note;
  note.local_note_id = u"bench-0";
  note.title = u"标题 title";
  note.content = std::u16string(700, u'便');
  if (!db.UserNormalNoteNew(note, guest)) Fail("note");
  if (!zettrapad::bench::CopyNormalNote(db.db(), "bench-", kNotes)) Fail("notes commit");
  db.db().Close();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstWindow(benchmark::State& state) {
  Screen screen;
  const std::string scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "zp-first-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("scratch folder");
    return pattern;
  }();
  const Home anchor_home{scratch + "/anchor"};
  anchor_home.Reset();
  struct Program {
    std::string prefix, path;
    Home fresh, used, notes;
  };
  std::vector<Program> programs;
  const auto add_program = [&](const std::string& prefix, const std::string& path) {
    const std::string root = scratch + "/" + (prefix.empty() ? "program" : prefix);
    programs.push_back({prefix, path, {root + "/fresh"}, {root + "/used"}, {root + "/notes"}});
  };
  add_program("", ZP_BENCH_PROGRAM);
  if (const char* before = std::getenv("ZP_FIRST_WINDOW_BEFORE"); before && *before) {
    add_program("before_", before);
  }
  // The used homes have seen one start (and one with the notes filled in).
  // The constants are the first home's for the process: the other programs'
  // notes homes are copies of it (key and all).
  for (const Program& p : programs) {
    p.used.Reset();
    screen.Run(p.path, p.used);
    if (&p == &programs.front()) {
      p.notes.Reset();
      screen.Run(p.path, p.notes);
      FillGuest(p.notes);
    } else {
      fs::remove_all(p.notes.root);
      fs::copy(programs.front().notes.root, p.notes.root, fs::copy_options::recursive);
    }
    screen.Run(p.path, p.notes);
  }

  std::map<std::string, std::vector<double>> ms, peak;
  for (auto _ : state) {
    double seconds = 0;
    const auto run = [&](const std::string& name, const char* program, const Home& home) {
      const Launch launch = screen.Run(program, home);
      ms[name].push_back(launch.seconds * 1e3);
      peak[name].push_back(launch.peak_mib);
      seconds += launch.seconds;
    };
    run("anchor", ZP_BENCH_MINIMAL_WINDOW, anchor_home);
    for (const Program& p : programs) {
      p.fresh.Reset();
      run(p.prefix + "fresh", p.path.c_str(), p.fresh);
      run(p.prefix + "used", p.path.c_str(), p.used);
      run(p.prefix + "notes", p.path.c_str(), p.notes);
    }
    state.SetIterationTime(seconds);
  }
  const double anchor_ms = Median(ms["anchor"]);
  const double anchor_peak = Median(peak["anchor"]);
  for (const auto& [name, values] : ms) {
    state.counters[name + "_ms"] = Median(values);
    state.counters[name + "_peak_mib"] = Median(peak[name]);
    if (name == "anchor") continue;
    state.counters[name + "_ratio"] = Median(values) / anchor_ms;
    state.counters[name + "_rss_bound"] = Median(peak[name]) / (1.3 * anchor_peak + 40);
  }
  if (const char* keep = std::getenv("ZP_FIRST_WINDOW_KEEP"); keep && *keep == '1') {
    std::fprintf(stderr, "first_window_bench: homes kept in %s\n", scratch.c_str());
    return;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
}
BENCHMARK(BM_FirstWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
