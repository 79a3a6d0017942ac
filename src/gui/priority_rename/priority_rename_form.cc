/*
 * Supplies the priority's texts, limits and storage call to the shared rename dialog.
 * OpenPriorityRenameForm hands over the key and the current name, and Rename writes the new name
 * under that key.
 */
#include "src/gui/priority_rename/priority_rename_form.h"

#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/module/data/user_data/personal_settings.h"

namespace zettrapad {

PriorityRenameForm::PriorityRenameForm()
    : RenameFormBase({u"priority_rename", u"vqx_priority_rename.xml",
                      u"zettrapad_priority_rename_window_id", u"re_name", u"btn_clear_name_text",
                      u"优先级名称不能为空", u"优先级名称过长",
                      static_cast<size_t>(gAppConstants->max_priority_name_length),
                      u"PRIORITY_NAME_CONTENT_MENU"}) {}

void PriorityRenameForm::Rename(const std::u16string& name, Done done) {
  // Depends on SetPriority having been called, since the key comes from there and not from the
  // dialog.
  UserData::ModifyPriorityName(key_, name, std::move(done));
}

void OpenPriorityRenameForm(HMONITOR monitor, const std::u16string& key,
                            const std::u16string& name) {
  auto* form =
      ShowFormOnMonitor<PriorityRenameForm>(monitor, u"zettrapad_priority_rename_window_id");
  if (!form) return;
  // Set on each opening, so a window that is already open does not go on renaming the earlier
  // priority.
  form->SetPriority(key);
  form->SetName(name);
  MakeFormTopMost(form);
}

}  // namespace zettrapad
