// Heap bytes held above a start and their peak, counted by the address
// sanitizer's allocation hooks as each block comes and goes: the same figure
// every run, unlike the resident size. Available only where the sanitizer runs
// (the test command's build). Two forms share one pair of hooks: a meter of one
// thread while it lives, and the peak of every thread over one piece of code.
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

class AllocationMeter {
 public:
  static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
    return &__sanitizer_install_malloc_and_free_hooks != nullptr &&
           &__sanitizer_get_allocated_size != nullptr;
#else
    return false;
#endif
  }

  // Counts this thread's blocks from now until it goes (or Stop).
  AllocationMeter() {
    Install();
    held_ = 0;
    peak_ = 0;
    largest_ = 0;
    on_ = true;
  }
  ~AllocationMeter() { on_ = false; }
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  void Stop() { on_ = false; }
  // The most this thread held at once above where it started.
  int64_t peak_bytes() const { return peak_; }
  // The largest block it asked for.
  int64_t largest_block_bytes() const { return largest_; }

  // The peak bytes above the start that |run| allocates, every thread's; one
  // such count at a time.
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
  // Once for the process: every installed pair of hooks runs on each
  // allocation, so a second pair would count each block twice.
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
    const int64_t bytes = static_cast<int64_t>(size);
    if (on_) {
      held_ += bytes;
      peak_ = std::max(peak_, held_);
      largest_ = std::max(largest_, bytes);
    }
    if (!Counting().load(std::memory_order_relaxed)) return;
    const int64_t now = Held().fetch_add(bytes) + bytes;
    int64_t peak = Peak().load();
    while (now > peak && !Peak().compare_exchange_weak(peak, now)) {
    }
  }
  static void OnFree(const volatile void* p) {
    if (!p) return;
    const bool counting = Counting().load(std::memory_order_relaxed);
    if (!on_ && !counting) return;
    const int64_t bytes = static_cast<int64_t>(__sanitizer_get_allocated_size(p));
    if (on_) held_ -= bytes;
    if (counting) Held().fetch_sub(bytes);
  }

  static inline thread_local bool on_ = false;
  static inline thread_local int64_t held_ = 0;
  static inline thread_local int64_t peak_ = 0;
  static inline thread_local int64_t largest_ = 0;
};

}  // namespace testing_util
