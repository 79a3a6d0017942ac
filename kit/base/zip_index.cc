/*
 * Turns a zip archive held in memory into a searchable index and extracts its simple entries.
 * Parse finds the end record, walks the central directory into local vectors and hands them to the
 * members once the last check has passed. Find hashes a name and probes the slot table, with
 * NameIs settling a match, and Read follows the entry's local header to the bytes. The views kept
 * here point into the caller's data, and entry pointers from Find last until the next Parse or
 * Clear.
 */
#include "kit/base/zip_index.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <functional>

#include "kit/base/zip_records.h"

namespace nbase {
namespace {

using namespace zip_records;

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

// Neither this nor U32 checks bounds, so the caller must first show that the field lies within the
// data.
uint16_t U16(std::string_view data, size_t at) {
  return Le16(reinterpret_cast<const unsigned char*>(data.data()) + at);
}

uint32_t U32(std::string_view data, size_t at) {
  return Le32(reinterpret_cast<const unsigned char*>(data.data()) + at);
}

// The end record's position: the last signature whose comment ends the data.
bool FindEnd(std::string_view data, size_t* at) {
  if (data.size() < kEndSize) return false;
  // The comment length is a 16-bit field, which limits how far back the record can start: in
  // 100,000 bytes, no lower than 100000 - 22 - 65535 = 34443.
  const size_t lowest = data.size() > kEndSize + 0xFFFF ? data.size() - kEndSize - 0xFFFF : 0;
  // The test compares before it decrements, so the body sees size - 22 down to lowest. With
  // exactly 22 bytes, i starts at 1 and the body runs once with 0.
  for (size_t i = data.size() - kEndSize + 1; i-- > lowest;) {
    if (U32(data, i) != kEndSignature) continue;
    if (i + kEndSize + U16(data, i + 20) != data.size()) continue;
    *at = i;
    return true;
  }
  return false;
}

uint64_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// The caller sizes |out| to the declared length beforehand. Negative window bits select raw
// deflate, as zip entries carry no zlib header.
bool Inflate(std::string_view in, std::string* out) {
  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  // One byte to spare: a stream that runs on past the declared size fills it.
  char spare = 0;
  stream.next_out =
      out->empty() ? reinterpret_cast<Bytef*>(&spare) : reinterpret_cast<Bytef*>(out->data());
  stream.avail_out = out->empty() ? 1 : static_cast<uInt>(out->size());
  int result = inflate(&stream, Z_FINISH);
  // A full buffer may only mean that the end marker is still unread, so inflate gets one more byte
  // of room. If data lands there, total_out becomes 11 for a declared 10 and the check below
  // fails.
  if (result != Z_STREAM_END && !out->empty() && stream.avail_out == 0) {
    stream.next_out = reinterpret_cast<Bytef*>(&spare);
    stream.avail_out = 1;
    result = inflate(&stream, Z_FINISH);
  }
  const bool ok = result == Z_STREAM_END && stream.total_out == out->size();
  inflateEnd(&stream);
  return ok;
}

}  // namespace

bool ZipIndex::Parse(std::string_view data) {
  Clear();
  size_t end = 0;
  if (!FindEnd(data, &end)) return false;
  const uint16_t disk = U16(data, end + 4);
  const uint16_t directory_disk = U16(data, end + 6);
  const uint16_t count = U16(data, end + 10);
  const uint32_t directory_size = U32(data, end + 12);
  const uint32_t directory_offset = U32(data, end + 16);
  if (disk != 0 || directory_disk != 0 || count == 0xFFFF || directory_size == kZip64Mark ||
      directory_offset == kZip64Mark) {
    return false;
  }
  // Added in 64 bits because 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 and pass.
  if (static_cast<uint64_t>(directory_offset) + directory_size > end) return false;
  std::vector<Entry> entries;
  entries.reserve(count);
  size_t at = directory_offset;
  const size_t directory_end = static_cast<size_t>(directory_offset) + directory_size;
  for (uint32_t i = 0; i < count; ++i) {
    if (at + kCentralSize > directory_end || U32(data, at) != kCentralSignature) return false;
    const uint16_t flags = U16(data, at + 8);
    Entry entry;
    entry.method = U16(data, at + 10);
    entry.crc = U32(data, at + 16);
    entry.compressed_size = U32(data, at + 20);
    entry.size = U32(data, at + 24);
    const size_t name_length = U16(data, at + 28);
    const size_t extra_length = U16(data, at + 30);
    const size_t comment_length = U16(data, at + 32);
    entry.local_offset = U32(data, at + 42);
    const size_t next = at + kCentralSize + name_length + extra_length + comment_length;
    if (next > directory_end) return false;
    // Counted from the start of the archive, as |at| is; NameIs applies it to data_.
    entry.name_offset = static_cast<uint32_t>(at + kCentralSize);
    entry.name_length = static_cast<uint16_t>(name_length);
    entry.name_hash = Hash(data.substr(at + kCentralSize, name_length));
    entry.plain = !(flags & 1) && (entry.method == kStored || entry.method == kDeflated) &&
                  entry.compressed_size != kZip64Mark && entry.size != kZip64Mark &&
                  entry.local_offset != kZip64Mark;
    entries.push_back(entry);
    at = next;
  }
  // At most two thirds full. Entries go in in archive order, so that of equal
  // names a probe meets the first one first.
  std::vector<uint32_t> slots(std::bit_ceil(entries.size() + entries.size() / 2 + 1), 0);
  // The size is a power of two, so the mask replaces a modulo. Ten entries give 10 + 5 + 1 = 16
  // slots; none give one free slot, which ends a probe at once.
  const size_t mask = slots.size() - 1;
  for (size_t i = 0; i < entries.size(); ++i) {
    size_t slot = entries[i].name_hash & mask;
    while (slots[slot]) slot = (slot + 1) & mask;
    slots[slot] = static_cast<uint32_t>(i + 1);
  }
  data_ = data;
  directory_ = data.substr(directory_offset, directory_size);
  entries_ = std::move(entries);
  slots_ = std::move(slots);
  return true;
}

void ZipIndex::Clear() {
  data_ = {};
  directory_ = {};
  entries_.clear();
  entries_.shrink_to_fit();
  slots_.clear();
  slots_.shrink_to_fit();
}

bool ZipIndex::NameIs(const Entry& entry, std::string_view name) const {
  // The local header's copy of the name first: it lies just before the bytes
  // a read takes. The directory's only where that one is damaged or differs.
  const size_t local = entry.local_offset;
  if (local + kLocalSize <= data_.size() && U32(data_, local) == kLocalSignature &&
      U16(data_, local + 26) == name.size() && data_.size() - local - kLocalSize >= name.size() &&
      std::memcmp(data_.data() + local + kLocalSize, name.data(), name.size()) == 0) {
    return true;
  }
  return data_.substr(entry.name_offset, entry.name_length) == name;
}

const ZipIndex::Entry* ZipIndex::Find(std::string_view name) const {
  // Before a successful Parse there is no slot to probe, and size() - 1 would wrap.
  if (slots_.empty()) return nullptr;
  const uint64_t hash = Hash(name);
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask; slots_[slot]; slot = (slot + 1) & mask) {
    const Entry& entry = entries_[slots_[slot] - 1];
    // Slots depend on the low bits alone: with 16 slots, hashes 0x15 and 0x25 both start at slot
    // 5. Comparing whole hashes first spares most reads of the archive.
    if (entry.name_hash == hash && NameIs(entry, name)) return &entry;
  }
  return nullptr;
}

bool ZipIndex::Read(const Entry& entry, std::string* out) const {
  if (!entry.plain) return false;
  const size_t local = entry.local_offset;
  if (local + kLocalSize > data_.size() || U32(data_, local) != kLocalSignature) return false;
  // The lengths come from the local header, whose extra field may differ in length from the
  // directory's.
  const size_t start = local + kLocalSize + U16(data_, local + 26) + U16(data_, local + 28);
  // The first test keeps the subtraction in the second from wrapping.
  if (start > data_.size() || data_.size() - start < entry.compressed_size) return false;
  const std::string_view stored = data_.substr(start, entry.compressed_size);
  std::string bytes;
  if (entry.method == kStored) {
    if (entry.compressed_size != entry.size) return false;
    bytes.assign(stored);
  } else {
    bytes.resize(entry.size);
    if (!Inflate(stored, &bytes)) return false;
  }
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  // |out| is assigned after this last check, so a failed read leaves it untouched.
  if (crc != entry.crc) return false;
  *out = std::move(bytes);
  return true;
}

}  // namespace nbase
