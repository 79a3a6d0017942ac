// Cost of the cipher layer against plain SQLite, on notes of a realistic size
// (about 2 KB of text each) at 10,000 and 100,000 rows:
//   insert  every note in one transaction, on a fresh file (BM_Insert);
//   scan    every column of every row on a freshly opened connection, so each
//           page comes through the VFS once (the OS cache is warm for both);
//   rescan  the same scan again on that connection, served by its page cache
//           as far as the cache holds the file;
//   point   1,000 reads of one note by id in random order, each its own
//           transaction, on a freshly opened connection.
// The reads (BM_Read) run over one plain and one encrypted database built once
// per size and format. Plain and encrypted runs alternate within one
// benchmark, and each counter is the median of the rounds, so the ratios
// compare like with like under the same machine load.
//
// Both sides run with the program's settings: WAL, synchronous=NORMAL, the
// page cache of their page form (64 MiB for the SQLCipher forms, SQLite's
// default for GCM and plain pages); an insert's time includes the checkpoint that moves its
// pages into the file. The encrypted side's page form is the benchmark's
// "format" argument: 4 for the SQLCipher version-4 form, 5 for GCM pages
// under a raw key (the account files' form).
//
// Page work is measured with one key-derivation round; BM_OpenRawKey shows
// what opening a file under a drawn (raw) key costs, BM_OpenVersion4 a reopen
// under a derived key (remembered after the process's first derivation), and
// BM_PageCipher what one page costs the cipher alone (format 6: GCM through
// OpenSSL, with the processor's wide instructions left unused).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kit/db/cipher_params.h"
#include "kit/db/cipher_vfs.h"
#include "kit/db/page_cipher.h"
#include "kit/db/page_gcm.h"
#include "kit/db/sqlite_db.h"

namespace {

constexpr int kPointReads = 1000;
constexpr char kKey[] = "bench key";

// A raw key needs its 64 hexadecimal digits.
std::string KeyFor(const ndb::CipherParams& params) {
  return params.raw_key ? std::string(64, '7') : kKey;
}

class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
    const char* dir = mkdtemp(pattern.data());
    dir_ = dir ? dir : ".";
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// Notes of 1.2 to 2.8 KB of mixed English and Chinese words, the same every run.
std::vector<std::string> MakeNotes(int count) {
  static const char* const kWords[] = {
      "meeting", "budget",   "project", "review", "call", "tomorrow", "the",  "and",
      "report",  "schedule", "client",  "notes",  "idea", "draft",    "plan", "iphone",
      "会议",    "预算",     "项目",    "明天",   "客户", "报告",     "计划", "想法"};
  std::mt19937 rng(20261217);
  std::uniform_int_distribution<int> size(1200, 2800);
  std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
  std::vector<std::string> notes(count);
  for (std::string& note : notes) {
    const size_t target = size(rng);
    while (note.size() < target) {
      note += kWords[word(rng)];
      note += note.size() % 97 < 8 ? "\n" : " ";
    }
  }
  return notes;
}

const std::vector<std::string>& Notes(int count) {
  static std::vector<std::string> notes;
  if (static_cast<int>(notes.size()) < count) notes = MakeNotes(count);
  return notes;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Must(bool ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "benchmark setup failed: %s\n", what);
    abort();
  }
}

void Exec(sqlite3* db, const char* sql) {
  Must(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
}

// Plain files go through SQLite's own VFS; encrypted ones through the cipher
// VFS with the connection settings the application's database layer uses.
sqlite3* Open(const std::string& path, bool encrypted, const ndb::CipherParams& params) {
  ndb::RegisterCipherVfs();
  sqlite3* db = nullptr;
  Must(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                       encrypted ? ndb::kCipherVfsName : nullptr) == SQLITE_OK,
       "open");
  if (encrypted) Must(ndb::CipherKey(db, "main", KeyFor(params), params) == SQLITE_OK, "key");
  Must(ndb::SQLiteDB::Configure(db) == SQLITE_OK, "configure");
  Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
  return db;
}

// 3, 4: the SQLCipher forms of those versions; 5 and 6: GCM pages under a
// raw key.
ndb::CipherParams Format(int64_t format) {
  ndb::CipherParams params = format >= 5   ? ndb::CipherParams::Gcm()
                             : format == 3 ? ndb::CipherParams::Version3()
                                           : ndb::CipherParams::Version4();
  params.raw_key = format >= 5;
  return params;
}

ndb::CipherParams PageOnly(int64_t format) {
  ndb::CipherParams params = Format(format);
  params.kdf_iterations = 1;
  return params;
}

double Insert(const std::string& path, bool encrypted, int rows, int64_t format) {
  const std::vector<std::string>& notes = Notes(rows);
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  sqlite3* db = Open(path, encrypted, PageOnly(format));
  Exec(db,
       "CREATE TABLE note(id INTEGER PRIMARY KEY, guid TEXT, title TEXT, content TEXT, "
       "modified BIGINT)");
  const auto start = std::chrono::steady_clock::now();
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO note(guid, title, content, modified) VALUES(?, ?, ?, ?)", -1,
                     &insert, nullptr);
  char guid[40];
  for (int i = 0; i < rows; ++i) {
    snprintf(guid, sizeof(guid), "%08x-4a1b-4c2d-8e3f-%012d", i * 2654435761u, i);
    const std::string title = "Note " + std::to_string(i) + " " + notes[i].substr(0, 20);
    sqlite3_bind_text(insert, 1, guid, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, title.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, notes[i].data(), static_cast<int>(notes[i].size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert, 4, int64_t{1700000000000} + i);
    Must(sqlite3_step(insert) == SQLITE_DONE, "insert");
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE)");
  const double seconds = Seconds(start);
  sqlite3_close(db);
  return seconds;
}

int64_t ScanOnce(sqlite3* db) {
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, guid, title, content, modified FROM note", -1, &select,
                     nullptr);
  int64_t bytes = 0;
  while (sqlite3_step(select) == SQLITE_ROW) {
    bytes += sqlite3_column_bytes(select, 3) + sqlite3_column_bytes(select, 2) +
             sqlite3_column_int64(select, 4);
  }
  sqlite3_finalize(select);
  return bytes;
}

struct ScanTimes {
  double scan, rescan;
};

ScanTimes Scan(const std::string& path, bool encrypted, int64_t format) {
  const auto start = std::chrono::steady_clock::now();
  sqlite3* db = Open(path, encrypted, PageOnly(format));
  benchmark::DoNotOptimize(ScanOnce(db));
  ScanTimes times{Seconds(start), 0};
  const auto again = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(ScanOnce(db));
  times.rescan = Seconds(again);
  sqlite3_close(db);
  return times;
}

double PointReads(const std::string& path, bool encrypted, int rows, int64_t format) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> id(1, rows);
  const auto start = std::chrono::steady_clock::now();
  sqlite3* db = Open(path, encrypted, PageOnly(format));
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT title, content FROM note WHERE id=?", -1, &select, nullptr);
  int64_t bytes = 0;
  for (int i = 0; i < kPointReads; ++i) {
    sqlite3_bind_int(select, 1, id(rng));
    Must(sqlite3_step(select) == SQLITE_ROW, "point read");
    bytes += sqlite3_column_bytes(select, 1);
    sqlite3_reset(select);
  }
  benchmark::DoNotOptimize(bytes);
  sqlite3_finalize(select);
  const double seconds = Seconds(start);
  sqlite3_close(db);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Medians of the plain and encrypted times of one workload, and their ratio.
void Report(benchmark::State& state, const std::string& name, const std::vector<double>& plain,
            const std::vector<double>& encrypted) {
  const double mp = Median(plain), me = Median(encrypted);
  state.counters[name + "_plain_ms"] = mp * 1e3;
  state.counters[name + "_cipher_ms"] = me * 1e3;
  state.counters[name + "_ratio"] = mp > 0 ? me / mp : 0;
}

void BM_Insert(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int64_t format = state.range(1);
  Notes(rows);
  Scratch scratch;
  std::vector<double> plain, encrypted;
  for (auto _ : state) {
    plain.push_back(Insert(scratch.File("plain.db"), false, rows, format));
    encrypted.push_back(Insert(scratch.File("cipher.db"), true, rows, format));
    state.SetIterationTime(plain.back() + encrypted.back());
  }
  Report(state, "insert", plain, encrypted);
}
BENCHMARK(BM_Insert)
    ->ArgNames({"notes", "format"})
    ->ArgsProduct({{10000}, {4, 5}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert)
    ->ArgNames({"notes", "format"})
    ->ArgsProduct({{100000}, {4, 5}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The plain and the encrypted database of |rows| notes, built once for every
// read benchmark of that size.
struct Built {
  Scratch scratch;
  std::string plain = scratch.File("plain.db");
  std::string encrypted = scratch.File("cipher.db");
};

const Built& BuiltFiles(int rows, int64_t format) {
  static std::map<std::pair<int, int64_t>, std::unique_ptr<Built>> built;
  std::unique_ptr<Built>& files = built[{rows, format}];
  if (!files) {
    files = std::make_unique<Built>();
    Insert(files->plain, false, rows, format);
    Insert(files->encrypted, true, rows, format);
  }
  return *files;
}

void BM_Read(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int64_t format = state.range(1);
  const Built& files = BuiltFiles(rows, format);
  std::vector<double> scan[2], rescan[2], point[2];
  for (auto _ : state) {
    double seconds = 0;
    for (const bool encrypted : {false, true}) {
      const std::string& path = encrypted ? files.encrypted : files.plain;
      const ScanTimes times = Scan(path, encrypted, format);
      scan[encrypted].push_back(times.scan);
      rescan[encrypted].push_back(times.rescan);
      point[encrypted].push_back(PointReads(path, encrypted, rows, format));
      seconds += times.scan + point[encrypted].back();
    }
    state.SetIterationTime(seconds);
  }
  Report(state, "scan", scan[0], scan[1]);
  Report(state, "rescan", rescan[0], rescan[1]);
  Report(state, "point", point[0], point[1]);
}
BENCHMARK(BM_Read)
    ->ArgNames({"notes", "format"})
    ->ArgsProduct({{10000}, {4, 5}})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)
    ->ArgNames({"notes", "format"})
    ->ArgsProduct({{100000}, {4, 5}})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Opening a file under a key drawn at random, the program's own key, to its
// first read: no derivation at all.
void BM_OpenRawKey(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch.File("raw.db");
  const std::string key(64, '7');
  ndb::CipherParams params = ndb::CipherParams::Gcm();
  params.raw_key = true;
  {
    ndb::SQLiteDB db;
    Must(db.Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, params), "create");
    Must(db.UseWriteAheadLog(), "wal");
    Must(db.Exec("CREATE TABLE t(x); INSERT INTO t VALUES(1)") == SQLITE_OK, "create table");
  }
  for (auto _ : state) {
    ndb::SQLiteDB db;
    Must(db.Open(path, key, ndb::SQLiteDB::kDefaultOpenFlags, params), "open");
    Must(db.Exec("SELECT count(*) FROM t") == SQLITE_OK, "read");
  }
}
BENCHMARK(BM_OpenRawKey)->Unit(benchmark::kMillisecond);

// Opening and keying an existing file with the real version-4 derivation: its
// first open in the process derives (about half a second); the keys are then
// remembered, so the iterations show what a reopen costs.
void BM_OpenVersion4(benchmark::State& state) {
  Scratch scratch;
  const std::string path = scratch.File("v4.db");
  {
    ndb::SQLiteDB db;
    Must(db.Open(path, kKey), "create");
    Must(db.Exec("CREATE TABLE t(x)") == SQLITE_OK, "create table");
  }
  for (auto _ : state) {
    ndb::SQLiteDB db;
    Must(db.Open(path, kKey), "open");
  }
}
BENCHMARK(BM_OpenVersion4)->Unit(benchmark::kMillisecond);

// One page through the cipher alone: the floor of what an encrypted page read
// or write costs above plain SQLite's. Argument: the format (3, 4, 5 for GCM).
void BM_PageCipher(benchmark::State& state, bool encrypt) {
  const ndb::CipherParams params = Format(state.range(0));
  ndb::CipherParams fast = params;
  fast.kdf_iterations = 1;
  const uint8_t salt[ndb::PageCipher::kSaltSize] = {1, 2, 3};
  ndb::PageGcm::SetEnabled(state.range(0) != 6);
  std::unique_ptr<ndb::PageCipher> cipher = ndb::PageCipher::Create(KeyFor(params), salt, fast);
  ndb::PageGcm::SetEnabled(true);
  Must(cipher != nullptr, "cipher");
  std::vector<uint8_t> plain(params.page_size, 'x'), raw(params.page_size), out(params.page_size);
  Must(cipher->Encrypt(2, plain.data(), raw.data()), "encrypt");
  for (auto _ : state) {
    const bool ok = encrypt ? cipher->Encrypt(2, plain.data(), raw.data())
                            : cipher->Decrypt(2, raw.data(), out.data());
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(state.iterations() * params.page_size);
}
BENCHMARK_CAPTURE(BM_PageCipher, encrypt, true)->ArgName("format")->DenseRange(3, 6);
BENCHMARK_CAPTURE(BM_PageCipher, decrypt, false)->ArgName("format")->DenseRange(3, 6);

}  // namespace

BENCHMARK_MAIN();
