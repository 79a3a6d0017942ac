#include "src/module/client/team_client.h"

#include <utility>

namespace zettrapad {

ApiClientForTeam& ApiClientForTeam::GetInstance() {
  static ApiClientForTeam instance;
  return instance;
}

#define ZP_TEAM_CALL(...) ZP_DEFINE_API_CALL(ApiClientForTeam, __VA_ARGS__)
ZP_TEAM_CALLS(ZP_TEAM_CALL)
#undef ZP_TEAM_CALL

std::optional<int32_t> ApiClientForTeam::PostTeamModifyTodoSettingFor(
    std::u16string_view note_type, std::u16string_view list_key,
    PostTeamModifyTodoSettingRequest request,
    ApiCallback<PostTeamModifyTodoSettingRequest, PostTeamModifyTodoSettingResponse> callback) {
  using Call = int32_t (ApiClientForTeam::*)(
      PostTeamModifyTodoSettingRequest,
      ApiCallback<PostTeamModifyTodoSettingRequest, PostTeamModifyTodoSettingResponse>);
  static constexpr struct {
    std::u16string_view key;
    Call call;
  } kCalls[] = {
      {u"today", &ApiClientForTeam::PostTeamModifyTodayTodoSetting},
      {u"yestoday", &ApiClientForTeam::PostTeamModifyExpiredTodoSetting},
      {u"future", &ApiClientForTeam::PostTeamModifyComingTodoSetting},
      {u"assign_me", &ApiClientForTeam::PostTeamModifyAssignedTodoSetting},
      {u"done", &ApiClientForTeam::PostTeamModifyDoneTodoSetting},
      {u"todo_box", &ApiClientForTeam::PostTeamModifyDefaultTodoSetting},
  };
  if (note_type != u"todo_note") return std::nullopt;
  for (const auto& entry : kCalls) {
    if (entry.key == list_key) return (this->*entry.call)(std::move(request), std::move(callback));
  }
  return std::nullopt;
}

}  // namespace zettrapad
