// The value types that name what the program works on (a note, a virtual
// to-do list, an item, a folder, a node of the collection tree, a date), with
// their makers, equality, ordering and conversions. Every layer passes them by
// value; they hold no pointers, so a copy is always safe to send to another
// thread. Personal objects are identified by their local id, team objects by
// their remote id. Texts are compared exactly, code unit by code unit.
//
// Flags start false; the makers set every field.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

// A calendar date. 2002-01-01 stands for "no date chosen" in every record.
struct DateIdInfo {
  int32_t year;
  int32_t month;  // 1 to 12
  int32_t day;    // 1 to 31
};
inline constexpr DateIdInfo kNoDateChosen{2002, 1, 1};

struct NoteIdInfoType {
  bool is_team = false;
  std::u16string note_type;       // note kind key
  std::u16string local_note_id;   // personal notes only
  std::u16string team_id;         // team notes only
  std::u16string remote_note_id;  // team notes only
};

// One virtual to-do list; note the field order differs from NoteIdInfoType.
struct VirtualNoteIdInfoType {
  std::u16string note_type;
  std::u16string virtual_key;
  bool is_team = false;
  std::u16string team_id;  // empty for the user's own lists
};

// What a note list or note window shows: a virtual list or a note.
struct NoteIdInfoExType {
  bool is_virtual = false;
  VirtualNoteIdInfoType virtual_note;  // meaningful when is_virtual
  NoteIdInfoType note;                 // meaningful otherwise
};

// What a note window or combined window shows now; nothing at all when
// |is_none|, and then |note_ex| carries no meaning.
struct NoteRefInfoType {
  bool is_none = false;
  NoteIdInfoExType note_ex;
};

struct ItemIdInfoType {
  bool is_team = false;
  std::u16string local_item_id;
  std::u16string team_id;
  std::u16string remote_item_id;
};

// An empty folder id (local for personal, remote for team) is the root folder
// of its space, shown as the default folder.
struct FolderIdInfoType {
  bool is_team = false;
  std::u16string local_folder_id;
  std::u16string team_id;
  std::u16string remote_folder_id;
};

struct ItemIdInfoExType {
  std::u16string note_type;  // kind key of the note that owns the item
  ItemIdInfoType item;
};

// One node of the collection tree; see the makers for the fields each node sets.
struct CollectionIdInfoType {
  bool is_team = false;
  std::u16string team_id;
  bool is_team_node = false;
  bool is_team_default_folder = false;
  std::u16string team_folder_id{};
  bool is_personal_node = false;
  bool is_private_node = false;
  bool is_personal_default_folder = false;
  std::u16string user_folder_id{};
};

// Notes and virtual lists.
void MakeUserNoteIdInfo(const std::u16string& note_type, const std::u16string& local_note_id,
                        NoteIdInfoType* out);
void MakeTeamNoteIdInfo(const std::u16string& note_type, const std::u16string& team_id,
                        const std::u16string& remote_note_id, NoteIdInfoType* out);
void MakeUserVirtualNoteIdInfo(const std::u16string& note_type, const std::u16string& virtual_key,
                               VirtualNoteIdInfoType* out);
void MakeTeamVirtualNoteIdInfo(const std::u16string& note_type, const std::u16string& virtual_key,
                               const std::u16string& team_id, VirtualNoteIdInfoType* out);
void MakeUserRemindNoteIdInfo(const std::u16string& local_note_id, NoteIdInfoType* out);
void MakeUserTimeAxisNoteIdInfo(const std::u16string& local_note_id, NoteIdInfoType* out);
void MakeTeamRemindNoteIdInfo(const std::u16string& team_id, const std::u16string& remote_note_id,
                              NoteIdInfoType* out);
void MakeTeamTimeAxisNoteIdInfo(const std::u16string& team_id, const std::u16string& remote_note_id,
                                NoteIdInfoType* out);
// The to-do inbox of the user (empty |team_id|) or of a team.
void MakeTodoInboxNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out);
// The today, expired, future and done to-do lists, the same way.
void MakeTodoTodayNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out);
void MakeTodoExpiredNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out);
void MakeTodoFutureNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out);
void MakeTodoDoneNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out);

// References: |out| shows |id| (only the part |id| uses is copied; the other
// keeps what it held).
void WrapNoteIdInfoEx(const NoteIdInfoExType& id, NoteRefInfoType* out);
void SetNoteRefNone(NoteRefInfoType* ref);
// Two "none" references are the same whatever else they hold.
bool IsSameNoteRef(const NoteRefInfoType& a, const NoteRefInfoType& b);
bool NoteRefEqualsNoteIdInfoEx(const NoteRefInfoType& ref, const NoteIdInfoExType& id);
bool NoteRefEqualsNoteId(const NoteRefInfoType& ref, const NoteIdInfoType& id);
bool IsNoteRefVirtualTodoList(const NoteRefInfoType& ref);
bool IsNoteRefRealNote(const NoteRefInfoType& ref);
bool IsNoteRefNormalNote(const NoteRefInfoType& ref);
bool IsNoteRefTodoNote(const NoteRefInfoType& ref);
bool IsNoteRefTodoDoneList(const NoteRefInfoType& ref);

// Same note: kind and team flag equal, then the remote id (team; the team id is
// not compared) or the local id (personal).
bool IsSameNoteId(const NoteIdInfoType& a, const NoteIdInfoType& b);
bool IsSameVirtualNoteId(const VirtualNoteIdInfoType& a, const VirtualNoteIdInfoType& b);
bool IsSameNoteIdInfoEx(const NoteIdInfoExType& a, const NoteIdInfoExType& b);

// Strict weak orders for map keys: team ids first, then member by member
// (team: team id, kind, remote id; personal: kind, local id). Ids that are not
// the same never share a position.
bool NoteIdInfoTypeLess(const NoteIdInfoType& a, const NoteIdInfoType& b);
bool VirtualNoteIdLess(const VirtualNoteIdInfoType& a, const VirtualNoteIdInfoType& b);
// Notes before virtual lists.
bool NoteIdInfoExTypeLess(const NoteIdInfoExType& a, const NoteIdInfoExType& b);
inline bool operator<(const NoteIdInfoExType& a, const NoteIdInfoExType& b) {
  return NoteIdInfoExTypeLess(a, b);
}
inline bool operator<(const NoteIdInfoType& a, const NoteIdInfoType& b) {
  return NoteIdInfoTypeLess(a, b);
}
inline bool operator<(const VirtualNoteIdInfoType& a, const VirtualNoteIdInfoType& b) {
  return VirtualNoteIdLess(a, b);
}

// Queries of the shown part (the virtual list when is_virtual, else the note).
bool IsNormalNoteKind(const NoteIdInfoExType& id);
bool IsTodoNoteKind(const NoteIdInfoExType& id);
bool IsRemindNoteKind(const NoteIdInfoExType& id);
bool IsTimeAxisNoteKind(const NoteIdInfoExType& id);
bool IsTodoInboxNote(const NoteIdInfoExType& id);
// Today, expired, future, assigned-to-me and done lists; not the inbox.
bool IsVirtualTodoListNote(const NoteIdInfoExType& id);
bool IsTeamNoteIdInfoEx(const NoteIdInfoExType& id);
std::u16string GetTeamIdOfNoteIdInfoEx(const NoteIdInfoExType& id);
std::u16string GetVirtualNoteKey(const NoteIdInfoExType& id);

// Items and folders.
bool IsSameItemId(const ItemIdInfoType& a, const ItemIdInfoType& b);
// The key order of maps by item: team items first, then by kind, team and
// remote id (personal: kind and local id), field by field so that no two
// items share a key.
bool ItemIdInfoExLess(const ItemIdInfoExType& a, const ItemIdInfoExType& b);
struct ItemIdInfoExOrder {
  bool operator()(const ItemIdInfoExType& a, const ItemIdInfoExType& b) const {
    return ItemIdInfoExLess(a, b);
  }
};
void MakeTodoItemIdInfoEx(const ItemIdInfoType& item, ItemIdInfoExType* out);
void MakeUserFolderIdInfo(const std::u16string& local_folder_id, FolderIdInfoType* out);
void MakeTeamFolderIdInfo(const std::u16string& team_id, const std::u16string& remote_folder_id,
                          FolderIdInfoType* out);

// Collection nodes. Equality: same team flag; for teams the same team id and
// then the first of team node / team default folder set in |a| set in |b|, or
// with neither, the same folder id; for the personal space the first of
// personal node / private node / default folder set in |a| set in |b|, or with
// none, the same folder id.
bool IsSameCollectionId(const CollectionIdInfoType& a, const CollectionIdInfoType& b);
void MakeTeamCollectionId(const std::u16string& team_id, CollectionIdInfoType* out);
void MakeAllNotesCollectionId(CollectionIdInfoType* out);
// An empty folder id becomes its space's default-folder node.
void FolderIdToCollectionId(const FolderIdInfoType& folder, CollectionIdInfoType* out);
// False, |out| untouched, for the team node, the all-notes node and the
// private-notes node, which are no folders.
bool CollectionIdToFolderId(const CollectionIdInfoType& collection, FolderIdInfoType* out);
void MakePrivateCollectionId(CollectionIdInfoType* out);
// The default-folder nodes of the personal space and of a team.
void MakeUserRootCollectionId(CollectionIdInfoType* out);
void MakeTeamRootCollectionId(const std::u16string& team_id, CollectionIdInfoType* out);
// Default folders count as folders.
bool IsFolderCollectionId(const CollectionIdInfoType& collection);
bool IsPrivateCollectionId(const CollectionIdInfoType& collection);
// False, |team_id| untouched, for a personal collection.
bool GetCollectionTeamId(const CollectionIdInfoType& collection, std::u16string* team_id);
bool IsDefaultFolderId(const FolderIdInfoType& folder);

// An entry of a collection pick list: every collection, or |collection|.
struct CollectionChoiceInfo {
  bool is_all = false;
  CollectionIdInfoType collection;
};
void MakeAllCollectionsChoice(CollectionChoiceInfo* out);

}  // namespace zettrapad
