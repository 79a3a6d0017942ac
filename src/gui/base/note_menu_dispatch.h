// What a choice in the note window's menus does: the main menu (values 0 to
// 36), the note menu of a tab, the header's new menu and the collection
// picker's team and folder entries. The dispatch decides which action runs
// with which note and what it refuses; `NoteMenuActions` carries the
// actions out (the note window forwards them to its business bases, tests
// record them).
//
// Thread: UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/gui/base/window_openers.h"

namespace zettrapad {

class NoteMenuActions {
 public:
  virtual ~NoteMenuActions() = default;

  // Windows of the program.
  virtual void ShowLoginWindow() = 0;
  virtual void ShowSettingWindow(const std::u16string& page) = 0;
  virtual void SelectAvatarFiles() = 0;
  virtual void OpenInProMode() = 0;
  virtual void ShowShareManageWindow() = 0;
  virtual void ShowNoteManageWindow() = 0;
  virtual void ShowContactsWindow(const std::u16string& team_id) = 0;
  virtual void StartSync() = 0;
  virtual void ShowNoticeCenter() = 0;
  virtual void ShowRecycleWindow() = 0;
  virtual void ShowImportForAllNotes() = 0;
  virtual void ShowUseGuide() = 0;
  // |second| picks the service's other page.
  virtual void OpenServicePage(bool second) = 0;
  virtual void ShowUpdateWindow() = 0;
  virtual void ShowAboutWindow() = 0;
  virtual void Logout() = 0;
  virtual void Quit() = 0;

  // The window's own settings.
  virtual void SetEdgeHideMode(const std::u16string& mode) = 0;
  virtual void SetSuperCombined(bool on) = 0;

  // Operations on a note or list.
  virtual void RenameNote(const NoteIdInfoExType& note) = 0;
  virtual void SetSingleShow(const NoteIdInfoExType& note, bool single) = 0;
  virtual void HideVirtualList() = 0;
  virtual void SwitchStatisticListOff() = 0;
  virtual void HideTodoBox() = 0;
  virtual void ShareNote(const NoteIdInfoExType& note) = 0;
  virtual void HideNote(const NoteIdInfoExType& note) = 0;
  virtual void RemoveNote(const NoteIdInfoExType& note) = 0;
  virtual void SetPrivate(const NoteIdInfoExType& note, bool on) = 0;
  virtual void CopyNote(const NoteIdInfoExType& note) = 0;
  virtual void ExportNote(const NoteIdInfoExType& note) = 0;
  virtual void ShowBackups(const NoteIdInfoExType& note) = 0;

  // The header's new menu.
  virtual void CreateTodoItem() = 0;
  virtual void ShowItemCreateForm() = 0;
  virtual void CreateNoteOfKind(const std::u16string& kind) = 0;

  // The collection picker's team and folder entries.
  virtual void RunTeamOperation(const std::u16string& team_id, int value) = 0;
  virtual void RunFolderOperation(const FolderIdInfoType& folder, int value) = 0;
};

void DispatchNoteMainMenuChoice(int value, const NoteMainMenuTarget& target,
                                NoteMenuActions* actions);
// A tab's note menu; 0, 1, 2 and 12 belong to the menu itself.
void DispatchNoteMenuChoice(int value, const NoteIdInfoExType& note, NoteMenuActions* actions);
// The header's new menu for the shown note (|shown| null when none).
void DispatchHeaderNewMenuChoice(int value, const NoteIdInfoExType* shown,
                                 NoteMenuActions* actions);

}  // namespace zettrapad
