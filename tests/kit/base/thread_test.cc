/*
 * Starts real threads and checks how tasks posted to a number reach the loop registered under it.
 * A thread registers its number as it starts and gives it up as it ends; posting looks the number
 * up and answers false when nobody holds it. The registry, the log observer, the thread starter
 * and the clock are shared by the whole process, so tests use numbers of their own and take out
 * the hooks they install. Results are read after a flush, a join or a future, which also makes the
 * other thread's writes visible.
 */
#include "kit/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/thread_manager.h"

namespace nbase {
namespace {

// Waits, without sleeping, until every task posted to |number| so far has run.
void Flush(int number) {
  // The marker goes in behind the tasks already queued, so its run proves that they are done. A
  // delayed task that is not yet due is not waited for. Calling this on the target thread itself
  // would block for good, as the marker could never run.
  std::promise<void> done;
  ASSERT_TRUE(PostTaskToThread(number, [&] { done.set_value(); }));
  done.get_future().wait();
}

// Notes its start and end in the caller's list, which has no lock: the test must not touch the
// list while the thread may be writing to it.
class RecordingThread : public FrameworkThread {
 public:
  RecordingThread(std::vector<std::string>* events, int number)
      : FrameworkThread("Recording"), events_(events), number_(number) {}
  // Stopped here and not left to the base class, because by the time a base destructor runs, the
  // Cleanup override and the members it uses are gone.
  ~RecordingThread() override { Stop(); }

 protected:
  void Init() override {
    // Registration applies to the calling thread, so it has to be made here, on the thread that
    // runs the loop.
    ThreadManager::RegisterThread(number_);
    events_->push_back("init");
  }
  void Cleanup() override {
    events_->push_back("cleanup");
    ThreadManager::UnregisterThread();
  }

 private:
  std::vector<std::string>* events_;
  int number_;
};

TEST(ThreadTest, TasksOfOneThreadRunInPostingOrder) {
  NumberedThread worker(21, "Worker");
  ASSERT_TRUE(worker.Start());
  std::vector<int> order;
  // The list needs no lock: only the worker appends, and this thread reads it after the flush.
  for (int i = 0; i < 1000; ++i) PostTaskToThread(21, [&order, i] { order.push_back(i); });
  Flush(21);
  ASSERT_EQ(order.size(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(order[i], i);
}

TEST(ThreadTest, TasksFromManyPostersKeepEachPostersOrder) {
  NumberedThread worker(22, "Worker");
  ASSERT_TRUE(worker.Start());
  std::vector<std::pair<int, int>> seen;
  std::vector<std::thread> posters;
  for (int p = 0; p < 4; ++p) {
    posters.emplace_back([&seen, p] {
      for (int i = 0; i < 200; ++i) PostTaskToThread(22, [&seen, p, i] { seen.push_back({p, i}); });
    });
  }
  // All posters must be finished before the flush, or its marker could overtake tasks still to be
  // posted.
  for (auto& t : posters) t.join();
  Flush(22);
  // Starting at -1 makes 0 the first number expected from each poster. Tasks of different posters
  // may mix freely; a gap or a swap within one poster's run fails.
  std::vector<int> last(4, -1);
  for (auto [p, i] : seen) {
    EXPECT_EQ(i, last[p] + 1);
    last[p] = i;
  }
  EXPECT_EQ(seen.size(), 800u);
}

TEST(ThreadTest, PostingToAnUnregisteredNumberReachesNothingAndIsLogged) {
  std::vector<std::string> lines;
  std::mutex m;
  Log::SetObserverForTesting([&](const std::string& line) {
    std::lock_guard lock(m);
    lines.push_back(line);
  });
  bool ran = false;
  EXPECT_FALSE(PostTaskToThread(3, [&] { ran = true; }));
  EXPECT_FALSE(PostDelayedTaskToThread(
      7, [&] { ran = true; }, TimeDelta::FromMilliseconds(1)));
  // The observer refers to the local list and mutex, so it must be gone before they are.
  Log::SetObserverForTesting(nullptr);
  EXPECT_FALSE(ran);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("LV_WAR"), std::string::npos);
  EXPECT_NE(lines[0].find("3"), std::string::npos);
}

// Asked outside the registry's lock: the thread it starts registers under it.
TEST(ThreadTest, APostToANumberNobodyHoldsReachesTheThreadTheStarterStarts) {
  std::unique_ptr<NumberedThread> started;
  std::vector<int> asked;
  // Returning false means that no thread was started, and the post then fails; for 24 the pending
  // post goes through to the new thread.
  ThreadManager::SetStarter([&](int number) {
    asked.push_back(number);
    if (number != 24) return false;
    started = std::make_unique<NumberedThread>(24, "Started");
    return started->Start();
  });
  std::promise<int> ran_on;
  EXPECT_TRUE(PostTaskToThread(24, [&] { ran_on.set_value(ThreadManager::QueryThreadId()); }));
  EXPECT_EQ(ran_on.get_future().get(), 24);
  Flush(24);
  // Number 24 is registered by now, so the starter is not asked again.
  EXPECT_NE(ThreadManager::GetOrStartLoop(24), nullptr);
  EXPECT_FALSE(PostTaskToThread(25, [] {})) << "a number the starter starts no thread for";
  EXPECT_EQ(ThreadManager::GetOrStartLoop(25), nullptr);
  // The starter holds references to locals of this test and must not outlive them.
  ThreadManager::SetStarter(nullptr);
  EXPECT_FALSE(PostTaskToThread(26, [] {}));
  // 24 was asked for once. 25 appears twice, for the post and for GetOrStartLoop, so a refusal is
  // not remembered. 26 came after the starter was removed.
  EXPECT_EQ(asked, (std::vector<int>{24, 25, 25}));
  started.reset();
}

TEST(ThreadTest, NegativeNumberRegistersNothing) {
  NumberedThread worker(-1, "Unnumbered");
  ASSERT_TRUE(worker.Start());
  EXPECT_EQ(ThreadManager::GetLoop(-1), nullptr);
}

TEST(ThreadTest, NumberIsFreeAgainAfterStop) {
  {
    // Going out of scope is enough to free the number; no explicit Stop is needed.
    NumberedThread worker(23, "Worker");
    ASSERT_TRUE(worker.Start());
    EXPECT_NE(ThreadManager::GetLoop(23), nullptr);
  }
  EXPECT_EQ(ThreadManager::GetLoop(23), nullptr);
}

// A test's loop registered over the test program's own on the same thread.
// On a thread of its own: the test program's main thread holds the UI number.
TEST(ThreadTest, ANewerLoopOfTheSameThreadTakesTheTasksWhileItIsRegistered) {
  std::thread([] {
    constexpr int kNumber = 26;
    std::vector<std::string> ran;
    auto post = [&](const char* what) {
      return PostTaskToThread(kNumber, [&ran, what] { ran.push_back(what); });
    };
    MessageLoop outer;
    outer.BindToCurrentThread();
    ASSERT_TRUE(ThreadManager::RegisterThread(kNumber));
    {
      MessageLoop inner;
      inner.BindToCurrentThread();
      ASSERT_TRUE(ThreadManager::RegisterThread(kNumber));
      EXPECT_EQ(ThreadManager::GetLoop(kNumber), &inner);
      ASSERT_TRUE(post("inner"));
      inner.RunUntilIdle();
      // Must come before the inner loop is destroyed, or the number would still lead to a dead
      // loop.
      ThreadManager::UnregisterThread();
    }
    // The outer loop is back without registering again: the newer registration covered the older
    // one and did not replace it.
    EXPECT_EQ(ThreadManager::GetLoop(kNumber), &outer);
    EXPECT_EQ(ThreadManager::QueryThreadId(), kNumber);
    ASSERT_TRUE(post("outer"));
    outer.RunUntilIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"inner", "outer"}));
    ThreadManager::UnregisterThread();
    EXPECT_EQ(ThreadManager::GetLoop(kNumber), nullptr);
    EXPECT_EQ(ThreadManager::QueryThreadId(), -1);
  }).join();
}

// A test standing in for another thread on a thread that already has a number.
TEST(ThreadTest, AnotherNumberIsTheThreadsNumberUntilItsRegistrationEnds) {
  std::thread([] {
    constexpr int kFirst = 27;
    constexpr int kSecond = 28;
    MessageLoop loop;
    loop.BindToCurrentThread();
    ASSERT_TRUE(ThreadManager::RegisterThread(kFirst));
    ASSERT_TRUE(ThreadManager::RegisterThread(kSecond));
    EXPECT_EQ(ThreadManager::QueryThreadId(), kSecond);
    EXPECT_EQ(ThreadManager::GetLoop(kFirst), &loop);
    EXPECT_EQ(ThreadManager::GetLoop(kSecond), &loop);
    // Takes no number and ends the thread's newest registration, so the two go in reverse order:
    // 28 first, then 27, after which the thread's number is -1.
    ThreadManager::UnregisterThread();
    EXPECT_EQ(ThreadManager::QueryThreadId(), kFirst);
    EXPECT_EQ(ThreadManager::GetLoop(kFirst), &loop);
    EXPECT_EQ(ThreadManager::GetLoop(kSecond), nullptr);
    ThreadManager::UnregisterThread();
    EXPECT_EQ(ThreadManager::QueryThreadId(), -1);
    EXPECT_EQ(ThreadManager::GetLoop(kFirst), nullptr);
  }).join();
}

TEST(ThreadTest, QuitEndsTheLoopAndRunsCleanup) {
  std::vector<std::string> events;
  RecordingThread thread(&events, 24);
  ASSERT_TRUE(thread.Start());
  PostTaskToThread(24, [&] { events.push_back("task"); });
  Flush(24);
  // Cleanup has run by the time this returns, so the list is complete and can be read here. The
  // destructor calls Stop a second time, which must therefore do no harm.
  thread.Stop();
  EXPECT_EQ(events, (std::vector<std::string>{"init", "task", "cleanup"}));
  EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, UiLoopOnCurrentThreadEndsOnQuitRequest) {
  std::vector<std::string> events;
  RecordingThread ui(&events, 0);
  PostTaskToThread(0, [] {});  // nobody yet: dropped
  // A second thread is needed because running the loop blocks this one. It polls until Init has
  // registered number 0, since an earlier post would be dropped.
  std::thread quitter([&] {
    while (!ThreadManager::GetLoop(0)) std::this_thread::yield();
    PostTaskToThread(0, [&] {
      events.push_back("task");
      MessageLoop::current()->Quit();
    });
  });
  ui.RunOnCurrentThreadWithLoop();
  quitter.join();
  EXPECT_EQ(events, (std::vector<std::string>{"init", "task", "cleanup"}));
  EXPECT_EQ(ThreadManager::GetLoop(0), nullptr);
}

TEST(ThreadTest, DelayedTaskOnAWorkerFiresWhenTheManualClockMoves) {
  ManualClock clock;
  // Installed before the worker starts and removed after it has stopped, so the worker never runs
  // while the clock is being swapped.
  SetClockForTesting(&clock);
  NumberedThread worker(25, "Worker");
  ASSERT_TRUE(worker.Start());
  std::promise<void> fired;
  std::atomic<bool> done{false};
  PostDelayedTaskToThread(
      25,
      [&] {
        done = true;
        fired.set_value();
      },
      TimeDelta::FromSeconds(3600));
  // Shows that the worker has been through its queue and left the delayed task alone, so the check
  // below does not pass merely by being early.
  Flush(25);
  EXPECT_FALSE(done);
  // Moving the clock has to wake a worker that may be asleep waiting for the due time; otherwise
  // the wait below would never end.
  clock.Advance(TimeDelta::FromSeconds(3600));
  fired.get_future().wait();
  EXPECT_TRUE(done);
  worker.Stop();
  SetClockForTesting(nullptr);
}

}  // namespace
}  // namespace nbase
