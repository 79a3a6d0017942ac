// A wait that runs the thread's loop from inside a task or an event handler
// (a read of another program's answer, while the keys go in). What such a
// wait may run must not delete what lies on the stack beneath it, and a quit
// must not wait for it.
#pragma once

#include "kit/base/callback.h"

namespace nbase {

class MessageLoop;

// On the thread of a running MessageLoop; nests.
class NestedWait {
 public:
  NestedWait();
  ~NestedWait();
  NestedWait(const NestedWait&) = delete;
  NestedWait& operator=(const NestedWait&) = delete;
  // The wait is to end now: StopNestedWaits was called for this thread's
  // loop, or the loop's quit was asked.
  bool stopped() const;
};

// Every nested wait of this thread's loop ends, and those that start later
// end at once, for as long as that loop lives: a quit has begun.
void StopNestedWaits();
// For MessageLoop's end: a loop made later at its place starts afresh.
void ForgetStoppedNestedWaits(const MessageLoop* loop);

// Posts |task| to this thread's loop now, or once the outermost nested wait
// has ended while one runs.
void PostTaskAfterNestedWaits(StdClosure task);

}  // namespace nbase
