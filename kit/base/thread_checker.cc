#include "kit/base/thread_checker.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "kit/base/thread_manager.h"

namespace nbase {

void CheckOnThread(int number, const char* file, int line, const char* function) {
  const int actual = ThreadManager::QueryThreadId();
  if (actual == number) return;
  char name[16] = "?";
  pthread_getname_np(pthread_self(), name, sizeof(name));
  // Written directly, not through the log: the log may belong to the thread
  // that should have made this call, and the process ends here anyway.
  std::fprintf(stderr, "%s:%d: %s must run on thread %d, but runs on thread %d (\"%s\", tid %d)\n",
               file, line, function, number, actual, name, static_cast<int>(gettid()));
  std::fflush(stderr);
  std::abort();
}

}  // namespace nbase
