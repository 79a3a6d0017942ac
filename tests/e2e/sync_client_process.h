// One headless client (zettrapad_sync_client) as a child process: a command
// line in, its answer line out. Standard error goes to a file beside its home.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace zettrapad::test {

class SyncClientProcess {
 public:
  SyncClientProcess() = default;
  SyncClientProcess(const SyncClientProcess&) = delete;
  SyncClientProcess& operator=(const SyncClientProcess&) = delete;
  ~SyncClientProcess() { Stop(); }

  // Starts |program| with |args|; true once it answered "ready".
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& stderr_path) {
    stderr_path_ = stderr_path;
    int input[2];
    int output[2];
    if (::pipe2(input, O_CLOEXEC) != 0) return false;
    if (::pipe2(output, O_CLOEXEC) != 0) {
      ::close(input[0]);
      ::close(input[1]);
      return false;
    }
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    to_child_ = input[1];
    from_child_ = output[0];
    return pid_ > 0 && ReadLine() == "ready";
  }

  // Sends |line| and returns the answer; "error eof" when the client ended,
  // "error timeout ..." when it gave none within the guard (it is ended then, so
  // that a late answer cannot pass for the next question's).
  std::string Ask(const std::string& line) { return Send(line) ? ReadLine() : "error eof"; }

  // What the client wrote to its standard error so far: its log, and a
  // sanitizer's report of its end.
  std::string Output() const {
    std::ifstream in(stderr_path_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The last |count| lines of it.
  std::string EndOfOutput(size_t count = 60) const {
    std::istringstream in(Output());
    std::deque<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
      if (lines.size() > count) lines.pop_front();
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }

  // The answer to a line sent with Send.
  std::string Read() { return ReadLine(); }
  // Whether a whole answer line is there to Read now.
  bool HasAnswer() {
    for (;;) {
      if (buffer_.find('\n') != std::string::npos) return true;
      pollfd wait{from_child_, POLLIN, 0};
      if (from_child_ < 0 || ::poll(&wait, 1, 0) <= 0) return false;
      char chunk[65536];
      const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
      // An ended client answers "error eof" to the Read that follows.
      if (n <= 0) return true;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // Sends |line| without waiting for its answer.
  bool Send(const std::string& line) {
    const std::string text = line + "\n";
    size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t n = ::write(to_child_, text.data() + sent, text.size() - sent);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  // Ends the client at once, as a crash or a power cut would.
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    Close();
  }

  // Asks the client to quit; its exit status (-1 when it had to be killed).
  int Stop() {
    if (pid_ <= 0) return 0;
    if (to_child_ >= 0) {
      (void)!::write(to_child_, "quit\n", 5);
      ::close(to_child_);
      to_child_ = -1;
    }
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + kLimit;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        status = -1;
        break;
      }
      ::poll(nullptr, 0, 10);
    }
    Close();
    return status == -1 ? -1 : (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }

 private:
  // Only a guard against a hang: an instrumented client on a loaded machine is slow.
  static constexpr auto kLimit = std::chrono::seconds(300);

  std::string ReadLine() {
    const auto end = std::chrono::steady_clock::now() + kLimit;
    for (;;) {
      const size_t at = buffer_.find('\n');
      if (at != std::string::npos) {
        std::string line = buffer_.substr(0, at);
        buffer_.erase(0, at + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        Kill();
        return "error timeout after " + std::to_string(kLimit.count()) + " s";
      }
      pollfd wait{from_child_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[65536];
      const ssize_t n = ::read(from_child_, chunk, sizeof chunk);
      if (n <= 0) return "error eof";
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // After the child ended: the pipes closed, what it had still to say dropped.
  void Close() {
    if (to_child_ >= 0) ::close(to_child_);
    if (from_child_ >= 0) ::close(from_child_);
    to_child_ = from_child_ = -1;
    pid_ = -1;
    buffer_.clear();
  }

  std::string stderr_path_;
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string buffer_;
};

// What a client keeps live where its user finds it: the titles and texts of
// its personal notes and items, one query each.
inline constexpr const char* kLiveTextQueries[] = {
    "SELECT title || ' ' || body FROM user_normal_notes WHERE delete_at=0",
    "SELECT title FROM user_todo_notes WHERE delete_at=0",
    "SELECT title FROM user_remind_notes WHERE delete_at=0",
    "SELECT title FROM user_timeaxis_notes WHERE delete_at=0",
    "SELECT body FROM user_todo_items WHERE delete_at=0",
    "SELECT body FROM user_remind_items WHERE delete_at=0",
    "SELECT body FROM user_timeaxis_items WHERE delete_at=0",
};

}  // namespace zettrapad::test
