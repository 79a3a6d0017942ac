// The window layer's answers to what the lower layers ask of the windows
// (settings, data layer, business core). InstallWindowHooks registers them
// once at start-up; the note window maker is the program's to register.
//
// Thread: UI thread only.
#pragma once

namespace zettrapad {

void InstallWindowHooks();
// Back to the lower layers' do-nothing bases (tests).
void UninstallWindowHooks();

}  // namespace zettrapad
