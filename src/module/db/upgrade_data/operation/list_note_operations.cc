// The old changes of the notes with items: remind, time-axis and to-do notes.
#include <functional>

#include "src/core/app_constants.h"
#include "src/module/db/records/record_remind_times.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/db/upgrade_data/item/item_define.h"
#include "src/module/db/upgrade_data/legacy_operation_names.h"
#include "src/module/db/upgrade_data/legacy_reminders.h"
#include "src/module/db/upgrade_data/operation/note_define.h"
#include "src/module/db/upgrade_data/operation/upgrade_operation_data.h"
#include "src/tool/time/item_remind.h"

namespace zettrapad {

namespace {

using N = LegacyOperationTypeNames;

bool NameIn(const std::u16string& name, std::initializer_list<const char16_t*> names) {
  for (const char16_t* n : names) {
    if (name == n) return true;
  }
  return false;
}

template <class Map>
const typename Map::mapped_type* FindIn(const Map& map, const std::u16string& id) {
  auto found = map.find(id);
  return found == map.end() ? nullptr : &found->second;
}

// One kind of note with items: where its old rows are and how they convert.
template <class Container, class OldItem, class Note, class Item>
struct ListKind {
  std::u16string word;  // in the operation names
  std::u16string note_type;
  const std::map<std::u16string, Container>& containers;
  const std::map<std::u16string, LegacyNoteFolderPlacement>& placements;
  const std::map<std::u16string, OldItem>& items;
  std::function<Note(const Container&, const LegacyNoteFolderPlacement&)> note;
  std::function<Item(const OldItem&)> item;
  using NoteT = Note;
  using ItemT = Item;

  Note NoteOf(const Container& c) const {
    const LegacyNoteFolderPlacement* placed = FindIn(placements, c.local_container_id);
    return note(c, placed ? *placed : LegacyNoteFolderPlacement{});
  }
  // The items named that the old table holds, in the note |c|.
  std::vector<Item> ItemsOf(const std::vector<LegacyNoteItemId>& ids, const Container& c) const {
    std::vector<Item> out;
    for (const LegacyNoteItemId& id : ids) {
      const OldItem* old = FindIn(items, id.local_item_id);
      if (!old) continue;
      Item built = item(*old);
      built.local_note_id = c.local_container_id;
      built.remote_note_id = c.remote_container_id;
      out.push_back(std::move(built));
    }
    return out;
  }
  std::u16string Name(const char16_t* rest) const { return u"user_" + word + rest; }
};

template <class K>
void NoteNewEntry(const K& k, const LegacyOperationRecord& row, const std::u16string& id,
                  const std::vector<LegacyNoteItemId>& item_ids,
                  LegacyOperationMigrationResult* result) {
  const auto* c = FindIn(k.containers, id);
  if (!c) {
    result->skip = true;
    return;
  }
  NoteDatasNewDetailsOf<typename K::NoteT, typename K::ItemT> d;
  d.notes.push_back(k.NoteOf(*c));
  d.items = k.ItemsOf(item_ids, *c);
  OperationInfoList infos;
  AppendNoteOperation(&infos, k.note_type, id, kOprCreate);
  for (const auto& item : d.items)
    AppendItemOperation(&infos, k.note_type, item.local_item_id, kOprCreate);
  FillLegacyEntry(row, k.Name(u"_datas_new"), d.ToJson(), infos, result);
}

template <class FullModify, class K>
void NoteModifyAllEntry(const K& k, const LegacyOperationRecord& row,
                        const LegacyNoteModifyAllDetails& p,
                        LegacyOperationMigrationResult* result) {
  const auto* c = FindIn(k.containers, p.local_container_id);
  if (!c) {
    result->skip = true;
    return;
  }
  FullModify d;
  if constexpr (requires { d.has_note; }) d.has_note = true;
  d.note = k.NoteOf(*c);
  d.created_items = k.ItemsOf(p.new_items, *c);
  d.modified_items = k.ItemsOf(p.modified_items, *c);
  for (const LegacyDeletedItemIds& gone : p.deleted_items) {
    d.deleted_local_item_ids.push_back(gone.local_item_id);
  }
  OperationInfoList infos;
  AppendNoteOperation(&infos, k.note_type, p.local_container_id, kOprModify);
  for (const auto& item : d.created_items) {
    AppendItemOperation(&infos, k.note_type, item.local_item_id, kOprCreate);
  }
  for (const auto& item : d.modified_items) {
    AppendItemOperation(&infos, k.note_type, item.local_item_id, kOprModify);
  }
  AppendItemOperations(&infos, k.note_type, d.deleted_local_item_ids, kOprDelete);
  FillLegacyEntry(row, k.Name(u"_note_full_modify"), d.ToJson(), infos, result);
}

// The note changes every kind with items shares; false for other names.
template <class FullModify, class K>
bool NoteLevelChange(const K& k, const LegacyOperationRecord& row,
                     std::initializer_list<const char16_t*> new_names,
                     std::initializer_list<const char16_t*> hard_names,
                     std::initializer_list<const char16_t*> modify_all_names,
                     LegacyOperationMigrationResult* result) {
  const std::u16string& name = row.operation;
  if (NameIn(name, new_names)) {
    LegacyNoteNewDetails p;
    p.FromJson(row.operation_details);
    NoteNewEntry(k, row, p.local_container_id, p.items, result);
  } else if (NameIn(name, hard_names)) {
    LegacyNoteModifyAllDetails p;
    p.FromJson(row.operation_details);
    const auto* c = FindIn(k.containers, p.local_container_id);
    if (!c) {
      result->skip = true;
    } else if (c->remote_container_id.empty()) {
      NoteNewEntry(k, row, p.local_container_id, p.new_items, result);
    } else {
      NoteModifyAllEntry<FullModify>(k, row, p, result);
    }
  } else if (NameIn(name, modify_all_names)) {
    LegacyNoteModifyAllDetails p;
    p.FromJson(row.operation_details);
    NoteModifyAllEntry<FullModify>(k, row, p, result);
  } else {
    return MigrateLegacyNoteFieldChange(row, k.word, k.note_type, result);
  }
  return true;
}

// A new item of a known note, carried as a creation of items.
template <class K>
void ItemNewEntry(const K& k, const LegacyOperationRecord& row, const std::u16string& note_id,
                  const std::u16string& item_id, LegacyOperationMigrationResult* result) {
  const auto* c = FindIn(k.containers, note_id);
  if (!c || !FindIn(k.items, item_id)) {
    result->skip = true;
    return;
  }
  NoteDatasNewDetailsOf<typename K::NoteT, typename K::ItemT> d;
  d.items = k.ItemsOf({{item_id}}, *c);
  OperationInfoList infos;
  AppendItemOperation(&infos, k.note_type, item_id, kOprCreate);
  FillLegacyEntry(row, k.Name(u"_datas_new"), d.ToJson(), infos, result);
}

// "<kind>_item_delete" and "_batch_delete"; false for other names.
template <class K>
bool ItemDeleteChange(const K& k, const LegacyOperationRecord& row,
                      LegacyOperationMigrationResult* result) {
  UserItemsDeleteDetails d;
  d.delete_at = LegacyOperationMicros(row);
  if (row.operation == k.word + u"_item_delete") {
    LegacyItemDeleteDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_item_id, result)) return true;
    d.local_item_ids.push_back(p.local_item_id);
  } else if (row.operation == k.word + u"_item_batch_delete") {
    LegacyItemBatchDeleteDetails p;
    p.FromJson(row.operation_details);
    d.local_item_ids = p.local_item_ids;
  } else {
    return false;
  }
  OperationInfoList infos;
  AppendItemOperations(&infos, k.note_type, d.local_item_ids, kOprDelete);
  FillLegacyEntry(row, k.Name(u"_items_delete"), d.ToJson(), infos, result);
  return true;
}

void OneItemEntry(const LegacyOperationRecord& row, const std::u16string& note_type,
                  const std::u16string& operation, const std::u16string& item_id,
                  const std::u16string& details, LegacyOperationMigrationResult* result) {
  OperationInfoList infos;
  AppendItemOperation(&infos, note_type, item_id, kOprModify);
  FillLegacyEntry(row, operation, details, infos, result);
}

// ---- Remind notes ----

using RemindKind = ListKind<LegacyRemindContainerRecord, LegacyRemindItemRecord,
                            UserRemindNoteRecord, UserRemindItemRecord>;

UserRemindItemModifyContentAndRemindDetails::Info RemindSide(const std::u16string& content,
                                                             const LegacyRemindReminder& r,
                                                             const LegacyClock& now) {
  UserRemindItemModifyContentAndRemindDetails::Info s;
  s.content = content;
  s.remind_sms = r.remind_sms;
  s.remind_desktop_popup = s.remind_mobile_popup = r.remind_popup;
  s.remind_pattern = r.remind_pattern;
  s.remind_year = r.remind_year;
  s.remind_month = r.remind_month;
  s.remind_day = r.remind_day;
  s.remind_hour = r.remind_hour;
  s.remind_minute = r.remind_minute;
  s.remind_days_of_month = r.remind_days_of_month;
  s.remind_days_of_week = r.remind_days_of_week;
  s.remind_hour_from = r.remind_hour_from;
  s.remind_hour_to = r.remind_hour_to;
  s.remind_minute_from = r.remind_minute_from;
  s.remind_minute_to = r.remind_minute_to;
  s.remind_interval = r.remind_interval;
  s.next_remind_at = RemindRecordNextRemindAt(s, now);
  return s;
}

bool RemindItemChange(const RemindKind& k, const LegacyOperationRecord& row,
                      const LegacyOperationSets& sets, LegacyOperationMigrationResult* result) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& name = row.operation;
  const int64_t at = LegacyOperationMicros(row);
  if (name == N::kRemindItemNew) {
    LegacyRemindItemNewDetails p;
    p.FromJson(row.operation_details);
    ItemNewEntry(k, row, p.local_container_id, p.local_item_id, result);
  } else if (name == N::kRemindItemModifyContent) {
    LegacyRemindItemModifyContentDetails p;
    p.FromJson(row.operation_details);
    if (!FindIn(k.items, p.local_item_id)) {
      result->skip = true;
      return true;
    }
    UserRemindItemModifyContentAndRemindDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = at;
    d.pre_modify_info = RemindSide(p.pre_content, p.pre_reminder, sets.now);
    d.modify_info = RemindSide(p.content, p.reminder, sets.now);
    OneItemEntry(row, k.note_type, c.opr_user_remind_item_modify_content_and_remind,
                 d.local_item_id, d.ToJson(), result);
  } else if (name == N::kRemindItemModifySorts) {
    LegacyItemModifySortsDetails p;
    p.FromJson(row.operation_details);
    UserItemsModifyTsortDetails d;
    d.update_at = at;
    OperationInfoList infos;
    for (const LegacyItemSortEntry& e : p.item_sorts) {
      const LegacyRemindItemRecord* old = FindIn(k.items, e.local_item_id);
      if (!old) {
        result->skip = true;
        return true;
      }
      d.item_modify_infos.push_back(
          {e.local_item_id, {old->top_at, e.pre_sort}, {old->top_at, e.sort}});
      AppendItemOperation(&infos, k.note_type, e.local_item_id, kOprModify);
    }
    FillLegacyEntry(row, c.opr_user_remind_items_modify_tsort, d.ToJson(), infos, result);
  } else if (name == N::kRemindItemModifyTop) {
    LegacyItemModifyTopDetails p;
    p.FromJson(row.operation_details);
    if (!FindIn(k.items, p.local_item_id)) {
      result->skip = true;
      return true;
    }
    UserItemsModifyTopDetails d;
    d.update_at = at;
    d.item_modify_infos.push_back({p.local_item_id, {p.pre_top_at}, {p.top_at}});
    OneItemEntry(row, k.note_type, c.opr_user_remind_items_modify_top, p.local_item_id, d.ToJson(),
                 result);
  } else if (name == N::kRemindItemModifyAll) {
    LegacyRemindItemModifyAllDetails p;
    p.FromJson(row.operation_details);
    const LegacyRemindItemRecord* old = FindIn(k.items, p.local_item_id);
    if (!old) {
      result->skip = true;
      return true;
    }
    UserRemindItemModifyAllDetails d;
    d.update_at = at;
    d.modify_info = ConvertLegacyRemindItem(*old);
    d.modify_info.content = p.content;
    d.pre_modify_info = d.modify_info;
    OneItemEntry(row, k.note_type, c.opr_user_remind_item_modify_all, p.local_item_id, d.ToJson(),
                 result);
  } else {
    return ItemDeleteChange(k, row, result);
  }
  return true;
}

// ---- Time-axis notes ----

using TimeAxisKind = ListKind<LegacyTimeAxisContainerRecord, LegacyTimeAxisItemRecord,
                              UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;

template <class Side>
void SetTimeAxisReminder(const LegacyTimeAxisReminder& r, Side& s) {
  s.remind_sms = r.remind_sms;
  s.remind_desktop_popup = s.remind_mobile_popup = r.remind_popup;
  s.remind_year = r.remind_year;
  s.remind_month = r.remind_month;
  s.remind_day = r.remind_day;
  s.remind_hour = r.remind_hour;
  s.remind_minute = r.remind_minute;
}

// The item as it stands, and as it was before the change of |content| and
// |reminder|.
void TimeAxisModifyEntry(const TimeAxisKind& k, const LegacyOperationRecord& row,
                         const LegacyOperationSets& sets, const std::u16string& item_id,
                         const std::u16string& content, const LegacyTimeAxisReminder& reminder,
                         LegacyOperationMigrationResult* result) {
  const LegacyTimeAxisItemRecord* old = FindIn(k.items, item_id);
  if (!old) {
    result->skip = true;
    return;
  }
  UserTimeAxisItemModifyDetails d;
  d.update_at = LegacyOperationMicros(row);
  d.modify_info = ConvertLegacyTimeAxisItem(*old);
  d.pre_modify_info = d.modify_info;
  d.pre_modify_info.content = content;
  SetTimeAxisReminder(reminder, d.pre_modify_info);
  TimeAxisRecordRemindTimes(d.pre_modify_info, sets.now, &d.pre_modify_info.next_remind_at,
                            &d.pre_modify_info.complete_at);
  OneItemEntry(row, k.note_type, gAppConstants->opr_user_timeaxis_item_modify, item_id, d.ToJson(),
               result);
}

bool TimeAxisItemChange(const TimeAxisKind& k, const LegacyOperationRecord& row,
                        const LegacyOperationSets& sets, LegacyOperationMigrationResult* result) {
  const std::u16string& name = row.operation;
  if (name == N::kTimeaxisItemNew) {
    LegacyTimeAxisItemNewDetails p;
    p.FromJson(row.operation_details);
    ItemNewEntry(k, row, p.local_container_id, p.local_item_id, result);
  } else if (name == N::kTimeaxisItemModifyContent) {
    LegacyTimeAxisItemModifyContentDetails p;
    p.FromJson(row.operation_details);
    TimeAxisModifyEntry(k, row, sets, p.local_item_id, p.pre_content, p.pre_reminder, result);
  } else if (name == N::kTimeaxisItemModifyAll) {
    LegacyTimeAxisItemModifyAllDetails p;
    p.FromJson(row.operation_details);
    TimeAxisModifyEntry(k, row, sets, p.local_item_id, p.content, p.reminder, result);
  } else if (name == N::kTimeaxisItemModifyRemind) {
    LegacyTimeAxisItemModifyRemindDetails p;
    p.FromJson(row.operation_details);
    const LegacyTimeAxisItemRecord* old = FindIn(k.items, p.local_item_id);
    if (!old) {
      result->skip = true;
      return true;
    }
    UserTimeAxisItemModifyRemindDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = LegacyOperationMicros(row);
    SetTimeAxisReminder(p.pre_reminder, d.pre_modify_info);
    TimeAxisRecordRemindTimes(d.pre_modify_info, sets.now, &d.pre_modify_info.next_remind_at,
                              &d.pre_modify_info.complete_at);
    ParseLegacyTimeAxisReminder(*old, d.modify_info);
    d.modify_info.next_remind_at = old->next_remind_at;
    d.modify_info.complete_at = old->complete_at;
    OneItemEntry(row, k.note_type, gAppConstants->opr_user_timeaxis_item_modify_remind,
                 p.local_item_id, d.ToJson(), result);
  } else {
    return ItemDeleteChange(k, row, result);
  }
  return true;
}

// ---- To-do notes ----

using TodoKind = ListKind<LegacyTodoContainerRecord, LegacyTodoItemRecord, UserTodoNoteRecord,
                          UserTodoItemRecord>;

UserTodoItemConstantAndNotifyInfo TodoNotifySide(const LegacyTodoReminderTexts& r,
                                                 const LegacyClock& now) {
  UserTodoItemConstantAndNotifyInfo s;
  ParseLegacyTodoNotify(r, s);
  s.next_remind_at = TodoRecordNextRemindAt(s, now);
  return s;
}

bool TodoItemChange(const TodoKind& k, const LegacyOperationRecord& row,
                    const LegacyOperationSets& sets, LegacyOperationMigrationResult* result) {
  const AppConstants& c = *gAppConstants;
  const std::u16string& name = row.operation;
  const int64_t at = LegacyOperationMicros(row);
  auto skip_unless_known = [&](const std::u16string& id) -> const LegacyTodoItemRecord* {
    const LegacyTodoItemRecord* old = FindIn(k.items, id);
    if (!old) result->skip = true;
    return old;
  };
  if (NameIn(name, {N::kTodoItemNew, N::kTodoItemNewEx})) {
    LegacyTodoItemNewDetails p;
    p.FromJson(row.operation_details);
    ItemNewEntry(k, row, p.local_container_id, p.local_item_id, result);
  } else if (NameIn(name,
                    {N::kTodoItemModifyContent, N::kTodoItemModifyContentAndConstantAndNotifyEx,
                     N::kTodoItemModifyAll, N::kTodoItemModifyAllEx})) {
    // Only the item's id is read: the entry carries the item as it stands.
    LegacyItemDeleteDetails p;
    p.FromJson(row.operation_details);
    const LegacyTodoItemRecord* old = skip_unless_known(p.local_item_id);
    if (!old) return true;
    UserTodoItemModifyAllDetails d;
    d.update_at = at;
    d.pre_modify_info = d.modify_info = ConvertLegacyTodoItem(*old);
    OneItemEntry(row, k.note_type, c.opr_user_todo_item_modify_all, p.local_item_id, d.ToJson(),
                 result);
  } else if (name == N::kTodoItemModifyContentOnlyEx) {
    LegacyTodoItemModifyContentOnlyDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_item_id, result)) return true;
    UserTodoItemModifyContentDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = at;
    d.pre_modify_info.content = p.pre_content;
    d.modify_info.content = p.content;
    OneItemEntry(row, k.note_type, c.opr_user_todo_item_modify_content, p.local_item_id, d.ToJson(),
                 result);
  } else if (NameIn(name, {N::kTodoItemModifyRemind, N::kTodoItemModifyConstantAndNotifyEx})) {
    LegacyTodoItemModifyConstantAndNotifyDetails p;
    p.FromJson(row.operation_details);
    if (!skip_unless_known(p.local_item_id)) return true;
    UserTodoItemModifyConstantAndNotifyDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = at;
    d.pre_modify_info = TodoNotifySide(p.pre_reminder, sets.now);
    d.modify_info = TodoNotifySide(p.reminder, sets.now);
    OneItemEntry(row, k.note_type, c.opr_user_todo_item_modify_constant_and_notify, p.local_item_id,
                 d.ToJson(), result);
  } else if (name == N::kTodoItemModifyConstantAtEx) {
    LegacyTodoItemModifyConstantAtDetails p;
    p.FromJson(row.operation_details);
    const LegacyTodoItemRecord* old = skip_unless_known(p.local_item_id);
    if (!old) return true;
    UserTodoItemDoDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = at;
    d.pre_modify_info = {old->done,         old->closed,        old->done_at,
                         old->doer_id,      old->doer_nickname, old->doer_username,
                         p.pre_constant_at, old->create_at,     old->next_remind_at};
    d.modify_info.has_constant_at = true;
    d.modify_info.constant_at = p.constant_at;
    d.modify_info.next_remind_at = old->next_remind_at;
    OneItemEntry(row, k.note_type, c.opr_user_todo_item_do, p.local_item_id, d.ToJson(), result);
  } else if (NameIn(name, {N::kTodoItemModifyDone, N::kTodoItemModifyDoneEx})) {
    LegacyTodoItemModifyDoneDetails p;
    p.FromJson(row.operation_details);
    const LegacyTodoItemRecord* old = skip_unless_known(p.local_item_id);
    if (!old) return true;
    UserTodoItemDoDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = at;
    // A finished item was finished at the upgrade, as far as the service learns.
    const int64_t pre_done_at = IsSettingOn(p.pre_done) ? sets.now() * 1000000 : 0;
    d.pre_modify_info = {p.pre_done,       p.pre_closed,        pre_done_at,
                         p.pre_doer_id,    p.pre_doer_nickname, p.pre_doer_username,
                         old->constant_at, p.pre_create_at,     0};
    auto& m = d.modify_info;
    m.has_do_info = true;
    m.done = p.done;
    m.closed = p.closed;
    m.done_at = p.done_at;
    m.doer_id = p.doer_id;
    m.doer_nickname = p.doer_nickname;
    m.doer_username = p.doer_username;
    m.has_create_at = IsSettingOn(p.has_create_at);
    m.create_at = p.create_at;
    OneItemEntry(row, k.note_type, c.opr_user_todo_item_do, p.local_item_id, d.ToJson(), result);
  } else if (name == N::kTodoItemModifyUndoneEx) {
    LegacyTodoItemModifyUndoneDetails p;
    p.FromJson(row.operation_details);
    const LegacyTodoItemRecord* old = skip_unless_known(p.local_item_id);
    if (!old) return true;
    UserTodoItemModifyUndoneDetails d;
    d.local_item_id = p.local_item_id;
    d.update_at = at;
    const UserTodoItemRecord now = ConvertLegacyTodoItem(*old);
    for (UserTodoItemUndoneInfo* side : {&d.pre_modify_info, &d.modify_info}) {
      static_cast<TodoItemNotifyData&>(*side) = now;
      side->next_remind_at = old->next_remind_at;
      side->top_at = old->top_at;
      side->sort = old->sort;
    }
    static_cast<TodoItemDoneData&>(d.pre_modify_info) = {p.pre_done,          p.pre_closed,
                                                         p.pre_done_at,       p.pre_doer_id,
                                                         p.pre_doer_username, p.pre_doer_nickname};
    static_cast<TodoItemDoneData&>(d.modify_info) = {p.done,    p.closed,        p.done_at,
                                                     p.doer_id, p.doer_username, p.doer_nickname};
    OneItemEntry(row, k.note_type, c.opr_user_todo_item_modify_undone, p.local_item_id, d.ToJson(),
                 result);
  } else if (name == N::kTodoItemModifySorts) {
    LegacyItemModifySortsDetails p;
    p.FromJson(row.operation_details);
    UserTodoItemsModifySortDetails d;
    d.update_at = at;
    OperationInfoList infos;
    for (const LegacyItemSortEntry& e : p.item_sorts) {
      d.item_modify_infos.push_back({e.local_item_id, {e.pre_sort}, {e.sort}});
      AppendItemOperation(&infos, k.note_type, e.local_item_id, kOprModify);
    }
    FillLegacyEntry(row, c.opr_user_todo_items_modify_sort, d.ToJson(), infos, result);
  } else if (name == N::kTodoItemModifyTsortsEx) {
    LegacyTodoItemModifyTsortsDetails p;
    p.FromJson(row.operation_details);
    UserItemsModifyTsortDetails d;
    d.update_at = at;
    OperationInfoList infos;
    for (const LegacyTodoItemTsortEntry& e : p.item_tsorts) {
      d.item_modify_infos.push_back({e.local_item_id, {e.top_at, e.pre_sort}, {e.top_at, e.sort}});
      AppendItemOperation(&infos, k.note_type, e.local_item_id, kOprModify);
    }
    FillLegacyEntry(row, c.opr_user_todo_items_modify_tsort, d.ToJson(), infos, result);
  } else if (NameIn(name, {N::kTodoItemModifyTop, N::kTodoItemModifyTopEx})) {
    LegacyItemModifyTopDetails p;
    p.FromJson(row.operation_details);
    if (SkipLegacyEmptyId(row, p.local_item_id, result)) return true;
    UserItemsModifyTopDetails d;
    d.update_at = at;
    d.item_modify_infos.push_back({p.local_item_id, {p.pre_top_at}, {p.top_at}});
    OneItemEntry(row, k.note_type, c.opr_user_todo_items_modify_top, p.local_item_id, d.ToJson(),
                 result);
  } else {
    return ItemDeleteChange(k, row, result);
  }
  return true;
}

// The note changes, then the item changes of |k|'s kind; |result| is set
// only for a name of the kind.
template <class FullModify, class K, class ItemChange>
bool RunListGroup(const K& k, const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                  std::initializer_list<const char16_t*> new_names,
                  std::initializer_list<const char16_t*> hard_names,
                  std::initializer_list<const char16_t*> modify_all_names, ItemChange item_change,
                  LegacyOperationMigrationResult* result) {
  LegacyOperationMigrationResult slot;
  const bool known =
      NoteLevelChange<FullModify>(k, row, new_names, hard_names, modify_all_names, &slot) ||
      item_change(k, row, sets, &slot);
  if (known) *result = std::move(slot);
  return known;
}

}  // namespace

bool MigrateLegacyRemindNoteOperation(const LegacyOperationRecord& row,
                                      const LegacyOperationSets& sets,
                                      LegacyOperationMigrationResult* result) {
  const RemindKind k{u"remind",
                     gAppConstants->note_type_remind,
                     sets.notes.old_remind_containers,
                     sets.folders.remind_note_folders,
                     sets.items.old_remind_items,
                     &ConvertLegacyTodoOrRemindContainer,
                     &ConvertLegacyRemindItem};
  return RunListGroup<UserRemindNoteFullModifyDetails>(
      k, row, sets,
      {N::kRemindContainerNew, N::kRemindContainerNewAll, N::kRemindNoteNew,
       N::kRemindContainerHardTeamNew, N::kRemindContainerNewHardPrivacy},
      {N::kRemindContainerModifyHardTeam, N::kRemindContainerModifyHardPrivacy,
       N::kRemindContainerModifyHardPerson},
      {N::kRemindContainerModifyAll}, &RemindItemChange, result);
}

bool MigrateLegacyTimeAxisNoteOperation(const LegacyOperationRecord& row,
                                        const LegacyOperationSets& sets,
                                        LegacyOperationMigrationResult* result) {
  const TimeAxisKind k{u"timeaxis",
                       gAppConstants->note_type_timeaxis,
                       sets.notes.old_timeaxis_containers,
                       sets.folders.timeaxis_note_folders,
                       sets.items.old_timeaxis_items,
                       &ConvertLegacyTimeAxisContainer,
                       &ConvertLegacyTimeAxisItem};
  return RunListGroup<UserTimeAxisNoteFullModifyDetails>(
      k, row, sets,
      {N::kTimeaxisContainerNew, N::kTimeaxisContainerNewAll, N::kTimeaxisNoteNew,
       N::kTimeaxisContainerHardTeamNew, N::kTimeaxisContainerNewHardPrivacy},
      {N::kTimeaxisContainerModifyHardTeam, N::kTimeaxisContainerModifyHardPrivacy,
       N::kTimeaxisContainerModifyHardPerson},
      {N::kTimeaxisContainerModifyAll}, &TimeAxisItemChange, result);
}

bool RouteLegacyTodoOperation(const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                              LegacyOperationMigrationResult* result) {
  const TodoKind k{u"todo",
                   gAppConstants->note_type_todo,
                   sets.notes.old_todo_containers,
                   sets.folders.todo_note_folders,
                   sets.items.old_todo_items,
                   &ConvertLegacyTodoOrRemindContainer,
                   &ConvertLegacyTodoItem};
  return RunListGroup<UserTodoNoteFullModifyDetails>(
      k, row, sets,
      {N::kTodoContainerNew, N::kTodoContainerNewAll, N::kTodoNoteNewAllEx, N::kTodoNoteNew,
       N::kTodoNoteNewEx, N::kTodoNoteHardTeamNewEx, N::kTodoContainerNewHardPrivacy,
       N::kTodoNoteHardPrivateNewEx},
      {N::kTodoNoteHardTeamModifyEx, N::kTodoContainerModifyHardPrivacy,
       N::kTodoNoteHardPrivateModifyEx, N::kTodoContainerModifyHardPerson,
       N::kTodoNoteHardPersonalModifyEx},
      {N::kTodoContainerModifyAll, N::kTodoNoteModifyAllEx}, &TodoItemChange, result);
}

}  // namespace zettrapad
