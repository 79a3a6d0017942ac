#include "src/module/data/team_data/team_members.h"

#include <algorithm>

#include "kit/base/format.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/user_data/account_display.h"
#include "src/module/db/data_db.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/text_searcher.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

constexpr char16_t kMyself[] = u"我自己";

bool LoggedOut() { return Runtime::GetInstance().IsGuest(); }
using runtime_shortcuts::C;
using runtime_shortcuts::Db;

// One member row read by |read|, converted; nothing while logged out.
template <class Read>
bool ReadCrew(const Read& read, TeamCrewData* out) {
  if (LoggedOut()) return false;
  CrewRecord row;
  if (!read(&row)) return false;
  TeamCrewFromRow(row, out);
  return true;
}

}  // namespace

void TeamCrewFromRow(const CrewRecord& row, TeamCrewData* out) {
  *out = TeamCrewData{row.user_id, row.nickname, row.username, row.raw_username, row.avatar,
                      u"",         row.crew_id,  row.team_id,  row.team_role};
}

bool GetCrewById(const std::u16string& crew_id, TeamCrewData* out) {
  return ReadCrew([&](CrewRecord* row) { return Db().GetCrew(crew_id, row); }, out);
}

bool GetTeamCrew(const std::u16string& team_id, const std::u16string& user_id, TeamCrewData* out) {
  return ReadCrew([&](CrewRecord* row) { return Db().GetCrewOfUser(team_id, user_id, row); }, out);
}

bool HasTeamCrew(const std::u16string& team_id, const std::u16string& user_id) {
  TeamCrewData member;
  return GetTeamCrew(team_id, user_id, &member);
}

bool GetTeamCrews(const std::u16string& team_id, std::vector<TeamCrewData>* out) {
  if (LoggedOut()) return false;
  std::vector<CrewRecord> rows;
  if (!Db().GetCrewsOfTeam(team_id, &rows)) return false;
  out->clear();
  for (const CrewRecord& row : rows) TeamCrewFromRow(row, &out->emplace_back());
  return true;
}

bool GetOtherCrewsIfCreator(const std::u16string& team_id, std::vector<TeamCrewData>* out) {
  TeamCrewData me;
  if (!GetTeamCrew(team_id, Runtime::GetInstance().GetAccountId(), &me) ||
      me.team_role != C().team_role_creater) {
    return false;
  }
  std::vector<TeamCrewData> crews;
  if (!GetTeamCrews(team_id, &crews)) return false;
  std::erase_if(crews, [](const TeamCrewData& member) { return IsCurrentUser(member.user_id); });
  *out = std::move(crews);
  return true;
}

bool GetMyTeamRole(const std::u16string& team_id, std::u16string* role) {
  if (LoggedOut()) return false;
  TeamDataRecord team;
  if (!GetTeamRecord(team_id, &team)) return false;
  *role = team.my_team_role;
  return true;
}

bool IsCrewManager(const TeamCrewData& member) { return member.team_role == C().team_role_manager; }
bool IsCrewMember(const TeamCrewData& member) { return member.team_role == C().team_role_member; }

bool IsCurrentUser(const std::u16string& user_id) {
  return !user_id.empty() && user_id == Runtime::GetInstance().GetAccountId();
}

std::u16string FormatCountText(int64_t count) {
  return count < 100 ? nbase::FormatWideString(u"%lld", static_cast<long long>(count)) : u"99+";
}

std::u16string FormatNameWithAccount(const std::u16string& account, const std::u16string& nickname,
                                     bool show_full) {
  std::u16string text = show_full ? account : MaskAccountForDisplay(account);
  return nickname.empty() ? text : nickname + u"(" + text + u")";
}

std::u16string GetMemberDisplayName(const TeamCrewData& member, const std::u16string& viewer_role) {
  if (IsCurrentUser(member.user_id)) return kMyself;
  return FormatNameWithAccount(member.raw_username, member.nickname,
                               viewer_role == C().team_role_creater);
}

std::u16string GetCrewDisplayName(const TeamCrewData& member) {
  if (IsCurrentUser(member.user_id)) return kMyself;
  if (!member.nickname.empty()) return member.nickname;
  std::u16string role;
  if (GetMyTeamRole(member.team_id, &role) && role == C().team_role_creater) {
    return member.username.empty() ? MaskAccountForDisplay(member.raw_username) : member.username;
  }
  return member.raw_username;
}

std::u16string GetCrewAccountText(const TeamCrewData& member, const std::u16string& viewer_role) {
  return IsCurrentUser(member.user_id) || viewer_role == C().team_role_creater ? member.raw_username
                                                                               : member.username;
}

bool AddMemberToSearcher(const TeamCrewData& member, TextSearcher* searcher) {
  return searcher->AddEntry(member.user_id, member.raw_username + member.nickname, u"");
}

void ModifyCrewRole(const std::u16string& new_role, const std::u16string& crew_id,
                    const ResultCallback& callback) {
  if (new_role != C().team_role_manager && new_role != C().team_role_member) {
    PostResultToUi(callback, false, u"内部错误");
    return;
  }
  TeamCrewData member;
  if (!GetCrewById(crew_id, &member)) {
    PostResultToUi(callback, false, u"获取数据失败");
    return;
  }
  if (member.team_role == new_role) {
    PostResultToUi(callback, true, u"操作成功");
    return;
  }
  TeamCrewRoleChange change;
  change.team_id = member.team_id;
  change.crew_id = member.crew_id;
  change.update_at = GetCurrentTimeMicros();
  change.previous_role = member.team_role;
  change.new_role = new_role;
  TeamExManager().ModifyCrewRole({callback}, change);
}

void RemoveTeamCrews(const std::vector<std::u16string>& crew_ids, const std::u16string& team_id,
                     const ResultCallback& callback) {
  std::vector<TeamCrewData> crews;
  if (!GetTeamCrews(team_id, &crews)) {
    PostResultToUi(callback, false, u"获取数据失败");
    return;
  }
  std::vector<std::u16string> kept;
  for (const std::u16string& id : crew_ids) {
    if (std::any_of(crews.begin(), crews.end(), [&](const TeamCrewData& member) {
          return member.crew_id == id && !IsCurrentUser(member.user_id);
        })) {
      kept.push_back(id);
    }
  }
  if (kept.empty()) {
    PostResultToUi(callback, true, u"操作成功");
    return;
  }
  TeamExManager().RemoveCrews({callback}, team_id, kept);
}

}  // namespace zettrapad
