/*
 * Checks how AutoWrapLayout breaks children into rows of a fixed line height, how tall it reports
 * itself, and how that height follows the display scale. Boxes are built from markup, so the
 * fixture starts the kit and registers the program's controls before a test builds one. The tests
 * then call the layout directly with a chosen width, which keeps the window's own size out of the
 * result.
 */
#include "src/gui/base/controls/auto_wrap_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/ui/core/rescale.h"
#include "src/gui/base/controls/program_controls.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

class AutoWrapTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    RegisterProgramControls();
  }
  // A wrap box built from its tag at |scale| with children of |widths|.
  std::unique_ptr<Box> WrapBox(int line_height, const std::vector<int>& widths, int scale = 100) {
    std::string xml =
        "<Window><AutoWrapBox name=\"awb\" lineheight=\"" + std::to_string(line_height) + "\">";
    for (int w : widths) {
      // A negative width stands for a child whose tag carries no width at all.
      xml += w < 0 ? "<Control height=\"10\"/>"
                   : "<Control width=\"" + std::to_string(w) + "\" height=\"10\"/>";
    }
    xml += "</AutoWrapBox></Window>";
    return Build(xml, scale);
  }
  static AutoWrapLayout* LayoutOf(Box* box) {
    // The cast yields null for a box with another kind of layout, and callers use the result
    // unchecked.
    return dynamic_cast<AutoWrapLayout*>(box->GetLayout());
  }
  static std::vector<UiRect> Arrange(Box* box, int width) {
    LayoutOf(box)->ArrangeChild(box->items(), UiRect(0, 0, width, 500));
    std::vector<UiRect> out;
    for (Control* c : box->items()) out.push_back(c->GetPos());
    return out;
  }
};

TEST_F(AutoWrapTest, RowsWrapWhenTheWidthIsUsedUp) {
  struct Case {
    const char* name;
    int scale;
    std::vector<int> widths;
    int box_width;
    int estimated_height;
    int arranged_height;
  };
  // The estimate and the arrangement count rows differently. With 300, 50, 50 in 250 pixels the
  // estimate is two rows, 60, while arranging leaves row one empty, puts 300 in row two and both
  // 50s in row three, 90.
  const Case cases[] = {
      {"three 100-pixel children in 250 pixels at 150 %", 150, {100, 100, 100}, 250, 90, 90},
      {"one row", 100, {100, 100}, 250, 30, 30},
      {"a first child wider than the box leaves the first row empty", 100, {300}, 250, 30, 60},
      {"after an over-wide child the next ones share a row", 100, {300, 50, 50}, 250, 60, 90},
      {"no children", 100, {}, 250, 0, 0},
  };
  for (const Case& c : cases) {
    auto root = WrapBox(30, c.widths, c.scale);
    auto* box = dynamic_cast<AutoWrapBox*>(root.get());
    ASSERT_TRUE(box) << c.name;
    // Children built at 150 % are 150 pixels wide; the cases count in
    // pixels, so they are set again here.
    for (size_t i = 0; i < c.widths.size(); ++i) {
      box->GetItemAt(i)->SetFixedWidth(c.widths[i], false, false);
    }
    EXPECT_EQ(LayoutOf(box)->GetLineHeight(), c.scale == 150 ? 45 : 30) << c.name;
    EXPECT_EQ(LayoutOf(box)->AjustSizeByChild(box->items(), UiSize{c.box_width, 500}).cy,
              c.estimated_height)
        << c.name;
    EXPECT_EQ(LayoutOf(box)->ArrangeChild(box->items(), UiRect(0, 0, c.box_width, 500)).cy,
              c.arranged_height)
        << c.name;
  }
}

TEST_F(AutoWrapTest, ChildrenArePlacedLeftToRightAndAStretchChildTakesNoPlace) {
  auto root = WrapBox(30, {100, -1, 100, 100});
  Box* box = root.get();
  // Taken before arranging, so the check below asks for an unchanged rectangle, whatever it was.
  UiRect untouched = box->GetItemAt(1)->GetPos();
  std::vector<UiRect> pos = Arrange(box, 250);
  EXPECT_EQ(pos[0], UiRect(0, 0, 100, 10));
  EXPECT_EQ(pos[1], untouched);
  EXPECT_EQ(pos[2], UiRect(100, 0, 200, 10));
  EXPECT_EQ(pos[3], UiRect(0, 30, 100, 40));
}

TEST_F(AutoWrapTest, TheLineHeightFollowsADpiChange) {
  auto root = WrapBox(30, {100});
  Box* box = root.get();
  // The new scale comes first and the old one second: 30 becomes 60 here, then 60 * 125 / 200 =
  // 37.5, which ends up as 38.
  RescaleControlTree(root.get(), 200, 100);
  EXPECT_EQ(LayoutOf(box)->GetLineHeight(), 60);
  RescaleControlTree(root.get(), 125, 200);
  EXPECT_EQ(LayoutOf(box)->GetLineHeight(), 38);
}

}  // namespace
}  // namespace ui::testing
