// The heap bytes one thread holds above what it held when a meter started,
// and their peak, from the sanitizer's allocator as each block comes and
// goes: the same figure every run, unlike the resident size. Available only
// where the sanitizer runs (the test command's build).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*))
    __attribute__((weak));
size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace testing_util {

class AllocationMeter {
 public:
  static bool Available() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_install_malloc_and_free_hooks != nullptr &&
           __sanitizer_get_allocated_size != nullptr;
#else
    return false;
#endif
  }

  // Counts this thread's blocks from now until it goes (or Stop).
  AllocationMeter() {
    static const bool installed =
        Available() && __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
    (void)installed;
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

 private:
  static void OnMalloc(const volatile void*, size_t size) {
    if (!on_) return;
    held_ += static_cast<int64_t>(size);
    peak_ = std::max(peak_, held_);
    largest_ = std::max(largest_, static_cast<int64_t>(size));
  }
  static void OnFree(const volatile void* p) {
    if (on_ && p != nullptr) held_ -= static_cast<int64_t>(__sanitizer_get_allocated_size(p));
  }

  static inline thread_local bool on_ = false;
  static inline thread_local int64_t held_ = 0;
  static inline thread_local int64_t peak_ = 0;
  static inline thread_local int64_t largest_ = 0;
};

}  // namespace testing_util
