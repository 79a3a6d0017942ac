// The one shape of every change to shared team data: refused while logged
// out, sent on the Service thread (4), its answer classified on the UI thread,
// the local write only after "OperationSuccess", and each callback of the
// list told in a task of its own, in list order, after the write.
//
// An answer reaching a manager that is gone is dropped on thread 4 and no
// callback runs. When the service accepted a change but the local copy could
// not follow, the team's download is queued, so the local data catches up.
//
// Thread: the UI thread; the request runs on thread 4.
#pragma once

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "kit/base/callback.h"
#include "kit/base/thread_manager.h"
#include "src/core/status.h"
#include "src/module/client/api_call_task.h"
#include "src/module/decision/service_calls.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad::team_ops {

inline constexpr char16_t kNetworkText[] =
    u"未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";
inline constexpr char16_t kInternalError[] = u"内部错误";
// What the callbacks hear when the local copy of an accepted change failed.
inline constexpr char16_t kWriteFailed[] = u"写入数据失败";
inline constexpr char16_t kModifyFailed[] = u"修改数据失败";
inline constexpr char16_t kReadFailed[] = u"获取数据失败";
// A local-only change (an expand state) that failed.
inline constexpr char16_t kLocalFailed[] = u"修改失败";

using runtime_shortcuts::Db;

// An answer other than "OperationSuccess" as the callbacks hear it: a network
// failure as kNetworkText, any other with the service's message.
Status RefusalStatus(const BaseResponse& answer);
// RefusalStatus(answer).message().
std::u16string RefusalText(const BaseResponse& answer);

// Queues the download of |team_id| (of the team list when empty).
void CatchUpTeam(const std::u16string& team_id);

// |written|, the local copy of a change the service accepted; when it could
// not follow, the team's download is queued to bring it.
inline bool Followed(bool written, const std::u16string& team_id) {
  if (!written) CatchUpTeam(team_id);
  return written;
}

// What the callbacks of one operation receive: (ok, message, values...).
template <class... Values>
using Outcome = std::tuple<bool, std::u16string, Values...>;

template <class... Values>
Outcome<Values...> Done(bool written, const std::u16string& failure, const Values&... values) {
  return {written, written ? std::u16string(kOperationSuccessText) : failure, values...};
}

// |send|(request, completion) starts the call on thread 4. |write|(request,
// answer) runs on the UI thread after "OperationSuccess" and returns the
// outcome; |refused| are the values that follow (false, message) otherwise.
template <class Callback, class Request, class Send, class Write, class... Values>
void Run(const nbase::SupportWeakCallback& owner, const std::vector<Callback>& callbacks,
         Request request, Send send, Write write, const Values&... refused) {
  if (Runtime::GetInstance().GetSession()->guest) {
    PostToEach(callbacks, false, std::u16string(kInternalError), refused...);
    return;
  }
  request.session_id = Runtime::GetInstance().GetSessionId();
  send(std::move(request), [weak = owner.GetWeakFlag(), callbacks, write, refused...](
                               int64_t, Request sent, auto answer) {
    if (weak.expired()) return;
    nbase::PostTaskToThread(kUiThreadNumber, [callbacks, write, sent = std::move(sent),
                                              answer = std::move(answer), refused...] {
      if (answer.code != kOperationSuccess) {
        return PostToEach(callbacks, false, RefusalText(answer), refused...);
      }
      std::apply([&](const auto&... outcome) { PostToEach(callbacks, outcome...); },
                 write(sent, answer));
    });
  });
}

// |send| for one call of |client|.
template <class Client, class Request, class Response>
auto Call(Client& client, int32_t (Client::*call)(Request, ApiCallback<Request, Response>)) {
  return [&client, call](Request request, ApiCallback<Request, Response> completion) {
    (client.*call)(std::move(request), std::move(completion));
  };
}

}  // namespace zettrapad::team_ops
