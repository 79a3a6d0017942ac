// The registry of threads by number and task posting by number.
#pragma once

#include <functional>

#include "kit/base/callback.h"
#include "kit/base/message_loop.h"
#include "kit/base/time.h"

namespace nbase {

// Process-wide map from thread number to the loop running on that thread.
// All functions are thread-safe.
class ThreadManager {
 public:
  // Registers the calling thread's loop under |number|. A negative number
  // registers nothing. Registrations of one thread nest, each ended by its own
  // Unregister: registering the same number again sends its tasks to the
  // thread's current loop, when that has changed, until the registration ends
  // (a test's loop over the test program's own); registering another number
  // makes that the thread's number until then (a test standing in for another
  // thread). Returns false when the calling thread has no loop or another
  // thread holds the number.
  static bool RegisterThread(int number);
  // Registers the calling thread under |number| before it has a loop (the
  // process's main thread while the program starts, before the UI loop): the
  // thread has the number, and tasks posted to it are dropped until a
  // registration with a loop nests over this one. Ended by Unregister too.
  static bool RegisterThreadWithoutLoop(int number);
  // Ends the calling thread's latest registration.
  static void UnregisterThread();
  // The number of the calling thread, or -1.
  static int QueryThreadId();
  static MessageLoop* GetLoop(int number);
  // GetLoop, after the starter was asked to start the thread where none holds
  // the number yet.
  static MessageLoop* GetOrStartLoop(int number);

  // Asked, outside the registry's lock, to start the thread of a number that a
  // post finds no thread registered under, and to return once it registered;
  // false where it starts none. Lets a program start threads at their first
  // task. One a process; an empty one removes it. It may be called after it
  // was replaced, so what it refers to must outlive it (a shared state).
  using Starter = std::function<bool(int number)>;
  static void SetStarter(Starter starter);
};

// Posting to a number nobody registered, and that the starter does not start,
// reaches nothing: the task is dropped, a warning is logged and false is
// returned.
bool PostTaskToThread(int thread_number, StdClosure task);
bool PostDelayedTaskToThread(int thread_number, StdClosure task, TimeDelta delay);
// |times| runs in all, every |period|; -1 repeats for as long as the loop runs.
bool PostRepeatedTaskToThread(int thread_number, StdClosure task, TimeDelta period, int times = -1);
bool PostTaskToCurrentThread(StdClosure task);
bool PostDelayedTaskToCurrentThread(StdClosure task, TimeDelta delay);

}  // namespace nbase
