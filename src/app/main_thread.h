// MainThread: the user-interface thread (thread 0). App::Run runs it on the
// process's main thread; its loop is the UI loop for the life of the program.
//
// Init brings everything up in a fixed order: thread 0's registration, the
// fourteen workers (unless they were handed in, started), the skin
// archive and the window kit, the single-instance block with its one-second
// poll, the network, object-storage and image libraries, the push connection,
// and last the business layer. Cleanup takes it down again in its own order
// once the loop has ended (the business layer's quit ends it). Each step
// writes one log line.
//
// Thread: constructed, run and destroyed on the process's main thread. Owns
// the workers (or stops those it was given); the poll is bound weakly, so a
// queued poll dies with it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "kit/base/thread.h"
#include "src/app/instance_mapping.h"

namespace zettrapad {

struct WorkerThreadSpec {
  int number;
  const char* name;
  bool plays_sound;
};

// The fourteen workers of the table. Start returns once every loop runs and
// its thread is registered; Stop (and the destruction) ends them in table
// order, and none starts after. Any of them may run on any thread, beside
// each other and beside a task's start of its worker.
class WorkerThreads {
 public:
  static constexpr size_t kCount = 14;
  // The workers in creation (and stopping) order.
  static const std::array<WorkerThreadSpec, kCount>& Table();

  WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() { Stop(); }

  // Starts those not running yet.
  void Start();
  // The database thread alone, ahead of the others; from here on a task
  // posted to a worker not started yet starts it (the thread manager's
  // starter) until Stop.
  void StartDatabaseThread();
  void Stop();

 private:
  struct State;

  std::shared_ptr<State> state_;
};

class MainThread : public nbase::FrameworkThread {
 public:
  // |mapping| is the single-instance block, made by the caller as soon as it
  // holds the lock: a command written before this thread runs waits in it.
  // |started| are workers the caller already started (beside the display's
  // start-up); without them Init starts its own. Cleanup stops them either way.
  explicit MainThread(InstanceMapping* mapping, WorkerThreads* started = nullptr);
  ~MainThread() override;

  // Runs once: after the loop ended, or earlier, from inside the loop, when the
  // display went away and the loop cannot go on (App's display-lost path).
  void Cleanup() override;
  // The display-lost way to Cleanup: the windows are left alone and no queued
  // task runs, since any of them may talk to the server that is gone.
  void CleanupAfterDisplayLost();

 protected:
  void Init() override;

 private:
  void StartWindowKit();
  void StopWindowKit();
  void PollInstanceMapping();
  void PostPoll();

  WorkerThreads own_workers_;
  WorkerThreads* const workers_;
  InstanceMapping* const mapping_;
  bool cleaned_up_ = false;
  bool display_lost_ = false;
};

}  // namespace zettrapad
