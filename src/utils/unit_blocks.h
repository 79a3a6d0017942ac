// Tests of a block of UTF-16 units at once, for the scans that pass long runs
// of plain text (JSON text, content strings, their line breaks). The compiler
// keeps the plain loops scalar inside those scans, so the blocks are tested by
// hand where SSE2 is there. Reading a block needs kUnitBlock readable units.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>

namespace zettrapad {

inline constexpr size_t kUnitBlock = 16;

// Whether the block holds |first| or |second|, or with |kControls| a unit
// below 0x20.
template <bool kControls>
inline bool BlockHas(const char16_t* at, char16_t first, char16_t second) {
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi16(static_cast<short>(first));
  const __m128i b = _mm_set1_epi16(static_cast<short>(second));
  __m128i hits = _mm_setzero_si128();
  for (size_t i = 0; i < kUnitBlock; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    if constexpr (kControls) {
      // A unit below 0x20 is one that 0x1F saturates to zero.
      hits = _mm_or_si128(
          hits, _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x1F)), _mm_setzero_si128()));
    }
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, a));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, b));
  }
  return _mm_movemask_epi8(hits) != 0;
#else
  unsigned found = 0;
  for (size_t i = 0; i < kUnitBlock; ++i) {
    found |= static_cast<unsigned>(kControls && at[i] < 0x20) |
             static_cast<unsigned>(at[i] == first) | static_cast<unsigned>(at[i] == second);
  }
  return found != 0;
#endif
}

// Whether the block holds a unit below 0x20, |first| or |second|.
inline bool BlockHasControlOr(const char16_t* at, char16_t first, char16_t second) {
  return BlockHas<true>(at, first, second);
}

// Whether the block holds a unit below 0x20.
inline bool BlockHasControl(const char16_t* at) { return BlockHas<true>(at, 0, 0); }

// Whether the block holds |first| or |second|.
inline bool BlockHasEither(const char16_t* at, char16_t first, char16_t second) {
  return BlockHas<false>(at, first, second);
}

// The value of a hexadecimal digit, -1 for any other unit.
inline int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace zettrapad
