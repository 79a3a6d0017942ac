#include "src/app/program_registration.h"

#include <functional>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/app/display_choice.h"
#include "src/app/message_box.h"
#include "src/app/openers/account_window_openers.h"
#include "src/app/openers/item_editor_openers.h"
#include "src/app/openers/item_menu_openers.h"
#include "src/app/openers/sign_in_openers.h"
#include "src/app/openers/snapshot_window_openers.h"
#include "src/app/openers/system_window_openers.h"
#include "src/app/openers/tool_window_openers.h"
#include "src/gui/base/item_panel_menus.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/note_form_manager.h"
#include "src/gui/base/reconfirm/reconfirm_openers.h"
#include "src/gui/base/remind_form_manager.h"
#include "src/gui/base/window_hooks.h"
#include "src/gui/base/window_openers.h"
#include "src/gui/calendar_date_detail/calendar_date_detail_form.h"
#include "src/gui/calendar_item_detail/calendar_item_detail_form.h"
#include "src/gui/contacts_manage/contacts_manage_form.h"
#include "src/gui/drag_tab/drag_tab_form.h"
#include "src/gui/import/import_form.h"
#include "src/gui/item_sort/item_sort_form.h"
#include "src/gui/main/calendar/calendar_view.h"
#include "src/gui/main/calendar_bar.h"
#include "src/gui/main/items/item_note_panels.h"
#include "src/gui/main/main_form.h"
#include "src/gui/main/main_form_lists.h"
#include "src/gui/main/normal_note_editor.h"
#include "src/gui/main/note_bars.h"
#include "src/gui/menu/app_menu_openers.h"
#include "src/gui/menu/calendar_menus.h"
#include "src/gui/menu/note_content_menu_openers.h"
#include "src/gui/menu/note_menu_openers.h"
#include "src/gui/menu/picker_menu_openers.h"
#include "src/gui/menu/selector_menu_openers.h"
#include "src/gui/note/note_form.h"
#include "src/gui/note_manage/note_manage_form.h"
#include "src/gui/note_rename/note_rename_form.h"
#include "src/gui/note_share/note_share_form.h"
#include "src/gui/note_share/note_share_manage_form.h"
#include "src/gui/notice_center/notice_center_form.h"
#include "src/gui/priority_rename/priority_rename_form.h"
#include "src/gui/remind_ex/remind_ex_openers.h"
#include "src/gui/setting/setting_form/setting_form_openers.h"
#include "src/gui/team/new_team_forms.h"
#include "src/gui/todo_item_constant/todo_item_constant_openers.h"
#include "src/module/decision/decision_manager.h"

namespace zettrapad {
namespace {

// The abort window, and the program ends with a failure status once it is
// confirmed; a plain modal box when the window cannot be made. Off-screen
// nobody could confirm it, so there the message alone ends the program. The
// window's way on (|offer|, when there is one) runs |on_offer| instead; a
// plain box offers none.
void ShowAbortOfferMessage(const std::u16string& text, const std::u16string& detail,
                           const std::u16string& offer, std::function<void()> on_offer) {
  ZLOG_APP(u"程序中止: {0} {1}") << text << detail;
  const auto quit = [] { DecisionManager::GetInstance().QuitAfterFailure(kFailureExitStatus); };
  const std::u16string whole = detail.empty() ? text : text + u"\n" + detail;
  if (!HeadlessRequested() &&
      OpenAbortReconfirmWithOffer(text, detail, quit, offer, std::move(on_offer))) {
    return PrintMessage(whole);
  }
  ShowMessageBoxThen(whole, quit);
}

void ShowAbortMessage(const std::u16string& text, const std::u16string& detail) {
  ShowAbortOfferMessage(text, detail, {}, {});
}

void FillNoteManageAndNoticeOpeners(WindowOpeners* o) {
  FillNoteManageOpeners(o);
  FillNoticeCenterOpeners(o);
}

// The windows' own entries, one a line.
// The openers of both calendar windows, added to those set so far.
void InstallCalendarDetailWindows() {
  WindowOpeners openers = GetWindowOpeners();
  FillCalendarItemDetailOpeners(&openers);
  FillCalendarDateDetailOpeners(&openers);
  SetWindowOpeners(std::move(openers));
}

void FillOpeners(WindowOpeners* o) {
  // The main window itself, for the show helpers below it.
  FillMainFormOpeners(o);
  // The menus of the collection tree, the note lists and the note windows.
  FillNoteMenuOpeners(o);
  // The note window's main and theme menus, the tray and user menus, the
  // normal-note "more" menu and the windows the tray opens by id.
  FillAppMenuOpeners(o);
  // Confirmation dialogs and prompts.
  FillDialogOpeners(o);
  // The rename dialogs of a note and of a priority.
  o->ShowNoteRenameForm = OpenNoteRenameForm;
  o->ShowPriorityRenameForm = OpenPriorityRenameForm;
  // The settings window.
  FillSettingFormOpeners(o);
  // The login, automatic-login and offline-choice windows.
  FillSignInOpeners(o);
  // The remind and time-axis item editors (after the calendar's detail opener).
  FillItemEditorOpeners(o);
  // The item sort window.
  FillItemSortOpeners(o);
  // The priority, scope, date-range and team transfer menus, the remind
  // editors' way and member menus, and the to-do item detail popup.
  FillSelectorMenuOpeners(o);
  // The note manager and the notice centre.
  FillNoteManageAndNoticeOpeners(o);
  // The note window's collection picker and new menu, the note panel's move menu.
  FillPickerMenuOpeners(o);
  // The team creation and joining windows.
  FillNewTeamOpeners(o);
  // The recycle bin, the backup history and the export window.
  FillSnapshotWindowOpeners(o);
  // The calendar's and quadrant's menus, the weekday, assign-users and contacts menus.
  FillCalendarMenuOpeners(o);
  // Sign-up, password reset, account name, nickname, SMS phone, device name.
  FillAccountWindowOpeners(o);
  // The import window.
  FillImportOpeners(o);
  // The repeat-pattern editor of to-do items.
  FillTodoItemConstantOpeners(o);
  o->ShowTrayBalloon = [](const std::u16string& text) {
    DecisionManager::GetInstance().ShowTrayBalloon(text);
  };
  o->ShowAbortWindow = ShowAbortMessage;
  o->ShowAbortWindowWithOffer = ShowAbortOfferMessage;
  // The normal note's content menu, quick bar, formatting and draft menus.
  FillNoteContentMenus();
  // Colour palette, content search, folder dialogs, image viewer, original view.
  FillToolWindowOpeners(o);
  // The remind, time-axis and to-do item menus and the quadrant's priority menu.
  FillItemMenuOpeners(o);
  // Background and power windows, sync tips, update, user guide, about, agreement.
  FillSystemWindowOpeners(o);
  // The contacts window: its opening for both callers and its reload.
  FillContactsManageOpeners(o);
  // The share window of one note.
  FillNoteShareOpeners(o);
  // The list of all shares and its reload.
  FillNoteShareManageOpeners(o);
}

}  // namespace

void RegisterProgram() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  InstallWindowHooks();
  NoteFormManager::GetInstance().SetFormCreator([]() -> NoteFormBase* { return new NoteForm; });
  // The main window's note panel, its bars, the user button and the calendar toolbar.
  InstallNormalNoteEditor();
  InstallNoteBars();
  InstallMainItemPanels();
  InstallCalendarToolbar();
  InstallCalendarViews();
  InstallMainFormListAreas();
  InstallCalendarDetailWindows();
  InstallDragTabWindow();
  InstallReminderPopups();
  WindowOpeners openers = GetWindowOpeners();
  FillOpeners(&openers);
  SetWindowOpeners(std::move(openers));
  LogEmptyProgramEntries();
}

std::vector<std::string> EmptyProgramEntries() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<std::string> empty;
  const auto add = [&](const char* table, const std::vector<std::string>& names) {
    for (const std::string& name : names) empty.push_back(std::string(table) + "." + name);
  };
  add("WindowOpeners", EmptyWindowOpeners());
  add("ItemPanelMenus", EmptyItemPanelMenus());
  if (!HasNoteContentMenus()) empty.push_back("NoteContentMenus");
  if (!HasNoteThemeWindows()) empty.push_back("NoteThemeWindows");
  if (!RemindFormManager::GetInstance().HasPopupCreator()) {
    empty.push_back("RemindFormManager.PopupCreator");
  }
  return empty;
}

void LogEmptyProgramEntries() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::string line;
  for (const std::string& name : EmptyProgramEntries()) {
    if (!line.empty()) line += ", ";
    line += name;
  }
  ZLOG_APP(std::u16string(kEmptyEntriesLogLine) + u"{0}") << nbase::Utf8ToWide(line);
}

}  // namespace zettrapad
