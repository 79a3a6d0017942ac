// A note's default text colour and what the styled writer leaves out with
// it, and the colour helpers of the editor.
#include "src/gui/base/note_text_color.h"

#include <gtest/gtest.h>

#include "kit/ui/core/global_manager.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/richedit/rich_edit_defs.h"
#include "src/utils/rich/rich_content_writer.h"
#include "tests/src/utils/test_constants.h"

namespace zettrapad {
namespace {

// The built-in theme name is the same in all cases, so only the two switches and the custom style
// decide the result.
NoteThemeInput Theme(const std::u16string& transparent, const std::u16string& custom,
                     const std::u16string& style) {
  NoteThemeInput theme;
  theme.transparent = transparent;
  theme.custom_theme = custom;
  theme.custom_style = style;
  theme.theme = u"theme3";
  return theme;
}

// One run of |text| in |color| (automatic colour when |automatic|).
void Fill(ui::RichEdit* edit, COLORREF color, bool automatic) {
  // The colour is set on the selection, so the whole text is selected first. With CFE_AUTOCOLOR
  // the control ignores crTextColor and uses its automatic colour.
  edit->SetText(u"ab");
  edit->SetSel(0, -1);
  CHARFORMAT2W cf{};
  cf.cbSize = sizeof(cf);
  cf.dwMask = CFM_COLOR;
  cf.dwEffects = automatic ? CFE_AUTOCOLOR : 0;
  cf.crTextColor = color;
  edit->SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  edit->SetSel(-1, 0);
}

TEST(NoteTextColorTest, TheDefaultColourDecidesWhichColoursAreWritten) {
  UseTestAppConstants();
  struct Case {
    const char* name;
    NoteThemeInput theme;
    bool light;
    bool compare;
    std::u16string color;
    COLORREF run_color;
    bool automatic;
    bool color_written;
  };
  // Transparency wins over a custom theme: the first case has both on with black style and still
  // expects white. The comparison flag is on only for a custom theme without transparency, which
  // is why automatic black is left out there but written under the built-in theme.
  const Case cases[] = {
      {"transparent: white text has no colour", Theme(u"on", u"on", u"black"), true, false,
       u"#ffffff", RGB(255, 255, 255), false, false},
      {"transparent: black text keeps its colour", Theme(u"on", u"off", u""), true, false,
       u"#ffffff", RGB(0, 0, 0), false, true},
      {"custom dark text: automatic black has no colour", Theme(u"off", u"on", u"black"), false,
       true, u"#000000", RGB(0, 0, 0), true, false},
      {"custom light text: white has no colour", Theme(u"off", u"on", u"white"), false, true,
       u"#ffffff", RGB(255, 255, 255), false, false},
      {"built-in theme: black is written", Theme(u"off", u"off", u"white"), false, false,
       u"#000000", RGB(0, 0, 0), true, true},
      {"the switch is compared exactly", Theme(u"On", u"ON", u"white"), false, false, u"#000000",
       RGB(0, 0, 0), false, true},
  };
  for (const Case& c : cases) {
    // The outputs start as the opposite of what is expected, so a function that leaves one
    // untouched fails the check.
    bool light = !c.light;
    bool compare = !c.compare;
    std::u16string color;
    PickNoteDefaultTextColor(150, c.theme, &light, &compare, &color);
    EXPECT_EQ(light, c.light) << c.name;
    EXPECT_EQ(compare, c.compare) << c.name;
    EXPECT_EQ(color, c.color) << c.name;

    ui::RichEdit edit;
    Fill(&edit, c.run_color, c.automatic);
    StyledContentOptions options;
    options.light_text = light;
    options.theme_color = compare;
    // Upper-case digits compare equal to the picked lower-case text.
    options.default_color = color == u"#ffffff" ? u"#FFFFFF" : color;
    std::u16string json;
    RichEditToStyledContentJson(&edit, options, &json);
    // The key itself must be missing, not just hold another value, when the run has the default
    // colour.
    EXPECT_EQ(json.find(u"\"color\"") != std::u16string::npos, c.color_written)
        << c.name << ": " << nbase::WideToUtf8(json);
  }
  // 240 twips are 12 points, which is 24 pixels at 144 dpi; divided by 1.5 that is 16, and the
  // stored value adds 2.
  EXPECT_EQ(EncodeContentFontSize(240, 144, 150), 18) << "24 px at 150 % is 16, stored plus 2";
}

TEST(NoteTextColorTest, ApplyRichEditTextColourColoursEverythingOrNothing) {
  UseTestAppConstants();
  // The registered value has its alpha first, while the written JSON has only the six colour
  // digits, so the check below looks for #FF0000.
  ui::GlobalManager::AddTextColor(u"zp_test_red", u"#FFFF0000");
  ui::RichEdit edit;
  // The text starts blue, so it shows both that an unknown name keeps the colour and that a known
  // one replaces it.
  Fill(&edit, RGB(0, 0, 255), false);
  ApplyRichEditTextColor(&edit, u"no_such_colour");
  StyledContentOptions options;
  std::u16string json;
  RichEditToStyledContentJson(&edit, options, &json);
  EXPECT_NE(json.find(u"#0000FF"), std::u16string::npos) << "an unknown name changes nothing";
  ApplyRichEditTextColor(&edit, u"zp_test_red");
  RichEditToStyledContentJson(&edit, options, &json);
  EXPECT_NE(json.find(u"#FF0000"), std::u16string::npos) << nbase::WideToUtf8(json);
  LONG start = 0;
  LONG end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, end) << "the selection ends collapsed";
  // There is no result to compare for a null edit; the call only has to return.
  ApplyRichEditTextColor(nullptr, u"zp_test_red");
}

}  // namespace
}  // namespace zettrapad
