// The team normal and remind notes: download pages, reads, creation, the
// setters of accepted changes and of window state, and the manual order; and
// the save of a team to-do download page. Team notes have no local id and no
// operation-log row: they change after the service accepted a change.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

std::u16string ReadFailed(const NoteKindFacts& kind) {
  return TableMessage(kind.name, kReadFailedTail);
}
std::u16string ListReadFailed(const NoteKindFacts& kind) {
  return TableMessage(kind.name, u"：获取数据失败，错误码为{0}");
}

// The three lists of a download page, in order: inserts, updates, deletes
// (each delete followed by |after_delete|, e.g. the note's items).
template <class R, class AfterDelete>
bool SavePage(DataDB& db, const std::vector<R>& inserts, const std::vector<R>& updates,
              const std::vector<R>& deletes, bool (DataDB::*insert)(const R&),
              bool (DataDB::*update)(const R&), bool (DataDB::*remove)(const R&),
              AfterDelete after_delete) {
  return WriteAllOrNothing(db, [&] {
    for (const R& note : inserts) {
      if (!(db.*insert)(note)) return false;
    }
    for (const R& note : updates) {
      if (!(db.*update)(note)) return false;
    }
    for (const R& note : deletes) {
      if (!(db.*remove)(note) || !after_delete(note)) return false;
    }
    return true;
  });
}

template <class R>
bool GetNote(DataDB& db, const NoteKindFacts& kind, void (*reader)(const ndb::SQLiteStatement&, R&),
             const std::u16string& remote_note_id, R* note, bool include_deleted) {
  const std::string sql = std::string("SELECT * FROM ") + kind.table + " WHERE remote_note_id=?" +
                          (include_deleted ? "" : " AND delete_at=0");
  return db.ReadRow(sql, {remote_note_id},
                    [&](const ndb::SQLiteStatement& row) { reader(row, *note); },
                    {ReadFailed(kind), {remote_note_id}});
}

template <class R>
bool GetNotesShown(DataDB& db, const NoteKindFacts& kind,
                   void (*reader)(const ndb::SQLiteStatement&, R&), bool single_show,
                   std::vector<R>* notes) {
  const AppConstants& c = *gAppConstants;
  return db.ReadRows(std::string("SELECT * FROM ") + kind.table +
                         " WHERE single_show=? AND visibility=? AND delete_at=0",
                     {single_show ? c.setting_on : c.setting_off, c.setting_on},
                     AppendEachRow(notes, reader), {ListReadFailed(kind)});
}

template <class R>
bool GetNotesOfFolder(DataDB& db, const NoteKindFacts& kind,
                      void (*reader)(const ndb::SQLiteStatement&, R&),
                      const std::u16string& team_id, const std::u16string& remote_folder_id,
                      std::vector<R>* notes) {
  return db.ReadRows(std::string("SELECT * FROM ") + kind.table +
                         " WHERE team_id=? AND remote_folder_id=? AND delete_at=0",
                     {team_id, remote_folder_id}, AppendEachRow(notes, reader),
                     {ListReadFailed(kind), {team_id}});
}

// A setter of |columns| ("theme=?, update_at=?"): |values| then the note's id.
bool SetColumns(DataDB& db, const NoteKindFacts& kind, const std::string& columns,
                std::vector<DataDB::SqlValue> values, const std::u16string& remote_note_id) {
  values.emplace_back(remote_note_id);
  return db.RunWrite(
      std::string("UPDATE ") + kind.table + " SET " + columns + " WHERE remote_note_id=?", values,
      {TableMessage(kind.name, kUpdateFailedTail), {remote_note_id}});
}

bool SetTheme(DataDB& db, const NoteKindFacts& kind, const TeamNoteThemeChange& c) {
  const TeamNoteTheme& v = c.new_value;
  return SetColumns(
      db, kind, "theme=?, custom_theme=?, custom_bg_color=?, custom_style=?, update_at=?",
      {v.theme, v.custom_theme, v.custom_bg_color, v.custom_style, c.update_at}, c.remote_note_id);
}
bool SetTitle(DataDB& db, const NoteKindFacts& kind, const TeamNoteTitleChange& c) {
  return SetColumns(db, kind, "title=?, update_at=?", {c.new_value, c.update_at}, c.remote_note_id);
}
bool SetVisibility(DataDB& db, const NoteKindFacts& kind, const TeamNoteVisibilityChange& c) {
  return SetColumns(db, kind, "visibility=?, update_at=?", {c.new_value, c.update_at},
                    c.remote_note_id);
}
bool SetTopAt(DataDB& db, const NoteKindFacts& kind, const TeamNoteTopChange& c) {
  return SetColumns(db, kind, "top_at=?, update_at=?", {c.new_value, c.update_at},
                    c.remote_note_id);
}
bool Move(DataDB& db, const NoteKindFacts& kind, const TeamNoteMoveChange& c) {
  return SetColumns(db, kind, "remote_folder_id=?, fold_at=?, update_at=?",
                    {c.new_value.remote_folder_id, c.new_value.fold_at, c.update_at},
                    c.remote_note_id);
}
bool SetFlag(DataDB& db, const NoteKindFacts& kind, const char* column,
             const TeamNoteFlagChange& c) {
  return SetColumns(db, kind, std::string(column) + "=?", {c.new_value}, c.remote_note_id);
}
bool SetPosition(DataDB& db, const NoteKindFacts& kind, const TeamNotePositionChange& c) {
  const TeamNotePosition& v = c.new_value;
  return SetColumns(db, kind, "pos_left=?, pos_top=?, pos_width=?, pos_height=?",
                    {v.pos_left, v.pos_top, v.pos_width, v.pos_height}, c.remote_note_id);
}

}  // namespace

bool DataDB::SaveTeamNormalNotesFromServer(const std::vector<TeamNormalNoteRecord>& inserts,
                                           const std::vector<TeamNormalNoteRecord>& updates,
                                           const std::vector<TeamNormalNoteRecord>& deletes) {
  return SavePage(*this, inserts, updates, deletes, &DataDB::InsertTeamNormalNote,
                  &DataDB::UpdateTeamNormalNote, &DataDB::DeleteTeamNormalNote,
                  [](const TeamNormalNoteRecord&) { return true; });
}

bool DataDB::SaveTeamRemindNotesFromServer(const std::vector<TeamRemindNoteRecord>& inserts,
                                           const std::vector<TeamRemindNoteRecord>& updates,
                                           const std::vector<TeamRemindNoteRecord>& deletes) {
  // Items left behind by a deleted note would go on reminding.
  return SavePage(*this, inserts, updates, deletes, &DataDB::InsertTeamRemindNote,
                  &DataDB::UpdateTeamRemindNote, &DataDB::DeleteTeamRemindNote,
                  [this](const TeamRemindNoteRecord& note) {
                    return DeleteTeamRemindItemsOfNote(note.remote_note_id);
                  });
}

bool DataDB::SaveTeamTodoNotesFromServer(const std::vector<TeamTodoNoteRecord>& inserts,
                                         const std::vector<TeamTodoNoteRecord>& updates,
                                         const std::vector<TeamTodoNoteRecord>& deletes) {
  return SavePage(*this, inserts, updates, deletes, &DataDB::InsertTeamTodoNote,
                  &DataDB::UpdateTeamTodoNote, &DataDB::DeleteTeamTodoNote,
                  [this](const TeamTodoNoteRecord& note) {
                    return DeleteTeamTodoItemsOfNote(note.team_id, note.remote_note_id);
                  });
}

bool DataDB::GetTeamNormalNote(const std::u16string& remote_note_id, TeamNormalNoteRecord* note,
                               bool include_deleted) {
  return GetNote(*this, kTeamNormalNoteKind, &ReadTeamNormalNoteRow, remote_note_id, note,
                 include_deleted);
}
bool DataDB::GetTeamRemindNote(const std::u16string& remote_note_id, TeamRemindNoteRecord* note,
                               bool include_deleted) {
  return GetNote(*this, kTeamRemindNoteKind, &ReadTeamTodoNoteRow, remote_note_id, note,
                 include_deleted);
}

bool DataDB::GetTeamNormalNotesShown(bool single_show, std::vector<TeamNormalNoteRecord>* notes) {
  return GetNotesShown(*this, kTeamNormalNoteKind, &ReadTeamNormalNoteRow, single_show, notes);
}
bool DataDB::GetTeamRemindNotesShown(bool single_show, std::vector<TeamRemindNoteRecord>* notes) {
  return GetNotesShown(*this, kTeamRemindNoteKind, &ReadTeamTodoNoteRow, single_show, notes);
}

bool DataDB::GetTeamNormalNotesOfFolder(const std::u16string& team_id,
                                        const std::u16string& remote_folder_id,
                                        std::vector<TeamNormalNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kTeamNormalNoteKind, &ReadTeamNormalNoteRow, team_id,
                          remote_folder_id, notes);
}
bool DataDB::GetTeamRemindNotesOfFolder(const std::u16string& team_id,
                                        const std::u16string& remote_folder_id,
                                        std::vector<TeamRemindNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kTeamRemindNoteKind, &ReadTeamTodoNoteRow, team_id,
                          remote_folder_id, notes);
}

bool DataDB::AddTeamNormalNote(const TeamNormalNoteRecord& note) {
  return WriteAllOrNothing(*this, [&] { return InsertTeamNormalNote(note); });
}

bool DataDB::AddTeamRemindNote(const TeamRemindNoteRecord& note,
                               const std::vector<TeamRemindItemRecord>& items) {
  return WriteAllOrNothing(*this, [&] {
    if (!InsertTeamRemindNote(note)) return false;
    for (const TeamRemindItemRecord& item : items) {
      if (!InsertTeamRemindItem(item)) return false;
    }
    return true;
  });
}

bool DataDB::SetTeamNormalNoteTheme(const TeamNoteThemeChange& change) {
  return SetTheme(*this, kTeamNormalNoteKind, change);
}
bool DataDB::SetTeamNormalNoteTitle(const TeamNoteTitleChange& change) {
  return SetTitle(*this, kTeamNormalNoteKind, change);
}
bool DataDB::SetTeamNormalNoteVisibility(const TeamNoteVisibilityChange& change) {
  return SetVisibility(*this, kTeamNormalNoteKind, change);
}
bool DataDB::SetTeamNormalNoteTopAt(const TeamNoteTopChange& change) {
  return SetTopAt(*this, kTeamNormalNoteKind, change);
}
bool DataDB::MoveTeamNormalNote(const TeamNoteMoveChange& change) {
  return Move(*this, kTeamNormalNoteKind, change);
}
bool DataDB::SetTeamNormalNoteSingleShow(const TeamNoteFlagChange& change) {
  return SetFlag(*this, kTeamNormalNoteKind, "single_show", change);
}
bool DataDB::SetTeamNormalNotePosition(const TeamNotePositionChange& change) {
  return SetPosition(*this, kTeamNormalNoteKind, change);
}
bool DataDB::SetTeamNormalNoteEdgeHide(const TeamNoteFlagChange& change) {
  return SetFlag(*this, kTeamNormalNoteKind, "edge_hide", change);
}
bool DataDB::SetTeamNormalNoteFixed(const TeamNoteFlagChange& change) {
  return SetFlag(*this, kTeamNormalNoteKind, "fixed", change);
}

bool DataDB::SetTeamRemindNoteTheme(const TeamNoteThemeChange& change) {
  return SetTheme(*this, kTeamRemindNoteKind, change);
}
bool DataDB::SetTeamRemindNoteTitle(const TeamNoteTitleChange& change) {
  return SetTitle(*this, kTeamRemindNoteKind, change);
}
bool DataDB::SetTeamRemindNoteVisibility(const TeamNoteVisibilityChange& change) {
  return SetVisibility(*this, kTeamRemindNoteKind, change);
}
bool DataDB::SetTeamRemindNoteTopAt(const TeamNoteTopChange& change) {
  return SetTopAt(*this, kTeamRemindNoteKind, change);
}
bool DataDB::MoveTeamRemindNote(const TeamNoteMoveChange& change) {
  return Move(*this, kTeamRemindNoteKind, change);
}
bool DataDB::SetTeamRemindNoteSingleShow(const TeamNoteFlagChange& change) {
  return SetFlag(*this, kTeamRemindNoteKind, "single_show", change);
}
bool DataDB::SetTeamRemindNotePosition(const TeamNotePositionChange& change) {
  return SetPosition(*this, kTeamRemindNoteKind, change);
}
bool DataDB::SetTeamRemindNoteEdgeHide(const TeamNoteFlagChange& change) {
  return SetFlag(*this, kTeamRemindNoteKind, "edge_hide", change);
}
bool DataDB::SetTeamRemindNoteFixed(const TeamNoteFlagChange& change) {
  return SetFlag(*this, kTeamRemindNoteKind, "fixed", change);
}

bool DataDB::PlaceTeamNormalNoteInLocalSort(const TeamNotePlacement& placement) {
  return PlaceTeamNoteInLocalSort(kTeamNormalNoteKind, placement);
}
bool DataDB::PlaceTeamRemindNoteInLocalSort(const TeamNotePlacement& placement) {
  return PlaceTeamNoteInLocalSort(kTeamRemindNoteKind, placement);
}

}  // namespace zettrapad
