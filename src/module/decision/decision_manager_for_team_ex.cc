#include "src/module/decision/decision_manager_for_team_ex.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "src/module/client/team_client.h"
#include "src/module/client/team_record_conversions.h"
#include "src/module/db/data_db.h"
#include "src/module/decision/team_operations.h"

namespace zettrapad {
namespace {

using namespace team_ops;

constexpr char16_t kTeamDeleteFailed[] = u"删除失败";
constexpr char16_t kUpdateFailed[] = u"更新失败";

ApiClientForTeam& Client() { return ApiClientForTeam::GetInstance(); }

// An answer that names a team (|team_id| when given) whose members are all its own.
bool NamesTeam(const PostTeamWithCrewsResponse& answer, const std::u16string& team_id = u"") {
  if (answer.team.team_id.empty() || (!team_id.empty() && answer.team.team_id != team_id)) {
    return false;
  }
  for (const APICrewInfo& crew : answer.crews) {
    if (crew.team_id != answer.team.team_id) return false;
  }
  return true;
}

// The answer's team and members in place of the stored ones.
bool ReplaceTeam(const PostTeamWithCrewsResponse& answer, bool expanded) {
  TeamRecord team;
  MakeTeamRecordFromApiTeamInfo(answer.team, expanded, team);
  std::vector<CrewRecord> crews;
  MakeCrewRecordsFromApiCrewInfos(answer.crews, crews);
  return Db().ReplaceTeamAndCrews(team, crews);
}

// A created or joined team: new ones expanded, a stored one as it was.
bool StoreJoinedTeam(const PostTeamWithCrewsResponse& answer) {
  if (!NamesTeam(answer)) return Followed(false, answer.team.team_id);
  TeamRecord stored;
  const bool known = Db().GetTeam(answer.team.team_id, &stored);
  return Followed(ReplaceTeam(answer, !known || stored.expand_onoff == gAppConstants->setting_on),
                  answer.team.team_id);
}

TeamModifyDetails ModifyDetails(const TeamValueChangeParam& param, std::u16string value) {
  return {param.team_id, param.operate_at, param.previous_value, std::move(value)};
}

// |request| sent by |call|; then one teams column becomes the param's value by |setter|.
template <class Request, class Response>
void ChangeColumn(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                  Request request,
                  int32_t (ApiClientForTeam::*call)(Request, ApiCallback<Request, Response>),
                  bool (DataDB::*setter)(const TeamModifyDetails&),
                  const TeamValueChangeParam& param, const char16_t* failure) {
  request.team_id = param.team_id;
  team_ops::Run(owner, callbacks, std::move(request), Call(Client(), call),
                [setter, param, failure](const Request&, const Response&) {
                  return Done(
                      Followed((Db().*setter)(ModifyDetails(param, param.value)), param.team_id),
                      failure);
                });
}

TeamNoteTheme ThemeOf(const VirtualNoteSetting& setting) {
  return {setting.theme, setting.custom_theme, setting.custom_bg_color, setting.custom_style};
}

// Deletion, dissolution and leaving end alike: nothing of the team stays.
template <class Request>
Outcome<> RemoveTeam(const Request& sent, const BaseResponse&) {
  return Done(Followed(Db().RemoveTeam(sent.team_id), sent.team_id), kTeamDeleteFailed);
}

template <class Request, class Response>
void RemoveTeamAfter(const nbase::SupportWeakCallback& owner, const ResultCallbackList& callbacks,
                     int32_t (ApiClientForTeam::*call)(Request, ApiCallback<Request, Response>),
                     const std::u16string& team_id) {
  Request request;
  request.team_id = team_id;
  team_ops::Run(owner, callbacks, std::move(request), Call(Client(), call), &RemoveTeam<Request>);
}

}  // namespace

DecisionManagerForTeamEx& DecisionManagerForTeamEx::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static DecisionManagerForTeamEx manager;
  return manager;
}

void DecisionManagerForTeamEx::CreateTeam(const std::vector<CreateTeamCallback>& callbacks,
                                          const std::u16string& team_name,
                                          const std::u16string& default_team_role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamCreateRequest request;
  request.team_name = team_name;
  request.default_team_role = default_team_role;
  const std::u16string none;
  team_ops::Run(
      *this, callbacks, std::move(request), Call(Client(), &ApiClientForTeam::PostTeamCreate),
      [](const PostTeamCreateRequest&, const PostTeamCreateResponse& answer) {
        if (!StoreJoinedTeam(answer)) {
          return Outcome<std::u16string, std::u16string>{false, kWriteFailed, u"", u""};
        }
        return Done(true, kWriteFailed, answer.team.team_id, answer.team.team_code);
      },
      none, none);
}

void DecisionManagerForTeamEx::JoinTeam(const std::vector<JoinTeamCallback>& callbacks,
                                        const std::u16string& team_code) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamJoinRequest request;
  request.team_code = team_code;
  team_ops::Run(
      *this, callbacks, std::move(request), Call(Client(), &ApiClientForTeam::PostTeamJoin),
      [](const PostTeamJoinRequest&, const PostTeamJoinResponse& answer) {
        return Done(StoreJoinedTeam(answer), kWriteFailed,
                    JoinResult{answer.team.team_id, answer.team.team_name});
      },
      JoinResult{});
}

void DecisionManagerForTeamEx::ModifyTeamName(const ResultCallbackList& callbacks,
                                              const TeamValueChangeParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamModifyNameRequest request;
  request.team_name = param.value;
  ChangeColumn(*this, callbacks, std::move(request), &ApiClientForTeam::PostTeamModifyName,
               &DataDB::SetTeamName, param, kWriteFailed);
}

void DecisionManagerForTeamEx::ModifyDefaultTeamRole(const ResultCallbackList& callbacks,
                                                     const TeamValueChangeParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamModifyDefaultTeamRoleRequest request;
  request.default_team_role = param.value;
  ChangeColumn(*this, callbacks, std::move(request),
               &ApiClientForTeam::PostTeamModifyDefaultTeamRole, &DataDB::SetTeamDefaultRole, param,
               kWriteFailed);
}

void DecisionManagerForTeamEx::ResetTeamCode(const std::vector<TeamCodeCallback>& callbacks,
                                             const TeamValueChangeParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamResetCodeRequest request;
  request.team_id = param.team_id;
  team_ops::Run(
      *this, callbacks, std::move(request), Call(Client(), &ApiClientForTeam::PostTeamResetCode),
      [param](const PostTeamResetCodeRequest&, const PostTeamResetCodeResponse& answer) {
        const bool written =
            Followed(Db().SetTeamCode(ModifyDetails(param, answer.team_code)), param.team_id);
        return Done(written, kWriteFailed, written ? answer.team_code : std::u16string());
      },
      std::u16string());
}

void DecisionManagerForTeamEx::ModifyTodoSetting(const ResultCallbackList& callbacks,
                                                 const TeamTodoSettingChangeParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  using Request = PostTeamModifyTodoSettingRequest;
  using Response = PostTeamModifyTodoSettingResponse;
  Request request;
  request.team_id = param.team_id;
  static_cast<VirtualNoteSetting&>(request) = param.setting;
  // The list key picks the call; any other key or kind sends nothing.
  auto send = [callbacks, param](Request sent, ApiCallback<Request, Response> completion) {
    if (!Client().PostTeamModifyTodoSettingFor(param.note_type, param.virtual_key, std::move(sent),
                                               std::move(completion))) {
      PostToEach(callbacks, false, std::u16string(team_ops::kInternalError));
    }
  };
  team_ops::Run(*this, callbacks, std::move(request), send,
                [param](const Request&, const Response&) {
                  TeamModifyVirtualNoteSettingDetails details;
                  details.team_id = param.team_id;
                  details.note_type = param.note_type;
                  details.virtual_note_type = param.virtual_key;
                  details.update_at = param.operate_at;
                  details.pre_modify_info = ThemeOf(param.previous_setting);
                  details.modify_info = ThemeOf(param.setting);
                  return Done(Followed(Db().SetTeamVirtualNoteSettings(details), param.team_id),
                              kModifyFailed);
                });
}

void DecisionManagerForTeamEx::ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                                          const TeamValueChangeParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamModifyDefaultFolderSettingRequest request;
  request.folder_name = param.value;
  ChangeColumn(*this, callbacks, std::move(request),
               &ApiClientForTeam::PostTeamModifyDefaultFolderSetting,
               &DataDB::SetTeamDefaultFolderName, param, kModifyFailed);
}

void DecisionManagerForTeamEx::SetTeamExpand(const ResultCallbackList& callbacks,
                                             const TeamValueChangeParam& param) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool written = Db().SetTeamExpand(ModifyDetails(param, param.value));
  PostToEach(callbacks, written, std::u16string(written ? kOperationSuccessText : kLocalFailed));
}

void DecisionManagerForTeamEx::ModifyCrewRole(const ResultCallbackList& callbacks,
                                              const TeamCrewRoleChange& change) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamModifyCrewRoleRequest request;
  request.team_id = change.team_id;
  request.crew_id = change.crew_id;
  request.role = change.new_role;
  team_ops::Run(
      *this, callbacks, std::move(request),
      Call(Client(), &ApiClientForTeam::PostTeamModifyCrewRole),
      [change](const PostTeamModifyCrewRoleRequest&, const PostTeamModifyCrewRoleResponse&) {
        const CrewModifyRoleDetails details{change.team_id, change.crew_id, change.update_at,
                                            change.previous_role, change.new_role};
        return Done(Followed(Db().SetCrewRole(details), change.team_id), kModifyFailed);
      });
}

void DecisionManagerForTeamEx::RemoveCrews(const ResultCallbackList& callbacks,
                                           const std::u16string& team_id,
                                           const std::vector<std::u16string>& crew_ids) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamRemoveCrewsRequest request;
  request.team_id = team_id;
  request.crews = crew_ids;
  team_ops::Run(*this, callbacks, std::move(request),
                Call(Client(), &ApiClientForTeam::PostTeamRemoveCrews),
                [](const PostTeamRemoveCrewsRequest& sent, const PostTeamRemoveCrewsResponse&) {
                  return Done(Followed(Db().RemoveCrew({sent.team_id, sent.crews}), sent.team_id),
                              kModifyFailed);
                });
}

void DecisionManagerForTeamEx::DeleteTeam(const ResultCallbackList& callbacks,
                                          const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemoveTeamAfter(*this, callbacks, &ApiClientForTeam::PostTeamDelete, team_id);
}

void DecisionManagerForTeamEx::BreakTeam(const ResultCallbackList& callbacks,
                                         const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemoveTeamAfter(*this, callbacks, &ApiClientForTeam::PostTeamBreak, team_id);
}

void DecisionManagerForTeamEx::LeaveTeam(const ResultCallbackList& callbacks,
                                         const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RemoveTeamAfter(*this, callbacks, &ApiClientForTeam::PostTeamLeave, team_id);
}

void DecisionManagerForTeamEx::TransferTeam(const ResultCallbackList& callbacks,
                                            const std::u16string& team_id,
                                            const std::u16string& crew_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostTeamTransferRequest request;
  request.team_id = team_id;
  request.crew_id = crew_id;
  team_ops::Run(*this, callbacks, std::move(request),
                Call(Client(), &ApiClientForTeam::PostTeamTransfer),
                [](const PostTeamTransferRequest& sent, const PostTeamTransferResponse& answer) {
                  if (!NamesTeam(answer, sent.team_id)) {
                    return Done(Followed(false, sent.team_id), kUpdateFailed);
                  }
                  TeamRecord stored;
                  if (!Db().GetTeam(sent.team_id, &stored)) {
                    return Done(Followed(false, sent.team_id), kReadFailed);
                  }
                  const bool expanded = stored.expand_onoff == gAppConstants->setting_on;
                  return Done(Followed(ReplaceTeam(answer, expanded), sent.team_id), kUpdateFailed);
                });
}

}  // namespace zettrapad
