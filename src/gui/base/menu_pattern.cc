/*
 * Looks up the entries of a popup menu by name, hooks handlers to them and sets their icons and
 * visibility. A missing window, name or sub-control ends quietly in nothing done, so a builder can
 * run over a layout that lacks some entries. MenuEntries works on top of the free functions: it
 * finds an entry and its twin through FindMenuItem, draws on their icon slots and sends its binds
 * to one of the two click functions. RegisterWith has to come before the binds it is meant for.
 */
#include "src/gui/base/menu_pattern.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/core/box.h"
#include "src/gui/base/menu_bases.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

// A control that is not a box has no sub-controls, so it gives nullptr, as does a null |item|,
// since a dynamic_cast of null is null.
ui::Control* SubControl(ui::Control* item, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(item);
  return box ? box->FindSubControl(name) : nullptr;
}

// The hover icon shows while the entry is pointed at.
void SwapIconsOnHover(ui::Control* entry, const MenuIconSlots& slots) {
  ui::Control* rest = SubControl(entry, slots.rest);
  ui::Control* hover = SubControl(entry, slots.hover);
  // Both icons are needed: with one missing, a hover would hide the other and leave the entry
  // bare.
  if (!rest || !hover) return;
  // The handlers keep plain pointers, so the two sub-controls must stay in the entry for as long
  // as it gets mouse events.
  auto show = [rest, hover](bool hovered) {
    rest->SetVisible(!hovered);
    hover->SetVisible(hovered);
    return true;
  };
  entry->AttachMouseEnter([show](ui::EventArgs*) { return show(true); });
  entry->AttachMouseLeave([show](ui::EventArgs*) { return show(false); });
}

}  // namespace

ui::Control* FindMenuItem(ui::Window* menu, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!menu) return nullptr;
  ui::Control* control = menu->FindControl(name);
  // A name that is not found leaves |control| null, which fails the three casts and ends in
  // nullptr below.
  if (dynamic_cast<ui::CMenuElementUI*>(control) || dynamic_cast<ui::ButtonBox*>(control) ||
      dynamic_cast<ui::Button*>(control)) {
    return control;
  }
  return nullptr;
}

void AttachMenuItemClick(ui::EventCallback handler, ui::Window* menu, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* item = FindMenuItem(menu, name)) item->AttachClick(std::move(handler));
}

void AttachMultiMenuItemClick(ui::EventCallback handler, MultiMenuWnd* menu,
                              const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* item = FindMenuItem(menu, name);
  if (!item) return;
  // |menu| is not null here: FindMenuItem gives no item for a null menu.
  menu->RegisterItem(item);
  item->AttachClick(std::move(handler));
}

void AttachMenuItemEnter(ui::EventCallback handler, ui::Window* menu, const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Narrower than FindMenuItem: a menu element of this name gets no handler.
  ui::Control* control = menu ? menu->FindControl(name) : nullptr;
  if (dynamic_cast<ui::ButtonBox*>(control) || dynamic_cast<ui::Button*>(control)) {
    control->AttachMouseEnter(std::move(handler));
  }
}

bool PostMenuStringChoice(ui::EventArgs* args,
                          const std::function<void(const std::u16string&)>& callback,
                          const std::u16string& value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The fixed parameter types turn a literal into a std::u16string, and the posted task then holds
  // its own copy of it.
  return PostMenuItemChoice(args, callback, value);
}

MenuEntries::MenuEntries(ui::Window* menu, const std::u16string& area, int scale,
                         MenuIconSlots slots)
    : menu_(menu), folder_(GetThemeFreeFolder() + u"menu/" + area), scale_(scale), slots_(slots) {}

void MenuEntries::SetUp(const std::u16string& name, const std::u16string& stem, bool badge,
                        EntryState state) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string icon = u"icon_" + stem;
  ui::Control* entry = FindMenuItem(menu_, name);
  ui::Control* twin = FindMenuItem(menu_, name + u"_disabled");
  // An empty |stem| leaves images and hover handlers alone, while badge and state below still
  // apply.
  if (entry && !stem.empty()) {
    SetSubControlBkImage(entry, slots_.rest, scale_, folder_, icon + u"_default");
    SetSubControlBkImage(entry, slots_.hover, scale_, folder_, icon + u"_hover");
    SwapIconsOnHover(entry, slots_);
  }
  if (twin && !stem.empty()) {
    // A greyed entry keeps its icon while hovered.
    SetSubControlBkImage(twin, slots_.rest, scale_, folder_, icon + u"_disabled");
    SetSubControlBkImage(twin, slots_.hover, scale_, folder_, icon + u"_disabled");
  }
  if (badge) {
    for (ui::Control* each : {entry, twin}) {
      if (each) SetSubControlBkImage(each, slots_.tip, scale_, folder_, u"icon_tips");
    }
  }
  if (state == EntryState::kKeep) return;
  // With kHidden neither comparison holds, so both controls are hidden; kKeep has returned before.
  if (entry) entry->SetVisible(state == EntryState::kLive);
  if (twin) twin->SetVisible(state == EntryState::kGreyed);
}

void MenuEntries::SetUpPrefixed(const std::u16string& name, const std::u16string& prefix) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ui::Control* entry = FindMenuItem(menu_, name);
  if (!entry) return;
  SetSubControlBkImage(entry, slots_.rest, scale_, folder_, prefix + u"default");
  SetSubControlBkImage(entry, slots_.hover, scale_, folder_, prefix + u"hover");
  SwapIconsOnHover(entry, slots_);
}

void MenuEntries::SetIcon(const std::u16string& name, const std::u16string& slot,
                          const std::u16string& image) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (ui::Control* item = FindMenuItem(menu_, name)) {
    SetSubControlBkImage(item, slot, scale_, folder_, image);
  }
}

// The handler is copied because Bind passes the same one for the entry and its twin. With |multi_|
// set, the name is looked up there and not in |menu_|, so both are to be the same window.
void MenuEntries::Attach(const ui::EventCallback& handler, const std::u16string& name) {
  if (multi_) {
    AttachMultiMenuItemClick(handler, multi_, name);
  } else {
    AttachMenuItemClick(handler, menu_, name);
  }
}

bool OpenMenuWindow(ui::CMenuWnd* menu, const std::u16string& layout, ui::UiPoint point,
                    bool no_focus) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // After a failed Init |menu| must not be touched again, so the title waits until it has passed.
  if (!menu->Init(layout, point, ui::CMenuWnd::kPopupDown, no_focus)) return false;
  menu->SetText(kAutoCloseMenuTitle);
  return true;
}

}  // namespace zettrapad
