#include "src/gui/base/item_lists.h"

#include "kit/ui/window/window.h"

namespace zettrapad {

void SetUpItemListScrollBars(ui::ScrollableBox* list) {
  list->SetContextMenuUsed(true);
  list->EnableScrollBar(true, false);
  list->SetAttribute(u"vscrollbarstyle", u"width=\"16\"");
}

bool RaiseListDoubleClick(ui::Control* list, const ui::EventArgs& args) {
  if (args.Type != ui::kEventInternalDoubleClick) return false;
  ui::Window* window = list->GetWindow();
  if (!window) return true;
  ui::EventArgs dbl;
  dbl.Type = ui::kEventMouseDoubleClick;
  dbl.pSender = list;
  dbl.dwTimestamp = ui::GetTickCountMs();
  dbl.ptMouse = window->GetLastMousePos();
  list->SendEvent(dbl);
  return true;
}

}  // namespace zettrapad
