// The members (crews) of a team as the windows show them: reads from the
// crews table, display names that depend on who looks, the count badge, the
// member search, and the two member changes (role, removal) that the team
// manager carries out. UI thread. Every read answers false while no account
// is signed in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/crew_record.h"

namespace zettrapad {

class TextSearcher;

struct TeamCrewData {
  std::u16string user_id;
  std::u16string nickname;
  std::u16string username;
  std::u16string raw_username;  // the account: phone number or e-mail address
  std::u16string avatar;
  std::u16string user_role;
  std::u16string crew_id;
  std::u16string team_id;
  std::u16string team_role;  // "team_creater", "team_manager" or "team_member"
};

void TeamCrewFromRow(const CrewRecord& row, TeamCrewData* out);

bool GetCrewById(const std::u16string& crew_id, TeamCrewData* out);
bool GetTeamCrew(const std::u16string& team_id, const std::u16string& user_id, TeamCrewData* out);
bool HasTeamCrew(const std::u16string& team_id, const std::u16string& user_id);
bool GetTeamCrews(const std::u16string& team_id, std::vector<TeamCrewData>* out);
// The other members, for the team's creator only.
bool GetOtherCrewsIfCreator(const std::u16string& team_id, std::vector<TeamCrewData>* out);
bool GetMyTeamRole(const std::u16string& team_id, std::u16string* role);
bool IsCrewManager(const TeamCrewData& member);
bool IsCrewMember(const TeamCrewData& member);
bool IsCurrentUser(const std::u16string& user_id);

// "%lld" below 100, else "99+".
std::u16string FormatCountText(int64_t count);
// "我自己" for the signed-in user; else the account (masked unless the viewer
// created the team) after the nickname in parentheses.
std::u16string GetMemberDisplayName(const TeamCrewData& member, const std::u16string& viewer_role);
std::u16string FormatNameWithAccount(const std::u16string& account, const std::u16string& nickname,
                                     bool show_full);
std::u16string GetCrewDisplayName(const TeamCrewData& member);
std::u16string GetCrewAccountText(const TeamCrewData& member, const std::u16string& viewer_role);
// One entry keyed by the user id: the account, then the nickname.
bool AddMemberToSearcher(const TeamCrewData& member, TextSearcher* searcher);

// The callback always runs later on the UI thread. A role other than manager
// or member is refused; the present role, or removing nobody but oneself,
// answers success without asking the team manager.
void ModifyCrewRole(const std::u16string& new_role, const std::u16string& crew_id,
                    const ResultCallback& callback);
void RemoveTeamCrews(const std::vector<std::u16string>& crew_ids, const std::u16string& team_id,
                     const ResultCallback& callback);

}  // namespace zettrapad
