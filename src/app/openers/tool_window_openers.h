// The tool windows' entries: colour palette, content search, folder
// dialogs, image viewer and original-content view.
#pragma once

namespace zettrapad {

struct WindowOpeners;
void FillToolWindowOpeners(WindowOpeners* o);

}  // namespace zettrapad
