/*
 * Moves what a guest made without an account into the database of an account. CollectGuestData
 * reads the guest's live rows into memory, and MergeGuestData writes them with fresh ids and the
 * account as owner, inside one write scope that is committed or rolled back as a whole. Folders go
 * first, as notes need their new folder ids; the notes then yield maps from old to new ids, which
 * backups and tab orders are re-keyed with. A merge id taken from the guest beforehand is recorded
 * in the account together with the data, so a repeated run can tell what it already has.
 * ClearMergedGuestData comes last: it empties the guest and gives it a new merge id.
 */
#include "src/module/db/guest_data_merge.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/table_helpers.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/table_layouts.h"
#include "src/tool/random_ids.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

namespace {

// gAppConstants is dereferenced without a check, so it must be set before a merge starts.
const AppConstants& MergeConstants() { return *gAppConstants; }

// misc_string keys: the guest's current merge id, and the one the account
// last took in.
constexpr char16_t kGuestMergeIdKey[] = u"guest_merge_id";
constexpr char16_t kMergedGuestIdKey[] = u"merged_guest_merge_id";

// The value is cleared first, so a key with no row reads as an empty string. Callers take an empty
// value to mean "nothing stored" and look at the result only for a failed query.
bool ReadMiscString(DataDB& db, const std::u16string& type, std::u16string* value) {
  value->clear();
  return db.ReadRows("SELECT value FROM misc_string WHERE type=?", {type},
                     [&](const ndb::SQLiteStatement& row) { *value = row.GetTextField16(0); },
                     {u"杂项：获取数据失败，错误码为{0}，类型为{1}", {type}});
}

bool WriteMiscString(DataDB& db, const std::u16string& type, const std::u16string& value) {
  return db.RunWrite("REPLACE INTO misc_string (type, value) VALUES (?, ?)", {type, value},
                     {u"杂项：更新数据出现错误，错误码为{0}，类型为{1}", {type}});
}

// What a merge took in, by the guest's ids: a login that finds the merge
// recorded while the guest still holds its data (its backup or clean-up
// failed, or the program ended between) takes in only what is not there yet,
// so nothing the guest made meanwhile is cleared away unmerged. Kept as
// lines "f\tguest id\taccount id", "n\tguest id", "i\tguest id" (to-do items
// of no note) after a first line with the merge id.
constexpr char16_t kMergedGuestObjectsKey[] = u"merged_guest_objects";

// Folders keep the account id as well, because notes made later in an old folder must find that
// folder again. For notes and items it is enough to know that they went in.
struct MergedGuestObjects {
  std::map<std::u16string, std::u16string> folders;  // guest id -> account id
  std::set<std::u16string> notes;
  std::set<std::u16string> items;
};

// The objects recorded for |merge_id|; empty for another merge.
bool ReadMergedGuestObjects(DataDB& account, const std::u16string& merge_id,
                            MergedGuestObjects* out) {
  std::u16string text;
  if (!ReadMiscString(account, kMergedGuestObjectsKey, &text)) return false;
  std::vector<std::u16string> lines = nbase::SplitNonEmpty(text, u"\n");
  // A list that belongs to another merge, or no list yet, is not a failure: the result is true and
  // |out| stays as it was. An empty merge id never matches.
  if (lines.empty() || lines.front() != merge_id || merge_id.empty()) return true;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::u16string> parts = nbase::SplitNonEmpty(lines[i], u"\t");
    // Letter and number of parts must both fit; a line of another shape is passed over without
    // failing the read.
    if (parts.size() == 3 && parts[0] == u"f") out->folders[parts[1]] = parts[2];
    if (parts.size() == 2 && parts[0] == u"n") out->notes.insert(parts[1]);
    if (parts.size() == 2 && parts[0] == u"i") out->items.insert(parts[1]);
  }
  return true;
}

bool WriteMergedGuestObjects(DataDB& account, const std::u16string& merge_id,
                             const MergedGuestObjects& objects) {
  // For merge id "M", folder "g1" written as "a1" and note "g2", the text is "M", then
  // "f\tg1\ta1", then "n\tg2", each on a line of its own. Nothing is escaped, so ids must not
  // contain tabs or line breaks.
  std::u16string text = merge_id;
  for (const auto& [guest, own] : objects.folders) text += u"\nf\t" + guest + u"\t" + own;
  for (const std::u16string& id : objects.notes) text += u"\nn\t" + id;
  for (const std::u16string& id : objects.items) text += u"\ni\t" + id;
  return WriteMiscString(account, kMergedGuestObjectsKey, text);
}

// ---- Collecting ----

// One kind of note as the merge reads and writes it.
template <class Note, class Item>
struct NoteTables {
  const NoteKindFacts* kind;  // its tables and kind key
  void (*read_note)(const ndb::SQLiteStatement&, Note&);
  void (*read_item)(const ndb::SQLiteStatement&, Item&);  // nullptr: the kind holds no items
};

// Normal notes use NoItems as the item type, which makes CollectNotes leave out the item query at
// compile time, so the null reader is never called.
const NoteTables<UserNormalNoteRecord, NoItems> kNormalTables = {&kUserNormalNoteKind,
                                                                 &ReadUserNormalNoteRow, nullptr};
const NoteTables<UserTodoNoteRecord, UserTodoItemRecord> kTodoTables = {
    &kUserTodoNoteKind, &ReadUserTodoNoteRow, &ReadUserTodoItemRow};
// Remind notes are read by the to-do note reader, while their items have a reader of their own. A
// change to the columns of one note table therefore has to suit the other as well.
const NoteTables<UserRemindNoteRecord, UserRemindItemRecord> kRemindTables = {
    &kUserRemindNoteKind, &ReadUserTodoNoteRow, &ReadUserRemindItemRow};
const NoteTables<UserTimeAxisNoteRecord, UserTimeAxisItemRecord> kTimeAxisTables = {
    &kUserTimeAxisNoteKind, &ReadUserTimeAxisNoteRow, &ReadUserTimeAxisItemRow};

// The live notes of a kind with their live items; items of no note go to
// |loose| (when given), items of a note that is not live stay behind with it.
template <class Note, class Item>
bool CollectNotes(DataDB& guest, const NoteTables<Note, Item>& k,
                  const IsUnchangedDefaultNoteFn& is_unchanged_default,
                  std::vector<GuestNoteOf<Note, Item>>* notes, std::vector<Item>* loose = nullptr) {
  std::vector<Note> rows;
  if (!guest.ReadRows(std::string("SELECT * FROM ") + k.kind->table + " WHERE delete_at=0", {},
                      AppendEachRow(&rows, k.read_note), {u"匿名数据：获取数据失败，错误码为{0}"},
                      false)) {
    return false;
  }
  // Holds positions and not pointers, because |notes| may move its elements when it grows.
  std::map<std::u16string, size_t> index;
  for (Note& row : rows) {
    GuestNoteOf<Note, Item> entry;
    // Without a callback no note counts as an unchanged default, so all of them are merged. The
    // call needs the row's id and therefore has to come before the row is moved away below.
    entry.unchanged_default =
        is_unchanged_default &&
        is_unchanged_default(guest, MergeConstants().*k.kind->note_type, row.local_note_id);
    entry.note = std::move(row);
    // The size before push_back is the position the entry is about to get.
    index.emplace(entry.note.local_note_id, notes->size());
    notes->push_back(std::move(entry));
  }
  if constexpr (!std::is_same_v<Item, NoItems>) {
    std::vector<Item> items;
    if (!guest.ReadRows(std::string("SELECT * FROM ") + k.kind->item_table + " WHERE delete_at=0",
                        {}, AppendEachRow(&items, k.read_item),
                        {u"匿名数据：获取数据失败，错误码为{0}"}, false)) {
      return false;
    }
    for (Item& item : items) {
      // An item with no note id is handed over if the caller gave a list for it, and dropped
      // otherwise. Here only the to-do kind passes such a list.
      if (item.local_note_id.empty()) {
        if (loose) loose->push_back(std::move(item));
        continue;
      }
      auto note = index.find(item.local_note_id);
      if (note != index.end()) (*notes)[note->second].items.push_back(std::move(item));
    }
  }
  return true;
}

// ---- Re-keying ----

// The to-do rule: the account becomes the creater, and the doer when there is one.
template <class Set>
void ApplyDoerAndCreater(bool has_doer, const GuestMergeAccount& to, Set set) {
  // Without a doer, the three doer fields are set to empty, so no leftover name of the guest
  // remains. The creater is replaced in either case.
  const std::u16string none;
  set(u"doer_id", has_doer ? to.user_id : none);
  set(u"doer_username", has_doer ? to.user_name : none);
  set(u"doer_nickname", has_doer ? to.nickname : none);
  set(u"creater_id", to.user_id);
  set(u"creater_username", to.user_name);
  set(u"creater_nickname", to.nickname);
}

void ApplyDoerAndCreater(const GuestMergeAccount& to, TodoItemDoneData& done,
                         TodoItemCreaterData& creater) {
  // Whether there is a doer is settled before the first call of the callback. That matters because
  // the callback overwrites doer_id itself.
  ApplyDoerAndCreater(!done.doer_id.empty(), to,
                      [&](std::u16string_view key, const std::u16string& value) {
                        // The keys are the JSON names, so that one rule serves both these structs
                        // and the stored snapshots. A key added to the rule above must get a line
                        // here too, or it is silently ignored.
                        if (key == u"doer_id") done.doer_id = value;
                        if (key == u"doer_username") done.doer_username = value;
                        if (key == u"doer_nickname") done.doer_nickname = value;
                        if (key == u"creater_id") creater.creater_id = value;
                        if (key == u"creater_username") creater.creater_username = value;
                        if (key == u"creater_nickname") creater.creater_nickname = value;
                      });
}

// Item entries of the creation payloads, field by field from the guest's row;
// the creators compute the reminder times afresh.
UserTodoItemRow PayloadItem(const UserTodoItemRecord& item, const GuestMergeAccount& to) {
  // The row comes back without a local_item_id; MergeNotes assigns a new one right after.
  UserTodoItemRow row;
  // Each cast copies just the part that both types inherit, so a field added to one of these bases
  // is carried over without a change here.
  static_cast<TodoItemDoneData&>(row) = item;
  static_cast<TodoItemCreaterData&>(row) = item;
  static_cast<TodoItemNotifyData&>(row) = item;
  ApplyDoerAndCreater(to, row, row);
  row.content = item.content;
  row.priority = item.priority;
  row.top_at = item.top_at;
  row.sort = item.sort;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  return row;
}

// Remind items name no doer or creater, so the account goes unused. The parameter stays so that
// MergeNotes can call PayloadItem in the same way for each kind of item.
UserRemindItemRow PayloadItem(const UserRemindItemRecord& item, const GuestMergeAccount&) {
  UserRemindItemRow row;
  static_cast<RemindItemRemindData&>(row) = item;
  row.content = item.content;
  row.top_at = item.top_at;
  row.sort = item.sort;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  return row;
}

UserTimeAxisItemRow PayloadItem(const UserTimeAxisItemRecord& item, const GuestMergeAccount&) {
  UserTimeAxisItemRow row;
  static_cast<TimeAxisItemRemindData&>(row) = item;
  row.content = item.content;
  row.priority = item.priority;
  row.create_at = item.create_at;
  row.update_at = item.update_at;
  return row;
}

template <class Payload, class Note>
Payload NotePayload(const Note& note, const std::u16string& local_note_id,
                    const UserFolderRecord* folder) {
  // Fills what the four kinds have in common. The content of a normal note and the items of the
  // others are added by MergeNotes afterwards.
  Payload p;
  static_cast<NoteLookData&>(p) = note;
  static_cast<NoteTimesData&>(p) = note;
  static_cast<NoteWindowData&>(p) = note;
  p.local_note_id = local_note_id;
  p.privacy = note.privacy;
  p.single_show = note.single_show;
  p.local_sort = note.local_sort;
  if (folder) {
    p.has_folder = true;
    // |folder| comes from the folder map, so both ids here are already those of the account. The
    // values are assigned by position and must follow the member order of the payload's folder.
    p.folder = {folder->local_folder_id, folder->parent_local_folder_id,
                folder->folder_name,     folder->folder_icon,
                folder->create_at,       folder->fold_at,
                folder->expand_onoff};
  }
  return p;
}

// Guest folder id -> the folder as written into the account.
using FolderMap = std::map<std::u16string, UserFolderRecord>;
// Guest note id -> the note's id in the account; only notes that were written.
using NoteMap = std::map<std::u16string, std::u16string>;

// Parents before children whatever their fold_at; a folder whose parent is
// not live (or that sits in a loop) is placed at the top level, so no live
// folder and none of its notes is left behind.
// Folders in |taken| went in with an earlier run of the merge: |map| holds
// those still live in the account, and they are not written again.
bool MergeFolders(DataDB& account, const GuestMergeAccount& to,
                  const std::vector<UserFolderRecord>& folders,
                  const std::map<std::u16string, std::u16string>& taken, FolderMap* map) {
  // Folders that a child may be placed under. A folder taken in earlier but since gone from the
  // account is not among them, so a new child of it goes to the top level instead of waiting for a
  // parent that never comes.
  std::set<std::u16string> live;
  std::vector<const UserFolderRecord*> pending;
  for (const UserFolderRecord& f : folders) {
    // An empty id cannot be a folder of its own: an empty parent id stands for the top level.
    if (f.local_folder_id.empty()) continue;
    if (taken.contains(f.local_folder_id)) {
      if (map->contains(f.local_folder_id)) live.insert(f.local_folder_id);
      continue;
    }
    live.insert(f.local_folder_id);
    pending.push_back(&f);
  }
  std::set<const UserFolderRecord*> cut_loose;
  // Each pass writes the folders whose parent is already in |map| and keeps the rest. With C in B,
  // B in A, and the list in the order C, B, A, the first pass writes A, the second B and the third
  // C.
  while (!pending.empty()) {
    std::vector<const UserFolderRecord*> waiting;
    for (const UserFolderRecord* f : pending) {
      std::u16string parent;
      const std::u16string& guest_parent = f->parent_local_folder_id;
      // A parent is looked up only if there is one, it is live and this folder was not cut from a
      // loop. Otherwise |parent| stays empty, which places the folder at the top level.
      if (!guest_parent.empty() && live.count(guest_parent) && !cut_loose.count(f)) {
        auto mapped = map->find(guest_parent);
        if (mapped == map->end()) {
          waiting.push_back(f);
          continue;
        }
        parent = mapped->second.local_folder_id;
      }
      UserFolderNewDetails d{CreateUuidString(), parent,     f->folder_name, f->folder_icon,
                             f->create_at,       f->fold_at, f->expand_onoff};
      if (!account.UserFolderNew(d, to.user_id)) return false;
      // The map gets the folder as the account now has it, with the new id, parent and owner.
      // NotePayload copies from this row, so a guest id left in it would end up in the account's
      // notes.
      UserFolderRecord written = *f;
      written.user_id = to.user_id;
      written.local_folder_id = d.local_folder_id;
      written.remote_folder_id.clear();
      written.parent_local_folder_id = parent;
      // Entered at once and not after the pass, so a child that stands later in the same list can
      // be written in this pass.
      map->emplace(f->local_folder_id, std::move(written));
    }
    // Only a loop of parents waits for itself: its first folder goes to the top.
    if (waiting.size() == pending.size()) cut_loose.insert(waiting.front());
    pending = std::move(waiting);
  }
  return true;
}

// Payload is deduced from the write method passed in, which ties each kind of note to its creator.
// The first failed write ends the run, and MergeGuestData then rolls everything back.
template <class Payload, class Note, class Item>
bool MergeNotes(DataDB& account, const GuestMergeAccount& to, bool skip_defaults,
                const std::vector<GuestNoteOf<Note, Item>>& notes, const FolderMap& folders,
                bool (DataDB::*write)(const Payload&, const std::u16string&),
                const std::set<std::u16string>& taken, NoteMap* map) {
  for (const GuestNoteOf<Note, Item>& entry : notes) {
    if (taken.contains(entry.note.local_note_id)) continue;
    // A first-run note this account already had is left out, and so are the
    // tab entries and backups that name it.
    if (entry.unchanged_default && skip_defaults) continue;
    const std::u16string& folder_id = entry.note.local_folder_id;
    // A note whose folder is not in the map is still merged, just without a folder.
    auto folder = folder_id.empty() ? folders.end() : folders.find(folder_id);
    const std::u16string id = CreateUuidString();
    Payload payload =
        NotePayload<Payload>(entry.note, id, folder == folders.end() ? nullptr : &folder->second);
    // Decided at compile time, as only the normal note has these content fields and the other
    // kinds have items.
    if constexpr (std::is_same_v<Note, UserNormalNoteRecord>) {
      payload.content = entry.note.content;
      payload.local_at = entry.note.local_at;
      payload.vscroll_pos = entry.note.vscroll_pos;
    } else {
      for (const Item& item : entry.items) {
        payload.items.push_back(PayloadItem(item, to));
        payload.items.back().local_item_id = CreateUuidString();
      }
    }
    if (!(account.*write)(payload, to.user_id)) return false;
    map->emplace(entry.note.local_note_id, id);
  }
  return true;
}

// The to-do items of no note, with one log row for all.
bool MergeInboxItems(DataDB& account, const GuestMergeAccount& to,
                     const std::vector<UserTodoItemRecord>& items,
                     const std::set<std::u16string>& taken) {
  UserTodoItemsNewDetails details;
  for (const UserTodoItemRecord& item : items) {
    // Items taken by an earlier run would get a fresh id below and so appear twice; the check
    // against the guest's id is what prevents it.
    if (taken.contains(item.local_item_id)) continue;
    TodoItemInfo info;
    static_cast<TodoItemDoneData&>(info) = item;
    static_cast<TodoItemCreaterData&>(info) = item;
    static_cast<TodoItemNotifyData&>(info) = item;
    static_cast<ItemOrderTimesData&>(info) = item;
    ApplyDoerAndCreater(to, info, info);
    info.local_item_id = CreateUuidString();
    info.content = item.content;
    info.priority = item.priority;
    details.created_items.push_back(std::move(info));
  }
  // Nothing to add counts as success without a call, so no log row is written for an empty list.
  return details.created_items.empty() || account.UserTodoItemsNew(details, to.user_id);
}

// ---- Recycle entries and backups ----

// Which owner fields of a stored snapshot the merge rewrites.
struct OwnerRewrite {
  bool note_user = false;    // the top-level user_id
  bool items = false;        // the "items" array
  bool item_user = false;    // each item's user_id
  bool item_people = false;  // each to-do item's doer and creater
};

void SetJsonText(JsonValue& object, std::u16string_view key, const std::u16string& value,
                 JsonDocument& doc) {
  if (JsonValue* member = FindJsonMember(object, key)) {
    // Passing the allocator makes rapidjson copy the text into the document, so |value| need not
    // outlive this call.
    member->SetString(value.data(), static_cast<rapidjson::SizeType>(value.size()),
                      doc.GetAllocator());
  } else {
    AddJsonString(object, key, value, doc);
  }
}

bool IsText(const JsonValue& object, std::u16string_view key) {
  const JsonValue* member = FindJsonMember(object, key);
  return member && member->IsString();
}

// |text| with its owners rewritten; unchanged when it lacks a field the
// rewrite names: a partial read must never replace the stored snapshot.
std::u16string RewriteOwners(const std::u16string& text, const OwnerRewrite& how,
                             const GuestMergeAccount& to) {
  JsonDocument doc;
  if (!ParseJson(text, doc) || !doc.IsObject()) return text;
  // The checks on fields and items come before the first change, so a snapshot is either rewritten
  // in full or given back exactly as stored.
  if (how.note_user && !IsText(doc, u"user_id")) return text;
  JsonValue* items = nullptr;
  if (how.items) {
    if (!GetJsonArray(doc, u"items", &items)) return text;
    for (const JsonValue& item : items->GetArray()) {
      if (!item.IsObject()) return text;
      if (how.item_user && !IsText(item, u"user_id")) return text;
      // Just doer_id has to be there, since it decides whether there is a doer. The other doer and
      // creater fields are added by SetJsonText if the item lacks them.
      if (how.item_people && !IsText(item, u"doer_id")) return text;
    }
  }
  if (how.note_user) SetJsonText(doc, u"user_id", to.user_id, doc);
  if (items) {
    for (JsonValue& item : items->GetArray()) {
      if (how.item_user) SetJsonText(item, u"user_id", to.user_id, doc);
      if (how.item_people) {
        const JsonValue* doer = FindJsonMember(item, u"doer_id");
        // |doer| cannot be null, as the check above returned early for an item without a doer_id
        // text. It is not used after this call, because adding members to the item may move them.
        ApplyDoerAndCreater(doer->GetStringLength() != 0, to,
                            [&](std::u16string_view key, const std::u16string& value) {
                              SetJsonText(item, key, value, doc);
                            });
      }
    }
  }
  return SerializeJson(doc);
}

bool MergeRecycles(DataDB& account, const GuestMergeAccount& to,
                   const std::vector<RecycleV1Record>& recycles) {
  const AppConstants& c = MergeConstants();
  // The flags stand in the order note_user, items, item_user, item_people. A stored to-do note has
  // its owner at the top and people on its items; stored to-do items have no owner at the top but
  // one on each item.
  const std::pair<const std::u16string*, OwnerRewrite> kinds[] = {
      {&c.recycle_user_normal_note, {true, false, false, false}},
      {&c.recycle_user_todo_note, {true, true, false, true}},
      {&c.recycle_user_remind_note, {true, false, false, false}},
      {&c.recycle_user_timeaxis_note, {true, false, false, false}},
      {&c.recycle_user_todo_items, {false, true, true, true}},
      {&c.recycle_user_remind_items, {false, true, true, false}},
      {&c.recycle_user_timeaxis_items, {false, true, true, false}},
  };
  for (const RecycleV1Record& entry : recycles) {
    const OwnerRewrite* how = nullptr;
    for (const auto& kind : kinds) {
      if (entry.operation == *kind.first) how = &kind.second;
    }
    if (!how) continue;  // team notes belong to their team, not to the guest
    RecycleV1Record copy = entry;
    // Only owner fields change in the details. If they cannot be rewritten, the entry is still
    // added with its details as they were.
    copy.object_details = RewriteOwners(entry.object_details, *how, to);
    copy.recycle_id = CreateUuidString();
    copy.operater = to.user_id;
    if (!account.AddRecycleRecord(copy)) return false;
  }
  return true;
}

struct NoteMaps {
  NoteMap normal;
  NoteMap todo;
  NoteMap remind;
  NoteMap timeaxis;

  // The map of a note kind key, or nullptr.
  const NoteMap* OfKind(const std::u16string& note_type) const {
    // The four kinds must be the same as in SplitTabEntry, since MergeTabSorts uses the result
    // without a null check.
    const AppConstants& c = MergeConstants();
    if (note_type == c.note_type_normal) return &normal;
    if (note_type == c.note_type_todo) return &todo;
    if (note_type == c.note_type_remind) return &remind;
    if (note_type == c.note_type_timeaxis) return &timeaxis;
    return nullptr;
  }
};

bool MergeBackups(DataDB& account, const GuestMergeAccount& to,
                  const std::vector<BackupV1Record>& backups, const NoteMaps& maps) {
  const AppConstants& c = MergeConstants();
  const struct {
    const std::u16string* operation;
    const NoteMap* map;
    bool noteless;  // a backup of no note is kept
    bool people;    // to-do items: the doer and creater rule
  } kinds[] = {
      {&c.backup_user_normal_note, &maps.normal, false, false},
      {&c.backup_user_todo_note, &maps.todo, true, true},
      {&c.backup_user_remind_note, &maps.remind, false, false},
      {&c.backup_user_timeaxis_note, &maps.timeaxis, false, false},
  };
  // Gathered first and handed over in a single call, unlike the recycle entries, which are added
  // one by one.
  std::vector<BackupV1Record> copies;
  for (const BackupV1Record& entry : backups) {
    for (const auto& kind : kinds) {
      if (entry.operation != *kind.operation) continue;
      BackupV1Record copy = entry;
      // To-do items of no note can have a backup that names no note; it is kept. For the other
      // kinds an empty id goes to the lookup, finds no note and the backup is dropped.
      if (entry.belong_note_id.empty() && kind.noteless) {
        copy.belong_note_id.clear();
      } else {
        auto note = kind.map->find(entry.belong_note_id);
        // Leaves the search through the kinds, not the loop over the backups, so just this entry
        // is skipped. This also covers first-run notes that were left out.
        if (note == kind.map->end()) break;  // its note was not merged
        copy.belong_note_id = note->second;
      }
      if (kind.people) {
        // For to-do backups, the doer and creater of the items are rewritten and nothing else; the
        // user_id fields are not touched.
        copy.object_details = RewriteOwners(entry.object_details, {false, true, false, true}, to);
      }
      copy.backup_id = CreateUuidString();
      copy.operater = to.user_id;
      copies.push_back(std::move(copy));
      break;
    }
  }
  return account.AddBackupRecord(copies);
}

// The kind key an entry of a tab order begins with, and the id after it.
bool SplitTabEntry(const std::u16string& entry, std::u16string* note_type, std::u16string* id) {
  const AppConstants& c = MergeConstants();
  for (const std::u16string* kind :
       {&c.note_type_normal, &c.note_type_todo, &c.note_type_remind, &c.note_type_timeaxis}) {
    // The entry must be longer than the key, so a key with no id behind it is refused. For a key
    // "ab", the entry "ab12" splits into "ab" and "12". The first key that fits wins, so no key
    // may be the beginning of another.
    if (entry.size() > kind->size() && entry.compare(0, kind->size(), *kind) == 0) {
      *note_type = *kind;
      *id = entry.substr(kind->size());
      return true;
    }
  }
  return false;
}

// The guest's entries of each order, re-keyed, go in front of the account's.
bool MergeTabSorts(DataDB& account, const std::vector<TabSortRecord>& sorts, const NoteMaps& maps) {
  const AppConstants& c = MergeConstants();
  for (const TabSortRecord& sort : sorts) {
    bool known = false;
    for (const std::u16string* type : {&c.tab_sort_super, &c.tab_sort_normal, &c.tab_sort_todo,
                                       &c.tab_sort_remind, &c.tab_sort_timeline}) {
      known = known || sort.sort_type == *type;
    }
    if (!known) continue;
    std::vector<std::u16string> ids;
    for (const std::u16string& entry : nbase::SplitNonEmpty(sort.sort_ids, u",")) {
      std::u16string note_type;
      std::u16string guest_id;
      if (!SplitTabEntry(entry, &note_type, &guest_id)) continue;
      const NoteMap* map = maps.OfKind(note_type);
      // |map| is never null, because SplitTabEntry returns one of the four kinds that OfKind
      // knows. Entries of notes that were not merged are dropped from the order.
      auto note = map->find(guest_id);
      if (note != map->end()) ids.push_back(note_type + note->second);
    }
    if (ids.empty()) continue;
    // |ids| already holds the guest's entries when GetTabSort is called, and the order relies on
    // the account's being added behind them: g1, g2 and then a1 are saved as g1, g2, a1. Saving
    // first would lose the account's own order.
    if (!account.GetTabSort(sort.sort_type, &ids) || !account.SaveTabSort(sort.sort_type, ids)) {
      return false;
    }
  }
  return true;
}

bool MergeColors(DataDB& account, const GuestData& data) {
  if (!account.SaveCustomizedColors(data.customized_colors)) return false;
  for (const CustomThemeFixedColorRecord& color : data.fixed_colors) {
    // A fixed color the guest has not switched on is passed over, so it cannot replace a setting
    // of the account.
    if (color.enable == MergeConstants().setting_on && !account.SaveFixedColor(color)) return false;
  }
  return true;
}

}  // namespace

bool GuestData::empty() const {
  return folders.empty() && normal_notes.empty() && todo_notes.empty() &&
         inbox_todo_items.empty() && remind_notes.empty() && timeaxis_notes.empty() &&
         recycles.empty() && backups.empty() && tab_sorts.empty() && customized_colors.empty() &&
         fixed_colors.empty();
}

bool CollectGuestData(DataDB& guest, GuestData* data,
                      const IsUnchangedDefaultNoteFn& is_unchanged_default) {
  // Held over all the queries so that notes, items and tab orders fit together. The mutex is
  // recursive, so a method called here may lock it again on the same thread.
  std::lock_guard<std::recursive_mutex> hold(guest.lock());
  *data = {};
  return guest.GetUserFolders(&data->folders, false) &&
         CollectNotes(guest, kNormalTables, is_unchanged_default, &data->normal_notes) &&
         CollectNotes(guest, kTodoTables, is_unchanged_default, &data->todo_notes,
                      &data->inbox_todo_items) &&
         CollectNotes(guest, kRemindTables, is_unchanged_default, &data->remind_notes) &&
         CollectNotes(guest, kTimeAxisTables, is_unchanged_default, &data->timeaxis_notes) &&
         guest.GetRecycleRecords(&data->recycles) && guest.GetBackupRecords(&data->backups) &&
         guest.GetTabSorts(&data->tab_sorts) &&
         guest.ReadRows(
             "SELECT * FROM custom_theme_customized_colors", {},
             [&](const ndb::SQLiteStatement& row) {
               data->customized_colors.push_back(row.GetInt64Field(0));
             },
             {u"自定义主题订制颜色：获取数据失败，错误码为{0}"}, false) &&
         guest.GetFixedColors(&data->fixed_colors);
}

bool TakeGuestMergeId(DataDB& guest, std::u16string* merge_id) {
  // Reading and writing under one lock keeps two threads from both finding no id and storing
  // different ones.
  std::lock_guard<std::recursive_mutex> hold(guest.lock());
  if (!ReadMiscString(guest, kGuestMergeIdKey, merge_id)) return false;
  // The same id is returned until ClearMergedGuestData replaces it. A retry after a failure thus
  // still carries the id the account may have recorded.
  if (!merge_id->empty()) return true;
  *merge_id = CreateUuidString();
  return WriteMiscString(guest, kGuestMergeIdKey, *merge_id);
}

bool IsGuestMergeRecorded(DataDB& account, const std::u16string& merge_id, bool* recorded) {
  std::u16string last;
  // On a failed read |recorded| is left unset, so the caller must check the result first.
  if (!ReadMiscString(account, kMergedGuestIdKey, &last)) return false;
  *recorded = !merge_id.empty() && last == merge_id;
  return true;
}

bool MergeGuestData(DataDB& account, const GuestMergeAccount& to, const GuestData& data,
                    const std::u16string& merge_id) {
  const AppConstants& c = MergeConstants();
  // Everything below up to Commit belongs to this scope, the bookkeeping included. A new way out
  // of this method has to end it with Rollback or Commit as the others do.
  DataDB::WholeWriteScope scope(account);
  // First-run notes reach an account once.
  auto any_default = [](const auto& notes) {
    for (const auto& n : notes) {
      if (n.unchanged_default) return true;
    }
    return false;
  };
  const bool has_defaults = any_default(data.normal_notes) || any_default(data.todo_notes) ||
                            any_default(data.remind_notes) || any_default(data.timeaxis_notes);
  bool skip_defaults = false;
  bool set_trigger = false;
  if (has_defaults) {
    // If the trigger cannot be read, the default notes are merged and the trigger is not written.
    // If it reads as off, they are merged and it is switched on below, so the next merge leaves
    // them out.
    std::u16string trigger = c.setting_off;
    if (account.GetMiscTrigger(c.trigger_do_not_merge_default_notes, &trigger)) {
      skip_defaults = trigger == c.setting_on;
      set_trigger = !skip_defaults;
    }
  }
  // A merge already recorded takes in only the folders, notes and to-do items
  // the guest made since; the rest went in with it.
  bool recorded = false;
  MergedGuestObjects taken;
  if (!IsGuestMergeRecorded(account, merge_id, &recorded) ||
      (recorded && !ReadMergedGuestObjects(account, merge_id, &taken))) {
    scope.Rollback();
    return false;
  }
  FolderMap folders;
  // Starts the map with the folders from the earlier run that the account still has. A folder
  // deleted there meanwhile drops out, and new guest notes in it are merged without a folder.
  for (const auto& [guest, own] : taken.folders) {
    UserFolderRecord row;
    if (account.GetUserFolder(own, &row, false)) folders.emplace(guest, std::move(row));
  }
  NoteMaps notes;
  // Folders must come first, as the notes look up their new folder in |folders|. The chain stops
  // at the first failure, so nothing more is written before the rollback.
  bool written = MergeFolders(account, to, data.folders, taken.folders, &folders) &&
                 MergeNotes(account, to, skip_defaults, data.normal_notes, folders,
                            &DataDB::UserNormalNoteNew, taken.notes, &notes.normal) &&
                 MergeNotes(account, to, skip_defaults, data.todo_notes, folders,
                            &DataDB::UserTodoNoteNew, taken.notes, &notes.todo) &&
                 MergeInboxItems(account, to, data.inbox_todo_items, taken.items) &&
                 MergeNotes(account, to, skip_defaults, data.remind_notes, folders,
                            &DataDB::UserRemindNoteNew, taken.notes, &notes.remind) &&
                 MergeNotes(account, to, skip_defaults, data.timeaxis_notes, folders,
                            &DataDB::UserTimeAxisNoteNew, taken.notes, &notes.timeaxis);
  // The list of taken objects does not cover recycle entries, backups, tab orders and colors, so a
  // second run could not tell old from new. They go in with the first run alone.
  if (written && !recorded) {
    written = MergeRecycles(account, to, data.recycles) &&
              MergeBackups(account, to, data.backups, notes) &&
              MergeTabSorts(account, data.tab_sorts, notes) && MergeColors(account, data);
  }
  if (written) {
    // |taken| still holds what earlier runs recorded and is added to, not rebuilt. After a first
    // run with note g1 and a second with g2 the list names both, so a third run skips both.
    for (const auto& [guest, row] : folders) taken.folders[guest] = row.local_folder_id;
    for (const NoteMap* map : {&notes.normal, &notes.todo, &notes.remind, &notes.timeaxis}) {
      for (const auto& [guest, own] : *map) taken.notes.insert(guest);
    }
    // Includes items that were skipped as already taken; the set ignores the repetition.
    for (const UserTodoItemRecord& item : data.inbox_todo_items)
      taken.items.insert(item.local_item_id);
  }
  // The trigger, the list and the merge id are written in the same scope as the data. The account
  // therefore cannot record a merge whose data was rolled back, nor keep the data without the
  // record.
  written = written &&
            (!set_trigger ||
             account.SetMiscTriggerUnlocked(c.trigger_do_not_merge_default_notes, c.setting_on)) &&
            WriteMergedGuestObjects(account, merge_id, taken) &&
            WriteMiscString(account, kMergedGuestIdKey, merge_id);
  if (!written) {
    scope.Rollback();
    return false;
  }
  return scope.Commit();
}

// Call this after MergeGuestData has returned true, since the guest's rows are gone afterwards.
// The new merge id is part of the same all-or-nothing write: with the old one, whatever the guest
// makes next would count as a repeat of the recorded merge, and its backups, recycle entries, tab
// orders and colors would be left out.
bool ClearMergedGuestData(DataDB& guest) {
  return WriteAllOrNothing(guest, [&] {
    return guest.ClearAllNoteData() &&
           guest.RunWrite("DELETE FROM tab_sorts", {}, {u"标签排序：删除数据出现错误，错误码为{0}"},
                          false) &&
           guest.RunWrite("DELETE FROM custom_theme_customized_colors", {},
                          {u"自定义主题订制颜色：删除数据出现错误，错误码为{0}"}, false) &&
           guest.RunWrite("DELETE FROM custom_theme_fixed_colors", {},
                          {u"自定义主题固定配色：删除数据出现错误，错误码为{0}"}, false) &&
           WriteMiscString(guest, kGuestMergeIdKey, CreateUuidString());
  });
}

}  // namespace zettrapad
