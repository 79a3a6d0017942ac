// The reads that remind and time-axis items share, written once over a kind:
// K names the kind's rows, records, kind key and table readers. UI thread.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "src/core/id_info.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/shown_notes.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"

namespace zettrapad::item_kind {

using runtime_shortcuts::Db;

template <class K>
void CopyCommon(const auto& row, typename K::Common* out) {
  static_cast<typename K::ReminderPart&>(*out) = row;
  static_cast<typename K::TimesPart&>(*out) = row;
  out->body = row.content;
  if constexpr (requires { out->priority = row.priority; }) out->priority = row.priority;
}

template <class K>
void FillFromUserRow(const typename K::UserRow& row, typename K::Full* out) {
  CopyCommon<K>(row, out);
  out->item = ItemIdInfoType{false, row.local_item_id, u"", u""};
  out->owner_id = row.user_id;
  out->owner_note_id = row.local_note_id;
  out->remind_user_ids.clear();
  out->remote_item_id = row.remote_item_id;
}

template <class K>
void FillFromTeamRow(const typename K::TeamRow& row, typename K::Full* out) {
  CopyCommon<K>(row, out);
  out->item = ItemIdInfoType{true, u"", row.team_id, row.remote_item_id};
  out->owner_id = row.team_id;
  out->owner_note_id = row.remote_note_id;
  out->remind_user_ids = row.remind_user_ids;
  out->remote_item_id.clear();
}

template <class K, class Row>
void FillFromRow(const Row& row, typename K::Full* out) {
  if constexpr (std::is_same_v<Row, typename K::UserRow>) {
    FillFromUserRow<K>(row, out);
  } else {
    FillFromTeamRow<K>(row, out);
  }
}

template <class K>
bool GetUserItem(const std::u16string& local_item_id, typename K::Full* out) {
  typename K::UserRow row;
  if (!(Db().*K::kGetUserItem)(local_item_id, &row, false)) return false;
  FillFromUserRow<K>(row, out);
  return true;
}

template <class K>
bool GetTeamItem(const std::u16string& remote_item_id, typename K::Full* out) {
  typename K::TeamRow row;
  if (!(Db().*K::kGetTeamItem)(remote_item_id, &row, false)) return false;
  FillFromTeamRow<K>(row, out);
  return true;
}

// Rows to records; |out| changes only when |read| succeeds.
template <class K, class Row, class Out, class Read>
bool ReadList(Read&& read, std::vector<Out>* out) {
  std::vector<Row> rows;
  if (!read(&rows)) return false;
  out->clear();
  out->reserve(rows.size());
  typename K::Full full;
  for (const Row& row : rows) {
    FillFromRow<K>(row, &full);
    if constexpr (std::is_same_v<Out, typename K::Full>) {
      out->push_back(full);
    } else {
      out->push_back(static_cast<const typename K::Common&>(full));
    }
  }
  return true;
}

template <class K>
void MakeOwnerNoteId(const typename K::Full& item, NoteIdInfoType* note) {
  if (item.item.is_team) {
    MakeTeamNoteIdInfo(K::Key(), item.owner_id, item.owner_note_id, note);
  } else {
    MakeUserNoteIdInfo(K::Key(), item.owner_note_id, note);
  }
}

template <class K>
bool GetItem(const ItemIdInfoType& id, typename K::Full* out) {
  return id.is_team ? GetTeamItem<K>(id.remote_item_id, out)
                    : GetUserItem<K>(id.local_item_id, out);
}

template <class K>
bool GetItemCommon(const ItemIdInfoType& id, typename K::Common* out, NoteIdInfoType* note) {
  typename K::Full full;
  if (!GetItem<K>(id, &full)) return false;
  *out = full;
  if (note != nullptr) MakeOwnerNoteId<K>(full, note);
  return true;
}

template <class K>
bool GetItemNoteId(const ItemIdInfoType& id, NoteIdInfoType* note) {
  typename K::Full full;
  if (!GetItem<K>(id, &full)) return false;
  MakeOwnerNoteId<K>(full, note);
  return true;
}

// A selection is all personal or all of one team; an id named twice counts
// once, at its first place, and ids that cannot be read drop out.
template <class K>
bool SplitItemsByOwner(const std::vector<ItemIdInfoType>& ids, std::u16string* team_id,
                       std::vector<typename K::Full>* team_items,
                       std::vector<typename K::Full>* user_items) {
  std::u16string team;
  std::vector<typename K::Full> teams;
  std::vector<typename K::Full> users;
  std::set<std::u16string> seen;
  for (const ItemIdInfoType& id : ids) {
    const std::u16string& key = id.is_team ? id.remote_item_id : id.local_item_id;
    if (id.is_team ? !users.empty() : !teams.empty()) return false;
    if (!seen.insert(key).second) continue;
    typename K::Full item;
    if (id.is_team) {
      if (!GetTeamItem<K>(id.remote_item_id, &item)) continue;
      if (team.empty()) {
        team = item.owner_id;
      } else if (team != item.owner_id) {
        return false;
      }
      teams.push_back(std::move(item));
    } else {
      if (!GetUserItem<K>(id.local_item_id, &item)) continue;
      users.push_back(std::move(item));
    }
  }
  *team_id = std::move(team);
  *team_items = std::move(teams);
  *user_items = std::move(users);
  return true;
}

// A selection resolved to its items and the ids of their notes (ascending,
// each once); outputs are replaced, and left as they were on failure.
template <class K>
bool CollectItemRecords(const std::vector<ItemIdInfoType>& ids, std::u16string* team_id,
                        std::vector<typename K::Full>* team_items,
                        std::vector<typename K::Full>* user_items,
                        std::set<std::u16string>* team_note_ids,
                        std::set<std::u16string>* user_note_ids) {
  std::u16string team;
  std::vector<typename K::Full> teams;
  std::vector<typename K::Full> users;
  if (!SplitItemsByOwner<K>(ids, &team, &teams, &users)) return false;
  std::set<std::u16string> team_notes;
  std::set<std::u16string> user_notes;
  for (const auto& item : teams) team_notes.insert(item.owner_note_id);
  for (const auto& item : users) user_notes.insert(item.owner_note_id);
  *team_id = std::move(team);
  *team_items = std::move(teams);
  *user_items = std::move(users);
  *team_note_ids = std::move(team_notes);
  *user_note_ids = std::move(user_notes);
  return true;
}

// The same with only the items' ids: remote ids of team items, local ids of
// personal ones, in selection order.
template <class K>
bool CollectItemIds(const std::vector<ItemIdInfoType>& ids, std::u16string* team_id,
                    std::vector<std::u16string>* team_item_ids,
                    std::vector<std::u16string>* user_item_ids,
                    std::set<std::u16string>* team_note_ids,
                    std::set<std::u16string>* user_note_ids) {
  std::vector<typename K::Full> teams;
  std::vector<typename K::Full> users;
  if (!CollectItemRecords<K>(ids, team_id, &teams, &users, team_note_ids, user_note_ids)) {
    return false;
  }
  team_item_ids->clear();
  user_item_ids->clear();
  for (const auto& item : teams) team_item_ids->push_back(item.item.remote_item_id);
  for (const auto& item : users) user_item_ids->push_back(item.item.local_item_id);
  return true;
}

// The reminder's snapshot: personal items whose pop-up is on, then the team
// ones unless a guest uses the program.
template <class K>
bool CollectForReminder(std::vector<typename K::Common>* out) {
  using Common = typename K::Common;
  std::vector<Common> items;
  if (!ReadList<K, typename K::UserRow>(
          [](auto* rows) { return (Db().*K::kGetUserItemsByDesktopPopup)(rows); }, &items)) {
    return false;
  }
  if (!Runtime::GetInstance().IsGuest()) {
    std::vector<Common> team;
    if (!ReadList<K, typename K::TeamRow>(
            [](auto* rows) { return (Db().*K::kGetTeamItemsByDesktopPopup)(rows); }, &team)) {
      return false;
    }
    items.insert(items.end(), std::make_move_iterator(team.begin()),
                 std::make_move_iterator(team.end()));
  }
  *out = std::move(items);
  return true;
}

// The rows that |keep| lets through, as records, passed to |add| when the
// item's note is shown (each note read once for the whole walk).
template <class K, class Row>
void ForEachShownItem(const std::vector<Row>& rows, bool include_privacy,
                      const std::function<bool(const Row&)>& keep,
                      const std::function<void(const typename K::Full&)>& add) {
  ShownNotes notes(&K::ReadNoteView, include_privacy);
  typename K::Full item;
  NoteIdInfoType note;
  for (const Row& row : rows) {
    if (keep && !keep(row)) continue;
    FillFromRow<K>(row, &item);
    if (item.owner_note_id.empty()) continue;
    MakeOwnerNoteId<K>(item, &note);
    if (notes.Shows(note)) add(item);
  }
}

// The member filter of a team's calendar and quadrant: everyone, the items
// that name nobody, or one member's (with |nobody_counts|, also those that
// name nobody).
inline bool PassesMemberFilter(const std::u16string& remind_user_ids, bool all_members,
                               bool unassigned_only, const std::u16string& member_user_id,
                               bool nobody_counts) {
  if (all_members) return true;
  if (unassigned_only) return remind_user_ids.empty();
  if (member_user_id.empty()) return false;
  if (remind_user_ids.empty()) return nobody_counts;
  return IsUserInIdList(remind_user_ids, member_user_id);
}

}  // namespace zettrapad::item_kind
