// The program's global hotkeys: numbered slots, their texts and registration.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hotkey/hotkey_grabber.h"

namespace zettrapad {

// The window that owns a slot's registration (the kit's native window handle);
// a slot without one never registers.
using HotkeyWindow = const void*;

inline constexpr int kHotkeySlotCount = 10;
// The keys the background window installs in slots 1 and 2, as Alt+A and Alt+Z.
inline constexpr uint32_t kHotkeySlot1DefaultKey = 'A';
inline constexpr uint32_t kHotkeySlot2DefaultKey = 'Z';

// Slot states.
inline constexpr int kHotkeyRegistered = 0;
inline constexpr int kHotkeyRefused = 1;
inline constexpr int kHotkeyNotRegistered = 2;

struct HotkeySlot {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  uint32_t key = 0;  // virtual-key code; 0 for a cleared slot
  int32_t id = 0;    // the id of the hotkey text while registered
  int32_t state = kHotkeyNotRegistered;
  HotkeyWindow window = nullptr;
  std::function<void()> callback;  // may be empty
};

// Virtual-key code to hotkey name, for the 87 keys a hotkey may use.
const std::map<uint32_t, std::u16string>& GetHotkeyKeyNames();
// "Ctrl+", "Shift+", "Alt+" as set, then the key's name; empty for an unnamed key.
std::u16string FormatHotkeyText(bool ctrl, bool shift, bool alt, uint32_t key);
// False for a bare digit or letter; otherwise whether the key has a name.
bool IsValidHotkey(bool ctrl, bool shift, bool alt, uint32_t key);
// Enter and Ctrl+Enter, Ctrl+C and Ctrl+V, which text editing needs.
bool IsReservedHotkey(bool ctrl, bool shift, bool alt, uint32_t key);

// The ten hotkey slots, addressed 1 to 10, and the map from each registered
// hotkey text to its slot. Registration goes through a HotkeyGrabber that
// start-up installs; without one every registration is refused. A refused
// registration is not retried. Slot numbers out of range are ignored.
// UI thread only; no lock.
class HotkeyManager {
 public:
  static HotkeyManager& GetInstance();

  HotkeyManager();
  ~HotkeyManager();
  HotkeyManager(const HotkeyManager&) = delete;
  HotkeyManager& operator=(const HotkeyManager&) = delete;

  // Takes the grabber and hears its key presses. Call before registering.
  void SetHotkeyGrabber(std::unique_ptr<platform::HotkeyGrabber> grabber);
  // False on a desktop that lets no program claim keys for itself (Wayland
  // alone): every registration is still refused, but no other program holds
  // the keys, and the settings and the log say so.
  void SetDesktopAllowsHotkeys(bool allows) { desktop_allows_hotkeys_ = allows; }
  bool desktop_allows_hotkeys() const { return desktop_allows_hotkeys_; }

  // Stores the window and callback; the combination becomes Alt+|default_key|
  // when that is a usable hotkey. Registers nothing.
  void InitHotkeySlot(int slot, uint32_t default_key, HotkeyWindow window,
                      std::function<void()> callback);
  // Unregisters the slot, then stores the new combination and, with
  // |register_now|, registers it. False, with the slot cleared, for an invalid
  // or reserved combination; a refused registration still answers true.
  bool SetHotkey(int slot, bool ctrl, bool shift, bool alt, uint32_t key, bool register_now);
  void RegisterHotkeySlot(int slot);
  void UnregisterHotkeySlot(int slot);
  // The slot's text (empty when cleared) and state; untouched for a bad slot.
  void GetHotkeyText(int slot, std::u16string* text, int* state) const;
  // The zero-based index of the slot registered under |text|.
  std::optional<int> FindHotkeySlot(const std::u16string& text) const;
  // A pressed hotkey: runs the callback of the slot its text is registered
  // to; |pressed_millis| is the press's time on the desktop's clock, when it
  // tells one.
  void HandleHotkey(uint32_t modifiers, uint32_t key,
                    std::optional<uint32_t> pressed_millis = std::nullopt);
  // While a slot's callback runs: the time of the press it answers, if known.
  std::optional<uint32_t> handled_press_millis() const { return handled_press_millis_; }

  const HotkeySlot& slot_for_testing(int slot) const { return slots_[slot - 1]; }

 private:
  HotkeySlot* FindSlot(int slot);
  // Ids of hotkey texts: the same text gives the same id while it is in use.
  int32_t AddTextId(const std::u16string& text);
  void ReleaseTextId(const std::u16string& text);

  std::vector<HotkeySlot> slots_;
  std::map<std::u16string, int> registered_texts_;
  struct TextId {
    int32_t id;
    int uses;
  };
  std::map<std::u16string, TextId> text_ids_;
  int32_t next_text_id_ = 1;
  std::unique_ptr<platform::HotkeyGrabber> grabber_;
  bool desktop_allows_hotkeys_ = true;
  std::optional<uint32_t> handled_press_millis_;
};

}  // namespace zettrapad
