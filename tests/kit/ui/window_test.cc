/*
 * Creates windows from small layouts and drives them through backend_, which plays the native
 * side: it delivers clicks, keys, resizes and monitor changes and reports activation, drags and
 * titles. Dialog writes its life events into the fixture's log_, so tests can compare what ran and
 * in which order. Close leaves work for the message loop, so a test runs loop_ until idle before
 * it checks that a window is gone. After that the Dialog pointer must not be used, because the
 * window object has been deleted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/window/monitor.h"
#include "kit/ui/window/window_ex.h"
#include "kit/ui/window/windows_manager.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// Tests compute coordinates from these numbers: a 300 by 200 window, a caption 30 high, a sizing
// border of 4 and a minimum of 200 by 100. The shadow test also searches this text for the Window
// tag followed by a space, so that spot must keep its form.
constexpr char kDialog[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="300,200" caption="0,0,0,30" sizebox="4,4,4,4" mininfo="200,100">
  <VBox name="root" bkcolor="#FFFFFFFF">
    <HBox height="30">
      <Label name="title" text="标题" width="stretch"/>
      <Button name="btn_close" width="30" height="30"/>
    </HBox>
    <Control/>
    <Button name="btn_confirm" width="80" height="24" halign="right"/>
  </VBox>
</Window>)";

// A Dialog is made with new and never deleted by the tests; it goes away after its window is
// destroyed or could not be created. The log is borrowed and must outlive the window, since the
// destructor still writes to it.
class Dialog : public nim_comp::WindowEx {
 public:
  Dialog(std::u16string id, std::vector<std::string>* log) : id_(std::move(id)), log_(log) {}
  // Class name and id together are the key under which WindowsManager looks a window up.
  std::u16string GetWindowClassName() const override { return u"test_window_class"; }
  std::u16string GetWindowId() const override { return id_; }
  // Folder and file name lead to dialog/dialog.xml in the theme folder, where SetUp writes
  // kDialog.
  std::u16string GetSkinFolder() override { return u"dialog"; }
  std::u16string GetSkinFile() override { return u"dialog.xml"; }
  void InitWindow() override { log_->push_back("init"); }
  // Returning true means the key has been dealt with, and the window stays open.
  bool OnEscapeKey() override { return keep_on_escape_; }
  LRESULT OnClose(UINT m, WPARAM w, LPARAM l, bool& handled) override {
    log_->push_back("close");
    return nim_comp::WindowEx::OnClose(m, w, l, handled);
  }
  ~Dialog() override { log_->push_back("deleted"); }
  bool keep_on_escape_ = false;

 private:
  std::u16string id_;
  std::vector<std::string>* log_;
};

class WindowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    WriteSkinFile("resources/themes/default/dialog/dialog.xml", kDialog);
  }
  Dialog* Open(const std::u16string& id, int scale = 100, HWND owner = nullptr) {
    auto* d = new Dialog(id, &log_);
    // The empty rectangle leaves the size to the layout, multiplied by the scale. The check below
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    HWND hwnd = d->Create(scale, owner, u"", 0x00CE0000, WS_EX_TOOLWINDOW, true, UiRect());
    EXPECT_NE(hwnd, nullptr);
    return d;
  }
  // Destroys whatever is still registered, then lets the loop finish the pending work. Pointers
  // obtained from Open are dead afterwards.
  void CloseAll() {
    for (auto* w : nim_comp::WindowsManager::GetInstance()->GetAllWindows()) w->DestroyWindow();
    loop_.RunUntilIdle();
  }
  std::vector<std::string> log_;
};

TEST_F(WindowTest, CreateBuildsTheLayoutAtTheWindowScale) {
  for (int scale : {100, 150}) {
    Dialog* d = Open(u"scaled", scale);
    UiRect rc = d->GetPos();
    // At scale 150 the 300 by 200 layout becomes 450 by 300, the minimum 300 by 150, and the
    // button's height of 24 becomes 36.
    EXPECT_EQ(rc.GetWidth(), MulDiv(300, scale, 100));
    EXPECT_EQ(rc.GetHeight(), MulDiv(200, scale, 100));
    EXPECT_EQ(d->GetMinInfo(), (UiSize{MulDiv(200, scale, 100), MulDiv(100, scale, 100)}));
    d->PaintNow();
    Control* confirm = d->FindControl(u"btn_confirm");
    ASSERT_NE(confirm, nullptr);
    // Control positions count from the window's own corner, so the right edge of the right-aligned
    // button equals the window's width, wherever the window is on the screen.
    EXPECT_EQ(confirm->GetPos().right, rc.GetWidth());
    EXPECT_EQ(confirm->GetPos().GetHeight(), MulDiv(24, scale, 100));
    EXPECT_EQ(log_.back(), "init");
    CloseAll();
  }
}

TEST_F(WindowTest, WindowsManagerFindsReplacesAndForgets) {
  auto* mgr = nim_comp::WindowsManager::GetInstance();
  std::vector<std::string> lines;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { lines.push_back(line); });
  Dialog* first = Open(u"same");
  EXPECT_EQ(mgr->GetWindow(u"test_window_class", u"same"), first);
  EXPECT_EQ(mgr->GetWindow(u"test_window_class", u"other"), nullptr);
  // A second window under the same key is still created and takes over the entry; the clash is
  // only logged.
  Dialog* second = Open(u"same");
  EXPECT_EQ(mgr->GetWindow(u"test_window_class", u"same"), second);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("The window <class name: test_window_class, id: same> has already "
                              "registered !"),
            std::string::npos);
  // The replaced window closing does not forget the newer one.
  first->DestroyWindow();
  EXPECT_EQ(mgr->GetWindow(u"test_window_class", u"same"), second);
  second->Close(1);
  loop_.RunUntilIdle();
  EXPECT_EQ(mgr->GetWindow(u"test_window_class", u"same"), nullptr);
  EXPECT_TRUE(mgr->GetAllWindows().empty());
  // The observer holds a reference to the local vector, so it is taken off before the test ends.
  nbase::Log::SetObserverForTesting({});
}

TEST_F(WindowTest, FakeModalDisablesTheOwnerUntilTheDialogCloses) {
  Dialog* owner = Open(u"owner");
  owner->ShowWindow();
  Dialog* dialog = Open(u"dialog", 100, owner->GetHWND());
  dialog->CenterWindow();
  dialog->ShowModalFake(owner->GetHWND());
  EXPECT_TRUE(dialog->IsFakeModal());
  EXPECT_FALSE(owner->IsWindowEnabled());
  EXPECT_EQ(backend_->GetActiveNativeWindow(), dialog->GetHWND());
  // The disabled owner refuses to close and ignores input.
  backend_->RequestClose(owner->GetHWND());
  EXPECT_NE(owner->GetHWND(), nullptr);
  int clicks = 0;
  // The same click is sent twice, with the owner disabled and then enabled. The count going from 0
  // to 1 shows that it was the disabling, and not a wrong position, that held back the first one.
  owner->FindControl(u"btn_confirm")->AttachClick([&](EventArgs*) {
    ++clicks;
    return true;
  });
  owner->PaintNow();
  UiRect b = owner->FindControl(u"btn_confirm")->GetPos();
  // Trying to activate the disabled owner must leave the dialog as the active window.
  backend_->ActivateNativeWindow(owner->GetHWND());
  backend_->Click(owner->GetHWND(), b.left + 2, b.top + 2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(backend_->GetActiveNativeWindow(), dialog->GetHWND());

  dialog->Close(1);
  loop_.RunUntilIdle();
  EXPECT_TRUE(owner->IsWindowEnabled());
  EXPECT_EQ(backend_->GetActiveNativeWindow(), owner->GetHWND());
  backend_->Click(owner->GetHWND(), b.left + 2, b.top + 2);
  EXPECT_EQ(clicks, 1);
  CloseAll();
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "deleted"), 2);
}

TEST_F(WindowTest, APressFocusesOnlyControlsThatTakeTheKeyboard) {
  Dialog* d = Open(u"focus");
  d->ShowWindow();
  d->PaintNow();
  Control* button = d->FindControl(u"btn_confirm");
  const UiRect b = button->GetPos();
  for (bool keyboard : {false, true}) {
    // Focus is cleared in both rounds, so that the comparison depends on this round's click alone.
    d->SetFocus(nullptr);
    button->SetKeyboardEnabled(keyboard);
    backend_->Click(d->GetHWND(), b.left + 2, b.top + 2);
    EXPECT_EQ(d->GetFocus() == button, keyboard) << keyboard;
  }
  CloseAll();
}

TEST_F(WindowTest, EscapeClosesWithCodeOneUnlessTheHookTakesIt) {
  Dialog* keep = Open(u"keep");
  keep->keep_on_escape_ = true;
  backend_->KeyPress(keep->GetHWND(), VK_ESCAPE);
  loop_.RunUntilIdle();
  EXPECT_NE(keep->GetHWND(), nullptr);

  Dialog* d = Open(u"esc");
  // The handle and the close code are read while the object still exists; once the loop has run,
  // only the copied handle may be used to ask whether the window is gone.
  HWND hwnd = d->GetHWND();
  backend_->KeyPress(hwnd, VK_ESCAPE);
  EXPECT_EQ(d->GetCloseCode(), 1u);
  loop_.RunUntilIdle();
  EXPECT_FALSE(backend_->IsNativeWindow(hwnd));
  EXPECT_NE(std::find(log_.begin(), log_.end(), "close"), log_.end());
  CloseAll();
}

TEST_F(WindowTest, PressesOnTheCaptionAndBordersMoveAndSize) {
  Dialog* d = Open(u"drag");
  d->PaintNow();
  HWND hwnd = d->GetHWND();
  struct Case {
    int x, y;
    LRESULT drag;
  } cases[] = {
      {100, 15, HTCAPTION},       // the title label
      {298, 198, HTBOTTOMRIGHT},  // the corner inside the size box
      {1, 100, HTLEFT},
  };
  for (const Case& c : cases) {
    backend_->Click(hwnd, c.x, c.y);
    EXPECT_EQ(backend_->GetLastDrag(hwnd), c.drag) << c.x << "," << c.y;
  }
  int closes = 0;
  d->FindControl(u"btn_close")->AttachClick([&](EventArgs*) {
    ++closes;
    return true;
  });
  // The close button covers x from 270 to 300 inside the caption, so a press here clicks the
  // button.
  backend_->Click(hwnd, 285, 15);
  EXPECT_EQ(closes, 1);
  CloseAll();
}

TEST_F(WindowTest, MonitorsAndScaleBuckets) {
  MonitorInfo left, right;
  left.rect = UiRect(0, 0, 1920, 1080);
  left.work = UiRect(0, 0, 1920, 1040);
  left.dpi = 96;
  right.rect = UiRect(1920, 0, 3840, 2160);
  right.work = UiRect(1920, 0, 3840, 2100);
  right.dpi = 144;
  right.primary = true;
  backend_->SetMonitors({left, right});
  EXPECT_EQ(GetPrimaryMonitorDpi(), 144);
  // A point beyond the right monitor still finds it as the nearest. For the point at x = -50 the
  // flag decides: null, or the primary monitor, which is the right one although the left one is
  // nearer.
  HMONITOR far_right = MonitorFromPoint(UiPoint{5000, 10}, MONITOR_DEFAULTTONEAREST);
  MonitorInfo info;
  ASSERT_TRUE(GetMonitorInfo(far_right, &info));
  EXPECT_EQ(info.dpi, 144);
  EXPECT_EQ(MonitorFromPoint(UiPoint{-50, 10}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint(UiPoint{-50, 10}, MONITOR_DEFAULTTOPRIMARY), far_right);

  // The percentage is rounded to a whole number and then lowered to a step. 110 dpi is 114.6
  // percent, rounds to 115 and just reaches that step, while 143 dpi is 149 percent and stays at
  // 125. Anything above 200 is held there.
  const std::pair<int, int> buckets[] = {{96, 100},  {110, 115}, {120, 125}, {143, 125},
                                         {144, 150}, {168, 175}, {192, 200}, {400, 200}};
  for (auto [dpi, percent] : buckets) EXPECT_EQ(DpiToScalePercent(dpi), percent) << dpi;

  Dialog* d = Open(u"center");
  d->SetWindowPos(nullptr, 2000, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  d->CenterWindow();
  UiRect rc = d->GetPos();
  // Centring uses the work area of the monitor the window is on: left is 1920 + 810 = 2730, and
  // top is 950, taken from the work height of 2100 and not from the full 2160.
  EXPECT_EQ(rc.left, 1920 + (1920 - 300) / 2);
  EXPECT_EQ(rc.top, (2100 - 200) / 2);
  d->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(d->IsTopMost());
  EXPECT_EQ(d->GetPos(), rc);

  // Over a visible owner, the dialog centres on the owner.
  d->ShowWindow();
  // The last two arguments are width and height, so the owner's centre is (2400, 500). The 300 by
  // 200 child then starts at (2250, 400).
  d->MoveWindow(2100, 300, 600, 400);
  Dialog* child = Open(u"child", 100, d->GetHWND());
  child->CenterWindow();
  EXPECT_EQ(child->GetPos(), UiRect(2250, 400, 2550, 600));
  CloseAll();
}

TEST_F(WindowTest, AWindowWithoutItsLayoutIsNotCreated) {
  class Broken : public Dialog {
   public:
    using Dialog::Dialog;
    std::u16string GetSkinFile() override { return u"missing.xml"; }
  };
  auto* d = new Broken(u"broken", &log_);
  EXPECT_EQ(d->Create(100, nullptr, u"", 0, 0, true), nullptr);
  // The object outlives the failed Create until the loop runs, and calls on it without a native
  // window must do no harm. The log then holds just the deletion: neither InitWindow nor OnClose
  // ran.
  d->CenterWindow();
  d->ShowWindow();
  EXPECT_EQ(nim_comp::WindowsManager::GetInstance()->GetWindow(u"test_window_class", u"broken"),
            nullptr);
  loop_.RunUntilIdle();
  EXPECT_EQ(log_, (std::vector<std::string>{"deleted"}));
}

TEST_F(WindowTest, AWindowWithoutATitleIsNamedAfterItsCaptionElseTheApplication) {
  WriteSkinFile("resources/themes/default/dialog/blank.xml",
                R"(<Window size="300,200" caption="0,0,0,30"><VBox><HBox height="30">
                     <Label name="title" width="stretch"/><Label text="100%" width="60"/>
                   </HBox><Label text="正文"/></VBox></Window>)");
  class Blank : public Dialog {
   public:
    using Dialog::Dialog;
    std::u16string GetSkinFile() override { return u"blank.xml"; }
  };
  Window::SetApplicationName(u"程序");
  struct Case {
    const char* name;
    bool blank;  // the caption's label has no text
    std::u16string given;
    std::u16string title;
  };
  // A given title wins unless it is empty or equals the window class name. Next comes the text of
  // the caption's label, and last the application name. In the blank layout the label below the
  // caption is not used either.
  const Case cases[] = {
      {"caption text, no title", false, u"", u"标题"},
      {"caption text, the class name as title", false, u"test_window_class", u"标题"},
      {"a title of its own", false, u"设置", u"设置"},
      // The zoom figure after the empty label is no name.
      {"an empty caption label", true, u"test_window_class", u"程序"},
  };
  for (const Case& c : cases) {
    Dialog* d = c.blank ? new Blank(u"titled", &log_) : new Dialog(u"titled", &log_);
    ASSERT_NE(d->Create(100, nullptr, c.given, 0x00CE0000, 0, true), nullptr) << c.name;
    d->ShowWindow();
    loop_.RunUntilIdle();
    EXPECT_EQ(backend_->GetTitle(d->GetHWND()), c.title) << c.name;
    CloseAll();
  }
  // The caption's text as it changes; a title given later stays.
  Dialog* d = Open(u"changing");
  d->ShowWindow();
  loop_.RunUntilIdle();
  auto* title = dynamic_cast<Label*>(d->FindControl(u"title"));
  ASSERT_NE(title, nullptr);
  title->SetText(u"新的标题，更长");
  loop_.RunUntilIdle();
  EXPECT_EQ(backend_->GetTitle(d->GetHWND()), u"新的标题，更长");
  d->SetText(u"自己的");
  title->SetText(u"又一个");
  loop_.RunUntilIdle();
  EXPECT_EQ(backend_->GetTitle(d->GetHWND()), u"自己的");
  // An empty title hands the naming back to the caption, and at once: the loop is not run before
  // the check. The label's latest text is used, although it was set while the window had its own
  // title.
  d->SetText(u"");
  EXPECT_EQ(backend_->GetTitle(d->GetHWND()), u"又一个") << "given back to the caption";
  CloseAll();
  Window::SetApplicationName(u"");
}

class ShadowDialog : public Dialog {
 public:
  using Dialog::Dialog;
  std::u16string GetSkinFile() override { return u"shadow.xml"; }
};

TEST_F(WindowTest, AShadowSurroundsLayeredWindowsWhereACompositorRuns) {
  WriteSkinFile("resources/themes/default/dialog/shadow.xml",
                std::string(kDialog).replace(std::string(kDialog).find("<Window "), 8,
                                             "<Window shadowattached=\"true\" "));
  for (bool compositing : {true, false}) {
    backend_->SetCompositing(compositing);
    auto* d = new ShadowDialog(u"shadow", &log_);
    ASSERT_NE(d->Create(100, nullptr, u"", 0, 0, true), nullptr);
    d->ShowWindow();
    loop_.RunUntilIdle();
    // With a compositor the window grows by the shadow on each side and the root moves in by the
    // same amount, so the content keeps its 300 by 200. Without one there is no padding and the
    // input region is left empty.
    int pad = compositing ? kShadowSize : 0;
    EXPECT_EQ(d->GetShadowCorner(), UiRect(pad, pad, pad, pad));
    EXPECT_EQ(d->GetPos().GetWidth(), 300 + 2 * pad);
    EXPECT_EQ(d->GetInitSize(true), (UiSize{300 + 2 * pad, 200 + 2 * pad}));
    EXPECT_EQ(d->GetInitSize(), (UiSize{300, 200}));
    EXPECT_EQ(d->GetRoot()->GetPos(), UiRect(pad, pad, 300 + pad, 200 + pad));
    EXPECT_EQ(backend_->GetInputRegion(d->GetHWND()),
              compositing ? UiRect(pad, pad, 300 + pad, 200 + pad) : UiRect());
    if (compositing) {
      cairo_surface_t* s = backend_->GetPresentedSurface(d->GetHWND());
      ASSERT_NE(s, nullptr);
      // On a little-endian machine the fourth byte of an ARGB32 pixel is its alpha. Rows are found
      // by the stride, which may be larger than four times the width.
      auto alpha = [s](int x, int y) {
        return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x * 4 + 3];
      };
      // The shadow is clear at the window's outer edge and faint, below 64, next to the content,
      // which itself is opaque.
      EXPECT_EQ(alpha(0, 100), 0);
      EXPECT_GT(alpha(pad - 1, 100), 0);
      EXPECT_LT(alpha(pad - 1, 100), 64);
      EXPECT_EQ(alpha(pad + 5, 100), 255);
      // A press on the shadow neither drags nor reaches a control.
      backend_->Click(d->GetHWND(), 3, 100);
      EXPECT_EQ(backend_->GetLastDrag(d->GetHWND()), HTNOWHERE);
      // The caption lies inside the content.
      backend_->Click(d->GetHWND(), pad + 100, pad + 15);
      EXPECT_EQ(backend_->GetLastDrag(d->GetHWND()), HTCAPTION);
    }
    CloseAll();
  }
}

TEST_F(WindowTest, UserResizeKeepsTheMinimumSize) {
  Dialog* d = Open(u"limits", 150);
  UiRect rc = d->GetPos();
  // The request for 10 by 10 is raised to the scaled minimum, 200 by 100 times 1.5, which gives
  // 300 by 150.
  backend_->UserResize(d->GetHWND(), UiRect(rc.left, rc.top, rc.left + 10, rc.top + 10));
  EXPECT_EQ(d->GetPos().GetWidth(), 300);
  EXPECT_EQ(d->GetPos().GetHeight(), 150);
  d->PaintNow();
  EXPECT_EQ(d->GetRoot()->GetPos(), UiRect(0, 0, 300, 150));
  CloseAll();
}

// Records the DPI changes a window is told about.
class DpiDialog : public Dialog {
 public:
  using Dialog::Dialog;
  // The base handler is not called, so the change is recorded and not acted on. lParam carries a
  // pointer belonging to the sender, so the rectangle is copied during the call.
  LRESULT OnDpiChanged(UINT, WPARAM wParam, LPARAM lParam, bool& handled) override {
    dpis.push_back(LOWORD(wParam));
    suggested = *reinterpret_cast<UiRect*>(lParam);
    handled = true;
    return 0;
  }
  std::vector<int> dpis;
  UiRect suggested;
};

TEST_F(WindowTest, MovingToAMonitorOfAnotherDpiTellsTheWindow) {
  MonitorInfo left, right;
  left.rect = left.work = UiRect(0, 0, 1920, 1080);
  right.rect = right.work = UiRect(1920, 0, 3840, 1080);
  right.dpi = 144;
  backend_->SetMonitors({left, right});
  auto* d = new DpiDialog(u"dpi", &log_);
  d->Create(100, nullptr, u"", 0, 0, true, UiRect(100, 100, 400, 300));
  // This move stays on the left monitor and must send nothing. The next one crosses x = 1920 and
  // sends one message, whose rectangle is the very one asked for, 300 by 200 and not scaled up.
  d->MoveWindow(200, 100, 300, 200);
  EXPECT_TRUE(d->dpis.empty());
  d->MoveWindow(2000, 100, 300, 200);
  ASSERT_EQ(d->dpis, (std::vector<int>{144}));
  EXPECT_EQ(DpiToScalePercent(d->dpis[0]), 150);
  EXPECT_EQ(d->suggested, UiRect(2000, 100, 2300, 300));
  CloseAll();
}

}  // namespace
}  // namespace ui::testing
