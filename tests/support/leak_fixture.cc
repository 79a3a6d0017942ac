// Leaks on purpose, beside what the desktop libraries keep for the whole
// process: a matched font alive at exit, as pango's font caches hold, and
// more quarks than GLib's first table holds, as a signed-in program makes.
// The leak check must report this leak with its file and line, and neither
// report the libraries' memory nor have to match a rule of the suppressions
// to leave it out (that match is what costs an exit most).
#include <fontconfig/fontconfig.h>
#include <glib.h>

#include <cstdlib>
#include <string>

namespace {

FcPattern* g_font = nullptr;
void* volatile g_lost = nullptr;

__attribute__((noinline)) void LeakOnPurpose() {
  g_lost = malloc(24);
  g_lost = nullptr;
}

}  // namespace

int main() {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("Sans:bold"));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  g_font = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  for (int i = 0; i < 3000; ++i)
    g_quark_from_string(("zp-leak-fixture-" + std::to_string(i)).c_str());
  LeakOnPurpose();
  return g_font ? 0 : 1;
}
