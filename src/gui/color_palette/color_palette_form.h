// The colour palette window: a note's custom background colour picked on
// the hue strip and the saturation-value square or typed as six hex digits,
// with a style ("white" or "black"), and five saved colours per account.
// It changes no note: it reports to its opener, posted to the UI thread,
// opened at every Setup, changed at every change, and finished once per use
// (confirmed by the confirm button, unconfirmed by a close or a later Setup).
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/backend/win_types.h"
#include "src/gui/base/scale_form_base.h"
#include "src/gui/color_palette/color_palette.h"
#include "src/module/db/bookkeeping_records.h"

namespace ui {
class RichEdit;
}

namespace zettrapad {

struct ColorPaletteClosures;

class ColorPaletteForm : public PopupFormBase {
 public:
  using PaletteOpenedCallback = std::function<void()>;
  using PaletteFinishedCallback = std::function<void(bool, uint32_t, const std::u16string&)>;
  using PaletteChangedCallback = std::function<void(uint32_t, const std::u16string&)>;

  ColorPaletteForm();
  ~ColorPaletteForm() override;

  std::u16string GetSkinFolder() override { return u"color_palette"; }
  std::u16string GetSkinFile() override { return u"color_palette.xml"; }
  std::u16string GetWindowId() const override;
  void InitWindow() override;
  void ApplyTheme() override;
  LRESULT HandleMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  LRESULT OnClose(UINT msg, WPARAM wparam, LPARAM lparam, bool& handled) override;

  // Starts a use: an earlier use ends unconfirmed first.
  void Setup(const std::u16string& style, PaletteOpenedCallback opened,
             PaletteFinishedCallback finished, PaletteChangedCallback changed, const Color& c);
  // The kit's first layout: the palette switched on, its marks placed.
  void OnInitLayout();

  const Color& color() const { return color_; }
  const std::u16string& style() const { return style_; }
  ColorPalette* palette() const { return palette_.get(); }
  // The first selected saved-colour slot, -1 for none.
  int GetSelectedFixedColorIndex() const;
  void OnAddFixedColor();
  void OnDeleteFixedColor();
  void OnStyleChosen(const std::u16string& style);
  // 0xFF000000 | red << 16 | green << 8 | blue.
  static uint32_t PackColor(const Color& c);

 private:
  void OnHexTextChanged();
  void OnPaletteColorChanged(const Color& c);
  void ShowStyleMenu();
  void UpdateStyleControls();
  void OnConfirm();
  void ShowColorName();
  void PutHex();
  void PostChanged();
  void PostFinished(bool confirmed);
  void LoadFixedColors();
  void ApplyFixedColor(ui::Control* option, const CustomThemeFixedColorRecord& record);
  ui::Control* GetFixedColorOption(int index) const;
  void SelectNextFixedColor();
  bool SaveFixedColorRecord(const CustomThemeFixedColorRecord& record);

  ui::RichEdit* hex_ = nullptr;
  bool ready_ = false;
  bool laid_out_ = false;
  Color color_;
  std::u16string style_;
  std::unique_ptr<ColorPalette> palette_;
  PaletteOpenedCallback opened_;
  PaletteFinishedCallback finished_;
  PaletteChangedCallback changed_;
};

// The opener's entry: |rgb| is 0xRRGGBB; an empty style is "white" on black.
void OpenColorPalette(HMONITOR monitor, const std::u16string& style, int rgb,
                      const ColorPaletteClosures& closures);

}  // namespace zettrapad
