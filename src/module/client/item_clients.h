// The six clients of remind, time-axis and to-do notes, team and personal: each
// one list of its calls (stem, path member, request, response, image steps)
// expanded over the call template (api_call_task.h).
//
// Image steps, as data of the lists: the calls that send item content upload its
// images first (a failure answers "UploadImageFailed" and sends nothing); the
// item lists download the images of the items they read (deleted ones skipped),
// logging a failure with the item's note id. A team note created with items and
// every move of items to a team upload too, so that team members never get items
// whose images are not in storage.
//
// Thread: call methods on any thread; tasks and callbacks on the Service thread.
#pragma once

#include "src/module/client/api_call_task.h"
#include "src/module/client/item_calls.h"
#include "src/module/client/note_image_steps.h"

namespace zettrapad {

// Where the item contents of a request (or answer) are.
struct TheChunk {
  template <class R, class F>
  static bool All(const R& record, F&& visit) {
    return visit(record.chunk);
  }
};
template <class List, class F>
bool EachIn(const List& list, F& visit) {
  for (const auto& item : list) {
    if (!visit(item)) return false;
  }
  return true;
}
#define ZP_EACH_ITEM_OF(Name, member)             \
  struct Name {                                   \
    template <class R, class F>                   \
    static bool All(const R& record, F&& visit) { \
      return EachIn(record.member, visit);        \
    }                                             \
  }
ZP_EACH_ITEM_OF(EachChunk, chunks);
ZP_EACH_ITEM_OF(EachToChunk, to_chunks);
ZP_EACH_ITEM_OF(EachDoneChunk, done_chunks);
#undef ZP_EACH_ITEM_OF

// The new items, then the changed ones even when a new one failed; each list
// stops at its own first failure.
struct NewThenChangedChunks {
  template <class R, class F>
  static bool All(const R& record, F&& visit) {
    const bool added = EachIn(record.new_chunks, visit);
    const bool changed = EachIn(record.update_chunks, visit);
    return added && changed;
  }
};

using UploadTheChunk = UploadImagesFirst<TheChunk>;
using UploadEachChunk = UploadImagesFirst<EachChunk>;
using UploadToChunks = UploadImagesFirst<EachToChunk>;
using UploadDoneChunks = UploadImagesFirst<EachDoneChunk>;
using UploadTheContent = UploadImagesFirst<TheRequest>;
using UploadNewThenChangedChunks = UploadImagesFirst<NewThenChangedChunks>;

struct TeamRemindItemImages {
  static constexpr const char16_t* kDownloadFailed = u"下载图片失败，团队提醒事项，ID：{0}";
};
struct TeamTimeAxisItemImages {
  static constexpr const char16_t* kDownloadFailed = u"下载图片失败，团队时间轴事项，ID：{0}";
};
struct TeamTodoItemImages {
  static constexpr const char16_t* kDownloadFailed = u"下载图片失败，团队待办事项，ID：{0}";
};
struct UserRemindItemImages {
  static constexpr const char16_t* kDownloadFailed = u"下载图片失败，个人提醒事项，ID：{0}";
};
struct UserTimeAxisItemImages {
  static constexpr const char16_t* kDownloadFailed = u"下载图片失败，个人时间轴事项，ID：{0}";
};
struct UserTodoItemImages {
  static constexpr const char16_t* kDownloadFailed = u"下载图片失败，个人待办事项，ID：{0}";
};
using DownloadTeamRemindChunks = DownloadImagesAfter<TeamRemindItemImages, EachChunk>;
using DownloadTeamTimeAxisChunks = DownloadImagesAfter<TeamTimeAxisItemImages, EachChunk>;
using DownloadTeamTodoChunks = DownloadImagesAfter<TeamTodoItemImages, EachChunk>;
using DownloadUserRemindChunks = DownloadImagesAfter<UserRemindItemImages, EachChunk>;
using DownloadUserTimeAxisChunks = DownloadImagesAfter<UserTimeAxisItemImages, EachChunk>;
using DownloadUserTodoChunks = DownloadImagesAfter<UserTodoItemImages, EachChunk>;

// The calls every kind has on a side; Path is the kind's word in the path table.
#define ZP_TEAM_ITEM_COMMON_CALLS(X, Name, Path)                                                   \
  X(GetTeam##Name##Notes, PathTeam##Path##Notes, GetTeam##Name##NotesRequest,                      \
    GetTeam##Name##NotesResponse, NoCallSteps)                                                     \
  X(GetTeamRecent##Name##Notes, PathTeamRecent##Path##Notes, GetTeamRecent##Name##NotesRequest,    \
    GetTeamRecent##Name##NotesResponse, NoCallSteps)                                               \
  X(PostTeam##Name##NoteCreate, PathTeam##Path##NoteCreate, PostTeam##Name##NoteCreateRequest,     \
    PostTeam##Name##NoteCreateResponse, UploadEachChunk)                                           \
  X(PostTeam##Name##NoteDelete, PathTeam##Path##NoteDelete, PostTeam##Name##NoteDeleteRequest,     \
    PostTeam##Name##NoteDeleteResponse, NoCallSteps)                                               \
  X(PostTeam##Name##NoteModifyTitle, PathTeam##Path##NoteModifyTitle,                              \
    PostTeam##Name##NoteModifyTitleRequest, PostTeam##Name##NoteModifyTitleResponse, NoCallSteps)  \
  X(PostTeam##Name##NoteModifyVisibility, PathTeam##Path##NoteModifyVisibility,                    \
    PostTeam##Name##NoteModifyVisibilityRequest, PostTeam##Name##NoteModifyVisibilityResponse,     \
    NoCallSteps)                                                                                   \
  X(PostTeam##Name##NoteModifyTheme, PathTeam##Path##NoteModifyTheme,                              \
    PostTeam##Name##NoteModifyThemeRequest, PostTeam##Name##NoteModifyThemeResponse, NoCallSteps)  \
  X(PostTeam##Name##NoteModifyTop, PathTeam##Path##NoteModifyTop,                                  \
    PostTeam##Name##NoteModifyTopRequest, PostTeam##Name##NoteModifyTopResponse, NoCallSteps)      \
  X(PostTeam##Name##NoteMove, PathTeam##Path##NoteMove, PostTeam##Name##NoteMoveRequest,           \
    PostTeam##Name##NoteMoveResponse, NoCallSteps)                                                 \
  X(PostTeam##Name##NoteCopyToTeam, PathTeam##Path##NoteCopyToTeam,                                \
    PostTeam##Name##NoteCopyToTeamRequest, PostTeam##Name##NoteCopyToTeamResponse,                 \
    UploadEachChunk)                                                                               \
  X(PostTeam##Name##NoteToPrivate, PathTeam##Path##NoteToPrivate,                                  \
    PostTeam##Name##NoteToPrivateRequest, PostTeam##Name##NoteToPrivateResponse, NoCallSteps)      \
  X(PostTeam##Name##NoteRecover, PathTeam##Path##NoteRecover, PostTeam##Name##NoteRecoverRequest,  \
    PostTeam##Name##NoteRecoverResponse, UploadEachChunk)                                          \
  X(PostTeam##Name##NotesOpcs, PathTeam##Path##NotesOps, PostTeam##Name##NotesOpcsRequest,         \
    PostTeam##Name##NotesOpcsResponse, NoCallSteps)                                                \
  X(GetTeam##Name##Chunks, PathTeam##Path##Chunks, GetTeam##Name##ChunksRequest,                   \
    GetTeam##Name##ChunksResponse, DownloadTeam##Name##Chunks)                                     \
  X(GetTeamRecent##Name##Chunks, PathTeamRecent##Path##Chunks, GetTeamRecent##Name##ChunksRequest, \
    GetTeamRecent##Name##ChunksResponse, DownloadTeam##Name##Chunks)                               \
  X(PostTeam##Name##ChunkCreate, PathTeam##Path##ChunkCreate, PostTeam##Name##ChunkCreateRequest,  \
    PostTeam##Name##ChunkCreateResponse, UploadTheChunk)                                           \
  X(PostTeam##Name##ChunkModify, PathTeam##Path##ChunkModify, PostTeam##Name##ChunkModifyRequest,  \
    PostTeam##Name##ChunkModifyResponse, UploadTheChunk)                                           \
  X(PostTeam##Name##ChunksDelete, PathTeam##Path##ChunksDelete,                                    \
    PostTeam##Name##ChunksDeleteRequest, PostTeam##Name##ChunksDeleteResponse, NoCallSteps)        \
  X(PostTeam##Name##ChunksMoveToTeam, PathTeam##Path##ChunksMoveToTeam,                            \
    PostTeam##Name##ChunksMoveToTeamRequest, PostTeam##Name##ChunksMoveToTeamResponse,             \
    UploadToChunks)                                                                                \
  X(PostTeam##Name##ChunksOpcs, PathTeam##Path##ChunksOps, PostTeam##Name##ChunksOpcsRequest,      \
    PostTeam##Name##ChunksOpcsResponse, UploadEachChunk)

#define ZP_USER_ITEM_COMMON_CALLS(X, Name, Path)                                                   \
  X(GetUser##Name##Notes, PathUser##Path##Notes, GetUser##Name##NotesRequest,                      \
    GetUser##Name##NotesResponse, NoCallSteps)                                                     \
  X(GetUserRecent##Name##Notes, PathUserRecent##Path##Notes, GetUserRecent##Name##NotesRequest,    \
    GetUserRecent##Name##NotesResponse, NoCallSteps)                                               \
  X(PostUser##Name##NoteCreate, PathUser##Path##NoteCreate, PostUser##Name##NoteCreateRequest,     \
    PostUser##Name##NoteCreateResponse, UploadEachChunk)                                           \
  X(PostUser##Name##NoteDelete, PathUser##Path##NoteDelete, PostUser##Name##NoteDeleteRequest,     \
    PostUser##Name##NoteDeleteResponse, NoCallSteps)                                               \
  X(PostUser##Name##NoteModifyTitle, PathUser##Path##NoteModifyTitle,                              \
    PostUser##Name##NoteModifyTitleRequest, PostUser##Name##NoteModifyTitleResponse, NoCallSteps)  \
  X(PostUser##Name##NoteModifyVisibility, PathUser##Path##NoteModifyVisibility,                    \
    PostUser##Name##NoteModifyVisibilityRequest, PostUser##Name##NoteModifyVisibilityResponse,     \
    NoCallSteps)                                                                                   \
  X(PostUser##Name##NoteModifyTheme, PathUser##Path##NoteModifyTheme,                              \
    PostUser##Name##NoteModifyThemeRequest, PostUser##Name##NoteModifyThemeResponse, NoCallSteps)  \
  X(PostUser##Name##NoteModifyTop, PathUser##Path##NoteModifyTop,                                  \
    PostUser##Name##NoteModifyTopRequest, PostUser##Name##NoteModifyTopResponse, NoCallSteps)      \
  X(PostUser##Name##NoteModifyPrivacy, PathUser##Path##NoteModifyPrivacy,                          \
    PostUser##Name##NoteModifyPrivacyRequest, PostUser##Name##NoteModifyPrivacyResponse,           \
    NoCallSteps)                                                                                   \
  X(PostUser##Name##NoteMoveToUserEx, PathUserWindows##Path##NotesMove,                            \
    PostUser##Name##NoteMoveToUserExRequest, PostUser##Name##NoteMoveToUserExResponse,             \
    NoCallSteps)                                                                                   \
  X(PostUser##Name##NoteCopyToTeam, PathUser##Path##NoteCopyToTeam,                                \
    PostUser##Name##NoteCopyToTeamRequest, PostUser##Name##NoteCopyToTeamResponse,                 \
    UploadEachChunk)                                                                               \
  X(PostUser##Name##NoteRecover, PathUser##Path##NoteRecover, PostUser##Name##NoteRecoverRequest,  \
    PostUser##Name##NoteRecoverResponse, UploadEachChunk)                                          \
  X(PostUser##Name##NoteFullModify, PathUser##Path##NoteFullModify,                                \
    PostUser##Name##NoteFullModifyRequest, PostUser##Name##NoteFullModifyResponse,                 \
    UploadNewThenChangedChunks)                                                                    \
  X(PostUser##Name##DatasRecursiveCreate, PathUserWindows##Path##NotesCreate,                      \
    PostUser##Name##DatasRecursiveCreateRequest, PostUser##Name##DatasRecursiveCreateResponse,     \
    UploadEachChunk)                                                                               \
  X(GetUser##Name##Chunks, PathUser##Path##Chunks, GetUser##Name##ChunksRequest,                   \
    GetUser##Name##ChunksResponse, DownloadUser##Name##Chunks)                                     \
  X(GetUserRecent##Name##Chunks, PathUserRecent##Path##Chunks, GetUserRecent##Name##ChunksRequest, \
    GetUserRecent##Name##ChunksResponse, DownloadUser##Name##Chunks)                               \
  X(PostUser##Name##ChunksCreate, PathUser##Path##ChunksCreate,                                    \
    PostUser##Name##ChunksCreateRequest, PostUser##Name##ChunksCreateResponse, UploadEachChunk)    \
  X(PostUser##Name##ChunkModify, PathUser##Path##ChunkModify, PostUser##Name##ChunkModifyRequest,  \
    PostUser##Name##ChunkModifyResponse, UploadTheChunk)                                           \
  X(PostUser##Name##ChunksDelete, PathUser##Path##ChunksDelete,                                    \
    PostUser##Name##ChunksDeleteRequest, PostUser##Name##ChunksDeleteResponse, NoCallSteps)        \
  X(PostUser##Name##ChunksMoveToTeam, PathUser##Path##ChunksMoveToTeam,                            \
    PostUser##Name##ChunksMoveToTeamRequest, PostUser##Name##ChunksMoveToTeamResponse,             \
    UploadToChunks)

#define ZP_ITEM_PIN_CALLS(X, Side, Name, Word)                                               \
  X(Post##Side##Name##ChunksModifyTop, Path##Side##Word##ChunksModifyTop,                    \
    Post##Side##Name##ChunksModifyTopRequest, Post##Side##Name##ChunksModifyTopResponse,     \
    NoCallSteps)                                                                             \
  X(Post##Side##Name##ChunksModifyTSort, Path##Side##Word##ChunksModifyTsort,                \
    Post##Side##Name##ChunksModifyTSortRequest, Post##Side##Name##ChunksModifyTSortResponse, \
    NoCallSteps)

// The to-do calls beyond the common ones, the same on both sides but for the
// team's assignee change.
#define ZP_TODO_ITEM_CALLS(X, Side)                                                             \
  X(Post##Side##TodoChunkModifyContent, Path##Side##TodoChunkModifyContent,                     \
    Post##Side##TodoChunkModifyContentRequest, Post##Side##TodoChunkModifyContentResponse,      \
    UploadTheContent)                                                                           \
  X(Post##Side##TodoChunkModifyConstantAndNotify, Path##Side##TodoChunkModifyConstantAndNotify, \
    Post##Side##TodoChunkModifyConstantAndNotifyRequest,                                        \
    Post##Side##TodoChunkModifyConstantAndNotifyResponse, NoCallSteps)                          \
  X(Post##Side##TodoChunkModifyPriority, Path##Side##TodoChunkModifyPriority,                   \
    Post##Side##TodoChunkModifyPriorityRequest, Post##Side##TodoChunkModifyPriorityResponse,    \
    NoCallSteps)                                                                                \
  X(Post##Side##TodoChunkDo, Path##Side##TodoChunkDo, Post##Side##TodoChunkDoRequest,           \
    Post##Side##TodoChunkDoResponse, UploadDoneChunks)                                          \
  X(Post##Side##TodoChunkModifyUnDone, Path##Side##TodoChunkModifyUndone,                       \
    Post##Side##TodoChunkModifyUnDoneRequest, Post##Side##TodoChunkModifyUnDoneResponse,        \
    NoCallSteps)                                                                                \
  X(Post##Side##TodoChunksModifySort, Path##Side##TodoChunksModifySort,                         \
    Post##Side##TodoChunksModifySortRequest, Post##Side##TodoChunksModifySortResponse,          \
    NoCallSteps)                                                                                \
  ZP_ITEM_PIN_CALLS(X, Side, Todo, Todo)

#define ZP_TIME_AXIS_ITEM_CALLS(X, Side)                                                         \
  X(Post##Side##TimeAxisChunkModifyRemind, Path##Side##TimelineChunkModifyRemind,                \
    Post##Side##TimeAxisChunkModifyRemindRequest, Post##Side##TimeAxisChunkModifyRemindResponse, \
    NoCallSteps)                                                                                 \
  X(Post##Side##TimeAxisChunkModifyPriority, Path##Side##TimelineChunkModifyPriority,            \
    Post##Side##TimeAxisChunkModifyPriorityRequest,                                              \
    Post##Side##TimeAxisChunkModifyPriorityResponse, NoCallSteps)

#define ZP_TEAM_REMIND_NOTE_CALLS(X)           \
  ZP_TEAM_ITEM_COMMON_CALLS(X, Remind, Remind) \
  ZP_ITEM_PIN_CALLS(X, Team, Remind, Remind)

#define ZP_USER_REMIND_NOTE_CALLS(X)                                      \
  ZP_USER_ITEM_COMMON_CALLS(X, Remind, Remind)                            \
  ZP_ITEM_PIN_CALLS(X, User, Remind, Remind)                              \
  X(PostUserRemindChunkModifyContentAndRemind, PathUserRemindChunkModify, \
    PostUserRemindChunkModifyContentAndRemindRequest,                     \
    PostUserRemindChunkModifyContentAndRemindResponse, UploadTheChunk)

#define ZP_TEAM_TIME_AXIS_NOTE_CALLS(X)            \
  ZP_TEAM_ITEM_COMMON_CALLS(X, TimeAxis, Timeline) \
  ZP_TIME_AXIS_ITEM_CALLS(X, Team)

#define ZP_USER_TIME_AXIS_NOTE_CALLS(X)            \
  ZP_USER_ITEM_COMMON_CALLS(X, TimeAxis, Timeline) \
  ZP_TIME_AXIS_ITEM_CALLS(X, User)

#define ZP_TEAM_TODO_NOTE_CALLS(X)                                                         \
  ZP_TEAM_ITEM_COMMON_CALLS(X, Todo, Todo)                                                 \
  ZP_TODO_ITEM_CALLS(X, Team)                                                              \
  X(PostTeamTodoChunkModifyNotifyUsers, PathTeamTodoChunkModifyNotifyUsers,                \
    PostTeamTodoChunkModifyNotifyUsersRequest, PostTeamTodoChunkModifyNotifyUsersResponse, \
    NoCallSteps)

#define ZP_USER_TODO_NOTE_CALLS(X)         \
  ZP_USER_ITEM_COMMON_CALLS(X, Todo, Todo) \
  ZP_TODO_ITEM_CALLS(X, User)

#define ZP_ITEM_NOTE_CLIENT(Client, Calls) \
  class Client {                           \
   public:                                 \
    static Client& GetInstance();          \
    virtual ~Client() = default;           \
    Calls(ZP_DECLARE_API_CALL)             \
  }

ZP_ITEM_NOTE_CLIENT(ApiClientForTeamRemindNote, ZP_TEAM_REMIND_NOTE_CALLS);
ZP_ITEM_NOTE_CLIENT(ApiClientForUserRemindNote, ZP_USER_REMIND_NOTE_CALLS);
ZP_ITEM_NOTE_CLIENT(ApiClientForTeamTimeAxisNote, ZP_TEAM_TIME_AXIS_NOTE_CALLS);
ZP_ITEM_NOTE_CLIENT(ApiClientForUserTimeAxisNote, ZP_USER_TIME_AXIS_NOTE_CALLS);
ZP_ITEM_NOTE_CLIENT(ApiClientForTeamTodoNote, ZP_TEAM_TODO_NOTE_CALLS);
ZP_ITEM_NOTE_CLIENT(ApiClientForUserTodoNote, ZP_USER_TODO_NOTE_CALLS);

#undef ZP_ITEM_NOTE_CLIENT

ZP_TEAM_REMIND_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_REMIND_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_TEAM_TIME_AXIS_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_TIME_AXIS_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_TEAM_TODO_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_TODO_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)

}  // namespace zettrapad
