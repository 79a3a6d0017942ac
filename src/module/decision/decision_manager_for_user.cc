/*
 * Carries out account changes along two paths that share one way of answering. A settings change
 * is written to the data database within the call, and the bool it returns becomes the answer
 * through ReportWrite. An online change fills a request, has Signed add the session id and hands
 * it to CallService with a step that turns the service's code into a success flag and a text. Both
 * paths end in PostToEach, which serves the whole callback list. No state is kept between calls:
 * the account id and session id are read from Runtime each time.
 */
#include "src/module/decision/decision_manager_for_user.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/client/account_clients.h"
#include "src/module/decision/service_calls.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

// The write yields only a bool, so a failure is told with the caller's fixed text and carries no
// cause.
void ReportWrite(const ResultCallbackList& callbacks, bool written, const std::u16string& failure) {
  if (written) return PostToEach(callbacks, true, std::u16string(kOperationSuccessText));
  PostToEach(callbacks, false, failure);
}

// Read at the moment of the write, so a setting is stored under the account that is current then,
// not one remembered earlier.
std::u16string SignedInUserId() { return Runtime::GetInstance().GetAccountId(); }

// Works for any request type with a session_id field. It takes the request by value and returns
// it, so callers can move a filled request through it or sign a temporary.
template <class Request>
Request Signed(Request request) {
  request.session_id = Runtime::GetInstance().GetSessionId();
  return request;
}

// The step of the online changes whose answer is only their success.
template <class Request>
auto ReportAnswer(ResultCallbackList callbacks) {
  // The list is captured by value because this step outlives the call that made it. Request
  // appears only in the lambda's parameters, so callers must name it explicitly; it cannot be
  // deduced from the callbacks.
  return [callbacks = std::move(callbacks)](const Request&, const BaseResponse& answer) {
    if (answer.code == kOperationSuccess) {
      return PostToEach(callbacks, true, std::u16string(kOperationSuccessText));
    }
    // Any other code counts as failure, and the service's own message is passed on unchanged.
    PostToEach(callbacks, false, answer.msg);
  };
}

}  // namespace

DecisionManagerForUser& DecisionManagerForUser::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForUser manager;
  return manager;
}

void DecisionManagerForUser::ModifyPriorityName(const ResultCallbackList& callbacks,
                                                const UserModifyPriorityNameDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReportWrite(callbacks,
              Runtime::GetInstance().data_db().UserModifyPriorityName(details, SignedInUserId()),
              u"修改失败");
}

void DecisionManagerForUser::ModifyDefaultFolderSetting(
    const ResultCallbackList& callbacks, const UserModifyDefaultFolderSettingDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReportWrite(
      callbacks,
      Runtime::GetInstance().data_db().UserModifyDefaultFolderSetting(details, SignedInUserId()),
      u"修改失败");
}

void DecisionManagerForUser::ModifyVirtualNoteSettings(
    const ResultCallbackList& callbacks, const UserModifyVirtualNoteSettingDetails& details) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ReportWrite(
      callbacks,
      Runtime::GetInstance().data_db().UserModifyVirtualNoteSettings(details, SignedInUserId()),
      u"修改数据失败");
}

void DecisionManagerForUser::SetPersonalExpand(const ResultCallbackList& callbacks,
                                               const PersonalExpandChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Unlike the three settings above, no account id goes along; the change is passed on as given.
  ReportWrite(callbacks, Runtime::GetInstance().data_db().SetPersonalExpand(change), u"修改失败");
}

void DecisionManagerForUser::ModifyAvatar(const ResultCallbackList& callbacks,
                                          const std::u16string& avatar) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostUserModifyAvatarRequest request;
  request.avatar = avatar;
  CallService(GetWeakFlag(), ApiClientForUser::GetInstance(),
              &ApiClientForUser::PostUserModifyAvatar, Signed(std::move(request)),
              ReportAnswer<PostUserModifyAvatarRequest>(callbacks));
}

void DecisionManagerForUser::ModifyNickname(const ResultCallbackList& callbacks,
                                            const std::u16string& nickname) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostNicknameRequest request;
  request.nickname = nickname;
  CallService(GetWeakFlag(), ApiClientForUser::GetInstance(), &ApiClientForUser::PostNickname,
              Signed(std::move(request)), ReportAnswer<PostNicknameRequest>(callbacks));
}

void DecisionManagerForUser::ModifySmsPhoneNumber(const ResultCallbackList& callbacks,
                                                  const std::u16string& phone_number,
                                                  const std::u16string& verification_code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostSMSPhoneNumberRequest request;
  // Number and code travel in one request and are not checked here, so an empty one is sent too.
  request.phonenumber = phone_number;
  request.code = verification_code;
  CallService(GetWeakFlag(), ApiClientForUser::GetInstance(), &ApiClientForUser::PostSMSPhoneNumber,
              Signed(std::move(request)), ReportAnswer<PostSMSPhoneNumberRequest>(callbacks));
}

void DecisionManagerForUser::GetLoginDevices(const LoginDevicesCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The single callback is wrapped in a one-element vector because PostToEach works on a list.
  CallService(GetWeakFlag(), ApiClientForUser::GetInstance(), &ApiClientForUser::GetLoginDevices,
              Signed(GetLoginDevicesRequest()),
              [callbacks = std::vector<LoginDevicesCallback>{callback}](
                  const GetLoginDevicesRequest&, const GetLoginDevicesResponse& answer) {
                if (answer.code != kOperationSuccess) {
                  // A failure still supplies the third argument, as an empty list, so an empty
                  // list alone does not mean failure; the flag decides.
                  return PostToEach(callbacks, false, answer.msg, std::vector<LoginDeviceInfo>());
                }
                std::vector<LoginDeviceInfo> devices;
                for (const auto& d : answer.devices) {
                  // The values are matched by position, so their order must follow the fields of
                  // LoginDeviceInfo. The last one is reduced to two values: exactly "on" stays
                  // "on", while "ON", "1" or an empty text becomes "off".
                  devices.push_back({d.device_id, d.device_name, d.login_at, d.device_type,
                                     d.host == u"on" ? u"on" : u"off"});
                }
                PostToEach(callbacks, true, std::u16string(kOperationSuccessText), devices);
              });
}

void DecisionManagerForUser::RenameLoginDevice(const ResultCallbackList& callbacks,
                                               const std::u16string& device_id,
                                               const std::u16string& device_name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostLoginDeviceRenameRequest request;
  request.device_id = device_id;
  request.device_name = device_name;
  CallService(GetWeakFlag(), ApiClientForUser::GetInstance(),
              &ApiClientForUser::PostLoginDeviceRename, Signed(std::move(request)),
              ReportAnswer<PostLoginDeviceRenameRequest>(callbacks));
}

void DecisionManagerForUser::DeleteLoginDevices(const ResultCallbackList& callbacks,
                                                const std::vector<LoginDeviceDeleteInfo>& devices) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostLoginDeviceBatchDeleteRequest request;
  // Each entry pairs the device's id with its type. An empty input skips the loop and the request
  // is still sent, with no devices in it.
  for (const LoginDeviceDeleteInfo& device : devices) {
    request.devices.push_back({device.device_id, device.device_type});
  }
  CallService(GetWeakFlag(), ApiClientForUser::GetInstance(),
              &ApiClientForUser::PostLoginDeviceBatchDelete, Signed(std::move(request)),
              ReportAnswer<PostLoginDeviceBatchDeleteRequest>(callbacks));
}

}  // namespace zettrapad
