/*
 * Binds the members of the team and crew records, requests and responses to their JSON keys, with
 * one table per type. Each JsonFields builds its table on the first call and returns a reference
 * to that same object from then on; C++ runs this build once even when several threads arrive
 * together. The tables name members and not objects, so one table serves every value of its type.
 * Records nested in a response bring their own description, which keeps the key list of a team or
 * a crew in one place.
 */
#include "src/module/client/team_records.h"

#include "src/module/client/api_fields.h"

namespace zettrapad {

// The field helper has to fit the member: Text goes with a string, Int with int64_t, Object with a
// type that describes its own JSON. A member that is added to the struct but not listed here takes
// no part in the JSON and simply keeps its default.
const JsonTable<APITeamInfo>& APITeamInfo::JsonFields() {
  using D = APITeamInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::team_code>(u"team_code"),
      jf::Text<&D::team_name>(u"team_name"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::crew_num>(u"crew_num"),
      jf::Text<&D::default_team_role>(u"default_team_role"),
      jf::Text<&D::my_team_role>(u"my_team_role"),
      jf::Object<&D::default_folder_setting>(u"default_folder_setting"),
      jf::Object<&D::default_todo_setting>(u"default_todo_setting"),
      jf::Object<&D::today_todo_setting>(u"today_todo_setting"),
      jf::Object<&D::done_todo_setting>(u"done_todo_setting"),
      jf::Object<&D::expired_todo_setting>(u"expired_todo_setting"),
      jf::Object<&D::coming_todo_setting>(u"coming_todo_setting"),
      jf::Object<&D::assigned_todo_setting>(u"assigned_todo_setting"),
  });
  return table;
}

// The member is a template argument, so a wrong member name fails to compile. A misspelt key
// string does compile and shows only at run time.
const JsonTable<APICrewInfo>& APICrewInfo::JsonFields() {
  using D = APICrewInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::team_role>(u"team_role"),
      jf::Text<&D::crew_id>(u"crew_id"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Text<&D::user_id>(u"user_id"),
      jf::Text<&D::username>(u"username"),
      jf::Text<&D::raw_username>(u"raw_username"),
      jf::Text<&D::nickname>(u"nickname"),
      jf::Text<&D::avatar>(u"avatar"),
  });
  return table;
}

const JsonTable<GetTeamsRequest>& GetTeamsRequest::JsonFields() {
  using D = GetTeamsRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::order_by>(u"order_by")});
  return table;
}

const JsonTable<GetCrewsRequest>& GetCrewsRequest::JsonFields() {
  using D = GetCrewsRequest;
  // PositiveInt holds "limit" back unless it is above 0: the default 0 sends no such key, while 50
  // sends 50. With plain Int an unset limit would no longer be held back.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::PositiveInt<&D::limit>(u"limit"),
      jf::Text<&D::cursor>(u"cursor"),
  });
  return table;
}

const JsonTable<PostTeamCreateRequest>& PostTeamCreateRequest::JsonFields() {
  using D = PostTeamCreateRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_name>(u"team_name"),
      jf::Text<&D::default_team_role>(u"default_team_role"),
  });
  return table;
}

const JsonTable<PostTeamIdRequest>& PostTeamIdRequest::JsonFields() {
  using D = PostTeamIdRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::team_id>(u"team_id")});
  return table;
}

const JsonTable<PostTeamJoinRequest>& PostTeamJoinRequest::JsonFields() {
  using D = PostTeamJoinRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::team_code>(u"team_code")});
  return table;
}

const JsonTable<PostTeamTransferRequest>& PostTeamTransferRequest::JsonFields() {
  using D = PostTeamTransferRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::crew_id>(u"crew_id"),
  });
  return table;
}

const JsonTable<PostTeamRemoveCrewsRequest>& PostTeamRemoveCrewsRequest::JsonFields() {
  using D = PostTeamRemoveCrewsRequest;
  // The member is a flat list of ids, and IdArray wraps each one in an object under the second
  // key. Ids a and b go out as "crews":[{"crew_id":"a"},{"crew_id":"b"}].
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::IdArray<&D::crews>(u"crews", u"crew_id"),
  });
  return table;
}

const JsonTable<PostTeamModifyCrewRoleRequest>& PostTeamModifyCrewRoleRequest::JsonFields() {
  using D = PostTeamModifyCrewRoleRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::crew_id>(u"crew_id"),
      jf::Text<&D::role>(u"role"),
  });
  return table;
}

const JsonTable<PostTeamModifyNameRequest>& PostTeamModifyNameRequest::JsonFields() {
  using D = PostTeamModifyNameRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::team_name>(u"team_name"),
  });
  return table;
}

const JsonTable<PostTeamModifyDefaultTeamRoleRequest>&
PostTeamModifyDefaultTeamRoleRequest::JsonFields() {
  using D = PostTeamModifyDefaultTeamRoleRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::default_team_role>(u"default_team_role"),
  });
  return table;
}

const JsonTable<PostTeamModifyTodoSettingRequest>& PostTeamModifyTodoSettingRequest::JsonFields() {
  using D = PostTeamModifyTodoSettingRequest;
  // BaseFields puts the members inherited from VirtualNoteSetting beside "team_id" and not under a
  // key of their own. APITeamInfo carries the same setting type the other way, as nested objects,
  // so the two layouts are not interchangeable.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::BaseFields<D, VirtualNoteSetting>(),
  });
  return table;
}

const JsonTable<PostTeamModifyDefaultFolderSettingRequest>&
PostTeamModifyDefaultFolderSettingRequest::JsonFields() {
  using D = PostTeamModifyDefaultFolderSettingRequest;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::team_id>(u"team_id"),
      jf::Text<&D::folder_name>(u"folder_name"),
  });
  return table;
}

const JsonTable<GetTeamsResponse>& GetTeamsResponse::JsonFields() {
  using D = GetTeamsResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::order_by>(u"order_by"),
      jf::Array<&D::teams>(u"teams", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<GetCrewsResponse>& GetCrewsResponse::JsonFields() {
  using D = GetCrewsResponse;
  // "more" is bound as text like the cursors, so the caller gets a string and not a bool.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Int<&D::limit>(u"limit"),
      jf::Text<&D::cursor>(u"cursor"),
      jf::Text<&D::next_cursor>(u"next_cursor"),
      jf::Text<&D::more>(u"more"),
      jf::Array<&D::crews>(u"crews", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<PostTeamWithCrewsResponse>& PostTeamWithCrewsResponse::JsonFields() {
  using D = PostTeamWithCrewsResponse;
  // The crews use the same element policy as in GetCrewsResponse. Change the two together, or a
  // crew list would be read differently depending on which call answered.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Object<&D::team>(u"team"),
      jf::Array<&D::crews>(u"crews", JsonElements::kStopAtBad),
  });
  return table;
}

const JsonTable<PostTeamResetCodeResponse>& PostTeamResetCodeResponse::JsonFields() {
  using D = PostTeamResetCodeResponse;
  static const JsonTable<D> table = JsonTable<D>::Strict({jf::Text<&D::team_code>(u"team_code")});
  return table;
}

}  // namespace zettrapad
