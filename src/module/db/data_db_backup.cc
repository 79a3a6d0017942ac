// Note backups: snapshots of whole notes, the newest `backups_per_note` of
// each note kept.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"

namespace zettrapad {

namespace {

// Backups of one second are told apart by their insertion: the later is newer.
constexpr char kNoteBackupsNewestFirst[] =
    "SELECT * FROM backups_v1 WHERE operation=? AND team_id=? AND belong_note_id=? ORDER BY "
    "backup_at DESC, rowid DESC";

int64_t KeepCount() { return gAppConstants->backups_per_note; }

}  // namespace

void ReadBackupRecordRow(const ndb::SQLiteStatement& row, BackupV1Record& record) {
  record.operation = row.GetTextField16(0);
  record.team_id = row.GetTextField16(1);
  record.belong_note_id = row.GetTextField16(2);
  record.object_details = row.GetTextField16(3);
  record.backup_id = row.GetTextField16(4);
  record.operater = row.GetTextField16(5);
  record.backup_at = row.GetInt64Field(6);
}

bool DataDB::GetBackupRecords(std::vector<BackupV1Record>* records) {
  return ReadRows("SELECT * FROM backups_v1 ORDER BY backup_at DESC, rowid DESC", {},
                  AppendEachRow(records, ReadBackupRecordRow), {});
}

bool DataDB::GetBackupRecordsOfNote(const std::u16string& operation, const std::u16string& team_id,
                                    const std::u16string& belong_note_id,
                                    std::vector<BackupV1Record>* records) {
  return ReadRows(kNoteBackupsNewestFirst, {operation, team_id, belong_note_id},
                  AppendEachRow(records, ReadBackupRecordRow), {});
}

bool DataDB::GetBackupRecord(const std::u16string& backup_id, BackupV1Record* record) {
  return ReadRow("SELECT * FROM backups_v1 WHERE backup_id=?", {backup_id},
                 [&](const ndb::SQLiteStatement& row) { ReadBackupRecordRow(row, *record); }, {});
}

bool DataDB::AddBackupRecord(const std::vector<BackupV1Record>& records) {
  return WriteAllOrNothing(*this, [&] { return InsertBackupRecords(records); });
}

bool DataDB::InsertBackupRecords(const std::vector<BackupV1Record>& records) {
  for (const BackupV1Record& r : records) {
    if (!RunWrite("INSERT INTO backups_v1 (operation, team_id, belong_note_id, object_details, "
                  "backup_id, operater, backup_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {r.operation, r.team_id, r.belong_note_id, r.object_details, r.backup_id,
                   r.operater, r.backup_at},
                  {u"备份记录：插入数据出现错误，错误码为{0}，ID为{1}", {r.backup_id}}, false)) {
      return false;
    }
  }
  return true;
}

bool DataDB::TrimBackupRecordsOfNote(const std::u16string& operation, const std::u16string& team_id,
                                     const std::u16string& belong_note_id) {
  return RunWrite(
      "DELETE FROM backups_v1 WHERE operation=? AND team_id=? AND belong_note_id=? AND backup_id "
      "NOT IN (SELECT backup_id FROM backups_v1 WHERE operation=? AND team_id=? AND "
      "belong_note_id=? ORDER BY backup_at DESC, rowid DESC LIMIT ?)",
      {operation, team_id, belong_note_id, operation, team_id, belong_note_id, KeepCount()},
      {u"备份记录：修整出现错误，错误码为{0}，团队ID为{1}，ID为{2}", {team_id, belong_note_id}});
}

bool DataDB::CompactBackupRecords() {
  // One hold from the first read to the rewrite, so no backup slips in between.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  std::vector<std::vector<SqlValue>> notes;
  if (!ReadRows(
          "SELECT operation, team_id, belong_note_id FROM backups_v1 GROUP BY operation, "
          "team_id, belong_note_id",
          {},
          [&](const ndb::SQLiteStatement& row) {
            notes.push_back(
                {row.GetTextField16(0), row.GetTextField16(1), row.GetTextField16(2), KeepCount()});
          },
          {}, false)) {
    return false;
  }
  std::vector<BackupV1Record> keep;
  for (const std::vector<SqlValue>& note : notes) {
    if (!ReadRows(std::string(kNoteBackupsNewestFirst) + " LIMIT ?", note,
                  AppendEachRow(&keep, ReadBackupRecordRow), {}, false)) {
      return false;
    }
  }
  // Written back oldest first, so that the insertion order still tells equal
  // seconds apart.
  std::reverse(keep.begin(), keep.end());
  if (!WriteAllOrNothing(*this,
                         [&] { return ClearBackupRecords() && InsertBackupRecords(keep); })) {
    return false;
  }
  // Gives the freed pages back to the file system; the rewrite stands either way.
  db_.Exec("VACUUM;");
  // VACUUM may number the rows anew.
  db_.row_changes().MarkAllChanged();
  return true;
}

bool DataDB::DeleteBackupRecordsOfNote(const std::u16string& operation,
                                       const std::u16string& team_id,
                                       const std::u16string& belong_note_id) {
  // One statement: it took effect or it did not, so the transaction ends either way.
  WriteScope scope(*this);
  return RunWrite("DELETE FROM backups_v1 WHERE operation=? AND team_id=? AND belong_note_id=?",
                  {operation, team_id, belong_note_id},
                  {u"备份记录：删除数据出现错误，错误码为{0}，团队ID为{1}，便签ID为{2}",
                   {team_id, belong_note_id}}) &&
         scope.Commit();
}

bool DataDB::DeleteBackupRecord(const std::u16string& backup_id) {
  WriteScope scope(*this);
  return RunWrite("DELETE FROM backups_v1 WHERE backup_id=?", {backup_id},
                  {u"备份记录：删除数据出现错误，错误码为{0}，ID为{1}", {backup_id}}) &&
         scope.Commit();
}

bool DataDB::ClearBackupRecords() {
  return RunWrite("DELETE FROM backups_v1", {}, {u"备份记录：清空数据出现错误，错误码为{0}"},
                  false);
}

}  // namespace zettrapad
