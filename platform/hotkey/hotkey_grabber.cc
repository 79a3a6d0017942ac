#include "platform/hotkey/hotkey_grabber.h"

#include <map>

namespace zettrapad::platform {

uint32_t VirtualKeyToKeysym(uint32_t virtual_key) {
  // Letters map to their lower-case symbols, as X names the key, not the text.
  if (virtual_key >= 'A' && virtual_key <= 'Z') return virtual_key - 'A' + 0x61;
  if (virtual_key >= '0' && virtual_key <= '9') return virtual_key;                 // XK_0..XK_9
  if (virtual_key >= 96 && virtual_key <= 105) return 0xffb0 + virtual_key - 96;    // XK_KP_0..
  if (virtual_key >= 112 && virtual_key <= 123) return 0xffbe + virtual_key - 112;  // XK_F1..
  static const std::map<uint32_t, uint32_t> kOthers = {
      {9, 0xff09},    // Tab
      {13, 0xff0d},   // Return
      {20, 0xffe5},   // Caps_Lock
      {32, 0x20},     // space
      {33, 0xff55},   // Prior
      {34, 0xff56},   // Next
      {35, 0xff57},   // End
      {36, 0xff50},   // Home
      {37, 0xff51},   // Left
      {38, 0xff52},   // Up
      {39, 0xff53},   // Right
      {40, 0xff54},   // Down
      {45, 0xff63},   // Insert
      {46, 0xffff},   // Delete
      {106, 0xffaa},  // KP_Multiply
      {107, 0xffab},  // KP_Add
      {109, 0xffad},  // KP_Subtract
      {111, 0xffaf},  // KP_Divide
      {186, 0x3b},    // semicolon
      {187, 0x3d},    // equal
      {188, 0x2c},    // comma
      {189, 0x2d},    // minus
      {190, 0x2e},    // period
      {191, 0x2f},    // slash
      {192, 0x60},    // grave
      {219, 0x5b},    // bracketleft
      {220, 0x5c},    // backslash
      {221, 0x5d},    // bracketright
      {222, 0x27},    // apostrophe
  };
  auto it = kOthers.find(virtual_key);
  return it == kOthers.end() ? 0 : it->second;
}

}  // namespace zettrapad::platform
