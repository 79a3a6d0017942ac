#include "kit/base/zip_archive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "kit/base/zip_library.h"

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

bool ZipWriter::Add(const std::string& name, zip_source_t* source) {
  if (!source) return false;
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
  buffers_.push_back(std::move(data));
  const std::string& kept = buffers_.back();
  return Add(name, Z().source_buffer(archive_, kept.data(), kept.size(), 0));
}

bool ZipWriter::AddFile(const std::string& name, const std::string& file_path) {
  if (!archive_) return false;
  return Add(name, Z().source_file(archive_, file_path.c_str(), 0, -1));
}

bool ZipWriter::Close(const ZipProgress& progress) {
  if (!archive_) return false;
  if (progress) {
    Z().register_progress_callback_with_state(archive_, 0.001, &OnZipProgress, nullptr,
                                              const_cast<ZipProgress*>(&progress));
  }
  const bool ok = Z().close(archive_) == 0;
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
  archive_ = nullptr;
  if (!libzip::Get()) return false;
  int error = 0;
  archive_ = Z().open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive_) return false;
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
    if (!archive_) Z().source_free(source);
  }
  Z().error_fini(&error);
  if (!archive_) return false;
  Z().set_default_password(archive_, password.c_str());
  return true;
}

std::vector<std::string> ZipReader::Names() const {
  std::vector<std::string> names;
  if (!archive_) return names;
  const zip_int64_t count = Z().get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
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
  FILE* out = std::fopen(file_path.c_str(), "wbx");
  if (!out) return false;
  bool ok = ReadEntry(archive_, name, [out](const char* bytes, size_t n) {
    return std::fwrite(bytes, 1, n, out) == n;
  });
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
    const uint32_t type = (attributes >> 16) & 0170000;
    info->regular = type == 0 || type == 0100000;
    info->mode = (attributes >> 16) & 07777;
  }
  return true;
}

bool ZipReader::ReadAt(uint64_t index,
                       const std::function<bool(const char*, size_t)>& sink) const {
  return ReadEntryAt(archive_, index, sink);
}

}  // namespace nbase
