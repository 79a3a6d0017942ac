// The bar that pops up over a text selection in a normal note's editor:
// copy, cut, paste, indent, link, bold, strike-out, italic, underline, font
// size up and down, one-click swatches of the last text and highlight
// colours, pickers for those colours and the font size (opened by a click),
// and a "more" child that hides the bar once or for good.
//
// The bar never takes the focus. Its entries post their value (the quick-bar
// choices of note_form_business_base.h) to the UI thread; a colour chosen in
// a child closes that child and becomes the swatch's colour; the size child
// stays open. A press anywhere in "lb_menu_items" closes the open child.
//
// Thread: UI thread. The bar deletes itself after it closes.
#pragma once

#include <functional>

#include "src/gui/base/menu_bases.h"
#include "src/gui/menu/text_format_menus.h"

namespace zettrapad {

inline constexpr char16_t kQuickBarLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_quickly_menu.xml";

struct QuickBarCallbacks {
  std::function<void(int)> choice;
  ColorChoice apply_text_color;  // a swatch's click
  ColorChoice apply_highlight;
  ColorChoice text_color_chosen;  // a colour chosen in a child
  ColorChoice highlight_chosen;
  FontSizeChoice font_size;
};

class NormalNoteContentQuicklyMultiMenu : public NofocusMultiMenuWnd {
 public:
  NormalNoteContentQuicklyMultiMenu(QuickBarCallbacks callbacks, MenuCallback on_shown,
                                    MenuCallback on_closed)
      : NofocusMultiMenuWnd(std::move(on_shown), std::move(on_closed), nullptr),
        callbacks_(std::move(callbacks)) {}
  void InitWindow() override;

  void SetTextColorSwatch(const std::u16string& name) { SetSwatch(u"bb_text_color", name); }
  void SetHighLightSwatch(const std::u16string& name) { SetSwatch(u"bb_text_bkcolor", name); }

  void OnTextColorChosen(const std::u16string& name);
  void OnHighLightChosen(const std::u16string& name);
  void OnFontSizeChosen(int size);
  void OnMoreChosen(int value);

 private:
  void SetSwatch(const std::u16string& item, const std::u16string& name);
  bool OnSwatchClick(ui::EventArgs* args, const ColorChoice& apply);
  void BindItems();
  void BindChildOpeners();

  QuickBarCallbacks callbacks_;
};

class NormalNoteContentQuicklyMoreChildMenu : public NoFocusChildMenuWnd {
 public:
  enum NormalNoteMoreMenuItemOpr { kHideOnce = 0, kHideForever = 1 };
  NormalNoteContentQuicklyMoreChildMenu(HWND parent, std::function<void(int)> callback)
      : NoFocusChildMenuWnd(parent), callback_(std::move(callback)) {}
  void InitWindow() override;

 private:
  std::function<void(int)> callback_;
};

// Opens above |point| when there is room.
void ShowNormalNoteContentQuickMenu(ui::UiPoint point,
                                    std::function<void(NormalNoteContentQuicklyMultiMenu*)> opened,
                                    QuickBarCallbacks callbacks,
                                    ui::CMenuWnd::MenuCallback on_shown,
                                    ui::CMenuWnd::MenuCallback on_closed);

}  // namespace zettrapad
