// The clients of the account: `ApiClientForOther` (sign-up, login, device
// verification, account changes, verification codes) and `ApiClientForUser`
// (the user record and its settings). Each call is one line of its client's
// list over the call template (api_call_task.h).
//
// The two set steps and the sign-up's password step are signed with the
// request's own session id (the step's session), not the logged-in one. The
// logout has no task: the business core sends it on its own thread.
//
// Thread: call methods on any thread; tasks and callbacks on the Service thread.
#pragma once

#include "src/module/client/account_records.h"
#include "src/module/client/api_call_task.h"
#include "src/module/client/file_download.h"
#include "src/module/client/info_records.h"
#include "src/module/client/share_records.h"

namespace zettrapad {

// Each entry gives, in this order, the method, the path member, the request type, the response
// type and the steps of the call. The list is expanded for the declarations in ApiClientForOther,
// for the tables at the end of this header and for the definitions in the .cc, so a call added
// here reaches all of them. Entries follow one another without a separator, so the macro passed as
// X must end its own output. Each line but the last needs its backslash, or the list is cut short.
#define ZP_OTHER_CALLS(X)                                                                       \
  X(PostCheckUsername, PathCheckUsername, PostCheckUsernameRequest, PostCheckUsernameResponse,  \
    NoCallSteps)                                                                                \
  X(PostSignupVerify, PathSignupVerify, PostSignupVerifyRequest, PostSignupVerifyResponse,      \
    NoCallSteps)                                                                                \
  X(PostSignupSetPassword, PathSignupSetPassword, PostSignupSetPasswordRequest,                 \
    PostSignupSetPasswordResponse, NoCallSteps)                                                 \
  X(PostCodeLogin, PathCodeLogin, PostCodeLoginRequest, PostCodeLoginResponse, NoCallSteps)     \
  X(PostPasswordLogin, PathPasswordLogin, PostPasswordLoginRequest, PostPasswordLoginResponse,  \
    NoCallSteps)                                                                                \
  X(PostVerifyDevice, PathVerifyDevice, PostVerifyDeviceRequest, PostVerifyDeviceResponse,      \
    NoCallSteps)                                                                                \
  X(PostSendSmsCode, PathSendSmsCode, PostSendSmsCodeRequest, PostSendSmsCodeResponse,          \
    NoCallSteps)                                                                                \
  X(PostSendEmailCode, PathSendEmailCode, PostSendEmailCodeRequest, PostSendEmailCodeResponse,  \
    NoCallSteps)                                                                                \
  X(PostPasswordModificationVerify, PathPasswordModificationVerify,                             \
    PostPasswordModificationVerifyRequest, PostPasswordModificationVerifyResponse, NoCallSteps) \
  X(PostPasswordModificationSetPassword, PathPasswordModificationSetPassword,                   \
    PostPasswordModificationSetPasswordRequest, PostPasswordModificationSetPasswordResponse,    \
    NoCallSteps)                                                                                \
  X(PostUsernameModificationVerify, PathUsernameModificationVerify,                             \
    PostUsernameModificationVerifyRequest, PostUsernameModificationVerifyResponse, NoCallSteps) \
  X(PostUsernameModificationSetUsername, PathUsernameModificationSetUsername,                   \
    PostUsernameModificationSetUsernameRequest, PostUsernameModificationSetUsernameResponse,    \
    NoCallSteps)                                                                                \
  X(GetCalendar, PathCalendar, GetCalendarRequest, GetCalendarResponse, NoCallSteps)            \
  X(GetContactUs, PathContactUs, GetContactUsRequest, GetContactUsResponse, NoCallSteps)        \
  X(GetClientVersion, PathClientVersion, GetClientVersionRequest, GetClientVersionResponse,     \
    NoCallSteps)                                                                                \
  X(Ping, PathPing, PingRequest, PingResponse, NoCallSteps)

// A call that fits the common template belongs in the list; SendLogout and DownloadFile are
// declared by hand because they run in other ways. The constructor stays public, so sharing one
// object through GetInstance is a convention that the class does not enforce.
class ApiClientForOther {
 public:
  // The object is a static local of the function: it is built on the first call, and C++
  // guarantees a single construction even if several threads make that call at once. Callers do
  // not own it. Bind the result to a reference, since plain auto would make a copy.
  static ApiClientForOther& GetInstance();
  // Virtual so that an object of a derived class can be deleted through a pointer to this one.
  virtual ~ApiClientForOther() = default;

  // Expands to one declaration for each entry, named by the entry's first field: the Ping entry
  // declares Ping, taking a PingRequest and a callback for its PingResponse. No semicolon follows,
  // as the macro brings its own.
  ZP_OTHER_CALLS(ZP_DECLARE_API_CALL)

  // The logout, sent on the calling thread (it blocks for at most the request's
  // timeout) with an id from ApiRequestIdCounter; |completion| runs there too.
  static int32_t SendLogout(PostLogoutRequest request,
                            ApiCallback<PostLogoutRequest, PostLogoutResponse> completion);

  // Its own transfer on the Service thread (file_download.h); the callback at
  // its end is its only report.
  int32_t DownloadFile(DownloadFileRequest request,
                       ApiCallback<DownloadFileRequest, DownloadFileResponse> callback);
};

// The fields are those of ZP_OTHER_CALLS. The path is spelled out because it does not follow from
// the method's name: PostNickname uses PathUserModifyNickname, and GetLoginDevices uses
// PathDevices. A wrong but existing path member would therefore still compile. The GetUser entry
// is separate from ApiClient::GetUser, which posts the same request type to the same path but with
// the kSignedUnchecked mode and the login id counter.
#define ZP_USER_CALLS(X)                                                                          \
  X(GetUser, PathUser, GetUserRequest, GetUserResponse, NoCallSteps)                              \
  X(PostUserModifyPriorityName, PathUserModifyPriorityName, PostUserModifyPriorityNameRequest,    \
    PostUserModifyPriorityNameResponse, NoCallSteps)                                              \
  X(PostUserModifyTodayTodoSetting, PathUserModifyTodayTodoSetting,                               \
    PostUserModifyTodayTodoSettingRequest, PostUserModifyTodayTodoSettingResponse, NoCallSteps)   \
  X(PostUserModifyComingTodoSetting, PathUserModifyComingTodoSetting,                             \
    PostUserModifyComingTodoSettingRequest, PostUserModifyComingTodoSettingResponse, NoCallSteps) \
  X(PostUserModifyDoneTodoSetting, PathUserModifyDoneTodoSetting,                                 \
    PostUserModifyDoneTodoSettingRequest, PostUserModifyDoneTodoSettingResponse, NoCallSteps)     \
  X(PostUserModifyExpiredTodoSetting, PathUserModifyExpiredTodoSetting,                           \
    PostUserModifyExpiredTodoSettingRequest, PostUserModifyExpiredTodoSettingResponse,            \
    NoCallSteps)                                                                                  \
  X(PostUserModifyDefaultTodoSetting, PathUserModifyDefaultTodoSetting,                           \
    PostUserModifyDefaultTodoSettingRequest, PostUserModifyDefaultTodoSettingResponse,            \
    NoCallSteps)                                                                                  \
  X(PostUserModifyDefaultFolderSetting, PathUserModifyDefaultFolderSetting,                       \
    PostUserModifyDefaultFolderSettingRequest, PostUserModifyDefaultFolderSettingResponse,        \
    NoCallSteps)                                                                                  \
  X(PostUserSettingsFullModify, PathUserModifySettings, PostUserSettingsFullModifyRequest,        \
    PostUserSettingsFullModifyResponse, NoCallSteps)                                              \
  X(PostUserModifyAvatar, PathUserModifyAvatar, PostUserModifyAvatarRequest,                      \
    PostUserModifyAvatarResponse, NoCallSteps)                                                    \
  X(PostNickname, PathUserModifyNickname, PostNicknameRequest, PostNicknameResponse, NoCallSteps) \
  X(PostSMSPhoneNumber, PathUserModifySmsPhonenumber, PostSMSPhoneNumberRequest,                  \
    PostSMSPhoneNumberResponse, NoCallSteps)                                                      \
  X(GetLoginDevices, PathDevices, GetLoginDevicesRequest, GetLoginDevicesResponse, NoCallSteps)   \
  X(PostLoginDeviceRename, PathDeviceRename, PostLoginDeviceRenameRequest,                        \
    PostLoginDeviceRenameResponse, NoCallSteps)                                                   \
  X(PostLoginDeviceBatchDelete, PathDevicesDelete, PostLoginDeviceBatchDeleteRequest,             \
    PostLoginDeviceBatchDeleteResponse, NoCallSteps)

// The share links of notes (a team note's share is ApiClientForTeam's).
#define ZP_USER_SHARE_CALLS(X)                                                                 \
  X(PostUserShareNote, PathUserShareNote, PostUserShareNoteRequest, PostUserShareNoteResponse, \
    NoCallSteps)                                                                               \
  X(PostShareModify, PathShareModify, PostShareModifyRequest, PostShareModifyResponse,         \
    NoCallSteps)                                                                               \
  X(PostSharesDelete, PathSharesDelete, PostSharesDeleteRequest, PostSharesDeleteResponse,     \
    NoCallSteps)                                                                               \
  X(GetShare, PathShare, GetShareRequest, GetShareResponse, NoCallSteps)                       \
  X(GetSharesList, PathSharesList, GetSharesListRequest, GetSharesListResponse, NoCallSteps)

// Both lists declare into this one class, so the same method with the same request and response
// types cannot stand in both. Keeping the share calls in a list of their own changes nothing for
// callers, who find them on the same instance.
class ApiClientForUser {
 public:
  // Created on its own first use, apart from the ApiClientForOther instance, and under the same
  // rules: shared, not owned by the caller, and to be held by reference.
  static ApiClientForUser& GetInstance();
  virtual ~ApiClientForUser() = default;

  ZP_USER_CALLS(ZP_DECLARE_API_CALL)
  ZP_USER_SHARE_CALLS(ZP_DECLARE_API_CALL)
};

// The lists run once more at namespace scope, after both classes, for the tables of their calls. A
// further list would need a line in the class, one here and one in the .cc. Without the class line
// its methods are not declared; without the .cc line they are declared but have no body, which may
// show only when a program that calls them is linked.
ZP_OTHER_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_SHARE_CALLS(ZP_EXTERN_API_CALL_TABLES)

}  // namespace zettrapad
