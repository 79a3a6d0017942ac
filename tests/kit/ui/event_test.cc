/*
 * Sends raw mouse, key and wheel messages to headless windows, or events straight to controls, and
 * checks which handlers run, in what order, and what becomes of focus, scrolling and tooltips.
 * Handlers write to logs or counters that are compared with the expected sequence. The fixtures
 * start the kit before they make any control and drop their controls or window before the base
 * teardown shuts the kit down. Timed behaviour moves only when a test advances the manual clock
 * and then runs the loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/controls/button.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/tooltip.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// Records what reaches its own handling.
class Probe : public Control {
 public:
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  // Logs before the base class handles the event, so the entry's place in the log shows when
  // dispatch reached the control itself, after its handlers.
  void HandleMessage(EventArgs& args) override {
    log_->push_back("own:" + std::to_string(args.Type));
    Control::HandleMessage(args);
  }

 private:
  // Borrowed from the fixture, so the log can still be read after the probe is destroyed.
  std::vector<std::string>* log_;
};

// A window whose tree is built in code.
class CodeWindow : public Window {
 public:
  // Paints before returning, so a test can aim mouse points at the controls straight away without
  // running the loop. The tests do not delete the root once they have handed it over.
  HWND CreateWith(Box* root, int w, int h) {
    HWND hwnd = Create(100, nullptr, u"t", WS_POPUP, 0, false, UiRect(0, 0, w, h));
    AttachDialog(root);
    PaintNow();
    return hwnd;
  }
};

struct DispatchCase {
  const char* refuse;  // the handler that returns false, or ""
  // Includes the refusing handler itself, since a handler logs its name before it returns false.
  std::vector<std::string> expected;
};

// Holds a bare tree without a window, outer over inner over probe, so events are sent to the probe
// directly and bubble through two boxes.
class EventDispatchTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    outer_ = new Box;
    outer_->SetName(u"outer");
    inner_ = new Box;
    probe_ = new Probe(&log_);
    inner_->Add(probe_);
    outer_->Add(inner_);
  }
  void TearDown() override {
    // The tree has to go first, because the base teardown shuts down the kit it was built on.
    delete outer_;
    KitTest::TearDown();
  }
  // The callback reads refuse_ when it runs, not when it is made, so handlers attached once can
  // serve every case with a different one refusing.
  EventCallback Handler(std::string name) {
    return [this, name](EventArgs*) {
      log_.push_back(name);
      return name != refuse_;
    };
  }
  Box* outer_;
  Box* inner_;
  Probe* probe_;
  std::vector<std::string> log_;
  std::string refuse_;
};

TEST_F(EventDispatchTest, HandlersRunInOrderAndFalseStopsTheRest) {
  const DispatchCase cases[] = {
      {"", {"own41", "ownAll", "xml41", "inner41", "innerAll", "innerXml", "outer41", "own:41"}},
      {"own41", {"own41"}},
      {"ownAll", {"own41", "ownAll"}},
      {"xml41", {"own41", "ownAll", "xml41"}},
      {"innerAll", {"own41", "ownAll", "xml41", "inner41", "innerAll"}},
      {"outer41", {"own41", "ownAll", "xml41", "inner41", "innerAll", "innerXml", "outer41"}},
  };
  // The catch-all handlers are attached before the click ones, yet the expected log has click
  // first at both levels: order goes by kind, not by time of attaching. On each control it is the
  // handlers for the number, then the catch-all, then those from XML; inner comes before outer,
  // and the probe's own handling is last. The 41 in the names is the click number, as "own:41"
  // shows.
  probe_->AttachAllEvents(Handler("ownAll"));
  probe_->AttachClick(Handler("own41"));
  probe_->AttachXmlEvent(kEventClick, Handler("xml41"));
  inner_->AttachBubbledEvent(kEventAll, Handler("innerAll"));
  inner_->AttachBubbledEvent(kEventClick, Handler("inner41"));
  inner_->AttachXmlBubbledEvent(kEventClick, Handler("innerXml"));
  outer_->AttachBubbledEvent(kEventClick, Handler("outer41"));
  for (const DispatchCase& c : cases) {
    log_.clear();
    refuse_ = c.refuse;
    probe_->SendEvent(kEventClick);
    EXPECT_EQ(log_, c.expected) << "refusing " << c.refuse;
  }
}

TEST_F(EventDispatchTest, DetachRemovesEveryHandlerOfTheNumber) {
  probe_->AttachClick(Handler("a"));
  probe_->AttachClick(Handler("b"));
  probe_->AttachSelect(Handler("s"));
  // One call drops both "a" and "b" but leaves the select handler. The control's own handling is
  // not in the handler table, so "own:41" is still logged.
  probe_->DetachEvent(kEventClick);
  probe_->SendEvent(kEventClick);
  probe_->SendEvent(kEventSelect);
  EXPECT_EQ(log_, (std::vector<std::string>{"own:41", "s", "own:42"}));
}

TEST_F(EventDispatchTest, InternalEventsSkipTheTables) {
  probe_->AttachAllEvents(Handler("all"));
  EventArgs args;
  args.Type = kEventInternalDoubleClick;
  args.pSender = probe_;
  // Passes hand-made arguments straight in. Even the catch-all handler is skipped, and only the
  // control's own handling sees the event.
  probe_->HandleMessageTemplate(args);
  EXPECT_EQ(log_, (std::vector<std::string>{"own:0"}));
}

TEST_F(EventDispatchTest, AHandlerThatDestroysTheControlEndsTheDispatch) {
  probe_->AttachClick([this](EventArgs*) {
    log_.push_back("remove");
    // Destroys the control in the middle of its own dispatch; probe_ must not be used from here
    // on. The handler returns true, so it is the destruction and not a refusal that keeps "after",
    // "outer" and the probe's own handling out of the log.
    inner_->Remove(probe_);
    return true;
  });
  probe_->AttachAllEvents(Handler("after"));
  outer_->AttachBubbledEvent(kEventClick, Handler("outer"));
  probe_->SendEvent(kEventClick);
  EXPECT_EQ(log_, (std::vector<std::string>{"remove"}));
  EXPECT_EQ(inner_->GetCount(), 0);
}

// A 200 x 100 window with a 100 x 40 button in its top left corner. The tests use (10, 10) as a
// point on the button and (150, 80) as one off it.
class WindowEventTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    window_ = std::make_unique<CodeWindow>();
    auto* root = new VBox;
    button_ = new Button;
    button_->SetFixedWidth(100);
    button_->SetFixedHeight(40);
    root->Add(button_);
    hwnd_ = window_->CreateWith(root, 200, 100);
    ASSERT_NE(hwnd_, nullptr);
  }
  void TearDown() override {
    // The window must be gone before the base teardown shuts the kit down.
    window_.reset();
    KitTest::TearDown();
  }
  // Notes every event type the control gets. Returning true lets the dispatch go on, so recording
  // does not change what the control does.
  void Record(Control* c, std::vector<int>* out) {
    c->AttachAllEvents([out](EventArgs* a) {
      out->push_back(a->Type);
      return true;
    });
  }
  std::unique_ptr<CodeWindow> window_;
  Button* button_;
  HWND hwnd_;
};

TEST_F(WindowEventTest, MouseInputBecomesEventsInOrder) {
  std::vector<int> seen;
  Record(button_, &seen);
  backend_->Click(hwnd_, 10, 10);
  backend_->RightClick(hwnd_, 10, 10);
  backend_->MouseMove(hwnd_, 150, 80);
  // The left click gives enter, move, focus, down, up and click, with focus ahead of the press.
  // The right click gives another move but no second focus event, since the button already has it.
  // The last move lands off the button and shows up only as a leave.
  EXPECT_EQ(seen, (std::vector<int>{kEventMouseEnter, kEventMouseMove, kEventSetFocus,
                                    kEventMouseButtonDown, kEventMouseButtonUp, kEventClick,
                                    kEventMouseMove, kEventMouseRightButtonDown,
                                    kEventMouseRightButtonUp, kEventMouseMenu, kEventMouseLeave}));
  EXPECT_EQ(backend_->GetCursor(hwnd_), CursorType::kArrow);
}

TEST_F(WindowEventTest, ReleaseOutsideTheControlIsNoClick) {
  int clicks = 0;
  button_->AttachClick([&](EventArgs*) {
    ++clicks;
    return true;
  });
  backend_->SendMessageTo(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  // The drag leaves the button while the mouse button is down, so the release at (150, 80) must
  // not count.
  backend_->SendMessageTo(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 80));
  backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(150, 80));
  EXPECT_EQ(clicks, 0);
  // (99, 39) is the last pixel inside the 100 x 40 button, so this click also checks the edge.
  backend_->Click(hwnd_, 99, 39);
  EXPECT_EQ(clicks, 1);
}

// The desktop reports the second press of a quick pair as a double press.
TEST_F(WindowEventTest, TwoQuickClicksOnAButtonAreTwoClicks) {
  int clicks = 0;
  button_->AttachClick([&](EventArgs*) {
    ++clicks;
    return true;
  });
  backend_->SendMessageTo(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  // Stands where a second WM_LBUTTONDOWN would be. The button has to treat it as a press, or the
  // release after it would make no click and the count would stay at 1.
  backend_->SendMessageTo(hwnd_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
  backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(clicks, 2);
  // The pointer is still over the button after the release, so it rests in the hot state and not
  // the normal one.
  EXPECT_EQ(button_->GetState(), kControlStateHot);
}

// A row (a box with a click handler) of inner boxes: presses on its inner
// parts reach the row, unless the part handles the pointer itself.
TEST_F(KitTest, PressesOnPartsWithoutHandlersReachTheRowThatHasOne) {
  StartKit();
  struct Case {
    const char* name;
    // Prepares the inner box and leaf of a case; when null, the leaf is a Button instead of a
    // plain Control.
    std::function<void(Box* inner, Control* leaf, int* leaf_clicks)> make;
    // The expected counts. Both are 0 for the tooltip case: a tooltip alone makes the leaf keep
    // the press from the row, though the leaf has no click handler to count it.
    int row_clicks, leaf_clicks;
  } cases[] = {
      {"plain inner boxes", [](Box*, Control*, int*) {}, 1, 0},
      {"a leaf with its own handler",
       [](Box*, Control* leaf, int* clicks) {
         leaf->AttachClick([clicks](EventArgs*) {
           ++*clicks;
           return true;
         });
       },
       0, 1},
      {"a leaf with a tooltip", [](Box*, Control* leaf, int*) { leaf->SetToolTipText(u"tip"); }, 0,
       0},
      {"a button inside", nullptr, 0, 0},
      {"an inner box that takes no mouse",
       [](Box* inner, Control*, int*) { inner->SetMouseEnabled(false); }, 1, 0},
  };
  for (const Case& c : cases) {
    auto window = std::make_unique<CodeWindow>();
    auto* root = new VBox;
    auto* row = new HBox;
    row->SetFixedHeight(40);
    auto* inner = new VBox;
    Control* leaf = c.make ? new Control : new Button;
    leaf->SetFixedWidth(100);
    leaf->SetFixedHeight(40);
    inner->Add(leaf);
    row->Add(inner);
    root->Add(row);
    int row_clicks = 0, leaf_clicks = 0;
    row->AttachClick([&](EventArgs* a) {
      // Counts a click only when the row itself is the sender, so one sent by a part of it would
      // not pass for the row's own.
      row_clicks += a->pSender == row;
      return true;
    });
    if (c.make) c.make(inner, leaf, &leaf_clicks);
    HWND hwnd = window->CreateWith(root, 200, 100);
    ASSERT_NE(hwnd, nullptr);
    backend_->Click(hwnd, 20, 20);
    EXPECT_EQ(row_clicks, c.row_clicks) << c.name;
    EXPECT_EQ(leaf_clicks, c.leaf_clicks) << c.name;
  }
}

TEST_F(WindowEventTest, KeysGoToTheFocusedControl) {
  std::vector<int> seen;
  Record(button_, &seen);
  backend_->KeyPress(hwnd_, VK_RETURN);
  // Without focus the button sees nothing of the key, not even the key up.
  EXPECT_TRUE(seen.empty());
  button_->SetFocus();
  backend_->KeyPress(hwnd_, VK_RETURN);
  // Return on a focused button also clicks it, and the click comes on the way down, before the key
  // up.
  EXPECT_EQ(seen, (std::vector<int>{kEventSetFocus, kEventKeyDown, kEventClick, kEventKeyUp}));
}

TEST_F(WindowEventTest, SendNotifyCarriesTheLastMousePointAndTickCount) {
  backend_->MouseMove(hwnd_, 30, 20);
  // Moves time on after the mouse move, so the event has to carry the time of sending and not that
  // of the move.
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(1500));
  EventArgs seen;
  button_->AttachClick([&](EventArgs* a) {
    // Copies the whole event, because the checks run after the dispatch has ended.
    seen = *a;
    return true;
  });
  EXPECT_TRUE(window_->SendNotify(button_, kEventClick, 7, 9));
  EXPECT_EQ(seen.pSender, button_);
  EXPECT_EQ(seen.ptMouse, (UiPoint{30, 20}));
  // The clock counts in microseconds and the event in milliseconds, hence the division by 1000.
  EXPECT_EQ(seen.dwTimestamp, static_cast<uint64_t>(nbase::NowMicros() / 1000));
  EXPECT_EQ(seen.wParam, 7u);
  EXPECT_EQ(seen.lParam, 9);
}

TEST_F(WindowEventTest, WeakHandlersOfAClosedWindowNeverRun) {
  // This object lives to the end of the test and only its native window is closed, so it is the
  // close that must cut off the weak callbacks.
  auto other = std::make_unique<CodeWindow>();
  auto* other_root = new VBox;
  other->CreateWith(other_root, 50, 50);
  int runs = 0;
  // A handler on this window's button, bound weakly to the other window.
  button_->AttachClick(other->ToWeakCallback([&](EventArgs*) {
    ++runs;
    return true;
  }));
  other->Close(1);
  // Queued behind the close: the window is gone when it comes up.
  loop_.PostTask(other->ToWeakCallback([&] { ++runs; }));
  loop_.RunUntilIdle();
  EXPECT_EQ(other->GetHWND(), nullptr);
  // The button belongs to the window that is still open and does get the click; only the handler
  // bound to the closed window is skipped.
  backend_->Click(hwnd_, 10, 10);
  loop_.RunUntilIdle();
  EXPECT_EQ(runs, 0);
}

TEST_F(WindowEventTest, TooltipShowsAfterThePointerRestsAndHidesWhenItLeaves) {
  button_->SetToolTipText(u"关闭窗口");
  backend_->MouseMove(hwnd_, 10, 10);
  // Running the loop without moving the clock must not show the tip: the delay has not passed.
  loop_.RunUntilIdle();
  EXPECT_EQ(window_->GetToolTipWindow(), nullptr);
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(ToolTip::kDelayMs));
  loop_.RunUntilIdle();
  ToolTip* tip = window_->GetToolTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsShowing());
  EXPECT_EQ(tip->GetText(), u"关闭窗口");
  EXPECT_TRUE(backend_->IsTopmost(tip->GetHWND()));
  // Showing the tip must not make it the active window.
  EXPECT_EQ(backend_->GetActiveNativeWindow(), nullptr);
  UiRect rc = tip->GetPos();
  // The tip opens at the pointer's x and 20 pixels below it: the pointer is at (10, 10), so left
  // is 10 and top is 30.
  EXPECT_EQ(rc.left, 10);
  EXPECT_EQ(rc.top, 30);
  EXPECT_GT(rc.GetWidth(), 20);
  backend_->MouseMove(hwnd_, 150, 80);
  // Hiding happens within the mouse move itself, with no turn of the loop in between.
  EXPECT_FALSE(tip->IsShowing());
  // Leaving before the delay shows nothing.
  backend_->MouseMove(hwnd_, 10, 10);
  // One millisecond short of the delay, then the pointer leaves. The full delay that follows would
  // bring up the tip if leaving had not called off the pending show.
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(ToolTip::kDelayMs - 1));
  backend_->MouseMove(hwnd_, 150, 80);
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(ToolTip::kDelayMs));
  loop_.RunUntilIdle();
  EXPECT_FALSE(tip->IsShowing());
  window_->DestroyToolTipWindow();
  EXPECT_EQ(window_->GetToolTipWindow(), nullptr);
}

TEST_F(KitTest, LayoutHandlersApplyAttributesToTheirReceivers) {
  StartKit();
  auto window = std::make_unique<CodeWindow>();
  WindowBuilder builder;
  // A receiver attribute may name several controls separated by spaces; without one, the
  // attributes go to the control that holds the handler.
  Box* root = builder.CreateFromText(R"(
<VBox name="root">
  <BubbledEvent type="select" receiver="status" applyattribute="bkcolor=&quot;#FF00FF00&quot;"/>
  <Button name="show" height="20">
    <Event type="click" receiver="panel status" applyattribute="visible=&quot;true&quot;"/>
  </Button>
  <Button name="self" height="20">
    <Event type="click" applyattribute="enabled=&quot;false&quot;"/>
  </Button>
  <Control name="panel" height="20" visible="false"/>
  <Control name="status" height="20" visible="false"/>
</VBox>)");
  ASSERT_NE(root, nullptr);
  window->CreateWith(root, 100, 100);
  window->FindControl(u"show")->SendEvent(kEventClick);
  EXPECT_TRUE(window->FindControl(u"panel")->IsVisible());
  EXPECT_TRUE(window->FindControl(u"status")->IsVisible());
  window->FindControl(u"self")->SendEvent(kEventClick);
  EXPECT_FALSE(window->FindControl(u"self")->IsEnabled());
  // The panel has no handler of its own for select. The event bubbles to the root, whose
  // BubbledEvent colours the status control.
  window->FindControl(u"panel")->SendEvent(kEventSelect);
  EXPECT_EQ(window->FindControl(u"status")->GetBkColor(), u"#FF00FF00");
}

TEST_F(WindowEventTest, HidingTheFocusedControlTakesTheFocusAway) {
  button_->SetFocus();
  EXPECT_TRUE(button_->IsFocused());
  button_->SetFadeVisible(false);
  // The window must let go of the control at once, without waiting for the loop, and both sides
  // must agree that the focus is gone.
  EXPECT_EQ(window_->GetFocus(), nullptr);
  EXPECT_FALSE(button_->IsFocused());
}

// Takes the keys it is told to and counts the size/move brackets.
class KeyFilter : public IUIMessageFilter {
 public:
  LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM, bool& handled) override {
    if (msg == WM_ENTERSIZEMOVE || msg == WM_EXITSIZEMOVE) ++size_moves;
    // Written for every message, so only the key down of the chosen key is taken. Its key up and
    // the size/move messages are passed on to the window.
    handled = msg == WM_KEYDOWN && static_cast<int>(wParam) == swallow;
    return 0;
  }
  int swallow = 0;
  int size_moves = 0;
};

TEST_F(WindowEventTest, MessageFiltersSeeMessagesFirstAndCanTakeThem) {
  KeyFilter filter;
  filter.swallow = VK_RETURN;
  // The window is given a pointer to a local object, so the filter is removed again before the
  // test returns and the window outlives it.
  window_->AddMessageFilter(&filter);
  std::vector<int> seen;
  Record(button_, &seen);
  button_->SetFocus();
  // Throws away the focus event, leaving only what the keys cause.
  seen.clear();
  backend_->KeyPress(hwnd_, VK_RETURN);
  backend_->KeyPress(hwnd_, VK_SPACE);
  // The first key up is all that is left of Return: its key down was taken, and the click went
  // with it. Space comes through whole as down, click and up.
  EXPECT_EQ(seen, (std::vector<int>{kEventKeyUp, kEventKeyDown, kEventClick, kEventKeyUp}));
  backend_->UserResize(hwnd_, UiRect(0, 0, 300, 120));
  // One resize by the user gives one enter and one exit message, which makes 2.
  EXPECT_EQ(filter.size_moves, 2);
  window_->RemoveMessageFilter(&filter);
  seen.clear();
  backend_->KeyPress(hwnd_, VK_RETURN);
  EXPECT_EQ(seen, (std::vector<int>{kEventKeyDown, kEventClick, kEventKeyUp}));
}

// Keys held while what they are meant for is made come in the order typed
// once released; a key that holds again keeps the rest waiting, a hold ends
// by itself after its time, and held keys dropped go nowhere, nor do the
// keys typed on until a press of the pointer.
TEST_F(WindowEventTest, HeldKeysComeInOrderOnceReleased) {
  std::u16string typed;
  button_->AttachAllEvents([&](EventArgs* a) {
    if (a->Type != kEventChar) return true;
    typed += a->chKey;
    // Starts a new hold from inside the delivery of held keys, which is how the test makes a
    // release stop halfway.
    if (a->chKey == u'|') window_->HoldKeys(1000);
    return true;
  });
  button_->SetFocus();
  // Sends each character to the window as its own WM_CHAR; the button only gets it while it has
  // the focus.
  const auto type = [&](const std::u16string& text) {
    for (char16_t c : text) backend_->SendMessageTo(hwnd_, WM_CHAR, c, 0);
  };
  window_->HoldKeys(1000);
  type(u"ab|cd");
  EXPECT_TRUE(typed.empty());
  // Delivers a, b and the bar, whose handler holds again, so c and d stay queued. The e typed next
  // lines up behind them, and the second release brings "cde".
  window_->ReleaseKeys();
  EXPECT_EQ(typed, u"ab|");
  EXPECT_TRUE(window_->IsHoldingKeys());
  type(u"e");
  window_->ReleaseKeys();
  EXPECT_EQ(typed, u"ab|cde");

  window_->HoldKeys(1000);
  type(u"f");
  // Nobody releases this hold: it runs out after exactly its 1000 milliseconds and f is delivered,
  // not lost.
  clock_.Advance(nbase::TimeDelta::FromMilliseconds(1000));
  loop_.RunUntilIdle();
  EXPECT_EQ(typed, u"ab|cdef");
  EXPECT_FALSE(window_->IsHoldingKeys());

  typed.clear();
  window_->HoldKeys(1000);
  type(u"gh");
  // Throws away g and h, and i and j typed afterwards are lost too. The clock does not move here,
  // so only the press below can end this.
  window_->DropHeldKeys(60000);
  type(u"ij");
  EXPECT_TRUE(typed.empty());
  backend_->SendMessageTo(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 80));
  backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(150, 80));
  // The press was off the button, so the focus is set again to be sure k has somewhere to go.
  button_->SetFocus();
  type(u"k");
  EXPECT_EQ(typed, u"k");
}

// Ten rows of 50 pixels make 500 pixels of content in a window 100 pixels high, which leaves 400
// to scroll.
class ScrollInputTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    window_ = std::make_unique<CodeWindow>();
    auto* root = new VBox;
    list_ = new ScrollableBox(new VLayout);
    list_->EnableScrollBar(true, false);
    // One wheel notch scrolls by this much, as the wheel test relies on.
    list_->SetVerScrollUnitPixels(25);
    for (int i = 0; i < 10; ++i) {
      auto* row = new Control;
      row->SetFixedHeight(50);
      list_->Add(row);
    }
    root->Add(list_);
    hwnd_ = window_->CreateWith(root, 200, 100);
  }
  void TearDown() override {
    window_.reset();
    KitTest::TearDown();
  }
  std::unique_ptr<CodeWindow> window_;
  ScrollableBox* list_;
  HWND hwnd_;
};

TEST_F(ScrollInputTest, WheelOverAChildScrollsItsBox) {
  EXPECT_EQ(list_->GetScrollRange().cy, 400);
  auto wheel = [&](int notches) {
    // The wheel distance goes in the high word, and a negative one scrolls down. The point (20,
    // 20) lies over a row, so the message has to find its way from there to the box.
    backend_->SendMessageTo(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA),
                            MAKELPARAM(20, 20));
  };
  wheel(-2);
  EXPECT_EQ(list_->GetScrollPos().cy, 50);
  wheel(1);
  EXPECT_EQ(list_->GetScrollPos().cy, 25);
  // Five notches up from 25 would reach -100; the position stops at 0.
  wheel(5);
  EXPECT_EQ(list_->GetScrollPos().cy, 0);
}

TEST_F(ScrollInputTest, DraggingTheThumbScrollsInProportion) {
  ScrollBar* bar = list_->GetVScrollBar();
  ASSERT_TRUE(bar->IsVisible());
  UiRect thumb = bar->GetThumbRect();
  // A 100-pixel track over 500 pixels of content: a 30-pixel thumb (its
  // minimum) with 70 pixels to travel for 400 pixels of scrolling.
  EXPECT_EQ(thumb.GetHeight(), 30);
  int x = (thumb.left + thumb.right) / 2;
  // Grabs the thumb 5 pixels below its top. Later points are measured from the thumb's first
  // position, so top + 40 means a drag of 35 pixels.
  backend_->SendMessageTo(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, thumb.top + 5));
  backend_->SendMessageTo(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, thumb.top + 40));
  // 35 of the 70 pixels of travel is half the way, so 200 of the 400.
  EXPECT_EQ(list_->GetScrollPos().cy, 35 * 400 / 70);
  // Far past the end of the track: the position stops at the full range.
  backend_->SendMessageTo(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, thumb.top + 500));
  EXPECT_EQ(list_->GetScrollPos().cy, 400);
  backend_->SendMessageTo(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(x, thumb.top + 500));
  // A move near the top after the release. Were the thumb still held, this would scroll back up,
  // so staying at 400 shows the drag has ended.
  backend_->SendMessageTo(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
  EXPECT_EQ(list_->GetScrollPos().cy, 400);
}

}  // namespace
}  // namespace ui::testing
