// Notes of any kind read by their id: the kind is found from the id's kind
// key and that kind's reader fills one unified record. Also the folder and
// collection of a note, its look, the lists and counts over all kinds, and
// the theme of the next new note. Synchronous; UI thread. A read that fails
// (missing or deleted note, unknown kind, database error) answers false and
// leaves its output as it was; a list fails as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"

namespace zettrapad {

bool GetUserNoteData(const std::u16string& kind_key, const std::u16string& local_note_id,
                     NoteDataRecordFull* out);
bool GetTeamNoteData(const std::u16string& kind_key, const std::u16string& remote_note_id,
                     TeamNoteDataRecord* out);
// A team id is found by its remote id, a personal one by its local id.
bool GetNoteData(const NoteIdInfoType& note, NoteDataRecord* out);
bool GetNoteTitle(const NoteIdInfoType& note, std::u16string* title);
// The titles of |notes| in their order, "" for a note that is gone; read a
// table at a time. False when a read fails.
bool GetNoteTitles(const std::vector<NoteIdInfoType>& notes, std::vector<std::u16string>* titles);
bool GetNotePosition(const NoteIdInfoType& note, NotePosition* position);
bool GetUserNotePrivacy(const std::u16string& kind_key, const std::u16string& local_note_id,
                        std::u16string* privacy);
bool GetTeamNoteTeamId(const std::u16string& kind_key, const std::u16string& remote_note_id,
                       std::u16string* team_id);
bool FindUserNoteLocalIdByRemoteId(const std::u16string& kind_key,
                                   const std::u16string& remote_note_id,
                                   std::u16string* local_note_id);
bool GetNoteViewData(const NoteIdInfoType& note, NoteViewRecord* out);
bool GetNoteDataAndFolder(const NoteIdInfoType& note, NoteDataRecord* out,
                          FolderIdInfoType* folder);
bool GetNoteFolderId(const NoteIdInfoType& note, FolderIdInfoType* folder);
bool GetNoteAppearance(const NoteIdInfoType& note, NoteAppearanceInfo* look);

// The look of a virtual to-do list, from the personal or the team's settings.
bool GetVirtualNoteAppearance(const VirtualNoteIdInfoType& list, NoteAppearanceInfo* look);
bool GetNoteIdInfoExAppearance(const NoteIdInfoExType& note, NoteAppearanceInfo* look);
// A none reference: the default look ("off", 0xFF000000, "white", "theme2").
bool GetNoteRefWindowInfo(const NoteRefInfoType& ref, NoteAppearanceInfo* look);
// The look with the shared transparency; false when either cannot be read.
bool GetNoteRefWindowState(const NoteRefInfoType& ref, NoteWindowState* out);
bool GetNoteIdInfoExWindowState(const NoteIdInfoExType& note, NoteWindowState* out);
// The same transparency and the same colours: the custom ones when both use
// them, the themes when neither does.
bool IsSameNoteWindowState(const NoteWindowState& a, const NoteWindowState& b);

// Labels: "<team name or 个人>-<folder name>-<title>" for a note,
// "<team name or 个人>-<list name>" for a to-do list; false when a part is missing.
bool GetFolderLabel(const FolderIdInfoType& folder, std::u16string* label);
bool GetNoteLabel(const NoteIdInfoType& note, std::u16string* label);
bool GetVirtualTodoListNameIfTodo(const VirtualNoteIdInfoType& list, bool with_owner,
                                  std::u16string* name);
bool GetVirtualListLabel(const VirtualNoteIdInfoType& list, std::u16string* label);
bool GetNoteIdInfoExLabel(const NoteIdInfoExType& note, std::u16string* label);

// Whether a folder still exists (a root while its space does).
bool IsFolderAvailable(const FolderIdInfoType& folder);
// True when the collection's team and folder still exist; otherwise it
// becomes its team's collection or all personal notes and the answer is false.
bool NormalizeCollectionId(CollectionIdInfoType* collection);
// A note still shown where it was: its collection and folder exist and the
// note can be read.
bool IsNoteAvailable(const NoteIdInfoType& note);
bool IsVirtualNoteAvailable(const VirtualNoteIdInfoType& list);
bool IsNoteIdInfoExAvailable(const NoteIdInfoExType& note);

// The team's collection for a team note or list, else all personal notes.
// Reads nothing; always true.
bool GetNoteTopCollectionId(const NoteIdInfoExType& note, CollectionIdInfoType* out);
bool GetNoteIdTopCollectionId(const NoteIdInfoType& note, CollectionIdInfoType* out);
// A real note: the collection of its folder, else of its team or all personal
// notes; false when the note cannot be read.
bool GetNoteCollectionId(const NoteIdInfoExType& note, CollectionIdInfoType* out);
bool GetNoteIdCollectionId(const NoteIdInfoType& note, CollectionIdInfoType* out);

// Lists over the kinds (normal, to-do, remind, time-axis), ordered by fold_at
// then create_at, the note id deciding ties.
bool CollectNotesOfFolder(const FolderIdInfoType& folder, std::vector<NoteViewRecord>* out);
bool CollectNotesOfFolderOfKind(const FolderIdInfoType& folder, const std::u16string& kind_key,
                                std::vector<NoteViewRecord>* out);
bool CollectPrivateNotes(std::vector<NoteViewRecord>* out);
bool CollectPrivateNotesOfKind(const std::u16string& kind_key, std::vector<NoteViewRecord>* out);
// Whether a to-do, remind or time-axis note is private (normal notes are not
// looked at).
bool HasPrivateItemNotes(bool* has);
// The notes of the folder and of every folder below it, folder by folder.
bool CollectNoteIdsOfFolderTree(const FolderIdInfoType& folder, std::vector<NoteIdInfoType>* out);
// Notes shown in windows of their own; team notes only when asked.
bool CollectShownAloneNoteIds(bool include_team, std::vector<NoteIdInfoType>* out);
// Notes the combined windows show, for a type key ("all", "normal", "todo",
// "remind", "timeaxis"); 0 for any other key.
int64_t CountCombinedWindowNotesOfType(const std::u16string& type_key, bool include_team);
int64_t CountAllNotes(bool include_team);
// As CountAllNotes() != 0, without counting (a start asks it of thousands).
bool AnyNoteExists(bool include_team);

// The theme of a new note of the kind: the kind's rotation index (0 when its
// row cannot be read) names one of the 16 built-in themes; the index moves on.
std::u16string TakeNextNoteTheme(const std::u16string& kind_key);
// "theme1" ... "theme16".
const std::vector<std::u16string>& GetBuiltinThemeNames();

// Type keys and kind keys.
bool MapTypeKeyToKindKey(const std::u16string& type_key, std::u16string* kind_key);
// The type key of a kind; "normal" for anything else.
std::u16string GetNoteKindTypeKey(const std::u16string& kind_key);

}  // namespace zettrapad
