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

// Each client's calls, one line per call, written out so that grep finds every
// call's name; the paths' words differ from the clients' (Timeline for TimeAxis).
#define ZP_TEAM_REMIND_NOTE_CALLS(X)                                                               \
  X(GetTeamRemindNotes, PathTeamRemindNotes, GetTeamRemindNotesRequest,                            \
    GetTeamRemindNotesResponse, NoCallSteps)                                                       \
  X(GetTeamRecentRemindNotes, PathTeamRecentRemindNotes, GetTeamRecentRemindNotesRequest,          \
    GetTeamRecentRemindNotesResponse, NoCallSteps)                                                 \
  X(PostTeamRemindNoteCreate, PathTeamRemindNoteCreate, PostTeamRemindNoteCreateRequest,           \
    PostTeamRemindNoteCreateResponse, UploadEachChunk)                                             \
  X(PostTeamRemindNoteDelete, PathTeamRemindNoteDelete, PostTeamRemindNoteDeleteRequest,           \
    PostTeamRemindNoteDeleteResponse, NoCallSteps)                                                 \
  X(PostTeamRemindNoteModifyTitle, PathTeamRemindNoteModifyTitle,                                  \
    PostTeamRemindNoteModifyTitleRequest, PostTeamRemindNoteModifyTitleResponse, NoCallSteps)      \
  X(PostTeamRemindNoteModifyVisibility, PathTeamRemindNoteModifyVisibility,                        \
    PostTeamRemindNoteModifyVisibilityRequest, PostTeamRemindNoteModifyVisibilityResponse,         \
    NoCallSteps)                                                                                   \
  X(PostTeamRemindNoteModifyTheme, PathTeamRemindNoteModifyTheme,                                  \
    PostTeamRemindNoteModifyThemeRequest, PostTeamRemindNoteModifyThemeResponse, NoCallSteps)      \
  X(PostTeamRemindNoteModifyTop, PathTeamRemindNoteModifyTop, PostTeamRemindNoteModifyTopRequest,  \
    PostTeamRemindNoteModifyTopResponse, NoCallSteps)                                              \
  X(PostTeamRemindNoteMove, PathTeamRemindNoteMove, PostTeamRemindNoteMoveRequest,                 \
    PostTeamRemindNoteMoveResponse, NoCallSteps)                                                   \
  X(PostTeamRemindNoteCopyToTeam, PathTeamRemindNoteCopyToTeam,                                    \
    PostTeamRemindNoteCopyToTeamRequest, PostTeamRemindNoteCopyToTeamResponse, UploadEachChunk)    \
  X(PostTeamRemindNoteToPrivate, PathTeamRemindNoteToPrivate, PostTeamRemindNoteToPrivateRequest,  \
    PostTeamRemindNoteToPrivateResponse, NoCallSteps)                                              \
  X(PostTeamRemindNoteRecover, PathTeamRemindNoteRecover, PostTeamRemindNoteRecoverRequest,        \
    PostTeamRemindNoteRecoverResponse, UploadEachChunk)                                            \
  X(PostTeamRemindNotesOpcs, PathTeamRemindNotesOps, PostTeamRemindNotesOpcsRequest,               \
    PostTeamRemindNotesOpcsResponse, NoCallSteps)                                                  \
  X(GetTeamRemindChunks, PathTeamRemindChunks, GetTeamRemindChunksRequest,                         \
    GetTeamRemindChunksResponse, DownloadTeamRemindChunks)                                         \
  X(GetTeamRecentRemindChunks, PathTeamRecentRemindChunks, GetTeamRecentRemindChunksRequest,       \
    GetTeamRecentRemindChunksResponse, DownloadTeamRemindChunks)                                   \
  X(PostTeamRemindChunkCreate, PathTeamRemindChunkCreate, PostTeamRemindChunkCreateRequest,        \
    PostTeamRemindChunkCreateResponse, UploadTheChunk)                                             \
  X(PostTeamRemindChunkModify, PathTeamRemindChunkModify, PostTeamRemindChunkModifyRequest,        \
    PostTeamRemindChunkModifyResponse, UploadTheChunk)                                             \
  X(PostTeamRemindChunksDelete, PathTeamRemindChunksDelete, PostTeamRemindChunksDeleteRequest,     \
    PostTeamRemindChunksDeleteResponse, NoCallSteps)                                               \
  X(PostTeamRemindChunksMoveToTeam, PathTeamRemindChunksMoveToTeam,                                \
    PostTeamRemindChunksMoveToTeamRequest, PostTeamRemindChunksMoveToTeamResponse, UploadToChunks) \
  X(PostTeamRemindChunksOpcs, PathTeamRemindChunksOps, PostTeamRemindChunksOpcsRequest,            \
    PostTeamRemindChunksOpcsResponse, UploadEachChunk)                                             \
  X(PostTeamRemindChunksModifyTop, PathTeamRemindChunksModifyTop,                                  \
    PostTeamRemindChunksModifyTopRequest, PostTeamRemindChunksModifyTopResponse, NoCallSteps)      \
  X(PostTeamRemindChunksModifyTSort, PathTeamRemindChunksModifyTsort,                              \
    PostTeamRemindChunksModifyTSortRequest, PostTeamRemindChunksModifyTSortResponse, NoCallSteps)

#define ZP_USER_REMIND_NOTE_CALLS(X)                                                               \
  X(GetUserRemindNotes, PathUserRemindNotes, GetUserRemindNotesRequest,                            \
    GetUserRemindNotesResponse, NoCallSteps)                                                       \
  X(GetUserRecentRemindNotes, PathUserRecentRemindNotes, GetUserRecentRemindNotesRequest,          \
    GetUserRecentRemindNotesResponse, NoCallSteps)                                                 \
  X(PostUserRemindNoteCreate, PathUserRemindNoteCreate, PostUserRemindNoteCreateRequest,           \
    PostUserRemindNoteCreateResponse, UploadEachChunk)                                             \
  X(PostUserRemindNoteDelete, PathUserRemindNoteDelete, PostUserRemindNoteDeleteRequest,           \
    PostUserRemindNoteDeleteResponse, NoCallSteps)                                                 \
  X(PostUserRemindNoteModifyTitle, PathUserRemindNoteModifyTitle,                                  \
    PostUserRemindNoteModifyTitleRequest, PostUserRemindNoteModifyTitleResponse, NoCallSteps)      \
  X(PostUserRemindNoteModifyVisibility, PathUserRemindNoteModifyVisibility,                        \
    PostUserRemindNoteModifyVisibilityRequest, PostUserRemindNoteModifyVisibilityResponse,         \
    NoCallSteps)                                                                                   \
  X(PostUserRemindNoteModifyTheme, PathUserRemindNoteModifyTheme,                                  \
    PostUserRemindNoteModifyThemeRequest, PostUserRemindNoteModifyThemeResponse, NoCallSteps)      \
  X(PostUserRemindNoteModifyTop, PathUserRemindNoteModifyTop, PostUserRemindNoteModifyTopRequest,  \
    PostUserRemindNoteModifyTopResponse, NoCallSteps)                                              \
  X(PostUserRemindNoteModifyPrivacy, PathUserRemindNoteModifyPrivacy,                              \
    PostUserRemindNoteModifyPrivacyRequest, PostUserRemindNoteModifyPrivacyResponse, NoCallSteps)  \
  X(PostUserRemindNoteMoveToUserEx, PathUserWindowsRemindNotesMove,                                \
    PostUserRemindNoteMoveToUserExRequest, PostUserRemindNoteMoveToUserExResponse, NoCallSteps)    \
  X(PostUserRemindNoteCopyToTeam, PathUserRemindNoteCopyToTeam,                                    \
    PostUserRemindNoteCopyToTeamRequest, PostUserRemindNoteCopyToTeamResponse, UploadEachChunk)    \
  X(PostUserRemindNoteRecover, PathUserRemindNoteRecover, PostUserRemindNoteRecoverRequest,        \
    PostUserRemindNoteRecoverResponse, UploadEachChunk)                                            \
  X(PostUserRemindNoteFullModify, PathUserRemindNoteFullModify,                                    \
    PostUserRemindNoteFullModifyRequest, PostUserRemindNoteFullModifyResponse,                     \
    UploadNewThenChangedChunks)                                                                    \
  X(PostUserRemindDatasRecursiveCreate, PathUserWindowsRemindNotesCreate,                          \
    PostUserRemindDatasRecursiveCreateRequest, PostUserRemindDatasRecursiveCreateResponse,         \
    UploadEachChunk)                                                                               \
  X(GetUserRemindChunks, PathUserRemindChunks, GetUserRemindChunksRequest,                         \
    GetUserRemindChunksResponse, DownloadUserRemindChunks)                                         \
  X(GetUserRecentRemindChunks, PathUserRecentRemindChunks, GetUserRecentRemindChunksRequest,       \
    GetUserRecentRemindChunksResponse, DownloadUserRemindChunks)                                   \
  X(PostUserRemindChunksCreate, PathUserRemindChunksCreate, PostUserRemindChunksCreateRequest,     \
    PostUserRemindChunksCreateResponse, UploadEachChunk)                                           \
  X(PostUserRemindChunkModify, PathUserRemindChunkModify, PostUserRemindChunkModifyRequest,        \
    PostUserRemindChunkModifyResponse, UploadTheChunk)                                             \
  X(PostUserRemindChunksDelete, PathUserRemindChunksDelete, PostUserRemindChunksDeleteRequest,     \
    PostUserRemindChunksDeleteResponse, NoCallSteps)                                               \
  X(PostUserRemindChunksMoveToTeam, PathUserRemindChunksMoveToTeam,                                \
    PostUserRemindChunksMoveToTeamRequest, PostUserRemindChunksMoveToTeamResponse, UploadToChunks) \
  X(PostUserRemindChunksModifyTop, PathUserRemindChunksModifyTop,                                  \
    PostUserRemindChunksModifyTopRequest, PostUserRemindChunksModifyTopResponse, NoCallSteps)      \
  X(PostUserRemindChunksModifyTSort, PathUserRemindChunksModifyTsort,                              \
    PostUserRemindChunksModifyTSortRequest, PostUserRemindChunksModifyTSortResponse, NoCallSteps)  \
  X(PostUserRemindChunkModifyContentAndRemind, PathUserRemindChunkModify,                          \
    PostUserRemindChunkModifyContentAndRemindRequest,                                              \
    PostUserRemindChunkModifyContentAndRemindResponse, UploadTheChunk)

#define ZP_TEAM_TIME_AXIS_NOTE_CALLS(X)                                                            \
  X(GetTeamTimeAxisNotes, PathTeamTimelineNotes, GetTeamTimeAxisNotesRequest,                      \
    GetTeamTimeAxisNotesResponse, NoCallSteps)                                                     \
  X(GetTeamRecentTimeAxisNotes, PathTeamRecentTimelineNotes, GetTeamRecentTimeAxisNotesRequest,    \
    GetTeamRecentTimeAxisNotesResponse, NoCallSteps)                                               \
  X(PostTeamTimeAxisNoteCreate, PathTeamTimelineNoteCreate, PostTeamTimeAxisNoteCreateRequest,     \
    PostTeamTimeAxisNoteCreateResponse, UploadEachChunk)                                           \
  X(PostTeamTimeAxisNoteDelete, PathTeamTimelineNoteDelete, PostTeamTimeAxisNoteDeleteRequest,     \
    PostTeamTimeAxisNoteDeleteResponse, NoCallSteps)                                               \
  X(PostTeamTimeAxisNoteModifyTitle, PathTeamTimelineNoteModifyTitle,                              \
    PostTeamTimeAxisNoteModifyTitleRequest, PostTeamTimeAxisNoteModifyTitleResponse, NoCallSteps)  \
  X(PostTeamTimeAxisNoteModifyVisibility, PathTeamTimelineNoteModifyVisibility,                    \
    PostTeamTimeAxisNoteModifyVisibilityRequest, PostTeamTimeAxisNoteModifyVisibilityResponse,     \
    NoCallSteps)                                                                                   \
  X(PostTeamTimeAxisNoteModifyTheme, PathTeamTimelineNoteModifyTheme,                              \
    PostTeamTimeAxisNoteModifyThemeRequest, PostTeamTimeAxisNoteModifyThemeResponse, NoCallSteps)  \
  X(PostTeamTimeAxisNoteModifyTop, PathTeamTimelineNoteModifyTop,                                  \
    PostTeamTimeAxisNoteModifyTopRequest, PostTeamTimeAxisNoteModifyTopResponse, NoCallSteps)      \
  X(PostTeamTimeAxisNoteMove, PathTeamTimelineNoteMove, PostTeamTimeAxisNoteMoveRequest,           \
    PostTeamTimeAxisNoteMoveResponse, NoCallSteps)                                                 \
  X(PostTeamTimeAxisNoteCopyToTeam, PathTeamTimelineNoteCopyToTeam,                                \
    PostTeamTimeAxisNoteCopyToTeamRequest, PostTeamTimeAxisNoteCopyToTeamResponse,                 \
    UploadEachChunk)                                                                               \
  X(PostTeamTimeAxisNoteToPrivate, PathTeamTimelineNoteToPrivate,                                  \
    PostTeamTimeAxisNoteToPrivateRequest, PostTeamTimeAxisNoteToPrivateResponse, NoCallSteps)      \
  X(PostTeamTimeAxisNoteRecover, PathTeamTimelineNoteRecover, PostTeamTimeAxisNoteRecoverRequest,  \
    PostTeamTimeAxisNoteRecoverResponse, UploadEachChunk)                                          \
  X(PostTeamTimeAxisNotesOpcs, PathTeamTimelineNotesOps, PostTeamTimeAxisNotesOpcsRequest,         \
    PostTeamTimeAxisNotesOpcsResponse, NoCallSteps)                                                \
  X(GetTeamTimeAxisChunks, PathTeamTimelineChunks, GetTeamTimeAxisChunksRequest,                   \
    GetTeamTimeAxisChunksResponse, DownloadTeamTimeAxisChunks)                                     \
  X(GetTeamRecentTimeAxisChunks, PathTeamRecentTimelineChunks, GetTeamRecentTimeAxisChunksRequest, \
    GetTeamRecentTimeAxisChunksResponse, DownloadTeamTimeAxisChunks)                               \
  X(PostTeamTimeAxisChunkCreate, PathTeamTimelineChunkCreate, PostTeamTimeAxisChunkCreateRequest,  \
    PostTeamTimeAxisChunkCreateResponse, UploadTheChunk)                                           \
  X(PostTeamTimeAxisChunkModify, PathTeamTimelineChunkModify, PostTeamTimeAxisChunkModifyRequest,  \
    PostTeamTimeAxisChunkModifyResponse, UploadTheChunk)                                           \
  X(PostTeamTimeAxisChunksDelete, PathTeamTimelineChunksDelete,                                    \
    PostTeamTimeAxisChunksDeleteRequest, PostTeamTimeAxisChunksDeleteResponse, NoCallSteps)        \
  X(PostTeamTimeAxisChunksMoveToTeam, PathTeamTimelineChunksMoveToTeam,                            \
    PostTeamTimeAxisChunksMoveToTeamRequest, PostTeamTimeAxisChunksMoveToTeamResponse,             \
    UploadToChunks)                                                                                \
  X(PostTeamTimeAxisChunksOpcs, PathTeamTimelineChunksOps, PostTeamTimeAxisChunksOpcsRequest,      \
    PostTeamTimeAxisChunksOpcsResponse, UploadEachChunk)                                           \
  X(PostTeamTimeAxisChunkModifyRemind, PathTeamTimelineChunkModifyRemind,                          \
    PostTeamTimeAxisChunkModifyRemindRequest, PostTeamTimeAxisChunkModifyRemindResponse,           \
    NoCallSteps)                                                                                   \
  X(PostTeamTimeAxisChunkModifyPriority, PathTeamTimelineChunkModifyPriority,                      \
    PostTeamTimeAxisChunkModifyPriorityRequest, PostTeamTimeAxisChunkModifyPriorityResponse,       \
    NoCallSteps)

#define ZP_USER_TIME_AXIS_NOTE_CALLS(X)                                                            \
  X(GetUserTimeAxisNotes, PathUserTimelineNotes, GetUserTimeAxisNotesRequest,                      \
    GetUserTimeAxisNotesResponse, NoCallSteps)                                                     \
  X(GetUserRecentTimeAxisNotes, PathUserRecentTimelineNotes, GetUserRecentTimeAxisNotesRequest,    \
    GetUserRecentTimeAxisNotesResponse, NoCallSteps)                                               \
  X(PostUserTimeAxisNoteCreate, PathUserTimelineNoteCreate, PostUserTimeAxisNoteCreateRequest,     \
    PostUserTimeAxisNoteCreateResponse, UploadEachChunk)                                           \
  X(PostUserTimeAxisNoteDelete, PathUserTimelineNoteDelete, PostUserTimeAxisNoteDeleteRequest,     \
    PostUserTimeAxisNoteDeleteResponse, NoCallSteps)                                               \
  X(PostUserTimeAxisNoteModifyTitle, PathUserTimelineNoteModifyTitle,                              \
    PostUserTimeAxisNoteModifyTitleRequest, PostUserTimeAxisNoteModifyTitleResponse, NoCallSteps)  \
  X(PostUserTimeAxisNoteModifyVisibility, PathUserTimelineNoteModifyVisibility,                    \
    PostUserTimeAxisNoteModifyVisibilityRequest, PostUserTimeAxisNoteModifyVisibilityResponse,     \
    NoCallSteps)                                                                                   \
  X(PostUserTimeAxisNoteModifyTheme, PathUserTimelineNoteModifyTheme,                              \
    PostUserTimeAxisNoteModifyThemeRequest, PostUserTimeAxisNoteModifyThemeResponse, NoCallSteps)  \
  X(PostUserTimeAxisNoteModifyTop, PathUserTimelineNoteModifyTop,                                  \
    PostUserTimeAxisNoteModifyTopRequest, PostUserTimeAxisNoteModifyTopResponse, NoCallSteps)      \
  X(PostUserTimeAxisNoteModifyPrivacy, PathUserTimelineNoteModifyPrivacy,                          \
    PostUserTimeAxisNoteModifyPrivacyRequest, PostUserTimeAxisNoteModifyPrivacyResponse,           \
    NoCallSteps)                                                                                   \
  X(PostUserTimeAxisNoteMoveToUserEx, PathUserWindowsTimelineNotesMove,                            \
    PostUserTimeAxisNoteMoveToUserExRequest, PostUserTimeAxisNoteMoveToUserExResponse,             \
    NoCallSteps)                                                                                   \
  X(PostUserTimeAxisNoteCopyToTeam, PathUserTimelineNoteCopyToTeam,                                \
    PostUserTimeAxisNoteCopyToTeamRequest, PostUserTimeAxisNoteCopyToTeamResponse,                 \
    UploadEachChunk)                                                                               \
  X(PostUserTimeAxisNoteRecover, PathUserTimelineNoteRecover, PostUserTimeAxisNoteRecoverRequest,  \
    PostUserTimeAxisNoteRecoverResponse, UploadEachChunk)                                          \
  X(PostUserTimeAxisNoteFullModify, PathUserTimelineNoteFullModify,                                \
    PostUserTimeAxisNoteFullModifyRequest, PostUserTimeAxisNoteFullModifyResponse,                 \
    UploadNewThenChangedChunks)                                                                    \
  X(PostUserTimeAxisDatasRecursiveCreate, PathUserWindowsTimelineNotesCreate,                      \
    PostUserTimeAxisDatasRecursiveCreateRequest, PostUserTimeAxisDatasRecursiveCreateResponse,     \
    UploadEachChunk)                                                                               \
  X(GetUserTimeAxisChunks, PathUserTimelineChunks, GetUserTimeAxisChunksRequest,                   \
    GetUserTimeAxisChunksResponse, DownloadUserTimeAxisChunks)                                     \
  X(GetUserRecentTimeAxisChunks, PathUserRecentTimelineChunks, GetUserRecentTimeAxisChunksRequest, \
    GetUserRecentTimeAxisChunksResponse, DownloadUserTimeAxisChunks)                               \
  X(PostUserTimeAxisChunksCreate, PathUserTimelineChunksCreate,                                    \
    PostUserTimeAxisChunksCreateRequest, PostUserTimeAxisChunksCreateResponse, UploadEachChunk)    \
  X(PostUserTimeAxisChunkModify, PathUserTimelineChunkModify, PostUserTimeAxisChunkModifyRequest,  \
    PostUserTimeAxisChunkModifyResponse, UploadTheChunk)                                           \
  X(PostUserTimeAxisChunksDelete, PathUserTimelineChunksDelete,                                    \
    PostUserTimeAxisChunksDeleteRequest, PostUserTimeAxisChunksDeleteResponse, NoCallSteps)        \
  X(PostUserTimeAxisChunksMoveToTeam, PathUserTimelineChunksMoveToTeam,                            \
    PostUserTimeAxisChunksMoveToTeamRequest, PostUserTimeAxisChunksMoveToTeamResponse,             \
    UploadToChunks)                                                                                \
  X(PostUserTimeAxisChunkModifyRemind, PathUserTimelineChunkModifyRemind,                          \
    PostUserTimeAxisChunkModifyRemindRequest, PostUserTimeAxisChunkModifyRemindResponse,           \
    NoCallSteps)                                                                                   \
  X(PostUserTimeAxisChunkModifyPriority, PathUserTimelineChunkModifyPriority,                      \
    PostUserTimeAxisChunkModifyPriorityRequest, PostUserTimeAxisChunkModifyPriorityResponse,       \
    NoCallSteps)

#define ZP_TEAM_TODO_NOTE_CALLS(X)                                                                \
  X(GetTeamTodoNotes, PathTeamTodoNotes, GetTeamTodoNotesRequest, GetTeamTodoNotesResponse,       \
    NoCallSteps)                                                                                  \
  X(GetTeamRecentTodoNotes, PathTeamRecentTodoNotes, GetTeamRecentTodoNotesRequest,               \
    GetTeamRecentTodoNotesResponse, NoCallSteps)                                                  \
  X(PostTeamTodoNoteCreate, PathTeamTodoNoteCreate, PostTeamTodoNoteCreateRequest,                \
    PostTeamTodoNoteCreateResponse, UploadEachChunk)                                              \
  X(PostTeamTodoNoteDelete, PathTeamTodoNoteDelete, PostTeamTodoNoteDeleteRequest,                \
    PostTeamTodoNoteDeleteResponse, NoCallSteps)                                                  \
  X(PostTeamTodoNoteModifyTitle, PathTeamTodoNoteModifyTitle, PostTeamTodoNoteModifyTitleRequest, \
    PostTeamTodoNoteModifyTitleResponse, NoCallSteps)                                             \
  X(PostTeamTodoNoteModifyVisibility, PathTeamTodoNoteModifyVisibility,                           \
    PostTeamTodoNoteModifyVisibilityRequest, PostTeamTodoNoteModifyVisibilityResponse,            \
    NoCallSteps)                                                                                  \
  X(PostTeamTodoNoteModifyTheme, PathTeamTodoNoteModifyTheme, PostTeamTodoNoteModifyThemeRequest, \
    PostTeamTodoNoteModifyThemeResponse, NoCallSteps)                                             \
  X(PostTeamTodoNoteModifyTop, PathTeamTodoNoteModifyTop, PostTeamTodoNoteModifyTopRequest,       \
    PostTeamTodoNoteModifyTopResponse, NoCallSteps)                                               \
  X(PostTeamTodoNoteMove, PathTeamTodoNoteMove, PostTeamTodoNoteMoveRequest,                      \
    PostTeamTodoNoteMoveResponse, NoCallSteps)                                                    \
  X(PostTeamTodoNoteCopyToTeam, PathTeamTodoNoteCopyToTeam, PostTeamTodoNoteCopyToTeamRequest,    \
    PostTeamTodoNoteCopyToTeamResponse, UploadEachChunk)                                          \
  X(PostTeamTodoNoteToPrivate, PathTeamTodoNoteToPrivate, PostTeamTodoNoteToPrivateRequest,       \
    PostTeamTodoNoteToPrivateResponse, NoCallSteps)                                               \
  X(PostTeamTodoNoteRecover, PathTeamTodoNoteRecover, PostTeamTodoNoteRecoverRequest,             \
    PostTeamTodoNoteRecoverResponse, UploadEachChunk)                                             \
  X(PostTeamTodoNotesOpcs, PathTeamTodoNotesOps, PostTeamTodoNotesOpcsRequest,                    \
    PostTeamTodoNotesOpcsResponse, NoCallSteps)                                                   \
  X(GetTeamTodoChunks, PathTeamTodoChunks, GetTeamTodoChunksRequest, GetTeamTodoChunksResponse,   \
    DownloadTeamTodoChunks)                                                                       \
  X(GetTeamRecentTodoChunks, PathTeamRecentTodoChunks, GetTeamRecentTodoChunksRequest,            \
    GetTeamRecentTodoChunksResponse, DownloadTeamTodoChunks)                                      \
  X(PostTeamTodoChunkCreate, PathTeamTodoChunkCreate, PostTeamTodoChunkCreateRequest,             \
    PostTeamTodoChunkCreateResponse, UploadTheChunk)                                              \
  X(PostTeamTodoChunkModify, PathTeamTodoChunkModify, PostTeamTodoChunkModifyRequest,             \
    PostTeamTodoChunkModifyResponse, UploadTheChunk)                                              \
  X(PostTeamTodoChunksDelete, PathTeamTodoChunksDelete, PostTeamTodoChunksDeleteRequest,          \
    PostTeamTodoChunksDeleteResponse, NoCallSteps)                                                \
  X(PostTeamTodoChunksMoveToTeam, PathTeamTodoChunksMoveToTeam,                                   \
    PostTeamTodoChunksMoveToTeamRequest, PostTeamTodoChunksMoveToTeamResponse, UploadToChunks)    \
  X(PostTeamTodoChunksOpcs, PathTeamTodoChunksOps, PostTeamTodoChunksOpcsRequest,                 \
    PostTeamTodoChunksOpcsResponse, UploadEachChunk)                                              \
  X(PostTeamTodoChunkModifyContent, PathTeamTodoChunkModifyContent,                               \
    PostTeamTodoChunkModifyContentRequest, PostTeamTodoChunkModifyContentResponse,                \
    UploadTheContent)                                                                             \
  X(PostTeamTodoChunkModifyConstantAndNotify, PathTeamTodoChunkModifyConstantAndNotify,           \
    PostTeamTodoChunkModifyConstantAndNotifyRequest,                                              \
    PostTeamTodoChunkModifyConstantAndNotifyResponse, NoCallSteps)                                \
  X(PostTeamTodoChunkModifyPriority, PathTeamTodoChunkModifyPriority,                             \
    PostTeamTodoChunkModifyPriorityRequest, PostTeamTodoChunkModifyPriorityResponse, NoCallSteps) \
  X(PostTeamTodoChunkDo, PathTeamTodoChunkDo, PostTeamTodoChunkDoRequest,                         \
    PostTeamTodoChunkDoResponse, UploadDoneChunks)                                                \
  X(PostTeamTodoChunkModifyUnDone, PathTeamTodoChunkModifyUndone,                                 \
    PostTeamTodoChunkModifyUnDoneRequest, PostTeamTodoChunkModifyUnDoneResponse, NoCallSteps)     \
  X(PostTeamTodoChunksModifySort, PathTeamTodoChunksModifySort,                                   \
    PostTeamTodoChunksModifySortRequest, PostTeamTodoChunksModifySortResponse, NoCallSteps)       \
  X(PostTeamTodoChunksModifyTop, PathTeamTodoChunksModifyTop, PostTeamTodoChunksModifyTopRequest, \
    PostTeamTodoChunksModifyTopResponse, NoCallSteps)                                             \
  X(PostTeamTodoChunksModifyTSort, PathTeamTodoChunksModifyTsort,                                 \
    PostTeamTodoChunksModifyTSortRequest, PostTeamTodoChunksModifyTSortResponse, NoCallSteps)     \
  X(PostTeamTodoChunkModifyNotifyUsers, PathTeamTodoChunkModifyNotifyUsers,                       \
    PostTeamTodoChunkModifyNotifyUsersRequest, PostTeamTodoChunkModifyNotifyUsersResponse,        \
    NoCallSteps)

#define ZP_USER_TODO_NOTE_CALLS(X)                                                                \
  X(GetUserTodoNotes, PathUserTodoNotes, GetUserTodoNotesRequest, GetUserTodoNotesResponse,       \
    NoCallSteps)                                                                                  \
  X(GetUserRecentTodoNotes, PathUserRecentTodoNotes, GetUserRecentTodoNotesRequest,               \
    GetUserRecentTodoNotesResponse, NoCallSteps)                                                  \
  X(PostUserTodoNoteCreate, PathUserTodoNoteCreate, PostUserTodoNoteCreateRequest,                \
    PostUserTodoNoteCreateResponse, UploadEachChunk)                                              \
  X(PostUserTodoNoteDelete, PathUserTodoNoteDelete, PostUserTodoNoteDeleteRequest,                \
    PostUserTodoNoteDeleteResponse, NoCallSteps)                                                  \
  X(PostUserTodoNoteModifyTitle, PathUserTodoNoteModifyTitle, PostUserTodoNoteModifyTitleRequest, \
    PostUserTodoNoteModifyTitleResponse, NoCallSteps)                                             \
  X(PostUserTodoNoteModifyVisibility, PathUserTodoNoteModifyVisibility,                           \
    PostUserTodoNoteModifyVisibilityRequest, PostUserTodoNoteModifyVisibilityResponse,            \
    NoCallSteps)                                                                                  \
  X(PostUserTodoNoteModifyTheme, PathUserTodoNoteModifyTheme, PostUserTodoNoteModifyThemeRequest, \
    PostUserTodoNoteModifyThemeResponse, NoCallSteps)                                             \
  X(PostUserTodoNoteModifyTop, PathUserTodoNoteModifyTop, PostUserTodoNoteModifyTopRequest,       \
    PostUserTodoNoteModifyTopResponse, NoCallSteps)                                               \
  X(PostUserTodoNoteModifyPrivacy, PathUserTodoNoteModifyPrivacy,                                 \
    PostUserTodoNoteModifyPrivacyRequest, PostUserTodoNoteModifyPrivacyResponse, NoCallSteps)     \
  X(PostUserTodoNoteMoveToUserEx, PathUserWindowsTodoNotesMove,                                   \
    PostUserTodoNoteMoveToUserExRequest, PostUserTodoNoteMoveToUserExResponse, NoCallSteps)       \
  X(PostUserTodoNoteCopyToTeam, PathUserTodoNoteCopyToTeam, PostUserTodoNoteCopyToTeamRequest,    \
    PostUserTodoNoteCopyToTeamResponse, UploadEachChunk)                                          \
  X(PostUserTodoNoteRecover, PathUserTodoNoteRecover, PostUserTodoNoteRecoverRequest,             \
    PostUserTodoNoteRecoverResponse, UploadEachChunk)                                             \
  X(PostUserTodoNoteFullModify, PathUserTodoNoteFullModify, PostUserTodoNoteFullModifyRequest,    \
    PostUserTodoNoteFullModifyResponse, UploadNewThenChangedChunks)                               \
  X(PostUserTodoDatasRecursiveCreate, PathUserWindowsTodoNotesCreate,                             \
    PostUserTodoDatasRecursiveCreateRequest, PostUserTodoDatasRecursiveCreateResponse,            \
    UploadEachChunk)                                                                              \
  X(GetUserTodoChunks, PathUserTodoChunks, GetUserTodoChunksRequest, GetUserTodoChunksResponse,   \
    DownloadUserTodoChunks)                                                                       \
  X(GetUserRecentTodoChunks, PathUserRecentTodoChunks, GetUserRecentTodoChunksRequest,            \
    GetUserRecentTodoChunksResponse, DownloadUserTodoChunks)                                      \
  X(PostUserTodoChunksCreate, PathUserTodoChunksCreate, PostUserTodoChunksCreateRequest,          \
    PostUserTodoChunksCreateResponse, UploadEachChunk)                                            \
  X(PostUserTodoChunkModify, PathUserTodoChunkModify, PostUserTodoChunkModifyRequest,             \
    PostUserTodoChunkModifyResponse, UploadTheChunk)                                              \
  X(PostUserTodoChunksDelete, PathUserTodoChunksDelete, PostUserTodoChunksDeleteRequest,          \
    PostUserTodoChunksDeleteResponse, NoCallSteps)                                                \
  X(PostUserTodoChunksMoveToTeam, PathUserTodoChunksMoveToTeam,                                   \
    PostUserTodoChunksMoveToTeamRequest, PostUserTodoChunksMoveToTeamResponse, UploadToChunks)    \
  X(PostUserTodoChunkModifyContent, PathUserTodoChunkModifyContent,                               \
    PostUserTodoChunkModifyContentRequest, PostUserTodoChunkModifyContentResponse,                \
    UploadTheContent)                                                                             \
  X(PostUserTodoChunkModifyConstantAndNotify, PathUserTodoChunkModifyConstantAndNotify,           \
    PostUserTodoChunkModifyConstantAndNotifyRequest,                                              \
    PostUserTodoChunkModifyConstantAndNotifyResponse, NoCallSteps)                                \
  X(PostUserTodoChunkModifyPriority, PathUserTodoChunkModifyPriority,                             \
    PostUserTodoChunkModifyPriorityRequest, PostUserTodoChunkModifyPriorityResponse, NoCallSteps) \
  X(PostUserTodoChunkDo, PathUserTodoChunkDo, PostUserTodoChunkDoRequest,                         \
    PostUserTodoChunkDoResponse, UploadDoneChunks)                                                \
  X(PostUserTodoChunkModifyUnDone, PathUserTodoChunkModifyUndone,                                 \
    PostUserTodoChunkModifyUnDoneRequest, PostUserTodoChunkModifyUnDoneResponse, NoCallSteps)     \
  X(PostUserTodoChunksModifySort, PathUserTodoChunksModifySort,                                   \
    PostUserTodoChunksModifySortRequest, PostUserTodoChunksModifySortResponse, NoCallSteps)       \
  X(PostUserTodoChunksModifyTop, PathUserTodoChunksModifyTop, PostUserTodoChunksModifyTopRequest, \
    PostUserTodoChunksModifyTopResponse, NoCallSteps)                                             \
  X(PostUserTodoChunksModifyTSort, PathUserTodoChunksModifyTsort,                                 \
    PostUserTodoChunksModifyTSortRequest, PostUserTodoChunksModifyTSortResponse, NoCallSteps)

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
