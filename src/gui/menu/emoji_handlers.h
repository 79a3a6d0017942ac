// What the emoji menu binds to each emoji button: the click records the
// emoji's use (its place in the recent row) and reports its key; pointing
// at the button plays its animation, leaving it stops it.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/core/control.h"

namespace zettrapad {

using EmojiChoice = std::function<void(const std::u16string& key)>;

// An unknown key is still reported and stamps nothing.
bool PostEmojiChoice(ui::EventArgs* args, const std::u16string& key, const EmojiChoice& choice);
// Senders that are not box buttons are ignored; both answer true.
bool StartEmojiGif(ui::EventArgs* args);
bool StopEmojiGif(ui::EventArgs* args);

}  // namespace zettrapad
