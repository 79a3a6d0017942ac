// System-wide keyboard shortcuts: the contract between the program's hotkey
// slots and the desktop that delivers the keys.
#pragma once

#include <cstdint>
#include <functional>

namespace zettrapad::platform {

// Modifier bits of a combination, with the values of the hotkey messages.
inline constexpr uint32_t kHotkeyModAlt = 1;
inline constexpr uint32_t kHotkeyModControl = 2;
inline constexpr uint32_t kHotkeyModShift = 4;

// Claims key combinations for the whole desktop, so that they reach this
// program whichever application has the focus. Keys are virtual-key codes
// (letters and digits are their ASCII capitals, F1 is 112 and so on).
// UI thread only; the handler runs on the UI thread.
class HotkeyGrabber {
 public:
  // Called with the modifiers and key of a registered combination when
  // pressed, and the time of the press in milliseconds on the desktop's own
  // clock (X server time, which wraps at 2^32), which a busy program hears
  // late.
  using Handler =
      std::function<void(uint32_t modifiers, uint32_t virtual_key, uint32_t pressed_millis)>;

  virtual ~HotkeyGrabber() = default;
  // False when the key cannot be claimed: it has no key on this keyboard, or
  // another program, or this one, already holds the combination.
  virtual bool Register(uint32_t modifiers, uint32_t virtual_key) = 0;
  // Releases a combination Register claimed; anything else is ignored.
  virtual void Unregister(uint32_t modifiers, uint32_t virtual_key) = 0;
  virtual void SetHandler(Handler handler) = 0;
};

// The X11 key symbol of a virtual-key code that has a hotkey name; 0 otherwise.
uint32_t VirtualKeyToKeysym(uint32_t virtual_key);

}  // namespace zettrapad::platform
