// The request and response classes of the remind, time-axis and to-do note
// calls by their names: aliases of the shared shapes (item_call_shapes.h) and of
// the note-level forms every note kind shares (note_call_shapes.h), per side and
// kind ("Remind", "TimeAxis", "Todo").
//
// Thread: any; plain values.
#pragma once

#include "src/module/client/item_call_shapes.h"

namespace zettrapad {

// The to-do team note list reads no "team_id"; the time-axis team recover
// answers none.
#define ZP_TEAM_ITEM_NOTE_CALL_NAMES(Name, Kind, ListReadsTeam, RecoverReadsTeam)                  \
  using GetTeam##Name##NotesRequest = GetTeamNotesRequest;                                         \
  using GetTeam##Name##NotesResponse =                                                             \
      NotesPageResponse<APIResponseTeam##Name##NoteInfo, ListReadsTeam>;                           \
  using GetTeamRecent##Name##NotesRequest = GetTeamRecentNotesRequest;                             \
  using GetTeamRecent##Name##NotesResponse =                                                       \
      RecentNotesResponse<APIResponseTeam##Name##NoteExInfo, true>;                                \
  using PostTeam##Name##NoteCreateRequest = TeamBody<ItemNoteCreateRequest<Kind, TeamSide>>;       \
  using PostTeam##Name##NoteCreateResponse = ItemNoteWithChunksResponse<Kind, TeamSide>;           \
  using PostTeam##Name##NoteDeleteRequest = PostTeamNoteDeleteRequest;                             \
  using PostTeam##Name##NoteDeleteResponse = BaseResponse;                                         \
  using PostTeam##Name##NoteModifyTitleRequest = PostTeamNoteModifyTitleRequest;                   \
  using PostTeam##Name##NoteModifyTitleResponse = BaseResponse;                                    \
  using PostTeam##Name##NoteModifyVisibilityRequest = PostTeamNoteModifyVisibilityRequest;         \
  using PostTeam##Name##NoteModifyVisibilityResponse = BaseResponse;                               \
  using PostTeam##Name##NoteModifyThemeRequest = PostTeamNoteModifyThemeRequest;                   \
  using PostTeam##Name##NoteModifyThemeResponse = BaseResponse;                                    \
  using PostTeam##Name##NoteModifyTopRequest = PostTeamNoteModifyTopRequest;                       \
  using PostTeam##Name##NoteModifyTopResponse = BaseResponse;                                      \
  using PostTeam##Name##NoteMoveRequest = PostTeamNoteMoveRequest;                                 \
  using PostTeam##Name##NoteMoveResponse = ItemNoteResponse<APIResponseTeam##Name##NoteInfo>;      \
  using PostTeam##Name##NoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<Kind>;                   \
  using PostTeam##Name##NoteCopyToTeamResponse = ItemNoteWithChunksResponse<Kind, TeamSide>;       \
  using PostTeam##Name##NoteToPrivateRequest = ItemNoteToPrivateRequest<Kind>;                     \
  using PostTeam##Name##NoteToPrivateResponse = ItemNoteWithChunksResponse<Kind, UserSide>;        \
  using PostTeam##Name##NoteRecoverRequest = ItemNoteRecoverRequest<Kind, TeamSide>;               \
  using PostTeam##Name##NoteRecoverResponse =                                                      \
      ItemNoteRecoverResponse<Kind, TeamSide, RecoverReadsTeam>;                                   \
  using PostTeam##Name##NotesOpcsRequest = ItemNotesOpcsRequest<Kind>;                             \
  using PostTeam##Name##NotesOpcsResponse =                                                        \
      ItemNotesWithLocalIdResponse<APIResponseTeam##Name##NoteInfo>;                               \
  using GetTeam##Name##ChunksRequest = GetTeamNotesRequest;                                        \
  using GetTeam##Name##ChunksResponse = ChunksPageResponse<APIResponseTeam##Name##ItemInfo, true>; \
  using GetTeamRecent##Name##ChunksRequest = GetTeamRecentNotesRequest;                            \
  using GetTeamRecent##Name##ChunksResponse =                                                      \
      RecentChunksResponse<APIResponseTeam##Name##ItemExInfo, true>;                               \
  using PostTeam##Name##ChunkCreateRequest = ItemChunkCreateRequest<Kind>;                         \
  using PostTeam##Name##ChunkCreateResponse = ChunkResponse<APIResponseTeam##Name##ItemInfo>;      \
  using PostTeam##Name##ChunkModifyRequest =                                                       \
      TeamBody<ChunkIdAndRecordBody<ItemKindRecords<Kind>::TeamModify>>;                           \
  using PostTeam##Name##ChunkModifyResponse = ChunkResponse<APIResponseTeam##Name##ItemInfo>;      \
  using PostTeam##Name##ChunksDeleteRequest = TeamBody<ChunksDeleteBody>;                          \
  using PostTeam##Name##ChunksDeleteResponse = BaseResponse;                                       \
  using PostTeam##Name##ChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<Kind, TeamSide>;     \
  using PostTeam##Name##ChunksMoveToTeamResponse =                                                 \
      ChunksResponse<APIResponseTeam##Name##ItemInfo>;                                             \
  using PostTeam##Name##ChunksOpcsRequest = ItemChunksOpcsRequest<Kind>;                           \
  using PostTeam##Name##ChunksOpcsResponse =                                                       \
      ChunksResponse<APIResponseTeam##Name##ItemInfoWithLocalId>

#define ZP_USER_ITEM_NOTE_CALL_NAMES(Name, Kind)                                                  \
  using APIRequestMoveUser##Name##NoteWithLocalId = APIRequestMoveUserNoteWithLocalId;            \
  using GetUser##Name##NotesRequest = GetUserNotesRequest;                                        \
  using GetUser##Name##NotesResponse = NotesPageResponse<APIResponseUser##Name##NoteInfo, false>; \
  using GetUserRecent##Name##NotesRequest = GetUserRecentNotesRequest;                            \
  using GetUserRecent##Name##NotesResponse =                                                      \
      RecentNotesResponse<APIResponseUser##Name##NoteExInfo, false>;                              \
  using PostUser##Name##NoteCreateRequest = ItemNoteCreateRequest<Kind, UserSide>;                \
  using PostUser##Name##NoteCreateResponse = ItemNoteWithChunksResponse<Kind, UserSide>;          \
  using PostUser##Name##NoteDeleteRequest = PostUserNoteDeleteRequest;                            \
  using PostUser##Name##NoteDeleteResponse = BaseResponse;                                        \
  using PostUser##Name##NoteModifyTitleRequest = PostUserNoteModifyTitleRequest;                  \
  using PostUser##Name##NoteModifyTitleResponse = BaseResponse;                                   \
  using PostUser##Name##NoteModifyVisibilityRequest = PostUserNoteModifyVisibilityRequest;        \
  using PostUser##Name##NoteModifyVisibilityResponse = BaseResponse;                              \
  using PostUser##Name##NoteModifyThemeRequest = PostUserNoteModifyThemeRequest;                  \
  using PostUser##Name##NoteModifyThemeResponse = BaseResponse;                                   \
  using PostUser##Name##NoteModifyTopRequest = PostUserNoteModifyTopRequest;                      \
  using PostUser##Name##NoteModifyTopResponse = BaseResponse;                                     \
  using PostUser##Name##NoteModifyPrivacyRequest = PostUserNoteModifyPrivacyRequest;              \
  using PostUser##Name##NoteModifyPrivacyResponse = BaseResponse;                                 \
  using PostUser##Name##NoteMoveToUserExRequest = PostUserNoteMoveToUserExRequest;                \
  using PostUser##Name##NoteMoveToUserExResponse = PostUserNoteMoveToUserExResponse;              \
  using PostUser##Name##NoteCopyToTeamRequest = ItemNoteCopyToTeamRequest<Kind>;                  \
  using PostUser##Name##NoteCopyToTeamResponse = ItemNoteWithChunksResponse<Kind, TeamSide>;      \
  using PostUser##Name##NoteRecoverRequest = ItemNoteRecoverRequest<Kind, UserSide>;              \
  using PostUser##Name##NoteRecoverResponse = ItemNoteRecoverResponse<Kind, UserSide, false>;     \
  using PostUser##Name##NoteFullModifyRequest = ItemNoteFullModifyRequest<Kind>;                  \
  using PostUser##Name##NoteFullModifyResponse =                                                  \
      ChunksResponse<APIResponseUser##Name##ItemInfoWithLocalId>;                                 \
  using PostUser##Name##DatasRecursiveCreateRequest = ItemDatasRecursiveCreateRequest<Kind>;      \
  using PostUser##Name##DatasRecursiveCreateResponse = ItemDatasRecursiveCreateResponse<Kind>;    \
  using GetUser##Name##ChunksRequest = GetUserNotesRequest;                                       \
  using GetUser##Name##ChunksResponse =                                                           \
      ChunksPageResponse<APIResponseUser##Name##ItemInfo, false>;                                 \
  using GetUserRecent##Name##ChunksRequest = GetUserRecentNotesRequest;                           \
  using GetUserRecent##Name##ChunksResponse =                                                     \
      RecentChunksResponse<APIResponseUser##Name##ItemExInfo, false>;                             \
  using PostUser##Name##ChunksCreateRequest = ItemChunksCreateRequest<Kind>;                      \
  using PostUser##Name##ChunksCreateResponse =                                                    \
      ChunksResponse<APIResponseUser##Name##ItemForBatch>;                                        \
  using PostUser##Name##ChunkModifyRequest =                                                      \
      WholeChunkBody<ItemKindRecords<Kind>::Whole<UserSide>>;                                     \
  using PostUser##Name##ChunkModifyResponse = BaseResponse;                                       \
  using PostUser##Name##ChunksDeleteRequest = ChunksDeleteBody;                                   \
  using PostUser##Name##ChunksDeleteResponse = BaseResponse;                                      \
  using PostUser##Name##ChunksMoveToTeamRequest = ItemChunksMoveToTeamRequest<Kind, UserSide>;    \
  using PostUser##Name##ChunksMoveToTeamResponse = ChunksResponse<APIResponseTeam##Name##ItemInfo>

// The pin and pin-and-order batches of remind and to-do items.
#define ZP_ITEM_PIN_CALL_NAMES(Side, Name, Body)                                                 \
  using Post##Side##Name##ChunksModifyTopRequest = Body<ChunksEntriesBody<ChunkTopEntry>>;       \
  using Post##Side##Name##ChunksModifyTopResponse = BaseResponse;                                \
  using Post##Side##Name##ChunksModifyTSortRequest = Body<ChunksEntriesBody<ChunkTopSortEntry>>; \
  using Post##Side##Name##ChunksModifyTSortResponse = BaseResponse

template <class Personal>
using PersonalBody = Personal;

ZP_TEAM_ITEM_NOTE_CALL_NAMES(Remind, RemindKind, true, true);
ZP_TEAM_ITEM_NOTE_CALL_NAMES(TimeAxis, TimeAxisKind, true, false);
ZP_TEAM_ITEM_NOTE_CALL_NAMES(Todo, TodoKind, false, true);
ZP_USER_ITEM_NOTE_CALL_NAMES(Remind, RemindKind);
ZP_USER_ITEM_NOTE_CALL_NAMES(TimeAxis, TimeAxisKind);
ZP_USER_ITEM_NOTE_CALL_NAMES(Todo, TodoKind);
ZP_ITEM_PIN_CALL_NAMES(Team, Remind, TeamBody);
ZP_ITEM_PIN_CALL_NAMES(User, Remind, PersonalBody);
ZP_ITEM_PIN_CALL_NAMES(Team, Todo, TeamBody);
ZP_ITEM_PIN_CALL_NAMES(User, Todo, PersonalBody);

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

#undef ZP_TEAM_ITEM_NOTE_CALL_NAMES
#undef ZP_USER_ITEM_NOTE_CALL_NAMES
#undef ZP_ITEM_PIN_CALL_NAMES

}  // namespace zettrapad
