// SyncManager: the one sync object of the process. It keeps a queue of sync
// tasks; a task is a list of steps and a step is one download of one kind.
// Tasks run one after another and steps one after another; a failed step
// does not stop its task.
//
// Each step starts through the starter registered for its kind: the team,
// folder, common-note and remind classes fill theirs when the manager is
// built, other personal sync classes through AddBuilder. A step without a starter fails at once
// with a log line.
//
// Thread: the UI thread (thread 0).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/module/sync/sync_team_common_note_utils_base.h"
#include "src/module/sync/sync_team_folder_utils_base.h"
#include "src/module/sync/sync_team_item_note_kinds.h"
#include "src/module/sync/sync_team_utils_base.h"
#include "src/module/sync/sync_user_common_note_utils_base.h"
#include "src/module/sync/sync_user_folder_utils_base.h"
#include "src/module/sync/sync_user_remind_note_utils_base.h"
#include "src/module/sync/sync_user_timeaxis_note_utils_base.h"
#include "src/module/sync/sync_user_todo_note_utils_base.h"
#include "src/module/sync/sync_user_utils_base.h"
#include "src/module/sync/sync_utils_base.h"

namespace zettrapad {

class SyncManager : public virtual SyncUtilsBase,
                    public virtual SyncTeamUtilsBase,
                    public virtual SyncTeamFolderUtilsBase,
                    public virtual SyncTeamCommonNoteUtilsBase,
                    public virtual SyncTeamTodoNoteUtilsBase,
                    public virtual SyncTeamTodoItemUtilsBase,
                    public virtual SyncTeamRemindNoteUtilsBase,
                    public virtual SyncTeamRemindItemUtilsBase,
                    public virtual SyncTeamTimeAxisNoteUtilsBase,
                    public virtual SyncTeamTimeAxisItemUtilsBase,
                    public virtual SyncUserFolderUtilsBase,
                    public virtual SyncUserCommonNoteUtilsBase,
                    public virtual SyncUserRemindNoteUtilsBase,
                    public virtual SyncUserTimeAxisNoteUtilsBase,
                    public virtual SyncUserTodoNoteUtilsBase,
                    public virtual SyncUserUtilsBase {
 public:
  enum eSyncStepName {
    SyncUserData = 0,
    SyncTeams,
    SyncCrews,
    SyncTeamFolders,
    SyncTeamCommonNotes,
    SyncTeamTodoNotes,
    SyncTeamTodoItems,
    SyncTeamRemindNotes,
    SyncTeamRemindItems,
    SyncTeamTimeAxisNotes,
    SyncTeamTimeAxisItems,
    SyncUserFolders,
    SyncUserCommonNotes,
    SyncUserTodoNotes,
    SyncUserTodoItems,
    SyncUserRemindNotes,
    SyncUserRemindItems,
    SyncUserTimeAxisNotes,
    SyncUserTimeAxisItems,
    kStepKindCount
  };

  struct SyncStep {
    eSyncStepName kind = SyncUserData;
    bool all_teams = false;
    std::u16string team_id;
    bool operator==(const SyncStep&) const = default;
  };
  using StepCallback = std::function<void(bool, const eSyncStepName&)>;
  struct SyncTaskOptions {
    bool toast_progress = false;
    bool toast_failure = false;
    bool toast_done = false;
    std::vector<StepCallback> step_callbacks;
    std::vector<std::function<void()>> done_callbacks;
  };
  struct SyncTask {
    bool is_pushed_pull = false;
    bool toast_progress = false;
    bool toast_failure = false;
    bool toast_done = false;
    std::vector<StepCallback> step_callbacks;
    std::vector<std::function<void()>> done_callbacks;
    std::deque<SyncStep> steps;
  };

  // What a starter is given: |team_id| is empty for all teams; |recent_from|
  // is the update time to ask from, 0 for every row of the kind.
  struct StepStart {
    DownloadCompletion completion;
    DownloadSynParams params;
    std::u16string team_id;
    int64_t recent_from = 0;
  };
  using StepStarter = std::function<void(const StepStart&)>;

  static SyncManager& GetInstance();
  // Run by every manager's constructor, in the order added; the personal sync
  // classes register their starters and upload classes here. Add before the
  // first GetInstance.
  static void AddBuilder(std::function<void(SyncManager&)> builder);

  SyncManager();
  ~SyncManager() override;

  void SetStepStarter(eSyncStepName kind, StepStarter starter);
  static std::u16string GetStepName(int kind);

  void StartFullSync(SyncTaskOptions options);
  // The push channel's registration is accepted, and the notices sent before
  // (while it was lost, or since the sign-in's listings began) reached
  // nobody: every kind of the account and its teams is downloaded, without a
  // message, before the next waiting change goes up.
  void CatchUpAfterPushLoss();
  void SyncTeam(const std::u16string& team_id, SyncTaskOptions options);
  void SyncTeamsAndCrews(SyncTaskOptions options);
  void SyncTeamsAfterRemoval();
  void QueueCrewsSync();
  void AddPullStep(const SyncStep& step, SyncTaskOptions options, bool de_duplicate);
  void PullUserNotes(const std::u16string& note_type);
  void PullUserItems(const std::u16string& note_type);
  void PullTeamNotes(const std::u16string& note_type, const std::u16string& team_id);
  void PullTeamItems(const std::u16string& note_type, const std::u16string& team_id);
  void AddSyncTask(SyncTask task);

  size_t task_count() const { return tasks_.size(); }
  const std::vector<SyncTask>& tasks() const { return tasks_; }

 protected:
  void ClearSyncTasks() override;
  // The personal notes of the changes' kinds, and their items for an item's
  // change.
  void QueueCatchUpDownloads(const std::vector<std::u16string>& operations) override;
  void LowerSyncTimes(const std::vector<std::u16string>& operations, int64_t since) override;
  bool StartCatchUpAhead(const std::vector<std::u16string>& operations) override;
  void QueueEveryKind() override;
  // The personal notes of the change's kind, its items for an item's change,
  // and the folders for a move into a folder (the folder may be what is gone).
  void QueueDownloadsAfterRefusal(const OperationRecord& row) override;
  // Their items, unless the running task downloads them after this step.
  void QueueItemsOfNewNotes(const std::u16string& note_type,
                            const std::u16string& team_id) override;

 private:
  template <class KindUtils>
  void SetKindStarter(eSyncStepName kind) {
    SetStepStarter(kind, [this](const StepStart& start) {
      KindUtils::DownloadTeamKind(start.completion, start.params, start.team_id);
    });
  }
  template <class KindUtils>
  void SetUserKindStarter(eSyncStepName kind) {
    SetStepStarter(kind, [this](const StepStart& start) {
      KindUtils::DownloadUserKind(start.completion, start.params, start.recent_from);
    });
  }
  void RunNextStep();
  // The update time a personal step asks from: after the kind's stored sync
  // time, 0 (every row) without one or for another step.
  int64_t RecentFromOf(eSyncStepName kind);
  void OnStepCompleted(bool ok, const DownloadSyncCompletedDatas& data);
  void FinishStep();
  void ApplyCompletedDatas(const DownloadSyncCompletedDatas& data);
  static const std::u16string& TeamIdOfStep(const SyncStep& step);
  void QueueSteps(std::vector<SyncStep> steps, SyncTaskOptions options, bool pushed = false);
  // The account's kinds, then the teams' (all teams).
  static std::vector<SyncStep> FullSyncSteps();
  void PullByKind(const std::u16string& note_type, const std::u16string& team_id, bool team,
                  bool items, bool toast_failure = true);

  std::array<StepStarter, kStepKindCount> starters_;
  std::vector<SyncTask> tasks_;
};

}  // namespace zettrapad
