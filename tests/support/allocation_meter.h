// The most heap a piece of code holds at once above what was held before it,
// counted by the address sanitizer's allocation hooks: deterministic, unlike
// the resident size. Without the sanitizer there is no meter.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The sanitizer's own (GCC ships no header for them); null without it.
extern "C" {
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));
__attribute__((weak)) size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace testing_util {

// One meter at a time; the hooks stay installed for the process and count
// only while a meter runs.
class AllocationMeter {
 public:
  static bool Available() { return &__sanitizer_install_malloc_and_free_hooks != nullptr; }

  // The peak bytes above the start that |run| allocates, every thread's.
  template <typename Run>
  static uint64_t PeakAbove(Run&& run) {
    if (!Install()) return 0;
    Held().store(0);
    Peak().store(0);
    Counting().store(true);
    run();
    Counting().store(false);
    return static_cast<uint64_t>(std::max<int64_t>(Peak().load(), 0));
  }

 private:
  // Once for the process, not once for each kind of |run|: every installed
  // pair of hooks runs on each allocation.
  static bool Install() {
    static const bool installed =
        Available() && __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    return installed;
  }
  static std::atomic<int64_t>& Held() {
    static std::atomic<int64_t> held{0};
    return held;
  }
  static std::atomic<int64_t>& Peak() {
    static std::atomic<int64_t> peak{0};
    return peak;
  }
  static std::atomic<bool>& Counting() {
    static std::atomic<bool> counting{false};
    return counting;
  }
  static void OnMalloc(const volatile void*, size_t size) {
    if (!Counting().load(std::memory_order_relaxed)) return;
    const int64_t now = Held().fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    int64_t peak = Peak().load();
    while (now > peak && !Peak().compare_exchange_weak(peak, now)) {
    }
  }
  static void OnFree(const volatile void* p) {
    if (!Counting().load(std::memory_order_relaxed) || !p) return;
    Held().fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)));
  }
};

}  // namespace testing_util
