// The fixed records of the zip format that the directory readers walk
// (zip_index.cc in memory, zip_archive.cc beside libzip): their signatures,
// sizes and little-endian fields.
#pragma once

#include <cstddef>
#include <cstdint>

namespace nbase::zip_records {

inline constexpr uint32_t kEndSignature = 0x06054b50;
inline constexpr uint32_t kEnd64Signature = 0x06064b50;
inline constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
inline constexpr uint32_t kCentralSignature = 0x02014b50;
inline constexpr uint32_t kLocalSignature = 0x04034b50;
inline constexpr size_t kEndSize = 22;
inline constexpr size_t kEnd64LocatorSize = 20;
inline constexpr size_t kEnd64Size = 56;
inline constexpr size_t kCentralSize = 46;
inline constexpr size_t kLocalSize = 30;
// A 32-bit field of this value stands in the zip64 extra field instead.
inline constexpr uint32_t kZip64Mark = 0xFFFFFFFF;
inline constexpr uint16_t kZip64ExtraId = 0x0001;

inline uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t Le64(const unsigned char* p) {
  return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

}  // namespace nbase::zip_records
