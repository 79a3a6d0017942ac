// What the main window's note list and the tabs of the combined windows show
// for one collection (a team, a team folder, all personal notes, the private
// notes, a personal folder), optionally of one type: the list entries in
// their order, the virtual to-do lists and the inbox above them, and the tests
// whether a note belongs to a collection. Synchronous reads; UI thread. A
// build that fails (a read failed) answers false and leaves its output as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/db/row_change_journal.h"
#include "src/core/id_info.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/db/records/user_folder_define.h"

namespace zettrapad {

struct NoteListEntry {
  NoteIdInfoType note;
  std::u16string title;
  bool is_visible = false;
  bool is_single_show = false;
  bool is_private = false;
  bool is_locked = false;  // a private personal note not unlocked in this run
  int64_t create_at = 0;
  int64_t top_at = 0;  // above 0: pinned
  int64_t fold_at = 0;
  int64_t local_sort = 0;
  // The note's colours when they came with the read of the entry; held
  // apart, as an entry read by its keys alone has none (100 bytes fewer a
  // note of a long list), and shared by the entry's copies.
  std::shared_ptr<const NoteAppearanceInfo> look;
  int64_t row = 0;  // of a personal note read by its folders: its table's row
  // New with every read of the entry (0: made otherwise): a shown entry of
  // the same serial shows the same.
  uint64_t serial = 0;
  // False for an entry read with its order keys and id alone: its title,
  // look and privacy are not read yet (ReadNoteListBriefs).
  bool brief_read = true;
};

NoteListEntry BuildNoteListEntry(const NoteViewRecord& record);

// A collection, then the type key ("all", "normal", "todo", "remind",
// "timeaxis"), whether hidden notes are left out and whether the entries go
// by the manual order.
struct NoteListRequest : CollectionIdInfoType {
  std::u16string type_key;
  bool only_visible = false;
  bool sort_by_local_sort = false;
};

NoteListRequest MakeNoteListRequest(const CollectionIdInfoType& collection,
                                    const std::u16string& type_key, bool only_visible = false,
                                    bool sort_by_local_sort = false);

struct FolderNoteListRequest {
  FolderIdInfoType folder;
  std::u16string type_key;
  bool only_visible = false;
};

struct FoldersNoteListRequest {
  std::vector<FolderIdInfoType> folders;
  std::u16string type_key;
  bool only_visible = false;
};

// What the entries of a content were read from: a refresh of the same
// request then reads again only the personal notes changed since.
struct CollectionContentSource {
  NoteListRequest request;
  std::vector<std::u16string> folder_ids;  // the personal folders read ("": none)
  bool new_note_in_front = false;
  ndb::RowChangeJournal::Mark mark;  // taken before the read
};

struct CollectionContent {
  bool todo_lists_shown = false;
  NoteIdInfoExType today;
  NoteIdInfoExType expired;
  NoteIdInfoExType future;
  bool assign_me_shown = false;
  NoteIdInfoExType assign_me;
  NoteIdInfoExType done;
  bool inbox_shown = false;
  NoteIdInfoExType inbox;
  std::u16string inbox_name;
  std::vector<NoteListEntry> entries;
  // Set for the lists of personal folders only.
  std::optional<CollectionContentSource> source;
  // Of a first page (GetCollectionContentFirstPage): the entries of the list
  // after those it holds. Given back to a read, such a content stays as it
  // is while nothing changed since, and is read whole otherwise.
  size_t entries_left = 0;
};

bool BuildPrivateNoteListEntries(const std::u16string& type_key, bool only_visible,
                                 std::vector<NoteListEntry>* out);
bool BuildFolderNoteListEntries(const FolderNoteListRequest& request,
                                std::vector<NoteListEntry>* out);
// The folder, then (for a folder that is not a root) each of its direct
// sub-folders, newest first; the folder's name must be readable.
bool BuildFolderTreeNoteListEntries(const FolderNoteListRequest& request,
                                    std::vector<NoteListEntry>* out);
bool BuildFoldersNoteListEntries(const FoldersNoteListRequest& request,
                                 std::vector<NoteListEntry>* out);
// |personal_folders|, when given, gets the personal folders (with their
// sub-folders) the list was read from; it stays empty for a team or private
// list.
bool BuildCollectionNoteList(
    const NoteListRequest& request, std::vector<NoteListEntry>* out,
    std::optional<std::vector<std::u16string>>* personal_folders = nullptr);
// Manual order: local_sort then create_at ascending, the whole list reversed
// when new notes go in front. Otherwise the pinned entries first (latest pin
// first), then the rest by fold_at then create_at (reversed when new notes go
// in front). The note id decides what the keys leave equal.
void SortNoteListEntries(bool by_local_sort, std::vector<NoteListEntry>* entries);
// |out| may hold what an earlier build of it read: when it was read for the
// same request, only the notes changed since are read again.
bool BuildCollectionContent(const NoteListRequest& request, CollectionContent* out);
// As BuildCollectionContent; the inbox stays shown only while the machine's
// "todo_box_show_onoff" is "on".
bool GetCollectionContent(const NoteListRequest& request, CollectionContent* out);

// As GetCollectionContent, but a personal list (of folders) is read from
// the tab indexes alone: every entry's order keys and id, in the same order,
// with its brief left to ReadNoteListBriefs. A long list is thus shown from
// its first rows' briefs.
bool GetCollectionContentKeys(const NoteListRequest& request, CollectionContent* out);
// Whether GetCollectionContentKeys of |request| would give back a content
// the same as |kept| (IsSameCollectionContent): |kept| was read whole for that
// request, no note it lists changed since, none changed is in its folders
// now, and what it shows beside its notes is the same. Reads only the rows
// changed since; false where that cannot be told (read the list then).
bool IsCollectionContentCurrent(const NoteListRequest& request, const CollectionContent& kept);
// Brings |kept|, read for |request| (whole or a first page), up to date in
// place where the notes changed since are each among its entries and keep
// their places: their entries are read again, nothing else is, and its
// order and length stay. False, |kept| as it was, for any other change (a
// note in or out, moved, a folder or the lists beside changed): read it then.
bool ReadCollectionContentInPlace(const NoteListRequest& request, CollectionContent* kept);
// Whether |kept| was read for |request| in the order its entries go by now:
// given back to a read, only what changed since is read again.
bool IsCollectionContentReadFor(const NoteListRequest& request, const CollectionContent& kept);
// The first |count| entries of a personal list (of folders) in its order,
// with their briefs, and how many follow them (entries_left), read with the
// order and limit in the statement: what a window shows first of a long
// list before it reads the whole. False as well for another list, or where
// the changed rows cannot be told (read the whole list then).
bool GetCollectionContentFirstPage(const NoteListRequest& request, size_t count,
                                   CollectionContent* out);
// Reads the briefs of the entries in [begin, end) not read yet. An entry
// whose note is gone since keeps an empty brief. False when a read failed;
// the entries of that read stay unread.
bool ReadNoteListBriefs(CollectionContent* content, size_t begin, size_t end);

// The ids a collection shows: the inbox first when shown, then the entries.
bool CollectCollectionNoteIds(const CollectionIdInfoType& collection,
                              std::vector<NoteIdInfoExType>* out);
// The tabs of a combined window (manual order).
bool CollectCombinedTabIds(const CollectionIdInfoType& collection, const std::u16string& type_key,
                           bool only_visible, bool include_single_show,
                           std::vector<NoteIdInfoExType>* out);
bool CollectSuperCombinedTabIds(const CollectionIdInfoType& collection,
                                const std::u16string& type_key, bool only_visible,
                                bool include_single_show, std::vector<NoteIdInfoExType>* out);
bool CollectTypeCombinedTabIds(const std::u16string& kind_key,
                               const CollectionIdInfoType& collection, bool only_visible,
                               bool include_single_show, std::vector<NoteIdInfoExType>* out);
// What one reader of hidden notes read before: each collection's notes of
// every kind, so that a later read of another kind or of the same collections
// reads again only the personal notes changed since.
struct HiddenNoteListReads {
  std::vector<std::pair<CollectionIdInfoType, CollectionContent>> contents;
};

// The hidden notes of a collection, or with |all| of the personal notes and
// of every team. With |kept| the reads start from it and it holds this
// read's afterwards (emptied when the read fails).
bool CollectHiddenNoteListEntries(bool all, const CollectionIdInfoType& collection,
                                  const std::u16string& type_key, std::vector<NoteListEntry>* out,
                                  HiddenNoteListReads* kept = nullptr);

bool IsNoteInCollection(const NoteIdInfoType& note, const CollectionIdInfoType& collection,
                        const std::u16string& type_key);
bool IsNoteIdInfoExInCollection(const NoteIdInfoExType& note,
                                const CollectionIdInfoType& collection,
                                const std::u16string& type_key);
// Whether a change of |note| may alter what |collection| lists under
// |type_key|, told from its ids alone, without a read: its kind (an unknown
// one may be any) and its space, personal or its team.
bool MayCollectionListNote(const CollectionIdInfoType& collection, const std::u16string& type_key,
                           const NoteIdInfoExType& note);
bool IsSameCollectionContent(const CollectionContent& a, const CollectionContent& b);
bool IsCollectionContentEmpty(const CollectionContent& content);
bool CollectionContentContains(const NoteIdInfoExType& note, const CollectionContent& content);
// The inbox when shown, else the first entry, else today when the to-do lists
// are shown, else none.
NoteRefInfoType GetContentDefaultSelection(const CollectionContent& content);
NoteRefInfoType FirstNoteRefOfIds(const std::vector<NoteIdInfoType>& ids);
// The first entry's note, or none for an empty list.
NoteRefInfoType FirstNoteRefOf(const std::vector<NoteListEntry>& entries);

// A folder tree: a folder node and its direct sub-folders as leaves.
struct FolderTreeNode {
  std::u16string name;
  FolderIdInfoType folder;
  std::vector<FolderTreeNode> children;
};
// The personal root (named as the personal settings say), then each top-level
// folder with its sub-folders, newest fold_at first. Deeper folders, and
// those whose parent is gone, are left out.
bool BuildPersonalFolderTree(std::vector<FolderTreeNode>* out);
void BuildUserFolderTreeNode(const UserFolderRecord& folder,
                             const std::vector<UserFolderRecord>& children, FolderTreeNode* out);
void BuildTeamFolderTreeNode(const TeamFolderRecord& folder,
                             const std::vector<TeamFolderRecord>& children, FolderTreeNode* out);

// The name shown for a collection, and for a type key.
std::u16string GetCollectionName(const CollectionIdInfoType& collection);
std::u16string GetTypeDisplayText(const std::u16string& type_key);

}  // namespace zettrapad
