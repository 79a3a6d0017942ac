#include "src/module/data/note_data/default_notes.h"

#include <array>

#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

bool CreateDefaultNotes() {
  const std::array<NoteFormRect, 4> rects = DataDB::ComputeDefaultNoteFormRects();
  const AppConstants& c = *gAppConstants;
  const std::u16string* kinds[] = {&c.note_type_normal, &c.note_type_todo, &c.note_type_remind,
                                   &c.note_type_timeaxis};
  for (size_t i = 0; i < rects.size(); ++i) {
    CreateDefaultNote(*kinds[i], {rects[i].left, rects[i].top, rects[i].width, rects[i].height},
                      {});
  }
  return true;
}

}  // namespace zettrapad
