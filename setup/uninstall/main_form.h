// The uninstaller's window: uninstall or keep the program, the progress while
// the uninstall task runs on the Global Misc thread, the result. A running
// main program is closed first (RunningProgramGuard).
//
// Thread: UI thread; the task's reports are posted to it, bound weakly.
#pragma once

#include <memory>
#include <string>

#include "setup/common/running_program_guard.h"
#include "setup/common/setup_main_form.h"
#include "setup/common/setup_system.h"

namespace ui {
class Box;
class CheckBox;
class Label;
class TabBox;
}  // namespace ui

namespace zettrapad::uninstall {

struct MainFormContext {
  setup::SetupProductInfo info;
  setup::SetupPaths paths;
  setup::InstallRecord record;
  std::function<void()> pause;
};

class MainForm : public install::SetupMainFormBase {
 public:
  explicit MainForm(MainFormContext context);
  void InitWindow() override;

 private:
  void OnUninstallClick();
  void ShowClosing();
  void StartUninstall();

  MainFormContext context_;
  std::unique_ptr<setup::RunningProgramGuard> guard_;
  ui::TabBox* tb_main_ = nullptr;
  ui::CheckBox* ckb_retain_data_ = nullptr;
  ui::Label* label_progress_ = nullptr;
};

MainForm* ShowMainForm(MainFormContext context);

}  // namespace zettrapad::uninstall
