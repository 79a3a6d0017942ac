// The sign-in windows' entries at the program's registration place: the
// login window and its variants, the automatic-login window and loop, and
// the offline choice.
#pragma once

namespace zettrapad {

struct WindowOpeners;

void FillSignInOpeners(WindowOpeners* openers);

}  // namespace zettrapad
