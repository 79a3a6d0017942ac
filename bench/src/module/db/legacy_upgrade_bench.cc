// The first open of an encrypted account database an older version wrote,
// with 10,000 notes, 50,000 items, 2,000 backups, 1,000 notices and 10,000
// offline changes to convert. Each
// iteration opens a fresh copy of the file; the progress goes to stderr.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"

// Times DataDB::Open on a file in an old layout, which it has to convert. The old file is built
// once through a bare keyed handle and stays as it is; iterations work on account.db, copied from
// it anew, because a converted file would leave the next open nothing to do. The tokenizer is
// registered before the first connection, since SQLite runs auto extensions only on connections
// opened afterwards.
extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace {

// Shared by the writer of the old file and the timed open, so that key and cipher settings agree.
zettrapad::DataDBOptions Options() {
  zettrapad::DataDBOptions options;
  options.cipher_key = "bench key";
  return options;
}

std::string MakeOldFile(const std::string& dir) {
  const std::string path = dir + "/old.db";
  sqlite3* db = ndb::test::OpenKeyed(path, Options().cipher_key, Options().cipher);
  zettrapad::test::LegacyDbBuilder builder(db);
  builder.Insert("misc_trigger", {{"type", std::string("has_upgraded_note_form_width")},
                                  {"onoff", std::string("on")}});
  builder.WriteBulk(10000, 50000, 2000);
  builder.WriteBulkNotices(10000, 1000);
  builder.WriteBulkOperations(10000, 10000);
  builder.WriteBulkRecycles(1000);
  // Closed before the benchmark copies the file, so the copy does not miss pages still held by the
  // connection.
  sqlite3_close(db);
  return path;
}

void BM_UpgradeLegacyData(benchmark::State& state) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
  std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  const std::string dir = made ? made : ".";
  const std::string old = MakeOldFile(dir);
  const std::string path = dir + "/account.db";
  zettrapad::DataDBOptions options = Options();
  // Called during the timed open, so its printing is part of the figure; "\r" rewrites one line
  // until done reaches total.
  options.legacy_upgrade_progress = [](int64_t done, int64_t total) {
    std::fprintf(stderr, "\rconverted %lld of %lld", static_cast<long long>(done),
                 static_cast<long long>(total));
    if (done == total) std::fprintf(stderr, "\n");
  };
  for (auto _ : state) {
    state.PauseTiming();
    // copy_file fails when the target exists; in the first iteration there is nothing to remove,
    // which is no error.
    std::filesystem::remove(path);
    std::filesystem::copy_file(old, path);
    state.ResumeTiming();
    // Declared inside the loop, so it is destroyed before the next iteration replaces the file,
    // with the timer still running.
    zettrapad::DataDB db(options);
    int32_t code = 0;
    std::u16string message;
    if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) state.SkipWithError("open failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UpgradeLegacyData)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
