// The team to-do manager: each change goes to the service first and is
// written into the team tables once accepted, without an operation-log row.
// An item's next reminder time and the return to its last accepted text stay
// local.
//
// Thread: the UI thread; the requests run on thread 4.
#pragma once

#include <vector>

#include "kit/base/callback.h"
#include "src/module/client/item_records.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

// The row an imported item becomes from the service's answer: its ids, values
// and times; an item being edited keeps its text, the service's becoming the
// kept original (saved at |now_micros|).
TeamTodoItemRecord ImportedTeamTodoItemRow(const TeamTodoItemImportEntry& entry,
                                           const APIResponseTeamTodoItemInfo& answer,
                                           int64_t now_micros);

class DecisionManagerForTeamTodoNote : public DecisionManagerForTeamTodoNotePort,
                                       public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamTodoNote& GetInstance();

  // Makes room at the new item's pin time and place (one exchange each, only
  // where an item holds that value), then creates it; "创建成功" with its id.
  void CreateItem(const ResultTextCallbackList& callbacks,
                  const TeamTodoItemCreateParams& params) override;
  void ChunkCreate(const ResultTextCallbackList& callbacks,
                   const TeamTodoItemNewContent& item) override;
  void ChunksModifyTop(const ResultCallbackList& callbacks,
                       const TeamTodoItemsModifyTopContent& content) override;
  void ChunksModifyTSort(const ResultCallbackList& callbacks,
                         const TeamTodoItemsModifyTSortContent& content) override;
  void ChunkDo(const ResultCallbackList& callbacks, const TeamTodoItemDoContent& content) override;
  void ChunkModifyUnDone(const ResultCallbackList& callbacks,
                         const TeamTodoItemUnDoneContent& content) override;
  void ChunkModify(const ResultCallbackList& callbacks,
                   const TeamTodoItemModifyAllContent& content) override;
  void ChunkModifyContent(const ResultCallbackList& callbacks,
                          const TeamTodoItemModifyContentOnly& content) override;
  void ChunkModifyConstantAndNotify(
      const ResultCallbackList& callbacks,
      const TeamTodoItemModifyConstantAndNotifyContent& content) override;
  void ChunkModifyNotifyUsers(const ResultCallbackList& callbacks,
                              const TeamTodoItemModifyNotifyUsersContent& content) override;
  void ChunkModifyPriority(const ResultCallbackList& callbacks,
                           const TeamTodoItemModifyPriorityContent& content) override;
  void ChunkRestoreOriginalContent(const ResultCallbackList& callbacks,
                                   const TeamTodoItemRestoreContent& content) override;
  void ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                               const TeamTodoItemModifyNextRemindAtContent& content) override;
  void ChunksMoveToTeam(const ResultCallbackList& callbacks,
                        const TeamTodoItemsMoveToTeamContent& content) override;
  void ChunksMoveToUser(const ResultCallbackList& callbacks,
                        const TeamTodoItemsMoveToUserContent& content) override;
  void ChunksDelete(const ResultCallbackList& callbacks, const TeamTodoItemsDeleteContent& content,
                    bool add_to_recycle) override;

  // Notes.
  void CreateNote(const NoteResultCallbackList& callbacks, const std::u16string& team_id,
                  const std::u16string& remote_folder_id, bool single_show) override;
  void CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                      const TeamTodoNoteBundle& bundle) override;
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
                 const TeamTodoNoteModifyToPrivateContent& content) override;
  void RecoverNote(const ResultCallbackList& callbacks,
                   const TeamTodoNoteRestoreArgs& args) override;
  // The import's batch creates, at most 99 a request.
  void NotesOpcs(const IdsResultCallbackList& callbacks,
                 const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start) override;
  void ChunksOpcs(const IdsResultCallbackList& callbacks,
                  const TeamNotesOpsParam<TeamTodoItemImportEntry>& param, size_t start) override;

 private:
  DecisionManagerForTeamTodoNote() = default;

  // ChunksDelete for the callbacks team_frame::Tell serves (a status or
  // (ok, message)).
  template <class Callback>
  void DeleteChunks(const std::vector<Callback>& callbacks,
                    const TeamTodoItemsDeleteContent& content, bool add_to_recycle);

  // The stages of CreateItem; each checks the team and the note again.
  void CreateItemShiftTops(const ResultTextCallbackList& callbacks,
                           const TeamTodoItemCreateParams& params);
  void CreateItemShiftSorts(const ResultTextCallbackList& callbacks,
                            const TeamTodoItemCreateParams& params);
  void CreateItemSend(const ResultTextCallbackList& callbacks,
                      const TeamTodoItemCreateParams& params);
  void ChunksModifySort(const ResultCallbackList& callbacks,
                        const TeamItemsModifySortInfo& content);
};

}  // namespace zettrapad
