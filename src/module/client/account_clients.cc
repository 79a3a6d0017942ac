/*
 * Gives the account's calls their bodies by running the header's call lists through the shared
 * definition macro, and writes out by hand those that work differently: a logout sent directly on
 * the calling thread, and a user request posted with its own signing mode and id counter.
 */
#include "src/module/client/account_clients.h"

#include <utility>

namespace zettrapad {

ApiClientForOther& ApiClientForOther::GetInstance() {
  static ApiClientForOther instance;
  return instance;
}

#define ZP_OTHER_CALL(...) ZP_DEFINE_API_CALL(ApiClientForOther, __VA_ARGS__)
ZP_OTHER_CALLS(ZP_OTHER_CALL)
#undef ZP_OTHER_CALL

int32_t ApiClientForOther::SendLogout(
    PostLogoutRequest request, ApiCallback<PostLogoutRequest, PostLogoutResponse> completion) {
  // fetch_add returns the value before the increment, so with the counter at 41 this id is 42.
  const int32_t id = ApiRequestIdCounter().fetch_add(1) + 1;
  PostLogoutResponse response;
  SendApiRequest(gAppConstants->PathLogout, ApiSender::kFromPath, request.session_id, request,
                 response);
  // Runs whatever the send's outcome, which |response| must tell; |request| is moved from here on.
  if (completion) completion(static_cast<int64_t>(id), std::move(request), std::move(response));
  return id;
}

ApiClientForUser& ApiClientForUser::GetInstance() {
  static ApiClientForUser instance;
  return instance;
}

#define ZP_USER_CALL(...) ZP_DEFINE_API_CALL(ApiClientForUser, __VA_ARGS__)
ZP_USER_CALLS(ZP_USER_CALL)
ZP_USER_SHARE_CALLS(ZP_USER_CALL)
#undef ZP_USER_CALL

int32_t ApiClient::GetUser(GetUserRequest request,
                           ApiCallback<GetUserRequest, GetUserResponse> callback) {
  return PostApiCall<&ApiPaths::PathUser, GetUserRequest, GetUserResponse, NoCallSteps,
                     ApiSender::kSignedUnchecked>(std::move(request), std::move(callback),
                                                  LoginRequestIdCounter());
}

}  // namespace zettrapad
