// The account's personal settings (the one row of `personal`): getters, and
// the changes windows ask for, which go to the user manager with the value
// before and after. The default folder name is read by
// ReadPersonalDefaultFolderName (folder_data.h).
//
// Thread: the UI thread. Results reach the callbacks in tasks of thread 0.
#pragma once

#include <string>

#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/personal_record.h"

namespace zettrapad {

// The look of a note or virtual list as windows use it.
using NoteThemeInfo = NoteAppearanceInfo;

// False, output untouched, when the row cannot be read.
bool GetPersonalRecord(PersonalRecord* record);
// "ui", "nui", "uni", "nuni" (exactly); any other key gives false.
bool GetPriorityName(const std::u16string& key, std::u16string* name);
// 0 to 3 in the order above; any other index, or an unreadable row, gives the
// last default name "不重要不紧急".
std::u16string GetPriorityNameAt(int index);
// Only for "todo_note" and the personal lists "today", "yestoday" (the
// expired list), "future", "done", "todo_box".
bool GetPersonalVirtualNoteTheme(const std::u16string& note_type, const std::u16string& virtual_key,
                                 NoteThemeInfo* out);

namespace UserData {

// A successful rename refreshes every window before |callback| runs.
void ModifyPriorityName(const std::u16string& key, const std::u16string& name,
                        ResultCallback callback);
void ModifyDefaultFolderName(const std::u16string& name, ResultCallback callback);
// The kind is passed on unchecked; the list key must be one of the five.
void ModifyVirtualNoteSetting(const std::u16string& note_type, const std::u16string& virtual_key,
                              const NoteThemeInfo& look, ResultCallback callback);
// No log row, and nobody learns the result.
void SetPersonalExpand(bool expanded);

}  // namespace UserData
}  // namespace zettrapad
