// What every popup menu of the program shares: finding an entry by name,
// binding its click to a value that reaches the opener's callback after the
// click, and setting up an entry with its greyed "_disabled" twin (images,
// then which of the two shows).
//
// A choice is posted to the UI thread, never run inside the click: the menu
// closes first and the opener's callback relies on nothing of the menu.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "kit/base/thread_manager.h"
#include "kit/ui/core/control.h"
#include "kit/ui/menu/menu_wnd.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {

class MultiMenuWnd;

// The title of the program's menus, by which an open one is found.
inline constexpr char16_t kAutoCloseMenuTitle[] = u"STRID_NOTE_FORM_AUTO_CLOSE_MENU";

// The entry |name| of |menu|: a menu element, else a button box, else a
// button; nullptr when none of these has the name.
ui::Control* FindMenuItem(ui::Window* menu, const std::u16string& name);

// Adds |handler| to the clicks of the entry |name|; nothing when it is missing.
void AttachMenuItemClick(ui::EventCallback handler, ui::Window* menu, const std::u16string& name);
// The same, and pointing at the entry closes the open child menu of |menu|.
void AttachMultiMenuItemClick(ui::EventCallback handler, MultiMenuWnd* menu,
                              const std::u16string& name);
// Adds |handler| to the mouse-enter of the button box or button |name|.
void AttachMenuItemEnter(ui::EventCallback handler, ui::Window* menu, const std::u16string& name);

// Posts |callback|(|value|) to the UI thread; an empty callback posts nothing.
template <class Value, class Callback>
bool PostMenuItemChoice(ui::EventArgs*, const Callback& callback, const Value& value) {
  if (!callback) return true;
  nbase::PostTaskToThread(kUiThreadNumber, [callback, value] { callback(value); });
  return true;
}
template <class Value, class Callback>
bool PostMenuChoice(ui::EventArgs* args, const Callback& callback, const Value& value) {
  return PostMenuItemChoice(args, callback, value);
}
bool PostMenuStringChoice(ui::EventArgs* args,
                          const std::function<void(const std::u16string&)>& callback,
                          const std::u16string& value);

// Posts |opened|(|menu|) to the UI thread, unless it is empty; dropped when
// the menu is gone by then.
template <class Menu>
void PostMenuOpened(Menu* menu, std::function<void(Menu*)> opened) {
  if (!opened) return;
  nbase::WeakFlag alive = menu->GetWeakFlag();
  nbase::PostTaskToThread(kUiThreadNumber, [opened = std::move(opened), menu, alive] {
    if (!alive.expired()) opened(menu);
  });
}

// The click handler that posts |value| to |callback|.
template <class Value, class Callback>
ui::EventCallback MenuChoiceHandler(Callback callback, Value value) {
  return [callback = std::move(callback), value](ui::EventArgs* args) {
    return PostMenuItemChoice(args, callback, value);
  };
}

// Which of an entry and its twin shows.
enum class EntryState {
  kKeep,    // as the layout has it
  kHidden,  // both hidden
  kLive,    // the entry, not the twin
  kGreyed,  // the twin, not the entry
};
// Hidden unless |shown|; then live or greyed by |allowed|.
inline EntryState EntryStateOf(bool shown, bool allowed) {
  if (!shown) return EntryState::kHidden;
  return allowed ? EntryState::kLive : EntryState::kGreyed;
}

// The sub-controls that carry an entry's icons.
struct MenuIconSlots {
  const char16_t* rest = u"control_icon_gray";
  const char16_t* hover = u"control_icon_light";
  const char16_t* tip = u"control_icon_tip";
};
inline constexpr MenuIconSlots kGrayLightSlots{};
inline constexpr MenuIconSlots kDefaultHoverSlots{u"control_icon_default", u"control_icon_hover",
                                                  u"control_icon_tip"};

// Sets up the entries of one menu: images from the theme-free folder's
// "menu/<area>" at |scale|, and visibility.
class MenuEntries {
 public:
  MenuEntries(ui::Window* menu, const std::u16string& area, int scale,
              MenuIconSlots slots = kGrayLightSlots);

  // The entry gets "icon_<stem>_default" and "_hover", its twin
  // "icon_<stem>_disabled" on both slots, both "icon_tips" with |badge|;
  // then |state| decides which shows. A missing entry or twin is skipped.
  void SetUp(const std::u16string& name, const std::u16string& stem, bool badge, EntryState state);
  // The entry gets "<prefix>default" and "<prefix>hover" on its two slots.
  void SetUpPrefixed(const std::u16string& name, const std::u16string& prefix);
  // Sets |slot| of the entry |name| to |image|, when both exist.
  void SetIcon(const std::u16string& name, const std::u16string& slot, const std::u16string& image);
  // The sub-menu arrow of the entry |name|.
  void SetSubMenuArrow(const std::u16string& name) {
    SetIcon(name, u"control_icon_sub_menu_arrow", u"icon_sub_menu_arrow");
  }
  // Binds the entry and its twin to |value|.
  template <class Value, class Callback>
  void Bind(const std::u16string& name, const Callback& callback, Value value) {
    ui::EventCallback handler = MenuChoiceHandler(callback, value);
    for (const std::u16string& each : {name, name + u"_disabled"}) Attach(handler, each);
  }
  // Later binds also register their entries with |multi|.
  void RegisterWith(MultiMenuWnd* multi) { multi_ = multi; }
  ui::Window* menu() const { return menu_; }
  const std::u16string& folder() const { return folder_; }
  int scale() const { return scale_; }

 private:
  void Attach(const ui::EventCallback& handler, const std::u16string& name);

  ui::Window* menu_;
  std::u16string folder_;
  int scale_;
  MenuIconSlots slots_;
  MultiMenuWnd* multi_ = nullptr;
};

// The opening steps every builder runs on a made menu object: Init at
// |point| (popup type 0, focusable unless |no_focus|) and the title. False
// when the window cannot be made (the object is then gone).
bool OpenMenuWindow(ui::CMenuWnd* menu, const std::u16string& layout, ui::UiPoint point,
                    bool no_focus = false);

}  // namespace zettrapad
