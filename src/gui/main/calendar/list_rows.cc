/*
 * Runs one pass that fills rows through the caller's callbacks and a second that clears the
 * leftovers, so a strict failure in the first pass leaves the leftovers untouched.
 */
#include "src/gui/main/calendar/list_rows.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/list_box.h"

namespace zettrapad {

bool FillListRows(ui::ListBox* list, size_t count, const ListRowsFill& fill) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!list) return false;
  const size_t existing = static_cast<size_t>(list->GetCount());
  for (size_t i = 0; i < count; ++i) {
    ui::Control* row = nullptr;
    if (i < existing) {
      row = list->GetItemAt(i);
      if (!dynamic_cast<ui::ListContainerElement*>(row)) {
        if (fill.strict) return false;
        continue;
      }
    } else {
      ui::ListContainerElement* made = fill.create ? fill.create() : nullptr;
      // A row the list refuses still belongs to this function, so it is deleted here and then
      // handled like one that could not be made.
      if (made && !list->Add(made)) {
        delete made;
        made = nullptr;
      }
      if (!made) {
        if (fill.strict) return false;
        continue;
      }
      if (fill.on_created) fill.on_created(made);
      row = made;
    }
    row->SetVisible(true);
    fill.fill(row, i);
  }
  for (size_t i = count; i < static_cast<size_t>(list->GetCount()); ++i) {
    ui::Control* row = list->GetItemAt(i);
    row->SetVisible(false);
    row->SetUserDataBase(nullptr);
  }
  return true;
}

}  // namespace zettrapad
