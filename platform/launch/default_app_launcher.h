// Opening web pages and folders with the desktop's default application,
// through GIO's default handler for the URI (never a shell, never a command
// line built from text).
//
// Only what the caller means is opened: a web page must be an http or https
// address, a folder an absolute path of an existing directory. Anything else
// is refused with a log line, so text from outside cannot pick the program
// that runs.
//
// Thread: any thread (the program posts these to a worker). Failure: false.
#pragma once

#include <string>

namespace zettrapad::platform {

// Hands a checked URI to the desktop.
class UriOpener {
 public:
  virtual ~UriOpener() = default;
  virtual bool Open(const std::string& uri) = 0;
};

// The opener in force: GIO's unless a test replaced it.
UriOpener& GetUriOpener();
// Installs |opener| (not owned) for the process; nullptr restores GIO's.
// Tests only, while no other thread opens anything.
void SetUriOpenerForTesting(UriOpener* opener);

// |url|: "http://..." or "https://..." with a host.
bool OpenWebPage(const std::string& url);
// |folder|: an absolute path (UTF-8) of an existing directory.
bool OpenFolder(const std::string& folder);

// The GIO opener: g_app_info_launch_default_for_uri.
class GioUriOpener : public UriOpener {
 public:
  bool Open(const std::string& uri) override;
};

}  // namespace zettrapad::platform
