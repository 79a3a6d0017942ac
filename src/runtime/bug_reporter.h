// Hands the program's log file to the bug reporter, the companion program
// "bugreport" in <program folder>/../lib/zettrapad/ or else in the program
// folder, which uploads it under a name that tells
// the client version, guest or signed-in, and whose log it is:
//   bugreport -c <log file> <version>/guest/<program uuid>.log
//   bugreport -c <log file> <version>/user/<account id>.log
//
// The bug reporter is started from an argument vector (never a shell) on a
// thread of its own, so the caller never waits for the upload. Any thread.
#pragma once

#include <string>
#include <vector>

namespace zettrapad {

// The upload name for |account_id| (empty or the anonymous id: a guest).
std::string MakeBugReportUploadName(const std::u16string& account_id);

// True when the log file and the bug reporter exist and its start was handed
// to the launcher; false (nothing started) otherwise.
bool UploadLogWithBugReporter(const std::u16string& account_id);

}  // namespace zettrapad
