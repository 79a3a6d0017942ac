/*
 * Turns a program path into the quoted Exec line of a desktop entry, reads such a line back, and
 * installs the entry for autostart. Writing puts two layers on the path, argument quoting and then
 * string escapes; reading takes them off in reverse order, so both sides must change together.
 * WriteAutostartEntry builds the text and hands it to WriteFileAside, which replaces the target in
 * one rename.
 */
#include "src/core/desktop_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace zettrapad {

// The path /a$b becomes "/a\$b" after the first loop and "/a\\$b" after the second; a backslash in
// the path ends up as four.
std::string QuoteDesktopExecArgument(const std::string& arg) {
  std::string quoted = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string DesktopExecLine(const std::string& program) {
  return "Exec=" + QuoteDesktopExecArgument(program);
}

std::string DesktopExecProgram(const std::string& entry_text) {
  std::string value;
  bool in_entry = false;
  size_t start = 0;
  while (start < entry_text.size()) {
    size_t end = entry_text.find('\n', start);
    if (end == std::string::npos) end = entry_text.size();
    const std::string line = entry_text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line[0] == '[') {
      in_entry = line == "[Desktop Entry]";
    } else if (in_entry && line.rfind("Exec=", 0) == 0) {
      value = line.substr(5);
      break;
    }
  }
  // The value's own escapes first, then the argument's quoting.
  std::string unescaped;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      unescaped += value[i];
      continue;
    }
    const char next = value[++i];
    const char* kinds = "sntr";
    const char* plain = " \n\t\r";
    const char* kind = std::strchr(kinds, next);
    // strchr also matches the terminator of |kinds|, so the test of |next| keeps a zero byte out
    // of the table; an unknown escape yields the character itself.
    unescaped += kind && next ? plain[kind - kinds] : next;
  }
  std::string program;
  size_t i = 0;
  if (!unescaped.empty() && unescaped[0] == '"') {
    for (i = 1; i < unescaped.size() && unescaped[i] != '"'; ++i) {
      if (unescaped[i] == '\\' && i + 1 < unescaped.size()) ++i;
      program += unescaped[i];
    }
    // An argument whose quote is not closed counts as no program.
    return i < unescaped.size() ? program : std::string();
  }
  return unescaped.substr(0, unescaped.find(' '));
}

std::string DefaultAutostartEntryPath() {
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  if (config_home != nullptr && config_home[0] == '/') {
    return std::string(config_home) + "/autostart/" + kAutostartEntryName;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.config/autostart/" + kAutostartEntryName;
}

bool WriteAutostartEntry(const std::string& path, const std::string& program) {
  if (path.empty()) return false;
  std::error_code error;
  // |error| is not looked at: if the folder is missing, the open in WriteFileAside fails and
  // reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  return WriteFileAside(path,
                        "[Desktop Entry]\nType=Application\nName=ZettraPad\n" +
                            DesktopExecLine(program) + "\nX-GNOME-Autostart-enabled=true\n",
                        0644);
}

bool WriteFileAside(const std::string& path, const std::string& text, unsigned mode) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                        static_cast<mode_t>(mode));
  if (fd < 0) return false;
  // The mode given to open is cut by the umask and has no effect on a leftover temp file, so it is
  // set again here.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // fsync and close stand left of |ok| so that both run even after a failed write; the rename
  // waits for their results, so a half-written file does not replace the old one.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace zettrapad
