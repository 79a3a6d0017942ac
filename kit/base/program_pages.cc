#include "kit/base/program_pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace nbase {
namespace {

struct Search {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  bool inside = false;
};

// The program and every library loaded: the skin is a library's in a build of
// shared libraries.
int InReadOnlySegment(dl_phdr_info* info, size_t, void* data) {
  Search* search = static_cast<Search*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W)) continue;
    // Only what the file holds: a segment's tail past its file size is zeroed
    // anonymous memory.
    const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
    const uintptr_t end = begin + segment.p_filesz;
    if (search->begin >= begin && search->end <= end) search->inside = true;
  }
  return search->inside ? 1 : 0;
}

}  // namespace

bool ReleaseProgramPages(std::string_view bytes) {
  if (bytes.empty()) return false;
  Search search;
  search.begin = reinterpret_cast<uintptr_t>(bytes.data());
  search.end = search.begin + bytes.size();
  dl_iterate_phdr(InReadOnlySegment, &search);
  if (!search.inside) return false;
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (search.begin + page - 1) & ~(page - 1);
  const uintptr_t last = search.end & ~(page - 1);
  if (first >= last) return true;
  return madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0;
}

}  // namespace nbase
