// The central directory of a zip archive held in memory, read in place: the
// names point into the archive's bytes, so a directory of thousands of entries
// costs one array and a sort. libzip builds an object per entry and converts
// each entry's time to local time, which at the skin's 17,000 entries took
// tens of milliseconds before the first window.
//
// Plain entries (stored or deflated, not encrypted) are read here. Anything
// else (encryption, another method, zip64 sizes) is left to libzip: Find
// reports it as not plain.
//
// Read-only once parsed: any thread may look up and read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nbase {

class ZipIndex {
 public:
  struct Entry {
    std::string_view name;
    uint32_t local_offset = 0;
    uint32_t compressed_size = 0;
    uint32_t size = 0;
    uint32_t crc = 0;
    uint16_t method = 0;
    bool plain = false;  // stored or deflated, not encrypted, 32-bit sizes
  };

  // False when |data| is no archive this reader understands (its directory
  // leaves the bytes, or it needs zip64); the index is then empty. |data|
  // must outlive the index.
  bool Parse(std::string_view data);
  void Clear();

  // The first entry named |name| (raw bytes, exact); nullptr when none.
  const Entry* Find(std::string_view name) const;
  size_t size() const { return sorted_.size(); }

  // The whole of a plain entry; false when its bytes leave the archive, do
  // not inflate to the declared size or fail the stored CRC.
  bool Read(const Entry& entry, std::string* out) const;

 private:
  std::string_view data_;
  std::vector<Entry> sorted_;  // by name; equal names in archive order
};

}  // namespace nbase
