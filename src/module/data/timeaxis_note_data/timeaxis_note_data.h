// Time-axis notes: the reads of one note with its reversed switch, the switch
// itself, and the move of a team note, with its items, into the user's
// private notes. The members shared with the other kinds are reached through
// the kind dispatch (note_kinds.h). UI thread.
#pragma once

#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// One live note; an empty title stays empty.
bool GetUserTimeAxisNoteData(const std::u16string& local_note_id,
                             UserTimeAxisNoteDataRecord* out);
bool GetTeamTimeAxisNoteData(const std::u16string& remote_note_id,
                             TeamTimeAxisNoteDataRecord* out);
bool GetTimeAxisNoteViewData(const NoteIdInfoType& note, TimeAxisNoteViewRecord* out);
bool GetTimeAxisNoteWithReversed(const NoteIdInfoType& note, TimeAxisNoteReversedRecord* out);
bool GetTimeAxisNoteReversed(const NoteIdInfoType& note, std::u16string* reversed);

// Whether the note has no live item; false (|empty| untouched) when the
// items cannot be read.
bool IsTimeAxisNoteEmpty(const NoteIdInfoType& note, bool* empty);

// The items travel made anew, in the order the note shows them.
void MoveTeamTimeAxisNoteToPrivate(const NoteIdInfoType& note,
                                   const NoteResultCallback& callback);

// The reversed switch stays on this machine: the managers write the row only.
// On success the windows are told before |callback| runs.
void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool on, const ResultCallback& callback);

}  // namespace zettrapad
