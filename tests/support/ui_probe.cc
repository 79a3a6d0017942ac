// Linked into the program of a test build: with ZP_UI_PROBE naming a folder,
// the program tells a desktop test what its windows hold, as the kit lays
// them out, and counts the click handlers that ran.
//
// Every 100 ms on the UI thread, once the kit has dispatched its first event
// or drawn its first window:
// - a file "request" in the folder asks for "windows.txt", written whole
//   (through a rename) and the request removed;
// - a file "dry" makes every pointer, click and selection handler skip its
//   work (counted all the same), so a test may click every control and
//   change nothing.
//
// windows.txt, one line each, fields split by '\t':
//   W  native id  class  window id  x,y,w,h on the screen  focused control  draws
//      accent (the desktop theme's, in which the focus mark shows: RRGGBB)
//   C  kind  name  x,y,w,h on the screen  clickable  picture  fits  clicks  text
//      typed
// for every visible window and every visible control with a size, depth
// first. "draws": how often the backend has drawn the window on the screen
// since the window was made (a dump comes on a later turn of the loop than
// a draw, so a window with draws shows its picture). "clickable": click
// handlers; "picture": a background or state image (both only for an
// enabled control); "fits": 1 or 0 for a control with text (its text in its
// box), - otherwise; "clicks": click handlers run so far. Each run of click
// handlers also adds "x,y,w,h  name" of its control to the file "clicked".
// "typed": what an editor holds (not a password's), so a test knows its keys
// arrived; empty otherwise.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/core/box.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/richedit/rich_edit.h"
#include "kit/ui/window/window.h"
#include "kit/ui/window/window_ex.h"

namespace {

namespace fs = std::filesystem;

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::map<const ui::Control*, int>& Clicks() {
  static std::map<const ui::Control*, int> clicks;
  return clicks;
}

bool Dry() { return fs::exists(Folder() + "/dry"); }

// Draws of each window; the flag tells a live window from a dead one that
// had the same address.
struct Draws {
  nbase::WeakFlag alive;
  int count = 0;
};
std::map<const ui::Window*, Draws>& DrawsOf() {
  static std::map<const ui::Window*, Draws> draws;
  return draws;
}
void StartPolling();

void OnPresented(ui::Window* w) {
  StartPolling();
  Draws& draws = DrawsOf()[w];
  if (draws.alive.expired()) draws = {w->GetWeakFlag(), 0};
  ++draws.count;
}
int DrawCount(const ui::Window* w) {
  const auto it = DrawsOf().find(w);
  return it == DrawsOf().end() || it->second.alive.expired() ? 0 : it->second.count;
}

std::string Rect(const ui::UiRect& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
         std::to_string(rc.GetWidth()) + "," + std::to_string(rc.GetHeight());
}

std::string OneLine(const std::u16string& text) {
  std::string out = nbase::WideToUtf8(text);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// Whether |label|'s text fits the box its padding leaves: on one line for a
// single-line label, in the box's height at its width otherwise. A pixel of
// rounding is allowed.
template <typename T>
bool TextFits(ui::LabelTemplate<T>* label) {
  ui::UiRect rc = label->GetPos();
  rc.Deflate(label->GetTextPadding());
  const uint32_t style = label->GetTextStyle();
  const bool wraps = (style & ui::DT_WORDBREAK) && !(style & ui::DT_SINGLELINE);
  const ui::UiSize need = ui::MeasureText(label->GetText(), label->GetFont(), style,
                                          wraps ? rc.GetWidth() : -1, label->GetScalePercent());
  return need.cx <= rc.GetWidth() + 1 && need.cy <= rc.GetHeight() + 1;
}

std::string Fits(ui::Control* c) {
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(c)) {
    return label->GetText().empty() ? "-" : TextFits(label) ? "1" : "0";
  }
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(c)) {
    return label->GetText().empty() ? "-" : TextFits(label) ? "1" : "0";
  }
  return "-";
}

std::u16string TextOf(ui::Control* c) {
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Control>*>(c)) return label->GetText();
  if (auto* label = dynamic_cast<ui::LabelTemplate<ui::Box>*>(c)) return label->GetText();
  return u"";
}

std::u16string TypedIn(ui::Control* c) {
  auto* edit = dynamic_cast<ui::RichEdit*>(c);
  return edit && !edit->IsPassword() ? edit->GetText() : u"";
}

bool HasPicture(ui::Control* c) {
  if (!c->GetBkImage().empty()) return true;
  for (auto state : {ui::kControlStateNormal, ui::kControlStateHot}) {
    if (!c->GetStateImage(state).empty()) return true;
  }
  return false;
}

void DumpControl(ui::Control* c, const ui::UiRect& window, std::ostream& out) {
  if (!c->IsVisible()) return;
  ui::UiRect rc = c->GetPosWithScrollOffset();
  if (!rc.IsEmpty()) {
    rc.Offset(window.left, window.top);
    // A disabled control is meant to look faint and to take no click.
    const bool enabled = c->IsEnabled();
    out << "C\t" << OneLine(c->GetType()) << "\t" << OneLine(c->GetName()) << "\t" << Rect(rc)
        << "\t" << (enabled && c->HasHandlers(ui::kEventClick)) << "\t"
        << (enabled && HasPicture(c)) << "\t" << Fits(c) << "\t" << Clicks()[c] << "\t"
        << OneLine(TextOf(c)) << "\t" << OneLine(TypedIn(c)) << "\n";
  }
  if (ui::Box* box = c->AsBox()) {
    for (int i = 0; i < box->GetCount(); ++i) {
      if (ui::Control* child = box->GetItemAt(static_cast<size_t>(i))) {
        DumpControl(child, window, out);
      }
    }
  }
}

std::string Accent() {
  ui::Backend* b = ui::Backend::Get();
  char hex[8];
  std::snprintf(hex, sizeof hex, "%06X", b ? b->GetThemeColors().accent & 0xFFFFFFu : 0u);
  return hex;
}

void Dump() {
  std::ostringstream out;
  for (ui::Window* w : ui::Window::GetAllWindows()) {
    if (!w->GetHWND() || !w->IsWindowVisible() || !w->GetRoot()) continue;
    const ui::UiRect pos = w->GetPos();
    auto* ex = dynamic_cast<nim_comp::WindowEx*>(w);
    ui::Control* focus = w->GetFocus();
    out << "W\t" << reinterpret_cast<uintptr_t>(w->GetHWND()) << "\t"
        << OneLine(w->GetWindowClassName()) << "\t" << (ex ? OneLine(ex->GetWindowId()) : "")
        << "\t" << Rect(pos) << "\t" << (focus ? OneLine(focus->GetName()) : "") << "\t"
        << DrawCount(w) << "\t" << Accent() << "\n";
    DumpControl(w->GetRoot(), pos, out);
  }
  const std::string path = Folder() + "/windows.txt";
  {
    std::ofstream file(path + ".part", std::ios::binary | std::ios::trunc);
    file << out.str();
  }
  std::error_code ignored;
  fs::rename(path + ".part", path, ignored);
}

void Tick() {
  const std::string request = Folder() + "/request";
  if (fs::exists(request)) {
    std::error_code ignored;
    fs::remove(request, ignored);
    Dump();
  }
  nbase::PostDelayedTaskToCurrentThread(Tick, nbase::TimeDelta::FromMilliseconds(100));
}

// From the kit's first event or first drawn window, whichever comes first:
// a program started again may show a window that no event reaches.
void StartPolling() {
  static const bool polling = [] {
    Tick();
    return true;
  }();
  (void)polling;
}

bool OnHandlers(ui::Control* sender, ui::EventType type) {
  StartPolling();
  if (type == ui::kEventClick && sender->HasHandlers(ui::kEventClick)) {
    ++Clicks()[sender];
    // Also kept for a window that closes at the click.
    ui::UiRect rc = sender->GetPosWithScrollOffset();
    if (ui::Window* w = sender->GetWindow()) rc.Offset(w->GetPos().left, w->GetPos().top);
    std::ofstream(Folder() + "/clicked", std::ios::app)
        << Rect(rc) << "\t" << OneLine(sender->GetName()) << "\n";
  }
  const bool pointer = type == ui::kEventClick || type == ui::kEventSelect ||
                       type == ui::kEventUnSelect ||
                       (type > ui::kEventMouseBegin && type < ui::kEventMouseEnd);
  return !(pointer && Dry());
}

[[maybe_unused]] const bool kInstalled = [] {
  const char* folder = std::getenv("ZP_UI_PROBE");
  if (!folder || !*folder) return false;
  Folder() = folder;
  ui::GetKitProbes().handlers = OnHandlers;
  ui::GetKitProbes().presented = OnPresented;
  return true;
}();

}  // namespace
