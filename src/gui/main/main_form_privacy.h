// The mask over a locked private note in the main window's note panel
// ("box_private_mask"): the password field, unlocking this note or all
// private notes, and the forgotten-password link; and the calendar's mask
// ("box_calendar_privacy_mask"), which is shown and reset here. The typed
// password is read from the field and handed to the check only; it is never
// logged or kept.
//
// Thread: UI thread only.
#pragma once

#include "kit/ui/core/box.h"
#include "src/gui/base/password_mask.h"
#include "src/gui/base/theme/note_color_schemes.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

class MainForm;

// Checks the typed password for the note shown in the panel; on success
// unlocks it, or all private notes while "cb_unlock_all" is checked.
void UnlockShownPrivateNote();
// Empty field in password mode, no message, "cb_unlock_all" unchecked.
void ResetPrivateMask();
void UpdatePasswordVisibilityButtons();
void ApplyPrivateMaskTheme(ui::Box* mask, const NoteThemeInfo& theme, int scale);
void ShowCalendarPrivacyMask(bool show);
// The handlers of the mask's controls.
void BindPrivateMaskHandlers(MainForm* form);

}  // namespace zettrapad
