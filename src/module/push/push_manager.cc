/*
 * Keeps one push connection alive and turns the commands arriving on it into actions. Two repeated
 * UI-thread tasks drive it: one takes queued network events, the other reconnects when the channel
 * is down, unless Stop was called. A new connection registers the session, and once accepted it
 * starts a heartbeat. The cmd of a message is read as a set of bits; the work they ask for is
 * posted to the UI thread, and too many change notices collapse into one full download. Trouble on
 * the connection closes it and leaves the retry to the periodic check.
 */
#include "src/module/push/push_manager.h"

#include <random>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/language_table.h"
#include "src/core/app_constants.h"
#include "src/module/push/push_actions.h"
#include "src/runtime/app_info.h"
#include "src/runtime/runtime.h"
#include "src/runtime/shared_settings.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// Bit positions in the cmd of an incoming message, not values: cmd 2 has only kAccepted set.
enum Bit : int {
  kRegisterAgain = 0,
  kAccepted = 1,
  kRefused = 2,
  kHeartbeatReply = 3,
};

SyncManager::SyncTaskOptions PullOptions() {
  SyncManager::SyncTaskOptions options;
  options.toast_failure = true;
  return options;
}

bool IsSignedInUser(const std::u16string& id) {
  return id == Runtime::GetInstance().GetAccountId();
}

// A forced logout: the saved login is cleared first unless |keep_saved_login|.
void ForceLogout(const std::u16string& notice, bool keep_saved_login) {
  // The account id is read here, before the logout ends the session it belongs to.
  if (!keep_saved_login) GetPushActions().ClearSavedLogin(Runtime::GetInstance().GetAccountId());
  GetPushActions().LogoutWithNotice(notice);
}

// How one command bit is handled once its closure runs (after the log line and
// the logged-out check).
struct BitHandler {
  int bit;
  const char16_t* log_text;
  // Null means the bit is only logged. As a plain function pointer it captures nothing, so an
  // entry can be copied into a posted task.
  void (*action)(const PushMessage& message);
};

// The bits that only say some data changed on the service and ask for its download.
bool IsDataChangedBit(int bit) { return bit >= 4 && bit <= 19; }

const AppConstants& K() { return GetAppConstants(); }

// Scanned in this order for each message, so tasks are posted in ascending bit order. Bits 0 and 1
// are absent because HandleMessage acts on them directly; a bit with no entry, such as 21, is
// ignored. Bit 2 is in both places: HandleMessage closes the connection at once, and the entry
// here forces the logout later.
const BitHandler kBitHandlers[] = {
    {kRefused, u"推送连接：被拒绝",
     [](const PushMessage&) { ForceLogout(u"登录会话已过期，请重新登录", true); }},
    {3, u"推送连接：收到心跳包回复", nullptr},
    {4, u"推送连接：收到同步个人普通便签的推送",
     [](const PushMessage&) { GetPushActions().PullUserNotes(K().note_type_normal); }},
    {5, u"推送连接：收到同步个人待办便签的推送",
     [](const PushMessage&) { GetPushActions().PullUserNotes(K().note_type_todo); }},
    {6, u"推送连接：收到同步个人时间轴便签的推送",
     [](const PushMessage&) { GetPushActions().PullUserNotes(K().note_type_timeaxis); }},
    {7, u"推送连接：收到同步个人提醒便签的推送",
     [](const PushMessage&) { GetPushActions().PullUserNotes(K().note_type_remind); }},
    {8, u"推送连接：收到同步个人待办数据块的推送",
     [](const PushMessage&) { GetPushActions().PullUserItems(K().note_type_todo); }},
    {9, u"推送连接：收到同步个人时间轴数据块的推送",
     [](const PushMessage&) { GetPushActions().PullUserItems(K().note_type_timeaxis); }},
    {10, u"推送连接：收到同步个人提醒数据块的推送",
     [](const PushMessage&) { GetPushActions().PullUserItems(K().note_type_remind); }},
    {11, u"推送连接：收到同步个人文件夹的推送",
     [](const PushMessage&) {
       GetPushActions().AddPullStep({SyncManager::SyncUserFolders, false, {}}, PullOptions(), true);
     }},
    {12, u"推送连接：收到同步团队普通便签的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamNotes(K().note_type_normal, m.id); }},
    {13, u"推送连接：收到同步团队待办便签的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamNotes(K().note_type_todo, m.id); }},
    {14, u"推送连接：收到同步团队时间轴便签的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamNotes(K().note_type_timeaxis, m.id); }},
    {15, u"推送连接：收到同步团队提醒便签的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamNotes(K().note_type_remind, m.id); }},
    {16, u"推送连接：收到同步团队待办数据块的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamItems(K().note_type_todo, m.id); }},
    {17, u"推送连接：收到同步团队时间轴数据块的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamItems(K().note_type_timeaxis, m.id); }},
    {18, u"推送连接：收到同步团队提醒数据块的推送",
     [](const PushMessage& m) { GetPushActions().PullTeamItems(K().note_type_remind, m.id); }},
    {19, u"推送连接：收到同步团队文件夹的推送",
     [](const PushMessage& m) {
       if (m.id.empty()) return;
       GetPushActions().AddPullStep({SyncManager::SyncTeamFolders, false, m.id}, PullOptions(),
                                    true);
     }},
    {20, u"推送连接：收到同步账号数据的推送",
     [](const PushMessage& m) {
       // The signed-in account may have changed since the message came, so the id is compared when
       // the task runs.
       if (IsSignedInUser(m.id)) GetPushActions().RequestUserDataPull();
     }},
    {22, u"推送连接：收到新创建团队或新加入团队的推送",
     [](const PushMessage& m) { GetPushActions().SyncTeam(m.id, PullOptions()); }},
    {23, u"推送连接：收到新成员加入团队的推送",
     [](const PushMessage& m) {
       GetPushActions().ShowTeamNotice(TeamNoticeBalloon::kNewCrewJoined, m.text);
       GetPushActions().QueueCrewsSync();
     }},
    {24, u"推送连接：收到团队改动（团队名称，团队设置等）的推送",
     [](const PushMessage& m) { PushManager::GetInstance().OnTeamChanged(m.id); }},
    {25, u"推送连接：收到成员改动（角色等）的推送",
     [](const PushMessage&) { GetPushActions().QueueCrewsSync(); }},
    {26, u"推送连接：收到成员退出团队的推送",
     [](const PushMessage&) { GetPushActions().QueueCrewsSync(); }},
    {27, u"推送连接：收到成员（自己）被移除的推送",
     [](const PushMessage& m) {
       GetPushActions().ShowTeamNotice(TeamNoticeBalloon::kRemovedFromTeam, m.text);
       GetPushActions().SyncTeamsAfterRemoval();
     }},
    {28, u"推送连接：收到团队被删除的推送",
     [](const PushMessage& m) {
       GetPushActions().ShowTeamNotice(TeamNoticeBalloon::kTeamDeleted, m.text);
       GetPushActions().AddTeamDeletedNotice(m.text);
       GetPushActions().SyncTeamsAfterRemoval();
     }},
    {29, u"推送连接：收到团队被转移的推送",
     [](const PushMessage& m) {
       GetPushActions().ShowTeamNotice(TeamNoticeBalloon::kTeamTransferred, m.text);
       GetPushActions().AddTeamTransferredNotice(m.id, m.text);
       GetPushActions().SyncTeamsAfterRemoval();
     }},
    {30, u"推送连接：收到被设为管理员的推送",
     [](const PushMessage& m) {
       GetPushActions().ShowTeamNotice(TeamNoticeBalloon::kMadeManager, m.text);
       GetPushActions().AddCrewToManagerNotice(m.id, m.text);
       GetPushActions().QueueCrewsSync();
     }},
    {31, u"推送连接：收到被设为普通成员的推送",
     [](const PushMessage&) { GetPushActions().QueueCrewsSync(); }},
    {32, u"推送连接：收到密码已被修改的推送",
     [](const PushMessage& m) { PushManager::GetInstance().OnPasswordChanged(m.id); }},
    {33, u"推送连接：收到账号已被禁用的推送",
     [](const PushMessage& m) { PushManager::GetInstance().OnAccountDisabled(m.id); }},
    {34, u"推送连接：收到账号在其它设备登录的推送",
     [](const PushMessage& m) { PushManager::GetInstance().OnLoggedInElsewhere(m.id); }},
    {36, u"推送连接：收到账号名已被修改的推送",
     [](const PushMessage& m) { PushManager::GetInstance().OnUserNameChanged(m.id); }},
};

// An account message ends this session only when it names the signed-in user.
void ForceLogoutForAccount(const std::u16string& id, const char16_t* text_id,
                           bool keep_saved_login) {
  if (!IsSignedInUser(id)) return;
  ForceLogout(ui::LanguageTable::GetText(text_id), keep_saved_login);
}

}  // namespace

PushManager& PushManager::GetInstance() {
  static PushManager manager;
  return manager;
}

PushManager::PushManager() = default;
PushManager::~PushManager() = default;

// Meant to be called once, since each call posts another pair of repeated tasks. The remote is set
// first, so that the first connect has an address.
void PushManager::Init() {
  const AppInfo& app = GetAppInfo();
  SetRemoteForTesting(app.push_host, app.push_port);
  initialised_ = true;
  nbase::PostRepeatedTaskToThread(kUiThreadNumber, ToWeakCallback([this] { Dispatch(); }),
                                  kDispatchPeriod);
  nbase::PostRepeatedTaskToThread(kUiThreadNumber, ToWeakCallback([this] { CheckAlive(); }),
                                  kCheckAlivePeriod);
}

// Init uses this for the real address too. A running connection keeps its old remote; the new one
// counts from the next Open.
void PushManager::SetRemoteForTesting(const std::string& host, int32_t port) {
  host_ = host;
  port_ = port;
  channel_.SetRemote(host, port);
}

// With a connection already running this only clears stopped_, which lets the repeated tasks work
// again.
void PushManager::Start() {
  stopped_ = false;
  if (channel_.IsStopRequested()) {
    ZLOG_PRO(u"start:is stopping");
    StopService();
  }
  if (channel_.IsRunning()) {
    ZLOG_PRO(u"start:is running");
    return;
  }
  reader_.Reset();
  channel_.Open([this](PushChannel::Event event) { OnNetworkEvent(std::move(event)); });
}

void PushManager::Stop() {
  // This flag makes the stop last: after StopService alone, the next CheckAlive would connect
  // again.
  stopped_ = true;
  StopService();
}

// Closes the connection but leaves stopped_ as it is, so after a failure CheckAlive opens a new
// one at its next turn. It must not run on the network thread, for example from the heartbeat
// callback, because the channel's Stop joins that thread.
void PushManager::StopService() {
  if (heartbeat_timer_ != 0) {
    channel_.CancelTimer(heartbeat_timer_);
    heartbeat_timer_ = 0;
  }
  channel_.Stop();
  // The reset comes last because the channel's Stop still hands queued packets to OnNetworkEvent,
  // which can leave a partial frame behind.
  reader_.Reset();
}

// Retries at a fixed pace. A refused connect, for example, arrives as an event with ECONNREFUSED;
// OnNetworkEvent calls StopService, IsRunning turns false, and the next check starts a new
// attempt.
void PushManager::CheckAlive() {
  if (stopped_) {
    ZLOG_PRO(u"check alive:stop");
    return;
  }
  if (channel_.IsRunning()) {
    ZLOG_PRO(u"check alive:is running");
    return;
  }
  if (channel_.IsStopRequested()) {
    ZLOG_PRO(u"check alive:is stopping");
    StopService();
  }
  ZLOG_PRO(u"check alive:start");
  Start();
}

void PushManager::Dispatch() {
  if (stopped_) {
    ZLOG_PRO(u"dispatch:stop");
    return;
  }
  if (!channel_.IsRunning()) return;
  ZLOG_PRO(u"dispatch:is runing");
  // The batch limit keeps a flood of events from holding the UI thread; the rest wait for the next
  // turn.
  channel_.Dispatch(kDispatchBatch);
}

void PushManager::OnNetworkEvent(PushChannel::Event event) {
  // Status is tested before the kind, since a failed connect is also a kConnectResponse and must
  // not register. A loss arrives with status 0 and so reaches its own case.
  if (event.status != 0) {
    ZLOG_PRO(u"推送连接：网络事件状态异常");
    StopService();
    return;
  }
  if (event.channel != 0) {
    ZLOG_PRO(u"推送连接：网络通道错误");
    StopService();
    return;
  }
  switch (event.kind) {
    case PushChannel::EventKind::kConnectResponse:
      // Bytes kept from an earlier connection must not end up in front of the new stream.
      reader_.Reset();
      Register(event.handle);
      break;
    case PushChannel::EventKind::kConnectionLost:
      ZLOG_APP(u"推送连接：连接丢失");
      StopService();
      break;
    case PushChannel::EventKind::kPacket:
      SplitPacket(event.handle, event.bytes);
      break;
  }
}

// The handle travels with each message, so a reply goes to the connection that brought it; once
// that one is closed, Write returns -1.
void PushManager::SplitPacket(uint64_t handle, const std::string& bytes) {
  std::string reason;
  const auto feed = reader_.Take(
      bytes,
      [this, handle](const PushMessage& message) {
        ZLOG_PRO(u"cmd:{0}") << message.cmd;
        ZLOG_PRO(u"id:{0}") << message.id;
        HandleMessage(message, handle);
      },
      &reason);
  if (feed == PushFrameReader::Feed::kDrop) {
    // The frame boundaries are lost; a fresh connection starts clean.
    ZLOG_APP(u"推送连接：数据无法分帧，断开连接（{0}）") << reason;
    StopService();
  }
}

// Runs after a connect and again on kRegisterAgain. The session is fetched on each call, so a
// later registration uses the ids then in force.
void PushManager::Register(uint64_t handle) {
  const auto session = Runtime::GetInstance().GetSession();
  const std::string frame = FramePushPayload(EncodePushMap({
      {"cmd", uint64_t{2}},
      {"user_id", nbase::WideToUtf8(session->account_id)},
      {"session_id", nbase::WideToUtf8(session->session_id)},
      {"agent", GetAppConstants().client_agent_utf8},
  }));
  if (channel_.Write(handle, frame) < 0) ZLOG_ERR(u"推送连接：发送数据失败");
}

void PushManager::SendPing(uint64_t handle) {
  // The heartbeat calls this on the network thread; one generator per thread needs no lock.
  thread_local std::minstd_rand random{std::random_device{}()};
  const uint64_t ping = std::uniform_int_distribution<uint64_t>(0, 32767)(random);
  const std::string frame = FramePushPayload(EncodePushMap({{"cmd", uint64_t{1}}, {"ping", ping}}));
  if (channel_.Write(handle, frame) < 0) ZLOG_ERR(u"推送连接：发送数据失败");
}

void PushManager::StartHeartbeat(uint64_t handle) {
  // A second acceptance replaces the timer; without the cancel, two timers would ping side by
  // side.
  if (heartbeat_timer_ != 0) channel_.CancelTimer(heartbeat_timer_);
  heartbeat_timer_ = channel_.ScheduleTimer(kHeartbeatPeriod, [this, handle] {
    if (channel_.IsRunning()) SendPing(handle);
    // Returning false keeps the timer repeating; the first ping goes out one period after the
    // acceptance.
    return false;
  });
}

// One cmd may set several bits: 18 is bits 1 and 4, so the heartbeat starts, the catch-up is
// posted, and then a pull of the user's normal notes. |message| is copied into the handler tasks,
// as the original is gone by the time they run.
void PushManager::HandleMessage(const PushMessage& message, uint64_t handle) {
  const auto has = [&](int bit) { return (message.cmd >> bit) & 1; };
  if (has(kRegisterAgain)) Register(handle);
  if (has(kAccepted)) {
    StartHeartbeat(handle);
    // The notices sent before reached nobody: while the channel was down
    // after a loss, and at a sign-in or start between the listing of a kind
    // and this acceptance.
    nbase::PostTaskToThread(kUiThreadNumber, [] {
      ZLOG_PRO(u"推送连接：已接受");
      if (Runtime::GetInstance().IsGuest()) return;
      GetPushActions().CatchUpAfterPushLoss();
    });
  }
  if (has(kRefused)) StopService();
  for (const BitHandler& handler : kBitHandlers) {
    if (!has(handler.bit)) continue;
    const bool data_changed = IsDataChangedBit(handler.bit);
    // The count covers pulls posted but not yet run. With one place left and bits 4, 5 and 6 set,
    // bit 4 gets its own task, while 5 and 6 share one full download. No lock is needed, as
    // Dispatch and the tasks run on the UI thread.
    if (data_changed && pull_backlog_->pending >= kMaxPendingPulls) {
      PostMergedPull();
      continue;
    }
    if (data_changed) ++pull_backlog_->pending;
    nbase::PostTaskToThread(kUiThreadNumber,
                            [handler, message, data_changed, backlog = pull_backlog_] {
                              // Given back before the early returns, so a session that ended
                              // meanwhile cannot leave the count too high.
                              if (data_changed) --backlog->pending;
                              ZLOG_PRO(handler.log_text);
                              if (handler.action == nullptr) return;
                              if (Runtime::GetInstance().IsGuest()) return;
                              handler.action(message);
                            });
  }
}

void PushManager::PostMergedPull() {
  if (pull_backlog_->merged_posted) return;
  pull_backlog_->merged_posted = true;
  nbase::PostTaskToThread(kUiThreadNumber, [backlog = pull_backlog_] {
    // Cleared before the sync starts, so a change that overflows later gets a download of its own.
    backlog->merged_posted = false;
    ZLOG_APP(u"推送连接：数据改动推送过多，合并为一次全量下载");
    if (Runtime::GetInstance().IsGuest()) return;
    GetPushActions().StartFullSync(PullOptions());
  });
}

// The id is not used: the task holds a single SyncTeams step with an empty id.
void PushManager::OnTeamChanged(const std::u16string&) {
  SyncManager::SyncTask task;
  task.toast_failure = true;
  task.steps.push_back({SyncManager::SyncTeams, true, {}});
  GetPushActions().AddSyncTask(std::move(task));
}

// Passing false clears the saved login before the logout.
void PushManager::OnPasswordChanged(const std::u16string& id) {
  ForceLogoutForAccount(id, u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_PASSWORD_CHANGED", false);
}
void PushManager::OnAccountDisabled(const std::u16string& id) {
  ForceLogoutForAccount(id, u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_USER_FORBIDDEN", false);
}
void PushManager::OnLoggedInElsewhere(const std::u16string& id) {
  // Here true keeps the saved login, unlike the three other account messages around it.
  ForceLogoutForAccount(id, u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_LOGINED_IN_OTHER_DEVICE", true);
}
void PushManager::OnUserNameChanged(const std::u16string& id) {
  ForceLogoutForAccount(id, u"STRID_RELOGIN_RECONFIRM_FORM_NOTICE_USERNALE_CHANGED", false);
}

}  // namespace zettrapad
