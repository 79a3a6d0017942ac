// The base of the program's windows that are never shown (the background and
// the power-message windows): the program's window class, no Escape close,
// root handlers that let every event go on.
//
// Thread: UI thread only.
#pragma once

#include <string>

#include "kit/ui/window/window_ex.h"

namespace zettrapad {

class HiddenFormBase : public nim_comp::WindowEx {
 public:
  std::u16string GetWindowClassName() const override;
  UINT GetClassStyle() const override;
  void InitWindow() override;
  bool OnEscapeKey() override { return true; }
};

// Creates |form| as a hidden tool window that never takes the focus; false
// when it could not be made (the kit then deletes it).
bool CreateHiddenForm(HiddenFormBase* form);

}  // namespace zettrapad
