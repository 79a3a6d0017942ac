// MainThread in this process: thread 0 is the test's thread, its workers are
// real threads, and the business layer's quit ends the loop.
#include "src/app/main_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kit/backend/headless/headless_backend.h"
#include "kit/base/log.h"
#include "kit/base/thread_manager.h"
#include "kit/base/time.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/module/decision/decision_manager.h"
#include "src/runtime/app_info.h"
#include "src/runtime/cross_day_manager.h"
#include "src/runtime/runtime.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

// Lies above the highest worker number, 16, so that a thread registered under an unexpected number
// just past it is seen as well.
constexpr int kHighestNumber = 20;

// Asks the thread itself: the task reads its own name and the caller blocks until it has, which is
// why the local promise can be captured by reference. |number| must have a running loop other than
// the caller's, or the wait never ends.
std::string ThreadNameOf(int number) {
  std::promise<std::string> name;
  auto future = name.get_future();
  nbase::PostTaskToThread(number, [&name] {
    char buffer[32] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof(buffer));
    name.set_value(buffer);
  });
  return future.get();
}

// Gives MainThread what it needs from the process: paths under a temporary root, a headless UI
// backend and an observer that collects log lines. Workers log too, so lines_ is touched only
// under mutex_.
class MainThreadTest : public ::testing::Test {
 protected:
  MainThreadTest() {
    root_ = (fs::temp_directory_path() / ("zp_main_thread_" + std::to_string(getpid()))).string();
    fs::create_directories(root_);
    SetAppInfo(MakeAppInfo(root_ + "/program/", root_ + "/"));
    ui::Backend::Install(std::make_unique<ui::HeadlessBackend>());
    nbase::Log::SetObserverForTesting([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  ~MainThreadTest() override {
    // The observer captures this, so it goes before the members it writes to.
    nbase::Log::SetObserverForTesting(nullptr);
    ui::Backend::Install(nullptr);
    SetAppInfo(AppInfo{});
    fs::remove_all(root_);
  }

  // Runs MainThread on this thread; |on_loop| runs as the loop's first task.
  void RunMainThread(std::function<void()> on_loop) {
    // Thread 0 is registered by Init, before anything can be posted to it.
    std::thread poster([&] {
      ASSERT_TRUE(WaitFor([] { return nbase::ThreadManager::GetLoop(0) != nullptr; }));
      nbase::PostTaskToThread(0, on_loop);
    });
    InstanceMapping mapping;
    mapping.Create(InstanceMappingName(root_ + "/"));
    MainThread main_thread(&mapping);
    // Returns only when the loop ends, so |on_loop| has to lead to DecisionManager's Quit.
    main_thread.RunOnCurrentThreadWithLoop();
    // The poster reads |on_loop| of this frame, so it is joined before the frame goes.
    poster.join();
  }

  // The messages of the LV_APP lines from |first| on.
  std::vector<std::string> LinesFrom(const std::string& first) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> tail;
    for (const std::string& line : lines_) {
      // The main thread's own steps; the windows and the core log lines of their own.
      if (line.find(" main_thread.cc:") == std::string::npos) continue;
      if (line.find(" LV_APP ") == std::string::npos) continue;
      // A non-empty tail doubles as the mark that |first| was found: from then on lines pass
      // without the search.
      if (!tail.empty() || line.find(first) != std::string::npos) {
        // Keeps what follows the last space, which is the whole message only while the messages
        // hold no spaces themselves.
        tail.push_back(line.substr(line.rfind(' ') + 1));
      }
    }
    return tail;
  }

  std::string root_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST_F(MainThreadTest, RegistersTheFourteenWorkersAndTakesAllDownOnQuit) {
  std::set<int> registered;
  std::vector<std::string> names;
  // These flags start at the value the test must not end with, so a step that never ran fails the
  // checks below.
  bool posted_to_3 = true;
  bool posted_to_7 = true;
  bool session_started = false;
  bool menu_made = false;
  nbase::WeakFlag menu_alive;
  // Start-up runs its chain first: the session is up once the guest is open.
  std::function<void()> when_up = [&] {
    if (!DecisionManager::GetInstance().IsSessionStarted()) {
      // Posts itself again instead of waiting here, since this runs on thread 0 and would hold up
      // its loop. The capture by reference holds because when_up outlives RunMainThread.
      nbase::PostDelayedTaskToThread(0, when_up, nbase::TimeDelta::FromMilliseconds(10));
      return;
    }
    for (int n = 0; n <= kHighestNumber; ++n) {
      if (nbase::ThreadManager::GetLoop(n)) registered.insert(n);
    }
    for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
      names.push_back(ThreadNameOf(spec.number));
    }
    posted_to_3 = nbase::PostTaskToThread(3, [] {});
    posted_to_7 = nbase::PostTaskToThread(7, [] {});
    session_started = DecisionManager::GetInstance().IsSessionStarted();
    // A menu no window owns (the tray's) still open at the end goes too.
    auto* menu = new ui::CMenuWnd;
    menu_made = menu->Init(u"menu/tray/vqx_tray_menu.xml", {10, 10});
    if (menu_made) menu->Show();
    // The flag is kept rather than the pointer, as the menu should be gone by the time it is
    // looked at.
    menu_alive = menu->GetWeakFlag();
    DecisionManager::GetInstance().Quit();
  };
  RunMainThread([&] { when_up(); });

  // Thread 0 and the fourteen workers; 3 and 7 are gaps, and posting to them is refused.
  EXPECT_EQ(registered, (std::set<int>{0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  const std::vector<std::pair<int, std::string>> table = {{2, "Global Misc Thread"},
                                                          {1, "Database Thread"},
                                                          {4, "Service Thread"},
                                                          {5, "Sync Thread"},
                                                          {6, "Team Or Privacy Operation Thread"},
                                                          {8, "Thumbnail Thread"},
                                                          {9, "Upload Image Thread"},
                                                          {10, "Download Image Thread"},
                                                          {11, "Import Export Thread"},
                                                          {12, "Play Remind Sound Thread"},
                                                          {13, "Play Todo Item Sound Thread"},
                                                          {14, "Remind Calculate1 Thread"},
                                                          {15, "Remind Calculate2 Thread"},
                                                          {16, "Remind Calculate3 Thread"}};
  ASSERT_EQ(WorkerThreads::Table().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(WorkerThreads::Table()[i].number, table[i].first);
    EXPECT_EQ(WorkerThreads::Table()[i].name, table[i].second);
    // Linux holds 15 characters of a thread name and a terminator: "Team Or Privacy Operation
    // Thread" becomes "Team Or Privacy", and the three Remind Calculate threads share "Remind
    // Calculat".
    EXPECT_EQ(names[i], table[i].second.substr(0, 15)) << "the thread itself carries the name";
  }
  EXPECT_FALSE(posted_to_3);
  EXPECT_FALSE(posted_to_7);
  EXPECT_TRUE(session_started);
  EXPECT_TRUE(menu_made);
  EXPECT_TRUE(menu_alive.expired()) << "the open menu was left at the end";

  for (int n = 0; n <= kHighestNumber; ++n) {
    EXPECT_EQ(nbase::ThreadManager::GetLoop(n), nullptr) << n;
  }
  EXPECT_EQ(CrossDayManager::GetInstance().GetState(), u"stop");
  EXPECT_FALSE(DecisionManager::GetInstance().IsSessionStarted());
  EXPECT_TRUE(Runtime::GetInstance().IsGuest());
  // The whole list is compared, so order counts and an extra step fails. The mapping closes before
  // the modules do, and the UI resources are released after the push module but before the
  // network.
  EXPECT_EQ(LinesFrom("启动内存文件映射"),
            (std::vector<std::string>{"启动内存文件映射", "初始化网络模块", "初始化阿里云模块",
                                      "初始化图片模块", "初始化推送模块", "主逻辑开始",
                                      "关闭内存文件映射", "关闭推送模块", "释放UI资源",
                                      "关闭网络模块", "关闭阿里云模块", "关闭图片模块"}));
}

TEST_F(MainThreadTest, ATaskThatThrowsFailsAloneOnEveryWorker) {
  WorkerThreads workers;
  workers.Start();
  for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
    SCOPED_TRACE(spec.name);
    nbase::PostTaskToThread(spec.number, [] { throw std::runtime_error("hostile input"); });
    // An int is no std::exception, so the worker has to catch more than that type. It carries no
    // text, and the log check below looks only for the first failure.
    nbase::PostTaskToThread(spec.number, [] { throw 7; });
    std::promise<void> after;
    nbase::PostTaskToThread(spec.number, [&after] { after.set_value(); });
    // The time limit turns a dead worker into a failure instead of a hang.
    EXPECT_EQ(after.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the worker goes on with its next task";
  }
  workers.Stop();
  std::lock_guard lock(mutex_);
  size_t named = 0;
  for (const WorkerThreadSpec& spec : WorkerThreads::Table()) {
    const std::string thread = std::string(spec.name).substr(0, 15);
    for (const std::string& line : lines_) {
      // One of the texts sought is this test's own name, which gtest puts in the class the task
      // was posted from; renaming the test means changing it here too.
      if (line.find("LV_ERR") != std::string::npos && line.find(thread) != std::string::npos &&
          line.find("ATaskThatThrowsFailsAloneOnEveryWorker") != std::string::npos &&
          line.find("hostile input") != std::string::npos) {
        ++named;
        break;
      }
    }
  }
  EXPECT_EQ(named, WorkerThreads::Table().size()) << "each failure is logged with its names";
}

}  // namespace
}  // namespace zettrapad
