// Names of the tables the keyword search reads beside a full-text index.
//
// The order index is the one the search walks a searched table in (live rows,
// newest first), so that a result page ends the walk: a note table's title
// index, an item table's order index. The substring index holds the substring
// tokens of a full-text index's rows, the title index the trigrams of a note
// table's titles. The full-text ones are made with the search tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zettrapad {

inline std::string SearchOrderIndex(std::string_view table) {
  return std::string(table.ends_with("_items") ? "search_order_" : "search_title_") +
         std::string(table);
}

// Every order index's CREATE INDEX IF NOT EXISTS. They are plain indexes that
// other reads of the note and item tables use too, so they are made with the
// layout at every open: a read plans alike before and after the search tables
// are made behind the first window.
const std::vector<std::string>& SearchOrderIndexStatements();

// "search_user_normal_notes_fts" -> "search_user_normal_notes_substrings_fts".
inline std::string SubstringIndex(std::string_view index) {
  index.remove_suffix(index.ends_with("_fts") ? 4 : 0);
  return std::string(index) + "_substrings_fts";
}

// "user_todo_notes" -> "search_user_todo_notes_titles_fts": the trigram index
// of a note table's titles.
inline std::string TitleIndex(std::string_view notes) {
  return "search_" + std::string(notes) + "_titles_fts";
}

}  // namespace zettrapad
