// Mutations of a picture's header fields by their structure: its sizes,
// counts and offsets, which blind byte flips seldom reach whole (a negative
// icon height is four bytes changed together).
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace testing_util {

// A field of a picture's header: where it is, its width in bytes, its order.
struct PictureField {
  size_t at;
  int bytes;  // 1, 2, 3 or 4
  bool big_endian = false;
};

namespace picture_fields_detail {

inline uint32_t Get(const std::string& s, const PictureField& f) {
  uint32_t v = 0;
  for (int i = 0; i < f.bytes; ++i) {
    const uint32_t byte = static_cast<unsigned char>(s[f.at + i]);
    v |= f.big_endian ? byte << (8 * (f.bytes - 1 - i)) : byte << (8 * i);
  }
  return v;
}

inline void Set(std::string* s, const PictureField& f, uint32_t v) {
  for (int i = 0; i < f.bytes; ++i) {
    const int shift = f.big_endian ? 8 * (f.bytes - 1 - i) : 8 * i;
    (*s)[f.at + i] = static_cast<char>(v >> shift & 255);
  }
}

inline bool Starts(const std::string& s, std::string_view with) {
  return s.size() >= with.size() && std::string_view(s).substr(0, with.size()) == with;
}

// A bitmap header's fields at |at|.
inline void AddDib(std::vector<PictureField>* out, size_t at) {
  for (size_t off : {0u, 4u, 8u, 16u, 20u, 32u, 36u}) out->push_back({at + off, 4});
  for (size_t off : {12u, 14u}) out->push_back({at + off, 2});
}

}  // namespace picture_fields_detail

// The header fields of |s| as far as its bytes reach: BMP, ICO (its entries
// and their bitmaps), PNG (every chunk's length, IHDR), GIF (screen and
// image descriptors), JPEG (segment lengths, the frame header), WebP (chunk
// sizes, canvas).
inline std::vector<PictureField> PictureFieldsOf(const std::string& s) {
  using namespace picture_fields_detail;
  std::vector<PictureField> fields;
  if (Starts(s, "BM")) {
    fields = {{2, 4}, {10, 4}};
    AddDib(&fields, 14);
  } else if (Starts(s, std::string_view("\0\0\1\0", 4)) && s.size() >= 6) {
    fields.push_back({4, 2});
    const uint32_t count = Get(s, {4, 2});
    for (uint32_t i = 0; i < count && 6 + 16 * (i + 1) <= s.size(); ++i) {
      const size_t e = 6 + 16 * i;
      for (size_t off : {0u, 1u, 2u}) fields.push_back({e + off, 1});
      for (size_t off : {4u, 6u}) fields.push_back({e + off, 2});
      for (size_t off : {8u, 12u}) fields.push_back({e + off, 4});
      const uint32_t image = Get(s, {e + 12, 4});
      if (image < s.size() && !Starts(s.substr(image), "\x89PNG")) AddDib(&fields, image);
    }
  } else if (Starts(s, "\x89PNG\r\n\x1a\n")) {
    for (size_t pos = 8; pos + 8 <= s.size();) {
      fields.push_back({pos, 4, true});
      if (s.compare(pos + 4, 4, "IHDR") == 0) {
        fields.push_back({pos + 8, 4, true});
        fields.push_back({pos + 12, 4, true});
        fields.push_back({pos + 16, 1});
        fields.push_back({pos + 17, 1});
      }
      pos += 12 + size_t{Get(s, {pos, 4, true})};
    }
  } else if (Starts(s, "GIF8")) {
    fields = {{6, 2}, {8, 2}, {10, 1}};
    for (size_t pos = 13; pos + 10 <= s.size(); ++pos) {
      if (s[pos] != ',') continue;
      for (size_t off : {1u, 3u, 5u, 7u}) fields.push_back({pos + off, 2});
      fields.push_back({pos + 9, 1});
    }
  } else if (Starts(s, "\xFF\xD8")) {
    for (size_t pos = 2; pos + 4 <= s.size() && static_cast<unsigned char>(s[pos]) == 0xFF;) {
      const uint32_t marker = static_cast<unsigned char>(s[pos + 1]);
      if (marker == 0xD9 || marker == 0xDA) break;
      fields.push_back({pos + 2, 2, true});
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && pos + 10 <= s.size()) {
        fields.push_back({pos + 4, 1});
        fields.push_back({pos + 5, 2, true});
        fields.push_back({pos + 7, 2, true});
        fields.push_back({pos + 9, 1});
      }
      pos += 2 + size_t{Get(s, {pos + 2, 2, true})};
    }
  } else if (Starts(s, "RIFF") && s.size() >= 12) {
    fields.push_back({4, 4});
    for (size_t pos = 12; pos + 8 <= s.size();) {
      fields.push_back({pos + 4, 4});
      if (s.compare(pos, 4, "VP8X") == 0 && pos + 18 <= s.size()) {
        fields.push_back({pos + 12, 3});
        fields.push_back({pos + 15, 3});
      }
      if (s.compare(pos, 4, "VP8L") == 0 && pos + 13 <= s.size()) fields.push_back({pos + 9, 4});
      const uint32_t size = Get(s, {pos + 4, 4});
      pos += 8 + size_t{size} + (size & 1);
    }
  }
  std::vector<PictureField> inside;
  for (const PictureField& f : fields) {
    if (f.at + static_cast<size_t>(f.bytes) <= s.size()) inside.push_back(f);
  }
  return inside;
}

// One to three of |input|'s header fields set to a value at an edge: 0, 1,
// all ones (-1), -2, the signed extremes, a neighbour of the old value, its
// negation, the file's size; |input| unchanged when it has none.
inline std::string MutatePictureFields(std::string input, std::mt19937& rng) {
  using namespace picture_fields_detail;
  const std::vector<PictureField> fields = PictureFieldsOf(input);
  if (fields.empty()) return input;
  const int steps = 1 + static_cast<int>(rng() % 3);
  for (int s = 0; s < steps; ++s) {
    const PictureField& f = fields[rng() % fields.size()];
    const uint32_t old = Get(input, f);
    const uint32_t size = static_cast<uint32_t>(input.size());
    const uint32_t small = static_cast<uint32_t>(rng() % 64);
    const uint32_t any = static_cast<uint32_t>(rng());
    const uint32_t values[] = {0,          1,           2,       0xFFFFFFFFu, 0xFFFFFFFEu,
                               0x7FFFFFFF, 0x80000000u, old + 1, old - 1,     0u - old,
                               old * 2,    old / 2,     size,    size + 1,    0xFFFFFFE0u,
                               0x100,      0xFFFF,      0x10000, small,       any};
    Set(&input, f, values[rng() % std::size(values)]);
  }
  return input;
}

}  // namespace testing_util
