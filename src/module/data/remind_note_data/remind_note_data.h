// Remind notes: the reads of one note and the move of a team note, with its
// items, into the user's private notes. The members shared with the other
// kinds are reached through the kind dispatch (note_kinds.h). UI thread.
#pragma once

#include <cstdint>
#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// One live note; an empty title stays empty.
bool GetUserRemindNoteData(const std::u16string& local_note_id, UserRemindNoteDataRecord* out);
bool GetTeamRemindNoteData(const std::u16string& remote_note_id, TeamRemindNoteDataRecord* out);
bool GetRemindNoteViewData(const NoteIdInfoType& note, RemindNoteViewRecord* out);

// The number of the note's live items; false when they cannot be read.
bool CountRemindNoteItems(const NoteIdInfoType& note, int64_t* count);
// Whether the note has no live item; false (|empty| untouched) when the
// items cannot be read.
bool IsRemindNoteEmpty(const NoteIdInfoType& note, bool* empty);

// The items travel made anew, each with its next reminder computed now.
void MoveTeamRemindNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);

}  // namespace zettrapad
