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

bool GetNormalNoteFullData(const NoteIdInfoType& note, NoteDataRecordEx* out) {
  NormalNoteViewRecord view;
  if (!GetNormalNoteViewData(note, &view)) return false;
  static_cast<NoteDataRecord&>(*out) = std::move(static_cast<NoteDataRecord&>(view));
  static_cast<NormalNoteContentData&>(*out) = std::move(static_cast<NormalNoteContentData&>(view));
  return true;
}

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
  note_kind::FillToPrivateFields(note, record, &content);
  content.content = record.content;
  content.local_at = record.local_at;
  content.original_content = record.original_content;
  content.original_content_save_at = record.original_content_save_at;
  content.vscroll_pos = record.vscroll_pos;
  Kind::TeamManager().ToPrivate({callback}, content);
}

bool SetNormalNoteVscrollPos(const NoteIdInfoType& note, int64_t vscroll_pos) {
  NoteDataRecordEx record;
  if (!GetNormalNoteFullData(note, &record)) return false;
  return note_kind::WriteInScope([&](DataDB& db) {
    return note.is_team ? db.SetTeamNormalNoteVscrollPos(note.remote_note_id, vscroll_pos)
                        : db.SetUserNormalNoteVscrollPos(note.local_note_id, vscroll_pos);
  });
}

const NoteKindEntry& NormalNoteKindEntry() {
  static const NoteKindEntry entry =
      note_kind::MakeNoteKindEntry<Kind>({&MoveTeamNormalNoteToPrivate});
  return entry;
}

}  // namespace zettrapad
