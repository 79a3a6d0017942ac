/*
 * Switches an edit box between two background images as focus and pointer events arrive. The
 * handlers capture raw pointers, so the window and the edit box must outlive the events bound
 * here.
 */
#include "src/gui/base/edit_box_looks.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

// The scale is read on each call, so calling again after a DPI change uses the new scale.
void SetLook(ui::Window* window, ui::RichEdit* edit, bool hover) {
  SetControlBkImage(edit, window->GetScalePercent(), GetThemeFreeCommonFolder(),
                    hover ? u"re_content_hover" : u"re_content_default", ui::UiRect(8, 8, 8, 8));
}

}  // namespace

void ApplyEditBoxNormalLook(ui::Window* window, ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (window && edit) SetLook(window, edit, false);
}

void BindEditBoxLooks(ui::Window* window, ui::RichEdit* edit) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!window || !edit) return;
  edit->HideSelection(false);
  auto hover = [window, edit](ui::EventArgs*) {
    SetLook(window, edit, true);
    return true;
  };
  edit->AttachSetFocus(hover);
  edit->AttachMouseEnter(hover);
  edit->AttachKillFocus([window, edit](ui::EventArgs*) {
    SetLook(window, edit, false);
    return true;
  });
  edit->AttachMouseLeave([window, edit](ui::EventArgs*) {
    // The pointer leaving a focused box changes nothing; losing the focus resets the look later.
    if (!edit->IsFocused()) SetLook(window, edit, false);
    return true;
  });
  SetLook(window, edit, false);
}

}  // namespace zettrapad
