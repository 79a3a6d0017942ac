#include "src/gui/remind_ex/remind_ex_openers.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/remind_ex/remind_ex_form.h"
#include "src/module/remind/remind_manager.h"

namespace zettrapad {

void InstallReminderPopups() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemindFormManager::GetInstance().SetPopupCreator(
      [](const std::u16string& window_id) -> RemindPopupBase* {
        return new RemindExForm(window_id);
      });
  SetRemindTickObserver(
      [](int64_t now) { return RemindFormManager::GetInstance().ShowDueSnoozes(now); });
}

}  // namespace zettrapad
