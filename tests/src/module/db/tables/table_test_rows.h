// Records for the table tests, filled through a table's own column list:
// every member the table holds gets a value of its own (texts named after the
// column, some empty; numbers past 32 bits, every other one negative), so a
// shifted, doubled or missing column shows when the row comes back.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "kit/base/string_util.h"
#include "src/module/db/table_columns.h"

namespace zettrapad::test {

// Texts of these columns stay empty, to show that an empty text survives too.
inline bool KeptEmpty(const std::string& column) {
  static const std::set<std::string> empty = {"custom_theme", "remote_folder_id", "doer_nickname",
                                              "avatar",       "remind_user_ids",  "team_code"};
  return empty.count(column) != 0;
}

// The value |FillDistinct| gives the column at |index|.
inline int64_t DistinctNumber(size_t index, int64_t seed) {
  const int64_t magnitude = (int64_t{1} << 33) + seed * 1000 + static_cast<int64_t>(index);
  return index % 2 ? -magnitude : magnitude;
}

template <class R>
void FillDistinct(const TableLayout<R>& layout, R& record, const std::u16string& seed,
                  int64_t number_seed = 1) {
  const auto& columns = layout.columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    const TableColumn<R>& column = columns[i];
    switch (column.kind) {
      case TableColumn<R>::Kind::kText:
        record.*column.text =
            KeptEmpty(column.name) ? u"" : seed + u":" + nbase::Utf8ToWide(column.name);
        break;
      case TableColumn<R>::Kind::kInteger:
        record.*column.integer = DistinctNumber(i, number_seed);
        break;
      case TableColumn<R>::Kind::kPlainText:
        break;
    }
  }
}

}  // namespace zettrapad::test
