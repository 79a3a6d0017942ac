/*
 * Checks that the double-click controls report a double click while they accept input, and that
 * the side tabs paint their background colour as a slanted polygon. The first test hands events
 * straight to the controls, the second checks the polygon functions with plain numbers and then
 * reads pixels from a painted window. Both build their trees in code inside a CodeWindow.
 */
#include "src/gui/base/controls/dclick_controls.h"

#include <gtest/gtest.h>

#include "kit/ui/core/global_manager.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class DClickTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    // Registers the name the tabs later pass to SetBkColor; it has to exist before they are
    // painted.
    GlobalManager::AddTextColor(u"tab_blue", 0xFF2060C0u);
  }
};

TEST_F(DClickTest, ADoubleClickIsReportedOnlyWhileTheControlTakesIt) {
  struct Case {
    const char* name;
    bool mouse;
    bool enabled;
    int expected;
  };
  const Case cases[] = {
      {"enabled", true, true, 1},
      {"mouse off", false, true, 0},
      {"disabled", true, false, 0},
  };
  for (const Case& c : cases) {
    auto* root = new HBox;
    auto* label = new DClickLabel;
    auto* option = new DClickOptionBox;
    for (Control* control : {static_cast<Control*>(label), static_cast<Control*>(option)}) {
      control->SetFixedWidth(50, false, false);
      control->SetMouseEnabled(c.mouse);
      control->SetEnabled(c.enabled);
      root->Add(control);
    }
    CodeWindow window;
    window.CreateWith(root, 100, 30);
    int label_clicks = 0;
    int option_clicks = 0;
    // The comma expression counts the event and then returns true as the handler's result.
    label->AttachDoubleClick([&](EventArgs*) { return ++label_clicks, true; });
    option->AttachDoubleClick([&](EventArgs*) { return ++option_clicks, true; });
    // Straight to the controls: a press on a control that takes no mouse
    // would land on its parent.
    for (Control* control : {static_cast<Control*>(label), static_cast<Control*>(option)}) {
      EventArgs args;
      args.Type = kEventInternalDoubleClick;
      args.pSender = control;
      control->HandleMessageTemplate(args);
    }
    EXPECT_EQ(label_clicks, c.expected) << c.name;
    EXPECT_EQ(option_clicks, c.expected) << c.name;
    window.DestroyWindow();
  }
}

TEST_F(DClickTest, TabButtonsPaintTheirColourAsASlantedTab) {
  // In this 100 x 30 rectangle the cut takes 9 pixels off the bottom edge (10 to 19) and starts 16
  // below the top (20 to 36). The right tab mirrors it, 110 - 9 = 101.
  EXPECT_EQ(zettrapad::LeftSideTabPolygon(UiRect(10, 20, 110, 50)),
            (std::vector<UiPoint>{{10, 20}, {110, 20}, {110, 50}, {19, 50}, {10, 36}}));
  EXPECT_EQ(zettrapad::RightSideTabPolygon(UiRect(10, 20, 110, 50)),
            (std::vector<UiPoint>{{10, 20}, {110, 20}, {110, 36}, {101, 50}, {10, 50}}));

  auto* root = new HBox;
  root->SetBkColor(u"#FFFFFFFF");
  auto* left = new zettrapad::LeftSideDClickOptionBox;
  auto* right = new zettrapad::RightSideDClickOptionBox;
  auto* plain = new zettrapad::LeftSideDClickOptionBox;
  for (auto* tab : {static_cast<DClickOptionBox*>(left), static_cast<DClickOptionBox*>(right),
                    static_cast<DClickOptionBox*>(plain)}) {
    tab->SetFixedWidth(40, false, false);
    tab->SetFixedHeight(30, false);
    root->Add(tab);
  }
  left->SetBkColor(u"tab_blue");
  right->SetBkColor(u"tab_blue");
  CodeWindow window;
  window.CreateWith(root, 120, 30);
  // The tabs are 30 high as well, so the left one's cut runs from (0, 16) to (9, 30). At y = 28
  // the edge lies near x = 8, which leaves x = 1 white and x = 38 blue.
  const uint32_t blue = 0xFF2060C0;
  const uint32_t white = 0xFFFFFFFF;
  // Left tab: its lower left corner is cut, its lower right is not.
  EXPECT_EQ(window.PixelAt(1, 28), white);
  EXPECT_EQ(window.PixelAt(38, 28), blue);
  EXPECT_EQ(window.PixelAt(20, 5), blue);
  // Right tab: the other way round.
  EXPECT_EQ(window.PixelAt(41, 28), blue);
  EXPECT_EQ(window.PixelAt(78, 28), white);
  // No colour name: nothing is painted.
  EXPECT_EQ(window.PixelAt(100, 15), white);
  window.DestroyWindow();
}

}  // namespace
}  // namespace ui::testing
