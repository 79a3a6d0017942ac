#include "src/module/decision/decision_manager_for_team_todo_note.h"

#include <utility>

#include "src/module/decision/team_list_writes.h"

namespace zettrapad {
namespace {

using namespace team_list;  // NOLINT: the shared texts and writes

}  // namespace

DecisionManagerForTeamTodoNote& DecisionManagerForTeamTodoNote::GetInstance() {
  static DecisionManagerForTeamTodoNote manager;
  return manager;
}

void DecisionManagerForTeamTodoNote::ChunkModifyNextRemindAt(
    const ResultCallbackList& callbacks, const TeamTodoItemModifyNextRemindAtContent& content) {
  const bool ok = Db().SetTeamTodoItemNextRemindAt(content);
  PostToEach(callbacks, ok, std::u16string(ok ? kOperationSuccessText : kModifyFailed));
}

}  // namespace zettrapad
