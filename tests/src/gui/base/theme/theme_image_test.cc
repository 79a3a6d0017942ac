// Image description texts and the setters that put them on each kind of
// control.
#include "src/gui/base/theme/theme_image.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/button.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/option.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "tests/src/gui/base/theme/theme_test_env.h"

namespace zettrapad::test {
namespace {

using ui::UiRect;

TEST(ThemeImageTextTest, ScaleSuffixFollowsTheThresholds) {
  const std::pair<int, const char16_t*> cases[] = {
      {100, u""},     {110, u""},     {114, u""},     {115, u"@115"}, {124, u"@115"},
      {125, u"@125"}, {149, u"@125"}, {150, u"@150"}, {175, u"@175"}, {199, u"@175"},
      {200, u"@200"}, {260, u"@200"}, {90, u""}};
  for (const auto& [scale, suffix] : cases) {
    EXPECT_EQ(ImageScaleSuffix(scale), suffix) << scale;
    EXPECT_EQ(BuildImageAttributePlain(scale, u"../public/f/", u"btn", u".png"),
              u"file='../public/f/btn" + std::u16string(suffix) + u".png'")
        << scale;
  }
}

TEST(ThemeImageTextTest, CornerAndDestinationOnlyWhenNotZero) {
  struct Case {
    UiRect corner, dest;
    const char16_t* expected;
  };
  const Case cases[] = {
      {{}, {}, u"file='a/b.png'"},
      {{0, 0, 0, 1}, {}, u"file='a/b.png' corner='0,0,0,1'"},
      {{}, {-1, 2, 3, 4}, u"file='a/b.png' dest='-1,2,3,4'"},
      {{1, 2, 3, 4}, {5, 6, 7, 8}, u"file='a/b.png' corner='1,2,3,4' dest='5,6,7,8'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildImageAttribute(100, u"a/", u"b", u".png", c.corner, c.dest), c.expected);
  }
  EXPECT_EQ(BuildPngImageAttribute(150, u"", u"default"), u"file='default@150.png'");
}

TEST(ThemeImageTextTest, ButtonSetLeavesTheDisabledText) {
  ButtonStateImageSet set = {u"", u"", u"", u"kept"};
  FillButtonStateImageSet(&set, 125, u"f/", u"btn_min_", {1, 1, 1, 1});
  EXPECT_EQ(set[0], u"file='f/btn_min_default@125.png' corner='1,1,1,1'");
  EXPECT_EQ(set[1], u"file='f/btn_min_hover@125.png' corner='1,1,1,1'");
  EXPECT_EQ(set[2], u"file='f/btn_min_click@125.png' corner='1,1,1,1'");
  EXPECT_EQ(set[3], u"kept");
  FillButtonStateImageSetPlain(&set, 100, u"", u"");
  EXPECT_EQ(set[0], u"file='default.png'");
  EXPECT_EQ(set[3], u"kept");
  EXPECT_EQ(GetThemeFreeFolder(), u"../public/theme_free/");
  EXPECT_EQ(GetThemeFreeCommonFolder(), u"../public/theme_free/common/");
}

constexpr char kEveryKind[] = R"(<Window size="400,300">
  <VBox>
    <Label name="plain" text="x"/>
    <Button name="btn" width="auto" height="auto"/>
    <ButtonBox name="btnbox" width="40" height="20"/>
    <Option name="opt" width="40" height="20"/>
    <OptionBox name="optbox" width="40" height="20"/>
    <CheckBox name="cb" width="40" height="20"/>
    <Combo name="combo" width="80" height="20"/>
    <Slider name="slider" width="80" height="20"/>
    <MenuElement name="menu_item" width="80" height="20"/>
    <RichEdit name="re" width="80" height="20"/>
  </VBox>
</Window>)";

std::u16string Png(const std::u16string& name, const std::u16string& extra = u"") {
  return u"file='f/" + name + u"@150.png'" + extra;
}

class ThemeSetterTest : public ThemeKitTest {
 protected:
  void SetUp() override {
    ThemeKitTest::SetUp();
    w_ = OpenWindow(kEveryKind, 150);
  }
  template <typename T>
  T* Find(const char16_t* name) {
    auto* c = dynamic_cast<T*>(w_->FindControl(name));
    EXPECT_NE(c, nullptr) << nbase::WideToUtf8(name);
    return c;
  }
  static std::vector<std::u16string> States(ui::Control* c) {
    return {c->GetStateImage(ui::kControlStateNormal), c->GetStateImage(ui::kControlStateHot),
            c->GetStateImage(ui::kControlStatePushed), c->GetStateImage(ui::kControlStateDisabled)};
  }
  template <typename T>
  static std::vector<std::u16string> Selected(ui::SelectableTemplate<T>* c) {
    return {c->GetSelectedStateImage(ui::kControlStateNormal),
            c->GetSelectedStateImage(ui::kControlStateHot),
            c->GetSelectedStateImage(ui::kControlStatePushed)};
  }
  TextWindow* w_ = nullptr;
};

TEST_F(ThemeSetterTest, ButtonsOnControlsAndBoxesOptionsAndCheckBoxesButNotLabels) {
  const UiRect corner{1, 2, 3, 4}, dest{5, 6, 7, 8};
  const std::u16string both = u" corner='1,2,3,4' dest='5,6,7,8'";
  const std::vector<std::u16string> with_disabled = {Png(u"b_default", both), Png(u"b_hover", both),
                                                     Png(u"b_click", both),
                                                     Png(u"b_disabled", both)};
  std::vector<std::u16string> without = with_disabled;
  without[3].clear();
  for (const char16_t* name : {u"btn", u"btnbox", u"opt", u"cb"}) {
    SetWindowButtonStateImages(w_, name, 150, u"f/", u"b_", true, corner, dest);
    EXPECT_EQ(States(w_->FindControl(name)), with_disabled) << nbase::WideToUtf8(name);
  }
  SetWindowButtonStateImages(w_, u"plain", 150, u"f/", u"b_", true, corner, dest);
  EXPECT_EQ(States(w_->FindControl(u"plain")), std::vector<std::u16string>(4));
  SetWindowButtonStateImages(w_, u"missing", 150, u"f/", u"b_");

  SetSubButtonStateImages(w_->GetRoot(), u"btnbox", 150, u"f/", u"s_");
  EXPECT_EQ(States(w_->FindControl(u"btnbox")),
            (std::vector<std::u16string>{Png(u"s_default"), Png(u"s_hover"), Png(u"s_click"),
                                         with_disabled[3]}));
}

TEST_F(ThemeSetterTest, OptionsTakeTheRectangleAsCornerAndAlwaysTheSelectedImages) {
  const UiRect rc{0, 0, 0, 1};
  const std::u16string corner = u" corner='0,0,0,1'";
  SetWindowOptionStateImages(w_, u"optbox", 150, u"f/", u"o_", rc, true, false, true);
  auto* box = Find<ui::OptionTemplate<ui::Box>>(u"optbox");
  EXPECT_EQ(States(box), (std::vector<std::u16string>{Png(u"o_default", corner), u"", u"",
                                                      Png(u"o_disabled", corner)}));
  EXPECT_EQ(Selected(box),
            (std::vector<std::u16string>{Png(u"o_select", corner), Png(u"o_select", corner), u""}));

  SetWindowOptionStateImages(w_, u"opt", 150, u"f/", u"p_", {}, false, true, false);
  auto* opt = Find<ui::Option>(u"opt");
  EXPECT_EQ(States(opt), (std::vector<std::u16string>{u"", Png(u"p_hover"), u"", u""}));
  EXPECT_EQ(Selected(opt)[0], Png(u"p_select"));

  // A sub option gets normal and disabled always, hot by its flag.
  SetSubOptionStateImages(w_->GetRoot(), u"opt", 150, u"f/", u"q_", false, rc);
  EXPECT_EQ(States(opt), (std::vector<std::u16string>{Png(u"q_default", corner), Png(u"p_hover"),
                                                      u"", Png(u"q_disabled", corner)}));
  SetOptionStateImages3(opt, 150, u"f/", u"r_", {});
  EXPECT_EQ(States(opt), (std::vector<std::u16string>{Png(u"r_default"), Png(u"r_hover"), u"",
                                                      Png(u"q_disabled", corner)}));
  EXPECT_EQ(Selected(opt)[1], Png(u"r_select"));
  // Not an option: nothing.
  SetWindowOptionStateImages(w_, u"btn", 150, u"f/", u"o_");
  EXPECT_TRUE(States(w_->FindControl(u"btn"))[0].empty());
}

TEST_F(ThemeSetterTest, CheckBoxesTakeTheRectangleAsDestination) {
  const std::u16string dest = u" dest='2,2,18,18'";
  SetWindowCheckBoxStateImages(w_, u"cb", 150, u"f/", u"c_", true, {2, 2, 18, 18});
  auto* cb = Find<ui::CheckBox>(u"cb");
  EXPECT_EQ(States(cb), (std::vector<std::u16string>{Png(u"c_unselect", dest), u"", u"",
                                                     Png(u"c_disabled", dest)}));
  EXPECT_EQ(Selected(cb)[0], Png(u"c_select", dest));
  SetCheckBoxStateImages3(cb, 150, u"f/", u"d_");
  EXPECT_EQ(States(cb), (std::vector<std::u16string>{Png(u"d_unselect"), Png(u"d_hover"), u"",
                                                     Png(u"c_disabled", dest)}));
  SetSubCheckBoxStateImages(w_->GetRoot(), u"cb", 150, u"f/", u"e_", false);
  EXPECT_EQ(Selected(cb)[0], Png(u"e_select"));
  // An option is no check box.
  SetWindowCheckBoxStateImages(w_, u"opt", 150, u"f/", u"c_");
  EXPECT_TRUE(States(w_->FindControl(u"opt"))[0].empty());
}

TEST_F(ThemeSetterTest, ComboSliderMenuElementBackgroundsAndRichEditColours) {
  SetComboStateImages(w_, u"combo", 150, u"f/", u"k_", {3, 3, 3, 3});
  const std::u16string corner = u" corner='3,3,3,3'";
  EXPECT_EQ(States(w_->FindControl(u"combo")),
            (std::vector<std::u16string>{Png(u"k_default", corner), Png(u"k_hover", corner),
                                         Png(u"k_click", corner), u""}));

  SetSliderImages(w_, u"slider", 150, u"f/", u"thumb", u"groove");
  auto* slider = Find<ui::Slider>(u"slider");
  for (auto state : {ui::kControlStateNormal, ui::kControlStateHot, ui::kControlStatePushed}) {
    EXPECT_EQ(slider->GetThumbStateImage(state), Png(u"thumb"));
  }
  EXPECT_EQ(slider->GetBkImage(), Png(u"groove"));

  SetMenuElementStateImages(w_, u"menu_item", 150, u"f/", u"m_");
  EXPECT_EQ(States(w_->FindControl(u"menu_item"))[2], Png(u"m_click"));

  SetWindowControlBkImage(w_, u"plain", 150, u"f/", u"bk", {}, {1, 1, 1, 1});
  EXPECT_EQ(w_->FindControl(u"plain")->GetBkImage(), Png(u"bk", u" dest='1,1,1,1'"));
  SetSubControlBkImage(w_->GetRoot(), u"btnbox", 150, u"f/", u"bk2");
  EXPECT_EQ(w_->FindControl(u"btnbox")->GetBkImage(), Png(u"bk2"));
  SetControlBkImage(w_->FindControl(u"btn"), 150, u"f/", u"bk3");
  EXPECT_EQ(w_->FindControl(u"btn")->GetBkImage(), Png(u"bk3"));
  SetControlBkGif(w_, u"opt", 150, u"f/", u"loading");
  EXPECT_EQ(w_->FindControl(u"opt")->GetBkImage(), u"file='f/loading@150.gif'");
  SetControlBkImage(nullptr, 150, u"f/", u"bk3");

  SetSubRichEditColors(w_->GetRoot(), u"re", u"gray", u"white");
  auto* re = Find<ui::RichEdit>(u"re");
  EXPECT_EQ(re->GetTextColor(), u"gray");
  EXPECT_EQ(re->GetPromptColor(), u"white");
}

}  // namespace
}  // namespace zettrapad::test
