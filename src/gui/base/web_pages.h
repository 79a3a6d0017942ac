// Web pages and folders the windows open in the desktop's browser or file
// manager: opened off the UI thread (the launch may take a while), and when
// nothing takes the address or the folder the user is told, with the whole
// address or path to open by hand.
//
// Thread: UI thread.
#pragma once

#include <string>

namespace zettrapad {

// |url|: "http://..." or "https://..." (platform::OpenWebPage refuses others).
void OpenWebPageOrTell(const std::string& url);
// |folder|: an existing absolute folder (platform::OpenFolder refuses others).
void OpenFolderOrTell(const std::string& folder);

}  // namespace zettrapad
