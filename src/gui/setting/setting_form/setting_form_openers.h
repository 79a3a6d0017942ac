// The settings window's entries of the program's opener table.
#pragma once

namespace zettrapad {

struct WindowOpeners;

// ShowSettingForm (a page, or "" to keep an open window's page),
// ShowContactUsSetting, RefreshSettingWindow, RefreshSettingContactUs and
// RefreshSettingAccount.
void FillSettingFormOpeners(WindowOpeners* openers);

}  // namespace zettrapad
