#include "src/gui/base/remind_form_manager.h"

#include "kit/base/log.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/window/window.h"
#include "src/app/runtime/runtime.h"
#include "src/app/runtime/thread_numbers.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/item_contents.h"
#include "src/gui/base/window_names.h"
#include "src/module/decision/decision_manager.h"
#include "src/tool/random_ids.h"

namespace zettrapad {

RemindFormManager& RemindFormManager::GetInstance() {
  static RemindFormManager manager;
  return manager;
}

RemindPopupBase* RemindFormManager::FindPopup(const ItemIdInfoExType& item) const {
  auto found = popups_.find(item);
  return found == popups_.end() ? nullptr : found->second;
}

void RemindFormManager::ShowRemindForm(const RemindExFormData& data) {
  if (RemindPopupBase* open = FindPopup(data.item)) {
    open->SetData(data);
    open->GetPopupWindow()->ShowWindow(true, true);
    return;
  }
  if (!creator_) {
    ZLOG_APP(u"窗口未接入: RemindExForm");
    return;
  }
  RemindPopupBase* popup = creator_(kRemindExWindowIdPrefix + CreateUuidString());
  if (!popup) return;
  const ItemIdInfoExType item = data.item;
  popup->SetCloseCallback(ToWeakCallback([this, item] { OnRemindFormClosed(item); }));
  ui::Window* window = popup->GetPopupWindow();
  // The kit deletes a window whose layout is missing.
  if (!window->Create(GetNewWindowScale(), nullptr, kWindowClassName, kFormStyle, 0, true)) return;
  popup->SetData(data);
  window->CenterWindow();
  MakeFormTopMost(window);
  window->ShowWindow(true, true);
  popups_[item] = popup;
}

void RemindFormManager::OnRemindFormClosed(const ItemIdInfoExType& item) { popups_.erase(item); }

void RemindFormManager::PostRemindLater(int minutes, const RemindExFormData& data) {
  if (minutes <= 0) return;
  const std::u16string user_id = Runtime::GetInstance().GetAccountId();
  nbase::PostDelayedTaskToThread(
      kGlobalMiscThreadNumber,
      ToWeakCallback([this, user_id, data] { RemindLater(user_id, data); }),
      nbase::TimeDelta::FromSeconds(int64_t{minutes} * 60));
}

void RemindFormManager::RemindLater(const std::u16string& user_id, const RemindExFormData& data) {
  nbase::PostTaskToThread(kUiThreadNumber,
                          ToWeakCallback([this, user_id, data] { RemindAgain(user_id, data); }));
}

void RemindFormManager::RemindAgain(const std::u16string& user_id, const RemindExFormData& data) {
  if (Runtime::GetInstance().GetAccountId() != user_id) return;
  // A deleted item is not shown again.
  std::u16string content;
  bool known = false;
  if (!ReadItemContent(data.item, &content, &known)) return;
  ShowRemindForm(data);
  DecisionManager::GetInstance().PlayRemindSound();
}

}  // namespace zettrapad
