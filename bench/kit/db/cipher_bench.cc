// Cost of the cipher layer: 10,000 single-row inserts in one transaction and
// one read of them all, plain and encrypted, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "kit/db/cipher_params.h"
#include "kit/db/cipher_vfs.h"

namespace {

constexpr int kRows = 10000;

std::string ScratchFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  return std::string(dir ? dir : ".") + "/bench.db";
}

// Runs the workload once on a fresh file; returns its seconds.
double InsertThenReadAll(bool encrypted, const ndb::CipherParams& params) {
  const std::string path = ScratchFile();
  ndb::RegisterCipherVfs();
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                  ndb::kCipherVfsName);
  if (encrypted) ndb::CipherKey(db, "main", "bench key", params);
  sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, title TEXT, body TEXT, at BIGINT)",
               nullptr, nullptr, nullptr);

  const auto start = std::chrono::steady_clock::now();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t(title, body, at) VALUES(?, ?, ?)", -1, &insert, nullptr);
  for (int i = 0; i < kRows; ++i) {
    const std::string title = "note " + std::to_string(i);
    sqlite3_bind_text(insert, 1, title.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, "{\"content\":\"a line of a note's text\"}", -1, SQLITE_STATIC);
    sqlite3_bind_int64(insert, 3, int64_t{1700000000000000} + i);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // A fresh connection, so the read goes through the file, not the cache.
  sqlite3_close(db);
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, ndb::kCipherVfsName);
  if (encrypted) ndb::CipherKey(db, "main", "bench key", params);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &select, nullptr);
  int64_t sum = 0;
  while (sqlite3_step(select) == SQLITE_ROW) sum += sqlite3_column_int64(select, 3);
  benchmark::DoNotOptimize(sum);
  sqlite3_finalize(select);
  const auto end = std::chrono::steady_clock::now();
  sqlite3_close(db);
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  return std::chrono::duration<double>(end - start).count();
}

// Key derivation is left out (one derivation per open, measured by the open
// benchmark of the database layer); only page work counts here.
ndb::CipherParams PageOnly(ndb::CipherParams params) {
  params.kdf_iterations = 1;
  return params;
}

void BM_InsertThenReadAll(benchmark::State& state) {
  const bool encrypted = state.range(0) != 0;
  const ndb::CipherParams params =
      PageOnly(state.range(0) == 2 ? ndb::CipherParams::Version3() : ndb::CipherParams::Version4());
  for (auto _ : state) state.SetIterationTime(InsertThenReadAll(encrypted, params));
}
BENCHMARK(BM_InsertThenReadAll)
    ->ArgName("plain0_v4_1_v3_2")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_EncryptedOverPlain(benchmark::State& state) {
  const ndb::CipherParams params = PageOnly(ndb::CipherParams::Version4());
  double plain = 0;
  double encrypted = 0;
  for (auto _ : state) {
    plain += InsertThenReadAll(false, params);
    encrypted += InsertThenReadAll(true, params);
  }
  state.counters["encrypted_over_plain"] = encrypted / plain;
}
BENCHMARK(BM_EncryptedOverPlain)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
