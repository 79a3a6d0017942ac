#include "kit/db/damage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>

namespace ndb {
namespace {

std::mutex g_mutex;
DamageListener g_listener;
std::vector<DamageReport> g_seen;
std::vector<std::string> g_claimed_logs;

constexpr int64_t kWalHeaderBytes = 32;
constexpr int64_t kFrameHeaderBytes = 24;
// The wal-index header's copy at the start of the -shm file: isInit at 12,
// mxFrame (native order) at 16.
constexpr int kIndexHeaderBytes = 48;
// The engine maps its log index in regions of this size.
constexpr int kIndexRegionBytes = 32 * 1024;

uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool ReadAt(int fd, void* buffer, size_t size, int64_t offset) {
  return ::pread(fd, buffer, size, offset) == static_cast<ssize_t>(size);
}

struct WalHeader {
  bool valid = false;
  uint32_t page_size = 0;
  uint8_t salts[8] = {};
};

// The log's header as the engine judges it: magic, a page size it could
// have, and the checksum over its first 24 bytes.
WalHeader ReadWalHeader(int fd) {
  WalHeader header;
  uint8_t bytes[kWalHeaderBytes];
  if (!ReadAt(fd, bytes, sizeof bytes, 0)) return header;
  const uint32_t magic = BigEndian(bytes);
  if ((magic & ~1u) != 0x377f0682u) return header;
  const bool big = (magic & 1u) != 0;
  uint32_t s1 = 0, s2 = 0;
  for (int i = 0; i < 24; i += 8) {
    uint32_t x0 = BigEndian(bytes + i), x1 = BigEndian(bytes + i + 4);
    if (!big) {
      x0 = __builtin_bswap32(x0);
      x1 = __builtin_bswap32(x1);
    }
    s1 += x0 + s2;
    s2 += x1 + s1;
  }
  header.page_size = BigEndian(bytes + 8);
  const bool power_of_two = header.page_size >= 512 && header.page_size <= 65536 &&
                            (header.page_size & (header.page_size - 1)) == 0;
  header.valid = power_of_two && s1 == BigEndian(bytes + 24) && s2 == BigEndian(bytes + 28);
  std::memcpy(header.salts, bytes + 16, sizeof header.salts);
  return header;
}

// The last frame the engine took into the log's index; -1 when the index
// cannot be read. Read through the engine's own mapping of the index: a
// descriptor of ours on that file, once closed, would drop every lock the
// process holds on it, and another process's open would then truncate the
// index under the engine's mapping (a bus error at its next write).
int64_t IndexedFrames(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr || file->pMethods->iVersion < 2 ||
      file->pMethods->xShmMap == nullptr) {
    return -1;
  }
  volatile void* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, kIndexRegionBytes, 0, &region) != SQLITE_OK ||
      region == nullptr) {
    return -1;
  }
  uint8_t bytes[kIndexHeaderBytes];
  std::memcpy(bytes, const_cast<const void*>(region), sizeof bytes);
  if (bytes[12] != 1) return -1;
  uint32_t frames = 0;
  std::memcpy(&frames, bytes + 16, sizeof frames);
  return frames;
}

// Whether a commit of the log's current salts lies past |indexed| frames.
bool CommitsPastIndex(const std::string& db_path, int64_t indexed) {
  const int fd = ::open((db_path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const int64_t size = ::lseek(fd, 0, SEEK_END);
  const WalHeader header = ReadWalHeader(fd);
  bool unread = false;
  if (!header.valid) {
    // The engine drops the whole log: what follows its header is unread.
    unread = size > kWalHeaderBytes;
  } else {
    const int64_t frame = kFrameHeaderBytes + header.page_size;
    for (int64_t at = kWalHeaderBytes + indexed * frame; at + frame <= size && !unread;
         at += frame) {
      uint8_t bytes[kFrameHeaderBytes];
      if (!ReadAt(fd, bytes, sizeof bytes, at)) break;
      unread = BigEndian(bytes + 4) != 0 && std::memcmp(bytes + 8, header.salts, 8) == 0;
    }
  }
  ::close(fd);
  return unread;
}

bool LooksUnread(sqlite3* db, const std::string& db_path) {
  // A read takes the log into its index first (the engine's recovery).
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  const int64_t indexed = IndexedFrames(db);
  return indexed >= 0 && CommitsPastIndex(db_path, indexed);
}

}  // namespace

bool IsDamageCode(int rc) {
  return rc == SQLITE_NOTADB || ((rc & 0xff) == SQLITE_CORRUPT && rc != SQLITE_CORRUPT_VTAB);
}

void SetDamageListener(DamageListener listener) {
  std::lock_guard lock(g_mutex);
  g_listener = std::move(listener);
}

int NoteResult(sqlite3* db, int rc) {
  // Without extended codes the full-text check's answer comes back as the
  // plain code; the connection still knows which it was.
  if (IsDamageCode(rc) && db != nullptr && sqlite3_extended_errcode(db) != SQLITE_CORRUPT_VTAB) {
    DamageReport report;
    const char* file = sqlite3_db_filename(db, "main");
    report.path = file != nullptr ? file : "";
    report.code = rc;
    ReportDamage(db, std::move(report));
  }
  return rc;
}

void ReportDamage(sqlite3* db, DamageReport report) {
  // A damaged file is no longer written: a write could lay a page over rows
  // that could not be read. A log whose tail was unread was kept first, and
  // the file it belongs to reads whole.
  if (db != nullptr && !report.unread_log) {
    sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  }
  if (report.path.empty()) return;
  if (!report.unread_log) {
    const int fd = ::open(DamageMarkerPath(report.path).c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const std::string text = std::to_string(report.code) + "\n";
      [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
      ::close(fd);
    }
  }
  DamageListener listener;
  {
    std::lock_guard lock(g_mutex);
    const bool known = std::any_of(g_seen.begin(), g_seen.end(), [&](const DamageReport& seen) {
      return seen.path == report.path && seen.unread_log == report.unread_log;
    });
    if (known) return;
    g_seen.push_back(report);
    listener = g_listener;
  }
  if (listener) listener(report);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec, ec2;
  const std::filesystem::path left = std::filesystem::weakly_canonical(a, ec);
  const std::filesystem::path right = std::filesystem::weakly_canonical(b, ec2);
  return !ec && !ec2 && left == right;
}

std::vector<DamageReport> DamageSeen() {
  std::lock_guard lock(g_mutex);
  return g_seen;
}

void ForgetDamageForTesting() {
  std::lock_guard lock(g_mutex);
  g_seen.clear();
  g_claimed_logs.clear();
}

void ForgetDamageOf(const std::string& db_path) {
  std::lock_guard lock(g_mutex);
  std::erase_if(g_seen, [&](const DamageReport& seen) { return seen.path == db_path; });
  std::erase(g_claimed_logs, db_path);
}

bool ClaimUnreadLog(const std::string& db_path) {
  std::lock_guard lock(g_mutex);
  for (const std::string& claimed : g_claimed_logs) {
    if (IsSameFile(claimed, db_path)) return false;
  }
  g_claimed_logs.push_back(db_path);
  return true;
}

std::string DamageMarkerPath(const std::string& db_path) { return db_path + "-damaged"; }

bool HasDamageMarker(const std::string& db_path) {
  std::error_code ec;
  return std::filesystem::exists(DamageMarkerPath(db_path), ec);
}

void RemoveDamageMarker(const std::string& db_path) {
  std::error_code ec;
  std::filesystem::remove(DamageMarkerPath(db_path), ec);
}

bool LogHasUnreadCommits(sqlite3* db, const std::string& db_path) {
  std::error_code ec;
  if (std::filesystem::file_size(db_path + "-wal", ec) <= kWalHeaderBytes || ec) return false;
  if (!LooksUnread(db, db_path)) return false;
  // Another connection may be appending a commit past the index right now:
  // under the write lock none is.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  const bool unread = LooksUnread(db, db_path);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return unread;
}

}  // namespace ndb
