/*
 * Builds each line in a LogLine, which gathers its arguments as text and, in its destructor, adds
 * the stamp, fills the placeholders and hands the result to Log::Write. The level is tested at
 * construction, so a disabled line skips the conversions, and again in Write, which can be called
 * directly. One process-wide state holds the settings: its mutex guards the file, path and
 * observer, while the level is atomic and read without the lock.
 */
#include "kit/base/log.h"

#include <sys/time.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "kit/base/string_util.h"

namespace nbase {
namespace {

struct LogState {
  std::mutex mutex;
  std::atomic<int> level{LV_APP};
  std::string path;
  FILE* file = nullptr;
  std::function<void(const std::string&)> observer;
};

LogState& State() {
  // Never deleted, so destructors of other statics can still log during exit.
  static LogState* state = new LogState;  // lives to the very end of the process
  return *state;
}

std::string_view BaseName(const char* path) {
  std::string_view p(path ? path : "");
  size_t slash = p.find_last_of("/\\");
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LV_ERR:
      return "LV_ERR";
    case LV_WAR:
      return "LV_WAR";
    case LV_APP:
      return "LV_APP";
    case LV_PRO:
      return "LV_PRO";
  }
  return "LV_???";
}

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::GetLevel() { return static_cast<LogLevel>(State().level.load()); }

bool Log::SetLogFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) fclose(s.file);
  s.file = nullptr;
  s.path = path;
  if (path.empty()) return true;
  // If this fails, the earlier file is already closed and lines go to standard error until another
  // call succeeds.
  s.file = fopen(path.c_str(), "ab");
  return s.file != nullptr;
}

void Log::SetObserverForTesting(std::function<void(const std::string&)> observer) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.observer = std::move(observer);
}

void Log::Write(LogLevel level, const std::string& line) {
  LogState& s = State();
  // Larger numbers are less severe: at LV_APP (2), LV_PRO (3) is dropped.
  if (level > s.level.load()) return;
  std::lock_guard lock(s.mutex);
  FILE* out = s.file ? s.file : stderr;
  // One write call per line, under the lock, so lines never interleave.
  std::string with_newline = line + "\n";
  fwrite(with_newline.data(), 1, with_newline.size(), out);
  fflush(out);
  // Runs with the non-recursive mutex held, so an observer must not log a kept line or call
  // SetLogFile.
  if (s.observer) s.observer(line);
}

LogLine::LogLine(const char* file, int line, LogLevel level, std::u16string_view format)
    : LogLine(file, line, level, std::string_view()) {
  // The delegated constructor got an empty format, so the UTF-8 conversion is paid only by an
  // enabled line.
  if (enabled_) format_ = WideToUtf8(format);
}

// The format's initializer reads enabled_, which must therefore stay declared before format_ in
// the class.
LogLine::LogLine(const char* file, int line, LogLevel level, std::string_view format_utf8)
    : file_(file),
      line_(line),
      level_(level),
      enabled_(level <= Log::GetLevel()),
      format_(enabled_ ? format_utf8 : std::string_view()) {}

LogLine::~LogLine() {
  if (!enabled_) return;
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm local;
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  char stamp[64];
  snprintf(stamp, sizeof(stamp), "[%04d-%02d-%02d %02d:%02d:%02d] ", local.tm_year + 1900,
           local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string text(stamp);
  text.append(BaseName(file_));
  text.append(":").append(std::to_string(line_)).append(" ");
  text.append(LogLevelName(level_)).append(" ");
  text.append(Substitute(format_, args_));
  Log::Write(level_, text);
}

LogLine& LogLine::operator<<(std::u16string_view arg) {
  if (enabled_) args_.push_back(WideToUtf8(arg));
  return *this;
}
LogLine& LogLine::operator<<(std::string_view utf8) {
  if (enabled_) args_.emplace_back(utf8);
  return *this;
}
LogLine& LogLine::AppendInt(int64_t v) {
  if (enabled_) args_.push_back(std::to_string(v));
  return *this;
}
LogLine& LogLine::AppendUnsigned(uint64_t v) {
  if (enabled_) args_.push_back(std::to_string(v));
  return *this;
}
LogLine& LogLine::operator<<(double v) {
  if (enabled_) {
    char buf[64];
    snprintf(buf, sizeof(buf), "%g", v);
    args_.emplace_back(buf);
  }
  return *this;
}
LogLine& LogLine::operator<<(bool v) {
  if (enabled_) args_.emplace_back(v ? "true" : "false");
  return *this;
}

// A single pass over the format: inserted arguments are not scanned again, so a "{0}" inside one
// is printed as it is.
std::string LogLine::Substitute(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // Takes at most three digits, which keeps the index below 1000; "{1000}" stays literal.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 3) {
        index = index * 10 + (format[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    // Only the brace itself is copied and scanning resumes right after it, so "{{0}" with argument
    // "a" gives "{a".
    out += format[i++];
  }
  return out;
}

}  // namespace nbase
