// Web pages the windows open in the desktop's browser: opened off the UI
// thread (the launch may take a while), and when no browser takes the
// address the user is told, with the whole address to open by hand.
//
// Thread: UI thread.
#pragma once

#include <string>

namespace zettrapad {

// |url|: "http://..." or "https://..." (platform::OpenWebPage refuses others).
void OpenWebPageOrTell(const std::string& url);

}  // namespace zettrapad
