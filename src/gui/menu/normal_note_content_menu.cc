#include "src/gui/menu/normal_note_content_menu.h"

#include "kit/base/thread_checker.h"
#include "src/gui/base/menu_pattern.h"
#include "src/gui/base/note_form_business_base.h"

namespace zettrapad {
namespace {

constexpr char16_t kContentMenuArea[] = u"main/normal_note/";
constexpr char16_t kMoreChildLayout[] =
    u"menu/main/normal_note/vqx_normal_note_content_more_menu.xml";

struct ContentMenuEntry {
  const char16_t* name;
  const char16_t* prefix;
  int value;
};

// Plain entries: their icons by prefix, then their values.
constexpr ContentMenuEntry kContentMenuEntries[] = {
    {u"me_copy", u"btn_copy_", kContentCopy},
    {u"me_cut", u"btn_cut_", kContentCut},
    {u"me_paste", u"btn_paste_", kContentPaste},
    {u"bb_select_all", u"btn_select_all_", kContentSelectAll},
    {u"bb_bold", u"btn_bold_", kContentBold},
    {u"bb_break", u"btn_break_", kContentStrikeout},
    {u"bb_italic", u"btn_italic_", kContentItalic},
    {u"bb_underline", u"btn_underline_", kContentUnderline},
};

struct MoreChildEntry {
  const char16_t* name;
  const char16_t* stem;
  int value;
};
constexpr MoreChildEntry kMoreChildEntries[] = {
    {u"me_insert_link", u"insert_link", kContentLink},
    {u"me_insert_sheet", u"insert_sheet", kContentInsertSheet},
    {u"me_insert_spliter", u"insert_spliter", kContentInsertSpliter},
    {u"me_insert_indent", u"insert_indent", kContentInsertIndent},
};

// Opens |Child| beside the pointed entry with |callback|.
template <class Child, class Callback>
void AttachChildOnEnter(NofocusMultiMenuWnd* menu, const std::u16string& item,
                        const std::u16string& layout, const std::u16string& child_id,
                        Callback callback) {
  AttachMenuItemEnter(menu->ToWeakCallback([menu, layout, child_id, callback](ui::EventArgs* args) {
    if (args && args->pSender) {
      menu->ShowChildMenu<Child>(layout, child_id, ChildMenuAnchor(menu, args->pSender), callback);
    }
    return true;
  }),
                      menu, item);
}

void SetUpContentMenuIcons(MenuEntries* entries) {
  for (const ContentMenuEntry& entry : kContentMenuEntries) {
    entries->SetUpPrefixed(entry.name, entry.prefix);
  }
  // Entries that open a child, and "bb_number", show the child arrow.
  for (const char16_t* stem :
       {u"text_color", u"text_bkcolor", u"font_size", u"number", u"insert_emoji", u"more"}) {
    const std::u16string name = u"bb_" + std::u16string(stem);
    entries->SetUp(name, stem, false, EntryState::kKeep);
    entries->SetSubMenuArrow(name);
  }
  entries->SetUp(u"me_insert_image", u"insert_image", false, EntryState::kKeep);
  entries->SetUp(u"me_about_hotkey", u"about_hotkey", false, EntryState::kKeep);
  entries->SetIcon(u"me_about_hotkey", u"control_icon_tip", u"icon_how_to");
}

}  // namespace

void NormalNoteContentMoreChildMenu::InitWindow() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoFocusChildMenuWnd::InitWindow();
  MenuEntries entries(this, kContentMenuArea, GetScalePercent(), kDefaultHoverSlots);
  for (const MoreChildEntry& entry : kMoreChildEntries) {
    if (!dynamic_cast<ui::CMenuElementUI*>(FindControl(entry.name))) continue;
    entries.SetUp(entry.name, entry.stem, false, EntryState::kKeep);
    entries.Bind(entry.name, callback_, entry.value);
  }
}

void ShowNormalNoteContentMenu(int scale, ui::UiPoint point,
                               NormalNoteContentMenuCallbacks callbacks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  auto* menu = new NofocusMultiMenuWnd(std::move(callbacks.on_shown),
                                       std::move(callbacks.on_closed), nullptr);
  if (!menu->Init(kContentMenuLayout, point, ui::CMenuWnd::kPopupDown, true)) return;
  menu->SetText(kAutoCloseMenuTitle);
  MenuEntries entries(menu, kContentMenuArea, scale, kDefaultHoverSlots);
  SetUpContentMenuIcons(&entries);
  // Pointing at any plain entry closes the open child.
  entries.RegisterWith(menu);
  for (const ContentMenuEntry& entry : kContentMenuEntries) {
    entries.Bind(entry.name, callbacks.on_choice, entry.value);
  }
  entries.Bind(u"me_insert_image", callbacks.on_choice, static_cast<int>(kContentInsertImages));
  entries.Bind(u"me_about_hotkey", callbacks.on_choice, static_cast<int>(kContentAboutHotkey));

  AttachChildOnEnter<NormalNoteContentTextColorChildMenu>(
      menu, u"bb_text_color", kTextColorMenuLayout, kTextColorChildId, callbacks.on_text_color);
  AttachChildOnEnter<NormalNoteContentHighLightChildMenu>(
      menu, u"bb_text_bkcolor", kHighLightMenuLayout, kHighLightChildId, callbacks.on_highlight);
  AttachChildOnEnter<NormalNoteContentFontSizeChildMenu>(menu, u"bb_font_size", kFontSizeMenuLayout,
                                                         kFontSizeChildId, callbacks.on_font_size);
  AttachChildOnEnter<NormalNoteContentEmojiChildMenu>(menu, u"bb_insert_emoji", kEmojiMenuLayout,
                                                      kEmojiChildId, callbacks.on_emoji);
  AttachChildOnEnter<NormalNoteContentMoreChildMenu>(menu, u"bb_more", kMoreChildLayout,
                                                     kMoreChildId, callbacks.on_choice);
  menu->Show();
  PostMenuOpened(menu, std::move(callbacks.on_opened));
}

}  // namespace zettrapad
