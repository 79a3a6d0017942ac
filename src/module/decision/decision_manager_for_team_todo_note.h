// The team to-do manager: each change goes to the service first and is
// written into the team tables once accepted, without an operation-log row.
// An item's next reminder time and the return to its last accepted text stay
// local.
//
// Thread: the UI thread; the requests run on thread 4.
#pragma once

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForTeamTodoNote : public DecisionManagerForTeamTodoNotePort,
                                       public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamTodoNote& GetInstance();

  void ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                               const TeamTodoItemModifyNextRemindAtContent& content) override;

 private:
  DecisionManagerForTeamTodoNote() = default;
};

}  // namespace zettrapad
