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

#include <cstdint>
#include <cstring>

// The runtime has it; the compiler's headers do not declare it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));

// Fontconfig reaches the values of a pattern through offsets, not pointers, so
// each pattern alive at exit (pango's and cairo's font caches hold some) reads
// as a leak. Matching a leak to a rule above has LeakSanitizer symbolize its
// first frame, the allocator's, and that reads the symbols and line tables of
// every loaded library: a third of a processor-second at each exit of the
// program. So what fontconfig allocates itself is left out of the check when
// it is allocated, as the rule would leave it out at exit; an exit without any
// leak to match symbolizes nothing.
namespace {

uintptr_t g_fontconfig_begin = 0;
uintptr_t g_fontconfig_end = 0;

void IgnoreFontconfigAllocation(const volatile void* ptr, size_t) {
  void* object = const_cast<void*>(ptr);
  void* frames[2];
  int thread = 0;
  // Frame 0 is the allocator, frame 1 the code that called it.
  if (__asan_get_alloc_stack(object, frames, 2, &thread) < 2) return;
  const uintptr_t caller = reinterpret_cast<uintptr_t>(frames[1]);
  if (caller >= g_fontconfig_begin && caller < g_fontconfig_end) __lsan_ignore_object(object);
}

// The runtime takes a pair of hooks or none.
void IgnoreFree(const volatile void*) {}

int FindFontconfigCode(dl_phdr_info* info, size_t, void*) {
  if (!info->dlpi_name || !strstr(info->dlpi_name, "/libfontconfig.so")) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& header = info->dlpi_phdr[i];
    if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
    g_fontconfig_begin = info->dlpi_addr + header.p_vaddr;
    g_fontconfig_end = g_fontconfig_begin + header.p_memsz;
  }
  return 1;
}

// Programs that do not load fontconfig pay nothing at their allocations.
__attribute__((constructor)) void WatchFontconfigAllocations() {
  dl_iterate_phdr(FindFontconfigCode, nullptr);
  if (g_fontconfig_end > g_fontconfig_begin) {
    __sanitizer_install_malloc_and_free_hooks(IgnoreFontconfigAllocation, IgnoreFree);
  }
}

}  // namespace
#endif
