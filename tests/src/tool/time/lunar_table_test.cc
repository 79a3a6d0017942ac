// Checks the lunar year table against Debian's "lunar" program, whose month data
// are its own, for every month start from 1900 to 2049 (its range).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "tests/src/tool/time/time_test_util.h"

extern char** environ;

namespace zettrapad {
namespace {

constexpr char kLunarProgram[] = "/usr/bin/lunar";
constexpr int kLunarProgramLastYear = 2049;

// Runs the program with |args| and returns what it printed.
std::string Run(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return std::string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[512];
  ssize_t n = 0;
  while (rc == 0 && (n = read(fds[0], buffer, sizeof(buffer))) > 0) out.append(buffer, n);
  close(fds[0]);
  if (rc == 0) waitpid(pid, nullptr, 0);
  return out;
}

// The solar date the program gives for a lunar date, as "Y.M.D".
std::string ProgramSolarDate(int year, int month, bool leap) {
  std::vector<std::string> args = {kLunarProgram, "-i"};
  if (leap) args.push_back("-l");
  args.insert(args.end(), {std::to_string(year), std::to_string(month), "1"});
  const std::string out = Run(args);
  const size_t at = out.find("Solar : ");
  if (at == std::string::npos) return out;
  const size_t start = at + 8;
  const size_t end = out.find_first_of("\t \n", start);
  std::string date = out.substr(start, end - start);
  return date.substr(0, date.rfind('.'));  // drop the hour
}

TEST(LunarTableTest, MonthStartsMatchDebianLunarProgram) {
  if (access(kLunarProgram, X_OK) != 0) GTEST_SKIP() << "the lunar package is not installed";
  ScopedTimeZone zone(kZoneShanghai);
  for (int year = kLunarFirstYear; year <= kLunarProgramLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (bool leap : {false, true}) {
        if (leap && LunarLeapMonth(year) != month) continue;
        if (year == kLunarFirstYear && month == 1) continue;  // before the table's start
        int y, m, d;
        SplitSecondsToDate(LunarToSolarSeconds(year, month, 1, 0, 0, leap), &y, &m, &d);
        const std::string ours =
            std::to_string(y) + "." + std::to_string(m) + "." + std::to_string(d);
        EXPECT_EQ(ProgramSolarDate(year, month, leap), ours)
            << "lunar " << year << "-" << month << (leap ? " leap" : "");
      }
    }
  }
}

}  // namespace
}  // namespace zettrapad
