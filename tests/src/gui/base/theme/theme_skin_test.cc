// The skin holds what the theme builders name: every colour name resolves in
// the colour table, every picture exists at all six scales, and text colours
// keep 4.5:1 against the backgrounds they are drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/gui/base/theme/builtin_theme_elements.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/theme/theme_colors.h"
#include "tests/src/gui/base/theme/theme_test_env.h"

namespace zettrapad::test {
namespace {

constexpr int kScales[] = {100, 115, 125, 150, 175, 200};

std::vector<ThemeElementInput> AllLooks() {
  std::vector<ThemeElementInput> looks = {{u"on", 10, u"off", 0, u"black", u"theme1"},
                                          {u"on", 100, u"on", 0xFF102030LL, u"white", u"theme1"},
                                          {u"off", 10, u"on", 0xFF336699LL, u"white", u"theme1"},
                                          {u"off", 10, u"on", 0xFFEEDDCCLL, u"black", u"theme1"}};
  for (int n = 1; n <= kBuiltinThemeCount; ++n) {
    looks.push_back({u"off", 10, u"off", 0, u"white", nbase::FormatWideString(u"theme%d", n)});
  }
  return looks;
}

bool IsImage(const std::u16string& text) { return text.starts_with(u"file='"); }

// What one look at one scale names: colour names and picture paths (relative
// to a window's skin folder).
struct Named {
  std::set<std::u16string> colours;
  std::set<std::u16string> images;
  void Add(const std::u16string& text) {
    if (text.empty()) return;
    if (IsImage(text)) {
      images.insert(text.substr(6, text.find(u'\'', 6) - 6));
    } else {
      colours.insert(text);
    }
  }
  template <typename Range>
  void AddAll(const Range& texts) {
    for (const auto& t : texts) Add(t);
  }
  void AddStates(const std::u16string& folder, const std::u16string& prefix, int scale) {
    for (const char16_t* state : {u"default", u"hover", u"click"}) {
      Add(BuildPngImageAttribute(scale, folder, prefix + state));
    }
  }
};

Named NamesOf(const ThemeElementInput& look, int scale) {
  Named named;
  NoteThemeElementSet note;
  EXPECT_TRUE(BuildNoteThemeElementSet(scale, look, &note));
  named.AddAll(note.tab);
  named.AddAll(note.header.texts);
  for (const auto& set : note.header.buttons) named.AddAll(set);
  named.AddAll(note.body);
  named.AddAll(note.privacy);
  named.AddAll(note.loading);
  named.AddAll(note.tip);
  named.AddAll(note.tail.texts);
  for (const auto& set : note.tail.buttons) named.AddAll(set);

  TodoItemRowElementSet todo;
  EXPECT_TRUE(BuildTodoItemRowElements(scale, look, &todo));
  named.AddAll(std::vector<std::u16string>(todo.begin(), todo.begin() + 29));
  named.AddStates(todo[29], todo[30], scale);
  RemindItemRowElementSet remind;
  EXPECT_TRUE(BuildRemindItemRowElements(scale, look, &remind));
  named.AddAll(std::vector<std::u16string>(remind.begin(), remind.begin() + 8));
  named.AddStates(remind[8], remind[9], scale);
  TimeAxisItemRowElementSet timeaxis;
  EXPECT_TRUE(BuildTimeAxisItemRowElements(scale, look, &timeaxis));
  named.AddAll(std::vector<std::u16string>(timeaxis.begin(), timeaxis.begin() + 8));
  for (int i = 9; i <= 12; ++i) named.Add(BuildPngImageAttribute(scale, timeaxis[8], timeaxis[i]));
  named.AddStates(timeaxis[8], timeaxis[13], scale);
  return named;
}

// The main window's colour schemes of the same notes, by their formats.
std::vector<std::u16string> MainWindowSchemeColours() {
  std::vector<std::u16string> names;
  for (int n = 1; n <= kBuiltinThemeCount; ++n) {
    for (const char16_t* role : {u"note_bkcolor", u"item_hover_color", u"item_selected_color",
                                 u"item_bottom_line_color", u"todo_spliter_item_hover_color",
                                 u"todo_spliter_item_text_color", u"timeaxis_note_line_color"}) {
      names.push_back(nbase::FormatWideString(u"theme_%d_%s", n, role));
    }
  }
  for (const char16_t* variant : {u"dark", u"light"}) {
    for (const char16_t* role :
         {u"note_name_text", u"normal_note_description_text", u"todo_note_description_text",
          u"note_empty_prompt_text", u"timeaxis_note_line", u"item_hover", u"item_selected",
          u"item_undone_text", u"item_done_text", u"item_content_prompt_text",
          u"item_description_text", u"item_bottom_line", u"spliter_text"}) {
      names.push_back(nbase::FormatWideString(u"theme_%s_%s_color", variant, role));
    }
  }
  return names;
}

class ThemeSkinTest : public ThemeKitTest {};

TEST_F(ThemeSkinTest, EveryColourNameResolves) {
  std::set<std::u16string> names;
  for (const ThemeElementInput& look : AllLooks()) {
    const Named named = NamesOf(look, 100);
    names.insert(named.colours.begin(), named.colours.end());
  }
  for (const auto& [key, theme] : GetAppThemeTable()) {
    names.insert({theme.header_color, theme.body_color, theme.tail_color, theme.tab_color});
  }
  for (const std::u16string& name : MainWindowSchemeColours()) names.insert(name);
  for (const std::u16string& name : names) {
    EXPECT_TRUE(ui::GlobalManager::FindTextColor(name)) << nbase::WideToUtf8(name);
  }
  EXPECT_GT(names.size(), 200u);
}

TEST_F(ThemeSkinTest, EveryPictureExistsAtEveryScale) {
  // Paths count from a window's own skin folder.
  const std::u16string window_folder = ui::GlobalManager::GetResourcePath() + u"note_form/";
  size_t checked = 0;
  for (int scale : kScales) {
    std::set<std::u16string> images;
    for (const ThemeElementInput& look : AllLooks()) {
      const Named named = NamesOf(look, scale);
      images.insert(named.images.begin(), named.images.end());
    }
    for (const std::u16string& image : images) {
      const std::u16string path = ui::GlobalManager::JoinPath(window_folder, image);
      EXPECT_TRUE(ui::GlobalManager::ResourceExists(path)) << nbase::WideToUtf8(path);
      ++checked;
    }
  }
  EXPECT_GT(checked, 1000u);
}

// Relative luminance of an opaque colour.
double Luminance(uint32_t argb) {
  auto channel = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((argb >> 16) & 0xFF) + 0.7152 * channel((argb >> 8) & 0xFF) +
         0.0722 * channel(argb & 0xFF);
}

// |top| (maybe translucent) painted over the opaque |bottom|.
uint32_t Over(uint32_t top, uint32_t bottom) {
  const uint32_t a = top >> 24;
  uint32_t out = 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    const uint32_t t = (top >> shift) & 0xFF, b = (bottom >> shift) & 0xFF;
    out |= ((t * a + b * (255 - a)) / 255) << shift;
  }
  return out;
}

double Contrast(const std::u16string& text, const std::u16string& background,
                uint32_t under = 0xFFFFFFFFu) {
  const uint32_t bk = Over(ui::GlobalManager::GetTextColor(background), under);
  const uint32_t fg = Over(ui::GlobalManager::GetTextColor(text), bk);
  const double a = Luminance(fg), b = Luminance(bk);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(ThemeSkinTest, TextKeepsItsContrast) {
  for (int n = 1; n <= kBuiltinThemeCount; ++n) {
    auto theme = [n](const char16_t* role) {
      return nbase::FormatWideString(u"theme_%d_%s_color", n, role);
    };
    const std::u16string body = theme(u"body"), header = theme(u"header"), tail = theme(u"tail"),
                         selected = theme(u"item_selected"), hover = theme(u"item_hover");
    const std::pair<std::u16string, std::u16string> pairs[] = {
        {theme(u"tab_text"), header},
        {u"container_title_text_normal_color", header},
        {u"container_tail_text_color", tail},
        {u"gray", body},
        {u"gray_500", body},
        {theme(u"todo_spliter_item_text"), body},
        {theme(u"todo_spliter_item_text"), hover},
        {u"light_theme_content_text_color", selected},
        {u"light_theme_info_text_color", selected},
        {u"light_theme_content_prompt_text_color", body},
        {u"theme_light_item_done_text_color", selected},
        {u"theme_light_item_description_text_color", selected},
        {u"theme_light_note_empty_prompt_text_color", body}};
    for (const auto& [text, background] : pairs) {
      EXPECT_GE(Contrast(text, background), 4.5)
          << nbase::WideToUtf8(text) << " on " << nbase::WideToUtf8(background);
    }
  }
  // Light text on a dark custom colour, with a row selected.
  for (const char16_t* text :
       {u"dark_theme_content_text_color", u"dark_theme_info_text_color",
        u"dark_theme_content_prompt_text_color", u"theme_dark_item_done_text_color",
        u"theme_dark_item_description_text_color"}) {
    EXPECT_GE(Contrast(text, u"dark_theme_info_item_selected_color", 0xFF202020u), 4.5)
        << nbase::WideToUtf8(text);
  }
  EXPECT_GE(Contrast(u"white", u"tip_bk_color"), 4.5);
}

}  // namespace
}  // namespace zettrapad::test
