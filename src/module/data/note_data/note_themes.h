// The four theme fields of many notes at once, for a list that dresses a
// row per note: one statement per note table that holds any of them, instead
// of one read per note.
//
// Thread: UI thread (takes the database lock).
#pragma once

#include <optional>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

// |out| gets one entry per note, in order: its theme, or nothing for a note
// that is not stored (or whose table cannot be read).
void ReadNoteThemes(const std::vector<NoteIdInfoType>& notes,
                    std::vector<std::optional<NoteAppearanceInfo>>* out);

}  // namespace zettrapad
