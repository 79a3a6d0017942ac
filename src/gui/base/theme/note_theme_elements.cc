/*
 * Builds the colours, pictures and button images for the areas of a note window: tab, header,
 * body, privacy page, loading view, tip and tail. Most area builders call PrepareArea to settle
 * the look, the folder and the background, then choose each text from a light-text, dark-text or
 * built-in column. Transparent and custom backgrounds must already be registered when an area is
 * built, which is why BuildNoteThemeElementSet registers the colour before running the builders in
 * turn. The two Get functions build that whole set locally and copy out one part.
 */
#include "src/gui/base/theme/note_theme_elements.h"

#include <algorithm>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/global_manager.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/builtin_theme_elements.h"
#include "src/gui/base/theme/theme_colors.h"

namespace zettrapad {

// The values are matched by position, so their order must follow the member order of
// ThemeElementInput. Several neighbours are texts, and swapping two of those could still compile.
ThemeElementInput ToThemeElementInput(const NoteThemeInput& input) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return {input.transparent,     input.transparence, input.custom_theme,
          input.custom_bg_color, input.custom_style, input.theme};
}

// Transparency is tested first and hides the custom setting: a note with both switched on is
// transparent, and its custom colour and style are ignored.
NoteLook ChooseNoteLook(const ThemeElementInput& input) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsSettingOn(input.transparent)) return NoteLook::kTransparent;
  if (IsSettingOn(input.custom_theme)) return NoteLook::kCustom;
  return NoteLook::kBuiltin;
}

bool IsLightTextLook(const ThemeElementInput& input) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (ChooseNoteLook(input)) {
    case NoteLook::kTransparent:
      return true;
    case NoteLook::kCustom:
      // Any style other than the white one, including an empty or unknown text, counts as dark
      // text.
      return input.custom_style == gAppConstants->style_white;
    case NoteLook::kBuiltin:
      return false;
  }
  return false;
}

// Applies the same rule as IsLightTextLook to three loose settings, so the two must change
// together or icons and texts would come from opposite variants. The word in the folder name
// describes the elements: light ones for a dark or transparent background.
std::u16string ChooseThemeElementFolder(std::u16string_view transparent,
                                        std::u16string_view custom_theme,
                                        std::u16string_view custom_style) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const bool light = IsSettingOn(transparent) ||
                     (IsSettingOn(custom_theme) && custom_style == gAppConstants->style_white);
  return light ? u"theme_element_light" : u"theme_element_dark";
}

std::u16string ThemeElementFolderPath(const ThemeElementInput& input) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nbase::FormatWideString(
      u"../public/%s/",
      ChooseThemeElementFolder(input.transparent, input.custom_theme, input.custom_style));
}

// Only composes a name and registers nothing, so the result is usable only once the colour has
// been registered. A built-in look gives an empty text because its backgrounds come from the
// theme's set, one for each area.
std::u16string NoteBackgroundColorName(const ThemeElementInput& input) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (ChooseNoteLook(input)) {
    case NoteLook::kTransparent:
      return TransparencyColorName(input.transparence);
    case NoteLook::kCustom:
      return CustomThemeColorName(input.custom_bg_color);
    case NoteLook::kBuiltin:
      break;
  }
  return {};
}

namespace {

// The columns of the area tables: light text (transparent, custom "white"),
// dark text (custom with another style), built-in theme N.
enum class Column { kLightText, kDarkText, kBuiltin };

// Lets builders read fields through Area::builtin without a null test. Those fields are evaluated
// as arguments even when Pick then returns another column, so the pointer must be valid in custom
// and transparent looks too. The object is never deleted.
const BuiltinThemeElementSet& EmptyBuiltinSet() {
  static const BuiltinThemeElementSet* empty = new BuiltinThemeElementSet;
  return *empty;
}

// What every area builder works from.
struct Area {
  Column column = Column::kBuiltin;
  std::u16string background;  // transparent and custom looks
  std::u16string folder;      // "../public/<element folder>/"
  // Theme N's set in a built-in look, an empty one otherwise.
  const BuiltinThemeElementSet* builtin = &EmptyBuiltinSet();
};

// Settles everything the area builders have in common. A false return means that the built-in
// theme has no set or that the background colour is not registered, and the builder must then stop
// at once.
bool PrepareArea(int scale, const ThemeElementInput& input, Area* area) {
  area->folder = ThemeElementFolderPath(input);
  if (ChooseNoteLook(input) == NoteLook::kBuiltin) {
    area->column = Column::kBuiltin;
    // On failure this replaces the empty default with null, so the area must not be used after a
    // false return.
    area->builtin = FindBuiltinThemeElementSet(input.theme, scale);
    return area->builtin != nullptr;
  }
  area->column = IsLightTextLook(input) ? Column::kLightText : Column::kDarkText;
  area->background = NoteBackgroundColorName(input);
  // Checks that somebody has registered the colour; a name the kit does not know would otherwise
  // be written into the elements.
  return ui::GlobalManager::FindTextColor(area->background);
}

// Returns a reference to one of its arguments, so a temporary passed here would be gone once the
// full expression ends. The callers pass constants and fields of long-lived sets, and copy the
// result straight into a slot.
const std::u16string& Pick(const Area& area, const std::u16string& light,
                           const std::u16string& dark, const std::u16string& builtin) {
  switch (area.column) {
    case Column::kLightText:
      return light;
    case Column::kDarkText:
      return dark;
    case Column::kBuiltin:
      break;
  }
  return builtin;
}

// The most common row of the tables: "white" on light-text looks, the normal
// title colour on dark-text looks, and |builtin|.
const std::u16string& PickText(const Area& area, const std::u16string& builtin) {
  return Pick(area, gAppConstants->style_white, gAppConstants->color_container_title_text_normal,
              builtin);
}

// Each area has its own background in a built-in theme, whereas a transparent or custom note uses
// one colour throughout.
const std::u16string& Background(const Area& area, const std::u16string& builtin) {
  return area.column == Column::kBuiltin ? builtin : area.background;
}

// The position of a prefix decides which button it dresses, so the lists below must keep the
// button order of the element set.
template <size_t N>
void FillButtons(std::array<ButtonStateImageSet, N>* buttons, int scale,
                 const std::u16string& folder, const std::array<const char16_t*, N>& prefixes) {
  for (size_t i = 0; i < N; ++i) {
    FillButtonStateImageSetPlain(&(*buttons)[i], scale, folder, prefixes[i]);
  }
}

}  // namespace

// A built-in theme brings ready-made icons for this area, and the other looks build theirs from
// the element folder. Both ways fill slots 0 to 7, the eight that GetNoteTabElements copies.
bool BuildNoteTabElements(int scale, const ThemeElementInput& input, NoteTabElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Area area;
  if (!PrepareArea(scale, input, &area)) return false;
  const BuiltinTabElements& tab = area.builtin->tab;
  (*out)[0] = Background(area, tab.header_color);
  (*out)[1] = PickText(area, tab.tab_text_color);
  if (area.column == Column::kBuiltin) {
    (*out)[2] = tab.icon_team;
    (*out)[3] = tab.icon_lock;
    (*out)[4] = tab.icon_unlock;
    // A built-in theme has three separate pictures for slots 5 to 7; in the other looks a single
    // picture is repeated in all of them.
    for (int i = 0; i < 3; ++i) (*out)[5 + i] = tab.icon_type_select[i];
    return true;
  }
  (*out)[2] = BuildPngImageAttribute(scale, area.folder, u"btn_tab_item_team_default");
  (*out)[3] = BuildPngImageAttribute(scale, area.folder, u"btn_tab_item_locked_default");
  (*out)[4] = BuildPngImageAttribute(scale, area.folder, u"btn_tab_item_unlocked_default");
  // This picture lies one level deeper, in "note_tab/", while the three icons above are read
  // directly from the element folder.
  const std::u16string select =
      BuildPngImageAttribute(scale, area.folder + u"note_tab/", u"btn_tab_type_select_default");
  for (int i = 0; i < 3; ++i) (*out)[5 + i] = select;
  return true;
}

bool BuildNoteHeaderElements(int scale, const ThemeElementInput& input, NoteHeaderElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Area area;
  if (!PrepareArea(scale, input, &area)) return false;
  const AppConstants& c = *gAppConstants;
  // Outside built-in looks this refers to the empty set, whose entries are read but never chosen.
  const BuiltinColourElements& colours = area.builtin->colours;
  const std::u16string folder = area.folder + u"note_header/";
  auto& t = out->texts;
  t[0] = Background(area, colours[0]);
  // Slot numbers and colour numbers do not run in parallel to the end: slot 7 takes colour 5.
  // Check both sides before inserting or moving an entry.
  t[1] = PickText(area, colours[1]);
  t[2] = PickText(area, colours[2]);
  t[3] = Pick(area, c.style_white, c.color_container_title_text_hot, colours[3]);
  // Cleared explicitly so that a set being refilled does not keep an old text here.
  t[4].clear();
  t[5] = BuildPngImageAttribute(scale, folder, u"bk_header_search_default");
  t[6] = PickText(area, colours[6]);
  t[7] = PickText(area, colours[5]);
  t[8] = BuildPngImageAttribute(scale, folder, u"icon_search_mark");
  // Header buttons come from the element folder in every look. The count is spelled out because a
  // list that is too long then fails to compile, but one that is too short would leave null
  // prefixes at the end.
  FillButtons<15>(
      &out->buttons, scale, folder,
      {u"btn_search_text_clear_", u"btn_folder_", u"btn_note_type_", u"btn_team_", u"btn_lock_",
       u"btn_unlock_", u"btn_pro_mode_", u"btn_attach_note_", u"btn_search_", u"btn_new_",
       u"btn_fixed_", u"btn_unfixed_", u"btn_theme_", u"btn_min_", u"btn_menu_"});
  return true;
}

bool BuildNoteBodyElements(int scale, const ThemeElementInput& input, NoteBodyElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Area area;
  if (!PrepareArea(scale, input, &area)) return false;
  // A built-in theme supplies only the background and the time-axis line; the texts in slots 1 and
  // 2 are grey and slot 3 is black for all of these themes.
  const AppConstants& c = *gAppConstants;
  (*out)[0] = Background(area, area.builtin->colours[7]);
  (*out)[1] = PickText(area, c.style_gray);
  (*out)[2] = PickText(area, c.style_gray);
  (*out)[3] = Pick(area, c.style_white, c.style_black, c.style_black);
  (*out)[4] = Pick(area, c.color_style_white_timeaxis_note_line,
                   c.color_style_black_timeaxis_note_line, area.builtin->timeaxis_note_line_color);
  return true;
}

bool BuildNotePrivacyElements(int scale, const ThemeElementInput& input,
                              NotePrivacyElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Area area;
  if (!PrepareArea(scale, input, &area)) return false;
  const AppConstants& c = *gAppConstants;
  // The colours used here lie between 8 and 16 and are not in slot order: slot 2 takes colour 12,
  // while slots 4 and 5 take 10 and 11.
  const BuiltinColourElements& colours = area.builtin->colours;
  auto& p = *out;
  p[0] = Background(area, colours[8]);
  p[1] = PickText(area, colours[9]);
  p[2] = PickText(area, colours[12]);
  p[3] = Pick(area, c.style_white, c.color_container_title_text_hot, colours[13]);
  p[4] = PickText(area, colours[10]);
  p[5] = PickText(area, colours[11]);
  p[6] = BuildPngImageAttribute(scale, area.folder, u"icon_privacy_72_72");
  // The password field has no colour of its own on a transparent note.
  const bool transparent = ChooseNoteLook(input) == NoteLook::kTransparent;
  // Every other look fills the field, a custom note with its own background colour and a built-in
  // theme with colour 14.
  p[7] = transparent ? std::u16string() : Background(area, colours[14]);
  p[9] = PickText(area, colours[16]);
  p[10] = PickText(area, colours[15]);
  // The 16-pixel box sits in the room the check's text padding keeps: without
  // a destination the picture is stretched under the whole text.
  const ui::UiRect box{0, 2, 16, 18};
  p[11] = BuildImageAttribute(scale, area.folder, u"cb_unlock_all_default", u".png", {}, box);
  p[12] = BuildImageAttribute(scale, area.folder, u"cb_unlock_all_select", u".png", {}, box);
  p[13] = BuildPngImageAttribute(scale, area.folder, u"icon_lock_16_16");
  return true;
}

// Works without PrepareArea, so it checks neither the theme name nor the registered colour and
// always succeeds. In a full build, the areas before it have already rejected such input.
bool BuildNoteLoadingElements(const ThemeElementInput& input, NoteLoadingElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  const std::u16string& title = c.color_container_title_text_normal;
  if (ChooseNoteLook(input) == NoteLook::kBuiltin) {
    *out = {c.style_white, c.style_black, c.style_gray};
  } else if (IsLightTextLook(input)) {
    *out = {c.style_white, title, title};
  } else {
    *out = {title, c.style_white, c.style_white};
  }
  return true;
}

// The tip exchanges the note's colours so that it stands out: slot 0 receives the colour used for
// text elsewhere, and slot 1 the note's background.
bool BuildNoteTipElements(const ThemeElementInput& input, NoteTipElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  if (ChooseNoteLook(input) == NoteLook::kBuiltin) {
    *out = {c.color_tip_bk, c.style_white};
    return true;
  }
  const std::u16string background = NoteBackgroundColorName(input);
  // Repeats the check of PrepareArea, which this builder does not call because it needs neither
  // folder nor theme set.
  if (!ui::GlobalManager::FindTextColor(background)) return false;
  *out = {IsLightTextLook(input) ? c.style_white : c.color_container_title_text_normal, background};
  return true;
}

bool BuildNoteTailElements(int scale, const ThemeElementInput& input, NoteTailElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  Area area;
  if (!PrepareArea(scale, input, &area)) return false;
  const BuiltinColourElements& colours = area.builtin->colours;
  out->texts[0] = Background(area, colours[17]);
  out->texts[1] = PickText(area, colours[18]);
  // The seventeen prefixes follow the same rule as in the header: position decides the button, and
  // the folder is the same kind of subfolder, here "note_tail/".
  FillButtons<17>(
      &out->buttons, scale, area.folder + u"note_tail/",
      {u"btn_team_", u"btn_lock_", u"btn_unlock_", u"btn_insert_image_", u"btn_bold_",
       u"btn_strikeout_", u"btn_italic_", u"btn_underline_", u"btn_font_size_", u"btn_font_color_",
       u"btn_select_font_color_", u"btn_highlight_", u"btn_select_highlight_", u"btn_undo_",
       u"btn_redo_", u"btn_new_", u"btn_size_"});
  return true;
}

// The areas are built left to right and the first failure ends the chain, leaving the earlier
// parts of |out| already overwritten. Callers that must keep their old elements should build into
// a local set.
bool BuildNoteThemeElementSet(int scale, const ThemeElementInput& input, NoteThemeElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Has to come before the builders, since PrepareArea and the tip builder look the background
  // colour up and fail if it is absent.
  RegisterNoteBackgroundColor(input.transparent, input.transparence, input.custom_theme,
                              input.custom_bg_color);
  return BuildNoteTabElements(scale, input, &out->tab) &&
         BuildNoteHeaderElements(scale, input, &out->header) &&
         BuildNoteBodyElements(scale, input, &out->body) &&
         BuildNotePrivacyElements(scale, input, &out->privacy) &&
         BuildNoteLoadingElements(input, &out->loading) && BuildNoteTipElements(input, &out->tip) &&
         BuildNoteTailElements(scale, input, &out->tail);
}

// Builds all areas although only one is wanted, so a failure in any of them fails this call as
// well. The local set keeps |out| unchanged in that case.
bool GetNoteTabElements(int scale, const NoteThemeInput& input, NoteTabElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteThemeElementSet set;
  if (!BuildNoteThemeElementSet(scale, ToThemeElementInput(input), &set)) return false;
  std::copy(set.tab.begin(), set.tab.begin() + 8, out->begin());
  return true;
}

// Takes the long way through the complete set for the same reason as the tab: the background
// colour is registered there, and calling the body builder alone would depend on an earlier
// registration.
bool GetNoteBodyElements(int scale, const NoteThemeInput& input, NoteBodyElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  NoteThemeElementSet set;
  if (!BuildNoteThemeElementSet(scale, ToThemeElementInput(input), &set)) return false;
  *out = set.body;
  return true;
}

}  // namespace zettrapad
