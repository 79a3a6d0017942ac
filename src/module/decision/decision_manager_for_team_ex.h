// DecisionManagerForTeamEx: the team itself and its members. Creating,
// joining, renaming, the default role, the invite code, the to-do list looks,
// the default folder, roles, removals, transfer, deletion, dissolution and
// leaving go to the service first and are then mirrored in the teams and
// crews tables (a removed team also leaves its folders, notes, items and sync
// times); the expand state is local only. Rights are the callers' to check.
//
// Thread: the UI thread; every callback gets its answer in a task of thread 0.
#pragma once

#include <string>
#include <vector>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForTeamEx : public DecisionManagerForTeamExPort,
                                 public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamEx& GetInstance();

  // A team the answer names is stored with its members; one already stored
  // is replaced, keeping its expand state.
  void CreateTeam(const std::vector<CreateTeamCallback>& callbacks, const std::u16string& team_name,
                  const std::u16string& default_team_role) override;
  void JoinTeam(const std::vector<JoinTeamCallback>& callbacks,
                const std::u16string& team_code) override;
  void ModifyTeamName(const ResultCallbackList& callbacks,
                      const TeamValueChangeParam& param) override;
  void ModifyDefaultTeamRole(const ResultCallbackList& callbacks,
                             const TeamValueChangeParam& param) override;
  // The code the service made is stored and handed on; |param|'s value is not used.
  void ResetTeamCode(const std::vector<TeamCodeCallback>& callbacks,
                     const TeamValueChangeParam& param) override;
  // "内部错误", nothing sent, for a kind other than "todo_note" or a list key
  // outside "today", "yestoday", "future", "assign_me", "done", "todo_box".
  void ModifyTodoSetting(const ResultCallbackList& callbacks,
                         const TeamTodoSettingChangeParam& param) override;
  void ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                  const TeamValueChangeParam& param) override;
  void SetTeamExpand(const ResultCallbackList& callbacks,
                     const TeamValueChangeParam& param) override;
  void ModifyCrewRole(const ResultCallbackList& callbacks,
                      const TeamCrewRoleChange& change) override;
  // The team row's member count drops with the rows removed.
  void RemoveCrews(const ResultCallbackList& callbacks, const std::u16string& team_id,
                   const std::vector<std::u16string>& crew_ids) override;
  void DeleteTeam(const ResultCallbackList& callbacks, const std::u16string& team_id) override;
  void BreakTeam(const ResultCallbackList& callbacks, const std::u16string& team_id) override;
  void LeaveTeam(const ResultCallbackList& callbacks, const std::u16string& team_id) override;
  // The stored row and members become the answer's, expanded only when the
  // stored row was.
  void TransferTeam(const ResultCallbackList& callbacks, const std::u16string& team_id,
                    const std::u16string& crew_id) override;
};

}  // namespace zettrapad
