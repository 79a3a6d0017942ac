// Remind notes: the reads of one note and the move of a team note, with its
// items, into the user's private notes. The members shared with the other
// kinds are reached through the kind dispatch (note_kinds.h). UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// One live note; an empty title stays empty.
bool GetUserRemindNoteData(const std::u16string& local_note_id, UserRemindNoteDataRecord* out);
bool GetTeamRemindNoteData(const std::u16string& remote_note_id, TeamRemindNoteDataRecord* out);
bool GetRemindNoteViewData(const NoteIdInfoType& note, RemindNoteViewRecord* out);

// The items travel made anew, each with its next reminder computed now.
void MoveTeamRemindNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);

}  // namespace zettrapad
