#pragma once

// PCRE2's 16-bit library, opened at the first match rather than at exec: the
// program does not link it, because its load cost every start part of the
// dynamic loader's time before `main` for patterns that most starts never
// match. When it cannot be opened (the reason is logged once), Get() is null
// and every pattern fails to compile, so matches nothing.
//
// Thread: any.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace zettrapad::libpcre2 {

struct Api {
  decltype(&::pcre2_compile_16) compile;
  decltype(&::pcre2_code_free_16) code_free;
  decltype(&::pcre2_get_error_message_16) get_error_message;
  decltype(&::pcre2_match_16) match;
  decltype(&::pcre2_match_data_create_from_pattern_16) match_data_create_from_pattern;
  decltype(&::pcre2_match_data_free_16) match_data_free;
};

// The opened library; null when it cannot be opened.
const Api* Get();
// Whether Get has opened it; nothing is loaded by asking.
bool IsLoaded();

}  // namespace zettrapad::libpcre2
