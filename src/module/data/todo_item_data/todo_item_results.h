// How a to-do item change comes back from its manager: the result wrappers
// back up the notes the change touched, tell the windows, then post the
// caller's callback to thread 0 — so the callback always runs in a later UI
// task, after the notices. A failed outcome backs up and tells nothing. A
// failed backup is logged ("便签备份失败") and leaves the outcome as it was.
//
// Thread: the UI thread.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// The to-do note of a personal or team item; an empty note id is the inbox.
NoteIdInfoType UserTodoNoteId(const std::u16string& local_note_id);
NoteIdInfoType TeamTodoNoteId(const std::u16string& team_id, const std::u16string& remote_note_id);

// Notes as the windows name them: an inbox becomes the "todo_box" list of its
// user or team.
NoteIdInfoExType TodoNoteIdEx(const NoteIdInfoType& note);
void NotifyTodoNotesChanged(const std::vector<NoteIdInfoType>& notes);
void NotifyTodoNoteChanged(const NoteIdInfoType& note);
void NotifyTodoItemsChanged(const std::vector<ItemIdInfoType>& items);
void NotifyTodoItemChanged(const ItemIdInfoType& item);
// |item| of |note| changed its text alone.
void NotifyTodoItemContentChanged(const NoteIdInfoType& note, const ItemIdInfoType& item);

// Backs up a note; a failure is logged. Nothing for an inbox.
void BackUpTodoNote(const NoteIdInfoType& note);

// The wrappers. The note wrappers back up and tell each distinct note in
// ascending order of its id (backup, then its notice, then the next note).
ResultCallback FinishNotesChange(const ResultCallback& callback,
                                 const std::vector<NoteIdInfoType>& notes, bool backup);
ResultCallback FinishUserNoteChange(const ResultCallback& callback,
                                    const std::u16string& local_note_id);
ResultCallback FinishUserNotesChange(const ResultCallback& callback,
                                     const std::vector<std::u16string>& local_note_ids);
ResultCallback FinishNoteChange(const ResultCallback& callback, const NoteIdInfoType& note,
                                bool backup);
// The team manager's creates report a third text; FinishTeamNoteChange drops it.
ResultTextCallback FinishTeamNoteChangeEx(const ResultTextCallback& callback,
                                          const std::u16string& team_id,
                                          const std::u16string& remote_note_id);
ResultTextCallback FinishTeamNoteChange(const ResultCallback& callback,
                                        const std::u16string& team_id,
                                        const std::u16string& remote_note_id);
// A change of |item|'s text alone: the note backed up when |backup|, then
// the content notice.
ResultCallback FinishItemContentChange(const ResultCallback& callback, const NoteIdInfoType& note,
                                       const ItemIdInfoType& item, bool backup);
// The item wrappers tell the items' rows and back up nothing.
ResultCallback FinishItemChange(const ResultCallback& callback, const ItemIdInfoType& item);
ResultCallback FinishItemsChange(const ResultCallback& callback,
                                 const std::vector<ItemIdInfoType>& items);
// Tells the note or list, backs up nothing.
ResultCallback FinishNoteExChange(const ResultCallback& callback, const NoteIdInfoExType& note);

// The signed-in user as doer or creator; all empty for the guest account.
struct CurrentUserIdentity {
  std::u16string user_id;
  std::u16string user_name;
  std::u16string nickname;
};
CurrentUserIdentity GetCurrentUserIdentity();

}  // namespace zettrapad
