// Opening an account database that holds 10,000 notes: the key derivation,
// the schema checks, the index checks and the default rows of every open;
// and what the first open after an upgrade pays to make the note lists'
// order indexes and kept counts at 100,000 notes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/db/sqlite_statement.h"
#include "src/module/db/data_db.h"

extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace {

constexpr int kNotes = 10000;

zettrapad::DataDBOptions Options() {
  zettrapad::DataDBOptions options;
  options.cipher_key = "bench key";
  return options;
}

std::string MakeFileWithNotes(int notes = kNotes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  const std::string path = std::string(dir ? dir : ".") + "/account.db";
  zettrapad::DataDB db(Options());
  int32_t code = 0;
  std::u16string message;
  db.Open(nbase::Utf8ToWide(path), &code, &message);
  zettrapad::DataDB::WriteScope scope(db);
  for (int i = 0; i < notes; ++i) {
    const std::u16string id = u"note-" + nbase::Utf8ToWide(std::to_string(i));
    db.RunWrite(
        "INSERT INTO user_normal_notes VALUES(?, '', 'folder', '', ?, 0, '', 0, 'me', ?, "
        "'theme1', 'off', 4278190080, 'white', 'solo', 'on', 'off', 0, ?, ?, 0, 0, 10, 10, 470, "
        "540, 'auto', 'off', 'off', ?, ?, 0)",
        {id, u"{\"content\":[]}", u"标题 " + id, int64_t{i}, int64_t{i}, int64_t{i},
         u"便签的文字 words of note " + id},
        {});
  }
  return path;
}

void BM_OpenDatabaseWith10000Notes(benchmark::State& state) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
  const std::string path = MakeFileWithNotes();
  for (auto _ : state) {
    zettrapad::DataDB db(Options());
    int32_t code = 0;
    std::u16string message;
    if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) state.SkipWithError("open failed");
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_OpenDatabaseWith10000Notes)->Unit(benchmark::kMillisecond);

// Each open finds a file of 100,000 notes whose layout stamp is cleared, as
// after an upgrade, so the layout's steps run; with |made_before| it also
// lacks the list order indexes and the kept counts, as a file made before
// them does, and the open makes them.
void OpenAfterUpgrade(benchmark::State& state, bool made_before) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
  const std::string path = MakeFileWithNotes(100'000);
  for (auto _ : state) {
    state.PauseTiming();
    {
      zettrapad::DataDB db(Options());
      int32_t code = 0;
      std::u16string message;
      if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) state.SkipWithError("open failed");
      std::vector<std::string> drops;
      ndb::SQLiteStatement found;
      db.db().Query(found,
                    "SELECT type, name FROM sqlite_master WHERE name GLOB 'user_*_order_index' OR "
                    "name GLOB 'user_*_pinned_index' OR name GLOB 'user_*_shown_index' OR "
                    "name GLOB 'user_*_notes_count_*' OR "
                    "name='user_note_counts'");
      while (made_before && found.NextRow() == SQLITE_ROW) {
        drops.push_back("DROP " + std::string(found.GetTextView(0)) + " " +
                        std::string(found.GetTextView(1)));
      }
      found.Finalize();
      for (const std::string& drop : drops) db.db().Exec(drop);
      db.db().Exec("PRAGMA user_version=0");
    }
    state.ResumeTiming();
    zettrapad::DataDB db(Options());
    int32_t code = 0;
    std::u16string message;
    if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) state.SkipWithError("open failed");
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

void BM_OpenAfterUpgradeWith100000Notes(benchmark::State& state) { OpenAfterUpgrade(state, false); }
BENCHMARK(BM_OpenAfterUpgradeWith100000Notes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenAfterUpgradeMakingTheListIndexesAt100000Notes(benchmark::State& state) {
  OpenAfterUpgrade(state, true);
}
BENCHMARK(BM_OpenAfterUpgradeMakingTheListIndexesAt100000Notes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A first start's guest file: every table, index, search index and trigger made,
// under a key of the program's own form (no stretching).
void BM_OpenFreshDatabase(benchmark::State& state) {
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
  std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
  const std::string dir = mkdtemp(pattern.data()) ? pattern : std::string(".");
  int round = 0;
  for (auto _ : state) {
    const std::string path = dir + "/guest" + std::to_string(round++) + ".db";
    zettrapad::DataDBOptions options;
    options.cipher_key = std::string(64, 'a');
    options.cipher.raw_key = true;
    zettrapad::DataDB db(options);
    int32_t code = 0;
    std::u16string message;
    if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) state.SkipWithError("open failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenFreshDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
