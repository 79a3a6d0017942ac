// PushChannel: one TCP client connection on a network thread of its own.
//
// Open starts the thread, which resolves the host, connects (10 s time-out),
// reads and writes. What happens on the connection comes back as events queued
// for the owner, who takes them with Dispatch on its own thread; Stop asks the
// thread to end, waits for it, then hands the events still queued to the
// callback on the calling thread and drops every timer. Writes are safe from
// any thread. Timers run on the network thread and read the kit's clock, so a
// test's manual clock drives them.
//
// Thread: Open, Stop and Dispatch on the owner's thread (never on the network
// thread); Write, IsRunning, IsStopRequested, ScheduleTimer and CancelTimer
// from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "kit/base/time.h"

namespace zettrapad {

class PushChannel {
 public:
  enum class EventKind { kConnectResponse, kConnectionLost, kPacket };
  struct Event {
    EventKind kind = EventKind::kPacket;
    int status = 0;  // 0: success; else an errno value
    int channel = 0;
    uint64_t handle = 0;  // the connection; 0 when none was made
    std::string bytes;    // packets: the bytes of one read
  };
  using EventCallback = std::function<void(Event)>;
  // Runs on the network thread; true ends the timer, false runs it again.
  using TimerCallback = std::function<bool()>;

  static constexpr nbase::TimeDelta kConnectTimeout = nbase::TimeDelta::FromSeconds(10);
  // Reads queued and not yet dispatched; at the bound the thread stops reading
  // until the owner takes some, and the server's further bytes wait in the socket.
  static constexpr size_t kMaxQueuedEvents = 256;

  PushChannel();
  ~PushChannel();
  PushChannel(const PushChannel&) = delete;
  PushChannel& operator=(const PushChannel&) = delete;

  void SetRemote(std::string host, int port);
  // Starts the network thread and the connect; false when it runs already.
  bool Open(EventCallback callback);
  void Stop();

  bool IsRunning() const { return running_.load(); }
  bool IsStopRequested() const { return stop_requested_.load(); }

  // Queues |bytes| for the connection |handle|; its size, or -1 when that
  // connection is not the open one.
  int64_t Write(uint64_t handle, std::string bytes);
  // Hands up to |max_events| queued events to the callback, in arrival order.
  int Dispatch(int max_events);
  size_t queued_events() const;

  uint64_t ScheduleTimer(nbase::TimeDelta period, TimerCallback callback);
  void CancelTimer(uint64_t timer_id);

 private:
  struct Timer {
    int64_t due = 0;
    int64_t period = 0;
    TimerCallback callback;
  };

  void Run(std::string host, int port);
  int ConnectSocket(const std::string& host, int port, int* error);
  void Serve(int fd, uint64_t handle);
  void Queue(Event event);
  void Wake();
  bool TakeEvent(Event* event);
  int PollTimeoutMillis();
  void RunDueTimers();

  std::string host_;
  int port_ = 0;
  EventCallback callback_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stop_requested_{false};
  int wake_fd_ = -1;

  mutable std::mutex mutex_;  // everything below
  std::deque<Event> events_;
  uint64_t open_handle_ = 0;
  std::string outgoing_;
  std::map<uint64_t, Timer> timers_;
  uint64_t next_timer_id_ = 1;
  uint64_t next_handle_ = 1;
};

}  // namespace zettrapad
