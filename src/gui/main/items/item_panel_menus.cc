/*
 * Holds one process-wide ItemPanelMenus, made on first use and never deleted, which the setter
 * replaces whole and the getter reads.
 */
#include "src/gui/main/items/item_panel_menus.h"

namespace zettrapad {
namespace {

ItemPanelMenus& Menus() {
  static auto* menus = new ItemPanelMenus;
  return *menus;
}

}  // namespace

void SetItemPanelMenus(ItemPanelMenus menus) { Menus() = std::move(menus); }

const ItemPanelMenus& GetItemPanelMenus() { return Menus(); }

}  // namespace zettrapad
