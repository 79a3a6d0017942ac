/*
 * Runs nbase::MessageLoop on a GlibMessagePump and checks that posted tasks and GLib sources share
 * the loop, that delayed tasks follow a manual clock and that another thread can end the loop.
 * Work is queued before Run, which holds the test's thread until something calls Quit. What the
 * callbacks recorded is checked after Run returns.
 */
#include "kit/backend/gtk/glib_message_pump.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "kit/base/thread_manager.h"
#include "kit/base/time.h"

namespace ui {
namespace {

TEST(GlibMessagePumpTest, PostedTasksAndGlibSourcesShareOneLoop) {
  nbase::MessageLoop loop(std::make_unique<GlibMessagePump>());
  std::vector<int> order;
  loop.PostTask([&] { order.push_back(1); });
  // A GLib idle source runs in the same loop as the posted tasks.
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* loop = static_cast<nbase::MessageLoop*>(data);
        // Quit is posted, not called, so it queues behind the 2 that the joined poster added
        // before Run.
        loop->PostTask([loop] { loop->Quit(); });
        return G_SOURCE_REMOVE;
      },
      &loop);
  std::thread poster([&] { loop.PostTask([&] { order.push_back(2); }); });
  poster.join();
  loop.Run();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(GlibMessagePumpTest, DelayedTasksWakeTheLoopWhenTheManualClockMoves) {
  nbase::ManualClock clock;
  nbase::SetClockForTesting(&clock);
  {
    nbase::MessageLoop loop(std::make_unique<GlibMessagePump>());
    bool ran = false;
    loop.PostDelayedTask(
        [&] {
          ran = true;
          nbase::ThreadManager::UnregisterThread();
          loop.Quit();
        },
        nbase::TimeDelta::FromSeconds(60));
    loop.PostTask([&] {
      // Registered loops are the ones a moving clock wakes.
      ASSERT_TRUE(nbase::ThreadManager::RegisterThread(57));
      // 61 s passes the 60 s delay, so the task falls due.
      std::thread mover([&] { clock.Advance(nbase::TimeDelta::FromSeconds(61)); });
      mover.join();
    });
    loop.Run();
    EXPECT_TRUE(ran);
  }
  // Reset once the loop is destroyed, while the local clock still exists.
  nbase::SetClockForTesting(nullptr);
}

TEST(GlibMessagePumpTest, QuitFromAnotherThreadEndsRun) {
  nbase::MessageLoop loop(std::make_unique<GlibMessagePump>());
  std::thread quitter;
  loop.PostTask([&] { quitter = std::thread([&] { loop.Quit(); }); });
  loop.Run();
  quitter.join();
  SUCCEED();
}

}  // namespace
}  // namespace ui
