// The old changes of folders, of a note's folder and of normal notes.
#include "src/core/app_constants.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/upgrade_data/folder/folder_define.h"
#include "src/module/db/upgrade_data/folder/folder_note_info_define.h"
#include "src/module/db/upgrade_data/legacy_operation_names.h"
#include "src/module/db/upgrade_data/note/container_define.h"
#include "src/module/db/upgrade_data/operation/note_define.h"
#include "src/module/db/upgrade_data/operation/upgrade_operation_data.h"

namespace zettrapad {

namespace {

using N = LegacyOperationTypeNames;

// The container of a moving folder; false when the parent is unknown.
bool LegacyFolderMoveInfo(const LegacyFolderUpgradeSet& folders, const std::u16string& parent,
                          UserFolderMoveInfo* info) {
  *info = {};
  if (parent.empty()) {
    info->is_in_user = true;
    return true;
  }
  auto found = folders.old_folders.find(parent);
  if (found == folders.old_folders.end()) return false;
  const LegacyFolderRecord& f = found->second;
  info->parent_local_folder_id = f.parent_local_folder_id;
  info->local_folder_id = f.local_folder_id;
  info->folder_name = f.name;
  info->folder_icon = f.icon;
  info->create_at = f.create_at;
  info->fold_at = f.create_at;
  info->expand_onoff = gAppConstants->setting_on;
  return true;
}

void FolderMoveEntry(const LegacyOperationRecord& row, const LegacyFolderUpgradeSet& folders,
                     const std::u16string& folder, const std::u16string& pre_parent,
                     const std::u16string& parent, LegacyOperationMigrationResult* result) {
  UserFolderMoveDetails d;
  d.local_folder_id = folder;
  d.update_at = LegacyOperationMicros(row);
  if (!LegacyFolderMoveInfo(folders, pre_parent, &d.pre_modify_info) ||
      !LegacyFolderMoveInfo(folders, parent, &d.modify_info)) {
    result->skip = true;
    return;
  }
  OperationInfoList infos;
  AppendFolderOperation(&infos, folder, kOprModify);
  FillLegacyEntry(row, gAppConstants->opr_user_folder_move, d.ToJson(), infos, result);
}

// The remote id of an old note the note conversion kept; empty when unknown.
std::u16string FindLegacyNoteRemoteId(const LegacyNoteUpgradeSet& notes,
                                      const std::u16string& note_type, const std::u16string& id) {
  const AppConstants& c = *gAppConstants;
  auto in = [&](const auto& map) {
    auto found = map.find(id);
    return found == map.end() ? std::u16string() : found->second.remote_container_id;
  };
  if (note_type == c.note_type_normal) return in(notes.old_normal_containers);
  if (note_type == c.note_type_todo) return in(notes.old_todo_containers);
  if (note_type == c.note_type_remind) return in(notes.old_remind_containers);
  if (note_type == c.note_type_timeaxis) return in(notes.old_timeaxis_containers);
  return {};
}

std::u16string NoteWordOf(const std::u16string& note_type) {
  const AppConstants& c = *gAppConstants;
  if (note_type == c.note_type_normal) return u"normal";
  if (note_type == c.note_type_todo) return u"todo";
  if (note_type == c.note_type_remind) return u"remind";
  return u"timeaxis";
}

void NoteFolderMove(const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                    LegacyOperationMigrationResult* result) {
  LegacyFolderNoteInfoModifyDetails p;
  p.FromJson(row.operation_details);
  if (FindLegacyNoteRemoteId(sets.notes, p.note_type, p.local_note_id).empty()) {
    result->skip = true;
    return;
  }
  UserNoteMoveDetails d;
  d.local_note_id = p.local_note_id;
  d.update_at = LegacyOperationMicros(row);
  d.pre_modify_info = d.modify_info = {p.local_folder_id, d.update_at};
  OperationInfoList infos;
  AppendNoteOperation(&infos, p.note_type, p.local_note_id, kOprModify);
  FillLegacyEntry(row, u"user_" + NoteWordOf(p.note_type) + u"_note_move_to_user", d.ToJson(),
                  infos, result);
}

// A whole normal note, as the old table holds it now.
void NormalNoteEntry(const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                     const std::u16string& id, bool as_new,
                     LegacyOperationMigrationResult* result) {
  auto found = sets.notes.old_normal_containers.find(id);
  if (found == sets.notes.old_normal_containers.end()) {
    result->skip = true;
    return;
  }
  auto placed = sets.folders.normal_note_folders.find(id);
  const UserNormalNoteRecord note = ConvertLegacyNormalContainer(
      found->second, placed == sets.folders.normal_note_folders.end() ? LegacyNoteFolderPlacement{}
                                                                      : placed->second);
  OperationInfoList infos;
  AppendNoteOperation(&infos, gAppConstants->note_type_normal, id, as_new ? 0 : 1);
  if (as_new) {
    UserNormalDatasNewDetails d;
    d.notes.push_back(note);
    FillLegacyEntry(row, gAppConstants->opr_user_normal_datas_new, d.ToJson(), infos, result);
  } else {
    UserNormalNoteFullModifyDetails d;
    d.note = note;
    FillLegacyEntry(row, gAppConstants->opr_user_normal_note_full_modify, d.ToJson(), infos,
                    result);
  }
}

bool IsOneOf(const std::u16string& name, std::initializer_list<const char16_t*> names) {
  for (const char16_t* n : names) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace

bool MigrateLegacyFolderOperation(const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                                  LegacyOperationMigrationResult* result) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& name = row.operation;
  OperationInfoList infos;
  if (name == N::kFolderNew) {
    LegacyFolderNewDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_folder_id, result)) return true;
    UserFolderNewDetails d;
    d.local_folder_id = p.local_folder_id;
    d.parent_local_folder_id = p.parent_local_folder_id;
    d.folder_name = p.name;
    d.folder_icon = p.icon;
    d.create_at = d.fold_at = p.create_at;
    d.expand_onoff = c.setting_on;
    AppendFolderOperation(&infos, p.local_folder_id, kOprCreate);
    FillLegacyEntry(row, c.opr_user_folder_new, d.ToJson(), infos, result);
  } else if (name == N::kFolderModifyName) {
    LegacyFolderModifyNameDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_folder_id, result)) return true;
    UserFolderRenameDetails d;
    d.local_folder_id = p.local_folder_id;
    d.update_at = LegacyOperationMicros(row);
    d.pre_modify_info.folder_name = p.pre_name;
    d.modify_info.folder_name = p.name;
    AppendFolderOperation(&infos, p.local_folder_id, kOprModify);
    FillLegacyEntry(row, c.opr_user_folder_rename, d.ToJson(), infos, result);
  } else if (name == N::kFolderModifyParent) {
    LegacyFolderModifyParentDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_folder_id, result)) return true;
    FolderMoveEntry(row, sets.folders, p.local_folder_id, p.pre_parent_local_folder_id,
                    p.parent_local_folder_id, result);
  } else if (name == N::kFolderDelete) {
    LegacyFolderDeleteDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_folder_id, result)) return true;
    UserFolderDeleteDetails d;
    d.local_folder_id = p.local_folder_id;
    d.delete_at = p.delete_at * 1000000;
    AppendFolderOperation(&infos, p.local_folder_id, kOprDelete);
    FillLegacyEntry(row, c.opr_user_folder_delete, d.ToJson(), infos, result);
  } else if (name == N::kFolderModifyAll) {
    LegacyFolderModifyAllDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_folder_id, result)) return true;
    FolderMoveEntry(row, sets.folders, p.local_folder_id, p.parent_local_folder_id,
                    p.parent_local_folder_id, result);
  } else if (name == N::kFolderNoteInfoModify) {
    NoteFolderMove(row, sets, result);
  } else {
    return false;
  }
  return true;
}

bool MigrateLegacyNormalNoteOperation(const LegacyOperationRecord& row,
                                      const LegacyOperationSets& sets,
                                      LegacyOperationMigrationResult* result) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& name = row.operation;
  if (IsOneOf(name, {N::kNormalContainerNew, N::kNormalNoteNew, N::kNormalContainerHardTeamNew,
                     N::kNormalContainerNewHardPrivacy})) {
    LegacyNormalNoteNewDetails p;
    p.FromJson(row.operation_details);
    NormalNoteEntry(row, sets, p.local_container_id, true, result);
  } else if (IsOneOf(name, {N::kNormalContainerModifyHardTeam, N::kNormalContainerModifyHardPrivacy,
                            N::kNormalContainerModifyHardPerson})) {
    LegacyNormalNoteModifyAllDetails p;
    p.FromJson(row.operation_details);
    auto found = sets.notes.old_normal_containers.find(p.local_container_id);
    const bool uploaded = found != sets.notes.old_normal_containers.end() &&
                          !found->second.remote_container_id.empty();
    NormalNoteEntry(row, sets, p.local_container_id, !uploaded, result);
  } else if (name == N::kNormalContainerModifyAll) {
    LegacyNormalNoteModifyAllDetails p;
    p.FromJson(row.operation_details);
    NormalNoteEntry(row, sets, p.local_container_id, false, result);
  } else if (name == N::kNormalContainerModifyContent) {
    LegacyContainerModifyContentDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_container_id, result)) return true;
    UserNormalNoteModifyContentDetails d;
    d.local_note_id = p.local_container_id;
    d.update_at = LegacyOperationMicros(row);
    d.pre_modify_info = {p.pre_content, p.local_at - 1};
    d.modify_info = {p.content, p.local_at};
    OperationInfoList infos;
    AppendNoteOperation(&infos, c.note_type_normal, d.local_note_id, kOprModify);
    FillLegacyEntry(row, c.opr_user_normal_note_modify_content, d.ToJson(), infos, result);
  } else {
    return MigrateLegacyNoteFieldChange(row, u"normal", c.note_type_normal, result);
  }
  return true;
}

}  // namespace zettrapad
