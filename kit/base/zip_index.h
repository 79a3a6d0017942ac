// The central directory of a zip archive held in memory, read in place into
// one array of entries and a hash table of their names. libzip builds an
// object per entry and converts each entry's time to local time, which at the
// skin's 17,000 entries took tens of milliseconds before the first window.
//
// Once parsed, a look-up reads no more of the directory (3 MB in the skin):
// a name is checked against its entry's local header, which a read touches
// anyway, so the directory's pages can be released (directory()).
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
    uint64_t name_hash = 0;
    uint32_t name_offset = 0;  // in the directory
    uint16_t name_length = 0;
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
  size_t size() const { return entries_.size(); }
  // The central directory's bytes within the archive; empty when unparsed.
  std::string_view directory() const { return directory_; }

  // The whole of a plain entry; false when its bytes leave the archive, do
  // not inflate to the declared size or fail the stored CRC.
  bool Read(const Entry& entry, std::string* out) const;

 private:
  bool NameIs(const Entry& entry, std::string_view name) const;

  std::string_view data_;
  std::string_view directory_;
  std::vector<Entry> entries_;   // in archive order
  std::vector<uint32_t> slots_;  // open addressing by name hash: entry index + 1, 0 free
};

}  // namespace nbase
