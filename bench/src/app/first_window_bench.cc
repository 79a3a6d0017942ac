// From exec to the first window painted under a private X server: the
// program against a minimal GTK3 window (the anchor), in homes whose guest
// account holds 0, 1,000, 10,000 and 100,000 notes, a quarter of each of the
// four kinds, spread over folders, written through the program's data layer
// (the empty home has seen one start). A launch ends when the captures of a
// top-level window (every 20 ms) stayed equal and not all black for 100 ms,
// at the first of them:
// the first map only says a window exists, the pixels say what it shows. The
// peak resident set up to that moment (VmHWM) is read then. Every round
// launches every case once, in an order that rotates from round to round;
// the counters are medians over the rounds:
//   n<notes>_ms, n<notes>_ratio (against the anchor), n<notes>_peak_mib,
//   n<notes>_peak_ratio (against the anchor's peak); anchor_ms, anchor_peak_mib.
// ZP_FIRST_WINDOW_BEFORE=<another build of the program> adds its launches to
// every round, in copies of the same homes ("before_n<notes>"): a change is
// measured side by side with what it changes. A copy beside the program finds
// the same companion files. ZP_FIRST_WINDOW_KEEP=1 leaves the homes in place
// (their folder is printed), for tracing a start by hand.
// ZP_FIRST_WINDOW_GL=1 makes every launch the display's first GTK program:
// GDK keeps the visuals it found through GLX on the root window
// (GDK_VISUALS), so only the first GTK client of a display loads the GL stack
// (with its software driver, tens of MiB resident); without the switch every
// launch but the first finds them there, as on a desktop where some GTK
// program ran before. Run in a release build; it takes Xvfb from PATH.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "tests/support/xvfb.h"

// Last: Xlib's macros (Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSizes[] = {0, 1'000, 10'000, 100'000};
constexpr int kFolders = 20;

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
    // A window that goes between two requests is no reason to stop.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    gdk_visuals_ = XInternAtom(display_, "GDK_VISUALS", False);
    const char* gl = std::getenv("ZP_FIRST_WINDOW_GL");
    first_gtk_client_ = gl && *gl == '1';
    XSync(display_, False);
  }
  ~Screen() {
    XCloseDisplay(display_);
    xvfb_.Stop();
  }

  // Starts |program| in |home| and waits for its first mapped window.
  Launch Run(const std::string& program, const Home& home) {
    Drain();
    if (first_gtk_client_) {
      XDeleteProperty(display_, DefaultRootWindow(display_), gdk_visuals_);
      XSync(display_, False);
    }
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
    const auto painted = WaitForPaint(120'000);
    if (!painted) {
      EndChild(pid);
      Fail(program + " painted no window");
    }
    launch.seconds = std::chrono::duration<double>(*painted - start).count();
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
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kSettled{100};

  // The pixels of |window|, empty while it cannot be read (not viewable, gone)
  // or is too small to be a window the user looks at.
  std::vector<char> Capture(Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window, &attributes) ||
        attributes.map_state != IsViewable || attributes.width < 50 || attributes.height < 50) {
      return {};
    }
    XImage* image =
        XGetImage(display_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<char> pixels(image->data, image->data + static_cast<size_t>(image->bytes_per_line) *
                                                            static_cast<size_t>(image->height));
    XDestroyImage(image);
    return pixels;
  }
  static bool AllBlack(const std::vector<char>& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [](char c) { return c == 0; });
  }

  // The moment the first top-level window to settle showed the pixels it then
  // kept for kSettled (captured every 20 ms). Windows of a few pixels (helpers that are never
  // painted) and windows that go away again do not count.
  std::optional<Clock::time_point> WaitForPaint(int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    struct Seen {
      std::vector<char> pixels;
      Clock::time_point at;
    };
    std::map<Window, Seen> windows;
    while (Clock::now() < deadline) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect) {
          windows[event.xmap.window] = {};
        } else if (event.type == UnmapNotify) {
          windows.erase(event.xunmap.window);
        } else if (event.type == DestroyNotify) {
          windows.erase(event.xdestroywindow.window);
        }
      }
      for (auto& [window, seen] : windows) {
        const Clock::time_point at = Clock::now();
        std::vector<char> pixels = Capture(window);
        if (pixels.empty() || pixels != seen.pixels) {
          seen = {std::move(pixels), at};
        } else if (at - seen.at >= kSettled && !AllBlack(pixels)) {
          return seen.at;
        }
      }
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 20);
    }
    return std::nullopt;
  }

  testsupport::XvfbDisplay xvfb_;
  Display* display_ = nullptr;
  Atom gdk_visuals_ = None;
  bool first_gtk_client_ = false;
};

// Opens the guest file of |home|, which a first start made. The constants
// are the first home's for the process: the other homes are copies of it
// (key and all).
std::unique_ptr<zettrapad::DataDB> OpenGuest(const Home& home, std::u16string* guest) {
  static const bool constants = [&] {
    zettrapad::AppConstantsOptions options;
    options.protected_config_path = home.root + "/config/zettrapad/protected.ini";
    return zettrapad::InitAppConstants(options);
  }();
  if (!constants) Fail("constants");
  *guest = zettrapad::gAppConstants->anonymous_account_id;
  const std::string path = home.root + "/data/" +
                           zettrapad::gAppConstants->product_folder_name_utf8 + "/data/" +
                           nbase::WideToUtf8(*guest) + ".db";
  if (!fs::exists(path)) Fail("no guest file at " + path);
  zettrapad::DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
  auto db = std::make_unique<zettrapad::DataDB>(zettrapad::DefaultDataDBOptions());
  int32_t code = 0;
  std::u16string message;
  if (!db->Open(nbase::Utf8ToWide(path), &code, &message)) {
    Fail("guest open: " + nbase::WideToUtf8(message));
  }
  return db;
}

std::u16string Numbered(const char* stem, int n) {
  return nbase::Utf8ToWide(stem + std::to_string(n));
}

// |count| notes of one kind: one made as the user makes it, the rest copies
// of its row with ids, titles and folders of their own, saved as a download
// saves them.
template <class Details, class Record>
void FillKind(zettrapad::DataDB& db, const std::u16string& guest, const char* stem, int count,
              const std::u16string& content,
              bool (zettrapad::DataDB::*make)(const Details&, const std::u16string&),
              bool (zettrapad::DataDB::*get)(const std::u16string&, Record*, bool),
              bool (zettrapad::DataDB::*save)(const std::vector<Record>&,
                                              const std::vector<Record>&,
                                              const std::vector<Record>&)) {
  Details details;
  details.local_note_id = Numbered(stem, 0);
  details.title = u"标题 title";
  if constexpr (requires { details.content; }) details.content = content;
  if (!(db.*make)(details, guest)) Fail(std::string("first note of ") + stem);
  Record first;
  if (!(db.*get)(details.local_note_id, &first, false)) Fail(std::string("read of ") + stem);
  std::vector<Record> copies;
  for (int n = 1; n < count; ++n) {
    Record copy = first;
    copy.local_note_id = Numbered(stem, n);
    copy.local_folder_id = Numbered("folder-", n % kFolders);
    copy.title = u"标题 title " + copy.local_note_id;
    copy.create_at = first.create_at + n;
    copy.update_at = first.update_at + n;
    copies.push_back(std::move(copy));
    if (copies.size() == 10'000 || n + 1 == count) {
      if (!(db.*save)(copies, {}, {})) Fail(std::string("copies of ") + stem);
      copies.clear();
    }
  }
}

// |notes| notes in the guest account of |home|, in kFolders folders.
void FillGuest(const Home& home, int notes) {
  using zettrapad::DataDB;
  std::u16string guest;
  std::unique_ptr<DataDB> db = OpenGuest(home, &guest);
  for (int f = 0; f < kFolders; ++f) {
    zettrapad::UserFolderNewDetails folder;
    folder.local_folder_id = Numbered("folder-", f);
    folder.folder_name = u"文件夹 " + folder.local_folder_id;
    if (!db->UserFolderNew(folder, guest)) Fail("folder");
  }
  const int each = notes / 4;
  const std::u16string content = std::u16string(700, u'便');
  FillKind(*db, guest, "normal-", each, content, &DataDB::UserNormalNoteNew,
           &DataDB::GetUserNormalNote, &DataDB::SaveUserNormalNotesFromServer);
  FillKind(*db, guest, "todo-", each, content, &DataDB::UserTodoNoteNew, &DataDB::GetUserTodoNote,
           &DataDB::SaveUserTodoNotesFromServer);
  FillKind(*db, guest, "remind-", each, content, &DataDB::UserRemindNoteNew,
           &DataDB::GetUserRemindNote, &DataDB::SaveUserRemindNotesFromServer);
  FillKind(*db, guest, "timeaxis-", notes - 3 * each, content, &DataDB::UserTimeAxisNoteNew,
           &DataDB::GetUserTimeAxisNote, &DataDB::SaveUserTimeAxisNotesFromServer);
  int64_t held = 0;
  for (const char* table :
       {"user_normal_notes", "user_todo_notes", "user_remind_notes", "user_timeaxis_notes"}) {
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(
        db->db().handle(),
        (std::string("SELECT count(*) FROM ") + table + " WHERE delete_at=0").c_str(), -1, &count,
        nullptr);
    if (sqlite3_step(count) == SQLITE_ROW) held += sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
  }
  // A starter note or two may be there before the filling.
  if (held < notes || held > notes + 16) Fail("the guest holds " + std::to_string(held) + " notes");
  db->db().Close();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

std::string CaseName(int notes) { return "n" + std::to_string(notes); }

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
    std::vector<Home> homes;  // one per size, in kSizes order
  };
  std::vector<Program> programs;
  const auto add_program = [&](const std::string& prefix, const std::string& path) {
    const std::string root = scratch + "/" + (prefix.empty() ? "program" : prefix);
    Program program{prefix, path, {}};
    for (int notes : kSizes) program.homes.push_back({root + "/" + CaseName(notes)});
    programs.push_back(std::move(program));
  };
  add_program("", ZP_BENCH_PROGRAM);
  if (const char* before = std::getenv("ZP_FIRST_WINDOW_BEFORE"); before && *before) {
    add_program("before_", before);
  }
  // The first program's empty home has seen one start; the others are copies
  // of it, filled, and each has seen one start since.
  const std::vector<Home>& first = programs.front().homes;
  first[0].Reset();
  screen.Run(programs.front().path, first[0]);
  for (size_t i = 1; i < first.size(); ++i) {
    fs::remove_all(first[i].root);
    fs::copy(first[0].root, first[i].root, fs::copy_options::recursive);
    FillGuest(first[i], kSizes[i]);
  }
  for (Program& p : programs) {
    for (size_t i = 0; i < p.homes.size(); ++i) {
      if (&p != &programs.front()) {
        fs::remove_all(p.homes[i].root);
        fs::create_directories(fs::path(p.homes[i].root).parent_path());
        fs::copy(first[i].root, p.homes[i].root, fs::copy_options::recursive);
      }
      screen.Run(p.path, p.homes[i]);
    }
  }

  struct Case {
    std::string name;
    const char* program;
    const Home* home;
  };
  std::vector<Case> cases = {{"anchor", ZP_BENCH_MINIMAL_WINDOW, &anchor_home}};
  for (const Program& p : programs) {
    for (size_t i = 0; i < p.homes.size(); ++i) {
      cases.push_back({p.prefix + CaseName(kSizes[i]), p.path.c_str(), &p.homes[i]});
    }
  }
  std::map<std::string, std::vector<double>> ms, peak;
  size_t round = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
      const Case& c = cases[(round + k) % cases.size()];
      const Launch launch = screen.Run(c.program, *c.home);
      ms[c.name].push_back(launch.seconds * 1e3);
      peak[c.name].push_back(launch.peak_mib);
      seconds += launch.seconds;
    }
    ++round;
    state.SetIterationTime(seconds);
  }
  const double anchor_ms = Median(ms["anchor"]);
  const double anchor_peak = Median(peak["anchor"]);
  for (const auto& [name, values] : ms) {
    state.counters[name + "_ms"] = Median(values);
    state.counters[name + "_peak_mib"] = Median(peak[name]);
    if (name == "anchor") continue;
    state.counters[name + "_ratio"] = Median(values) / anchor_ms;
    state.counters[name + "_peak_ratio"] = Median(peak[name]) / anchor_peak;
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
