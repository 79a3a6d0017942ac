#include "src/core/pcre2_library.h"

#include "kit/base/shared_library.h"

namespace zettrapad::libpcre2 {
namespace {

nbase::OnceLoaded<Api> g_library;

const Api* Open() {
  static Api api;
  nbase::SymbolBinder bind("libpcre2-16.so.0");
  bind("pcre2_compile_16", &api.compile)("pcre2_code_free_16", &api.code_free)(
      "pcre2_get_error_message_16", &api.get_error_message)("pcre2_match_16", &api.match)(
      "pcre2_match_data_create_from_pattern_16", &api.match_data_create_from_pattern)(
      "pcre2_match_data_free_16", &api.match_data_free);
  return bind.Bound() ? &api : nullptr;
}

}  // namespace

const Api* Get() { return g_library.Get(&Open); }

bool IsLoaded() { return g_library.IfLoaded() != nullptr; }

}  // namespace zettrapad::libpcre2
