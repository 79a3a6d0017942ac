// The live personal notes of any of several folders ("": of no folder), one
// statement per note table, for lists that span many folders. No order of
// their own; appended to |notes|. False, with a log line, when the read fails.
//
// Thread: any; the database's own lock.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/db/row_change_journal.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

bool GetUserNormalNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                 std::vector<UserNormalNoteRecord>* notes);
bool GetUserTodoNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                               std::vector<UserTodoNoteRecord>* notes);
bool GetUserRemindNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                 std::vector<UserRemindNoteRecord>* notes);
bool GetUserTimeAxisNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                   std::vector<UserTimeAxisNoteRecord>* notes);

// What a note list shows of a personal note, without its content or window:
// read by the lists of many folders, where the whole rows cost most of the
// refresh.
struct UserNoteListRow {
  int64_t rowid = 0;  // the table's row, for a re-read of changed rows
  std::u16string local_note_id;
  std::u16string title;
  std::u16string theme;
  std::u16string custom_theme;
  int64_t custom_bg_color = 0;
  std::u16string custom_style;
  std::u16string visibility;
  std::u16string single_show;
  std::u16string privacy;
  int64_t create_at = 0;
  int64_t top_at = 0;
  int64_t fold_at = 0;
  int64_t local_sort = 0;

  bool operator==(const UserNoteListRow&) const = default;
};

// The list rows of the live personal notes of one kind (|note_type|, "normal_note"
// ...) in any of the folders, one statement; with |only_rowids|, of those rows
// only. False as well for an unknown kind.
bool GetUserNoteListRowsOfFolders(DataDB& db, const std::u16string& note_type,
                                  const std::vector<std::u16string>& local_folder_ids,
                                  std::vector<UserNoteListRow>* rows,
                                  const std::vector<int64_t>* only_rowids = nullptr);

// What orders and filters a combined window's tabs of a personal note, read
// from the note table's tab index alone: a start with thousands of notes reads
// no note's row (the titles and contents fill most pages of the tables).
struct UserNoteTabRow {
  int64_t rowid = 0;  // in the index as well
  std::u16string local_note_id;
  std::u16string visibility;
  std::u16string single_show;
  int64_t create_at = 0;
  int64_t top_at = 0;
  int64_t fold_at = 0;
  int64_t local_sort = 0;
};

// As GetUserNoteListRowsOfFolders, these columns only; |only_visible| keeps
// the notes shown on the desktop, sought in the index rather than filtered
// after (a start reads the tabs of the visible ones among thousands).
bool GetUserNoteTabRowsOfFolders(DataDB& db, const std::u16string& note_type,
                                 const std::vector<std::u16string>& local_folder_ids,
                                 bool only_visible, std::vector<UserNoteTabRow>* rows);

// The first |limit| tab rows of the personal notes of the kinds
// (|note_types|) in the folders, in a note list's order (pinned first by
// latest pin, the rest by fold time, creation, kind and id, reversed with
// |reverse|; with |by_local_sort| by local sort, creation, kind and id, the
// whole reversed with |reverse|), each with its kind's position in
// |note_types|; |total| gets how many rows there are in all. Read from the
// tab indexes alone, the order and the limit in the statement.
struct UserNoteKindTabRow : UserNoteTabRow {
  size_t kind = 0;
};
bool GetFirstUserNoteTabRowsOfFolders(DataDB& db, const std::vector<std::u16string>& note_types,
                                      const std::vector<std::u16string>& local_folder_ids,
                                      bool only_visible, bool by_local_sort, bool reverse,
                                      size_t limit, std::vector<UserNoteKindTabRow>* rows,
                                      size_t* total);

// The rows of the personal note tables, and whether the folders, changed since
// a mark taken before a read, so that a kept list reads again only those.
struct UserNoteListChanges {
  bool folders_changed = false;
  std::vector<std::pair<std::u16string, std::vector<int64_t>>> rows;  // note type, rowids
};
// Before any statement of the connection: what was prepared earlier may
// empty a table unreported.
void WatchUserNoteLists(ndb::RowChangeJournal& journal);
ndb::RowChangeJournal::Mark MarkUserNoteLists(DataDB& db);
// False when the changes are not all known: read everything again.
bool GetUserNoteListChangesSince(DataDB& db, const ndb::RowChangeJournal::Mark& mark,
                                 UserNoteListChanges* out);

}  // namespace zettrapad
