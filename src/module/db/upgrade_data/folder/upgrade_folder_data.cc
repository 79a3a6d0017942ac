/*
 * Reads the older version's folders and note placements, converts the folders to the current
 * record and sorts the placements into one map per kind of note. Folders are read first because a
 * placement is resolved against them. Rows taken over are named in a LegacyRowsRead, and the
 * clearing step later removes rows by that list, so it has to run after the upgrade with the same
 * object.
 */
#include "src/module/db/upgrade_data/folder/upgrade_folder_data.h"

#include "src/core/app_constants.h"

namespace zettrapad {

namespace {

const std::vector<LegacyColumn<LegacyFolderRecord>>& FolderColumns() {
  using R = LegacyFolderRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      TextColumn("data_version", &R::data_version),
      TextColumn("owner_id", &R::owner_id),
      TextColumn("local_folder_id", &R::local_folder_id),
      TextColumn("remote_folder_id", &R::remote_folder_id),
      TextColumn("parent_local_folder_id", &R::parent_local_folder_id),
      TextColumn("name", &R::name),
      TextColumn("icon", &R::icon),
      Int64Column("create_at", &R::create_at),
      Int64Column("delete_at", &R::delete_at),
  };
  return columns;
}

const std::vector<LegacyColumn<LegacyFolderNoteInfoRecord>>& PlacementColumns() {
  using R = LegacyFolderNoteInfoRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      TextColumn("data_version", &R::data_version),
      TextColumn("owner_id", &R::owner_id),
      TextColumn("note_type", &R::note_type),
      TextColumn("local_note_id", &R::local_note_id),
      TextColumn("local_folder_id", &R::local_folder_id),
  };
  return columns;
}

}  // namespace

// The old data_version is not carried over. The old record has no fold time and no expand switch,
// so those two are filled in here.
UserFolderRecord ConvertLegacyFolder(const LegacyFolderRecord& old) {
  UserFolderRecord folder;
  folder.user_id = old.owner_id;
  folder.local_folder_id = old.local_folder_id;
  folder.remote_folder_id = old.remote_folder_id;
  folder.parent_local_folder_id = old.parent_local_folder_id;
  folder.folder_name = old.name;
  folder.folder_icon = old.icon;
  folder.create_at = old.create_at;
  // The creation time stands in for the fold time.
  folder.fold_at = old.create_at;
  folder.delete_at = old.delete_at;
  folder.expand_onoff = gAppConstants->setting_on;
  return folder;
}

bool UpgradeLegacyFolders(ndb::SQLiteDB& db, LegacyFolderUpgradeSet* set, LegacyRowsRead* read) {
  const AppConstants& c = *gAppConstants;
  // Filled apart from |set|, which thus stays untouched when either table fails to read; |read|
  // may by then already name some rows.
  LegacyFolderUpgradeSet result;
  if (!ReadLegacyTable<LegacyFolderRecord>(
          db, "folders", FolderColumns(), [&](int64_t rowid, LegacyFolderRecord&& row) {
            read->Add("folders", rowid);
            // Must come before the next line, which moves the row away.
            result.new_folders.push_back(ConvertLegacyFolder(row));
            result.old_folders.emplace(row.local_folder_id, std::move(row));
          })) {
    return false;
  }
  // These point into |result|, so it may be moved out only after the second table is read.
  const std::pair<const std::u16string*, std::map<std::u16string, LegacyNoteFolderPlacement>*>
      maps[] = {{&c.note_type_normal, &result.normal_note_folders},
                {&c.note_type_todo, &result.todo_note_folders},
                {&c.note_type_remind, &result.remind_note_folders},
                {&c.note_type_timeaxis, &result.timeaxis_note_folders}};
  if (!ReadLegacyTable<LegacyFolderNoteInfoRecord>(
          db, "folder_note_infos", PlacementColumns(),
          [&](int64_t rowid, LegacyFolderNoteInfoRecord&& row) {
            std::map<std::u16string, LegacyNoteFolderPlacement>* map = nullptr;
            for (const auto& [kind, kind_map] : maps) {
              if (row.note_type == *kind) map = kind_map;
            }
            // Kept for a later version that knows the kind, whatever its
            // folder; the note lies in no folder meanwhile.
            if (map == nullptr) {
              LogLegacyRowKept("folder_note_infos", row.note_type);
              return;
            }
            // Named as read before the folder lookup, so a placement whose folder does not exist
            // is cleared too, though it enters no map.
            read->Add("folder_note_infos", rowid);
            LegacyNoteFolderPlacement placement;
            if (!row.local_folder_id.empty()) {
              auto folder = result.old_folders.find(row.local_folder_id);
              if (folder == result.old_folders.end()) return;
              placement = {folder->second.local_folder_id, folder->second.remote_folder_id};
            }
            // emplace keeps the first placement when a note id occurs twice within a kind.
            map->emplace(row.local_note_id, std::move(placement));
          })) {
    return false;
  }
  *set = std::move(result);
  return true;
}

// When the first removal fails, the second is not tried.
bool ClearLegacyFolderTables(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "folders", u"旧版本文件夹") &&
         read.Remove(db, "folder_note_infos", u"旧版本文件夹便签信息");
}

}  // namespace zettrapad
