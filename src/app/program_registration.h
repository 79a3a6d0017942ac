// The one place where the program fills what its windows offer the layers
// below them: every window opener, menu table and hook object whose window or
// menu is built. An entry left empty opens nothing; start-up names the empty
// ones in one log line ("未接入的入口: ..."), and the program test checks
// that none of the entries listed in filled_entries.txt, beside this file, is
// among them. A new window adds its line to RegisterProgram and its name to
// filled_entries.txt.
//
// Thread: UI thread, once, before the business core starts.
#pragma once

#include <string>
#include <vector>

namespace zettrapad {

inline constexpr char16_t kEmptyEntriesLogLine[] = u"未接入的入口: ";
// The status of a program that ended on a failure it could not go on from.
inline constexpr int kFailureExitStatus = 2;

void RegisterProgram();
// The empty entries, "WindowOpeners.ShowLoginForm" and the like, in table
// order.
std::vector<std::string> EmptyProgramEntries();
void LogEmptyProgramEntries();

}  // namespace zettrapad
