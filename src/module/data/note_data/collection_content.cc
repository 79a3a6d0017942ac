/*
 * Builds what a collection shows: its ordered note entries, the to-do lists and inbox beside them,
 * and the tab ids and default selections drawn from these. A request for folders is widened by
 * their direct sub-folders, the notes are read together, made into entries and put in order by
 * ListOrder. A personal content may also keep a source (request, folder ids and a change mark), by
 * which a later read of the same request fetches only the changed rows. Key-only reads leave out
 * titles and looks, which ReadNoteListBriefs adds later by row id. The mark has to be taken before
 * the rows are read, so that a change made meanwhile is read again and not missed.
 */
#include "src/module/data/note_data/collection_content.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

#include "kit/base/large_blocks.h"
#include "src/config/global_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/folder_data/collection_ids.h"
#include "src/module/data/folder_data/folder_data.h"
#include "src/module/data/note_data/folder_note_lists.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_operations.h"
#include "src/module/data/todo_note_data/virtual_todo_lists.h"
#include "src/module/data/user_data/private_note_lock.h"
#include "src/module/db/user_note_folder_reads.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

bool IsTypeAll(const std::u16string& type_key) {
  return type_key == gAppConstants->kind_filter_all;
}

// The entry of a view or list record, which name their members alike; the
// texts of a record passed as an rvalue are moved.
template <class Record>
NoteListEntry EntryOf(Record&& record) {
  NoteListEntry entry;
  // The same std::move serves both callers: it takes the texts out of a record passed as an
  // rvalue, but copies from the const record of BuildNoteListEntry, because a const member cannot
  // be moved from.
  entry.note = std::move(record.note);
  entry.title = std::move(record.title);
  entry.is_visible = IsSettingOn(record.visibility);
  entry.is_single_show = IsSettingOn(record.single_show);
  entry.is_private = IsSettingOn(record.privacy);
  // Uses the note id and is_private set above, so it must come after them. Only a personal private
  // note can be locked; a team note never is.
  entry.is_locked = !entry.note.is_team && entry.is_private && !IsPrivateNoteUnlocked(entry.note);
  entry.create_at = record.create_at;
  entry.top_at = record.top_at;
  entry.fold_at = record.fold_at;
  entry.local_sort = record.local_sort;
  // The appearance sits behind a shared pointer to const, so copies of an entry share one look and
  // do not copy its texts.
  entry.look = std::make_shared<const NoteAppearanceInfo>(
      NoteAppearanceInfo{std::move(record.custom_theme), record.custom_bg_color,
                         std::move(record.custom_style), std::move(record.theme)});
  // A record type without a rowid leaves the entry's row at its default. The choice is made at
  // compile time, so such a type needs no dummy member.
  if constexpr (requires { record.rowid; }) entry.row = record.rowid;
  static std::atomic<uint64_t> serials{0};
  // Each build takes a new serial, so an entry read again from the same type of record can be told
  // from the one it replaces, even with equal texts. The first serial is 1.
  entry.serial = ++serials;
  return entry;
}

// The records of one folder or of the private notes, of one type or all.
template <class Record = NoteViewRecord, class All, class OfKind>
bool BuildEntries(const std::u16string& type_key, bool only_visible, All all, OfKind of_kind,
                  std::vector<NoteListEntry>* out) {
  // Two readers are passed because reading every kind and reading one kind are different calls;
  // only the one that fits the type key runs.
  std::vector<Record> records;
  if (IsTypeAll(type_key)) {
    if (!all(&records)) return false;
  } else {
    std::u16string kind_key;
    // A type key that maps to no kind fails the build; it does not give an empty list.
    if (!MapTypeKeyToKindKey(type_key, &kind_key) || !of_kind(kind_key, &records)) return false;
  }
  // Filled beside |out|, which is replaced only once the read has succeeded.
  std::vector<NoteListEntry> entries;
  nbase::KeepBlocksInHeap(records.size() * sizeof(NoteListEntry));
  entries.reserve(records.size());
  for (Record& record : records) {
    if (only_visible && !IsSettingOn(record.visibility)) continue;
    entries.push_back(EntryOf(std::move(record)));
  }
  *out = std::move(entries);
  return true;
}

// The positions of |e| in a list's order (SortNoteListEntries); |id_less|
// decides what the keys leave equal. The keys are sorted beside their
// positions: compared where they lie, a list larger than the processor's
// caches cost a miss at each comparison (0.33 us a note at 100,000 notes,
// 0.09 at 10,000).
template <class Keyed, class IdLess>
std::vector<size_t> ListOrder(bool by_local_sort, const std::vector<Keyed>& e, IdLess id_less) {
  struct Key {
    int64_t first;  // local_sort, the pin's time negated, or fold_at
    int64_t create_at;
    size_t at;
  };
  std::vector<Key> keys;
  keys.reserve(e.size());
  for (size_t i = 0; i < e.size(); ++i) {
    // In the manual order the key is local_sort. Otherwise a pinned note takes its pin time
    // negated, so that the latest pin comes first: pins at 100 and 200 give -100 and -200, and
    // -200 sorts ahead. A note without a pin takes fold_at.
    const int64_t first =
        by_local_sort ? e[i].local_sort : (e[i].top_at > 0 ? -e[i].top_at : e[i].fold_at);
    keys.push_back({first, e[i].create_at, i});
  }
  // The ids settle what both keys leave equal. std::sort does not keep the order of equal
  // elements, so without them notes with the same times could change places from one read to the
  // next.
  const auto less = [&](const Key& a, const Key& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.create_at != b.create_at) return a.create_at < b.create_at;
    return id_less(e[a.at], e[b.at]);
  };
  const bool reverse = IsNewNoteInFront();
  auto rest = keys.begin();
  if (!by_local_sort) {
    // Pinned notes are parted off before the sort so that the reversal below turns the others
    // only. In the manual order |rest| stays at the start and the whole list is turned.
    rest = std::stable_partition(keys.begin(), keys.end(),
                                 [&](const Key& k) { return e[k.at].top_at > 0; });
    std::sort(keys.begin(), rest, less);
  }
  std::sort(rest, keys.end(), less);
  // With new notes in front, the keys 5, 7, 9 become 9, 7, 5, and notes equal in both keys have
  // their id order turned as well.
  if (reverse) std::reverse(rest, keys.end());
  // order[n] is the position in |e| of the element that belongs at n, not the place where e[n]
  // goes. SortNoteListEntries and BuildPersonalKeyEntries both read it that way.
  std::vector<size_t> order;
  order.reserve(keys.size());
  for (const Key& k : keys) order.push_back(k.at);
  return order;
}

// The wrapper's other members keep their defaults; the lists beside the notes are made by their
// own functions and not here.
NoteIdInfoExType RealNote(const NoteIdInfoType& note) {
  NoteIdInfoExType ex;
  ex.note = note;
  return ex;
}

// Declared ahead because functions above their bodies call them: CombinedTabIds the first,
// ListsBesideAreCurrent the second.
bool BuildTabContent(const NoteListRequest& request, CollectionContent* out);
bool BuildContentLists(const NoteListRequest& request, CollectionContent* out);

// Ids of the combined windows' tabs from a content built in the manual order.
bool CombinedTabIds(const CollectionIdInfoType& collection, const std::u16string& type_key,
                    bool only_visible, bool include_single_show,
                    std::vector<NoteIdInfoExType>* out) {
  CollectionContent content;
  if (!BuildTabContent(MakeNoteListRequest(collection, type_key, only_visible, true), &content)) {
    return false;
  }
  std::vector<NoteIdInfoExType> ids;
  // BuildTabContent marks the inbox by request alone and does not look at this setting, so it is
  // tested here. The inbox goes in front of the notes.
  if (content.inbox_shown && IsSettingOn(GlobalConfig::GetInstance().todo_box_show_onoff)) {
    ids.push_back(content.inbox);
  }
  for (const NoteListEntry& entry : content.entries) {
    if (entry.is_single_show && !include_single_show) continue;
    ids.push_back(RealNote(entry.note));
  }
  *out = std::move(ids);
  return true;
}

// The tabs of a combined window that may start with the today list.
bool TabIdsWithToday(bool today_first, const CollectionIdInfoType& collection,
                     const std::u16string& type_key, bool only_visible, bool include_single_show,
                     std::vector<NoteIdInfoExType>* out) {
  // A guest asking for a team collection gets success with no tabs, before anything is read.
  if (collection.is_team && Runtime::GetInstance().IsGuest()) {
    out->clear();
    return true;
  }
  std::vector<NoteIdInfoExType> ids;
  if (today_first && IsSettingOn(GlobalConfig::GetInstance().statistic_todo_note_show_onoff)) {
    NoteIdInfoExType today;
    // An empty id asks for the today list of the personal space, as in BuildContentLists.
    MakeTodoTodayNoteIdInfoEx(collection.is_team ? collection.team_id : std::u16string(), &today);
    ids.push_back(today);
  }
  // Collected apart from |ids|, so that a failed read leaves |out| untouched and does not hand
  // back the today list alone.
  std::vector<NoteIdInfoExType> tabs;
  if (!CombinedTabIds(collection, type_key, only_visible, include_single_show, &tabs)) {
    return false;
  }
  ids.insert(ids.end(), tabs.begin(), tabs.end());
  *out = std::move(ids);
  return true;
}

bool IsInFolderOrChild(const std::u16string& note_folder, const std::u16string& collection_folder,
                       bool team) {
  // Looks one level up and no further: a note in C, where C lies in B and B in A, is found for C
  // and for B but not for A. An empty id means no folder and matches only an empty collection
  // folder. A folder that cannot be read counts as not inside.
  if (note_folder == collection_folder) return true;
  if (note_folder.empty()) return false;
  FolderDataInfo folder;
  const bool read =
      team ? GetTeamFolderData(note_folder, &folder) : GetUserFolderData(note_folder, &folder);
  return read && folder.parent_id == collection_folder;
}

// |personal_folders| (when given) gets the folders read when they are all
// personal, else stays empty.
// Every folder with its direct sub-folders; false when one is gone.
bool WithSubFolders(const std::vector<FolderIdInfoType>& request_folders,
                    std::vector<FolderIdInfoType>* out) {
  std::vector<FolderIdInfoType> folders;
  for (const FolderIdInfoType& folder : request_folders) {
    std::u16string name;
    if (!GetFolderName(folder, &name)) return false;
    std::vector<FolderIdInfoType> children;
    if (!GetSubFolders(folder, &children)) return false;
    // Each folder is followed by its children: A with A1 and A2, then B, gives A, A1, A2, B.
    // Repeats are not removed, so callers should not name a folder together with its own parent.
    folders.push_back(folder);
    folders.insert(folders.end(), children.begin(), children.end());
  }
  *out = std::move(folders);
  return true;
}

bool BuildFoldersEntries(const FoldersNoteListRequest& request, std::vector<NoteListEntry>* out,
                         std::optional<std::vector<std::u16string>>* personal_folders) {
  // Every folder with its direct sub-folders, then their notes read together.
  std::vector<FolderIdInfoType> folders;
  if (!WithSubFolders(request.folders, &folders)) return false;
  // NoteListRecord is chosen because it carries the rowid by which later reads find an entry
  // again.
  if (!BuildEntries<NoteListRecord>(
          request.type_key, request.only_visible,
          [&](std::vector<NoteListRecord>* r) {
            return CollectNoteListRecordsOfFolders(folders, r);
          },
          [&](const std::u16string& kind, std::vector<NoteListRecord>* r) {
            return CollectNoteListRecordsOfFoldersOfKind(folders, kind, r);
          },
          out)) {
    return false;
  }
  // One team folder is enough to leave the optional empty. BuildContentEntries then keeps no
  // source, and the next read of that content is a whole one.
  if (personal_folders &&
      std::none_of(folders.begin(), folders.end(), [](const auto& f) { return f.is_team; })) {
    personal_folders->emplace();
    for (const FolderIdInfoType& folder : folders) {
      (*personal_folders)->push_back(folder.local_folder_id);
    }
  }
  return true;
}

// The private node is left out because its notes are picked by privacy and not by folder, so a
// list of folder ids could not describe it.
bool IsPersonalRequest(const NoteListRequest& request) {
  return !request.is_team && !request.is_private_node;
}

// The folders a personal request names: the node's are the notes of no folder
// and the top folders.
bool PersonalRequestFolders(const NoteListRequest& request, std::vector<FolderIdInfoType>* out) {
  std::vector<FolderIdInfoType> folders;
  if (request.is_personal_node) {
    // The folder made without an id stands for the notes that lie in no folder.
    folders.emplace_back();
    std::vector<UserFolderRecord> rows;
    if (!Runtime::GetInstance().data_db().GetUserFolders(&rows, false)) return false;
    for (const UserFolderRecord& row : rows) {
      // Sub-folders are skipped because WithSubFolders adds them to their parents; taken here too,
      // their notes would be asked for twice.
      if (!row.parent_local_folder_id.empty()) continue;
      folders.emplace_back();
      MakeUserFolderIdInfo(row.local_folder_id, &folders.back());
    }
  } else {
    FolderIdInfoType folder;
    if (!request.is_personal_default_folder) folder.local_folder_id = request.user_folder_id;
    folders.push_back(folder);
  }
  *out = std::move(folders);
  return true;
}

// The personal folders (their local ids) and the note kinds of a personal
// request.
bool PersonalRequestScope(const NoteListRequest& request, std::vector<std::u16string>* folder_ids,
                          std::vector<std::u16string>* kinds) {
  // Both outputs are filled on the way, so their contents mean nothing after a false.
  std::vector<FolderIdInfoType> top, folders;
  if (!PersonalRequestFolders(request, &top) || !WithSubFolders(top, &folders)) return false;
  folder_ids->clear();
  for (const FolderIdInfoType& folder : folders) folder_ids->push_back(folder.local_folder_id);
  const AppConstants& c = *gAppConstants;
  if (IsTypeAll(request.type_key)) {
    *kinds = {c.note_type_normal, c.note_type_todo, c.note_type_remind, c.note_type_timeaxis};
    return true;
  }
  kinds->assign(1, u"");
  return MapTypeKeyToKindKey(request.type_key, &kinds->back());
}

// The entry of a tab row, its brief not read.
template <class Row>
void FillKeyEntry(const std::u16string& kind, Row&& row, NoteListEntry* entry) {
  entry->note.note_type = kind;
  // The id is taken out of |row| even when the caller passes an lvalue, as both callers do, so the
  // row's id must not be read afterwards.
  entry->note.local_note_id = std::move(row.local_note_id);
  entry->is_visible = row.visible;
  entry->is_single_show = row.single_show;
  entry->create_at = row.create_at;
  entry->top_at = row.top_at;
  entry->fold_at = row.fold_at;
  entry->local_sort = row.local_sort;
  entry->row = row.row;
  // Marks title, privacy, lock and look as not read yet. ReadNoteListBriefs looks for this flag
  // and fills them in by the row set above.
  entry->brief_read = false;
}

// The entries of a personal request with only what orders and filters them
// (no titles, looks or privacy), in the order BuildNoteList gives;
// |folder_ids| gets the folders read.
bool BuildPersonalKeyEntries(const NoteListRequest& request, std::vector<NoteListEntry>* out,
                             std::vector<std::u16string>* folder_ids = nullptr) {
  std::vector<std::u16string> local_folder_ids, kinds;
  if (!PersonalRequestScope(request, &local_folder_ids, &kinds)) return false;
  // The rows of every kind are ordered first and the entries made once, in
  // the list's order: a list spans up to a hundred thousand notes.
  struct Keyed {
    std::u16string local_note_id;
    size_t kind;
    int64_t create_at, top_at, fold_at, local_sort, row;
    bool visible, single_show;
  };
  // Holds the kind as an index into |kinds|, which saves a string for each note until the entries
  // are made.
  std::vector<Keyed> keyed;
  for (size_t k = 0; k < kinds.size(); ++k) {
    std::vector<UserNoteTabRow> rows;
    if (!GetUserNoteTabRowsOfFolders(Runtime::GetInstance().data_db(), kinds[k], local_folder_ids,
                                     request.only_visible, &rows)) {
      return false;
    }
    keyed.reserve(keyed.size() + rows.size());
    for (UserNoteTabRow& row : rows) {
      const bool visible = IsSettingOn(row.visibility);
      // The query was given |only_visible| as well. This test holds the rows to the same
      // IsSettingOn rule that BuildEntries applies to whole records.
      if (request.only_visible && !visible) continue;
      keyed.push_back({std::move(row.local_note_id), k, row.create_at, row.top_at, row.fold_at,
                       row.local_sort, row.rowid, visible, IsSettingOn(row.single_show)});
    }
  }
  // Equal keys are settled by kind and then by local id. This has to agree with what
  // NoteIdInfoTypeLess gives for personal notes, or a key-only read and a whole read would place
  // such notes differently.
  const std::vector<size_t> order =
      ListOrder(request.sort_by_local_sort, keyed, [&](const Keyed& a, const Keyed& b) {
        return std::tie(kinds[a.kind], a.local_note_id) < std::tie(kinds[b.kind], b.local_note_id);
      });
  nbase::KeepBlocksInHeap(order.size() * sizeof(NoteListEntry));
  std::vector<NoteListEntry> entries(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    // FillKeyEntry moves the id out of the keyed row. That works because each position occurs once
    // in |order|.
    Keyed& key = keyed[order[i]];
    FillKeyEntry(kinds[key.kind], key, &entries[i]);
  }
  *out = std::move(entries);
  if (folder_ids) *folder_ids = std::move(local_folder_ids);
  return true;
}

}  // namespace

bool BuildCollectionNoteList(const NoteListRequest& request, std::vector<NoteListEntry>* out,
                             std::optional<std::vector<std::u16string>>* personal_folders) {
  std::vector<NoteListEntry> entries;
  bool built = false;
  if (request.is_team) {
    std::u16string team_name;
    // The name is not used: the read makes the request fail when the team cannot be read.
    if (!ReadTeamName(request.team_id, &team_name)) return false;
    // A team folder id with an empty folder part stands for the team's notes outside its folders.
    // It is the first folder of the team node and the whole request of the default folder.
    FolderIdInfoType root;
    MakeTeamFolderIdInfo(request.team_id, u"", &root);
    if (request.is_team_node) {
      FoldersNoteListRequest folders{{root}, request.type_key, request.only_visible};
      std::vector<TeamFolderRecord> rows;
      if (!Runtime::GetInstance().data_db().GetTeamFoldersOfTeam(request.team_id, &rows)) {
        return false;
      }
      for (const TeamFolderRecord& row : rows) {
        // Only top folders that are not deleted are named here; their sub-folders come in through
        // WithSubFolders.
        if (!row.parent_remote_folder_id.empty() || row.delete_at != 0) continue;
        folders.folders.emplace_back();
        MakeTeamFolderIdInfo(request.team_id, row.remote_folder_id, &folders.folders.back());
      }
      built = BuildFoldersEntries(folders, &entries, nullptr);
    } else {
      FolderIdInfoType folder = root;
      if (!request.is_team_default_folder) folder.remote_folder_id = request.team_folder_id;
      built = BuildFoldersEntries({{folder}, request.type_key, request.only_visible}, &entries,
                                  nullptr);
    }
  } else if (request.is_private_node) {
    built = BuildPrivateNoteListEntries(request.type_key, request.only_visible, &entries);
  } else {
    FoldersNoteListRequest folders{{}, request.type_key, request.only_visible};
    built = PersonalRequestFolders(request, &folders.folders) &&
            BuildFoldersEntries(folders, &entries, personal_folders);
  }
  if (!built) return false;
  // The builders used above give entries in the order of the reads, so each branch relies on this
  // one sort.
  SortNoteListEntries(request.sort_by_local_sort, &entries);
  *out = std::move(entries);
  return true;
}

namespace {

// More changed rows than this are read with the whole list.
constexpr size_t kMostRowsReadAgain = 256;

// Names the fields that pick or order the notes. A field added to the request must be added here
// too, or a content kept for one request would be reused for another that differs only in it.
bool IsSameRequest(const NoteListRequest& a, const NoteListRequest& b) {
  const auto fields = [](const NoteListRequest& r) {
    return std::tie(r.is_team, r.team_id, r.is_team_node, r.is_team_default_folder,
                    r.team_folder_id, r.is_personal_node, r.is_private_node,
                    r.is_personal_default_folder, r.user_folder_id, r.type_key, r.only_visible,
                    r.sort_by_local_sort);
  };
  return fields(a) == fields(b);
}

// These are the values ListOrder sorts by, so an entry whose keys are the same can take the old
// one's place without a new sort. The kind is not compared here; both callers have matched it
// already.
bool HasSameOrderKeys(const NoteListEntry& a, const NoteListEntry& b) {
  return a.create_at == b.create_at && a.top_at == b.top_at && a.fold_at == b.fold_at &&
         a.local_sort == b.local_sort && a.note.local_note_id == b.note.local_note_id;
}

// Unlocking is no change of a row.
void TellLocksAgain(std::vector<NoteListEntry>* entries) {
  for (NoteListEntry& entry : *entries) {
    if (entry.is_private && !entry.note.is_team) {
      entry.is_locked = !IsPrivateNoteUnlocked(entry.note);
    }
  }
}

// Reads again the notes of |source| changed since it was read and puts them
// into |entries| in the order a whole read gives. False, with |entries| as
// they were, when that cannot be done: the list is read whole then.
bool ReadChangedEntriesAgain(const CollectionContentSource& source,
                             std::vector<NoteListEntry>* entries) {
  const NoteListRequest& request = source.request;
  UserNoteListChanges changes;
  // A changed folder can bring notes into the list or take them out without a change to the notes'
  // own rows, so row ids are not enough then.
  if (!GetUserNoteListChangesSince(Runtime::GetInstance().data_db(), source.mark, &changes) ||
      changes.folders_changed) {
    return false;
  }
  std::u16string only_kind;
  if (!IsTypeAll(request.type_key) && !MapTypeKeyToKindKey(request.type_key, &only_kind)) {
    return false;
  }
  // Changes of other kinds cannot touch a list of one kind, and counted in they could use up the
  // limit below for nothing.
  std::erase_if(changes.rows,
                [&](const auto& rows) { return !only_kind.empty() && rows.first != only_kind; });
  size_t count = 0;
  for (const auto& rows : changes.rows) count += rows.second.size();
  if (count > kMostRowsReadAgain) return false;
  // The new entries are gathered in full before |entries| is touched, so each failure above the
  // merge leaves the kept list usable.
  std::vector<NoteListEntry> fresh;
  for (const auto& [kind, rowids] : changes.rows) {
    std::vector<NoteListRecord> records;
    // The read is bound to the source's folders: a changed note that was moved elsewhere does not
    // come back, and the merge below then drops its old entry.
    if (!CollectUserNoteListRecordsOfRows(source.folder_ids, kind, rowids, &records)) {
      return false;
    }
    for (NoteListRecord& record : records) {
      if (request.only_visible && !IsSettingOn(record.visibility)) continue;
      fresh.push_back(EntryOf(std::move(record)));
    }
  }
  // The binary search relies on the row ids of a kind being in ascending order. Row ids are looked
  // up per kind, since two kinds may use the same number.
  const auto changed = [&](const NoteListEntry& entry) {
    for (const auto& [kind, rowids] : changes.rows) {
      if (kind == entry.note.note_type) {
        return std::binary_search(rowids.begin(), rowids.end(), entry.row);
      }
    }
    return false;
  };
  // A changed entry keeps its place when its order stays; the others go and
  // the new ones are sorted in.
  std::vector<bool> placed(fresh.size(), false);
  bool reorder = false;
  size_t kept = 0;
  // Take A, B, C, where B changed its title, C was moved away and D is new. A stays; B comes back
  // with the same keys and is put in its old place; C finds no match and is dropped. The list is
  // cut to A, B, then D is added at the end and the sort puts it in order.
  for (size_t i = 0; i < entries->size(); ++i) {
    NoteListEntry& entry = (*entries)[i];
    if (!changed(entry)) {
      // The test avoids moving an entry onto itself, which could leave its texts empty.
      if (kept != i) (*entries)[kept] = std::move(entry);
      ++kept;
      continue;
    }
    size_t j = 0;
    while (j < fresh.size() && (placed[j] || fresh[j].row != entry.row ||
                                fresh[j].note.note_type != entry.note.note_type)) {
      ++j;
    }
    // A new version with other keys is not marked as placed, so the loop below appends it and the
    // sort finds its new position.
    if (j == fresh.size() || !HasSameOrderKeys(fresh[j], entry)) {
      reorder = true;
      continue;
    }
    placed[j] = true;
    (*entries)[kept++] = std::move(fresh[j]);
  }
  entries->resize(kept);
  for (size_t j = 0; j < fresh.size(); ++j) {
    if (placed[j]) continue;
    entries->push_back(std::move(fresh[j]));
    reorder = true;
  }
  if (reorder) SortNoteListEntries(request.sort_by_local_sort, entries);
  // Entries that did not change were not read again, and their notes may have been locked or
  // unlocked since.
  TellLocksAgain(entries);
  return true;
}

// Whether the notes of |source| changed since it was read leave |entries| as
// they are: none of them is among the entries, and none is in the source's
// folders now (read by their rows alone). False when that cannot be told.
bool ChangesLeaveEntries(const CollectionContentSource& source,
                         const std::vector<NoteListEntry>& entries) {
  UserNoteListChanges changes;
  if (!GetUserNoteListChangesSince(Runtime::GetInstance().data_db(), source.mark, &changes) ||
      changes.folders_changed) {
    return false;
  }
  size_t count = 0;
  for (const auto& rows : changes.rows) count += rows.second.size();
  if (count > kMostRowsReadAgain) return false;
  // No kind is left out by the request's type, so a visible change of another kind in the same
  // folders also answers false. The answer errs towards reading again.
  for (const auto& [kind, rowids] : changes.rows) {
    if (rowids.empty()) continue;
    std::vector<NoteListRecord> records;
    if (!CollectUserNoteListRecordsOfRows(source.folder_ids, kind, rowids, &records)) return false;
    for (const NoteListRecord& record : records) {
      // A changed note that these folders hold and the filter lets through is enough: it may be
      // new to the list, or its entry may be out of date.
      if (!source.request.only_visible || IsSettingOn(record.visibility)) return false;
    }
  }
  // The other direction: a changed note that the folders no longer give, because it moved or was
  // hidden, still has its old entry in the list.
  return std::none_of(entries.begin(), entries.end(), [&](const NoteListEntry& entry) {
    return std::any_of(changes.rows.begin(), changes.rows.end(), [&](const auto& rows) {
      return rows.first == entry.note.note_type &&
             std::binary_search(rows.second.begin(), rows.second.end(), entry.row);
    });
  });
}

// Reads again into |entries| themselves the notes of |source| changed since
// it was read, where each of them is among the entries and keeps its order
// keys: the list keeps its order and length. False, with |entries| as they
// were, for any other change.
bool ReadChangedEntriesInPlace(const CollectionContentSource& source,
                               std::vector<NoteListEntry>* entries) {
  UserNoteListChanges changes;
  if (!GetUserNoteListChangesSince(Runtime::GetInstance().data_db(), source.mark, &changes) ||
      changes.folders_changed) {
    return false;
  }
  std::u16string only_kind;
  if (!IsTypeAll(source.request.type_key) &&
      !MapTypeKeyToKindKey(source.request.type_key, &only_kind)) {
    return false;
  }
  size_t count = 0;
  for (const auto& rows : changes.rows) {
    if (only_kind.empty() || rows.first == only_kind) count += rows.second.size();
  }
  if (count > kMostRowsReadAgain) return false;
  std::vector<std::pair<size_t, NoteListEntry>> fresh;
  for (const auto& [kind, rowids] : changes.rows) {
    if (rowids.empty() || (!only_kind.empty() && kind != only_kind)) continue;
    std::vector<NoteListRecord> records;
    // Fewer records than row ids means that some changed note is not in these folders now. It may
    // have been in the list before, and a list that must keep its length cannot drop it.
    if (!CollectUserNoteListRecordsOfRows(source.folder_ids, kind, rowids, &records) ||
        records.size() != rowids.size()) {
      return false;
    }
    for (NoteListRecord& record : records) {
      if (source.request.only_visible && !IsSettingOn(record.visibility)) return false;
      NoteListEntry entry = EntryOf(std::move(record));
      const auto at = std::find_if(entries->begin(), entries->end(), [&](const NoteListEntry& e) {
        return e.row == entry.row && e.note.note_type == entry.note.note_type;
      });
      // A note without an entry would make the list longer, and one with other keys might belong
      // elsewhere; neither can be done in place.
      if (at == entries->end() || !HasSameOrderKeys(*at, entry)) return false;
      fresh.emplace_back(static_cast<size_t>(at - entries->begin()), std::move(entry));
    }
  }
  // Written only after each changed note has passed the tests, so a false never leaves the list
  // half renewed.
  for (auto& [at, entry] : fresh) (*entries)[at] = std::move(entry);
  return true;
}

// Whether the to-do lists and the inbox |kept| shows beside its notes are
// still those of |request|.
bool ListsBesideAreCurrent(const NoteListRequest& request, const CollectionContent& kept) {
  CollectionContent lists;
  if (!BuildContentLists(request, &lists)) return false;
  // GetCollectionContent, GetCollectionContentKeys and the first page hide the inbox by this
  // setting after building. Without the same step here, a hidden inbox would look like a
  // difference.
  if (!IsSettingOn(GlobalConfig::GetInstance().todo_box_show_onoff)) lists.inbox_shown = false;
  // Comparing the today list is enough for the to-do lists: BuildContentLists makes them together
  // from the same space, so they change together.
  return lists.todo_lists_shown == kept.todo_lists_shown &&
         (!lists.todo_lists_shown || IsSameNoteIdInfoEx(lists.today, kept.today)) &&
         lists.inbox_shown == kept.inbox_shown &&
         (!lists.inbox_shown || IsSameNoteIdInfoEx(lists.inbox, kept.inbox));
}

// Whether no personal note and no folder changed since |source| was read: a
// first page stays the list's start then.
bool NothingChangedSince(const CollectionContentSource& source) {
  UserNoteListChanges changes;
  // Kinds are not filtered by the request, and a kind listed with no rows counts as unchanged. A
  // false only costs a new read.
  return GetUserNoteListChangesSince(Runtime::GetInstance().data_db(), source.mark, &changes) &&
         !changes.folders_changed &&
         std::all_of(changes.rows.begin(), changes.rows.end(),
                     [](const auto& rows) { return rows.second.empty(); });
}

// The entries of |request| into |content|: those |kept| holds with the
// changed ones read again when it was read for the same request, else all
// (with |keys_only| a personal list's keys and ids alone).
bool BuildContentEntries(const NoteListRequest& request, CollectionContent* kept,
                         CollectionContent* content, bool keys_only = false) {
  // Taken before any row is read. A note changed during the read is then newer than the mark and
  // is fetched again next time; with a mark taken afterwards that change would be lost.
  const ndb::RowChangeJournal::Mark mark = MarkUserNoteLists(Runtime::GetInstance().data_db());
  const bool new_in_front = IsNewNoteInFront();
  // A first page is kept only while nothing changed: a change past it may
  // belong in it.
  const bool page = kept->entries_left > 0;
  // The tests run from left to right, and ReadChangedEntriesAgain, which alters the kept entries,
  // comes last. A content read for another request or another new-note setting is therefore not
  // touched.
  if (kept->source && IsSameRequest(kept->source->request, request) &&
      kept->source->new_note_in_front == new_in_front &&
      (page ? NothingChangedSince(*kept->source)
            : ReadChangedEntriesAgain(*kept->source, &kept->entries))) {
    // ReadChangedEntriesAgain renews the locks itself; a page that is taken over unread needs it
    // done here.
    if (page) TellLocksAgain(&kept->entries);
    // Takes the entries out of |kept|. The callers then overwrite it with |content|, so its
    // emptied state is not seen.
    content->entries = std::move(kept->entries);
    content->entries_left = kept->entries_left;
    content->source = std::move(kept->source);
    // Moves the source on to this read, so the next one asks only for the changes made after it.
    content->source->mark = mark;
    return true;
  }
  // The keys are read only where the changed rows can be read again and the
  // briefs by their rows: the source names the folders.
  if (keys_only && IsPersonalRequest(request) && mark.epoch != 0) {
    std::vector<std::u16string> folder_ids;
    if (!BuildPersonalKeyEntries(request, &content->entries, &folder_ids)) return false;
    content->source = CollectionContentSource{request, std::move(folder_ids), new_in_front, mark};
    return true;
  }
  std::optional<std::vector<std::u16string>> folders;
  if (!BuildCollectionNoteList(request, &content->entries, &folders)) return false;
  // Team lists and the private node give no folders, so their contents go without a source and are
  // read whole each time.
  if (folders && mark.epoch != 0) {
    content->source = CollectionContentSource{request, std::move(*folders), new_in_front, mark};
  }
  return true;
}

}  // namespace

NoteListEntry BuildNoteListEntry(const NoteViewRecord& record) { return EntryOf(record); }

NoteListRequest MakeNoteListRequest(const CollectionIdInfoType& collection,
                                    const std::u16string& type_key, bool only_visible,
                                    bool sort_by_local_sort) {
  NoteListRequest request;
  // The request derives from the collection id, so assigning the base part carries over all the
  // fields that name the collection.
  static_cast<CollectionIdInfoType&>(request) = collection;
  request.type_key = type_key;
  request.only_visible = only_visible;
  request.sort_by_local_sort = sort_by_local_sort;
  return request;
}

// The entries come in the order of the read; BuildCollectionNoteList sorts them, and another
// caller that wants the list's order has to call SortNoteListEntries.
bool BuildPrivateNoteListEntries(const std::u16string& type_key, bool only_visible,
                                 std::vector<NoteListEntry>* out) {
  return BuildEntries(
      type_key, only_visible, [](std::vector<NoteViewRecord>* r) { return CollectPrivateNotes(r); },
      [](const std::u16string& kind, std::vector<NoteViewRecord>* r) {
        return CollectPrivateNotesOfKind(kind, r);
      },
      out);
}

// Asks for the one folder given. BuildFolderTreeNoteListEntries goes through WithSubFolders
// instead and takes in the direct sub-folders.
bool BuildFolderNoteListEntries(const FolderNoteListRequest& request,
                                std::vector<NoteListEntry>* out) {
  return BuildEntries(
      request.type_key, request.only_visible,
      [&](std::vector<NoteViewRecord>* r) { return CollectNotesOfFolder(request.folder, r); },
      [&](const std::u16string& kind, std::vector<NoteViewRecord>* r) {
        return CollectNotesOfFolderOfKind(request.folder, kind, r);
      },
      out);
}

bool BuildFolderTreeNoteListEntries(const FolderNoteListRequest& request,
                                    std::vector<NoteListEntry>* out) {
  return BuildFoldersNoteListEntries({{request.folder}, request.type_key, request.only_visible},
                                     out);
}

bool BuildFoldersNoteListEntries(const FoldersNoteListRequest& request,
                                 std::vector<NoteListEntry>* out) {
  return BuildFoldersEntries(request, out, nullptr);
}

void SortNoteListEntries(bool by_local_sort, std::vector<NoteListEntry>* entries) {
  // The order is found over positions and each entry moved once, in place
  // along the order's cycles: an entry is large, and a list of 100,000 sorted
  // into a second vector held another 35 MB at once.
  const std::vector<size_t> order =
      ListOrder(by_local_sort, *entries, [](const NoteListEntry& a, const NoteListEntry& b) {
        return NoteIdInfoTypeLess(a.note, b.note);
      });
  std::vector<NoteListEntry>& e = *entries;
  std::vector<bool> placed(order.size(), false);
  for (size_t start = 0; start < order.size(); ++start) {
    // Skips an entry that already stands right and one that an earlier cycle has put in place;
    // without the second test a cycle would be turned again.
    if (placed[start] || order[start] == start) continue;
    // For A, B, C and the order 2, 0, 1: A is held, C moves to 0, B moves to 2, and the next
    // source is the start, so the held A goes to 1. The result is C, A, B, with one entry at a
    // time outside the vector.
    NoteListEntry held = std::move(e[start]);
    size_t to = start;
    for (size_t from = order[to]; from != start; to = from, from = order[to]) {
      e[to] = std::move(e[from]);
      placed[to] = true;
    }
    e[to] = std::move(held);
    placed[to] = true;
  }
}

namespace {

// What a collection shows beside its notes: the to-do lists and the inbox.
bool BuildContentLists(const NoteListRequest& request, CollectionContent* out) {
  CollectionContent content;
  const AppConstants& c = *gAppConstants;
  // An empty space stands for the personal notes in the calls below.
  const std::u16string space = request.is_team ? request.team_id : std::u16string();
  if (request.type_key == c.kind_filter_todo) {
    content.todo_lists_shown = true;
    MakeTodoTodayNoteIdInfoEx(space, &content.today);
    MakeTodoExpiredNoteIdInfoEx(space, &content.expired);
    MakeTodoFutureNoteIdInfoEx(space, &content.future);
    MakeTodoDoneNoteIdInfoEx(space, &content.done);
    if (request.is_team) {
      content.assign_me_shown = true;
      if (!request.team_id.empty()) {
        content.assign_me.is_virtual = true;
        MakeTeamVirtualNoteIdInfo(c.note_type_todo, c.virtual_key_assign_me, request.team_id,
                                  &content.assign_me.virtual_note);
      }
    }
  }
  if (IsTypeAll(request.type_key) || request.type_key == c.kind_filter_todo) {
    // The inbox belongs to a whole space, so only the team's or the personal node shows it. A
    // single folder, the default folder and the private node do not.
    const bool team_inbox = request.is_team && request.is_team_node && !request.team_id.empty();
    const bool user_inbox = !request.is_team && request.is_personal_node;
    if (team_inbox || user_inbox) {
      content.inbox_shown = true;
      MakeTodoInboxNoteIdInfoEx(team_inbox ? request.team_id : std::u16string(), &content.inbox);
      // An inbox whose name cannot be read fails the whole build, and |out| stays as it was.
      if (!GetVirtualTodoListName(content.inbox.virtual_note, true, &content.inbox_name)) {
        return false;
      }
    }
  }
  *out = std::move(content);
  return true;
}

// A content for the tabs of a combined window: personal notes without their
// titles and looks, which the tabs read when they show them.
bool BuildTabContent(const NoteListRequest& request, CollectionContent* out) {
  CollectionContent content;
  if (!BuildContentLists(request, &content)) return false;
  if (IsPersonalRequest(request)) {
    if (!BuildPersonalKeyEntries(request, &content.entries)) return false;
  } else {
    // An empty kept content has no source, so the entries are read whole.
    CollectionContent none;
    if (!BuildContentEntries(request, &none, &content)) return false;
  }
  *out = std::move(content);
  return true;
}

}  // namespace

// |out| is input as well: when it holds a content read for the same request, its entries are
// reused and only the changed notes are read. Pass an empty one to get a whole read. A false
// leaves it as it was.
bool BuildCollectionContent(const NoteListRequest& request, CollectionContent* out) {
  CollectionContent content;
  if (!BuildContentLists(request, &content)) return false;
  if (!BuildContentEntries(request, out, &content)) return false;
  *out = std::move(content);
  return true;
}

bool GetCollectionContent(const NoteListRequest& request, CollectionContent* out) {
  if (!BuildCollectionContent(request, out)) return false;
  // The setting is applied after the build and not inside it, so CollectCollectionNoteIds, which
  // calls BuildCollectionContent directly, still gets the inbox when it is switched off.
  if (!IsSettingOn(GlobalConfig::GetInstance().todo_box_show_onoff)) out->inbox_shown = false;
  return true;
}

bool IsCollectionContentCurrent(const NoteListRequest& request, const CollectionContent& kept) {
  // A first page is not current while entries are left to read. The comparisons in memory come
  // first and the database is asked last.
  if (!kept.source || kept.entries_left > 0 || !IsSameRequest(kept.source->request, request) ||
      kept.source->new_note_in_front != IsNewNoteInFront() ||
      !ChangesLeaveEntries(*kept.source, kept.entries)) {
    return false;
  }
  return ListsBesideAreCurrent(request, kept);
}

// Positions into the entries stay valid after a true, because neither the length nor the order
// changes. After a false the caller has to build the content anew to see the changes.
bool ReadCollectionContentInPlace(const NoteListRequest& request, CollectionContent* kept) {
  if (!kept->source || !IsSameRequest(kept->source->request, request) ||
      kept->source->new_note_in_front != IsNewNoteInFront() ||
      !ListsBesideAreCurrent(request, *kept)) {
    return false;
  }
  const ndb::RowChangeJournal::Mark mark = MarkUserNoteLists(Runtime::GetInstance().data_db());
  if (!ReadChangedEntriesInPlace(*kept->source, &kept->entries)) return false;
  // Set only after a success. After a false the old mark stays, so the next read still sees the
  // changes that could not be taken in.
  kept->source->mark = mark;
  TellLocksAgain(&kept->entries);
  return true;
}

// For a personal list that has to be read whole, the entries come without title, look or privacy;
// ReadNoteListBriefs must be called for those about to be shown. Team and private lists come
// complete.
bool GetCollectionContentKeys(const NoteListRequest& request, CollectionContent* out) {
  CollectionContent content;
  if (!BuildContentLists(request, &content)) return false;
  if (!BuildContentEntries(request, out, &content, true)) return false;
  *out = std::move(content);
  if (!IsSettingOn(GlobalConfig::GetInstance().todo_box_show_onoff)) out->inbox_shown = false;
  return true;
}

// Bounds the row ids given to one read: 10,000 rows go in three parts of 4096, 4096 and 1808.
constexpr size_t kMostRowsReadAtOnce = 4096;

// Tells whether the content answers the same request in the same order, not whether notes have
// changed since; IsCollectionContentCurrent tests that as well.
bool IsCollectionContentReadFor(const NoteListRequest& request, const CollectionContent& kept) {
  return kept.source && IsSameRequest(kept.source->request, request) &&
         kept.source->new_note_in_front == IsNewNoteInFront();
}

bool GetCollectionContentFirstPage(const NoteListRequest& request, size_t count,
                                   CollectionContent* out) {
  DataDB& db = Runtime::GetInstance().data_db();
  const ndb::RowChangeJournal::Mark mark = MarkUserNoteLists(db);
  // Only a personal request with a usable mark can have a source, and the page needs one to read
  // its briefs and to be checked for changes later.
  if (!IsPersonalRequest(request) || mark.epoch == 0) return false;
  CollectionContent content;
  std::vector<std::u16string> folder_ids, kinds;
  std::vector<UserNoteKindTabRow> rows;
  size_t total = 0;
  const bool new_in_front = IsNewNoteInFront();
  if (!BuildContentLists(request, &content) ||
      !PersonalRequestScope(request, &folder_ids, &kinds) ||
      !GetFirstUserNoteTabRowsOfFolders(db, kinds, folder_ids, request.only_visible,
                                        request.sort_by_local_sort, new_in_front, count, &rows,
                                        &total)) {
    return false;
  }
  content.entries.resize(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // FillKeyEntry reads these member names and wants the settings as bools, which the tab row
    // does not have, so a local record stands between them.
    struct {
      std::u16string local_note_id;
      bool visible, single_show;
      int64_t create_at, top_at, fold_at, local_sort, row;
    } key{std::move(rows[i].local_note_id),
          IsSettingOn(rows[i].visibility),
          IsSettingOn(rows[i].single_show),
          rows[i].create_at,
          rows[i].top_at,
          rows[i].fold_at,
          rows[i].local_sort,
          rows[i].rowid};
    FillKeyEntry(kinds[rows[i].kind], key, &content.entries[i]);
  }
  // With 250 notes and a page of 100, 150 are left. The test keeps the unsigned difference from
  // wrapping round when the total is not above the page.
  content.entries_left = total > rows.size() ? total - rows.size() : 0;
  // Must be set before the briefs are read: ReadNoteListBriefs answers false for unread entries in
  // a content without a source.
  content.source = CollectionContentSource{request, std::move(folder_ids), new_in_front, mark};
  if (!ReadNoteListBriefs(&content, 0, content.entries.size())) return false;
  if (!IsSettingOn(GlobalConfig::GetInstance().todo_box_show_onoff)) content.inbox_shown = false;
  *out = std::move(content);
  return true;
}

bool ReadNoteListBriefs(CollectionContent* content, size_t begin, size_t end) {
  std::vector<NoteListEntry>& entries = content->entries;
  // An |end| past the list is cut back, so callers need not know the length. A range with nothing
  // unread, or with no entries at all, gives true without a read.
  end = std::min(end, entries.size());
  // Per kind, the rows to read and their entries.
  std::map<std::u16string, std::vector<std::pair<int64_t, size_t>>> wanted;
  for (size_t i = begin; i < end; ++i) {
    if (!entries[i].brief_read) wanted[entries[i].note.note_type].emplace_back(entries[i].row, i);
  }
  if (wanted.empty()) return true;
  if (!content->source) return false;
  bool read = true;
  for (auto& [kind, rows] : wanted) {
    // Pairs sort by row id first, which the lower_bound below relies on. The second part leads
    // back to the entry.
    std::sort(rows.begin(), rows.end());
    std::vector<NoteListRecord> records;
    // A statement binds a bounded number of values.
    bool kind_read = true;
    for (size_t from = 0; kind_read && from < rows.size(); from += kMostRowsReadAtOnce) {
      std::vector<int64_t> rowids;
      for (size_t i = from; i < std::min(rows.size(), from + kMostRowsReadAtOnce); ++i) {
        rowids.push_back(rows[i].first);
      }
      std::vector<NoteListRecord> chunk;
      kind_read =
          CollectUserNoteListRecordsOfRows(content->source->folder_ids, kind, rowids, &chunk);
      std::move(chunk.begin(), chunk.end(), std::back_inserter(records));
    }
    if (!kind_read) {
      // The other kinds are still read. The entries of the failed kind keep brief_read false, so a
      // later call tries them again.
      read = false;
      continue;
    }
    for (NoteListRecord& record : records) {
      // Position 0 is the smallest there is, so the search lands on the first pair with this row
      // id, or on a larger row id when there is none.
      auto at = std::lower_bound(rows.begin(), rows.end(), std::make_pair(record.rowid, size_t{0}));
      if (at == rows.end() || at->first != record.rowid) continue;
      NoteListEntry& entry = entries[at->second];
      NoteListEntry brief = EntryOf(std::move(record));
      // Only the fields that a key-only read left out are taken over. The order keys and the
      // visibility stay as the list was sorted and filtered by, even if the row has changed since.
      entry.title = std::move(brief.title);
      entry.is_private = brief.is_private;
      entry.is_locked = brief.is_locked;
      entry.look = std::move(brief.look);
      entry.serial = brief.serial;
    }
    // Includes the entries for which no record came back; left unmarked, they would be asked for
    // again at each call.
    for (const auto& row : rows) entries[row.second].brief_read = true;
  }
  return read;
}

bool CollectCollectionNoteIds(const CollectionIdInfoType& collection,
                              std::vector<NoteIdInfoExType>* out) {
  CollectionContent content;
  // The two false arguments take in hidden notes and ask for the automatic order instead of the
  // manual one.
  if (!BuildCollectionContent(
          MakeNoteListRequest(collection, gAppConstants->kind_filter_all, false, false),
          &content)) {
    return false;
  }
  std::vector<NoteIdInfoExType> ids;
  if (content.inbox_shown) ids.push_back(content.inbox);
  for (const NoteListEntry& entry : content.entries) ids.push_back(RealNote(entry.note));
  *out = std::move(ids);
  return true;
}

bool CollectCombinedTabIds(const CollectionIdInfoType& collection, const std::u16string& type_key,
                           bool only_visible, bool include_single_show,
                           std::vector<NoteIdInfoExType>* out) {
  return CombinedTabIds(collection, type_key, only_visible, include_single_show, out);
}

bool CollectSuperCombinedTabIds(const CollectionIdInfoType& collection,
                                const std::u16string& type_key, bool only_visible,
                                bool include_single_show, std::vector<NoteIdInfoExType>* out) {
  // The today list leads only where the type filter lets to-do notes through.
  const bool today_first = IsTypeAll(type_key) || type_key == gAppConstants->kind_filter_todo;
  return TabIdsWithToday(today_first, collection, type_key, only_visible, include_single_show, out);
}

bool CollectTypeCombinedTabIds(const std::u16string& kind_key,
                               const CollectionIdInfoType& collection, bool only_visible,
                               bool include_single_show, std::vector<NoteIdInfoExType>* out) {
  // The test for the today list is made on the kind key, while the notes are read by the type key
  // that belongs to it.
  return TabIdsWithToday(kind_key == gAppConstants->note_type_todo, collection,
                         GetNoteKindTypeKey(kind_key), only_visible, include_single_show, out);
}

bool CollectHiddenNoteListEntries(bool all, const CollectionIdInfoType& collection,
                                  const std::u16string& type_key, std::vector<NoteListEntry>* out,
                                  HiddenNoteListReads* kept) {
  std::vector<CollectionIdInfoType> collections;
  if (all) {
    collections.emplace_back();
    MakeAllNotesCollectionId(&collections.back());
    // A guest gets the personal collection alone; the teams are not asked for.
    if (!Runtime::GetInstance().IsGuest()) {
      std::vector<std::u16string> team_ids;
      if (!GetAllTeamIds(&team_ids)) {
        if (kept) kept->contents.clear();
        return false;
      }
      for (const std::u16string& team_id : team_ids) {
        collections.emplace_back();
        MakeTeamCollectionId(team_id, &collections.back());
      }
    }
  } else {
    collections.push_back(collection);
  }
  // A kept read holds every kind; the kind is picked from it here.
  const std::u16string& read_key = kept ? gAppConstants->kind_filter_all : type_key;
  // With |kept| each read is made for all kinds, so one kept content serves every type filter, and
  // the kind is picked from the entries below.
  const bool pick_kind = kept && !IsTypeAll(type_key);
  std::vector<std::pair<CollectionIdInfoType, CollectionContent>> read;
  std::vector<NoteListEntry> entries;
  for (const CollectionIdInfoType& one : collections) {
    CollectionContent content;
    if (kept) {
      for (auto& [id, before] : kept->contents) {
        if (IsSameCollectionId(id, one)) {
          content = std::move(before);
          break;
        }
      }
    }
    // Hidden notes are what is wanted, so the request must not ask for visible ones only. A kept
    // content passed in through |content| lets this read fetch just the changes.
    if (!BuildCollectionContent(MakeNoteListRequest(one, read_key, false, true), &content)) {
      // Some contents may have been moved out of |kept| by now, so what is left there is dropped
      // as a whole instead of being reused half emptied.
      if (kept) kept->contents.clear();
      return false;
    }
    for (NoteListEntry& entry : content.entries) {
      if (entry.is_visible) continue;
      if (pick_kind && GetNoteKindTypeKey(entry.note.note_type) != type_key) continue;
      // Copied when |kept| is given, because the content goes back into it complete; otherwise the
      // content is thrown away and its entries can be moved.
      entries.push_back(kept ? entry : std::move(entry));
    }
    if (kept) read.emplace_back(one, std::move(content));
  }
  // Each collection's entries come sorted and the filter keeps their order, so only a list joined
  // from several collections needs a new sort.
  if (all) SortNoteListEntries(true, &entries);
  // Replaces the kept contents with those of this call, so a collection that was not asked for
  // this time is forgotten.
  if (kept) kept->contents = std::move(read);
  *out = std::move(entries);
  return true;
}

bool IsNoteInCollection(const NoteIdInfoType& note, const CollectionIdInfoType& collection,
                        const std::u16string& type_key) {
  if (!IsTypeAll(type_key) && type_key != GetNoteKindTypeKey(note.note_type)) return false;
  // A personal note is tested against a personal collection and a team note against its own team;
  // a mixed pair reaches the false at the end without a read.
  if (!note.is_team && !collection.is_team) {
    NoteDataRecordFull data;
    if (!GetUserNoteData(note.note_type, note.local_note_id, &data)) return false;
    if (!IsSettingOn(data.visibility)) return false;
    // The flags go before the folder: a node takes each visible note of its space, the default
    // folder those with an empty folder id. A collection with none of these flags is one folder,
    // and a note in one of its direct sub-folders counts as inside.
    if (collection.is_personal_node) return true;
    if (collection.is_private_node) return IsSettingOn(data.privacy);
    if (collection.is_personal_default_folder) return data.local_folder_id.empty();
    return IsInFolderOrChild(data.local_folder_id, collection.user_folder_id, false);
  }
  if (note.is_team && collection.is_team && note.team_id == collection.team_id) {
    TeamNoteDataRecord data;
    if (!GetTeamNoteData(note.note_type, note.remote_note_id, &data)) return false;
    if (!IsSettingOn(data.visibility)) return false;
    if (collection.is_team_node) return true;
    if (collection.is_team_default_folder) return data.remote_folder_id.empty();
    return IsInFolderOrChild(data.remote_folder_id, collection.team_folder_id, true);
  }
  return false;
}

bool IsNoteIdInfoExInCollection(const NoteIdInfoExType& note,
                                const CollectionIdInfoType& collection,
                                const std::u16string& type_key) {
  if (!note.is_virtual) return IsNoteInCollection(note.note, collection, type_key);
  const VirtualNoteIdInfoType& list = note.virtual_note;
  if (!IsTypeAll(type_key) && type_key != GetNoteKindTypeKey(list.note_type)) return false;
  // A virtual list lies in no folder, so it belongs to every collection of its space that passes
  // the type filter. For a team list the team must also exist.
  if (!list.is_team) return !collection.is_team;
  return collection.is_team && collection.team_id == list.team_id && TeamExists(list.team_id);
}

// A quick test that reads neither the note's row nor its folder: false rules the note out, true
// says only that space and type fit. An empty kind passes the filter, since nothing is known
// against it. IsNoteInCollection gives the full answer.
bool MayCollectionListNote(const CollectionIdInfoType& collection, const std::u16string& type_key,
                           const NoteIdInfoExType& note) {
  const bool virtual_list = note.is_virtual;
  const std::u16string& kind = virtual_list ? note.virtual_note.note_type : note.note.note_type;
  if (!kind.empty() && !IsTypeAll(type_key) && type_key != GetNoteKindTypeKey(kind)) return false;
  const bool is_team = virtual_list ? note.virtual_note.is_team : note.note.is_team;
  if (!is_team) return !collection.is_team;
  const std::u16string& team_id = virtual_list ? note.virtual_note.team_id : note.note.team_id;
  return collection.is_team && collection.team_id == team_id;
}

bool IsSameCollectionContent(const CollectionContent& a, const CollectionContent& b) {
  if (a.todo_lists_shown != b.todo_lists_shown) return false;
  if (a.todo_lists_shown && !IsSameNoteIdInfoEx(a.today, b.today)) return false;
  if (a.inbox_shown != b.inbox_shown) return false;
  if (a.inbox_shown && !IsSameNoteIdInfoEx(a.inbox, b.inbox)) return false;
  // Only the notes' ids and their order count: a new title, pin or look still compares as the
  // same. Both ends are given, so lists of different lengths differ.
  return std::equal(
      a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
      [](const NoteListEntry& x, const NoteListEntry& y) { return IsSameNoteId(x.note, y.note); });
}

bool IsCollectionContentEmpty(const CollectionContent& content) {
  return !content.todo_lists_shown && !content.inbox_shown && content.entries.empty();
}

bool CollectionContentContains(const NoteIdInfoExType& note, const CollectionContent& content) {
  const auto same = [&](const NoteIdInfoExType& other) {
    // Two ids are the same when neither sorts before the other, so this follows whatever fields
    // the ordering function compares.
    return !NoteIdInfoExTypeLess(note, other) && !NoteIdInfoExTypeLess(other, note);
  };
  if (content.todo_lists_shown && (same(content.today) || same(content.expired) ||
                                   same(content.future) || same(content.done))) {
    return true;
  }
  if (content.assign_me_shown && same(content.assign_me)) return true;
  if (content.inbox_shown && same(content.inbox)) return true;
  // The entries are real notes, so a virtual one can only be among the lists tested above.
  if (note.is_virtual) return false;
  return std::any_of(content.entries.begin(), content.entries.end(),
                     [&](const NoteListEntry& entry) {
                       return !NoteIdInfoTypeLess(note.note, entry.note) &&
                              !NoteIdInfoTypeLess(entry.note, note.note);
                     });
}

NoteRefInfoType GetContentDefaultSelection(const CollectionContent& content) {
  NoteRefInfoType ref;
  // The inbox wins, then the first note, and the today list comes last: a folder with notes under
  // the to-do filter selects its first note, an empty one the today list.
  if (content.inbox_shown) {
    WrapNoteIdInfoEx(content.inbox, &ref);
  } else if (!content.entries.empty()) {
    WrapNoteIdInfoEx(RealNote(content.entries.front().note), &ref);
  } else if (content.todo_lists_shown) {
    WrapNoteIdInfoEx(content.today, &ref);
  } else {
    SetNoteRefNone(&ref);
  }
  return ref;
}

NoteRefInfoType FirstNoteRefOfIds(const std::vector<NoteIdInfoType>& ids) {
  NoteRefInfoType ref;
  // An empty list gives a reference set to none explicitly, so the caller need not check for
  // emptiness first; FirstNoteRefOf does the same.
  if (ids.empty()) {
    SetNoteRefNone(&ref);
  } else {
    WrapNoteIdInfoEx(RealNote(ids.front()), &ref);
  }
  return ref;
}

NoteRefInfoType FirstNoteRefOf(const std::vector<NoteListEntry>& entries) {
  NoteRefInfoType ref;
  if (entries.empty()) {
    SetNoteRefNone(&ref);
  } else {
    WrapNoteIdInfoEx(RealNote(entries.front().note), &ref);
  }
  return ref;
}

void BuildUserFolderTreeNode(const UserFolderRecord& folder,
                             const std::vector<UserFolderRecord>& children, FolderTreeNode* out) {
  out->name = folder.folder_name;
  MakeUserFolderIdInfo(folder.local_folder_id, &out->folder);
  // Cleared first, so that a node can be filled again without doubling its children.
  out->children.clear();
  for (const UserFolderRecord& child : children) {
    // The child goes in with an empty id and no children of its own; its id is filled in place on
    // the next line. The node is therefore two levels deep at most.
    out->children.push_back({child.folder_name, {}, {}});
    MakeUserFolderIdInfo(child.local_folder_id, &out->children.back().folder);
  }
}

void BuildTeamFolderTreeNode(const TeamFolderRecord& folder,
                             const std::vector<TeamFolderRecord>& children, FolderTreeNode* out) {
  out->name = folder.folder_name;
  MakeTeamFolderIdInfo(folder.team_id, folder.remote_folder_id, &out->folder);
  out->children.clear();
  for (const TeamFolderRecord& child : children) {
    // Built as for personal folders, but the id also needs the team, which is taken from each
    // child's own row.
    out->children.push_back({child.folder_name, {}, {}});
    MakeTeamFolderIdInfo(child.team_id, child.remote_folder_id, &out->children.back().folder);
  }
}

bool BuildPersonalFolderTree(std::vector<FolderTreeNode>* out) {
  std::u16string root_name;
  if (!ReadPersonalDefaultFolderName(&root_name)) return false;
  std::vector<UserFolderRecord> folders;
  if (!Runtime::GetInstance().data_db().GetUserFolders(&folders, false)) return false;
  // The first node is the default folder with its empty id; the top folders follow in the order of
  // the read.
  std::vector<FolderTreeNode> tree(1);
  tree[0].name = root_name;
  MakeUserFolderIdInfo(u"", &tree[0].folder);
  // Points into |folders|, which must therefore stay unchanged until the loop below has ended.
  std::vector<const UserFolderRecord*> top;
  std::map<std::u16string, std::vector<UserFolderRecord>> filed;
  for (const UserFolderRecord& folder : folders) {
    if (folder.parent_local_folder_id.empty()) {
      top.push_back(&folder);
    } else {
      // Folders are filed by parent id before the nodes are made, so a child may come before its
      // parent in the rows. Only lists filed under a top folder are used below.
      filed[folder.parent_local_folder_id].push_back(folder);
    }
  }
  for (const UserFolderRecord* folder : top) {
    tree.emplace_back();
    // A top folder without children has no list in |filed|; the lookup makes an empty one, and the
    // node gets no children.
    BuildUserFolderTreeNode(*folder, filed[folder->local_folder_id], &tree.back());
  }
  *out = std::move(tree);
  return true;
}

std::u16string GetCollectionName(const CollectionIdInfoType& collection) {
  std::u16string title;
  if (GetCollectionTitle(collection, &title)) return title;
  // Reached only when no title could be read, so a caller gets words to show in any case: first
  // those for a team node, then those for a default folder, and the general word for the rest.
  if (collection.is_team && collection.is_team_node) return u"未知团队";
  const bool is_default = collection.is_team ? collection.is_team_default_folder
                                             : collection.is_personal_default_folder;
  return is_default ? u"默认文件夹" : u"文件夹";
}

// Compares with the configured keys and not with fixed texts; a key that matches none of them is
// shown as unknown instead of failing.
std::u16string GetTypeDisplayText(const std::u16string& type_key) {
  const AppConstants& c = *gAppConstants;
  if (type_key == c.kind_filter_all) return u"综合";
  if (type_key == c.kind_filter_normal) return u"普通";
  if (type_key == c.kind_filter_todo) return u"待办";
  if (type_key == c.kind_filter_remind) return u"提醒";
  if (type_key == c.kind_filter_timeaxis) return u"时间轴";
  return u"未知";
}

}  // namespace zettrapad
