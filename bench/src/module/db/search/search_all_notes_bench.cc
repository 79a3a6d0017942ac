// Keyword search over 10,000 personal notes of mixed Chinese and English text
// (common words among other characters, English words, numbers),
// through DataDB::SearchAllNotes with the real tokenizer library: latency of a
// set of typical queries (median and worst) and the index size per note.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace zettrapad {
namespace {

constexpr int kNoteCount = 10000;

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

class Corpus {
 public:
  Corpus() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zp-search-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataDBOptions options;
    options.tokenizer_library_path = ZP_SIMPLE_EXTENSION_PATH;
    db_ = std::make_unique<DataDB>(options);
    int32_t code = 0;
    std::u16string message;
    if (!db_->Open(nbase::Utf8ToWide((dir / "bench.db").string()), &code, &message)) {
      ok_ = false;
      return;
    }
    ok_ = Fill();
  }

  bool ok() const { return ok_; }
  DataDB& db() { return *db_; }

  // Bytes of the personal normal-note index's pages, per note.
  double IndexBytesPerNote() {
    sqlite3_stmt* stmt = nullptr;
    double bytes = 0;
    if (sqlite3_prepare_v2(db_->db().handle(),
                           "SELECT sum(pgsize) FROM dbstat WHERE name LIKE "
                           "'search_user_normal_notes_fts%'",
                           -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      bytes = sqlite3_column_double(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return bytes / kNoteCount;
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
    sqlite3* h = db_->db().handle();
    std::string columns;
    std::string values;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(h, "SELECT name, type FROM pragma_table_info('user_normal_notes')", -1,
                       &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
      std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 0));
      std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
      columns += (columns.empty() ? "" : ", ") + name;
      const bool bound = name == "local_note_id" || name == "title" || name == "text";
      values += std::string(values.empty() ? "" : ", ") +
                (bound ? ":" + name : (type == "TEXT" ? "''" : "0"));
    }
    sqlite3_finalize(info);
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(
            h, ("INSERT INTO user_normal_notes (" + columns + ") VALUES(" + values + ")").c_str(),
            -1, &insert, nullptr) != SQLITE_OK) {
      return false;
    }
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (int i = 0; i < kNoteCount && ok; ++i) {
      std::string id = "note-" + std::to_string(i);
      std::string title = Words(1 + static_cast<int>(Next(3)));
      std::string text = Words(20 + static_cast<int>(Next(100)));
      sqlite3_bind_text(insert, sqlite3_bind_parameter_index(insert, ":local_note_id"), id.c_str(),
                        -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, sqlite3_bind_parameter_index(insert, ":title"), title.c_str(), -1,
                        SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, sqlite3_bind_parameter_index(insert, ":text"), text.c_str(), -1,
                        SQLITE_TRANSIENT);
      ok = sqlite3_step(insert) == SQLITE_DONE;
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    return ok;
  }

  std::unique_ptr<DataDB> db_;
  uint32_t state_ = 11;
  bool ok_ = false;
};

Corpus& SharedCorpus() {
  static Corpus corpus;
  return corpus;
}

// What people type: words, phrases, pinyin, initials, English, mixed text,
// a rare combination, and punctuation.
const std::u16string kQueries[] = {
    u"会议", u"项目计划",       u"huiyi",        u"xiangmujihua", u"hy",
    u"xmjh", u"meeting",        u"meet",         u"iphone",       u"release 发布",
    u"2024", u"西安旅行 hotel", u"客户需求分析", u"\"*()",        u"不存在的词"};

void BM_SearchAllNotes(benchmark::State& state) {
  Corpus& corpus = SharedCorpus();
  if (!corpus.ok()) {
    state.SkipWithError("the corpus could not be built");
    return;
  }
  std::vector<double> millis;
  size_t hits = 0;
  for (auto _ : state) {
    for (const std::u16string& query : kQueries) {
      std::vector<SearchHitRecord> found;
      auto start = std::chrono::steady_clock::now();
      corpus.db().SearchAllNotes(query, false, &found);
      std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      millis.push_back(took.count());
      hits += found.size();
      benchmark::DoNotOptimize(found);
    }
  }
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["worst_ms"] = millis.back();
  state.counters["hits_per_query"] = static_cast<double>(hits) / millis.size();
  state.counters["index_bytes_per_note"] = corpus.IndexBytesPerNote();
}
BENCHMARK(BM_SearchAllNotes)->Unit(benchmark::kMillisecond)->Iterations(5);

// One query at a time, to see which kinds of query cost the most.
void BM_SearchOneQuery(benchmark::State& state) {
  Corpus& corpus = SharedCorpus();
  if (!corpus.ok()) {
    state.SkipWithError("the corpus could not be built");
    return;
  }
  const std::u16string& query = kQueries[state.range(0)];
  state.SetLabel(nbase::WideToUtf8(query));
  for (auto _ : state) {
    std::vector<SearchHitRecord> found;
    corpus.db().SearchAllNotes(query, false, &found);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SearchOneQuery)->DenseRange(0, std::size(kQueries) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zettrapad

BENCHMARK_MAIN();
