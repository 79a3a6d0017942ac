/*
 * Builds control trees from XML, runs the message loop until the window has been presented, and
 * then checks the backend's cairo surface. The fixture writes the one image the layouts need
 * before any window exists. One test compares a whole picture with a stored reference, within a
 * tolerance; the others check when presents happen, where dark pixels fall and how label sizes
 * follow the scale. Nothing reaches the surface until the loop runs, so each check of pixels comes
 * after RunUntilIdle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/ui/controls/label.h"
#include "kit/ui/core/scrollable_box.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/kit_test_env.h"
#include "tests/kit/ui/pixel_compare.h"

namespace ui::testing {
namespace {

const std::string kReference = std::string(ZP_KIT_UI_TEST_DATA) + "/paint_reference.png";

// Colours, a border, round corners, a nine-grid image with alpha and a
// scrolled-away child: everything but text, which depends on the fonts.
constexpr char kLayout[] = R"(
<VBox name="root" bkcolor="#FFF4F4F4" padding="10,10,10,10" childmargin="10">
  <HBox height="40" bkcolor="#FF3070C0" borderround="12,12" childmargin="8" padding="6,6,6,6">
    <Control width="28" bkcolor="#FFFFFFFF" borderround="28,28"/>
    <Control bkcolor="#8000FF00" bordersize="2" bordercolor="#FF000000"/>
  </HBox>
  <Control height="60" bkimage="file='frame.png' corner='4,4,4,4'"/>
  <HBox height="30">
    <Control width="100" bkimage="file='frame.png' corner='4,4,4,4' dest='10,5,40,25' fade='128'"/>
    <Control bordersize="1,0,0,3" bordercolor="#FFCC0000"/>
  </HBox>
  <VScrollableBox height="40" name="scroll" bkcolor="#FFFFFFFF">
    <Control height="30" bkcolor="#FFFF0000"/>
    <Control height="30" bkcolor="#FF0000FF"/>
  </VScrollableBox>
</VBox>)";

class PaintWindow : public Window {
 public:
  // Must agree with the folder SetUp writes frame.png into, or the layout's images are not found.
  std::u16string GetSkinFolder() override { return u"paint"; }
};

// The 12x12 image is three bands of 4 pixels each way, so corner='4,4,4,4' makes the blue square
// exactly the stretched centre. A failed ASSERT here returns only from this helper.
void WriteFramePng(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 12);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, 0.8, 0.1, 0.1, 1);
  cairo_paint(cr);
  cairo_set_source_rgba(cr, 0.1, 0.3, 0.9, 0.6);
  cairo_rectangle(cr, 4, 4, 4, 4);
  cairo_fill(cr);
  cairo_destroy(cr);
  ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

class PaintTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    WriteFramePng(root_dir_ / "resources/themes/default/paint/frame.png");
  }
  // The surface still belongs to the backend: callers must not destroy it, and check it for null
  // before reading pixels.
  cairo_surface_t* PaintLayout(PaintWindow& w, const std::string& xml, int width, int height) {
    w.Create(100, nullptr, u"paint", WS_POPUP, 0, true, UiRect(0, 0, width, height));
    w.AttachDialog(Build(xml).release());
    w.ShowWindow();
    loop_.RunUntilIdle();
    return backend_->GetPresentedSurface(w.GetHWND());
  }
};

TEST_F(PaintTest, PaintedWindowMatchesTheReference) {
  PaintWindow w;
  w.Create(100, nullptr, u"paint", WS_POPUP, 0, true, UiRect(0, 0, 240, 230));
  w.AttachDialog(Build(kLayout).release());
  // Set before the window is shown, which is why this test does not go through PaintLayout.
  w.SetRoundCorner(8, 8);
  w.ShowWindow();
  loop_.RunUntilIdle();
  // The children are 60 pixels high in a box of 40, so 15 is within the scroll range of 20 and
  // leaves 15 red rows above 25 blue ones.
  static_cast<ScrollableBox*>(w.FindControl(u"scroll"))->SetScrollPosY(15);
  loop_.RunUntilIdle();
  cairo_surface_t* painted = backend_->GetPresentedSurface(w.GetHWND());
  ASSERT_NE(painted, nullptr);
  // Written before the comparison, so that a mismatch leaves a picture to look at.
  std::string artifact = std::string(ZP_BUILD_DIR) + "/kit_ui_paint_actual.png";
  cairo_surface_write_to_png(painted, artifact.c_str());
  // Any value counts, even an empty one. The reference is then replaced first, so the comparison
  // below is of the picture with itself.
  if (std::getenv("ZP_UPDATE_REFERENCE")) {
    ASSERT_EQ(cairo_surface_write_to_png(painted, kReference.c_str()), CAIRO_STATUS_SUCCESS);
  }
  // On failure cairo returns an error surface, not null, hence the status check.
  cairo_surface_t* reference = cairo_image_surface_create_from_png(kReference.c_str());
  ASSERT_EQ(cairo_surface_status(reference), CAIRO_STATUS_SUCCESS) << kReference;
  // Of 240x230 = 55200 pixels, at most 276 may have a channel off by more than 8.
  EXPECT_LE(MismatchRatio(painted, reference, 8), 0.005) << "actual picture: " << artifact;
  cairo_surface_destroy(reference);
}

TEST_F(PaintTest, OnlyDirtyRegionsArePaintedOncePerTurn) {
  PaintWindow w;
  PaintLayout(w, kLayout, 240, 230);
  int before = backend_->GetPresentCount(w.GetHWND());
  // Five invalidations in one turn must collapse into a single present.
  for (int i = 0; i < 5; ++i) w.FindControl(u"scroll")->SetBkColor(u"#FF00FF00");
  EXPECT_EQ(backend_->GetPresentCount(w.GetHWND()), before);
  loop_.RunUntilIdle();
  EXPECT_EQ(backend_->GetPresentCount(w.GetHWND()), before + 1);
}

// Counts pixels that are not transparent and whose blue byte is below 128; ARGB32 on a
// little-endian machine stores blue first and alpha last. Black text on white counts, the white
// does not. |rc| is not clipped, so it must lie within the surface.
int InkPixels(cairo_surface_t* s, const UiRect& rc) {
  int ink = 0;
  for (int y = rc.top; y < rc.bottom; ++y) {
    const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    for (int x = rc.left; x < rc.right; ++x) ink += row[x * 4 + 3] > 0 && row[x * 4] < 128;
  }
  return ink;
}

TEST_F(PaintTest, TextIncludingChineseIsDrawnInsideItsLabel) {
  PaintWindow w;
  cairo_surface_t* s = PaintLayout(w, R"(
<VBox bkcolor="#FFFFFFFF">
  <Label name="zh" text="中文标题" height="30" width="stretch" normaltextcolor="#FF000000"/>
  <Label name="long" text="a very long text that cannot fit into the label at all" width="60"
         height="20" normaltextcolor="#FF000000"/>
  <Label name="empty" height="20" width="60"/>
</VBox>)",
                                   200, 100);
  ASSERT_NE(s, nullptr);
  auto* zh = static_cast<Label*>(w.FindControl(u"zh"));
  EXPECT_GT(InkPixels(s, zh->GetPos()), 20);
  UiRect long_rc = w.FindControl(u"long")->GetPos();
  EXPECT_GT(InkPixels(s, long_rc), 10);
  // Ellipsis keeps the text inside its 60 pixels.
  EXPECT_EQ(InkPixels(s, UiRect(long_rc.right, long_rc.top, 200, long_rc.bottom)), 0);
  // Also shows that the white background itself counts as no ink.
  EXPECT_EQ(InkPixels(s, w.FindControl(u"empty")->GetPos()), 0);
}

TEST_F(PaintTest, AutoSizedLabelsGrowWithTheirTextAndScale) {
  auto root100 = Build(R"(<HBox><Label name="l" text="设置" font="f"/></HBox>)", 100);
  auto root150 = Build(R"(<HBox><Label name="l" text="设置" font="f"/></HBox>)", 150);
  // The 500x500 on offer is far more than the text needs, so the size comes from the text and the
  // scale of 100 or 150.
  UiSize s100 = root100->FindSubControl(u"l")->EstimateSize(UiSize{500, 500});
  UiSize s150 = root150->FindSubControl(u"l")->EstimateSize(UiSize{500, 500});
  EXPECT_GT(s100.cx, 10);
  EXPECT_GT(s150.cx, s100.cx);
  EXPECT_GT(s150.cy, s100.cy);
}

}  // namespace
}  // namespace ui::testing
