/*
 * Builds control trees from XML snippets, gives the root a rectangle and compares the positions,
 * visibility and scroll state that result with literal values. Build returns an owning pointer to
 * the root; controls below it are found by name and used through plain pointers, so the root has
 * to outlive them. The kit is started before a tree is built, and a position is read only after
 * SetPos on the root has run the layout. Two tests drive state instead: one selects tab pages, the
 * other walks a chain of show and hide steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "kit/base/string_util.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/core/tab_box.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// A window-like tree: header, body with a side bar and a content column,
// footer with a margin; the same layout is checked at two scales.
constexpr char kNested[] = R"(
<VBox name="root">
  <HBox name="header" height="40" padding="8,4,8,4" childmargin="10">
    <Control name="logo" width="24" height="24" valign="center"/>
    <Control name="title" height="20"/>
    <Control name="close" width="16" height="16" halign="right"/>
  </HBox>
  <HBox name="body" childmargin="10" padding="5,5,5,5">
    <VBox name="side" width="100"/>
    <VBox name="content">
      <Control name="row1" height="30" margin="0,0,0,6"/>
      <Control name="row2" height="stretch" maxheight="50"/>
      <Control name="row3" width="60" height="20" halign="center"/>
      <Control name="row4" width="60" height="20" halign="right"/>
    </VBox>
  </HBox>
  <Control name="footer" height="30" margin="10,0,10,4"/>
  <Control name="badge" float="true" width="20" height="20" margin="5,5,0,0"/>
</VBox>)";

// Rectangles are left, top, right, bottom, not width and height: {8, 8, 32, 32} is a 24 by 24
// control.
struct Expect {
  const char16_t* name;
  UiRect at100;
  UiRect at150;
};

TEST_F(KitTest, NestedBoxesLayOutAtScale100And150) {
  StartKit();
  // At scale 100 the body gets what header and footer leave: 300 - 40 - 30 - 4 (footer margin) =
  // 226, so 40 to 266; the floating badge takes no share. The title runs from 8 + 24 + 10 = 42 to
  // 376 - 10 = 366. Row2 stretches but stops at 50, and row3 follows directly at 131. At 150 the
  // body padding of 5 becomes 7.5 and is rounded to 8, which is why side starts at x = 8 and
  // content ends at 600 - 8 = 592.
  const Expect cases[] = {
      {u"header", {0, 0, 400, 40}, {0, 0, 600, 60}},
      {u"logo", {8, 8, 32, 32}, {12, 12, 48, 48}},
      {u"title", {42, 4, 366, 24}, {63, 6, 549, 36}},
      {u"close", {376, 4, 392, 20}, {564, 6, 588, 30}},
      {u"body", {0, 40, 400, 266}, {0, 60, 600, 399}},
      {u"side", {5, 45, 105, 261}, {8, 68, 158, 391}},
      {u"content", {115, 45, 395, 261}, {173, 68, 592, 391}},
      {u"row1", {115, 45, 395, 75}, {173, 68, 592, 113}},
      {u"row2", {115, 81, 395, 131}, {173, 122, 592, 197}},
      {u"row3", {225, 131, 285, 151}, {337, 197, 427, 227}},
      {u"row4", {335, 151, 395, 171}, {502, 227, 592, 257}},
      {u"footer", {10, 266, 390, 296}, {15, 399, 585, 444}},
      {u"badge", {5, 5, 25, 25}, {8, 8, 38, 38}},
  };
  for (int scale : {100, 150}) {
    // The scale goes in at build time, so each scale needs a tree of its own.
    auto root = Build(kNested, scale);
    ASSERT_TRUE(root);
    // SetPos takes final pixels that the scale does not touch, so the test enlarges the root
    // itself: 400 by 300 times 1.5 is 600 by 450.
    root->SetPos(scale == 100 ? UiRect(0, 0, 400, 300) : UiRect(0, 0, 600, 450));
    for (const Expect& e : cases) {
      Control* c = root->FindSubControl(e.name);
      ASSERT_NE(c, nullptr) << nbase::WideToUtf8(e.name);
      EXPECT_EQ(c->GetPos(), scale == 100 ? e.at100 : e.at150)
          << nbase::WideToUtf8(e.name) << " at " << scale;
    }
  }
}

// One layout rule: the XML to build, the rectangle for its root, and the controls worth checking.
// Controls left out of the expected list still take part in the layout.
struct LayoutCase {
  const char* what;
  const char* xml;
  UiRect root;
  std::vector<std::pair<std::u16string, UiRect>> expected;
};

TEST_F(KitTest, LayoutRulesPlaceChildren) {
  StartKit();
  // In the first case an even split of 300 would be 100 each; b insists on 200 and c stops at 50,
  // which leaves 50 for a. In the tile case the fourth cell wraps to a second row at y = 40 + 10 =
  // 50.
  const LayoutCase cases[] = {
      {"stretch shares keep min/max; hidden children take no room",
       R"(<HBox>
            <Control name="a"/><Control name="b" minwidth="200"/><Control name="c" maxwidth="50"/>
            <Control name="hidden" width="80" visible="false"/>
          </HBox>)",
       UiRect(0, 0, 300, 10),
       {{u"a", {0, 0, 50, 10}}, {u"b", {50, 0, 250, 10}}, {u"c", {250, 0, 300, 10}}}},
      // 2 + 10 + 6 + (1 + 30 + 1) + 4 wide; 3 + 20 + 5 high.
      {"an auto-sized box fits its children",
       R"(<VBox>
            <HBox name="auto" width="auto" height="auto" padding="2,3,4,5" childmargin="6">
              <Control width="10" height="20"/><Control width="30" height="8" margin="1,0,1,0"/>
            </HBox>
          </VBox>)",
       UiRect(0, 0, 500, 500),
       {{u"auto", {0, 0, 54, 28}}}},
      // (170 + 10) / 60 = 3 columns.
      {"a tile box fills rows of cells",
       R"(<VBox>
            <TileBox itemsize="50,40" childmargin="10">
              <Control name="t0"/><Control name="t1"/><Control name="t2"/><Control name="t3"/>
            </TileBox>
          </VBox>)",
       UiRect(0, 0, 170, 300),
       {{u"t0", {0, 0, 50, 40}}, {u"t2", {120, 0, 170, 40}}, {u"t3", {0, 50, 50, 90}}}},
  };
  for (const LayoutCase& c : cases) {
    // No scale is passed, and the expected pixels equal the XML numbers.
    auto root = Build(c.xml);
    ASSERT_TRUE(root) << c.what;
    root->SetPos(c.root);
    for (const auto& [name, rect] : c.expected) {
      Control* control = root->FindSubControl(name);
      ASSERT_NE(control, nullptr) << c.what;
      EXPECT_EQ(control->GetPos(), rect) << c.what << ": " << nbase::WideToUtf8(name);
    }
  }
}

// Ten pixels a line of a 600-pixel text wrapped at the width it is given.
class WrappingText : public Control {
 public:
  // With an automatic height the control is as tall as the estimate below says.
  WrappingText() { SetFixedHeight(DUI_LENGTH_AUTO, false); }
  UiSize EstimateContentSize(UiSize available) override {
    // Keeps the division below from dividing by zero when no width is available.
    const int width = std::max(1, available.cx);
    // The line count is rounded up: at 180 wide (600 + 179) / 180 = 4 lines, so 40 high; at 300
    // wide 2 lines, so 20 high.
    return UiSize{std::min(600, width), (600 + width - 1) / width * 10};
  }
};

// A text beside fixed controls wraps at the width left to it, so the row it
// is in grows by the lines that wrapping adds.
TEST_F(KitTest, AWrappingChildIsAsTallAsItsTextAtTheWidthItGets) {
  StartKit();
  auto root = Build(R"(
<VBox>
  <HBox name="row" height="auto" childmargin="20">
    <Control width="60" height="10"/>
    <Control name="menu" width="20" height="20"/>
  </HBox>
</VBox>)");
  ASSERT_TRUE(root);
  auto* row = static_cast<Box*>(root->FindSubControl(u"row"));
  auto* text = new WrappingText;
  // Index 1 puts the text between the two fixed controls, so it has a neighbour and a gap on both
  // sides.
  ASSERT_TRUE(row->AddAt(text, 1));
  // 300 - 60 - 20 - 2 * 20 = 180 wide: four lines, where 300 would give two.
  root->SetPos(UiRect(0, 0, 300, 200));
  EXPECT_EQ(text->GetPos(), UiRect(80, 0, 260, 40));
  EXPECT_EQ(row->GetPos(), UiRect(0, 0, 300, 40));
  // An estimate must agree with the layout. Measuring the text at the full 300 instead of the 180
  // it gets would answer 20.
  EXPECT_EQ(row->EstimateSize(UiSize{300, 200}).cy, 40);
}

TEST_F(KitTest, TabBoxShowsOnlyTheSelectedPage) {
  StartKit();
  auto root = Build(R"(
<VBox>
  <TabBox name="tabs" selectedid="1">
    <Control name="p0"/><Control name="p1"/><Control name="p2"/>
  </TabBox>
</VBox>)");
  auto* tabs = static_cast<TabBox*>(root->FindSubControl(u"tabs"));
  // The static_cast checks nothing at run time, so the type is confirmed before the tab calls.
  ASSERT_EQ(tabs->GetType(), u"TabBox");
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_FALSE(root->FindSubControl(u"p0")->IsVisible());
  EXPECT_TRUE(root->FindSubControl(u"p1")->IsVisible());
  std::vector<std::pair<WPARAM, LPARAM>> selects;
  // Attached after Build, so the initial selection from the XML is not recorded.
  tabs->AttachSelect([&](EventArgs* args) {
    selects.emplace_back(args->wParam, args->lParam);
    return true;
  });
  EXPECT_TRUE(tabs->SelectItem(2));
  // Pages count from 0, so 3 is past the end: the call is refused, page 2 stays selected and no
  // event is sent.
  EXPECT_FALSE(tabs->SelectItem(3));
  EXPECT_TRUE(root->FindSubControl(u"p2")->IsVisible());
  EXPECT_FALSE(root->FindSubControl(u"p1")->IsVisible());
  ASSERT_EQ(selects.size(), 1u);
  // The event carries the new index first, then the one it replaces.
  EXPECT_EQ(selects[0], (std::pair<WPARAM, LPARAM>{2, 1}));
  root->SetPos(UiRect(0, 0, 100, 100));
  EXPECT_EQ(root->FindSubControl(u"p2")->GetPos(), UiRect(0, 0, 100, 100));
}

// A control is visible exactly when it and every box above it are shown,
// whatever order boxes are shown, hidden, shown again or filled in.
TEST_F(KitTest, VisibilityFollowsEveryAncestorThroughRepeatedChanges) {
  StartKit();
  auto root = Build(R"(
<VBox name="outer">
  <VBox name="middle">
    <HBox name="inner"><Control name="leaf"/></HBox>
  </VBox>
</VBox>)");
  Box* outer = root.get();
  Box* middle = static_cast<Box*>(root->FindSubControl(u"middle"));
  Box* inner = static_cast<Box*>(root->FindSubControl(u"inner"));
  Control* leaf = root->FindSubControl(u"leaf");
  Control* added = nullptr;
  // The steps share one tree and build on each other, so their order matters. The lambdas capture
  // the pointers by reference, which lets the add step fill in the variable that the checks read
  // later.
  const struct {
    const char* step;
    std::function<void()> change;
  } steps[] = {
      {"hide middle", [&] { middle->SetVisible(false); }},
      {"show inner under hidden middle", [&] { inner->SetVisible(true); }},
      {"hide inner", [&] { inner->SetVisible(false); }},
      {"show middle", [&] { middle->SetVisible(true); }},
      {"show middle again", [&] { middle->SetVisible(true); }},
      {"hide outer", [&] { outer->SetVisible(false); }},
      {"show inner under hidden outer", [&] { inner->SetVisible(true); }},
      {"add under hidden outer", [&] { inner->Add(added = new Control); }},
      {"show middle under hidden outer", [&] { middle->SetVisible(true); }},
      {"show outer", [&] { outer->SetVisible(true); }},
      {"hide leaf", [&] { leaf->SetVisible(false); }},
      {"show outer again", [&] { outer->SetVisible(true); }},
  };
  for (const auto& s : steps) {
    s.change();
    // IsVisibleFlag is a control's own setting, IsVisible the effective result. After the first
    // step inner still has its flag set, yet it must report hidden because middle is.
    const bool shown = outer->IsVisibleFlag() && middle->IsVisibleFlag();
    EXPECT_EQ(middle->IsVisible(), shown) << s.step;
    EXPECT_EQ(inner->IsVisible(), shown && inner->IsVisibleFlag()) << s.step;
    EXPECT_EQ(leaf->IsVisible(), inner->IsVisible() && leaf->IsVisibleFlag()) << s.step;
    // Null until the add step has run. The new control is never hidden itself, so from then on it
    // must match inner.
    if (added) {
      EXPECT_EQ(added->IsVisible(), inner->IsVisible()) << s.step;
    }
  }
}

TEST_F(KitTest, ScrollableBoxScrollsItsContentAndClampsThePosition) {
  StartKit();
  auto root = Build(R"(
<VBox>
  <VScrollableBox name="list" vscrollbar="true" vscrollunit="20" scrollbarfloat="true">
    <Control name="i0" height="100"/><Control name="i1" height="100"/>
    <Control name="i2" height="100"/>
  </VScrollableBox>
</VBox>)");
  root->SetPos(UiRect(0, 0, 100, 120));
  auto* list = static_cast<ScrollableBox*>(root->FindSubControl(u"list"));
  // Three items of 100 make 300, less the 120 in view: 180 to scroll.
  EXPECT_EQ(list->GetScrollRange(), (UiSize{0, 180}));
  int changes = 0;
  list->AttachScrollChange([&](EventArgs*) {
    ++changes;
    return true;
  });
  // One line is the vscrollunit of 20.
  list->LineDown();
  EXPECT_EQ(list->GetScrollPos().cy, 20);
  list->SetScrollPosY(1000);
  EXPECT_EQ(list->GetScrollPos().cy, 180);
  Control* i2 = root->FindSubControl(u"i2");
  // GetPos ignores scrolling, while the offset version subtracts it: 200 - 180 = 20. The item
  // keeps the full width of 100, so the floating bar takes no room.
  EXPECT_EQ(i2->GetPos(), UiRect(0, 200, 100, 300));
  EXPECT_EQ(i2->GetPosWithScrollOffset(), UiRect(0, 20, 100, 120));
  // Hit testing follows the scrolled picture: y = 50 on screen is 230 in the content, inside i2.
  EXPECT_EQ(root->FindControlAt(UiPoint{50, 50}), i2);
  list->HomeUp();
  EXPECT_EQ(list->GetScrollPos().cy, 0);
  // One notification for each of the three moves; the clamped one counts once.
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(list->GetVScrollBar()->IsVisible());
}

}  // namespace
}  // namespace ui::testing
