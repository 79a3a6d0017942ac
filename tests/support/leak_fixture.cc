// Leaks on purpose, beside a matched font that stays alive as the desktop
// libraries' font caches do: the leak check must report this leak with its
// file and line, and neither report the font nor have to match a rule of
// the suppressions to leave it out (that match is what costs an exit most).
#include <fontconfig/fontconfig.h>

#include <cstdlib>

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
  LeakOnPurpose();
  return g_font ? 0 : 1;
}
