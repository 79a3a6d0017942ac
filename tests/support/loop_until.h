// Runs a task loop until a condition holds, for tests that wait on what
// another process or the X server does.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "kit/base/message_loop.h"
#include "kit/base/time.h"

namespace testsupport {

// Runs |loop| until |done| or |seconds| pass, checking every 10 ms; returns
// |done|. The check and the time-out stay queued in |loop| after the return:
// they hold the wait by a shared pointer and do nothing once it is over, or
// a time-out left behind would end a later wait (or, reading this call's
// ended frame, lock what is no loop at all).
inline bool RunLoopUntil(nbase::MessageLoop* loop, const std::function<bool()>& done,
                         int seconds = 30) {
  struct Wait {
    nbase::MessageLoop* loop;
    const std::function<bool()>* done;
    bool over = false;

    static void End(const std::shared_ptr<Wait>& wait) {
      if (std::exchange(wait->over, true)) return;
      wait->loop->Quit();
    }
    static void Check(const std::shared_ptr<Wait>& wait) {
      if (wait->over) return;
      if ((*wait->done)()) {
        End(wait);
        return;
      }
      wait->loop->PostDelayedTask([wait] { Check(wait); }, nbase::TimeDelta::FromMilliseconds(10));
    }
  };
  auto wait = std::make_shared<Wait>(Wait{loop, &done});
  loop->PostTask([wait] { Wait::Check(wait); });
  loop->PostDelayedTask([wait] { Wait::End(wait); }, nbase::TimeDelta::FromSeconds(seconds));
  loop->Run();
  // Ended by another Quit, the wait is over all the same.
  wait->over = true;
  return done();
}

}  // namespace testsupport
