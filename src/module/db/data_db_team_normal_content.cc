// The content of a team normal note: the content the service accepted, a
// local edit kept beside the service's version, the way back to that version,
// and the scroll position of the content view. No operation-log row.
#include <string>

#include "src/module/db/data_db.h"
#include "src/module/db/table_columns.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

namespace {

std::u16string UpdateFailed() { return TableMessage(kTeamNormalNoteKind.name, kUpdateFailedTail); }

}  // namespace

bool DataDB::SetTeamNormalNoteContent(const TeamNormalNoteContentChange& change) {
  const TeamNoteContent& v = change.new_value;
  // An accepted content discards any kept version.
  return RunWrite(
      "UPDATE team_normal_notes SET body=?, local_at=?, original_content=?, "
      "original_content_save_at=?, text=?, update_at=? WHERE remote_note_id=?",
      {v.content, v.local_at, std::u16string(), int64_t{0}, PlainTextOfContent(v.content),
       change.update_at, change.remote_note_id},
      {UpdateFailed(), {change.remote_note_id}});
}

bool DataDB::SaveTeamNormalNoteOriginalContent(const TeamNormalNoteOriginalContentChange& change) {
  const TeamNoteKeptContent& v = change.new_value;
  return RunWrite(
      "UPDATE team_normal_notes SET body=?, original_content=?, original_content_save_at=? "
      "WHERE remote_note_id=?",
      {v.body, v.original_content, v.original_content_save_at, change.remote_note_id},
      {TableMessage(kTeamNormalNoteKind.name, kEntryUpdateFailedTail), {change.remote_note_id}});
}

bool DataDB::RestoreTeamNormalNoteOriginalContent(const TeamNormalNoteRestoreInfo& info) {
  // Without a kept version there is nothing to go back to: the body stays.
  return RunWrite(
      "UPDATE team_normal_notes SET body=original_content, original_content=?, "
      "original_content_save_at=? WHERE remote_note_id=? AND original_content<>''",
      {std::u16string(), int64_t{0}, info.remote_note_id}, {UpdateFailed(), {info.remote_note_id}});
}

bool DataDB::SetTeamNormalNoteVscrollPos(const std::u16string& remote_note_id,
                                         int64_t vscroll_pos) {
  return RunWrite("UPDATE team_normal_notes SET vscroll_pos=? WHERE remote_note_id=?",
                  {vscroll_pos, remote_note_id}, {UpdateFailed(), {remote_note_id}}, false);
}

}  // namespace zettrapad
