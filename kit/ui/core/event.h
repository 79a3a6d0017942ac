// Control events: their numbers, what a handler receives, handler tables.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "kit/backend/geometry.h"
#include "kit/backend/win_types.h"

namespace ui {

class Control;

// Event numbers as windows of the program refer to them; they are stable.
enum EventType {
  kEventInternalDoubleClick = 0,
  kEventInternalMenu = 1,
  kEventInternalSetFocus = 2,
  kEventInternalKillFocus = 3,
  kEventNone = 4,
  kEventFirst = 5,
  kEventAll = 6,
  kEventKeyBegin = 7,
  kEventKeyDown = 8,
  kEventKeyUp = 9,
  kEventChar = 10,
  kEventSystemKey = 11,
  kEventKeyEnd = 12,
  kEventMouseBegin = 13,
  kEventMouseMove = 14,
  kEventMouseEnter = 15,
  kEventMouseLeave = 16,
  kEventMouseHover = 17,
  kEventMouseButtonDown = 18,
  kEventMouseButtonUp = 19,
  kEventMouseRightButtonDown = 20,
  kEventMouseRightButtonUp = 21,
  kEventMouseDoubleClick = 22,
  kEventMouseMenu = 23,
  kEventMouseScrollWheel = 24,
  kEventMouseEnd = 25,
  kEventSetFocus = 36,
  kEventKillFocus = 37,
  kEventWindowSize = 38,
  kEventWindowClose = 39,
  kEventSetCursor = 40,
  kEventClick = 41,
  kEventSelect = 42,
  kEventUnSelect = 43,
  kEventTextChange = 44,
  kEventReturn = 45,
  kEventTab = 46,
  kEventCustomLinkClick = 47,
  kEventImeStartComposition = 48,
  kEventImeEndComposition = 49,
  kEventScrollChange = 50,
  kEventValueChange = 51,
  kEventResize = 52,
  kEventVisibleChange = 53,
  kEventStateChange = 54,
  kEventNotify = 55,
  kEventLast = 56,
};

// What a handler receives. |ptMouse| is in window client coordinates;
// |dwTimestamp| is the kit's tick count in milliseconds.
struct EventArgs {
  EventType Type = kEventNone;
  Control* pSender = nullptr;
  uint64_t dwTimestamp = 0;
  UiPoint ptMouse;
  char16_t chKey = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  int pressure = 0;
};

// A handler returns false to stop the event: later handlers, bubbling and the
// control's own handling do not see it.
using EventCallback = std::function<bool(EventArgs*)>;
using EventCallbackList = std::vector<EventCallback>;
using EventMap = std::map<EventType, EventCallbackList>;

// The kit's tick count in milliseconds, from the base library's clock.
uint64_t GetTickCountMs();

}  // namespace ui
