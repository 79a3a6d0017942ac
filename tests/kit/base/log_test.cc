/*
 * Writes through the logging macros and reads the result back from disk. The fixture points the
 * process-wide log at a file named after the running test, and the tests then match the lines
 * found there against time, source position, level and message. Log file and level are global
 * state, so the fixture sets both before a test and resets both after it.
 */
#include "kit/base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"

namespace nbase {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zp_log_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "zettranote.log").string();
    ASSERT_TRUE(Log::SetLogFile(path_));
    Log::SetLevel(LV_APP);
  }
  void TearDown() override {
    Log::SetLogFile("");
    // The threshold test raises the level to LV_PRO, and that setting would outlive it.
    Log::SetLevel(LV_APP);
    std::filesystem::remove_all(dir_);
  }
  std::vector<std::string> Lines() {
    std::string text;
    EXPECT_TRUE(ReadFileToString(path_, &text));
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(LogTest, LineHasTimeFileLineLevelAndMessage) {
  // The + 1 holds only while the macro stands on the very next line.
  int line = __LINE__ + 1;
  ZLOG_APP(u"启动程序");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  std::regex format(
      R"(^\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\] log_test\.cc:(\d+) LV_APP 启动程序$)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[0], m, format)) << lines[0];
  EXPECT_EQ(std::stoi(m[1]), line);
}

TEST_F(LogTest, PlaceholdersTakeArgumentsByNumber) {
  // Arguments are picked by number, so "{1}-{0}" with a and b gives "b-a". A number that has no
  // argument, and braces that hold no number, stay as written.
  struct Case {
    std::string format;
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {"错误码{0}", {"5"}, "错误码5"}, {"{1}-{0}", {"a", "b"}, "b-a"},  {"{0}{0}", {"x"}, "xx"},
      {"缺少{1}", {"a"}, "缺少{1}"},   {"{x} {} {", {"a"}, "{x} {} {"}, {"", {}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LogLine::Substitute(c.format, c.args), c.expected) << c.format;
}

TEST_F(LogTest, StreamedArgumentsOfEveryKind) {
  ZLOG_ERR(u"{0}|{1}|{2}|{3}|{4}") << u"宽" << std::string("窄") << -42 << uint64_t(7) << true;
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("LV_ERR 宽|窄|-42|7|true"), std::string::npos) << lines[0];
}

TEST_F(LogTest, LevelsAboveTheThresholdAreDropped) {
  ZLOG_ERR("e");
  ZLOG_WAR("w");
  ZLOG_APP("a");
  ZLOG_PRO("p");
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].find("LV_APP a"), std::string::npos);
  Log::SetLevel(LV_PRO);
  // The first LV_PRO call was dropped, this one is appended: 3 + 1 = 4 lines.
  ZLOG_PRO("p");
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(LogTest, ConcurrentWritersNeverInterleave) {
  constexpr int kThreads = 8, kLines = 300;
  std::vector<std::thread> writers;
  std::string payload(200, 'x');
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t, &payload] {
      for (int i = 0; i < kLines; ++i) ZLOG_APP("T{0} {1} {2}") << t << i << payload;
    });
  }
  for (auto& w : writers) w.join();
  auto lines = Lines();
  // 8 threads times 300 lines make 2400, so a lost line shows in the count and a torn one in the
  // match below.
  ASSERT_EQ(lines.size(), size_t(kThreads * kLines));
  std::regex format(R"(^\[[^\]]+\] log_test\.cc:\d+ LV_APP T\d+ \d+ x{200}$)");
  for (const auto& line : lines) ASSERT_TRUE(std::regex_match(line, format)) << line;
}

}  // namespace
}  // namespace nbase
