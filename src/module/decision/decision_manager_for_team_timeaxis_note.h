// The team time-axis manager: each change goes to the service first and is
// written into the team tables once accepted, without an operation-log row.
// The display order of a note and an item's next reminder time stay local.
//
// Thread: the UI thread; the requests run on thread 4.
#pragma once

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForTeamTimeAxisNote : public DecisionManagerForTeamTimeAxisNotePort,
                                           public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamTimeAxisNote& GetInstance();

  // Items.
  void ChunkCreate(const ResultCallbackList& callbacks,
                   const TeamTimeAxisItemNewContent& content) override;
  void ChunkModify(const ResultCallbackList& callbacks,
                   const TeamTimeAxisItemModifyContent& content) override;
  void ChunkModifyRemind(const ResultCallbackList& callbacks,
                         const TeamTimeAxisItemModifyRemindContent& content) override;
  void ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                               const TeamItemNextRemindAtChange& change) override;
  void ChunkModifyPriority(const ResultCallbackList& callbacks,
                           const TeamTimeAxisItemModifyPriorityContent& content) override;
  void ChunksDelete(const ResultCallbackList& callbacks, const TeamItemsDeleteContent& content,
                    bool add_to_recycle_bin) override;
  void ChunksMoveToTeam(const ResultCallbackList& callbacks,
                        const TeamTimeAxisItemsMoveToTeamContent& content) override;
  void ChunksMoveToUser(const ResultCallbackList& callbacks,
                        const TeamTimeAxisItemsMoveToUserContent& content) override;

  // Notes.
  void ModifyReversed(const ResultCallbackList& callbacks,
                      const TeamNoteFlagChange& change) override;

 private:
  DecisionManagerForTeamTimeAxisNote() = default;
};

}  // namespace zettrapad
