// The account windows' entries at the program's registration place: sign-up,
// password reset, account name, nickname, SMS phone and login-device name.
#pragma once

namespace zettrapad {

struct WindowOpeners;

void FillAccountWindowOpeners(WindowOpeners* openers);

}  // namespace zettrapad
