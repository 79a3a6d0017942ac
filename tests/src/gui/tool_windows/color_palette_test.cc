// The colour picker controls painted on a cairo surface and picked with
// mouse events, and the palette window's hex field, notifications, saved
// colours and wheel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/controls/option.h"
#include "kit/ui/render/render_context.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/window_names.h"
#include "src/gui/color_palette/color_palette_form.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/gui_test_fixture.h"

namespace zettrapad::test {
namespace {

// A |w| x |h| surface filled with |fill|, |control| painted on it at (0, 0).
class Canvas {
 public:
  // The default fill is an opaque colour that no test expects a control to paint, so a spot the
  // control leaves alone reads back as 0x123456. The swatch test relies on this for its value 0.
  Canvas(int w, int h, uint32_t fill = 0xFF123456) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
    ui::RenderContext(cr_).FillRect({0, 0, w, h}, fill);
    w_ = w;
    h_ = h;
  }
  ~Canvas() {
    // cairo_create took its own reference on the surface, so the pixels are freed only after both
    // calls.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  void Paint(ui::Control* control) {
    ui::RenderContext render(cr_);
    control->Paint(render, {0, 0, w_, h_});
    // Cairo may hold back drawing, so the surface has to be flushed before At() reads its memory
    // directly.
    cairo_surface_flush(surface_);
  }
  // 0xRRGGBB of pixel (x, y), opaque pixels only.
  uint32_t At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // ARGB32 keeps a pixel as one 32-bit word in native byte order with alpha in the top byte.
    // That byte is still in the result, so callers mask with 0xFFFFFF or compare channel by
    // channel. Rows are stepped by cairo's stride, not by the width.
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  int w_;
  int h_;
};

// Shift 16 gives red, 8 green and 0 blue: Channel(0xFF8000, 8) is 0x80, that is 128.
int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

// Compares channel by channel, since one step of red would be a difference of 65536 between the
// packed values. The alpha byte is ignored.
void ExpectNear(uint32_t got, uint32_t want, int tolerance, const std::string& where) {
  for (int shift : {16, 8, 0}) {
    EXPECT_NEAR(Channel(got, shift), Channel(want, shift), tolerance)
        << where << std::hex << " got " << got << " want " << want;
  }
}

TEST(ColorPickerControlsTest, TheHueStripShowsOneHuePerRowFromTheBottom) {
  // At 360 px each row has its own hue; at 180 px a row stands for two degrees, so the strip has
  // to skip hues instead of cutting the range short.
  for (int height : {360, 180}) {
    ColorPalette::HSlider slider({}, nullptr);
    slider.SetPos({0, 0, 4, height});
    Canvas canvas(4, height);
    canvas.Paint(&slider);
    for (int r : {0, 1, 2, 60, height / 2, height - 1}) {
      Color want;
      // The wanted colour comes from HueOfSliderRow itself, so the loop only proves that the
      // painting agrees with that function. The two checks after the loop tie the function to
      // fixed numbers: row 1 of 180 is 1 * 360 / 180 = 2, and row 179 is 358.
      want.SetHsv(HueOfSliderRow(r, height), 1.0, 1.0);
      // Rows count from the bottom while the surface counts from the top, hence height - 1 - r:
      // row 0 of a 180 px strip is read at y = 179.
      EXPECT_EQ(canvas.At(2, height - 1 - r) & 0xFFFFFF,
                ColorPaletteForm::PackColor(want) & 0xFFFFFF)
          << height << " px, row " << r;
    }
  }
  EXPECT_EQ(HueOfSliderRow(1, 180), 2) << "every second hue";
  EXPECT_EQ(HueOfSliderRow(179, 180), 358);
}

TEST(ColorPickerControlsTest, TheSaturationValueSquareRunsFromWhiteAndTheHueToBlack) {
  const uint32_t base_rgb = 0xFF8000;
  Color base;
  // SetRgb takes red in the low byte, so 0x0080FF is the same orange as base_rgb 0xFF8000. Passing
  // base_rgb here would make the top right corner blue.
  base.SetRgb(0x0080FF);
  ColorPalette::SVPanel panel({}, nullptr);
  panel.SetBaseColor(base);
  panel.SetPos({0, 0, 4, 4});
  Canvas canvas(4, 4);
  canvas.Paint(&panel);
  for (int r = 0; r < 4; ++r) {
    for (int j = 0; j < 4; ++j) {
      // Row r is again counted from the bottom, so row 0 is read at y = 3. Two steps per channel
      // are allowed for rounding in the painted gradients; the corner checks below allow none.
      ExpectNear(canvas.At(j, 3 - r), SvPanelPixel(base_rgb, 4, 4, j, r), 2,
                 "pixel " + std::to_string(j) + " of row " + std::to_string(r));
    }
  }
  EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0xFFFFFFu) << "top left white";
  EXPECT_EQ(canvas.At(3, 0) & 0xFFFFFF, base_rgb) << "top right the hue";
  EXPECT_EQ(canvas.At(2, 3) & 0xFFFFFF, 0u) << "bottom row black";

  // One pixel wide: no run from white fits, the column is the base colour
  // darkening downwards.
  ColorPalette::SVPanel thin({}, nullptr);
  thin.SetBaseColor(base);
  thin.SetPos({0, 0, 1, 4});
  Canvas narrow(1, 4);
  narrow.Paint(&thin);
  EXPECT_EQ(narrow.At(0, 0) & 0xFFFFFF, base_rgb);
  // Row 3 of 4 is the top one in SvPanelPixel's counting, the same pixel as At(0, 0) above.
  EXPECT_EQ(SvPanelPixel(base_rgb, 1, 4, 0, 3), base_rgb);
  EXPECT_EQ(narrow.At(0, 3) & 0xFFFFFF, 0u);
}

// The third case works out per channel: black at alpha 0x80 leaves about half of the fill, so
// 0x12, 0x34 and 0x56 (18, 52, 86) become 9, 26 and 43, which is 0x091A2B.
TEST(ColorPickerControlsTest, ASwatchPaintsOnlyItsValue) {
  struct Case {
    uint32_t value;
    uint32_t corner;  // pixel (0, 0) afterwards
  } cases[] = {
      {0, 0x123456},           // nothing: what lies behind shows
      {0xFFFF8000, 0xFF8000},  // opaque
      {0x80000000, 0x091A2B},  // translucent black over the fill
  };
  for (const Case& c : cases) {
    ColorfulBox box;
    // The box gets an opaque white background that none of the wanted corners contains. A swatch
    // that painted its own background as well would fail the first and third case.
    box.SetBkColor(u"#FFFFFFFF");
    box.color = c.value;
    box.SetPos({0, 0, 4, 4});
    Canvas canvas(4, 4);
    canvas.Paint(&box);
    ExpectNear(canvas.At(0, 0), c.corner, 1, "value " + std::to_string(c.value));
  }
}

// Each callback of the palette adds one line to events_, so a test checks order, number and values
// of the reports with a single comparison.
class ColorPaletteTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ui::RegisterRichEditControls();
    ui::RegisterProgramControls();
  }
  // Returns null unless exactly one palette window exists after the queue has run, so the callers'
  // ASSERT_NE also catches a second palette left open beside the first.
  ColorPaletteForm* Open(int rgb = 0x336699, const std::u16string& style = u"white") {
    ColorPaletteClosures c;
    c.on_shown = [this] { events_.push_back("opened"); };
    c.on_preview = [this](int64_t value, const std::u16string& s) {
      events_.push_back("changed " + Hex(value) + " " + Text(s));
    };
    c.on_closed = [this](bool ok, int64_t value, const std::u16string& s) {
      events_.push_back(std::string("finished ") + (ok ? "true " : "false ") + Hex(value) + " " +
                        Text(s));
    };
    OpenColorPalette(nullptr, style, rgb, c);
    RunUi();
    auto windows = WindowsWithId(u"zettrapad_color_palette_window_id");
    return windows.size() == 1 ? dynamic_cast<ColorPaletteForm*>(windows[0]) : nullptr;
  }
  // Prints upper case without leading zeros. An opaque colour therefore shows its alpha first, as
  // in FFFF8000, and 24 bytes hold the 16 digits of the largest value with the end mark.
  static std::string Hex(int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return text;
  }
  static ui::RichEdit* HexField(ColorPaletteForm* form) {
    return dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_hex"));
  }
  // A hidden label counts as no hint, even if its old text is still set.
  static std::string HexTip(ColorPaletteForm* form) {
    ui::Control* tip = form->FindControl(u"label_hex_tip");
    return tip && tip->IsVisible() ? Text(GetWindowControlText(form, u"label_hex_tip")) : "";
  }
  size_t CountPrefix(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& e : events_) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  // Hands the event straight to the control without any hit test, so a point outside its rectangle
  // arrives too. The edge test needs that. Points are in the same coordinates as GradientRect().
  static void Mouse(ui::Control* control, ui::EventType type, ui::UiPoint pt) {
    ui::EventArgs args;
    args.Type = type;
    args.pSender = control;
    args.ptMouse = pt;
    control->HandleMessage(args);
  }
};

TEST_F(ColorPaletteTest, TheHexFieldReadsLeadingHexDigitsAndHintsAtTheRest) {
  ColorPaletteForm* form = Open();
  ASSERT_NE(form, nullptr);
  // Short input fills from the right, so FF is 0x0000FF, and of long input the last six digits
  // count, so 1234567 gives 0x234567. Reading stops at the first other character: 1G still yields
  // 1 but shows the hint, while a trailing space shows none.
  struct Case {
    const char16_t* text;
    uint32_t rgb;
    bool hint;
  } cases[] = {
      {u"1A2B3C", 0x1A2B3C, false},
      {u"FF", 0x0000FF, false},
      {u"1234567", 0x234567, false},
      {u"FF8000 ", 0xFF8000, false},
      {u"xyz", 0, true},
      {u"G1", 0, true},
      {u"1G", 0x000001, true},
      {u"FFFFFFFFF", 0xFFFFFF, false},
  };
  for (const Case& c : cases) {
    // All cases share one window, so the hint shown for 1G also has to disappear again for the
    // nine F's that follow.
    HexField(form)->SetText(c.text);
    EXPECT_EQ(ColorPaletteForm::PackColor(form->color()) & 0xFFFFFF, c.rgb) << Text(c.text);
    EXPECT_EQ(HexTip(form), c.hint ? "请输入正确的十六进制颜色码" : "") << Text(c.text);
  }
}

TEST_F(ColorPaletteTest, EachKeystrokeOrPickTellsTheOpenerAndAConfirmFinishesOnce) {
  ColorPaletteForm* form = Open(0x336699);
  ASSERT_NE(form, nullptr);
  // Filling the hex field with the start colour must not be reported as a change; the opener hears
  // of the opening alone.
  EXPECT_EQ(events_, (std::vector<std::string>{"opened"}));
  EXPECT_EQ(Text(HexField(form)->GetText()), "336699");
  events_.clear();
  // SetText replaces the whole text, so each entry is what the field holds after one more key. The
  // reported value carries full alpha: FF8000 arrives as FFFF8000.
  for (const char16_t* typed : {u"F", u"FF", u"FF8", u"FF80", u"FF800", u"FF8000"}) {
    HexField(form)->SetText(typed);
  }
  RunUi();
  ASSERT_EQ(events_.size(), 6u) << "one per keystroke";
  EXPECT_EQ(events_.back(), "changed FFFF8000 white");

  // A drag step on the square reports twice, with the same values.
  events_.clear();
  ColorPalette* palette = form->palette();
  ASSERT_TRUE(palette->enabled());
  ColorPalette::SVPanel* panel = palette->sv_panel();
  const ui::UiRect rc = panel->GradientRect();
  Mouse(panel, ui::kEventMouseButtonDown, {rc.left + 10, rc.top + 10});
  RunUi();
  // The press reports a change of its own. It is dropped here so that the two events counted below
  // come from the move alone.
  events_.clear();
  Mouse(panel, ui::kEventMouseMove, {rc.left + 20, rc.top + 20});
  RunUi();
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0], events_[1]);
  Mouse(panel, ui::kEventMouseButtonUp, {rc.left + 20, rc.top + 20});

  events_.clear();
  // Read before the confirm, because the window is gone once the click has been handled.
  const std::string shown = Hex(ColorPaletteForm::PackColor(form->color()));
  form->SendNotify(form->FindControl(u"btn_confirm"), ui::kEventClick);
  RunUi();
  // Gives a late second report time to arrive, so that the comparison below would catch it.
  Advance(100);
  EXPECT_EQ(events_, (std::vector<std::string>{"finished true " + shown + " white"}))
      << "no unconfirmed finish after the confirmed one";
  EXPECT_TRUE(WindowsWithId(u"zettrapad_color_palette_window_id").empty());
}

TEST_F(ColorPaletteTest, ASecondOpeningEndsTheFirstUseUnconfirmed) {
  ASSERT_NE(Open(0x112233, u"black"), nullptr);
  events_.clear();
  ColorPaletteForm* form = Open(0x445566, u"white");
  ASSERT_NE(form, nullptr);
  // The first use ends with its own colour and style before the second one reports its opening; an
  // opener can rely on that order.
  EXPECT_EQ(events_, (std::vector<std::string>{"finished false FF112233 black", "opened"}));
  events_.clear();
  form->OnStyleChosen(u"black");
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"changed FF445566 black"}));
  EXPECT_TRUE(form->FindControl(u"control_style_black")->IsVisible());
  EXPECT_FALSE(form->FindControl(u"control_style_white")->IsVisible());
  events_.clear();
  // Closing without the confirm button reports false together with the style chosen last, black,
  // not the white it was opened with.
  form->Close(1);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"finished false FF445566 black"}));
}

// Presses reach the edge lines, a drag stops one pixel short of them.
TEST_F(ColorPaletteTest, EdgePicksGiveTheLimits) {
  ColorPaletteForm* form = Open();
  ASSERT_NE(form, nullptr);
  ColorPalette* palette = form->palette();
  ColorPalette::HSlider* slider = palette->hue_slider();
  const ui::UiRect hue = slider->GradientRect();
  // Five pixels above the strip is taken as its top row, whose hue is 359 and not 360.
  Mouse(slider, ui::kEventMouseButtonDown, {hue.left + 2, hue.top - 5});
  EXPECT_EQ(palette->color().hue(), 359);
  Mouse(slider, ui::kEventMouseMove, {hue.left + 2, hue.bottom + 5});
  EXPECT_EQ(palette->color().hue(), 0);
  Mouse(slider, ui::kEventMouseButtonUp, {hue.left + 2, hue.bottom});

  ColorPalette::SVPanel* panel = palette->sv_panel();
  const ui::UiRect sv = panel->GradientRect();
  // A press beyond the corner is held to the edge lines themselves and so gives exactly full
  // saturation and zero value.
  Mouse(panel, ui::kEventMouseButtonDown, {sv.right + 5, sv.bottom + 5});
  EXPECT_DOUBLE_EQ(palette->color().saturation(), 1.0);
  EXPECT_DOUBLE_EQ(palette->color().value(), 0.0);
  // The same point as a drag step is held one pixel inside instead. On a square 200 px wide the
  // saturation would be 199 / 200 = 0.995.
  Mouse(panel, ui::kEventMouseMove, {sv.right + 5, sv.bottom + 5});
  const double w = sv.GetWidth();
  const double h = sv.GetHeight();
  EXPECT_NEAR(palette->color().saturation(), (w - 1) / w, 1e-6);
  EXPECT_NEAR(palette->color().value(), 1 / h, 1e-6);
  Mouse(panel, ui::kEventMouseButtonUp, {sv.right, sv.bottom});
  // The mark sits centred on the point.
  const ui::UiRect mark = palette->sv_mark()->GetPos();
  // The mark follows the drag's limit, one pixel left of the edge, and the release at sv.right has
  // not moved it.
  EXPECT_EQ((mark.left + mark.right) / 2, sv.right - 1);

  // The wheel moves the hue mark a pixel per notch, at least one.
  const ui::UiPoint before = palette->hue_point();
  const ui::UiRect window = form->GetPos();
  // Wheel messages carry screen coordinates, so the window's origin is added to a point on the
  // strip.
  const LPARAM at = MAKELPARAM(window.left + hue.left + 2, window.top + hue.top + 40);
  // A delta of 240 is two notches of 120 and moves the mark up two pixels. The drag above left the
  // hue at the bottom of the strip, so there is room to go up.
  form->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), at);
  EXPECT_EQ(palette->hue_point().y, before.y - 2);
  // Half a notch would round to nothing but still moves one pixel, back down from before.y - 2 to
  // before.y - 1.
  form->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -60), at);
  EXPECT_EQ(palette->hue_point().y, before.y - 1);
}

TEST_F(ColorPaletteTest, SavedColoursFillTheSelectedSlotAndMoveOn) {
  CustomThemeFixedColorRecord stray;
  // The window has five slots, stored as idx 0 to 4. An enabled row with idx 7 belongs to none of
  // them and must not light up a slot.
  stray.idx = 7;
  stray.enable = u"on";
  stray.custom_bg_color = 0xFF00FF00;
  stray.custom_style = u"white";
  ASSERT_TRUE(Runtime::GetInstance().data_db().SaveFixedColor(stray));
  ColorPaletteForm* form = Open(0xFF8000, u"black");
  ASSERT_NE(form, nullptr);
  // Control names count from 1 while idx and GetSelectedFixedColorIndex() count from 0, so
  // ob_fixed_color5 is idx 4.
  const auto slot_shows_colour = [&](int k) {
    auto* option = form->FindControl(u"ob_fixed_color" + nbase::Utf8ToWide(std::to_string(k)));
    return option->AsBox()->FindSubControl(u"control_color")->IsVisible();
  };
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(slot_shows_colour(k)) << "slot " << k;
  EXPECT_EQ(form->GetSelectedFixedColorIndex(), 0);

  // The last slot is picked because moving on from it has to wrap round to index 0.
  dynamic_cast<ui::OptionTemplate<ui::Box>*>(form->FindControl(u"ob_fixed_color5"))
      ->Selected(true, true);
  form->OnAddFixedColor();
  EXPECT_TRUE(slot_shows_colour(5));
  EXPECT_EQ(form->GetSelectedFixedColorIndex(), 0) << "the first slot is next";
  std::vector<CustomThemeFixedColorRecord> rows;
  ASSERT_TRUE(Runtime::GetInstance().data_db().GetFixedColors(&rows));
  // Looked up by idx because the stray row is in the same table.
  const auto stored =
      std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.idx == 4; });
  ASSERT_NE(stored, rows.end());
  EXPECT_EQ(stored->enable, u"on");
  EXPECT_EQ(stored->custom_bg_color, 0xFFFF8000);
  EXPECT_EQ(stored->custom_style, u"black");

  // Adding moved the selection to the first slot, so slot 5 has to be selected again before the
  // delete.
  dynamic_cast<ui::OptionTemplate<ui::Box>*>(form->FindControl(u"ob_fixed_color5"))
      ->Selected(true, true);
  form->OnDeleteFixedColor();
  EXPECT_FALSE(slot_shows_colour(5));
  EXPECT_EQ(form->GetSelectedFixedColorIndex(), 4) << "a delete keeps the selection";
}

}  // namespace
}  // namespace zettrapad::test
