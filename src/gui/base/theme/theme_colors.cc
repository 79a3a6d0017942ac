/*
 * Forms colour names and texts from numeric values, adds them to the kit's colour table, and
 * converts between RGB and HSV. A name is formed from the value as the caller gave it, so code
 * that computes the same name later finds the registered entry; registration has to come before a
 * lookup by that name. The application theme table stands apart: it holds names composed from
 * theme and area and registers nothing.
 */
#include "src/gui/base/theme/theme_colors.h"

#include <algorithm>
#include <cmath>

#include "kit/base/format.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/global_manager.h"
#include "src/core/app_constants.h"

namespace zettrapad {

std::u16string CustomThemeColorName(int64_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nbase::FormatWideString(u"custom_theme_bg_color_%lld", argb);
}

std::u16string ColorToHexString(int64_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return nbase::FormatWideString(u"#%x", static_cast<uint32_t>(argb));
}

void RegisterSkinColorIfAbsent(const std::u16string& name, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!ui::GlobalManager::FindTextColor(name)) ui::GlobalManager::AddTextColor(name, text);
}

void RegisterCustomThemeColor(int64_t argb) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string name = CustomThemeColorName(argb);
  if (ui::GlobalManager::FindTextColor(name)) return;
  int64_t shown = argb;
  // Only the text gets the opaque alpha, the name keeps the caller's value: 0x00336699 is named
  // after 3368601 and registered as "#ff336699". An alpha of 1 or more is kept as it is.
  if ((static_cast<uint32_t>(argb) & 0xFF000000u) == 0) shown |= 0xFF000000LL;
  ui::GlobalManager::AddTextColor(name, ColorToHexString(shown));
}

int64_t TransparencyColorValue(int32_t percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Integer division truncates: 10 gives 25 (0x19), 50 gives 127 (0x7F), and 51 gives 130 (0x82),
  // the first alpha whose top bit becomes the sign bit after the shift.
  const int32_t alpha = std::clamp(percent, 0, 100) * 255 / 100;
  // Formed as a signed 32-bit value: from 51 % up the name carries a minus.
  return static_cast<int32_t>(static_cast<uint32_t>(alpha) << 24);
}

std::u16string TransparencyColorName(int32_t percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return CustomThemeColorName(TransparencyColorValue(percent));
}

void RegisterTransparencyColor(int32_t percent) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const int64_t value = TransparencyColorValue(percent);
  RegisterSkinColorIfAbsent(CustomThemeColorName(value), ColorToHexString(value));
}

void RegisterNoteBackgroundColor(std::u16string_view transparent, int32_t transparence,
                                 std::u16string_view custom_theme, int64_t custom_bg_color) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (IsSettingOn(transparent)) {
    RegisterTransparencyColor(transparence);
  } else if (IsSettingOn(custom_theme)) {
    RegisterCustomThemeColor(custom_bg_color);
  }
}

namespace {

// The tab colour may be borrowed from another theme: "theme_ruolv" gets "theme_ruolv_header_color"
// but "theme_default_tab_color".
AppThemeColors MakeAppTheme(std::u16string_view name, std::u16string_view tab_theme) {
  auto color = [](std::u16string_view theme, std::u16string_view area) {
    return nbase::FormatWideString(u"%s_%s_color", theme, area);
  };
  return AppThemeColors{std::u16string(name), color(name, u"header"), color(name, u"body"),
                        color(name, u"tail"), color(tab_theme, u"tab")};
}

}  // namespace

const AppThemeTable& GetAppThemeTable() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  static const AppThemeTable* table = [] {
    auto* t = new AppThemeTable;
    for (std::u16string_view name :
         {u"theme_default", u"theme_ruolv", u"theme_shenhuang", u"theme_fen", u"theme_qianhuang",
          u"theme_qianzi", u"theme_lv", u"theme_qing", u"theme_hui"}) {
      // "theme_ruolv" has no tab colour of its own: it shows the default's.
      const std::u16string_view tab = name == u"theme_ruolv" ? u"theme_default" : name;
      t->emplace(std::u16string(name), MakeAppTheme(name, tab));
    }
    return t;
  }();
  return *table;
}

void Color::SetRgb(uint32_t colorref) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  red_ = colorref & 0xFF;
  green_ = (colorref >> 8) & 0xFF;
  blue_ = (colorref >> 16) & 0xFF;
  const float r = red_, g = green_, b = blue_;
  const float max = std::max({r, g, b});
  const float min = std::min({r, g, b});
  const float range = max - min;
  // Grey has no hue, and leaving here keeps the branches below from dividing by zero.
  if (range == 0) {
    hue_ = 0;
  } else if (max == r) {
    hue_ = static_cast<int>(60.0f * (g - b) / range);
    // With red largest and blue above green the angle is negative: 255,0,128 gives -30, stored as
    // 330.
    if (hue_ < 0) hue_ += 360;
  } else if (max == g) {
    hue_ = static_cast<int>(((b - r) / range + 2.0f) * 60.0f);
  } else {
    hue_ = static_cast<int>(((r - g) / range + 4.0f) * 60.0f);
  }
  saturation_ = max == 0 ? 0.0 : static_cast<double>(range / max);
  value_ = static_cast<double>(max / 255.0f);
}

void Color::SetHsv(int hue, double saturation, double value) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The caller's numbers are stored as given, not recomputed from the truncated bytes, so hue()
  // returns exactly what was set, even for a grey.
  hue_ = hue;
  saturation_ = saturation;
  value_ = value;
  const int v = static_cast<int>(value * 255);
  if (saturation == 0) {
    red_ = green_ = blue_ = static_cast<uint8_t>(v);
    return;
  }
  // Hue 90 with saturation and value 1 gives h 1.5, sector 1 and f 0.5; v is 255, p 0 and q 127
  // (127.5 truncated), so case 1 yields 127,255,0.
  const double h = hue / 360.0 * 6;
  const double sector = std::floor(h);
  const double f = h - sector;
  const int p = static_cast<int>((1 - saturation) * value * 255);
  const int q = static_cast<int>((1 - f * saturation) * value * 255);
  const int t = static_cast<int>((1 - (1 - f) * saturation) * value * 255);
  int r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector)) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    case 5:
      r = v, g = p, b = q;
      break;
    default:
      break;  // a hue of 360 or more, or below 0
  }
  red_ = static_cast<uint8_t>(r);
  green_ = static_cast<uint8_t>(g);
  blue_ = static_cast<uint8_t>(b);
}

}  // namespace zettrapad
