// The manager of team normal notes: each change goes to the service, and the
// team row follows once the service accepted it (team_note_frame.h). Two
// steps stay local: a refused content change is kept as a draft beside the
// text the service holds, and the return to that text sends nothing.
//
// Thread: the UI thread.
#pragma once

#include "kit/base/callback.h"
#include "src/module/data/note_data/decision_ports.h"

namespace zettrapad {

class DecisionManagerForTeamNormalNote : public DecisionManagerForTeamNormalNotePort,
                                         public virtual nbase::SupportWeakCallback {
 public:
  static DecisionManagerForTeamNormalNote& GetInstance();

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
                 const TeamNormalNoteModifyToPrivateContent& content) override;
  void MoveNote(const ResultCallbackList& callbacks, const TeamNoteMoveInfo& info) override;
  void CopyNoteToTeam(const NoteResultCallbackList& callbacks,
                      const TeamNormalNoteBundle& bundle) override;
  void ModifyContent(const ResultCallbackList& callbacks,
                     const TeamNormalNoteModifyContentInfo& info) override;
  void RestoreOriginalContent(const ResultCallbackList& callbacks,
                              const TeamNormalNoteRestoreInfo& info) override;
  void NotesOpcs(const IdsResultCallbackList& callbacks,
                 const TeamNotesOpsParam<TeamNormalNoteImportEntry>& param, size_t start) override;

  // A new note of the team as given (remote_note_id empty).
  void NoteCreate(const NoteResultCallbackList& callbacks, const TeamNormalNoteBundle& bundle);

 private:
  // The move itself; |replaced| (saved at |replaced_at|) is the text it
  // replaces, kept in the personal note's history.
  void SendToPrivate(const NoteResultCallbackList& callbacks,
                     const TeamNormalNoteModifyToPrivateContent& content,
                     const std::u16string& replaced, int64_t replaced_at);
};

}  // namespace zettrapad
