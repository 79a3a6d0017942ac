/*
 * Writes and reads encrypted zip archives through the libzip function table. The writer gathers
 * entries whose sources stay unread until Close, so buffers and files have to last until then. The
 * reader opens a file or a borrowed buffer, and its reads by name and by index meet in one
 * streaming function that holds an entry to its declared size. The check for overlapping entries
 * parses the archive's bytes itself: it finds the end record, walks the central directory,
 * compares it with what libzip reports, and then sorts the stored ranges to find any that share
 * bytes.
 */
#include "kit/base/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kit/base/zip_library.h"
#include "kit/base/zip_records.h"

namespace nbase {

namespace {

// Only with an archive open, or once Get has answered: each archive was
// opened through the library.
const libzip::Api& Z() { return *libzip::Get(); }

bool EndsWithNoCase(const std::string& text, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  if (text.size() < n) return false;
  return std::equal(text.end() - static_cast<std::ptrdiff_t>(n), text.end(), tail,
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

void OnZipProgress(zip_t*, double done, void* state) {
  (*static_cast<const ZipProgress*>(state))(done);
}

}  // namespace

// Case is ignored, so "LOG.GZ" is stored like "log.gz"; ".tgz" needs its own item since "a.tgz"
// does not end in ".gz".
bool IsStoredZipEntryName(const std::string& name) {
  static const char* const kStored[] = {".Z",   ".zip", ".zoo", ".arc",
                                        ".lzh", ".arj", ".gz",  ".tgz"};
  for (const char* tail : kStored) {
    if (EndsWithNoCase(name, tail)) return true;
  }
  return false;
}

ZipWriter::~ZipWriter() { Discard(); }

bool ZipWriter::Create(const std::string& path, const std::string& password) {
  Discard();
  if (!libzip::Get()) return false;
  int error = 0;
  archive_ = Z().open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  password_ = password;
  return archive_ != nullptr;
}

// Takes over the source: a successful file_add gives it to the archive, so it is freed here only
// when that call failed, and freeing it later would free it twice.
bool ZipWriter::Add(const std::string& name, zip_source_t* source) {
  if (!source) return false;
  // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing.
  const zip_int64_t index =
      Z().file_add(archive_, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    Z().source_free(source);
    return false;
  }
  const zip_int32_t method = IsStoredZipEntryName(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
  if (Z().set_file_compression(archive_, static_cast<zip_uint64_t>(index), method, 0) != 0) {
    return false;
  }
  // Entry times are left as libzip sets them: a time set afterwards makes
  // common readers refuse the encrypted entry.
  return Z().file_set_encryption(archive_, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE,
                                 password_.c_str()) == 0;
}

bool ZipWriter::AddBuffer(const std::string& name, std::string data) {
  if (!archive_) return false;
  // The source only points at the bytes and they are read in Close, so the string has to be in its
  // final place before its address is taken.
  buffers_.push_back(std::move(data));
  const std::string& kept = buffers_.back();
  return Add(name, Z().source_buffer(archive_, kept.data(), kept.size(), 0));
}

bool ZipWriter::AddFile(const std::string& name, const std::string& file_path) {
  if (!archive_) return false;
  // From offset 0 to the end of the file, which -1 stands for.
  return Add(name, Z().source_file(archive_, file_path.c_str(), 0, -1));
}

bool ZipWriter::Close(const ZipProgress& progress) {
  if (!archive_) return false;
  if (progress) {
    // Reports at steps of about 0.1 percent. The state pointer refers to the caller's object,
    // which lives until Close returns, and OnZipProgress restores its const.
    Z().register_progress_callback_with_state(archive_, 0.001, &OnZipProgress, nullptr,
                                              const_cast<ZipProgress*>(&progress));
  }
  const bool ok = Z().close(archive_) == 0;
  // A failed close leaves the archive allocated, whereas a successful one frees it, so only the
  // failure needs a discard.
  if (!ok) Z().discard(archive_);
  archive_ = nullptr;
  buffers_.clear();
  return ok;
}

void ZipWriter::Discard() {
  if (archive_) Z().discard(archive_);
  archive_ = nullptr;
  buffers_.clear();
}

ZipReader::~ZipReader() {
  if (archive_) Z().discard(archive_);
}

bool ZipReader::Open(const std::string& path, const std::string& password) {
  if (archive_) Z().discard(archive_);
  // Cleared before the early returns below, so that the destructor does not discard the old
  // archive again.
  archive_ = nullptr;
  if (!libzip::Get()) return false;
  int error = 0;
  archive_ = Z().open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive_) return false;
  struct stat st {};
  path_ = path;
  buffer_ = nullptr;
  // A failed stat leaves 0, which lets the open succeed but makes CheckEntriesApart fail for want
  // of an end record.
  archive_bytes_ = stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  Z().set_default_password(archive_, password.c_str());
  return true;
}

bool ZipReader::OpenBuffer(const std::string* data, const std::string& password) {
  if (archive_) Z().discard(archive_);
  archive_ = nullptr;
  if (!libzip::Get()) return false;
  zip_error_t error;
  Z().error_init(&error);
  zip_source_t* source = Z().source_buffer_create(data->data(), data->size(), 0, &error);
  if (source) {
    archive_ = Z().open_from_source(source, ZIP_RDONLY, &error);
    // open_from_source owns the source only on success; after a failure it still belongs to this
    // method.
    if (!archive_) Z().source_free(source);
  }
  Z().error_fini(&error);
  if (!archive_) return false;
  path_.clear();
  buffer_ = data;
  archive_bytes_ = data->size();
  Z().set_default_password(archive_, password.c_str());
  return true;
}

std::vector<std::string> ZipReader::Names() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  const zip_int64_t count = Z().get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw bytes, unconverted, so that a name from here matches in Read, which looks names up raw
    // as well. An entry without a name is skipped, so positions in the result need not equal entry
    // indexes.
    const char* name = Z().get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name) names.emplace_back(name);
  }
  return names;
}

namespace {

// Streams the entry at |index|, never more than its declared size.
bool ReadEntryAt(zip_t* archive, zip_uint64_t index,
                 const std::function<bool(const char*, size_t)>& sink) {
  if (!archive) return false;
  zip_stat_t stat;
  Z().stat_init(&stat);
  if (Z().stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return false;
  // Only the methods the writer uses: libzip leaks what it built for an entry
  // whose method it cannot decode (a damaged header's "strong encryption").
  const zip_uint64_t needed = ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_COMP_METHOD;
  if ((stat.valid & needed) != needed ||
      (stat.encryption_method != ZIP_EM_NONE && stat.encryption_method != ZIP_EM_TRAD_PKWARE) ||
      (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE)) {
    return false;
  }
  zip_file_t* file = Z().fopen_index(archive, index, 0);
  if (!file) return false;
  char chunk[64 * 1024];
  zip_uint64_t total = 0;
  bool ok = true;
  for (;;) {
    const zip_int64_t n = Z().fread(file, chunk, sizeof(chunk));
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    total += static_cast<zip_uint64_t>(n);
    // The size is tested before the sink sees the chunk: an entry declared as 10 bytes whose first
    // chunk holds 4096 fails with nothing passed on, while one that ends after 6 fails at the
    // final comparison.
    if (total > stat.size || !sink(chunk, static_cast<size_t>(n))) {
      ok = false;
      break;
    }
  }
  // A wrong password mostly fails the check of the stored CRC at the end.
  if (Z().fclose(file) != 0) ok = false;
  return ok && total == stat.size;
}

template <class Sink>
bool ReadEntry(zip_t* archive, const std::string& name, Sink sink) {
  if (!archive) return false;
  const zip_int64_t index = Z().name_locate(archive, name.c_str(), ZIP_FL_ENC_RAW);
  return index >= 0 && ReadEntryAt(archive, static_cast<zip_uint64_t>(index), sink);
}

}  // namespace

// Collects into a local string, so a failed read leaves |data| as it was.
bool ZipReader::Read(const std::string& name, std::string* data) const {
  std::string out;
  if (!ReadEntry(archive_, name, [&out](const char* bytes, size_t n) {
        out.append(bytes, n);
        return true;
      })) {
    return false;
  }
  *data = std::move(out);
  return true;
}

bool ZipReader::Extract(const std::string& name, const std::string& file_path) const {
  // The x mode refuses an existing file, so a file already there is neither overwritten nor
  // removed below.
  FILE* out = std::fopen(file_path.c_str(), "wbx");
  if (!out) return false;
  bool ok = ReadEntry(archive_, name, [out](const char* bytes, size_t n) {
    return std::fwrite(bytes, 1, n, out) == n;
  });
  // Closing flushes the last buffered bytes, so a full disk may show only here.
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(file_path.c_str());
  return ok;
}

int64_t ZipReader::EntryCount() const {
  if (!archive_) return -1;
  return Z().get_num_entries(archive_, 0);
}

bool ZipReader::EntryAt(uint64_t index, ZipEntryInfo* info) const {
  if (!archive_) return false;
  zip_stat_t stat;
  Z().stat_init(&stat);
  if (Z().stat_index(archive_, index, ZIP_FL_ENC_RAW, &stat) != 0) return false;
  if (!(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) return false;
  info->name = stat.name;
  info->size = stat.size;
  info->compressed_size = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
  info->regular = true;
  info->mode = 0;
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (Z().file_get_external_attributes(archive_, index, 0, &opsys, &attributes) == 0 &&
      opsys == ZIP_OPSYS_UNIX) {
    // The upper 16 bits hold the Unix mode: 0x81A40000 gives 0100644, a regular file with
    // permissions 0644, whereas 0120777 is a link and not regular. Type 0 means the writer stored
    // none and counts as regular.
    const uint32_t type = (attributes >> 16) & 0170000;
    info->regular = type == 0 || type == 0100000;
    info->mode = (attributes >> 16) & 07777;
  }
  return true;
}

bool ZipReader::ReadAt(uint64_t index, const std::function<bool(const char*, size_t)>& sink) const {
  return ReadEntryAt(archive_, index, sink);
}

namespace {

using namespace zip_records;

// Random access to the archive's bytes, from its file or its buffer.
class ArchiveBytesReader {
 public:
  ArchiveBytesReader(const std::string& path, const std::string* buffer, uint64_t size)
      : buffer_(buffer), size_(size) {
    if (!buffer_) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~ArchiveBytesReader() {
    if (fd_ >= 0) close(fd_);
  }
  ArchiveBytesReader(const ArchiveBytesReader&) = delete;
  ArchiveBytesReader& operator=(const ArchiveBytesReader&) = delete;

  uint64_t size() const { return size_; }
  // Exactly |n| bytes at |offset|, or false.
  bool Read(uint64_t offset, size_t n, unsigned char* out) const {
    // Compared by subtraction because offset + n could wrap: an offset of 2^64 - 1 plus 22 would
    // come out as 21 and pass.
    if (offset > size_ || n > size_ - offset) return false;
    if (buffer_) {
      std::memcpy(out, buffer_->data() + offset, n);
      return true;
    }
    while (n > 0) {
      const ssize_t got = pread(fd_, out, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      out += got;
      offset += static_cast<uint64_t>(got);
      n -= static_cast<size_t>(got);
    }
    return true;
  }

 private:
  const std::string* buffer_;
  uint64_t size_;
  int fd_ = -1;
};

struct CentralDirectory {
  uint64_t entries = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
};

// A directory this large holds far more entries than any archive checked here.
constexpr uint64_t kMaxDirectoryBytes = 64ull << 20;

// The end record nearest the end whose directory lies before it and holds
// |entries| entries, as libzip counted them.
bool FindCentralDirectory(const ArchiveBytesReader& in, uint64_t entries, CentralDirectory* out) {
  // A comment of up to 65,535 bytes may follow the end record, so the record cannot start further
  // back than this.
  const uint64_t tail = std::min<uint64_t>(in.size(), kEndSize + 0xFFFF);
  std::string bytes(tail, '\0');
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (tail < kEndSize || !in.Read(in.size() - tail, tail, data)) return false;
  for (uint64_t at = tail - kEndSize + 1; at-- > 0;) {
    const unsigned char* end = data + at;
    if (Le32(end) != kEndSignature) continue;
    const uint64_t end_offset = in.size() - tail + at;
    CentralDirectory found{Le16(end + 10), Le32(end + 16), Le32(end + 12)};
    // A field at its maximum says that the real value stands in the zip64 end record, which the
    // locator right before this record points to.
    if (found.entries == 0xFFFF || found.offset == kZip64Mark || found.size == kZip64Mark) {
      unsigned char locator[kEnd64LocatorSize];
      unsigned char end64[kEnd64Size];
      if (end_offset >= kEnd64LocatorSize &&
          in.Read(end_offset - kEnd64LocatorSize, kEnd64LocatorSize, locator) &&
          Le32(locator) == kEnd64LocatorSignature &&
          in.Read(Le64(locator + 8), kEnd64Size, end64) && Le32(end64) == kEnd64Signature) {
        found = {Le64(end64 + 32), Le64(end64 + 48), Le64(end64 + 40)};
      } else if (found.offset == kZip64Mark || found.size == kZip64Mark) {
        continue;
      }
      // Else exactly 65,535 entries, without a zip64 record.
    }
    // A signature can also turn up inside the comment, so a candidate that does not fit is passed
    // over and the search goes on.
    if (found.entries != entries || found.offset > end_offset ||
        found.size > end_offset - found.offset) {
      continue;
    }
    *out = found;
    return true;
  }
  return false;
}

// The record of one entry: [start, end) of the archive's bytes.
struct StoredRecord {
  uint64_t start = 0;
  uint64_t end = 0;
  int64_t index = 0;
};

}  // namespace

bool ZipReader::CheckEntriesApart(int64_t* bad_entry) const {
  *bad_entry = -1;
  const int64_t count = EntryCount();
  if (count < 0) return false;
  ArchiveBytesReader in(path_, buffer_, archive_bytes_);
  CentralDirectory directory;
  if (!FindCentralDirectory(in, static_cast<uint64_t>(count), &directory) ||
      directory.size > kMaxDirectoryBytes) {
    return false;
  }
  // The size was capped above, so a declared size cannot demand more than 64 MiB here.
  std::string bytes(directory.size, '\0');
  auto* data = reinterpret_cast<unsigned char*>(bytes.data());
  if (!in.Read(directory.offset, bytes.size(), data)) return false;
  std::vector<StoredRecord> records;
  records.reserve(static_cast<size_t>(count));
  uint64_t at = 0;
  for (int64_t i = 0; i < count; ++i) {
    // The earlier checks keep |at| within the buffer, so the subtraction cannot wrap.
    if (bytes.size() - at < kCentralSize || Le32(data + at) != kCentralSignature) return false;
    const unsigned char* header = data + at;
    uint64_t compressed = Le32(header + 20);
    uint64_t uncompressed = Le32(header + 24);
    const uint16_t name_length = Le16(header + 28);
    const uint16_t extra_length = Le16(header + 30);
    const uint16_t comment_length = Le16(header + 32);
    uint64_t offset = Le32(header + 42);
    at += kCentralSize;
    if (bytes.size() - at < uint64_t{name_length} + extra_length + comment_length) return false;
    const std::string name(reinterpret_cast<const char*>(data + at), name_length);
    // The 64-bit sizes and offset stand in the extra field, those that overflowed, in order.
    for (uint64_t e = at + name_length; e + 4 <= at + name_length + extra_length;) {
      const uint16_t id = Le16(data + e);
      const uint16_t length = Le16(data + e + 2);
      e += 4;
      if (e + length > at + name_length + extra_length) return false;
      if (id == kZip64ExtraId) {
        uint64_t field = e;
        // The order is that of the extra field, not of the header. If only the offset is at the
        // mark, its value is the first 8 bytes of the field.
        for (uint64_t* value : {&uncompressed, &compressed, &offset}) {
          if (*value != kZip64Mark) continue;
          if (field + 8 > e + length) return false;
          *value = Le64(data + field);
          field += 8;
        }
      }
      e += length;
    }
    at += uint64_t{name_length} + extra_length + comment_length;
    // The directory libzip reads names the same entries with the same sizes.
    zip_stat_t stat;
    Z().stat_init(&stat);
    if (Z().stat_index(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_COMP_SIZE) || name != stat.name ||
        compressed != stat.comp_size) {
      return false;
    }
    unsigned char local[kLocalSize];
    if (!in.Read(offset, sizeof(local), local) || Le32(local) != kLocalSignature) {
      *bad_entry = i;
      return false;
    }
    // The local header has its own name and extra lengths, which may differ from the directory's.
    // With a name of 5 bytes and no extra field the data starts at offset + kLocalSize + 5. The
    // sum cannot wrap, as the header was just read from inside the archive.
    const uint64_t data_start = offset + kLocalSize + Le16(local + 26) + Le16(local + 28);
    if (data_start > in.size() || compressed > in.size() - data_start) {
      *bad_entry = i;
      return false;
    }
    records.push_back({offset, data_start + compressed, i});
  }
  std::sort(records.begin(), records.end(), [](const StoredRecord& a, const StoredRecord& b) {
    return a.start != b.start ? a.start < b.start : a.index < b.index;
  });
  // Comparing neighbours is enough: until the first overlap each record starts at or after the end
  // of the one before. [0, 100) and [100, 250) only touch and pass; a third at 200 starts before
  // 250 and fails. The larger index of the two is reported.
  for (size_t i = 1; i < records.size(); ++i) {
    if (records[i].start < records[i - 1].end) {
      *bad_entry = std::max(records[i].index, records[i - 1].index);
      return false;
    }
  }
  return true;
}

}  // namespace nbase
