// NoteFormEdgeBase: the screen-edge behaviour of a desktop note window.
//
// A window pushed against the left, right or top edge of a screen slides
// out of view until a 2-pixel strip of its body is left, slides back when
// the cursor touches that strip and away again when the cursor leaves. The
// same 50 ms tick shakes a window on request and brings back a window lost
// off every screen, and it calls the window's own periodic work (`OnTick`).
//
// The state machines are the non-virtual methods here; the window answers
// them through the 31 hooks, so that tests drive the machines with a fake
// window, the headless monitors and the manual clock. Monitors and work
// areas come from the kit's monitor layer.
//
// Thread: UI thread only. The tick chain waits on thread 2 between ticks and
// is bound weakly to this object, so it ends when the object is destroyed.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/base/callback.h"

namespace zettrapad {

class NoteFormEdgeBase {
 public:
  NoteFormEdgeBase() = default;
  virtual ~NoteFormEdgeBase() = default;

  // Hooks, answered by the window.
  virtual bool IsShown() = 0;
  // False while a dialog of the window shows, while a rich edit has the
  // focus, or while the left button is held over the window.
  virtual bool CanAutoHide() = 0;
  virtual bool IsFixed() = 0;
  virtual bool IsShowDelayOn() = 0;
  virtual bool IsHideDelayOn() = 0;
  virtual int GetShowDelayMs() = 0;
  virtual int GetHideDelayMs() = 0;
  // "left", "right", "top", "auto" or "none".
  virtual std::u16string GetEdgeHideSide() = 0;
  virtual int GetLeftMarginWidth() = 0;
  virtual int GetRightMarginWidth() = 0;
  virtual ui::UiRect GetVisibleRect() = 0;
  // Parts of the window's rectangle that are transparent to the cursor.
  virtual std::vector<ui::UiRect> GetEmptyStripRects() = 0;
  virtual std::vector<ui::UiRect> GetLeftTabGapRects() = 0;
  virtual std::vector<ui::UiRect> GetRightTabGapRects() = 0;
  virtual ui::UiRect GetFrameRect() = 0;
  virtual ui::UiPoint GetCursorPosition() = 0;
  // How far the body lies inside the frame on the side that matters while
  // hiding at, or sliding in from, each edge.
  virtual int GetLeftHideInset() = 0;
  virtual int GetLeftOverhang() = 0;
  virtual int GetRightHideInset() = 0;
  virtual int GetRightShowInset() = 0;
  virtual void Repaint() = 0;
  virtual void MoveTo(int x, int y, int width, int height) = 0;
  virtual void BringToFront() = 0;
  virtual void ReleaseFocusAfterDocking() = 0;
  virtual void ClearResizeBorder() = 0;
  virtual void UpdateResizeBorder() = 0;
  virtual void ShowAndActivate() = 0;
  virtual void OnEdgeModeEnded() = 0;
  virtual void PrepareShake() = 0;
  // The window's own work, once per tick while the edge work is on.
  virtual void OnTick(uint64_t tick) = 0;
  virtual int GetScalePercent() = 0;

  // Brings the window back into full view on the screen that touches it.
  void RestoreToScreen();
  // Whether the window, where it stands before it is first shown (its stored
  // place), is hidden or docked at an edge that its edge-hide mode docks at:
  // there it docks again, header off the screen or not, moved by |dx|.
  bool StoredAtItsEdge(int* dx);
  // The hit test of the auto-hide: the cursor is off the window's shape.
  bool IsCursorOutsideShape(bool use_strip_rects, bool use_left_gaps, bool use_right_gaps);
  // Posts the first tick; each tick posts the next one 50 ms later.
  void StartTicking();
  // One tick with |counter| (0 on the first tick of a window).
  void RunTick(uint64_t counter);

  void UpdateEdgeState(bool show_delay_on, int show_ticks, bool hide_delay_on, int hide_ticks);
  void StepLeftEdge(bool show_delay_on, int show_ticks, bool hide_delay_on, int hide_ticks);
  void StepRightEdge(bool show_delay_on, int show_ticks, bool hide_delay_on, int hide_ticks);
  void StepTopEdge(bool show_delay_on, int show_ticks, bool hide_delay_on, int hide_ticks);
  void StepAutoEdge(bool show_delay_on, int show_ticks, bool hide_delay_on, int hide_ticks);
  void StepShake();
  void KeepOnScreen();
  void UpdateSlideSteps();

  // Off until the registry has shown the window; off again before it closes.
  bool edge_work_on = false;
  // "none", "decreasing", "decreased", "counting_for_increasing",
  // "increasing", "increased" or "counting_for_decreasing".
  std::u16string state = u"none";
  // Where the window last finished hiding and docking; never cleared.
  std::u16string hidden_side;
  std::u16string docked_side;
  int show_counter = 0;
  int strip_show_counter = 0;
  int hide_counter = 0;
  // While set a hidden window slides in and a shown one stays.
  bool held_shown = false;
  int horizontal_step = 100;
  int vertical_step = 100;
  // "none", "required", or the running frame "shake_1" .. "shake_12".
  std::u16string shake = u"none";

 private:
  struct Delays {
    bool show_on;
    int show_ticks;
    bool hide_on;
    int hide_ticks;
  };
  bool Outside() { return IsCursorOutsideShape(true, true, true); }
  void MoveFrameTo(const ui::UiRect& frame, int left, int top);
  // Whether the desktop holds the sliding window back: its frame stayed at
  // |left| for kHeldBackTicks ticks of asking it to move. A window manager
  // may keep a part of a window on the screen (openbox a tenth); the window
  // then counts as hidden there, and the tab strips it takes hidden (a
  // narrower part on the screen) let the next slide go on.
  bool HeldBack(int left);
  static constexpr int kHeldBackTicks = 10;
  // Whether a hidden window was moved away (|body_out|: its body is no
  // longer at the strip), or, held back once, slides on.
  bool MovedAway(bool body_out);
  void FinishHiding(const std::u16string& side);
  void FinishDocking(const std::u16string& side);
  void BringToFrontUnlessFixed();
  // Out of "decreased": counting or sliding in, as the show delay says.
  void BeginShowing(const Delays& d);
  // "decreased" at any edge; |moved_away|: the body is no longer hidden.
  void StepHidden(bool cursor_on, const Delays& d, bool moved_away);
  // The shared steps of a side edge: the counting and the "increased" and
  // "counting_for_decreasing" states; |outside| as the edge sees it.
  void CountForIncreasing(bool outside, const Delays& d, const std::u16string& side);
  void StepShownStates(bool outside, const Delays& d);
  void PostNextTick(uint64_t counter);

  int slide_from_ = INT_MIN;
  int held_ticks_ = 0;
  int held_hides_ = 0;
  // Last, so that pending ticks are dropped first.
  nbase::SupportWeakCallback tick_owner_;
};

// The work area of the monitor holding |rc|; false when none holds it.
bool GetWorkAreaOf(const ui::UiRect& rc, ui::UiRect* work);

// What the account settings give, read leniently: the show delay of
// "display_note_delay_option" (1: 500 ms, anything else 1,000 ms), an
// "edge_hide" value ("none" unless one of the five), and the tab width of
// "tab_char_nums" at |scale_percent| (0 unless 2 to 10 characters).
int ShowDelayMsOfOption(int option);
std::u16string NormalizeEdgeHideSide(const std::u16string& side);
int TabStripWidthOf(const std::u16string& char_nums, int scale_percent);

// Which tab strips a combined window shows for its auto-hide state.
struct TabStripPlan {
  bool change_left = false;
  bool show_left = false;
  bool change_right = false;
  bool show_right = false;
  // The resize border follows any change, or the named strip appearing.
  bool border_on_any_change = false;
  bool border_on_left_shown = false;
  bool border_on_right_shown = false;
};
TabStripPlan PlanTabStrips(const std::u16string& state, const std::u16string& hidden_side,
                           const std::u16string& docked_side, bool show_tabs_when_hidden);

}  // namespace zettrapad
