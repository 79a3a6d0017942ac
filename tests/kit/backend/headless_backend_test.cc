/*
 * Drives a HeadlessBackend directly and judges it by the messages its delegate receives and by
 * what its getters report. Each test builds its own backend and a Recorder, creates windows bound
 * to that recorder, then calls the backend as a user or the system would. Messages land in one
 * vector in arrival order, so tests check by index and clear it when only later traffic matters.
 * Pictures travel the other way: Present takes the surface the delegate hands out.
 */
#include "kit/backend/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <vector>

namespace ui {
namespace {

class Recorder : public NativeWindowDelegate {
 public:
  LRESULT OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
    messages.push_back({msg, wparam, lparam});
    return 0;
  }
  cairo_surface_t* GetSurfaceForPresent() override { return surface; }
  struct Message {
    UINT msg;
    WPARAM wparam;
    LPARAM lparam;
  };
  std::vector<Message> messages;
  // Not owned here: the test that sets it also destroys it, and must null it before another
  // Present could ask for it.
  cairo_surface_t* surface = nullptr;
};

TEST(HeadlessBackendTest, StackingKeepsTopmostAndOwnedWindowsAbove) {
  HeadlessBackend b;
  Recorder d;
  NativeWindowParams p;
  HWND a = b.CreateNativeWindow(p, &d);
  p.ex_style = WS_EX_TOPMOST;
  HWND top = b.CreateNativeWindow(p, &d);
  // The same params serve all four windows, so style and owner are reset by hand; otherwise c
  // would come out topmost or owned too.
  p.ex_style = 0;
  p.owner = a;
  HWND owned = b.CreateNativeWindow(p, &d);
  p.owner = nullptr;
  HWND c = b.CreateNativeWindow(p, &d);
  // The order runs from bottom to top: c is created after top yet stays below it.
  EXPECT_EQ(b.GetZOrder(), (std::vector<HWND>{a, owned, c, top}));
  b.ActivateNativeWindow(a);
  // Raising a takes owned along, directly above it, but both stop under the topmost window.
  EXPECT_EQ(b.GetZOrder(), (std::vector<HWND>{c, a, owned, top}));
  b.SetTopmost(top, false);
  b.ActivateNativeWindow(c);
  EXPECT_EQ(b.GetZOrder(), (std::vector<HWND>{a, owned, top, c}));
  EXPECT_EQ(b.CreateNativeWindow(p, nullptr), nullptr);
}

TEST(HeadlessBackendTest, InputArrivesAsPackedMessages) {
  HeadlessBackend b;
  Recorder d;
  NativeWindowParams p;
  p.rect = UiRect(100, 50, 300, 250);
  HWND h = b.CreateNativeWindow(p, &d);
  b.Click(h, 10, 20);
  // The window is not active: it is asked whether the press activates it first.
  ASSERT_EQ(d.messages.size(), 4u);
  EXPECT_EQ(d.messages[1].msg, WM_MOUSEACTIVATE);
  EXPECT_EQ(d.messages[2].msg, WM_LBUTTONDOWN);
  EXPECT_EQ(GET_X_LPARAM(d.messages[2].lparam), 10);
  EXPECT_EQ(GET_Y_LPARAM(d.messages[2].lparam), 20);
  EXPECT_EQ(d.messages[2].wparam, MK_LBUTTON);
  // Click takes window coordinates, the cursor is on the screen: 100 + 10 and 50 + 20.
  EXPECT_EQ(b.GetCursorPos(), (UiPoint{110, 70}));
  d.messages.clear();
  b.MoveNativeWindow(h, UiRect(0, 0, 50, 40));
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0].msg, WM_SIZE);
  EXPECT_EQ(LOWORD(d.messages[0].lparam), 50);
  EXPECT_EQ(HIWORD(d.messages[0].lparam), 40);
  // Coordinates are signed 16-bit halves: -5 is packed as 0xFFFB, which LOWORD would read as
  // 65531.
  EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-5, -7)), -5);
  EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-5, -7)), -7);
}

TEST(HeadlessBackendTest, PresentKeepsACopyOfThePicture) {
  HeadlessBackend b;
  Recorder d;
  d.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 3);
  HWND h = b.CreateNativeWindow(NativeWindowParams(), &d);
  EXPECT_EQ(b.GetPresentedSurface(h), nullptr);
  b.Present(h, UiRect(0, 0, 4, 3));
  // The source goes away before the result is read, so the checks below pass only on a picture the
  // backend holds itself.
  cairo_surface_destroy(d.surface);
  d.surface = nullptr;
  ASSERT_NE(b.GetPresentedSurface(h), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(b.GetPresentedSurface(h)), 4);
  EXPECT_EQ(b.GetPresentCount(h), 1);
  b.DestroyNativeWindow(h);
  EXPECT_FALSE(b.IsNativeWindow(h));
  b.Present(h, UiRect(0, 0, 4, 3));
}

TEST(HeadlessBackendTest, InputMethodCompositionAndCommit) {
  HeadlessBackend b;
  struct ImeRecorder : Recorder {
    LRESULT OnNativeMessage(UINT msg, WPARAM wparam, LPARAM lparam) override {
      if (msg == WM_IME_COMPOSITION) {
        // For this message lparam is a pointer, so the text is copied out during the call instead
        // of being read from the recorded message later.
        auto* p = reinterpret_cast<ImePreedit*>(lparam);
        texts.push_back(p->text);
        cursors.push_back(p->cursor);
      }
      return Recorder::OnNativeMessage(msg, wparam, lparam);
    }
    std::vector<std::u16string> texts;
    std::vector<int> cursors;
  } d;
  HWND h = b.CreateNativeWindow(NativeWindowParams(), &d);
  b.SetImeCursorRect(h, UiRect(10, 20, 12, 36));
  EXPECT_EQ(b.GetImeCursorRect(h), UiRect(10, 20, 12, 36));
  b.ImeCompose(h, u"zhong", 5);
  b.ImeCompose(h, u"中", 1);
  b.ImeCompose(h, u"", 0);
  // Three UTF-16 units, hence three WM_CHAR: one for the first character and a surrogate pair for
  // the emoji.
  b.ImeCommit(h, u"中😀");
  std::vector<UINT> msgs;
  for (auto& m : d.messages) msgs.push_back(m.msg);
  EXPECT_EQ(msgs, (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                     WM_IME_COMPOSITION, WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION,
                                     WM_CHAR, WM_CHAR, WM_CHAR}));
  EXPECT_EQ(d.texts, (std::vector<std::u16string>{u"zhong", u"中", u""}));
  EXPECT_EQ(d.cursors, (std::vector<int>{5, 1, 0}));
  EXPECT_EQ(d.messages[5].wparam, static_cast<WPARAM>(u'中'));
}

TEST(HeadlessBackendTest, MonitorsGetHandlesAndOnePrimary) {
  HeadlessBackend b;
  MonitorInfo m1, m2;
  m1.rect = UiRect(0, 0, 100, 100);
  m2.rect = UiRect(100, 0, 200, 100);
  b.SetMonitors({m1, m2});
  auto ms = b.GetMonitors();
  ASSERT_EQ(ms.size(), 2u);
  EXPECT_TRUE(ms[0].primary);
  EXPECT_FALSE(ms[1].primary);
  EXPECT_NE(ms[0].handle, ms[1].handle);
  EXPECT_NE(ms[0].handle, nullptr);
}

}  // namespace
}  // namespace ui
