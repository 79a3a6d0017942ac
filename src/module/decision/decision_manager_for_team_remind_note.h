// The manager of team remind notes and their items: each change goes to the
// service, and the team rows follow once the service accepted it
// (team_note_frame.h). Two steps stay local: an item's next reminder after it
// came due, and nothing else is written without the service.
//
// Thread: the UI thread.
#pragma once

#include <vector>

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForTeamRemindNote : public DecisionManagerForTeamRemindNotePort,
                                         public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamRemindNote& GetInstance();

  void CreateNote(const NoteResultCallbackList& callbacks, const std::u16string& team_id,
                  const std::u16string& remote_folder_id, bool single_show) override;
  void ModifyTheme(const ResultCallbackList& callbacks,
                   const TeamNoteModifyThemeContent& content) override;
  void ModifyTitle(const ResultCallbackList& callbacks,
                   const TeamNoteModifyNameContent& content) override;
  void ModifyVisibility(const ResultCallbackList& callbacks,
                        const TeamNoteModifyVisibilityContent& content) override;
  void ModifyTop(const ResultCallbackList& callbacks,
                 const TeamNoteModifyTopContent& content) override;
  void DeleteNote(const ResultCallbackList& callbacks, const TeamNoteDeleteContent& content,
                  bool to_recycle) override;
  void ToPrivate(const NoteResultCallbackList& callbacks,
                 const TeamRemindNoteModifyToPrivateContent& content) override;
  void MoveNote(const ResultCallbackList& callbacks, const TeamNoteMoveInfo& info) override;
  void CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                      const TeamRemindNoteBundle& bundle) override;
  void RecoverNote(const ResultCallbackList& callbacks,
                   const TeamRemindNoteRestoreArgs& args) override;

  void ChunkCreate(const ResultCallbackList& callbacks,
                   const TeamRemindItemNewContent& content) override;
  void ChunkModify(const ResultCallbackList& callbacks,
                   const TeamRemindItemModifyContentAndRemindContent& content) override;
  void ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                               const TeamItemNextRemindAtChange& change) override;
  void ChunksDelete(const ResultCallbackList& callbacks, const TeamItemsDeleteContent& content,
                    bool add_to_recycle_bin) override;
  void ChunksMoveToTeam(const ResultCallbackList& callbacks,
                        const TeamRemindItemsMoveToTeamContent& content) override;
  void ChunksMoveToUser(const ResultCallbackList& callbacks,
                        const TeamRemindItemsMoveToUserContent& content) override;
  void ChunksModifyTop(const ResultCallbackList& callbacks,
                       const TeamRemindItemsModifyTopContent& content) override;
  void ChunksModifyTSort(const ResultCallbackList& callbacks,
                         const TeamRemindItemsModifyTSortContent& content) override;
  void NotesOpcs(const IdsResultCallbackList& callbacks,
                 const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start) override;
  void ChunksOpcs(const IdsResultCallbackList& callbacks,
                  const TeamNotesOpsParam<TeamRemindItemImportEntry>& param, size_t start) override;

  // A new note of the team as given, with its items.
  void NoteCreate(const NoteResultCallbackList& callbacks, const TeamRemindNoteBundle& bundle);

 private:
  // ChunksDelete for the callbacks team_frame::Tell serves (a status or
  // (ok, message)).
  template <class Callback>
  void DeleteChunks(const std::vector<Callback>& callbacks, const TeamItemsDeleteContent& content,
                    bool add_to_recycle_bin);
};

}  // namespace zettrapad
