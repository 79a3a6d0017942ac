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
