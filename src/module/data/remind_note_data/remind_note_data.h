// Remind notes: the reads of one note and the move of a team note, with its
// items, into the user's private notes. The members shared with the other
// kinds are reached through the kind dispatch (note_kinds.h). UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// One live note; an empty title stays empty.
bool GetUserRemindNoteData(const std::u16string& local_note_id, UserRemindNoteDataRecord* out);
bool GetTeamRemindNoteData(const std::u16string& remote_note_id, TeamRemindNoteDataRecord* out);
bool GetRemindNoteViewData(const NoteIdInfoType& note, RemindNoteViewRecord* out);

// The twins of the normal-note lists and counts (normal_note_data.h).
bool ListRemindNotesOfFolder(const FolderIdInfoType& folder,
                             std::vector<RemindNoteViewRecord>* out);
bool ListPrivateRemindNotes(std::vector<RemindNoteViewRecord>* out);
bool ListRemindNotesShownAlone(bool include_team, std::vector<RemindNoteViewRecord>* out);
bool GetRemindNotesShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out);
int64_t CountRemindNotesInCombinedWindow(bool include_team);
int64_t CountRemindNotes(bool include_team);
bool GetRemindNoteMinLocalSort(const std::u16string& team_id, int64_t* out);

// The number of the note's live items; false when they cannot be read.
bool CountRemindNoteItems(const NoteIdInfoType& note, int64_t* count);
// Whether the note has no live item; false (|empty| untouched) when the
// items cannot be read.
bool IsRemindNoteEmpty(const NoteIdInfoType& note, bool* empty);

// The items travel made anew, each with its next reminder computed now.
void MoveTeamRemindNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);

}  // namespace zettrapad
