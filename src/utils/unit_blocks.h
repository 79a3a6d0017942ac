// Tests of a block of UTF-16 units at once, for the scans that pass long runs
// of plain text (content strings, their line breaks). The compiler keeps the
// plain loops scalar inside those scans, so the blocks are tested by hand where
// SSE2 is there. Reading a block needs kUnitBlock readable units.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>

namespace zettrapad {

inline constexpr size_t kUnitBlock = 16;

// Whether the block holds a unit below 0x20, |first| or |second|.
inline bool BlockHasControlOr(const char16_t* at, char16_t first, char16_t second) {
#if defined(__SSE2__)
  const __m128i controls = _mm_set1_epi16(0x1F);
  const __m128i a = _mm_set1_epi16(static_cast<short>(first));
  const __m128i b = _mm_set1_epi16(static_cast<short>(second));
  __m128i hits = _mm_setzero_si128();
  for (size_t i = 0; i < kUnitBlock; i += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
    // A unit below 0x20 is one that 0x1F saturates to zero.
    hits =
        _mm_or_si128(hits, _mm_cmpeq_epi16(_mm_subs_epu16(units, controls), _mm_setzero_si128()));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, a));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi16(units, b));
  }
  return _mm_movemask_epi8(hits) != 0;
#else
  unsigned found = 0;
  for (size_t i = 0; i < kUnitBlock; ++i) {
    found |= static_cast<unsigned>(at[i] < 0x20) | static_cast<unsigned>(at[i] == first) |
             static_cast<unsigned>(at[i] == second);
  }
  return found != 0;
#endif
}

// Whether the block holds a unit below 0x20.
inline bool BlockHasControl(const char16_t* at) { return BlockHasControlOr(at, 0, 0); }

}  // namespace zettrapad
