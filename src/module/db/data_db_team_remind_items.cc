// The items of team remind notes: reads in display order, download pages, and
// the accepted changes of content, reminder and pins. Only next_remind_at is
// changed without the service. No operation-log row.
#include <string>
#include <vector>

#include "src/module/db/data_db.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"

namespace zettrapad {

namespace {

constexpr char16_t kItemsReadFailed[] = u"团队提醒事项：获取数据失败，错误码为{0}";

std::u16string ItemUpdateFailed() {
  return TableMessage(kTeamRemindNoteKind.item_name, kEntryUpdateFailedTail);
}

// Pinned items (newest pin first), then the others by sort, ties newest first.
// |filter| narrows "WHERE ... AND"; the list is replaced.
bool ReadInDisplayOrder(DataDB& db, const std::string& filter,
                        const std::vector<DataDB::SqlValue>& values,
                        std::vector<TeamRemindItemRecord>* items) {
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  std::vector<TeamRemindItemRecord> read;
  const std::string base = "SELECT * FROM team_remind_items WHERE " + filter + " AND delete_at=0";
  if (!db.ReadRows(base + " AND top_at>0 ORDER BY top_at DESC, create_at DESC", values,
                   AppendEachRow(&read, &ReadTeamRemindItemRow), {kItemsReadFailed}) ||
      !db.ReadRows(base + " AND top_at=0 ORDER BY sort DESC, create_at DESC", values,
                   AppendEachRow(&read, &ReadTeamRemindItemRow), {kItemsReadFailed})) {
    return false;
  }
  *items = std::move(read);
  return true;
}

// Each entry's statement in list order, all or nothing.
template <class Entry>
bool SetEachEntry(DataDB& db, const std::vector<Entry>& entries, const std::string& sql,
                  const std::function<std::vector<DataDB::SqlValue>(const Entry&)>& values) {
  if (entries.empty()) return true;
  return WriteAllOrNothing(db, [&] {
    for (const Entry& entry : entries) {
      if (!db.RunWrite(sql, values(entry), {ItemUpdateFailed(), {entry.remote_item_id}}, false)) {
        return false;
      }
    }
    return true;
  });
}

}  // namespace

bool DataDB::GetTeamRemindItems(std::vector<TeamRemindItemRecord>* items) {
  return ReadRows("SELECT * FROM team_remind_items WHERE delete_at=0", {},
                  AppendEachRow(items, &ReadTeamRemindItemRow), {kItemsReadFailed});
}

bool DataDB::GetTeamRemindItem(const std::u16string& remote_item_id, TeamRemindItemRecord* item,
                               bool include_deleted) {
  return ReadRow(std::string("SELECT * FROM team_remind_items WHERE remote_item_id=?") +
                     (include_deleted ? "" : " AND delete_at=0"),
                 {remote_item_id},
                 [item](const ndb::SQLiteStatement& row) { ReadTeamRemindItemRow(row, *item); },
                 {u"团队提醒便签数据块：获取数据失败，错误码为{0}，ID为{1}", {remote_item_id}});
}

bool DataDB::GetTeamRemindItemsOfTeam(const std::u16string& team_id,
                                      std::vector<TeamRemindItemRecord>* items) {
  return ReadInDisplayOrder(*this, "team_id=?", {team_id}, items);
}

bool DataDB::GetTeamRemindItemsOfNote(const std::u16string& team_id,
                                      const std::u16string& remote_note_id,
                                      std::vector<TeamRemindItemRecord>* items) {
  return ReadInDisplayOrder(*this, "team_id=? AND remote_note_id=?", {team_id, remote_note_id},
                            items);
}

bool DataDB::GetTeamRemindItemsByDesktopPopup(std::vector<TeamRemindItemRecord>* items) {
  return ReadRows(std::string("SELECT * FROM ") + kTeamRemindNoteKind.item_table + " WHERE " +
                      kTeamRemindNoteKind.popup_column + "=? AND delete_at=0",
                  {gAppConstants->setting_on}, AppendEachRow(items, &ReadTeamRemindItemRow),
                  {kItemsReadFailed});
}

bool DataDB::SaveTeamRemindItemsFromServer(const std::vector<TeamRemindItemRecord>& inserts,
                                           const std::vector<TeamRemindItemRecord>& updates,
                                           const std::vector<TeamRemindItemRecord>& deletes) {
  return WriteAllOrNothing(*this, [&] {
    for (const TeamRemindItemRecord& item : inserts) {
      if (!InsertTeamRemindItem(item)) return false;
    }
    for (const TeamRemindItemRecord& item : updates) {
      if (!UpdateTeamRemindItem(item)) return false;
    }
    std::vector<std::u16string> ids;
    ids.reserve(deletes.size());
    for (const TeamRemindItemRecord& item : deletes) ids.push_back(item.remote_item_id);
    return DeleteTeamRemindItem(ids);
  });
}

bool DataDB::SetTeamRemindItemContentAndRemind(const TeamRemindItemContentAndRemindChange& change) {
  const TeamRemindItemContentAndRemind& v = change.new_value;
  return RunWrite(
      "UPDATE team_remind_items SET body=?, remind_sms=?, remind_desktop_popup=?, "
      "remind_mobile_popup=?, remind_pattern=?, remind_year=?, remind_month=?, remind_day=?, "
      "remind_hour=?, remind_minute=?, remind_days_of_month=?, remind_days_of_week=?, "
      "remind_hour_from=?, remind_hour_to=?, remind_minute_from=?, remind_minute_to=?, "
      "remind_interval=?, remind_user_ids=?, next_remind_at=?, text=?, update_at=? "
      "WHERE remote_item_id=?",
      {v.content,
       v.remind_sms,
       v.remind_desktop_popup,
       v.remind_mobile_popup,
       v.remind_pattern,
       v.remind_year,
       v.remind_month,
       v.remind_day,
       v.remind_hour,
       v.remind_minute,
       v.remind_days_of_month,
       v.remind_days_of_week,
       v.remind_hour_from,
       v.remind_hour_to,
       v.remind_minute_from,
       v.remind_minute_to,
       v.remind_interval,
       v.remind_user_ids,
       v.next_remind_at,
       PlainTextOfContent(v.content),
       change.update_at,
       change.remote_item_id},
      {ItemUpdateFailed(), {change.remote_item_id}});
}

bool DataDB::SetTeamRemindItemNextRemindAt(const TeamItemNextRemindAtChange& change) {
  return RunWrite(
      "UPDATE team_remind_items SET next_remind_at=?, update_at=? WHERE remote_item_id=?",
      {change.next_remind_at, change.update_at, change.remote_item_id},
      {ItemUpdateFailed(), {change.remote_item_id}});
}

bool DataDB::SetTeamRemindItemTopAt(const TeamItemsModifyTopInfo& info) {
  using Entry = TeamItemsModifyTopInfo::Entry;
  return SetEachEntry<Entry>(
      *this, info.entries,
      "UPDATE team_remind_items SET top_at=?, update_at=? WHERE remote_item_id=?",
      [&](const Entry& e) -> std::vector<SqlValue> {
        return {e.top_at, info.update_at, e.remote_item_id};
      });
}

bool DataDB::SetTeamRemindItemTopAtAndSort(const TeamItemsModifyTsortInfo& info) {
  using Entry = TeamItemsModifyTsortInfo::Entry;
  return SetEachEntry<Entry>(
      *this, info.entries,
      "UPDATE team_remind_items SET top_at=?, sort=?, update_at=? WHERE remote_item_id=?",
      [&](const Entry& e) -> std::vector<SqlValue> {
        return {e.top_at, e.sort, info.update_at, e.remote_item_id};
      });
}

}  // namespace zettrapad
