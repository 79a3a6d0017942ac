// The stand-in's push server: plain TCP on loopback, framed MessagePack maps.
//
// A client registers with its user and session ids; an open session of that
// user is accepted (bit 1), anything else refused (bit 2). Heartbeats are
// answered (bit 3). When the API accepts a change, the server sends the
// change's bit to every other registered connection of the user or, for team
// paths, of the team's members. Tests send any bytes, in pieces if they like,
// and close connections.
//
// Thread: the server has a thread of its own; every public call is safe from
// any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zettrapad::standin {

class StandInPushServer {
 public:
  // Whether |session_id| is an open session of |user_id|.
  using SessionCheck =
      std::function<bool(const std::string& user_id, const std::string& session_id)>;

  explicit StandInPushServer(SessionCheck check);
  ~StandInPushServer();
  StandInPushServer(const StandInPushServer&) = delete;
  StandInPushServer& operator=(const StandInPushServer&) = delete;

  // Binds |host| on |port| (0: a free one).
  bool Start(const std::string& host, int port, std::string* error);
  void Stop();
  int port() const { return port_; }

  // A message to every registered connection of each of |user_ids| but the one
  // registered with |except_session|.
  void Notify(const std::vector<std::string>& user_ids, uint64_t cmd, const std::string& id,
              const std::string& text, const std::string& except_session = {});
  // The bits of the account's own data, of a team new to the account, of a
  // member who joined a team, of a team's changed name or settings, of a
  // member's changed role, of a member who left, of the member removed, of a
  // dissolved team, of a team handed over to its new creator, and of the
  // member made a manager or a plain member.
  static constexpr int kAccountDataBit = 20;
  static constexpr int kNewTeamBit = 22;
  static constexpr int kCrewJoinedBit = 23;
  static constexpr int kTeamChangedBit = 24;
  static constexpr int kCrewChangedBit = 25;
  static constexpr int kCrewLeftBit = 26;
  static constexpr int kRemovedFromTeamBit = 27;
  static constexpr int kTeamDeletedBit = 28;
  static constexpr int kTeamTransferredBit = 29;
  static constexpr int kMadeManagerBit = 30;
  static constexpr int kMadeMemberBit = 31;
  // The bit a successful API call to |path| announces, or -1.
  static int ChangeBitOfPath(std::string_view path);

  // Test control.
  void SendRaw(std::string bytes);  // to every connection, registered or not
  void CloseConnections();
  // While |lost|, Notify sends nothing, as to computers that are offline; the
  // connections stay.
  void SetNoticesLost(bool lost) { notices_lost_ = lost; }
  // While held, a registration is neither accepted nor refused, and its
  // connection is told nothing; released, those waiting are answered.
  void SetRegistrationsHeld(bool held);
  int connection_count() const;
  int registered_count() const;
  // Registrations and heartbeats received so far.
  int registrations_seen() const { return registrations_.load(); }
  int heartbeats_seen() const { return heartbeats_.load(); }
  // The raw frames of the last registration, for byte checks.
  std::string last_registration_frame() const;

 private:
  struct Connection {
    int fd = -1;
    std::string input;
    std::string output;
    std::string user_id;
    std::string session_id;
    std::string held_user_id, held_session_id;  // a registration held
  };

  void Run();
  void Wake();
  void HandleInput(Connection& connection);
  void QueueFrame(Connection& connection, std::string frame);
  void AnswerRegistration(Connection& connection, const std::string& user_id,
                          const std::string& session_id);

  SessionCheck check_;
  int listen_fd_ = -1;
  int wake_fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> registrations_{0};
  std::atomic<int> heartbeats_{0};
  std::atomic<bool> notices_lost_{false};

  // connections_, last_registration_, close_all_, registrations_held_
  mutable std::mutex mutex_;
  std::map<int, Connection> connections_;
  std::string last_registration_;
  bool close_all_ = false;
  bool registrations_held_ = false;
};

}  // namespace zettrapad::standin
