// The account's records as the service sends them (the user record and its
// settings, the login record) and the requests and responses of the sign-up,
// login, account-change and user-setting calls. Every shape is a field table;
// two names of one shape are aliases, so one table serves both.
//
// The password and salt texts are carried as the service and the login flow
// give them and are never logged.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/base_api_define.h"
#include "src/module/db/records/personal_define.h"

namespace zettrapad {

inline constexpr std::u16string_view kCodeLoginOtherDevice = u"LoginOtherDevice";
inline constexpr std::u16string_view kCodeDeviceOutdated = u"DeviceOutdated";

struct APIUserInfo {
  using VirtualNoteSetting = ::zettrapad::VirtualNoteSetting;
  using DefaultFolderSetting = ::zettrapad::DefaultFolderSetting;
  using PrioritySetting = ::zettrapad::PrioritySetting;

  std::u16string user_id;
  std::u16string fuzzy_username;
  std::u16string username;
  std::u16string password;
  std::u16string salt;
  std::u16string nickname;
  std::u16string avatar;
  std::u16string sms_phonenumber;
  int64_t create_at = 0;
  int64_t max_device_num = 0;
  int64_t max_folder_num = 0;
  DefaultFolderSetting default_folder_setting;
  VirtualNoteSetting default_todo_setting;
  VirtualNoteSetting today_todo_setting;
  VirtualNoteSetting done_todo_setting;
  VirtualNoteSetting expired_todo_setting;
  VirtualNoteSetting coming_todo_setting;
  PrioritySetting priority_setting;
  ZP_JSON_SHAPE(APIUserInfo);
};

// The account as a login answer reports it; both logins read this one table.
struct LoginUserInfo {
  std::u16string user_id;
  std::u16string username;
  std::u16string nickname;
  std::u16string avatar;
  std::u16string salt;
  std::u16string password;
  std::u16string sms_phonenumber;
  int64_t create_at = 0;
  int64_t login_at = 0;
  std::u16string session_id;
  std::u16string ios_remind_sound;
  std::u16string android_remind_sound;
  int64_t max_device_num = 0;
  int64_t max_folder_num = 0;
  VirtualNoteSetting today_todo_setting;
  VirtualNoteSetting done_todo_setting;
  VirtualNoteSetting expired_todo_setting;
  VirtualNoteSetting coming_todo_setting;
  VirtualNoteSetting default_todo_setting;
  DefaultFolderSetting default_folder_setting;
  PrioritySetting priority_setting;
  ZP_JSON_SHAPE(LoginUserInfo);
};

// ---- user record ----

class GetUserRequest : public BaseAuthRequest {};

class GetUserResponse : public BaseResponse {
 public:
  APIUserInfo user_info;
  bool operator==(const GetUserResponse&) const = default;

 protected:
  bool ReadsDataUnder(std::u16string_view code) const override {
    return code == kCodeOperationSuccess;
  }
  bool ReadData(const JsonValue& data) override { return ReadJsonFields(data, user_info); }
};

// ---- sign-up and login ----

class PostCheckUsernameRequest : public ApiBodyRequest<PostCheckUsernameRequest, BaseRequest> {
 public:
  std::u16string username;
  ZP_JSON_SHAPE(PostCheckUsernameRequest);
};

// Sign-up, password reset and user-name change verify the same way.
class PostSignupVerifyRequest : public ApiBodyRequest<PostSignupVerifyRequest, BaseRequest> {
 public:
  std::u16string username;
  std::u16string code;
  ZP_JSON_SHAPE(PostSignupVerifyRequest);
};
using PostPasswordModificationVerifyRequest = PostSignupVerifyRequest;
using PostUsernameModificationVerifyRequest = PostSignupVerifyRequest;

class PostSignupVerifyResponse : public ApiDataResponse<PostSignupVerifyResponse> {
 public:
  std::u16string session_id;
  ZP_JSON_SHAPE(PostSignupVerifyResponse);
};
using PostPasswordModificationVerifyResponse = PostSignupVerifyResponse;
using PostUsernameModificationVerifyResponse = PostSignupVerifyResponse;

// Signed with its own |session_id| (the sign-up session), which is also sent.
class PostSignupSetPasswordRequest
    : public ApiBodyRequest<PostSignupSetPasswordRequest, BaseRequest> {
 public:
  std::u16string password;
  std::u16string session_id;
  ZP_JSON_SHAPE(PostSignupSetPasswordRequest);
};

// Signed with its own |session_id|, which the body leaves out.
class PostPasswordModificationSetPasswordRequest
    : public ApiBodyRequest<PostPasswordModificationSetPasswordRequest, BaseRequest> {
 public:
  std::u16string password;
  std::u16string session_id;
  ZP_JSON_SHAPE(PostPasswordModificationSetPasswordRequest);
};

class PostUsernameModificationSetUsernameRequest
    : public ApiBodyRequest<PostUsernameModificationSetUsernameRequest, BaseRequest> {
 public:
  std::u16string username;  // the new user name
  std::u16string code;      // the code sent to it
  std::u16string session_id;
  ZP_JSON_SHAPE(PostUsernameModificationSetUsernameRequest);
};

class PostSendSmsCodeRequest : public ApiBodyRequest<PostSendSmsCodeRequest, BaseRequest> {
 public:
  std::u16string phonenumber;
  ZP_JSON_SHAPE(PostSendSmsCodeRequest);
};

class PostSendEmailCodeRequest : public ApiBodyRequest<PostSendEmailCodeRequest, BaseRequest> {
 public:
  std::u16string email;
  ZP_JSON_SHAPE(PostSendEmailCodeRequest);
};

// The two logins differ in their second key only. Sent unsigned; the base's
// session id stays empty. |kickout| "on": the login may end the oldest session
// at the device limit; |trusted| is "on" when |has_trusted|.
class PostCodeLoginRequest : public ApiBodyRequest<PostCodeLoginRequest> {
 public:
  std::u16string username;
  std::u16string code;
  std::u16string kickout;
  bool has_trusted = false;
  std::u16string trusted;
  ZP_JSON_SHAPE(PostCodeLoginRequest);
};

class PostPasswordLoginRequest : public ApiBodyRequest<PostPasswordLoginRequest> {
 public:
  std::u16string username;
  std::u16string password;
  std::u16string kickout;
  bool has_trusted = false;
  std::u16string trusted;
  ZP_JSON_SHAPE(PostPasswordLoginRequest);
};

// Under "LoginOtherDevice" only "max_device_num" is read.
class PostLoginResponse : public BaseResponse {
 public:
  LoginUserInfo user_info;
  bool operator==(const PostLoginResponse&) const = default;

 protected:
  bool ReadsDataUnder(std::u16string_view code) const override;
  bool ReadData(const JsonValue& data) override;
};
using PostCodeLoginResponse = PostLoginResponse;
using PostPasswordLoginResponse = PostLoginResponse;

class PostVerifyDeviceRequest : public ApiBodyRequest<PostVerifyDeviceRequest, BaseRequest> {
 public:
  bool has_user_id = false;
  std::u16string user_id;
  bool has_username = false;
  std::u16string username;
  ZP_JSON_SHAPE(PostVerifyDeviceRequest);
};

// "DeviceOutdated" carries the same data as a success.
class PostVerifyDeviceResponse : public ApiDataResponse<PostVerifyDeviceResponse> {
 public:
  std::u16string username;
  std::u16string user_id;
  std::u16string password_changed;
  int64_t last_login_at = 0;
  std::u16string trusted;
  ZP_JSON_SHAPE(PostVerifyDeviceResponse);

 protected:
  bool ReadsDataUnder(std::u16string_view code) const override {
    return code == kCodeOperationSuccess || code == kCodeDeviceOutdated;
  }
};

// Body "{}".
class PostLogoutRequest : public ApiBodyRequest<PostLogoutRequest> {
 public:
  ZP_JSON_SHAPE(PostLogoutRequest);
};

using PostCheckUsernameResponse = BaseResponse;
using PostSignupSetPasswordResponse = BaseResponse;
using PostLogoutResponse = BaseResponse;
using PostPasswordModificationSetPasswordResponse = BaseResponse;
using PostUsernameModificationSetUsernameResponse = BaseResponse;
using PostSendSmsCodeResponse = BaseResponse;
using PostSendEmailCodeResponse = BaseResponse;

// ---- user settings ----

class PostUserModifyPriorityNameRequest : public ApiBodyRequest<PostUserModifyPriorityNameRequest> {
 public:
  std::u16string priority;  // "ui", "nui", "uni" or "nuni"
  std::u16string name;
  ZP_JSON_SHAPE(PostUserModifyPriorityNameRequest);
};

// The five user view-setting calls: the setting written flat as the body; the
// path names the list.
class PostUserModifyTodoSettingRequest : public ApiBodyRequest<PostUserModifyTodoSettingRequest>,
                                         public VirtualNoteSetting {
 public:
  ZP_JSON_SHAPE(PostUserModifyTodoSettingRequest);
};
using PostUserModifyTodayTodoSettingRequest = PostUserModifyTodoSettingRequest;
using PostUserModifyComingTodoSettingRequest = PostUserModifyTodoSettingRequest;
using PostUserModifyDoneTodoSettingRequest = PostUserModifyTodoSettingRequest;
using PostUserModifyExpiredTodoSettingRequest = PostUserModifyTodoSettingRequest;
using PostUserModifyDefaultTodoSettingRequest = PostUserModifyTodoSettingRequest;

// Only the name: the icon travels in the full modify alone.
class PostUserModifyDefaultFolderSettingRequest
    : public ApiBodyRequest<PostUserModifyDefaultFolderSettingRequest> {
 public:
  std::u16string folder_name;
  ZP_JSON_SHAPE(PostUserModifyDefaultFolderSettingRequest);
};

// Every personal setting at once, in the order the service expects.
struct UserSettings {
  PrioritySetting priority_setting;
  VirtualNoteSetting today_todo_setting;
  VirtualNoteSetting coming_todo_setting;
  VirtualNoteSetting done_todo_setting;
  VirtualNoteSetting expired_todo_setting;
  VirtualNoteSetting default_todo_setting;
  DefaultFolderSetting default_folder_setting;
  ZP_JSON_SHAPE(UserSettings);
};

class PostUserSettingsFullModifyRequest : public ApiBodyRequest<PostUserSettingsFullModifyRequest>,
                                          public UserSettings {
 public:
  ZP_JSON_SHAPE(PostUserSettingsFullModifyRequest);
};

using PostUserModifyPriorityNameResponse = BaseResponse;
using PostUserModifyTodoSettingResponse = BaseResponse;
using PostUserModifyTodayTodoSettingResponse = BaseResponse;
using PostUserModifyComingTodoSettingResponse = BaseResponse;
using PostUserModifyDoneTodoSettingResponse = BaseResponse;
using PostUserModifyExpiredTodoSettingResponse = BaseResponse;
using PostUserModifyDefaultTodoSettingResponse = BaseResponse;
using PostUserModifyDefaultFolderSettingResponse = BaseResponse;
using PostUserSettingsFullModifyResponse = BaseResponse;

// ---- profile and login devices ----

class PostUserModifyAvatarRequest : public ApiBodyRequest<PostUserModifyAvatarRequest> {
 public:
  std::u16string avatar;  // the new image's object-storage name
  ZP_JSON_SHAPE(PostUserModifyAvatarRequest);
};

class PostNicknameRequest : public ApiBodyRequest<PostNicknameRequest> {
 public:
  std::u16string nickname;
  ZP_JSON_SHAPE(PostNicknameRequest);
};

// |code| is the one sent to |phonenumber| by SMS; always sent, even empty.
class PostSMSPhoneNumberRequest : public ApiBodyRequest<PostSMSPhoneNumberRequest> {
 public:
  std::u16string phonenumber;
  std::u16string code;
  ZP_JSON_SHAPE(PostSMSPhoneNumberRequest);
};

using GetLoginDevicesRequest = BaseAuthRequest;

class PostLoginDeviceRenameRequest : public ApiBodyRequest<PostLoginDeviceRenameRequest> {
 public:
  std::u16string device_id;
  std::u16string device_name;
  ZP_JSON_SHAPE(PostLoginDeviceRenameRequest);
};

class PostLoginDeviceBatchDeleteRequest : public ApiBodyRequest<PostLoginDeviceBatchDeleteRequest> {
 public:
  struct DeviceInfo {
    std::u16string device_id;
    std::u16string device_type;
    ZP_JSON_SHAPE(DeviceInfo);
  };
  std::vector<DeviceInfo> devices;
  ZP_JSON_SHAPE(PostLoginDeviceBatchDeleteRequest);
};

// The devices read before a bad one stay in |devices|; the answer is still a
// ParseError.
class GetLoginDevicesResponse : public ApiDataResponse<GetLoginDevicesResponse> {
 public:
  struct DeviceInfo {
    std::u16string device_id;
    std::u16string device_type;
    std::u16string device_name;
    int64_t login_at = 0;
    std::u16string host;  // "on" for the device that asked
    ZP_JSON_SHAPE(DeviceInfo);
  };
  std::vector<DeviceInfo> devices;
  ZP_JSON_SHAPE(GetLoginDevicesResponse);
};

using PostUserModifyAvatarResponse = BaseResponse;
using PostNicknameResponse = BaseResponse;
using PostSMSPhoneNumberResponse = BaseResponse;
using PostLoginDeviceRenameResponse = BaseResponse;
using PostLoginDeviceBatchDeleteResponse = BaseResponse;

}  // namespace zettrapad
