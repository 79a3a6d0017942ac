/*
 * Slides a note window out of view at a screen edge and back again by stepping a state machine
 * once per tick. A tick runs from RunTick to UpdateEdgeState, which first rescues a window lost
 * off the screens, then calls the step method of the configured edge, and last advances the shake.
 * The step methods share `state` and read the rectangles and the cursor afresh through the hooks,
 * so a slide is spread over several ticks and can turn round midway. The free functions at the end
 * turn settings and states into plain values for the window.
 */
#include "src/gui/base/note_form_edge_base.h"

#include <algorithm>

#include "kit/base/thread_checker.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/window/monitor.h"
#include "src/core/app_constants.h"
#include "src/gui/base/note_tabs.h"
#include "src/runtime/thread_numbers.h"

namespace zettrapad {
namespace {

// The edge tests count the rectangle's right and bottom edges as inside.
bool InRect(const ui::UiRect& rc, ui::UiPoint p) {
  return p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom;
}

bool InAny(const std::vector<ui::UiRect>& rects, ui::UiPoint p) {
  return std::any_of(rects.begin(), rects.end(),
                     [p](const ui::UiRect& rc) { return InRect(rc, p); });
}

// Rectangles that share an edge touch: a body hidden at the top ends on the
// work area's top line.
bool Touches(const ui::UiRect& a, const ui::UiRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Without a backend the list is empty, so callers must not take a first monitor for granted.
std::vector<ui::MonitorInfo> AllMonitors() {
  ui::Backend* backend = ui::Backend::Get();
  return backend ? backend->GetMonitors() : std::vector<ui::MonitorInfo>();
}

// True when a screen lies at |p|. The edge code probes one pixel beyond an edge with it: a
// neighbouring screen there, or a taskbar of the same screen, means that a window could not slide
// out of sight on that side.
bool MonitorHolds(ui::UiPoint p) { return ui::MonitorFromPoint(p, MONITOR_DEFAULTTONULL); }

int64_t TickMs() { return gAppConstants->form_timer_step_ms; }

}  // namespace

bool GetWorkAreaOf(const ui::UiRect& rc, ui::UiRect* work) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // DEFAULTTONULL matters: a rectangle off every screen must fail here and not be given the
  // nearest monitor. |*work| is left untouched on failure.
  HMONITOR monitor = ui::MonitorFromRect(rc, MONITOR_DEFAULTTONULL);
  ui::MonitorInfo info;
  if (!monitor || !ui::GetMonitorInfo(monitor, &info)) return false;
  *work = info.work;
  return true;
}

bool NoteFormEdgeBase::StoredAtItsEdge(int* dx) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  *dx = 0;
  const AppConstants& c = *gAppConstants;
  const std::u16string side = GetEdgeHideSide();
  const auto docks_at = [&](const std::u16string& edge) {
    return side == edge || side == c.edge_hide_auto;
  };
  const ui::UiRect v = GetVisibleRect();
  const ui::UiRect f = GetFrameRect();
  ui::UiRect w;
  if (!GetWorkAreaOf(v, &w)) return false;
  // Either resting place counts: hidden, with the frame's bottom 2 pixels below the work area's
  // top, or docked, with the visible top exactly on it. The comparisons are exact because the
  // slides end on exactly these values.
  if (docks_at(c.edge_hide_top) && (f.bottom == w.top + 2 || v.top == w.top) &&
      !MonitorHolds({(v.left + v.right) / 2, w.top - 1})) {
    return true;
  }
  if (docks_at(c.edge_hide_left) && !MonitorHolds({w.left - 1, v.top})) {
    if (f.right - GetLeftHideInset() == w.left + 2) return true;
    // Docked, the tab column it shows out of the edge work off the screen:
    // it comes in with that column, as a window dropped at the edge.
    if (f.left + GetLeftOverhang() == w.left) {
      *dx = w.left - v.left;
      return true;
    }
  }
  // The mirror of the left edge, with the body 2 pixels inside the right border when hidden or
  // flush with it when docked. |*dx| stays 0 here.
  return docks_at(c.edge_hide_right) &&
         (f.left + GetRightHideInset() == w.right - 2 ||
          f.right - GetRightShowInset() == w.right) &&
         !MonitorHolds({w.right + 1, v.top});
}

bool NoteFormEdgeBase::IsCursorOutsideShape(bool use_strip_rects, bool use_left_gaps,
                                            bool use_right_gaps) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiPoint p = GetCursorPosition();
  // The bounding rectangle is tested first; the rectangle lists only cut holes into it, so a point
  // in a hole counts as outside although the window surrounds it.
  if (!InRect(GetVisibleRect(), p)) return true;
  if (use_strip_rects && InAny(GetEmptyStripRects(), p)) return true;
  if (use_left_gaps && InAny(GetLeftTabGapRects(), p)) return true;
  if (use_right_gaps && InAny(GetRightTabGapRects(), p)) return true;
  return false;
}

// Call it once per window: a second call would start a second chain, and the delay counters and
// slides would run at double speed.
void NoteFormEdgeBase::StartTicking() { PostNextTick(0); }

// The next tick is posted only after RunTick has returned, so a slow tick delays the chain and
// ticks never pile up. The chain also goes on while the edge work is off. Capturing |this| relies
// on the weak callback, which does nothing once the owner is gone.
void NoteFormEdgeBase::PostNextTick(uint64_t counter) {
  auto tick = tick_owner_.ToWeakCallback([this, counter] {
    RunTick(counter);
    PostNextTick(counter + 1);
  });
  // Thread 2 keeps the time; the tick itself runs on the UI thread.
  auto wait = [tick] { nbase::PostTaskToThread(kUiThreadNumber, tick); };
  if (counter == 0) {
    nbase::PostTaskToThread(kGlobalMiscThreadNumber, wait);
  } else {
    nbase::PostDelayedTaskToThread(kGlobalMiscThreadNumber, wait,
                                   nbase::TimeDelta::FromMilliseconds(TickMs()));
  }
}

void NoteFormEdgeBase::RunTick(uint64_t counter) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Every fourth tick is often enough to follow a resize or a scale change. This comes before the
  // `edge_work_on` test, so the steps are already current when the edge work is switched on.
  if (counter % 4 == 0) UpdateSlideSteps();
  if (!edge_work_on) return;
  const int tick_ms = static_cast<int>(TickMs());
  const bool show_on = IsShowDelayOn();
  // Delays are counted in whole ticks, rounded down: with a 50 ms step, 500 ms gives 10 ticks. The
  // step must not be 0.
  const int show_ticks = GetShowDelayMs() / tick_ms;
  const bool hide_on = IsHideDelayOn();
  const int hide_ticks = GetHideDelayMs() / tick_ms;
  UpdateEdgeState(show_on, show_ticks, hide_on, hide_ticks);
  OnTick(counter);
}

void NoteFormEdgeBase::UpdateEdgeState(bool show_delay_on, int show_ticks, bool hide_delay_on,
                                       int hide_ticks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Runs even when auto-hide is barred, and before |before| is taken: a reset to "none" made by
  // the rescue therefore does not count as the edge mode ending below.
  if (IsShown()) KeepOnScreen();
  if (IsShown() && CanAutoHide()) {
    const std::u16string before = state;
    const std::u16string side = GetEdgeHideSide();
    const AppConstants& c = *gAppConstants;
    if (side == c.edge_hide_left) {
      StepLeftEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
    } else if (side == c.edge_hide_right) {
      StepRightEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
    } else if (side == c.edge_hide_top) {
      StepTopEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
    } else if (side == c.edge_hide_auto) {
      StepAutoEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
    }
    // Only the change into "none" is reported, so the window hears of it once and not on each tick
    // it stays free.
    if (before != u"none" && state == u"none") {
      OnEdgeModeEnded();
      UpdateResizeBorder();
    }
  }
  // Must come before StepShake, which turns "required" into "shake_1" in the same tick.
  // PrepareShake thus runs once per request, and the first movement follows on the next tick.
  if (shake == u"required") PrepareShake();
  StepShake();
}

void NoteFormEdgeBase::MoveFrameTo(const ui::UiRect& frame, int left, int top) {
  MoveTo(left, top, frame.GetWidth(), frame.GetHeight());
}

// The first call at a new |left| only records it. If the frame stays there, the following calls
// count up, and the eleventh call in a row gives true. Any movement in between starts the count
// again.
bool NoteFormEdgeBase::HeldBack(int left) {
  if (left != slide_from_) {
    slide_from_ = left;
    held_ticks_ = 0;
    return false;
  }
  if (++held_ticks_ < kHeldBackTicks) return false;
  ++held_hides_;
  return true;
}

bool NoteFormEdgeBase::MovedAway(bool body_out) {
  // A window that was never held back is simply reported as moved when its body is out.
  if (held_hides_ == 0) return body_out;
  // Held back once: the strips it took hidden let it slide on; held back
  // again, it stays hidden where the desktop keeps it.
  if (held_hides_ == 1 && body_out && Outside()) state = u"decreasing";
  return false;
}

void NoteFormEdgeBase::FinishHiding(const std::u16string& side) {
  // |held_ticks_| is still at the limit only when HeldBack ended this slide. Any other finish
  // forgets earlier hold-backs. It must be read before the reset below, and INT_MIN makes the next
  // slide start with a fresh position.
  if (held_ticks_ < kHeldBackTicks) held_hides_ = 0;
  slide_from_ = INT_MIN;
  held_ticks_ = 0;
  state = u"decreased";
  hidden_side = side;
  ClearResizeBorder();
}

void NoteFormEdgeBase::FinishDocking(const std::u16string& side) {
  held_hides_ = 0;
  state = u"increased";
  docked_side = side;
  UpdateResizeBorder();
  Repaint();
}

void NoteFormEdgeBase::BringToFrontUnlessFixed() {
  if (!IsFixed()) BringToFront();
}

// Without a delay the window is raised here. With one, raising is left to the first counting tick,
// so the strip comes to the front while the delay still runs.
void NoteFormEdgeBase::BeginShowing(const Delays& d) {
  if (d.show_on) {
    state = u"counting_for_increasing";
  } else {
    BringToFrontUnlessFixed();
    state = u"increasing";
  }
}

// The order sets the priority: `held_shown` skips the delay and ignores the cursor, and the cursor
// wins over a move. With none of them true the state stays as it is, including a "decreasing" that
// MovedAway has just set while the arguments were evaluated.
void NoteFormEdgeBase::StepHidden(bool cursor_on, const Delays& d, bool moved_away) {
  if (held_shown) {
    state = u"increasing";
  } else if (cursor_on) {
    BeginShowing(d);
  } else if (moved_away) {
    state = u"none";
  }
}

void NoteFormEdgeBase::CountForIncreasing(bool outside, const Delays& d,
                                          const std::u16string& side) {
  // The cursor left before the delay was over: back to "decreased", with the count starting from
  // zero next time.
  if (outside) {
    show_counter = 0;
    FinishHiding(side);
    return;
  }
  // With |show_ticks| 10, nine ticks count from 0 to 9 and the tenth starts the slide. A value of
  // 0 or 1 starts it on the first tick.
  if (show_counter + 1 >= d.show_ticks) {
    show_counter = 0;
    state = u"increasing";
  } else {
    if (show_counter == 0) BringToFrontUnlessFixed();
    ++show_counter;
  }
}

// "increased" and "counting_for_decreasing", the same at every edge.
void NoteFormEdgeBase::StepShownStates(bool outside, const Delays& d) {
  if (state == u"increased") {
    if (held_shown || !outside) return;
    state = d.hide_on ? u"counting_for_decreasing" : u"decreasing";
    return;
  }
  if (state != u"counting_for_decreasing") return;
  if (outside) {
    if (++hide_counter >= d.hide_ticks) {
      hide_counter = 0;
      state = u"decreasing";
    }
  } else {
    // Goes through "increasing" and not straight to "increased": the next step finds the window
    // already in place and docks it again.
    hide_counter = 0;
    state = u"increasing";
  }
}

void NoteFormEdgeBase::StepLeftEdge(bool show_delay_on, int show_ticks, bool hide_delay_on,
                                    int hide_ticks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Delays d{show_delay_on, show_ticks, hide_delay_on, hide_ticks};
  const ui::UiRect v = GetVisibleRect();
  ui::UiRect w;
  // Checked on every tick in every state, so a window dragged off the edge, or one that gains a
  // screen to its left, leaves the edge mode at once. A hidden window passes, since its left side
  // lies far beyond the border.
  if (!GetWorkAreaOf(v, &w) || v.left > w.left || MonitorHolds({v.left - 1, v.top})) {
    state = u"none";
    return;
  }
  const ui::UiRect f = GetFrameRect();
  const bool outside = Outside();
  const int body_right = f.right - GetLeftHideInset();
  const int hidden_right = w.left + 2;
  // A window dropped at the edge waits in "none" until the cursor leaves it, so it does not slide
  // away under the hand.
  if (state == u"none") {
    if (outside) state = u"decreasing";
  } else if (state == u"decreasing") {
    if (!outside) {
      state = u"increasing";
    } else if (body_right > hidden_right && !HeldBack(f.left)) {
      // The last step is shortened to land exactly on the strip. With a step of 100 and
      // |hidden_right| 2, a body right of 130 moves by 100 to 30, then by 28 to 2; the next tick
      // finishes.
      const int dx =
          body_right - horizontal_step > hidden_right ? horizontal_step : body_right - hidden_right;
      MoveFrameTo(f, f.left - dx, f.top);
    } else {
      // Reached at the strip, and also when the desktop has held the window back for too long.
      FinishHiding(u"left");
    }
  } else if (state == u"decreased") {
    StepHidden(!outside, d, MovedAway(body_right > hidden_right));
  } else if (state == u"counting_for_increasing") {
    CountForIncreasing(outside, d, u"left");
  } else if (state == u"increasing") {
    if (!held_shown && outside) {
      state = u"decreasing";
      return;
    }
    const int body_left = f.left + GetLeftOverhang();
    if (body_left < w.left) {
      // Clamped like the way out: from -130 with a step of 100 and a work area starting at 0, the
      // body goes to -30, then to 0, and docks on the tick after.
      const int dx = body_left + horizontal_step < w.left ? horizontal_step : w.left - body_left;
      MoveFrameTo(f, f.left + dx, f.top);
    } else {
      FinishDocking(u"left");
    }
  } else {
    StepShownStates(outside, d);
  }
}

void NoteFormEdgeBase::StepRightEdge(bool show_delay_on, int show_ticks, bool hide_delay_on,
                                     int hide_ticks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Delays d{show_delay_on, show_ticks, hide_delay_on, hide_ticks};
  const ui::UiRect v = GetVisibleRect();
  ui::UiRect w;
  // The mirror of the left edge's guard: free once the visible right side is inside the work area
  // or another screen continues to the right.
  if (!GetWorkAreaOf(v, &w) || v.right < w.right || MonitorHolds({v.right + 1, v.top})) {
    state = u"none";
    return;
  }
  const ui::UiRect f = GetFrameRect();
  const bool outside = Outside();
  const int body_left = f.left + GetRightHideInset();
  const int hidden_left = w.right - 2;
  if (state == u"none") {
    if (outside) state = u"decreasing";
  } else if (state == u"decreasing") {
    if (!outside) {
      state = u"increasing";
    } else if (body_left < hidden_left && !HeldBack(f.left)) {
      // With the work area ending at 1920 the target is 1918. A body left of 1850 and a step of
      // 100 would overshoot, so it moves by 68.
      const int dx =
          body_left + horizontal_step < hidden_left ? horizontal_step : hidden_left - body_left;
      MoveFrameTo(f, f.left + dx, f.top);
    } else {
      FinishHiding(u"right");
    }
  } else if (state == u"decreased") {
    StepHidden(!outside, d, MovedAway(body_left + 2 < w.right));
  } else if (state == u"counting_for_increasing") {
    CountForIncreasing(outside, d, u"right");
  } else if (state == u"increasing") {
    if (!held_shown && outside) {
      state = u"decreasing";
      return;
    }
    const int body_right = f.right - GetRightShowInset();
    if (body_right > w.right) {
      const int dx =
          body_right - horizontal_step > w.right ? horizontal_step : body_right - w.right;
      MoveFrameTo(f, f.left - dx, f.top);
    } else {
      FinishDocking(u"right");
    }
  } else {
    StepShownStates(outside, d);
  }
}

void NoteFormEdgeBase::StepTopEdge(bool show_delay_on, int show_ticks, bool hide_delay_on,
                                   int hide_ticks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const Delays d{show_delay_on, show_ticks, hide_delay_on, hide_ticks};
  const ui::UiRect v = GetVisibleRect();
  ui::UiRect w;
  // Unlike at the side edges, a missing monitor leaves the state alone here.
  if (!GetWorkAreaOf(v, &w)) return;
  const ui::UiRect f = GetFrameRect();
  const ui::UiPoint cursor = GetCursorPosition();
  // As high as the frame and ending 2 pixels below the work area's top, so it covers the place of
  // the hidden window: for a top of 0 and a height of 300 it spans -298 to 2.
  const ui::UiRect strip(v.left, w.top + 2 - f.GetHeight(), v.right, w.top + 2);
  const bool on_strip = w.top >= v.top && InRect(strip, cursor);
  const bool inside = InRect(v, cursor);
  // A cursor on the strip is handled apart and ends the step. The states not named here stay as
  // they are, so a docked window does not begin to hide while the cursor rests at the screen's
  // top.
  if (on_strip) {
    if (state == u"decreasing") {
      BringToFrontUnlessFixed();
      state = u"increasing";
    } else if (state == u"decreased") {
      BeginShowing(d);
    } else if (state == u"counting_for_increasing") {
      // Counts apart from `show_counter`, which serves a cursor that is inside the window but off
      // the strip.
      if (strip_show_counter + 1 >= d.show_ticks) {
        strip_show_counter = 0;
        state = u"increasing";
      } else {
        if (strip_show_counter == 0) BringToFrontUnlessFixed();
        ++strip_show_counter;
      }
    } else if (state == u"increasing") {
      if (v.top + vertical_step < w.top) {
        MoveFrameTo(f, f.left, f.top + vertical_step);
      } else {
        // The last move and the docking share one tick here, while the branch for a cursor off the
        // strip docks one tick later.
        MoveFrameTo(f, f.left, w.top);
        FinishDocking(u"top");
      }
    }
    return;
  }
  // Leaving the strip breaks its count, so only an unbroken stay reveals the window.
  strip_show_counter = 0;
  if (state == u"none") {
    if (w.top >= v.top && !inside) state = u"decreasing";
  } else if (state == u"decreasing") {
    if (inside) {
      state = u"increasing";
    } else if (v.bottom <= w.top + 2) {
      FinishHiding(u"top");
    } else {
      // For a work top of 0, a height of 300 and a step of 100, the frame top goes 0, -100, -200
      // and then to -298, which leaves the 2-pixel strip.
      const int top =
          f.bottom - vertical_step < w.top + 2 ? w.top + 2 - f.GetHeight() : f.top - vertical_step;
      MoveFrameTo(f, f.left, top);
    }
  } else if (state == u"decreased") {
    StepHidden(inside, d, v.bottom > w.top + 2);
  } else if (state == u"counting_for_increasing") {
    CountForIncreasing(!inside, d, u"top");
  } else if (state == u"increasing") {
    if (!held_shown && !inside) {
      state = u"decreasing";
    } else if (v.top < w.top) {
      MoveFrameTo(f, f.left, std::min(f.top + vertical_step, w.top));
    } else {
      FinishDocking(u"top");
    }
  } else if (state == u"increased") {
    if (held_shown) return;
    // The side edges free a dragged window in their opening guard; the top edge does it here, when
    // the cursor is on a window whose top is now below the work area's top.
    if (inside && w.top < v.top) {
      state = u"none";
    } else if (!inside) {
      state = d.hide_on ? u"counting_for_decreasing" : u"decreasing";
    }
  } else {
    StepShownStates(!inside, d);
  }
}

void NoteFormEdgeBase::StepAutoEdge(bool show_delay_on, int show_ticks, bool hide_delay_on,
                                    int hide_ticks) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect v = GetVisibleRect();
  ui::UiRect w;
  if (!GetWorkAreaOf(v, &w)) return;
  // The edge is chosen anew from the position on every tick, in the order top, left, right: a
  // window in the top left corner docks at the top. An edge followed by another screen is passed
  // over.
  if (w.top >= v.top && !MonitorHolds({(v.left + v.right) / 2, v.top - 1})) {
    StepTopEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
  } else if (w.left >= v.left && !MonitorHolds({v.left - 1, v.top})) {
    StepLeftEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
  } else if (v.right < w.right || MonitorHolds({v.right + 1, v.top})) {
    state = u"none";
  } else {
    StepRightEdge(show_delay_on, show_ticks, hide_delay_on, hide_ticks);
  }
}

void NoteFormEdgeBase::KeepOnScreen() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Only resting states are checked, so a slide or a running delay is not broken off.
  if (state != u"none" && state != u"decreased") return;
  const ui::UiRect f = GetFrameRect();
  ui::UiRect body = f;
  // The 2 pixels taken off the bottom matter: a frame hidden at the top ends at 2 for a work top
  // of 0, its body then at 0, which still touches the work area. One pixel more would have each
  // hidden window taken for lost.
  body.Deflate(ui::UiRect(GetLeftMarginWidth() + 2, 2, GetRightMarginWidth() - 2, 2));
  const std::vector<ui::MonitorInfo> monitors = AllMonitors();
  for (const ui::MonitorInfo& m : monitors) {
    if (Touches(m.work, body)) return;
  }
  // A window under the cursor is left where it is until the cursor goes.
  if (!Outside()) return;
  if (!monitors.empty()) {
    const ui::UiRect a = monitors.front().work;
    int left = f.left;
    // Only the axis on which the body lies beyond the work area changes. For a work area from 0 to
    // 1920 and a frame 400 wide, a window lost to the right gets left 1520.
    if (body.left >= a.right) {
      left = a.right - f.GetWidth();
    } else if (a.left >= body.right) {
      left = a.left;
    }
    int top = f.top;
    if (body.top >= a.bottom) {
      top = a.bottom - f.GetHeight();
    } else if (a.top >= body.bottom) {
      top = a.top;
    }
    MoveFrameTo(f, left, top);
    Repaint();
  }
  // Also set when there is no monitor to move to, so a hidden window does not keep waiting at an
  // edge that is gone.
  state = u"none";
}

void NoteFormEdgeBase::RestoreToScreen() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!IsShown()) ShowAndActivate();
  // The state and all three counts start over, or a half-run delay would carry into the next
  // docking.
  state = u"none";
  show_counter = 0;
  strip_show_counter = 0;
  hide_counter = 0;
  const ui::UiRect f = GetFrameRect();
  const std::vector<ui::MonitorInfo> monitors = AllMonitors();
  for (const ui::MonitorInfo& m : monitors) {
    const ui::UiRect& r = m.rect;
    if (!Touches(r, f)) continue;
    // Puts the frame 10 pixels inside each border that it reached or crossed. On a monitor from 0
    // to 1920, a frame from 1700 to 2100 gets 1700 + (1920 - 2100 - 10) = 1510 and ends at 1910.
    // The first monitor touched decides; with none the window is not moved.
    int left = r.left < f.left ? f.left : r.left + 10;
    int top = r.top < f.top ? f.top : r.top + 10;
    if (f.right >= r.right) left += r.right - f.right - 10;
    if (f.bottom >= r.bottom) top += r.bottom - f.bottom - 10;
    MoveFrameTo(f, left, top);
    break;
  }
  UpdateResizeBorder();
  Repaint();
}

void NoteFormEdgeBase::UpdateSlideSteps() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int scale = GetScalePercent();
  const int least = ui::MulDiv(100, scale, 100);
  if (IsShown()) {
    ui::UiRect body = GetFrameRect();
    body.Deflate(ui::UiRect(GetLeftMarginWidth() + 2, 2, GetRightMarginWidth() - 2, 2));
    if (body.GetWidth() > 0 && body.GetHeight() > 0) {
      // A quarter of the body, but no less than 150 pixels at 100 percent scale: a body 800 wide
      // steps by 200, one 400 wide by 150. The vertical minimum is 100.
      horizontal_step = std::max(body.GetWidth() * 25 / 100, ui::MulDiv(150, scale, 100));
      vertical_step = std::max(body.GetHeight() * 25 / 100, least);
      return;
    }
  }
  // Hidden, or with margins that leave no body: fall back to a step that is still above zero,
  // since a slide with step 0 would never arrive.
  horizontal_step = least;
  vertical_step = least;
}

void NoteFormEdgeBase::StepShake() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (shake == u"none") return;
  if (shake == u"required") {
    shake = u"shake_1";
    return;
  }
  int frame = 0;
  if (shake.rfind(u"shake_", 0) == 0) {
    // Reads the frame number up to the first character that is not a digit. With no digits, or
    // another prefix, it stays 0 and the range check below ends the shake.
    for (char16_t ch : shake.substr(6)) {
      if (ch < u'0' || ch > u'9') break;
      frame = frame * 10 + (ch - u'0');
    }
  }
  if (frame < 1 || frame > 12) {
    shake = u"none";
    return;
  }
  // Down, right, up, left, three times over.
  static constexpr int kDx[] = {0, 1, 0, -1};
  static constexpr int kDy[] = {1, 0, -1, 0};
  const int d = ui::MulDiv(5, GetScalePercent(), 100);
  const ui::UiRect f = GetFrameRect();
  // Frame 7 gives (7 - 1) % 4 = 2, the upward move. Each move starts from the current frame, and
  // four of them cancel out, so after twelve the window is back where it began; a count that is no
  // multiple of 4 would leave it shifted.
  const int phase = (frame - 1) % 4;
  MoveFrameTo(f, f.left + kDx[phase] * d, f.top + kDy[phase] * d);
  if (frame == 12) {
    shake = u"none";
  } else {
    std::string next = std::to_string(frame + 1);
    shake = u"shake_" + std::u16string(next.begin(), next.end());
  }
}

int ShowDelayMsOfOption(int option) { return option == 1 ? 500 : 1000; }

std::u16string NormalizeEdgeHideSide(const std::u16string& side) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& c = *gAppConstants;
  // The match is exact, so a different case or an empty value ends as the "none" constant too.
  for (const std::u16string* known :
       {&c.edge_hide_top, &c.edge_hide_left, &c.edge_hide_right, &c.edge_hide_auto}) {
    if (side == *known) return side;
  }
  return c.edge_hide_none;
}

int TabStripWidthOf(const std::u16string& char_nums, int scale_percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return GetTabWidthFor(char_nums, scale_percent, true);
}

// Sliding and counting states match no branch and return a plan that changes nothing, so the
// strips stay as the last resting state set them. The same holds for an empty or unknown side.
TabStripPlan PlanTabStrips(const std::u16string& state, const std::u16string& hidden_side,
                           const std::u16string& docked_side, bool show_tabs_when_hidden) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  TabStripPlan plan;
  const auto set = [&plan](bool left, bool right) {
    plan.change_left = plan.change_right = true;
    plan.show_left = left;
    plan.show_right = right;
  };
  if (state == u"none") {
    set(true, false);
    plan.border_on_any_change = true;
  } else if (state == u"decreased") {
    // At a side edge only the strip facing the screen can be seen: hidden or docked at the left
    // that is the right one, and the reverse at the right. While hidden it shows only if
    // |show_tabs_when_hidden| asks for it.
    if (hidden_side == u"left") {
      set(false, show_tabs_when_hidden);
    } else if (hidden_side == u"right") {
      set(show_tabs_when_hidden, false);
    } else if (hidden_side == u"top") {
      set(true, false);
    }
  } else if (state == u"increased") {
    if (docked_side == u"left") {
      set(false, true);
      plan.border_on_right_shown = true;
    } else if (docked_side == u"right") {
      set(true, false);
      plan.border_on_left_shown = true;
    } else if (docked_side == u"top") {
      set(true, false);
    }
  }
  return plan;
}

}  // namespace zettrapad
