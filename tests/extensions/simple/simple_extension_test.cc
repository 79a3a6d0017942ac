// The "simple" tokenizer and simple_query() as SQLite sees them: a plain
// in-memory database loads the built library and searches a small corpus.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

struct SearchCase {
  std::string query;
  std::set<int64_t> expected;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << "query \"" << c.query << "\""; }

sqlite3* OpenWithSimple() {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
  char* error = nullptr;
  int rc = sqlite3_load_extension(db, ZP_SIMPLE_EXTENSION_PATH, nullptr, &error);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  if (rc != SQLITE_OK) {
    ADD_FAILURE() << "loading " << ZP_SIMPLE_EXTENSION_PATH << ": " << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

int Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Runs |sql| with |text| bound at 1 and returns the first column of every row
// as text; "ERROR <message>" when a step fails.
std::vector<std::string> Column(sqlite3* db, const std::string& sql, const std::string& text) {
  std::vector<std::string> rows;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    return {"ERROR " + std::string(sqlite3_errmsg(db))};
  }
  sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const unsigned char* value = sqlite3_column_text(statement, 0);
    rows.emplace_back(value ? reinterpret_cast<const char*>(value) : "");
  }
  if (rc != SQLITE_DONE) rows.push_back("ERROR " + std::string(sqlite3_errmsg(db)));
  sqlite3_finalize(statement);
  return rows;
}

const char* const kDocuments[] = {
    "我们都是中国人",
    "今天天气很好，适合去公园散步。",
    "Meeting notes: 产品评审 at 3pm with Alice",
    "iPhone15 发布会定在2023年9月",
    "西安旅游攻略",
    "绿色出行，从我做起",
    "明天有重要会议",
    "He said \"hello\" (loudly) AND left: NEAR the door * ^",
    "ÉCOLE Straße МОСКВА",
    "中 国",
    "中a国",
};

// The corpus is only read, so one database serves every test of a suite.
class SimpleExtensionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = OpenWithSimple();
    ASSERT_NE(db_, nullptr);
    ASSERT_EQ(Exec(db_,
                   "CREATE VIRTUAL TABLE docs USING fts5(text, tokenize = 'simple');"
                   "CREATE VIRTUAL TABLE parts USING fts5(text, tokenize = 'simple 7 substrings', "
                   "detail = 'none', columnsize = 0)"),
              SQLITE_OK);
    int64_t id = 1;
    for (const char* text : kDocuments) {
      for (const char* table : {"docs", "parts"}) {
        std::string sql = std::string("INSERT INTO ") + table + "(rowid, text) VALUES(" +
                          std::to_string(id) + ", ?)";
        ASSERT_TRUE(Column(db_, sql, text).empty());
      }
      ++id;
    }
  }
  static void TearDownTestSuite() {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(db_, nullptr); }

  // The documents simple_query(|query|) finds; a failing query fails the test.
  std::set<int64_t> Find(const std::string& query) {
    std::set<int64_t> ids;
    for (const std::string& row : Column(
             db_, "SELECT rowid FROM docs WHERE text MATCH simple_query(?) ORDER BY rank", query)) {
      EXPECT_EQ(row.rfind("ERROR", 0), std::string::npos) << query << ": " << row;
      ids.insert(std::stoll(row));
    }
    return ids;
  }

  static inline sqlite3* db_ = nullptr;
};

class SimpleSearchTest : public SimpleExtensionTest,
                         public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SimpleSearchTest, FindsExpectedDocuments) {
  EXPECT_EQ(Find(GetParam().query), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Chinese, SimpleSearchTest,
                         ::testing::Values(SearchCase{"中国", {1}}, SearchCase{"国人", {1}},
                                           SearchCase{"中国人", {1}}, SearchCase{"中", {1, 10, 11}},
                                           SearchCase{"国", {1, 10, 11}}, SearchCase{"们", {1}},
                                           SearchCase{"人", {1}}, SearchCase{"们都", {1}},
                                           SearchCase{"公园散步", {2}},
                                           SearchCase{"天气 公园", {2}}, SearchCase{"中国人民", {}},
                                           SearchCase{"评审", {3}}, SearchCase{"会议", {7}},
                                           SearchCase{"攻略", {5}}, SearchCase{"中国，人", {1}}));

INSTANTIATE_TEST_SUITE_P(Pinyin, SimpleSearchTest,
                         ::testing::Values(SearchCase{"zhongguo", {1, 10}},
                                           SearchCase{"ZhongGuo", {1, 10}},
                                           SearchCase{"zhongguoren", {1}},
                                           SearchCase{"zhongg", {1, 10}}, SearchCase{"tianqi", {2}},
                                           SearchCase{"gongyuan", {2}}, SearchCase{"xian", {5}},
                                           SearchCase{"lvse", {6}}, SearchCase{"luse", {6}},
                                           SearchCase{"zhongyao", {7}}, SearchCase{"chongyao", {7}},
                                           SearchCase{"zhongyaohuiyi", {7}},
                                           SearchCase{"fabuhui", {4}}, SearchCase{"renmin", {}}));

INSTANTIATE_TEST_SUITE_P(
    Initials, SimpleSearchTest,
    ::testing::Values(SearchCase{"zgr", {1}}, SearchCase{"tq", {2}}, SearchCase{"xalygl", {5}},
                      SearchCase{"zyhy", {7}}, SearchCase{"LSCX", {6}}, SearchCase{"zguo", {1, 10}},
                      SearchCase{"zgrm", {}}, SearchCase{"zg", {1, 10}}, SearchCase{"zgr", {1}},
                      SearchCase{"ttq", {2}}, SearchCase{"hs", {2}}, SearchCase{"cy", {7}},
                      SearchCase{"zyh", {7}}, SearchCase{"zyhuiyi", {7}}, SearchCase{"mtyz", {7}},
                      SearchCase{"cpps", {3}}, SearchCase{"gx", {}}));

INSTANTIATE_TEST_SUITE_P(
    Mixed, SimpleSearchTest,
    ::testing::Values(SearchCase{"iphone", {4}}, SearchCase{"IPHONE15", {4}},
                      SearchCase{"iphone 发布会", {4}}, SearchCase{"2023", {4}},
                      SearchCase{"2023年", {4}}, SearchCase{"产品 alice", {3}},
                      SearchCase{"ALICE 评审", {3}}, SearchCase{"meet", {3}},
                      SearchCase{"3pm", {3}}, SearchCase{"Meeting 产品评审", {3}},
                      SearchCase{"école", {9}}, SearchCase{"straße", {9}},
                      SearchCase{"москва", {9}}, SearchCase{"ｉｐｈｏｎｅ", {4}}));

INSTANTIATE_TEST_SUITE_P(PunctuationOnly, SimpleSearchTest,
                         ::testing::Values(SearchCase{"", {}}, SearchCase{"   ", {}},
                                           SearchCase{"!!!", {}}, SearchCase{"，。？", {}},
                                           SearchCase{"\"", {}}, SearchCase{"\"\"", {}},
                                           SearchCase{"()", {}}, SearchCase{"*", {}},
                                           SearchCase{"^", {}}, SearchCase{":", {}},
                                           SearchCase{"- + …", {}}, SearchCase{"😀", {}},
                                           SearchCase{"\xEE\x80\x80", {}}));

// Operators and quotes are searched as text: none of these is FTS5 syntax.
INSTANTIATE_TEST_SUITE_P(
    Fts5Syntax, SimpleSearchTest,
    ::testing::Values(SearchCase{"AND", {8}}, SearchCase{"NEAR", {8}},
                      SearchCase{"NEAR(the door)", {8}}, SearchCase{"\"hello\"", {8}},
                      SearchCase{"hello\" OR \"alice", {}}, SearchCase{"loudly OR alice", {}},
                      SearchCase{"alice OR", {}}, SearchCase{"said:hello", {8}},
                      SearchCase{"text:hello", {}}, SearchCase{"hello*", {8}},
                      SearchCase{"^hello", {8}}, SearchCase{"-hello", {8}},
                      SearchCase{"(alice", {3}}, SearchCase{"alice)", {3}},
                      SearchCase{"{he said}", {8}}, SearchCase{"AND OR NOT", {}},
                      SearchCase{"NOT hello", {}}, SearchCase{"\xEE\x80\x80_zhong", {}},
                      SearchCase{"\xEE\x80\x80zhong", {1, 7, 10, 11}}));

// simple_substring_query over the substring tokens finds what LIKE
// '%keyword%' finds for a keyword of two or more ASCII letters and digits: any
// part of a run of them, its end included, ASCII case ignored; any other
// keyword, and a shorter one, finds nothing. The word index holds none of
// those tokens.
TEST_F(SimpleExtensionTest, SubstringQueryFindsPartsOfAsciiRuns) {
  const SearchCase cases[] = {
      {"eeti", {3}}, {"MEETING", {3}}, {"g", {}},    {"phone1", {4}}, {"e15", {4}},
      {"023", {4}},  {"3pm", {3}},     {"pm", {3}},  {"cole", {9}},   {"lice", {3}},
      {"ell", {8}},  {"ing", {3}},     {"sai", {8}}, {"x", {}},       {"ｉｐｈｏｎｅ", {}},
      {"straß", {}}, {"3 pm", {}},     {"", {}},     {"中", {}},      {"a%", {}},
      {"15", {4}},   {"Ce", {3}},      {"at", {3}},  {"RA", {9}},
  };
  for (const SearchCase& c : cases) {
    std::set<int64_t> ids;
    for (const std::string& row : Column(
             db_, "SELECT rowid FROM parts WHERE parts MATCH simple_substring_query(?)", c.query)) {
      ids.insert(std::stoll(row));
    }
    EXPECT_EQ(ids, c.expected) << c.query;
    EXPECT_EQ(
        Column(db_, "SELECT rowid FROM docs WHERE text MATCH simple_substring_query(?)", c.query),
        std::vector<std::string>{})
        << c.query;
  }
}

TEST_F(SimpleExtensionTest, OddQueriesRunWithoutError) {
  const std::string odd[] = {
      std::string("\xFF\xFE", 2),
      std::string("\xE4\xB8", 2),
      std::string("中\0国", 4),
      std::string(2000, 'a'),
      "zhangzhangzhangzhangzhangzhangzh",
      "aoeaoeaoeaoeaoeaoeaoeaoeaoeaoeao",
      "\"\"\"\"((((",
      "a:b:c:d",
      "NEAR(a b, 3)",
  };
  for (const std::string& query : odd) Find(query);
  EXPECT_EQ(Column(db_, "SELECT simple_query(NULL)", ""), std::vector<std::string>{"\"\""});
}

// A pinyin reading of a typed term, as the expression of every reading writes
// it, and whether the expression named a table keeps it.
struct ReadingCase {
  const char* typed;
  const char* reading;
  bool kept;
};

// Each case's reading is in the expression of every reading and is kept or
// left out as the case says when |table| is named, which finds the same rows.
void ExpectReadingsKept(sqlite3* db, const std::string& table,
                        const std::vector<ReadingCase>& cases) {
  for (const ReadingCase& c : cases) {
    const std::string every = Column(db, "SELECT simple_query(?)", c.typed).at(0);
    const std::string named = Column(db, "SELECT simple_query(?, '" + table + "')", c.typed).at(0);
    ASSERT_NE(every.find(c.reading), std::string::npos) << c.typed << ": " << every;
    EXPECT_EQ(named.find(c.reading) != std::string::npos, c.kept) << c.typed << ": " << named;
    const std::string rows = "SELECT rowid FROM " + table + " WHERE text MATCH simple_query(?";
    EXPECT_EQ(Column(db, rows + ", '" + table + "')", c.typed), Column(db, rows + ")", c.typed))
        << c.typed;
  }
}

// Named the index, simple_query() leaves out the pinyin readings that match
// none of its rows and keeps those that match one. The readings are asked on
// the texts of the rows their initials' pairs name.
TEST_F(SimpleExtensionTest, NamedIndexLeavesOutReadingsThatMatchNoRow) {
  ExpectReadingsKept(
      db_, "docs",
      {
          {"xian", "\"\xEE\x80\x80_xi _an|_ang\"", true},     // 西安
          {"mingtian", "\"\xEE\x80\x80_ming _tian\"", true},  // 明天
          {"mingtian", "\"\xEE\x80\x80_ming _ti _an|_ang\"", false},
          {"mingtian", "\"\xEE\x80\x80_min ^gt _tian\"", false},
          {"zhongguo", "\"\xEE\x80\x80_zhong _guo\"", true},  // 中国, 中 国
          {"zhongguo", "\"\xEE\x80\x80^zh _hong _guo\"", false},
          {"zhongguo", "\"\xEE\x80\x80_zhong _gu ^o\"", false},  // ^o exact
          {"zhongg", "\"\xEE\x80\x80_zhong ^g\"", true},
          {"zhongg", "\"\xEE\x80\x80^zh _hong ^g\"", false},
          {"mingtianyou", "\"\xEE\x80\x80_ming _tian _you\"", true},  // 明天有
          {"mingtianyou", "\"\xEE\x80\x80_ming _tian ^yo _ou\"", false},
          {"huiyi", "\"\xEE\x80\x80_hui _yi|_yin|_ying\"", true},  // 会议
          {"xiangmujihua", "\"\xEE\x80\x80_xiang _mu _ji _hua|_huai|_huan|_huang\"", false},
      });
  // A table that is not there is an error, not an expression of fewer readings.
  EXPECT_EQ(Column(db_, "SELECT simple_query(?, 'no_such_index')", "huiyi").at(0).rfind("ERROR", 0),
            0u);
  EXPECT_EQ(Column(db_, "SELECT simple_query(?, 'do\"cs')", "huiyi").at(0).rfind("ERROR", 0), 0u);
}

// Where the pairs name many rows the reading is asked of the whole index: 很有
// (hen you) in twenty rows names them all for "huiyi" (^hy), which no text
// holds (会议 in another column is not what "text MATCH" finds).
TEST(SimpleExtensionContentTest, ReadingsOfManyPairedRowsAreAskedOfTheIndex) {
  sqlite3* db = OpenWithSimple();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(Exec(db, "CREATE VIRTUAL TABLE many USING fts5(text, other, tokenize = 'simple')"),
            SQLITE_OK);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Exec(db, "INSERT INTO many(text, other) VALUES('今天很有意思', '会议')"), SQLITE_OK);
  }
  ExpectReadingsKept(db, "many",
                     {
                         {"huiyi", "\"\xEE\x80\x80_hui _yi|_yin|_ying\"", false},
                         {"henyou", "\"\xEE\x80\x80_hen _you\"", true},
                         {"henyouy", "\"\xEE\x80\x80_hen _you ^y\"", true},
                     });
  sqlite3_close(db);
}

// The terms simple_query() requires all of: white space splits them, and
// text without a token adds none.
// A last piece that begins syllables is written as those syllables.
TEST_F(SimpleExtensionTest, SyllableBeginningIsWrittenAsItsSyllables) {
  const std::string query = Column(db_, "SELECT simple_query(?)", "huiyi").at(0);
  EXPECT_NE(query.find("_hui _yi|_yin|_ying\""), std::string::npos) << query;
}

TEST_F(SimpleExtensionTest, QueryTermsCountsTheRequiredTerms) {
  const struct {
    const char* typed;
    const char* terms;
  } cases[] = {{"huiyi", "1"},
               {"会议", "1"},
               {"  meeting  ", "1"},
               {"release 发布", "2"},
               {"a\u3000b c", "3"},
               {"a - b", "2"},
               {"", "0"},
               {"\"*()", "0"},
               {"中国，项目", "1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Column(db_, "SELECT simple_query_terms(?)", c.typed),
              std::vector<std::string>{c.terms})
        << c.typed;
  }
}

TEST_F(SimpleExtensionTest, HighlightMarksTheMatchedText) {
  struct Case {
    std::string query;
    std::string highlighted;
  } cases[] = {
      {"中国人", "我们都是[中国人]"},
      {"zgren", "我们都是[中国人]"},
      {"iphone", "[iPhone]15 发布会定在2023年9月"},
      {"alice", "Meeting notes: 产品评审 at 3pm with [Alice]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Column(db_,
                     "SELECT highlight(docs, 0, '[', ']') FROM docs "
                     "WHERE text MATCH simple_query(?)",
                     c.query),
              std::vector<std::string>{c.highlighted})
        << c.query;
  }
}

// An external-content index re-tokenizes its rows for 'integrity-check' and
// 'delete', so the tokens must be the same every time.
// The expression simple_query(|typed|) makes, with each initial pair token
// written as the single initials it stands for: a pair followed by another
// token as its first initial, a pair that ends a phrase as both.
std::string WithSingleInitials(sqlite3* db, const std::string& typed) {
  const std::string query = Column(db, "SELECT simple_query(?)", typed).at(0);
  const std::string marker = "\xEE\x80\x80";
  std::string out;
  for (size_t i = 0; i < query.size();) {
    if (query.compare(i, 1 + marker.size(), "\"" + marker) != 0) {
      out.push_back(query[i++]);
      continue;
    }
    const size_t end = query.find('"', i + 1);
    std::vector<std::string> tokens;
    for (size_t t = i + 1 + marker.size(); t < end;) {
      const size_t space = std::min(query.find(' ', t), end);
      tokens.push_back(query.substr(t, space - t));
      t = space + 1;
    }
    out += "\"" + marker;
    for (size_t k = 0; k < tokens.size(); ++k) {
      const std::string& token = tokens[k];
      if (k > 0) out.push_back(' ');
      if (token.size() == 3 && token[0] == '^') {
        out += token.substr(0, 2);
        if (k + 1 == tokens.size()) out += std::string(" ^") + token[2];
      } else {
        out += token;
      }
    }
    out.push_back('"');
    i = end + 1;
  }
  return out;
}

// A database with table t (tokenizer layout 7) of 400 rows, each of 2 to 13
// |pieces| drawn from a generator seeded with |seed|; null when it fails.
sqlite3* PiecesCorpus(const std::vector<std::string>& pieces, uint32_t seed) {
  sqlite3* db = OpenWithSimple();
  if (db == nullptr ||
      Exec(db, "CREATE VIRTUAL TABLE t USING fts5(text, tokenize = 'simple 7'); BEGIN") !=
          SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  uint32_t state = seed;
  auto next = [&](uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int row = 0; row < 400; ++row) {
    std::string text;
    for (uint32_t k = 2 + next(12); k > 0; --k) {
      text += pieces[next(static_cast<uint32_t>(pieces.size()))];
    }
    if (!Column(db, "INSERT INTO t(text) VALUES(?)", text).empty()) {
      sqlite3_close(db);
      return nullptr;
    }
  }
  if (Exec(db, "COMMIT") != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

// Over the rows of PiecesCorpus(|pieces|, |seed|), for each of |typed|, |sql|
// reads the same rows in the same order with simple_query's expression and
// with |rewrite|'s form of it.
void ExpectSameRows(const std::vector<std::string>& pieces, uint32_t seed, const std::string& sql,
                    const std::vector<std::string>& typed,
                    std::string (*rewrite)(sqlite3*, const std::string&)) {
  sqlite3* db = PiecesCorpus(pieces, seed);
  ASSERT_NE(db, nullptr);
  for (const std::string& keyword : typed) {
    const std::string query = Column(db, "SELECT simple_query(?)", keyword).at(0);
    const std::string rewritten = rewrite(db, keyword);
    EXPECT_EQ(Column(db, sql, query), Column(db, sql, rewritten))
        << keyword << ": " << query << " against " << rewritten;
  }
  sqlite3_close(db);
}

// The pair tokens of adjacent initials find exactly the rows, in the same
// order of rank, that the phrase of single initials finds: characters next to
// each other in a run, across spaces and punctuation, not across a word or a
// character without readings, every reading of a polyphone.
TEST(SimpleExtensionContentTest, InitialPairsFindWhatSingleInitialsFind) {
  ExpectSameRows({"会", "议", "重", "要", "行", "中", "国", "项", "目", "计",
                  "划", "好", "适", "，", " ",  "a",  "x1", "の", "。", "乐"},
                 5, "SELECT rowid FROM t WHERE text MATCH ? ORDER BY rank",
                 {"hy", "zy", "cy", "xmjh", "xmjhua", "zhongyh", "hyx", "zg", "zgx", "hxl", "yl",
                  "ly", "gh", "hs", "xm jh", "zyhuiyi", "xiangm", "h"},
                 WithSingleInitials);
}

// |typed|'s match expression with each set of synonyms that stands for a
// syllable's beginning ("_hua|_huai|_huan|_huang") written as that beginning,
// a prefix ("_hua"*).
std::string WithSyllablePrefixes(sqlite3* db, const std::string& typed) {
  const std::string query = Column(db, "SELECT simple_query(?)", typed).at(0);
  std::string out;
  for (size_t i = 0; i < query.size();) {
    const size_t end = query[i] == '"' ? query.find('"', i + 1) : std::string::npos;
    const size_t last = end == std::string::npos ? end : query.rfind(' ', end) + 1;
    const size_t bar = end == std::string::npos ? end : query.find('|', std::max(last, i + 1));
    if (bar == std::string::npos || bar > end) {
      out.push_back(query[i++]);
      continue;
    }
    const size_t from = std::max(last, i + 4);  // after the quote and the raw-token marker
    std::string common = query.substr(from, bar - from);
    for (size_t t = bar + 1; t < end;) {
      const size_t next = std::min(query.find('|', t), end);
      size_t n = 0;
      while (n < common.size() && t + n < next && query[t + n] == common[n]) ++n;
      common.resize(n);
      t = next + 1;
    }
    out += query.substr(i, from - i) + common + "\"*";
    i = end + 1;
  }
  return out;
}

// A last piece that begins a syllable is written as the syllables it begins,
// synonyms at one position, in place of a prefix: the same rows with the same
// scores.
TEST(SimpleExtensionContentTest, SyllablePrefixesMatchAsTheirSyllables) {
  // Syllables that begin others: yi, yin, ying; hua, huai, huan, huang.
  ExpectSameRows({"会", "议", "银", "影", "一", "化", "怀", "换", "黄",  "花",
                  "项", "目", "计", "中", "重", "行", "，", " ",  "hua", "。"},
                 9, "SELECT rowid || ' ' || rank FROM t WHERE text MATCH ? ORDER BY rank, rowid",
                 {"huiyi", "huiyin", "xiangmujihua", "jihua", "zhongh", "hua", "yi", "huiy",
                  "xmjhua", "zhong hua"},
                 WithSyllablePrefixes);
}

TEST(SimpleExtensionContentTest, ExternalContentIndexStaysConsistent) {
  sqlite3* db = OpenWithSimple();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(Exec(db,
                 "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT);"
                 "CREATE VIRTUAL TABLE notes_fts USING fts5(text, content = 'notes', "
                 "content_rowid = 'id', tokenize = 'simple');"),
            SQLITE_OK);
  int64_t id = 1;
  for (const char* text : kDocuments) {
    std::string n = std::to_string(id++);
    ASSERT_TRUE(Column(db, "INSERT INTO notes(id, text) VALUES(" + n + ", ?)", text).empty());
  }
  ASSERT_EQ(Exec(db, "INSERT INTO notes_fts(rowid, text) SELECT id, text FROM notes"), SQLITE_OK);
  EXPECT_EQ(Exec(db, "INSERT INTO notes_fts(notes_fts) VALUES('integrity-check')"), SQLITE_OK);
  ASSERT_EQ(Exec(db,
                 "INSERT INTO notes_fts(notes_fts, rowid, text) SELECT 'delete', id, text "
                 "FROM notes WHERE id = 1;"
                 "DELETE FROM notes WHERE id = 1;"),
            SQLITE_OK);
  EXPECT_EQ(Exec(db, "INSERT INTO notes_fts(notes_fts) VALUES('integrity-check')"), SQLITE_OK);
  EXPECT_EQ(Column(db, "SELECT rowid FROM notes_fts WHERE text MATCH simple_query(?)", "zhongguo"),
            std::vector<std::string>{"10"});
  sqlite3_close(db);
}

// The tokens an index of layout 7 holds, position by position: Latin words
// and digit runs case-folded apart, each Han character joined to the next of
// its run, with its readings, initials and the pairs of its initials with the
// next position's (across spaces, punctuation and invalid bytes, not across a
// word or a character without readings), and the substring tokens. A file
// indexed by this layout is read with these tokens: changing them changes the
// layout option.
TEST(SimpleExtensionContentTest, StoredTokensKeepTheirLayout) {
  sqlite3* db = OpenWithSimple();
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(Exec(db,
                 "CREATE VIRTUAL TABLE words USING fts5(text, tokenize = 'simple 7');"
                 "CREATE VIRTUAL TABLE parts USING fts5(text, tokenize = 'simple 7 substrings', "
                 "detail = 'none', columnsize = 0);"
                 "CREATE VIRTUAL TABLE temp.word_tokens USING fts5vocab(main, words, instance);"
                 "CREATE VIRTUAL TABLE temp.part_tokens USING fts5vocab(main, parts, row);"),
            SQLITE_OK);
  struct Stored {
    std::string text;
    std::string tokens;  // "position:token", by position and then token
  };
  const Stored cases[] = {
      {"中国，行 绿",
       "0:^z 0:^zg 0:_zhong 0:中> 1:^g 1:^gh 1:^gx 1:_guo 1:国 2:^h 2:^hl 2:^x 2:^xl 2:_hang "
       "2:_heng 2:_xing 2:行 3:^l 3:_lu 3:_lv 3:绿"},
      {"iPhone15 ÉCOLE Ｈｉ２", "0:iphone 1:15 2:école 3:hi 4:2"},
      {"会议a银行の乐",
       "0:^h 0:^hy 0:^k 0:^ky 0:_hui 0:_kuai 0:会> 1:^y 1:_yi 1:议 2:a 3:^y 3:^yh 3:^yx 3:_yin "
       "3:银> 4:^h 4:^x 4:_hang 4:_heng 4:_xing 4:行> 5:の> 6:^l 6:^y 6:_le 6:_yue 6:乐"},
      {"x\xEF\xBF\xBD好\xFF吗", "0:x 1:^h 1:^hm 1:_hao 1:好 2:^m 2:_ma 2:吗"},
  };
  for (const Stored& stored : cases) {
    ASSERT_EQ(Exec(db, "DELETE FROM words"), SQLITE_OK);
    ASSERT_TRUE(Column(db, "INSERT INTO words(text) VALUES(?)", stored.text).empty());
    EXPECT_EQ(Column(db,
                     "SELECT group_concat(offset || ':' || term, ' ') FROM "
                     "(SELECT offset, term FROM word_tokens ORDER BY offset, term)",
                     ""),
              std::vector<std::string>{stored.tokens})
        << stored.text;
  }
  ASSERT_TRUE(Column(db, "INSERT INTO parts(text) VALUES(?)", "iPhone15 x AbCdEfGhIjKlMn").empty());
  EXPECT_EQ(
      Column(db, "SELECT group_concat(term, ' ') FROM (SELECT term FROM part_tokens ORDER BY term)",
             ""),
      std::vector<std::string>{
          "~15 ~abcdefghijkl ~bcdefghijklm ~cdefghijklmn ~defghijklmn ~e15 ~efghijklmn "
          "~fghijklmn ~ghijklmn ~hijklmn ~hone15 ~ijklmn ~iphone15 ~jklmn ~klmn ~lmn ~mn "
          "~ne15 ~one15 ~phone15"});
  sqlite3_close(db);
}

TEST(SimpleExtensionContentTest, TokenizerRejectsOptions) {
  sqlite3* db = OpenWithSimple();
  ASSERT_NE(db, nullptr);
  EXPECT_NE(Exec(db, "CREATE VIRTUAL TABLE t USING fts5(text, tokenize = 'simple pinyin')"),
            SQLITE_OK);
  EXPECT_NE(Exec(db, "CREATE VIRTUAL TABLE t USING fts5(text, tokenize = 'simple 3 3')"),
            SQLITE_OK);
  EXPECT_NE(Exec(db, "CREATE VIRTUAL TABLE t USING fts5(text, tokenize = 'simple 6 words')"),
            SQLITE_OK);
  EXPECT_NE(Exec(db, "CREATE VIRTUAL TABLE t USING fts5(text, tokenize = 'simple 6 substrings 6')"),
            SQLITE_OK);
  // The layouts the program asks for.
  EXPECT_EQ(Exec(db, "CREATE VIRTUAL TABLE t USING fts5(text, tokenize = 'simple 7')"), SQLITE_OK);
  EXPECT_EQ(Exec(db, "CREATE VIRTUAL TABLE u USING fts5(text, tokenize = 'simple 7 substrings')"),
            SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace
