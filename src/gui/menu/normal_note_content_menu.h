// The right-click menu of a normal note's editor: copy, cut, paste, a row
// of select-all, bold, strike-out, italic and underline that leaves the menu
// open, insert picture, and children opened by pointing: text colour,
// highlight, font size, emoji and "more" (link, sheet, divider, indent).
//
// The menu never takes the focus, so the editor keeps its selection. Its
// own entries and the "more" child post their value (the content-menu
// choices of note_form_business_base.h) to the UI thread; the formatting
// children deliver inside the click and stay open.
//
// Thread: UI thread. The menu deletes itself after it closes.
#pragma once

#include <functional>

#include "src/gui/base/menu_bases.h"
#include "src/gui/menu/text_format_menus.h"

namespace zettrapad {

inline constexpr char16_t kContentMenuLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_menu.xml";

struct NormalNoteContentMenuCallbacks {
  std::function<void(NofocusMultiMenuWnd*)> on_opened;  // posted after it shows; may be empty
  std::function<void(int)> on_choice;                   // the menu's and "more"'s values
  ColorChoice on_text_color;
  ColorChoice on_highlight;
  FontSizeChoice on_font_size;
  EmojiChoice on_emoji;
  ui::CMenuWnd::MenuCallback on_shown;
  ui::CMenuWnd::MenuCallback on_closed;
};

// Opens at |point| (hanging down from it); |scale| picks the icon files.
void ShowNormalNoteContentMenu(int scale, ui::UiPoint point,
                               NormalNoteContentMenuCallbacks callbacks);

class NormalNoteContentMoreChildMenu : public NoFocusChildMenuWnd {
 public:
  NormalNoteContentMoreChildMenu(HWND parent, std::function<void(int)> callback)
      : NoFocusChildMenuWnd(parent), callback_(std::move(callback)) {}
  void InitWindow() override;

 private:
  std::function<void(int)> callback_;
};

}  // namespace zettrapad
