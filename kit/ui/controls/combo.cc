/*
 * Shows the chosen item of a list and lends that list to a popup while it is open. Activate leads
 * to ShowDropBox, which places a ComboDropWindow that holds the list under its own root. A choice
 * made there comes back through the list's select handler, which closes the popup and raises
 * kEventSelect. The popup's WM_DESTROY returns the list and calls OnDropClosed, which clears
 * drop_. Choices from code or the arrow keys go through SelectItem, with selecting_ keeping the
 * list's handler silent.
 */
#include "kit/ui/controls/combo.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/rescale.h"
#include "kit/ui/render/default_look.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window.h"

namespace ui {

// The popup that shows a combo's list while it is open. The list stays the
// combo's: the popup's root only borrows it.
class ComboDropWindow : public Window {
 public:
  explicit ComboDropWindow(Combo* owner) : owner_(owner) {}

  bool Open(const UiRect& screen_rc) {
    Window* parent = owner_->GetWindow();
    SetNativeRole(NativeWindowRole::kMenu);
    if (!Create(owner_->GetScalePercent(), parent ? parent->GetHWND() : nullptr, u"ComboDrop",
                WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, false, screen_rc)) {
      return false;
    }
    auto* root = new VBox;
    // The list belongs to the combo's unique_ptr, so the root must not delete it with its other
    // contents.
    root->SetAutoDestroyChild(false);
    root->SetBkColor(u"#FFFFFFFF");
    root->SetBorderColor(u"#FFA0A0A0");
    root->SetBorderSize(1);
    root->Add(owner_->list_.get());
    AttachDialog(root);
    ShowWindow(true, true);
    PaintNow();
    return true;
  }

  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    // Losing the focus or pressing Escape closes the popup without touching the selection.
    if (msg == WM_KILLFOCUS || (msg == WM_KEYDOWN && wparam == static_cast<WPARAM>(VK_ESCAPE))) {
      Close(IDCANCEL);
      return 0;
    }
    if (msg == WM_DESTROY) {
      // Give the list back before the root goes.
      if (Box* root = GetRoot()) root->Remove(owner_->list_.get());
      // Comes after Remove: it detaches the list from this window and clears drop_, so the combo
      // no longer points at a popup that is about to delete itself.
      owner_->OnDropClosed();
    }
    return Window::HandleMessage(msg, wparam, lparam);
  }

 protected:
  void OnFinalMessage(HWND) override {
    // An opened popup deletes itself. The delete is posted so that window code still on the stack
    // can return first.
    if (nbase::MessageLoop* loop = nbase::MessageLoop::current()) {
      loop->PostTask([this] { delete this; });
    } else {
      delete this;
    }
  }

 private:
  Combo* owner_;
};

Combo::Combo() : list_(std::make_unique<ListBox>()) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  list_->EnableScrollBar(true, false);
  list_->AttachSelect([this](EventArgs* args) {
    // SelectItem sends its own event, so the handler stays out while it runs; otherwise one choice
    // could be reported twice.
    if (selecting_) return true;
    int index = static_cast<int>(args->wParam);
    int old = static_cast<int>(args->lParam);
    CloseDropBox();
    SendEvent(kEventSelect, static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    Invalidate();
    return true;
  });
  SetCursorType(CursorType::kHand);
}

Combo::~Combo() {
  // Done in the body, while list_ still exists: the popup's WM_DESTROY branch reaches for it
  // through this combo.
  if (drop_) drop_->DestroyWindow();
}

void Combo::SetAttribute(const std::u16string& name, const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (name == u"dropboxsize") {
    SetDropBoxSize(ParseSize(value));
  } else if (name == u"textpadding") {
    SetTextPadding(ParseRect(value));
  } else if (name == u"font") {
    font_ = value;
    Invalidate();
  } else {
    Box::SetAttribute(name, value);
  }
}

void Combo::SetTextPadding(const UiRect& padding, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  text_padding_ = need_dpi_scale ? DpiScale(padding) : padding;
  Invalidate();
}

void Combo::SetDropBoxSize(UiSize size, bool need_dpi_scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Takes effect when the popup next opens; one already open keeps its size.
  drop_size_ = need_dpi_scale ? UiSize{DpiScale(size.cx), DpiScale(size.cy)} : size;
}

bool Combo::SelectItem(int index, bool trigger) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  int old = GetCurSel();
  // A refused choice keeps the one shown.
  auto* item = dynamic_cast<ListContainerElement*>(list_->GetItemAt(index));
  if (!item || !item->IsVisible() || !item->IsEnabled()) return false;
  selecting_ = true;
  bool ok = list_->SelectItem(index, false, false);
  selecting_ = false;
  if (!ok) return false;
  Invalidate();
  // Choosing the current item again succeeds but raises no event.
  if (trigger && index != old) {
    SendEvent(kEventSelect, static_cast<WPARAM>(index), static_cast<LPARAM>(old));
  }
  return true;
}

std::u16string Combo::GetText() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* item = dynamic_cast<LabelTemplate<Box>*>(list_->GetItemAt(GetCurSel()));
  return item ? item->GetText() : std::u16string();
}

void Combo::ShowDropBox() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (drop_ || !GetWindow() || !GetWindow()->GetHWND()) return;
  UiRect pos = GetPosWithScrollOffset();
  UiRect win = GetWindow()->GetPos();
  // With the window at (100, 700), the combo at 10..210 by 20..50 in it and a drop size of 0 by
  // 150, the popup is 200 wide and spans 750 to 900 on the screen. If the work area ends at 860 it
  // flips above the combo, 570 to 720.
  int w = drop_size_.cx > 0 ? drop_size_.cx : pos.GetWidth();
  int h = drop_size_.cy;
  UiRect rc(win.left + pos.left, win.top + pos.bottom, win.left + pos.left + w,
            win.top + pos.bottom + h);
  MonitorInfo monitor;
  if (GetMonitorInfo(MonitorFromRect(rc, MONITOR_DEFAULTTONEAREST), &monitor) &&
      rc.bottom > monitor.work.bottom) {
    rc = UiRect(rc.left, win.top + pos.top - h, rc.right, win.top + pos.top);
  }
  drop_ = new ComboDropWindow(this);
  if (!drop_->Open(rc)) {
    delete drop_;
    drop_ = nullptr;
  }
}

void Combo::CloseDropBox() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // drop_ stays set until the popup's WM_DESTROY reaches OnDropClosed.
  if (drop_) drop_->Close(IDOK);
}

void Combo::OnDropClosed() {
  drop_ = nullptr;
  list_->SetWindow(nullptr, nullptr, false);
}

bool Combo::Activate() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!Box::Activate()) return false;
  if (!IsDropped()) ShowDropBox();
  return true;
}

void Combo::HandleMessage(EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (args.Type == kEventKeyDown && (args.chKey == VK_UP || args.chKey == VK_DOWN)) {
    int cur = GetCurSel();
    // The search starts beside the current item: from 3, Up starts at 2 and Down at 4. With
    // nothing chosen (-1) both start at 0. A negative result leaves the choice alone, and the key
    // is used up either way.
    int target = args.chKey == VK_UP ? list_->FindSelectable(cur <= 0 ? 0 : cur - 1, false)
                                     : list_->FindSelectable(cur + 1, true);
    if (target >= 0) SelectItem(target, true);
    return;
  }
  Box::HandleMessage(args);
}

bool Combo::AddAt(Control* control, size_t index) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Items become children of the list, not of the combo's own box.
  if (!list_->AddAt(control, index)) return false;
  // Made in code, the item takes the scale of the window the combo is in.
  if (GetWindow()) AdoptScale(control, GetScalePercent());
  return true;
}

bool Combo::ShowsDefaultArrow() const {
  return GetBkImage().empty() && GetStateImage(kControlStateNormal).empty();
}

void Combo::PaintStatusImage(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Box::PaintStatusImage(render);
  if (!ShowsDefaultArrow()) return;
  LookState look;
  // An open list keeps the arrow in its hot look, wherever the pointer is.
  look.hot = GetState() == kControlStateHot || GetState() == kControlStatePushed || IsDropped();
  look.enabled = IsEnabled();
  look.scale_percent = GetScalePercent();
  // Without a border of its own the combo gets the theme's frame too.
  DrawDefaultComboArrow(render, GetPos(), GetBorderColor().empty(), look);
}

void Combo::PaintText(RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  std::u16string text = GetText();
  if (text.empty()) return;
  UiRect rc = GetPos();
  rc.Deflate(text_padding_);
  if (ShowsDefaultArrow()) {
    // The text ends at the arrow or at its padding, whichever is further left: with the right edge
    // at 200 and an arrow of 20, a padding of 4 gives 180 and one of 30 gives 170.
    rc.right = std::min(rc.right, GetPos().right - DpiScale(kDefaultComboArrowWidth));
  }
  render.DrawText(text, rc, 0xFF000000u, font_,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, GetScalePercent());
}

}  // namespace ui
