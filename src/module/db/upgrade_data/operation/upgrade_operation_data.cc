#include "src/module/db/upgrade_data/operation/upgrade_operation_data.h"

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/upgrade_data/note/container_define.h"

namespace zettrapad {

namespace {

const std::vector<LegacyColumn<LegacyOperationRecord>>& OperationColumns() {
  using R = LegacyOperationRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      Int64Column("id", &R::id),
      TextColumn("data_version", &R::data_version),
      TextColumn("operation_id", &R::operation_id),
      TextColumn("operater", &R::operater),
      TextColumn("operation_object", &R::operation_object),
      TextColumn("belong_cluster_type", &R::belong_cluster_type),
      TextColumn("belong_local_cluster_id", &R::belong_local_cluster_id),
      TextColumn("operation", &R::operation),
      TextColumn("operation_details", &R::operation_details),
      TextColumn("operation_state", &R::operation_state),
      Int64Column("operation_at", &R::operation_at),
      TextColumn("why_failed", &R::why_failed),
  };
  return columns;
}

using Group = bool (*)(const LegacyOperationRecord&, const LegacyOperationSets&,
                       LegacyOperationMigrationResult*);

Group GroupOf(const std::u16string& cluster_type) {
  const AppConstants& c = *gAppConstants;
  if (cluster_type == c.note_type_normal) return &MigrateLegacyNormalNoteOperation;
  if (cluster_type == c.note_type_todo) return &RouteLegacyTodoOperation;
  if (cluster_type == c.note_type_remind) return &MigrateLegacyRemindNoteOperation;
  if (cluster_type == c.note_type_timeaxis) return &MigrateLegacyTimeAxisNoteOperation;
  if (cluster_type == u"folder" || cluster_type == u"folder_note_info") {
    return &MigrateLegacyFolderOperation;
  }
  return nullptr;
}

}  // namespace

bool ReadLegacyOperationRow(ndb::SQLiteDB& db, std::vector<LegacyOperationRow>* rows) {
  return ReadLegacyTable<LegacyOperationRecord>(db, "operations", OperationColumns(),
                                                [&](int64_t rowid, LegacyOperationRecord&& row) {
                                                  rows->push_back({rowid, std::move(row)});
                                                });
}

void DispatchLegacyOperations(const std::vector<LegacyOperationRow>& rows,
                              const LegacyOperationSets& sets, std::vector<OperationRecord>* out,
                              LegacyRowsRead* read) {
  const AppConstants& c = *gAppConstants;
  std::vector<OperationRecord> entries;
  for (const LegacyOperationRow& row : rows) {
    const LegacyOperationRecord& old = row.record;
    if (old.operation_state == c.opr_state_succeeded || old.operation_state == c.opr_state_undone) {
      read->Add("operations", row.rowid);
      continue;
    }
    const Group group = GroupOf(old.belong_cluster_type);
    if (group == nullptr) {
      LogLegacyRowKept("operations", old.belong_cluster_type);
      continue;
    }
    LegacyOperationMigrationResult result;
    if (!group(old, sets, &result)) {
      LogLegacyRowKept("operations", old.operation);
      continue;
    }
    read->Add("operations", row.rowid);
    if (!result.skip) entries.push_back(std::move(result.entry));
  }
  *out = std::move(entries);
}

bool UpgradeLegacyOperations(ndb::SQLiteDB& db, const LegacyOperationSets& sets,
                             std::vector<OperationRecord>* out, LegacyRowsRead* read) {
  std::vector<LegacyOperationRow> rows;
  if (!ReadLegacyOperationRow(db, &rows)) return false;
  DispatchLegacyOperations(rows, sets, out, read);
  return true;
}

bool ClearLegacyOperations(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "operations", u"旧版本操作记录");
}

void FillLegacyEntry(const LegacyOperationRecord& row, const std::u16string& operation,
                     const std::u16string& details, const OperationInfoList& infos,
                     LegacyOperationMigrationResult* result) {
  OperationRecord entry;
  entry.related_object_opr_infos = OperationInfosToJson(infos);
  entry.operation = operation;
  entry.operation_details = details;
  // Old versions left states of their own ("" among them) on changes still to
  // go; only a failure is final, and every other state waits for the upload.
  const AppConstants& c = *gAppConstants;
  entry.operation_state =
      row.operation_state == c.opr_state_failed ? c.opr_state_failed : c.opr_state_wait_sync;
  entry.operation_id = row.operation_id;
  entry.operater = row.operater;
  entry.operation_at = row.operation_at;
  entry.why_failed = row.why_failed;
  result->entry = std::move(entry);
  result->skip = false;
}

bool SkipLegacyEmptyId(const LegacyOperationRecord& row, const std::u16string& id,
                       LegacyOperationMigrationResult* result) {
  if (!id.empty()) return false;
  ZLOG_APP(u"旧版本操作记录{0}：“{1}”未指明对象，不转换") << row.id << row.operation;
  result->skip = true;
  return true;
}

bool MigrateLegacyNoteFieldChange(const LegacyOperationRecord& row, const std::u16string& word,
                                  const std::u16string& note_type,
                                  LegacyOperationMigrationResult* result) {
  const std::u16string old = word + u"_container_";
  const std::u16string now = u"user_" + word + u"_note_";
  const std::u16string& name = row.operation;
  const int64_t at = LegacyOperationMicros(row);
  OperationInfoList infos;
  auto fill = [&](const std::u16string& id, int32_t opr_type, const std::u16string& operation,
                  const std::u16string& details) {
    if (SkipLegacyEmptyId(row, id, result)) return;
    AppendNoteOperation(&infos, note_type, id, opr_type);
    FillLegacyEntry(row, now + operation, details, infos, result);
  };
  if (name == old + u"delete") {
    LegacyContainerDeleteDetails p;
    p.FromJson(row.operation_details);
    UserNoteDeleteDetails d;
    d.local_note_id = p.local_container_id;
    d.delete_at = at;
    fill(d.local_note_id, 2, u"delete", d.ToJson());
  } else if (name == old + u"modify_theme") {
    LegacyContainerModifyThemeDetails p;
    p.FromJson(row.operation_details, note_type);
    UserNoteModifyThemeDetails d;
    d.local_note_id = p.local_container_id;
    d.update_at = at;
    d.pre_modify_info = {p.pre_theme, p.pre_custom_theme, p.pre_custom_bg_color,
                         p.pre_custom_style};
    d.modify_info = {p.theme, p.custom_theme, p.custom_bg_color, p.custom_style};
    fill(d.local_note_id, 1, u"modify_theme", d.ToJson());
  } else if (name == old + u"modify_visibility") {
    LegacyContainerModifyVisibilityDetails p;
    p.FromJson(row.operation_details);
    UserNoteModifyVisibilityDetails d;
    d.local_note_id = p.local_container_id;
    d.update_at = at;
    d.pre_modify_info.visibility = p.pre_visibility;
    d.modify_info.visibility = p.visibility;
    fill(d.local_note_id, 1, u"modify_visibility", d.ToJson());
  } else if (name == old + u"modify_top_at") {
    LegacyContainerModifyTopAtDetails p;
    p.FromJson(row.operation_details);
    UserNoteModifyTopDetails d;
    d.local_note_id = p.local_container_id;
    d.update_at = at;
    d.pre_modify_info.top_at = p.pre_top_at;
    d.modify_info.top_at = p.top_at;
    fill(d.local_note_id, 1, u"modify_top", d.ToJson());
  } else if (name == old + u"modify_name") {
    LegacyContainerModifyNameDetails p;
    p.FromJson(row.operation_details);
    UserNoteModifyTitleDetails d;
    d.local_note_id = p.local_container_id;
    d.update_at = at;
    d.pre_modify_info.title = p.pre_name;
    d.modify_info.title = p.name;
    fill(d.local_note_id, 1, u"modify_title", d.ToJson());
  } else if (name == old + u"modify_display") {
    result->skip = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace zettrapad
