/*
 * Holds the one table of menu callbacks that the item panels call. SetItemPanelMenus fills it,
 * GetItemPanelMenus gives access to it in place, and kEntries names each entry for the list of
 * empty ones.
 */
#include "src/gui/base/item_panel_menus.h"

#include "src/gui/base/window_openers.h"

namespace zettrapad {
namespace {

ItemPanelMenus& Menus() {
  static auto* menus = new ItemPanelMenus;
  return *menus;
}

#define ZP_ENTRY(entry) ZP_NAMED_ENTRY(ItemPanelMenus, entry)
constexpr NamedEntry<ItemPanelMenus> kEntries[] = {
    ZP_ENTRY(ShowRemindItemPopupMenu),       ZP_ENTRY(ShowTimeAxisItemPopupMenu),
    ZP_ENTRY(ShowRemindItemsPopupMenu),      ZP_ENTRY(ShowTimeAxisItemsPopupMenu),
    ZP_ENTRY(ShowRemindNoteBlankMenu),       ZP_ENTRY(ShowTimeAxisNoteBlankMenu),
    ZP_ENTRY(ShowDoneTodoDateOperationMenu), ZP_ENTRY(MoveItems),
};
#undef ZP_ENTRY
static_assert(NamesEveryEntry(kEntries), "every ItemPanelMenus entry is named in kEntries");

}  // namespace

std::vector<std::string> EmptyItemPanelMenus() { return EmptyEntries(Menus(), kEntries); }

// Replaces the whole table, so an entry left empty in |menus| becomes empty even if it was filled
// before.
void SetItemPanelMenus(ItemPanelMenus menus) { Menus() = std::move(menus); }

const ItemPanelMenus& GetItemPanelMenus() { return Menus(); }

}  // namespace zettrapad
