// What a note window's periodic work decides on its own: the placement it
// stores and whether an item row's due mark is out of date.
//
// Thread: UI thread (the reads and writes take the database lock inside).
#pragma once

#include <cstdint>

#include "kit/backend/geometry.h"
#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/combined_windows.h"

namespace ui {
class ListBox;
}

namespace zettrapad {

// The frame as stored: left and top as they are, width and height at 100 %.
NotePosition StoredPlacementOfFrame(const ui::UiRect& frame, int scale_percent);

enum class PlacementSave { kNotRead, kUnchanged, kWritten, kFailed };
// Stores the window's position and size when they differ from the stored
// ones; the edge mode and fixed state stay as they are.
PlacementSave SaveNoteWindowPlacement(const NoteWindowKey& key, const ui::UiRect& frame,
                                      int scale_percent);

// A "once" reminder whose time has come (at or before |now|, in seconds).
bool IsRemindItemPast(const RemindItemData::ItemCommonData& item, int64_t now);
bool IsTimeAxisItemPast(const TimeAxisItemData::ItemCommonData& item, int64_t now);
// A time-axis item whose own time (complete_at) is not later than |now|: the
// completed mark of its row.
bool IsTimeAxisItemCompleted(const TimeAxisItemData::ItemCommonData& item, int64_t now);

// Whether a row of a remind (or time-axis) list is drawn with a due (or
// completed) mark that no longer matches its item; rows whose item cannot be read are
// passed over, a row without a binding of the list's kind ends the walk.
bool RemindRowsNeedReload(ui::ListBox* list, int64_t now);
bool TimeAxisRowsNeedReload(ui::ListBox* list, int64_t now);

}  // namespace zettrapad
