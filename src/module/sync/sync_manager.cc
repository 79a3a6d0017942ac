/*
 * Holds a queue of sync tasks at whose front the running task stays until its last step is done,
 * so a queue of one means the added task can start at once. Public calls and the overrides called
 * by the base classes turn into steps, which QueueSteps wraps into a task and AddSyncTask appends.
 * RunNextStep hands the front step to the starter of its kind, the starter's completion comes back
 * to OnStepCompleted, and FinishStep moves on to the next step or task. StartCatchUpAhead is the
 * exception: it calls starters directly and leaves the queue alone. The stored sync times tie
 * downloads together, as RecentFromOf reads them and LowerSyncTimes sets them back.
 */
#include "src/module/sync/sync_manager.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/table_kinds.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

using Step = SyncManager::eSyncStepName;

// Indexed by eSyncStepName, so the order must follow the enum: index 3 is SyncTeamFolders and
// holds the team folder text. A kind added to the enum without a text here would leave a null
// pointer at the end of the array.
constexpr std::array<const char16_t*, SyncManager::kStepKindCount> kStepNames = {
    u"同步个人数据",           u"同步团队数据",           u"同步成员数据",
    u"同步团队文件夹数据",     u"同步团队普通便签数据",   u"同步团队待办便签数据",
    u"同步团队待办事项数据",   u"同步团队提醒便签数据",   u"同步团队提醒事项数据",
    u"同步团队时间轴便签数据", u"同步团队时间轴事项数据", u"同步个人文件夹数据",
    u"同步个人普通便签数据",   u"同步个人待办便签数据",   u"同步个人待办事项数据",
    u"同步个人提醒便签数据",   u"同步个人提醒事项数据",   u"同步个人时间轴便签数据",
    u"同步个人时间轴事项数据"};

// The personal steps that download all rows or the changes since the kind's
// stored sync time, with that kind's key and whether the time is the items'.
struct PersonalKindStep {
  Step step;
  const char16_t* note_type;
  bool items;
};
// Notes and items of a kind share one key and differ in the flag, since the database keeps a sync
// time for each. A step missing here, such as SyncUserFolders, gets 0 from RecentFromOf.
constexpr PersonalKindStep kPersonalKindSteps[] = {
    {SyncManager::SyncUserCommonNotes, u"normal_note", false},
    {SyncManager::SyncUserTodoNotes, u"todo_note", false},
    {SyncManager::SyncUserTodoItems, u"todo_note", true},
    {SyncManager::SyncUserRemindNotes, u"remind_note", false},
    {SyncManager::SyncUserRemindItems, u"remind_note", true},
    {SyncManager::SyncUserTimeAxisNotes, u"timeline_note", false},
    {SyncManager::SyncUserTimeAxisItems, u"timeline_note", true}};

// Pushed pulls by note kind key: (personal notes, personal items, team notes,
// team items); SyncUserData marks a kind without items.
struct PullKind {
  const char16_t* note_type;
  Step user_notes, user_items, team_notes, team_items;
};
// SyncUserData can serve as the "no items" mark because it is not a pull of any note kind; code
// that takes an items step from here has to test for it before using it.
constexpr PullKind kPullKinds[] = {
    {u"normal_note", SyncManager::SyncUserCommonNotes, SyncManager::SyncUserData,
     SyncManager::SyncTeamCommonNotes, SyncManager::SyncUserData},
    {u"todo_note", SyncManager::SyncUserTodoNotes, SyncManager::SyncUserTodoItems,
     SyncManager::SyncTeamTodoNotes, SyncManager::SyncTeamTodoItems},
    {u"remind_note", SyncManager::SyncUserRemindNotes, SyncManager::SyncUserRemindItems,
     SyncManager::SyncTeamRemindNotes, SyncManager::SyncTeamRemindItems},
    {u"timeline_note", SyncManager::SyncUserTimeAxisNotes, SyncManager::SyncUserTimeAxisItems,
     SyncManager::SyncTeamTimeAxisNotes, SyncManager::SyncTeamTimeAxisItems}};

std::vector<std::function<void(SyncManager&)>>& Builders() {
  // Built on the first call, so builders can be added before any manager exists and without regard
  // to the order in which static objects are set up.
  static std::vector<std::function<void(SyncManager&)>> builders;
  return builders;
}

SyncManager::SyncTaskOptions FailureToastOnly() {
  SyncManager::SyncTaskOptions options;
  options.toast_failure = true;
  return options;
}

}  // namespace

SyncManager& SyncManager::GetInstance() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The constructor runs inside the first call. A builder therefore has to use the reference it is
  // given: calling GetInstance from a builder would enter this initialisation again, which is
  // undefined.
  static SyncManager manager;
  return manager;
}

void SyncManager::AddBuilder(std::function<void(SyncManager&)> builder) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Builders().push_back(std::move(builder));
}

SyncManager::SyncManager() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetStepStarter(SyncUserData, [this](const StepStart& start) {
    StartUserDataDownload(start.completion, start.params);
  });
  SetStepStarter(SyncTeams,
                 [this](const StepStart& start) { DownloadTeams(start.completion, start.params); });
  SetStepStarter(SyncCrews, [this](const StepStart& start) {
    DownloadCrews(start.completion, start.params, {});
  });
  SetStepStarter(SyncTeamFolders, [this](const StepStart& start) {
    DownloadTeamFolders(start.completion, start.params, start.team_id);
  });
  // Team kinds are started with a team id and no recent_from, personal kinds further down with
  // recent_from and no team id.
  SetKindStarter<SyncTeamCommonNoteUtilsBase>(SyncTeamCommonNotes);
  SetKindStarter<SyncTeamTodoNoteUtilsBase>(SyncTeamTodoNotes);
  SetKindStarter<SyncTeamTodoItemUtilsBase>(SyncTeamTodoItems);
  SetKindStarter<SyncTeamRemindNoteUtilsBase>(SyncTeamRemindNotes);
  SetKindStarter<SyncTeamRemindItemUtilsBase>(SyncTeamRemindItems);
  SetKindStarter<SyncTeamTimeAxisNoteUtilsBase>(SyncTeamTimeAxisNotes);
  SetKindStarter<SyncTeamTimeAxisItemUtilsBase>(SyncTeamTimeAxisItems);
  SetStepStarter(SyncUserFolders, [this](const StepStart& start) {
    DownloadAllUserFolders(start.completion, start.params);
  });
  SetUserKindStarter<SyncUserCommonNoteUtilsBase>(SyncUserCommonNotes);
  SetUserKindStarter<SyncUserRemindNoteDownloads>(SyncUserRemindNotes);
  SetUserKindStarter<SyncUserRemindItemDownloads>(SyncUserRemindItems);
  SetUserKindStarter<SyncUserTimeAxisNoteDownloads>(SyncUserTimeAxisNotes);
  SetUserKindStarter<SyncUserTimeAxisItemDownloads>(SyncUserTimeAxisItems);
  SetUserKindStarter<SyncUserTodoNoteDownloads>(SyncUserTodoNotes);
  SetUserKindStarter<SyncUserTodoItemDownloads>(SyncUserTodoItems);
  SyncUserFolderUtilsBase::RegisterUploadSyncs();
  SyncUserCommonNoteUtilsBase::RegisterUploadSyncs();
  SyncUserRemindNoteUtilsBase::RegisterUploadSyncs();
  SyncUserTimeAxisNoteUtilsBase::RegisterUploadSyncs();
  SyncUserTodoNoteUtilsBase::RegisterUploadSyncs();
  SyncUserUtilsBase::RegisterUploadSyncs();
  // Run last, so a builder that sets a starter for a kind filled above replaces it. A builder
  // added after this point has no effect on this manager.
  for (const auto& builder : Builders()) builder(*this);
}

SyncManager::~SyncManager() = default;

void SyncManager::SetStepStarter(eSyncStepName kind, StepStarter starter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A kind out of range is ignored, which keeps kStepKindCount itself from writing past the array.
  if (kind >= 0 && kind < kStepKindCount) starters_[kind] = std::move(starter);
}

std::u16string SyncManager::GetStepName(int kind) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (kind < 0 || kind >= kStepKindCount) return u"未知的同步操作";
  return kStepNames[kind];
}

// Copies the options into a task and the steps into a deque, because FinishStep takes them off the
// front one by one. An empty step list ends in AddSyncTask without a task.
void SyncManager::QueueSteps(std::vector<SyncStep> steps, SyncTaskOptions options, bool pushed) {
  SyncTask task;
  task.is_pushed_pull = pushed;
  task.toast_progress = options.toast_progress;
  task.toast_failure = options.toast_failure;
  task.toast_done = options.toast_done;
  task.step_callbacks = std::move(options.step_callbacks);
  task.done_callbacks = std::move(options.done_callbacks);
  task.steps.assign(steps.begin(), steps.end());
  AddSyncTask(std::move(task));
}

std::vector<SyncManager::SyncStep> SyncManager::FullSyncSteps() {
  std::vector<SyncStep> steps;
  for (Step kind :
       {SyncUserData, SyncUserFolders, SyncUserCommonNotes, SyncUserTodoNotes, SyncUserTodoItems,
        SyncUserRemindNotes, SyncUserRemindItems, SyncUserTimeAxisNotes, SyncUserTimeAxisItems}) {
    steps.push_back({kind, false, {}});
  }
  // Counts through the enum, so the team kinds must stay contiguous from SyncTeams to
  // SyncTeamTimeAxisItems. These 10 steps and the 9 above cover the 19 kinds once each.
  for (int kind = SyncTeams; kind <= SyncTeamTimeAxisItems; ++kind) {
    steps.push_back({static_cast<Step>(kind), true, {}});
  }
  return steps;
}

void SyncManager::StartFullSync(SyncTaskOptions options) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  QueueSteps(FullSyncSteps(), std::move(options));
}

void SyncManager::CatchUpAfterPushLoss() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsLoggedOut()) return;
  ZLOG_APP(u"推送连接已接受：下载接受之前可能错过的改动");
  CatchUpOnEveryKind();
}

void SyncManager::QueueEveryKind() {
  // Silent, as the pulls the lost notices would have started are.
  if (!IsLoggedOut()) QueueSteps(FullSyncSteps(), {}, true);
}

// Lists teams and crews for the whole account first, then the eight kinds from SyncTeamFolders on
// for this team alone. The id must not be empty, as a starter reads an empty id as all teams.
void SyncManager::SyncTeam(const std::u16string& team_id, SyncTaskOptions options) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<SyncStep> steps = {{SyncTeams, true, {}}, {SyncCrews, true, {}}};
  for (int kind = SyncTeamFolders; kind <= SyncTeamTimeAxisItems; ++kind) {
    steps.push_back({static_cast<Step>(kind), false, team_id});
  }
  QueueSteps(std::move(steps), std::move(options));
}

void SyncManager::SyncTeamsAndCrews(SyncTaskOptions options) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  QueueSteps({{SyncTeams, true, {}}, {SyncCrews, true, {}}}, std::move(options));
}

void SyncManager::SyncTeamsAfterRemoval() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsLoggedOut()) return;
  SyncTeamsAndCrews(FailureToastOnly());
}

void SyncManager::QueueCrewsSync() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsLoggedOut()) return;
  QueueSteps({{SyncCrews, true, {}}}, FailureToastOnly());
}

void SyncManager::AddPullStep(const SyncStep& step, SyncTaskOptions options, bool de_duplicate) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (step.kind < 0 || step.kind >= kStepKindCount) return;
  if (de_duplicate) {
    // Starts at 1 because task 0 is already running and its download may have been asked for
    // before the change that leads to this pull. With pushed pulls A running and B waiting,
    // another B is dropped while another A is queued.
    for (size_t i = 1; i < tasks_.size(); ++i) {
      const SyncTask& task = tasks_[i];
      if (task.is_pushed_pull && task.steps.size() == 1 && !task.toast_progress &&
          task.toast_failure && !task.toast_done && task.step_callbacks.empty() &&
          task.done_callbacks.empty() && task.steps.front() == step) {
        ZLOG_PRO(u"**************推送下拉任务已经存在，所以不再重复加入");
        return;
      }
    }
  }
  // The flag is passed on as the pushed mark too: it lets later calls recognise this task, and it
  // keeps OnStepCompleted quiet when the pull fails while the service is not reached.
  QueueSteps({step}, std::move(options), de_duplicate);
}

void SyncManager::PullByKind(const std::u16string& note_type, const std::u16string& team_id,
                             bool team, bool items, bool toast_failure) {
  if (IsLoggedOut() || (team && team_id.empty())) return;
  for (const PullKind& kind : kPullKinds) {
    if (note_type != kind.note_type) continue;
    const Step step = team ? (items ? kind.team_items : kind.team_notes)
                           : (items ? kind.user_items : kind.user_notes);
    if (step == SyncUserData) return;  // normal notes have no items
    AddPullStep({step, false, team ? team_id : std::u16string()},
                toast_failure ? FailureToastOnly() : SyncTaskOptions{}, true);
    return;
  }
}

void SyncManager::PullUserNotes(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PullByKind(note_type, {}, false, false);
}
void SyncManager::PullUserItems(const std::u16string& note_type) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PullByKind(note_type, {}, false, true);
}
void SyncManager::PullTeamNotes(const std::u16string& note_type, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PullByKind(note_type, team_id, true, false);
}
void SyncManager::PullTeamItems(const std::u16string& note_type, const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PullByKind(note_type, team_id, true, true);
}

void SyncManager::AddSyncTask(SyncTask task) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A task without steps must not enter the queue: RunNextStep would return on it without a
  // completion, and the tasks behind it would wait.
  if (task.steps.empty()) return;
  if (task.toast_progress) GetSyncWindowHooks().ShowTrayBalloon(u"数据同步中...");
  tasks_.push_back(std::move(task));
  // A size of 1 means nothing was running. Otherwise FinishStep reaches this task once those
  // before it are done.
  if (tasks_.size() == 1) RunNextStep();
}

// Returns a reference, hence the static empty string; for a single team the result lives only as
// long as the step passed in.
const std::u16string& SyncManager::TeamIdOfStep(const SyncStep& step) {
  static const std::u16string kAllTeams;
  return step.all_teams ? kAllTeams : step.team_id;
}

void SyncManager::RunNextStep() {
  if (tasks_.empty() || tasks_.front().steps.empty()) return;
  const SyncStep step = tasks_.front().steps.front();
  StepStart start;
  start.completion = nbase::Bind(&SyncManager::OnStepCompleted, this);
  start.params = {true, false, true};
  // Steps outside this range start with an empty team id, so SyncTeams and SyncCrews cover the
  // whole account.
  if (step.kind >= SyncTeamFolders && step.kind <= SyncTeamTimeAxisItems) {
    start.team_id = TeamIdOfStep(step);
  }
  // Read when the step starts, not when it was queued, so sync times stored or lowered in the
  // meantime count.
  start.recent_from = RecentFromOf(step.kind);
  const StepStarter& starter = starters_[step.kind];
  if (!starter) {
    ZLOG_APP(u"同步步骤没有下载：{0}") << GetStepName(step.kind);
    // Reported as a failed download, so that OnStepCompleted takes the step off and the queue goes
    // on; a plain return would leave it at the front.
    InvokeDownloadCompletion(start.completion, false);
    return;
  }
  starter(start);
}

void SyncManager::OnStepCompleted(bool ok, const DownloadSyncCompletedDatas& data) {
  // ClearSyncTasks may have emptied the queue while the download ran; there is then no step to
  // finish.
  if (tasks_.empty() || tasks_.front().steps.empty()) return;
  SyncTask& task = tasks_.front();
  const eSyncStepName kind = task.steps.front().kind;
  const std::u16string name = GetStepName(kind);
  if (task.toast_progress) ZLOG_APP(nbase::FormatWideString(u"%s......完成", name));
  if (ok) {
    ApplyCompletedDatas(data);
  } else if (task.toast_failure && !(task.is_pushed_pull && service_unreached())) {
    // A pushed pull offline is no failure to tell: the catch-up once the
    // service answers again brings what it named.
    GetSyncWindowHooks().ShowTrayBalloon(nbase::FormatWideString(u"%s%s", name, u"失败"));
  }
  for (const StepCallback& callback : task.step_callbacks) {
    // Posted with copies of the values, because FinishStep may erase the task before the callback
    // runs.
    nbase::PostTaskToThread(kUiThreadNumber, [callback, ok, kind] { callback(ok, kind); });
  }
  // One step left means the one just completed is the last, as it is taken off only in FinishStep.
  // This end is reached whether or not steps failed, and the done callbacks must be posted before
  // the task is erased.
  if (task.steps.size() == 1) {
    if (task.toast_done) GetSyncWindowHooks().ShowTrayBalloon(u"数据同步完成");
    for (const auto& callback : task.done_callbacks) {
      nbase::PostTaskToThread(kUiThreadNumber, callback);
    }
  }
  FinishStep();
}

void SyncManager::FinishStep() {
  tasks_.front().steps.pop_front();
  if (!tasks_.front().steps.empty()) {
    RunNextStep();
    return;
  }
  // The finished task goes before the next one starts, because RunNextStep and OnStepCompleted
  // take the front task as the running one.
  tasks_.erase(tasks_.begin());
  if (tasks_.empty()) {
    ZLOG_PRO(u"**************所有同步任务已经完成");
    return;
  }
  ZLOG_PRO(nbase::FormatWideString(u"**************当前还有%d个同步任务",
                                   static_cast<int64_t>(tasks_.size())));
  RunNextStep();
}

// Tells the windows what came down; one download can set off several of these. Empty lists trigger
// nothing, so a download without changes causes no refresh.
void SyncManager::ApplyCompletedDatas(const DownloadSyncCompletedDatas& data) {
  SyncWindowHooks& hooks = GetSyncWindowHooks();
  if (data.user_changed) hooks.NotifyUserDataChanged();
  if (!data.team_ids.empty() || !data.folders.empty()) hooks.RefreshAllWindows();
  if (!data.crews.empty()) {
    hooks.RefreshContacts();
    hooks.RefreshMainFilters();
    hooks.RefreshNoteManager();
  }
  if (!data.notes.empty()) GetDataWindowHooks().DispatchNotesChanged(data.notes);
  if (!data.items.empty()) GetDataWindowHooks().DispatchItemsChanged(data.items);
}

// Drops the running task along with the waiting ones. Neither step nor done callbacks are posted
// for them here.
void SyncManager::ClearSyncTasks() { tasks_.clear(); }

namespace {

// The personal note kind of a change: personal keys read "user_" + the kind's
// word + "_". Empty for another change.
const char16_t* NoteTypeOfOperation(std::u16string_view key) {
  // The word in the operation key and the kind key differ for the time axis: a key starting with
  // "user_timeaxis_" gives "timeline_note".
  constexpr std::pair<std::u16string_view, const char16_t*> kKinds[] = {
      {u"user_normal_", u"normal_note"},
      {u"user_todo_", u"todo_note"},
      {u"user_remind_", u"remind_note"},
      {u"user_timeaxis_", u"timeline_note"}};
  for (const auto& [prefix, note_type] : kKinds) {
    if (key.starts_with(prefix)) return note_type;
  }
  return u"";
}

// The pulls a catch-up before |operations| runs, in order: (note type, items).
std::vector<std::pair<std::u16string, bool>> CatchUpPulls(
    const std::vector<std::u16string>& operations) {
  std::vector<std::pair<std::u16string, bool>> first;
  std::set<std::pair<std::u16string, bool>> kinds;
  for (const std::u16string& operation : operations) {
    if (operation == gAppConstants->opr_user_folder_delete) {
      // A folder deleted takes the notes of every kind in it, with their
      // items: those come first, so that a note that goes into the bin here
      // goes with its items as the service holds them.
      for (const PullKind& kind : kPullKinds) {
        // Several folder deletes in one batch add each kind's items once. The normal_note entry
        // has no download behind it; PullByKind and StartCatchUpAhead skip it.
        if (std::find(first.begin(), first.end(),
                      std::pair<std::u16string, bool>(kind.note_type, true)) == first.end()) {
          first.emplace_back(kind.note_type, true);
        }
        kinds.insert({kind.note_type, false});
      }
      continue;
    }
    const std::u16string note_type = NoteTypeOfOperation(operation);
    if (note_type.empty()) continue;
    kinds.insert({note_type, false});
    // A note's delete takes its items, which another machine may have typed into.
    if (operation.find(u"_item") != std::u16string::npos || operation.ends_with(u"_note_delete")) {
      kinds.insert({note_type, true});
    }
  }
  first.insert(first.end(), kinds.begin(), kinds.end());
  return first;
}

}  // namespace

int64_t SyncManager::RecentFromOf(eSyncStepName kind) {
  for (const PersonalKindStep& personal : kPersonalKindSteps) {
    if (personal.step != kind) continue;
    int64_t sync_at = 0;
    DataDB* db = session().data_db();
    if (db) {
      if (personal.items) {
        db->GetUserItemSyncAt(personal.note_type, &sync_at);
      } else {
        db->GetUserNoteSyncAt(personal.note_type, &sync_at);
      }
    }
    // Asks from just after the last time stored: 1000 gives 1001, so rows updated at 1000 are not
    // listed again. No database or no stored time gives 0, which lists every row.
    return sync_at > 0 ? sync_at + 1 : 0;
  }
  return 0;
}

void SyncManager::QueueCatchUpDownloads(const std::vector<std::u16string>& operations) {
  // Silent: one that fails runs again before the change goes, each tick
  // while offline.
  for (const auto& [note_type, items] : CatchUpPulls(operations)) {
    PullByKind(note_type, {}, false, items, false);
  }
}

// Makes the next download of the affected kinds reach back to since. With since 2000 and a stored
// time of 5000, 1999 is written and RecentFromOf then gives 2000. A stored 1999 already does so
// and is left as it is; a time is never raised here.
void SyncManager::LowerSyncTimes(const std::vector<std::u16string>& operations, int64_t since) {
  DataDB* db = session().data_db();
  if (db == nullptr) return;
  for (const auto& [note_type, items] : CatchUpPulls(operations)) {
    int64_t sync_at = 0;
    if (!(items ? db->GetUserItemSyncAt(note_type, &sync_at)
                : db->GetUserNoteSyncAt(note_type, &sync_at)) ||
        sync_at < since) {
      continue;  // below it already, or none yet: the next download lists every row
    }
    // A failed write is logged by the database; the download then goes from
    // where the kind stands.
    if (items) {
      db->SetUserItemSyncAt(note_type, since - 1);
    } else {
      db->SetUserNoteSyncAt(note_type, since - 1);
    }
  }
}

// Starts the downloads at once, beside whatever task is running, in the order CatchUpPulls gives.
// The result tells whether download_count is above zero afterwards, not whether a download
// succeeded.
bool SyncManager::StartCatchUpAhead(const std::vector<std::u16string>& operations) {
  if (IsLoggedOut()) return false;
  for (const auto& [note_type, items] : CatchUpPulls(operations)) {
    for (const PullKind& kind : kPullKinds) {
      if (note_type != kind.note_type) continue;
      const Step step = items ? kind.user_items : kind.user_notes;
      if (step == SyncUserData || !starters_[step]) continue;  // normal notes have no items
      StepStart start;
      // Silent, as the queued catch-up; what came down reaches the windows.
      start.completion = [this](bool ok, const DownloadSyncCompletedDatas& data) {
        // OnStepCompleted must not be the completion here: it would take a step off the front
        // task, which has nothing to do with this download. A failure passes without a message.
        if (ok) ApplyCompletedDatas(data);
      };
      start.params = {false, false, true};
      start.recent_from = RecentFromOf(step);
      starters_[step](start);
    }
  }
  return download_count(false) > 0;
}

// Queues the items of notes that just came down. During a full sync, SyncTeamTodoItems for all
// teams still lies ahead of SyncTeamTodoNotes, so nothing is added; a pull of the notes alone has
// no such step and gets one. A kind without items matches no row.
void SyncManager::QueueItemsOfNewNotes(const std::u16string& note_type,
                                       const std::u16string& team_id) {
  const bool team = !team_id.empty();
  for (const PullKind& kind : kPullKinds) {
    const Step items = team ? kind.team_items : kind.user_items;
    if (note_type != kind.note_type || items == SyncUserData) continue;
    // A task that downloads them next, as a full sync does, brings them.
    if (!tasks_.empty()) {
      // Looks at the running task alone; an equal pull that waits behind it is found by
      // AddPullStep.
      const std::deque<SyncStep>& steps = tasks_.front().steps;
      if (std::any_of(steps.begin(), steps.end(), [&](const SyncStep& step) {
            return step.kind == items && (!team || step.all_teams || step.team_id == team_id);
          })) {
        return;
      }
    }
    PullByKind(note_type, team_id, team, true);
    return;
  }
}

// Brings the local data back in line after the service refused a change. Keys that are not of a
// personal note kind are left out. The pulls drop repeats, so a run of refusals for one kind does
// not pile up equal waiting tasks.
void SyncManager::QueueDownloadsAfterRefusal(const OperationRecord& row) {
  const std::u16string& operation = row.operation;
  const std::u16string note_type = NoteTypeOfOperation(operation);
  if (note_type.empty()) return;
  ZLOG_APP(u"更改被拒绝，下载{0}的最新数据") << note_type;
  if (operation.ends_with(u"_note_move_to_user")) {
    // The service says the same of a folder gone as of a note gone.
    // The folder download settles the move once the folder is gone here
    // too, also when it left before this answer came.
    UserNoteMoveDetails move;
    UserFolderRecord folder;
    DataDB* db = session().data_db();
    if (move.FromJson(row.operation_details) && !move.modify_info.local_folder_id.empty()) {
      // The lookup serves the log line; the folder download below is queued whether or not the
      // folder is still found here.
      if (db && db->GetUserFolder(move.modify_info.local_folder_id, &folder, true)) {
        ZLOG_APP(u"便签移入的文件夹可能已在别处删除：{0}") << folder.folder_name;
      }
      AddPullStep({SyncUserFolders, false, {}}, FailureToastOnly(), true);
    }
  }
  for (const NoteKindFacts* kind : kUserNoteKinds) {
    // The kind's facts hold pointers to members of the constants, so each kind's own keys are
    // compared without a branch per kind.
    if (operation == (*gAppConstants).*(kind->opr_new) ||
        operation == (*gAppConstants).*(kind->opr_datas_new)) {
      // A new note cannot be gone there: its folder is. The folder download
      // moves it to the top level, and it goes up again from there.
      AddPullStep({SyncUserFolders, false, {}}, FailureToastOnly(), true);
      break;
    }
  }
  // Queued after any folder download above, so the folders are up to date before the notes are
  // listed.
  PullUserNotes(note_type);
  // Personal keys name items as such.
  if (operation.find(u"_item") != std::u16string::npos) PullUserItems(note_type);
}

}  // namespace zettrapad
