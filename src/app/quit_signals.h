// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP; the
// desktop session ending reaches the program as SIGTERM or SIGHUP) into the
// program's own quit, so that settings are saved, the database is closed and
// the single-instance block is removed just as for the Quit message.
//
// The handler only writes the signal's number into a pipe; a watcher thread
// reads it and asks |request_quit| for the quit, again every 50 ms until it
// answers true (thread 0 may not run its loop yet; that is logged once). Signals after the first
// are logged and otherwise ignored, so a second Ctrl+C cannot cut the saving short. Handlers use
// SA_RESTART; programs started later get the default dispositions back at exec.
//
// Thread: Start and Stop on the process's main thread; |request_quit| runs on
// the watcher thread.
// No thread check: Start runs before the main thread registers as thread 0 and
// Stop after that registration ends, where the check cannot tell the thread.
#pragma once

#include <functional>
#include <thread>

namespace zettrapad {

class QuitSignalWatcher {
 public:
  QuitSignalWatcher() = default;
  ~QuitSignalWatcher() { Stop(); }
  QuitSignalWatcher(const QuitSignalWatcher&) = delete;
  QuitSignalWatcher& operator=(const QuitSignalWatcher&) = delete;

  // Installs the handlers and starts watching; false (logged) when the pipe or a
  // handler cannot be set up. Call once per process.
  bool Start(std::function<bool()> request_quit);
  // Ends the watch. The handlers stay and swallow later signals: the program is
  // ending anyway, and the normal end must not be cut short either.
  void Stop();

 private:
  void Watch();

  std::function<bool()> request_quit_;
  std::thread watcher_;
  int stop_fds_[2] = {-1, -1};
};

}  // namespace zettrapad
