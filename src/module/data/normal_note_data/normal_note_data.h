// Normal notes: the reads of one note with its content, the move of a team
// note into the user's private notes and the editor's scroll position. The
// members shared with the other kinds are reached through the kind dispatch
// (note_kinds.h). UI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// One live note; an empty title reads as "未命名". False, |out| untouched,
// when there is none.
bool GetUserNormalNoteData(const std::u16string& local_note_id, UserNormalNoteDataRecord* out);
bool GetTeamNormalNoteData(const std::u16string& remote_note_id, TeamNormalNoteDataRecord* out);
bool GetNormalNoteViewData(const NoteIdInfoType& note, NormalNoteViewRecord* out);
bool GetNormalNoteFullData(const NoteIdInfoType& note, NoteDataRecordEx* out);

// The live notes of one kind of list, each block in the order the database
// gives it (personal notes before team notes). False, |out| untouched, when a
// read fails, also when only the team read did.
bool ListUserNormalNotesOfFolder(const std::u16string& local_folder_id,
                                 std::vector<UserNormalNoteDataRecord>* out);
bool ListPrivateUserNormalNotes(std::vector<UserNormalNoteDataRecord>* out);
bool ListUserNormalNotesShownAlone(std::vector<UserNormalNoteDataRecord>* out);
bool ListNormalNotesOfFolder(const FolderIdInfoType& folder,
                             std::vector<NormalNoteViewRecord>* out);
// Personal notes only: team notes are never private.
bool ListPrivateNormalNotes(std::vector<NormalNoteViewRecord>* out);
bool ListNormalNotesShownAlone(bool include_team, std::vector<NormalNoteViewRecord>* out);
bool GetNormalNotesShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out);
// Counts never fail: a read that cannot be made counts 0.
int64_t CountNormalNotesInCombinedWindow(bool include_team);
int64_t CountNormalNotes(bool include_team);
// The smallest key of the live notes of the space (empty |team_id|: the
// personal notes); 0 when there are none. Always true.
bool GetNormalNoteMinLocalSort(const std::u16string& team_id, int64_t* out);

// A team note becomes a private note of the user through the service; the
// callback gets the new note's id. A personal note: (false, "内部错误").
void MoveTeamNormalNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);

// Written at once, in a transaction of its own; false when the note cannot
// be read or the write fails.
bool SetNormalNoteVscrollPos(const NoteIdInfoType& note, int64_t vscroll_pos);

}  // namespace zettrapad
