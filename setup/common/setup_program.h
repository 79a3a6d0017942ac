// The frame both setup programs run in: the window kit on the desktop with
// the program's own skin, the Global Misc thread (2), the program's lock
// (one installer, one uninstaller at a time) and its two start-up boxes.
//
// Thread: the process's main thread, which becomes the UI thread (0).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "setup/common/setup_system.h"

namespace zettrapad::setup {

struct SetupStartup {
  std::string_view skin;
  std::string lock_path;
  std::u16string title;         // "安装提示" or "卸载提示"
  std::u16string running_text;  // another copy holds the lock
  std::u16string error_text;    // the lock cannot be taken
  SetupProductInfo info;
  SetupPaths paths;
  // Opens the program's window once the lock is held (on the UI thread).
  std::function<void()> open;
};

// The start-up of the installer (or the uninstaller): its lock, its texts and
// the product and folders of this user; |open| is left to the caller.
SetupStartup MakeSetupStartup(bool installer, std::string_view skin);

// Runs the UI loop until a window or a box ends it; the exit code.
int RunSetupProgram(SetupStartup startup);

// The worker's pauses of 0 to 8 seconds, or none when ZP_SETUP_NO_PAUSES is set.
std::function<void()> SetupPauses();

}  // namespace zettrapad::setup
