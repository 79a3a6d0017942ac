#include "src/app/startup_work.h"

#include <pthread.h>

#include <utility>

#include "src/tool/random_ids.h"

namespace zettrapad {

StartupWork::StartupWork(std::string config_path)
    : thread_([this, path = std::move(config_path)] { Run(path); }) {}

StartupWork::~StartupWork() {
  if (thread_.joinable()) thread_.join();
}

ProtectedConfig StartupWork::TakeProtectedConfig() {
  std::unique_lock hold(mutex_);
  config_read_.wait(hold, [this] { return config_ready_; });
  return std::move(config_);
}

WorkerThreads* StartupWork::workers() {
  if (thread_.joinable()) thread_.join();
  return &workers_;
}

void StartupWork::Run(const std::string& config_path) {
  pthread_setname_np(pthread_self(), "Startup Work");
  workers_.StartDatabaseThread();
  ProtectedConfig config =
      ProtectedConfigFile::Load(config_path, ProtectedConfigFile::BuildDefaults());
  {
    std::lock_guard hold(mutex_);
    config_ = std::move(config);
    config_ready_ = true;
  }
  config_read_.notify_one();
  // The id itself is not needed: a fresh home's key making has set the
  // generator up already, a used home's read has not.
  CreateUuidString();
  workers_.Start();
}

}  // namespace zettrapad
