// `ApiClientForTeamCommonNote` and `ApiClientForUserCommonNote`: the calls on
// normal notes, one line of a list per call over the call template, with the
// image steps as data (images uploaded before the calls that send content,
// downloaded after the lists).
//
// Thread: call methods on any thread; tasks, image transfers and callbacks on
// the Service thread.
#pragma once

#include <string_view>

#include "src/module/client/api_call_task.h"
#include "src/module/client/common_note_records.h"
#include "src/module/client/note_image_steps.h"

namespace zettrapad {

struct TeamCommonNoteImages {
  static constexpr std::u16string_view kDownloadFailed = u"下载图片失败，团队普通便签，ID：{0}";
};
struct UserCommonNoteImages {
  static constexpr std::u16string_view kDownloadFailed = u"下载图片失败，个人普通便签，ID：{0}";
};

#define ZP_TEAM_COMMON_NOTE_CALLS(X)                                                              \
  X(GetTeamCommonNotes, PathTeamCommonNotes, GetTeamCommonNotesRequest,                           \
    GetTeamCommonNotesResponse, DownloadImagesAfter<TeamCommonNoteImages>)                        \
  X(GetTeamRecentCommonNotes, PathTeamRecentCommonNotes, GetTeamRecentCommonNotesRequest,         \
    GetTeamRecentCommonNotesResponse, DownloadImagesAfter<TeamCommonNoteImages>)                  \
  X(PostTeamCommonNoteCreate, PathTeamCommonNoteCreate, PostTeamCommonNoteCreateRequest,          \
    PostTeamCommonNoteCreateResponse, UploadImagesFirst<TheNote>)                                 \
  X(PostTeamCommonNoteDelete, PathTeamCommonNoteDelete, PostTeamCommonNoteDeleteRequest,          \
    PostTeamCommonNoteDeleteResponse, NoCallSteps)                                                \
  X(PostTeamCommonNoteModifyTitle, PathTeamCommonNoteModifyTitle,                                 \
    PostTeamCommonNoteModifyTitleRequest, PostTeamCommonNoteModifyTitleResponse, NoCallSteps)     \
  X(PostTeamCommonNoteModifyVisibility, PathTeamCommonNoteModifyVisibility,                       \
    PostTeamCommonNoteModifyVisibilityRequest, PostTeamCommonNoteModifyVisibilityResponse,        \
    NoCallSteps)                                                                                  \
  X(PostTeamCommonNoteModifyTheme, PathTeamCommonNoteModifyTheme,                                 \
    PostTeamCommonNoteModifyThemeRequest, PostTeamCommonNoteModifyThemeResponse, NoCallSteps)     \
  X(PostTeamCommonNoteModifyTop, PathTeamCommonNoteModifyTop, PostTeamCommonNoteModifyTopRequest, \
    PostTeamCommonNoteModifyTopResponse, NoCallSteps)                                             \
  X(PostTeamCommonNoteModifyContent, PathTeamCommonNoteModifyContent,                             \
    PostTeamCommonNoteModifyContentRequest, PostTeamCommonNoteModifyContentResponse,              \
    UploadImagesFirst<TheRequest>)                                                                \
  X(PostTeamCommonNoteMove, PathTeamCommonNoteMove, PostTeamCommonNoteMoveRequest,                \
    PostTeamCommonNoteMoveResponse, NoCallSteps)                                                  \
  X(PostTeamCommonNoteCopyToTeam, PathTeamCommonNoteCopyToTeam,                                   \
    PostTeamCommonNoteCopyToTeamRequest, PostTeamCommonNoteCopyToTeamResponse,                    \
    UploadImagesFirst<TheNote>)                                                                   \
  X(PostTeamCommonNoteToPrivate, PathTeamCommonNoteToPrivate, PostTeamCommonNoteToPrivateRequest, \
    PostTeamCommonNoteToPrivateResponse, NoCallSteps)                                             \
  X(PostTeamCommonNotesOpcs, PathTeamCommonNotesOps, PostTeamCommonNotesOpcsRequest,              \
    PostTeamCommonNotesOpcsResponse, UploadImagesFirst<EachNote>)

#define ZP_USER_COMMON_NOTE_CALLS(X)                                                              \
  X(GetUserCommonNotes, PathUserCommonNotes, GetUserCommonNotesRequest,                           \
    GetUserCommonNotesResponse, DownloadImagesAfter<UserCommonNoteImages>)                        \
  X(GetUserRecentCommonNotes, PathUserRecentCommonNotes, GetUserRecentCommonNotesRequest,         \
    GetUserRecentCommonNotesResponse, DownloadImagesAfter<UserCommonNoteImages>)                  \
  X(PostUserCommonNoteCreate, PathUserCommonNoteCreate, PostUserCommonNoteCreateRequest,          \
    PostUserCommonNoteCreateResponse, UploadImagesFirst<TheNote>)                                 \
  X(PostUserCommonNoteDelete, PathUserCommonNoteDelete, PostUserCommonNoteDeleteRequest,          \
    PostUserCommonNoteDeleteResponse, NoCallSteps)                                                \
  X(PostUserCommonNoteModifyContent, PathUserCommonNoteModifyContent,                             \
    PostUserCommonNoteModifyContentRequest, PostUserCommonNoteModifyContentResponse,              \
    UploadImagesFirst<TheRequest>)                                                                \
  X(PostUserCommonNoteModifyTitle, PathUserCommonNoteModifyTitle,                                 \
    PostUserCommonNoteModifyTitleRequest, PostUserCommonNoteModifyTitleResponse, NoCallSteps)     \
  X(PostUserCommonNoteModifyVisibility, PathUserCommonNoteModifyVisibility,                       \
    PostUserCommonNoteModifyVisibilityRequest, PostUserCommonNoteModifyVisibilityResponse,        \
    NoCallSteps)                                                                                  \
  X(PostUserCommonNoteModifyTheme, PathUserCommonNoteModifyTheme,                                 \
    PostUserCommonNoteModifyThemeRequest, PostUserCommonNoteModifyThemeResponse, NoCallSteps)     \
  X(PostUserCommonNoteModifyTop, PathUserCommonNoteModifyTop, PostUserCommonNoteModifyTopRequest, \
    PostUserCommonNoteModifyTopResponse, NoCallSteps)                                             \
  X(PostUserCommonNoteModifyPrivacy, PathUserCommonNoteModifyPrivacy,                             \
    PostUserCommonNoteModifyPrivacyRequest, PostUserCommonNoteModifyPrivacyResponse, NoCallSteps) \
  X(PostUserCommonNoteCopyToTeam, PathUserCommonNoteCopyToTeam,                                   \
    PostUserCommonNoteCopyToTeamRequest, PostUserCommonNoteCopyToTeamResponse,                    \
    UploadImagesFirst<TheNote>)                                                                   \
  X(PostUserCommonNoteFullModify, PathUserCommonNoteModify, PostUserCommonNoteFullModifyRequest,  \
    PostUserCommonNoteFullModifyResponse, UploadImagesFirst<TheNote>)                             \
  X(PostUserCommonDatasRecursiveCreate, PathUserWindowsCommonNotesCreate,                         \
    PostUserCommonDatasRecursiveCreateRequest, PostUserCommonDatasRecursiveCreateResponse,        \
    UploadImagesFirst<EachNote>)                                                                  \
  X(PostUserCommonNoteMoveToUserEx, PathUserWindowsCommonNotesMove,                               \
    PostUserCommonNoteMoveToUserExRequest, PostUserCommonNoteMoveToUserExResponse, NoCallSteps)

class ApiClientForTeamCommonNote {
 public:
  static ApiClientForTeamCommonNote& GetInstance();
  virtual ~ApiClientForTeamCommonNote() = default;

  ZP_TEAM_COMMON_NOTE_CALLS(ZP_DECLARE_API_CALL)
};

class ApiClientForUserCommonNote {
 public:
  static ApiClientForUserCommonNote& GetInstance();
  virtual ~ApiClientForUserCommonNote() = default;

  ZP_USER_COMMON_NOTE_CALLS(ZP_DECLARE_API_CALL)
};

ZP_TEAM_COMMON_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_COMMON_NOTE_CALLS(ZP_EXTERN_API_CALL_TABLES)

}  // namespace zettrapad
