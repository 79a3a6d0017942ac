// ui::ScrollableBox: a box whose content may be larger than the box; the
// content scrolls under the box's rectangle. Scroll bars ("vscrollbar",
// "hscrollbar") show when there is something to scroll. The wheel scrolls by
// the scroll step ("vscrollunit", "hscrollunit", 30 pixels at scale 100).
//
// Thread: UI thread. The box owns its scroll bars.
#pragma once

#include <memory>

#include "kit/ui/core/box.h"

namespace ui {

class ScrollableBox;

// A scroll bar of a scrollable box: the track and a thumb that can be dragged.
class ScrollBar : public Control {
 public:
  ScrollBar(ScrollableBox* owner, bool horizontal);
  std::u16string GetType() const override { return u"ScrollBar"; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  bool IsHorizontal() const { return horizontal_; }
  int64_t GetScrollRange() const { return range_; }
  void SetScrollRange(int64_t range);
  int64_t GetScrollPos() const { return pos_; }
  void SetScrollPos(int64_t pos);
  int GetLineSize() const { return line_size_; }
  void SetLineSize(int size, bool need_dpi_scale = true);
  int GetThumbMinLength() const { return thumb_min_; }
  void SetThumbMinLength(int length, bool need_dpi_scale = true);
  // The bar's thickness (width of a vertical bar).
  int GetThickness() const;
  UiRect GetThumbRect() const;

  void HandleMessage(EventArgs& args) override;
  bool HandlesPointer() const override { return true; }
  void Paint(RenderContext& render, const UiRect& rc_paint) override;

 private:
  ScrollableBox* owner_;
  bool horizontal_;
  int64_t range_ = 0;
  int64_t pos_ = 0;
  int line_size_ = 8;
  int thumb_min_ = 30;
  std::u16string thumb_color_ = u"#80909090";
  bool dragging_ = false;
  int drag_start_mouse_ = 0;
  int64_t drag_start_pos_ = 0;
};

class ScrollableBox : public Box {
 public:
  explicit ScrollableBox(Layout* layout = new Layout);
  ~ScrollableBox() override;
  std::u16string GetType() const override { return u"ScrollableBox"; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  UiSize GetScrollPos() const override { return scroll_pos_; }
  UiSize GetScrollRange() const { return scroll_range_; }
  // Clamped to the range; raises kEventScrollChange when it moved.
  void SetScrollPos(UiSize pos);
  void SetScrollPosX(int x) { SetScrollPos(UiSize{x, scroll_pos_.cy}); }
  void SetScrollPosY(int y) { SetScrollPos(UiSize{scroll_pos_.cx, y}); }
  void LineUp(int delta = 0);
  void LineDown(int delta = 0);
  void LineLeft(int delta = 0);
  void LineRight(int delta = 0);
  void PageUp();
  void PageDown();
  void HomeUp() { SetScrollPosY(0); }
  void EndDown() { SetScrollPosY(scroll_range_.cy); }

  int GetVerScrollUnitPixels() const { return v_unit_ < 0 ? DpiScale(30) : v_unit_; }
  void SetVerScrollUnitPixels(int pixels, bool need_dpi_scale = true);
  int GetHorScrollUnitPixels() const { return h_unit_ < 0 ? DpiScale(30) : h_unit_; }
  void SetHorScrollUnitPixels(int pixels, bool need_dpi_scale = true);
  const UiRect& GetScrollBarPadding() const { return bar_padding_; }
  void SetScrollBarPadding(const UiRect& padding, bool need_dpi_scale = true);

  void EnableScrollBar(bool vertical, bool horizontal);
  ScrollBar* GetVScrollBar() const { return vbar_.get(); }
  ScrollBar* GetHScrollBar() const { return hbar_.get(); }
  // The scroll bars float over the content instead of taking room from it.
  void SetScrollBarFloat(bool f) {
    bar_float_ = f;
    Arrange();
  }

  void SetWindow(Window* window, Box* parent, bool init = true) override;
  void SetPos(UiRect rc) override;
  void HandleMessage(EventArgs& args) override;
  bool HandlesPointer() const override { return true; }
  Control* FindControlAt(UiPoint pt) override;
  void PaintChild(RenderContext& render, const UiRect& rc_paint) override;

 private:
  void UpdateBars();

  UiSize scroll_pos_;
  UiSize scroll_range_;
  UiRect viewport_;
  int v_unit_ = -1;  // -1: 30 pixels at the box's scale
  int h_unit_ = -1;
  UiRect bar_padding_;
  bool bar_float_ = false;
  std::unique_ptr<ScrollBar> vbar_;
  std::unique_ptr<ScrollBar> hbar_;
};

}  // namespace ui
