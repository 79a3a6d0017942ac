// Large blocks that a program frees and asks for again and again (a list of a
// hundred thousand rows read anew at each change) kept in the heap.
//
// glibc serves a block above its mmap threshold with a mapping of its own and
// gives it back at its free; the threshold follows the blocks freed, but never
// past 32 MiB, so a larger block costs its every page's fault and zeroing at
// each use (a note list of 100,000 entries, 40 MB: 1.1 us a note of its 3).
// KeepBlocksInHeap(bytes) raises the threshold to twice |bytes| (at most
// 256 MiB) and the heap's trim threshold to twice that, once a block of that
// size is due; smaller uses leave glibc's own rule alone.
//
// Thread: any; the allocator takes its own lock.
#pragma once

#include <cstddef>

namespace nbase {

void KeepBlocksInHeap(size_t bytes);

}  // namespace nbase
