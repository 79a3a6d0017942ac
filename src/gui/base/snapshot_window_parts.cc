/*
 * Small helpers that act on a window passed in by the caller and keep no state of their own. They
 * find the window's controls by name or through its root, and those that depend on a control do
 * nothing when it is missing. AskOver alone opens a second window, whose confirm callback is tied
 * to the life of the first.
 */
#include "src/gui/base/snapshot_window_parts.h"

#include <utility>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/gui/base/reconfirm/reconfirm_forms.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/base/tip_bar.h"

namespace zettrapad {
namespace {

constexpr UINT kConfirmStyle = 0x00CE0000;    // caption, system menu, frame, minimise box
constexpr UINT kConfirmExStyle = 0x00000080;  // WS_EX_TOOLWINDOW

}  // namespace

void AttachInertRootHandlers(ScaleFormBase* form) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Box* root = form->GetRoot();
  if (!root) return;
  root->AttachBubbledEvent(ui::kEventAll, [](ui::EventArgs*) { return true; });
  root->AttachBubbledEvent(ui::kEventClick, [](ui::EventArgs*) { return true; });
}

void ShowWindowTip(ScaleFormBase* form, const std::u16string& text, bool done) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* tip = form->FindControl(u"hbox_tip");
  if (!tip) return;
  tip->SetBkColor(done ? u"#FFEAF6EC" : u"#FFFFF1F0");
  // The label is optional here: without it the bar still gets its background colour and is shown.
  if (auto* label = dynamic_cast<ui::Label*>(form->FindControl(u"label_tip"))) {
    label->SetStateTextColor(ui::kControlStateNormal, done ? u"#FF1E7B34" : u"#FFE5484D");
  }
  ShowTipBar(form, tip, true);
  SetWindowControlText(form, u"label_tip", text);
}

void AskOver(ScaleFormBase* form, const std::u16string& question, const std::u16string& confirm,
             std::function<void()> on_confirmed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* dialog = new CommonReconfirmForm;
  if (!dialog->Create(form->GetScalePercent(), form->GetHWND(), u"", kConfirmStyle, kConfirmExStyle,
                      true)) {
    return;
  }
  dialog->CenterWindow();
  // The question and its callbacks are set before the dialog goes modal, so an answer finds its
  // handler in place.
  dialog->ShowReconfirm(
      question, confirm, true, [] {}, [] {}, form->ToWeakCallback(std::move(on_confirmed)));
  dialog->ShowModalFake(form->GetHWND());
}

void ReselectShownRow(ScaleFormBase* form, ui::ListBox* list) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!list) return;
  for (int i = 0; i < list->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::ListContainerElement*>(list->GetItemAt(i));
    // Hidden rows are passed over even when selected, and the loop stops at the first match, so
    // one select event at most is sent.
    if (row && row->IsVisible() && row->IsSelected()) {
      form->SendNotify(row, ui::kEventSelect);
      return;
    }
  }
}

}  // namespace zettrapad
