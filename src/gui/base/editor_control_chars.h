// The characters a rich editor's own keys produce: select all (1), copy (3),
// backspace (8), return (13), paste (22), cut (24), redo (25) and undo (26).
// Key filters let them through unchecked: the key's own handling decides.
#pragma once

namespace zettrapad {

constexpr bool IsEditorControlCharacter(char16_t c) {
  switch (c) {
    case 1:
    case 3:
    case 8:
    case 13:
    case 22:
    case 24:
    case 25:
    case 26:
      return true;
    default:
      return false;
  }
}

}  // namespace zettrapad
