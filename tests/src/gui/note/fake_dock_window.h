// A note window as the edge machines see it, answering from memory: for
// the edge tests and the edge benchmark.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/gui/base/note_form_edge_base.h"

namespace zettrapad {

// A window as the edge machines see it: a frame with transparent side
// margins of 9 and 10 pixels and no tab strips.
class FakeDockWindow : public NoteFormEdgeBase {
 public:
  bool IsShown() override { return shown; }
  bool CanAutoHide() override { return can_hide; }
  bool IsFixed() override { return fixed; }
  bool IsShowDelayOn() override { return show_delay_on; }
  bool IsHideDelayOn() override { return hide_delay_on; }
  int GetShowDelayMs() override { return show_delay_ms; }
  int GetHideDelayMs() override { return 500; }
  std::u16string GetEdgeHideSide() override { return side; }
  int GetLeftMarginWidth() override { return 9; }
  int GetRightMarginWidth() override { return 10; }
  ui::UiRect GetVisibleRect() override {
    return {frame.left + 9, frame.top, frame.right - 10, frame.bottom};
  }
  std::vector<ui::UiRect> GetEmptyStripRects() override { return strips; }
  std::vector<ui::UiRect> GetLeftTabGapRects() override { return {}; }
  std::vector<ui::UiRect> GetRightTabGapRects() override { return {}; }
  ui::UiRect GetFrameRect() override { return frame; }
  ui::UiPoint GetCursorPosition() override { return cursor; }
  int GetLeftHideInset() override { return 10; }
  int GetLeftOverhang() override { return 9; }
  int GetRightHideInset() override { return 9; }
  int GetRightShowInset() override { return 10; }
  void Repaint() override { calls.push_back("repaint"); }
  void MoveTo(int x, int y, int width, int height) override {
    frame = {x, y, x + width, y + height};
  }
  void BringToFront() override { calls.push_back("front"); }
  void ReleaseFocusAfterDocking() override {}
  void ClearResizeBorder() override { calls.push_back("clear border"); }
  void UpdateResizeBorder() override { calls.push_back("border"); }
  void ShowAndActivate() override {
    shown = true;
    calls.push_back("show");
  }
  void OnEdgeModeEnded() override { calls.push_back("ended"); }
  void PrepareShake() override { calls.push_back("prepare shake"); }
  void OnTick(uint64_t tick) override { last_tick = tick; }
  int GetScalePercent() override { return scale; }

  // Runs |n| ticks; the states after each, separated by spaces.
  std::string Ticks(int n) {
    std::string trace;
    for (int i = 0; i < n; ++i) {
      RunTick(counter++);
      trace += (trace.empty() ? "" : " ") + nbase::WideToUtf8(state);
    }
    return trace;
  }
  // Ticks until |target| is the state (at most |limit| ticks); how many.
  int TicksUntil(const std::u16string& target, int limit = 100) {
    for (int i = 1; i <= limit; ++i) {
      RunTick(counter++);
      if (state == target) return i;
    }
    return -1;
  }
  bool Called(const std::string& what) const {
    return std::find(calls.begin(), calls.end(), what) != calls.end();
  }

  ui::UiRect frame{400, 300, 819, 700};  // a 400 x 396 body
  ui::UiPoint cursor{1500, 900};
  std::vector<ui::UiRect> strips;
  bool shown = true;
  bool can_hide = true;
  bool fixed = false;
  bool show_delay_on = false;
  int show_delay_ms = 500;
  bool hide_delay_on = false;
  std::u16string side = u"left";
  int scale = 100;
  uint64_t counter = 0;
  uint64_t last_tick = 0;
  std::vector<std::string> calls;
};

}  // namespace zettrapad
