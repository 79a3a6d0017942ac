/*
 * Builds, compares, orders and converts the ids of notes, virtual to-do lists, items, folders and
 * collection nodes. Flags pick the part of an id that counts (is_none, then is_virtual, then
 * is_team), and comparisons follow them because the other part may hold leftovers. The combined
 * forms delegate downwards: a reference to its NoteIdInfoExType, and that to the virtual list or
 * the note. Kind and key texts are read through gAppConstants, which must be set before the makers
 * and queries that use them run. Folder and collection ids convert both ways, an empty folder id
 * matching a default-folder flag.
 */
#include "src/core/id_info.h"

#include <tuple>

#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

// The kind queries below go through here, so a stale kind in the half that |id| does not use
// cannot answer for it.
const std::u16string& ShownKind(const NoteIdInfoExType& id) {
  return id.is_virtual ? id.virtual_note.note_type : id.note.note_type;
}

// A to-do list of the user (empty |team_id|) or of a team; the note part of
// |out| is left as it was.
void MakeTodoListNoteIdInfoEx(const std::u16string& virtual_key, const std::u16string& team_id,
                              NoteIdInfoExType* out) {
  // The flag is what makes readers take virtual_note; without it they would use the old note part
  // of |out|.
  out->is_virtual = true;
  if (team_id.empty()) {
    MakeUserVirtualNoteIdInfo(gAppConstants->note_type_todo, virtual_key, &out->virtual_note);
  } else {
    MakeTeamVirtualNoteIdInfo(gAppConstants->note_type_todo, virtual_key, team_id,
                              &out->virtual_note);
  }
}

}  // namespace

// The whole struct is assigned, so team fields left from an earlier use of |out| are emptied too.
// The values follow the field order of NoteIdInfoType.
void MakeUserNoteIdInfo(const std::u16string& note_type, const std::u16string& local_note_id,
                        NoteIdInfoType* out) {
  *out = NoteIdInfoType{false, note_type, local_note_id, {}, {}};
}

void MakeTeamNoteIdInfo(const std::u16string& note_type, const std::u16string& team_id,
                        const std::u16string& remote_note_id, NoteIdInfoType* out) {
  *out = NoteIdInfoType{true, note_type, {}, team_id, remote_note_id};
}

void MakeUserVirtualNoteIdInfo(const std::u16string& note_type, const std::u16string& virtual_key,
                               VirtualNoteIdInfoType* out) {
  *out = VirtualNoteIdInfoType{note_type, virtual_key, false, {}};
}

// The key comes before the team id here, while MakeTeamNoteIdInfo takes the team id second. Both
// are the same text type, so swapped arguments would still compile.
void MakeTeamVirtualNoteIdInfo(const std::u16string& note_type, const std::u16string& virtual_key,
                               const std::u16string& team_id, VirtualNoteIdInfoType* out) {
  *out = VirtualNoteIdInfoType{note_type, virtual_key, true, team_id};
}

void MakeUserRemindNoteIdInfo(const std::u16string& local_note_id, NoteIdInfoType* out) {
  MakeUserNoteIdInfo(gAppConstants->note_type_remind, local_note_id, out);
}

void MakeUserTimeAxisNoteIdInfo(const std::u16string& local_note_id, NoteIdInfoType* out) {
  MakeUserNoteIdInfo(gAppConstants->note_type_timeaxis, local_note_id, out);
}

void MakeTeamRemindNoteIdInfo(const std::u16string& team_id, const std::u16string& remote_note_id,
                              NoteIdInfoType* out) {
  MakeTeamNoteIdInfo(gAppConstants->note_type_remind, team_id, remote_note_id, out);
}

void MakeTeamTimeAxisNoteIdInfo(const std::u16string& team_id, const std::u16string& remote_note_id,
                                NoteIdInfoType* out) {
  MakeTeamNoteIdInfo(gAppConstants->note_type_timeaxis, team_id, remote_note_id, out);
}

// The inbox is built like the other lists, yet IsVirtualTodoListNote answers false for it;
// IsTodoInboxNote is its query.
void MakeTodoInboxNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out) {
  MakeTodoListNoteIdInfoEx(gAppConstants->virtual_key_todo_box, team_id, out);
}

void MakeTodoTodayNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out) {
  MakeTodoListNoteIdInfoEx(gAppConstants->virtual_key_today, team_id, out);
}

void MakeTodoExpiredNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out) {
  MakeTodoListNoteIdInfoEx(gAppConstants->virtual_key_expired, team_id, out);
}

void MakeTodoFutureNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out) {
  MakeTodoListNoteIdInfoEx(gAppConstants->virtual_key_future, team_id, out);
}

void MakeTodoDoneNoteIdInfoEx(const std::u16string& team_id, NoteIdInfoExType* out) {
  MakeTodoListNoteIdInfoEx(gAppConstants->virtual_key_done, team_id, out);
}

// Leftovers in the half not copied do no harm to comparisons, which read just the half that
// is_virtual names.
void WrapNoteIdInfoEx(const NoteIdInfoExType& id, NoteRefInfoType* out) {
  out->is_none = false;
  out->note_ex.is_virtual = id.is_virtual;
  if (id.is_virtual) {
    out->note_ex.virtual_note = id.virtual_note;
  } else {
    out->note_ex.note = id.note;
  }
}

// note_ex keeps its old value, so a reader has to test is_none first, as the reference queries
// below do.
void SetNoteRefNone(NoteRefInfoType* ref) { ref->is_none = true; }

bool IsSameNoteRef(const NoteRefInfoType& a, const NoteRefInfoType& b) {
  // With one side none the answer is false, with both it is true; note_ex is not read in either
  // case.
  if (a.is_none || b.is_none) return a.is_none == b.is_none;
  return IsSameNoteIdInfoEx(a.note_ex, b.note_ex);
}

bool NoteRefEqualsNoteIdInfoEx(const NoteRefInfoType& ref, const NoteIdInfoExType& id) {
  return !ref.is_none && IsSameNoteIdInfoEx(ref.note_ex, id);
}

// The real-note test must come first: a reference to a virtual list may still carry an old note
// that equals |id|.
bool NoteRefEqualsNoteId(const NoteRefInfoType& ref, const NoteIdInfoType& id) {
  return IsNoteRefRealNote(ref) && IsSameNoteId(ref.note_ex.note, id);
}

bool IsNoteRefVirtualTodoList(const NoteRefInfoType& ref) {
  return !ref.is_none && IsVirtualTodoListNote(ref.note_ex);
}

bool IsNoteRefRealNote(const NoteRefInfoType& ref) {
  return !ref.is_none && !ref.note_ex.is_virtual;
}

bool IsNoteRefNormalNote(const NoteRefInfoType& ref) {
  return !ref.is_none && IsNormalNoteKind(ref.note_ex);
}

bool IsNoteRefTodoNote(const NoteRefInfoType& ref) {
  return !ref.is_none && IsTodoNoteKind(ref.note_ex);
}

// The list test already rules out none and real notes, so virtual_key is meaningful by the time it
// is compared.
bool IsNoteRefTodoDoneList(const NoteRefInfoType& ref) {
  return IsNoteRefVirtualTodoList(ref) &&
         ref.note_ex.virtual_note.virtual_key == gAppConstants->virtual_key_done;
}

// The ordering below does compare the team id, so two team notes that are the same here can still
// be separate map keys.
bool IsSameNoteId(const NoteIdInfoType& a, const NoteIdInfoType& b) {
  if (a.note_type != b.note_type || a.is_team != b.is_team) return false;
  return a.is_team ? a.remote_note_id == b.remote_note_id : a.local_note_id == b.local_note_id;
}

// Lists of different teams share one key, such as the done key, so unlike for notes the team id
// has to take part.
bool IsSameVirtualNoteId(const VirtualNoteIdInfoType& a, const VirtualNoteIdInfoType& b) {
  if (a.note_type != b.note_type || a.virtual_key != b.virtual_key || a.is_team != b.is_team) {
    return false;
  }
  return !a.is_team || a.team_id == b.team_id;
}

bool IsSameNoteIdInfoEx(const NoteIdInfoExType& a, const NoteIdInfoExType& b) {
  if (a.is_virtual != b.is_virtual) return false;
  return a.is_virtual ? IsSameVirtualNoteId(a.virtual_note, b.virtual_note)
                      : IsSameNoteId(a.note, b.note);
}

// Members are compared one by one rather than joined into one text: joined
// texts let "ab"+"c" and "a"+"bc" fall on one key.
bool NoteIdInfoTypeLess(const NoteIdInfoType& a, const NoteIdInfoType& b) {
  // When the flags differ, a.is_team is true exactly if |a| is the team id, which puts team ids
  // first.
  if (a.is_team != b.is_team) return a.is_team;
  if (a.is_team) {
    // std::tie compares through references, so no text is copied; a later member counts just when
    // the earlier ones are equal.
    return std::tie(a.team_id, a.note_type, a.remote_note_id) <
           std::tie(b.team_id, b.note_type, b.remote_note_id);
  }
  return std::tie(a.note_type, a.local_note_id) < std::tie(b.note_type, b.local_note_id);
}

bool VirtualNoteIdLess(const VirtualNoteIdInfoType& a, const VirtualNoteIdInfoType& b) {
  if (a.is_team != b.is_team) return a.is_team;
  if (a.is_team) {
    return std::tie(a.team_id, a.note_type, a.virtual_key) <
           std::tie(b.team_id, b.note_type, b.virtual_key);
  }
  return std::tie(a.note_type, a.virtual_key) < std::tie(b.note_type, b.virtual_key);
}

// Ids on different sides are settled by the flag alone, so each of the two orders below it sees
// ids of its own sort.
bool NoteIdInfoExTypeLess(const NoteIdInfoExType& a, const NoteIdInfoExType& b) {
  if (a.is_virtual != b.is_virtual) return !a.is_virtual;
  return a.is_virtual ? VirtualNoteIdLess(a.virtual_note, b.virtual_note)
                      : NoteIdInfoTypeLess(a.note, b.note);
}

bool IsNormalNoteKind(const NoteIdInfoExType& id) {
  return ShownKind(id) == gAppConstants->note_type_normal;
}

bool IsTodoNoteKind(const NoteIdInfoExType& id) {
  return ShownKind(id) == gAppConstants->note_type_todo;
}

bool IsRemindNoteKind(const NoteIdInfoExType& id) {
  return ShownKind(id) == gAppConstants->note_type_remind;
}

bool IsTimeAxisNoteKind(const NoteIdInfoExType& id) {
  return ShownKind(id) == gAppConstants->note_type_timeaxis;
}

// The kind is checked along with the key here, whereas IsVirtualTodoListNote goes by the key
// alone.
bool IsTodoInboxNote(const NoteIdInfoExType& id) {
  return id.is_virtual && id.virtual_note.note_type == gAppConstants->note_type_todo &&
         id.virtual_note.virtual_key == gAppConstants->virtual_key_todo_box;
}

bool IsVirtualTodoListNote(const NoteIdInfoExType& id) {
  if (!id.is_virtual) return false;
  const std::u16string& key = id.virtual_note.virtual_key;
  const AppConstants& c = *gAppConstants;
  return key == c.virtual_key_today || key == c.virtual_key_expired ||
         key == c.virtual_key_future || key == c.virtual_key_assign_me || key == c.virtual_key_done;
}

bool IsTeamNoteIdInfoEx(const NoteIdInfoExType& id) {
  return id.is_virtual ? id.virtual_note.is_team : id.note.is_team;
}

// Empty means a personal id, whatever text its team_id field may hold.
std::u16string GetTeamIdOfNoteIdInfoEx(const NoteIdInfoExType& id) {
  if (!IsTeamNoteIdInfoEx(id)) return {};
  return id.is_virtual ? id.virtual_note.team_id : id.note.team_id;
}

// is_virtual is not consulted: for a real note this returns whatever virtual_note happens to hold,
// so callers check the flag first.
std::u16string GetVirtualNoteKey(const NoteIdInfoExType& id) { return id.virtual_note.virtual_key; }

// Neither the team id nor the owning note's kind is compared; ItemIdInfoExLess uses both.
bool IsSameItemId(const ItemIdInfoType& a, const ItemIdInfoType& b) {
  if (a.is_team != b.is_team) return false;
  return a.is_team ? a.remote_item_id == b.remote_item_id : a.local_item_id == b.local_item_id;
}

// The kind leads the comparison on both sides, so items of one kind lie together among the team
// items and again among the personal ones. Equal local ids under different kinds stay separate
// keys.
bool ItemIdInfoExLess(const ItemIdInfoExType& a, const ItemIdInfoExType& b) {
  if (a.item.is_team != b.item.is_team) return a.item.is_team;
  if (a.item.is_team) {
    return std::tie(a.note_type, a.item.team_id, a.item.remote_item_id) <
           std::tie(b.note_type, b.item.team_id, b.item.remote_item_id);
  }
  return std::tie(a.note_type, a.item.local_item_id) < std::tie(b.note_type, b.item.local_item_id);
}

void MakeTodoItemIdInfoEx(const ItemIdInfoType& item, ItemIdInfoExType* out) {
  out->note_type = gAppConstants->note_type_todo;
  out->item = item;
}

void MakeUserFolderIdInfo(const std::u16string& local_folder_id, FolderIdInfoType* out) {
  *out = FolderIdInfoType{false, local_folder_id, {}, {}};
}

void MakeTeamFolderIdInfo(const std::u16string& team_id, const std::u16string& remote_folder_id,
                          FolderIdInfoType* out) {
  *out = FolderIdInfoType{true, {}, team_id, remote_folder_id};
}

// The flags are tested in a fixed order and the folder ids come last. FolderIdToCollectionId gives
// a folder node a non-empty id and the makers leave it empty on flagged nodes, which keeps a real
// folder from matching a flagged node there.
bool IsSameCollectionId(const CollectionIdInfoType& a, const CollectionIdInfoType& b) {
  if (a.is_team != b.is_team) return false;
  if (a.is_team) {
    if (a.team_id != b.team_id) return false;
    if (a.is_team_node) return b.is_team_node;
    if (a.is_team_default_folder) return b.is_team_default_folder;
    return a.team_folder_id == b.team_folder_id;
  }
  if (a.is_personal_node) return b.is_personal_node;
  if (a.is_private_node) return b.is_private_node;
  if (a.is_personal_default_folder) return b.is_personal_default_folder;
  return a.user_folder_id == b.user_folder_id;
}

// The reset clears flags of a former node; a leftover is_team_default_folder, for one, would
// otherwise remain beside the team node.
void MakeTeamCollectionId(const std::u16string& team_id, CollectionIdInfoType* out) {
  *out = CollectionIdInfoType{};
  out->is_team = true;
  out->team_id = team_id;
  out->is_team_node = true;
}

void MakeAllNotesCollectionId(CollectionIdInfoType* out) {
  *out = CollectionIdInfoType{};
  out->is_personal_node = true;
}

// A node gets either a default-folder flag or a folder id, not both. Team "t1" with an empty
// remote id gives is_team, team_id "t1" and is_team_default_folder; with "f9" it gives
// team_folder_id "f9" and no such flag.
void FolderIdToCollectionId(const FolderIdInfoType& folder, CollectionIdInfoType* out) {
  *out = CollectionIdInfoType{};
  if (folder.is_team) {
    out->is_team = true;
    out->team_id = folder.team_id;
    if (folder.remote_folder_id.empty()) {
      out->is_team_default_folder = true;
    } else {
      out->team_folder_id = folder.remote_folder_id;
    }
  } else if (folder.local_folder_id.empty()) {
    out->is_personal_default_folder = true;
  } else {
    out->user_folder_id = folder.local_folder_id;
  }
}

// Reverses FolderIdToCollectionId: a default-folder flag turns back into an empty id, even if the
// node also holds a folder id. The nodes that are no folders return before |out| is written.
bool CollectionIdToFolderId(const CollectionIdInfoType& collection, FolderIdInfoType* out) {
  if (collection.is_team) {
    if (collection.is_team_node) return false;
    MakeTeamFolderIdInfo(
        collection.team_id,
        collection.is_team_default_folder ? std::u16string() : collection.team_folder_id, out);
    return true;
  }
  if (collection.is_personal_node || collection.is_private_node) return false;
  MakeUserFolderIdInfo(
      collection.is_personal_default_folder ? std::u16string() : collection.user_folder_id, out);
  return true;
}

void MakePrivateCollectionId(CollectionIdInfoType* out) {
  *out = CollectionIdInfoType{};
  out->is_private_node = true;
}

// Going through an empty folder id leaves the choice of the default-folder flag to
// FolderIdToCollectionId, so the root node is defined in one place.
void MakeUserRootCollectionId(CollectionIdInfoType* out) {
  FolderIdInfoType root;
  MakeUserFolderIdInfo(u"", &root);
  FolderIdToCollectionId(root, out);
}

void MakeTeamRootCollectionId(const std::u16string& team_id, CollectionIdInfoType* out) {
  FolderIdInfoType root;
  MakeTeamFolderIdInfo(team_id, u"", &root);
  FolderIdToCollectionId(root, out);
}

// Asks the conversion itself and drops its result, so this answer cannot drift from what
// CollectionIdToFolderId accepts.
bool IsFolderCollectionId(const CollectionIdInfoType& collection) {
  FolderIdInfoType scratch;
  return CollectionIdToFolderId(collection, &scratch);
}

// The personal node is ruled out first because it also outranks the private flag in
// IsSameCollectionId.
bool IsPrivateCollectionId(const CollectionIdInfoType& collection) {
  return !collection.is_team && !collection.is_personal_node && collection.is_private_node;
}

bool GetCollectionTeamId(const CollectionIdInfoType& collection, std::u16string* team_id) {
  if (!collection.is_team) return false;
  *team_id = collection.team_id;
  return true;
}

// The id that belongs to the folder's own space decides; the other one is empty by construction
// and says nothing.
bool IsDefaultFolderId(const FolderIdInfoType& folder) {
  return folder.is_team ? folder.remote_folder_id.empty() : folder.local_folder_id.empty();
}

// The collection part is reset to its defaults and has no meaning while is_all is set.
void MakeAllCollectionsChoice(CollectionChoiceInfo* out) { *out = CollectionChoiceInfo{true, {}}; }

}  // namespace zettrapad
