#include "src/gui/base/tip_bar.h"

#include <cstdint>
#include <unordered_map>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/core/control.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The latest showing of each bar: only its own time hides it.
std::unordered_map<const ui::Control*, uint64_t>& Showings() {
  static auto* showings = new std::unordered_map<const ui::Control*, uint64_t>;
  return *showings;
}

}  // namespace

void ShowTipBar(ui::Window* window, ui::Control* bar, bool fade) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window || !bar) return;
  if (fade) {
    bar->SetFadeVisible(true);
  } else {
    bar->SetVisible(true);
  }
  // Typing goes on in an editor that has the focus (a tip at the text limit
  // leaves Backspace to the editor, a failed paste the keys after it).
  if (!dynamic_cast<ui::RichEdit*>(window->GetFocus())) window->SetFocus(bar);
  const uint64_t showing = ++Showings()[bar];
  nbase::PostDelayedTaskToThread(kUiThreadNumber, bar->ToWeakCallback([bar, showing] {
    if (Showings()[bar] == showing) bar->SetVisible(false);
  }),
                                 nbase::TimeDelta::FromMilliseconds(kTipShownMs));
}

}  // namespace zettrapad
