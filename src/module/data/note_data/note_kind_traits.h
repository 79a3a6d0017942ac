// What differs between the note kinds the data layer serves itself (normal,
// to-do, remind, time-axis): their rows, records, key, tables (read from the
// kind table), database methods and managers, one traits struct each. The
// members every kind shares are written once over these (note_kind_members.h).
#pragma once

#include <string>
#include <vector>

#include "src/core/app_constants.h"
#include "src/core/view_records.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"
#include "src/module/db/user_note_folder_reads.h"

namespace zettrapad {

struct NormalNoteKind {
  using UserRow = UserNormalNoteRecord;
  using TeamRow = TeamNormalNoteRecord;
  using UserData = UserNormalNoteDataRecord;
  using TeamData = TeamNormalNoteDataRecord;
  using View = NormalNoteViewRecord;
  using Bundle = NormalNoteBundle;
  using TeamBundle = TeamNormalNoteBundle;
  using ToPrivate = TeamNormalNoteModifyToPrivateContent;
  static const std::u16string& Key() { return gAppConstants->note_type_normal; }
  // An empty title reads as "未命名".
  static constexpr bool kNamesUntitled = true;
  static constexpr const char* kUserTable = kUserNormalNoteKind.table;
  static constexpr const char* kTeamTable = kTeamNormalNoteKind.table;

  static constexpr auto kGetUser = &DataDB::GetUserNormalNote;
  static constexpr auto kGetTeam = &DataDB::GetTeamNormalNote;
  static constexpr auto kGetUserByRemoteId = &DataDB::GetUserNormalNoteByRemoteId;
  static constexpr auto kUserOfFolder = &DataDB::GetUserNormalNotesOfFolder;
  static constexpr auto kUserOfFolders = &GetUserNormalNotesOfFolders;
  static constexpr auto kTeamOfFolder = &DataDB::GetTeamNormalNotesOfFolder;
  static constexpr auto kUserPrivate = &DataDB::GetUserNormalNotesByPrivacy;
  static constexpr auto kUserShown = &DataDB::GetUserNormalNotesShown;
  static constexpr auto kTeamShown = &DataDB::GetTeamNormalNotesShown;

  static constexpr auto kSetUserSingleShow = &DataDB::SetUserNormalNoteSingleShow;
  static constexpr auto kSetTeamSingleShow = &DataDB::SetTeamNormalNoteSingleShow;
  static constexpr auto kSetUserPosition = &DataDB::SetUserNormalNotePosition;
  static constexpr auto kSetTeamPosition = &DataDB::SetTeamNormalNotePosition;
  static constexpr auto kSetUserEdgeHide = &DataDB::SetUserNormalNoteEdgeHide;
  static constexpr auto kSetTeamEdgeHide = &DataDB::SetTeamNormalNoteEdgeHide;
  static constexpr auto kSetUserFixed = &DataDB::SetUserNormalNoteFixed;
  static constexpr auto kSetTeamFixed = &DataDB::SetTeamNormalNoteFixed;
  static constexpr auto kSetUserLocalSort = &DataDB::SetUserNormalNoteLocalSort;
  static constexpr auto kSetTeamLocalSort = &DataDB::SetTeamNormalNoteLocalSort;
  static constexpr auto kPlaceUser = &DataDB::PlaceUserNormalNoteInLocalSort;
  static constexpr auto kPlaceTeam = &DataDB::PlaceTeamNormalNoteInLocalSort;

  // A copy carries no items.
  static constexpr bool kHasItems = false;
  using SourceItem = int;
  static bool ReadItems(const View&, std::vector<SourceItem>*) { return true; }

  static DecisionManagerForUserNormalNotePort& UserManager() { return UserNormalNoteManager(); }
  static DecisionManagerForTeamNormalNotePort& TeamManager() { return TeamNormalNoteManager(); }
};

struct TodoNoteKind {
  using UserRow = UserTodoNoteRecord;
  using TeamRow = TeamTodoNoteRecord;
  using UserData = NoteDataRecordFull;
  using TeamData = TeamNoteDataRecord;
  using View = NoteViewRecord;
  using Bundle = TodoNoteBundle;
  using TeamBundle = TeamTodoNoteBundle;
  using ToPrivate = TeamTodoNoteModifyToPrivateContent;
  static const std::u16string& Key() { return gAppConstants->note_type_todo; }
  static constexpr bool kNamesUntitled = false;
  static constexpr const char* kUserTable = kUserTodoNoteKind.table;
  static constexpr const char* kTeamTable = kTeamTodoNoteKind.table;

  static constexpr auto kGetUser = &DataDB::GetUserTodoNote;
  static constexpr auto kGetTeam = &DataDB::GetTeamTodoNote;
  static constexpr auto kGetUserByRemoteId = &DataDB::GetUserTodoNoteByRemoteId;
  static constexpr auto kUserOfFolder = &DataDB::GetUserTodoNotesOfFolder;
  static constexpr auto kUserOfFolders = &GetUserTodoNotesOfFolders;
  static constexpr auto kTeamOfFolder = &DataDB::GetTeamTodoNotesOfFolder;
  static constexpr auto kUserPrivate = &DataDB::GetUserTodoNotesByPrivacy;
  static constexpr auto kUserShown = &DataDB::GetUserTodoNotesShown;
  static constexpr auto kTeamShown = &DataDB::GetTeamTodoNotesShown;

  static constexpr auto kSetUserSingleShow = &DataDB::SetUserTodoNoteSingleShow;
  static constexpr auto kSetTeamSingleShow = &DataDB::SetTeamTodoNoteSingleShow;
  static constexpr auto kSetUserPosition = &DataDB::SetUserTodoNotePosition;
  static constexpr auto kSetTeamPosition = &DataDB::SetTeamTodoNotePosition;
  static constexpr auto kSetUserEdgeHide = &DataDB::SetUserTodoNoteEdgeHide;
  static constexpr auto kSetTeamEdgeHide = &DataDB::SetTeamTodoNoteEdgeHide;
  static constexpr auto kSetUserFixed = &DataDB::SetUserTodoNoteFixed;
  static constexpr auto kSetTeamFixed = &DataDB::SetTeamTodoNoteFixed;
  static constexpr auto kSetUserLocalSort = &DataDB::SetUserTodoNoteLocalSort;
  static constexpr auto kSetTeamLocalSort = &DataDB::SetTeamTodoNoteLocalSort;
  static constexpr auto kPlaceUser = &DataDB::PlaceUserTodoNoteInLocalSort;
  static constexpr auto kPlaceTeam = &DataDB::PlaceTeamTodoNoteInLocalSort;

  // A copy keeps every open item and the first of the finished ones, in the
  // order the note shows them.
  static constexpr bool kHasItems = true;
  using SourceItem = TodoItemData::ItemCommonExData;
  static bool ReadItems(const View& note, std::vector<SourceItem>* items);

  static DecisionManagerForUserTodoNotePort& UserManager() { return UserTodoNoteManager(); }
  static DecisionManagerForTeamTodoNotePort& TeamManager() { return TeamTodoNoteManager(); }
};

struct RemindNoteKind {
  using UserRow = UserRemindNoteRecord;
  using TeamRow = TeamRemindNoteRecord;
  using UserData = UserRemindNoteDataRecord;
  using TeamData = TeamRemindNoteDataRecord;
  using View = RemindNoteViewRecord;
  using Bundle = RemindNoteBundle;
  using TeamBundle = TeamRemindNoteBundle;
  using ToPrivate = TeamRemindNoteModifyToPrivateContent;
  static const std::u16string& Key() { return gAppConstants->note_type_remind; }
  static constexpr bool kNamesUntitled = false;
  static constexpr const char* kUserTable = kUserRemindNoteKind.table;
  static constexpr const char* kTeamTable = kTeamRemindNoteKind.table;

  static constexpr auto kGetUser = &DataDB::GetUserRemindNote;
  static constexpr auto kGetTeam = &DataDB::GetTeamRemindNote;
  static constexpr auto kGetUserByRemoteId = &DataDB::GetUserRemindNoteByRemoteId;
  static constexpr auto kUserOfFolder = &DataDB::GetUserRemindNotesOfFolder;
  static constexpr auto kUserOfFolders = &GetUserRemindNotesOfFolders;
  static constexpr auto kTeamOfFolder = &DataDB::GetTeamRemindNotesOfFolder;
  static constexpr auto kUserPrivate = &DataDB::GetUserRemindNotesByPrivacy;
  static constexpr auto kUserShown = &DataDB::GetUserRemindNotesShown;
  static constexpr auto kTeamShown = &DataDB::GetTeamRemindNotesShown;

  static constexpr auto kSetUserSingleShow = &DataDB::SetUserRemindNoteSingleShow;
  static constexpr auto kSetTeamSingleShow = &DataDB::SetTeamRemindNoteSingleShow;
  static constexpr auto kSetUserPosition = &DataDB::SetUserRemindNotePosition;
  static constexpr auto kSetTeamPosition = &DataDB::SetTeamRemindNotePosition;
  static constexpr auto kSetUserEdgeHide = &DataDB::SetUserRemindNoteEdgeHide;
  static constexpr auto kSetTeamEdgeHide = &DataDB::SetTeamRemindNoteEdgeHide;
  static constexpr auto kSetUserFixed = &DataDB::SetUserRemindNoteFixed;
  static constexpr auto kSetTeamFixed = &DataDB::SetTeamRemindNoteFixed;
  static constexpr auto kSetUserLocalSort = &DataDB::SetUserRemindNoteLocalSort;
  static constexpr auto kSetTeamLocalSort = &DataDB::SetTeamRemindNoteLocalSort;
  static constexpr auto kPlaceUser = &DataDB::PlaceUserRemindNoteInLocalSort;
  static constexpr auto kPlaceTeam = &DataDB::PlaceTeamRemindNoteInLocalSort;

  // A copy carries the note's live items, in list order, in the team form.
  static constexpr bool kHasItems = true;
  using SourceItem = TeamRemindItemRecord;
  static bool ReadItems(const View& note, std::vector<SourceItem>* items);

  static DecisionManagerForUserRemindNotePort& UserManager() { return UserRemindNoteManager(); }
  static DecisionManagerForTeamRemindNotePort& TeamManager() { return TeamRemindNoteManager(); }
};

struct TimeAxisNoteKind {
  using UserRow = UserTimeAxisNoteRecord;
  using TeamRow = TeamTimeAxisNoteRecord;
  using UserData = UserTimeAxisNoteDataRecord;
  using TeamData = TeamTimeAxisNoteDataRecord;
  using View = TimeAxisNoteViewRecord;
  using Bundle = TimeAxisNoteBundle;
  using TeamBundle = TeamTimeAxisNoteBundle;
  using ToPrivate = TeamTimeAxisNoteModifyToPrivateContent;
  static const std::u16string& Key() { return gAppConstants->note_type_timeaxis; }
  static constexpr bool kNamesUntitled = false;
  static constexpr const char* kUserTable = kUserTimeAxisNoteKind.table;
  static constexpr const char* kTeamTable = kTeamTimeAxisNoteKind.table;

  static constexpr auto kGetUser = &DataDB::GetUserTimeAxisNote;
  static constexpr auto kGetTeam = &DataDB::GetTeamTimeAxisNote;
  static constexpr auto kGetUserByRemoteId = &DataDB::GetUserTimeAxisNoteByRemoteId;
  static constexpr auto kUserOfFolder = &DataDB::GetUserTimeAxisNotesOfFolder;
  static constexpr auto kUserOfFolders = &GetUserTimeAxisNotesOfFolders;
  static constexpr auto kTeamOfFolder = &DataDB::GetTeamTimeAxisNotesOfFolder;
  static constexpr auto kUserPrivate = &DataDB::GetUserTimeAxisNotesByPrivacy;
  static constexpr auto kUserShown = &DataDB::GetUserTimeAxisNotesShown;
  static constexpr auto kTeamShown = &DataDB::GetTeamTimeAxisNotesShown;

  static constexpr auto kSetUserSingleShow = &DataDB::SetUserTimeAxisNoteSingleShow;
  static constexpr auto kSetTeamSingleShow = &DataDB::SetTeamTimeAxisNoteSingleShow;
  static constexpr auto kSetUserPosition = &DataDB::SetUserTimeAxisNotePosition;
  static constexpr auto kSetTeamPosition = &DataDB::SetTeamTimeAxisNotePosition;
  static constexpr auto kSetUserEdgeHide = &DataDB::SetUserTimeAxisNoteEdgeHide;
  static constexpr auto kSetTeamEdgeHide = &DataDB::SetTeamTimeAxisNoteEdgeHide;
  static constexpr auto kSetUserFixed = &DataDB::SetUserTimeAxisNoteFixed;
  static constexpr auto kSetTeamFixed = &DataDB::SetTeamTimeAxisNoteFixed;
  static constexpr auto kSetUserLocalSort = &DataDB::SetUserTimeAxisNoteLocalSort;
  static constexpr auto kSetTeamLocalSort = &DataDB::SetTeamTimeAxisNoteLocalSort;
  static constexpr auto kPlaceUser = &DataDB::PlaceUserTimeAxisNoteInLocalSort;
  static constexpr auto kPlaceTeam = &DataDB::PlaceTeamTimeAxisNoteInLocalSort;

  // In the order the note shows them (latest first while reversed).
  static constexpr bool kHasItems = true;
  using SourceItem = TeamTimeAxisItemRecord;
  static bool ReadItems(const View& note, std::vector<SourceItem>* items);

  static DecisionManagerForUserTimeAxisNotePort& UserManager() { return UserTimeAxisNoteManager(); }
  static DecisionManagerForTeamTimeAxisNotePort& TeamManager() { return TeamTimeAxisNoteManager(); }
};

}  // namespace zettrapad
