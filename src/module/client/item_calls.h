// The request and response classes of the remind, time-axis and to-do note
// calls by their names: aliases of the shared shapes (item_call_shapes.h) and of
// the note-level forms every note kind shares (note_call_shapes.h), per side and
// kind ("Remind", "TimeAxis", "Todo").
//
// Thread: any; plain values.
#pragma once

#include "src/module/client/item_call_shapes.h"

namespace zettrapad {

template <class Personal>
using PersonalBody = Personal;

// Team remind notes and their items.
using GetTeamRemindNotesRequest = GetTeamNotesRequest;
using GetTeamRemindNotesResponse = NotesPageResponse<APIResponseTeamRemindNoteInfo, true>;
using GetTeamRecentRemindNotesRequest = GetTeamRecentNotesRequest;
using GetTeamRecentRemindNotesResponse = RecentNotesResponse<APIResponseTeamRemindNoteExInfo, true>;
using PostTeamRemindNoteCreateRequest = TeamBody<ItemNoteCreateRequest<RemindKind, TeamSide>>;
using PostTeamRemindNoteCreateResponse = ItemNoteWithChunksResponse<RemindKind, TeamSide>;
using PostTeamRemindNoteDeleteRequest = PostTeamNoteDeleteRequest;
using PostTeamRemindNoteDeleteResponse = BaseResponse;
using PostTeamRemindNoteModifyTitleRequest = PostTeamNoteModifyTitleRequest;
using PostTeamRemindNoteModifyTitleResponse = BaseResponse;
using PostTeamRemindNoteModifyVisibilityRequest = PostTeamNoteModifyVisibilityRequest;
using PostTeamRemindNoteModifyVisibilityResponse = BaseResponse;
using PostTeamRemindNoteModifyThemeRequest = PostTeamNoteModifyThemeRequest;
using PostTeamRemindNoteModifyThemeResponse = BaseResponse;
using PostTeamRemindNoteModifyTopRequest = PostTeamNoteModifyTopRequest;
using PostTeamRemindNoteModifyTopResponse = BaseResponse;
using PostTeamRemindNoteMoveRequest = PostTeamNoteMoveRequest;
using PostTeamRemindNoteMoveResponse = ItemNoteResponse<APIResponseTeamRemindNoteInfo>;
using PostTeamRemindNoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<RemindKind>;
using PostTeamRemindNoteCopyToTeamResponse = ItemNoteWithChunksResponse<RemindKind, TeamSide>;
using PostTeamRemindNoteToPrivateRequest = ItemNoteToPrivateRequest<RemindKind>;
using PostTeamRemindNoteToPrivateResponse = ItemNoteWithChunksResponse<RemindKind, UserSide>;
using PostTeamRemindNoteRecoverRequest = ItemNoteRecoverRequest<RemindKind, TeamSide>;
using PostTeamRemindNoteRecoverResponse = ItemNoteRecoverResponse<RemindKind, TeamSide, true>;
using PostTeamRemindNotesOpcsRequest = ItemNotesOpcsRequest<RemindKind>;
using PostTeamRemindNotesOpcsResponse = ItemNotesWithLocalIdResponse<APIResponseTeamRemindNoteInfo>;
using GetTeamRemindChunksRequest = GetTeamNotesRequest;
using GetTeamRemindChunksResponse = ChunksPageResponse<APIResponseTeamRemindItemInfo, true>;
using GetTeamRecentRemindChunksRequest = GetTeamRecentNotesRequest;
using GetTeamRecentRemindChunksResponse =
    RecentChunksResponse<APIResponseTeamRemindItemExInfo, true>;
using PostTeamRemindChunkCreateRequest = ItemChunkCreateRequest<RemindKind>;
using PostTeamRemindChunkCreateResponse = ChunkResponse<APIResponseTeamRemindItemInfo>;
using PostTeamRemindChunkModifyRequest =
    TeamBody<ChunkIdAndRecordBody<ItemKindRecords<RemindKind>::TeamModify>>;
using PostTeamRemindChunkModifyResponse = ChunkResponse<APIResponseTeamRemindItemInfo>;
using PostTeamRemindChunksDeleteRequest = TeamBody<ChunksDeleteBody>;
using PostTeamRemindChunksDeleteResponse = BaseResponse;
using PostTeamRemindChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<RemindKind, TeamSide>;
using PostTeamRemindChunksMoveToTeamResponse = ChunksResponse<APIResponseTeamRemindItemInfo>;
using PostTeamRemindChunksOpcsRequest = ItemChunksOpcsRequest<RemindKind>;
using PostTeamRemindChunksOpcsResponse = ChunksResponse<APIResponseTeamRemindItemInfoWithLocalId>;

// Team time-axis notes and their items (the recover answers no "team_id").
using GetTeamTimeAxisNotesRequest = GetTeamNotesRequest;
using GetTeamTimeAxisNotesResponse = NotesPageResponse<APIResponseTeamTimeAxisNoteInfo, true>;
using GetTeamRecentTimeAxisNotesRequest = GetTeamRecentNotesRequest;
using GetTeamRecentTimeAxisNotesResponse =
    RecentNotesResponse<APIResponseTeamTimeAxisNoteExInfo, true>;
using PostTeamTimeAxisNoteCreateRequest = TeamBody<ItemNoteCreateRequest<TimeAxisKind, TeamSide>>;
using PostTeamTimeAxisNoteCreateResponse = ItemNoteWithChunksResponse<TimeAxisKind, TeamSide>;
using PostTeamTimeAxisNoteDeleteRequest = PostTeamNoteDeleteRequest;
using PostTeamTimeAxisNoteDeleteResponse = BaseResponse;
using PostTeamTimeAxisNoteModifyTitleRequest = PostTeamNoteModifyTitleRequest;
using PostTeamTimeAxisNoteModifyTitleResponse = BaseResponse;
using PostTeamTimeAxisNoteModifyVisibilityRequest = PostTeamNoteModifyVisibilityRequest;
using PostTeamTimeAxisNoteModifyVisibilityResponse = BaseResponse;
using PostTeamTimeAxisNoteModifyThemeRequest = PostTeamNoteModifyThemeRequest;
using PostTeamTimeAxisNoteModifyThemeResponse = BaseResponse;
using PostTeamTimeAxisNoteModifyTopRequest = PostTeamNoteModifyTopRequest;
using PostTeamTimeAxisNoteModifyTopResponse = BaseResponse;
using PostTeamTimeAxisNoteMoveRequest = PostTeamNoteMoveRequest;
using PostTeamTimeAxisNoteMoveResponse = ItemNoteResponse<APIResponseTeamTimeAxisNoteInfo>;
using PostTeamTimeAxisNoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<TimeAxisKind>;
using PostTeamTimeAxisNoteCopyToTeamResponse = ItemNoteWithChunksResponse<TimeAxisKind, TeamSide>;
using PostTeamTimeAxisNoteToPrivateRequest = ItemNoteToPrivateRequest<TimeAxisKind>;
using PostTeamTimeAxisNoteToPrivateResponse = ItemNoteWithChunksResponse<TimeAxisKind, UserSide>;
using PostTeamTimeAxisNoteRecoverRequest = ItemNoteRecoverRequest<TimeAxisKind, TeamSide>;
using PostTeamTimeAxisNoteRecoverResponse = ItemNoteRecoverResponse<TimeAxisKind, TeamSide, false>;
using PostTeamTimeAxisNotesOpcsRequest = ItemNotesOpcsRequest<TimeAxisKind>;
using PostTeamTimeAxisNotesOpcsResponse =
    ItemNotesWithLocalIdResponse<APIResponseTeamTimeAxisNoteInfo>;
using GetTeamTimeAxisChunksRequest = GetTeamNotesRequest;
using GetTeamTimeAxisChunksResponse = ChunksPageResponse<APIResponseTeamTimeAxisItemInfo, true>;
using GetTeamRecentTimeAxisChunksRequest = GetTeamRecentNotesRequest;
using GetTeamRecentTimeAxisChunksResponse =
    RecentChunksResponse<APIResponseTeamTimeAxisItemExInfo, true>;
using PostTeamTimeAxisChunkCreateRequest = ItemChunkCreateRequest<TimeAxisKind>;
using PostTeamTimeAxisChunkCreateResponse = ChunkResponse<APIResponseTeamTimeAxisItemInfo>;
using PostTeamTimeAxisChunkModifyRequest =
    TeamBody<ChunkIdAndRecordBody<ItemKindRecords<TimeAxisKind>::TeamModify>>;
using PostTeamTimeAxisChunkModifyResponse = ChunkResponse<APIResponseTeamTimeAxisItemInfo>;
using PostTeamTimeAxisChunksDeleteRequest = TeamBody<ChunksDeleteBody>;
using PostTeamTimeAxisChunksDeleteResponse = BaseResponse;
using PostTeamTimeAxisChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<TimeAxisKind, TeamSide>;
using PostTeamTimeAxisChunksMoveToTeamResponse = ChunksResponse<APIResponseTeamTimeAxisItemInfo>;
using PostTeamTimeAxisChunksOpcsRequest = ItemChunksOpcsRequest<TimeAxisKind>;
using PostTeamTimeAxisChunksOpcsResponse =
    ChunksResponse<APIResponseTeamTimeAxisItemInfoWithLocalId>;

// Team to-do notes and their items (the note list reads no "team_id").
using GetTeamTodoNotesRequest = GetTeamNotesRequest;
using GetTeamTodoNotesResponse = NotesPageResponse<APIResponseTeamTodoNoteInfo, false>;
using GetTeamRecentTodoNotesRequest = GetTeamRecentNotesRequest;
using GetTeamRecentTodoNotesResponse = RecentNotesResponse<APIResponseTeamTodoNoteExInfo, true>;
using PostTeamTodoNoteCreateRequest = TeamBody<ItemNoteCreateRequest<TodoKind, TeamSide>>;
using PostTeamTodoNoteCreateResponse = ItemNoteWithChunksResponse<TodoKind, TeamSide>;
using PostTeamTodoNoteDeleteRequest = PostTeamNoteDeleteRequest;
using PostTeamTodoNoteDeleteResponse = BaseResponse;
using PostTeamTodoNoteModifyTitleRequest = PostTeamNoteModifyTitleRequest;
using PostTeamTodoNoteModifyTitleResponse = BaseResponse;
using PostTeamTodoNoteModifyVisibilityRequest = PostTeamNoteModifyVisibilityRequest;
using PostTeamTodoNoteModifyVisibilityResponse = BaseResponse;
using PostTeamTodoNoteModifyThemeRequest = PostTeamNoteModifyThemeRequest;
using PostTeamTodoNoteModifyThemeResponse = BaseResponse;
using PostTeamTodoNoteModifyTopRequest = PostTeamNoteModifyTopRequest;
using PostTeamTodoNoteModifyTopResponse = BaseResponse;
using PostTeamTodoNoteMoveRequest = PostTeamNoteMoveRequest;
using PostTeamTodoNoteMoveResponse = ItemNoteResponse<APIResponseTeamTodoNoteInfo>;
using PostTeamTodoNoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<TodoKind>;
using PostTeamTodoNoteCopyToTeamResponse = ItemNoteWithChunksResponse<TodoKind, TeamSide>;
using PostTeamTodoNoteToPrivateRequest = ItemNoteToPrivateRequest<TodoKind>;
using PostTeamTodoNoteToPrivateResponse = ItemNoteWithChunksResponse<TodoKind, UserSide>;
using PostTeamTodoNoteRecoverRequest = ItemNoteRecoverRequest<TodoKind, TeamSide>;
using PostTeamTodoNoteRecoverResponse = ItemNoteRecoverResponse<TodoKind, TeamSide, true>;
using PostTeamTodoNotesOpcsRequest = ItemNotesOpcsRequest<TodoKind>;
using PostTeamTodoNotesOpcsResponse = ItemNotesWithLocalIdResponse<APIResponseTeamTodoNoteInfo>;
using GetTeamTodoChunksRequest = GetTeamNotesRequest;
using GetTeamTodoChunksResponse = ChunksPageResponse<APIResponseTeamTodoItemInfo, true>;
using GetTeamRecentTodoChunksRequest = GetTeamRecentNotesRequest;
using GetTeamRecentTodoChunksResponse = RecentChunksResponse<APIResponseTeamTodoItemExInfo, true>;
using PostTeamTodoChunkCreateRequest = ItemChunkCreateRequest<TodoKind>;
using PostTeamTodoChunkCreateResponse = ChunkResponse<APIResponseTeamTodoItemInfo>;
using PostTeamTodoChunkModifyRequest =
    TeamBody<ChunkIdAndRecordBody<ItemKindRecords<TodoKind>::TeamModify>>;
using PostTeamTodoChunkModifyResponse = ChunkResponse<APIResponseTeamTodoItemInfo>;
using PostTeamTodoChunksDeleteRequest = TeamBody<ChunksDeleteBody>;
using PostTeamTodoChunksDeleteResponse = BaseResponse;
using PostTeamTodoChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<TodoKind, TeamSide>;
using PostTeamTodoChunksMoveToTeamResponse = ChunksResponse<APIResponseTeamTodoItemInfo>;
using PostTeamTodoChunksOpcsRequest = ItemChunksOpcsRequest<TodoKind>;
using PostTeamTodoChunksOpcsResponse = ChunksResponse<APIResponseTeamTodoItemInfoWithLocalId>;

// Personal remind notes and their items.
using APIRequestMoveUserRemindNoteWithLocalId = APIRequestMoveUserNoteWithLocalId;
using GetUserRemindNotesRequest = GetUserNotesRequest;
using GetUserRemindNotesResponse = NotesPageResponse<APIResponseUserRemindNoteInfo, false>;
using GetUserRecentRemindNotesRequest = GetUserRecentNotesRequest;
using GetUserRecentRemindNotesResponse =
    RecentNotesResponse<APIResponseUserRemindNoteExInfo, false>;
using PostUserRemindNoteCreateRequest = ItemNoteCreateRequest<RemindKind, UserSide>;
using PostUserRemindNoteCreateResponse = ItemNoteWithChunksResponse<RemindKind, UserSide>;
using PostUserRemindNoteDeleteRequest = PostUserNoteDeleteRequest;
using PostUserRemindNoteDeleteResponse = BaseResponse;
using PostUserRemindNoteModifyTitleRequest = PostUserNoteModifyTitleRequest;
using PostUserRemindNoteModifyTitleResponse = BaseResponse;
using PostUserRemindNoteModifyVisibilityRequest = PostUserNoteModifyVisibilityRequest;
using PostUserRemindNoteModifyVisibilityResponse = BaseResponse;
using PostUserRemindNoteModifyThemeRequest = PostUserNoteModifyThemeRequest;
using PostUserRemindNoteModifyThemeResponse = BaseResponse;
using PostUserRemindNoteModifyTopRequest = PostUserNoteModifyTopRequest;
using PostUserRemindNoteModifyTopResponse = BaseResponse;
using PostUserRemindNoteModifyPrivacyRequest = PostUserNoteModifyPrivacyRequest;
using PostUserRemindNoteModifyPrivacyResponse = BaseResponse;
using PostUserRemindNoteMoveToUserExRequest = PostUserNoteMoveToUserExRequest;
using PostUserRemindNoteMoveToUserExResponse = PostUserNoteMoveToUserExResponse;
using PostUserRemindNoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<RemindKind>;
using PostUserRemindNoteCopyToTeamResponse = ItemNoteWithChunksResponse<RemindKind, TeamSide>;
using PostUserRemindNoteRecoverRequest = ItemNoteRecoverRequest<RemindKind, UserSide>;
using PostUserRemindNoteRecoverResponse = ItemNoteRecoverResponse<RemindKind, UserSide, false>;
using PostUserRemindNoteFullModifyRequest = ItemNoteFullModifyRequest<RemindKind>;
using PostUserRemindNoteFullModifyResponse =
    ChunksResponse<APIResponseUserRemindItemInfoWithLocalId>;
using PostUserRemindDatasRecursiveCreateRequest = ItemDatasRecursiveCreateRequest<RemindKind>;
using PostUserRemindDatasRecursiveCreateResponse = ItemDatasRecursiveCreateResponse<RemindKind>;
using GetUserRemindChunksRequest = GetUserNotesRequest;
using GetUserRemindChunksResponse = ChunksPageResponse<APIResponseUserRemindItemInfo, false>;
using GetUserRecentRemindChunksRequest = GetUserRecentNotesRequest;
using GetUserRecentRemindChunksResponse =
    RecentChunksResponse<APIResponseUserRemindItemExInfo, false>;
using PostUserRemindChunksCreateRequest = ItemChunksCreateRequest<RemindKind>;
using PostUserRemindChunksCreateResponse = ChunksResponse<APIResponseUserRemindItemForBatch>;
using PostUserRemindChunkModifyRequest =
    WholeChunkBody<ItemKindRecords<RemindKind>::Whole<UserSide>>;
using PostUserRemindChunkModifyResponse = BaseResponse;
using PostUserRemindChunksDeleteRequest = ChunksDeleteBody;
using PostUserRemindChunksDeleteResponse = BaseResponse;
using PostUserRemindChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<RemindKind, UserSide>;
using PostUserRemindChunksMoveToTeamResponse = ChunksResponse<APIResponseTeamRemindItemInfo>;

// Personal time-axis notes and their items.
using APIRequestMoveUserTimeAxisNoteWithLocalId = APIRequestMoveUserNoteWithLocalId;
using GetUserTimeAxisNotesRequest = GetUserNotesRequest;
using GetUserTimeAxisNotesResponse = NotesPageResponse<APIResponseUserTimeAxisNoteInfo, false>;
using GetUserRecentTimeAxisNotesRequest = GetUserRecentNotesRequest;
using GetUserRecentTimeAxisNotesResponse =
    RecentNotesResponse<APIResponseUserTimeAxisNoteExInfo, false>;
using PostUserTimeAxisNoteCreateRequest = ItemNoteCreateRequest<TimeAxisKind, UserSide>;
using PostUserTimeAxisNoteCreateResponse = ItemNoteWithChunksResponse<TimeAxisKind, UserSide>;
using PostUserTimeAxisNoteDeleteRequest = PostUserNoteDeleteRequest;
using PostUserTimeAxisNoteDeleteResponse = BaseResponse;
using PostUserTimeAxisNoteModifyTitleRequest = PostUserNoteModifyTitleRequest;
using PostUserTimeAxisNoteModifyTitleResponse = BaseResponse;
using PostUserTimeAxisNoteModifyVisibilityRequest = PostUserNoteModifyVisibilityRequest;
using PostUserTimeAxisNoteModifyVisibilityResponse = BaseResponse;
using PostUserTimeAxisNoteModifyThemeRequest = PostUserNoteModifyThemeRequest;
using PostUserTimeAxisNoteModifyThemeResponse = BaseResponse;
using PostUserTimeAxisNoteModifyTopRequest = PostUserNoteModifyTopRequest;
using PostUserTimeAxisNoteModifyTopResponse = BaseResponse;
using PostUserTimeAxisNoteModifyPrivacyRequest = PostUserNoteModifyPrivacyRequest;
using PostUserTimeAxisNoteModifyPrivacyResponse = BaseResponse;
using PostUserTimeAxisNoteMoveToUserExRequest = PostUserNoteMoveToUserExRequest;
using PostUserTimeAxisNoteMoveToUserExResponse = PostUserNoteMoveToUserExResponse;
using PostUserTimeAxisNoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<TimeAxisKind>;
using PostUserTimeAxisNoteCopyToTeamResponse = ItemNoteWithChunksResponse<TimeAxisKind, TeamSide>;
using PostUserTimeAxisNoteRecoverRequest = ItemNoteRecoverRequest<TimeAxisKind, UserSide>;
using PostUserTimeAxisNoteRecoverResponse = ItemNoteRecoverResponse<TimeAxisKind, UserSide, false>;
using PostUserTimeAxisNoteFullModifyRequest = ItemNoteFullModifyRequest<TimeAxisKind>;
using PostUserTimeAxisNoteFullModifyResponse =
    ChunksResponse<APIResponseUserTimeAxisItemInfoWithLocalId>;
using PostUserTimeAxisDatasRecursiveCreateRequest = ItemDatasRecursiveCreateRequest<TimeAxisKind>;
using PostUserTimeAxisDatasRecursiveCreateResponse = ItemDatasRecursiveCreateResponse<TimeAxisKind>;
using GetUserTimeAxisChunksRequest = GetUserNotesRequest;
using GetUserTimeAxisChunksResponse = ChunksPageResponse<APIResponseUserTimeAxisItemInfo, false>;
using GetUserRecentTimeAxisChunksRequest = GetUserRecentNotesRequest;
using GetUserRecentTimeAxisChunksResponse =
    RecentChunksResponse<APIResponseUserTimeAxisItemExInfo, false>;
using PostUserTimeAxisChunksCreateRequest = ItemChunksCreateRequest<TimeAxisKind>;
using PostUserTimeAxisChunksCreateResponse = ChunksResponse<APIResponseUserTimeAxisItemForBatch>;
using PostUserTimeAxisChunkModifyRequest =
    WholeChunkBody<ItemKindRecords<TimeAxisKind>::Whole<UserSide>>;
using PostUserTimeAxisChunkModifyResponse = BaseResponse;
using PostUserTimeAxisChunksDeleteRequest = ChunksDeleteBody;
using PostUserTimeAxisChunksDeleteResponse = BaseResponse;
using PostUserTimeAxisChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<TimeAxisKind, UserSide>;
using PostUserTimeAxisChunksMoveToTeamResponse = ChunksResponse<APIResponseTeamTimeAxisItemInfo>;

// Personal to-do notes and their items.
using APIRequestMoveUserTodoNoteWithLocalId = APIRequestMoveUserNoteWithLocalId;
using GetUserTodoNotesRequest = GetUserNotesRequest;
using GetUserTodoNotesResponse = NotesPageResponse<APIResponseUserTodoNoteInfo, false>;
using GetUserRecentTodoNotesRequest = GetUserRecentNotesRequest;
using GetUserRecentTodoNotesResponse = RecentNotesResponse<APIResponseUserTodoNoteExInfo, false>;
using PostUserTodoNoteCreateRequest = ItemNoteCreateRequest<TodoKind, UserSide>;
using PostUserTodoNoteCreateResponse = ItemNoteWithChunksResponse<TodoKind, UserSide>;
using PostUserTodoNoteDeleteRequest = PostUserNoteDeleteRequest;
using PostUserTodoNoteDeleteResponse = BaseResponse;
using PostUserTodoNoteModifyTitleRequest = PostUserNoteModifyTitleRequest;
using PostUserTodoNoteModifyTitleResponse = BaseResponse;
using PostUserTodoNoteModifyVisibilityRequest = PostUserNoteModifyVisibilityRequest;
using PostUserTodoNoteModifyVisibilityResponse = BaseResponse;
using PostUserTodoNoteModifyThemeRequest = PostUserNoteModifyThemeRequest;
using PostUserTodoNoteModifyThemeResponse = BaseResponse;
using PostUserTodoNoteModifyTopRequest = PostUserNoteModifyTopRequest;
using PostUserTodoNoteModifyTopResponse = BaseResponse;
using PostUserTodoNoteModifyPrivacyRequest = PostUserNoteModifyPrivacyRequest;
using PostUserTodoNoteModifyPrivacyResponse = BaseResponse;
using PostUserTodoNoteMoveToUserExRequest = PostUserNoteMoveToUserExRequest;
using PostUserTodoNoteMoveToUserExResponse = PostUserNoteMoveToUserExResponse;
using PostUserTodoNoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<TodoKind>;
using PostUserTodoNoteCopyToTeamResponse = ItemNoteWithChunksResponse<TodoKind, TeamSide>;
using PostUserTodoNoteRecoverRequest = ItemNoteRecoverRequest<TodoKind, UserSide>;
using PostUserTodoNoteRecoverResponse = ItemNoteRecoverResponse<TodoKind, UserSide, false>;
using PostUserTodoNoteFullModifyRequest = ItemNoteFullModifyRequest<TodoKind>;
using PostUserTodoNoteFullModifyResponse = ChunksResponse<APIResponseUserTodoItemInfoWithLocalId>;
using PostUserTodoDatasRecursiveCreateRequest = ItemDatasRecursiveCreateRequest<TodoKind>;
using PostUserTodoDatasRecursiveCreateResponse = ItemDatasRecursiveCreateResponse<TodoKind>;
using GetUserTodoChunksRequest = GetUserNotesRequest;
using GetUserTodoChunksResponse = ChunksPageResponse<APIResponseUserTodoItemInfo, false>;
using GetUserRecentTodoChunksRequest = GetUserRecentNotesRequest;
using GetUserRecentTodoChunksResponse = RecentChunksResponse<APIResponseUserTodoItemExInfo, false>;
using PostUserTodoChunksCreateRequest = ItemChunksCreateRequest<TodoKind>;
using PostUserTodoChunksCreateResponse = ChunksResponse<APIResponseUserTodoItemForBatch>;
using PostUserTodoChunkModifyRequest = WholeChunkBody<ItemKindRecords<TodoKind>::Whole<UserSide>>;
using PostUserTodoChunkModifyResponse = BaseResponse;
using PostUserTodoChunksDeleteRequest = ChunksDeleteBody;
using PostUserTodoChunksDeleteResponse = BaseResponse;
using PostUserTodoChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<TodoKind, UserSide>;
using PostUserTodoChunksMoveToTeamResponse = ChunksResponse<APIResponseTeamTodoItemInfo>;

// The pin and pin-and-order batches of remind and to-do items.
using PostTeamRemindChunksModifyTopRequest = TeamBody<ChunksEntriesBody<ChunkTopEntry>>;
using PostTeamRemindChunksModifyTopResponse = BaseResponse;
using PostTeamRemindChunksModifyTSortRequest = TeamBody<ChunksEntriesBody<ChunkTopSortEntry>>;
using PostTeamRemindChunksModifyTSortResponse = BaseResponse;
using PostUserRemindChunksModifyTopRequest = PersonalBody<ChunksEntriesBody<ChunkTopEntry>>;
using PostUserRemindChunksModifyTopResponse = BaseResponse;
using PostUserRemindChunksModifyTSortRequest = PersonalBody<ChunksEntriesBody<ChunkTopSortEntry>>;
using PostUserRemindChunksModifyTSortResponse = BaseResponse;
using PostTeamTodoChunksModifyTopRequest = TeamBody<ChunksEntriesBody<ChunkTopEntry>>;
using PostTeamTodoChunksModifyTopResponse = BaseResponse;
using PostTeamTodoChunksModifyTSortRequest = TeamBody<ChunksEntriesBody<ChunkTopSortEntry>>;
using PostTeamTodoChunksModifyTSortResponse = BaseResponse;
using PostUserTodoChunksModifyTopRequest = PersonalBody<ChunksEntriesBody<ChunkTopEntry>>;
using PostUserTodoChunksModifyTopResponse = BaseResponse;
using PostUserTodoChunksModifyTSortRequest = PersonalBody<ChunksEntriesBody<ChunkTopSortEntry>>;
using PostUserTodoChunksModifyTSortResponse = BaseResponse;

// Remind items: the personal content-and-reminder change.
using PostUserRemindChunkModifyContentAndRemindRequest =
    ChunkIdAndRecordBody<APIRequestUserRemindItemContentAndRemindInfo>;
using PostUserRemindChunkModifyContentAndRemindResponse = BaseResponse;

// Time-axis items: the reminder and the priority changes.
using PostTeamTimeAxisChunkModifyRemindRequest =
    TeamBody<ChunkIdAndRecordBody<APIRequestTeamTimeAxisItemRemindInfo>>;
using PostTeamTimeAxisChunkModifyRemindResponse = BaseResponse;
using PostTeamTimeAxisChunkModifyPriorityRequest = TeamBody<ChunkPriorityBody>;
using PostTeamTimeAxisChunkModifyPriorityResponse = BaseResponse;
using PostUserTimeAxisChunkModifyRemindRequest =
    ChunkIdAndRecordBody<APIRequestUserTimeAxisItemRemindInfo>;
using PostUserTimeAxisChunkModifyRemindResponse = BaseResponse;
using PostUserTimeAxisChunkModifyPriorityRequest = ChunkPriorityBody;
using PostUserTimeAxisChunkModifyPriorityResponse = BaseResponse;

// To-do items: content, repeat and notification, assignees, priority, done and
// undone, and the order alone.
using TotalTeamTodoChunkResponseBase = ChunkResponse<APIResponseTeamTodoItemInfo>;
using PostTeamTodoChunkModifyContentRequest = TeamBody<ChunkContentBody>;
using PostTeamTodoChunkModifyContentResponse = BaseResponse;
using PostTeamTodoChunkModifyConstantAndNotifyRequest =
    TeamBody<ChunkIdAndRecordBody<APIRequestTeamTodoItemConstantAndNotifyInfo>>;
using PostTeamTodoChunkModifyConstantAndNotifyResponse = TotalTeamTodoChunkResponseBase;
using PostTeamTodoChunkModifyNotifyUsersRequest = TeamChunkNotifyUsersRequest;
using PostTeamTodoChunkModifyNotifyUsersResponse = TotalTeamTodoChunkResponseBase;
using PostTeamTodoChunkModifyPriorityRequest = TeamBody<ChunkPriorityBody>;
using PostTeamTodoChunkModifyPriorityResponse = BaseResponse;
using PostTeamTodoChunkDoRequest = TodoChunkDoRequest<TeamSide>;
using PostTeamTodoChunkDoResponse = TodoChunkDoResponse<TeamSide>;
using PostTeamTodoChunkModifyUnDoneRequest = TodoChunkUnDoneRequest<TeamSide>;
using PostTeamTodoChunkModifyUnDoneResponse = TodoChunkDoResponse<TeamSide>;
using PostTeamTodoChunksModifySortRequest = TeamBody<ChunksEntriesBody<ChunkSortEntry>>;
using PostTeamTodoChunksModifySortResponse = BaseResponse;
using PostUserTodoChunkModifyContentRequest = ChunkContentBody;
using PostUserTodoChunkModifyContentResponse = BaseResponse;
using PostUserTodoChunkModifyConstantAndNotifyRequest =
    ChunkIdAndRecordBody<APIRequestUserTodoItemConstantAndNotifyInfo>;
using PostUserTodoChunkModifyConstantAndNotifyResponse = BaseResponse;
using PostUserTodoChunkModifyPriorityRequest = ChunkPriorityBody;
using PostUserTodoChunkModifyPriorityResponse = BaseResponse;
using PostUserTodoChunkDoRequest = TodoChunkDoRequest<UserSide>;
using PostUserTodoChunkDoResponse = TodoChunkDoResponse<UserSide>;
using PostUserTodoChunkModifyUnDoneRequest = TodoChunkUnDoneRequest<UserSide>;
using PostUserTodoChunkModifyUnDoneResponse = TodoChunkDoResponse<UserSide>;
using PostUserTodoChunksModifySortRequest = ChunksEntriesBody<ChunkSortEntry>;
using PostUserTodoChunksModifySortResponse = BaseResponse;

}  // namespace zettrapad
