#include "kit/base/thread_checker.h"

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "kit/base/thread_manager.h"

namespace nbase {

namespace {

std::atomic<bool> g_checks_ended{false};

}  // namespace

void EndThreadChecks() { g_checks_ended.store(true, std::memory_order_relaxed); }

void CheckOnThread(int number, const char* file, int line, const char* function) {
  if (g_checks_ended.load(std::memory_order_relaxed)) return;
  const int actual = ThreadManager::QueryThreadId();
  if (actual == number) return;
  char name[16] = "?";
  pthread_getname_np(pthread_self(), name, sizeof(name));
  // Written directly, not through the log: the log may belong to the thread
  // that should have made this call, and the process ends here anyway.
  std::fprintf(stderr, "%s:%d: %s must run on thread %d, but runs on thread %d (\"%s\", tid %d)\n",
               file, line, function, number, actual, name, static_cast<int>(gettid()));
  std::fflush(stderr);
  // The caller's chain, which the place alone does not tell.
  void* frames[32];
  backtrace_symbols_fd(frames, backtrace(frames, 32), 2);
  std::abort();
}

}  // namespace nbase
