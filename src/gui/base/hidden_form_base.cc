#include "src/gui/base/hidden_form_base.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "src/gui/base/form_factory.h"

namespace zettrapad {

std::u16string HiddenFormBase::GetWindowClassName() const { return kWindowClassName; }

UINT HiddenFormBase::GetClassStyle() const { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }

void HiddenFormBase::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetAppIcon();
  if (ui::Box* root = GetRoot()) root->AttachAllEvents([](ui::EventArgs*) { return true; });
}

bool CreateHiddenForm(HiddenFormBase* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!form->Create(GetNewWindowScale(), nullptr, kWindowClassName, kFormStyle, WS_EX_TOOLWINDOW,
                    true)) {
    return false;
  }
  form->ShowWindow(false, false);
  return true;
}

}  // namespace zettrapad
