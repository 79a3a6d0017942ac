// Rows of a team in every table a removed team leaves: a folder, |notes|
// notes spread over the four note tables, |items| items over the three item
// tables and both sync times. Every id is the team's own.
#pragma once

#include <string>

#include "src/module/db/data_db.h"
#include "src/module/db/table_layouts.h"
#include "tests/src/module/db/tables/table_test_rows.h"

namespace zettrapad::test {

// Builds and stores a complete set of rows for one team, so that a test can check what removing
// that team leaves behind. StoreTeamData opens a write scope, creates each row through TeamDataRow
// and stops at the first failed insert, after which the scope is rolled back. The ids start with
// the team id, so several teams can share the tables without clashing. TeamDataRow finds out by
// the columns a record has whether it is an item, a note or a folder.
template <class R>
R TeamDataRow(const TableLayout<R>& layout, const std::u16string& team_id,
              const std::u16string& id) {
  R row;
  FillDistinct(layout, row, id);
  row.team_id = team_id;
  if constexpr (requires { row.delete_at; }) row.delete_at = 0;  // live: in the search indexes
  // Items have a note id as well, so this check must come before the one for notes. In the other
  // order an item would get its own id as its note id.
  if constexpr (requires { row.remote_item_id; }) {
    row.remote_item_id = id;
    // Every item points to the first note, whichever item table it is in. With notes at 0 that
    // note does not exist.
    row.remote_note_id = team_id + u"-n0";
  } else if constexpr (requires { row.remote_note_id; }) {
    row.remote_note_id = id;
  }
  return row;
}

inline bool StoreTeamData(DataDB& db, const std::u16string& team_id, int notes, int items) {
  // One scope holds all inserts, so either the whole set is stored or nothing is.
  DataDB::WriteScope scope(db);
  TeamFolderRecord folder = TeamDataRow(TeamFolderTable(), team_id, u"f");
  folder.remote_folder_id = team_id + u"-f";
  bool ok = db.InsertTeamFolder(folder);
  for (int i = 0; ok && i < notes; ++i) {
    const std::u16string id = team_id + u"-n" + nbase::Utf8ToWide(std::to_string(i));
    switch (i % 4) {
      case 0:
        ok = db.InsertTeamNormalNote(TeamDataRow(TeamNormalNoteTable(), team_id, id));
        break;
      case 1:
        ok = db.InsertTeamTodoNote(TeamDataRow(TeamTodoNoteTable(), team_id, id));
        break;
      case 2:
        ok = db.InsertTeamRemindNote(TeamDataRow(TeamRemindNoteTable(), team_id, id));
        break;
      default:
        ok = db.InsertTeamTimeAxisNote(TeamDataRow(TeamTimeAxisNoteTable(), team_id, id));
    }
  }
  for (int i = 0; ok && i < items; ++i) {
    const std::u16string id = team_id + u"-i" + nbase::Utf8ToWide(std::to_string(i));
    switch (i % 3) {
      case 0:
        ok = db.InsertTeamTodoItem(TeamDataRow(TeamTodoItemTable(), team_id, id));
        break;
      case 1:
        ok = db.InsertTeamRemindItem(TeamDataRow(TeamRemindItemTable(), team_id, id));
        break;
      default:
        ok = db.InsertTeamTimeAxisItem(TeamDataRow(TeamTimeAxisItemTable(), team_id, id));
    }
  }
  ok = ok && db.SetTeamNoteSyncAt(team_id, u"normal_note", 7) &&
       db.SetTeamItemSyncAt(team_id, u"todo_note", 8);
  // A failed commit is reported to the caller in the same way as a failed insert.
  if (ok) return scope.Commit();
  scope.Rollback();
  return false;
}

// The twelve tables a removed team leaves no row in.
inline const char* const kTeamTables[] = {"teams",
                                          "crews",
                                          "team_folders",
                                          "team_normal_notes",
                                          "team_todo_notes",
                                          "team_remind_notes",
                                          "team_timeaxis_notes",
                                          "team_todo_items",
                                          "team_remind_items",
                                          "team_timeaxis_items",
                                          "team_note_sync_ats",
                                          "team_item_sync_ats"};

}  // namespace zettrapad::test
