// Patterns matched against UTF-16 text with PCRE2's 16-bit library. Its matcher
// keeps its backtracking state on the heap, so a long text costs time and
// memory in proportion to its length, never stack depth.
//
// Patterns use PCRE2 syntax and are compiled without UTF mode: every UTF-16
// code unit is one character, so any text, also one with lone surrogates, is
// matched. `$` matches only at the very end. Thread: a compiled pattern is
// immutable and may be matched from any thread at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zettrapad {

class RegexPattern {
 public:
  // A pattern that does not compile (a program fault) is logged at its first
  // use and matches nothing; it is compiled then, not here.
  explicit RegexPattern(std::u16string_view pattern);
  ~RegexPattern();
  RegexPattern(RegexPattern&&) noexcept;
  RegexPattern& operator=(RegexPattern&&) noexcept;

  // Compiles it when no match has yet.
  bool IsValid() const;

 private:
  friend bool RegexFullMatch(const RegexPattern& pattern, std::u16string_view text);
  struct Code;
  std::unique_ptr<Code> code_;
};

// True when |pattern| matches the whole of |text|. A match that runs into the
// library's limits (a pathological pattern) is logged and answers false.
bool RegexFullMatch(const RegexPattern& pattern, std::u16string_view text);

}  // namespace zettrapad
