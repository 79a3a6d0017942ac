// The first scan of a home made through the data layer, encrypted as the
// program keeps it (GCM pages under a drawn raw key) against the same home
// written plain: every row of the four note tables read on a connection
// opened just before, as the first window's reads meet the file. Both homes
// get the same rows in the same order, so their pages lie alike.
//
// Three readers of the plain home: SQLite with its defaults (default VFS,
// 2 MB page cache), and the program's own open (cipher VFS passing plain
// pages through, its 64 MiB page cache). Argument: the note count (set
// ZP_BENCH_NOTES to the same count to build only that size). Each counter is
// the median of rounds in which the readers take turns going first, in thread
// CPU time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/src/module/db/bench_database.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace zettrapad {
namespace {

constexpr char kRawKey[] = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
const char* const kTables[] = {"user_normal_notes", "user_todo_notes", "user_remind_notes",
                               "user_timeaxis_notes"};

DataDBOptions Options(bool encrypted) {
  DataDBOptions options;
  if (encrypted) {
    options.cipher_key = kRawKey;
    options.cipher.raw_key = true;
  }
  options.search_upkeep_later = true;
  return options;
}

std::u16string Num(int i) { return nbase::Utf8ToWide(std::to_string(i)); }

template <class R>
R Row(int i, const char16_t* kind) {
  return bench::NoteRow<R>(kind + Num(i), i % 6 == 0 ? u"" : u"folder-" + Num(i % 50), i);
}

// |count| notes of the four kinds in turn; a normal note holds about 1.5 KB
// of text.
bool Fill(DataDB& db, int count) {
  const std::u16string words = u"会议记录 meeting notes 项目计划 budget review 明天的客户电话 ";
  DataDB::WriteScope scope(db);
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    switch (i % 4) {
      case 0: {
        auto note = Row<UserNormalNoteRecord>(i, u"normal-");
        std::u16string text;
        for (int k = 0; k < 20 + i % 20; ++k) text += words;
        note.content =
            u"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
        ok = db.InsertUserNormalNote(note);
        break;
      }
      case 1:
        ok = db.InsertUserTodoNote(Row<UserTodoNoteRecord>(i, u"todo-"));
        break;
      case 2:
        ok = db.InsertUserRemindNote(Row<UserRemindNoteRecord>(i, u"remind-"));
        break;
      default:
        ok = db.InsertUserTimeAxisNote(Row<UserTimeAxisNoteRecord>(i, u"axis-"));
    }
  }
  return ok && scope.Commit();
}

// Every column of every row of the note tables: numbers as numbers, texts
// by their stored bytes.
int64_t ScanTables(sqlite3* db) {
  int64_t bytes = 0;
  for (const char* table : kTables) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table).c_str(), -1, &stmt, nullptr);
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) {
        bytes += sqlite3_column_type(stmt, c) == SQLITE_INTEGER ? sqlite3_column_int64(stmt, c) & 1
                                                                : sqlite3_column_bytes(stmt, c);
      }
    }
    sqlite3_finalize(stmt);
  }
  return bytes;
}

// This thread's CPU time in seconds, the kernel's copies of the file's pages
// included: on a shared machine it shows the work where the wall clock also
// shows the waiting for a core.
double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Homes {
  explicit Homes(int count) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    dir = made ? made : ".";
    for (const bool encrypted : {false, true}) {
      DataDB db(Options(encrypted));
      int32_t code = 0;
      std::u16string message;
      ok = db.Open(nbase::Utf8ToWide(Path(encrypted)), &code, &message) && Fill(db, count) && ok;
      db.db().Close();
    }
  }
  ~Homes() { std::filesystem::remove_all(dir); }
  std::string Path(bool encrypted) const { return dir + (encrypted ? "/cipher.db" : "/plain.db"); }

  std::string dir;
  bool ok = true;
};

// The program's open (layout checks and fixes included, untimed), then the
// scan on that connection.
double ProgramScan(const Homes& homes, bool encrypted) {
  DataDB db(Options(encrypted));
  int32_t code = 0;
  std::u16string message;
  if (!db.Open(nbase::Utf8ToWide(homes.Path(encrypted)), &code, &message)) return -1;
  db.db().Close();
  // A fresh connection through the same open, so no page is cached yet.
  if (!db.Open(nbase::Utf8ToWide(homes.Path(encrypted)), &code, &message)) return -1;
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  const double start = CpuSeconds();
  benchmark::DoNotOptimize(ScanTables(db.db().handle()));
  const double seconds = CpuSeconds() - start;
  db.db().Close();
  return seconds;
}

double BareScan(const Homes& homes) {
  sqlite3* db = nullptr;
  const double start = CpuSeconds();
  if (sqlite3_open_v2(homes.Path(false).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return -1;
  }
  benchmark::DoNotOptimize(ScanTables(db));
  const double seconds = CpuSeconds() - start;
  sqlite3_close(db);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_FirstScanOfAHome(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const char* only = std::getenv("ZP_BENCH_NOTES");
  if (only != nullptr && std::atoi(only) != count) return state.SkipWithError("other size");
  static std::map<int, std::unique_ptr<Homes>> built;
  std::unique_ptr<Homes>& homes = built[count];
  if (!homes) homes = std::make_unique<Homes>(count);
  if (!homes->ok) return state.SkipWithError("the homes could not be built");
  std::vector<double> cipher, plain_program, plain_bare;
  int round = 0;
  for (auto _ : state) {
    // Each reader goes first in turn.
    for (int k = 0; k < 3; ++k) {
      switch ((round + k) % 3) {
        case 0:
          plain_bare.push_back(BareScan(*homes));
          break;
        case 1:
          plain_program.push_back(ProgramScan(*homes, false));
          break;
        default:
          cipher.push_back(ProgramScan(*homes, true));
      }
    }
    ++round;
    state.SetIterationTime(plain_bare.back() + plain_program.back() + cipher.back());
  }
  const double bare = Median(plain_bare), program = Median(plain_program), ours = Median(cipher);
  state.counters["cipher_ms"] = ours * 1e3;
  state.counters["plain_program_ms"] = program * 1e3;
  state.counters["plain_sqlite_ms"] = bare * 1e3;
  state.counters["ratio_to_sqlite"] = bare > 0 ? ours / bare : 0;
  state.counters["ratio_to_program_plain"] = program > 0 ? ours / program : 0;
}
BENCHMARK(BM_FirstScanOfAHome)
    ->ArgName("notes")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad
