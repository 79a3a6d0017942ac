// Rebuilding a list of item rows in place: row k is reused for item k, rows
// are created only for extra items, and the surplus rows are hidden and lose
// their user data (they stay for reuse).
//
// Thread: UI thread only.
#pragma once

#include <cstddef>
#include <functional>

namespace ui {
class Control;
class ListBox;
class ListContainerElement;
}  // namespace ui

namespace zettrapad {

struct ListRowsFill {
  std::function<ui::ListContainerElement*()> create;
  // Once for every created row, before its first fill.
  std::function<void(ui::Control* row)> on_created;
  std::function<void(ui::Control* row, size_t index)> fill;
  // A row that cannot be made or added, or an existing row that is no list
  // element, ends the fill at once (false); otherwise it is skipped.
  bool strict = false;
};

bool FillListRows(ui::ListBox* list, size_t count, const ListRowsFill& fill);

}  // namespace zettrapad
