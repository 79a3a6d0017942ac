// The colour picker controls: a hue strip (hue 0 at the bottom) and a
// saturation-value square in the chosen hue, each with a mark on the chosen
// point, joined by ColorPalette, which keeps the colour and reports each
// pick; and ColorfulBox, a swatch that paints one 0xAARRGGBB value.
//
// The gradients are cairo drawings over the controls' normal painting,
// made again on every paint. Points are window coordinates; a control's
// gradient covers its rectangle less its insets.
//
// Thread: UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/base/callback.h"
#include "kit/ui/controls/button.h"
#include "kit/ui/core/box.h"
#include "src/gui/base/theme/theme_colors.h"

namespace ui {
class Window;
}

namespace zettrapad {

struct PickerInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The hue of row |r| counted from the bottom of a strip |h| rows high.
int HueOfSliderRow(int r, int h);
// Channel |c| (0xRRGGBB of |base|) of pixel |j| from the left in row |r|
// from the bottom of a |w| x |h| panel; a panel under 2 px wide is the base.
uint32_t SvPanelPixel(uint32_t base_rgb, int w, int h, int j, int r);

class ColorPalette : public nbase::SupportWeakCallback {
 public:
  using ColorChangedCallback = std::function<void(Color)>;
  using PositionCallback = std::function<void(ui::UiPoint)>;

  class Picker : public ui::ButtonTemplate<ui::Box> {
   public:
    Picker(PickerInsets insets, PositionCallback on_position);
    void HandleMessage(ui::EventArgs& args) override;
    // The control's rectangle less the insets.
    ui::UiRect GradientRect() const;
    void SetBaseColor(const Color& c) { base_ = c; }
    bool pressed() const { return pressed_; }

   protected:
    // How far a drag may go past the far edges (0 or 1 pixel short).
    virtual int DragShortfall() const = 0;

    PickerInsets insets_;
    Color base_;
    PositionCallback on_position_;
    bool pressed_ = false;
  };

  class SVPanel : public Picker {
   public:
    using Picker::Picker;
    void Paint(ui::RenderContext& render, const ui::UiRect& rc_paint) override;

   protected:
    int DragShortfall() const override { return 1; }
  };

  class HSlider : public Picker {
   public:
    using Picker::Picker;
    void Paint(ui::RenderContext& render, const ui::UiRect& rc_paint) override;

   protected:
    int DragShortfall() const override { return 0; }
  };

  // Either box may be null: that half is left out.
  ColorPalette(ui::Window* window, ui::Box* sv_box, ui::Box* hue_box, PickerInsets sv_insets,
               PickerInsets hue_insets, ColorChangedCallback on_changed);

  // Shows a colour from outside; the callback is not called. Nothing when
  // disabled or when red, green and blue are the stored ones.
  void SetColor(const Color& c);
  // Both marks placed again from the stored colour.
  void RelayoutPickers();
  void OnSvPicked(ui::UiPoint pt);
  void OnHuePicked(ui::UiPoint pt);

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  const Color& color() const { return color_; }
  ui::UiPoint hue_point() const { return hue_point_; }
  // The hue slider's gradient rectangle; empty without a slider.
  ui::UiRect HueRect() const;
  SVPanel* sv_panel() const { return sv_panel_; }
  HSlider* hue_slider() const { return hue_slider_; }
  ui::Control* sv_mark() const { return sv_mark_; }

 private:
  void MoveSvPicker(ui::UiPoint pt);
  void MoveHuePicker(ui::UiPoint pt);
  void PlaceHue();
  void PlaceSv();
  // Keeps |mark| at |rc| across later layouts of its box.
  static void PlaceMark(ui::Control* mark, const ui::UiRect& rc);
  int HueAt(int y) const;

  ui::Window* window_;
  HSlider* hue_slider_ = nullptr;
  SVPanel* sv_panel_ = nullptr;
  ui::Control* hue_mark_ = nullptr;
  ui::Control* sv_mark_ = nullptr;
  Color color_;
  bool enabled_ = false;
  ui::UiPoint hue_point_;
  ColorChangedCallback on_changed_;
};

// Paints only its colour value: nothing for 0, the paint rectangle when
// opaque, the whole box (translucent) otherwise.
class ColorfulBox : public ui::Control {
 public:
  void Paint(ui::RenderContext& render, const ui::UiRect& rc_paint) override;
  void PaintBkColor(ui::RenderContext& render) override;

  uint32_t color = 0;

 private:
  ui::UiRect paint_rect_;
};

}  // namespace zettrapad
