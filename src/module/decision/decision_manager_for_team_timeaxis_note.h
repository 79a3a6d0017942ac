// The team time-axis manager: each change goes to the service first and is
// written into the team tables once accepted, without an operation-log row.
// The display order of a note and an item's next reminder time stay local.
//
// Thread: the UI thread; the requests run on thread 4.
#pragma once

#include <vector>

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

  // Notes; the display order stays local.
  void ModifyReversed(const ResultCallbackList& callbacks,
                      const TeamNoteFlagChange& change) override;

  // Notes sent to the service.
  void CreateNote(const NoteResultCallbackList& callbacks, const std::u16string& team_id,
                  const std::u16string& remote_folder_id, bool single_show) override;
  void CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                      const TeamTimeAxisNoteBundle& bundle) override;
  void ModifyTheme(const ResultCallbackList& callbacks,
                   const TeamNoteModifyThemeContent& content) override;
  void ModifyTitle(const ResultCallbackList& callbacks,
                   const TeamNoteModifyNameContent& content) override;
  void ModifyVisibility(const ResultCallbackList& callbacks,
                        const TeamNoteModifyVisibilityContent& content) override;
  void ModifyTop(const ResultCallbackList& callbacks,
                 const TeamNoteModifyTopContent& content) override;
  void MoveNote(const ResultCallbackList& callbacks, const TeamNoteMoveInfo& info) override;
  void DeleteNote(const ResultCallbackList& callbacks, const TeamNoteDeleteContent& content,
                  bool to_recycle) override;
  void ToPrivate(const NoteResultCallbackList& callbacks,
                 const TeamTimeAxisNoteModifyToPrivateContent& content) override;
  void RecoverNote(const ResultCallbackList& callbacks,
                   const TeamTimeAxisNoteRestoreArgs& args) override;
  // The import's batch creates, at most 99 a request.
  void NotesOpcs(const IdsResultCallbackList& callbacks,
                 const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start) override;
  void ChunksOpcs(const IdsResultCallbackList& callbacks,
                  const TeamNotesOpsParam<TeamTimeAxisItemImportEntry>& param,
                  size_t start) override;

 private:
  DecisionManagerForTeamTimeAxisNote() = default;

  // ChunksDelete for the callbacks team_frame::Tell serves (a status or
  // (ok, message)).
  template <class Callback>
  void DeleteChunks(const std::vector<Callback>& callbacks, const TeamItemsDeleteContent& content,
                    bool add_to_recycle_bin);
};

}  // namespace zettrapad
