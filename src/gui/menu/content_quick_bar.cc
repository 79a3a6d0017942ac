/*
 * Sets up the quick bar's pictures, click handlers and starting swatch colours, and passes what
 * the user picks to the owner's callbacks. InitWindow does all the wiring once: three tables drive
 * the pictures, BindItems covers the direct entries and BindChildOpeners the pickers. A child menu
 * reports to one of the On...Chosen methods, which updates the bar where needed and then forwards
 * the choice. Choices leave as posted tasks, so the owner's code does not run inside the click
 * that caused it. The two swatches are themselves state: a click on one applies whatever colour it
 * shows at that moment.
 */
#include "src/gui/menu/content_quick_bar.h"

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/global_manager.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

constexpr char16_t kQuickBarArea[] = u"main/normal_note/";
constexpr char16_t kQuickMoreLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_quickly_more_menu.xml";

// Entries with an icon pair in "control_icon_default" / "control_icon_hover".
constexpr const char16_t* kQuickIconEntries[][2] = {
    {u"me_copy", u"btn_copy_"},
    {u"me_cut", u"btn_cut_"},
    {u"me_paste", u"btn_paste_"},
    {u"bb_text_color", u"btn_text_color_"},
    {u"bb_text_bkcolor", u"btn_text_bkcolor_"},
    {u"bb_bold", u"btn_bold_"},
    {u"bb_break", u"btn_break_"},
    {u"bb_italic", u"btn_italic_"},
    {u"bb_underline", u"btn_underline_"},
    {u"bb_font_size", u"btn_font_size_"},
};
// Buttons with normal, hot and pushed pictures of their own.
constexpr const char16_t* kQuickStateButtons[][2] = {
    {u"btn_indent", u"btn_indent_"},
    {u"bb_number_select", u"btn_number_select_"},
    {u"bb_text_color_select", u"btn_text_color_select_"},
    {u"bb_text_bkcolor_select", u"btn_text_bkcolor_select_"},
    {u"btn_font_size_add", u"btn_font_size_add_"},
    {u"btn_font_size_minus", u"btn_font_size_minus_"},
    {u"bb_more", u"btn_more_"},
};
// Same idea as the buttons above, but these are menu elements, so InitWindow dresses them through
// SetMenuElementStateImages instead of SetWindowButtonStateImages.
constexpr const char16_t* kQuickStateElements[][2] = {
    {u"me_link", u"btn_link_"},
    {u"me_number", u"btn_number_"},
};

struct QuickEntry {
  const char16_t* name;
  int value;
};
// The entries that report a fixed value, bound in one loop by BindItems. The swatches, the pickers
// and the numbering entries are left out because they need handlers of their own; adding one here
// as well would give it a second click handler.
constexpr QuickEntry kQuickEntries[] = {
    {u"me_copy", kQuickCopy},
    {u"me_cut", kQuickCut},
    {u"me_paste", kQuickPaste},
    {u"btn_indent", kQuickIndent},
    {u"me_link", kQuickLink},
    {u"bb_bold", kQuickBold},
    {u"bb_break", kQuickStrikeout},
    {u"bb_italic", kQuickItalic},
    {u"bb_underline", kQuickUnderline},
    {u"btn_font_size_add", kQuickFontSizeAdd},
    {u"btn_font_size_minus", kQuickFontSizeMinus},
};

bool QuickBarIgnoresClick(ui::EventArgs*) { return true; }

// Callback and value are copied into the task, which therefore does not depend on the bar still
// existing when it runs. An empty callback posts nothing, since calling an empty std::function
// throws.
template <class Value>
void PostQuickChoice(const std::function<void(Value)>& callback, const Value& value) {
  if (callback) nbase::PostTaskToThread(kUiThreadNumber, [callback, value] { callback(value); });
}

// The name is captured by value: the string behind the reference need not live until the task
// runs.
void PostQuickColor(const ColorChoice& callback, const std::u16string& name) {
  if (callback) nbase::PostTaskToThread(kUiThreadNumber, [callback, name] { callback(name); });
}

// Accepts null, because dynamic_cast of a null pointer gives null; callers can pass a missing item
// or sender straight in. The result is null too when the item is not a ButtonBox.
ui::Control* SwatchOf(ui::Control* item) {
  auto* box = dynamic_cast<ui::ButtonBox*>(item);
  return box ? box->FindSubControl(u"control_color") : nullptr;
}

}  // namespace

void NormalNoteContentQuicklyMultiMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NofocusMultiMenuWnd::InitWindow();
  const int scale = GetScalePercent();
  MenuEntries entries(this, kQuickBarArea, scale, kDefaultHoverSlots);
  for (const auto& [name, prefix] : kQuickIconEntries) entries.SetUpPrefixed(name, prefix);
  for (const auto& [name, prefix] : kQuickStateButtons) {
    SetWindowButtonStateImages(this, name, scale, entries.folder(), prefix);
  }
  for (const auto& [name, prefix] : kQuickStateElements) {
    SetMenuElementStateImages(this, name, scale, entries.folder(), prefix);
  }
  BindItems();
  BindChildOpeners();
  // When the setting cannot be read, both swatches keep the layout's colours.
  NormalNoteSetting setting;
  if (GetNormalNoteSetting(&setting)) {
    // A name the skin lacks keeps the layout's swatch.
    if (ui::GlobalManager::FindTextColor(setting.selected_text_default_color)) {
      SetTextColorSwatch(setting.selected_text_default_color);
    }
    // Tested apart from the text colour, so one unknown name does not hold back the other swatch.
    if (ui::GlobalManager::FindTextColor(setting.selected_text_default_bgcolor)) {
      SetHighLightSwatch(setting.selected_text_default_bgcolor);
    }
  }
}

void NormalNoteContentQuicklyMultiMenu::BindItems() {
  for (const QuickEntry& entry : kQuickEntries) {
    AttachMenuItemClick(MenuChoiceHandler(callbacks_.choice, entry.value), this, entry.name);
  }
  // Numbering is not offered yet: a click only closes the bar (an element).
  AttachMenuItemClick(QuickBarIgnoresClick, this, u"me_number");
  AttachMenuItemClick(QuickBarIgnoresClick, this, u"bb_number_select");
  // The swatch handlers read callbacks_ through the bar when clicked, hence the weak wrapper: once
  // the bar is gone the call is dropped.
  AttachMenuItemClick(ToWeakCallback([this](ui::EventArgs* args) {
                        return OnSwatchClick(args, callbacks_.apply_text_color);
                      }),
                      this, u"bb_text_color");
  AttachMenuItemClick(ToWeakCallback([this](ui::EventArgs* args) {
                        return OnSwatchClick(args, callbacks_.apply_highlight);
                      }),
                      this, u"bb_text_bkcolor");
  // The press arrives before the click, so pressing a picker first closes the open child and the
  // click that follows can still open the new one.
  if (auto* items = dynamic_cast<ui::ListBox*>(FindControl(u"lb_menu_items"))) {
    items->AttachBubbledEvent(ui::kEventMouseButtonDown, ToWeakCallback([this](ui::EventArgs*) {
                                return CloseOpenChildMenu();
                              }));
  }
}

void NormalNoteContentQuicklyMultiMenu::BindChildOpeners() {
  // Binds one picker: |show| is copied into the click handler, as this lambda ends with the method
  // while the handler stays on the button. A layout without the item, or with another control type
  // under that name, simply gets no handler.
  const auto open = [this](const char16_t* item, auto show) {
    auto* opener = dynamic_cast<ui::ButtonBox*>(FindControl(item));
    if (!opener) return;
    opener->AttachClick(ToWeakCallback([this, show](ui::EventArgs* args) {
      if (!args || !args->pSender) return true;
      // Closing first makes a second picker replace the open child instead of adding another
      // beside it.
      CloseOpenChildMenu();
      show(DropDownAnchor(this, args->pSender));
      return true;
    }));
  };
  // The four reports handed to the children are weak as well, so a child's late report does not
  // reach a deleted bar.
  const ColorChoice text =
      ToWeakCallback([this](const std::u16string& n) { OnTextColorChosen(n); });
  const ColorChoice high =
      ToWeakCallback([this](const std::u16string& n) { OnHighLightChosen(n); });
  const FontSizeChoice size = ToWeakCallback([this](int s) { OnFontSizeChosen(s); });
  const std::function<void(int)> more = ToWeakCallback([this](int v) { OnMoreChosen(v); });
  open(u"bb_text_color_select", [this, text](ui::UiPoint at) {
    ShowDropDownChild<NormalNoteContentTextColorChildMenu>(kTextColorMenuLayout, kTextColorChildId,
                                                           at, text);
  });
  open(u"bb_text_bkcolor_select", [this, high](ui::UiPoint at) {
    ShowDropDownChild<NormalNoteContentHighLightChildMenu>(kHighLightMenuLayout, kHighLightChildId,
                                                           at, high);
  });
  open(u"bb_font_size", [this, size](ui::UiPoint at) {
    ShowDropDownChild<NormalNoteContentFontSizeChildMenu>(kFontSizeMenuLayout, kFontSizeChildId, at,
                                                          size);
  });
  open(u"bb_more", [this, more](ui::UiPoint at) {
    ShowDropDownChild<NormalNoteContentQuicklyMoreChildMenu>(kQuickMoreLayout, kMoreChildId, at,
                                                             more);
  });
}

// The colour is taken from the control and not from a stored field, so it matches the last
// SetSwatch. An event with no sender, or a sender without a swatch, posts nothing and still counts
// as handled.
bool NormalNoteContentQuicklyMultiMenu::OnSwatchClick(ui::EventArgs* args,
                                                      const ColorChoice& apply) {
  ui::Control* swatch = SwatchOf(args ? args->pSender : nullptr);
  if (swatch) PostQuickColor(apply, swatch->GetBkColor());
  return true;
}

void NormalNoteContentQuicklyMultiMenu::SetSwatch(const std::u16string& item,
                                                  const std::u16string& name) {
  if (ui::Control* swatch = SwatchOf(FindControl(item))) swatch->SetBkColor(name);
}

// Goes out through text_color_chosen, not apply_text_color, so the owner can tell a new pick from
// a repeat of the last colour. The swatch is set here, which makes the next one-click use apply
// this colour.
void NormalNoteContentQuicklyMultiMenu::OnTextColorChosen(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseOpenChildMenu();
  SetTextColorSwatch(name);
  PostQuickColor(callbacks_.text_color_chosen, name);
}

void NormalNoteContentQuicklyMultiMenu::OnHighLightChosen(const std::u16string& name) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CloseOpenChildMenu();
  SetHighLightSwatch(name);
  PostQuickColor(callbacks_.highlight_chosen, name);
}

// Does not call CloseOpenChildMenu as the colour handlers do, so sizes can be picked one after
// another.
void NormalNoteContentQuicklyMultiMenu::OnFontSizeChosen(int size) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  PostQuickChoice(callbacks_.font_size, size);
}

// Translates the child's own numbers into quick-bar choices, so the owner handles a single set of
// values: 0 from the child leaves as kQuickHideUntilRestart, 1 as kQuickHideForever. Other values
// are dropped.
void NormalNoteContentQuicklyMultiMenu::OnMoreChosen(int value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (value == NormalNoteContentQuicklyMoreChildMenu::kHideOnce) {
    // PostQuickChoice deduces Value from both arguments; the cast makes both int, where an uncast
    // enumerator would make the deduction fail.
    PostQuickChoice(callbacks_.choice, static_cast<int>(kQuickHideUntilRestart));
  } else if (value == NormalNoteContentQuicklyMoreChildMenu::kHideForever) {
    PostQuickChoice(callbacks_.choice, static_cast<int>(kQuickHideForever));
  }
}

void NormalNoteContentQuicklyMoreChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  MenuEntries entries(this, kQuickBarArea, GetScalePercent(), kDefaultHoverSlots);
  const std::pair<const char16_t*, int> items[] = {{u"me_hide_once", kHideOnce},
                                                   {u"me_hide_forever", kHideForever}};
  // |value| enters the handler by init-capture, because C++17 does not let a lambda capture a
  // structured binding by its plain name.
  for (const auto& [name, value] : items) {
    auto* element = dynamic_cast<ui::CMenuElementUI*>(FindControl(name));
    if (!element) continue;
    entries.SetUp(name, u"hide", false, EntryState::kKeep);
    // Delivered inside the click; the element then closes this child.
    element->AttachClick([callback = callback_, value = value](ui::EventArgs*) {
      if (callback) callback(value);
      return true;
    });
  }
}

void ShowNormalNoteContentQuickMenu(ui::UiPoint point,
                                    std::function<void(NormalNoteContentQuicklyMultiMenu*)> opened,
                                    QuickBarCallbacks callbacks,
                                    ui::CMenuWnd::MenuCallback on_shown,
                                    ui::CMenuWnd::MenuCallback on_closed) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* bar = new NormalNoteContentQuicklyMultiMenu(std::move(callbacks), std::move(on_shown),
                                                    std::move(on_closed));
  // A failed Init ends here, so |opened| is not posted for a bar that was never shown.
  if (!bar->Init(kQuickBarLayout, point, ui::CMenuWnd::kPopupUp, true)) return;
  bar->SetText(kAutoCloseMenuTitle);
  bar->Show();
  // The function returns nothing; |opened| is how the caller gets hold of the bar, for instance to
  // set its swatches.
  PostMenuOpened(bar, std::move(opened));
}

}  // namespace zettrapad
