/* A stand-in for the tokenizer library: registers the FTS5 tokenizer
 * "simple" (SQLite's unicode61 under that name, its options ignored) and
 * identity simple_query() (of one or two arguments) and simple_substring_query(), and a
 * simple_query_terms() that counts no terms. Built into the tests, and as a loadable library. */
#ifdef ZP_AS_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

static void SimpleQuery(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  (void)argc;
  sqlite3_result_value(ctx, argv[0]);
}

/* No term count: the search leaves the ranking to the engine. */
static void QueryTerms(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  (void)argc;
  (void)argv;
  sqlite3_result_int(ctx, 0);
}

static fts5_tokenizer g_unicode61;

static int CreateWithoutOptions(void* user_data, const char** args, int arg_count,
                                Fts5Tokenizer** out) {
  (void)args;
  (void)arg_count;
  return g_unicode61.xCreate(user_data, 0, 0, out);
}

static int RegisterStandIn(sqlite3* db) {
  fts5_api* api = 0;
  sqlite3_stmt* stmt = 0;
  void* user_data = 0;
  fts5_tokenizer tokenizer;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, 0) != SQLITE_OK) return SQLITE_ERROR;
  sqlite3_bind_pointer(stmt, 1, (void*)&api, "fts5_api_ptr", 0);
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (!api || api->xFindTokenizer(api, "unicode61", &user_data, &g_unicode61) != SQLITE_OK) {
    return SQLITE_ERROR;
  }
  tokenizer = g_unicode61;
  tokenizer.xCreate = CreateWithoutOptions;
  if (api->xCreateTokenizer(api, "simple", user_data, &tokenizer, 0) != SQLITE_OK) {
    return SQLITE_ERROR;
  }
  if (sqlite3_create_function(db, "simple_query", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0,
                              SimpleQuery, 0, 0) != SQLITE_OK) {
    return SQLITE_ERROR;
  }
  if (sqlite3_create_function(db, "simple_query", 2, SQLITE_UTF8, 0, SimpleQuery, 0, 0) !=
      SQLITE_OK) {
    return SQLITE_ERROR;
  }
  if (sqlite3_create_function(db, "simple_query_terms", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0,
                              QueryTerms, 0, 0) != SQLITE_OK) {
    return SQLITE_ERROR;
  }
  return sqlite3_create_function(db, "simple_substring_query", 1,
                                 SQLITE_UTF8 | SQLITE_DETERMINISTIC, 0, SimpleQuery, 0, 0);
}

#ifdef ZP_AS_EXTENSION
int sqlite3_simple_init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
  (void)error;
  SQLITE_EXTENSION_INIT2(api);
  return RegisterStandIn(db);
}
#else
int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api) {
  (void)error;
  (void)api;
  return RegisterStandIn(db);
}
#endif
