/*
 * Checks that a window and its controls move between display scales without losing their
 * proportions. Tests open a DpiWindow from a layout file, then either call RescaleWindowForDpi
 * with the new and old percentages or move the window to a monitor of another DPI, so that
 * DpiWindow passes the message to its DpiChangeHandler. The results are read back through getters,
 * in the main test from a table of expected texts. The fixture owns the log that ProbeBox writes
 * to and tracks the open window, which has to be destroyed before the kit is torn down.
 */
#include "src/utils/rich/dpi_rescale.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/core/tile_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window_impl_base.h"
#include "tests/kit/ui/kit_test_env.h"

namespace zettrapad {
namespace {

using ui::UiPoint;
using ui::UiRect;
using ui::UiSize;

constexpr char kGlobal[] = R"(<Global>
  <Font id="note" name="WenQuanYi Micro Hei" size="14"/>
</Global>)";

constexpr char kLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="400,300" caption="0,0,0,30" roundcorner="4,6" mininfo="201,101"
        maxinfo="800,600" alphafixcorner="1,2,3,4" maxwindowrect="0,0,1000,801"
        sizebox="4,4,4,4">
  <VBox name="root" padding="2,2,2,2" childmargin="3">
    <Control name="plain" width="200" height="21" minwidth="10" maxwidth="301" minheight="5"
             maxheight="51" bordersize="2" borderround="6,7" renderoffset="2,5"
             margin="1,2,3,4"/>
    <HBox name="row" height="30" padding="4,4,4,4" childmargin="6">
      <Label name="label" text="x" textpadding="2,3,2,3"/>
      <Control name="stretch"/>
      <Slider name="slider" width="100" thumbsize="10,21"/>
    </HBox>
    <ScrollableBox name="scroll" height="60" scrollbarpadding="2,2,2,2" vscrollunit="20"
                   hscrollunit="11" vscrollbarstyle="linesize='10' thumbminlength='21'"
                   hscrollbar="true">
      <Control name="inner" width="500" height="200"/>
    </ScrollableBox>
    <TileBox name="tiles" height="40" itemsize="40,31" childmarginx="5"/>
    <Combo name="combo" height="24" dropboxsize="0,150" textpadding="2,3,2,3">
      <ListContainerElement name="combo_item" height="21"/>
    </Combo>
    <ButtonBox name="labelbox" height="24" textpadding="4,5,4,5"/>
    <RichEdit name="edit" height="40" font="note" textpadding="4,5,4,5"/>
    <RichEdit name="bare_edit" height="40"/>
    <ProbeBox name="outer">
      <ProbeBox name="inner_probe">
        <Control name="leaf"/>
      </ProbeBox>
    </ProbeBox>
  </VBox>
</Window>)";

// The Text overloads turn rectangles, sizes, points and integers into strings, so one table can
// hold properties of different types. The order left, top, right, bottom is the one the layout
// attributes use.
std::string Text(const UiRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}
std::string Text(UiSize s) { return std::to_string(s.cx) + "," + std::to_string(s.cy); }
std::string Text(UiPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
std::string Text(int v) { return std::to_string(v); }

// The height of new text in the edit, in twips.
int DefaultTwips(const ui::RichEdit* edit) {
  CHARFORMAT2W cf;
  edit->GetDefaultCharFormat(&cf);
  // A twip is 1/1440 inch, so at 96 pixels per inch a pixel is 15 twips: the 14 pixel font gives
  // 210, and 21 pixels at 150 percent give 315.
  return static_cast<int>(cf.yHeight);
}

// A box that notes, when it is first repainted during a rescale, its own
// scale and its children's: a parent rescaled after its children sees them
// at the new scale while it still has the old one.
class ProbeBox : public ui::VBox {
 public:
  explicit ProbeBox(std::vector<std::string>* log) : log_(log) {}
  std::u16string GetType() const override { return u"ProbeBox"; }
  // The base class runs first, then one line is logged in the form "name:own scale child scale
  // ...", for example "outer:100 150".
  void Invalidate() override {
    ui::VBox::Invalidate();
    if (!log_ || !recording_) return;
    // Cleared before the line is built, so later repaints in the same rescale add nothing and the
    // log keeps the state at the first one.
    recording_ = false;
    std::string line = nbase::WideToUtf8(GetName()) + ":" + std::to_string(GetScalePercent());
    for (ui::Control* c : items()) line += " " + std::to_string(c->GetScalePercent());
    log_->push_back(line);
  }
  void StartRecording() { recording_ = true; }

 private:
  // Not owned; it points at the fixture's log_, which must outlive the window that holds this box.
  std::vector<std::string>* log_;
  bool recording_ = false;
};

// A layout window that rescales itself when its monitor's DPI changes.
class DpiWindow : public ui::WindowImplBase {
 public:
  DpiWindow(std::u16string file, std::vector<std::string>* log)
      : file_(std::move(file)), log_(log) {}
  std::u16string GetSkinFolder() override { return u"dpi"; }
  std::u16string GetSkinFile() override { return file_; }
  // Supplies the one tag that belongs to this test; null is the answer for any other tag.
  ui::Control* CreateControl(const std::u16string& tag) override {
    return tag == u"ProbeBox" ? new ProbeBox(log_) : nullptr;
  }
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    // The DPI handler sees a message before the base class does. When it reports the message as
    // handled, the base class does not get it and the result is 0.
    if (dpi_.HandleMessage(this, msg, wparam, lparam)) return 0;
    return ui::WindowImplBase::HandleMessage(msg, wparam, lparam);
  }

 private:
  DpiChangeHandler dpi_;
  std::u16string file_;
  std::vector<std::string>* log_;
};

class DpiRescaleTest : public ui::testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The layout refers to the font "note" and to RichEdit controls, so the global resources and
    // the control registration are in place before a test opens a window.
    StartKit(kGlobal);
    ui::RegisterRichEditControls();
    WriteSkinFile("resources/themes/default/dpi/dpi.xml", kLayout);
  }
  void TearDown() override {
    // The window goes before the kit it runs on. Tests that destroy their window themselves must
    // set window_ to null, or it would be destroyed here a second time.
    if (window_) window_->DestroyWindow();
    KitTest::TearDown();
  }

 public:
  // Public because the CONTROL lambdas call it through a DpiRescaleTest reference: a test's class
  // derives from the fixture, and C++ does not let it reach a protected member through a reference
  // to the base. A name that is not found, or a control of another type, fails the test without
  // stopping it and yields null.
  template <typename T>
  T* Find(const char16_t* name) {
    auto* c = dynamic_cast<T*>(window_->FindControl(name));
    EXPECT_NE(c, nullptr) << nbase::WideToUtf8(name);
    return c;
  }

 protected:
  // Creates the window from a file in the "dpi" skin folder and remembers it in window_ for Find
  // and TearDown. Just one window is remembered, so a test that opens several destroys the
  // previous one first.
  DpiWindow* Open(const std::string& layout_file = "dpi.xml", UiRect rc = UiRect()) {
    window_ = new DpiWindow(nbase::Utf8ToWide(layout_file), &log_);
    EXPECT_NE(window_->Create(100, nullptr, u"", 0, 0, true, rc), nullptr);
    return window_;
  }

  DpiWindow* window_ = nullptr;
  std::vector<std::string> log_;
};

// One property of the window or its controls, as text.
struct Property {
  const char* name;
  // Takes the fixture and the window as arguments, so the same reader can run again after each
  // rescale and fetch the current value.
  std::function<std::string(DpiRescaleTest&, ui::Window*)> read;
  const char* at100;
  const char* at150;
};

// Builds a reader in which expr sees the control as c. A missing control gives the text "missing",
// so one bad name fails its own row and the rest are still compared. An expr with commas inside
// braces, such as UiSize{a, b}, needs its own parentheses, because the preprocessor would split it
// into several arguments.
#define CONTROL(name, type, expr)                   \
  [](DpiRescaleTest& t, ui::Window*) {              \
    type* c = t.Find<type>(name);                   \
    return c ? Text(expr) : std::string("missing"); \
  }
#define WINDOW(expr) [](DpiRescaleTest&, ui::Window* w) { return Text(expr); }

TEST_F(DpiRescaleTest, WindowRescaledTo150AndBack) {
  using ui::Control;
  // Some rows must stay as they are: negative sizes such as -1 and -2 are markers and not lengths,
  // the sizebox keeps 4, and the edit without a named font keeps 200 twips. Others scale although
  // the layout does not set them, such as the tooltip width (300 to 450) and the horizontal bar's
  // line size (8 to 12). For the plain rectangle at 150, left is padding 3 plus margin 2, and
  // right is 5 plus 300.
  const Property props[] = {
      {"caption", WINDOW(w->GetCaptionRect()), "0,0,0,30", "0,0,0,45"},
      {"roundcorner", WINDOW(w->GetRoundCorner()), "4,6", "6,9"},
      {"mininfo", WINDOW(w->GetMinInfo()), "201,101", "302,152"},
      {"maxinfo", WINDOW(w->GetMaxInfo()), "800,600", "1200,900"},
      {"alphafixcorner", WINDOW(w->GetAlphaFixCorner()), "1,2,3,4", "2,3,5,6"},
      {"maxwindowrect", WINDOW(w->GetMaximizeInfo()), "0,0,1000,801", "0,0,1500,1202"},
      {"sizebox", WINDOW(w->GetSizeBox()), "4,4,4,4", "4,4,4,4"},
      {"size", WINDOW(w->GetInitSize()), "400,300", "600,450"},
      {"window size", WINDOW((UiSize{w->GetPos().GetWidth(), w->GetPos().GetHeight()})), "400,300",
       "600,450"},
      {"window scale", WINDOW(w->GetScalePercent()), "100", "150"},
      {"root width", CONTROL(u"root", Control, c->GetFixedWidth()), "-1", "-1"},
      {"root padding", CONTROL(u"root", ui::Box, c->GetLayout()->GetPadding()), "2,2,2,2",
       "3,3,3,3"},
      {"root childmargin", CONTROL(u"root", ui::Box, c->GetLayout()->GetChildMargin()), "3", "5"},
      {"root scale", CONTROL(u"root", Control, c->GetScalePercent()), "100", "150"},
      {"plain width", CONTROL(u"plain", Control, c->GetFixedWidth()), "200", "300"},
      {"plain height", CONTROL(u"plain", Control, c->GetFixedHeight()), "21", "32"},
      {"plain minwidth", CONTROL(u"plain", Control, c->GetMinWidth()), "10", "15"},
      {"plain maxwidth", CONTROL(u"plain", Control, c->GetMaxWidth()), "301", "452"},
      {"plain minheight", CONTROL(u"plain", Control, c->GetMinHeight()), "5", "8"},
      {"plain maxheight", CONTROL(u"plain", Control, c->GetMaxHeight()), "51", "77"},
      {"plain border", CONTROL(u"plain", Control, c->GetBorderSize()), "2,2,2,2", "3,3,3,3"},
      {"plain borderround", CONTROL(u"plain", Control, c->GetBorderRound()), "6,7", "9,11"},
      {"plain renderoffset", CONTROL(u"plain", Control, c->GetRenderOffset()), "2,5", "3,8"},
      {"plain margin", CONTROL(u"plain", Control, c->GetMargin()), "1,2,3,4", "2,3,5,6"},
      {"plain tooltip width", CONTROL(u"plain", Control, c->GetToolTipWidth()), "300", "450"},
      {"plain scale", CONTROL(u"plain", Control, c->GetScalePercent()), "100", "150"},
      {"row height", CONTROL(u"row", Control, c->GetFixedHeight()), "30", "45"},
      {"row padding", CONTROL(u"row", ui::Box, c->GetLayout()->GetPadding()), "4,4,4,4", "6,6,6,6"},
      {"row childmargin", CONTROL(u"row", ui::Box, c->GetLayout()->GetChildMargin()), "6", "9"},
      {"label auto size",
       CONTROL(u"label", Control, (UiSize{c->GetFixedWidth(), c->GetFixedHeight()})), "-2,-2",
       "-2,-2"},
      {"label textpadding", CONTROL(u"label", ui::Label, c->GetTextPadding()), "2,3,2,3",
       "3,5,3,5"},
      {"stretch size",
       CONTROL(u"stretch", Control, (UiSize{c->GetFixedWidth(), c->GetFixedHeight()})), "-1,-1",
       "-1,-1"},
      {"slider width", CONTROL(u"slider", Control, c->GetFixedWidth()), "100", "150"},
      {"slider thumbsize", CONTROL(u"slider", ui::Slider, c->GetThumbSize()), "10,21", "15,32"},
      {"scroll height", CONTROL(u"scroll", Control, c->GetFixedHeight()), "60", "90"},
      {"scrollbarpadding", CONTROL(u"scroll", ui::ScrollableBox, c->GetScrollBarPadding()),
       "2,2,2,2", "3,3,3,3"},
      {"vscrollunit", CONTROL(u"scroll", ui::ScrollableBox, c->GetVerScrollUnitPixels()), "20",
       "30"},
      {"hscrollunit", CONTROL(u"scroll", ui::ScrollableBox, c->GetHorScrollUnitPixels()), "11",
       "17"},
      {"vbar linesize", CONTROL(u"scroll", ui::ScrollableBox, c->GetVScrollBar()->GetLineSize()),
       "10", "15"},
      {"vbar thumbminlength",
       CONTROL(u"scroll", ui::ScrollableBox, c->GetVScrollBar()->GetThumbMinLength()), "21", "32"},
      {"vbar scale", CONTROL(u"scroll", ui::ScrollableBox, c->GetVScrollBar()->GetScalePercent()),
       "100", "150"},
      {"hbar linesize", CONTROL(u"scroll", ui::ScrollableBox, c->GetHScrollBar()->GetLineSize()),
       "8", "12"},
      {"inner size", CONTROL(u"inner", Control, (UiSize{c->GetFixedWidth(), c->GetFixedHeight()})),
       "500,200", "750,300"},
      {"tile itemsize", CONTROL(u"tiles", ui::TileBox, c->GetTileLayout()->GetItemSize()), "40,31",
       "60,47"},
      {"tile childmarginx", CONTROL(u"tiles", ui::TileBox, c->GetTileLayout()->GetChildMarginX()),
       "5", "8"},
      {"tile childmarginy", CONTROL(u"tiles", ui::TileBox, c->GetTileLayout()->GetChildMarginY()),
       "-1", "-1"},
      {"combo dropboxsize", CONTROL(u"combo", ui::Combo, c->GetDropBoxSize()), "0,150", "0,225"},
      {"combo textpadding", CONTROL(u"combo", ui::Combo, c->GetTextPadding()), "2,3,2,3",
       "3,5,3,5"},
      {"combo item height",
       CONTROL(u"combo", ui::Combo, c->GetListBox()->GetItemAt(0)->GetFixedHeight()), "21", "32"},
      {"combo item scale",
       CONTROL(u"combo", ui::Combo, c->GetListBox()->GetItemAt(0)->GetScalePercent()), "100",
       "150"},
      {"labelbox textpadding", CONTROL(u"labelbox", ui::ButtonBox, c->GetTextPadding()), "4,5,4,5",
       "6,8,6,8"},
      {"edit font twips", CONTROL(u"edit", ui::RichEdit, DefaultTwips(c)), "210", "315"},
      {"bare edit twips", CONTROL(u"bare_edit", ui::RichEdit, DefaultTwips(c)), "200", "200"},
      {"edit scale", CONTROL(u"edit", Control, c->GetScalePercent()), "100", "150"},
      {"edit textpadding", CONTROL(u"edit", ui::RichEdit, c->GetTextPadding()), "4,5,4,5",
       "6,8,6,8"},
      // Laid out: the root's padding, the margin and the fixed size.
      {"plain rectangle", CONTROL(u"plain", Control, c->GetPos()), "3,4,203,25", "5,6,305,38"},
  };
  DpiWindow* w = Open();
  // Painting comes before each pass over the table, so rows that depend on layout, such as the
  // plain rectangle, are read after the window was painted at that scale.
  w->PaintNow();
  for (const Property& p : props) EXPECT_EQ(p.read(*this, w), p.at100) << p.name;
  RescaleWindowForDpi(150, w, 100, false, UiPoint{0, 0});
  w->PaintNow();
  for (const Property& p : props) EXPECT_EQ(p.read(*this, w), p.at150) << p.name << " at 150";
  // The way back must land on the first values, so rounding may not drift: 21 becomes 32, and 32 /
  // 1.5 = 21.3 gives 21 again.
  RescaleWindowForDpi(100, w, 150, false, UiPoint{0, 0});
  w->PaintNow();
  for (const Property& p : props) EXPECT_EQ(p.read(*this, w), p.at100) << p.name << " back";
}

TEST_F(DpiRescaleTest, ChildrenAreRescaledBeforeTheirParents) {
  DpiWindow* w = Open();
  w->PaintNow();
  // Recording starts after the first paint and the log is cleared, so what follows comes from the
  // rescale alone.
  Find<ProbeBox>(u"outer")->StartRecording();
  Find<ProbeBox>(u"inner_probe")->StartRecording();
  log_.clear();
  RescaleWindowForDpi(150, w, 100, false, UiPoint{0, 0});
  // The inner box comes first, and each box is still at 100 while its child is at 150. A walk from
  // the parent down would log outer first, with its child not yet at 150.
  EXPECT_EQ(log_, (std::vector<std::string>{"inner_probe:100 150", "outer:100 150"}));
}

TEST_F(DpiRescaleTest, OneControlRounds) {
  struct Case {
    int value, from, to, want;
  };
  // -1 and -2 are markers; a width of 1 at 150 becomes 1 at 100 and 2 at 150
  // again.
  const Case cases[] = {{200, 100, 150, 300}, {300, 150, 100, 200}, {1, 150, 100, 1},
                        {1, 100, 150, 2},     {-1, 100, 150, -1},   {-2, 150, 100, -2},
                        {0, 100, 200, 0},     {31, 100, 115, 36}};
  for (const Case& c : cases) {
    ui::Control control;
    // The control's own scale is set to match the old scale passed to RescaleControl. Examples of
    // the rounding: 31 * 1.15 = 35.65 gives 36, and 1 / 1.5 = 0.67 gives 1, so a thin line does
    // not vanish.
    control.SetScalePercent(c.from);
    control.SetFixedWidth(c.value, false, false);
    control.SetFixedHeight(c.value, false);
    RescaleControl(c.to, &control, c.from);
    EXPECT_EQ(control.GetFixedWidth(), c.want) << c.value << " " << c.from << "->" << c.to;
    EXPECT_EQ(control.GetFixedHeight(), c.want) << c.value << " " << c.from << "->" << c.to;
  }
}

constexpr char kShadowLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="400,300" shadowattached="true">
  <VBox name="root"/>
</Window>)";

TEST_F(DpiRescaleTest, ShadowPaddingFollowsTheScale) {
  WriteSkinFile("resources/themes/default/dpi/shadow.xml", kShadowLayout);
  struct Case {
    bool moving;
    UiPoint cursor;
    UiRect want;
  };
  // At 100 the window is 400 x 300 plus 12 on each side at (100, 100); at
  // 150 it is 600 x 450 plus 18. Moving, the content point under the cursor,
  // 188 and 88 from the content's corner, becomes 282 and 132 from it.
  const Case cases[] = {{false, UiPoint{300, 200}, UiRect(100, 100, 736, 586)},
                        {true, UiPoint{300, 200}, UiRect(0, 50, 636, 536)},
                        {true, UiPoint{112, 112}, UiRect(94, 94, 730, 580)}};
  for (const Case& c : cases) {
    DpiWindow* w = Open("shadow.xml");
    w->MoveWindow(100, 100, 424, 324);
    // The expected rectangles are worked out from a 12 pixel shadow, so the test stops here if the
    // window starts with another one.
    ASSERT_EQ(w->GetShadowCorner(), UiRect(12, 12, 12, 12));
    RescaleWindowForDpi(150, w, 100, c.moving, c.cursor);
    EXPECT_EQ(w->GetPos(), c.want) << c.moving << " " << c.cursor.x;
    EXPECT_EQ(w->GetShadowCorner(), UiRect(18, 18, 18, 18));
    // With true, the size includes the shadow: 600 + 2 * 18 = 636 and 450 + 2 * 18 = 486.
    EXPECT_EQ(w->GetInitSize(true), (UiSize{636, 486}));
    w->DestroyWindow();
    // Stops TearDown from destroying this window again.
    window_ = nullptr;
  }
}

// Two monitors side by side, the right one at 144 DPI.
void SetTwoMonitors(ui::HeadlessBackend* backend) {
  ui::MonitorInfo left, right;
  left.rect = left.work = UiRect(0, 0, 1920, 1080);
  left.primary = true;
  right.rect = right.work = UiRect(1920, 0, 3840, 1080);
  // 144 / 96 is 150 percent; the left monitor keeps the default DPI, which the tests expect to
  // count as 100.
  right.dpi = 144;
  backend->SetMonitors({left, right});
}

TEST_F(DpiRescaleTest, DraggedToAMonitorOfAnotherDpiKeepsThePointUnderTheCursor) {
  WriteSkinFile("resources/themes/default/dpi/shadow.xml", kShadowLayout);
  SetTwoMonitors(backend_);
  DpiWindow* w = Open("shadow.xml", UiRect(100, 100, 524, 424));
  // The cursor is placed before the move because the rescale that the move sets off uses its
  // position as the fixed point.
  backend_->SetCursorPos(UiPoint{2100, 200});
  backend_->UserResize(w->GetHWND(), UiRect(2000, 100, 2424, 424));
  EXPECT_EQ(w->GetScalePercent(), 150);
  // 88 pixels into the content at 100 are 132 at 150.
  EXPECT_EQ(w->GetPos(), UiRect(1950, 50, 2586, 536));
  EXPECT_EQ(2100 - (w->GetPos().left + w->GetShadowCorner().left), 132);
}

TEST_F(DpiRescaleTest, MovedByCodeToAMonitorOfAnotherDpiOnlyResizes) {
  SetTwoMonitors(backend_);
  DpiWindow* w = Open("dpi.xml", UiRect(100, 100, 500, 400));
  // The cursor is far from the target, so a rescale that wrongly kept the point under it would
  // shift the window. The top left corner must stay at (2000, 100) while 400 x 300 grows to 600 x
  // 450.
  backend_->SetCursorPos(UiPoint{50, 50});
  w->MoveWindow(2000, 100, 400, 300);
  EXPECT_EQ(w->GetScalePercent(), 150);
  EXPECT_EQ(w->GetPos(), UiRect(2000, 100, 2600, 550));
  EXPECT_EQ(Find<ui::Control>(u"plain")->GetFixedWidth(), 300);
  w->MoveWindow(100, 100, 600, 450);
  EXPECT_EQ(w->GetScalePercent(), 100);
  EXPECT_EQ(w->GetPos(), UiRect(100, 100, 500, 400));
  EXPECT_EQ(Find<ui::Control>(u"plain")->GetFixedWidth(), 200);
}

// A plain Window without a layout has just its first size to scale. Scaling 400 x 300 once gives
// 600 x 450; applying the factor twice would give 900 x 675.
TEST_F(DpiRescaleTest, WindowWithoutRootTakesItsNewFirstSizeOnce) {
  ui::Window bare;
  ASSERT_NE(bare.Create(100, nullptr, u"", 0, 0, false, UiRect(10, 10, 410, 310)), nullptr);
  bare.SetInitSize(400, 300, false, false);
  RescaleWindowForDpi(150, &bare, 100, false, UiPoint{0, 0});
  EXPECT_EQ(bare.GetInitSize(), (UiSize{600, 450}));
  EXPECT_EQ(bare.GetPos(), UiRect(10, 10, 610, 460));
  EXPECT_EQ(bare.GetScalePercent(), 150);
  bare.DestroyWindow();
}

TEST_F(DpiRescaleTest, ToolTipWindowIsDropped) {
  DpiWindow* w = Open();
  w->PaintNow();
  Find<ui::Control>(u"plain")->SetToolTipText(u"提示");
  // The point (10, 10) lies inside the plain control, which covers 3,4 to 203,25. The tooltip
  // opens after a delay, so the clock is moved on and the loop run before its window is expected.
  backend_->MouseMove(w->GetHWND(), 10, 10);
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(600));
  loop_.RunUntilIdle();
  ASSERT_NE(w->GetToolTipWindow(), nullptr);
  RescaleWindowForDpi(150, w, 100, false, UiPoint{0, 0});
  EXPECT_EQ(w->GetToolTipWindow(), nullptr);
}

}  // namespace
}  // namespace zettrapad
