// StartupWork: the start's work that needs no display, on a thread of its own
// beside the display's start-up (GTK's takes 12-16 ms, a third of it waiting,
// while the second core idles): the protected configuration's read (a fresh
// home makes its keys and writes the file) and the workers' start: the
// database thread's before the read, the others' once StartOtherWorkers
// is called (behind the start windows' first pictures), or each at its first
// task before then.
//
// The constants are not built here: their default window place needs the
// primary screen, known once the display is open. Thread 0 builds them from
// the configuration TakeProtectedConfig hands over.
//
// Thread: made, taken and destroyed on the process's main thread. The work
// touches nothing of thread 0's; the file's path is found by the caller, since
// GTK's start changes the environment.
// No thread check: it is made before the main thread registers as thread 0 and
// destroyed after, where the check cannot tell the thread.
#pragma once

#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "src/app/main_thread.h"
#include "src/core/protected_config.h"

namespace zettrapad {

class StartupWork {
 public:
  // Starts the work; |config_path| is the protected configuration file.
  explicit StartupWork(std::string config_path);
  StartupWork(const StartupWork&) = delete;
  StartupWork& operator=(const StartupWork&) = delete;
  // Waits for the work if it was not taken; the workers are stopped.
  ~StartupWork();

  // Waits for the configuration's read; what it read. Once. The database
  // thread runs by then: the guest file's opens, which need the keys, can be
  // posted before the other workers are up.
  ProtectedConfig TakeProtectedConfig();

  // The workers: the database thread running, the others started by their
  // first task or StartOtherWorkers. Stopped by their user before the end.
  WorkerThreads* workers();
  // The workers not started yet, on the work's thread. Once.
  void StartOtherWorkers();

 private:
  void Run(const std::string& config_path);

  WorkerThreads workers_;
  std::promise<ProtectedConfig> config_;
  std::future<ProtectedConfig> config_read_ = config_.get_future();
  std::promise<void> start_others_;
  std::once_flag others_asked_;
  std::thread thread_;
};

}  // namespace zettrapad
