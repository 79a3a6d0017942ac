// The changes a window asks for on a note whose kind it does not know: each
// entry finds the kind's member by the note's kind key and puts a completion
// step between that member and the window's callback. On success the step
// tells the windows, opens the note's window where the change calls for it,
// keeps the lock state of private notes right and deletes a deleted note's
// backups; in every case it then posts the outcome to the window's callback
// on thread 0, so the callback runs after the notices and never inside the
// call. An unknown kind key is answered (false, "内部错误") and reaches no
// member.
//
// Also the window-state entries, which answer at once with a bool.
//
// Thread: the UI thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// A new note of |kind_key| in |collection|; on success a visible note is
// opened (and asked to shake when |shake|), a private one unlocked.
void CreateNoteInCollection(const CollectionIdInfoType& collection, const std::u16string& kind_key,
                            bool single_show, bool shake, const NoteResultCallback& callback);
// The kind's built-in first-run note at |position|; |callback| may be empty.
void CreateDefaultNote(const std::u16string& kind_key, NotePosition position,
                       const NoteResultCallback& callback);
void ModifyNoteTheme(const NoteIdInfoType& note, const NoteAppearanceInfo& look,
                     const ResultCallback& callback);
// The look of a virtual to-do list, personal or a team's.
void ModifyVirtualNoteTheme(const VirtualNoteIdInfoType& list, const NoteAppearanceInfo& look,
                            const ResultCallback& callback);
void ModifyNotePrivacy(const NoteIdInfoType& note, bool is_private, const ResultCallback& callback);
void MoveTeamNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback);
void ModifyNoteTitle(const NoteIdInfoType& note, const std::u16string& title,
                     const ResultCallback& callback);
void ModifyNoteVisibility(const NoteIdInfoType& note, bool visible, const ResultCallback& callback);
void ModifyNoteTop(const NoteIdInfoType& note, bool top, const ResultCallback& callback);
void DeleteNoteOfAnyKind(const NoteIdInfoType& note, bool to_recycle,
                         const ResultCallback& callback);
// A copy in the note's own folder, titled with "（副本）"; the callback gets
// the copy's id. On success the copy is told and opened.
void CreateNoteCopy(const NoteIdInfoType& note, const NoteResultCallback& callback);
// A copy in |target| under the same title.
void CopyNoteToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                      const NoteResultCallback& callback);
// A move between the personal notes and a team or between two teams: a copy
// into |target|, then the source deleted without a recycle-bin entry. When
// that delete fails the copy is deleted again, so one note remains.
void MoveNoteAcrossSpaces(const NoteIdInfoType& note, const FolderIdInfoType& target,
                          const ResultCallback& callback);
// A note already in |target| is answered (true, "操作成功") and still opened.
void MoveNoteToFolder(const NoteIdInfoType& note, const FolderIdInfoType& target,
                      const ResultCallback& callback);

// Window state by kind; true when the kind's setter succeeded.
// Single window on: fixed "on" and edge "auto" follow; off: the note opens.
bool SetNoteSingleShow(const NoteIdInfoType& note, bool on);
bool SetNotePosition(const NoteIdInfoType& note, const NotePosition& position);
bool SetNoteEdgeHide(const NoteIdInfoType& note, const std::u16string& edge);
bool SetNoteFixed(const NoteIdInfoType& note, bool on);
bool SetNoteLocalSort(const NoteIdInfoType& note, int64_t local_sort);
bool PlaceNoteInLocalSort(const NoteIdInfoType& note, bool shift_up, int64_t position);
// To the back: the current time as key. To the front: one less than the
// smallest key of the live notes of its space (personal, or its team).
bool MoveNoteToLocalSortEdge(const NoteIdInfoType& note, bool to_back);

// Settings the note windows consult: new notes first in lists, the weekdays
// the calendar shows (0 for Sunday; bit n of the account's setting), new
// to-do items first.
bool IsNewNoteInFront();
std::set<int> GetCalendarShownWeekdays();
bool IsCreateTodoItemInFront();

}  // namespace zettrapad
