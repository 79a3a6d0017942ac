// To-do notes: reads and counts, the changes handed to the to-do managers,
// copies with their items, a team note made private, and the window state
// and manual order written at once. The members every kind shares run
// through the kind dispatch (note_kinds.h); these are the to-do names of
// them and what only to-do notes have. UI thread; every change reports once
// to its callback on thread 0, never inside the call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

using NoteThemeInfo = NoteAppearanceInfo;

// One live note; false, |out| untouched, when there is none.
bool GetUserTodoNoteData(const std::u16string& local_note_id, UserNoteDataInfo* out);
// Found by its remote id alone.
bool GetTeamTodoNoteData(const std::u16string& remote_note_id, TeamNoteDataInfo* out);
// A team note's view is never private.
bool GetTodoNoteViewData(const NoteIdInfoType& note, NoteViewInfo* out);

// Live visible notes in the combined window (single_show "off").
uint64_t CountCombinedTodoNotes(bool include_team);
// Live notes; a statement that fails adds 0.
uint64_t CountTodoNotes(bool include_team);
// Live visible notes in windows of their own: personal ones first, each part
// in the table's order. False when a read fails, also the team part.
bool GetSingleShownTodoNotes(bool include_team, std::vector<NoteViewInfo>* out);
bool GetSingleShownTodoNoteIds(bool include_team, std::vector<NoteIdInfoType>* out);
// An empty folder id selects the notes at the personal or team root.
bool GetTodoNotesOfFolder(const FolderIdInfoType& folder, std::vector<NoteViewInfo>* out);
bool GetPrivateTodoNotes(std::vector<NoteViewInfo>* out);

// Whether the note or inbox has a finished item.
bool HasDoneTodoItems(const NoteIdInfoExType& note, bool* has);
bool CountDoneTodoItemsOfNote(const NoteIdInfoType& note, int64_t* count);
// The smallest local_sort of the live notes of the space (empty |team_id|:
// personal); 0 when there are none. Always true.
bool GetMinTodoNoteLocalSort(const std::u16string& team_id, int64_t* out);
// From six days before today's local midnight to the last second of today,
// in seconds. Always true.
bool GetDefaultTodoDateRange(int64_t* from, int64_t* to);
// Personal notes number their items when the account's setting is "on"; team
// notes never do.
bool IsTodoItemLineNumberShown(const NoteIdInfoType& note);

// Changes, through the personal or team to-do manager.
void NewTodoNote(const CollectionIdInfoType& collection, const NoteResultCallback& callback);
void CreateTodoNote(const CollectionIdInfoType& collection, bool single_show,
                    const NoteResultCallback& callback);
void ModifyTodoNoteTheme(const NoteIdInfoType& note, const NoteThemeInfo& theme,
                         const ResultCallback& callback);
// Personal notes only: a team id or an empty local id is "内部错误".
void ModifyTodoNotePrivacy(const NoteIdInfoType& note, bool is_private,
                           const ResultCallback& callback);
void ModifyTodoNoteTitle(const NoteIdInfoType& note, const std::u16string& title,
                         const ResultCallback& callback);
void ModifyTodoNoteVisibility(const NoteIdInfoType& note, bool visible,
                              const ResultCallback& callback);
void ModifyTodoNoteTop(const NoteIdInfoType& note, bool top, const ResultCallback& callback);
void DeleteTodoNote(const NoteIdInfoType& note, bool to_recycle_bin,
                    const ResultCallback& callback);
// Inside the note's own space only; an empty folder id is its root.
void MoveTodoNote(const NoteIdInfoType& note, const FolderIdInfoType& target,
                  const ResultCallback& callback);
inline void MoveTodoNoteToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                                 const ResultCallback& callback) {
  MoveTodoNote(note, target, callback);
}

// Copies: every open item and the first finished ones (up to the account's
// limit) travel, in the note's order. "（副本）" marks the title when asked.
void CreateTodoNoteCopy(const NoteIdInfoType& note, const NoteResultCallback& callback);
void CopyTodoNote(const NoteIdInfoType& note, const FolderIdInfoType& target, bool mark_copy,
                  const NoteResultCallback& callback);
inline void CopyTodoNoteToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                                 bool mark_copy, const NoteResultCallback& callback) {
  CopyTodoNote(note, target, mark_copy, callback);
}
// The service makes the team note a private note of the user, with all its
// items.
void TeamTodoNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);
inline void MoveTeamTodoNoteToPrivate(const NoteIdInfoType& note,
                                      const NoteResultCallback& callback) {
  TeamTodoNoteToPrivate(note, callback);
}

// Window state and manual order: written at once, no manager, no
// operation-log row. False when the note cannot be read or the write fails.
bool SetTodoNoteSingleShow(const NoteIdInfoType& note, bool on);
bool SetTodoNotePosition(const NoteIdInfoType& note, const NotePosition& position);
bool SetTodoNoteEdgeHide(const NoteIdInfoType& note, const std::u16string& value);
bool SetTodoNoteFixed(const NoteIdInfoType& note, bool fixed);
bool SetTodoNoteLocalSort(const NoteIdInfoType& note, int64_t value);
// Every other live note of the space (all four kinds) at or past |position|
// moves one later (|shift_later|) or, at or before it, one earlier; then the
// note takes |position|. All or nothing; the note is not read.
bool PlaceTodoNoteInLocalSort(const NoteIdInfoType& note, bool shift_later, int64_t position);
// Whether the finished items' group of the lists is open.
bool SetDoneTodoItemsExpanded(bool expanded);

}  // namespace zettrapad
