// The texts the recycle bin keeps of a deleted note, personal or team (the
// note with its folder and items), or of a batch of deleted items (each with
// the ids of its note), and the texts of note backups. A personal note
// snapshot is the note's new-note bundle plus its owner, so a restore can hand
// it back as it is.
//
// ToJson writes every key, in table order, compactly; FromJson leaves fields
// whose member is missing or of another type as they were, reads "folder" only
// while has_folder is true, and reads "items" whatever the folder held; an
// element of "items" that is no object is left out. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// "recycle_user_normal_note".
struct UserNormalNoteSnapshot : UserNormalNoteNewDetails {
  using Bundle = UserNormalNoteNewDetails;
  std::u16string user_id;
  ZP_JSON_PAYLOAD(UserNormalNoteSnapshot);
};

// "recycle_user_remind_note", "recycle_user_todo_note".
// remote_note_id: the service's id of the note when it was binned (empty in
// older entries), which names the note to an item the service keeps for it.
template <class Row>
struct UserListNoteSnapshotOf : NoteNewDetailsOf<Row> {
  using Bundle = NoteNewDetailsOf<Row>;
  std::u16string user_id;
  std::u16string remote_note_id;
  ZP_JSON_PAYLOAD(UserListNoteSnapshotOf);
};
using UserRemindNoteSnapshot = UserListNoteSnapshotOf<UserRemindItemRow>;
using UserTodoNoteSnapshot = UserListNoteSnapshotOf<UserTodoItemRow>;

// "recycle_user_timeaxis_note".
struct UserTimeAxisNoteSnapshot : UserTimeAxisNoteNewDetails {
  using Bundle = UserTimeAxisNoteNewDetails;
  std::u16string user_id;
  std::u16string remote_note_id;  // as the list kinds'
  ZP_JSON_PAYLOAD(UserTimeAxisNoteSnapshot);
};

// An item with the ids of its note and owner: local_note_id, local_item_id,
// user_id, remote_note_id (the service's id of the note when the item was
// binned, left out when it had none and in older entries: it names the note
// once the note is gone from here), remote_item_id (the item's, left out
// likewise: a note restored here gives its items local ids that are not the
// service's), then the row's members.
template <class Row>
struct UserItemEntryOf : Row {
  std::u16string local_note_id;
  std::u16string user_id;
  std::u16string remote_note_id;
  std::u16string remote_item_id;
  ZP_JSON_SHAPE(UserItemEntryOf);
};
using UserRemindItemEntry = UserItemEntryOf<UserRemindItemRow>;
using UserTimeAxisItemEntry = UserItemEntryOf<UserTimeAxisItemRow>;
using UserTodoItemEntry = UserItemEntryOf<UserTodoItemRow>;

// ---- Team snapshots ----
// "recycle_team_*". The team normal note's is TeamNormalNoteBundle's text.

// The folder of a team note, by the service's ids.
struct TeamSnapshotFolder {
  std::u16string remote_folder_id;
  std::u16string parent_remote_folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;
  ZP_JSON_SHAPE(TeamSnapshotFolder);
};

// An item of a team note's snapshot: remote_item_id, then its members.
template <class Record>
struct TeamItemRowOf : Record {
  ZP_JSON_SHAPE(TeamItemRowOf);
};
using TeamRemindItemSnapshotRow = TeamItemRowOf<TeamRemindItemRecord>;
using TeamTimeAxisItemSnapshotRow = TeamItemRowOf<TeamTimeAxisItemRecord>;
using TeamTodoItemSnapshotRow = TeamItemRowOf<TeamTodoItemRecord>;

// An item kept on its own: remote_note_id, remote_item_id, team_id, then its
// members.
template <class Record>
struct TeamItemEntryOf : Record {
  ZP_JSON_SHAPE(TeamItemEntryOf);
};
using TeamRemindItemEntry = TeamItemEntryOf<TeamRemindItemRecord>;
using TeamTimeAxisItemEntry = TeamItemEntryOf<TeamTimeAxisItemRecord>;
using TeamTodoItemEntry = TeamItemEntryOf<TeamTodoItemRecord>;

// A team list note with its folder and items.
template <class Row>
struct TeamListNoteSnapshotOf : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;
  std::u16string team_id;
  int64_t delete_at = 0;
  std::u16string reversed;  // time-axis notes only
  std::u16string single_show;
  int64_t local_sort = 0;
  bool has_folder = false;
  TeamSnapshotFolder folder;
  std::vector<Row> items;
  ZP_JSON_PAYLOAD(TeamListNoteSnapshotOf);
};
using TeamRemindNoteSnapshot = TeamListNoteSnapshotOf<TeamRemindItemSnapshotRow>;
using TeamTimeAxisNoteSnapshot = TeamListNoteSnapshotOf<TeamTimeAxisItemSnapshotRow>;
using TeamTodoNoteSnapshot = TeamListNoteSnapshotOf<TeamTodoItemSnapshotRow>;

// The note part every team bundle shares.
struct TeamNoteBundleBase : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;  // empty for a new note
  std::u16string team_id;         // the team that receives the note
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;
  bool has_folder = false;
  UserFolderNewDetails folder;  // meaningful only while has_folder

  bool operator==(const TeamNoteBundleBase&) const = default;
};

// Also the record of a team normal note in the recycle bin, whose snapshot
// is its JSON (the folder's ids under the service's names).
struct TeamNormalNoteBundle : TeamNoteBundleBase {
  std::u16string content;
  int64_t local_at = 0;
  int64_t vscroll_pos = 0;
  ZP_JSON_PAYLOAD(TeamNormalNoteBundle);
};
// "recycle_team_normal_note".
using TeamNormalNoteSnapshot = TeamNormalNoteBundle;

// An item of a list note's backup: the row's members without its id.
template <class Row>
struct ItemBackupContentOf : Row {
  ZP_JSON_SHAPE(ItemBackupContentOf);
};
using UserRemindItemBackupContent = ItemBackupContentOf<UserRemindItemRow>;
using UserTimeAxisItemBackupContent = ItemBackupContentOf<UserTimeAxisItemRow>;
using UserTodoItemBackupContent = ItemBackupContentOf<UserTodoItemRow>;

// An item of a team list note's backup: the personal content with the team's
// own members (the members it concerns, its deletion time).
struct TeamTodoItemBackupContent : UserTodoItemBackupContent {
  std::u16string notify_user_ids;
  std::u16string over_user_ids;
  std::u16string assignment_extra_data;
  int64_t delete_at = 0;
  ZP_JSON_SHAPE(TeamTodoItemBackupContent);
};
struct TeamRemindItemBackupContent : UserRemindItemBackupContent {
  std::u16string remind_user_ids;
  int64_t delete_at = 0;
  ZP_JSON_SHAPE(TeamRemindItemBackupContent);
};
struct TeamTimeAxisItemBackupContent : UserTimeAxisItemBackupContent {
  std::u16string remind_user_ids;
  int64_t delete_at = 0;
  ZP_JSON_SHAPE(TeamTimeAxisItemBackupContent);
};

// {"items": [...]}: a batch of recycled items (entries) or the items of a
// list note's backup.
template <class Element>
struct ItemListTextOf {
  std::vector<Element> items;
  // Appends the items of |text|; false, appending nothing, when the text is
  // no JSON object or holds no "items" array (a restore must then refuse: an
  // empty list would delete every current item).
  bool ReadWhole(const std::u16string& text);
  ZP_JSON_PAYLOAD(ItemListTextOf);
};
using UserRemindItemsSnapshot = ItemListTextOf<UserRemindItemEntry>;
using UserTimeAxisItemsSnapshot = ItemListTextOf<UserTimeAxisItemEntry>;
using UserTodoItemsSnapshot = ItemListTextOf<UserTodoItemEntry>;
using RemindItemsBackup = ItemListTextOf<UserRemindItemBackupContent>;
using TimeAxisItemsBackup = ItemListTextOf<UserTimeAxisItemBackupContent>;
using TodoItemsBackup = ItemListTextOf<UserTodoItemBackupContent>;
using TeamRemindItemsSnapshot = ItemListTextOf<TeamRemindItemEntry>;
using TeamTimeAxisItemsSnapshot = ItemListTextOf<TeamTimeAxisItemEntry>;
using TeamTodoItemsSnapshot = ItemListTextOf<TeamTodoItemEntry>;
using TeamRemindItemsBackup = ItemListTextOf<TeamRemindItemBackupContent>;
using TeamTimeAxisItemsBackup = ItemListTextOf<TeamTimeAxisItemBackupContent>;
using TeamTodoItemsBackup = ItemListTextOf<TeamTodoItemBackupContent>;

// The backup of a normal note (personal or team): its body.
struct NormalNoteBackupContent {
  std::u16string content;
  int64_t local_at = 0;
  ZP_JSON_PAYLOAD(NormalNoteBackupContent);
};

extern template struct TeamItemRowOf<TeamRemindItemRecord>;
extern template struct TeamItemRowOf<TeamTimeAxisItemRecord>;
extern template struct TeamItemRowOf<TeamTodoItemRecord>;
extern template struct TeamItemEntryOf<TeamRemindItemRecord>;
extern template struct TeamItemEntryOf<TeamTimeAxisItemRecord>;
extern template struct TeamItemEntryOf<TeamTodoItemRecord>;
extern template struct TeamListNoteSnapshotOf<TeamRemindItemSnapshotRow>;
extern template struct TeamListNoteSnapshotOf<TeamTimeAxisItemSnapshotRow>;
extern template struct TeamListNoteSnapshotOf<TeamTodoItemSnapshotRow>;
extern template struct UserListNoteSnapshotOf<UserRemindItemRow>;
extern template struct UserListNoteSnapshotOf<UserTodoItemRow>;
extern template struct UserItemEntryOf<UserRemindItemRow>;
extern template struct UserItemEntryOf<UserTimeAxisItemRow>;
extern template struct UserItemEntryOf<UserTodoItemRow>;
extern template struct ItemListTextOf<UserRemindItemEntry>;
extern template struct ItemListTextOf<UserTimeAxisItemEntry>;
extern template struct ItemListTextOf<UserTodoItemEntry>;
extern template struct ItemBackupContentOf<UserRemindItemRow>;
extern template struct ItemBackupContentOf<UserTimeAxisItemRow>;
extern template struct ItemBackupContentOf<UserTodoItemRow>;
extern template struct ItemListTextOf<UserRemindItemBackupContent>;
extern template struct ItemListTextOf<UserTimeAxisItemBackupContent>;
extern template struct ItemListTextOf<UserTodoItemBackupContent>;
extern template struct ItemListTextOf<TeamRemindItemEntry>;
extern template struct ItemListTextOf<TeamTimeAxisItemEntry>;
extern template struct ItemListTextOf<TeamTodoItemEntry>;
extern template struct ItemListTextOf<TeamRemindItemBackupContent>;
extern template struct ItemListTextOf<TeamTimeAxisItemBackupContent>;
extern template struct ItemListTextOf<TeamTodoItemBackupContent>;

}  // namespace zettrapad
