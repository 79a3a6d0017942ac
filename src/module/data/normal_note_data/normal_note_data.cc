/*
 * Binds the kind-generic note templates to NormalNoteKind and gives the results plain function
 * names. Reads of rows and views go straight to the note_kind templates, while counts, ids of
 * notes shown alone and sort keys go through the kind's shared entry object. GetNormalNoteFullData
 * joins a view's common fields with its content, and both the move to private and the scroll write
 * read through it before they change something. The move reports through a callback, the scroll
 * write through its return value.
 */
#include "src/module/data/normal_note_data/normal_note_data.h"

#include "src/module/data/note_data/note_kind_entry.h"

namespace zettrapad {

using Kind = NormalNoteKind;

bool GetUserNormalNoteData(const std::u16string& local_note_id, UserNormalNoteDataRecord* out) {
  return note_kind::GetUserData<Kind>(local_note_id, out);
}

bool GetTeamNormalNoteData(const std::u16string& remote_note_id, TeamNormalNoteDataRecord* out) {
  return note_kind::GetTeamData<Kind>(remote_note_id, out);
}

bool GetNormalNoteViewData(const NoteIdInfoType& note, NormalNoteViewRecord* out) {
  return note_kind::GetView<Kind>(note, out);
}

bool ListUserNormalNotesOfFolder(const std::u16string& local_folder_id,
                                 std::vector<UserNormalNoteDataRecord>* out) {
  // The query is a lambda with an open row type, so ListUserData picks the type and one helper can
  // run whichever database read is named here.
  return note_kind::ListUserData<Kind>(
      [&](DataDB& db, auto* rows) { return db.GetUserNormalNotesOfFolder(local_folder_id, rows); },
      out);
}

bool ListPrivateUserNormalNotes(std::vector<UserNormalNoteDataRecord>* out) {
  return note_kind::ListUserData<Kind>(
      [](DataDB& db, auto* rows) { return db.GetUserNormalNotesByPrivacy(rows); }, out);
}

bool ListUserNormalNotesShownAlone(std::vector<UserNormalNoteDataRecord>* out) {
  return note_kind::ListUserData<Kind>(
      [](DataDB& db, auto* rows) { return db.GetUserNormalNotesShown(true, rows); }, out);
}

bool ListNormalNotesOfFolder(const FolderIdInfoType& folder,
                             std::vector<NormalNoteViewRecord>* out) {
  return note_kind::ListOfFolder<Kind>(folder, out);
}

bool ListPrivateNormalNotes(std::vector<NormalNoteViewRecord>* out) {
  return note_kind::ListPrivate<Kind>(out);
}

bool ListNormalNotesShownAlone(bool include_team, std::vector<NormalNoteViewRecord>* out) {
  return note_kind::ListShown<Kind>(true, include_team, out);
}

bool GetNormalNotesShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out) {
  return NormalNoteKindEntry().shown_alone_ids(include_team, out);
}

int64_t CountNormalNotesInCombinedWindow(bool include_team) {
  return NormalNoteKindEntry().count_in_combined_window(include_team);
}

int64_t CountNormalNotes(bool include_team) { return NormalNoteKindEntry().count(include_team); }

bool GetNormalNoteMinLocalSort(const std::u16string& team_id, int64_t* out) {
  return NormalNoteKindEntry().min_local_sort(team_id, out, nullptr);
}

// The view is read into a local first, so a failed read leaves |out| as it was. Only the two base
// parts are then assigned; a member of |out| outside them keeps the value the caller had in it.
bool GetNormalNoteFullData(const NoteIdInfoType& note, NoteDataRecordEx* out) {
  NormalNoteViewRecord view;
  if (!GetNormalNoteViewData(note, &view)) return false;
  static_cast<NoteDataRecord&>(*out) = std::move(static_cast<NoteDataRecord&>(view));
  static_cast<NormalNoteContentData&>(*out) = std::move(static_cast<NormalNoteContentData&>(view));
  return true;
}

// A refusal is posted with an empty note id and ends the call before the manager is reached, so
// the callback hears one outcome from here or is left to the manager.
void MoveTeamNormalNoteToPrivate(const NoteIdInfoType& note, const NoteResultCallback& callback) {
  if (!note.is_team) {
    PostNoteResultToUi(false, kMsgInternalError, NoteIdInfoType{}, callback);
    return;
  }
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(note, &record)) {
    PostNoteResultToUi(false, kMsgNoteReadFailed, NoteIdInfoType{}, callback);
    return;
  }
  TeamNormalNoteModifyToPrivateContent content;
  // The helper fills the fields shared by the note kinds. The five below belong to a normal note's
  // content and are copied by hand; without original_content and its time the request would carry
  // no text to fall back to.
  note_kind::FillToPrivateFields(note, record, &content);
  content.content = record.content;
  content.local_at = record.local_at;
  content.original_content = record.original_content;
  content.original_content_save_at = record.original_content_save_at;
  content.vscroll_pos = record.vscroll_pos;
  Kind::TeamManager().ToPrivate({callback}, content);
}

bool SetNormalNoteVscrollPos(const NoteIdInfoType& note, int64_t vscroll_pos) {
  // The record serves as a check that the note can be read; none of its fields is used. A team
  // note is then written by its remote id, a personal one by its local id.
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(note, &record)) return false;
  return note_kind::WriteInScope([&](DataDB& db) {
    return note.is_team ? db.SetTeamNormalNoteVscrollPos(note.remote_note_id, vscroll_pos)
                        : db.SetUserNormalNoteVscrollPos(note.local_note_id, vscroll_pos);
  });
}

// The entry is built at the first call and lives until the program ends, so the reference can be
// kept. Building it inside the function also makes it independent of the order in which globals
// are set up.
const NoteKindEntry& NormalNoteKindEntry() {
  static const NoteKindEntry entry =
      note_kind::MakeNoteKindEntry<Kind>({&MoveTeamNormalNoteToPrivate});
  return entry;
}

}  // namespace zettrapad
