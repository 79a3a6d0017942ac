// A fixture for tests that run the program as a process: a fresh XDG data home,
// the program's log, its single-instance block and its crash reports.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/app/instance_mapping.h"
#include "tests/src/app/program_process.h"

namespace zettrapad {

inline constexpr char kLogName[] = "zettranote.log";

class AppProcessTest : public ::testing::Test {
 protected:
  AppProcessTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zp-app-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    data_home_ = root_ + "/data/";
    data_root_ = data_home_ + "zettrapad/";
    stderr_path_ = root_ + "/stderr.txt";
    std::filesystem::create_directories(data_home_);
  }
  ~AppProcessTest() override {
    shm_unlink(MappingName().c_str());
    std::filesystem::remove_all(root_);
  }

  pid_t Start(const char* program = ZP_APP_PROGRAM, std::vector<std::string> env = {}) {
    env.push_back("XDG_DATA_HOME=" + root_ + "/data");
    return StartProgram(program, env, stderr_path_);
  }
  std::string MappingName() const { return InstanceMappingName(data_home_); }
  std::string Log() const { return ReadText(data_root_ + kLogName); }
  bool LogHas(const std::string& line, int times = 1) const {
    return CountOccurrences(Log(), line) >= times;
  }
  bool WaitForLog(const std::string& line, int times = 1) {
    return WaitFor([&] { return LogHas(line, times); });
  }
  // The block's bytes; empty when no running program has one.
  std::string Block() const {
    int fd = shm_open(MappingName().c_str(), O_RDONLY, 0);
    if (fd < 0) return std::string();
    std::string bytes(kInstanceMappingBytes, '\0');
    ssize_t n = pread(fd, bytes.data(), bytes.size(), 0);
    close(fd);
    return n == static_cast<ssize_t>(bytes.size()) ? bytes : std::string();
  }
  bool BlockIsZero() const {
    const std::string b = Block();
    return !b.empty() && b.find_first_not_of('\0') == std::string::npos;
  }
  pid_t InstancePid() const { return FindInstanceHolder(data_home_); }
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data_root_ + "dump", ignored)) {
      if (entry.path().extension() == ".txt") reports.push_back(ReadText(entry.path().string()));
    }
    return reports;
  }

  // The quit path's lines, each once and in order, after the main logic began.
  ::testing::AssertionResult QuitLinesInOrder() const {
    const std::string log = Log();
    const char* const order[] = {"主逻辑开始",   "关闭内存文件映射", "关闭推送模块", "释放UI资源",
                                 "关闭网络模块", "关闭阿里云模块",   "关闭图片模块", "退出程序"};
    size_t at = 0;
    for (const char* line : order) {
      size_t found = log.find(line, at);
      if (found == std::string::npos) {
        return ::testing::AssertionFailure() << line << " missing or out of order in\n" << log;
      }
      at = found;
    }
    return ::testing::AssertionSuccess();
  }

  std::string root_;
  std::string data_home_;
  std::string data_root_;
  std::string stderr_path_;
};

}  // namespace zettrapad
