#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "kit/base/callback.h"
#include "kit/base/thread.h"
#include "kit/base/thread_manager.h"

namespace nbase {
namespace {

class Owner : public SupportWeakCallback {
 public:
  explicit Owner(int* hits) : hits_(hits) {}
  void Hit(int amount) { *hits_ += amount; }
  int Twice(int v) { return 2 * v; }

 private:
  int* hits_;
};

// Destroyed where an optimising build cannot follow: inlined, the delete
// stood beside the guarded calls after it, and GCC warned of a use after
// free that the expired flag rules out.
[[gnu::noinline]] void Destroy(std::unique_ptr<Owner>* owner) { owner->reset(); }

TEST(WeakCallbackTest, RunsWhileTheOwnerLivesAndIsDroppedAfter) {
  int hits = 0;
  auto owner = std::make_unique<Owner>(&hits);
  auto cb = owner->ToWeakCallback([&](int n) { owner->Hit(n); });
  cb(2);
  EXPECT_EQ(hits, 2);
  auto bound = Bind(&Owner::Hit, owner.get(), 5);
  bound();
  EXPECT_EQ(hits, 7);
  auto twice = Bind(&Owner::Twice, owner.get());
  EXPECT_EQ(twice(4), 8);

  Destroy(&owner);
  cb(100);
  bound();
  EXPECT_EQ(hits, 7);
  EXPECT_EQ(twice(4), 0);  // dropped: value-initialised result
}

TEST(WeakCallbackTest, CancelDropsEarlierCallbacksOnly) {
  int hits = 0;
  Owner owner(&hits);
  auto before = Bind(&Owner::Hit, &owner, 1);
  owner.CancelWeakCallbacks();
  auto after = Bind(&Owner::Hit, &owner, 10);
  before();
  after();
  EXPECT_EQ(hits, 10);
}

TEST(WeakCallbackTest, QueuedClosureIsDroppedWhenOwnerDiesOnAnotherThread) {
  NumberedThread worker(31, "Worker");
  NumberedThread killer(32, "Killer");
  ASSERT_TRUE(worker.Start());
  ASSERT_TRUE(killer.Start());

  int hits = 0;
  auto* owner = new Owner(&hits);
  std::promise<void> gate, destroyed, ran;
  auto gate_future = gate.get_future().share();
  // Hold the worker so the weak closure stays queued while the owner dies elsewhere.
  PostTaskToThread(31, [gate_future] { gate_future.wait(); });
  PostTaskToThread(31, Bind(&Owner::Hit, owner, 1));
  PostTaskToThread(31, [&] { ran.set_value(); });
  PostTaskToThread(32, [&] {
    delete owner;
    destroyed.set_value();
  });
  destroyed.get_future().wait();
  gate.set_value();
  ran.get_future().wait();
  EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace nbase
