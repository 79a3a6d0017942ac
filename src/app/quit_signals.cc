#include "src/app/quit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "kit/base/log.h"

namespace zettrapad {
namespace {

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kRetryMilliseconds = 50;

// Written by the handler, read by the watcher; never closed, so a late signal
// never writes into a descriptor that was reused.
int g_signal_pipe[2] = {-1, -1};

void OnQuitSignal(int signal_number) {
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(signal_number);
  // A full pipe already holds a request; nothing is lost by dropping this one.
  [[maybe_unused]] ssize_t ignored = write(g_signal_pipe[1], &byte, 1);
  errno = saved_errno;
}

}  // namespace

bool QuitSignalWatcher::Start(std::function<bool()> request_quit) {
  request_quit_ = std::move(request_quit);
  if (g_signal_pipe[0] < 0 && pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    ZLOG_ERR(u"创建退出信号管道失败，错误码{0}") << errno;
    return false;
  }
  if (pipe2(stop_fds_, O_CLOEXEC) != 0) {
    ZLOG_ERR(u"创建退出信号管道失败，错误码{0}") << errno;
    return false;
  }
  watcher_ = std::thread(&QuitSignalWatcher::Watch, this);
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  // While one quit signal is handled the others wait, so writes never interleave.
  for (int signal_number : kQuitSignals) sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : kQuitSignals) {
    if (sigaction(signal_number, &action, nullptr) != 0) {
      ZLOG_ERR(u"安装退出信号处理失败：{0}") << signal_number;
      return false;
    }
  }
  return true;
}

void QuitSignalWatcher::Stop() {
  if (!watcher_.joinable()) return;
  const char byte = 0;
  [[maybe_unused]] ssize_t ignored = write(stop_fds_[1], &byte, 1);
  watcher_.join();
  close(stop_fds_[0]);
  close(stop_fds_[1]);
  stop_fds_[0] = stop_fds_[1] = -1;
}

void QuitSignalWatcher::Watch() {
  bool requested = false;  // a signal came
  bool delivered = false;  // the quit was handed over
  bool waiting_told = false;
  for (;;) {
    pollfd fds[2] = {{g_signal_pipe[0], POLLIN, 0}, {stop_fds_[0], POLLIN, 0}};
    const int timeout = requested && !delivered ? kRetryMilliseconds : -1;
    const int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) return;
    if (fds[1].revents != 0) return;
    if (fds[0].revents & POLLIN) {
      unsigned char numbers[16];
      const ssize_t n = read(g_signal_pipe[0], numbers, sizeof(numbers));
      for (ssize_t i = 0; i < n; ++i) {
        if (!requested) {
          ZLOG_APP(u"收到信号{0}，程序将按正常方式结束") << static_cast<int>(numbers[i]);
          requested = true;
        } else {
          ZLOG_APP(u"程序正在结束，忽略信号{0}") << static_cast<int>(numbers[i]);
        }
      }
    }
    if (requested && !delivered) {
      delivered = request_quit_();
      if (!delivered && !waiting_told) {
        ZLOG_APP(u"启动尚未完成，退出请求在主线程可接收时送达");
        waiting_told = true;
      }
    }
  }
}

}  // namespace zettrapad
