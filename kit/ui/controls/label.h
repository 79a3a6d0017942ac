// ui::LabelTemplate<T>: text on a control or a box ("text", "textid", "font",
// "normaltextcolor" and the other state text colours, "align", "singleline",
// "endellipsis", "textpadding"). Labels size to their text by default.
//
// Thread: UI thread.
#pragma once

#include <string>

#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "kit/ui/core/box.h"
#include "kit/ui/core/control.h"
#include "kit/ui/core/language_table.h"
#include "kit/ui/render/render_context.h"

namespace ui {

// Adds text to the base T, a Control or a Box. Changes that can alter the text's size go through
// TextChanged, which drops the cached measurement; colours and alignment only repaint.
template <typename T>
class LabelTemplate : public T {
 public:
  LabelTemplate() {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    // Automatic width and height let EstimateContentSize decide the size until a layout or code
    // sets a fixed one.
    this->SetFixedWidth(DUI_LENGTH_AUTO, false, false);
    this->SetFixedHeight(DUI_LENGTH_AUTO, false);
  }

  std::u16string GetType() const override { return u"Label"; }

  void SetAttribute(const std::u16string& name, const std::u16string& value) override {
    if (name == u"text") {
      SetText(value);
    } else if (name == u"textid") {
      SetTextId(value);
    } else if (name == u"font") {
      SetFont(value);
    } else if (name == u"normaltextcolor") {
      SetStateTextColor(kControlStateNormal, value);
    } else if (name == u"hottextcolor") {
      SetStateTextColor(kControlStateHot, value);
    } else if (name == u"pushedtextcolor") {
      SetStateTextColor(kControlStatePushed, value);
    } else if (name == u"disabledtextcolor") {
      SetStateTextColor(kControlStateDisabled, value);
    } else if (name == u"textpadding") {
      SetTextPadding(ParseRect(value));
    } else if (name == u"singleline") {
      // The two bits are kept opposite: turning single line off turns word wrap on, which
      // EstimateContentSize needs before it applies a width limit.
      SetStyleBit(DT_SINGLELINE, ParseBool(value));
      SetStyleBit(DT_WORDBREAK, !ParseBool(value));
    } else if (name == u"endellipsis") {
      SetStyleBit(DT_END_ELLIPSIS, ParseBool(value));
    } else if (name == u"align") {
      // Both directions are cleared first, so "right" alone also drops the default vertical
      // centring and puts the text at the top. Left and top are the zero flags and need no branch.
      uint32_t style = text_style_ & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM);
      for (const auto& word : nbase::SplitNonEmpty(value, u" ,")) {
        if (word == u"center" || word == u"hcenter") style |= DT_CENTER;
        if (word == u"right") style |= DT_RIGHT;
        if (word == u"vcenter") style |= DT_VCENTER;
        if (word == u"bottom") style |= DT_BOTTOM;
      }
      text_style_ = style;
      this->Invalidate();
    } else {
      T::SetAttribute(name, value);
    }
  }

  const std::u16string& GetText() const { return text_; }
  void SetText(const std::u16string& text) {
    ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
    if (text_ == text) return;
    text_ = text;
    TextChanged();
  }
  // Looks the text up once and stores the result; the id itself is not kept.
  void SetTextId(const std::u16string& id) { SetText(LanguageTable::GetText(id)); }
  const std::u16string& GetFont() const { return font_; }
  void SetFont(const std::u16string& font_id) {
    font_ = font_id;
    TextChanged();
  }
  std::u16string GetStateTextColor(ControlStateType state) const { return text_colors_[state]; }
  void SetStateTextColor(ControlStateType state, const std::u16string& color) {
    if (text_colors_[state] == color) return;
    text_colors_[state] = color;
    this->Invalidate();
  }
  const UiRect& GetTextPadding() const { return text_padding_; }
  void SetTextPadding(const UiRect& padding, bool need_dpi_scale = true) {
    // Stored in scaled pixels, as painting and measuring use it without scaling again.
    text_padding_ = need_dpi_scale ? this->DpiScale(padding) : padding;
    TextChanged();
  }
  uint32_t GetTextStyle() const { return text_style_; }
  void SetTextStyle(uint32_t style) {
    text_style_ = style;
    TextChanged();
  }

  void PaintText(RenderContext& render) override {
    // The base paints first, so the text lies over whatever it draws.
    T::PaintText(render);
    if (text_.empty()) return;
    UiRect rc = this->GetPos();
    rc.Deflate(text_padding_);
    rc.Deflate(GetExtraTextPadding());
    std::u16string color = GetPaintTextColor();
    uint32_t argb = color.empty() ? 0xFF000000u : this->ResolveColor(color);
    render.DrawText(text_, rc, argb, font_, text_style_, this->GetScalePercent());
  }

 protected:
  // The colour the text is painted in now; selectable controls answer their
  // selected colour.
  // Room the control keeps beside its text for what it draws itself.
  virtual UiRect GetExtraTextPadding() const { return UiRect(); }

  virtual std::u16string GetPaintTextColor() const {
    std::u16string color = text_colors_[this->GetState()];
    // A state without a colour of its own falls back to the normal one; if that is empty too,
    // PaintText uses opaque black.
    return color.empty() ? text_colors_[kControlStateNormal] : color;
  }

  UiSize EstimateContentSize(UiSize available) override {
    UiSize content = T::EstimateContentSize(available);
    // -1 means no wrapping width. Wrapped text gets what the paddings leave: 200 available with 10
    // on each side and an extra 20 on the left gives 160. The same 40 is added back to the
    // measured width below.
    int limit = -1;
    if ((text_style_ & DT_WORDBREAK) && !(text_style_ & DT_SINGLELINE) && available.cx > 0) {
      const UiRect extra = GetExtraTextPadding();
      limit = available.cx - text_padding_.left - text_padding_.right - extra.left - extra.right;
    }
    // Layout asks often; pango is asked once per text, font, width and scale.
    if (!measured_valid_ || measured_limit_ != limit ||
        measured_scale_ != this->GetScalePercent()) {
      measured_ = MeasureText(text_, font_, text_style_, limit, this->GetScalePercent());
      measured_limit_ = limit;
      measured_scale_ = this->GetScalePercent();
      measured_valid_ = true;
    }
    UiSize text = measured_;
    const UiRect extra = GetExtraTextPadding();
    text.cx += text_padding_.left + text_padding_.right + extra.left + extra.right;
    text.cy += text_padding_.top + text_padding_.bottom;
    // The larger of the base's content and the text wins in each direction, so a box with children
    // fits both.
    return UiSize{std::max(content.cx, text.cx), std::max(content.cy, text.cy)};
  }

  void SetStyleBit(uint32_t bit, bool on) {
    text_style_ = on ? (text_style_ | bit) : (text_style_ & ~bit);
    TextChanged();
  }

  // Derived controls may replace this default in their constructor, as buttons do to centre their
  // text.
  uint32_t text_style_ = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

 private:
  void TextChanged() {
    measured_valid_ = false;
    // One automatic side is enough to need a new layout, since the new text may change the label's
    // size and move its neighbours. With both sides fixed a repaint will do.
    if (this->GetFixedWidth() == DUI_LENGTH_AUTO || this->GetFixedHeight() == DUI_LENGTH_AUTO) {
      this->ArrangeAncestor();
    } else {
      this->Invalidate();
    }
  }

  std::u16string text_;
  std::u16string font_;
  // Indexed by ControlStateType; an empty entry means that no colour was set for that state.
  std::u16string text_colors_[4];
  UiRect text_padding_;
  UiSize measured_;
  // The limit and scale that measured_ was taken with; a different value of either forces a new
  // measurement.
  int measured_limit_ = 0;
  int measured_scale_ = 0;
  bool measured_valid_ = false;
};

class Label : public LabelTemplate<Control> {};

class LabelBox : public LabelTemplate<Box> {
 public:
  std::u16string GetType() const override { return u"LabelBox"; }
};

}  // namespace ui
