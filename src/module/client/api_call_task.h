// The one way a service call is made: a call method takes the next request id,
// posts a task to the Service thread (4) and returns the id; the task creates
// the response, runs the call's step before sending (it may answer without
// sending), sends with the sender the path table names for the path, runs the
// step after sending, and calls the callback there with (id, request, response).
//
// A client declares its calls as one list and expands it twice:
//
//   #define ZP_TEAM_CALLS(X)
//     X(PostTeamCreate, PathTeamCreate, PostTeamCreateRequest,
//       PostTeamCreateResponse, NoCallSteps)
//     ...                                        (one line of the list per call)
//   class ApiClientForTeam {                     // header
//    public:
//     static ApiClientForTeam& GetInstance();
//     ZP_TEAM_CALLS(ZP_DECLARE_API_CALL)
//   };
//   #define ZP_TEAM_CALL(...) ZP_DEFINE_API_CALL(ApiClientForTeam, __VA_ARGS__)
//   ZP_TEAM_CALLS(ZP_TEAM_CALL)                  // source
//
// Steps is a struct with `static bool Before(const Request&, Response&)` (false:
// do not send; the step has set code and msg) and `static void After(const
// Request&, Response&)`. The session id handed to a signed sender is the
// request's `session_id` member (its base's, or its own).
//
// Thread: call methods on any thread; tasks and callbacks on the Service thread.
// A task posted after that thread stopped is dropped and its callback never runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "kit/base/thread_manager.h"
#include "src/core/api_paths.h"
#include "src/core/app_constants.h"
#include "src/module/client/api_client.h"
#include "src/module/client/base_api_define.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

// Process-wide request id counters (first id 1). The login's user call takes its
// ids from the second one.
std::atomic<int32_t>& ApiRequestIdCounter();
std::atomic<int32_t>& LoginRequestIdCounter();

template <class Request, class Response>
using ApiCallback = std::function<void(int64_t, Request, Response)>;

// The sender of a call: the path table's (method, signed or not), or the signed
// GET without the session-expired reaction (the login's user call).
enum class ApiSender { kFromPath, kSignedUnchecked };

struct NoCallSteps {
  template <class Request, class Response>
  static bool Before(const Request&, Response&) {
    return true;
  }
  template <class Request, class Response>
  static void After(const Request&, Response&) {}
};

template <class Request>
std::u16string SessionIdOf(const Request& request) {
  if constexpr (requires { request.session_id; }) {
    return request.session_id;
  } else {
    return {};
  }
}

// Sends on the calling thread with the sender |path|'s table entry names; a path
// missing from the table is a programming error: "RequestFailed", nothing sent.
void SendApiRequest(const std::u16string& path, ApiSender sender, const std::u16string& session_id,
                    const BaseRequest& request, BaseResponse& response);

template <auto PathMember, class Request, class Response, class Steps = NoCallSteps,
          ApiSender Sender = ApiSender::kFromPath>
int32_t PostApiCall(Request request, ApiCallback<Request, Response> callback,
                    std::atomic<int32_t>& counter = ApiRequestIdCounter()) {
  const int32_t id = counter.fetch_add(1) + 1;
  nbase::PostTaskToThread(
      kServiceThreadNumber, [id, request = std::move(request), callback = std::move(callback)]() {
        Response response;
        if (Steps::Before(request, response)) {
          const std::u16string& path = static_cast<const ApiPaths&>(*gAppConstants).*PathMember;
          SendApiRequest(path, Sender, SessionIdOf(request), request, response);
          Steps::After(request, response);
        }
        if (callback) callback(static_cast<int64_t>(id), request, response);
      });
  return id;
}

}  // namespace zettrapad

#define ZP_DECLARE_API_CALL(Stem, PathMember, Request, Response, Steps) \
  int32_t Stem(Request request, ::zettrapad::ApiCallback<Request, Response> callback);

// Every file that makes or answers calls would otherwise instantiate the field
// tables of each request and response it names (half the compile time of the
// call definitions, and of the sync and test files that build requests): the
// client headers declare them instantiated elsewhere, and api_call_tables.cc,
// which defines ZP_API_CALL_TABLES_HERE before its includes, instantiates them.
#ifdef ZP_API_CALL_TABLES_HERE
#define ZP_EXTERN_API_CALL_TABLES(...)
#else
#define ZP_EXTERN_API_CALL_TABLES(Stem, PathMember, Request, Response, Steps)      \
  extern template const ::zettrapad::JsonTable<Request>& ::zettrapad::JsonSchema<  \
      Request>::Table();                                                           \
  extern template const ::zettrapad::JsonTable<Response>& ::zettrapad::JsonSchema< \
      Response>::Table();
#endif

#define ZP_DEFINE_API_CALL(Client, Stem, PathMember, Request, Response, Steps)                     \
  int32_t Client::Stem(Request request, ::zettrapad::ApiCallback<Request, Response> callback) {    \
    return ::zettrapad::PostApiCall<&::zettrapad::ApiPaths::PathMember, Request, Response, Steps>( \
        std::move(request), std::move(callback));                                                  \
  }
