// Opening an account database that holds 10,000 notes: the key derivation,
// the schema checks, the index checks and the default rows of every open.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace {

constexpr int kNotes = 10000;

zettrapad::DataDBOptions Options() {
  zettrapad::DataDBOptions options;
  options.cipher_key = "bench key";
  return options;
}

std::string MakeFileWithNotes() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  const std::string path = std::string(dir ? dir : ".") + "/account.db";
  zettrapad::DataDB db(Options());
  int32_t code = 0;
  std::u16string message;
  db.Open(nbase::Utf8ToWide(path), &code, &message);
  zettrapad::DataDB::WriteScope scope(db);
  for (int i = 0; i < kNotes; ++i) {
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
