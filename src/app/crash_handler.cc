#include "src/app/crash_handler.h"

#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "kit/base/file_util.h"
#include "src/tool/time/calendar.h"

extern char** environ;
// The program's first mapped byte, its ELF header (GNU ld's symbol).
extern "C" char __executable_start;

namespace zettrapad {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathMax = 4096;
constexpr int kMaxFrames = 128;
// A handler that meets a lock held by the crash (a report folder that blocks,
// the loader's lock) ends the process after this long instead of hanging it.
constexpr unsigned kHandlerSeconds = 5;

// Prepared at install time; the handler must not allocate.
struct HandlerState {
  char dump_folder[kPathMax];
  char guard_path[kPathMax];
  char program_path[kPathMax];
  char* restart_argv[4];
  int lock_fd;
  int restart_limit;
  int64_t restart_window;
  long utc_offset_seconds;  // of the local zone at install time; localtime_r may lock
  mode_t user_umask;        // the new program keeps its files private from it again
};

// The program file's own symbol table, mapped at install time (nothing of it
// resident until a crash reads it): the program exports no symbols, which
// would cost every start the loader's lookups through them and about 2.5 MiB,
// so the report names the program's functions from here.
struct ProgramSymbols {
  const Elf64_Sym* symbols = nullptr;
  size_t count = 0;
  const char* names = nullptr;
  size_t names_size = 0;
  uintptr_t bias = 0;  // what the loader added to the file's addresses
  uintptr_t code_begin = UINTPTR_MAX, code_end = 0;  // the code sections, file addresses
};

HandlerState g_state;
ProgramSymbols g_symbols;
std::atomic<bool> g_handling{false};
char g_switch[] = "-c";
char g_number[] = "9";

// A small append-only text buffer on the stack.
struct Text {
  char data[kPathMax + 64];
  size_t size = 0;
  void Add(const char* s) {
    while (*s && size + 1 < sizeof(data)) data[size++] = *s++;
    data[size] = 0;
  }
  void AddHex(uintptr_t v) {
    char digits[2 * sizeof v];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[v % 16];
      v /= 16;
    } while (v);
    Add("0x");
    while (n > 0 && size + 1 < sizeof(data)) data[size++] = digits[--n];
    data[size] = 0;
  }
  void AddNumber(int64_t v, int width) {
    char digits[24];
    int n = 0;
    bool negative = v < 0;
    uint64_t u = negative ? static_cast<uint64_t>(-v) : static_cast<uint64_t>(v);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    while (n < width) digits[n++] = '0';
    if (negative) Add("-");
    while (n > 0 && size + 1 < sizeof(data)) data[size++] = digits[--n];
    data[size] = 0;
  }
};

void AppendReportName(Text* t, int64_t now, long utc_offset_seconds) {
  const int64_t local = now + utc_offset_seconds;
  int64_t days = local / 86400, secs = local % 86400;
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, &year, &month, &day);  // arithmetic only: safe here
  t->AddNumber(year, 4);
  t->AddNumber(month, 2);
  t->AddNumber(day, 2);
  t->Add("_");
  t->AddNumber(secs / 3600, 2);
  t->AddNumber(secs / 60 % 60, 2);
  t->AddNumber(secs % 60, 2);
  t->Add(".txt");
}

void WriteText(int fd, const Text& t) {
  size_t done = 0;
  while (done < t.size) {
    ssize_t n = write(fd, t.data + done, t.size - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// Maps the program file and finds its symbol table; without one (a stripped
// file) the report gives offsets.
void MapProgramSymbols() {
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat file = {};
  void* mapped = MAP_FAILED;
  if (fstat(fd, &file) == 0 && file.st_size > static_cast<off_t>(sizeof(Elf64_Ehdr))) {
    mapped = mmap(nullptr, static_cast<size_t>(file.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  }
  close(fd);
  if (mapped == MAP_FAILED) return;
  const size_t size = static_cast<size_t>(file.st_size);
  const char* bytes = static_cast<const char*>(mapped);
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
  const auto within = [size](uint64_t offset, uint64_t length) {
    return offset <= size && length <= size - offset;
  };
  ProgramSymbols found;
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) == 0 &&
      header->e_ident[EI_CLASS] == ELFCLASS64 && header->e_shentsize == sizeof(Elf64_Shdr) &&
      within(header->e_shoff, uint64_t{header->e_shnum} * sizeof(Elf64_Shdr))) {
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + header->e_shoff);
    for (size_t i = 0; i < header->e_shnum; ++i) {
      const Elf64_Shdr& section = sections[i];
      if (section.sh_flags & SHF_EXECINSTR) {
        found.code_begin = std::min<uintptr_t>(found.code_begin, section.sh_addr);
        found.code_end = std::max<uintptr_t>(found.code_end, section.sh_addr + section.sh_size);
      }
      if (section.sh_type != SHT_SYMTAB || section.sh_link >= header->e_shnum) continue;
      const Elf64_Shdr& names = sections[section.sh_link];
      // A string table ends with a NUL, so no name reads past it.
      if (!within(section.sh_offset, section.sh_size) || !within(names.sh_offset, names.sh_size) ||
          names.sh_size == 0 || bytes[names.sh_offset + names.sh_size - 1] != 0) {
        continue;
      }
      found.symbols = reinterpret_cast<const Elf64_Sym*>(bytes + section.sh_offset);
      found.count = section.sh_size / sizeof(Elf64_Sym);
      found.names = bytes + names.sh_offset;
      found.names_size = names.sh_size;
    }
  }
  // The first mapped byte is the file's lowest loaded address (0 in a
  // position-independent program).
  uintptr_t lowest = UINTPTR_MAX;
  if (found.symbols && header->e_phentsize == sizeof(Elf64_Phdr) &&
      within(header->e_phoff, uint64_t{header->e_phnum} * sizeof(Elf64_Phdr))) {
    const auto* segments = reinterpret_cast<const Elf64_Phdr*>(bytes + header->e_phoff);
    for (size_t i = 0; i < header->e_phnum; ++i) {
      if (segments[i].p_type == PT_LOAD) {
        lowest = std::min<uintptr_t>(lowest, segments[i].p_vaddr & ~uintptr_t{0xfff});
      }
    }
  }
  if (!found.symbols || lowest == UINTPTR_MAX) {
    munmap(mapped, size);
    return;
  }
  found.bias = reinterpret_cast<uintptr_t>(&__executable_start) - lowest;
  g_symbols = found;
}

// One line of the backtrace as backtrace_symbols_fd writes it; the program's
// own frames named from its symbol table.
void WriteFrame(int fd, void* frame) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(frame);
  const uintptr_t offset = address - g_symbols.bias;
  if (!g_symbols.symbols || address < g_symbols.bias || offset < g_symbols.code_begin ||
      offset >= g_symbols.code_end) {
    backtrace_symbols_fd(&frame, 1, fd);
    return;
  }
  const Elf64_Sym* function = nullptr;
  for (size_t i = 0; i < g_symbols.count && !function; ++i) {
    const Elf64_Sym& symbol = g_symbols.symbols[i];
    if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value <= offset &&
        offset < symbol.st_value + symbol.st_size && symbol.st_name < g_symbols.names_size) {
      function = &symbol;
    }
  }
  Text line;
  line.Add(g_state.program_path);
  line.Add("(");
  if (function) {
    line.Add(g_symbols.names + function->st_name);
    line.Add("+");
    line.AddHex(offset - function->st_value);
  } else {
    line.Add("+");
    line.AddHex(offset);
  }
  line.Add(")[");
  line.AddHex(address);
  line.Add("]\n");
  WriteText(fd, line);
}

// Counts this restart in the guard file; false when the limit is reached.
bool GuardAllowsRestart(int64_t now) {
  int fd = open(g_state.guard_path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;    // without a count a loop could not be stopped
  int64_t record[2] = {0, 0};  // restarts so far, time of the first of them
  if (pread(fd, record, sizeof(record), 0) != static_cast<ssize_t>(sizeof(record)) ||
      now - record[1] >= g_state.restart_window || now < record[1]) {
    record[0] = 0;
    record[1] = now;
  }
  const bool allowed = record[0] < g_state.restart_limit;
  if (allowed) ++record[0];
  const bool stored = pwrite(fd, record, sizeof(record), 0) == static_cast<ssize_t>(sizeof(record));
  close(fd);
  return allowed && stored;
}

// _Fork runs no fork handlers and takes no lock: fork() would wait for the
// malloc lock a heap-corruption abort still holds.
void Restart() {
  pid_t pid = _Fork();
  if (pid != 0) return;
  // The crashing signal is blocked in the handler; the new program must not inherit that.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  umask(g_state.user_umask);
  execve(g_state.program_path, g_state.restart_argv, environ);
  _exit(127);
}

// SIGALRM's default action ends the whole process, whichever thread waits.
void ArmWatchdog() {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  sigset_t alarm_only;
  sigemptyset(&alarm_only);
  sigaddset(&alarm_only, SIGALRM);
  sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
  alarm(kHandlerSeconds);
}

void WriteCrashReportAndRestart(int signal_number, siginfo_t*, void*) {
  if (g_handling.exchange(true)) {
    for (;;) pause();  // another thread is already reporting; the process ends with it
  }
  ArmWatchdog();
  const int64_t now = time(nullptr);
  Text path;
  path.Add(g_state.dump_folder);
  AppendReportName(&path, now, g_state.utc_offset_seconds);
  int fd = open(path.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);

  Text head;
  head.Add("signal ");
  head.AddNumber(signal_number, 1);
  head.Add(" (");
  head.Add(sigabbrev_np(signal_number) ? sigabbrev_np(signal_number) : "?");
  head.Add(")\nbacktrace of the crashing thread:\n");
  if (fd >= 0) WriteText(fd, head);
  void* frames[kMaxFrames];
  const int count = backtrace(frames, kMaxFrames);
  for (int i = 0; fd >= 0 && i < count; ++i) WriteFrame(fd, frames[i]);

  const bool restart = GuardAllowsRestart(now);
  if (!restart && fd >= 0) {
    Text line;
    line.Add(kCrashNotRestartedLine);
    line.Add("\n");
    WriteText(fd, line);
  }
  if (fd >= 0) close(fd);

  if (g_state.lock_fd >= 0) close(g_state.lock_fd);
  if (restart) Restart();

  // The default action ends the process once this handler returns.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

bool CopyPath(char* out, const std::string& in) {
  if (in.size() + 1 > kPathMax) return false;
  std::memcpy(out, in.c_str(), in.size() + 1);
  return true;
}

}  // namespace

std::string CrashReportFileName(int64_t seconds, long utc_offset_seconds) {
  Text name;
  AppendReportName(&name, seconds, utc_offset_seconds);
  return std::string(name.data, name.size);
}

bool InstallCrashHandler(const CrashHandlerOptions& options) {
  if (!CopyPath(g_state.dump_folder, options.dump_folder) ||
      !CopyPath(g_state.guard_path, options.dump_folder + kCrashRestartGuardFileName) ||
      !CopyPath(g_state.program_path, options.program_path)) {
    return false;
  }
  g_state.restart_argv[0] = g_state.program_path;
  g_state.restart_argv[1] = g_switch;
  g_state.restart_argv[2] = g_number;
  g_state.restart_argv[3] = nullptr;
  g_state.lock_fd = options.instance_lock_fd;
  g_state.user_umask = static_cast<mode_t>(nbase::UserUmask());
  g_state.restart_limit = options.restart_limit;
  g_state.restart_window = options.restart_window_seconds;
  tzset();
  const time_t now = time(nullptr);
  std::tm local = {};
  localtime_r(&now, &local);
  g_state.utc_offset_seconds = local.tm_gmtoff;

  // backtrace loads its unwinder on first use, which may allocate: do it now.
  void* warm[1];
  backtrace(warm, 1);
  MapProgramSymbols();

  // A stack overflow leaves no stack for the handler; give it its own.
  static char alt_stack[64 * 1024];
  stack_t ss = {};
  ss.ss_sp = alt_stack;
  ss.ss_size = sizeof(alt_stack);
  sigaltstack(&ss, nullptr);

  struct sigaction action = {};
  action.sa_sigaction = WriteCrashReportAndRestart;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kFatalSignals) {
    if (sigaction(signal_number, &action, nullptr) != 0) return false;
  }
  return true;
}

}  // namespace zettrapad
