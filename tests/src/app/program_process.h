// Runs the program as a separate process for the start-up tests: headless (no
// display variables, the headless switch on), with its data under a given XDG data home, standard
// error kept in a file. The test process becomes a subreaper, so instances
// that a crashed instance restarted can be waited for too.
//
// Waits are bounded polls on a condition, never fixed sleeps.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"

extern char** environ;

namespace zettrapad {

// Only a guard against a hang: on a loaded machine an instrumented program takes tens of
// seconds to start, and the crash-loop test starts it four times.
inline constexpr auto kProcessWait = std::chrono::seconds(180);
inline constexpr auto kWorkingWaitLimit = std::chrono::seconds(200);

// Polls |condition| until it holds or |limit| passes; true when it held.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = kProcessWait) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The processor time |pid| has used so far, in clock ticks (all its
// threads); -1 once it has ended.
inline long long ProcessCpuTicks(pid_t pid) {
  std::string stat;
  if (!nbase::ReadFileToString("/proc/" + std::to_string(pid) + "/stat", &stat)) return -1;
  // The fields after the command name: state, then utime and stime as the
  // 12th and 13th.
  const size_t end = stat.rfind(')');
  if (end == std::string::npos || end + 2 >= stat.size() || stat[end + 2] == 'Z') return -1;
  long long utime = 0;
  long long stime = 0;
  if (sscanf(stat.c_str() + end + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld",
             &utime, &stime) != 2) {
    return -1;
  }
  return utime + stime;
}

// Polls |condition| for as long as one of |pids| keeps working: a program
// slowed by a loaded machine still gets processor time, however little,
// while one that waits for something that never comes gets none. False
// when none of them used any for |idle_limit|, or all have ended, and the
// condition still fails. A program whose timers always run never goes idle,
// so the wait also ends after |limit| in all: a condition that never comes
// true fails its test instead of running into the test's time-out.
// The pause between looks grows from |poll| to |longest_poll|: a look may
// start tools or read the screen, and a long wait took hundreds of them.
inline bool WaitWhileWorking(
    const std::vector<pid_t>& pids, const std::function<bool()>& condition,
    std::chrono::milliseconds idle_limit = kProcessWait,
    std::chrono::milliseconds poll = std::chrono::milliseconds(25),
    std::chrono::milliseconds limit = kWorkingWaitLimit,
    std::chrono::milliseconds longest_poll = std::chrono::milliseconds(200)) {
  auto total = [&] {
    long long sum = 0;
    bool alive = false;
    for (pid_t pid : pids) {
      const long long ticks = ProcessCpuTicks(pid);
      if (ticks >= 0) {
        sum += ticks;
        alive = true;
      }
    }
    return alive ? sum : -1;
  };
  long long seen = total();
  const auto start = std::chrono::steady_clock::now();
  auto last_work = start;
  while (!condition()) {
    const long long now_ticks = total();
    if (now_ticks < 0) return condition();
    const auto now = std::chrono::steady_clock::now();
    if (now - start > limit) return condition();
    if (now_ticks != seen) {
      seen = now_ticks;
      last_work = now;
    } else if (now - last_work > idle_limit) {
      return false;
    }
    std::this_thread::sleep_for(poll);
    poll = std::min(longest_poll, poll * 3 / 2);
  }
  return true;
}

// Environment entries to set (NAME=value) or, without '=', to remove. A
// start on no display asks for the headless backend (ZP_HEADLESS=1) unless
// the changes name ZP_HEADLESS themselves.
inline std::vector<std::string> ChildEnvironment(std::vector<std::string> changes) {
  bool display = false;
  bool headless_named = false;
  for (const std::string& c : changes) {
    const std::string name = c.substr(0, c.find('='));
    display = display || ((name == "DISPLAY" || name == "WAYLAND_DISPLAY") && name != c);
    headless_named = headless_named || name == "ZP_HEADLESS";
  }
  if (!display && !headless_named) changes.push_back("ZP_HEADLESS=1");
  std::vector<std::string> env;
  auto changed = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    for (const std::string& c : changes) {
      if (c.substr(0, c.find('=')) == name) return true;
    }
    return name == "DISPLAY" || name == "WAYLAND_DISPLAY";
  };
  for (char** e = environ; *e; ++e) {
    if (!changed(*e)) env.emplace_back(*e);
  }
  for (const std::string& c : changes) {
    if (c.find('=') != std::string::npos) env.push_back(c);
  }
  return env;
}

// A fresh data folder opens the user guide by itself, topmost over what a
// test looks at; so every start marks it seen for the client version unless
// a test of the guide turns this off.
inline bool g_mark_use_guide_seen = true;
inline constexpr char kTestClientVersion[] = "8.0.5";

inline void MarkUseGuideSeen(const std::vector<std::string>& env_changes) {
  std::string data_home;
  bool display = false;
  for (const std::string& c : env_changes) {
    if (c.rfind("XDG_DATA_HOME=", 0) == 0) data_home = c.substr(14);
    display = display || c.rfind("DISPLAY=", 0) == 0;
  }
  // Only a start on a display shows the guide over anything.
  if (data_home.empty() || !display) return;
  const std::string folder = data_home + "/zettrapad/data/";
  const std::string path = folder + "global.ini";
  std::string text;
  nbase::ReadFileToString(path, &text);
  if (text.find("use_guide_client_version") != std::string::npos) return;
  const std::string line = std::string("use_guide_client_version = ") + kTestClientVersion + "\n";
  const size_t section = text.find("[base config]\n");
  if (section == std::string::npos) {
    text += "[base config]\n" + line;
  } else {
    text.insert(section + 14, line);
  }
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  nbase::WriteFileAtomically(path, text);
}

// Starts |program| with |args| and returns its id, or -1.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& env_changes,
                          const std::string& stderr_path,
                          const std::vector<std::string>& args = {}) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  if (g_mark_use_guide_seen) MarkUseGuideSeen(env_changes);
  std::vector<std::string> env = ChildEnvironment(env_changes);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_path.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The children of this process that run |program|: with this process a
// subreaper, a program its crash handler started again is one of them.
inline std::vector<pid_t> ChildrenRunning(const std::string& program) {
  std::vector<pid_t> found;
  std::error_code error;
  const std::filesystem::path wanted = std::filesystem::canonical(program, error);
  if (error) return found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat;
    if (!nbase::ReadFileToString(entry.path().string() + "/stat", &stat)) continue;
    const size_t end = stat.rfind(')');
    int parent = 0;
    if (end == std::string::npos || sscanf(stat.c_str() + end + 1, " %*c %d", &parent) != 1 ||
        parent != getpid()) {
      continue;
    }
    std::error_code unreadable;
    if (std::filesystem::read_symlink(entry.path() / "exe", unreadable) == wanted) {
      found.push_back(std::stoi(name));
    }
  }
  return found;
}

// Waits for |pid| to end; its exit code, or -1 (killed by a signal, or still
// running at the limit, then killed).
inline int WaitForExit(pid_t pid, std::chrono::milliseconds limit = kProcessWait) {
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits for every descendant that was handed to this process.
inline bool WaitForAllChildren(std::chrono::milliseconds limit = kProcessWait) {
  return WaitFor([] { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }, limit);
}

inline std::string ReadText(const std::string& path) {
  std::string text;
  nbase::ReadFileToString(path, &text);
  return text;
}

inline int CountOccurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace zettrapad
