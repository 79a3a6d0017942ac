// The start after an unclean end against a clean start, in memory: a keyed
// home of 10,000 or 100,000 notes of mixed Chinese and English text, opened by
// a fresh process as the session opens it (the search upkeep left to after
// the open), which then runs the upkeep and a first search. After a clean end
// the upkeep has nothing to check; after an end without Close it checks every
// index. The peak resident size (VmHWM, from wait4) of each process, rounds
// alternating, and the difference per round: median with min and max, the
// processor time the check adds, and the first search's time, which comes
// before the upkeep (with the check due after the unclean end).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/src/module/db/search/normal_note_rows.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace zettrapad {
namespace {

constexpr char kChildFlag[] = "--search-check-child";
constexpr int kRounds = 5;

const char* const kWords[] = {"会议", "项目", "计划",    "总结",    "客户",    "需求",
                              "周报", "预算", "合同",    "meeting", "project", "review",
                              "bug",  "team", "release", "budget",  "email",   "notes"};

DataDBOptions HomeOptions(bool later) {
  DataDBOptions options;
  options.cipher_key = std::string(64, 'b');
  options.cipher.raw_key = true;
  options.tokenizer_library_path = ZP_SIMPLE_EXTENSION_PATH;
  options.search_upkeep_later = later;
  return options;
}

void AppendUtf8(uint32_t c, std::string* out) {
  out->push_back(static_cast<char>(0xE0 | (c >> 12)));
  out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
  out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

// A home of |notes| notes at |path|, made once by a normal open and checked
// once by a session that closed.
bool MakeHome(const std::string& path, int notes) {
  DataDB db(HomeOptions(false));
  int32_t code = 0;
  std::u16string message;
  if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) return false;
  uint32_t state = 11;
  const auto next = [&state](uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  const auto words = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      const uint32_t pick = next(20);
      if (pick < 4) {
        text += kWords[next(std::size(kWords))];
      } else if (pick < 17) {
        for (int k = 0; k < 2; ++k) AppendUtf8(0x4E00 + next(3000), &text);
      } else {
        text += " " + std::to_string(next(2030)) + " ";
      }
    }
    return text;
  };
  const bool ok =
      bench::InsertNormalNotes(db.db().handle(), notes, [&](std::string* title, std::string* text) {
        *title = words(1 + static_cast<int>(next(3)));
        *text = words(20 + static_cast<int>(next(100)));
      });
  return db.Close() && ok;
}

// In the child: the session's open of |path|, its upkeep and a first search;
// with |end_clean| the file is closed, otherwise the process ends with it
// open (as a crash leaves it). 0 when all of it ran.
int RunChild(const std::string& path, bool run_upkeep, bool end_clean) {
  DataDB db(HomeOptions(true));
  int32_t code = 0;
  std::u16string message;
  if (!db.Open(nbase::Utf8ToWide(path), &code, &message)) return 2;
  if (run_upkeep) {
    // The first search comes before the upkeep is done, with the check due
    // after an unclean end.
    const auto start = std::chrono::steady_clock::now();
    std::vector<SearchHitRecord> hits;
    if (!db.SearchNotesPage(u"会议", true, 0, 50, &hits) || hits.empty()) return 4;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (FILE* out = std::fopen((path + ".search_ms").c_str(), "w")) {
      std::fprintf(out, "%f\n", took.count());
      std::fclose(out);
    }
    if (!db.RunSearchUpkeep()) return 3;
  }
  if (!end_clean) _exit(0);
  return db.Close() ? 0 : 5;
}

struct ChildRun {
  bool ok = false;
  double peak_mib = 0;
  double cpu_ms = 0;
  double search_ms = 0;  // its first search's
};

ChildRun SpawnChild(const std::string& path, const char* mode) {
  ChildRun run;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return run;
  if (pid == 0) {
    execl("/proc/self/exe", "search_check_memory_bench", kChildFlag, path.c_str(), mode, nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (FILE* in = std::fopen((path + ".search_ms").c_str(), "r")) {
    run.ok = run.ok && std::fscanf(in, "%lf", &run.search_ms) == 1;
    std::fclose(in);
    std::remove((path + ".search_ms").c_str());
  }
  run.peak_mib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.cpu_ms = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

void BM_StartAfterUncleanEnd(benchmark::State& state) {
  const int notes = static_cast<int>(state.range(0));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("zp-check-bench-" + std::to_string(getpid()) + "-" + std::to_string(notes));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "home.db").string();
  if (!MakeHome(path, notes) || !SpawnChild(path, "start").ok) {
    state.SkipWithError("the home could not be made");
    std::filesystem::remove_all(dir);
    return;
  }
  std::vector<double> clean;
  std::vector<double> unclean;
  std::vector<double> over;
  std::vector<double> cpu_over;
  std::vector<double> clean_search;
  std::vector<double> unclean_search;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const ChildRun a = SpawnChild(path, "start");
      const bool crashed = SpawnChild(path, "crash").ok;
      const ChildRun b = SpawnChild(path, "start");
      if (!a.ok || !crashed || !b.ok) {
        state.SkipWithError("a start failed");
        break;
      }
      clean.push_back(a.peak_mib);
      unclean.push_back(b.peak_mib);
      over.push_back(b.peak_mib - a.peak_mib);
      cpu_over.push_back(b.cpu_ms - a.cpu_ms);
      clean_search.push_back(a.search_ms);
      unclean_search.push_back(b.search_ms);
    }
  }
  std::error_code ignored;
  const double file_mib =
      static_cast<double>(std::filesystem::file_size(path, ignored)) / 1048576.0;
  std::filesystem::remove_all(dir);
  if (over.empty()) return;
  state.counters["file_mib"] = file_mib;
  state.counters["clean_peak_mib"] = Median(clean);
  state.counters["unclean_peak_mib"] = Median(unclean);
  state.counters["over_clean_mib"] = Median(over);
  state.counters["over_clean_min_mib"] = *std::min_element(over.begin(), over.end());
  state.counters["over_clean_max_mib"] = *std::max_element(over.begin(), over.end());
  state.counters["check_cpu_ms"] = Median(cpu_over);
  state.counters["clean_search_ms"] = Median(clean_search);
  state.counters["unclean_search_ms"] = Median(unclean_search);
  state.counters["unclean_search_max_ms"] =
      *std::max_element(unclean_search.begin(), unclean_search.end());
  state.counters["rounds"] = static_cast<double>(over.size());
}
BENCHMARK(BM_StartAfterUncleanEnd)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], zettrapad::kChildFlag) == 0) {
    const std::string mode = argv[3];
    return zettrapad::RunChild(argv[2], mode != "crash", mode != "crash");
  }
  // The settings the data layer makes (its protected configuration) go into
  // a folder of the run, which the children share, not the user's.
  const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                       ("zp-check-bench-config-" + std::to_string(getpid()));
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(config);
  return 0;
}
