#include "src/app/startup_work.h"

#include <pthread.h>

#include <utility>

namespace zettrapad {

StartupWork::StartupWork(std::string config_path)
    : thread_([this, path = std::move(config_path)] { Run(path); }) {}

StartupWork::~StartupWork() {
  // None starts after this: a start that ended before its windows.
  workers_.Stop();
  StartOtherWorkers();
  if (thread_.joinable()) thread_.join();
}

ProtectedConfig StartupWork::TakeProtectedConfig() { return config_read_.get(); }

WorkerThreads* StartupWork::workers() { return &workers_; }

void StartupWork::StartOtherWorkers() {
  std::call_once(others_asked_, [this] { start_others_.set_value(); });
}

void StartupWork::Run(const std::string& config_path) {
  pthread_setname_np(pthread_self(), "Startup Work");
  workers_.StartDatabaseThread();
  config_.set_value(ProtectedConfigFile::Load(config_path, ProtectedConfigFile::BuildDefaults()));
  // Behind the first pictures: the threads' stacks and arenas are a fifth of
  // the start's page faults, and only a few of the workers get a task before.
  start_others_.get_future().wait();
  workers_.Start();
}

}  // namespace zettrapad
