/*
 * Fills four formatting menus and opens their standalone forms. The Fill functions find controls
 * by name in an already loaded window and attach click handlers that call a deliver function,
 * without knowing which form they serve. Child menus pass a deliver that calls their callback
 * directly; the Show functions pass one made by Posting, which defers the choice to the UI
 * thread's queue. OpenFormatMenu fixes the order for the latter: load, fill, show, then report the
 * opening.
 */
#include "src/gui/menu/text_format_menus.h"

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/tile_box.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/runtime/app_info.h"
#include "src/runtime/thread_numbers.h"
#include "src/tool/media/emoji_registry.h"

namespace zettrapad {
namespace {

constexpr char16_t kEmojiTileLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_emoji_menu_item.xml";
constexpr UINT kFormatMenuCloseCode = 1;

// Gives null alike for a null menu, a missing control and one of another type, so callers need a
// single check.
template <class T>
T* FindAs(ui::Window* menu, const std::u16string& name) {
  return menu ? dynamic_cast<T*>(menu->FindControl(name)) : nullptr;
}

// Accepts a null parent. A result that is not null therefore proves that the parent was there too,
// which is why the callers below test just the child.
template <class T>
T* FindSubAs(ui::Control* parent, const std::u16string& name) {
  auto* box = dynamic_cast<ui::Box*>(parent);
  return box ? dynamic_cast<T*>(box->FindSubControl(name)) : nullptr;
}

// Moves deliver into the click handler, which then owns it. deliver is called without a check, so
// it must not be empty.
void AttachDelivery(ui::Control* item, std::function<void()> deliver) {
  item->AttachClick([deliver = std::move(deliver)](ui::EventArgs*) {
    deliver();
    return true;
  });
}

// The swatches of the tile box |name|: "<prefix><i>" for its i-th child.
void FillSwatches(ui::Window* menu, const std::u16string& name, const char16_t* prefix,
                  const ColorChoice& deliver) {
  auto* tiles = FindAs<ui::TileBox>(menu, name);
  if (!tiles) return;
  for (int i = 0; i < tiles->GetCount(); ++i) {
    auto* swatch = dynamic_cast<ui::ButtonBox*>(tiles->GetItemAt(i));
    auto* color = FindSubAs<ui::VBox>(swatch, u"vbox_color");
    // A child without its colour box keeps its place in the count.
    if (!color) continue;
    // The name comes from the child's index, not from a count of usable swatches. If child 2 has
    // no colour box, child 3 is still "color_table_3" and matches its place in the skin's table.
    const std::u16string color_name = prefix + nbase::Utf8ToWide(std::to_string(i));
    AttachDelivery(swatch, [deliver, color_name] { deliver(color_name); });
    // The pointer's state colour goes back to the swatch's own on leaving.
    swatch->AttachMouseLeave([color, color_name](ui::EventArgs*) {
      color->SetStateColor(ui::kControlStateNormal, color_name);
      return true;
    });
    // The name is set both as the background and as the normal state colour; the latter is the one
    // that the leave handler restores.
    color->SetBkColor(color_name);
    color->SetStateColor(ui::kControlStateNormal, color_name);
  }
}

void FillColorTables(ui::Window* menu, const std::u16string& own, const std::u16string& standard,
                     const ColorChoice& deliver) {
  FillSwatches(menu, own, u"color_table_", deliver);
  FillSwatches(menu, standard, u"standard_color_table_", deliver);
}

// Adds tiles in the order of names. A name whose file is missing is skipped, while a tile that
// cannot be built or added ends the whole run.
void AddEmojiTiles(ui::Box* row, const std::vector<std::u16string>& names,
                   const std::string& folder, const EmojiChoice& deliver) {
  for (const std::u16string& name : names) {
    // Folder and name are joined as they are, so folder has to end with its own separator.
    const std::string path = folder + nbase::WideToUtf8(name);
    if (!nbase::FilePathIsExist(path, false)) continue;
    auto* tile = dynamic_cast<ui::ButtonBox*>(ui::CreateBoxFromLayout(kEmojiTileLayout));
    if (!tile) return;
    if (!row->Add(tile)) return;
    tile->StopGifPlay();
    tile->SetBkImage(nbase::Utf8ToWide(path));
    AttachDelivery(tile, [deliver, name] { deliver(name); });
    tile->AttachMouseEnter(StartEmojiGif);
    tile->AttachMouseLeave(StopEmojiGif);
    // Stopped again now that the image is set, so the tile rests on a still picture until the
    // pointer enters it.
    tile->StopGifPlay();
  }
}

// The standalone steps around the content: no focus, upwards, titled, shown,
// then on-opened from the loop.
template <class Fill>
void OpenFormatMenu(const std::u16string& layout, ui::UiPoint point, FormatMenuHooks hooks,
                    Fill fill) {
  // on_shown and on_closed are moved out one by one; on_opened stays in hooks until the last step.
  auto* menu = new NoFocusMenuWnd(std::move(hooks.on_shown), std::move(hooks.on_closed), nullptr);
  // When loading fails, fill is not run and on_opened is not posted.
  if (!menu->Init(layout, point, ui::CMenuWnd::kPopupUp, true)) return;
  menu->SetText(kAutoCloseMenuTitle);
  // Runs synchronously, after the layout has made the controls and before Show, so the menu
  // appears complete. This is also why the callers' lambdas may capture by reference.
  fill(menu);
  menu->Show();
  PostMenuOpened(menu, std::move(hooks.on_opened));
}

// Wraps a choice so that it runs from the queue, after the click handler has returned. The value
// is copied into the task because the reference may be gone by then. An empty choice stays empty
// through the std::function conversion, and the wrapper then does nothing.
template <class Value>
std::function<void(const Value&)> Posting(std::function<void(Value)> choice) {
  return [choice = std::move(choice)](const Value& value) {
    if (!choice) return;
    nbase::PostTaskToThread(kUiThreadNumber, [choice, value] { choice(value); });
  };
}

}  // namespace

// Reads white space, one optional sign and digits, and ignores whatever follows: u" -12px" gives
// -12, u"abc" gives 0.
int ParseWideInt(const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  size_t at = 0;
  while (at < text.size() && (text[at] == u' ' || text[at] == u'\t' || text[at] == u'\n' ||
                              text[at] == u'\r' || text[at] == u'\v' || text[at] == u'\f')) {
    ++at;
  }
  bool negative = false;
  // Steps past either sign but records just the minus.
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  long long value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + (text[at] - u'0');
    // Far past any font size; stops the sum before it overflows.
    if (value > 1000000000LL) break;
  }
  return static_cast<int>(negative ? -value : value);
}

void FillTextColorMenu(ui::Window* menu, const ColorChoice& deliver) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* standard = FindAs<ui::ButtonBox>(menu, u"bb_default_text_color")) {
    // Delivers a colour name like the swatches do, so the receiver needs no special case for the
    // default.
    AttachDelivery(standard, [deliver] { deliver(u"default_text_color"); });
  }
  FillColorTables(menu, u"tb_text_color", u"tb_text_standard_color", deliver);
}

// Unlike the text colour filler, this one needs a menu that is not null, as it asks the menu for
// its scale at the end.
void FillHighLightMenu(ui::Window* menu, const ColorChoice& deliver) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (auto* clear = FindAs<ui::Button>(menu, u"btn_clear_highlight")) {
    AttachDelivery(clear, [deliver] { deliver(std::u16string()); });
  }
  FillColorTables(menu, u"tb_highlight_color", u"tb_highlight_standard_color", deliver);
  SetWindowButtonStateImages(menu, u"btn_clear_highlight", menu->GetScalePercent(),
                             GetThemeFreeCommonFolder() + u"menu/", u"btn_clear_highlight_", false,
                             {}, ui::UiRect(0, 0, 16, 16));
}

void FillFontSizeMenu(ui::Window* menu, const FontSizeChoice& deliver) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* rows = FindAs<ui::VBox>(menu, u"vbox_font_size");
  if (!rows) return;
  for (int i = 0; i < rows->GetCount(); ++i) {
    auto* row = dynamic_cast<ui::ButtonBox*>(rows->GetItemAt(i));
    auto* label = FindSubAs<ui::Label>(row, u"label_font_size_name");
    if (!label) continue;
    // The size is read once, while filling, and fixed in the handler; a row labelled "12" delivers
    // 12. A label without leading digits would deliver 0.
    const int size = ParseWideInt(label->GetText());
    AttachDelivery(row, [deliver, size] { deliver(size); });
  }
}

void FillEmojiMenu(ui::Window* menu, const EmojiChoice& deliver, const EmojiRegistry& registry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* all = FindAs<ui::VBox>(menu, u"vbox_emoji");
  auto* recent_row = FindAs<ui::HBox>(menu, u"hbox_recent_emoji");
  auto* tiles = FindAs<ui::TileBox>(menu, u"tb_emoji");
  // All three containers are required, vbox_emoji included, although no tile is put into it
  // directly. If one is missing the menu gets no tiles at all.
  if (!all || !recent_row || !tiles) return;
  const std::string folder = GetAppInfo().emoji_folder;
  AddEmojiTiles(tiles, registry.GetEmojiFileNames(), folder, deliver);
  std::vector<std::u16string> recent;
  // Read once per fill, so an emoji picked while the menu stays open does not join the recent row
  // until the menu is built again.
  registry.GetRecentEmojis(&recent);
  AddEmojiTiles(recent_row, recent, folder, deliver);
}

void NormalNoteContentTextColorChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The base call comes first so that the fillers have controls to find; the other child menus do
  // the same.
  NoFocusChildMenuWnd::InitWindow();
  // The callback is copied into the handler and checked at the click, so an empty one makes the
  // swatches do nothing.
  FillTextColorMenu(this, [callback = callback_](const std::u16string& name) {
    if (callback) callback(name);
  });
}

void NormalNoteContentHighLightChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  FillHighLightMenu(this, [callback = callback_](const std::u16string& name) {
    if (callback) callback(name);
  });
}

void NormalNoteContentFontSizeChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  FillFontSizeMenu(this, [callback = callback_](int size) {
    if (callback) callback(size);
  });
}

NormalNoteContentEmojiChildMenu::NormalNoteContentEmojiChildMenu(HWND parent, EmojiChoice callback,
                                                                 EmojiRegistry* registry)
    : NoFocusChildMenuWnd(parent),
      callback_(std::move(callback)),
      registry_(registry ? *registry : EmojiRegistry::GetInstance()) {}

void NormalNoteContentEmojiChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  // A pointer to the registry is captured instead of this, so the handler does not reach the
  // registry through the menu.
  EmojiRegistry* registry = &registry_;
  FillEmojiMenu(
      this,
      [callback = callback_, registry](const std::u16string& name) {
        if (callback) callback(name);
        registry->MarkEmojiUsed(name);
      },
      registry_);
}

void ShowTextColorMenu(ui::UiPoint point, ColorChoice choice, FormatMenuHooks hooks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // choice is moved out inside the fill step; if the layout fails to load, it is dropped uncalled.
  OpenFormatMenu(kTextColorMenuLayout, point, std::move(hooks), [&](NoFocusMenuWnd* menu) {
    FillTextColorMenu(menu, Posting<std::u16string>(std::move(choice)));
  });
}

void ShowHighLightMenu(ui::UiPoint point, ColorChoice choice, FormatMenuHooks hooks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenFormatMenu(kHighLightMenuLayout, point, std::move(hooks), [&](NoFocusMenuWnd* menu) {
    FillHighLightMenu(menu, Posting<std::u16string>(std::move(choice)));
  });
}

void ShowFontSizeMenu(ui::UiPoint point, FontSizeChoice choice, FormatMenuHooks hooks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  OpenFormatMenu(kFontSizeMenuLayout, point, std::move(hooks), [&](NoFocusMenuWnd* menu) {
    const auto post = Posting<int>(std::move(choice));
    // Close comes before the post, and post holds its own copy of the choice, so the receiver runs
    // from a later task when the menu is already closing.
    FillFontSizeMenu(menu, [menu, post](int size) {
      menu->Close(kFormatMenuCloseCode);
      post(size);
    });
  });
}

void ShowEmojiMenu(ui::UiPoint point, EmojiChoice choice, FormatMenuHooks hooks,
                   EmojiRegistry* registry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  EmojiRegistry& used = registry ? *registry : EmojiRegistry::GetInstance();
  OpenFormatMenu(kEmojiMenuLayout, point, std::move(hooks), [&](NoFocusMenuWnd* menu) {
    const auto post = Posting<std::u16string>(std::move(choice));
    FillEmojiMenu(
        menu,
        [registry = &used, post](const std::u16string& name) {
          registry->MarkEmojiUsed(name);
          post(name);
        },
        used);
  });
}

}  // namespace zettrapad
