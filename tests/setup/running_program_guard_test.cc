// The setup programs' wait for a running main program, on a headless desktop
// with a manual clock and a stand-in program that holds the instance lock.
#include "setup/common/running_program_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "kit/backend/headless/headless_backend.h"
#include "kit/backend/win_types.h"
#include "kit/base/message_loop.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/global_manager.h"
#include "kit/ui/window/windows_manager.h"
#include "setup/common/msgbox_form.h"
#include "src/app/instance_mapping.h"
#include "tests/setup/setup_test_util.h"

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;

// A window the prompt can be shown over.
class OwnerForm : public nim_comp::WindowEx {
 public:
  std::u16string GetWindowClassName() const override { return u"setup_test_owner"; }
  std::u16string GetWindowId() const override { return u"setup_test_owner_id"; }
  // Borrows the message box's skin, which is among the resources SetUp copies, so the owner needs
  // no skin of its own.
  std::u16string GetSkinFolder() override { return u"msgbox"; }
  std::u16string GetSkinFile() override { return u"msgbox.xml"; }
};

// A main program that holds the lock and the command block and never quits.
pid_t StartStubbornProgram(const SetupPaths& paths) {
  // The parent returns at once, perhaps before the child holds the lock, which is why SetUp goes
  // on to wait. A failed fork gives -1, which TearDown does not signal.
  const pid_t pid = fork();
  if (pid != 0) return pid;
  InstanceLock lock;
  InstanceMapping mapping;
  if (lock.Acquire(InstanceLockPath(paths.data_home)) != InstanceLock::Result::kAcquired ||
      !mapping.Create(InstanceMappingName(paths.data_home))) {
    // Leaves without returning, as the child is a copy of the test process and would otherwise
    // carry on running the tests.
    _exit(2);
  }
  // 6000 rounds of 10 ms is about a minute, so the child ends by itself should the test die before
  // killing it.
  for (int i = 0; i < 6000; ++i) {
    mapping.TakeCommand();  // "Quit" is read and ignored
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  _exit(3);
}

class RunningProgramGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the loop and the windows are set up, so the seconds the guard waits pass
    // only when a test advances them.
    nbase::SetClockForTesting(&clock_);
    auto backend = std::make_unique<ui::HeadlessBackend>();
    ui::Backend::Install(std::move(backend));
    loop_.BindToCurrentThread();
    nbase::ThreadManager::RegisterThread(0);
    // The skin on disk: the setup programs' common resources and a language file.
    const std::string skin = home_.root() + "skin/";
    fs::create_directories(skin);
    fs::copy(ZP_SETUP_COMMON_RESOURCES, skin + "resources", fs::copy_options::recursive);
    testing::WriteText(skin + "resources/lang/zh_CN/gdstrings.ini",
                       "STRID_MSGBOX_FORM_TITLE=ZettraPad-消息\n");
    ui::GlobalManager::SetResourceDiskRoot(skin);
    ASSERT_TRUE(
        ui::GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
    owner_ = new OwnerForm();
    ASSERT_TRUE(owner_->Create(100, nullptr, u"setup_test_owner", 0xCE0000, 0, true));
    program_ = StartStubbornProgram(home_.paths());
    ASSERT_TRUE(WaitForProgram());
  }
  void TearDown() override {
    // Must be skipped at -1, the value a test sets once it has reaped the program itself: kill(-1)
    // would signal every process this user may signal.
    if (program_ > 0) {
      kill(program_, SIGKILL);
      waitpid(program_, nullptr, 0);
    }
    // The prompt before the window it is shown over.
    if (Prompt()) Prompt()->DestroyWindow();
    // Lets work left over from the prompt finish while its owner still exists.
    loop_.RunUntilIdle();
    owner_->DestroyWindow();
    loop_.RunUntilIdle();
    nbase::ThreadManager::UnregisterThread();
    ui::GlobalManager::Shutdown();
    ui::Backend::Install(nullptr);
    nbase::SetClockForTesting(nullptr);
  }

  bool WaitForProgram() {
    // Waits in real time, up to 500 times 10 ms or about five seconds, because the other process
    // does not follow the manual clock.
    for (int i = 0; i < 500; ++i) {
      if (FindRunningMainProgram(home_.paths()) == program_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Seconds(int n) {
    // Moves one second at a time and drains the loop after each, so a look due every second really
    // happens every second: Seconds(3) gives three looks.
    for (int i = 0; i < n; ++i) {
      clock_.Advance(nbase::TimeDelta::FromSeconds(1));
      loop_.RunUntilIdle();
    }
  }
  install::MsgBoxForm* Prompt() {
    // Looked up afresh on each call, so it turns null once the prompt has closed and no stale
    // pointer is kept.
    return dynamic_cast<install::MsgBoxForm*>(install::FindSetupWindow(install::kMsgBoxWindowId));
  }
  std::u16string PromptText() {
    auto* label =
        Prompt() ? dynamic_cast<ui::Label*>(Prompt()->FindControl(u"label_content")) : nullptr;
    return label ? label->GetText() : u"<no prompt>";
  }
  void Start() {
    guard_.Start(
        owner_->GetHWND(), [this] { ++asked_; }, [this] { ++cleared_; }, [this] { ++left_; });
    loop_.RunUntilIdle();
  }

  testing::SetupHome home_;
  nbase::ManualClock clock_;
  nbase::MessageLoop loop_;
  OwnerForm* owner_ = nullptr;
  pid_t program_ = -1;
  // Declared after home_, whose paths it needs when it is constructed. The texts are the title,
  // the words for a program that cannot be asked, and those for one still running.
  RunningProgramGuard guard_{home_.paths(), "https://www.zettrapad.example/help",
                             RunningProgramTexts{u"安装提示", u"无法通知", u"还在运行"}};
  int asked_ = 0;
  int cleared_ = 0;
  int left_ = 0;
};

TEST_F(RunningProgramGuardTest, APromptAfterTheThirdLookThenForceEndsOnlyTheProgram) {
  // Another process of this user that holds no lock.
  const pid_t bystander = fork();
  if (bystander == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(60));
    _exit(0);
  }
  Start();
  EXPECT_EQ(asked_, 1);
  Seconds(2);
  EXPECT_EQ(Prompt(), nullptr) << "two looks";
  Seconds(1);
  ASSERT_NE(Prompt(), nullptr) << "after the third look";
  EXPECT_EQ(PromptText(), u"还在运行");
  EXPECT_FALSE(owner_->IsWindowEnabled());

  dynamic_cast<ui::Button*>(Prompt()->FindControl(u"btn_yes"))->Activate();
  loop_.RunUntilIdle();
  int status = 0;
  ASSERT_EQ(waitpid(program_, &status, 0), program_);
  // The process id has been reaped and may be reused, so TearDown must not signal it.
  program_ = -1;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // With WNOHANG, 0 means the child exists and has not ended.
  EXPECT_EQ(waitpid(bystander, &status, WNOHANG), 0) << "the other process lives";
  kill(bystander, SIGKILL);
  waitpid(bystander, nullptr, 0);
  // Killing the program does not itself report success; the guard does so at its next look, a
  // second later.
  EXPECT_EQ(cleared_, 0);
  Seconds(1);
  EXPECT_EQ(cleared_, 1);
  EXPECT_EQ(left_, 0);
}

TEST_F(RunningProgramGuardTest, CancelOrEscapeLeavesWithNothingStarted) {
  // Both rounds share one guard and one program, so the second also shows that the guard can be
  // started again after being left.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "取消");
    left_ = 0;
    Start();
    Seconds(3);
    ASSERT_NE(Prompt(), nullptr);
    if (escape) {
      Prompt()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
      dynamic_cast<ui::Button*>(Prompt()->FindControl(u"btn_no"))->Activate();
    }
    loop_.RunUntilIdle();
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_EQ(left_, 1);
    EXPECT_EQ(cleared_, 0);
    EXPECT_EQ(FindRunningMainProgram(home_.paths()), program_) << "the program is left alone";
  }
}

TEST_F(RunningProgramGuardTest, AProgramThatCannotBeAskedIsPromptedAtOnce) {
  // Removes only the name. The child keeps its lock, so the guard still finds the program but has
  // no command block to ask it through, and the prompt comes without any second passing.
  shm_unlink(InstanceMappingName(home_.paths().data_home).c_str());
  Start();
  EXPECT_EQ(asked_, 0);
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(PromptText(), u"无法通知");
}

}  // namespace
}  // namespace zettrapad::setup
