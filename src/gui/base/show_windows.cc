#include "src/gui/base/show_windows.h"

#include "kit/ui/window/window_ex.h"
#include "src/gui/main/main_form_update_base.h"

namespace zettrapad {

void ShowMainWindowOrNotes() {
  nim_comp::WindowEx* main_form = FindMainForm();
  if (!main_form) return;
  if (main_form->IsMinimized()) main_form->Restore();
  main_form->ShowWindow(true, true);
}

void RefreshMainWindowNotes() {
  MainFormUpdateBase* main_form = FindMainFormUpdate();
  if (main_form && main_form->IsNoteListShown()) main_form->ReloadNoteList();
}

}  // namespace zettrapad
