#include "kit/base/zip_index.h"

#include <zlib.h>

#include <algorithm>

#include "kit/base/zip_records.h"

namespace nbase {
namespace {

using namespace zip_records;

constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

uint16_t U16(std::string_view data, size_t at) {
  return Le16(reinterpret_cast<const unsigned char*>(data.data()) + at);
}

uint32_t U32(std::string_view data, size_t at) {
  return Le32(reinterpret_cast<const unsigned char*>(data.data()) + at);
}

// The end record's position: the last signature whose comment ends the data.
bool FindEnd(std::string_view data, size_t* at) {
  if (data.size() < kEndSize) return false;
  const size_t lowest = data.size() > kEndSize + 0xFFFF ? data.size() - kEndSize - 0xFFFF : 0;
  for (size_t i = data.size() - kEndSize + 1; i-- > lowest;) {
    if (U32(data, i) != kEndSignature) continue;
    if (i + kEndSize + U16(data, i + 20) != data.size()) continue;
    *at = i;
    return true;
  }
  return false;
}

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
    entry.name = data.substr(at + kCentralSize, name_length);
    entry.plain = !(flags & 1) && (entry.method == kStored || entry.method == kDeflated) &&
                  entry.compressed_size != kZip64Mark && entry.size != kZip64Mark &&
                  entry.local_offset != kZip64Mark;
    entries.push_back(entry);
    at = next;
  }
  // The skin's archive is written in name order, so that its index needs no
  // sort at each open (tens of milliseconds under the sanitizers).
  const auto by_name = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  if (!std::is_sorted(entries.begin(), entries.end(), by_name)) {
    std::stable_sort(entries.begin(), entries.end(), by_name);
  }
  data_ = data;
  sorted_ = std::move(entries);
  return true;
}

void ZipIndex::Clear() {
  data_ = {};
  sorted_.clear();
  sorted_.shrink_to_fit();
}

const ZipIndex::Entry* ZipIndex::Find(std::string_view name) const {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                             [](const Entry& e, std::string_view n) { return e.name < n; });
  return it != sorted_.end() && it->name == name ? &*it : nullptr;
}

bool ZipIndex::Read(const Entry& entry, std::string* out) const {
  if (!entry.plain) return false;
  const size_t local = entry.local_offset;
  if (local + kLocalSize > data_.size() || U32(data_, local) != kLocalSignature) return false;
  const size_t start = local + kLocalSize + U16(data_, local + 26) + U16(data_, local + 28);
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
  if (crc != entry.crc) return false;
  *out = std::move(bytes);
  return true;
}

}  // namespace nbase
