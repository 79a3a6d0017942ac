/*
 * Handles an emoji button's events: a click stamps the key in the EmojiRegistry before passing it
 * on, and the pointer handlers act on the sending button's animation.
 */
#include "src/gui/menu/emoji_handlers.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "src/gui/base/menu_pattern.h"
#include "src/tool/media/emoji_registry.h"

namespace zettrapad {
namespace {

// Null for a null event or another sender type; callers then do nothing.
ui::ButtonTemplate<ui::Box>* Sender(ui::EventArgs* args) {
  return args ? dynamic_cast<ui::ButtonTemplate<ui::Box>*>(args->pSender) : nullptr;
}

}  // namespace

bool PostEmojiChoice(ui::EventArgs* args, const std::u16string& key, const EmojiChoice& choice) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EmojiRegistry::GetInstance().MarkEmojiUsed(key);
  return PostMenuStringChoice(args, choice, key);
}

bool StartEmojiGif(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* button = Sender(args)) button->StartGifPlay(-1);
  return true;
}

bool StopEmojiGif(ui::EventArgs* args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* button = Sender(args)) button->StopGifPlay();
  return true;
}

}  // namespace zettrapad
