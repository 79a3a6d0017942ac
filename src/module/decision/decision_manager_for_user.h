// DecisionManagerForUser: changes of the signed-in user's own account. The
// personal settings are written locally with their operation-log row (the
// personal sync uploads them later); avatar, nickname, SMS phone number and
// login devices are changed on the service. Nothing of the service's answers
// is stored here: the data layer's callers keep their local copies.
//
// Thread: the UI thread; every callback gets its answer in a task of thread 0.
#pragma once

#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForUser : public DecisionManagerForUserPort,
                               public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForUser& GetInstance();

  void ModifyPriorityName(const ResultCallbackList& callbacks,
                          const UserModifyPriorityNameDetails& details) override;
  void ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                  const UserModifyDefaultFolderSettingDetails& details) override;
  void ModifyVirtualNoteSettings(const ResultCallbackList& callbacks,
                                 const UserModifyVirtualNoteSettingDetails& details) override;
  void SetPersonalExpand(const ResultCallbackList& callbacks,
                         const PersonalExpandChange& change) override;

  void ModifyAvatar(const ResultCallbackList& callbacks, const std::u16string& avatar) override;
  void ModifyNickname(const ResultCallbackList& callbacks, const std::u16string& nickname) override;
  void ModifySmsPhoneNumber(const ResultCallbackList& callbacks, const std::u16string& phone_number,
                            const std::u16string& verification_code) override;
  void GetLoginDevices(const LoginDevicesCallback& callback) override;
  void RenameLoginDevice(const ResultCallbackList& callbacks, const std::u16string& device_id,
                         const std::u16string& device_name);
  void DeleteLoginDevices(const ResultCallbackList& callbacks,
                          const std::vector<LoginDeviceDeleteInfo>& devices) override;
};

}  // namespace zettrapad
