#include "src/gui/base/item_lists.h"

#include "kit/ui/window/window.h"

namespace zettrapad {

void SetUpItemListScrollBars(ui::ScrollableBox* list) {
  list->EnableScrollBar(true, false);
  list->SetAttribute(u"vscrollbarstyle", u"width=\"16\"");
}

bool RaiseListDoubleClick(ui::Control* list, const ui::EventArgs& args) {
  if (args.Type != ui::kEventInternalDoubleClick) return false;
  ui::EventArgs dbl;
  dbl.Type = ui::kEventMouseDoubleClick;
  dbl.pSender = list;
  dbl.dwTimestamp = ui::GetTickCountMs();
  if (ui::Window* window = list->GetWindow()) dbl.ptMouse = window->GetLastMousePos();
  dbl.wParam = args.wParam;
  dbl.lParam = args.lParam;
  list->SendEvent(dbl);
  return true;
}

}  // namespace zettrapad
