// The installer's window: the folder and options, the progress while the
// install task runs on the Global Misc thread, and the result page that
// starts the installed program. A running main program is asked to quit
// first, looked for again after one, two and three seconds, and otherwise
// offered to be ended by force.
//
// Thread: UI thread; the task's reports are posted to it, bound weakly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "setup/common/running_program_guard.h"
#include "setup/common/setup_main_form.h"
#include "setup/common/setup_system.h"

namespace ui {
class Box;
class Button;
class CheckBox;
class Control;
class Label;
class RichEdit;
class TabBox;
}  // namespace ui

namespace zettrapad::install {

// What the window needs from the program: the payload and the seams tests use.
struct MainFormContext {
  setup::SetupProductInfo info;
  setup::SetupPaths paths;
  const std::string* payload = nullptr;
  std::string payload_sha256;
  std::function<void()> pause;  // the worker's pauses
};

class MainForm : public SetupMainFormBase {
 public:
  explicit MainForm(MainFormContext context);
  void InitWindow() override;
  void SetInstallDir(const std::string& dir);

 private:
  void ShowDir(const std::u16string& dir);
  void OnChangeDirClick();
  void OnFolderSelected(bool selected, const std::string& folder);
  void OnInstallClick();
  void ShowProgressSlide(int n);
  void StartInstall();
  void OnInstallProgress(int done, int total);
  void OnInstallDone(bool ok, const std::string& message);
  void ShowResultSlide(int n);
  int GetResultSlide();
  void OnRunClick();

  MainFormContext context_;
  std::string previous_dir_;
  // Folders the folder check made, for the installation record.
  std::vector<std::string> folders_made_by_check_;
  std::unique_ptr<setup::RunningProgramGuard> guard_;

  ui::TabBox* tb_main_ = nullptr;
  ui::Box* box_progress_ = nullptr;
  ui::Box* box_result_ = nullptr;
  ui::RichEdit* re_dir_ = nullptr;
  ui::Control* btn_change_dir_ = nullptr;
  ui::CheckBox* ckb_agreement_ = nullptr;
  ui::CheckBox* ckb_start_menu_ = nullptr;
  ui::CheckBox* ckb_shortcut_ = nullptr;
  ui::CheckBox* ckb_autorun_ = nullptr;
  ui::Label* label_progress_ = nullptr;
  ui::Label* label_current_progress_ = nullptr;
  ui::Button* btn_prev_ = nullptr;
  ui::Button* btn_next_ = nullptr;
};

MainForm* ShowMainForm(MainFormContext context);

}  // namespace zettrapad::install
