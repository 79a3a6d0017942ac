// A password-protected zip file written or read through libzip. Entries use
// the traditional PKWARE encryption, the only kind older readers know; it
// keeps files apart from a casual look, nothing more.
//
// One object per file, used from one thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct zip;
struct zip_source;

namespace nbase {

// Called with the share done so far, from 0 to 1.
using ZipProgress = std::function<void(double done)>;

class ZipWriter {
 public:
  ZipWriter() = default;
  ~ZipWriter();  // discards what was not closed
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts an archive at |path| (UTF-8), replacing a file there when it is
  // written. Nothing is on disk before Close.
  bool Create(const std::string& path, const std::string& password);
  // Entries in call order. Names ending in an already compressed type
  // (".gz", ".zip" …) are stored, the rest deflated.
  bool AddBuffer(const std::string& name, std::string data);
  // The file is read in Close; a file that cannot be read then fails Close.
  bool AddFile(const std::string& name, const std::string& file_path);
  // Writes the archive; false, and no file, when any entry or the write failed.
  bool Close(const ZipProgress& progress = nullptr);
  void Discard();

 private:
  bool Add(const std::string& name, ::zip_source* source);

  ::zip* archive_ = nullptr;
  std::string password_;
  std::deque<std::string> buffers_;  // kept until Close; a deque never moves them
};

// Whether the writer stores |name| without compression.
bool IsStoredZipEntryName(const std::string& name);

// One entry as the archive's directory declares it.
struct ZipEntryInfo {
  std::string name;              // the raw bytes of the stored name
  uint64_t size = 0;             // declared uncompressed size
  uint64_t compressed_size = 0;  // as stored in the archive
  bool regular = true;           // false for links, folders, devices and pipes
  uint32_t mode = 0;             // permission bits a Unix writer stored, else 0
};

class ZipReader {
 public:
  ZipReader() = default;
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  bool Open(const std::string& path, const std::string& password);
  // Reads an archive held in memory; |data| must outlive the reader.
  bool OpenBuffer(const std::string* data, const std::string& password);
  // Entry names in archive order.
  std::vector<std::string> Names() const;
  // False when the entry is missing or cannot be decrypted and read whole.
  bool Read(const std::string& name, std::string* data) const;
  // As Read, straight into a new file at |file_path|.
  bool Extract(const std::string& name, const std::string& file_path) const;

  // The number of entries; -1 when no archive is open.
  int64_t EntryCount() const;
  bool EntryAt(uint64_t index, ZipEntryInfo* info) const;
  // Streams the entry at |index| to |sink| (false from it stops the read). Never
  // more than the declared size is passed on: data that runs on past it, ends
  // short of it or fails its check (a wrong password) makes the read false.
  bool ReadAt(uint64_t index, const std::function<bool(const char*, size_t)>& sink) const;

  // The archive's own size: the file's bytes on disk, or the buffer's; 0
  // when none is open. Unlike the sizes entries declare, a writer cannot
  // make it larger than what it handed over.
  uint64_t ArchiveBytes() const { return archive_bytes_; }
  // Reads the directory apart from libzip and checks that every entry's
  // stored record (its local header and data) lies inside the archive and
  // shares no byte with another's, so no two entries unpack the same bytes.
  // False when one does not (|bad_entry| its index) or the directory cannot
  // be read the way libzip reads it (|bad_entry| -1). Meant for archives of
  // a bounded number of entries: it holds 24 bytes per entry.
  bool CheckEntriesApart(int64_t* bad_entry) const;

 private:
  ::zip* archive_ = nullptr;
  std::string path_;                     // the file opened, or empty
  const std::string* buffer_ = nullptr;  // the buffer opened, or null
  uint64_t archive_bytes_ = 0;
};

}  // namespace nbase
