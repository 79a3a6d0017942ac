// PushManager: the push connection of the program, one per process.
//
// While a user is signed in it keeps one plain TCP connection to the push
// server: it registers the user on every connect, sends a heartbeat every 60 s
// once the server accepted, and turns each message's command bits into the
// matching download, notice or forced logout (PushActions). Init fixes the
// remote end and starts two repeating UI tasks: Dispatch every second hands the
// network events over, CheckAlive every 60 s reopens a connection that is down
// while one is wanted; there is no faster retry. Start and Stop are the
// business layer's. Every registration accepted downloads every kind
// (PushActions::CatchUpAfterPushLoss): the notices sent before it, while the
// channel was down or at a sign-in before it was accepted, are lost.
//
// Frames are split and joined per connection (a frame may span reads); a zero
// or oversized length or a payload that does not parse drops the connection,
// which the next check reopens.
//
// Thread: UI thread (thread 0), except SendPing, which the heartbeat timer runs
// on the network thread and which only writes through the channel. Lives until
// process exit.
// No thread check: the connection tests drive a manager of their own from the
// test's thread beside the fixture's UI thread; they would have to move first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/base/callback.h"
#include "src/module/push/push_channel.h"
#include "src/module/push/push_codec.h"

namespace zettrapad {

class PushManager : public virtual nbase::SupportWeakCallback {
 public:
  static constexpr int kDispatchBatch = 128;
  // Download requests posted and not yet run; those beyond merge into one full
  // download, so a flood of frames cannot grow the UI thread's queue.
  static constexpr int kMaxPendingPulls = 64;
  static constexpr nbase::TimeDelta kDispatchPeriod = nbase::TimeDelta::FromSeconds(1);
  static constexpr nbase::TimeDelta kCheckAlivePeriod = nbase::TimeDelta::FromSeconds(60);
  static constexpr nbase::TimeDelta kHeartbeatPeriod = nbase::TimeDelta::FromSeconds(60);

  static PushManager& GetInstance();

  PushManager();
  ~PushManager() override;
  PushManager(const PushManager&) = delete;
  PushManager& operator=(const PushManager&) = delete;

  void Init();
  void Start();
  void Stop();
  void CheckAlive();
  void Dispatch();

  void OnNetworkEvent(PushChannel::Event event);
  void Register(uint64_t handle);
  void SendPing(uint64_t handle);

  // The reaction to one decoded message.
  void HandleMessage(const PushMessage& message, uint64_t handle);

  void OnTeamChanged(const std::u16string& id);
  void OnPasswordChanged(const std::u16string& id);
  void OnAccountDisabled(const std::u16string& id);
  void OnLoggedInElsewhere(const std::u16string& id);
  void OnUserNameChanged(const std::u16string& id);

  bool IsStopped() const { return stopped_; }
  const std::string& host() const { return host_; }
  int32_t port() const { return port_; }
  bool IsConnectionRunning() const { return channel_.IsRunning(); }
  bool HasHeartbeat() const { return heartbeat_timer_ != 0; }
  size_t queued_events() const { return channel_.queued_events(); }

  // Tests: the remote end instead of the program's push host and port.
  void SetRemoteForTesting(const std::string& host, int32_t port);

 private:
  void StopService();
  void StartHeartbeat(uint64_t handle);
  void SplitPacket(uint64_t handle, const std::string& bytes);
  void PostMergedPull();

  std::string host_;
  int32_t port_ = 0;
  bool initialised_ = false;
  bool stopped_ = true;
  uint64_t heartbeat_timer_ = 0;
  PushChannel channel_;
  PushFrameReader reader_;
  struct PullBacklog {
    int pending = 0;
    bool merged_posted = false;
  };
  // Shared with the posted tasks, which may outlive a test's manager.
  std::shared_ptr<PullBacklog> pull_backlog_ = std::make_shared<PullBacklog>();
};

}  // namespace zettrapad
