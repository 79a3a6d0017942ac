// Keyword search over notes and items: titles with LIKE (on the notes that the
// trigram index of titles names, for a keyword of three characters or more),
// plain text through the full-text indexes (simple_query(), and
// simple_substring_query() on the substring indexes for what LIKE would find in
// the text). The keyword is always bound.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/core/regex_util.h"
#include "src/module/db/data_db.h"
#include "src/module/db/search_order_index.h"
#include "src/module/db/search_rank.h"

namespace zettrapad {

namespace {

// The tables of one note kind. Normal notes are their own text rows; the other
// kinds find text in their items.
struct KindTables {
  const std::u16string AppConstants::*note_type;
  const char* team_notes;
  const char* user_notes;
  const char* team_texts;
  const char* user_texts;
  bool item_texts;
  const char* team_index;
  const char* user_index;
};

const KindTables kNormal = {&AppConstants::note_type_normal,
                            "team_normal_notes",
                            "user_normal_notes",
                            "team_normal_notes",
                            "user_normal_notes",
                            false,
                            "search_team_normal_notes_fts",
                            "search_user_normal_notes_fts"};
const KindTables kTodo = {&AppConstants::note_type_todo,
                          "team_todo_notes",
                          "user_todo_notes",
                          "team_todo_items",
                          "user_todo_items",
                          true,
                          "search_team_todo_items_fts",
                          "search_user_todo_items_fts"};
const KindTables kRemind = {&AppConstants::note_type_remind,
                            "team_remind_notes",
                            "user_remind_notes",
                            "team_remind_items",
                            "user_remind_items",
                            true,
                            "search_team_remind_items_fts",
                            "search_user_remind_items_fts"};
const KindTables kTimeAxis = {&AppConstants::note_type_timeaxis,
                              "team_timeaxis_notes",
                              "user_timeaxis_notes",
                              "team_timeaxis_items",
                              "user_timeaxis_items",
                              true,
                              "search_team_timeaxis_items_fts",
                              "search_user_timeaxis_items_fts"};

// Where the hits of a search go: the whole list is numbered in order, and
// only the hits numbered from |first| to before |end| are read and kept.
struct HitWindow {
  size_t first = 0;
  size_t end = SIZE_MAX;
  size_t next = 0;  // the number the next new hit takes
  bool Full() const { return next >= end; }
};

// How the text of the rows is tested for a keyword of ASCII letters and
// digits, which the full-text query alone does not find inside words.
enum class TextTest {
  kNone,  // any other keyword: the full-text query alone
  kScan,  // one character: LIKE over the rows until the page is full
  // Two or more: the index's substring tokens name the rows. Up to twelve
  // (the length of those tokens) they are exactly the LIKE rows, and the
  // full-text query leaves them out: they are hits already, and ranking
  // thousands of them only to drop them is most of the work of a common word.
  // Longer keywords: LIKE confirms the rows named.
  kIndexed,
  kIndexedExact,
};

TextTest TextTestOf(bool alnum, size_t keyword_chars) {
  if (!alnum) return TextTest::kNone;
  if (keyword_chars < 2) return TextTest::kScan;
  return keyword_chars <= 12 ? TextTest::kIndexedExact : TextTest::kIndexed;
}

// The keyword as the statements bind it: ?1 as typed, ?2 as a LIKE pattern
// with backslash as the escape character, so a "%" or "_" the user typed is
// looked for as itself.
struct SearchKeyword {
  SearchKeyword(const std::u16string& keyword, ndb::SQLiteDB& db)
      : utf8(nbase::WideToUtf8(keyword)) {
    like = "%";
    for (char c : utf8) {
      if (c == '%' || c == '_' || c == '\\') like.push_back('\\');
      like.push_back(c);
    }
    like.push_back('%');
    test = TextTestOf(RegexFullMatch(gAppConstants->regex_ascii_alnum, keyword), utf8.size());
    // Three characters make a trigram: the title index names the notes whose
    // titles hold the keyword's trigrams (some of them, for a long keyword),
    // and LIKE confirms them. The index keeps no positions, so the trigrams
    // are separate terms, each a quoted string.
    std::vector<size_t> starts;
    for (size_t i = 0; i < utf8.size(); ++i) {
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(utf8.size());
    one_char = starts.size() == 2;
    constexpr size_t kMaxTrigrams = 16;
    if (utf8.find('\0') != std::string::npos) starts.clear();
    for (size_t k = 0; k + 3 < starts.size() && k < kMaxTrigrams; ++k) {
      if (!title_phrase.empty()) title_phrase += " AND ";
      title_phrase.push_back('"');
      for (size_t i = starts[k]; i < starts[k + 3]; ++i) {
        if (utf8[i] == '"') title_phrase.push_back('"');
        title_phrase.push_back(utf8[i]);
      }
      title_phrase.push_back('"');
    }
    // A library without the term count (a stand-in) leaves the ranking to the engine.
    ndb::SQLiteStatement terms;
    if (db.Query(terms, "SELECT simple_query_terms(?1)") == SQLITE_OK) {
      terms.BindText(1, utf8);
      if (terms.NextRow() == SQLITE_ROW) term_count = terms.GetInt64Field(0);
    }
    ndb::SQLiteStatement version;
    if (db.Query(version, "PRAGMA data_version") == SQLITE_OK && version.NextRow() == SQLITE_ROW) {
      state.data_version = version.GetInt64Field(0);
      state.own_changes = sqlite3_total_changes64(db.handle());
    }
  }
  std::string utf8;
  std::string like;
  // ?3: what the title index is asked; empty when titles are scanned.
  std::string title_phrase;
  TextTest test;
  // One character (a letter typed first, a pinyin initial that most notes
  // hold): its full-text matches are walked newest row first instead of
  // ranked, so that a page reads a page of them however many there are.
  bool one_char = false;
  // The terms of the full-text query, whose rows are ranked from one pass
  // when there is one or more (0: the engine ranks them).
  int64_t term_count = 0;
  // What the kept orders of full-text queries are checked against; unknown
  // (never kept) when it cannot be read.
  RankedOrders::FileState state;
};

// One query of a kind search. Its first column is the rowid of the row hit in
// |table|. The hit's columns follow it (team rows: team_id, id, text; personal
// rows: id, text), or, where reading them for every row would cost more than
// the search (the whole text of every note a common word is in), |lookup|
// reads them by rowid for the hits that are kept.
struct SearchQuery {
  std::string sql;
  std::string_view table;
  bool team;
  bool note_hit;
  const std::u16string* field;
  std::string lookup;
  // The full-text query in its place where the library counts its terms:
  // every match with its rank data.
  std::string ranked_sql;
  // A query of the rows an index names (the title index, the substring
  // tokens): |notes_sql| gives the largest rowid of the table (about its
  // rows), |named_sql| how many rows the index names, up to ?4; where they are
  // too many |scan_sql|, the walk of every row in order, reads less.
  std::string notes_sql;
  std::string named_sql;
  std::string scan_sql;
  // The full-text query: its rows come sorted as a whole (by rank), so the
  // whole order is read once and kept for the pages after.
  bool full_text = false;
  // The full-text index the query reads.
  std::string index = {};
  // The rows the rank counts but leaves out (hits of the text test already),
  // read once: a test in the ranked statement cost a probe of an ephemeral
  // table per match, half as much again as the rank data.
  std::string left_out_sql = {};
};

std::vector<SearchQuery> KindQueries(const KindTables& k, bool include_team, TextTest test,
                                     bool title_index, bool one_char) {
  const AppConstants& c = *gAppConstants;
  const std::string text_id = k.item_texts ? "_item_id" : "_note_id";
  const std::u16string* text_field =
      k.item_texts ? &c.search_scope_item_content : &c.search_scope_note_content;
  const std::string live = " WHERE delete_at = 0 AND ";
  const std::string like = " LIKE ?2 ESCAPE '\\'";
  const std::string newest = " ORDER by create_at DESC";
  std::vector<SearchQuery> queries;
  auto add_side = [&](bool team) {
    const std::string notes = team ? k.team_notes : k.user_notes;
    const std::string texts = team ? k.team_texts : k.user_texts;
    const std::string index = team ? k.team_index : k.user_index;
    const std::string substrings = SubstringIndex(index);
    const std::string substring_rows = "SELECT rowid FROM " + substrings + " WHERE " + substrings +
                                       " MATCH simple_substring_query(?1)";
    // Named to the query, which leaves out the pinyin readings that match none
    // of its rows.
    const std::string match = " WHERE text MATCH simple_query(?1, '" + index + "')";
    // The rows the substring rows leave are ranked; FTS5's own rank would be
    // worked out for every row first, those to be dropped included.
    const std::string full_text =
        match + (test == TextTest::kIndexedExact
                     ? " AND rowid NOT IN (" + substring_rows + ") ORDER by bm25(" + index + ")"
                     : std::string(" ORDER by rank"));
    const std::string text_ids = team ? "team_id, remote" + text_id : "local" + text_id;
    const std::string lookup = "SELECT " + text_ids + ", body FROM " + texts + " WHERE rowid = ?1";
    // The notes the title index names are read by rowid and sorted as the
    // covering index of titles orders them (equal times by title and id, from
    // the last); the scan reads the titles from that index.
    const std::string note_ids = team ? "team_id, remote_note_id" : "local_note_id";
    const std::string select = "SELECT rowid, " + note_ids + ", title FROM " + notes;
    const std::string scan = select + live + "title" + like + newest;
    const std::string titles = TitleIndex(notes);
    queries.push_back(
        {title_index
             ? select + " NOT INDEXED" + live + "rowid IN (SELECT rowid FROM " + titles +
                   " WHERE " + titles + " MATCH ?3) AND title" + like + newest + ", title DESC, " +
                   (team ? "team_id DESC, remote_note_id DESC" : "local_note_id DESC") +
                   ", rowid DESC"
             : scan,
         team ? k.team_notes : k.user_notes, team, true, &c.search_scope_title, "", "",
         title_index ? "SELECT coalesce(max(rowid), 0) FROM " + notes : "",
         title_index ? "SELECT count(*) FROM (SELECT 1 FROM " + titles + " WHERE " + titles +
                           " MATCH ?3 LIMIT ?4)"
                     : "",
         scan, false});
    // One character: its full-text matches (a pinyin initial that most texts
    // hold) come before the text test, whose walk reads every row when the
    // letter is rare in words, so that a first page seldom walks.
    if (one_char) {
      queries.push_back({"SELECT rowid FROM " + index + match + " ORDER BY rowid DESC",
                         team ? k.team_texts : k.user_texts, team, !k.item_texts, text_field,
                         lookup, "", "", "", "", false});
    }
    if (test != TextTest::kNone) {
      // The rows in the order of the search's index, so that a page ends the
      // walk and the rows after it are never read; where the substring tokens
      // name few rows, those rows alone read by rowid and sorted in the walk's
      // order (the order index's columns, then rowid), chosen as for titles.
      std::string where = live;
      if (test == TextTest::kScan) {
        where += "text" + like;
      } else {
        where += "rowid IN (" + substring_rows + ")";
        if (test == TextTest::kIndexed) where += " AND text" + like;
      }
      const std::string walk =
          "SELECT rowid FROM " + texts + " INDEXED BY " + SearchOrderIndex(texts) + where + newest;
      const bool named = test != TextTest::kScan;
      const std::string walk_ties =
          k.item_texts
              ? ", rowid DESC"
              : ", title DESC, " +
                    std::string(team ? "team_id DESC, remote_note_id DESC" : "local_note_id DESC") +
                    ", rowid DESC";
      queries.push_back(
          {named ? "SELECT rowid FROM " + texts + " NOT INDEXED" + where + newest + walk_ties
                 : walk,
           team ? k.team_texts : k.user_texts, team, !k.item_texts, text_field, lookup, "",
           named ? "SELECT coalesce(max(rowid), 0) FROM " + texts : "",
           named ? "SELECT count(*) FROM (" + substring_rows + " LIMIT ?4)" : "", walk, false});
    }
    if (one_char) return;
    queries.push_back(
        {"SELECT rowid FROM " + index + full_text, team ? k.team_texts : k.user_texts, team,
         !k.item_texts, text_field, lookup,
         "SELECT rowid, simple_rank_data(" + index + ", ?2, ?3) FROM " + index + match, "", "", "",
         true, index, test == TextTest::kIndexedExact ? substring_rows : std::string()});
  };
  if (include_team) add_side(true);
  add_side(false);
  return queries;
}

// The hit of |row|, whose columns from |column| on are those of |query|.
SearchHitRecord MakeHit(const SearchQuery& query, const std::u16string& note_type,
                        const ndb::SQLiteStatement& row, int column) {
  const std::u16string team_id = query.team ? row.GetTextField16(column++) : std::u16string();
  const std::u16string id = row.GetTextField16(column);
  const std::u16string text = row.GetTextField16(column + 1);
  SearchHitRecord hit;
  if (query.note_hit) {
    MakeNoteSearchHit(*query.field, note_type, team_id, id, text, &hit);
  } else {
    MakeItemSearchHit(*query.field, note_type, team_id, id, text, &hit);
  }
  return hit;
}

// The tokens of each row of |index|, from its sizes table: a varint per
// column, summed as FTS5 sums them for a row's size. False when it fails.
bool ReadRowSizes(DataDB& db, const std::string& index, IndexRowSizes::Sizes* sizes) {
  ndb::SQLiteStatement rows;
  int rc = db.db().Query(rows, "SELECT id, sz FROM " + index + "_docsize ORDER BY id");
  if (rc == SQLITE_OK) rc = rows.NextRow();
  for (; rc == SQLITE_ROW; rc = rows.NextRow()) {
    const std::string_view sz = rows.GetBlobField(1);
    int64_t tokens = 0;
    for (size_t i = 0; i < sz.size();) {
      uint64_t value = 0;
      int taken = 0;
      bool more = true;
      while (more && taken < 8 && i < sz.size()) {
        const auto byte = static_cast<unsigned char>(sz[i++]);
        value = (value << 7) | (byte & 0x7F);
        more = (byte & 0x80) != 0;
        ++taken;
      }
      if (more && i < sz.size()) value = (value << 8) | static_cast<unsigned char>(sz[i++]);
      tokens += static_cast<int64_t>(value);
    }
    sizes->emplace_back(rows.GetInt64Field(0), tokens);
  }
  return rc == SQLITE_DONE;
}

// The rows |sql| gives with the keyword bound, in its order. False when it
// fails.
bool OrderedRows(DataDB& db, const std::string& sql, const SearchKeyword& keyword,
                 std::vector<int64_t>* rowids) {
  ndb::SQLiteStatement rows;
  int rc = db.db().Query(rows, sql);
  if (rc == SQLITE_OK) {
    rows.BindText(1, keyword.utf8);
    rc = rows.NextRow();
  }
  for (; rc == SQLITE_ROW; rc = rows.NextRow()) rowids->push_back(rows.GetInt64Field(0));
  return rc == SQLITE_DONE;
}

// The rows of a full-text query in rank order, from |query|'s ranked
// statement, each row's size taken from |row_sizes| where they can be kept;
// the phrases of a query of several terms are counted over the whole index.
// False when it fails.
bool RankedRows(DataDB& db, const SearchQuery& query, const SearchKeyword& keyword,
                IndexRowSizes* row_sizes, RankedOrder* order) {
  const IndexRowSizes::Sizes* sizes = row_sizes->Get(
      query.index, keyword.state,
      [&](IndexRowSizes::Sizes* read) { return ReadRowSizes(db, query.index, read); });
  std::vector<int64_t> left_out;
  if (!query.left_out_sql.empty()) {
    if (!OrderedRows(db, query.left_out_sql, keyword, &left_out)) return false;
    std::sort(left_out.begin(), left_out.end());
  }
  ndb::SQLiteStatement rows;
  int rc = db.db().Query(rows, query.ranked_sql);
  if (rc == SQLITE_OK) {
    rows.BindText(1, keyword.utf8);
    rows.BindInt64(2, sizes == nullptr ? 1 : 0);
    rows.BindInt64(3, keyword.term_count > 1 ? 1 : 0);
    rc = rows.NextRow();
  }
  SearchRank rank;
  size_t sizes_at = 0;
  for (; rc == SQLITE_ROW; rc = rows.NextRow()) {
    const int64_t rowid = rows.GetInt64Field(0);
    int64_t tokens = -1;
    if (sizes != nullptr && (tokens = IndexRowSizes::Find(*sizes, rowid, &sizes_at)) < 0) {
      return false;
    }
    const std::string_view data = rows.GetBlobField(1);
    const bool listed = !std::binary_search(left_out.begin(), left_out.end(), rowid);
    if (!rank.Add(rowid, data.data(), data.size(), listed, tokens)) return false;
  }
  if (rc != SQLITE_DONE) return false;
  *order = rank.Ranked();
  return true;
}

// Whether the rows an index names (the title index, or the substring tokens
// of texts), each read by rowid, cost less than the walk in order, which reads
// a row in about a tenth of the time but reads every row, or, for a page,
// until it holds enough hits: with C rows named of N, C < N / 10, and
// C * C < N * R / 10 for the R hits a page still takes. False when a
// statement fails.
bool NamedRowsReadLess(DataDB& db, const SearchQuery& query, const SearchKeyword& keyword,
                       const HitWindow& window, bool* indexed) {
  ndb::SQLiteStatement size;
  if (db.db().Query(size, query.notes_sql) != SQLITE_OK || size.NextRow() != SQLITE_ROW) {
    return false;
  }
  const double notes = static_cast<double>(size.GetInt64Field(0));
  double most = notes / 10;
  if (window.end != SIZE_MAX) {
    most = std::min(most, std::sqrt(notes * static_cast<double>(window.end - window.next) / 10));
  }
  const int64_t limit = static_cast<int64_t>(most);
  ndb::SQLiteStatement named;
  if (db.db().Query(named, query.named_sql) != SQLITE_OK) return false;
  named.BindText(1, keyword.utf8);          // SQLITE_RANGE where the count has no keyword
  named.BindText(3, keyword.title_phrase);  // nor the trigrams
  named.BindInt64(4, limit + 1);
  if (named.NextRow() != SQLITE_ROW) return false;
  *indexed = named.GetInt64Field(0) <= limit;
  return true;
}

// Runs the queries of one kind under the caller's lock, each row once (by its
// table and rowid: the ids are the tables' keys), until the window is full.
// False when a statement fails: fewer hits would read as "not found".
bool SearchKind(DataDB& db, const KindTables& kind, const SearchKeyword& keyword, bool include_team,
                RankedOrders* orders, IndexRowSizes* row_sizes, HitWindow* window,
                std::vector<SearchHitRecord>* hits) {
  const std::u16string& note_type = (*gAppConstants).*kind.note_type;
  std::set<std::pair<std::string_view, int64_t>> seen;
  for (const SearchQuery& query : KindQueries(kind, include_team, keyword.test,
                                              !keyword.title_phrase.empty(), keyword.one_char)) {
    if (window->Full()) return true;
    ndb::SQLiteStatement lookup;
    // The hit of |rowid|, whose columns |row| holds from its second on, else
    // read by the lookup.
    auto take = [&](int64_t rowid, const ndb::SQLiteStatement* row) {
      if (!seen.emplace(query.table, rowid).second || window->next++ < window->first) return true;
      if (query.lookup.empty()) {
        hits->push_back(MakeHit(query, note_type, *row, 1));
        return true;
      }
      if (!lookup.IsValid() && db.db().Query(lookup, query.lookup) != SQLITE_OK) return false;
      lookup.Rewind();
      lookup.BindInt64(1, rowid);
      if (lookup.NextRow() != SQLITE_ROW) return false;
      hits->push_back(MakeHit(query, note_type, lookup, 0));
      return true;
    };
    if (query.full_text) {
      // Sorted as a whole either way: the order is read whole and kept, and
      // a later page of the same keyword starts from it.
      const bool ranked_here = keyword.term_count > 0;
      const std::string& sql = ranked_here ? query.ranked_sql : query.sql;
      RankedOrder* order = orders->Find(keyword.utf8, keyword.state, sql);
      if (order == nullptr) {
        RankedOrder found;
        if (ranked_here) {
          if (!RankedRows(db, query, keyword, row_sizes, &found)) return false;
        } else {
          std::vector<int64_t> rowids;
          if (!OrderedRows(db, sql, keyword, &rowids)) return false;
          found = RankedOrder(std::move(rowids));
        }
        order = &orders->Keep(keyword.utf8, keyword.state, sql, std::move(found));
      }
      for (size_t i = 0; i < order->size() && !window->Full(); ++i) {
        if (!take(order->At(i), nullptr)) return false;
      }
      continue;
    }
    const std::string* sql = &query.sql;
    if (!query.named_sql.empty()) {
      bool indexed = false;
      if (!NamedRowsReadLess(db, query, keyword, *window, &indexed)) return false;
      if (!indexed) sql = &query.scan_sql;
    }
    ndb::SQLiteStatement rows;
    int rc = db.db().Query(rows, *sql);
    if (rc == SQLITE_OK) {
      rows.BindText(1, keyword.utf8);
      rows.BindText(2, keyword.like);  // SQLITE_RANGE where the query has no LIKE
      rows.BindText(3, keyword.title_phrase);
      rc = rows.NextRow();
    }
    for (; rc == SQLITE_ROW && !window->Full(); rc = rows.NextRow()) {
      if (!take(rows.GetInt64Field(0), &rows)) return false;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
  }
  return true;
}

// The four kinds in their order.
const KindTables* const kKinds[] = {&kNormal, &kTodo, &kRemind, &kTimeAxis};

// One read transaction around the statements of a search, so that they and
// the rows read after them see one state of the file. Nested in the caller's
// transaction when there is one.
class SearchSnapshot {
 public:
  explicit SearchSnapshot(ndb::SQLiteDB& db)
      : db_(db), open_(db.Exec("SAVEPOINT search_snapshot") == SQLITE_OK) {}
  ~SearchSnapshot() {
    if (open_) db_.Exec("RELEASE search_snapshot");
  }
  SearchSnapshot(const SearchSnapshot&) = delete;
  SearchSnapshot& operator=(const SearchSnapshot&) = delete;

 private:
  ndb::SQLiteDB& db_;
  bool open_;
};

}  // namespace

bool DataDB::SearchNormalNotes(const std::u16string& keyword, bool include_team,
                               std::vector<SearchHitRecord>* hits) {
  BringSearchUpToDate();  // a failure shows as the query's
  HitWindow all;
  return SearchKind(*this, kNormal, SearchKeyword(keyword, db_), include_team, &search_orders_,
                    &search_row_sizes_, &all, hits);
}

bool DataDB::SearchTodoNotes(const std::u16string& keyword, bool include_team,
                             std::vector<SearchHitRecord>* hits) {
  BringSearchUpToDate();  // a failure shows as the query's
  HitWindow all;
  return SearchKind(*this, kTodo, SearchKeyword(keyword, db_), include_team, &search_orders_,
                    &search_row_sizes_, &all, hits);
}

bool DataDB::SearchRemindNotes(const std::u16string& keyword, bool include_team,
                               std::vector<SearchHitRecord>* hits) {
  BringSearchUpToDate();  // a failure shows as the query's
  HitWindow all;
  return SearchKind(*this, kRemind, SearchKeyword(keyword, db_), include_team, &search_orders_,
                    &search_row_sizes_, &all, hits);
}

bool DataDB::SearchTimeAxisNotes(const std::u16string& keyword, bool include_team,
                                 std::vector<SearchHitRecord>* hits) {
  BringSearchUpToDate();  // a failure shows as the query's
  HitWindow all;
  return SearchKind(*this, kTimeAxis, SearchKeyword(keyword, db_), include_team, &search_orders_,
                    &search_row_sizes_, &all, hits);
}

bool DataDB::SearchAllNotes(const std::u16string& keyword, bool include_team,
                            std::vector<SearchHitRecord>* hits) {
  BringSearchUpToDate();
  std::lock_guard<std::recursive_mutex> hold(lock_);
  SearchSnapshot snapshot(db_);
  for (auto search : {&DataDB::SearchNormalNotes, &DataDB::SearchTodoNotes,
                      &DataDB::SearchRemindNotes, &DataDB::SearchTimeAxisNotes}) {
    std::vector<SearchHitRecord> kind_hits;
    if (!(this->*search)(keyword, include_team, &kind_hits)) return false;
    hits->insert(hits->end(), std::make_move_iterator(kind_hits.begin()),
                 std::make_move_iterator(kind_hits.end()));
  }
  return true;
}

bool DataDB::SearchNotesPage(const std::u16string& keyword, bool include_team, size_t first,
                             size_t count, std::vector<SearchHitRecord>* hits,
                             const std::function<bool()>& stop) {
  BringSearchUpToDate();
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (stop && stop()) return false;
  SearchSnapshot snapshot(db_);
  // Installed while the lock is held, so it stops this search's statements
  // and no other thread's; gone before the snapshot's release.
  struct StopCheck {
    StopCheck(sqlite3* h, const std::function<bool()>& stop) : h_(h) {
      if (stop)
        sqlite3_progress_handler(h_, 1000, Check, const_cast<std::function<bool()>*>(&stop));
    }
    ~StopCheck() { sqlite3_progress_handler(h_, 0, nullptr, nullptr); }
    static int Check(void* stop) { return (*static_cast<std::function<bool()>*>(stop))() ? 1 : 0; }
    sqlite3* h_;
  } stop_check(db_.handle(), stop);
  const SearchKeyword terms(keyword, db_);
  HitWindow window{first, count > SIZE_MAX - first ? SIZE_MAX : first + count};
  std::vector<SearchHitRecord> page;
  for (const KindTables* kind : kKinds) {
    if (!SearchKind(*this, *kind, terms, include_team, &search_orders_, &search_row_sizes_, &window,
                    &page)) {
      return false;
    }
  }
  hits->insert(hits->end(), std::make_move_iterator(page.begin()),
               std::make_move_iterator(page.end()));
  return true;
}

}  // namespace zettrapad
