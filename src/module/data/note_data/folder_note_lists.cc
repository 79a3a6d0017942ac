#include "src/module/data/note_data/folder_note_lists.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/data/note_data/note_kind_reads.h"

namespace zettrapad {
namespace {

using FolderRecordLister = bool (*)(const std::vector<FolderIdInfoType>&,
                                    std::vector<NoteListRecord>*);

struct KindLister {
  const std::u16string& (*key)();
  FolderRecordLister list_records;
  bool (*list_user_rows)(const std::vector<std::u16string>&, const std::vector<int64_t>*,
                         std::vector<NoteListRecord>*);
};

NoteListRecord ListRecordOfView(NoteViewRecord&& view) {
  NoteListRecord record;
  record.note = std::move(view.note);
  record.title = std::move(view.title);
  record.theme = std::move(view.theme);
  record.custom_theme = std::move(view.custom_theme);
  record.custom_bg_color = view.custom_bg_color;
  record.custom_style = std::move(view.custom_style);
  record.visibility = std::move(view.visibility);
  record.single_show = std::move(view.single_show);
  record.privacy = std::move(view.privacy);
  record.create_at = view.create_at;
  record.top_at = view.top_at;
  record.fold_at = view.fold_at;
  record.local_sort = view.local_sort;
  return record;
}

// The personal notes of the folders, of |only_rowids| when given, appended.
template <class K>
bool UserListRecords(const std::vector<std::u16string>& local_folder_ids,
                     const std::vector<int64_t>* only_rowids, std::vector<NoteListRecord>* out) {
  std::vector<UserNoteListRow> rows;
  if (!GetUserNoteListRowsOfFolders(note_kind::Db(), K::Key(), local_folder_ids, &rows,
                                    only_rowids)) {
    return false;
  }
  out->reserve(out->size() + rows.size());
  for (UserNoteListRow& row : rows) {
    out->emplace_back();
    NoteListRecord& record = out->back();
    MakeUserNoteIdInfo(K::Key(), row.local_note_id, &record.note);
    static_cast<UserNoteListRow&>(record) = std::move(row);
    if constexpr (K::kNamesUntitled) {
      if (record.title.empty()) record.title = note_kind::Untitled();
    }
  }
  return true;
}

// The personal folders in one narrow read; team folders through their views,
// one read each, as their lists are short.
template <class K>
bool ListRecordsOfFolders(const std::vector<FolderIdInfoType>& folders,
                          std::vector<NoteListRecord>* out) {
  std::vector<NoteListRecord> records;
  std::vector<std::u16string> personal;
  for (const FolderIdInfoType& folder : folders) {
    if (!folder.is_team) {
      personal.push_back(folder.local_folder_id);
      continue;
    }
    std::vector<NoteViewRecord> views;
    if (!note_kind::ListOfFolder<K, NoteViewRecord>(folder, &views)) return false;
    for (NoteViewRecord& view : views) records.push_back(ListRecordOfView(std::move(view)));
  }
  if (!UserListRecords<K>(personal, nullptr, &records)) return false;
  *out = std::move(records);
  return true;
}

template <class K>
constexpr KindLister ListerOf() {
  return {&K::Key, &ListRecordsOfFolders<K>, &UserListRecords<K>};
}

constexpr KindLister kListers[] = {ListerOf<NormalNoteKind>(), ListerOf<TodoNoteKind>(),
                                   ListerOf<RemindNoteKind>(), ListerOf<TimeAxisNoteKind>()};

// |kind_key| null: every kind. |list| picks the lister of a kind.
template <class Record, class Pick>
bool Collect(const std::vector<FolderIdInfoType>& folders, const std::u16string* kind_key,
             Pick list, std::vector<Record>* out) {
  std::vector<Record> all;
  bool known = false;
  for (const KindLister& lister : kListers) {
    if (kind_key && *kind_key != lister.key()) continue;
    known = true;
    std::vector<Record> part;
    if (!list(lister)(folders, &part)) return false;
    all.insert(all.end(), std::make_move_iterator(part.begin()),
               std::make_move_iterator(part.end()));
  }
  if (!known) return false;
  *out = std::move(all);
  return true;
}

}  // namespace

bool CollectNoteListRecordsOfFolders(const std::vector<FolderIdInfoType>& folders,
                                     std::vector<NoteListRecord>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Collect(
      folders, nullptr, [](const KindLister& k) { return k.list_records; }, out);
}

bool CollectNoteListRecordsOfFoldersOfKind(const std::vector<FolderIdInfoType>& folders,
                                           const std::u16string& kind_key,
                                           std::vector<NoteListRecord>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return Collect(
      folders, &kind_key, [](const KindLister& k) { return k.list_records; }, out);
}

bool CollectUserNoteListRecordsOfRows(const std::vector<std::u16string>& local_folder_ids,
                                      const std::u16string& kind_key,
                                      const std::vector<int64_t>& rowids,
                                      std::vector<NoteListRecord>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  for (const KindLister& lister : kListers) {
    if (kind_key != lister.key()) continue;
    std::vector<NoteListRecord> records;
    if (!lister.list_user_rows(local_folder_ids, &rowids, &records)) return false;
    *out = std::move(records);
    return true;
  }
  return false;
}

}  // namespace zettrapad
