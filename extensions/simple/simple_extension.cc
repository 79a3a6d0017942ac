// The loadable SQLite extension: registers the FTS5 tokenizer "simple" and the
// SQL function simple_query(text). Its only exported symbol is the entry point,
// which SQLite finds by the default rule for "libsimple.so".
#include <sqlite3ext.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/simple/match_query.h"
#include "extensions/simple/pinyin_tokens.h"
#include "extensions/simple/text_segmenter.h"

SQLITE_EXTENSION_INIT1

namespace zettrapad::simple_fts {
namespace {

// The tokenizer keeps no state beyond what it emits: one static object per
// mode serves every table.
struct SimpleTokenizer {
  SegmentMode document_mode;
};
SimpleTokenizer g_words{SegmentMode::kDocument};
SimpleTokenizer g_substrings{SegmentMode::kSubstrings};

// The first option names the token layout that the index was built with; the
// program changes it with the layout, so a file whose index holds another
// layout is seen and rebuilt. Every form tokenizes alike, in the current layout
// (the earlier forms only so that such an index can still be opened and
// dropped). A second option, kSubstringsOption, makes the tokenizer of the
// substring index.
constexpr std::string_view kLayoutOptions[] = {"2", "3", "4", "5", "6", "7"};
constexpr std::string_view kSubstringsOption = "substrings";

int CreateTokenizer(void*, const char** args, int arg_count, Fts5Tokenizer** out) {
  *out = nullptr;
  if (arg_count > 2 ||
      (arg_count >= 1 && std::find(std::begin(kLayoutOptions), std::end(kLayoutOptions), args[0]) ==
                             std::end(kLayoutOptions)) ||
      (arg_count == 2 && args[1] != kSubstringsOption)) {
    return SQLITE_ERROR;
  }
  *out = reinterpret_cast<Fts5Tokenizer*>(arg_count == 2 ? &g_substrings : &g_words);
  return SQLITE_OK;
}

void DeleteTokenizer(Fts5Tokenizer*) {}

int Tokenize(Fts5Tokenizer* tokenizer, void* context, int flags, const char* text, int length,
             int (*token_callback)(void*, int, const char*, int, int, int)) {
  if (text == nullptr || length <= 0) return SQLITE_OK;
  SegmentMode mode = (flags & FTS5_TOKENIZE_QUERY)
                         ? SegmentMode::kQuery
                         : reinterpret_cast<SimpleTokenizer*>(tokenizer)->document_mode;
  try {
    return SegmentText(std::string_view(text, static_cast<size_t>(length)), mode, context,
                       token_callback);
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  }
}
static_assert(kColocatedToken == FTS5_TOKEN_COLOCATED);

// simple_query(text) and simple_substring_query(text): the match expression
// that the function's builder makes of the text.
struct QueryFunction {
  const char* name;
  std::string (*build)(std::string_view);
};
std::string BuildPlainMatchQuery(std::string_view typed) { return BuildMatchQuery(typed); }
const QueryFunction kQueryFunctions[] = {{"simple_query", BuildPlainMatchQuery},
                                         {"simple_substring_query", BuildSubstringQuery}};

// NULL reads as an empty text, which matches nothing.
std::string_view TextArgument(sqlite3_value* value) {
  const unsigned char* text = sqlite3_value_text(value);
  if (text == nullptr) return {};
  return std::string_view(reinterpret_cast<const char*>(text),
                          static_cast<size_t>(sqlite3_value_bytes(value)));
}

void MatchQueryFunction(sqlite3_context* context, int, sqlite3_value** args) {
  auto build = static_cast<const QueryFunction*>(sqlite3_user_data(context))->build;
  try {
    std::string query = build(TextArgument(args[0]));
    sqlite3_result_text(context, query.data(), static_cast<int>(query.size()), SQLITE_TRANSIENT);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  }
}

// simple_query(text, index): simple_query(text) less the pinyin readings that
// match no row of the column "text" of the full-text table |index| (see
// BuildMatchQuery), for "text MATCH simple_query(?, index)"; so it depends on
// the table's rows. A reading is tried on the texts of the rows its pairs name
// when they are few (tokenized here), else on the whole index until a first
// row.
void IndexedMatchQueryFunction(sqlite3_context* context, int, sqlite3_value** args) {
  constexpr int kFewRows = 16;
  std::string_view index = TextArgument(args[1]);
  sqlite3* db = sqlite3_context_db_handle(context);
  sqlite3_stmt* named = nullptr;
  sqlite3_stmt* row_text = nullptr;
  sqlite3_stmt* anywhere = nullptr;
  auto finish = [&] {
    sqlite3_finalize(named);
    sqlite3_finalize(row_text);
    sqlite3_finalize(anywhere);
  };
  try {
    std::string quoted = "\"";
    for (char c : index) {
      if (c == '"') quoted.push_back('"');
      quoted.push_back(c);
    }
    quoted.push_back('"');
    const std::string match = " FROM " + quoted + " WHERE text MATCH ?1";
    // Made at the first reading asked: most keywords ask none.
    int rc = SQLITE_OK;
    auto prepare = [&] {
      if (named != nullptr || rc != SQLITE_OK) return rc == SQLITE_OK;
      rc = sqlite3_prepare_v2(
          db, ("SELECT rowid" + match + " LIMIT " + std::to_string(kFewRows + 1)).c_str(), -1,
          &named, nullptr);
      if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, ("SELECT text FROM " + quoted + " WHERE rowid = ?1").c_str(),
                                -1, &row_text, nullptr);
      }
      if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, ("SELECT 1" + match + " LIMIT 1").c_str(), -1, &anywhere,
                                nullptr);
      }
      return rc == SQLITE_OK;
    };
    auto holds = [&](sqlite3_int64 row, const std::vector<std::string>& tokens) {
      sqlite3_reset(row_text);
      sqlite3_bind_int64(row_text, 1, row);
      if (sqlite3_step(row_text) != SQLITE_ROW) return true;
      const unsigned char* text = sqlite3_column_text(row_text, 0);
      return text != nullptr &&
             TextHoldsPhrase(
                 std::string_view(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(row_text, 0))),
                 tokens);
    };
    std::string query = BuildMatchQuery(TextArgument(args[0]), [&](const ReadingAsk& ask) {
      if (!prepare()) return true;
      sqlite3_reset(named);
      sqlite3_bind_text(named, 1, ask.pairs.data(), static_cast<int>(ask.pairs.size()),
                        SQLITE_STATIC);
      std::vector<sqlite3_int64> rows;
      int step;
      while ((step = sqlite3_step(named)) == SQLITE_ROW) {
        rows.push_back(sqlite3_column_int64(named, 0));
      }
      if (step != SQLITE_DONE) return true;
      if (rows.size() > static_cast<size_t>(kFewRows)) {
        sqlite3_reset(anywhere);
        sqlite3_bind_text(anywhere, 1, ask.exact.data(), static_cast<int>(ask.exact.size()),
                          SQLITE_STATIC);
        return sqlite3_step(anywhere) != SQLITE_DONE;
      }
      return std::any_of(rows.begin(), rows.end(),
                         [&](sqlite3_int64 row) { return holds(row, ask.exact_tokens); });
    });
    finish();
    if (rc != SQLITE_OK) {
      sqlite3_result_error_code(context, rc);
      return;
    }
    sqlite3_result_text(context, query.data(), static_cast<int>(query.size()), SQLITE_TRANSIENT);
  } catch (const std::bad_alloc&) {
    finish();
    sqlite3_result_error_nomem(context);
  }
}

// simple_query_terms(text): how many terms the expression of simple_query(text)
// requires, all of them (AND); 0 when it matches nothing.
void QueryTermsFunction(sqlite3_context* context, int, sqlite3_value** args) {
  try {
    sqlite3_result_int64(context,
                         static_cast<sqlite3_int64>(CountQueryTerms(TextArgument(args[0]))));
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  }
}

// simple_rank_data(index[, with_size[, with_phrase_rows]]), an auxiliary
// function: what a BM25 ranking reads of the current row, so that a caller
// can rank all rows from one pass over the matches. A blob of 64-bit integers
// in native order: the rows of the index, their tokens in all, this row's
// tokens, the number of phrases of the query, then each phrase's instances in
// this row. (The built-in bm25() runs every phrase once more over the whole
// index for its document frequency; a query of one term is an OR of its
// phrases, so each phrase's rows are among the matches and the caller counts
// them there.) With |with_size| 0 the row's tokens are -1: reading them is a
// look-up in the index's sizes per row, most of the function's cost, which a
// caller that keeps those sizes saves. With |with_phrase_rows| set, each
// phrase's rows in the whole index follow, counted once per statement as
// bm25() counts them: a query of several terms (an AND) matches fewer rows
// than each phrase holds.
int CountRow(const Fts5ExtensionApi*, Fts5Context*, void* rows) {
  ++*static_cast<sqlite3_int64*>(rows);
  return SQLITE_OK;
}

void RankDataFunction(const Fts5ExtensionApi* api, Fts5Context* fts, sqlite3_context* context,
                      int arg_count, sqlite3_value** args) {
  const bool with_size = arg_count < 1 || sqlite3_value_int(args[0]) != 0;
  const bool with_phrase_rows = arg_count >= 2 && sqlite3_value_int(args[1]) != 0;
  constexpr int kHeader = 4;
  const int phrases = api->xPhraseCount(fts);
  // Called once per match: a query of few phrases needs no allocation.
  constexpr size_t kOnStack = 32;
  sqlite3_int64 on_stack[kOnStack];
  std::vector<sqlite3_int64> on_heap;
  const size_t counts = static_cast<size_t>(phrases) * (with_phrase_rows ? 2 : 1);
  const size_t size = kHeader + counts;
  sqlite3_int64* data = on_stack;
  try {
    if (size > kOnStack) {
      on_heap.resize(size);
      data = on_heap.data();
    }
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
    return;
  }
  std::fill(data, data + size, 0);
  int row_tokens = 0;
  int instances = 0;
  // The index's rows and tokens (and the phrases' rows) are read at each ask,
  // which cost more than the rest of a row: once per statement.
  const size_t kept = 2 + (with_phrase_rows ? static_cast<size_t>(phrases) : 0);
  auto* totals = static_cast<sqlite3_int64*>(api->xGetAuxdata(fts, 0));
  int rc = SQLITE_OK;
  if (totals == nullptr) {
    totals = static_cast<sqlite3_int64*>(sqlite3_malloc64(kept * sizeof(sqlite3_int64)));
    if (totals == nullptr) {
      sqlite3_result_error_nomem(context);
      return;
    }
    std::fill(totals, totals + kept, 0);
    rc = api->xRowCount(fts, &totals[0]);
    if (rc == SQLITE_OK) rc = api->xColumnTotalSize(fts, -1, &totals[1]);
    for (size_t i = 2; rc == SQLITE_OK && i < kept; ++i) {
      rc = api->xQueryPhrase(fts, static_cast<int>(i - 2), &totals[i], CountRow);
    }
    if (rc != SQLITE_OK) {
      sqlite3_free(totals);
      sqlite3_result_error_code(context, rc);
      return;
    }
    rc = api->xSetAuxdata(fts, totals, sqlite3_free);  // frees |totals| when it fails
    if (rc != SQLITE_OK) {
      sqlite3_result_error_code(context, rc);
      return;
    }
  }
  data[0] = totals[0];
  data[1] = totals[1];
  if (with_phrase_rows) std::copy(totals + 2, totals + kept, data + kHeader + phrases);
  if (rc == SQLITE_OK) {
    if (with_size) {
      rc = api->xColumnSize(fts, -1, &row_tokens);
    } else {
      row_tokens = -1;
    }
  }
  if (rc == SQLITE_OK) rc = api->xInstCount(fts, &instances);
  data[2] = row_tokens;
  data[3] = phrases;
  for (int i = 0; rc == SQLITE_OK && i < instances; ++i) {
    int phrase = 0;
    int column = 0;
    int offset = 0;
    rc = api->xInst(fts, i, &phrase, &column, &offset);
    if (rc == SQLITE_OK && phrase >= 0 && phrase < phrases) ++data[kHeader + phrase];
  }
  if (rc != SQLITE_OK) {
    sqlite3_result_error_code(context, rc);
    return;
  }
  sqlite3_result_blob(context, data, static_cast<int>(size * sizeof(data[0])), SQLITE_TRANSIENT);
}

fts5_api* GetFts5Api(sqlite3* db) {
  fts5_api* api = nullptr;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  return api;
}

int SetError(char** error_message, const char* text, int code) {
  if (error_message != nullptr) *error_message = sqlite3_mprintf("%s", text);
  return code;
}

}  // namespace
}  // namespace zettrapad::simple_fts

extern "C" __attribute__((visibility("default"))) int sqlite3_simple_init(
    sqlite3* db, char** error_message, const sqlite3_api_routines* routines) {
  namespace fts = zettrapad::simple_fts;
  SQLITE_EXTENSION_INIT2(routines);
  fts5_api* api = fts::GetFts5Api(db);
  if (api == nullptr || api->iVersion < 2) {
    return fts::SetError(error_message, "simple: FTS5 is not available", SQLITE_ERROR);
  }
  fts5_tokenizer tokenizer = {fts::CreateTokenizer, fts::DeleteTokenizer, fts::Tokenize};
  int rc = api->xCreateTokenizer(api, "simple", nullptr, &tokenizer, nullptr);
  if (rc != SQLITE_OK) return fts::SetError(error_message, "simple: tokenizer not registered", rc);
  rc = api->xCreateFunction(api, "simple_rank_data", nullptr, fts::RankDataFunction, nullptr);
  if (rc != SQLITE_OK) return fts::SetError(error_message, "simple: rank data not registered", rc);
  rc = sqlite3_create_function_v2(db, "simple_query_terms", 1,
                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                  fts::QueryTermsFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    return fts::SetError(error_message, "simple: a query function was not registered", rc);
  }
  rc = sqlite3_create_function_v2(db, "simple_query", 2, SQLITE_UTF8, nullptr,
                                  fts::IndexedMatchQueryFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    return fts::SetError(error_message, "simple: a query function was not registered", rc);
  }
  for (const fts::QueryFunction& function : fts::kQueryFunctions) {
    rc = sqlite3_create_function_v2(db, function.name, 1,
                                    SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                    const_cast<fts::QueryFunction*>(&function),
                                    fts::MatchQueryFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      return fts::SetError(error_message, "simple: a query function was not registered", rc);
    }
  }
  return SQLITE_OK;
}
