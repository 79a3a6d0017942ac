// The snapshot every export writes from, and the import reads into: copies of
// the folder, note and item rows of what is exported, in gathering order.
// Personal records carry local ids, team records remote ids and the team id;
// inbox items have an empty note id and no note record. Gathering reads live
// rows only, on the UI thread; the filled set is then handed to a writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

struct ExportDataSet {
  std::vector<TeamFolderRecord> team_folders;
  std::vector<UserFolderRecord> user_folders;
  std::vector<TeamNormalNoteRecord> team_normal_notes;
  std::vector<UserNormalNoteRecord> user_normal_notes;
  std::vector<TeamTodoNoteRecord> team_todo_notes;
  std::vector<UserTodoNoteRecord> user_todo_notes;
  std::vector<TeamRemindNoteRecord> team_remind_notes;
  std::vector<UserRemindNoteRecord> user_remind_notes;
  std::vector<TeamTimeAxisNoteRecord> team_timeaxis_notes;
  std::vector<UserTimeAxisNoteRecord> user_timeaxis_notes;
  std::vector<TeamTodoItemRecord> team_todo_items;
  std::vector<UserTodoItemRecord> user_todo_items;
  std::vector<TeamRemindItemRecord> team_remind_items;
  std::vector<UserRemindItemRecord> user_remind_items;
  std::vector<TeamTimeAxisItemRecord> team_timeaxis_items;
  std::vector<UserTimeAxisItemRecord> user_timeaxis_items;

  void Append(const ExportDataSet& other);
  void AppendFolders(const ExportDataSet& other);
  void AppendNotesAndItems(const ExportDataSet& other);
  bool IsEmpty() const;
};

// Appends the folders, notes and items of one collection: the inbox (of a
// whole team or all personal notes) and every note the collection lists.
// All or nothing: false, |out| untouched, when any read fails.
bool GatherExportData(const CollectionIdInfoType& collection, ExportDataSet* out);
// Appends one note with its items, or an inbox with its items, and names it
// (its title, or "收集箱"). False, both untouched, for a note that cannot be
// read or a list that is not the inbox.
bool GatherCollectionExportData(const NoteIdInfoExType& note, std::u16string* name,
                                ExportDataSet* out);
bool GatherFolderExportData(const FolderIdInfoType& folder, ExportDataSet* out);

// The time (seconds) of the last import; the current time when unreadable.
int64_t GetLastImportTime();
bool SetLastImportTime(int64_t seconds);

}  // namespace zettrapad
