// The team and crew records as the service sends them, and the requests and
// responses of the team management and view-setting calls.
//
// Thread: any; plain values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/client/account_records.h"

namespace zettrapad {

// One team as it appears in a JSON object. The leading :: in the aliases makes them refer to the
// namespace types, which matters for DefaultFolderSetting because the alias has the same name as
// its target.
struct APITeamInfo {
  using VirtualNoteSettingInfo = ::zettrapad::VirtualNoteSetting;
  using DefaultFolderSetting = ::zettrapad::DefaultFolderSetting;

  std::u16string team_id;
  std::u16string team_code;
  std::u16string team_name;
  // The integers are given a start value because a bare int64_t would be indeterminate in a fresh
  // record. The strings start empty without help.
  int64_t create_at = 0;
  int64_t crew_num = 0;
  std::u16string default_team_role;
  std::u16string my_team_role;
  DefaultFolderSetting default_folder_setting;
  // The six view settings share one type and differ only in member and key. Swapping two of them
  // compiles without complaint, so check each pairing in JsonFields when editing.
  VirtualNoteSettingInfo default_todo_setting;
  VirtualNoteSettingInfo today_todo_setting;
  VirtualNoteSettingInfo done_todo_setting;
  VirtualNoteSettingInfo expired_todo_setting;
  VirtualNoteSettingInfo coming_todo_setting;
  VirtualNoteSettingInfo assigned_todo_setting;
  ZP_JSON_SHAPE(APITeamInfo);
};

// One crew member of a team. It repeats team_id, so an entry still tells its team after it is
// taken out of a list. The requests that name a crew member do so by crew_id, not by user_id.
struct APICrewInfo {
  std::u16string team_id;
  std::u16string team_role;
  std::u16string crew_id;
  int64_t create_at = 0;
  std::u16string user_id;
  std::u16string username{};
  std::u16string raw_username{};
  std::u16string nickname{};
  std::u16string avatar{};
  ZP_JSON_SHAPE(APICrewInfo);
};

// The Get requests build on ApiQueryRequest and the Post ones on ApiBodyRequest. Each class passes
// itself as the template argument, so the base knows the concrete type at compile time.
class GetTeamsRequest : public ApiQueryRequest<GetTeamsRequest> {
 public:
  std::u16string order_by;
  ZP_JSON_SHAPE(GetTeamsRequest);
};

// "limit" only above 0.
class GetCrewsRequest : public ApiQueryRequest<GetCrewsRequest> {
 public:
  // 0 stands for no limit given and keeps the key out of the request.
  int64_t limit = 0;
  std::u16string cursor;
  ZP_JSON_SHAPE(GetCrewsRequest);
};

class PostTeamCreateRequest : public ApiBodyRequest<PostTeamCreateRequest> {
 public:
  std::u16string team_name;
  std::u16string default_team_role;
  ZP_JSON_SHAPE(PostTeamCreateRequest);
};

// Delete, break, leave and reset code name the team only.
class PostTeamIdRequest : public ApiBodyRequest<PostTeamIdRequest> {
 public:
  // The aliases below are all this one type, so an overload or template cannot tell a delete from
  // a leave. Which call is meant has to be settled where the request is sent.
  std::u16string team_id;
  ZP_JSON_SHAPE(PostTeamIdRequest);
};
using PostTeamDeleteRequest = PostTeamIdRequest;
using PostTeamBreakRequest = PostTeamIdRequest;
using PostTeamLeaveRequest = PostTeamIdRequest;
using PostTeamResetCodeRequest = PostTeamIdRequest;

class PostTeamJoinRequest : public ApiBodyRequest<PostTeamJoinRequest> {
 public:
  // The team is named by its code here, where the requests that change an existing team use
  // team_id.
  std::u16string team_code;
  ZP_JSON_SHAPE(PostTeamJoinRequest);
};

class PostTeamTransferRequest : public ApiBodyRequest<PostTeamTransferRequest> {
 public:
  std::u16string team_id;
  std::u16string crew_id;  // the new creator
  ZP_JSON_SHAPE(PostTeamTransferRequest);
};

class PostTeamRemoveCrewsRequest : public ApiBodyRequest<PostTeamRemoveCrewsRequest> {
 public:
  std::u16string team_id;
  std::vector<std::u16string> crews;  // crew ids, sent as [{"crew_id":...}]
  ZP_JSON_SHAPE(PostTeamRemoveCrewsRequest);
};

class PostTeamModifyCrewRoleRequest : public ApiBodyRequest<PostTeamModifyCrewRoleRequest> {
 public:
  std::u16string team_id;
  std::u16string crew_id;
  // Sent under the key "role", although APICrewInfo reads a crew's role under "team_role".
  std::u16string role;
  ZP_JSON_SHAPE(PostTeamModifyCrewRoleRequest);
};

class PostTeamModifyNameRequest : public ApiBodyRequest<PostTeamModifyNameRequest> {
 public:
  std::u16string team_id;
  std::u16string team_name;
  ZP_JSON_SHAPE(PostTeamModifyNameRequest);
};

class PostTeamModifyDefaultTeamRoleRequest
    : public ApiBodyRequest<PostTeamModifyDefaultTeamRoleRequest> {
 public:
  std::u16string team_id;
  std::u16string default_team_role;
  ZP_JSON_SHAPE(PostTeamModifyDefaultTeamRoleRequest);
};

// The six team view-setting calls: "team_id", then the setting flat.
class PostTeamModifyTodoSettingRequest : public ApiBodyRequest<PostTeamModifyTodoSettingRequest>,
                                         public VirtualNoteSetting {
 public:
  // The setting's own members are inherited, so a caller fills them directly on the request. The
  // six aliases below are one type and do not record which view is being changed.
  std::u16string team_id;
  ZP_JSON_SHAPE(PostTeamModifyTodoSettingRequest);
};
using PostTeamModifyTodayTodoSettingRequest = PostTeamModifyTodoSettingRequest;
using PostTeamModifyComingTodoSettingRequest = PostTeamModifyTodoSettingRequest;
using PostTeamModifyDoneTodoSettingRequest = PostTeamModifyTodoSettingRequest;
using PostTeamModifyExpiredTodoSettingRequest = PostTeamModifyTodoSettingRequest;
using PostTeamModifyAssignedTodoSettingRequest = PostTeamModifyTodoSettingRequest;
using PostTeamModifyDefaultTodoSettingRequest = PostTeamModifyTodoSettingRequest;

// Spells out folder_name itself, where the to-do request inherits its whole setting. A field added
// to DefaultFolderSetting is not sent until it is also added here and in the table.
class PostTeamModifyDefaultFolderSettingRequest
    : public ApiBodyRequest<PostTeamModifyDefaultFolderSettingRequest> {
 public:
  std::u16string team_id;
  std::u16string folder_name;
  ZP_JSON_SHAPE(PostTeamModifyDefaultFolderSettingRequest);
};

class GetTeamsResponse : public ApiDataResponse<GetTeamsResponse> {
 public:
  std::u16string order_by;
  std::vector<APITeamInfo> teams;
  ZP_JSON_SHAPE(GetTeamsResponse);
};

class GetCrewsResponse : public ApiDataResponse<GetCrewsResponse> {
 public:
  int64_t limit = 0;
  std::u16string cursor;
  std::u16string next_cursor;
  // A string, so it has to be compared with a text value and cannot be tested as a bool.
  std::u16string more;
  std::vector<APICrewInfo> crews;
  ZP_JSON_SHAPE(GetCrewsResponse);
};

// Create, join and transfer answer the team with its crews.
class PostTeamWithCrewsResponse : public ApiDataResponse<PostTeamWithCrewsResponse> {
 public:
  APITeamInfo team;
  // The crews stand beside the team and not inside it. Nothing here ties their number to
  // team.crew_num.
  std::vector<APICrewInfo> crews;
  ZP_JSON_SHAPE(PostTeamWithCrewsResponse);
};
using PostTeamCreateResponse = PostTeamWithCrewsResponse;
using PostTeamJoinResponse = PostTeamWithCrewsResponse;
using PostTeamTransferResponse = PostTeamWithCrewsResponse;

class PostTeamResetCodeResponse : public ApiDataResponse<PostTeamResetCodeResponse> {
 public:
  // Only the code comes back, without a team_id. The caller must remember which team it asked
  // about in order to update its own record.
  std::u16string team_code;
  ZP_JSON_SHAPE(PostTeamResetCodeResponse);
};

using PostTeamDeleteResponse = BaseResponse;
using PostTeamBreakResponse = BaseResponse;
using PostTeamLeaveResponse = BaseResponse;
using PostTeamRemoveCrewsResponse = BaseResponse;
using PostTeamModifyCrewRoleResponse = BaseResponse;
using PostTeamModifyNameResponse = BaseResponse;
using PostTeamModifyDefaultTeamRoleResponse = BaseResponse;
using PostTeamModifyTodoSettingResponse = BaseResponse;
using PostTeamModifyDefaultFolderSettingResponse = BaseResponse;

}  // namespace zettrapad
