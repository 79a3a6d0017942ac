/*
 * Works on the values passed in, and reaches outside only for monitors, window stacking, note-kind
 * names and the clipboard. The handle form of the covering test gathers its data from ui::Backend
 * and passes it to the overload that compares rectangles and flags. Both colour comparisons go
 * through ParseColorText, and NormalizeAndTrim runs ToHalfWidth before Trim. The state kept here
 * is the clipboard sink, which must be installed before SetClipboardText can succeed.
 */
#include "src/tool/media/display_text_utils.h"

#include <algorithm>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

constexpr int kDefaultDpi = 96;
constexpr int kTwipsPerInch = 1440;

// Used without a lock, so an installed sink must stay alive until it is replaced or removed.
ClipboardTextSink* g_clipboard_sink = nullptr;

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsTrimmed(char16_t c) { return c == u' ' || c < 0x1E; }

// Returns a view into the caller's characters, so the result must not outlive them.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<MonitorRects> GetMonitorRects() {
  std::vector<MonitorRects> monitors;
  const ui::Backend* backend = ui::Backend::Get();
  if (!backend) return monitors;
  for (const ui::MonitorInfo& info : backend->GetMonitors()) {
    if (info.work.GetWidth() <= 0 || info.work.GetHeight() <= 0) continue;
    monitors.push_back({info.rect, info.work});
  }
  return monitors;
}

bool IsWindowCoveredByOthers(const StackedWindow& window, const std::vector<StackedWindow>& above) {
  const ui::UiRect& r = window.rect;
  for (const StackedWindow& other : above) {
    if (!other.valid || !other.visible || !other.enabled || other.tool_window) continue;
    if (!window.topmost && other.topmost) continue;
    // Without the null test, a window with no handle would match every window whose owner is null.
    if (window.handle && other.owner == window.handle) continue;
    const ui::UiRect& o = other.rect;
    if (r.right >= o.left && o.right >= r.left && r.bottom >= o.top && o.bottom >= r.top) {
      return true;
    }
  }
  return false;
}

bool IsWindowCoveredByOthers(HWND window) {
  ui::Backend* backend = ui::Backend::Get();
  if (!backend || !backend->IsNativeWindow(window)) return false;
  StackedWindow self;
  self.handle = window;
  self.rect = backend->GetNativeWindowRect(window);
  self.topmost = backend->IsTopmost(window);
  return IsWindowCoveredByOthers(self, backend->GetWindowsAbove(window));
}

int PixelsToTwips(int percent, int dpi, int pixels) {
  if (dpi == 0) dpi = kDefaultDpi;
  // The double keeps a large pixel count from overflowing int. The fraction is dropped before
  // scaling: 10 pixels at 96 dpi give 150 twips, and 150 percent of that is 225.
  const int twips = static_cast<int>(pixels * static_cast<double>(kTwipsPerInch) / dpi);
  return ui::MulDiv(twips, percent, 100);
}

uint32_t ParseColorText(std::u16string_view color_text) {
  uint32_t rgb = 0;
  for (char16_t c : color_text.substr(1)) {
    const int digit = HexDigit(c);
    if (digit < 0) break;
    rgb = (rgb << 4) | static_cast<uint32_t>(digit);
  }
  // Swaps the outer bytes: "#FF8000" is read as 0xFF8000 and returned as 0x0080FF. Bits above the
  // low 24 are dropped, so of more than six digits the last six count.
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

bool IsSameColorText(std::u16string_view a, std::u16string_view b) {
  if (a.empty() || b.empty()) return false;
  return ParseColorText(a) == ParseColorText(b);
}

bool IsInverseColorText(std::u16string_view a, std::u16string_view b) {
  if (a.empty() || b.empty()) return false;
  // Two bytes add up to at most 0x1FE, so a low byte of 0xFF in the sum cannot come with a carry.
  // One comparison therefore tests all three channels: 0x0080FF and 0xFF7F00 match.
  return ((ParseColorText(a) + ParseColorText(b)) & 0xFFFFFF) == 0xFFFFFF;
}

std::u16string ToHalfWidth(std::u16string_view text) {
  std::u16string half(text);
  for (char16_t& c : half) {
    if (c == 0x3000) {
      c = u' ';
    } else if (c >= 0xFF01 && c <= 0xFF5E) {
      c = static_cast<char16_t>(c - 0xFEE0);
    }
  }
  return half;
}

std::u16string NormalizeAndTrim(std::u16string_view text) {
  // Widths are converted first so that U+3000 at either end becomes a space Trim can cut. The copy
  // is made while the temporary that Trim's view points into still exists.
  return std::u16string(Trim(ToHalfWidth(text)));
}

bool IsMobilePhoneNumber(std::u16string_view text) {
  if (text.size() != 11 || text[0] != u'1') return false;
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::u16string MaskMiddle(std::u16string_view text) {
  std::u16string masked(text);
  if (masked.size() < 8) return masked;
  // At least 8 characters are needed for one star: "abcdefgh" becomes "abc*efgh". Much shorter
  // texts would put the start of the range after its end.
  std::fill(masked.begin() + 3, masked.end() - 4, u'*');
  return masked;
}

std::pair<std::u16string, std::u16string> SplitNoteKindKey(std::u16string_view key) {
  for (const std::u16string* kind :
       {&gAppConstants->note_type_normal, &gAppConstants->note_type_todo,
        &gAppConstants->note_type_remind, &gAppConstants->note_type_timeaxis}) {
    if (key.find(*kind) != std::u16string_view::npos) {
      return {*kind, nbase::ReplaceAll(key, *kind, u"")};
    }
  }
  return {};
}

int CompareVersionTexts(std::u16string_view a, std::u16string_view b) {
  std::vector<std::u16string> left = nbase::SplitNonEmpty(Trim(a), u".");
  std::vector<std::u16string> right = nbase::SplitNonEmpty(Trim(b), u".");
  const size_t size = std::max(left.size(), right.size());
  // Equal lengths let the loop index both lists. Parts are compared as numbers, so "1.10" is above
  // "1.9".
  left.resize(size, u"0");
  right.resize(size, u"0");
  for (size_t i = 0; i < size; ++i) {
    const int64_t l = nbase::ParseLeadingInt64(left[i]);
    const int64_t r = nbase::ParseLeadingInt64(right[i]);
    if (l != r) return l > r ? 1 : -1;
  }
  return 0;
}

void SetClipboardTextSink(ClipboardTextSink* sink) { g_clipboard_sink = sink; }

bool SetClipboardText(const std::u16string& text) {
  // Clearing comes before the empty-text test, so the previous content is gone even when the call
  // then returns false.
  if (!g_clipboard_sink || !g_clipboard_sink->Clear()) return false;
  if (text.empty()) return false;
  // A text the clipboard refused is a failure, not a success.
  return g_clipboard_sink->SetText(text);
}

}  // namespace zettrapad
