/*
 * Turns the process's main thread into the UI thread, runs the loop on it and lets the lock decide
 * whether the program's window or a message box opens. RunSetupProgram sets up the GTK backend
 * first, then hands the startup to a thread object that runs on the calling thread. That object's
 * Init and Cleanup frame the loop, and it owns the lock and the misc thread, so both last as long
 * as the loop does.
 */
#include "setup/common/setup_program.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
#include <utility>

#include "kit/backend/backend.h"
#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/thread.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "setup/common/msgbox_form.h"

namespace zettrapad::setup {
namespace {

class SetupMainThread : public nbase::FrameworkThread {
 public:
  explicit SetupMainThread(SetupStartup startup)
      : FrameworkThread("MainThread"), startup_(std::move(startup)) {}

 private:
  void Init() override {
    nbase::ThreadManager::RegisterThread(0);
    // Started before a box can open, because a box's link is opened on this thread.
    misc_ =
        std::make_unique<nbase::NumberedThread>(install::kGlobalMiscThread, "Global Misc Thread");
    misc_->Start();
    ui::GlobalManager::OpenResZip(startup_.skin.data(), startup_.skin.size(), "");
    ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true);
    ui::RegisterRichEditControls();

    install::MsgBoxRequest box;
    box.title = startup_.title;
    box.yes_text = u"确认";
    // Confirmed or closed, a start-up box is the program's last window.
    switch (lock_.Acquire(startup_.lock_path)) {
      case SetupLock::Result::kAcquired:
        // |lock_| is a member, so the lock stays held after this call returns and while the window
        // is open.
        startup_.open();
        return;
      case SetupLock::Result::kHeldByOther:
        box.content = startup_.running_text;
        box.buttons = 1;
        break;
      case SetupLock::Result::kFailed:
        box.content = startup_.error_text;
        // 5 is the yes button (1) plus the link (4); there is no choice to make, so the no button
        // (2) is left out.
        box.buttons = 5;
        box.link_text = u"联系客服";
        box.link_url = startup_.info.website_url;
        break;
    }
    // Without a box there is no window whose destructor would end the program, and the loop would
    // run on with nothing to show.
    if (!install::ShowMsgBox(std::move(box))) install::QuitWhenNoSetupWindow();
  }

  void Cleanup() override {
    ui::GlobalManager::CloseResZip();
    ui::GlobalManager::Shutdown();
    misc_.reset();
    nbase::ThreadManager::UnregisterThread();
  }

  SetupStartup startup_;
  SetupLock lock_;
  std::unique_ptr<nbase::NumberedThread> misc_;
};

}  // namespace

SetupStartup MakeSetupStartup(bool installer, std::string_view skin) {
  SetupStartup startup;
  // Kept as a view: the bytes behind |skin| must outlive the startup and the loop.
  startup.skin = skin;
  startup.info = MakeSetupProductInfo();
  startup.paths = SetupPaths::FromEnvironment();
  startup.lock_path =
      installer ? startup.paths.install_lock_path() : startup.paths.uninstall_lock_path();
  startup.title = installer ? u"安装提示" : u"卸载提示";
  startup.running_text = installer ? u"安装程序已经在运行。" : u"卸载程序已经在运行。";
  startup.error_text = installer ? u"抱歉，安装程序出现未知错误，请联系客服。"
                                 : u"抱歉，卸载程序出现未知错误，请联系客服。";
  return startup;
}

int RunSetupProgram(SetupStartup startup) {
  // The main thread becomes the UI thread here, before GTK's start and the
  // loop; tasks posted to it are dropped until the loop runs.
  nbase::ThreadManager::RegisterThreadWithoutLoop(nbase::kThreadUI);
  // Seeds the std::rand() that SetupPauses draws from.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // Stays 1 when GTK cannot start, for example without a display.
  int result = 1;
  if (ui::GtkBackend::InitGtk()) {
    ui::Backend::Install(std::make_unique<ui::GtkBackend>());
    SetupMainThread thread(std::move(startup));
    thread.RunOnCurrentThreadWithLoop(ui::Backend::Get()->CreateUiPump());
    result = 0;
  }
  nbase::ThreadManager::UnregisterThread();
  // The backend and the windows it still holds go with the statics, later.
  nbase::EndThreadChecks();
  return result;
}

std::function<void()> SetupPauses() {
  const char* none = std::getenv("ZP_SETUP_NO_PAUSES");
  // A variable that is set but empty counts as unset. The empty function returned here must be
  // tested before it is called.
  if (none && *none) return nullptr;
  // The remainder 0 to 4 is doubled, so the pauses are even seconds: a draw of 13 leaves 3 and
  // sleeps 6.
  return [] { std::this_thread::sleep_for(std::chrono::seconds(std::rand() % 5 * 2)); };
}

}  // namespace zettrapad::setup
