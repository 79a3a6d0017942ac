// What the data layer hands the item operations of the decision managers, by
// the managers' own names, with the data layer's names beside them where the
// two name one record. Plain values; times in microseconds except
// next_remind_at and complete_at, which count seconds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/core/item_fields.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/team_change_records.h"
#include "src/module/db/team_item_change_records.h"
#include "src/module/db/team_operation_records.h"
#include "src/module/db/user_item_change_records.h"

namespace zettrapad {

// Personal items moved into a team note: the personal rows are marked deleted
// at delete_at once the service made |items| in the team note.
template <class Body>
struct UserItemsMoveToTeamContentOf : UserItemsMoveToTeamInfo {
  std::u16string to_team_id;
  std::u16string to_note_id;  // remote id of the team note
  std::vector<Body> items;    // in the order of item_ids

  bool operator==(const UserItemsMoveToTeamContentOf&) const = default;
};

// Team items moved into a note of the same or another team.
template <class Body>
struct TeamItemsMoveToTeamContentOf {
  int64_t update_at = 0;
  std::u16string from_team_id;
  std::vector<std::u16string> from_item_ids;
  std::u16string to_team_id;
  std::u16string to_note_id;
  std::vector<Body> items;  // in the order of from_item_ids

  bool operator==(const TeamItemsMoveToTeamContentOf&) const = default;
};

// Team items moved into a personal note: |items| are made there first, then
// the team items are deleted.
template <class Row>
struct TeamItemsMoveToUserContentOf {
  int64_t update_at = 0;
  std::u16string team_id;
  std::vector<std::u16string> remote_item_ids;
  std::u16string local_note_id;
  std::vector<Row> items;  // each with the new local_item_id

  bool operator==(const TeamItemsMoveToUserContentOf&) const = default;
};

struct TeamItemsDeleteContent {
  std::u16string team_id;
  int64_t update_at = 0;
  std::vector<std::u16string> remote_item_ids{};

  bool operator==(const TeamItemsDeleteContent&) const = default;
};

// One team item's values before and after a change.
template <class Values>
struct TeamItemValueChange {
  std::u16string team_id;
  std::u16string remote_item_id;
  int64_t update_at = 0;
  Values old_value{};
  Values new_value{};

  bool operator==(const TeamItemValueChange&) const = default;
};

// Remind items.

// An item as it is to be made in a team note.
struct TeamRemindItemBodyInfo : RemindItemRemindData {
  std::u16string content;
  std::u16string remind_user_ids;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;

  bool operator==(const TeamRemindItemBodyInfo&) const = default;
};

using UserRemindItemsMoveToTeamContent = UserItemsMoveToTeamContentOf<TeamRemindItemBodyInfo>;
// A new team item: remote_note_id names its note, remote_item_id stays empty
// until the service gives one.
using TeamRemindItemNewContent = TeamRemindItemRecord;
using TeamRemindItemModifyContentAndRemindContent = TeamRemindItemContentAndRemindChange;
using TeamRemindItemsModifyTopContent = TeamItemsModifyTopInfo;
using TeamRemindItemsModifyTSortContent = TeamItemsModifyTsortInfo;
using TeamRemindItemsMoveToTeamContent = TeamItemsMoveToTeamContentOf<TeamRemindItemBodyInfo>;
using TeamRemindItemsMoveToUserContent = TeamItemsMoveToUserContentOf<UserRemindItemRow>;
using TeamRemindItemsDeleteContent = TeamItemsDeleteContent;

using TeamRemindItemInfoRecord = TeamRemindItemNewContent;
using TeamRemindItemValues = TeamRemindItemBodyInfo;
using UserRemindItemValues = UserRemindItemRow;
using TeamRemindChunkModifyParams = TeamRemindItemModifyContentAndRemindContent;
using UserRemindChunksMoveToTeamParams = UserRemindItemsMoveToTeamContent;
using TeamRemindChunksMoveToUserParams = TeamRemindItemsMoveToUserContent;
using TeamRemindChunksMoveToTeamParams = TeamRemindItemsMoveToTeamContent;
using UserRemindChunksDeleteParams = UserItemsDeleteDetails;
using TeamRemindChunksDeleteParams = TeamRemindItemsDeleteContent;

// Shared by the item kinds.
using UserItemNextRemindAtParams = ItemNextRemindAtChange;
using TeamItemNextRemindAtParams = TeamItemNextRemindAtChange;
using TeamItemsModifyTopParams = TeamItemsModifyTopInfo;
using TeamItemsModifyTsortParams = TeamItemsModifyTsortInfo;
using TeamItemModifyPriorityParams = TeamItemValueChange<std::u16string>;  // priority key

// Time-axis items.

struct TeamTimeAxisItemBodyInfo : TimeAxisItemRemindData {
  std::u16string content;
  std::u16string priority;
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;

  bool operator==(const TeamTimeAxisItemBodyInfo&) const = default;
};

struct TeamTimeAxisItemContentAndRemind : TeamTimeAxisItemRemind {
  std::u16string content;
  std::u16string priority;

  bool operator==(const TeamTimeAxisItemContentAndRemind&) const = default;
};

using UserTimeAxisItemsMoveToTeamContent = UserItemsMoveToTeamContentOf<TeamTimeAxisItemBodyInfo>;
using TeamTimeAxisItemNewContent = TeamTimeAxisItemRecord;
using TeamTimeAxisItemModifyContent = TeamItemValueChange<TeamTimeAxisItemContentAndRemind>;
using TeamTimeAxisItemModifyRemindContent = TeamItemValueChange<TeamTimeAxisItemRemind>;
using TeamTimeAxisItemModifyNextRemindAtContent = TeamItemNextRemindAtChange;
using TeamTimeAxisItemModifyPriorityContent = TeamItemModifyPriorityParams;
using TeamTimeAxisItemsDeleteContent = TeamItemsDeleteContent;
using TeamTimeAxisItemsMoveToTeamContent = TeamItemsMoveToTeamContentOf<TeamTimeAxisItemBodyInfo>;
using TeamTimeAxisItemsMoveToUserContent = TeamItemsMoveToUserContentOf<UserTimeAxisItemRow>;

using TeamTimeAxisItemInfoRecord = TeamTimeAxisItemNewContent;
using TeamTimeAxisItemValues = TeamTimeAxisItemBodyInfo;
using UserTimeAxisItemValues = UserTimeAxisItemRow;
using TeamTimeAxisChunkModifyParams = TeamTimeAxisItemModifyContent;
using TeamTimeAxisChunkModifyRemindParams = TeamTimeAxisItemModifyRemindContent;
using UserTimeAxisChunksMoveToTeamParams = UserTimeAxisItemsMoveToTeamContent;
using TeamTimeAxisChunksMoveToUserParams = TeamTimeAxisItemsMoveToUserContent;
using TeamTimeAxisChunksMoveToTeamParams = TeamTimeAxisItemsMoveToTeamContent;
using UserTimeAxisChunksDeleteParams = UserItemsDeleteDetails;
using TeamTimeAxisChunksDeleteParams = TeamTimeAxisItemsDeleteContent;

// The records of one item kind, for the port templates.
struct RemindItemManagerRecords {
  using UserNew = UserRemindItemsNewDetails;
  using UserMoveToTeam = UserRemindItemsMoveToTeamContent;
  using UserRecover = UserRemindNoteRecoverDetails;
  using TeamNew = TeamRemindItemNewContent;
  using TeamModify = TeamRemindItemModifyContentAndRemindContent;
  using TeamMoveToTeam = TeamRemindItemsMoveToTeamContent;
  using TeamMoveToUser = TeamRemindItemsMoveToUserContent;
};

struct TimeAxisItemManagerRecords {
  using UserNew = UserTimeAxisItemsNewDetails;
  using UserMoveToTeam = UserTimeAxisItemsMoveToTeamContent;
  using UserRecover = UserTimeAxisNoteRecoverDetails;
  using TeamNew = TeamTimeAxisItemNewContent;
  using TeamModify = TeamTimeAxisItemModifyContent;
  using TeamMoveToTeam = TeamTimeAxisItemsMoveToTeamContent;
  using TeamMoveToUser = TeamTimeAxisItemsMoveToUserContent;
};

}  // namespace zettrapad
