// The typed half of the kind table (table_kinds.h): per note kind its record
// types and the DataDB members that read and write its rows, under one name
// for every kind, beside its facts row. The layers above take a kind's rows
// from here instead of naming its records and members again; what a layer
// adds is its own (wire calls, views, managers). Static data, read by any
// thread.
#pragma once

#include <string>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

// What every kind's rows share: its facts and its key.
template <NoteKindId kKind>
struct NoteKindRowsBase {
  static constexpr NoteKindId kId = kKind;
  static constexpr const NoteKindFacts& kUser = NoteKindOf(kKind, NoteOwner::kUser);
  static constexpr const NoteKindFacts& kTeam = NoteKindOf(kKind, NoteOwner::kTeam);
  // Normal notes hold no items.
  static constexpr bool kHasItems = kUser.item_table != nullptr;
  // Only a to-do item may belong to no note: it sits in the inbox.
  static constexpr bool kItemsWithoutNote = kKind == NoteKindId::kTodo;
  // The kind key ("todo_note").
  static const std::u16string& Key() { return GetAppConstants().*kUser.note_type; }
};

template <NoteKindId kKind>
struct NoteKindRows;

template <>
struct NoteKindRows<NoteKindId::kNormal> : NoteKindRowsBase<NoteKindId::kNormal> {
  using UserNote = UserNormalNoteRecord;
  using TeamNote = TeamNormalNoteRecord;
  using DatasNew = UserNormalDatasNewDetails;
  using NoteNew = UserNormalNoteNewDetails;
  using FullModify = UserNormalNoteFullModifyDetails;

  static constexpr auto kGetUserNote = &DataDB::GetUserNormalNote;
  static constexpr auto kGetTeamNote = &DataDB::GetTeamNormalNote;
  static constexpr auto kGetUserNoteByRemoteId = &DataDB::GetUserNormalNoteByRemoteId;
  static constexpr auto kGetUserNotesOfFolder = &DataDB::GetUserNormalNotesOfFolder;
  static constexpr auto kGetTeamNotesOfFolder = &DataDB::GetTeamNormalNotesOfFolder;
  static constexpr auto kGetUserNotesByPrivacy = &DataDB::GetUserNormalNotesByPrivacy;
  static constexpr auto kGetUserNotesShown = &DataDB::GetUserNormalNotesShown;
  static constexpr auto kGetTeamNotesShown = &DataDB::GetTeamNormalNotesShown;
  static constexpr auto kSetUserNoteSingleShow = &DataDB::SetUserNormalNoteSingleShow;
  static constexpr auto kSetTeamNoteSingleShow = &DataDB::SetTeamNormalNoteSingleShow;
  static constexpr auto kSetUserNotePosition = &DataDB::SetUserNormalNotePosition;
  static constexpr auto kSetTeamNotePosition = &DataDB::SetTeamNormalNotePosition;
  static constexpr auto kSetUserNoteEdgeHide = &DataDB::SetUserNormalNoteEdgeHide;
  static constexpr auto kSetTeamNoteEdgeHide = &DataDB::SetTeamNormalNoteEdgeHide;
  static constexpr auto kSetUserNoteFixed = &DataDB::SetUserNormalNoteFixed;
  static constexpr auto kSetTeamNoteFixed = &DataDB::SetTeamNormalNoteFixed;
  static constexpr auto kPlaceUserNoteInLocalSort = &DataDB::PlaceUserNormalNoteInLocalSort;
  static constexpr auto kPlaceTeamNoteInLocalSort = &DataDB::PlaceTeamNormalNoteInLocalSort;
  static constexpr auto kUserNoteNew = &DataDB::UserNormalNoteNew;
  static constexpr auto kUserNoteModifyTheme = &DataDB::UserNormalNoteModifyTheme;
  static constexpr auto kUserNoteModifyPrivacy = &DataDB::UserNormalNoteModifyPrivacy;
  static constexpr auto kUserNoteModifyTitle = &DataDB::UserNormalNoteModifyTitle;
  static constexpr auto kUserNoteModifyVisibility = &DataDB::UserNormalNoteModifyVisibility;
  static constexpr auto kUserNoteModifyTop = &DataDB::UserNormalNoteModifyTop;
  static constexpr auto kUserNoteMoveToUser = &DataDB::UserNormalNoteMoveToUser;
  static constexpr auto kUserNoteDelete = &DataDB::UserNormalNoteDelete;
  static constexpr auto kSaveUserNotesFromServer = &DataDB::SaveUserNormalNotesFromServer;
  static constexpr auto kSaveTeamNotesFromServer = &DataDB::SaveTeamNormalNotesFromServer;
  static constexpr auto kInsertUserNote = &DataDB::InsertUserNormalNote;
  static constexpr auto kSetTeamNoteTheme = &DataDB::SetTeamNormalNoteTheme;
  static constexpr auto kSetTeamNoteTitle = &DataDB::SetTeamNormalNoteTitle;
  static constexpr auto kSetTeamNoteVisibility = &DataDB::SetTeamNormalNoteVisibility;
  static constexpr auto kSetTeamNoteTopAt = &DataDB::SetTeamNormalNoteTopAt;
  static constexpr auto kMoveTeamNote = &DataDB::MoveTeamNormalNote;
  static constexpr auto kAddTeamNote = &DataDB::AddTeamNormalNote;
  static constexpr auto kDeleteTeamNote = &DataDB::DeleteTeamNormalNote;
};

template <>
struct NoteKindRows<NoteKindId::kTodo> : NoteKindRowsBase<NoteKindId::kTodo> {
  using UserNote = UserTodoNoteRecord;
  using TeamNote = TeamTodoNoteRecord;
  using DatasNew = UserTodoDatasNewDetails;
  using NoteNew = UserTodoNoteNewDetails;
  using FullModify = UserTodoNoteFullModifyDetails;
  using UserItem = UserTodoItemRecord;
  using TeamItem = TeamTodoItemRecord;
  using ItemsNew = UserTodoItemsNewDetails;
  using ItemModify = UserTodoItemModifyAllDetails;
  using Recover = UserTodoNoteRecoverDetails;

  static constexpr auto kGetUserNote = &DataDB::GetUserTodoNote;
  static constexpr auto kGetTeamNote = &DataDB::GetTeamTodoNote;
  static constexpr auto kGetUserNoteByRemoteId = &DataDB::GetUserTodoNoteByRemoteId;
  static constexpr auto kGetUserNotesOfFolder = &DataDB::GetUserTodoNotesOfFolder;
  static constexpr auto kGetTeamNotesOfFolder = &DataDB::GetTeamTodoNotesOfFolder;
  static constexpr auto kGetUserNotesByPrivacy = &DataDB::GetUserTodoNotesByPrivacy;
  static constexpr auto kGetUserNotesShown = &DataDB::GetUserTodoNotesShown;
  static constexpr auto kGetTeamNotesShown = &DataDB::GetTeamTodoNotesShown;
  static constexpr auto kSetUserNoteSingleShow = &DataDB::SetUserTodoNoteSingleShow;
  static constexpr auto kSetTeamNoteSingleShow = &DataDB::SetTeamTodoNoteSingleShow;
  static constexpr auto kSetUserNotePosition = &DataDB::SetUserTodoNotePosition;
  static constexpr auto kSetTeamNotePosition = &DataDB::SetTeamTodoNotePosition;
  static constexpr auto kSetUserNoteEdgeHide = &DataDB::SetUserTodoNoteEdgeHide;
  static constexpr auto kSetTeamNoteEdgeHide = &DataDB::SetTeamTodoNoteEdgeHide;
  static constexpr auto kSetUserNoteFixed = &DataDB::SetUserTodoNoteFixed;
  static constexpr auto kSetTeamNoteFixed = &DataDB::SetTeamTodoNoteFixed;
  static constexpr auto kPlaceUserNoteInLocalSort = &DataDB::PlaceUserTodoNoteInLocalSort;
  static constexpr auto kPlaceTeamNoteInLocalSort = &DataDB::PlaceTeamTodoNoteInLocalSort;
  static constexpr auto kUserNoteNew = &DataDB::UserTodoNoteNew;
  static constexpr auto kUserNoteModifyTheme = &DataDB::UserTodoNoteModifyTheme;
  static constexpr auto kUserNoteModifyPrivacy = &DataDB::UserTodoNoteModifyPrivacy;
  static constexpr auto kUserNoteModifyTitle = &DataDB::UserTodoNoteModifyTitle;
  static constexpr auto kUserNoteModifyVisibility = &DataDB::UserTodoNoteModifyVisibility;
  static constexpr auto kUserNoteModifyTop = &DataDB::UserTodoNoteModifyTop;
  static constexpr auto kUserNoteMoveToUser = &DataDB::UserTodoNoteMoveToUser;
  static constexpr auto kUserNoteDelete = &DataDB::UserTodoNoteDelete;
  static constexpr auto kSaveUserNotesFromServer = &DataDB::SaveUserTodoNotesFromServer;
  static constexpr auto kSaveTeamNotesFromServer = &DataDB::SaveTeamTodoNotesFromServer;
  static constexpr auto kInsertUserNote = &DataDB::InsertUserTodoNote;
  static constexpr auto kSetTeamNoteTheme = &DataDB::SetTeamTodoNoteTheme;
  static constexpr auto kSetTeamNoteTitle = &DataDB::SetTeamTodoNoteTitle;
  static constexpr auto kSetTeamNoteVisibility = &DataDB::SetTeamTodoNoteVisibility;
  static constexpr auto kSetTeamNoteTopAt = &DataDB::SetTeamTodoNoteTopAt;
  static constexpr auto kMoveTeamNote = &DataDB::MoveTeamTodoNote;
  static constexpr auto kAddTeamNote = &DataDB::AddTeamTodoNote;
  static constexpr auto kDeleteTeamNote = &DataDB::DeleteTeamTodoNote;

  static constexpr auto kPurgeUserNote = &DataDB::PurgeUserTodoNote;
  static constexpr auto kDeleteUserNote = &DataDB::DeleteUserTodoNote;
  static constexpr auto kDeleteUserItemsOfNote = &DataDB::DeleteUserTodoItemsOfNote;
  static constexpr auto kUserNoteRecover = &DataDB::UserTodoNoteRecover;
  static constexpr auto kGetUserItem = &DataDB::GetUserTodoItem;
  static constexpr auto kGetTeamItem = &DataDB::GetTeamTodoItem;
  static constexpr auto kGetUserItemByRemoteId = &DataDB::GetUserTodoItemByRemoteId;
  static constexpr auto kGetUserItemsOfNote = &DataDB::GetUserTodoItemsOfNote;
  static constexpr auto kGetUserItemIdsOfNote = &DataDB::GetUserTodoItemIdsOfNote;
  static constexpr auto kUpdateUserItems = &DataDB::UpdateUserTodoItems;
  static constexpr auto kDeleteUserItems = &DataDB::DeleteUserTodoItems;
  static constexpr auto kUpdateUserItemsAndPurgeDeleted =
      &DataDB::UpdateUserTodoItemsAndPurgeDeleted;
  static constexpr auto kSaveUserItemsFromServer = &DataDB::SaveUserTodoItemsFromServer;
  static constexpr auto kSaveTeamItemsFromServer = &DataDB::SaveTeamTodoItemsFromServer;
  static constexpr auto kUserItemsNew = &DataDB::UserTodoItemsNew;
  static constexpr auto kSetUserItemNextRemindAt = &DataDB::SetUserTodoItemNextRemindAt;
  static constexpr auto kUserItemsDelete = &DataDB::UserTodoItemsDelete;
  static constexpr auto kGetUserItemsByDesktopPopup = &DataDB::GetUserTodoItemsByDesktopPopup;
  static constexpr auto kGetTeamItemsByDesktopPopup = &DataDB::GetTeamTodoItemsByDesktopPopup;
  static constexpr auto kInsertUserItem = &DataDB::InsertUserTodoItem;
  static constexpr auto kInsertTeamItem = &DataDB::InsertTeamTodoItem;
  static constexpr auto kMoveUserItemsToTeam = &DataDB::MoveUserTodoItemsToTeam;
};

template <>
struct NoteKindRows<NoteKindId::kRemind> : NoteKindRowsBase<NoteKindId::kRemind> {
  using UserNote = UserRemindNoteRecord;
  using TeamNote = TeamRemindNoteRecord;
  using DatasNew = UserRemindDatasNewDetails;
  using NoteNew = UserRemindNoteNewDetails;
  using FullModify = UserRemindNoteFullModifyDetails;
  using UserItem = UserRemindItemRecord;
  using TeamItem = TeamRemindItemRecord;
  using ItemsNew = UserRemindItemsNewDetails;
  using ItemModify = UserRemindItemModifyAllDetails;
  using Recover = UserRemindNoteRecoverDetails;

  static constexpr auto kGetUserNote = &DataDB::GetUserRemindNote;
  static constexpr auto kGetTeamNote = &DataDB::GetTeamRemindNote;
  static constexpr auto kGetUserNoteByRemoteId = &DataDB::GetUserRemindNoteByRemoteId;
  static constexpr auto kGetUserNotesOfFolder = &DataDB::GetUserRemindNotesOfFolder;
  static constexpr auto kGetTeamNotesOfFolder = &DataDB::GetTeamRemindNotesOfFolder;
  static constexpr auto kGetUserNotesByPrivacy = &DataDB::GetUserRemindNotesByPrivacy;
  static constexpr auto kGetUserNotesShown = &DataDB::GetUserRemindNotesShown;
  static constexpr auto kGetTeamNotesShown = &DataDB::GetTeamRemindNotesShown;
  static constexpr auto kSetUserNoteSingleShow = &DataDB::SetUserRemindNoteSingleShow;
  static constexpr auto kSetTeamNoteSingleShow = &DataDB::SetTeamRemindNoteSingleShow;
  static constexpr auto kSetUserNotePosition = &DataDB::SetUserRemindNotePosition;
  static constexpr auto kSetTeamNotePosition = &DataDB::SetTeamRemindNotePosition;
  static constexpr auto kSetUserNoteEdgeHide = &DataDB::SetUserRemindNoteEdgeHide;
  static constexpr auto kSetTeamNoteEdgeHide = &DataDB::SetTeamRemindNoteEdgeHide;
  static constexpr auto kSetUserNoteFixed = &DataDB::SetUserRemindNoteFixed;
  static constexpr auto kSetTeamNoteFixed = &DataDB::SetTeamRemindNoteFixed;
  static constexpr auto kPlaceUserNoteInLocalSort = &DataDB::PlaceUserRemindNoteInLocalSort;
  static constexpr auto kPlaceTeamNoteInLocalSort = &DataDB::PlaceTeamRemindNoteInLocalSort;
  static constexpr auto kUserNoteNew = &DataDB::UserRemindNoteNew;
  static constexpr auto kUserNoteModifyTheme = &DataDB::UserRemindNoteModifyTheme;
  static constexpr auto kUserNoteModifyPrivacy = &DataDB::UserRemindNoteModifyPrivacy;
  static constexpr auto kUserNoteModifyTitle = &DataDB::UserRemindNoteModifyTitle;
  static constexpr auto kUserNoteModifyVisibility = &DataDB::UserRemindNoteModifyVisibility;
  static constexpr auto kUserNoteModifyTop = &DataDB::UserRemindNoteModifyTop;
  static constexpr auto kUserNoteMoveToUser = &DataDB::UserRemindNoteMoveToUser;
  static constexpr auto kUserNoteDelete = &DataDB::UserRemindNoteDelete;
  static constexpr auto kSaveUserNotesFromServer = &DataDB::SaveUserRemindNotesFromServer;
  static constexpr auto kSaveTeamNotesFromServer = &DataDB::SaveTeamRemindNotesFromServer;
  static constexpr auto kInsertUserNote = &DataDB::InsertUserRemindNote;
  static constexpr auto kSetTeamNoteTheme = &DataDB::SetTeamRemindNoteTheme;
  static constexpr auto kSetTeamNoteTitle = &DataDB::SetTeamRemindNoteTitle;
  static constexpr auto kSetTeamNoteVisibility = &DataDB::SetTeamRemindNoteVisibility;
  static constexpr auto kSetTeamNoteTopAt = &DataDB::SetTeamRemindNoteTopAt;
  static constexpr auto kMoveTeamNote = &DataDB::MoveTeamRemindNote;
  static constexpr auto kAddTeamNote = &DataDB::AddTeamRemindNote;
  static constexpr auto kDeleteTeamNote = &DataDB::DeleteTeamRemindNote;

  static constexpr auto kPurgeUserNote = &DataDB::PurgeUserRemindNote;
  static constexpr auto kDeleteUserNote = &DataDB::DeleteUserRemindNote;
  static constexpr auto kDeleteUserItemsOfNote = &DataDB::DeleteUserRemindItemsOfNote;
  static constexpr auto kUserNoteRecover = &DataDB::UserRemindNoteRecover;
  static constexpr auto kGetUserItem = &DataDB::GetUserRemindItem;
  static constexpr auto kGetTeamItem = &DataDB::GetTeamRemindItem;
  static constexpr auto kGetUserItemByRemoteId = &DataDB::GetUserRemindItemByRemoteId;
  static constexpr auto kGetUserItemsOfNote = &DataDB::GetUserRemindItemsOfNote;
  static constexpr auto kGetUserItemIdsOfNote = &DataDB::GetUserRemindItemIdsOfNote;
  static constexpr auto kUpdateUserItems = &DataDB::UpdateUserRemindItems;
  static constexpr auto kDeleteUserItems = &DataDB::DeleteUserRemindItems;
  static constexpr auto kUpdateUserItemsAndPurgeDeleted =
      &DataDB::UpdateUserRemindItemsAndPurgeDeleted;
  static constexpr auto kSaveUserItemsFromServer = &DataDB::SaveUserRemindItemsFromServer;
  static constexpr auto kSaveTeamItemsFromServer = &DataDB::SaveTeamRemindItemsFromServer;
  static constexpr auto kUserItemsNew = &DataDB::UserRemindItemsNew;
  static constexpr auto kSetUserItemNextRemindAt = &DataDB::SetUserRemindItemNextRemindAt;
  static constexpr auto kUserItemsDelete = &DataDB::UserRemindItemsDelete;
  static constexpr auto kGetUserItemsByDesktopPopup = &DataDB::GetUserRemindItemsByDesktopPopup;
  static constexpr auto kGetTeamItemsByDesktopPopup = &DataDB::GetTeamRemindItemsByDesktopPopup;
  static constexpr auto kInsertUserItem = &DataDB::InsertUserRemindItem;
  static constexpr auto kInsertTeamItem = &DataDB::InsertTeamRemindItem;
  static constexpr auto kMoveUserItemsToTeam = &DataDB::MoveUserRemindItemsToTeam;
};

template <>
struct NoteKindRows<NoteKindId::kTimeAxis> : NoteKindRowsBase<NoteKindId::kTimeAxis> {
  using UserNote = UserTimeAxisNoteRecord;
  using TeamNote = TeamTimeAxisNoteRecord;
  using DatasNew = UserTimeAxisDatasNewDetails;
  using NoteNew = UserTimeAxisNoteNewDetails;
  using FullModify = UserTimeAxisNoteFullModifyDetails;
  using UserItem = UserTimeAxisItemRecord;
  using TeamItem = TeamTimeAxisItemRecord;
  using ItemsNew = UserTimeAxisItemsNewDetails;
  using ItemModify = UserTimeAxisItemModifyDetails;
  using Recover = UserTimeAxisNoteRecoverDetails;

  static constexpr auto kGetUserNote = &DataDB::GetUserTimeAxisNote;
  static constexpr auto kGetTeamNote = &DataDB::GetTeamTimeAxisNote;
  static constexpr auto kGetUserNoteByRemoteId = &DataDB::GetUserTimeAxisNoteByRemoteId;
  static constexpr auto kGetUserNotesOfFolder = &DataDB::GetUserTimeAxisNotesOfFolder;
  static constexpr auto kGetTeamNotesOfFolder = &DataDB::GetTeamTimeAxisNotesOfFolder;
  static constexpr auto kGetUserNotesByPrivacy = &DataDB::GetUserTimeAxisNotesByPrivacy;
  static constexpr auto kGetUserNotesShown = &DataDB::GetUserTimeAxisNotesShown;
  static constexpr auto kGetTeamNotesShown = &DataDB::GetTeamTimeAxisNotesShown;
  static constexpr auto kSetUserNoteSingleShow = &DataDB::SetUserTimeAxisNoteSingleShow;
  static constexpr auto kSetTeamNoteSingleShow = &DataDB::SetTeamTimeAxisNoteSingleShow;
  static constexpr auto kSetUserNotePosition = &DataDB::SetUserTimeAxisNotePosition;
  static constexpr auto kSetTeamNotePosition = &DataDB::SetTeamTimeAxisNotePosition;
  static constexpr auto kSetUserNoteEdgeHide = &DataDB::SetUserTimeAxisNoteEdgeHide;
  static constexpr auto kSetTeamNoteEdgeHide = &DataDB::SetTeamTimeAxisNoteEdgeHide;
  static constexpr auto kSetUserNoteFixed = &DataDB::SetUserTimeAxisNoteFixed;
  static constexpr auto kSetTeamNoteFixed = &DataDB::SetTeamTimeAxisNoteFixed;
  static constexpr auto kPlaceUserNoteInLocalSort = &DataDB::PlaceUserTimeAxisNoteInLocalSort;
  static constexpr auto kPlaceTeamNoteInLocalSort = &DataDB::PlaceTeamTimeAxisNoteInLocalSort;
  static constexpr auto kUserNoteNew = &DataDB::UserTimeAxisNoteNew;
  static constexpr auto kUserNoteModifyTheme = &DataDB::UserTimeAxisNoteModifyTheme;
  static constexpr auto kUserNoteModifyPrivacy = &DataDB::UserTimeAxisNoteModifyPrivacy;
  static constexpr auto kUserNoteModifyTitle = &DataDB::UserTimeAxisNoteModifyTitle;
  static constexpr auto kUserNoteModifyVisibility = &DataDB::UserTimeAxisNoteModifyVisibility;
  static constexpr auto kUserNoteModifyTop = &DataDB::UserTimeAxisNoteModifyTop;
  static constexpr auto kUserNoteMoveToUser = &DataDB::UserTimeAxisNoteMoveToUser;
  static constexpr auto kUserNoteDelete = &DataDB::UserTimeAxisNoteDelete;
  static constexpr auto kSaveUserNotesFromServer = &DataDB::SaveUserTimeAxisNotesFromServer;
  static constexpr auto kSaveTeamNotesFromServer = &DataDB::SaveTeamTimeAxisNotesFromServer;
  static constexpr auto kInsertUserNote = &DataDB::InsertUserTimeAxisNote;
  static constexpr auto kSetTeamNoteTheme = &DataDB::SetTeamTimeAxisNoteTheme;
  static constexpr auto kSetTeamNoteTitle = &DataDB::SetTeamTimeAxisNoteTitle;
  static constexpr auto kSetTeamNoteVisibility = &DataDB::SetTeamTimeAxisNoteVisibility;
  static constexpr auto kSetTeamNoteTopAt = &DataDB::SetTeamTimeAxisNoteTopAt;
  static constexpr auto kMoveTeamNote = &DataDB::MoveTeamTimeAxisNote;
  static constexpr auto kAddTeamNote = &DataDB::AddTeamTimeAxisNote;
  static constexpr auto kDeleteTeamNote = &DataDB::DeleteTeamTimeAxisNote;

  static constexpr auto kPurgeUserNote = &DataDB::PurgeUserTimeAxisNote;
  static constexpr auto kDeleteUserNote = &DataDB::DeleteUserTimeAxisNote;
  static constexpr auto kDeleteUserItemsOfNote = &DataDB::DeleteUserTimeAxisItemsOfNote;
  static constexpr auto kUserNoteRecover = &DataDB::UserTimeAxisNoteRecover;
  static constexpr auto kGetUserItem = &DataDB::GetUserTimeAxisItem;
  static constexpr auto kGetTeamItem = &DataDB::GetTeamTimeAxisItem;
  static constexpr auto kGetUserItemByRemoteId = &DataDB::GetUserTimeAxisItemByRemoteId;
  static constexpr auto kGetUserItemsOfNote = &DataDB::GetUserTimeAxisItemsOfNote;
  static constexpr auto kGetUserItemIdsOfNote = &DataDB::GetUserTimeAxisItemIdsOfNote;
  static constexpr auto kUpdateUserItems = &DataDB::UpdateUserTimeAxisItems;
  static constexpr auto kDeleteUserItems = &DataDB::DeleteUserTimeAxisItems;
  static constexpr auto kUpdateUserItemsAndPurgeDeleted =
      &DataDB::UpdateUserTimeAxisItemsAndPurgeDeleted;
  static constexpr auto kSaveUserItemsFromServer = &DataDB::SaveUserTimeAxisItemsFromServer;
  static constexpr auto kSaveTeamItemsFromServer = &DataDB::SaveTeamTimeAxisItemsFromServer;
  static constexpr auto kUserItemsNew = &DataDB::UserTimeAxisItemsNew;
  static constexpr auto kSetUserItemNextRemindAt = &DataDB::SetUserTimeAxisItemNextRemindAt;
  static constexpr auto kUserItemsDelete = &DataDB::UserTimeAxisItemsDelete;
  static constexpr auto kGetUserItemsByDesktopPopup = &DataDB::GetUserTimeAxisItemsByDesktopPopup;
  static constexpr auto kGetTeamItemsByDesktopPopup = &DataDB::GetTeamTimeAxisItemsByDesktopPopup;
  static constexpr auto kInsertUserItem = &DataDB::InsertUserTimeAxisItem;
  static constexpr auto kInsertTeamItem = &DataDB::InsertTeamTimeAxisItem;
  static constexpr auto kMoveUserItemsToTeam = &DataDB::MoveUserTimeAxisItemsToTeam;
};

// The item members exist exactly for the kinds whose facts name an item table.
template <NoteKindId kKind>
consteval bool ItemMembersMatchFacts() {
  using R = NoteKindRows<kKind>;
  return R::kHasItems == requires { R::kGetUserItem; }
  &&R::kHasItems == (R::kTeam.item_table != nullptr);
}
static_assert(ItemMembersMatchFacts<NoteKindId::kNormal>());
static_assert(ItemMembersMatchFacts<NoteKindId::kTodo>());
static_assert(ItemMembersMatchFacts<NoteKindId::kRemind>());
static_assert(ItemMembersMatchFacts<NoteKindId::kTimeAxis>());

}  // namespace zettrapad
