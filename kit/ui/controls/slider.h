// ui::Progress: a label with a value between a minimum and a maximum, drawn
// as a filled part ("min", "max", "value", "horizontal", "progresscolor",
// "progressimage").
//
// ui::Slider: a progress whose value the user drags with a thumb ("thumbsize",
// "thumbnormalimage", "thumbhotimage", "thumbpushedimage",
// "thumbdisabledimage", "step"). Every change made by the user raises
// kEventValueChange with the new value in wParam; SetValue from code does not.
//
// Thread: UI thread.
#pragma once

#include "kit/ui/controls/label.h"

namespace ui {

class Progress : public LabelTemplate<Control> {
 public:
  Progress();
  std::u16string GetType() const override { return u"Progress"; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  int GetMinValue() const { return min_; }
  int GetMaxValue() const { return max_; }
  // An inverted range is swapped; the value is kept inside it.
  void SetRange(int min_value, int max_value);
  void SetMinValue(int value) { SetRange(value, max_); }
  void SetMaxValue(int value) { SetRange(min_, value); }
  int GetValue() const { return value_; }
  void SetValue(int value);
  bool IsHorizontal() const { return horizontal_; }
  void SetHorizontal(bool horizontal);
  void SetProgressColor(const std::u16string& color);
  void SetProgressImage(const std::u16string& image);

  void PaintStatusImage(RenderContext& render) override;

 protected:
  // The filled part of |rc| for the current value.
  UiRect GetProgressPos(const UiRect& rc) const;

 private:
  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
  bool horizontal_ = true;
  std::u16string progress_color_;
  Image progress_image_;
};

class Slider : public Progress {
 public:
  Slider();
  std::u16string GetType() const override { return u"Slider"; }
  bool IsTabStop() const override { return true; }
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;

  UiSize GetThumbSize() const { return thumb_size_; }
  void SetThumbSize(UiSize size, bool need_dpi_scale = true);
  std::u16string GetThumbStateImage(ControlStateType state) const;
  void SetThumbStateImage(ControlStateType state, const std::u16string& image);
  void SetChangeStep(int step) { step_ = step > 0 ? step : 1; }
  // The thumb's rectangle for the current value, in client coordinates.
  UiRect GetThumbRect() const;

  void HandleMessage(EventArgs& args) override;
  bool HandlesPointer() const override { return true; }
  void PaintStatusImage(RenderContext& render) override;

 private:
  int ValueAt(UiPoint pt) const;
  void SetValueByUser(int value);

  UiSize thumb_size_{10, 10};
  Image thumb_images_[4];
  int step_ = 1;
  bool dragging_ = false;
};

}  // namespace ui
