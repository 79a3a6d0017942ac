// Keyword search over notes and items: titles with LIKE, plain text through the
// full-text indexes (simple_query(), and simple_substring_query() for what LIKE
// would find in the text). The keyword is always bound.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/core/regex_util.h"
#include "src/module/db/data_db.h"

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

// One query of a kind search: team rows read (team_id, id, text), personal
// rows (id, text). ?1 is the keyword, ?2 the keyword as a LIKE pattern.
struct SearchQuery {
  std::string sql;
  bool team;
  bool note_hit;
  const std::u16string* field;
};

// How the text of the rows is tested for a keyword of ASCII letters and
// digits, which the full-text query alone does not find inside words.
enum class TextTest {
  kNone,  // any other keyword: the full-text query alone
  kScan,  // one or two characters: LIKE over every row
  // Three or more: the index's substring tokens name the rows, LIKE confirms
  // them. Up to twelve (the length of those tokens) they are exactly the LIKE
  // rows, and the full-text query leaves them out: they are hits already, and
  // ranking thousands of them only to drop them is most of the work of a
  // common word.
  kIndexed,
  kIndexedExact,
};

TextTest TextTestOf(bool alnum, size_t keyword_chars) {
  if (!alnum) return TextTest::kNone;
  if (keyword_chars < 3) return TextTest::kScan;
  return keyword_chars <= 12 ? TextTest::kIndexedExact : TextTest::kIndexed;
}

std::vector<SearchQuery> KindQueries(const KindTables& k, bool include_team, TextTest test) {
  const AppConstants& c = *gAppConstants;
  const std::string text_id = k.item_texts ? "_item_id" : "_note_id";
  const std::u16string* text_field =
      k.item_texts ? &c.search_scope_item_content : &c.search_scope_note_content;
  const std::string live = " WHERE delete_at = 0 AND ";
  const std::string newest = " LIKE ?2 ESCAPE '\\' ORDER by create_at DESC";
  const std::string full_text =
      std::string(" WHERE text MATCH simple_query(?1)") +
      (test == TextTest::kIndexedExact ? " || ' NOT ' || simple_substring_query(?1)" : "") +
      " ORDER by rank";
  const bool alnum = test != TextTest::kNone;
  auto text_rows = [&](const char* index) {
    if (test == TextTest::kScan) return live + "text" + newest;
    return std::string(" WHERE rowid IN (SELECT rowid FROM ") + index +
           " WHERE text MATCH simple_substring_query(?1)) AND delete_at = 0 AND text" + newest;
  };
  std::vector<SearchQuery> queries;
  if (include_team) {
    queries.push_back({std::string("SELECT team_id, remote_note_id, title FROM ") + k.team_notes +
                           live + "title" + newest,
                       true, true, &c.search_scope_title});
    if (alnum) {
      queries.push_back({"SELECT team_id, remote" + text_id + ", body FROM " + k.team_texts +
                             text_rows(k.team_index),
                         true, !k.item_texts, text_field});
    }
    queries.push_back(
        {"SELECT team_id, remote" + text_id + ", body FROM " + k.team_index + full_text, true,
         !k.item_texts, text_field});
  }
  queries.push_back(
      {std::string("SELECT local_note_id, title FROM ") + k.user_notes + live + "title" + newest,
       false, true, &c.search_scope_title});
  if (alnum) {
    queries.push_back(
        {"SELECT local" + text_id + ", body FROM " + k.user_texts + text_rows(k.user_index), false,
         !k.item_texts, text_field});
  }
  queries.push_back({"SELECT local" + text_id + ", body FROM " + k.user_index + full_text, false,
                     !k.item_texts, text_field});
  return queries;
}

// "%keyword%" for LIKE with backslash as the escape character: a "%" or "_"
// the user typed is looked for as itself.
std::string LikeContaining(const std::string& keyword_utf8) {
  std::string like = "%";
  for (char c : keyword_utf8) {
    if (c == '%' || c == '_' || c == '\\') like.push_back('\\');
    like.push_back(c);
  }
  like.push_back('%');
  return like;
}

// Runs the queries of one kind under the caller's lock. False when a statement
// fails: fewer hits would read as "not found".
bool SearchKind(DataDB& db, const KindTables& kind, const std::u16string& keyword,
                bool include_team, std::vector<SearchHitRecord>* hits) {
  const std::string keyword_utf8 = nbase::WideToUtf8(keyword);
  const std::string like = LikeContaining(keyword_utf8);
  const bool alnum = RegexFullMatch(gAppConstants->regex_ascii_alnum, keyword);
  const std::u16string& note_type = (*gAppConstants).*kind.note_type;
  std::set<NoteIdInfoType> notes_seen;
  std::set<std::tuple<bool, std::u16string, std::u16string, std::u16string>> items_seen;
  for (const SearchQuery& query :
       KindQueries(kind, include_team, TextTestOf(alnum, keyword_utf8.size()))) {
    const bool ok = db.ReadRows(
        query.sql, {keyword_utf8, like},
        [&](const ndb::SQLiteStatement& row) {
          const int first = query.team ? 1 : 0;
          const std::u16string team_id = query.team ? row.GetTextField16(0) : std::u16string();
          const std::u16string id = row.GetTextField16(first);
          const std::u16string text = row.GetTextField16(first + 1);
          SearchHitRecord hit;
          if (query.note_hit) {
            MakeNoteSearchHit(*query.field, note_type, team_id, id, text, &hit);
            if (!notes_seen.insert(hit.note.note).second) return;
          } else {
            MakeItemSearchHit(*query.field, note_type, team_id, id, text, &hit);
            const ItemIdInfoType& item = hit.item.item;
            if (!items_seen
                     .emplace(item.is_team, item.local_item_id, item.team_id, item.remote_item_id)
                     .second) {
              return;
            }
          }
          hits->push_back(std::move(hit));
        },
        {}, false);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool DataDB::SearchNormalNotes(const std::u16string& keyword, bool include_team,
                               std::vector<SearchHitRecord>* hits) {
  return SearchKind(*this, kNormal, keyword, include_team, hits);
}

bool DataDB::SearchTodoNotes(const std::u16string& keyword, bool include_team,
                             std::vector<SearchHitRecord>* hits) {
  return SearchKind(*this, kTodo, keyword, include_team, hits);
}

bool DataDB::SearchRemindNotes(const std::u16string& keyword, bool include_team,
                               std::vector<SearchHitRecord>* hits) {
  return SearchKind(*this, kRemind, keyword, include_team, hits);
}

bool DataDB::SearchTimeAxisNotes(const std::u16string& keyword, bool include_team,
                                 std::vector<SearchHitRecord>* hits) {
  return SearchKind(*this, kTimeAxis, keyword, include_team, hits);
}

bool DataDB::SearchAllNotes(const std::u16string& keyword, bool include_team,
                            std::vector<SearchHitRecord>* hits) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (auto search : {&DataDB::SearchNormalNotes, &DataDB::SearchTodoNotes,
                      &DataDB::SearchRemindNotes, &DataDB::SearchTimeAxisNotes}) {
    std::vector<SearchHitRecord> kind_hits;
    if (!(this->*search)(keyword, include_team, &kind_hits)) return false;
    hits->insert(hits->end(), std::make_move_iterator(kind_hits.begin()),
                 std::make_move_iterator(kind_hits.end()));
  }
  return true;
}

}  // namespace zettrapad
