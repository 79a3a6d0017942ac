/*
 * Connects the note editor's menu requests to the functions that build the menus. The editor
 * passes one set of closures for all kinds; the helpers here reshape them into the callback types
 * each menu wants and fix the flag that says whether the open menu should close.
 * ProgramNoteContentMenus picks the menu by kind, and FillNoteContentMenus installs it.
 */
#include "src/gui/menu/note_content_menu_openers.h"

#include <memory>

#include "kit/base/log.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/menu/content_quick_bar.h"
#include "src/gui/menu/normal_note_content_menu.h"
#include "src/gui/menu/normal_note_draft_menu.h"
#include "src/gui/menu/text_format_menus.h"
#include "src/gui/menu/todo_item_detail_menu.h"

namespace zettrapad {
namespace {

using Closures = NoteContentMenuClosures;

// |callback| with the flag that says whether the open menu closes.
ColorChoice ColorClosingAs(const Closures::ColorCallback& callback, bool close) {
  // An empty callback must stay empty. Wrapped in a lambda it would look set to the menu, and the
  // call would throw std::bad_function_call. The two helpers below keep the same rule.
  if (!callback) return nullptr;
  return [callback, close](const std::u16string& name) { callback(name, close); };
}

FontSizeChoice SizeClosingAs(const std::function<void(int, bool)>& callback, bool close) {
  if (!callback) return nullptr;
  return [callback, close](int size) { callback(size, close); };
}

// Lets a callback that takes any menu serve where a menu of one type is expected. |Menu| must
// derive from ui::CMenuWnd, as the pointer is converted implicitly.
template <class Menu>
std::function<void(Menu*)> OpenedAs(const std::function<void(ui::CMenuWnd*)>& created) {
  if (!created) return nullptr;
  return [created](Menu* menu) { created(menu); };
}

FormatMenuHooks FormatHooksOf(const Closures& c) {
  return FormatMenuHooks{OpenedAs<NoFocusMenuWnd>(c.on_created), c.on_shown, c.on_closed};
}

void OpenNoteContentMenu(ui::UiPoint point, int scale, const Closures& c) {
  NormalNoteContentMenuCallbacks m;
  m.on_opened = OpenedAs<NofocusMultiMenuWnd>(c.on_created);
  m.on_choice = c.on_choice;
  // The right-click menu ends with the choice made in a child.
  m.on_text_color = ColorClosingAs(c.apply_text_color, true);
  m.on_highlight = ColorClosingAs(c.apply_back_color, true);
  m.on_font_size = SizeClosingAs(c.font_size, true);
  // Passed on as it is, since the emoji callback takes no close flag.
  m.on_emoji = c.emoji;
  m.on_shown = c.on_shown;
  m.on_closed = c.on_closed;
  ShowNormalNoteContentMenu(scale, point, std::move(m));
}

void OpenNoteQuickBar(ui::UiPoint point, const Closures& c) {
  // The bar stays open for more formatting.
  QuickBarCallbacks q;
  q.choice = c.on_choice;
  // The bar tells applying a colour from picking one, so both pairs of closures are passed on; the
  // right-click menu uses only the apply pair.
  q.apply_text_color = ColorClosingAs(c.apply_text_color, false);
  q.apply_highlight = ColorClosingAs(c.apply_back_color, false);
  q.text_color_chosen = ColorClosingAs(c.pick_text_color, false);
  q.highlight_chosen = ColorClosingAs(c.pick_back_color, false);
  q.font_size = SizeClosingAs(c.font_size, false);
  ShowNormalNoteContentQuickMenu(point, OpenedAs<NormalNoteContentQuicklyMultiMenu>(c.on_created),
                                 std::move(q), c.on_shown, c.on_closed);
}

class ProgramNoteContentMenus : public NoteContentMenus {
 public:
  // |scale| reaches only the right-click menu and the two draft menus; the other kinds are opened
  // without it.
  void Open(Kind kind, ui::UiPoint point, int scale, const Closures& c) override {
    switch (kind) {
      case Kind::kDraft:
        ShowNormalNoteDraftMenu(scale, point, c.on_choice, c.on_shown, c.on_closed);
        return;
      case Kind::kQuick:
        OpenNoteQuickBar(point, c);
        return;
      case Kind::kContent:
        OpenNoteContentMenu(point, scale, c);
        return;
      case Kind::kEmoji:
        ShowEmojiMenu(point, c.emoji, FormatHooksOf(c));
        return;
      case Kind::kTextColor:
        // The stand-alone colour menus report through the pick closures, not the apply ones.
        ShowTextColorMenu(point, ColorClosingAs(c.pick_text_color, false), FormatHooksOf(c));
        return;
      case Kind::kHighlight:
        ShowHighLightMenu(point, ColorClosingAs(c.pick_back_color, false), FormatHooksOf(c));
        return;
      case Kind::kFontSize:
        // The menu closes itself before the size arrives.
        ShowFontSizeMenu(point, SizeClosingAs(c.font_size, false), FormatHooksOf(c));
        return;
      case Kind::kTodoItemDraft:
        ShowTodoItemDraftMenu(scale, point, c.on_choice, c.on_shown, c.on_closed);
        return;
    }
  }
  // The unnamed arguments are not used, and of the closures only on_shown and on_closed reach the
  // popup.
  void OpenTodoItemDetail(ui::UiPoint point, const ui::UiRect& line, int,
                          const TodoItemData::ItemCommonExData&, const TodoItemDetailInfo& detail,
                          const Closures& closures) override {
    ShowTodoItemDetailMenu(point, line, detail, closures.on_shown, closures.on_closed);
  }
};

}  // namespace

// Ownership goes to SetNoteContentMenus with the unique_ptr.
void FillNoteContentMenus() { SetNoteContentMenus(std::make_unique<ProgramNoteContentMenus>()); }

}  // namespace zettrapad
