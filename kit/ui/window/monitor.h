// Monitors, DPI and desktop state, answered by the installed backend.
//
// Thread: UI thread. Without a backend or monitors every lookup gives
// nullptr / 96 DPI / (0, 0).
#pragma once

#include "kit/backend/backend.h"

namespace ui {

HMONITOR MonitorFromPoint(UiPoint pt, DWORD flags);
HMONITOR MonitorFromRect(const UiRect& rc, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
bool GetMonitorInfo(HMONITOR monitor, MonitorInfo* info);
HMONITOR GetPrimaryMonitor();
int GetMonitorDpi(HMONITOR monitor);
int GetPrimaryMonitorDpi();
// The scale bucket of a DPI: MulDiv(dpi, 100, 96) lowered to 100, 115, 125,
// 150, 175 or 200.
int DpiToScalePercent(int dpi);
UiPoint GetCursorPos();
// As the desktop reports it: the high bit set while |vk| is down.
short GetKeyState(int vk);
// Ends the UI loop (thread 0, or the calling thread's loop when thread 0 is
// not registered) after the task that runs now.
void PostQuitMessage(int exit_code);

}  // namespace ui
