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
#include <functional>
#include <string>
#include <vector>

#include "src/module/data/import_data/import_transfer.h"
#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/data/note_data/note_bundles.h"
#include "src/module/data/note_data/note_records.h"
#include "src/module/data/note_data/result_callbacks.h"
#include "src/module/data/todo_item_data/todo_item_payloads.h"
#include "src/module/db/personal_record.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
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

// A list note's items (local_item_id empty), with the team items' ids in the
// same order: the move matches them with the service's changes.
template <class Item>
struct ListNoteToPrivateFields : NoteToPrivateFields {
  std::vector<Item> items;
  std::vector<std::u16string> remote_item_ids;
};

struct TeamRemindNoteModifyToPrivateContent : ListNoteToPrivateFields<UserRemindItemRow> {};

struct TeamTimeAxisNoteModifyToPrivateContent : ListNoteToPrivateFields<UserTimeAxisItemRow> {
  std::u16string reversed;
};

struct TeamTodoNoteModifyToPrivateContent : ListNoteToPrivateFields<UserTodoItemRow> {};

// The operations every personal note manager has.
template <class Bundle, class TeamBundle>
class UserNoteManagerPort {
 public:
  virtual ~UserNoteManagerPort() = default;

  // A new note in |local_folder_id| (empty: no folder).
  virtual void CreateNote(const NoteResultCallbackList& callbacks,
                          const std::u16string& local_folder_id, bool is_private, bool single_show);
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

// The backup restore of a personal list note: the note's live items are
// marked deleted and the backup's items put in their place, in one entry.
template <class RecoverDetails>
class UserNoteRecoverPort {
 public:
  virtual ~UserNoteRecoverPort() = default;

  virtual void RecoverNote(const ResultCallbackList& callbacks, const RecoverDetails& details);
};

// The backup restore of a team list note: the backup's items are sent to the
// service as the note's new list and, once accepted, replace the local items.
template <class Item>
struct TeamNoteRestoreArgsOf {
  std::u16string team_id;
  std::u16string remote_note_id;  // empty: the team's to-do inbox
  int64_t update_at = 0;          // microseconds
  std::vector<Item> current_items;
  std::vector<Item> restored_items;
};
using TeamTodoNoteRestoreArgs = TeamNoteRestoreArgsOf<TeamTodoItemBackupContent>;
using TeamRemindNoteRestoreArgs = TeamNoteRestoreArgsOf<TeamRemindItemBackupContent>;
using TeamTimeAxisNoteRestoreArgs = TeamNoteRestoreArgsOf<TeamTimeAxisItemBackupContent>;

template <class Args>
class TeamNoteRecoverPort {
 public:
  virtual ~TeamNoteRecoverPort() = default;

  virtual void RecoverNote(const ResultCallbackList& callbacks, const Args& args);
};

// The item operations every personal item manager has. A personal manager
// writes the rows with their operation-log row, except SetItemNextRemindAt,
// which writes the row alone; MoveItemsToTeam goes to the service first.
template <class Records>
class UserItemManagerPort : public UserNoteRecoverPort<typename Records::UserRecover> {
 public:
  virtual ~UserItemManagerPort() = default;

  virtual void AddItems(const ResultCallbackList& callbacks,
                        const typename Records::UserNew& details);
  virtual void SetItemNextRemindAt(const ResultCallbackList& callbacks,
                                   const ItemNextRemindAtChange& change);
  virtual void DeleteItems(const ResultCallbackList& callbacks,
                           const UserItemsDeleteDetails& details, bool add_to_recycle_bin);
  virtual void MoveItemsToTeam(const ResultCallbackList& callbacks,
                               const typename Records::UserMoveToTeam& content);
};

// The item operations every team item manager has; all but
// ChunkModifyNextRemindAt (local only) and ChunksMoveToUser (a personal create,
// then ChunksDelete) go to the service before the local rows change.
template <class Records>
class TeamItemManagerPort {
 public:
  virtual ~TeamItemManagerPort() = default;

  virtual void ChunkCreate(const ResultCallbackList& callbacks,
                           const typename Records::TeamNew& content);
  virtual void ChunkModify(const ResultCallbackList& callbacks,
                           const typename Records::TeamModify& content);
  virtual void ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                                       const TeamItemNextRemindAtChange& change);
  virtual void ChunksDelete(const ResultCallbackList& callbacks,
                            const TeamItemsDeleteContent& content, bool add_to_recycle_bin);
  virtual void ChunksMoveToTeam(const ResultCallbackList& callbacks,
                                const typename Records::TeamMoveToTeam& content);
  virtual void ChunksMoveToUser(const ResultCallbackList& callbacks,
                                const typename Records::TeamMoveToUser& content);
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
    : public UserNoteManagerPort<RemindNoteBundle, TeamRemindNoteBundle>,
      public UserItemManagerPort<RemindItemManagerRecords> {
 public:
  virtual void ModifyItemContentAndRemind(
      const ResultCallbackList& callbacks,
      const UserRemindItemModifyContentAndRemindDetails& details);
  virtual void ModifyItemsTop(const ResultCallbackList& callbacks,
                              const UserItemsModifyTopDetails& details);
  virtual void ModifyItemsTsort(const ResultCallbackList& callbacks,
                                const UserItemsModifyTsortDetails& details);
};

class DecisionManagerForUserTimeAxisNotePort
    : public UserNoteManagerPort<TimeAxisNoteBundle, TeamTimeAxisNoteBundle>,
      public UserItemManagerPort<TimeAxisItemManagerRecords> {
 public:
  virtual void ModifyItem(const ResultCallbackList& callbacks,
                          const UserTimeAxisItemModifyDetails& details);
  virtual void ModifyItemRemind(const ResultCallbackList& callbacks,
                                const UserTimeAxisItemModifyRemindDetails& details);
  virtual void ModifyItemPriority(const ResultCallbackList& callbacks,
                                  const UserItemModifyPriorityDetails& details);
  // The reversed switch; written locally only, no operation-log row.
  virtual void ModifyReversed(const ResultCallbackList& callbacks,
                              const UserNoteFlagChange& change);
};

// The personal to-do manager: the note operations every personal manager has
// and the item operations. Every item operation but MoveItemsToTeam is local;
// each writes its operation-log row with the change, except
// RestoreItemOriginalContent and SetItemNextRemindAt.
class DecisionManagerForUserTodoNotePort
    : public UserNoteManagerPort<TodoNoteBundle, TeamTodoNoteBundle>,
      public UserNoteRecoverPort<UserTodoNoteRecoverDetails> {
 public:
  // To-do items.
  // Makes room at the new item's top_at and sort, then adds it with the
  // defaults of a new item.
  virtual void CreateItem(const ResultCallbackList& callbacks,
                          const UserTodoItemCreateParams& params);
  virtual void AddItems(const ResultCallbackList& callbacks,
                        const std::vector<TodoItemInfo>& items);
  virtual void ModifyItemAll(const ResultCallbackList& callbacks,
                             const UserTodoItemModifyAllDetails& details);
  virtual void DoItem(const ResultCallbackList& callbacks, const UserTodoItemDoDetails& details);
  virtual void ModifyItemUndone(const ResultCallbackList& callbacks,
                                const UserTodoItemModifyUndoneDetails& details);
  virtual void ModifyItemsTop(const ResultCallbackList& callbacks,
                              const UserItemsModifyTopDetails& details);
  virtual void ModifyItemsTsort(const ResultCallbackList& callbacks,
                                const UserItemsModifyTsortDetails& details);
  virtual void ModifyItemContent(const ResultCallbackList& callbacks,
                                 const UserTodoItemModifyContentDetails& details);
  virtual void RestoreItemOriginalContent(const ResultCallbackList& callbacks,
                                          const std::u16string& local_item_id);
  virtual void ModifyItemConstantAndNotify(
      const ResultCallbackList& callbacks,
      const UserTodoItemModifyConstantAndNotifyDetails& details);
  virtual void SetItemNextRemindAt(const ResultCallbackList& callbacks,
                                   const ItemNextRemindAtChange& change);
  virtual void ModifyItemPriority(const ResultCallbackList& callbacks,
                                  const UserItemModifyPriorityDetails& details);
  virtual void MoveItemsToTeam(const ResultCallbackList& callbacks,
                               const UserTodoItemsMoveToTeamContent& content);
  virtual void DeleteItems(const ResultCallbackList& callbacks,
                           const UserItemsDeleteDetails& details, bool to_recycle_bin);
};

// The team to-do manager: the note operations every team manager has and the
// item operations. Each goes to the service first and is written locally once
// accepted, except ChunkRestoreOriginalContent and ChunkModifyNextRemindAt,
// which are local only. The item creates report the new item's remote id as
// the third text.
class DecisionManagerForTeamTodoNotePort
    : public TeamNoteManagerPort<TeamTodoNoteBundle, TeamTodoNoteModifyToPrivateContent>,
      public TeamNoteRecoverPort<TeamTodoNoteRestoreArgs> {
 public:
  virtual void CreateItem(const ResultTextCallbackList& callbacks,
                          const TeamTodoItemCreateParams& params);
  virtual void ChunkCreate(const ResultTextCallbackList& callbacks,
                           const TeamTodoItemNewContent& item);
  virtual void ChunksModifyTop(const ResultCallbackList& callbacks,
                               const TeamTodoItemsModifyTopContent& content);
  virtual void ChunksModifyTSort(const ResultCallbackList& callbacks,
                                 const TeamTodoItemsModifyTSortContent& content);
  virtual void ChunkDo(const ResultCallbackList& callbacks, const TeamTodoItemDoContent& content);
  virtual void ChunkModifyUnDone(const ResultCallbackList& callbacks,
                                 const TeamTodoItemUnDoneContent& content);
  virtual void ChunkModify(const ResultCallbackList& callbacks,
                           const TeamTodoItemModifyAllContent& content);
  virtual void ChunkModifyContent(const ResultCallbackList& callbacks,
                                  const TeamTodoItemModifyContentOnly& content);
  virtual void ChunkModifyConstantAndNotify(
      const ResultCallbackList& callbacks,
      const TeamTodoItemModifyConstantAndNotifyContent& content);
  virtual void ChunkModifyNotifyUsers(const ResultCallbackList& callbacks,
                                      const TeamTodoItemModifyNotifyUsersContent& content);
  virtual void ChunkModifyPriority(const ResultCallbackList& callbacks,
                                   const TeamTodoItemModifyPriorityContent& content);
  virtual void ChunkRestoreOriginalContent(const ResultCallbackList& callbacks,
                                           const TeamTodoItemRestoreContent& content);
  virtual void ChunkModifyNextRemindAt(const ResultCallbackList& callbacks,
                                       const TeamTodoItemModifyNextRemindAtContent& content);
  virtual void ChunksMoveToTeam(const ResultCallbackList& callbacks,
                                const TeamTodoItemsMoveToTeamContent& content);
  virtual void ChunksMoveToUser(const ResultCallbackList& callbacks,
                                const TeamTodoItemsMoveToUserContent& content);
  virtual void ChunksDelete(const ResultCallbackList& callbacks,
                            const TeamTodoItemsDeleteContent& content, bool add_to_recycle);
  // Batch creates of imported records, at most 99 a request.
  virtual void NotesOpcs(const IdsResultCallbackList& callbacks,
                         const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start);
  virtual void ChunksOpcs(const IdsResultCallbackList& callbacks,
                          const TeamNotesOpsParam<TeamTodoItemImportEntry>& param, size_t start);
};

class DecisionManagerForTeamNormalNotePort
    : public TeamNoteManagerPort<TeamNormalNoteBundle, TeamNormalNoteModifyToPrivateContent> {
 public:
  virtual void ModifyContent(const ResultCallbackList& callbacks,
                             const TeamNormalNoteModifyContentInfo& info);
  virtual void RestoreOriginalContent(const ResultCallbackList& callbacks,
                                      const TeamNormalNoteRestoreInfo& info);
  virtual void NotesOpcs(const IdsResultCallbackList& callbacks,
                         const TeamNotesOpsParam<TeamNormalNoteImportEntry>& param, size_t start);
};

class DecisionManagerForTeamRemindNotePort
    : public TeamNoteManagerPort<TeamRemindNoteBundle, TeamRemindNoteModifyToPrivateContent>,
      public TeamItemManagerPort<RemindItemManagerRecords>,
      public TeamNoteRecoverPort<TeamRemindNoteRestoreArgs> {
 public:
  virtual void ChunksModifyTop(const ResultCallbackList& callbacks,
                               const TeamRemindItemsModifyTopContent& content);
  virtual void ChunksModifyTSort(const ResultCallbackList& callbacks,
                                 const TeamRemindItemsModifyTSortContent& content);
  virtual void NotesOpcs(const IdsResultCallbackList& callbacks,
                         const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start);
  virtual void ChunksOpcs(const IdsResultCallbackList& callbacks,
                          const TeamNotesOpsParam<TeamRemindItemImportEntry>& param, size_t start);
};

class DecisionManagerForTeamTimeAxisNotePort
    : public TeamNoteManagerPort<TeamTimeAxisNoteBundle, TeamTimeAxisNoteModifyToPrivateContent>,
      public TeamItemManagerPort<TimeAxisItemManagerRecords>,
      public TeamNoteRecoverPort<TeamTimeAxisNoteRestoreArgs> {
 public:
  virtual void ChunkModifyRemind(const ResultCallbackList& callbacks,
                                 const TeamTimeAxisItemModifyRemindContent& content);
  virtual void ChunkModifyPriority(const ResultCallbackList& callbacks,
                                   const TeamTimeAxisItemModifyPriorityContent& content);
  virtual void ModifyReversed(const ResultCallbackList& callbacks,
                              const TeamNoteFlagChange& change);
  virtual void NotesOpcs(const IdsResultCallbackList& callbacks,
                         const TeamNotesOpsParam<TeamNoteImportEntry>& param, size_t start);
  virtual void ChunksOpcs(const IdsResultCallbackList& callbacks,
                          const TeamNotesOpsParam<TeamTimeAxisItemImportEntry>& param,
                          size_t start);
};

// What the backups of a note need (the backup and recycle layer).
class NoteBackupPort {
 public:
  virtual ~NoteBackupPort() = default;
  // Takes a backup of the note's content; false when it could not.
  virtual bool BackupNote(const NoteIdInfoType& note);
  // Deletes every stored backup of the note.
  virtual bool DeleteNoteBackups(const NoteIdInfoType& note);
  // Keeps normal note |note|'s text |content| (stamped |local_at|), which a
  // save here has replaced, when it came down from another computer; the
  // base keeps nothing.
  virtual bool KeepTextASaveReplaces(const NoteIdInfoType& note, const std::u16string& content,
                                     int64_t local_at);
};

// Registration (not owned; a port must outlive its registration; nullptr
// restores the base) and access.
void RegisterDecisionManagerPort(DecisionManagerForUserNormalNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForUserRemindNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForUserTimeAxisNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForUserTodoNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamTodoNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamNormalNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamRemindNotePort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamTimeAxisNotePort* port);
void RegisterNoteBackupPort(NoteBackupPort* port);

DecisionManagerForUserNormalNotePort& UserNormalNoteManager();
DecisionManagerForUserRemindNotePort& UserRemindNoteManager();
DecisionManagerForUserTimeAxisNotePort& UserTimeAxisNoteManager();
DecisionManagerForUserTodoNotePort& UserTodoNoteManager();
DecisionManagerForTeamTodoNotePort& TeamTodoNoteManager();
DecisionManagerForTeamNormalNotePort& TeamNormalNoteManager();
DecisionManagerForTeamRemindNotePort& TeamRemindNoteManager();
DecisionManagerForTeamTimeAxisNotePort& TeamTimeAxisNoteManager();
NoteBackupPort& NoteBackups();

// Account, personal-settings and team changes (user, public-data and team
// managers). The team manager calls the service and answers on thread 0.

// A login device as the service lists it; `host` is "on" for this device.
struct LoginDeviceInfo {
  std::u16string device_id;
  std::u16string device_name;
  int64_t login_at = 0;
  std::u16string device_type;
  std::u16string host;
};
// A login device to sign out.
struct LoginDeviceDeleteInfo {
  std::u16string device_id;
  std::u16string device_type;
};
using LoginDevicesCallback = std::function<void(bool ok, const std::u16string& message,
                                                const std::vector<LoginDeviceInfo>& devices)>;

class DecisionManagerForUserPort {
 public:
  virtual ~DecisionManagerForUserPort() = default;
  virtual void ModifyPriorityName(const ResultCallbackList& callbacks,
                                  const UserModifyPriorityNameDetails& details);
  virtual void ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                          const UserModifyDefaultFolderSettingDetails& details);
  virtual void ModifyVirtualNoteSettings(const ResultCallbackList& callbacks,
                                         const UserModifyVirtualNoteSettingDetails& details);
  // The expand state only; no operation-log row.
  virtual void SetPersonalExpand(const ResultCallbackList& callbacks,
                                 const PersonalExpandChange& change);
  virtual void ModifyNickname(const ResultCallbackList& callbacks, const std::u16string& nickname);
  // |avatar| is the new avatar's object key ("avatar/<name>").
  virtual void ModifyAvatar(const ResultCallbackList& callbacks, const std::u16string& avatar);
  virtual void ModifySmsPhoneNumber(const ResultCallbackList& callbacks,
                                    const std::u16string& phone_number,
                                    const std::u16string& verification_code);
  virtual void DeleteLoginDevices(const ResultCallbackList& callbacks,
                                  const std::vector<LoginDeviceDeleteInfo>& devices);
  virtual void GetLoginDevices(const LoginDevicesCallback& callback);
};

class DecisionManagerForPublicDataPort {
 public:
  virtual ~DecisionManagerForPublicDataPort() = default;
  // Removes the account's row of the login history; false when it could not.
  virtual bool DeleteLoginHistory(const std::u16string& user_id);
};

// One value of a team changed: its value before and after; operate_at in
// microseconds.
struct TeamValueChangeParam {
  std::u16string team_id;
  int64_t operate_at = 0;
  std::u16string previous_value;
  std::u16string value;

  bool operator==(const TeamValueChangeParam&) const = default;
};
// The look of one of a team's virtual to-do lists, before and after.
struct TeamTodoSettingChangeParam {
  std::u16string team_id;
  std::u16string note_type;
  std::u16string virtual_key;
  int64_t operate_at = 0;
  VirtualNoteSetting previous_setting;
  VirtualNoteSetting setting;

  bool operator==(const TeamTodoSettingChangeParam&) const = default;
};

// A member's role changed: update_at in microseconds.
struct TeamCrewRoleChange {
  std::u16string team_id;
  std::u16string crew_id;
  int64_t update_at = 0;
  std::u16string previous_role;
  std::u16string new_role;

  bool operator==(const TeamCrewRoleChange&) const = default;
};

class DecisionManagerForTeamExPort {
 public:
  struct JoinResult {
    std::u16string team_id;
    std::u16string team_name;
  };
  using CreateTeamCallback =
      std::function<void(bool ok, const std::u16string& message, const std::u16string& team_id,
                         const std::u16string& team_code)>;
  using JoinTeamCallback =
      std::function<void(bool ok, const std::u16string& message, const JoinResult& result)>;
  using TeamCodeCallback =
      std::function<void(bool ok, const std::u16string& message, const std::u16string& team_code)>;

  virtual ~DecisionManagerForTeamExPort() = default;
  virtual void CreateTeam(const std::vector<CreateTeamCallback>& callbacks,
                          const std::u16string& team_name, const std::u16string& default_team_role);
  virtual void JoinTeam(const std::vector<JoinTeamCallback>& callbacks,
                        const std::u16string& team_code);
  virtual void ModifyTeamName(const ResultCallbackList& callbacks,
                              const TeamValueChangeParam& param);
  virtual void ModifyDefaultFolderSetting(const ResultCallbackList& callbacks,
                                          const TeamValueChangeParam& param);
  virtual void ModifyTodoSetting(const ResultCallbackList& callbacks,
                                 const TeamTodoSettingChangeParam& param);
  virtual void ModifyDefaultTeamRole(const ResultCallbackList& callbacks,
                                     const TeamValueChangeParam& param);
  virtual void ResetTeamCode(const std::vector<TeamCodeCallback>& callbacks,
                             const TeamValueChangeParam& param);
  virtual void DeleteTeam(const ResultCallbackList& callbacks, const std::u16string& team_id);
  virtual void BreakTeam(const ResultCallbackList& callbacks, const std::u16string& team_id);
  virtual void TransferTeam(const ResultCallbackList& callbacks, const std::u16string& team_id,
                            const std::u16string& crew_id);
  virtual void LeaveTeam(const ResultCallbackList& callbacks, const std::u16string& team_id);
  virtual void SetTeamExpand(const ResultCallbackList& callbacks,
                             const TeamValueChangeParam& param);
  virtual void ModifyCrewRole(const ResultCallbackList& callbacks,
                              const TeamCrewRoleChange& change);
  virtual void RemoveCrews(const ResultCallbackList& callbacks, const std::u16string& team_id,
                           const std::vector<std::u16string>& crew_ids);
};

// Downloads the service's calendar of holidays into the guest database's
// holidays table (replaced as a whole) and answers on thread 0.
class DecisionManagerForOtherPort {
 public:
  virtual ~DecisionManagerForOtherPort() = default;
  virtual void GetCalendar(const ResultCallbackList& callbacks);
};

void RegisterDecisionManagerPort(DecisionManagerForUserPort* port);
void RegisterDecisionManagerPort(DecisionManagerForOtherPort* port);
void RegisterDecisionManagerPort(DecisionManagerForPublicDataPort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamExPort* port);
DecisionManagerForUserPort& UserManager();
DecisionManagerForOtherPort& OtherManager();
DecisionManagerForPublicDataPort& PublicDataManager();
DecisionManagerForTeamExPort& TeamExManager();

// Folder changes. The personal folder manager writes locally with the
// operation-log row (the expand state without one); the team folder manager
// asks the service first.

// A folder's expand state in the collection tree, before and after.
struct UserFolderExpandDetails {
  struct Info {
    std::u16string expand_onoff;
  };
  std::u16string local_folder_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
};

struct TeamFolderNewParam {
  std::u16string team_id;
  std::u16string remote_folder_id;  // empty: the service gives the id
  std::u16string parent_remote_folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;

  bool operator==(const TeamFolderNewParam&) const = default;
};

struct TeamFolderRenameParam {
  std::u16string team_id;
  std::u16string remote_folder_id;
  int64_t update_at = 0;
  std::u16string previous_folder_name;
  std::u16string folder_name;

  bool operator==(const TeamFolderRenameParam&) const = default;
};

// A delete or a disband; |operate_at| is the delete_at or disband_at.
struct TeamFolderRemoveParam {
  std::u16string team_id;
  std::u16string remote_folder_id;
  int64_t operate_at = 0;

  bool operator==(const TeamFolderRemoveParam&) const = default;
};

// The parent folder a folder moves out of or into, by that parent's own fields.
struct FolderMoveEnd {
  bool is_in_user = false;
  std::u16string parent_id;
  std::u16string folder_id;
  std::u16string folder_name;
  std::u16string folder_icon;
  int64_t create_at = 0;
  int64_t fold_at = 0;
  std::u16string expand_onoff;

  bool operator==(const FolderMoveEnd&) const = default;
};

struct TeamFolderMoveParam {
  std::u16string team_id;
  std::u16string remote_folder_id;
  int64_t fold_at = 0;
  int64_t update_at = 0;
  FolderMoveEnd previous_end;
  FolderMoveEnd new_end;

  bool operator==(const TeamFolderMoveParam&) const = default;
};

struct TeamFolderExpandParam {
  std::u16string team_id;
  std::u16string remote_folder_id;
  int64_t update_at = 0;
  std::u16string previous_expand_onoff;
  std::u16string expand_onoff;

  bool operator==(const TeamFolderExpandParam&) const = default;
};

class DecisionManagerForUserFolderPort {
 public:
  virtual ~DecisionManagerForUserFolderPort() = default;
  virtual void CreateFolder(const ResultCallbackList& callbacks,
                            const UserFolderNewDetails& details);
  virtual void RenameFolder(const ResultCallbackList& callbacks,
                            const UserFolderRenameDetails& details);
  virtual void DeleteFolder(const ResultCallbackList& callbacks,
                            const UserFolderDeleteDetails& details);
  virtual void DisbandFolder(const ResultCallbackList& callbacks,
                             const UserFolderDisbandDetails& details);
  virtual void MoveFolder(const ResultCallbackList& callbacks,
                          const UserFolderMoveDetails& details);
  virtual void SetFolderExpand(const ResultCallbackList& callbacks,
                               const UserFolderExpandDetails& details);
};

class DecisionManagerForTeamFolderPort {
 public:
  virtual ~DecisionManagerForTeamFolderPort() = default;
  virtual void CreateFolder(const ResultCallbackList& callbacks, const TeamFolderNewParam& param);
  virtual void RenameFolder(const ResultCallbackList& callbacks,
                            const TeamFolderRenameParam& param);
  virtual void DeleteFolder(const ResultCallbackList& callbacks,
                            const TeamFolderRemoveParam& param);
  virtual void DisbandFolder(const ResultCallbackList& callbacks,
                             const TeamFolderRemoveParam& param);
  virtual void MoveFolder(const ResultCallbackList& callbacks, const TeamFolderMoveParam& param);
  virtual void SetFolderExpand(const ResultCallbackList& callbacks,
                               const TeamFolderExpandParam& param);
  // The whole tree of an import in one request, each folder with its local
  // id and local parent; the callbacks get the team folder id of each.
  virtual void FoldersOpcs(const IdsResultCallbackList& callbacks,
                           const TeamFoldersOpsParam& param);
};

void RegisterDecisionManagerPort(DecisionManagerForUserFolderPort* port);
void RegisterDecisionManagerPort(DecisionManagerForTeamFolderPort* port);
DecisionManagerForUserFolderPort& UserFolderManager();
DecisionManagerForTeamFolderPort& TeamFolderManager();

}  // namespace zettrapad
