// GTK, GDK, GLib, X11 and the font and image libraries keep process-lifetime
// caches that LeakSanitizer reports at exit; they are not leaks of the program.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libpango\n"
         "leak:libharfbuzz\n"
         "leak:libglib\n"
         "leak:libgobject\n"
         "leak:libgio\n"
         "leak:libgtk-3\n"
         "leak:libgdk-3\n"
         "leak:libgdk_pixbuf\n"
         "leak:libX11\n"
         "leak:libcairo\n"
         "leak:libatk\n"
         "leak:libatk-bridge\n"
         "leak:libdbus\n";
}

#if defined(__SANITIZE_ADDRESS__)
#include <link.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <atomic>
#include <cstdint>
#include <cstring>

// The runtime has it; the compiler's headers do not declare it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*));

// Matching a leak to a rule above has LeakSanitizer symbolize its first frame,
// the allocator's, and that reads the symbols and line tables of every loaded
// library: a third of a processor-second at each exit of the program. Two
// libraries leave such leaks at every exit, so what they allocate is left out
// of the check when it is allocated, as their rules would leave it out at
// exit, and an exit without any leak of theirs symbolizes nothing:
// - fontconfig reaches the values of a pattern through offsets, not pointers,
//   so each pattern alive at exit (pango's and cairo's font caches) reads as
//   leaked: all it allocates itself;
// - GLib leaks its first table of quarks on purpose once a process has made
//   more than 2048 of them (it drops the old table where readers may still
//   look): what it allocates while the libraries start, before the program's
//   own constructors.
namespace {

struct CodeRange {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  bool Has(uintptr_t pc) const { return pc >= begin && pc < end; }
};

CodeRange g_fontconfig;
CodeRange g_glib;
std::atomic<bool> g_libraries_starting{true};

void IgnoreLibraryCaches(const volatile void* ptr, size_t) {
  void* object = const_cast<void*>(ptr);
  void* frames[2];
  int thread = 0;
  // Frame 0 is the allocator, frame 1 the code that called it.
  if (__asan_get_alloc_stack(object, frames, 2, &thread) < 2) return;
  const uintptr_t caller = reinterpret_cast<uintptr_t>(frames[1]);
  if (g_fontconfig.Has(caller) ||
      (g_glib.Has(caller) && g_libraries_starting.load(std::memory_order_relaxed))) {
    __lsan_ignore_object(object);
  }
}

// The runtime takes a pair of hooks or none.
void IgnoreFree(const volatile void*) {}

int FindLibraryCode(dl_phdr_info* info, size_t, void*) {
  CodeRange* range = nullptr;
  if (!info->dlpi_name) return 0;
  if (strstr(info->dlpi_name, "/libfontconfig.so")) range = &g_fontconfig;
  if (strstr(info->dlpi_name, "/libglib-2.0.so")) range = &g_glib;
  if (!range) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
    range->begin = info->dlpi_addr + header.p_vaddr;
    range->end = range->begin + header.p_memsz;
  }
  return 0;
}

// Runs before any library's constructor (GLib's makes its quark table); a
// program that loads neither library pays nothing at its allocations.
void WatchLibraryAllocations(int, char**, char**) {
  dl_iterate_phdr(FindLibraryCode, nullptr);
  if (g_fontconfig.end || g_glib.end) {
    __sanitizer_install_malloc_and_free_hooks(IgnoreLibraryCaches, IgnoreFree);
  }
}
__attribute__((section(".preinit_array"),
               used)) void (*const g_watch_library_allocations)(int, char**,
                                                                char**) = WatchLibraryAllocations;

// The libraries have started once the program's constructors run.
__attribute__((constructor)) void LibrariesStarted() { g_libraries_starting.store(false); }

}  // namespace
#endif
