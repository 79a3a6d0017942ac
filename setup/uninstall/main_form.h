// The uninstaller's window: uninstall or keep the program, the progress while
// the uninstall task runs on the Global Misc thread, the result. A running
// main program is closed first (RunningProgramGuard).
//
// Thread: UI thread; the task's reports are posted to it, bound weakly.
#pragma once

#include <memory>
#include <string>

#include "kit/ui/window/window_ex.h"
#include "setup/common/msgbox_form.h"
#include "setup/common/running_program_guard.h"
#include "setup/common/setup_system.h"

namespace ui {
class Box;
class CheckBox;
class Label;
class TabBox;
}  // namespace ui

namespace zettrapad::uninstall {

inline constexpr char16_t kMainWindowId[] = u"install_main_window_id";

struct MainFormContext {
  setup::SetupProductInfo info;
  setup::SetupPaths paths;
  setup::InstallRecord record;
  std::function<void()> pause;
};

class MainForm : public nim_comp::WindowEx {
 public:
  explicit MainForm(MainFormContext context);
  ~MainForm() override;

  std::u16string GetWindowClassName() const override { return install::kSetupWindowClassName; }
  UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
  std::u16string GetSkinFolder() override { return u"main"; }
  std::u16string GetSkinFile() override { return u"main.xml"; }
  std::u16string GetWindowId() const override { return kMainWindowId; }
  void InitWindow() override;
  void Close(UINT ret = IDOK) override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  void ShowTip(const std::u16string& text);

 private:
  void OnUninstallClick();
  void ShowClosing();
  void StartUninstall();

  MainFormContext context_;
  bool uninstalling_ = false;
  std::unique_ptr<setup::RunningProgramGuard> guard_;
  ui::TabBox* tb_main_ = nullptr;
  ui::CheckBox* ckb_retain_data_ = nullptr;
  ui::Label* label_progress_ = nullptr;
  ui::Box* hbox_tip_ = nullptr;
  ui::Label* label_tip_ = nullptr;
  ui::Box* hbox_mask_ = nullptr;
  ui::Label* label_mask_tip_ = nullptr;
};

MainForm* ShowMainForm(MainFormContext context);

}  // namespace zettrapad::uninstall
