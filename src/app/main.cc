// The program's entry: everything happens in App::Run. The command line is not
// read (a restart after a crash passes "-c 9", which changes nothing).
#include "src/app/app.h"

int main() { return zettrapad::App::GetInstance().Run(); }
