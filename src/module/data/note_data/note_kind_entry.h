// Builds a kind's dispatch row from the members every kind shares and the
// few the kind writes itself. Included by the kinds' sources only.
#pragma once

#include "src/module/data/note_data/note_kind_changes.h"
#include "src/module/data/note_data/note_kind_copies.h"
#include "src/module/data/note_data/note_kind_moves.h"
#include "src/module/data/note_data/note_kind_reads.h"
#include "src/module/data/note_data/note_kinds.h"

namespace zettrapad::note_kind {

template <class K>
bool GetUserFull(const std::u16string& local_note_id, NoteDataRecordFull* out) {
  typename K::UserData data;
  if (!GetUserData<K>(local_note_id, &data)) return false;
  *out = std::move(static_cast<NoteDataRecordFull&>(data));
  return true;
}

template <class K>
bool GetTeamPart(const std::u16string& remote_note_id, TeamNoteDataRecord* out) {
  typename K::TeamData data;
  if (!GetTeamData<K>(remote_note_id, &data)) return false;
  *out = std::move(static_cast<TeamNoteDataRecord&>(data));
  return true;
}

template <class K>
bool FindLocalIdByRemoteId(const std::u16string& remote_note_id, std::u16string* local_note_id) {
  typename K::UserRow row;
  if (!(Db().*K::kGetUserNoteByRemoteId)(remote_note_id, &row, false)) return false;
  *local_note_id = std::move(row.local_note_id);
  return true;
}

// The members a kind writes itself.
struct KindOwnMembers {
  decltype(NoteKindEntry::move_team_note_to_private) move_team_note_to_private;
};

template <class K>
NoteKindEntry MakeNoteKindEntry(const KindOwnMembers& own) {
  NoteKindEntry e{};
  e.key = &K::Key;
  e.get_user_data = &GetUserFull<K>;
  e.get_team_data = &GetTeamPart<K>;
  e.get_view = &GetView<K, NoteViewRecord>;
  e.titles = &Titles<K>;
  e.find_local_id_by_remote_id = &FindLocalIdByRemoteId<K>;
  e.list_of_folder = &ListOfFolder<K, NoteViewRecord>;
  e.list_private = &ListPrivate<K, NoteViewRecord>;
  e.shown_alone_ids = &ShownAloneIds<K>;
  e.count_in_combined_window = &CountInCombinedWindow<K>;
  e.count = &Count<K>;
  e.any = &Any<K>;
  e.min_local_sort = &MinLocalSort<K>;
  e.create = &Create<K>;
  e.modify_theme = &ModifyTheme<K>;
  e.modify_privacy = &ModifyPrivacy<K>;
  e.move_team_note_to_private = own.move_team_note_to_private;
  e.modify_title = &ModifyTitle<K>;
  e.modify_visibility = &ModifyVisibility<K>;
  e.modify_top = &ModifyTop<K>;
  e.remove = &Delete<K>;
  e.create_copy = &CreateCopy<K>;
  e.copy_to_folder = &CopyToFolder<K>;
  e.move_to_folder = &MoveToFolder<K>;
  e.set_single_show = &SetSingleShow<K>;
  e.set_position = &SetPosition<K>;
  e.set_edge_hide = &SetEdgeHide<K>;
  e.set_fixed = &SetFixed<K>;
  e.set_local_sort = &SetLocalSort<K>;
  e.place_in_local_sort = &PlaceInLocalSort<K>;
  return e;
}

}  // namespace zettrapad::note_kind
