// The index the keyword search walks a searched table in (live rows, newest
// first), so that a result page ends the walk: a note table's title index, an
// item table's order index. Both are made with the search tables.
#pragma once

#include <string>
#include <string_view>

namespace zettrapad {

inline std::string SearchOrderIndex(std::string_view table) {
  return std::string(table.ends_with("_items") ? "search_order_" : "search_title_") +
         std::string(table);
}

}  // namespace zettrapad
