#include "service/endpoints/team_endpoints.h"

#include <openssl/rand.h>

#include "kit/base/string_util.h"
#include "service/endpoints/endpoint_helpers.h"
#include "service/standin_server.h"
#include "src/module/client/team_records.h"
#include "src/tool/random_ids.h"

namespace zettrapad::standin {
namespace {

constexpr char kCreator[] = "team_creater";
constexpr char kManager[] = "team_manager";

constexpr const char* kTeamSchema[] = {
    "CREATE TABLE IF NOT EXISTS teams(team_id TEXT PRIMARY KEY, team_code TEXT UNIQUE, "
    "team_name TEXT, create_at INTEGER, default_team_role TEXT, settings TEXT DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS crews(crew_id TEXT PRIMARY KEY, team_id TEXT, user_id TEXT, "
    "team_role TEXT, create_at INTEGER)",
};

// The settings a team's members share, kept as one text.
struct TeamSettings {
  DefaultFolderSetting default_folder_setting;
  VirtualNoteSetting default_todo_setting;
  VirtualNoteSetting today_todo_setting;
  VirtualNoteSetting done_todo_setting;
  VirtualNoteSetting expired_todo_setting;
  VirtualNoteSetting coming_todo_setting;
  VirtualNoteSetting assigned_todo_setting;
  ZP_JSON_SHAPE(TeamSettings);
};

const JsonTable<TeamSettings>& TeamSettings::JsonFields() {
  using D = TeamSettings;
  static const JsonTable<D> table = JsonTable<D>::Strict({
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

std::string NewTeamCode() {
  static constexpr char kLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  unsigned char bytes[8] = {};
  RAND_bytes(bytes, sizeof(bytes));
  std::string code;
  for (unsigned char byte : bytes) code.push_back(kLetters[byte % 32]);
  return code;
}

TeamSettings LoadTeamSettings(StandInState& state, const std::string& team_id) {
  std::vector<SqlRow> rows;
  state.Select("SELECT settings FROM teams WHERE team_id=?", {team_id}, &rows);
  TeamSettings settings;
  settings.default_folder_setting.folder_name = u"团队文件夹";
  if (!rows.empty() && !rows[0][0].empty()) ReadJsonText(W(rows[0][0]), settings);
  return settings;
}

bool LoadTeam(StandInState& state, const std::string& team_id, const std::string& user_id,
              APITeamInfo* team) {
  std::vector<SqlRow> rows;
  state.Select(
      "SELECT t.team_id, t.team_code, t.team_name, t.create_at, t.default_team_role, "
      "(SELECT COUNT(*) FROM crews c WHERE c.team_id=t.team_id) FROM teams t WHERE t.team_id=?",
      {team_id}, &rows);
  if (rows.empty()) return false;
  const SqlRow& r = rows[0];
  const TeamSettings settings = LoadTeamSettings(state, team_id);
  *team = {W(r[0]),
           W(r[1]),
           W(r[2]),
           ToInt(r[3]),
           ToInt(r[5]),
           W(r[4]),
           W(TeamRoleOf(state, team_id, user_id)),
           settings.default_folder_setting,
           settings.default_todo_setting,
           settings.today_todo_setting,
           settings.done_todo_setting,
           settings.expired_todo_setting,
           settings.coming_todo_setting,
           settings.assigned_todo_setting};
  return true;
}

std::vector<APICrewInfo> LoadCrews(StandInState& state, const std::string& where,
                                   std::initializer_list<SqlValue> params) {
  std::vector<SqlRow> rows;
  state.Select(
      "SELECT c.team_id, c.team_role, c.crew_id, c.create_at, c.user_id, u.username, "
      "u.nickname, u.avatar, c.rowid FROM crews c JOIN users u ON u.user_id=c.user_id " +
          where,
      params, &rows);
  std::vector<APICrewInfo> crews;
  for (const SqlRow& r : rows) {
    crews.push_back(
        {W(r[0]), W(r[1]), W(r[2]), ToInt(r[3]), W(r[4]), W(r[5]), W(r[5]), W(r[6]), W(r[7])});
  }
  return crews;
}

void AnswerTeamWithCrews(StandInState& state, const std::string& team_id,
                         const std::string& user_id, StandInAnswer& answer) {
  PostTeamWithCrewsResponse out;
  LoadTeam(state, team_id, user_id, &out.team);
  out.crews = LoadCrews(state, "WHERE c.team_id=? ORDER BY c.rowid", {team_id});
  answer.SetData(out);
}

bool Refuse(StandInAnswer& answer) {
  answer.Fail(u"OperationFailed", kNoTeamRight);
  return false;
}

// What a role may do to a team.
enum class Need { kMember, kManager, kCreator };

bool Allowed(const std::string& role, Need need) {
  if (role.empty()) return false;
  switch (need) {
    case Need::kMember:
      return true;
    case Need::kManager:
      return role == kCreator || role == kManager;
    case Need::kCreator:
      return role == kCreator;
  }
  return false;
}

// A managed team call: reads |Request|, checks the caller's role under the lock
// and runs |act| (which may refuse further).
template <class Request, class Act>
StandInHandler Managed(StandInServer* self, Need need, Act act) {
  return [self, need, act](StandInRequest& request, StandInAnswer& answer) {
    Request body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    const std::string team_id = U(body.team_id);
    const std::string role = TeamRoleOf(state, team_id, request.user_id);
    if (!Allowed(role, need)) {
      Refuse(answer);
      return;
    }
    act(state, request, body, role, answer);
  };
}

// A manager may change members only; the creator anyone but itself.
bool MayChangeCrew(StandInState& state, const std::string& team_id, const std::string& crew_id,
                   const std::string& role, StandInAnswer& answer) {
  std::vector<SqlRow> rows;
  state.Select("SELECT team_role FROM crews WHERE team_id=? AND crew_id=?", {team_id, crew_id},
               &rows);
  if (rows.empty()) return Refuse(answer);
  const std::string& target = rows[0][0];
  if (target == kCreator) return Refuse(answer);
  if (role != kCreator && target == kManager) return Refuse(answer);
  return true;
}

void RegisterManagement(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/team/create", [self](StandInRequest& request, StandInAnswer& answer) {
    PostTeamCreateRequest body;
    if (!ReadBody(request, body, answer)) return;
    if (body.team_name.empty()) return answer.Fail(u"OperationFailed", u"团队名称不能为空");
    StandInState& state = self->state();
    auto lock = state.Lock();
    const std::string team_id = NewId();
    state.Exec(
        "INSERT INTO teams(team_id, team_code, team_name, create_at, default_team_role) "
        "VALUES(?, ?, ?, ?, ?)",
        {team_id, NewTeamCode(), U(body.team_name), request.now, U(body.default_team_role)});
    state.Exec(
        "INSERT INTO crews(crew_id, team_id, user_id, team_role, create_at) "
        "VALUES(?, ?, ?, ?, ?)",
        {NewId(), team_id, request.user_id, std::string(kCreator), request.now});
    AnswerTeamWithCrews(state, team_id, request.user_id, answer);
  });
  server.Handle(u"/api/v1/team/join", [self](StandInRequest& request, StandInAnswer& answer) {
    PostTeamJoinRequest body;
    if (!ReadBody(request, body, answer)) return;
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::vector<SqlRow> rows;
    state.Select("SELECT team_id, default_team_role FROM teams WHERE team_code=?",
                 {U(body.team_code)}, &rows);
    if (rows.empty()) return answer.Fail(u"OperationFailed", u"团队码无效");
    const std::string& team_id = rows[0][0];
    if (TeamRoleOf(state, team_id, request.user_id).empty()) {
      state.Exec(
          "INSERT INTO crews(crew_id, team_id, user_id, team_role, create_at) "
          "VALUES(?, ?, ?, ?, ?)",
          {NewId(), team_id, request.user_id, rows[0][1], request.now});
    }
    AnswerTeamWithCrews(state, team_id, request.user_id, answer);
  });

  server.Handle(u"/api/v1/team/leave",
                Managed<PostTeamLeaveRequest>(
                    self, Need::kMember,
                    [](StandInState& state, StandInRequest& request, const auto& body,
                       const std::string& role, StandInAnswer& answer) {
                      if (role == kCreator) return (void)Refuse(answer);
                      state.Exec("DELETE FROM crews WHERE team_id=? AND user_id=?",
                                 {U(body.team_id), request.user_id});
                    }));
  auto drop = [](bool) {
    return [](StandInState& state, StandInRequest&, const auto& body, const std::string&,
              StandInAnswer&) {
      state.Exec("DELETE FROM crews WHERE team_id=?", {U(body.team_id)});
      state.Exec("DELETE FROM teams WHERE team_id=?", {U(body.team_id)});
    };
  };
  server.Handle(u"/api/v1/team/break",
                Managed<PostTeamBreakRequest>(self, Need::kCreator, drop(false)));
  server.Handle(u"/api/v1/team/delete",
                Managed<PostTeamDeleteRequest>(self, Need::kCreator, drop(true)));
  server.Handle(u"/api/v1/team/transfer",
                Managed<PostTeamTransferRequest>(
                    self, Need::kCreator,
                    [](StandInState& state, StandInRequest& request, const auto& body,
                       const std::string&, StandInAnswer& answer) {
                      const std::string team_id = U(body.team_id);
                      std::vector<SqlRow> rows;
                      state.Select("SELECT user_id FROM crews WHERE team_id=? AND crew_id=?",
                                   {team_id, U(body.crew_id)}, &rows);
                      if (rows.empty() || rows[0][0] == request.user_id)
                        return (void)Refuse(answer);
                      state.Exec("UPDATE crews SET team_role=? WHERE team_id=? AND user_id=?",
                                 {std::string(kManager), team_id, request.user_id});
                      state.Exec("UPDATE crews SET team_role=? WHERE team_id=? AND crew_id=?",
                                 {std::string(kCreator), team_id, U(body.crew_id)});
                      AnswerTeamWithCrews(state, team_id, request.user_id, answer);
                    }));
  server.Handle(
      u"/api/v1/team/remove_crews",
      Managed<PostTeamRemoveCrewsRequest>(
          self, Need::kManager,
          [](StandInState& state, StandInRequest&, const auto& body, const std::string& role,
             StandInAnswer& answer) {
            const std::string team_id = U(body.team_id);
            for (const std::u16string& crew : body.crews) {
              if (!MayChangeCrew(state, team_id, U(crew), role, answer)) return;
            }
            for (const std::u16string& crew : body.crews) {
              state.Exec("DELETE FROM crews WHERE team_id=? AND crew_id=?", {team_id, U(crew)});
            }
          }));
  server.Handle(u"/api/v1/team/modify_crew_role",
                Managed<PostTeamModifyCrewRoleRequest>(
                    self, Need::kCreator,
                    [](StandInState& state, StandInRequest&, const auto& body,
                       const std::string& role, StandInAnswer& answer) {
                      const std::string team_id = U(body.team_id);
                      const std::string new_role = U(body.role);
                      if (new_role == kCreator || (role != kCreator && new_role == kManager)) {
                        return (void)Refuse(answer);
                      }
                      if (!MayChangeCrew(state, team_id, U(body.crew_id), role, answer)) return;
                      state.Exec("UPDATE crews SET team_role=? WHERE team_id=? AND crew_id=?",
                                 {new_role, team_id, U(body.crew_id)});
                    }));
  server.Handle(u"/api/v1/team/modify_name",
                Managed<PostTeamModifyNameRequest>(
                    self, Need::kCreator,
                    [](StandInState& state, StandInRequest&, const auto& body, const std::string&,
                       StandInAnswer&) {
                      state.Exec("UPDATE teams SET team_name=? WHERE team_id=?",
                                 {U(body.team_name), U(body.team_id)});
                    }));
  server.Handle(u"/api/v1/team/modify_default_team_role",
                Managed<PostTeamModifyDefaultTeamRoleRequest>(
                    self, Need::kCreator,
                    [](StandInState& state, StandInRequest&, const auto& body, const std::string&,
                       StandInAnswer&) {
                      state.Exec("UPDATE teams SET default_team_role=? WHERE team_id=?",
                                 {U(body.default_team_role), U(body.team_id)});
                    }));
  server.Handle(
      u"/api/v1/team/reset_code",
      Managed<PostTeamResetCodeRequest>(self, Need::kCreator,
                                        [](StandInState& state, StandInRequest&, const auto& body,
                                           const std::string&, StandInAnswer& answer) {
                                          PostTeamResetCodeResponse out;
                                          out.team_code = W(NewTeamCode());
                                          state.Exec("UPDATE teams SET team_code=? WHERE team_id=?",
                                                     {U(out.team_code), U(body.team_id)});
                                          answer.SetData(out);
                                        }));
}

void RegisterLists(StandInServer& server) {
  StandInServer* self = &server;
  server.Handle(u"/api/v1/teams", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    std::vector<SqlRow> rows;
    state.Select("SELECT team_id FROM crews WHERE user_id=? ORDER BY rowid", {request.user_id},
                 &rows);
    GetTeamsResponse out;
    out.order_by = W(request.QueryValue("order_by"));
    for (const SqlRow& row : rows) {
      APITeamInfo team;
      if (LoadTeam(state, row[0], request.user_id, &team)) out.teams.push_back(std::move(team));
    }
    answer.SetData(out);
  });
  // Crews of all the caller's teams; the cursor is the last row id given.
  server.Handle(u"/api/v1/crews", [self](StandInRequest& request, StandInAnswer& answer) {
    StandInState& state = self->state();
    auto lock = state.Lock();
    GetCrewsResponse out;
    out.limit = ToInt(request.QueryValue("limit"));
    if (out.limit <= 0) out.limit = 100;
    out.cursor = W(request.QueryValue("cursor"));
    std::vector<SqlRow> ids;
    state.Select(
        "SELECT c.rowid FROM crews c WHERE c.rowid>? AND c.team_id IN "
        "(SELECT team_id FROM crews WHERE user_id=?) ORDER BY c.rowid LIMIT ?",
        {ToInt(U(out.cursor)), request.user_id, out.limit + 1}, &ids);
    const bool more = static_cast<int64_t>(ids.size()) > out.limit;
    if (more) ids.pop_back();
    for (const SqlRow& id : ids) {
      auto crews = LoadCrews(state, "WHERE c.rowid=?", {ToInt(id[0])});
      out.crews.insert(out.crews.end(), crews.begin(), crews.end());
    }
    out.next_cursor = ids.empty() ? out.cursor : W(ids.back()[0]);
    out.more = more ? u"on" : u"off";
    answer.SetData(out);
  });
}

void RegisterViewSettings(StandInServer& server) {
  StandInServer* self = &server;
  static constexpr struct {
    std::u16string_view path;
    VirtualNoteSetting TeamSettings::*setting;
  } kViews[] = {
      {u"/api/v1/team/modify_today_todo_setting", &TeamSettings::today_todo_setting},
      {u"/api/v1/team/modify_coming_todo_setting", &TeamSettings::coming_todo_setting},
      {u"/api/v1/team/modify_done_todo_setting", &TeamSettings::done_todo_setting},
      {u"/api/v1/team/modify_expired_todo_setting", &TeamSettings::expired_todo_setting},
      {u"/api/v1/team/modify_assigned_todo_setting", &TeamSettings::assigned_todo_setting},
      {u"/api/v1/team/modify_default_todo_setting", &TeamSettings::default_todo_setting},
  };
  auto store = [](StandInState& state, const std::string& team_id, const TeamSettings& settings) {
    state.Exec("UPDATE teams SET settings=? WHERE team_id=?",
               {U(WriteJsonText(settings)), team_id});
  };
  for (const auto& view : kViews) {
    server.Handle(view.path, Managed<PostTeamModifyTodoSettingRequest>(
                                 self, Need::kManager,
                                 [member = view.setting, store](
                                     StandInState& state, StandInRequest&, const auto& body,
                                     const std::string&, StandInAnswer&) {
                                   TeamSettings settings = LoadTeamSettings(state, U(body.team_id));
                                   settings.*member = static_cast<const VirtualNoteSetting&>(body);
                                   store(state, U(body.team_id), settings);
                                 }));
  }
  server.Handle(u"/api/v1/team/modify_default_folder_setting",
                Managed<PostTeamModifyDefaultFolderSettingRequest>(
                    self, Need::kManager,
                    [store](StandInState& state, StandInRequest&, const auto& body,
                            const std::string&, StandInAnswer&) {
                      TeamSettings settings = LoadTeamSettings(state, U(body.team_id));
                      settings.default_folder_setting.folder_name = body.folder_name;
                      store(state, U(body.team_id), settings);
                    }));
}

}  // namespace

std::string TeamRoleOf(StandInState& state, const std::string& team_id,
                       const std::string& user_id) {
  std::vector<SqlRow> rows;
  state.Select("SELECT team_role FROM crews WHERE team_id=? AND user_id=?", {team_id, user_id},
               &rows);
  return rows.empty() ? std::string() : rows[0][0];
}

bool ManagesTeamContent(StandInState& state, const std::string& team_id,
                        const std::string& user_id) {
  const std::string role = TeamRoleOf(state, team_id, user_id);
  return role == "team_creater" || role == "team_manager";
}

void RegisterTeamEndpoints(StandInServer& server) {
  for (const char* sql : kTeamSchema) server.state().AddSchema(sql);
  RegisterLists(server);
  RegisterManagement(server);
  RegisterViewSettings(server);
}

}  // namespace zettrapad::standin
