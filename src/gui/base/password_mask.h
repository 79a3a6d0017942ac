// The privacy password mask over a private note's content in the windows
// that show it outside the note ("box_private_mask" of the notice centre and
// the recycle bin): the password field with its looks and clear button, the
// forgotten-password link and the unlock button, which runs the account's
// privacy password check. The typed password goes to that check only; it is
// never logged or kept.
//
// Thread: UI thread only.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/core/box.h"
#include "kit/ui/window/window.h"
#include "src/module/data/note_data/result_callbacks.h"

namespace zettrapad {

// Binds the controls of |mask| in |window| (each event once, however often
// this runs) and empties the field. A right password runs |on_unlocked|; a
// wrong one, or a failed check, gives its message to |show_tip|. Both are
// dropped with the window.
void BindPasswordMask(ui::Window* window, ui::Box* mask, std::function<void()> on_unlocked,
                      std::function<void(const std::u16string&)> show_tip);
// The field's, the clear button's and the unlock button's pictures.
void ApplyPasswordMaskImages(ui::Box* mask, int scale);
// Whether a note whose privacy setting is |privacy| shows behind the mask: a
// private note while private notes are locked and |unlocked_here| is false.
bool IsMaskedPrivacy(const std::u16string& privacy, bool unlocked_here);

// The password check every mask runs; empty restores the account's.
using PrivacyPasswordCheck = std::function<void(const std::u16string&, ResultCallback)>;
void SetPrivacyPasswordCheckForTesting(PrivacyPasswordCheck check);
// Runs that check (the account's unless a test set another).
void RunPrivacyPasswordCheck(const std::u16string& typed, ResultCallback done);

}  // namespace zettrapad
