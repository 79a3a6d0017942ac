// Rows the backup and recycle tests store.
#pragma once

#include <string>

#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {

// A live item of the team "T" in |note|.
template <class R>
R TeamItem(const TableLayout<R>& layout, const std::u16string& note, const std::u16string& id) {
  R item;
  FillDistinct(layout, item, id);
  item.team_id = u"T";
  item.remote_note_id = note;
  item.remote_item_id = id;
  item.delete_at = 0;
  if constexpr (requires { item.top_at; }) item.top_at = 0;
  return item;
}

}  // namespace zettrapad::test
