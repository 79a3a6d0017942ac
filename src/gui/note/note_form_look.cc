#include "src/gui/note/note_form_look.h"

#include "kit/base/thread_checker.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/core/box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/translucent_rich_edit.h"
#include "kit/ui/window/window.h"
#include "src/core/app_constants.h"
#include "src/gui/base/item_lists.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/theme/theme_image.h"
#include "src/gui/note/note_form.h"

namespace zettrapad {
namespace {

ThemeElementInput ToElementInput(const NoteThemeInput& in) {
  ThemeElementInput out;
  out.transparent = in.transparent;
  out.transparence = in.transparence;
  out.custom_theme = in.custom_theme;
  out.custom_bg_color = in.custom_bg_color;
  out.custom_style = in.custom_style;
  out.theme = in.theme;
  return out;
}

void SetBk(ui::Window* w, const char16_t* name, const std::u16string& color) {
  if (ui::Control* c = w->FindControl(name); c && !color.empty()) c->SetBkColor(color);
}

void SetTextColor(ui::Control* c, const std::u16string& color) {
  if (color.empty()) return;
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(c)) {
    label->SetStateTextColor(ui::kControlStateNormal, color);
  } else if (auto* box_label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(c)) {
    box_label->SetStateTextColor(ui::kControlStateNormal, color);
  }
}

void SetText(ui::Window* w, const char16_t* name, const std::u16string& color) {
  SetTextColor(w->FindControl(name), color);
}

// The button's pictures; its glyph goes once there is a picture to show.
void SetImages(ui::Window* w, const char16_t* name, const ButtonStateImageSet& images) {
  ui::Control* c = w->FindControl(name);
  if (!c || images[0].empty()) return;
  const ui::ControlStateType states[] = {ui::kControlStateNormal, ui::kControlStateHot,
                                         ui::kControlStatePushed, ui::kControlStateDisabled};
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i].empty()) c->SetStateImage(states[i], images[i]);
  }
  if (auto* button = dynamic_cast<ui::Button*>(c)) button->SetText(u"");
  if (auto* box = dynamic_cast<ui::Box*>(c)) {
    for (ui::Control* child : box->items()) {
      if (child->GetName().empty()) child->SetVisible(false);
    }
  }
}

bool AllFound(ui::Window* w, std::initializer_list<const char16_t*> names) {
  for (const char16_t* name : names) {
    if (!w->FindControl(name)) return false;
  }
  return true;
}

void SetButtonImages(ui::Window* w, std::initializer_list<const char16_t*> names,
                     const ButtonStateImageSet* images) {
  for (const char16_t* name : names) SetImages(w, name, *images++);
}

// A picker's label and its mask, inside the picker.
void ApplyPicker(ui::Window* w, const char16_t* picker, const char16_t* label, const char16_t* mask,
                 const NoteHeaderElementSet& h, const ButtonStateImageSet& mask_images) {
  auto* box = dynamic_cast<ui::Box*>(w->FindControl(picker));
  ui::Control* text = w->FindSubControlByName(box, label);
  SetTextColor(text, h.texts[2]);
  if (auto* l = dynamic_cast<ui::LabelTemplate<ui::Control>*>(text); l && !h.texts[3].empty()) {
    l->SetStateTextColor(ui::kControlStateHot, h.texts[3]);
  }
  ui::Control* m = w->FindSubControlByName(box, mask);
  if (!m) return;
  if (!mask_images[0].empty()) m->SetStateImage(ui::kControlStateNormal, mask_images[0]);
  if (!mask_images[1].empty()) m->SetStateImage(ui::kControlStateHot, mask_images[1]);
}

// Worked from the top: the collection picker must be there for the rest, the
// note-type picker for what follows it.
void ApplyHeader(ui::Window* w, const NoteHeaderElementSet& h) {
  SetBk(w, u"box_header", h.texts[0]);
  SetText(w, u"label_name_for_header", h.texts[1]);
  if (!w->FindControl(u"bb_collection")) return;
  ApplyPicker(w, u"bb_collection", u"label_collection", u"control_collection_mask", h,
              h.buttons[1]);
  if (!w->FindControl(u"bb_note_type")) return;
  ApplyPicker(w, u"bb_note_type", u"label_note_type", u"control_note_type_mask", h, h.buttons[2]);
  SetButtonImages(w, {u"btn_team_for_header", u"btn_locked_for_header", u"btn_unlocked_for_header"},
                  &h.buttons[3]);
  if (ui::Control* c = w->FindControl(u"hbox_header_search"); c && !h.texts[5].empty()) {
    c->SetBkImage(h.texts[5]);
  }
  if (ui::Control* c = w->FindControl(u"control_search_mark"); c && !h.texts[8].empty()) {
    c->SetBkImage(h.texts[8]);
  }
  if (auto* search = dynamic_cast<ui::RichEdit*>(w->FindControl(u"re_search"))) {
    if (!h.texts[6].empty()) search->SetPromptColor(h.texts[6]);
    if (!h.texts[7].empty()) search->SetTextColor(h.texts[7]);
  }
  SetImages(w, u"btn_clear_search_text", h.buttons[0]);
  SetButtonImages(w,
                  {u"btn_pro_mode", u"btn_attach_note", u"btn_search_container",
                   u"btn_new_container", u"btn_fix_container", u"btn_cancel_fix_container",
                   u"btn_theme", u"btn_min", u"btn_main_menu"},
                  &h.buttons[6]);
}

// Each group of the tail must be there for the groups below it.
void ApplyTail(ui::Window* w, const NoteTailElementSet& t) {
  if (!AllFound(w, {u"label_title", u"label_name_for_tail"})) return;
  SetBk(w, u"hbox_tail", t.texts[0]);
  for (const char16_t* name : {u"label_title", u"label_name_for_tail"})
    SetText(w, name, t.texts[1]);
  const auto marks = {u"btn_team_for_tail", u"btn_locked_for_tail", u"btn_unlocked_for_tail"};
  if (!AllFound(w, marks)) return;
  SetButtonImages(w, marks, &t.buttons[0]);
  const auto toolbar = {u"btn_add_image_for_normal_note",
                        u"btn_bold_for_normal_note",
                        u"btn_strikeout_for_normal_note",
                        u"btn_italic_for_normal_note",
                        u"btn_underline_for_normal_note",
                        u"btn_font_size_for_normal_note",
                        u"bb_font_color",
                        u"bb_select_font_color",
                        u"bb_font_bkcolor",
                        u"bb_select_font_bkcolor",
                        u"btn_undo_for_normal_note",
                        u"btn_redo_for_normal_note"};
  if (!AllFound(w, toolbar)) return;
  SetButtonImages(w, toolbar, &t.buttons[3]);
  SetButtonImages(w, {u"btn_create_item", u"btn_size"}, &t.buttons[15]);
  for (const char16_t* box :
       {u"hbox_normal_text_info_for_normal_note", u"hbox_editting_text_info_for_normal_note",
        u"hbox_editting_text_info_for_todo_note"}) {
    auto* parent = dynamic_cast<ui::Box*>(w->FindControl(box));
    if (!parent) continue;
    for (const char16_t* label :
         {u"label_text_count", u"label_spliter", u"label_max_text_count", u"label_suffix"}) {
      SetTextColor(w->FindSubControlByName(parent, label), t.texts[1]);
    }
  }
}

void ApplyPrivacy(ui::Window* w, const NotePrivacyElementSet& p) {
  auto* mask = dynamic_cast<ui::Box*>(w->FindControl(u"box_private_mask"));
  auto in_mask = [&](const char16_t* name) { return w->FindSubControlByName(mask, name); };
  auto* password = dynamic_cast<ui::RichEdit*>(in_mask(u"re_password"));
  auto* check = dynamic_cast<ui::CheckBox*>(in_mask(u"ckb_unlock_others"));
  ui::Control* forget = in_mask(u"btn_forget_password");
  ui::Control* description = in_mask(u"label_unlock_description");
  if (!mask || !password || !check || !forget || !description) return;
  SetBk(w, u"box_private_mask", p[0]);
  SetTextColor(description, p[1]);
  if (!p[7].empty()) password->SetBkColor(p[7]);
  if (!p[9].empty()) password->SetPromptColor(p[9]);
  if (!p[10].empty()) password->SetTextColor(p[10]);
  SetTextColor(check, p[4]);
  if (!p[5].empty()) check->SetSelectedTextColor(p[5]);
  if (!p[11].empty()) check->SetStateImage(ui::kControlStateNormal, p[11]);
  if (!p[12].empty()) check->SetSelectedStateImage(ui::kControlStateNormal, p[12]);
  SetTextColor(forget, p[2]);
  if (auto* link = dynamic_cast<ui::LabelTemplate<ui::Control>*>(forget); link && !p[3].empty()) {
    link->SetStateTextColor(ui::kControlStateHot, p[3]);
    link->SetStateTextColor(ui::kControlStatePushed, p[3]);
  }
  ui::Control* privacy_icon = in_mask(u"control_icon_privacy");
  ui::Control* lock_icon = in_mask(u"control_icon_lock");
  if (!privacy_icon || !lock_icon) return;
  if (!p[6].empty()) privacy_icon->SetBkImage(p[6]);
  if (!p[13].empty()) lock_icon->SetBkImage(p[13]);
}

}  // namespace

bool GetNoteContentColors(int scale, const NoteThemeInput& input, NoteContentColors* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteBodyElementSet body;
  if (!BuildNoteBodyElements(scale, ToElementInput(input), &body)) return false;
  out->background = body[0];
  out->prompt = body[1];
  out->text_style = body[3];
  out->timeaxis_line = body[4];
  return true;
}

void ApplyNoteLookToWindow(ui::Window* window, int scale, const NoteThemeInput& input) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteThemeElementSet set;
  if (!BuildNoteThemeElementSet(scale, ToElementInput(input), &set)) return;
  ApplyHeader(window, set.header);
  ApplyTail(window, set.tail);
  ApplyPrivacy(window, set.privacy);
  const bool translucent = input.transparent == gAppConstants->setting_on;
  for (const char16_t* name : {u"re_search", u"re_password"}) {
    ui::SetTranslucent(window->FindControl(name), translucent);
  }
  SetBk(window, u"vbox_note", set.body[0]);
  SetBk(window, u"hbox_tip", set.tip[0]);
  SetText(window, u"label_tip", set.tip[1]);
  SetBk(window, u"vbox_loading", set.loading[0]);
  SetText(window, u"label_loading", set.loading[1]);
  SetText(window, u"label_loading_tip", set.loading[2]);
}

namespace {

// The "re_content" or "label_content" of an add-item row takes the prompt
// colour.
void SetAddRowPrompt(ui::Window* w, const char16_t* row, const std::u16string& color) {
  auto* box = dynamic_cast<ui::Box*>(w->FindControl(row));
  if (!box || color.empty()) return;
  if (auto* edit = dynamic_cast<ui::RichEdit*>(w->FindSubControlByName(box, u"re_content"))) {
    edit->SetTextColor(color);
  }
  SetTextColor(w->FindSubControlByName(box, u"label_content"), color);
}

// Rows that show an item, from the top, up to the first that does not.
int CountItemRows(ui::ListBox* list) {
  int rows = 0;
  while (rows < list->GetCount() && RowItemId(list->GetItemAt(static_cast<size_t>(rows)))) ++rows;
  return rows;
}

}  // namespace

void NoteForm::ApplyThemeToEmptyMask(const NoteThemeInput& theme) {
  NoteBodyElementSet body;
  if (!BuildNoteBodyElements(GetScalePercent(), ToElementInput(theme), &body)) return;
  SetBk(this, u"box_none_mask", body[0]);
  zettrapad::SetText(this, u"label_tips1", body[2]);
  zettrapad::SetText(this, u"label_tips2", body[2]);
}

void NoteForm::ApplyThemeToTodoList(const NoteThemeInput& theme) {
  NoteContentColors colors;
  if (!GetNoteContentColors(GetScalePercent(), theme, &colors)) return;
  todo_list_->SetBkColor(colors.background);
  SetBk(this, u"lce_double_click_to_new_for_todo_note", colors.background);
  SetAddRowPrompt(this, u"lce_double_click_to_new_for_todo_note", colors.prompt);
  ApplyThemeToTodoTitleRows(theme);
}

void NoteForm::ApplyThemeToRemindList(const NoteThemeInput& theme) {
  NoteContentColors colors;
  if (!GetNoteContentColors(GetScalePercent(), theme, &colors)) return;
  remind_list_->SetBkColor(colors.background);
  SetAddRowPrompt(this, u"lce_double_click_to_new_for_remind_note", colors.prompt);
}

void NoteForm::ApplyThemeToTimeAxisList(const NoteThemeInput& theme) {
  NoteContentColors colors;
  if (!GetNoteContentColors(GetScalePercent(), theme, &colors)) return;
  timeaxis_box_->SetBkColor(colors.background);
  if (ui::Control* line = FindSubControlByName(timeaxis_box_, u"control_timeaxis_note_line")) {
    if (!colors.timeaxis_line.empty()) line->SetBkColor(colors.timeaxis_line);
    // The line joins the items; without any there is nothing to join.
    line->SetVisible(CountItemRows(timeaxis_list_) > 0);
  }
  SetAddRowPrompt(this, u"lce_double_click_to_new_for_timeaxis_note", colors.prompt);
}

void NoteForm::ApplyFreeThemeImages() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const std::u16string folder = GetThemeFreeFolder() + u"note_form/";
  for (const auto& [name, prefix] :
       {std::pair{u"bb_left_new_combined_container", u"btn_left_tab_new_"},
        std::pair{u"bb_right_new_combined_container", u"btn_right_tab_new_"}}) {
    SetWindowButtonStateImages(this, name, scale, folder, prefix);
    // The layout's glyph gives way to the picture.
    if (auto* box = dynamic_cast<ui::Box*>(FindControl(name))) {
      for (ui::Control* child : box->items()) child->SetVisible(false);
    }
  }
  SetSubControlBkImage(FindControl(u"box_none_mask"), u"control_icon_empty", scale,
                       GetThemeFreeCommonFolder(), u"icon_empty");
  ui::Control* guide = FindControl(u"box_guide_mask");
  for (const std::u16string kind : {u"single_note", u"combined_note"}) {
    SetSubControlBkImage(guide, u"control_icon_click_here_lock_again_for_" + kind, scale, folder,
                         u"icon_click_here_lock_again_for_" + kind);
    SetSubControlBkImage(guide, u"vbox_lock_again_tips_for_" + kind, scale, folder,
                         u"bk_lock_again_tips");
    SetSubButtonStateImages(guide, u"btn_lock_again_confirm_for_" + kind, scale, folder,
                            u"btn_lock_again_confirm_");
  }
}

}  // namespace zettrapad
