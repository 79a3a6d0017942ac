// The live personal notes of any of several folders ("": of no folder), one
// statement per note table, for lists that span many folders. No order of
// their own; appended to |notes|. False, with a log line, when the read fails.
//
// Thread: any; the database's own lock.
#pragma once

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

}  // namespace zettrapad
