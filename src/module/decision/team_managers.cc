#include "src/module/decision/team_managers.h"

#include "kit/base/thread_checker.h"
#include "src/module/data/note_data/decision_ports.h"
#include "src/module/decision/decision_manager_for_team_normal_note.h"
#include "src/module/decision/decision_manager_for_team_remind_note.h"
#include "src/module/decision/decision_manager_for_team_timeaxis_note.h"
#include "src/module/decision/decision_manager_for_team_todo_note.h"

namespace zettrapad {

void RegisterTeamManagers() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RegisterDecisionManagerPort(&DecisionManagerForTeamNormalNote::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForTeamRemindNote::GetInstance());
  // Team time-axis and to-do notes and their items.
  RegisterDecisionManagerPort(&DecisionManagerForTeamTimeAxisNote::GetInstance());
  RegisterDecisionManagerPort(&DecisionManagerForTeamTodoNote::GetInstance());
}

}  // namespace zettrapad
