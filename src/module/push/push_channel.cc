/*
 * Runs one TCP connection with poll on a worker thread and passes what happens there to the owner
 * through a locked queue. Outgoing bytes take the reverse path: they gather in a buffer under the
 * same mutex, and an eventfd wakes poll so that the thread sends them. Each successful connect
 * gets a new handle, so a write meant for an earlier connection is refused. After a loss the
 * thread lives on without a socket and still runs timers, so the owner must call Stop before Open
 * can start another connection.
 */
#include "src/module/push/push_channel.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "kit/base/log.h"

namespace zettrapad {
namespace {

// A manual clock moves without waking poll; waits are cut to this so timers
// follow it promptly.
constexpr int kManualClockPollMillis = 10;

// Rounds up, so 1,500 microseconds become 2 ms and the last fraction of a wait does not turn into
// a time-out of 0, with which poll would spin. Waits over 60 seconds are cut; callers loop and
// compute the rest again.
int MillisUntil(int64_t due_micros) {
  const int64_t left = due_micros - nbase::NowMicros();
  if (left <= 0) return 0;
  int64_t millis = (left + 999) / 1000;
  if (nbase::GetClock().IsManual() && millis > kManualClockPollMillis) {
    millis = kManualClockPollMillis;
  }
  return static_cast<int>(std::min<int64_t>(millis, 60'000));
}

}  // namespace

PushChannel::PushChannel() { wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

PushChannel::~PushChannel() {
  Stop();
  if (wake_fd_ >= 0) close(wake_fd_);
}

void PushChannel::SetRemote(std::string host, int port) {
  host_ = std::move(host);
  port_ = port;
}

bool PushChannel::Open(EventCallback callback) {
  // The thread stays joinable after a failed connect or a loss, so a new Open needs a Stop first.
  if (thread_.joinable()) return false;
  callback_ = std::move(callback);
  stop_requested_ = false;
  running_ = true;
  thread_ = std::thread(&PushChannel::Run, this, host_, port_);
  return true;
}

void PushChannel::Stop() {
  if (thread_.joinable()) {
    // The flag is set before the wake-up, so the thread finds it when poll returns.
    stop_requested_ = true;
    Wake();
    thread_.join();
    running_ = false;
    stop_requested_ = false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    timers_.clear();
  }
  Event event;
  // The thread has been joined, so this empties the queue for good; the mutex is free while the
  // callback runs, which lets it call Write.
  while (TakeEvent(&event)) {
    if (callback_) callback_(std::move(event));
  }
}

int64_t PushChannel::Write(uint64_t handle, std::string bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Handles start at 1 and open_handle_ is 0 without a connection, so the test for 0 keeps a
    // caller that has no connection from matching that state.
    if (handle == 0 || handle != open_handle_) return -1;
    outgoing_.append(bytes);
  }
  Wake();
  return static_cast<int64_t>(bytes.size());
}

int PushChannel::Dispatch(int max_events) {
  int handled = 0;
  Event event;
  while (handled < max_events && TakeEvent(&event)) {
    ++handled;
    if (callback_) callback_(std::move(event));
  }
  if (handled > 0) Wake();  // a thread that stopped reading at the bound reads again
  return handled;
}

size_t PushChannel::queued_events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_.size();
}

uint64_t PushChannel::ScheduleTimer(nbase::TimeDelta period, TimerCallback callback) {
  uint64_t id;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    id = next_timer_id_++;
    // The first run comes one full period from now; the wake-up below makes poll take the new due
    // time into account.
    timers_[id] = Timer{nbase::NowMicros() + period.ToMicroseconds(), period.ToMicroseconds(),
                        std::move(callback)};
  }
  Wake();
  return id;
}

void PushChannel::CancelTimer(uint64_t timer_id) {
  std::lock_guard<std::mutex> lock(mutex_);
  timers_.erase(timer_id);
}

void PushChannel::Queue(Event event) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(event));
}

bool PushChannel::TakeEvent(Event* event) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (events_.empty()) return false;
  *event = std::move(events_.front());
  events_.pop_front();
  return true;
}

void PushChannel::Wake() {
  if (wake_fd_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof(one));
}

int PushChannel::PollTimeoutMillis() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (timers_.empty()) return -1;
  int64_t due = timers_.begin()->second.due;
  for (const auto& [id, timer] : timers_) due = std::min(due, timer.due);
  return MillisUntil(due);
}

void PushChannel::RunDueTimers() {
  for (;;) {
    uint64_t id = 0;
    TimerCallback callback;
    const int64_t now = nbase::NowMicros();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // One timer is taken per pass and its callback copied, so it runs with the mutex free and
      // may call Write or CancelTimer. With a period of 30 s, a timer due at 100 s but seen at 170
      // s runs once and is next due at 200 s.
      for (auto& [timer_id, timer] : timers_) {
        if (timer.due <= now) {
          id = timer_id;
          callback = timer.callback;
          timer.due = now + timer.period;  // runs once per due time, even if late
          break;
        }
      }
    }
    if (id == 0 || stop_requested_) return;
    if (callback()) CancelTimer(id);
  }
}

int PushChannel::ConnectSocket(const std::string& host, int port, int* error) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr) {
    *error = EHOSTUNREACH;
    return -1;
  }
  *error = ECONNREFUSED;
  int connected = -1;
  for (addrinfo* a = found; a != nullptr && connected < 0 && !stop_requested_; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      *error = errno;
      continue;
    }
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      connected = fd;
      break;
    }
    if (errno != EINPROGRESS) {
      *error = errno;
      close(fd);
      continue;
    }
    // Each address gets the full time-out anew.
    const int64_t deadline = nbase::NowMicros() + kConnectTimeout.ToMicroseconds();
    for (;;) {
      if (stop_requested_) break;
      pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_fd_, POLLIN, 0}};
      const int left = MillisUntil(deadline);
      if (left == 0 && nbase::NowMicros() >= deadline) {
        *error = ETIMEDOUT;
        break;
      }
      if (poll(fds, 2, left) < 0 && errno != EINTR) {
        *error = errno;
        break;
      }
      if (fds[1].revents & POLLIN) {
        uint64_t drained;
        [[maybe_unused]] ssize_t n = read(wake_fd_, &drained, sizeof(drained));
      }
      if (fds[0].revents != 0) {
        // A non-blocking connect reports its end as writable whether it worked or not; SO_ERROR
        // tells which.
        int so_error = 0;
        socklen_t size = sizeof(so_error);
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &so_error, &size);
        if (so_error == 0)
          connected = fd;
        else
          *error = so_error;
        break;
      }
    }
    if (connected < 0) close(fd);
  }
  freeaddrinfo(found);
  return connected;
}

void PushChannel::Run(std::string host, int port) {
  int error = 0;
  int fd = ConnectSocket(host, port, &error);
  uint64_t handle = 0;
  if (fd >= 0) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // The handle is opened before the response is queued, so a Write made from that event is
      // accepted.
      handle = next_handle_++;
      open_handle_ = handle;
      outgoing_.clear();
    }
    Queue(Event{EventKind::kConnectResponse, 0, 0, handle, {}});
  } else if (!stop_requested_) {
    Queue(Event{EventKind::kConnectResponse, error != 0 ? error : ECONNREFUSED, 0, 0, {}});
  }

  auto lose = [&](int status) {
    close(fd);
    fd = -1;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_handle_ = 0;
      outgoing_.clear();
    }
    Queue(Event{EventKind::kConnectionLost, status, 0, handle, {}});
  };

  std::vector<char> buffer(64 * 1024);
  while (!stop_requested_) {
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {fd, 0, 0}};
    nfds_t count = 1;
    if (fd >= 0) {
      std::lock_guard<std::mutex> lock(mutex_);
      // At the bound the socket is left out, or a hang-up would wake poll at once.
      if (events_.size() < kMaxQueuedEvents) {
        // POLLOUT is asked for only with bytes to send, since an idle socket is usually writable
        // and poll would not wait.
        fds[1].events = static_cast<short>(POLLIN | (outgoing_.empty() ? 0 : POLLOUT));
        count = 2;
      }
    }
    if (poll(fds, count, PollTimeoutMillis()) < 0 && errno != EINTR) {
      ZLOG_ERR(u"推送连接：poll {0}") << errno;
    }
    if (fds[0].revents & POLLIN) {
      // Unless the eventfd is read it stays readable, and poll returns at once on the next turn.
      uint64_t drained;
      [[maybe_unused]] ssize_t n = read(wake_fd_, &drained, sizeof(drained));
    }
    if (stop_requested_) break;
    RunDueTimers();
    if (fd < 0 || count < 2) continue;
    // A hang-up or an error also goes through recv, which yields bytes still buffered before it
    // reports the end.
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
      if (n > 0) {
        Queue(Event{EventKind::kPacket, 0, 0, handle, std::string(buffer.data(), n)});
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        lose(0);
        continue;
      }
    }
    if (fds[1].revents & POLLOUT) {
      std::lock_guard<std::mutex> lock(mutex_);
      const ssize_t sent = send(fd, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
      // A short send keeps the rest: of 10 bytes with 4 taken, 6 wait for the next pass.
      if (sent > 0) outgoing_.erase(0, sent);
    }
  }
  if (fd >= 0) close(fd);
  std::lock_guard<std::mutex> lock(mutex_);
  open_handle_ = 0;
  outgoing_.clear();
}

}  // namespace zettrapad
