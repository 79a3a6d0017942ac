// The system windows' entries: background window, power-message window,
// sync tips, update, user guide, about and agreement.
#pragma once

namespace zettrapad {

struct WindowOpeners;
void FillSystemWindowOpeners(WindowOpeners* o);

}  // namespace zettrapad
