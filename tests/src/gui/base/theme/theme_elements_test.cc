// The element sets of note areas and item rows for each look, compared with
// golden tables beside this file (ZP_UPDATE_GOLDEN=1 rewrites them), and the
// rules that choose a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "kit/base/file_util.h"
#include "kit/base/string_util.h"
#include "src/gui/base/theme/builtin_theme_elements.h"
#include "src/gui/base/theme/item_row_elements.h"
#include "src/gui/base/theme/note_theme_elements.h"
#include "src/gui/base/theme/theme_colors.h"
#include "tests/src/gui/base/theme/theme_test_env.h"

namespace zettrapad::test {
namespace {

ThemeElementInput Transparent(std::u16string style = u"black") {
  return {u"on", 10, u"on", 0xFF336699LL, std::move(style), u"theme3"};
}
ThemeElementInput Custom(std::u16string style) {
  return {u"off", 10, u"on", 0xFF336699LL, std::move(style), u"theme3"};
}
ThemeElementInput Builtin(std::u16string theme) {
  return {u"off", 10, u"off", 0xFF336699LL, u"white", std::move(theme)};
}

template <typename Array>
void Dump(std::ostringstream& out, const char* area, const Array& texts) {
  for (size_t i = 0; i < texts.size(); ++i) {
    out << area << " " << i << " " << nbase::WideToUtf8(texts[i]) << "\n";
  }
}

template <size_t N>
void DumpButtons(std::ostringstream& out, const char* area,
                 const std::array<ButtonStateImageSet, N>& buttons) {
  for (size_t i = 0; i < N; ++i) {
    const std::string name = std::string(area) + "." + std::to_string(i);
    Dump(out, name.c_str(), buttons[i]);
  }
}

// Every set of one look at scale 150, one line per slot.
std::string DumpLook(const ThemeElementInput& input) {
  std::ostringstream out;
  NoteThemeElementSet note;
  EXPECT_TRUE(BuildNoteThemeElementSet(150, input, &note));
  Dump(out, "tab", note.tab);
  Dump(out, "header", note.header.texts);
  DumpButtons(out, "header_button", note.header.buttons);
  Dump(out, "body", note.body);
  Dump(out, "privacy", note.privacy);
  Dump(out, "loading", note.loading);
  Dump(out, "tip", note.tip);
  Dump(out, "tail", note.tail.texts);
  DumpButtons(out, "tail_button", note.tail.buttons);
  TodoItemRowElementSet todo;
  EXPECT_TRUE(BuildTodoItemRowElements(150, input, &todo));
  Dump(out, "todo_row", todo);
  RemindItemRowElementSet remind;
  EXPECT_TRUE(BuildRemindItemRowElements(150, input, &remind));
  Dump(out, "remind_row", remind);
  TimeAxisItemRowElementSet timeaxis;
  EXPECT_TRUE(BuildTimeAxisItemRowElements(150, input, &timeaxis));
  Dump(out, "timeaxis_row", timeaxis);
  return out.str();
}

class ThemeElementTest : public ThemeKitTest {};

TEST_F(ThemeElementTest, EachLookMatchesItsGoldenTable) {
  const std::pair<const char*, ThemeElementInput> looks[] = {{"transparent", Transparent()},
                                                             {"custom_white", Custom(u"white")},
                                                             {"custom_black", Custom(u"black")},
                                                             {"theme1", Builtin(u"theme1")},
                                                             {"theme16", Builtin(u"theme16")}};
  const bool update = getenv("ZP_UPDATE_GOLDEN") != nullptr;
  for (const auto& [name, input] : looks) {
    const std::string path = std::string(ZP_THEME_GOLDEN_DIR) + "/" + name + ".txt";
    const std::string actual = DumpLook(input);
    if (update) {
      ASSERT_TRUE(nbase::WriteFileAtomically(path, actual));
    }
    std::string expected;
    ASSERT_TRUE(nbase::ReadFileToString(path, &expected)) << path;
    EXPECT_EQ(actual, expected) << name;
  }
}

TEST_F(ThemeElementTest, TransparencyWinsOverTheCustomColourWhateverItsStyle) {
  for (const char16_t* style : {u"black", u"white"}) {
    EXPECT_EQ(DumpLook(Transparent(style)), DumpLook(Transparent(u"black")));
  }
  EXPECT_EQ(ChooseThemeElementFolder(u"on", u"on", u"black"), u"theme_element_light");
  EXPECT_EQ(ChooseThemeElementFolder(u"off", u"on", u"white"), u"theme_element_light");
  EXPECT_EQ(ChooseThemeElementFolder(u"off", u"on", u"White"), u"theme_element_dark");
  EXPECT_EQ(ChooseThemeElementFolder(u"off", u"off", u"white"), u"theme_element_dark");
  // Any style other than exactly "white" is dark text.
  EXPECT_EQ(DumpLook(Custom(u"gray")), DumpLook(Custom(u"black")));
}

TEST_F(ThemeElementTest, BuiltinThemeNames) {
  struct Case {
    const char16_t* name;
    int number;
  };
  const Case cases[] = {{u"theme1", 1},   {u"theme16", 16}, {u"theme05", 5}, {u"3", 3},
                        {u"theme17", 0},  {u"theme0", 0},   {u"theme", 0},   {u"", 0},
                        {u"mytheme3", 0}, {u"theme5x", 0},  {u"theme-1", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseBuiltinThemeNumber(c.name), c.number) << nbase::WideToUtf8(c.name);
    BuiltinThemeElementSet set;
    set.timeaxis_note_line_color = u"untouched";
    EXPECT_EQ(ParseBuiltinTheme(c.name, 100, &set), c.number != 0);
    if (c.number == 0) {
      EXPECT_EQ(set.timeaxis_note_line_color, u"untouched");
    } else {
      EXPECT_EQ(
          set.timeaxis_note_line_color,
          u"theme_" + nbase::Utf8ToWide(std::to_string(c.number)) + u"_timeaxis_note_line_color");
    }
  }
  BuiltinThemeElementSet set;
  ASSERT_TRUE(ParseBuiltinTheme(u"theme3", 150, &set));
  EXPECT_EQ(set.tab.icon_lock, u"file='../public/theme_default/note_tab/theme3/icon_lock@150.png'");
  // The kept sets: one per number and scale, the same as a fresh build.
  const BuiltinThemeElementSet* kept = FindBuiltinThemeElementSet(u"theme3", 150);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept, FindBuiltinThemeElementSet(u"theme03", 150));
  EXPECT_EQ(kept->tab.icon_lock, set.tab.icon_lock);
  EXPECT_EQ(FindBuiltinThemeElementSet(u"theme3", 100)->tab.icon_lock,
            u"file='../public/theme_default/note_tab/theme3/icon_lock.png'");
  EXPECT_EQ(FindBuiltinThemeElementSet(u"theme17", 150), nullptr);
}

TEST_F(ThemeElementTest, AFailingBuilderLeavesItsTargetAsItWas) {
  for (const char16_t* name : {u"theme17", u"theme", u"mytheme3"}) {
    const ThemeElementInput input = Builtin(name);
    NoteThemeElementSet note;
    note.tab.fill(u"old");
    EXPECT_FALSE(BuildNoteThemeElementSet(100, input, &note));
    EXPECT_EQ(note.tab[0], u"old");
    TodoItemRowElementSet todo;
    todo.fill(u"old");
    EXPECT_FALSE(BuildTodoItemRowElements(100, input, &todo));
    EXPECT_EQ(todo[0], u"old");
    RemindItemRowElementSet remind;
    EXPECT_FALSE(BuildRemindItemRowElements(100, input, &remind));
    TimeAxisItemRowElementSet timeaxis;
    EXPECT_FALSE(BuildTimeAxisItemRowElements(100, input, &timeaxis));
    std::u16string colour = u"old";
    EXPECT_FALSE(ChooseNoteDefaultTextColor(100, u"off", 0, u"white", name, &colour));
    EXPECT_EQ(colour, u"old");
  }
  // An area of a custom look fails while its colour is not registered.
  const ThemeElementInput unregistered = {u"off", 10, u"on", 0xFF102030LL, u"white", u"x"};
  NoteBodyElementSet body;
  body.fill(u"old");
  EXPECT_FALSE(BuildNoteBodyElements(100, unregistered, &body));
  NoteTipElementSet tip = {u"old", u"old"};
  EXPECT_FALSE(BuildNoteTipElements(unregistered, &tip));
  EXPECT_EQ(tip[0], u"old");
  NoteLoadingElementSet loading;
  EXPECT_TRUE(BuildNoteLoadingElements(unregistered, &loading));
  RegisterCustomThemeColor(0xFF102030LL);
  EXPECT_TRUE(BuildNoteBodyElements(100, unregistered, &body));
  EXPECT_EQ(body[0], CustomThemeColorName(0xFF102030LL));
}

TEST_F(ThemeElementTest, SlotsNeverFilledKeepWhatTheyHeld) {
  for (const ThemeElementInput& input :
       {Transparent(), Custom(u"white"), Custom(u"black"), Builtin(u"theme9")}) {
    NoteThemeElementSet note;
    note.tab[8] = note.privacy[8] = u"kept";
    for (auto& set : note.tail.buttons) set[3] = u"kept";
    ASSERT_TRUE(BuildNoteThemeElementSet(100, input, &note));
    EXPECT_EQ(note.tab[8], u"kept");
    EXPECT_EQ(note.privacy[8], u"kept");
    EXPECT_EQ(note.tail.buttons[13][3], u"kept");
    note.header.texts[4] = u"filled";
    ASSERT_TRUE(BuildNoteHeaderElements(100, input, &note.header));
    EXPECT_EQ(note.header.texts[4], u"");
    TodoItemRowElementSet todo;
    todo[17] = todo[18] = todo[19] = u"kept";
    ASSERT_TRUE(BuildTodoItemRowElements(100, input, &todo));
    EXPECT_EQ(todo[17] + todo[18] + todo[19], u"keptkeptkept");
  }
}

TEST_F(ThemeElementTest, TheWindowsInputAndTheDefaultTextColour) {
  NoteThemeInput note{u"on", 0xFF336699LL, u"white", u"theme2", u"off", 10};
  NoteTabElementSet tab;
  tab[8] = u"kept";
  ASSERT_TRUE(GetNoteTabElements(100, note, &tab));
  EXPECT_EQ(tab[0], CustomThemeColorName(0xFF336699LL));
  EXPECT_EQ(tab[8], u"kept");
  NoteBodyElementSet body;
  ASSERT_TRUE(GetNoteBodyElements(100, note, &body));
  EXPECT_EQ(body[3], u"white");
  TodoItemRowElementSet todo;
  ASSERT_TRUE(GetTodoItemRowElements(100, note, &todo));
  EXPECT_EQ(todo[1], u"dark_theme_content_text_color_deep");

  struct Case {
    const char16_t* custom;
    const char16_t* style;
    const char16_t* theme;
    const char16_t* colour;
  };
  const Case cases[] = {{u"on", u"white", u"bad", u"#ffffff"},
                        {u"on", u"black", u"bad", u"#000000"},
                        {u"off", u"white", u"theme4", u"#000000"}};
  for (const Case& c : cases) {
    std::u16string colour;
    EXPECT_TRUE(ChooseNoteDefaultTextColor(100, c.custom, 0x00445566LL, c.style, c.theme, &colour));
    EXPECT_EQ(colour, c.colour);
  }
  // The custom colour is registered, opaque.
  EXPECT_EQ(ui::GlobalManager::GetTextColor(CustomThemeColorName(0x00445566LL)), 0xFF445566u);
}

}  // namespace
}  // namespace zettrapad::test
