#include "src/module/data/export_data/export_data.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/collection_content.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

template <class T>
void AppendAll(std::vector<T>* to, const std::vector<T>& from) {
  to->insert(to->end(), from.begin(), from.end());
}

using runtime_shortcuts::Db;

const std::u16string& IdOf(const FolderIdInfoType& folder) {
  return folder.is_team ? folder.remote_folder_id : folder.local_folder_id;
}

// A real note of one of the three kinds without inbox: the note and its items.
bool GatherPlainNote(const std::u16string& kind, const NoteIdInfoType& id, std::u16string* name,
                     ExportDataSet* set) {
  const AppConstants& k = *gAppConstants;
  DataDB& db = Db();
  if (kind == k.note_type_normal) {
    if (id.is_team) {
      TeamNormalNoteRecord note;
      if (!db.GetTeamNormalNote(id.remote_note_id, &note, false)) return false;
      *name = note.title;
      set->team_normal_notes.push_back(std::move(note));
    } else {
      UserNormalNoteRecord note;
      if (!db.GetUserNormalNote(id.local_note_id, &note, false)) return false;
      *name = note.title;
      set->user_normal_notes.push_back(std::move(note));
    }
    return true;
  }
  if (kind == k.note_type_remind) {
    if (id.is_team) {
      TeamRemindNoteRecord note;
      if (!db.GetTeamRemindNote(id.remote_note_id, &note, false) ||
          !db.GetTeamRemindItemsOfNote(note.team_id, note.remote_note_id,
                                       &set->team_remind_items)) {
        return false;
      }
      *name = note.title;
      set->team_remind_notes.push_back(std::move(note));
    } else {
      UserRemindNoteRecord note;
      if (!db.GetUserRemindNote(id.local_note_id, &note, false) ||
          !db.GetUserRemindItemsOfNote(note.local_note_id, &set->user_remind_items, false)) {
        return false;
      }
      *name = note.title;
      set->user_remind_notes.push_back(std::move(note));
    }
    return true;
  }
  if (id.is_team) {
    TeamTimeAxisNoteRecord note;
    if (!db.GetTeamTimeAxisNote(id.remote_note_id, &note, false) ||
        !db.GetTeamTimeAxisItemsOfNote(note.remote_note_id, true, &set->team_timeaxis_items)) {
      return false;
    }
    *name = note.title;
    set->team_timeaxis_notes.push_back(std::move(note));
  } else {
    UserTimeAxisNoteRecord note;
    if (!db.GetUserTimeAxisNote(id.local_note_id, &note, false) ||
        !db.GetUserTimeAxisItemsOfNote(note.local_note_id, true, &set->user_timeaxis_items,
                                       false)) {
      return false;
    }
    *name = note.title;
    set->user_timeaxis_notes.push_back(std::move(note));
  }
  return true;
}

bool GatherTodo(const NoteIdInfoExType& entry, std::u16string* name, ExportDataSet* set) {
  DataDB& db = Db();
  const bool team = entry.is_virtual ? entry.virtual_note.is_team : entry.note.is_team;
  if (entry.is_virtual) {
    if (!IsTodoInboxNote(entry)) return false;  // today, expired …: no note behind them
    *name = u"收集箱";
    if (team)
      return db.GetTeamTodoItemsOfNote(GetTeamIdOfNoteIdInfoEx(entry), u"", &set->team_todo_items);
    return db.GetUserTodoItemsOfNote(u"", &set->user_todo_items, false);
  }
  if (team) {
    TeamTodoNoteRecord note;
    if (!db.GetTeamTodoNote(entry.note.remote_note_id, &note, false) ||
        !db.GetTeamTodoItemsOfNote(note.team_id, note.remote_note_id, &set->team_todo_items)) {
      return false;
    }
    *name = note.title;
    set->team_todo_notes.push_back(std::move(note));
    return true;
  }
  UserTodoNoteRecord note;
  if (!db.GetUserTodoNote(entry.note.local_note_id, &note, false) ||
      !db.GetUserTodoItemsOfNote(note.local_note_id, &set->user_todo_items, false)) {
    return false;
  }
  *name = note.title;
  set->user_todo_notes.push_back(std::move(note));
  return true;
}

}  // namespace

void ExportDataSet::AppendFolders(const ExportDataSet& other) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (&other == this) return;
  AppendAll(&team_folders, other.team_folders);
  AppendAll(&user_folders, other.user_folders);
}

void ExportDataSet::AppendNotesAndItems(const ExportDataSet& other) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (&other == this) return;
  AppendAll(&team_normal_notes, other.team_normal_notes);
  AppendAll(&user_normal_notes, other.user_normal_notes);
  AppendAll(&team_todo_notes, other.team_todo_notes);
  AppendAll(&user_todo_notes, other.user_todo_notes);
  AppendAll(&team_remind_notes, other.team_remind_notes);
  AppendAll(&user_remind_notes, other.user_remind_notes);
  AppendAll(&team_timeaxis_notes, other.team_timeaxis_notes);
  AppendAll(&user_timeaxis_notes, other.user_timeaxis_notes);
  AppendAll(&team_todo_items, other.team_todo_items);
  AppendAll(&user_todo_items, other.user_todo_items);
  AppendAll(&team_remind_items, other.team_remind_items);
  AppendAll(&user_remind_items, other.user_remind_items);
  AppendAll(&team_timeaxis_items, other.team_timeaxis_items);
  AppendAll(&user_timeaxis_items, other.user_timeaxis_items);
}

void ExportDataSet::Append(const ExportDataSet& other) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  AppendFolders(other);
  AppendNotesAndItems(other);
}

bool ExportDataSet::IsEmpty() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return team_folders.empty() && user_folders.empty() && team_normal_notes.empty() &&
         user_normal_notes.empty() && team_todo_notes.empty() && user_todo_notes.empty() &&
         team_remind_notes.empty() && user_remind_notes.empty() && team_timeaxis_notes.empty() &&
         user_timeaxis_notes.empty() && team_todo_items.empty() && user_todo_items.empty() &&
         team_remind_items.empty() && user_remind_items.empty() && team_timeaxis_items.empty() &&
         user_timeaxis_items.empty();
}

bool GatherFolderExportData(const FolderIdInfoType& folder, ExportDataSet* out) {
  if (folder.is_team) {
    TeamFolderRecord record;
    if (!Db().GetTeamFolder(folder.remote_folder_id, &record, false)) return false;
    out->team_folders.push_back(std::move(record));
  } else {
    UserFolderRecord record;
    if (!Db().GetUserFolder(folder.local_folder_id, &record, false)) return false;
    out->user_folders.push_back(std::move(record));
  }
  return true;
}

bool GatherCollectionExportData(const NoteIdInfoExType& note, std::u16string* name,
                                ExportDataSet* out) {
  const AppConstants& k = *gAppConstants;
  const std::u16string& kind = note.is_virtual ? note.virtual_note.note_type : note.note.note_type;
  ExportDataSet one;
  std::u16string title;
  if (kind == k.note_type_todo) {
    if (!GatherTodo(note, &title, &one)) return false;
  } else if (kind == k.note_type_normal || kind == k.note_type_remind ||
             kind == k.note_type_timeaxis) {
    if (note.is_virtual || !GatherPlainNote(kind, note.note, &title, &one)) return false;
  } else {
    return false;
  }
  *name = std::move(title);
  out->Append(one);
  return true;
}

bool GatherExportData(const CollectionIdInfoType& collection, ExportDataSet* out) {
  std::vector<FolderIdInfoType> folders;
  if (!GetCollectionFolderIds(collection, &folders)) return false;
  std::vector<NoteIdInfoExType> notes;
  if (!CollectCollectionNoteIds(collection, &notes)) return false;
  ExportDataSet local;
  for (const FolderIdInfoType& folder : folders) {
    if (IdOf(folder).empty()) continue;  // a root has no record
    ExportDataSet one;
    if (!GatherFolderExportData(folder, &one)) return false;
    local.AppendFolders(one);
  }
  for (const NoteIdInfoExType& note : notes) {
    ExportDataSet one;
    std::u16string name;
    if (!GatherCollectionExportData(note, &name, &one)) return false;
    local.AppendNotesAndItems(one);
  }
  out->Append(local);
  return true;
}

int64_t GetLastImportTime() {
  int64_t value = 0;
  if (!Db().GetMiscInt64(gAppConstants->misc_number_last_import_datetime, &value)) {
    return GetCurrentSeconds();
  }
  return value;
}

bool SetLastImportTime(int64_t seconds) {
  return Db().SetMiscInt64(gAppConstants->misc_number_last_import_datetime, seconds);
}

}  // namespace zettrapad
