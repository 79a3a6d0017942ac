/*
 * Carries out the team operations of the UI. Changes to an existing team first read its local row,
 * which proves the team is there, gives the user's role and supplies the previous value where the
 * request has one; then TeamExManager() gets the request. Creating and joining have no row to
 * check, and their answers pass through OnCreateTeamResult and OnJoinTeamResult, which show the
 * team in the windows before the caller's callback runs. A join also starts a sync through the
 * function set with SetTeamSyncStarter.
 */
#include "src/module/data/team_data/team_data.h"

#include <set>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/data_window_hooks.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/user_data/todo_list_look.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/display_text_utils.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace TeamData {

namespace {

// Calls |callback| with |args| in a task of thread 0; nothing for an empty one.
template <class Callback, class... Args>
void Post(const Callback& callback, const Args&... args) {
  // Tested here because the posted task calls the callback without looking.
  if (!callback) return;
  // Callback and arguments are captured as copies, since the references this function received may
  // be gone when the task runs.
  nbase::PostTaskToThread(kUiThreadNumber, [callback, args...] { callback(args...); });
}

// A static inside a function exists from its first use, whatever the order in which other files'
// globals are set up. It stays empty until SetTeamSyncStarter is called, so users must test it.
TeamSyncStarter& SyncStarter() {
  static TeamSyncStarter starter;
  return starter;
}

// kNotCreator is not the plain opposite of kCreator: it asks for the manager or the member role by
// name. A row with some other role passes kAny but neither of the two.
enum class Right { kAny, kCreator, kNotCreator };

// The team's row when it is there and |right| holds; else |refuse| is called
// with the message and the answer is false.
template <class Refuse>
bool CheckTeamWith(const std::u16string& team_id, const char16_t* missing, Right right,
                   TeamDataRecord* team, Refuse&& refuse) {
  // Without a row there is no role to judge, so the missing case leaves first, with the caller's
  // own text. |refuse| runs at most once, and before the return, so it may capture locals by
  // reference.
  if (!GetTeamRecord(team_id, team)) {
    refuse(missing);
    return false;
  }
  const AppConstants& c = *gAppConstants;
  const bool creator = team->my_team_role == c.team_role_creater;
  const bool allowed = right == Right::kAny || (right == Right::kCreator && creator) ||
                       (right == Right::kNotCreator && (team->my_team_role == c.team_role_manager ||
                                                        team->my_team_role == c.team_role_member));
  if (!allowed) refuse(u"权限不足");
  return allowed;
}

// The form for callbacks that take a result and a message. ResetTeamCode's callback takes a
// further argument, so it calls CheckTeamWith itself.
bool CheckTeam(const std::u16string& team_id, const char16_t* missing, Right right,
               TeamDataRecord* team, const ResultCallback& callback) {
  return CheckTeamWith(team_id, missing, right, team,
                       [&](const char16_t* message) { PostResultToUi(callback, false, message); });
}

constexpr const char16_t* kTeamUnreadable = u"获取团队数据失败";
constexpr const char16_t* kTeamGone = u"团队已经不存在";

// Stamped with the current time in microseconds as it is built, so make it when the request is
// handed over rather than ahead of the checks.
TeamValueChangeParam Change(const std::u16string& team_id, std::u16string previous,
                            std::u16string value) {
  return {team_id, GetCurrentTimeMicros(), std::move(previous), std::move(value)};
}

// The refresh comes before the selection, so that windows drawn before the team was there can list
// it first.
void SelectTeam(const std::u16string& team_id) {
  GetDataWindowHooks().RefreshAllWindows();
  CollectionIdInfoType collection;
  MakeTeamCollectionId(team_id, &collection);
  GetDataWindowHooks().SelectCollectionInWindows(collection);
}

}  // namespace

bool TeamHasNotes(const std::u16string& team_id) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  DataDB& db = Runtime::GetInstance().data_db();
  // A closed database answers false, whereas a failed count below answers true; only the second
  // case makes the caller warn about notes.
  if (!db.IsOpen()) return false;
  bool any = false;
  // A count that failed must not let the team go without the warning.
  return !db.CountLiveTeamNotes(team_id, &any) || any;
}

bool GetTeamMemberSelection(const std::u16string& team_id, const std::u16string& user_id_list,
                            std::vector<MemberSelection>* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::vector<CrewRecord> crews;
  // A guest is turned away before the database is touched. On either failure |out| keeps its old
  // content, since it is cleared only after the read.
  if (Runtime::GetInstance().IsGuest() ||
      !Runtime::GetInstance().data_db().GetCrewsOfTeam(team_id, &crews)) {
    return false;
  }
  bool all = false;
  std::set<std::u16string> ids;
  ParseUserIdList(user_id_list, &all, &ids);
  out->clear();
  // Walks the team's members, not the id list: for members 1, 2 and 3 and a list naming 1, 3 and
  // 9, the marks are true, false, true, and 9 is dropped because no member has it. When the list
  // stands for everyone, |all| marks each member without a look at |ids|.
  for (const CrewRecord& crew : crews) {
    out->push_back({crew.user_id, crew.nickname, crew.username, crew.raw_username, crew.avatar,
                    all || ids.contains(crew.user_id)});
  }
  return true;
}

bool GetTeamVirtualNoteTheme(const std::u16string& team_id, const std::u16string& note_type,
                             const std::u16string& virtual_key, NoteThemeInfo* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  const TodoListLook<TeamRecord>* look = FindTeamTodoLook(virtual_key);
  if (!GetTeamRecord(team_id, &team) || note_type != gAppConstants->note_type_todo ||
      look == nullptr) {
    return false;
  }
  VirtualNoteSetting setting;
  CopyVirtualNoteSetting(team, *look, &setting);
  *out = NoteThemeOf(setting);
  return true;
}

bool GetTeamExpand(const std::u16string& team_id, std::u16string* expand_onoff) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  if (!GetTeamRecord(team_id, &team)) return false;
  *expand_onoff = team.expand_onoff;
  return true;
}

// Needs no local check, as the team has no row yet. The callback moves into the lambda, which
// keeps it until the manager answers.
void CreateTeam(const std::u16string& team_name, const std::u16string& default_team_role,
                CreateTeamCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamExManager().CreateTeam({[callback = std::move(callback)](
                                  bool ok, const std::u16string& message,
                                  const std::u16string& team_id, const std::u16string& team_code) {
                               OnCreateTeamResult(ok, message, team_id, team_code, callback);
                             }},
                             team_name, default_team_role);
}

void JoinTeam(const std::u16string& team_code, JoinTeamCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamExManager().JoinTeam(
      {[callback = std::move(callback)](bool ok, const std::u16string& message,
                                        const DecisionManagerForTeamExPort::JoinResult& joined) {
        OnJoinTeamResult(ok, message, joined, callback);
      }},
      team_code);
}

// The selection happens at once and the callback in a later task, so the callback finds the
// windows already on the new team. A failure leaves the windows as they are and still reaches the
// callback.
void OnCreateTeamResult(bool ok, const std::u16string& message, const std::u16string& team_id,
                        const std::u16string& team_code, const CreateTeamCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ok) SelectTeam(team_id);
  Post(callback, ok, message, team_id, team_code);
}

void OnJoinTeamResult(bool ok, const std::u16string& message,
                      const DecisionManagerForTeamExPort::JoinResult& joined,
                      const JoinTeamCallback& callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // A failed join hands out an empty JoinResult instead of whatever |joined| holds. Although
  // posted first, the callback runs after the selection and the sync start below, because its task
  // waits for this call on the same thread to end.
  Post(callback, ok, message, ok ? JoinResult{joined.team_id, joined.team_name} : JoinResult{});
  if (!ok) return;
  SelectTeam(joined.team_id);
  // A joined team can already have content from its other members, so it is fetched right away.
  // Without a starter the join still counts as successful and only a log line tells of it.
  if (SyncStarter()) {
    SyncStarter()(joined.team_id);
  } else {
    ZLOG_APP(u"加入团队后未能同步团队数据：没有同步入口");
  }
}

void ModifyTeamName(const std::u16string& team_id, const std::u16string& name,
                    ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  // kAny asks only that the row exists; the role is not looked at. The row is needed further for
  // the old name that goes into the request.
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kAny, &team, callback)) return;
  // The callback may be moved only now, as CheckTeam above still reports refusals through it. The
  // wrapper refreshes the windows, which show the name, and then passes the result on.
  TeamExManager().ModifyTeamName({MakeRefreshWindowsAndForwardResult(std::move(callback))},
                                 Change(team_id, team.team_name, name));
}

void ModifyTeamDefaultFolderName(const std::u16string& team_id, const std::u16string& name,
                                 ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kAny, &team, callback)) return;
  // Handed over without the refreshing wrapper that ModifyTeamName uses, so any redraw is up to
  // the caller.
  TeamExManager().ModifyDefaultFolderSetting({std::move(callback)},
                                             Change(team_id, team.default_folder_name, name));
}

void ModifyTeamTodoSetting(const std::u16string& team_id, const std::u16string& note_type,
                           const std::u16string& virtual_key, const NoteThemeInfo& setting,
                           ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kAny, &team, callback)) return;
  const TodoListLook<TeamRecord>* look = FindTeamTodoLook(virtual_key);
  // An unknown key has no fields in the team row to change. The check must come before |look| is
  // dereferenced for the previous setting.
  if (look == nullptr) return PostResultToUi(callback, false, u"内部错误");
  TeamTodoSettingChangeParam param;
  param.team_id = team_id;
  param.note_type = note_type;
  param.virtual_key = virtual_key;
  param.operate_at = GetCurrentTimeMicros();
  // Old and new are both brought into the VirtualNoteSetting form, the old one from the fields
  // |look| picks out of the row, the new one from the caller's theme.
  CopyVirtualNoteSetting(team, *look, &param.previous_setting);
  param.setting = VirtualNoteSettingOf(setting);
  TeamExManager().ModifyTodoSetting({std::move(callback)}, param);
}

void ModifyTeamDefaultRole(const std::u16string& team_id, const std::u16string& role,
                           ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  // The row serves only as proof that the team is still there; its values are not used for the
  // request.
  if (!CheckTeam(team_id, kTeamGone, Right::kAny, &team, callback)) return;
  TeamExManager().ModifyDefaultTeamRole({std::move(callback)}, Change(team_id, u"", role));
}

void ResetTeamCode(const std::u16string& team_id, TeamCodeCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  // The callback takes a code as well, so a refusal fills that place with an empty string.
  // Capturing by reference is fine, as the lambda is called during CheckTeamWith and not kept.
  if (!CheckTeamWith(team_id, kTeamGone, Right::kCreator, &team, [&](const char16_t* message) {
        Post(callback, false, std::u16string(message), std::u16string());
      })) {
    return;
  }
  // The current code is sent as the previous value; the caller learns the outcome, code included,
  // from the callback.
  TeamExManager().ResetTeamCode({std::move(callback)}, Change(team_id, team.team_code, u""));
}

void DeleteTeam(const std::u16string& team_id, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  // Only the creator gets past this; a manager is refused like a plain member. BreakTeam and
  // TransferTeam ask for the same right.
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kCreator, &team, callback)) return;
  TeamExManager().DeleteTeam({MakeRefreshWindowsAndForwardResult(std::move(callback))}, team_id);
}

void BreakTeam(const std::u16string& team_id, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kCreator, &team, callback)) return;
  TeamExManager().BreakTeam({MakeRefreshWindowsAndForwardResult(std::move(callback))}, team_id);
}

void TransferTeam(const std::u16string& team_id, const std::u16string& crew_id,
                  ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kCreator, &team, callback)) return;
  CrewRecord crew;
  // |crew_id| names a membership row, not a user, so the row has to be read to learn which team
  // and which account it stands for.
  if (!Runtime::GetInstance().data_db().GetCrew(crew_id, &crew)) {
    return PostResultToUi(callback, false, u"获取成员数据失败");
  }
  // The new owner must belong to this very team and must not be the current user. A membership row
  // of another team is refused even though it was read without trouble.
  if (crew.team_id != team.team_id || crew.user_id == Runtime::GetInstance().GetAccountId()) {
    return PostResultToUi(callback, false, u"内部错误");
  }
  TeamExManager().TransferTeam({MakeRefreshWindowsAndForwardResult(std::move(callback))}, team_id,
                               crew_id);
}

void LeaveTeam(const std::u16string& team_id, ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  // The creator is refused here and has to transfer, delete or break the team instead.
  if (!CheckTeam(team_id, kTeamUnreadable, Right::kNotCreator, &team, callback)) return;
  TeamExManager().LeaveTeam({MakeRefreshWindowsAndForwardResult(std::move(callback))}, team_id);
}

void SetTeamExpand(const std::u16string& team_id, bool expanded) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TeamDataRecord team;
  // There is no callback to report to, so a team without a row is passed over silently.
  if (!GetTeamRecord(team_id, &team)) return;
  const AppConstants& c = *gAppConstants;
  // The empty list means nobody is told the outcome. The state travels as the on or off text of
  // the app constants, the same form as the stored |expand_onoff|.
  TeamExManager().SetTeamExpand(
      {}, Change(team_id, team.expand_onoff, expanded ? c.setting_on : c.setting_off));
}

void CopyTeamJoinInfo(const std::u16string& team_name, const std::u16string& team_code,
                      ResultCallback callback) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Uses just the two arguments and reads no team row, so the caller must pass the current name
  // and code.
  const bool ok = SetClipboardText(u"团队名称：" + team_name + u"\n入团口令：" + team_code);
  PostResultToUi(callback, ok, ok ? u"复制成功" : u"复制失败");
}

// Replaces any earlier starter; passing an empty one brings back the log line after a join. Call
// it on the UI thread, where OnJoinTeamResult reads the same object without a lock.
void SetTeamSyncStarter(TeamSyncStarter starter) { SyncStarter() = std::move(starter); }

}  // namespace TeamData
}  // namespace zettrapad
