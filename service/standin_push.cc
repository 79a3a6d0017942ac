#include "service/standin_push.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "src/module/push/push_codec.h"

namespace zettrapad::standin {
namespace {

constexpr uint64_t kAccepted = 1ULL << 1;
constexpr uint64_t kRefused = 1ULL << 2;
constexpr uint64_t kHeartbeatReply = 1ULL << 3;

std::string Frame(uint64_t cmd, const std::string& id = {}, const std::string& text = {}) {
  PushMap map{{"cmd", cmd}};
  if (!id.empty()) map.emplace_back("id", id);
  if (!text.empty()) map.emplace_back("text", text);
  return FramePushPayload(EncodePushMap(std::move(map)));
}

}  // namespace

StandInPushServer::StandInPushServer(SessionCheck check) : check_(std::move(check)) {}

StandInPushServer::~StandInPushServer() { Stop(); }

bool StandInPushServer::Start(const std::string& host, int port, std::string* error) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
    *error = "cannot bind the push port " + std::to_string(port) + " on " + host +
             ": not an IPv4 address";
    return false;
  }
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  wake_fd_ = listen_fd_ < 0 ? -1 : eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // A fixed port is taken again at once after a restart.
  const int reuse = 1;
  if (listen_fd_ >= 0) setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
  if (listen_fd_ < 0 || wake_fd_ < 0 ||
      bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listen_fd_, 16) != 0) {
    *error = "cannot bind the push port " + std::to_string(port) + " on " + host + ": " +
             std::strerror(errno);
    return false;
  }
  socklen_t size = sizeof(address);
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&StandInPushServer::Run, this);
  return true;
}

void StandInPushServer::Stop() {
  if (thread_.joinable()) {
    stopping_ = true;
    Wake();
    thread_.join();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [fd, connection] : connections_) close(fd);
  connections_.clear();
  if (listen_fd_ >= 0) close(listen_fd_);
  if (wake_fd_ >= 0) close(wake_fd_);
  listen_fd_ = wake_fd_ = -1;
}

void StandInPushServer::Wake() {
  const uint64_t one = 1;
  if (wake_fd_ >= 0) [[maybe_unused]]
    ssize_t n = write(wake_fd_, &one, sizeof(one));
}

int StandInPushServer::ChangeBitOfPath(std::string_view path) {
  int base;
  if (path.starts_with("/api/v1/user/")) {
    base = 4;
    path.remove_prefix(13);
  } else if (path.starts_with("/api/v1/team/")) {
    base = 12;
    path.remove_prefix(13);
  } else {
    return -1;
  }
  if (path.starts_with("windows/")) path.remove_prefix(8);
  const std::string_view kind = path.substr(0, path.find('/'));
  struct Entry {
    std::string_view kind;
    int offset;
  };
  static constexpr Entry kEntries[] = {
      {"common_note", 0}, {"todo_note", 1},      {"timeline_note", 2}, {"remind_note", 3},
      {"todo_chunk", 4},  {"timeline_chunk", 5}, {"remind_chunk", 6},  {"folder", 7},
  };
  for (const Entry& entry : kEntries) {
    if (kind == entry.kind || (kind.size() == entry.kind.size() + 1 &&
                               kind.starts_with(entry.kind) && kind.back() == 's')) {
      return base + entry.offset;
    }
  }
  return -1;
}

void StandInPushServer::Notify(const std::vector<std::string>& user_ids, uint64_t cmd,
                               const std::string& id, const std::string& text,
                               const std::string& except_session) {
  if (notices_lost_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [fd, connection] : connections_) {
      if (connection.user_id.empty() || connection.session_id == except_session) continue;
      for (const std::string& user_id : user_ids) {
        if (connection.user_id == user_id) {
          QueueFrame(connection, Frame(cmd, id, text));
          break;
        }
      }
    }
  }
  Wake();
}

void StandInPushServer::SendRaw(std::string bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [fd, connection] : connections_) connection.output += bytes;
  }
  Wake();
}

void StandInPushServer::CloseConnections() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    close_all_ = true;
  }
  Wake();
}

int StandInPushServer::connection_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(connections_.size());
}

int StandInPushServer::registered_count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int count = 0;
  for (const auto& [fd, connection] : connections_) count += connection.user_id.empty() ? 0 : 1;
  return count;
}

std::string StandInPushServer::last_registration_frame() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return last_registration_;
}

void StandInPushServer::QueueFrame(Connection& connection, std::string frame) {
  connection.output += frame;
}

void StandInPushServer::AnswerRegistration(Connection& connection, const std::string& user_id,
                                           const std::string& session_id) {
  if (!user_id.empty() && check_(user_id, session_id)) {
    connection.user_id = user_id;
    connection.session_id = session_id;
    QueueFrame(connection, Frame(kAccepted));
  } else {
    QueueFrame(connection, Frame(kRefused));
  }
}

void StandInPushServer::SetRegistrationsHeld(bool held) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_held_ = held;
    if (held) return;
    for (auto& [fd, connection] : connections_) {
      if (connection.held_user_id.empty() && connection.held_session_id.empty()) continue;
      AnswerRegistration(connection, std::exchange(connection.held_user_id, {}),
                         std::exchange(connection.held_session_id, {}));
    }
  }
  Wake();
}

void StandInPushServer::HandleInput(Connection& connection) {
  size_t p = 0;
  std::string_view input = connection.input;
  while (input.size() - p >= 2) {
    const size_t length =
        (static_cast<uint8_t>(input[p]) << 8) | static_cast<uint8_t>(input[p + 1]);
    if (input.size() - p - 2 < length) break;
    PushFields fields;
    std::string error;
    const std::string_view payload = input.substr(p + 2, length);
    if (length > 0 && DecodePushFields(payload, &fields, &error) == PushDecodeResult::kMessage) {
      const uint64_t cmd = PushFieldNumber(fields, "cmd");
      if (cmd == 2) {
        ++registrations_;
        last_registration_.assign(input.substr(p, 2 + length));
        const std::string user_id = PushFieldText(fields, "user_id");
        const std::string session_id = PushFieldText(fields, "session_id");
        if (registrations_held_) {
          connection.held_user_id = user_id;
          connection.held_session_id = session_id;
        } else {
          AnswerRegistration(connection, user_id, session_id);
        }
      } else if (cmd == 1) {
        ++heartbeats_;
        QueueFrame(connection, Frame(kHeartbeatReply));
      }
    }
    p += 2 + length;
  }
  connection.input.erase(0, p);
}

void StandInPushServer::Run() {
  std::vector<char> buffer(64 * 1024);
  while (!stopping_) {
    std::vector<pollfd> fds = {{wake_fd_, POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (close_all_) {
        for (auto& [fd, connection] : connections_) close(fd);
        connections_.clear();
        close_all_ = false;
      }
      for (const auto& [fd, connection] : connections_) {
        fds.push_back(
            {fd, static_cast<short>(POLLIN | (connection.output.empty() ? 0 : POLLOUT)), 0});
      }
    }
    if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) {
      uint64_t drained;
      [[maybe_unused]] ssize_t n = read(wake_fd_, &drained, sizeof(drained));
    }
    if (stopping_) break;
    std::lock_guard<std::mutex> lock(mutex_);
    if (fds[1].revents & POLLIN) {
      const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd >= 0) connections_[fd].fd = fd;
    }
    for (size_t i = 2; i < fds.size(); ++i) {
      auto found = connections_.find(fds[i].fd);
      if (found == connections_.end()) continue;
      Connection& connection = found->second;
      bool closed = false;
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
        const ssize_t n = recv(connection.fd, buffer.data(), buffer.size(), 0);
        if (n > 0) {
          connection.input.append(buffer.data(), n);
          HandleInput(connection);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          closed = true;
        }
      }
      if (!closed && !connection.output.empty()) {
        const ssize_t sent =
            send(connection.fd, connection.output.data(), connection.output.size(), MSG_NOSIGNAL);
        if (sent > 0)
          connection.output.erase(0, sent);
        else if (sent < 0 && errno != EAGAIN && errno != EINTR)
          closed = true;
      }
      if (closed) {
        close(connection.fd);
        connections_.erase(found);
      }
    }
  }
}

}  // namespace zettrapad::standin
