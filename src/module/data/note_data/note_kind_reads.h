// The read members every kind shares, over the kind's traits
// (note_kind_traits.h): one row into the unified records, the lists, counts
// and the smallest manual-order key. Included by the kinds' sources only.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_kind_traits.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad::note_kind {

using runtime_shortcuts::Db;

inline const std::u16string& Untitled() {
  static const std::u16string text = u"未命名";
  return text;
}

template <class K, class Row>
void FillCommon(Row&& row, NoteDataRecord* out) {
  static_cast<NoteLookData&>(*out) = std::move(static_cast<NoteLookData&>(row));
  static_cast<NoteTimesData&>(*out) = static_cast<const NoteTimesData&>(row);
  static_cast<NoteWindowData&>(*out) = std::move(static_cast<NoteWindowData&>(row));
  out->single_show = std::move(row.single_show);
  out->local_sort = row.local_sort;
  if constexpr (K::kNamesUntitled) {
    if (out->title.empty()) out->title = Untitled();
  }
}

// What a kind adds to its records, copied by name.
template <class Row, class Out>
void FillExtras(Row&& row, Out* out) {
  if constexpr (std::is_base_of_v<NormalNoteContentData, Out>) {
    out->content = std::move(row.content);
    out->local_at = row.local_at;
    out->original_content = std::move(row.original_content);
    out->original_content_save_at = row.original_content_save_at;
    out->vscroll_pos = row.vscroll_pos;
  }
  if constexpr (std::is_base_of_v<TimeAxisNoteReversedData, Out>) {
    out->reversed = std::move(row.reversed);
  }
}

template <class K>
void UserRowToData(typename K::UserRow&& row, typename K::UserData* out) {
  MakeUserNoteIdInfo(K::Key(), row.local_note_id, &out->note);
  out->user_id = std::move(row.user_id);
  out->remote_note_id = std::move(row.remote_note_id);
  out->local_folder_id = std::move(row.local_folder_id);
  out->privacy = std::move(row.privacy);
  FillExtras(row, out);
  FillCommon<K>(std::move(row), out);
}

template <class K>
void TeamRowToData(typename K::TeamRow&& row, typename K::TeamData* out) {
  MakeTeamNoteIdInfo(K::Key(), row.team_id, row.remote_note_id, &out->note);
  out->team_id = std::move(row.team_id);
  out->remote_folder_id = std::move(row.remote_folder_id);
  FillExtras(row, out);
  FillCommon<K>(std::move(row), out);
}

// One live row; false, |out| untouched, when there is none.
template <class K>
bool GetUserData(const std::u16string& local_note_id, typename K::UserData* out) {
  typename K::UserRow row;
  if (!(Db().*K::kGetUserNote)(local_note_id, &row, false)) return false;
  UserRowToData<K>(std::move(row), out);
  return true;
}

template <class K>
bool GetTeamData(const std::u16string& remote_note_id, typename K::TeamData* out) {
  typename K::TeamRow row;
  if (!(Db().*K::kGetTeamNote)(remote_note_id, &row, false)) return false;
  TeamRowToData<K>(std::move(row), out);
  return true;
}

template <class Data, class View>
void DataToView(Data&& data, View* out, std::u16string privacy) {
  static_cast<NoteDataRecord&>(*out) = std::move(static_cast<NoteDataRecord&>(data));
  out->privacy = std::move(privacy);
  FillExtras(data, out);
}

template <class K, class View>
void UserDataToView(typename K::UserData&& data, View* out) {
  std::u16string privacy = std::move(data.privacy);
  DataToView(std::move(data), out, std::move(privacy));
}

template <class K, class View>
void TeamDataToView(typename K::TeamData&& data, View* out) {
  DataToView(std::move(data), out, gAppConstants->setting_off);
}

template <class K, class View>
bool GetView(const NoteIdInfoType& note, View* out) {
  if (note.is_team) {
    typename K::TeamData data;
    if (!GetTeamData<K>(note.remote_note_id, &data)) return false;
    TeamDataToView<K>(std::move(data), out);
  } else {
    typename K::UserData data;
    if (!GetUserData<K>(note.local_note_id, &data)) return false;
    UserDataToView<K>(std::move(data), out);
  }
  return true;
}

template <class K, class View>
void AppendUserViews(std::vector<typename K::UserRow>&& rows, std::vector<View>* out) {
  out->reserve(out->size() + rows.size());
  for (typename K::UserRow& row : rows) {
    typename K::UserData data;
    UserRowToData<K>(std::move(row), &data);
    out->emplace_back();
    UserDataToView<K>(std::move(data), &out->back());
  }
}

template <class K, class View>
void AppendTeamViews(std::vector<typename K::TeamRow>&& rows, std::vector<View>* out) {
  out->reserve(out->size() + rows.size());
  for (typename K::TeamRow& row : rows) {
    typename K::TeamData data;
    TeamRowToData<K>(std::move(row), &data);
    out->emplace_back();
    TeamDataToView<K>(std::move(data), &out->back());
  }
}

// Rows of one read as data records, for the callers that want a kind's own
// fields rather than views. |read| fills the rows; false when it fails.
template <class Row, class Data, class Read, class Convert>
bool ListData(Read read, Convert convert, std::vector<Data>* out) {
  std::vector<Row> rows;
  if (!read(Db(), &rows)) return false;
  std::vector<Data> data(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) convert(std::move(rows[i]), &data[i]);
  *out = std::move(data);
  return true;
}

template <class K, class Read>
bool ListUserData(Read read, std::vector<typename K::UserData>* out) {
  return ListData<typename K::UserRow>(read, &UserRowToData<K>, out);
}

template <class K, class Read>
bool ListTeamData(Read read, std::vector<typename K::TeamData>* out) {
  return ListData<typename K::TeamRow>(read, &TeamRowToData<K>, out);
}

// The live notes of a folder, personal or team; no order of their own.
template <class K, class View>
bool ListOfFolder(const FolderIdInfoType& folder, std::vector<View>* out) {
  std::vector<View> views;
  if (folder.is_team) {
    std::vector<typename K::TeamRow> rows;
    if (!(Db().*K::kGetTeamNotesOfFolder)(folder.team_id, folder.remote_folder_id, &rows))
      return false;
    AppendTeamViews<K>(std::move(rows), &views);
  } else {
    std::vector<typename K::UserRow> rows;
    if (!(Db().*K::kGetUserNotesOfFolder)(folder.local_folder_id, &rows)) return false;
    AppendUserViews<K>(std::move(rows), &views);
  }
  *out = std::move(views);
  return true;
}

template <class K, class View>
bool ListPrivate(std::vector<View>* out) {
  std::vector<typename K::UserRow> rows;
  if (!(Db().*K::kGetUserNotesByPrivacy)(&rows)) return false;
  std::vector<View> views;
  AppendUserViews<K>(std::move(rows), &views);
  *out = std::move(views);
  return true;
}

// Notes shown in windows of their own (|single_show|) or as tabs of the
// combined windows; personal first, then team notes when asked.
template <class K, class View>
bool ListShown(bool single_show, bool include_team, std::vector<View>* out) {
  std::vector<typename K::UserRow> rows;
  if (!(Db().*K::kGetUserNotesShown)(single_show, &rows)) return false;
  std::vector<typename K::TeamRow> team_rows;
  if (include_team && !(Db().*K::kGetTeamNotesShown)(single_show, &team_rows)) return false;
  std::vector<View> views;
  AppendUserViews<K>(std::move(rows), &views);
  AppendTeamViews<K>(std::move(team_rows), &views);
  *out = std::move(views);
  return true;
}

template <class K>
bool ShownAloneIds(bool include_team, std::vector<NoteIdInfoType>* out) {
  std::vector<NoteViewRecord> views;
  if (!ListShown<K>(true, include_team, &views)) return false;
  out->clear();
  for (NoteViewRecord& view : views) out->push_back(std::move(view.note));
  return true;
}

template <class K>
int64_t CountInCombinedWindow(bool include_team) {
  std::vector<NoteViewRecord> views;
  if (!ListShown<K>(false, include_team, &views)) return 0;
  return static_cast<int64_t>(views.size());
}

template <class K>
bool Titles(bool team, const std::vector<std::u16string>& ids,
            std::unordered_map<std::u16string, std::u16string>* titles) {
  if (!Db().ReadLiveNoteTitles(K::kUser.kind, team ? NoteOwner::kTeam : NoteOwner::kUser, ids,
                               titles)) {
    return false;
  }
  if constexpr (K::kNamesUntitled) {
    for (auto& [id, title] : *titles) {
      if (title.empty()) title = Untitled();
    }
  }
  return true;
}

template <class K>
int64_t Count(bool include_team) {
  int64_t count = Db().CountLiveNotes(K::kUser.kind, NoteOwner::kUser);
  if (include_team) count += Db().CountLiveNotes(K::kUser.kind, NoteOwner::kTeam);
  return count;
}

template <class K>
bool Any(bool include_team) {
  return Db().AnyLiveNote(K::kUser.kind, NoteOwner::kUser) ||
         (include_team && Db().AnyLiveNote(K::kUser.kind, NoteOwner::kTeam));
}

// The smallest key of the live notes of the space (empty |team_id|: the
// personal notes); 0 when there are none. Always true.
template <class K>
bool MinLocalSort(const std::u16string& team_id, int64_t* out, bool* any) {
  int64_t count = 0;
  *out = Db().MinLiveLocalSort(K::kUser.kind, team_id, &count);
  if (any) *any = count > 0;
  return true;
}

}  // namespace zettrapad::note_kind
