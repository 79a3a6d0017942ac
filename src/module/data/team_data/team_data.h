// What the team windows read of a team and the changes they ask for. Reads
// come from the local team tables; a change first checks that the team is
// there and that the user's role in it allows the change, then goes to the
// team manager, which calls the service. Every failure found here is posted
// to the caller on thread 0, never answered inside the call.
//
// Thread: the UI thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/module/data/note_data/decision_ports.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/data/user_data/personal_settings.h"

namespace zettrapad {
namespace TeamData {

struct MemberSelection {
  std::u16string user_id;
  std::u16string nickname;
  std::u16string username;
  std::u16string raw_username;
  std::u16string avatar;
  bool selected = false;

  bool operator==(const MemberSelection&) const = default;
};

struct JoinResult {
  std::u16string team_id;
  std::u16string team_name;
};

using CreateTeamCallback = DecisionManagerForTeamExPort::CreateTeamCallback;
using JoinTeamCallback =
    std::function<void(bool ok, const std::u16string& message, const JoinResult& result)>;
using TeamCodeCallback = DecisionManagerForTeamExPort::TeamCodeCallback;

// Whether the team still has a live note of any kind (items not counted). A
// count that cannot be taken answers true: deleting the team then warns.
bool TeamHasNotes(const std::u16string& team_id);
// One row per member, in stored order, selected when |user_id_list| is "all"
// or names the member.
bool GetTeamMemberSelection(const std::u16string& team_id, const std::u16string& user_id_list,
                            std::vector<MemberSelection>* out);
// Only for "todo_note" and the six team lists.
bool GetTeamVirtualNoteTheme(const std::u16string& team_id, const std::u16string& note_type,
                             const std::u16string& virtual_key, NoteThemeInfo* out);
bool GetTeamExpand(const std::u16string& team_id, std::u16string* expand_onoff);

void CreateTeam(const std::u16string& team_name, const std::u16string& default_team_role,
                CreateTeamCallback callback);
void JoinTeam(const std::u16string& team_code, JoinTeamCallback callback);
void ModifyTeamName(const std::u16string& team_id, const std::u16string& name,
                    ResultCallback callback);
void ModifyTeamDefaultFolderName(const std::u16string& team_id, const std::u16string& name,
                                 ResultCallback callback);
void ModifyTeamTodoSetting(const std::u16string& team_id, const std::u16string& note_type,
                           const std::u16string& virtual_key, const NoteThemeInfo& setting,
                           ResultCallback callback);
void ModifyTeamDefaultRole(const std::u16string& team_id, const std::u16string& role,
                           ResultCallback callback);
// Creator only.
void ResetTeamCode(const std::u16string& team_id, TeamCodeCallback callback);
void DeleteTeam(const std::u16string& team_id, ResultCallback callback);
void BreakTeam(const std::u16string& team_id, ResultCallback callback);
// To another member of the same team.
void TransferTeam(const std::u16string& team_id, const std::u16string& crew_id,
                  ResultCallback callback);
// Managers and members only.
void LeaveTeam(const std::u16string& team_id, ResultCallback callback);
void SetTeamExpand(const std::u16string& team_id, bool expanded);

// "团队名称：<name>\n入团口令：<code>" on the clipboard: (true, "复制成功") or
// (false, "复制失败").
void CopyTeamJoinInfo(const std::u16string& team_name, const std::u16string& team_code,
                      ResultCallback callback);

void OnCreateTeamResult(bool ok, const std::u16string& message, const std::u16string& team_id,
                        const std::u16string& team_code, const CreateTeamCallback& callback);
void OnJoinTeamResult(bool ok, const std::u16string& message,
                      const DecisionManagerForTeamExPort::JoinResult& joined,
                      const JoinTeamCallback& callback);

// Downloads a team just joined (its rows, crews, folders, notes and items).
// The sync layer sits beside this one, so the program installs it at start-up;
// until then a join downloads nothing.
using TeamSyncStarter = std::function<void(const std::u16string& team_id)>;
void SetTeamSyncStarter(TeamSyncStarter starter);

}  // namespace TeamData
}  // namespace zettrapad
