/*
 * Turns a note's appearance settings into flat arrays of texts that dress to-do, remind and
 * time-axis rows, each slot addressed by a fixed index. The three row builders share one path:
 * PrepareRowLook chooses between transparent, custom and built-in looks, registers the custom or
 * transparency colour where there is one and fills a RowLook, from which the builder then writes
 * its slots. Built-in looks draw row colours and some icons from the theme's set, while the other
 * looks compose colour names and image attributes themselves. ChooseNoteDefaultTextColor stands
 * apart and decides from the custom settings and the theme name alone.
 */
#include "src/gui/base/theme/item_row_elements.h"

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/builtin_theme_elements.h"
#include "src/gui/base/theme/theme_colors.h"

namespace zettrapad {
namespace {

// What every row builder works from.
struct RowLook {
  // After a successful PrepareRowLook this is true exactly when builtin_set is non-null, so
  // builders must test it before following the pointer.
  bool builtin = false;
  bool light_text = false;        // the dark family
  std::u16string element_folder;  // "theme_element_light" or "theme_element_dark"
  const BuiltinThemeElementSet* builtin_set = nullptr;

  // A colour name of the family: "dark_theme_<role>" or "light_theme_<role>".
  std::u16string Family(std::u16string_view role) const {
    const AppConstants& c = *gAppConstants;
    return (light_text ? c.dark_theme_prefix : c.light_theme_prefix) + std::u16string(role);
  }
  const std::u16string& TextStyle() const {
    return light_text ? gAppConstants->style_white : gAppConstants->style_black;
  }
  // "../public/<element folder>/<kind>/".
  std::u16string KindFolder(std::u16string_view kind) const {
    return nbase::FormatWideString(u"../public/%s/%s/", element_folder, kind);
  }
};

// The lookup of a built-in set is the one step that can fail, and it runs before a builder writes
// its first slot; keep it that way, or a failed call would leave a half-changed target.
bool PrepareRowLook(int scale, const ThemeElementInput& input, RowLook* look) {
  switch (ChooseNoteLook(input)) {
    case NoteLook::kTransparent:
      RegisterTransparencyColor(input.transparence);
      break;
    case NoteLook::kCustom:
      RegisterCustomThemeColor(input.custom_bg_color);
      break;
    case NoteLook::kBuiltin:
      // The set depends on the scale as well as the theme, so its icons already fit and the
      // builders copy them without passing the scale again.
      look->builtin_set = FindBuiltinThemeElementSet(input.theme, scale);
      if (!look->builtin_set) return false;
      look->builtin = true;
      break;
  }
  // A built-in look is never a light-text look, so its texts use the light_theme family and its
  // folder is "theme_element_dark". The folder is named after its elements and the family after
  // the theme, hence the opposite words.
  look->light_text = IsLightTextLook(input);
  look->element_folder =
      ChooseThemeElementFolder(input.transparent, input.custom_theme, input.custom_style);
  return true;
}

}  // namespace

bool BuildTodoItemRowElements(int scale, const ThemeElementInput& input,
                              TodoItemRowElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RowLook look;
  if (!PrepareRowLook(scale, input, &look)) return false;
  const AppConstants& c = *gAppConstants;
  auto& r = *out;
  r[0] = look.TextStyle();
  r[1] = look.Family(c.color_content_text_deep);
  r[2] = look.Family(c.color_content_prompt_text_deep);
  r[3] = look.Family(c.color_info_text);
  r[4] = look.Family(c.color_content_text);
  r[5] = look.Family(c.color_content_prompt_text);
  r[6] = look.Family(c.color_info_text);
  const std::u16string folder = look.KindFolder(u"todo_item");
  // Captures the scale and folder by reference, so it may only be used while this call is running.
  auto element = [&](std::u16string_view name) {
    return BuildPngImageAttribute(scale, folder, std::u16string(name));
  };
  // Only the row colours, the separator text and the five icons in slots 12 to 16 differ by
  // source. Both branches must fill the same slots, because a slot missed in one would keep
  // whatever the caller's array held before.
  if (look.builtin) {
    const BuiltinTodoItemElements& todo = look.builtin_set->todo;
    r[7] = todo.spliter_text_color;
    r[8] = look.builtin_set->todo_row.hover;
    // Three slots share one colour, so the row looks the same in each of its selected states.
    r[9] = r[10] = r[11] = look.builtin_set->todo_row.selected;
    r[12] = todo.icon_done;
    r[13] = todo.icon_expand;
    r[14] = todo.icon_collapse;
    r[15] = todo.icon_calendar;
    r[16] = todo.icon_download;
    r[22] = look.builtin_set->todo_row.bottom_line;
  } else {
    r[7] = look.Family(c.color_spliter_text);
    r[8] = look.Family(c.color_info_item_hover);
    r[9] = r[10] = r[11] = look.Family(c.color_info_item_selected);
    r[12] = element(u"icon_done_16_16");
    r[13] = element(u"icon_expand_20_20");
    r[14] = element(u"icon_collapse_20_20");
    r[15] = element(u"icon_calendar_16_16");
    r[16] = element(u"icon_download_20_20");
    r[22] = look.Family(c.color_info_item_bottom_line);
  }
  // From here on the pictures come from the element folder in every look, built-in themes
  // included.
  r[20] = element(u"icon_repeat");
  r[21] = element(u"icon_remind");
  r[23] = element(u"icon_note_type_common");
  r[24] = element(u"icon_note_type_privacy");
  r[25] = element(u"icon_note_type_team");
  r[26] = element(u"icon_remind_users");
  r[27] = element(u"icon_creater");
  r[28] = element(u"icon_completer");
  // The folder and the menu prefix are handed over as separate raw texts, not as a finished image
  // attribute like the icons above.
  r[29] = folder;
  r[30] = u"btn_menu_";
  return true;
}

bool GetTodoItemRowElements(int scale, const NoteThemeInput& input, TodoItemRowElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return BuildTodoItemRowElements(scale, ToThemeElementInput(input), out);
}

bool BuildRemindItemRowElements(int scale, const ThemeElementInput& input,
                                RemindItemRowElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RowLook look;
  if (!PrepareRowLook(scale, input, &look)) return false;
  const AppConstants& c = *gAppConstants;
  const std::u16string folder = look.KindFolder(u"remind_item");
  auto& r = *out;
  r[0] = look.TextStyle();
  r[1] = BuildPngImageAttribute(scale, folder, u"icon_remind");
  // The condition guards the pointer too: builtin_set is null in transparent and custom looks, and
  // only the chosen side is evaluated.
  r[2] = look.builtin ? look.builtin_set->remind_row.hover : look.Family(c.color_info_item_hover);
  r[3] = look.builtin ? look.builtin_set->remind_row.selected
                      : look.Family(c.color_info_item_selected);
  r[4] = look.Family(c.color_content_text_deep);
  r[5] = look.Family(c.color_content_text);
  r[6] = look.Family(c.color_info_text);
  r[7] = look.builtin ? look.builtin_set->remind_row.bottom_line
                      : look.Family(c.color_info_item_bottom_line);
  r[8] = folder;
  r[9] = u"btn_menu_";
  return true;
}

bool BuildTimeAxisItemRowElements(int scale, const ThemeElementInput& input,
                                  TimeAxisItemRowElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  RowLook look;
  if (!PrepareRowLook(scale, input, &look)) return false;
  const AppConstants& c = *gAppConstants;
  const std::u16string folder = look.KindFolder(u"timeaxis_item");
  auto& r = *out;
  r[0] = look.TextStyle();
  if (look.builtin) {
    r[1] = look.builtin_set->timeaxis.icon_completed;
    r[2] = look.builtin_set->timeaxis.icon_uncompleted;
    // Time-axis rows borrow the to-do row colours of the built-in set, so changing those colours
    // alters both kinds of row.
    r[3] = look.builtin_set->todo_row.hover;
    r[4] = look.builtin_set->todo_row.selected;
  } else {
    r[1] = BuildPngImageAttribute(scale, folder, u"icon_completed");
    r[2] = BuildPngImageAttribute(scale, folder, u"icon_uncompleted");
    r[3] = look.Family(c.color_info_item_hover);
    r[4] = look.Family(c.color_info_item_selected);
  }
  r[5] = look.Family(c.color_content_text_deep);
  r[6] = look.Family(c.color_content_text);
  r[7] = look.Family(c.color_info_text);
  r[8] = folder;
  // The four priority icons are bare names without scale or extension, to be combined with the
  // folder in slot 8, unlike the completed icons, which are full attributes.
  r[9] = u"icon_priority_ui";
  r[10] = u"icon_priority_nui";
  r[11] = u"icon_priority_uni";
  r[12] = u"icon_priority_nuni";
  r[13] = u"btn_menu_";
  return true;
}

bool ChooseNoteDefaultTextColor(int scale, std::u16string_view custom_theme,
                                int64_t custom_bg_color, std::u16string_view custom_style,
                                const std::u16string& theme, std::u16string* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  // The custom setting is tested first, so with it on the theme name is not examined and even an
  // unknown name succeeds.
  if (IsSettingOn(custom_theme)) {
    RegisterCustomThemeColor(custom_bg_color);
    *out = custom_style == c.style_white ? c.theme_text_color_dark : c.theme_text_color_light;
    return true;
  }
  (void)scale;
  // Zero is the parser's answer for a name that is no built-in theme; |out| has not been written
  // at this point.
  if (ParseBuiltinThemeNumber(theme) == 0) return false;
  *out = c.theme_text_color_light;
  return true;
}

}  // namespace zettrapad
