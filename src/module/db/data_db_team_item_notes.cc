// The team to-do and team time-axis note tables: reads, the note added with
// its items, the download save of time-axis notes, the setters and the place
// in the team's manual order. The two tables differ only in the time-axis
// note's item-order switch, so every method is one template over the kind.
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/team_item_tables.h"

namespace zettrapad {

namespace {

// Ties a note kind to the function that reads its rows. R fixes the record type, so passing a
// table to a template below settles both the SQL table name and the reader, and a mismatched
// record type does not compile.
template <class R>
struct NoteTable {
  // Held by reference, so the facts must outlive this object.
  const NoteKindFacts& kind;
  void (*reader)(const ndb::SQLiteStatement&, R&);

  // Puts the table name between two fixed pieces, which must bring their own spaces: "UPDATE " and
  // " SET title=?" around the name. Only the table name is joined in as text; the values go
  // through "?" parameters.
  std::string Sql(const char* head, const char* tail) const {
    return std::string(head) + kind.table + tail;
  }
  std::u16string UpdateFailed() const { return TableMessage(kind.name, kUpdateFailedTail); }
  std::u16string ReadFailed() const { return TableMessage(kind.name, kReadFailedTail); }
};

// The two tables that the public methods below hand to the templates; a column or query change in
// a template therefore reaches both kinds.
const NoteTable<TeamTodoNoteRecord> kTodoNotes{kTeamTodoNoteKind, &ReadTeamTodoNoteRow};
const NoteTable<TeamTimeAxisNoteRecord> kTimeAxisNotes{kTeamTimeAxisNoteKind,
                                                       &ReadTeamTimeAxisNoteRow};

// Finds a note by its remote id. Without |include_deleted| a row whose delete_at is not 0 is
// treated as absent.
template <class R>
bool GetNote(DataDB& db, const NoteTable<R>& t, const std::u16string& id, R* note,
             bool include_deleted) {
  const char* tail =
      include_deleted ? " WHERE remote_note_id=?" : " WHERE remote_note_id=? AND delete_at=0";
  return ReadTeamRow(db, t.Sql("SELECT * FROM ", tail), id, t.reader, note, t.ReadFailed());
}

// |shown| selects on single_show only. Visibility must be on in both cases, so hidden notes appear
// in neither list, and shown=false does not mean "all the others".
template <class R>
bool GetNotesShown(DataDB& db, const NoteTable<R>& t, bool shown, std::vector<R>* notes) {
  // The constants are dereferenced unchecked, so they must be set up before the first call.
  const AppConstants& c = *gAppConstants;
  return ReadTeamList(
      db, t.Sql("SELECT * FROM ", " WHERE single_show=? AND visibility=? AND delete_at=0"),
      {shown ? c.setting_on : c.setting_off, c.setting_on}, t.reader, notes, t.ReadFailed(), u"");
}

// Matches on team and folder together and leaves out deleted notes.
template <class R>
bool GetNotesOfFolder(DataDB& db, const NoteTable<R>& t, const std::u16string& team_id,
                      const std::u16string& folder_id, std::vector<R>* notes) {
  return ReadTeamList(
      db, t.Sql("SELECT * FROM ", " WHERE team_id=? AND remote_folder_id=? AND delete_at=0"),
      {team_id, folder_id}, t.reader, notes, t.ReadFailed(), folder_id);
}

// "UPDATE <table> SET |sets| WHERE remote_note_id=?" with |values| then the id.
template <class R>
bool SetNote(DataDB& db, const NoteTable<R>& t, const char* sets,
             std::vector<DataDB::SqlValue> values, const std::u16string& id) {
  // Parameters are bound by position and the id's "?" stands last, so the id is added last. With
  // "title=?, update_at=?" the title is 1, update_at 2 and the id 3. |values| needs one entry per
  // "?" in |sets|, in the same order. It is taken by value, so the caller's list does not change.
  values.push_back(id);
  // The c_str() belongs to a temporary that lives until the end of this statement; Sql has copied
  // the text into its own string by then.
  return SetTeamColumns(
      db, t.Sql("UPDATE ", (std::string(" SET ") + sets + " WHERE remote_note_id=?").c_str()),
      values, t.UpdateFailed(), id);
}

// The four theme columns are written together with update_at in one UPDATE, so a note cannot end
// up with half of a new theme.
template <class R>
bool SetTheme(DataDB& db, const NoteTable<R>& t, const TeamNoteThemeChange& c) {
  const TeamNoteTheme& v = c.new_value;
  return SetNote(db, t, "theme=?, custom_theme=?, custom_bg_color=?, custom_style=?, update_at=?",
                 {v.theme, v.custom_theme, v.custom_bg_color, v.custom_style, c.update_at},
                 c.remote_note_id);
}

// Writes the window rectangle without update_at: moving or resizing a note leaves its update time
// alone.
template <class R>
bool SetPosition(DataDB& db, const NoteTable<R>& t, const TeamNotePositionChange& c) {
  const TeamNotePosition& v = c.new_value;
  return SetNote(db, t, "pos_left=?, pos_top=?, pos_width=?, pos_height=?",
                 {v.pos_left, v.pos_top, v.pos_width, v.pos_height}, c.remote_note_id);
}

// The folder, fold_at and update_at change in one statement. The team's manual order is not
// touched here; the PlaceTeam... methods below handle that.
template <class R>
bool Move(DataDB& db, const NoteTable<R>& t, const TeamNoteMoveChange& c) {
  return SetNote(db, t, "remote_folder_id=?, fold_at=?, update_at=?",
                 {c.new_value.remote_folder_id, c.new_value.fold_at, c.update_at},
                 c.remote_note_id);
}

}  // namespace

// Like the other reads below, this only picks the table; the query and the error text come from
// the template.
bool DataDB::GetTeamTodoNote(const std::u16string& remote_note_id, TeamTodoNoteRecord* note,
                             bool include_deleted) {
  return GetNote(*this, kTodoNotes, remote_note_id, note, include_deleted);
}
bool DataDB::GetTeamTimeAxisNote(const std::u16string& remote_note_id, TeamTimeAxisNoteRecord* note,
                                 bool include_deleted) {
  return GetNote(*this, kTimeAxisNotes, remote_note_id, note, include_deleted);
}
// Returns notes of all teams, since the filter has no team id.
bool DataDB::GetTeamTodoNotesShown(bool shown, std::vector<TeamTodoNoteRecord>* notes) {
  return GetNotesShown(*this, kTodoNotes, shown, notes);
}
bool DataDB::GetTeamTimeAxisNotesShown(bool shown, std::vector<TeamTimeAxisNoteRecord>* notes) {
  return GetNotesShown(*this, kTimeAxisNotes, shown, notes);
}
bool DataDB::GetTeamTodoNotesOfFolder(const std::u16string& team_id,
                                      const std::u16string& remote_folder_id,
                                      std::vector<TeamTodoNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kTodoNotes, team_id, remote_folder_id, notes);
}
bool DataDB::GetTeamTimeAxisNotesOfFolder(const std::u16string& team_id,
                                          const std::u16string& remote_folder_id,
                                          std::vector<TeamTimeAxisNoteRecord>* notes) {
  return GetNotesOfFolder(*this, kTimeAxisNotes, team_id, remote_folder_id, notes);
}

// The note is inserted first and the items follow only if that worked. Both share one
// WriteAllOrNothing, so a failed item does not leave a note with part of its list.
bool DataDB::AddTeamTodoNote(const TeamTodoNoteRecord& note,
                             const std::vector<TeamTodoItemRecord>& items) {
  return WriteAllOrNothing(*this, [&] {
    return InsertTeamTodoNote(note) &&
           EachRow(items, [this](const TeamTodoItemRecord& i) { return InsertTeamTodoItem(i); });
  });
}
// Follows the same order as AddTeamTodoNote: note, then items.
bool DataDB::AddTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note,
                                 const std::vector<TeamTimeAxisItemRecord>& items) {
  return WriteAllOrNothing(*this, [&] {
    return InsertTeamTimeAxisNote(note) && EachRow(items, [this](const TeamTimeAxisItemRecord& i) {
             return InsertTeamTimeAxisItem(i);
           });
  });
}

// Applies the three lists in one WriteAllOrNothing: inserts, then updates, then deletes, stopping
// at the first failure. The inserts and updates write note rows only; items are touched only for
// the deleted notes.
bool DataDB::SaveTeamTimeAxisNotesFromServer(const std::vector<TeamTimeAxisNoteRecord>& inserts,
                                             const std::vector<TeamTimeAxisNoteRecord>& updates,
                                             const std::vector<TeamTimeAxisNoteRecord>& deletes) {
  return WriteAllOrNothing(*this, [&] {
    // A removed note's items go with it: left behind they would keep reminding.
    return EachRow(inserts, [this](const auto& n) { return InsertTeamTimeAxisNote(n); }) &&
           EachRow(updates, [this](const auto& n) { return UpdateTeamTimeAxisNote(n); }) &&
           EachRow(deletes, [this](const auto& n) {
             // The item delete receives the whole note record rather than a bare id, and runs only
             // after the note's own delete has succeeded.
             return DeleteTeamTimeAxisNote(n) && DeleteTeamTimeAxisItemsOfNote(n);
           });
  });
}

bool DataDB::SetTeamTodoNoteTheme(const TeamNoteThemeChange& c) {
  return SetTheme(*this, kTodoNotes, c);
}
// Title, visibility and top_at are each written with the update_at from the change, in the same
// statement, so the value and its time cannot drift apart.
bool DataDB::SetTeamTodoNoteTitle(const TeamNoteTitleChange& c) {
  return SetNote(*this, kTodoNotes, "title=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
bool DataDB::SetTeamTodoNoteVisibility(const TeamNoteVisibilityChange& c) {
  return SetNote(*this, kTodoNotes, "visibility=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
bool DataDB::SetTeamTodoNoteTopAt(const TeamNoteTopChange& c) {
  return SetNote(*this, kTodoNotes, "top_at=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
// Changes the folder only; a place in the manual order takes a separate
// PlaceTeamTodoNoteInLocalSort call.
bool DataDB::MoveTeamTodoNote(const TeamNoteMoveChange& c) { return Move(*this, kTodoNotes, c); }
// TeamNoteFlagChange carries an update_at, but this setter leaves it out, as do the edge-hide and
// fixed setters; the note's update time stays the same.
bool DataDB::SetTeamTodoNoteSingleShow(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTodoNotes, "single_show=?", {c.new_value}, c.remote_note_id);
}
// The position is also written without an update time, see SetPosition.
bool DataDB::SetTeamTodoNotePosition(const TeamNotePositionChange& c) {
  return SetPosition(*this, kTodoNotes, c);
}
bool DataDB::SetTeamTodoNoteEdgeHide(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTodoNotes, "edge_hide=?", {c.new_value}, c.remote_note_id);
}
bool DataDB::SetTeamTodoNoteFixed(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTodoNotes, "fixed=?", {c.new_value}, c.remote_note_id);
}

// The item-order switch, which only the time-axis table has. Unlike the other setters that take a
// TeamNoteFlagChange, it writes update_at as well.
bool DataDB::SetTeamTimeAxisNoteReversed(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTimeAxisNotes, "reversed=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
bool DataDB::SetTeamTimeAxisNoteTheme(const TeamNoteThemeChange& c) {
  return SetTheme(*this, kTimeAxisNotes, c);
}
// Title, visibility and top_at carry update_at here too, matching the to-do setters; the column
// strings are repeated for each kind, so a change to one needs the same change in the other.
bool DataDB::SetTeamTimeAxisNoteTitle(const TeamNoteTitleChange& c) {
  return SetNote(*this, kTimeAxisNotes, "title=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
bool DataDB::SetTeamTimeAxisNoteVisibility(const TeamNoteVisibilityChange& c) {
  return SetNote(*this, kTimeAxisNotes, "visibility=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
bool DataDB::SetTeamTimeAxisNoteTopAt(const TeamNoteTopChange& c) {
  return SetNote(*this, kTimeAxisNotes, "top_at=?, update_at=?", {c.new_value, c.update_at},
                 c.remote_note_id);
}
bool DataDB::MoveTeamTimeAxisNote(const TeamNoteMoveChange& c) {
  return Move(*this, kTimeAxisNotes, c);
}
// As for to-do notes, the single-show, position, edge-hide and fixed setters leave update_at
// unchanged.
bool DataDB::SetTeamTimeAxisNoteSingleShow(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTimeAxisNotes, "single_show=?", {c.new_value}, c.remote_note_id);
}
bool DataDB::SetTeamTimeAxisNotePosition(const TeamNotePositionChange& c) {
  return SetPosition(*this, kTimeAxisNotes, c);
}
bool DataDB::SetTeamTimeAxisNoteEdgeHide(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTimeAxisNotes, "edge_hide=?", {c.new_value}, c.remote_note_id);
}
bool DataDB::SetTeamTimeAxisNoteFixed(const TeamNoteFlagChange& c) {
  return SetNote(*this, kTimeAxisNotes, "fixed=?", {c.new_value}, c.remote_note_id);
}

// The one placement of team notes: the four tables' shifts, then the note's own place.
bool DataDB::PlaceTeamTodoNoteInLocalSort(const TeamNotePlacement& placement) {
  // Passes the kind facts alone: the placement needs no row reader, so no NoteTable is involved.
  return PlaceTeamNoteInLocalSort(kTeamTodoNoteKind, placement);
}
// Differs from the to-do version only in the kind, which tells the shared placement whose own row
// to set.
bool DataDB::PlaceTeamTimeAxisNoteInLocalSort(const TeamNotePlacement& placement) {
  return PlaceTeamNoteInLocalSort(kTeamTimeAxisNoteKind, placement);
}

}  // namespace zettrapad
