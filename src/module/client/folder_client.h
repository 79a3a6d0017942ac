// `ApiClientForTeamFolder` and `ApiClientForUserFolder`: the folder calls, one
// line of a list per call over the call template.
//
// Thread: call methods on any thread; tasks and callbacks on the Service thread.
#pragma once

#include "src/module/client/api_call_task.h"
#include "src/module/client/folder_records.h"

namespace zettrapad {

#define ZP_TEAM_FOLDER_CALLS(X)                                                                    \
  X(GetTeamFolders, PathTeamFolders, GetTeamFoldersRequest, GetTeamFoldersResponse, NoCallSteps)   \
  X(PostTeamFolderCreate, PathTeamFolderCreate, PostTeamFolderCreateRequest,                       \
    PostTeamFolderCreateResponse, NoCallSteps)                                                     \
  X(PostTeamFolderDisband, PathTeamFolderDisband, PostTeamFolderDisbandRequest,                    \
    PostTeamFolderDisbandResponse, NoCallSteps)                                                    \
  X(PostTeamFolderDelete, PathTeamFolderDelete, PostTeamFolderDeleteRequest,                       \
    PostTeamFolderDeleteResponse, NoCallSteps)                                                     \
  X(PostTeamFolderRename, PathTeamFolderRename, PostTeamFolderRenameRequest,                       \
    PostTeamFolderRenameResponse, NoCallSteps)                                                     \
  X(PostTeamFolderMove, PathTeamFolderMove, PostTeamFolderMoveRequest, PostTeamFolderMoveResponse, \
    NoCallSteps)                                                                                   \
  X(PostTeamFoldersOpcs, PathTeamFoldersOps, PostTeamFoldersOpcsRequest,                           \
    PostTeamFoldersOpcsResponse, NoCallSteps)

#define ZP_USER_FOLDER_CALLS(X)                                                                    \
  X(GetUserFolders, PathUserFolders, GetUserFoldersRequest, GetUserFoldersResponse, NoCallSteps)   \
  X(PostUserFolderCreate, PathUserFolderCreate, PostUserFolderCreateRequest,                       \
    PostUserFolderCreateResponse, NoCallSteps)                                                     \
  X(PostUserFolderDisband, PathUserFolderDisband, PostUserFolderDisbandRequest,                    \
    PostUserFolderDisbandResponse, NoCallSteps)                                                    \
  X(PostUserFolderDelete, PathUserFolderDelete, PostUserFolderDeleteRequest,                       \
    PostUserFolderDeleteResponse, NoCallSteps)                                                     \
  X(PostUserFolderRename, PathUserFolderRename, PostUserFolderRenameRequest,                       \
    PostUserFolderRenameResponse, NoCallSteps)                                                     \
  X(PostUserFolderMoveToUserEx, PathUserFolderMoveToUserEx, PostUserFolderMoveToUserExRequest,     \
    PostUserFolderMoveToUserExResponse, NoCallSteps)                                               \
  X(PostUserFolderDatasRecursiveCreate, PathUserFolderDatasRecursiveCreate,                        \
    PostUserFolderDatasRecursiveCreateRequest, PostUserFolderDatasRecursiveCreateResponse,         \
    NoCallSteps)                                                                                   \
  X(PostUserFoldersOps, PathUserFoldersOps, PostUserFoldersOpsRequest, PostUserFoldersOpsResponse, \
    NoCallSteps)

class ApiClientForTeamFolder {
 public:
  static ApiClientForTeamFolder& GetInstance();
  virtual ~ApiClientForTeamFolder() = default;

  ZP_TEAM_FOLDER_CALLS(ZP_DECLARE_API_CALL)
};

class ApiClientForUserFolder {
 public:
  static ApiClientForUserFolder& GetInstance();
  virtual ~ApiClientForUserFolder() = default;

  ZP_USER_FOLDER_CALLS(ZP_DECLARE_API_CALL)
};

ZP_TEAM_FOLDER_CALLS(ZP_EXTERN_API_CALL_TABLES)
ZP_USER_FOLDER_CALLS(ZP_EXTERN_API_CALL_TABLES)

}  // namespace zettrapad
