// The live personal notes of any of several folders ("": of no folder), one
// statement per note table, for lists that span many folders. No order of
// their own; appended to |notes|. False, with a log line, when the read fails.
//
// Thread: any; the database's own lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/data_db.h"

namespace zettrapad {

bool GetUserNormalNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                 std::vector<UserNormalNoteRecord>* notes);
bool GetUserTodoNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                               std::vector<UserTodoNoteRecord>* notes);
bool GetUserRemindNotesOfFolders(DataDB& db, const std::vector<std::u16string>& local_folder_ids,
                                 std::vector<UserRemindNoteRecord>* notes);
bool GetUserTimeAxisNotesOfFolders(DataDB& db,
                                   const std::vector<std::u16string>& local_folder_ids,
                                   std::vector<UserTimeAxisNoteRecord>* notes);

// What a note list shows of a personal note, without its content or window:
// read by the lists of many folders, where the whole rows cost most of the
// refresh.
struct UserNoteListRow {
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
// ...) in any of the folders, one statement. False as well for an unknown kind.
bool GetUserNoteListRowsOfFolders(DataDB& db, const std::u16string& note_type,
                                  const std::vector<std::u16string>& local_folder_ids,
                                  std::vector<UserNoteListRow>* rows);

}  // namespace zettrapad
