// The crash handler: on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) it writes a report named from the local time of the crash,
// "%04d%02d%02d_%02d%02d%02d.txt", into the dump folder (the signal and a
// backtrace of the crashing thread; a second crash in the same second replaces
// the file; the program's own functions named from the symbol table of its
// file, which exports none), releases the single-instance lock and starts the
// program again as "<program> -c 9".
//
// A guard keeps a crash during start-up from restarting forever: at most
// `restart_limit` restarts within `restart_window_seconds` of the first one,
// counted in a small file in the dump folder; past the limit the report says
// so and the program stays ended.
//
// Everything the handler needs is prepared by InstallCrashHandler; the handler
// itself only makes async-signal-safe calls (the restart is _Fork and execve:
// a heap-corruption abort may still hold the allocator's lock). A handler that
// has not finished within a few seconds ends the process by SIGALRM. Install once, on the main
// thread, before other threads start. Failure: a report that cannot be written or a restart that
// cannot be started leaves the program ended.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

struct CrashHandlerOptions {
  std::string dump_folder;    // ends with '/'
  std::string program_path;   // the program file to start again
  int instance_lock_fd = -1;  // closed before the restart, so the new instance can lock
  int restart_limit = 3;
  int64_t restart_window_seconds = 60;
};

bool InstallCrashHandler(const CrashHandlerOptions& options);

// The report's name for a crash at |seconds| since 1970 in a zone |utc_offset_seconds|
// east of UTC (the handler takes the offset at install time, since it must not lock).
std::string CrashReportFileName(int64_t seconds, long utc_offset_seconds);

// The guard file's name in the dump folder.
inline constexpr char kCrashRestartGuardFileName[] = "crash_restarts";
// The last line of a report whose crash was not followed by a restart.
inline constexpr char kCrashNotRestartedLine[] = "not restarted: too many crashes in a short time";

}  // namespace zettrapad
