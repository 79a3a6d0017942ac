// Keyword search over 10,000 and 100,000 personal notes of mixed Chinese and
// English text (common words among other characters, English words, numbers),
// through DataDB::SearchAllNotes with the real tokenizer library: latency of a
// table of typical queries (median and worst, and each query's time and hits),
// and the index against FTS5's unicode61 over the same rows (size and build
// time as ratios measured in the same run).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

const char* const kChineseWords[] = {
    "会议", "项目", "计划", "总结", "客户", "需求", "设计", "测试", "发布", "版本", "问题", "方案",
    "预算", "合同", "报告", "周报", "学习", "阅读", "购物", "旅行", "健身", "晚饭", "周末", "孩子",
    "学校", "医院", "银行", "快递", "电话", "邮件", "文档", "表格", "数据", "分析", "市场", "销售",
    "产品", "用户", "体验", "反馈", "目标", "进度", "风险", "资源", "团队", "经理", "同事", "朋友",
    "家人", "生日", "礼物", "电影", "音乐", "天气", "北京", "上海", "深圳", "杭州", "成都", "西安"};
const char* const kEnglishWords[] = {
    "meeting", "project", "review", "deadline", "budget", "release", "design", "client",
    "feature", "bug",     "sprint", "roadmap",  "report", "email",   "call",   "lunch",
    "gym",     "book",    "travel", "ticket",   "hotel",  "flight",  "iPhone", "Android",
    "server",  "backup",  "update", "password", "team",   "notes"};

// This thread's CPU time: on a busy machine it shows the work a query does
// where the wall clock also shows the waiting.
double ThreadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class Corpus {
 public:
  explicit Corpus(int note_count) : note_count_(note_count) {
    dir_ = std::filesystem::temp_directory_path() /
           ("zp-search-bench-" + std::to_string(getpid()) + "-" + std::to_string(note_count));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    DataDBOptions options;
    options.tokenizer_library_path = ZP_SIMPLE_EXTENSION_PATH;
    db_ = std::make_unique<DataDB>(options);
    int32_t code = 0;
    std::u16string message;
    if (!db_->Open(nbase::Utf8ToWide((dir_ / "bench.db").string()), &code, &message)) {
      ok_ = false;
      return;
    }
    ok_ = Fill();
  }

  ~Corpus() {
    db_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  bool ok() const { return ok_; }
  int note_count() const { return note_count_; }
  DataDB& db() { return *db_; }

  // Bytes of the pages of the tables whose names begin with |prefix|.
  double IndexBytes(const std::string& prefix) {
    sqlite3_stmt* stmt = nullptr;
    double bytes = 0;
    if (sqlite3_prepare_v2(db_->db().handle(),
                           "SELECT sum(pgsize) FROM dbstat WHERE substr(name, 1, length(?1)) = ?1",
                           -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, prefix.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) bytes = sqlite3_column_double(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return bytes;
  }

  // Milliseconds of CPU time to fill |index| over the notes' text the way the
  // program fills its own: emptied, then given the live rows in rowid order,
  // in one transaction, its commit included (the wall clock of a busy machine
  // shows the waiting too); a negative time when it fails.
  double FillMillis(const std::string& index) {
    const std::string fill = "BEGIN; INSERT INTO " + index + "(" + index +
                             ") VALUES('delete-all'); INSERT INTO " + index +
                             "(rowid, text) SELECT rowid, text FROM user_normal_notes NOT INDEXED "
                             "WHERE delete_at = 0 ORDER BY rowid; COMMIT";
    const double start = ThreadCpuMillis();
    const bool filled =
        sqlite3_exec(db_->db().handle(), fill.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    const double took = ThreadCpuMillis() - start;
    if (!filled) sqlite3_exec(db_->db().handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    return filled ? took : -1;
  }

  // Milliseconds of CPU time the program takes to fill its search indexes
  // from the rows, in one transaction as at an open or a clearing of the
  // notes, its commit included; a negative time when it fails.
  double RebuildSearchMillis() {
    sqlite3* h = db_->db().handle();
    const double start = ThreadCpuMillis();
    bool filled = sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    filled = filled && db_->RebuildSearchIndexes();
    filled = filled && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const double took = ThreadCpuMillis() - start;
    if (!filled) sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    return filled ? took : -1;
  }

 private:
  uint32_t Next(uint32_t bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % bound;
  }

  // Vocabulary words are common; most text is other characters, so a word is
  // found in some notes, not in most.
  std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      uint32_t pick = Next(20);
      if (pick < 3) {
        text += kChineseWords[Next(std::size(kChineseWords))];
      } else if (pick < 14) {
        for (int k = 0; k < 2; ++k) AppendUtf8(0x4E00 + Next(3000), &text);
      } else if (pick < 19) {
        text += std::string(" ") + kEnglishWords[Next(std::size(kEnglishWords))] + " ";
      } else {
        text += std::to_string(Next(2030)) + "，";
      }
    }
    return text;
  }

  static void AppendUtf8(uint32_t c, std::string* out) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }

  bool Fill() {
    return bench::InsertNormalNotes(db_->db().handle(), note_count_,
                                    [this](std::string* title, std::string* text) {
                                      *title = Words(1 + static_cast<int>(Next(3)));
                                      *text = Words(20 + static_cast<int>(Next(100)));
                                    });
  }

  int note_count_;
  std::filesystem::path dir_;
  std::unique_ptr<DataDB> db_;
  uint32_t state_ = 11;
  bool ok_ = false;
};

// The corpus of |note_count| notes, built once; null (and the benchmark
// skipped) when it cannot be built.
Corpus* SharedCorpus(benchmark::State& state, int note_count) {
  static std::map<int, std::unique_ptr<Corpus>> corpora;
  std::unique_ptr<Corpus>& corpus = corpora[note_count];
  if (!corpus) corpus = std::make_unique<Corpus>(note_count);
  if (corpus->ok()) return corpus.get();
  state.SkipWithError("the corpus could not be built");
  return nullptr;
}

// What people type, by kind: Chinese words of two and four characters, full
// pinyin, initials, English words (one that also reads as pinyin, "budget",
// beside one that does not, "review"), English prefixes, one and two letters
// or digits, and mixed text, a rare combination, punctuation and a miss.
struct Query {
  const char* kind;
  std::u16string text;
};
const Query kQueries[] = {
    {"zh2", u"会议"},           {"zh2", u"预算"},
    {"zh4", u"项目计划"},       {"zh4", u"客户需求"},
    {"pinyin", u"huiyi"},       {"pinyin", u"xiangmujihua"},
    {"initials", u"hy"},        {"initials", u"xmjh"},
    {"word", u"meeting"},       {"word", u"review"},
    {"word", u"budget"},        {"word", u"iphone"},
    {"prefix", u"meet"},        {"prefix", u"rele"},
    {"prefix", u"pass"},        {"short", u"e"},
    {"short", u"ai"},           {"short", u"20"},
    {"mixed", u"release 发布"}, {"mixed", u"西安旅行 hotel"},
    {"mixed", u"2024"},         {"rare", u"客户需求分析"},
    {"rare", u"\"*()"},         {"rare", u"不存在的词"},
};

// The rows of a result page: more than a result list shows at once.
constexpr size_t kPageRows = 50;

// Runs |query| as the result list does (its first page) with |page| set, else
// as the whole list.
void Search(Corpus& corpus, const std::u16string& query, bool page,
            std::vector<SearchHitRecord>* found) {
  if (page) {
    corpus.db().SearchNotesPage(query, false, 0, kPageRows, found);
  } else {
    corpus.db().SearchAllNotes(query, false, found);
  }
}

// Every query of the table, five rounds, as the first result page (second
// argument 1) or the whole list (0): the median and worst of all times (wall
// clock and thread CPU), and each query's median times and hits on standard
// output.
void BM_SearchTable(benchmark::State& state) {
  const bool page = state.range(1) != 0;
  Corpus* shared = SharedCorpus(state, static_cast<int>(state.range(0)));
  if (shared == nullptr) return;
  Corpus& corpus = *shared;
  std::vector<double> millis;
  std::vector<double> cpu_millis;
  std::vector<std::vector<double>> per_query(std::size(kQueries));
  std::vector<std::vector<double>> per_query_cpu(std::size(kQueries));
  std::vector<size_t> hits(std::size(kQueries));
  for (auto _ : state) {
    for (size_t q = 0; q < std::size(kQueries); ++q) {
      std::vector<SearchHitRecord> found;
      auto start = std::chrono::steady_clock::now();
      const double cpu_start = ThreadCpuMillis();
      Search(corpus, kQueries[q].text, page, &found);
      const double cpu = ThreadCpuMillis() - cpu_start;
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      millis.push_back(took.count());
      cpu_millis.push_back(cpu);
      per_query[q].push_back(took.count());
      per_query_cpu[q].push_back(cpu);
      hits[q] = found.size();
      benchmark::DoNotOptimize(found);
    }
  }
  std::sort(millis.begin(), millis.end());
  std::sort(cpu_millis.begin(), cpu_millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["worst_ms"] = millis.back();
  state.counters["cpu_median_ms"] = cpu_millis[cpu_millis.size() / 2];
  state.counters["cpu_worst_ms"] = cpu_millis.back();
  std::printf("%d notes, %s: kind, query, median ms (wall, thread CPU), worst (CPU), hits\n",
              corpus.note_count(), page ? "first page" : "whole list");
  for (size_t q = 0; q < std::size(kQueries); ++q) {
    std::sort(per_query[q].begin(), per_query[q].end());
    std::sort(per_query_cpu[q].begin(), per_query_cpu[q].end());
    std::printf("  %-8s %-16s %8.2f %8.2f %8.2f %7zu\n", kQueries[q].kind,
                nbase::WideToUtf8(kQueries[q].text).c_str(), per_query[q][per_query[q].size() / 2],
                per_query_cpu[q][per_query_cpu[q].size() / 2], per_query_cpu[q].back(), hits[q]);
  }
}
BENCHMARK(BM_SearchTable)
    ->ArgsProduct({{10000, 100000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The pages after the first of each query of the table, as a result list
// reads them when it is scrolled: the median and worst time of the second and
// third page, each read just after the first page of its keyword.
void BM_SearchNextPages(benchmark::State& state) {
  Corpus* shared = SharedCorpus(state, static_cast<int>(state.range(0)));
  if (shared == nullptr) return;
  Corpus& corpus = *shared;
  std::vector<double> millis;
  for (auto _ : state) {
    for (const Query& query : kQueries) {
      std::vector<SearchHitRecord> found;
      corpus.db().SearchNotesPage(query.text, false, 0, kPageRows, &found);
      for (size_t page = 1; page < 3; ++page) {
        auto start = std::chrono::steady_clock::now();
        corpus.db().SearchNotesPage(query.text, false, page * kPageRows, kPageRows, &found);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        millis.push_back(took.count());
      }
      benchmark::DoNotOptimize(found);
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["worst_ms"] = millis.back();
}
BENCHMARK(BM_SearchNextPages)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One Latin letter, as the header search gets it at the first key: each
// letter's first result page (and the page after it) over 100,000 and
// 300,000 notes, where a pinyin initial names most notes. The median and
// worst of the letters' first pages, thread CPU beside the wall clock.
void BM_OneLetterFirstPage(benchmark::State& state) {
  Corpus* shared = SharedCorpus(state, static_cast<int>(state.range(0)));
  if (shared == nullptr) return;
  Corpus& corpus = *shared;
  const std::u16string letters[] = {u"z", u"x", u"s", u"y", u"e", u"q"};
  std::vector<double> millis;
  std::vector<double> cpu_millis;
  std::vector<double> next_millis;
  size_t hits = 0;
  for (auto _ : state) {
    for (const std::u16string& letter : letters) {
      std::vector<SearchHitRecord> found;
      const auto start = std::chrono::steady_clock::now();
      const double cpu_start = ThreadCpuMillis();
      corpus.db().SearchNotesPage(letter, false, 0, kPageRows, &found);
      cpu_millis.push_back(ThreadCpuMillis() - cpu_start);
      std::printf("%d notes, first page of %s: %.2f ms thread CPU, %zu hits\n", corpus.note_count(),
                  nbase::WideToUtf8(letter).c_str(), cpu_millis.back(), found.size());
      millis.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      hits = std::min(hits == 0 ? found.size() : hits, found.size());
      const auto next = std::chrono::steady_clock::now();
      corpus.db().SearchNotesPage(letter, false, kPageRows, kPageRows, &found);
      next_millis.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - next)
              .count());
      benchmark::DoNotOptimize(found);
      // Another keyword in between: each letter is a first search.
      std::vector<SearchHitRecord> other;
      corpus.db().SearchNotesPage(u"不存在的词", false, 0, kPageRows, &other);
    }
  }
  std::sort(millis.begin(), millis.end());
  std::sort(cpu_millis.begin(), cpu_millis.end());
  std::sort(next_millis.begin(), next_millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["worst_ms"] = millis.back();
  state.counters["cpu_median_ms"] = cpu_millis[cpu_millis.size() / 2];
  state.counters["cpu_worst_ms"] = cpu_millis.back();
  state.counters["next_page_worst_ms"] = next_millis.back();
  state.counters["fewest_hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_OneLetterFirstPage)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The search index against unicode61 over the same rows, built one after the
// other in the same run: size and build-time ratios. Ours is built as the
// program fills it (every kind's indexes, those of the empty tables too),
// unicode61's with the same statements over the text: both emptied from full,
// given the rows in rowid order, in one transaction each.
void BM_IndexAgainstUnicode61(benchmark::State& state) {
  Corpus* shared = SharedCorpus(state, static_cast<int>(state.range(0)));
  if (shared == nullptr) return;
  Corpus& corpus = *shared;
  // The word index, the substring index and the trigram index of titles, whose
  // sizes are ours.
  const std::string ours[] = {"search_user_normal_notes_fts",
                              "search_user_normal_notes_substrings_fts",
                              "search_user_normal_notes_titles_fts"};
  const std::string plain = "bench_unicode61_fts";
  sqlite3_exec(corpus.db().db().handle(),
               ("CREATE VIRTUAL TABLE IF NOT EXISTS " + plain +
                " USING fts5(text, content = 'user_normal_notes', tokenize = 'unicode61')")
                   .c_str(),
               nullptr, nullptr, nullptr);
  // Full before the first round, as ours are.
  if (corpus.FillMillis(plain) < 0) {
    state.SkipWithError("the unicode61 index could not be filled");
    return;
  }
  // The median of the rounds: one build alone swings by half on a busy machine.
  std::vector<double> ours_rounds;
  std::vector<double> plain_rounds;
  for (auto _ : state) {
    ours_rounds.push_back(corpus.RebuildSearchMillis());
    plain_rounds.push_back(corpus.FillMillis(plain));
    if (ours_rounds.back() < 0 || plain_rounds.back() < 0) {
      state.SkipWithError("the search indexes could not be filled");
      return;
    }
  }
  std::sort(ours_rounds.begin(), ours_rounds.end());
  std::sort(plain_rounds.begin(), plain_rounds.end());
  const double ours_ms = ours_rounds[ours_rounds.size() / 2];
  const double plain_ms = plain_rounds[plain_rounds.size() / 2];
  double ours_bytes = 0;
  for (const std::string& index : ours) ours_bytes += corpus.IndexBytes(index);
  const double plain_bytes = corpus.IndexBytes(plain);
  state.counters["index_bytes_per_note"] = ours_bytes / corpus.note_count();
  state.counters["titles_bytes_per_note"] = corpus.IndexBytes(ours[2]) / corpus.note_count();
  state.counters["unicode61_bytes_per_note"] = plain_bytes / corpus.note_count();
  state.counters["size_ratio"] = ours_bytes / plain_bytes;
  state.counters["build_ms"] = ours_ms;
  state.counters["unicode61_build_ms"] = plain_ms;
  state.counters["build_ratio"] = ours_ms / plain_ms;
}
BENCHMARK(BM_IndexAgainstUnicode61)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One query at a time (first page 1, whole list 0) over 10,000 or 100,000
// notes, to see which kinds of query cost the most.
void BM_SearchOneQuery(benchmark::State& state) {
  Corpus* shared = SharedCorpus(state, static_cast<int>(state.range(2)));
  if (shared == nullptr) return;
  Corpus& corpus = *shared;
  const std::u16string& query = kQueries[state.range(0)].text;
  state.SetLabel(nbase::WideToUtf8(query));
  for (auto _ : state) {
    std::vector<SearchHitRecord> found;
    Search(corpus, query, state.range(1) != 0, &found);
    benchmark::DoNotOptimize(found);
    // Another keyword in between, so that each round orders the matches
    // again as a first search of the keyword does.
    state.PauseTiming();
    std::vector<SearchHitRecord> other;
    Search(corpus, u"不存在的词", true, &other);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SearchOneQuery)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kQueries) - 1, 1),
                   {1, 0},
                   {10000, 100000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
