// The program's log: one line per call, never interleaved with another line.
//
// A line reads "[YYYY-MM-DD hh:mm:ss] file.cc:123 LV_APP message". The message
// is a format whose numbered placeholders "{0}", "{1}"... take the arguments
// streamed into the line, in order:
//   ZLOG_APP(u"打开数据库失败，错误码{0}") << rc;
// The line is written when the statement ends. Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nbase {

enum LogLevel { LV_ERR = 0, LV_WAR = 1, LV_APP = 2, LV_PRO = 3 };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  // Lines of |level| and more severe ones are kept; the default is LV_APP.
  static void SetLevel(LogLevel level);
  static LogLevel GetLevel();
  // Appends lines to |path| (UTF-8); an empty path writes to standard error.
  static bool SetLogFile(const std::string& path);
  // Every kept line, without its line feed, also goes to |observer| (tests).
  // Pass an empty function to remove it.
  static void SetObserverForTesting(std::function<void(const std::string&)> observer);
  // Writes one finished line; LogLine calls it.
  static void Write(LogLevel level, const std::string& line);
};

class LogLine {
 public:
  LogLine(const char* file, int line, LogLevel level, std::u16string_view format);
  LogLine(const char* file, int line, LogLevel level, std::string_view format_utf8);
  ~LogLine();
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  LogLine& operator<<(std::u16string_view arg);
  LogLine& operator<<(const std::u16string& arg) { return *this << std::u16string_view(arg); }
  LogLine& operator<<(const char16_t* arg) { return *this << std::u16string_view(arg); }
  LogLine& operator<<(std::string_view utf8);
  LogLine& operator<<(const std::string& utf8) { return *this << std::string_view(utf8); }
  LogLine& operator<<(const char* utf8) { return *this << std::string_view(utf8); }
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
           !std::is_same_v<T, char16_t>) LogLine&
  operator<<(T v) {
    if constexpr (std::is_signed_v<T>) {
      return AppendInt(static_cast<int64_t>(v));
    } else {
      return AppendUnsigned(static_cast<uint64_t>(v));
    }
  }
  LogLine& operator<<(double v);
  LogLine& operator<<(bool v);

  // Replaces "{n}" with args[n]; a placeholder without its argument stays as it is.
  static std::string Substitute(std::string_view format, const std::vector<std::string>& args);

 private:
  LogLine& AppendInt(int64_t v);
  LogLine& AppendUnsigned(uint64_t v);

  const char* file_;
  int line_;
  LogLevel level_;
  bool enabled_;
  std::string format_;
  std::vector<std::string> args_;
};

}  // namespace nbase

#define ZLOG_ERR(fmt) ::nbase::LogLine(__FILE__, __LINE__, ::nbase::LV_ERR, fmt)
#define ZLOG_WAR(fmt) ::nbase::LogLine(__FILE__, __LINE__, ::nbase::LV_WAR, fmt)
#define ZLOG_APP(fmt) ::nbase::LogLine(__FILE__, __LINE__, ::nbase::LV_APP, fmt)
#define ZLOG_PRO(fmt) ::nbase::LogLine(__FILE__, __LINE__, ::nbase::LV_PRO, fmt)
