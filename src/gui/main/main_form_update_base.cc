/*
 * Asks the window manager for the main window by class name and id on every call, keeping no
 * pointer.
 */
#include "src/gui/main/main_form_update_base.h"

#include "kit/ui/window/window_ex.h"
#include "kit/ui/window/windows_manager.h"

namespace zettrapad {

nim_comp::WindowEx* FindMainForm() {
  return nim_comp::WindowsManager::GetInstance()->GetWindow(kMainWindowClassName, kMainWindowId);
}

MainFormUpdateBase* FindMainFormUpdate() {
  // Casting a null window gives null again.
  return dynamic_cast<MainFormUpdateBase*>(FindMainForm());
}

}  // namespace zettrapad
