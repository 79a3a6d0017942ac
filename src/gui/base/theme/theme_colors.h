// Colour vocabulary that is the program's own: the application theme table,
// the names under which note colours join the kit's colour table, and the
// colour value class of the colour palette.
//
// Controls are coloured by name; the skin's global.xml defines the fixed
// names, while a note's custom colour and the transparent background are
// added to the kit's table at run time under names formed from their value.
//
// Thread: UI thread only (the kit's colour table is not locked). The
// application theme table may be read from any thread once built.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zettrapad {

// "custom_theme_bg_color_%lld" of |argb| as a signed 64-bit number: one value
// always gives the same name.
std::u16string CustomThemeColorName(int64_t argb);
// "#%x" of the low 32 bits: lower case, no leading zeros ("#ff336699", "#0").
std::u16string ColorToHexString(int64_t argb);

// Adds |name| = |text| to the kit's colour table unless the name is there;
// the first text registered under a name wins.
void RegisterSkinColorIfAbsent(const std::u16string& name, const std::u16string& text);
// Registers a note's custom background colour under CustomThemeColorName.
// A value without alpha (an old record or the service) is registered opaque
// under the same name, so the note never paints an invisible background.
void RegisterCustomThemeColor(int64_t argb);

// Black with the alpha of the user's transparency percent (clamped to
// 0...100), as the signed 32-bit value widened with its sign.
int64_t TransparencyColorValue(int32_t percent);
// CustomThemeColorName of TransparencyColorValue ("..._419430400" at 10 %).
std::u16string TransparencyColorName(int32_t percent);
void RegisterTransparencyColor(int32_t percent);

// Registers the background colour of a note's look: the transparency colour
// when |transparent| is "on", else the custom colour when |custom_theme| is
// "on", else nothing (built-in themes use names the skin defines).
void RegisterNoteBackgroundColor(std::u16string_view transparent, int32_t transparence,
                                 std::u16string_view custom_theme, int64_t custom_bg_color);

// One application theme: its name and the colour names of its areas.
struct AppThemeColors {
  std::u16string name;
  std::u16string header_color;
  std::u16string body_color;
  std::u16string tail_color;
  std::u16string tab_color;
};

using AppThemeTable = std::unordered_map<std::u16string, AppThemeColors>;
// The nine application themes, keyed by name; built on first use
// (thread-safe), never changed, kept until the process ends.
const AppThemeTable& GetAppThemeTable();

// A colour as red, green, blue and as hue, saturation, value; each setter
// updates both forms. The arithmetic follows the palette's: single-precision
// hue, saturation and value from RGB; truncation toward zero back to RGB.
class Color {
 public:
  Color() = default;
  virtual ~Color() = default;
  Color(const Color&) = default;
  Color& operator=(const Color&) = default;

  // |colorref|: red in the lowest byte, then green, then blue.
  void SetRgb(uint32_t colorref);
  // |hue| in degrees (0...359; anything else gives black), |saturation| and
  // |value| from 0 to 1.
  void SetHsv(int hue, double saturation, double value);

  uint8_t red() const { return red_; }
  uint8_t green() const { return green_; }
  uint8_t blue() const { return blue_; }
  int hue() const { return hue_; }
  double saturation() const { return saturation_; }
  double value() const { return value_; }
  // Red in the lowest byte again.
  uint32_t ToColorRef() const { return red_ | (green_ << 8) | (blue_ << 16); }

 private:
  uint8_t red_ = 0;
  uint8_t green_ = 0;
  uint8_t blue_ = 0;
  int hue_ = 0;
  double saturation_ = 0;
  double value_ = 0;
};

}  // namespace zettrapad
