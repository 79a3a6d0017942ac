// App: the start and the end of the program's process, one per process.
//
// Run keeps the program to one instance per data home (a lock file held with
// flock; a second start sends "Activate" through the single-instance block and
// ends quietly), sets up the per-user folders under the XDG data home, installs
// the crash handler, fixes the service endpoints, points the log at
// "zettranote.log" in the data root and runs MainThread on the calling thread
// until the UI loop ends; SIGTERM, SIGINT and SIGHUP end that loop the way the
// Quit message does (QuitSignalWatcher). Then it closes the account database,
// saves the account's settings and releases the lock. The program never restarts itself
// after a normal exit. When the X display goes away first (the session ended
// with the server), the loop cannot go on: the GTK backend's display-lost hook
// runs the same clean-up from inside the loop and ends the process with 0.
//
// Start-up failures are shown in a message box and end Run with status 1; a
// display that is named but cannot be opened is told on standard error and
// in the log, and ends Run with 1 too. The folders and
// endpoints are published once through AppInfo (src/runtime/app_info.h),
// which every other part of the program reads.
//
// Thread: the process's main thread. Lives until process exit.
// No thread check: it runs before the main thread registers as thread 0 and after
// that registration ends, where the check cannot tell the thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "src/app/instance_mapping.h"

namespace zettrapad {

class MainThread;

class App {
 public:
  static App& GetInstance();

  App(const App&) = delete;
  App& operator=(const App&) = delete;
  virtual ~App();

  // The process's exit status: 0 after a normal end, not 0 when the program
  // could not start or ended after a failure.
  int Run();

  // Test builds only: runs once the crash handler and the log are set up.
  void SetStartupHookForTesting(std::function<void()> hook) { startup_hook_ = std::move(hook); }

 private:
  App();

  // False when a folder cannot be made or written in; |failure| then names
  // it and the system's reason ("<folder>: <reason>"), |text| the words the
  // user reads for that cause.
  bool SetUpFolders(std::string* failure, const char16_t** text);
  // The start-up failure box with |text| and, on a line of its own, what
  // failed (|failure|, when known); the status of a failed start.
  static int FailStartup(const std::u16string& text, const std::string& failure = std::string());
  void ConfigureLog();
  // The steps after thread 0's clean-up: database closed, settings saved, lock
  // released, the last log line. Runs once, whichever way out comes first.
  void FinishQuit();
  [[noreturn]] void QuitAfterDisplayLost();

  InstanceLock instance_lock_;
  InstanceMapping instance_mapping_;
  std::function<void()> startup_hook_;
  MainThread* main_thread_ = nullptr;  // while thread 0 runs
  std::atomic<bool> quit_finished_{false};
};

}  // namespace zettrapad
