#include "src/module/client/account_records.h"

namespace zettrapad {

const JsonTable<APIUserInfo>& APIUserInfo::JsonFields() {
  using D = APIUserInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id"),
      jf::Text<&D::fuzzy_username>(u"fuzzy_username"),
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::password>(u"password"),
      jf::Text<&D::salt>(u"salt"),
      jf::Text<&D::nickname>(u"nickname"),
      jf::Text<&D::avatar>(u"avatar"),
      jf::Text<&D::sms_phonenumber>(u"sms_phonenumber"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::max_device_num>(u"max_device_num"),
      jf::Int<&D::max_folder_num>(u"max_folder_num"),
      jf::Object<&D::default_folder_setting>(u"default_folder_setting"),
      jf::Object<&D::default_todo_setting>(u"default_todo_setting"),
      jf::Object<&D::today_todo_setting>(u"today_todo_setting"),
      jf::Object<&D::done_todo_setting>(u"done_todo_setting"),
      jf::Object<&D::expired_todo_setting>(u"expired_todo_setting"),
      jf::Object<&D::coming_todo_setting>(u"coming_todo_setting"),
      jf::Object<&D::priority_setting>(u"priority_setting"),
  });
  return table;
}

const JsonTable<LoginUserInfo>& LoginUserInfo::JsonFields() {
  using D = LoginUserInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id"),
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::nickname>(u"nickname"),
      jf::Text<&D::avatar>(u"avatar"),
      jf::Text<&D::salt>(u"salt"),
      jf::Text<&D::password>(u"password"),
      jf::Text<&D::sms_phonenumber>(u"sms_phonenumber"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::login_at>(u"login_at"),
      jf::Text<&D::session_id>(u"session_id"),
      jf::Text<&D::ios_remind_sound>(u"ios_remind_sound"),
      jf::Text<&D::android_remind_sound>(u"android_remind_sound"),
      jf::Int<&D::max_device_num>(u"max_device_num"),
      jf::Int<&D::max_folder_num>(u"max_folder_num"),
      jf::Object<&D::today_todo_setting>(u"today_todo_setting"),
      jf::Object<&D::done_todo_setting>(u"done_todo_setting"),
      jf::Object<&D::expired_todo_setting>(u"expired_todo_setting"),
      jf::Object<&D::coming_todo_setting>(u"coming_todo_setting"),
      jf::Object<&D::default_todo_setting>(u"default_todo_setting"),
      jf::Object<&D::default_folder_setting>(u"default_folder_setting"),
      jf::Object<&D::priority_setting>(u"priority_setting"),
  });
  return table;
}

const JsonTable<PostCheckUsernameRequest>& PostCheckUsernameRequest::JsonFields() {
  using D = PostCheckUsernameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::username>(u"username")});
  return table;
}

const JsonTable<PostSignupVerifyRequest>& PostSignupVerifyRequest::JsonFields() {
  using D = PostSignupVerifyRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::code>(u"code"),
  });
  return table;
}

const JsonTable<PostSignupVerifyResponse>& PostSignupVerifyResponse::JsonFields() {
  using D = PostSignupVerifyResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::session_id>(u"session_id")});
  return table;
}

const JsonTable<PostSignupSetPasswordRequest>& PostSignupSetPasswordRequest::JsonFields() {
  using D = PostSignupSetPasswordRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::password>(u"password"),
      jf::Text<&D::session_id>(u"session_id"),
  });
  return table;
}

const JsonTable<PostPasswordModificationSetPasswordRequest>&
PostPasswordModificationSetPasswordRequest::JsonFields() {
  using D = PostPasswordModificationSetPasswordRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::password>(u"password")});
  return table;
}

const JsonTable<PostUsernameModificationSetUsernameRequest>&
PostUsernameModificationSetUsernameRequest::JsonFields() {
  using D = PostUsernameModificationSetUsernameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::code>(u"code"),
      jf::Text<&D::session_id>(u"session_id"),
  });
  return table;
}

const JsonTable<PostSendSmsCodeRequest>& PostSendSmsCodeRequest::JsonFields() {
  using D = PostSendSmsCodeRequest;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Text<&D::phonenumber>(u"phonenumber")});
  return table;
}

const JsonTable<PostSendEmailCodeRequest>& PostSendEmailCodeRequest::JsonFields() {
  using D = PostSendEmailCodeRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::email>(u"email")});
  return table;
}

const JsonTable<PostCodeLoginRequest>& PostCodeLoginRequest::JsonFields() {
  using D = PostCodeLoginRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::code>(u"code"),
      jf::Text<&D::kickout>(u"kickout"),
      jf::Text<&D::trusted>(u"trusted").When<&D::has_trusted>(),
  });
  return table;
}

const JsonTable<PostPasswordLoginRequest>& PostPasswordLoginRequest::JsonFields() {
  using D = PostPasswordLoginRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::password>(u"password"),
      jf::Text<&D::kickout>(u"kickout"),
      jf::Text<&D::trusted>(u"trusted").When<&D::has_trusted>(),
  });
  return table;
}

bool PostLoginResponse::ReadsDataUnder(std::u16string_view code_text) const {
  return code_text == kCodeOperationSuccess || code_text == kCodeLoginOtherDevice;
}

bool PostLoginResponse::ReadData(const JsonValue& data) {
  if (code == kCodeLoginOtherDevice) {
    return GetJsonInt64(data, u"max_device_num", &user_info.max_device_num);
  }
  return ReadJsonFields(data, user_info);
}

const JsonTable<PostVerifyDeviceRequest>& PostVerifyDeviceRequest::JsonFields() {
  using D = PostVerifyDeviceRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id").When<&D::has_user_id>(),
      jf::Text<&D::username>(u"username").When<&D::has_username>(),
  });
  return table;
}

const JsonTable<PostVerifyDeviceResponse>& PostVerifyDeviceResponse::JsonFields() {
  using D = PostVerifyDeviceResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::user_id>(u"user_id"),
      jf::Text<&D::password_changed>(u"password_changed"),
      jf::Int<&D::last_login_at>(u"last_login_at"),
      jf::Text<&D::trusted>(u"trusted"),
  });
  return table;
}

const JsonTable<PostLogoutRequest>& PostLogoutRequest::JsonFields() {
  using D = PostLogoutRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({});
  return table;
}

const JsonTable<PostUserModifyPriorityNameRequest>&
PostUserModifyPriorityNameRequest::JsonFields() {
  using D = PostUserModifyPriorityNameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::priority>(u"priority"),
      jf::Text<&D::name>(u"name"),
  });
  return table;
}

const JsonTable<PostUserModifyTodoSettingRequest>& PostUserModifyTodoSettingRequest::JsonFields() {
  using D = PostUserModifyTodoSettingRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::BaseFields<D, VirtualNoteSetting>()});
  return table;
}

const JsonTable<PostUserModifyDefaultFolderSettingRequest>&
PostUserModifyDefaultFolderSettingRequest::JsonFields() {
  using D = PostUserModifyDefaultFolderSettingRequest;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Text<&D::folder_name>(u"folder_name")});
  return table;
}

const JsonTable<UserSettings>& UserSettings::JsonFields() {
  using D = UserSettings;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Object<&D::priority_setting>(u"priority_setting"),
      jf::Object<&D::today_todo_setting>(u"today_todo_setting"),
      jf::Object<&D::coming_todo_setting>(u"coming_todo_setting"),
      jf::Object<&D::done_todo_setting>(u"done_todo_setting"),
      jf::Object<&D::expired_todo_setting>(u"expired_todo_setting"),
      jf::Object<&D::default_todo_setting>(u"default_todo_setting"),
      jf::Object<&D::default_folder_setting>(u"default_folder_setting"),
  });
  return table;
}

const JsonTable<PostUserSettingsFullModifyRequest>&
PostUserSettingsFullModifyRequest::JsonFields() {
  using D = PostUserSettingsFullModifyRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::BaseFields<D, UserSettings>()});
  return table;
}

const JsonTable<PostUserModifyAvatarRequest>& PostUserModifyAvatarRequest::JsonFields() {
  using D = PostUserModifyAvatarRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::avatar>(u"avatar")});
  return table;
}

const JsonTable<PostNicknameRequest>& PostNicknameRequest::JsonFields() {
  using D = PostNicknameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::nickname>(u"nickname")});
  return table;
}

const JsonTable<PostSMSPhoneNumberRequest>& PostSMSPhoneNumberRequest::JsonFields() {
  using D = PostSMSPhoneNumberRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::phonenumber>(u"phonenumber"),
      jf::Text<&D::code>(u"code"),
  });
  return table;
}

const JsonTable<PostLoginDeviceRenameRequest>& PostLoginDeviceRenameRequest::JsonFields() {
  using D = PostLoginDeviceRenameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::device_id>(u"device_id"),
      jf::Text<&D::device_name>(u"device_name"),
  });
  return table;
}

const JsonTable<PostLoginDeviceBatchDeleteRequest::DeviceInfo>&
PostLoginDeviceBatchDeleteRequest::DeviceInfo::JsonFields() {
  using D = PostLoginDeviceBatchDeleteRequest::DeviceInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::device_id>(u"device_id"),
      jf::Text<&D::device_type>(u"device_type"),
  });
  return table;
}

const JsonTable<PostLoginDeviceBatchDeleteRequest>&
PostLoginDeviceBatchDeleteRequest::JsonFields() {
  using D = PostLoginDeviceBatchDeleteRequest;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::devices>(u"devices", JsonElements::kStopAtBad)});
  return table;
}

const JsonTable<GetLoginDevicesResponse::DeviceInfo>&
GetLoginDevicesResponse::DeviceInfo::JsonFields() {
  using D = GetLoginDevicesResponse::DeviceInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::device_id>(u"device_id"),
      jf::Text<&D::device_type>(u"device_type"),
      jf::Text<&D::device_name>(u"device_name"),
      jf::Int<&D::login_at>(u"login_at"),
      jf::Text<&D::host>(u"host"),
  });
  return table;
}

const JsonTable<GetLoginDevicesResponse>& GetLoginDevicesResponse::JsonFields() {
  using D = GetLoginDevicesResponse;
  static const JsonTable<D> table =
      JsonTable<D>::Strict({jf::Array<&D::devices>(u"devices", JsonElements::kStopAtBad)});
  return table;
}

}  // namespace zettrapad
