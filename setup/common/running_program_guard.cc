/*
 * Runs the wait for the main program's end as a chain of delayed tasks: a look finds the program
 * gone, posts the next look or raises the prompt, and a forced close starts the chain again with a
 * full count. The callbacks, the pid and the looks left live in members between those tasks. Start
 * overwrites them all, so one guard serves one wait at a time.
 */
#include "setup/common/running_program_guard.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "setup/common/msgbox_form.h"
#include "src/app/instance_mapping.h"

namespace zettrapad::setup {
namespace {

constexpr int kUiThread = 0;
constexpr int kLooks = 3;

}  // namespace

RunningProgramGuard::RunningProgramGuard(SetupPaths paths, std::string help_url,
                                         RunningProgramTexts texts)
    : paths_(std::move(paths)), help_url_(std::move(help_url)), texts_(std::move(texts)) {}

void RunningProgramGuard::Start(HWND owner, std::function<void()> on_asked,
                                std::function<void()> on_clear, std::function<void()> on_leave) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  owner_ = owner;
  on_asked_ = std::move(on_asked);
  on_clear_ = std::move(on_clear);
  on_leave_ = std::move(on_leave);
  leaving_ = false;
  pid_ = FindRunningMainProgram(paths_);
  if (pid_ == 0) {
    on_clear_();
    return;
  }
  if (!SendMainProgramCommand(paths_, kCommandQuit)) {
    Prompt(texts_.unreachable);
    return;
  }
  if (on_asked_) on_asked_();
  checks_left_ = kLooks;
  nbase::PostDelayedTaskToThread(kUiThread, ToWeakCallback([this] { Recheck(); }),
                                 nbase::TimeDelta::FromSeconds(1));
}

void RunningProgramGuard::Recheck() {
  pid_ = FindRunningMainProgram(paths_);
  if (pid_ == 0) {
    on_clear_();
    return;
  }
  // With kLooks at 3, the first two looks that still find the program leave 2 and 1 and post
  // another; the third leaves 0 and falls through to the prompt.
  if (--checks_left_ > 0) {
    nbase::PostDelayedTaskToThread(kUiThread, ToWeakCallback([this] { Recheck(); }),
                                   nbase::TimeDelta::FromSeconds(1));
    return;
  }
  Prompt(texts_.still_running);
}

void RunningProgramGuard::Prompt(const std::u16string& content) {
  install::MsgBoxRequest request;
  request.title = texts_.title;
  request.content = content;
  request.buttons = 7;
  request.yes_text = u"强制关闭";
  request.no_text = u"取消";
  request.link_text = u"如何手动退出";
  request.link_url = help_url_;
  request.on_result = ToWeakCallback([this](bool force) { OnPromptResult(force); });
  // A forced close ends the box too and also comes through here, so |leaving_| tells the two
  // answers apart.
  request.on_closed = ToWeakCallback([this] {
    if (leaving_ && on_leave_) on_leave_();
  });
  install::ShowMsgBoxOver(owner_, std::move(request));
}

void RunningProgramGuard::OnPromptResult(bool force) {
  if (!force) {
    leaving_ = true;
    return;
  }
  // The result is not read: the looks that follow show whether the program is gone, and prompt
  // again if it is not.
  KillMainProgram(paths_, pid_);  // only the process that still holds the lock
  if (on_asked_) on_asked_();
  checks_left_ = kLooks;
  nbase::PostDelayedTaskToThread(kUiThread, ToWeakCallback([this] { Recheck(); }),
                                 nbase::TimeDelta::FromSeconds(1));
}

}  // namespace zettrapad::setup
