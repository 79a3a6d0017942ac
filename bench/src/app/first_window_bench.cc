// From exec to the whole screen settled under a private X server, the
// program against the anchor: a bare GTK3 window showing one line of Chinese
// text. Homes whose guest account holds 0, 1,000, 10,000 and 100,000 notes, a
// quarter of each of the four kinds, spread over folders, written through the
// program's data layer (the empty home has seen one start), and one holding
// nothing but a to-do note of 10,000 items on the desktop; each size clean
// (the last start ended well) and with the index check due ("_due": a copy
// of a home whose last start was killed, restored before each launch).
//
// The homes of 10,000 notes and more are also started in main-window mode
// ("main_", clean only, not a goal of the start's times): their peak over the
// same round's desktop-note start of the same home ("_vs_desktop") has a
// goal of its own, kMainPeakGoalMib.
//
// A launch: the root window captured every 5 ms at most from the exec on;
// once a long settle is seen (its last kLongSettle of captures show no look
// but those of its last kFinalSpan, "the final looks"), the launch's end is
// the first capture from which only final looks follow (a blinking caret
// gives two), none of them the screen before the exec (start_settle.h). A
// launch that ends past kStartBound fails the run, whatever the goals.
//
// GDK keeps the visuals it found through GLX on the root window
// (GDK_VISUALS), so only the first GTK client of a display loads the GL stack.
// Every case is launched twice a round: as the display's first GTK client
// (the property deleted before the exec, as at a user's first start) and as
// a later one ("later_": the property as an earlier client left it, as on a
// desktop whose panels or a user's earlier start ran first), each against
// the anchor launched the same way in the same round.
// Processor time is the process's user + system time from the exec to the
// end, read from its processor clock; memory its peak resident size (VmHWM)
// over the first hold seconds.
//
// A round launches every case once, the anchor included, in an order that
// rotates from round to round; each case's figures are taken against the
// anchor's of the same round: wall and processor ratios, peak over the
// anchor's in MiB. Counters and the table on stderr give the median of the
// per-round figures with its min and max, the load averages before and after
// and the cores: ZP_FIRST_WINDOW_CORES pins the launches to its cores, and
// the benchmark with its server goes on the cores taskset gives it, so that
// a busy start does not slow the captures. A case that misses a goal (kWallGoal, kCpuGoal,
// kPeakGoalMib, and the due start's peak over the clean one's, kDuePeakGoalMib) fails the run.
//
// A GDK_GL in the benchmark's environment is passed to every launch.
// ZP_FIRST_WINDOW_STARTS=first or =later measures one of the two starts only.
//
// ZP_FIRST_WINDOW_ROUNDS (15), ZP_FIRST_WINDOW_HOLD_SECONDS (30) and
// ZP_FIRST_WINDOW_SIZES (a comma list of note counts, "todo<items>" for the
// home of one to-do note of that many items on the desktop) make a shorter look;
// the goals are held at the defaults only. ZP_FIRST_WINDOW_BEFORE=<another build
// of the program> adds its launches to every round, in copies of the same
// homes ("before_n<notes>"). ZP_FIRST_WINDOW_KEEP=1 leaves the homes in place
// (their folder is printed). Run in a release build; it takes Xvfb from PATH.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/src/app/start_home_notes.h"
#include "bench/src/app/start_settle.h"
#include "bench/src/module/data/desktop_todo_note.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "tests/support/xvfb.h"

// Last: Xlib's macros (Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

namespace fs = std::filesystem;
using Clock = zp_bench::SettleClock;
using zp_bench::Capture;
using zp_bench::Settle;

// A size below zero is an otherwise empty home with one to-do note of that
// many items on the desktop ("todo<items>").
constexpr int kSizes[] = {0, 1'000, 10'000, 100'000, -10'000};
constexpr int kFolders = 20;
constexpr int kRounds = 15;
constexpr int kHoldSeconds = 30;
constexpr std::chrono::milliseconds kCaptureEvery{5};
constexpr std::chrono::seconds kLaunchTimeout{120};
// Past the sound threads' preparing of the library on a home without its registry.
constexpr std::chrono::seconds kFirstStartHold{10};
// The goals: wall and processor time against the anchor's, the peak over it.
constexpr double kWallGoal = 1.3;
constexpr double kCpuGoal = 2.0;
constexpr double kPeakGoalMib = 32;
constexpr double kDuePeakGoalMib = 16;
// The main window's start over the desktop notes' start of the same home.
constexpr double kMainPeakGoalMib = 64;
constexpr int kMainWindowSizes = 10'000;  // and more
constexpr std::string_view kMain = "main_";

// What a failure must end before the benchmark goes: the launch under way
// and the X server (an abort would leave both running).
pid_t g_launch = -1;
testsupport::XvfbDisplay* g_server = nullptr;
std::string g_scratch;  // left for a look, and named

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "first_window_bench: %s\n", what.c_str());
  if (g_launch > 0) {
    kill(g_launch, SIGKILL);
    waitpid(g_launch, nullptr, 0);
  }
  if (g_server) g_server->Stop();
  if (!g_scratch.empty())
    std::fprintf(stderr, "first_window_bench: homes left in %s\n", g_scratch.c_str());
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}

int EnvInt(const char* name, int fallback) {
  const char* set = std::getenv(name);
  const int value = set ? std::atoi(set) : 0;
  return value > 0 ? value : fallback;
}

struct Launch {
  bool settled = false;
  bool too_slow = false;  // settled past zp_bench::kStartBound
  double ms = 0;          // exec to the end
  double cpu_ms = 0;      // user + system up to the end
  double peak_mib = 0;
  double longest_gap_ms = 0;  // between two captures up to the end
  double median_gap_ms = 0;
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
    for (const char* keep : {"DISPLAY", "PATH", "LANG", "GDK_GL"}) {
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
  // This home as a copy of |from|.
  void CopyFrom(const Home& from) const {
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(fs::path(root).parent_path());
    fs::copy(from.root, root, fs::copy_options::recursive);
    // On the disk before the launch: the kernel's writing back of a copy
    // just made (100 MB at 100,000 notes) slowed the start that followed by
    // 40-60 ms, which no start after a crash meets.
    sync();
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

// User + system time so far of the process whose processor clock is |clock|
// (all its threads, those ended too), to the nanosecond: /proc/<pid>/stat
// gives it in 10 ms ticks, a third of the anchor's whole time.
double CpuMs(clockid_t clock) {
  timespec at{};
  if (clock_gettime(clock, &at) != 0) return -1;
  return static_cast<double>(at.tv_sec) * 1e3 + static_cast<double>(at.tv_nsec) / 1e6;
}

// Whether |pid| ended; reaped then.
bool Ended(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

int kills = 0;

void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 400; ++i) {
    if (Ended(pid)) return;
    usleep(25'000);
  }
  ++kills;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::string LoadAverages() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// The cores of ZP_FIRST_WINDOW_CORES ("2,3" or "2-3"), which the launches
// are pinned to while the benchmark and its server keep their own: the
// captures then keep their pace beside a busy start.
bool LaunchCores(cpu_set_t* set) {
  const char* list = std::getenv("ZP_FIRST_WINDOW_CORES");
  if (!list || !*list) return false;
  CPU_ZERO(set);
  std::stringstream items(list);
  std::string item;
  while (std::getline(items, item, ',')) {
    const size_t dash = item.find('-');
    const int first = std::atoi(item.c_str());
    const int last = dash == std::string::npos ? first : std::atoi(item.c_str() + dash + 1);
    for (int c = first; c <= last && c < CPU_SETSIZE; ++c) CPU_SET(c, set);
  }
  return CPU_COUNT(set) > 0;
}

std::string CoresOf(const cpu_set_t& set) {
  std::string cores;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (!CPU_ISSET(c, &set)) continue;
    if (!cores.empty()) cores += ",";
    cores += std::to_string(c);
  }
  return cores;
}

// The cores of the launches, and of the benchmark and its server.
std::string PinnedCores() {
  cpu_set_t own, launches;
  CPU_ZERO(&own);
  if (sched_getaffinity(0, sizeof own, &own) != 0) return "?";
  if (!LaunchCores(&launches)) return CoresOf(own) + " (all)";
  return CoresOf(launches) + " (the benchmark on " + CoresOf(own) + ")";
}

class Screen {
 public:
  Screen() {
    g_server = &xvfb_;
    if (!xvfb_.Start()) Fail("Xvfb did not start");
    display_ = XOpenDisplay(xvfb_.display().c_str());
    if (!display_) Fail("no connection to Xvfb");
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    root_ = DefaultRootWindow(display_);
    launch_cores_ = LaunchCores(&cores_);
    gdk_visuals_ = XInternAtom(display_, "GDK_VISUALS", False);
    const int screen = DefaultScreen(display_);
    width_ = DisplayWidth(display_, screen);
    height_ = DisplayHeight(display_, screen);
    // A look through shared memory costs the server a copy, not a stream.
    if (XShmQueryExtension(display_)) {
      image_ =
          XShmCreateImage(display_, DefaultVisual(display_, screen), DefaultDepth(display_, screen),
                          ZPixmap, nullptr, &shm_, width_, height_);
      if (image_) {
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height_,
                            IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        if (shm_.shmid < 0 || !XShmAttach(display_, &shm_)) Fail("no shared memory image");
        XSync(display_, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
      }
    }
  }
  ~Screen() {
    if (image_) {
      XShmDetach(display_, &shm_);
      XDestroyImage(image_);
      shmdt(shm_.shmaddr);
    }
    XCloseDisplay(display_);
    xvfb_.Stop();
    g_server = nullptr;
  }

  // Starts |program| in |home|, measures it and ends it |hold| after the exec.
  // A launch that does not settle within kLaunchTimeout leaves the screen it
  // showed in |unsettled_png| and comes back unsettled.
  // With |crash| the launch ends with SIGKILL, as a crash or a power cut
  // ends a session.
  // With |later| the launch finds the visuals an earlier client left (the
  // first launch's, kept), as any start but a display's first does.
  Launch Run(const std::string& program, const Home& home, std::chrono::seconds hold,
             const std::string& unsettled_png = {}, bool crash = false, bool later = false) {
    if (later && !visuals_.empty()) {
      XChangeProperty(display_, root_, gdk_visuals_, visuals_type_, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(visuals_.data()),
                      static_cast<int>(visuals_.size()));
    } else {
      XDeleteProperty(display_, root_, gdk_visuals_);
    }
    XSync(display_, False);
    const uint64_t before = Look();
    std::vector<std::string> env = home.Environment();
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    std::fflush(nullptr);
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (launch_cores_) sched_setaffinity(0, sizeof cores_, &cores_);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execve(path.c_str(), argv, envp.data());
      _exit(127);
    }
    if (pid < 0) Fail("fork");
    g_launch = pid;
    clockid_t clock{};
    if (clock_getcpuclockid(pid, &clock) != 0) Fail("no processor clock of the launch");
    std::vector<Capture> captures;
    captures.reserve(32'768);
    Settle settle;
    Clock::time_point next = start;
    while (settle.state == Settle::State::kWaiting) {
      const Clock::time_point at = Clock::now();
      // Reaped once ended: it is no longer ours to end.
      const bool ended = Ended(pid);
      if (ended) g_launch = -1;
      if (at - start > kLaunchTimeout || ended) {
        if (unsettled_png.empty()) Fail(program + " did not settle in " + home.root);
        testsupport::SaveScreenPng(xvfb_.display(), unsettled_png);
        if (!ended) EndChild(pid);
        g_launch = -1;
        std::fprintf(stderr, "first_window_bench: %s did not settle in %s (%s)\n", program.c_str(),
                     home.root.c_str(), unsettled_png.c_str());
        return {};
      }
      captures.push_back({at, Look(), CpuMs(clock)});
      settle = zp_bench::SettleOf(captures, before, start);
      next += kCaptureEvery;
      if (next > Clock::now())
        std::this_thread::sleep_until(next);
      else
        next = Clock::now();
    }
    const size_t end = settle.end;
    Launch launch;
    launch.settled = true;
    launch.too_slow = settle.state == Settle::State::kTooSlow;
    launch.ms = std::chrono::duration<double, std::milli>(captures[end].at - start).count();
    launch.cpu_ms = captures[end].cpu_ms;
    std::vector<double> gaps;
    for (size_t i = 1; i <= end + 1 && i < captures.size(); ++i) {
      gaps.push_back(
          std::chrono::duration<double, std::milli>(captures[i].at - captures[i - 1].at).count());
    }
    if (!gaps.empty()) {
      std::sort(gaps.begin(), gaps.end());
      launch.longest_gap_ms = gaps.back();
      launch.median_gap_ms = gaps[gaps.size() / 2];
    }
    std::this_thread::sleep_until(start + hold);
    launch.peak_mib = PeakMib(pid);
    if (launch.peak_mib <= 0) Fail(program + " ended before its hold");
    if (crash) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    } else {
      EndChild(pid);
    }
    g_launch = -1;
    if (!later && visuals_.empty()) KeepVisuals();
    return launch;
  }

  // Whether a later start finds the visuals of an earlier one.
  bool HasVisuals() const { return !visuals_.empty(); }

 private:
  // What the first GTK client wrote on the root window, for the later starts.
  void KeepVisuals() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, root_, gdk_visuals_, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count > 0) {
      // Format 32 comes back as longs.
      const long* values = reinterpret_cast<const long*>(data);
      visuals_.assign(values, values + count);
      visuals_type_ = type;
    }
    if (data) XFree(data);
  }

  // The root window's pixels as one number.
  uint64_t Look() {
    XImage* image = image_;
    if (image_) {
      if (!XShmGetImage(display_, root_, image_, 0, 0, AllPlanes)) Fail("screen not read");
    } else {
      image = XGetImage(display_, root_, 0, 0, width_, height_, AllPlanes, ZPixmap);
      if (!image) Fail("screen not read");
    }
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * height_;
    uint64_t hash = 1469598103934665603ull;
    const char* data = image->data;
    for (size_t i = 0; i + 8 <= bytes; i += 8) {
      uint64_t word;
      std::memcpy(&word, data + i, 8);
      hash = (hash ^ word) * 1099511628211ull;
      hash ^= hash >> 29;
    }
    if (image != image_) XDestroyImage(image);
    return hash;
  }

  testsupport::XvfbDisplay xvfb_;
  Display* display_ = nullptr;
  Window root_ = 0;
  Atom gdk_visuals_ = None;
  std::vector<long> visuals_;
  Atom visuals_type_ = None;
  int width_ = 0;
  int height_ = 0;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool launch_cores_ = false;
  cpu_set_t cores_{};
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

// |notes| notes in the guest account of |home|, in kFolders folders.
void FillGuest(const Home& home, int notes) {
  using zettrapad::DataDB;
  std::u16string guest;
  std::unique_ptr<DataDB> db = OpenGuest(home, &guest);
  for (int f = 0; f < kFolders; ++f) {
    zettrapad::UserFolderNewDetails folder;
    folder.local_folder_id = zp_bench::Numbered("folder-", f);
    folder.folder_name = u"文件夹 " + folder.local_folder_id;
    if (!db->UserFolderNew(folder, guest)) Fail("folder");
  }
  const int each = notes / 4;
  constexpr size_t kUnits = 700;
  std::string failed;
  if (!zp_bench::FillKind(*db, guest, "normal-", each, kFolders, kUnits, &DataDB::UserNormalNoteNew,
                          &DataDB::GetUserNormalNote, &DataDB::SaveUserNormalNotesFromServer,
                          &failed) ||
      !zp_bench::FillKind(*db, guest, "todo-", each, kFolders, kUnits, &DataDB::UserTodoNoteNew,
                          &DataDB::GetUserTodoNote, &DataDB::SaveUserTodoNotesFromServer,
                          &failed) ||
      !zp_bench::FillKind(*db, guest, "remind-", each, kFolders, kUnits, &DataDB::UserRemindNoteNew,
                          &DataDB::GetUserRemindNote, &DataDB::SaveUserRemindNotesFromServer,
                          &failed) ||
      !zp_bench::FillKind(*db, guest, "timeaxis-", notes - 3 * each, kFolders, kUnits,
                          &DataDB::UserTimeAxisNoteNew, &DataDB::GetUserTimeAxisNote,
                          &DataDB::SaveUserTimeAxisNotesFromServer, &failed)) {
    Fail(failed);
  }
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

// |home| starts in main-window mode.
void SetMainWindowMode(const Home& home) {
  const std::string path = home.root + "/data/" +
                           zettrapad::gAppConstants->product_folder_name_utf8 + "/data/global.ini";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string ini = text.str();
  const std::string key = "note_form_mode = ";
  const size_t at = ini.find(key);
  if (at == std::string::npos) Fail("no note_form_mode in " + path);
  const size_t end = ini.find('\n', at);
  ini.replace(at, end == std::string::npos ? std::string::npos : end - at, key + "pro");
  std::ofstream(path, std::ios::trunc) << ini;
}

// One to-do note of |items| items in the guest account of |home|, shown on
// the desktop as a note window of its own; a fifth of them done.
void FillTodoNote(const Home& home, int items) {
  std::u16string guest;
  std::unique_ptr<zettrapad::DataDB> db = OpenGuest(home, &guest);
  zettrapad::UserTodoNoteRecord note = zettrapad::bench::DesktopTodoNote(u"todo-long", guest);
  note.title = u"长待办 long to-do";
  note.pos_left = 600;
  note.create_at = note.update_at = zp_bench::kMadeAt;
  if (!db->InsertUserTodoNote(note)) Fail("the to-do note");
  std::vector<zettrapad::UserTodoItemRecord> batch;
  for (int i = 0; i < items; ++i) {
    zettrapad::UserTodoItemRecord item;
    item.local_item_id = zp_bench::Numbered("todo-item-", i);
    item.local_note_id = note.local_note_id;
    item.user_id = guest;
    item.content =
        zettrapad::MakeTextRunContentJson(zp_bench::VariedText(static_cast<size_t>(i), 24));
    item.priority = u"nuni";
    item.done = i % 5 == 4 ? u"on" : u"off";
    item.done_at = i % 5 == 4 ? 1'700'000'000 : 0;
    item.closed = u"off";
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    item.sort = i + 1;
    item.create_at = item.update_at = note.create_at + i;
    batch.push_back(std::move(item));
    if (batch.size() == 1'000 || i + 1 == items) {
      if (!db->InsertUserTodoItems(batch)) Fail("the to-do items");
      batch.clear();
    }
  }
  db->db().Close();
}

struct Spread {
  double median = 0, min = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back()};
}

std::string CaseName(int notes) {
  return notes < 0 ? "todo" + std::to_string(-notes) : "n" + std::to_string(notes);
}

std::vector<int> Sizes() {
  std::vector<int> sizes;
  if (const char* set = std::getenv("ZP_FIRST_WINDOW_SIZES"); set && *set) {
    std::stringstream list(set);
    std::string item;
    while (std::getline(list, item, ',')) {
      sizes.push_back(item.starts_with("todo") ? -std::atoi(item.c_str() + 4)
                                               : std::atoi(item.c_str()));
    }
    return sizes;
  }
  return {std::begin(kSizes), std::end(kSizes)};
}

// The starts measured: the display's first GTK client, a later one, or both.
std::vector<bool> Starts() {
  const char* set = std::getenv("ZP_FIRST_WINDOW_STARTS");
  const std::string starts = set ? set : "";
  if (starts == "first") return {false};
  if (starts == "later") return {true};
  return {false, true};
}

constexpr std::string_view kLater = "later_";

void BM_FirstWindow(benchmark::State& state) {
  const int rounds = EnvInt("ZP_FIRST_WINDOW_ROUNDS", kRounds);
  const std::chrono::seconds hold(EnvInt("ZP_FIRST_WINDOW_HOLD_SECONDS", kHoldSeconds));
  const std::vector<int> sizes = Sizes();
  const std::vector<bool> starts = Starts();
  const bool goals_held = rounds >= kRounds && hold.count() >= kHoldSeconds &&
                          sizes == std::vector<int>(std::begin(kSizes), std::end(kSizes));
  Screen screen;
  const std::string scratch = [] {
    std::string pattern = (fs::temp_directory_path() / "zp-first-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("scratch folder");
    return pattern;
  }();
  g_scratch = scratch;
  const Home anchor_home{scratch + "/anchor"};
  anchor_home.Reset();
  struct Program {
    std::string prefix, path;
    std::vector<Home> clean, due, due_kept, main;  // one per size
  };
  std::vector<Program> programs;
  const auto add_program = [&](const std::string& prefix, const std::string& path) {
    const std::string root = scratch + "/" + (prefix.empty() ? "program" : prefix);
    Program program{prefix, path, {}, {}, {}, {}};
    for (int notes : sizes) {
      program.clean.push_back({root + "/" + CaseName(notes)});
      program.main.push_back({root + "/" + std::string(kMain) + CaseName(notes)});
      program.due.push_back({root + "/" + CaseName(notes) + "_due"});
      program.due_kept.push_back({root + "/kept/" + CaseName(notes) + "_due"});
    }
    programs.push_back(std::move(program));
  };
  add_program("", ZP_BENCH_PROGRAM);
  if (const char* before = std::getenv("ZP_FIRST_WINDOW_BEFORE"); before && *before) {
    add_program("before_", before);
  }
  // The first program's empty home has seen one start; the others are copies
  // of it, filled, and each has seen one start since. The due homes are
  // copies of the clean ones after that start, each started once more and killed.
  // That first start lasts until the sound library's registry is written, as
  // a used home holds it (a start without it prepares the library ahead).
  const Home empty{scratch + "/empty"};
  empty.Reset();
  screen.Run(programs.front().path, empty, kFirstStartHold);
  if (!fs::exists(empty.root + "/cache/gstreamer-1.0")) {
    std::fprintf(stderr, "first_window_bench: the first start wrote no sound registry\n");
  }
  std::vector<Home> filled;
  for (size_t i = 0; i < sizes.size(); ++i) {
    filled.push_back({scratch + "/filled/" + CaseName(sizes[i])});
    filled[i].CopyFrom(empty);
    if (sizes[i] > 0) FillGuest(filled[i], sizes[i]);
    if (sizes[i] < 0) FillTodoNote(filled[i], -sizes[i]);
  }
  for (Program& p : programs) {
    for (size_t i = 0; i < sizes.size(); ++i) {
      p.clean[i].CopyFrom(filled[i]);
      screen.Run(p.path, p.clean[i], std::chrono::seconds(1));
      if (sizes[i] >= kMainWindowSizes) {
        p.main[i].CopyFrom(p.clean[i]);
        SetMainWindowMode(p.main[i]);
        screen.Run(p.path, p.main[i], std::chrono::seconds(1));
      }
      p.due_kept[i].CopyFrom(p.clean[i]);
      screen.Run(p.path, p.due_kept[i], std::chrono::seconds(2), {}, true);
    }
  }

  struct Case {
    std::string name;
    const char* program;
    const Home* home;
    const Home* restore;  // copied to |home| before each launch
    bool later;
  };
  // The later starts need the visuals a first start leaves.
  if (!screen.HasVisuals())
    screen.Run(ZP_BENCH_MINIMAL_WINDOW, anchor_home, std::chrono::seconds(1));
  std::vector<Case> cases;
  for (const bool later : starts) {
    const std::string start = later ? std::string(kLater) : "";
    cases.push_back({start + "anchor", ZP_BENCH_MINIMAL_WINDOW, &anchor_home, nullptr, later});
    for (const Program& p : programs) {
      for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = start + p.prefix + CaseName(sizes[i]);
        cases.push_back({name, p.path.c_str(), &p.clean[i], nullptr, later});
        cases.push_back({name + "_due", p.path.c_str(), &p.due[i], &p.due_kept[i], later});
        if (sizes[i] >= kMainWindowSizes) {
          cases.push_back({start + std::string(kMain) + p.prefix + CaseName(sizes[i]),
                           p.path.c_str(), &p.main[i], nullptr, later});
        }
      }
    }
  }
  const auto anchor_of = [](const std::string& name) {
    return name.starts_with(kLater) ? std::string(kLater) + "anchor" : std::string("anchor");
  };
  const auto is_anchor = [&](const std::string& name) { return name == anchor_of(name); };
  // The desktop-note start of a main-window case's home; empty for the others.
  const auto desktop_of = [](const std::string& name) {
    const bool later = name.starts_with(kLater);
    const std::string rest = later ? name.substr(kLater.size()) : name;
    if (!rest.starts_with(kMain)) return std::string();
    return (later ? std::string(kLater) : std::string()) + rest.substr(kMain.size());
  };
  const std::string load_before = LoadAverages();
  std::map<std::string, std::vector<double>> wall, cpu, peak_over, ms, cpu_ms, peak;
  double longest_gap = 0;
  std::vector<double> median_gaps;
  int unsettled = 0;
  std::vector<std::string> slow;  // the launches past zp_bench::kStartBound
  int round = 0;
  for (auto _ : state) {
    for (round = 0; round < rounds; ++round) {
      std::map<std::string, Launch> got;
      for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[(static_cast<size_t>(round) + k) % cases.size()];
        if (c.restore) c.home->CopyFrom(*c.restore);
        const Launch launch =
            screen.Run(c.program, *c.home, hold,
                       scratch + "/unsettled-" + c.name + "-" + std::to_string(round) + ".png",
                       false, c.later);
        if (!launch.settled) {
          ++unsettled;
          continue;
        }
        if (launch.too_slow) {
          slow.push_back(c.name + " " + std::to_string(std::lround(launch.ms)) + " ms");
        }
        got[c.name] = launch;
        longest_gap = std::max(longest_gap, launch.longest_gap_ms);
        median_gaps.push_back(launch.median_gap_ms);
      }
      // A round is taken against its own anchor of the same start only.
      for (const auto& [name, launch] : got) {
        if (!got.count(anchor_of(name))) continue;
        const Launch& anchor = got[anchor_of(name)];
        ms[name].push_back(launch.ms);
        cpu_ms[name].push_back(launch.cpu_ms);
        peak[name].push_back(launch.peak_mib);
        if (is_anchor(name)) continue;
        wall[name].push_back(launch.ms / anchor.ms);
        cpu[name].push_back(launch.cpu_ms / std::max(anchor.cpu_ms, 1.0));
        peak_over[name].push_back(launch.peak_mib - anchor.peak_mib);
        const std::string clean = name.substr(0, name.size() - 4);
        if (name.ends_with("_due") && got.count(clean)) {
          peak_over[name + "_vs_clean"].push_back(launch.peak_mib - got[clean].peak_mib);
        }
        const std::string desktop = desktop_of(name);
        if (!desktop.empty() && got.count(desktop)) {
          peak_over[name + "_vs_desktop"].push_back(launch.peak_mib - got[desktop].peak_mib);
        }
      }
    }
    state.SetIterationTime(1);
  }
  const std::string load_after = LoadAverages();
  std::fprintf(stderr,
               "first_window_bench: %d rounds, hold %lld s, cores %s, load %s before, %s after, "
               "capture gaps up to the end: median %.1f ms (of the launches' medians), longest "
               "%.1f ms, %d kill(s), %d launch(es) unsettled\n",
               rounds, static_cast<long long>(hold.count()), PinnedCores().c_str(),
               load_before.c_str(), load_after.c_str(), SpreadOf(median_gaps).median, longest_gap,
               kills, unsettled);
  state.counters["load_1min"] = std::atof(load_after.c_str());
  state.counters["capture_gap_max_ms"] = longest_gap;
  std::string missed;
  for (const Case& c : cases) {
    if (is_anchor(c.name)) {
      const Spread a_ms = SpreadOf(ms[c.name]), a_cpu = SpreadOf(cpu_ms[c.name]),
                   a_peak = SpreadOf(peak[c.name]);
      std::fprintf(stderr, "  %s: %.0f ms [%.0f-%.0f], cpu %.0f ms [%.0f-%.0f], peak %.1f MiB\n",
                   c.name.c_str(), a_ms.median, a_ms.min, a_ms.max, a_cpu.median, a_cpu.min,
                   a_cpu.max, a_peak.median);
      state.counters[c.name + "_ms"] = a_ms.median;
      state.counters[c.name + "_cpu_ms"] = a_cpu.median;
      state.counters[c.name + "_peak_mib"] = a_peak.median;
      continue;
    }
    const Spread w = SpreadOf(wall[c.name]), p = SpreadOf(cpu[c.name]),
                 m = SpreadOf(peak_over[c.name]), t = SpreadOf(ms[c.name]),
                 u = SpreadOf(cpu_ms[c.name]);
    char text[512];
    std::snprintf(text, sizeof text,
                  "%s: wall x%.2f [%.2f-%.2f] (%.0f ms), cpu x%.2f [%.2f-%.2f] (%.0f ms), "
                  "peak %+.1f MiB [%+.1f..%+.1f]",
                  c.name.c_str(), w.median, w.min, w.max, t.median, p.median, p.min, p.max,
                  u.median, m.median, m.min, m.max);
    std::string line = text;
    state.counters[c.name + "_ratio"] = w.median;
    state.counters[c.name + "_cpu_ratio"] = p.median;
    state.counters[c.name + "_peak_over_mib"] = m.median;
    const bool main_window = !desktop_of(c.name).empty();
    if (!main_window && (w.median > kWallGoal || p.median > kCpuGoal || m.median > kPeakGoalMib)) {
      missed += " " + c.name;
    }
    if (main_window) {
      const Spread d = SpreadOf(peak_over[c.name + "_vs_desktop"]);
      std::snprintf(text, sizeof text, ", over the desktop notes' start %+.1f MiB [%+.1f..%+.1f]",
                    d.median, d.min, d.max);
      line += text;
      state.counters[c.name + "_vs_desktop_mib"] = d.median;
      if (d.median > kMainPeakGoalMib) missed += " " + c.name;
    }
    if (c.restore) {
      const Spread d = SpreadOf(peak_over[c.name + "_vs_clean"]);
      std::snprintf(text, sizeof text, ", over clean %+.1f MiB [%+.1f..%+.1f]", d.median, d.min,
                    d.max);
      line += text;
      state.counters[c.name + "_over_clean_mib"] = d.median;
      if (d.median > kDuePeakGoalMib && !missed.ends_with(c.name)) missed += " " + c.name;
    }
    std::fprintf(stderr, "  %s\n", line.c_str());
  }
  // The screens of unsettled launches are kept with the homes.
  if (const char* keep = std::getenv("ZP_FIRST_WINDOW_KEEP");
      (keep && *keep == '1') || unsettled > 0) {
    std::fprintf(stderr, "first_window_bench: homes kept in %s\n", scratch.c_str());
  } else {
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
  if (unsettled > 0) {
    state.SkipWithError((std::to_string(unsettled) + " launch(es) did not settle").c_str());
  } else if (!slow.empty()) {
    std::string list;
    for (const std::string& one : slow) list += (list.empty() ? "" : ", ") + one;
    state.SkipWithError((std::to_string(slow.size()) + " launch(es) slower than " +
                         std::to_string(zp_bench::kStartBound.count()) + " ms: " + list)
                            .c_str());
  } else if (!missed.empty() && goals_held) {
    state.SkipWithError(("goals missed:" + missed).c_str());
  }
}
BENCHMARK(BM_FirstWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
