// The team time-axis item table: the download save, the setters and the reads.
#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/module/db/team_item_tables.h"

namespace zettrapad {

namespace {

// Builds the SQL for team_timeaxis_items and hands it to the shared team helpers. The reads pass a
// WHERE fragment to ReadItems, and the setters pass a SET fragment to SetTimeAxisItem, which adds
// the item id and runs the UPDATE. Placeholders are bound by position, so a fragment and its value
// list must change together. Lists leave out rows whose delete_at is not 0, while the single-item
// read can include them. A download is stored as one unit, so a failed row leaves none of it
// behind.
bool ReadItems(DataDB& db, const std::string& where, const std::vector<DataDB::SqlValue>& values,
               std::vector<TeamTimeAxisItemRecord>* items, const std::u16string& id) {
  return ReadTeamList(db, "SELECT * FROM team_timeaxis_items WHERE " + where, values,
                      &ReadTeamTimeAxisItemRow, items,
                      TableMessage(kTeamTimeAxisNoteKind.block_name, kReadFailedTail), id);
}

// The id is pushed last because the WHERE placeholder follows those in sets. With "priority=?,
// update_at=?" and {priority, update_at}, three values are bound: priority, update_at, id. The
// fragment must not end in a comma, since WHERE comes straight after it.
bool SetTimeAxisItem(DataDB& db, const char* sets, std::vector<DataDB::SqlValue> values,
                     const std::u16string& id) {
  values.push_back(id);
  return SetTeamColumns(
      db, std::string("UPDATE team_timeaxis_items SET ") + sets + " WHERE remote_item_id=?", values,
      TableMessage(kTeamTimeAxisNoteKind.item_name, kEntryUpdateFailedTail), id);
}

// The reminder fields of a change, in the order both remind statements bind them.
std::vector<DataDB::SqlValue> RemindValues(const TeamTimeAxisItemRemindChange& c) {
  // Eleven values for the eleven placeholders of kRemindSets. A field added here needs its column
  // at the same place there, or the later values land in the wrong columns.
  return {c.remind_sms,      c.remind_desktop_popup, c.remind_mobile_popup, c.remind_year,
          c.remind_month,    c.remind_day,           c.remind_hour,         c.remind_minute,
          c.remind_user_ids, c.next_remind_at,       c.complete_at};
}

// Ends in a comma, so another assignment must follow; both users put update_at last. The tabs are
// plain whitespace to SQLite.
constexpr char kRemindSets[] =
    "remind_sms=?, remind_desktop_popup=?, remind_mobile_popup=?, \t\t\tremind_year=?, "
    "remind_month=?, remind_day=?, remind_hour=?, remind_minute=?, remind_user_ids=?, "
    "\t\t\tnext_remind_at=?, complete_at=?, ";

}  // namespace

bool DataDB::SaveTeamTimeAxisItemsFromServer(const std::vector<TeamTimeAxisItemRecord>& inserts,
                                             const std::vector<TeamTimeAxisItemRecord>& updates,
                                             const std::vector<TeamTimeAxisItemRecord>& deletes) {
  // The && chain stops at the first failure, and the false result undoes the rows already written.
  // Deletes go as one id list, and an empty list counts as success without a call.
  return WriteAllOrNothing(*this, [&] {
    return EachRow(inserts, [this](const auto& i) { return InsertTeamTimeAxisItem(i); }) &&
           EachRow(updates, [this](const auto& i) { return UpdateTeamTimeAxisItem(i); }) &&
           (deletes.empty() || DeleteTeamTimeAxisItem(RemoteItemIds(deletes)));
  });
}

// Binds 16 values: body and priority, the eleven reminder fields, text, update_at and the id. The
// text column is derived from the same content as body, so the two stay in step.
bool DataDB::SetTeamTimeAxisItem(const TeamTimeAxisItemChange& c) {
  std::vector<SqlValue> values = {c.content, c.priority};
  // The returned vector lives until the loop ends and is then dropped, so its values can be moved
  // out.
  for (SqlValue& v : RemindValues(c)) values.push_back(std::move(v));
  values.push_back(PlainTextOfContent(c.content));
  values.push_back(c.update_at);
  const std::string sets =
      std::string("body=?, priority=?, ") + kRemindSets + "text=?, \t\t\tupdate_at=?";
  return SetTimeAxisItem(*this, sets.c_str(), std::move(values), c.remote_item_id);
}

// Changes the reminder fields and update_at, leaving body, text and priority as they are.
bool DataDB::SetTeamTimeAxisItemRemind(const TeamTimeAxisItemRemindChange& c) {
  std::vector<SqlValue> values = RemindValues(c);
  values.push_back(c.update_at);
  const std::string sets = std::string(kRemindSets) + "\t\t\tupdate_at=?";
  return SetTimeAxisItem(*this, sets.c_str(), std::move(values), c.remote_item_id);
}

// Moves the next reminder time without touching the remind_* settings it belongs to.
bool DataDB::SetTeamTimeAxisItemNextRemindAt(const TeamItemNextRemindAtChange& c) {
  return SetTimeAxisItem(*this, "next_remind_at=?, \t\t\tupdate_at=?",
                         {c.next_remind_at, c.update_at}, c.remote_item_id);
}

bool DataDB::SetTeamTimeAxisItemPriority(const TeamItemPriorityChange& c) {
  return SetTimeAxisItem(*this, "priority=?, update_at=?", {c.priority, c.update_at},
                         c.remote_item_id);
}

bool DataDB::GetTeamTimeAxisItem(const std::u16string& remote_item_id, TeamTimeAxisItemRecord* item,
                                 bool include_deleted) {
  // With include_deleted the delete_at test is dropped, so a row marked as deleted is found too.
  const std::string sql =
      include_deleted ? "SELECT * FROM team_timeaxis_items WHERE remote_item_id=?"
                      : "SELECT * FROM team_timeaxis_items WHERE remote_item_id=? AND delete_at=0";
  return ReadTeamRow(*this, sql, remote_item_id, &ReadTeamTimeAxisItemRow, item,
                     TableMessage(kTeamTimeAxisNoteKind.item_read_name, kReadFailedTail));
}

bool DataDB::GetTeamTimeAxisItems(std::vector<TeamTimeAxisItemRecord>* items) {
  return ReadItems(*this, "delete_at=0", {}, items, u"");
}

// Searches across all teams; the variant below narrows this to one team.
bool DataDB::GetTeamTimeAxisItemsByPriority(const std::u16string& priority,
                                            std::vector<TeamTimeAxisItemRecord>* items) {
  return ReadItems(*this, "priority=? AND delete_at=0", {priority}, items, priority);
}

bool DataDB::GetTeamTimeAxisItemsOfTeamByPriority(const std::u16string& team_id,
                                                  const std::u16string& priority,
                                                  std::vector<TeamTimeAxisItemRecord>* items) {
  return ReadItems(*this, "team_id=? AND priority=? AND delete_at=0", {team_id, priority}, items,
                   team_id);
}

bool DataDB::GetTeamTimeAxisItemsOfTeam(const std::u16string& team_id,
                                        std::vector<TeamTimeAxisItemRecord>* items) {
  return ReadItems(*this, "team_id=? AND delete_at=0", {team_id}, items, team_id);
}

bool DataDB::GetTeamTimeAxisItemsOfNote(const std::u16string& remote_note_id, bool descending,
                                        std::vector<TeamTimeAxisItemRecord>* items) {
  // The ORDER BY can ride in the fragment because nothing is added after it. Both keys turn
  // together: of two items with equal complete_at, descending puts the later created one first.
  return ReadItems(*this,
                   descending ? "remote_note_id=? AND delete_at=0 ORDER BY complete_at DESC, "
                                "create_at DESC"
                              : "remote_note_id=? AND delete_at=0 ORDER BY complete_at ASC, "
                                "create_at ASC",
                   {remote_note_id}, items, remote_note_id);
}

bool DataDB::GetTeamTimeAxisItemsByDesktopPopup(std::vector<TeamTimeAxisItemRecord>* items) {
  // A column name can't be bound as a value, so it is joined into the text from the kind's
  // constants; the setting itself is bound.
  return ReadItems(*this, std::string(kTeamTimeAxisNoteKind.popup_column) + "=? AND delete_at=0",
                   {gAppConstants->setting_on}, items, u"");
}

}  // namespace zettrapad
