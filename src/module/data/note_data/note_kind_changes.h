// The change members every kind shares, over the kind's traits: the property
// changes handed to the kind's managers (create, theme, privacy, title,
// visibility, top, delete, a team note made private) and the window state
// written straight to the database (single window, position, edge, fixed,
// manual order). Included by the kinds' sources only.
#pragma once

#include <cstdint>
#include <string>

#include "src/module/data/note_data/data_messages.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/note_data/note_kind_reads.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::note_kind {

template <class K>
void Create(const CollectionIdInfoType& collection, bool single_show,
            const NoteResultCallback& callback) {
  if (collection.is_team) {
    const bool no_folder = collection.is_team_node || collection.is_team_default_folder;
    K::TeamManager().CreateNote({callback}, collection.team_id,
                                no_folder ? std::u16string() : collection.team_folder_id,
                                single_show);
    return;
  }
  std::u16string folder;
  bool is_private = false;
  if (collection.is_private_node) {
    is_private = true;
  } else if (!collection.is_personal_node && !collection.is_personal_default_folder) {
    folder = collection.user_folder_id;
  }
  K::UserManager().CreateNote({callback}, folder, is_private, single_show);
}

// Theme, title, visibility and top: read the note, take the previous value
// (|read| of the note's record), hand previous and new value to the note's
// manager (|set| puts a value into the personal record's halves).
template <class K, class Personal, class Value, class Read, class Set, class CallUser,
          class CallTeam>
void ModifyNoteValue(const NoteIdInfoType& note, const Value& new_value,
                     const ResultCallback& callback, Read read, Set set, CallUser call_user,
                     CallTeam call_team) {
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    TeamNoteDataRecord row;
    if (!GetTeamNoteData(note.note_type, note.remote_note_id, &row)) {
      PostResultToUi(callback, false, kMsgNoteReadFailed);
      return;
    }
    TeamNoteChangeOf<Value> change;
    change.team_id = row.team_id;
    change.remote_note_id = note.remote_note_id;
    change.update_at = now;
    change.old_value = read(row);
    change.new_value = new_value;
    (K::TeamManager().*call_team)({callback}, change);
    return;
  }
  NoteDataRecordFull row;
  if (!GetUserNoteData(note.note_type, note.local_note_id, &row)) {
    PostResultToUi(callback, false, kMsgNoteReadFailed);
    return;
  }
  Personal details;
  details.local_note_id = note.local_note_id;
  details.update_at = now;
  set(&details.pre_modify_info, read(row));
  set(&details.modify_info, new_value);
  (K::UserManager().*call_user)({callback}, details);
}

template <class K>
using UserPortOf = UserNoteManagerPort<typename K::Bundle, typename K::TeamBundle>;
template <class K>
using TeamPortOf = TeamNoteManagerPort<typename K::TeamBundle, typename K::ToPrivate>;

template <class K>
void ModifyTheme(const NoteIdInfoType& note, const NoteAppearanceInfo& look,
                 const ResultCallback& callback) {
  using Info = UserNoteModifyThemeDetails::Info;
  ModifyNoteValue<K, UserNoteModifyThemeDetails>(
      note, TeamNoteTheme{look.theme, look.custom_theme, look.custom_bg_color, look.custom_style},
      callback,
      [](const NoteDataRecord& row) {
        return TeamNoteTheme{row.theme, row.custom_theme, row.custom_bg_color, row.custom_style};
      },
      [](Info* info, const TeamNoteTheme& v) {
        *info = Info{v.theme, v.custom_theme, v.custom_bg_color, v.custom_style};
      },
      &UserPortOf<K>::ModifyTheme, &TeamPortOf<K>::ModifyTheme);
}

template <class K>
void ModifyTitle(const NoteIdInfoType& note, const std::u16string& title,
                 const ResultCallback& callback) {
  ModifyNoteValue<K, UserNoteModifyTitleDetails>(
      note, title, callback, [](const NoteDataRecord& row) { return row.title; },
      [](UserNoteModifyTitleDetails::Info* info, const std::u16string& v) { info->title = v; },
      &UserPortOf<K>::ModifyTitle, &TeamPortOf<K>::ModifyTitle);
}

template <class K>
void ModifyVisibility(const NoteIdInfoType& note, bool visible, const ResultCallback& callback) {
  ModifyNoteValue<K, UserNoteModifyVisibilityDetails>(
      note, OnOff(visible), callback, [](const NoteDataRecord& row) { return row.visibility; },
      [](UserNoteModifyVisibilityDetails::Info* info, const std::u16string& v) {
        info->visibility = v;
      },
      &UserPortOf<K>::ModifyVisibility, &TeamPortOf<K>::ModifyVisibility);
}

template <class K>
void ModifyTop(const NoteIdInfoType& note, bool top, const ResultCallback& callback) {
  // The pin time is taken before the note is read.
  const int64_t top_at = top ? GetCurrentTimeMicros() : 0;
  ModifyNoteValue<K, UserNoteModifyTopDetails>(
      note, top_at, callback, [](const NoteDataRecord& row) { return row.top_at; },
      [](UserNoteModifyTopDetails::Info* info, int64_t v) { info->top_at = v; },
      &UserPortOf<K>::ModifyTop, &TeamPortOf<K>::ModifyTop);
}

template <class K>
void ModifyPrivacy(const NoteIdInfoType& note, bool is_private, const ResultCallback& callback) {
  // A team note has no privacy of its own.
  if (note.is_team) {
    PostResultToUi(callback, false, kMsgInternalError);
    return;
  }
  std::u16string previous;
  if (!GetUserNotePrivacy(note.note_type, note.local_note_id, &previous)) {
    PostResultToUi(callback, false, kMsgNoteReadFailed);
    return;
  }
  UserNoteModifyPrivacyDetails details;
  details.local_note_id = note.local_note_id;
  details.update_at = GetCurrentTimeMicros();
  details.pre_modify_info.privacy = previous;
  details.modify_info.privacy = OnOff(is_private);
  K::UserManager().ModifyPrivacy({callback}, details);
}

template <class K>
void Delete(const NoteIdInfoType& note, bool to_recycle, const ResultCallback& callback) {
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    TeamNoteDataRecord row;
    if (!GetTeamNoteData(note.note_type, note.remote_note_id, &row)) {
      PostResultToUi(callback, false, kMsgNoteReadFailed);
      return;
    }
    TeamNoteDeleteContent content{now, row.team_id, note.remote_note_id};
    K::TeamManager().DeleteNote({callback}, content, to_recycle);
    return;
  }
  // A personal delete reads nothing: the manager answers for a missing note.
  UserNoteDeleteDetails details;
  details.local_note_id = note.local_note_id;
  details.delete_at = now;
  K::UserManager().DeleteNote({callback}, details, to_recycle);
}

// The note fields of a team note made private; privacy "on".
inline void FillToPrivateFields(const NoteIdInfoType& note, const NoteDataRecord& record,
                                NoteToPrivateFields* out) {
  static_cast<NoteLookData&>(*out) = record;
  static_cast<NoteTimesData&>(*out) = record;
  static_cast<NoteWindowData&>(*out) = record;
  out->remote_note_id = note.remote_note_id;
  out->team_id = note.team_id;
  out->privacy = gAppConstants->setting_on;
  out->single_show = record.single_show;
  out->local_sort = record.local_sort;
}

// Window state: written at once, no manager, no operation-log row, update_at
// left as it is.

template <class K, class Value, class UserSetter, class TeamSetter>
bool SetWindowValue(const NoteIdInfoType& note, const Value& previous, const Value& value,
                    UserSetter user_setter, TeamSetter team_setter) {
  const int64_t now = GetCurrentTimeMicros();
  if (note.is_team) {
    TeamNoteChangeOf<Value> change;
    change.team_id = note.team_id;
    change.remote_note_id = note.remote_note_id;
    change.update_at = now;
    change.old_value = previous;
    change.new_value = value;
    return (Db().*team_setter)(change);
  }
  UserNoteChangeOf<Value> change{note.local_note_id, now, previous, value};
  return (Db().*user_setter)(change);
}

template <class K>
bool SetSingleShow(const NoteIdInfoType& note, bool on) {
  NoteDataRecord row;
  if (!GetNoteData(note, &row)) return false;
  return SetWindowValue<K>(note, row.single_show, OnOff(on), K::kSetUserNoteSingleShow,
                           K::kSetTeamNoteSingleShow);
}

template <class K>
bool SetPosition(const NoteIdInfoType& note, const NotePosition& position) {
  NotePosition previous;
  if (!GetNotePosition(note, &previous)) return false;
  return SetWindowValue<K>(note, previous, position, K::kSetUserNotePosition,
                           K::kSetTeamNotePosition);
}

template <class K>
bool SetEdgeHide(const NoteIdInfoType& note, const std::u16string& edge) {
  NoteDataRecord row;
  if (!GetNoteData(note, &row)) return false;
  return SetWindowValue<K>(note, row.edge_hide, edge, K::kSetUserNoteEdgeHide,
                           K::kSetTeamNoteEdgeHide);
}

template <class K>
bool SetFixed(const NoteIdInfoType& note, bool on) {
  NoteDataRecord row;
  if (!GetNoteData(note, &row)) return false;
  return SetWindowValue<K>(note, row.fixed, OnOff(on), K::kSetUserNoteFixed, K::kSetTeamNoteFixed);
}

// One single-row setter in a transaction of its own under the lock.
bool WriteInScope(const std::function<bool(DataDB&)>& write);

template <class K>
bool SetLocalSort(const NoteIdInfoType& note, int64_t local_sort) {
  NoteDataRecord row;
  if (!GetNoteData(note, &row)) return false;
  return WriteInScope([&](DataDB& db) {
    return note.is_team ? (db.*K::kTeam.set_local_sort)(note.remote_note_id, local_sort)
                        : (db.*K::kUser.set_local_sort)(note.local_note_id, local_sort);
  });
}

// The note is not read: every personal (or the team's) note of the four kinds
// at or past |position| moves one step to make room, then the note takes it.
template <class K>
bool PlaceInLocalSort(const NoteIdInfoType& note, bool shift_up, int64_t position) {
  if (note.is_team) {
    TeamNotePlacement placement{note.team_id, note.remote_note_id, GetCurrentTimeMicros(), position,
                                shift_up};
    return (Db().*K::kPlaceTeamNoteInLocalSort)(placement);
  }
  return (Db().*K::kPlaceUserNoteInLocalSort)(note.local_note_id, position, shift_up);
}

}  // namespace zettrapad::note_kind
