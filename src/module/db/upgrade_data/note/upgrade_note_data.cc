#include "src/module/db/upgrade_data/note/upgrade_note_data.h"

#include "src/core/app_constants.h"

namespace zettrapad {

namespace {

constexpr int64_t kContainerCustomBgColor = 4278190080;  // 0xFF000000

template <class R>
void AddHeaderColumns(std::vector<LegacyColumn<R>>& columns) {
  using H = LegacyContainerHeader;
  auto text = [&](const char* name, std::u16string H::*field) {
    columns.push_back(TextColumn<R>(name, static_cast<std::u16string R::*>(field)));
  };
  auto int64 = [&](const char* name, int64_t H::*field) {
    columns.push_back(Int64Column<R>(name, static_cast<int64_t R::*>(field)));
  };
  auto int32 = [&](const char* name, int32_t H::*field) {
    columns.push_back(Int32Column<R>(name, static_cast<int32_t R::*>(field)));
  };
  text("data_version", &H::data_version);
  text("owner_id", &H::owner_id);
  text("mode", &H::mode);
  text("display", &H::display);
  text("visibility", &H::visibility);
  text("theme", &H::theme);
  text("local_container_id", &H::local_container_id);
  text("remote_container_id", &H::remote_container_id);
  text("name", &H::name);
  text("top", &H::top);
  text("team_id", &H::team_id);
  text("team_role", &H::team_role);
  text("team_code", &H::team_code);
  int64("top_at", &H::top_at);
  int64("create_at", &H::create_at);
  int64("update_at", &H::update_at);
  int64("delete_at", &H::delete_at);
  int32("pos_left", &H::pos_left);
  int32("pos_top", &H::pos_top);
  int32("pos_width", &H::pos_width);
  int32("pos_height", &H::pos_height);
  text("edge_hide", &H::edge_hide);
  text("fixed", &H::fixed);
  text("single_show", &H::single_show);
  text("custom_theme", &H::custom_theme);
  int64("custom_bg_color", &H::custom_bg_color);
  text("custom_style", &H::custom_style);
}

template <class R>
std::vector<LegacyColumn<R>> HeaderColumns() {
  std::vector<LegacyColumn<R>> columns;
  AddHeaderColumns(columns);
  return columns;
}

const std::vector<LegacyColumn<LegacyNormalContainerRecord>>& NormalColumns() {
  using R = LegacyNormalContainerRecord;
  static const std::vector<LegacyColumn<R>> columns = [] {
    std::vector<LegacyColumn<R>> list = HeaderColumns<R>();
    list.push_back(TextColumn("body", &R::body));
    list.push_back(Int64Column("local_at", &R::local_at));
    return list;
  }();
  return columns;
}

const std::vector<LegacyColumn<LegacyTimeAxisContainerRecord>>& ContainerTimeAxisColumns() {
  using R = LegacyTimeAxisContainerRecord;
  static const std::vector<LegacyColumn<R>> columns = [] {
    std::vector<LegacyColumn<R>> list = HeaderColumns<R>();
    list.push_back(TextColumn("reversed", &R::reversed));
    return list;
  }();
  return columns;
}

bool IsPersonal(const LegacyContainerHeader& row) {
  const AppConstants& c = *gAppConstants;
  return row.mode == c.legacy_container_personal || row.mode == c.legacy_container_private;
}

// The fields every kind's record takes the same way.
template <class Note>
void FillCommon(const LegacyContainerHeader& old, const LegacyNoteFolderPlacement& folder,
                Note& note) {
  const AppConstants& c = *gAppConstants;
  note.local_note_id = old.local_container_id;
  note.remote_note_id = old.remote_container_id;
  note.local_folder_id = folder.local_folder_id;
  note.remote_folder_id = folder.remote_folder_id;
  note.user_id = old.owner_id;
  note.title = old.name;
  note.theme = old.theme;
  note.custom_theme = old.custom_theme;
  note.custom_bg_color = old.custom_bg_color;
  note.custom_style = old.custom_style;
  note.display = old.display;
  note.visibility = old.visibility;
  note.privacy = old.mode == c.legacy_container_private ? c.setting_on : c.setting_off;
  note.top_at = old.top_at;
  note.create_at = old.create_at;
  note.update_at = old.update_at;
  note.fold_at = old.create_at;
  note.delete_at = old.delete_at;
  note.pos_left = old.pos_left;
  note.pos_top = old.pos_top;
  note.pos_width = old.pos_width;
  note.pos_height = old.pos_height;
  note.edge_hide = old.edge_hide;
  note.fixed = old.fixed;
  note.single_show = old.single_show;
  note.local_sort = old.create_at;
}

LegacyNoteFolderPlacement PlacementOf(
    const std::map<std::u16string, LegacyNoteFolderPlacement>& map, const std::u16string& id) {
  auto found = map.find(id);
  return found == map.end() ? LegacyNoteFolderPlacement{} : found->second;
}

// Reads one container table; a personal row goes to |keep|, every row read
// is named in |read| (team notes go with the old tables).
template <class R, class Keep>
bool ReadContainers(ndb::SQLiteDB& db, const std::string& table,
                    const std::vector<LegacyColumn<R>>& columns, LegacyRowsRead* read, Keep keep) {
  return ReadLegacyTable<R>(db, table, columns, [&](int64_t rowid, R&& row) {
    read->Add(table, rowid);
    if (IsPersonal(row)) keep(std::move(row));
  });
}

}  // namespace

LegacyContainerHeader::LegacyContainerHeader() {
  const AppConstants& c = *gAppConstants;
  data_version = c.data_version;
  visibility = c.setting_on;
  pos_left = c.note_form_default_x;
  pos_top = c.note_form_default_y;
  pos_width = c.note_form_default_width;
  pos_height = c.note_form_default_height;
  edge_hide = c.edge_hide_none;
  fixed = single_show = custom_theme = c.setting_off;
  custom_bg_color = kContainerCustomBgColor;
  custom_style = c.default_custom_style;
}

UserNormalNoteRecord ConvertLegacyNormalContainer(const LegacyNormalContainerRecord& old,
                                                  const LegacyNoteFolderPlacement& folder) {
  UserNormalNoteRecord note;
  FillCommon(old, folder, note);
  note.content = old.body;
  note.local_at = old.local_at;
  note.original_content.clear();
  note.original_content_save_at = 0;
  note.vscroll_pos = 0;
  return note;
}

UserTodoNoteRecord ConvertLegacyTodoOrRemindContainer(const LegacyContainerHeader& old,
                                                      const LegacyNoteFolderPlacement& folder) {
  UserTodoNoteRecord note;
  FillCommon(old, folder, note);
  return note;
}

UserTimeAxisNoteRecord ConvertLegacyTimeAxisContainer(const LegacyTimeAxisContainerRecord& old,
                                                      const LegacyNoteFolderPlacement& folder) {
  UserTimeAxisNoteRecord note;
  FillCommon(old, folder, note);
  note.reversed = old.reversed;
  return note;
}

bool UpgradeLegacyNotes(ndb::SQLiteDB& db, const LegacyFolderUpgradeSet& folders,
                        LegacyNoteUpgradeSet* notes, LegacyRowsRead* read) {
  const AppConstants& c = *gAppConstants;
  static const auto todo_columns = HeaderColumns<LegacyTodoContainerRecord>();
  static const auto remind_columns = HeaderColumns<LegacyRemindContainerRecord>();
  LegacyNoteUpgradeSet result;
  const bool ok =
      ReadContainers<LegacyNormalContainerRecord>(
          db, "container_normal", NormalColumns(), read,
          [&](LegacyNormalContainerRecord&& row) {
            result.new_normal_notes.push_back(ConvertLegacyNormalContainer(
                row, PlacementOf(folders.normal_note_folders, row.local_container_id)));
            result.old_normal_containers.emplace(row.local_container_id, std::move(row));
          }) &&
      ReadContainers<LegacyTodoContainerRecord>(
          db, "container_todo", todo_columns, read,
          [&](LegacyTodoContainerRecord&& row) {
            // The reserved container held the old to-do list of no note.
            if (row.local_container_id == c.legacy_personal_container_id) return;
            result.new_todo_notes.push_back(ConvertLegacyTodoOrRemindContainer(
                row, PlacementOf(folders.todo_note_folders, row.local_container_id)));
            result.old_todo_containers.emplace(row.local_container_id, std::move(row));
          }) &&
      ReadContainers<LegacyRemindContainerRecord>(
          db, "container_remind", remind_columns, read,
          [&](LegacyRemindContainerRecord&& row) {
            result.new_remind_notes.push_back(ConvertLegacyTodoOrRemindContainer(
                row, PlacementOf(folders.remind_note_folders, row.local_container_id)));
            result.old_remind_containers.emplace(row.local_container_id, std::move(row));
          }) &&
      ReadContainers<LegacyTimeAxisContainerRecord>(
          db, "container_timeaxis", ContainerTimeAxisColumns(), read,
          [&](LegacyTimeAxisContainerRecord&& row) {
            result.new_timeaxis_notes.push_back(ConvertLegacyTimeAxisContainer(
                row, PlacementOf(folders.timeaxis_note_folders, row.local_container_id)));
            result.old_timeaxis_containers.emplace(row.local_container_id, std::move(row));
          });
  if (!ok) return false;
  *notes = std::move(result);
  return true;
}

bool ClearLegacyNoteTables(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "container_normal", u"旧版本普通便签") &&
         read.Remove(db, "container_todo", u"旧版本待办便签") &&
         read.Remove(db, "container_remind", u"旧版本提醒便签") &&
         read.Remove(db, "container_timeaxis", u"旧版本时间轴便签");
}

}  // namespace zettrapad
