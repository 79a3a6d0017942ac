// How the kit fits a Linux desktop, off-screen: Tab order, menus closed by a
// press elsewhere, the kit's own look of controls whose skin gives no
// picture, controls made in code taking their window's scale, and painting at
// the device's size under integer scaling.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/builder/builder.h"
#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/combo.h"
#include "kit/ui/controls/kit_controls.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/controls/slider.h"
#include "kit/ui/controls/tree_view.h"
#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"
#include "tests/kit/ui/pixel_compare.h"

namespace ui::testing {
namespace {

// A window at |scale| whose tree comes from a layout text.
class FitWindow : public Window {
 public:
  // Create comes first, so that the native window exists at |scale| when the tree is attached. The
  // window is painted before Open returns, because tests read positions with GetPos and pixels
  // from the surface right away. The returned handle is what the backend's key and mouse calls
  // take.
  HWND Open(Box* root, const UiRect& rc, int scale = 100) {
    HWND hwnd = Create(scale, nullptr, u"fit", WS_POPUP, 0, false, rc);
    AttachDialog(root);
    ShowWindow(true, true);
    PaintNow();
    return hwnd;
  }
};

class DesktopFitTest : public KitTest {
 protected:
  // The default font gives every label and check box a known face and size. The rich edit controls
  // are registered here because the layouts of the tests name the RichEdit tag, and a tree is
  // built only after SetUp.
  void SetUp() override {
    KitTest::SetUp();
    StartKit(R"(<Global><Font id="f" name="DejaVu Sans" size="14" default="true"/></Global>)");
    RegisterRichEditControls();
  }
  // The window goes before the kit that serves it, the reverse of SetUp. A test that has already
  // closed window_ itself still passes through this second DestroyWindow.
  void TearDown() override {
    window_.DestroyWindow();
    KitTest::TearDown();
  }
  // |scale| is the scale the layout's sizes are built at, which is separate from the scale of the
  // window that later receives the tree. The lambda makes a control for a tag by handing it to
  // CreateKitControl.
  Box* BuildTree(const std::string& xml, int scale = 100) {
    WindowBuilder builder;
    return builder.CreateFromText(
        xml, [](const std::u16string& tag) { return CreateKitControl(tag); }, nullptr, scale);
  }
  // Opens window_ with a tree built at 100, whatever |scale| says. A test that needs the tree
  // built at another scale calls BuildTree itself and opens its own FitWindow.
  HWND Open(const std::string& xml, const UiRect& rc = UiRect(0, 0, 400, 400), int scale = 100) {
    return window_.Open(BuildTree(xml), rc, scale);
  }
  // Without a focused control this gives "(none)", so a lost focus appears as a readable mismatch
  // and not as a null access.
  std::u16string FocusName() const {
    return window_.GetFocus() ? window_.GetFocus()->GetName() : u"(none)";
  }

  FitWindow window_;
};

// Eight controls here are Tab stops: ok, check, option, combo, list, slider, line and note. The
// label, the disabled, hidden and keyboard="false" buttons and the two rows are there to be passed
// over. The note names no multiline value and relies on multi-line being the default.
constexpr char kDialog[] = R"(
<VBox>
  <Label name="caption" text="a"/>
  <Button name="ok" width="40" height="20"/>
  <HBox height="20">
    <CheckBox name="check" width="40"/>
    <Button name="disabled" width="40" enabled="false"/>
    <Button name="hidden" width="40" visible="false"/>
    <Button name="no_keys" width="40" keyboard="false"/>
    <Option name="option" width="40"/>
  </HBox>
  <Combo name="combo" height="20"/>
  <ListBox name="list" height="40">
    <ListContainerElement name="row0" height="20"/>
    <ListContainerElement name="row1" height="20"/>
  </ListBox>
  <Slider name="slider" height="20"/>
  <RichEdit name="line" height="20" multiline="false"/>
  <RichEdit name="note" height="60"/>
</VBox>)";

TEST_F(DesktopFitTest, TabAndShiftTabWalkTheControlsThatTakeTheFocusInLayoutOrder) {
  HWND hwnd = Open(kDialog);
  const std::vector<std::u16string> order = {u"ok",   u"check",  u"option", u"combo",
                                             u"list", u"slider", u"line",   u"note"};
  std::vector<std::u16string> seen;
  for (size_t i = 0; i < order.size(); ++i) {
    // Nothing has the focus at first, so the first press must land on "ok" and the eighth on
    // "note".
    backend_->KeyPress(hwnd, VK_TAB);
    seen.push_back(FocusName());
  }
  EXPECT_EQ(seen, order) << "labels, disabled, hidden and keyboard-less controls and list rows "
                            "are skipped; a list is one stop";

  // The multi-line edit keeps Tab for its text.
  backend_->SendMessageTo(hwnd, WM_KEYDOWN, VK_TAB, 1);
  // The parts of one key press are sent one by one, so that the tab character surely follows the
  // key down. It must end up in the text while the focus stays.
  backend_->SendMessageTo(hwnd, WM_CHAR, u'\t', 1);
  backend_->SendMessageTo(hwnd, WM_KEYUP, VK_TAB, 1);
  EXPECT_EQ(FocusName(), u"note");
  EXPECT_EQ(static_cast<RichEdit*>(window_.FindControl(u"note"))->GetText(), u"\t");

  // Ctrl+Tab leaves it; Shift goes back, wrapping at the start.
  backend_->SetKeyDown(VK_SHIFT, true);
  // Both keys are down for this one press, since the note would keep a Tab without Ctrl. The
  // one-line edit it leads to lets Tab go, so Ctrl is released before the loop: note to line, then
  // slider, then list.
  backend_->SetKeyDown(VK_CONTROL, true);
  backend_->KeyPress(hwnd, VK_TAB);
  backend_->SetKeyDown(VK_CONTROL, false);
  seen = {FocusName()};
  for (int i = 0; i < 2; ++i) {
    backend_->KeyPress(hwnd, VK_TAB);
    seen.push_back(FocusName());
  }
  // Puts the focus on the first stop directly, so that the next Shift+Tab has to wrap to "note",
  // the last one.
  window_.SetFocus(window_.FindControl(u"ok"));
  backend_->KeyPress(hwnd, VK_TAB);
  seen.push_back(FocusName());
  backend_->SetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"line", u"slider", u"list", u"note"}));

  // Forward from the last stop wraps to the first.
  backend_->SetKeyDown(VK_CONTROL, true);
  // The focus is on the note again after the wrap, so going forward needs Ctrl as well.
  backend_->KeyPress(hwnd, VK_TAB);
  backend_->SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(FocusName(), u"ok");
}

TEST_F(DesktopFitTest, TheCharacterOfATabThatMovedTheFocusIsNotTyped) {
  HWND hwnd = Open(kDialog);
  // Starting at the slider, the first round moves to "line" and the second to "note". Each time
  // the character arrives when the new control already has the focus, and would be typed there if
  // it were not dropped.
  window_.SetFocus(window_.FindControl(u"slider"));
  auto* line = static_cast<RichEdit*>(window_.FindControl(u"line"));
  auto* note = static_cast<RichEdit*>(window_.FindControl(u"note"));
  // As the desktop sends a Tab: key down, its character, key up.
  for (int i = 0; i < 2; ++i) {
    backend_->SendMessageTo(hwnd, WM_KEYDOWN, VK_TAB, 1);
    backend_->SendMessageTo(hwnd, WM_CHAR, u'\t', 1);
    backend_->SendMessageTo(hwnd, WM_KEYUP, VK_TAB, 1);
  }
  EXPECT_EQ(FocusName(), u"note");
  EXPECT_EQ(line->GetText(), u"");
  EXPECT_EQ(note->GetText(), u"") << "the Tab that brought the focus is not typed into the note";
  // Only the character that belongs to the moving Tab is swallowed; the next one must reach the
  // note as usual.
  backend_->SendMessageTo(hwnd, WM_CHAR, u'x', 1);
  EXPECT_EQ(note->GetText(), u"x");
}

TEST_F(DesktopFitTest, ControlsWithoutStopsLeaveTabAlone) {
  HWND hwnd = Open(R"(<VBox><Label name="only" text="a"/></VBox>)");
  backend_->KeyPress(hwnd, VK_TAB);
  EXPECT_EQ(window_.GetFocus(), nullptr);
  // False tells the caller that no stop was found and the focus did not move.
  EXPECT_FALSE(window_.MoveFocusToNextTabStop());
}

// The colour at the middle of |rc|'s left edge in |window|'s picture.
uint32_t LeftEdgeColor(Window& window, const UiRect& rc) {
  // Painting first brings pending state changes, such as a new focus, into the picture that is
  // read below.
  window.PaintNow();
  cairo_surface_t* s = window.GetSurface();
  // The stride counts bytes, so the row is found on the byte pointer and only then read as 32-bit
  // pixels. For a rectangle from top 10 to bottom 40 this is row 25. The position is used as a
  // pixel index directly, which fits a device scale of 1.
  auto* row =
      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                  (rc.top + rc.bottom) / 2 * cairo_image_surface_get_stride(s));
  return row[rc.left];
}

// Menus closed by a press elsewhere, as the desktop's popup grab reports it.
class MenuOutsidePressTest : public DesktopFitTest {
 protected:
  void SetUp() override {
    DesktopFitTest::SetUp();
    // The two entries of 30 give the menu a height of 60 at a width of 120. The white background
    // cannot be mistaken for the red accent that marks an entry.
    WriteSkinFile("resources/themes/default/menu/fit_menu.xml",
                  "<Window><VBox width=\"120\" height=\"auto\" bkcolor=\"#FFFFFFFF\">"
                  "<MenuElement name=\"me_a\" height=\"30\"/>"
                  "<MenuElement name=\"me_b\" height=\"30\"/>"
                  "</VBox></Window>");
    // The owner covers 100 to 500 across and 100 to 400 down on the screen; the menus open at x
    // 600 and beyond, clear of it.
    owner_ = Open(R"(<VBox><Button name="ok" width="100" height="40"/></VBox>)",
                  UiRect(100, 100, 500, 400));
  }
  // Child menus take no focus, so that their parent stays open.
  CMenuWnd* OpenMenu(UiPoint at, HWND parent = nullptr) {
    // No test deletes the menu. The callback runs once for each menu that closes, so |closed_|
    // adds up over a parent and its child.
    auto* menu = new CMenuWnd(
        nullptr, [this] { ++closed_; }, parent);
    // The last argument is true for a child menu, which then takes no focus.
    EXPECT_TRUE(menu->Init(u"menu/fit_menu.xml", at, CMenuWnd::kPopupDown, parent != nullptr));
    menu->Show();
    return menu;
  }

  HWND owner_ = nullptr;
  int closed_ = 0;
};

TEST_F(MenuOutsidePressTest, APressOutsideEveryMenuClosesThemAndTheGrabEnds) {
  CMenuWnd* menu = OpenMenu(UiPoint{600, 300});
  // The handle is copied while the menu is open, because it is still needed after the menu has
  // closed.
  HWND hwnd = menu->GetHWND();
  EXPECT_EQ(backend_->GetPopupGrab(), hwnd);
  backend_->ClickOutside(UiPoint{1500, 900});
  EXPECT_EQ(closed_, 1);
  // The closing callback has already run at this point; the native window and the grab are checked
  // after the loop has worked off what the close left to do.
  loop_.RunUntilIdle();
  EXPECT_FALSE(backend_->IsNativeWindow(hwnd));
  EXPECT_EQ(backend_->GetPopupGrab(), nullptr);
}

TEST_F(MenuOutsidePressTest, APressOnAnotherWindowOfTheProgramClosesTheMenuAndStillActs) {
  OpenMenu(UiPoint{600, 300});
  int clicks = 0;
  window_.FindControl(u"ok")->AttachClick([&](EventArgs*) {
    ++clicks;
    return true;
  });
  // The point lies inside the 100 by 40 button, in the owner's own coordinates. One press has to
  // do both things: close the menu and click the button.
  backend_->Click(owner_, 20, 20);
  EXPECT_EQ(closed_, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MenuOutsidePressTest, TheArrowsStepThroughAMenuAndEnterPicksTheMarkedEntry) {
  ThemeColors theme;
  theme.accent = 0xFFFF0000;
  // The colours are set before the menu opens. A pure red accent occurs nowhere in the menu's
  // layout, so finding it on an entry's left edge means the mark.
  backend_->SetThemeColors(theme);
  CMenuWnd* menu = OpenMenu(UiPoint{600, 300});
  HWND hwnd = menu->GetHWND();
  std::vector<std::u16string> picked;
  for (const char16_t* name : {u"me_a", u"me_b"}) {
    // |name| is captured by value, as the loop variable is gone when the handler runs; |picked|
    // outlives the menu's use and is captured by reference.
    menu->FindControl(name)->AttachClick([&picked, name](EventArgs*) {
      picked.push_back(name);
      return true;
    });
  }
  auto marked = [&](const char16_t* name) {
    return LeftEdgeColor(*menu, menu->FindControl(name)->GetPos()) == theme.accent;
  };
  backend_->KeyPress(hwnd, VK_DOWN);
  EXPECT_TRUE(marked(u"me_a"));
  backend_->KeyPress(hwnd, VK_DOWN);
  EXPECT_TRUE(marked(u"me_b"));
  EXPECT_FALSE(marked(u"me_a"));
  // From me_b, Down wraps to me_a and Up wraps back to me_b, so both ends are crossed before the
  // check.
  backend_->KeyPress(hwnd, VK_DOWN);
  backend_->KeyPress(hwnd, VK_UP);
  EXPECT_TRUE(marked(u"me_b")) << "the steps wrap around at the ends";
  backend_->KeyPress(hwnd, VK_RETURN);
  EXPECT_EQ(picked, std::vector<std::u16string>{u"me_b"});
  EXPECT_EQ(closed_, 1) << "the pick closes the menu";
}

TEST_F(MenuOutsidePressTest, PressesOnAChildMenuKeepTheFamilyOpenUntilAPressOutside) {
  CMenuWnd* parent = OpenMenu(UiPoint{600, 300});
  // The parent starts at x 600 and is 120 wide, so 722 puts the child beside it with a gap of two
  // pixels.
  CMenuWnd* child = OpenMenu(UiPoint{722, 300}, parent->GetHWND());
  EXPECT_EQ(backend_->GetPopupGrab(), child->GetHWND()) << "the newest menu holds the grab";
  // A press on the parent menu reaches the child's grab outside its area.
  UiRect entry = parent->FindControl(u"me_b")->GetPos();
  // The pointer moves over the parent's entry first, as it would before a real press there.
  backend_->SendMessageTo(parent->GetHWND(), WM_MOUSEMOVE, 0,
                          MAKELPARAM(entry.left + 2, entry.top + 2));
  UiRect p = parent->GetPos(), c = child->GetPos();
  // The point is turned from the parent's coordinates to the screen and from there to the child's.
  // With the parent at 600 and the child at 722, x is 600 + 0 + 2 - 722 = -120: left of the child,
  // yet inside the parent. Such a press must not count as one outside the family.
  backend_->SendMessageTo(
      child->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON,
      MAKELPARAM(p.left + entry.left + 2 - c.left, p.top + entry.top + 2 - c.top));
  EXPECT_EQ(closed_, 0);
  // Closing the child hands the grab back to its parent.
  HWND parent_hwnd = parent->GetHWND();
  // This close brings |closed_| to 1; the press outside below closes the parent and makes it 2.
  child->Close();
  loop_.RunUntilIdle();
  EXPECT_EQ(backend_->GetPopupGrab(), parent_hwnd);
  backend_->ClickOutside(UiPoint{50, 50});
  EXPECT_EQ(closed_, 2);
}

// The list's side padding of 6 keeps a row's left edge apart from the list's own, so a mark on one
// is not read as a mark on the other. Three rows of 30 fill the height of 90 exactly, and row0
// starts selected so that the focus has a row to show on.
constexpr char kFocusDialog[] = R"(
<VBox bkcolor="#FFFFFFFF" padding="10,10,10,10" childmargin="10">
  <Button name="ok" width="80" height="30" bkcolor="#FFE0E0E0"/>
  <Button name="cancel" width="80" height="30" bkcolor="#FFE0E0E0"/>
  <ListBox name="list" height="90" bkcolor="#FFF0F0F0" padding="6,0,6,0">
    <ListContainerElement name="row0" height="30" selected="true"/>
    <ListContainerElement name="row1" height="30"/>
    <ListContainerElement name="row2" height="30"/>
  </ListBox>
  <RichEdit name="line" height="30" multiline="false"/>
  <RichEdit name="note" height="60"/>
</VBox>)";

TEST_F(DesktopFitTest, TheFocusShowsItsMarkWhenTheKeyboardMovedIt) {
  ThemeColors theme;
  theme.accent = 0xFFFF0000;
  backend_->SetThemeColors(theme);
  HWND hwnd = Open(kFocusDialog);
  auto rect = [&](const char16_t* name) { return window_.FindControl(name)->GetPos(); };
  // Looks up the position and repaints on each call, so one test can ask again after every key.
  auto marked = [&](const char16_t* name) {
    return LeftEdgeColor(window_, rect(name)) == theme.accent;
  };
  // Opening the window alone shows no mark; it takes a key to bring it up.
  EXPECT_FALSE(marked(u"ok"));

  backend_->KeyPress(hwnd, VK_TAB);
  EXPECT_TRUE(marked(u"ok"));
  EXPECT_FALSE(marked(u"cancel"));
  backend_->KeyPress(hwnd, VK_TAB);
  EXPECT_FALSE(marked(u"ok")) << "the mark leaves with the focus";
  EXPECT_TRUE(marked(u"cancel"));

  // Space and Enter work the focused button.
  int clicks = 0;
  window_.FindControl(u"cancel")->AttachClick([&](EventArgs*) {
    ++clicks;
    return true;
  });
  // Each key must click exactly once, which makes two in all.
  backend_->KeyPress(hwnd, VK_SPACE);
  backend_->KeyPress(hwnd, VK_RETURN);
  EXPECT_EQ(clicks, 2);

  // A list shows it on its selected row, and the arrows move both.
  backend_->KeyPress(hwnd, VK_TAB);
  EXPECT_EQ(FocusName(), u"list");
  EXPECT_TRUE(marked(u"row0"));
  backend_->KeyPress(hwnd, VK_DOWN);
  auto* list = static_cast<ListBox*>(window_.FindControl(u"list"));
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_FALSE(marked(u"row0"));
  EXPECT_TRUE(marked(u"row1"));

  // A press of the pointer hides it; the next key shows it again.
  UiRect row2 = rect(u"row2");
  // The press selects row2 and leaves no row marked, neither the new one nor the one marked
  // before.
  backend_->Click(hwnd, row2.left + 20, row2.top + 10);
  EXPECT_EQ(list->GetCurSel(), 2);
  EXPECT_FALSE(marked(u"row2"));
  EXPECT_FALSE(marked(u"row1"));
  // The step starts from the row the pointer chose, 2, and goes to 1: the keyboard and the pointer
  // share one selection.
  backend_->KeyPress(hwnd, VK_UP);
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_TRUE(marked(u"row1"));

  // A one-line field shows it too (a kind with a painting of its own);
  // a multi-line editor's caret shows where the focus is.
  backend_->KeyPress(hwnd, VK_TAB);
  EXPECT_EQ(FocusName(), u"line");
  EXPECT_TRUE(marked(u"line"));
  backend_->KeyPress(hwnd, VK_TAB);
  EXPECT_EQ(FocusName(), u"note");
  EXPECT_FALSE(marked(u"note"));
}

// Pixels of |rc| in |window|'s picture that differ from |background|.
int PaintedPixels(Window& window, const UiRect& rc, uint32_t background) {
  window.PaintNow();
  cairo_surface_t* s = window.GetSurface();
  int count = 0;
  for (int y = rc.top; y < rc.bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                            y * cairo_image_surface_get_stride(s));
    // Adds 1 for each pixel that is not exactly |background|, so smoothed edges count as painted
    // too. The right and bottom edges of |rc| are not included.
    for (int x = rc.left; x < rc.right; ++x) count += row[x] != background;
  }
  return count;
}

// True when at least one pixel in |rc| is exactly |argb|. A shape made only of blended edge pixels
// does not match, even if it was drawn in that colour.
bool HasColor(Window& window, const UiRect& rc, uint32_t argb) {
  window.PaintNow();
  cairo_surface_t* s = window.GetSurface();
  for (int y = rc.top; y < rc.bottom; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                            y * cairo_image_surface_get_stride(s));
    for (int x = rc.left; x < rc.right; ++x) {
      if (row[x] == argb) return true;
    }
  }
  return false;
}

TEST_F(DesktopFitTest, ControlsWithoutPicturesAreDrawnInTheThemesColours) {
  // The four colours differ from each other and from the grey background, so a pixel found later
  // tells which of them the control was drawn with.
  ThemeColors theme;
  theme.accent = 0xFFFF0000;
  theme.border = 0xFF00FF00;
  theme.text = 0xFF0000FF;
  theme.base = 0xFFFFFFFF;
  backend_->SetThemeColors(theme);
  // The same grey as the box's bkcolor below. The controls set no background of their own, so a
  // pixel of another colour is something a control painted.
  constexpr uint32_t kBk = 0xFF808080;
  Open(R"(
<VBox bkcolor="#FF808080">
  <CheckBox name="check" width="100" height="24"/>
  <CheckBox name="checked" width="100" height="24" selected="true"/>
  <Option name="option" width="100" height="24"/>
  <Option name="chosen" width="100" height="24" selected="true"/>
  <Slider name="slider" width="200" height="24" thumbsize="14,14" value="50"/>
  <Combo name="combo" width="200" height="24"/>
  <CheckBox name="skinned" width="100" height="24" normalimage="file='missing.png'"/>
  <CheckBoxBox name="row" width="100" height="24" selected="true">
    <CheckBox name="caption" width="60" height="24" mouse="false" selected="true"/>
  </CheckBoxBox>
</VBox>)");
  struct Case {
    const char16_t* name;
    uint32_t must_show;  // a colour the kit's look must use
  };
  // An option's round outline is all smoothed edge: no pixel of it is the
  // pure border colour, so only its paint is checked (0).
  for (const Case& c :
       {Case{u"check", theme.border}, Case{u"checked", theme.accent}, Case{u"option", 0},
        Case{u"chosen", theme.accent}, Case{u"slider", theme.accent}, Case{u"combo", theme.text}}) {
    UiRect rc = window_.FindControl(c.name)->GetPos();
    EXPECT_GT(PaintedPixels(window_, rc, kBk), 20) << nbase::WideToUtf8(c.name);
    // A zero means no colour is demanded; the count of painted pixels above is then the whole
    // check.
    if (c.must_show) {
      EXPECT_TRUE(HasColor(window_, rc, c.must_show)) << nbase::WideToUtf8(c.name);
    }
  }
  // A check mark sits on the checked box only.
  UiRect check = window_.FindControl(u"check")->GetPos();
  UiRect checked = window_.FindControl(u"checked")->GetPos();
  EXPECT_FALSE(HasColor(window_, check, theme.accent));
  EXPECT_GT(PaintedPixels(window_, checked, theme.accent), 0);
  // A skin that names a picture keeps its own look, even a missing one; a
  // row on a box and its caption that takes no pointer leave the state to
  // the row's own pictures.
  for (const char16_t* name : {u"skinned", u"row"}) {
    // Not a single pixel may change here. The row's rectangle also covers its caption, so a mark
    // drawn by the caption would be caught as well.
    EXPECT_EQ(PaintedPixels(window_, window_.FindControl(name)->GetPos(), kBk), 0)
        << nbase::WideToUtf8(name);
  }
}

TEST_F(DesktopFitTest, TheTextOfACheckBoxWithTheKitsBoxStartsBesideIt) {
  Open(R"(<VBox>
  <CheckBox name="plain" text="abc" height="24"/>
  <CheckBox name="padded" text="abc" height="24" textpadding="30,0,0,0"/>
  <CheckBox name="skinned" text="abc" height="24" normalimage="file='missing.png'"/>
</VBox>)");
  auto width = [&](const char16_t* name) { return window_.FindControl(name)->GetPos().GetWidth(); };
  // No control here sets a width, so each is as wide as its content. The skinned one has no kit
  // box and gives the width of the text alone, which the other two are measured against.
  int text = width(u"skinned");
  EXPECT_EQ(width(u"plain"), text + kDefaultIndicatorSize + kDefaultIndicatorGap);
  // The 30 replaces the room for the box and its gap; the two are not added together.
  EXPECT_EQ(width(u"padded"), text + 30) << "padding that already leaves room is kept";
}

TEST_F(DesktopFitTest, ControlsMadeInCodeTakeTheScaleOfTheWindowTheyJoin) {
  // The window runs at 125 while Open builds this tree at 100. The sizes below are written at 100
  // and must come out times 1.25.
  HWND hwnd = Open(R"(<VBox name="root">
  <ListBox name="list" height="300"/>
  <TreeView name="tree" height="300" indent="16"/>
  <Combo name="combo" height="30"/>
</VBox>)",
                   UiRect(0, 0, 500, 900), 125);
  ASSERT_NE(hwnd, nullptr);
  auto* root = static_cast<Box*>(window_.FindControl(u"root"));
  auto* list = static_cast<ListBox*>(window_.FindControl(u"list"));

  // Sized before it joins, and after.
  auto* before = new Control;
  // At this point the control belongs to no window, so 20 and the margins of 4 are plain values.
  // Joining the tree turns them into 25 and 5.
  before->SetFixedHeight(20);
  before->SetMargin(UiRect(4, 4, 4, 4));
  root->Add(before);
  EXPECT_EQ(before->GetScalePercent(), 125);
  EXPECT_EQ(before->GetFixedHeight(), 25);
  EXPECT_EQ(before->GetMargin(), UiRect(5, 5, 5, 5));
  auto* after = new Control;
  root->Add(after);
  // The control already knows its window's scale, so the value is converted as it is set: 20
  // becomes 25 here too. Either order has to give the same size.
  after->SetFixedHeight(20);
  EXPECT_EQ(after->GetFixedHeight(), 25);

  // A row from a layout file, built at 100.
  WriteSkinFile("resources/themes/default/rows/fit_row.xml",
                "<Window><ListContainerElement height=\"40\">"
                "<Label name=\"title\" text=\"t\" textpadding=\"8,0,8,0\"/>"
                "</ListContainerElement></Window>");
  // No scale is passed, so the row stays at 100 until the list takes it in.
  Box* row = CreateBoxFromLayout(u"rows/fit_row.xml",
                                 [](const std::u16string& tag) { return CreateKitControl(tag); });
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(list->Add(row));
  // 40 times 1.25 is 50. The title shows that the change also reaches the children of what is
  // added: its padding of 8 becomes 10 and the zeros stay.
  EXPECT_EQ(row->GetFixedHeight(), 50);
  auto* title = static_cast<Label*>(row->FindSubControl(u"title"));
  EXPECT_EQ(title->GetScalePercent(), 125);
  EXPECT_EQ(title->GetTextPadding(), UiRect(10, 0, 10, 0));

  // Tree nodes and combo items made in code.
  auto* tree = static_cast<TreeView*>(window_.FindControl(u"tree"));
  auto* node = new TreeNode;
  node->SetFixedHeight(24);
  // The node joins the tree first and the leaf joins the node afterwards, so the scale has to be
  // passed on through a node that was itself made in code.
  ASSERT_TRUE(tree->GetRootNode()->AddChildNode(node));
  auto* leaf = new TreeNode;
  leaf->SetFixedHeight(24);
  ASSERT_TRUE(node->AddChildNode(leaf));
  EXPECT_EQ(node->GetFixedHeight(), 30);
  EXPECT_EQ(leaf->GetFixedHeight(), 30);
  // The layout's indent of 16 becomes 20 for a leaf one level below its node.
  EXPECT_EQ(leaf->GetLayout()->GetPadding().left, 20) << "one level of indent at 125 %";
  auto* combo = static_cast<Combo*>(window_.FindControl(u"combo"));
  auto* item = new ListContainerElement;
  item->SetFixedHeight(20);
  // The combo has not been dropped down, yet the item must take the scale as soon as it is added.
  ASSERT_TRUE(combo->Add(item));
  EXPECT_EQ(item->GetFixedHeight(), 25);

  // Laid out at the window's scale.
  window_.PaintNow();
  // The checks above read the stored sizes; these read what the layout made of them after a paint.
  EXPECT_EQ(row->GetPos().GetHeight(), 50);
  EXPECT_EQ(before->GetPos().GetHeight(), 25);
}

// Writes a one-colour PNG of |size| pixels.
void WriteSolidPng(const std::filesystem::path& path, int size, double r, double g, double b) {
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  // The parts run from 0 to 1 and the colour is opaque, so 0, 0, 1 is read back later as
  // 0xFF0000FF.
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
  // picture.
  ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

class DeviceScaleTest : public DesktopFitTest {
 protected:
  // Replaces the monitors with a single one and has to run before the window opens. The dpi stays
  // at 96, so the layout scale remains 100 and only the device scale varies.
  void SetDeviceScale(int device_scale) {
    MonitorInfo m;
    m.rect = UiRect(0, 0, 1920, 1080);
    m.work = UiRect(0, 0, 1920, 1040);
    m.dpi = 96;
    m.device_scale = device_scale;
    m.primary = true;
    backend_->SetMonitors({m});
  }
};

TEST_F(DeviceScaleTest, AWindowOnADoubledScreenPaintsAtTheDevicesSizeWithTheSharperPicture) {
  // The plain picture is red, its "@200" twin blue.
  std::filesystem::path folder = root_dir_ / "resources/themes/default";
  WriteSolidPng(folder / "icon.png", 16, 1, 0, 0);
  // At 32 pixels the twin matches a 16 wide icon on a doubled screen one to one. The different
  // colours reveal which file was used.
  WriteSolidPng(folder / "icon@200.png", 32, 0, 0, 1);
  SetDeviceScale(2);
  Open(
      R"(<VBox bkcolor="#FFFFFFFF"><Control name="icon" width="16" height="16" bkimage="icon.png"/></VBox>)",
      UiRect(0, 0, 100, 80));
  EXPECT_EQ(window_.GetScalePercent(), 100) << "the layout stays at the logical scale";
  EXPECT_EQ(window_.GetDeviceScale(), 2);
  cairo_surface_t* s = window_.GetSurface();
  // 100 by 80 logical units become 200 by 160 device pixels.
  EXPECT_EQ(cairo_image_surface_get_width(s), 200);
  EXPECT_EQ(cairo_image_surface_get_height(s), 160);
  double sx = 0, sy = 0;
  cairo_surface_get_device_scale(s, &sx, &sy);
  EXPECT_EQ(sx, 2);
  // Positions stay in logical units; only the surface below them is doubled.
  EXPECT_EQ(window_.FindControl(u"icon")->GetPos(), UiRect(0, 0, 16, 16));
  // Device pixel (31, 31) is the last of the icon: blue, from the twin.
  auto pixel = [&](int x, int y) {
    // Takes device pixels, so a logical position has to be doubled before it is passed in.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       y * cairo_image_surface_get_stride(s))[x];
  };
  EXPECT_EQ(pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(pixel(31, 31), 0xFF0000FFu);
  // The icon ends at 16 * 2 = 32, so this is the first pixel past its corner and shows the box's
  // white.
  EXPECT_EQ(pixel(32, 32), 0xFFFFFFFFu);
}

TEST_F(DeviceScaleTest, TextOnADoubledScreenIsDrawnAtTheDevicesResolution) {
  constexpr char kText[] = R"(<VBox bkcolor="#FFFFFFFF">
  <Label name="l" text="Sharp text, 清晰" normaltextcolor="#FF000000" width="stretch" height="30"/>
  <CheckBox name="c" text="ok" selected="true" height="24"/>
</VBox>)";
  // 100 % on a doubled screen against 200 % on a plain one: the same pixels
  // (nearly: hinting works per device), not a blown-up picture.
  SetDeviceScale(2);
  // 240 by 80 at device scale 2 gives 480 by 160 pixels, the size of the plain window below, so
  // the two pictures can be compared pixel by pixel.
  Open(kText, UiRect(0, 0, 240, 80));
  // The extra reference keeps the picture alive after its window is destroyed; it is released at
  // the end of the test.
  cairo_surface_t* doubled = cairo_surface_reference(window_.GetSurface());
  window_.DestroyWindow();
  SetDeviceScale(1);
  FitWindow plain;
  // Both the tree and the window are at 200 here, which Open of the fixture cannot do because it
  // builds at 100.
  plain.Open(BuildTree(kText, 200), UiRect(0, 0, 480, 160), 200);
  // Fewer than 2 % of the pixels may count as different, which leaves room for hinting. The
  // comparison comes before the window closes, as no reference is held on its surface.
  EXPECT_LT(MismatchRatio(doubled, plain.GetSurface(), 96), 0.02);
  plain.DestroyWindow();
  cairo_surface_destroy(doubled);
}

}  // namespace
}  // namespace ui::testing
