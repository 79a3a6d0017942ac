// The notes of several folders at once, for the lists that span a folder tree
// or a whole collection: the personal folders in one read per note kind, each
// team folder in its own. No order of their own. False when a read failed;
// the output is untouched then.
//
// Thread: UI thread, like the other list reads.
#pragma once

#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/db/user_note_folder_reads.h"

namespace zettrapad {

// What a note list shows of a note (title as the views have it: "未命名" for
// an empty normal-note title), with the note's id.
struct NoteListRecord : UserNoteListRow {
  NoteIdInfoType note;
};

// The live notes of the folders, of every kind or of one (false as well for
// an unknown kind key), only the list's columns of each: the personal ones
// read without their content or window state.
bool CollectNoteListRecordsOfFolders(const std::vector<FolderIdInfoType>& folders,
                                     std::vector<NoteListRecord>* out);
bool CollectNoteListRecordsOfFoldersOfKind(const std::vector<FolderIdInfoType>& folders,
                                           const std::u16string& kind_key,
                                           std::vector<NoteListRecord>* out);

// The personal notes of the folders ("": of none) among |rowids| of the
// kind's table, as the two above read them. False as well for an unknown kind.
bool CollectUserNoteListRecordsOfRows(const std::vector<std::u16string>& local_folder_ids,
                                      const std::u16string& kind_key,
                                      const std::vector<int64_t>& rowids,
                                      std::vector<NoteListRecord>* out);

}  // namespace zettrapad
