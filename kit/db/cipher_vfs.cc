#include "kit/db/cipher_vfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "kit/base/crypto_library.h"
#include "kit/db/page_cipher.h"

namespace ndb {

namespace {

// Frame and header sizes of SQLite's write-ahead log.
constexpr sqlite3_int64 kWalHeaderSize = 32;
constexpr sqlite3_int64 kWalFrameHeaderSize = 24;
// Journal headers start on sector boundaries, page records never do.
constexpr sqlite3_int64 kJournalSectorAlign = 512;
// Key state of one main database file, shared with its journal and WAL.
struct CipherState {
  // Set once, before the file is read through it. Shared: a file made and
  // then opened under its real name keeps the keys it was made with.
  std::shared_ptr<PageCipher> owned;
  std::atomic<PageCipher*> cipher{nullptr};
  // The file is not a plain database and no key opened it. Its journal and
  // WAL hold pages the engine could only misread as damaged, so it is shown
  // neither, and the file is never written: a wrong key cannot roll back,
  // checkpoint or remove what the right key will need.
  std::atomic<bool> sealed{false};
  // The WAL page the connection read last, raw and decrypted. A checkpoint
  // reads each frame's page and writes it unchanged to the file: the same
  // page under the same key and number authenticates there as it is, so its
  // ciphertext is written instead of the page being enciphered again. Used
  // by the one connection that owns the state.
  struct {
    uint32_t pgno = 0;
    std::vector<uint8_t> raw, plain;
  } wal_page;

  void Set(std::shared_ptr<PageCipher> c) {
    owned = std::move(c);
    cipher.store(owned.get());
    sealed.store(false);
  }
  bool Sealed() const { return sealed.load(); }
};

enum class FileKind { kMain, kJournal, kWal, kOther };

// The last small write to a journal or WAL: SQLite writes a record's page
// number (a journal's 4 bytes, a WAL frame's 24-byte header) just before its
// page, which then needs no read of the file to learn it.
struct HeaderWrite {
  sqlite3_int64 off = -1;
  int size = 0;
  uint8_t bytes[24];
};

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real = nullptr;
  FileKind kind = FileKind::kOther;
  const char* name = nullptr;
  std::shared_ptr<CipherState> state;
  std::vector<uint8_t> raw;
  std::vector<uint8_t> plain;
  std::vector<uint8_t> out;
  HeaderWrite header;
  // Page 1 as last read, raw and decrypted. SQLite reads its change counter at
  // the start of every transaction; while the stored bytes stay the same, the
  // page is not decrypted again.
  std::vector<uint8_t> page1_raw;
  std::vector<uint8_t> page1_plain;
  // Raw pages of the main file read ahead of a sequential scan: one read of
  // many pages instead of one a page, then each decrypted from here into the
  // engine's buffer. Dropped at every lock change and write: SQLite takes a
  // lock before each transaction, and within one no other connection
  // changes a page that it reads from the file (a checkpoint moves only
  // pages the reader finds in the WAL).
  struct {
    std::vector<uint8_t> bytes;
    sqlite3_int64 off = 0;
    sqlite3_int64 size = 0;
    // The page that would continue the current run of reads, and its length.
    sqlite3_int64 next = -1;
    int run = 0;
  } ahead;
  void DropAhead() {
    ahead.size = 0;
    ahead.next = -1;
    ahead.run = 0;
  }

  PageCipher* cipher() const { return state ? state->cipher.load() : nullptr; }
  void Reserve(int page_size) {
    if (static_cast<int>(raw.size()) < page_size) {
      raw.resize(page_size);
      plain.resize(page_size);
    }
  }
};

constexpr size_t ShimSize() { return (sizeof(ShimFile) + 15) / 16 * 16; }

std::mutex g_registry_mutex;
// Main files by the name pointer SQLite opened them with; their journal and
// WAL names lead back to that pointer.
std::map<const char*, std::weak_ptr<CipherState>>& MainStates() {
  static auto* states = new std::map<const char*, std::weak_ptr<CipherState>>;
  return *states;
}
// Keys waiting for the first open of a file (full path), made by CipherExport.
std::map<std::string, std::shared_ptr<CipherState>>& PendingStates() {
  static auto* states = new std::map<std::string, std::shared_ptr<CipherState>>;
  return *states;
}

// The state of the main file whose journal or WAL is named |name|, as the
// engine passes its own name pointers to xAccess and xDelete.
std::shared_ptr<CipherState> CompanionState(const char* name) {
  if (!name) return nullptr;
  std::lock_guard<std::mutex> hold(g_registry_mutex);
  for (const auto& [main, state] : MainStates()) {
    if (name == sqlite3_filename_journal(main) || name == sqlite3_filename_wal(main)) {
      return state.lock();
    }
  }
  return nullptr;
}

bool CompanionSealed(const char* name) {
  std::shared_ptr<CipherState> state = CompanionState(name);
  return state && state->Sealed();
}

ShimFile* Shim(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Shim(file)->real; }

bool AllZero(const uint8_t* data, size_t size) {
  return std::all_of(data, data + size, [](uint8_t b) { return b == 0; });
}

uint32_t Get4ByteBE(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int RealRead(ShimFile* f, void* buf, int amt, sqlite3_int64 off) {
  return f->real->pMethods->xRead(f->real, buf, amt, off);
}
int RealWrite(ShimFile* f, const void* buf, int amt, sqlite3_int64 off) {
  return f->real->pMethods->xWrite(f->real, buf, amt, off);
}

int ReadPgno(ShimFile* f, sqlite3_int64 off, uint32_t* pgno) {
  uint8_t bytes[4];
  int rc = RealRead(f, bytes, 4, off);
  if (rc != SQLITE_OK) return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_DATA : rc;
  *pgno = Get4ByteBE(bytes);
  return SQLITE_OK;
}

// The page number at |off| while writing the record's page. Only a write may
// use the header it just wrote: the writer holds the lock, while a reader
// could meet a record another connection has written there since.
int WrittenPgno(ShimFile* f, sqlite3_int64 off, uint32_t* pgno) {
  if (f->header.off != off || f->header.size < 4) return ReadPgno(f, off, pgno);
  *pgno = Get4ByteBE(f->header.bytes);
  return SQLITE_OK;
}

// Decrypts the raw page in |page| in place. Journal and WAL files may hold
// never-written (zero) pages, which read as zeros, as other SQLCipher readers do.
// A page that does not authenticate is damaged: SQLITE_CORRUPT, |page| zeroed.
int DecryptInPlace(ShimFile* f, PageCipher* c, uint32_t pgno, uint8_t* page) {
  const int ps = c->params().page_size;
  if (f->kind != FileKind::kMain && AllZero(page, ps)) return SQLITE_OK;
  const bool remember = f->kind == FileKind::kMain && pgno == 1;
  if (remember) {
    if (f->page1_plain.size() == static_cast<size_t>(ps) &&
        std::memcmp(page, f->page1_raw.data(), ps) == 0) {
      std::memcpy(page, f->page1_plain.data(), ps);
      return SQLITE_OK;
    }
    f->page1_raw.assign(page, page + ps);
    f->page1_plain.clear();
  }
  if (!c->Decrypt(pgno, page, page)) {
    f->page1_raw.clear();
    return SQLITE_CORRUPT;
  }
  if (remember) f->page1_plain.assign(page, page + ps);
  return SQLITE_OK;
}

// A journal record or WAL frame that SQLite reads whole to find where the log
// ends may be torn by a crash, or left over from before the log was reused.
// Its page then reads as zeros: SQLite's checksum over the record rejects it
// and the log ends there, as with a plain file.
int ScannedPage(int rc) { return rc == SQLITE_CORRUPT ? SQLITE_OK : rc; }

// Reads the whole page stored at |page_off| into |dest| and decrypts it there.
// *beyond_end is set when the page lies past the end of the file (it then
// reads as zeros).
int ReadPageInto(ShimFile* f, PageCipher* c, uint32_t pgno, sqlite3_int64 page_off, uint8_t* dest,
                 bool* beyond_end) {
  const int ps = c->params().page_size;
  *beyond_end = false;
  int rc = RealRead(f, dest, ps, page_off);
  if (rc == SQLITE_IOERR_SHORT_READ && AllZero(dest, ps)) {
    *beyond_end = true;
    return SQLITE_OK;
  }
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
  return DecryptInPlace(f, c, pgno, dest);
}

// ReadPageInto into f->plain.
int ReadPlainPage(ShimFile* f, PageCipher* c, uint32_t pgno, sqlite3_int64 page_off,
                  bool* beyond_end) {
  return ReadPageInto(f, c, pgno, page_off, f->plain.data(), beyond_end);
}

// ---- main database: pages on a grid of page_size from offset 0 ----

// Pages read at once ahead of a sequential scan, and the run of reads of
// consecutive pages that starts it (a point read follows a few pages at most).
constexpr int kAheadPages = 32;
constexpr int kAheadAfterRun = 3;

// The whole page at |page_off| from the pages read ahead, read ahead now
// when the reads make a run, decrypted into |dest|. False when it is not to
// be had there (|dest| untouched); |rc| then unset.
bool ReadAhead(ShimFile* f, PageCipher* c, uint32_t pgno, sqlite3_int64 page_off, uint8_t* dest,
               int* rc) {
  const int ps = c->params().page_size;
  auto& a = f->ahead;
  const sqlite3_int64 index = page_off / ps;
  a.run = index == a.next ? a.run + 1 : 0;
  a.next = index + 1;
  // Page 1 keeps its own copy.
  if (pgno == 1) return false;
  if (a.size == 0 || page_off < a.off || page_off + ps > a.off + a.size) {
    a.size = 0;
    sqlite3_int64 file_size = 0;
    if (a.run < kAheadAfterRun || f->real->pMethods->xFileSize(f->real, &file_size) != SQLITE_OK) {
      return false;
    }
    const sqlite3_int64 size =
        std::min<sqlite3_int64>(kAheadPages, (file_size - page_off) / ps) * ps;
    if (size < 2 * ps) return false;
    a.bytes.resize(static_cast<size_t>(kAheadPages) * ps);
    if (RealRead(f, a.bytes.data(), static_cast<int>(size), page_off) != SQLITE_OK) return false;
    a.off = page_off;
    a.size = size;
  }
  *rc = c->Decrypt(pgno, a.bytes.data() + (page_off - a.off), dest) ? SQLITE_OK : SQLITE_CORRUPT;
  return true;
}

int MainRead(ShimFile* f, PageCipher* c, uint8_t* buf, int amt, sqlite3_int64 off) {
  const int ps = c->params().page_size;
  bool short_read = false;
  for (sqlite3_int64 pos = off, end = off + amt; pos < end;) {
    const sqlite3_int64 index = pos / ps;
    const sqlite3_int64 page_off = index * ps;
    const int in_page = static_cast<int>(pos - page_off);
    const int n = static_cast<int>(std::min<sqlite3_int64>(ps - in_page, end - pos));
    bool beyond_end = false;
    // A whole page is read and decrypted in the caller's buffer.
    uint8_t* dest = n == ps ? buf + (pos - off) : f->plain.data();
    const uint32_t pgno = static_cast<uint32_t>(index + 1);
    int rc = SQLITE_OK;
    if (n != ps || !ReadAhead(f, c, pgno, page_off, dest, &rc)) {
      rc = ReadPageInto(f, c, pgno, page_off, dest, &beyond_end);
    }
    // Until SQLite knows the page size it reads page 1 with its default size,
    // which may span more of our pages; it uses page 1 only. The others may be
    // torn by a crash, with their intact copies in the WAL.
    if (rc == SQLITE_CORRUPT && off == 0 && index > 0) rc = SQLITE_OK;
    if (rc != SQLITE_OK) return rc;
    short_read = short_read || beyond_end;
    if (n != ps) std::memcpy(buf + (pos - off), f->plain.data() + in_page, n);
    pos += n;
  }
  return short_read ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
}

int MainWrite(ShimFile* f, PageCipher* c, const uint8_t* buf, int amt, sqlite3_int64 off) {
  const int ps = c->params().page_size;
  for (sqlite3_int64 pos = off, end = off + amt; pos < end;) {
    const sqlite3_int64 index = pos / ps;
    const sqlite3_int64 page_off = index * ps;
    const int in_page = static_cast<int>(pos - page_off);
    const int n = static_cast<int>(std::min<sqlite3_int64>(ps - in_page, end - pos));
    const uint32_t pgno = static_cast<uint32_t>(index + 1);
    const uint8_t* page = buf + (pos - off);
    if (n != ps) {
      bool beyond_end = false;
      int rc = ReadPlainPage(f, c, pgno, page_off, &beyond_end);
      if (rc != SQLITE_OK) return rc;
      std::memcpy(f->plain.data() + in_page, page, n);
      page = f->plain.data();
    }
    auto& kept = f->state->wal_page;
    const bool as_read = kept.pgno == pgno && std::memcmp(kept.plain.data(), page, ps) == 0;
    kept.pgno = 0;
    if (!as_read && !c->Encrypt(pgno, page, f->raw.data())) return SQLITE_IOERR_WRITE;
    int rc = RealWrite(f, as_read ? kept.raw.data() : f->raw.data(), ps, page_off);
    if (rc != SQLITE_OK) return rc;
    pos += n;
  }
  return SQLITE_OK;
}

// ---- rollback journal: records of page number (4 bytes), page, checksum ----

bool IsJournalPage(PageCipher* c, int amt, sqlite3_int64 off) {
  return amt == c->params().page_size && off >= 4 && off % kJournalSectorAlign != 0;
}

int JournalRead(ShimFile* f, PageCipher* c, uint8_t* buf, int amt, sqlite3_int64 off) {
  uint32_t pgno = 0;
  int rc = RealRead(f, buf, amt, off);
  if (rc != SQLITE_OK) {
    if (rc == SQLITE_IOERR_SHORT_READ) std::memset(buf, 0, amt);
    return rc;
  }
  rc = ReadPgno(f, off - 4, &pgno);
  if (rc != SQLITE_OK) return rc;
  // Only rollback reads a journal's pages, and it checks each record's sum.
  return ScannedPage(DecryptInPlace(f, c, pgno, buf));
}

int JournalWrite(ShimFile* f, PageCipher* c, const uint8_t* buf, int amt, sqlite3_int64 off) {
  uint32_t pgno = 0;
  int rc = WrittenPgno(f, off - 4, &pgno);
  if (rc != SQLITE_OK) return rc;
  if (!c->Encrypt(pgno, buf, f->raw.data())) return SQLITE_IOERR_WRITE;
  return RealWrite(f, f->raw.data(), amt, off);
}

// ---- write-ahead log: a 32-byte header, then frames of 24 bytes and a page ----

struct WalPage {
  sqlite3_int64 data_off;  // offset of the page in the file
  sqlite3_int64 from, to;  // the part of [from, to) the caller's range covers
};

std::vector<WalPage> WalPagesIn(int ps, sqlite3_int64 off, sqlite3_int64 end) {
  std::vector<WalPage> pages;
  const sqlite3_int64 frame = ps + kWalFrameHeaderSize;
  sqlite3_int64 k = off < kWalHeaderSize ? 0 : (off - kWalHeaderSize) / frame;
  for (;; ++k) {
    const sqlite3_int64 data_off = kWalHeaderSize + k * frame + kWalFrameHeaderSize;
    if (data_off >= end) break;
    const sqlite3_int64 from = std::max(off, data_off);
    const sqlite3_int64 to = std::min(end, data_off + ps);
    if (from < to) pages.push_back({data_off, from, to});
  }
  return pages;
}

// The frame's page number, from the caller's buffer when it holds the frame
// header, else from the file (or the header just written, when |writing|).
int WalPgno(ShimFile* f, const uint8_t* buf, sqlite3_int64 off, sqlite3_int64 end,
            sqlite3_int64 data_off, bool writing, uint32_t* pgno) {
  const sqlite3_int64 header = data_off - kWalFrameHeaderSize;
  if (header >= off && header + 4 <= end) {
    *pgno = Get4ByteBE(buf + (header - off));
    return SQLITE_OK;
  }
  return writing ? WrittenPgno(f, header, pgno) : ReadPgno(f, header, pgno);
}

int WalRead(ShimFile* f, PageCipher* c, uint8_t* buf, int amt, sqlite3_int64 off) {
  const int ps = c->params().page_size;
  const int read_rc = RealRead(f, buf, amt, off);
  if (read_rc != SQLITE_OK && read_rc != SQLITE_IOERR_SHORT_READ) return read_rc;
  const sqlite3_int64 end = off + amt;
  for (const WalPage& page : WalPagesIn(ps, off, end)) {
    uint32_t pgno = 0;
    int rc = WalPgno(f, buf, off, end, page.data_off, false, &pgno);
    if (rc != SQLITE_OK) return rc;
    if (page.to - page.from == ps) {
      uint8_t* data = buf + (page.from - off);
      // A read of the frame header with its page is a scan of the log.
      const bool scan = page.data_off - kWalFrameHeaderSize >= off;
      auto& kept = f->state->wal_page;
      if (!scan) kept.raw.assign(data, data + ps);
      kept.pgno = 0;
      rc = DecryptInPlace(f, c, pgno, data);
      if (scan) rc = ScannedPage(rc);
      if (!scan && rc == SQLITE_OK) {
        kept.pgno = pgno;
        kept.plain.assign(data, data + ps);
      }
    } else {
      bool beyond_end = false;
      rc = ReadPlainPage(f, c, pgno, page.data_off, &beyond_end);
      std::memcpy(buf + (page.from - off), f->plain.data() + (page.from - page.data_off),
                  page.to - page.from);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return read_rc;
}

int WalWrite(ShimFile* f, PageCipher* c, const uint8_t* buf, int amt, sqlite3_int64 off) {
  const int ps = c->params().page_size;
  const sqlite3_int64 end = off + amt;
  std::vector<WalPage> pages = WalPagesIn(ps, off, end);
  if (pages.empty()) return RealWrite(f, buf, amt, off);
  // SQLite writes a frame's page apart from its header: nothing but the
  // encrypted page then goes out.
  if (pages.size() == 1 && pages[0].from == off && pages[0].to == end && amt == ps) {
    f->out.resize(amt);
  } else {
    f->out.assign(buf, buf + amt);
  }
  for (const WalPage& page : pages) {
    uint32_t pgno = 0;
    int rc = WalPgno(f, buf, off, end, page.data_off, true, &pgno);
    if (rc != SQLITE_OK) return rc;
    const uint8_t* plain = buf + (page.data_off - off);
    if (page.to - page.from != ps) {
      bool beyond_end = false;
      // What a frame held before this write is of no use to it.
      rc = ScannedPage(ReadPlainPage(f, c, pgno, page.data_off, &beyond_end));
      if (rc != SQLITE_OK) return rc;
      std::memcpy(f->plain.data() + (page.from - page.data_off), buf + (page.from - off),
                  page.to - page.from);
      plain = f->plain.data();
    }
    if (page.to - page.from == ps) {
      if (!c->Encrypt(pgno, plain, f->out.data() + (page.from - off))) return SQLITE_IOERR_WRITE;
      continue;
    }
    if (!c->Encrypt(pgno, plain, f->raw.data())) return SQLITE_IOERR_WRITE;
    std::memcpy(f->out.data() + (page.from - off), f->raw.data() + (page.from - page.data_off),
                page.to - page.from);
  }
  return RealWrite(f, f->out.data(), amt, off);
}

// ---- io methods ----

int ShimClose(sqlite3_file* file) {
  ShimFile* f = Shim(file);
  int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
  if (f->kind == FileKind::kMain) {
    std::lock_guard<std::mutex> hold(g_registry_mutex);
    auto it = MainStates().find(f->name);
    if (it != MainStates().end() && it->second.lock() == f->state) MainStates().erase(it);
  }
  f->~ShimFile();
  return rc;
}

int ShimRead(sqlite3_file* file, void* buf, int amt, sqlite3_int64 off) {
  ShimFile* f = Shim(file);
  PageCipher* c = f->cipher();
  if (!c) return RealRead(f, buf, amt, off);
  f->Reserve(c->params().page_size);
  uint8_t* out = static_cast<uint8_t*>(buf);
  switch (f->kind) {
    case FileKind::kMain:
      return MainRead(f, c, out, amt, off);
    case FileKind::kJournal:
      return IsJournalPage(c, amt, off) ? JournalRead(f, c, out, amt, off)
                                        : RealRead(f, buf, amt, off);
    case FileKind::kWal:
      return WalRead(f, c, out, amt, off);
    case FileKind::kOther:
      break;
  }
  return RealRead(f, buf, amt, off);
}

int CipherWrite(ShimFile* f, PageCipher* c, const uint8_t* in, int amt, sqlite3_int64 off) {
  switch (f->kind) {
    case FileKind::kMain:
      return MainWrite(f, c, in, amt, off);
    case FileKind::kJournal:
      return IsJournalPage(c, amt, off) ? JournalWrite(f, c, in, amt, off)
                                        : RealWrite(f, in, amt, off);
    case FileKind::kWal:
      return WalWrite(f, c, in, amt, off);
    case FileKind::kOther:
      break;
  }
  return RealWrite(f, in, amt, off);
}

int ShimWrite(sqlite3_file* file, const void* buf, int amt, sqlite3_int64 off) {
  ShimFile* f = Shim(file);
  PageCipher* c = f->cipher();
  if (f->state && f->state->Sealed()) return SQLITE_READONLY;
  if (!c) return RealWrite(f, buf, amt, off);
  f->Reserve(c->params().page_size);
  const uint8_t* in = static_cast<const uint8_t*>(buf);
  f->DropAhead();
  const int rc = CipherWrite(f, c, in, amt, off);
  // A record header is used by the page written next, and by nothing after.
  f->header.off = -1;
  if (rc == SQLITE_OK && f->kind != FileKind::kMain &&
      amt <= static_cast<int>(sizeof(f->header.bytes))) {
    f->header.off = off;
    f->header.size = amt;
    std::memcpy(f->header.bytes, in, amt);
  }
  return rc;
}

int ShimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  Shim(f)->header.off = -1;
  Shim(f)->DropAhead();
  if (Shim(f)->state && Shim(f)->state->Sealed()) return SQLITE_READONLY;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int ShimSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int ShimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
// A lock taken or given up may start or end a transaction: pages read ahead
// before it may have changed on disk.
int ShimLock(sqlite3_file* f, int level) {
  Shim(f)->DropAhead();
  return Real(f)->pMethods->xLock(Real(f), level);
}
int ShimUnlock(sqlite3_file* f, int level) {
  Shim(f)->DropAhead();
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int ShimCheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int ShimFileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int ShimSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int ShimDeviceCharacteristics(sqlite3_file* f) {
  // Pages are rewritten whole, so writes are never atomic batches.
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f)) & ~SQLITE_IOCAP_BATCH_ATOMIC;
}
int ShimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  Shim(f)->DropAhead();
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShimShmUnmap(sqlite3_file* f, int delete_flag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), delete_flag);
}
// Memory-mapped reads serve plain files only: a mapped page of an encrypted
// file holds ciphertext, and decrypting it would copy it all the same. SQLite
// reads through xRead whenever no mapping is given.
int ShimFetch(sqlite3_file* f, sqlite3_int64 off, int amt, void** out) {
  *out = nullptr;
  sqlite3_file* real = Real(f);
  if (Shim(f)->cipher() || real->pMethods->iVersion < 3 || !real->pMethods->xFetch) {
    return SQLITE_OK;
  }
  return real->pMethods->xFetch(real, off, amt, out);
}
int ShimUnfetch(sqlite3_file* f, sqlite3_int64 off, void* page) {
  sqlite3_file* real = Real(f);
  if (real->pMethods->iVersion < 3 || !real->pMethods->xUnfetch) return SQLITE_OK;
  return real->pMethods->xUnfetch(real, off, page);
}

const sqlite3_io_methods kShimMethods = {3,
                                         ShimClose,
                                         ShimRead,
                                         ShimWrite,
                                         ShimTruncate,
                                         ShimSync,
                                         ShimFileSize,
                                         ShimLock,
                                         ShimUnlock,
                                         ShimCheckReservedLock,
                                         ShimFileControl,
                                         ShimSectorSize,
                                         ShimDeviceCharacteristics,
                                         ShimShmMap,
                                         ShimShmLock,
                                         ShimShmBarrier,
                                         ShimShmUnmap,
                                         ShimFetch,
                                         ShimUnfetch};

sqlite3_vfs* Root(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

FileKind KindOf(int flags) {
  if (flags & SQLITE_OPEN_MAIN_DB) return FileKind::kMain;
  if (flags & SQLITE_OPEN_MAIN_JOURNAL) return FileKind::kJournal;
  if (flags & SQLITE_OPEN_WAL) return FileKind::kWal;
  return FileKind::kOther;
}

std::shared_ptr<CipherState> StateForOpen(FileKind kind, const char* name) {
  std::lock_guard<std::mutex> hold(g_registry_mutex);
  if (kind == FileKind::kMain) {
    std::shared_ptr<CipherState> state;
    auto pending = PendingStates().find(name);
    if (pending != PendingStates().end()) {
      state = pending->second;
      PendingStates().erase(pending);
    } else {
      state = std::make_shared<CipherState>();
    }
    MainStates()[name] = state;
    return state;
  }
  if ((kind == FileKind::kJournal || kind == FileKind::kWal) && name) {
    auto it = MainStates().find(sqlite3_filename_database(name));
    if (it != MainStates().end()) return it->second.lock();
  }
  return nullptr;
}

// A main file that holds something other than a plain database is sealed
// until a key opens it.
int SealUnlessPlain(ShimFile* f) {
  sqlite3_int64 size = 0;
  int rc = f->real->pMethods->xFileSize(f->real, &size);
  if (rc != SQLITE_OK || size == 0) return rc;
  uint8_t header[sizeof(kPlainHeader)] = {};
  rc = RealRead(f, header, sizeof(header), 0);
  if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
  if (std::memcmp(header, kPlainHeader, sizeof(header)) != 0) f->state->sealed.store(true);
  return SQLITE_OK;
}

int ShimOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
             int* out_flags) {
  ShimFile* f = new (file) ShimFile();
  f->base.pMethods = nullptr;
  f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + ShimSize());
  f->kind = KindOf(flags);
  f->name = name;
  if (name) f->state = StateForOpen(f->kind, name);
  if (!f->state) f->kind = FileKind::kOther;
  sqlite3_vfs* root = Root(vfs);
  int rc = f->kind != FileKind::kMain && f->state && f->state->Sealed()
               ? SQLITE_CANTOPEN
               : root->xOpen(root, name, f->real, flags, out_flags);
  if (rc == SQLITE_OK && f->kind == FileKind::kMain) rc = SealUnlessPlain(f);
  if (rc != SQLITE_OK) {
    if (f->real->pMethods) f->real->pMethods->xClose(f->real);
    if (f->kind == FileKind::kMain) {
      std::lock_guard<std::mutex> hold(g_registry_mutex);
      MainStates().erase(f->name);
    }
    f->~ShimFile();
    file->pMethods = nullptr;
    return rc;
  }
  file->pMethods = &kShimMethods;
  return SQLITE_OK;
}

int VfsDelete(sqlite3_vfs* v, const char* name, int sync) {
  if (CompanionSealed(name)) return SQLITE_IOERR_DELETE;
  return Root(v)->xDelete(Root(v), name, sync);
}
int VfsAccess(sqlite3_vfs* v, const char* name, int flags, int* out) {
  if (CompanionSealed(name)) {
    *out = 0;
    return SQLITE_OK;
  }
  return Root(v)->xAccess(Root(v), name, flags, out);
}
int VfsFullPathname(sqlite3_vfs* v, const char* name, int n, char* out) {
  return Root(v)->xFullPathname(Root(v), name, n, out);
}
void* VfsDlOpen(sqlite3_vfs* v, const char* name) { return Root(v)->xDlOpen(Root(v), name); }
void VfsDlError(sqlite3_vfs* v, int n, char* out) { Root(v)->xDlError(Root(v), n, out); }
void (*VfsDlSym(sqlite3_vfs* v, void* h, const char* sym))(void) {
  return Root(v)->xDlSym(Root(v), h, sym);
}
void VfsDlClose(sqlite3_vfs* v, void* h) { Root(v)->xDlClose(Root(v), h); }
int VfsRandomness(sqlite3_vfs* v, int n, char* out) {
  return Root(v)->xRandomness(Root(v), n, out);
}
int VfsSleep(sqlite3_vfs* v, int us) { return Root(v)->xSleep(Root(v), us); }
int VfsCurrentTime(sqlite3_vfs* v, double* out) { return Root(v)->xCurrentTime(Root(v), out); }
int VfsGetLastError(sqlite3_vfs* v, int n, char* out) {
  return Root(v)->xGetLastError ? Root(v)->xGetLastError(Root(v), n, out) : 0;
}
int VfsCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) {
  return Root(v)->xCurrentTimeInt64(Root(v), out);
}

ShimFile* FindShim(sqlite3* db, const char* schema) {
  sqlite3_file* file = nullptr;
  if (!db || sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
      !file || file->pMethods != &kShimMethods) {
    return nullptr;
  }
  ShimFile* f = Shim(file);
  return f->kind == FileKind::kMain ? f : nullptr;
}

int ExecFormatted(sqlite3* db, char* sql) {
  if (!sql) return SQLITE_NOMEM;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_free(sql);
  return rc;
}

// Page size and reserved bytes of the next database the connection builds
// (a new file or a copy). The page-size pragma resets the reserve request, so
// it goes first.
int RequestLayout(sqlite3* db, const char* schema, const CipherParams& params) {
  int rc =
      ExecFormatted(db, sqlite3_mprintf("PRAGMA \"%w\".page_size=%d", schema, params.page_size));
  if (rc != SQLITE_OK) return rc;
  int reserve = params.reserve_size();
  return sqlite3_file_control(db, schema, SQLITE_FCNTL_RESERVE_BYTES, &reserve);
}

// Page size and reserved bytes of a database about to be created, and
// temporary storage in memory so nothing of it spills to disk in clear.
int ConfigureKeyedConnection(sqlite3* db, const char* schema, const CipherParams& params,
                             bool new_file) {
  int rc = ExecFormatted(db, sqlite3_mprintf("PRAGMA temp_store=MEMORY"));
  if (rc != SQLITE_OK || !new_file) return rc;
  return RequestLayout(db, schema, params);
}

bool ValidParams(const CipherParams& params) {
  const int ps = params.page_size;
  return ps >= 512 && ps <= 65536 && (ps & (ps - 1)) == 0 && params.kdf_iterations > 0 &&
         params.hmac_kdf_iterations > 0;
}

std::unique_ptr<PageCipher> NewFileCipher(std::string_view passphrase, const CipherParams& params) {
  uint8_t salt[PageCipher::kSaltSize];
  if (!nbase::libcrypto::RandomBytes(salt, sizeof(salt))) return nullptr;
  return PageCipher::Create(passphrase, salt, params);
}

// Page 1 did not authenticate: a crash may have torn it while its intact copy
// waits in the journal or WAL (the salt before it is the same in both). The
// key is right when another of the first pages authenticates; SQLite then
// recovers page 1 from the log, or reads it as damaged.
bool AnyPageAuthenticates(ShimFile* f, PageCipher* c, sqlite3_int64 file_size) {
  constexpr sqlite3_int64 kPagesTried = 16;
  const int ps = c->params().page_size;
  std::vector<uint8_t> raw(ps), plain(ps);
  for (sqlite3_int64 pgno = 2; pgno <= std::min(file_size / ps, kPagesTried); ++pgno) {
    if (RealRead(f, raw.data(), ps, (pgno - 1) * ps) != SQLITE_OK) return false;
    if (c->Decrypt(static_cast<uint32_t>(pgno), raw.data(), plain.data())) return true;
  }
  return false;
}

// Reads |size| bytes at |off| of the file |path| without opening it for the
// engine: nothing of it changes, not even its locks. False when the file
// does not hold them.
bool PeekFile(const char* path, sqlite3_int64 off, uint8_t* out, size_t size) {
  if (!path) return false;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, out + done, size - done, off + static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return done == size;
}

// True when the WAL beside the main file |f| holds a first frame that
// authenticates with |c|. A new account keeps every commit there, so a file
// whose own pages cannot tell shows its key this way.
bool WalFirstFrameAuthenticates(ShimFile* f, PageCipher* c) {
  const int ps = c->params().page_size;
  std::vector<uint8_t> frame(kWalFrameHeaderSize + ps), plain(ps);
  if (!PeekFile(sqlite3_filename_wal(f->name), kWalHeaderSize, frame.data(), frame.size())) {
    return false;
  }
  const uint32_t pgno = Get4ByteBE(frame.data());
  return pgno != 0 && c->Decrypt(pgno, frame.data() + kWalFrameHeaderSize, plain.data());
}

// True when the journal or the WAL of the main file |f| holds anything.
bool HasLog(ShimFile* f) {
  uint8_t byte = 0;
  return PeekFile(sqlite3_filename_wal(f->name), 0, &byte, 1) ||
         PeekFile(sqlite3_filename_journal(f->name), 0, &byte, 1);
}

// The file's size and, unless it is empty, its raw page 1 (SQLITE_NOTADB
// when the file is shorter than a page).
int ReadPage1(ShimFile* f, int page_size, std::vector<uint8_t>* raw, sqlite3_int64* size) {
  int rc = f->real->pMethods->xFileSize(f->real, size);
  if (rc != SQLITE_OK || *size == 0) return rc;
  raw->resize(page_size);
  rc = RealRead(f, raw->data(), page_size, 0);
  return rc == SQLITE_IOERR_SHORT_READ ? SQLITE_NOTADB : rc;
}

// Keys |f| with |cipher| when page 1 (|raw|, read from a file of |size|
// bytes) authenticates with it and holds the layout |cipher| expects; a page 1
// torn by a crash is accepted when another first page authenticates.
int KeyWith(sqlite3* db, const char* schema, ShimFile* f, std::shared_ptr<PageCipher> cipher,
            const std::vector<uint8_t>& raw, sqlite3_int64 size) {
  const CipherParams params = cipher->params();
  std::vector<uint8_t> plain(params.page_size);
  if (cipher->Decrypt(1, raw.data(), plain.data())) {
    const int stored_ps = (plain[16] << 8) | (plain[17] << 16);
    if (stored_ps != params.page_size || plain[20] < params.reserve_size()) return SQLITE_NOTADB;
  } else if (!AnyPageAuthenticates(f, cipher.get(), size) &&
             !WalFirstFrameAuthenticates(f, cipher.get())) {
    return SQLITE_NOTADB;
  }
  f->state->Set(std::move(cipher));
  return ConfigureKeyedConnection(db, schema, params, false);
}

}  // namespace

int RegisterCipherVfs(const char* name, sqlite3_vfs* root) {
  static std::mutex mutex;
  std::lock_guard<std::mutex> hold(mutex);
  if (sqlite3_vfs_find(name)) return SQLITE_OK;
  if (!root) root = sqlite3_vfs_find(nullptr);
  if (!root) return SQLITE_ERROR;
  // Registered VFSs live for the process, as SQLite keeps pointers to them.
  struct Registered {
    sqlite3_vfs vfs{};
    std::string name;
  };
  static auto* registered = new std::list<Registered>;
  Registered& entry = registered->emplace_back();
  entry.name = name;
  sqlite3_vfs* vfs = &entry.vfs;
  vfs->iVersion = 2;
  vfs->szOsFile = static_cast<int>(ShimSize()) + root->szOsFile;
  vfs->mxPathname = root->mxPathname;
  vfs->zName = entry.name.c_str();
  vfs->pAppData = root;
  vfs->xOpen = ShimOpen;
  vfs->xDelete = VfsDelete;
  vfs->xAccess = VfsAccess;
  vfs->xFullPathname = VfsFullPathname;
  vfs->xDlOpen = VfsDlOpen;
  vfs->xDlError = VfsDlError;
  vfs->xDlSym = VfsDlSym;
  vfs->xDlClose = VfsDlClose;
  vfs->xRandomness = VfsRandomness;
  vfs->xSleep = VfsSleep;
  vfs->xCurrentTime = VfsCurrentTime;
  vfs->xGetLastError = VfsGetLastError;
  vfs->xCurrentTimeInt64 = VfsCurrentTimeInt64;
  return sqlite3_vfs_register(vfs, 0);
}

int CipherKey(sqlite3* db, const char* schema, std::string_view passphrase,
              const CipherParams& params) {
  ShimFile* f = FindShim(db, schema);
  if (!f || !f->state || f->cipher() || !ValidParams(params)) return SQLITE_MISUSE;
  if (passphrase.empty()) return SQLITE_OK;
  sqlite3_int64 size = 0;
  std::vector<uint8_t> raw;
  int rc = ReadPage1(f, params.page_size, &raw, &size);
  if (rc != SQLITE_OK) return rc;
  if (size == 0) {
    // A log beside an empty file belongs to a file that is gone or not yet
    // here; a new salt would make it unreadable, and the engine remove it.
    if (HasLog(f)) return SQLITE_NOTADB;
    std::unique_ptr<PageCipher> cipher = NewFileCipher(passphrase, params);
    if (!cipher) return SQLITE_ERROR;
    f->state->Set(std::move(cipher));
    return ConfigureKeyedConnection(db, schema, params, true);
  }
  std::shared_ptr<PageCipher> cipher = PageCipher::Create(passphrase, raw.data(), params);
  if (!cipher) return SQLITE_ERROR;
  rc = KeyWith(db, schema, f, std::move(cipher), raw, size);
  if (rc != SQLITE_NOTADB) return rc;
  // A file keeps the page form it was made with until it is rewritten: the
  // other form over the same derivation is tried too (the derived key is
  // remembered, so this costs no second derivation).
  CipherParams other = params;
  other.mode = params.mode == CipherParams::Mode::kGcm ? CipherParams::Mode::kCbcHmac
                                                       : CipherParams::Mode::kGcm;
  cipher = PageCipher::Create(passphrase, raw.data(), other);
  return cipher ? KeyWith(db, schema, f, std::move(cipher), raw, size) : SQLITE_NOTADB;
}

int CipherKeyFrom(sqlite3* db, const char* schema, sqlite3* source, const char* source_schema) {
  ShimFile* f = FindShim(db, schema);
  ShimFile* from = FindShim(source, source_schema);
  if (!f || !f->state || f->cipher() || !from || !from->state || !from->cipher()) {
    return SQLITE_MISUSE;
  }
  std::shared_ptr<PageCipher> cipher = from->state->owned;
  sqlite3_int64 size = 0;
  std::vector<uint8_t> raw;
  int rc = ReadPage1(f, cipher->params().page_size, &raw, &size);
  if (rc == SQLITE_OK && size == 0) rc = SQLITE_NOTADB;
  if (rc != SQLITE_OK) return rc;
  // Another file's keys come from another salt.
  if (std::memcmp(raw.data(), cipher->salt(), PageCipher::kSaltSize) != 0) return SQLITE_NOTADB;
  return KeyWith(db, schema, f, std::move(cipher), raw, size);
}

bool CipherIsKeyed(sqlite3* db, const char* schema) {
  ShimFile* f = FindShim(db, schema);
  return f && f->cipher();
}

bool CipherPagesCarryHmac(sqlite3* db, const char* schema) {
  ShimFile* f = FindShim(db, schema);
  PageCipher* c = f ? f->cipher() : nullptr;
  return c && c->params().mode == CipherParams::Mode::kCbcHmac;
}

bool CipherIsSealed(sqlite3* db, const char* schema) {
  ShimFile* f = FindShim(db, schema);
  return f && f->state && f->state->Sealed();
}

namespace {

// VACUUM INTO |target|, whose first open takes |cipher| (nullptr: plain).
int ExportWith(sqlite3* db, const char* schema, const std::string& target,
               std::shared_ptr<PageCipher> cipher) {
  sqlite3_vfs* vfs = nullptr;
  sqlite3_file_control(db, schema, SQLITE_FCNTL_VFS_POINTER, &vfs);
  if (!vfs) return SQLITE_MISUSE;
  std::vector<char> full(vfs->mxPathname + 1);
  int rc = vfs->xFullPathname(vfs, target.c_str(), vfs->mxPathname + 1, full.data());
  if (rc != SQLITE_OK) return rc;
  const std::string full_path(full.data());
  if (cipher) {
    const CipherParams params = cipher->params();
    auto state = std::make_shared<CipherState>();
    state->Set(std::move(cipher));
    {
      std::lock_guard<std::mutex> hold(g_registry_mutex);
      PendingStates()[full_path] = state;
    }
    rc = RequestLayout(db, schema, params);
  }
  sqlite3_stmt* stmt = nullptr;
  if (rc == SQLITE_OK) {
    char* sql = sqlite3_mprintf("VACUUM \"%w\" INTO ?", schema);
    rc = sql ? sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) : SQLITE_NOMEM;
    sqlite3_free(sql);
  }
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(stmt, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  std::lock_guard<std::mutex> hold(g_registry_mutex);
  PendingStates().erase(full_path);
  return rc;
}

}  // namespace

int CipherExport(sqlite3* db, const char* schema, const std::string& target,
                 std::string_view passphrase, const CipherParams& params) {
  if (!FindShim(db, schema) || !ValidParams(params)) return SQLITE_MISUSE;
  std::shared_ptr<PageCipher> cipher;
  if (!passphrase.empty()) {
    cipher = NewFileCipher(passphrase, params);
    if (!cipher) return SQLITE_ERROR;
  }
  return ExportWith(db, schema, target, std::move(cipher));
}

int CipherCopy(sqlite3* db, const char* schema, const std::string& target) {
  ShimFile* f = FindShim(db, schema);
  if (!f) return SQLITE_MISUSE;
  return ExportWith(db, schema, target, f->state ? f->state->owned : nullptr);
}

}  // namespace ndb
