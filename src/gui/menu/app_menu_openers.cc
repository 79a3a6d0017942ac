/*
 * Connects the window openers to the menus behind them. FillAppMenuOpeners stores the functions in
 * the given table and registers a ThemeWindows for the theme menu and colour palette. Some openers
 * are passed on directly, others go through a function here that loads a record, picks a menu
 * class or reorders arguments first. OpenWindowById works the other way round: it turns a window
 * id into a call of an opener from the shared table.
 */
#include "src/gui/menu/app_menu_openers.h"

#include <map>

#include "kit/ui/window/monitor.h"
#include "src/gui/base/content_menu.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/menu/app_menus.h"
#include "src/gui/menu/note_main_menu.h"
#include "src/gui/menu/select_theme_menu.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

using MenuChoice = WindowOpeners::MenuChoice;
using FolderChoice = WindowOpeners::FolderChoice;

// A window the note window checked already; one that went meanwhile opens nothing.
void OpenNoteMainMenu(ui::UiPoint point, int scale, const NoteMainMenuTarget& target,
                      bool auto_hide, MenuChoice choice, FolderChoice move_to, FolderChoice copy_to,
                      NoteFormMenuHooks hooks) {
  // auto_hide is set after the load, which fills the record, so that the caller's value is the one
  // the menu gets.
  NoteEntryInfo selection;
  if (!LoadNoteOrContainerRecord(target.is_none, target.note, &selection)) return;
  selection.auto_hide = auto_hide;
  ShowNoteMainMenu(point, scale, selection, std::move(choice), std::move(move_to),
                   std::move(copy_to), std::move(hooks.on_shown), std::move(hooks.on_closed));
}

// A to-do item's content also takes images.
void OpenItemContentMenu(ui::UiPoint point, int, bool with_image,
                         const ItemContentMenuClosures& c) {
  // The flag chooses the class and is also handed to OpenContentMenu, so the two must agree;
  // insert_image is used only by the menu with images.
  ContentMenu* menu = with_image ? new ContentMenuEx(c.copy, c.paste, c.select_all, c.insert_image)
                                 : new ContentMenu(c.copy, c.paste, c.select_all);
  if (OpenContentMenu(menu, with_image, point, u"ITEM_CONTENT_MENU")) menu->Show();
}

class ThemeWindows : public NoteThemeWindows {
 public:
  void OpenThemeMenu(ui::UiPoint point, bool show_transparency, bool centre,
                     const NoteThemeInput& theme, const NoteThemeMenuClosures& c) override {
    // The two flags change places here: the interface has show_transparency before centre,
    // ShowNoteThemeMenu the reverse. Both are bool, so a mix-up would still compile.
    ShowNoteThemeMenu(point, centre, show_transparency, theme, c);
  }
  void OpenColorPalette(HMONITOR monitor, const std::u16string& style, int rgb,
                        const ColorPaletteClosures& c) override {
    ZP_OPEN(ShowColorPalette, monitor, style, rgb, c);
  }
};

// The monitor nearest (1, 1).
HMONITOR PrimaryMonitor() { return ui::MonitorFromPoint({1, 1}, MONITOR_DEFAULTTONEAREST); }

void OpenWindowById(const std::u16string& window_id, const std::u16string& page) {
  const HMONITOR monitor = PrimaryMonitor();
  if (window_id == u"zettrapad_setting_window_id") {
    std::u16string shown = page;
    // The name login_devices is translated for the settings form: a signed-in user gets
    // opt_login_device_manage, a guest an empty page name. Other page names pass unchanged.
    if (page == u"login_devices") {
      shown = Runtime::GetInstance().IsGuest() ? u"" : u"opt_login_device_manage";
    }
    ZP_OPEN(ShowSettingForm, monitor, shown);
    return;
  }
  // The map is built once but holds pointers to members, not the openers themselves, so the
  // function called is the one GetWindowOpeners has at that moment. These windows take a monitor
  // alone; the page is not used for them, and an unknown id opens nothing.
  static const std::map<std::u16string, std::function<void(HMONITOR)> WindowOpeners::*> kById = {
      {u"zettrapad_login_window_id", &WindowOpeners::ShowLoginForm},
      {u"zettrapad_notice_center_window_id", &WindowOpeners::ShowNoticeCenterForm},
      {u"zettrapad_note_manage_window_id", &WindowOpeners::ShowNoteManageForm},
      {u"zettrapad_note_share_manage_window_id", &WindowOpeners::ShowNoteShareManageForm},
      {u"zettrapad_recycle_window_id", &WindowOpeners::ShowRecycleForm},
      {u"zettrapad_update_window_id", &WindowOpeners::ShowUpdateForm},
      {u"zettrapad_aboutme_window_id", &WindowOpeners::ShowAboutForm},
  };
  const auto found = kById.find(window_id);
  if (found == kById.end()) return;
  const WindowOpeners& openers = GetWindowOpeners();
  CallOpener(openers.*(found->second), nbase::WideToUtf8(window_id).c_str(), monitor);
}

}  // namespace

void FillAppMenuOpeners(WindowOpeners* o) {
  o->ShowNoteMainMenu = OpenNoteMainMenu;
  o->ShowMainFormUserMenu = ShowMainFormUserMenu;
  o->ShowNormalNoteMoreMenu = ShowNormalNoteMoreMenu;
  o->ShowTrayMenu = [](int x, int y, std::function<void(int)> choose) {
    ShowTrayMenu({x, y}, std::move(choose));
  };
  o->ShowWindowById = OpenWindowById;
  o->ShowItemContentMenu = OpenItemContentMenu;
  SetNoteThemeWindows(std::make_unique<ThemeWindows>());
}

}  // namespace zettrapad
