// Whether another program's window is full screen and active, told each time
// that changes. The program's own windows never count.
//
// The maker in force is what start-up installs (the X11 one on a desktop);
// without one nothing is watched.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <memory>

namespace zettrapad::platform {

class FullScreenWatcher {
 public:
  virtual ~FullScreenWatcher() = default;
};

// |changed|(true) when a foreign window goes full screen, (false) when that ends.
using FullScreenChanged = std::function<void(bool full_screen)>;
using FullScreenWatcherMaker =
    std::function<std::unique_ptr<FullScreenWatcher>(FullScreenChanged changed)>;

void SetFullScreenWatcherMaker(FullScreenWatcherMaker maker);
// Null when no maker is installed or it could not watch.
std::unique_ptr<FullScreenWatcher> StartFullScreenWatcher(FullScreenChanged changed);

}  // namespace zettrapad::platform
