// A private X server for end-to-end tests of windows and desktop services:
// started on a display number it picks itself, so parallel tests never collide,
// and stopped with the object. Tests skip when Xvfb is not installed.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The size of the screen each server starts with.
inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// Whether |name| is found in PATH.
bool HaveTool(const char* name);

// Starts |argv| (looked up in PATH: test tools only); -1 when it cannot run.
pid_t SpawnTool(const std::vector<std::string>& argv,
                posix_spawn_file_actions_t* actions = nullptr);

// Runs |argv| to its end; true when it exited with 0. An xdotool command
// ("xdotool ..." or "env NAME=value ... xdotool ...") runs without the waits
// DropIdleMouseSyncs removes, and then at least half a second after the last
// pointer command, so two clicks on one spot stay two clicks; the characters
// it types are put on the keyboard map first. What the tool prints is
// dropped and its errors are passed on; a command that presses nothing and
// failed on a window that went away (BadWindow) is run again, up to 4 times.
bool RunTool(const std::vector<std::string>& argv);

// xdotool's "mousemove --sync X Y" waits until the pointer has moved, and
// when it is already at (X, Y) that is 15 s of nothing. |argv| with "--sync"
// left out of each move to the screen point where the pointer already is,
// starting at (x, y) and followed along the command chain; after a move
// relative to a window or the pointer, later moves keep their "--sync".
std::vector<std::string> DropIdleMouseSyncs(const std::vector<std::string>& argv, int x, int y);

// The pointer's screen position, asked of the display the xdotool of |argv|
// talks to; false when |argv| runs no xdotool or the question fails.
bool PointerAt(const std::vector<std::string>& argv, int* x, int* y);

// The pixels of the |width| x |height| area at (x, y) of |display|'s screen,
// three bytes a pixel (red, green, blue) row by row, as ImageMagick's
// "import -window root -crop ... rgb:" writes them: what lies off the screen
// is left out, and empty when the display cannot be read. Asked of the server
// in this process: a wait that polls the screen started an ImageMagick
// process for each look, a twentieth of a processor-second apiece.
std::string ReadScreenArea(const std::string& display, int x, int y, int width, int height);

// The whole screen of |display| written to |path| as a PNG, as ImageMagick's
// "import -window root" keeps it for a look by eye; false when the screen
// cannot be read or the file written. In this process: an import run costs
// a tenth of a processor-second.
bool SaveScreenPng(const std::string& display, const std::string& path);

class XvfbDisplay {
 public:
  XvfbDisplay() = default;
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // Starts the server and points DISPLAY at it; false when it did not start.
  bool Start();
  // Ends the server (its clients lose their connection) and waits for it.
  void Stop();
  bool running() const { return !display_.empty(); }
  // ":N" once started.
  const std::string& display() const { return display_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Sends a key combination such as "alt+a" to |display| with xdotool and waits
// for xdotool to end; false when xdotool is missing or failed.
bool SendKeysWithXdotool(const std::string& display, const std::string& keys);

// Runs the GLib main loop of this thread until |done| answers true or ten
// seconds pass (a guard against an event that never arrives); returns |done|.
bool RunMainLoopUntil(const std::function<bool()>& done);

}  // namespace testsupport
