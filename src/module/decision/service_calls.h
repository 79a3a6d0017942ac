// The one way the account managers call the service: the request goes to the
// Service thread (4), the answer comes back to the UI thread, where |step|
// turns it into the operation's outcome. A manager that is gone by then drops
// the answer. Each callback of a list then gets the outcome in a task of its
// own, so no callback runs inside the operation or its step.
//
// Thread: start on any thread; |step| and the callbacks run on thread 0.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "kit/base/callback.h"
#include "kit/base/thread_manager.h"
#include "src/module/client/api_call_task.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

inline constexpr char16_t kOperationSuccess[] = u"OperationSuccess";
inline constexpr char16_t kOperationSuccessText[] = u"操作成功";

template <class Client, class Request, class Response, class Step>
void CallService(const nbase::WeakFlag& owner, Client& client,
                 int32_t (Client::*call)(Request, ApiCallback<Request, Response>), Request request,
                 Step step) {
  (client.*call)(
      std::move(request), [owner, step = std::move(step)](int64_t, Request sent, Response answer) {
        nbase::PostTaskToThread(kUiThreadNumber,
                                [owner, step, sent = std::move(sent), answer = std::move(answer)] {
                                  if (!owner.expired()) step(sent, answer);
                                });
      });
}

// Posts |values| to every callback of |callbacks| on thread 0, one task each,
// in list order; empty callbacks are skipped.
template <class Callback, class... Values>
void PostToEach(const std::vector<Callback>& callbacks, const Values&... values) {
  for (const Callback& callback : callbacks) {
    if (!callback) continue;
    nbase::PostTaskToThread(kUiThreadNumber, [callback, values...] { callback(values...); });
  }
}

}  // namespace zettrapad
