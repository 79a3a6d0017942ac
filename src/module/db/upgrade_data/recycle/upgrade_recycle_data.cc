/*
 * Turns rows of the old recycles table into RecycleV1Record values whose details are snapshot
 * JSON. UpgradeLegacyRecycles picks a converter by the row's operation text, collects the records
 * for its caller and notes the rowid of each converted row in LegacyRowsRead. Note converters
 * branch on the header's mode into a team or a user snapshot, while item converters build user
 * snapshots only. ClearLegacyRecycles then removes the noted rows, so it needs the same
 * LegacyRowsRead the upgrade filled.
 */
#include "src/module/db/upgrade_data/recycle/upgrade_recycle_data.h"

#include <utility>

#include "src/core/app_constants.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/upgrade_data/legacy_operation_names.h"
#include "src/module/db/upgrade_data/legacy_payload.h"
#include "src/module/db/upgrade_data/recycle/recycle_item_define.h"
#include "src/module/db/upgrade_data/recycle/recycle_note_define.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {

namespace {

// Pairs each old column name with the member that receives it; a member added to
// LegacyRecycleRecord keeps its default until it has an entry here.
const std::vector<LegacyColumn<LegacyRecycleRecord>>& RecycleColumns() {
  using R = LegacyRecycleRecord;
  static const std::vector<LegacyColumn<R>> columns = {
      TextColumn("data_version", &R::data_version),
      TextColumn("operation", &R::operation),
      TextColumn("object_details", &R::object_details),
      TextColumn("state", &R::state),
      TextColumn("recycle_id", &R::recycle_id),
      TextColumn("operater", &R::operater),
      Int64Column("removed_at", &R::removed_at),
      Int64Column("recovered_at", &R::recovered_at),
  };
  return columns;
}

// Operation and details come as arguments because the row's own are still in the old form. State,
// ids, operater and both times carry over unchanged; data_version is not passed on.
void FillRecord(const LegacyRecycleRecord& row, const std::u16string& operation,
                std::u16string details, RecycleV1Record* out) {
  out->operation = operation;
  out->object_details = std::move(details);
  out->state = row.state;
  out->recycle_id = row.recycle_id;
  out->operater = row.operater;
  out->removed_at = row.removed_at;
  out->recovered_at = row.recovered_at;
}

// The note part of a snapshot, user or team; a recycled note comes back in a
// new note window's place.
template <class Snapshot>
void FillNotePart(const LegacyRecycledNoteHeader& old, bool time_axis, Snapshot& s) {
  const AppConstants& c = *gAppConstants;
  s.title = old.name;
  s.theme = old.theme;
  s.custom_theme = old.custom_theme;
  s.custom_bg_color = old.custom_bg_color;
  s.custom_style = old.custom_style;
  s.display = old.display;
  s.visibility = old.visibility;
  s.top_at = old.top_at;
  s.create_at = old.create_at;
  s.update_at = old.update_at;
  // The creation time serves as the fold time and, further down, as local_sort: a note with
  // create_at 500 gets 500 in both.
  s.fold_at = old.create_at;
  s.pos_left = c.note_form_default_x;
  s.pos_top = c.note_form_default_y;
  s.pos_width = c.note_form_default_width;
  s.pos_height = c.note_form_default_height;
  // Like the window's place and size above, these two are set from constants and take nothing from
  // the old header.
  s.edge_hide = c.edge_hide_auto;
  s.fixed = c.setting_off;
  // The requires test lets this one template compile for snapshots without a reversed member; the
  // runtime flag then limits the setting to time-axis notes.
  if (time_axis) {
    if constexpr (requires { s.reversed; }) s.reversed = c.setting_on;
  }
  s.single_show = old.single_show;
  s.local_sort = old.create_at;
  s.has_folder = false;
  // A team_id member is what tells a team snapshot from a user one. The same old fields land under
  // different names: local_container_id becomes the remote note id in a team but the local note id
  // for a user, and owner_id becomes the team or the user.
  if constexpr (requires { s.team_id; }) {
    s.remote_note_id = old.local_container_id;
    s.team_id = old.owner_id;
    s.delete_at = old.delete_at;
  } else {
    s.local_note_id = old.local_container_id;
    s.user_id = old.owner_id;
    // Personal and private notes share the user snapshot, so this flag is what keeps them apart:
    // private mode gives setting_on, personal gives setting_off.
    s.privacy = old.mode == c.legacy_container_private ? c.setting_on : c.setting_off;
  }
}

// Team rows: the user content's shared parts, then the team's own members.
TeamTodoItemSnapshotRow TeamRowOf(const UserTodoItemBackupContent& item, const std::u16string& id,
                                  const std::u16string& notify_users, int64_t delete_at) {
  TeamTodoItemSnapshotRow row;
  // Each cast narrows the assignment to one shared base. Members outside these three bases are not
  // covered by it and must be copied by name below, so a new member of the row needs its own line.
  static_cast<TodoItemDoneData&>(row) = item;
  static_cast<TodoItemCreaterData&>(row) = item;
  static_cast<TodoItemNotifyData&>(row) = item;
  row.remote_item_id = id;
  row.content = item.content;
  row.priority = item.priority;
  row.notify_user_ids = notify_users;
  row.top_at = item.top_at;
  row.sort = item.sort;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  row.delete_at = delete_at;
  row.next_remind_at = item.next_remind_at;
  return row;
}

// A remind row shares only its reminder base with the user content, and no priority is copied for
// it.
TeamRemindItemSnapshotRow TeamRowOf(const UserRemindItemBackupContent& item,
                                    const std::u16string& id, const std::u16string& users,
                                    int64_t delete_at) {
  TeamRemindItemSnapshotRow row;
  static_cast<RemindItemRemindData&>(row) = item;
  row.remote_item_id = id;
  row.content = item.content;
  row.remind_user_ids = users;
  row.top_at = item.top_at;
  row.sort = item.sort;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  row.delete_at = delete_at;
  row.next_remind_at = item.next_remind_at;
  return row;
}

// A time-axis row takes priority and complete_at, but unlike the other two kinds neither top_at
// nor sort.
TeamTimeAxisItemSnapshotRow TeamRowOf(const UserTimeAxisItemBackupContent& item,
                                      const std::u16string& id, const std::u16string& users,
                                      int64_t delete_at) {
  TeamTimeAxisItemSnapshotRow row;
  static_cast<TimeAxisItemRemindData&>(row) = item;
  row.remote_item_id = id;
  row.content = item.content;
  row.priority = item.priority;
  row.remind_user_ids = users;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  row.delete_at = delete_at;
  row.next_remind_at = item.next_remind_at;
  row.complete_at = item.complete_at;
  return row;
}

// These overloads hide that the extended to-do item names its users notify_user_ids where the
// other kinds have remind_user_ids, so ConvertListNote can treat all items alike. The result
// refers into the item and must not outlive it.
const std::u16string& UsersOf(const LegacyBackupTodoItem& old) { return old.remind_user_ids; }
const std::u16string& UsersOf(const LegacyBackupTodoItemEx& old) { return old.notify_user_ids; }
const std::u16string& UsersOf(const LegacyBackupRemindItem& old) { return old.remind_user_ids; }
const std::u16string& UsersOf(const LegacyBackupTimeAxisItem& old) { return old.remind_user_ids; }

// One name for the four content builders. The return type matters as much as the value: it selects
// the TeamRowOf overload and, through RowBase, the row type in EntriesText. As the type is
// deduced, these definitions must stand before the templates' instantiations can use them.
auto ContentOf(const LegacyBackupTodoItem& old, const LegacyClock& now) {
  return LegacyTodoItemContent(old, now);
}
auto ContentOf(const LegacyBackupTodoItemEx& old, const LegacyClock& now) {
  return LegacyTodoExItemContent(old, now);
}
auto ContentOf(const LegacyBackupRemindItem& old, const LegacyClock& now) {
  return LegacyRemindItemContent(old, now);
}
auto ContentOf(const LegacyBackupTimeAxisItem& old, const LegacyClock& now) {
  return LegacyTimeAxisItemContent(old, now);
}

// A list note by its mode: the team or the user snapshot of its kind.
template <class UserSnapshot, class TeamSnapshot, class Item>
bool ConvertListNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                     const std::u16string& theme, bool time_axis,
                     const std::u16string& user_operation, const std::u16string& team_operation,
                     RecycleV1Record* out) {
  const AppConstants& c = *gAppConstants;
  LegacyRecycledListNote<Item> note;
  // The theme passed in is the default of the note's kind and holds only when the JSON names none.
  note.FromJson(row.object_details, theme);
  const std::u16string& mode = note.header.mode;
  if (mode == c.legacy_container_team) {
    TeamSnapshot s;
    FillNotePart(note.header, time_axis, s);
    for (const Item& old : note.items) {
      // The old local item id becomes the team row's remote_item_id, and the item's own delete
      // time goes with it.
      s.items.push_back(
          TeamRowOf(ContentOf(old, now), old.local_item_id, UsersOf(old), old.delete_at));
    }
    FillRecord(row, team_operation, s.ToJson(), out);
    return true;
  }
  // Any other mode is refused before out is touched; the false result makes UpgradeLegacyRecycles
  // leave the row in the old table.
  if (mode != c.legacy_container_personal && mode != c.legacy_container_private) return false;
  UserSnapshot s;
  FillNotePart(note.header, time_axis, s);
  for (const Item& old : note.items) {
    using Row = typename decltype(s.items)::value_type;
    Row item = ContentOf(old, now);
    // The id is handed over separately from the content, as it is in EntriesText.
    item.local_item_id = old.local_item_id;
    s.items.push_back(std::move(item));
  }
  FillRecord(row, user_operation, s.ToJson(), out);
  return true;
}

// Declared without a body because it is used only inside decltype. Deduction from the pointer
// recovers the row type R beneath a content type, and it also works for a class derived from
// ItemBackupContentOf<R>.
template <class R>
R RowBase(const ItemBackupContentOf<R>*);

// A batch of items kept on their own, under their note and owner.
template <class Snapshot, class Content>
std::u16string EntriesText(const LegacyRecycledItemOwner& owner,
                           const std::vector<std::pair<std::u16string, Content>>& contents) {
  Snapshot snapshot;
  for (const auto& [id, content] : contents) {
    typename decltype(snapshot.items)::value_type entry;
    using Row = decltype(RowBase(static_cast<const Content*>(nullptr)));
    // Fills the entry's Row part in one assignment. The item id, note and user come from outside
    // the content and are set after it.
    static_cast<Row&>(entry) = content;
    entry.local_item_id = id;
    entry.local_note_id = owner.local_container_id;
    entry.user_id = owner.owner_id;
    snapshot.items.push_back(std::move(entry));
  }
  return snapshot.ToJson();
}

// Treats a single item as a batch of one, so that it gets the same snapshot shape as the
// multi-item kind. The parsed object plays two parts: ContentOf reads it as an item, and
// EntriesText reads it as the owner that supplies the note and user ids. No mode is checked, so
// the result is always true.
template <class Snapshot, class Old>
bool ConvertOneItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                    const std::u16string& operation, RecycleV1Record* out) {
  Old old;
  old.FromJson(row.object_details);
  using Content = decltype(ContentOf(old, now));
  std::vector<std::pair<std::u16string, Content>> contents;
  contents.emplace_back(old.local_item_id, ContentOf(old, now));
  FillRecord(row, operation, EntriesText<Snapshot>(old, contents), out);
  return true;
}

}  // namespace

// Unlike the list kinds, a normal note has no items, so it does not go through ConvertListNote but
// repeats the same choice by mode.
bool ConvertLegacyRecycledNormalNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out) {
  const AppConstants& c = *gAppConstants;
  LegacyRecycledNormalNote note;
  // The clock reading is scaled from seconds to microseconds, the unit FromJson expects:
  // 1700000000 becomes 1700000000000000. It is used only when the JSON has no local_at.
  note.FromJson(row.object_details, now() * 1000000);
  const LegacyRecycledNoteHeader& h = note.header;
  if (h.mode == c.legacy_container_team) {
    TeamNormalNoteSnapshot s;
    FillNotePart(h, false, s);
    // Content and local time are set here because FillNotePart also serves the list notes, whose
    // reader clears both.
    s.content = h.content;
    s.local_at = h.local_at;
    FillRecord(row, c.recycle_team_normal_note, s.ToJson(), out);
    return true;
  }
  if (h.mode != c.legacy_container_personal && h.mode != c.legacy_container_private) return false;
  UserNormalNoteSnapshot s;
  FillNotePart(h, false, s);
  s.content = h.content;
  s.local_at = h.local_at;
  // Only the user branch sets a scroll position; the restored note starts at 0.
  s.vscroll_pos = 0;
  FillRecord(row, c.recycle_user_normal_note, s.ToJson(), out);
  return true;
}

bool ConvertLegacyRecycledTodoNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                   RecycleV1Record* out) {
  const AppConstants& c = *gAppConstants;
  return ConvertListNote<UserTodoNoteSnapshot, TeamTodoNoteSnapshot, LegacyBackupTodoItem>(
      row, now, c.default_theme_todo_note, false, c.recycle_user_todo_note,
      c.recycle_team_todo_note, out);
}

// Differs from the plain to-do converter in the item type alone. Both give the same snapshots,
// default theme and operations, so the new record no longer shows which old shape it came from.
bool ConvertLegacyRecycledTodoNoteEx(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out) {
  const AppConstants& c = *gAppConstants;
  return ConvertListNote<UserTodoNoteSnapshot, TeamTodoNoteSnapshot, LegacyBackupTodoItemEx>(
      row, now, c.default_theme_todo_note, false, c.recycle_user_todo_note,
      c.recycle_team_todo_note, out);
}

bool ConvertLegacyRecycledRemindNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out) {
  const AppConstants& c = *gAppConstants;
  return ConvertListNote<UserRemindNoteSnapshot, TeamRemindNoteSnapshot, LegacyBackupRemindItem>(
      row, now, c.default_theme_remind_note, false, c.recycle_user_remind_note,
      c.recycle_team_remind_note, out);
}

// The only list kind that passes true for time_axis, which makes FillNotePart switch reversed on.
bool ConvertLegacyRecycledTimeAxisNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                       RecycleV1Record* out) {
  const AppConstants& c = *gAppConstants;
  return ConvertListNote<UserTimeAxisNoteSnapshot, TeamTimeAxisNoteSnapshot,
                         LegacyBackupTimeAxisItem>(row, now, c.default_theme_timeaxis_note, true,
                                                   c.recycle_user_timeaxis_note,
                                                   c.recycle_team_timeaxis_note, out);
}

// Item rows have no team form here: this kind, the extended one and the batch below all become
// recycle_user_todo_items.
bool ConvertLegacyRecycledTodoItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                                   RecycleV1Record* out) {
  return ConvertOneItem<UserTodoItemsSnapshot, LegacyRecycledTodoItem>(
      row, now, gAppConstants->recycle_user_todo_items, out);
}

bool ConvertLegacyRecycledTodoItemEx(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out) {
  return ConvertOneItem<UserTodoItemsSnapshot, LegacyRecycledTodoItemEx>(
      row, now, gAppConstants->recycle_user_todo_items, out);
}

// One old row with several items under one note and owner becomes one record, entries in stored
// order. Three item_infos give one record with three entries; an empty list still gives a record,
// with no entries.
bool ConvertLegacyRecycledTodoItemsEx(const LegacyRecycleRecord& row, const LegacyClock& now,
                                      RecycleV1Record* out) {
  LegacyRecycledTodoItemsEx old;
  old.FromJson(row.object_details);
  std::vector<std::pair<std::u16string, UserTodoItemBackupContent>> contents;
  for (const LegacyBackupTodoItemEx& info : old.item_infos) {
    contents.emplace_back(info.local_item_id, LegacyTodoExItemContent(info, now));
  }
  FillRecord(row, gAppConstants->recycle_user_todo_items,
             EntriesText<UserTodoItemsSnapshot>(old, contents), out);
  return true;
}

bool ConvertLegacyRecycledRemindItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out) {
  return ConvertOneItem<UserRemindItemsSnapshot, LegacyRecycledRemindItem>(
      row, now, gAppConstants->recycle_user_remind_items, out);
}

bool ConvertLegacyRecycledTimeAxisItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                                       RecycleV1Record* out) {
  return ConvertOneItem<UserTimeAxisItemsSnapshot, LegacyRecycledTimeAxisItem>(
      row, now, gAppConstants->recycle_user_timeaxis_items, out);
}

// The records gather in a local vector and replace out only after the whole table was read. The
// read list is filled row by row instead, so after a false result it may already name rows whose
// records were dropped; use it for clearing only after a true one.
bool UpgradeLegacyRecycles(ndb::SQLiteDB& db, const LegacyClock& now,
                           std::vector<RecycleV1Record>* out, LegacyRowsRead* read) {
  using Names = LegacyOperationTypeNames;
  using Converter = bool (*)(const LegacyRecycleRecord&, const LegacyClock&, RecycleV1Record*);
  // Names are compared with the row's operation as exact text. An old kind without an entry here
  // is not converted and stays in the old table.
  static const std::pair<const char16_t*, Converter> kKinds[] = {
      {Names::kRecycleNormalNote, &ConvertLegacyRecycledNormalNote},
      {Names::kRecycleTodoNote, &ConvertLegacyRecycledTodoNote},
      {Names::kRecycleTodoNoteEx, &ConvertLegacyRecycledTodoNoteEx},
      {Names::kRecycleRemindNote, &ConvertLegacyRecycledRemindNote},
      {Names::kRecycleTimeaxisNote, &ConvertLegacyRecycledTimeAxisNote},
      {Names::kRecycleTodoItem, &ConvertLegacyRecycledTodoItem},
      {Names::kRecycleTodoItemEx, &ConvertLegacyRecycledTodoItemEx},
      {Names::kRecycleTodoItemsEx, &ConvertLegacyRecycledTodoItemsEx},
      {Names::kRecycleRemindItem, &ConvertLegacyRecycledRemindItem},
      {Names::kRecycleTimeaxisItem, &ConvertLegacyRecycledTimeAxisItem},
  };
  std::vector<RecycleV1Record> result;
  const bool ok = ReadLegacyTable<LegacyRecycleRecord>(
      db, "recycles", RecycleColumns(), [&](int64_t rowid, LegacyRecycleRecord&& row) {
        Converter convert = nullptr;
        for (const auto& [name, converter] : kKinds) {
          // The loop runs on after a match, so the names must be distinct; of two equal ones the
          // later would win.
          if (row.operation == name) convert = converter;
        }
        // Returning ends the work on this row only. Its rowid never reaches read, so the later
        // clearing passes it by.
        if (!convert) {
          LogLegacyRowKept("recycles", row.operation);
          return;
        }
        RecycleV1Record record;
        if (!convert(row, now, &record)) {
          // Only a note's mode refuses; the row waits for a version that knows it.
          JsonDocument document;
          // The converters return only a bool, so the details are parsed again here just to name
          // the mode in the log.
          ParseLegacyPayload(row.object_details, document);
          LogLegacyRowKept("recycles", GetJsonStringOrDefault(document, u"mode", u""));
          return;
        }
        // Noted only once the conversion has succeeded, so a refused row is never listed for
        // removal.
        read->Add("recycles", rowid);
        result.push_back(std::move(record));
      });
  if (!ok) return false;
  *out = std::move(result);
  return true;
}

// Hands over only the rowids noted during the upgrade, so rows of unknown kinds and refused notes
// remain. Call it after the converted records are stored, since until then the old rows are the
// lasting copy.
bool ClearLegacyRecycles(ndb::SQLiteDB& db, const LegacyRowsRead& read) {
  return read.Remove(db, "recycles", u"旧版本回收记录");
}

}  // namespace zettrapad
