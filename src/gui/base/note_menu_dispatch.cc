/*
 * Turns the numbers chosen in three menus into calls on NoteMenuActions and keeps nothing between
 * calls. The main menu's numbers are the common ground: its choices on a note go through
 * DispatchNoteChoice, and the note menu translates its own values into them, so both menus act
 * alike. The header's menu for new entries has a separate numbering, part of which depends on the
 * note shown. A value that no branch knows does nothing.
 */
#include "src/gui/base/note_menu_dispatch.h"

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

// The main menu's choices that act on the shown note; nothing without one.
bool DispatchNoteChoice(int value, const NoteIdInfoExType& note, NoteMenuActions* a) {
  switch (value) {
    case 4:
      a->RenameNote(note);
      return true;
    case 5:
    case 6:
      // 5 turns the note's own window on and 6 turns it off. A virtual list is skipped, yet the
      // choice still counts as handled.
      if (!note.is_virtual) a->SetSingleShow(note, value == 5);
      return true;
    case 7:
      // For any other note the choice is taken and has no effect.
      if (IsVirtualTodoListNote(note)) a->HideVirtualList();
      return true;
    case 8:
      a->ShareNote(note);
      return true;
    case 9:
      a->HideNote(note);
      return true;
    case 10:
      a->RemoveNote(note);
      return true;
    case 17:
    case 18:
      a->SetPrivate(note, value == 17);
      return true;
    case 19:
      a->CopyNote(note);
      return true;
    case 20:
      a->ExportNote(note);
      return true;
    case 21:
      a->ShowBackups(note);
      return true;
    default:
      return false;
  }
}

// These ranges must match the cases of DispatchNoteChoice. A number added only there would go to
// the main switch and be ignored; one added only here would reach the default case and do nothing.
bool IsNoteChoice(int value) { return (value >= 4 && value <= 10) || (value >= 17 && value <= 21); }

}  // namespace

void DispatchNoteMainMenuChoice(int value, const NoteMainMenuTarget& target, NoteMenuActions* a) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsNoteChoice(value)) {
    // Without a shown note the choice ends here and does not fall through to the general actions.
    if (!target.is_none) DispatchNoteChoice(value, target.note, a);
    return;
  }
  switch (value) {
    case 0:
      a->ShowLoginWindow();
      break;
    case 1:
      a->ShowSettingWindow(u"");
      break;
    case 2:
      a->SelectAvatarFiles();
      break;
    case 3:
      a->OpenInProMode();
      break;
    case 11:
      a->ShowShareManageWindow();
      break;
    case 12:
      a->ShowNoteManageWindow();
      break;
    case 13:
      a->ShowContactsWindow(u"");
      break;
    case 14:
      a->StartSync();
      break;
    case 15:
    case 16:
      // 15 switches the setting on, 16 off.
      a->SetSuperCombined(value == 15);
      break;
    case 22:
      a->ShowNoticeCenter();
      break;
    case 23:
      // The device page is asked for only when not offline.
      a->ShowSettingWindow(target.offline ? u"" : u"opt_login_device_manage");
      break;
    case 24:
      a->ShowRecycleWindow();
      break;
    case 25:
      a->SetEdgeHideMode(gAppConstants->edge_hide_auto);
      break;
    case 26:
      a->SetEdgeHideMode(gAppConstants->edge_hide_none);
      break;
    case 27:
      a->ShowImportForAllNotes();
      break;
    case 28:
      a->ShowUseGuide();
      break;
    case 29:
    case 30:
      a->OpenServicePage(value == 30);
      break;
    case 31:
      a->ShowUpdateWindow();
      break;
    case 32:
      a->ShowAboutWindow();
      break;
    case 33:
      a->ShowSettingWindow(u"opt_contact_us");
      break;
    case 34:
      a->ShowSettingWindow(u"");
      break;
    case 35:
      a->Logout();
      break;
    case 36:
      a->Quit();
      break;
    default:
      break;
  }
}

void DispatchNoteMenuChoice(int value, const NoteIdInfoExType& note, NoteMenuActions* a) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The virtual to-do list accepts just two choices and returns before the table, so rename, share
  // or delete cannot reach it from this menu. The 14 here is this menu's own number, not the main
  // menu's 14, which starts a sync.
  if (IsVirtualTodoListNote(note)) {
    if (value == kMenuNoteTabSetting) a->ShowSettingWindow(u"");
    if (value == 14) a->SwitchStatisticListOff();
    return;
  }
  // For example, kMenuNoteShare is looked up as 8, and DispatchNoteChoice then calls ShareNote. An
  // action added here needs a case there.
  static constexpr struct {
    int menu;
    int main;  // the main menu's value of the same action
  } kSame[] = {{kMenuNoteRename, 4},         {kMenuNoteShare, 8},       {kMenuNoteSetPrivate, 17},
               {kMenuNoteSetNotPrivate, 18}, {kMenuNoteCreateCopy, 19}, {kMenuNoteExport, 20},
               {kMenuNoteHistory, 21},       {kMenuNoteHide, 9},        {kMenuNoteDelete, 10}};
  for (const auto& same : kSame) {
    if (same.menu == value) {
      DispatchNoteChoice(same.main, note, a);
      return;
    }
  }
  if (value == kMenuNoteSetSingle) {
    // Going through 5 keeps the test that leaves virtual lists alone.
    DispatchNoteChoice(5, note, a);
  } else if (value == kMenuNoteTabSetting) {
    a->ShowSettingWindow(u"");
  } else if (value == kMenuNoteHideTodoBox) {
    a->HideTodoBox();
  }
}

void DispatchHeaderNewMenuChoice(int value, const NoteIdInfoExType* shown, NoteMenuActions* a) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  // |shown| may be null, which gives an empty kind. Cases 1 and 2 compare the kind before they
  // read shown->is_virtual; that order keeps a null pointer from being followed, provided the kind
  // keys are not empty.
  const std::u16string kind = !shown              ? u""
                              : shown->is_virtual ? shown->virtual_note.note_type
                                                  : shown->note.note_type;
  switch (value) {
    case 0:
      // A virtual to-do list may take a new item too, whereas cases 1 and 2 need a real note.
      if (kind == c.note_type_todo) a->CreateTodoItem();
      break;
    case 1:
      if (kind == c.note_type_remind && !shown->is_virtual) a->ShowItemCreateForm();
      break;
    case 2:
      if (kind == c.note_type_timeaxis && !shown->is_virtual) a->ShowItemCreateForm();
      break;
    case 3:
      a->CreateNoteOfKind(c.note_type_normal);
      break;
    case 4:
      a->CreateNoteOfKind(c.note_type_todo);
      break;
    case 5:
      a->CreateNoteOfKind(c.note_type_remind);
      break;
    case 6:
      a->CreateNoteOfKind(c.note_type_timeaxis);
      break;
    default:
      break;
  }
}

}  // namespace zettrapad
