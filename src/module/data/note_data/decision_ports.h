// What the data layer needs of the decision managers, which sit above it: one
// port per manager, declared here, implemented and registered by the manager.
// A personal manager writes the change and its operation-log row locally; a
// team manager sends the change to the service first. Every operation takes a
// list of callbacks and reports once to each of them on thread 0.
//
// The base class of each port is what answers while no manager is registered:
// every callback gets (false, "内部错误") and one log line names the operation.
//
// Thread: the UI thread, for registration and for every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/data/note_data/note_bundles.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/team_change_records.h"
#include "src/module/db/team_operation_records.h"
#include "src/module/db/user_note_change_records.h"

namespace zettrapad {

// Change records of the team managers; the team id comes from the stored row.
using TeamNoteModifyThemeContent = TeamNoteThemeChange;
using TeamNoteModifyNameContent = TeamNoteTitleChange;
using TeamNoteModifyVisibilityContent = TeamNoteVisibilityChange;
using TeamNoteModifyTopContent = TeamNoteTopChange;
// A team note moved inside its team: its folder and fold_at before and after.
using TeamNoteMoveInfo = TeamNoteMoveChange;
using TeamNormalNoteModifyContentInfo = TeamNormalNoteContentChange;

struct TeamNoteDeleteContent {
  int64_t delete_at = 0;
  std::u16string team_id;
  std::u16string remote_note_id;
};

// Back to the kept content of a personal normal note (no operation-log row).
struct UserNormalNoteRestoreInfo {
  std::u16string local_note_id;
  int64_t update_at = 0;
};

// A team note made a private note of the user: the note's fields (privacy
// "on"), then per kind the content or the items, made anew without ids.
struct NoteToPrivateFields : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;
  std::u16string team_id;
  std::u16string privacy;
  std::u16string single_show;
  int64_t local_sort = 0;
};

struct TeamNormalNoteModifyToPrivateContent : NoteToPrivateFields {
  std::u16string content;
  int64_t local_at = 0;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  int64_t vscroll_pos = 0;
};

struct TeamRemindNoteModifyToPrivateContent : NoteToPrivateFields {
  std::vector<UserRemindItemRow> items;  // local_item_id empty
};

struct TeamTimeAxisNoteModifyToPrivateContent : NoteToPrivateFields {
  std::u16string reversed;
  std::vector<UserTimeAxisItemRow> items;  // local_item_id empty
};

// The operations every personal note manager has.
template <class Bundle, class TeamBundle>
class UserNoteManagerPort {
 public:
  virtual ~UserNoteManagerPort() = default;

  // A new note in |local_folder_id| (empty: no folder).
  virtual void CreateNote(const NoteResultCallbackList& callbacks,
                          const std::u16string& local_folder_id, bool is_private,
                          bool single_show);
  // The kind's built-in first-run note at |position|.
  virtual void CreateDefaultNote(const NoteResultCallbackList& callbacks, NotePosition position);
  virtual void ModifyTheme(const ResultCallbackList& callbacks,
                           const UserNoteModifyThemeDetails& details);
  virtual void ModifyPrivacy(const ResultCallbackList& callbacks,
                             const UserNoteModifyPrivacyDetails& details);
  virtual void ModifyTitle(const ResultCallbackList& callbacks,
                           const UserNoteModifyTitleDetails& details);
  virtual void ModifyVisibility(const ResultCallbackList& callbacks,
                                const UserNoteModifyVisibilityDetails& details);
  virtual void ModifyTop(const ResultCallbackList& callbacks,
                         const UserNoteModifyTopDetails& details);
  virtual void DeleteNote(const ResultCallbackList& callbacks, const UserNoteDeleteDetails& details,
                          bool to_recycle);
  virtual void MoveNoteToUser(const ResultCallbackList& callbacks,
                              const UserNoteMoveDetails& details);
  virtual void NoteNew(const NoteResultCallbackList& callbacks, const Bundle& bundle);
  virtual void CopyNoteToTeam(const NoteResultCallbackList& callbacks, const TeamBundle& bundle);
};

// The operations every team note manager has.
template <class TeamBundle, class ToPrivateContent>
class TeamNoteManagerPort {
 public:
  virtual ~TeamNoteManagerPort() = default;

  // A new note in the team's folder |remote_folder_id| (empty: no folder).
  virtual void CreateNote(const NoteResultCallbackList& callbacks, const std::u16string& team_id,
                          const std::u16string& remote_folder_id, bool single_show);
  virtual void ModifyTheme(const ResultCallbackList& callbacks,
                           const TeamNoteModifyThemeContent& content);
  virtual void ModifyTitle(const ResultCallbackList& callbacks,
                           const TeamNoteModifyNameContent& content);
  virtual void ModifyVisibility(const ResultCallbackList& callbacks,
                                const TeamNoteModifyVisibilityContent& content);
  virtual void ModifyTop(const ResultCallbackList& callbacks,
                         const TeamNoteModifyTopContent& content);
  virtual void DeleteNote(const ResultCallbackList& callbacks, const TeamNoteDeleteContent& content,
                          bool to_recycle);
  virtual void ToPrivate(const NoteResultCallbackList& callbacks, const ToPrivateContent& content);
  virtual void MoveNote(const ResultCallbackList& callbacks, const TeamNoteMoveInfo& info);
  virtual void CopyNoteToTeam(const NoteResultCallbackList& callbacks, const TeamBundle& bundle);
};

class DecisionManagerForUserNormalNotePort
    : public UserNoteManagerPort<NormalNoteBundle, TeamNormalNoteBundle> {
 public:
  virtual void ModifyContent(const ResultCallbackList& callbacks,
                             const UserNormalNoteModifyContentDetails& details);
  virtual void RestoreOriginalContent(const ResultCallbackList& callbacks,
                                      const UserNormalNoteRestoreInfo& info);
};

class DecisionManagerForUserRemindNotePort
    : public UserNoteManagerPort<RemindNoteBundle, TeamRemindNoteBundle> {};

class DecisionManagerForUserTimeAxisNotePort
    : public UserNoteManagerPort<TimeAxisNoteBundle, TeamTimeAxisNoteBundle> {
 public:
  // The reversed switch; written locally only, no operation-log row.
  virtual void ModifyReversed(const ResultCallbackList& callbacks,
                              const UserNoteFlagChange& change);
};

// The to-do managers' port comes with the to-do data layer; only the built-in
// first-run note is asked of it here.
class DecisionManagerForUserTodoNotePort {
 public:
  virtual ~DecisionManagerForUserTodoNotePort() = default;
  virtual void CreateDefaultNote(const NoteResultCallbackList& callbacks, NotePosition position);
};

class DecisionManagerForTeamNormalNotePort
    : public TeamNoteManagerPort<TeamNormalNoteBundle, TeamNormalNoteModifyToPrivateContent> {
 public:
  virtual void ModifyContent(const ResultCallbackList& callbacks,
                             const TeamNormalNoteModifyContentInfo& info);
  virtual void RestoreOriginalContent(const ResultCallbackList& callbacks,
                                      const TeamNormalNoteRestoreInfo& info);
};

class DecisionManagerForTeamRemindNotePort
    : public TeamNoteManagerPort<TeamRemindNoteBundle, TeamRemindNoteModifyToPrivateContent> {};

class DecisionManagerForTeamTimeAxisNotePort
    : public TeamNoteManagerPort<TeamTimeAxisNoteBundle, TeamTimeAxisNoteModifyToPrivateContent> {
 public:
  virtual void ModifyReversed(const ResultCallbackList& callbacks,
                              const TeamNoteFlagChange& change);
};

// What the backups of a note need (the backup and recycle layer).
class NoteBackupPort {
 public:
  virtual ~NoteBackupPort() = default;
  // Takes a backup of the note's content; false when it could not.
  virtual bool BackupNote(const NoteIdInfoType& note);
  // Deletes every stored backup of the note.
  virtual bool DeleteNoteBackups(const NoteIdInfoType& note);
};

// Registration (not owned; a port must outlive its registration; nullptr
// restores the base) and access.
void RegisterDecisionManagerPort(DecisionManagerForUserNormalNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForUserRemindNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForUserTimeAxisNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForUserTodoNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamNormalNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamRemindNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamTimeAxisNotePort* port);
void RegisterNoteBackupPort(NoteBackupPort* port);

DecisionManagerForUserNormalNotePort& UserNormalNoteManager();
DecisionManagerForUserRemindNotePort& UserRemindNoteManager();
DecisionManagerForUserTimeAxisNotePort& UserTimeAxisNoteManager();
DecisionManagerForUserTodoNotePort& UserTodoNoteManager();
DecisionManagerForTeamNormalNotePort& TeamNormalNoteManager();
DecisionManagerForTeamRemindNotePort& TeamRemindNoteManager();
DecisionManagerForTeamTimeAxisNotePort& TeamTimeAxisNoteManager();
NoteBackupPort& NoteBackups();

}  // namespace zettrapad
