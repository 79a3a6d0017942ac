/*
 * Keeps a process-wide high-water mark of the threshold asked for, and calls mallopt only for a
 * request that raises it.
 */
#include "kit/base/large_blocks.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

namespace nbase {
namespace {

// glibc's own ceiling for the threshold it moves.
constexpr size_t kGlibcCeiling = size_t{32} << 20;
constexpr size_t kMostKept = size_t{256} << 20;

std::atomic<size_t> g_threshold{0};

}  // namespace

void KeepBlocksInHeap(size_t bytes) {
  if (bytes < kGlibcCeiling / 2) return;
  // Compared by halves so the doubling cannot overflow: 40 MiB gives 80, 200 MiB gives the 256 MiB
  // cap.
  const size_t wanted = bytes > kMostKept / 2 ? kMostKept : bytes * 2;
  size_t now = g_threshold.load();
  while (now < wanted && !g_threshold.compare_exchange_weak(now, wanted)) {
  }
  if (now >= wanted) return;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(wanted));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(wanted * 2));
}

}  // namespace nbase
