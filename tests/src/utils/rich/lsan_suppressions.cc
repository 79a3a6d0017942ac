// Font and toolkit libraries keep process-lifetime caches that LeakSanitizer
// reports at exit; they are not leaks of the kit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libpango\n"
         "leak:libharfbuzz\n"
         "leak:libglib\n"
         "leak:libgobject\n";
}
