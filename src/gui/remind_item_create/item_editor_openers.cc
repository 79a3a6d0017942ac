#include "src/gui/remind_item_create/item_editor_openers.h"

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"

namespace zettrapad {
namespace {

const AppConstants& C() { return *gAppConstants; }

ui::Window* OpenRemindItemCreate(HMONITOR monitor, const NoteIdInfoType& note) {
  RemindItemFormArgs args;
  if (!LoadRemindItemCreateArgs(note, &args)) return nullptr;
  RemindItemCreateForm* form = ShowRemindItemCreateFormOnMonitor(monitor);
  if (form) form->SetData(note, args);
  return form;
}

ui::Window* OpenRemindItemModify(HMONITOR monitor, const ItemIdInfoType& item) {
  RemindItemFormArgs args;
  if (!LoadRemindItemFormArgs(item, &args)) return nullptr;
  RemindItemModifyForm* form = ShowRemindItemModifyFormOnMonitor(monitor);
  if (form) form->SetItemData(item, args, nullptr);
  return form;
}

}  // namespace

void FillItemEditorOpeners(WindowOpeners* openers) {
  openers->ShowItemCreateForm = [](HMONITOR monitor, const NoteIdInfoType& note) -> ui::Window* {
    if (note.note_type == C().note_type_remind) return OpenRemindItemCreate(monitor, note);
    return nullptr;
  };
  auto others = openers->ShowItemDetailForm;
  openers->ShowItemDetailForm = [others](HMONITOR monitor, const ItemIdInfoExType& item,
                                         const DateIdInfo& date) -> ui::Window* {
    if (item.note_type == C().note_type_remind) return OpenRemindItemModify(monitor, item.item);
    return others ? others(monitor, item, date) : nullptr;
  };
}

void RefreshTimeAxisItemEnterKeyHints() {}

}  // namespace zettrapad
