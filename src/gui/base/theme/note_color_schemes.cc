/*
 * Translates a note's theme fields into colour names and image folders for the main window's
 * panels and item rows. PickCase classifies the theme once per builder, and small helpers then
 * turn that case plus a name suffix into the final text. Row builders gather the shared colours in
 * a RowColors and copy them into their own scheme, while panel builders start from
 * FillPanelColors. The names of the built-in themes sit in a table made on first use and only read
 * afterwards. Nothing here reports failure except the table lookup; an unknown theme yields the
 * fallback texts.
 */
#include "src/gui/base/theme/note_color_schemes.h"

#include <map>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_colors.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

// The helpers below take this value instead of the theme, so all names in one scheme come from the
// same decision.
enum class SchemeCase { kCustomDark, kCustomLight, kBuiltin, kNoEntry };

const std::map<std::u16string, BuiltinThemeColors>& BuiltinTable() {
  // The language guarantees that a function static is initialised once even when threads race to
  // it. The map is never deleted, so references into it stay valid until the process ends.
  static const auto* table = [] {
    auto* built = new std::map<std::u16string, BuiltinThemeColors>;
    for (int n = 1; n <= 16; ++n) {
      // For n = 3 the prefix is "theme_3_", giving for example "theme_3_note_bkcolor", while the
      // key is "theme3" without an underscore. The two spellings are not interchangeable.
      const std::u16string prefix = u"theme_" + nbase::Utf8ToWide(std::to_string(n)) + u"_";
      BuiltinThemeColors colors;
      colors.note_background = prefix + u"note_bkcolor";
      colors.item_hover = prefix + u"item_hover_color";
      colors.item_selected = prefix + u"item_selected_color";
      // The four text colours carry no number: all sixteen themes share the light names, and only
      // backgrounds, lines and separator colours vary.
      colors.item_undone_text = u"theme_light_item_undone_text_color";
      colors.item_done_text = u"theme_light_item_done_text_color";
      colors.item_content_prompt_text = u"theme_light_item_content_prompt_text_color";
      colors.item_description_text = u"theme_light_item_description_text_color";
      colors.item_bottom_line = prefix + u"item_bottom_line_color";
      colors.todo_spliter_hover = prefix + u"todo_spliter_item_hover_color";
      colors.todo_spliter_text = prefix + u"todo_spliter_item_text_color";
      colors.timeaxis_note_line = prefix + u"timeaxis_note_line_color";
      (*built)[u"theme" + nbase::Utf8ToWide(std::to_string(n))] = colors;
    }
    return built;
  }();
  return *table;
}

// The case, and the built-in entry when the case is kBuiltin.
SchemeCase PickCase(const NoteThemeInfo& theme, BuiltinThemeColors* entry) {
  // A custom theme wins over the theme name, and |entry| then stays as the caller made it. Callers
  // pass a fresh BuiltinThemeColors, so its fields are empty strings that RowName does not return
  // in these cases.
  if (theme.custom_theme == gAppConstants->setting_on) {
    return theme.custom_style == gAppConstants->custom_style_white ? SchemeCase::kCustomDark
                                                                   : SchemeCase::kCustomLight;
  }
  return GetBuiltinThemeColors(theme.theme, entry) ? SchemeCase::kBuiltin : SchemeCase::kNoEntry;
}

// The dark name, the light name (also for built-in themes), "white" without
// an entry.
std::u16string PanelName(SchemeCase c, const char16_t* what) {
  if (c == SchemeCase::kNoEntry) return u"white";
  // For "note_name_text_color" a custom dark theme gives "theme_dark_note_name_text_color"; custom
  // light and built-in themes both give "theme_light_note_name_text_color".
  return std::u16string(c == SchemeCase::kCustomDark ? u"theme_dark_" : u"theme_light_") + what;
}

// Dark, light, the entry's field, "white".
std::u16string RowName(SchemeCase c, const char16_t* what, const std::u16string& entry_field) {
  // The hover colour of "theme5" is therefore "theme_5_item_hover_color", that of a custom dark
  // theme "theme_dark_item_hover_color", and that of an unknown theme "white".
  if (c == SchemeCase::kBuiltin) return entry_field;
  return PanelName(c, what);
}

// An unknown theme gets a black caret, which stays visible on its "white" background.
std::u16string Caret(SchemeCase c) { return c == SchemeCase::kCustomDark ? u"white" : u"black"; }

// "theme_dark/" in case 1, "theme_light/" otherwise; |per_theme| folders
// follow the built-in theme's own name in case 3.
std::u16string RowFolder(SchemeCase c, const NoteThemeInfo& theme, const char16_t* kind,
                         const char16_t* sub, bool per_theme) {
  std::u16string variant;
  if (c == SchemeCase::kCustomDark) {
    variant = u"theme_dark";
  } else if (c != SchemeCase::kBuiltin || !per_theme) {
    // An unknown theme name also lands here, so such a name never becomes part of a path.
    variant = u"theme_light";
  } else {
    variant = theme.theme;
  }
  return GetThemeFreeFolder() + u"main/" + kind + u"/" + sub + u"/" + variant + u"/";
}

// Holds more than any single scheme needs; each builder takes the prompt and line colours only if
// its scheme has them.
struct RowColors {
  std::u16string background, hover, selected, undone, done, prompt, description, line;
};

// Not a pure computation: asking for the background also registers a custom colour with the kit.
RowColors BuildRowColors(const NoteThemeInfo& theme, SchemeCase c, const BuiltinThemeColors& e) {
  RowColors row;
  row.background = NoteThemeBackgroundColor(theme);
  row.hover = RowName(c, u"item_hover_color", e.item_hover);
  row.selected = RowName(c, u"item_selected_color", e.item_selected);
  row.undone = RowName(c, u"item_undone_text_color", e.item_undone_text);
  row.done = RowName(c, u"item_done_text_color", e.item_done_text);
  row.prompt = RowName(c, u"item_content_prompt_text_color", e.item_content_prompt_text);
  row.description = RowName(c, u"item_description_text_color", e.item_description_text);
  row.line = RowName(c, u"item_bottom_line_color", e.item_bottom_line);
  return row;
}

// The colours the three item-row schemes share, and their caret.
template <class Scheme>
void FillRowColors(const RowColors& row, SchemeCase c, Scheme* out) {
  // The prompt and line colours are left out because not every scheme has those members, and
  // naming them here would stop the template from compiling for the others. The callers assign
  // them.
  out->background = row.background;
  out->hover = row.hover;
  out->selected = row.selected;
  out->undone_text = row.undone;
  out->done_text = row.done;
  out->description_text = row.description;
  out->caret = Caret(c);
}

// The colours every panel scheme has; answers the case.
template <class Panel>
SchemeCase FillPanelColors(const NoteThemeInfo& theme, Panel* out, BuiltinThemeColors* entry) {
  // |entry| is handed back through the caller so that it can read further fields of a built-in
  // theme without a second lookup.
  const SchemeCase c = PickCase(theme, entry);
  out->background = NoteThemeBackgroundColor(theme);
  out->name_text = PanelName(c, u"note_name_text_color");
  out->empty_prompt_text = PanelName(c, u"note_empty_prompt_text_color");
  return c;
}

}  // namespace

bool GetBuiltinThemeColors(const std::u16string& theme, BuiltinThemeColors* out) {
  const auto& table = BuiltinTable();
  auto it = table.find(theme);
  if (it == table.end()) return false;
  *out = it->second;
  return true;
}

// The custom colour is registered before its name is returned, so the name can be resolved as soon
// as the caller uses it. The order of tests matches PickCase and has to stay so, or a scheme could
// mix one theme's background with another's texts.
std::u16string NoteThemeBackgroundColor(const NoteThemeInfo& theme) {
  if (theme.custom_theme == gAppConstants->setting_on) {
    RegisterCustomThemeColor(theme.custom_bg_color);
    return CustomThemeColorName(theme.custom_bg_color);
  }
  BuiltinThemeColors colors;
  if (GetBuiltinThemeColors(theme.theme, &colors)) return colors.note_background;
  return u"white";
}

void BuildNormalNotePanelTheme(const NoteThemeInfo& theme, NormalNotePanelTheme* out) {
  BuiltinThemeColors entry;
  const SchemeCase c = FillPanelColors(theme, out, &entry);
  // An unknown theme needs its own test here because PanelName would answer "white", whereas a
  // description is meant to be empty then.
  out->description_text =
      c == SchemeCase::kNoEntry ? u"" : PanelName(c, u"normal_note_description_text_color");
  out->caret = Caret(c);
}

void BuildTodoNotePanelTheme(const NoteThemeInfo& theme, TodoNotePanelTheme* out) {
  BuiltinThemeColors entry;
  const SchemeCase c = FillPanelColors(theme, out, &entry);
  out->description_text =
      c == SchemeCase::kNoEntry ? u"" : PanelName(c, u"todo_note_description_text_color");
}

void BuildRemindNotePanelTheme(const NoteThemeInfo& theme, RemindNotePanelTheme* out) {
  BuiltinThemeColors entry;
  // The returned case is dropped, since this scheme has no fields beyond the shared ones.
  FillPanelColors(theme, out, &entry);
}

void BuildTimeAxisNotePanelTheme(const NoteThemeInfo& theme, TimeAxisNotePanelTheme* out) {
  BuiltinThemeColors entry;
  const SchemeCase c = FillPanelColors(theme, out, &entry);
  // Goes through RowName rather than PanelName because the line colour differs per built-in theme:
  // "theme4" gives "theme_4_timeaxis_note_line_color".
  out->timeaxis_line = RowName(c, u"timeaxis_note_line_color", entry.timeaxis_note_line);
}

void BuildTodoItemRowTheme(const NoteThemeInfo& theme, TodoItemRowTheme* out) {
  BuiltinThemeColors entry;
  const SchemeCase c = PickCase(theme, &entry);
  const RowColors row = BuildRowColors(theme, c, entry);
  // Starting from a fresh object restores the default icon names and prefixes as well, so nothing
  // from an earlier scheme survives in |out| after the final assignment.
  TodoItemRowTheme built;
  FillRowColors(row, c, &built);
  built.content_prompt = row.prompt;
  built.line_color = row.line;
  // Row icons exist in a dark and a light variant only, while the separator's pictures below have
  // a folder per built-in theme.
  built.icon_folder = RowFolder(c, theme, u"todo_note", u"todo_item", false);
  built.spliter.text_color =
      c == SchemeCase::kNoEntry ? u"" : RowName(c, u"spliter_text_color", entry.todo_spliter_text);
  built.spliter.image_folder = RowFolder(c, theme, u"todo_note", u"todo_spliter_item", true);
  built.menu_folder = built.icon_folder;
  *out = built;
}

void BuildRemindItemRowTheme(const NoteThemeInfo& theme, RemindItemRowTheme* out) {
  BuiltinThemeColors entry;
  const SchemeCase c = PickCase(theme, &entry);
  const RowColors row = BuildRowColors(theme, c, entry);
  RemindItemRowTheme built;
  FillRowColors(row, c, &built);
  built.line_color = row.line;
  // With |per_theme| false, every built-in theme shares the "theme_light/" folder, and the edit
  // button pictures are taken from the same place.
  built.icon_folder = RowFolder(c, theme, u"remind_note", u"remind_item", false);
  built.edit_folder = built.icon_folder;
  *out = built;
}

void BuildTimeAxisItemRowTheme(const NoteThemeInfo& theme, TimeAxisItemRowTheme* out) {
  BuiltinThemeColors entry;
  const SchemeCase c = PickCase(theme, &entry);
  const RowColors row = BuildRowColors(theme, c, entry);
  TimeAxisItemRowTheme built;
  FillRowColors(row, c, &built);
  // Both folders have the same parent and differ only for built-in themes: "theme3" reads
  // completion icons from "theme3/" but priority icons from "theme_light/". For a custom dark
  // theme both end in "theme_dark/".
  built.completion_folder = RowFolder(c, theme, u"timeaxis_note", u"timeaxis_item", true);
  built.priority_folder = RowFolder(c, theme, u"timeaxis_note", u"timeaxis_item", false);
  *out = built;
}

}  // namespace zettrapad
