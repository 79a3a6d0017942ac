// `ApiClientForTeam`: the team list, the crew list, team management and the
// team's view settings, one line of the list per call over the call template.
//
// Thread: call methods on any thread; tasks and callbacks on the Service thread.
#pragma once

#include <optional>
#include <string_view>

#include "src/module/client/api_call_task.h"
#include "src/module/client/share_records.h"
#include "src/module/client/team_records.h"

namespace zettrapad {

#define ZP_TEAM_CALLS(X)                                                                           \
  X(GetTeams, PathTeams, GetTeamsRequest, GetTeamsResponse, NoCallSteps)                           \
  X(GetCrews, PathCrews, GetCrewsRequest, GetCrewsResponse, NoCallSteps)                           \
  X(PostTeamCreate, PathTeamCreate, PostTeamCreateRequest, PostTeamCreateResponse, NoCallSteps)    \
  X(PostTeamDelete, PathTeamDelete, PostTeamDeleteRequest, PostTeamDeleteResponse, NoCallSteps)    \
  X(PostTeamBreak, PathTeamBreak, PostTeamBreakRequest, PostTeamBreakResponse, NoCallSteps)        \
  X(PostTeamJoin, PathTeamJoin, PostTeamJoinRequest, PostTeamJoinResponse, NoCallSteps)            \
  X(PostTeamLeave, PathTeamLeave, PostTeamLeaveRequest, PostTeamLeaveResponse, NoCallSteps)        \
  X(PostTeamTransfer, PathTeamTransfer, PostTeamTransferRequest, PostTeamTransferResponse,         \
    NoCallSteps)                                                                                   \
  X(PostTeamRemoveCrews, PathTeamRemoveCrews, PostTeamRemoveCrewsRequest,                          \
    PostTeamRemoveCrewsResponse, NoCallSteps)                                                      \
  X(PostTeamModifyCrewRole, PathTeamModifyCrewRole, PostTeamModifyCrewRoleRequest,                 \
    PostTeamModifyCrewRoleResponse, NoCallSteps)                                                   \
  X(PostTeamModifyName, PathTeamModifyName, PostTeamModifyNameRequest, PostTeamModifyNameResponse, \
    NoCallSteps)                                                                                   \
  X(PostTeamModifyDefaultTeamRole, PathTeamModifyDefaultTeamRole,                                  \
    PostTeamModifyDefaultTeamRoleRequest, PostTeamModifyDefaultTeamRoleResponse, NoCallSteps)      \
  X(PostTeamResetCode, PathTeamResetCode, PostTeamResetCodeRequest, PostTeamResetCodeResponse,     \
    NoCallSteps)                                                                                   \
  X(PostTeamModifyTodayTodoSetting, PathTeamModifyTodayTodoSetting,                                \
    PostTeamModifyTodayTodoSettingRequest, PostTeamModifyTodoSettingResponse, NoCallSteps)         \
  X(PostTeamModifyComingTodoSetting, PathTeamModifyComingTodoSetting,                              \
    PostTeamModifyComingTodoSettingRequest, PostTeamModifyTodoSettingResponse, NoCallSteps)        \
  X(PostTeamModifyDoneTodoSetting, PathTeamModifyDoneTodoSetting,                                  \
    PostTeamModifyDoneTodoSettingRequest, PostTeamModifyTodoSettingResponse, NoCallSteps)          \
  X(PostTeamModifyExpiredTodoSetting, PathTeamModifyExpiredTodoSetting,                            \
    PostTeamModifyExpiredTodoSettingRequest, PostTeamModifyTodoSettingResponse, NoCallSteps)       \
  X(PostTeamModifyAssignedTodoSetting, PathTeamModifyAssignedTodoSetting,                          \
    PostTeamModifyAssignedTodoSettingRequest, PostTeamModifyTodoSettingResponse, NoCallSteps)      \
  X(PostTeamModifyDefaultTodoSetting, PathTeamModifyDefaultTodoSetting,                            \
    PostTeamModifyDefaultTodoSettingRequest, PostTeamModifyTodoSettingResponse, NoCallSteps)       \
  X(PostTeamModifyDefaultFolderSetting, PathTeamModifyDefaultFolderSetting,                        \
    PostTeamModifyDefaultFolderSettingRequest, PostTeamModifyDefaultFolderSettingResponse,         \
    NoCallSteps)                                                                                   \
  X(PostTeamShareNote, PathTeamShareNote, PostTeamShareNoteRequest, PostTeamShareNoteResponse,     \
    NoCallSteps)

class ApiClientForTeam {
 public:
  static ApiClientForTeam& GetInstance();
  virtual ~ApiClientForTeam() = default;

  ZP_TEAM_CALLS(ZP_DECLARE_API_CALL)

  // The view-setting call of a team's virtual to-do list by the list's key
  // ("today", "yestoday", "future", "assign_me", "done", "todo_box"); no call
  // and no id for any other key or note kind.
  std::optional<int32_t> PostTeamModifyTodoSettingFor(
      std::u16string_view note_type, std::u16string_view list_key,
      PostTeamModifyTodoSettingRequest request,
      ApiCallback<PostTeamModifyTodoSettingRequest, PostTeamModifyTodoSettingResponse> callback);
};

ZP_TEAM_CALLS(ZP_EXTERN_API_CALL_TABLES)

}  // namespace zettrapad
