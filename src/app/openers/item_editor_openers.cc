/*
 * Opens the create, modify and reminder windows for items of remind and time-axis notes. Each
 * helper first loads the form's arguments, then shows the form on the monitor, then hands it the
 * data, and returns null when a step yields nothing. FillItemEditorOpeners picks the helper by
 * note type and puts its detail opener in front of the one already in the table, so it has to run
 * after that one was set.
 */
#include "src/app/openers/item_editor_openers.h"

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/remind_item_create/remind_item_create_form.h"
#include "src/gui/remind_item_modify/remind_item_modify_form.h"
#include "src/gui/timeaxis_item_create/timeaxis_item_create_form.h"
#include "src/gui/timeaxis_item_modify/timeaxis_item_modify_form.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad {
namespace {

using runtime_shortcuts::C;

// The arguments are read before the form is shown, so a failed read leaves no empty window on the
// screen.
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

ui::Window* OpenTimeAxisItemCreate(HMONITOR monitor, const NoteIdInfoType& note) {
  TimeAxisItemFormArgs args;
  if (!LoadTimeAxisItemCreateArgs(note, &args)) return nullptr;
  TimeAxisItemCreateForm* form = ShowTimeAxisItemCreateFormOnMonitor(monitor);
  if (form) form->SetData(note, args);
  return form;
}

ui::Window* OpenTimeAxisItemModify(HMONITOR monitor, const ItemIdInfoType& item) {
  TimeAxisItemFormArgs args;
  if (!LoadTimeAxisItemFormArgs(item, &args)) return nullptr;
  TimeAxisItemModifyForm* form = ShowTimeAxisItemModifyFormOnMonitor(monitor);
  if (form) form->SetItemData(item, args, nullptr);
  return form;
}

ui::Window* OpenTimeAxisItemRemind(HMONITOR monitor, const ItemIdInfoType& item) {
  TimeAxisItemRemindArgs args;
  if (!LoadTimeAxisItemRemindArgs(item, &args)) return nullptr;
  TimeAxisItemModifyRemindForm* form = ShowTimeAxisItemModifyRemindFormOnMonitor(monitor);
  if (!form) return nullptr;
  // The repair works in place on the loaded values and has to come before SetDateTime below, which
  // reads the same fields through v.
  RepairItemDateTime(&args.values);
  form->SetItem(item, args.my_team_role);
  form->LoadRemindWays(args);
  const TimeAxisItemModifyInfo& v = args.values;
  form->SetDateTime(v.remind_year, v.remind_month, v.remind_day, v.remind_hour, v.remind_minute);
  form->SetRemindCrews(v.remind_user_ids, args.team_members);
  return form;
}

}  // namespace

void FillItemEditorOpeners(WindowOpeners* openers) {
  openers->ShowItemCreateForm = [](HMONITOR monitor, const NoteIdInfoType& note) -> ui::Window* {
    if (note.note_type == C().note_type_remind) return OpenRemindItemCreate(monitor, note);
    if (note.note_type == C().note_type_timeaxis) return OpenTimeAxisItemCreate(monitor, note);
    return nullptr;
  };
  // A copy of the earlier opener, taken before the entry is overwritten. Capturing the table's
  // entry itself would make the new lambda call itself for other note types.
  auto others = openers->ShowItemDetailForm;
  openers->ShowItemDetailForm = [others](HMONITOR monitor, const ItemIdInfoExType& item,
                                         const DateIdInfo& date) -> ui::Window* {
    if (item.note_type == C().note_type_remind) return OpenRemindItemModify(monitor, item.item);
    if (item.note_type == C().note_type_timeaxis) return OpenTimeAxisItemModify(monitor, item.item);
    // If no opener was set before, the copy is an empty std::function, and calling that would
    // throw, so the caller gets null instead.
    return others ? others(monitor, item, date) : nullptr;
  };
  openers->ShowTimeAxisItemRemindForm = OpenTimeAxisItemRemind;
}

}  // namespace zettrapad
