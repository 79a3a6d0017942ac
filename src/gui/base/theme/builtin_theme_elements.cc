/*
 * Derives the looks of a built-in theme from its number alone, by formatting colour names and
 * image attributes for that number. A theme name is first parsed to a number, then
 * BuildBuiltinThemeElementSet calls the builder of each area and gathers the results in one set.
 * FindBuiltinThemeElementSet keeps finished sets per thread, so repeated requests for the same
 * number and scale cost only a map lookup.
 */
#include "src/gui/base/theme/builtin_theme_elements.h"

#include <map>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {

std::u16string BuiltinThemeFolder(std::u16string_view area, int number) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nbase::FormatWideString(u"../public/theme_default/%s/theme%d/", area, number);
}

// No colour is looked up here: number 3 and role tail give theme_3_tail_color, a name the skin
// must define.
std::u16string BuiltinThemeColorName(int number, std::u16string_view role) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nbase::FormatWideString(u"theme_%d_%s_color", number, role);
}

int ParseBuiltinThemeNumber(const std::u16string& theme) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The second argument is a set of separator characters, not a word, and only the first part is
  // read: theme12 leaves 12, while theme3m4 leaves 3 and 4 and counts as 3. A name such as blue
  // leaves letters, which fail to parse and give 0.
  const std::vector<std::u16string> parts = nbase::SplitNonEmpty(theme, u"theme");
  int number = 0;
  if (parts.empty() || !nbase::StringToInt(parts.front(), &number)) return 0;
  // One unsigned comparison covers both ends: 1 to 16 become 0 to 15 and pass, 17 becomes 16 and
  // fails, and 0 wraps round to the largest unsigned value and fails too.
  if (static_cast<unsigned>(number - 1) > kBuiltinThemeCount - 1) return 0;
  return number;
}

bool ParseBuiltinTheme(const std::u16string& theme, int scale, BuiltinThemeElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int number = ParseBuiltinThemeNumber(theme);
  return number != 0 && BuildBuiltinThemeElementSet(number, scale, out);
}

const BuiltinThemeElementSet* FindBuiltinThemeElementSet(const std::u16string& theme, int scale) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int number = ParseBuiltinThemeNumber(theme);
  if (number == 0) return nullptr;
  // At most sixteen themes at six scales; entries never move.
  thread_local std::map<std::pair<int, int>, BuiltinThemeElementSet> sets;
  // try_emplace makes an empty set only for a new key, and added tells whether it still has to be
  // built. Nothing is ever erased, so pointers handed out earlier stay valid while the thread
  // lives. The scale is part of the key because the image attributes depend on it.
  auto [it, added] = sets.try_emplace({number, scale});
  if (added) BuildBuiltinThemeElementSet(number, scale, &it->second);
  return &it->second;
}

bool BuildBuiltinTabElements(int number, int scale, BuiltinTabElements* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string folder = BuiltinThemeFolder(u"note_tab", number);
  out->header_color = BuiltinThemeColorName(number, u"header");
  out->tab_text_color = BuiltinThemeColorName(number, u"tab_text");
  out->icon_lock = BuildPngImageAttribute(scale, folder, u"icon_lock");
  out->icon_unlock = BuildPngImageAttribute(scale, folder, u"icon_unlock");
  out->icon_team = BuildPngImageAttribute(scale, folder, u"icon_team");
  const std::u16string select = BuildPngImageAttribute(scale, folder, u"icon_type_select");
  // The three slots share one image, so its attribute text is built once and copied.
  out->icon_type_select.fill(select);
  return true;
}

// The list is positional: the place of an entry is its slot number, for instance body in 7 and 8
// and tail in 17. Dropping an entry would still compile, but would shift all later slots and leave
// the last one empty. The scale plays no part, as colour names do not depend on it.
bool BuildBuiltinColourElements(int number, int /*scale*/, BuiltinColourElements* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  const std::u16string body = BuiltinThemeColorName(number, u"body");
  *out = {BuiltinThemeColorName(number, u"header"),
          c.color_container_title_text_normal,
          c.color_container_title_text_normal,
          c.color_container_title_text_hot,
          u"",
          c.style_gray,
          c.style_gray,
          body,
          body,
          c.style_gray_500,
          c.style_gray_500,
          c.style_gray_500,
          c.style_gray_500,
          c.style_black,
          c.style_white,
          c.style_black,
          c.style_gray,
          BuiltinThemeColorName(number, u"tail"),
          c.color_container_tail_text};
  return true;
}

bool BuildBuiltinTodoItemElements(int number, int scale, BuiltinTodoItemElements* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string folder = BuiltinThemeFolder(u"todo_item", number);
  // Both slots get the same selected colour.
  out->selected_color.fill(BuiltinThemeColorName(number, u"item_selected"));
  out->icon_expand = BuildPngImageAttribute(scale, folder, u"icon_expand_default");
  out->icon_collapse = BuildPngImageAttribute(scale, folder, u"icon_collapse_default");
  out->icon_calendar = BuildPngImageAttribute(scale, folder, u"icon_calendar_default");
  out->icon_done = BuildPngImageAttribute(scale, folder, u"icon_done_default");
  out->icon_download = BuildPngImageAttribute(scale, folder, u"icon_download_default");
  out->spliter_text_color = BuiltinThemeColorName(number, u"todo_spliter_item_text");
  return true;
}

bool BuildBuiltinTimeAxisItemElements(int number, int scale, BuiltinTimeAxisItemElements* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string folder = BuiltinThemeFolder(u"timeaxis_item", number);
  out->icon_uncompleted = BuildPngImageAttribute(scale, folder, u"icon_uncompleted");
  out->icon_completed = BuildPngImageAttribute(scale, folder, u"icon_completed");
  return true;
}

namespace {

// Used for to-do and remind rows alike, so the two kinds of list share their hover, selected and
// bottom-line colours.
BuiltinRowColours RowColours(int number) {
  return {BuiltinThemeColorName(number, u"item_hover"),
          BuiltinThemeColorName(number, u"item_selected"),
          BuiltinThemeColorName(number, u"item_bottom_line")};
}

}  // namespace

// The number is not checked here, and names are formatted for whatever is passed, so it should
// come from ParseBuiltinThemeNumber. The set is put together in a local and moved out at the end,
// which replaces every field of the target at once.
bool BuildBuiltinThemeElementSet(int number, int scale, BuiltinThemeElementSet* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  BuiltinThemeElementSet set;
  BuildBuiltinTabElements(number, scale, &set.tab);
  BuildBuiltinColourElements(number, scale, &set.colours);
  set.todo_row = RowColours(number);
  BuildBuiltinTodoItemElements(number, scale, &set.todo);
  set.remind_row = RowColours(number);
  set.timeaxis_note_line_color = BuiltinThemeColorName(number, u"timeaxis_note_line");
  BuildBuiltinTimeAxisItemElements(number, scale, &set.timeaxis);
  *out = std::move(set);
  return true;
}

}  // namespace zettrapad
