// Small display and text helpers: monitors, twips, colour texts, typed-text clean-up,
// masking, note-kind keys, version texts and the clipboard's text.
// Apart from the installed clipboard sink they keep no state; any thread may call
// them unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/backend/geometry.h"
#include "kit/backend/win_types.h"

namespace zettrapad {

// One display monitor, in virtual-screen coordinates.
struct MonitorRects {
  ui::UiRect rect;  // the whole monitor
  ui::UiRect work;  // less panels and docks
  bool operator==(const MonitorRects&) const = default;
};

// Every monitor of the desktop in the order the window kit's backend lists
// them, leaving out those whose work area has no width or height; empty before
// a backend is installed. UI thread.
std::vector<MonitorRects> GetMonitorRects();

using StackedWindow = ui::StackedWindow;

// Whether a window above |window| overlaps it (touching edges count).
// |above| lists the windows above it, from the one directly above upward.
// Invalid, hidden, disabled and tool windows, windows |window| owns, and, for
// a window that is not topmost, topmost windows do not count.
bool IsWindowCoveredByOthers(const StackedWindow& window, const std::vector<StackedWindow>& above);
// The same for a window of the kit, with the stacking the backend reports;
// false for an unknown window or without a backend. UI thread.
bool IsWindowCoveredByOthers(HWND window);

// Rich-edit twips of a pixel length at |dpi| (96 when 0), scaled by |percent|.
int PixelsToTwips(int percent, int dpi, int pixels);

// "#RRGGBB" read from its second character as hexadecimal (up to the first
// other character), as the colour value 0x00BBGGRR. |color_text| must not be empty.
uint32_t ParseColorText(std::u16string_view color_text);
// False when either text is empty.
bool IsSameColorText(std::u16string_view a, std::u16string_view b);
// Whether the two colours add up to white, channel by channel; false when
// either text is empty.
bool IsInverseColorText(std::u16string_view a, std::u16string_view b);

// U+3000 becomes a space and U+FF01..U+FF5E their ASCII forms.
std::u16string ToHalfWidth(std::u16string_view text);
// ToHalfWidth, then spaces and characters below U+001E cut from both ends.
std::u16string NormalizeAndTrim(std::u16string_view text);
// An 11-digit mobile number beginning with 1.
bool IsMobilePhoneNumber(std::u16string_view text);
// The first three and last four characters kept, the rest "*"; texts shorter
// than 8 characters unchanged.
std::u16string MaskMiddle(std::u16string_view text);
// The first note-kind name (normal, to-do, remind, time-axis, in that order)
// found in |key|, and |key| without any occurrence of it; two empty texts when
// none occurs.
std::pair<std::u16string, std::u16string> SplitNoteKindKey(std::u16string_view key);
// 1 when |a| is the higher dotted version, -1 when lower, 0 when equal; missing
// parts count as 0 ("1.2" equals "1.2.0").
int CompareVersionTexts(std::u16string_view a, std::u16string_view b);

// Where SetClipboardText puts text: the desktop's clipboard, supplied by the
// window kit's backend. UI thread.
class ClipboardTextSink {
 public:
  virtual ~ClipboardTextSink() = default;
  // Empties the clipboard; false when it cannot be reached.
  virtual bool Clear() = 0;
  // Offers |text| as the clipboard's Unicode text; false when refused.
  virtual bool SetText(const std::u16string& text) = 0;
};

// Installs the sink (not owned; nullptr removes it). Start-up, UI thread.
void SetClipboardTextSink(ClipboardTextSink* sink);
// Empties the clipboard and puts |text| on it. False without a sink, when the
// clipboard cannot be emptied, for an empty text (the clipboard is then left
// empty), or when the clipboard refuses the text. UI thread.
bool SetClipboardText(const std::u16string& text);

}  // namespace zettrapad
