// Desktop entry files (the freedesktop.org format): the program's autostart
// entry, which the settings and the installer both write, and the quoting of
// a path in an "Exec" line.
//
// Thread: any; the functions keep no state.
#pragma once

#include <string>

namespace zettrapad {

inline constexpr char kAutostartEntryName[] = "zettrapad.desktop";

// |arg| as one argument of an "Exec" value: in double quotes, with '"', '`',
// '$' and '\' escaped by a backslash, and then every backslash doubled, as
// the value's string escapes ask, so that a reader gets |arg| back whole.
std::string QuoteDesktopExecArgument(const std::string& arg);
// "Exec=" and the quoted |program|.
std::string DesktopExecLine(const std::string& program);
// The program an entry's "Exec" line starts (its first argument, read back
// as a desktop reads it), or empty when the entry has none.
std::string DesktopExecProgram(const std::string& entry_text);

// "$XDG_CONFIG_HOME/autostart/zettrapad.desktop" ("~/.config" when the
// variable is unset or not absolute); empty without a home folder.
std::string DefaultAutostartEntryPath();
// The autostart entry for |program| at |path| (folders made as needed),
// written aside and renamed; true when it is in place.
bool WriteAutostartEntry(const std::string& path, const std::string& program);

// |text| into |path| with |mode|: written to a file beside it, flushed to the
// disk and renamed over |path|; false (and no file left) on any failure.
bool WriteFileAside(const std::string& path, const std::string& text, unsigned mode);

}  // namespace zettrapad
