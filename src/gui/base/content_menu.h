// The context menu of the dialogs' text fields: copy, paste and select all,
// and for a to-do item's content also insert image. The menu knows nothing
// of the field: each entry runs the opener's action at once, and an entry
// without an action is disabled.
//
// Thread: UI thread. The menu deletes itself after it closes.
#pragma once

#include <functional>
#include <string>

#include "kit/ui/menu/menu_wnd.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

class ContentMenu : public ui::CMenuWnd {
 public:
  using Action = std::function<void()>;
  ContentMenu(Action copy, Action paste, Action select_all, HWND parent = nullptr);
  void InitWindow() override;

 protected:
  void Bind(const std::u16string& name, const Action& action);

 private:
  Action copy_;
  Action paste_;
  Action select_all_;
};

class ContentMenuEx : public ContentMenu {
 public:
  ContentMenuEx(Action copy, Action paste, Action select_all, Action insert_image,
                HWND parent = nullptr);
  void InitWindow() override;

 private:
  Action insert_image_;
};

// Opens |menu| ("menu/vqx_content_menu.xml", or "_ex" for a ContentMenuEx)
// at |point| titled |title|; false when the window cannot be made.
bool OpenContentMenu(ContentMenu* menu, bool ex, ui::UiPoint point, const std::u16string& title);

// The copy, paste and select-all actions of a plain text field of |owner|;
// dropped once the owner is gone. Paste takes the clipboard's text.
struct ContentMenuActions {
  ContentMenu::Action copy;
  ContentMenu::Action paste;
  ContentMenu::Action select_all;
};
ContentMenuActions TextFieldActions(ui::Window* owner, ui::RichEdit* field);

// Opens the field's menu at the cursor, titled |title|; without |paste| its
// paste entry is disabled.
void ShowTextFieldContentMenu(ui::Window* owner, ui::RichEdit* field, const std::u16string& title,
                              bool paste = true);

}  // namespace zettrapad
