// Before the setup programs change anything, the main program must be gone:
// a running one is asked to quit, looked for again after one, two and three
// seconds, and then the user is asked whether to end it by force ("强制关闭",
// after which the looks start again) or to leave ("取消", or a box closed
// another way), which ends the setup program with nothing changed.
//
// Thread: UI thread; the looks are delayed tasks bound weakly to the guard.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "kit/backend/win_types.h"
#include "kit/base/callback.h"
#include "setup/common/setup_system.h"

namespace zettrapad::setup {

struct RunningProgramTexts {
  std::u16string title;
  std::u16string unreachable;    // the program runs but cannot be asked to quit
  std::u16string still_running;  // after the third look
};

class RunningProgramGuard : public virtual nbase::SupportWeakCallback {
 public:
  RunningProgramGuard(SetupPaths paths, std::string help_url, RunningProgramTexts texts);

  // |on_asked| runs when a quit was asked or forced, |on_clear| once the
  // program is gone (at once when none runs), |on_leave| once the user chose
  // to leave and the prompt is gone.
  void Start(HWND owner, std::function<void()> on_asked, std::function<void()> on_clear,
             std::function<void()> on_leave);

 private:
  void Recheck();
  void Prompt(const std::u16string& content);
  void OnPromptResult(bool force);

  SetupPaths paths_;
  std::string help_url_;
  RunningProgramTexts texts_;
  HWND owner_ = nullptr;
  std::function<void()> on_asked_;
  std::function<void()> on_clear_;
  std::function<void()> on_leave_;
  bool leaving_ = false;
  pid_t pid_ = 0;
  int checks_left_ = 0;
};

}  // namespace zettrapad::setup
