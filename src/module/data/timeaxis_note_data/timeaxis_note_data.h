// Time-axis notes: the reads of one note with its reversed switch, the switch
// itself, and the move of a team note, with its items, into the user's
// private notes. The members shared with the other kinds are reached through
// the kind dispatch (note_kinds.h). UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// One live note; an empty title stays empty.
bool GetUserTimeAxisNoteData(const std::u16string& local_note_id, UserTimeAxisNoteDataRecord* out);
bool GetTeamTimeAxisNoteData(const std::u16string& remote_note_id, TeamTimeAxisNoteDataRecord* out);
bool GetTimeAxisNoteViewData(const NoteIdInfoType& note, TimeAxisNoteViewRecord* out);
bool GetTimeAxisNoteWithReversed(const NoteIdInfoType& note, TimeAxisNoteReversedRecord* out);
bool GetTimeAxisNoteReversed(const NoteIdInfoType& note, std::u16string* reversed);

// The twins of the normal-note lists and counts (normal_note_data.h), with
// the team blocks of the folder and shown-alone lists as functions of their own.
bool ListTeamTimeAxisNotesOfFolder(const std::u16string& team_id,
                                   const std::u16string& remote_folder_id,
                                   std::vector<TeamTimeAxisNoteDataRecord>* out);
bool ListTimeAxisNotesOfFolder(const FolderIdInfoType& folder,
                               std::vector<TimeAxisNoteViewRecord>* out);
bool ListPrivateTimeAxisNotes(std::vector<TimeAxisNoteViewRecord>* out);
bool ListTeamTimeAxisNotesShownAlone(std::vector<TeamTimeAxisNoteDataRecord>* out);
bool ListTimeAxisNotesShownAlone(bool include_team, std::vector<TimeAxisNoteViewRecord>* out);
bool GetTimeAxisNotesShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out);
int64_t CountTimeAxisNotesInCombinedWindow(bool include_team);
int64_t CountTimeAxisNotes(bool include_team);
bool GetTimeAxisNoteMinLocalSort(const std::u16string& team_id, int64_t* out);

// Whether the note has no live item; false (|empty| untouched) when the
// items cannot be read.
bool IsTimeAxisNoteEmpty(const NoteIdInfoType& note, bool* empty);

// The items travel made anew, in the order the note shows them.
void MoveTeamTimeAxisNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);

// The reversed switch stays on this machine: the managers write the row only.
// On success the windows are told before |callback| runs.
void SetTimeAxisNoteReversed(const NoteIdInfoType& note, bool on, const ResultCallback& callback);

}  // namespace zettrapad
