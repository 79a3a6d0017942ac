#include "src/gui/color_palette/color_palette.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "kit/base/thread_checker.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/window/window.h"
#include "src/gui/base/theme/theme_image.h"

namespace zettrapad {
namespace {

uint32_t Opaque(const Color& c) {
  return 0xFF000000u | (static_cast<uint32_t>(c.red()) << 16) |
         (static_cast<uint32_t>(c.green()) << 8) | c.blue();
}

void SetSource(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, ((rgb >> 16) & 0xFF) / 255.0,
                                    ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

int ScaledInset(int value, int scale) { return value * scale / 100; }

ui::UiPoint Clamp(ui::UiPoint pt, const ui::UiRect& rc, int shortfall) {
  return {std::clamp(pt.x, rc.left, std::max(rc.left, rc.right - shortfall)),
          std::clamp(pt.y, rc.top, std::max(rc.top, rc.bottom - shortfall))};
}

}  // namespace

int HueOfSliderRow(int r, int h) { return h <= 0 ? 0 : (r * 360) / h; }

uint32_t SvPanelPixel(uint32_t base_rgb, int w, int h, int j, int r) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const int c = static_cast<int>((base_rgb >> shift) & 0xFF);
    int top = w < 2 ? c : 255 - (j * (255 - c)) / (w - 1);
    const int v = (r >= h - 1 || h < 2) ? top : (top * r) / (h - 1);
    out |= static_cast<uint32_t>(v) << shift;
  }
  return out;
}

ColorPalette::Picker::Picker(PickerInsets insets, PositionCallback on_position)
    : insets_(insets), on_position_(std::move(on_position)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  SetCursorType(ui::CursorType::kArrow);
}

ui::UiRect ColorPalette::Picker::GradientRect() const {
  ui::UiRect rc = GetPos();
  const int scale = GetScalePercent() > 0 ? GetScalePercent() : 100;
  rc.left += ScaledInset(insets_.left, scale);
  rc.top += ScaledInset(insets_.top, scale);
  rc.right -= ScaledInset(insets_.right, scale);
  rc.bottom -= ScaledInset(insets_.bottom, scale);
  return rc;
}

void ColorPalette::Picker::HandleMessage(ui::EventArgs& args) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  switch (args.Type) {
    case ui::kEventMouseButtonDown:
      // A press may reach the far edge lines; a drag stops short of them on
      // the panel.
      if (on_position_) on_position_(Clamp(args.ptMouse, GradientRect(), 0));
      pressed_ = true;
      break;
    case ui::kEventMouseMove:
      if (pressed_ && on_position_) {
        on_position_(Clamp(args.ptMouse, GradientRect(), DragShortfall()));
      }
      break;
    case ui::kEventMouseButtonUp:
      pressed_ = false;
      break;
    default:
      break;
  }
  ButtonTemplate<ui::Box>::HandleMessage(args);
}

void ColorPalette::SVPanel::Paint(ui::RenderContext& render, const ui::UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ButtonTemplate<ui::Box>::Paint(render, rc_paint);
  if (!IsVisible()) return;
  const ui::UiRect rc = GradientRect();
  if (rc.IsEmpty()) return;
  const uint32_t base = Opaque(base_) & 0xFFFFFF;
  cairo_t* cr = render.cr();
  cairo_save(cr);
  cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
  cairo_clip(cr);
  if (rc.GetWidth() < 2) {
    // No run from white to the base colour fits.
    render.FillRect(rc, 0xFF000000u | base);
  } else {
    // Pixel centres: the first column white, the last the base colour.
    cairo_pattern_t* across = cairo_pattern_create_linear(rc.left + 0.5, 0, rc.right - 0.5, 0);
    SetSource(across, 0, 0xFFFFFF, 1);
    SetSource(across, 1, base, 1);
    cairo_set_source(cr, across);
    cairo_paint(cr);
    cairo_pattern_destroy(across);
  }
  if (rc.GetHeight() >= 2) {
    // The top row as it is, darker row by row to black at the bottom.
    cairo_pattern_t* down = cairo_pattern_create_linear(0, rc.top + 0.5, 0, rc.bottom - 0.5);
    SetSource(down, 0, 0, 0);
    SetSource(down, 1, 0, 1);
    cairo_set_source(cr, down);
    cairo_paint(cr);
    cairo_pattern_destroy(down);
  }
  cairo_restore(cr);
}

void ColorPalette::HSlider::Paint(ui::RenderContext& render, const ui::UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ButtonTemplate<ui::Box>::Paint(render, rc_paint);
  if (!IsVisible()) return;
  const ui::UiRect rc = GradientRect();
  const int h = rc.GetHeight();
  if (rc.IsEmpty()) return;
  Color row;
  for (int r = 0; r < h; ++r) {
    row.SetHsv(HueOfSliderRow(r, h), 1.0, 1.0);
    const int y = rc.bottom - 1 - r;
    render.FillRect({rc.left, y, rc.right, y + 1}, Opaque(row));
  }
}

ColorPalette::ColorPalette(ui::Window* window, ui::Box* sv_box, ui::Box* hue_box,
                           PickerInsets sv_insets, PickerInsets hue_insets,
                           ColorChangedCallback on_changed)
    : window_(window), on_changed_(std::move(on_changed)) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  color_.SetHsv(180, 0.5, 0.5);
  const std::u16string folder = GetThemeFreeFolder() + u"color_palette/";
  const auto make_mark = [&](ui::Box* box, const std::u16string& image, const ui::UiRect& corner) {
    auto* mark = new ui::Control;
    box->Add(mark);
    mark->SetMouseEnabled(false);
    SetControlBkImage(mark, box->GetScalePercent(), folder, image, corner);
    return mark;
  };
  if (sv_box) {
    sv_panel_ = new SVPanel(sv_insets, ToWeakCallback([this](ui::UiPoint pt) { OnSvPicked(pt); }));
    sv_panel_->SetAttribute(u"width", u"stretch");
    sv_panel_->SetAttribute(u"height", u"stretch");
    sv_box->Add(sv_panel_);
    sv_mark_ = make_mark(sv_box, u"icon_sv_picker", {});
    sv_mark_->SetFixedWidth(10);
    sv_mark_->SetFixedHeight(10);
    sv_mark_->SetHorAlignType(ui::kHorAlignCenter);
    sv_mark_->SetVerAlignType(ui::kVerAlignCenter);
  }
  if (hue_box) {
    hue_slider_ =
        new HSlider(hue_insets, ToWeakCallback([this](ui::UiPoint pt) { OnHuePicked(pt); }));
    hue_slider_->SetAttribute(u"width", u"stretch");
    hue_slider_->SetAttribute(u"height", u"stretch");
    hue_box->Add(hue_slider_);
    hue_mark_ = make_mark(hue_box, u"icon_h_picker", {4, 0, 4, 0});
    hue_mark_->SetAttribute(u"width", u"stretch");
    hue_mark_->SetFixedHeight(6);
    hue_mark_->SetVerAlignType(ui::kVerAlignCenter);
  }
}

ui::UiRect ColorPalette::HueRect() const {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return hue_slider_ ? hue_slider_->GradientRect() : ui::UiRect();
}

int ColorPalette::HueAt(int y) const {
  const ui::UiRect rc = hue_slider_->GradientRect();
  const float span = static_cast<float>(rc.bottom - rc.top);
  if (span <= 0) return 0;
  const int hue = static_cast<int>(static_cast<float>(rc.bottom - y) * 360 / span);
  return std::min(hue, 359);
}

void ColorPalette::OnSvPicked(ui::UiPoint pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!enabled_) return;
  MoveSvPicker(pt);
  if (!sv_panel_) return;
  const ui::UiRect rc = sv_panel_->GradientRect();
  const float w = static_cast<float>(rc.right - rc.left);
  const float h = static_cast<float>(rc.bottom - rc.top);
  const float s = w > 0 ? static_cast<float>(pt.x - rc.left) / w : 0.f;
  const float v = h > 0 ? static_cast<float>(rc.bottom - pt.y) / h : 0.f;
  color_.SetHsv(color_.hue(), s, v);
  if (on_changed_) on_changed_(color_);
}

void ColorPalette::OnHuePicked(ui::UiPoint pt) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!enabled_) return;
  hue_point_ = pt;
  MoveHuePicker(pt);
  if (!hue_slider_) return;
  color_.SetHsv(HueAt(pt.y), color_.saturation(), color_.value());
  if (on_changed_) on_changed_(color_);
}

void ColorPalette::PlaceMark(ui::Control* mark, const ui::UiRect& rc) {
  // The box lays its children out again later: the margins keep the place.
  if (ui::Box* box = mark->GetParent()) {
    const ui::UiRect area = box->GetPos();
    mark->SetHorAlignType(ui::kHorAlignLeft);
    mark->SetVerAlignType(ui::kVerAlignTop);
    mark->SetMargin({rc.left - area.left, rc.top - area.top, 0, 0}, false);
  }
  mark->SetPos(rc);
  mark->Invalidate();
}

void ColorPalette::MoveSvPicker(ui::UiPoint pt) {
  if (!enabled_ || !sv_panel_ || !sv_mark_) return;
  const ui::UiRect now = sv_mark_->GetPos();
  const int mw = now.GetWidth();
  const int mh = now.GetHeight();
  const int left = pt.x - mw / 2;
  const int top = pt.y - mh / 2;
  PlaceMark(sv_mark_, {left, top, left + mw, top + mh});
}

void ColorPalette::MoveHuePicker(ui::UiPoint pt) {
  if (!enabled_ || !hue_slider_ || !hue_mark_) return;
  const ui::UiRect rc = hue_slider_->GradientRect();
  const ui::UiRect now = hue_mark_->GetPos();
  const int mh = now.GetHeight();
  int top = std::max(pt.y, rc.top);
  if (top + mh > rc.bottom) top = rc.bottom - mh;
  PlaceMark(hue_mark_, {now.left, top, now.right, top + mh});
  if (!sv_panel_) return;
  Color base;
  base.SetHsv(HueAt(pt.y), 1.0, 1.0);
  sv_panel_->SetBaseColor(base);
  sv_panel_->Invalidate();
}

void ColorPalette::SetColor(const Color& c) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!enabled_) return;
  if (c.red() == color_.red() && c.green() == color_.green() && c.blue() == color_.blue()) return;
  color_ = c;
  PlaceHue();
  PlaceSv();
}

void ColorPalette::RelayoutPickers() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (!enabled_) return;
  PlaceHue();
  PlaceSv();
}

void ColorPalette::PlaceHue() {
  if (!hue_slider_) return;
  const ui::UiRect rc = hue_slider_->GradientRect();
  ui::UiPoint pt{(rc.left + rc.right) / 2, rc.bottom - ((rc.bottom - rc.top) * color_.hue()) / 360};
  pt = Clamp(pt, rc, 0);
  hue_point_ = pt;
  MoveHuePicker(pt);
}

void ColorPalette::PlaceSv() {
  if (!sv_panel_) return;
  const ui::UiRect rc = sv_panel_->GradientRect();
  ui::UiPoint pt{static_cast<int>((rc.right - rc.left) * color_.saturation() + rc.left),
                 static_cast<int>(rc.bottom - (rc.bottom - rc.top) * color_.value())};
  MoveSvPicker(Clamp(pt, rc, 0));
}

void ColorfulBox::Paint(ui::RenderContext& render, const ui::UiRect& rc_paint) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const ui::UiRect meet = rc_paint.Intersection(GetPos());
  if (meet.IsEmpty() || !IsVisible()) return;
  paint_rect_ = meet;
  PaintBkColor(render);
}

void ColorfulBox::PaintBkColor(ui::RenderContext& render) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  if (color == 0) return;
  render.FillRect(color >= 0xFF000000u ? paint_rect_ : GetPos(), color);
}

}  // namespace zettrapad
