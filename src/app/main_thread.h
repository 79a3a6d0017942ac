// MainThread: the user-interface thread (thread 0). App::Run runs it on the
// process's main thread; its loop is the UI loop for the life of the program.
//
// Init brings everything up in a fixed order: thread 0's registration, the
// fourteen workers (each started and registered before the next), the skin
// archive and the window kit, the single-instance block with its one-second
// poll, the network, object-storage and image libraries, the push connection,
// and last the business layer. Cleanup takes it down again in its own order
// once the loop has ended (the business layer's quit ends it). Each step
// writes one log line.
//
// Thread: constructed, run and destroyed on the process's main thread. Owns
// the workers; the poll is bound weakly, so a queued poll dies with it.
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

class MainThread : public nbase::FrameworkThread {
 public:
  static constexpr size_t kWorkerCount = 14;
  // The workers in creation (and stopping) order.
  static const std::array<WorkerThreadSpec, kWorkerCount>& WorkerTable();

  // |mapping| is the single-instance block, made by the caller as soon as it
  // holds the lock: a command written before this thread runs waits in it.
  explicit MainThread(InstanceMapping* mapping);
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
  void CreateWorkerThreads();
  void StopWorkerThreads();
  void StartWindowKit();
  void StopWindowKit();
  void PollInstanceMapping();
  void PostPoll();

  std::array<std::unique_ptr<nbase::NumberedThread>, kWorkerCount> workers_;
  InstanceMapping* const mapping_;
  bool cleaned_up_ = false;
  bool display_lost_ = false;
};

}  // namespace zettrapad
