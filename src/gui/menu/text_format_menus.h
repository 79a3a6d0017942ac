// The formatting menus of a normal note's editor: text colour, highlight,
// font size and emoji. Each is built from one layout in two forms:
//
// - a child menu of the content menu or the quick bar: a choice is
//   delivered inside the click, and the menu stays open (its parent or the
//   note window closes it);
// - a standalone menu under a toolbar button: a choice is posted to the UI
//   thread; the colour and emoji menus stay open, the size menu closes
//   first.
//
// Colours are colour names of the skin's table: "default_text_color",
// "color_table_<i>" and "standard_color_table_<i>", <i> the swatch's place
// in its tile box; an empty name clears the highlight. Sizes come from the
// rows' labels. Emoji are file names of the emoji folder.
//
// Thread: UI thread.
#pragma once

#include <functional>
#include <string>

#include "src/gui/base/menu_bases.h"
#include "src/gui/menu/emoji_handlers.h"

namespace zettrapad {

class EmojiRegistry;

using ColorChoice = std::function<void(const std::u16string& name)>;
using FontSizeChoice = std::function<void(int size)>;

inline constexpr char16_t kTextColorChildId[] = u"STRID_SUB_MENU_TEXT_COLOR";
inline constexpr char16_t kHighLightChildId[] = u"STRID_SUB_MENU_TEXT_BKCOLOR";
inline constexpr char16_t kFontSizeChildId[] = u"STRID_SUB_MENU_FONT_SIZE";
inline constexpr char16_t kEmojiChildId[] = u"STRID_SUB_MENU_EMOJI";
inline constexpr char16_t kMoreChildId[] = u"STRID_SUB_MENU_MORE";

inline constexpr char16_t kTextColorMenuLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_text_color_menu.xml";
inline constexpr char16_t kHighLightMenuLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_high_light_menu.xml";
inline constexpr char16_t kFontSizeMenuLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_font_size_menu.xml";
inline constexpr char16_t kEmojiMenuLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_emoji_menu.xml";

// The number at the start of |text| (white space and a sign allowed); 0
// when it starts with no digits.
int ParseWideInt(const std::u16string& text);

// The content of |menu|, each choice handed to |deliver| inside the click.
void FillTextColorMenu(ui::Window* menu, const ColorChoice& deliver);
void FillHighLightMenu(ui::Window* menu, const ColorChoice& deliver);
void FillFontSizeMenu(ui::Window* menu, const FontSizeChoice& deliver);
// A tile for each name of |registry| (then of its recent list) whose file
// is in the emoji folder; |deliver| also stamps the use.
void FillEmojiMenu(ui::Window* menu, const EmojiChoice& deliver, const EmojiRegistry& registry);

class NormalNoteContentTextColorChildMenu : public NoFocusChildMenuWnd {
 public:
  NormalNoteContentTextColorChildMenu(HWND parent, ColorChoice callback)
      : NoFocusChildMenuWnd(parent), callback_(std::move(callback)) {}
  void InitWindow() override;

 private:
  ColorChoice callback_;
};

class NormalNoteContentHighLightChildMenu : public NoFocusChildMenuWnd {
 public:
  NormalNoteContentHighLightChildMenu(HWND parent, ColorChoice callback)
      : NoFocusChildMenuWnd(parent), callback_(std::move(callback)) {}
  void InitWindow() override;

 private:
  ColorChoice callback_;
};

class NormalNoteContentFontSizeChildMenu : public NoFocusChildMenuWnd {
 public:
  NormalNoteContentFontSizeChildMenu(HWND parent, FontSizeChoice callback)
      : NoFocusChildMenuWnd(parent), callback_(std::move(callback)) {}
  void InitWindow() override;

 private:
  FontSizeChoice callback_;
};

// The callback runs before the use is stamped. |registry| null: the
// program's one.
class NormalNoteContentEmojiChildMenu : public NoFocusChildMenuWnd {
 public:
  NormalNoteContentEmojiChildMenu(HWND parent, EmojiChoice callback,
                                  EmojiRegistry* registry = nullptr);
  void InitWindow() override;

 private:
  EmojiChoice callback_;
  EmojiRegistry& registry_;
};

// The standalone forms, opened upwards from |point| when there is room.
using NoFocusMenuOpened = std::function<void(NoFocusMenuWnd*)>;
struct FormatMenuHooks {
  NoFocusMenuOpened on_opened;  // posted after the menu shows; may be empty
  ui::CMenuWnd::MenuCallback on_shown;
  ui::CMenuWnd::MenuCallback on_closed;
};
void ShowTextColorMenu(ui::UiPoint point, ColorChoice choice, FormatMenuHooks hooks);
void ShowHighLightMenu(ui::UiPoint point, ColorChoice choice, FormatMenuHooks hooks);
void ShowFontSizeMenu(ui::UiPoint point, FontSizeChoice choice, FormatMenuHooks hooks);
// The use is stamped before the choice is posted.
void ShowEmojiMenu(ui::UiPoint point, EmojiChoice choice, FormatMenuHooks hooks,
                   EmojiRegistry* registry = nullptr);

}  // namespace zettrapad
